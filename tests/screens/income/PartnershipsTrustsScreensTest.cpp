// Item 12: the partnership and trust tables as their screens show parts of them, the totals
// they pass on, the net income from working, and the additional information of trusts and
// managed funds that passed on other tax credits.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <functional>

#include "screens/income/IncomeScreenSupport.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/ReviewList.h"
#include "store/Worksheets.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/ScreenLayout.h"

namespace ovix::shell {
namespace partnershipstrustsscreenstest_cpp {

using platform::MsgResult;
using testing::InterviewDriver;

StringList Lines(int field) {
  const StringList* l = GetFieldLst(field);
  return l ? *l : StringList{};
}

class PartnershipsTrustsScreensTest : public testing::IncomeScreensTest {
 protected:
  void SetUp() override {
    IncomeScreensTest::SetUp();
    SetFieldChecked(1073);
  }
  // Types cells into the shown table: {row, column, text}.
  void Cells(std::initializer_list<std::tuple<int, int, const char*>> cells) {
    for (const auto& [row, col, text] : cells) Grid()->SetCell(col, row, text);
  }
};

TEST_F(PartnershipsTrustsScreensTest, PartnershipScreensShareOneTable) {
  SetFieldChecked(2);  // resident
  SetFieldStr(27, "30/06/1952");  // 55 on 30 June 2007
  d.Show(1502);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 1503);
  for (int c = 0; c < 15; ++c) EXPECT_EQ(Grid()->isColumnHidden(c), c > 2) << c;
  Cells({{1, 0, "Smith & Co"}, {1, 1, "-1200"}, {1, 2, "5000"}, {2, 0, "Farm partners"}, {2, 1, "3000"}});
  d.Next();
  ASSERT_EQ(d.ScreenId(), 1504);
  EXPECT_EQ(GetFieldVal(146), 1800);
  EXPECT_EQ(GetFieldVal(151), 5000);
  EXPECT_TRUE(Grid()->IsColumnReadOnly(0));
  EXPECT_FALSE(Grid()->isColumnHidden(5));
  Cells({{1, 8, "400"}, {1, 7, "100"}});
  d.Next();
  ASSERT_EQ(d.ScreenId(), 1505);
  EXPECT_EQ(GetFieldVal(420), 500) << "other deductions with the loss of a prior year";
  EXPECT_EQ(GetFieldVal(1228), 100);
  Cells({{1, 11, "85.71"}, {2, 12, "12.50"}});
  d.Next();
  ASSERT_EQ(d.ScreenId(), 1511) << "a resident of 55 is asked about the income from working";
  EXPECT_EQ(GetFieldVal(898), 85.71L);
  EXPECT_EQ(Lines(894).size(), 30u) << "the names of the first screen stay in the one list";
  EXPECT_EQ(Lines(894)[0], "Smith & Co");

  // Every named row needs its income from working; a typed 0 is an answer.
  Cells({{1, 14, "4000"}});
  d.Next();
  EXPECT_EQ(d.ScreenId(), 1511);
  EXPECT_NE(LastMessage().find("Please enter the amount of your income from working from partnership."),
            std::string::npos);
  Cells({{2, 14, "0"}});
  d.Next();
  EXPECT_EQ(d.ScreenId(), 1506);
  EXPECT_EQ(GetFieldVal(2275), 4000);

  // A year younger, straight on to the trusts.
  SetFieldStr(27, "01/07/1952");
  d.Show(1505);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 1506);
}

TEST_F(PartnershipsTrustsScreensTest, QuestionsMoveOnWhateverTheDeletionAnswer) {
  for (MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
    SetFieldVal(146, 100);
    SetFieldVal(147, 200);
    d.Show(1502);
    d.Answer(answer);
    d.No();
    EXPECT_EQ(d.ScreenId(), 1506);
    EXPECT_EQ(IsNull(146), answer == MsgResult::Yes);
    d.Answer(answer);
    d.No();
    EXPECT_EQ(d.ScreenId(), 1601);
    EXPECT_EQ(IsNull(147), answer == MsgResult::Yes);
  }
}

TEST_F(PartnershipsTrustsScreensTest, TrustScreensAndTheirCredits) {
  d.Show(1506);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 1507);
  Cells({{1, 0, "Family Trust"}, {1, 2, "8000"}, {2, 0, "Unit Trust"}, {2, 2, "1000"}});
  d.Next();
  ASSERT_EQ(d.ScreenId(), 1508);
  EXPECT_TRUE(Grid()->isColumnHidden(3));
  EXPECT_TRUE(Grid()->isColumnHidden(5));
  // Landcare cells from an older return go with any edit of the row.
  Grid()->SetCell(5, 1, "70");
  Cells({{1, 6, "150"}});
  EXPECT_EQ(Grid()->Cell(5, 1), "");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 1509);
  EXPECT_EQ(GetFieldVal(1569), 150);

  // No credits for tax paid by the trustee: the additional information goes too.
  SetFieldLst(1574, std::make_unique<StringList>(StringList{"Old Trust", "Legal disability", "10", "5.00"}));
  d.Next();
  EXPECT_EQ(d.ScreenId(), 1601);
  EXPECT_TRUE(IsNull(1574));
  d.Show(1509);
  Cells({{1, 11, "120.40"}, {1, 9, "30"}});
  d.Next();
  EXPECT_EQ(d.ScreenId(), 1510);
  EXPECT_EQ(GetFieldVal(907), 120.4L);
}

