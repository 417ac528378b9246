#include "shell/XGridInplaceEdit.h"

#include <QApplication>
#include <QDateTime>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <algorithm>

#include "platform/qt/QtText.h"
#include "shell/XGrid.h"

namespace ovix::shell {

namespace xgridinplaceedit_cpp {

using platform::qt::FromQt;
using platform::qt::ToQt;

TCellButtonStyle StyleOf(const TXGridColumn& c) {
  if (!c.button) return TCellButtonStyle::None;
  if (c.buttonKind == 0) return TCellButtonStyle::PickList;
  if (c.buttonKind == 1) return TCellButtonStyle::Ellipsis;
  return TCellButtonStyle::None;
}

// A column's title on one line, for what a screen reader says.
QString TitleOf(const TXGridColumn& c) { return SpokenColumnTitle(c); }

// The screen that shows the cell (its middle); the editor's own when none does.
QRect ScreenShowing(const QWidget* editor, const QRect& cell) {
  const QScreen* screen = QGuiApplication::screenAt(cell.center());
  if (!screen) screen = editor->screen();
  return screen ? screen->geometry() : QRect(cell.topLeft(), QSize(1 << 15, 1 << 15));
}

// Where a list of `size` dropped from `cell` lies wholly on `screen`: under the cell, or above
// it where it would run past the screen's bottom edge (pushed down again where it would then
// run past the top); at the cell's left edge, moved left as far as the screen's right edge
// needs.
QPoint DroppedAt(const QRect& cell, const QSize& size, const QRect& screen) {
  int y = cell.bottom() + 1;
  if (y + size.height() > screen.bottom() + 1) y = cell.top() - size.height();
  y = std::max(y, screen.top());
  const int x = std::max(std::min(cell.left(), screen.right() + 1 - size.width()), screen.left());
  return {x, y};
}

}  // namespace xgridinplaceedit_cpp

using xgridinplaceedit_cpp::FromQt;
using xgridinplaceedit_cpp::ToQt;

void InitCellButtonOption(QStyleOptionButton* opt, const QWidget* widget, const QRect& rect, bool enabled,
                          bool pressed) {
  opt->initFrom(widget);
  opt->rect = rect;
  opt->state &= ~(QStyle::State_Enabled | QStyle::State_HasFocus | QStyle::State_MouseOver);
  if (enabled) opt->state |= QStyle::State_Enabled;
  opt->palette.setCurrentColorGroup(enabled ? QPalette::Active : QPalette::Disabled);
  if (!enabled) {
    // Inactive, the arrow is grey, halfway between the button's text and its face: plainly
    // there (the style's own disabled grey nearly vanishes into the face).
    const QColor text = opt->palette.color(QPalette::Active, QPalette::ButtonText);
    const QColor face = opt->palette.color(QPalette::Active, QPalette::Button);
    const QColor grey((text.red() + face.red()) / 2, (text.green() + face.green()) / 2, (text.blue() + face.blue()) / 2);
    for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText, QPalette::Text}) {
      opt->palette.setColor(QPalette::Disabled, role, grey);
    }
  }
  opt->state |= pressed ? QStyle::State_Sunken : QStyle::State_Raised;
  // Pushed, the button lies flat.
  opt->features = pressed ? QStyleOptionButton::Flat : QStyleOptionButton::None;
}

void PaintCellButton(QPainter* p, const QWidget* widget, const QRect& rect, TCellButtonStyle style, bool enabled,
                     bool pressed) {
  if (style == TCellButtonStyle::None) return;
  QStyleOptionButton opt;
  InitCellButtonOption(&opt, widget, rect, enabled, pressed);
  QStyle* s = widget->style();
  s->drawControl(QStyle::CE_PushButtonBevel, &opt, p, widget);
  if (style == TCellButtonStyle::PickList) {
    QStyleOption arrow = opt;
    const int side = std::min(rect.width(), rect.height()) / 2;
    arrow.rect = QRect(0, 0, side, side);
    arrow.rect.moveCenter(rect.center() + (pressed ? QPoint(1, 1) : QPoint()));
    s->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, p, widget);
    return;
  }
  // The ellipsis: three black dots a pixel square, ten pixels below the top, at the middle
  // and three pixels to each side; a pixel further right while pushed.
  const int x = rect.left() + rect.width() / 2 + (pressed ? 1 : 0);
  const int y = rect.top() + 10;
  for (int dx : {-3, 0, 3}) p->fillRect(QRect(x + dx, y, 1, 1), Qt::black);
}

