// Texts, copies and ownership of the framework exceptions.
#include "quon/exceptions/exceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "test_support/counting_allocator.h"

namespace {

using quon::types::string16_t;

// Checks the framework exceptions through their public calls: the class name from what(), the
// composed description, and what a copy keeps. A table of factories drives the text checks, with
// one fresh exception for each row. The copy tests compare a clone or a rethrown exception with
// its original, nested exception included. The fixture at the end takes allocator counts as a
// baseline in SetUp, so that a block or reference left behind by a copy shows as a number.
std::string Narrow(const string16_t& text) {
  std::string narrow;
  for (const char16_t unit : text) narrow.push_back(static_cast<char>(unit));
  return narrow;
}

struct TextCase {
  const char* name;
  std::function<std::unique_ptr<quon::Exception>()> make;
  const char* what;
  const char* description;
};

// A description with a result code reads message, colon, code as eight hex digits, then the code's
// text in parentheses. An empty or absent message takes the colon with it: u"" with 0x8000004c
// gives "0x8000004c (Not found)".
TEST(ExceptionTextTest, EachKindAnswersItsClassNameAndDescription) {
  // Captured by reference in two of the factories, so it has to stay alive until the loop below
  // has called them.
  const quon::result_t fileNotFound = quon::MakeResult(0x80010102);
  const TextCase cases[] = {
      {"result code",
       [&] { return std::make_unique<quon::ResultCodeException>("f", 1, fileNotFound, u"Cannot open"); },
       "ResultCodeException", "Cannot open: 0x80010102 (File not found)"},
      {"check result without text",
       [] {
         return std::make_unique<quon::CheckResultFailedException>("f", 1, quon::MakeResult(0x80000046));
       },
       "CheckResultFailedException", "0x80000046 (Invalid argument)"},
      {"positive code", [] { return std::make_unique<quon::CheckResultFailedException>("f", 1, 1); },
       "CheckResultFailedException", "0x00000001 (False)"},
      {"interface",
       [] {
         return std::make_unique<quon::GetInterfaceException>(0x6ef3329b, "f", 1,
                                                              quon::MakeResult(0x80000001));
       },
       "GetInterfaceException", "0x80000001 (Interface not supported): iid:0x6ef3329b"},
      {"interface id zero-filled",
       [] {
         return std::make_unique<quon::GetInterfaceException>(0x1a, "f", 1, quon::MakeResult(0x8000004c));
       },
       "GetInterfaceException", "0x8000004c (Not found): iid:0x0000001a"},
      {"system",
       [&] { return std::make_unique<quon::SystemException>("f", 1, fileNotFound, u"Cannot open"); },
       "SystemException", "Cannot open: 0x80010102 (File not found)"},
      {"time",
       [] {
         // Here what() names the class itself; a clone of the same type answers SystemException,
         // as the copy test below expects.
         return std::make_unique<quon::datetime::TimeSystemError>("f", 1, quon::MakeResult(0x80000046),
                                                                  u"Bad time");
       },
       "TimeSystemError", "Bad time: 0x80000046 (Invalid argument)"},
      {"invalid argument",
       [] {
         return std::make_unique<quon::InvalidArgumentException>("f", 1, quon::MakeResult(0x80000046),
                                                                 u"Wrong type");
       },
       "InvalidArgumentException", "Wrong type: 0x80000046 (Invalid argument)"},
      {"invalid result",
       [] {
         return std::make_unique<quon::InvalidResultException>("f", 1, quon::MakeResult(0x8000004c), u"");
       },
       "InvalidResultException", "0x8000004c (Not found)"},
      {"check without code", [] { return std::make_unique<quon::CheckFailedException>("f", 1, u"No task"); },
       "CheckFailedException", "No task"},
      {"check with empty message", [] { return std::make_unique<quon::CheckFailedException>("f", 1, u""); },
       "CheckFailedException", ""},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::unique_ptr<quon::Exception> exception = c.make();
    EXPECT_STREQ(exception->what(), c.what);
    EXPECT_EQ(Narrow(exception->GetDescription()), c.description);
  }
}

TEST(ExceptionTextTest, CaughtAsBaseStillAnswersOwnClassName) {
  try {
    // Catching by reference keeps the thrown object whole; a catch by value would slice it to
    // ResultCodeException, and what() could not answer the derived name.
    throw quon::CheckResultFailedException("f", 1, quon::MakeResult(0x80000046));
  } catch (const quon::ResultCodeException& exception) {
    EXPECT_STREQ(exception.what(), "CheckResultFailedException");
    EXPECT_EQ(exception.Code(), quon::MakeResult(0x80000046));
  }
}

// Requires an original that has a nested exception, because the last line reads through that
// pointer unchecked. Returns void because the ASSERT macros need it; a failed one leaves only this
// helper, and the calling test goes on.
void ExpectSameContents(const quon::Exception& copy, const quon::datetime::TimeSystemError& original) {
  EXPECT_STREQ(copy.what(), "SystemException");
  // Compares the pointers, not the characters: a copy is expected to carry the same file name
  // pointer as its original.
  EXPECT_EQ(copy.SourceFile(), original.SourceFile());
  EXPECT_EQ(copy.Line(), original.Line());
  EXPECT_EQ(copy.Message(), original.Message());
  const auto* system = dynamic_cast<const quon::SystemException*>(&copy);
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(system->Code(), original.Code());
  EXPECT_EQ(dynamic_cast<const quon::datetime::TimeSystemError*>(&copy), nullptr);
  ASSERT_NE(copy.NestedException(), nullptr);
  // The nested exception must be a clone of its own: a different object with the same message.
  // Sharing one would leave two owners for a single object.
  EXPECT_NE(copy.NestedException(), original.NestedException());
  EXPECT_EQ(copy.NestedException()->Message(), original.NestedException()->Message());
}

TEST(ExceptionCopyTest, TimeSystemErrorCopiesAsSystemException) {
  quon::datetime::TimeSystemError original("time.cpp", 17, quon::MakeResult(0x80000046),
                                           u"Bad date 2024-13-01");
  original.SetNestedException(std::make_unique<quon::CheckFailedException>("inner.cpp", 3, u"inner"));

  const std::unique_ptr<quon::Exception> clone(original.Clone());
  ExpectSameContents(*clone, original);

  // The handler for TimeSystemError comes first, because handlers are tried in order and one for a
  // base class would also take a derived exception.
  try {
    original.Rethrow();
  } catch (const quon::datetime::TimeSystemError&) {
    ADD_FAILURE() << "rethrown under its own type";
  } catch (const quon::SystemException& rethrown) {
    ExpectSameContents(rethrown, original);
  }
}

TEST(ExceptionCopyTest, CloneAndRethrowKeepTheKindAndItsFields) {
  const quon::GetInterfaceException original(0x9cca5603, "objclient", 55, quon::MakeResult(0x8000004c));
  const std::unique_ptr<quon::Exception> clone(original.Clone());
  const auto* copy = dynamic_cast<const quon::GetInterfaceException*>(clone.get());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->InterfaceId(), 0x9cca5603u);
  EXPECT_EQ(copy->Code(), original.Code());
  EXPECT_STREQ(copy->SourceFile(), "objclient");
  EXPECT_EQ(copy->Line(), 55);

