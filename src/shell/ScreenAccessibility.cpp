#include "shell/ScreenAccessibility.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QTimer>
#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include "platform/qt/QtText.h"
#include "lodgment/qt/QtServerWait.h"
#include "printing/qt/PagePicture.h"
#include "shell/ChildForm.h"
#include "shell/DormantAccessibility.h"
#include "shell/EditAccessibility.h"
#include "shell/FormView.h"
#include "shell/GridAccessibility.h"
#include "shell/InterviewRules.h"
#include "shell/KeyNote.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"

namespace ovix::shell {

namespace screenaccessibility_cpp {

using platform::qt::FromQt;
using platform::qt::ToQt;

QRect ToRect(const markup::Rect& r) { return QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1)); }

// A label's text as drawn, and where each piece of it came from.
struct TShownText {
  struct Piece {
    int start = 0;
    int length = 0;
    std::size_t segment = 0;
  };
  QString text;
  std::vector<Piece> pieces;
  std::vector<int> rowStarts;  // where each row begins in `text`
};

TShownText ShownText(TTextLbl* label) {
  if (IsKeptForReader(label)) return {};
  if (!label->LaidOut()) label->Relayout();
  const auto& segments = label->DrawnSegments();
  TShownText shown;
  for (const auto& row : markup::DrawnRows(segments)) {
    if (!shown.rowStarts.empty()) shown.text += QLatin1Char('\n');
    shown.rowStarts.push_back(static_cast<int>(shown.text.size()));
    const markup::TDrawnSegment* previous = nullptr;
    for (std::size_t i : row) {
      QString piece = ToQt(segments[i].text);
      if (!previous) {
        while (!piece.isEmpty() && piece.front().isSpace()) piece.remove(0, 1);
      } else if (markup::DrawnApart(*previous, segments[i])) {
        shown.text += QLatin1Char(' ');
      }
      shown.pieces.push_back({static_cast<int>(shown.text.size()), static_cast<int>(piece.size()), i});
      shown.text += piece;
      previous = &segments[i];
    }
    while (!shown.text.isEmpty() && shown.text.back() == QLatin1Char(' ')) shown.text.chop(1);
    if (!shown.pieces.empty()) {
      auto& last = shown.pieces.back();
      last.length = std::max(0, std::min(last.length, static_cast<int>(shown.text.size()) - last.start));
    }
  }
  return shown;
}

// A clickable span of a label: a link of the label's interface.
class TTextLinkAccessible : public TLinkPartAccessible {
 public:
  TTextLinkAccessible(TTextLbl* label, int index) : TLinkPartAccessible(label), index_(index) {}
  TTextLbl* Label() const { return static_cast<TTextLbl*>(owner_.data()); }

  std::optional<markup::TDrawnSpan> Span() const {
    if (!Label()) return std::nullopt;
    const auto spans = markup::DrawnSpans(Label()->DrawnSegments());
    if (index_ >= static_cast<int>(spans.size())) return std::nullopt;
    return spans[static_cast<std::size_t>(index_)];
  }

  bool isValid() const override { return Span().has_value(); }
  QString text(QAccessible::Text t) const override {
    if (!Label() || t != QAccessible::Name || IsKeptForReader(Label())) return {};
    const auto spans = markup::DrawnSpans(Label()->DrawnSegments());
    if (index_ >= static_cast<int>(spans.size())) return {};
    return ToQt(markup::SpokenSpanText(spans, static_cast<std::size_t>(index_), Label()->DrawnSegments()));
  }
  QRect rect() const override {
    const auto span = Span();
    if (!span) return {};
    QRect r;
    for (std::size_t i : span->segments) r |= ToRect(Label()->DrawnSegments()[i].rect);
    return QRect(Label()->mapToGlobal(r.topLeft()), r.size());
  }
  bool Focused() const override { return Label()->FocusedSpan() == index_; }
  void Press() override {
    const auto span = Span();
    if (span) Label()->FollowSpan(span->kind, span->id);
  }

 private:
  int index_;
};

// A text that is read, not edited: no caret, nothing selected, a line is a row.
class TReadOnlyText : public QAccessibleTextInterface {
 public:
  // The text as a reader takes it, with where each of its rows begins.
  virtual TShownText Shown() const = 0;

  void selection(int, int* startOffset, int* endOffset) const override { *startOffset = *endOffset = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int startOffset, int endOffset) const override {
    const QString all = Shown().text;
    startOffset = std::clamp(startOffset, 0, static_cast<int>(all.size()));
    endOffset =
        endOffset < 0 ? static_cast<int>(all.size()) : std::clamp(endOffset, startOffset, static_cast<int>(all.size()));
    return all.mid(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(Shown().text.size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* startOffset, int* endOffset) const override {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }
  // A line is a row.
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                       int* endOffset) const override {
    const TShownText shown = Shown();
    return TextPiece(shown.text, offset, type, 0, startOffset, endOffset, shown.rowStarts);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                           int* endOffset) const override {
    const TShownText shown = Shown();
    return TextPiece(shown.text, offset, type, -1, startOffset, endOffset, shown.rowStarts);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                          int* endOffset) const override {
    const TShownText shown = Shown();
    return TextPiece(shown.text, offset, type, 1, startOffset, endOffset, shown.rowStarts);
  }
};

// A text of rows, one a line.
TShownText RowsOf(const QStringList& rows) {
  TShownText shown;
  for (const QString& row : rows) {
    if (!shown.rowStarts.empty()) shown.text += QLatin1Char('\n');
    shown.rowStarts.push_back(static_cast<int>(shown.text.size()));
    shown.text += row;
  }
  return shown;
}

// The marked-up label: static text whose name and text are what it draws, its clickable
// spans its children (links).
class TTextLblAccessible : public QAccessibleWidget, public TReadOnlyText {
 public:
  // A text a window opens on is a paragraph with no text to walk, as a plain one is.
  explicit TTextLblAccessible(TTextLbl* label)
      : QAccessibleWidget(label, label->property(OpeningTextProperty).toBool() ? QAccessible::Paragraph
                                                                                : QAccessible::StaticText) {}
  TTextLbl* Label() const { return static_cast<TTextLbl*>(widget()); }
  TShownText Shown() const override { return ShownText(Label()); }

  void* interface_cast(QAccessible::InterfaceType t) override {
    // A text kept for a reader's comparison has nothing to give (AccessibilityEvents).
    if (IsKeptForReader(Label())) return nullptr;
    if (t == QAccessible::TextInterface)
      return role() == QAccessible::Paragraph ? nullptr : static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return ShownText(Label()).text;
    return QAccessibleWidget::text(t);
  }
  using TReadOnlyText::text;
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.multiLine = ShownText(Label()).rowStarts.size() > 1;
    return s;
  }

  // The links.
  int childCount() const override { return static_cast<int>(markup::DrawnSpans(Label()->DrawnSegments()).size()); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    return links_.At(index, [this, index] { return new TTextLinkAccessible(Label(), index); });
  }
  int indexOfChild(const QAccessibleInterface* child) const override { return links_.IndexOf(child); }
  QAccessibleInterface* childAt(int x, int y) const override { return PartAt(this, x, y); }

  // Where each character is drawn.
  QRect characterRect(int offset) const override {
    const TShownText shown = ShownText(Label());
    for (const auto& piece : shown.pieces) {
      if (offset < piece.start || offset >= piece.start + piece.length) continue;
      const QRect r = ToRect(Label()->DrawnSegments()[piece.segment].rect);
      const int left = r.left() + r.width() * (offset - piece.start) / std::max(1, piece.length);
      const int right = r.left() + r.width() * (offset - piece.start + 1) / std::max(1, piece.length);
      return QRect(Label()->mapToGlobal(QPoint(left, r.top())), QSize(std::max(1, right - left), r.height()));
    }
    return {};
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint p = Label()->mapFromGlobal(point);
    const TShownText shown = ShownText(Label());
    for (const auto& piece : shown.pieces) {
      const QRect r = ToRect(Label()->DrawnSegments()[piece.segment].rect);
      if (!r.contains(p)) continue;
      return piece.start + std::min(piece.length - 1, (p.x() - r.left()) * piece.length / std::max(1, r.width()));
    }
    return -1;
  }

 private:
  TPartInterfaces links_;
};

