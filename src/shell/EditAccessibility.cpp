#include "shell/EditAccessibility.h"

#include <QAbstractSpinBox>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextBoundaryFinder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QUrl>
#include <QValidator>
#include <algorithm>
#include <optional>

#include "shell/DormantAccessibility.h"
#include "shell/ScreenAccessibility.h"

namespace ovix::shell {

namespace editaccessibility_cpp {

// Where the pieces of a kind begin in a text of `n` characters, and where the last ends: the
// first is 0, the last n (only 0 for an empty text).
std::vector<int> Bounds(const QString& text, QAccessible::TextBoundaryType type, const std::vector<int>& lineStarts) {
  const int n = static_cast<int>(text.size());
  std::vector<int> bounds{0};
  if (n == 0) return bounds;
  const auto byFinder = [&](QTextBoundaryFinder::BoundaryType kind) {
    QTextBoundaryFinder finder(kind, text);
    // Each step moves on; a finder that stands still or runs out ends the walk.
    for (int p = finder.toNextBoundary(); p > bounds.back() && p < n; p = finder.toNextBoundary()) bounds.push_back(p);
  };
  switch (type) {
    case QAccessible::CharBoundary:
      byFinder(QTextBoundaryFinder::Grapheme);
      break;
    case QAccessible::WordBoundary:
      byFinder(QTextBoundaryFinder::Word);
      break;
    case QAccessible::SentenceBoundary:
      byFinder(QTextBoundaryFinder::Sentence);
      break;
    case QAccessible::LineBoundary:
      for (int start : lineStarts) {
        if (start > 0 && start < n) bounds.push_back(start);
      }
      [[fallthrough]];
    case QAccessible::ParagraphBoundary:
      for (int i = 0; i + 1 < n; ++i) {
        if (text[i] == QLatin1Char('\n')) bounds.push_back(i + 1);
      }
      std::sort(bounds.begin(), bounds.end());
      bounds.erase(std::unique(bounds.begin(), bounds.end()), bounds.end());
      break;
    case QAccessible::NoBoundary:
      break;
  }
  bounds.push_back(n);
  return bounds;
}

}  // namespace editaccessibility_cpp

TTextPiece TextPieceAt(const QString& text, int offset, QAccessible::TextBoundaryType type, int step,
                       const std::vector<int>& lineStarts) {
  const int n = static_cast<int>(text.size());
  if (offset < 0 || offset > n) return {};
  const std::vector<int> bounds = editaccessibility_cpp::Bounds(text, type, lineStarts);
  const int pieces = static_cast<int>(bounds.size()) - 1;
  // The piece the offset stands in; `pieces` is the empty one just past the text.
  int at = 0;
  if (offset == n) {
    at = type == QAccessible::CharBoundary || n == 0 ? pieces : pieces - 1;
  } else {
    at = static_cast<int>(std::upper_bound(bounds.begin(), bounds.end(), offset) - bounds.begin()) - 1;
  }
  const int k = at + step;
  if (k < 0 || k > pieces || (k == pieces && step != 0)) return {};
  if (k == pieces) return {n, n};
  return {bounds[static_cast<std::size_t>(k)], bounds[static_cast<std::size_t>(k) + 1]};
}

QString TextPiece(const QString& text, int offset, QAccessible::TextBoundaryType type, int step, int* startOffset,
                  int* endOffset, const std::vector<int>& lineStarts) {
  const TTextPiece piece = TextPieceAt(text, offset, type, step, lineStarts);
  *startOffset = piece.start;
  *endOffset = piece.end;
  return piece.start < 0 ? QString() : text.mid(piece.start, piece.end - piece.start);
}

namespace editaccessibility_cpp {

// What every edit box answers alike: its text by offsets, cut into pieces, and its
// attribute runs; the box supplies the text and where its lines begin.
class TEditBoxAccessible : public QAccessibleWidget,
                           public QAccessibleTextInterface,
                           public QAccessibleEditableTextInterface {
 public:
  explicit TEditBoxAccessible(QWidget* w, QAccessible::Role role = QAccessible::EditableText)
      : QAccessibleWidget(w, role) {}

  // The text the box gives: none of a password box's.
  virtual QString Given() const = 0;
  // Where the rows of a wrapped text begin.
  virtual std::vector<int> LineStarts() const { return {}; }
  // The run of attributes that holds `offset` (0 <= offset <= characterCount()).
  virtual QString Run(int offset, int* startOffset, int* endOffset) const {
    static_cast<void>(offset);
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    // A box kept for a reader's comparison has no text to give (AccessibilityEvents).
    if (IsKeptForReader(widget())) return nullptr;
    if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface) return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  TRelations relations(QAccessible::Relation match) const override {
    return LabelsCarryingName(this, QAccessibleWidget::relations(match));
  }
  using QAccessibleWidget::text;

  QString text(int startOffset, int endOffset) const override {
    const QString all = Given();
    const int n = static_cast<int>(all.size());
    startOffset = std::clamp(startOffset, 0, n);
    endOffset = endOffset < 0 ? n : std::clamp(endOffset, startOffset, n);
    return all.mid(startOffset, endOffset - startOffset);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                           int* endOffset) const override {
    return Piece(offset, type, -1, startOffset, endOffset);
  }
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                       int* endOffset) const override {
    return Piece(offset, type, 0, startOffset, endOffset);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* startOffset,
                          int* endOffset) const override {
    return Piece(offset, type, 1, startOffset, endOffset);
  }
  // One run for a box of one look; none outside the text.
  QString attributes(int offset, int* startOffset, int* endOffset) const override {
    if (offset < 0 || offset > characterCount()) {
      *startOffset = *endOffset = -1;
      return {};
    }
    return Run(offset, startOffset, endOffset);
  }

