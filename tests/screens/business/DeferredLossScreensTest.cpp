// The screens of item 15, deferred non-commercial business losses, through the interview.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <gtest/gtest.h>

#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "lodgment/VrxTestSupport.h"
#include "lodgment/VrxWriter.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/TaxEdit.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/ReviewList.h"
#include "store/Worksheets.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/ScreenLayout.h"

namespace ovix::shell {
namespace {

using platform::MsgResult;
using testing::InterviewDriver;

// One saved activity of the item (worksheet group 6).
struct Activity {
  const char* description;
  bool partnership;
  // A zero in either amount means the activity has no such loss: SaveActivity then leaves the
  // field unset instead of storing 0.
  Extended pp, npp;
  // A 0 here leaves the type of loss undecided, as the exception and ruling tests need, since they
  // answer that question on the screens themselves.
  int typeField;  // the answer that decided its type of loss (721: deferred)
};
// Puts an activity into the worksheet without going through the screens. The row is saved from the
// working fields, so they are reset first, to keep an earlier activity's answers out of this one,
// and again afterwards, so that the next screen does not start with this activity's answers.
void SaveActivity(int row, const Activity& a) {
  ResetWorkingFields();
  SetFieldStr(710, a.description);
  SetFieldChecked(a.partnership ? 711 : 712);
  if (a.pp != 0) SetFieldVal(728, a.pp);
  if (a.npp != 0) SetFieldVal(729, a.npp);
  SetFieldChecked(a.typeField);
  SaveWorksheetRow(6, row);
  ResetWorkingFields();
}

class DeferredLossScreensTest : public ::testing::Test {
 protected:
  // Looks the control up by its object name on the screen now showing, so call it again after each
  // change of screen. Gives null when no control of that name and class is there.
  template <class T>
  T* Named(const char* name) const {
    return d.Screen()->findChild<T*>(name);
  }
  // Picks an entry the way a user does. The text must match an entry exactly; otherwise findText
  // gives -1 and the combo is left with nothing selected.
  void Choose(const char* combo, const std::string& text) const {
    auto* c = Named<QComboBox>(combo);
    ASSERT_NE(c, nullptr) << combo;
    c->setCurrentIndex(c->findText(QString::fromStdString(text)));
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so it is
    // emitted by hand for the handlers that listen to it.
    emit c->activated(c->currentIndex());
  }
  // Gives an empty text when there has been no message, so it can be streamed into any failure
  // text.
  std::string LastMessage() const { return d.Messages().empty() ? std::string() : d.Messages().back(); }
  TXGrid* Grid() const { return Named<TXGrid>("XGrid1"); }
  InterviewDriver d;
};

TEST_F(DeferredLossScreensTest, EveryScreenKeepsItsBoundControlsInsideAndApart) {
  for (int id = 1801; id <= 1816; ++id) {
    // Set again before every Show, so that each screen is left as if going back, without the
    // checks an empty activity would fail.
    d.frame->NavigatingBack = true;
    d.Show(id);
    ASSERT_EQ(d.ScreenId(), id);
    ASSERT_NE(d.Screen(), nullptr) << id;
    EXPECT_EQ(d.Title(), "15 - Income - Deferred Non-Commercial Business Losses");
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // layout problems themselves.
    EXPECT_EQ(testing::BoundControlLayoutProblems(d.Screen()), std::vector<std::string>{}) << "screen " << id;
  }
}

TEST_F(DeferredLossScreensTest, ItemQuestionRoutesByTheIncomeAlreadyShown) {
  struct Case {
    const char* what;
    int field;  // 0: none
    int screen;
    // The screen that Next leads to from the one in `screen`. Without any amount the item is over
    // and the interview goes on to 1901; with one it goes on to the activity screen 1805.
    int afterNext;
  };
  const Case cases[] = {{"no business, PSI or partnership amounts", 0, 1802, 1901},
                        {"business income only", 164, 1803, 1805},
                        {"a partnership distribution", 146, 1804, 1805}};
  for (const auto& c : cases) {
    ClearAllFields();
    // The amount is negative, a loss. The first case has field 0 and sets nothing, so the item
    // question is answered over empty fields.
    if (c.field) SetFieldVal(c.field, -500);
    d.Show(1801);
    d.Yes();
    EXPECT_EQ(d.ScreenId(), c.screen) << c.what;
    d.Next();
    EXPECT_EQ(d.ScreenId(), c.afterNext) << c.what;
  }
  // No clears the item (after asking) and leaves it.
  ClearAllFields();
  SetFieldStr(227, "Plumbing services");
  SetFieldVal(2216, 500);
  // The item is given both summary fields and a worksheet row, because No has to remove the two
  // kinds of data alike.
  SaveActivity(1, {"Plumbing services", false, 500, 0, 721});
  MarkForReview("TQDNCBL_02");
  d.Show(1801);
  // The reply must be lined up before No is pressed, since the question comes up while No is being
  // handled.
  d.Answer(MsgResult::Yes);
  d.No();
  EXPECT_EQ(d.ScreenId(), 1901);
  EXPECT_TRUE(IsNull(227));
  EXPECT_TRUE(IsNull(2216));
  EXPECT_FALSE(WorksheetHasRows(6));
}

// A refusal puts the focus on what its message asks for, not on Next.
TEST_F(DeferredLossScreensTest, TheActivityMustBeDescribedTypedAndHaveALoss) {
  enum Focus { kNone, kDescription, kType, kLoss };
  struct Case {
    const char* what;
    const char* description;  // "" for none
    const char* type;         // "" for none
    // Kept as typed text, because nothing typed and a typed zero are different cases: "" is
    // refused as incomplete while "0" is accepted as a loss of nil.
    const char* pp;
    std::string message;  // empty: accepted
    int next;
    Focus focus;  // of a refusal
  };
  // Shared by the two cases where only a loss or only a type is given without a description; with
  // both given, the message asks for the description alone.
  const std::string anotherWorksheet = "You must select a current worksheet or enter a description for business activity.";
  // When several entries are missing, one message covers them and the focus goes to one place:
  // with neither type nor loss it is the loss, not the type. An accepted sole trader goes to 1808
  // and a partnership to 1806, while an entirely empty screen skips the decision screens and goes
  // to 1815.
  const Case cases[] = {
      {"sole trader without a loss", "Plumbing services", "Sole Trader", "",
       "Details entered are incomplete.  Please complete the loss amount", 0, kLoss},
      {"an entered zero loss", "Plumbing services", "Sole Trader", "0", "", 1808, kNone},
      {"a partnership loss", "Plumbing services", "Partnership", "900", "", 1806, kNone},
      {"no type, no loss", "Plumbing services", "", "",
       "Details entered are incomplete. Either complete the loss amount\rand select the type of loss or clear the "
       "business activity description entered",
       0, kLoss},
      {"no type", "Plumbing services", "", "900", "Details entered are incomplete. Please select the type of loss", 0,
       kType},
      {"no description", "", "Partnership", "900", "Business activity description must be present", 0, kDescription},
      {"a loss alone", "", "", "900", anotherWorksheet, 0, kDescription},
      {"a type alone", "", "Sole Trader", "", anotherWorksheet, 0, kDescription},
      {"nothing at all", "", "", "", "", 1815, kNone},
  };
  for (const auto& c : cases) {
    d.frame->NavigatingBack = true;  // leave the last case's activity without the checks
    d.Show(1801);
    // Cleared while 1801 is showing, so that 1805 is then opened over empty fields.
    ClearAllFields();
    // With this off, 1805 starts a new activity instead of reopening a saved row.
    d.frame->ResumeWorksheet = false;
    d.Show(1805);
    ASSERT_EQ(d.ScreenId(), 1805);
    if (*c.description) Choose("cmbDescription", c.description);
    if (*c.type) Choose("cmbLossType", c.type);
    if (*c.pp) d.Type(728, c.pp);
    // The driver keeps the messages of all earlier cases, so an accepted case is recognised by the
    // count not growing, not by the list being empty.
    const std::size_t before = d.Messages().size();
    d.Next();
    if (c.message.empty()) {
      EXPECT_EQ(d.Messages().size(), before) << c.what << ": " << LastMessage();
      EXPECT_EQ(d.ScreenId(), c.next) << c.what;
    } else {
      EXPECT_EQ(d.ScreenId(), 1805) << c.what;
      EXPECT_EQ(LastMessage(), c.message) << c.what;
      QWidget* const wanted = c.focus == kDescription ? static_cast<QWidget*>(Named<QComboBox>("cmbDescription"))
                              : c.focus == kType      ? static_cast<QWidget*>(Named<QComboBox>("cmbLossType"))
                                                      : d.Control(728);
      QWidget* focused = QApplication::focusWidget();
      // The focus may sit on a child of the wanted control, such as the line edit inside an
      // editable combo box, so a focused descendant counts as well.
      EXPECT_TRUE(focused == wanted || (wanted && wanted->isAncestorOf(focused)))
          << c.what << ": " << (focused ? focused->metaObject()->className() : "nothing") << " "
          << (focused ? focused->objectName().toStdString() : "") << " has the focus";
    }
  }
}

TEST_F(DeferredLossScreensTest, ASoleTraderActivityIsDeferredAndSummarised) {
  // A loss in field 163 alone is enough to make the item question lead to 1803, the screen for
  // business income.
  SetFieldVal(163, -1500);
  d.Show(1801);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 1803);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 1805);
  EXPECT_TRUE(d.frame->ActionPanel->isVisible()) << "the worksheet list is shown";
  EXPECT_EQ(d.Screen()->VertScrollIncrement, 99) << "file commands locked";
  Choose("cmbDescription", "Plumbing services");
  Choose("cmbLossType", "Sole Trader");
  d.Type(728, "1500");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 1808);  // exceptions
  d.No();
  ASSERT_EQ(d.ScreenId(), 1810);  // the four tests
  d.No();
  ASSERT_EQ(d.ScreenId(), 1812);  // the Commissioner's discretion
  d.No();
  ASSERT_EQ(d.ScreenId(), 1814);  // deferred
  d.Next();
  ASSERT_EQ(d.ScreenId(), 1815);
  d.No();
  ASSERT_EQ(d.ScreenId(), 1816);
  // The stream after a gtest expectation is evaluated only when it fails, that is when there is a
  // message, so front() is not called on an empty list.
  EXPECT_TRUE(d.Messages().empty()) << d.Messages().front();
  // The activity kept every answer through the decision screens.
  ASSERT_EQ(WorksheetMaxRowKey(6), 1);
  // Cell takes the column first and then the row; the first activity is in row 1.
  EXPECT_EQ(Grid()->Cell(0, 1), "Plumbing services");
  EXPECT_EQ(Grid()->Cell(1, 1), "Sole trader");
  EXPECT_EQ(Grid()->Cell(2, 1), "8 - Deferred loss");
  EXPECT_EQ(Grid()->Cell(4, 1), "1500");
  EXPECT_EQ(GetFieldStr(227), "Plumbing services");
  // The industry code is held twice: as the number 4221 and, in 2129, as text filled up to five
  // digits with a leading zero.
  EXPECT_EQ(GetFieldVal(231), 4221);
  EXPECT_EQ(GetFieldStr(2129), "04221");
  EXPECT_EQ(GetFieldStr(228), "S");
  EXPECT_EQ(GetFieldStr(229), "8");
  // With a single activity its loss of 1500 is at once the first entry's loss (1339) and the
  // totals (391, 2216 and 392).
  EXPECT_EQ(GetFieldVal(1339), 1500);
  EXPECT_EQ(GetFieldVal(391), 1500);
  EXPECT_EQ(GetFieldVal(2216), 1500);
  EXPECT_EQ(GetFieldVal(392), 1500);
  // The ruling is put together as type and year, a slash, then the number. With no ruling entered
  // only the slash remains; compare "PR2003/40B" in the ruling test.
  EXPECT_EQ(GetFieldStr(2094), "/");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 1901);
  EXPECT_EQ(GetFieldLst(582)->at(2), "8 - Deferred loss");
}

