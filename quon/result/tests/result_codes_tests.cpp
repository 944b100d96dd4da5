// Result code names and the errno mapping.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <string_view>

#include "quon/result/result_codes.h"

namespace {

using quon::MakeResult;

// Checks the name lookups and the errno mapping against literal numbers, so a changed constant in
// codes.h shows up as a failure instead of moving the expectation with it. The lookup tests take
// samples at the edges and gaps of the tables, then scan whole 16-bit ranges to count the names.
// The text is repeated here because the one in the implementation is local to its source file.
constexpr std::string_view kUnknown = "Unknown result code";

// The unknown cases are chosen next to listed codes: 0x8000004e lies between two entries of the
// sorted table, 0x8001010a and 0x8001010f bound the platform gap, and 0x800100ff and 0x80010117
// lie just outside the platform range.
TEST(ResultCodeName, NamesListedCodesAndTreatsNeighboursAsUnknown) {
  struct Case {
    std::uint32_t code;
    std::string_view name;
  } cases[] = {
      {0x00000000, "No error"},
      {0x00000001, "False"},
      {0x80000001, "Interface not supported"},
      {0x80000046, "Invalid argument"},
      {0x8000004b, "Unspecified error"},
      {0x8000004c, "Not found"},
      {0x8000004d, "Found"},
      {0x80000313, "DateTime syntax error"},
      {0x80010100, "Unspecified platform error"},
      {0x80010109, "Invalid path name"},
      {0x80010110, "Cannot open an anonymous level security token"},
      {0x80010116, "Network error"},
      // Gaps, missing failure flag, and codes outside the named facilities.
      {0x80000000, kUnknown},
      {0x7fffffff, kUnknown},
      {0x00000046, kUnknown},
      {0x8000004e, kUnknown},
      {0x80000052, kUnknown},
      {0x80000314, kUnknown},
      {0x8001010a, kUnknown},
      {0x8001010f, kUnknown},
      {0x80010117, kUnknown},
      {0x800100ff, kUnknown},
      {0x00010102, kUnknown},
      {0x80060002, kUnknown},
      {0x2d280002, kUnknown},
      {0xa04c0001, kUnknown},
      {0xffffffff, kUnknown},
  };
  for (const auto& c : cases) {
    const std::string_view name = quon::ResultCodeName(MakeResult(c.code));
    EXPECT_EQ(name, c.name) << std::hex << c.code;
    // Reads one character past the view, which is valid only because names are string literals. An
    // empty gap entry returned by mistake would have no such character.
    EXPECT_EQ(name.data()[name.size()], '\0') << "names are handed on as C texts";
  }
}

// Goes through all 65536 low halves for each prefix, so a name attached to an unexpected code is
// found even if no sample covers it.
TEST(ResultCodeName, HasExactlySixtyGeneralAndSeventeenPlatformNames) {
  auto countNamed = [](std::uint32_t first) {
    int named = 0;
    for (std::uint32_t low = 0; low <= 0xffff; ++low)
      if (quon::ResultCodeName(MakeResult(first | low)) != kUnknown) ++named;
    return named;
  };
  // The general names are split by the failure bit: two successes, 0 and 1, and 58 failures.
  EXPECT_EQ(countNamed(0x00000000) + countNamed(0x80000000), 60);
  EXPECT_EQ(countNamed(0x80010000), 17);
  // The same facility without the failure bit must name nothing, which shows that the platform
  // lookup compares the full code.
  EXPECT_EQ(countNamed(0x00010000), 0);
}

// Each table is asked for a code of the other one, since these two functions are called directly
// here, without the choice by facility in ResultCodeName.
TEST(GeneralResultCodeName, KnowsOnlyTheGeneralCodes) {
  EXPECT_EQ(quon::GeneralResultCodeName(quon::errInvalidArgument), "Invalid argument");
  EXPECT_EQ(quon::GeneralResultCodeName(quon::errFileNotFound), kUnknown);
  EXPECT_EQ(quon::PlatformResultCodeName(quon::errFileNotFound), "File not found");
  EXPECT_EQ(quon::PlatformResultCodeName(quon::errInvalidArgument), kUnknown);
}

// Besides the table entries, the cases cover both sides of the 16-bit limit: 0xffff still fits and
// gives 0x8006ffff, while 0x10000 and -1 give the unspecified platform error. EISDIR is a real
// errno value without an entry, so its number 21 appears as 0x15 in the low bits.
TEST(ErrnoToResultCode, MapsKnownValuesAndCarriesOthersInTheErrnoFacility) {
  struct Case {
    int error;
    std::uint32_t code;
  } cases[] = {
      {0, 0x00000000},       {EPERM, 0x80000045},        {EACCES, 0x80000045},  {ENOENT, 0x80010102},
      {EIO, 0x80000059},     {EBADF, 0x80010101},        {ENOMEM, 0x80000041},  {EBUSY, 0x8000004f},
      {ETXTBSY, 0x8000004f}, {EEXIST, 0x80010105},       {ENOTDIR, 0x80010103}, {EINVAL, 0x80000046},
      {ENOSPC, 0x80000062},  {ENAMETOOLONG, 0x8000005c}, {ELOOP, 0x8000006a},   {EOVERFLOW, 0x80000044},
      {95, 0x8006005f},      {EISDIR, 0x80060015},       {0xffff, 0x8006ffff},  {0x10000, 0x80010100},
      {70000, 0x80010100},   {-1, 0x80010100},
  };
  for (const auto& c : cases)
    EXPECT_EQ(quon::ErrnoToResultCode(c.error), MakeResult(c.code)) << "errno " << c.error;
}

}  // namespace
