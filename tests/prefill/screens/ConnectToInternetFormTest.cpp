#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

#include "prefill/screens/ConnectToInternetForm.h"
#include "shell/DormantAccessibility.h"
#include "shell/ScreenAccessibility.h"
#include "shell/TextLbl.h"
#include "store/StartupSettings.h"
#include "store/TextVariables.h"
#include "support/Fakes.h"
#include "support/ui/ScreenReaderWatch.h"

namespace ovix {
namespace connecttointernetformtest_cpp {

// Runs `act` on the modal dialog once it is showing.
void WhenShown(std::function<void(QDialog*)> act) {
  QTimer::singleShot(0, [act] {
    auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    act(d);
  });
}

class ConnectToInternetFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TVariableManager::SetVariable("@TaxYear", "2007", vtMarkup);
    VisionImpairedMode = false;
    InstallQtConnectPrompt();
  }
  void TearDown() override {
    InstallConnectPrompt(nullptr);
    VisionImpairedMode = false;
    TVariableManager::ResetVariables();
  }
  testing::FakeShell shell;
};

TEST_F(ConnectToInternetFormTest, OnlyOkGoesOn) {
  struct Case {
    const char* name;
    std::function<void(QDialog*)> act;
    bool result;
  };
  const Case cases[] = {
      {"OK", [](QDialog* d) { d->findChild<QPushButton*>("OkayButton")->click(); }, true},
      {"Enter", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Return); }, true},
      {"Cancel", [](QDialog* d) { d->findChild<QPushButton*>("CancelButton")->click(); }, false},
      {"Esc", [](QDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }, false},
      {"close box", [](QDialog* d) { d->close(); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ForgetConnectAnswer();  // each in an online session of its own
    WhenShown(c.act);
    EXPECT_EQ(AskToConnect(), c.result);
  }
}

TEST_F(ConnectToInternetFormTest, CaptionAndMessage) {
  TConnectToInternetForm form;
  form.show();
  EXPECT_EQ(form.windowTitle(), "Ovix 2007");
  const QString text = shell::TextLabelAccessibleText(form.TextLbl).simplified();
  EXPECT_TRUE(text.startsWith("If you're not already connected to the internet you should connect now to start the "
                              "download or lodgment process. Once you're connected to the internet, select OK to "
                              "continue. Ensure your online security"))
      << text.toStdString();
  EXPECT_TRUE(text.endsWith("Find out more about keeping your transactions safe online at www.staysmartonline.gov.au"))
      << text.toStdString();
  // The whole message shows: the label is as high as its rows.
  EXPECT_GE(form.TextLbl->height(), form.TextLbl->sizeHint().height());
  EXPECT_TRUE(form.OkayButton->isDefault());
  EXPECT_EQ(form.OkayButton->text(), "OK");
  EXPECT_EQ(form.CancelButton->text(), "Cancel");
  // Not a stop of its own outside screen-reader mode: Tab stops at its link only.
  EXPECT_EQ(form.TextLbl->focusPolicy(), Qt::TabFocus);
  EXPECT_EQ(form.focusWidget(), form.OkayButton);
  // A click on the link in the message goes to the desktop's browser.
  shell::SetAssistiveTechnologyListening(true);
  QAccessibleInterface* link = QAccessible::queryAccessibleInterface(form.TextLbl)->child(0);
  ASSERT_NE(link, nullptr);
  EXPECT_EQ(link->text(QAccessible::Name), "www.staysmartonline.gov.au");
  QTest::mouseClick(form.TextLbl, Qt::LeftButton, {}, form.TextLbl->mapFromGlobal(link->rect().center()));
  shell::SetAssistiveTechnologyListening(false);
  EXPECT_EQ(shell.opened, (std::vector<std::string>{ConnectPromptSafetyLink}));
}

TEST_F(ConnectToInternetFormTest, TheMessagesLinesAreTheLabelsLinesWithItsWebLinks) {
  EXPECT_EQ(PromptLabelLines("a & c\r\n<T1>d<.> <L http://x?a=1&b=2>e<.>"),
            (std::vector<std::string>{"a & c", "<T1>d<.> <C12;Hhttp://x?a=1&b=2>e<.>"}));
}

