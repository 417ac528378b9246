#include "shell/AccessibilityEvents.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>
#include <QWidget>
#include <algorithm>
#include <deque>
#include <memory>
#include <utility>

#include "shell/GridAccessibility.h"
#include "shell/TextChangeTelling.h"
#include "shell/XGrid.h"

namespace ovix::shell {

namespace accessibilityevents_cpp {

std::function<void(QAccessibleEvent*)>& Watcher() {
  static std::function<void(QAccessibleEvent*)> watcher;
  return watcher;
}

// A handler someone put in Qt's way before the gate: it gets what the gate lets through.
QAccessible::UpdateHandler Before = nullptr;
// The object of the last focus event let through, and its entry (-1: the object itself).
QPointer<QObject> ToldFocus;
int ToldChild = -1;
// Whether that focus is the last event let through (a state change after it, such as the
// platform's own of a view taking the focus, can move a reader off the entry).
bool FocusToldLast = false;
// While the gate sends an event on, Qt sends straight to the platform.
int SendingOn = 0;
// The window whose focus telling is held, how many holds there are, and the last focus held
// (of a widget, or of an entry of it).
QPointer<QWidget> HeldWindow;
int Holds = 0;
QPointer<QWidget> HeldFocus;
int HeldChild = -1;
// The objects of the last focus events let through, the newest last.
constexpr std::size_t kRecentFocus = 4;
std::deque<QPointer<QObject>> RecentFocus;

// Controls of screens that went, kept for a reader that may still hold one as its focus: hidden
// in a pane of their own beside the screens, each with everything within it deaf to events
// (a control's own handlers may reach its screen, which is gone) and its signals blocked. The
// oldest goes once more than a few are kept.
class TKeptForReader : public QObject {
 public:
  static TKeptForReader& Instance() {
    static auto* kept = new TKeptForReader;
    return *kept;
  }
  void Keep(QWidget* control, QWidget* beside) {
    if (std::any_of(kept_.begin(), kept_.end(), [control](const QPointer<QWidget>& k) { return k == control; })) return;
    QWidget* pane = PaneIn(beside);
    if (!pane) return;
    pane_ = pane;
    QList<QWidget*> within = control->findChildren<QWidget*>();
    within.push_back(control);
    for (QWidget* w : within) {
      w->installEventFilter(this);
      w->blockSignals(true);
    }
    if (QWidget* focus = control->window()->focusWidget(); focus && (focus == control || control->isAncestorOf(focus)))
      focus->clearFocus();
    // A reader is told that it no longer shows, then nothing more of it.
    control->setParent(pane);
    kept_.push_back(control);
    for (QWidget* w : within) EmptyForReader(w);
    while (kept_.size() > kKept) {
      delete kept_.front().data();
      kept_.pop_front();
    }
  }
  // Whether the object is a control kept, or within one: within the pane that holds them (asked
  // of every event on its way to the platform, and by interfaces as they answer).
  bool Holds(const QObject* o) const {
    const QObject* const pane = pane_.data();
    if (!pane) return false;
    for (const QObject* up = o; up; up = up->parent())
      if (up->parent() == pane) return true;
    return false;
  }