// An activity of the industry list whose description is longer than the item takes is
// summarised, printed and lodged under the list's shorter form of it, with its code; the
// checks find nothing to refuse. The description stays whole on the activity screen.
TEST_F(DeferredLossScreensTest, ALongIndustryDescriptionGoesOnTheReturnInItsShorterForm) {
  struct Case {
    const char* picked;
    // The form expected in the summary, field 227 and the lodgment file. The last case has the
    // same text in `picked` and `carried`, showing that a short description is left alone.
    const char* carried;
    const char* code;
  };
  const Case cases[] = {
      {"Grain-sheep and grain-beef cattle farming", "Grain-sheep/grain-beef cattle farms", "00142"},
      {"Taxi and other road passenger transport", "Taxi/other road passenger transport", "06123"},
      {"Fresh meat, fish and poultry retailing", "Fresh meat, fish, poultry retailing", "05121"},
      {"Non-residential building construction", "Non-residential bldg construction", "04121"},
      {"Plumbing services", "Plumbing services", "04221"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picked);
    d.frame->NavigatingBack = true;
    d.Show(1801);
    ClearAllFields();
    SetFieldVal(163, -1500);
    d.frame->ResumeWorksheet = false;
    // Only the step out of the previous case's screen is a backward one; the activity itself is
    // entered going forward.
    d.frame->NavigatingBack = false;
    d.Show(1805);
    ASSERT_EQ(d.ScreenId(), 1805);
    Choose("cmbDescription", c.picked);
    Choose("cmbLossType", "Sole Trader");
    d.Type(728, "1500");
    d.Next();
    ASSERT_EQ(d.ScreenId(), 1808) << LastMessage();
    // The three refusals answer 1808, 1810 and 1812 in turn, which leaves the loss deferred at
    // 1814.
    d.No();
    d.No();
    d.No();
    ASSERT_EQ(d.ScreenId(), 1814);
    d.Next();
    d.No();
    ASSERT_EQ(d.ScreenId(), 1816);
    EXPECT_EQ(Grid()->Cell(0, 1), c.carried);
    EXPECT_EQ(GetFieldStr(227), c.carried);
    EXPECT_EQ(GetFieldStr(2129), c.code);
    EXPECT_EQ(WorksheetRowNames(6), std::vector<std::string>{c.picked}) << "the activity keeps its whole description";

    // The message list is shared, so it is emptied first; otherwise a message from an earlier case
    // would be blamed on this one.
    ResetValidationMessages();
    CheckBusinessItems();
    // Only complaints about the description count here. Others may appear, as little else of the
    // return is filled in.
    for (const std::string& line : ValidationMessages) EXPECT_EQ(line.find("Description of activity"), std::string::npos) << line;
    const std::string lodged = lodgment::BuildLodgmentText();
    // Comparing the whole list of values also requires each tag to occur exactly once in the file.
    EXPECT_EQ(lodgment::vrxtest::ValuesOf(lodged, "GAU"), std::vector<std::string>{c.carried});
    EXPECT_EQ(lodgment::vrxtest::ValuesOf(lodged, "GAV"), std::vector<std::string>{c.code});
  }
}

