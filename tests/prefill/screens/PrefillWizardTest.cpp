// The pre-fill wizard as a taxpayer walks it, against the stand-in Fiscora library: the
// offer, the verification and its outcomes, the registration and the password, the
// download and its status, the repeated download, and the Medicare branch's screens.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <filesystem>
#include <functional>
#include <map>

#include "lodgment/ServerBridgeFixture.h"
#include "lodgment/screens/LodgmentScreenKit.h"
#include "platform/WorkFolder.h"
#include "platform/qt/QtText.h"
#include "prefill/PrefillDownload.h"
#include "printing/XReport.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/KeyNote.h"
#include "shell/MainForm.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TextLbl.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Identifiers.h"
#include "store/InterviewState.h"
#include "store/ReturnFile.h"
#include "store/StartupSettings.h"
#include "store/Utilities.h"
#include "store/Worksheets.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/PeerConnection.h"
#include "support/ui/ScreenLayout.h"
#include "support/ui/ScreenReaderWatch.h"
#include "support/ui/XKeys.h"

namespace ovix::shell {
namespace prefillwizardtest_cpp {

namespace fs = std::filesystem;
using platform::MsgResult;
using testing::InterviewDriver;
using testing::PeerProbe;

class PrefillWizardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("FISCORA_PEER_SCENARIO");
    testing::ConnectInterviewToPeer(settings, prompt);
    folder = fs::temp_directory_path() / ("ovix-prefillwizard-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "returns");
    platform::SetWorkFolder((folder / "work").string());
    PrintScreenImage = [this](QWidget* screen) { printed.push_back(static_cast<TChildForm*>(screen)->ClassName); };
    testing::RegisteringTaxpayer();
    // The wizard was started from the income items.
    SetFieldInt(2213, 4);
    SetFieldInt(2224, 1);
    DataFileName = (folder / "returns" / "citizen.tax").string();
    SaveReturnFile(DataFileName);
  }
  void TearDown() override {
    testing::DisconnectInterviewFromPeer();
    PrintScreenImage = nullptr;
    DataFileName.clear();
    platform::SetWorkFolder("");
    fs::remove_all(folder);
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
  void Jump(int screenId) { d.Jump(screenId); }
  // A frame button pressed with the mouse.
  void Press(QPushButton* b) {
    QTest::mouseClick(b, Qt::LeftButton);
    d.Settle();
  }
  std::string ScreenText() const { return d.ScreenText(); }
  bool Shows(const std::string& part) const { return ScreenText().find(part) != std::string::npos; }
  std::string LastMessage() const { return d.Messages().empty() ? std::string() : d.Messages().back(); }
  std::string Password() const { return probe.Password(testing::TestTfn); }

  fs::path folder;
  InterviewDriver d;
  testing::FakeSettings settings;
  testing::ScriptedPrompt prompt;
  PeerProbe probe;
  std::vector<std::string> printed;
};

// A first-time user proves their identity, receives a password and downloads everything
// Fiscora holds, without a screen of the wizard joining the Prev history.
TEST_F(PrefillWizardTest, AFirstTimeUserVerifiesRegistersAndDownloads) {
  Scenario("firsttime=1;childcare=1;dated=20/07/2007");
  d.Show(310);
  EXPECT_EQ(d.Title(), "Pre-filling");
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 311);
  EXPECT_EQ(d.Title(), "Verification");
  EXPECT_TRUE(Shows("Prior to data being pre-filled into your interview, you will need to verify your identity"));
  EXPECT_FALSE(d.Visible(d.frame->BtnIntHelp));
  EXPECT_EQ(GetFieldStr(2155), "False");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 313) << LastMessage();
  EXPECT_EQ(probe.RequestSlot(0), "TFNVALIDANDEXIST");
  EXPECT_EQ(d.Title(), "First Time Lodger - Verification Form");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 317) << LastMessage();
  EXPECT_EQ(probe.RequestSlot(0), "REGISTRATION");

  // The new password, from memory: the return does not hold it.
  EXPECT_EQ(d.Title(), "Your password");
  EXPECT_TRUE(Shows(Password())) << ScreenText();
  EXPECT_TRUE(Shows("to have your available data pre-filled into your interview."));
  EXPECT_TRUE(Shows("Jo Citizen"));
  EXPECT_TRUE(IsNull(1482));
  EXPECT_TRUE(FrameWnd->FileCommandsLocked());
  Click("btnPrint");
  EXPECT_EQ(printed, std::vector<std::string>{"THICLodgeScrH"});
  d.Next();
  ASSERT_EQ(d.ScreenId(), 319);
  EXPECT_FALSE(FrameWnd->FileCommandsLocked());
  EXPECT_EQ(d.Title(), "Your password");
  auto* pic = Named<QLineEdit>("edtPIC");
  EXPECT_EQ(platform::qt::FromQt(pic->text()), Password());
  EXPECT_TRUE(pic->isReadOnly());
  EXPECT_EQ(pic->echoMode(), QLineEdit::Password);
  EXPECT_FALSE(d.Visible(FrameWnd->BtnNext)) << "Download drives the screen";
  EXPECT_FALSE(Named<QWidget>("AttentionTextLbl")->isVisibleTo(d.Screen()));

  Click("btnLodge");
  ASSERT_EQ(d.ScreenId(), 324) << LastMessage();
  EXPECT_EQ(probe.RequestSlot(0), "ALL");
  EXPECT_EQ(prompt.asked, 1) << "verifying, registering and downloading: one connect prompt";
  EXPECT_EQ(d.Title(), "Download status");
  auto* grid = Named<QTableWidget>("PrePopStatusGrid");
  ASSERT_NE(grid, nullptr);
  const std::map<std::string, std::string> statuses = {
      {"Centrelink/DEST/DVA payments", "Data downloaded. View by clicking the Preview or Print button."},
      {"Bank Interest", "Data downloaded."},
      {"Share Dividends", "Data downloaded."},
      {"Managed Funds", "Data downloaded."},
      {"30% Child Care Tax Rebate", "Data downloaded."},
      {"Baby Bonus", "Data downloaded. Not available for preview or print."}};
  ASSERT_EQ(grid->rowCount(), 6);
  for (int r = 0; r < grid->rowCount(); ++r)
    EXPECT_EQ(platform::qt::FromQt(grid->item(r, 1)->text()),
              statuses.at(platform::qt::FromQt(grid->item(r, 0)->text())));
  for (int id : d.History()) EXPECT_TRUE(id < 311 || id > 323) << id << ": the wizard's screens stay out of the history";
  // The return with its download is in its file already.
  const StringList interest = *GetFieldLst(409);
  SetFieldStr(1, "");
  EnteredTFN = "123456782";
  ASSERT_EQ(LoadReturnFile(DataFileName), rfOk);
  EnteredTFN.clear();
  ASSERT_TRUE(FieldHoldsList(409));
  EXPECT_EQ(*GetFieldLst(409), interest);
  EXPECT_TRUE(IsNull(1482)) << "nor does the file hold the password";

  d.Next();
  EXPECT_EQ(d.ScreenId(), 401) << "back to where the wizard was started";
  // Offered again, the wizard speaks of the earlier download first.
  d.Show(310);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 326);
  EXPECT_EQ(d.Title(), "Previously downloaded data detected");
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 318) << "verified before: straight to the password";
}

