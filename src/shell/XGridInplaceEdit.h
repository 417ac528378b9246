#pragma once
// The table grid's cell editor: an edit box that carries, in a column with a cell button, a
// drop-down arrow that opens the column's pick list or an ellipsis button that asks the screen
// to do something for the cell; and the pick list itself, which finds an entry as its first
// letters are typed.
#include <QAbstractButton>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QString>
#include <functional>

class QPainter;
class QStyleOption;
class QStyleOptionButton;

namespace ovix::shell {

class TXGrid;
class TXGridInplaceEdit;

enum class TCellButtonStyle { None, Ellipsis, PickList };

// Draws a cell button into `rect`: the drop-down arrow (inactive when not `enabled`) or the
// ellipsis, pushed while `pressed`.
void PaintCellButton(QPainter* p, const QWidget* widget, const QRect& rect, TCellButtonStyle style, bool enabled,
                     bool pressed);
// The style's option of such a button.
void InitCellButtonOption(QStyleOptionButton* opt, const QWidget* widget, const QRect& rect, bool enabled,
                          bool pressed);

// The drop-down list of a pick-list column: a pop-up that takes the keyboard while it is open
// (so assistive technology follows the entry it highlights). Typed characters find the first
// entry that begins with them; a pause of more than two seconds starts a new search.
class TPopupListbox : public QListWidget {
 public:
  explicit TPopupListbox(TXGridInplaceEdit* editor);

  static constexpr int MaxSearch = 32;
  static constexpr qint64 SearchPauseMs = 2000;
  const QString& SearchText() const { return search_; }
  // The clock of the search in milliseconds (a test sets its own).
  std::function<qint64()> Clock;

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void hideEvent(QHideEvent* e) override;

 private:
  void Search(const QString& ch);
  TXGridInplaceEdit* editor_;
  QString search_;
  qint64 lastKey_ = 0;
};

// The button at the editor's right edge. It never takes the keyboard; a screen reader finds
// it as a button of the editor, named for its column, and can press it.
class TXGridCellButton : public QAbstractButton {
 public:
  explicit TXGridCellButton(TXGridInplaceEdit* editor);
  // How the button is drawn now (the style's option for it; the ellipsis draws its own dots).
  void InitOption(QStyleOption* option) const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

 private:
  TXGridInplaceEdit* editor_;
};

class TXGridInplaceEdit : public QLineEdit {
 public:
  TXGridInplaceEdit(TXGrid* grid, int col, QWidget* parent);

  TXGrid* Grid() const { return grid_; }
  int Col() const { return col_; }
  TCellButtonStyle ButtonStyle() const { return style_; }
  bool HasButtonArea() const;
  bool Dropped() const { return dropped_; }
  bool Pressed() const { return pressed_; }
  bool Tracking() const { return tracking_; }
  // The button, or null in a column without one.
  TXGridCellButton* Button() const { return button_; }
  // The drop-down list, made when it is first opened and kept.
  TPopupListbox* List() const { return list_; }
  // Whether the column has entries to pick from (the arrow is drawn inactive when not).
  bool HasPickList() const;
  // The width of the button: that of a vertical scroll bar.
  int ButtonWidth() const;
  // The text the cell held when the editor opened on it; Escape brings it back.
  const QString& OpenedText() const { return openedText_; }
  void SetOpenedText(const QString& text) { openedText_ = text; }
  // With its whole text selected (as it opens on a cell, or the keys come back to it), the
  // caret stands at the text's start, the selection running back to it: a text wider than the
  // cell shows its first letters, and what is typed still replaces it all.
  void ShowStartOfSelectedText();

  // Opens the pick list under the editor (above it near the screen's bottom edge).
  void DropDown();
  // Closes the list; with `take`, the highlighted entry goes into the cell and the grid moves on.
  void CloseUp(bool take);
  // The drop-down keys of a column with a cell button: Alt+Down and Alt+Up open or close the
  // list, Backspace empties the box while the list is closed. True when the key was used.
  bool DropDownKey(const QKeyEvent* e);

  // The mouse on the button: pressed, moved while held, released (global positions).
  void ButtonDown(const QPoint& global);
  void TrackButton(const QPoint& global);
  void ButtonUp(const QPoint& global);
  // The button used without the mouse (assistive technology): opens or closes the list, or
  // raises the ellipsis event.
  void ButtonUsed();
  bool OverButton(const QPoint& global) const;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  // A click into the room before an amount (it stands at the right of its cell) is a click
  // into the cell, not before its first digit: the caret goes to the end of the text, where a
  // click past the end of a text at the left of its cell puts it. A click on the text puts the
  // caret between the characters clicked.
  void mousePressEvent(QMouseEvent* e) override;
  // A key let go in the editor is the grid's too (its screen's rules on the keys typed).
  void keyReleaseEvent(QKeyEvent* e) override;

 private:
  void SetPressed(bool pressed);
  void ListHidden();
  friend class TPopupListbox;
  TXGrid* grid_;
  int col_;
  TCellButtonStyle style_ = TCellButtonStyle::None;
  TXGridCellButton* button_ = nullptr;
  TPopupListbox* list_ = nullptr;
  bool dropped_ = false;
  bool pressed_ = false;
  bool tracking_ = false;
  QString openedText_;
};

}  // namespace ovix::shell
