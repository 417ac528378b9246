/*
 * Walks the work expense interview screens, 3601 to 3908, as a user would and checks what they
 * leave in the return. Each test puts fields or selection flags in place, opens a screen through
 * the InterviewDriver, fills the table or clicks buttons, then reads the screen number, the
 * messages, the labels and the stored fields. Screens, fields and flags are shared state, so
 * set-up has to come before the screen is shown, and a label or grid has to be looked up again
 * after the screen changes. The tests cover routing between screens, claim arithmetic, limits on
 * typed figures, help text and the clearing of data when an item is declined.
 */
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "screens/deductions/DeductionScreens.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/InterviewServices.h"
#include "shell/KeyNote.h"
#include "shell/OwnWidgets.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/ReturnTotals.h"
#include "store/ReviewList.h"
#include "support/ui/GridWindow.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
namespace {

using platform::MsgResult;
using testing::InterviewDriver;

// Common ground for the tests: a driver of its own for each test, and helpers that work on
// whatever screen that driver currently shows.
class WorkExpenseScreensTest : public ::testing::Test {
 protected:
  // The selection flags are globals that outlive a test, so they are cleared on both sides of it:
  // a test starts with no method or category chosen, and leaves none chosen for whatever runs
  // next.
  void SetUp() override {
    D1SelectionFlags.fill(false);
    D4SelectionFlags.fill(false);
  }
  void TearDown() override {
    D1SelectionFlags.fill(false);
    D4SelectionFlags.fill(false);
  }
  // Looks the grid up on each call, so the result belongs to the screen shown at that moment. A
  // pointer kept from before a screen change should not be used after it.
  TXGrid* Grid() const { return ChildOfType<TXGrid>(d.Screen(), "XGrid1"); }
  TTextLbl* Label(const char* name) const { return d.Label(name); }
  // The text of a label's shown section.
  static std::string Shown(TTextLbl* l) {
    // The layout is redone first so that the text read belongs to the section now current, not to
    // the one laid out before.
    l->Relayout();
    return l->GetplainText();
  }
  // Clicks a column of the table, as the mouse does.
  void ClickColumn(int col) { emit Grid()->cellClicked(0, col); }
  // Opens the editor of a cell and gives it the text the user has typed so far.
  QLineEdit* Edit(int col, int row, const std::string& text) {
    // Rows are counted in two ways here: SetCell and Cell count the titles as row 0, while the Qt
    // calls count data rows from 0. Row 1 of the arguments is therefore Qt row 0. Returns null
    // when no visible editor is found, so callers that depend on it assert first.
    TXGrid* g = Grid();
    g->setCurrentCell(row - 1, col);
    // A cell that was never written may have no item, and editItem needs one, so an empty text is
    // stored to create it and the item is fetched again.
    g->editItem(g->item(row - 1, col) ? g->item(row - 1, col) : (g->SetCell(col, row, ""), g->item(row - 1, col)));
    QApplication::processEvents();
    // Qt views dispose of a closed editor with deleteLater, which processEvents alone may leave
    // pending. Flushing the deferred deletes here keeps the search below from finding an earlier
    // editor.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>()) {
      if (!e->isHidden()) editor = e;
    }
    // setText replaces the cell's old content and, unlike typed keys, sends no key events. Tests
    // of key handling therefore pass "" here and send their keys afterwards.
    if (editor) editor->setText(QString::fromStdString(text));
    return editor;
  }
  // Fills the grid's data rows from the first row on (row 0 is the titles).
  void Fill(const std::vector<std::vector<std::string>>& rows) {
    TXGrid* g = Grid();
    // A failed ASSERT leaves only Fill, not the test that called it; the test goes on with an
    // unfilled table.
    ASSERT_NE(g, nullptr);
    for (std::size_t r = 0; r < rows.size(); ++r) {
      // Cells are written left to right and row by row, each through SetCell, so the grid reacts
      // to half-filled rows on the way. Columns left out of a short row keep what they held.
      for (std::size_t c = 0; c < rows[r].size(); ++c) g->SetCell(static_cast<int>(c), static_cast<int>(r) + 1, rows[r][c]);
    }
  }
  // Finds a child widget by object name on the current screen; the result is null when the name or
  // the type does not match.
  template <class T>
  T* Named(const char* name) const {
    return d.Screen()->findChild<T*>(name);
  }
  InterviewDriver d;
};

