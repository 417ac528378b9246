#include <QApplication>
#include <QCheckBox>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/MainForm.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/ServerReplies.h"
#include "store/InterviewState.h"
#include "store/OpenReturnState.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
namespace {

using testing::InterviewDriver;
using platform::MsgResult;

constexpr int kBankField = 900;
constexpr int kJointField = 901;

// Screens built to exercise the interview itself, run in the fixture section (9001 on).
class ItemQuestion : public TChildForm {
 public:
  explicit ItemQuestion(QWidget* o) : TChildForm(o) {
    Caption = "10 - Income - Gross Interest";
    ShowYesButton = ShowNoButton = ShowPrevButton = ShowCloseButton = true;
    TScreenBuilder b(this);
    b.text({"Did you receive any interest in <V99999>?"});
  }
  void FormShow() override { InstallYesNoItem({kBankField, kJointField}, {"TFixtureBank"}); }
};

class BankScreen : public TChildForm {
 public:
  explicit BankScreen(QWidget* o) : TChildForm(o) {
    Caption = "Interest details";
    ShowNextButton = ShowPrevButton = ShowCloseButton = true;
    TScreenBuilder b(this);
    b.edit(kBankField, "Name of the bank");
    b.check(kJointField, "This is a joint account");
  }
  void FormShow() override {
    LeaveCheckHandler = [this](QObject*, bool&) {
      if (FrameWnd->NavigatingBack) return;
      if (GetFieldStr(kBankField).empty() && Bindings[0].control &&
          static_cast<QLineEdit*>(Bindings[0].control)->text().isEmpty()) {
        ShowInfo("Enter the name of the bank.");
        ScreenValid = false;
      }
    };
  }
};

// A day count that must lie between 0 and 366, checked by the box itself: the screen
// registers no exit check of its own.
constexpr int kDaysField = 902;
class DaysScreen : public TChildForm {
 public:
  explicit DaysScreen(QWidget* o) : TChildForm(o) {
    ShowNextButton = ShowPrevButton = ShowCloseButton = true;
    TScreenBuilder b(this);
    TTaxEdit* e = b.amount(kDaysField, "Number of days", ntNumeric, 60);
    e->SetDecimals(0);
    e->SetMinMax(0, 366, true);
  }
};

class PlainScreen : public TChildForm {
 public:
  explicit PlainScreen(QWidget* o) : TChildForm(o) { ShowNextButton = ShowPrevButton = true; }
};

// A screen without more to read: it hides "More" as it shows.
class NothingMoreScreen : public TChildForm {
 public:
  explicit NothingMoreScreen(QWidget* o) : TChildForm(o) { ShowNextButton = ShowPrevButton = true; }
  void FormShow() override { FrameWnd->BtnIntHelp->hide(); }
};

// Its answer clicks Next again, as a second click arriving through the event loop would.
int gReentrantAnswers = 0;
class ImpatientScreen : public TChildForm {
 public:
  explicit ImpatientScreen(QWidget* o) : TChildForm(o) { ShowNextButton = true; }
  void FormShow() override {
    AnswerHandler = [](QObject*) {
      ++gReentrantAnswers;
      ++InterviewSubScreen;
      FrameWnd->BtnNext->click();
    };
  }
};

// The fixture screens: an item's question (9001) with its details (9002), two plain
// screens after them (9003, and 9004 without "More"), an impatient answer (9005, then 9006),
// the end of a section (9098, 9099) and the first screen of the next one (9101).
class InterviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    d.AddFixture<ItemQuestion>(9001, "TFixtureItemQuestion");
    d.AddFixture<BankScreen>(9002, "TFixtureBank");
    d.AddFixture<PlainScreen>(9003, "TFixturePlain");
    d.AddFixture<NothingMoreScreen>(9004, "TFixtureNothingMore");
    d.AddFixture<ImpatientScreen>(9005, "TFixtureImpatient");
    d.AddFixture<PlainScreen>(9006, "TFixtureAfterImpatient");
    d.AddFixture<PlainScreen>(9098, "TFixtureLastButOne");
    d.AddFixture<PlainScreen>(9099, "TFixtureLast");
    d.AddFixture<PlainScreen>(9101, "TFixtureNextSection");
  }
  InterviewDriver d;
};

