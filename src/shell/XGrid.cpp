#include "shell/XGrid.h"

#include <QApplication>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyleOption>
#include <QStyleOptionSlider>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>
#include <QHelpEvent>
#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

#include "platform/Dialogs.h"
#include "platform/qt/QtText.h"
#include "shell/GridAccessibility.h"
#include "shell/KeyNote.h"
#include "shell/KeyboardHelpers.h"
#include "shell/ReadOnlyLook.h"
#include "shell/TextWidthCache.h"
#include "shell/WholeView.h"
#include "shell/XGridInplaceEdit.h"
#include "store/Identifiers.h"
#include "store/MessageBoxes.h"

namespace ovix::shell {

bool IsNewRowKeyForReaders(const QKeyEvent* e) {
  return e->key() == Qt::Key_R &&
         (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == Qt::ControlModifier;
}

namespace xgrid_cpp {

// F2, the key that opens the current cell for typing.
bool IsEditKey(const QKeyEvent* e) {
  return e->key() == Qt::Key_F2 &&
         (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
}

// Ctrl+Insert with the key's modifiers, pressed or released as the key was.
QKeyEvent AsCtrlInsert(const QKeyEvent* e) {
  return QKeyEvent(e->type(), Qt::Key_Insert, e->modifiers(), QString(), e->isAutoRepeat());
}

// The control that held the focus before the one that has it now, so that a grid tells its
// own cell editor handing the focus back from the user entering it. The application says
// which control has the focus after the focus events, so while a control's focus-in event
// runs this still names the control that had it before.
QPointer<QWidget> LastFocus;
QPointer<QApplication> FollowedApp;
void FollowFocus() {
  auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (!app || FollowedApp == app) return;
  FollowedApp = app;
  QObject::connect(app, &QApplication::focusChanged, app, [](QWidget*, QWidget* now) { LastFocus = now; });
}

using platform::qt::FromQt;
using platform::qt::ToQt;

// A cell of the grid: an amount stands at the right of its cell, its last digit under the
// last digit of its total in the strip below; other cells at the left. The alignment is the
// item's own, so that whatever draws the cell draws it so.
class CellItem final : public QTableWidgetItem {
 public:
  explicit CellItem(const QString& text = {}) : QTableWidgetItem(text) {}
  QTableWidgetItem* clone() const override { return new CellItem(*this); }
  QVariant data(int role) const override {
    if (role != Qt::TextAlignmentRole) return QTableWidgetItem::data(role);
    const QVariant own = QTableWidgetItem::data(role);
    const auto* grid = dynamic_cast<const TXGrid*>(tableWidget());
    const int col = grid && !own.isValid() ? grid->column(this) : -1;
    if (col < 0) return own;
    return grid->Column(col).kind == GridColumnKind::Number ? int(Qt::AlignRight | Qt::AlignVCenter)
                                                            : int(Qt::AlignLeft | Qt::AlignVCenter);
  }
};

// The cell editor: a line edit whose keys go through the grid first and whose text is
// written into the cell as it is typed, so the cell always holds what the user sees.
class CellDelegate : public QStyledItemDelegate {
 public:
  explicit CellDelegate(TXGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
    auto* edit = new TXGridInplaceEdit(grid_, index.column(), parent);
    edit->SetOpenedText(index.data(Qt::EditRole).toString());
    edit->installEventFilter(grid_);
    const int col = index.column();
    const int row = index.row();
    // What the user does to the text (typing, Backspace, Delete, cut, paste) changes the table.
    QObject::connect(edit, &QLineEdit::textEdited, grid_, [this, col, row](const QString& t) {
      const QModelIndex cell = grid_->model()->index(row, col);
      grid_->uncheckedEntry_ = cell;
      grid_->Modified = true;
      grid_->KeepTyped(cell, FromQt(t));
      grid_->NoteEmptiedBy(row + 1, [this, col, row, t] {
        if (QTableWidgetItem* it = grid_->item(row, col)) it->setText(t);
        else grid_->setItem(row, col, new CellItem(t));
      }, col, FromQt(t));
    });
    return edit;
  }
  // The cell takes the editor's text as it is typed: the editor that already shows the
  // cell's text keeps its caret and selection. A text the screen gives the cell while the
  // user types in it (a limit its rule keeps) shows in the editor with the caret where it
  // was, so the keys typed next go on where the user was typing.
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* edit = static_cast<QLineEdit*>(editor);
    const QString text = index.data(Qt::EditRole).toString();
    if (edit->text() == text) return;
    const bool typing = edit->hasFocus();
    const int caret = edit->cursorPosition();
    edit->setText(text);
    if (typing) edit->setCursorPosition(std::min(caret, static_cast<int>(text.size())));
  }
  // A cell with nothing to show (no text, mark, picture or background) that is neither
  // selected, current nor under the mouse is left as the view's background: the style would
  // draw nothing there.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    // A cell the user cannot type in never looks like one that takes typing.
    if (grid_->IsCellClosed(index.column(), index.row() + 1)) {
      opt.backgroundBrush = ReadOnlyBase();
      opt.palette.setColor(QPalette::Text, ReadOnlyText());
    }
    constexpr auto drawn = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration |
                           QStyleOptionViewItem::Alternate;
    const QWidget* widget = option.widget;
    if (!opt.text.isEmpty() || (opt.features & drawn) || opt.backgroundBrush.style() != Qt::NoBrush ||
        (opt.state & (QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver))) {
      QStyle* style = widget ? widget->style() : QApplication::style();
      style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
    }
    // A column with a cell button shows an inactive drop-down arrow at the cell's right edge.
    if (widget && grid_->Column(index.column()).button) {
      PaintCellButton(painter, widget, CellArrowRect(widget, option.rect), TCellButtonStyle::PickList, false, false);
    }
  }
  // The editor takes the whole cell: a cell with neither a mark nor a picture gives all of it
  // to its text, where the style would put the editor after measuring the text.
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    if (opt.features & (QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDecoration)) {
      QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    } else {
      editor->setGeometry(option.rect);
    }
    // The editor of a cell scrolled partly under the fixed columns shows only beside them.
    const QRect at = editor->geometry();
    const int fixed = grid_->FixedWidth();
    if (index.column() >= grid_->FixedColumns() && fixed > 0 && at.left() < fixed) {
      const QRect shown = at.intersected(grid_->ColumnViewArea(index.column())).translated(-at.topLeft());
      editor->setMask(shown.isEmpty() ? QRegion(-1, -1, 1, 1) : QRegion(shown));
    } else if (!editor->mask().isEmpty()) {
      editor->clearMask();
    }
  }
  // The pointer resting on a cell whose text is drawn cut short shows the whole text as its
  // tip (which a screen reader reads as it shows); on any other cell, no tip.
  bool helpEvent(QHelpEvent* e, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override {
    if (!e || !view || e->type() != QEvent::ToolTip) return QStyledItemDelegate::helpEvent(e, view, option, index);
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    if (!index.isValid() || !TextCut(opt)) {
      QToolTip::hideText();
      e->ignore();
      return false;
    }
    QToolTip::showText(e->globalPos(), opt.text, view->viewport(), option.rect);
    return true;
  }
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    const QString text = static_cast<QLineEdit*>(editor)->text();
    grid_->KeepTyped(index, FromQt(text));
    grid_->NoteEmptiedBy(index.row() + 1, [model, &index, &text] { model->setData(index, text, Qt::EditRole); },
                         index.column(), FromQt(text));
  }
  // The screen's key handler sees the editor's keys first, before the editor commits on
  // Enter or Tab, so it can keep or refuse them. Escape closes the editor and gives the cell
  // back the text it held when the editor opened (the cell takes the text as it is typed).
  bool eventFilter(QObject* watched, QEvent* e) override {
    // The editor's Ctrl+R goes its way as Ctrl+Insert (the screen's handler sees that key).
    if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) &&
        IsNewRowKeyForReaders(static_cast<QKeyEvent*>(e))) {
      QKeyEvent insert = AsCtrlInsert(static_cast<QKeyEvent*>(e));
      QCoreApplication::sendEvent(watched, &insert);
      return true;
    }
    if (e->type() == QEvent::KeyPress) {
      auto* key = static_cast<QKeyEvent*>(e);
      if (auto* editor = qobject_cast<QLineEdit*>(watched)) {
        if (grid_->OnKeyDown && grid_->ScreenKeyDown(key, FromQt(editor->text()))) return true;
        if (grid_->EditorHomeKey(editor, key)) return true;
        if (TakenWithin(editor, e)) return true;
      }
      auto* edit = dynamic_cast<TXGridInplaceEdit*>(watched);
      const bool cancels = edit && key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && !edit->Dropped();
      const QString kept = cancels ? edit->OpenedText() : QString();
      if (cancels && edit->text() != kept) {
        edit->setText(kept);
        emit edit->textEdited(edit->text());
      }
      // Tab and Shift+Tab in the editor move as they do in the grid.
      const auto mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
      if (edit && !edit->Dropped() && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
          (mods == Qt::NoModifier || mods == Qt::ShiftModifier)) {
        grid_->keyPressEvent(key);
        return true;
      }
      ++grid_->keyMoves_;
      const bool taken = QStyledItemDelegate::eventFilter(watched, e);
      --grid_->keyMoves_;
      // The editor closed on the cell the reader holds: it is told that nothing changed.
      if (cancels && taken) GridEditingCancelled(grid_, kept);
      return taken;
    }
    if (auto* editor = qobject_cast<QLineEdit*>(watched); editor && TakenWithin(editor, e)) return true;
    return QStyledItemDelegate::eventFilter(watched, e);
  }

 private:
  // Text pasted, dropped or middle-clicked into a text column's cell takes what fits it, and
  // the cell says what was left out.
  bool TakenWithin(QLineEdit* editor, QEvent* e) const {
    const int col = grid_->currentColumn();
    if (col < 0) return false;
    const TXGridColumn& c = grid_->Column(col);
    return c.kind == GridColumnKind::Text && c.maxLength > 0 &&
           TakeTextWithin(editor, e, c.maxLength, keynote::Where(c.title));
  }

  // Whether a cell's text is wider than the room the style draws it in (it is drawn cut short).
  bool TextCut(const QStyleOptionViewItem& opt) const {
    if (opt.text.isEmpty()) return false;
    const QWidget* widget = opt.widget ? opt.widget : grid_;
    QStyle* style = widget->style();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QRect room = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget).adjusted(margin, 0, -margin, 0);
    return opt.fontMetrics.horizontalAdvance(opt.text) > room.width();
  }

  TXGrid* grid_;
};

}  // namespace xgrid_cpp

QRect CellArrowRect(const QWidget* widget, const QRect& cell) {
  const int width = widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, widget);
  return QRect(cell.right() + 1 - width, cell.top(), width, cell.height());
}

namespace xgrid_cpp {

std::string Title(const std::string& t) {
  std::string out = t;
  for (char& c : out) {
    if (c == '\r') c = '\n';
  }
  return out;
}

char ApplyCase(char c, int letterCase) {
  if (letterCase == 1 && c >= 'a' && c <= 'z') return static_cast<char>(c - 32);
  if (letterCase == 2 && c >= 'A' && c <= 'Z') return static_cast<char>(c + 32);
  return c;
}

}  // namespace xgrid_cpp

