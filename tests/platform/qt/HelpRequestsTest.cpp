// Help as a user asks for it: the More button of a screen and of the review lists, clicked
// with the mouse, opens the help window on a written topic, and the help window's links,
// Back, Forward and Contents are followed with the mouse.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

#include "checking/CheckFixtures.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "checking/WarningPass.h"
#include "platform/qt/HelpTestSupport.h"
#include "platform/qt/HelpTopics.h"
#include "platform/qt/QtPlatform.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/InterviewServices.h"
#include "shell/ScreenCatalogue.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::platform::qt {
namespace helprequeststest_cpp {

// The interview with the program's own help window behind its help requests.
class HelpRequestsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetValidationMessages();
    shell::Services().showHelp = shell::RealServices().showHelp;
    InstallShell(&qtShell);
  }
  void TearDown() override {
    CloseHelpWindow();
    InstallShell(&d.shell);
    ResetValidationMessages();
  }
  static QString Shown() { return HelpBrowser()->toPlainText(); }
  static QPushButton* WindowButton(const char* name) { return HelpWindow()->findChild<QPushButton*>(name); }
  void ClickMore() {
    QTest::mouseClick(d.frame->BtnIntHelp, Qt::LeftButton);
    d.Settle();
  }
  // The errors list with these lines: text, screen and help context.
  void ShowErrors(const std::vector<std::tuple<std::string, int, int>>& lines) {
    shell::Services().runErrorEdits = [lines](bool) {
      ResetValidationMessages();
      for (const auto& [text, screen, help] : lines) AddValidationMessage(text, screen, help);
      return false;
    };
    d.errorsFound = true;
    d.Show(8201);
  }
  void ClickLine(int row) {
    auto* list = d.Screen()->findChild<QListWidget*>("ListBox1");
    ASSERT_TRUE(list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
  }
  // Clicks the link to `href` in the help window's page, as a user does.
  static void ClickLink(const QString& href) {
    QTextBrowser* browser = HelpBrowser();
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
      for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (!f.charFormat().isAnchor() || f.charFormat().anchorHref() != href) continue;
        QTextCursor at(browser->document());
        at.setPosition(f.position() + f.length() / 2);
        browser->setTextCursor(at);
        browser->ensureCursorVisible();
        QTest::mouseClick(browser->viewport(), Qt::LeftButton, {}, browser->cursorRect(at).center());
        return;
      }
    }
    ADD_FAILURE() << "no link to " << href.toStdString();
  }

  testing::InterviewDriver d;
  QtShell qtShell;
};

TEST_F(HelpRequestsTest, MoreOnASectionOverviewOpensTheTopicOfTheSections) {
  // The overviews share their help number with item 10's question; the table gives them
  // the topic of the sections.
  d.Show(3501);
  ClickMore();
  EXPECT_TRUE(HelpWindow()->isVisible());
  EXPECT_EQ(HelpWindowTopic(), 1506);
  EXPECT_TRUE(Shown().startsWith("The sections of the interview")) << Shown().toStdString();
  // Item 10's own question keeps its topic.
  d.Show(1301);
  ClickMore();
  EXPECT_EQ(HelpWindowTopic(), 123);
}

TEST_F(HelpRequestsTest, MoreOnAScreenWithoutAHelpNumberOpensTheTopicOfItsPart) {
  d.Show(21);  // the import of a record keeping tool
  ASSERT_EQ(d.Screen()->HelpContext, 0);
  d.frame->BtnIntHelp->show();
  ClickMore();
  EXPECT_EQ(HelpWindowTopic(), 1502);
  EXPECT_FALSE(Shown().contains("not been written")) << Shown().toStdString();
}

TEST_F(HelpRequestsTest, MoreOnTheErrorsListOpensTheTopicOfTheChosenLinesItem) {
  ShowErrors({{"V17 - Mandatory field not present (Surname)", 201, ErrorHelpContext(17)},
              {"V9999  - Review imported data. (Item 10 - Gross interest)", 1302, ReviewHelpContext},
              {"W5 - A question about lodging", 213, WarningHelpContext(5)}});
  ASSERT_EQ(d.ScreenClass(), "TValidScr");
  const std::pair<int, int> lines[] = {{1, 123}, {2, 6822}, {0, 13}};
  for (const auto& [row, topic] : lines) {
    ClickLine(row);
    ClickMore();
    EXPECT_EQ(HelpWindowTopic(), topic) << "line " << row;
    EXPECT_FALSE(Shown().contains("not been written")) << Shown().toStdString();
  }
  // Choosing the line did not leave the list.
  EXPECT_EQ(d.ScreenClass(), "TValidScr");
}

// The row of a list line that starts with the code.
int RowOf(const std::string& code) {
  for (std::size_t i = 0; i < ValidationMessages.size(); ++i) {
    if (ValidationMessages[i].rfind(code + " ", 0) == 0) return static_cast<int>(i);
  }
  ADD_FAILURE() << code << " is not listed";
  return 0;
}

