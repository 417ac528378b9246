#pragma once
// A caption drawn whole in a narrow room over as many lines as it takes: the navigator's
// entries and the worksheet panel's lines.
#include <QFont>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTextLayout>

class QPainter;

namespace ovix::shell {

// The caption's lines, broken between words (at a blank or after a hyphen) to its room
// (`width`), laid out from (0, 0). Where a word is wider than the room, the letters are set a
// little closer (to 90 %) when that makes it fit; only a word wider than the whole room even so
// is broken where it must be.
class TCaptionLines {
 public:
  TCaptionLines(const QString& text, const QFont& font, int width);
  // The height of its lines, at least that of one line of the font.
  int Height() const { return height_; }
  void Draw(QPainter* p, QPoint at) const;
  // The text of each line.
  QStringList Texts() const;

 private:
  QTextLayout layout_;
  int height_ = 0;
};

}  // namespace ovix::shell
