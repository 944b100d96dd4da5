// The fixed message buffer and its room byte.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "quon/text/message_buffer.h"

namespace {

TEST(MessageBuffer, StartsEmptyWithFullRoom) {
  const quon::MessageBuffer buffer;
  EXPECT_EQ(buffer.bytes[0], '\0');
  EXPECT_EQ(static_cast<unsigned char>(buffer.bytes[255]), 255);
}

TEST(AppendToMessageBuffer, AppendsAtTheEndAndCountsTheRoom) {
  quon::MessageBuffer buffer;
  quon::AppendToMessageBuffer(buffer, "abc");
  quon::AppendToMessageBuffer(buffer, nullptr);
  quon::AppendToMessageBuffer(buffer, "de");
  EXPECT_STREQ(buffer.Text(), "abcde");
  EXPECT_EQ(buffer.Room(), 250u);
}

TEST(AppendToMessageBuffer, KeepsWhatFitsAndChangesNothingWhenFull) {
  quon::MessageBuffer buffer;
  const std::string text = std::string(250, 'a') + std::string(50, 'b');
  quon::AppendToMessageBuffer(buffer, text.c_str());
  EXPECT_EQ(std::string(buffer.Text()), text.substr(0, 255));
  EXPECT_EQ(buffer.Room(), 0u);

  const quon::MessageBuffer full = buffer;
  quon::AppendToMessageBuffer(buffer, "more");
  EXPECT_EQ(std::memcmp(buffer.bytes.data(), full.bytes.data(), 256), 0);
}

TEST(AppendToMessageBuffer, FillsUpToTheLastCharacterExactly) {
  quon::MessageBuffer buffer;
  quon::AppendToMessageBuffer(buffer, std::string(254, 'x').c_str());
  quon::AppendToMessageBuffer(buffer, "yz");
  EXPECT_EQ(std::string(buffer.Text()), std::string(254, 'x') + "y");
  EXPECT_EQ(buffer.Room(), 0u);
}

}  // namespace
