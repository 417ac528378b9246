/*
 * Walks the questions that decide whether a tax return must be lodged, screens 205 to 218, and the
 * non-lodgment advice with its typed reason and its print. The tests show a screen through the
 * driver, press its buttons and read back the screen reached, the messages and the numbered fields
 * of the store. The store is emptied around each test but not between the passes of a loop, so a
 * loop that needs a fresh start clears it itself. The print tests press the button, then draw the
 * page of CurrentReport on a recording canvas and search what was drawn.
 */
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

#include "screens/income/IncomeScreenSupport.h"

#include "printing/XReport.h"
#include "printing/qt/PreviewForm.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/KeyNote.h"
#include "shell/OwnWidgets.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TaxEdit.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "support/RecordingCanvas.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/ScreenLayout.h"

namespace ovix::shell {
namespace lodgingrequirementscreenstest_cpp {

using platform::MsgResult;
using testing::InterviewDriver;

constexpr const char* kTooYoung =
    "Based on information entered you do not meet the minimum age requirements to qualify as a Senior Australian.";

class LodgingRequirementScreensTest : public testing::IncomeScreensTest {
 protected:
  // A taxpayer of the given sex (4 male, 5 female) born on the date.
  static void Taxpayer(int sexField, const char* born) {
    // Ticks one sex without clearing the other, so call it on an emptied store.
    SetFieldChecked(sexField);
    SetFieldStr(27, born);
  }
  TTaxEdit* Reason(int line) const { return ChildOfType<TTaxEdit>(d.Screen(), QString("ReasonLine%1").arg(line)); }
  // Where the interview state says it stands, not which screen the driver has open: section 2 with
  // sub-screen 19 gives 219.
  int Position() const { return InterviewSection * 100 + InterviewSubScreen; }
};

// Every question of the chain: where Yes and where No lead.
TEST_F(LodgingRequirementScreensTest, EachQuestionLeadsOnByItsAnswer) {
  Taxpayer(4, "01/01/1930");  // old enough for the senior question
  struct Route {
    int screen;
    const char* className;
    int yes;  // 0: no Yes button
    int no;
  };
  const Route routes[] = {
      {205, "TLodge02", 218, 206}, {206, "TLodge05", 218, 207}, {207, "TLodge11", 208, 209},
      {208, "TLodge12", 218, 212}, {209, "TLodge03", 210, 211}, {210, "TLodge15", 218, 212},
      {211, "TLodge04", 218, 212}, {212, "TLodge06", 218, 213}, {213, "TLodge07", 218, 214},
      {214, "TLodge14", 0, 215},
  };
  for (const Route& r : routes) {
    for (bool yes : {true, false}) {
      // Shown again for each answer, since the button pressed in the pass before has moved on.
      d.Show(r.screen);
      ASSERT_EQ(d.ScreenClass(), r.className) << r.screen;
      EXPECT_EQ(d.Title(), "Do you have to lodge a tax return?");
      EXPECT_EQ(d.Visible(d.frame->BtnYes), r.yes != 0) << r.screen;
      EXPECT_TRUE(d.Visible(d.frame->BtnNo));
      if (yes && r.yes == 0) continue;
      if (yes) d.Yes();
      else d.No();
      EXPECT_EQ(d.ScreenId(), yes ? r.yes : r.no) << r.screen << (yes ? " Yes" : " No");
    }
  }
  EXPECT_TRUE(d.Messages().empty());
}

TEST_F(LodgingRequirementScreensTest, SeniorAnswerIsKeptAndHeldAgainstTheAge) {
  struct Case {
    int sex;  // 0: none recorded
    const char* born;
    bool held;
  };
  // The age counts on 30 June 2007, and a birthday on that day is in time: the woman born on
  // 30/06/1949 turns 58 then and passes, while the one born on 01/08/1949 turns 58 a month later
  // and is held. The man born on 15/07/1947 misses 60 by 15 days.
  const Case cases[] = {
      {4, "15/07/1947", true},   // a man of 59 years and 11 months on 30 June 2007
      {4, "15/06/1947", false},  // 60
      {5, "30/06/1949", false},  // a woman of 58
      {5, "01/08/1949", true},   // 57 and 10 months
      {0, "01/08/1990", false},  // no sex recorded: no limit
  };
  for (const Case& c : cases) {
    // The loop reuses one store, so without this a sex ticked by an earlier case would still count
    // in the last one.
    ClearAllFields();
    if (c.sex != 0) SetFieldChecked(c.sex);
    SetFieldStr(27, c.born);
    d.Show(207);
    d.Yes();
    // The answer is kept as 1 even when the screen holds the user back; a later No overwrites it
    // with 2.
    EXPECT_EQ(GetFieldInt(922), 1) << c.born;
    EXPECT_EQ(d.ScreenId(), c.held ? 207 : 208) << c.born;
    if (c.held) {
      EXPECT_EQ(d.Messages().back(), kTooYoung);
      // The answer handler is still there: No goes on to the government payments.
      d.No();
      EXPECT_EQ(d.ScreenId(), 209);
      EXPECT_EQ(GetFieldInt(922), 2);
    }
  }
  // Walking back from the question skips the test.
  ClearAllFields();
  Taxpayer(4, "01/01/1980");
  d.Show(206);
  d.No();
  ASSERT_EQ(d.ScreenId(), 207);
  // Aged 27 on 30 June 2007 and with Yes stored, this taxpayer would be refused on the way
  // forward, so a quiet Prev shows that the age test is skipped.
  SetFieldInt(922, 1);
  const std::size_t shown = d.Messages().size();
  d.Prev();
  EXPECT_EQ(d.ScreenId(), 206);
  EXPECT_EQ(d.Messages().size(), shown);
}

TEST_F(LodgingRequirementScreensTest, NoReturnNeededLeadsThroughTheReasonToTheAdvice) {
  d.Show(214);
  d.No();
  ASSERT_EQ(d.ScreenId(), 215);
  EXPECT_TRUE(FieldChecked(700));
  EXPECT_TRUE(d.Visible(d.frame->BtnNext));
  d.Next();
  ASSERT_EQ(d.ScreenId(), 216);
  EXPECT_EQ(d.Title(), "Non-Lodgment Advice");

  // A reason starts on its first line: a key typed on the second first says so beside it.
  Reason(2)->setFocus();
  QTest::keyClicks(Reason(2), "only the age pension");
  EXPECT_EQ(Reason(2)->text(), "");
  EXPECT_EQ(ShownKeyNote(), "A reason starts on the first line: type it there first.");
  EXPECT_EQ(KeyNoteControl(), Reason(2));
  HideKeyNote();
  // A reason is optional: without one Next goes on to 217, and field 701 stays unticked.
  d.Next();
  EXPECT_EQ(d.ScreenId(), 217);
  EXPECT_FALSE(FieldChecked(701));

  d.Show(216);
  Reason(1)->insert("My only income");
  Reason(2)->insert("is the age pension");
  EXPECT_EQ(Reason(2)->text(), "is the age pension");
  // Taking the first line away afterwards leaves the second without a start.
  Reason(1)->clear();
  // A second line cannot be typed without a first, but it can be left over like this, so Next has
  // to check again.
  d.Next();
  EXPECT_EQ(d.ScreenId(), 216);
  EXPECT_EQ(d.Messages().back(), "First line of a reason must be entered");
  Reason(1)->insert("  ");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 216) << "a line of blanks is no first line";
  // setText replaces the blanks that insert would have kept, and field 702 is compared exactly
  // below.
  Reason(1)->setText("My only income");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 217);
  EXPECT_TRUE(FieldChecked(701));
  EXPECT_EQ(GetFieldStr(702), "My only income");
  EXPECT_EQ(GetFieldStr(703), "is the age pension");
}

