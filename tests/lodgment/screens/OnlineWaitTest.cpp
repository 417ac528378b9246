// The online steps of the lodgment road as a taxpayer meets them at the window, against
// the stand-in Fiscora library: a library that does not answer, or does not start, leaves
// the window alive, with the wait shown and a Cancel button, and gives up at the time
// limit; a return without a file is saved first; and the connect prompt comes once in a
// lodgment.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "lodgment/LodgeReturn.h"
#include "lodgment/ServerBridgeFixture.h"
#include "lodgment/VrxTestSupport.h"
#include "lodgment/screens/LodgmentScreenKit.h"
#include "platform/WorkFolder.h"
#include "platform/qt/QtText.h"
#include "prefill/screens/ConnectToInternetForm.h"
#include "shell/FrameWnd.h"
#include "shell/MainForm.h"
#include "shell/SaveBox.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/LibraryFile.h"
#include "store/ReturnFile.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/PeerConnection.h"
#include "support/ui/WhenShown.h"

namespace ovix::shell {
namespace onlinewaittest_cpp {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::InterviewDriver;
using testing::WhenShown;

constexpr auto IsWaitWindow = testing::IsServerWaitWindow;
bool IsConnectPrompt(QWidget* w) { return dynamic_cast<TConnectToInternetForm*>(w) != nullptr; }

class OnlineWaitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("FISCORA_PEER_SCENARIO");
    testing::ConnectInterviewToPeer(settings, prompt);
    lodgment::vrxtest::ResetWriterState();
    folder = fs::temp_directory_path() / ("ovix-onlinewait-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder / "returns");
    platform::SetWorkFolder((folder / "work").string());
    testing::RegisteringTaxpayer();
    DataFileName = (folder / "returns" / "citizen.tax").string();
    SaveReturnFile(DataFileName);
  }
  void TearDown() override {
    probe.Release();
    EXPECT_TRUE(WaitForServerLibraryToReturn(10s));
    testing::DisconnectInterviewFromPeer();
    DataFileName.clear();
    platform::SetWorkFolder("");
    fs::remove_all(folder);
    lodgment::vrxtest::ResetWriterState();
  }
  static void Scenario(const std::string& s) { setenv("FISCORA_PEER_SCENARIO", s.c_str(), 1); }
  // Presses the interview window's Next with the mouse.
  void PressNext() {
    QTest::mouseClick(FrameWnd->BtnNext, Qt::LeftButton);
    d.Settle();
  }
  // From the declaration to the verification screen.
  void ToVerification() {
    d.Jump(8204);
    d.Yes();
    ASSERT_EQ(d.ScreenId(), 8205);
  }

