// The record the system hands to the connection factory; the transport reads it by its fixed layout.
#pragma once

#include <cstddef>
#include <cstdint>

#include "quon/serialization/type_info.h"
#include "quon/strings/string.h"

namespace quon::remoting {

struct ConnectionSettings {
  static constexpr quon::types::serid_t SERID = 0xbde88fda;

  // Zero stands for the transport's default bound in every millisecond field.
  std::uint32_t connectTimeoutMs = 0;
  bool reserved1 = false;
  std::uint32_t callTimeoutMs = 0;
  bool reserved2 = false;
  std::uint32_t reserved3 = 0;
  quon::types::string8_t endpoint;
};

static_assert(sizeof(ConnectionSettings) == 72);
static_assert(offsetof(ConnectionSettings, connectTimeoutMs) == 0);
static_assert(offsetof(ConnectionSettings, reserved1) == 4);
static_assert(offsetof(ConnectionSettings, callTimeoutMs) == 8);
static_assert(offsetof(ConnectionSettings, reserved2) == 12);
static_assert(offsetof(ConnectionSettings, reserved3) == 16);
static_assert(offsetof(ConnectionSettings, endpoint) == 24);

}  // namespace quon::remoting
