// The product's upgrade state: derived from the install-state links and the upgrade file of the data
// directory, never stored as a value.
#pragma once

#include <vector>

#include "supervisor/product_paths.h"
#include "vesk_common/types/enum_value_names.h"

namespace vesk::supervisor {

using UpgradeState = vesk::types::UpgradeState::Type;

// The state of the "velt" product line's fixed entries; never throws and writes nothing.
UpgradeState ReadUpgradeState();
// The same for the entries named by `paths` (a paths object built for a test root reads there).
UpgradeState ReadUpgradeState(const ProductPaths& paths);

// The install-state links whose trees the product runs or is about to run: install-current and
// install-upgrade. No tree they point to is ever deleted.
std::vector<Path> LinksInUse(const ProductPaths& paths);
// All four install-state links: install-current, install-upgrade, install-previous, install-failed.
std::vector<Path> InstallStateLinks(const ProductPaths& paths);

}  // namespace vesk::supervisor