  fs::path folder;
  InterviewDriver d;
  testing::FakeSettings settings;
  testing::ScriptedPrompt prompt;
  testing::PeerProbe probe;
  testing::FixedClock clock{dates::EncodeDate(2007, 9, 14) + 0.5};
  testing::SeededRandom random{5};
};

// The library does not answer. The window goes on working: the wait shows its progress
// and Cancel; Cancel, or the time limit, leaves the return and the screen as they were,
// gives the buttons back, and the answer that comes later changes nothing.
TEST_F(OnlineWaitTest, AWaitThatIsCancelledOrTimesOutChangesNothing) {
  struct Case {
    const char* name;
    const char* timeLimit;
    bool cancel;
    const char* box;  // the start of the box shown afterwards; nullptr: none
  };
  const Case cases[] = {
      {"Cancel", "120", true, nullptr},
      {"time limit", "1", false, "The Fiscora did not answer within 1 second, so Ovix stopped waiting."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings.values[ServerTimeLimitSetting] = c.timeLimit;
    ToVerification();
    const FieldStoreCopy before = CopyFieldStore();
    d.dialogs.shown.clear();
    Scenario("block=10000");
    bool readable = false;
    WhenShown wait(IsWaitWindow, [&](QDialog* w) {
      // What the wait window shows: its text, the seconds waited of the limit, Cancel.
      auto* text = w->findChild<QLabel*>("ServerWaitText");
      auto* bar = w->findChild<QProgressBar*>("ServerWaitProgress");
      auto* cancel = w->findChild<QPushButton*>("btnServerWaitCancel");
      ASSERT_TRUE(text && bar && cancel);
      readable = text->isVisible() && text->text() == "Waiting for the Fiscora to answer." && bar->isVisible() &&
                 bar->maximum() == std::stoi(c.timeLimit) && cancel->isVisible() && cancel->isEnabled();
      EXPECT_FALSE(FrameWnd->BtnNext->isEnabled()) << "the navigation is locked while the request is out";
      if (c.cancel) QTest::mouseClick(cancel, Qt::LeftButton);
    });
    PressNext();
    EXPECT_EQ(wait.shown, 1);
    EXPECT_TRUE(readable);
    EXPECT_EQ(d.ScreenId(), 8205) << "the screen stays";
    EXPECT_TRUE(FrameWnd->BtnNext->isEnabled());
    EXPECT_TRUE(FrameWnd->BtnPrev->isEnabled());
    EXPECT_TRUE(FieldStoreEquals(before)) << "the return changed";
    EXPECT_TRUE(VerifiedTFN.empty());
    if (c.box) {
      ASSERT_EQ(d.Messages().size(), 1u);
      EXPECT_EQ(d.Messages()[0].rfind(c.box, 0), 0u) << d.Messages()[0];
    } else {
      EXPECT_TRUE(d.Messages().empty()) << d.Messages().front();
    }
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the wait window is gone";

    // The answer comes after all: it is thrown away.
    probe.Release();
    ASSERT_TRUE(WaitForServerLibraryToReturn(10s));
    d.Settle();
    EXPECT_EQ(d.ScreenId(), 8205);
    EXPECT_TRUE(FieldStoreEquals(before));
    EXPECT_TRUE(VerifiedTFN.empty());

    // And the next try goes through.
    unsetenv("FISCORA_PEER_SCENARIO");
    PressNext();
    EXPECT_EQ(d.ScreenId(), 8208) << (d.Messages().empty() ? "" : d.Messages().back());
  }
}

// A library whose start never ends as it loads. The window goes on working: the wait
// shows with Cancel and says that it waits for the library to start (nothing has been
// sent); Cancel leaves the return and the screen as they were and says that only a
// restart ends the library's start; the next try says so again instead of freezing.
TEST_F(OnlineWaitTest, ALibraryThatNeverStartsLeavesTheWindowWorking) {
  testing::StartGate gate((folder / "start-gate").string());
  settings.values[ServerLibrarySetting] = testing::PeerSlowStartPath;
  ToVerification();
  const FieldStoreCopy before = CopyFieldStore();
  d.dialogs.shown.clear();
  gate.Close();
  QString said;
  WhenShown wait(IsWaitWindow, [&](QDialog* w) {
    auto* text = w->findChild<QLabel*>("ServerWaitText");
    ASSERT_TRUE(text && text->isVisible());
    said = text->text();
    auto* cancel = w->findChild<QPushButton*>("btnServerWaitCancel");
    ASSERT_TRUE(cancel && cancel->isVisible() && cancel->isEnabled());
    QTest::mouseClick(cancel, Qt::LeftButton);
  });
  PressNext();
  EXPECT_EQ(wait.shown, 1);
  EXPECT_EQ(said.toStdString(), "Waiting for the secure-communication library to start. Nothing has been sent yet.");
  EXPECT_EQ(d.ScreenId(), 8205) << "the screen stays";
  EXPECT_TRUE(FrameWnd->BtnNext->isEnabled());
  EXPECT_TRUE(FieldStoreEquals(before)) << "the return changed";
  const std::string restart =
      "Ovix cannot stop the library while it starts: close Ovix and start it again before you try again.";
  ASSERT_EQ(d.Messages().size(), 1u);
  EXPECT_EQ(d.Messages()[0].rfind("An error has occurred during the security initialisation process\r\n\r\nYou "
                                  "stopped waiting for the secure-communication library to start. " + restart,
                                  0),
            0u)
      << d.Messages()[0];
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the wait window is gone";

  // Trying again while the start still has not ended says so at once.
  PressNext();
  EXPECT_EQ(wait.shown, 1);
  ASSERT_EQ(d.Messages().size(), 2u);
  EXPECT_NE(d.Messages()[1].find("has still not started since Ovix stopped waiting for it. " + restart),
            std::string::npos)
      << d.Messages()[1];
  EXPECT_EQ(d.ScreenId(), 8205);

  // Once the start has ended after all, the next try goes through.
  gate.Open();
  ASSERT_TRUE(WaitForServerLibraryToReturn(10s));
  settings.values[ServerLibrarySetting] = testing::PeerPath;
  PressNext();
  EXPECT_EQ(d.ScreenId(), 8208) << (d.Messages().empty() ? "" : d.Messages().back());
}

// A library that widens the file-creation mask as it starts (here to 0) and whose start
// never ends: once the wait is given up, by Cancel or at the time limit, the program has
// its own mask again, so that a file the window makes afterwards is the user's alone.
TEST_F(OnlineWaitTest, AStartGivenUpLeavesTheProgramItsOwnFileCreationMask) {
  testing::StartGate gate((folder / "start-gate").string());
  settings.values[ServerLibrarySetting] = testing::PeerSlowStartPath;
  const mode_t own = ::umask(077);
  setenv("FISCORA_PEER_START_MASK", "0", 1);
  struct Case {
    const char* name;
    const char* timeLimit;
    bool cancel;
  };
  for (const Case c : {Case{"Cancel", "120", true}, Case{"time limit", "1", false}}) {
    SCOPED_TRACE(c.name);
    settings.values[ServerTimeLimitSetting] = c.timeLimit;
    ToVerification();
    gate.Close();
    WhenShown wait(IsWaitWindow, [&](QDialog* w) {
      // The library has changed the mask once it waits at the gate.
      for (int i = 0; i < 500 && !gate.Waiting(); ++i) std::this_thread::sleep_for(10ms);
      if (c.cancel) QTest::mouseClick(w->findChild<QPushButton*>("btnServerWaitCancel"), Qt::LeftButton);
    });
    PressNext();
    EXPECT_EQ(wait.shown, 1);
    EXPECT_EQ(d.ScreenId(), 8205);
    EXPECT_EQ(FileCreationMask(), 077u) << "the library's mask outlived the wait";
    const QString made = QString::fromStdString((folder / (std::string(c.name) + ".txt")).string());
    QFile file(made);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(QFile::permissions(made) & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
              QFile::Permissions());
    gate.Open();
    ASSERT_TRUE(WaitForServerLibraryToReturn(10s));
  }
  unsetenv("FISCORA_PEER_START_MASK");
  ::umask(own);
}

// A return that has no file yet is saved through the Save box before the library is
// loaded; a taxpayer who cancels the box is told why nothing was sent.
TEST_F(OnlineWaitTest, AReturnWithoutAFileIsSavedFirst) {
  testing::ReturnFolderScope returns((folder / "returns").string());
  ToVerification();
  DataFileName.clear();
  int saveBoxes = 0;
  std::string typedName;
  d.main->ExecSaveBox = [&](TfrmSaveBox& box) {
    ++saveBoxes;
    if (typedName.empty()) return false;
    box.edtFName->setText(platform::qt::ToQt(typedName));
    box.btnAction->click();
    return box.result() == QDialog::Accepted;
  };
  const int calls = probe.CallCount();
  PressNext();
  EXPECT_EQ(saveBoxes, 1);
  EXPECT_EQ(probe.CallCount(), calls) << "nothing was sent";
  EXPECT_EQ(d.ScreenId(), 8205);
  ASSERT_FALSE(d.Messages().empty());
  EXPECT_EQ(d.Messages().back(), "Your return must be saved to a file before Ovix connects to the Fiscora.");
  EXPECT_TRUE(FrameWnd->BtnNext->isEnabled());

  typedName = "jo";
  PressNext();
  EXPECT_EQ(saveBoxes, 2);
  EXPECT_EQ(d.ScreenId(), 8208) << d.Messages().back();
  EXPECT_EQ(fs::path(DataFileName), folder / "returns" / "JO.TAX");
  EXPECT_TRUE(fs::exists(DataFileName));
}

// Verifying, registering and lodging are one online session: the taxpayer is asked to
// connect once, with the real prompt. Coming back through the declaration begins a new
// session, which asks again.
TEST_F(OnlineWaitTest, TheConnectPromptComesOnceInALodgment) {
  InstallQtConnectPrompt();
  WhenShown connect(IsConnectPrompt, [](QDialog* form) {
    QTest::mouseClick(form->findChild<QPushButton*>("OkayButton"), Qt::LeftButton);
  });
  Scenario("firsttime=1");
  ToVerification();
  PressNext();
  ASSERT_EQ(d.ScreenId(), 8207) << (d.Messages().empty() ? "" : d.Messages().back());
  EXPECT_EQ(connect.shown, 1);

  ToVerification();
  PressNext();
  ASSERT_EQ(d.ScreenId(), 8207) << (d.Messages().empty() ? "" : d.Messages().back());
  EXPECT_EQ(connect.shown, 2) << "a new session asks again";
  PressNext();
  ASSERT_EQ(d.ScreenId(), 8211) << (d.Messages().empty() ? "" : d.Messages().back());
  PressNext();
  ASSERT_EQ(d.ScreenId(), 8213);
  QTest::mouseClick(d.Screen()->findChild<QPushButton*>("btnLodge"), Qt::LeftButton);
  d.Settle();
  ASSERT_EQ(d.ScreenId(), 8219) << (d.Messages().empty() ? "" : d.Messages().back());
  EXPECT_EQ(connect.shown, 2) << "verifying, registering, the token and the lodgment: one prompt";
}

}  // namespace onlinewaittest_cpp
}  // namespace ovix::shell
