// The child care table after a download (2806) through the interview: only the fees of a
// downloaded row change, the rebate follows them, the keys that would edit anything else
// are refused, and the screen moves on by whether there was a spouse at the end of the year.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/OwnWidgets.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/ReviewList.h"
#include "store/StartupSettings.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/ScreenLayout.h"

namespace ovix::shell {
namespace childcarebenefitscreentest_cpp {

constexpr const char* kPrepopulated =
    "This row was prepopulated. For prepopulated rows, only \"Total fees\" may changed.";
constexpr const char* kCannotEdit =
    "You cannot edit or delete this information and cannot enter additional information manually.";

class ChildCareBenefitScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VisionImpairedMode = false;
    // Two children as the download gave them, and one the taxpayer added before.
    ResetFieldAs(2076, dtList);
    SetFieldLst(2076, std::make_unique<StringList>(StringList{"Amy Citizen", "5000", "2000", "900",   //
                                                              "Ben Citizen", "3000", "3000", "0",     //
                                                              "Cara Citizen", "1000", "0", "300"}));
    SetFieldInt(2082, 2);
    SetFieldVal(2073, 1200);
    // The transfer to the spouse: its two ticks (as the printed return's boxes type them), the
    // spouse's tax file number and its printed form.
    for (int f : {2074, 2077}) SetFieldChecked(f);
    for (int f : {2075, 2104}) SetFieldStr(f, "x");
    ASSERT_TRUE(FieldChecked(2074));
    MarkForReview("TfmEditCCB");
    d.Show(2806);
  }
  void TearDown() override { VisionImpairedMode = false; }

  TXGrid* Grid() const { return ChildOfType<TXGrid>(d.Screen(), "grdCCB"); }
  // Types into a cell and leaves it, as the grid's own check does.
  void Edit(int col, int row, const std::string& text) {
    Grid()->setCurrentCell(row - 1, col);
    Grid()->SetCell(col, row, text);
    Grid()->AcceptCurrentCell();
  }
  // Where a typed key goes: the cell's editor when one is open, else the grid.
  QWidget* KeyTarget() const {
    for (QLineEdit* e : Grid()->findChildren<QLineEdit*>())
      if (e->isVisibleTo(Grid())) return e;
    return Grid();
  }
  static StringList List(int field) {
    const StringList* l = GetFieldLst(field);
    return l ? *l : StringList{};
  }
  std::string LastMessage() const { return d.Messages().empty() ? std::string() : d.Messages().back(); }
  std::string Instructions() const {
    auto* l = ChildOfType<TTextLbl>(d.Screen(), "InstructionsTextLbl");
    l->Relayout();
    return l->GetplainText();
  }

  testing::InterviewDriver d;
};

TEST_F(ChildCareBenefitScreenTest, OnlyTheFeesOfADownloadedRowChangeAndTheRebateFollows) {
  ASSERT_EQ(d.ScreenClass(), "TfmEditCCB");
  EXPECT_EQ(d.Screen()->Caption, "T6 - 30% Child Care Tax Rebate");
  EXPECT_TRUE(ChildOfType<TTextLbl>(d.Screen(), "lblAttention")->isVisibleTo(d.Screen()));
  EXPECT_EQ(testing::BoundControlLayoutProblems(d.Screen()), std::vector<std::string>{});
  ASSERT_NE(Grid(), nullptr);
  EXPECT_EQ(Grid()->Cell(0, 3), "Cara Citizen");

  // A downloaded row's name and entitlement come back, with the message.
  const struct {
    int col;
    const char* typed;
    const char* kept;
  } restored[] = {{0, "Amelia Citizen", "Amy Citizen"}, {2, "100", "2000"}};
  for (const auto& r : restored) {
    const auto shown = d.Messages().size();
    Edit(r.col, 1, r.typed);
    EXPECT_EQ(Grid()->Cell(r.col, 1), r.kept);
    ASSERT_EQ(d.Messages().size(), shown + 1);
    EXPECT_EQ(LastMessage(), kPrepopulated);
  }
  EXPECT_FALSE(FieldChecked(2106)) << "nothing of the download was changed yet";

  // The fees change: the rebate of the row and the total follow, and the next download
  // rebuilds the table.
  Edit(1, 2, "4000");
  EXPECT_EQ(Grid()->Cell(1, 2), "4000");
  EXPECT_EQ(Grid()->Cell(3, 2), "300");
  EXPECT_TRUE(FieldChecked(2106));
  EXPECT_EQ(GetFieldVal(2073), 1500);
  EXPECT_NE(Instructions().find("$1,500"), std::string::npos) << Instructions();
  // A row cannot give more than the cap.
  Edit(1, 1, "30000");
  EXPECT_EQ(Grid()->Cell(3, 1), "4096");

  d.Next();
  EXPECT_EQ(d.ScreenId(), 2807);
  EXPECT_EQ(List(2076)[5], "4000") << "the changed fees are kept";
  EXPECT_FALSE(ScreenNeedsReview("TfmEditCCB"));
  for (int f : {2074, 2075, 2077, 2104}) EXPECT_TRUE(IsNull(f)) << "no spouse to transfer to: " << f;
}

