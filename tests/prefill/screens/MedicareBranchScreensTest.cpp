// The Medicare branch of the pre-fill wizard through the interview, against the stand-in
// Fiscora library: the first-time and prior lodger forms of the branch, and the Medicare
// card screen that downloads the statement into the medical expenses table.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "lodgment/screens/LodgmentScreenKit.h"
#include "platform/qt/QtText.h"
#include "prefill/HicErrorCodes.h"
#include "prefill/MedicareStatement.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/FormHelpers.h"
#include "store/InterviewState.h"
#include "prefill/screens/MedicareBranchFixture.h"
#include "support/ui/ScreenLayout.h"

namespace ovix::shell {
namespace medicarebranchscreenstest_cpp {

using platform::MsgResult;

// Each test shows a screen by its number, fills boxes found by their object names, presses Next or
// a button, and then looks at where the interview went. What it checks is the screen number, the
// last message, the slots of the request the peer received and the fields of the return. The base
// class connects the peer and saves a return before each test, so a test starts at the screen it
// wants. A scenario or a dialog answer has to be set before the press that sends the request.
class MedicareBranchScreensTest : public medicarebranchtest::MedicareBranchTest {
 protected:
  // Replaces the whole content of the box without sending key events, so the tests of what a box
  // accepts from the keyboard use QTest::keyClicks instead. The ASSERT returns from this helper
  // only: the calling test is marked failed but carries on.
  void TypeInto(const char* edit, const std::string& text) {
    auto* e = Named<QLineEdit>(edit);
    ASSERT_NE(e, nullptr) << edit;
    e->setText(platform::qt::ToQt(text));
  }
  // Qt ignores click() on a disabled button, so a test that expects a new screen after this also
  // relies on the button being enabled.
  void Click(const char* button) {
    auto* b = Named<QPushButton>(button);
    ASSERT_NE(b, nullptr) << button;
    b->click();
    d.Settle();
  }
  // Fills the prior lodger form as the notice of assessment of 01/06/2007 shows it.
  void FillPriorLodgerForm() {
    // Form 6314 must be showing already. The e-mail and phone boxes are left as they are, so a
    // test that spoils one of them has to put it right itself.
    TypeInto("edName", "MR JO CITIZEN");
    TypeInto("edCfmName", "Jo");
    // The indexes count from 0: 0, 5 and 6 pick 01, June and 2007, which the registration request
    // carries as 01/06/2007.
    Named<QComboBox>("DateComboBox")->setCurrentIndex(0);
    Named<QComboBox>("MonthComboBox")->setCurrentIndex(5);
    Named<QComboBox>("YearComboBox1")->setCurrentIndex(6);
    TypeInto("edJobNo", "123456");
    TypeInto("edSeqNo", "789");
  }
  // The card screen with the password the branch's password screen took.
  void ShowCardScreen() {
    SetFieldStr(2169, "Jo");
    SetFieldStr(1474, "03/02/1975");
    // Set directly in place of a walk through the password screen. A successful download empties
    // it, so a test that downloads again has to come through here again.
    MedicareDownloadPassword = probe.Password(testing::TestTfn);
    d.Show(6323);
    ASSERT_EQ(d.ScreenClass(), "TfmHIC_SupVerMedicare");
  }
  // Looked up afresh on each call, because the control belongs to whichever screen is showing;
  // null when that screen has no such button.
  QPushButton* Download() const { return Named<QPushButton>("btnLodge"); }
  // n runs from 1 to 9 and becomes part of the object name, so 3 finds chkbxIRN3.
  QCheckBox* IrnBox(int n) const {
    return Named<QCheckBox>(("chkbxIRN" + std::to_string(n)).c_str());
  }
};

// ---- The identity forms ----

TEST_F(MedicareBranchScreensTest, FirstTimeFormRegistersAndLeadsToThePasswordScreen) {
  // Screen numbers are the section times 100 plus the screen within it: 6313 is screen 13 of
  // section 63.
  d.Show(6313);
  ASSERT_EQ(d.ScreenClass(), "THICLodgeScrD");
  EXPECT_EQ(d.Title(), "First Time Lodger - Verification Form");
  // Compared with an empty list rather than asked whether it is empty, so that a failure prints
  // the problems found.
  EXPECT_EQ(testing::BoundControlLayoutProblems(d.Screen()), std::vector<std::string>{});
  // The branch's own controls beside the lodgment form's.
  ASSERT_NE(Named<TTextLbl>("TextLbl5"), nullptr);
  // isVisibleTo asks whether the control would show if its screen did, so the answer does not
  // depend on the window being on the display.
  EXPECT_TRUE(Named<TTextLbl>("TextLbl5")->isVisibleTo(d.Screen()));
  ASSERT_NE(Named<TTextLbl>("TextLbl1"), nullptr);
  EXPECT_FALSE(Named<TTextLbl>("TextLbl1")->isVisibleTo(d.Screen())) << "the connecting text waits for the request";
  // The ampersand is part of text() and marks the shortcut letter in Qt; the same button on the
  // prior lodger form has none.
  EXPECT_EQ(Named<QPushButton>("btnChangeDOBTFN")->text(), "&Change");
  EXPECT_EQ(Named<QLineEdit>("edFamily")->text(), "Citizen");
  EXPECT_EQ(Named<QComboBox>("TitleComboBox1")->currentText(), "Mr");

  // Typed as the taxpayer types: each word of the family name capitalised, no name
  // signs in it and no ~ ^ * + < > in the e-mail address.
  Named<QLineEdit>("edFamily")->clear();
  QTest::keyClicks(Named<QLineEdit>("edFamily"), "van der berg!");
  EXPECT_EQ(Named<QLineEdit>("edFamily")->text(), "Van Der Berg");
  QTest::keyClicks(Named<QLineEdit>("edEmail"), "jo~^*+<>@example.com");
  EXPECT_EQ(Named<QLineEdit>("edEmail")->text(), "jo@example.com");

  // One detail is wrong at each press of Next, so the message can be put down to that detail. The
  // request count of 0 shows that the form is checked before anything is sent.
  TypeInto("edFamily", "");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 6313);
  EXPECT_EQ(LastMessage(), "Family name must be entered");
  EXPECT_EQ(probe.CallCount(), 0);

