// The type lookup: registry first, meta-info provider second, with the failure texts of each step.
#include "quon/serialization/type_lookup.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <string>

#include "quon/exceptions/exceptions.h"
#include "quon/result/codes.h"
#include "quon/serialization/updater.h"
#include "test_support/fake_service_locator.h"

namespace {

using quon::SerObjTypeInfo;
using quon::types::serid_t;

// Answers from a table of known records; any other id fails with `miss`.
template <class Interface>
class FakeTypeSource : public Interface {
 public:
  std::uint32_t AddRef() override { return static_cast<std::uint32_t>(++references_); }
  std::uint32_t Release() override { return static_cast<std::uint32_t>(--references_); }
  quon::result_t QueryInterface(quon::iid_t, void** object) override {
    *object = nullptr;
    return quon::errInterfaceNotSupported;
  }
  quon::result_t GetTypeInfo(serid_t type, const SerObjTypeInfo** info) override {
    ++calls_;
    auto found = known_.find(type);
    if (found == known_.end()) return miss_;
    *info = found->second;
    return quon::sOk;
  }

  void Know(const SerObjTypeInfo* info) { known_[info->serid] = info; }
  void FailWith(quon::result_t miss) { miss_ = miss; }
  long References() const { return references_; }
  long Calls() const { return calls_; }

 private:
  std::atomic<long> references_{0};
  long calls_ = 0;
  quon::result_t miss_ = quon::errNotFound;
  std::map<serid_t, const SerObjTypeInfo*> known_;
};

using FakeRegistry = FakeTypeSource<quon::ITypeInfoLookup>;
using FakeProvider = FakeTypeSource<quon::IMetaInfoProvider>;

class TypeLookupTest : public ::testing::Test {
 protected:
  void TearDown() override {
    EXPECT_EQ(registry_.References(), 0);
    EXPECT_EQ(provider_.References(), 0);
  }

  // The failure of a lookup that must throw.
  quon::InvalidResultException Failure(serid_t type) {
    try {
      quon::GetSerializableTypeInfo(&locator_, type);
    } catch (const quon::InvalidResultException& exception) {
      return exception;
    }
    ADD_FAILURE() << "lookup of 0x" << std::hex << type << " did not fail";
    return quon::InvalidResultException("", 0, 0, {});
  }

  test_support::FakeServiceLocator locator_;
  FakeRegistry registry_;
  FakeProvider provider_;
};

TEST_F(TypeLookupTest, RegistryAnswersFirst) {
  registry_.Know(updater::FileInfo::typeInfo);
  provider_.Know(updater::UpdateInfo::typeInfo);
  locator_.Register(&registry_);
  locator_.Register(&provider_);
  EXPECT_EQ(quon::GetSerializableTypeInfo(&locator_, updater::FileInfo::SERID), updater::FileInfo::typeInfo);
  EXPECT_EQ(provider_.Calls(), 0);
}

TEST_F(TypeLookupTest, ProviderAnswersWhenTheRegistryIsMissingOrDoesNotKnow) {
  provider_.Know(updater::UpdateInfo::typeInfo);
  locator_.Register(&provider_);
  EXPECT_EQ(quon::GetSerializableTypeInfo(&locator_, updater::UpdateInfo::SERID),
            updater::UpdateInfo::typeInfo);

  locator_.Register(&registry_);
  EXPECT_EQ(quon::GetSerializableTypeInfo(&locator_, updater::UpdateInfo::SERID),
            updater::UpdateInfo::typeInfo);
  EXPECT_EQ(registry_.Calls(), 1);
  EXPECT_EQ(provider_.Calls(), 2);
}

TEST_F(TypeLookupTest, MissingProviderFailsWithTheLocatorsResult) {
  locator_.Register(&registry_);
  locator_.FailLookup(quon::IMetaInfoProvider::IID, quon::errAccessDenied);
  const quon::InvalidResultException failure = Failure(0x6009A125);
  EXPECT_EQ(failure.Code(), quon::errAccessDenied);
  EXPECT_STREQ(failure.SourceFile(), "anyptr_helpers");
  EXPECT_EQ(failure.Line(), 41);
  EXPECT_EQ(std::u16string(failure.Message().view()), u"No meta info provider");
}

TEST_F(TypeLookupTest, UnknownTypeFailsWithTheProvidersResult) {
  locator_.Register(&registry_);
  locator_.Register(&provider_);
  provider_.FailWith(quon::errMetaInformationNotFound);
  const quon::InvalidResultException failure = Failure(0x6F9A4E43);
  EXPECT_EQ(failure.Code(), quon::errMetaInformationNotFound);
  EXPECT_STREQ(failure.SourceFile(), "anyptr_helpers");
  EXPECT_EQ(failure.Line(), 43);
  EXPECT_EQ(std::u16string(failure.Message().view()),
            u"This structure is not registered at meta info provider");
}

}  // namespace
