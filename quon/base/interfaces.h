// The framework's base interfaces: reference-counted objects, service lookup, memory and tracing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "quon/base/result.h"

namespace quon {

using iid_t = std::uint32_t;

// Every interface names its identifier as IID; 0 is IObject itself.
class IObject {
 public:
  static constexpr iid_t IID = 0;

  virtual std::uint32_t AddRef() = 0;
  virtual std::uint32_t Release() = 0;
  virtual result_t QueryInterface(iid_t iid, void** object) = 0;

 protected:
  ~IObject() = default;
};

class IServiceLocator : public IObject {
 public:
  static constexpr iid_t IID = 0x6d0f2a41;

  // The reserved argument is always 0 in this code base.
  virtual result_t GetInterface(iid_t iid, std::uint32_t reserved, void** object) = 0;

 protected:
  ~IServiceLocator() = default;
};

class IAllocator : public IObject {
 public:
  static constexpr iid_t IID = 0x9cca5603;

  virtual void* Allocate(std::size_t size) = 0;
  virtual void* Reallocate(void* block, std::size_t size) = 0;
  virtual void Free(void* block) = 0;

 protected:
  ~IAllocator() = default;
};

class ITracer;

// The record buffer a tracer hands out; owned by the tracer until it is submitted back.
struct TraceRecordHolder {
  char* buffer = nullptr;
  ITracer* tracer = nullptr;
};

class ITracer : public IObject {
 public:
  static constexpr iid_t IID = 0x6ef3329b;

  // Opens a record at `level` (or grows one when level is 1000), keeping the first bytes.
  virtual result_t ReserveRecord(std::uint32_t level, TraceRecordHolder* holder, std::size_t size) = 0;
  // Takes over a finished record's buffer.
  virtual result_t SubmitRecord(char* buffer, std::size_t length) = 0;

 protected:
  ~ITracer() = default;
};

}  // namespace quon