TEST_F(DeferredLossScreensTest, ExceptionsAndTestsTakeOneTickedBox) {
  SaveActivity(1, {"Plumbing services", false, 800, 0, 0});
  // Both values must be set before Show, which uses them to reopen row 1 saved above.
  d.frame->ResumeWorksheet = true;
  d.frame->ResumeWorksheetIndex = 1;
  d.Show(1809);
  ASSERT_EQ(GetFieldStr(710), "Plumbing services") << "the activity is reopened";
  d.Next();
  EXPECT_EQ(d.ScreenId(), 1809);
  EXPECT_EQ(LastMessage(), "Type of exemption business activity must be present");
  d.Toggle(714);
  // Ticking the second box has to clear the first, as the boxes exclude one another.
  d.Toggle(715);
  EXPECT_FALSE(d.Checked(714));
  d.Next();
  EXPECT_EQ(d.ScreenId(), 1815);

  // The same activity now goes through the tests as well. The exception ticked above does not
  // satisfy this screen, which asks for a box of its own.
  d.Show(1811);
  d.Next();
  EXPECT_EQ(LastMessage(), "Type of business activity test must be present");
  d.Toggle(717);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 1815);
  d.No();
  ASSERT_EQ(d.ScreenId(), 1816);
  // Both 715 and 717 have been answered by now, so this shows which one decides the type of loss.
  EXPECT_EQ(Grid()->Cell(2, 1), "7 - Primary production business") << "the exception is found first";
  EXPECT_TRUE(IsNull(391)) << "a loss that is not deferred adds nothing";
}

