/*
 * Drives the salary, allowances and ETP screens (501 to 504, 601, 602, 701 to 703) the way a user
 * would, and checks what each one asks, refuses, stores and leads to. Values go into a grid or
 * edit through the driver `d`, Next runs the screen's checks, and the result is read back from the
 * field store, the worksheets or the driver's message list. The store and the worksheets outlive a
 * single showing of a screen, so a later d.Show brings back what an earlier Next stored. Several
 * tests build on that, and others clear the table or the fields between cases to avoid it.
 */
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

#include "platform/qt/QtText.h"
#include "screens/income/IncomeScreenSupport.h"
#include "shell/ChildForm.h"
#include "shell/DormantAccessibility.h"
#include "shell/FrameWnd.h"
#include "shell/GridAccessibility.h"
#include "shell/KeyNote.h"
#include "shell/OwnWidgets.h"
#include "shell/ScreenAccessibility.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "shell/XGridInplaceEdit.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/ReviewList.h"
#include "store/Worksheets.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/ScreenLayout.h"

namespace ovix::shell {
namespace salarywagesscreenstest_cpp {

using platform::MsgResult;
using testing::FillGrid;
using testing::kCannotExceed;
using testing::InterviewDriver;

// Compared whole with what the screen shows, so the wording and punctuation must match exactly.
// For this message the payer table stops Next once per visit; other messages there stop it until
// the row is put right.
constexpr const char* kTaxAboveIncome =
    "The amount you entered at \"Tax Withheld\" exceeds the amount of income shown. Please check your payment summary "
    "to ensure that you have entered the correct amounts, or check the amounts with the payer.";
// The \r characters are part of the expected text, because the comparison is made against the
// message exactly as the driver recorded it.
constexpr const char* kDataExists =
    "Data exists for this item\r\rAre you sure you want to delete it?\r\rIf you select 'Yes' all data for this item "
    "will be lost";

// Adds the worksheet tables to what the income screens' fixture prepares and cleans up. They are
// emptied before and after each test, since the ETP tests count rows: a worksheet left behind by
// one test would turn an expected 2 into 3.
class SalaryWagesScreensTest : public testing::IncomeScreensTest {
 protected:
  void SetUp() override {
    IncomeScreensTest::SetUp();
    ResetWorksheetState();
  }
  void TearDown() override {
    IncomeScreensTest::TearDown();
    ResetWorksheetState();
  }
  // Searches the screen on show by object name at the time of the call, and gives null when it has
  // no such box. Call it again after a d.Show instead of keeping the pointer.
  QComboBox* Combo(const char* name) const { return d.Screen()->findChild<QComboBox*>(name); }
  TTextLbl* Label(const char* name) const { return d.Label(name); }
};

// Nothing is filled in on the way, so this also pins that an untouched occupation screen and an
// empty payer table let Next through.
TEST_F(SalaryWagesScreensTest, SalaryItemWalksToThePayerTable) {
  d.Show(501);
  EXPECT_EQ(d.Title(), "1 & 3 - Income - Salary or Wages");
  EXPECT_TRUE(d.Visible(d.frame->BtnYes));
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 502);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 503);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 504);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 601);
}

// Both answers lead to 601; only what is left in the store differs. The first half declines the
// deletion, which leaves the data in place for the second half to be asked about again and then
// lose.
TEST_F(SalaryWagesScreensTest, SalaryNoAsksBeforeDeletingAndMovesOnEitherWay) {
  SetFieldStr(39, "Teacher");
  // Field 404 holds the table as one flat list, eight strings to a row: ABN, name, gross, lump sum
  // A, type, lump sum B, tax, and one more that is empty here. So 50000 is the gross and 12000 the
  // tax.
  auto rows = std::make_unique<StringList>(StringList{"", "School", "50000", "", "", "", "12000", ""});
  SetFieldLst(404, std::move(rows));
  SetFieldVal(42, 50000);
  MarkForReview("TQ03_03");

  d.Show(501);
  // The reply is set before No is pressed, because the question comes up while that press is being
  // handled.
  d.Answer(MsgResult::No);
  d.No();
  EXPECT_EQ(d.ScreenId(), 601) << "kept, and on all the same";
  EXPECT_EQ(d.Messages(), (std::vector<std::string>{kDataExists}));
  EXPECT_EQ(GetFieldStr(39), "Teacher");
  EXPECT_TRUE(ScreenNeedsReview("TQ03_03"));
  EXPECT_EQ(GetFieldVal(42), 50000) << "the totals follow the table";

  d.Show(501);
  d.Answer(MsgResult::Yes);
  d.No();
  EXPECT_EQ(d.ScreenId(), 601);
  // Yes takes the occupation, the payer table, the total drawn from it and the review mark
  // together. Any one left behind would still reach the return after the user had said there was
  // no salary.
  EXPECT_TRUE(IsNull(39));
  EXPECT_TRUE(IsNull(404));
  EXPECT_TRUE(IsNull(42));
  EXPECT_FALSE(ScreenNeedsReview("TQ03_03"));
}