// Tells assistive technology when the text `now` gives for the widget changes: its text
// changed, and its name with it when `named`. Set up once for each widget, however often
// its interface is made again; `after` connects the signals after which it may have changed.
void TellTextChanges(QWidget* w, std::function<QString()> now, bool named,
                     const std::function<void(std::function<void()>)>& after) {
  constexpr const char* kTelling = "ovixTellsText";
  if (w->property(kTelling).toBool()) return;
  w->setProperty(kTelling, true);
  auto told = std::make_shared<QString>(now());
  QPointer<QWidget> widget(w);
  after([widget, now = std::move(now), told, named] {
    if (!widget) return;
    const QString text = now();
    if (text == *told) return;
    const QString before = std::exchange(*told, text);
    if (!AssistiveTechnologyListening() || !widget->isVisible()) return;
    if (named) {
      QAccessibleEvent renamed(widget, QAccessible::NameChanged);
      TellAssistiveTechnology(&renamed);
    }
    QAccessibleTextUpdateEvent changed(widget, 0, before, text);
    TellAssistiveTechnology(&changed);
  });
}

// Tells assistive technology of a drop-down list's new choice: a change of its text, and
// while the list has the focus the choice itself, spoken as the estimate's new figure is (Orca
// 43 speaks a new choice only through the selection interface, which the program's own
// interface of the list does not carry). Where the list's interface carries that interface
// (Qt 6.5's own), the platform passes the change on itself and it is not spoken again. Made
// once for each list, however often its interface is made again.
class TComboChoiceTeller : public QObject {
 public:
  static void For(QComboBox* combo) {
    if (!Of(combo)) new TComboChoiceTeller(combo);
  }
  static TComboChoiceTeller* Of(QComboBox* combo) {
    return static_cast<TComboChoiceTeller*>(qvariant_cast<QObject*>(combo->property(kTeller)));
  }
  static QString ValueOf(const QComboBox* combo) {
    if (combo->isEditable() && combo->lineEdit()) return combo->lineEdit()->text();
    const QVariant spoken = combo->currentData(Qt::AccessibleTextRole);
    return spoken.isValid() ? spoken.toString() : combo->currentText();
  }
  void Check() {
    const QString text = ValueOf(combo_);
    if (text == told_) return;
    const QString before = std::exchange(told_, text);
    if (!AssistiveTechnologyListening() || !combo_->isVisible()) return;
    QAccessibleTextUpdateEvent changed(combo_, 0, before, text);
    TellAssistiveTechnology(&changed);
    // An edited list's box speaks what is typed in it itself; a choice taken from the open
    // list is spoken as the focus comes back to the list, which then shows it.
    if (combo_->isEditable() || !combo_->hasFocus() || popupClosing_) return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(combo_);
    if (CarriesSelectionInterface(iface)) return;
    // While the user types an entry ("2006" in a list of years), each key picks the first entry
    // its letters begin ("2001", then "2006"): the choice is spoken once the typing is over.
    // Spoken at each key, the announcements of one burst of keys are all heard by the last
    // words, as a reader asks an announcement its words only as it comes to it.
    if (typing_.isActive()) {
      sayWhenTyped_ = true;
      return;
    }
    SayChoice();
  }
  // A key that types a character goes on the list's search for an entry its letters begin,
  // which lasts as long as the keys come within the platform's interval of typed keys.
  void Typing() { typing_.start(std::max(QApplication::keyboardInputInterval(), 1)); }
  // A character the list's type-ahead took (0: a key that ends what was typed, as Backspace),
  // and whether the text typed so far begins an entry.
  void Typed(char key, bool found) {
    if (key == 0) {
      typed_.clear();
      noEntry_ = false;
      return;
    }
    typed_ += key;
    noEntry_ = !found;
    Typing();
  }
  bool KeysComing() const { return typing_.isActive(); }

 private:
  static constexpr const char* kTeller = "ovixChoiceTeller";
  explicit TComboChoiceTeller(QComboBox* combo) : QObject(combo), combo_(combo) {
    combo->setProperty(kTeller, QVariant::fromValue(static_cast<QObject*>(this)));
    typing_.setSingleShot(true);
    QObject::connect(&typing_, &QTimer::timeout, this, [this] {
      const std::string typed = std::exchange(typed_, {});
      const bool noEntry = std::exchange(noEntry_, false);
      const bool say = std::exchange(sayWhenTyped_, false);
      if (!combo_->isVisible() || !combo_->hasFocus()) return;
      // Told once, by all that was typed: one note renamed at each key is heard by its last
      // words as often as it was told.
      if (noEntry) ShowKeyNote(combo_, keynote::NoEntryBegins(typed));
      if (say && AssistiveTechnologyListening()) SayChoice();
    });
    combo->installEventFilter(this);
    SpeakEntriesWithoutMarks();
    told_ = ValueOf(combo);
    QObject::connect(combo, &QComboBox::currentTextChanged, this, [this] { Check(); });
    QObject::connect(combo->model(), &QAbstractItemModel::rowsInserted, this, [this] { SpeakEntriesWithoutMarks(); });
    QObject::connect(combo->model(), &QAbstractItemModel::modelReset, this, [this] { SpeakEntriesWithoutMarks(); });
    WatchPopup();
  }
  // The open list closes before it hands the list its choice (Enter, a click): until the
  // events of that moment are done, a new choice came from it.
  void WatchPopup() {
    QWidget* popup = combo_->view() ? combo_->view()->window() : nullptr;
    if (popup && popup != combo_->window()) popup->installEventFilter(this);
  }
  void SayChoice() {
    const QString text = ValueOf(combo_);
    AnnounceToScreenReader(combo_, FromQt(text.trimmed().isEmpty() ? QString::fromLatin1(EmptyCellName) : text));
  }
  static bool TypesACharacter(const QEvent* e) {
    if (e->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<const QKeyEvent*>(e);
    const QString text = key->text();
    return !text.isEmpty() && text.at(0).isPrint() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == combo_) {
      if (TypesACharacter(e)) Typing();
      return false;
    }
    if (e->type() == QEvent::Hide && !popupClosing_) {
      popupClosing_ = true;
      QTimer::singleShot(0, this, [this] { popupClosing_ = false; });
    }
    return false;
  }
  // An entry that starts with a dash marks one within another ("- Bank" under
  // "Accountant"): it is spoken without the dash, as the choice and in the list of choices
  // (now and as entries are added).
  void SpeakEntriesWithoutMarks() {
    QAbstractItemModel* model = combo_->model();
    for (int row = 0; row < model->rowCount(); ++row) {
      const QModelIndex at = model->index(row, combo_->modelColumn());
      const QString text = at.data(Qt::DisplayRole).toString();
      if (text.startsWith(QLatin1String("- ")) && !at.data(Qt::AccessibleTextRole).isValid())
        model->setData(at, text.mid(2).trimmed(), Qt::AccessibleTextRole);
    }
  }
  QComboBox* combo_;
  QString told_;
  bool popupClosing_ = false;
  QTimer typing_;             // runs while the user types an entry's letters
  bool sayWhenTyped_ = false;  // the choice changed as they were typed
  std::string typed_;          // the characters the type-ahead took since the keys began coming
  bool noEntry_ = false;       // and they begin no entry
};

// A drop-down list is named by its caption (the platform's own interface names it by the
// item chosen); the item chosen is its value and its text, as the platform's own gives it, and
// a change of it is told as a change of its text (the list tells the change of its value
// itself), and spoken while the list has the focus.
class TComboAccessible : public QAccessibleWidget, public TReadOnlyText {
 public:
  explicit TComboAccessible(QComboBox* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {
    TComboChoiceTeller::For(combo);
  }
  TRelations relations(QAccessible::Relation match) const override {
    return LabelsCarryingName(this, QAccessibleWidget::relations(match));
  }
  QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }
  static QString ValueOf(const QComboBox* combo) { return TComboChoiceTeller::ValueOf(combo); }
  TShownText Shown() const override { return RowsOf({ValueOf(Combo())}); }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  int childCount() const override { return Combo()->isEditable() && Combo()->lineEdit() ? 2 : 1; }
  QAccessibleInterface* child(int index) const override {
    if (index == 0) return QAccessible::queryAccessibleInterface(Combo()->view());
    if (index == 1 && childCount() == 2) return QAccessible::queryAccessibleInterface(Combo()->lineEdit());
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (!child) return -1;
    if (child->object() == Combo()->view()) return 0;
    if (Combo()->isEditable() && child->object() == Combo()->lineEdit()) return 1;
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    if (childCount() == 2 && QAccessible::queryAccessibleInterface(Combo()->lineEdit())->rect().contains(x, y))
      return child(1);
    return nullptr;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return ValueOf(Combo());
    return QAccessibleWidget::text(t);
  }
  using TReadOnlyText::text;
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = Combo()->view() && Combo()->view()->isVisible();
    s.editable = Combo()->isEditable();
    return s;
  }
  QStringList actionNames() const override {
    return QStringList{showMenuAction(), pressAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& name) override {
    if (name == showMenuAction() || name == pressAction()) {
      if (Combo()->view() && Combo()->view()->isVisible())
        Combo()->hidePopup();
      else
        Combo()->showPopup();
      return;
    }
    QAccessibleWidget::doAction(name);
  }
};

