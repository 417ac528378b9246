#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

#include "platform/qt/QtPlatform.h"

namespace ovix::platform::qt {
namespace {

class HelpWindowTest : public ::testing::Test {
 protected:
  void TearDown() override { CloseHelpWindow(); }
  static QString Shown() { return HelpBrowser()->toPlainText(); }
};

TEST_F(HelpWindowTest, ShowHelpOpensTheTopicOfTheContext) {
  QtShell shell;
  ASSERT_TRUE(HelpTopicExists(345));
  shell.ShowHelp(345);
  EXPECT_EQ(HelpWindowTopic(), 345);
  EXPECT_TRUE(HelpWindow()->isVisible());
  EXPECT_EQ(HelpWindow()->windowTitle(), "Ovix 2007 Help");
  EXPECT_TRUE(Shown().contains("Screen resolution")) << Shown().toStdString();
  // The same window shows the next topic.
  QWidget* first = HelpWindow();
  shell.ShowHelp(562);
  EXPECT_EQ(HelpWindow(), first);
  EXPECT_TRUE(Shown().contains("Changing the taskbar settings"));
}

TEST_F(HelpWindowTest, ATopicNotWrittenYetSaysSo) {
  ASSERT_FALSE(HelpTopicExists(98765));
  ShowHelpTopic(98765);
  EXPECT_EQ(HelpWindowTopic(), 98765);
  EXPECT_TRUE(Shown().contains("This help topic has not been written yet (topic 98765).")) << Shown().toStdString();
}

TEST_F(HelpWindowTest, ContentsListEveryWrittenTopicAsALink) {
  const std::vector<int> topics = HelpTopicNumbers();
  ASSERT_FALSE(topics.empty());
  EXPECT_TRUE(std::is_sorted(topics.begin(), topics.end()));
  const std::string contents = HelpTopicHtml(0);
  EXPECT_NE(contents.find("Ovix 2007 Help"), std::string::npos);
  EXPECT_EQ(contents.find("<!--topics-->"), std::string::npos);
  for (int n : topics) EXPECT_NE(contents.find("href=\"" + std::to_string(n) + ".html\""), std::string::npos) << n;
  EXPECT_NE(contents.find(">Screen resolution</a>"), std::string::npos);
}

TEST_F(HelpWindowTest, LinksBetweenTopicsOpenTheLinkedTopic) {
  ShowHelpTopic(345);
  auto* browser = HelpBrowser();
  emit browser->anchorClicked(QUrl("562.html"));
  EXPECT_EQ(HelpWindowTopic(), 562);
  emit browser->anchorClicked(QUrl("contents.html"));
  EXPECT_EQ(HelpWindowTopic(), 0);
  // Anything that is neither a topic nor a web address is ignored.
  emit browser->anchorClicked(QUrl("file:///etc/passwd"));
  EXPECT_EQ(HelpWindowTopic(), 0);
}

TEST_F(HelpWindowTest, BackForwardAndContentsWalkTheTopicsShown) {
  ShowHelpTopic(345);
  auto* w = HelpWindow();
  auto* back = w->findChild<QPushButton*>("BackButton");
  auto* forward = w->findChild<QPushButton*>("ForwardButton");
  auto* contents = w->findChild<QPushButton*>("ContentsButton");
  ASSERT_TRUE(back && forward && contents);
  EXPECT_FALSE(back->isEnabled());
  emit HelpBrowser()->anchorClicked(QUrl("562.html"));
  contents->click();
  EXPECT_EQ(HelpWindowTopic(), 0);
  EXPECT_TRUE(Shown().contains("Screen resolution"));
  back->click();
  EXPECT_EQ(HelpWindowTopic(), 562);
  back->click();
  EXPECT_EQ(HelpWindowTopic(), 345);
  EXPECT_FALSE(back->isEnabled());
  forward->click();
  EXPECT_EQ(HelpWindowTopic(), 562);
  EXPECT_TRUE(forward->isEnabled());
  // A new topic drops the ones ahead.
  ShowHelpTopic(345);
  EXPECT_FALSE(forward->isEnabled());
  back->click();
  EXPECT_EQ(HelpWindowTopic(), 562);
}

TEST_F(HelpWindowTest, EscapeClosesTheWindow) {
  ShowHelpTopic(345);
  QPointer<QWidget> window = HelpWindow();
  QApplication::setActiveWindow(window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  HelpBrowser()->setFocus();
  QTest::keyClick(HelpBrowser(), Qt::Key_Escape);
  EXPECT_TRUE(!window || !window->isVisible());
}

}  // namespace
}  // namespace ovix::platform::qt