// Follows a choice through the two linked lists into the store, back onto the screen, and away
// again by keyboard. The particular list is refilled whenever the broad choice changes, so each
// half sets the broad box first.
TEST_F(SalaryWagesScreensTest, OccupationListsAndWhatTheyStore) {
  d.Show(503);
  QComboBox* broad = Combo("cmbBroad");
  QComboBox* particular = Combo("cmbParticular");
  ASSERT_NE(broad, nullptr);
  // A broad occupation appears once, however many particular ones it has.
  EXPECT_EQ(broad->findText("Accountant"), broad->findText("Accountant", Qt::MatchExactly));
  // Counted by hand, since findText stops at the first match and would not notice a second
  // "Accountant". Each comparison adds 1 when true and 0 when false.
  int accountants = 0;
  for (int i = 0; i < broad->count(); ++i) accountants += broad->itemText(i) == "Accountant";
  EXPECT_EQ(accountants, 1);

  // Without a particular occupation the second list is empty and greyed.
  broad->setCurrentIndex(broad->findText("Airline pilot"));
  EXPECT_EQ(particular->count(), 0);
  EXPECT_FALSE(particular->isEnabled());
  EXPECT_TRUE(Label("OccupationLbl")->isVisibleTo(d.Screen())) << "airline employees have their own information";

  // With them, one must be chosen.
  broad->setCurrentIndex(broad->findText("Accountant"));
  EXPECT_EQ(particular->count(), 2);
  EXPECT_TRUE(particular->isEnabled());
  d.Next();
  EXPECT_EQ(d.ScreenId(), 503);
  EXPECT_EQ(LastMessage(),
            "As you have selected a broad occupation category you must also choose a more particular occupation in "
            "the second drop down menu.");
  particular->setCurrentIndex(particular->findText("- Tax agent"));
  d.Next();
  ASSERT_EQ(d.ScreenId(), 504);
  // The two choices are kept apart in 587 and 2299 so that the lists can be restored, and joined
  // with a blank in 39: "Accountant" and "- Tax agent" give "Accountant - Tax agent". The dash
  // belongs to the particular name itself.
  EXPECT_EQ(GetFieldStr(587), "Accountant");
  EXPECT_EQ(GetFieldStr(2299), "- Tax agent");
  EXPECT_EQ(GetFieldStr(39), "Accountant - Tax agent");
  // The code is checked for its type as well as its value, so a code stored as the text "2211"
  // would fail here.
  EXPECT_EQ(GetFieldType(38), dtNumeric);
  EXPECT_EQ(GetFieldInt(38), 2211);

  // Shown again, the lists show what was stored; Backspace takes a choice away.
  d.Show(503);
  EXPECT_EQ(Combo("cmbBroad")->currentText(), "Accountant");
  EXPECT_EQ(Combo("cmbParticular")->currentText(), "- Tax agent");
  Combo("cmbBroad")->setFocus();
  QTest::keyClick(Combo("cmbBroad"), Qt::Key_Backspace);
  EXPECT_EQ(Combo("cmbBroad")->currentIndex(), -1);
  // A name typed with its blanks finds its occupation; a blank typed first takes it away.
  QTest::keyClicks(Combo("cmbBroad"), "Airline pilot");
  // The blank inside the name has to be taken as part of the search. Only a blank that starts the
  // typing clears the choice, which the next keys show.
  EXPECT_EQ(Combo("cmbBroad")->currentText(), "Airline pilot");
  EXPECT_TRUE(Label("OccupationLbl")->isVisibleTo(d.Screen()));
  d.frame->BtnNext->setFocus();  // away and back: typing starts afresh
  Combo("cmbBroad")->setFocus();
  QTest::keyClick(Combo("cmbBroad"), Qt::Key_Space);
  EXPECT_EQ(Combo("cmbBroad")->currentIndex(), -1);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 504);
  // Leaving both lists without a choice is accepted, and it overwrites the earlier answer: 587
  // goes from "Accountant" to empty and the code in 38 from 2211 to null.
  EXPECT_EQ(GetFieldStr(587), "");
  EXPECT_TRUE(IsNull(38));
}

// One filling of the payer table and what Next should make of it. The name serves only to tell the
// cases apart when an expectation fails.
struct PayerCase {
  const char* name;
  std::vector<std::vector<std::string>> rows;  // ABN, name, gross, A, type, B, tax
  const char* message;                         // null: the table passes
};

