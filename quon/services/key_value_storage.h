// The service manager's key-value storage: a settings database and a data database, each a map
// from 8-bit keys to byte values, kept in memory and written to its file when saving is on.
#pragma once

#include <cstdint>

#include "quon/base/interfaces.h"
#include "quon/containers/vector.h"
#include "quon/strings/string.h"

namespace quon {

class IKeyValueDatabase : public IObject {
 public:
  static constexpr iid_t IID = 0x3a7e51c9;

  // A missing key answers 0x8000004c (not found) and leaves `value` unchanged.
  virtual result_t Get(const types::string8_t& key, types::string8_t& value) = 0;
  virtual result_t Put(const types::string8_t& key, const types::string8_t& value) = 0;
  // Removing a missing key answers 1 (false).
  virtual result_t Remove(const types::string8_t& key) = 0;
  // Keys in ascending byte order.
  virtual result_t GetKeys(types::vector_t<types::string8_t>& keys) = 0;
  // Writes the database to its file; 0 without doing anything when saving is off.
  virtual result_t Commit() = 0;

 protected:
  ~IKeyValueDatabase() = default;
};

namespace key_value_database {
enum type : std::uint32_t { Settings = 0, Data = 1 };
}  // namespace key_value_database

class IKeyValueStorage : public IObject {
 public:
  static constexpr iid_t IID = 0x3a7e51c8;

  virtual result_t GetDatabase(key_value_database::type database, IKeyValueDatabase** object) = 0;

 protected:
  ~IKeyValueStorage() = default;
};

}  // namespace quon
