#include "support/ui/ScreenReaderWatch.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QItemSelectionModel>
#include <QRegularExpression>
#include <QTableView>
#include <QTextDocumentFragment>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <utility>

#include "platform/qt/QtText.h"
#include "shell/DormantAccessibility.h"
#include "shell/ScreenAccessibility.h"
#include "shell/XGrid.h"
#include "shell/XGridInplaceEdit.h"

namespace ovix::testing {

namespace screenreaderwatch_cpp {

QStringList Carried(QAccessibleEvent* e) {
  switch (e->type()) {
    case QAccessible::TextInserted:
      return {static_cast<QAccessibleTextInsertEvent*>(e)->textInserted()};
    case QAccessible::TextRemoved:
      return {static_cast<QAccessibleTextRemoveEvent*>(e)->textRemoved()};
    case QAccessible::TextUpdated: {
      const auto* update = static_cast<QAccessibleTextUpdateEvent*>(e);
      return {update->textRemoved(), update->textInserted()};
    }
    case QAccessible::ValueChanged:
      return {static_cast<QAccessibleValueChangeEvent*>(e)->value().toString()};
    case QAccessible::NameChanged:
    case QAccessible::DescriptionChanged:
    case QAccessible::Alert: {
      // The platform sends the name or description that the interface gives as it goes on.
      QAccessibleInterface* iface = e->accessibleInterface();
      if (!iface) return {};
      return {iface->text(e->type() == QAccessible::DescriptionChanged ? QAccessible::Description : QAccessible::Name)};
    }
    default:
      return {};
  }
}

// Of a new value of a progress bar, the percentage a reader speaks (Orca 43 works it out from
// the bar's value interface); -1 for any other event, or a range that gives none.
int ProgressPercent(QAccessibleEvent* e) {
  if (e->type() != QAccessible::ValueChanged) return -1;
  QAccessibleInterface* iface = e->accessibleInterface();
  QAccessibleValueInterface* value = iface ? iface->valueInterface() : nullptr;
  if (!value || iface->role() != QAccessible::ProgressBar) return -1;
  const double low = value->minimumValue().toDouble(), high = value->maximumValue().toDouble();
  if (high <= low) return -1;
  return static_cast<int>((value->currentValue().toDouble() - low) * 100 / (high - low));
}

// Of a pending event: a window the system activated, not a focus.
constexpr int kActivated = -2;

// Hears each window the system activates, as the platform's bridge does (which tells a reader of
// the activations the system makes, not of those a program sends itself).
class TActivations : public QObject {
 public:
  explicit TActivations(std::function<void(QWidget*)> activated) : activated_(std::move(activated)) {
    qApp->installEventFilter(this);
  }
  ~TActivations() override { qApp->removeEventFilter(this); }

 private:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::WindowActivate && e->spontaneous() && o->isWidgetType() &&
        static_cast<QWidget*>(o)->isWindow())
      activated_(static_cast<QWidget*>(o));
    return false;
  }
  std::function<void(QWidget*)> activated_;
};

}  // namespace screenreaderwatch_cpp

void ConnectScreenReader(bool connected) {
  // Qt has no public call for it: its platform calls its own on the bus's word. Found at run
  // time: the platform integration, its accessibility and that accessibility's switch.
  auto** integration = static_cast<void**>(dlsym(RTLD_DEFAULT, "_ZN22QGuiApplicationPrivate20platform_integrationE"));
  using AccessibilityOf = void* (*)(const void* integration);
  using SetActive = void (*)(void* accessibility, bool active);
  const auto accessibility =
      reinterpret_cast<AccessibilityOf>(dlsym(RTLD_DEFAULT, "_ZNK20QPlatformIntegration13accessibilityEv"));
  const auto setActive = reinterpret_cast<SetActive>(dlsym(RTLD_DEFAULT, "_ZN22QPlatformAccessibility9setActiveEb"));
  ASSERT_TRUE(integration && *integration && accessibility && setActive) << "Qt's platform accessibility not found";
  void* platform = accessibility(*integration);
  ASSERT_NE(platform, nullptr);
  setActive(platform, connected);
  ASSERT_EQ(QAccessible::isActive(), connected) << "the platform's accessibility did not follow";
}

