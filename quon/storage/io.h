// The framework's byte stream interface: what storages read from and commit into.
#pragma once

#include <cstdint>

#include "quon/base/interfaces.h"

namespace quon {

namespace io_origin {
inline constexpr std::uint32_t Begin = 0;
inline constexpr std::uint32_t Current = 1;
inline constexpr std::uint32_t End = 2;
}  // namespace io_origin

class IIO : public IObject {
 public:
  static constexpr iid_t IID = 0x0000000A;

  virtual result_t Read(void* buffer, std::uint32_t size, std::uint32_t* count) = 0;
  virtual result_t Write(const void* data, std::uint32_t size, std::uint32_t* count) = 0;
  // `position` may be null.
  virtual result_t Seek(std::uint32_t origin, std::int64_t offset, std::uint64_t* position) = 0;
  virtual result_t GetPosition(std::uint64_t* position) = 0;
  virtual result_t GetSize(std::uint64_t* size) = 0;
  virtual result_t SetSize(std::uint64_t size) = 0;
  virtual result_t Flush() = 0;

 protected:
  ~IIO() = default;
};

}  // namespace quon
