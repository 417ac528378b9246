// Every input of every screen of the catalogue as a screen reader user meets it. What the
// reader says of it, as it says it: Orca speaks a control that a caption labels (the
// platform's labelled-by relation) by that caption instead of its name, so a caption must
// carry every word of the input's name (a list named "Date of issue of your notice of
// assessment: day" under a caption "Day" was heard as "Day"); and a tick box or option
// button answering a question is named with it (a bare "Yes" or "No" says nothing of what
// it answers). Where Tab takes them: a set of option buttons at its checked one.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <typeinfo>

#include "shell/ChildForm.h"
#include "shell/DormantAccessibility.h"
#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "shell/ScreenAccessibility.h"
#include "shell/TextLbl.h"
#include "shell/TextMarkup.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/KeyboardWalk.h"
#include "support/ui/ScreenReaderWatch.h"

namespace ovix::shell {
namespace inputsbyearcataloguetest_cpp {

using testing::Describe;
using testing::ScreenVisit;
using testing::ShowVisit;

std::string NameOf(const QWidget* w) { return typeid(*w).name() + std::string(" ") + w->objectName().toStdString(); }

// An input of its own (not a part of another control).
bool IsInput(QWidget* screen, QWidget* w) {
  if (testing::PartOfAnotherControl(w, screen)) return false;
  return qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractItemView*>(w) ||
         qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QCheckBox*>(w) ||
         qobject_cast<QRadioButton*>(w);
}

QSet<QString> Words(const QString& text) {
  QSet<QString> words;
  for (const QString& w : QString(text).replace(QRegularExpression(QStringLiteral("[\\W_]")), QStringLiteral(" "))
                              .split(QLatin1Char(' '), Qt::SkipEmptyParts))
    words.insert(w.toLower());
  return words;
}

// A bare "Yes" or "No", or a code letter, without what it answers or means.
bool IsBareAnswer(const QString& name) {
  static const QSet<QString> answers = {QStringLiteral("yes"), QStringLiteral("no")};
  const QString bare = name.trimmed().remove(QLatin1Char('&')).toLower();
  return answers.contains(bare) || bare.size() == 1;
}

class InputsByEarCatalogueTest : public testing::CatalogueTest {
 protected:
  void SetUp() override { SetAssistiveTechnologyListening(true); }
  void TearDown() override {
    CatalogueTest::TearDown();
    SetAssistiveTechnologyListening(false);
  }
  // Shows each visit of this case and checks its screen, named in a failure by `where`.
  void EachScreen(const std::function<void(TChildForm* screen, const std::string& where)>& check) {
    for (const ScreenVisit& v : Visits()) {
      const int shown = ShowVisit(d, v);
      if (TChildForm* screen = d.Screen())
        check(screen, Describe(v) + " shown as " + std::to_string(shown) + " (" + screen->ClassName + ")");
    }
  }
};

TEST_P(InputsByEarCatalogueTest, EveryInputIsHeardByItsWholeName) {
  EachScreen([](TChildForm* screen, const std::string& where) {
    for (QWidget* w : screen->findChildren<QWidget*>()) {
      if (!w->isVisible() || !IsInput(screen, w)) continue;
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
      ASSERT_NE(iface, nullptr) << where;
      const QString name = iface->text(QAccessible::Name);
      const QString spoken = testing::HeardAs(w);
      EXPECT_TRUE(Words(name).subtract(Words(spoken)).isEmpty())
          << where << ": " << NameOf(w) << " is named \"" << name.toStdString() << "\" and heard as \""
          << spoken.toStdString() << "\"";
      // A name taken from a caption of several rows holds its sentence whole, not the rows
      // beside the box alone: cut before the sentence's end ("...not been included in your
      // spouses") or after its start ("production (NPP):").
      if (!qobject_cast<QAbstractButton*>(w) && !name.isEmpty()) {
        const QRect box(w->mapTo(screen, QPoint(0, 0)), w->size());
        const QString piece = name.simplified();
        for (TTextLbl* caption : screen->TextLabels()) {
          const QString whole = TextLabelAccessibleText(caption).simplified();
          const QRect beside(caption->mapTo(screen, QPoint(0, 0)), caption->size());
          if (!caption->isVisible() || beside.left() >= box.left() || beside.top() > box.bottom() ||
              beside.bottom() < box.top() || whole.size() <= piece.size()) {
            continue;
          }
          for (qsizetype at = whole.indexOf(piece); at >= 0; at = whole.indexOf(piece, at + 1)) {
            const qsizetype end = at + piece.size();
            const bool cutAfter = !QStringLiteral(".:?!").contains(piece.back()) && end + 1 < whole.size() &&
                                  whole.at(end) == QLatin1Char(' ') && whole.at(end + 1).isLower();
            const bool cutBefore = at > 0 && piece.front().isLower() && whole.at(at - 1) == QLatin1Char(' ');
            EXPECT_FALSE(cutAfter || cutBefore) << where << ": " << NameOf(w) << " is named \"" << name.toStdString()
                                                << "\", cut from \"" << whole.toStdString() << "\"";
          }
        }
      }
      if (qobject_cast<QAbstractButton*>(w)) {
        EXPECT_FALSE(IsBareAnswer(spoken)) << where << ": " << NameOf(w) << " is heard as \"" << spoken.toStdString()
                                           << "\" without its question or meaning";
      }
      // A reader says the frame around an option button as the focus enters it, and says
      // the button's label again as the name of its group.
      if (qobject_cast<QRadioButton*>(w)) {
        for (const auto& [label, relation] : iface->relations(QAccessible::Label)) {
          EXPECT_FALSE(label && label->object()->isWidgetType() && static_cast<QWidget*>(label->object())->isAncestorOf(w))
              << where << ": " << NameOf(w) << " is labelled by the frame around it, \""
              << label->text(QAccessible::Name).toStdString() << "\", which is heard twice";
        }
      }
    }
  });
}

// An answer the screen shows but keeps from the user (a ticked box of a disabled set, which
// the keys pass by) is heard all the same: a control the keys reach tells it, as "caption:
// answer" (the spouse's sex on 2809 and 17G on 2123 were never heard). Each disabled tick box
// bound to a field is tried with its field ticked in the return.
TEST_P(InputsByEarCatalogueTest, EveryAnswerShownInADisabledChoiceIsHeard) {
  const auto disabledChoices = [](TChildForm* screen) {
    std::vector<int> fields;
    for (const TBinding& b : screen->Bindings) {
      auto* choice = qobject_cast<QAbstractButton*>(b.control);
      if (choice && b.field > 0 && choice->isVisible() && !choice->isEnabled() &&
          (qobject_cast<QCheckBox*>(choice) || qobject_cast<QRadioButton*>(choice))) {
        fields.push_back(b.field);
      }
    }
    return fields;
  };
  for (const ScreenVisit& v : Visits()) {
    if (v.context != "screen-reader mode") continue;
    ShowVisit(d, v);
    if (!d.Screen()) continue;
    for (const int field : disabledChoices(d.Screen())) {
      ScreenVisit ticked = v;
      ticked.setUp = [setUp = v.setUp, field] {
        setUp();
        SetFieldChecked(field);
      };
      const int shown = ShowVisit(d, ticked);
      TChildForm* screen = d.Screen();
      auto* choice = screen ? qobject_cast<QAbstractButton*>(d.Control(field)) : nullptr;
      if (!choice || !choice->isVisible() || choice->isEnabled() || !choice->isChecked()) continue;
      const QString said = QStringLiteral(": ") + choice->text().remove(QLatin1Char('&')).trimmed();
      const auto reached = screen->findChildren<QWidget*>();
      EXPECT_TRUE(std::any_of(reached.begin(), reached.end(), [&said](QWidget* w) {
        if (!w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) return false;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        return iface && iface->text(QAccessible::Name).contains(said);
      })) << Describe(v) << " shown as " << shown << " (" << screen->ClassName << ") with field " << field
          << " ticked: the disabled " << NameOf(choice) << " \"" << choice->text().toStdString()
          << "\" is told by no control the keys reach";
    }
  }
}

// In the screen reader's mode a caption that names the box after it is no stop of its own:
// the reader would hear it, then the box by the same words. (A caption holding a link stays
// one, for its link.)
TEST_P(InputsByEarCatalogueTest, NoCaptionIsAStopThatTheBoxAfterItRepeats) {
  for (const ScreenVisit& v : Visits()) {
    if (v.context.find("screen") == std::string::npos) continue;  // the visits in the screen reader's mode
    const int shown = ShowVisit(d, v);
    TChildForm* screen = d.Screen();
    if (!screen || !ScreenReaderMode()) continue;
    const std::vector<QWidget*> stops = testing::TabCycle();
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
      auto* caption = dynamic_cast<TTextLbl*>(stops[i]);
      QWidget* box = stops[i + 1];
      if (!caption || !screen->isAncestorOf(box) || !IsInput(screen, box) || qobject_cast<QAbstractButton*>(box)) continue;
      if (!markup::DrawnSpans(caption->DrawnSegments()).empty()) continue;
      const QString said = TextLabelAccessibleText(caption).simplified();
      const QString name = QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name).simplified();
      // Whole, or a sentence of it (a table named by the first of the caption's sentences).
      const QString again = testing::SentenceSaidAgain(said, name);
      EXPECT_FALSE(!said.isEmpty() && (name.contains(said) || !again.isEmpty()))
          << Describe(v) << " shown as " << shown << " (" << screen->ClassName << "): the caption \""
          << said.toStdString() << "\" is a stop before " << NameOf(box) << ", named \"" << name.toStdString() << "\"";
    }
  }
}