bool KeyChangesText(const QKeyEvent* e) {
  const bool plain = !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  return e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut) ||
         (plain && (e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete ||
                    (e->text().size() == 1 && e->text()[0] >= QChar(32))));
}

namespace xgrid_cpp {

const TXGridColumn& DefaultColumn() {
  static const TXGridColumn c = ParseDisplayLine(DefaultDisplayLine);
  return c;
}

// A title's lines, each broken at blanks into lines no wider than `width`; a single
// word wider than that stays whole.
QString WrapTitle(const QString& title, const QFont& font, int width) {
  QStringList out;
  for (const QString& line : title.split('\n')) {
    QString current;
    for (const QString& word : line.split(' ', Qt::SkipEmptyParts)) {
      const QString joined = current.isEmpty() ? word : current + ' ' + word;
      if (!current.isEmpty() && CachedTextWidth(font, joined) > width) {
        out << current;
        current = word;
      } else {
        current = joined;
      }
    }
    out << current;
  }
  return out.join('\n');
}

// A column title of the grid's header. The header asks every title for its size whenever it
// works out its height (on each show and resize while the screen is set up); the style
// measures that from the title's text, which is slow to lay out. The item answers the size
// the style gives for its text in the header's current font and style, measured once.
//
// A title is broken to fit its column only when it is first read: the header reads the titles
// of shown columns only, so a column hidden as soon as it is made never has its title broken.
// The break is worked out from the title, font and width given when it was asked for, so it
// reads as if it had been worked out then.
class HeaderItem : public QTableWidgetItem {
 public:
  HeaderItem() = default;
  QTableWidgetItem* clone() const override { return new HeaderItem(*this); }
  // The title broken to fit `width` in `font`, when it is first read.
  void FitLater(const QString& title, const QFont& font, int width) { pending_ = Pending{title, font, width, {}}; }
  // The title broken to fit now; the header hears of it when what it reads changes. A title
  // nobody has read yet is broken when it is first read, at the latest width.
  void Fit(const QString& title, const QFont& font, int width, int section) {
    if (pending_ && !pending_->wrapped) {
      FitLater(title, font, width);
      if (tableWidget()) emit tableWidget()->model()->headerDataChanged(Qt::Horizontal, section, section);
      return;
    }
    const QString wrapped = WrapTitle(title, font, width);
    const bool changed = text() != wrapped;
    pending_.reset();
    if (QTableWidgetItem::data(Qt::DisplayRole).toString() != wrapped) {
      setText(wrapped);
    } else if (changed && tableWidget()) {
      emit tableWidget()->model()->headerDataChanged(Qt::Horizontal, section, section);
    }
  }
  QVariant data(int role) const override {
    if (pending_ && (role == Qt::DisplayRole || role == Qt::EditRole)) {
      if (!pending_->wrapped) pending_->wrapped = WrapTitle(pending_->title, pending_->font, pending_->width);
      return *pending_->wrapped;
    }
    if (role != Qt::SizeHintRole || measuring_ || !tableWidget()) return QTableWidgetItem::data(role);
    QVariant own = QTableWidgetItem::data(role);
    if (own.isValid()) return own;
    QTableWidget* table = tableWidget();
    int section = 0;
    while (section < table->columnCount() && table->horizontalHeaderItem(section) != this) ++section;
    if (section == table->columnCount()) return own;
    QHeaderView* header = table->horizontalHeader();
    header->ensurePolished();
    Key key{text(), FontKey(header->font()), header->style(), header->style()->name(), header->logicalDpiY()};
    auto& sizes = Sizes();
    if (auto it = sizes.find(key); it != sizes.end()) return it->second;
    measuring_ = true;
    const QSize size = (header->*&Measure::sectionSizeFromContents)(section);
    measuring_ = false;
    if (sizes.size() > 4096) sizes.clear();
    sizes.emplace(std::move(key), size);
    return size;
  }

 private:
  // Reaches the header's own measure of a section.
  struct Measure : QHeaderView {
    using QHeaderView::sectionSizeFromContents;
  };
  struct Key {
    QString text;
    QString font;
    const QStyle* style;
    QString styleName;
    int dpi;
    bool operator<(const Key& o) const {
      return std::tie(text, font, style, styleName, dpi) < std::tie(o.text, o.font, o.style, o.styleName, o.dpi);
    }
  };
  // The font's key, worked out again only when the font is not the one asked before (every
  // title of a header asks with the same font).
  static QString FontKey(const QFont& font) {
    static QFont last;
    static QString lastKey = last.key();
    if (!(font == last)) {
      last = font;
      lastKey = font.key();
    }
    return lastKey;
  }
  static std::map<Key, QSize>& Sizes() {
    static std::map<Key, QSize> sizes;
    return sizes;
  }
  static inline bool measuring_ = false;
  struct Pending {
    QString title;
    QFont font;
    int width;
    mutable std::optional<QString> wrapped;
  };
  std::optional<Pending> pending_;
};

// Paints the grids' scroll bars from a picture kept for each look the style gives them: the
// picture is keyed on everything the style draws a scroll bar from (size, state, palette,
// range, position, steps), so a bar is drawn once per look and then copied. A bar under the
// mouse or while a button is held is drawn by itself, as are looks that leave any pixel
// see-through (a copy of those would blend differently).
class ScrollBarPictures : public QObject {
 public:
  static ScrollBarPictures* Instance() {
    static QPointer<ScrollBarPictures> instance;
    if (!instance) instance = new ScrollBarPictures(QCoreApplication::instance());
    return instance;
  }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::Paint) return false;
    auto* bar = qobject_cast<QScrollBar*>(watched);
    if (!bar || bar->underMouse() || bar->isSliderDown() || QGuiApplication::mouseButtons() != Qt::NoButton) {
      return false;
    }
    QStyleOptionSlider opt;
    (bar->*&Access::initStyleOption)(&opt);
    opt.subControls = QStyle::SC_All;
    opt.activeSubControls = QStyle::SC_None;
    QStyle* style = bar->style();
    const qreal dpr = bar->devicePixelRatioF();
    Key key{opt.rect, dpr, static_cast<int>(opt.state), static_cast<int>(opt.direction), opt.palette.cacheKey(),
            static_cast<int>(opt.orientation), opt.minimum, opt.maximum, opt.sliderPosition, opt.sliderValue,
            opt.singleStep, opt.pageStep, opt.upsideDown, style, style->name(),
            static_cast<int>(bar->foregroundRole()), static_cast<int>(bar->backgroundRole())};
    auto it = pictures_.find(key);
    if (it == pictures_.end()) {
      if (pictures_.size() > 256) pictures_.clear();
      QPixmap picture(opt.rect.size() * dpr);
      picture.setDevicePixelRatio(dpr);
      picture.fill(Qt::transparent);
      {
        // Set up as the bar's own painter would be.
        QPainter p(&picture);
        const QPalette& pal = bar->palette();
        p.setPen(QPen(pal.brush(bar->foregroundRole()), 1));
        p.setBackground(pal.brush(bar->backgroundRole()));
        p.setFont(bar->font());
        p.setLayoutDirection(bar->layoutDirection());
        p.translate(-opt.rect.topLeft());
        style->drawComplexControl(QStyle::CC_ScrollBar, &opt, &p, bar);
      }
      const QImage image = picture.toImage();
      bool opaque = true;
      for (int y = 0; y < image.height() && opaque; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
          if (qAlpha(line[x]) != 255) {
            opaque = false;
            break;
          }
        }
      }
      it = pictures_.emplace(std::move(key), opaque ? picture : QPixmap()).first;
    }
    if (it->second.isNull()) return false;
    QPainter p(bar);
    p.drawPixmap(opt.rect.topLeft(), it->second);
    return true;
  }

 private:
  using QObject::QObject;
  // Reaches the bar's own description of itself for the style.
  struct Access : QScrollBar {
    using QScrollBar::initStyleOption;
  };
  struct Key {
    QRect rect;
    qreal dpr;
    int state, direction;
    qint64 palette;
    int orientation, minimum, maximum, position, value, singleStep, pageStep;
    bool upsideDown;
    const QStyle* style;
    QString styleName;
    int foreground, background;
    auto Tie() const {
      return std::tie(dpr, state, direction, palette, orientation, minimum, maximum, position, value, singleStep,
                      pageStep, upsideDown, style, styleName, foreground, background);
    }
    bool operator<(const Key& o) const {
      const auto r = std::make_tuple(rect.x(), rect.y(), rect.width(), rect.height());
      const auto orr = std::make_tuple(o.rect.x(), o.rect.y(), o.rect.width(), o.rect.height());
      return r != orr ? r < orr : Tie() < o.Tie();
    }
  };
  std::map<Key, QPixmap> pictures_;
};

// The title row of a grid with fixed columns: the titles of those columns stay where they stand
// while the others scroll sideways under them, and the mouse over them reaches the title shown
// there: a click its title, a drag of its right edge its width. It watches the header's own
// events, so a grid without fixed columns keeps its plain header and pays nothing.
class FixedTitles : public TViewFilter<TXGrid> {
 public:
  explicit FixedTitles(TXGrid* grid)
      : TViewFilter(grid, grid->horizontalHeader()->viewport(), grid), grid_(grid), header_(grid->horizontalHeader()) {}