// The totals strip under a table: static text that reads each total under its column's title
// ("Totals: Gross interest 1,200.00, Tax withheld blank"), and tells when a total changes.
class TGridTotalsAccessible : public QAccessibleWidget, public TReadOnlyText {
 public:
  explicit TGridTotalsAccessible(TXGridTotals* strip) : QAccessibleWidget(strip, QAccessible::StaticText) {
    TellTextChanges(strip, [strip] { return TotalsText(strip); }, true, [strip](std::function<void()> check) {
      TXGrid* grid = strip->XGrid();
      if (!grid) return;
      QAbstractItemModel* model = grid->model();
      QObject::connect(model, &QAbstractItemModel::dataChanged, strip, check);
      QObject::connect(model, &QAbstractItemModel::rowsRemoved, strip, check);
      QObject::connect(model, &QAbstractItemModel::rowsInserted, strip, check);
      QObject::connect(model, &QAbstractItemModel::modelReset, strip, std::move(check));
    });
  }
  TXGridTotals* Strip() const { return static_cast<TXGridTotals*>(widget()); }
  static QString TotalsText(const TXGridTotals* strip) {
    QStringList totals;
    const TXGrid* grid = strip->XGrid();
    for (int column = 0; grid && column < grid->columnCount(); ++column) {
      const TXGridColumn& c = grid->Column(column);
      if (grid->isColumnHidden(column) || c.kind != GridColumnKind::Number || c.untotalled) continue;
      const QString figure = ToQt(strip->Figure(column)).trimmed();
      totals << SpokenColumnTitle(c) + QLatin1Char(' ') + (figure.isEmpty() ? QLatin1String(EmptyCellName) : figure);
    }
    return totals.isEmpty() ? QStringLiteral("Totals") : QStringLiteral("Totals: ") + totals.join(QStringLiteral(", "));
  }
  TShownText Shown() const override { return RowsOf({TotalsText(Strip())}); }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty()) return TotalsText(Strip());
    return QAccessibleWidget::text(t);
  }
  using TReadOnlyText::text;
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    return s;
  }
};

// Runs a check each time the page text of a page picture is set.
class TPageTextWatch : public QObject {
 public:
  TPageTextWatch(QWidget* page, std::function<void()> check) : QObject(page), check_(std::move(check)) {
    page->installEventFilter(this);
  }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::DynamicPropertyChange &&
        static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() == PageTextProperty)
      check_();
    return false;
  }

 private:
  std::function<void()> check_;
};

// A picture of a page (the preview's, the paper-form view's), which takes the keyboard while
// the page shows: a document named by the page ("Page 1 of 11"), whose text is the page's
// text in reading order, a row a line, for a reader to read as the focus lands on it, line
// by line or all at once; its caret stands at the start of the row the reader is on (which
// the Up and Down keys move); a new page is told as a change of its text and by its name.
class TPagePictureAccessible : public QAccessibleWidget, public TReadOnlyText {
 public:
  explicit TPagePictureAccessible(QLabel* picture) : QAccessibleWidget(picture, QAccessible::Document) {
    TellTextChanges(picture, [picture] { return PageText(picture).text; }, false,
                    [picture](std::function<void()> check) { new TPageTextWatch(picture, std::move(check)); });
  }
  static TShownText PageText(const QWidget* picture) {
    return RowsOf(picture->property(PageTextProperty).toStringList());
  }
  TShownText Shown() const override { return PageText(widget()); }
  int cursorPosition() const override {
    const TShownText shown = Shown();
    if (shown.rowStarts.empty()) return 0;
    const int row = std::clamp(ReaderRow(widget()), 0, static_cast<int>(shown.rowStarts.size()) - 1);
    return shown.rowStarts[static_cast<std::size_t>(row)];
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  using QAccessibleWidget::text;
  using TReadOnlyText::text;
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.multiLine = true;
    return s;
  }
};

// Whether a reader reads a page picture: it shows and holds the keyboard, and assistive
// technology listens.
bool PageReaderReads(const QWidget* picture) {
  return AssistiveTechnologyListening() && picture->isVisible() && QApplication::focusWidget() == picture;
}

// A page picture's reader was given a new page, moved to another row, brought another part of
// the page in view or is at an end of the pages: while the picture holds the keyboard, the page
// is told by its name (a reader takes no new name of the object it is on from the platform: Qt
// sends the object, not the name), the row as the caret moved to it, which a reader reads, and
// the part in view and the end as what the reader hears there.
void PageReaderChanged(QWidget* picture, PageReaderChange change, const QString& said) {
  // A page a control of the window showed (a paging button that holds the keyboard): heard
  // on that control, by the page's name.
  if (change == PageReaderChange::ShownBy) {
    QWidget* control = QApplication::focusWidget();
    if (AssistiveTechnologyListening() && picture->isVisible() && control && control != picture &&
        control->window() == picture->window())
      AnnounceToScreenReader(control, FromQt(said));
    return;
  }
  if (!PageReaderReads(picture)) return;
  if (change != PageReaderChange::NewRow) {
    AnnounceToScreenReader(picture, FromQt(change == PageReaderChange::NewPage ? picture->accessibleName() : said));
    return;
  }
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(picture);
  QAccessibleTextInterface* text = iface ? iface->textInterface() : nullptr;
  if (!text) return;
  QAccessibleTextCursorEvent moved(picture, text->cursorPosition());
  TellAssistiveTechnology(&moved);
}

// A list, tree or plain table (not a table grid of the screens, which tells its own cells; not
// the list of a drop-down list, which the platform follows while it is open) tells its current
// entry as the focus once it has taken the focus itself. The platform tells the entry it moves
// to as the view takes the focus, then the view: a screen reader stays on the view ("list with
// 1 item"), never says the entry, and where the keys cannot move it (a list of one line) they
// are silent. The entry is told after the platform's own event for the view, so that it is the
// focus that stays. Set up once for each view; the view keeps the platform's own interface.
class TCurrentEntryTeller : public QObject {
 public:
  static void For(QAbstractItemView* view) {
    if (view->property(kTeller).toBool()) return;
    view->setProperty(kTeller, true);
    new TCurrentEntryTeller(view);
  }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == view_ && e->type() == QEvent::FocusIn) TellAfterTheView();
    return false;
  }

 private:
  static constexpr const char* kTeller = "ovixTellsCurrentEntry";
  explicit TCurrentEntryTeller(QAbstractItemView* view) : QObject(view), view_(view) {
    view->installEventFilter(this);
    // Made as the view takes the focus for the first time, its interface asked for then.
    if (view->hasFocus()) TellAfterTheView();
  }
  void TellAfterTheView() {
    QTimer::singleShot(0, this, [this] {
      if (!AssistiveTechnologyListening() || !view_->hasFocus()) return;
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view_);
      QAccessibleInterface* entry = iface ? iface->focusChild() : nullptr;
      const int child = entry ? iface->indexOfChild(entry) : -1;
      if (child < 0) return;
      QAccessibleEvent focus(view_, QAccessible::Focus);
      focus.setChild(child);
      TellAssistiveTechnology(&focus);
    });
  }
  QAbstractItemView* view_;
};

bool InDropDownList(const QWidget* w) {
  for (const QWidget* up = w->parentWidget(); up; up = up->parentWidget()) {
    if (qobject_cast<const QComboBox*>(up)) return true;
  }
  return false;
}

// A pane: it reports the focus only while it has it itself. Qt reports a pane focused while
// the widget it hands its focus on to has it (a text box's viewport, a screen whose first
// control takes its focus), and a reader that looks for the focused object stops at the
// pane, which it cannot read.
class TPaneAccessible : public QAccessibleWidget {
 public:
  explicit TPaneAccessible(QWidget* w, QAccessible::Role role = QAccessible::Client) : QAccessibleWidget(w, role) {}
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (QApplication::focusWidget() != widget()) s.focused = false;
    return s;
  }
};

// A tab of a tab bar (the paper-form view's pages): the current one is the focus only while
// its bar holds the focus and shows. (Qt's own reports the current tab focused whether its bar
// has the focus or shows at all, and a reader that starts while the program runs, looking for
// the focus, lands on a hidden tab.)
class TTabAccessible : public TPressablePartAccessible {
 public:
  TTabAccessible(QTabBar* bar, int index) : TPressablePartAccessible(bar), index_(index) {}
  QTabBar* Bar() const { return static_cast<QTabBar*>(owner_.data()); }

