// Items T2 and T3: the conditions of the senior Australians offset, the spouse's details
// and income test, the veteran question and code, the code letters, and the entry screens
// of the pensioner offset that send the taxpayer there or past it.
#include <QCheckBox>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <QPushButton>
#include <functional>
#include <tuple>

#include "screens/offsets/OffsetScreensFixture.h"
#include "screens/offsets/SpousePeriod.h"
#include "shell/FrameWnd.h"
#include "shell/MainForm.h"
#include "shell/OwnWidgets.h"
#include "shell/TaxEdit.h"
#include "store/InterviewState.h"
#include "store/StartupSettings.h"
#include "support/ui/KeyboardWalk.h"
#include "support/ui/ScreenReaderWatch.h"

namespace ovix::shell {
namespace senioroffsetscreenstest_cpp {

using offsettest::OffsetScreensTest;
using platform::MsgResult;

class SeniorOffsetScreensTest : public OffsetScreensTest {
 protected:
  // The taxpayer's sex and date of birth; a spouse when `spouseBirth` is not null.
  void Taxpayer(bool male, const char* birth, const char* spouseBirth = nullptr) {
    SetFieldCheckState(4, male);
    SetFieldCheckState(5, !male);
    SetFieldStr(27, birth);
    SetFieldStr(262, spouseBirth ? "Citizen" : "");
    SetFieldStr(265, spouseBirth ? spouseBirth : "");
  }
  // A claim already made: code D with its bits, veteran code X.
  void CodeOnFile() {
    SetFieldInt(853, 8);
    SetFieldStr(103, "D");
    SetFieldStr(1311, "X");
    SetFieldInt(815, 1);
  }
  TTextLbl* Attention() const { return ChildOfType<TTextLbl>(d.Screen(), "AttentionLbl"); }
  QCheckBox* Letter(char c) const { return d.Screen()->findChild<QCheckBox*>(QString("chk%1").arg(c)); }
};

TEST_F(SeniorOffsetScreensTest, TheIntroductionSendsOnlyVeteranAgeOnToTheConditions) {
  struct Case {
    bool male;
    const char* birth;
    int next;
  };
  const Case cases[] = {
      {true, "30/06/1947", 5602},   // 60 on 30 June 2007
      {true, "01/07/1947", 5611},   // 59 and 11 months
      {false, "01/06/1949", 5602},  // 58
      {false, "01/07/1949", 5611},
      {true, "", 5611},  // no date of birth: age -1
  };
  for (const Case& c : cases) {
    Taxpayer(c.male, c.birth);
    CodeOnFile();
    d.Show(5601);
    EXPECT_EQ(d.Title(), "T2 - Tax Offsets - Senior Australians");
    d.Next();
    EXPECT_EQ(d.ScreenId(), c.next) << c.birth;
    if (c.next == 5611) {
      EXPECT_EQ(GetFieldInt(815), 2) << c.birth;
      EXPECT_TRUE(IsNull(103) && IsNull(853) && IsNull(1311)) << c.birth;
    } else {
      EXPECT_EQ(GetFieldInt(815), 1) << c.birth;
      EXPECT_EQ(GetFieldStr(103), "D") << "the code stays while the conditions are asked";
    }
  }
  // Neither sex ticked: no age condition holds.
  SetFieldUnchecked(4);
  SetFieldUnchecked(5);
  d.Show(5601);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 5611);
}

TEST_F(SeniorOffsetScreensTest, TheConditionsGoOnByYesAndTheirNoTakesTheCode) {
  Taxpayer(true, "01/01/1945");  // 62: No may be answered to the age condition
  d.Show(5602);
  EXPECT_TRUE(d.frame->BtnNo->isEnabled());
  for (int screen : {5602, 5603, 5604}) {
    d.Show(screen);
    d.Yes();
    EXPECT_EQ(d.ScreenId(), screen + 1);
  }
  d.Yes();  // not in jail, no spouse
  EXPECT_EQ(d.ScreenId(), 5607);

  // No with a code on file asks first; declining keeps it and leaves the item.
  struct Case {
    int screen;
    MsgResult answer;
    int next;
  };
  for (const Case& c : {Case{5602, MsgResult::No, 5708}, Case{5603, MsgResult::Yes, 5611},
                        Case{5605, MsgResult::Yes, 5611}}) {
    CodeOnFile();
    Jump(c.screen);
    d.Answer(c.answer);
    d.No();
    EXPECT_EQ(d.ScreenId(), c.next) << c.screen;
    const bool kept = c.answer == MsgResult::No;
    EXPECT_EQ(GetFieldStr(103), kept ? "D" : "") << c.screen;
    EXPECT_EQ(GetFieldStr(1311), kept ? "X" : "") << c.screen;
    EXPECT_EQ(GetFieldInt(815), kept ? 1 : 2) << c.screen;
  }
  // Without a code nothing is asked.
  const std::size_t asked = d.Messages().size();
  Jump(5604);
  d.No();
  EXPECT_EQ(d.ScreenId(), 5611);
  EXPECT_EQ(d.Messages().size(), asked);
}

TEST_F(SeniorOffsetScreensTest, OfPensionAgeTheAgeConditionCannotBeDenied) {
  for (const auto& [male, birth, enabled] :
       {std::tuple{true, "30/06/1942", false}, std::tuple{true, "01/07/1942", true},
        std::tuple{false, "01/06/1944", false}, std::tuple{false, "01/06/1945", true}}) {
    Taxpayer(male, birth);
    Jump(5602);
    ExpectSoundLayout();
    EXPECT_EQ(d.frame->BtnNo->isEnabled(), enabled) << birth;
    d.Yes();
    EXPECT_EQ(d.ScreenId(), 5603);
    EXPECT_TRUE(d.frame->BtnNo->isEnabled()) << "enabled again on the next screen";
  }
}

TEST_F(SeniorOffsetScreensTest, TheIncomeThresholdShowsTheLimitsThatApply) {
  Taxpayer(true, "01/01/1940");
  d.Show(5604);
  EXPECT_TRUE(Says("not more than $42,707")) << ScreenText();
  EXPECT_FALSE(Says("$66,992"));
  Taxpayer(true, "01/01/1940", "01/01/1942");
  Jump(5604);
  EXPECT_TRUE(Says("not more than $66,992, or not more than $79,840")) << ScreenText();
  d.Show(5605);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 5606);
}