// With all four methods ticked, the walk alternates between an even-numbered screen and the table
// of a method, then reaches the disposal questions. Leaving each table stores its claim in the
// field that the next check reads.
TEST_F(WorkExpenseScreensTest, CarItemWalksAllFourMethodsToTravel) {
  d.Show(3601);
  ASSERT_EQ(d.ScreenClass(), "TQ21_01");
  EXPECT_EQ(d.Title(), "D1 - Deductions - Work Related Car Expenses");
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 3602);
  // Next without a method is refused.
  d.Next();
  EXPECT_EQ(d.ScreenId(), 3602);
  ASSERT_FALSE(d.Messages().empty());
  EXPECT_EQ(d.Messages().back(), "Please select the method you wish to use.");
  // Fields 831 to 834 are the tick boxes of methods 1 to 4, in step with D1SelectionFlags[0] to
  // [3].
  for (int f : {831, 832, 833, 834}) d.Toggle(f);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 3603);
  Fill({{"Sedan", "7200", "O", "2"}});
  d.Next();
  // The kilometres are held at 5000 although 7200 were entered: 5000 at 0.69 gives 3450, where
  // 7200 would have given 4968.
  EXPECT_EQ(GetFieldVal(555), 3450);
  EXPECT_EQ(d.ScreenId(), 3604);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 3605);
  Fill({{"Wagon", "60000", "200", "4000"}});
  EXPECT_EQ(Grid()->Cell(1, 1), "57009");
  d.Next();
  // The claim rests on the limited cost: 12% of 57009 is 6841.08, and 200 of 365 days of that is
  // 3748.54, rounded to 3749. The entered 60000 would give 3945.
  EXPECT_EQ(GetFieldVal(557), 3749);
  EXPECT_EQ(d.ScreenId(), 3606);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 3607);
  Fill({{"Ute", "6000", "900", "0", "10000", "365"}});
  d.Next();
  // One third of the 900 in expenses; the 6000 kilometres lie within the odometer difference of
  // 10000, so the row stands.
  EXPECT_EQ(GetFieldVal(559), 300);
  EXPECT_EQ(d.ScreenId(), 3608);  // method 4 chosen
  d.Next();
  ASSERT_EQ(d.ScreenId(), 3609);
  Fill({{"Van", "1000", "50"}});
  d.Next();
  // 1000 in expenses at 50 per cent business use.
  EXPECT_EQ(GetFieldVal(561), 500);
  EXPECT_EQ(d.ScreenId(), 3610);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 3611);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 3612);
  d.Type(562, "40");
  d.Type(563, "250");
  d.Next();
  EXPECT_EQ(GetFieldVal(562), 40);
  EXPECT_EQ(GetFieldVal(563), 250);
  // Field 562 is added to the four claims but field 563 is not, so the total is 8039 and not 8289.
  EXPECT_EQ(GetFieldVal(81), 3450 + 3749 + 300 + 500 + 40);
  EXPECT_EQ(GetFieldStr(82), "T");
  EXPECT_EQ(d.ScreenId(), 3701);
}

TEST_F(WorkExpenseScreensTest, CarRoutingSkipsUnchosenMethodsAndClearsTheAdjustment) {
  // A leftover adjustment, planted so that the No at the disposal question has something to clear.
  // If it stayed, the total checked at the end would be 399 and not 300.
  SetFieldVal(562, 99);
  d.Show(3602);
  d.Toggle(833);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 3606);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 3607);
  // An incomplete row is refused with the table message.
  Fill({{"Ute", "6000"}});
  d.Next();
  EXPECT_EQ(d.ScreenId(), 3607);
  EXPECT_EQ(d.Messages().back(), "Table must be completed before going to the Next screen");
  Fill({{"Ute", "6000", "900", "0", "10000", "365"}});
  d.Next();
  EXPECT_EQ(d.ScreenId(), 3610);  // no method 4: straight to the disposal question
  d.No();
  EXPECT_EQ(d.ScreenId(), 3701);
  EXPECT_TRUE(IsNull(562));
  EXPECT_EQ(GetFieldVal(81), 300);
  EXPECT_EQ(GetFieldStr(82), "O");
}

// Row 1 drives 2000 of a possible 10000 kilometres and passes. Row 2 claims 6000 although its
// odometer moved only from 1000 to 5000, a difference of 4000, so its kilometres go back to 0.
TEST_F(WorkExpenseScreensTest, OdometerCheckResetsKilometresAboveTheDifference) {
  D1SelectionFlags[2] = true;
  d.Show(3607);
  Fill({{"Ute", "2000", "900", "0", "10000", "365"}, {"Van", "6000", "900", "1000", "5000", "365"}});
  // The check runs on a click and covers the whole table: the click lands on the first data row,
  // yet it is the second one that is reset.
  emit Grid()->cellClicked(0, 0);
  EXPECT_EQ(Grid()->Cell(1, 2), "0");
  EXPECT_EQ(Grid()->Cell(1, 1), "2000");
  ASSERT_FALSE(d.Messages().empty());
  // rfind with position 0 matches only at the start, so this compares the opening of the message
  // and leaves the rest of its wording free.
  EXPECT_EQ(d.Messages().back().rfind("Business KMs are greater than odometer difference", 0), 0u);
}

