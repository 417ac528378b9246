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

// Help asked for from a window kept above the others (the print preview) opens above it,
// not hidden behind it; asked for from an ordinary window, it is an ordinary window again.
TEST_F(HelpWindowTest, HelpOpensAboveTheWindowItWasAskedFrom) {
  for (const bool onTop : {true, false, true}) {
    QWidget from(nullptr, Qt::Window);
    from.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    from.show();
    QApplication::setActiveWindow(&from);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&from));
    ShowHelpTopic(345);
    EXPECT_TRUE(HelpWindow()->isVisible());
    EXPECT_EQ(HelpWindow()->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop) << "asked from above: " << onTop;
  }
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

// The help window as the keyboard help describes it: it opens with the topic's text ready
// to read (the focus on it, named by the topic's title), Tab goes to the text's first link
// and Enter follows it, Alt+B, Alt+F and Alt+C go back, forward and to the contents.
TEST_F(HelpWindowTest, TheKeysTheKeyboardHelpNamesWorkInTheWindow) {
  ShowHelpTopic(345);
  QWidget* window = HelpWindow();
  QApplication::setActiveWindow(window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  QTextBrowser* text = HelpBrowser();
  EXPECT_EQ(QApplication::focusWidget(), text);
  EXPECT_EQ(text->accessibleName(), "Screen resolution");
  QTest::keyClick(text, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), text);
  EXPECT_TRUE(text->textCursor().charFormat().isAnchor() || text->textCursor().hasSelection());
  QTest::keyClick(text, Qt::Key_Return);
  EXPECT_EQ(HelpWindowTopic(), 562);
  EXPECT_EQ(text->accessibleName(), "Changing the taskbar settings");
  struct Case {
    Qt::Key key;
    int topic;
  };
  for (const Case c : {Case{Qt::Key_B, 345}, Case{Qt::Key_F, 562}, Case{Qt::Key_C, 0}}) {
    QTest::keyClick(QApplication::focusWidget(), c.key, Qt::AltModifier);
    // A button's key presses it a moment later, as it is seen pressed.
    EXPECT_TRUE(QTest::qWaitFor([&c] { return HelpWindowTopic() == c.topic; }, 2000))
        << QKeySequence(c.key | Qt::AltModifier).toString().toStdString();
    EXPECT_EQ(QApplication::focusWidget(), text);
  }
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
