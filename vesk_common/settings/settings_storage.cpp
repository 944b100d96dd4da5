// Settings trees: creation, the serializer's view of a structure and item names.
#include "vesk_common/settings/settings_storage.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <optional>

#include "quon/exceptions/exceptions.h"
#include "quon/result/codes.h"
#include "quon/storage/serializer.h"
#include "vesk_common/settings/storage_name_reader.h"

namespace vesk::tools {

namespace {

// Builds settings trees and keeps the numbering rules for sequence elements. SettingsToStorage
// asks CreateStorage for an empty tree and lets the framework's serializer fill it. ItemNumber
// reads a number out of an item name, while ItemNameOf and NextItemName go the other way; names
// written with fewer digits still read back to the same number. The name readers at the end hide
// the buffer-and-length calls of the storage from their callers.
constexpr const char* kSource = "vesk_common/settings_tools";
constexpr const char* kItemPrefix = "item_";
constexpr std::size_t kItemPrefixLength = 5;

void Check(result_t result, std::int32_t line) {
  if (QUON_FAILED(result)) throw quon::CheckResultFailedException(kSource, line, result);
}

template <class Call>
std::string NameOrEmpty(const Call& call) {
  std::string name;
  // Whatever a failed read left in the string is dropped, so callers get a full name or an empty
  // one.
  if (QUON_FAILED(ReadStorageName(call, name))) name.clear();
  return name;
}

// strtol's reading of the digits, for the names that are not plain digits.
std::optional<std::int32_t> SignedNumber(std::string_view digits) {
  const std::string text(digits);
  char* end = nullptr;
  errno = 0;
  const long number = std::strtol(text.c_str(), &end, 10);
  // ERANGE has to be tested besides the limits: where long has 32 bits, an overflowing text comes
  // back clamped to INT_MAX, which the comparison would accept. Trailing text such as "12x" is
  // refused through *end.
  if (end == text.c_str() || *end != '\0' || errno == ERANGE || number < INT_MIN || number > INT_MAX)
    return std::nullopt;
  return static_cast<std::int32_t>(number);
}

}  // namespace

result_t CreateStorage(quon::IServiceLocator* locator, quon::IIO* stream, std::uint8_t flags,
                       const char* rootName, quon::IStorage** storage) {
  quon::objptr_t<quon::IStorageFactory> factory;
  result_t result = quon::GetInterface(locator, factory.Ref());
  if (QUON_FAILED(result)) return result;
  if (!stream) return factory->CreateTree(nullptr, rootName, storage);
  std::uint64_t size = 0;
  result = stream->GetSize(&size);
  if (QUON_FAILED(result)) return result;
  // A stream with content is opened as the tree it holds, and rootName is then unused; an empty
  // one gets a new tree. The flags matter only for opening.
  return size != 0 ? factory->OpenTree(stream, flags, storage)
                   : factory->CreateTree(stream, rootName, storage);
}

quon::objptr_t<quon::IStorage> SettingsToStorage(quon::IServiceLocator* locator,
                                                 const quon::any_struct_t& settings) {
  quon::objptr_t<quon::IStorage> tree;
  Check(CreateStorage(locator, nullptr, 0, "root", tree.Ref()), 264);
  quon::objptr_t<quon::IStructSerializer> serializer;
  Check(quon::GetInterface(locator, serializer.Ref()), 266);
  Check(serializer->WriteStruct(quon::MakeStructView(settings), tree.Get(), 0, 0), 268);
  return tree;
}

bool IsItemName(const std::string& name) { return ItemNumber(name).has_value(); }

std::optional<std::int32_t> ItemNumber(std::string_view name) {
  // This test also guards the next line, since substr throws when its start lies past the end of a
  // name shorter than the prefix.
  if (name.substr(0, kItemPrefixLength) != kItemPrefix) return std::nullopt;
  const std::string_view digits = name.substr(kItemPrefixLength);
  // Nine digits or fewer always fit; anything else (signs, spaces, more digits, a terminator within the
  // name) is read as strtol reads the name's text.
  constexpr std::size_t kSafeDigits = 9;
  // "item_" alone also goes to SignedNumber, which finds no digits and gives none.
  if (digits.empty() || digits.size() > kSafeDigits) return SignedNumber(digits);
  std::int32_t number = 0;
  for (const char digit : digits) {
    if (digit < '0' || digit > '9') return SignedNumber(digits);
    number = number * 10 + (digit - '0');
  }
  return number;
}

std::string ItemNameOf(std::int64_t number) {
  if (number < 0) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%04lld", kItemPrefix, static_cast<long long>(number));
    return text;
  }
  char digits[24];
  char* first = std::end(digits);
  // Digits are filled in from the end of the buffer, and the length test adds the zeros: 7 becomes
  // "0007", 0 becomes "0000" and 12345 keeps its five digits.
  for (std::uint64_t rest = static_cast<std::uint64_t>(number); rest != 0 || std::end(digits) - first < 4;
       rest /= 10)
    *--first = static_cast<char>('0' + rest % 10);
  std::string name(kItemPrefix);
  name.append(first, std::end(digits));
  return name;
}

std::string NextItemName(const std::string& greatest) {
  const std::string first = ItemNameOf(0);
  if (greatest.size() < kItemPrefixLength) return first;
  const char* rest = greatest.c_str() + kItemPrefixLength;
  char* end = nullptr;
  errno = 0;
  const long number = std::strtol(rest, &end, 10);
  // Stopping below INT_MAX keeps the next number within what ItemNumber accepts. Base 10 makes
  // leading zeros harmless: "item_0009" is followed by "item_0010".
  if (end == rest || errno == ERANGE || number < INT_MIN || number >= INT_MAX) return first;
  return ItemNameOf(number + 1);
}

result_t GetNodeName(quon::IStorage* node, quon::types::string8_t& name) {
  std::string text;
  const result_t result = ReadStorageName(
      [&](char* buffer, std::uint32_t* length) { return node->GetName(buffer, length); }, text);
  // The name is assigned on failure too, so only the returned result tells whether it was read.
  name = quon::types::string8_t(text);
  return result;
}

std::string StorageValueName(quon::IStorage* node, std::uint32_t index) {
  return NameOrEmpty(
      [&](char* buffer, std::uint32_t* length) { return node->GetValueName(index, buffer, length); });
}

std::string StorageChildName(quon::IStorage* node, std::uint32_t index) {
  return NameOrEmpty(
      [&](char* buffer, std::uint32_t* length) { return node->GetChildName(index, buffer, length); });
}

}  // namespace vesk::tools
