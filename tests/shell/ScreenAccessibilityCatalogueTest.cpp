// What a screen reader and a keyboard user meet on every screen of the catalogue: every
// text is read as drawn, every input is named by its caption (never by its value) and gives
// what it shows (an edit box its text, a drop-down list its choice, a list or tree its lines,
// a table its cells, a totals strip its totals), no caption is a blank, nothing without a
// name takes the focus (as the screen shows, or by Tab), a key an edit box or drop-down list
// refuses is told as an alert, and the screen shows with the focus on a control (of the
// button bar, Yes where it can be pressed, otherwise Next). (Keys the tables refuse:
// ScreenRefusedKeysTest.)
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTableView>
#include <QTextEdit>
#include <algorithm>
#include <cctype>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

#include "platform/qt/QtText.h"
#include "shell/ChildForm.h"
#include "shell/DormantAccessibility.h"
#include "shell/GridAccessibility.h"
#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "shell/KeyNote.h"
#include "shell/ScreenAccessibility.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/KeyboardWalk.h"

namespace ovix::shell {
namespace screenaccessibilitycataloguetest_cpp {

using testing::Describe;
using testing::InterviewDriver;
using testing::ScreenVisit;
using testing::ShowVisit;
using platform::qt::ToQt;

std::string NameOf(const QWidget* w) {
  return w ? typeid(*w).name() + std::string(" ") + w->objectName().toStdString() : std::string("nothing");
}

// The focus is on something the keyboard acts on, or, for a screen reader, on a text it reads.
bool OnControl(QWidget* f, QWidget* screen) {
  if (!f || f == screen || !f->isVisible()) return false;
  if (auto* label = dynamic_cast<TTextLbl*>(f)) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label);
    return ScreenReaderMode() && iface && !iface->text(QAccessible::Name).trimmed().isEmpty();
  }
  return qobject_cast<QAbstractButton*>(f) || qobject_cast<QLineEdit*>(f) || qobject_cast<QComboBox*>(f) ||
         qobject_cast<QAbstractItemView*>(f) || qobject_cast<QPlainTextEdit*>(f) || qobject_cast<QTextEdit*>(f) ||
         qobject_cast<QAbstractSpinBox*>(f);
}

// An edit box, drop-down list, memo, list, tree or table of its own (not a part of another
// control).
bool IsInput(QWidget* screen, QWidget* w) {
  if (testing::PartOfAnotherControl(w, screen)) return false;
  return qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w) ||
         qobject_cast<QPlainTextEdit*>(w);
}

QString ValueOf(QWidget* w) {
  if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
  if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
  if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return m->toPlainText();
  return {};
}

// The characters of a text but its blanks, in order of their codes: a text read in another
// order of rows, or with other blanks between its pieces, gives the same.
QString Letters(const QString& text) {
  QString l = text;
  l.remove(QRegularExpression(QStringLiteral("\\s")));
  std::sort(l.begin(), l.end());
  return l;
}

QString AccessibleName(QWidget* w) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
  return iface ? iface->text(QAccessible::Name).trimmed() : QString();
}

// Every widget that takes the focus while it watches, with its name as it took it.
class FocusWatch {
 public:
  FocusWatch() {
    connection_ = QObject::connect(qApp, &QApplication::focusChanged, [this](QWidget*, QWidget* now) {
      if (now) taken_.push_back({now, AccessibleName(now), NameOf(now)});
    });
  }
  ~FocusWatch() { QObject::disconnect(connection_); }
  // A screen reader speaks the focus as it is when it asks: a widget that still stands is
  // asked now, one gone was asked as it took the focus.
  void CheckAllNamed(const std::string& where) const {
    for (const Taken& t : taken_) {
      const QString name = t.widget ? AccessibleName(t.widget) : t.name;
      EXPECT_FALSE(name.isEmpty()) << where << ": the focus went to " << t.what << ", which has no name";
    }
  }

 private:
  struct Taken {
    QPointer<QWidget> widget;
    QString name;
    std::string what;
  };
  std::vector<Taken> taken_;
  QMetaObject::Connection connection_;
};

