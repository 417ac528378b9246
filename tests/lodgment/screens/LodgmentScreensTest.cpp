// The lodgment road through the interview as a taxpayer walks it, against the stand-in
// Fiscora library: the declaration, the verification, the registration forms, the
// password, the lodge screen and every outcome screen, with the work folder left empty.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>

#include "lodgment/LodgeReturn.h"
#include "lodgment/ServerBridgeFixture.h"
#include "lodgment/VrxTestSupport.h"
#include "lodgment/screens/LodgmentScreenKit.h"
#include "platform/WorkFolder.h"
#include "platform/qt/QtPlatform.h"
#include "platform/qt/QtText.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/KeyNote.h"
#include "shell/MainForm.h"
#include "shell/SaveBox.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TextLbl.h"
#include "store/Dates.h"
#include "store/FormHelpers.h"
#include "store/InterviewState.h"
#include "store/LibraryFile.h"
#include "store/OpenReturnState.h"
#include "store/ReturnFile.h"
#include "store/ServerReplies.h"
#include "store/Utilities.h"
#include "store/Worksheets.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/MessageBoxWatch.h"
#include "support/ui/PeerConnection.h"
#include "support/ui/ScreenLayout.h"
#include "support/ui/ScreenReaderWatch.h"

namespace ovix::shell {
namespace lodgmentscreenstest_cpp {

namespace fs = std::filesystem;
using platform::MsgResult;
using testing::InterviewDriver;
using testing::PeerProbe;

class LodgmentScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("FISCORA_PEER_SCENARIO");
    testing::ConnectInterviewToPeer(settings, prompt);
    lodgment::vrxtest::ResetWriterState();
    folder = fs::temp_directory_path() / ("ovix-lodgescreens-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "returns");
    platform::SetWorkFolder((folder / "work").string());
    ASSERT_FALSE(platform::WorkFolder().empty());
    printed.clear();
    PrintScreenImage = [this](QWidget* screen) { printed.push_back(static_cast<TChildForm*>(screen)->ClassName); };
    // A return that has passed the checks and was saved once.
    testing::RegisteringTaxpayer();
    SetRunningProgramFileName("/opt/ovix/ovix");
    DataFileName = (folder / "returns" / "citizen.tax").string();
    SaveReturnFile(DataFileName);
  }
  void TearDown() override {
    testing::DisconnectInterviewFromPeer();
    PrintScreenImage = nullptr;
    DataFileName.clear();
    SetRunningProgramFileName("");
    platform::SetWorkFolder("");
    fs::remove_all(folder);
    lodgment::vrxtest::ResetWriterState();
  }
  static void Scenario(const std::string& s) { setenv("FISCORA_PEER_SCENARIO", s.c_str(), 1); }

  template <class T>
  T* Named(const char* name) const {
    return d.Screen() ? d.Screen()->findChild<T*>(name) : nullptr;
  }
  void Click(const char* button) {
    auto* b = Named<QPushButton>(button);
    ASSERT_NE(b, nullptr) << button;
    b->click();
    d.Settle();
  }
  void TypeInto(const char* edit, const std::string& text) {
    auto* e = Named<QLineEdit>(edit);
    ASSERT_NE(e, nullptr) << edit;
    e->setText(platform::qt::ToQt(text));
  }
  void Jump(int screenId) { d.Jump(screenId); }
  std::string ScreenText() const { return d.ScreenText(); }
  std::vector<std::string> WorkFiles() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder / "work")) out.push_back(e.path().filename().string());
    return out;
  }
  // A text with every run of blanks and line breaks as one blank.
  static std::string OnOneLine(const std::string& text) {
    std::string out;
    for (const char c : text) {
      const bool blank = c == ' ' || c == '\r' || c == '\n';
      if (!blank) out += c;
      else if (!out.empty() && out.back() != ' ') out += ' ';
    }
    return out;
  }
  std::string LastMessage() const { return d.Messages().empty() ? std::string() : d.Messages().back(); }
  std::string Password() const { return probe.Password(testing::TestTfn); }
  // On the lodge screen, types the right password and lodges with Fiscora answering as
  // the scenario says; the work folder is empty afterwards, whatever the outcome.
  void LodgeUnder(const std::string& scenario) {
    d.Show(8213);
    Named<QLineEdit>("edtPIC")->setText(platform::qt::ToQt(Password()));
    Scenario(scenario);
    Click("btnLodge");
    unsetenv("FISCORA_PEER_SCENARIO");
    EXPECT_TRUE(WorkFiles().empty());
    EXPECT_TRUE(LodgmentPassword.empty()) << "a typed password is forgotten";
  }

  // The window's file boxes answered as the taxpayer does: the return saved as "citizen",
  // and opened under the taxpayer's tax file number.
  void AnswerFileBoxesAsCitizen() {
    d.main->ExecSaveBox = [](TfrmSaveBox& box) {
      box.edtFName->setText(QStringLiteral("citizen"));
      box.btnAction->click();
      return box.result() == QDialog::Accepted;
    };
    d.main->InputQuery = [](const std::string&, const std::string&, std::string& value) {
      value = testing::TestTfn;
      return true;
    };
  }

  // From the declaration through the verification to the lodge screen with a new password.
  void RegisterAsFirstTimeLodger() {
    Scenario("firsttime=1");
    d.Show(8204);
    d.Yes();
    ASSERT_EQ(d.ScreenId(), 8205);
    d.Next();
    ASSERT_EQ(d.ScreenId(), 8207) << LastMessage();
    d.Next();
    ASSERT_EQ(d.ScreenId(), 8211) << LastMessage();
    d.Next();
    ASSERT_EQ(d.ScreenId(), 8213);
    unsetenv("FISCORA_PEER_SCENARIO");
  }

  fs::path folder;
  InterviewDriver d;
  testing::FakeSettings settings;
  testing::ScriptedPrompt prompt;
  PeerProbe probe;
  testing::FixedClock clock{dates::EncodeDate(2007, 9, 14) + 0.5};
  testing::SeededRandom random{5};
  std::vector<std::string> printed;
};

