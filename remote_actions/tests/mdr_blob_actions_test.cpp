// The load-mdr-blob and remove-mdr-blob actions against a fake blob manager: what reaches the service,
// the files refused before it is asked, and the texts and codes of its answers.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "quon/exceptions/exceptions.h"
#include "quon/paths/tests/temp_tree.h"
#include "quon/result/codes.h"
#include "remote_actions/command_exceptions.h"
#include "remote_actions/install_mdr_blob.h"
#include "remote_actions/revoke_mdr_blob.h"
#include "remote_actions/tests/action_environment.h"
#include "test_support/fake_service_locator.h"
#include "vesk_common/interfaces/mdr_blob_manager.h"

namespace vesk::remote_actions {
namespace {

namespace fs = std::filesystem;

// Stands in for the service with one preset answer for both calls. The counts are constant because
// the fixture owns the object and no caller may end its life.
class FakeBlobManager : public IMdrBlobManager {
 public:
  std::uint32_t AddRef() override { return 1; }
  std::uint32_t Release() override { return 1; }
  quon::result_t QueryInterface(quon::iid_t, void** object) override {
    *object = nullptr;
    return quon::errInterfaceNotSupported;
  }
  result_t Install(const MdrBlobBytes& blob, MdrBlobStatus&) override {
    ++calls;
    // Replaces the previous blob, so received holds the last one sent. A std::string keeps zero
    // bytes, which the binary test data needs.
    received.assign(blob.begin(), blob.end());
    return answer;
  }
  result_t Remove(MdrBlobStatus&) override {
    ++calls;
    return answer;
  }

  result_t answer = quon::sOk;
  int calls = 0;
  std::string received;
};

class MdrBlobActions : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's files.
    // Tests within one process reuse the name, which works because TearDown removes the tree after
    // each test.
    directory_ = fs::temp_directory_path() / ("mdr_blob_" + std::to_string(::getpid()));
    fs::create_directories(directory_);
    remote_.Register(&manager_);
  }
  // The removal must also cope with the tree left by the long path test, whose deepest file cannot
  // be named in a single system call.
  void TearDown() override { paths_test::RemoveTree(AT_FDCWD, directory_.c_str()); }

  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path path = directory_ / name;
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // file is complete when its path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  // A file of `size` zero bytes that takes no room on the disk.
  std::string Sized(const std::string& name, std::uintmax_t size) {
    const std::string path = Write(name, "");
    fs::resize_file(path, size);
    return path;
  }

  CommandResult Load(const std::string& path) {
    return MakeInstallMdrBlobAction(&env_.locator, path)->Exec(&remote_);
  }
  // The text of the InvalidPathException that loading `path` throws.
  std::string Refusal(const std::string& path) {
    // Only InvalidPathException is turned into text. Another exception leaves the function and
    // fails the test, and a load that succeeds gives a sentence that matches no expected message.
    try {
      Load(path);
    } catch (const InvalidPathException& e) {
      return e.what();
    }
    return "no InvalidPathException";
  }

  testing::ActionEnvironment env_;
  FakeBlobManager manager_;
  test_support::FakeServiceLocator remote_;
  fs::path directory_;
};

TEST_F(MdrBlobActions, LoadSendsTheWholeFileAndTellsTheServicesAnswer) {
  // The length is given because the data starts with a zero byte, at which a plain C string would
  // end. The 9 bytes are zero, CR, LF, 0xff, a blank and "blob". The blank also ends the hex
  // escape; without it the "b" would be read as another hex digit.
  const std::string bytes("\x00\r\n\xff blob", 9);
  const std::string path = Write("blob", bytes);
  const CommandResult loaded = Load(path);
  EXPECT_EQ(loaded.text, "MDR BLOB file loaded");
  EXPECT_EQ(loaded.code, 0);
  EXPECT_EQ(manager_.received, bytes);

  // A service that refuses the blob gives a text and code 1, not an exception, unlike the file
  // problems tested next.
  manager_.answer = quon::errInvalidArgument;
  const CommandResult refused = Load(path);
  EXPECT_EQ(refused.text, "MDR BLOB file load failed");
  EXPECT_EQ(refused.code, 1);
  EXPECT_EQ(env_.tracer.Records().front(),
            "virtual vesk::CommandResult vesk::remote_actions::InstallMdrBlob::Exec(quon::IServiceLocator*)");
}

