// Local account lookups through the reentrant password database calls.
#include "vesk_common/tools/users.h"

#include <pwd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "quon/encoding/conversions.h"
#include "quon/result/codes.h"

namespace vesk::tools {

namespace {

constexpr std::size_t kWorkBufferSize = 16384;

bool IsPassingFailure(int error) {
    return error == EINTR || error == EIO || error == ENFILE || error == EMFILE || error == ERANGE;
}

}  // namespace

result_t GetUserName(std::uint32_t uid, std::string& name) {
    std::vector<char> buffer(kWorkBufferSize);
    passwd entry{};
    passwd* found = nullptr;
    const int error = getpwuid_r(static_cast<uid_t>(uid), &entry, buffer.data(), buffer.size(), &found);
    result_t result = quon::sOk;
    if (error == 0 && found != nullptr) {
        name = found->pw_name;
    } else {
        name.clear();
        result = IsPassingFailure(error) ? quon::eFail : quon::errNotFound;
    }
    // The entry may hold more than the name; nothing of it stays behind in memory.
    explicit_bzero(buffer.data(), buffer.size());
    return result;
}

result_t GetUserIdentity(std::uint32_t uid, UserIdentity& identity) noexcept {
    try {
        std::string name;
        if (QUON_FAILED(GetUserName(uid, name))) return quon::eFail;
        quon::types::string16_t converted = quon::ConvertUtf8ToUtf16(name);
        identity.name = std::move(converted);
        identity.uid = uid;
        return quon::sOk;
    } catch (...) {
        return quon::eFail;
    }
}

}  // namespace vesk::tools