TEST_F(LodgmentScreensTest, FirstTimeLodgerLodgesAndGetsTheReceipt) {
  Scenario("firsttime=1");
  d.Show(8204);
  ASSERT_EQ(d.ScreenClass(), "TLodgeScr");
  EXPECT_EQ(d.Title(), "Taxpayer's declaration");
  EXPECT_NE(ScreenText().find("The tax law imposes penalties for giving false or misleading information."),
            std::string::npos);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 8205);
  EXPECT_EQ(d.Title(), "Verification");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 8207) << LastMessage();
  EXPECT_EQ(d.Title(), "First Time Lodger - Verification Form");
  // The form starts from the return.
  EXPECT_EQ(Named<QLineEdit>("edFamily")->text(), "Citizen");
  EXPECT_EQ(Named<QLineEdit>("edGiven")->text(), "Jo");
  EXPECT_EQ(Named<QComboBox>("TitleComboBox1")->currentText(), "Mr");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 8211) << LastMessage();
  EXPECT_EQ(probe.RequestSlot(0), "REGISTRATION");
  EXPECT_EQ(probe.RequestSlot(9), "Citizen");

  // The password is shown from memory; the return does not carry it.
  EXPECT_EQ(d.Title(), "Your password");
  EXPECT_NE(ScreenText().find(Password()), std::string::npos) << ScreenText();
  EXPECT_NE(ScreenText().find("Jo Citizen"), std::string::npos);
  EXPECT_NE(ScreenText().find("Your return is NOT YET LODGED."), std::string::npos) << ScreenText();
  EXPECT_EQ(testing::BoundControlLayoutProblems(d.Screen()), std::vector<std::string>{}) << "each value beside its caption";
  EXPECT_TRUE(IsNull(1482));
  EXPECT_TRUE(FrameWnd->FileCommandsLocked());
  EXPECT_FALSE(MainForm->SaveBtn->isEnabled());
  Click("btnPrint");
  EXPECT_EQ(printed, std::vector<std::string>{"TLodgeScrH"});
  d.Next();
  ASSERT_EQ(d.ScreenId(), 8213);
  EXPECT_FALSE(FrameWnd->FileCommandsLocked());
  EXPECT_EQ(d.Title(), "Lodging electronically with the Fiscora");

  // The kept password is not typed again.
  auto* pic = Named<QLineEdit>("edtPIC");
  EXPECT_TRUE(pic->isReadOnly());
  EXPECT_EQ(pic->echoMode(), QLineEdit::Password);
  EXPECT_FALSE(Named<QProgressBar>("Progress1")->isVisibleTo(d.Screen()));
  EXPECT_FALSE(d.Visible(FrameWnd->BtnNext));
  Click("btnLodge");
  ASSERT_EQ(d.ScreenId(), 8219) << LastMessage();
  EXPECT_EQ(d.Title(), "Lodgment Confirmation");
  EXPECT_EQ(probe.RequestSlot(0), "LODGEMENT");

  const std::string receipt = GetFieldStr(1479);
  EXPECT_FALSE(receipt.empty());
  EXPECT_EQ(GetFieldStr(1478), ReceiptDate);
  EXPECT_FALSE(GetFieldStr(1490).empty());
  EXPECT_TRUE(ReturnIsLodged());
  EXPECT_NE(ScreenText().find(receipt), std::string::npos);
  EXPECT_EQ(testing::BoundControlLayoutProblems(d.Screen()), std::vector<std::string>{}) << "each value beside its caption";
  EXPECT_TRUE(FrameWnd->BtnCancel->isEnabled());
  EXPECT_TRUE(WorkFiles().empty());
  EXPECT_TRUE(LodgmentPassword.empty()) << "forgotten once lodged";
  Click("btnPrint");
  EXPECT_EQ(printed.back(), "TLodgeScrP");

  d.Next();
  EXPECT_EQ(d.ScreenId(), 8220);
  EXPECT_EQ(d.Title(), "Thank you for using Ovix");

  // The saved file carries the receipt and the lodged marker, but no password.
  SetFieldStr(1479, "");
  EnteredTFN = "123456782";
  ASSERT_EQ(LoadReturnFile(DataFileName), rfOk);
  EnteredTFN.clear();
  EXPECT_EQ(GetFieldStr(1479), receipt);
  EXPECT_EQ(GetFieldStr(1453), LodgedMarker);
  EXPECT_TRUE(IsNull(1482));
}

// The three lists of the date of issue, on each prior lodger form (lodgment, pre-fill and
// Medicare), are heard with the question they answer, not as a bare "Day", "Month", "Year". A
// year typed there ("2006": its first key picks 2001) is heard once, when the typing is over,
// by the year typed; never its first pick, nor twice.
TEST_F(LodgmentScreensTest, TheDateOfIssueListsAreHeardWithTheirQuestion) {
  testing::ScreenReaderWatch reader;
  for (const auto& [verification, id, scenario] :
       {std::tuple{8205, 8208, ""}, std::tuple{311, 314, "slot2=TRUE;slot3="}, std::tuple{6311, 6314, "slot2=TRUE;slot3="}}) {
    Scenario(scenario);
    Jump(verification);
    d.Next();
    ASSERT_EQ(d.ScreenId(), id) << LastMessage();
    // The Medicare form names two of its lists its own way.
    struct Part {
      const char* list;
      const char* medicareList;
      const char* part;
    };
    for (const Part& p : {Part{"DateComboBox1", "DateComboBox", "day"}, Part{"MthComboBox1", "MonthComboBox", "month"},
                          Part{"YearComboBox1", "YearComboBox1", "year"}}) {
      const auto& [list, medicareList, part] = p;
      QComboBox* box = d.Screen()->findChild<QComboBox*>(id == 6314 ? medicareList : list);
      ASSERT_NE(box, nullptr) << id << " " << list;
      EXPECT_EQ(testing::HeardAs(box).toStdString(), std::string("Date of issue of your notice of assessment: ") + part)
          << id;
    }
    auto* year = Named<QComboBox>("YearComboBox1");
    ASSERT_NE(year, nullptr);
    year->setFocus();
    QTRY_VERIFY(year->hasFocus());
    const std::size_t from = reader.told.size();
    QTest::keyClicks(year, "2006");
    ASSERT_EQ(year->currentText().toStdString(), "2006");
    QTRY_VERIFY_WITH_TIMEOUT(!reader.AlertsSince(from).isEmpty(), 30000);
    QApplication::processEvents();
    EXPECT_EQ(reader.AlertsHeardSince(from), QStringList{"2006"}) << id;
    EXPECT_EQ(reader.AlertsSince(from), QStringList{"2006"}) << id;
  }
}

// Keys typed quickly that begin no entry of a list are told once, when the keys stop coming,
// by the whole text typed ("10" in the year of issue), beside the list and to a screen reader;
// a key typed after a pause is a text of its own.
TEST_F(LodgmentScreensTest, AYearTypedThatBeginsNoEntryIsToldOnceByTheWholeText) {
  testing::ScreenReaderWatch reader;
  Jump(8205);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 8208) << LastMessage();
  auto* year = Named<QComboBox>("YearComboBox1");
  ASSERT_NE(year, nullptr);
  year->setFocus();
  QTRY_VERIFY(year->hasFocus());
  const auto notesHeard = [&](std::size_t from) {
    QStringList notes;
    for (const QString& heard : reader.AlertsHeardSince(from))
      if (heard.startsWith("No entry")) notes << heard;
    return notes;
  };
  for (const auto& [typed, note] : {std::pair{"10", "No entry of the list begins with \"10\"."},
                                    std::pair{"1", "No entry of the list begins with \"1\"."}}) {
    SCOPED_TRACE(typed);
    const std::size_t from = reader.told.size();
    QTest::keyClicks(year, typed);
    QTRY_VERIFY_WITH_TIMEOUT(!notesHeard(from).isEmpty(), 30000);
    QApplication::processEvents();
    EXPECT_EQ(notesHeard(from).join(" | ").toStdString(), note);
    EXPECT_EQ(ShownKeyNote(), note);
  }
}

