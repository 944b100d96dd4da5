// The sandbox's own directory inside: tool stand-ins, the utilities tests may use, the tool journal and
// scenario, and the copy of the runner that becomes process 1.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/sandbox/options.h"

namespace sandbox {

inline constexpr const char* kSandboxDir = "/tmp/sandbox";
inline constexpr const char* kToolsDir = "/tmp/sandbox/tools";
inline constexpr const char* kUtilitiesDir = "/tmp/sandbox/bin";
inline constexpr const char* kWorkDir = "/tmp/sandbox/work";

// The stand-ins come first, so a name they answer for never reaches a host tool.
inline constexpr const char* kSandboxPath = "/tmp/sandbox/tools:/tmp/sandbox/bin";

// The trees the product writes; each gets an empty private directory.
std::vector<std::string> ProductTrees();

void InstallToolStandIns(const std::string& program);
void LinkUtilities();
void WriteScenario(const std::vector<std::string>& files);
void CopyIntoSandbox(const std::vector<std::pair<std::string, std::string>>& copies);
void InstallBuildTrees(const std::string& cmake, const std::vector<std::string>& buildDirs);

// Returns the path of the runner's copy that process 1 executes.
std::string PlaceInit(InitSystem init);

}  // namespace sandbox