// ---- the pick list ----

TPopupListbox::TPopupListbox(TXGridInplaceEdit* editor) : QListWidget(editor), editor_(editor) {
  setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
  setFrameShape(QFrame::Box);
  setLineWidth(1);
  setUniformItemSizes(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setMouseTracking(true);
  Clock = [] { return QDateTime::currentMSecsSinceEpoch(); };
}

bool TPopupListbox::event(QEvent* e) {
  // Mouse events outside the list come to the pop-up itself (not its viewport): the list
  // follows the mouse held after a press on the editor's button, and a press elsewhere
  // closes it without taking an entry.
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      auto* me = static_cast<QMouseEvent*>(e);
      const QPoint global = me->globalPosition().toPoint();
      if (rect().contains(mapFromGlobal(global))) break;
      setAttribute(Qt::WA_NoMouseReplay, false);
      if (editor_->OverButton(global)) {
        // The press on the button closes the list; it does not open it again. A double click
        // on the button is left alone.
        setAttribute(Qt::WA_NoMouseReplay);
        if (e->type() == QEvent::MouseButtonDblClick) return true;
      }
      editor_->CloseUp(false);
      return true;
    }
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
      // Outside the list the held mouse button belongs to the cell button.
      const QPoint global = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
      if (!viewport()->rect().contains(viewport()->mapFromGlobal(global))) {
        if (e->type() == QEvent::MouseMove)
          editor_->TrackButton(global);
        else
          editor_->ButtonUp(global);
        return true;
      }
      break;
    }
    default:
      break;
  }
  return QListWidget::event(e);
}

void TPopupListbox::mouseMoveEvent(QMouseEvent* e) {
  // Held down since the press on the button, the mouse highlights the entry under it.
  if (e->buttons() & Qt::LeftButton) {
    if (editor_->Tracking()) editor_->TrackButton(e->globalPosition().toPoint());
    if (QListWidgetItem* it = itemAt(e->position().toPoint())) setCurrentItem(it);
    return;
  }
  QListWidget::mouseMoveEvent(e);
}

void TPopupListbox::mouseReleaseEvent(QMouseEvent* e) {
  // Released over the list: the entry under the mouse is taken.
  QListWidget::mouseReleaseEvent(e);
  if (e->button() != Qt::LeftButton) return;
  if (QListWidgetItem* it = itemAt(e->position().toPoint())) {
    setCurrentItem(it);
    editor_->CloseUp(true);
  }
}

void TPopupListbox::keyPressEvent(QKeyEvent* e) {
  const bool alt = e->modifiers() & Qt::AltModifier;
  switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (alt) {
        editor_->CloseUp(true);
        return;
      }
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!alt) editor_->CloseUp(true);
      return;
    case Qt::Key_Escape:
      search_.clear();
      if (!alt) editor_->CloseUp(false);
      return;
    case Qt::Key_Backspace:
      search_.clear();
      return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return;
    default:
      break;
  }
  const QString text = e->text();
  if (!(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) && text.size() == 1 && text[0].isPrint()) {
    Search(text);
    return;
  }
  QListWidget::keyPressEvent(e);
}

void TPopupListbox::Search(const QString& ch) {
  const qint64 now = Clock();
  if (now - lastKey_ > SearchPauseMs) search_.clear();
  lastKey_ = now;
  if (search_.size() < MaxSearch) search_ += ch;
  for (int i = 0; i < count(); ++i) {
    if (item(i)->text().startsWith(search_, Qt::CaseInsensitive)) {
      setCurrentRow(i);
      scrollToItem(item(i));
      return;
    }
  }
}