TEST_F(LodgmentScreensTest, PriorLodgerRegistersWithTheNoticeOfAssessment) {
  d.Show(8205);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 8208) << LastMessage();
  EXPECT_EQ(d.Title(), "Prior Lodger - Verification Form");
  // The full title, not the abbreviation that field 6 keeps.
  EXPECT_EQ(Named<QLineEdit>("edName")->text(), "Mr Jo Citizen");
  // Each part of the date of issue is named where it stands; nothing lies over anything.
  for (const auto& [list, title] : {std::pair{"DateComboBox1", "Day"}, std::pair{"MthComboBox1", "Month"},
                                    std::pair{"YearComboBox1", "Year"}}) {
    QLabel* caption = nullptr;
    for (QLabel* l : d.Screen()->findChildren<QLabel*>())
      if (l->buddy() == Named<QComboBox>(list)) caption = l;
    ASSERT_NE(caption, nullptr) << list;
    EXPECT_EQ(caption->text().toStdString(), title);
    EXPECT_LT(caption->geometry().bottom(), Named<QComboBox>(list)->geometry().top()) << "above its list";
  }
  EXPECT_EQ(testing::BoundControlLayoutProblems(d.Screen()), std::vector<std::string>{});
  // The checks in order, each keeping the form.
  struct Step {
    std::function<void()> change;
    std::string message;
  };
  const Step steps[] = {
      {[&] { TypeInto("edCfmGiven", ""); }, "Confirm given name must be entered as shown on your Notice of Assessment"},
      {[&] { TypeInto("edCfmGiven", "Jo"); }, "Date of Issue must be entered as shown on your Notice of Assessment"},
      {[&] {
         Named<QComboBox>("DateComboBox1")->setCurrentIndex(0);
         Named<QComboBox>("MthComboBox1")->setCurrentIndex(6);
         Named<QComboBox>("YearComboBox1")->setCurrentIndex(6);
       },
       "The date you have entered is after the Ovix software version date.\r\n"
       "You will not be able to lodge your return using Ovix 2007 if the Notice of Assessment\r\n"
       "you are using issued after the Ovix software version date."},
      {[&] { Named<QComboBox>("MthComboBox1")->setCurrentIndex(5); },  // 01/06/2007
       "Sequence Number must be entered as shown on your Notice of Assessment"},
      {[&] {
         TypeInto("edJobNo", "123456");
         TypeInto("edSeqNo", "78");
       },
       "Sequence Number must be entered as shown on your Notice of Assessment"},
      {[&] {
         TypeInto("edSeqNo", "789");
         TypeInto("edContactCode", "02");
       },
       "If Area code is entered, then a phone number must also be entered."},
      {[&] {
         TypeInto("edContactPhone", "99998888");
         TypeInto("edEmail", "jo@.example");
       },
       ""},
      {[&] {
         TypeInto("edEmail", "jo@example.com");
         TypeInto("edName", "MR JOE CITIZEN");
       },
       "The First name you have entered does not match your First name as shown on the\r\n"
       "Notice of Assessment you are using to verify your identity. Only the First name is\r\n"
       "required - see the example on the verification screen. You must correct this before\r\n"
       "you can verify your identity with the Fiscora."},
  };
  for (const auto& s : steps) {
    const auto shown = d.Messages().size();
    s.change();
    d.Next();
    EXPECT_EQ(d.ScreenId(), 8208);
    ASSERT_EQ(d.Messages().size(), shown + 1);
    if (!s.message.empty()) {
      EXPECT_EQ(LastMessage(), s.message);
    }
  }
  const int calls = probe.CallCount();
  TypeInto("edName", "MR JO CITIZEN");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 8211) << LastMessage();
  EXPECT_EQ(probe.CallCount(), calls + 1) << "one request, after every check passed";
  EXPECT_EQ(probe.RequestSlot(5), "01/06/2007");
  EXPECT_EQ(probe.RequestSlot(3), "123456");
  EXPECT_EQ(probe.RequestSlot(4), "789");
  EXPECT_EQ(GetFieldStr(1477), "01/06/2007");
  // A prior lodger's name is the one typed on the form.
  EXPECT_NE(ScreenText().find("MR JO CITIZEN"), std::string::npos);
  EXPECT_NE(ScreenText().find(Password()), std::string::npos);
}

TEST_F(LodgmentScreensTest, PostalAddressButtonRecordsTheScreenToComeBackTo) {
  Scenario("firsttime=1");
  d.Show(8205);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 8207);
  DepreciationCallerScreenId = 0;
  Named<QPushButton>("Button1")->click();
  EXPECT_TRUE(FieldChecked(1333));
  EXPECT_EQ(DepreciationCallerScreenId, 8207) << "the postal address screen returns here";
  EXPECT_EQ(InterviewSection * 100 + InterviewSubScreen, 203);
}

// The postal address is a detour from a registration form: what was typed on the form is
// there again when the address screen's "Continue Verification" brings the taxpayer back,
// on every copy of the form (the lodgment's, the pre-fill wizard's, the Medicare branch's).
TEST_F(LodgmentScreensTest, ThePostalAddressDetourKeepsWhatWasTypedOnTheForm) {
  struct Case {
    int verification;
    int form;
    const char* scenario;
    const char* addressButton;
    const char* day;
    const char* month;
  };
  const Case cases[] = {
      {311, 314, "slot2=TRUE;slot3=", "Button1", "DateComboBox1", "MthComboBox1"},
      {6311, 6314, "slot2=TRUE;slot3=", "PostalAddressDetailsButton", "DateComboBox", "MonthComboBox"},
      {8205, 8208, "", "Button1", "DateComboBox1", "MthComboBox1"},
  };
  const auto typeInto = [this](const char* name, const char* text) {
    QWidget* w = Named<QWidget>(name);
    ASSERT_NE(w, nullptr) << name;
    w->setFocus();
    QTest::keyClicks(w, text);
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    testing::RegisteringTaxpayer();
    for (int f : {11, 13, 14, 15, 28, 29}) ClearField(f);  // no postal address yet, nor a phone
    Scenario(c.scenario);
    Jump(c.verification);
    d.Next();
    ASSERT_EQ(d.ScreenId(), c.form) << LastMessage();
    unsetenv("FISCORA_PEER_SCENARIO");
    typeInto(c.day, "15");
    typeInto(c.month, "Mar");
    typeInto("YearComboBox1", "2006");
    typeInto("edJobNo", "123456");
    typeInto("edSeqNo", "789");
    typeInto("edContactCode", "02");
    typeInto("edContactPhone", "99998888");
    d.Next();
    ASSERT_EQ(d.ScreenId(), c.form);
    ASSERT_NE(LastMessage().find("Address details missing or incomplete."), std::string::npos) << LastMessage();
    auto* address = Named<QPushButton>(c.addressButton);
    ASSERT_TRUE(address && address->isVisible());
    QTest::keyClick(address, Qt::Key_Space);
    d.Settle();
    ASSERT_EQ(d.ScreenId(), 203);
    d.Type(11, "1 Main St");
    d.Type(13, "MANLY");
    auto* back = Named<QPushButton>("BtnVerification");
    ASSERT_TRUE(back && back->isVisible());
    QTest::keyClick(back, Qt::Key_Space);
    d.Settle();
    ASSERT_EQ(d.ScreenId(), c.form);
    EXPECT_EQ(Named<QComboBox>(c.day)->currentText().toStdString(), "15");
    EXPECT_EQ(Named<QComboBox>(c.month)->currentText().toStdString(), "March");
    EXPECT_EQ(Named<QComboBox>("YearComboBox1")->currentText().toStdString(), "2006");
    EXPECT_EQ(Named<QLineEdit>("edJobNo")->text().toStdString(), "123456");
    EXPECT_EQ(Named<QLineEdit>("edSeqNo")->text().toStdString(), "789");
    EXPECT_EQ(Named<QLineEdit>("edContactCode")->text().toStdString(), "02");
    EXPECT_EQ(Named<QLineEdit>("edContactPhone")->text().toStdString(), "99998888");
    // The form now passes its checks and registers with what was typed.
    d.Next();
    EXPECT_NE(d.ScreenId(), c.form) << LastMessage();
    EXPECT_EQ(probe.RequestSlot(0), "REGISTRATION");
    EXPECT_EQ(probe.RequestSlot(3), "123456");
    EXPECT_EQ(probe.RequestSlot(5), "15/03/2006");
  }
}

