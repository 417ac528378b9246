#include "printing/FieldDrawing.h"

#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Rounding.h"

namespace ovix {

namespace fielddrawing_cpp {

int R(double v) { return static_cast<int>(Round(static_cast<Extended>(v))); }
int Tr(double v) { return static_cast<int>(Trunc(static_cast<Extended>(v))); }

// The list a list record reads, or nullptr when there is none to read.
const StringList* ListOf(const TPageRec& rec, int& columns) {
  columns = rec.b[layout::FldLength];
  const int field = rec.I16(layout::FldField);
  if (columns <= 0 || !ValidFieldNumber(field) || GetFieldType(field) != dtList) return nullptr;
  const StringList* lst = GetFieldLst(field);
  return lst && !lst->empty() ? lst : nullptr;
}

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
    case layout::fcYesNo: text = FieldChecked(field) ? "Y" : "N"; break;
    case layout::fcFinal: text = FieldChecked(field) ? "FINAL" : ""; break;
    case layout::fcListCell:
    case layout::fcListCellRight: {
      int columns = 0;
      const StringList* lst = ListOf(rec, columns);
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
      const std::size_t rows = lst->size() / static_cast<std::size_t>(columns);
      for (std::size_t row = 0; row < rows; ++row) {
        Extended v = 0;
        if (!TryStrToFloat((*lst)[row * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column)], v)) v = 0;
        sum += v;
      }
      text = FormatFloat(code == layout::fcListSum0 ? "0" : "0.00", sum);
      break;
    }
    case layout::fcTrailingLoss:
      text = FieldAsText(field);
      if (!text.empty() && text[0] == '-') text = text.substr(1) + "/L";
      break;
    default:
      text = FieldAsText(field);
      if (!text.empty() && text[0] == '-') text.erase(0, 1);
      break;
  }
  return text.empty() ? " " : text;
}

void DrawStruckCents(Canvas& c, const Rect& box, double fontScl, double xs, double ys, bool whiteBackground,
                     std::uint32_t textBackground) {
  using namespace fielddrawing_cpp;
  c.pen = CanvasPen{0x000000, R(2 * ys), PenStyle::Solid};
  c.brush = CanvasBrush{whiteBackground ? 0xFFFFFFu : textBackground, BrushStyle::DiagCross};
  const int x = box.right + R(10 * xs), y = box.top + (box.bottom - box.top) / 2;
  c.Ellipse(Rect{x, y, x + R(5 * xs), y + R(5 * ys)});
  c.font = CanvasFont{"Arial", Tr(11 * fontScl + 0.2), 0, 0x000000, 0};
  c.brush.style = BrushStyle::Solid;
  const int w2 = c.TextWidth("00"), h2 = c.TextHeight("00");
  const FontMetrics m = c.Metrics();
  const int x2 = box.right + R(20 * xs), y2 = box.top + (box.bottom - box.top - h2) / 2;
  c.TextOut(x2, y2, "00");
  c.Line({x2, y2 + m.internalLeading}, {x2 + w2, y2 + h2 - m.descent + 1});
  c.Line({x2, y2 + h2 - m.descent}, {x2 + w2, y2 + m.internalLeading - 1});
}

void DrawCautionSign(Canvas& c, const Rect& r) {
  using namespace fielddrawing_cpp;
  const int h = (r.right - r.left) / 2;
  const int g = R(h * 0.2);
  c.brush = CanvasBrush{0xFFFF00, BrushStyle::Solid};
  c.Polygon({{r.left, r.top + h - g}, {r.left, r.top + h + g}, {r.left + h - g, r.bottom}, {r.left + h + g, r.bottom},
             {r.right, r.top + h + g}, {r.right, r.top + h - g}, {r.left + h + g, r.top}, {r.left + h - g, r.top}});
  const std::string text = "CAUTION";
  c.brush.style = BrushStyle::Clear;
  c.TextOut(r.left + h - c.TextWidth(text) / 2 - 1, r.top + h - c.TextHeight(text) / 2 - 1, text);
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
  const bool white = printing || rec.Kind() == 'E';
  const bool listCode = layout::IsListCode(code);
  const Align align = AlignOf(code);

  c.brush = CanvasBrush{white ? 0xFFFFFFu : layout::WindowColour, (flags & layout::bfTransparent) ? BrushStyle::Clear : BrushStyle::Solid};
  if (flags != layout::bfNoBox) c.pen = CanvasPen{0x000000, R(0.5 * ys), PenStyle::Solid};
  if (!listCode) {
    const int size = rec.b[layout::FldSize] ? rec.b[layout::FldSize] : 11;
    c.font = CanvasFont{"Arial", Tr(size * fontScl + 0.2), fsBold, 0x000000, 0};
  }
  Rect r = rect;
  if (flags & layout::bfWholeDollars) r.right -= R(40 * xs);
  const Rect box = r;
  if (!(flags & layout::bfNoBox)) c.Rectangle(r);
  if (flags & layout::bfIndent) r.left += Tr(25 * xs);
  if (flags & layout::bfLower) r.top += Tr(40 * ys);
  if (flags & layout::bfNarrow) {
    r.right -= Tr(65 * xs);
    r.left += Tr(155 * xs);
  }
  if (flags & layout::bfRightIn) r.right -= Tr(100 * xs);
  if (flags & layout::bfLeftIn) r.left += Tr(230 * xs);
  if (flags != layout::bfNoBox) r = Rect{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};

  if (align != Align::None) {
    const std::string text = FieldRecordText(rec);
    const int margin = flags == layout::bfNoBox ? 0 : R(10 * xs);
    const int w = c.TextWidth(text), h = c.TextHeight(text);
    const int y = r.top + (r.bottom - r.top - h) / 2;
    int x = r.left + margin;
    if (align == Align::Right) x = r.right - margin - w;
    if (align == Align::Centre) x = r.left + (r.right - r.left - w) / 2;
    c.TextRect(r, x, y, text);
  }
  if (flags & layout::bfWholeDollars) DrawStruckCents(c, box, fontScl, xs, ys, white);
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
    default: break;
  }
}

}  // namespace ovix
