// The ini-style settings reader: line forms, sections, limits, failures and masked tracing.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "test_support/counting_allocator.h"
#include "test_support/fake_service_locator.h"
#include "test_support/recording_tracer.h"
#include "vesk_common/settings/settings_ini_reader.h"
#include "vesk_common/settings/tests/settings_reader_test_files.h"
#include "vesk_common/tools/arguments.h"

namespace vesk::tools {
namespace {

using vesk::settings::SettingsChangeList;
using vesk::settings::testing_files::Describe;
using vesk::settings::testing_files::WriteTempFile;

// Drives the ini reader on two levels: ReadIniImpl works on a stream in memory and lets its
// exceptions out, LoadChangeList reads a real file and turns failures into a result code and a
// trace message. Items are added to the list line by line, so a failed read keeps those from the
// lines before the bad one. The fixture's locator serves the recording tracer, whose joined text
// shows what was reported and what was masked.
class IniReaderTest : public testing::Test {
 protected:
  IniReaderTest() { locator_.Register<quon::ITracer>(&tracer_); }

  // The name is the same for each call in a process, so a new file overwrites the last one and has
  // to be loaded before the next is written.
  std::string WriteFile(const std::string& content) {
    return WriteTempFile("settings_ini_reader_test.ini", content);
  }

  result_t Load(const std::string& path, SettingsChangeList& list) {
    return LoadChangeList(&locator_, path, list);
  }

