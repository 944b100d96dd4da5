// Secret setting values hidden by key, credentials hidden in any value.
#include "vesk_common/settings/secret_values.h"

#include <gtest/gtest.h>

namespace vesk::tools {
namespace {

// Runs two masking functions over tables of samples: one is given key and value apart, the other a
// whole settings line. Both judge a key by its last dotted component without regard to letter
// case, and both still hide the password of a user:password@host text under an ordinary key. Rows
// are checked with EXPECT and print their key or line, so one failing row does not stop the rest.
TEST(MaskSecretSettingValue, HidesValuesOfSecretKeysAndCredentialsElsewhere) {
  const struct {
    const char* key;
    const char* value;
    // In the proxy URL everything from the first colon to the at sign goes, so the user name is
    // hidden along with the password.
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

// The line is cut at its first equals sign: x=y goes as a whole, a blank after the sign goes too,
// and a blank before it stays. An empty secret also shows as ***.
TEST(MaskSettingLine, HidesTheWholeValueOfSecretKeys) {
  const struct {
    const char* line;
    const char* masked;
  } cases[] = {
      {"Password=hunter2", "Password=***"},       {"Proxy.UserPassword = a b c", "Proxy.UserPassword =***"},
      {"Auth.ApiTOKEN=x=y", "Auth.ApiTOKEN=***"}, {"ClientSecret=", "ClientSecret=***"},
      {"Password.Length=8", "Password.Length=8"},  // only the last component counts
      {"Proxy=u:pw@h:1", "Proxy=u:***@h:1"},      {"no equals sign", "no equals sign"},
  };
  for (const auto& c : cases) EXPECT_EQ(MaskSettingLine(c.line), c.masked) << c.line;
}

}  // namespace
}  // namespace vesk::tools