// A table entered at a column its screen hides starts at the next shown column that takes
// input, with that cell's editor open on the cell's text; a shown column is kept.
// The focus coming back from a closed cell editor leaves the current cell where it is.
TEST_F(PartnershipsTrustsScreensTest, EnteringATableStartsAtAShownColumn) {
  struct Case {
    int screen;
    int column;      // where entering starts
    int laterColumn;  // a cell edited afterwards
  };
  for (const Case c : {Case{1508, 4, 6}, Case{1509, 7, 9}}) {
    SCOPED_TRACE(c.screen);
    d.Show(1507);
    Cells({{1, 0, "Family Trust"}, {1, 3, "25"}, {1, 4, "150"}, {1, 6, "40"}, {1, 7, "30"}, {1, 9, "12"},
           {2, 0, "Unit Trust"}});
    d.Next();
    d.Show(c.screen);
    TXGrid* grid = Grid();
    ASSERT_NE(grid, nullptr);
    // The screen shows with the focus in its table.
    EXPECT_EQ(grid->currentColumn(), c.column);
    EXPECT_EQ(grid->currentRow(), 0);
    // The cell's editor has the focus, over the cell.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->parentWidget(), grid->viewport());
    EXPECT_TRUE(grid->visualItemRect(grid->item(0, c.column)).contains(editor->geometry().center()));
    EXPECT_EQ(editor->text(), grid->item(0, c.column)->text());
    EXPECT_FALSE(editor->text().isEmpty());

    // Another cell's editor closed with Enter hands the focus back to the table, which
    // keeps that cell.
    grid->setCurrentCell(0, c.laterColumn);
    d.Settle();
    auto* later = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(later, nullptr);
    QTest::keyClick(later, Qt::Key_Return);
    d.Settle();
    EXPECT_EQ(grid->currentColumn(), c.laterColumn);
    EXPECT_EQ(grid->currentRow(), 0);
    d.Next();
  }
}

TEST_F(PartnershipsTrustsScreensTest, AdditionalInformationFollowsTheTrusts) {
  // Trusts: Alpha has credits, Beta none, Gamma credits; the table holds stale rows.
  SetFieldLst(895, std::make_unique<StringList>(StringList{
                       "Alpha Trust", "", "1000", "", "", "", "", "", "", "", "", "100", "",
                       "Beta Trust", "", "500", "", "", "", "", "", "", "", "", "0", "",
                       "Gamma Trust", "", "700", "", "", "", "", "", "", "", "", "40.5", ""}));
  SetFieldLst(1574, std::make_unique<StringList>(StringList{
                        "Stale One", "Legal disability", "1", "1.00",
                        "Stale Two", "Legal disability", "2", "2.00",
                        "Alpha Trust", "Legal disability", "900", "99.00"}));
  SetFieldVal(907, 140.5L);
  d.Show(1510);
  ASSERT_EQ(d.ScreenId(), 1510);
  EXPECT_EQ(d.Title(), "12 - Income - Partnerships and Trusts");
  const GridRows rows = Grid()->Rows();
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"Alpha Trust", "Legal disability", "900", "100.00"}))
      << "the row keeps its answers and gets the credits of now";
  EXPECT_EQ(rows[1], (std::vector<std::string>{"Gamma Trust", "", "", "40.50"}));
  EXPECT_TRUE(std::all_of(rows.begin() + 2, rows.end(), [](const auto& r) { return IsRowEmpty(r); }));

  // Every named row must be complete.
  d.Next();
  EXPECT_EQ(d.ScreenId(), 1510);
  EXPECT_EQ(LastMessage(), "All columns must be completed ");
  Grid()->SetCell(1, 2, "Non-resident trust");
  Grid()->SetCell(2, 2, "300");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 1601);
  EXPECT_EQ(GetFieldVal(1575), 100) << "a non-resident trust counts in neither total";
  EXPECT_EQ(GetFieldVal(1576), 100);
  EXPECT_EQ(GetFieldVal(1577), 0);
  EXPECT_EQ(Lines(410), (StringList{"Alpha Trust", "Legal disability", "900", "100.00", "Gamma Trust",
                                    "Non-resident trust", "300", "40.50"}));
}