  bool isValid() const override { return Bar() && index_ < Bar()->count(); }
  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    if (t == QAccessible::Name) {
      const QString name = Bar()->accessibleTabName(index_);
      return name.isEmpty() ? QString(Bar()->tabText(index_)).remove(QLatin1Char('&')) : name;
    }
    if (t == QAccessible::Description) return Bar()->tabToolTip(index_);
    return {};
  }
  QRect rect() const override {
    if (!isValid()) return {};
    const QRect r = Bar()->tabRect(index_);
    return QRect(Bar()->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    const bool shown = Bar()->isVisible() && Bar()->isTabVisible(index_);
    s.invisible = !shown;
    s.disabled = !Bar()->isEnabled() || !Bar()->isTabEnabled(index_);
    s.focusable = true;
    s.selectable = true;
    s.selected = Bar()->currentIndex() == index_;
    s.focused = shown && s.selected && Bar()->hasFocus();
    return s;
  }
  void Press() override { Bar()->setCurrentIndex(index_); }

 private:
  int index_;
};

// A tab bar: a list of page tabs, each a child in the bar's order (as the bar numbers them
// when it tells its current tab).
class TTabBarAccessible : public QAccessibleWidget {
 public:
  explicit TTabBarAccessible(QTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
  QTabBar* Bar() const { return static_cast<QTabBar*>(widget()); }
  int childCount() const override { return Bar()->count(); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    return tabs_.At(index, [this, index] { return new TTabAccessible(Bar(), index); });
  }
  int indexOfChild(const QAccessibleInterface* child) const override { return tabs_.IndexOf(child); }
  QAccessibleInterface* childAt(int x, int y) const override {
    const int index = Bar()->tabAt(Bar()->mapFromGlobal(QPoint(x, y)));
    return index >= 0 ? child(index) : nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    return Bar()->hasFocus() && Bar()->currentIndex() >= 0 ? child(Bar()->currentIndex()) : nullptr;
  }

 private:
  TPartInterfaces tabs_;
};

// A plain label that a window opens on (OpeningTextProperty): a paragraph named by its text,
// heard whole as the focus lands on it. (No text of its own to walk: it has no caret, and a
// reader would speak the row at a caret before the name.)
class TOpeningTextAccessible : public QAccessibleWidget {
 public:
  explicit TOpeningTextAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::Paragraph) {}
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name || !widget()->accessibleName().isEmpty()) return QAccessibleWidget::text(t);
    const QString shown = static_cast<QLabel*>(widget())->text();
    return Qt::mightBeRichText(shown) ? QTextDocumentFragment::fromHtml(shown).toPlainText() : shown;
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    return s;
  }
};

// A bar of the time waited (TimeWaitedProperty: the wait for Fiscora's answer): a text to a
// reader, its name and what it shows ("Seconds waited: 3 of 120 seconds"), not a progress.
// Its seconds are no share of a step done; told as a percentage beside the step's own
// progress (the lodgment's), they would set that back to nothing as the wait begins.
class TTimeWaitedAccessible : public QAccessibleWidget {
 public:
  explicit TTimeWaitedAccessible(QProgressBar* bar) : QAccessibleWidget(bar, QAccessible::StaticText) {}
  QString text(QAccessible::Text t) const override {
    if (t != QAccessible::Name) return QAccessibleWidget::text(t);
    const QString shown = static_cast<QProgressBar*>(widget())->text();
    const QString name = widget()->accessibleName();
    return shown.isEmpty() ? name : name + QStringLiteral(": ") + shown;
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    return s;
  }
};

// A screen of the interview: a form named by its heading (the screen's title, with the
// texts above its first control that the focus passed over), which a reader speaks as the
// focus enters the screen from the button bar, the navigator or the screen before.
class TScreenAccessible : public TPaneAccessible {
 public:
  explicit TScreenAccessible(TChildForm* screen) : TPaneAccessible(screen, QAccessible::Form) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
      return ToQt(static_cast<TChildForm*>(widget())->Caption).replace(QStringLiteral("&&"), QStringLiteral("&"));
    return TPaneAccessible::text(t);
  }
};

}  // namespace screenaccessibility_cpp

bool CarriesSelectionInterface(QAccessibleInterface* iface, const QVersionNumber& runningQt) {
  if (!iface || dynamic_cast<screenaccessibility_cpp::TComboAccessible*>(iface)) return false;
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
  (void)runningQt;
  return iface->interface_cast(QAccessible::SelectionInterface) != nullptr;
#else
  return iface->role() == QAccessible::ComboBox && runningQt >= QVersionNumber(6, 5);
#endif
}

namespace screenaccessibility_cpp {

QAccessibleInterface* ProgramFactory(const QString& className, QObject* object) {
  if (!object || !object->isWidgetType()) return nullptr;
  auto* w = static_cast<QWidget*>(object);
  if (auto* screen = dynamic_cast<TChildForm*>(w)) return new TScreenAccessible(screen);
  if (auto* label = dynamic_cast<TTextLbl*>(w)) return new TTextLblAccessible(label);
  if (auto* grid = dynamic_cast<TXGrid*>(w)) return NewGridAccessible(grid);
  if (auto* combo = qobject_cast<QComboBox*>(w)) return new TComboAccessible(combo);
  // A figure of the paper-form view is printed text on its page (which reads it in its
  // place): it fills as the page is drawn, which would draw a reader away from the page.
  if (auto* figure = dynamic_cast<TFormViewEdit*>(w)) return NewEditBoxAccessible(figure, QAccessible::StaticText);
  if (auto* bar = qobject_cast<QTabBar*>(w)) return new TTabBarAccessible(bar);
  // The paper-form view: a form, as each screen is, which a reader names as the focus enters
  // it (a panel would be read with every figure's name in it).
  if (auto* view = dynamic_cast<TFormView*>(w)) return new TPaneAccessible(view, QAccessible::Form);
  if (QAccessibleInterface* edit = NewEditBoxAccessible(w)) return edit;
  if (auto* strip = dynamic_cast<TXGridTotals*>(w)) return new TGridTotalsAccessible(strip);
  if (auto* picture = qobject_cast<QLabel*>(w); picture && picture->property(PageTextProperty).isValid())
    return new TPagePictureAccessible(picture);
  if (auto* opening = qobject_cast<QLabel*>(w); opening && opening->property(OpeningTextProperty).toBool())
    return new TOpeningTextAccessible(opening);
  if (auto* waited = qobject_cast<QProgressBar*>(w); waited && waited->property(qt::TimeWaitedProperty).toBool())
    return new TTimeWaitedAccessible(waited);
  // A window of the program's own (the main window, the preview) is a window, not a pane.
  if (className == QLatin1String("QWidget") && w->isWindow()) return new QAccessibleWidget(w, QAccessible::Window);
  if (auto* view = qobject_cast<QAbstractItemView*>(w); view && !InDropDownList(view)) TCurrentEntryTeller::For(view);
  if (className == QLatin1String("QWidget")) return new TPaneAccessible(w);
  return nullptr;
}

// ---- captions ----

QRect InScreen(QWidget* screen, QWidget* w) { return QRect(w->mapTo(screen, QPoint(0, 0)), w->size()); }

// The vertical overlap of two rectangles is at least half the smaller height.
bool SameRow(const QRect& a, const QRect& b) {
  const int shared = std::min(a.bottom(), b.bottom()) - std::max(a.top(), b.top()) + 1;
  return shared * 2 >= std::max(1, std::min(a.height(), b.height()));
}

QString LabelText(const QLabel* l) {
  const QString text =
      Qt::mightBeRichText(l->text()) ? QTextDocumentFragment::fromHtml(l->text()).toPlainText() : l->text();
  return text.simplified();
}

// The question a text asks: all of it while it is short; else its last sentence that asks
// something, else its first sentence.
QString QuestionOf(const QString& text) {
  const QString all = text.simplified();
  constexpr int kShort = 160;
  if (all.size() <= kShort) return all;
  QStringList sentences;
  int start = 0;
  for (int i = 0; i < all.size(); ++i) {
    const QChar c = all[i];
    if ((c == QLatin1Char('?') || c == QLatin1Char('.') || c == QLatin1Char('!')) &&
        (i + 1 == all.size() || all[i + 1] == QLatin1Char(' '))) {
      sentences << all.mid(start, i + 1 - start).trimmed();
      start = i + 1;
    }
  }
  if (start < all.size()) sentences << all.mid(start).trimmed();
  for (auto it = sentences.crbegin(); it != sentences.crend(); ++it) {
    if (it->endsWith(QLatin1Char('?'))) return *it;
  }
  return sentences.isEmpty() ? all.left(kShort) : sentences.front();
}

// The rows of a marked-up label drawn beside `box` (screen coordinates), as one text: each row
// as the label reads it (its pieces apart only where they are drawn apart: "2006-" and the
// "2007" drawn against it read "2006-2007").
QString RowsBeside(QWidget* screen, TTextLbl* label, const QRect& box) {
  const TShownText shown = ShownText(label);
  const QPoint origin = InScreen(screen, label).topLeft();
  const auto& segments = label->DrawnSegments();
  QString text;
  for (std::size_t r = 0; r < shown.rowStarts.size(); ++r) {
    const int start = shown.rowStarts[r];
    const int end = r + 1 < shown.rowStarts.size() ? shown.rowStarts[r + 1] - 1 : static_cast<int>(shown.text.size());
    QRect rowRect;
    for (const TShownText::Piece& piece : shown.pieces) {
      if (piece.start >= start && piece.start < end) rowRect |= ToRect(segments[piece.segment].rect).translated(origin);
    }
    if (SameRow(rowRect, box) && rowRect.right() <= box.left() + 4)
      text += (text.isEmpty() ? QString() : QStringLiteral(" ")) + shown.text.mid(start, end - start);
  }
  return text.simplified();
}

// A part of another control of the screen: the editor of a drop-down list or spin box, a
// table's cell editor and pick list, a drop-down list's popup.
bool IsPartOfControl(QWidget* screen, QWidget* w) { return ControlOf(w, screen) != w; }

bool IsNamedInput(QWidget* screen, QWidget* w) {
  if (IsPartOfControl(screen, w) || w->window() != screen->window()) return false;
  return qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
         qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) || qobject_cast<QAbstractItemView*>(w);
}