// Fixture screens run only under numbers and names of their own: nothing of the program
// can be replaced by one.
TEST_F(InterviewTest, FixtureScreensCannotTakeTheProgramsNumbersOrNames) {
  struct Case {
    int id;
    const char* name;
  };
  for (const Case& c : {Case{1302, "TFixtureBank"}, Case{9000, "TFixtureBank"}, Case{8999, "TFixtureBank"},
                        Case{9010, "TQ09_02"}, Case{9010, "TWelcome0a"}}) {
    EXPECT_THROW(d.AddFixture<PlainScreen>(c.id, c.name), std::invalid_argument) << c.id << " " << c.name;
  }
  EXPECT_EQ(ChooseScreenClass(1302).className, "TQ09_02");
  EXPECT_FALSE(ChooseScreenClass(9010).found);
  d.Show(9003);
  EXPECT_EQ(d.ScreenClass(), "TFixturePlain");
}

TEST_F(InterviewTest, YesPostsTheNextScreenAndDoesNotShowItItself) {
  d.Show(9001);
  ASSERT_EQ(d.ScreenClass(), "TFixtureItemQuestion");
  EXPECT_EQ(d.Title(), "10 - Income - Gross Interest");
  EXPECT_TRUE(d.Visible(d.frame->BtnYes));
  EXPECT_TRUE(d.Visible(d.frame->BtnNo));
  EXPECT_FALSE(d.Visible(d.frame->BtnNext));
  d.frame->BtnYes->click();
  EXPECT_EQ(d.ScreenClass(), "TFixtureItemQuestion");  // only posted so far
  EXPECT_EQ(d.SubScreen(), 2);
  d.Settle();
  EXPECT_EQ(d.ScreenClass(), "TFixtureBank");
  EXPECT_EQ(d.ScreenId(), 9002);
  // The first screen of the run is not recorded; every screen change after it is.
  EXPECT_EQ(d.History(), (std::vector<int>{9002}));
}

TEST_F(InterviewTest, NoDeletesTheItemOnlyWhenTheUserAgrees) {
  SetFieldStr(kBankField, "First Bank");
  d.Show(9001);
  d.Answer(MsgResult::No);
  d.No();
  EXPECT_EQ(d.ScreenId(), 9001);  // the user kept the data and the question
  EXPECT_EQ(GetFieldStr(kBankField), "First Bank");
  ASSERT_EQ(d.Messages().size(), 1u);
  EXPECT_NE(d.Messages()[0].find("Data exists for this item"), std::string::npos);
  d.Answer(MsgResult::Yes);
  d.No();
  EXPECT_EQ(GetFieldStr(kBankField), "");
  EXPECT_EQ(d.ScreenId(), 9101);
  // Without data nothing is asked.
  d.Show(9001);
  d.No();
  EXPECT_EQ(d.Messages().size(), 2u);
  EXPECT_EQ(d.ScreenId(), 9101);
}

TEST_F(InterviewTest, ControlsAreSavedOnLeavingAndLoadedOnReturn) {
  d.Show(9101);
  d.Show(9002);
  d.Type(kBankField, "Caf\xE9 Credit Union");
  d.Toggle(kJointField);
  EXPECT_TRUE(d.Checked(kJointField));
  d.Next();
  EXPECT_EQ(d.ScreenId(), 9003);
  EXPECT_EQ(GetFieldStr(kBankField), "Caf\xE9 Credit Union");
  EXPECT_TRUE(FieldChecked(kJointField));
  d.Prev();
  EXPECT_EQ(d.ScreenId(), 9002);
  EXPECT_EQ(static_cast<QLineEdit*>(d.Control(kBankField))->text().toStdString(), "Café Credit Union");
  EXPECT_TRUE(d.Checked(kJointField));
}

TEST_F(InterviewTest, ARefusedLeaveCheckKeepsTheScreenAndSavesNothing) {
  d.Show(9002);
  d.Toggle(kJointField);
  d.Next();
  EXPECT_EQ(d.Messages(), (std::vector<std::string>{"Enter the name of the bank."}));
  EXPECT_EQ(d.ScreenId(), 9002);
  EXPECT_EQ(d.Section(), FixtureSection);
  EXPECT_EQ(d.SubScreen(), 2);
  EXPECT_FALSE(FieldChecked(kJointField));
  EXPECT_TRUE(d.History().empty());
  EXPECT_TRUE(d.Checked(kJointField));  // the same screen, as the user left it
  d.Type(kBankField, "Bank");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 9003);
}

