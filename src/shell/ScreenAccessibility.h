// What assistive technology gets of the program's own controls: the marked-up label's
// text (row by row as drawn, its clickable spans as links), the table grid's cells under
// their column titles, the drop-down list named by its caption rather than by its value, and
// the main window as a window. Interfaces are made only while a screen reader listens (the
// placeholders of DormantAccessibility stand in for them otherwise).
#pragma once

#include <QAccessible>
#include <QLibraryInfo>
#include <QPointer>
#include <QString>
#include <QVersionNumber>
#include <QWidget>
#include <functional>
#include <vector>

#include "shell/AccessibilityEvents.h"

class QAbstractButton;
class QComboBox;

namespace ovix::shell {

class TTextLbl;

// The interface of a part of a widget (a link of a label, a cell of a table): it has no
// object and no children of its own; its parent is the widget's interface.
class TWidgetPartAccessible : public QAccessibleInterface {
 public:
  explicit TWidgetPartAccessible(QWidget* owner) : owner_(owner) {}
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return owner_ ? owner_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(owner_.data()); }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  void setText(QAccessible::Text, const QString&) override {}

 protected:
  QPointer<QWidget> owner_;
};

// The interfaces of a widget's parts (a label's links, a tab bar's tabs), made as they are
// asked for, by index, and deleted with the widget's interface.
class TPartInterfaces {
 public:
  TPartInterfaces() = default;
  TPartInterfaces(const TPartInterfaces&) = delete;
  TPartInterfaces& operator=(const TPartInterfaces&) = delete;
  ~TPartInterfaces() {
    for (QAccessible::Id id : ids_) {
      if (id) QAccessible::deleteAccessibleInterface(id);
    }
  }
  QAccessibleInterface* At(int index, const std::function<QAccessibleInterface*()>& make) const {
    if (ids_.size() <= static_cast<std::size_t>(index)) ids_.resize(static_cast<std::size_t>(index) + 1, 0);
    QAccessible::Id& id = ids_[static_cast<std::size_t>(index)];
    if (!id) id = QAccessible::registerAccessibleInterface(make());
    return QAccessible::accessibleInterface(id);
  }
  int IndexOf(const QAccessibleInterface* part) const {
    for (std::size_t i = 0; i < ids_.size(); ++i) {
      if (ids_[i] && QAccessible::accessibleInterface(ids_[i]) == part) return static_cast<int>(i);
    }
    return -1;
  }

 private:
  mutable std::vector<QAccessible::Id> ids_;
};