TEST_F(ConnectToInternetFormTest, AltHListsTheLinksInScreenReaderModeOnly) {
  {
    TConnectToInternetForm form;
    QTest::keyClick(&form, Qt::Key_H, Qt::AltModifier);
    EXPECT_TRUE(shell.opened.empty());
  }
  VisionImpairedMode = true;
  TConnectToInternetForm form;
  EXPECT_EQ(form.TextLbl->focusPolicy(), Qt::StrongFocus);
  form.show();
  QTest::keyClick(&form, Qt::Key_H, Qt::AltModifier | Qt::ControlModifier);
  EXPECT_TRUE(shell.opened.empty());
  WhenShown([](QDialog* chooser) {
    EXPECT_EQ(chooser->objectName(), "HyperlinksForm");
    auto* list = chooser->findChild<QListWidget*>("ListBox");
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 1);
    list->setCurrentRow(0);
    chooser->findChild<QPushButton*>("OkButton")->click();
  });
  QTest::keyClick(&form, Qt::Key_H, Qt::AltModifier);
  EXPECT_EQ(shell.opened, (std::vector<std::string>{ConnectPromptSafetyLink}));
}

// The texts a reader reads with a dialog as it opens (its labels that name nothing, of three
// words or more), as Orca 43 reads a dialog.
QStringList ReadWithTheDialog(QAccessibleInterface* iface) {
  QStringList read;
  if (!iface || iface->state().invisible) return read;
  if (iface->role() == QAccessible::StaticText && iface->relations().isEmpty()) {
    const QString name = iface->text(QAccessible::Name).simplified();
    if (name.split(QLatin1Char(' '), Qt::SkipEmptyParts).size() >= 3) read << name;
  }
  for (int i = 0; i < iface->childCount(); ++i) read << ReadWithTheDialog(iface->child(i));
  return read;
}

// In screen-reader mode the prompt opens on its message, which a reader hears once: as the
// focus lands on it, not also with the dialog as the dialog opens.
TEST_F(ConnectToInternetFormTest, ItsMessageIsHeardOnceAsItOpensInScreenReaderMode) {
  testing::ScreenReaderWatch reader;
  for (const bool screenReaderMode : {false, true}) {
    SCOPED_TRACE(screenReaderMode ? "screen-reader mode" : "without it");
    VisionImpairedMode = screenReaderMode;
    ForgetConnectAnswer();
    QStringList heard;
    WhenShown([&heard](QDialog* d) {
      heard = ReadWithTheDialog(QAccessible::queryAccessibleInterface(d));
      QWidget* focus = d->focusWidget();  // the dialog's, as it takes the keyboard
      if (focus && focus != d->findChild<QPushButton*>("OkayButton")) {
        heard << QAccessible::queryAccessibleInterface(focus)->text(QAccessible::Name).simplified();
      }
      d->reject();
    });
    AskToConnect();
    const QString message = QStringLiteral("If you're not already connected to the internet");
    EXPECT_EQ(heard.filter(message).size(), 1) << heard.join(QStringLiteral(" | ")).toStdString();
  }
}

// In screen-reader mode Tab goes from the message to its link and on to OK, and a reader is
// told each stop as the focus: the link as a link, by its words.
TEST_F(ConnectToInternetFormTest, EachTabStopIsToldInScreenReaderMode) {
  testing::ScreenReaderWatch reader;
  VisionImpairedMode = true;
  ForgetConnectAnswer();
  std::vector<std::string> heard;
  WhenShown([&heard, &reader](QDialog* d) {
    QWidget* message = d->findChild<QWidget*>("TextLbl");
    ASSERT_NE(message, nullptr);
    // The window takes the keyboard as the window manager gives it.
    QApplication::setActiveWindow(d);
    QApplication::processEvents();
    ASSERT_TRUE(message->hasFocus());
    for (int stop = 0; stop < 2; ++stop) {
      reader.told.clear();
      QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
      QApplication::processEvents();
      const testing::ScreenReaderWatch::Told* focus = nullptr;
      for (const auto& told : reader.told) {
        if (told.type == QAccessible::Focus) focus = &told;
      }
      if (!focus) {
        heard.push_back("nothing");
        continue;
      }
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(focus->object);
      if (focus->child >= 0 && iface) iface = iface->child(focus->child);
      const bool link = iface && iface->role() == QAccessible::Link;
      heard.push_back((link ? "link " : "") + focus->name.simplified().toStdString());
    }
    d->reject();
  });
  AskToConnect();
  EXPECT_EQ(heard, (std::vector<std::string>{"link www.staysmartonline.gov.au", "OK"}));
}

}  // namespace connecttointernetformtest_cpp
}  // namespace ovix