// The repeated download's question is heard as its screen opens. In the screen reader's mode,
// Yes on the offer (by its key) after an earlier download brings the screen with the keys on the
// question: the reader names the screen by its title and the texts above the question, then
// says the question; Tab goes on from it to Yes (the screen opened on its first text, and the
// question was two Tabs further on, so Yes could be pressed with the question unheard).
TEST_F(PrefillWizardTest, TheRepeatedDownloadsQuestionIsHeardAsItsScreenOpens) {
  VisionImpairedMode = true;
  SetFieldStr(2180, "20/07/2007");  // the earlier download
  QApplication::setActiveWindow(d.main);
  testing::ScreenReaderWatch reader;
  Jump(310);
  reader.Follow();
  reader.formsNamed.clear();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::AltModifier);
  d.SettleKeyedClicks();
  ASSERT_EQ(d.ScreenId(), 326);
  reader.Follow();
  ASSERT_EQ(reader.formsNamed.size(), 1u);
  const std::string named = platform::qt::FromQt(reader.formsNamed.front().simplified());
  const std::string said = platform::qt::FromQt(reader.LastFocus().simplified());
  EXPECT_EQ(named.rfind("Previously downloaded data detected Ovix has detected that you have previously downloaded "
                        "data into this return. If you download your data again:", 0),
            0u)
      << named;
  EXPECT_NE(named.find("delete any records that are now there twice."), std::string::npos) << named;
  EXPECT_EQ(said, "Do you want to download your data again?") << "heard as the screen is named: " << named;
  testing::XKeyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), d.frame->BtnYes);
  VisionImpairedMode = false;
}

