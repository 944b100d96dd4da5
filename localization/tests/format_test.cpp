// Message formatting: FormatMessage over fixed arguments, and rendering of translatable messages and lists.
#include <gtest/gtest.h>

#include <string>

#include "localization/localization.h"
#include "localization/message_catalogue.h"
#include "localization/message_format.h"
#include "vesk_common/messages/message_ids.h"

namespace {

namespace msg = vesk::msg;

using vesk::AddMessageArgument;
using vesk::FormatMessage;
using vesk::TrMessage;
using vesk::TrMessageArgument;
using vesk::ValidationMessages;
using vesk::localization::ActiveCatalogue;

// The markers are spelled out instead of taken from markers.h, so changing one there makes these
// tests fail.
const std::string kUnknown = "63fc5ebd-ec5d-4486-91be-7c6efced3a77";
const std::string kBadFormat = "7b3c8d00-7a6d-4291-bc54-7c8a3bfbdbfe";
const std::string kBadArgument = "8ddb986f-2315-4152-a175-28ff415dd839";

// Each text becomes one text argument, in directive order; without `texts` the message has no
// arguments.
TrMessage Message(vesk::Msg id, std::initializer_list<const char*> texts = {}) {
  TrMessage message(id);
  for (const char* text : texts) AddMessageArgument(message, string8_t(text));
  return message;
}

TrMessage WithNested(vesk::Msg id, TrMessage nested) {
  TrMessage message(id);
  message.arguments.emplace_back(std::move(nested));
  return message;
}

TEST(FormatMessageTest, FillsPositionalDirectives) {
  EXPECT_EQ(FormatMessage(msg::AppInfoUpdateInstalledNeedRestart2, 0, std::string("velt-control --restart")),
            "Application update installation completed. Restart the application with the command "
            "'velt-control --restart'.");
  EXPECT_EQ(
      FormatMessage(msg::AppInfoUpdateIsReadyToInstall2, 0, "11.3", "velt-control --update-application"),
      "Application update is ready to install: 11.3.\nRun 'velt-control --update-application'.");
  EXPECT_EQ(
      FormatMessage(msg::OptionTakesValuesFromToWhereIsDisabled4, 0, "Days", 1, 365ul, std::string("0")),
      "The 'Days' option takes values from 1 to 365, where 0 is disabled");
  EXPECT_EQ(FormatMessage(msg::AppInfoBackupFillPercentage1, 0, 50), "50% of Storage is filled");
  // The directive writes 255 in hexadecimal as ff. The 0x belongs to the message text, as the
  // rendering of the string "ff" further down shows.
  EXPECT_EQ(FormatMessage(msg::ApplicationError2, 0, "scan", 255), "Application error 'scan' code 0xff");
  EXPECT_EQ(FormatMessage(msg::PlainText1, 0, -1), "-1");
  // 0x8000004b is 2147483723, which as a 32-bit signed value is 2147483723 - 4294967296 =
  // -2147483573.
  EXPECT_EQ(FormatMessage(msg::PlainText1, 0, static_cast<int>(0x8000004b)), "-2147483573");
}

TEST(FormatMessageTest, DropsSurplusArgumentsButNotMissingOnes) {
  EXPECT_EQ(FormatMessage(msg::PlainText1, 0, "first", "second"), "first");
  EXPECT_EQ(FormatMessage(msg::TaskStateUnknown, 0, "ignored"), "Unknown");
  // A missing argument is noticed when the finished string is requested, and FormatMessageText
  // turns that exception into the marker.
  EXPECT_EQ(FormatMessage(msg::AppInfoUpdateIsReadyToInstall2, 0, "only one"), kBadFormat);
  // Tr gives the unknown-message marker, which has no directives. The argument is surplus and
  // dropped, so the marker comes through unchanged.
  EXPECT_EQ(FormatMessage(769, 0, "anything"), kUnknown);
}

// Calls FormatMessageText directly, so no catalogue entry has to be altered. Parsing these texts
// throws before any argument is fed.
TEST(FormatMessageTest, MalformedDirectivesGiveTheFormatMarker) {
  for (const char* text : {"100%", "%1$s and %", "%1$"})
    EXPECT_EQ(vesk::FormatMessageText(text, "x"), kBadFormat) << text;
}

TEST(TrTest, RendersTextArgumentsInTheirPlaces) {
  EXPECT_EQ(vesk::tr(Message(msg::TaskStateUnknown)), "Unknown");
  EXPECT_EQ(vesk::tr(Message(msg::InvalidValue1Settings2, {"", "Path"})), "Invalid value '' for 'Path'");
  EXPECT_EQ(vesk::tr(Message(msg::OptionTakesValuesFromToWhereIsDisabled4, {"Days", "1", "365", "0"})),
            "The 'Days' option takes values from 1 to 365, where 0 is disabled");
  // A text argument stays text whatever the directive's conversion.
  EXPECT_EQ(vesk::tr(Message(msg::ApplicationError2, {"scan", "ff"})), "Application error 'scan' code 0xff");
  EXPECT_EQ(vesk::tr(Message(msg::AppInfoBackupFillPercentage1, {"75"})), "75% of Storage is filled");
}

TEST(TrTest, ArgumentsThatDoNotFitGiveMarkers) {
  // Render keeps boost's default error checks, so feeding the second argument throws inside the
  // argument loop and gives the argument marker.
  EXPECT_EQ(vesk::tr(Message(msg::PlainText1, {"first", "second"})), kBadArgument);
  // Too few arguments pass the loop without an error and only fail in the final str(), hence the
  // other marker.
  EXPECT_EQ(vesk::tr(Message(msg::AppInfoUpdateIsReadyToInstall2, {"only one"})), kBadFormat);
  EXPECT_EQ(vesk::tr(Message(769)), kUnknown);
  // The unknown-message marker is itself the format here and takes no arguments, so feeding "x"
  // fails. FormatMessage gives the unknown-message marker in the same situation.
  EXPECT_EQ(vesk::tr(Message(769, {"x"})), kBadArgument);

  TrMessage empty(msg::PlainText1);
  // This argument holds neither text nor message, a case Render answers with the argument marker.
  empty.arguments.emplace_back();
  EXPECT_EQ(vesk::tr(empty), kBadArgument);
}

TEST(TrTest, RendersNestedMessagesFirst) {
  EXPECT_EQ(vesk::tr(WithNested(msg::SettingsError1, Message(msg::InvalidValue1Settings2, {"7", "Days"}))),
            "Settings error: Invalid value '7' for 'Days'");
  EXPECT_EQ(
      vesk::tr(WithNested(msg::SettingsError1, WithNested(msg::PlainText1, Message(msg::TaskStateUnknown)))),
      "Settings error: Unknown");
  // A nested failure does not spread: the inner Render returns its marker as ordinary text, and
  // the outer message is filled with it.
  EXPECT_EQ(vesk::tr(WithNested(msg::SettingsError1, Message(769))), "Settings error: " + kUnknown);
  EXPECT_EQ(vesk::tr(WithNested(msg::SettingsError1, Message(msg::PlainText1))),
            "Settings error: " + kBadFormat);

  // Render looks at `text` before `message`, so an argument holding both shows the text and never
  // renders the message.
  TrMessage both(msg::PlainText1);
  TrMessageArgument& argument = both.arguments.emplace_back(string8_t("text wins"));
  argument.message = Message(msg::TaskStateUnknown);
  EXPECT_EQ(vesk::tr(both), "text wins");
}

TEST(TrTest, LoneTrailingPercentInATranslationGivesTheFormatMarker) {
  // A reference into the process-wide catalogue, so the change is visible to Tr at once and to
  // whatever test runs next.
  auto& forms = ActiveCatalogue().at(msg::PlainText1).forms;
  forms = {"%1$s is 100%"};
  EXPECT_EQ(vesk::tr(Message(msg::PlainText1, {"x"})), kBadFormat);
  EXPECT_EQ(FormatMessage(msg::PlainText1, 0, "x"), kBadFormat);
  // Puts the built-in text back for the other tests using this message. The checks above are
  // EXPECT, which does not leave the test early, so a failed one still reaches this line.
  forms = {"%1$s"};
}

TEST(TrTest, JoinsListsWithLineFeeds) {
  const auto list = [](std::initializer_list<vesk::Msg> ids) {
    ValidationMessages messages;
    for (vesk::Msg id : ids) messages.push_back(Message(id));
    return messages;
  };
  // A line feed is added only when the joined text already has content. An empty text at the front
  // therefore leaves no trace, one at the end leaves a trailing line feed, and one in the middle
  // leaves two in a row.
  const vesk::Msg unknown = msg::TaskStateUnknown;
  const struct {
    ValidationMessages messages;
    std::string expected;
  } cases[] = {
      {list({}), ""},
      {list({unknown}), "Unknown"},
      {list({unknown, 769}), "Unknown\n" + kUnknown},
      {list({msg::EmptyHelp, unknown}), "Unknown"},
      {list({unknown, msg::EmptyHelp}), "Unknown\n"},
      {list({unknown, msg::EmptyHelp, unknown}), "Unknown\n\nUnknown"},
  };
  for (const auto& c : cases) EXPECT_EQ(vesk::tr(c.messages), c.expected);
}

}  // namespace