TEST_F(ChildCareBenefitScreenTest, AnOwnRowMarksTheTableChanged) {
  Edit(1, 3, "1200");
  EXPECT_TRUE(FieldChecked(2106));
  EXPECT_EQ(Grid()->Cell(3, 3), "360");
  EXPECT_EQ(d.Messages().size(), 0u);
}

TEST_F(ChildCareBenefitScreenTest, KeysThatWouldEditAnythingButTheFeesAreRefused) {
  struct Case {
    int col;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    bool refused;  // with the message
  };
  const Case cases[] = {
      {0, Qt::Key_A, Qt::NoModifier, true},      {0, Qt::Key_B, Qt::ShiftModifier, true},
      {2, Qt::Key_5, Qt::NoModifier, true},      {3, Qt::Key_Backspace, Qt::NoModifier, true},
      {0, Qt::Key_C, Qt::ControlModifier, false}, {1, Qt::Key_7, Qt::NoModifier, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.col * 1000 + c.key);
    Grid()->setCurrentCell(0, c.col);
    const auto shown = d.Messages().size();
    QTest::keyClick(KeyTarget(), c.key, c.mods);
    d.Settle();
    EXPECT_EQ(d.Messages().size(), shown + (c.refused ? 1 : 0));
    if (c.refused) { EXPECT_EQ(LastMessage(), kCannotEdit); }
  }
  // Neither a row inserted nor one deleted, nor a character of the fees: the note beside the
  // cell says that these keys do nothing here.
  const int rows = Grid()->rowCount();
  for (Qt::Key key : {Qt::Key_Insert, Qt::Key_Delete}) {
    for (Qt::KeyboardModifiers mods : {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::KeyboardModifiers()}) {
      Grid()->setCurrentCell(1, 1);
      HideKeyNote();
      QTest::keyClick(KeyTarget(), key, mods);
      EXPECT_EQ(ShownKeyNote(), "Insert and Delete do nothing in this table: to change a figure, type over it.");
    }
    EXPECT_EQ(Grid()->Cell(1, 2), "3000");
    EXPECT_EQ(Grid()->rowCount(), rows);
    EXPECT_EQ(Grid()->Cell(0, 2), "Ben Citizen");
    EXPECT_EQ(Grid()->Cell(0, 3), "Cara Citizen");
  }
}

TEST_F(ChildCareBenefitScreenTest, AnIncompleteRowKeepsTheScreenAndASpouseTakesTheTransferScreen) {
  Grid()->SetCell(2, 3, "");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 2806);
  EXPECT_EQ(LastMessage(),
            "If you enter any data for a child you must include Child's name, Total fees and CCB entitlement.");
  Grid()->SetCell(2, 3, "0");
  // A spouse all year: the transfer to the spouse stays and the spouse's screen follows.
  SetFieldStr(262, "Sam Citizen");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 2808);
  EXPECT_TRUE(FieldChecked(2074));
}

TEST_F(ChildCareBenefitScreenTest, TheAttentionLabelGivesWayToTheScreenReader) {
  VisionImpairedMode = true;
  LeaveCheckHandler = nullptr;
  d.Show(2806);
  EXPECT_FALSE(ChildOfType<TTextLbl>(d.Screen(), "lblAttention")->isVisibleTo(d.Screen()));
}

}  // namespace childcarebenefitscreentest_cpp
}  // namespace ovix::shell
