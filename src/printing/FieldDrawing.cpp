/*
 * Works out what a layout's field record shows and draws it on a Canvas. ReportDrawField leads the
 * way for a value: it sets brush, pen and font from the record, lets LayOutValueBox split the
 * rectangle into box and text area, gets the string from FieldRecordText and passes it to
 * DrawValueText, which shrinks it with FitFont and places it with ValueBaseline. The canvas's pen,
 * brush and font are shared state that these steps change, so their order matters.
 * FieldRecordHoldsData reads the same records without drawing, and ReportSetFieldType works on the
 * store alone.
 */
#include "printing/FieldDrawing.h"

#include <algorithm>

#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Rounding.h"

namespace ovix {

namespace fielddrawing_cpp {

// R rounds and Tr cuts off the fraction, so they are not interchangeable: 35 units at a scale of
// 2.5 make 87.5, which Tr turns into 87.
int R(double v) { return static_cast<int>(Round(static_cast<Extended>(v))); }
int Tr(double v) { return static_cast<int>(Trunc(static_cast<Extended>(v))); }

// The list a list record reads, or nullptr when there is none to read.
const StringList* ListOf(const TPageRec& rec, int& columns) {
  // Set even when nullptr is returned, as a caller may use it before testing the list.
  columns = rec.b[layout::FldLength];
  const int field = rec.I16(layout::FldField);
  // Refusing zero columns here is what lets the callers divide the list's size by the column
  // count.
  if (columns <= 0 || !ValidFieldNumber(field) || GetFieldType(field) != dtList) return nullptr;
  const StringList* lst = GetFieldLst(field);
  return lst && !lst->empty() ? lst : nullptr;
}

// Has a None that TextAlign lacks, for codes whose record draws no text.
enum class Align { None, Left, Right, Centre };

Align AlignOf(int code) {
  switch (code) {
    case 0: case 3: case 4: case 5: case 13: case 9: return Align::Left;
    case 1: case 2: case 17: case 32: case 33: case 34: return Align::Right;
    case 6: case 7: case 12: case 14: case 15: return Align::Centre;
    default: return Align::None;
  }
}

}  // namespace fielddrawing_cpp

std::string FieldRecordText(const TPageRec& rec) {
  using namespace fielddrawing_cpp;
  const int field = rec.I16(layout::FldField);
  const int code = rec.b[layout::FldCode];
  std::string text;
  switch (code) {
    case layout::fcLoss: text = GetFieldVal(field) < 0 ? "L" : " "; break;
    case layout::fcYesNo:
      // A non-zero answer byte is printed as that character, whatever the field holds; only a zero
      // byte lets the field choose Y or N.
      if (rec.b[layout::FldAnswer]) text = std::string(1, static_cast<char>(rec.b[layout::FldAnswer]));
      else text = FieldChecked(field) ? "Y" : "N";
      break;
    case layout::fcFinal: text = FieldChecked(field) ? "FINAL" : ""; break;
    case layout::fcListCell:
    case layout::fcListCellRight: {
      int columns = 0;
      const StringList* lst = ListOf(rec, columns);
      // Cells lie row after row: with 7 columns, row 2 and column 3 give 2 * 7 + 3 = 17. An index
      // past the end leaves the text empty, which comes back as a blank.
      const long index = static_cast<long>(layout::RowIndexOf(rec)) * columns + rec.I16(layout::FldHelp);
      if (lst && rec.I16(layout::FldHelp) >= 0 && index < static_cast<long>(lst->size())) text = (*lst)[static_cast<std::size_t>(index)];
      break;
    }
    case layout::fcListSum0:
    case layout::fcListSum2: {
      int columns = 0;
      const StringList* lst = ListOf(rec, columns);
      const int column = rec.I16(layout::FldHelp);
      if (!lst || column < 0 || column >= columns) break;
      Extended sum = 0;
      // Whole division leaves out an unfinished last row: 23 cells in 7 columns count as 3 rows,
      // and the last 2 cells are not summed.
      const std::size_t rows = lst->size() / static_cast<std::size_t>(columns);
      for (auto row = static_cast<std::size_t>(std::max<int>(rec.I16(layout::FldSumFrom), 0)); row < rows; ++row) {
        Extended v = 0;
        // A cell that is no number counts as zero, whatever the failed conversion left in v.
        if (!TryStrToFloat((*lst)[row * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column)], v)) v = 0;
        sum += v;
      }
      text = FormatFloat(code == layout::fcListSum0 ? "0" : "0.00", sum);
      break;
    }
    // A negative value loses its sign and gains a mark: "-250" becomes "250/L".
    case layout::fcTrailingLoss:
      text = FieldAsText(field);
      if (!text.empty() && text[0] == '-') text = text.substr(1) + "/L";
      break;
    // The sign is dropped without a mark, so "-250" shows as "250"; a record of code fcLoss on the
    // same field is what shows the "L".
    default:
      text = FieldAsText(field);
      if (!text.empty() && text[0] == '-') text.erase(0, 1);
      break;
  }
  return text.empty() ? " " : text;
}

