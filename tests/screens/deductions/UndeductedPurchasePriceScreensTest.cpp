// Items D9 and D12, the deductible amount of UPP of a pension or annuity, and the D9
// schedule of additional information, through the interview.
#include <gtest/gtest.h>

#include <QPushButton>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTextDocument>
#include <functional>
#include <map>

#include "screens/deductions/DeductionScreenSupport.h"
#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "shell/OwnWidgets.h"
#include "shell/TaxEdit.h"
#include "shell/YesNoFrame.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Worksheets.h"
#include "support/ui/ScreenLayout.h"

namespace ovix::shell {
namespace {

using platform::MsgResult;
using testing::EditCell;
using testing::GridOf;
using testing::InterviewDriver;

void SetList(int field, StringList cells) { SetFieldLst(field, std::make_unique<StringList>(std::move(cells))); }

// Two Australian pensions of item 7 (ten cells a row), the first with a deductible amount.
void TwoPensions() {
  SetFieldVal(71, 20000);
  SetList(408, {"Alpha annuity", "12000", "1000", "", "2500", "", "", "", "", "",  //
                "Beta pension", "8000", "500", "", "", "", "", "", "", ""});
}

// The value of a field in the schedule's row (row key 0), as its text.
std::string ScheduleValue(int field) {
  const WorksheetEntryList* list = WorksheetEntries(1486);
  if (!list) return "<no worksheet>";
  for (const auto& e : *list) {
    if (e.rowKey != 0 || e.field != field) continue;
    if (e.value.type == dtString || e.value.type == dtSmallStr) return e.value.text;
    if (e.value.type == dtCheckBox) return e.value.checked ? "X" : "";
    return FloatToStr(e.value.number);
  }
  return "";
}

class UndeductedPurchasePriceScreensTest : public ::testing::Test {
 protected:
  InterviewDriver d;
};

TEST_F(UndeductedPurchasePriceScreensTest, AustralianPensionDeductibleAmountsCannotExceedWhatWasReceived) {
  TwoPensions();
  d.Show(4401);
  EXPECT_EQ(d.Title(), "D9 - Deductible amount of UPP of Australian Pension or Annuity");
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 4402);
  EXPECT_EQ(testing::BoundControlLayoutProblems(d.Screen()), std::vector<std::string>{});
  TXGrid* g = GridOf(d);
  ASSERT_EQ(g->rowCount(), 2);  // a row for each pension, no more
  for (int col = 0; col < 10; ++col) EXPECT_EQ(g->IsColumnReadOnly(col), col != 4) << col;
  EditCell(g, 4, 1, "13000");
  EXPECT_EQ(d.Messages().back(), "Deductible amount cannot be greater than the amount received");
  EXPECT_EQ(g->Cell(4, 1), "");
  const std::size_t before = d.Messages().size();
  EditCell(g, 4, 1, "12000");
  EditCell(g, 4, 2, "300");
  EXPECT_EQ(d.Messages().size(), before);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 4501);
  EXPECT_EQ(GetFieldVal(92), 12300);
  ASSERT_TRUE(FieldHoldsList(408));
  EXPECT_EQ(GetFieldLst(408)->at(0), "Alpha annuity");
  EXPECT_EQ(GetFieldLst(408)->at(14), "300");
  EXPECT_EQ(GetFieldLst(408)->at(11), "8000");
}

TEST_F(UndeductedPurchasePriceScreensTest, WithoutPensionIncomeThereIsNothingToClaim) {
  SetFieldVal(92, 100);
  SetList(541, {"schedule"});
  d.Show(4401);
  d.Yes();
  ASSERT_EQ(d.ScreenClass(), "TQ31_01a");
  EXPECT_TRUE(IsNull(92));
  EXPECT_TRUE(IsNull(541));
  d.Next();
  EXPECT_EQ(d.ScreenId(), 4501);
}

