#pragma once
// How field records of the layouts show their values: the value-drawing of the main
// window, which every report uses (the form view, the print preview and the printer).
#include <cstdint>
#include <string>

#include "printing/Canvas.h"
#include "printing/LayoutFormat.h"

namespace ovix {

// The text a field record shows by its code; " " when there is nothing to show.
std::string FieldRecordText(const TPageRec& rec);

// Draws a field record ("S", or "E" drawn as a value) or a caution mark ("1") in the
// rectangle. The canvas's isFormView tells the form view from paper.
void ReportDrawField(char field, const TPageRec& rec, Canvas& canvas, const Rect& r, double fontScl, double xScl,
                     double yScl);

// Gives a field the store type that a layout's code implies (codes 0-6, 14, 15).
void ReportSetFieldType(int tag, std::uint8_t type);

// The decimal point and the struck-through "00" right of a whole-dollar box.
void DrawStruckCents(Canvas& c, const Rect& box, double fontScl, double xScl, double yScl, bool whiteBackground,
                     std::uint32_t textBackground = 0xFFFFD9);

// The yellow octagon with "CAUTION".
void DrawCautionSign(Canvas& c, const Rect& r);

}  // namespace ovix