// The blank first row makes the row's place in the grid differ from its place among the filled
// rows. The reset has to reach grid row 2 and leave the blank row blank.
TEST_F(WorkExpenseScreensTest, OdometerCheckResetsTheRowThatFailsWhenABlankRowStandsAboveIt) {
  D1SelectionFlags[2] = true;
  d.Show(3607);
  Fill({{"", "", "", "", "", ""}, {"Van", "6000", "900", "1000", "5000", "365"}});
  emit Grid()->cellClicked(0, 0);
  EXPECT_EQ(Grid()->Cell(1, 2), "0");
  EXPECT_EQ(Grid()->Cell(1, 1), "");
  const std::size_t shown = d.Messages().size();
  ASSERT_GE(shown, 1u);
  // Put right, the row no longer fails: another click says nothing.
  emit Grid()->cellClicked(1, 2);
  EXPECT_EQ(d.Messages().size(), shown);
}

TEST_F(WorkExpenseScreensTest, CarNoAsksAndMovesOnEvenWhenTheDataIsKept) {
  SetFieldVal(555, 500);
  SetFieldChecked(831);
  D1SelectionFlags[0] = true;
  d.Show(3601);
  // The reply is lined up before the click, because the question is raised and answered while No
  // is being handled.
  d.Answer(MsgResult::No);
  d.No();
  EXPECT_EQ(d.ScreenId(), 3701);
  EXPECT_EQ(GetFieldVal(555), 500);
  // Keeping the data does not keep the choice: the claim of 500 stays in field 555, but the
  // method's flag is cleared and the interview moves on to 3701.
  EXPECT_FALSE(D1SelectionFlags[0]);
  d.Show(3601);
  d.Answer(MsgResult::Yes);
  d.No();
  EXPECT_TRUE(IsNull(555));
  EXPECT_TRUE(FieldNotChecked(831));
}

TEST_F(WorkExpenseScreensTest, CarNoTakesTheBalancingAdjustmentOutOfOtherIncome) {
  SetFieldChecked(833);
  SetFieldLst(558, std::make_unique<StringList>(StringList{"Ute", "6000", "900", "0", "10000", "365"}));
  SetFieldVal(563, 400);  // the balancing adjustment on the sale of the car
  // Carries the 400 of field 563 into the other income line, description in 202 and amount in 203,
  // so there is a derived entry for the later No to remove.
  TotalOtherIncome();
  d.Show(3601);
  EXPECT_EQ(GetFieldStr(202), "Balancing Adj on sale of Car");
  EXPECT_EQ(GetFieldVal(203), 400);
  d.Answer(MsgResult::Yes);
  d.No();
  EXPECT_EQ(d.ScreenId(), 3701);
  EXPECT_TRUE(IsNull(563));
  EXPECT_TRUE(IsNull(203)) << "nothing of the car stays in other income";
  EXPECT_EQ(GetFieldStr(202), "");
}

TEST_F(WorkExpenseScreensTest, TravelAndClothingWalkToSelfEducation) {
  d.Show(3701);
  EXPECT_EQ(d.ScreenClass(), "TQ22_01");
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 3702);
  Fill({{"Taxi", "10.40"}, {"Bus", "20.30"}});
  d.Next();
  // The sum is rounded, not its parts: 10.40 + 20.30 = 30.70 gives 31, while rounding each row
  // first would give 30.
  EXPECT_EQ(GetFieldVal(83), 31);
  ASSERT_TRUE(FieldHoldsList(449));  // the table itself is saved with the screen
  // A table is stored as one flat list, row after row, so with two columns the second row starts
  // at index 2.
  EXPECT_EQ(*GetFieldLst(449), (StringList{"Taxi", "10.40", "Bus", "20.30"}));
  ASSERT_EQ(d.ScreenId(), 3801);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 3802);
  d.No();  // no laundry: straight to the table
  ASSERT_EQ(d.ScreenId(), 3804);
  // A complete table is not enough to leave this screen: without a chosen button Next is refused,
  // and the same Next passes once RadioButton2 is set, which is stored as code P in field 85.
  Fill({{"Boots", "120"}});
  d.Next();
  EXPECT_EQ(d.ScreenId(), 3804);
  EXPECT_EQ(d.Messages().back(),
            "Please select item that best describes the majority of the clothing for which you are claiming.");
  Named<QRadioButton>("RadioButton2")->setChecked(true);
  d.Next();
  EXPECT_EQ(GetFieldStr(85), "P");
  EXPECT_EQ(GetFieldVal(84), 120);
  EXPECT_EQ(d.ScreenId(), 3901);
}