// A phone typed on the address screen during the detour is the one the form shows on its
// return; what the detour left alone comes back as it was typed.
TEST_F(LodgmentScreensTest, ThePostalAddressDetourTakesAPhoneTypedOnTheAddressScreen) {
  ClearField(11);
  d.Show(8205);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 8208);
  Named<QLineEdit>("edJobNo")->setFocus();
  QTest::keyClicks(Named<QLineEdit>("edJobNo"), "123456");
  Named<QLineEdit>("edContactPhone")->setFocus();
  QTest::keyClicks(Named<QLineEdit>("edContactPhone"), "1111");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 8208);
  Click("Button1");
  ASSERT_EQ(d.ScreenId(), 203);
  d.Type(11, "1 Main St");
  d.Type(28, "03");
  d.Type(29, "55554444");
  Click("BtnVerification");
  ASSERT_EQ(d.ScreenId(), 8208);
  EXPECT_EQ(Named<QLineEdit>("edJobNo")->text().toStdString(), "123456");
  EXPECT_EQ(Named<QLineEdit>("edContactCode")->text().toStdString(), "03");
  EXPECT_EQ(Named<QLineEdit>("edContactPhone")->text().toStdString(), "55554444");
}

TEST_F(LodgmentScreensTest, FormProblemsKeepTheFormAndPrevSendsNothing) {
  Scenario("firsttime=1");
  d.Show(8205);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 8207);
  TypeInto("edFamily", "");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 8207);
  EXPECT_EQ(LastMessage(), "Family name must be entered");
  TypeInto("edFamily", "Citizen");
  ClearField(11);
  ClearField(14);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 8207);
  EXPECT_EQ(LastMessage(),
            "Address details missing or incomplete. Please click on 'Postal Address Details' to enter or correct your "
            "postal address details.");
  EXPECT_TRUE(Named<QPushButton>("Button1")->isVisibleTo(d.Screen()));
  // Fiscora refuses the registration: the form stays and the kept details come back.
  SetFieldStr(11, "1 Main St");
  SetFieldStr(1472, "Before");
  Scenario("result=2010");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 8207);
  EXPECT_TRUE(LodgmentPassword.empty());
  EXPECT_EQ(GetFieldStr(1472), "Before") << "the kept details come back";
  // Five passwords issued: the registration is locked out.
  Scenario("result=2001");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 8206);
  EXPECT_EQ(d.Title(), "Security Lock Out");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 8204);

  unsetenv("FISCORA_PEER_SCENARIO");
  Jump(8205);
  Scenario("firsttime=1");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 8207);
  const int calls = probe.CallCount();
  d.Prev();
  EXPECT_EQ(d.ScreenId(), 8205);
  EXPECT_EQ(probe.CallCount(), calls);
}

TEST_F(LodgmentScreensTest, VerificationRoutesByFiscorasAnswer) {
  struct Case {
    const char* scenario;
    int screen;
    const char* title;
  };
  const Case cases[] = {
      {"firsttime=1;slot3=5", 8206, "Security Lock Out"},
      {"firsttime=1;slot3=4", 8207, "First Time Lodger - Verification Form"},
      {"", 8208, "Prior Lodger - Verification Form"},
      {"unknown=123456782", 8209, "Tax file number not on database"},
      {"result=2090", 8205, "Verification"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario);
    Scenario(c.scenario);
    Jump(8205);
    d.Next();
    EXPECT_EQ(d.ScreenId(), c.screen);
    EXPECT_EQ(d.Title(), c.title);
    EXPECT_TRUE(FrameWnd->BtnNext->isEnabled());
  }
  // Not on the database: Yes for the other ways to lodge, No to correct the number.
  Scenario("unknown=123456782");
  Jump(8205);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 8209);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 8210);
  d.Show(8209);
  d.No();
  ASSERT_EQ(d.ScreenId(), 8221);
  EXPECT_EQ(d.Title(), "Change Tax File Number and/or Date of Birth");
  d.Type(1, "");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 8221);
  EXPECT_EQ(LastMessage(), "Tax File Number must be entered");
  d.Type(1, "123 456 782");
  d.Type(27, "");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 8221);
  EXPECT_EQ(LastMessage(), "Date of Birth must be entered");
}

// Fiscora's error box says "Press Help to read the troubleshooting guide": its Help button
// (and F1) shows the guide and leaves the box open; OK closes it.
TEST_F(LodgmentScreensTest, TheServerErrorBoxHasTheHelpItSpeaksOf) {
  platform::qt::QtDialogs boxes;
  platform::InstallDialogs(&boxes);
  Scenario("result=2090");
  Jump(8205);
  QString text;
  bool hasHelp = false, openAfterHelp = false;
  std::vector<int> byButton, byKey;
  testing::WhenMessageBoxShows([&](QMessageBox* box) {
    text = box->text();
    if (QAbstractButton* help = box->button(QMessageBox::Help)) {
      hasHelp = true;
      help->click();
      openAfterHelp = box->isVisible();
      byButton = d.shell.helpShown;
      d.shell.helpShown.clear();
      QApplication::setActiveWindow(box);  // the box a person sees has the keyboard
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box, Qt::Key_F1);
      byKey = d.shell.helpShown;
    }
    box->button(QMessageBox::Ok)->click();
  });
  d.Next();
  platform::InstallDialogs(&d.dialogs);
  EXPECT_TRUE(text.contains("Press Help to read the troubleshooting guide.")) << text.toStdString();
  EXPECT_TRUE(hasHelp) << "the box has no Help button";
  EXPECT_TRUE(openAfterHelp) << "Help closed the box";
  EXPECT_EQ(byButton, std::vector<int>{ServerErrorHelpContext});
  EXPECT_EQ(byKey, std::vector<int>{ServerErrorHelpContext});
  EXPECT_EQ(d.ScreenId(), 8205);
}

