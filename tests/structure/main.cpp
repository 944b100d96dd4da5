// folder_cycles: fails when the folders of the tree include each other's headers in a cycle, or when
// a folder includes one that the layer order puts above it.
//   folder_cycles <repository root> <exceptions file> <layers file>
#include <cstdio>
#include <exception>

#include "tests/structure/folder_graph.h"

namespace {

void Report(const structure::FolderGraph& graph, const std::vector<structure::Folder>& cycle) {
  std::printf("folder cycle:");
  for (const structure::Folder& folder : cycle)
    std::printf(" %s%s", folder.c_str(), &folder == &cycle.back() ? "" : " ->");
  std::printf("\n");
  for (size_t i = 0; i + 1 < cycle.size(); ++i) {
    const structure::IncludeSite& site = graph.at(cycle[i]).at(cycle[i + 1]);
    std::printf("  %s:%d includes %s\n", site.file.c_str(), site.line, site.included.c_str());
  }
}

void Report(const structure::LayerViolation& violation) {
  std::printf("against the layer order: %s -> %s\n  %s:%d includes %s\n", violation.from.c_str(),
              violation.to.c_str(), violation.site.file.c_str(), violation.site.line,
              violation.site.included.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: folder_cycles ROOT EXCEPTIONS_FILE LAYERS_FILE\n");
    return 2;
  }
  try {
    const structure::FolderGraph graph = structure::ReadFolderGraph(argv[1]);
    const auto cycles = structure::FindCycles(graph, structure::ReadExceptions(argv[2]));
    for (const auto& cycle : cycles) Report(graph, cycle);
    const auto violations = structure::FindLayerViolations(graph, structure::ReadLayers(argv[3]));
    for (const auto& violation : violations) Report(violation);
    return cycles.empty() && violations.empty() ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "folder_cycles: %s\n", error.what());
    return 2;
  }
}