TEST_F(DeferredLossScreensTest, RulingDetailsAreChecked) {
  struct Case {
    const char* type;
    const char* year;
    const char* number;
    std::string message;  // empty: accepted
  };
  const std::string privateRuling =
      "Private Ruling number is invalid. Please check that you have entered the correct ruling number.";
  // An AN ruling takes no year and a number of digits only, though not every such number passes:
  // 200000 does and 200001 does not. A PR ruling needs its year and a number with the letter last,
  // so 40B passes and B40 does not. A missing type or year is reported as a pick list error unless
  // all three entries are empty.
  const Case cases[] = {
      {"AN", "", "200000", ""},
      {"AN", "", "0", privateRuling},
      {"AN", "", "12A", privateRuling},
      {"AN", "", "200001", privateRuling},
      {"PR", "2003", "40B", ""},
      {"PR", "2003", "B40", "Product Ruling or Private Ruling number is invalid.\r\nPlease check that you have entered the "
                            "correct ruling number."},
      {"PR", "2003", "", "Please enter number of product ruling."},
      {"PR", "", "40B", "Entry must match one of the pick list entries."},
      {"", "", "", "Please enter type, year and number of product or private ruling."},
      {"", "2003", "40B", "Entry must match one of the pick list entries."},
  };
  SaveActivity(1, {"Plumbing services", false, 800, 0, 0});
  for (const auto& c : cases) {
    d.frame->ResumeWorksheet = true;
    d.frame->ResumeWorksheetIndex = 1;
    // A refused case leaves 1813 showing with entries that fail its checks; going back lets the
    // next Show leave it.
    d.frame->NavigatingBack = true;
    d.Show(1813);
    ASSERT_EQ(d.ScreenId(), 1813);
    Choose("cmbRulingType", c.type);
    // Type, year and number are given in every case, even when empty, because the same row is
    // reopened and may still hold a ruling accepted earlier.
    Choose("cmbRulingYear", c.year);
    EXPECT_EQ(Named<QComboBox>("cmbRulingYear")->isEnabled(), std::string(c.type) != "AN") << c.type;
    d.Type(726, c.number);
    const std::size_t before = d.Messages().size();
    d.Next();
    if (c.message.empty()) {
      EXPECT_EQ(d.ScreenId(), 1815) << c.type << c.year << c.number << ": " << LastMessage();
      EXPECT_EQ(d.Messages().size(), before);
    } else {
      EXPECT_EQ(d.ScreenId(), 1813) << c.type << c.year << c.number;
      EXPECT_EQ(LastMessage(), c.message) << c.type << c.year << c.number;
    }
  }
  // An accepted product ruling goes into the activity with the discretion ticked.
  Choose("cmbRulingType", "PR");
  // No Show is needed before these entries: the last case in the table is a refused one, so 1813
  // is still open. Keep a refused case last.
  Choose("cmbRulingYear", "2003");
  d.Type(726, "40B");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 1815);
  d.No();
  ASSERT_EQ(d.ScreenId(), 1816);
  EXPECT_EQ(Grid()->Cell(2, 1), "5 - Commissioner discretion");
  EXPECT_EQ(GetFieldStr(2094), "PR2003/40B");
}

