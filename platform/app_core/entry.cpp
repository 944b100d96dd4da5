// The one symbol the application-core library exports.
#include "platform/app_core/application_loader.h"

extern "C" __attribute__((visibility("default"))) result_t quonGetObjectFactory(quon::IServiceLocator* locator,
                                                                             quon::iid_t classId,
                                                                             app_core::IObjectFactory** factory) {
    return app_core::platform::GetObjectFactory(locator, classId, factory);
}

// The exported function must keep the type the control program looks it up with.
static_assert(std::is_same_v<decltype(&quonGetObjectFactory), app_core::GetObjectFactoryFunction>);
