// The filter parser services: each turns the filter text of a query command into a query filter, or
// refuses it with an error text that names the fault.
#pragma once

#include <string>

#include "quon/base/interfaces.h"
#include "quon/base/result.h"
#include "vesk_common/query/query_filter.h"

namespace vesk {

// Fields of product events.
class IEventFilterParser : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0x1B0D2B25;

  // A negative result refuses the text and leaves the reason in `errorText`.
  virtual result_t Parse(const std::string& text, QueryFilter* filter, std::string* errorText) = 0;

 protected:
  ~IEventFilterParser() = default;
};

// Fields of objects in the backup storage.
class IBackupFilterParser : public quon::IObject {
 public:
  static constexpr quon::iid_t IID = 0x2C10206F;

  virtual result_t Parse(std::string text, QueryFilter* filter, std::string* errorText) = 0;

 protected:
  ~IBackupFilterParser() = default;
};

}  // namespace vesk