// Every control that Tab reaches has a name: on the screen, and in the worksheet panel
// beside it (its list of worksheets).
void CheckTabStopsNamed(QWidget* screen, const std::string& where) {
  for (QWidget* w : screen->findChildren<QWidget*>()) {
    if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) continue;
    EXPECT_FALSE(AccessibleName(w).isEmpty()) << where << ": " << NameOf(w) << " takes Tab and has no name";
  }
}

// The alerts told to assistive technology, by the name of what told them.
std::vector<QString>& Alerts() {
  static std::vector<QString> alerts;
  return alerts;
}

// A key an edit box (of whatever class) or drop-down list of the screens refuses (a box keeps its text and no
// message box comes) says why in a note beside it that a screen reader hears as an alert: a
// notification named by the reason. An edit box is tried with every kind of key that types a
// character (a letter of each case, a digit, a blank and every mark), and with a point and a
// minus after digits (a point after the dollars); a list with a few keys that begin no entry.
// What a key changed is put back.
void ExpectRefusalAlerted(bool mustSay, QWidget* w, QWidget* typed, const QString& note, const std::string& what) {
  if (mustSay) {
    EXPECT_FALSE(note.isEmpty()) << what << " with nothing said";
  }
  if (note.isEmpty()) return;
  EXPECT_TRUE(KeyNoteControl() == w || KeyNoteControl() == typed) << what;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(KeyNoteWidget());
  ASSERT_NE(iface, nullptr) << what;
  EXPECT_EQ(iface->role(), QAccessible::Notification) << what;
  EXPECT_TRUE(note.contains(iface->text(QAccessible::Name))) << what;
  EXPECT_NE(std::find(Alerts().begin(), Alerts().end(), iface->text(QAccessible::Name)), Alerts().end())
      << what << ": no alert";
}

void CheckRefusedKeysAlert(InterviewDriver& d, TChildForm* screen, const std::string& where) {
  std::string kinds = "qQ7 ";
  for (char c = '!'; c <= '~'; ++c) {
    if (!std::isalnum(static_cast<unsigned char>(c))) kinds += c;
  }
  for (QWidget* w : screen->findChildren<QWidget*>()) {
    auto* combo = qobject_cast<QComboBox*>(w);
    if (!combo || !w->isVisible() || !w->isEnabled() || !IsInput(screen, w)) continue;
    QWidget* typed = combo->isEditable() ? combo->lineEdit() : w;
    typed->setFocus();
    for (const char key : {'~', '#'}) {
      const int choice = combo->currentIndex();
      const std::size_t messages = d.Messages().size();
      HideKeyNote();
      Alerts().clear();
      QTest::keyClick(typed, key);
      // A list tells what the keys typed did once they stop coming.
      QTRY_VERIFY_WITH_TIMEOUT(!ComboKeysComing(combo), 30000);
      const QString note = QString::fromStdString(ShownKeyNote());
      if (combo->currentIndex() != choice) combo->setCurrentIndex(choice);
      if (d.Messages().size() != messages) continue;
      ExpectRefusalAlerted(false, w, typed, note, where + ": \"" + key + "\" refused by " + NameOf(w));
    }
  }
  for (QLineEdit* box : screen->findChildren<QLineEdit*>()) {
    if (!box->isVisible() || !box->isEnabled() || box->isReadOnly() || !IsInput(screen, box)) continue;
    box->setFocus();
    const QString held = box->text();
    for (const char* start : {"", "12"}) {
      box->setText(held + start);
      box->setCursorPosition(box->text().size());
      if (box->text() != held + start) continue;
      const std::string keys = *start ? std::string(".-") : kinds;
      for (const char key : keys) {
        const QString before = box->text();
        const std::size_t messages = d.Messages().size();
        HideKeyNote();
        Alerts().clear();
        QTest::keyClick(box, key);
        if (box->text() != before || d.Messages().size() != messages) {
          box->setText(before);
          continue;
        }
        ExpectRefusalAlerted(true, box, box, QString::fromStdString(ShownKeyNote()),
                             where + ": \"" + key + "\" typed after \"" + before.toStdString() + "\" refused by " +
                                 NameOf(box));
      }
    }
    box->setText(held);
  }
  HideKeyNote();
}