bool FieldRecordHoldsData(const TPageRec& rec) {
  using namespace fielddrawing_cpp;
  const int field = rec.I16(layout::FldField);
  const int code = rec.b[layout::FldCode];
  if (!ValidFieldNumber(field)) return false;
  // Cells of spaces count as empty. This also makes the " " that FieldRecordText gives for a
  // missing cell count as no data.
  const auto filled = [](const std::string& cell) { return cell.find_first_not_of(' ') != std::string::npos; };
  switch (code) {
    case layout::fcList: {
      if (GetFieldType(field) != dtList || !GetFieldLst(field)) return false;
      const StringList& lst = *GetFieldLst(field);
      return std::any_of(lst.begin(), lst.end(), filled);
    }
    case layout::fcListCell:
    case layout::fcListCellRight: return filled(FieldRecordText(rec));
    case layout::fcListSum0:
    case layout::fcListSum2: {
      int columns = 0;
      const StringList* lst = ListOf(rec, columns);
      const int column = rec.I16(layout::FldHelp);
      if (!lst || column < 0 || column >= columns) return false;
      // Looks at the cells themselves, with the same rows and column as the total in
      // FieldRecordText, because the total's text reads as a number even when all its cells are
      // blank.
      const std::size_t rows = lst->size() / static_cast<std::size_t>(columns);
      for (auto row = static_cast<std::size_t>(std::max<int>(rec.I16(layout::FldSumFrom), 0)); row < rows; ++row)
        if (filled((*lst)[row * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column)])) return true;
      return false;
    }
    default: return IsNotNull(field);
  }
}

// The 0.2 lifts a product just short of a whole size: 11 at 1.35 is 14.85, plus 0.2 makes 15.05,
// so 15; 11 at 1.5 is 16.5, plus 0.2 makes 16.7, so 16.
int ScaledFontSize(int size, double fontScl) { return fielddrawing_cpp::Tr((size ? size : 11) * fontScl + 0.2); }

// Draws to the right of the box, outside it, and leaves its own pen, brush and font on the canvas.
void DrawStruckCents(Canvas& c, const Rect& box, int figuresSize, double xs, double ys, bool whiteBackground,
                     std::uint32_t figuresBackground) {
  using namespace fielddrawing_cpp;
  c.pen = CanvasPen{0x000000, R(2 * ys), PenStyle::Solid};
  c.brush = CanvasBrush{whiteBackground ? 0xFFFFFFu : StruckCentsYellow, BrushStyle::DiagCross};
  const int x = box.right + R(10 * xs), y = box.top + (box.bottom - box.top) / 2;
  c.Ellipse(Rect{x, y, x + R(5 * xs), y + R(5 * ys)});
  c.font = CanvasFont{"Arial", figuresSize, 0, 0x000000, 0};
  c.brush = CanvasBrush{whiteBackground ? 0xFFFFFFu : figuresBackground, BrushStyle::Solid};
  // Measured only now, since width and metrics depend on the font set above.
  const int w2 = c.TextWidth("00");
  const FontMetrics m = c.Metrics();
  // The figures centred on the box as its value's are, struck from corner to corner.
  const int x2 = box.right + R(20 * xs), baseline = ValueBaseline(Rect{x2, box.top, x2 + w2, box.bottom}, m);
  // TextOut takes the top of the text, hence the ascent taken off the baseline.
  c.TextOut(x2, baseline - m.ascent, "00");
  const int top = baseline - m.capHeight;
  c.Line({x2, top}, {x2 + w2, baseline + 1});
  c.Line({x2, baseline}, {x2 + w2, top - 1});
}

