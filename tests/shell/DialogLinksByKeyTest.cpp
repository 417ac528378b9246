// The links of the program's dialogs are reached by the keys in both modes: Tab goes round the
// dialog through each link of its texts, and Enter on a link follows it; the dialog still
// opens on its default button (Enter as it opens presses OK) where no screen reader is used.
// One table over the dialogs whose texts hold a link (the screens' texts and the help window
// have tests of their own).
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "prefill/ConnectToInternet.h"
#include "prefill/screens/ConnectToInternetForm.h"
#include "shell/AboutForm.h"
#include "shell/TextLbl.h"
#include "store/StartupSettings.h"
#include "store/TextVariables.h"
#include "support/Fakes.h"
#include "support/ui/ScreenReaderWatch.h"

namespace ovix::shell {
namespace dialoglinksbykeytest_cpp {

// The link the keys are on, by its widget and its place in the widget's text; empty where the
// focus is on no link.
std::pair<QWidget*, QString> LinkWithTheFocus() {
  QWidget* focus = QApplication::focusWidget();
  if (auto* text = dynamic_cast<TTextLbl*>(focus); text && text->FocusedSpan() >= 0) {
    return {text, QString::number(text->FocusedSpan())};
  }
  if (auto* label = qobject_cast<QLabel*>(focus); label && label->hasSelectedText()) {
    return {label, label->selectedText()};
  }
  return {nullptr, QString()};
}

struct DialogCase {
  const char* name;
  std::function<std::unique_ptr<QWidget>()> open;
  std::function<std::string()> address;  // where its link goes
};

TEST(DialogLinksByKeyTest, TabReachesEachLinkOfADialogAndEnterFollowsItInBothModes) {
  TVariableManager::SetVariable("@TaxYear", "2007", vtMarkup);
  const std::vector<DialogCase> cases = {
      {"the connect prompt", [] { return std::make_unique<TConnectToInternetForm>(); },
       [] { return std::string(ConnectPromptSafetyLink); }},
      {"the About box",
       [] {
         auto box = std::make_unique<TAboutForm>();
         box->SetVariables();
         return box;
       },
       MakerWebSite},
  };
  for (const bool screenReaderMode : {false, true}) {
    VisionImpairedMode = screenReaderMode;
    for (const DialogCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (screenReaderMode ? ", screen-reader mode" : ", without it"));
      testing::FakeShell shell;
      testing::ScreenReaderWatch reader;
      std::unique_ptr<QWidget> dialog = c.open();
      dialog->show();
      QApplication::setActiveWindow(dialog.get());
      ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
      if (!screenReaderMode) {
        auto* button = qobject_cast<QPushButton*>(QApplication::focusWidget());
        EXPECT_TRUE(button && button->isDefault()) << "the dialog does not open on its OK button";
      }
      // Once round the dialog by Tab, Enter on each link reached.
      std::vector<std::pair<QWidget*, QString>> reached;
      for (int press = 0; press < 12 && dialog->isVisible(); ++press) {
        const std::size_t toldBefore = reader.told.size();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();  // a link is told once the platform has told its label
        // Each stop of Tab is told to a reader: no stop is silent.
        const bool toldNews = std::any_of(reader.told.begin() + static_cast<std::ptrdiff_t>(toldBefore),
                                          reader.told.end(),
                                          [](const auto& t) { return t.type == QAccessible::Focus; }) &&
                              reader.LastFocusIsNews() && !reader.LastFocus().isEmpty();
        EXPECT_TRUE(toldNews) << "Tab " << press + 1 << " came to a stop a screen reader hears nothing of ("
                              << QApplication::focusWidget()->objectName().toStdString() << ")";
        const auto link = LinkWithTheFocus();
        if (!link.first) continue;
        if (!reached.empty() && reached.front() == link) break;
        reached.push_back(link);
        EXPECT_TRUE(reader.LastFocus().contains(QStringLiteral("web site")) ||
                    reader.LastFocus().contains(QStringLiteral("staysmartonline")))
            << "the link is heard as \"" << reader.LastFocus().toStdString() << "\"";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
      }
      EXPECT_TRUE(dialog->isVisible()) << "Enter on a link closed the dialog";
      EXPECT_EQ(shell.opened, std::vector<std::string>{c.address()});
    }
  }
  VisionImpairedMode = false;
  TVariableManager::ResetVariables();
}

}  // namespace dialoglinksbykeytest_cpp
}  // namespace ovix::shell