TEST_F(InterviewTest, AnEditBoxThatRefusesItsEntryKeepsTheScreen) {
  d.AddFixture<DaysScreen>(9003, "TFixtureDays");
  const std::string range = "Value must be between 0 and 366";
  // Each frame button is refused while the box holds a wrong entry, and the box keeps the
  // focus; once mended, the same button goes on.
  struct Case {
    const char* name;
    QPushButton* TFrameWnd::*button;
    int after;
  };
  for (const Case& c : {Case{"Next", &TFrameWnd::BtnNext, 9004}, Case{"Prev", &TFrameWnd::BtnPrev, 9002}}) {
    SCOPED_TRACE(c.name);
    d.Show(9002);
    d.Type(kBankField, "Bank");
    d.Next();
    ASSERT_EQ(d.ScreenId(), 9003);
    d.dialogs.shown.clear();
    d.Type(kDaysField, "400");
    (d.frame->*c.button)->click();
    d.Settle();
    EXPECT_EQ(d.Messages(), (std::vector<std::string>{range}));
    EXPECT_EQ(d.ScreenId(), 9003);
    EXPECT_EQ(QApplication::focusWidget(), d.Control(kDaysField));
    EXPECT_EQ(GetFieldVal(kDaysField, false), 0);
    d.Type(kDaysField, "366");
    (d.frame->*c.button)->click();
    d.Settle();
    EXPECT_EQ(d.Messages().size(), 1u);
    EXPECT_EQ(d.ScreenId(), c.after);
    EXPECT_EQ(GetFieldVal(kDaysField, false), 366);
    SetFieldVal(kDaysField, 0);
  }
}

TEST_F(InterviewTest, ABoxRefusedAsTheMouseTookItsFocusStillKeepsTheScreen) {
  d.AddFixture<DaysScreen>(9003, "TFixtureDays");
  d.Show(9003);
  d.Type(kDaysField, "999");
  // A mouse press on the button takes the focus before the click arrives.
  d.frame->BtnNext->setFocus(Qt::MouseFocusReason);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 9003);
  EXPECT_FALSE(d.Messages().empty());
  EXPECT_EQ(QApplication::focusWidget(), d.Control(kDaysField));
  // A typed 0 is an entry within the range.
  d.Type(kDaysField, "0");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 9004);
  EXPECT_TRUE(AnyFieldHasData({kDaysField}));
}

TEST_F(InterviewTest, NextWithoutAnAnswerRoutineMovesOnAndOverflows) {
  d.Show(9098);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 9099);
  d.Next();
  // Past the section's last sub-screen, on to the first screen of the next section.
  EXPECT_EQ(d.ScreenId(), 9101);
  EXPECT_EQ(d.ScreenClass(), "TFixtureNextSection");
  EXPECT_TRUE(d.frame->BtnPrev->isEnabled());
}

TEST_F(InterviewTest, PrevWalksTheHistoryWithoutRecordingIt) {
  d.Show(9101);
  d.Show(9003);
  d.Next();
  d.Show(9003);
  d.Show(9003);  // the same screen again: one entry
  EXPECT_EQ(d.History(), (std::vector<int>{9003, 9004, 9003}));
  d.Prev();
  EXPECT_EQ(d.ScreenId(), 9004);
  EXPECT_EQ(d.History(), (std::vector<int>{9003, 9004}));
  d.Prev();
  EXPECT_EQ(d.ScreenId(), 9003);
  EXPECT_EQ(d.History(), (std::vector<int>{9003}));
  d.Prev();  // nothing left to go back to: the screen is rebuilt in place
  EXPECT_EQ(d.ScreenId(), 9003);
  EXPECT_EQ(d.History(), (std::vector<int>{9003}));
}

// The family module leaves in text field 1281 the step of section 78 from which Prev is
// refused: there the user is told so and stays; another step, or none, goes back.
TEST_F(InterviewTest, PrevIsRefusedAtTheStepOfSection78TheFamilyModuleNamed) {
  const std::string refusal =
      "For data integrity reasons the previous button has been disabled.\r\n\r\nPlease work forward through the "
      "screens until you reach navigation screen.";
  struct Case {
    const char* step;
    int expect;
  };
  for (const Case c : {Case{"1", 7801}, Case{"2", 7800}, Case{"", 7800}}) {
    SCOPED_TRACE(std::string("field 1281 \"") + c.step + "\"");
    SetFieldStr(1281, c.step);
    ScreenHistory = {7800, 7801};
    d.Show(7801);
    ScreenHistory = {7800, 7801};
    const std::size_t before = d.Messages().size();
    d.Prev();
    EXPECT_EQ(d.ScreenId(), c.expect);
    const bool refused = c.expect == 7801;
    ASSERT_EQ(d.Messages().size(), before + (refused ? 1 : 0));
    if (refused) {
      EXPECT_EQ(d.Messages().back(), refusal);
    }
  }
}

