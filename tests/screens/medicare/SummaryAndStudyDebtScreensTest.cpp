// The Medicare items summary (what it shows of items M1 and M2, its links and marks) and
// the HELP and Financial Supplement debt screens (their debts, checks and deletions).
#include <QKeyEvent>
#include <QTest>

#include "screens/medicare/MedicareScreensFixture.h"
#include "shell/OwnWidgets.h"
#include "shell/TextLbl.h"
#include "store/InterviewState.h"
#include "store/ReviewList.h"

namespace ovix::shell {
namespace summaryandstudydebtscreenstest_cpp {

using medicaretest::MedicareScreensTest;
using platform::MsgResult;

// The fixture calls the label's own handlers, OnScreenTag and OnFontTag, with one tag at a time,
// so a test can check a single value or font without picking it out of the drawn text. The label
// is looked up in the current screen on each call, so the summary screen has to be showing first.
class MedicareSummaryTest : public MedicareScreensTest {
 protected:
  TTextLbl* Summary() const { return ChildOfType<TTextLbl>(d.Screen(), "SummaryTextLbl"); }
  std::string Value(int field) const {
    std::string tag;
    Summary()->OnScreenTag(Summary(), field, tag);
    return tag;
  }
  // Bold starts out set, so a false result proves that the handler cleared it and is not just a
  // default.
  markup::FontState FontOf(const std::string& tag) const {
    markup::FontState f;
    f.bold = true;  // the tag decides
    Summary()->OnFontTag(Summary(), tag, f);
    return f;
  }
  // Clicks the middle of a rectangle given in the label's own coordinates, then lets the resulting
  // work finish so that the next check sees its effect.
  void ClickOn(const markup::Rect& r) {
    QTest::mouseClick(Summary(), Qt::LeftButton, {}, QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    d.Settle();
  }
};

TEST_F(MedicareSummaryTest, AReturnWithoutMedicareDataShowsNothingInBold) {
  SetFieldVal(118, 0.0005L);  // below what the summary shows
  d.Show(7601);
  EXPECT_EQ(d.Title(), "Medicare Items Summary Screen");
  ExpectSoundLayout();
  for (int f : {113, 114, 116, 117, 118, 120}) EXPECT_EQ(Value(f), "") << f;
  for (const char* tag : {"M01-Number", "M01-Caption", "M02-Number", "M02-Caption", "113"}) {
    EXPECT_FALSE(FontOf(tag).bold) << tag;
  }
  d.Next();
  EXPECT_EQ(d.Section(), 77) << "on to the spouse details";
}

TEST_F(MedicareSummaryTest, CoverForTheWholeYearShowsAsYesWithEveryDayFree) {
  d.Show(7501);
  d.Yes();
  // This one policy runs 184 days to 31 December and 181 from 1 January, which gives the 365
  // expected in field 117.
  Policy(1, "01/07/2006", "30/06/2007");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7601);
  EXPECT_EQ(Value(120), "Y");
  EXPECT_EQ(Value(117), "365");
  EXPECT_TRUE(FontOf("M02-Caption").bold);
  EXPECT_EQ(FontOf("M02-Caption").color, d.frame->TitleColourRgb);
  EXPECT_TRUE(FontOf("117").bold);
  // Both answers on file: the No wins.
  SetFieldChecked(119);
  EXPECT_EQ(Value(120), "N");

  // Values put straight into the return show at once, because each check asks the handler again;
  // the screen need not be reopened.
  SetFieldVal(113, 2);
  SetFieldVal(114, 30);
  EXPECT_EQ(Value(113), "2");
  EXPECT_TRUE(FontOf("M01-Caption").bold);
  EXPECT_EQ(FontOf("M01-Caption").color, d.frame->TitleColourRgb);
  EXPECT_TRUE(FontOf("M01-Number").bold);

  // A screen of item M2 waiting for review marks the item without its colour.
  MarkForReview("TQM2_01");
  // With both answers and the policy list gone, the caption loses the title colour it had above,
  // while the waiting review still has to show as bold and as the attention icon.
  ClearField(120);
  ClearField(119);
  ClearField(972);
  EXPECT_TRUE(FontOf("M02-Number").bold);
  EXPECT_NE(FontOf("M02-Caption").color, d.frame->TitleColourRgb);
  TTextLblKind icon = tlkNone;
  Summary()->OnIconTag(Summary(), "M02", icon);
  EXPECT_EQ(icon, tlkAttention);
}

TEST_F(MedicareSummaryTest, NumbersOpenHelpAndDescriptionsOpenTheItem) {
  d.Show(7601);
  // The rectangles clicked below come from the layout, so it is brought up to date before they are
  // read.
  Summary()->Relayout();
  const markup::TJump* m1 = nullptr;
  for (int i = 0; i < Summary()->JumpCount(); ++i) {
    if (Summary()->GetJump(i).text == "M1.") m1 = &Summary()->GetJump(i);
  }
  ASSERT_NE(m1, nullptr);
  ClickOn(m1->rect);
  EXPECT_EQ(d.helpShown, std::vector<int>{42});
  // Help opens without leaving the summary, so its label can still be searched for the link to the
  // item.
  const markup::TScreenLink* m2 = nullptr;
  for (int i = 0; i < Summary()->ScreenLinkCount(); ++i) {
    if (Summary()->GetScreenLink(i).ScreenID == 7501) m2 = &Summary()->GetScreenLink(i);
  }
  ASSERT_NE(m2, nullptr);
  ClickOn(m2->rect);
  EXPECT_EQ(d.ScreenId(), 7501);
}

class StudyDebtScreensTest : public MedicareScreensTest {
 protected:
  TTextLbl* Label(const char* name) const { return ChildOfType<TTextLbl>(d.Screen(), name); }
  // Takes whatever follows the last space of the label, so the amount must end the text; without a
  // space the whole text comes back. The layout is refreshed first so that the text is current.
  std::string Debt() const {
    TTextLbl* l = Label("ResultLbl");
    l->Relayout();
    const std::string text = l->GetplainText();
    return text.substr(text.find_last_of(' ') + 1);
  }
};

TEST_F(StudyDebtScreensTest, TheQuestionsAndWhatTheirNoDeletes) {
  d.Show(7901);
  EXPECT_EQ(d.Title(), "HELP and SFSS");
  ExpectSoundLayout();
  EXPECT_TRUE(Says("A HECS debt became part of your HELP debt on 1 June 2006.")) << ScreenText();
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7902);
  ExpectSoundLayout();
  d.No();
  EXPECT_EQ(d.ScreenId(), 7904);
  EXPECT_TRUE(d.Messages().empty()) << "nothing to delete: no question";
  ExpectSoundLayout();