ScreenReaderWatch::ScreenReaderWatch() {
  ConnectScreenReader(true);
  shell::SetAssistiveTechnologyListening(true);
  shell::WatchAccessibilityEvents([this](QAccessibleEvent* e) {
    using screenreaderwatch_cpp::Carried;
    using screenreaderwatch_cpp::ProgressPercent;
    QString name;
    QAccessible::Id id = 0;
    if (e->type() == QAccessible::Focus || e->type() == QAccessible::Alert || e->type() == QAccessible::NameChanged) {
      QAccessibleInterface* iface = e->accessibleInterface();
      name = iface ? iface->text(QAccessible::Name) : QString();
      id = iface ? QAccessible::uniqueId(iface) : 0;
    }
    const auto* w = qobject_cast<const QWidget*>(e->object());
    told.push_back({e->type(), e->object(), e->child(), name, w && w->isVisible(), Carried(e), id, ProgressPercent(e)});
    if (e->type() == QAccessible::Focus) pending_.push_back({e->object(), e->child()});
  });
  focus_ = QObject::connect(qApp, &QApplication::focusChanged, qApp, [this](QWidget*, QWidget* now) {
    toldAtFocusChange = told.size();
    if (now) QAccessible::queryAccessibleInterface(now);
  });
  activations_ = std::make_unique<screenreaderwatch_cpp::TActivations>(
      [this](QWidget* window) { pending_.push_back({window, screenreaderwatch_cpp::kActivated}); });
  if (QWidget* now = QApplication::focusWidget()) readerId_ = QAccessible::uniqueId(QAccessible::queryAccessibleInterface(now));
  readerFocus_ = QApplication::focusWidget();
}

ScreenReaderWatch::~ScreenReaderWatch() {
  QObject::disconnect(focus_);
  activations_.reset();
  shell::WatchAccessibilityEvents(nullptr);
  ConnectScreenReader(false);
  shell::SetAssistiveTechnologyListening(false);
}

bool IsTextChange(QAccessible::Event type) {
  return type == QAccessible::TextInserted || type == QAccessible::TextRemoved || type == QAccessible::TextUpdated;
}

std::vector<std::string> ScreenReaderWatch::TextChangesOf(const QObject* object, std::size_t from) const {
  std::vector<std::string> changes;
  for (std::size_t i = from; i < told.size(); ++i) {
    if (told[i].object == object && IsTextChange(told[i].type))
      changes.push_back(told[i].carried.join(QStringLiteral(" -> ")).toStdString());
  }
  return changes;
}

QString ScreenReaderWatch::LastFocus() const {
  for (auto it = told.rbegin(); it != told.rend(); ++it) {
    if (it->type == QAccessible::Focus) return it->name;
  }
  return {};
}

bool ScreenReaderWatch::LastFocusIsNews() const {
  const Told* last = nullptr;
  for (auto it = told.rbegin(); it != told.rend(); ++it) {
    if (it->type != QAccessible::Focus) continue;
    if (!last) {
      last = &*it;
      continue;
    }
    return it->id != last->id;
  }
  return last != nullptr;
}

QString ScreenReaderWatch::HeldName(const QObject* object) const {
  QString held;
  bool met = false;
  for (const Told& t : told) {
    if (t.object != object || t.child >= 0) continue;
    const bool named =
        t.type == QAccessible::Focus || t.type == QAccessible::Alert || t.type == QAccessible::NameChanged;
    if (!named || (met && t.type != QAccessible::NameChanged)) continue;
    held = t.name;
    met = true;
  }
  return held;
}

bool ScreenReaderWatch::LastFocusIsAnEntryOf(const QObject* view) const {
  for (auto it = told.rbegin(); it != told.rend(); ++it) {
    if (it->type == QAccessible::Focus) return it->object == view && it->child >= 0;
  }
  return false;
}

