/*
 * Walks the questions on the spouse, the refund account, the consent and the pre-fill offer,
 * checking messages, stored fields and the next screen. The full path is 230, then 225 when there
 * is a spouse, 226 and 227 for the account, 228 and 229 for the consent, and 310. A spouse on
 * file, which several tests create through field 262, decides whether 228 is asked or skipped.
 * Replies to message boxes are set before the button that raises them, since the box appears
 * during the press.
 */
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "screens/income/IncomeScreenSupport.h"

#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TaxEdit.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/ReviewList.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/ScreenLayout.h"

namespace ovix::shell {
namespace spouseandbankscreenstest_cpp {

using platform::MsgResult;
using testing::InterviewDriver;

// Messages are compared whole, so the line breaks and spacing are part of the expected text.
constexpr const char* kClearSpouse =
    "You have answered \"Yes\" to this question previously. Answering \"No\" will\r\ncause spouse details information "
    "to be deleted.\r\n\r\nAre you sure you wish to continue with this deletion?";
constexpr const char* kSameSex = "You have indicated that your spouse is the same sex as yourself.\r\n\r\nIs this correct?";

class SpouseAndBankScreensTest : public testing::IncomeScreensTest {
 protected:
  void SetUp() override {
    IncomeScreensTest::SetUp();
    // The same-sex check compares the spouse's box with this field, so the woman entered by
    // FillSpouse raises no question.
    SetFieldChecked(4);  // a man
  }
  int Position() const { return InterviewSection * 100 + InterviewSubScreen; }
  // The cast is unchecked: use it only for a field whose control on the current screen is a check
  // box.
  QCheckBox* Box(int field) const { return static_cast<QCheckBox*>(d.Control(field)); }
  QCheckBox* FullYear() const { return d.Screen()->findChild<QCheckBox*>("CheckBox1"); }
  // The spouse name screen filled in for a woman born in 1972, for the whole year.
  void FillSpouse() {
    // Needs screen 225 to be showing already. The two clicks toggle, so this suits a screen with
    // both boxes still unticked.
    d.Type(262, "Citizen");
    d.Type(580, "Jane");
    d.Type(581, "Mary");
    d.Type(265, "01/02/1972");
    Box(251)->click();
    FullYear()->click();
  }
};

TEST_F(SpouseAndBankScreensTest, SpouseQuestionAsksBeforeTheSpouseGoes) {
  d.Show(230);
  EXPECT_EQ(d.Title(), "Did you have a spouse at any time during 2006-2007?");
  EXPECT_TRUE(d.frame->FileCommandsLocked());
  d.No();
  EXPECT_EQ(d.ScreenId(), 226);
  EXPECT_TRUE(d.Messages().empty()) << "no spouse, nothing to ask";

  SetFieldStr(262, "Citizen");
  SetFieldVal(270, 12000);
  d.Show(230);
  d.Answer(MsgResult::No);
  d.No();
  EXPECT_EQ(d.ScreenId(), 230);
  EXPECT_EQ(d.dialogs.shown.back().caption, "Warning");
  EXPECT_EQ(LastMessage(), kClearSpouse);
  EXPECT_EQ(GetFieldStr(262), "Citizen");
  d.Answer(MsgResult::Yes);
  d.No();
  EXPECT_EQ(d.ScreenId(), 226);
  EXPECT_TRUE(IsNull(262));
  EXPECT_TRUE(IsNull(270));
}

TEST_F(SpouseAndBankScreensTest, SpouseNameChecksInTurn) {
  d.Show(230);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 225);
  EXPECT_EQ(d.Title(), "Spouse Name");
  struct Step {
    std::function<void()> enter;
    const char* message;
  };
  // The entries add up: each step builds on those before it, so the rows must stay in the order of
  // the screen's checks. The last refusal is one day out: 01/07/2007 against a year ending
  // 30/06/2007.
  const Step steps[] = {
      {[] {}, "Spouse's sex must be entered before continuing"},
      {[this] { Box(251)->click(); }, "Please enter your spouse's family name."},
      {[this] { d.Type(262, "Citizen"); }, "Please enter your spouse's date of birth."},
      {[this] { d.Type(265, "01/02/1972"); }, "No period has been entered."},
      {[this] { d.Type(268, "01/07/2006"); },
       "If date from is entered then date to must also be entered.\r\r      If date to is the end of the year enter "
       "30/06/2007"},
      {[this] { d.Type(269, "01/07/2007"); },
       "If date to is entered then Date To must\r             be within the current year     "},
      {[this] { d.Type(269, "30/06/2007"); }, nullptr},
  };
  for (const Step& s : steps) {
    s.enter();
    d.Next();
    // A null message marks the step that is accepted, which moves on to 226 and ends the loop.
    if (!s.message) break;
    ASSERT_EQ(d.ScreenId(), 225) << s.message;
    EXPECT_EQ(LastMessage(), s.message);
  }
  ASSERT_EQ(d.ScreenId(), 226);
  EXPECT_TRUE(FieldChecked(251));
  EXPECT_TRUE(FieldChecked(2079));
  EXPECT_TRUE(FieldChecked(267));
  EXPECT_FALSE(FieldChecked(266));
  EXPECT_EQ(GetFieldStr(268), "01/07/2006");
}

TEST_F(SpouseAndBankScreensTest, FullYearEmptiesAndGreysThePeriod) {
  SetFieldStr(268, "01/10/2006");
  SetFieldStr(269, "30/06/2007");
  d.Show(225);
  FillSpouse();
  auto* from = static_cast<TTaxEdit*>(d.Control(268));
  // Looks for digits rather than an empty text, so separators left in the date box do not fail it.
  EXPECT_EQ(from->ValueText().find_first_of("0123456789"), std::string::npos);
  EXPECT_FALSE(from->isEnabled());
  EXPECT_TRUE(IsNull(268));
  EXPECT_TRUE(IsNull(269));
  d.Next();
  ASSERT_EQ(d.ScreenId(), 226);
  EXPECT_TRUE(FieldChecked(266));
  EXPECT_FALSE(FieldChecked(267));
  EXPECT_EQ(GetFieldStr(263), "Jane Mary");
}

// A period that ends before it starts would count negative days in the offsets and the
// levy: it is refused here as on every other spouse period screen.
TEST_F(SpouseAndBankScreensTest, AReversedPeriodIsRefused) {
  d.Show(225);
  FillSpouse();
  // FillSpouse ticked the full year; a second click unticks it so that the dates can be entered.
  FullYear()->click();
  d.Type(268, "01/03/2007");
  // Both dates lie inside 2006-2007, so only their order can be refused.
  d.Type(269, "01/10/2006");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 225);
  EXPECT_EQ(LastMessage(), "The date To must be after the date From.");
  d.Type(269, "01/03/2007");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 226) << "a period of one day";
}

