// Reads the include lines of the tree into a graph of folders and finds the cycles in it.
#include "tests/structure/folder_graph.h"

#include <algorithm>
#include <deque>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string_view>

namespace fs = std::filesystem;

namespace structure {

namespace {

// Turns quoted include lines into a map of folder dependencies and checks that map in two separate
// ways. ReadFolderGraph goes through the sources in sorted order, assigns both ends of an include
// to a folder through OwningFolder and keeps one include site per pair. FindCycles groups folders
// with Components, leaving out the edges in Exceptions, and then picks one short cycle per group.
// FindLayerViolations holds the same graph against Layers and does not consult Exceptions. A graph
// read here has no edge from a folder to itself, and the cycle search relies on that.
bool IsSourceFile(const fs::path& path) { return path.extension() == ".h" || path.extension() == ".cpp"; }

bool IsSkippedDirectory(const fs::directory_entry& entry) {
  const std::string name = entry.path().filename().string();
  return (!name.empty() && name[0] == '.') || fs::exists(entry.path() / "CMakeCache.txt");
}

std::vector<fs::path> SourceFiles(const fs::path& root) {
  std::vector<fs::path> files;
  // The loop keeps the iterator itself because disable_recursion_pending must be called on it to
  // stay out of a skipped directory. `root` is not tested, so a root that holds a CMakeCache.txt
  // is still read.
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    if (it->is_directory()) {
      if (IsSkippedDirectory(*it)) it.disable_recursion_pending();
    } else if (it->is_regular_file() && IsSourceFile(it->path())) {
      files.push_back(fs::relative(it->path(), root));
    }
  }
  // Directory iteration has no fixed order; sorting makes the recorded include sites the same on
  // every run.
  std::sort(files.begin(), files.end());
  return files;
}

// The file named by a line `#include "path"`, or nothing.
std::string QuotedInclude(const std::string& line) {
  // Each step moves `at` to the next character that is not blank, so `  #  include "a/a.h"  // x`
  // gives a/a.h. An include in angle brackets or an unclosed quote gives an empty string.
  size_t at = line.find_first_not_of(" \t");
  if (at == std::string::npos || line[at] != '#') return {};
  at = line.find_first_not_of(" \t", at + 1);
  const std::string_view kInclude = "include";
  if (at == std::string::npos || line.compare(at, kInclude.size(), kInclude) != 0) return {};
  at = line.find_first_not_of(" \t", at + kInclude.size());
  if (at == std::string::npos || line[at] != '"') return {};
  const size_t end = line.find('"', at + 1);
  return end == std::string::npos ? std::string() : line.substr(at + 1, end - at - 1);
}

void AddIncludes(const fs::path& root, const fs::path& file, FolderGraph& graph) {
  const Folder from = OwningFolder(root, file);
  std::ifstream in(root / file);
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    const fs::path included = QuotedInclude(text);
    // Only repository-rooted includes name a folder; anything else is not found from the root.
    if (included.empty() || !fs::is_regular_file(root / included)) continue;
    const Folder to = OwningFolder(root, included);
    // emplace leaves an existing entry alone, so the first site found for a pair of folders is the
    // one reported.
    if (to != from)
      graph[from].emplace(to, IncludeSite{file.generic_string(), line, included.generic_string()});
  }
}

// Tarjan's strongly connected components over the edges that are not exceptions.
class Components {
 public:
  Components(const FolderGraph& graph, const Exceptions& exceptions)
      : graph_(graph), exceptions_(exceptions) {}

  std::vector<std::vector<Folder>> Find() {
    // Folders without outgoing edges are not keys of the graph; Visit reaches them through the
    // folders that include them.
    for (const auto& [folder, edges] : graph_)
      if (index_.count(folder) == 0) Visit(folder);
    return components_;
  }

  std::vector<Folder> Successors(const Folder& folder) const {
    std::vector<Folder> next;
    const auto edges = graph_.find(folder);
    if (edges == graph_.end()) return next;
    for (const auto& [to, site] : edges->second)
      if (exceptions_.count({folder, to}) == 0) next.push_back(to);
    return next;
  }

 private:
  // `index_` holds the order of first visits, and `low_` the smallest index found reachable among
  // folders on the stack. For a -> b -> c -> a the indexes are 0, 1 and 2; c sees a on the stack
  // and gets low 0, which passes back to b and a. Only a then has low equal to index, so a closes
  // the group.
  void Visit(const Folder& folder) {
    index_[folder] = low_[folder] = counter_++;
    stack_.push_back(folder);
    onStack_.insert(folder);
    for (const Folder& to : Successors(folder)) {
      if (index_.count(to) == 0) {
        Visit(to);
        low_[folder] = std::min(low_[folder], low_[to]);
      } else if (onStack_.count(to) != 0) {
        // A visited folder that has left the stack belongs to a finished group and must not lower
        // this value.
        low_[folder] = std::min(low_[folder], index_[to]);
      }
    }
    if (low_[folder] != index_[folder]) return;
    std::vector<Folder> component;
    Folder member;
    // What lies above `folder` on the stack was reached from it and found no way further down, so
    // it forms one group with it.
    do {
      member = stack_.back();
      stack_.pop_back();
      onStack_.erase(member);
      component.push_back(member);
    } while (member != folder);
    std::sort(component.begin(), component.end());
    components_.push_back(component);
  }

  // Both inputs are held by reference and must outlive this object.
  const FolderGraph& graph_;
  const Exceptions& exceptions_;
  std::map<Folder, int> index_;
  std::map<Folder, int> low_;
  std::vector<Folder> stack_;
  std::set<Folder> onStack_;
  std::vector<std::vector<Folder>> components_;
  int counter_ = 0;
};

