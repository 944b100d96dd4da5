// Reading a resource file as a tree. The JSON reader checks the syntax and decodes strings; the walk
// over values runs on the text itself, because the reader keeps only the last member of a repeated name.
#include "localization/resource_document.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <json/json.h>

namespace vesk::localization {

namespace {

using Node = ResourceDocument::Node;

// The constructor steps over these three bytes before its own walk, since SkipSpace would stop at
// them.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The walkers below rely on this strictness. "strictRoot" stays at its default of false, so a bare
// string also counts as a document, which Decoded needs.
std::unique_ptr<Json::CharReader> StrictReader() {
  Json::CharReaderBuilder builder;
  // SkipSpace would stop at the '/' of a comment, and ValueEnd would count brackets written inside
  // one.
  builder["allowComments"] = false;
  builder["allowTrailingCommas"] = false;
  builder["failIfExtra"] = true;
  return std::unique_ptr<Json::CharReader>(builder.newCharReader());
}

// The positions below are those of a text the JSON reader accepted, so every value is complete.
std::size_t SkipSpace(std::string_view text, std::size_t position) {
  while (position < text.size() && (text[position] == ' ' || text[position] == '\t' ||
                                    text[position] == '\n' || text[position] == '\r'))
    ++position;
  return position;
}

// `position` is at the opening quote and the result is one past the closing one. A backslash takes
// the next character with it, so the six characters "a\"b" end at 6, not at the escaped quote.
std::size_t StringEnd(std::string_view text, std::size_t position) {
  for (++position; text[position] != '"'; ++position)
    if (text[position] == '\\') ++position;
  return position + 1;
}

std::size_t ValueEnd(std::string_view text, std::size_t position) {
  const char first = text[position];
  if (first == '"') return StringEnd(text, position);
  if (first != '{' && first != '[') return std::min(text.find_first_of(",}] \t\n\r", position), text.size());
  // One counter serves both bracket kinds because the reader has already checked that they match.
  // Strings are jumped whole, so the brace inside {"a":"}"} is not counted and the value ends at
  // 9.
  int depth = 0;
  do {
    const char c = text[position];
    if (c == '"') {
      position = StringEnd(text, position);
      continue;
    }
    if (c == '{' || c == '[') ++depth;
    if (c == '}' || c == ']') --depth;
    ++position;
  } while (depth > 0);
  return position;
}

// Both nodes are offsets into the text, and the node of a string includes its quotes.
struct Member {
  Node name;  // empty for an array element
  Node value;
};

// `container.end` is not consulted. ValueEnd jumps over each value whole, nested brackets
// included, so the first closing bracket the loop meets is the container's own.
std::vector<Member> ReadMembers(std::string_view text, Node container) {
  std::vector<Member> members;
  const bool object = text[container.begin] == '{';
  if (!object && text[container.begin] != '[') return members;
  std::size_t position = SkipSpace(text, container.begin + 1);
  while (text[position] != '}' && text[position] != ']') {
    Member member;
    if (object) {
      member.name = {position, StringEnd(text, position)};
      position = SkipSpace(text, SkipSpace(text, member.name.end) + 1);  // past the ':'
    }
    member.value = {position, ValueEnd(text, position)};
    members.push_back(member);
    position = SkipSpace(text, member.value.end);
    if (text[position] == ',') position = SkipSpace(text, position + 1);
  }
  return members;
}

}  // namespace

// The parsed tree serves only as a syntax check and to tell whether the root is an object. The
// index is filled in the body because Decoded needs both `text_` and `reader_` in place.
ResourceDocument::ResourceDocument(std::string text) : text_(std::move(text)), reader_(StrictReader()) {
  Json::Value root;
  std::string errors;
  const char* begin = text_.data();
  if (!reader_->parse(begin, begin + text_.size(), &root, &errors)) throw std::runtime_error(errors);
  if (!root.isObject()) return;
  const std::size_t start = text_.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  const std::size_t rootBegin = SkipSpace(text_, start);
  for (const Member& member : ReadMembers(text_, {rootBegin, text_.size()}))
    firstMembers_.try_emplace(Decoded(member.name), member.value);
}

// Defined here because the header only declares Json::CharReader, which unique_ptr must see
// complete to delete. Nodes are offsets rather than pointers, so they still fit the moved
// document.
ResourceDocument::ResourceDocument(ResourceDocument&&) noexcept = default;
ResourceDocument::~ResourceDocument() = default;

std::optional<Node> ResourceDocument::Find(const std::string& name) const {
  const auto found = firstMembers_.find(name);
  if (found == firstMembers_.end()) return std::nullopt;
  return found->second;
}

std::vector<Node> ResourceDocument::Members(Node value) const {
  std::vector<Node> values;
  for (const Member& member : ReadMembers(text_, value)) values.push_back(member.value);
  return values;
}

std::string ResourceDocument::ScalarText(Node value) const {
  const char first = text_[value.begin];
  if (first == '"') return Decoded(value);
  if (first == '{' || first == '[') return {};
  return text_.substr(value.begin, value.end - value.begin);
}

// `string` must include its quotes. Without a backslash the characters between them are already
// the text; otherwise the reader parses the quoted piece as a document of its own.
std::string ResourceDocument::Decoded(Node string) const {
  const std::string_view quoted(text_.data() + string.begin, string.end - string.begin);
  if (quoted.find('\\') == std::string_view::npos) return std::string(quoted.substr(1, quoted.size() - 2));
  Json::Value value;
  std::string errors;
  if (!reader_->parse(quoted.data(), quoted.data() + quoted.size(), &value, &errors))
    throw std::runtime_error(errors);
  return value.asString();
}

ResourceDocument ReadResourceDocument(const std::string& path) {
  std::ifstream stream;
  // Set before the open, so that a file that cannot be opened throws. The buffer iterators below
  // do not touch the stream state, so reaching the end of the file raises nothing.
  stream.exceptions(std::ios::failbit | std::ios::badbit);
  stream.open(path);
  return ResourceDocument(
      std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()));
}

}  // namespace vesk::localization