// Each case starts on a new visit to 504, so the once-only tax warning is ready again, and
// replaces whatever rows an earlier passing case stored. A refused case must stay on 504 with its
// message; a passing one must reach 601 without adding any.
TEST_F(SalaryWagesScreensTest, PayerTableChecksEachRow) {
  const char* grossWithoutTax =
      "You have entered an amount of Gross Salary without showing an amount\rof Tax Withheld.  Please enter the "
      "amount of Tax Withheld as shown on\ryour payment Summary. If no tax was withheld, please enter '0' in\rthe "
      "Tax Withheld Column.";
  const char* lumpBWithoutTax =
      "You have entered an amount of Lump Sum B without showing an amount\rof Tax Withheld.  Please enter the "
      "amount of Tax Withheld as shown on\ryour payment Summary. If no tax was withheld, please enter '0' in\rthe "
      "Tax Withheld Column.";
  // The tax is compared with gross, lump sum A and lump sum B together, and may equal them. With
  // 500 + 300 + 200 = 1000 a tax of 1000 passes, while 1000.01 against a gross of 1000 is stopped.
  // A typed 0 in lump sum A counts as no lump sum, so no type is asked for.
  const PayerCase cases[] = {
      {"complete", {{"", "Shop", "30000", "", "", "", "6000"}}, nullptr},
      {"gross without tax", {{"", "Shop", "30000", "", "", "", ""}}, grossWithoutTax},
      {"lump sum B without tax", {{"", "Shop", "", "", "", "800", ""}}, lumpBWithoutTax},
      {"lump sum A typed as 0 needs no type", {{"", "Shop", "30000", "0", "", "", "6000"}}, nullptr},
      {"lump sum A without type", {{"", "Shop", "30000", "10", "", "", "6000"}},
       "Type code must be present when Lump Sum A is present."},
      {"tax equal to the income", {{"", "Shop", "1000", "", "", "", "1000"}}, nullptr},
      {"tax above the income", {{"", "Shop", "1000", "", "", "", "1000.01"}}, kTaxAboveIncome},
      {"the income is the three amounts", {{"", "Shop", "500", "300", "T", "200", "1000"}}, nullptr},
  };
  for (const PayerCase& c : cases) {
    d.Show(504);
    // Must come after d.Show, which loads the stored table into the grid; otherwise the rows of
    // the last passing case would be checked along with this one.
    Grid()->ClearRows();
    FillGrid(Grid(), c.rows);
    // The driver's message list runs on across the cases, so a passing case is judged by the list
    // not growing instead of by its being empty.
    const std::size_t before = d.Messages().size();
    d.Next();
    if (c.message) {
      EXPECT_EQ(d.ScreenId(), 504) << c.name;
      EXPECT_EQ(LastMessage(), c.message) << c.name;
    } else {
      EXPECT_EQ(d.ScreenId(), 601) << c.name;
      EXPECT_EQ(d.Messages().size(), before) << c.name;
    }
  }
}

// The first Next is refused because Shop has a gross without a tax. Once that is filled in, the
// second Next goes on although Cafe shows 500 of tax on 100 of income: any refusal during a visit
// uses up the tax warning, not just the warning itself.
TEST_F(SalaryWagesScreensTest, PayerTableWarnsOfTaxAboveIncomeOnlyUntilARefusal) {
  d.Show(504);
  FillGrid(Grid(), {{"", "Shop", "30000", "", "", "", ""}, {"", "Cafe", "100", "", "", "", "500"}});
  d.Next();
  ASSERT_EQ(d.ScreenId(), 504);
  Grid()->SetCell(6, 1, "6000");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 601) << "the second row's tax is not warned about on this visit";

  // A fresh visit warns once, with the focus on the tax withheld the warning names, and the
  // next Next goes on.
  d.Show(504);
  // The rows stored by the Next that went through are loaded again here, so Cafe's 500 against 100
  // is met with no refusal before it, and this time it warns.
  d.Next();
  ASSERT_EQ(d.ScreenId(), 504);
  EXPECT_EQ(LastMessage(), kTaxAboveIncome);
  // currentRow counts from 0, as Qt does, while Cell and SetCell count rows from 1. Row 1 here is
  // therefore Cafe, the second row. Columns count from 0 in both.
  EXPECT_EQ(Grid()->currentRow(), 1);
  EXPECT_EQ(Grid()->currentColumn(), 6) << "Tax Withheld";
  d.Next();
  EXPECT_EQ(d.ScreenId(), 601);
}

TEST_F(SalaryWagesScreensTest, PayerRowsKeepNoTaxWithoutIncomeAndNoTypeWithoutLumpSumA) {
  d.Show(504);
  FillGrid(Grid(), {{"", "Shop", "30000", "20", "R", "", "6000"}});
  // Emptying lump sum A takes the type with it, but the tax stays because the gross of 30000 still
  // supports it.
  Grid()->SetCell(3, 1, "");
  EXPECT_EQ(Grid()->Cell(4, 1), "");
  EXPECT_EQ(Grid()->Cell(6, 1), "6000");
  // With the gross gone as well, no income is left in the row, so the tax of 6000 is emptied too.
  Grid()->SetCell(2, 1, "");
  EXPECT_EQ(Grid()->Cell(6, 1), "");
}

// A cell that the payer table's own rule empties after the user typed in the row: the cell
// goes empty where the user sees it, a note beside it says why (no sound needed), and a
// screen reader is told the same words.
class PayerTableEmptiedCellsTest : public SalaryWagesScreensTest {
 protected:
  void SetUp() override {
    SalaryWagesScreensTest::SetUp();
    SetAssistiveTechnologyListening(true);
    alerts.clear();
    // The watcher holds a pointer to this fixture, so TearDown has to remove it before the fixture
    // goes. An alert without an accessible interface is recorded as an empty string, so that it
    // still counts where a test expects no alerts at all.
    WatchAccessibilityEvents([this](QAccessibleEvent* e) {
      if (e->type() != QAccessible::Alert) return;
      const QAccessibleInterface* iface = e->accessibleInterface();
      alerts.push_back(iface ? iface->text(QAccessible::Name).toStdString() : std::string());
    });
  }
  void TearDown() override {
    WatchAccessibilityEvents(nullptr);
    SetAssistiveTechnologyListening(false);
    HideKeyNote();
    SalaryWagesScreensTest::TearDown();
  }
  // The focus widget is looked up for each key, because a key can open a cell editor or move the
  // focus. Events are processed in between so that the next key goes where a user's would. Some
  // widget must hold the focus before the call.
  static void Type(const char* text) {
    for (const char* p = text; *p; ++p) {
      QTest::keyClick(QApplication::focusWidget(), *p);
      QApplication::processEvents();
    }
  }
  static void Press(Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key);
    QApplication::processEvents();
  }
  // Takes the row from 1, like Cell and SetCell, and the column from 0; the model counts both from
  // 0, hence row - 1. The click goes to the viewport because visualRect gives its position in
  // viewport coordinates.
  void ClickCell(int col, int row) {
    TXGrid* grid = Grid();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(row - 1, col)).center());
    QApplication::processEvents();
  }
  // The accessible names announced by alerts, in the order they came. Tests clear it after filling
  // the grid, just before the keys they want to judge.
  std::vector<std::string> alerts;
};