TEST_F(InterviewTest, PrevIntoTheReviewScreensRunsTheChecksAgain) {
  struct Case {
    bool errors, warnings;
    int expect;
  };
  for (const Case c : {Case{true, true, 8201}, Case{false, true, 8202}, Case{false, false, 8203}}) {
    ScreenHistory = {8203, 9003};
    d.Show(9003);
    ScreenHistory = {8203, 9003};
    d.errorsFound = c.errors;
    d.warningsFound = c.warnings;
    d.Prev();
    EXPECT_EQ(d.ScreenId(), c.expect);
  }
}

TEST_F(InterviewTest, TheReviewSectionSkipsEmptyCheckScreens) {
  struct Case {
    bool errors, warnings;
    int expect;
  };
  for (const Case c : {Case{true, false, 8201}, Case{false, true, 8202}, Case{false, false, 8203}}) {
    d.errorsFound = c.errors;
    d.warningsFound = c.warnings;
    d.Show(8201);
    EXPECT_EQ(d.ScreenId(), c.expect);
    EXPECT_EQ(d.ScreenClass(), c.expect == 8201 ? "TValidScr" : c.expect == 8202 ? "TAuditScr" : "TCheckList");
  }
}

TEST_F(InterviewTest, AnAnswerInSection20GoesOnToASubScreenOfSection21) {
  d.Show(2003);
  d.No();
  EXPECT_EQ(d.ScreenId(), 2121);
  EXPECT_EQ(d.ScreenClass(), "TQCGT_UnappliedNCLs");
}

// A number this program has no screen for, and a number of the catalogue whose class is not
// built, are said in plain words (never an internal message), and the interview goes on at a
// screen it can show, whose buttons work: the one shown before. Never an empty page.
TEST_F(InterviewTest, NumbersWithoutAScreenSayWhyAndTheInterviewGoesOnAtAScreenItHas) {
  const std::string missing = ChooseScreenClass(2801).className;
  TScreenRegistry unbuilt = SaveScreenRegistry();
  unbuilt.erase(missing);
  RestoreScreenRegistry(unbuilt);
  const std::string helpDesk = "\rPlease contact the Ovix help desk on " + HelpDeskPhone() + ".";
  struct Case {
    const char* name;
    int shownBefore;
    std::vector<int> history;
    int asked;
    int goesTo;
  };
  const Case cases[] = {
      {"no such number", 9003, {9001, 9003}, 1305, 9003},
      {"a number whose class is not built", 9003, {9001, 9003}, 2801, 9003},
      {"a number of no section", 9001, {9001}, 26215001, 9001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    d.Show(c.shownBefore);
    ScreenHistory = c.history;
    d.dialogs.shown.clear();
    d.Show(c.asked);
    EXPECT_EQ(d.Messages(), std::vector<std::string>{"Screen " + std::to_string(c.asked) +
                                                     " cannot be shown: it is missing from this copy of Ovix. The "
                                                     "interview goes back to the screen shown before it." + helpDesk});
    ASSERT_FALSE(d.dialogs.shown.empty());
    EXPECT_EQ(d.dialogs.shown[0].icon, platform::MsgIcon::Error);
    EXPECT_TRUE(ScreenShown);
    ASSERT_NE(d.Screen(), nullptr);
    EXPECT_EQ(d.ScreenId(), c.goesTo);
    EXPECT_EQ(MakeScreenId(d.Section(), d.SubScreen()), c.goesTo);
    // The number asked for is not added to the history.
    const std::vector<int> history = d.History();
    EXPECT_EQ(std::count(history.begin(), history.end(), c.asked),
              std::count(c.history.begin(), c.history.end(), c.asked));
  }
  // Back on a screen of the interview, its buttons go on as ever.
  d.Show(9003);
  d.Show(1305);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 9004);
  d.Prev();
  EXPECT_EQ(d.ScreenId(), 9003);
}

// Every number of the catalogue, whichever way its conditions go, and every screen a
// module hands over to, has a class the program builds.
TEST(ScreenCatalogueTest, EveryNumberHasAClassThatIsBuilt) {
  RegisterAllScreens();
  const std::vector<std::string> names = CatalogueClassNames();
  for (const std::string& name : names) EXPECT_TRUE(IsScreenClassRegistered(name)) << name;
  for (const CatalogueEntry& e : CatalogueEntries()) {
    const CatalogueChoice c = ChooseScreenClass(e.id);
    EXPECT_TRUE(c.found) << e.id;
    EXPECT_TRUE(IsScreenClassRegistered(c.className)) << e.id << " " << c.className;
    if (!*e.className) {
      EXPECT_NE(std::find(names.begin(), names.end(), c.className), names.end()) << e.id << " " << c.className;
    }
  }
  // The classes the module hand-over creates: the screens behind a running module and
  // the missing-module screen.
  for (const char* name : {"TQFTB_26", "TQCGT_01", "TQFTBNoDLL"}) EXPECT_TRUE(IsScreenClassRegistered(name)) << name;
}