 private:
  bool ViewEvent(TXGrid&, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Paint: Paint(static_cast<QPaintEvent*>(e)); return true;
      case QEvent::MouseButtonPress: return Press(static_cast<QMouseEvent*>(e));
      case QEvent::MouseMove: return Move(static_cast<QMouseEvent*>(e));
      case QEvent::MouseButtonRelease: return Release(static_cast<QMouseEvent*>(e));
      case QEvent::MouseButtonDblClick: {
        auto* me = static_cast<QMouseEvent*>(e);
        if (!OverFixed(static_cast<int>(me->position().x()))) return false;
        QMouseEvent at = Shifted(me);
        (header_->*&Access::mouseDoubleClickEvent)(&at);
        return true;
      }
      default: return false;
    }
  }

  // Reaches the header's own handling of its events.
  struct Access : QHeaderView {
    using QHeaderView::mouseDoubleClickEvent;
    using QHeaderView::mouseMoveEvent;
    using QHeaderView::mousePressEvent;
    using QHeaderView::mouseReleaseEvent;
    using QHeaderView::paintEvent;
    using QHeaderView::paintSection;
  };
  void Paint(QPaintEvent* e) {
    (header_->*&Access::paintEvent)(e);
    const int fixed = grid_->FixedWidth();
    QWidget* view = header_->viewport();
    if (fixed <= 0 || header_->offset() == 0) return;
    const QRegion area = e->region() & QRect(0, 0, fixed, view->height());
    if (area.isEmpty()) return;
    QPainter p(view);
    p.setClipRegion(area);
    p.fillRect(QRect(0, 0, fixed, view->height()), header_->palette().button());
    for (int c = 0; c < grid_->FixedColumns() && c < header_->count(); ++c) {
      if (header_->isSectionHidden(c)) continue;
      p.save();
      const QRect title(grid_->ShownColumnPosition(c), 0, header_->sectionSize(c), view->height());
      (header_->*&Access::paintSection)(&p, title, c);
      p.restore();
    }
  }
  bool Press(QMouseEvent* e) {
    const int x = static_cast<int>(e->position().x());
    pressedOnFixed_ = OverFixed(x);
    if (!pressedOnFixed_) return false;
    resizing_ = e->button() == Qt::LeftButton ? FixedEdgeAt(x) : -1;
    if (resizing_ >= 0) {
      resizeFrom_ = x;
      resizeSize_ = header_->sectionSize(resizing_);
      return true;
    }
    QMouseEvent at = Shifted(e);
    (header_->*&Access::mousePressEvent)(&at);
    return true;
  }
  bool Move(QMouseEvent* e) {
    const int x = static_cast<int>(e->position().x());
    if (resizing_ >= 0) {
      if (e->buttons() & Qt::LeftButton) {
        header_->resizeSection(resizing_, std::max(header_->minimumSectionSize(), resizeSize_ + x - resizeFrom_));
      }
      return true;
    }
    if (e->buttons() != Qt::NoButton) return pressedOnFixed_;
    if (!OverFixed(x)) return false;
    // The header reads no position left of its scroll: the edges of fixed titles are found here.
    if (FixedEdgeAt(x) >= 0) header_->setCursor(Qt::SplitHCursor);
    else header_->unsetCursor();
    return true;
  }
  bool Release(QMouseEvent* e) {
    const bool fixed = std::exchange(pressedOnFixed_, false);
    if (std::exchange(resizing_, -1) >= 0) return true;
    if (!fixed) return false;
    QMouseEvent at = Shifted(e);
    (header_->*&Access::mouseReleaseEvent)(&at);
    return true;
  }
  bool OverFixed(int x) const { return header_->offset() != 0 && x >= 0 && x < grid_->FixedWidth(); }
  // The fixed column whose title's right edge is at `x` (within the style's grip), or -1.
  int FixedEdgeAt(int x) const {
    const int grip = header_->style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, header_);
    for (int c = 0; c < grid_->FixedColumns() && c < header_->count(); ++c) {
      if (header_->isSectionHidden(c) || header_->sectionResizeMode(c) != QHeaderView::Interactive) continue;
      const int right = grid_->ShownColumnPosition(c) + header_->sectionSize(c);
      if (x > right - grip && x <= right + grip) return c;
    }
    return -1;
  }
  // The event where the header, which reads a position with its sideways scroll added, finds
  // the fixed title shown at it.
  QMouseEvent Shifted(const QMouseEvent* e) const {
    const QPointF at = e->position() - QPointF(header_->offset(), 0);
    return QMouseEvent(e->type(), at, e->scenePosition(), e->globalPosition(), e->button(), e->buttons(),
                       e->modifiers(), e->pointingDevice());
  }
  TXGrid* grid_;
  QHeaderView* header_;
  bool pressedOnFixed_ = false;
  // The fixed column whose width a drag of its title's edge is changing, where it began and
  // the width it had.
  int resizing_ = -1;
  int resizeFrom_ = 0;
  int resizeSize_ = 0;
};

}  // namespace xgrid_cpp

TXGrid::TXGrid(QWidget* parent, int colCount, const std::vector<std::string>& display) : QTableWidget(parent) {
  setItemDelegate(new xgrid_cpp::CellDelegate(this));
  setItemPrototype(new xgrid_cpp::CellItem);
  setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::AnyKeyPressed |
                  QAbstractItemView::EditKeyPressed | QAbstractItemView::DoubleClicked |
                  QAbstractItemView::SelectedClicked);
  setSelectionMode(QAbstractItemView::SingleSelection);
  verticalHeader()->setVisible(false);
  verticalHeader()->setDefaultSectionSize(20);
  setTabKeyNavigation(true);
  // The header measures its titles each time the columns change: it stays hidden until it
  // holds the grid's own titles, so that the numbered titles in between are not measured.
  QHeaderView* header = horizontalHeader();
  const bool headerHidden = header->isHidden();
  header->setVisible(false);
  setColumnCount(colCount);
  setRowCount(4);
  SetDisplay(display);
  header->setVisible(!headerHidden);
  PaintScrollBarsFromPictures(this);
  // A column that changes its width breaks its own title again.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int c) { FitHeaderTitle(c); });
  xgrid_cpp::FollowFocus();
  // Rows that move take what their cells gave the totals elsewhere (columns that come or go
  // change their count, which the totals look at).
  connect(model(), &QAbstractItemModel::layoutChanged, this, [this] {
    ForgetTotalParts();
    RepaintTotals();
  });
  connect(model(), &QAbstractItemModel::rowsMoved, this, [this] {
    ForgetTotalParts();
    RepaintTotals();
  });
  // The strip draws each figure under its column: a column that changes its width, comes,
  // goes or moves moves the figures after it.
  connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { RepaintTotals(); });
  connect(horizontalHeader(), &QHeaderView::sectionMoved, this, [this] { RepaintTotals(); });
  GridMade(this);
}

void TXGrid::FitHeaderTitle(int c) {
  if (c < 0 || c >= columnCount() || static_cast<std::size_t>(c) >= columns_.size()) return;
  const QString title = xgrid_cpp::ToQt(xgrid_cpp::Title(columns_[static_cast<std::size_t>(c)].title));
  // Broken for the bold the header draws the current column's title in, so that it stays
  // whole when its column is current.
  QFont font = horizontalHeader()->font();
  font.setBold(true);
  QTableWidgetItem* plain = horizontalHeaderItem(c);
  auto* item = dynamic_cast<xgrid_cpp::HeaderItem*>(plain);
  if (plain && !item) {
    // A title set by the screen itself.
    const QString wrapped = xgrid_cpp::WrapTitle(title, font, columnWidth(c) - 8);
    if (plain->text() != wrapped) plain->setText(wrapped);
  } else if (!item) {
    // A new title is broken when the header first reads it.
    item = new xgrid_cpp::HeaderItem;
    item->FitLater(title, font, columnWidth(c) - 8);
    setHorizontalHeaderItem(c, item);
  } else if (isColumnHidden(c)) {
    // Nothing reads a hidden column's title: it is broken if it is read, and again when
    // the column is shown (which resizes it).
    item->FitLater(title, font, columnWidth(c) - 8);
    emit model()->headerDataChanged(Qt::Horizontal, c, c);
  } else {
    item->Fit(title, font, columnWidth(c) - 8, c);
  }
}

int TXGrid::DescriptionColumn() const {
  for (int c = 0; c < columnCount(); ++c) {
    const TXGridColumn& col = Column(c);
    if (!isColumnHidden(c) && columnWidth(c) > 0 && col.kind == GridColumnKind::Text && col.maxLength >= 20 &&
        !col.hasPickList)
      return c;
  }
  return -1;
}

void TXGrid::GiveRoomToDescription() {
  const int description = DescriptionColumn();
  if (description < 0) return;
  int used = 0;
  for (int c = 0; c < columnCount(); ++c) {
    if (!isColumnHidden(c)) used += columnWidth(c);
  }
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
  const int room = width() - 2 * frameWidth() - bar - (verticalHeader()->isVisible() ? verticalHeader()->width() : 0);
  if (used < room) setColumnWidth(description, columnWidth(description) + room - used);
}

void TXGrid::showEvent(QShowEvent* e) {
  QTableWidget::showEvent(e);
  GiveRoomToDescription();
}

void TXGrid::resizeEvent(QResizeEvent* e) {
  QTableWidget::resizeEvent(e);
  if (isVisible()) GiveRoomToDescription();
  RefreshTotals();
}

void TXGrid::SetFixedColumns(int count) {
  fixedColumns_ = std::clamp(count, 0, columnCount());
  if (fixedColumns_ > 0 && !fixedTitles_) fixedTitles_ = new xgrid_cpp::FixedTitles(this);
  // Scrolled by the pixel, a scrolled column can come to stand right beside the fixed ones.
  if (fixedColumns_ > 0) setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  updateGeometries();
  viewport()->update();
  horizontalHeader()->viewport()->update();
  RepaintTotals();
}

int TXGrid::FixedWidth() const {
  int width = 0;
  for (int c = 0; c < fixedColumns_ && c < columnCount(); ++c) {
    if (!isColumnHidden(c)) width += columnWidth(c);
  }
  return width;
}

int TXGrid::ShownColumnPosition(int col) const {
  const int at = columnViewportPosition(col);
  return col >= 0 && col < fixedColumns_ ? at + horizontalOffset() : at;
}

int TXGrid::ShownColumnAt(int x) const {
  if (fixedColumns_ > 0 && x >= 0 && x < FixedWidth()) return columnAt(x - horizontalOffset());
  return columnAt(x);
}

QRect TXGrid::ColumnViewArea(int col) const {
  QRect area = viewport()->rect();
  if (col >= fixedColumns_) area.setLeft(FixedWidth());
  return area;
}

QRect TXGrid::visualRect(const QModelIndex& index) const {
  QRect r = QTableWidget::visualRect(index);
  if (r.isValid() && index.column() < fixedColumns_) r.translate(horizontalOffset(), 0);
  return r;
}

QModelIndex TXGrid::indexAt(const QPoint& p) const {
  if (fixedColumns_ <= 0 || p.x() < 0 || p.x() >= FixedWidth()) return QTableWidget::indexAt(p);
  const int row = rowAt(p.y());
  const int col = ShownColumnAt(p.x());
  return row < 0 || col < 0 ? QModelIndex() : model()->index(row, col);
}

void TXGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
  QScrollBar* across = horizontalScrollBar();
  if (fixedColumns_ <= 0 || !index.isValid()) {
    QTableWidget::scrollTo(index, hint);
    return;
  }
  if (index.column() < fixedColumns_) {
    // Only up or down: the table stays scrolled sideways as it is.
    const int kept = across->value();
    {
      const QSignalBlocker still(across);
      QTableWidget::scrollTo(index, hint);
      across->setValue(kept);
    }
    return;
  }
  QTableWidget::scrollTo(index, hint == PositionAtCenter ? EnsureVisible : hint);
  const int left = columnViewportPosition(index.column());
  if (left < FixedWidth()) across->setValue(across->value() - (FixedWidth() - left));
}

void TXGrid::updateGeometries() {
  QTableWidget::updateGeometries();
  // A page sideways is what shows beside the fixed columns.
  if (fixedColumns_ > 0) horizontalScrollBar()->setPageStep(std::max(1, viewport()->width() - FixedWidth()));
}

void TXGrid::scrollContentsBy(int dx, int dy) {
  QTableWidget::scrollContentsBy(dx, dy);
  if (dx == 0) return;
  if (fixedColumns_ > 0) {
    // The view moved what it showed sideways, the fixed columns with the rest: they are drawn
    // again where they stay, and their open editor goes back there.
    viewport()->update();
    horizontalHeader()->viewport()->update();
    updateEditorGeometries();
  }
  RepaintTotals();
}