TEST_F(UndeductedPurchasePriceScreensTest, NoKeepsThePensionsAndEmptiesOnlyTheirDeductibleAmounts) {
  TwoPensions();
  SetFieldVal(92, 2500);
  SetFieldChecked(2300);
  ResetWorkingFields();
  SetFieldStr(712, "Alpha Life");
  SaveWorksheetRow(1486, 0);
  d.Show(4401);
  d.Answer(MsgResult::No);
  d.No();
  EXPECT_EQ(d.ScreenId(), 4501);
  EXPECT_EQ(GetFieldVal(92), 2500);
  EXPECT_TRUE(FieldChecked(2300));
  EXPECT_EQ(GetFieldLst(408)->at(4), "2500");
  EXPECT_TRUE(WorksheetHasRows(1486));
  d.Show(4401);
  d.Answer(MsgResult::Yes);
  d.No();
  EXPECT_EQ(d.ScreenId(), 4501);
  EXPECT_TRUE(IsNull(92));
  EXPECT_TRUE(FieldNotChecked(2300));
  EXPECT_FALSE(WorksheetHasRows(1486));
  ASSERT_EQ(GetFieldLst(408)->size(), 20u);
  EXPECT_EQ(GetFieldLst(408)->at(0), "Alpha annuity");
  EXPECT_EQ(GetFieldLst(408)->at(4), "");
  EXPECT_EQ(GetFieldLst(408)->at(1), "12000");
}

TEST_F(UndeductedPurchasePriceScreensTest, ForeignPensionUppCannotExceedWhatWasReceivedLessDeductions) {
  SetFieldVal(189, 10000);
  SetList(442, {"Swiss pension", "P", "10000", "2000", "0", ""});
  d.Show(4701);
  EXPECT_EQ(d.Title(), "D12 - Deductible Amount of UPP of a Foreign Pension or Annuity");
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 4702);
  EXPECT_EQ(testing::BoundControlLayoutProblems(d.Screen()), std::vector<std::string>{});
  TXGrid* g = GridOf(d);
  EditCell(g, 5, 1, "8001");
  EXPECT_EQ(d.Messages().back(), "Deductible amount cannot be greater than the amount received less deductions");
  EXPECT_EQ(g->Cell(5, 1), "");
  EditCell(g, 5, 1, "8000");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 4801);
  EXPECT_EQ(GetFieldVal(211), 8000);
  // Without foreign pension income there is nothing to claim.
  ClearField(189);
  d.Show(4701);
  d.Yes();
  ASSERT_EQ(d.ScreenClass(), "TQ31_05");
  EXPECT_TRUE(IsNull(211));
  d.Next();
  EXPECT_EQ(d.ScreenId(), 4801);
}

class UppScheduleScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFieldVal(71, 12000);
    SetFieldStr(28, "02");
    SetFieldStr(29, "9999 0000");
    d.Show(4402);
    d.Screen()->findChild<QPushButton*>("Button1")->click();
    d.Settle();
  }
  // Answers every question: Yes where `yes` lists the question's field, No elsewhere.
  void AnswerAll(std::initializer_list<int> yes) {
    d.Type(711, "01/07/2000");
    d.Type(712, "Alpha Life");
    for (int pair : {713, 717, 720, 1122, 729, 731, 734, 739, 746, 748, 1100, 1102, 1103, 1106, 1110}) {
      if (std::find(yes.begin(), yes.end(), pair) != yes.end()) d.ClickYes(pair);
      else d.ClickNo(pair);
    }
    d.Type(1109, "2006-07");
  }
  InterviewDriver d;
};

TEST_F(UppScheduleScreenTest, LeavingWithNothingAnsweredClearsTheCompletionAndLetsTheUserGo) {
  ASSERT_EQ(d.ScreenClass(), "TQ31_02");
  EXPECT_EQ(d.Title(), "D9 - UPP - Schedule of Additional Information");
  EXPECT_EQ(testing::BoundControlLayoutProblems(d.Screen()), std::vector<std::string>{});
  SetFieldChecked(2300);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 4501);
  EXPECT_TRUE(FieldNotChecked(2300));
}

TEST_F(UppScheduleScreenTest, ACompleteScheduleIsStoredAsTheRowAndMarkedComplete) {
  AnswerAll({713, 1110});
  d.Type(714, "1000");
  d.Type(715, "0");
  d.Type(1111, "2004-05");
  d.ClickNo(1112);
  d.Toggle(1121);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 4501);
  EXPECT_TRUE(FieldChecked(2300));
  EXPECT_EQ(ScheduleValue(710), "Additional Info Schedule Name");
  EXPECT_EQ(ScheduleValue(712), "Alpha Life");
  EXPECT_EQ(ScheduleValue(713), "1");
  EXPECT_EQ(ScheduleValue(717), "2");
  EXPECT_EQ(ScheduleValue(714), "1000");
  EXPECT_EQ(ScheduleValue(1112), "2");
  EXPECT_EQ(ScheduleValue(1121), "X");
  // Opened again, the schedule shows the answers, and the boxes of each question are open
  // (white) or greyed as its answer says.
  d.Show(4403);
  EXPECT_EQ(ChildOfType<TYesNoFrame>(d.Screen(), "A08_YesNoFrame")->GetState(), 1);
  EXPECT_TRUE(d.Checked(1121));
  EXPECT_EQ(static_cast<TTaxEdit*>(d.Control(714))->GetNumValue(), 1000);
  const QColor white(Qt::white), grey(192, 192, 192);
  const std::pair<int, bool> boxes[] = {{714, true}, {715, true}, {718, false}, {1111, true},
                                        {1112, true}, {1113, false}, {1114, false}, {733, false}};
  for (const auto& [field, open] : boxes) {
    QWidget* box = d.Control(field);
    EXPECT_EQ(box->isEnabled(), open) << field;
    if (!dynamic_cast<TYesNoFrame*>(box)) {
      EXPECT_EQ(box->palette().color(QPalette::Base), open ? white : grey) << field;
    }
  }
}