TEST_F(HelpRequestsTest, MoreOnTheBabyBonusErrorAndTheWorkExpensesWarningOpensTheirItems) {
  // The checks of the return run as they are: the baby bonus section of the error pass and
  // the warning pass.
  FillReturnWithBabyBonusErrorAndWorkExpenses();
  auto& s = shell::Services();
  s.runErrorEdits = [](bool) {
    return RunErrorEditSections(false, {{"CheckBabyBonusWorksheets", CheckBabyBonusWorksheets}});
  };
  s.runWarningEdits = [] { return RunWarningEdits(); };
  // The review lists' screen: the errors, or the warnings when there are no errors left.
  struct Step {
    const char* list;
    const char* code;
    int topic;
    const char* says;
  };
  const Step steps[] = {{"TValidScr", "V23", 78, "Item T7: the baby bonus"},
                        {"TAuditScr", "TE5002", 77, "more than $300"}};
  for (const Step& step : steps) {
    d.Show(8201);
    ASSERT_EQ(d.ScreenClass(), step.list);
    ClickLine(RowOf(step.code));
    ClickMore();
    EXPECT_EQ(HelpWindowTopic(), step.topic) << step.code;
    EXPECT_TRUE(Shown().contains(step.says)) << Shown().toStdString();
    // With the income mended the warnings list follows.
    LoadWorksheetRow(BabyBonusWorksheet, 1);
    checkfixtures::SetAmount(721, 52000);
    SaveWorksheetRow(BabyBonusWorksheet, 1);
  }
}

// No daytime phone number: the warnings list says so (W521), and More on that line opens
// the help on the phone number, not the topic of the screen number the message carries.
TEST_F(HelpRequestsTest, MoreOnAWarningOpensTheTopicOfWhatItAsksFor) {
  auto& s = shell::Services();
  s.runErrorEdits = [](bool) {
    ResetValidationMessages();
    return true;
  };
  s.runWarningEdits = [] { return RunWarningEdits(); };
  d.Show(8201);
  ASSERT_EQ(d.ScreenClass(), "TAuditScr");
  ClickLine(RowOf("W521"));
  ClickMore();
  EXPECT_EQ(HelpWindowTopic(), 13);
  EXPECT_TRUE(Shown().contains("daytime phone number")) << Shown().toStdString();
}

// A message that names a screen the program does not have (a number of another form of the
// return) opens the topic of its own subject: the screen's number finds only the topic of
// the part of the program it falls in.
TEST_F(HelpRequestsTest, AMessageAboutAScreenTheProgramLacksHasATopicOfItsOwn) {
  for (const CheckTable* table : {&WarningChecks(), &PersonalDetailsChecks()}) {
    for (const CheckRow& row : *table) {
      if (row.code.empty()) continue;  // a step
      const int screen = CheckRowScreen(row);
      if (shell::ChooseScreenClass(screen).found) continue;
      const int context = row.helpContext != 0 ? row.helpContext : HelpContextOfCode(row.code);
      EXPECT_TRUE(HelpTopicExists(ResolveHelpTopic(context, kNoHelpScreen)))
          << row.code << " (screen " << screen << ", help context " << context << ") opens topic "
          << ResolveHelpTopic(context, screen);
    }
  }
}

TEST_F(HelpRequestsTest, TheHelpWindowFollowsLinksBackForwardAndContents) {
  d.Show(219);  // the simplified tax system
  ClickMore();
  ASSERT_EQ(HelpWindowTopic(), 276);
  ClickLink("28.html");
  EXPECT_EQ(HelpWindowTopic(), 28);
  EXPECT_TRUE(Shown().startsWith("STS average turnover"));
  ClickLink("276.html");
  EXPECT_EQ(HelpWindowTopic(), 276);
  QPushButton* back = WindowButton("BackButton");
  QPushButton* forward = WindowButton("ForwardButton");
  QPushButton* contents = WindowButton("ContentsButton");
  QTest::mouseClick(back, Qt::LeftButton);
  EXPECT_EQ(HelpWindowTopic(), 28);
  QTest::mouseClick(back, Qt::LeftButton);
  EXPECT_EQ(HelpWindowTopic(), 276);
  EXPECT_FALSE(back->isEnabled());
  QTest::mouseClick(forward, Qt::LeftButton);
  EXPECT_EQ(HelpWindowTopic(), 28);
  QTest::mouseClick(contents, Qt::LeftButton);
  EXPECT_EQ(HelpWindowTopic(), 0);
  // The contents lists every topic by its title.
  ClickLink("1502.html");
  EXPECT_EQ(HelpWindowTopic(), 1502);
  EXPECT_TRUE(Shown().startsWith("Importing your records"));
  QTest::mouseClick(back, Qt::LeftButton);
  EXPECT_EQ(HelpWindowTopic(), 0);
}

TEST_F(HelpRequestsTest, ATopicShowsTheFiguresOfTheYear) {
  d.Show(205);  // do you have to lodge a tax return?
  ClickMore();
  ASSERT_EQ(HelpWindowTopic(), 6822);
  EXPECT_TRUE(Shown().contains("$24,867 if you were single")) << Shown().toStdString();
  EXPECT_FALSE(Shown().contains("@"));
}

}  // namespace helprequeststest_cpp
}  // namespace ovix::platform::qt