  TypeInto("edFamily", "Citizen");
  TypeInto("edContactPhone", "99998888");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 6313);
  EXPECT_EQ(LastMessage(), "If phone number is entered, then an area code must also be entered.");

  // Completes the phone number 99998888 typed in the step before, which was refused for want of
  // this code.
  TypeInto("edContactCode", "02");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 6317) << LastMessage();
  EXPECT_EQ(probe.RequestSlot(0), "REGISTRATION");
  // Slot 22 tells the two forms apart: F from this one, R from the prior lodger form.
  EXPECT_EQ(probe.RequestSlot(22), "F");
  EXPECT_EQ(probe.RequestSlot(9), "Citizen");
  EXPECT_EQ(probe.RequestSlot(10), "1975");
  EXPECT_EQ(GetFieldStr(2169), "Jo");
  EXPECT_EQ(GetFieldStr(1471), "Citizen");
  // The box shows Mr, but the return stores the title in capitals.
  EXPECT_EQ(GetFieldStr(1485), "MR");
  EXPECT_EQ(GetFieldStr(1487), "02");
  EXPECT_FALSE(GetFieldStr(1481).empty());
  // The password is the session's: the return never holds it.
  EXPECT_EQ(LodgmentPassword, probe.Password(testing::TestTfn));
  for (int f : {1482, 2113}) EXPECT_TRUE(IsNull(f)) << f;
}