TEST_F(WorkExpenseScreensTest, ClothingQuestionsOpenTheirHelpTopics) {
  for (const auto& [screen, context] : {std::pair{3801, 53}, std::pair{3802, 952}}) {
    d.Show(screen);
    TTextLbl* question = d.Screen()->TextLabels().at(0);
    // Links are counted after a fresh layout. The click handler is then called directly, so the
    // test does not depend on where the link is drawn.
    question->Relayout();
    ASSERT_EQ(question->JumpCount(), 1) << screen;
    EXPECT_EQ(question->GetJump(0).JumpID, context);
    question->OnJumpClick(question, context, "");
    ASSERT_FALSE(d.helpShown.empty()) << screen;
    EXPECT_EQ(d.helpShown.back(), context);
  }
}

TEST_F(WorkExpenseScreensTest, ClothingCodeOutsideTheFourChecksNoButton) {
  // An unknown stored code must not turn into a choice the user never made, so no button is
  // checked for X. The C that follows shows that a known code does select its button.
  SetFieldStr(85, "X");
  d.Show(3804);
  for (const char* name : {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4"}) {
    EXPECT_FALSE(Named<QRadioButton>(name)->isChecked()) << name;
  }
  SetFieldStr(85, "C");
  d.Show(3804);
  EXPECT_TRUE(Named<QRadioButton>("RadioButton3")->isChecked());
  d.Show(3802);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 3803);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 3804);
}

TEST_F(WorkExpenseScreensTest, SelfEducationAWithDRunsAandDthenE) {
  d.Show(3901);
  EXPECT_EQ(d.Title(), "D4 - Deductions - Work Related Self-Education Expenses");
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 3902);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 3902);
  EXPECT_EQ(d.Messages().back(), "Please select the button next to the category or categories you wish to claim");
  // This one box stands for both A and E. Together with D it leads through the tables 3903, 3906
  // and 3907, passing over 3904 and 3905.
  Named<QCheckBox>("cbxCategoryAorE_1")->click();
  Named<QCheckBox>("cbxCategoryD_4")->click();
  d.Next();
  ASSERT_EQ(d.ScreenId(), 3903);
  // The screen says why less than its total is claimed.
  std::string said;
  for (TTextLbl* l : FindTextLabels(d.Screen())) {
    // Joins the labels into one text, drops leading spaces and shrinks each run of spaces to one,
    // so that a phrase is found even where it runs from one label into the next. Only spaces are
    // treated this way, not line breaks.
    for (char ch : Shown(l) + " ")
      if (ch != ' ' || (!said.empty() && said.back() != ' ')) said += ch;
  }
  EXPECT_NE(said.find("The first $250 of your category A expenses cannot be claimed"), std::string::npos) << said;
  EXPECT_NE(said.find("categories C, D and E lessen the $250"), std::string::npos) << said;
  Fill({{"Fees", "1000"}});
  d.Next();
  ASSERT_EQ(d.ScreenId(), 3906);
  Fill({{"Car", "50"}});
  d.Next();
  ASSERT_EQ(d.ScreenId(), 3907);
  Fill({{"Travel", "0"}});
  d.Next();
  ASSERT_EQ(d.ScreenId(), 3908);
  EXPECT_EQ(GetFieldVal(565), 1000);
  EXPECT_EQ(GetFieldVal(571), 50);
  EXPECT_EQ(GetFieldVal(86), 1000 - 200 + 50);  // C + D + E = 50 falls 200 short
  Named<QRadioButton>("RadioButton2")->setChecked(true);
  d.Next();
  EXPECT_EQ(GetFieldStr(87), "I");
  EXPECT_EQ(d.ScreenId(), 4001);
}

TEST_F(WorkExpenseScreensTest, SelfEducationOnlyBAndUncheckingAskesFirst) {
  d.Show(3902);
  Named<QCheckBox>("cbxCategoryB_2")->click();
  d.Next();
  ASSERT_EQ(d.ScreenId(), 3904);
  Fill({{"Laptop", "300"}});
  d.Next();
  // B on its own goes straight from its table to 3908, and its 300 is claimed in full, without the
  // $250 reduction that applies to category A.
  EXPECT_EQ(d.ScreenId(), 3908);
  EXPECT_EQ(GetFieldVal(86), 300);

  // Only the E table holds rows: unchecking A asks, and Yes clears both.
  SetFieldLst(572, std::make_unique<StringList>(StringList{"Books", "80"}));
  SetFieldVal(573, 80);
  // The shared box answers for flags 0 and 4, so both are set to make it appear checked. The data
  // sits only under E, which proves that unchecking looks at both categories and not just at A.
  D4SelectionFlags[0] = D4SelectionFlags[4] = true;
  d.Show(3902);
  auto* a = Named<QCheckBox>("cbxCategoryAorE_1");
  ASSERT_TRUE(a->isChecked());
  d.Answer(MsgResult::No);
  a->click();
  // Answering No has to put the tick back, because the click has already changed the box by the
  // time the question is asked.
  EXPECT_TRUE(a->isChecked());
  EXPECT_EQ(d.Messages().back(),
            "You have already entered information for \"Category A and Category E\".\r"
            "Are you sure you wish to delete this information?");
  d.Answer(MsgResult::Yes);
  a->click();
  EXPECT_FALSE(a->isChecked());
  EXPECT_TRUE(IsNull(572));
  EXPECT_FALSE(D4SelectionFlags[4]);
}

