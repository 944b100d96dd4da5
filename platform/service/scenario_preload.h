// The events and documents a scenario stores in a service's first start.
#pragma once

#include "platform/service/scenario.h"
#include "platform/service/store/database.h"

namespace service {

// In one transaction; throws store::StoreError.
void PreloadScenario(const Scenario& scenario, store::Database& database);

}  // namespace service