  // The locator is given the address of the tracer, so the tracer is declared first and destroyed
  // last.
  test_support::RecordingTracer tracer_;
  test_support::FakeServiceLocator locator_;
};

// A header changes the prefix of the keys after it, and an empty one removes it: c after [] has
// none. Blanks inside the brackets stay, a missing closing bracket is accepted, and [A]x] gives
// Ax. Brackets matter only at the start of a line, so k[1] is a plain key.
TEST_F(IniReaderTest, ReadsSectionsAndKeyLinesInFileOrder) {
  struct Case {
    const char* content;
    // Quotes are dropped from the whole value but kept in the key, so "a"b" becomes ab. Semicolon
    // and hash start no comment: such a line is an item if it has an equals sign. Repeated keys
    // stay as separate items in file order.
    const char* items;
  } cases[] = {
      {"a=1\n[S]\nb=2\n[]\nc=3", "a=1;S.b=2;c=3;"},
      {"  \t key =  value \r\n\r\n\n", "key=value;"},
      {"[ Sec ]\nk=v\n", " Sec .k=v;"},
      {"[Open\nk=v\n", "Open.k=v;"},
      {"[A]x]\nk=v\n", "Ax.k=v;"},
      {"k[1]=v\n", "k[1]=v;"},
      {"\"k\"=\"a\"b\"\nq=\"\"\"\n", "\"k\"=ab;q=;"},
      {";x=1\n#y=2\n", ";x=1;#y=2;"},
      {"k=1\nk=2\nk=1\n", "k=1;k=2;k=1;"},
      {"url=a=b\n", "url=a=b;"},
  };
  for (const Case& c : cases) {
    SettingsChangeList list;
    std::istringstream in(c.content);
    ReadIniImpl(nullptr, in, "", list);
    EXPECT_EQ(Describe(list), c.items) << c.content;
  }
}

// The starting section acts like a header before the first line, so a header in the text ends it.
TEST_F(IniReaderTest, StartsInTheGivenSection) {
  SettingsChangeList list;
  std::istringstream in("a=1\n[]\nb=2\n");
  ReadIniImpl(nullptr, in, "Top", list);
  EXPECT_EQ(Describe(list), "Top.a=1;b=2;");
}

TEST_F(IniReaderTest, EmptyFileSucceedsWithoutItemsAndMarksTheList) {
  SettingsChangeList list;
  list.Append("kept", "1");
  EXPECT_EQ(Load(WriteFile(""), list), quon::sOk);
  EXPECT_EQ(Describe(list), "kept=1;");
  EXPECT_TRUE(list.ReplaceNested);
  // Reaching the end at once must not be taken for a read error, though both stop the stream on
  // its first line.
  EXPECT_EQ(tracer_.Joined().find("Cannot read"), std::string::npos);
}

TEST_F(IniReaderTest, FileThatCannotBeOpenedOrReadFailsTheRead) {
  const struct {
    std::string path;
    const char* reason;
  } cases[] = {
      {testing::TempDir() + "no-such-dir/none.ini", "the file cannot be opened"},
      {testing::TempDir(), "read error"},  // a directory opens but cannot be read
  };
  for (const auto& c : cases) {
    SettingsChangeList list;
    // Both causes give the same result code; only the trace tells them apart.
    EXPECT_EQ(Load(c.path, list), quon::MakeResult(0x8000004b)) << c.path;
    EXPECT_TRUE(list.Items.empty());
    EXPECT_TRUE(list.ReplaceNested);
    EXPECT_NE(tracer_.Joined().find("Cannot read settings from file " + c.path + ": " + c.reason),
              std::string::npos)
        << tracer_.Joined();
  }
}

TEST_F(IniReaderTest, LineOfExactly4096BytesIsAcceptedAndOneMoreFailsTheRead) {
  // Two bytes for "k=" and 4094 for the value make exactly 4096.
  const std::string longest = "k=" + std::string(4094, 'v');
  SettingsChangeList list;
  // With the two blanks on either side the raw line has 4100 bytes, so the limit applies to the
  // trimmed line.
  EXPECT_EQ(Load(WriteFile("  " + longest + "  \n"), list), quon::sOk);
  ASSERT_EQ(list.Items.size(), 1u);
  EXPECT_EQ(list.Items[0].Value.size(), 4094u);

  SettingsChangeList failing;
  // The extra v makes 4097 bytes. The read stops there: a=1 stays in the list and b=2 is not
  // reached.
  const std::string path = WriteFile("a=1\n" + longest + "v\nb=2\n");
  EXPECT_EQ(Load(path, failing), quon::MakeResult(0x8000004b));
  EXPECT_EQ(Describe(failing), "a=1;");
  EXPECT_TRUE(failing.ReplaceNested);
  EXPECT_NE(tracer_.Joined().find("Cannot read settings from file " + path + ": settings string is too long"),
            std::string::npos);
}

TEST_F(IniReaderTest, LineWithoutEqualsOrStartingWithItFailsNamingTheLine) {
  // The first line fails for want of an equals sign, not for its hash. The message shows the line
  // without the blanks around it.
  for (const char* bad : {"# a comment", "=value"}) {
    SettingsChangeList list;
    const std::string path = WriteFile(std::string("a=1\n  ") + bad + "  \nb=2\n");
    EXPECT_EQ(Load(path, list), quon::MakeResult(0x8000004b)) << bad;
    EXPECT_EQ(Describe(list), "a=1;");
    EXPECT_NE(tracer_.Joined().find("Cannot read settings from file " + path + ": " + bad),
              std::string::npos);
  }
  SettingsChangeList list;
  // Called directly, the reader lets out the exception that LoadChangeList turns into a result
  // code.
  std::istringstream in("novalue\n");
  EXPECT_THROW(ReadIniImpl(nullptr, in, "", list), InvalidKeyValueException);
}

TEST_F(IniReaderTest, RefusedAllocationFailsTheRead) {
  test_support::CountingAllocator allocator;
  {
    // The inner block destroys the list before the live blocks are counted, so a block still
    // counted would be a leak.
    SettingsChangeList list{quon::abi_v1_allocator(&allocator)};
    // Refusal starts only when the list exists, so it strikes while the item is being added.
    allocator.FailAlways();
    EXPECT_EQ(Load(WriteFile("a=1\n"), list), quon::MakeResult(0x8000004b));
    EXPECT_TRUE(list.Items.empty());
  }
  EXPECT_EQ(allocator.LiveBlocks(), 0);
}

// Masking touches only the traced text; the list must get the real password, as the settings would
// not work without it.
TEST_F(IniReaderTest, TracesLinesWithPasswordsMaskedButKeepsThemInTheList) {
  SettingsChangeList list;
  EXPECT_EQ(Load(WriteFile("[Proxy]\nAddress = user:secret@proxy.example:3128\n"), list), quon::sOk);
  EXPECT_EQ(Describe(list), "Proxy.Address=user:secret@proxy.example:3128;");
  const std::string traced = tracer_.Joined();
  EXPECT_EQ(traced.find("secret"), std::string::npos) << traced;
  EXPECT_NE(traced.find("***@proxy.example:3128"), std::string::npos) << traced;
  EXPECT_NE(traced.find("[Proxy]"), std::string::npos);
  // The loader has to give back each reference it takes on the tracer.
  EXPECT_EQ(tracer_.References(), 0);
}

TEST_F(IniReaderTest, TracesNoValueOfASecretKeyNorOfARefusedLine) {
  SettingsChangeList list;
  EXPECT_EQ(
      Load(WriteFile("[Proxy]\nPassword=hunter2\nApiToken = t0ken\nclient.secretKey=s3cr3t\nUser=admin\n"),
           list),
      quon::sOk);
  EXPECT_EQ(Describe(list),
            "Proxy.Password=hunter2;Proxy.ApiToken=t0ken;Proxy.client.secretKey=s3cr3t;Proxy.User=admin;");
  SettingsChangeList refused;
  // This line has no equals sign and is quoted in the error message, so the message needs masking
  // as well as the normal line trace.
  EXPECT_EQ(Load(WriteFile("a=1\nuser:hunter2@host:80\n"), refused), quon::MakeResult(0x8000004b));
  const std::string traced = tracer_.Joined();
  for (const char* secret : {"hunter2", "t0ken", "s3cr3t"})
    EXPECT_EQ(traced.find(secret), std::string::npos) << traced;
  EXPECT_NE(traced.find("Password=***"), std::string::npos) << traced;
  EXPECT_NE(traced.find("User=admin"), std::string::npos) << traced;
}

TEST_F(IniReaderTest, WorksWithoutATracer) {
  // Nothing is registered here, so the lookup of the tracer fails; result and items must be the
  // same as with one.
  test_support::FakeServiceLocator empty;
  SettingsChangeList list;
  EXPECT_EQ(LoadChangeList(&empty, WriteFile("a=1\nbad\n"), list), quon::MakeResult(0x8000004b));
  EXPECT_EQ(Describe(list), "a=1;");
}

}  // namespace
}  // namespace vesk::tools
