// The application's style with kept pictures of what it draws most: a screen shows many
// edit boxes, buttons, tick boxes, option buttons, group boxes and plain labels of a few
// looks, and the style draws each one anew (antialiased outlines, gradients, text shaping).
#pragma once

#include <QProxyStyle>

namespace ovix::shell {

// Passes everything to the style it wraps, except that the costly pieces (an edit box's
// sunken panel, a button's bevel, tick box and option button marks, a group box's frame, a
// scroll bar, an item's text and an item view's text items) are drawn once per look into a
// picture and copied after that (a picture that covers all it holds is copied as it is). A look is
// everything the wrapped style draws the piece from: its size, state, palette, direction,
// pixel ratio and the option's own fields (and for text: the text, font, rectangle,
// alignment and colour). A piece is drawn directly wherever a copy could differ: a painter
// that is scaled, rotated, see-through, off the raster engine, or composes otherwise, and
// text whose glyphs are not drawn in grey levels. A copy is laid over the window as the
// piece would be; where an antialiased edge pixel is blended, the two steps may round one
// colour unit apart.
class TStylePictures : public QProxyStyle {
 public:
  // Takes ownership of base.
  explicit TStylePictures(QStyle* base);
  ~TStylePictures() override;

  void drawPrimitive(PrimitiveElement pe, const QStyleOption* opt, QPainter* p, const QWidget* w) const override;
  void drawItemText(QPainter* p, const QRect& rect, int flags, const QPalette& pal, bool enabled, const QString& text,
                    QPalette::ColorRole textRole = QPalette::NoRole) const override;
  // An item view's item (a table cell, a list or tree entry) that shows only text: its
  // background, selection and text are kept per look of the item.
  void drawControl(ControlElement element, const QStyleOption* opt, QPainter* p, const QWidget* w) const override;
  // A scroll bar, kept per look (its gradients and lines are drawn anew otherwise).
  void drawComplexControl(ComplexControl cc, const QStyleOptionComplex* opt, QPainter* p,
                          const QWidget* w) const override;
  // A titled group box's parts, kept per option and font: finding them measures the title.
  QRect subControlRect(ComplexControl cc, const QStyleOptionComplex* opt, SubControl sc,
                       const QWidget* w) const override;

  // Pictures held now (pieces and texts), for tests that check a look is kept or not.
  int PictureCount() const;

 private:
  struct Data;
  Data* d_;
};

// Sets the application's style to one that keeps pictures, wrapping a fresh instance of the
// style in use. Only Qt's own Fusion and Windows styles draw these pieces from their options
// alone; a style of the desktop may animate them from what it keeps per widget, so under such
// a style nothing changes. Returns the style set, or null.
QStyle* InstallStylePictures();

}  // namespace ovix::shell