 private:
  QString Piece(int offset, QAccessible::TextBoundaryType type, int step, int* startOffset, int* endOffset) const {
    // Qt's own requests name the caret as offset -2.
    if (offset == -2) offset = cursorPosition();
    return TextPiece(Given(), offset, type, step, startOffset, endOffset, LineStarts());
  }
};

// A line edit: the caret, selection and editing are the box's own, as Qt's own interface
// gives them.
class TLineEditAccessible : public TEditBoxAccessible {
 public:
  explicit TLineEditAccessible(QLineEdit* edit, QAccessible::Role role) : TEditBoxAccessible(edit, role) {
    addControllingSignal(QStringLiteral("textChanged(QString)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
  }
  QLineEdit* Edit() const { return static_cast<QLineEdit*>(widget()); }
  bool Hides() const { return Edit()->echoMode() != QLineEdit::Normal; }
  QString Given() const override { return Hides() ? QString() : Edit()->text(); }

  QString text(QAccessible::Text t) const override {
    QString s;
    if (t == QAccessible::Value && Edit()->echoMode() == QLineEdit::Normal) s = Edit()->text();
    else if (t == QAccessible::Value && Edit()->echoMode() != QLineEdit::NoEcho)
      s = QString(Edit()->text().size(), QLatin1Char('*'));
    if (s.isEmpty()) s = QAccessibleWidget::text(t);
    if (s.isEmpty() && t == QAccessible::Description) s = Edit()->placeholderText();
    return s;
  }
  using TEditBoxAccessible::text;
  void setText(QAccessible::Text t, const QString& text) override {
    if (t != QAccessible::Value) {
      QAccessibleWidget::setText(t, text);
      return;
    }
    QString typed = text;
    int at = 0;
    if (Edit()->validator() && Edit()->validator()->validate(typed, at) != QValidator::Acceptable) return;
    Edit()->setText(typed);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (Edit()->isReadOnly()) s.readOnly = true;
    else s.editable = true;
    if (Hides()) s.passwordEdit = true;
    s.selectableText = true;
    return s;
  }

  // The caret and the selection.
  int cursorPosition() const override { return Edit()->cursorPosition(); }
  void setCursorPosition(int position) override { Edit()->setCursorPosition(position); }
  int selectionCount() const override { return Edit()->hasSelectedText() ? 1 : 0; }
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0) return;
    *startOffset = Edit()->selectionStart();
    *endOffset = *startOffset + static_cast<int>(Edit()->selectedText().size());
  }
  void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
  void removeSelection(int selectionIndex) override {
    if (selectionIndex == 0) Edit()->deselect();
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    if (selectionIndex == 0) Edit()->setSelection(startOffset, endOffset - startOffset);
  }
  int characterCount() const override { return static_cast<int>(Edit()->text().size()); }
  void scrollToSubstring(int startIndex, int endIndex) override {
    Edit()->setCursorPosition(endIndex);
    Edit()->setCursorPosition(startIndex);
  }