class SeniorSpouseScreenTest : public SeniorOffsetScreensTest {
 protected:
  void Show5606() {
    Taxpayer(true, "01/01/1940", "01/01/1942");
    SetFieldVal(96, 30000);
    d.Show(5606);
    ASSERT_EQ(d.ScreenClass(), "TQ41_02B");
  }
  void TypeSpouse(const char* taxable, const char* trust = "0", const char* pensions = "0", const char* exempt = "0") {
    d.Type(580, "Jane");
    d.Type(270, taxable);
    d.Type(809, trust);
    d.Type(271, pensions);
    d.Type(272, exempt);
  }
  QCheckBox* FullYear() const { return d.Screen()->findChild<QCheckBox*>("CheckBox1"); }
};

TEST_F(SeniorSpouseScreenTest, TheCouplesIncomeDecidesTheVeteranQuestionOrTheEnd) {
  struct Case {
    const char* taxable;
    bool liveApart;
    int next;
  };
  const Case cases[] = {
      {"36991", false, 5607},  // with the trust income's entered 0, within 66,992
      {"36993", false, 5611},
      {"49839", true, 5607},   // living apart: 79,840
      {"49841", true, 5611},
  };
  for (const Case& c : cases) {
    CodeOnFile();
    Show5606();
    ExpectSoundLayout();
    EXPECT_EQ(FullYear()->text().toStdString(), "Click here if you had a spouse for the full year - 1/7/2006 to 30/06/2007");
    if (!FullYear()->isChecked()) FullYear()->click();
    TypeSpouse(c.taxable);
    auto* apart = d.Screen()->findChild<QCheckBox*>("chkLiveApart");
    ASSERT_NE(apart, nullptr);
    apart->setChecked(c.liveApart);
    d.Next();
    EXPECT_EQ(d.ScreenId(), c.next) << c.taxable;
    EXPECT_EQ(FieldChecked(463), c.liveApart);
    EXPECT_EQ(GetFieldVal(270), std::stod(c.taxable));
    EXPECT_EQ(GetFieldStr(263), "Jane");
    EXPECT_EQ(GetFieldInt(815), c.next == 5607 ? 1 : 2);
    EXPECT_EQ(IsNull(103), c.next == 5611) << "failing the test clears the code";
  }
}