void TPopupListbox::hideEvent(QHideEvent* e) {
  QListWidget::hideEvent(e);
  // Closed by the window system (the window went to the background): the editor is told.
  editor_->ListHidden();
}

// ---- the button ----

TXGridCellButton::TXGridCellButton(TXGridInplaceEdit* editor) : QAbstractButton(editor), editor_(editor) {
  setFocusPolicy(Qt::NoFocus);
  setCursor(Qt::ArrowCursor);
  const QString title = xgridinplaceedit_cpp::TitleOf(editor->Grid()->Column(editor->Col()));
  if (editor->ButtonStyle() == TCellButtonStyle::PickList) {
    setAccessibleName(QStringLiteral("Open the list of %1").arg(title));
    setAccessibleDescription(QStringLiteral("Alt+Down opens the list, Alt+Up takes the highlighted entry"));
  } else {
    setAccessibleName(QStringLiteral("More for %1").arg(title));
    setAccessibleDescription(QStringLiteral("Ctrl+Enter does the same"));
  }
  // Pressed without the mouse (by assistive technology).
  connect(this, &QAbstractButton::clicked, this, [this] { editor_->ButtonUsed(); });
}

void TXGridCellButton::InitOption(QStyleOption* option) const {
  auto* opt = static_cast<QStyleOptionButton*>(option);
  const bool enabled = editor_->ButtonStyle() != TCellButtonStyle::PickList || editor_->HasPickList();
  InitCellButtonOption(opt, this, rect(), enabled, editor_->Pressed());
}

void TXGridCellButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  PaintCellButton(&p, this, rect(), editor_->ButtonStyle(),
                  editor_->ButtonStyle() != TCellButtonStyle::PickList || editor_->HasPickList(), editor_->Pressed());
}

void TXGridCellButton::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    e->ignore();
    return;
  }
  editor_->ButtonDown(e->globalPosition().toPoint());
}

void TXGridCellButton::mouseMoveEvent(QMouseEvent* e) {
  if (editor_->Tracking()) editor_->TrackButton(e->globalPosition().toPoint());
}

void TXGridCellButton::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) editor_->ButtonUp(e->globalPosition().toPoint());
}

// A double click on the button does nothing more than its first click did.
void TXGridCellButton::mouseDoubleClickEvent(QMouseEvent* e) { e->accept(); }

// ---- the editor ----

TXGridInplaceEdit::TXGridInplaceEdit(TXGrid* grid, int col, QWidget* parent)
    : QLineEdit(parent), grid_(grid), col_(col) {
  setFrame(false);
  const TXGridColumn& c = grid_->Column(col_);
  style_ = xgridinplaceedit_cpp::StyleOf(c);
  setAccessibleName(xgridinplaceedit_cpp::TitleOf(c));
  // An amount is typed where the cell shows it: at the right.
  if (c.kind == GridColumnKind::Number) setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  if (style_ != TCellButtonStyle::None) button_ = new TXGridCellButton(this);
  // The text stays clear of the button's area.
  if (HasButtonArea()) setTextMargins(0, 0, ButtonWidth(), 0);
}

bool TXGridInplaceEdit::HasButtonArea() const { return grid_->Column(col_).button; }

bool TXGridInplaceEdit::HasPickList() const { return !grid_->Column(col_).pickList.empty(); }

int TXGridInplaceEdit::ButtonWidth() const { return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this); }

void TXGridInplaceEdit::resizeEvent(QResizeEvent* e) {
  QLineEdit::resizeEvent(e);
  if (button_) button_->setGeometry(width() - ButtonWidth(), 0, ButtonWidth(), height());
}

bool TXGridInplaceEdit::OverButton(const QPoint& global) const {
  return button_ && button_->isVisible() && button_->rect().contains(button_->mapFromGlobal(global));
}