TEST_F(InterviewTest, ConditionalEntriesChangeTheNumberButNotTheSubScreen) {
  d.Show(4601);
  EXPECT_EQ(d.ScreenClass(), "TQ27_01");
  EXPECT_EQ(d.ScreenId(), 4601);
  SetFieldChecked(3);  // non-resident
  d.Show(1401);
  d.Show(4601);
  EXPECT_EQ(d.ScreenClass(), "TQ27_NON");
  EXPECT_EQ(d.ScreenId(), 4603);
  EXPECT_EQ(d.SubScreen(), 1);
  ASSERT_FALSE(d.History().empty());
  EXPECT_EQ(d.History().back(), 4603);
}

TEST_F(InterviewTest, TheFirstScreenIsTheNewFileScreenWithoutReturnFiles) {
  d.Show(0);
  EXPECT_EQ(d.ScreenId(), 1);
  EXPECT_EQ(d.ScreenClass(), "TWelcome0a");
}

TEST_F(InterviewTest, ASecondNextDuringTheCycleIsIgnored) {
  gReentrantAnswers = 0;
  d.Show(9005);
  d.Next();
  EXPECT_EQ(gReentrantAnswers, 1);
  EXPECT_EQ(d.ScreenId(), 9006);
}

TEST_F(InterviewTest, CloseSavesTheScreenAndClosesTheProgram) {
  d.Show(9002);
  d.Type(kBankField, "Last Bank");
  d.Close();
  EXPECT_TRUE(d.frame->Closing);
  EXPECT_EQ(GetFieldStr(kBankField), "Last Bank");
  EXPECT_FALSE(d.main->isVisible());
}

TEST_F(InterviewTest, TheEndOfTheInterviewLeadsToTheEstimate) {
  d.Show(8001);
  ASSERT_EQ(d.ScreenClass(), "TEndIntrScr");
  EXPECT_EQ(d.Title(), "Other Items");
  EXPECT_TRUE(d.Visible(d.frame->BtnNext));
  EXPECT_TRUE(d.Visible(d.frame->BtnPrev));
  EXPECT_TRUE(d.Visible(d.frame->BtnCancel));
  EXPECT_FALSE(d.Visible(d.frame->BtnYes));
  EXPECT_FALSE(d.Visible(d.frame->BtnIntHelp));
  EXPECT_EQ(d.Screen()->HelpContext, 177);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 8101);
  EXPECT_EQ(d.ScreenClass(), "TAssessScr1");
  EXPECT_TRUE(d.Messages().empty());
}

TEST_F(InterviewTest, TheMoreButtonShowsTheScreensHelpTopic) {
  d.Show(8001);
  d.frame->BtnIntHelpClick(d.frame->BtnIntHelp);
  EXPECT_EQ(d.helpShown, (std::vector<int>{177}));
}

TEST_F(InterviewTest, NavigatorJumpCallsTheAnswerRoutineAndRecordsTheTarget) {
  d.Show(9101);
  d.Show(9003);
  d.frame->SelectItem(nullptr, 9004);
  EXPECT_EQ(d.ScreenId(), 9004);
  d.Prev();
  EXPECT_EQ(d.ScreenId(), 9003);
}

// The button row is placed as its layout places it, whether the screen shown keeps "More"
// or hides it, and after either kind of screen.
TEST_F(InterviewTest, TheButtonRowIsPlacedForTheButtonsEachScreenKeeps) {
  const auto placed = [&] {
    std::vector<QRect> out;
    for (QPushButton* b : {d.frame->BtnPrev, d.frame->BtnNext, d.frame->BtnIntHelp, d.frame->BtnCancel}) {
      out.push_back(b->isVisible() ? b->geometry() : QRect());
    }
    return out;
  };
  std::vector<QRect> nextPlaces;
  for (int id : {9003, 9002, 9003, 9003, 9002, 9002}) {
    d.Show(id);
    const bool more = d.ScreenClass() != "TFixtureNothingMore";
    EXPECT_EQ(d.frame->BtnIntHelp->isVisible(), more) << id;
    const std::vector<QRect> shown = placed();
    d.frame->BtnPanel->layout()->invalidate();
    d.frame->BtnPanel->layout()->activate();
    EXPECT_EQ(shown, placed()) << id;
    nextPlaces.push_back(d.frame->BtnNext->geometry());
  }
  EXPECT_NE(nextPlaces[0], nextPlaces[1]);  // "More" takes room in the row
}

}  // namespace
}  // namespace ovix::shell
