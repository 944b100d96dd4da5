// The application update as the update interfaces describe it: the update state and the patches on
// offer with their agreements, with their member lists for the transport.
#pragma once

#include <cstdint>
#include <tuple>

#include "quon/containers/guid.h"
#include "quon/containers/optional.h"
#include "quon/containers/vector.h"
#include "quon/strings/string.h"

namespace vesk {

// The caller passes every field empty; the state is the one it relies on.
struct ProductUpdateState {
  std::int32_t state = 0;  // a types::ProductUpdateStatus::Type
  quon::types::string8_t version;
  bool restartRequired = false;
  std::int64_t downloadTime = 0;
  quon::types::string8_t restartCommand;
};

// The end-user agreement and privacy policy, which must be accepted before the patch is installed.
struct PatchEula {
  quon::guid_t agreementId;
  quon::types::string8_t text;
  quon::types::string8_t filePath;
};

// The cloud network statement offered with the patch; declining it does not stop the installation.
struct PatchStatement {
  quon::guid_t agreementId;
  quon::types::string8_t text;
  quon::types::string8_t location;
};

struct PatchInfo {
  quon::types::string8_t name;
  quon::types::string8_t firstText;   // shown before the agreements
  quon::types::string8_t secondText;  // shown before the final question
  quon::optional<PatchEula> eula;
  quon::optional<PatchStatement> statement;
  std::int32_t offerState = 0;  // 0: offered for installation
  quon::types::string8_t version;
};

using PatchList = quon::types::vector_t<PatchInfo>;

// Empty unless the statement question was asked; then the answer.
using StatementAnswer = quon::optional<bool>;

inline auto WireFields(ProductUpdateState& r) {
  return std::tie(r.state, r.version, r.restartRequired, r.downloadTime, r.restartCommand);
}
inline auto WireFields(PatchEula& r) { return std::tie(r.agreementId, r.text, r.filePath); }
inline auto WireFields(PatchStatement& r) { return std::tie(r.agreementId, r.text, r.location); }
inline auto WireFields(PatchInfo& r) {
  return std::tie(r.name, r.firstText, r.secondText, r.eula, r.statement, r.offerState, r.version);
}

}  // namespace vesk
