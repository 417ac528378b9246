#pragma once
// A caption drawn whole in a narrow room over as many lines as it takes: the navigator's
// entries, the worksheet panel's lines and the file dialog's folders.
#include <QFont>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTextLayout>

#include "shell/WholeView.h"

class QAbstractItemView;
class QPainter;

namespace ovix::shell {

// The caption's lines, broken between words (at a blank or after a hyphen) to its room
// (`width`), laid out from (0, 0): a word that fits the room never breaks, in any font. Where a
// word is wider than the room, the letters are set a little closer (to 90 %), and then the
// caption a little smaller (to 84 %), as far as makes it fit; where nothing does, the caption
// keeps its font, and only a word wider than the room in it is broken, where the room ends.
class TCaptionLines {
 public:
  TCaptionLines(const QString& text, const QFont& font, int width);
  // The height of its lines, at least that of one line of the font.
  int Height() const { return height_; }
  void Draw(QPainter* p, QPoint at) const;
  // The text of each line.
  QStringList Texts() const;
  // The font the lines are drawn in: the caption's own, or its letters set closer.
  QFont Font() const { return layout_.font(); }

 private:
  QTextLayout layout_;
  QStringList lines_;
  int height_ = 0;
};

// Draws each entry of a list, or of a tree of one column, whole: its text over as many lines
// as the room from where the text starts (past a tree's branches and the entry's icon) to the
// view's side takes, broken as a caption is, with a little room above and below; the style
// draws the entry's selection, focus and icon as for any view, and the view never needs to
// scroll to the side. A tree lays its rows out again on a new width (a list set to adjust does
// so by itself), and keeps the entry it is on in view on a new size.
class TWholeCaptionDelegate final : public TViewFilter<QAbstractItemView, QStyledItemDelegate> {
 public:
  explicit TWholeCaptionDelegate(QAbstractItemView* view);
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  // A tree's viewport resized.
  bool ViewEvent(QAbstractItemView& view, QEvent* e) override;
  // Where the entry's row begins in the view: past a tree's branches.
  int Left(const QModelIndex& index) const;
  // The width the entry's text has in its row, `row.rect`: past its icon, less the margins
  // the style keeps at the text's sides.
  QRect TextPlace(const QStyleOptionViewItem& row) const;
  // The same for the entry's row as the view places it, at least 20 pixels.
  int Room(const QStyleOptionViewItem& option, const QModelIndex& index) const;

  QAbstractItemView* view_;
};

}  // namespace ovix::shell