void DrawCautionSign(Canvas& c, const Rect& r) {
  using namespace fielddrawing_cpp;
  // Half the width serves as the middle in both directions, so the octagon is regular in its
  // placing only for a square rectangle. At a width of 100, h is 50 and g is 10, and each straight
  // side runs from 40 to 60.
  const int h = (r.right - r.left) / 2;
  const int g = R(h * 0.2);
  c.brush = CanvasBrush{0xFFFF00, BrushStyle::Solid};
  c.Polygon({{r.left, r.top + h - g}, {r.left, r.top + h + g}, {r.left + h - g, r.bottom}, {r.left + h + g, r.bottom},
             {r.right, r.top + h + g}, {r.right, r.top + h - g}, {r.left + h + g, r.top}, {r.left + h - g, r.top}});
  // The word in bold, as large as fits the sign's middle band.
  const std::string text = "CAUTION";
  c.brush.style = BrushStyle::Clear;
  // The name and starting size are those already on the canvas; the loop below only reduces the
  // size, and the reduced font stays set afterwards.
  c.font.style = fsBold;
  while (c.font.size > 1 && c.TextWidth(text) > (r.right - r.left) * 8 / 10) --c.font.size;
  c.TextRect(r, r.left + h - c.TextWidth(text) / 2 - 1, r.top + h - c.TextHeight(text) / 2 - 1, text);
}

ValueBox LayOutValueBox(const Rect& rect, int flags, double xs, double ys, bool formView) {
  using namespace fielddrawing_cpp;
  ValueBox v;
  Rect r = rect;
  // Taken off before v.box is stored, so the drawn box itself ends early; the later shifts move
  // only the text. At scales of 1, a rectangle ending at 500 with bfWholeDollars and bfRightIn has
  // its box end at 460 and its text at 360, then 359 after the inset below.
  if (flags & layout::bfWholeDollars) r.right -= R(40 * xs);
  v.box = r;
  v.outlined = !(flags & layout::bfNoBox);
  if (flags & layout::bfIndent) r.left += Tr((formView ? 35 : 25) * xs);
  if (flags & layout::bfLower) r.top += Tr(40 * ys);
  if (flags & layout::bfNarrow) {
    r.right -= Tr(65 * xs);
    r.left += Tr(155 * xs);
  }
  if (flags & layout::bfRightIn) r.right -= Tr(100 * xs);
  if (flags & layout::bfLeftIn) r.left += Tr(230 * xs);
  // Compares the whole flags value: only bfNoBox alone skips the inset and margin. Combined with
  // another flag it drops the outline but keeps both.
  if (flags != layout::bfNoBox) {
    r = Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
    v.margin = R(10 * xs);
  }
  v.text = r;
  return v;
}

void DrawValueText(Canvas& c, const Rect& area, std::string_view text, TextAlign align, int margin) {
  // The shifts in LayOutValueBox can use up a small rectangle: bfNarrow takes 220 units of width,
  // so a narrower one leaves nothing to draw in.
  if (area.Width() <= 0 || area.Height() <= 0) return;
  const CanvasFont font = c.font;
  c.brush.style = BrushStyle::Clear;
  // A pixel is kept for the last glyph of a right-aligned text (below).
  const FittedText fitted = FitFont(c, text, area.Width() - 2 * margin - 1, area.Height());
  const int w = fitted.width;
  const FontMetrics& m = fitted.metrics;
  // Gives way only when the text is still too wide at the size FitFont stopped at: an area of 100
  // and a text of 90 cut a margin of 10 to 5, and a text of 120 cuts it to 0. The margin passed in
  // must not be negative, as std::clamp needs ordered bounds.
  margin = std::clamp((area.Width() - w) / 2, 0, margin);
  int x = area.left + margin;
  // A right-aligned text ends a pixel inside, as its last glyph may reach past its advance.
  if (align == TextAlign::Right) x = area.right - margin - w - 1;
  if (align == TextAlign::Centre) x = area.left + (area.Width() - w) / 2;
  c.TextRect(area, x, ValueBaseline(area, m) - m.ascent, text);
  // Only the font is put back; the brush stays clear.
  c.font = font;
}