 private:
  static constexpr std::size_t kKept = 4;
  // What a control needs to go (or to be moved) still reaches it.
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::ChildAdded:
      case QEvent::ChildRemoved:
      case QEvent::ParentAboutToChange:
      case QEvent::ParentChange:
      case QEvent::DeferredDelete:
        return false;
      default:
        return true;
    }
  }
  // A kept control holds nothing a reader could present as its focus: no focus to take, no
  // name, description or tip, no text, choice or entries of its own. A reader still
  // holding it finds where it stood, and nothing else.
  static void EmptyForReader(QWidget* w) {
    w->setFocusPolicy(Qt::NoFocus);
    // Only what it has is cleared: each clearing is told, and Qt makes an interface to tell it of.
    if (!w->accessibleName().isEmpty()) w->setAccessibleName(QString());
    if (!w->accessibleDescription().isEmpty()) w->setAccessibleDescription(QString());
    if (!w->toolTip().isEmpty()) w->setToolTip(QString());
    if (!w->whatsThis().isEmpty()) w->setWhatsThis(QString());
    if (auto* box = qobject_cast<QLineEdit*>(w)) {
      box->clear();
      box->setPlaceholderText(QString());
    } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
      button->setText(QString());
    } else if (auto* label = qobject_cast<QLabel*>(w)) {
      label->clear();
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
      memo->clear();
    } else if (auto* document = qobject_cast<QTextEdit*>(w)) {
      document->clear();
    } else if (auto* list = qobject_cast<QComboBox*>(w)) {
      list->clear();
    } else if (auto* list = qobject_cast<QListWidget*>(w)) {
      EmptyEntries(list);
      for (int row = 0; row < list->count(); ++row) {
        list->item(row)->setText(QString());
        list->item(row)->setFlags(Qt::NoItemFlags);
      }
    } else if (auto* tree = qobject_cast<QTreeWidget*>(w)) {
      EmptyEntries(tree);
      for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        for (int column = 0; column < tree->columnCount(); ++column) (*it)->setText(column, QString());
        (*it)->setFlags(Qt::NoItemFlags);
      }
    } else if (auto* table = qobject_cast<QTableWidget*>(w); table && !dynamic_cast<TXGrid*>(table)) {
      EmptyEntries(table);
      for (int row = 0; row < table->rowCount(); ++row) {
        for (int column = 0; column < table->columnCount(); ++column) {
          if (QTableWidgetItem* cell = table->item(row, column)) EmptyEntry(cell);
        }
      }
      for (int column = 0; column < table->columnCount(); ++column) {
        if (QTableWidgetItem* title = table->horizontalHeaderItem(column)) EmptyEntry(title);
      }
      for (int row = 0; row < table->rowCount(); ++row) {
        if (QTableWidgetItem* title = table->verticalHeaderItem(row)) EmptyEntry(title);
      }
    }
  }
  static void EmptyEntry(QTableWidgetItem* cell) {
    cell->setText(QString());
    cell->setData(Qt::AccessibleTextRole, QVariant());
    cell->setData(Qt::AccessibleDescriptionRole, QVariant());
    cell->setFlags(Qt::NoItemFlags);
  }
  // A list's, tree's or table's entries (Qt's own, which a reader may hold: the download status
  // table's cells) stay in their places: none current and none within the list's room (which is
  // none). Each is then emptied of its text and made one that cannot be chosen. (The program's
  // own tables answer so of themselves.)
  static void EmptyEntries(QAbstractItemView* view) {
    view->resize(0, 0);
    if (QItemSelectionModel* selection = view->selectionModel()) selection->clear();
  }
  // The hidden pane beside the screens (in the widget that holds them).
  static QWidget* PaneIn(QWidget* holder) {
    if (!holder) return nullptr;
    constexpr const char* kName = "KeptForScreenReader";
    auto* pane = holder->findChild<QWidget*>(QLatin1String(kName), Qt::FindDirectChildrenOnly);
    if (!pane) {
      pane = new QWidget(holder);
      pane->setObjectName(QLatin1String(kName));
      pane->setFocusPolicy(Qt::NoFocus);
      pane->hide();
    }
    return pane;
  }
  std::deque<QPointer<QWidget>> kept_;
  QPointer<QWidget> pane_;  // where the controls are kept
};

// Focus is told only of what holds it and shows. A caret or selection of an edit box is told
// once the box holds the focus and that focus has been told: the box's own, or that of the
// view whose cell it edits (a box that moves its caret as it takes the focus, a masked or
// selected line edit tabbed into, does so before Qt tells its focus).
bool HeldBack(const QAccessibleEvent* e) {
  if (TKeptForReader::Instance().Holds(e->object())) return true;
  if (e->type() == QAccessible::Focus) {
    const auto* w = qobject_cast<const QWidget*>(e->object());
    if (!w) return false;
    // An entry of a list that does not show: a drop-down list's own, which moves with the
    // choice a key makes while the list is closed (the list tells its new choice itself).
    if (!w->isVisible()) return true;
    // The focus of a widget that no longer holds it: a view that passed it on to its cell
    // editor as it took it tells its own focus after the editor's.
    if (e->child() < 0 && !w->hasFocus()) return true;
    if (Holds > 0 && HeldWindow && w->window() == HeldWindow) {
      HeldFocus = const_cast<QWidget*>(w);
      HeldChild = e->child();
      return true;
    }
    return false;
  }
  if (e->type() != QAccessible::TextCaretMoved && e->type() != QAccessible::TextSelectionChanged) return false;
  const auto* box = qobject_cast<const QWidget*>(e->object());
  if (!box) return false;
  if (!box->hasFocus()) return true;
  const auto* told = qobject_cast<const QWidget*>(ToldFocus.data());
  return !told || !(told == box || told->isAncestorOf(box) || told == QApplication::focusWidget());
}

// The caret or selection of a table's cell (its open editor's) before the cell itself was told
// as the focus: the keys moving from cell to cell open each cell's editor with its whole text
// selected (shown from its start) as it takes the keyboard, while the reader still holds the
// cell before, and a reader told of that selection says the text and "selected", then the cell
// again as its focus comes. What the keys do once the cell is the focus is told.
bool CaretOfCellBeforeItsFocus(const QAccessibleEvent* e) {
  if (e->type() != QAccessible::TextCaretMoved && e->type() != QAccessible::TextSelectionChanged) return false;
  return ToldFocus.data() != e->object() || ToldChild != e->child();
}

void Gate(QAccessibleEvent* e);

// Sends the event on as Qt would have without the gate.
void SendOn(QAccessibleEvent* e) {
  if (Before) {
    Before(e);
    return;
  }
  ++SendingOn;
  QAccessible::installUpdateHandler(nullptr);
  if (e->type() == QAccessible::TableModelChanged) {
    // Qt worked the change into the table's interface before it called the gate; sent again
    // as it is, the interface would work it in twice (its header cells moved twice). It goes
    // on as a change of the table's data, which there is nothing to work in for (a reset
    // twice is no harm).
    auto* change = static_cast<QAccessibleTableModelChangeEvent*>(e);
    const auto kind = change->modelChangeType();
    if (kind != QAccessibleTableModelChangeEvent::ModelReset)
      change->setModelChangeType(QAccessibleTableModelChangeEvent::DataChanged);
    QAccessible::updateAccessibility(e);
    change->setModelChangeType(kind);
  } else {
    QAccessible::updateAccessibility(e);
  }
  QAccessible::installUpdateHandler(&Gate);
  --SendingOn;
}

