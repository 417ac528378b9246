// Item T14, the entrepreneurs' tax offset: the routes from the question to the
// calculation or to the reason there is none, the sole trader's turnover and its leave
// checks, the STS partnerships and trusts and their shares, the calculation table with
// the recompute's offsets, and what the screens keep when the user goes back or declines.
#include <QPushButton>

#include "calc/RecomputeAll.h"
#include "calc/TaxEstimate.h"
#include "screens/offsets/OffsetScreensFixture.h"
#include "shell/OwnWidgets.h"
#include "shell/TaxEdit.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/InterviewState.h"

namespace ovix::shell {
namespace entrepreneursoffsetscreenstest_cpp {

using offsettest::OffsetScreensTest;
using platform::MsgResult;

void List(int field, StringList cells) { SetFieldLst(field, std::make_unique<StringList>(std::move(cells))); }

// An Australian resident born in 1970.
void Resident() {
  SetFieldChecked(2);
  SetFieldStr(27, "01/01/1970");
}
// A sole trader with a net business income of $40,000 (other business income, non-primary
// production, as item 14 and the recompute leave it); elected or not to be in the STS.
void SoleTrader(bool elected) {
  Resident();
  SetFieldVal(498, 40000);
  SetFieldVal(164, 40000);
  SetFieldStr(274, "Plumbing services");
  SetFieldStr(1082, elected ? "Y" : "N");
}
// A partnership and a trust of item 12 that paid the taxpayer a distribution: $10,000 of
// non-primary and $500 of primary production income, in the item's tables and totals.
void Distributions() {
  Resident();
  StringList partnership(15), trust(13);
  partnership[0] = "Smith & Co";
  partnership[2] = "10000";
  trust[0] = "Family Trust";
  trust[1] = "500";
  List(894, partnership);
  List(895, trust);
  SetFieldVal(151, 10000);
  SetFieldVal(147, 500);
}

class EntrepreneursOffsetScreensTest : public OffsetScreensTest {
 protected:
  // The offsets rest on the return's own recompute and estimate.
  EntrepreneursOffsetScreensTest() {
    Services().recalculateDerivedFields = [] { RecalculateDerivedFields(); };
    Services().runTaxEstimate = [] { RunTaxEstimate(); };
  }
  TXGrid* Grid() const { return ChildOfType<TXGrid>(d.Screen(), "XGrid1"); }
  // The screen's table as text, row by row.
  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    for (const auto& row : Grid()->Rows()) {
      std::string line;
      for (const auto& cell : row) line += (line.empty() ? "" : "|") + cell;
      if (line.find_first_not_of('|') != std::string::npos) out.push_back(line);
    }
    return out;
  }
  // From the question through the explanation to the screen the answers lead to.
  int YesThenNext() {
    Jump(6551);
    d.Yes();
    if (d.ScreenId() != 6552) return d.ScreenId();
    d.Next();
    return d.ScreenId();
  }
};

TEST_F(EntrepreneursOffsetScreensTest, TheQuestionLeadsByTheReturnsIncome) {
  struct Case {
    const char* what;
    std::function<void()> fill;
    int shown;
    int reason;  // field 2116 on the reason screen
  };
  const Case cases[] = {
      {"no business, personal services, partnership or trust income", [] {}, 6557, 1},
      {"a business in the STS", [] { SoleTrader(true); }, 6553, 0},
      {"continuing in the STS", [] {
         SoleTrader(false);
         SetFieldStr(1440, "Y");
       },
       6553, 0},
      {"a business outside the STS", [] { SoleTrader(false); }, 6557, 2},
      {"a business outside the STS and distributions", [] {
         SoleTrader(false);
         Distributions();
       },
       6554, 0},
      {"distributions alone", [] { Distributions(); }, 6554, 0},
  };
  for (const Case& c : cases) {
    ClearAllFields();
    SetFieldVal(2120, 60000);  // from an earlier answer
    c.fill();
    EXPECT_EQ(YesThenNext(), c.shown) << c.what;
    EXPECT_EQ(d.Title(), "T14 - Tax Offsets - Entrepreneurs Tax Offset");
    if (c.shown == 6557) {
      EXPECT_EQ(GetFieldInt(2116), c.reason) << c.what;
      EXPECT_TRUE(IsNull(2120)) << c.what << ": the sole trader's answers go";
    }
    if (c.shown == 6554) { EXPECT_TRUE(IsNull(2120)) << c.what; }
  }
}

TEST_F(EntrepreneursOffsetScreensTest, TheReasonScreenSaysWhyAndClearsTheOffset) {
  const std::pair<int, const char*> reasons[] = {
      {0, "You are not entitled to this tax offset."},
      {1, "as you have not completed item 12, 13 or 14"},
      {2, "as you have not elected to enter or continue in the simplified tax system (STS)."},
      {3, "as your STS group turnover exceeds $75000."},
      {4, "the partnerships and trusts that paid you distributions were not STS taxpayers."},
      {7, "You are not entitled to this tax offset."},
  };
  for (const auto& [reason, words] : reasons) {
    SetFieldInt(2116, reason);
    List(2114, {"Shop", "Sole trader", "20000", "5000", "1250.00"});
    List(2109, {"20000", "5000", "S"});
    SetFieldVal(2115, 1250);
    SetFieldChecked(2124);
    Jump(6557);
    EXPECT_TRUE(Says(words)) << reason << ": " << ScreenText();
    for (int f : {2105, 2107, 2108, 2109, 2111, 2114, 2115, 2124, 2125}) EXPECT_TRUE(IsNull(f)) << f;
  }
  ExpectSoundLayout();
  d.Next();
  EXPECT_EQ(d.ScreenId(), 6601);
}

TEST_F(EntrepreneursOffsetScreensTest, NoMovesOnAndKeepsTheDataWhenTheDeletionIsDeclined) {
  SetFieldInt(2116, 3);
  SetFieldVal(2120, 80000);
  List(2114, {"Shop", "Sole trader", "80000", "5000", "0.00"});
  d.Show(6551);
  ExpectSoundLayout();
  d.No();  // "Data exists for this item": No is the default
  EXPECT_EQ(d.ScreenId(), 6601);
  EXPECT_EQ(LastMessage().rfind("Data exists for this item", 0), 0u);
  EXPECT_TRUE(IsNull(2116)) << "the reason goes whatever the reply";
  EXPECT_EQ(GetFieldVal(2120), 80000);
  EXPECT_TRUE(FieldHoldsList(2114));

  d.Show(6551);
  d.Answer(MsgResult::Yes);
  d.No();
  EXPECT_EQ(d.ScreenId(), 6601);
  for (int f : {2114, 2116, 2120}) EXPECT_TRUE(IsNull(f)) << f;

  d.dialogs.shown.clear();
  d.Show(6551);
  d.No();  // nothing to delete: nothing asked
  EXPECT_EQ(d.ScreenId(), 6601);
  EXPECT_TRUE(d.Messages().empty());
}

TEST_F(EntrepreneursOffsetScreensTest, TheSoleTradersTurnoverAndItsChecks) {
  SoleTrader(true);
  ASSERT_EQ(YesThenNext(), 6553);
  ExpectSoundLayout();
  auto* deductions = dynamic_cast<TTaxEdit*>(d.Control(2122));
  EXPECT_EQ(static_cast<QLineEdit*>(d.Control(2119))->text().toStdString(), "Plumbing services");
  EXPECT_FALSE(deductions->isEnabled()) << "until an annual turnover is typed";

  struct Step {
    int field;
    const char* text;
    std::string message;  // on Next
    int focus;            // the box that has to be put right
  };
  const Step steps[] = {
      {2120, "", "STS Group Turnover must be completed to proceed.", 2120},
      {2120, "0",
       "STS Group Turnover must be greater than zero. For sole traders who are not grouped, this equals your STS "
       "Annual Turnover.\r\nSee the hyperlink on this page for further information about STS Group turnover.",
       2120},
      {2120, "60000", "STS Annual Turnover must be completed to proceed.", 2121},
      {2121, "30000",
       "The annual turnover you entered is less than the net business income you declared in your return.\r\nPlease "
       "check that you have entered the correct amount.",
       2121},
  };
  for (const Step& s : steps) {
    d.Type(s.field, s.text);
    d.Next();
    ASSERT_EQ(d.ScreenId(), 6553) << s.text;
    EXPECT_EQ(LastMessage(), s.message);
    EXPECT_TRUE(FocusOn(s.focus)) << s.focus << " " << s.text;
  }
  EXPECT_TRUE(deductions->isEnabled());
  d.Type(2121, "60000");
  d.Type(2122, "20000");
  EXPECT_EQ(dynamic_cast<TTaxEdit*>(d.Control(2123))->GetNumValue(), 40000);
  d.Type(2122, "70000");
  EXPECT_EQ(dynamic_cast<TTaxEdit*>(d.Control(2123))->GetNumValue(), ZeroMarker) << "a loss shows 0";
  d.Type(2122, "20000");
  d.Type(2121, "");
  EXPECT_TRUE(dynamic_cast<TTaxEdit*>(d.Control(2123))->ValueText().empty());
  EXPECT_FALSE(deductions->isEnabled());
  d.Type(2121, "60000");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 6556);
  EXPECT_EQ(GetFieldVal(2123), 40000);
}