// The shortest way from the component's first folder back to itself, staying inside the component.
std::vector<Folder> ShortestCycle(const Components& components, const std::vector<Folder>& members) {
  const std::set<Folder> inside(members.begin(), members.end());
  const Folder& start = members.front();
  std::map<Folder, Folder> cameFrom;
  std::deque<Folder> queue = {start};
  // The search is breadth-first, so the first edge found back to `start` closes a shortest cycle.
  // With a -> b, b -> a, b -> c and c -> a, the result is a, b, a.
  while (!queue.empty()) {
    const Folder folder = queue.front();
    queue.pop_front();
    for (const Folder& to : components.Successors(folder)) {
      if (inside.count(to) == 0) continue;
      if (to == start) {
        std::vector<Folder> cycle = {start};
        // Follows the predecessors back to `start`, which is itself never a key of cameFrom. The
        // list comes out backwards, hence the reverse.
        for (Folder at = folder; at != start; at = cameFrom[at]) cycle.push_back(at);
        cycle.push_back(start);
        std::reverse(cycle.begin(), cycle.end());
        return cycle;
      }
      if (cameFrom.emplace(to, folder).second) queue.push_back(to);
    }
  }
  // Not reached for a group of two or more folders, since each of them can get back to the first.
  return {};
}

// The lines of a list file without their '#' comments, leaving out those with nothing else.
std::vector<std::string> ContentLines(const fs::path& file) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::vector<std::string> lines;
  for (std::string text; std::getline(in, text);) {
    // Without a '#', find returns npos, and erase throws on a position past the end; min turns
    // that into erasing nothing.
    text.erase(std::min(text.find('#'), text.size()));
    if (text.find_first_not_of(" \t") != std::string::npos) lines.push_back(text);
  }
  return lines;
}

std::string TopLevelFolder(const Folder& folder) { return folder.substr(0, folder.find('/')); }

// A tests/ directory below a top-level folder; the top-level tests/ is a folder like any other.
bool IsTestsFolder(const Folder& folder) {
  const fs::path path(folder);
  for (auto part = std::next(path.begin()); part != path.end(); ++part)
    if (*part == "tests") return true;
  return false;
}

bool Allows(const Layers& layers, const std::string& key, const std::string& top) {
  const auto allowed = layers.find(key);
  return allowed != layers.end() && (allowed->second.count("*") != 0 || allowed->second.count(top) != 0);
}

bool MayInclude(const Layers& layers, const Folder& from, const Folder& to) {
  const std::string fromTop = TopLevelFolder(from);
  const std::string toTop = TopLevelFolder(to);
  if (fromTop == toTop || Allows(layers, fromTop, toTop)) return true;
  return IsTestsFolder(from) && Allows(layers, kTestsLayer, toTop);
}

}  // namespace

Folder OwningFolder(const fs::path& root, const fs::path& relative) {
  // Climbs from the file's directory to the first match, so a/tests/data/x.cpp belongs to a/tests
  // if data has no CMakeLists.txt. The path must be relative: its parents then end in the empty
  // path, which stops the loop.
  for (fs::path dir = relative.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    if (dir.filename() == "tests" || fs::exists(root / dir / "CMakeLists.txt")) return dir.generic_string();
  }
  return ".";
}

FolderGraph ReadFolderGraph(const fs::path& root) {
  FolderGraph graph;
  for (const fs::path& file : SourceFiles(root)) AddIncludes(root, file, graph);
  return graph;
}

Exceptions ReadExceptions(const fs::path& file) {
  Exceptions exceptions;
  for (const std::string& line : ContentLines(file)) {
    std::istringstream words(line);
    Folder from, to, extra;
    // Exactly two words are accepted; a third is an error and is not silently dropped.
    if (!(words >> from >> to) || (words >> extra))
      throw std::runtime_error(file.string() + ": not a 'from to' line: " + line);
    exceptions.emplace(from, to);
  }
  return exceptions;
}

Layers ReadLayers(const fs::path& file) {
  Layers layers;
  for (const std::string& line : ContentLines(file)) {
    const size_t colon = line.find(':');
    std::istringstream head(line.substr(0, colon));
    std::string folder, extra;
    // The colon test makes a line without one throw before colon + 1 is used below. The part
    // before the colon must be a single word.
    if (colon == std::string::npos || !(head >> folder) || (head >> extra))
      throw std::runtime_error(file.string() + ": not a 'folder: allowed...' line: " + line);
    std::istringstream words(line.substr(colon + 1));
    // Creates the entry even if nothing follows the colon. A folder named on two lines gets both
    // lists together.
    std::set<std::string>& allowed = layers[folder];
    for (std::string word; words >> word;) allowed.insert(word);
  }
  return layers;
}

std::vector<LayerViolation> FindLayerViolations(const FolderGraph& graph, const Layers& layers) {
  std::vector<LayerViolation> violations;
  for (const auto& [from, edges] : graph)
    for (const auto& [to, site] : edges)
      if (!MayInclude(layers, from, to)) violations.push_back({from, to, site});
  return violations;
}

std::vector<std::vector<Folder>> FindCycles(const FolderGraph& graph, const Exceptions& exceptions) {
  Components components(graph, exceptions);
  std::vector<std::vector<Folder>> cycles;
  for (const std::vector<Folder>& members : components.Find())
    if (members.size() > 1) cycles.push_back(ShortestCycle(components, members));
  std::sort(cycles.begin(), cycles.end());
  return cycles;
}

}  // namespace structure
