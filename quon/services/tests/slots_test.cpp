// Operations called across the library boundary sit at their fixed virtual slots (slot 0 is AddRef).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "quon/app_core/interfaces.h"
#include "quon/services/plugin_framework.h"
#include "quon/services/process.h"
#include "quon/services/procfs.h"
#include "quon/services/transport.h"

namespace {

// In the Itanium C++ ABI a pointer to a virtual member holds 1 + the byte offset of its slot.
template <class Member>
std::uint64_t SlotOf(Member member) {
  std::uint64_t raw = 0;
  std::memcpy(&raw, &member, sizeof raw);
  return (raw - 1) / sizeof(void*);
}

TEST(InterfaceSlotsTest, OperationsSitAtTheirFixedSlots) {
  using namespace app_core;
  using namespace app_core::loader;
  EXPECT_EQ(SlotOf(&procfs::IParser::GetMaps), 6u);
  EXPECT_EQ(SlotOf(&quon::IProcessManager::GetInformation), 4u);
  EXPECT_EQ(SlotOf(&quon::IProcessInformation::GetInformation), 3u);
  EXPECT_EQ(SlotOf(&quon::remoting::ITransportControl::Shutdown), 3u);
  EXPECT_EQ(SlotOf(&quon::IPluginRootObjectProvider::GetRootObject), 3u);
  EXPECT_EQ(SlotOf(&IObjectFactory::CreateInstance), 3u);
  EXPECT_EQ(SlotOf(&IApplicationLoader::RunApplication), 3u);
  EXPECT_EQ(SlotOf(&IApplicationStateReporter::StateChanged), 3u);
  EXPECT_EQ(SlotOf(&IApplicationController::Run), 4u);
  EXPECT_EQ(SlotOf(&IApplicationController::Terminate), 5u);
  EXPECT_EQ(SlotOf(&IApplicationInfrastructureLoader::GetRootServiceLocator), 3u);
  EXPECT_EQ(SlotOf(&IApplicationInfrastructureLoader::InitPluginFramework), 4u);
  EXPECT_EQ(SlotOf(&IApplicationInfrastructureLoader::DeinitPluginFramework), 5u);
  EXPECT_EQ(SlotOf(&IApplicationInfrastructureLoader::InitServiceManager), 8u);
  EXPECT_EQ(SlotOf(&IApplicationInfrastructureLoader::DeinitServiceManager), 9u);
}

}  // namespace
