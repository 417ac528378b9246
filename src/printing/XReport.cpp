/*
 * Builds a printout as one flat list of fixed-size records and plays that list back on a canvas.
 * AddScriptPages reads a named layout, decides from the return's data which of its pages print,
 * and appends copies of their records behind a header record per output page; the page index
 * stores where the headers stand, and texts live in a separate list the records refer to by
 * number. DrawPage seeks a page and walks the records up to the next header, so a record is drawn
 * with the position, font, pen and alignment that earlier ones left behind. Field values, edit
 * boxes and jumps are left to callbacks, which have to be set before drawing. Print calls DrawPage
 * for the chosen pages, and margins and pixel sizes come from the installed printer or, without
 * one, from screen values.
 */
#include "printing/XReport.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "printing/LayoutReader.h"
#include "printing/LayoutResources.h"
#include "printing/FieldDrawing.h"
#include "printing/Pictures.h"
#include "store/FieldStore.h"
#include "store/MessageBoxes.h"
#include "store/Rounding.h"
#include "store/TextVariables.h"

namespace ovix {

std::shared_ptr<TXReport> CurrentReport;
// Used when no printer is installed or the printer reports no positive resolution: 96 / 25.4 gives
// about 3.78 pixels a millimetre.
int ScreenPixelsPerInch = 96;

namespace xreport_cpp {

// A plain pointer that is not deleted here, so whoever installs a printer keeps it alive. Null
// means there is none; metrics then fall back to a 210 by 297 sheet without borders.
ReportPrinter* installedPrinter = nullptr;

// Already past the capacity before anything is added, so the first layout page of a call that is
// placed by fill fails the room test and opens a new output page.
constexpr int FillAtCallStart = 2 * layout::PageCapacity;
// Layout units left free above an absolute page that is stacked under other content. It moves the
// origin of that page's records and is not counted in the fill.
constexpr int kAbsoluteGap = 20;
// Device coordinates beyond this are off any page.
constexpr long long kFar = 100000000;

// R rounds and Tr cuts off the fraction: 3.78 pixels become 4 with R and 3 with Tr. Boxes and
// offsets between records mostly use R, so mixing the two can shift things by a pixel.
int R(double v) { return static_cast<int>(Round(static_cast<Extended>(v))); }
int Tr(double v) { return static_cast<int>(Trunc(static_cast<Extended>(v))); }

TPageRec Rec(char kind) {
  TPageRec r;
  r.b[0] = static_cast<std::uint8_t>(kind);
  return r;
}
// Stores two corners as 16-bit numbers at bytes 2, 4, 6 and 8, the places DrawPage reads. With
// relative placement y1 counts from the previous bottom and y2 from the new top, while both x
// values count from the left margin. After a bottom of 100, y values of 0 and 40 give a box from
// 100 to 140.
TPageRec Pos(int x1, int y1, int x2, int y2, char kind = '#') {
  TPageRec r = Rec(kind);
  r.SetI16(2, x1);
  r.SetI16(4, y1);
  r.SetI16(6, x2);
  r.SetI16(8, y2);
  return r;
}
// Switches the placement of the records after it in the middle of an output page. `y` is the
// distance in layout units from the page's top to where they start.
TPageRec Origin(bool relative, int y) {
  TPageRec r = Rec(layout::OriginKind);
  r.b[layout::OriginMode] = relative ? 0 : 1;
  r.SetI16(layout::OriginY, y);
  return r;
}
TPageRec Pen(int brush, int brushStyle, int pen, int width, int penStyle) {
  TPageRec r = Rec('A');
  r.b[2] = static_cast<std::uint8_t>(brush);
  r.b[3] = static_cast<std::uint8_t>(brushStyle);
  r.b[4] = static_cast<std::uint8_t>(pen);
  r.b[5] = static_cast<std::uint8_t>(width);
  r.b[6] = static_cast<std::uint8_t>(penStyle);
  return r;
}
TPageRec BannerFont() {
  TPageRec r = Rec('F');
  r.b[3] = 0;   // Arial
  r.b[4] = 8;   // points
  r.b[6] = 27;  // black
  return r;
}
// Made as an 'S' record and not an 'E', so the banner's values go to the field drawing callback
// and do not become edit boxes on the screen.
TPageRec BannerValue(int field, int length) {
  TPageRec r = Rec('S');
  r.b[layout::FldLength] = static_cast<std::uint8_t>(length);
  r.SetI16(layout::FldField, field);
  r.b[layout::FldCode] = layout::fcText;
  r.b[layout::FldFlags] = layout::bfNoBox;
  r.b[layout::FldSize] = 8;
  return r;
}

bool IsFieldRecord(char k) { return k == 'E' || k == 'S'; }

// Colours of the page on paper (the printer and the print preview): reduced to white,
// grey, silver and black.
std::uint32_t PaperBrush(int index, bool penRecord) {
  // This test has to come before the next one because 17 is in both lists: it is silver for a pen
  // record but white for a font record.
  if (penRecord && (index == 17 || index == 21 || index == 23 || index == 25 || index == 26 || index == 27)) return 0xC0C0C0;
  if (index == 9 || index == 15 || index == 17 || index == 18 || index == 19 || index == 22) return 0xFFFFFF;
  return 0x808080;
}
std::uint32_t PaperPen(int index) {
  return (index == 9 || index == 15 || index == 18 || index == 19 || index == 22) ? 0xFFFFFF : 0x000000;
}
// Text prints black whatever its screen colour, except index 15, which stays white so that it can
// be read on a dark bar.
std::uint32_t PaperFont(int index) { return index == 15 ? 0xFFFFFF : 0x000000; }

// The number is a raw byte from a layout, so anything outside the enum's range becomes solid
// rather than an undefined style.
BrushStyle BrushOf(int v) { return v >= 0 && v <= 7 ? static_cast<BrushStyle>(v) : BrushStyle::Solid; }
PenStyle PenOf(int v) { return v >= 0 && v <= 6 ? static_cast<PenStyle>(v) : PenStyle::Solid; }

// One line of text at (x, y), kept to its rectangle when it has one (a position alone
// gives none).
void LineIn(Canvas& c, const Rect& box, int x, int y, std::string_view text) {
  if (box.right > box.left && box.bottom > box.top) c.TextRect(box, x, y, text);
  else c.TextOut(x, y, text);
}

// A text in lines of at most `width` characters, broken after blanks where it can be and
// inside a word longer than a line.
std::vector<std::string> WrapByCharacters(const std::string& text, std::size_t width) {
  // `width` must be at least 1, since a width of 0 would never move `at` forward. WrappedCells
  // leaves out cells whose wrap length is 0 before calling.
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = std::min(at + width, text.size());
    if (end < text.size()) {
      // The search also looks at the character just past the width, so a word that ends exactly at
      // the width stays whole. "ab cd ef" with a width of 5 finds the blank at index 5 and gives
      // "ab cd" and "ef".
      const std::size_t blank = text.rfind(' ', end);
      // A blank at the very start of the line does not count, as breaking there would give an
      // empty line. With no other blank the word is cut at the width.
      if (blank != std::string::npos && blank > at) end = blank + 1;
    }
    std::string line = text.substr(at, end - at);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines.push_back(line);
    at = end;
  }
  // An empty text still gives one empty line, so a wrapped cell has at least one line to print.
  if (lines.empty()) lines.emplace_back();
  return lines;
}

// The rows of a list column, one a line from the top of its rectangle. Every row keeps to
// the rectangle: when the font's lines would run past its foot, the lines are set closer
// and the font made smaller to fit them, so that no row of the list is left out.
void DrawColumnLines(Canvas& c, const Rect& r, std::string_view text, TextAlign align) {
  // Counts one row more than there are separators, so a text ending in a separator has an empty
  // last row. The drawing loop below counts the same way.
  int lines = 1;
  for (std::size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", at + 2)) ++lines;
  const CanvasFont font = c.font;
  int pitch = c.TextHeight("H");
  // The product is taken in 64 bits because a long list in a tall font could overflow an int.
  if (static_cast<long long>(pitch) * lines > r.Height()) {
    // Whole pixels rounded down: 12 rows in a height of 100 get a pitch of 8 and use 96. The
    // minimum of 1 avoids a pitch of 0 when there are more rows than pixels.
    pitch = std::max(r.Height() / lines, 1);
    while (c.font.size > 1 && c.TextHeight("H") > pitch) --c.font.size;
  }
  int y = r.top;
  // The last row has no separator, so its end is the text's size and `at` then lands past the
  // size, which ends the loop. The `<=` lets an empty last row through.
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t end = std::min(text.find("\r\n", at), text.size());
    DrawValueText(c, Rect{r.left, y, r.right, y + pitch}, text.substr(at, end - at), align, 0);
    y += pitch;
    at = end + 2;
  }
  // The font may have been made smaller above, and the records after this one still rely on the
  // page's font.
  c.font = font;
}

// Accepts digits alone, with no sign or blanks, and leaves `out` untouched on failure. The callers
// ask for at most four digits, so the sum cannot overflow.
bool ParseDigits(std::string_view s, std::size_t maxDigits, int& out) {
  if (s.empty() || s.size() > maxDigits) return false;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

// Draws and measures marked-up text blocks (alignment modes 3, 4 and 5).
class MarkupBlock {
 public:
  // Keeps the font the canvas has now, which the "." command goes back to. Line spacing and indent
  // are members, so a command that sets them in one line of the text also holds for the lines
  // after it.
  MarkupBlock(Canvas& c, const Rect& r, double fontScale, double xs, double ys, int mode)
      : c_(c), r_(r), fontScale_(fontScale), xs_(xs), ys_(ys), mode_(mode), start_(c.font) {}

  void Draw(std::string_view text) {
    int y = r_.top;
    std::size_t pos = 0;
    while (pos <= text.size()) {
      std::size_t nl = text.find("\r\n", pos);
      std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
      int x = r_.left + indent_;
      if (mode_ == 4 || mode_ == 5) {
        int savedSpacing = spacing_, savedIndent = indent_;
        int dummyY = y;
        // The measuring pass carries out the tags as well and so changes spacing, indent and font.
        // They are set back before the same line is drawn.
        int w = Run(line, nullptr, dummyY, false);
        spacing_ = savedSpacing;
        indent_ = savedIndent;
        c_.font = start_;
        x = r_.right - w;
      }
      Run(line, &x, y, true);
      // The step uses the font in force at the end of the line, with spacing in tenths: a height
      // of 20 pixels and a spacing of 15 move down 30. Since Run changes `y` itself, a size or Y
      // command in this line also moves the lines below it.
      y += R(c_.TextHeight("H") * spacing_ / 10.0);
      if (nl == std::string_view::npos) break;
      pos = nl + 2;
    }
  }

 private:
  // Draws (or measures) one line; gives its width.
  int Run(std::string_view line, int* px, int& y, bool draw) {
    // Adds up the text runs alone. A move made by an X command changes `x` but is not part of the
    // width.
    int width = 0;
    int x = px ? *px : 0;
    std::size_t i = 0;
    while (i < line.size()) {
      std::size_t lt = line.find('<', i);
      std::string_view run = line.substr(i, lt == std::string_view::npos ? std::string_view::npos : lt - i);
      if (!run.empty()) {
        int w = c_.TextWidth(run);
        if (draw) LineIn(c_, r_, x, y, run);
        x += w;
        width += w;
      }
      if (lt == std::string_view::npos) break;
      std::size_t gt = line.find('>', lt);
      if (gt == std::string_view::npos) break;  // the rest of the line is dropped
      // A tag may hold several commands separated by semicolons: "<S12;T1>" applies "S12" and then
      // "T1" before the text that follows.
      std::string_view tag = line.substr(lt + 1, gt - lt - 1);
      std::size_t s = 0;
      while (s <= tag.size()) {
        std::size_t semi = tag.find(';', s);
        std::string_view cmd = tag.substr(s, semi == std::string_view::npos ? std::string_view::npos : semi - s);
        if (cmd.empty()) break;  // an empty command ends the tag
        Apply(cmd, x, y, draw);
        if (semi == std::string_view::npos) break;
        s = semi + 1;
      }
      i = gt + 1;
    }
    if (px) *px = x;
    return width;
  }

  // The first character is the command and the rest its argument. A bad number for C, S, T, X or Y
  // beeps and leaves the setting as it was, so a faulty tag does not stop the drawing.
  void Apply(std::string_view cmd, int& x, int& y, bool draw) {
    char k = cmd[0];
    std::string_view arg = cmd.substr(1);
    int n = 0;
    switch (k) {
      // Brings back the font alone; spacing and indent stay as earlier commands set them.
      case '.': c_.font = start_; break;
      case 'C':
        if (ParseDigits(arg, 2, n)) c_.font.colour = layout::ColourOf(n);
        else c_.Beep();
        break;
      case 'F': c_.font.name = std::string(arg.substr(0, 30)); break;
      // Looks at the first two characters only. A missing or non-numeric value means 10, which is
      // single spacing, and there is no beep.
      case 'L': spacing_ = ParseDigits(arg.substr(0, 2), 2, n) ? n : 10; break;
      case 'S': {
        if (!ParseDigits(arg, 3, n)) {
          c_.Beep();
          break;
        }
        // Metrics are taken on both sides of the change so that sizes mixed on one line share
        // roughly the same baseline. If ascent plus external leading goes from 13 to 20, `y` moves
        // up by 7.
        FontMetrics before = c_.Metrics();
        // The 0.2 tips the rounding upwards: size 12 at a scale of 0.7 is 8.4, which becomes 8.6
        // and rounds to 9.
        c_.font.size = R(n * fontScale_ + 0.2);
        FontMetrics after = c_.Metrics();
        if (draw) y += (before.ascent + before.externalLeading) - (after.ascent + after.externalLeading);
        break;
      }
      case 'T':
        if (ParseDigits(arg, 3, n)) c_.font.style = static_cast<std::uint8_t>(n);
        else c_.Beep();
        break;
      case 'X':
        // Counted from the block's left edge, not from the current position. In mode 3 the
        // distance also becomes the indent at which the following lines start.
        if (ParseDigits(arg, 4, n)) {
          if (mode_ == 3) indent_ = Tr(n * xs_);
          x = r_.left + Tr(n * xs_);
        } else {
          c_.Beep();
        }
        break;
      case 'Y':
        // Counted from the top of the block. The number is checked in the measuring pass too, but
        // `y` moves only when drawing.
        if (!ParseDigits(arg, 4, n)) c_.Beep();
        else if (draw) y = r_.top + Tr(n * ys_);
        break;
      default: break;  // "@" and unknown letters
    }
  }

  Canvas& c_;
  Rect r_;
  double fontScale_, xs_, ys_;
  int mode_;
  CanvasFont start_;
  int spacing_ = 10;
  int indent_ = 0;
};

}  // namespace xreport_cpp

ReportPrinter* InstalledPrinter() { return xreport_cpp::installedPrinter; }
void InstallPrinter(ReportPrinter* printer) { xreport_cpp::installedPrinter = printer; }

// A marked block of a layout page, as indexes into that page's records with `end` exclusive and
// the two marker records left out. The height is in layout units and comes from the opening
// marker, not from the records inside.
struct TXReport::Span {
  bool present = false;
  std::size_t start = 0, end = 0;  // records between the markers
  int height = 0;
};

// What OpenPage and CopyRecord need to know about the layout page being added. One instance serves
// a whole AddScriptPages call, so a footer block found on one layout page is used in the banners
// of later ones. `footerPage` points into the parsed layout and is valid during that call only.
struct TXReport::PageState {
  int kind = 0;
  char code = 0;
  int height = 0, fit = 0;
  const layout::LayoutPage* footerPage = nullptr;
  Span footer;
  int lastField = 0;
};

TXReport::TXReport() { ReadPrinterMetrics(); }

TXReport::~TXReport() = default;

// Margins are whole millimetres in the order left, top, right, bottom, and are raised to the strip
// the printer cannot reach: asking for 2 with a border of 4 gives 4. The raised value replaces the
// one asked for, so a later printer with smaller borders does not lower it again.
void TXReport::SetLeftMargin(int mm) { margin_[0] = std::max(mm, border_[0]); }
void TXReport::SetTopMargin(int mm) { margin_[1] = std::max(mm, border_[1]); }
void TXReport::SetRightMargin(int mm) { margin_[2] = std::max(mm, border_[2]); }
void TXReport::SetBottomMargin(int mm) { margin_[3] = std::max(mm, border_[3]); }

void TXReport::SetOrientation(int orientation) {
  orientation_ = orientation;
  // Turning the paper changes its size and borders, so both are read again. Without a printer the
  // value is just stored and the paper size stays as it is.
  if (ReportPrinter* p = InstalledPrinter()) {
    p->SetOrientation(orientation);
    ReadPrinterMetrics();
  }
}

void TXReport::ReadPrinterMetrics() {
  using xreport_cpp::R;
  // Cleared first so that the borders of an earlier printer do not hold the margins up when there
  // is none now.
  std::fill(std::begin(border_), std::end(border_), 0);
  ReportPrinter* p = InstalledPrinter();
  if (!p) {
    pxPerMmX_ = pxPerMmY_ = ScreenPixelsPerInch / 25.4;
    paperW_ = 210;
    paperH_ = 297;
  } else {
    PrinterGeometry g = p->Geometry();
    // A resolution that is zero or negative is replaced, since everything below divides by it.
    pxPerMmX_ = g.pixelsPerMmX > 0 ? g.pixelsPerMmX : ScreenPixelsPerInch / 25.4;
    pxPerMmY_ = g.pixelsPerMmY > 0 ? g.pixelsPerMmY : ScreenPixelsPerInch / 25.4;
    // At 600 dots an inch, about 23.6 pixels a millimetre, an offset of 100 pixels is a border of
    // 4 mm.
    border_[0] = R(g.offsetX / pxPerMmX_);
    border_[1] = R(g.offsetY / pxPerMmY_);
    // The far borders are what remains of the sheet once the near offset and the printable size
    // are taken off.
    border_[2] = R((g.physicalWidth - g.offsetX - g.printableWidth) / pxPerMmX_);
    border_[3] = R((g.physicalHeight - g.offsetY - g.printableHeight) / pxPerMmY_);
    paperW_ = R(g.printableWidth / pxPerMmX_ + border_[0] + border_[2]);
    paperH_ = R(g.printableHeight / pxPerMmY_ + border_[1] + border_[3]);
  }
  // Passes the present margins through their setters again, which raises any that are now smaller
  // than the new borders.
  SetLeftMargin(margin_[0]);
  SetTopMargin(margin_[1]);
  SetRightMargin(margin_[2]);
  SetBottomMargin(margin_[3]);
}

int TXReport::PageWidth() const { return paperW_; }
int TXReport::PageHeight() const { return paperH_; }

void TXReport::Fail(const std::string& message) {
  lastError_ = message;
  // Without this, LastError would replace the message just stored with the text about a full
  // printout.
  fullMessageDue_ = false;
  AppMessageDlg(message, mtError, mbsOK);
}

// References count from 1, so 0 can mean that there is no text: the first text stored gets 1. For
// a text kind that comes without a text, the reference bytes are cleared so that whatever the
// layout held there is not taken for an index.
void TXReport::AppendRecord(TPageRec rec, std::string text, bool hasText) {
  if (hasText) {
    texts_.push_back(std::move(text));
    rec.SetU32(layout::TxtRef, static_cast<std::uint32_t>(texts_.size()));
  } else if (rec.Kind() == 'T' || rec.Kind() == 'I' || rec.Kind() == '@') {
    rec.SetU32(layout::TxtRef, 0);
  }
  recs_.push_back(rec);
}

const std::string& TXReport::RecordText(const TPageRec& rec) const {
  static const std::string empty;
  char k = rec.Kind();
  // The reference is read for the three text kinds only, as other kinds may use the same bytes for
  // something else. A reference outside the list gives an empty string.
  if (k != 'T' && k != 'I' && k != '@') return empty;
  std::uint32_t ref = rec.U32(layout::TxtRef);
  return ref >= 1 && ref <= texts_.size() ? texts_[ref - 1] : empty;
}

// The new text is added to the list and the old one stays there, so another record that refers to
// the old text is not affected. The record has to be of a text kind or RecordText will not read it
// back.
void TXReport::SetRecordText(TPageRec& rec, std::string text) {
  texts_.push_back(std::move(text));
  rec.SetU32(layout::TxtRef, static_cast<std::uint32_t>(texts_.size()));
}

// Copies one layout record into the current output page: texts are expanded and owned
// by the report, and the field types of the fields the layout names are announced.
bool TXReport::CopyRecord(const TPageRec& src, bool hasText, const std::string& text, PageState& st) {
  using xreport_cpp::IsFieldRecord;
  TPageRec rec = src;
  const char k = rec.Kind();
  // These bytes tell DrawPage that a text was once a field value. A text straight from a layout is
  // not one, so they are cleared.
  if (k == 'T') rec.b[layout::TxtBoxed] = rec.b[layout::TxtConverted] = rec.b[layout::TxtValueAlign] = 0;
  if (IsFieldRecord(k)) {
    const int field = rec.I16(layout::FldField);
    const int code = rec.b[layout::FldCode];
    // A field is announced once for a run of neighbouring records that name it, which avoids
    // repeated calls when a field is drawn in several pieces. Codes 7 to 10 and those above 15 are
    // not announced.
    if ((code < 7 || (code >= 11 && code <= 15)) && field != st.lastField && OnSetFieldType) OnSetFieldType(field, static_cast<std::uint8_t>(code));
    st.lastField = field;
  }
  // Variables are expanded while the page is added, so changing one later does not alter pages
  // already in the report.
  AppendRecord(rec, hasText ? TVariableManager::ExpandVariables(text) : std::string(), hasText);
  return true;
}

std::map<std::size_t, std::vector<std::string>> TXReport::WrappedCells(const std::vector<layout::LayoutRecord>& recs,
                                                                       const Span& row, int rowIndex) const {
  // Maps a record's index in the layout page to the lines its text breaks into, for list cells
  // that have a wrap length. AddScriptPages looks cells up by that same index.
  std::map<std::size_t, std::vector<std::string>> out;
  for (std::size_t i = row.start; i < row.end; ++i) {
    const TPageRec& rec = recs[i].rec;
    const int wrap = rec.b[layout::FldWrap];
    if (!xreport_cpp::IsFieldRecord(rec.Kind()) || !layout::IsListCode(rec.b[layout::FldCode]) || wrap == 0) continue;
    // Works on a copy because the layout record serves every row of the table and must not keep
    // this row's number.
    TPageRec cell = rec;
    layout::SetRowIndex(cell, rowIndex);
    out[i] = xreport_cpp::WrapByCharacters(FieldRecordText(cell), static_cast<std::size_t>(wrap));
  }
  return out;
}

void TXReport::OpenPage(const PageState& p) {
  using namespace xreport_cpp;
  // The header holds the page number at byte 2, the previous header's index at 3, the next one's
  // at 7, then kind, code, height and fit from 11 on. SeekPage reads the same offsets, so the two
  // have to change together. The number has a single byte, which the limit of 255 pages keeps
  // within range.
  TPageRec hdr = Rec('!');
  hdr.b[2] = static_cast<std::uint8_t>(pages_.size() + 1);
  hdr.SetU32(3, pages_.empty() ? 0 : static_cast<std::uint32_t>(pages_.back()));
  hdr.SetI16(11, p.kind);
  hdr.b[13] = static_cast<std::uint8_t>(p.code);
  hdr.SetI16(14, p.height);
  hdr.SetI16(16, p.fit);
  // Stored before the header is appended, so the index points at the header itself and the page's
  // own records start one further on.
  pages_.push_back(recs_.size());
  pageLayouts_.push_back(addingLayout_);
  recs_.push_back(hdr);
  fill_ = 0;
  // Such a page brings its complete contents and gets no banner. The other kinds are stacked under
  // one.
  if (p.kind == layout::IncludeAlways) return;
  // The continuation banner: a pale page, the footer block of the call, the taxpayer's
  // name and file number and a line for the signature. It is placed relatively whatever
  // the pages under it are.
  AppendRecord(Origin(true, 0), {}, false);
  AppendRecord(Pen(22, 0, 19, 0, 5), {}, false);
  AppendRecord(Pos(0, 0, layout::PageWidthUnits, layout::PageHeightUnits, 'R'), {}, false);
  if (p.footerPage) {
    // The page rectangle before this left the position at the foot of the page; moving up by a
    // page height brings it back to the top for the footer block.
    AppendRecord(Pos(0, -layout::PageHeightUnits, 0, 0), {}, false);
    // A copy takes the last field number seen while the footer is copied, so the caller's own
    // record of it is not disturbed.
    PageState scratch = p;
    for (std::size_t i = p.footer.start; i < p.footer.end; ++i) {
      const auto& r = p.footerPage->records[i];
      CopyRecord(r.rec, r.hasText, r.text, scratch);
    }
  }
  // Climbs a page height once more. A footer block therefore has to finish at the foot of the
  // page, or the name line will not start at the top.
  AppendRecord(Pos(25, -layout::PageHeightUnits, 0, 0), {}, false);
  AppendRecord(BannerFont(), {}, false);
  AppendRecord(Rec('T'), "Taxpayer Name", true);
  AppendRecord(Pos(250, 0, 1740, 40), {}, false);
  AppendRecord(BannerValue(397, 100), {}, false);
  AppendRecord(Pos(25, 10, 0, 0), {}, false);
  AppendRecord(BannerFont(), {}, false);
  AppendRecord(Rec('T'), "Tax File Number", true);
  AppendRecord(Pos(250, -2, 550, 42), {}, false);
  AppendRecord(BannerValue(1, 11), {}, false);
  // Goes back up beside the file number: that box ends at 90, so the signature text starts at 50.
  AppendRecord(Pos(1040, -40, 0, 0), {}, false);
  AppendRecord(BannerFont(), {}, false);
  std::string sig = "Signature ";
  while (sig.size() < 83) sig += ". ";
  // The loop stops at 84 characters, the last of them a blank; the cut to 83 makes the dotted line
  // end in a dot.
  sig.resize(83);
  AppendRecord(Rec('T'), sig, true);
  AppendRecord(Pen(22, 0, 27, 25, 0), {}, false);
  AppendRecord(Pos(25, 40, 1825, 0, 'L'), {}, false);
  // Where the banner ends, in layout units: the name box takes 0 to 40, the file number 48 to 90,
  // and the rule lies 40 below the signature's 50. If the positions above change, this number has
  // to follow or stacked pages will overlap the banner.
  fill_ = 90;
}

void TXReport::ClosePage() {
  // Pages are found through the index; the header keeps where the next one begins.
  if (!pages_.empty()) recs_[pages_.back()].SetU32(7, static_cast<std::uint32_t>(recs_.size()));
}

// Goes through layout pages `fromPage` to `toPage`. Each is first tested for inclusion, then
// either copied whole or laid out as a table with heading, rows and total that may run over
// several output pages. It returns early if the layout is not found or the report is full.
void TXReport::AddScriptPages(std::string_view name, int fromPage, bool keepOnCurrentPage, int toPage) {
  using namespace xreport_cpp;
  lastError_.clear();
  fullMessageDue_ = false;
  addingLayout_ = std::string(name);
  std::vector<std::uint8_t> bytes;
  if (!layout::LoadScriptStream(name, bytes)) {
    Fail("The page layout \"" + std::string(name) + "\" was not found.");
    return;
  }
  const layout::ParsedLayout parsed = layout::ReadLayout(bytes.data(), bytes.size());
  if (!parsed.error.empty()) {
    // The pages up to the damage are still used.
    Fail("The page layout \"" + std::string(name) + "\" is damaged (" + parsed.error + ").");
  }
  if (!pages_.empty()) SeekPage(PageCount());
  fill_ = FillAtCallStart;
  // Declared outside the loop so that the footer block and the last announced field carry over
  // from one layout page to the next.
  PageState st;
  bool firstAdded = true;
  const int first = std::max(fromPage, 1);
  for (int pn = first; pn <= toPage; ++pn) {
    // `toPage` may be larger than the number of pages the layout has; the loop just ends there.
    if (pn > static_cast<int>(parsed.pages.size())) break;
    const layout::LayoutPage& page = parsed.pages[static_cast<std::size_t>(pn - 1)];
    st.kind = page.InclusionKind();
    st.code = page.PageCode();
    st.height = page.Height();
    // A fit height of 0 means that the page needs its full height to be free.
    st.fit = page.FitHeight() == 0 ? page.Height() : page.FitHeight();
    Span header, row, total;
    int rows = 0, skip = 0;
    bool included = false;
    const auto& recs = page.records;
    if (st.kind == layout::IncludeAlways) {
      included = true;
    } else {
      bool anyField = false, fieldWithData = false, excluded = false;
      for (std::size_t i = 0; i < recs.size(); ++i) {
        const TPageRec& r = recs[i].rec;
        const char k = r.Kind();
        if (IsFieldRecord(k)) {
          anyField = true;
          if (st.kind == layout::IncludeWithData && IsNotNull(r.I16(layout::FldField))) fieldWithData = true;
        }
        // Takes the block's height from its opening marker and looks for the closing one; if there
        // is none, the block runs to the end of the page. The outer loop still visits the records
        // inside, so fields in a block count for the inclusion test.
        auto openSpan = [&](Span& s, char endKind) {
          s.present = true;
          s.start = i + 1;
          s.height = r.I16(layout::SpanHeight);
          std::size_t j = i + 1;
          while (j < recs.size() && recs[j].rec.Kind() != endKind) ++j;
          s.end = j;
        };
        switch (k) {
          case 'H': openSpan(header, 'h'); break;
          case 'K': openSpan(total, 'k'); break;
          case 'B':
            openSpan(st.footer, 'b');
            st.footerPage = &page;
            break;
          case 'G': {
            openSpan(row, 'g');
            const int list = r.I16(layout::RowList), cells = r.I16(layout::RowCells);
            const int minRows = r.I16(layout::RowMin), exclude = r.I16(layout::RowExclude);
            skip = std::max<int>(r.I16(layout::RowSkip), 0);
            // A number that is not a valid field, or a field that is not a list, counts as a table
            // without rows instead of being read as one.
            const StringList* lst = ValidFieldNumber(list) && GetFieldType(list) == dtList ? GetFieldLst(list) : nullptr;
            // The list is flat, with `cells` entries to a row: 12 entries with 4 cells make 3
            // rows. Entries left over from an incomplete row are not printed.
            rows = lst && cells > 0 ? static_cast<int>(lst->size()) / cells : 0;
            // A table is dropped when nothing remains after the skipped rows, when it has fewer
            // rows than its minimum, or when its exclusion field holds data. With 2 rows to skip,
            // a list of 2 rows prints nothing.
            if (rows <= skip || (minRows != 0 && minRows > rows) || (exclude != 0 && IsNotNull(exclude)))
              excluded = true;
            break;
          }
          default: break;
        }
      }
      // One field with data is enough, and a page without any field is taken as well. Otherwise a
      // kind above 1 is itself a field number: that field has to hold data and the table must not
      // be excluded.
      if (st.kind == layout::IncludeWithData) included = fieldWithData || !anyField;
      else if (st.kind == layout::IncludeNever) included = false;
      else included = st.kind > 1 && IsNotNull(st.kind) && !excluded;
    }
    if (!included) continue;

    auto newPage = [&]() -> bool {
      if (PageCount() >= MaxPages) {
        // The message box appears for the first omission in the report alone. Later ones are added
        // to the list, and LastError puts them all into its text when asked.
        const bool first = leftOut_.empty();
        leftOut_.push_back({std::string(name), pn, toPage});
        fullMessageDue_ = true;
        if (first) AppMessageDlg(LastError(), mtError, mbsOK);
        return false;
      }
      ClosePage();
      OpenPage(st);
      return true;
    };
    // A row index of -1 copies the block as it stands, which is used for the heading. The total
    // passes 255, which goes into its list fields as their row index.
    auto copySpan = [&](const Span& s, int rowIndex) {
      for (std::size_t i = s.start; i < s.end; ++i) {
        TPageRec r = recs[i].rec;
        if (rowIndex >= 0 && IsFieldRecord(r.Kind()) && layout::IsListCode(r.b[layout::FldCode])) {
          layout::SetRowIndex(r, rowIndex);
          r.b[layout::FldFlags] = layout::bfNoBox;
          // A total sums the rows the table lists.
          r.SetI16(layout::FldSumFrom, skip);
        }
        CopyRecord(r, recs[i].hasText, recs[i].text, st);
      }
    };

    if (st.kind == layout::IncludeAlways || st.kind == layout::IncludeWithData) {
      // A page of the first kind starts an output page of its own; one with data does so when its
      // fit height no longer fits under the fill.
      if ((st.kind == layout::IncludeAlways || fill_ + st.fit > layout::PageCapacity) && !newPage()) return;
      // A page stacked under the banner (and the pages before it) starts where the fill
      // stands, an absolute page as much as a relative one (which, made to start at the
      // top of a page, gets a little room under what stands above it).
      if (st.kind == layout::IncludeWithData)
        AppendRecord(Origin(st.code == 'R', st.code == 'R' ? fill_ : fill_ + kAbsoluteGap), {}, false);
      // Comes after the page was opened because OpenPage resets the fill to 0 or to the banner's
      // end. The page's height is added here, not the fit height used in the test.
      fill_ += st.height;
      for (const auto& r : recs) {
        // Hidden fields are left out before CopyRecord sees them, so they are not announced
        // through the callback either.
        if (IsFieldRecord(r.rec.Kind()) && r.rec.I16(layout::FldHelp) == layout::HiddenHelpContext) continue;
        CopyRecord(r.rec, r.hasText, r.text, st);
      }
    } else {
      // A block that is absent takes no room, so the sums below hold for a table with or without
      // it.
      const int hh = header.present ? header.height : 0;
      const int rh = row.present ? row.height : 0;
      const int th = total.present ? total.height : 0;
      if (((firstAdded && !keepOnCurrentPage) || fill_ + hh + rh + th > layout::PageCapacity) && !newPage()) return;
      // Used for the start of the table and again whenever a row or the total does not fit. Its
      // own room test then opens a page and the heading is repeated at the top. Heading and one
      // row are tested together so that a heading is not left alone at the foot.
      auto headerStep = [&]() -> bool {
        if (!header.present) return true;
        if (fill_ + hh + rh > layout::PageCapacity && !newPage()) return false;
        copySpan(header, -1);
        fill_ += hh;
        return true;
      };
      if (!headerStep()) return;
      if (row.present) {
        // Counts rows from 1, starting after the skipped ones, while the cells take a row index
        // that starts at 0. With 2 skipped rows the first printed has r = 3 and index 2.
        for (int r = skip + 1; r <= rows; ++r) {
          // A row whose long texts go on over several lines is drawn once a line: the
          // first with every cell, the others with the rest of the long texts only.
          const std::map<std::size_t, std::vector<std::string>> wrapped = WrappedCells(recs, row, r - 1);
          std::size_t lines = 1;
          for (const auto& [at, cellLines] : wrapped) lines = std::max(lines, cellLines.size());
          for (std::size_t line = 0; line < lines; ++line) {
            if (fill_ + rh > layout::PageCapacity && !headerStep()) return;
            // Positions and rules of the row are copied for each printed line, since relative
            // placement moves down only through them. Without them the continuation lines would
            // land on top of the first.
            for (std::size_t i = row.start; i < row.end; ++i) {
              TPageRec rec = recs[i].rec;
              const bool cell = IsFieldRecord(rec.Kind()) && layout::IsListCode(rec.b[layout::FldCode]);
              if (auto w = wrapped.find(i); w != wrapped.end()) {
                // The wrapped cell becomes a text marked as a converted value, so DrawPage draws
                // it black and within the rectangle of the position before it. A cell with no text
                // left on this line gets an empty one.
                TPageRec t = Rec('T');
                t.b[layout::TxtConverted] = layout::ConvertedValue;
                AppendRecord(t, line < w->second.size() ? w->second[line] : std::string(), true);
                continue;
              }
              // Cells that do not wrap belong to the row's first line only; repeating them would
              // look like further rows.
              if (cell && line > 0) continue;
              if (cell) {
                layout::SetRowIndex(rec, r - 1);
                rec.b[layout::FldFlags] = layout::bfNoBox;
              }
              CopyRecord(rec, recs[i].hasText, recs[i].text, st);
            }
            fill_ += rh;
          }
        }
      }
      if (total.present && total.end > total.start) {
        // A total that does not fit goes on a new page under a repeated heading.
        if (fill_ + th > layout::PageCapacity && !headerStep()) return;
        copySpan(total, 255);
        fill_ += th;
      }
    }
    ClosePage();
    firstAdded = false;
  }
}

const std::string& TXReport::PageLayout(int n) const {
  static const std::string none;
  return n >= 1 && n <= PageCount() ? pageLayouts_[static_cast<std::size_t>(n - 1)] : none;
}

// The text is put together when it is asked for, because more pages may have been left out since
// the report filled up. It is then kept until the next error or the next omission.
const std::string& TXReport::LastError() const {
  if (fullMessageDue_) {
    lastError_ = "The printout is full: it holds at most 255 pages. " + LeftOutText();
    fullMessageDue_ = false;
  }
  return lastError_;
}

// Gives, for example: Pages left out: "A" page 3, "B" pages 2-4. Empty when nothing was left out.
std::string TXReport::LeftOutText() const {
  if (leftOut_.empty()) return {};
  std::string text = "Pages left out:";
  for (std::size_t i = 0; i < leftOut_.size(); ++i) {
    const auto& l = leftOut_[i];
    text += (i ? ", \"" : " \"") + l.layout + "\" " + (l.fromPage == l.toPage ? "page " + std::to_string(l.fromPage)
                                                                          : "pages " + std::to_string(l.fromPage) + "-" +
                                                                                std::to_string(l.toPage));
  }
  return text + ".";
}

void TXReport::SeekPage(int n) {
  if (pages_.empty()) return;
  // A number outside the report is moved to the nearest page, so 0 gives page 1. An empty report
  // returns before this and keeps its current values.
  n = std::max(std::min(n, PageCount()), 1);
  currentPage_ = n;
  const TPageRec& h = recs_[pages_[static_cast<std::size_t>(n - 1)]];
  curKind_ = h.I16(11);
  curCode_ = static_cast<char>(h.b[13]);
  curHeight_ = h.I16(14);
  curFit_ = h.I16(16);
}

std::vector<TPageRec> TXReport::PageRecords(int n) const {
  std::vector<TPageRec> out;
  if (n < 1 || n > PageCount()) return out;
  // One past the header, so callers get the page's contents without it. The last page has no
  // following header and runs to the end of the list.
  std::size_t from = pages_[static_cast<std::size_t>(n - 1)] + 1;
  std::size_t to = n < PageCount() ? pages_[static_cast<std::size_t>(n)] : recs_.size();
  out.assign(recs_.begin() + static_cast<std::ptrdiff_t>(from), recs_.begin() + static_cast<std::ptrdiff_t>(to));
  return out;
}

// Gives pointers into the report's own records and not copies, so a change made through them shows
// the next time the page is drawn.
std::vector<TPageRec*> TXReport::MutablePageRecords(int n) {
  std::vector<TPageRec*> out;
  if (n < 1 || n > PageCount()) return out;
  std::size_t from = pages_[static_cast<std::size_t>(n - 1)] + 1;
  std::size_t to = n < PageCount() ? pages_[static_cast<std::size_t>(n)] : recs_.size();
  for (std::size_t i = from; i < to; ++i) out.push_back(&recs_[i]);
  return out;
}

void TXReport::DrawPage(int n, Canvas* canvas, bool keepBackground, double scale) {
  using namespace xreport_cpp;
  if (!canvas) return;
  Canvas& c = *canvas;
  SeekPage(n);
  const bool printer = c.IsPrinter();
  // Without an edit box callback the canvas counts as paper even on a screen, as in a preview: it
  // gets the reduced colours and the margins.
  const bool paper = printer || !OnAddTaxEdit;
  const double fontScale = printer ? 1.0 : scale;
  double xs, ys;
  if (printer) {
    xs = scale * pxPerMmX_;
    ys = scale * pxPerMmY_;
  } else {
    xs = ys = scale * c.PixelsPerInch() / 25.4;
  }
  int offL = 0, offT = 0;
  if (paper) {
    offL = R(margin_[0] * xs);
    offT = R(margin_[1] * ys);
    if (printer) {
      // Takes off the strip the printer cannot reach, so that the margin counts from the edge of
      // the sheet. At full scale, a margin of 10 mm with a border of 4 mm starts the drawing 6 mm
      // into the printable area.
      offL -= R(border_[0] * pxPerMmX_);
      offT -= R(border_[1] * pxPerMmY_);
    }
  }
  Rect cur;
  int align = 0;
  char governing = ' ';
  Point p1, p2;
  bool firstJump = true;
  EditCount = 0;
  c.pen = CanvasPen{};
  c.brush = CanvasBrush{0xFFFFFF, BrushStyle::Solid};
  if (!printer) {
    c.brush.colour = c.BitsPerPixel() >= 16 ? 0xE4D8C0 : 0xC0C0C0;
    if (!keepBackground) c.FillRect(c.ClipRect());
    c.brush.colour = 0xFFFFFF;
  }
  if (pages_.empty()) return;
  // From here on the factors convert layout units and no longer millimetres. The margin offsets
  // above are in millimetres and so had to be worked out first.
  xs *= UnitFactor;
  ys *= UnitFactor;
  // A page made smaller to fit its paper is drawn smaller as a whole, its texts with its
  // boxes, so that every text keeps to its box as it does at full size.
  const bool scaled = ContentScale > 0 && ContentScale != 1.0;
  if (scaled) c.SetContentScale(ContentScale, Point{offL, offT});
  bool relative = curCode_ == 'R';
  int origin = 0;  // where the absolute records of the page stand below its top
  if (relative) cur = Rect{offL, offT, offL, offT};
  const bool showTags = !TVariableManager::GetVariable("#ShowTagsOnForms").empty();

  auto paperOr = [&](std::uint32_t reduced, int index) { return paper ? reduced : layout::ColourOf(index); };
  // Draws a text by the alignment of the last font record: 0 left, 1 right, 2 centred on a filled
  // bar, 3 to 5 wrapped or marked up, 23 to 25 wrapped with any "<" taken as an ordinary
  // character.
  auto drawPlainText = [&](const Rect& r, const std::string& text, int dx, int dy, int jumpId) {
    switch (align) {
      case 0: LineIn(c, r, r.left + dx, r.top + dy, text); break;
      case 1: LineIn(c, r, r.right + dx - c.TextWidth(text), r.top + dy, text); break;
      case 2: {
        // A heading longer than its bar (a title with a long name in it) is drawn smaller,
        // its capitals centred on the bar as a value's are in its box.
        const CanvasFont font = c.font;
        const FittedText fitted = FitFont(c, text, r.right - r.left, r.bottom - r.top);
        const int w = fitted.width;
        const FontMetrics& m = fitted.metrics;
        if (jumpId > 0 && OnSetJump) {
          OnSetJump(c, jumpId, r, firstJump);
          firstJump = false;
        }
        BrushStyle before = c.brush.style;
        c.brush.style = BrushStyle::Solid;
        c.FillRect(r);
        // The bar has just been filled, so the letters are drawn with a clear brush and do not
        // paint a background over it.
        c.brush.style = BrushStyle::Clear;
        c.TextRect(r, r.left + (r.right - r.left - w) / 2, ValueBaseline(r, m) - m.ascent, text);
        c.brush.style = before;
        c.font = font;
        break;
      }
      case 3: case 4: case 5:
        // Without a "<" the canvas wraps the text to the rectangle. Marked-up text goes through
        // MarkupBlock, which breaks lines only where the text itself has a line end.
        if (text.find('<') == std::string::npos) {
          c.WrappedText(r, text, align == 3 ? TextAlign::Left : align == 4 ? TextAlign::Right : TextAlign::Centre);
        } else {
          CanvasFont start = c.font;
          MarkupBlock(c, r, fontScale, xs, ys, align).Draw(text);
          c.font = start;
        }
        break;
      case 23: c.WrappedText(r, text, TextAlign::Left); break;
      case 24: c.WrappedText(r, text, TextAlign::Right); break;
      case 25: c.WrappedText(r, text, TextAlign::Centre); break;
      default: break;
    }
  };

  const std::size_t from = pages_[static_cast<std::size_t>(currentPage_ - 1)] + 1;
  const std::size_t to = currentPage_ < PageCount() ? pages_[static_cast<std::size_t>(currentPage_)] : recs_.size();
  // Holds the font colour while a converted value is drawn in black. It is put back at the foot of
  // the loop, which the different ways out of the text case all reach.
  std::optional<std::uint32_t> valueColourKept;
  for (std::size_t i = from; i < to; ++i) {
    const TPageRec& rec = recs_[i];
    char kind = rec.Kind();
    // On paper, or with edit boxes switched off, an edit field is drawn like a plain field value.
    if (kind == 'E' && (printer || !ShowEdits)) kind = 'S';
    switch (kind) {
      // Kinds that carry a rectangle set the current one here, and the second switch then draws
      // them. Records without one, such as texts and fields, use the rectangle the last of these
      // left.
      case '#': case '1': case 'C': case 'D': case 'L': case 'R': {
        cur.left = R(rec.I16(2) * xs) + offL;
        cur.right = R(rec.I16(6) * xs) + offL;
        if (relative) {
          // Kept within bounds however many records a damaged page stacks up.
          cur.top = static_cast<int>(std::clamp<long long>(static_cast<long long>(R(rec.I16(4) * ys)) + cur.bottom, -kFar, kFar));
          cur.bottom = static_cast<int>(std::clamp<long long>(static_cast<long long>(R(rec.I16(8) * ys)) + cur.top, -kFar, kFar));
        } else {
          cur.top = R(rec.I16(4) * ys) + offT + origin;
          cur.bottom = R(rec.I16(8) * ys) + offT + origin;
        }
        break;
      }
      case layout::OriginKind:
        // The pages stacked under a banner: each says how its records are placed and
        // where it starts.
        relative = rec.b[layout::OriginMode] == 0;
        origin = R(rec.I16(layout::OriginY) * ys);
        if (relative) cur = Rect{offL, offT + origin, offL, offT + origin};
        // Goes straight to the next record, so a page start does not become the kind that a later
        // '@' record repeats.
        continue;
      default: break;
    }
    switch (kind) {
      case '#': break;
      case 'A':
        c.pen.width = R(xs * rec.b[5] / 10.0);
        c.brush.style = BrushOf(rec.b[3]);
        c.pen.style = PenOf(rec.b[6]);
        c.brush.colour = paperOr(PaperBrush(rec.b[2], true), rec.b[2]);
        c.pen.colour = paperOr(PaperPen(rec.b[4]), rec.b[4]);
        break;
      case 'F':
        // The alignment comes with the font and holds for the texts after it until the next font
        // record.
        align = rec.b[7];
        c.font.name = layout::FontNameOf(rec.b[3]);
        c.font.style = rec.b[5];
        // Cuts off the fraction after adding 0.2, so only a size just under a whole point goes up:
        // 7.9 gives 8 and 7.5 gives 7.
        c.font.size = Tr(rec.b[4] * fontScale + 0.2);
        c.font.spacing = R(rec.I16(8) * fontScale / 10);
        c.pen.style = PenStyle::Solid;
        c.brush.style = BrushStyle::Cross;
        c.brush.colour = paperOr(PaperBrush(rec.b[2], false), rec.b[2]);
        c.font.colour = paperOr(PaperFont(rec.b[6]), rec.b[6]);
        break;
      case 'C': c.Ellipse(cur); break;
      case 'D': c.RoundRect(cur, std::abs(cur.right - cur.left) / 2, std::abs(cur.right - cur.left) / 2); break;
      case 'L': c.Line({cur.left, cur.top}, {cur.right, cur.bottom}); break;
      case 'R':
        c.brush.style = BrushStyle::Solid;
        // A rectangle that starts at 0 on either axis is not drawn, though the position still
        // moves to it. The banner's pale page starts at 0, 0 and so appears only where margins
        // shift it inwards.
        if (cur.left != 0 && cur.top != 0) c.Rectangle(cur);
        break;
      case 'P':
        // The corners are offsets from the current top left. They are stored outside the loop
        // because a later '@' record draws the same triangle again, moved.
        p1 = {cur.left + Tr(rec.I16(2) * xs), cur.top + Tr(rec.I16(4) * ys)};
        p2 = {cur.left + Tr(rec.I16(6) * xs), cur.top + Tr(rec.I16(8) * ys)};
        c.Polygon({{cur.left, cur.top}, p1, p2});
        break;
      case 'I': {
        const MonoPicture* pic = FindPicture(RecordText(rec));
        // A name without a picture draws nothing and the page goes on.
        if (!pic) break;
        const int x = cur.left + Tr(rec.I16(2) * xs), y = cur.top + Tr(rec.I16(4) * ys);
        // A percentage already scaled to the device: with 50, a picture 200 wide is drawn 100
        // wide. The horizontal factor serves both directions, which keeps the picture's
        // proportions.
        const int s = Tr(rec.I16(10) * xs);
        c.DrawPicture(*pic, Rect{x, y, x + s * pic->width / 100, y + s * pic->height / 100});
        break;
      }
      case 'J':
        if (OnSetJump && rec.I16(2) > 0) {
          OnSetJump(c, rec.I16(2), cur, firstJump);
          firstJump = false;
        }
        break;
      case 'E':
        // Numbers the edit boxes of the page from 1 in record order. The callback gets the number,
        // and the total stays in EditCount after drawing.
        ++EditCount;
        if (OnAddTaxEdit) OnAddTaxEdit(EditCount, rec, c, cur, fontScale, xs, ys);
        break;
      case 'S':
        if (rec.I16(layout::FldHelp) != layout::HiddenHelpContext && OnDrawField) OnDrawField('S', rec, c, cur, fontScale, xs, ys);
        break;
      case 'T': {
        const std::string& text = RecordText(rec);
        if (rec.b[layout::TxtConverted]) {
          // A value turned into text is drawn black, as every value is, whatever colour the
          // label or letter tag before it left in the font; the texts after it keep it.
          valueColourKept = c.font.colour;
          c.font.colour = 0x000000;
        }
        if (rec.b[layout::TxtBoxed] == 0) {
          int dx = 0, dy = 0;
          if (align == 6) {
            BrushStyle before = c.brush.style;
            c.brush.style = BrushStyle::Solid;
            c.FillRect(cur);
            c.brush.style = before;
            c.TextRect(cur, cur.left + R(rec.I16(2) * xs), cur.top + R(rec.I16(4) * ys), text);
          } else if (rec.b[layout::TxtConverted] >= layout::ConvertedColumn && cur.right > cur.left) {
            // A column of a list: one row a line, each in its line of the column, as the
            // other columns beside it.
            const TextAlign a = rec.b[layout::TxtConverted] == layout::ConvertedRightColumn ? TextAlign::Right
                                : (align == 1 || align == 4 || align == 24)               ? TextAlign::Right
                                : (align == 2 || align == 5 || align == 25)               ? TextAlign::Centre
                                                                                          : TextAlign::Left;
            const BrushStyle before = c.brush.style;
            DrawColumnLines(c, cur, text, a);
            c.brush.style = before;
          } else if (rec.b[layout::TxtConverted] && (align <= 2 || rec.b[layout::TxtValueAlign]) && cur.right > cur.left &&
                     cur.bottom > cur.top) {
            // A value turned into plain text keeps to its field's rectangle and alignment as
            // the value did, one line whatever the alignment mode a label before it left
            // (a whole list, which has no alignment of its own, is laid out by that mode).
            const BrushStyle before = c.brush.style;
            // 0 means that the value follows the page's alignment, 2 is right and 3 is centred;
            // other values are left.
            const int valueAlign = rec.b[layout::TxtValueAlign];
            const TextAlign a = valueAlign == 2 || (valueAlign == 0 && align == 1)   ? TextAlign::Right
                                : valueAlign == 3 || (valueAlign == 0 && align == 2) ? TextAlign::Centre
                                                                                     : TextAlign::Left;
            DrawValueText(c, cur, text, a, 0);
            c.brush.style = before;
          } else {
            drawPlainText(cur, text, dx, dy, rec.I16(layout::TxtJump));
          }
          break;
        }
        // A converted field value in its box, drawn as the values of field records are.
        const int f = rec.b[layout::TxtFlags];
        c.brush.colour = printer ? 0xFFFFFF : layout::WindowColour;
        c.brush.style = (f & layout::bfTransparent) ? BrushStyle::Clear : BrushStyle::Solid;
        if (f != 1) {
          c.pen.colour = 0x000000;
          c.pen.width = R(0.5 * ys);
        }
        c.pen.style = PenStyle::Solid;
        // Amounts in whole dollars stand on the right, next to the struck cents. This changes the
        // page's own alignment, which stays so until the next font record.
        if (f & layout::bfWholeDollars) align = 1;
        const ValueBox v = LayOutValueBox(cur, f, xs, ys);
        if (v.outlined) c.Rectangle(v.box);
        DrawValueText(c, v.text, text, align == 1 ? TextAlign::Right : align == 2 ? TextAlign::Centre : TextAlign::Left,
                      v.margin);
        if (f & layout::bfWholeDollars) {
          // The cents take a font and brush of their own; the texts after keep the page's.
          const CanvasFont font = c.font;
          const CanvasBrush brush = c.brush;
          DrawStruckCents(c, v.box, ScaledFontSize(11, fontScale), xs, ys, printer);
          c.font = font;
          c.brush = brush;
        }
        break;
      }
      // Draws the last governing record once more, moved by an offset. The current rectangle is
      // not changed, so repeats count from the original and not from each other: offsets of 50 and
      // 100 stand 50 and 100 away from it.
      case '@': {
        const int dx = R(rec.I16(2) * xs), dy = R(rec.I16(4) * ys);
        const Rect moved{cur.left + dx, cur.top + dy, cur.right + dx, cur.bottom + dy};
        switch (governing) {
          case 'C': c.Ellipse(moved); break;
          case 'L': c.Line({moved.left, moved.top}, {moved.right, moved.bottom}); break;
          case 'R': c.Rectangle(moved); break;
          case 'P':
            c.Polygon({{cur.left + dx, cur.top + dy}, {p1.x + dx, p1.y + dy}, {p2.x + dx, p2.y + dy}});
            break;
          case 'T': {
            const std::string& text = RecordText(rec);
            if (align == 0) LineIn(c, moved, cur.left + dx, cur.top + dy, text);
            else if (align == 1) LineIn(c, moved, cur.right + dx - c.TextWidth(text), cur.top + dy, text);
            else if (align == 2) {
              int w = c.TextWidth(text), h = c.TextHeight(text);
              BrushStyle before = c.brush.style;
              c.brush.style = BrushStyle::Solid;
              c.FillRect(moved);
              c.TextRect(moved, moved.left + (moved.right - moved.left - w) / 2, moved.top + (moved.bottom - moved.top - h) / 2, text);
              c.brush.style = before;
            } else if (align >= 3 && align <= 5) {
              drawPlainText(moved, text, 0, 0, 0);
            }
            break;
          }
          default:
            // A repeated field is handed over with the original rectangle; the offset is in the
            // record, and the callback has to apply it.
            if (OnDrawField) OnDrawField(governing, rec, c, cur, fontScale, xs, ys);
            break;
        }
        break;
      }
      default:
        if (OnDrawField) OnDrawField(kind, rec, c, cur, fontScale, xs, ys);
        break;
    }
    if (valueColourKept) {
      c.font.colour = *valueColourKept;
      valueColourKept.reset();
    }
    if (showTags && rec.I16(3) != 0 && (kind == 'E' || kind == 'S' || kind == 'T')) {
      // The outline and number need a pen, font and brush of their own. Saving the state around
      // them leaves those of the page intact for the next record.
      c.SaveState();
      c.pen = CanvasPen{0x0000FF, 1, PenStyle::Dash};
      c.Polyline({{cur.left, cur.top}, {cur.left, cur.bottom - 1}, {cur.right - 1, cur.bottom - 1}, {cur.right - 1, cur.top}, {cur.left, cur.top}});
      c.font = CanvasFont{"Arial", Tr(11 * fontScale + 0.2), fsBold, 0x0000FF, 0};
      c.brush.style = BrushStyle::Clear;
      std::string tag = std::to_string(rec.I16(3));
      c.TextOut(cur.left + 2, cur.top + Tr((cur.bottom - cur.top - c.TextHeight(tag)) / 2.0), tag);
      c.RestoreState();
    }
    // Kinds that are excepted here leave the earlier kind in force, so an '@' after them still
    // repeats what was drawn before.
    if (!layout::KindKeepsGoverning(kind)) governing = kind;
  }
  // The scale belongs to the canvas, not the page, and would otherwise apply to whatever is drawn
  // on it next.
  if (scaled) c.SetContentScale(1.0, Point{});
}

// Prints the pages whose numbers, counted from 1, are in the set; numbers beyond the report are
// passed over. An empty set does nothing and gives no message.
void TXReport::Print(const std::set<int>& pages) {
  if (pages.empty()) return;
  ReportPrinter* p = InstalledPrinter();
  if (!p) {
    Fail("There is no printer to print on.");
    return;
  }
  // A document still running on this printer is given up before a new one begins.
  if (p->Printing()) p->Abort();
  p->SetOrientation(orientation_);
  if (!p->BeginDoc(Title)) {
    Fail("The printer could not start the document.");
    return;
  }
  CancelPrinting = false;
  bool first = true;
  // Copies come out as whole sets, 1 2 1 2 and not 1 1 2 2. A count of 0 or less still prints one.
  for (int copy = 0; copy < std::max(NumbOfCopies, 1) && !CancelPrinting; ++copy) {
    for (int n = 1; n <= PageCount() && n <= MaxPages; ++n) {
      if (!pages.count(n)) continue;
      PrintingPage = n;
      // BeginDoc has already started the first sheet, so a new one is asked for only before the
      // later pages, including the first page of a further copy.
      if (!first) p->NewPage();
      first = false;
      DrawPage(n, p->PageCanvas(), false, 1.0);
      // Lets waiting messages through between pages, which gives a cancel request the chance to
      // set the flag tested next.
      p->ProcessMessages();
      if (CancelPrinting) break;
    }
  }
  if (CancelPrinting) p->Abort();
  // After a cancel the document is ended only if the printer still reports that it is printing.
  if (p->Printing()) p->EndDoc();
}

}  // namespace ovix