TEST_F(WorkExpenseScreensTest, SelfEducationNoClearsTheCategories) {
  D4SelectionFlags.fill(true);
  d.Show(3901);
  // No reply is lined up here: the flags are set but no amounts were entered by this test, and
  // declining the item still clears all the flags.
  d.No();
  EXPECT_EQ(d.ScreenId(), 4001);
  for (bool f : D4SelectionFlags) EXPECT_FALSE(f);
}

// Field 38 holds the occupation code; 7311 (truck drivers) and 2410 (teachers) have their
// own sections, 1111 has none.
TEST_F(WorkExpenseScreensTest, OccupationLabelShowsTheTaxpayersGroupOnEachItemQuestion) {
  struct Case {
    int code;
    int section;  // 0: hidden
  };
  // Each code is tried on each of the four item questions. The hidden case comes last, so a label
  // left over from the teachers' code would be noticed on the same screen.
  for (int screen : {3601, 3701, 3801, 3901}) {
    for (const Case& c : {Case{7311, 16}, Case{2410, 15}, Case{1111, 0}}) {
      SetFieldStr(38, std::to_string(c.code));  // a text field, as the form view types it
      SetFieldStr(39, "Some occupation");
      d.Show(screen);
      TTextLbl* l = Label("OccupationLbl");
      ASSERT_NE(l, nullptr) << screen;
      EXPECT_EQ(!l->isHidden(), c.section != 0) << screen << " " << c.code;
      // A hidden label has no section worth checking, so section and wording are compared only for
      // the codes that have one.
      if (c.section != 0) {
        EXPECT_EQ(l->CurrentSection(), c.section) << screen;
        EXPECT_NE(Shown(l).find(c.section == 16 ? "truck drivers" : "teachers"), std::string::npos) << Shown(l);
      }
    }
  }
}

TEST_F(WorkExpenseScreensTest, OccupationLinkOpensTheSummaryWhichComesBack) {
  SetFieldStr(38, "7311");
  SetFieldStr(39, "Truck driver");
  d.Show(3701);
  TTextLbl* l = Label("OccupationLbl");
  ASSERT_NE(l, nullptr);
  l->Relayout();
  ASSERT_EQ(l->ScreenLinkCount(), 1);
  EXPECT_EQ(l->GetScreenLink(0).ScreenID, 3502);
  ASSERT_TRUE(l->OnScreenClick);
  l->OnScreenClick(l, l->GetScreenLink(0).ScreenID);
  // The link's effect on the interview is complete only after settling, so the new screen number
  // is read after this call.
  d.Settle();
  ASSERT_EQ(d.ScreenId(), 3502);
  EXPECT_EQ(d.ScreenClass(), "TQEmpSum");
  EXPECT_EQ(d.Title(), "Occupation summary");
  // The summary can be opened from several questions, so the frame remembers which one to go back
  // to. Next uses this number and then resets it to 0.
  EXPECT_EQ(d.frame->SummaryReturnScreenId, 3701);
  TTextLbl* summary = Label("OccupationLbl");
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(summary->CurrentSection(), 16);
  EXPECT_NE(Shown(summary).find("Did you know ... what truck drivers"), std::string::npos) << Shown(summary);
  // Each group's information ends on its help topic; the journalists' has none.
  struct Topic {
    int section, context;
  };
  for (const Topic& t : {Topic{1, 249}, Topic{8, 256}, Topic{9, 0}, Topic{10, 257}, Topic{16, 263}}) {
    summary->SetCurrentSection(t.section);
    // The links belong to the laid-out section, so the layout has to follow each change of section
    // before JumpCount and GetJump are read.
    summary->Relayout();
    ASSERT_EQ(summary->JumpCount(), t.context == 0 ? 0 : 1) << t.section;
    if (t.context != 0) {
      EXPECT_EQ(summary->GetJump(0).JumpID, t.context) << t.section;
    }
  }
  // The summary's answer returns to the screen it was opened from, and forgets it.
  ASSERT_TRUE(AnswerHandler);
  AnswerHandler(d.frame->BtnNext);
  // The handler is called directly, so the target is read from the interview's position: section
  // 37 and sub-screen 1 combine to 3701.
  EXPECT_EQ(InterviewSection * 100 + InterviewSubScreen, 3701);
  EXPECT_EQ(d.frame->SummaryReturnScreenId, 0);
  // With -1 there is no screen to return to, and Next from section 35 goes on to the car question,
  // 3601.
  d.frame->SummaryReturnScreenId = -1;
  InterviewSection = 35;
  AnswerHandler(d.frame->BtnNext);
  EXPECT_EQ(InterviewSection * 100 + InterviewSubScreen, 3601);
  // Prev also goes back to the question.
  d.Show(3701);
  Label("OccupationLbl")->OnScreenClick(Label("OccupationLbl"), 3502);
  d.Settle();
  d.Prev();
  EXPECT_EQ(d.ScreenId(), 3701);
}