TEST_F(EntrepreneursOffsetScreensTest, AGroupTurnoverOf75000GivesNoOffset) {
  for (const auto& [turnover, shown] : {std::pair{"75000", 6557}, std::pair{"74999", 6556}}) {
    ClearAllFields();
    SoleTrader(true);
    ASSERT_EQ(YesThenNext(), 6553);
    d.Type(2120, turnover);
    d.Type(2121, "75000");
    d.Type(2122, "35000");
    d.Next();
    EXPECT_EQ(d.ScreenId(), shown) << turnover;
  }
  // Tax on $40,000 of $7,350; a quarter of it phased out to 1/25,000: 0.0735, up to the cent.
  EXPECT_EQ(Rows(), std::vector<std::string>{"Plumbing services|Sole trader|74999|40000|0.08"});
  EXPECT_TRUE(Says("Your total Entrepreneurs Tax Offset is $0.08")) << ScreenText();
  ExpectSoundLayout();
}

TEST_F(EntrepreneursOffsetScreensTest, TheCalculationTableWorksTheOffsetOutForTheLodgmentFile) {
  SoleTrader(true);
  ASSERT_EQ(YesThenNext(), 6553);
  d.Type(2120, "60000");
  d.Type(2121, "60000");
  d.Type(2122, "20000");
  SetFieldChecked(2124);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 6556);
  // Tax on $40,000: $7,350; a quarter, phased out by 15,000 / 25,000.
  EXPECT_EQ(GetFieldVal(661), 7350);
  EXPECT_EQ(Rows(), std::vector<std::string>{"Plumbing services|Sole trader|60000|40000|1102.50"});
  EXPECT_TRUE(Says("Your total Entrepreneurs Tax Offset is $1,102.50")) << ScreenText();
  EXPECT_EQ(*GetFieldLst(2109), (StringList{"60000", "40000", "S"}));
  EXPECT_EQ(GetFieldVal(2105), 60000);
  EXPECT_EQ(GetFieldVal(2107), 40000);
  EXPECT_EQ(GetFieldStr(2108), "S");
  EXPECT_FALSE(FieldChecked(2124));
  d.Next();
  EXPECT_EQ(d.ScreenId(), 6601);
}