// The secure-communication library named in the settings is a copy of the stand-in cut
// short (as a download or a copy that stopped leaves it): Next on the verification screen
// refuses it with a box, before the loader maps it (which would end the program), and the
// taxpayer stays on the screen with the return as it was. A library that changes the
// process's file-creation mask as it starts and in its call leaves the program's own.
TEST_F(LodgmentScreensTest, ALibraryCutShortIsRefusedWithABoxAndTheMaskStaysTheProgramsOwn) {
  std::ifstream in(testing::PeerPath, std::ios::binary);
  const std::string whole{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string lead = "An error has occurred during the security initialisation process\r\n\r\nThe file "
                           "KQLM10.DLL cannot be loaded: \"";
  struct Case {
    std::size_t length;
    const char* why;
  };
  for (const Case c : {Case{3000, "is cut short or damaged."}, Case{700, "is cut short or damaged."},
                       Case{40, "is cut short or damaged."}, Case{0, "is not a library."}}) {
    SCOPED_TRACE(c.length);
    const std::string path = (folder / ("KQLM10-" + std::to_string(c.length) + ".DLL")).string();
    std::ofstream(path, std::ios::binary).write(whole.data(), static_cast<std::streamsize>(c.length));
    settings.values[ServerLibrarySetting] = path;
    Jump(8205);
    const std::size_t before = d.Messages().size();
    d.Next();
    EXPECT_EQ(d.ScreenId(), 8205);
    ASSERT_EQ(d.Messages().size(), before + 1);
    EXPECT_EQ(LastMessage(), lead + path + "\" " + c.why);
    EXPECT_EQ(ServerLibrary, nullptr);
  }

  // The whole library, copied under another name (a new load, whose start runs), changes
  // the mask to 0 as it starts and in the verification's call.
  const std::string copy = (folder / "KQLM10.DLL").string();
  std::ofstream(copy, std::ios::binary).write(whole.data(), static_cast<std::streamsize>(whole.size()));
  settings.values[ServerLibrarySetting] = copy;
  const mode_t own = ::umask(077);
  Scenario("firsttime=1;startmask=0");
  Jump(8205);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 8207) << LastMessage();
  EXPECT_EQ(FileCreationMask(), 077u);
  ::umask(own);
}

TEST_F(LodgmentScreensTest, DeclarationNeedsASavedReturnAndKnowsAnEarlierRegistration) {
  DataFileName.clear();
  d.Show(8204);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 8204);
  EXPECT_EQ(LastMessage(),
            "Your tax return must be saved before it can be lodged.\r\n"
            "You can do this by clicking on the third button of the toolbar at the top");
  DataFileName = (folder / "returns" / "citizen.tax").string();
  SetFieldStr(1481, "R123");
  SetFieldStr(2169, "Jo");
  LodgmentPassword = "ABCDEF0123456789";
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 8212);
  EXPECT_EQ(d.Title(), "Previous verification detected");
  EXPECT_TRUE(LodgmentPassword.empty()) << "the declaration starts a new session";
  d.Next();
  EXPECT_EQ(d.ScreenId(), 8213);
}

// The password typed for the pre-fill download is the session's: lodging in the same
// session does not ask for it again, and closing the return forgets it. The return never
// holds it.
TEST_F(LodgmentScreensTest, ThePasswordTypedForTheDownloadIsKeptForTheSessionOnly) {
  for (const bool closeTheReturn : {false, true}) {
    SCOPED_TRACE(closeTheReturn ? "the return closed after the download" : "lodged in the same session");
    testing::RegisteringTaxpayer();
    SaveReturnFile(DataFileName);
    d.Show(319);
    auto* typed = Named<QLineEdit>("edtPIC");
    ASSERT_FALSE(typed->isReadOnly());
    typed->setFocus();
    QTest::keyClicks(typed, platform::qt::ToQt(Password()).toLower());
    Click("btnLodge");
    ASSERT_EQ(d.ScreenId(), 324) << LastMessage();
    EXPECT_EQ(probe.RequestSlot(3), Password());
    EXPECT_TRUE(IsNull(1482));
    EXPECT_EQ(LodgmentPassword, Password()) << "kept in memory after the download";
    if (closeTheReturn) {
      d.Answer(MsgResult::No);
      MainForm->NewBtnClick();
      EXPECT_TRUE(LodgmentPassword.empty()) << "closing the return forgets it";
      d.Show(8213);
      EXPECT_TRUE(Named<QLineEdit>("edtPIC")->text().isEmpty());
      EXPECT_FALSE(Named<QLineEdit>("edtPIC")->isReadOnly()) << "the lodgment asks for it";
      continue;
    }
    d.Show(8213);
    auto* pic = Named<QLineEdit>("edtPIC");
    EXPECT_TRUE(pic->isReadOnly()) << "not asked again";
    EXPECT_EQ(pic->echoMode(), QLineEdit::Password);
    const std::size_t before = d.Messages().size();
    Click("btnLodge");
    ASSERT_EQ(d.ScreenId(), 8219) << LastMessage();
    EXPECT_EQ(d.Messages().size(), before) << LastMessage();
    EXPECT_TRUE(LodgmentPassword.empty()) << "forgotten once lodged";
  }
}

TEST_F(LodgmentScreensTest, LodgeScreenRefusesMissingShortAndWrongPasswords) {
  d.Show(8213);
  auto* pic = Named<QLineEdit>("edtPIC");
  ASSERT_NE(pic, nullptr);
  EXPECT_FALSE(pic->isReadOnly());
  Click("btnLodge");
  EXPECT_EQ(LastMessage(), "You have not entered your password. Please enter before proceeding!");
  pic->setText("ABC");
  Click("btnLodge");
  EXPECT_EQ(LastMessage(), "The password you entered is invalid. Please re-enter.");
  EXPECT_EQ(probe.CallCount(), 0);
  // Only hexadecimal digits can be typed.
  pic->clear();
  QTest::keyClicks(pic, "12ghab");
  EXPECT_EQ(pic->text(), "12AB");
  pic->setText("0123456789ABCDEF");
  Click("btnLodge");
  EXPECT_EQ(d.ScreenId(), 8213);
  EXPECT_NE(LastMessage().find("The password does not match the tax file number."), std::string::npos);
  EXPECT_TRUE(LodgmentPassword.empty()) << "a refused password is not kept";
  EXPECT_TRUE(WorkFiles().empty());
  EXPECT_TRUE(FrameWnd->BtnPrev->isEnabled());
  EXPECT_FALSE(Named<QProgressBar>("Progress1")->isVisibleTo(d.Screen()));
  Click("btnNewPassword");
  EXPECT_EQ(d.ScreenId(), 8205);
}

