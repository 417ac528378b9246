// Every item question that moves on whatever the user answers to the deletion question:
// with the item's data on file the answer that leaves the item asks first; declined, the
// data stays, the answer is recorded as it is for that question, and the interview moves
// on to where it goes after a deletion. (The questions that keep the user on them when the
// deletion is declined are tested with their screens.)
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Dialogs.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
namespace declineddeletioncataloguetest_cpp {

using platform::MsgResult;
using testing::InterviewDriver;
using testing::ScreenVisit;
using testing::ShowVisit;

enum class Leave { No, Yes, Next };

void Text(int field, const char* text) { SetFieldStr(field, text); }
void Amount(int field) { SetFieldVal(field, 1234); }
void Rows(int field, StringList cells) { SetFieldLst(field, std::make_unique<StringList>(std::move(cells))); }
void Spouse() { SetFieldStr(262, "CITIZEN"); }
// A saved row of worksheet w (kept in field 751 + w) with a name and an amount.
void Worksheet(int w) {
  ResetWorkingFields();
  SetFieldStr(710, "FIRST");
  SetFieldVal(713, 1234);
  SaveWorksheetRow(w, 1);
  ResetWorkingFields();
}

struct Case {
  int screen;
  // Fills a field of the item's data; `kept` is the field that must still hold it.
  int kept;
  std::function<void()> fill;
  int next;  // where the interview goes all the same
  Leave leave = Leave::No;
  std::function<void()> setUp = {};  // what else the return holds for the question to show
  // What the answer records whatever the reply; empty when nothing beyond the move.
  std::function<void(const std::string& where)> recorded = {};
  const char* asked = "Data exists for this item";
  int questions = 1;  // how many deletion questions the answer asks
};

Case Item(int screen, int kept, int next) { return {screen, kept, [kept] { Amount(kept); }, next}; }
Case Item(int screen, int kept, std::function<void()> fill, int next) { return {screen, kept, std::move(fill), next}; }
Case With(Case c, std::function<void()> setUp) {
  c.setUp = std::move(setUp);
  return c;
}
Case Recording(Case c, std::function<void(const std::string&)> recorded) {
  c.recorded = std::move(recorded);
  return c;
}
Case Answered(Case c, Leave leave) {
  c.leave = leave;
  return c;
}
// The answer asks its own question in place of "Data exists for this item".
Case Asking(Case c, const char* question) {
  c.asked = question;
  return c;
}
// Data in `also` too, which a second deletion question asks about.
Case AskingAgain(Case c, int also) {
  c.questions = 2;
  c.fill = [fill = std::move(c.fill), also] {
    fill();
    Amount(also);
  };
  return c;
}

std::vector<Case> Cases() {
  return {
      // Personal details: the refund account and the spouse's consent.
      Recording(With(Item(226, 36, [] { Text(36, "12345678"); }, 228), Spouse),
                [](const std::string& where) { EXPECT_FALSE(FieldChecked(33)) << where << ": kept, so no cheque"; }),
      With(Item(228, 252, [] { Text(252, "Y"); }, 310), Spouse),
      // Income.
      Item(501, 404, [] { Rows(404, {"ACME PTY LTD", "", "1000", "", "", "", "100", ""}); }, 601),
      Item(601, 55, 701),
      Item(701, 751 + 2, [] { Worksheet(2); }, 801),
      Item(801, 64, 901),
      Item(901, 66, 1001),
      Item(1001, 70, 1101),
      Item(1101, 385, 1201),
      Item(1201, 126, 1301),
      Item(1301, 74, 1401),
      Item(1401, 78, 301),
      Item(301, 751 + 799, [] { Worksheet(799); }, 1502),
      Item(1502, 146, 1506),
      Item(1506, 895, [] { Rows(895, {"FAMILY TRUST", "100", "", "", "", "", "", "", "", "", "", "", ""}); }, 1601),
      Item(1701, 1230, 1801),
      Item(1801, 751 + 6, [] { Worksheet(6); }, 1901),
      Item(1901, 2276, 2001),
      Recording(With(Item(219, 1438, 230), [] { SetFieldChecked(1072); }),
                [](const std::string& where) { EXPECT_TRUE(FieldChecked(1072)) << where << ": still in business"; }),
      Item(2201, 839, [] { Rows(839, {"CFC LTD", "100"}); }, 2301),
      // The earlier Yes stays with the data it was given for.
      Recording(With(Item(2202, 180, 2204), [] { SetFieldChecked(179); }),
                [](const std::string& where) { EXPECT_TRUE(FieldChecked(179)) << where; }),
      Recording(With(Item(2204, 183, 2206), [] { SetFieldChecked(182); }),
                [](const std::string& where) { EXPECT_TRUE(FieldChecked(182)) << where; }),
      Recording(With(Item(2206, 841, [] { Rows(841, {"FIF LTD", "100", ""}); }, 2301), [] { SetFieldChecked(185); }),
                [](const std::string& where) { EXPECT_TRUE(FieldChecked(185)) << where; }),
      Item(2301, 434, 2320),
      Item(2302, 434, 2304),
      Item(2304, 442, [] { Rows(442, {"PENSION", "P", "100", ""}); }, 2306),
      Item(2306, 437, 2309),
      Item(2309, 417, 2311),
      Item(2311, 861, 2317),
      Item(2401, 751 + 4, [] { Worksheet(4); }, 2501),
      Item(2501, 428, 2601),
      Item(2601, 412, 2603),
      Item(2603, 447, [] { Rows(447, {"ARREARS", "100"}); }, 2701),
      Item(2605, 447, [] { Rows(447, {"ARREARS", "100"}); }, 2701),
      // Capital gains: a typed gain, and the module's schedule.
      AskingAgain(Item(2001, 1578, 2121), 801),
      Answered(Item(2122, 801, 2123), Leave::Yes),
      Asking(Item(2003, 1578, 2121), "CGT schedule information has already been entered."),
      // Business: the uniform capital allowance of primary and of non-primary production.
      Item(1734, 1353, 1801),
      Item(1739, 1356, 1801),
      // Deductions.
      Item(3601, 831, [] { SetFieldChecked(831); }, 3701),
      Item(3701, 83, 3801),
      Item(3801, 84, 3901),
      Item(3901, 86, 4001),
      Item(4001, 453, [] { Rows(453, {"UNION FEES", "100"}); }, 4101),
      // A pool not kept for the business alone.
      Asking(Item(4101, 751 + 5,
                  [] {
                    Worksheet(5);
                    LoadWorksheetRow(5, 1);
                    SetFieldChecked(725);
                    SaveWorksheetRow(5, 1);
                    ResetWorkingFields();
                  },
                  4201),
             "A Low-value pool worksheet exists."),
      Item(4201, 89, 4301),
      Item(4301, 90, 4401),
      Item(4401, 92, 4501),
      Item(4501, 93, 4601),
      Item(4601, 210, 4701),
      Item(4701, 211, 4801),
      Item(4801, 212, 4901),
      Item(4901, 1304, 5001),
      Item(5001, 217, 5101),
      Item(5101, 208, 5201),
      // Tax offsets.
      // The status codes of the dependants stay as the data they go with.
      Recording(With(Item(5501, 465, 5601), [] { SetFieldInt(819, 1); }),
                [](const std::string& where) { EXPECT_EQ(GetFieldInt(819), 1) << where; }),
      Recording(With(Item(5511, 470, 5521), [] { SetFieldInt(818, 1); }),
                [](const std::string& where) { EXPECT_EQ(GetFieldInt(818), 1) << where; }),
      Recording(With(Item(5521, 476, 5601), [] { SetFieldInt(817, 1); }),
                [](const std::string& where) { EXPECT_EQ(GetFieldInt(817), 1) << where; }),
      // The next section, 57, shows its screen for a return without pension income.
      Item(5602, 853, 5708),
      Item(5603, 853, 5708),
      Item(5604, 853, 5708),
      Item(5605, 853, 5708),
      Item(5706, 499, 5801),
      Item(5801, 106, 2801),
      Answered(Item(5802, 106, 2801), Leave::Yes),
      With(Item(6101, 218, 6201), Spouse),
      Item(6201, 486, 6301),
      Recording(Item(6202, 486, 6214),
                [](const std::string& where) { EXPECT_FALSE(FieldChecked(1461)) << where << ": no zone offset"; }),
      With(Item(6214, 454, 6217), [] { SetFieldChecked(1461); }),
      // The zone offset closed: the base amount is asked about too.
      AskingAgain(Item(6214, 454, 6301), 101),
      Answered(Item(6216, 101, 6301), Leave::Next),
      Item(6301, 221, 6401),
      Item(6401, 222, 6501),
      // The dependants' two tables stay as they are, not emptied cell by cell.
      Recording(Item(6401, 480, [] { Rows(480, {"MOTHER", "P", "365", "0"}); Rows(481, {"MOTHER", "1", "50"}); }, 6501),
                [](const std::string& where) {
                  ASSERT_TRUE(FieldHoldsList(480) && FieldHoldsList(481)) << where;
                  EXPECT_EQ(*GetFieldLst(480), (StringList{"MOTHER", "P", "365", "0"})) << where;
                  EXPECT_EQ(*GetFieldLst(481), (StringList{"MOTHER", "1", "50"})) << where;
                }),
      Recording(Item(6551, 2120, 6601),
                [](const std::string& where) { EXPECT_TRUE(IsNull(2116)) << where << ": the reason is cleared first"; }),
      Item(6601, 1701, 6701),
      Item(6901, 226, 7001),
      Item(7101, 123, 7201),
      Item(7201, 129, 7303),
      Recording(Item(7401, 113, 7501),
                [](const std::string& where) {
                  EXPECT_TRUE(FieldChecked(2002)) << where << ": the No is recorded, so no reduction is claimed";
                }),
      Item(7404, 517, 7501),
      Item(7902, 544, 7904),
      Item(7904, 824, 8001),
  };
}

class DeclinedDeletionCatalogueTest : public ::testing::Test {
 protected:
  void TearDown() override { testing::EndVisits(d); }
  InterviewDriver d;
};

TEST_F(DeclinedDeletionCatalogueTest, TheInterviewMovesOnWithTheDataKept) {
  for (const Case& c : Cases()) {
    const std::string where = "screen " + std::to_string(c.screen) + " (data in " + std::to_string(c.kept) + ")";
    SCOPED_TRACE(where);
    const int shown = ShowVisit(d, ScreenVisit{c.screen, "", [&c] {
                                                 if (c.setUp) c.setUp();
                                                 c.fill();
                                               }});
    EXPECT_EQ(shown, c.screen);
    if (shown != c.screen) continue;
    d.dialogs.shown.clear();
    for (int i = 0; i < c.questions; ++i) d.Answer(MsgResult::No);
    switch (c.leave) {
      case Leave::No: d.No(); break;
      case Leave::Yes: d.Yes(); break;
      case Leave::Next: d.Next(); break;
    }
    const std::vector<std::string> asked = d.Messages();
    EXPECT_EQ(asked.size(), static_cast<std::size_t>(c.questions)) << where << ": the deletion question only";
    EXPECT_TRUE(!asked.empty() && asked.front().rfind(c.asked, 0) == 0) << where;
    EXPECT_EQ(d.ScreenId(), c.next) << where << ": declined, the interview still moves on";
    EXPECT_TRUE(IsNotNull(c.kept)) << where << ": declined, the data stays";
    if (c.recorded) c.recorded(where);
  }
}

}  // namespace declineddeletioncataloguetest_cpp
}  // namespace ovix::shell