TEST_F(SpouseAndBankScreensTest, ASpouseOfTheSameSexIsNotRecorded) {
  d.Show(225);
  FillSpouse();
  Box(250)->click();  // Male, as the taxpayer
  EXPECT_FALSE(Box(251)->isChecked());
  d.Answer(MsgResult::No);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 225);
  EXPECT_EQ(LastMessage(), kSameSex);
  // Confirming moves on, but the entered details are dropped with a notice, which is the last
  // message by then.
  d.Answer(MsgResult::Yes);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 226);
  EXPECT_EQ(LastMessage(), "Ovix cannot record a spouse who is the same sex as yourself.");
  for (int f : {262, 580, 581, 263, 265}) EXPECT_TRUE(IsNull(f)) << f;
  EXPECT_FALSE(FieldChecked(250));
  EXPECT_FALSE(FieldChecked(266));
}

TEST_F(SpouseAndBankScreensTest, BankAccountOfTheRefund) {
  d.Show(226);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 227);
  d.Type(35, "062000");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 227);
  EXPECT_EQ(LastMessage(), "BSB number, account number and account name must be present.");
  EXPECT_TRUE(FieldChecked(34)) << "the marks come before the check refuses";

  auto* account = static_cast<QLineEdit*>(d.Control(36));
  account->setFocus();
  // Sent as keystrokes so that the box's own filter sees them: the space and the quote are
  // dropped, leaving 12345678.
  QTest::keyClicks(account, "1234 '5678");
  EXPECT_EQ(account->text(), "12345678");
  d.Type(37, "J Citizen");
  d.Next();
  EXPECT_EQ(Position(), 310) << "no spouse: on to the pre-fill offer";
  EXPECT_EQ(GetFieldStr(35), "062000");
  EXPECT_TRUE(FieldChecked(34));
  EXPECT_FALSE(FieldChecked(33));
  // Section 4 and sub-screen 1 make 401, the screen that No on the offer opens.
  EXPECT_EQ(GetFieldInt(2213), 4) << "the pre-fill offer comes back to the income items";
  EXPECT_EQ(GetFieldInt(2224), 1);

  // No refund by transfer: the account goes after the question.
  d.Show(226);
  d.Answer(MsgResult::Yes);
  d.No();
  EXPECT_EQ(d.ScreenId(), 310);
  EXPECT_TRUE(IsNull(35));
  EXPECT_TRUE(FieldChecked(33));
}

