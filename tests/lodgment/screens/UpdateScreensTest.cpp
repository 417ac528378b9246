// The update screens as the user meets them: the offer to check at the start of the
// interview, the check and download against a stand-in download site, the lodgment
// service's update notice and the screen after an update that was not installed.
#include <gtest/gtest.h>

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

#include "lodgment/ServerCommunication.h"
#include "lodgment/UpdateManager.h"
#include "lodgment/UpdateSignature.h"
#include "lodgment/UpdateSiteFixture.h"
#include "store/FieldStore.h"
#include "store/Utilities.h"

#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "shell/MainForm.h"
#include "shell/ScreenCatalogue.h"
#include "store/InterviewState.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
namespace updatescreenstest_cpp {

using platform::MsgResult;
using testing::InterviewDriver;
namespace fs = std::filesystem;

QPushButton* CheckButton() {
  return CurrentScreen ? CurrentScreen->findChild<QPushButton*>("btnCheckForUpdates") : nullptr;
}

TEST(UpdateOfferScreen, ShowsItsCaptionHelpAndButtonsAndIsRemembered) {
  InterviewDriver d;
  d.Show(51);
  ASSERT_EQ(d.ScreenClass(), "TAutoUpdate");
  EXPECT_EQ(d.Title(), "Updates to Ovix");
  EXPECT_EQ(d.Screen()->HelpContext, 85);
  EXPECT_TRUE(d.Visible(d.frame->BtnNext));
  EXPECT_TRUE(d.Visible(d.frame->BtnCancel));
  EXPECT_TRUE(d.Visible(d.frame->BtnIntHelp));
  EXPECT_FALSE(d.Visible(d.frame->BtnPrev));
  ASSERT_NE(CheckButton(), nullptr);
  EXPECT_EQ(CheckButton()->text().toStdString(), "Check for &updates");
  ASSERT_FALSE(d.History().empty());
  EXPECT_EQ(d.History().back(), 51);
}

TEST(UpdateOfferScreen, ScreenReaderUsersCanGoBack) {
  InterviewDriver d;
  SetScreenReaderMode(true);
  d.Show(51);
  const bool prev = d.Visible(d.frame->BtnPrev) && d.frame->BtnPrev->isEnabled();
  SetScreenReaderMode(false);
  EXPECT_TRUE(prev);
}

TEST(UpdateOfferScreen, NextSkipsTheCheckAndStartsTheInterview) {
  InterviewDriver d;
  d.returnFilesInFolder = true;
  d.Show(51);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 0);
  EXPECT_EQ(d.ScreenClass(), "TWelcome00");
  EXPECT_TRUE(d.Messages().empty());
}

constexpr const char* kBase = "https://downloads.test/content/downloads/ovix2007";
const std::string kControlAddress = std::string(kBase) + "/ovixupdate.txt";
constexpr const char* kNoUpdates = "There are no updates available for your system.";
constexpr const char* kQuestion = "Updates are available for your system.\rDo you wish to download them from the Fiscora?";
constexpr const char* kStillConnected =
    "An internet connection with the Fiscora still exists.\rThis connection must be closed before leaving the screen.";

// The interview with this installation at version 1.0.0.5 and the maker's site standing in.
class UpdateScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(programFolder.isValid());
    installation = std::make_unique<testing::UpdateInstallation>(programFolder.path().toStdString() + "/ovix2007.exe");
    settings.values[UpdateHostSetting] = "downloads.test";
    settings.values[UpdatePublicKeySetting] = signer.publicPem;
    d.returnFilesInFolder = true;
  }
  void TearDown() override {
    installation.reset();
    SetFieldStr(UpdateNoticeField, "");
  }
  // Publishes a module installer (for the installed capital gains module) and the signed control file.
  void PublishModuleUpdate(const std::string& body = "module installer") {
    site.files[std::string(kBase) + "/files/cgtsetup.exe"] = {200, body};
    site.PublishControlFile(kControlAddress,
                            "OVIX, ovixcgt2007.dll, 0, 1.0.0.6, " + std::to_string(body.size()) +
                                ", , files/cgtsetup.exe, " + Sha256Hex(body) + "\n",
                            signer);
  }
  void CheckFromTheOffer() {
    d.Show(51);
    ASSERT_NE(CheckButton(), nullptr);
    CheckButton()->click();
    d.Settle();
  }

  testing::FakeSettings settings;
  QTemporaryDir programFolder;
  InterviewDriver d;
  testing::UpdateSigner signer;
  testing::FakeUpdateSite site;
  std::unique_ptr<testing::UpdateInstallation> installation;
};

TEST_F(UpdateScreensTest, NoUpdateForThisEditionSaysSoAndStartsTheInterview) {
  site.PublishControlFile(kControlAddress, "Nuva, nuva2007.exe, 0, 9.0.0.0, 5, , files/nuva.exe, 00\n", signer);
  CheckFromTheOffer();
  EXPECT_EQ(d.Messages(), std::vector<std::string>{kNoUpdates});
  EXPECT_EQ(d.ScreenId(), 0);
  EXPECT_EQ(d.ScreenClass(), "TWelcome00");
  EXPECT_FALSE(DataModified);
}