using testing::kShards;

// A screen reader listens (as when one connects) while every screen of the catalogue is
// shown in turn, in each return that changes what it shows (the screen reader's mode among
// them).
class ScreenAccessibilityCatalogueTest : public testing::CatalogueTest {
 protected:
  void SetUp() override {
    // What keys typed into a list did is told once they stop coming, after the platform's
    // interval of typed keys: the test keeps that interval short.
    interval_ = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(10);
    SetAssistiveTechnologyListening(true);
    WatchAccessibilityEvents([](QAccessibleEvent* e) {
      if (e->type() != QAccessible::Alert) return;
      QAccessibleInterface* iface = e->accessibleInterface();
      Alerts().push_back(iface ? iface->text(QAccessible::Name) : QString());
    });
  }
  void TearDown() override {
    WatchAccessibilityEvents(nullptr);
    CatalogueTest::TearDown();
    SetAssistiveTechnologyListening(false);
    QApplication::setKeyboardInputInterval(interval_);
  }

 private:
  int interval_ = 0;
};

// Every text is read as it is drawn.
void CheckTexts(TChildForm* screen, const std::string& where) {
  for (TTextLbl* l : screen->TextLabels()) {
    if (!l->isVisible()) continue;
    l->Relayout();
    const QString drawn = platform::qt::ToQt(l->GetplainText());
    if (drawn.trimmed().isEmpty()) continue;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(l);
    ASSERT_NE(iface, nullptr) << where;
    QAccessibleTextInterface* text = iface->textInterface();
    ASSERT_NE(text, nullptr) << where << ": " << NameOf(l);
    const QString read = text->text(0, text->characterCount());
    EXPECT_EQ(Letters(read), Letters(drawn)) << where << ": " << NameOf(l) << " reads \"" << read.toStdString()
                                             << "\" for \"" << drawn.toStdString() << "\"";
    EXPECT_EQ(iface->text(QAccessible::Name), read) << where << ": " << NameOf(l);
  }
}

// Every input is named, and not by its value; one named by its caption or question has the
// one the screen shows, not one it showed before its sections were set.
void CheckNames(TChildForm* screen, const std::string& where) {
  const QString title = ToQt(screen->Caption).replace(QStringLiteral("&&"), QStringLiteral("&"));
  for (QWidget* w : screen->findChildren<QWidget*>()) {
    if (!w->isVisible() || !w->isEnabled() || !IsInput(screen, w)) continue;
    const QString name = QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
    EXPECT_FALSE(name.trimmed().isEmpty()) << where << ": " << NameOf(w);
    if (!ValueOf(w).isEmpty()) { EXPECT_NE(name, ValueOf(w)) << where << ": " << NameOf(w); }
    if (!NamedByCaption(w)) continue;
    const QString caption = CaptionOfInput(screen, w, title);
    EXPECT_TRUE(name.startsWith(caption)) << where << ": " << NameOf(w) << " is named \"" << name.toStdString()
                                          << "\" while its caption reads \"" << caption.toStdString() << "\"";
  }
}