TEST_F(LodgmentScreensTest, FailedLodgmentsLeadToTheirScreens) {
  struct Case {
    const char* scenario;
    int screen;
    const char* title;
  };
  const Case cases[] = {
      {"lodgeresult=3001", 8214, "Tax file number error"},
      {"lodgeresult=3002", 8214, "Tax file number error"},
      {"lodged=1", 8216, "Lodgment error - previous lodgment recorded"},
      {"lodgeresult=3004", 8216, "Lodgment error - previous lodgment recorded"},
      {"lodgeresult=5000", 8217, "Lodgment error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario);
    LodgeUnder(c.scenario);
    EXPECT_EQ(d.ScreenId(), c.screen);
    EXPECT_EQ(d.Title(), c.title);
    EXPECT_TRUE(IsNull(1479));
    EXPECT_FALSE(ReturnIsLodged());
  }
  // The lodgment error names the code; Next tries again, Help Desk leads on.
  EXPECT_EQ(GetFieldStr(1491), "5000: Scripted lodgment failure");
  EXPECT_NE(ScreenText().find("Error Code: 5000: Scripted lodgment failure"), std::string::npos);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 8213);
  d.Show(8217);
  Click("btnHelpDesk");
  ASSERT_EQ(d.ScreenId(), 8218);
  EXPECT_EQ(d.Title(), "Contact Help Desk");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 8204);
  // The tax file number error: Yes to the password error, No to correct the number.
  d.Show(8214);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 8215);
  EXPECT_EQ(d.Title(), "Password error");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 8213);
  d.Show(8215);
  Click("btnNewPassword");
  EXPECT_EQ(d.ScreenId(), 8205);
  d.Show(8214);
  d.No();
  EXPECT_EQ(d.ScreenId(), 8221);
}

// A reader follows the lodgment by the progress it hears: it only goes forward, from the first
// value told to the last, whether the lodgment goes through, fails at Fiscora or already at the
// token, and whether Fiscora answers at once or the wait window shows while it does.
TEST_F(LodgmentScreensTest, TheLodgmentsProgressIsToldOnlyGoingForward) {
  struct Case {
    const char* scenario;
    std::vector<int> heard;  // the progress told, in order
  };
  const Case cases[] = {
      {"", {5, 25, 35, 50, 60, 100}},
      {"lodgeresult=5000", {5, 25, 35, 50, 60, 100}},
      {"result=5000", {5, 25}},
      {"block=700", {5, 25, 35, 50, 60, 100}},
      {"block=700;result=5000", {5, 25}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scenario);
    testing::RegisteringTaxpayer();
    SaveReturnFile(DataFileName);
    testing::ScreenReaderWatch reader;
    LodgeUnder(c.scenario);
    EXPECT_EQ(reader.ProgressSince(0), c.heard);
  }
}

TEST_F(LodgmentScreensTest, NoticesAndStopFlagEndTheLodgmentOnTheScreen) {
  struct Case {
    const char* scenario;
    int screen;
    const char* message;
  };
  const Case cases[] = {
      {"notice=Warning|The lodgment service is closed for maintenance.", 8213,
       "The lodgment service is closed for maintenance."},
      {"slot27=True;slot26=9100|Lodgment of 2007 returns has closed.", 8213, "Lodgment of 2007 returns has closed."},
      {"slot25=true;slot26=A new version of Ovix is available.", 52, nullptr},
      {"throw=1", 8213, "99999"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario);
    LodgeUnder(c.scenario);
    EXPECT_EQ(d.ScreenId(), c.screen);
    if (c.message) {
      EXPECT_NE(LastMessage().find(c.message), std::string::npos) << LastMessage();
    }
    EXPECT_TRUE(IsNull(1479));
  }
  EXPECT_EQ(GetFieldStr(2297), "A new version of Ovix is available.");
  // An information notice that lets the lodgment go on.
  LodgeUnder("notice=Information Continue|Lodgments are busy today.");
  EXPECT_EQ(d.ScreenId(), 8219);
}

// A notice of raw bytes (control characters, bytes that are no letter) is not shown as
// it came: the box says that the reply could not be read, and no byte of it reaches the
// box. The lodgment ends on the screen, as after any warning notice.
TEST_F(LodgmentScreensTest, ANoticeOfRawBytesIsToldAsUnreadable) {
  const std::string raw = "\x01\x02\x1B[2J\x81\x90\x7F\x9D\x8F\x8D\x05garbled";
  LodgeUnder("notice=Warning|" + raw);
  EXPECT_EQ(d.ScreenId(), 8213);
  EXPECT_EQ(LastMessage(), UnreadableReplyText);
  EXPECT_TRUE(IsNull(1479));
}