TEST_F(WorkExpenseScreensTest, CarQuestionRecomputesTheReturnBeforeChoosingTheOccupation) {
  // The interview window recomputes around every screen change too; the car question
  // does it once more, when it shows.
  int runs = 0;
  Services().recalculateDerivedFields = [&runs] { ++runs; };
  d.Show(3701);
  // The travel screen serves as the yardstick: whatever number of recomputes a screen change
  // costs, the car question must cost exactly one more. The counter is set back so that the two
  // runs are not added together.
  const int travelRuns = runs;
  runs = 0;
  d.Show(3601);
  EXPECT_EQ(runs, travelRuns + 1);
  // What the recompute leaves in the return is what the label shows.
  Services().recalculateDerivedFields = [] {
    // The code is written only while the car question is the current screen, so the label can show
    // section 16 only if the occupation is chosen after that screen's own recompute. CurrentScreen
    // may be null during a change, hence the test before it is used.
    if (CurrentScreen && CurrentScreen->ClassName == "TQ21_01") SetFieldStr(38, "7311");
  };
  d.Show(3601);
  TTextLbl* l = Label("OccupationLbl");
  ASSERT_NE(l, nullptr);
  EXPECT_FALSE(l->isHidden());
  EXPECT_EQ(l->CurrentSection(), 16);
}

TEST_F(WorkExpenseScreensTest, MethodNoticeAddsTheStsSentenceForAnStsTaxpayer) {
  d.Show(3602);
  TTextLbl* l = Label("DeclineLbl");
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->CurrentSection(), 1);
  EXPECT_EQ(Shown(l).find("Simplified Tax System"), std::string::npos);
  SetFieldChecked(1438);
  d.Show(3602);
  // Looked up again because the second Show may have replaced the screen that the first pointer
  // belonged to.
  l = Label("DeclineLbl");
  EXPECT_EQ(l->CurrentSection(), 2);
  EXPECT_NE(Shown(l).find("decline in value"), std::string::npos);
  EXPECT_NE(Shown(l).find("Simplified Tax System"), std::string::npos);
}

TEST_F(WorkExpenseScreensTest, ColumnClickShowsTheColumnsHelpSection) {
  struct Case {
    int screen;
    std::vector<int> sections;  // by column
  };
  D1SelectionFlags.fill(true);
  D4SelectionFlags.fill(true);
  for (const Case& c : {Case{3603, {1, 2, 3, 4}}, Case{3605, {1, 2, 3, 4}}, Case{3607, {1, 2, 3, 4, 5, 6}},
                        Case{3609, {1, 2, 3}}, Case{3702, {1, 2}}, Case{3907, {1, 2}}}) {
    d.Show(c.screen);
    TTextLbl* help = Label("YellowBoxLbl");
    ASSERT_NE(help, nullptr) << c.screen;
    EXPECT_EQ(help->CurrentSection(), 1) << c.screen;
    std::vector<std::string> texts;
    // The columns are clicked from last to first because section 1 is already showing when the
    // screen opens. Ending on column 0 proves that its click really switches back.
    for (int col = static_cast<int>(c.sections.size()) - 1; col >= 0; --col) {
      ClickColumn(col);
      EXPECT_EQ(help->CurrentSection(), c.sections[static_cast<std::size_t>(col)]) << c.screen << " col " << col;
      texts.push_back(Shown(help));
      EXPECT_FALSE(texts.back().empty()) << c.screen << " col " << col;
    }
    // Each column has its own words.
    for (std::size_t i = 1; i < texts.size(); ++i) EXPECT_NE(texts[i], texts[i - 1]) << c.screen;
  }
}

TEST_F(WorkExpenseScreensTest, SelfEducationHelpReturnsToTheSectionShownBeforeTheAmountColumn) {
  D4SelectionFlags.fill(true);
  struct Case {
    int screen;
    bool sts;
    int opening, dollars;
  };
  // The opening section depends on field 1083 only for 3903 in these cases: 1 without it and 2
  // with it. On 3906 it is 1 either way, and the amount column has section 2 instead of 3.
  for (const Case& c : {Case{3903, false, 1, 3}, Case{3903, true, 2, 3}, Case{3905, true, 2, 3},
                        Case{3906, true, 1, 2}, Case{3906, false, 1, 2}}) {
    if (c.sts) SetFieldChecked(1083);
    else SetFieldUnchecked(1083);
    d.Show(c.screen);
    TTextLbl* help = Label("YellowBoxLbl");
    ASSERT_NE(help, nullptr);
    EXPECT_EQ(help->CurrentSection(), c.opening) << c.screen;
    // The first click on column 0 must change nothing. Only after column 1 has shown the amount
    // section does a click on column 0 have to bring back the opening section, which may be 2 and
    // not simply the first.
    ClickColumn(0);
    EXPECT_EQ(help->CurrentSection(), c.opening) << c.screen;
    ClickColumn(1);
    EXPECT_EQ(help->CurrentSection(), c.dollars) << c.screen;
    EXPECT_NE(Shown(help).find("whole dollars"), std::string::npos) << c.screen;
    ClickColumn(0);
    EXPECT_EQ(help->CurrentSection(), c.opening) << c.screen;
    if (c.opening == 2) {
      EXPECT_NE(Shown(help).find("Simplified Tax System"), std::string::npos);
    }
  }
}