void TXGrid::paintEvent(QPaintEvent* e) {
  QTableWidget::paintEvent(e);
  PaintFixedColumns(e->region());
}

void TXGrid::PaintFixedColumns(const QRegion& dirty) {
  const int fixed = FixedWidth();
  if (fixed <= 0 || horizontalOffset() == 0 || rowCount() < 1) return;
  const QRect room(0, 0, fixed, viewport()->height());
  const QRegion area = dirty & room;
  if (area.isEmpty()) return;
  QPainter p(viewport());
  p.setClipRegion(area);
  p.fillRect(room, viewport()->palette().brush(viewport()->backgroundRole()));
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  const QRect box = area.boundingRect();
  const int first = std::max(rowAt(box.top()), 0);
  int last = rowAt(box.bottom());
  if (last < 0) last = rowCount() - 1;
  const bool focus = (hasFocus() || viewport()->hasFocus()) && currentIndex().isValid();
  int bottom = -1;
  for (int r = first; r <= last; ++r) {
    if (isRowHidden(r)) continue;
    bottom = rowViewportPosition(r) + rowHeight(r) - 1;
    for (int c = 0; c < fixedColumns_ && c < columnCount(); ++c) {
      if (isColumnHidden(c)) continue;
      const QModelIndex index = model()->index(r, c);
      QStyleOptionViewItem cell = option;
      cell.rect = visualRect(index);
      if (selectionModel() && selectionModel()->isSelected(index)) cell.state |= QStyle::State_Selected;
      if (focus && index == currentIndex()) cell.state |= QStyle::State_HasFocus;
      if (cell.state & QStyle::State_Enabled) {
        const bool enabled = model()->flags(index) & Qt::ItemIsEnabled;
        if (!enabled) cell.state &= ~QStyle::State_Enabled;
        cell.palette.setCurrentColorGroup(enabled ? QPalette::Normal : QPalette::Disabled);
      }
      style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &cell, &p, this);
      itemDelegateForIndex(index)->paint(&p, cell, index);
    }
  }
  if (!showGrid() || bottom < 0) return;
  const auto gridColor = static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this));
  p.setPen(QPen(QColor::fromRgba(gridColor), 0, gridStyle()));
  for (int r = first; r <= last; ++r) {
    if (isRowHidden(r)) continue;
    const int y = rowViewportPosition(r) + rowHeight(r) - 1;
    p.drawLine(0, y, fixed - 1, y);
  }
  for (int c = 0; c < fixedColumns_ && c < columnCount(); ++c) {
    if (isColumnHidden(c)) continue;
    const int x = ShownColumnPosition(c) + columnWidth(c) - 1;
    p.drawLine(x, box.top(), x, std::min(box.bottom(), bottom));
  }
}

void TXGrid::FitHeaderTitles() {
  for (int c = 0; c < columnCount(); ++c) FitHeaderTitle(c);
}

TXGrid::~TXGrid() {
  if (totals_) totals_->grid_ = nullptr;
}

// The view hears of a change of its cells before anything else (it connected to them first),
// so what is kept from the cells is dropped before anyone asks for it again.
void TXGrid::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
  if (roles.isEmpty() || roles.contains(Qt::DisplayRole) || roles.contains(Qt::EditRole)) {
    ++tableChanges_;
    const int lastCol = std::min(bottomRight.column(), static_cast<int>(keptTotals_.size()) - 1);
    for (int c = std::max(topLeft.column(), 0); c <= lastCol; ++c) {
      KeptTotal& kept = keptTotals_[static_cast<std::size_t>(c)];
      kept.total.reset();
      const int lastRow = std::min(bottomRight.row(), static_cast<int>(kept.parts.size()) - 1);
      for (int r = std::max(topLeft.row(), 0); r <= lastRow; ++r) kept.parts[static_cast<std::size_t>(r)].kept = false;
    }
    RepaintTotals();
  }
  QTableWidget::dataChanged(topLeft, bottomRight, roles);
}

void TXGrid::rowsInserted(const QModelIndex& parent, int start, int end) {
  ++tableChanges_;
  ForgetTotalParts();
  RepaintTotals();
  QTableWidget::rowsInserted(parent, start, end);
}

void TXGrid::rowsAboutToBeRemoved(const QModelIndex& parent, int start, int end) {
  ++tableChanges_;
  ForgetTotalParts();
  RepaintTotals();  // at the next paint, once the rows have gone
  QTableWidget::rowsAboutToBeRemoved(parent, start, end);
}

void TXGrid::reset() {
  ++tableChanges_;
  ForgetTotalParts();
  RepaintTotals();
  QTableWidget::reset();
}

void TXGrid::SetDisplay(const std::vector<std::string>& lines) {
  ++tableChanges_;
  ForgetTotalParts();
  display_ = lines;
  columns_.clear();
  for (int c = 0; c < columnCount(); ++c) {
    const std::string line = static_cast<std::size_t>(c) < lines.size() ? lines[static_cast<std::size_t>(c)]
                                                                         : std::string(DefaultDisplayLine);
    columns_.push_back(ParseDisplayLine(line));
  }
  FitHeaderTitles();
  RefreshTotals();
}

const TXGridColumn& TXGrid::Column(int col) const {
  if (col < 0 || static_cast<std::size_t>(col) >= columns_.size()) return xgrid_cpp::DefaultColumn();
  return columns_[static_cast<std::size_t>(col)];
}

void TXGrid::SetColumnReadOnly(int col) {
  if (col >= 0 && static_cast<std::size_t>(col) < columns_.size()) columns_[static_cast<std::size_t>(col)].readOnly = true;
  CloseEditorIfClosed(col);
  viewport()->update();
}
void TXGrid::SetColumnEditable(int col) {
  if (col >= 0 && static_cast<std::size_t>(col) < columns_.size()) columns_[static_cast<std::size_t>(col)].readOnly = false;
  viewport()->update();
}
void TXGrid::SetColumnLocked(int col, bool locked) {
  if (col >= 0 && static_cast<std::size_t>(col) < columns_.size()) columns_[static_cast<std::size_t>(col)].locked = locked;
  CloseEditorIfClosed(col);
  viewport()->update();
}
void TXGrid::SetColumnOrigin(int col, const std::string& origin) {
  if (col >= 0 && static_cast<std::size_t>(col) < columns_.size()) columns_[static_cast<std::size_t>(col)].origin = origin;
}
void TXGrid::SetColumnOrigins(const std::vector<std::string>& origins) {
  for (std::size_t col = 0; col < origins.size() && col < columns_.size(); ++col) {
    if (!origins[col].empty()) columns_[col].origin = origins[col];
  }
}
void TXGrid::SetSpokenTitle(int col, const std::string& title) {
  if (col >= 0 && static_cast<std::size_t>(col) < columns_.size()) columns_[static_cast<std::size_t>(col)].spokenTitle = title;
}
void TXGrid::SetSpokenTitles(const std::vector<std::string>& display) {
  for (std::size_t col = 0; col < columns_.size() && col < display.size(); ++col) {
    TXGridColumn& column = columns_[col];
    if (!column.ShowsNoTitle()) continue;
    std::string title = ParseDisplayLine(display[col]).title;
    std::replace(title.begin(), title.end(), '\r', ' ');
    column.spokenTitle = title;
  }
}

bool TXGrid::IsCellClosed(int col, int row) const {
  if (col < 0 || static_cast<std::size_t>(col) >= columns_.size()) return false;
  const TXGridColumn& c = columns_[static_cast<std::size_t>(col)];
  return c.readOnly || (c.locked && row == currentRow() + 1);
}

bool TXGrid::IsColumnReadOnly(int col) const {
  return col >= 0 && static_cast<std::size_t>(col) < columns_.size() && columns_[static_cast<std::size_t>(col)].readOnly;
}
int TXGrid::GetColumnKind(int col) const {
  if (col < 0 || static_cast<std::size_t>(col) >= columns_.size()) return 0;
  return static_cast<int>(columns_[static_cast<std::size_t>(col)].kind);
}
bool TXGrid::IsColumnUntotalled(int col) const {
  return col >= 0 && static_cast<std::size_t>(col) < columns_.size() && columns_[static_cast<std::size_t>(col)].untotalled;
}

int TXGrid::LastTabStop() const {
  int last = -1;
  for (std::size_t c = 0; c < columns_.size(); ++c) {
    if (!columns_[c].readOnly) last = static_cast<int>(c);
  }
  return last;
}

GridRows TXGrid::Rows() const {
  GridRows rows(static_cast<std::size_t>(rowCount()));
  for (int r = 0; r < rowCount(); ++r) {
    for (int c = 0; c < columnCount(); ++c) {
      const QTableWidgetItem* it = item(r, c);
      rows[static_cast<std::size_t>(r)].push_back(it ? xgrid_cpp::FromQt(it->text()) : std::string());
    }
  }
  return rows;
}

std::string TXGrid::Cell(int col, int row) const {
  if (row == 0) return Column(col).title;
  const QTableWidgetItem* it = item(row - 1, col);
  return it ? xgrid_cpp::FromQt(it->text()) : std::string();
}

void TXGrid::SetCell(int col, int row, const std::string& text) {
  if (row < 1 || col < 0 || col >= columnCount()) return;
  while (rowCount() < row) insertRow(rowCount());
  if (QTableWidgetItem* it = item(row - 1, col)) it->setText(xgrid_cpp::ToQt(text));
  else setItem(row - 1, col, new xgrid_cpp::CellItem(xgrid_cpp::ToQt(text)));
}

bool TXGrid::IsCellEmpty(int col, int row) const { return Trim(Cell(col, row)).empty(); }

bool TXGrid::IsRowEmpty(int row) const {
  for (int c = 0; c < columnCount(); ++c) {
    if (!IsCellEmpty(c, row)) return false;
  }
  return true;
}

bool TXGrid::RowsComplete(bool untrimmed) const {
  for (const auto& row : Rows()) {
    bool any = false, empty = false;
    for (const auto& cell : row) {
      const std::string t = Trim(cell);
      if (!t.empty()) any = true;
      if (untrimmed ? cell.empty() : t.empty()) empty = true;
    }
    if (any && empty) return false;
  }
  return true;
}

bool TXGrid::IsRowPartlyFilled(int row, int& firstEmpty, int& firstFilled) const {
  std::vector<std::string> cells;
  for (int c = 0; c < columnCount(); ++c) cells.push_back(Cell(c, row));
  return ovix::IsRowPartlyFilled(cells, firstEmpty, firstFilled);
}