TEST_F(PayerTableEmptiedCellsTest, AnEmptiedCellSaysWhyBesideItAndToAScreenReader) {
  const std::string typeNote = "Type emptied: a type is kept only beside an amount of Lump Sum A.";
  const std::string taxNote =
      "Tax Withheld emptied: it is kept only beside an amount of Gross Salary, Lump Sum A or Lump Sum B.";
  // Column numbers of the payer table, counted from 0: ABN is 0, name 1, gross 2 and lump sum B 5.
  enum { kLumpA = 3, kType = 4, kTax = 6 };
  // One row and the keys typed into it. `emptied` lists the columns the table's rule should clear,
  // and `note` is the whole text expected both beside the cell and from the screen reader.
  struct Case {
    const char* what;
    std::vector<std::string> row;  // the row before the user types
    int col;                       // the cell clicked
    std::vector<Qt::Key> keys;     // pressed there first (to empty what it holds)
    const char* typed;
    std::vector<int> emptied;
    std::string note;
  };
  // F2 opens the cell for editing and the two Backspaces remove the two digits of 20. With a gross
  // of 30000 beside it only the type goes; where 20 was the only income the tax goes as well, and
  // the two reasons are joined by a blank, the tax first.
  const Case cases[] = {
      {"a type picked before any lump sum A", {"", "", "30000", "", "", "", "6000"}, kType, {}, "R", {kType}, typeNote},
      {"lump sum A taken from beside its type",
       {"", "", "30000", "20", "T", "", "6000"},
       kLumpA,
       {Qt::Key_F2, Qt::Key_Backspace, Qt::Key_Backspace},
       "",
       {kType},
       typeNote},
      {"tax withheld typed before any income", {}, kTax, {}, "500", {kTax}, taxNote},
      {"the only income taken away",
       {"", "", "", "20", "R", "", "6000"},
       kLumpA,
       {Qt::Key_F2, Qt::Key_Backspace, Qt::Key_Backspace},
       "",
       {kType, kTax},
       taxNote + " " + typeNote},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    d.Show(504);
    Grid()->ClearRows();
    FillGrid(Grid(), {c.row});
    // Done after the row is filled, so that the note and the alerts checked below can only come
    // from the clicks and keys that follow.
    HideKeyNote();
    alerts.clear();
    ClickCell(c.col, 1);
    for (Qt::Key k : c.keys) Press(k);
    Type(c.typed);
    Press(Qt::Key_Tab);  // on to the next cell, as the user goes on
    for (int col : c.emptied) EXPECT_EQ(Grid()->Cell(col, 1), "") << "column " << col;
    EXPECT_EQ(ShownKeyNote(), c.note);
    EXPECT_EQ(KeyNoteControl(), Grid()->viewport());
    // Searches for the note among the alerts instead of comparing the whole list, so other
    // announcements made along the way do not fail the case.
    EXPECT_NE(std::find(alerts.begin(), alerts.end(), c.note), alerts.end()) << "a screen reader hears nothing";
  }
}

TEST_F(PayerTableEmptiedCellsTest, TheNoteStaysWhileTheUserTypesOnAndAKeptValueSaysNothing) {
  d.Show(504);
  ClickCell(2, 1);
  Type("30000");
  Press(Qt::Key_Tab);
  // The first Tab leaves the gross for lump sum A and this one passes over it to the type, so that
  // the T is typed beside an empty amount and gets emptied by the Tab that follows.
  Press(Qt::Key_Tab);  // no lump sum A
  Type("T");
  Press(Qt::Key_Tab);
  ASSERT_EQ(Grid()->Cell(4, 1), "");
  const std::string note = ShownKeyNote();
  ASSERT_FALSE(note.empty());
  Type("800");  // lump sum B, typed straight on
  EXPECT_EQ(Grid()->Cell(5, 1), "800") << "typing goes on in the next cell";
  EXPECT_EQ(ShownKeyNote(), note) << "the reason went before the user could read it";

  // A type beside a lump sum A stays, and nothing is said of it.
  HideKeyNote();
  alerts.clear();
  Grid()->ClearRows();
  ClickCell(3, 1);
  Type("20");
  Press(Qt::Key_Tab);
  Type("R");
  Press(Qt::Key_Tab);
  EXPECT_EQ(Grid()->Cell(4, 1), "R");
  EXPECT_EQ(ShownKeyNote(), "");
  EXPECT_EQ(alerts, std::vector<std::string>{});
}

