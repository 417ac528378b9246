#pragma once
// The binary form of the page layouts: a layout is a run of pages, each a page header
// record followed by its drawing records. Every record is 18 bytes; text-carrying
// records are followed by a u16 length (counting a terminating 0) and the text bytes.
// This header has no dependencies so that the build-time layout compiler can use it.
#include <array>
#include <cstdint>
#include <cstring>

namespace ovix {

constexpr int PageRecSize = 18;

// One 18-byte layout record. Multi-byte numbers are little-endian.
struct TPageRec {
  std::array<std::uint8_t, PageRecSize> b{};

  char Kind() const { return static_cast<char>(b[0]); }
  std::uint8_t Byte(int at) const { return b[at]; }
  void SetByte(int at, std::uint8_t v) { b[at] = v; }
  std::int16_t I16(int at) const {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)));
  }
  std::uint16_t U16(int at) const { return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8)); }
  std::uint32_t U32(int at) const {
    return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
           (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
  }
  void SetI16(int at, int v) {
    auto u = static_cast<std::uint16_t>(v);
    b[at] = static_cast<std::uint8_t>(u & 0xFF);
    b[at + 1] = static_cast<std::uint8_t>(u >> 8);
  }
  void SetU32(int at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  }
  bool operator==(const TPageRec&) const = default;
};

namespace layout {

// Page geometry in layout units of 0.1 mm.
constexpr int PageWidthUnits = 1860;
constexpr int PageHeightUnits = 2750;
// How much of an output page the engine fills before it opens the next one.
constexpr int PageCapacity = 2680;

// Inclusion kinds of a page header besides a field number.
constexpr int IncludeAlways = 0;
constexpr int IncludeWithData = 1;
constexpr int IncludeNever = 9999;
// A field record with this help context is hidden.
constexpr int HiddenHelpContext = 9999;

// Offsets of the page header.
constexpr int HdrPage = 2, HdrCount = 3, HdrKind = 5, HdrCode = 7, HdrHeight = 8, HdrFit = 10;
// Offsets of field records ("E" and "S").
constexpr int FldLength = 2, FldField = 3, FldHelp = 5, FldCode = 7, FldFlags = 8, FldSize = 9;
// Byte 12 of a list cell in a table row: a text longer than this many characters goes on
// as many lines of the table as it needs (0: one line, as every layout of the format).
constexpr int FldWrap = 12;
// Offsets of the "T" record.
constexpr int TxtJump = 2, TxtDx = 2, TxtDy = 4, TxtRef = 6, TxtFlags = 10, TxtBoxed = 11;
// Byte 12 of a "T" record of a report says that the print conversion wrote it in place of
// a field record (layouts leave it 0): a value, or a column of a list (one row a line).
constexpr int TxtConverted = 12;
enum ConvertedKind : std::uint8_t { ConvertedValue = 1, ConvertedColumn = 2, ConvertedRightColumn = 3 };
// Byte 13 of a converted value: how its field record aligned it (1 left, 2 right, 3
// centred; 0 as the text's alignment mode says).
constexpr int TxtValueAlign = 13;
// Span start records: byte 2 = 1, height at 3; the row span adds its list.
constexpr int SpanHeight = 3, RowList = 5, RowCells = 7, RowMin = 9, RowExclude = 11;
// I16 at 13 of the row span: how many first rows of the list the table leaves out, because a
// form page prints them (0 in every layout of the format: the table lists every row). The
// page is printed only when the list has a row past them.
constexpr int RowSkip = 13;
// I16 at 13 of a column total of a table that leaves its first rows out: the row its sum
// starts at (the engine writes it as it copies the total; 0 sums every row).
constexpr int FldSumFrom = 13;
// Byte 15 of a yes/no field record of a report: the answer the report gives the question
// itself, 'Y' or 'N', in place of the field's (0 in layouts: the field answers).
constexpr int FldAnswer = 15;

// A record of the report's own page store, never of a layout: the pages stacked on an
// output page under its banner each start with one, saying whether their records are
// relative (byte 2 = 0) or absolute (1) and where the page starts below the top (i16 at 3,
// units). Records of an absolute page are moved down by that much.
constexpr char OriginKind = 'O';
constexpr int OriginMode = 2, OriginY = 3;

// Value codes of field records.
enum FieldCode : std::uint8_t {
  fcText = 0, fcCurrency = 1, fcCurrencyCnt = 2, fcNumeric = 3, fcDate = 4, fcUpper = 5,
  fcCheckX = 6, fcLoss = 7, fcList = 8, fcListCell = 9, fcPrintOnly = 11, fcTFN = 12,
  fcPostcode = 13, fcYesNo = 14, fcFinal = 15, fcTrailingLoss = 17, fcListCellRight = 32,
  fcListSum0 = 33, fcListSum2 = 34, fcPrintYes = 41, fcPrintNo = 42,
};
inline bool IsListCode(int code) { return code == fcListCell || (code >= 32 && code <= 34); }

// The row of a list cell in a table row: byte 9, and byte 10 above it for tables of more
// than 255 rows (byte 10 is 0 in every layout, so a layout's own row index reads as it is).
inline int RowIndexOf(const TPageRec& r) { return r.b[FldSize] | (r.b[FldSize + 1] << 8); }
inline void SetRowIndex(TPageRec& r, int row) {
  r.b[FldSize] = static_cast<std::uint8_t>(row & 0xFF);
  r.b[FldSize + 1] = static_cast<std::uint8_t>((row >> 8) & 0xFF);
}

// Box flags of field records.
enum BoxFlag : std::uint8_t {
  bfNoBox = 1, bfWholeDollars = 2, bfIndent = 4, bfLower = 8, bfNarrow = 16, bfRightIn = 32,
  bfLeftIn = 64, bfTransparent = 128,
};

// True when a record of this kind carries a text of its own ("@" depends on its
// governing kind).
inline bool KindHasText(char kind) { return kind == 'T' || kind == 'I'; }
// Kinds that never become the governing kind of a following "@".
inline bool KindKeepsGoverning(char kind) { return kind == '#' || kind == '@' || kind == 'A' || kind == 'F'; }
// A record kind byte must be a printable character and byte 1 must be 0.
inline bool PlausibleKind(std::uint8_t kind) { return kind > 0x20 && kind < 0x7F; }

// The colour table, as 0xRRGGBB; index 17 and 18 are the system's button face and
// window colours. Indexes outside 1..27 draw black.
constexpr std::uint32_t ButtonFaceColour = 0xF0F0F0, WindowColour = 0xFFFFFF;
inline std::uint32_t ColourOf(int index) {
  static constexpr std::uint32_t table[28] = {
      0x000000, 0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080,
      0x808080, 0xC0C0C0, 0xFF0000, 0x00FF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
      0xFFFF00, ButtonFaceColour, WindowColour, 0xFFFFD9, 0xFF006C, 0xBFFFFF, 0xDCF4FC,
      0xBFBFFF, 0xFF8000, 0xD6ADAD, 0xBFFFBF, 0x000000};
  return index >= 1 && index <= 27 ? table[index] : 0x000000;
}

// Font names by index of the "F" record.
inline const char* FontNameOf(int index) {
  switch (index) {
    case 1: return "Arial Narrow";
    case 2: return "Courier New";
    case 3: return "Times New Roman";
    default: return "Arial";
  }
}

}  // namespace layout
}  // namespace ovix
