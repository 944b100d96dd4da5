// Layout, growth, allocator and failure rules of the framework strings.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

#include "quon/strings/string.h"
#include "test_support/counting_allocator.h"

namespace {

using quon::abi_v1_allocator;
using quon::types::DetachedBuffer;
using quon::types::string16_t;
using test_support::CountingAllocator;

template <class S>
bool IsInline(const S& s) {
  auto* text = reinterpret_cast<const char*>(s.data());
  auto* self = reinterpret_cast<const char*>(&s);
  return text >= self && text < self + sizeof(S);
}

template <class Fn>
std::string LengthErrorText(Fn fn) {
  try {
    fn();
  } catch (const std::length_error& error) {
    return error.what();
  }
  return "no length_error";
}

std::string Str(const string8_t& s) { return std::string(s.data(), s.size()); }

TEST(FrameworkString, FreshStringIsEmptyInlineAndZeroed) {
  string8_t s8;
  string16_t s16;
  string8_t fromNull(static_cast<const char*>(nullptr));
  EXPECT_TRUE(IsInline(s8));
  EXPECT_EQ(s8.capacity(), 15u);
  EXPECT_EQ(s16.capacity(), 7u);
  EXPECT_TRUE(IsInline(fromNull));
  EXPECT_EQ(fromNull.size(), 0u);
  EXPECT_EQ(fromNull.c_str()[0], '\0');
  for (int i = 0; i < 16; ++i) EXPECT_EQ(s8.data()[i], '\0') << i;
  for (int i = 0; i < 8; ++i) EXPECT_EQ(s16.data()[i], u'\0') << i;
}

TEST(FrameworkString, ConstructionCapacityFollowsLength) {
  struct Case {
    const char* how;
    std::size_t length;
    std::uint64_t capacity;
  };
  const Case cases[] = {
      {"text", 15, 15},        {"text", 16, 30},        {"text", 31, 31},  {"std::string", 15, 15},
      {"std::string", 20, 30}, {"std::string", 40, 40}, {"range", 15, 15}, {"range", 20, 20},
  };
  for (const Case& c : cases) {
    const std::string text(c.length, 'q');
    string8_t s = std::string(c.how) == "text"          ? string8_t(text.c_str())
                  : std::string(c.how) == "std::string" ? string8_t(text)
                                                        : string8_t(text.data(), text.data() + text.size());
    SCOPED_TRACE(std::string(c.how) + " of " + std::to_string(c.length));
    EXPECT_EQ(s.capacity(), c.capacity);
    EXPECT_EQ(Str(s), text);
    EXPECT_EQ(s.c_str()[s.size()], '\0');
    EXPECT_EQ(IsInline(s), c.length <= 15);
  }
  EXPECT_EQ(string16_t(u"1234567").capacity(), 7u);
  EXPECT_TRUE(IsInline(string16_t(u"1234567")));
  EXPECT_EQ(string16_t(u"12345678901234567890").capacity(), 20u);
  EXPECT_EQ(string16_t(u"12345678").capacity(), 14u);
}

TEST(FrameworkString, ReversedRangeIsAFillConstructorError) {
  const char text[] = "abc";
  EXPECT_EQ(LengthErrorText([&] { string8_t s(text + 2, text); }), "quon::basic_string_t fill constructor");
}

TEST(FrameworkString, GrowthAtLeastDoublesCapacity) {
  string16_t s(u"1234567");
  std::vector<std::uint64_t> seen{s.capacity()};
  for (int i = 0; i < 49; ++i) {
    s.push_back(u'x');
    if (s.capacity() != seen.back()) seen.push_back(s.capacity());
  }
  EXPECT_EQ(seen, (std::vector<std::uint64_t>{7, 14, 28, 56}));

  string8_t t("123456789012345");
  t.append("x");
  EXPECT_EQ(t.capacity(), 30u);
  t.append(std::string(31, 'y').c_str());
  EXPECT_EQ(t.capacity(), 60u);
  t.append(std::string(100, 'z').c_str());  // one request bigger than doubling
  EXPECT_EQ(t.capacity(), 147u);
  EXPECT_EQ(t.size(), 147u);
}

TEST(FrameworkString, AppendsItsOwnCharacters) {
  string8_t small("abcdefgh");  // 16 characters after doubling: leaves the inline buffer
  small.append(small.data(), small.size());
  EXPECT_EQ(Str(small), "abcdefghabcdefgh");
  EXPECT_FALSE(IsInline(small));

  string8_t heap(std::string(20, 'a').c_str());  // capacity 30, doubling needs a new block
  heap.append(heap);
  EXPECT_EQ(Str(heap), std::string(40, 'a'));

  string16_t part(u"abcdef");
  part.append(part.data() + 2, 3);
  EXPECT_EQ(part, u"abcdefcde");
  EXPECT_EQ(part.capacity(), 14u);
}

TEST(FrameworkString, ResizeExtraAtOpensARegion) {
  string16_t grown(u"abcdef");
  grown.resize_extra_at(nullptr, 3, 2, 1);
  EXPECT_EQ(grown.size(), 9u);
  EXPECT_EQ(grown.capacity(), 14u);
  EXPECT_EQ(std::u16string(grown.data(), 2), u"ab");
  EXPECT_EQ(std::u16string(grown.data() + 6, 3), u"def");
  EXPECT_EQ(grown[9], u'\0');

  string8_t inPlace("abcdef");
  inPlace.resize_extra_at(nullptr, 2, 1, 2);
  EXPECT_EQ(inPlace.capacity(), 15u);
  inPlace[1] = inPlace[2] = inPlace[3] = inPlace[4] = '-';
  EXPECT_EQ(Str(inPlace), "a----def");
}

TEST(FrameworkString, ResizeFillsAndTruncates) {
  string8_t s("ab");
  s.resize(5, 'x');
  EXPECT_EQ(Str(s), "abxxx");
  s.resize(1, 'x');
  EXPECT_EQ(Str(s), "a");
  EXPECT_EQ(s.c_str()[1], '\0');
  s.resize(40, 'y');
  EXPECT_EQ(s.capacity(), 40u);
  EXPECT_EQ(Str(s), "a" + std::string(39, 'y'));
}

TEST(FrameworkString, AssignFromItsOwnBlockOnReallocation) {
  // A range-built string has size == capacity; its block's terminator is the 21st character.
  const std::string text(20, 'r');
  string8_t s(text.data(), text.size());
  ASSERT_EQ(s.capacity(), 20u);
  s.assign(s.data(), 21);
  EXPECT_EQ(s.size(), 21u);
  EXPECT_EQ(s.capacity(), 40u);
  EXPECT_EQ(Str(s), text + std::string(1, '\0'));

  s.assign(s.data() + 5, 10);  // in place, overlapping
  EXPECT_EQ(Str(s), std::string(10, 'r'));
  EXPECT_EQ(s.capacity(), 40u);
}

TEST(FrameworkString, RefusesSizesReachingTheMaximum) {
  static_assert(string16_t::max_size() == 0x7FFFFFFFFFFFFFFFull);
  static_assert(string8_t::max_size() == 18446744073709551614ull);
  const std::uint64_t max16 = string16_t::max_size();
  const std::uint64_t max8 = string8_t::max_size();
  string16_t s(u"abc");
  string8_t t("abc");
  const std::string reserve = "quon::basic_string_t::reserve_extra()";
  const std::string resizeAt = "quon::basic_string_t::resize_extra_at";
  EXPECT_EQ(LengthErrorText([&] { s.reserve_extra(nullptr, max16 - 3); }), reserve);
  EXPECT_EQ(LengthErrorText([&] { s.resize_extra_at(nullptr, max16 - 3, 0, 0); }), resizeAt);
  EXPECT_EQ(LengthErrorText([&] { s.resize(max16); }), reserve);
  EXPECT_EQ(LengthErrorText([&] { t.reserve_extra(nullptr, max8 - 3); }), reserve);
  EXPECT_EQ(LengthErrorText([&] { t.assign(t.data(), max8); }), resizeAt);
  EXPECT_EQ(LengthErrorText([&] { string8_t r(t.data(), max8); }), "quon::basic_string_t fill constructor");
  EXPECT_EQ(s, u"abc");
  EXPECT_EQ(s.capacity(), 7u);
  EXPECT_EQ(Str(t), "abc");

  // One below the limit passes the length check and reaches the allocator.
  CountingAllocator heap;
  heap.FailAlways();
  string16_t u(u"abc", abi_v1_allocator(&heap));
  EXPECT_THROW(u.reserve_extra(nullptr, max16 - 4), std::bad_alloc);
}

TEST(FrameworkString, AllocatorGivesAndTakesEveryBlock) {
  CountingAllocator heap;
  {
    string8_t s("a text longer than fifteen", abi_v1_allocator(&heap));
    EXPECT_EQ(heap.References(), 1);
    EXPECT_TRUE(heap.Owns(s.data()));
    EXPECT_EQ(heap.BlockSize(s.data()), 31u);
    string8_t copy(s);
    EXPECT_EQ(heap.References(), 2);
    EXPECT_TRUE(heap.Owns(copy.data()));
    EXPECT_EQ(copy.get_allocator().Get(), &heap);
    string16_t wide(u"twelve units", abi_v1_allocator(&heap));
    EXPECT_EQ(heap.BlockSize(wide.data()), 15u * 2);
    string8_t plain("another text longer than fifteen");  // the C heap; never reaches `heap`
    EXPECT_EQ(heap.LiveBlocks(), 3);
  }
  EXPECT_EQ(heap.LiveBlocks(), 0);
  EXPECT_EQ(heap.References(), 0);
}

TEST(FrameworkString, DetachedBufferKeepsTheOldBlockReadable) {
  CountingAllocator heap;
  string8_t s(std::string(20, 'o').c_str(), abi_v1_allocator(&heap));
  const char* first = s.data();
  {
    DetachedBuffer old;
    s.reserve_extra(&old, 20);
    EXPECT_EQ(old.block, first);
    EXPECT_EQ(old.allocator, &s.get_allocator());
    EXPECT_EQ(old.count, 31u);
    EXPECT_EQ(std::string(static_cast<const char*>(old.block), 20), std::string(20, 'o'));
    const char* second = s.data();
    s.reserve_extra(&old, 100);  // the block it already held goes first
    EXPECT_EQ(old.block, second);
    EXPECT_EQ(heap.LiveBlocks(), 2);
  }
  EXPECT_EQ(heap.LiveBlocks(), 1);
  EXPECT_EQ(s.capacity(), 120u);

  string8_t inlineOnly("abc");
  DetachedBuffer none;
  inlineOnly.reserve_extra(&none, 20);
  EXPECT_EQ(none.block, nullptr);
}

TEST(FrameworkString, CopyAssignmentFollowsTheSourceAllocator) {
  CountingAllocator mine, theirs;
  string8_t target(std::string(40, 't').c_str(), abi_v1_allocator(&mine));
  const string8_t shortSource("short", abi_v1_allocator(&theirs));
  target = shortSource;
  EXPECT_EQ(target.get_allocator().Get(), &theirs);
  EXPECT_EQ(mine.References(), 0);
  EXPECT_EQ(mine.LiveBlocks(), 0);
  EXPECT_TRUE(IsInline(target));
  EXPECT_EQ(Str(target), "short");

  string8_t plainTarget("x");
  plainTarget = string8_t(std::string(20, 'p').c_str(), abi_v1_allocator(&theirs));
  EXPECT_EQ(plainTarget.get_allocator().Get(), &theirs);
  EXPECT_TRUE(theirs.Owns(plainTarget.data()));
}

TEST(FrameworkString, CopyAssignmentWithTheSameAllocatorReusesTheBlock) {
  CountingAllocator heap;
  const abi_v1_allocator handle(&heap);
  string8_t target(std::string(40, 't').c_str(), handle);
  const char* block = target.data();
  const long allocations = heap.Allocations();
  const string8_t fits(std::string(35, 's').c_str(), handle);
  target = fits;
  EXPECT_EQ(target.data(), block);
  EXPECT_EQ(target.capacity(), 40u);
  EXPECT_EQ(Str(target), std::string(35, 's'));
  EXPECT_EQ(heap.Allocations(), allocations + 1);  // the source's block only

  const string8_t larger(std::string(100, 'l').c_str(), handle);
  target = larger;
  EXPECT_EQ(target.capacity(), 100u);
  EXPECT_EQ(Str(target), std::string(100, 'l'));
  EXPECT_EQ(heap.LiveBlocks(), 3);

  target = target;
  EXPECT_EQ(Str(target), std::string(100, 'l'));
  EXPECT_EQ(heap.References(), 4);
}

TEST(FrameworkString, FailuresLeaveTheStringAsItWas) {
  CountingAllocator heap;
  const abi_v1_allocator handle(&heap);
  const std::string before(20, 'b');
  const string8_t longSource(std::string(100, 'l').c_str(), handle);
  const std::string big(100, 'g');
  const std::pair<const char*, std::function<void(string8_t&)>> operations[] = {
      {"append", [&](string8_t& s) { s.append(big.c_str()); }},
      {"assign", [&](string8_t& s) { s.assign(big.data(), big.size()); }},
      {"copy assignment", [&](string8_t& s) { s = longSource; }},
      {"resize", [](string8_t& s) { s.resize(100, 'x'); }},
      {"reserve_extra", [](string8_t& s) { s.reserve_extra(nullptr, 100); }},
      {"resize_extra_at", [](string8_t& s) { s.resize_extra_at(nullptr, 100, 1, 1); }},
  };
  for (const auto& [name, operation] : operations) {
    SCOPED_TRACE(name);
    string8_t s(before.c_str(), handle);
    const char* block = s.data();
    heap.FailAlways();
    EXPECT_THROW(operation(s), std::bad_alloc);
    heap.FailAfter(-1);
    EXPECT_EQ(s.data(), block);
    EXPECT_EQ(s.capacity(), 30u);
    EXPECT_EQ(Str(s), before);
  }
  heap.FailAlways();
  const long references = heap.References();
  EXPECT_THROW(string8_t(big.c_str(), handle), std::bad_alloc);
  EXPECT_THROW(string8_t copy(longSource), std::bad_alloc);
  EXPECT_EQ(heap.References(), references);
}

TEST(FrameworkString, MoveLeavesTheSourceEmptyAndInline) {
  CountingAllocator heap;
  string8_t heapSource(std::string(20, 'h').c_str(), abi_v1_allocator(&heap));
  const char* block = heapSource.data();
  string8_t moved(std::move(heapSource));
  EXPECT_EQ(moved.data(), block);
  EXPECT_EQ(moved.get_allocator().Get(), &heap);
  EXPECT_TRUE(IsInline(heapSource));
  EXPECT_EQ(heapSource.size(), 0u);
  EXPECT_EQ(heapSource.capacity(), 15u);
  EXPECT_EQ(heapSource.c_str()[0], '\0');

  string8_t inlineSource("tiny");
  string8_t target(std::string(20, 'o').c_str(), abi_v1_allocator(&heap));
  target = std::move(inlineSource);
  EXPECT_TRUE(IsInline(target));
  EXPECT_EQ(Str(target), "tiny");
  EXPECT_EQ(heap.LiveBlocks(), 1);
  EXPECT_EQ(heap.References(), 1);
}

TEST(FrameworkString, SwapKeepsInlineTextInsideItsObject) {
  string8_t a("inline");
  string8_t b(std::string(20, 'b').c_str());
  const char* block = b.data();
  a.swap(b);
  EXPECT_EQ(a.data(), block);
  EXPECT_TRUE(IsInline(b));
  EXPECT_EQ(Str(b), "inline");
  string8_t c("other");
  b.swap(c);
  EXPECT_TRUE(IsInline(b));
  EXPECT_TRUE(IsInline(c));
  EXPECT_EQ(Str(b), "other");
  EXPECT_EQ(Str(c), "inline");
}

TEST(FrameworkString, ComparesWithStringsAndTexts) {
  const string8_t abc("abc");
  EXPECT_TRUE(abc == string8_t("abc"));
  EXPECT_FALSE(abc == string8_t("abcd"));
  EXPECT_TRUE(abc == "abc");
  EXPECT_FALSE(abc == "ab");
  EXPECT_TRUE(string8_t() == static_cast<const char*>(nullptr));
  EXPECT_FALSE(string8_t("a\0b", 3) == "a");  // embedded zero counts
  EXPECT_TRUE(string8_t("abc") < string8_t("abd"));
}

// An entry with an observable destructor, to see the guard's order.
struct LoggedEntry {
  string8_t text;
  std::int64_t value;
  static std::vector<std::int64_t>* log;
  LoggedEntry(const char* t, std::int64_t v) : text(t), value(v) {}
  ~LoggedEntry() { log->push_back(value); }
};
std::vector<std::int64_t>* LoggedEntry::log = nullptr;

TEST(FrameworkString, GuardsDestroyAnAbandonedArrayLastFirst) {
  CountingAllocator heap;
  alignas(string8_t) unsigned char storage[3 * sizeof(string8_t)];
  auto* first = reinterpret_cast<string8_t*>(storage);
  string8_t* end = first;
  try {
    quon::types::DestroyStringRange<string8_t> guard(first, end);
    for (int i = 0; i < 3; ++i) {
      if (i == 2) throw std::runtime_error("abandoned");
      new (end) string8_t(std::string(20, 'e').c_str(), abi_v1_allocator(&heap));
      ++end;
    }
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(heap.LiveBlocks(), 0);
  EXPECT_EQ(heap.References(), 0);

  std::vector<std::int64_t> log;
  LoggedEntry::log = &log;
  alignas(LoggedEntry) unsigned char entries[3 * sizeof(LoggedEntry)];
  auto* firstEntry = reinterpret_cast<LoggedEntry*>(entries);
  LoggedEntry* endEntry = firstEntry;
  {
    quon::types::DestroyStringEntryRange<LoggedEntry> guard(firstEntry, endEntry);
    for (int i = 0; i < 3; ++i) new (endEntry++) LoggedEntry("entry", i);
  }
  EXPECT_EQ(log, (std::vector<std::int64_t>{2, 1, 0}));

  log.clear();
  endEntry = firstEntry;
  {
    quon::types::DestroyStringEntryRange<LoggedEntry> guard(firstEntry, endEntry);
    new (endEntry++) LoggedEntry("kept", 7);
    guard.Disarm();
  }
  EXPECT_TRUE(log.empty());
  std::destroy_at(firstEntry);
}

}  // namespace