TEST_F(UppScheduleScreenTest, ANoAnswerDisablesAndEmptiesTheQuestionsOwnBoxes) {
  d.ClickYes(713);
  d.Type(714, "1000");
  QWidget* amount = d.Control(714);
  EXPECT_TRUE(amount->isEnabled());
  const QColor white(Qt::white), grey(192, 192, 192);
  d.ClickNo(713);
  EXPECT_FALSE(amount->isEnabled());
  EXPECT_EQ(static_cast<TTaxEdit*>(amount)->ValueText(), "");
  EXPECT_EQ(amount->palette().color(QPalette::Base), grey);
  d.ClickYes(713);
  EXPECT_TRUE(amount->isEnabled());
  EXPECT_EQ(static_cast<TTaxEdit*>(amount)->ValueText(), "");
  EXPECT_EQ(amount->palette().color(QPalette::Base), white);
  // Question 23: the deduction question and its boxes follow the answers in turn.
  d.ClickYes(1110);
  d.ClickNo(1112);
  EXPECT_TRUE(d.Control(1111)->isEnabled());
  for (int f : {1113, 1114, 1115}) EXPECT_FALSE(d.Control(f)->isEnabled()) << f;
  d.ClickYes(1112);
  for (int f : {1113, 1114, 1115}) EXPECT_TRUE(d.Control(f)->isEnabled()) << f;
  // A memo written in, and one only written in and emptied again, are both left empty.
  auto* worked = static_cast<QPlainTextEdit*>(d.Control(1114));
  auto* other = static_cast<QPlainTextEdit*>(d.Control(1115));
  worked->setFocus();
  QTest::keyClicks(worked, "By the tables");
  other->setFocus();
  QTest::keyClicks(other, "Ab");
  QTest::keyClick(other, Qt::Key_Backspace);
  QTest::keyClick(other, Qt::Key_Backspace);
  d.ClickNo(1110);
  EXPECT_FALSE(d.Control(1112)->isEnabled());
  EXPECT_EQ(static_cast<TYesNoFrame*>(d.Control(1112))->GetState(), 0);
  for (int f : {1113, 1114, 1115}) EXPECT_FALSE(d.Control(f)->isEnabled()) << f;
  for (QPlainTextEdit* m : {worked, other}) {
    EXPECT_EQ(m->toPlainText(), "") << m->objectName().toStdString();
    EXPECT_FALSE(m->document()->isUndoAvailable()) << m->objectName().toStdString();
    EXPECT_EQ(m->palette().color(QPalette::Base), grey);
  }
}