  // Where a character is drawn: measured from the caret, which the box places.
  QRect characterRect(int offset) const override {
    const QString all = Given();
    if (offset < 0 || offset >= all.size()) return {};
    const QFontMetrics metrics(Edit()->font());
    const QRect caret = Edit()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const int x = caret.center().x() + metrics.horizontalAdvance(all.left(offset)) -
                  metrics.horizontalAdvance(all.left(Edit()->cursorPosition()));
    const QRect r(x, caret.top(), metrics.horizontalAdvance(all.mid(offset, 1)), metrics.height());
    return QRect(Edit()->mapToGlobal(r.topLeft()), r.size());
  }
  int offsetAtPoint(const QPoint& point) const override { return Edit()->cursorPositionAt(Edit()->mapFromGlobal(point)); }

  // Editing.
  void deleteText(int startOffset, int endOffset) override {
    Edit()->setText(Edit()->text().remove(startOffset, endOffset - startOffset));
  }
  void insertText(int offset, const QString& text) override { Edit()->setText(Edit()->text().insert(offset, text)); }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    Edit()->setText(Edit()->text().replace(startOffset, endOffset - startOffset, text));
  }
};

// The attributes of a piece of a text document, as a reader names them.
QString AttributesOf(const QTextCharFormat& format, const QTextBlockFormat& block) {
  const QFont font = format.font();
  QString s = QStringLiteral("font-family:\"%1\";").arg(font.family());
  if (font.pointSizeF() > 0) s += QStringLiteral("font-size:%1pt;").arg(font.pointSizeF());
  s += font.bold() ? QStringLiteral("font-weight:bold;") : QStringLiteral("font-weight:normal;");
  s += font.italic() ? QStringLiteral("font-style:italic;") : QStringLiteral("font-style:normal;");
  if (font.underline()) s += QStringLiteral("text-underline-style:solid;");
  if (font.strikeOut()) s += QStringLiteral("text-line-through-type:single;");
  if (format.hasProperty(QTextFormat::ForegroundBrush))
    s += QStringLiteral("color:rgb(%1,%2,%3);")
             .arg(format.foreground().color().red())
             .arg(format.foreground().color().green())
             .arg(format.foreground().color().blue());
  if (format.hasProperty(QTextFormat::BackgroundBrush))
    s += QStringLiteral("background-color:rgb(%1,%2,%3);")
             .arg(format.background().color().red())
             .arg(format.background().color().green())
             .arg(format.background().color().blue());
  switch (format.verticalAlignment()) {
    case QTextCharFormat::AlignSuperScript:
      s += QStringLiteral("text-position:super;");
      break;
    case QTextCharFormat::AlignSubScript:
      s += QStringLiteral("text-position:sub;");
      break;
    default:
      s += QStringLiteral("text-position:baseline;");
      break;
  }
  const Qt::Alignment align = block.alignment();
  s += align & Qt::AlignRight    ? QStringLiteral("text-align:right;")
       : align & Qt::AlignHCenter ? QStringLiteral("text-align:center;")
       : align & Qt::AlignJustify ? QStringLiteral("text-align:justify;")
                                  : QStringLiteral("text-align:left;");
  return s;
}