// Two payers are followed from the grid to the return's labels: the first row gives 40 to 42, the
// second 44 and 45, and the lump sums go to fields of their own.
TEST_F(SalaryWagesScreensTest, PayerTableTotalsTheItemLabels) {
  MarkForReview("TQ03_07");
  d.Show(504);
  FillGrid(Grid(), {{"53004085616", "Shop", "30000", "1000", "T", "400", "6000"},
                    {"", "Cafe", "5000", "", "", "", "500"}});
  d.Next();
  ASSERT_EQ(d.ScreenId(), 601);
  // The review mark on the table's screen is dropped when Next accepts the table.
  EXPECT_FALSE(ScreenNeedsReview("TQ03_07"));
  // The ABN is put in as bare digits and stored grouped 2-3-3-3.
  EXPECT_EQ(GetFieldStr(40), "53 004 085 616");
  EXPECT_EQ(GetFieldVal(41), 6000);
  EXPECT_EQ(GetFieldVal(42), 30000);
  EXPECT_EQ(GetFieldVal(44), 500);
  EXPECT_EQ(GetFieldVal(45), 5000);
  EXPECT_EQ(GetFieldVal(58), 1000);
  // 5% of the 400 in the first row is 20; the second row has no lump sum B to add.
  EXPECT_EQ(GetFieldVal(60), 20);  // 5% of lump sum B
  ASSERT_TRUE(FieldHoldsList(404));
  // Two rows of eight strings each.
  EXPECT_EQ(GetFieldLst(404)->size(), 16u);
}

// Unlike the payer table, the tax here must stay below the gross: 999 on 1000 passes and 1000 on
// 1000 is refused. A typed 0 counts as an answer while a blank does not, so "Tips" with 300 and 0
// goes through.
TEST_F(SalaryWagesScreensTest, AllowancesTableRefusesTaxEqualToTheIncome) {
  struct Case {
    std::vector<std::string> row;
    const char* message;
  };
  const Case cases[] = {
      {{"Tool allowance", "1000", "999"}, nullptr},
      {{"Tool allowance", "1000", "1000"}, kCannotExceed},
      {{"Tool allowance", "1000", ""},
       "You have entered an amount in the \"Gross Received\" column without showing an amount of Tax Withheld. "
       "Please enter the amount of Tax Withheld as shown on your payment summary. If no tax was withheld, please "
       "enter '0' in the Tax Withheld column."},
      {{"Tool allowance", "", ""}, "All columns of the table must be completed if a description is entered"},
      {{"Tips", "300", "0"}, nullptr},
  };
  for (const Case& c : cases) {
    d.Show(602);
    Grid()->ClearRows();
    FillGrid(Grid(), {c.row});
    d.Next();
    if (c.message) {
      EXPECT_EQ(d.ScreenId(), 602) << c.row[1] << "/" << c.row[2];
      EXPECT_EQ(LastMessage(), c.message);
    } else {
      EXPECT_EQ(d.ScreenId(), 701) << c.row[1] << "/" << c.row[2];
    }
  }
  // These read what the last case stored, so a passing case added after "Tips" would change the
  // expected figures.
  EXPECT_EQ(GetFieldVal(56), 300);
  EXPECT_EQ(GetFieldVal(55, true), 0);
}

// The cells depend on each other from left to right: a gross needs a description, and a tax needs
// a gross. The emptying happens as soon as a cell is set, without waiting for Next.
TEST_F(SalaryWagesScreensTest, AllowancesTableEmptiesCellsWithoutADescriptionOrGross) {
  d.Show(602);
  Grid()->SetCell(1, 1, "500");
  EXPECT_EQ(Grid()->Cell(1, 1), "") << "no description yet";
  FillGrid(Grid(), {{"Tips", "500", "50"}});
  Grid()->SetCell(1, 1, "");
  EXPECT_EQ(Grid()->Cell(2, 1), "");
}

// Helpers for the ETP worksheet on 702, whose controls are found by field number. Edit and Box
// cast without a check, so the field given must really belong to a control of that kind on the
// screen now showing.
class EtpWorksheetTest : public SalaryWagesScreensTest {
 protected:
  TTaxEdit* Edit(int field) const { return static_cast<TTaxEdit*>(d.Control(field)); }
  QCheckBox* Box(int field) const { return static_cast<QCheckBox*>(d.Control(field)); }
  void Click(int field) { Box(field)->click(); }
  // A complete payment summary of an employer.
  void FillPayment(const char* payer, const char* concessional, const char* taxed, const char* tax) {
    d.Type(710, payer);
    d.Type(713, "15/03/2007");
    d.Type(714, tax);
    // Click toggles a box, so FillPayment must be given a fresh worksheet: on one already filled
    // it would untick 715 and 730 again.
    Click(715);
    Click(730);
    d.Type(719, "0");
    d.Type(720, "3000");
    // The two amounts weigh differently against the tax: the concessional one counts at 5%, the
    // taxed one in full. An empty string leaves the amount out.
    d.Type(725, concessional);
    d.Type(728, taxed);
  }
};