TEST_F(LodgingRequirementScreensTest, AdviceScreenPrintsTheNonLodgmentLayout) {
  d.Show(217);
  EXPECT_EQ(d.Title(), "Non-lodgment Advice");
  EXPECT_FALSE(d.Visible(d.frame->BtnNext));
  EXPECT_FALSE(d.Visible(d.frame->BtnYes));
  EXPECT_TRUE(d.Visible(d.frame->BtnPrev));
  auto* print = d.Screen()->findChild<QPushButton*>("btnPrint");
  ASSERT_NE(print, nullptr);
  EXPECT_TRUE(print->hasFocus());
  // Emptied first, so a report found after the click can only come from that click.
  CurrentReport.reset();
  // Set after the screen is shown, so the page has to take both texts from the store as it stands
  // at printing.
  SetFieldStr(1, "123 456 782");
  SetFieldStr(702, "My only income is the age pension");
  print->click();
  ASSERT_NE(CurrentReport, nullptr);
  TPreviewForm* preview = OpenPreview();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->Report(), CurrentReport.get());
  EXPECT_EQ(d.ScreenId(), 217);
  EXPECT_EQ(CurrentReport->PageCount(), 1);
  EXPECT_EQ(CurrentReport->LastError(), "");
  testing::RecordingCanvas canvas(false, 96);
  CurrentReport->DrawPage(1, &canvas, true, 1.0);
  for (const char* text : {"123 456 782", "My only income is the age pension"}) {
    EXPECT_NE(std::find(canvas.texts.begin(), canvas.texts.end(), text), canvas.texts.end()) << text;
  }
  preview->close();
}

