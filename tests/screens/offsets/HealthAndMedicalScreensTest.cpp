// Items T5 and T10: the private health insurance questions, the policy table with its
// rebates, checks and other funds, and the medical expenses table with its offset.
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QKeySequence>
#include <QLineEdit>
#include <QTest>

#include "screens/offsets/OffsetScreensFixture.h"
#include "shell/GridColumns.h"
#include "shell/KeyNote.h"
#include "shell/OwnWidgets.h"
#include "shell/XGrid.h"
#include "shell/XGridInplaceEdit.h"
#include "store/InterviewState.h"
#include "store/ItemOffsets.h"
#include "store/ReviewList.h"
#include "support/ui/GridWindow.h"
#include "support/ui/ScreenReaderWatch.h"
#include "support/ui/XKeys.h"

namespace ovix::shell {
namespace healthandmedicalscreenstest_cpp {

using offsettest::OffsetScreensTest;
using platform::MsgResult;
using Cells = std::vector<std::pair<int, const char*>>;

enum PolicyColumn { kStart = 0, kEnd = 1, kCover = 2, kFund = 3, kMembership = 4, kG = 5, kGross = 6,
                    kMedicare = 7, kReduction = 8, kScheme = 9, kShare = 10, kOffset = 11, kFundName = 12 };

void SetList(int field, StringList cells) { SetFieldLst(field, std::make_unique<StringList>(std::move(cells))); }

class HealthInsuranceScreensTest : public OffsetScreensTest {
 protected:
  void SetUp() override {
  }
  void ShowTable() {
    d.Show(5803);
    grid = ChildOfType<TXGrid>(d.Screen(), "XGrid1");
    ASSERT_NE(grid, nullptr);
  }
  // A policy for the whole year, then the cells given.
  void TypeRow(int row, const Cells& cells, const char* start = "01/07/2006", const char* end = "30/06/2007") {
    grid->SetCell(kStart, row, start);
    grid->SetCell(kEnd, row, end);
    for (const auto& [col, text] : cells) grid->SetCell(col, row, text);
  }
  // Leaves a cell of a row for another, as the grid reports it: where the cursor goes
  // then, or the cell left when it must stay there.
  int Leave(int row, int col, int toCol) {
    int toRow = row;
    bool enter = true;
    grid->OnExitCell(col, row, toCol, toRow, enter);
    return enter ? toCol : col;
  }
  TXGrid* grid = nullptr;
};

TEST_F(HealthInsuranceScreensTest, TheQuestionsAndTheirDeletions) {
  d.Show(5801);
  EXPECT_EQ(d.Title(), "T5 - Tax Offsets - Private Health Insurance Rebate");
  ExpectSoundLayout();
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 5802);
  ExpectSoundLayout();
  d.No();
  EXPECT_EQ(d.ScreenId(), 5803);