TEST_F(MedicareBranchScreensTest, PriorLodgerFormChecksTheNoticeAndRegisters) {
  d.Show(6314);
  ASSERT_EQ(d.ScreenClass(), "THICLodgeScrE");
  EXPECT_EQ(d.Title(), "Prior Lodger - Verification Form");
  EXPECT_EQ(testing::BoundControlLayoutProblems(d.Screen()), std::vector<std::string>{});
  for (const char* name : {"edName", "edCfmName", "edJobNo", "edSeqNo", "edContactCode", "edContactPhone", "edEmail"})
    EXPECT_NE(Named<QLineEdit>(name), nullptr) << name;
  for (const char* name : {"DateComboBox", "MonthComboBox", "YearComboBox1"})
    EXPECT_NE(Named<QComboBox>(name), nullptr) << name;
  EXPECT_NE(Named<QPushButton>("PostalAddressDetailsButton"), nullptr);
  EXPECT_NE(Named<TTextLbl>("ConnectToInternetTextLbl"), nullptr);
  EXPECT_EQ(Named<QPushButton>("btnChangeDOBTFN")->text(), "Change");
  // The texts are read in turn with the boxes, screen reader or not.
  for (TTextLbl* label : d.Screen()->TextLabels()) EXPECT_EQ(label->focusPolicy(), Qt::StrongFocus);
  EXPECT_EQ(Named<QLineEdit>("edCfmName")->text(), "Jo");
  for (const char* name : {"edName", "edCfmName"}) {
    Named<QLineEdit>(name)->clear();
    // The full stop is dropped while the apostrophe, the hyphen and the blanks stay.
    QTest::keyClicks(Named<QLineEdit>(name), "Mr. Jo O'Brien-Smith");
    EXPECT_EQ(Named<QLineEdit>(name)->text(), "Mr Jo O'Brien-Smith") << name;
  }

  // Each check in turn keeps the form with its message.
  struct Step {
    // Runs on the form as the previous step left it, not on a fresh one.
    std::function<void()> change;
    const char* message;
  };
  // From the second step on, each change fills the whole form first, which undoes the error before
  // it, and then spoils one thing. Month index 6 makes the date 01/07/2007, which is refused,
  // where 01/06/2007 passes. The last step also blanks the e-mail address, since the filling does
  // not touch the bad one left by the step before.
  const Step steps[] = {
      {[&] { TypeInto("edName", ""); }, "Name must be entered as shown on your Notice of Assessment"},
      {[&] { FillPriorLodgerForm(); Named<QComboBox>("MonthComboBox")->setCurrentIndex(6); },
       "The date you have entered is after the Ovix software version date.\r\n"
       "You will not be able to lodge your return using Ovix 2007 if the Notice of Assessment\r\n"
       "you are using issued after the Ovix software version date."},
      {[&] { FillPriorLodgerForm(); TypeInto("edJobNo", "12345"); },
       "Sequence Number must be entered as shown on your Notice of Assessment"},
      {[&] { FillPriorLodgerForm(); TypeInto("edEmail", "@example.com"); },
       "Please enter a valid e-mail address, in the form name@domain (for example jo.citizen@example.com.au).\r\n"
       "If you do not have an e-mail address, leave the field blank."},
      {[&] { FillPriorLodgerForm(); TypeInto("edEmail", ""); TypeInto("edCfmName", "Citizen"); },
       "The First name you have entered does not match your First name as shown on the\r\n"
       "Notice of Assessment you are using to verify your identity. Only the First name is\r\n"
       "required - see the example on the verification screen. You must correct this before\r\n"
       "you can verify your identity with the Fiscora."},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.message);
    s.change();
    d.Next();
    EXPECT_EQ(d.ScreenId(), 6314);
    EXPECT_EQ(LastMessage(), s.message);
  }
  EXPECT_EQ(probe.CallCount(), 0) << "nothing is sent while a check fails";

  // Brings back Jo as the first name; the e-mail box stays blank from the last step.
  FillPriorLodgerForm();
  d.Next();
  ASSERT_EQ(d.ScreenId(), 6317) << LastMessage();
  EXPECT_EQ(probe.RequestSlot(22), "R");
  EXPECT_EQ(probe.RequestSlot(5), "01/06/2007");
  EXPECT_EQ(GetFieldStr(1477), "01/06/2007");
  EXPECT_EQ(GetFieldStr(1483), "123456");
  EXPECT_EQ(GetFieldStr(1476), "789");
  EXPECT_TRUE(IsNull(1482));
}

// Fiscora's refusals keep the form with the details as they were; a lock-out goes to the
// lock-out screen from either form.
TEST_F(MedicareBranchScreensTest, RefusedRegistrationsKeepTheFormAndALockOutLeavesIt) {
  struct Case {
    int form;
    const char* scenario;
    int screen;
  };
  // Both forms meet the same two results: 2010 stays on the form it came from, 2001 goes to 6312
  // from either.
  const Case cases[] = {
      {6313, "result=2010", 6313},
      {6313, "result=2001", 6312},
      {6314, "result=2010", 6314},
      {6314, "result=2001", 6312},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.form) + " " + c.scenario);
    // The handler is a global that outlives the screen, so it is cleared to let each pass open its
    // form without one from the pass before.
    LeaveCheckHandler = nullptr;
    d.Show(c.form);
    if (c.form == 6314) FillPriorLodgerForm();
    // A marker written after the form opens and before Next. A refused registration has to leave
    // this value behind, whatever the attempt itself stored.
    SetFieldStr(1472, "Before");
    Scenario(c.scenario);
    d.Next();
    EXPECT_EQ(d.ScreenId(), c.screen) << LastMessage();
    if (c.screen == c.form) { EXPECT_EQ(GetFieldStr(1472), "Before") << "the kept details come back"; }
    // Holds for both outcomes: neither a refusal nor a lock-out may leave a session password.
    EXPECT_TRUE(LodgmentPassword.empty());
    unsetenv("FISCORA_PEER_SCENARIO");
  }
}

