// Every screen of the catalogue, opened in screen-reader mode with a screen reader connected, is
// announced whatever control it opens on: the last focus that reaches the reader is that
// control, told once the screen shows, with no caret or selection of it before (a reader takes
// a box whose caret moves as its focus without a word, and then hears nothing of the screen)
// and no other control of the screen told first;
// and from the control the reader reaches the screen, named by the title the window shows and
// the texts above the control (each line once), the question among them unless the control is
// the question; every text of the screen (a marked-up text or a plain label: a heading, a
// warning, the caption of a group of rows or of a box, a note, a result) is heard as a reader
// goes round the screen with Tab from that control: above the control in that heading, else
// with a control the keys reach (its caption, in its name or description) or as a stop of its
// own, and a text that is a stop of its own is not said again by the stop after it. On a
// screen that Yes answers and that has nothing else to fill in, the question asked is heard
// there too, in the heading or by the control it opens on. Each
// screen is entered from a box of the screen before, and a reader that
// follows the focus behind the program names it once: the form among the containers of its new
// focus that was not among those of that box (a reader whose box went with the screen before
// names nothing).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <algorithm>
#include <string>
#include <typeinfo>
#include <vector>

#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/ScreenAccessibility.h"
#include "shell/TextLbl.h"
#include "shell/TextMarkup.h"
#include "store/StartupSettings.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/KeyboardWalk.h"
#include "support/ui/ScreenReaderWatch.h"