// A refused screen changes nothing: the answer that runs before the leave check writes
// nothing when the leave check is going to refuse.
TEST_F(SeniorSpouseScreenTest, ARefusedScreenLeavesTheClaimAndTheSpouseAsTheyWere) {
  CodeOnFile();
  SetFieldVal(270, 90000);  // a spouse income that would fail the test
  SetFieldVal(809, 0.0011L);
  SetFieldStr(263, "Jo");
  Show5606();
  if (!FullYear()->isChecked()) FullYear()->click();
  d.Type(580, "Jane");
  d.Type(272, "");  // the exempt pension income left out
  d.Next();
  EXPECT_EQ(d.ScreenId(), 5606);
  EXPECT_EQ(LastMessage(), "Please enter spouse's exempt pension income. If zero then enter 0");
  EXPECT_EQ(GetFieldStr(103), "D");
  EXPECT_EQ(GetFieldInt(853), 8);
  EXPECT_EQ(GetFieldStr(1311), "X");
  EXPECT_EQ(GetFieldInt(815), 1);
  EXPECT_EQ(GetFieldStr(263), "Jo");
}

TEST_F(SeniorSpouseScreenTest, TheChecksComeInTheirOrder) {
  struct Case {
    std::function<void()> type;
    std::string message;
    int focus;
  };
  const auto wholeYear = [this](const char* taxable, const char* trust = "0", const char* pensions = "0") {
    return [=, this] {
      FullYear()->click();
      TypeSpouse(taxable, trust, pensions);
    };
  };
  const auto partYear = [this](const char* from, const char* to) {
    return [=, this] {
      TypeSpouse("20000");
      d.Type(268, from);
      d.Type(269, to);
    };
  };
  const Case cases[] = {
      {[this] { TypeSpouse("20000"); }, NoPeriodMessage, 0},
      {wholeYear(""), "Please enter spouse's Taxable Income. If zero then enter 0", 270},
      {[this, wholeYear] {
         wholeYear("20000")();
         d.Type(265, "");
       },
       "Please enter your spouse's date of birth", 265},
      {wholeYear("20000", ""), "Please enter your spouse's share of trust income. If zero then enter 0", 809},
      {wholeYear("20000", "0", ""),
       "Please enter amount of Australian government pensions received by your spouse. If zero then enter 0", 271},
      {partYear("01/10/2006", ""),
       "If Date From is entered then Date To must also be entered.\r\r      If Date To is the end of the year enter "
       "30/06/2007",
       269},
      {partYear("01/10/2005", "31/03/2007"),
       "If Date From is entered then Date From must\r                 be within the current year", 268},
      {partYear("31/03/2007", "01/10/2006"), ReversedPeriodMessage, 269},
  };
  for (const Case& c : cases) {
    SetFieldUnchecked(266);
    Show5606();
    c.type();
    d.Next();
    EXPECT_EQ(d.ScreenId(), 5606) << c.message;
    EXPECT_EQ(LastMessage(), c.message);
    if (c.focus) {
      EXPECT_TRUE(FocusOn(c.focus)) << c.message;
    }
    Jump(5605);
  }
  // A part of the year passes and marks its end.
  Show5606();
  partYear("01/10/2006", "31/03/2007")();
  d.Next();
  EXPECT_EQ(d.ScreenId(), 5607);
  EXPECT_FALSE(FieldChecked(266));
  EXPECT_TRUE(FieldChecked(267));
}