  struct Case {
    int screen;
    int field;
    MsgResult answer;
    int next;
  };
  // Answering No to the question keeps the amount and Yes deletes it, but both go on to the same
  // next screen.
  for (const Case& c : {Case{7902, 544, MsgResult::No, 7904}, Case{7902, 2117, MsgResult::Yes, 7904},
                        Case{7904, 976, MsgResult::No, 8001}, Case{7904, 971, MsgResult::Yes, 8001}}) {
    Jump(c.screen);
    SetFieldVal(c.field, 500);
    // The reply is set up before the button is pressed, because the question appears while that
    // press is being handled.
    d.Answer(c.answer);
    d.No();
    EXPECT_EQ(d.ScreenId(), c.next) << c.field;
    EXPECT_EQ(IsNotNull(c.field), c.answer == MsgResult::No) << c.field;
  }
  Jump(7902);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 7903);
  Jump(7904);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 7905);
}

TEST_F(StudyDebtScreensTest, TheHelpDebtFollowsItsFourAmounts) {
  struct Case {
    const char* a;
    const char* b;
    const char* c;
    const char* d;
    const char* debt;
  };
  // The debt is (a) plus (b) less (c) less (d), never shown below zero. So 10000 - 600 gives
  // 9,400, a (d) of -250 raises 1000 to 1,250, and 1000 + 500.50 - 2000 = -499.50 shows as 0.00.
  for (const Case& c : {Case{"10000.00", "", "600.00", "", "$9,400.00"}, Case{"1000.00", "", "", "-250.00", "$1,250.00"},
                        Case{"1000.00", "500.50", "2000.00", "", "$0.00"}}) {
    // The amounts are cleared from another screen, so that the debt screen opens with empty boxes
    // and not with those of the previous case.
    Jump(7902);
    for (int f : {544, 2117, 546, 547}) ClearField(f);
    Jump(7903);
    d.Type(544, c.a);
    d.Type(2117, c.b);
    d.Type(546, c.c);
    d.Type(547, c.d);
    d.Type(544, c.a);  // leaving the last box works the debt out
    EXPECT_EQ(Debt(), c.debt) << c.a << " " << c.c << " " << c.d;
    d.frame->NavigatingBack = false;
    d.Next();
    EXPECT_EQ(d.ScreenId(), 7904);
  }
  // The third case's amounts are still stored, so the label must reach 0.00 on opening, before any
  // box is left.
  Jump(7903);
  ExpectSoundLayout();
  EXPECT_EQ(Debt(), "$0.00") << "worked out when shown";

  // Repayments without any debt.
  Jump(7902);
  for (int f : {544, 2117, 546, 547}) ClearField(f);
  Jump(7903);
  // Only (c) is filled, which alone is not enough; the refusal puts the focus on (a), the first
  // box that would satisfy it.
  d.Type(546, "600.00");
  d.frame->NavigatingBack = false;
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7903);
  EXPECT_EQ(LastMessage(), "A figure must be entered at (a) or (b) or (d)");
  EXPECT_TRUE(FocusOn(544));
  d.Prev();
  EXPECT_NE(d.ScreenId(), 7903) << "Prev leaves without the check";
}

TEST_F(StudyDebtScreensTest, TheFinancialSupplementDebtAndTheExplanations) {
  Jump(7905);
  ExpectSoundLayout();
  d.Type(824, "1234.50");
  // Moving to this box leaves 824, which is what brings the debt up to date.
  d.Type(825, "");
  EXPECT_EQ(Debt(), "$1234.50") << "without separators";
  d.Type(976, "2000");
  d.Type(971, "-100");
  // Typing 824 again leaves 971. The 2000 already exceeds 1234.50 by more than the 100 could make
  // up, so the result is held at zero.
  d.Type(824, "1234.50");
  EXPECT_EQ(Debt(), "$0.00");

  // Each box has its section of the explanation; F8 shows it in a box.
  TTextLbl* attention = Label("AttentionLbl");
  // Returns the focus to this box, since both the section shown and the F8 text depend on the box
  // being edited.
  d.Type(976, "2000");
  EXPECT_EQ(attention->CurrentSection(), 3);
  QTest::keyClick(Box(976), Qt::Key_F8);
  EXPECT_NE(LastMessage().find("voluntary repayments of Financial Supplement debt"), std::string::npos) << LastMessage();
  d.Next();
  EXPECT_EQ(d.ScreenId(), 8001);
}

}  // namespace summaryandstudydebtscreenstest_cpp
}  // namespace ovix::shell
