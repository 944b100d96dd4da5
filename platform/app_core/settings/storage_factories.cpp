// Creation of settings storage trees, empty or read from a stream.
#include "platform/app_core/settings/storage_factories.h"

#include <stdexcept>
#include <string>

#include "platform/app_core/settings/json_tree.h"
#include "platform/app_core/settings/service_creation.h"
#include "platform/app_core/settings/storage_tree.h"
#include "quon/exceptions/boundaries.h"
#include "quon/object/object.h"
#include "quon/result/codes.h"

namespace platform::settings {
namespace {

constexpr const char* kDefaultRootName = "root";

result_t HandOutTree(quon::objptr_t<StorageNode>& node, quon::IStorage** storage) {
  *storage = node.Detach();
  return quon::sOk;
}

result_t CreateTree(quon::IServiceLocator* locator, quon::IIO* stream, const char* rootName,
                    quon::IStorage** storage) {
  if (!storage) return quon::errInvalidArgument;
  *storage = nullptr;
  quon::objptr_t<StorageNode> root;
  const result_t result = CreateStorageNode(locator, rootName ? rootName : kDefaultRootName, stream, root);
  return QUON_FAILED(result) ? result : HandOutTree(root, storage);
}

// A stream that holds no valid JSON object fails with 0x80000310, and no tree is made.
result_t OpenTree(quon::IServiceLocator* locator, quon::IIO* stream, quon::IStorage** storage) {
  if (!stream || !storage) return quon::errInvalidArgument;
  *storage = nullptr;
  std::string text;
  result_t result = ReadStreamText(stream, text);
  if (QUON_FAILED(result)) return result;
  quon::objptr_t<StorageNode> root;
  result = CreateStorageNode(locator, kDefaultRootName, stream, root);
  if (QUON_FAILED(result)) return result;
  result = quon::CatchAllToResult([&] {
    try {
      JsonTextToTree(text, *root);
    } catch (const std::invalid_argument&) {
      return quon::errSyntaxError;
    }
    return quon::sOk;
  });
  return QUON_FAILED(result) ? result : HandOutTree(root, storage);
}

class StorageFactory : public quon::IStorageFactory, public quon::LocatorObjectRoot {
 public:
  using Interfaces = quon::InterfaceList<quon::IStorageFactory>;
  explicit StorageFactory(quon::IServiceLocator* locator) : quon::LocatorObjectRoot(locator) {}

  result_t CreateTree(quon::IIO* stream, const char* rootName, quon::IStorage** storage) override {
    return settings::CreateTree(GetServiceLocator(), stream, rootName, storage);
  }
  result_t OpenTree(quon::IIO* stream, std::uint8_t, quon::IStorage** storage) override {
    return settings::OpenTree(GetServiceLocator(), stream, storage);
  }
};

class JsonStorageFactory : public quon::IJsonStorageFactory, public quon::LocatorObjectRoot {
 public:
  using Interfaces = quon::InterfaceList<quon::IJsonStorageFactory>;
  explicit JsonStorageFactory(quon::IServiceLocator* locator) : quon::LocatorObjectRoot(locator) {}

  result_t CreateStorage(quon::IIO* stream, std::uint32_t, std::uint32_t, quon::IStorage** storage) override {
    return settings::CreateTree(GetServiceLocator(), stream, kDefaultRootName, storage);
  }
  result_t OpenTree(quon::IIO* stream, std::uint32_t, quon::IStorage** storage) override {
    return settings::OpenTree(GetServiceLocator(), stream, storage);
  }
};

}  // namespace

result_t CreateStorageFactory(quon::IServiceLocator* locator, quon::IObject** service) {
  return CreateService<StorageFactory, quon::IStorageFactory>(locator, service);
}

result_t CreateJsonStorageFactory(quon::IServiceLocator* locator, quon::IObject** service) {
  return CreateService<JsonStorageFactory, quon::IJsonStorageFactory>(locator, service);
}

}  // namespace platform::settings