// What each control shows, a reader gets: an edit box's or memo's text; a table's cells; a
// drop-down list's choice as its value and its text; each line of a list or tree; each total
// of a totals strip under its column.
void CheckShownValues(TChildForm* screen, const std::string& where) {
  for (QWidget* w : screen->findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    ASSERT_NE(iface, nullptr) << where << ": " << NameOf(w);
    if (auto* edit = qobject_cast<QLineEdit*>(w); edit && IsInput(screen, w) && edit->echoMode() == QLineEdit::Normal) {
      QAccessibleTextInterface* text = iface->textInterface();
      EXPECT_TRUE(text && text->text(0, text->characterCount()) == edit->text())
          << where << ": " << NameOf(w) << " gives not its text \"" << edit->text().toStdString() << "\"";
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
      QAccessibleTextInterface* text = iface->textInterface();
      EXPECT_TRUE(text && text->text(0, text->characterCount()) == memo->toPlainText())
          << where << ": " << NameOf(w) << " gives not its text";
    } else if (auto* grid = dynamic_cast<TXGrid*>(w)) {
      // Each cell of a shown column names its text (an empty one says so).
      for (int row = 0; row < grid->rowCount(); ++row) {
        for (int col = 0; col < grid->columnCount(); ++col) {
          const int child = GridAccessibleChild(grid, row, col);
          if (child < 0) continue;
          QAccessibleInterface* cell = iface->child(child);
          ASSERT_NE(cell, nullptr) << where << ": " << NameOf(w) << " row " << row << " column " << col;
          const QString shown = grid->model()->index(row, col).data().toString();
          EXPECT_EQ(cell->text(QAccessible::Name), shown.isEmpty() ? QString(EmptyCellName) : shown)
              << where << ": " << NameOf(w) << " row " << row + 1 << " column " << col;
        }
      }
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      // An entry marked with a dash ("- Bank") is read without it.
      QString choice = combo->currentText();
      if (!combo->isEditable() && choice.startsWith(QLatin1String("- "))) choice = choice.mid(2).trimmed();
      EXPECT_EQ(iface->text(QAccessible::Value), choice) << where << ": " << NameOf(w);
      QAccessibleTextInterface* text = iface->textInterface();
      EXPECT_TRUE(text && text->text(0, text->characterCount()) == choice)
          << where << ": " << NameOf(w) << " gives not its choice \"" << choice.toStdString() << "\" as its text";
    } else if (auto* view = qobject_cast<QAbstractItemView*>(w); view && !dynamic_cast<TXGrid*>(w) && IsInput(screen, w)) {
      QStringList read;
      for (int i = 0; i < iface->childCount(); ++i) read << iface->child(i)->text(QAccessible::Name);
      const QAbstractItemModel* model = view->model();
      for (int row = 0; model && row < model->rowCount(view->rootIndex()); ++row) {
        const QString line = model->index(row, 0, view->rootIndex()).data().toString();
        if (!line.isEmpty()) { EXPECT_TRUE(read.contains(line)) << where << ": " << NameOf(w) << " hides " << line.toStdString(); }
      }
    } else if (auto* strip = dynamic_cast<TXGridTotals*>(w)) {
      const QString name = iface->text(QAccessible::Name);
      QAccessibleTextInterface* text = iface->textInterface();
      ASSERT_TRUE(text) << where << ": the totals strip has no text";
      EXPECT_EQ(text->text(0, text->characterCount()), name) << where;
      EXPECT_TRUE(name.startsWith(QStringLiteral("Totals"))) << where << ": the totals strip is named \""
                                                              << name.toStdString() << "\"";
      const std::vector<std::string> figures = strip->Figures();
      for (std::size_t c = 0; c < figures.size(); ++c) {
        if (figures[c].empty() || strip->XGrid()->isColumnHidden(static_cast<int>(c))) continue;
        EXPECT_TRUE(name.contains(ToQt(figures[c]))) << where << ": " << name.toStdString() << " lacks " << figures[c];
      }
    }
  }
}

// The screen is heard by its heading as the focus enters it: among the focus's ancestors,
// the screen is a form named by its title first.
void CheckHeadingHeard(TChildForm* screen, QWidget* focus, const std::string& where) {
  if (!focus || !screen->isAncestorOf(focus)) return;
  QAccessibleInterface* form = QAccessible::queryAccessibleInterface(focus);
  while (form && form->object() != screen) form = form->parent();
  ASSERT_NE(form, nullptr) << where << ": the screen is no ancestor of the focus " << NameOf(focus);
  EXPECT_EQ(form->role(), QAccessible::Form) << where;
  const QString title = ToQt(screen->Caption).replace(QStringLiteral("&&"), QStringLiteral("&")).simplified();
  EXPECT_TRUE(form->text(QAccessible::Name).startsWith(title))
      << where << ": the screen is named \"" << form->text(QAccessible::Name).toStdString() << "\"";
}