  EXPECT_THROW(quon::CheckFailedException("f", 2, u"x").Rethrow(), quon::CheckFailedException);
  EXPECT_THROW(quon::CheckResultFailedException("f", 2, quon::eFail).Rethrow(),
               quon::CheckResultFailedException);
}

// An exception with a nested one, both with long messages from a counting allocator, so that every
// copy of a message needs a block of it.
class NestedCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      // The inner scope ends the life of `message` before the counts are read, so the baseline
      // holds only the references of the two exceptions.
      const string16_t message(u"a message longer than the inline buffer",
                               quon::abi_v1_allocator(&allocator));
      outer = std::make_unique<quon::SystemException>("outer.cpp", 10, quon::eFail, message);
      outer->SetNestedException(
          std::make_unique<quon::SystemException>("inner.cpp", 20, quon::eFail, message));
    }
    referencesBefore = allocator.References();
    blocksBefore = allocator.LiveBlocks();
  }
  void TearDown() override {
    outer.reset();
    EXPECT_EQ(allocator.References(), 0);
    EXPECT_EQ(allocator.LiveBlocks(), 0);
  }

  // Declared before `outer`, so that it is destroyed after it; the messages still need their
  // allocator when they are freed.
  test_support::CountingAllocator allocator;
  std::unique_ptr<quon::SystemException> outer;
  long referencesBefore = 0;
  long blocksBefore = 0;
};

TEST_F(NestedCopyTest, CopyOwnsItsNestedCloneAndMessageReference) {
  {
    const quon::SystemException copy(*outer);
    EXPECT_EQ(copy.Message().get_allocator().Get(), &allocator);
    // One reference for the copied outer message and one for the copied nested message.
    EXPECT_EQ(allocator.References(), referencesBefore + 2);
    ASSERT_NE(copy.NestedException(), nullptr);
    EXPECT_NE(copy.NestedException(), outer->NestedException());
    EXPECT_EQ(copy.NestedException()->Line(), 20);
  }
  EXPECT_EQ(allocator.References(), referencesBefore);
  EXPECT_EQ(allocator.LiveBlocks(), blocksBefore);
}

TEST_F(NestedCopyTest, CopyFailingPartWayReleasesWhatItBuilt) {
  allocator.FailAfter(1);  // the outer message copies, the nested one does not
  EXPECT_THROW(quon::SystemException copy(*outer), std::bad_alloc);
  allocator.FailAfter(-1);
  // No destructor runs for an object whose constructor throws, so the outer message that was
  // already copied has to be released during unwinding. Both counts back at the baseline show that
  // its block and its reference are gone.
  EXPECT_EQ(allocator.References(), referencesBefore);
  EXPECT_EQ(allocator.LiveBlocks(), blocksBefore);
}

}  // namespace
