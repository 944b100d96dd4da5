// Two product settings structures that are built from change lists; only their
// shapes are fixed, so their members carry positional names.
#pragma once

#include <cstdint>

#include "vesk_common/task_settings/task_settings.h"

namespace vesk::settings {

struct ExtendedListSettings {
  VESK_SERIALIZABLE(ExtendedListSettings, 0x31199388);
  std::uint32_t Value1 = 0;
  List<Text8> List1;
  bool Flag1 = false;
  List<Text8> List2;
  std::uint32_t Value2 = 1;
  std::uint32_t Value3 = 3;
  bool Flag2 = false;
  bool Flag3 = false;
  std::uint32_t Value4 = 0;
  List<Text8> List3;
};

struct BasicListSettings {
  VESK_SERIALIZABLE(BasicListSettings, 0xb1951c0b);
  std::uint32_t Value1 = 0;
  List<Text8> List1;
  bool Flag1 = false;
  bool Flag2 = false;
  std::uint32_t Value2 = 0;
};

}  // namespace vesk::settings
