// Catalogue-wide: a button of a screen that works a figure out into a box or a text of the
// screen tells it. On every screen of the catalogue, in each return that changes what it
// shows, with a screen reader listening in the screen reader's mode, each button the screen
// shows is pressed with the keys, as a user of a reader presses it: one that cannot be
// pressed yet is first opened as the user opens it (the screen's empty boxes typed into and
// its "Yes" ticked, one after the other), and one whose press a message box answers is
// pressed again once one more box holds a figure. A box or text whose figure the press
// changed is then told: the focus is on it, a message box said why, or the reader heard its
// new figure wherever the focus stayed.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/Dialogs.h"
#include "platform/qt/QtText.h"
#include "shell/ChildForm.h"
#include "shell/KeyNote.h"
#include "shell/MainForm.h"
#include "shell/ScreenAccessibility.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "store/StartupSettings.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/KeyboardWalk.h"
#include "support/ui/ScreenReaderWatch.h"

namespace ovix::shell {
namespace workedoutfigurescataloguetest_cpp {

using platform::qt::FromQt;
using testing::Describe;
using testing::ScreenVisit;
using testing::ShowVisit;

// What a box or a text of the screen shows: a box its figure, a text its rows.
struct Shown {
  QPointer<QWidget> control;
  QString text;
};

QString TextOf(QWidget* w) {
  if (auto* box = qobject_cast<QLineEdit*>(w)) return box->text().trimmed();
  if (auto* label = dynamic_cast<TTextLbl*>(w)) return TextLabelAccessibleText(label);
  if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
  return {};
}

std::vector<Shown> WhatTheScreenShows(QWidget* screen) {
  std::vector<Shown> shown;
  for (QWidget* w : screen->findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    const auto* box = qobject_cast<QLineEdit*>(w);
    if ((box && !testing::PartOfAnotherControl(box, screen)) || dynamic_cast<TTextLbl*>(w) || qobject_cast<QLabel*>(w))
      shown.push_back({w, TextOf(w)});
  }
  return shown;
}

// A box the user can type a figure into, empty.
bool EmptyBox(QWidget* w, const QWidget* screen) {
  auto* box = dynamic_cast<TTaxEdit*>(w);
  return box && !testing::PartOfAnotherControl(box, screen) && box->isVisible() && box->isEnabled() && !box->isReadOnly() &&
         box->text().trimmed().isEmpty();
}

// A "Yes" the user has not ticked.
bool UntickedYes(QWidget* w) {
  auto* tick = qobject_cast<QCheckBox*>(w);
  return tick && tick->isVisible() && tick->isEnabled() && !tick->isChecked() && tick->text().remove('&') == "Yes";
}

// Does one more thing a user does to open a button: types a figure into the screen's next
// empty box, else ticks its next "Yes". False when there is nothing more to do.
bool FillOneMore(testing::InterviewDriver& d, QWidget* screen) {
  for (QWidget* w : screen->findChildren<QWidget*>()) {
    if (EmptyBox(w, screen)) {
      auto* box = static_cast<TTaxEdit*>(w);
      box->setFocus(Qt::TabFocusReason);
      QTest::keyClicks(box, box->NumericType() == ntDate ? QStringLiteral("01/01/2004") : QStringLiteral("2004"));
      d.Settle();
      return true;
    }
  }
  for (QWidget* w : screen->findChildren<QWidget*>()) {
    if (UntickedYes(w)) {
      w->setFocus(Qt::TabFocusReason);
      QTest::keyClick(w, Qt::Key_Space);
      d.Settle();
      return true;
    }
  }
  return false;
}

// Takes away, without an answer, any window the press opened: a modal dialog at once (the
// system's print or file dialog), another window once the press is done.
class WindowsOpened {
 public:
  WindowsOpened() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
      if (w->isVisible()) before_.push_back(w);
    }
    poll_.setInterval(5);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        opened_ = true;
        modal->close();
      }
    });
    poll_.start();
  }
  // Whether the press opened a window (it then tells of itself), which is closed.
  bool CloseOpened() {
    poll_.stop();
    for (QWidget* w : QApplication::topLevelWidgets()) {
      const bool windowKind = w->windowType() == Qt::Window || w->windowType() == Qt::Dialog;
      if (!w->isVisible() || !windowKind || std::find(before_.begin(), before_.end(), w) != before_.end()) continue;
      opened_ = true;
      w->close();
    }
    return opened_;
  }

 private:
  std::vector<QPointer<QWidget>> before_;
  QTimer poll_;
  bool opened_ = false;
};

