// The event and backup filter parser services of the application core's root locator.
#pragma once

#include "quon/base/interfaces.h"
#include "quon/base/result.h"

namespace platform::filter_parser {

// Each creates the service from the locator's allocator and tracer and hands back one reference,
// answering to vesk::IEventFilterParser and vesk::IBackupFilterParser respectively.
quon::result_t CreateEventFilterParser(quon::IServiceLocator* locator, quon::IObject** object);
quon::result_t CreateBackupFilterParser(quon::IServiceLocator* locator, quon::IObject** object);

}  // namespace platform::filter_parser