TEST_F(WorkExpenseScreensTest, EngineCapacityTakesOnlyTheThreeCategories) {
  D1SelectionFlags[0] = true;
  d.Show(3603);
  Fill({{"Sedan", "1000", "O", ""}});
  QLineEdit* editor = Edit(3, 1, "");
  ASSERT_NE(editor, nullptr);
  // Sent as real key presses so that the editor's filter sees each one: 0, 4, 5, 9 and x are
  // dropped and only 2 arrives.
  for (char key : std::string("0459x2")) QTest::keyClick(editor, key);
  EXPECT_EQ(editor->text().toStdString(), "2");
  EXPECT_EQ(Grid()->Cell(3, 1), "2");
  QTest::keyClick(editor, Qt::Key_Backspace);
  EXPECT_EQ(editor->text().toStdString(), "");
  QTest::keyClick(editor, '3');
  EXPECT_EQ(Grid()->Cell(3, 1), "3");
  // The claim follows the keys while the editor is still open: 1000 kilometres in category 3 at
  // 0.70 give 700.
  EXPECT_EQ(GetFieldVal(555), 700);
  // Other columns keep their own rules: kilometres take any digit.
  editor = Edit(1, 1, "");
  QTest::keyClick(editor, '9');
  EXPECT_EQ(Grid()->Cell(1, 1), "9");
}

TEST_F(WorkExpenseScreensTest, CostAboveTheLimitIsHeldInItsCellOnEnterOrTab) {
  D1SelectionFlags[1] = true;
  for (Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
    d.Show(3605);
    Fill({{"Wagon", "", "200", "4000"}});
    const std::size_t before = d.Messages().size();
    QLineEdit* editor = Edit(1, 1, "60000");  // typed, not yet in the cell
    ASSERT_NE(editor, nullptr);
    QTest::keyClick(editor, key);
    QApplication::processEvents();
    ASSERT_EQ(d.Messages().size(), before + 1) << key;
    EXPECT_EQ(d.Messages().back(), "Cost price cannot be more than $57009");
    // The key is refused as a move: the cost is cut to the limit, exactly one message appears, and
    // the cell stays current. The same editor is read below, which works because it remains open.
    EXPECT_EQ(Grid()->Cell(1, 1), "57009");
    EXPECT_EQ(Grid()->currentColumn(), 1) << key;
    EXPECT_EQ(Grid()->currentRow(), 0) << key;
    EXPECT_EQ(editor->text().toStdString(), "57009");
  }
  // A cost within the limit moves on as usual.
  d.Show(3605);
  Fill({{"Wagon", "", "200", "4000"}});
  const std::size_t before = d.Messages().size();
  QLineEdit* editor = Edit(1, 1, "30000");
  QTest::keyClick(editor, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(d.Messages().size(), before);
  EXPECT_EQ(Grid()->currentColumn(), 2);
}

// A figure the method table keeps within its limit, typed key by key, says why beside the
// cell as it changes and still after Tab; a cost price over the limit says so in its box.
TEST_F(WorkExpenseScreensTest, AFigureTheTableKeepsWithinItsLimitSaysWhy) {
  // typed is what the keys say and kept is what the cell must hold. note is the hint beside the
  // cell and message the text of the box; an empty string means that none may appear. The pairs
  // sit on either side of each limit, such as 5000 and 5001.
  struct Case {
    int screen, col;
    std::string typed, kept, note, message;
  };
  const std::string km = "\"Business KMs\" became 5000: a car's claim counts at most 5,000 business kilometres.";
  const std::string days = "\"No. Days\" became 365: a number of days outside 1 to 365 counts as the whole year.";
  const Case cases[] = {
      {3603, 1, "5001", "5000", km, ""},
      {3603, 1, "5000", "5000", "", ""},
      {3605, 2, "367", "365", days, ""},
      {3605, 2, "0", "365", days, ""},
      {3605, 2, "200", "200", "", ""},
      {3605, 1, "57010", "57009", "", "Cost price cannot be more than $57009"},
      {3605, 1, "57009", "57009", "", ""},
  };
  D1SelectionFlags.fill(true);
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.screen) + " typing " + c.typed;
    d.Jump(c.screen);
    TXGrid* grid = Grid();
    ASSERT_NE(grid, nullptr) << what;
    testing::ClickCell(grid, 0, 1);
    // A name goes into the first column so that the row is in use before the figure is typed. Keys
    // go to the focus widget, which is the cell's editor once the cell has been clicked.
    for (char key : std::string("Car")) QTest::keyClick(QApplication::focusWidget(), key);
    testing::ClickCell(grid, c.col, 1);
    // Removes a note left by the earlier typing, so that the one read below can come only from
    // this figure. The message count is taken here for the same reason.
    HideKeyNote();
    const std::size_t messages = d.Messages().size();
    for (char key : c.typed) QTest::keyClick(QApplication::focusWidget(), key);
    QApplication::processEvents();
    EXPECT_EQ(grid->Cell(c.col, 1), c.kept) << what;
    EXPECT_EQ(ShownKeyNote(), c.note) << what;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(grid->Cell(c.col, 1), c.kept) << what;
    EXPECT_EQ(ShownKeyNote(), c.note) << what << ", after Tab";
    if (c.message.empty()) {
      EXPECT_EQ(d.Messages().size(), messages) << what;
    } else {
      ASSERT_EQ(d.Messages().size(), messages + 1) << what;
      EXPECT_EQ(d.Messages().back(), c.message) << what;
    }
    HideKeyNote();
    // Several cases reopen the same screen, so the row is emptied to keep this figure out of the
    // next one.
    for (int col = 0; col < grid->ColCount(); ++col) grid->SetCell(col, 1, "");
  }
}

