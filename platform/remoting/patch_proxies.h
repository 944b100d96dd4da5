// The client's stand-ins of the service's update state, patch list and patch approval interfaces.
#pragma once

#include "platform/remoting/marshal.h"
#include "vesk_common/interfaces/patch_approver.h"
#include "vesk_common/interfaces/patch_info_provider.h"
#include "vesk_common/interfaces/product_update_state_provider.h"

namespace remoting {

// Turns local calls for update state, patch listing and patch approval into remote ones. A method
// passes its arguments in interface order to Call, whose template argument, a member pointer,
// names the method to run. The three classes are independent and add no state, locks or checks of
// their own; their constructors come from Proxy. Call's result is returned untouched, so test it
// before using an output.
class ProductUpdateStateProviderProxy final : public Proxy<vesk::IProductUpdateStateProvider> {
 public:
  using Proxy::Proxy;
  using I = vesk::IProductUpdateStateProvider;

  result_t GetUpdateState(vesk::ProductUpdateState& state) override {
    return Call<&I::GetUpdateState>(state);
  }
};

class PatchInfoProviderProxy final : public Proxy<vesk::IPatchInfoProvider> {
 public:
  using Proxy::Proxy;
  using I = vesk::IPatchInfoProvider;

  result_t GetPatches(vesk::PatchList& patches, const quon::types::string8_t& language) override {
    return Call<&I::GetPatches>(patches, language);
  }
};

class PatchApproverProxy final : public Proxy<vesk::IPatchApprover> {
 public:
  using Proxy::Proxy;
  using I = vesk::IPatchApprover;

  result_t Install(const vesk::PatchInfo& patch, const vesk::StatementAnswer& statementAnswer) override {
    return Call<&I::Install>(patch, statementAnswer);
  }
  result_t SaveEulaApproval(const quon::guid_t& agreementId) override {
    return Call<&I::SaveEulaApproval>(agreementId);
  }
  result_t SaveStatementApproval(const quon::guid_t& agreementId) override {
    // SaveEulaApproval has the same signature, so the compiler would accept its member pointer
    // here too, and the approval would go to the wrong method.
    return Call<&I::SaveStatementApproval>(agreementId);
  }
};

}  // namespace remoting
