// The service's information providers: the application information, with the component states
// derived from the tasks, and the inventory of installed applications from the scenario.
#pragma once

#include "platform/service/mdr_blob_manager.h"
#include "platform/service/patch_service.h"
#include "platform/service/scenario.h"
#include "platform/service/task_manager.h"
#include "quon/object/object.h"
#include "vesk_common/interfaces/app_info_provider.h"
#include "vesk_common/interfaces/inventory_info_provider.h"

namespace service {

class InfoProviders final : public quon::SimpleObjectBase<quon::NoServiceStrategy, vesk::AppInfoProvider,
                                                          vesk::IInventoryInfoProvider> {
 public:
  InfoProviders(const Scenario& scenario, TaskManager& tasks);
  // The blob state of the application information follows the blob `blobs` keeps (it must outlive
  // this object); without one no blob is loaded.
  void UseMdrBlobs(const MdrBlobManager* blobs) { mdrBlobs_ = blobs; }
  // After an installation of `patches` (it must outlive this object) the application information says
  // it is installed and what restart it asks for; without it the scenario's update state stands.
  void UsePatches(PatchService* patches) { patches_ = patches; }

  result_t GetApplicationInfo(vesk::ApplicationInfo* info) override;
  result_t GetInventory(vesk::InventoryInfo* inventory) override;

 private:
  const Scenario& scenario_;
  TaskManager& tasks_;
  const datetime_t started_;
  const MdrBlobManager* mdrBlobs_ = nullptr;
  PatchService* patches_ = nullptr;
};

}  // namespace service