namespace ovix::shell {
namespace screenannouncedcataloguetest_cpp {

using testing::Describe;
using testing::ScreenReaderWatch;
using testing::ScreenVisit;

std::string NameOf(const QObject* o) {
  return o ? typeid(*o).name() + std::string(" ") + o->objectName().toStdString() : std::string("nothing");
}

// The screen's first text (top to bottom, then left to right) that shows something: its question.
TTextLbl* Question(TChildForm* screen) {
  TTextLbl* first = nullptr;
  QPoint at;
  for (TTextLbl* l : screen->TextLabels()) {
    if (!l->isVisible() || dynamic_cast<TReviewLabel*>(l) || TextLabelAccessibleText(l).trimmed().isEmpty()) continue;
    const QPoint p = l->mapTo(screen, QPoint(0, 0));
    if (!first || p.y() < at.y() || (p.y() == at.y() && p.x() < at.x())) {
      first = l;
      at = p;
    }
  }
  return first;
}

// The visits of the catalogue in screen-reader mode (each number with the return it needs, and
// the returns that change what a screen shows in that mode: the two check lists with lines).
std::vector<ScreenVisit> ScreenReaderVisits(int shard) {
  std::vector<ScreenVisit> mine;
  for (ScreenVisit& v : testing::EveryScreenVisit(shard, testing::kShards)) {
    if (testing::InScreenReaderMode(v)) mine.push_back(std::move(v));
  }
  return mine;
}

// The screen before: a box, where the keyboard is as the next screen is entered.
class TBoxBefore : public TChildForm {
 public:
  explicit TBoxBefore(QWidget* owner) : TChildForm(owner) {
    Caption = "The screen before";
    ShowNextButton = true;
    Box = new QLineEdit(this);
    Box->setGeometry(10, 10, 200, 24);
  }
  QLineEdit* Box = nullptr;
};
constexpr int kBefore = 9001;

// A text as a reader compares it: its words without case, blanks and key marks.
QString Said(QString text) {
  if (Qt::mightBeRichText(text)) text = QTextDocumentFragment::fromHtml(text).toPlainText();
  return text.remove(QRegularExpression(QStringLiteral("&(?!&)"))).simplified().toCaseFolded();
}

// The texts the screen shows, each with its widget: its marked-up texts and plain labels.
std::vector<std::pair<QWidget*, QString>> TextsOf(TChildForm* screen) {
  std::vector<std::pair<QWidget*, QString>> texts;
  for (QWidget* w : screen->findChildren<QWidget*>()) {
    if (!w->isVisible()) continue;
    QString text;
    if (auto* label = qobject_cast<QLabel*>(w)) text = label->text();
    else if (auto* marked = dynamic_cast<TTextLbl*>(w); marked && !dynamic_cast<TReviewLabel*>(marked))
      text = TextLabelAccessibleText(marked);
    if (!Said(text).isEmpty()) texts.emplace_back(w, text);
  }
  return texts;
}

// Whether the keys reach the widget (Tab and Shift+Tab stop at it).
bool Reached(const QWidget* w) { return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus); }

class ScreenAnnouncedCatalogueTest : public testing::CatalogueTest {
 protected:
  void SetUp() override { d.AddFixture<TBoxBefore>(kBefore, "TFixtureBoxBefore"); }
};

void CheckAnnounced(TFrameWnd* frame, TChildForm* screen, const ScreenReaderWatch& reader, const std::string& where) {
  QWidget* const control = QApplication::focusWidget();
  ASSERT_TRUE(control && screen->isAncestorOf(control)) << where << ": opens on " << NameOf(control);
  // The last focus told is the control, told while it showed.
  int told = -1;
  for (int i = static_cast<int>(reader.told.size()) - 1; i >= 0 && told < 0; --i) {
    if (reader.told[static_cast<std::size_t>(i)].type == QAccessible::Focus) told = i;
  }
  ASSERT_GE(told, 0) << where << ": no focus told";
  const auto& focus = reader.told[static_cast<std::size_t>(told)];
  // The control, or the cell of the table whose cell editor it is.
  const auto* view = qobject_cast<const QWidget*>(focus.object.data());
  const bool ofCell = view && focus.child >= 0 && view->isAncestorOf(control);
  EXPECT_TRUE(focus.object.data() == control || ofCell)
      << where << ": the last focus told is " << NameOf(focus.object) << ", the screen opens on " << NameOf(control);
  EXPECT_TRUE(focus.shown) << where << ": the focus of " << NameOf(control) << " was told while it did not show";
  // Nothing of its caret before, and no other control of the screen told as the focus first
  // (a reader hears the screen's heading as the focus enters the screen: with that control).
  for (int i = 0; i < told; ++i) {
    const auto& e = reader.told[static_cast<std::size_t>(i)];
    const auto* other = qobject_cast<const QWidget*>(e.object.data());
    EXPECT_FALSE(e.type == QAccessible::Focus && other && other != control && screen->isAncestorOf(other))
        << where << ": " << NameOf(other) << " is told as the focus before " << NameOf(control);
    const bool caret = e.type == QAccessible::TextCaretMoved || e.type == QAccessible::TextSelectionChanged;
    EXPECT_FALSE(caret && e.object == control)
        << where << ": the caret of " << NameOf(control) << " reaches the reader before its focus";
  }
  // From the control, the screen: its title and the texts above the control.
  QAccessibleInterface* form = QAccessible::queryAccessibleInterface(control);
  while (form && form->object() != screen) form = form->parent();
  ASSERT_NE(form, nullptr) << where << ": the screen is not reached from " << NameOf(control);
  EXPECT_EQ(form->role(), QAccessible::Form) << where;
  const QString heading = form->text(QAccessible::Name);
  // Each line of it once (a heading that repeats the title is heard once).
  QStringList heard;
  for (const QString& line : heading.split(QLatin1Char('\n'))) {
    const QString said = line.simplified().toCaseFolded();
    EXPECT_FALSE(!said.isEmpty() && heard.contains(said))
        << where << ": \"" << line.toStdString() << "\" heard twice in the screen's heading";
    heard << said;
  }
  // Nor a sentence of it said again by the control it opens on, which a reader names as the
  // focus enters it (a table named by the text above it was heard as the screen's name, then
  // as the table's).
  const QString opensOn = Said(testing::HeardAs(testing::FocusedControl()));
  const QString again = testing::SentenceSaidAgain(heading.section(QLatin1Char('\n'), 1), opensOn);
  EXPECT_TRUE(again.isEmpty()) << where << ": \"" << again.toStdString() << "\" is heard in the screen's heading, then again as "
                               << NameOf(testing::FocusedControl()) << " (\"" << opensOn.toStdString() << "\")";
  const QString title = frame->TitleLabel->text().simplified();
  EXPECT_TRUE(!title.isEmpty() && heading.startsWith(title))
      << where << ": the window's title \"" << title.toStdString() << "\", the screen heard as \""
      << heading.toStdString() << "\"";
  // Every text of the screen is heard where a reader meets it, going round the screen with Tab
  // from the control it opens on: above the control in the heading, else with a control the
  // keys reach (its caption, in its name or description, or as the name of a frame around it
  // that the focus enters), or the keys reach the text itself (a text below or beside the
  // control, the caption of a group of tick boxes, a note).
  QStringList reached;
  for (QWidget* w : screen->findChildren<QWidget*>()) {
    if (!Reached(w)) continue;
    reached << Said(testing::HeardAs(w));
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    if (iface) reached << Said(iface->text(QAccessible::Name)) << Said(iface->text(QAccessible::Description));
    for (QAccessibleInterface* up = iface ? iface->parent() : nullptr; up && up->object() != screen; up = up->parent())
      reached << Said(up->text(QAccessible::Name));
  }
  const QString said = Said(heading);
  const int top = control->mapTo(screen, QPoint(0, 0)).y();
  for (const auto& [w, text] : TextsOf(screen)) {
    if (w == control || w->isAncestorOf(control) || Reached(w)) continue;
    const QString first = Said(text.section(QLatin1Char('\n'), 0, 0));
    const bool withControl = std::any_of(reached.begin(), reached.end(), [&first](const QString& r) { return r.contains(first); });
    const bool above = w->mapTo(screen, QPoint(0, w->height())).y() <= top;
    EXPECT_TRUE((above && said.contains(first)) || withControl)
        << where << ": \"" << text.section(QLatin1Char('\n'), 0, 0).toStdString() << "\" (" << NameOf(w) << ") "
        << (above ? "above " : "below or beside ") << NameOf(control) << " is never heard (the screen is heard as \""
        << heading.toStdString() << "\")";
  }
  // Once: no sentence of a text that is a stop of its own is said again as the keys reach the
  // next control: by the containers the focus enters (a frame around a set of options named by
  // the text), or by the control (its caption then the box, table or list named by it, or by
  // its first sentence). An answer that is named with its question is the reader's way to know
  // what it answers. (A text holding a link stays a stop, for its link.)
  for (const auto& [w, text] : TextsOf(screen)) {
    if (!Reached(w)) continue;
    if (auto* marked = dynamic_cast<TTextLbl*>(w); marked && !markup::DrawnSpans(marked->DrawnSegments()).empty()) continue;
    QWidget* next = testing::StopBeside(w, false);
    if (!next || !screen->isAncestorOf(next)) continue;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(next);
    QString name;
    for (QAccessibleInterface* up = iface ? iface->parent() : nullptr; up && up->object() != screen; up = up->parent()) {
      const auto* container = qobject_cast<const QWidget*>(up->object());
      if (!container || !container->isAncestorOf(w)) name += Said(up->text(QAccessible::Name)) + QLatin1Char(' ');
    }
    if (iface && !qobject_cast<QAbstractButton*>(next)) name += Said(iface->text(QAccessible::Name));
    const QString sentence = name.contains(Said(text)) ? Said(text) : testing::SentenceSaidAgain(text, name);
    EXPECT_TRUE(sentence.isEmpty()) << where << ": \"" << text.simplified().toStdString() << "\" (" << NameOf(w)
                                    << ") is a stop of its own, then " << NameOf(next) << " says \""
                                    << sentence.toStdString() << "\" again (\"" << name.toStdString() << "\")";
  }
  // The question is heard before the control where it stands above it: in the screen's
  // heading, or as the name of the control (a reader names a table before its cell).
  if (TTextLbl* question = Question(screen);
      question && question != control && question->mapTo(screen, QPoint(0, 0)).y() < top) {
    const QString text = TextLabelAccessibleText(question).section(QLatin1Char('\n'), 0, 0).trimmed();
    EXPECT_TRUE(heading.contains(text) || opensOn.contains(Said(text)))
        << where << ": the question \"" << text.toStdString() << "\" is not heard before " << NameOf(control)
        << " (the screen is heard as \"" << heading.toStdString() << "\")";
  }
}

// Whether every stop of the keys on the screen is a text (a marked-up text or a plain label): a
// screen the button bar answers, with nothing of its own to fill in.
bool OnlyTextsReached(TChildForm* screen) {
  const QList<QWidget*> all = screen->findChildren<QWidget*>();
  return std::none_of(all.begin(), all.end(), [](QWidget* w) {
    return Reached(w) && !qobject_cast<QLabel*>(w) && !dynamic_cast<TTextLbl*>(w);
  });
}

// On a screen that Yes answers and whose keys reach nothing but its texts, the question Yes
// answers is heard as the screen opens, before any key: each row of its texts that asks (ends
// with a question mark) is said in the screen's heading or by the text it opens on. (The
// repeated download's question stood two Tabs below the text it opened on, so Yes could be
// pressed with the question unheard.)
void CheckQuestionHeardOnArrival(TFrameWnd* frame, TChildForm* screen, const std::string& where) {
  if (!frame->BtnYes->isVisible() || !OnlyTextsReached(screen)) return;
  QAccessibleInterface* form = QAccessible::queryAccessibleInterface(screen);
  ASSERT_NE(form, nullptr);
  const QString heading = form->text(QAccessible::Name);
  const QString opensOn = testing::HeardAs(testing::FocusedControl());
  const QString heard = Said(heading + QLatin1Char('\n') + opensOn);
  for (TTextLbl* l : screen->TextLabels()) {
    if (!l->isVisible() || dynamic_cast<TReviewLabel*>(l)) continue;
    // Each sentence of the text that ends with a question mark.
    const QString text = TextLabelAccessibleText(l).simplified();
    static const QRegularExpression asks(QStringLiteral("[^.?!:]*\\?"));
    for (auto it = asks.globalMatch(text); it.hasNext();) {
      const QString question = it.next().captured().trimmed();
      EXPECT_TRUE(heard.contains(Said(question)))
          << where << ": the question \"" << question.toStdString() << "\" is not heard as the screen opens (heard as \""
          << heading.simplified().toStdString() << "\", then \"" << opensOn.simplified().toStdString() << "\")";
    }
  }
}

TEST_P(ScreenAnnouncedCatalogueTest, EveryScreenIsAnnouncedWhateverControlItOpensOn) {
  ScreenReaderWatch reader;
  for (const ScreenVisit& v : ScreenReaderVisits(GetParam())) {
    const int shown = testing::ShowVisitFrom(d, v, kBefore, [&reader, this] {
      static_cast<TBoxBefore*>(d.Screen())->Box->setFocus();
      reader.Follow();
      reader.told.clear();
      reader.formsNamed.clear();
    });
    TChildForm* screen = d.Screen();
    if (!screen) continue;
    const std::string where = Describe(v) + " shown as " + std::to_string(shown) + " (" + screen->ClassName + ")";
    CheckAnnounced(d.frame, screen, reader, where);
    CheckQuestionHeardOnArrival(d.frame, screen, where);
    // Named once, as the reader comes to the control it opens on.
    reader.Follow();
    const QString title = d.frame->TitleLabel->text().simplified();
    EXPECT_EQ(reader.formsNamed.size(), 1u) << where << ": named " << reader.formsNamed.size() << " times";
    for (const QString& named : reader.formsNamed)
      EXPECT_TRUE(named.startsWith(title)) << where << ": \"" << named.toStdString() << "\" named, not the screen";
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ScreenAnnouncedCatalogueTest, ::testing::Range(0, testing::kShards));

}  // namespace screenannouncedcataloguetest_cpp
}  // namespace ovix::shell