// A memo or rich-text box (QPlainTextEdit, QTextEdit): the caret and selection are its
// cursor's, its lines the rows of its layout.
class TDocumentBoxAccessible : public TEditBoxAccessible {
 public:
  explicit TDocumentBoxAccessible(QAbstractScrollArea* box) : TEditBoxAccessible(box) {}
  QPlainTextEdit* Plain() const { return qobject_cast<QPlainTextEdit*>(widget()); }
  QTextEdit* Rich() const { return qobject_cast<QTextEdit*>(widget()); }
  QTextDocument* Document() const { return Plain() ? Plain()->document() : Rich()->document(); }
  QTextCursor Cursor() const { return Plain() ? Plain()->textCursor() : Rich()->textCursor(); }
  void SetCursor(const QTextCursor& c) {
    if (Plain()) Plain()->setTextCursor(c);
    else Rich()->setTextCursor(c);
  }
  QRect CursorRect(const QTextCursor& c) const { return Plain() ? Plain()->cursorRect(c) : Rich()->cursorRect(c); }
  bool ReadOnly() const { return Plain() ? Plain()->isReadOnly() : Rich()->isReadOnly(); }
  QWidget* Viewport() const { return static_cast<QAbstractScrollArea*>(widget())->viewport(); }
  // A cursor at `offset` (kept within the text).
  QTextCursor At(int offset) const {
    QTextCursor c(Document());
    c.setPosition(std::clamp(offset, 0, characterCount()));
    return c;
  }