TEST_F(SeniorOffsetScreensTest, TheVeteranQuestionAppliesOnlyWhereSomeoneIsInTheVeteranRange) {
  struct Case {
    bool male;
    const char* birth;
    const char* spouseBirth;  // nullptr: no spouse
    int section;
    bool yes;  // in section 56
    bool yesIn53;
  };
  const Case cases[] = {
      {true, "01/01/1950", nullptr, 1, false, false},        // 57, no spouse
      {true, "01/01/1945", nullptr, 5, true, true},          // 62
      {true, "01/01/1940", nullptr, 3, false, false},        // 67
      {true, "01/01/1950", "01/01/1955", 2, false, false},   // 57 and 52
      {true, "01/01/1940", "01/01/1940", 4, false, false},   // both of pension age
      {true, "01/01/1950", "01/01/1940", 5, true, false},    // only the spouse of pension age
      {true, "01/01/1940", "01/01/1955", 5, false, false},   // the spouse below the veteran range
      {true, "01/01/1945", "01/01/1948", 5, true, true},     // both in the range
      {false, "01/01/1948", "01/01/1946", 5, true, true},    // a woman of 59, her husband of 61
      {true, "", nullptr, 1, false, false},                  // no date of birth: below the veteran age
  };
  for (const Case& c : cases) {
    Taxpayer(c.male, c.birth, c.spouseBirth);
    for (int screen : {5607, 5305}) {
      Jump(screen);
      ASSERT_EQ(d.ScreenClass(), "TQ41_07");
      ASSERT_NE(Attention(), nullptr);
      EXPECT_EQ(Attention()->CurrentSection(), c.section) << c.birth << " " << screen;
      EXPECT_EQ(d.frame->BtnYes->isEnabled(), screen == 5607 ? c.yes : c.yesIn53) << c.birth << " " << screen;
      EXPECT_EQ(d.Title(), screen == 5607 ? "T2 - Tax Offsets - Senior Australians" : "T3 - Tax Offsets - Pensioners");
      EXPECT_EQ(d.Screen()->HelpContext, screen == 5607 ? 282 : 328);
      ExpectSoundLayout();
    }
  }
  // Neither sex: the question is asked.
  SetFieldUnchecked(4);
  Jump(5607);
  EXPECT_EQ(Attention()->CurrentSection(), 5);
  EXPECT_TRUE(d.frame->BtnYes->isEnabled());
}

TEST_F(SeniorOffsetScreensTest, VeteranAnswersSetTheCodeAndTheWayOn) {
  struct Case {
    const char* what;
    int screen;
    const char* birth;
    const char* spouseBirth;
    bool yes;
    int next;
    int codeField;
    const char* code;
    const char* offsetCode;  // field 103 afterwards
  };
  const Case cases[] = {
      {"single veteran", 5607, "01/01/1945", nullptr, true, 5610, 1311, "V", "A"},
      {"single veteran, T3", 5305, "01/01/1945", nullptr, true, 5307, 2312, "V", "D"},
      {"veteran with a younger spouse", 5607, "01/01/1945", "01/01/1960", true, 5609, 1311, "V", "D"},
      {"veteran spouse, T3", 5305, "01/01/1940", "01/01/1946", true, 5307, 2312, "W", "D"},
      {"veteran spouse of a man of pension age", 5607, "01/01/1940", "01/01/1946", true, 5609, 1311, "W", "D"},
      {"both veterans choose", 5607, "01/01/1945", "01/01/1946", true, 5608, 1311, "X", "D"},
      {"both veterans choose, T3", 5305, "01/01/1945", "01/01/1946", true, 5306, 2312, "X", "D"},
      {"No below pension age", 5607, "01/01/1945", "01/01/1946", false, 5611, 1311, "", ""},
      {"No of pension age with a spouse", 5607, "01/01/1940", "01/01/1946", false, 5609, 1311, "", "D"},
      {"No of pension age alone", 5607, "01/01/1940", nullptr, false, 5610, 1311, "", "A"},
      {"No, T3", 5305, "01/01/1945", nullptr, false, 5307, 2312, "", "D"},
  };
  for (const Case& c : cases) {
    Jump(5611);  // away from the code letters, which store theirs when left
    Taxpayer(true, c.birth, c.spouseBirth);
    CodeOnFile();
    SetFieldStr(2312, c.codeField == 2312 ? "X" : "");
    SetFieldStr(68, "S");
    Jump(c.screen);
    if (c.yes) d.Yes();
    else d.No();
    EXPECT_EQ(d.Section() * 100 + d.SubScreen(), c.next) << c.what;
    EXPECT_EQ(GetFieldStr(c.codeField), c.code) << c.what;
    EXPECT_EQ(GetFieldStr(103), c.offsetCode) << c.what;
    if (std::string(c.offsetCode) == "A") {
      EXPECT_EQ(GetFieldInt(853), 1) << c.what;
      EXPECT_TRUE(IsNull(68)) << c.what << ": the pensioner offset's fields go";
    }
  }
}

