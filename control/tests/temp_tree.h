// A temporary directory for one test, removed with everything in it afterwards.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace vesk::control::testing {

// Makes a uniquely named directory with mkdtemp and removes it in the destructor; copying is
// disabled because two owners would delete the same tree.
class TempTree {
 public:
  explicit TempTree(const std::filesystem::path& parent = std::filesystem::temp_directory_path()) {
    std::string pattern = (parent / "velt-control-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
  }
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;
  ~TempTree() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(root_, ignored);
  }

  // An empty argument yields the root with a trailing slash.
  std::string Path(const std::string& relative = "") const { return (root_ / relative).string(); }

  std::string Write(const std::string& relative, const std::string& content) const {
    const auto path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << content;
    return path.string();
  }

 private:
  std::filesystem::path root_;
};

}  // namespace vesk::control::testing