// Qt calls it, in place of the platform, with every event while the platform's accessibility
// is active.
void Gate(QAccessibleEvent* e) {
  // A box's text changing, as a reader may be told of it (a password in stars).
  std::unique_ptr<QAccessibleEvent> masked;
  e = TextChangeToTell(e, masked);
  if (!e || HeldBack(e)) return;
  // A table's open cell editor is heard as the cell it edits.
  std::unique_ptr<QAccessibleEvent> ofCell;
  e = CellEventOfItsEditor(e, ofCell);
  if (ofCell && CaretOfCellBeforeItsFocus(e)) return;
  if (e->type() == QAccessible::Focus) {
    ToldFocus = e->object();
    ToldChild = e->child();
    FocusToldLast = true;
    RecentFocus.push_back(e->object());
    if (RecentFocus.size() > kRecentFocus) RecentFocus.pop_front();
  } else {
    FocusToldLast = false;
  }
  if (const auto& watcher = Watcher()) watcher(e);
  SendOn(e);
}

}  // namespace accessibilityevents_cpp

bool IsKeptForReader(const QObject* object) { return accessibilityevents_cpp::TKeptForReader::Instance().Holds(object); }

QWidget* ControlOf(QWidget* w, const QWidget* within) {
  QWidget* control = w;
  for (QWidget* up = w->parentWidget(); up && up != within; up = up->parentWidget()) {
    if (qobject_cast<QAbstractItemView*>(up) || qobject_cast<QComboBox*>(up) || qobject_cast<QAbstractSpinBox*>(up))
      control = up;
  }
  return control;
}

TFocusTellingHeld::TFocusTellingHeld(QWidget* window) {
  using namespace accessibilityevents_cpp;
  if (Holds++ == 0) HeldWindow = window;
}

TFocusTellingHeld::~TFocusTellingHeld() {
  using namespace accessibilityevents_cpp;
  if (--Holds > 0) return;
  QWidget* const window = std::exchange(HeldWindow, nullptr);
  QWidget* const held = std::exchange(HeldFocus, nullptr);
  QWidget* const focus = window ? window->focusWidget() : nullptr;
  if (!focus || !QAccessible::isActive()) return;
  // The focus held last where it still is (an entry of a view: the view's current entry, the
  // cell an editor edits), else the control that holds it.
  if (held && (held == focus || held->isAncestorOf(focus))) {
    QAccessibleEvent told(held, QAccessible::Focus);
    told.setChild(HeldChild);
    TellAssistiveTechnology(&told);
  } else if (focus != ToldFocus.data()) {
    QAccessibleEvent told(focus, QAccessible::Focus);
    TellAssistiveTechnology(&told);
  }
}

void InstallAccessibilityEventGate() {
  using namespace accessibilityevents_cpp;
  static bool installed = false;
  if (installed) return;
  installed = true;
  Before = QAccessible::installUpdateHandler(&Gate);
  // The focus told last stands while the keyboard stays in it (a view and its cell editor);
  // once the keyboard goes elsewhere, told or not (no reader listening then), it is forgotten.
  QObject::connect(qApp, &QApplication::focusChanged, qApp, [](QWidget*, QWidget* now) {
    const auto* told = qobject_cast<const QWidget*>(accessibilityevents_cpp::ToldFocus.data());
    if (!now || !told || !(now == told || told->isAncestorOf(now))) accessibilityevents_cpp::ToldFocus = nullptr;
  });
}

void KeepToldFocusOutOf(QWidget* going) {
  using namespace accessibilityevents_cpp;
  if (!going || !QAccessible::isActive()) return;
  for (const QPointer<QObject>& told : RecentFocus) {
    auto* w = qobject_cast<QWidget*>(told.data());
    if (w && going->isAncestorOf(w)) TKeptForReader::Instance().Keep(ControlOf(w, going), going->parentWidget());
  }
}

bool IsLastToldFocus(const QObject* object, int child) {
  using namespace accessibilityevents_cpp;
  return object && FocusToldLast && ToldFocus.data() == object && ToldChild == child;
}

void TellAssistiveTechnology(QAccessibleEvent* event) {
  using namespace accessibilityevents_cpp;
  // Qt hands the event to the gate only while the platform's accessibility is active (and the
  // event's object answers); otherwise a test's watcher is told here.
  const bool gated = QAccessible::isActive() && !SendingOn && event->accessibleInterface();
  if (!gated) {
    if (const auto& watcher = Watcher()) watcher(event);
  }
  QAccessible::updateAccessibility(event);
}

void WatchAccessibilityEvents(std::function<void(QAccessibleEvent*)> watcher) {
  accessibilityevents_cpp::Watcher() = std::move(watcher);
}

}  // namespace ovix::shell