// Each step adds or corrects one entry and keeps those before it, so the messages also pin the
// order in which the worksheet is checked. A step moved or dropped changes the message that the
// later ones meet.
TEST_F(EtpWorksheetTest, WorksheetCheckRefusesStepByStep) {
  d.Show(702);
  ASSERT_EQ(d.ScreenClass(), "TQ03_08a");
  struct Step {
    std::function<void()> enter;
    const char* message;
  };
  // The edges are tried from both sides. 30/06/2006 is a day before the financial year and is
  // refused, while 30/06/2007, its last day, is taken. 8768 days is refused and 8767 taken, each
  // accepted value showing itself by the next message. A payer name of blanks counts as none.
  const Step steps[] = {
      {[this] { d.Type(714, "10"); }, "You must enter the Payer name."},
      {[this] { d.Type(710, "  "); }, "You must enter the Payer name."},
      {[this] { d.Type(710, "Big Co"); }, "You must enter the date paid."},
      {[this] { d.Type(713, "30/06/2006"); },
       "The Date Paid must fall within the current financial year. Please check the date you have entered and "
       "correct it. If the date shown on your ETP summary is not within this financial year, you should check with "
       "the payer to determine the correct date and/or year."},
      {[this] { d.Type(713, "30/06/2007"); },
       "You must advise the Payer type. \rClick either \"Payer ETP payment summary\" or \r\"Superannuation ETP "
       "payment summary\"."},
      {[this] { Click(730); },
       "You must advise the Type of ETP.\rClick either \"Employer payments excluding death benefits payments\" "
       "or\r\"Death Benefit\" or \"Superannuation fund - no untaxed element\" or \r\"Superannuation fund - with "
       "untaxed element\"."},
      {[this] { Click(715); },
       "You must advise the number of days of eligible service period before 01/07/1983.\rIf no eligible service "
       "days before 01/07/1983 then enter \"0\"."},
      {[this] { d.Type(719, "0"); },
       "You must advise the number of days of eligible service period after 30 June 1983.\rValid values are "
       "between 0 and 8767."},
      {[this] { d.Type(720, "8768"); },
       "You must advise the number of days of eligible service period after 30 June 1983.\rValid values are "
       "between 0 and 8767."},
      {[this] { d.Type(720, "8767"); },
       "You have not entered any details of the amount(s) you received in the section \"Components of ETP\".\r"
       "Please enter the details as shown on your ETP payment summary."},
      {[this] { d.Type(728, "5000"); }, nullptr},
  };
  for (const Step& s : steps) {
    s.enter();
    d.Next();
    // Only the last step has no message. The loop ends there, after its Next, and where that led
    // is checked below.
    if (!s.message) break;
    ASSERT_EQ(d.ScreenId(), 702) << s.message;
    EXPECT_EQ(LastMessage(), s.message);
  }
  EXPECT_EQ(d.ScreenId(), 703);
  ASSERT_TRUE(WorksheetHasRows(2));
  // The row is given by position, from 0, although the worksheets' row keys count from 1. The
  // value must hold text, or std::get throws.
  EXPECT_EQ(std::get<std::string>(GetWorksheetValue(2, 0, 710)), "Big Co");
}

TEST_F(EtpWorksheetTest, ABlankWorksheetPassesAndTheTaxWarningComesOnce) {
  d.Show(702);
  d.Type(732, "01/01/1990");  // the date employment started alone leaves it blank
  d.Next();
  EXPECT_EQ(d.ScreenId(), 703);
  EXPECT_TRUE(d.Messages().empty());

  d.Show(702);
  FillPayment("Big Co", "1000", "", "60");  // 5% of 1,000 is 50
  d.Next();
  ASSERT_EQ(d.ScreenId(), 702);
  EXPECT_EQ(LastMessage(),
            "The amount you entered at 'Tax Withheld' exceeds the amount of income shown.\rPlease check your payment "
            "summary to ensure that you have entered the correct amounts, or\rcheck the amounts with the payer.");
  // Nothing is changed before this second Next: the tax of 60 against 50 of income only warns, and
  // the user may insist.
  d.Next();
  EXPECT_EQ(d.ScreenId(), 703);
}

// Covers the rules between boxes. 712 can be ticked only while 711 is; 715 and 717 replace each
// other, as do 730 and 731, and ticking in one group leaves the other alone.
TEST_F(EtpWorksheetTest, BoxGroupsAndTheDependantOfADeathBenefit) {
  d.Show(702);
  EXPECT_FALSE(Box(712)->isEnabled());
  Click(711);
  ASSERT_TRUE(Box(712)->isEnabled());
  Click(712);
  Click(711);
  // Greying 712 is not enough: its tick must go too, or a dependant would stay recorded for a
  // payment that is no longer a death benefit.
  EXPECT_FALSE(Box(712)->isChecked());
  EXPECT_FALSE(Box(712)->isEnabled());

  Click(715);
  Click(717);
  EXPECT_FALSE(Box(715)->isChecked());
  EXPECT_TRUE(Box(717)->isChecked());
  Click(730);
  Click(731);
  EXPECT_FALSE(Box(730)->isChecked());
  EXPECT_TRUE(Box(731)->isChecked());
  EXPECT_TRUE(Box(717)->isChecked()) << "the two groups are apart";
}