  struct Case {
    int screen;
    bool yes;
    MsgResult answer;
    bool kept;
  };
  for (const Case& c : {Case{5801, false, MsgResult::No, true}, Case{5801, false, MsgResult::Yes, false},
                        Case{5802, true, MsgResult::No, true}, Case{5802, true, MsgResult::Yes, false}}) {
    Jump(c.screen);
    SetFieldVal(106, 250);
    SetList(813, {"01/07/2006", "30/06/2007", "H", "MBP", "1", "500", "", "", "", "", "50", "  250.00", ""});
    d.Answer(c.answer);
    if (c.yes) d.Yes();
    else d.No();
    EXPECT_EQ(d.Section(), 28) << c.screen;
    EXPECT_EQ(IsNotNull(813), c.kept) << c.screen;
    EXPECT_EQ(GetFieldVal(106), c.kept ? 250 : 0) << c.screen;
  }
}

TEST_F(HealthInsuranceScreensTest, EachPolicyWorksOutItsRebateAndTheItemTheirTotal) {
  ShowTable();
  ExpectSoundLayout();
  TypeRow(1, {{kCover, "H"}, {kFund, "MBP"}, {kMembership, "A1"}, {kG, "500"}, {kMedicare, "0"}, {kShare, "50"}});
  TypeRow(2, {{kCover, "C"}, {kFund, "HCF"}, {kMembership, "B2"}, {kGross, "1000"}, {kReduction, "100"},
              {kShare, "100"}});
  TypeRow(3, {{kCover, "H"}, {kFund, "NIB"}, {kMembership, "C3"}, {kScheme, "400"}, {kG, "1"}, {kShare, "100"}});
  Leave(1, kStart, kEnd);  // leaving a cell of a dated row works the row out
  EXPECT_EQ(grid->Cell(kOffset, 1), "  250.00");
  EXPECT_EQ(GetFieldVal(106), 250) << "the total so far";
  d.Next();
  EXPECT_EQ(d.Section(), 28);
  ASSERT_TRUE(FieldHoldsList(813));
  const StringList& rows = *GetFieldLst(813);
  ASSERT_EQ(rows.size(), 3u * 13);
  EXPECT_EQ(rows[11], "  250.00");
  EXPECT_EQ(rows[13 + 11], "  200.00");
  EXPECT_EQ(rows[26 + kScheme], "  350") << "the old scheme's amount above its hospital limit";
  EXPECT_EQ(rows[26 + 11], "  350.00");
  EXPECT_EQ(GetFieldVal(106), 800);
  // The policies go to the return's health fund details.
  EXPECT_EQ(GetFieldStr(910), "MBP");
  EXPECT_EQ(GetFieldStr(911), "A1");
  EXPECT_EQ(GetFieldStr(912), "H");
  EXPECT_EQ(GetFieldStr(913), "HCF");
  EXPECT_FALSE(ScreenNeedsReview("TQr6_13"));
  Jump(5803);
  EXPECT_TRUE(Says("Total rebate $800")) << ScreenText();

  // Nothing left to claim: the total goes.
  grid = ChildOfType<TXGrid>(d.Screen(), "XGrid1");
  for (int r = 1; r <= 3; ++r) {
    for (int c = 12; c >= 0; --c) grid->SetCell(c, r, "");
  }
  d.Next();
  EXPECT_TRUE(IsNull(106));
}

// An old incentive scheme amount above the policy's limit, typed and left with Tab, becomes the
// limit, and the note beside the cell says why.
TEST_F(HealthInsuranceScreensTest, AnOldSchemeAmountAboveItsLimitSaysWhyItBecameTheLimit) {
  ShowTable();
  TypeRow(1, {{kCover, "H"}, {kFund, "NIB"}, {kMembership, "C3"}, {kG, "1"}, {kShare, "100"}});
  for (const auto& [typed, kept, note] : {std::tuple{"400", "  350", true}, std::tuple{"300", "300", false}}) {
    testing::ClickCell(grid, kScheme, 1);
    HideKeyNote();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
    for (int i = 0; i < 6; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    for (const char* key = typed; *key; ++key) QTest::keyClick(QApplication::focusWidget(), *key);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(grid->Cell(kScheme, 1), kept) << typed;
    EXPECT_EQ(ShownKeyNote(), note ? "\"PHIIS Amt\" became 350: the old scheme pays at most $100 a year for ancillary "
                                     "cover, $350 for hospital and $450 for combined cover, for the days the policy ran."
                                   : "")
        << typed;
  }
}

TEST_F(HealthInsuranceScreensTest, TheDatesComeFirstAndAnAmountAtGWins) {
  ShowTable();
  grid->SetCell(kG, 1, "500");
  EXPECT_EQ(grid->Cell(kG, 1), "") << "no dates yet";
  TypeRow(1, {{kGross, "900"}, {kReduction, "50"}});
  grid->SetCell(kG, 1, "500");
  EXPECT_EQ(grid->Cell(kGross, 1), "");
  EXPECT_EQ(grid->Cell(kReduction, 1), "");
  EXPECT_EQ(grid->Cell(kG, 1), "500");
  // Going on to the gross premium with an amount at G is sent past it, and past the reduction.
  EXPECT_EQ(Leave(1, kG, kGross), kMedicare);
  EXPECT_EQ(LastMessage(), "As you have entered an amount shown at G, gross premium is not required.");
  EXPECT_EQ(Leave(1, kMedicare, kReduction), kScheme);
  EXPECT_EQ(LastMessage(), "As you have entered an amount shown at G, premium reduction amount is not required.");
  EXPECT_EQ(Leave(1, kMedicare, kShare), kShare);
}

TEST_F(HealthInsuranceScreensTest, WrongDatesAreEmptiedWhenTheCellIsLeft) {
  struct Case {
    const char* start;
    const char* end;
    int emptied;
    const char* message;
  };
  const Case cases[] = {
      {"30/06/2006", "30/06/2007", kStart, "Start Date must be within current financial year"},
      {"01/07/2007", "30/06/2007", kStart, "Start Date must be within current financial year"},
      {"01/01/2007", "31/12/2006", kEnd, "End Date entered is before Start Date, please correct before proceeding"},
  };
  for (const Case& c : cases) {
    ShowTable();
    TypeRow(1, {{kG, "100"}, {kShare, "100"}}, c.start, c.end);
    EXPECT_EQ(Leave(1, kG, kShare), kG) << "the cursor stays in the cell left";
    EXPECT_EQ(LastMessage(), c.message) << c.start;
    EXPECT_EQ(grid->Cell(c.emptied, 1), "") << c.start;
    Jump(5802);
  }
}

TEST_F(HealthInsuranceScreensTest, TheTableIsCheckedBeforeItIsLeft) {
  const Cells complete = {{kCover, "H"}, {kFund, "MBP"}, {kMembership, "A1"}, {kG, "500"}, {kShare, "100"}};
  const auto with = [&complete](std::initializer_list<std::pair<int, const char*>> changes) {
    Cells cells = complete;
    for (const auto& change : changes) cells.push_back(change);
    return cells;
  };
  struct Case {
    Cells cells;
    const char* start;
    const char* end;
    std::string message;
  };
  const Case cases[] = {
      {with({{kFund, "XYZ"}}), "01/07/2006", "30/06/2007",
       "XYZ is an incorrect Health Fund Identification code.\rPlease check details of the Health Fund Id and enter the "
       "correct code"},
      {with({{kShare, ""}}), "01/07/2006", "30/06/2007",
       "You must enter your share %. Valid values are between 0 and 100"},
      {with({}), "", "30/06/2007", "Start Date must be entered."},
      {with({{kG, ""}}), "01/07/2006", "30/06/2007", "Either G or Gross Premium amount must be entered."},
      {with({{kCover, ""}}), "01/07/2006", "30/06/2007", "Cover Type must be entered."},
      {with({{kMembership, ""}}), "01/07/2006", "30/06/2007", "Membership Number must be entered."},
  };
  for (const Case& c : cases) {
    ClearField(813);
    ShowTable();
    TypeRow(1, c.cells, c.start, c.end);
    grid->SetCell(kStart, 1, c.start);
    d.Next();
    EXPECT_EQ(d.ScreenId(), 5803) << c.message;
    EXPECT_EQ(LastMessage(), c.message);
    EXPECT_TRUE(IsNull(813)) << "a refused table is not stored: " << c.message;
    grid->SetCell(kFund, 1, "MBP");  // walking back is refused only for an unregistered fund
    Jump(5802);
  }
  // Walking back passes a missing share, not a fund outside the register.
  ShowTable();
  TypeRow(1, with({{kShare, ""}}));
  Jump(5802);
  EXPECT_EQ(d.ScreenId(), 5802);
  ShowTable();
  TypeRow(1, with({{kFund, "XYZ"}}));
  Jump(5802);
  EXPECT_EQ(d.ScreenId(), 5803);
}

TEST_F(HealthInsuranceScreensTest, AFundOutsideTheRegisterNeedsItsName) {
  ShowTable();
  TypeRow(1, {{kCover, "H"}, {kFund, "OTH"}, {kMembership, "A1"}, {kG, "300"}, {kShare, "100"}});
  TypeRow(2, {{kCover, "A"}, {kFund, "MBP"}, {kMembership, "B2"}, {kG, "100"}, {kShare, "100"}});
  d.Next();
  ASSERT_EQ(d.ScreenId(), 5804);
  EXPECT_TRUE(FieldChecked(962));
  ExpectSoundLayout();
  grid = ChildOfType<TXGrid>(d.Screen(), "XGrid1");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->rowCount(), 4) << "at least four rows";
  EXPECT_TRUE(grid->IsColumnReadOnly(kG));
  d.Next();
  EXPECT_EQ(d.ScreenId(), 5804);
  EXPECT_EQ(LastMessage(),
            "Please enter the Name of the private health fund insurance fund\rin the Other Fund Details column in the "
            "table.");
  // A name typed beside a registered fund goes when its row is clicked.
  grid->SetCell(kFundName, 2, "Somebody");
  emit grid->cellClicked(1, 0);
  EXPECT_EQ(grid->Cell(kFundName, 2), "");
  grid->SetCell(kFundName, 1, "Country Health Fund");
  d.Next();
  EXPECT_EQ(d.Section(), 28);
  EXPECT_EQ((*GetFieldLst(813))[12], "Country Health Fund");
}

class MedicalExpensesScreensTest : public OffsetScreensTest {
 protected:
  void ShowTable(int status = 1) {
    SetFieldInt(2118, status);
    d.Show(6302);
    grid = ChildOfType<TXGrid>(d.Screen(), "XGrid1");
    ASSERT_NE(grid, nullptr);
  }
  // A key let go in an amount column works the offset out again.
  void KeyUp(int row) {
    grid->setCurrentCell(row - 1, 1);
    QTest::keyRelease(grid, Qt::Key_0);
  }
  TXGrid* grid = nullptr;
};

TEST_F(MedicalExpensesScreensTest, TheTextFollowsTheStatementsDownload) {
  struct Case {
    int status;
    int section;
    bool statement;
  };
  for (const Case& c : {Case{0, 1, true}, Case{1, 2, false}, Case{2, 2, false}, Case{3, 3, false}}) {
    ShowTable(c.status);
    EXPECT_EQ(d.Title(), "T10 - Tax Offsets - Medical Expenses over the threshold amount");
    EXPECT_EQ(ChildOfType<TTextLbl>(d.Screen(), "TextLbl1")->CurrentSection(), c.section) << c.status;
    EXPECT_EQ(ChildOfType<TTextLbl>(d.Screen(), "StatementLbl")->isVisible(), c.statement) << c.status;
    ExpectSoundLayout();
  }
}

TEST_F(MedicalExpensesScreensTest, TheOffsetIsAFifthOfTheNetExpensesAboveTheThreshold) {
  ShowTable();
  EXPECT_EQ(GetFieldVal(221), 0);
  grid->SetCell(1, 1, "900");
  EXPECT_EQ(grid->Cell(1, 1), "") << "the description comes first";
  for (const auto& [row, cells] : {std::pair{1, std::vector<const char*>{"Dentist", "1200", "200"}},
                                   std::pair{2, std::vector<const char*>{"Surgery", "1600", "85"}}}) {
    for (int c = 0; c < 3; ++c) grid->SetCell(c, row, cells[static_cast<std::size_t>(c)]);
  }
  KeyUp(2);
  EXPECT_EQ(grid->Cell(3, 1), "    1000");
  EXPECT_EQ(grid->Cell(3, 2), "    1515");
  EXPECT_EQ(GetFieldVal(221), 203);  // (2,515 - 1,500) x 20% = 203
  EXPECT_TRUE(Says("tax offset to be: $203")) << ScreenText();
  MarkForReview("TQ40_01");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 6401);
  EXPECT_FALSE(ScreenNeedsReview("TQ40_01"));
  ASSERT_TRUE(FieldHoldsList(500));
  EXPECT_EQ((*GetFieldLst(500))[7], "    1515");
  EXPECT_EQ(GetFieldVal(221), 203);
}