TEST_F(SeniorOffsetScreensTest, AVeteranCodeChosenFromTheList) {
  struct Case {
    const char* birth;
    int choice;  // -1: none
    int next;
    const char* stored;
  };
  const Case cases[] = {
      {"01/01/1945", 0, 5609, "V"},   // in the veteran range, a veteran
      {"01/01/1945", 1, 5611, ""},    // only the spouse: the claim goes
      {"01/01/1945", -1, 5611, ""},   // nothing chosen
      {"01/01/1940", -1, 5609, ""},   // of pension age the code is not needed
  };
  for (const Case& c : cases) {
    Taxpayer(true, c.birth, "01/01/1946");
    CodeOnFile();
    SetFieldStr(1311, "");
    Jump(5608);
    auto* codes = d.Screen()->findChild<QComboBox*>("cboVeteranCode");
    ASSERT_NE(codes, nullptr);
    ExpectSoundLayout();
    EXPECT_EQ(codes->count(), 3);
    EXPECT_EQ(codes->itemText(2).toStdString(), "X - Both V and W apply to you");
    codes->setCurrentIndex(c.choice);
    d.Next();
    EXPECT_EQ(d.ScreenId(), c.next) << c.birth << " " << c.choice;
    EXPECT_EQ(GetFieldStr(1311), c.stored) << c.birth << " " << c.choice;
  }
  // Item T3's list keeps its own field and goes on within the item.
  Jump(5306);
  EXPECT_EQ(d.Title(), "T3 - Tax Offsets - Pensioners");
  d.Screen()->findChild<QComboBox*>("cboVeteranCode")->setCurrentIndex(2);
  d.Next();
  EXPECT_EQ(d.Section() * 100 + d.SubScreen(), 5307);
  EXPECT_EQ(GetFieldStr(2312), "X");
}

// The veteran's way by ear, in the screen reader's mode, by the keys alone: 5607 answered
// Yes; on 5608 the list is reached by Tab, heard with its question, and each choice an arrow
// makes is spoken; on 5609 each code letter is heard with what it means, never as a bare
// letter; each screen opens with the focus on something a reader names.
TEST_F(SeniorOffsetScreensTest, TheVeteransWayIsHeardWhole) {
  testing::ScreenReaderWatch reader;
  VisionImpairedMode = true;
  Taxpayer(true, "01/01/1945", "01/01/1946");
  CodeOnFile();
  SetFieldStr(1311, "");
  SetFieldInt(853, 0);  // no code letter ticked yet
  Jump(5607);
  QApplication::setActiveWindow(d.main);
  ASSERT_TRUE(QTest::qWaitForWindowActive(d.main));
  // Alt and a letter pressed where the focus is: the frame's button of that key.
  const auto press = [this](Qt::Key key, int next) {
    QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([&] { return d.ScreenId() == next; }, 2000)) << d.ScreenId() << " " << LastMessage();
    d.Settle();
  };
  const auto opensNamed = [this] {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << d.ScreenId();
    EXPECT_FALSE(testing::HeardAs(focus).trimmed().isEmpty()) << d.ScreenId();
  };
  opensNamed();
  press(Qt::Key_Y, 5608);
  ASSERT_EQ(d.ScreenId(), 5608);
  opensNamed();
  auto* codes = d.Screen()->findChild<QComboBox*>("cboVeteranCode");
  ASSERT_TRUE(testing::TabTo(codes));
  EXPECT_EQ(testing::HeardAs(codes).toStdString(),
            "From the following list select the veteran code that applies to your circumstances");
  for (const char* choice : {"V - You are a veteran, war widow or war widower",
                             "W - Your spouse is a veteran, war widow or war widower",
                             "X - Both V and W apply to you"}) {
    reader.told.clear();
    QTest::keyClick(codes, Qt::Key_Down);
    std::vector<std::string> spoken;
    for (const auto& t : reader.told)
      if (t.type == QAccessible::Alert) spoken.push_back(t.name.toStdString());
    EXPECT_EQ(spoken, std::vector<std::string>{choice});
  }
  press(Qt::Key_N, 5609);
  ASSERT_EQ(d.ScreenId(), 5609) << LastMessage();
  opensNamed();
  EXPECT_EQ(testing::HeardAs(Letter('A')).toStdString(),
            "A: If at any time during 2006-2007, you were single, separated or widowed");
  EXPECT_EQ(testing::HeardAs(Letter('D')).toStdString(),
            "D: You lived with your spouse and you were both eligible for the senior Australians tax offset");
  ASSERT_TRUE(testing::TabTo(Letter('D')));
  QTest::keyClick(Letter('D'), Qt::Key_Space);
  EXPECT_TRUE(Letter('D')->isChecked());
  press(Qt::Key_N, 5610);
  EXPECT_EQ(d.ScreenId(), 5610) << LastMessage();
  opensNamed();
  VisionImpairedMode = false;
}