// The text a tick box or option button shows (without its key mark); empty for any other
// control.
QString TickOrOptionText(const QWidget* w) {
  if (!qobject_cast<const QCheckBox*>(w) && !qobject_cast<const QRadioButton*>(w)) return {};
  return static_cast<const QAbstractButton*>(w)->text().remove(QLatin1Char('&')).trimmed();
}

// The answer a tick box or option button gives by its text alone ("Yes", "No"); empty for
// any other control.
QString BareAnswer(const QWidget* w) {
  const QString text = TickOrOptionText(w);
  for (const char* answer : {"Yes", "No"})
    if (text.compare(QLatin1String(answer), Qt::CaseInsensitive) == 0) return text;
  return {};
}

// The code letter a tick box or option button shows for its text ("A"); empty for any
// other control.
QString CodeLetter(const QWidget* w) {
  const QString text = TickOrOptionText(w);
  return text.size() == 1 && text[0].isLetter() ? text : QString();
}

// A scrolled form that takes the focus (its keys scroll it): not an input of its own.
bool IsScrolledForm(QWidget* w) {
  auto* area = qobject_cast<QAbstractScrollArea*>(w);
  return area && !qobject_cast<QAbstractItemView*>(w) && !qobject_cast<QPlainTextEdit*>(w) &&
         !qobject_cast<QTextEdit*>(w) && (w->focusPolicy() & Qt::TabFocus);
}

struct TCaption {
  QString text;
  QLabel* label = nullptr;  // a plain caption: it becomes the input's label
  bool beside = false;      // it stands on the input's left
  TTextLbl* marked = nullptr;  // a marked-up text whose rows stand on the input's left
  std::vector<QLabel*> labels;  // the plain labels the caption is made of, from the left
};

// Finds the captions of a screen's inputs: what stands on an input's left on its row, else a
// plain caption just above it, else the question above it (the nearest marked-up text), else
// the title of a group around it, else the screen's title.
class TCaptionFinder {
  struct TLabel {
    QLabel* label;
    QRect rect;
    QString text;
    bool rowCaption;
  };

 public:
  TCaptionFinder(QWidget* screen, QString title) : screen_(screen), title_(std::move(title)) {
    for (QWidget* w : screen->findChildren<QWidget*>()) {
      if (!w->isVisibleTo(screen)) continue;
      if (IsNamedInput(screen, w)) inputs_.push_back(InScreen(screen, w));
      if (IsNamedInput(screen, w) || !TickOrOptionText(w).isEmpty()) controls_.push_back(InScreen(screen, w));
    }
    for (QLabel* l : screen->findChildren<QLabel*>()) {
      if (!l->isVisibleTo(screen)) continue;
      const QString text = LabelText(l);
      if (text.isEmpty()) continue;
      const QRect r = InScreen(screen, l);
      // A caption on the left of an input names that row, never the inputs below it.
      const bool rowCaption = std::any_of(inputs_.begin(), inputs_.end(), [&r](const QRect& box) {
        return r.right() <= box.left() + 4 && r.left() < box.left() && SameRow(r, box);
      });
      labels_.push_back({l, r, text, rowCaption});
    }
    for (TTextLbl* l : FindTextLabels(screen)) {
      if (!l->isVisibleTo(screen) || dynamic_cast<TReviewLabel*>(l)) continue;
      // As the screen shows it now (the section its show chose, the values its handlers
      // give), not as it was laid out when it was made.
      l->Relayout();
      texts_.push_back(l);
    }
  }

  TCaption Find(QWidget* input) const {
    const QRect box = InScreen(screen_, input);
    TCaption beside, above, question;
    const TLabel* besideLabel = nullptr;
    int besideGap = 420, aboveGap = 48, questionGap = 1 << 20;
    for (const TLabel& l : labels_) {
      const QRect& r = l.rect;
      if (r.right() <= box.left() + 4 && r.left() < box.left() && SameRow(r, box) &&
          box.left() - r.right() < besideGap) {
        besideGap = box.left() - r.right();
        beside = {l.text, l.label, true, nullptr, {l.label}};
        besideLabel = &l;
      } else if (!l.rowCaption && r.bottom() <= box.top() + 4 && r.left() < box.right() && r.right() > box.left() &&
                 box.top() - r.bottom() < aboveGap) {
        aboveGap = box.top() - r.bottom();
        above = {l.text, l.label, false, nullptr, {l.label}};
      }
    }
    if (besideLabel) JoinRow(besideLabel, box, beside);
    for (TTextLbl* l : texts_) {
      const QRect r = InScreen(screen_, l);
      if (r.left() < box.left() && r.top() <= box.bottom()) {
        const int gap = box.left() - std::min(r.right(), box.left());
        if (gap < besideGap) {
          if (const QString rows = RowsBeside(screen_, l, box); !rows.isEmpty()) {
            besideGap = gap;
            beside = {rows, nullptr, true, l, {}};
          }
        }
      }
      if (r.top() < box.top() && box.top() - r.bottom() < questionGap) {
        const QString text = TextLabelAccessibleText(l);
        if (text.trimmed().isEmpty()) continue;
        questionGap = std::max(0, box.top() - r.bottom());
        question = {QuestionOf(text), nullptr, false, nullptr, {}};
      }
    }
    if (!beside.text.isEmpty()) return beside;
    if (!above.text.isEmpty()) return above;
    for (QWidget* up = input->parentWidget(); up && up != screen_; up = up->parentWidget()) {
      if (auto* group = qobject_cast<QGroupBox*>(up); group && !group->title().isEmpty()) {
        return {group->title().remove(QLatin1Char('&')).simplified(), nullptr, false, nullptr, {}};
      }
    }
    if (!question.text.isEmpty()) return question;
    return {title_.simplified(), nullptr, false, nullptr, {}};
  }

  // The plain labels on the input's row that stand on the left of its caption with no
  // control between are one caption with it, from the left (an item's code before its
  // caption: "17A Net capital gain"). A caption of several labels labels the input by none.
  void JoinRow(const TLabel* nearest, const QRect& box, TCaption& caption) const {
    std::vector<const TLabel*> row{nearest};
    for (const TLabel& l : labels_) {
      if (&l == nearest || !SameRow(l.rect, box) || l.rect.right() > nearest->rect.left() + 4) continue;
      const bool controlBetween = std::any_of(controls_.begin(), controls_.end(), [&l, &box](const QRect& c) {
        return c != box && SameRow(c, box) && c.left() >= l.rect.right() - 4 && c.right() <= box.left() + 4;
      });
      if (!controlBetween) row.push_back(&l);
    }
    if (row.size() < 2) return;
    std::sort(row.begin(), row.end(), [](const TLabel* a, const TLabel* b) { return a->rect.left() < b->rect.left(); });
    QStringList texts;
    caption.labels.clear();
    for (const TLabel* l : row) {
      texts << l->text;
      caption.labels.push_back(l->label);
    }
    caption.text = texts.join(QLatin1Char(' '));
    caption.label = nullptr;
  }

  // What a control's text means when the text beside it on its right says it (a code
  // letter's tick box before its description): that text, whole; empty when none stands there.
  QString Meaning(QWidget* input) const {
    const QRect box = InScreen(screen_, input);
    QString meaning;
    int gap = 40;
    for (const TLabel& l : labels_) {
      if (l.rect.left() >= box.right() - 4 && SameRow(l.rect, box) && l.rect.left() - box.right() < gap) {
        gap = l.rect.left() - box.right();
        meaning = l.text;
      }
    }
    for (TTextLbl* l : texts_) {
      const QRect r = InScreen(screen_, l);
      const QRect firstRow(r.topLeft(), QSize(r.width(), std::min(r.height(), box.height())));
      if (r.left() >= box.right() - 4 && SameRow(firstRow, box) && r.left() - box.right() < gap) {
        gap = r.left() - box.right();
        meaning = TextLabelAccessibleText(l).simplified();
      }
    }
    return meaning;
  }

