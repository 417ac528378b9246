/*
 * These tests cover the helpers behind the entry forms: the title table, choosing list items by
 * typing, state codes, opening files and addresses, and the occupation and year lists. The key
 * handlers work on plain structs holding a box's text and selection, so no window is needed. A
 * test feeds them one key at a time by reference, and the handler sets the key to 0. For combos
 * the caller also owns the text typed so far and must pass the same string with each key. Fakes
 * stand in for the message boxes and the desktop and record what reached them.
 */
#include "store/FormHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

#include "store/OpenReturnState.h"
#include "support/Fakes.h"

namespace ovix {
namespace {

// Both lists keep the table's row order, so an index found by abbreviation also picks the right
// title. Valid indexes run from 0 to 116.
TEST(TitleTable, RowsInOrderWithAbbreviations) {
  std::vector<std::string> titles, abbreviations;
  FillTitleList(titles, true);
  FillTitleList(abbreviations, false);
  ASSERT_EQ(titles.size(), 117u);
  ASSERT_EQ(abbreviations.size(), 117u);
  EXPECT_EQ(titles.front(), "Abbot");
  EXPECT_EQ(titles.back(), "Wing Commander");
  EXPECT_EQ(abbreviations[TitleIndexOf("MR")], "MR");
  EXPECT_EQ(TitleAt(TitleIndexOf("MR")).Title, "Mr");
  EXPECT_EQ(TitleIndexOf("WG CDR"), 116);
  EXPECT_EQ(TitleIndexOf("ABBOT"), 0);
  EXPECT_EQ(TitleIndexOf("Mr"), -1);  // exact text only
  // An index outside the table gives an empty row, so the -1 of a failed TitleIndexOf can be
  // passed straight to TitleAt.
  EXPECT_EQ(TitleAt(-1).Title, "");
  EXPECT_EQ(TitleAt(117).Abbreviation, "");
  EXPECT_EQ(TitleAt(TitleIndexOf("2LT")).Title, "Second Lieutenant");
  EXPECT_EQ(TitleAt(1).Abbreviation, "AB");
  // Filling again replaces what the list held.
  FillTitleList(titles, false);
  EXPECT_EQ(titles, abbreviations);
}

// The first item in list order wins, so "m" finds MADAM. The item must begin with the typed text
// and not the other way round, which is why "MRSX" does not find MRS.
TEST(FindItemByPrefix, CaseInsensitiveFirstMatch) {
  const std::vector<std::string> items{"MADAM", "MR", "MRS", "MS"};
  EXPECT_EQ(FindItemByPrefix(items, "m"), 0);
  EXPECT_EQ(FindItemByPrefix(items, "mr"), 1);
  EXPECT_EQ(FindItemByPrefix(items, "MRS"), 2);
  EXPECT_EQ(FindItemByPrefix(items, "mx"), -1);
  // An empty prefix finds nothing, although every item could be said to begin with it.
  EXPECT_EQ(FindItemByPrefix(items, ""), -1);
  EXPECT_EQ(FindItemByPrefix(items, "MRSX"), -1);
}

TComboState AbbreviationCombo() {
  TComboState combo;
  FillTitleList(combo.Items, false);
  return combo;
}

TEST(ComboTypeAhead, TypingSelectsAndHighlightsTypedPart) {
  TComboState combo = AbbreviationCombo();
  std::string typed;
  char key = 'm';
  EXPECT_TRUE(ComboTypeAhead(combo, key, typed));
  EXPECT_EQ(key, 0);
  EXPECT_EQ(combo.Text, "MADAM");
  key = 'r';
  ComboTypeAhead(combo, key, typed);
  EXPECT_EQ(combo.Text, "MR");
  EXPECT_EQ(combo.SelStart, 0);
  // The highlight covers the two letters typed so far. They are kept as typed, "mr", while the box
  // shows the item's own spelling.
  EXPECT_EQ(combo.SelLength, 2);
  EXPECT_EQ(typed, "mr");
}

// When the longer text fits no item, only the newest key is tried, and the typed text shrinks to
// that key. If that fails too, it is emptied, so the next key starts a fresh search.
TEST(ComboTypeAhead, NoMatchStartsAgainFromTheKey) {
  TComboState combo = AbbreviationCombo();
  std::string typed;
  char key = 'm';
  ComboTypeAhead(combo, key, typed);
  key = 'v';  // no "MV": falls back to the first item beginning with V
  ComboTypeAhead(combo, key, typed);
  EXPECT_EQ(combo.Text, "VERY REV");
  EXPECT_EQ(typed, "v");
  EXPECT_EQ(combo.SelLength, 1);
  key = 'm';
  ComboTypeAhead(combo, key, typed);  // "vm" fails, "m" finds MADAM
  EXPECT_EQ(combo.Text, "MADAM");
  key = 'x';  // neither "mx" nor "x": nothing selected, typed text emptied
  ComboTypeAhead(combo, key, typed);
  EXPECT_EQ(combo.ItemIndex, -1);
  EXPECT_EQ(combo.Text, "");
  EXPECT_EQ(typed, "");
}

// Typing an item in full chooses that item, in the program's own lists and where a longer
// item earlier in the list begins with it.
TEST(ComboTypeAhead, AnItemTypedInFullIsChosen) {
  // The combo is taken by value, so each text is typed into an unselected box and the caller's
  // list stays as it was.
  auto typeIn = [](TComboState combo, const std::string& text) {
    std::string typed;
    for (char c : text) {
      char key = c;
      ComboTypeAhead(combo, key, typed);
    }
    return combo.Text;
  };
  for (bool titles : {false, true}) {
    TComboState combo;
    FillTitleList(combo.Items, titles);
    for (const std::string& item : combo.Items) EXPECT_EQ(typeIn(combo, item), item);
  }
  TComboState funds;
  // The longest item stands first, so plain first-match search would never reach the other two. An
  // exact match has to win; "prope" equals no item and so takes the first that begins with it.
  funds.Items = {"Property trust", "Property", "Prop"};
  EXPECT_EQ(typeIn(funds, "property"), "Property");
  EXPECT_EQ(typeIn(funds, "prop"), "Prop");
  EXPECT_EQ(typeIn(funds, "prope"), "Property trust");
}

TEST(ComboTypeAhead, BackspaceClearsAndControlKeysClose) {
  TComboState combo = AbbreviationCombo();
  std::string typed;
  char key = 'd';
  ComboTypeAhead(combo, key, typed);
  ASSERT_EQ(combo.Text, "DAME");
  combo.DroppedDown = true;
  // Enter returns false but still sets the key to 0, so the result does not tell whether the key
  // was used up. The list closes and the choice stays.
  key = '\r';
  EXPECT_FALSE(ComboTypeAhead(combo, key, typed));
  EXPECT_FALSE(combo.DroppedDown);
  EXPECT_EQ(combo.Text, "DAME");
  EXPECT_EQ(key, 0);
  // The handler zeroed the key, so it has to be set again before the next call.
  key = KeyBackspace;
  EXPECT_TRUE(ComboTypeAhead(combo, key, typed));
  EXPECT_EQ(combo.ItemIndex, -1);
  EXPECT_EQ(combo.Text, "");
  EXPECT_EQ(typed, "");
}

TEST(StateKeyPress, KeysGiveStateCodes) {
  struct Case {
    std::string keys;
    const char* expected;
  };
  const Case cases[] = {
      // A first letter gives the first code it begins.
      {"a", "ACT"}, {"W", "WA"}, {"q", "QLD"}, {"v", "VIC"}, {"n", "NSW"}, {"s", "SA"}, {"t", "TAS"},
      // Every code typed in full gives that code.
      {"act", "ACT"}, {"nsw", "NSW"}, {"NT", "NT"}, {"qld", "QLD"}, {"sa", "SA"}, {"tas", "TAS"}, {"vic", "VIC"},
      {"wa", "WA"},
      // A key that goes on no code starts the next; one that starts none is refused.
      {"vt", "TAS"}, {"ns", "NSW"}, {"x", ""}, {"a\b", ""}, {"n1", "NSW"}, {"actn", "NSW"},
  };
  // Each case starts with an empty box. For "vt", V gives VIC, no code begins with VT, and so T
  // starts again and gives TAS; in "n1" the 1 starts no code, so NSW stays.
  for (const auto& c : cases) {
    TEditState edit;
    for (char k : c.keys) {
      char key = k;
      StateKeyPress(edit, key);
      // The key is zeroed after each stroke, refused ones included, so a raw character is not left
      // for the box to insert.
      EXPECT_EQ(key, 0) << c.keys;
    }
    EXPECT_EQ(edit.Text, c.expected) << c.keys;
  }
}

// The part before the caret is what counts as typed, and the completed rest is selected so that
// the next key replaces it. With NSW in the box, T after the N continues to NT, but T after the
// whole code starts a new one. A false result tells the caller that the key was refused.
TEST(StateKeyPress, TheCaretFollowsWhatWasTypedAndRefusedKeysSaySo) {
  TEditState edit;
  char key = 'n';
  EXPECT_TRUE(StateKeyPress(edit, key));
  EXPECT_EQ(edit.SelStart, 1);  // "SW" selected after the typed N
  EXPECT_EQ(edit.SelLength, 2);
  // Caret after the N, nothing selected: T gives NT.
  edit = {"NSW", 1, 0};
  key = 't';
  EXPECT_TRUE(StateKeyPress(edit, key));
  EXPECT_EQ(edit.Text, "NT");
  EXPECT_EQ(edit.SelLength, 0);
  // Caret at the end of NSW: T is Tasmania.
  edit = {"NSW", 3, 0};
  key = 't';
  StateKeyPress(edit, key);
  EXPECT_EQ(edit.Text, "TAS");
  // A key that starts no code leaves the box as it was.
  edit = {"QLD", 3, 0};
  key = '7';
  EXPECT_FALSE(StateKeyPress(edit, key));
  EXPECT_EQ(edit.Text, "QLD");
}

// A missing folder is reported in place of the missing file, and the message then names only the
// folder. With false as the last argument the failure is silent, so the count of messages stays at
// two.
TEST(ShellOpen, MissingFileAndFolderMessages) {
  testing::FakeDialogs dialogs;
  testing::FakeShell shell;
  const std::string missing = ::testing::TempDir() + "ovix_no_such_file.pdf";
  EXPECT_FALSE(ShellOpen(missing, "", true));
  ASSERT_EQ(dialogs.Texts().size(), 1u);
  EXPECT_EQ(dialogs.Texts()[0], "The specified file \"" + missing + "\" was not found.");
  EXPECT_TRUE(shell.opened.empty());

  const std::string noFolder = ::testing::TempDir() + "ovix_no_such_folder/x.pdf";
  EXPECT_FALSE(ShellOpen(noFolder, "", true));
  EXPECT_EQ(dialogs.Texts()[1],
            "The specified path \"" + ::testing::TempDir() + "ovix_no_such_folder\" was not found.");

  EXPECT_FALSE(ShellOpen(missing, "", false));
  EXPECT_EQ(dialogs.Texts().size(), 2u);
}

// An address is handed to the desktop without the checks for a file and folder. Only the desktop's
// refusal brings up a message.
TEST(ShellOpen, AddressGoesToTheDesktopAndRefusalIsReported) {
  testing::FakeDialogs dialogs;
  testing::FakeShell shell;
  EXPECT_TRUE(ShellOpen("https://www.fiscora.example/", "", true));
  ASSERT_EQ(shell.opened.size(), 1u);
  EXPECT_TRUE(dialogs.Texts().empty());
  shell.openResult = false;
  EXPECT_FALSE(ShellOpen("https://www.fiscora.example/", "", true));
  ASSERT_EQ(dialogs.Texts().size(), 1u);
  EXPECT_EQ(dialogs.Texts()[0], "There is no application associated with the given filename extension.");
  // Not every code has a message, so callers must be ready for an empty text.
  EXPECT_EQ(ShellOpenErrorText(4, "x"), "");
}

TEST(OccupationList, PairsSortedFromAbattoirToZoologist) {
  std::vector<std::string> lines;
  LoadOccupationResource(lines);
  ASSERT_GE(lines.size(), 4u);
  // The lines come in pairs, a four-digit code and then its description. An odd count would make
  // the loop below read past the end.
  ASSERT_EQ(lines.size() % 2, 0u);
  for (std::size_t i = 0; i < lines.size(); i += 2) {
    ASSERT_EQ(lines[i].size(), 4u) << i;
    EXPECT_TRUE(std::all_of(lines[i].begin(), lines[i].end(), [](char c) { return c >= '0' && c <= '9'; }));
    EXPECT_FALSE(lines[i + 1].empty());
  }
  std::vector<std::string> descriptions;
  FillOccupationList(descriptions);
  EXPECT_EQ(descriptions.front(), "Abattoir worker");
  EXPECT_EQ(descriptions.back(), "Zoologist");
  EXPECT_EQ(OccupationCode("Abattoir worker"), 9213);
  EXPECT_EQ(OccupationCode("zoologist"), 2113);
  EXPECT_EQ(OccupationCode("Accountant|- Bank"), 2211);
  EXPECT_EQ(OccupationCode("Astronaut"), -1);
  EXPECT_EQ(OccupationCode("9213"), -1);  // a code line is not a description
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which a plain char can hold.
  auto lower = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  // Comparing neighbours is enough to find every duplicate, since in a sorted list equal names
  // stand next to each other.
  for (std::size_t i = 1; i < descriptions.size(); ++i) {
    EXPECT_LE(lower(descriptions[i - 1]), lower(descriptions[i])) << descriptions[i];
    // A description found without regard to case must name one occupation only.
    EXPECT_NE(lower(descriptions[i - 1]), lower(descriptions[i])) << descriptions[i];
  }
}

TEST(OccupationList, EveryCategoryCodeIsPresent) {
  std::vector<std::string> lines;
  LoadOccupationResource(lines);
  std::set<int> codes;
  // std::stoi drops leading zeros, so a line "0910" is found as 910 in the table below. A set is
  // used because only the presence of a code matters, not how many descriptions share it.
  for (std::size_t i = 0; i < lines.size(); i += 2) codes.insert(std::stoi(lines[i]));
  const int named[] = {2541, 5996, 7119, 910,  3120, 3121, 4122, 4411, 4412, 4413, 4414, 4416, 4421, 4422,
                       4431, 7111, 7112, 7122, 7913, 7914, 9912, 9913, 9914, 9916, 9917, 9111, 2521, 1193,
                       4921, 7123, 7200, 7211, 7212, 7291, 7293, 7294, 7295, 7298, 8315, 9200, 9214, 9222,
                       4931, 3322, 4512, 4513, 6322, 6323, 6399, 2534, 2321, 2323, 2324, 2325, 3411, 2530,
                       2537, 2538, 1294, 3911, 3293, 3311, 6211, 6212, 8211, 8297, 2410, 2411, 2412, 2413,
                       7311, 7314, 9213, 2113};
  for (int code : named) EXPECT_TRUE(codes.count(code)) << code;
  // Each listed code falls in the category its description says.
  EXPECT_EQ(OccupationCategory(OccupationCode("Flight attendant"), "Flight attendant"), 1);
  EXPECT_EQ(OccupationCategory(OccupationCode("Tour guide"), "Tour guide"), 99);
  EXPECT_EQ(OccupationCategory(OccupationCode("Baggage handler"), "Baggage handler"), 1);
}

// The blank comes last, at index 10, so the years keep indexes 0 to 9.
TEST(YearCombo, TenYearsThenBlank) {
  const auto items = FillYearCombo();
  ASSERT_EQ(items.size(), 11u);
  EXPECT_EQ(items.front(), "1998");
  EXPECT_EQ(items[9], "2007");
  EXPECT_EQ(items.back(), "");
}

}  // namespace
}  // namespace ovix