TEST_F(EtpWorksheetTest, PaymentsAreWorksheetsOneAfterAnother) {
  d.Show(701);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 702);
  EXPECT_TRUE(d.frame->ActionPanel->isVisibleTo(d.frame));
  // The income counted is 50 (5% of 1000) + 20000, well above the tax of 3000, so a single Next
  // leaves the worksheet without a warning.
  FillPayment("Big Co", "1000", "20000", "3000");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 703);
  EXPECT_FALSE(d.Visible(d.frame->BtnPrev));
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 702);
  // Yes on 703 must open an empty worksheet. If it showed the first payment again, the second
  // would be typed over it and only one row would remain.
  EXPECT_EQ(Edit(710)->ValueText(), "") << "a new worksheet";
  FillPayment("Super Fund", "", "8000", "1200");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 703);
  d.No();
  EXPECT_EQ(d.ScreenId(), 801);
  ASSERT_EQ(WorksheetMaxRowKey(2), 2);
  EXPECT_EQ(std::get<std::string>(GetWorksheetValue(2, 1, 710)), "Super Fund");

  // No on the question asks before the worksheets go; declining goes on all the same.
  d.Show(701);
  d.Answer(MsgResult::No);
  d.No();
  EXPECT_EQ(d.ScreenId(), 801);
  // Both worksheets survive the declined question, which gives the second No something to delete.
  EXPECT_EQ(WorksheetMaxRowKey(2), 2);
  d.Show(701);
  d.Answer(MsgResult::Yes);
  d.No();
  EXPECT_EQ(d.ScreenId(), 801);
  EXPECT_FALSE(WorksheetHasRows(2));
}

TEST_F(SalaryWagesScreensTest, ScreensKeepTheirControlsApart) {
  ExpectLaidOut({501, 502, 503, 504, 601, 602, 701, 702, 703});
  // The payer table with the longest values its columns take: each shows whole, and so do
  // the titles, in the bold of the current column.
  SetFieldLst(404, std::make_unique<StringList>(StringList{"53 824 410 250", "ACME PTY LTD", "99999999",
                                                           "99999999", "R", "99999999", "99999999", ""}));
  // Run again because the first pass met an empty payer table. It also leaves 504 on show, which
  // the grid lookup below relies on.
  ExpectLaidOut({504});
  ASSERT_EQ(d.ScreenId(), 504);
  const auto* payers = ChildOfType<TXGrid>(d.Screen());
  ASSERT_NE(payers, nullptr);
  // The list names each text that does not fit, so a failure prints the offending cells instead of
  // a bare false.
  EXPECT_EQ(testing::GridTextProblems(payers), std::vector<std::string>{});
}


// The cell editor closed on the current cell (after Escape or Enter), the user clicks that cell
// and types straight away, as a person does without waiting. The editor opens as on any other
// cell, with the cell's text selected, and the keys take its place.
TEST_F(PayerTableEmptiedCellsTest, KeysTypedStraightAfterAClickOnTheCurrentCellReachTheCell) {
  enum { kGross = 2 };
  struct Case {
    const char* what;
    Qt::Key closing;              // closes the editor on the current cell
    int clicks;                   // on the current cell: none, one or a double click
    std::vector<Qt::Key> before;  // pressed after the click, before typing
  };
  // Each case closes the editor in one way and opens it again in another. F2 appears both with and
  // without a click, since a click followed at once by F2 must not close or restart the editor
  // that is opening.
  const Case cases[] = {
      {"a click after Escape", Qt::Key_Escape, 1, {}},
      {"a click after Enter", Qt::Key_Return, 1, {}},
      {"F2 straight after the click", Qt::Key_Escape, 1, {Qt::Key_F2}},
      {"F2 without a click", Qt::Key_Escape, 0, {Qt::Key_F2}},
      {"a double click", Qt::Key_Escape, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    d.Show(504);
    Grid()->ClearRows();
    FillGrid(Grid(), {{"", "", "12"}});
    HideKeyNote();
    ClickCell(kGross, 1);
    Press(c.closing);
    ASSERT_EQ(Grid()->CellEditor(), nullptr) << "the editor stays open: the test shows nothing";
    ASSERT_EQ(Grid()->Cell(kGross, 1), "12");
    QTest::qWait(QApplication::doubleClickInterval() + 50);  // the two clicks are apart
    const QPoint at = Grid()->visualRect(Grid()->model()->index(0, kGross)).center();
    if (c.clicks == 2) {
      QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {}, at);
    } else if (c.clicks == 1) {
      QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, at);
    }
    QApplication::processEvents();
    for (Qt::Key k : c.before) Press(k);
    // Checked before any typing, so that a failure tells an editor that never opened from one that
    // opened and lost keys.
    EXPECT_NE(Grid()->CellEditor(), nullptr) << "the cell waits with no editor";
    Type("300");
    EXPECT_EQ(Grid()->currentColumn(), kGross);
    EXPECT_EQ(Grid()->currentRow(), 0);
    // The cell held "12", so "300" also shows that the old text was selected and replaced; typing
    // after it would give "12300".
    EXPECT_EQ(Grid()->Cell(kGross, 1), "300") << "the typed keys are lost";
    QTest::qWait(QApplication::doubleClickInterval() + 50);  // nothing comes of the click later
    EXPECT_EQ(Grid()->Cell(kGross, 1), "300");
    ASSERT_NE(Grid()->CellEditor(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget*>(Grid()->CellEditor()));
    EXPECT_EQ(Grid()->CellEditor()->text().toStdString(), "300");
  }
}

