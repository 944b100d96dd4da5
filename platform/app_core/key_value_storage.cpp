// In-memory key-value databases with their file form.
#include "platform/app_core/key_value_storage.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <stdexcept>

#include "platform/app_core/file_system.h"
#include "quon/encoding/conversions.h"
#include "quon/exceptions/boundaries.h"
#include "quon/result/codes.h"

namespace app_core::platform {
namespace {

constexpr std::string_view kFileMagic = "QKVDB1\n";

void AppendLength(std::string& out, std::size_t length) {
  if (!FitsEntryLength(length)) throw std::length_error("key-value entry of 4 GiB or more");
  const auto value = static_cast<std::uint32_t>(length);
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xff);
}

bool TakeBlock(std::string_view& text, std::string& block) {
  if (text.size() < 4) return false;
  std::uint32_t length = 0;
  for (int i = 0; i < 4; ++i) length |= std::uint32_t(static_cast<unsigned char>(text[i])) << (8 * i);
  text.remove_prefix(4);
  if (text.size() < length) return false;
  block.assign(text.substr(0, length));
  text.remove_prefix(length);
  return true;
}

std::string DirectoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos || slash == 0 ? std::string() : path.substr(0, slash);
}

// Written beside the target and renamed over it, so a reader never sees half a database.
bool WriteFileReplacing(const std::string& path, const std::string& contents) {
  const std::string directory = DirectoryOf(path);
  if (!directory.empty() && !CreateDirectories(directory)) return false;
  const std::string temporary = path + ".tmp";
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return false;
  const bool written = WriteAll(fd, contents.data(), contents.size()) && fsync(fd) == 0;
  close(fd);
  if (written && std::rename(temporary.c_str(), path.c_str()) == 0) return true;
  unlink(temporary.c_str());
  return false;
}

}  // namespace

bool FitsEntryLength(std::size_t length) { return length <= std::numeric_limits<std::uint32_t>::max(); }

std::string EncodeKeyValueFile(const KeyValueMap& entries) {
  std::string out(kFileMagic);
  for (const auto& [key, value] : entries) {
    AppendLength(out, key.size());
    out += key;
    AppendLength(out, value.size());
    out += value;
  }
  return out;
}

bool DecodeKeyValueFile(std::string_view text, KeyValueMap& entries) {
  if (text.substr(0, kFileMagic.size()) != kFileMagic) return false;
  text.remove_prefix(kFileMagic.size());
  KeyValueMap decoded;
  std::string key, value;
  while (!text.empty()) {
    if (!TakeBlock(text, key) || !TakeBlock(text, value)) return false;
    decoded[key] = value;
  }
  entries.swap(decoded);
  return true;
}

KeyValueDatabase::KeyValueDatabase(std::string path, bool save) : path_(std::move(path)), save_(save) {}

result_t KeyValueDatabase::Open() {
  if (!save_) return quon::sOk;
  return quon::CatchAllToResult([&] {
    const std::optional<std::string> text = ReadWholeFile(path_);
    if (!text) return quon::sOk;
    std::lock_guard lock(mutex_);
    return DecodeKeyValueFile(*text, entries_) ? quon::sOk : quon::errBasesCorrupted;
  });
}

result_t KeyValueDatabase::Get(const quon::types::string8_t& key, quon::types::string8_t& value) {
  return quon::CatchAllToResult([&] {
    std::lock_guard lock(mutex_);
    const auto found = entries_.find(quon::ToStdString(key));
    if (found == entries_.end()) return quon::errNotFound;
    value = quon::types::string8_t(found->second.data(), found->second.size());
    return quon::sOk;
  });
}

result_t KeyValueDatabase::Put(const quon::types::string8_t& key, const quon::types::string8_t& value) {
  return quon::CatchAllToResult([&] {
    // Stored, it would make the whole file unreadable at the next commit.
    if (!FitsEntryLength(key.size()) || !FitsEntryLength(value.size())) return quon::errInvalidSize;
    std::lock_guard lock(mutex_);
    entries_[quon::ToStdString(key)] = quon::ToStdString(value);
    return quon::sOk;
  });
}

result_t KeyValueDatabase::Remove(const quon::types::string8_t& key) {
  return quon::CatchAllToResult([&] {
    std::lock_guard lock(mutex_);
    return entries_.erase(quon::ToStdString(key)) != 0 ? quon::sOk : quon::sFalse;
  });
}

result_t KeyValueDatabase::GetKeys(quon::types::vector_t<quon::types::string8_t>& keys) {
  return quon::CatchAllToResult([&] {
    quon::types::vector_t<quon::types::string8_t> listed;
    std::lock_guard lock(mutex_);
    listed.reserve(entries_.size());
    for (const auto& entry : entries_) listed.emplace_back(entry.first.data(), entry.first.size());
    keys.swap(listed);
    return quon::sOk;
  });
}

result_t KeyValueDatabase::Commit() {
  if (!save_) return quon::sOk;
  return quon::CatchAllToResult([&] {
    std::string contents;
    {
      std::lock_guard lock(mutex_);
      contents = EncodeKeyValueFile(entries_);
    }
    return WriteFileReplacing(path_, contents) ? quon::sOk : quon::errMediaError;
  });
}

result_t KeyValueStorage::GetDatabase(quon::key_value_database::type database,
                                      quon::IKeyValueDatabase** object) {
  if (!object) return quon::errInvalidArgument;
  *object = nullptr;
  KeyValueDatabase* chosen = database == quon::key_value_database::Settings ? settings_.Get()
                             : database == quon::key_value_database::Data   ? data_.Get()
                                                                            : nullptr;
  if (!chosen) return quon::errInvalidArgument;
  chosen->AddRef();
  *object = chosen;
  return quon::sOk;
}

result_t KeyValueStorage::CommitAll() {
  const result_t settings = settings_->Commit();
  const result_t data = data_->Commit();
  return QUON_FAILED(settings) ? settings : data;
}

}  // namespace app_core::platform
