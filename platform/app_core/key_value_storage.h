// The service manager's key-value databases. A database with saving on is read from its file when it
// opens and written back (owner-only, replaced whole) on Commit; with saving off it lives in memory.
// File form: "QKVDB1\n", then per entry a 32-bit little-endian key length, the key, a 32-bit
// little-endian value length and the value.
#pragma once

#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "quon/base/objptr.h"
#include "quon/object/object.h"
#include "quon/services/key_value_storage.h"

namespace app_core::platform {

using KeyValueMap = std::map<std::string, std::string>;

// Whether a key or value of this many bytes has a length the file form can hold (32 bits).
bool FitsEntryLength(std::size_t length);
// Throws std::length_error for an entry whose length does not fit.
std::string EncodeKeyValueFile(const KeyValueMap& entries);
// False for a text that is not a whole database file.
bool DecodeKeyValueFile(std::string_view text, KeyValueMap& entries);

class KeyValueDatabase final
    : public quon::SimpleObjectBase<quon::NoServiceStrategy, quon::IKeyValueDatabase> {
 public:
  KeyValueDatabase(std::string path, bool save);

  // Reads the file of a saved database; a missing file is an empty database, a damaged one 0x80000069.
  result_t Open();

  result_t Get(const quon::types::string8_t& key, quon::types::string8_t& value) override;
  // A key or value too long for the file form is refused with 0x8000005c.
  result_t Put(const quon::types::string8_t& key, const quon::types::string8_t& value) override;
  result_t Remove(const quon::types::string8_t& key) override;
  result_t GetKeys(quon::types::vector_t<quon::types::string8_t>& keys) override;
  result_t Commit() override;

 private:
  const std::string path_;
  const bool save_;
  std::mutex mutex_;
  KeyValueMap entries_;
};

class KeyValueStorage final : public quon::SimpleObjectBase<quon::NoServiceStrategy, quon::IKeyValueStorage> {
 public:
  KeyValueStorage(quon::objptr_t<KeyValueDatabase> settings, quon::objptr_t<KeyValueDatabase> data)
      : settings_(std::move(settings)), data_(std::move(data)) {}

  result_t GetDatabase(quon::key_value_database::type database, quon::IKeyValueDatabase** object) override;
  // Commits both; the first failure is the result.
  result_t CommitAll();

 private:
  const quon::objptr_t<KeyValueDatabase> settings_;
  const quon::objptr_t<KeyValueDatabase> data_;
};

}  // namespace app_core::platform