Extended TXGrid::ColumnTotal(int col) const {
  if (Column(col).kind != GridColumnKind::Number || col < 0 || col >= columnCount()) return 0;
  const int rows = rowCount();
  if (keptTotals_.size() != static_cast<std::size_t>(columnCount())) {
    keptTotals_.assign(static_cast<std::size_t>(columnCount()), {});
  }
  KeptTotal& kept = keptTotals_[static_cast<std::size_t>(col)];
  if (kept.parts.size() != static_cast<std::size_t>(rows)) {
    kept.parts.assign(static_cast<std::size_t>(rows), {});
    kept.total.reset();
  }
  if (kept.total) return *kept.total;
  TColumnSum sum;
  for (int r = 0; r < rows; ++r) {
    KeptTotalPart& cell = kept.parts[static_cast<std::size_t>(r)];
    if (!cell.kept) {
      const QTableWidgetItem* it = item(r, col);
      cell.part = it ? CellTotalPart(xgrid_cpp::FromQt(it->text())) : TCellTotalPart{};
      cell.kept = true;
    }
    sum.Add(cell.part);
  }
  kept.total = sum.Total();
  return *kept.total;
}

std::string TXGrid::ColumnTotalText(int col) const { return GridTotalText(Column(col), ColumnTotal(col)); }

void TXGrid::InsertRow(int row) {
  const int at = std::clamp(row - 1, 0, rowCount());
  moving_ = true;
  insertRow(at);
  moving_ = false;
  RefreshTotals();
}

void TXGrid::DeleteRow(int row) {
  if (row < 1 || row > rowCount()) return;
  moving_ = true;
  removeRow(row - 1);
  moving_ = false;
  RefreshTotals();
}

void TXGrid::ClearRows() {
  GridRows rows = Rows();
  ovix::SetGridRows(rows, columnCount(), {});
  for (int r = 0; r < rowCount(); ++r) {
    for (int c = 0; c < columnCount(); ++c) {
      if (QTableWidgetItem* it = item(r, c)) it->setText(QString());
    }
  }
  RefreshTotals();
}

void TXGrid::AddRowAtEnd() {
  moving_ = true;
  insertRow(rowCount());
  moving_ = false;
}

bool TXGrid::NewRowRefused() {
  const std::string why = RowRefusal ? RowRefusal(*this) : std::string();
  if (!why.empty()) RefuseKey(why);
  return !why.empty();
}

void TXGrid::SetTotals(TXGridTotals* totals) {
  totals_ = totals;
  RefreshTotals();
}

void TXGrid::RefreshTotals() {
  if (totals_) {
    totals_->Place();
    totals_->update();
  }
}

bool TXGrid::CheckCell(int col, int row, int& toCol, int& toRow) {
  if (col < 0 || row < 1) return true;
  TXGridColumn& column = columns_[static_cast<std::size_t>(col)];
  if (OnPicklistDropdown && column.MustMatchPickList()) {
    std::vector<std::string> list = column.pickList;
    OnPicklistDropdown(col, row, list);
    column.pickList = list;
  }
  const CellCheckResult r = CheckGridCell(column, Cell(col, row), Rows(), col, totals_ != nullptr);
  for (const auto& w : r.warnings) {
    QApplication::beep();
    AppMessageDlg(w, mtError, mbsOK);
  }
  if (!r.ok) {
    if (r.beep) QApplication::beep();
    if (r.cellText.empty()) SetCell(col, row, r.cellText);
    AppMessageDlg(r.error, mtError, mbsOK);
    return false;
  }
  // What the check and the screen's own handling of the cell left empty is noted.
  bool enterExit = true;
  NoteEmptiedBy(row, [&] {
    if (r.cellText != Cell(col, row)) SetCell(col, row, r.cellText);
    if (OnExitCell) OnExitCell(col, row, toCol, toRow, enterExit);
  });
  if (enterExit && uncheckedEntry_ == model()->index(row - 1, col)) uncheckedEntry_ = QPersistentModelIndex();
  return enterExit;
}

bool TXGrid::AcceptCurrentCell() {
  const int col = currentColumn(), row = currentRow() + 1;
  int toCol = col, toRow = row;
  const bool ok = CheckCell(col, row, toCol, toRow);
  // The editor's text goes back into the cell as it closes: it shows what the check left there
  // (an identifier's stored form, a formatted amount, a cell emptied).
  if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(currentIndex())); editor && col >= 0 && row >= 1) {
    const QString kept = xgrid_cpp::ToQt(Cell(col, row));
    if (editor->text() != kept) editor->setText(kept);
  }
  return ok;
}

bool TXGrid::HoldsUncheckedEntry() const {
  return uncheckedEntry_.isValid() && uncheckedEntry_ == currentIndex();
}

void TXGrid::ReturnToCurrentCell() {
  const QModelIndex cell = currentIndex();
  if (!cell.isValid() || !isVisible()) return;
  if (!indexWidget(cell) && !IsColumnClosed(cell.column())) QTableWidget::edit(cell);
  QWidget* editor = indexWidget(cell);
  (editor ? editor : static_cast<QWidget*>(this))->setFocus(Qt::OtherFocusReason);
  if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
  if (auto* cell = dynamic_cast<TXGridInplaceEdit*>(editor)) cell->ShowStartOfSelectedText();
}

// The view's own handling, with assistive technology told of the cell as the grid's
// interface counts its cells (hidden columns left out).
void TXGrid::ViewCurrentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QAbstractItemView::currentChanged(current, previous);
  // A locked column is drawn closed in the current row only.
  if (current.row() != previous.row()) {
    for (const TXGridColumn& c : columns_) {
      if (!c.locked) continue;
      viewport()->update();
      break;
    }
  }
  GridCurrentChanged(this, current);
}

void TXGrid::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  QAbstractItemView::selectionChanged(selected, deselected);
  // The view repaints a selection where its columns would stand unscrolled.
  if (fixedColumns_ > 0 && horizontalOffset() != 0) viewport()->update(QRect(0, 0, FixedWidth(), viewport()->height()));
  GridSelectionChanged(this, selected, deselected);
}

void TXGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  if (moving_ || !current.isValid()) {
    ViewCurrentChanged(current, previous);
    return;
  }
  int toCol = current.column(), toRow = current.row() + 1;
  // The cell a click kept takes no typing: there is nothing to check as it is left.
  const bool leavingKept = previous.isValid() && previous == clickKept_;
  clickKept_ = QPersistentModelIndex();
  // Entering the table skips the check of the cell it was left on, unless the user typed there
  // since that cell was last checked.
  if (previous.isValid() && !leavingKept && (!skipCheck_ || previous == uncheckedEntry_)) {
    if (!CheckCell(previous.column(), previous.row() + 1, toCol, toRow)) {
      // Refused: back to the cell that failed.
      const int col = previous.column(), row = previous.row();
      QTimer::singleShot(0, this, [this, col, row] {
        moving_ = true;
        setCurrentCell(row, col);
        moving_ = false;
      });
      ViewCurrentChanged(current, previous);
      return;
    }
  }
  skipCheck_ = false;
  pointDropper_.Reset();
  if (OnEnterCell) NoteEmptiedBy(toRow, [&] { OnEnterCell(toCol, toRow); });
  // Skip columns that are not tab stops; a cell the user clicked stays current, so that a key
  // typed next is refused where they clicked, not taken by the next column.
  if (pressKeepsClosedCell_ && toCol == current.column() && toRow == current.row() + 1) clickKept_ = current;
  else toCol = InputColumnFrom(toCol);
  ViewCurrentChanged(current, previous);
  const bool byKeys = keyMoves_ > 0;
  if (toCol != current.column() || toRow != current.row() + 1) {
    keyRedirect_ = byKeys;
    QTimer::singleShot(0, this, [this, toCol, toRow, entering = entering_] {
      moving_ = true;
      while (rowCount() < toRow) insertRow(rowCount());
      setCurrentCell(toRow - 1, toCol);
      moving_ = false;
      if (std::exchange(keyRedirect_, false)) {
        const bool was = std::exchange(entering_, entering);
        TellKeyClick();
        entering_ = was;
      }
    });
  } else if (byKeys) {
    TellKeyClick();
  }
  // Keep only the characters the column allows; an identifier keeps the blanks of its stored
  // form ("53 824 410 250"), so that entering its cell changes nothing.
  const TXGridColumn& col = Column(toCol);
  if (col.hasCharSet && toRow >= 1) {
    const std::string cell = Cell(toCol, toRow);
    CharSet allowed = col.allowed;
    if (col.kind == GridColumnKind::ABN || col.kind == GridColumnKind::TFN) allowed.set(' ');
    const std::string kept = FilterToCharSet(cell, allowed);
    if (kept != cell) SetCell(toCol, toRow, kept);
  }
}

void TXGrid::TellKeyClick() {
  if (tellingClick_ || !currentIndex().isValid()) return;
  tellingClick_ = true;
  const QModelIndex cell = currentIndex();
  NoteEmptiedByClick(cell);
  tellingClick_ = false;
}

void TXGrid::NoteEmptiedByClick(const QModelIndex& cell) {
  // What the screen's handling of the click takes away from any row, or changes of what was
  // typed there (a screen may work the whole table out again), is said, beside the first row
  // that lost something.
  const GridRows before = Rows();
  const int notes = changeNotes_, messages = platform::MessagesShown();
  emit clicked(cell);
  if (changeNotes_ != notes) return;
  for (int row = 1; row <= rowCount() && row <= static_cast<int>(before.size()); ++row) {
    if (NoteRowChange(row, before[static_cast<std::size_t>(row - 1)], -1, platform::MessagesShown() != messages)) {
      return;
    }
  }
}

int TXGrid::InputColumnFrom(int col) const {
  int guard = columnCount();
  while (guard-- > 0 && IsColumnReadOnly(col)) {
    ++col;
    if (col >= columnCount()) col = 0;
  }
  return col;
}

bool TXGrid::FocusEnters(const QFocusEvent* e) const {
  // The application names the control that has the focus only after the focus events, so
  // while they run the last one named is the control that had it before.
  QWidget* from = xgrid_cpp::LastFocus.data();
  return !(from && (from == this || isAncestorOf(from))) && e->reason() != Qt::ActiveWindowFocusReason &&
         e->reason() != Qt::PopupFocusReason;
}

platform::MsgResult TXGrid::AskFromCell(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons) {
  const platform::MsgResult answer = AppMessageDlg(message, type, buttons);
  // The box took the keyboard: as the window system gives it back to the table (at once, or
  // as it next gives the window the keyboard), a reader hears the cell the keys are in again,
  // as when they enter the table, not only the window's title.
  cellToTell_ = true;
  if (isActiveWindow() && (hasFocus() || isAncestorOf(QApplication::focusWidget()))) TellCellAgain();
  return answer;
}

void TXGrid::TellCellAgain() {
  if (std::exchange(cellToTell_, false)) GridFocusEntered(this);
}

bool TXGrid::FocusReturnsFromTotals() const { return totals_ && xgrid_cpp::LastFocus.data() == totals_; }