// Escape in a cell takes back what was typed there since the cell was entered, and only that.
TEST_F(PayerTableEmptiedCellsTest, EscapeGivesTheCellBackTheValueItHeldWhenEntered) {
  enum { kGross = 2, kLumpA = 3 };
  struct Case {
    const char* what;
    std::string held;  // the cell's value before the user enters it
    std::vector<Qt::Key> keys;
    const char* typed;
  };
  // The text is selected on entering the cell, so "45" replaces 30000 and one Backspace empties
  // it, while End drops the selection and "5" makes 300005. Escape must undo each of these alike.
  const Case cases[] = {
      {"a figure typed over a figure", "30000", {}, "45"},
      {"a figure added to a figure", "30000", {Qt::Key_End}, "5"},
      {"a figure typed into an empty cell", "", {}, "500"},
      {"a figure taken away", "30000", {Qt::Key_Backspace}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    d.Show(504);
    Grid()->ClearRows();
    // The 20 in lump sum A stands beside the edited cell as a witness: Escape must leave it as it
    // is.
    FillGrid(Grid(), {{"", "", c.held, "20"}});
    HideKeyNote();
    alerts.clear();
    ClickCell(kGross, 1);
    for (Qt::Key k : c.keys) Press(k);
    Type(c.typed);
    ASSERT_NE(Grid()->Cell(kGross, 1), c.held) << "the typing changed nothing: the test shows nothing";
    Press(Qt::Key_Escape);
    EXPECT_EQ(Grid()->Cell(kGross, 1), c.held);
    EXPECT_EQ(Grid()->Cell(kLumpA, 1), "20") << "Escape reached another cell";
    EXPECT_EQ(Grid()->currentColumn(), kGross);
    EXPECT_EQ(ShownKeyNote(), "") << "the user's own Escape needs no note";
    // A screen reader is told what Escape did (its focus stays on the cell), nothing else.
    EXPECT_EQ(alerts, std::vector<std::string>{platform::qt::FromQt(EditingCancelledNote(QString::fromStdString(c.held)))});
    // Typing on starts from the value brought back.
    Type("7");
    // The value brought back is selected again, so 7 replaces it; without the selection 30000
    // would become 300007.
    EXPECT_EQ(Grid()->Cell(kGross, 1), "7");
  }
}

// The payer's ABN is kept in one form, "53 824 410 250", however it came into the table: typed
// and left by Tab, typed with Next pressed straight after, or stored already and the table
// visited again (the focus entering its cell, by click or Tab, and leaving by Next); the
// return form's payer ABN shows the same.
TEST_F(PayerTableEmptiedCellsTest, ThePayersAbnIsKeptFormatted) {
  enum { kAbn = 0 };
  const std::string formatted = "53 824 410 250";
  struct Case {
    const char* what;
    bool stored;  // the row is in the table already, its ABN formatted
    std::function<void()> keys;
  };
  const Case cases[] = {
      {"typed, then Tab", false,
       [this] {
         ClickCell(kAbn, 1);
         Type("53824410250");
         Press(Qt::Key_Tab);
       }},
      {"typed, then Next", false,
       [this] {
         // No Tab follows, so the cell is still being edited when Next is pressed, and Next itself
         // has to bring the ABN into its kept form.
         ClickCell(kAbn, 1);
         Type("53824410250");
       }},
      {"stored, the cell clicked", true, [this] { ClickCell(kAbn, 1); }},
      {"stored, the cell clicked twice", true,
       [this] {
         ClickCell(kAbn, 1);
         ClickCell(kAbn, 1);
       }},
      {"stored, the table entered by Tab", true,
       [this] {
         d.frame->BtnNext->setFocus();
         QApplication::processEvents();
         Grid()->setFocus(Qt::TabFocusReason);
         QApplication::processEvents();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A case that reaches 601 has stored its row in 404, and the next d.Show would load it. The
    // stored cases set the field after this and before d.Show, which is when the grid is filled.
    ClearAllFields();
    if (c.stored) {
      SetFieldLst(404, std::make_unique<StringList>(
                           StringList{formatted, "ACME PTY LTD", "30000", "", "", "", "6000", ""}));
    }
    d.Show(504);
    // The gross and the tax are filled in beforehand so that Next has nothing to refuse, and the
    // ABN is left blank for the case's own keys.
    if (!c.stored) FillGrid(Grid(), {{"", "", "30000", "", "", "", "6000"}});
    c.keys();
    d.Next();
    ASSERT_EQ(d.ScreenId(), 601) << LastMessage();
    ASSERT_TRUE(FieldHoldsList(404));
    ASSERT_GE(GetFieldLst(404)->size(), 1u);
    EXPECT_EQ((*GetFieldLst(404))[0], formatted);
    EXPECT_EQ(GetFieldStr(40), formatted) << "the form's payer ABN";
  }
}

}  // namespace salarywagesscreenstest_cpp
}  // namespace ovix::shell