TEST_F(UppScheduleScreenTest, TheFirstUnansweredQuestionStopsTheUserWithItsMessage) {
  struct Case {
    const char* what;
    std::function<void(InterviewDriver&)> spoil;
    const char* message;
  };
  const char* kAll = "All questions must be answered.";
  const char* kFields = "All fields must be answered unless greyed out or marked otherwise.";
  const Case cases[] = {
      {"a question left open", [](InterviewDriver& d) { d.Type(712, ""); }, kAll},
      {"a Yes/No question left open", [](InterviewDriver& d) { static_cast<TYesNoFrame*>(d.Control(717))->Clear(); },
       kAll},
      {"a box of a Yes answer left empty", [](InterviewDriver& d) { d.ClickYes(713); }, kFields},
      {"the deduction question of 23 left open", [](InterviewDriver& d) {
         d.ClickYes(1110);
         d.Type(1111, "2004-05");
       },
       kFields},
      {"the phone number", [](InterviewDriver& d) { d.Type(29, ""); },
       "All questions must be answered. Enter your daytime contact phone number. The Fiscora will call you if they "
       "need to discuss your additional information schedule."},
      {"question 11, checked after the declaration", [](InterviewDriver& d) {
         static_cast<TYesNoFrame*>(d.Control(1122))->Clear();
         d.Toggle(1121);
       },
       kAll},
      {"the declaration", [](InterviewDriver&) {}, "The declaration must be completed."},
  };
  for (const Case& c : cases) {
    // Each case starts from an empty form (a refused leave keeps the screen and its row).
    d.Answer(MsgResult::Yes);
    d.Screen()->findChild<QPushButton*>("ClearFormButton")->click();
    static_cast<TTaxEdit*>(d.Control(29))->setReadOnly(false);
    d.Type(29, "9999 0000");
    AnswerAll({});
    c.spoil(d);
    d.Next();
    EXPECT_EQ(d.ScreenId(), 4403) << c.what;
    ASSERT_FALSE(d.Messages().empty());
    EXPECT_EQ(d.Messages().back(), c.message) << c.what;
    EXPECT_TRUE(FieldNotChecked(2300)) << c.what;
  }
  // The optional boxes may stay empty: question 15 Yes without the deceased's TFN.
  d.Answer(MsgResult::Yes);
  d.Screen()->findChild<QPushButton*>("ClearFormButton")->click();
  AnswerAll({739});
  d.Type(740, "Jane Citizen");
  d.Type(741, "01/01/1940");
  d.Type(742, "01/01/2000");
  d.Type(743, "01/02/2000");
  d.Type(745, "Wife");
  d.Toggle(1121);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 4501);
  EXPECT_TRUE(FieldChecked(2300));
}

TEST_F(UppScheduleScreenTest, WalkingBackAfterAChangeUnchecksTheCompletionWithoutAnyCheck) {
  AnswerAll({});
  d.Toggle(1121);
  d.Next();
  ASSERT_TRUE(FieldChecked(2300));
  d.Show(4403);
  d.Prev();
  EXPECT_TRUE(FieldChecked(2300)) << "nothing changed";
  d.Show(4403);
  d.ClickYes(748);  // leaves its amount empty, but walking back checks nothing
  d.Prev();
  EXPECT_NE(d.ScreenId(), 4403);
  EXPECT_TRUE(FieldNotChecked(2300));
}

// The questions below the view are made as they come into view. Until then the schedule
// saves, for each of their controls, what the control would save empty; made later, a
// question takes its place in the tab order.
TEST_F(UppScheduleScreenTest, QuestionsNotInViewYetSaveAndTabAsMadeOnesWould) {
  auto* area = d.Screen()->findChild<QScrollArea*>("QuestionArea");
  ASSERT_TRUE(area);
  ASSERT_EQ(d.Screen()->findChild<QWidget*>("A21_YesNoFrame"), nullptr) << "question 23 is far below the view";
  // The schedule's row and every field of the form after walking back from it (which
  // checks nothing).
  const auto leaveAndRead = [this] {
    d.Prev();
    std::string read = WorksheetDumpText(1486) + "|";
    for (int f = 700; f <= 1130; ++f) {
      if ((f >= 710 && f <= 749) || f >= 1100) read += std::to_string(f) + "=" + std::to_string(GetFieldType(f)) + ":" + FieldAsText(f) + ";";
    }
    return read;
  };
  const std::string notMade = leaveAndRead();
  // The same form from the same start, with every question made.
  DeleteWorksheetRow(1486, 0);
  for (int f = 700; f <= 1130; ++f) ClearField(f);
  d.Show(4403);
  d.Screen()->MakeAllBoundControls();
  EXPECT_EQ(leaveAndRead(), notMade);

  // Tab goes down the form in its order, through questions made as the focus comes to them.
  DeleteWorksheetRow(1486, 0);
  for (int f = 700; f <= 1130; ++f) ClearField(f);
  d.Show(4403);
  QWidget* at = d.Control(712);
  at->setFocus();
  std::vector<int> fields;
  for (int guard = 0; guard < 200 && fields.size() < 12; ++guard) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* f = QApplication::focusWidget();
    for (const TBinding& b : d.Screen()->Bindings) {
      if (b.control == f || (b.control && b.control->isAncestorOf(f))) {
        if (fields.empty() || fields.back() != b.field) fields.push_back(b.field);
      }
    }
  }
  // Question 8 to question 11, with the boxes greyed by an unanswered question skipped.
  EXPECT_EQ(fields, (std::vector<int>{713, 717, 720, 1122, 729, 731, 734, 739, 746, 748, 1100, 1102}));
}

