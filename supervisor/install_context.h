// What one run of the install command works with, shared by the steps of the command and by its
// configuration carry-over.
#pragma once

#include <memory>
#include <string>
#include <utility>

#include <boost/property_tree/ptree.hpp>

#include "supervisor/agreements.h"
#include "supervisor/commands.h"
#include "supervisor/install_command.h"
#include "supervisor/launcher_operations.h"
#include "supervisor/product_paths.h"
#include "supervisor/service.h"

namespace vesk::supervisor {

struct InstallCommand::Context {
  Context(std::string value, const ProductPaths& product, const ProductPaths& previous)
      : installValue(std::move(value)),
        productPaths(product),
        previousProductPaths(previous),
        newPackage(product.VersionedDir(installValue)),
        installedPackage(product.InstallCurrent()),
        previousInstalledPackage(previous.InstallCurrent()) {}

  std::string installValue;
  ProductPaths productPaths;
  ProductPaths previousProductPaths;
  PatchPaths newPackage;
  PatchPaths installedPackage;
  PatchPaths previousInstalledPackage;
  InstallMode mode = InstallMode::Install;
  bool isRunning = false;
  std::unique_ptr<Service> productService;
  std::unique_ptr<Service> previousProductService;
  bool isSystemd = false;
  Agreements agreements;
  boost::property_tree::ptree productSettings;
  std::string productName;
  Version version;
  std::string restartCommand;
  std::string language;
};

}  // namespace vesk::supervisor