TEST_F(MedicareBranchScreensTest, ButtonsLeadToTheBranchsScreens) {
  for (int form : {6313, 6314}) {
    SCOPED_TRACE(form);
    LeaveCheckHandler = nullptr;
    d.Show(form);
    Click("btnChangeDOBTFN");
    EXPECT_EQ(d.ScreenId(), 6325) << "the branch's own screen for the number and the birth date";

    LeaveCheckHandler = nullptr;
    d.Show(form);
    if (form == 6314) FillPriorLodgerForm();
    // Cleared once the form is open and otherwise complete, so that the address is what stops
    // Next. Both fields are filled again at the end of the pass, so the second form opens with an
    // address.
    ClearField(11);
    ClearField(14);
    d.Next();
    EXPECT_EQ(LastMessage(),
              "Address details missing or incomplete. Please click on 'Postal Address Details' to enter or correct "
              "your postal address details.");
    const char* button = form == 6313 ? "Button1" : "PostalAddressDetailsButton";
    ASSERT_TRUE(Named<QPushButton>(button)->isVisibleTo(d.Screen()));
    // Zeroed so that the check below proves this click stored the form's number.
    DepreciationCallerScreenId = 0;
    Named<QPushButton>(button)->click();
    d.Settle();
    EXPECT_TRUE(FieldChecked(1333));
    EXPECT_EQ(DepreciationCallerScreenId, form) << "the postal address screen returns here";
    EXPECT_EQ(d.ScreenId(), 203);
    SetFieldStr(11, "1 Main St");
    SetFieldStr(14, "NSW");
  }
}

// ---- The Medicare card screen ----

TEST_F(MedicareBranchScreensTest, CardScreenOffersTheDownloadOnceTheBoxesHoldACardAndAnIRN) {
  ShowCardScreen();
  ASSERT_NE(Download(), nullptr);
  EXPECT_EQ(testing::BoundControlLayoutProblems(d.Screen()), std::vector<std::string>{});
  EXPECT_FALSE(Download()->isEnabled());
  // The Next button belongs to the frame and not to the screen, so its visibility is asked
  // relative to the frame.
  EXPECT_FALSE(d.frame->BtnNext->isVisibleTo(d.frame)) << "the screen is left with Download, Prev or Close";
  EXPECT_FALSE(IrnBox(1)->isEnabled());
  struct Case {
    const char* card;
    const char* irn;
    bool offered;
  };
  // The first and last cases accept 1 and 9 while 0 is refused. The refusals sit between two
  // offered cases, so the button is seen to switch off and on again as the text changes.
  const Case cases[] = {
      {"2123 45670 1", "1", true}, {"", "1", false}, {"2123 45670 1", "", false},
      {"2123 45670 1", "0", false}, {"2123 45670 1", "9", true},
  };
  for (const Case& c : cases) {
    TypeInto("edtMedicare", c.card);
    TypeInto("edtPrimaryIRN", c.irn);
    EXPECT_EQ(Download()->isEnabled(), c.offered) << "'" << c.card << "' '" << c.irn << "'";
  }
  // Leaving the IRN box: the taxpayer's own box cannot be ticked, every other one can.
  IrnBox(3)->setEnabled(true);
  // Ticked beforehand so that leaving the IRN box has something to undo: with 3 typed there, box 3
  // must end up both unticked and disabled.
  IrnBox(3)->setChecked(true);
  TypeInto("edtPrimaryIRN", "3");
  // Called directly in place of moving the focus away; this step, not the typing, is what sets the
  // nine boxes.
  Named<TTaxEdit>("edtPrimaryIRN")->OnExit();
  for (int n = 1; n <= 9; ++n) EXPECT_EQ(IrnBox(n)->isEnabled(), n != 3) << n;
  EXPECT_FALSE(IrnBox(3)->isChecked());
}

