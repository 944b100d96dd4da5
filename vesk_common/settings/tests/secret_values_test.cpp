// Secret setting values hidden by key, credentials hidden in any value.
#include "vesk_common/settings/secret_values.h"

#include <gtest/gtest.h>

namespace vesk::tools {
namespace {

TEST(MaskSecretSettingValue, HidesValuesOfSecretKeysAndCredentialsElsewhere) {
    const struct {
        const char* key;
        const char* value;
        const char* shown;
    } cases[] = {
        {"ProxyPassword", "hunter2", "***"},
        {"Auth.ApiToken", "abc", "***"},
        {"Cloud.client_SECRET", "abc", "***"},
        // Only the last component decides.
        {"Password.Length", "12", "12"},
        {"ProxyServer", "http://user:pw@host:3128", "http:***@host:3128"},
        {"TraceLevel", "Detailed", "Detailed"},
    };
    for (const auto& c : cases) EXPECT_EQ(MaskSecretSettingValue(c.key, c.value), c.shown) << c.key;
}

}  // namespace
}  // namespace vesk::tools