FittedText FitFont(Canvas& c, std::string_view text, int width, int height) {
  int w = c.TextWidth(text);
  FontMetrics m = c.Metrics();
  // Captures by reference, so each call tests the latest width and metrics.
  auto fits = [&] { return w <= width && m.capHeight + m.descent <= height; };
  if (fits() || c.font.size <= SmallestPoints) return {w, m};
  // A text's width grows with its size: the size its width asks for first, then a point
  // smaller at a time while the rounding of the font's metrics still leaves it too wide.
  int size = c.font.size - 1;
  // Size 12 with a text 200 wide and room for 150 starts at 12 * 150 / 200 = 9. An empty text
  // skips the division, and a text that is only too tall starts one point down.
  if (w > width && w > 0) size = std::min(size, static_cast<int>(static_cast<long long>(c.font.size) * std::max(width, 0) / w));
  // Starting no lower than SmallestPoints and stepping down by one guarantees an end, even when
  // the text never fits.
  for (size = std::max(size, SmallestPoints);; --size) {
    c.font.size = size;
    w = c.TextWidth(text);
    m = c.Metrics();
    if (fits() || size <= SmallestPoints) return {w, m};
  }
}

int ValueBaseline(const Rect& area, const FontMetrics& m) {
  // The capitals centred on the height; raised only as far as a descender needs to stay
  // inside, never so far that the capitals leave the top.
  int baseline = area.top + (area.Height() + m.capHeight) / 2;
  // With an area from 0 to 12, capitals of 10 and a descent of 3, the centred baseline 11 would
  // reach 14. The foot asks for 9, but the capitals need 10, so 10 is used and the descender is
  // clipped.
  if (baseline + m.descent > area.bottom) baseline = std::max(area.bottom - m.descent, area.top + m.capHeight);
  return baseline;
}

void ReportDrawField(char field, const TPageRec& rec, Canvas& c, const Rect& rect, double fontScl, double xs, double ys) {
  using namespace fielddrawing_cpp;
  if (field == '1') {
    DrawCautionSign(c, rect);
    return;
  }
  if (field != 'S' && field != 'E') return;
  const int code = rec.b[layout::FldCode];
  const int flags = rec.b[layout::FldFlags];
  const bool printing = !c.isFormView;
  // Only an "S" record on the form view gets the window colour.
  const bool white = printing || rec.Kind() == 'E';
  const bool listCode = layout::IsListCode(code);
  const Align align = AlignOf(code);

  c.brush = CanvasBrush{white ? 0xFFFFFFu : layout::WindowColour, (flags & layout::bfTransparent) ? BrushStyle::Clear : BrushStyle::Solid};
  if (flags != layout::bfNoBox) c.pen = CanvasPen{0x000000, R(0.5 * ys), PenStyle::Solid};
  // Records with a list code keep the font the caller has set on the canvas.
  if (!listCode) {
    c.font = CanvasFont{"Arial", ScaledFontSize(rec.b[layout::FldSize], fontScl), fsBold, 0x000000, 0};
  }
  const ValueBox v = LayOutValueBox(rect, flags, xs, ys);
  if (v.outlined) c.Rectangle(v.box);
  // A code without an alignment still gets its box, but no text.
  if (align != Align::None) {
    DrawValueText(c, v.text, FieldRecordText(rec),
                  align == Align::Right ? TextAlign::Right : align == Align::Centre ? TextAlign::Centre : TextAlign::Left,
                  v.margin);
  }
  // Drawn last because it replaces the pen, brush and font, and placed from v.box, so shifts of
  // the text do not move the cents.
  if (flags & layout::bfWholeDollars) DrawStruckCents(c, v.box, ScaledFontSize(11, fontScl), xs, ys, white);
}

// When it returns false, align is left as the caller had it.
bool ValueAlignment(int code, TextAlign& align) {
  using namespace fielddrawing_cpp;
  switch (AlignOf(code)) {
    case Align::Left: align = TextAlign::Left; return true;
    case Align::Right: align = TextAlign::Right; return true;
    case Align::Centre: align = TextAlign::Centre; return true;
    case Align::None: break;
  }
  return false;
}

void ReportSetFieldType(int tag, std::uint8_t type) {
  if (!ValidFieldNumber(tag)) return;
  // A layout never turns a table or a worksheet into a plain field: that would throw
  // away its rows.
  const TDataType now = GetFieldType(tag);
  if (now == dtList || now == dtWorksheet) return;
  switch (type) {
    case 0: case 4: case 5: SetFieldType(tag, dtSmallStr); break;
    case 1: SetFieldType(tag, dtCurrency); break;
    case 2: SetFieldType(tag, dtCurrencyCnt); break;
    case 3: SetFieldType(tag, dtNumeric); break;
    case 6: case 14: case 15: SetFieldType(tag, dtCheckBox); break;
    // Other codes leave the field's type as it is.
    default: break;
  }
}

}  // namespace ovix