void TXGridInplaceEdit::SetPressed(bool pressed) {
  if (pressed_ == pressed) return;
  pressed_ = pressed;
  if (button_) button_->update();
}

void TXGridInplaceEdit::ButtonDown(const QPoint& global) {
  if (style_ == TCellButtonStyle::None) return;
  if (dropped_) {
    CloseUp(false);
    return;
  }
  tracking_ = true;
  SetPressed(OverButton(global));
  if (style_ == TCellButtonStyle::PickList) DropDown();
}

void TXGridInplaceEdit::TrackButton(const QPoint& global) {
  if (!tracking_) return;
  SetPressed(OverButton(global));
  // Over the open list the mouse goes on in the list, as if pressed there.
  if (dropped_ && list_ && list_->viewport()->rect().contains(list_->viewport()->mapFromGlobal(global))) {
    tracking_ = false;
    SetPressed(false);
    if (QListWidgetItem* it = list_->itemAt(list_->viewport()->mapFromGlobal(global))) list_->setCurrentItem(it);
  }
}

void TXGridInplaceEdit::ButtonUp(const QPoint& global) {
  const bool wasPressed = pressed_ && OverButton(global);
  tracking_ = false;
  SetPressed(false);
  if (style_ == TCellButtonStyle::Ellipsis && wasPressed && grid_->OnElippsisclicked) {
    grid_->OnElippsisclicked(col_, grid_->currentRow() + 1);
  }
}

void TXGridInplaceEdit::ButtonUsed() {
  if (style_ == TCellButtonStyle::PickList) {
    if (dropped_) CloseUp(true);
    else DropDown();
  } else if (style_ == TCellButtonStyle::Ellipsis && grid_->OnElippsisclicked) {
    grid_->OnElippsisclicked(col_, grid_->currentRow() + 1);
  }
}

bool TXGridInplaceEdit::DropDownKey(const QKeyEvent* e) {
  if (!HasButtonArea()) return false;
  const bool alt = e->modifiers() & Qt::AltModifier;
  if (alt && (e->key() == Qt::Key_Down || e->key() == Qt::Key_Up)) {
    if (style_ == TCellButtonStyle::PickList) {
      if (dropped_) CloseUp(true);
      else DropDown();
    }
    return true;
  }
  if (e->key() == Qt::Key_Backspace && !alt && !(e->modifiers() & Qt::ControlModifier) && !dropped_) {
    if (!text().isEmpty()) {
      clear();
      emit textEdited(text());
    }
    grid_->Modified = true;
    return true;
  }
  return false;
}