// Tab comes to a set of option buttons at the one checked (on 1704 it came to the first,
// and the space bar there would change the answer).
TEST_P(InputsByEarCatalogueTest, TabReachesEachSetOfOptionsAtItsChoice) {
  EachScreen([](TChildForm* screen, const std::string& where) {
    const auto options = screen->findChildren<QRadioButton*>();
    if (std::none_of(options.begin(), options.end(), [](QRadioButton* o) { return o->isVisible() && o->isChecked(); }))
      return;
    for (QWidget* stop : testing::TabCycle()) {
      auto* option = qobject_cast<QRadioButton*>(stop);
      if (!option || option->isChecked()) continue;
      const auto set = option->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
      EXPECT_TRUE(std::none_of(set.begin(), set.end(), [](QRadioButton* o) { return o->isChecked(); }))
          << where << ": Tab stops at " << NameOf(option) << " \"" << option->text().toStdString()
          << "\" while another of its set is checked";
    }
  });
}

// A choice taken from an open drop-down list with Enter is heard once: the focus comes back
// to the list, which a reader speaks with its new choice, and nothing speaks the choice again
// (it was spoken twice on 1611 and 1703).
TEST_P(InputsByEarCatalogueTest, AChoiceTakenFromTheOpenListIsHeardOnce) {
  EachScreen([](TChildForm* screen, const std::string& where) {
    for (QComboBox* combo : screen->findChildren<QComboBox*>()) {
      if (!combo->isVisible() || !combo->isEnabled() || combo->isEditable() || combo->count() < 2) continue;
      const int before = combo->currentIndex();
      QApplication::setActiveWindow(combo->window());
      combo->setFocus();
      testing::ScreenReaderWatch reader;
      QTest::keyClick(combo, Qt::Key_Down, Qt::AltModifier);
      QWidget* list = combo->view();
      if (!list->isVisible()) {
        ADD_FAILURE() << where << ": Alt+Down does not open " << NameOf(combo);
        continue;
      }
      // The window system leaves the screen's window active under an open list (the offscreen
      // platform of the tests activates the list's own).
      QApplication::setActiveWindow(combo->window());
      QTest::keyClick(list, before + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
      QWidget* focusAtChoice = nullptr;
      const auto watch = QObject::connect(combo, &QComboBox::currentIndexChanged, combo,
                                          [&focusAtChoice] { focusAtChoice = QApplication::focusWidget(); });
      QTest::keyClick(list, Qt::Key_Return);
      QObject::disconnect(watch);
      if (combo->currentIndex() != before) {
        EXPECT_EQ(focusAtChoice, combo) << where << ": " << NameOf(combo) << " takes its choice away from the focus";
        for (const auto& t : reader.told) {
          EXPECT_NE(t.type, QAccessible::Alert) << where << ": " << NameOf(combo) << " says \""
                                               << t.name.toStdString() << "\" again";
        }
      }
      combo->setCurrentIndex(before);
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Catalogue, InputsByEarCatalogueTest, ::testing::Range(0, testing::kShards));

}  // namespace inputsbyearcataloguetest_cpp
}  // namespace ovix::shell
