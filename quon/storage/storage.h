// Settings storage trees: nodes with named values and named children, and the factory that makes them.
#pragma once

#include <cstdint>

#include "quon/base/interfaces.h"
#include "quon/serialization/variant.h"
#include "quon/storage/io.h"

namespace quon {

// Names are read in two calls: without a buffer `length` receives the size needed including the
// terminating zero; with a buffer of that size the name is copied and `length` receives its length.
class IStorage : public IObject {
 public:
  static constexpr iid_t IID = 0xfcbede64;

  // Creates the child when it is absent.
  virtual result_t OpenChild(const char* name, IStorage** child) = 0;
  virtual result_t RemoveChild(const char* name) = 0;
  // An absent child fails with 0x8000004c.
  virtual result_t FindChild(const char* name, IStorage** child) = 0;
  virtual result_t GetName(char* buffer, std::uint32_t* length) = 0;
  virtual result_t GetChildCount(std::uint32_t* count) = 0;
  virtual result_t GetChildName(std::uint32_t index, char* buffer, std::uint32_t* length) = 0;
  virtual result_t GetChild(std::uint32_t index, IStorage** child) = 0;
  virtual result_t GetValueCount(std::uint32_t* count) = 0;
  virtual result_t GetValueName(std::uint32_t index, char* buffer, std::uint32_t* length) = 0;
  // Creates or replaces the value; flags are 0.
  virtual result_t WriteValue(const char* name, const Variant& value, std::uint32_t flags) = 0;
  // Into an empty variant the value comes back as UTF-16 text, whatever kind was written.
  virtual result_t ReadValue(const char* name, Variant& value, std::uint32_t flags) = 0;
  virtual result_t ReservedSlot14() = 0;
  // Writes the tree into the stream it was made over.
  virtual result_t Commit() = 0;

 protected:
  ~IStorage() = default;
};

class IStorageFactory : public IObject {
 public:
  static constexpr iid_t IID = 0x47eaa67d;

  // Without a stream the tree lives in memory only.
  virtual result_t CreateTree(IIO* stream, const char* rootName, IStorage** storage) = 0;
  virtual result_t OpenTree(IIO* stream, std::uint8_t flags, IStorage** storage) = 0;

 protected:
  ~IStorageFactory() = default;
};

// Trees whose Commit writes JSON text, and which can be read back from JSON text.
class IJsonStorageFactory : public IObject {
 public:
  static constexpr iid_t IID = 0xFA2D0570;

  virtual result_t CreateStorage(IIO* stream, std::uint32_t flags, std::uint32_t reserved,
                                 IStorage** storage) = 0;
  virtual result_t OpenTree(IIO* stream, std::uint32_t flags, IStorage** storage) = 0;

 protected:
  ~IJsonStorageFactory() = default;
};

}  // namespace quon