// Typed into a described row key by key, the gross amount's net and the offset line follow
// each key, in the cell's editor as it is typed (not only once the editor is closed); a reader
// is told the offset line as it changes. Mended in the middle of the figure, the caret stays
// where the user put it.
TEST_F(MedicalExpensesScreensTest, TheNetAndTheOffsetFollowEachKeyTypedInACell) {
  testing::ScreenReaderWatch reader;
  ShowTable();
  TTextLbl* offset = ChildOfType<TTextLbl>(d.Screen(), "OffsetLbl");
  ASSERT_NE(offset, nullptr);
  testing::ClickCell(grid, 0, 1);
  for (char key : std::string("Dentist")) QTest::keyClick(QApplication::focusWidget(), key);
  testing::XKeyClick(nullptr, Qt::Key_Tab);
  ASSERT_EQ(grid->currentColumn(), 1);
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    const char *gross, *net;
    int offset;
  };
  const Step steps[] = {
      {Qt::Key_3, {}, "3", "       3", 0},           {Qt::Key_1, {}, "31", "      31", 0},
      {Qt::Key_0, {}, "310", "     310", 0},         {Qt::Key_0, {}, "3100", "    3100", 320},
      // 3100 becomes 3600: the caret goes back over "100", "1" is selected and 6 typed over it.
      {Qt::Key_Left, {}, "3100", "    3100", 320},   {Qt::Key_Left, {}, "3100", "    3100", 320},
      {Qt::Key_Left, {}, "3100", "    3100", 320},   {Qt::Key_Right, Qt::ShiftModifier, "3100", "    3100", 320},
      {Qt::Key_6, {}, "3600", "    3600", 420},      {Qt::Key_Backspace, {}, "300", "     300", 0},
      {Qt::Key_5, {}, "3500", "    3500", 400},
  };
  for (const Step& s : steps) {
    testing::XKeyClick(nullptr, s.key, s.mods);
    const std::string what = "after " + QKeySequence(QKeyCombination(s.mods, s.key)).toString().toStdString() + " the gross amount is " + s.gross;
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << what;
    EXPECT_EQ(editor->text().toStdString(), s.gross) << what;
    EXPECT_EQ(grid->Cell(1, 1), s.gross) << what;
    EXPECT_EQ(grid->Cell(3, 1), s.net) << what;
    EXPECT_EQ(GetFieldVal(221), s.offset) << what;
    const std::string line = "Ovix has worked out your tax offset to be: $" + std::to_string(s.offset);
    EXPECT_TRUE(Says(line)) << what << ": " << ScreenText();
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(offset);
    ASSERT_NE(heard, nullptr);
    EXPECT_EQ(heard->text(QAccessible::Name).toStdString(), line) << what;
    EXPECT_EQ(reader.HeldName(offset).toStdString(), line) << what << ": told as it changed";
  }
  ASSERT_NE(grid->CellEditor(), nullptr);
  EXPECT_EQ(grid->CellEditor()->cursorPosition(), 2) << "the caret stays after the mended digit";
}

