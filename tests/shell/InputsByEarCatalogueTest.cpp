// Every input of every screen of the catalogue as a screen reader user meets it. What the
// reader says of it, as it says it: Orca speaks a control that a caption labels (the
// platform's labelled-by relation) by that caption instead of its name, so a caption must
// carry every word of the input's name (a list named "Date of issue of your notice of
// assessment: day" under a caption "Day" was heard as "Day"); a name reads as its caption
// shows it ("2006- 2007" was heard where "2006-2007" is drawn); and a tick box or option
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
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <algorithm>
#include <map>
#include <numeric>
#include <tuple>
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

std::string Str(const QString& s) { return s.toStdString(); }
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

// The texts of the screen as a reader reads them, each on one line: the marked-up labels' rows
// (their text interface) and the plain labels.
QStringList ShownTexts(TChildForm* screen) {
  QStringList texts;
  for (TTextLbl* l : screen->TextLabels()) {
    if (l->isVisible()) texts << TextLabelAccessibleText(l).simplified();
  }
  for (QLabel* l : screen->findChildren<QLabel*>()) {
    if (l->isVisible()) texts << l->text().simplified();
  }
  return texts;
}

// A blank of `name` that the text it was taken from does not show: where the words either side
// of it (eight characters each, blanks left out) stand together in a text of the screen, and
// stand there without a blank between them ("2006- 2007" for the "2006-2007" drawn). Empty when
// every blank of the name is one its text shows.
QString BlankNotShown(const QString& name, const QStringList& texts) {
  const auto squeezed = [](const QString& t) { return QString(t).remove(QLatin1Char(' ')); };
  for (qsizetype at = name.indexOf(QLatin1Char(' ')); at > 0; at = name.indexOf(QLatin1Char(' '), at + 1)) {
    const QString left = squeezed(name.left(at)).right(8), right = squeezed(name.mid(at + 1)).left(8);
    if (left.size() < 3 || right.size() < 3) continue;
    bool together = false, apart = false;
    for (const QString& text : texts) {
      const QString s = squeezed(text);
      for (qsizetype k = s.indexOf(left + right); k >= 0; k = s.indexOf(left + right, k + 1)) {
        together = true;
        // The place in the text where `left` ends: is a blank drawn there?
        qsizetype seen = 0, i = 0;
        while (i < text.size() && seen < k + left.size()) seen += text[i++] != QLatin1Char(' ') ? 1 : 0;
        apart = apart || (i < text.size() && text[i] == QLatin1Char(' '));
      }
    }
    if (together && !apart) return name.mid(std::max<qsizetype>(0, at - 12), 25);
  }
  return {};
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
    // Boxes told apart by their place ("(box 2 of 3)") are counted as the screen shows them: as
    // many shown boxes share the name as it says, each its own place (the single box of 1727's
    // "Total business income (previous screens), PP" was "box 1 of 3", two boxes hidden).
    // (The first box of a question may take the question's whole text as its name: it counts
    // with the boxes named by the question it begins with.)
    std::vector<std::tuple<QString, int, int>> numbered;  // name, place, count
    static const QRegularExpression place(QStringLiteral("^(.*) \\(box (\\d+) of (\\d+)\\)$"));
    for (QWidget* w : screen->findChildren<QWidget*>()) {
      if (!w->isVisible() || !IsInput(screen, w)) continue;
      const QRegularExpressionMatch m = place.match(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name));
      if (m.hasMatch()) numbered.emplace_back(m.captured(1), m.captured(2).toInt(), m.captured(3).toInt());
    }
    std::map<QString, std::vector<int>> places;
    std::map<QString, int> counted;
    for (const auto& [name, at, count] : numbered) {
      QString key = name;
      for (const auto& other : numbered) {
        if (std::get<0>(other).size() < key.size() && name.startsWith(std::get<0>(other))) key = std::get<0>(other);
      }
      places[key].push_back(at);
      counted[key] = count;
    }
    for (auto& [name, seen] : places) {
      std::sort(seen.begin(), seen.end());
      std::vector<int> expected(static_cast<std::size_t>(counted[name]));
      std::iota(expected.begin(), expected.end(), 1);
      EXPECT_EQ(seen, expected) << where << ": the shown boxes named \"" << name.toStdString() << "\" are numbered "
                                << ::testing::PrintToString(seen) << " of " << counted[name];
    }
    for (QWidget* w : screen->findChildren<QWidget*>()) {
      if (!w->isVisible() || !IsInput(screen, w)) continue;
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
      ASSERT_NE(iface, nullptr) << where;
      const QString name = iface->text(QAccessible::Name);
      const QString spoken = testing::HeardAs(w);
      EXPECT_TRUE(Words(name).subtract(Words(spoken)).isEmpty())
          << where << ": " << NameOf(w) << " is named \"" << name.toStdString() << "\" and heard as \""
          << spoken.toStdString() << "\"";
      // A name reads as the caption it is taken from: no blank where the caption shows none.
      const QString blank = BlankNotShown(name.simplified(), ShownTexts(screen));
      EXPECT_TRUE(blank.isEmpty()) << where << ": " << NameOf(w) << " is named \"" << name.toStdString()
                                   << "\", with a blank its caption does not show: \"" << blank.toStdString() << "\"";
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

// An answer the keys cannot reach is told at one stop, with its whole caption: two texts told
// in turn on one row, with no input between them, that end in the same answer are one caption
// said in two pieces (1728's "P15: blank", then "Intangible depreciating assets first deducted:
// blank").
TEST_P(InputsByEarCatalogueTest, EachAnswerOutOfReachIsToldAtOneStop) {
  for (const ScreenVisit& v : Visits()) {
    if (!testing::InScreenReaderMode(v)) continue;
    const int shown = ShowVisit(d, v);
    TChildForm* screen = d.Screen();
    if (!screen || !ScreenReaderMode()) continue;
    const auto inputs = screen->findChildren<QWidget*>();
    const auto at = [screen](QWidget* w) { return QRect(w->mapTo(screen, QPoint(0, 0)), w->size()); };
    const std::vector<QWidget*> stops = testing::TabCycle();
    static const QRegularExpression answer(QStringLiteral("^(.*): ([^:]+)$"));
    for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
      QWidget* a = stops[i];
      QWidget* b = stops[i + 1];
      const bool texts = (qobject_cast<QLabel*>(a) || dynamic_cast<TTextLbl*>(a)) &&
                         (qobject_cast<QLabel*>(b) || dynamic_cast<TTextLbl*>(b));
      if (!texts || !screen->isAncestorOf(a) || !screen->isAncestorOf(b)) continue;
      const QRect ra = at(a), rb = at(b);
      if (std::abs(ra.center().y() - rb.center().y()) > ra.height() / 2 || rb.left() < ra.right()) continue;
      const bool between = std::any_of(inputs.begin(), inputs.end(), [&](QWidget* w) {
        const QRect r = at(w);
        return w->isVisible() && IsInput(screen, w) && std::abs(r.center().y() - ra.center().y()) <= ra.height() &&
               r.left() >= ra.right() - 4 && r.right() <= rb.left() + 4;
      });
      const QRegularExpressionMatch ma = answer.match(testing::HeardAs(a)), mb = answer.match(testing::HeardAs(b));
      EXPECT_FALSE(!between && ma.hasMatch() && mb.hasMatch() && ma.captured(2) == mb.captured(2))
          << Describe(v) << " shown as " << shown << " (" << screen->ClassName << "): \"" << Str(testing::HeardAs(a))
          << "\" and \"" << Str(testing::HeardAs(b)) << "\" are two stops of one row's answer";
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