// Every box, list and Yes/No pair of the form has its caption on its left once its row is
// in view, however the row came into view; a screen reader finds each caption just before
// its control.
TEST_F(UppScheduleScreenTest, EveryControlShowsItsCaptionOnceItsRowIsInView) {
  const std::map<int, std::string> someCaptions = {{28, "Area code:"},
                                                   {713, "Receiving a superannuation pension?"},
                                                   {737, "Their gender:"},
                                                   {1101, "What portion (0.0001 to 1):"},
                                                   {1113, "How much:"}};
  // The controls with a caption on their left, in the order of the form.
  const auto controls = [this] {
    std::vector<std::pair<int, QWidget*>> found;
    for (const TBinding& b : d.Screen()->Bindings) {
      const bool captioned = dynamic_cast<TTaxEdit*>(b.control) || dynamic_cast<TYesNoFrame*>(b.control) ||
                             qobject_cast<QComboBox*>(b.control);
      if (captioned && b.control->parentWidget()->objectName() == "QuestionContent" && b.field != 710)
        found.emplace_back(b.field, b.control);
    }
    return found;
  };
  // The caption shown on the left of a control's row, or why there is none.
  const auto captionOf = [](QWidget* control) -> std::string {
    for (QLabel* l : control->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
      if (l->geometry() != QRect(30, control->y() + (dynamic_cast<TYesNoFrame*>(control) ? 4 : 3), 300, 18)) continue;
      if (!l->isVisible()) return "<hidden>";
      return l->text().toStdString();
    }
    return "<none>";
  };
  struct ReaderModeOff {
    ~ReaderModeOff() { SetScreenReaderMode(false); }
  } readerModeOff;
  for (const testing::RevealRoute& r : testing::RevealRoutes()) {
    SetScreenReaderMode(r.screenReader);
    d.Show(4403);
    ASSERT_EQ(d.ScreenClass(), "TQ31_02") << r.what;
    auto* area = d.Screen()->findChild<QScrollArea*>("QuestionArea");
    // The form's questions are made as the view comes to them.
    QScrollBar* bar = area->verticalScrollBar();
    for (int v = 0; v <= bar->maximum(); v += bar->pageStep()) bar->setValue(v);
    bar->setValue(0);
    const auto list = controls();
    ASSERT_GT(list.size(), 40u) << r.what;
    for (const auto& [field, control] : list) {
      r.reveal(area, control);
      const std::string caption = captionOf(control);
      EXPECT_NE(caption.rfind('<', 0), 0u) << r.what << ", field " << field << ": " << caption;
      if (someCaptions.count(field)) { EXPECT_EQ(caption, someCaptions.at(field)) << r.what << ", field " << field; }
      if (r.screenReader) {
        const QObjectList& siblings = control->parentWidget()->children();
        const auto at = siblings.indexOf(control);
        ASSERT_GT(at, 0);
        EXPECT_TRUE(qobject_cast<QLabel*>(siblings[at - 1])) << "the caption of field " << field << " comes first";
      }
    }
  }
}

TEST_F(UppScheduleScreenTest, MemosTakeOnlyTheCharactersOfTheLodgmentFile) {
  d.ClickYes(731);
  auto* memo = qobject_cast<QPlainTextEdit*>(d.Control(733));
  ASSERT_NE(memo, nullptr);
  memo->setFocus();
  QTest::keyClicks(memo, "Paid #monthly");
  QTest::keyClick(memo, Qt::Key_Return);
  QTest::keyClicks(memo, "+ {index}");
  EXPECT_EQ(memo->toPlainText().toStdString(), "Paid monthly index");
}

TEST_F(UppScheduleScreenTest, ClearFormEmptiesEveryAnswerAfterAsking) {
  AnswerAll({713});
  d.Type(714, "1000");
  auto* clear = d.Screen()->findChild<QPushButton*>("ClearFormButton");
  d.Answer(MsgResult::No);
  clear->click();
  EXPECT_EQ(static_cast<TYesNoFrame*>(d.Control(713))->GetState(), 1);
  d.Answer(MsgResult::Yes);
  clear->click();
  EXPECT_EQ(d.Messages().back(), "Are you sure you want to clear this form?");
  EXPECT_EQ(static_cast<TYesNoFrame*>(d.Control(713))->GetState(), 0);
  EXPECT_EQ(static_cast<TTaxEdit*>(d.Control(712))->ValueText(), "");
  EXPECT_EQ(GetFieldStr(29), "9999 0000");  // the phone number stays
  d.Next();
  EXPECT_EQ(d.ScreenId(), 4501);
}

}  // namespace
}  // namespace ovix::shell
