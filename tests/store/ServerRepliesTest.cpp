/*
 * Feeds server reply texts to ShowServerReply and ShowServerError and checks the message boxes
 * that the fake dialogs record. Each test gets its own field store, because the error path leaves
 * the message part of the reply in a field as well as showing it. Every table row empties the
 * recorded boxes first, so the expected count of one belongs to that row alone.
 */
#include <gtest/gtest.h>

#include "store/FieldStore.h"
#include "store/MessageBoxes.h"
#include "store/ServerReplies.h"
#include "support/Fakes.h"

namespace ovix {
namespace serverrepliestest_cpp {

class ServerRepliesTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateFieldStore(); }
  void TearDown() override { FreeFieldStore(); }
  testing::FakeDialogs dialogs;
  testing::FakeSettings settings;
};

TEST_F(ServerRepliesTest, ReplyNotices) {
  struct Case {
    const char* text;
    bool result;
    const char* shown;  // nullptr: no box
  };
  // Only the first bar separates the kind from the text, so "Warning|a|b" shows "a|b". A reply
  // without a bar is shown whole and returns true. With no text after the bar there is no box, and
  // even "Information Stop" then returns true.
  const Case cases[] = {
      {"Information Continue|Processing takes 14 days", true, "Processing takes 14 days"},
      {"Information Stop|Come back tomorrow", false, "Come back tomorrow"},
      {"Warning|a|b", false, "a|b"},
      {"Just a message", true, "Just a message"},
      {"Information Stop|", true, nullptr},
      {"", true, nullptr},
      // Line breaks, tabs and the letters of the code page are text; raw bytes are not shown.
      {"Warning|Closed\r\n\tuntil Monday \xE9t\xE9 \x80", false, "Closed\r\n\tuntil Monday \xE9t\xE9 \x80"},
      {"Warning|Closed\x01", false, UnreadableReplyText},
      {"Warning|\x7F", false, UnreadableReplyText},
      {"Information Continue|A\x9D", true, UnreadableReplyText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    dialogs.shown.clear();
    EXPECT_EQ(ShowServerReply(c.text), c.result);
    if (!c.shown) {
      EXPECT_TRUE(dialogs.shown.empty());
      continue;
    }
    // Stops the test here when no box was recorded, since the lines below index the first element.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, c.shown);
    EXPECT_EQ(dialogs.shown[0].icon, platform::MsgIcon::Warning);
    EXPECT_EQ(dialogs.shown[0].caption, AppTitle);
  }
}

TEST_F(ServerRepliesTest, ErrorBoxes) {
  settings.values["Support/HelpDeskPhone"] = "1300 000 111";
  struct Case {
    const char* text;
    bool verification;
    const char* composed;
    const char* kept;
  };
  // The composed text and the kept text differ when the message is blank: "3001|   " shows the
  // standard sentence but keeps its three spaces. A reply without a bar gets code 9999 and keeps
  // nothing.
  const Case cases[] = {
      {"2081|Not on the database", true, "2081: Not on the database", "Not on the database"},
      {"2081|", true, "2081: A problem has occurred. Please Try again.", ""},
      {"3001|   ", false, "3001: A problem has occurred. Please Try again.", "   "},
      {"no bar here", false, "9999: A problem has occurred. Please Try again.", ""},
      {"1|a|b", false, "1: a|b", "a|b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    dialogs.shown.clear();
    // The old value shows that an empty message overwrites the field rather than leaving it alone.
    SetFieldStr(ServerErrorMessageField, "old");
    std::string composed;
    ShowServerError(c.text, c.verification, composed);
    EXPECT_EQ(composed, c.composed);
    EXPECT_EQ(GetFieldStr(ServerErrorMessageField), c.kept);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // The flag changes only this heading; the rest of the box is the same for both kinds.
    const std::string heading = c.verification ? "An error has occurred during the verification process."
                                               : "An error has occurred during the security / lodgment process";
    EXPECT_EQ(dialogs.shown[0].text, heading + "\r\n\r\n" + c.composed +
                                         "\r\n\r\n\r\nPress Help to read the troubleshooting guide.\r\n\r\n"
                                         "If the problem persists call the Ovix IT Help Desk on 1300 000 111");
    EXPECT_EQ(dialogs.shown[0].icon, platform::MsgIcon::Error);
    EXPECT_EQ(dialogs.shown[0].helpContext, 301);
  }
}

}  // namespace serverrepliestest_cpp
}  // namespace ovix