TEST_F(EntrepreneursOffsetScreensTest, EveryEntityIsAnsweredAndOnlyTheStsOnesAreAskedFor) {
  Distributions();
  ASSERT_EQ(YesThenNext(), 6554);
  ExpectSoundLayout();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Partnership|Smith & Co|", "Trust|Family Trust|"}));
  Grid()->SetCell(2, 1, "YES");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 6554);
  EXPECT_EQ(LastMessage(), "You must indicate for all entities in the table if they are STS taxpayers");

  // Neither was an STS taxpayer, and there is no business of the taxpayer's own.
  Grid()->SetCell(2, 1, "NO");
  Grid()->SetCell(2, 2, "NO");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 6557);
  EXPECT_EQ(GetFieldInt(2116), 4);

  d.Show(6554);
  EXPECT_EQ(Rows(), (std::vector<std::string>{"Partnership|Smith & Co|NO", "Trust|Family Trust|NO"}))
      << "the answers are kept";
  Grid()->SetCell(2, 1, "YES");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 6555);
  EXPECT_TRUE(FieldChecked(2111));
  ExpectSoundLayout();
  EXPECT_EQ(Rows(), std::vector<std::string>{"Partnership|Smith & Co||"});

  // A turnover below 1 is refused as the cell is left; both amounts are needed.
  Grid()->setCurrentCell(0, 3);
  Grid()->SetCell(3, 1, "0");
  EXPECT_FALSE(Grid()->AcceptCurrentCell());
  EXPECT_EQ(LastMessage(),
            "STS Group Turnover must be greater than zero. Click on the More button\r\nfor further information about "
            "STS Group turnover.");
  Grid()->SetCell(3, 1, "60000");
  EXPECT_TRUE(Grid()->AcceptCurrentCell());
  d.Next();
  ASSERT_EQ(d.ScreenId(), 6555);
  EXPECT_EQ(LastMessage(), "Net STS income and STS group turnover must be completed for all entities to proceed.");
  Grid()->SetCell(2, 1, "10000");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 6556);
  // Tax on $10,500 (the distributions): $675; the partnership is 10,000 / 10,500 of it.
  EXPECT_EQ(GetFieldVal(661), 675);
  EXPECT_EQ(Rows(), std::vector<std::string>{"Smith & Co|Partnership|60000|10000|96.43"});
  EXPECT_EQ(*GetFieldLst(2109), (StringList{"60000", "10000", "P"}));
}