void TXGrid::focusInEvent(QFocusEvent* e) {
  const Qt::FocusReason reason = e->reason();
  // Only the selection that enters the grid skips the cell check, never a later move.
  const bool entering = FocusEnters(e);
  if (entering) {
    skipCheck_ = true;
    QTimer::singleShot(0, this, [this] { skipCheck_ = false; });
  }
  QTableWidget::focusInEvent(e);
  if (!entering) {
    TellCellAgain();
    return;
  }
  cellToTell_ = false;
  caretToEnd_ = EnterColumn >= 0;
  // A reader hears the cell the keys are in, once the grid has taken the focus (and the caret
  // stands where the user goes on typing).
  const auto tell = qScopeGuard([this] {
    PutEnteringCaret();
    GridFocusEntered(this);
  });
  // A click picks its own cell.
  if (reason == Qt::MouseFocusReason || rowCount() < 1) return;
  // Entered with Tab or Shift+Tab, the grid starts at the first cell that takes input,
  // unless it keeps the cell that was selected; entered otherwise (as its screen shows, or
  // with F6), it keeps a current cell that takes input. Back from its own totals strip, it
  // keeps the cell that was left. A grid with a column to enter at goes to it, in the first
  // row with the Tab keys, else in the current one. The cell entered is shown.
  const QModelIndex at = currentIndex();
  const bool tabbed = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
  const bool keeps = KeepCellOnEnter || FocusReturnsFromTotals() ||
                     (EnterColumn < 0 && !tabbed && !IsCellClosed(at.column(), at.row() + 1));
  if (at.isValid() && keeps) {
    caretToEnd_ = false;
    if (!selectionModel()->isSelected(at)) selectionModel()->select(at, QItemSelectionModel::ClearAndSelect);
    return;
  }
  int row = 0;
  int first = InputCellFrom(0, 0, 1, false).column();
  if (EnterColumn >= 0 && EnterColumn < columnCount()) {
    first = InputColumnFrom(EnterColumn);
    if (!tabbed) row = std::max(currentRow(), 0);
  }
  // A grid that takes no input shows its first cell.
  if (first < 0) {
    first = 0;
    while (first < columnCount() && isColumnHidden(first)) ++first;
    if (first >= columnCount()) return;
  }
  skipCheck_ = true;
  ++keyMoves_;
  const bool wasEntering = std::exchange(entering_, true);
  const bool moves = currentRow() != row || currentColumn() != first;
  setCurrentCell(row, first);
  if (!moves) {
    TellKeyClick();  // the cell entered is chosen all the same
    selectionModel()->select(currentIndex(), QItemSelectionModel::ClearAndSelect);
  }
  entering_ = wasEntering;
  --keyMoves_;
  // The cell entered at its column shows its editor, with the caret where the keys go on.
  if (EnterColumn >= 0 && currentIndex().isValid() && !indexWidget(currentIndex())) QTableWidget::edit(currentIndex());
}

void TXGrid::PutEnteringCaret() {
  if (!caretToEnd_) return;
  auto* editor = qobject_cast<QLineEdit*>(indexWidget(currentIndex()));
  if (!editor) return;  // for the editor the entering opens
  caretToEnd_ = false;
  editor->end(false);
}

bool TXGrid::IsColumnClosed(int col) const {
  const TXGridColumn& c = Column(col);
  return c.readOnly || c.locked;
}

void TXGrid::RefuseKey(const std::string& why) {
  ++refusals_;
  QApplication::beep();
  changeNote_.clear();
  ShowKeyNote(viewport(), why, visualRect(currentIndex()));
}

void TXGrid::RefuseKeyInClosedCell() {
  const TXGridColumn& c = Column(currentColumn());
  RefuseKey(keynote::ColumnClosed(xgrid_cpp::FromQt(SpokenColumnTitle(c)), c.locked && !c.readOnly, c.origin));
}

bool TXGrid::ScreenKeyDown(QKeyEvent* e, const std::string& text) {
  if (!OnKeyDown) return false;
  const int col = currentColumn(), row = currentRow() + 1;
  const int refusals = refusals_, notes = changeNotes_, messages = platform::MessagesShown();
  const std::string before = ShownCellText();
  if (!OnKeyDown(col, row, e, text)) return false;
  // A typing key that the screen swallowed and did nothing with, without a word: the user
  // still sees that the cell refused it.
  if (KeyChangesText(e) && refusals == refusals_ && notes == changeNotes_ && messages == platform::MessagesShown() &&
      col == currentColumn() && row == currentRow() + 1 && col >= 0 && ShownCellText() == before) {
    RefuseKey(keynote::NotTakenHere(Column(col).title));
  }
  return true;
}

std::string TXGrid::ShownCellText() const {
  if (const auto* editor = qobject_cast<const QLineEdit*>(indexWidget(currentIndex())))
    return xgrid_cpp::FromQt(editor->text());
  return currentRow() < 0 || currentColumn() < 0 ? std::string() : Cell(currentColumn(), currentRow() + 1);
}

void TXGrid::NoteChangedCell(int col, int row, const std::string& why) {
  if (row < 1 || col < 0 || col >= columnCount()) return;
  ++changeNotes_;
  changeNote_ = why;
  ShowKeyNote(viewport(), why, visualRect(model()->index(row - 1, col)));
}

void TXGrid::NoteEmptiedBy(int row, const std::function<void()>& change, int typedCol, const std::string& typed) {
  std::vector<std::string> before(static_cast<std::size_t>(columnCount()));
  for (int c = 0; c < columnCount(); ++c) before[static_cast<std::size_t>(c)] = c == typedCol ? typed : Cell(c, row);
  const int notes = changeNotes_, messages = platform::MessagesShown();
  change();
  if (changeNotes_ != notes || row < 1 || row > rowCount()) return;
  NoteRowChange(row, before, typedCol, platform::MessagesShown() != messages);
}

bool TXGrid::NoteRowChange(int row, const std::vector<std::string>& before, int typedCol, bool messageShown) {
  std::vector<std::string> titles;
  int first = -1, changed = -1;
  for (int c = 0; c < columnCount() && c < static_cast<int>(before.size()); ++c) {
    const std::string& was = before[static_cast<std::size_t>(c)];
    if (IsColumnReadOnly(c) || Trim(was).empty()) continue;
    if (IsCellEmpty(c, row)) {
      titles.push_back(Column(c).title);
      if (first < 0) first = c;
    } else if (changed < 0 && (c == typedCol || HoldsTyped(c, row, was)) &&
               !SameCellValue(Column(c), was, Cell(c, row))) {
      changed = c;
    }
  }
  if (first >= 0) {
    NoteChangedCell(first, row, keynote::EmptiedByRow(titles));
    return true;
  }
  if (changed < 0 || messageShown) return false;
  NoteChangedCell(changed, row, keynote::ChangedByTable(Column(changed).title, Cell(changed, row)));
  return true;
}

void TXGrid::NoteRewrittenCells(const GridRows& before, const std::function<std::string(int col)>& why) {
  for (int row = 1; row <= rowCount() && row <= static_cast<int>(before.size()); ++row) {
    const auto& was = before[static_cast<std::size_t>(row - 1)];
    for (int c = 0; c < columnCount() && c < static_cast<int>(was.size()); ++c) {
      if (Cell(c, row) == was[static_cast<std::size_t>(c)]) continue;
      const std::string reason = why(c);
      if (reason.empty()) continue;
      NoteChangedCell(c, row, keynote::ChangedBecause(Column(c).title, Cell(c, row), reason));
      return;
    }
  }
}

void TXGrid::KeepTyped(const QModelIndex& cell, const std::string& text) {
  // The cells follow their rows as rows come and go (a list, not a sorted map: the order of
  // the cells changes with them); those of rows deleted are let go.
  std::erase_if(typed_, [](const auto& entry) { return !entry.first.isValid(); });
  const auto it = std::find_if(typed_.begin(), typed_.end(), [&cell](const auto& entry) { return entry.first == cell; });
  if (it != typed_.end()) it->second = text;
  else typed_.emplace_back(QPersistentModelIndex(cell), text);
}

bool TXGrid::HoldsTyped(int col, int row, const std::string& text) const {
  const QModelIndex cell = model()->index(row - 1, col);
  const auto it = std::find_if(typed_.begin(), typed_.end(), [&cell](const auto& entry) { return entry.first == cell; });
  return it != typed_.end() && SameCellValue(Column(col), it->second, text);
}

void TXGrid::HideRefusalNote() {
  if (!changeNote_.empty() && KeyNoteControl() == viewport() && ShownKeyNote() == changeNote_) return;
  HideKeyNote(viewport());
}

bool TXGrid::FilterKey(QLineEdit* editor, QKeyEvent* e) {
  const int col = currentColumn();
  const TXGridColumn& c = Column(col);
  const QString typed = e->text();
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  const bool alt = e->modifiers() & Qt::AltModifier;
  if (auto* edit = dynamic_cast<TXGridInplaceEdit*>(editor); edit && !IsColumnClosed(col) && edit->DropDownKey(e)) {
    return true;
  }
  if (ctrl && (e->key() == Qt::Key_Delete || e->key() == Qt::Key_Insert || e->key() == Qt::Key_Return ||
               e->key() == Qt::Key_Enter)) {
    keyPressEvent(e);
    return true;
  }
  // A column closed while its cell was being edited takes nothing more.
  if (IsColumnClosed(col) && KeyChangesText(e)) {
    RefuseKeyInClosedCell();
    return true;
  }
  if (typed.size() != 1 || ctrl || alt) return false;
  // Keys that type nothing (Backspace, Delete, Enter) edit as the editor does it.
  if (TypedCharacter(e) == 0) {
    pointDropper_.Reset();
    if (e->key() == Qt::Key_Backspace) Modified = true;
    return false;
  }
  const std::string key = xgrid_cpp::FromQt(typed);
  const char ch = key.empty() ? 0 : key[0];
  const std::string where = keynote::Where(c.title);
  const std::string cell = xgrid_cpp::FromQt(editor->text());
  // A point in a column of whole numbers: what follows it is left out.
  if (c.kind == GridColumnKind::Number && !CharAllowed(c.allowed, '.') &&
      pointDropper_.Drops(ch, cell, !editor->hasSelectedText() && editor->cursorPosition() == editor->text().size())) {
    RefuseKey(keynote::PointInWholeNumber(false));
    return true;
  }
  const bool hasPoint = cell.find('.') != std::string::npos;
  if (c.kind == GridColumnKind::Number && c.decimals > 0 && !hasPoint &&
      static_cast<int>(cell.size()) == c.maxLength - c.decimals - 1 && ch != '.') {
    RefuseKey(keynote::PointNext());
    return true;
  }
  const int limit = c.maxLength + (cell.find('-') != std::string::npos ? 1 : 0);
  // The blanks of an identifier's stored form take none of its room.
  const bool identifier = c.kind == GridColumnKind::ABN || c.kind == GridColumnKind::TFN;
  const auto used = static_cast<int>(identifier ? cell.size() - static_cast<std::size_t>(std::count(cell.begin(), cell.end(), ' '))
                                                : cell.size());
  if (c.maxLength > 0 && used >= limit && !editor->hasSelectedText()) {
    RefuseKey(keynote::TooLong(c.maxLength, where));
    return true;
  }
  switch (c.kind) {
    case GridColumnKind::Number:
      if (!CharAllowed(c.allowed, ch)) {
        RefuseKey(keynote::NotAllowed(ch, c.allowed, where));
        return true;
      }
      if ((ch == '-' || ch == '.') && cell.find(ch) != std::string::npos) {
        RefuseKey(keynote::AlreadyHas(ch));
        return true;
      }
      break;
    case GridColumnKind::Date:
      if (!CharAllowed(c.allowed, ch)) {
        RefuseKey(keynote::NotAllowed(ch, c.allowed, where));
        return true;
      }
      break;
    default: {
      const char cased = xgrid_cpp::ApplyCase(ch, c.letterCase);
      if (c.hasCharSet && !CharAllowed(c.allowed, cased)) {
        RefuseKey(keynote::NotAllowed(cased, c.allowed, where));
        return true;
      }
      HideRefusalNote();
      if (cased != ch) {
        editor->insert(xgrid_cpp::ToQt(std::string(1, cased)));
        emit editor->textEdited(editor->text());
        Modified = true;
        return true;
      }
      break;
    }
  }
  HideRefusalNote();
  Modified = true;
  return false;
}