// "BSB number, account number and account name must be present.": the focus goes to the first
// of the three still empty, where the user types next.
TEST_F(SpouseAndBankScreensTest, TheRefusedAccountPutsTheFocusOnTheEmptyBox) {
  struct Case {
    const char* bsb;
    const char* account;
    const char* name;
    int focused;  // the field of the box that has the focus after the message
  };
  // The last two rows have more than one box empty, which shows the order tried: 35, 36, then 37.
  const Case cases[] = {
      {"", "12345678", "J Citizen", 35},
      {"062000", "", "J Citizen", 36},
      {"062000", "12345678", "", 37},
      {"062000", "", "", 36},
      {"", "", "", 35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("BSB \"") + c.bsb + "\", account \"" + c.account + "\", name \"" + c.name + "\"");
    d.Show(227);
    d.Type(35, c.bsb);
    d.Type(36, c.account);
    d.Type(37, c.name);
    // The text is the same in each round, so the count is what proves a new message.
    const std::size_t before = d.Messages().size();
    d.Next();
    ASSERT_EQ(d.ScreenId(), 227);
    ASSERT_EQ(d.Messages().size(), before + 1);
    EXPECT_EQ(LastMessage(), "BSB number, account number and account name must be present.");
    // Lets pending events run, so a focus change still queued after the message has taken effect.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), d.Control(c.focused));
  }
}

TEST_F(SpouseAndBankScreensTest, ConsentScreensWithASpouse) {
  // With a spouse on file, No at 226 leads to 228; without one it goes straight to 310.
  SetFieldStr(262, "Citizen");
  SetFieldStr(580, "Jane");
  SetFieldChecked(251);
  d.Show(226);
  d.No();
  ASSERT_EQ(d.ScreenId(), 228);
  EXPECT_FALSE(d.Visible(d.frame->BtnIntHelp));
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 229);
  EXPECT_FALSE(Box(251)->isEnabled());
  // A mouse press is sent because click() does nothing on a disabled Qt button.
  QTest::mouseClick(Box(250), Qt::LeftButton);
  EXPECT_EQ(LastMessage(),
            "You cannot change this answer at this screen. If you wish to change this answer, you will  need to click "
            "on Personal details on the Navigator and then click 'Did you have a spouse at any time during "
            "2006-2007?'");
  EXPECT_FALSE(Box(250)->isChecked());
  d.Next();
  EXPECT_EQ(d.ScreenId(), 229);
  EXPECT_EQ(LastMessage(), "Spouse's customer reference number must be entered before continuing");
  d.Type(249, "123456789A");
  // One day past the year's end of 30/06/2007, so the limit itself is tested.
  d.Type(265, "01/07/2007");
  d.Next();
  EXPECT_EQ(LastMessage(), "Date of Birth cannot be later than end of year");
  d.Type(265, "01/02/1972");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 310);
  // Accepting the screen copies the given name from 580 to 255 and the birth date from 265 to 256.
  EXPECT_EQ(GetFieldStr(255), "Jane");
  EXPECT_EQ(GetFieldStr(256), "01/02/1972");

  // No consent: its fields go after the question.
  d.Show(228);
  d.Answer(MsgResult::Yes);
  d.No();
  EXPECT_EQ(d.ScreenId(), 310);
  EXPECT_TRUE(IsNull(249));
}

TEST_F(SpouseAndBankScreensTest, WithoutASpouseTheConsentIsNotAsked) {
  d.frame->SetupComplete = true;
  // Asking for 228 lands on 231 because no spouse is on file.
  d.Show(228);
  EXPECT_EQ(d.ScreenId(), 231);
  EXPECT_EQ(d.ScreenClass(), "TWelcome07_NOSPOUSE");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 310);
}

TEST_F(SpouseAndBankScreensTest, PrefillOfferGoesBackToTheReturnOrOnToVerify) {
  d.Show(226);
  d.No();  // no refund by transfer and no spouse
  ASSERT_EQ(d.ScreenId(), 310);
  EXPECT_EQ(d.Title(), "Pre-filling");
  EXPECT_FALSE(d.Visible(d.frame->BtnPrev));
  d.No();
  EXPECT_EQ(d.ScreenId(), 401) << "the income items";
  d.Show(310);
  d.Yes();
  EXPECT_EQ(Position(), 311) << "no earlier download or verification";
  // A value in 1481 is what turns the Yes from 311 to 318.
  SetFieldStr(1481, "REF123");
  d.Show(310);
  d.Yes();
  EXPECT_EQ(Position(), 318);
}

TEST_F(SpouseAndBankScreensTest, ScreensKeepTheirControlsApart) {
  // Without a spouse, 228 gives way to 231 and its own layout would go unchecked.
  SetFieldStr(262, "Citizen");
  ExpectLaidOut({230, 225, 226, 227, 228, 229, 231, 310});
}

}  // namespace spouseandbankscreenstest_cpp
}  // namespace ovix::shell