TEST_F(SeniorOffsetScreensTest, CodeLettersByTheSpousesIncomeAndAge) {
  struct Case {
    const char* ticked;
    const char* spouseTaxable;  // "" for none
    const char* trust;
    const char* pensions;
    const char* code;
    int bits;
  };
  const Case cases[] = {
      {"A", "", "", "", "A", 1},
      {"AC", "17259", "", "1", "C", 5},
      {"AC", "17260", "", "1", "A", 5},
      {"AC", "100", "", "0", "A", 5},   // no government pension for the spouse
      {"AB", "18000", "333", "", "B", 3},
      {"AB", "18000", "334", "", "A", 3},  // the trust income counts with B and D
      {"AD", "12493", "", "", "D", 9},
      {"AE", "11959", "", "1", "E", 17},
      {"CE", "", "", "", "C", 20},
      {"AE", "0", "", "1", "E", 17},  // an entered 0 counts as 0.0011
  };
  for (const Case& c : cases) {
    Taxpayer(true, "01/01/1940", "01/01/1940");
    for (int f : {270, 809, 271}) ClearField(f);
    if (*c.spouseTaxable) SetFieldVal(270, std::stod(c.spouseTaxable) == 0 ? 0.0011L : std::stod(c.spouseTaxable));
    if (*c.trust) SetFieldVal(809, std::stod(c.trust));
    if (*c.pensions) SetFieldVal(271, std::stod(c.pensions));
    SetFieldStr(68, "S");
    SetFieldInt(853, 0);
    Jump(5609);
    ExpectSoundLayout();
    for (char letter : std::string(c.ticked)) Letter(letter)->setChecked(true);
    d.Next();
    EXPECT_EQ(d.ScreenId(), 5610) << c.ticked << " " << c.spouseTaxable;
    EXPECT_EQ(GetFieldStr(103), c.code) << c.ticked << " " << c.spouseTaxable;
    EXPECT_EQ(GetFieldInt(853), c.bits) << c.ticked;
    EXPECT_TRUE(IsNull(68)) << "the pensioner offset's fields go with a code";
  }
}

TEST_F(SeniorOffsetScreensTest, CodeLettersNeedOneAndASeniorSpouseForBAndD) {
  // The boxes come back from the bits; B and D only when a spouse of senior age allows them.
  struct Case {
    const char* spouseBirth;
    const char* veteranCode;
    bool couple;
  };
  const Case cases[] = {
      {"01/01/1950", "", false},  // 57
      {"01/01/1946", "", false},  // 61: in the veteran range, not a veteran
      {"01/01/1946", "V", false},
      {"01/01/1946", "W", true},
      {"01/01/1940", "", true},   // 67
      {"", "", false},            // no date of birth: -1, below the age of a senior spouse
  };
  for (const Case& c : cases) {
    Taxpayer(true, "01/01/1940", c.spouseBirth);
    SetFieldStr(1311, c.veteranCode);
    SetFieldInt(853, 31);
    Jump(5609);
    const bool couple = c.couple;
    EXPECT_EQ(Letter('B')->isEnabled(), couple) << c.spouseBirth << " " << c.veteranCode;
    EXPECT_EQ(Letter('D')->isEnabled(), couple) << c.spouseBirth << " " << c.veteranCode;
    EXPECT_EQ(Letter('D')->isChecked(), couple);
    EXPECT_TRUE(Letter('A')->isChecked() && Letter('C')->isChecked() && Letter('E')->isChecked());
  }

  // No letter: refused, and the claim on file stays as it was.
  Jump(5611);
  Taxpayer(true, "01/01/1940", "01/01/1940");
  CodeOnFile();
  SetFieldStr(68, "S");
  d.Show(5610);
  d.Show(5609);
  for (char letter : std::string("ABCDE")) Letter(letter)->setChecked(false);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 5609);
  EXPECT_EQ(LastMessage(), "You must select the offset code that applies to you from the list");
  EXPECT_EQ(GetFieldStr(103), "D");
  EXPECT_EQ(GetFieldInt(853), 8);
  EXPECT_EQ(GetFieldStr(68), "S");
  // Walking back stores what is ticked, even nothing.
  d.Prev();
  EXPECT_EQ(d.ScreenId(), 5610);
  EXPECT_EQ(GetFieldStr(103), "");
  EXPECT_EQ(GetFieldInt(853), 0);
}