// A successful lodgment whose receipt comes as bytes that are no text (control characters,
// bytes without a letter): the return is lodged, as the Fiscora said, and keeps in place of each
// such part of the receipt the note that it could not be read, which the confirmation screen
// and the window's caption show. The file saved with it opens again through the window with
// the locked notice only, no question about damage, the receipt as it was kept.
TEST_F(LodgmentScreensTest, AReceiptOfBytesThatAreNoTextIsKeptAsTheNoteThatItCouldNotBeRead) {
  struct Case {
    const char* name;
    const char* scenario;  // the receipt's reference, date and time, in reply slots 2, 3 and 4
    std::string reference, date, time;
  };
  const std::string note = UnreadableReplyText;
  const Case cases[] = {
      {"every part bytes", "slotkind=LODGEMENT;hexslot2=01FF9D4142818D;hexslot3=90317F2F8F30;hexslot4=1B5B324A3A0535", note, note, note},
      {"the time alone", "slotkind=LODGEMENT;slot2=AB1234567;slot3=14/09/2007;hexslot4=31303A81303007", "AB1234567", "14/09/2007", note},
  };
  testing::ReturnFolderScope returns((folder / "returns").string());
  AnswerFileBoxesAsCitizen();
  const auto caption = [&] {
    return "Ovix 2007 - " + (folder / "returns" / "citizen.tax").string() + " (Lodged on " + GetFieldStr(1478) +
           " at " + GetFieldStr(1490) + ".  Ref:" + GetFieldStr(1479) + ")";
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearField(1479);
    ClearField(1478);
    ClearField(1490);
    ClearField(LodgedMarkerField);
    LodgeUnder(c.scenario);
    ASSERT_EQ(d.ScreenId(), 8219) << LastMessage();
    EXPECT_TRUE(ReturnIsLodged());
    EXPECT_EQ(GetFieldStr(1479), c.reference);
    EXPECT_EQ(GetFieldStr(1478), c.date);
    EXPECT_EQ(GetFieldStr(1490), c.time);
    // The rows as the screen shows them, the note broken to its width.
    const std::string shown = OnOneLine(ScreenText());
    for (const auto& [row, value] : {std::pair{"Lodgment reference:", c.reference}, {"Date lodged:", c.date},
                                     {"Time lodged:", c.time}})
      EXPECT_NE(shown.find(row + (" " + value)), std::string::npos) << row << "\n" << shown;
    EXPECT_EQ(platform::qt::FromQt(d.main->windowTitle()), caption());
    EXPECT_EQ(testing::BoundControlLayoutProblems(d.Screen()), std::vector<std::string>{}) << "each value beside its caption";
    if (const char* png = std::getenv("OVIX_RECEIPT_PNG")) d.main->grab().save(QString::fromUtf8(png) + c.name + ".png");

    // The saved file, opened through the window as the user opens it.
    const std::size_t before = d.Messages().size();
    d.main->OpenReturn();
    d.Settle();
    const std::vector<std::string> all = d.Messages();
    const std::vector<std::string> said(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    ASSERT_EQ(said.size(), 1u) << (said.empty() ? std::string() : said[0]);
    EXPECT_EQ(said[0].rfind("This data file has been lodged and is locked", 0), 0u) << said[0];
    EXPECT_EQ(DataFileName, (folder / "returns" / "citizen.tax").string());
    EXPECT_TRUE(ReturnIsLodged());
    EXPECT_EQ(GetFieldStr(1479), c.reference);
    EXPECT_EQ(GetFieldStr(1490), c.time);
    EXPECT_EQ(platform::qt::FromQt(d.main->windowTitle()), caption());
  }
}

// A reply of success whose receipt lacks a part (empty, blank, or bytes 0, which end the text
// at once) is no proof of lodgment: it is refused as a reply that cannot be used, the
// return is as it was and not lodged, and the screen stays the lodge screen. The box names
// every part that is missing and quotes the ones that came, for the help desk it names. The
// file saved after it and opened again through the window is not lodged either, and the
// next lodgment goes ahead without the re-lodge question.
TEST_F(LodgmentScreensTest, ASuccessWithoutAWholeReceiptIsRefusedAndTheReturnIsNotLodged) {
  struct Case {
    const char* name;
    const char* scenario;
    const char* missing;
    const char* came;  // the paragraph that quotes the parts that came; "" when none came
  };
  const Case cases[] = {
      {"no reference", "slotkind=LODGEMENT;slot2=;slot3=14/09/2007;slot4=10:15", "lodgment reference",
       "The receipt gives the date of lodgment \"14/09/2007\" and the time of lodgment \"10:15\": write them down for "
       "the Ovix IT Help Desk.\r\n\r\n"},
      {"a reference of bytes 0", "slotkind=LODGEMENT;hexslot2=000000;slot3=14/09/2007;slot4=10:15", "lodgment reference",
       "The receipt gives the date of lodgment \"14/09/2007\" and the time of lodgment \"10:15\": write them down for "
       "the Ovix IT Help Desk.\r\n\r\n"},
      {"every part bytes 0", "slotkind=LODGEMENT;hexslot2=00;hexslot3=0000;hexslot4=00",
       "lodgment reference, no date of lodgment and no time of lodgment", ""},
      {"a blank date", "slotkind=LODGEMENT;slot2=  LREF0042 ;slot3=   ;slot4=10:15", "date of lodgment",
       "The receipt gives the lodgment reference \"LREF0042\" and the time of lodgment \"10:15\": write them down for "
       "the Ovix IT Help Desk.\r\n\r\n"},
      {"no date and no time", "slotkind=LODGEMENT;slot2=LREF0042;slot3=;slot4=",
       "date of lodgment and no time of lodgment",
       "The receipt gives the lodgment reference \"LREF0042\": write it down for the Ovix IT Help Desk.\r\n\r\n"},
      {"no time", "slotkind=LODGEMENT;slot2=LREF0042;slot3=14/09/2007;slot4=", "time of lodgment",
       "The receipt gives the lodgment reference \"LREF0042\" and the date of lodgment \"14/09/2007\": write them "
       "down for the Ovix IT Help Desk.\r\n\r\n"},
  };
  testing::ReturnFolderScope returns((folder / "returns").string());
  AnswerFileBoxesAsCitizen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int f : {1479, 1478, 1490, LodgedMarkerField}) ClearField(f);
    SaveReturnFile(DataFileName);
    d.Show(8213);  // as the screen leaves the return
    const FieldStoreCopy before = CopyFieldStore();
    const std::size_t boxes = d.Messages().size();
    LodgeUnder(c.scenario);
    EXPECT_EQ(d.ScreenId(), 8213);
    ASSERT_EQ(d.Messages().size(), boxes + 1);
    EXPECT_EQ(LastMessage(), std::string("The reply from the Fiscora could not be used: it says that your return was "
                                         "lodged, but its receipt has no ") +
                                 c.missing + ".\r\n\r\n" + c.came +
                                 "Ovix cannot tell whether the Fiscora received your return. Wait a while "
                                 "before you lodge again; if lodging again says that your return has already been "
                                 "lodged, call the Ovix IT Help Desk on 1300 306 807.\r\n\r\nNothing in your return "
                                 "was changed.");
    EXPECT_FALSE(ReturnIsLodged());
    EXPECT_TRUE(FieldStoreEquals(before)) << "the return changed";
    EXPECT_EQ(platform::qt::FromQt(d.main->windowTitle()).find("Lodged"), std::string::npos);

    // Saved and opened again through the window: not lodged, no locked notice.
    EXPECT_TRUE(d.main->SaveReturn());
    const std::string saved = DataFileName;
    const std::size_t opened = d.Messages().size();
    d.main->OpenReturn();
    d.Settle();
    EXPECT_EQ(DataFileName, saved);
    EXPECT_EQ(d.Messages().size(), opened) << LastMessage();
    EXPECT_FALSE(ReturnIsLodged());
    EXPECT_TRUE(IsNull(1479));
    EXPECT_TRUE(IsNull(LodgedMarkerField));

    // The next lodgment asks no re-lodge question and lodges.
    const std::size_t lodging = d.Messages().size();
    LodgeUnder("");
    ASSERT_EQ(d.ScreenId(), 8219) << LastMessage();
    EXPECT_EQ(d.Messages().size(), lodging) << LastMessage();
    EXPECT_TRUE(ReturnIsLodged());
  }
}

// The capital gains schedule as the capital gains module leaves it in the return, with the
// gains it worked out: part O's label S holds 2222 beside labels Q and U. Lodged, each label
// carries its amount whole.
TEST_F(LodgmentScreensTest, TheCapitalGainsScheduleIsLodgedWithItsAmountsWhole) {
  SetFieldChecked(1585);     // a capital gains event
  SetFieldVal(1578, 20000);  // the net capital gain and the total capital gains worked out, for
  SetFieldVal(1579, 20000);  // which the schedule goes with the return
  ResetWorkingFields();
  const std::pair<int, Extended> labels[] = {{1157, 1111}, {1160, 2222}, {1163, 3333}};
  for (const auto& [field, amount] : labels) SetFieldVal(field, amount);
  SaveWorksheetRow(469, 1);
  ResetWorkingFields();
  SaveReturnFile(DataFileName);
  LodgeUnder("");
  ASSERT_EQ(d.ScreenId(), 8219) << LastMessage();
  const std::string lodged = probe.LastPayload();
  using lodgment::vrxtest::ValuesOf;
  using Values = std::vector<std::string>;
  EXPECT_EQ(ValuesOf(lodged, "GBZ"), Values{"1111"}) << "label Q";
  EXPECT_EQ(ValuesOf(lodged, "GCB"), Values{"2222"}) << "label S";
  EXPECT_EQ(ValuesOf(lodged, "GCD"), Values{"3333"}) << "label U";
}

