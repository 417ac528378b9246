#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "prefill/screens/ConnectToInternetForm.h"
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
  EXPECT_EQ(form.windowTitle(), "Ovix 2007");
  const QString text = form.TextLbl->text();
  EXPECT_TRUE(text.startsWith("If you're not already connected to the internet you should connect now to start the "
                              "download or<br>lodgment process. Once you're connected to the internet, select "
                              "<b>OK</b> to continue."))
      << text.toStdString();
  EXPECT_TRUE(text.contains("<b>Ensure your online security</b>"));
  EXPECT_TRUE(form.OkayButton->isDefault());
  EXPECT_EQ(form.OkayButton->text(), "OK");
  EXPECT_EQ(form.CancelButton->text(), "Cancel");
  EXPECT_EQ(form.TextLbl->focusPolicy(), Qt::NoFocus);
  // A link in the message goes to the desktop's browser.
  emit form.TextLbl->linkActivated(ConnectPromptSafetyLink);
  EXPECT_EQ(shell.opened, (std::vector<std::string>{ConnectPromptSafetyLink}));
}

TEST_F(ConnectToInternetFormTest, MarkupShowsAsTextNeverAsTags) {
  EXPECT_EQ(MarkupToRichText("a <b> & \"c\"\r\n<T1>d<.> <L http://x?a=1&b=2>e<.> <T1>open"),
            "a &lt;b&gt; &amp; &quot;c&quot;<br><b>d</b> <a href=\"http://x?a=1&amp;b=2\">e</a> <b>open</b>");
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

}  // namespace connecttointernetformtest_cpp
}  // namespace ovix