void TXGridInplaceEdit::DropDown() {
  if (style_ != TCellButtonStyle::PickList || dropped_) return;
  TXGridColumn& c = grid_->columns_[static_cast<std::size_t>(col_)];
  std::vector<std::string> items = c.pickList;
  if (grid_->OnPicklistDropdown) {
    grid_->OnPicklistDropdown(col_, grid_->currentRow() + 1, items);
    c.pickList = items;
  }
  if (!list_) list_ = new TPopupListbox(this);
  list_->setFont(font());
  list_->setPalette(palette());
  list_->clear();
  list_->setAccessibleName(QStringLiteral("List of %1").arg(xgridinplaceedit_cpp::TitleOf(c)));
  for (const auto& s : items) list_->addItem(ToQt(s));
  const int n = static_cast<int>(items.size());
  const int rows = std::max(1, n < c.dropDownRows ? n : c.dropDownRows);
  const int itemHeight = n > 0 ? list_->sizeHintForRow(0) : QFontMetrics(font()).height();
  const int frame = 2 * list_->frameWidth();
  // The screen that shows the cell holds the whole list: no higher than it, in whole entries.
  const QRect cell(mapToGlobal(QPoint(0, 0)), size());
  const QRect screen = xgridinplaceedit_cpp::ScreenShowing(this, cell);
  const int shown = std::max(1, std::min(rows, (screen.height() - frame) / std::max(1, itemHeight)));
  const int bar = n > shown ? list_->verticalScrollBar()->sizeHint().width() : 0;
  // As wide as the editor, or wider to show the widest entry whole; no wider than the screen,
  // where an entry then cut gives its whole text as its tip (a screen reader reads it whole).
  int widest = 0;
  const QFontMetrics fm(list_->font());
  for (int i = 0; i < n; ++i) widest = std::max(widest, fm.horizontalAdvance(list_->item(i)->text()));
  const int width = std::min(std::max(this->width(), widest + 10 + frame + bar), screen.width());
  for (int i = 0; i < n; ++i) {
    QListWidgetItem* item = list_->item(i);
    if (fm.horizontalAdvance(item->text()) + 10 + frame + bar > width) item->setToolTip(item->text());
  }
  list_->setFixedSize(width, itemHeight * shown + frame);
  list_->setCurrentRow(-1);
  list_->clearSelection();
  // The last entry that begins with what the box holds is highlighted.
  const QString typed = text();
  for (int i = n - 1; i >= 0 && !typed.isEmpty(); --i) {
    if (list_->item(i)->text().startsWith(typed)) {
      list_->setCurrentRow(i);
      break;
    }
  }
  list_->move(xgridinplaceedit_cpp::DroppedAt(cell, list_->size(), screen));
  dropped_ = true;
  list_->show();
  list_->setFocus(Qt::PopupFocusReason);
  if (button_) button_->update();
}

void TXGridInplaceEdit::CloseUp(bool take) {
  if (!dropped_ || !list_) return;
  tracking_ = false;
  SetPressed(false);
  QListWidgetItem* it = list_->currentItem();
  const std::string entry = it && it->isSelected() ? FromQt(it->text()) : std::string();
  const bool picked = it && it->isSelected();
  dropped_ = false;
  list_->hide();
  if (button_) button_->update();
  // The keyboard comes back to the box (a click elsewhere then takes it where it went).
  QWidget* focus = QApplication::focusWidget();
  if (!focus || focus == list_) setFocus(Qt::PopupFocusReason);
  if (take && picked && !isReadOnly()) grid_->TakePickEntry(entry);
}

void TXGridInplaceEdit::ListHidden() {
  if (!dropped_) return;
  dropped_ = false;
  tracking_ = false;
  SetPressed(false);
  if (button_) button_->update();
}

void TXGridInplaceEdit::keyReleaseEvent(QKeyEvent* e) {
  QLineEdit::keyReleaseEvent(e);
  e->accept();  // heard here, not again by the grid the event would go on to
  grid_->KeyReleased(e);
}

void TXGridInplaceEdit::mousePressEvent(QMouseEvent* e) {
  QLineEdit::mousePressEvent(e);
  if (e->button() != Qt::LeftButton || (e->modifiers() & Qt::ShiftModifier) || text().isEmpty()) return;
  // More than half a character before the first one.
  const QPoint at = e->position().toPoint();
  const int first = fontMetrics().horizontalAdvance(text().left(1));
  if (cursorPositionAt(at) == 0 && cursorPositionAt(at + QPoint(first, 0)) == 0) end(false);
}

void TXGridInplaceEdit::ShowStartOfSelectedText() {
  const int n = static_cast<int>(text().size());
  if (n > 0 && selectionStart() == 0 && selectionLength() == n && cursorPosition() == n) setSelection(n, -n);
}

void TXGridInplaceEdit::focusInEvent(QFocusEvent* e) {
  QLineEdit::focusInEvent(e);  // the keys coming with Tab select the whole text
  ShowStartOfSelectedText();
}

void TXGridInplaceEdit::focusOutEvent(QFocusEvent* e) {
  // The list takes the keyboard while it is open; losing it to anything else closes the list.
  if (dropped_ && e->reason() != Qt::PopupFocusReason) CloseUp(false);
  QLineEdit::focusOutEvent(e);
}

}  // namespace ovix::shell
