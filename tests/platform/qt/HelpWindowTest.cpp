/*
 * Drives the one help window and checks which topic it shows, what text it holds and how the user
 * moves between topics. Requests enter through ShowHelp or ShowHelpTopic, and later steps through
 * link signals, button clicks or keys; HelpWindowTopic and the browser's text then tell where the
 * window ended up. The window and its trail of visited topics outlive a single call, so the order
 * of requests within a test matters. Each test leaves by closing the window, which lets the next
 * start with no topics behind it.
 */
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <vector>
#include <gtest/gtest.h>

#include "platform/qt/QtPlatform.h"
#include "store/StartupSettings.h"

namespace ovix::platform::qt {
namespace {

// The fixture holds no window of its own: the tests reach it through free functions, so what one
// test opened would still be there for the next without the close in TearDown.
class HelpWindowTest : public ::testing::Test {
 protected:
  void TearDown() override { CloseHelpWindow(); }
  // The text without its markup, so an expected phrase matches even where a link or bold words
  // fall inside it.
  static QString Shown() { return HelpBrowser()->toPlainText(); }
};

TEST_F(HelpWindowTest, ShowHelpOpensTheTopicOfTheContext) {
  QtShell shell;
  // Without a written page for 345 the window would show the notice for unwritten topics, and the
  // text checks below would fail for a misleading reason.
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
  // The help window stays open between passes. The first pass opens it on top, the second must
  // take the flag off that window and the third must put it back on.
  for (const bool onTop : {true, false, true}) {
    QWidget from(nullptr, Qt::Window);
    from.setWindowFlag(Qt::WindowStaysOnTopHint, onTop);
    from.show();
    QApplication::setActiveWindow(&from);
    // Activation arrives through the event loop, so it has to be waited for. ShowHelpTopic gets
    // only a topic number; which window asked is set up here by making it the active one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&from));
    ShowHelpTopic(345);
    EXPECT_TRUE(HelpWindow()->isVisible());
    EXPECT_EQ(HelpWindow()->windowFlags().testFlag(Qt::WindowStaysOnTopHint), onTop) << "asked from above: " << onTop;
  }
}

// The topics that name the income year, its range of years or one of its dates take them
// from the year's text variables, and the window shows them as the words they always were.
TEST_F(HelpWindowTest, TopicsShowTheYearAndItsDatesInWords) {
  InitTextVariables();
  // The phrases are written out for one income year and change with it. That year runs from 1 July
  // 2006 to 30 June 2007 and contains February 2007, which has 28 days, hence the 365 days
  // expected in topic 612.
  const struct {
    int topic;
    std::vector<const char*> texts;
  } cases[] = {
      {0, {"Ovix 2007 takes you through your 2007 tax return one question at a time."}},
      {11, {"your individual tax return for the 2007 income year (1 July 2006 to 30 June 2007)."}},
      {23, {"year 2006-2007. If you do not meet one of them"}},
      {42, {"you had a spouse on 30 June 2007, your spouse died during the year"}},
      {45, {"for 183 days or more in 2006-2007, or for fewer days"}},
      {47, {"you paid for yourself and your dependants in 2006-2007,"}},
      {75, {"If you became or stopped being an Australian resident during 2006-2007, your tax-free threshold"}},
      {104, {"If you have already started your 2007 return, click Yes"}},
      {113, {"Only loans of the years 1993 to 2002 are repaid through the tax system in 2006-2007."}},
      {219, {"a man of 65 or a woman of 63 on 30 June 2007, or by a veteran"}},
      {220, {"If you turned 55 during 2006-2007, only the amount", "Ovix takes 1 March 2007 as your 55th birthday."}},
      {283, {"If your notice of assessment for 2005-2006 shows a landcare"}},
      {291, {"Australian residents who were 55 or older on 30 June 2007 and"}},
      {293, {"Fiscora's guidance for the 2007 income year."}},
      {296, {"A HECS debt became part of your HELP debt on 1 June 2006."}},
      {438, {"at any time during 2006-2007. The family income threshold"}},
      {442, {"Enter the number of days of 2006-2007 on which you were not liable"}},
      {473,
       {"approved care in the year from 1 July 2005 to 30 June 2006, when the care",
        "the person who was your spouse on 30 June 2007. If you are not sure",
        "no spouse for you on 30 June 2007, answer the question about a spouse"}},
      {571,
       {"Your 2007 return covers the income year from 1 July 2006 to 30 June 2007.",
        "Lodge your return by 31 October 2007, unless a registered tax agent"}},
      {612,
       {"the number of days of 2006-2007 you were in each category; for the whole year enter 365.",
        "cannot be more than 365:"}},
      {685, {"If you were under 18 on 30 June 2007, income other than"}},
      {796, {"maintained during 2006-2007. Only an Australian resident"}},
      {844,
       {"5.87% a year from 1 July 2006, 6.19% from 1 October 2006 and 6.37% from 1 January 2007.",
        "or due after 30 September 2007, earns no interest."}},
      {849, {"lie in the income year, 1 July 2006 to 30 June 2007."}},
      {881, {"your information statement of June 2007, (b) the debts of the second half of 2006 on"}},
      {920,
       {"must cover every day from 1 July 2006 to 30 June 2007, without a gap.",
        "A date before 1 July 2006 or after 30 June 2007 is changed to the first or last day of the year"}},
      {999, {"By 31 October 2007, unless a registered tax agent lodges it for you."}},
      {1076,
       {"for the whole of 2006-2007.", "both within 1 July 2006 to 30 June 2007, the last day",
        "type 01/07/2006 as the first day; if to the end of it, 30/06/2007 as the last."}},
      {1081, {"only if you had a spouse on 30 June 2007, or your spouse died"}},
      {1502, {"the tool's import file for 2007.", "the file may not be the 2007 import file of your tool"}},
  };
  for (const auto& c : cases) {
    ShowHelpTopic(c.topic);
    // Stops at a wrong topic, since comparing its phrases with another page would only add noise.
    ASSERT_EQ(HelpWindowTopic(), c.topic);
    // Line breaks and runs of spaces become single spaces, so a phrase is found even where the
    // page breaks it over two lines.
    const QString shown = Shown().simplified();
    for (const char* text : c.texts) EXPECT_TRUE(shown.contains(QString::fromUtf8(text))) << c.topic << ": " << text;
    // Checked over the whole page, so a variable left unreplaced outside the listed phrases is
    // noticed too.
    EXPECT_FALSE(shown.contains(QStringLiteral("@"))) << c.topic << ": " << shown.toStdString();
  }
}

TEST_F(HelpWindowTest, ATopicNotWrittenYetSaysSo) {
  ASSERT_FALSE(HelpTopicExists(98765));
  ShowHelpTopic(98765);
  // The window keeps the number asked for instead of falling back to the contents, and the notice
  // repeats it.
  EXPECT_EQ(HelpWindowTopic(), 98765);
  EXPECT_TRUE(Shown().contains("This help topic has not been written yet (topic 98765).")) << Shown().toStdString();
}

TEST_F(HelpWindowTest, ContentsListEveryWrittenTopicAsALink) {
  const std::vector<int> topics = HelpTopicNumbers();
  ASSERT_FALSE(topics.empty());
  EXPECT_TRUE(std::is_sorted(topics.begin(), topics.end()));
  const std::string contents = HelpTopicHtml(0);
  EXPECT_NE(contents.find("Ovix 2007 Help"), std::string::npos);
  // The marker is the place for the list of links and must not survive in the finished page.
  EXPECT_EQ(contents.find("<!--topics-->"), std::string::npos);
  // Topic 345, for example, must appear as href="345.html", the same form of address that the
  // links between topics use.
  for (int n : topics) EXPECT_NE(contents.find("href=\"" + std::to_string(n) + ".html\""), std::string::npos) << n;
  EXPECT_NE(contents.find(">Screen resolution</a>"), std::string::npos);
}

TEST_F(HelpWindowTest, LinksBetweenTopicsOpenTheLinkedTopic) {
  ShowHelpTopic(345);
  auto* browser = HelpBrowser();
  // Emitting the signal stands in for a click and needs no position on the page. The connected
  // code runs before emit returns, so the topic can be checked at once.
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
  // A button that is not found by its object name ends the test here, before the null pointer is
  // used.
  ASSERT_TRUE(back && forward && contents);
  EXPECT_FALSE(back->isEnabled());
  emit HelpBrowser()->anchorClicked(QUrl("562.html"));
  // The contents page is a step in the trail like a topic, which now reads 345, 562, 0; one step
  // back from it is therefore 562.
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
  // The contents page is still ahead of 562.
  EXPECT_TRUE(forward->isEnabled());
  // A new topic drops the ones ahead.
  ShowHelpTopic(345);
  // The trail was 345, 562, 0 with 562 shown. The new request replaces the 0, giving 345, 562,
  // 345, so nothing lies ahead and one step back is 562 again.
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
  // Qt reports a focus widget only while one of the program's windows is active, so the focus
  // checks need this wait.
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  QTextBrowser* text = HelpBrowser();
  EXPECT_EQ(QApplication::focusWidget(), text);
  EXPECT_EQ(text->accessibleName(), "Screen resolution");
  QTest::keyClick(text, Qt::Key_Tab);
  // Tab moves to a link inside the text and not on to the buttons.
  EXPECT_EQ(QApplication::focusWidget(), text);
  EXPECT_TRUE(text->textCursor().charFormat().isAnchor() || text->textCursor().hasSelection());
  QTest::keyClick(text, Qt::Key_Return);
  // Relies on the first link of topic 345 leading to 562.
  EXPECT_EQ(HelpWindowTopic(), 562);
  EXPECT_EQ(text->accessibleName(), "Changing the taskbar settings");
  struct Case {
    Qt::Key key;
    int topic;
  };
  // The order follows the trail 345, 562: back gives 345, forward returns to 562, and the contents
  // come last because opening them adds a new step.
  for (const Case c : {Case{Qt::Key_B, 345}, Case{Qt::Key_F, 562}, Case{Qt::Key_C, 0}}) {
    QTest::keyClick(QApplication::focusWidget(), c.key, Qt::AltModifier);
    // A button's key presses it a moment later, as it is seen pressed.
    EXPECT_TRUE(QTest::qWaitFor([&c] { return HelpWindowTopic() == c.topic; }, 2000))
        << QKeySequence(c.key | Qt::AltModifier).toString().toStdString();
    // The focus must be back on the text after each button key, so reading goes on there and the
    // next key is sent from it.
    EXPECT_EQ(QApplication::focusWidget(), text);
  }
}

TEST_F(HelpWindowTest, EscapeClosesTheWindow) {
  ShowHelpTopic(345);
  // The guarded pointer turns null if closing deletes the window, so the last check accepts a
  // deleted window as well as a hidden one.
  QPointer<QWidget> window = HelpWindow();
  QApplication::setActiveWindow(window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  HelpBrowser()->setFocus();
  // The key goes to the text, where the focus normally is, and must close the window from there.
  QTest::keyClick(HelpBrowser(), Qt::Key_Escape);
  EXPECT_TRUE(!window || !window->isVisible());
}

}  // namespace
}  // namespace ovix::platform::qt