  // The heading of the column an input stands in: the nearest plain caption above it, over
  // it, that names no row.
  QString ColumnHeading(QWidget* input) const {
    const QRect box = InScreen(screen_, input);
    QString heading;
    int gap = 1 << 20;
    for (const TLabel& l : labels_) {
      const QRect& r = l.rect;
      const int shared = std::min(r.right(), box.right()) - std::max(r.left(), box.left()) + 1;
      if (l.rowCaption || r.bottom() > box.top() + 4 || shared * 2 < std::min(r.width(), box.width())) continue;
      if (box.top() - r.bottom() < gap) {
        gap = box.top() - r.bottom();
        heading = l.text;
      }
    }
    return heading;
  }

 private:
  QWidget* screen_;
  QString title_;
  std::vector<QRect> inputs_;
  std::vector<QRect> controls_;  // the inputs, tick boxes and option buttons
  std::vector<TLabel> labels_;
  std::vector<TTextLbl*> texts_;
};

}  // namespace screenaccessibility_cpp

namespace screenaccessibility_cpp {
// The text a label last told assistive technology of, kept on the label (null before it
// told any).
constexpr const char* kToldText = "ovixToldText";
// The name the naming of inputs gave an input, kept on the input.
constexpr const char* kCaptionName = "ovixCaptionName";

// A label laid its text out again: when a screen reader listens and what the label shows
// changed, assistive technology is told (its name and its text changed).
void TextLabelLaidOut(TTextLbl* label) {
  if (!AssistiveTechnologyListening()) return;
  const QString now = TextLabelAccessibleText(label);
  const QVariant told = label->property(kToldText);
  if (told.isValid() && told.toString() == now) return;
  // A label that does not show tells its change once it shows again (its first paint).
  if (told.isValid() && !label->isVisible()) return;
  label->setProperty(kToldText, now);
  // The first text a label lays out comes with the label itself.
  if (!told.isValid()) return;
  QAccessibleEvent named(label, QAccessible::NameChanged);
  TellAssistiveTechnology(&named);
  QAccessibleTextUpdateEvent changed(label, 0, told.toString(), now);
  TellAssistiveTechnology(&changed);
}
}  // namespace screenaccessibility_cpp

void InstallScreenAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(&screenaccessibility_cpp::ProgramFactory);
  InstallAccessibilityEventGate();
  TTextLbl::SetLaidOutHook(&screenaccessibility_cpp::TextLabelLaidOut);
  SetPageReaderHooks({&screenaccessibility_cpp::PageReaderReads, &screenaccessibility_cpp::PageReaderChanged});
  // A link of a label that takes the focus is the focus a screen reader follows.
  TTextLbl::SetSpanFocusHook([](TTextLbl* label, int span) {
    if (!AssistiveTechnologyListening()) return;
    QAccessibleEvent focus(label, QAccessible::Focus);
    focus.setChild(span);
    TellAssistiveTechnology(&focus);
  });
}

TRelations LabelsCarryingName(const QAccessibleInterface* input, TRelations relations) {
  // Words as a reader compares a name with a label: letters and digits, without case.
  const auto words = [](const QString& text) {
    QSet<QString> found;
    static const QRegularExpression apart(QStringLiteral("[\\W_]+"));
    for (const QString& w : text.toLower().split(apart, Qt::SkipEmptyParts)) found.insert(w);
    return found;
  };
  QSet<QString> labelled;
  for (const auto& [label, relation] : relations) {
    if (label && relation & QAccessible::Label) labelled.unite(words(label->text(QAccessible::Name)));
  }
  if (labelled.isEmpty() || labelled.contains(words(input->text(QAccessible::Name)))) return relations;
  relations.removeIf([](const auto& r) { return r.second & QAccessible::Label; });
  return relations;
}

void TellComboChoice(QComboBox* combo) {
  if (auto* teller = screenaccessibility_cpp::TComboChoiceTeller::Of(combo)) teller->Check();
}

void TellComboKeyTyped(QComboBox* combo, char key, bool found) {
  using screenaccessibility_cpp::TComboChoiceTeller;
  if (!combo) return;
  TComboChoiceTeller::For(combo);
  TComboChoiceTeller::Of(combo)->Typed(key, found);
}

bool ComboKeysComing(QComboBox* combo) {
  const auto* teller = combo ? screenaccessibility_cpp::TComboChoiceTeller::Of(combo) : nullptr;
  return teller && teller->KeysComing();
}

QString TextLabelAccessibleText(TTextLbl* label) { return screenaccessibility_cpp::ShownText(label).text; }

namespace screenaccessibility_cpp {
bool Says(const QString& heard, const QString& text);

// The names of the containers of `w` within the screen (a frame around a set of options),
// which a reader says as the focus enters them.
QStringList ContainerNames(QWidget* screen, QWidget* w) {
  QStringList names;
  for (QWidget* up = w->parentWidget(); up && up != screen; up = up->parentWidget()) {
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(up)) names << iface->text(QAccessible::Name);
  }
  return names;
}

// What a reader says as the focus lands on a control of the screen, as it compares texts: the
// names of the containers it enters, the control's name and the captions that label it.
QString HeardWith(QWidget* screen, QWidget* control) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(control);
  if (!iface) return {};
  QStringList heard = ContainerNames(screen, control);
  heard << iface->text(QAccessible::Name);
  for (const auto& [label, relation] : iface->relations(QAccessible::Label)) {
    if (label) heard << label->text(QAccessible::Name);
  }
  return heard.join(QLatin1Char('\n')).simplified().toCaseFolded();
}
}  // namespace screenaccessibility_cpp

void NameScreenByHeading(QWidget* screen, const QString& title, QWidget* focus) {
  using namespace screenaccessibility_cpp;
  QStringList heading{title.simplified()};
  if (focus && screen->isAncestorOf(focus)) {
    const int top = InScreen(screen, focus).top();
    std::vector<std::pair<QRect, QString>> above;
    const auto take = [&](QWidget* w, const QString& text) {
      if (w == focus || w->isAncestorOf(focus) || !w->isVisibleTo(screen) || text.trimmed().isEmpty()) return;
      if (const QRect r = InScreen(screen, w); r.bottom() < top) above.emplace_back(r, text);
    };
    for (TTextLbl* l : FindTextLabels(screen)) {
      if (!dynamic_cast<TReviewLabel*>(l)) take(l, TextLabelAccessibleText(l));
    }
    // A plain label is heard here unless it is heard with a control the keys reach: the
    // caption that labels it or names it (a heading, a warning, the caption over a group of
    // rows is heard nowhere else).
    QStringList reached;
    for (QWidget* w : screen->findChildren<QWidget*>()) {
      if (qobject_cast<QLabel*>(w) || dynamic_cast<TTextLbl*>(w)) continue;
      if (!w->isVisibleTo(screen) || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus)) continue;
      if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w))
        reached << iface->text(QAccessible::Name).simplified().toCaseFolded();
    }
    for (QLabel* l : screen->findChildren<QLabel*>()) {
      const QString text = LabelText(l);
      const QString said = text.toCaseFolded();
      const bool captions = std::any_of(reached.begin(), reached.end(), [&said](const QString& name) {
        return !said.isEmpty() && name.contains(said);
      });
      if (!captions) take(l, text);
    }
    // In reading order: from the top, the texts of a row from the left.
    std::stable_sort(above.begin(), above.end(), [](const auto& a, const auto& b) { return a.first.top() < b.first.top(); });
    for (auto row = above.begin(); row != above.end();) {
      const QRect first = row->first;
      const auto end = std::find_if(row, above.end(), [&first](const auto& t) { return !SameRow(first, t.first); });
      std::stable_sort(row, end, [](const auto& a, const auto& b) { return a.first.left() < b.first.left(); });
      row = end;
    }
    // A row that repeats one heard already (a text that begins with the screen's title) is
    // heard once, and one the control the focus lands on says (a table or list named by the
    // text above it) is heard with that control.
    QStringList heard{title.simplified().toCaseFolded()};
    const QString withFocus = HeardWith(screen, ControlOf(focus, screen));
    for (const auto& placed : above) {
      QStringList rows;
      for (const QString& row : placed.second.split(QLatin1Char('\n'))) {
        const QString said = row.simplified().toCaseFolded();
        if (said.isEmpty() || heard.contains(said) || Says(withFocus, said)) continue;
        heard << said;
        rows << row;
      }
      if (const QString text = rows.join(QLatin1Char('\n')).trimmed(); !text.isEmpty()) heading << text;
    }
  }
  screen->setAccessibleName(heading.join(QLatin1Char('\n')));
}

