/*
 * Takes the interview through screens 201 to 204, which collect identity, change of name, postal
 * address with e-mail, and home address. Controls are reached by field number through the driver
 * or by widget name through the fixture. After Next, Prev or a direct click, the tests compare the
 * current screen, the messages and the stored fields. Messages pile up within a test, so some
 * checks compare counts before and after a step. The field store and the caller screen number are
 * shared between tests and are reset around each one.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TaxEdit.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/OpenReturnState.h"
#include "store/ReviewList.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
namespace {

using platform::MsgResult;
using testing::InterviewDriver;

class PersonalDetailsScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ClearAllFields();
    // A global that the verification test sets to 202; it is reset on both sides of a test so that
    // one test's way back cannot reach the next.
    DepreciationCallerScreenId = 0;
  }
  void TearDown() override {
    ClearAllFields();
    DepreciationCallerScreenId = 0;
  }
  template <class T>
  T* Named(const char* name) const {
    // Looks in the screen shown at the time of the call and gives null when no child has that type
    // and name, so fetch the pointer again after moving to another screen.
    return d.Screen()->findChild<T*>(name);
  }
  QComboBox* Combo(const char* name) const { return Named<QComboBox>(name); }
  TTaxEdit* Email() const { return Named<TTaxEdit>("edtEmail"); }
  // Built with the fixture, before SetUp runs, and destroyed after TearDown, so the driver exists
  // while the fields are being cleared.
  InterviewDriver d;
};

TEST_F(PersonalDetailsScreensTest, PersonalDetailsLeaveChecksInTurn) {
  d.Show(201);
  ASSERT_EQ(d.ScreenClass(), "TWelcome06a");
  EXPECT_EQ(d.Title(), "Personal Details");
  // With nothing typed only the first test speaks.
  d.Next();
  EXPECT_EQ(d.ScreenId(), 201);
  EXPECT_EQ(d.Messages(), (std::vector<std::string>{"Tax File Number must be entered before continuing"}));

  struct Step {
    std::function<void()> enter;
    const char* message;  // the refusal that follows once this is entered; null: the screen is left
  };
  // The steps build on each other: one answer is added at a time, and the refusal moves on to the
  // next check in line. A family name of blanks counts as missing. For the date, 01/07/2007 is
  // just past the end of the year and 31/12/1879 is too early, while 15/03/1970 lets the residency
  // check speak.
  const Step steps[] = {
      // The box's own check speaks first and keeps the screen.
      {[this] { d.Type(1, "0"); }, "Invalid Tax File Number (TFN)"},
      {[this] { d.Type(1, "123456782"); }, "Please Select either Male or Female"},
      {[this] { Combo("cmbSex")->setCurrentIndex(1); }, "Family name must be entered"},
      {[this] { d.Type(7, "  "); }, "Family name must be entered"},
      {[this] { d.Type(7, "Citizen"); }, "Date of Birth must be entered"},
      {[this] { d.Type(27, "01/07/2007"); }, "Date of Birth cannot be later than end of year"},
      {[this] { d.Type(27, "31/12/1879"); }, "Check Date of Birth. Date of Birth entered is invalid."},
      {[this] { d.Type(27, "15/03/1970"); }, "Residency question must be answered"},
      {[this] { Combo("ComboBox1")->setCurrentIndex(0); }, nullptr},
  };
  for (const Step& s : steps) {
    s.enter();
    d.Next();
    // The last step has no message and leaves screen 201, so the checks for a refusal must not run
    // for it.
    if (!s.message) break;
    EXPECT_EQ(d.ScreenId(), 201) << s.message;
    EXPECT_EQ(d.Messages().back(), s.message);
  }
  EXPECT_EQ(d.ScreenId(), 202);
  // The lists store their answers as pairs of fields: the first residency entry sets 2 and leaves
  // 3 off, and the second entry of cmbSex sets 5 and leaves 4 off.
  EXPECT_TRUE(FieldChecked(2));
  EXPECT_FALSE(FieldChecked(3));
  EXPECT_TRUE(FieldChecked(5));
  EXPECT_FALSE(FieldChecked(4));
  EXPECT_EQ(GetFieldStr(7), "Citizen");
  EXPECT_EQ(GetFieldStr(27), "15/03/1970");
}

TEST_F(PersonalDetailsScreensTest, UnderEighteenIsNoticedAndTheDateKept) {
  d.Show(201);
  d.Type(27, "30/06/2007");
  d.Type(7, "Young");  // leaving the date box
  ASSERT_FALSE(d.Messages().empty());
  EXPECT_EQ(d.Messages().back(), "Check if Date of Birth is OK. The age is less than 18");
  // The age message is a notice, not a refusal: the date is stored all the same.
  EXPECT_EQ(GetFieldStr(27), "30/06/2007");
  d.Type(27, "30/06/1989");  // 18 on the last day of the year
  d.Type(7, "Young");
  // Still the one notice from the first date; the second date adds none.
  EXPECT_EQ(d.Messages().size(), 1u);
}

TEST_F(PersonalDetailsScreensTest, GivenNamesAreJoinedIntoFieldEight) {
  struct Case {
    const char* first;
    const char* others;
    const char* joined;
  };
  // Both parts are trimmed and a blank goes in front of the other names when there are any. So "
  // John " and "  Paul " give "John Paul", John alone gets no trailing blank, and Paul alone keeps
  // the leading one.
  const Case cases[] = {
      {"John", "", "John"},
      {"John", "Paul George", "John Paul George"},
      {" John ", "  Paul ", "John Paul"},
      {"", "Paul", " Paul"},
      {"", "", ""},
  };
  d.Show(201);
  for (const Case& c : cases) {
    d.Type(576, c.first);
    d.Type(577, c.others);
    // Field 8 is read without pressing Next, so the join has to happen while the boxes are being
    // filled. All cases use the same shown screen, so nothing of the previous names may remain.
    EXPECT_EQ(GetFieldStr(8), c.joined) << c.first << "|" << c.others;
  }
}

TEST_F(PersonalDetailsScreensTest, TitleListStoresTheAbbreviationAndTypesAhead) {
  SetFieldStr(6, "WG CDR");
  d.Show(201);
  QComboBox* titles = Combo("TitleComboBox1");
  ASSERT_EQ(titles->count(), 117);
  // The stored abbreviation selects its entry when the screen opens; counting from 0, 116 is the
  // last of the 117.
  EXPECT_EQ(titles->currentIndex(), 116);
  titles->setFocus();
  QTest::keyClicks(titles, "mr");
  EXPECT_EQ(titles->currentText().toStdString(), "Mr");
  EXPECT_EQ(GetFieldStr(6), "MR");
  // Backspace drops the choice and empties the field, and it also ends the typed search, so the
  // next letters start a new one.
  QTest::keyClick(titles, Qt::Key_Backspace);
  EXPECT_EQ(titles->currentIndex(), -1);
  EXPECT_EQ(GetFieldStr(6), "");
  // These letters do not begin the stored "DR", so the search goes by the text shown in the list
  // and not by the abbreviation.
  QTest::keyClicks(titles, "do");
  EXPECT_EQ(GetFieldStr(6), "DR");
}

TEST_F(PersonalDetailsScreensTest, ListsShowTheStoredAnswers) {
  SetFieldChecked(3);
  SetFieldChecked(4);
  d.Show(201);
  EXPECT_EQ(Combo("ComboBox1")->currentText().toStdString(), "No");
  EXPECT_EQ(Combo("cmbSex")->currentText().toStdString(), "Male");
  // Choosing from the list also moves the pair of check boxes, which must stay opposite to each
  // other.
  Combo("ComboBox1")->setCurrentIndex(0);
  EXPECT_TRUE(Named<QCheckBox>("CheckBox1")->isChecked());
  EXPECT_FALSE(Named<QCheckBox>("CheckBox2")->isChecked());
}

TEST_F(PersonalDetailsScreensTest, ChangeOfNameSetsTheNamePair) {
  d.Show(202);
  EXPECT_EQ(d.Title(), "Change of Name");
  d.Type(384, "Former");
  d.Next();
  EXPECT_TRUE(FieldChecked(10));
  EXPECT_FALSE(FieldChecked(9));
  EXPECT_EQ(GetFieldStr(384), "Former");
  EXPECT_EQ(d.ScreenId(), 203);
  // The former name is still stored here, so this round shows that replacing it with blanks swaps
  // the pair back.
  d.Show(202);
  d.Type(384, "  ");
  d.Next();
  EXPECT_TRUE(FieldChecked(9));
  EXPECT_FALSE(FieldChecked(10));
}

TEST_F(PersonalDetailsScreensTest, EmailAddressesAcceptedAndRefused) {
  struct Case {
    const char* address;
    bool accepted;
  };
  // An empty or blank box is allowed. Otherwise there must be text before a single @, and the part
  // after it needs a dot that is not first, last or doubled. A dot before the @ does not help, as
  // "a.b@c" shows.
  const Case cases[] = {
      {"a@b.c", true},         {"jane.citizen@example.com.au", true}, {"", true}, {"   ", true},
      {"@b.c", false},         {"ab@cd", false},                     {"ab@.cd", false},
      {"ab@c..d", false},      {"ab@cd.", false},                    {"a@b@c.d", false},
      {"a.b@c", false},
  };
  for (const Case& c : cases) {
    // Stored anew for every case, so that a refused address can be seen to have left the old one
    // in place.
    SetFieldStr(1489, "kept@example.com");
    d.Show(203);
    ASSERT_EQ(d.ScreenClass(), "TWelcome06d");
    EXPECT_EQ(Email()->ValueText(), "kept@example.com");
    const std::size_t before = d.Messages().size();
    Email()->setText(QString::fromLatin1(c.address));
    d.Next();
    if (c.accepted) {
      EXPECT_EQ(d.ScreenId(), 204) << c.address;
      // Compared with the text exactly as entered: even the three blanks are stored untrimmed.
      EXPECT_EQ(GetFieldStr(1489), c.address);
      EXPECT_EQ(d.Messages().size(), before) << c.address;
    } else {
      EXPECT_EQ(d.ScreenId(), 203) << c.address;
      EXPECT_EQ(GetFieldStr(1489), "kept@example.com") << c.address;
      ASSERT_EQ(d.Messages().size(), before + 1) << c.address;
      EXPECT_NE(d.Messages().back().find("valid e-mail address"), std::string::npos);
    }
  }
}

TEST_F(PersonalDetailsScreensTest, PrevFromThePostalAddressSkipsTheEmailTest) {
  d.Show(204);  // the first screen of a run is not recorded for Prev
  // Moving from 202 to 203 with Next gives Prev a screen to go back to.
  d.Show(202);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 203);
  Email()->setText("not an address");
  d.Prev();
  EXPECT_EQ(d.ScreenId(), 202);
  EXPECT_TRUE(d.Messages().empty());
  // Going back skips the check and also drops the typed text, so the field is still null.
  EXPECT_TRUE(IsNull(1489));
}

TEST_F(PersonalDetailsScreensTest, AddressChangedBoxSetsThePair) {
  d.Show(203);
  d.Toggle(18);
  EXPECT_TRUE(FieldChecked(18));
  EXPECT_FALSE(FieldChecked(17));
  // Switching 18 off sets 17 again. Typing an address afterwards does not change the pair, as the
  // checks after Next show.
  d.Toggle(18);
  EXPECT_TRUE(FieldChecked(17));
  d.Type(11, "PO Box 12");
  d.Next();
  EXPECT_TRUE(FieldChecked(17));
  EXPECT_FALSE(FieldChecked(18));
  EXPECT_EQ(GetFieldStr(11), "PO Box 12");
}

TEST_F(PersonalDetailsScreensTest, VerificationDetourOffersOnlyTheWayBack) {
  // Screen 202 stands in for the verification screen that sends the user here.
  SetFieldChecked(1333);
  // Field 1333 marks the detour and this number says which screen the way back leads to.
  DepreciationCallerScreenId = 202;
  SetFieldStr(1489, "old@example.com");
  d.Show(203);
  auto* back = Named<QPushButton>("BtnVerification");
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(back->isVisibleTo(d.Screen()));
  EXPECT_EQ(back->text().toStdString(), "Continue &Verification");
  for (QPushButton* b : {d.frame->BtnNext, d.frame->BtnPrev, d.frame->BtnCancel}) EXPECT_FALSE(d.Visible(b));
  EXPECT_FALSE(d.frame->navigatorFrame->isVisibleTo(d.frame));
  d.Type(11, "12 New Street");
  // Would be refused on Next; here it shows that the way back runs no e-mail check.
  Email()->setText("not an address");
  back->click();
  // The button was clicked directly and not through the driver, so let the screen change finish
  // before reading the result.
  d.Settle();
  EXPECT_EQ(d.ScreenId(), 202);
  // The return ends the detour by clearing the mark, which lets the later visit to 203 open in the
  // ordinary way.
  EXPECT_FALSE(FieldChecked(1333));
  EXPECT_EQ(GetFieldStr(11), "12 New Street");  // the address is kept
  EXPECT_EQ(GetFieldStr(1489), "old@example.com");  // the e-mail typed on the detour is not
  EXPECT_TRUE(d.Messages().empty());
  EXPECT_TRUE(d.Visible(d.frame->BtnNext));

  // Reached the ordinary way, the screen has its buttons and no way back to verification.
  d.Show(203);
  ASSERT_EQ(d.ScreenId(), 203);
  EXPECT_FALSE(Named<QPushButton>("BtnVerification")->isVisibleTo(d.Screen()));
  EXPECT_TRUE(d.Visible(d.frame->BtnNext));
}

TEST_F(PersonalDetailsScreensTest, HomeAddressCopiesThePostalAddressGreyed) {
  // Postal fields 11 to 16 correspond to home fields 21 to 26, ten apart, so "Springfield" in 13
  // turns up in 23.
  const std::pair<int, const char*> postal[] = {{11, "1 Main Street"}, {12, ""}, {13, "Springfield"},
                                                {14, "NSW"},           {15, "2000"}, {16, ""}};
  for (const auto& [f, t] : postal) SetFieldStr(f, t);
  SetFieldChecked(961);
  // Starts with the pair set to "different", so that opening the screen has to switch it to 19.
  SetFieldChecked(20);
  d.Show(204);
  ASSERT_EQ(d.ScreenClass(), "TWelcome06f");
  for (int f = 21; f <= 26; ++f) EXPECT_FALSE(d.Control(f)->isEnabled()) << f;
  EXPECT_EQ(dynamic_cast<TTaxEdit*>(d.Control(21))->ValueText(), "1 Main Street");
  EXPECT_EQ(dynamic_cast<QComboBox*>(d.Control(24))->currentText().toStdString(), "NSW");
  EXPECT_TRUE(FieldChecked(19));
  // Switching the copy off unlocks the boxes but leaves the copied text in them.
  d.Toggle(961);
  for (int f = 21; f <= 26; ++f) EXPECT_TRUE(d.Control(f)->isEnabled()) << f;
  d.Next();
  EXPECT_EQ(d.ScreenId(), 205);
  EXPECT_EQ(GetFieldStr(23), "Springfield");
  EXPECT_TRUE(FieldChecked(19));  // the box is off, but the addresses are the same

  d.Show(204);
  // One differing part is enough to make the addresses count as different.
  d.Type(23, "Shelbyville");
  d.Next();
  EXPECT_TRUE(FieldChecked(20));
  EXPECT_FALSE(FieldChecked(19));
}

TEST_F(PersonalDetailsScreensTest, AnsweringTakesTheScreenOffTheReviewList) {
  // The review lists are static and the fixture resets only fields, so the test starts from
  // freshly registered items and frees them again at the end.
  TReviewManager::FreeLists();
  RegisterReviewItems();
  MarkForReview("TWelcome06d");
  ASSERT_TRUE(ScreenNeedsReview("TWelcome06d"));
  d.Show(203);
  EXPECT_TRUE(d.Screen()->GetReviewNoticeVisible());
  // Nothing is typed: an empty e-mail passes the check, and leaving with Next is enough to take
  // the mark off.
  d.Next();
  EXPECT_FALSE(ScreenNeedsReview("TWelcome06d"));
  TReviewManager::FreeLists();
}

}  // namespace
}  // namespace ovix::shell
