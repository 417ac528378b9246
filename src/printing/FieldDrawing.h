#pragma once
// How field records of the layouts show their values: the value-drawing of the main
// window, which every report uses (the form view, the print preview and the printer).
#include <cstdint>
#include <string>
#include <string_view>

#include "printing/Canvas.h"
#include "printing/LayoutFormat.h"

namespace ovix {

// The text a field record shows by its code; " " when there is nothing to show.
std::string FieldRecordText(const TPageRec& rec);

// Whether the return holds what a field record prints: its field, or for a list record the
// cell of its row (any row of a column total, every cell of a whole list). The answer a
// yes/no or loss box prints of an empty field, and the zero of an empty column's total,
// hold nothing.
bool FieldRecordHoldsData(const TPageRec& rec);

// Draws a field record ("S", or "E" drawn as a value) or a caution mark ("1") in the
// rectangle. The canvas's isFormView tells the form view from paper.
void ReportDrawField(char field, const TPageRec& rec, Canvas& canvas, const Rect& r, double fontScl, double xScl,
                     double yScl);

// Where a field value stands, by the record's box flags: the box drawn round it (a
// whole-dollar box ends 40 units early for its cents) and the rectangle its text keeps
// to. The form view indents its texts a little further.
struct ValueBox {
  Rect box;
  bool outlined = false;
  Rect text;
  int margin = 0;  // between the text's rectangle and the text, on the aligned side
};
ValueBox LayOutValueBox(const Rect& r, int flags, double xScl, double yScl, bool formView = false);

// The smallest size a text is made to fit at: below it a text is clipped to its box.
constexpr int SmallestPoints = 3;

// Makes the canvas's font smaller, when the text does not fit the width (or its capitals
// and descent the height) at its size, to the largest size at which it fits, down to
// SmallestPoints. Gives the text's width and the font's metrics at the size it leaves, so
// that the text is measured once.
struct FittedText {
  int width = 0;
  FontMetrics metrics;
};
FittedText FitFont(Canvas& c, std::string_view text, int width, int height);

// A value's text in its rectangle, in the canvas's font: on a clear background (its box
// is filled already), its capitals centred on the rectangle's height, aligned with the
// margin (a tight fit uses the margin first). A text too long for its box is drawn
// smaller until it fits (FitFont), so that no part of it is cut off. The canvas's font is
// left as it was.
void DrawValueText(Canvas& c, const Rect& area, std::string_view text, TextAlign align, int margin);

// Where a value's baseline stands in its rectangle: its capitals (the height the font's
// figures share) centred on the rectangle's height, unless a descender would then pass
// the foot.
int ValueBaseline(const Rect& area, const FontMetrics& m);

// How a field record's code aligns its value: left, right or centred; false for codes
// that draw no value.
bool ValueAlignment(int code, TextAlign& align);

// Gives a field the store type that a layout's code implies (codes 0-6, 14, 15).
void ReportSetFieldType(int tag, std::uint8_t type);

// The light yellow the paper-form view draws the struck cents of a whole-dollar box on.
inline constexpr std::uint32_t StruckCentsYellow = 0xFFFFD9;

// The size of a layout's font at a page's font scale: Trunc(`size` x `fontScl` + 0.2), a
// size of 0 being 11.
int ScaledFontSize(int size, double fontScl);

// The decimal point and the struck-through "00" right of a whole-dollar box: on white on paper;
// on the screen (the paper-form view) the point on light yellow and the "00" on
// `figuresBackground` (light yellow but for the boxes the view marks out). The "00" is drawn
// in Arial of `figuresSize`: a drawn value's at size 11 scaled, a box of the view's at its
// record's size scaled, as its value.
void DrawStruckCents(Canvas& c, const Rect& box, int figuresSize, double xScl, double yScl, bool whiteBackground,
                     std::uint32_t figuresBackground = StruckCentsYellow);

// The yellow octagon with "CAUTION".
void DrawCautionSign(Canvas& c, const Rect& r);

}  // namespace ovix