  QString Given() const override { return Document()->toPlainText(); }
  std::vector<int> LineStarts() const override {
    std::vector<int> starts;
    for (QTextBlock b = Document()->begin(); b.isValid(); b = b.next()) {
      const QTextLayout* layout = b.layout();
      for (int i = 0; layout && i < layout->lineCount(); ++i) starts.push_back(b.position() + layout->lineAt(i).textStart());
    }
    return starts;
  }
  // The runs of one look follow one another over the whole text; a line break goes with the
  // text before it.
  QString Run(int offset, int* startOffset, int* endOffset) const override {
    struct TRun {
      int end;
      QString look;
    };
    std::vector<TRun> runs;
    const auto add = [&runs](int to, QString look) {
      if (!runs.empty() && runs.back().look == look) runs.back().end = to;
      else runs.push_back({to, std::move(look)});
    };
    const int n = characterCount();
    for (QTextBlock b = Document()->begin(); b.isValid(); b = b.next()) {
      for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (f.isValid()) add(f.position() + f.length(), AttributesOf(f.charFormat(), b.blockFormat()));
      }
      const int lineBreak = b.position() + b.length() - 1;
      if (lineBreak < n)
        add(lineBreak + 1, runs.empty() ? AttributesOf(b.charFormat(), b.blockFormat()) : runs.back().look);
    }
    if (runs.empty()) runs.push_back({0, AttributesOf(Document()->begin().charFormat(), Document()->begin().blockFormat())});
    runs.back().end = n;
    int start = 0;
    for (const TRun& run : runs) {
      if (offset < run.end || &run == &runs.back()) {
        *startOffset = std::min(start, n);
        *endOffset = std::max(std::min(run.end, n), *startOffset);
        return run.look;
      }
      start = run.end;
    }
    return {};
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return Given();
    if (t == QAccessible::Description && ReadOnly() && widget()->property(ReadWholeProperty).toBool()) {
      return RestAfterCaretRow();
    }
    return QAccessibleWidget::text(t);
  }
  // The text after the row the caret is in, its lines that are not blank.
  QString RestAfterCaretRow() const {
    const QString all = Given();
    const int caret = cursorPosition();
    int rowEnd = static_cast<int>(all.size());
    for (int start : LineStarts()) {
      if (start > caret) {
        rowEnd = start;
        break;
      }
    }
    for (int i = caret; i < rowEnd; ++i) {
      if (all[i] == QLatin1Char('\n')) {
        rowEnd = i + 1;
        break;
      }
    }
    QStringList rest;
    for (const QString& line : all.mid(rowEnd).split(QLatin1Char('\n'))) {
      if (!line.trimmed().isEmpty()) rest << line;
    }
    return rest.join(QLatin1Char('\n'));
  }
  using TEditBoxAccessible::text;
  void setText(QAccessible::Text t, const QString& text) override {
    if (t != QAccessible::Value) {
      QAccessibleWidget::setText(t, text);
      return;
    }
    if (ReadOnly()) return;
    if (Plain()) Plain()->setPlainText(text);
    else Rich()->setText(text);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (ReadOnly()) s.readOnly = true;
    else s.editable = true;
    s.selectableText = true;
    s.multiLine = true;
    return s;
  }

  // The caret and the selection.
  int cursorPosition() const override { return Cursor().position(); }
  void setCursorPosition(int position) override {
    QTextCursor c = Cursor();
    c.setPosition(std::clamp(position, 0, characterCount()));
    SetCursor(c);
  }
  int selectionCount() const override { return Cursor().hasSelection() ? 1 : 0; }
  void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
    *startOffset = *endOffset = 0;
    const QTextCursor c = Cursor();
    if (selectionIndex != 0 || !c.hasSelection()) return;
    *startOffset = c.selectionStart();
    *endOffset = c.selectionEnd();
  }
  void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
  void removeSelection(int selectionIndex) override {
    if (selectionIndex != 0) return;
    QTextCursor c = Cursor();
    c.clearSelection();
    SetCursor(c);
  }
  void setSelection(int selectionIndex, int startOffset, int endOffset) override {
    if (selectionIndex != 0) return;
    QTextCursor c = Cursor();
    c.setPosition(std::clamp(startOffset, 0, characterCount()));
    c.setPosition(std::clamp(endOffset, 0, characterCount()), QTextCursor::KeepAnchor);
    SetCursor(c);
  }
  int characterCount() const override { return std::max(0, Document()->characterCount() - 1); }
  // Scrolls until the first character shows (the caret stays where it is).
  void scrollToSubstring(int startIndex, int endIndex) override {
    static_cast<void>(endIndex);
    QScrollBar* bar = static_cast<QAbstractScrollArea*>(widget())->verticalScrollBar();
    const QTextCursor c = At(startIndex);
    for (int guard = bar->maximum() - bar->minimum() + 1; guard > 0; --guard) {
      const QRect r = CursorRect(c);
      const int before = bar->value();
      if (r.top() < 0) bar->setValue(before - bar->singleStep());
      else if (r.bottom() > Viewport()->height()) bar->setValue(before + bar->singleStep());
      if (bar->value() == before) break;
    }
  }

  // Where a character is drawn, in its own font.
  QRect characterRect(int offset) const override {
    if (offset < 0 || offset >= characterCount()) return {};
    QTextCursor c = At(offset);
    const QRect caret = CursorRect(c);
    c.setPosition(offset + 1, QTextCursor::KeepAnchor);
    const QString ch = c.selectedText();
    const bool breaks = ch.isEmpty() || ch[0] == QChar::ParagraphSeparator || ch[0] == QChar::LineSeparator;
    const int width = breaks ? 0 : QFontMetrics(c.charFormat().font()).horizontalAdvance(ch);
    return QRect(Viewport()->mapToGlobal(caret.topLeft()), QSize(width, caret.height()));
  }
  int offsetAtPoint(const QPoint& point) const override {
    const QPoint p = Viewport()->mapFromGlobal(point);
    if (!Viewport()->rect().contains(p)) return -1;
    return Plain() ? Plain()->cursorForPosition(p).position() : Rich()->cursorForPosition(p).position();
  }

  // Editing, at the offsets given (the caret stays where it is).
  void deleteText(int startOffset, int endOffset) override { replaceText(startOffset, endOffset, {}); }
  void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
  void replaceText(int startOffset, int endOffset, const QString& text) override {
    if (ReadOnly()) return;
    QTextCursor c = At(startOffset);
    c.setPosition(std::clamp(endOffset, 0, characterCount()), QTextCursor::KeepAnchor);
    c.insertText(text);
  }
};