bool ScreenReaderWatch::LastFocusIsASelectedEntryOf(QObject* view) const {
  for (auto it = told.rbegin(); it != told.rend(); ++it) {
    if (it->type != QAccessible::Focus) continue;
    if (it->object != view || it->child < 0) return false;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
    QAccessibleInterface* entry = iface ? iface->child(it->child) : nullptr;
    return entry && entry->state().selected;
  }
  return false;
}

namespace screenreaderwatch_cpp {

// The interface of an object, or of its entry `child`; null when the object is gone.
QAccessibleInterface* InterfaceOf(QObject* object, int child) {
  QAccessibleInterface* iface = object ? QAccessible::queryAccessibleInterface(object) : nullptr;
  if (iface && child >= 0) iface = iface->child(child);
  return iface && iface->isValid() ? iface : nullptr;
}

// The forms among the containers of an interface, innermost first.
std::vector<QAccessibleInterface*> FormsAround(QAccessibleInterface* iface) {
  std::vector<QAccessibleInterface*> forms;
  for (QAccessibleInterface* up = iface ? iface->parent() : nullptr; up; up = up->parent()) {
    if (up->role() == QAccessible::Form) forms.push_back(up);
  }
  return forms;
}

}  // namespace screenreaderwatch_cpp

QStringList ScreenReaderWatch::AlertsSince(std::size_t from) const {
  QStringList alerts;
  for (std::size_t i = from; i < told.size(); ++i) {
    if (told[i].type == QAccessible::Alert) alerts << told[i].name;
  }
  return alerts;
}

QStringList ScreenReaderWatch::AlertsHeardSince(std::size_t from) const {
  QStringList alerts;
  for (std::size_t i = from; i < told.size(); ++i) {
    if (told[i].type != QAccessible::Alert) continue;
    QAccessibleInterface* iface = told[i].object ? QAccessible::queryAccessibleInterface(told[i].object) : nullptr;
    alerts << (iface ? iface->text(QAccessible::Name) : told[i].name);
  }
  return alerts;
}

std::vector<int> ScreenReaderWatch::ProgressSince(std::size_t from) const {
  std::vector<int> progress;
  for (std::size_t i = from; i < told.size(); ++i) {
    if (told[i].percent >= 0) progress.push_back(told[i].percent);
  }
  return progress;
}

void ScreenReaderWatch::Follow() {
  using namespace screenreaderwatch_cpp;
  const std::vector<Pending> events = std::exchange(pending_, {});
  for (const Pending& e : events) {
    if (e.child == kActivated) {
      // The window is the reader's focus while it is still the active one.
      const auto* window = qobject_cast<const QWidget*>(e.object.data());
      if (QAccessibleInterface* iface = InterfaceOf(e.object.data(), -1); window && window->isActiveWindow() && iface) {
        readerFocus_ = e.object;
        readerChild_ = -1;
        readerId_ = QAccessible::uniqueId(iface);
      }
      continue;
    }
    QAccessibleInterface* now = InterfaceOf(e.object.data(), e.child);
    // Where the focus no longer is, the reader does not go.
    if (!now || !now->state().focused) continue;
    if (e.object == readerFocus_ && e.child == readerChild_) continue;
    QAccessibleInterface* before = InterfaceOf(readerFocus_.data(), readerChild_);
    if (before) {
      const std::vector<QAccessibleInterface*> left = FormsAround(before);
      const std::vector<QAccessibleInterface*> entered = FormsAround(now);
      // Outermost first, as a reader speaks them.
      for (auto it = entered.rbegin(); it != entered.rend(); ++it) {
        if (std::find(left.begin(), left.end(), *it) == left.end()) formsNamed.push_back((*it)->text(QAccessible::Name));
      }
    }
    readerFocus_ = e.object;
    readerChild_ = e.child;
    readerId_ = QAccessible::uniqueId(now);
  }
}

