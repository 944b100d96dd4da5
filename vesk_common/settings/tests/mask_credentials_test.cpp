// Password masking of settings lines.
#include <gtest/gtest.h>

#include <string>

#include "vesk_common/settings/mask_credentials.h"

namespace vesk::tools {
namespace {

TEST(MaskCredentials, HidesEveryPasswordAndKeepsTheRest) {
  struct Case {
    const char* line;
    const char* masked;
    const char* secret;
  } cases[] = {
      {"user:secret@proxy.example.com:3128", "user:***@proxy.example.com:3128", "secret"},
      {"ProxyServer = user:secret@host:3128", "ProxyServer = user:***@host:3128", "secret"},
      // A scheme after the key: everything from the first colon to the '@' goes.
      {"ProxyServer=http://user:secret@host:8080", "ProxyServer=http:***@host:8080", "secret"},
      {"Proxy=\"http://u:secret@h:3128\"", "Proxy=\"http:***@h:3128\"", "secret"},
      // Without a port, and with an '@' or a ':' inside the password.
      {"ProxyServer=http://user:secret@host", "ProxyServer=http://user:***@host", "secret"},
      {"Proxy=user:se@cret@host:8080", "Proxy=user:***@host:8080", "cret"},
      {"Proxy=user:se:cret@host", "Proxy=user:***@host", "cret"},
      {"ProxyServer = http://u:sec ret@h:80", "ProxyServer = http:***@h:80", "sec"},
      {"a=u:first@h:1 b=v:second@k:2", "a=u:***@h:1 b=v:***@k:2", "second"},
      {"a:b@c:d", "a:***@c:d", "b@"},
      // No password: the user name after a scheme still goes, as it always has.
      {"ProxyServer=http://user@host:8080", "ProxyServer=http:***@host:8080", "user"},
  };
  for (const Case& c : cases) {
    const std::string masked = MaskCredentials(c.line);
    EXPECT_EQ(masked, c.masked) << c.line;
    EXPECT_EQ(masked.find(c.secret), std::string::npos) << c.line;
  }
}

TEST(MaskCredentials, LeavesLinesWithoutPasswordsUnchanged) {
  for (const char* line : {"", "[General]", "TraceLevel=Detailed", "Mail=admin@example.com",
                           "Url=http://host:8080/path", "  spaced  =  value  ", "user:@host:80"}) {
    EXPECT_EQ(MaskCredentials(line), line);
  }
}

TEST(MaskCredentials, LongLinesAreMaskedInOnePass) {
  std::string line(200000, ':');
  line += "user:secret@host:1";
  EXPECT_EQ(MaskCredentials(line), std::string(200000, ':') + "user:***@host:1");
}

}  // namespace
}  // namespace vesk::tools