// ---- the links of a text browser (the help's topic) ----

// A link of a document: where its text stands, and where it leads.
struct TDocumentLink {
  int start = 0;
  int end = 0;
  QString href;
  QString text;
};

// The document's links in reading order: the runs of text that lead somewhere.
std::vector<TDocumentLink> LinksOf(const QTextDocument* document) {
  std::vector<TDocumentLink> links;
  for (QTextBlock b = document->begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      const QString href = f.isValid() && f.charFormat().isAnchor() ? f.charFormat().anchorHref() : QString();
      if (href.isEmpty()) continue;
      const int start = f.position();
      if (!links.empty() && links.back().end == start && links.back().href == href) {
        links.back().end += f.length();
        links.back().text += f.text();
      } else {
        links.push_back({start, start + f.length(), href, f.text()});
      }
    }
  }
  return links;
}

// The link the keys are on (Tab and Shift+Tab select one) while the browser has the
// keyboard; -1 for none.
int FocusedLink(const QTextBrowser* browser) {
  const QTextCursor c = browser->textCursor();
  if (!browser->hasFocus() || !c.hasSelection()) return -1;
  const std::vector<TDocumentLink> links = LinksOf(browser->document());
  for (std::size_t i = 0; i < links.size(); ++i) {
    if (links[i].start == c.selectionStart() && links[i].end == c.selectionEnd()) return static_cast<int>(i);
  }
  return -1;
}

// A link of the browser's text: a child of the text's interface, pressed as Enter follows it.
class TBrowserLinkAccessible : public TLinkPartAccessible {
 public:
  TBrowserLinkAccessible(QTextBrowser* browser, int index) : TLinkPartAccessible(browser), index_(index) {}
  QTextBrowser* Browser() const { return static_cast<QTextBrowser*>(owner_.data()); }
  std::optional<TDocumentLink> Link() const {
    if (!Browser()) return std::nullopt;
    const std::vector<TDocumentLink> links = LinksOf(Browser()->document());
    if (index_ >= static_cast<int>(links.size())) return std::nullopt;
    return links[static_cast<std::size_t>(index_)];
  }

  bool isValid() const override { return Link().has_value(); }
  QString text(QAccessible::Text t) const override {
    const auto link = Link();
    return link && t == QAccessible::Name ? link->text.simplified() : QString();
  }
  QRect rect() const override {
    const auto link = Link();
    if (!link) return {};
    QTextCursor c(Browser()->document());
    c.setPosition(link->start);
    QRect r = Browser()->cursorRect(c);
    c.setPosition(link->end);
    r |= Browser()->cursorRect(c);
    return QRect(Browser()->viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  bool Focused() const override { return FocusedLink(Browser()) == index_; }
  void Press() override {
    if (const auto link = Link()) emit Browser()->anchorClicked(QUrl(link->href));
  }

 private:
  int index_;
};

// A text browser: the read-only text of a document box whose links are its children.
class TTextBrowserAccessible : public TDocumentBoxAccessible {
 public:
  explicit TTextBrowserAccessible(QTextBrowser* browser) : TDocumentBoxAccessible(browser) {}
  QTextBrowser* Browser() const { return static_cast<QTextBrowser*>(widget()); }

  int childCount() const override { return static_cast<int>(LinksOf(Browser()->document()).size()); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= childCount()) return nullptr;
    return links_.At(index, [this, index] { return new TBrowserLinkAccessible(Browser(), index); });
  }
  int indexOfChild(const QAccessibleInterface* child) const override { return links_.IndexOf(child); }
  QAccessibleInterface* childAt(int x, int y) const override { return PartAt(this, x, y); }
  QAccessibleInterface* focusChild() const override { return child(FocusedLink(Browser())); }

 private:
  TPartInterfaces links_;
};

// A stand-in that holds an interface's number while the interface is made anew.
class TNumberHeld : public TWidgetPartAccessible {
 public:
  using TWidgetPartAccessible::TWidgetPartAccessible;
  bool isValid() const override { return false; }
  QString text(QAccessible::Text) const override { return {}; }
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::NoRole; }
  QAccessible::State state() const override { return {}; }
};