// The advice as printed after the walk from 215, with the reason typed or not: each
// statement with its tick beside it (or its box empty), then the reason's lines.
TEST_F(LodgingRequirementScreensTest, TheAdvicePrintsItsTicksWithTheReason) {
  const std::string noReturn = "I do not have to lodge a tax return for the year ended 30 June 2007";
  const std::string noFuture = "I will not need to lodge a tax return in the future, for the reason below";
  for (const std::string reason : {"My only income is the age pension", ""}) {
    SCOPED_TRACE("reason \"" + reason + "\"");
    ClearAllFields();
    d.Show(215);
    d.Next();
    ASSERT_EQ(d.ScreenId(), 216);
    Reason(1)->setFocus();
    QTest::keyClicks(Reason(1), QString::fromStdString(reason));
    d.Next();
    ASSERT_EQ(d.ScreenId(), 217);
    CurrentReport.reset();
    QTest::mouseClick(d.Screen()->findChild<QPushButton*>("btnPrint"), Qt::LeftButton);
    TPreviewForm* preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    testing::RecordingCanvas canvas(true, 600);
    CurrentReport->DrawPage(1, &canvas, true, 1.0);
    preview->close();
    // The tick drawn on the statement's line, at its right.
    auto ticked = [&canvas](const std::string& statement) {
      const auto label = std::find_if(canvas.drawn.begin(), canvas.drawn.end(),
                                      [&](const testing::DrawnItem& i) { return i.text == statement; });
      // A missing statement gets an answer of its own, so it cannot pass for an empty box.
      if (label == canvas.drawn.end()) return std::string("not printed");
      // The middle of the statement's line decides which tick belongs to it. With an area from 100
      // to 140 the middle is 120: an X whose box runs from 105 to 135 and starts right of the
      // statement counts, one from 150 to 180 belongs to another line.
      const int middle = (label->area.top + label->area.bottom) / 2;
      for (const testing::DrawnItem& i : canvas.drawn) {
        if (i.kind == testing::DrawnItem::Kind::Text && i.text == "X" && i.box.top <= middle && middle <= i.box.bottom &&
            i.box.left > label->box.right)
          return std::string("ticked");
      }
      return std::string("not ticked");
    };
    EXPECT_EQ(ticked(noReturn), "ticked");
    // The first statement is ticked on both passes, the one about the future only with a reason,
    // since its wording refers to one.
    EXPECT_EQ(ticked(noFuture), reason.empty() ? "not ticked" : "ticked");
    if (!reason.empty()) {
      EXPECT_NE(std::find(canvas.texts.begin(), canvas.texts.end(), reason), canvas.texts.end());
    }
  }
}

TEST_F(LodgingRequirementScreensTest, FutureLodgingAnswerSetsThePair) {
  // No comes first, so the Yes pass starts from the pair that No left behind and has to clear 32
  // as well as tick 30.
  for (bool yes : {false, true}) {
    d.Show(218);
    EXPECT_EQ(d.Title(), "Do you have to lodge a tax return in the future?");
    if (yes) d.Yes();
    else d.No();
    EXPECT_EQ(FieldChecked(30), yes);
    EXPECT_EQ(FieldChecked(32), !yes);
    EXPECT_EQ(Position(), 219);
  }
}

TEST_F(LodgingRequirementScreensTest, ScreensKeepTheirControlsApart) {
  ExpectLaidOut({205, 206, 207, 208, 209, 210, 211, 212, 213, 214, 215, 216, 217, 218});
}

}  // namespace lodgingrequirementscreenstest_cpp
}  // namespace ovix::shell
