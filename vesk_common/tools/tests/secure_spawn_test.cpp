// Child environment, streams, descriptors and exit status mapping of the secure spawner.
#include "vesk_common/tools/secure_spawn.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "quon/base/result.h"

namespace {

using vesk::tools::SecureSpawn;
using vesk::tools::string8_t;

std::string Text(const string8_t& text) { return std::string(text.data(), text.size()); }

TEST(SecureSpawnEnvironment, KeepsOnlyLocaleTimeZoneAndTerminalAfterFixedPath) {
    const char* const environment[] = {"PATH=/opt/x", "LANG=C",     "LANGUAGE=de", "LC_ALL=C.UTF-8",
                                       "HOME=/root",  "NOEQUALS",   "TERM=xterm",  "tz=lower",
                                       nullptr};
    const std::vector<const char*> entries = vesk::tools::detail::FilterSpawnEnvironment(environment);
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_STREQ(entries[0], "PATH=/usr/sbin:/usr/bin:/bin:/sbin");
    EXPECT_EQ(entries[1], environment[1]);  // the caller's own strings, not copies
    EXPECT_STREQ(entries[2], "LC_ALL=C.UTF-8");
    EXPECT_STREQ(entries[3], "TERM=xterm");
    EXPECT_EQ(entries[4], nullptr);
}

TEST(SecureSpawn, ChildSeesOnlyTheFilteredEnvironment) {
    string8_t output;
    const char* const argv[] = {"env", nullptr};
    ASSERT_EQ(SecureSpawn("env", argv, output, false), quon::sOk);
    const std::string text = Text(output);
    EXPECT_EQ(text.rfind("PATH=/usr/sbin:/usr/bin:/bin:/sbin\n", 0), 0u) << text;
    EXPECT_EQ(text.find("HOME="), std::string::npos) << text;
}

TEST(SecureSpawn, MapsExitStatusSignalAndMissingProgram) {
    struct Case {
        const char* path;
        std::vector<const char*> argv;
        result_t expected;
    };
    const Case cases[] = {
        {"/bin/sh", {"sh", "-c", "exit 0", nullptr}, quon::sOk},
        {"/bin/sh", {"sh", "-c", "exit 3", nullptr}, quon::eFail},
        {"/bin/sh", {"sh", "-c", "kill -9 $$", nullptr}, quon::eFail},
        {"/nonexistent/program", {"program", nullptr}, quon::eFail},
        {"true", {"true", nullptr}, quon::sOk},
    };
    for (const Case& c : cases) EXPECT_EQ(SecureSpawn(c.path, c.argv.data()), c.expected) << c.argv[c.argv.size() - 2];
}

TEST(SecureSpawn, FeedsInputAndCollectsOutputAndErrorOnRequest) {
    const std::string big(200000, 'x');
    const string8_t input(big.data(), big.size());
    string8_t output;
    const char* const cat[] = {"cat", nullptr};
    ASSERT_EQ(SecureSpawn("cat", cat, input, output, false), quon::sOk);
    EXPECT_EQ(output.size(), big.size());

    const char* const both[] = {"sh", "-c", "echo out; echo err >&2", nullptr};
    string8_t separate;
    ASSERT_EQ(SecureSpawn("sh", both, separate, false), quon::sOk);
    EXPECT_EQ(Text(separate), "out\n");
    string8_t joined;
    ASSERT_EQ(SecureSpawn("sh", both, joined, true), quon::sOk);
    EXPECT_EQ(Text(joined), "out\nerr\n");
}

TEST(SecureSpawn, EmptyInputGivesImmediateEndOfInput) {
    const string8_t input;
    string8_t output;
    const char* const argv[] = {"sh", "-c", "wc -c", nullptr};
    ASSERT_EQ(SecureSpawn("sh", argv, input, output, false), quon::sOk);
    EXPECT_EQ(Text(output), "0\n");
}

TEST(SecureSpawn, ChildLeavingEarlyEndsFeedingWithoutSigpipe) {
    const std::string big(1 << 20, 'y');
    const string8_t input(big.data(), big.size());
    const char* const argv[] = {"/bin/sh", "-c", "exit 5", nullptr};
    EXPECT_EQ(SecureSpawn(argv, input, false), quon::eFail);
    const char* const reader[] = {"/bin/sh", "-c", "head -c 10 >/dev/null", nullptr};
    EXPECT_EQ(SecureSpawn(reader, input, false), quon::sOk);
}

TEST(SecureSpawn, InheritableDescriptorIsNotVisibleInChild) {
    const int fd = open("/dev/null", O_RDONLY);
    ASSERT_GE(fd, 3);
    const std::string script = "test -e /proc/self/fd/" + std::to_string(fd);
    const char* const argv[] = {"sh", "-c", script.c_str(), nullptr};
    EXPECT_EQ(SecureSpawn("sh", argv), quon::eFail);
    close(fd);
    const char* const standard[] = {"sh", "-c", "test -e /proc/self/fd/2", nullptr};
    EXPECT_EQ(SecureSpawn("sh", standard), quon::sOk);
}

}  // namespace