// The outcomes of the verification, in both sections.
TEST_F(PrefillWizardTest, TheVerificationLeadsByWhatFiscoraKnows) {
  struct Case {
    const char* scenario;
    int sub;
  };
  const Case cases[] = {
      {"slot2=True;slot3=5", 12},  // five passwords issued: locked out
      {"slot2=True;slot3=4", 13},  // a first-time lodger
      {"slot2=TRUE;slot3=", 14},   // "TRUE" is not "True": a prior lodger
      {"unknown=123456782;notice=Information Continue|Check your tax file number", 15},
  };
  for (int section : {3, 63}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(section) + " " + c.scenario);
      Scenario(c.scenario);
      d.dialogs.answers.push_back(MsgResult::OK);
      Jump(section * 100 + 11);
      d.Next();
      EXPECT_EQ(d.ScreenId(), section * 100 + c.sub) << LastMessage();
    }
  }
  // Another failure is shown in the security wording and keeps the screen.
  Scenario("result=4000;slot10=4000|The service is not available");
  Jump(311);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 311);
  EXPECT_NE(LastMessage().find("An error has occurred during the security / lodgment process"), std::string::npos)
      << LastMessage();
  EXPECT_NE(LastMessage().find("4000: The service is not available"), std::string::npos);
  EXPECT_TRUE(FrameWnd->BtnNext->isEnabled());
}

// Where each screen's buttons lead.
TEST_F(PrefillWizardTest, EachScreenLeadsWhereItsAnswerSays) {
  struct Case {
    int screen;
    const char* button;
    int next;
    std::function<void()> before = [] {};
  };
  const Case cases[] = {
      {310, "No", 401},
      {310, "Yes", 318, [] { SetFieldStr(1481, "R123"); }},
      {6310, "Yes", 6311, [] { SetFieldStr(1481, "R123"); }},  // no confirmed first name
      {6310, "Yes", 6318, [] { SetFieldStr(1481, "R123"); SetFieldStr(2169, "Jo"); }},
      {6310, "No", 6302},
      {312, "Next", 311},
      {315, "Yes", 316},
      {315, "No", 325},
      {6315, "No", 6325},
      {316, "Next", 401},
      {6316, "Next", 6302},
      {318, "Next", 319},
      {320, "Yes", 321},
      {320, "No", 325},
      {321, "Next", 319},
      {6322, "Next", 6319},
      {325, "Next", 311},
      {326, "No", 401},
      {326, "Yes", 311},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen) + " " + c.button);
    CreateFieldStore();
    SetFieldStr(1, "123 456 782");
    SetFieldStr(27, "03/02/1975");
    SetFieldInt(2213, 4);
    SetFieldInt(2224, 1);
    c.before();
    Jump(c.screen);
    ASSERT_EQ(d.ScreenId(), c.screen);
    const std::string b = c.button;
    if (b == "Yes") d.Yes();
    else if (b == "No") d.No();
    else d.Next();
    EXPECT_EQ(InterviewSection * 100 + InterviewSubScreen, c.next);
  }
  // The Medicare offer declined tells the medical expenses screen so.
  EXPECT_EQ(GetFieldInt(2118), 0);
  Jump(6310);
  d.No();
  EXPECT_EQ(GetFieldInt(2118), 2);

  // New Password on the password error screen starts the verification again.
  Jump(321);
  Click("btnNewPassword");
  EXPECT_EQ(d.ScreenId(), 311);
}

