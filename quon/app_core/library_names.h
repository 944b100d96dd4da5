// Where the application-core library and the framework libraries live; fixed at build time so that
// nothing outside the program chooses where code is loaded from.
#pragma once

#include "vesk_common/layout/product_layout.h"

namespace app_core {

inline constexpr auto kLibraryDirectoryPath = vesk::layout::ToUtf16(vesk::layout::kLibraryDirectory);
inline constexpr const char16_t* kLibraryDirectory = kLibraryDirectoryPath.text;
// File names are "lib" + name + ".so" inside kLibraryDirectory.
inline constexpr char16_t kApplicationCoreLibraryName[] = u"app_core";
inline constexpr char16_t kServicesLibraryName[] = u"quon_services";
inline constexpr char kObjectFactorySymbol[] = "quonGetObjectFactory";

}  // namespace app_core