TEST_F(SeniorOffsetScreensTest, TheEndScreensLeadToThePensionerOffset) {
  Taxpayer(true, "01/01/1940");
  for (int screen : {5610, 5611}) {
    SetFieldStr(103, "A");
    Jump(screen);
    ExpectSoundLayout();
    EXPECT_TRUE(Says("$6,000")) << ScreenText();
    d.Next();
    EXPECT_EQ(d.ScreenId(), 5309) << "a senior offset code rules the pensioner offset out";
    EXPECT_EQ(d.ScreenClass(), "TQT3_09");
    d.Next();
    EXPECT_EQ(d.ScreenId(), 5708) << "no pension of item 7: the screen without one";
  }
}

TEST_F(SeniorOffsetScreensTest, ThePensionerOffsetStartsWhereTheAgeAndThePensionLead) {
  struct Case {
    bool male;
    const char* birth;
    const char* code;
    int shown;
    const char* className;
  };
  const Case cases[] = {
      {true, "30/06/1947", "", 5301, "TQT3_01"},    // 60
      {true, "01/07/1947", "", 5302, "TQT3_02"},    // 59
      {false, "01/06/1949", "", 5301, "TQT3_01"},   // 58
      {false, "", "", 5302, "TQT3_02"},
      {true, "01/08/1947", "B", 5309, "TQT3_09"},
  };
  for (const Case& c : cases) {
    Taxpayer(c.male, c.birth);
    SetFieldStr(103, c.code);
    Jump(5301);
    EXPECT_EQ(d.ScreenId(), c.shown) << c.birth;
    EXPECT_EQ(d.ScreenClass(), c.className) << c.birth;
    EXPECT_EQ(d.Title(), "T3 - Tax Offsets - Pensioners");
    ExpectSoundLayout();
  }
  Taxpayer(true, "01/01/1945");
  SetFieldStr(103, "");
  SetFieldStr(68, "Q");
  Jump(5301);
  d.No();
  EXPECT_EQ(d.ScreenId(), 5302);
  Jump(5301);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 5601);
  EXPECT_TRUE(IsNull(68)) << "the pensioner offset's fields go on the way to the senior offset";
}

TEST_F(SeniorOffsetScreensTest, ThePensionOfItem6DecidesTheNextPensionerScreen) {
  struct Case {
    Extended pension;
    const char* spouse;
    int next;
  };
  const Case cases[] = {
      {0, nullptr, 5308},
      {0.0011L, nullptr, 5308},  // an entered zero is no pension
      {12000, nullptr, 5305},
      {12000, "01/01/1945", 5303},
  };
  for (const Case& c : cases) {
    Taxpayer(true, "01/01/1950", c.spouse);
    for (int f : {66, 67, 411, 68, 2312}) ClearField(f);
    SetFieldStr(2312, "V");
    if (c.pension != 0) SetFieldVal(67, c.pension);
    Jump(5302);
    d.Next();
    EXPECT_EQ(d.Section() * 100 + d.SubScreen(), c.next) << static_cast<double>(c.pension);
    if (c.next == 5305) {
      EXPECT_EQ(GetFieldStr(68), "S");
      EXPECT_EQ(GetFieldVal(411), 1000);
    }
    EXPECT_EQ(IsNull(2312), c.next == 5308) << static_cast<double>(c.pension);
  }
  Jump(5308);
  ExpectSoundLayout();
  d.Next();
  EXPECT_EQ(d.ScreenId(), 5708);
}

}  // namespace senioroffsetscreenstest_cpp
}  // namespace ovix::shell