// Makes the widget's interface anew, under another number: a reader knows an object by the
// number of its interface. (Qt gives the number of an interface let go to the next one made,
// so a stand-in holds it meanwhile.)
void RenewInterface(QWidget* w) {
  QAccessibleInterface* old = QAccessible::queryAccessibleInterface(w);
  if (!old) return;
  QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
  const QAccessible::Id held = QAccessible::registerAccessibleInterface(new TNumberHeld(w));
  QAccessible::queryAccessibleInterface(w);
  QAccessible::deleteAccessibleInterface(held);
}

// Tells a reader of a text browser's focus as the keys move it: the link Tab or Shift+Tab
// selects (the browser says nothing of it, not even that its selection moved), and the text
// when it shows a new document while it has the keyboard (a link followed, a topic gone back
// to): a new text to a reader, which it reads as the focus comes to it (told of the object it
// is on already, a reader says nothing). Made once for each browser, however often its
// interface is made again.
class TBrowserFocusTeller : public QObject {
 public:
  static void For(QTextBrowser* browser) {
    if (browser->property(kTeller).toBool()) return;
    browser->setProperty(kTeller, true);
    new TBrowserFocusTeller(browser);
  }
  // The link the key moved to, once the browser has handled it.
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::KeyPress) {
      QTimer::singleShot(0, this, [this] {
        const int link = FocusedLink(browser_);
        if (link >= 0 && Holds() && !IsLastToldFocus(browser_, link)) Tell(link);
      });
    }
    return false;
  }

 private:
  static constexpr const char* kTeller = "ovixTellsBrowserFocus";
  explicit TBrowserFocusTeller(QTextBrowser* browser) : QObject(browser), browser_(browser) {
    browser->installEventFilter(this);
    QObject::connect(browser, &QTextEdit::textChanged, this, [this] {
      if (!Holds() || std::exchange(newText_, true)) return;
      QTimer::singleShot(0, this, [this] {
        newText_ = false;
        if (!Holds()) return;
        RenewInterface(browser_);
        Tell(-1);
      });
    });
  }
  bool Holds() const { return AssistiveTechnologyListening() && browser_->hasFocus() && browser_->isActiveWindow(); }
  void Tell(int child) {
    QAccessibleEvent focus(browser_, QAccessible::Focus);
    focus.setChild(child);
    TellAssistiveTechnology(&focus);
  }
  QTextBrowser* browser_;
  bool newText_ = false;
};

}  // namespace editaccessibility_cpp

QAccessibleInterface* NewEditBoxAccessible(QWidget* w, QAccessible::Role role) {
  using namespace editaccessibility_cpp;
  if (auto* edit = qobject_cast<QLineEdit*>(w)) {
    // A spin box answers for its own editor.
    if (qobject_cast<QAbstractSpinBox*>(w->parentWidget())) return nullptr;
    return new TLineEditAccessible(edit, role);
  }
  // A text browser (the help's topic) too: a read-only text, as a reader reads one. Qt's own
  // interface makes it a label, whose description (the topic below its title) a reader
  // does not speak as the focus lands on it.
  // Its links are its children, and the one the keys are on is told as the focus.
  if (auto* browser = qobject_cast<QTextBrowser*>(w)) {
    TBrowserFocusTeller::For(browser);
    return new TTextBrowserAccessible(browser);
  }
  if (qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))
    return new TDocumentBoxAccessible(static_cast<QAbstractScrollArea*>(w));
  return nullptr;
}

}  // namespace ovix::shell
