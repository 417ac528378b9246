/*
 * Pins the catalogue of check messages: how many there are, how their ids are ordered, how the
 * texts are laid out and what some of them say to the last character. The tests walk the catalogue
 * by index, turning an index into an id and the id into a text. Adding or removing a message means
 * changing the totals here as well.
 */
#include "checking/MessageCatalogue.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace ovix {
namespace {

TEST(MessageCatalogue, HoldsEveryMessageOfTheChecks) {
  EXPECT_EQ(CheckMessageCount(), 621);
  std::map<std::string, int> kinds;
  for (int i = 0; i < CheckMessageCount(); ++i) {
    std::string text = LoadCheckMessage(CheckMessageIdAt(i));
    ASSERT_FALSE(text.empty()) << CheckMessageIdAt(i);
    // A text beginning with TE gets its own count, and the others are counted by their first
    // letter.
    kinds[text.rfind("TE", 0) == 0 ? "TE" : text.substr(0, 1)]++;
    if (i > 0) {
      // Strictly rising ids also rule out duplicates.
      EXPECT_LT(CheckMessageIdAt(i - 1), CheckMessageIdAt(i));
    }
  }
  // 588 + 18 + 15 makes 621, the full count, so no text starts with anything else.
  EXPECT_EQ(kinds["V"], 588);
  EXPECT_EQ(kinds["W"], 18);
  EXPECT_EQ(kinds["TE"], 15);
}

TEST(MessageCatalogue, SampleTextsAreExact) {
  struct Case {
    int id;
    const char* text;
  };
  // The comparison is exact, down to the padding and the blank that ends message 15383. The blank
  // after \x96 also ends the escape, which would otherwise take in any hex digit that followed.
  const Case cases[] = {
      {5002, "TE5002 - Work deductions exceed $300. Ensure that you have the receipts to substantiate your expenses."},
      {5019, "V9999  - Review imported data."},
      {5025, "V9999 - Additional information schedule for D9 - Deductible amount of UPP of Australian Pension or "
             "Annuity has been started. The schedule must be completed or cleared before you can lodge your return."},
      // The en dash is byte 0x96 in Windows-1252.
      {5026, "V9999 - Net income from working from partnerships is required to calculate your Mature Age Workers "
             "Tax Offset (Item 12 \x96 Partnerships)"},
      {5107, "V7     - Length of tag value exceeds maximum length"},
      {5139, "V41A   - Title does not match sex code"},
      {5359, "V210M  - UNKNOWN is not a valid Address"},
      {6816, "V1969 - Spouse's base year must be completed"},
      {7501, "W501   - Name field contains repeated alphas."},
      {8012, "W1012  - Total Reportable Fringe Benefits amount is greater than $99,999.00.  Please check the value "
             "in the Payment Summary"},
      {15103, "W9999  - Spouse taxable income not required"},
      {15383, "V15    - Invalid restricted name text field in Family Name "},
      {15401, "V17    - You must answer the residency question"},
      {15417, "V35    - Number of business activities must be between 1 and 99 inclusive"},
  };
  for (const auto& c : cases) EXPECT_EQ(LoadCheckMessage(c.id), c.text) << c.id;
}

TEST(MessageCatalogue, TextsBeginWithTheirCodePaddedToSevenCharacters) {
  for (int i = 0; i < CheckMessageCount(); ++i) {
    int id = CheckMessageIdAt(i);
    std::string text = LoadCheckMessage(id);
    auto dash = text.find(" - ");
    ASSERT_NE(dash, std::string::npos) << id;
    std::string code = text.substr(0, text.find(' '));
    // These four are not padded: in "V1969 - " the separator follows the code at once. The others
    // fill up to a hyphen at index 7, so "V7" is followed by five blanks and a code can have six
    // characters at most.
    if (id == 5025 || id == 5026 || id == 6816 || id == 6817) {
      EXPECT_EQ(dash, code.size()) << id;
    } else {
      EXPECT_EQ(text.find('-'), 7u) << id << ": " << text;
      EXPECT_LE(code.size(), 6u) << id;
    }
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos) << id;
  }
}

TEST(MessageCatalogue, UnknownIdsGiveNoText) {
  // The ids tried are zero, a negative one, gaps and one beyond the end. An index out of range
  // gives id 0, which has no text itself, so the two calls can be chained.
  for (int id : {0, -1, 5001, 5999, 15418, 99999}) EXPECT_EQ(LoadCheckMessage(id), "") << id;
  EXPECT_EQ(CheckMessageIdAt(-1), 0);
  EXPECT_EQ(CheckMessageIdAt(CheckMessageCount()), 0);
}

}  // namespace
}  // namespace ovix
