// A localization resource file read as a tree: every member of an object is kept in document order,
// so of a name given twice the first member is the one found.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Json {
class CharReader;
}

namespace vesk::localization {

class ResourceDocument {
 public:
  // The text of one value of the document.
  struct Node {
    std::size_t begin = 0;
    std::size_t end = 0;
  };

  // Throws std::runtime_error with the JSON reader's description when `text` is no JSON document.
  explicit ResourceDocument(std::string text);
  ResourceDocument(ResourceDocument&&) noexcept;
  ~ResourceDocument();

  // The first member named `name` of the top-level object; none when the top level is no object.
  std::optional<Node> Find(const std::string& name) const;

  // The member values of an object or the elements of an array, in document order; none for a scalar.
  std::vector<Node> Members(Node value) const;

  // A string's decoded text, a number or literal as written, the empty text for an array or object.
  std::string ScalarText(Node value) const;

 private:
  std::string Decoded(Node string) const;

  std::string text_;
  std::unique_ptr<Json::CharReader> reader_;
  std::unordered_map<std::string, Node> firstMembers_;
};

ResourceDocument ReadResourceDocument(const std::string& path);

}  // namespace vesk::localization
