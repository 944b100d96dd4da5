// The include graph between the folders of the tree that have a CMakeLists.txt of their own, the
// cycles in it and the includes against the layer order.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace structure {

// A folder is named by its path from the repository root ("control/parser"; "." is the root).
using Folder = std::string;

// One include line that makes a folder depend on another: "control/parser/x.cpp:12 includes control/y.h".
struct IncludeSite {
  std::string file;
  int line = 0;
  std::string included;
};

// from -> to -> the first include line found that makes `from` include a header of `to`.
using FolderGraph = std::map<Folder, std::map<Folder, IncludeSite>>;

// Dependencies accepted for now, as (from, to) pairs.
using Exceptions = std::set<std::pair<Folder, Folder>>;

// The folder a file belongs to: the nearest directory above it with a CMakeLists.txt, or the nearest
// tests/ directory. Tests are folders of their own: a folder's tests may use fixtures that themselves
// use the folder.
Folder OwningFolder(const std::filesystem::path& root, const std::filesystem::path& relative);

// Reads the repository-rooted #include "..." lines of every .h/.cpp file under `root`, leaving out
// hidden directories and build trees (directories holding a CMakeCache.txt).
FolderGraph ReadFolderGraph(const std::filesystem::path& root);

// Reads "from to" lines; '#' starts a comment.
Exceptions ReadExceptions(const std::filesystem::path& file);

// Top-level folder -> the top-level folders its code may include besides its own; "*" allows any.
// The entry kTestsLayer lists what a folder's tests may include besides what the folder may.
using Layers = std::map<std::string, std::set<std::string>>;
inline constexpr char kTestsLayer[] = "*/tests";

// Reads "folder: allowed..." lines; '#' starts a comment.
Layers ReadLayers(const std::filesystem::path& file);

// An include of `to` by `from` against the layer order, with the line that makes it.
struct LayerViolation {
  Folder from;
  Folder to;
  IncludeSite site;
};

// Every dependency between different top-level folders that the layers do not allow, in graph order;
// a top-level folder the layers do not name may include nothing outside itself.
std::vector<LayerViolation> FindLayerViolations(const FolderGraph& graph, const Layers& layers);

// One cycle per strongly connected group of folders, each as the folders in order with the first
// repeated at the end ("control", "control/parser", "control").
std::vector<std::vector<Folder>> FindCycles(const FolderGraph& graph, const Exceptions& exceptions);

}  // namespace structure