TEST_F(UpdateScreensTest, FromTheOfferTheDownloadIsAskedAndNoLeadsToScreen53) {
  PublishModuleUpdate();
  d.Answer(MsgResult::No);
  CheckFromTheOffer();
  EXPECT_EQ(d.Messages(), std::vector<std::string>{kQuestion});
  EXPECT_EQ(d.ScreenId(), 53);
  EXPECT_EQ(d.ScreenClass(), "TfrmCommunicationError");
  EXPECT_EQ(d.Title(), "Updates to Ovix");
  EXPECT_EQ(site.requested.size(), 2u);  // the control file and its signature only
  EXPECT_TRUE(installation->started.empty());
  // Next: the screen before the offer, which is none, so the start of the interview.
  d.Next();
  EXPECT_EQ(d.ScreenId(), 0);
}

TEST_F(UpdateScreensTest, TheServerNoticeLeadsToADownloadWithoutAQuestion) {
  PublishModuleUpdate();
  SetFieldStr(UpdateNoticeField, "Ovix must be updated before you can lodge.");
  d.Show(52);
  ASSERT_EQ(d.ScreenClass(), "TfrmProceedWithPatching");
  EXPECT_EQ(d.Screen()->HelpContext, 85);
  EXPECT_TRUE(d.Visible(d.frame->BtnIntHelp));
  d.Next();
  ASSERT_FALSE(d.dialogs.shown.empty());
  EXPECT_EQ(d.dialogs.shown[0].text, "Ovix must be updated before you can lodge.");
  EXPECT_EQ(d.dialogs.shown[0].helpContext, 85);
  EXPECT_EQ(d.dialogs.shown[0].buttons, platform::mbOK | platform::mbHelp) << "OK and Help";
  EXPECT_EQ(GetFieldStr(UpdateNoticeField), "");
  EXPECT_EQ(d.Messages().size(), 1u);  // no question about downloading
  EXPECT_EQ(installation->started, std::vector<std::string>{"cgtsetup.exe"});
  EXPECT_TRUE(InstallerStarted);
  EXPECT_GE(installation->endRequests, 1);
}

TEST_F(UpdateScreensTest, ErrorsAreShownOnceAndLeadToScreen53) {
  CheckFromTheOffer();  // nothing published: the control file is not found
  ASSERT_EQ(d.Messages().size(), 1u);
  EXPECT_EQ(d.Messages()[0], "Error checking web updates: \rUpdate control file not found at " + kControlAddress);
  EXPECT_EQ(d.ScreenId(), 53);
}

TEST_F(UpdateScreensTest, AForgedControlFileDownloadsAndStartsNothing) {
  testing::UpdateSigner stranger;
  site.files[std::string(kBase) + "/files/cgtsetup.exe"] = {200, "evil"};
  site.PublishControlFile(kControlAddress, "OVIX, ovixcgt2007.dll, 0, 1.0.0.6, 4, , files/cgtsetup.exe, " +
                                               Sha256Hex("evil") + "\n", stranger);
  CheckFromTheOffer();
  ASSERT_EQ(d.Messages().size(), 1u);
  EXPECT_EQ(d.Messages()[0].rfind("Error checking web updates: \rUpdate control file ovixupdate.txt is not signed", 0), 0u);
  EXPECT_TRUE(installation->started.empty());
  EXPECT_EQ(site.requested.size(), 2u);
  EXPECT_EQ(d.ScreenId(), 53);
}

TEST_F(UpdateScreensTest, ClosingTheProgramDuringTheDownloadIsRefused) {
  PublishModuleUpdate(std::string(3 * 4096, 'x'));
  d.Answer(MsgResult::Yes);
  bool stillOpen = false;
  int screenDuring = 0;
  site.onPiece = [&](const std::string& url, long long received) {
    if (!url.ends_with("cgtsetup.exe") || received != 4096) return;
    // The download shows its progress while it runs.
    auto* bar = d.Screen()->findChild<QProgressBar*>();
    EXPECT_TRUE(bar && bar->isVisibleTo(d.Screen()));
    d.main->close();
    stillOpen = d.main->isVisible();
    screenDuring = d.ScreenId();
  };
  CheckFromTheOffer();
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(screenDuring, 50);
  ASSERT_EQ(d.Messages().size(), 2u);
  EXPECT_EQ(d.Messages()[1], kStillConnected);
  EXPECT_EQ(installation->started, std::vector<std::string>{"cgtsetup.exe"});
}

TEST_F(UpdateScreensTest, CancelledDownloadEndsOnScreen53WithoutAnErrorBox) {
  PublishModuleUpdate(std::string(3 * 4096, 'x'));
  d.Answer(MsgResult::Yes);
  site.onPiece = [&](const std::string& url, long long received) {
    if (!url.ends_with("cgtsetup.exe") || received != 4096) return;
    auto* cancel = d.Screen()->findChild<QPushButton*>("btnCancelDownload");
    ASSERT_NE(cancel, nullptr);
    cancel->click();
  };
  CheckFromTheOffer();
  EXPECT_EQ(d.Messages(), std::vector<std::string>{kQuestion});
  EXPECT_EQ(d.ScreenId(), 53);
  EXPECT_TRUE(installation->started.empty());
  EXPECT_FALSE(InstallerStarted);
}

TEST_F(UpdateScreensTest, Screen53LeadsBackToTheScreenBeforeTheLastOne) {
  struct Case {
    std::vector<int> history;
    int expected;
  } cases[] = {{{}, 0}, {{51}, 0}, {{51, 8203}, 0}, {{41, 42, 8203}, 42}};
  for (const Case& c : cases) {
    d.Show(53);
    ScreenHistory = c.history;
    d.Next();
    EXPECT_EQ(d.Section() * 100 + d.SubScreen(), c.expected) << c.history.size();
  }
}

}  // namespace updatescreenstest_cpp
}  // namespace ovix::shell