TEST_F(DeferredLossScreensTest, TheSummaryFillsTheItemFromTheThreeLargestLosses) {
  // The losses add up to 100, 400, 300, 200 and 0, so the item takes activities 2, 3 and 4 in that
  // order, and the first is left out although it was saved first.
  SaveActivity(1, {"Plumbing services", false, 100, 0, 721});
  SaveActivity(2, {"Carpentry services", false, 300, 100, 721});
  SaveActivity(3, {"Grain-sheep and grain-beef cattle farming", false, 0, 300, 721});
  SaveActivity(4, {"Electrical services", false, 200, 0, 721});
  SaveActivity(5, {"Painting and decorating services", true, 0, 0, 721});
  // Starts below the real number of activities, so that the summary has to correct it.
  SetFieldVal(381, 1);
  // The second visit shows that the totals are worked out afresh; if they were added to what is
  // there, 391 would read 2000.
  for (int visit = 1; visit <= 2; ++visit) {
    d.Show(1816);
    EXPECT_EQ(GetFieldStr(227), "Carpentry services") << visit;
    EXPECT_EQ(GetFieldVal(1339), 400) << visit;
    EXPECT_EQ(GetFieldStr(233), "Grain-sheep/grain-beef cattle farms") << "the list's shorter form of it";
    EXPECT_EQ(GetFieldVal(237), 142) << "the code of the whole description";
    EXPECT_EQ(GetFieldStr(2135), "00142");
    EXPECT_EQ(GetFieldStr(239), "Electrical services");
    EXPECT_EQ(GetFieldVal(1341), 200);
    // The total covers all activities, not just the three shown: 400 + 300 + 200 + 100. It splits
    // into 600 of `pp` losses (100 + 300 + 200) in 2216 and 400 of `npp` losses (100 + 300) in
    // 2217.
    EXPECT_EQ(GetFieldVal(391), 1000) << visit;
    EXPECT_EQ(GetFieldVal(2216), 600) << visit;
    EXPECT_EQ(GetFieldVal(2217), 400) << visit;
    EXPECT_EQ(GetFieldVal(392), 1000) << visit;
    EXPECT_EQ(GetFieldVal(383), ZeroMarker) << "a deferred partnership without losses counts as entered";
    EXPECT_EQ(GetFieldVal(381), 5) << "raised to the number of activities";
    EXPECT_EQ(Grid()->Cell(0, 4), "Plumbing services") << "the fourth stays only in the table";
  }
}

}  // namespace
}  // namespace ovix::shell