bool NameByWholeQuestionText(QWidget* input, TTextLbl* text) {
  using namespace screenaccessibility_cpp;
  if (!NamedByCaption(input)) return false;
  const QString whole = TextLabelAccessibleText(text).simplified();
  const QString question = QuestionOf(whole);
  QString name = input->accessibleName();
  const qsizetype at = name.indexOf(question);
  if (question.isEmpty() || question == whole || at < 0) return false;
  name.replace(at, question.size(), whole);
  input->setProperty(kCaptionName, name);
  input->setAccessibleName(name);
  return true;
}

QString CaptionOfInput(QWidget* screen, QWidget* input, const QString& title) {
  return screenaccessibility_cpp::TCaptionFinder(screen, title).Find(input).text;
}

bool NamedByCaption(const QWidget* input) {
  const QVariant given = input->property(screenaccessibility_cpp::kCaptionName);
  return given.isValid() && given.toString() == input->accessibleName();
}

void NameInputsFromCaptions(QWidget* screen, const QString& title) {
  using namespace screenaccessibility_cpp;
  const TCaptionFinder finder(screen, title);
  struct TNamed {
    QWidget* input;
    TCaption caption;
    QString name;
  };
  std::vector<TNamed> named;
  const auto give = [](QWidget* w, const QString& name) {
    w->setProperty(kCaptionName, name);
    w->setAccessibleName(name);
  };
  for (QWidget* w : screen->findChildren<QWidget*>()) {
    // A name of its own stays; one given here before is given again, from what shows now.
    if (!w->accessibleName().isEmpty() && !NamedByCaption(w)) continue;
    // A scrolled form is the screen's form: it is named by the screen's title.
    if (IsScrolledForm(w) && w->window() == screen->window()) {
      give(w, title.simplified());
      continue;
    }
    // A tick box or option button that answers a question beside it ("Yes", "No") is heard
    // with the question: its answer alone says nothing of what it answers.
    if (const QString answer = BareAnswer(w); !answer.isEmpty() && w->window() == screen->window()) {
      const TCaption caption = finder.Find(w);
      // A question in a marked-up text is heard whole, not only its rows beside the answer.
      const QString question = caption.marked ? QuestionOf(TextLabelAccessibleText(caption.marked)) : caption.text;
      if (!question.isEmpty() && question != title.simplified()) give(w, question + QStringLiteral(": ") + answer);
      continue;
    }
    // A tick box or option button with a code letter for its text is heard with what the
    // letter means, written on its right.
    if (const QString letter = CodeLetter(w); !letter.isEmpty() && w->window() == screen->window()) {
      if (const QString meaning = finder.Meaning(w); !meaning.isEmpty()) give(w, letter + QStringLiteral(": ") + meaning);
      continue;
    }
    if (!IsNamedInput(screen, w)) continue;
    const TCaption caption = finder.Find(w);
    if (caption.text.isEmpty()) continue;
    // A caption with an ampersand would show it as a key letter once it labels a control.
    if (caption.label && !caption.label->buddy() && caption.label->parentWidget() == w->parentWidget() &&
        !caption.label->text().contains(QLatin1Char('&'))) {
      caption.label->setBuddy(w);
    }
    named.push_back({w, caption, caption.text});
  }
  // The caption itself (its label, or its marked-up text), not its words: two rows may show
  // the same words.
  const auto source = [](const TCaption& c) -> const QObject* {
    if (!c.labels.empty()) return c.labels.front();
    return c.marked;
  };
  const auto sharing = [&named, &source](const TCaption& caption) {
    return std::count_if(named.begin(), named.end(), [&](const TNamed& n) {
      return n.caption.beside && n.caption.text == caption.text && source(n.caption) == source(caption);
    });
  };
  // A row caption shared by the boxes of several columns names each with its column's heading.
  for (TNamed& n : named) {
    if (!n.caption.beside || !source(n.caption) || sharing(n.caption) < 2) continue;
    if (const QString heading = finder.ColumnHeading(n.input); !heading.isEmpty())
      n.name += QStringLiteral(", ") + heading;
  }
  // Boxes still sharing a name (the area code and the number of a phone, the lines of an
  // answer) are told apart by their place, from the top left.
  std::stable_sort(named.begin(), named.end(), [screen](const TNamed& a, const TNamed& b) {
    const QPoint pa = InScreen(screen, a.input).topLeft(), pb = InScreen(screen, b.input).topLeft();
    return pa.y() != pb.y() ? pa.y() < pb.y() : pa.x() < pb.x();
  });
  std::map<QString, int> total, seen;
  const auto shown = [screen](const TNamed& n) { return n.input->isVisibleTo(screen); };
  for (const TNamed& n : named) total[n.name] += shown(n) ? 1 : 0;
  for (const TNamed& n : named) {
    const int count = total[n.name];
    if (count < 2 || !shown(n)) give(n.input, n.name);
    else give(n.input, QStringLiteral("%1 (box %2 of %3)").arg(n.name).arg(++seen[n.name]).arg(count));
  }
}

namespace screenaccessibility_cpp {

// A text given a stop of its own for a reader, kept on it: the focus policy it had before, and
// the name it was given (none: it is heard by its own text).
constexpr const char* kTextStopPolicy = "ovixTextStopPolicy";
constexpr const char* kTextStopName = "ovixTextStopName";

// A text as a reader compares it with what it hears: without case, its blanks single.
QString Said(const QString& text) { return text.simplified().toCaseFolded(); }

// Whether what is heard says the text: the text stands in it whole, from the start of a word
// to the end of one ("tax" is not said by "taxable", nor "How much:" by "how much they paid").
bool Says(const QString& heard, const QString& text) {
  if (text.isEmpty()) return false;
  for (qsizetype at = heard.indexOf(text); at >= 0; at = heard.indexOf(text, at + 1)) {
    const qsizetype end = at + text.size();
    const bool starts = at == 0 || !heard[at - 1].isLetterOrNumber() || !text.front().isLetterOrNumber();
    const bool ends = end == heard.size() || !heard[end].isLetterOrNumber() || !text.back().isLetterOrNumber();
    if (starts && ends) return true;
  }
  return false;
}

// A text of the screen as a reader takes it in: a plain label's text, a marked-up label's
// rows, a line each; empty for anything else and for a text that shows nothing.
QString ShownTextOf(QWidget* w) {
  if (auto* label = qobject_cast<QLabel*>(w)) return LabelText(label);
  auto* marked = dynamic_cast<TTextLbl*>(w);
  if (!marked || dynamic_cast<TReviewLabel*>(marked)) return {};
  return TextLabelAccessibleText(marked).trimmed();
}

// Whether the heading says the text: each of its lines is a line of the heading.
bool InHeading(const QString& heading, const QString& text) {
  QStringList lines;
  for (const QString& line : heading.split(QLatin1Char('\n'))) lines << Said(line);
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    if (const QString said = Said(line); !said.isEmpty() && !lines.contains(said)) return false;
  }
  return true;
}

// A stop of Tab on the screen: shown, enabled, taking Tab, and not a part of another control.
bool IsStopOf(QWidget* screen, QWidget* w) {
  return w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy() &&
         !IsPartOfControl(screen, w);
}

// What an input a reader cannot reach shows: a box's text ("blank" when empty), a list's
// choice, the answers ticked of a set ("not answered" when none).
QString ShownValue(const std::vector<QWidget*>& inputs) {
  std::vector<QAbstractButton*> choices;
  for (QWidget* w : inputs) {
    if (!TickOrOptionText(w).isEmpty()) {
      choices.push_back(static_cast<QAbstractButton*>(w));
    } else if (auto* box = qobject_cast<QLineEdit*>(w)) {
      return box->text().trimmed().isEmpty() ? QStringLiteral("blank") : box->text().trimmed();
    } else if (auto* list = qobject_cast<QComboBox*>(w)) {
      return list->currentText().trimmed().isEmpty() ? QStringLiteral("blank") : list->currentText().trimmed();
    }
  }
  return choices.empty() ? QString() : TickedAnswers(choices);
}

// Reading order: from the top, a row from the left.
bool ReadsBefore(const QRect& a, const QRect& b) {
  if (std::abs(a.top() - b.top()) < TabOrderRowTolerance) return a.left() < b.left();
  return a.top() < b.top();
}