bool TXGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  // A read-only or locked cell never opens an editor, however it is asked for.
  if (index.isValid() && IsColumnClosed(index.column())) return false;
  // The editor shows on the current cell: a click into that cell while its editor is closed
  // opens it at once, as a click into another cell does. The view would wait out the
  // double-click time first, and keys typed meanwhile would be lost.
  if (trigger == QAbstractItemView::SelectedClicked) {
    if (!index.isValid() || index != currentIndex() || !(editTriggers() & trigger)) return false;
    const bool opened = QTableWidget::edit(index, QAbstractItemView::AllEditTriggers, nullptr);
    if (opened) {
      if (TXGridInplaceEdit* editor = CellEditor()) editor->ShowStartOfSelectedText();
      PutEnteringCaret();
      GridEditorOpened(this);
    }
    return opened;
  }
  const bool opened = QTableWidget::edit(index, trigger, event);
  if (opened) {
    // The view selects the text of the editor it opens: its start shows.
    if (TXGridInplaceEdit* editor = CellEditor()) editor->ShowStartOfSelectedText();
    PutEnteringCaret();
  }
  // Opened in place on the cell the reader is on (the keys' moves and typing tell their own).
  if (opened && (trigger == QAbstractItemView::EditKeyPressed || trigger == QAbstractItemView::DoubleClicked))
    GridEditorOpened(this);
  return opened;
}

QModelIndex TXGrid::InputCellFrom(int row, int col, int step, bool wrap) const {
  for (int guard = rowCount() * columnCount(); guard-- > 0;) {
    if (col < 0 || col >= columnCount()) {
      if (!wrap) return {};
      row += step;
      col = step > 0 ? 0 : columnCount() - 1;
    }
    if (row < 0 || row >= rowCount()) return {};
    if (!IsColumnReadOnly(col) && !isColumnHidden(col)) return model()->index(row, col);
    col += step;
  }
  return {};
}

QModelIndex TXGrid::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex to = QTableWidget::moveCursor(action, modifiers);
  if (!to.isValid() || !IsColumnReadOnly(to.column())) return to;
  const bool back = action == MoveLeft || action == MovePrevious;
  const bool wrap = action == MoveNext || action == MovePrevious;
  if (action == MoveLeft || action == MoveRight || wrap) {
    // Passed in the key's direction; at the table's edge the move goes no further, and the
    // selection's own rule (on to the next column that takes input) takes over.
    const QModelIndex input = InputCellFrom(to.row(), to.column(), back ? -1 : 1, wrap);
    if (input.isValid()) return input;
    return action == MoveLeft || action == MoveRight ? currentIndex() : to;
  }
  return to;
}

void TXGrid::CloseEditorIfClosed(int col) {
  if (col != currentColumn() || !IsColumnClosed(col)) return;
  if (QWidget* editor = indexWidget(currentIndex())) {
    commitData(editor);
    closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

void TXGrid::KeepIdentifierForm() {
  const int col = currentColumn(), row = currentRow() + 1;
  if (col < 0 || row < 1 || row > rowCount()) return;
  const TXGridColumn& c = Column(col);
  if (c.kind != GridColumnKind::ABN && c.kind != GridColumnKind::TFN) return;
  const std::string cell = Cell(col, row);
  const CellCheckResult r = CheckGridCell(c, cell, Rows(), col, totals_ != nullptr);
  if (!r.ok || r.cellText == cell) return;
  if (auto* editor = qobject_cast<QLineEdit*>(indexWidget(currentIndex()))) editor->setText(xgrid_cpp::ToQt(r.cellText));
  SetCell(col, row, r.cellText);
}

void TXGrid::FocusLeaving(const QFocusEvent* e) {
  // The application names the control the focus goes to before the focus events.
  if (e->reason() == Qt::PopupFocusReason || e->reason() == Qt::ActiveWindowFocusReason) return;
  QWidget* to = QApplication::focusWidget();
  if (to && (to == this || isAncestorOf(to))) return;
  caretToEnd_ = false;
  KeepIdentifierForm();
}

void TXGrid::focusOutEvent(QFocusEvent* e) {
  QTableWidget::focusOutEvent(e);
  FocusLeaving(e);
}

bool TXGrid::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::FocusOut && qobject_cast<QLineEdit*>(watched)) FocusLeaving(static_cast<QFocusEvent*>(e));
  // The keys can come into the table straight into the open editor of its current cell.
  if (e->type() == QEvent::FocusIn && qobject_cast<QLineEdit*>(watched)) {
    if (FocusEnters(static_cast<QFocusEvent*>(e))) {
      cellToTell_ = true;
      caretToEnd_ = EnterColumn >= 0;
      PutEnteringCaret();
    }
    TellCellAgain();
  }
  if (e->type() == QEvent::KeyPress) {
    if (auto* editor = qobject_cast<QLineEdit*>(watched)) {
      auto* ke = static_cast<QKeyEvent*>(e);
      if (FilterKey(editor, ke)) return true;
      // F2 in the cell's open editor: the cell is open for typing already, and the key says so
      // as it does when it opens the editor.
      if (xgrid_cpp::IsEditKey(ke)) {
        GridEditorOpened(this);
        return true;
      }
      // Shift+Insert pastes into the editor.
      const bool insert = ke->key() == Qt::Key_Insert && !(ke->modifiers() & Qt::ShiftModifier);
      if (ke->key() == Qt::Key_Tab || ke->key() == Qt::Key_Down || insert) {
        keyPressEvent(ke);
        return true;
      }
    }
  }
  return QTableWidget::eventFilter(watched, e);
}

bool TXGrid::event(QEvent* e) {
  // Ctrl+R is Ctrl+Insert here: the grid, its filters and the screen's handler see that key.
  if ((e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) &&
      IsNewRowKeyForReaders(static_cast<QKeyEvent*>(e))) {
    QKeyEvent insert = xgrid_cpp::AsCtrlInsert(static_cast<QKeyEvent*>(e));
    QCoreApplication::sendEvent(this, &insert);
    e->setAccepted(insert.isAccepted());
    return true;
  }
  return QTableWidget::event(e);
}

void TXGrid::keyPressEvent(QKeyEvent* e) {
  ++keyMoves_;
  const auto done = qScopeGuard([this] { --keyMoves_; });
  // Keys of an open editor went to the screen's handler on their way in.
  if (OnKeyDown && state() != QAbstractItemView::EditingState &&
      ScreenKeyDown(e, Cell(currentColumn(), currentRow() + 1))) {
    return;
  }
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  const bool alt = e->modifiers() & Qt::AltModifier;
  const bool shift = e->modifiers() & Qt::ShiftModifier;
  const int row = currentRow() + 1;
  // Keys that would type into a read-only or locked cell are refused where the user sees it
  // (the view would otherwise search the column for the key and move there).
  if (row >= 1 && IsColumnClosed(currentColumn()) && (KeyChangesText(e) || xgrid_cpp::IsEditKey(e))) {
    RefuseKeyInClosedCell();
    return;
  }
  const bool lastRow = row == rowCount();
  if (ctrl && e->key() == Qt::Key_Insert) {
    if (NewRowRefused()) return;
    // The keys stay where they were: in the new row.
    const int col = currentColumn();
    InsertRow(row < 1 ? 1 : row);
    if (row >= 1 && col >= 0) setCurrentCell(row - 1, col);
    Modified = true;
    return;
  }
  if (ctrl && e->key() == Qt::Key_Delete) {
    if (DoNotDelete) {
      AskFromCell("Row deletion not allowed on this grid", mtError, mbsOK);
      return;
    }
    if (rowCount() < 1) return;
    if (AskFromCell("Are you sure you want to delete this row?", mtConfirmation, mbsOKCancel) != platform::MsgResult::OK) {
      return;
    }
    if (rowCount() == 1) AddRowAtEnd();
    DeleteRow(row < 1 ? 1 : row);
    Modified = true;
    return;
  }
  if (ctrl && (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)) {
    if (Column(currentColumn()).buttonKind == 1 && OnElippsisclicked) OnElippsisclicked(currentColumn(), row);
    return;
  }
  if (e->key() == Qt::Key_Insert || e->key() == Qt::Key_Backspace) Modified = true;
  // Tab moves on from cell to cell; past the last cell (the last row left empty adds no
  // other) and before the first it goes on to the controls beside the table, as it does at
  // once in a table that takes no input. Ctrl+Tab and F6 leave it from any cell.
  const bool tab = e->key() == Qt::Key_Tab && !shift && !ctrl && !alt;
  const bool backTab = (e->key() == Qt::Key_Backtab || (e->key() == Qt::Key_Tab && shift)) && !ctrl && !alt;
  if (e->key() == Qt::Key_Down && !alt && lastRow && RowAutoInc) {
    if (NewRowRefused()) return;
    AddRowAtEnd();
  }
  if (tab || backTab) {
    // The next cell that takes input in the key's direction, on into the next (previous) row.
    const int step = tab ? 1 : -1;
    QModelIndex to = InputCellFrom(row - 1, currentColumn() + step, step, true);
    // Past the last cell of a row that holds something, a table that grows adds a row.
    if (tab && !to.isValid() && RowAutoInc && row >= 1 && !IsRowEmpty(row) && LastTabStop() >= 0) {
      if (NewRowRefused()) return;
      AddRowAtEnd();
      to = InputCellFrom(row, 0, 1, true);
    }
    if (to.isValid()) setCurrentCell(to.row(), to.column());
    else MoveFocusOutOf(this, tab);
    return;
  }
  QTableWidget::keyPressEvent(e);
}

void TXGrid::keyReleaseEvent(QKeyEvent* e) {
  QTableWidget::keyReleaseEvent(e);
  KeyReleased(e);
}

void TXGrid::KeyReleased(QKeyEvent* e) {
  if (OnKeyUp) {
    const int col = currentColumn(), row = currentRow() + 1;
    NoteEmptiedBy(row, [this, col, row, e] { OnKeyUp(col, row, e); });
  }
}

