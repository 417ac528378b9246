// Item T6: the rebate question, the transfer questions, the pre-fill outcome and the
// spouse of a transfer with the printed agreement.
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>

#include "screens/offsets/OffsetScreensFixture.h"
#include "printing/XReport.h"
#include "printing/qt/PreviewForm.h"
#include "printing/PrintTestSupport.h"
#include "screens/walk/WalkStretches.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TaxEdit.h"
#include "store/InterviewState.h"
#include "store/StartupSettings.h"
#include "store/TextVariables.h"

namespace ovix::shell {
namespace childcarerebatescreenstest_cpp {

using offsettest::OffsetScreensTest;

// Drives screens 2801 and 2807 to 2812 through the fixture's driver d and checks the screen
// reached, the messages and the return's fields. Field 2236 holds the claim, 2214 that the
// question was answered, 2074 and 2077 the Yes and No to the transfer, and 2075 the spouse's
// number. Tests put the return in the state they need through the static helpers, then go to a
// screen and press its buttons. SpouseTransferTest builds on the same set-up for the spouse's
// details on 2809, whose preview TearDown closes.
class ChildCareRebateScreensTest : public OffsetScreensTest {
 protected:
  void SetUp() override {
    // Stored without blanks, so the case that types 123 456 782 shows that the check for the own
    // number ignores the spacing.
    SetFieldStr(1, "123456782");
    SetFieldStr(7, "CITIZEN");
    SetFieldStr(8, "JOHN");
  }
  void TearDown() override {
    if (TPreviewForm* p = OpenPreview()) p->close();
    // Handles the events that closing the window queued before the report is dropped, so that none
    // of them runs in the next test.
    QApplication::processEvents();
    CurrentReport.reset();
  }
  // A transfer to the wife recorded on an earlier pass.
  static void TransferRecorded() {
    SetFieldChecked(2214);
    SetFieldChecked(2236);
    SetFieldChecked(2074);
    SetFieldStr(2075, "876 543 210");
  }
  static void Wife(const char* to) {
    SetFieldStr(262, "CITIZEN");
    SetFieldStr(580, "JANE");
    SetFieldStr(263, "JANE");
    // An empty date leaves field 269 as it was; a caller that means "all year" has to clear it
    // first.
    if (*to) SetFieldStr(269, to);
  }
};

TEST_F(ChildCareRebateScreensTest, EveryScreenOfTheItemIsBuiltAndLaidOut) {
  for (int id : {2801, 2807, 2808, 2809, 2810, 2811, 2812}) {
    SCOPED_TRACE(id);
    Jump(id);
    ASSERT_EQ(d.ScreenId(), id);
    // The expected class comes from the catalogue, so the test holds the screen shown to the
    // catalogue's choice and needs no list of class names.
    EXPECT_EQ(d.ScreenClass(), ChooseScreenClass(id).className);
    ExpectSoundLayout();
  }
}

TEST_F(ChildCareRebateScreensTest, AClaimGoesOnToTheTransferOnlyWithASpouseOnTheLastDay) {
  struct Case {
    const char* what;
    bool spouse;
    const char* to;
    int next;
  };
  // The year's last day is the limit: a spouse to 30/06/2007, or with no end date, leads to the
  // transfer question on 2812, while one day less leads to 2807, which says that nothing can be
  // transferred.
  for (const Case c : {Case{"no spouse", false, "", 2807}, Case{"a spouse all year", true, "", 2812},
                       Case{"to 30 June", true, "30/06/2007", 2812}, Case{"to 29 June", true, "29/06/2007", 2807}}) {
    SCOPED_TRACE(c.what);
    // The fields outlive a pass of the loop. Without clearing them the 30 June date of one case
    // would still stand in the next one that sets none.
    ClearField(262);
    ClearField(269);
    if (c.spouse) Wife(c.to);
    Jump(2801);
    d.Yes();
    ASSERT_EQ(d.ScreenId(), 2810);
    EXPECT_TRUE(FieldChecked(2214));
    EXPECT_TRUE(FieldChecked(2236));
    EXPECT_TRUE(Says("not included in the tax estimate"));
    d.Next();
    EXPECT_EQ(d.ScreenId(), c.next);
    if (c.next == 2807) {
      EXPECT_TRUE(Says("you cannot transfer any unused rebate"));
      EXPECT_EQ(d.Screen()->Caption, "T6 - 30% Child Care Tax Rebate");
      d.Next();
      EXPECT_EQ(d.ScreenId(), 7910);
    }
  }
}

TEST_F(ChildCareRebateScreensTest, NoToTheRebateDeletesTheTransferOnlyWhenTheUserAgrees) {
  // Nothing recorded: nothing asked.
  Jump(2801);
  d.No();
  EXPECT_EQ(d.ScreenId(), 7910);
  EXPECT_TRUE(d.Messages().empty());
  // 2214 is ticked on a No as well, so it can't be read as a claim; 2236 tells that.
  EXPECT_TRUE(FieldChecked(2214));

  // A transfer recorded, the deletion declined: all of it stays, and so does the user.
  TransferRecorded();
  Jump(2801);
  // The reply must be set before the click, because the question is put and answered while the
  // click is handled.
  d.Answer(platform::MsgResult::No);
  d.No();
  EXPECT_EQ(d.ScreenId(), 2801);
  EXPECT_EQ(d.Messages().size(), 1u);
  EXPECT_EQ(GetFieldStr(2075), "876 543 210");
  EXPECT_TRUE(FieldChecked(2074));

  d.Answer(platform::MsgResult::Yes);
  d.No();
  EXPECT_EQ(d.ScreenId(), 7910);
  // Null and unticked both count as gone. 2075 holds text, so the line after the loop also asks
  // for it to be empty.
  for (int f : {2075, 2074, 2236}) EXPECT_TRUE(IsNull(f) || !FieldChecked(f)) << f;
  EXPECT_TRUE(GetFieldStr(2075).empty());
}

TEST_F(ChildCareRebateScreensTest, NoToTheTransferWarnsOnlyWhenASpouseNumberWasEntered) {
  for (int screen : {2808, 2812}) {
    SCOPED_TRACE(screen);
    // Never answered Yes: no warning, the answer recorded.
    ClearField(2075);
    // On the second pass 2074 was last ticked by the Yes that ended the first, while 2075 has just
    // been cleared. The missing warning therefore shows that it depends on the number and not on
    // the tick.
    Jump(screen);
    d.No();
    EXPECT_EQ(d.ScreenId(), 7910);
    EXPECT_TRUE(d.Messages().empty());
    EXPECT_TRUE(FieldChecked(2077));
    EXPECT_FALSE(FieldChecked(2074));

    // Answered Yes before: the warning; declined, the transfer stays.
    TransferRecorded();
    Jump(screen);
    d.Answer(platform::MsgResult::No);
    d.No();
    EXPECT_EQ(d.ScreenId(), screen);
    ASSERT_EQ(d.Messages().size(), 1u);
    // A search from position 0 can match only at the very start, so a result of 0 means the
    // message begins with these words.
    EXPECT_EQ(d.Messages()[0].rfind("You have answered \"Yes\" to this question previously.", 0), 0u);
    EXPECT_EQ(GetFieldStr(2075), "876 543 210");
    d.Answer(platform::MsgResult::Yes);
    d.No();
    EXPECT_EQ(d.ScreenId(), 7910);
    EXPECT_TRUE(GetFieldStr(2075).empty());
    EXPECT_FALSE(FieldChecked(2074));
    EXPECT_TRUE(FieldChecked(2077));

    // Yes: on to the spouse's details.
    Jump(screen);
    d.Yes();
    EXPECT_EQ(d.ScreenId(), 2809);
    EXPECT_TRUE(FieldChecked(2074));
    EXPECT_FALSE(FieldChecked(2077));
    // Messages pile up in the driver. Left there, they would break the next screen's checks for no
    // message and then for exactly one.
    d.dialogs.shown.clear();
  }
}

TEST_F(ChildCareRebateScreensTest, ThePrefillOutcomeSaysWhyAndStillOffersTheRebate) {
  SetFieldStr(2209, "The Family Assistance Office could not be reached.");
  for (const char* code : {"APS102", "APS101_3N", "ERR7"}) {
    SCOPED_TRACE(code);
    SetFieldStr(2208, code);
    Jump(2811);
    const bool noEntitlement = std::string(code) != "ERR7";
    // One of the two texts must show and the other must not: the APS codes give the fixed wording,
    // ERR7 the text stored in 2209.
    EXPECT_EQ(Says("records show no entitlement"), noEntitlement);
    EXPECT_EQ(Says("The Family Assistance Office could not be reached."), !noEntitlement) << ScreenText();
    EXPECT_TRUE(Says("Do you still want to claim the rebate"));
    EXPECT_FALSE(d.Visible(d.frame->BtnPrev));
  }
  // Still on 2811 as the last code, ERR7, left it, so the claim is shown to be possible after a
  // failed pre-fill too.
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 2810);
  EXPECT_TRUE(FieldChecked(2236));
  Jump(2811);
  d.No();
  EXPECT_EQ(d.ScreenId(), 7910);
  EXPECT_FALSE(FieldChecked(2236));
  // Turning the rebate down here also records a No to the transfer, since no claim is left to
  // transfer.
  EXPECT_TRUE(FieldChecked(2077));
}

// The spouse of a transfer: each check in its order, with its message and the box it
// puts the focus in.
class SpouseTransferTest : public ChildCareRebateScreensTest {
 protected:
  // The defaults pass every check on 2809, so a test sets just the members it wants to be wrong or
  // different.
  struct Entry {
    const char* tfn = "876 543 210";
    const char* family = "Citizen";
    const char* given = "Jane";
    const char* birth = "01/03/1972";
    bool wholeYear = true;
    const char* from = "";
    const char* to = "";
  };
  void Enter(const Entry& e) {
    Jump(2809);
    d.Type(2075, e.tfn);
    d.Type(262, e.family);
    d.Type(580, e.given);
    d.Type(265, e.birth);
    auto* whole = static_cast<QCheckBox*>(d.Control(266));
    // A click toggles the box, so it is clicked only when its state differs. This comes before the
    // dates are typed because ticking the box empties and locks both of them.
    if (whole->isChecked() != e.wholeYear) whole->click();
    d.Type(268, e.from);
    d.Type(269, e.to);
  }
};

TEST_F(SpouseTransferTest, EachCheckRefusesWithItsMessageAndFocus) {
  struct Case {
    const char* what;
    Entry entry;
    std::string message;
    int focus;  // 0: the whole-year box
  };
  const Entry ok;
  // Copies the valid entry and applies one change, so that each case fails for a single reason and
  // its message can come from no other check.
  const auto with = [&](auto change) {
    Entry e = ok;
    change(e);
    return e;
  };
  const Case cases[] = {
      {"no number", with([](Entry& e) { e.tfn = ""; }),
       "Enter your spouse's TFN. If you do not wish to proceed with the\r\ntransfer, click on the Previous button and "
       "answer No to the question\r\n'Do you want to transfer your unused rebate to your spouse?'",
       2075},
      {"a wrong number", with([](Entry& e) { e.tfn = "123 456 789"; }), "Invalid Tax File Number (TFN).", 2075},
      {"the own number with blanks", with([](Entry& e) { e.tfn = "123 456 782"; }),
       "You have entered your own TFN. Enter  your spouse's TFN.", 2075},
      {"no family name", with([](Entry& e) { e.family = ""; }), "Please enter your spouse's family name.", 262},
      {"no given name", with([](Entry& e) { e.given = ""; }), "Please enter your spouse's given name.", 580},
      {"no date of birth", with([](Entry& e) { e.birth = ""; }), "Please enter your spouse's date of birth.",
       265},
      {"no period", with([](Entry& e) { e.wholeYear = false; }), "No period has been entered.", 0},
      {"from without to", with([](Entry& e) { e.wholeYear = false, e.from = "01/10/2006"; }),
       "If date from is entered then date to must also be entered.\r\rIf date to is the end of the year enter "
       "30/06/2007",
       269},
      {"from before the year", with([](Entry& e) { e.wholeYear = false, e.from = "30/06/2006", e.to = "30/06/2007"; }),
       "If date from is entered then date from must\rbe within the current year", 268},
      {"to without from", with([](Entry& e) { e.wholeYear = false, e.to = "30/06/2007"; }),
       "If date to is entered then date from must also be entered.\r\rIf date from is the start of the year enter "
       "01/07/2006",
       268},
      {"to after the year", with([](Entry& e) { e.wholeYear = false, e.from = "01/10/2006", e.to = "01/07/2007"; }),
       "If date to is entered then date to must\rbe within the current year     ", 269},
      {"to on 29 June", with([](Entry& e) { e.wholeYear = false, e.from = "01/10/2006", e.to = "29/06/2007"; }),
       "You must have a spouse on 30 June 2007 to transfer your rebate", 269},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    d.dialogs.shown.clear();
    // Takes away the number the case before left in the return, so each entry starts without one.
    ClearField(2075);
    Enter(c.entry);
    d.Next();
    EXPECT_EQ(d.ScreenId(), 2809);
    // The number box says a wrong number is wrong as it is left; the screen says it again.
    ASSERT_FALSE(d.Messages().empty());
    EXPECT_EQ(d.Messages().back(), c.message);
    // The whole-year box is marked by 0 in the table, so its focus is read from the control
    // itself.
    if (c.focus) {
      EXPECT_TRUE(FocusOn(c.focus));
    }
    else EXPECT_TRUE(d.Control(266)->hasFocus());
  }
}

TEST_F(SpouseTransferTest, AWholeYearOrAPeriodToTheLastDayGoesOnToTheBabyBonus) {
  Entry whole;
  Entry part;
  part.wholeYear = false, part.from = "01/10/2006", part.to = "30/06/2007";
  // The order matters: the part-year entry comes last because the checks after the loop read the
  // period it leaves in 268 and 269.
  for (const Entry& e : {whole, part}) {
    Enter(e);
    d.Next();
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(d.Messages().empty()) << d.Messages().front();
    EXPECT_EQ(d.ScreenId(), 7910);
    EXPECT_EQ(GetFieldStr(2075), "876 543 210");
    EXPECT_EQ(GetFieldStr(263), "Jane");
    EXPECT_EQ(FieldChecked(266), e.wholeYear);
  }
  EXPECT_EQ(GetFieldStr(268), "01/10/2006");
  EXPECT_EQ(GetFieldStr(269), "30/06/2007");
}

TEST_F(SpouseTransferTest, TheWholeYearBoxEmptiesAndLocksThePeriod) {
  // The period is put in the fields before the screen opens, so that the screen has to work out
  // the part-year mark 267 from it.
  SetFieldStr(268, "01/10/2006");
  SetFieldStr(269, "30/06/2007");
  Jump(2809);
  EXPECT_TRUE(FieldChecked(267)) << "shown without the whole year: a part of it";
  auto* whole = static_cast<QCheckBox*>(d.Control(266));
  whole->click();
  EXPECT_TRUE(FieldChecked(266));
  EXPECT_FALSE(FieldChecked(267));
  EXPECT_TRUE(IsNull(268));
  EXPECT_TRUE(IsNull(269));
  EXPECT_FALSE(d.Control(268)->isEnabled());
  whole->click();
  EXPECT_FALSE(FieldChecked(266));
  // Unticking the box does not bring the mark back: the first click emptied the period, so there
  // is no part of the year to speak of.
  EXPECT_FALSE(FieldChecked(267));
  EXPECT_TRUE(d.Control(269)->isEnabled());
}

TEST_F(SpouseTransferTest, ThePreviewPrintsTheAgreementOnlyForAValidSpouse) {
  Entry bad;
  bad.tfn = "123 456 789";
  Enter(bad);
  d.Decide();
  ASSERT_FALSE(d.Messages().empty());
  EXPECT_EQ(d.Messages().back(), "Invalid Tax File Number (TFN).");
  EXPECT_EQ(OpenPreview(), nullptr);
  EXPECT_EQ(d.ScreenId(), 2809);

  d.dialogs.shown.clear();
  Enter(Entry{});
  d.Type(581, "Mary");
  EXPECT_EQ(TVariableManager::GetVariable("@SpouseNameTrelk"), "Jane Mary Citizen") << "kept as the names are typed";
  d.Decide();
  EXPECT_TRUE(d.Messages().empty());
  TPreviewForm* preview = OpenPreview();
  ASSERT_NE(preview, nullptr);
  // Once the preview is open it owns the report and the global is empty. The reference taken next
  // is good only as long as the window exists.
  EXPECT_EQ(CurrentReport, nullptr) << "the preview keeps the report";
  TXReport& report = *preview->Report();
  ASSERT_EQ(report.PageCount(), 1);
  EXPECT_TRUE(testing::PageShows(report, 1, "transfer agreement"));
  EXPECT_TRUE(testing::PageShows(report, 1, "Jane Mary"));
  EXPECT_TRUE(testing::PageShows(report, 1, "Citizen"));
  EXPECT_TRUE(testing::PageShows(report, 1, "876 543 210"));
  // The taxpayer's own number was stored without blanks in SetUp, so this also shows that the
  // agreement prints it in groups of three.
  EXPECT_TRUE(testing::PageShows(report, 1, "123 456 782"));
  EXPECT_EQ(GetFieldStr(2075), "876 543 210");
}

TEST_F(ChildCareRebateScreensTest, TheItemsStretchOfTheWalk) {
  Wife("");
  // The whole year and the date of birth are filled in beforehand because 2809 refuses to go on
  // without them; the spouse's number is left to the walk.
  SetFieldChecked(266);
  SetFieldStr(265, "01/03/1972");
  d.Show(2801);
  testing::WalkChildCareRebateWithTransfer(d);
  // A fatal failure inside the helper ends only the helper. Without this return the checks below
  // would add failures that merely follow from it.
  if (HasFailure()) return;
  EXPECT_TRUE(FieldChecked(2236));
  EXPECT_TRUE(FieldChecked(2074));
  EXPECT_EQ(GetFieldStr(2075), "876 543 210");
}

}  // namespace childcarerebatescreenstest_cpp
}  // namespace ovix::shell