// A value longer than the lodgment takes in its place (a return file can hold one that no
// box lets through) is never sent shortened: the click says which value and why, and sends
// nothing; the return keeps the value and stays unlodged.
// A value longer than its place in the lodgment (a return opened from elsewhere, a download)
// stops the lodgment before anything is sent; the box names each value and where the
// person changes it: the Navigator's entry that the value's check leads to, a table's
// screen, column and row, a worksheet by its name.
TEST_F(LodgmentScreensTest, AValueTooLongForTheLodgmentIsToldWhereItWasEnteredAndNothingIsSent) {
  struct Case {
    const char* what;
    std::function<void()> put;
    const char* told;
  };
  const std::vector<Case> cases = {
      {"a box", [] { SetFieldStr(7, "Featherstonehaugh-Cholmondeley-Marjoribanks"); },
       "- \"Featherstonehaugh-Cholmondeley-Marjoribanks\" (43 characters; at most 30 are taken), entered under "
       "\"Personal details\" in the Navigator"},
      {"a table's cell",
       [] {
         // Two pensions of item 7; the second one's description is one too many for the lodgment.
         auto cells = std::make_unique<StringList>(StringList{
             "Retail Employees Fund", "1200", "100", "", "", "", "", "", "", "",
             "Retail Employees Superannuation Trust No2", "2400", "200", "", "", "", "", "", "", ""});
         RetypeField(408, dtList);
         SetFieldLst(408, std::move(cells));
       },
       "- \"Retail Employees Superannuation Trust No2\" (41 characters; at most 36 are taken), entered in row 2, "
       "column \"Description (Sent to the Fiscora)\", of the table on the screen \"7 - Income - Other Australian "
       "Pensions or Annuities\""},
      {"a worksheet",
       [] {
         ResetWorkingFields();
         SetFieldStr(710, "5 Beach Rd.");
         SetFieldStr(711, "Lot 12 Section 4 Deposited Plan 88321 Rear Unit");
         SaveWorksheetRow(4, 1);
         ResetWorkingFields();
       },
       "- \"Lot 12 Section 4 Deposited Plan 88321 Rear Unit\" (47 characters; at most 38 are taken), entered in "
       "the worksheet \"5 Beach Rd.\" under \"20 - Rent\" in the Navigator"},
  };
  TOpenReturnSnapshot fresh;
  fresh.Take();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh.Restore();
    c.put();
    SaveReturnFile(DataFileName);
    d.Show(8213);  // as the screen leaves the return
    const FieldStoreCopy before = CopyFieldStore();
    const int calls = probe.CallCount();
    LodgeUnder("");
    EXPECT_EQ(d.ScreenId(), 8213);
    EXPECT_EQ(LastMessage(),
              "Ovix cannot lodge this return as it stands. These values are longer than the lodgment takes in their "
              "places, and Ovix never sends a value shortened:\r\n\r\n" +
                  std::string(c.told) +
                  "\r\n\r\nNothing has been sent. Change the value where it was entered, then lodge again.");
    EXPECT_EQ(probe.CallCount(), calls) << "nothing is sent";
    EXPECT_TRUE(FieldStoreEquals(before)) << "the return is as it was";
    EXPECT_FALSE(ReturnIsLodged());
    EXPECT_TRUE(FrameWnd->BtnPrev->isEnabled());
    EXPECT_FALSE(Named<QProgressBar>("Progress1")->isVisibleTo(d.Screen()));
  }
}

TEST_F(LodgmentScreensTest, LodgedReturnAsksBeforeLodgingAgain) {
  RegisterAsFirstTimeLodger();
  Click("btnLodge");
  ASSERT_EQ(d.ScreenId(), 8219);
  const int calls = probe.CallCount();
  d.Show(8213);
  Named<QLineEdit>("edtPIC")->setText(platform::qt::ToQt(Password()));
  d.Answer(MsgResult::No);
  Click("btnLodge");
  EXPECT_EQ(LastMessage(),
            "This data file has already been lodged and can only be re-lodged if requested to do so by the Fiscora.\r\n\r\n"
            "Have you been requested to re-lodge this file by the Fiscora?");
  EXPECT_EQ(probe.CallCount(), calls);
  EXPECT_EQ(d.ScreenId(), 8213);
}

TEST_F(LodgmentScreensTest, OtherOutcomeScreensMoveByTheirOwnNumber) {
  struct Case {
    int screen;
    const char* title;
    int next;  // the screen after Next
  };
  const Case cases[] = {
      {8206, "Security Lock Out", 8204},
      {8212, "Previous verification detected", 8213},
      {8216, "Lodgment error - previous lodgment recorded", 8103},
      {8210, "Alternative lodgment options", 8103},
      {323, "Security Lock Out", 310},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    d.Show(c.screen);
    EXPECT_EQ(d.Title(), c.title);
    EXPECT_FALSE(d.Visible(FrameWnd->BtnIntHelp));
    d.Next();
    EXPECT_EQ(d.Section() * 100 + d.SubScreen(), c.next);
  }
  // The lodgment screens stay out of the Prev history; the pre-fill lock-out stays in it.
  ScreenHistory.clear();
  d.Show(8206);
  d.Show(323);
  EXPECT_EQ(ScreenHistory, std::vector<int>{323});
  // The same classes serve the baby bonus completion with their own moves.
  d.Show(7956);
  EXPECT_EQ(d.ScreenClass(), "TLodgeScrF");
  d.No();
  EXPECT_EQ(d.ScreenId(), 7966);
}

TEST_F(LodgmentScreensTest, FormListsChooseByTypedPrefix) {
  Scenario("firsttime=1");
  d.Show(8205);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 8207);
  auto* title = Named<QComboBox>("TitleComboBox1");
  std::vector<std::string> titles;
  FillTitleList(titles, true);
  title->setFocus();
  QTest::keyClicks(title, "mi");
  EXPECT_EQ(title->currentIndex(), FindItemByPrefix(titles, "mi"));
  QTest::keyClick(title, Qt::Key_Backspace);
  EXPECT_EQ(title->currentIndex(), -1);
  QTest::keyClicks(title, "d");
  EXPECT_EQ(title->currentIndex(), FindItemByPrefix(titles, "d"));
}

TEST_F(LodgmentScreensTest, ChangingTheNumberWarnsBeforeTheMedicareStatementGoes) {
  SetFieldStr(2013, "statement");
  d.Show(8221);
  d.Type(1, "876 543 210");
  d.Answer(MsgResult::No);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 8221);
  EXPECT_NE(LastMessage().find("You have previously downloaded your Medicare Financial Tax Statement."),
            std::string::npos);
  EXPECT_EQ(GetFieldStr(2013), "statement");
  EXPECT_EQ(Named<QLineEdit>("edTFN")->text(), "123456782") << "the number goes back";
}

TEST(LodgmentScreenCatalogue, EveryLodgmentClassIsBuilt) {
  RegisterAllScreens();
  const auto names = CatalogueClassNames();
  for (const char* built : {"TLodgeScr", "TLodgeScrB", "TLodgeScrC", "TLodgeScrD", "TLodgeScrE", "TLodgeScrF",
                            "TLodgeScrG", "TLodgeScrH", "TLodgeScrI", "TLodgeScrJ", "TLodgeScrK", "TLodgeScrL",
                            "TLodgeScrM", "TLodgeScrN", "TLodgeScrO", "TLodgeScrP", "TLodgeScrQ", "TLodgeScrR",
                            "TSecurityLockout"}) {
    EXPECT_NE(std::find(names.begin(), names.end(), built), names.end()) << built;
    EXPECT_TRUE(IsScreenClassRegistered(built)) << built;
  }
}

}  // namespace lodgmentscreenstest_cpp
}  // namespace ovix::shell
