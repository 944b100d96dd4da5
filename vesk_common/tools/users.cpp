// Local account lookups through the reentrant password database calls.
#include "vesk_common/tools/users.h"

#include <pwd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "quon/encoding/conversions.h"
#include "quon/result/codes.h"
#include "vesk_common/tools/account_lookup.h"

namespace vesk::tools {

namespace {

// Resolves a user id to a login name, and to an identity record with that name in UTF-16.
// GetUserIdentity goes through GetUserName and folds its two failure codes into eFail.
bool IsPassingFailure(int error) {
  return error == EINTR || error == EIO || error == ENFILE || error == EMFILE || error == ERANGE;
}

}  // namespace

result_t GetUserName(std::uint32_t uid, std::string& name) {
  name.clear();
  const AccountLookupOutcome outcome = LookUpAccount<passwd>(
      [uid](passwd* entry, char* buffer, std::size_t size, passwd** found) {
        return getpwuid_r(static_cast<uid_t>(uid), entry, buffer, size, found);
      },
      [&name](const passwd& entry) { name = entry.pw_name; });
  if (outcome.found) return quon::sOk;
  name.clear();
  // A lookup that ends without an entry and with error 0 is not a passing failure, so it reports
  // errNotFound.
  return IsPassingFailure(outcome.error) ? quon::eFail : quon::errNotFound;
}

result_t GetUserIdentity(std::uint32_t uid, UserIdentity& identity) noexcept {
  try {
    std::string name;
    if (QUON_FAILED(GetUserName(uid, name))) return quon::eFail;
    // Conversion goes into a local first, so a throw here leaves identity untouched.
    quon::types::string16_t converted = quon::ConvertUtf8ToUtf16(name);
    identity.name = std::move(converted);
    identity.uid = uid;
    return quon::sOk;
  } catch (...) {
    return quon::eFail;
  }
}

}  // namespace vesk::tools