// As keys are typed the offset moves by the change of the row typed in, and the totals under
// the table by the change of the cell; whatever happens to the table between the keys (a row
// deleted or inserted, a cell pasted into, a description emptied and its net with it, the
// screen shown again) they stay what the whole table gives: each net as its row gives it, the
// offset on the total of the nets, and each column's total as its cells add up afresh.
TEST_F(MedicalExpensesScreensTest, TheOffsetStaysWhatTheWholeTableGivesAcrossEditsOfItsRows) {
  SetList(500, {"GP visits", "640", "320", "", "Dentist", "1850", "400", "", "Physio", "900", "", "",
                "Optometrist", "310", "110", "", "Specialist", "1200", "600", ""});
  ShowTable();
  const auto sameAsWhole = [this](const std::string& after, int offset) {
    OffsetRows shown = grid->Rows();
    OffsetRows whole = shown;
    const Extended total = WorkOutMedicalExpenseRows(whole);
    EXPECT_EQ(shown, whole) << after << ": every net as its row gives it";
    EXPECT_EQ(grid->ColumnTotal(3), total) << after;
    ASSERT_NE(grid->Totals(), nullptr);
    for (int c = 1; c <= 3; ++c) {
      EXPECT_EQ(grid->Totals()->Figure(c), GridColumnTotalText(grid->Column(c), shown, c)) << after << ", column " << c;
    }
    EXPECT_EQ(GetFieldVal(221), MedicalExpensesOffset(total)) << after;
    if (offset < 0) return;  // between the keys of a figure
    EXPECT_EQ(GetFieldVal(221), offset) << after;
    EXPECT_TRUE(Says("tax offset to be: $" + std::to_string(offset))) << after << ": " << ScreenText();
  };
  // Keys typed into a cell clicked (its text selected), "\b" a Backspace; the table checked
  // after each key.
  const auto type = [&](int col, int row, const std::string& keys, int offset) {
    testing::ClickCell(grid, col, row);
    const std::string where = " in row " + std::to_string(row) + " column " + std::to_string(col);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (keys[i] == '\b') testing::XKeyClick(nullptr, Qt::Key_Backspace);
      else QTest::keyClick(QApplication::focusWidget(), keys[i]);
      const std::string typed = "\"" + keys.substr(0, i + 1) + "\" typed" + where;
      sameAsWhole(typed, i + 1 < keys.size() ? -1 : offset);
    }
  };
  // 320 + 1,450 + 900 + 200 + 600 = 3,470: (3,470 - 1,500) x 20% = 394.
  sameAsWhole("shown", 394);
  type(1, 2, "2000", 424);    // the dentist's net 1,600
  type(2, 5, "750", 394);     // the specialist's net 450
  type(1, 2, "1", 0);         // the dentist's net -399: 1,471 in all
  type(1, 2, "20001\b", 394);  // back to 1,600
  // The physio's row deleted: 3,470 - 900.
  testing::ClickCell(grid, 1, 3);
  d.Answer(MsgResult::OK);
  testing::XKeyClick(nullptr, Qt::Key_Delete, Qt::ControlModifier);
  ASSERT_EQ(grid->Cell(0, 3), "Optometrist");
  sameAsWhole("a row deleted", 214);
  // A row inserted at the top and typed into: the optician's 250.
  testing::ClickCell(grid, 0, 1);
  testing::XKeyClick(nullptr, Qt::Key_Insert, Qt::ControlModifier);
  ASSERT_EQ(grid->Cell(0, 2), "GP visits");
  type(0, 1, "Optician", 214);
  type(1, 1, "250", 264);
  // Pasted into the optometrist's gross: 1,310 - 110.
  QApplication::clipboard()->setText("1310");
  testing::ClickCell(grid, 1, 4);
  testing::XKeyClick(nullptr, Qt::Key_V, Qt::ControlModifier);
  ASSERT_EQ(grid->Cell(1, 4), "1310");
  sameAsWhole("pasted", 464);
  // The GP's description emptied: its net of 320 goes with it.
  type(0, 2, "\b", 400);
  EXPECT_EQ(grid->Cell(3, 2), "");
  // Shown again, and typed into once more: the specialist's gross 1,200 becomes 1,900.
  d.Next();
  ASSERT_EQ(d.ScreenId(), 6401);
  ShowTable();
  sameAsWhole("shown again", 400);
  type(1, 5, "1900", 540);
}

TEST_F(MedicalExpensesScreensTest, ANonResidentCannotClaimAndAnOldAmountBecomesATable) {
  SetFieldChecked(3);
  SetFieldVal(221, 300);
  d.Show(6301);
  EXPECT_EQ(d.ScreenId(), 6303);
  EXPECT_EQ(d.ScreenClass(), "TQ40_02");
  EXPECT_TRUE(IsNull(221));
  ExpectSoundLayout();
  d.Next();
  EXPECT_EQ(d.ScreenId(), 6406) << "the next item says the same to a non-resident";

  SetFieldUnchecked(3);
  ResetFieldAs(500, dtCurrency);
  SetFieldVal(500, 2000);
  ShowTable();
  EXPECT_EQ(GetFieldType(500), dtList);
  EXPECT_TRUE(IsNull(500));
}

}  // namespace healthandmedicalscreenstest_cpp
}  // namespace ovix::shell