TEST_F(PrefillWizardTest, TheChangeOfNumberScreenNeedsBothAnswers) {
  Jump(325);
  EXPECT_EQ(d.Title(), "Change Tax File Number and/or Date of Birth");
  Named<QLineEdit>("edTFN")->setText("");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 325);
  EXPECT_EQ(LastMessage(), "Tax File Number must be entered");
  Named<QLineEdit>("edTFN")->setText("123 456 782");
  Named<QLineEdit>("edDOB")->setText(" ");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 325);
  EXPECT_EQ(LastMessage(), "Date of Birth must be entered");
  Named<QLineEdit>("edDOB")->setText("04/02/1975");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 311);
  EXPECT_EQ(GetFieldStr(27), "04/02/1975") << "the corrected date is kept";
}

TEST_F(PrefillWizardTest, TheDownloadErrorShowsItsCode) {
  struct Case {
    const char* code;
    const char* shown;
  };
  const Case cases[] = {{"106005", "6005"}, {"6005", "6005"}, {"", "(general error)"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ClearField(2050);
    if (*c.code) SetFieldInt(2050, std::stoll(c.code));
    SetFieldStr(2294, "The Medicare card number is not valid.");
    Jump(6322);
    EXPECT_EQ(d.Title(), "Download error");
    EXPECT_TRUE(Shows("The download of your Medicare financial tax statement has been unsuccessful.")) << ScreenText();
    EXPECT_TRUE(Shows("Error code :")) << ScreenText();
    EXPECT_TRUE(Shows(c.shown)) << ScreenText();
    EXPECT_TRUE(Shows("Message: The Medicare card number is not valid."));
  }
}

// The Medicare branch takes the password for the card screen's request and keeps it out
// of the return; a password that does not go on to the card screen is forgotten.
// Every password box of the program (the pre-fill download's, the Medicare statement's,
// the lodgment's) is the same to a reader: a password text that takes typing while no
// password is known, read-only once this session's registration gave one (it is filled in and
// used as it is). Then, as the keys reach it, it says that the password is there and which
// button comes next; and a key typed into it is not lost without a word, as a reader echoes the
// key: its note says the same.
TEST_F(PrefillWizardTest, EveryPasswordBoxIsTheSameToAReader) {
  testing::ScreenReaderWatch reader;
  for (const bool known : {false, true}) {
    std::vector<std::pair<QAccessible::Role, QAccessible::State>> seen;
    for (const auto& [id, next] :
         {std::pair{319, "Download"}, std::pair{6319, "Next"}, std::pair{8213, "Lodge to the Fiscora"}}) {
      SCOPED_TRACE(std::to_string(id) + (known ? " with the session's password" : ""));
      const std::string there = std::string("Your password is already entered: click ") + next + ".";
      LodgmentPassword = known ? Password() : std::string();
      Jump(id);
      auto* pic = Named<QLineEdit>("edtPIC");
      ASSERT_NE(pic, nullptr);
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(pic);
      const QAccessible::State state = iface->state();
      EXPECT_EQ(iface->role(), QAccessible::EditableText);
      EXPECT_TRUE(state.passwordEdit);
      EXPECT_EQ(state.readOnly, known);
      EXPECT_EQ(state.editable, !known);
      EXPECT_EQ(testing::HeardAs(pic).toStdString(), "Password");
      seen.push_back({iface->role(), state});
      QApplication::setActiveWindow(pic->window());
      pic->setFocus(Qt::TabFocusReason);
      QApplication::processEvents();
      // The focus told, and what a reader says of the box with it: its caption and its description.
      EXPECT_EQ(reader.LastFocus(), iface->text(QAccessible::Name));
      const std::string description = platform::qt::FromQt(iface->text(QAccessible::Description));
      EXPECT_EQ(description, known ? there : std::string());
      HideKeyNote();
      QTest::keyClicks(pic, "a1");
      if (known) {
        EXPECT_EQ(platform::qt::FromQt(pic->text()), Password());
        EXPECT_EQ(ShownKeyNote(), there);
        EXPECT_EQ(KeyNoteControl(), pic);
      } else {
        EXPECT_EQ(pic->text(), "A1");
        EXPECT_EQ(ShownKeyNote(), "");
      }
      HideKeyNote();
    }
    for (const auto& [role, state] : seen) {
      EXPECT_EQ(role, seen.front().first);
      EXPECT_TRUE(state.readOnly == seen.front().second.readOnly && state.editable == seen.front().second.editable &&
                  state.passwordEdit == seen.front().second.passwordEdit && state.focusable == seen.front().second.focusable);
    }
  }
  LodgmentPassword.clear();
}

TEST_F(PrefillWizardTest, TheMedicarePasswordIsHeldInMemoryForItsRequestOnly) {
  // Verified before: the item's question, the offer and the previous verification lead to
  // the password, with the offsets' overview, the item's question and the offer behind them.
  SetFieldStr(1481, "R123");
  SetFieldStr(2169, "Jo");
  d.Show(5401);
  d.Show(6301);
  const auto toThePassword = [this] {
    ASSERT_EQ(d.ScreenId(), 6301);
    Press(d.frame->BtnYes);
    ASSERT_EQ(d.ScreenId(), 6310);
    Press(d.frame->BtnYes);
    ASSERT_EQ(d.ScreenId(), 6318);
    Press(d.frame->BtnNext);
    ASSERT_EQ(d.ScreenId(), 6319);
    // The session's password, as a registration in this session leaves it.
    LodgmentPassword = Password();
  };
  toThePassword();
  EXPECT_EQ(d.Title(), "Enter your password");
  EXPECT_TRUE(d.Visible(FrameWnd->BtnNext));
  EXPECT_FALSE(Named<QPushButton>("btnLodge")->isVisibleTo(d.Screen()));
  EXPECT_TRUE(Named<QWidget>("AttentionTextLbl")->isVisibleTo(d.Screen()));
  auto* pic = Named<QLineEdit>("edtPIC");
  pic->setFocus();
  QTest::keyClicks(pic, "a1-");
  EXPECT_EQ(pic->text(), "A1") << "upper case, and no dash";

  struct Case {
    const char* typed;
    const char* message;
  };
  const Case cases[] = {{"", "You have not entered your password. Please enter before proceeding!"},
                        {"0123456789ABCDE", "The password you entered is invalid. Please re-enter."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    pic->selectAll();
    QTest::keyClick(pic, Qt::Key_Backspace);
    QTest::keyClicks(pic, c.typed);
    Press(d.frame->BtnNext);
    EXPECT_EQ(d.ScreenId(), 6319);
    EXPECT_EQ(LastMessage(), c.message);
    EXPECT_TRUE(MedicareDownloadPassword.empty()) << "a refused password is not kept";
  }

  // Prev leaves without a check, back to the offer, and forgets both the session's password
  // and the refused one still in the box.
  const std::size_t messages = d.Messages().size();
  Press(d.frame->BtnPrev);
  EXPECT_EQ(d.ScreenId(), 6310);
  EXPECT_EQ(d.Messages().size(), messages);
  EXPECT_TRUE(LodgmentPassword.empty());
  EXPECT_TRUE(MedicareDownloadPassword.empty());

  // Next takes the password to the card screen, which alone holds it for its request.
  Press(d.frame->BtnPrev);
  toThePassword();
  pic = Named<QLineEdit>("edtPIC");
  pic->setFocus();
  QTest::keyClicks(pic, "0123456789abcdef");
  Press(d.frame->BtnNext);
  ASSERT_EQ(d.ScreenId(), 6323) << LastMessage();
  EXPECT_EQ(d.ScreenClass(), "TfmHIC_SupVerMedicare");
  EXPECT_EQ(MedicareDownloadPassword, "0123456789ABCDEF");
  EXPECT_TRUE(LodgmentPassword.empty()) << "leaving the screen forgets the session's password";
  EXPECT_TRUE(IsNull(2113)) << "the return never holds it";
  // Prev on the card screen, before its request: the password goes with the screen.
  Press(d.frame->BtnPrev);
  EXPECT_EQ(d.ScreenId(), 6310);
  EXPECT_TRUE(MedicareDownloadPassword.empty());
  EXPECT_TRUE(IsNull(2113));
}

// The status screen's box says "Data Downloaded - Please review your data" until a row is
// chosen: the keys coming into the table and leaving it change nothing (the table's current cell
// follows the keys for a screen reader, the row chosen stays); a row the keys move to, or a
// click, shows its message, which stays as the keys leave the table and come back.
TEST_F(PrefillWizardTest, TheStatusScreensBoxShowsTheMessageOfTheRowChosen) {
  SetFieldStr(2212, "20/07/2007");
  SetFieldStr(2201, "Centrelink: 2 payments downloaded.");
  SetFieldStr(2203, "Bank interest: 1 account downloaded.");
  SetFieldStr(2207, "Share dividends: none held.");
  QApplication::setActiveWindow(d.main);
  Jump(324);
  auto* grid = Named<QTableWidget>("PrePopStatusGrid");
  ASSERT_NE(grid, nullptr);
  const auto shown = [this] { return Trim(d.Screen()->GetAttentionText()); };
  const std::string initially = "Data Downloaded - Please review your data";
  EXPECT_EQ(shown(), initially);
  grid->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(shown(), initially) << "the keys coming into the table";
  testing::XKeyClick(grid, Qt::Key_Down);
  EXPECT_EQ(shown(), "Bank interest: 1 account downloaded.");
  // Out of the table and back.
  testing::XKeyClick(grid, Qt::Key_Tab);
  ASSERT_NE(QApplication::focusWidget(), grid);
  EXPECT_EQ(shown(), "Bank interest: 1 account downloaded.") << "the keys leaving the table";
  testing::XKeyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
  ASSERT_EQ(QApplication::focusWidget(), grid);
  EXPECT_EQ(grid->currentRow(), 1);
  EXPECT_EQ(shown(), "Bank interest: 1 account downloaded.") << "the keys coming back to the table";
  // A click on another row's message.
  testing::XKeyClick(grid, Qt::Key_Tab);
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(grid->model()->index(2, 1)).center());
  EXPECT_EQ(shown(), "Share dividends: none held.");
}

TEST_F(PrefillWizardTest, TheStatusScreenShowsAWholeMessageAndPreviewsTheDownload) {
  Scenario("dated=20/07/2007");
  SetFieldStr(2212, "20/07/2007");
  Jump(319);
  Named<QLineEdit>("edtPIC")->setText(platform::qt::ToQt(Password()));
  // A second statement of the same fund comes with the download.
  Scenario("dated=20/07/2007;slot7=" + std::string(
      "ManagedFundDistribution|Harbour Funds|Growth Fund|MF7781|1200.00|1200.00|0.00|0.00|310.25|310.25|0.00|0.00|"
      "0.00|0.00|0.00|0.00|400.00|400.00|200.00|200.00|50.00|50.00|0.00|0.00|5.00|5.00|0.00|0.00|1|\r\n"
      "ManagedFundDistribution|Harbour Funds|Income Fund|MF9900|80.00|40.00|0.00|0.00|0.00|0.00|0.00|0.00|"
      "0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00|2|\r\n"));
  Click("btnLodge");
  ASSERT_EQ(d.ScreenId(), 324) << LastMessage();

  auto* grid = Named<QTableWidget>("PrePopStatusGrid");
  grid->setCurrentCell(0, 1);
  EXPECT_TRUE(Shows("Data downloaded. View by clicking the Preview or Print button.")) << ScreenText();

  Click("btnPreview");
  ASSERT_NE(CurrentReport, nullptr);
  std::map<std::string, int> pages;
  for (int p = 1; p <= CurrentReport->PageCount(); ++p) ++pages[CurrentReport->PageLayout(p)];
  EXPECT_EQ(pages["CENTRELINK"], 1);
  EXPECT_EQ(pages["BANKINTEREST"], 1);
  EXPECT_EQ(pages["SHARES"], 1);
  EXPECT_EQ(pages["MFDdownloaded"], 2) << "a page for each downloaded statement";
}

// A reply that repeats a row, the same in every field, has it written once, and the status of
// its source says so, naming the row; a row that shares fields with it but differs in one
// (another account of the same bank, another period of the same payment, another child of
// the family) is a row of its own. Every source that writes rows holds to it: Centrelink, bank
// interest, share dividends, managed funds and child care.
TEST_F(PrefillWizardTest, ARowTheReplyRepeatsIsWrittenOnceAndItsStatusSaysSo) {
  const std::string payment = "1|NEWSTART ALLOWANCE|2006/07/01|2007/06/30|5230.50|412.00|0.00|0.00|NSA|\r\n";
  const std::string otherPeriod = "1|NEWSTART ALLOWANCE|2006/07/01|2006/12/31|5230.50|412.00|0.00|0.00|NSA|\r\n";
  const std::string account =
      "BankInterest|Harbour Bank|Everyday Saver|062000 12345678|Savings|245.60|122.80|0.00|0.00|2|\r\n";
  const std::string otherAccount =
      "BankInterest|Harbour Bank|Everyday Saver|062000 87654321|Savings|245.60|122.80|0.00|0.00|2|\r\n";
  const std::string holding =
      "ShareDividend|Coastal Mining Ltd|J CITIZEN|X0012345678|0.00|0.00|420.00|420.00|180.00|180.00|0.00|0.00|1|\r\n";
  const std::string otherHolding =
      "ShareDividend|Coastal Mining Ltd|J CITIZEN|X0012345679|0.00|0.00|420.00|420.00|180.00|180.00|0.00|0.00|1|\r\n";
  const std::string fund =
      "ManagedFundDistribution|Harbour Funds|Growth Fund|MF7781|1200.00|1200.00|0.00|0.00|310.25|310.25|0.00|0.00|"
      "0.00|0.00|0.00|0.00|400.00|400.00|200.00|200.00|50.00|50.00|0.00|0.00|5.00|5.00|0.00|0.00|1|\r\n";
  const std::string child = "Child|4001234567|Citizen|Sam|Lee|1200.50|5230.00|5230.00|\r\n";
  const std::string otherChild = "Child|4001234568|Citizen|Alex||800.00|3100.00|3100.00|\r\n";
  SetFieldStr(2212, "20/07/2007");
  Jump(319);
  Named<QLineEdit>("edtPIC")->setText(platform::qt::ToQt(Password()));
  Scenario("dated=20/07/2007;childcare=1;slot3=" + child + otherChild + child + "Period|MET|01/07/2006|30/06/2007|\r\n" +
           ";slot5=" + account + account + otherAccount + ";slot7=" + fund + fund + ";slot9=" + holding + otherHolding +
           holding + ";slot13=" + payment + otherPeriod + payment);
  Press(Named<QPushButton>("btnLodge"));
  ASSERT_EQ(d.ScreenId(), 324) << LastMessage();

  const std::string once = " The download repeated a row; it is written once: ";
  struct Source {
    const char* item;
    std::string status;
    std::vector<std::string> rows;  // the names of the table's rows
    std::function<std::vector<std::string>()> written;
  };
  // The first cell of each row of a table of `width` cells a row.
  const auto names = [](int field, std::size_t width) {
    std::vector<std::string> out;
    if (const StringList* list = GetFieldLst(field))
      for (std::size_t i = 0; i < list->size(); i += width) out.push_back((*list)[i]);
    return out;
  };
  const Source sources[] = {
      {"Centrelink/DEST/DVA payments",
       "Data downloaded. View by clicking the Preview or Print button." + once +
           "NEWSTART ALLOWANCE from 01/07/2006 to 30/06/2007.",
       {"NEWSTART ALLOWANCE from 01/07/2006 to 30/06/2007", "NEWSTART ALLOWANCE from 01/07/2006 to 31/12/2006"},
       [&] { return names(401, 5); }},
      {"Bank Interest", "Data downloaded." + once + "Harbour Bank 062000 12345678.",
       {"Harbour Bank 062000 12345678", "Harbour Bank 062000 87654321"}, [&] { return names(409, 8); }},
      {"Share Dividends", "Data downloaded." + once + "Coastal Mining Ltd X0012345678.",
       {"Coastal Mining Ltd X0012345678", "Coastal Mining Ltd X0012345679"}, [&] { return names(508, 12); }},
      {"Managed Funds", "Data downloaded." + once + "Harbour Funds MF7781.",
       {"(Downloaded) Harbour Funds MF7781"},
       [] {
         std::vector<std::string> out;
         for (int row = 1; row <= WorksheetMaxRowKey(799); ++row) {
           LoadWorksheetRow(799, row);
           out.push_back(GetFieldStr(710));
         }
         ResetWorkingFields();
         return out;
       }},
      {"30% Child Care Tax Rebate", "Data downloaded." + once + "Sam Lee Citizen.", {"Sam Lee Citizen", "Alex Citizen"},
       [&] { return names(2076, 4); }},
  };
  auto* grid = Named<QTableWidget>("PrePopStatusGrid");
  ASSERT_NE(grid, nullptr);
  for (const Source& source : sources) {
    SCOPED_TRACE(source.item);
    std::string shown;
    for (int r = 0; r < grid->rowCount(); ++r)
      if (platform::qt::FromQt(grid->item(r, 0)->text()) == source.item) shown = platform::qt::FromQt(grid->item(r, 1)->text());
    EXPECT_EQ(shown, source.status);
    EXPECT_EQ(source.written(), source.rows);
  }
  EXPECT_EQ(GetFieldVal(73), 245) << "the interest of each account once";
  EXPECT_EQ(GetFieldInt(2284), 2) << "the accounts downloaded";
}

TEST_F(PrefillWizardTest, TheScreensKeepTheirControlsApart) {
  for (int id : {310, 311, 312, 315, 316, 317, 318, 319, 320, 321, 324, 325, 326, 6310, 6311, 6312, 6315, 6316, 6317,
                 6318, 6319, 6320, 6321, 6322, 6325}) {
    SCOPED_TRACE(id);
    SetFieldStr(2212, "20/07/2007");  // the status screen shows after a download only
    d.frame->NavigatingBack = true;
    Jump(id);
    ASSERT_EQ(d.ScreenId(), id);
    EXPECT_EQ(testing::BoundControlLayoutProblems(d.Screen()), std::vector<std::string>{});
  }
}

}  // namespace prefillwizardtest_cpp
}  // namespace ovix::shell