// A caption that shows nothing is a blank a screen reader stops at.
void CheckNoBlankCaptions(TChildForm* screen, const std::string& where) {
  for (QLabel* l : screen->findChildren<QLabel*>()) {
    if (!l->isVisible()) continue;
    const bool picture = !l->pixmap().isNull() || !l->picture().isNull() || l->movie();
    EXPECT_TRUE(picture || !l->text().trimmed().isEmpty()) << where << ": " << NameOf(l) << " at " << l->x() << ","
                                                           << l->y();
  }
}

// Outside the screen reader's mode a screen that leaves the focus to its button bar gives
// it to Yes when Yes shows and can be pressed, otherwise to Next.
void CheckButtonBarFocus(TFrameWnd* frame, QWidget* focus, const std::string& where) {
  if (ScreenReaderMode() || !focus || focus->parentWidget() != frame->BtnPanel) return;
  const bool yes = frame->BtnYes->isVisible() && frame->BtnYes->isEnabled();
  if (yes || frame->BtnNext->isVisible()) {
    EXPECT_EQ(focus, yes ? frame->BtnYes : frame->BtnNext) << where << ": focus on " << NameOf(focus);
  }
}

// The buttons of the button bar with the texts and hints they are made with.
std::vector<std::tuple<QPushButton*, QString, QString>> BarButtonsAsMade(TFrameWnd* frame) {
  std::vector<std::tuple<QPushButton*, QString, QString>> made;
  for (QPushButton* b : frame->BtnPanel->findChildren<QPushButton*>()) made.emplace_back(b, b->text(), b->toolTip());
  return made;
}

// A button the screen gives another text is described by a hint of its own: a reader speaks
// the hint as the button's description ("Preview or Print" was described as Help Me Decide).
void CheckBarButtonHints(const std::vector<std::tuple<QPushButton*, QString, QString>>& made, const std::string& where) {
  for (const auto& [button, text, hint] : made) {
    if (!button->isVisible() || button->text() == text) continue;
    EXPECT_NE(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Description).toStdString(),
              hint.toStdString())
        << where << ": \"" << button->text().toStdString() << "\" is described as \"" << text.toStdString() << "\"";
  }
}

TEST_P(ScreenAccessibilityCatalogueTest, EveryScreenIsReadAndShowsWithTheFocusOnAControl) {
  const auto barButtons = BarButtonsAsMade(d.frame);
  for (const ScreenVisit& v : Visits()) {
    FocusWatch focus;
    const int shown = ShowVisit(d, v);
    TChildForm* screen = d.Screen();
    if (!screen) continue;
    const std::string where = Describe(v) + " shown as " + std::to_string(shown) + " (" + screen->ClassName + ")";
    focus.CheckAllNamed(where);
    CheckTexts(screen, where);
    CheckNames(screen, where);
    CheckShownValues(screen, where);
    CheckTabStopsNamed(screen, where);
    if (d.frame->ActionPanel->isVisible()) CheckTabStopsNamed(d.frame->ActionPanel, where + " (its worksheet panel)");
    CheckNoBlankCaptions(screen, where);
    EXPECT_TRUE(OnControl(QApplication::focusWidget(), screen))
        << where << ": focus on " << NameOf(QApplication::focusWidget());
    CheckButtonBarFocus(d.frame, QApplication::focusWidget(), where);
    CheckHeadingHeard(screen, QApplication::focusWidget(), where);
    CheckBarButtonHints(barButtons, where);
    CheckRefusedKeysAlert(d, screen, where);
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ScreenAccessibilityCatalogueTest, ::testing::Range(0, kShards));

}  // namespace screenaccessibilitycataloguetest_cpp
}  // namespace ovix::shell
