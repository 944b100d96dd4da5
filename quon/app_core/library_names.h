// The names of the application-core library and the framework libraries; the product says in which
// directory they are ("lib" + name + ".so" there).
#pragma once

namespace app_core {

inline constexpr char16_t kApplicationCoreLibraryName[] = u"app_core";
inline constexpr char16_t kServicesLibraryName[] = u"quon_services";
inline constexpr char kObjectFactorySymbol[] = "quonGetObjectFactory";

}  // namespace app_core