// A part of a widget that a press acts on (a link, a tab): its one action.
class TPressablePartAccessible : public TWidgetPartAccessible, public QAccessibleActionInterface {
 public:
  using TWidgetPartAccessible::TWidgetPartAccessible;
  // What a press does (while the part is valid).
  virtual void Press() = 0;

  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override {
    if (name == pressAction() && isValid()) Press();
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// A link among a widget's parts (a marked-up label's clickable span, a help topic's link):
// focusable, focused while the keys are on it, pressed to follow it.
class TLinkPartAccessible : public TPressablePartAccessible {
 public:
  using TPressablePartAccessible::TPressablePartAccessible;
  // The keys are on the link.
  virtual bool Focused() const = 0;

  QAccessible::Role role() const override { return QAccessible::Link; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.linked = true;
    if (!owner_ || !owner_->isVisible()) {
      s.invisible = true;
    } else {
      s.focusable = true;
      s.focused = Focused();
    }
    return s;
  }
};

// The child of `whole` (a widget's interface whose children are its parts) drawn at the point
// (x, y) of the screen; null for none.
inline QAccessibleInterface* PartAt(const QAccessibleInterface* whole, int x, int y) {
  for (int i = 0; i < whole->childCount(); ++i) {
    QAccessibleInterface* part = whole->child(i);
    if (part && part->rect().contains(x, y)) return part;
  }
  return nullptr;
}

// A label (plain or marked-up) that a window opens on, the text a reader starts at (the connect
// prompt's message in screen-reader mode): a paragraph to assistive technology, heard as the
// focus lands on it. (A label is a text a reader reads with its window as the window opens,
// and it was heard again as it took the focus.) Set before the label is shown.
inline constexpr const char* OpeningTextProperty = "ovixOpeningText";

// Installs the program's own interfaces (once), and has every marked-up label tell a
// listening screen reader when what it shows changes; the placeholders are installed after
// them, so that they are asked first. Puts the gate of AccessibilityEvents in place.
void InstallScreenAccessibility();

// Whether a drop-down list's interface carries the selection interface, through which the
// platform passes a new choice on to a screen reader itself: Qt's own interface of a
// drop-down list does from Qt 6.5 on, the program's own never. `runningQt` is the Qt the
// program runs with. (A Qt before 6.5 does not name that interface, and no value of the type
// of interface names may stand for it, so there the answer comes from the Qt that runs.)
bool CarriesSelectionInterface(QAccessibleInterface* iface,
                               const QVersionNumber& runningQt = QLibraryInfo::version());

// The choice of a drop-down list changed without its signals (a key its type-ahead took):
// assistive technology is told as when the list changes it itself. A new choice is told as
// a change of the list's text and, while the list has the focus, spoken (a notification
// with the new choice, `AnnounceToScreenReader`) unless the list's interface carries the
// selection interface, through which the platform passes it on itself.
void TellComboChoice(QComboBox* combo);
// A key typed into a drop-down list's type-ahead: `key` the character it took (0 for a key that
// ends what was typed: Backspace, Enter, Escape), `found` whether the text typed so far begins
// an entry. What the characters typed do is told once the keys stop coming (the platform's
// interval of typed keys), not at each key: a choice they make is spoken by the entry the
// whole text typed picks; when that text begins no entry, the note beside the list says so
// with the whole text ("No entry of the list begins with "10"."), heard once.
void TellComboKeyTyped(QComboBox* combo, char key, bool found);
// Whether keys typed into the list are still coming (what they do is not told yet).
bool ComboKeysComing(QComboBox* combo);

// A marked-up label's text as a reader takes it in: its drawn rows from the top, each row's
// pieces from the left (pieces drawn apart read as two words), rows one a line.
QString TextLabelAccessibleText(TTextLbl* label);

// Gives every edit box, drop-down list, memo, list, tree and table of the screen that has no
// name of its own the caption that stands beside it (on its left, or just above it): a plain
// caption becomes the control's label, so a reader also finds the relation between the two.
// A control without a caption takes the nearest text above it (the question), else the
// screen's title. A scrolled form that takes the focus is named by the screen's title. Shown
// inputs that still share a name are told apart by their place among those shown ("(box 2 of
// 3)"); a hidden one is counted by none.
void NameInputsFromCaptions(QWidget* screen, const QString& title);
// Runs `name` again once the events of the moment are done whenever an input of the screen is
// shown or hidden while assistive technology listens: the places of boxes sharing a name follow
// the boxes the screen shows.
void NameInputsAgainAsTheyShow(QWidget* screen, std::function<void()> name);

// Names a screen by its heading, as a reader hears it when the focus lands on `focus` in
// it: the title, then each text (in reading order) that stands wholly above that control,
// a line each: its marked-up texts, and its plain labels but those heard with a control the
// keys reach (its caption, or in its name).
void NameScreenByHeading(QWidget* screen, const QString& title, QWidget* focus);

// In the screen reader's mode, once the screen is named by its heading: every text the screen
// shows (a plain label, a marked-up text) that a reader going round the screen with Tab hears
// nowhere (not in the heading, not as the name, description or caption of a control the keys
// reach, not as a stop of its own) is made a stop of its own, in its place in reading order:
// the caption over a group of tick boxes, a part's heading, a note or a result below the
// controls. A caption of inputs the keys cannot reach (disabled) says what they show ("Tax file
// number: 123 456 782", "Have you self-assessed ...: not answered"). Judged again as the
// screen's controls are enabled, disabled, shown or hidden: a text a control says again is no
// stop of its own.
void GiveUnheardTextsStops(QWidget* screen, const QString& title);

// What a set of tick boxes or option buttons answers, as a reader hears it: the texts of those
// ticked ("Male", "Yes and No"), "not answered" when none is.
QString TickedAnswers(const std::vector<QAbstractButton*>& choices);

// The relations of an input's interface as a reader is to take them: a caption labels the
// input only while it carries every word of the input's name. A screen reader speaks a
// labelled control by its caption instead of its name, and a name that says more than the
// caption (its column, its place, the question a part of a date answers) would go unheard.
using TRelations = QList<QPair<QAccessibleInterface*, QAccessible::Relation>>;
TRelations LabelsCarryingName(const QAccessibleInterface* input, TRelations relations);

// Whether the input's name is the one NameInputsFromCaptions gave it (not one of its own).
bool NamedByCaption(const QWidget* input);

// An input named by the question of the marked-up text before it (a sentence of the text,
// when the text is long) takes the whole text as its name instead, whatever it adds to it
// (" (box 1 of 3)"): a reader whose keys then pass the text hears it once, with the input (a
// table named by the first sentence of its introduction said that sentence again after the
// introduction). False, and the name left, when the input is not named so.
bool NameByWholeQuestionText(QWidget* input, TTextLbl* text);

// The name an input was given, as the naming above finds it (for tests and the naming).
QString CaptionOfInput(QWidget* screen, QWidget* input, const QString& title);

}  // namespace ovix::shell