TEST_F(MdrBlobActions, FilesThatAreNotRegularOrCannotBeReadWholeNeverReachTheService) {
  const std::string regular = Write("regular", "blob");
  const std::string link = (directory_ / "link").string();
  // The link points to a readable regular file, so its refusal is due to the link itself and not
  // to the target.
  fs::create_symlink(regular, link);
  // One byte over the limit, the smallest size that must be refused; the next test sends a file of
  // exactly the limit.
  const std::string tooLarge = Sized("large", kMaxMdrBlobSize + 1);
  const std::string missing = (directory_ / "missing").string();
  const auto invalid = [](const std::string& path) { return "Invalid path to file: '" + path + "'"; };
  const struct {
    std::string path;
    std::string text;
  } cases[] = {
      {link, invalid(link)},
      {directory_.string(), invalid(directory_.string())},
      {missing, invalid(missing)},
      {"", invalid("")},
      // A regular file whose first read fails.
      {"/proc/self/mem", "Could not read from file '/proc/self/mem'"},
      {tooLarge, "MDR BLOB file '" + tooLarge +
                     "' is too large. Maximum allowed size: " + std::to_string(kMaxMdrBlobSize) + " bytes"},
  };
  for (const auto& c : cases) EXPECT_EQ(Refusal(c.path), c.text) << c.path;
  EXPECT_EQ(manager_.calls, 0);
  // The blob manager was not even looked up, so the file is checked and read before the service is
  // sought.
  EXPECT_EQ(remote_.Lookups(IMdrBlobManager::IID), 0);
}

TEST_F(MdrBlobActions, TheLargestBlobAndAnEmptyOneAreSent) {
  EXPECT_EQ(Load(Sized("largest", kMaxMdrBlobSize)).code, 0);
  EXPECT_EQ(manager_.received.size(), kMaxMdrBlobSize);
  // The empty file follows the largest one, so an empty received proves that a second call arrived
  // and replaced the earlier bytes.
  EXPECT_EQ(Load(Write("empty", "")).code, 0);
  EXPECT_EQ(manager_.received, "");
}

TEST_F(MdrBlobActions, APathLongerThanTheSystemTakesIsLoadedLikeAnyOther) {
  // Made through descriptors: no single call may see the whole path.
  const std::string name(200, 'd');
  std::string path = directory_.string();
  int parent = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // A round adds 201 characters, the slash and the name. From a directory of 19 characters, 20
  // rounds give 4039 and the 21st gives 4240, which is past the 4096 that Linux takes in one path.
  while (path.size() < 4200) {
    ASSERT_EQ(::mkdirat(parent, name.c_str(), 0700), 0);
    const int child = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::close(parent);
    // The old parent is closed before the child takes its place, so one directory descriptor is
    // open between rounds, however deep the tree gets.
    ASSERT_GE(parent = child, 0);
    path += "/" + name;
  }
  const int file = ::openat(parent, "blob", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
  ::close(parent);
  ASSERT_GE(file, 0);
  ASSERT_EQ(::write(file, "deep", 4), 4);
  ::close(file);
  EXPECT_EQ(Load(path + "/blob").code, 0);
  EXPECT_EQ(manager_.received, "deep");
}

TEST_F(MdrBlobActions, AMissingBlobManagerIsACheckedCallFailure) {
  for (const bool load : {true, false}) {
    test_support::FakeServiceLocator empty;
    empty.FailLookup(IMdrBlobManager::IID, quon::errAccessDenied);
    // The load needs a readable file here: a bad path would throw InvalidPathException before the
    // lookup under test is reached.
    const quon::objptr_t<IAction> action = load ? MakeInstallMdrBlobAction(&env_.locator, Write("b", "b"))
                                                : MakeRevokeMdrBlobAction(&env_.locator);
    try {
      action->Exec(&empty);
      // Records the failure without leaving the test, so the removal is still tried when the load
      // did not throw.
      ADD_FAILURE() << "no exception, load " << load;
    } catch (const quon::CheckResultFailedException& e) {
      EXPECT_EQ(e.Code(), quon::errAccessDenied);
      EXPECT_EQ(e.Message(), u"Cannot get IMdrBlobManager interface");
    }
  }
}

// sFalse is a success like sOk. Among the failures in the table errNotFound has its own text,
// while the other two share the general one; the code is 1 for these three, whatever the service
// returned.
TEST_F(MdrBlobActions, RemoveTellsWhichWayTheServiceAnswered) {
  const struct {
    result_t answer;
    const char* text;
    result_t code;
  } cases[] = {
      {quon::sOk, "MDR BLOB file removed", 0},
      {quon::sFalse, "MDR BLOB file removed", 0},
      {quon::errNotFound, "MDR BLOB file not loaded, cannot remove it", 1},
      {quon::errUnexpected, "MDR BLOB file remove failed", 1},
      {quon::errAccessDenied, "MDR BLOB file remove failed", 1},
  };
  for (const auto& c : cases) {
    manager_.answer = c.answer;
    const CommandResult result = MakeRevokeMdrBlobAction(&env_.locator)->Exec(&remote_);
    EXPECT_EQ(result.text, c.text) << c.answer;
    EXPECT_EQ(result.code, c.code) << c.answer;
  }
  EXPECT_EQ(env_.tracer.Records().front(),
            "virtual vesk::CommandResult vesk::remote_actions::RevokeMdrBlob::Exec(quon::IServiceLocator*)");
}

}  // namespace
}  // namespace vesk::remote_actions