QString HeardAs(QWidget* control) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
  if (!iface) return {};
  const auto around = [iface](QAccessibleInterface* label) {
    for (QAccessibleInterface* up = iface->parent(); up; up = up->parent())
      if (up->object() == label->object()) return true;
    return false;
  };
  QStringList labels;
  for (const auto& [label, relation] : iface->relations(QAccessible::Label)) {
    if (label && !around(label)) labels << label->text(QAccessible::Name);
  }
  return labels.isEmpty() ? iface->text(QAccessible::Name) : labels.join(QLatin1Char(' '));
}

QString SentenceSaidAgain(const QString& text, const QString& heard) {
  const auto plain = [](QString t) {
    if (Qt::mightBeRichText(t)) t = QTextDocumentFragment::fromHtml(t).toPlainText();
    return t.remove(QRegularExpression(QStringLiteral("&(?!&)"))).simplified().toCaseFolded();
  };
  const QString said = plain(heard);
  static const QRegularExpression end(QStringLiteral("(?<=[.?!:])\\s+"));
  for (const QString& sentence : plain(text).split(end, Qt::SkipEmptyParts)) {
    // A word or two ("Yes.", "Note:") is no sentence a reader would notice again.
    if (sentence.count(QLatin1Char(' ')) < 2) continue;
    for (qsizetype at = said.indexOf(sentence); at >= 0; at = said.indexOf(sentence, at + 1)) {
      const qsizetype after = at + sentence.size();
      if ((at == 0 || !said[at - 1].isLetterOrNumber()) && (after == said.size() || !said[after].isLetterOrNumber()))
        return sentence;
    }
  }
  return {};
}

std::string CurrentCellHeard(QTableView* table, const ScreenReaderWatch& reader) {
  using platform::qt::FromQt;
  const QModelIndex current = table->currentIndex();
  if (!current.isValid()) return "no current cell";
  // Shown: its editor is open on it, or it is selected.
  auto* grid = dynamic_cast<shell::TXGrid*>(table);
  const bool editing = grid && grid->CellEditor() && grid->CellEditor()->isVisible();
  if (!editing && !table->selectionModel()->isSelected(current)) return "its current cell is not shown";
  // Told after the platform's own focus event for what took the focus.
  const ScreenReaderWatch::Told* focus = nullptr;
  for (std::size_t i = reader.toldAtFocusChange; i < reader.told.size(); ++i) {
    if (reader.told[i].type == QAccessible::Focus) focus = &reader.told[i];
  }
  if (!focus || focus->object != table || focus->child < 0) return "its current cell is not told as the focus after the table took it";
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(table);
  QAccessibleInterface* cell = iface ? iface->child(focus->child) : nullptr;
  QAccessibleTableCellInterface* asCell = cell ? cell->tableCellInterface() : nullptr;
  if (!asCell) return "the focus told is no cell";
  if (asCell->rowIndex() != current.row()) return "the focus told is another row's cell";
  // Its row in its name or description; its column once, there or as the title of a column
  // header cell of the cell, which a reader says too.
  QString said = cell->text(QAccessible::Name) + " " + cell->text(QAccessible::Description);
  const QString title = iface->tableInterface()->columnDescription(asCell->columnIndex());
  const QString row = QStringLiteral("row %1").arg(current.row() + 1);
  for (QAccessibleInterface* header : asCell->columnHeaderCells()) {
    // Qt makes a header cell's interface afresh for each request and leaves it to the caller:
    // the platform's bridge registers it (to give its path to the reader), and so its cache
    // keeps it and deletes it with the table. The reader here does the same.
    QAccessible::uniqueId(header);
    said += QLatin1Char(' ') + header->text(QAccessible::Name);
  }
  const QRegularExpression word(QStringLiteral("(?<!\\w)%1(?!\\w)").arg(QRegularExpression::escape(title)));
  if (title.isEmpty() || !said.contains(row) || said.count(word) != 1) {
    return "the cell is heard as \"" + FromQt(said) + "\", not with its column \"" + FromQt(title) + "\" once and " +
           FromQt(row);
  }
  return {};
}

}  // namespace ovix::testing
