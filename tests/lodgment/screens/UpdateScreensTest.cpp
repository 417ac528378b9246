// The update screens as the user meets them: the offer to check at the start of the
// interview and where each of its buttons leads.
#include <gtest/gtest.h>

#include <QPushButton>

#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "shell/MainForm.h"
#include "shell/ScreenCatalogue.h"
#include "store/InterviewState.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
namespace updatescreenstest_cpp {

using testing::InterviewDriver;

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

TEST(UpdateOfferScreen, CheckForUpdatesGoesToTheCheck) {
  InterviewDriver d;
  // The check itself stays out of this test: a plain screen stands in for it.
  RegisterScreenClass("TWebDownload_50", [](QWidget* owner) { return CreateScreen<TChildForm>(owner, "stand-in"); });
  d.Show(51);
  ASSERT_NE(CheckButton(), nullptr);
  CheckButton()->click();
  d.Settle();
  EXPECT_EQ(d.ScreenId(), 50);
  EXPECT_EQ(d.ScreenClass(), "stand-in");
  EXPECT_EQ(d.History().back(), 51);
}

}  // namespace updatescreenstest_cpp
}  // namespace ovix::shell