// A situation typed that is none of the column's entries is refused by every way out of the
// screen before anything is kept: Next, Prev and Close, clicked with the mouse (which takes the
// focus from the table first) or pressed from the keyboard while the cell is being edited.
TEST_F(PartnershipsTrustsScreensTest, EveryWayOutChecksTheSituationBeingTyped) {
  enum { kSituation = 1, kShare = 2 };
  const auto mouse = [](QPushButton* b) {
    QTest::mouseClick(b, Qt::LeftButton);
    QApplication::processEvents();
  };
  const auto keys = [](QPushButton* b) {
    b->click();  // as Alt and the button's letter, or Enter, press it: the focus stays in the cell
    QApplication::processEvents();
  };
  struct Case {
    const char* what;
    std::function<void(QPushButton*)> press;
    QPushButton* TFrameWnd::*button;
  };
  const Case cases[] = {
      {"Next clicked", mouse, &TFrameWnd::BtnNext},   {"Next by the keyboard", keys, &TFrameWnd::BtnNext},
      {"Prev clicked", mouse, &TFrameWnd::BtnPrev},   {"Prev by the keyboard", keys, &TFrameWnd::BtnPrev},
      {"Close clicked", mouse, &TFrameWnd::BtnCancel}, {"Close by the keyboard", keys, &TFrameWnd::BtnCancel},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearAllFields();
    SetFieldChecked(1073);
    SetFieldLst(895, std::make_unique<StringList>(StringList{
                         "Alpha Trust", "", "1000", "", "", "", "", "", "", "", "", "100", ""}));
    SetFieldVal(907, 100);
    d.Show(1507);
    d.Show(1510);
    ASSERT_EQ(d.ScreenId(), 1510);
    TXGrid* grid = Grid();
    grid->SetCell(kShare, 1, "900");
    const QRect cell = grid->visualRect(grid->model()->index(0, kSituation));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QApplication::processEvents();
    for (const char* p = "xyz"; *p; ++p) QTest::keyClick(QApplication::focusWidget(), *p);
    QApplication::processEvents();
    ASSERT_EQ(grid->Cell(kSituation, 1), "xyz");
    const std::size_t before = d.Messages().size();
    c.press(d.frame->*c.button);
    d.Settle();
    EXPECT_EQ(d.ScreenId(), 1510);
    ASSERT_EQ(d.Messages().size(), before + 1);
    EXPECT_EQ(d.Messages().back(), "Entry must match one of the picklist entries");
    const StringList kept = Lines(1574);
    EXPECT_EQ(std::find(kept.begin(), kept.end(), "xyz"), kept.end()) << "the refused entry was kept";
    // The user is back in the cell, the entry selected for retyping.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "the focus is not in the cell";
    EXPECT_EQ(grid->currentColumn(), kSituation);
    EXPECT_EQ(editor->selectedText().toStdString(), "xyz");
    // The right entry typed over it goes on.
    for (const char* p = "Legal disability"; *p; ++p) QTest::keyClick(QApplication::focusWidget(), *p);
    QApplication::processEvents();
    ASSERT_EQ(grid->Cell(kSituation, 1), "Legal disability");
    if (c.button == &TFrameWnd::BtnNext) {
      c.press(d.frame->BtnNext);
      d.Settle();
      EXPECT_EQ(d.ScreenId(), 1601);
      EXPECT_EQ(Lines(1574), (StringList{"Alpha Trust", "Legal disability", "900", "100.00"}));
    }
  }
}

TEST_F(PartnershipsTrustsScreensTest, ManagedFundsUseTheSameScreen) {
  for (int key : {1, 2}) {
    LoadWorksheetRow(799, key);
    SetFieldStr(739, key == 1 ? "Growth Fund" : "Income Fund");
    SetFieldVal(711, 1000);
    SetFieldVal(715, key == 1 ? 55 : ZeroMarker);
    SaveWorksheetRow(799, key);
  }
  ResetWorkingFields();
  d.Show(303);
  ASSERT_EQ(d.ScreenId(), 303);
  EXPECT_EQ(d.Title(), "Managed Funds");
  EXPECT_EQ(d.Screen()->HelpContext, 583);
  const GridRows rows = Grid()->Rows();
  EXPECT_EQ(rows[0], (std::vector<std::string>{"Growth Fund", "", "", "55.00"}));
  EXPECT_TRUE(IsRowEmpty(rows.at(1))) << "an entered zero is no credit";
  Grid()->SetCell(1, 1, "Non-resident beneficiary");
  Grid()->SetCell(2, 1, "800");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 304);
  EXPECT_EQ(GetFieldVal(1555), 55);
  EXPECT_EQ(GetFieldVal(1566), 55);
  EXPECT_EQ(Lines(410), (StringList{"Growth Fund", "Non-resident beneficiary", "800", "55.00"}));
}

TEST_F(PartnershipsTrustsScreensTest, ScreensKeepTheirControlsApart) {
  ExpectLaidOut({1502, 1503, 1504, 1505, 1506, 1507, 1508, 1509, 1510, 1511, 303});
}

}  // namespace partnershipstrustsscreenstest_cpp
}  // namespace ovix::shell