bool TXGrid::EditorHomeKey(const QLineEdit* editor, const QKeyEvent* key) {
  const auto mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if (key->key() != Qt::Key_Home || (mods != Qt::NoModifier && mods != Qt::ControlModifier)) return false;
  const bool atStart = editor->cursorPosition() == 0 && !editor->hasSelectedText();
  const bool allSelected = editor->hasSelectedText() && editor->selectedText() == editor->text();
  if (mods == Qt::NoModifier && !atStart && !allSelected) return false;  // the caret goes to the start first
  const int row = mods == Qt::ControlModifier ? 0 : currentRow();
  if (row < 0) return false;
  ++keyMoves_;
  setCurrentCell(row, InputColumnFrom(0));
  --keyMoves_;
  return true;
}

void TXGrid::mousePressEvent(QMouseEvent* e) {
  const QPoint at = e->position().toPoint();
  const QModelIndex cell = indexAt(at);
  const bool editingIt = state() == QAbstractItemView::EditingState && cell == currentIndex();
  // A click into a column that is not typed in picks its cell all the same (a gap between two
  // columns passes it on to the next one that is); where the column's cells come from, the
  // note beside the cell says so.
  pressKeepsClosedCell_ = e->button() == Qt::LeftButton && cell.isValid() && IsColumnReadOnly(cell.column()) &&
                          !Column(cell.column()).IsGap();
  QTableWidget::mousePressEvent(e);
  pressKeepsClosedCell_ = false;
  pressOpened_ = QPersistentModelIndex();
  pressOnArrow_ = false;
  if (e->button() == Qt::LeftButton && cell.isValid() && IsColumnReadOnly(cell.column())) {
    const TXGridColumn& closed = Column(cell.column());
    if (!closed.origin.empty()) {
      ShowKeyNote(viewport(), keynote::ColumnClosed(xgrid_cpp::FromQt(SpokenColumnTitle(closed)), false, closed.origin),
                  visualRect(cell));
    }
  }
  if (e->button() != Qt::LeftButton || !cell.isValid() || editingIt) return;
  if (state() != QAbstractItemView::EditingState || currentIndex() != cell) return;
  pressOpened_ = cell;
  const TXGridColumn& c = Column(cell.column());
  pressOnArrow_ = c.button && c.buttonKind == 0 && CellArrowRect(viewport(), visualRect(cell)).contains(at);
}

void TXGrid::mouseReleaseEvent(QMouseEvent* e) {
  const QPersistentModelIndex opened = std::exchange(pressOpened_, QPersistentModelIndex());
  const bool arrow = std::exchange(pressOnArrow_, false);
  bool clickedByView = false;
  const QMetaObject::Connection seen =
      connect(this, &QAbstractItemView::clicked, this, [&clickedByView] { clickedByView = true; });
  QTableWidget::mouseReleaseEvent(e);
  disconnect(seen);
  // The click that entered a grid with a column to enter at leaves the cell it picked open, the
  // caret at the end of its text, wherever the view opened no editor (on the cell that was current).
  const QModelIndex at = indexAt(e->position().toPoint());
  if (caretToEnd_ && e->button() == Qt::LeftButton && at.isValid() && at == currentIndex() && !indexWidget(at)) {
    QTableWidget::edit(at);
  }
  if (e->button() != Qt::LeftButton || !opened.isValid() || at != opened) return;
  // The view leaves out the click whose press opened the cell's editor: the screen hears it
  // all the same, and a click on the cell's arrow opens its list at once.
  if (!clickedByView) NoteEmptiedByClick(opened);
  if (arrow && currentIndex() == opened && CellEditor()) DropDownPickList();
}

TXGridInplaceEdit* TXGrid::CellEditor() const {
  return dynamic_cast<TXGridInplaceEdit*>(indexWidget(currentIndex()));
}

bool TXGrid::PickListOpen() const {
  const TXGridInplaceEdit* edit = CellEditor();
  return edit && edit->Dropped();
}

void TXGrid::DropDownPickList(int entry) {
  const int col = currentColumn();
  if (col < 0) return;
  TXGridColumn& c = columns_[static_cast<std::size_t>(col)];
  if (!c.button || c.buttonKind != 0) return;
  if (entry < 0) {
    if (TXGridInplaceEdit* edit = CellEditor()) edit->DropDown();
    return;
  }
  std::vector<std::string> items = c.pickList;
  if (OnPicklistDropdown) {
    OnPicklistDropdown(col, currentRow() + 1, items);
    c.pickList = items;
  }
  if (static_cast<std::size_t>(entry) < items.size()) TakePickEntry(items[static_cast<std::size_t>(entry)]);
}

void TXGrid::TakePickEntry(const std::string& entry) {
  const int col = currentColumn();
  const int row = currentRow() + 1;
  const TXGridColumn& c = Column(col);
  std::string text = entry;
  if (c.maxLength > 0 && static_cast<int>(text.size()) > c.maxLength) text.resize(static_cast<std::size_t>(c.maxLength));
  // The open editor shows the entry too, so that leaving the cell keeps it.
  if (auto* edit = qobject_cast<QLineEdit*>(indexWidget(currentIndex()))) edit->setText(xgrid_cpp::ToQt(text));
  KeepTyped(model()->index(row - 1, col), text);
  NoteEmptiedBy(row, [this, col, row, &text] { SetCell(col, row, text); }, col, text);
  uncheckedEntry_ = model()->index(row - 1, col);
  Modified = true;
  // On to the next cell that takes input, at once, as Tab goes; past the last row a row is added.
  QModelIndex next = InputCellFrom(row - 1, col + 1, 1, true);
  if (!next.isValid()) {
    if (NewRowRefused()) return;
    AddRowAtEnd();
    next = InputCellFrom(rowCount() - 1, 0, 1, false);
  }
  if (next.isValid()) setCurrentCell(next.row(), next.column());
}

QString SpokenColumnTitle(const TXGridColumn& column) {
  static const QRegularExpression brokenWord(QStringLiteral("(\\p{L})- (\\p{Ll})"));
  const QString shown = platform::qt::ToQt(column.title).replace(QLatin1Char('\r'), QLatin1Char(' ')).simplified().replace(
      brokenWord, QStringLiteral("\\1\\2"));
  return shown.isEmpty() ? platform::qt::ToQt(column.spokenTitle) : shown;
}

void PaintScrollBarsFromPictures(QAbstractScrollArea* area) {
  area->horizontalScrollBar()->installEventFilter(xgrid_cpp::ScrollBarPictures::Instance());
  area->verticalScrollBar()->installEventFilter(xgrid_cpp::ScrollBarPictures::Instance());
}

TXGridTotals::TXGridTotals(QWidget* parent) : QWidget(parent) { resize(100, 22); }

TXGridTotals::~TXGridTotals() {
  if (grid_) grid_->totals_ = nullptr;
}

void TXGridTotals::SetXGrid(TXGrid* grid) {
  if (grid_) grid_->totals_ = nullptr;
  grid_ = grid;
  figures_.clear();
  if (grid_) {
    grid_->SetTotals(this);
    setVisible(!grid_->isHidden());  // shown with the grid, even before its screen shows
  }
  update();
}

void TXGridTotals::Place() {
  if (!grid_ || parentWidget() != grid_->parentWidget()) return;
  setGeometry(grid_->x(), grid_->y() + grid_->height() - 1, grid_->width() - 2,
              grid_->verticalHeader()->defaultSectionSize() + 2);
}

const std::string& TXGridTotals::Figure(int column) const {
  static const std::string none;
  if (!grid_ || column < 0 || column >= grid_->columnCount()) return none;
  // Rows are counted as they are about to go: the row count tells when they have gone.
  if (figuresAt_ != grid_->TableChanges() || figuresRows_ != grid_->rowCount() ||
      figures_.size() != static_cast<std::size_t>(grid_->columnCount())) {
    figures_.assign(static_cast<std::size_t>(grid_->columnCount()), std::nullopt);
    figuresAt_ = grid_->TableChanges();
    figuresRows_ = grid_->rowCount();
  }
  std::optional<std::string>& figure = figures_[static_cast<std::size_t>(column)];
  if (!figure) {
    const TXGridColumn& col = grid_->Column(column);
    const bool totalled = col.kind == GridColumnKind::Number && !col.untotalled;
    figure = totalled ? grid_->ColumnTotalText(column) : std::string();
    if (totalled) ++worked_;
  }
  return *figure;
}

std::vector<std::string> TXGridTotals::Figures() const {
  std::vector<std::string> out;
  for (int c = 0; grid_ && c < grid_->columnCount(); ++c) out.push_back(Figure(c));
  return out;
}

void TXGridTotals::focusInEvent(QFocusEvent* e) {
  QWidget::focusInEvent(e);
  update();
}

bool TXGridTotals::focusNextPrevChild(bool next) {
  // Qt's chain of Tab would reach a cell editor of the table before the table itself.
  if (!next && grid_ && grid_->isVisible() && grid_->isEnabled()) {
    grid_->setFocus(Qt::BacktabFocusReason);
    return true;
  }
  return QWidget::focusNextPrevChild(next);
}

void TXGridTotals::focusOutEvent(QFocusEvent* e) {
  QWidget::focusOutEvent(e);
  update();
}

void TXGridTotals::paintEvent(QPaintEvent*) {
  repaintAsked_ = false;
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Base));
  p.setPen(QPen(Qt::gray, 3));
  p.drawRect(rect().adjusted(1, 1, -2, -2));
  if (hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = rect().adjusted(3, 3, -3, -3);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
  }
  if (!grid_) return;
  p.setFont(grid_->font());
  // The figures of the columns that scroll show beside those of the fixed columns.
  const int fixed = grid_->FixedWidth();
  const QRect scrolled(fixed + 1, 0, width(), height());
  for (int c = 0; c < grid_->columnCount(); ++c) {
    // A hidden column has no room: its line falls on the line of the column before it and
    // its figure would be clipped away, so it is not drawn at all.
    if (grid_->isColumnHidden(c)) continue;
    const int left = grid_->ShownColumnPosition(c) + 1;
    const int right = left + grid_->columnWidth(c);
    if (right < 0 || left > width()) continue;
    const bool besideFixed = c >= grid_->FixedColumns() && fixed > 0;
    if (besideFixed && right <= scrolled.left()) continue;
    if (besideFixed) p.setClipRect(scrolled);
    p.setPen(QPen(Qt::gray, 1));
    p.drawLine(right, 1, right, height() - 2);
    const std::string& figure = Figure(c);
    if (!figure.empty()) {
      p.setPen(Qt::black);
      // The style draws it in the painter's pen as the painter would, from a picture kept
      // per figure and look.
      style()->drawItemText(&p, QRect(left + 2, 2, right - left - 4, height() - 4), Qt::AlignRight | Qt::AlignVCenter,
                            palette(), true, platform::qt::ToQt(figure));
    }
    if (besideFixed) p.setClipping(false);
  }
}

void SetColumnWidths(TXGrid* grid, std::initializer_list<int> widths) {
  int col = 0;
  for (int w : widths) {
    if (w == 0) grid->setColumnHidden(col, true);
    else grid->setColumnWidth(col, w);
    ++col;
  }
}

}  // namespace ovix::shell