TEST_F(MedicareBranchScreensTest, DownloadedStatementGoesToTheMedicalExpensesTable) {
  ShowCardScreen();
  TypeInto("edtMedicare", "2123 45670 1");
  TypeInto("edtPrimaryIRN", "1");
  // Set before the click, because the click is what sends the request.
  Scenario("statement=family");
  Click("btnLodge");
  ASSERT_EQ(d.ScreenId(), 6302) << LastMessage();
  EXPECT_EQ(probe.RequestSlot(2), "2123456701") << "the card number goes without its blanks";
  EXPECT_EQ(probe.RequestSlot(8), "");
  EXPECT_EQ(List(500).size(), 16u);
  EXPECT_EQ(List(500)[0], "1 - Medicare - Jo - GP consultation");
  EXPECT_EQ(List(2025).size(), 72u);
  EXPECT_TRUE(FieldChecked(2010));
  // The same field reads 2 after the Medicare offer is declined and is filled when a download ends
  // with 9649, so 0 here means that neither is reported.
  EXPECT_EQ(GetFieldInt(2118), 0);
  EXPECT_TRUE(MedicareDownloadPassword.empty()) << "the password is forgotten after its request";
  EXPECT_TRUE(IsNull(2113));
}

TEST_F(MedicareBranchScreensTest, CardScreenStopsOnABadCardOrWhenTheDependantsWarningIsDeclined) {
  ShowCardScreen();
  TypeInto("edtMedicare", "1234 56789 0");
  TypeInto("edtPrimaryIRN", "1");
  Click("btnLodge");
  EXPECT_EQ(d.ScreenId(), 6323);
  EXPECT_EQ(LastMessage(), InvalidMedicareCardMessage);
  EXPECT_EQ(probe.CallCount(), 0);

  TypeInto("edtMedicare", "2123 45670 1");
  IrnBox(2)->setChecked(true);
  // Queued before the click, because the warning is asked while the click is being handled.
  d.Answer(MsgResult::Cancel);
  Click("btnLodge");
  EXPECT_EQ(d.ScreenId(), 6323);
  EXPECT_EQ(LastMessage(), DependantIRNWarning);
  // The count runs over the whole test, so 0 covers the refused card as well.
  EXPECT_EQ(probe.CallCount(), 0) << "declining the warning sends nothing";
  EXPECT_FALSE(MedicareDownloadPassword.empty()) << "the taxpayer may still download";
}

// Each failure leads to its screen: the tax file number error, the download error with its
// code, the table to fill by hand, or back to this screen to untick a dependant.
TEST_F(MedicareBranchScreensTest, FailedDownloadsLeadToTheScreensOfTheirCodes) {
  struct Case {
    const char* scenario;
    bool tickAdult;
    int screen;
  };
  // The last case needs both the scenario and the tick on box 2; the other three fail with no
  // dependant chosen.
  const Case cases[] = {
      {"hicresult=5039", false, 6320},
      {"hicresult=6005", false, 6322},
      {"hicresult=9649", false, 6302},
      {"adult=2", true, 6323},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    // All passes share one field store. Without these two lines the 2118 left by 9649 and the 2050
    // left by 6005 would fail the checks of the passes after them.
    ClearField(2118);
    ClearField(2050);
    LeaveCheckHandler = nullptr;
    ShowCardScreen();
    TypeInto("edtMedicare", "2123 45670 1");
    TypeInto("edtPrimaryIRN", "1");
    if (c.tickAdult) {
      IrnBox(2)->setChecked(true);
      // Accepts the dependants warning, so the request goes out and the refusal comes from the
      // peer.
      d.Answer(MsgResult::OK);
    }
    Scenario(c.scenario);
    Click("btnLodge");
    EXPECT_EQ(d.ScreenId(), c.screen) << LastMessage();
    EXPECT_FALSE(FieldChecked(2010));
    EXPECT_TRUE(List(2025).empty());
    // The code is stored with 100000 added: 6005 becomes 106005. The other outcomes leave the
    // field empty.
    EXPECT_EQ(GetFieldStr(2050), c.screen == 6322 ? "106005" : "");
    EXPECT_EQ(IsNotNull(2118), c.screen == 6302);
    if (c.screen == 6323) {
      EXPECT_TRUE(IrnBox(2)->isChecked()) << "the taxpayer unticks the dependant here";
      EXPECT_FALSE(Named<QWidget>("Progress1")->isVisibleTo(d.Screen()));
    }
    // Keeps this pass's scenario from reaching the next one.
    unsetenv("FISCORA_PEER_SCENARIO");
  }
}

}  // namespace medicarebranchscreenstest_cpp
}  // namespace ovix::shell
