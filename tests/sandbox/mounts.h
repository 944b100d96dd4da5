// Mount operations that give the sandbox its private view of the host's file system.
#pragma once

#include <string>
#include <vector>

namespace sandbox {

// Stops mount events from travelling back to the host's mount namespace.
void MakeMountsPrivate();

// Every mount of the current namespace is made read-only, except /proc and /dev, which the sandbox
// replaces or needs for device nodes; so nothing run inside can write to the host's files.
void MakeHostReadOnly();

void MountProc();
void MountTmpfs(const std::string& path);
// A fresh tmpfs on `path` with the kept host directories below it bound back read-only, so a source
// or build tree that lives under /tmp stays reachable inside.
void MountTmpfsKeeping(const std::string& path, const std::vector<std::string>& keep);

// A writable copy of the host directory `dir` (an overlay whose changes stay in `scratchDir`), so a
// program run inside may change its files while the host's stay as they are.
void MountPrivateCopy(const std::string& dir, const std::string& scratchDir);

// An empty writable directory at `path`. A directory that does not exist on the host is created inside
// an overlay of its nearest existing ancestor (or in the ancestor itself when that is a private copy
// already), so the host never gets the mount point either.
void MountPrivateTrees(const std::vector<std::string>& paths, const std::string& scratchDir);

// Keeps a host directory writable inside (a bind mount of itself that is not read-only).
void BindWritable(const std::string& path);

void BringUpLoopback();

}  // namespace sandbox