// What the reader was told of a box or text whose figure changed: "" when it was told.
std::string Untold(const Shown& was, const QString& now, const std::vector<QString>& heard) {
  QWidget* w = was.control;
  if (QApplication::focusWidget() == w) return {};
  const auto said = [&heard](const QString& words) {
    const QString wanted = words.simplified();
    for (const QString& h : heard) {
      if (h.simplified().contains(wanted)) return true;
    }
    return false;
  };
  if (qobject_cast<QLineEdit*>(w)) {
    if (!now.isEmpty() ? said(now) : !heard.empty()) return {};
    return "the box " + FromQt(w->objectName()) + " now holds \"" + FromQt(now) + "\" (was \"" + FromQt(was.text) +
           "\")";
  }
  const QStringList before = was.text.split('\n');
  for (const QString& row : now.split('\n')) {
    if (row.trimmed().isEmpty() || before.contains(row) || said(row)) continue;
    return "the text " + FromQt(w->objectName()) + " now shows \"" + FromQt(row) + "\"";
  }
  return {};
}

class WorkedOutFiguresCatalogueTest : public testing::CatalogueTest {
 protected:
  void SetUp() override { QApplication::setActiveWindow(d.main); }
  void TearDown() override {
    HideKeyNote();
    CatalogueTest::TearDown();
  }
};

TEST_P(WorkedOutFiguresCatalogueTest, AFigureAButtonWorksOutIsTold) {
  testing::ScreenReaderWatch reader;
  int pressed = 0;
  for (const ScreenVisit& v : Visits()) {
    // Only screens with a button of their own: ShowVisit is what costs.
    int shown = ShowVisit(d, v);
    QWidget* screen = d.Screen();
    if (!screen || screen->findChildren<QPushButton*>().empty()) continue;
    for (std::size_t i = 0;; ++i) {
      // Each button on the screen as it shows in this return.
      shown = ShowVisit(d, v);
      screen = d.Screen();
      if (!screen) break;
      VisionImpairedMode = true;
      std::vector<QPushButton*> buttons;
      for (QPushButton* b : screen->findChildren<QPushButton*>()) {
        if (b->isVisible()) buttons.push_back(b);
      }
      if (i >= buttons.size()) break;
      QPointer<QPushButton> button = buttons[i];
      const std::string where = Describe(v) + " shown as " + std::to_string(shown) + ", the button \"" +
                                FromQt(button->text()) + "\"";
      while (button && !button->isEnabled() && d.Screen() == screen && FillOneMore(d, screen)) {
      }
      for (int again = 0; button && button->isEnabled() && d.Screen() == screen && again < 8; ++again) {
        const std::vector<Shown> before = WhatTheScreenShows(screen);
        const int messages = platform::MessagesShown();
        reader.told.clear();
        WindowsOpened windows;
        button->setFocus(Qt::TabFocusReason);
        QTest::keyClick(button, Qt::Key_Space);
        d.Settle();
        if (windows.CloseOpened() || d.Screen() != screen) break;
        ++pressed;
        std::vector<QString> heard;
        for (const auto& told : reader.told) {
          if (told.type == QAccessible::Alert) heard.push_back(told.name);
        }
        const bool answered = platform::MessagesShown() != messages;
        if (!answered) {
          for (const Shown& was : before) {
            if (!was.control || !was.control->isVisible()) continue;
            const QString now = TextOf(was.control);
            if (now == was.text) continue;
            const std::string untold = Untold(was, now, heard);
            EXPECT_EQ(untold, "") << where << ": nothing told of it";
          }
          break;
        }
        // A message box answered the press: one more figure, and the button again.
        if (!FillOneMore(d, screen)) break;
      }
    }
  }
  VisionImpairedMode = false;
  EXPECT_GT(pressed, 0) << "no button of this part of the catalogue was pressed";
}

INSTANTIATE_TEST_SUITE_P(Catalogue, WorkedOutFiguresCatalogueTest, ::testing::Range(0, testing::kShards));

}  // namespace workedoutfigurescataloguetest_cpp
}  // namespace ovix::shell