TEST_F(EntrepreneursOffsetScreensTest, EntitiesAboveTheTurnoverLimitGiveNoOffset) {
  Distributions();
  List(2110, {"Partnership", "Smith & Co", "YES", "Trust", "Family Trust", "NO"});
  List(2112, {"Partnership", "Smith & Co", "10000", "80000"});
  d.Show(6555);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 6557);
  EXPECT_EQ(GetFieldInt(2116), 3);
}

TEST_F(EntrepreneursOffsetScreensTest, WalkingBackOverTheExplanationOnceTheOffsetHasData) {
  ScreenHistory = {6551, 6552};
  d.Show(6552);
  ExpectSoundLayout();
  d.Prev();
  EXPECT_EQ(d.ScreenId(), 6551) << "no data yet: back to the question";

  SetFieldVal(2120, 60000);
  ScreenHistory = {6551, 6552};
  d.Show(6552);
  d.Prev();
  EXPECT_EQ(d.ScreenId(), 6552);
  EXPECT_EQ(LastMessage(),
            "For data integrity reasons this button has been disabled.\r\n\r\nYou must work forward to the next "
            "question.");
  EXPECT_EQ(d.History().back(), 6552);
  EXPECT_FALSE(d.frame->NavigatingBack);
}

TEST_F(EntrepreneursOffsetScreensTest, WalkingBackWithoutAnswersEmptiesTheEntities) {
  Distributions();
  List(2110, {"Partnership", "Smith & Co", ""});
  ScreenHistory = {6552, 6554};
  d.Show(6554);
  d.Prev();
  EXPECT_EQ(d.ScreenId(), 6552);
  EXPECT_TRUE(IsNull(2110));
}

}  // namespace entrepreneursoffsetscreenstest_cpp
}  // namespace ovix::shell