// Viewing a stored method table again works its claim out from the whole table once: the
// claim and the cells stay as they were and the return is not marked modified. (A table
// worked out cell by cell while the frame fills it writes the claims of its half-filled rows.)
TEST_F(WorkExpenseScreensTest, ViewingAStoredMethodTableLeavesTheReturnUnmodified) {
  // The claim field follows directly after its table field, for example 554 and 555, which is why
  // the test reads table + 1.
  struct Case {
    int screen, table;
    StringList cells;
    std::string firstCell;  // the second column of the first row, as the screen leaves it
    Extended claim;
  };
  const Case cases[] = {
      {3603, 554, {"Sedan", "7200", "O", "2", "Hatch", "1000", "O", "2"}, "5000", 4140},
      {3605, 556, {"Wagon", "57009", "200", "4000"}, "57009", 3749},
      {3607, 558, {"Ute", "6000", "900", "0", "10000", "365"}, "6000", 300},
      {3609, 560, {"Van", "1000", "50", "Bus", "3000", "10"}, "1000", 800},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    // The field takes ownership of the list, so it is given a copy and the case keeps its own.
    SetFieldLst(c.table, std::make_unique<StringList>(c.cells));
    d.Show(c.screen);
    ASSERT_EQ(d.ScreenId(), c.screen);
    EXPECT_EQ(GetFieldVal(c.table + 1), c.claim);
    const std::vector<std::string> rows = GridCells(Grid());
    // The first viewing may rightly change the return, since it works out a claim that was not
    // stored and can cut 7200 to 5000. The mark is cleared only now, so that it reports on the
    // second viewing alone.
    DataModified = false;
    d.Show(c.screen);
    ASSERT_EQ(d.ScreenId(), c.screen);
    EXPECT_FALSE(DataModified);
    EXPECT_EQ(GetFieldVal(c.table + 1), c.claim);
    EXPECT_EQ(GridCells(Grid()), rows);
    EXPECT_EQ(Grid()->Cell(1, 1), c.firstCell);
    EXPECT_TRUE(Shown(Label("ClaimLbl")).find(WholeDollars(c.claim)) != std::string::npos) << Shown(Label("ClaimLbl"));
    // A change after the screen shows is worked out at once, as before.
    Grid()->SetCell(1, 1, "");
    EXPECT_NE(GetFieldVal(c.table + 1), c.claim);
    Grid()->SetCell(1, 1, c.firstCell);
    EXPECT_EQ(GetFieldVal(c.table + 1), c.claim);
  }
}

TEST_F(WorkExpenseScreensTest, TablesShowTheirTotalsUnderTheAmounts) {
  d.Show(3702);
  Fill({{"Taxi", "10.40"}, {"Bus", "20.30"}});
  ASSERT_NE(Grid()->Totals(), nullptr);
  // There is one figure for each column, so the amount's total is at index 1. It is the rounded
  // sum, 30.70 shown as 31, the same as the claim stored for this table.
  const std::vector<std::string> figures = Grid()->Totals()->Figures();
  ASSERT_EQ(figures.size(), 2u);
  EXPECT_EQ(figures[1], "31");
  EXPECT_FALSE(Grid()->Totals()->isHidden());
}

}  // namespace
}  // namespace ovix::shell