// Puts a text that became a stop in its place among the stops of the screen: before the stop
// that follows it in reading order, else after the last.
void PlaceAmongStops(QWidget* screen, QWidget* text, const std::vector<QWidget*>& stops) {
  const QRect at = InScreen(screen, text);
  QWidget* next = nullptr;
  QWidget* last = nullptr;
  for (QWidget* stop : stops) {
    if (stop == text) continue;
    const QRect r = InScreen(screen, stop);
    if (ReadsBefore(at, r)) {
      if (!next || ReadsBefore(r, InScreen(screen, next))) next = stop;
    } else if (!last || ReadsBefore(InScreen(screen, last), r)) {
      last = stop;
    }
  }
  if (next) {
    if (QWidget* before = next->previousInFocusChain(); before && before != text) QWidget::setTabOrder(before, text);
  } else if (last) {
    QWidget::setTabOrder(last, text);
  }
}

// Whether the text still bears the name it was given as a stop.
bool BearsGivenName(const QWidget* text) {
  const QVariant given = text->property(kTextStopName);
  return given.isValid() && text->accessibleName() == given.toString();
}

// The text takes back the name it had before it was given one as a stop.
void DropGivenName(QWidget* text) {
  if (BearsGivenName(text)) text->setAccessibleName(QString());
  text->setProperty(kTextStopName, QVariant());
}

// Makes a text a stop of Tab, heard by its own text, or by `name` when that is given.
void MakeTextStop(QWidget* text, const QString& name) {
  if (!text->property(kTextStopPolicy).isValid()) text->setProperty(kTextStopPolicy, static_cast<int>(text->focusPolicy()));
  if (auto* marked = dynamic_cast<TTextLbl*>(text)) marked->SetLinksTakeTab(false);
  text->setFocusPolicy(Qt::StrongFocus);
  if (name.isEmpty()) {
    DropGivenName(text);
  } else if (text->accessibleName().isEmpty() || BearsGivenName(text)) {
    text->setAccessibleName(name);
    text->setProperty(kTextStopName, name);
  }
}

// A text made a stop that is heard elsewhere now goes back to what it was.
void UndoTextStop(QWidget* text) {
  const QVariant policy = text->property(kTextStopPolicy);
  if (!policy.isValid()) return;
  text->setFocusPolicy(static_cast<Qt::FocusPolicy>(policy.toInt()));
  text->setProperty(kTextStopPolicy, QVariant());
  DropGivenName(text);
}

// Runs an action of a screen once the events of the moment are done whenever a control it
// watches is shown or hidden (with `enabling`, also enabled or disabled), while the screen shows
// and assistive technology listens: the screen's texts judged again (a caption a box said may be
// left unheard, or a stop said by the box again), its inputs named again (the places of boxes
// sharing a name).
class TControlChangeKeeper : public QObject {
 public:
  // The screen's keeper of that name, made the first time.
  static TControlChangeKeeper* Of(QWidget* screen, const char* name, bool enabling) {
    auto* keeper = screen->findChild<TControlChangeKeeper*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    return keeper ? keeper : new TControlChangeKeeper(screen, name, enabling);
  }
  void Watch(QWidget* control) {
    if (watched_.contains(control)) return;
    watched_.insert(control);
    control->installEventFilter(this);
  }
  std::function<void()> action;

 private:
  TControlChangeKeeper(QWidget* screen, const char* name, bool enabling)
      : QObject(screen), screen_(screen), enabling_(enabling) {
    setObjectName(QLatin1String(name));
  }
  bool eventFilter(QObject* watched, QEvent* e) override {
    const bool shown = e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent;
    if ((shown || (enabling_ && e->type() == QEvent::EnabledChange)) && !pending_) {
      pending_ = true;
      QTimer::singleShot(0, this, [this] {
        pending_ = false;
        if (screen_ && screen_->isVisible() && action && AssistiveTechnologyListening()) action();
      });
    }
    return QObject::eventFilter(watched, e);
  }
  QPointer<QWidget> screen_;
  bool enabling_;
  QSet<QObject*> watched_;
  bool pending_ = false;
};

}  // namespace screenaccessibility_cpp

QString TickedAnswers(const std::vector<QAbstractButton*>& choices) {
  QStringList ticked;
  for (QAbstractButton* choice : choices) {
    if (choice->isChecked()) ticked << choice->text().remove(QLatin1Char('&')).trimmed();
  }
  return ticked.isEmpty() ? QStringLiteral("not answered") : ticked.join(QStringLiteral(" and "));
}

void NameInputsAgainAsTheyShow(QWidget* screen, std::function<void()> name) {
  using namespace screenaccessibility_cpp;
  TControlChangeKeeper* keeper = TControlChangeKeeper::Of(screen, "ovixInputNamesKeeper", false);
  keeper->action = std::move(name);
  for (QWidget* w : screen->findChildren<QWidget*>()) {
    if (IsNamedInput(screen, w)) keeper->Watch(w);
  }
}

void GiveUnheardTextsStops(QWidget* screen, const QString& title) {
  using namespace screenaccessibility_cpp;
  const TCaptionFinder finder(screen, title);
  TControlChangeKeeper* keeper = TControlChangeKeeper::Of(screen, "ovixTextStopsKeeper", true);
  keeper->action = [screen, title] { GiveUnheardTextsStops(screen, title); };
  // The inputs each plain caption stands for, and the whole caption it is a part of (its
  // labels from the left: "P15" and "Intangible depreciating assets first deducted").
  std::map<QLabel*, std::vector<QWidget*>> captioned;
  std::map<QLabel*, TCaption> captionOf;
  // What a reader hears of the screen: its heading as the focus enters it, and the names,
  // descriptions and captions of the controls the keys reach.
  const QString heading = screen->accessibleName();
  QStringList heard;
  std::vector<QWidget*> stops;
  std::vector<std::pair<QWidget*, QString>> texts;
  for (QWidget* w : screen->findChildren<QWidget*>()) {
    const bool input = IsNamedInput(screen, w) || !TickOrOptionText(w).isEmpty();
    if (input || qobject_cast<QAbstractButton*>(w)) keeper->Watch(w);
    if (!w->isVisible()) continue;
    if (input) {
      const TCaption caption = finder.Find(w);
      for (QLabel* part : caption.labels) {
        captioned[part].push_back(w);
        captionOf[part] = caption;
      }
    }
    // A text not a stop of its own (or made one here, judged again as if it were none) is judged
    // below.
    if (!IsStopOf(screen, w) || w->property(kTextStopPolicy).isValid()) {
      if (const QString text = ShownTextOf(w); !text.isEmpty()) texts.emplace_back(w, text);
      continue;
    }
    stops.push_back(w);
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w)) {
      heard << Said(iface->text(QAccessible::Name)) << Said(iface->text(QAccessible::Description));
      for (const auto& [label, relation] : iface->relations(QAccessible::Label)) {
        if (label) heard << Said(label->text(QAccessible::Name));
      }
    }
    for (const QString& name : ContainerNames(screen, w)) heard << Said(name);
  }
  const auto heardAlready = [&heading, &heard](const QString& text) {
    const QString said = Said(text);
    return InHeading(heading, text) ||
           std::any_of(heard.begin(), heard.end(), [&said](const QString& h) { return Says(h, said); });
  };
  std::vector<QWidget*> made;
  for (const auto& [w, text] : texts) {
    if (heardAlready(text)) {
      UndoTextStop(w);
      continue;
    }
    // The caption of inputs the keys cannot reach says what they show, at one stop: a caption
    // of several labels is said whole at its first, and its other labels are no stops.
    QString name;
    auto* label = qobject_cast<QLabel*>(w);
    if (const auto it = label ? captioned.find(label) : captioned.end(); it != captioned.end()) {
      const bool reached = std::any_of(it->second.begin(), it->second.end(), [](QWidget* i) { return i->isEnabled(); });
      const TCaption& whole = captionOf[label];
      const QString caption = whole.labels.size() > 1 ? whole.text.simplified() : text.simplified();
      if (const QString value = ShownValue(it->second); !reached && !value.isEmpty()) {
        if (whole.labels.size() > 1 && whole.labels.front() != label && !heardAlready(LabelText(whole.labels.front()))) {
          UndoTextStop(w);
          continue;
        }
        name = (caption.endsWith(QLatin1Char(':')) ? caption : caption + QLatin1Char(':')) + QLatin1Char(' ') + value;
      }
    }
    const bool wasStop = w->property(kTextStopPolicy).isValid();
    MakeTextStop(w, name);
    if (!wasStop) made.push_back(w);
  }
  // In reading order, each among the stops before it.
  std::sort(made.begin(), made.end(),
            [screen](QWidget* a, QWidget* b) { return ReadsBefore(InScreen(screen, a), InScreen(screen, b)); });
  for (QWidget* w : made) {
    PlaceAmongStops(screen, w, stops);
    stops.push_back(w);
  }
}

}  // namespace ovix::shell
