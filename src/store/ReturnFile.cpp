#include "store/ReturnFile.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <set>
#include <utility>

#include "store/CheckedValues.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/InterviewState.h"
#include "store/MessageBoxes.h"
#include "store/OpenReturnState.h"
#include "store/ReviewList.h"
#include "store/ServerReplies.h"
#include "store/SafeFile.h"
#include "store/Utilities.h"
#include "store/Worksheets.h"

namespace ovix {

bool ReturnLoaded = false;
std::string EnteredTFN;
std::string FileKeyText;
bool ReadingLastYearFile = false;

namespace returnfile_cpp {

constexpr std::size_t kEntryBytes = 18;

std::function<bool(int)>& ScreenCheck() {
  static std::function<bool(int)> check;
  return check;
}

std::function<void()>& WriteWatch() {
  static std::function<void()> watch;
  return watch;
}

std::function<void()>& LoadedHook() {
  static std::function<void()> hook;
  return hook;
}

// Appends to one buffer that grows by doubling; no value of the file allocates on its own.
class Writer {
 public:
  // `head` bytes of room stand before what is written (they are part of the buffer taken).
  explicit Writer(std::size_t expected, std::size_t head = 0) : buf_(std::max(expected, head)), size_(head) {}
  std::size_t Size() const { return size_; }
  // The bytes written, as the buffer.
  ByteBuffer Take() {
    buf_.resize(size_);
    return std::move(buf_);
  }
  void U8(std::uint8_t v) { *Room(1) = v; }
  void U16(std::uint16_t v) {
    std::uint8_t* p = Room(2);
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
  }
  void I32(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    std::uint8_t* p = Room(4);
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(u >> (8 * i));
  }
  void Bytes(const void* p, std::size_t n) {
    if (n != 0) std::memcpy(Room(n), p, n);
  }
  void Zeros(std::size_t n) {
    if (n != 0) std::memset(Room(n), 0, n);
  }
  void Ext(Extended v) { EncodeExtended(v, Room(10)); }

 private:
  std::uint8_t* Room(std::size_t n) {
    if (size_ + n > buf_.size()) buf_.resize(std::max(2 * buf_.size(), size_ + n));
    std::uint8_t* p = buf_.data() + size_;
    size_ += n;
    return p;
  }
  ByteBuffer buf_;
  std::size_t size_ = 0;
};

// Counts what a Writer would append, without writing it: the size of a file before it is
// written.
class Sizer {
 public:
  std::size_t Size() const { return size_; }
  void U8(std::uint8_t) { size_ += 1; }
  void U16(std::uint16_t) { size_ += 2; }
  void I32(std::int32_t) { size_ += 4; }
  void Bytes(const void*, std::size_t n) { size_ += n; }
  void Zeros(std::size_t n) { size_ += n; }
  void Ext(Extended) { size_ += 10; }

 private:
  std::size_t size_ = 0;
};

// One length byte and the characters.
template <class Out>
void WriteShortText(Out& w, const std::string& t) {
  const std::size_t n = std::min<std::size_t>(t.size(), MaxTextLength);
  w.U8(static_cast<std::uint8_t>(n));
  w.Bytes(t.data(), n);
}

// A list as its text: lines each followed by CR LF, a zero byte and two spare bytes.
template <class Out>
void WriteListText(Out& w, const StringList* list) {
  if (!list || list->empty()) {
    w.I32(0);
    return;
  }
  std::size_t length = 3;
  for (const auto& line : *list) length += line.size() + 2;
  // Saving refuses a return larger than a file can be (MaxReturnFileSize) before it writes:
  // every length it writes fits.
  w.I32(static_cast<std::int32_t>(length));
  for (const auto& line : *list) {
    w.Bytes(line.data(), line.size());
    w.Bytes("\r\n", 2);
  }
  w.Zeros(3);
}

// A damaged file: what the reader found, as a sentence for the user.
class EDamaged : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
[[noreturn]] void Damaged(const std::string& why) { throw EDamaged(why); }

std::string FieldText(int field) { return "field " + IntToStr(field); }

// The 80-bit real as the processor makes it: the explicit leading bit of the significand
// is set exactly when the exponent is not zero. Other encodings come from no writer.
bool CanonicalExtended(const std::uint8_t* b) {
  const bool leading = (b[7] & 0x80) != 0;
  const int exponent = (b[8] | (b[9] << 8)) & 0x7FFF;
  return leading == (exponent != 0);
}

bool AllZero(const std::uint8_t* p, std::size_t n) {
  return std::all_of(p, p + n, [](std::uint8_t b) { return b == 0; });
}

class Reader {
 public:
  explicit Reader(const ByteBuffer& d) : d_(d) {}
  // What running out of data means from here on, for the message.
  void InRecordOf(int field) { end_ = "The file ends inside the record of " + FieldText(field) + "."; }
  bool Short(std::size_t n) const { return StreamReadShort(d_, pos_, n); }
  std::size_t Remaining() const { return d_.size() - pos_; }
  std::uint8_t U8() {
    Need(1);
    return d_[pos_++];
  }
  std::uint16_t U16() {
    Need(2);
    const std::uint16_t v = static_cast<std::uint16_t>(d_[pos_] | (d_[pos_ + 1] << 8));
    pos_ += 2;
    return v;
  }
  std::int32_t I32() {
    Need(4);
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= static_cast<std::uint32_t>(d_[pos_ + i]) << (8 * i);
    pos_ += 4;
    return static_cast<std::int32_t>(u);
  }
  const std::uint8_t* Take(std::size_t n) {
    Need(n);
    const std::uint8_t* p = d_.data() + pos_;
    pos_ += n;
    return p;
  }
  // An amount or number of a field's record.
  Extended Ext(int field) {
    const std::uint8_t* p = Take(10);
    if (!CanonicalExtended(p)) Damaged("The number of " + FieldText(field) + " is not a valid number.");
    return DecodeExtended(p);
  }
  // One length byte and the characters, into a text value (as the store keeps texts).
  void ShortTextInto(FieldValue& v) {
    const std::uint8_t n = U8();
    const std::uint8_t* p = Take(n);
    v.type = n < SmallStrLimit ? dtSmallStr : dtString;
    v.text.assign(reinterpret_cast<const char*>(p), std::min<std::size_t>(n, MaxTextLength));
  }
  // The ten bytes of a check box: its flag (1 for a field, which is written only when
  // checked) and nine zeros.
  bool CheckFlag(int field, bool entry) {
    const std::uint8_t* p = Take(10);
    if (p[0] > 1 || (!entry && p[0] != 1) || !AllZero(p + 1, 9)) {
      Damaged("The check box of " + FieldText(field) + " holds more than its mark.");
    }
    return p[0] != 0;
  }
  // A list text of a 32-bit length: its lines each with CR LF, a zero byte and two spare
  // bytes; 0 for an empty list, which only a worksheet entry holds. The text ends at the
  // zero byte before the spare bytes: a zero byte before it is a character no box keeps,
  // which the lines keep so that the file is asked about (CheckedValueDoubts), never
  // opened with the list cut short at it.
  std::unique_ptr<StringList> ListText(int field, bool entry) {
    const std::int32_t len = I32();
    if (len == 0 && entry) return std::make_unique<StringList>();
    if (len < 5 || static_cast<std::size_t>(len) > Remaining()) {
      Damaged("The list of " + FieldText(field) + " has a length (" + IntToStr(len) + ") that does not match it.");
    }
    const std::uint8_t* p = Take(static_cast<std::size_t>(len));
    if (p[len - 3] != 0 || p[len - 5] != '\r' || p[len - 4] != '\n') {
      Damaged("The list of " + FieldText(field) + " does not end as a list ends.");
    }
    return SplitLines(std::string_view(reinterpret_cast<const char*>(p), static_cast<std::size_t>(len) - 3));
  }

  // The lines of a text: a line ends at CR LF, CR or LF; a last line without its break
  // counts when it is not empty.
  static std::unique_ptr<StringList> SplitLines(std::string_view text) {
    auto list = std::make_unique<StringList>();
    list->reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::size_t start = 0;
    while (start < text.size()) {
      const std::size_t end = text.find_first_of("\r\n", start);
      if (end == std::string_view::npos) {
        list->emplace_back(text.substr(start));
        break;
      }
      list->emplace_back(text.substr(start, end - start));
      start = end + 1;
      if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
    }
    return list;
  }

 private:
  void Need(std::size_t n) const {
    if (Short(n)) Damaged(end_);
  }
  const ByteBuffer& d_;
  std::size_t pos_ = 0;
  std::string end_ = "The file ends inside the interview position.";
};

bool IsNumberType(TDataType t) { return t == dtNumeric || t == dtCurrency || t == dtCurrencyCnt; }

template <class Out>
void WriteEntry(Out& w, const WorksheetEntry& e) {
  const FieldValue& v = e.value;
  TDataType type = v.type;
  if (type == dtSmallStr && v.text.size() >= SmallStrLimit) type = dtString;
  if (type == dtString && v.text.size() < SmallStrLimit) type = dtSmallStr;
  w.U16(e.rowKey);
  w.I32(e.field);
  w.U8(type);
  w.U8(0);
  std::uint8_t value[10] = {};
  if (IsNumberType(type)) {
    EncodeExtended(v.number, value);
  } else if (type == dtSmallStr) {
    value[0] = static_cast<std::uint8_t>(v.text.size());
    std::memcpy(value + 1, v.text.data(), v.text.size());
  } else if (type == dtCheckBox) {
    value[0] = v.checked ? 1 : 0;
  }
  w.Bytes(value, 10);
  switch (type) {
    case dtString:
      WriteShortText(w, v.text);
      break;
    case dtList:
      WriteListText(w, v.list.get());
      break;
    case dtCheckBox:
      w.U8(v.checked ? 1 : 0);
      w.Zeros(9);
      break;
    default:
      break;
  }
}

template <class Out>
void WriteField(Out& w, int field, const FieldValue& v) {
  w.I32(field);
  TDataType type = v.type;
  if (type == dtSmallStr && v.text.size() >= SmallStrLimit) type = dtString;
  w.U8(type);
  switch (type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt:
      w.Ext(v.number);
      break;
    case dtString:
    case dtSmallStr:
      WriteShortText(w, v.text);
      break;
    case dtCheckBox:
      w.U8(1);
      w.Zeros(9);
      break;
    case dtList:
      WriteListText(w, v.list.get());
      break;
    case dtWorksheet:
      w.I32(static_cast<std::int32_t>(v.worksheet->size()));
      for (const auto& e : *v.worksheet) WriteEntry(w, e);
      break;
    case dtNone:
      break;
  }
}

FieldValue ReadEntryValue(Reader& r, int worksheetField, std::uint8_t code, const std::uint8_t* valueBytes) {
  FieldValue v;
  if (code > dtWorksheet) {
    Damaged("The worksheet of " + FieldText(worksheetField) + " has an entry of the unknown type " + IntToStr(code) +
            ".");
  }
  const auto type = static_cast<TDataType>(code);
  v.type = type;
  switch (type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt:
      if (!CanonicalExtended(valueBytes)) {
        Damaged("A number in the worksheet of " + FieldText(worksheetField) + " is not a valid number.");
      }
      v.number = DecodeExtended(valueBytes);
      break;
    case dtSmallStr: {
      const std::size_t n = valueBytes[0];
      if (n >= SmallStrLimit) {
        Damaged("A text in the worksheet of " + FieldText(worksheetField) + " is longer than its place.");
      }
      v.type = dtNone;
      StoreSlotString(v, std::string(reinterpret_cast<const char*>(valueBytes + 1), n));
      break;
    }
    case dtString:
      r.ShortTextInto(v);
      break;
    case dtCheckBox:
      if (valueBytes[0] > 1 || !AllZero(valueBytes + 1, 9) || r.CheckFlag(worksheetField, true) != (valueBytes[0] != 0)) {
        Damaged("A check box in the worksheet of " + FieldText(worksheetField) + " holds more than its mark.");
      }
      v.checked = valueBytes[0] != 0;
      break;
    case dtList:
      v.list = r.ListText(worksheetField, true);
      break;
    case dtNone:
    case dtWorksheet:
      break;
  }
  return v;
}

// The value of a field's record. Only what saving writes is taken: a known type, a
// text that is not empty, a checked box, a list or a worksheet that holds something.
FieldValue ReadFieldValue(Reader& r, int field, std::uint8_t code) {
  FieldValue v;
  if (code == dtNone || code > dtWorksheet) {
    Damaged("The record of " + FieldText(field) + " has the unknown type " + IntToStr(code) + ".");
  }
  const auto type = static_cast<TDataType>(code);
  switch (type) {
    case dtNone:
      break;
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt:
      v.type = type;
      v.number = r.Ext(field);
      break;
    case dtString:
    case dtSmallStr:
      r.ShortTextInto(v);
      if (v.text.empty() || (type == dtSmallStr && v.type != dtSmallStr)) {
        Damaged("The text of " + FieldText(field) + " has a length that does not match its type.");
      }
      break;
    case dtCheckBox:
      v.type = dtCheckBox;
      v.checked = r.CheckFlag(field, false);
      break;
    case dtList:
      v.type = dtList;
      v.list = r.ListText(field, false);
      break;
    case dtWorksheet: {
      const std::int32_t count = r.I32();
      if (count <= 0 || static_cast<std::size_t>(count) > r.Remaining() / kEntryBytes) {
        Damaged("The worksheet of " + FieldText(field) + " has a number of entries (" + IntToStr(count) +
                ") that does not match the file.");
      }
      v.type = dtWorksheet;
      v.worksheet = std::make_unique<WorksheetEntryList>();
      v.worksheet->reserve(static_cast<std::size_t>(count));
      for (std::int32_t i = 0; i < count; ++i) {
        WorksheetEntry e;
        e.rowKey = r.U16();
        e.field = r.I32();
        const std::uint8_t entryCode = r.U8();
        r.U8();  // unused
        const std::uint8_t* valueBytes = r.Take(10);
        e.value = ReadEntryValue(r, field, entryCode, valueBytes);
        v.worksheet->push_back(std::move(e));
      }
      break;
    }
  }
  return v;
}

// Everything a file holds, read completely before the store is touched.
struct ReadResult {
  int code = rfOk;
  int section = 0, subScreen = 0;
  std::vector<int> history;
  std::vector<std::pair<int, FieldValue>> fields;
  int badTag = 0, lastTag = 0, badRowKey = 0;
  std::string damage;  // rfDamagedFile: what is wrong
};

// The highest row key of a worksheet read from a file when it is above the number of its
// entries, else 0.
int RowKeyBeyondEntries(const FieldValue& v) {
  if (v.type != dtWorksheet || !v.worksheet) return 0;
  const std::size_t entries = v.worksheet->size();
  int worst = 0;
  for (const auto& e : *v.worksheet) {
    if (e.rowKey > entries && e.rowKey > worst) worst = e.rowKey;
  }
  return worst;
}

void ReadContentInto(const ByteBuffer& plain, ReadResult& out) {
  Reader r(plain);
  r.Take(FileHeaderLength);
  out.section = r.I32();
  out.subScreen = r.I32();
  const std::int32_t count = r.I32();
  if (count < 0 || static_cast<std::size_t>(count) > r.Remaining() / 4) {
    Damaged("The screen history's length (" + IntToStr(count) + ") does not match the file.");
  }
  out.history.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) out.history.push_back(r.I32());
  // A field record takes at least five bytes.
  out.fields.reserve(std::min<std::size_t>(MaxFieldNumber, r.Remaining() / 5));
  int last = 0;
  while (r.Remaining() > 0) {
    if (r.Short(4)) {
      Damaged("There " + std::string(r.Remaining() == 1 ? "is 1 byte" : "are " + IntToStr(r.Remaining()) + " bytes") +
              " after the last record (" + FieldText(last) + ").");
    }
    const std::int32_t field = r.I32();
    if (!ValidFieldNumber(field)) {
      out.code = rfBadFieldTag;
      out.badTag = field;
      out.lastTag = last;
      return;
    }
    if (field <= last) {
      Damaged("The record of " + FieldText(field) + " comes after that of " + FieldText(last) +
              ": the records are out of order.");
    }
    r.InRecordOf(field);
    const std::uint8_t code = r.U8();
    FieldValue value = ReadFieldValue(r, field, code);
    if (const int rowKey = RowKeyBeyondEntries(value)) {
      out.code = rfBadRowKey;
      out.badTag = field;
      out.badRowKey = rowKey;
      return;
    }
    out.fields.emplace_back(field, std::move(value));
    last = field;
  }
}

// Everything the plain content holds, or why it cannot be this program's.
ReadResult ReadContent(const ByteBuffer& plain) {
  ReadResult out;
  try {
    ReadContentInto(plain, out);
  } catch (const EDamaged& e) {
    out = ReadResult();
    out.code = rfDamagedFile;
    out.damage = e.what();
  }
  return out;
}

// Saving makes the file's key from the digits of the tax file number in field 1 (a text;
// any other value gives no digits): a file whose field 1 holds other digits than those it
// was opened with was changed after it was saved. What is wrong, or nothing.
std::string KeyDamage(const ReadResult& content) {
  std::string stored;
  if (!content.fields.empty() && content.fields.front().first == 1) {
    const FieldValue& v = content.fields.front().second;
    if (v.type == dtString || v.type == dtSmallStr) stored = v.text;
  }
  if (KeyDigits(stored) == FileKeyText) return {};
  return "The tax file number it holds is not the one it was opened with.";
}

// The way back from a damaged file: the copy the save before left beside it, where there
// is one, as the sentence the boxes end with (empty when there is none).
std::string BackupSentence(const std::string& fileName) {
  const std::string backup = ChangeFileExt(fileName, ".BAK");
  if (backup == fileName || !FileExists(backup)) return {};
  return "\r\rThe return as it was saved before is kept in \"" + backup + "\".";
}

// A value of the file as a box shows it: control characters as "?", at most 24 characters.
std::string Shown(const std::string& text) {
  std::string out = text.substr(0, 24);
  for (char& c : out)
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  return "\"" + out + (text.size() > 24 ? "...\"" : "\"");
}

// A number as the box names it: whole numbers without a point.
std::string ShownNumber(Extended number) {
  if (!std::isfinite(static_cast<double>(number))) return "not a number";
  if (number == std::floor(number) && std::fabs(number) < 1e15L) return IntToStr(static_cast<long long>(number));
  return FloatToStr(number);
}

// What a value is, as a box's doubt names it.
const char* TypeName(TDataType type) {
  switch (type) {
    case dtNumeric: return "a number";
    case dtCurrency: return "an amount";
    case dtCurrencyCnt: return "an amount with cents";
    case dtString:
    case dtSmallStr: return "a text";
    case dtCheckBox: return "a tick";
    case dtList: return "a list";
    case dtWorksheet: return "a worksheet";
    case dtNone: break;
  }
  return "nothing";
}

// The kind of value the program writes in `field` (in a row of worksheet `worksheet`; 0
// outside them), as FieldKind and BoxKind give kinds; 0 where it writes none.
char WrittenKind(int worksheet, int field) {
  return worksheet == 0 ? FieldKind(field) : BoxKind(worksheet, field);
}

// The doubt of a value of `field` (in a worksheet's row: `where` names it) of another kind
// than the program writes there (ValueOfWrittenKind is false).
std::string OtherKindDoubt(int worksheet, int field, const FieldValue& v, const std::string& where) {
  const char kind = WrittenKind(worksheet, field);
  const bool box = BoxKind(worksheet, field) != 0;
  return FieldText(field) + where + ", " + (box ? BoxKindName(kind) : KeptKindName(kind)) + ", holds " +
         TypeName(v.type);
}

// The texts of one field's value: its text, the cells of its list, and the texts and
// lists of its worksheet's entries.
template <class Visit>
void EachText(const FieldValue& v, Visit&& visit) {
  switch (v.type) {
    case dtString:
    case dtSmallStr:
      visit(v.text);
      break;
    case dtList:
      if (v.list) {
        for (const std::string& cell : *v.list) visit(cell);
      }
      break;
    case dtWorksheet:
      if (v.worksheet) {
        for (const WorksheetEntry& e : *v.worksheet) EachText(e.value, visit);
      }
      break;
    default:
      break;
  }
}

// What is wrong with a table read from the file: its cells are not whole rows (a row lost or
// gained a cell, and every cell after it stands in another column), or a cell holds a
// character no cell of its column keeps. The identifiers and dates outside the worksheets
// are CheckedColumns' (CheckedValueDoubts).
struct TTableDoubt {
  enum { None, NotWholeRows, Cell } what = None;
  std::size_t columns = 0, cells = 0, row = 0, column = 0;
  char kind = 't';
  std::string text;
};
TTableDoubt TableDoubtOf(const FieldValue& v, int field, int worksheet) {
  TTableDoubt d;
  if (v.type != dtList || !v.list) return d;
  const char* kinds = TableCells(field, worksheet);
  if (!kinds) return d;
  const StringList& cells = *v.list;
  d.columns = std::string_view(kinds).size();
  d.cells = cells.size();
  if (cells.size() % d.columns != 0) {
    d.what = TTableDoubt::NotWholeRows;
    return d;
  }
  for (std::size_t i = 0; i < cells.size(); ++i) {
    const char kind = kinds[i % d.columns];
    if (kind == 't' || (worksheet == 0 && (kind == 'd' || kind == 'a' || kind == 'f'))) continue;
    if (CouldBeCell(kind, cells[i])) continue;
    d.what = TTableDoubt::Cell;
    d.row = i / d.columns + 1;
    d.column = i % d.columns + 1;
    d.kind = kind;
    d.text = cells[i];
    return d;
  }
  return d;
}
// The doubt as the box lists it; `where` names the worksheet row of a table inside one.
std::string TableDoubtLine(const TTableDoubt& d, int field, const std::string& where) {
  const auto n = [](std::size_t v) { return IntToStr(static_cast<long long>(v)); };
  if (d.what == TTableDoubt::NotWholeRows) {
    return FieldText(field) + where + ", a table of " + n(d.columns) + " columns: " + n(d.cells) +
           " cells, which are not whole rows";
  }
  return "row " + n(d.row) + " of the table of " + FieldText(field) + where + ", column " + n(d.column) + ", " +
         CellKindName(d.kind) + ": " + Shown(d.text);
}

// What a worksheet read from the file holds that saving never writes, one line, or "": an
// entry of a field its rows do not keep, a field twice in one row (of a worksheet the
// program writes itself), a row 0 where the rows are numbered from 1 (or any other row
// where its one row is row 0), and row keys with a gap (deleting a row renumbers the rows
// after it).
std::string WorksheetDoubt(int field, const WorksheetEntryList& entries) {
  const int w = field - WorksheetFieldBase;
  const std::string worksheet = "the worksheet of " + FieldText(field);
  const bool rowZero = WorksheetRowZero(w);
  int highest = 0;
  for (const WorksheetEntry& e : entries) highest = std::max<int>(highest, e.rowKey);
  std::vector<TWorkingFieldSet> rows(static_cast<std::size_t>(highest) + 1);  // the fields each row holds
  std::vector<bool> present(static_cast<std::size_t>(highest) + 1);
  const bool once = WorksheetWrittenHere(w);
  for (const WorksheetEntry& e : entries) {
    if (!WorksheetKeepsField(w, e.field)) {
      return FieldText(e.field) + " in row " + IntToStr(e.rowKey) + " of " + worksheet +
             ", which no row of that worksheet keeps";
    }
    present[e.rowKey] = true;
    const auto bit = static_cast<std::size_t>(WorkingFieldBit(e.field));  // a working field: kept
    if (once && rows[e.rowKey].test(bit)) {
      return FieldText(e.field) + " twice in row " + IntToStr(e.rowKey) + " of " + worksheet;
    }
    rows[e.rowKey].set(bit);
  }
  if (rowZero ? highest > 0 : present[0]) {
    return worksheet + ": a row " + IntToStr(rowZero ? highest : 0) + ", which that worksheet never has";
  }
  for (int key = 1; key <= highest; ++key) {
    if (!present[static_cast<std::size_t>(key)]) {
      return worksheet + ", rows 1 to " + IntToStr(highest) + ": row " + IntToStr(key) + " is missing";
    }
  }
  return {};
}

// What the file holds that no screen let be kept, one line each for the box: the
// identifiers and dates of CheckedFields and CheckedColumns that do not pass their kind
// (CouldBeCheckedValue), a table of TableFields whose cells are not whole rows or hold
// what their columns never keep (in the return or in a row of a worksheet), a worksheet
// whose rows saving never writes as they are, a text with a character no box keeps, a text of
// CharsFields with a character its boxes do not take, a text of OneLineFields with a line
// break, a count of CountFields outside its range, and a screen of the screen history that
// the interview does not have.
std::vector<std::string> CheckedValueDoubts(const ReadResult& content) {
  const auto value = [&content](int field) -> const FieldValue* {
    const auto at = std::lower_bound(content.fields.begin(), content.fields.end(), field,
                                     [](const auto& entry, int f) { return entry.first < f; });
    return at != content.fields.end() && at->first == field ? &at->second : nullptr;
  };
  std::vector<std::string> doubts;
  // Fields told already: one line a field.
  std::vector<int> told;
  const auto tell = [&](int field, std::string line) {
    told.push_back(field);
    doubts.push_back(std::move(line));
  };
  const auto toldOf = [&told](int field) { return std::find(told.begin(), told.end(), field) != told.end(); };
  // Values of another type than their boxes keep: the other checks take each value as its
  // type is.
  for (const auto& [field, v] : content.fields) {
    if (!ValueOfWrittenKind(0, field, v)) tell(field, OtherKindDoubt(0, field, v, ""));
  }
  for (const TCheckedField& c : CheckedFields()) {
    const FieldValue* v = value(c.field);
    if (v && (v->type == dtString || v->type == dtSmallStr) && !CouldBeCheckedValue(c.kind, v->text)) {
      tell(c.field, FieldText(c.field) + ", " + CheckedKindName(c.kind) + ": " + Shown(v->text));
    }
  }
  // Tables whose cells are not whole rows or hold what their columns never keep, and
  // worksheets whose rows saving never writes as they are.
  for (const auto& [field, v] : content.fields) {
    if (const TTableDoubt d = TableDoubtOf(v, field, 0); d.what != TTableDoubt::None) {
      tell(field, TableDoubtLine(d, field, ""));
    } else if (v.type == dtWorksheet && v.worksheet) {
      if (const std::string line = WorksheetDoubt(field, *v.worksheet); !line.empty()) {
        tell(field, line);
        continue;
      }
      const int worksheet = field - WorksheetFieldBase;
      const auto entryWithOtherType =
          std::find_if(v.worksheet->begin(), v.worksheet->end(), [&](const WorksheetEntry& e) {
            return !ValueOfWrittenKind(worksheet, e.field, e.value);
          });
      if (entryWithOtherType != v.worksheet->end()) {
        tell(field, OtherKindDoubt(worksheet, entryWithOtherType->field, entryWithOtherType->value,
                                 " in row " + IntToStr(entryWithOtherType->rowKey) + " of the worksheet of " +
                                     FieldText(field)));
        continue;
      }
      for (const WorksheetEntry& e : *v.worksheet) {
        if (const TTableDoubt d = TableDoubtOf(e.value, e.field, field - WorksheetFieldBase);
            d.what != TTableDoubt::None) {
          tell(field, TableDoubtLine(d, e.field, " in row " + IntToStr(e.rowKey) + " of the worksheet of " +
                                                     FieldText(field)));
          break;
        }
      }
    }
  }
  for (const TCheckedColumn& c : CheckedColumns()) {
    const FieldValue* v = value(c.field);
    const int width = TableColumns(c.field);
    const auto columns = static_cast<std::size_t>(width);
    // Only a list of whole rows is the table's (the others are told above).
    if (!v || v->type != dtList || !v->list || columns == 0 || v->list->size() % columns != 0) continue;
    const StringList& cells = *v->list;
    for (std::size_t i = static_cast<std::size_t>(c.column); i < cells.size(); i += columns) {
      if (CouldBeCheckedValue(c.kind, cells[i])) continue;
      tell(c.field, "row " + IntToStr(static_cast<long long>(i) / width + 1) + " of the table of " +
                       FieldText(c.field) + ", column " + IntToStr(c.column + 1) + ", " + CheckedKindName(c.kind) +
                       ": " + Shown(cells[i]));
    }
  }
  for (const auto& [field, v] : content.fields) {
    if (toldOf(field)) continue;
    bool typed = true;
    std::string first;
    EachText(v, [&](const std::string& text) {
      if (typed && !CouldBeTypedText(text)) {
        typed = false;
        first = text;
      }
    });
    if (!typed) tell(field, FieldText(field) + ", a text with characters no box takes: " + Shown(first));
  }
  for (const TCharsField& c : CharsFields()) {
    const FieldValue* v = value(c.field);
    if (!v || (v->type != dtString && v->type != dtSmallStr) || toldOf(c.field)) continue;
    if (WithinFieldChars(c.field, v->text)) continue;
    doubts.push_back(FieldText(c.field) + ", a text with characters its box does not take: " + Shown(v->text));
  }
  for (const int field : OneLineFields()) {
    const FieldValue* v = value(field);
    if (!v || (v->type != dtString && v->type != dtSmallStr) || toldOf(field)) continue;
    if (v->text.find_first_of("\r\n") == std::string::npos) continue;
    doubts.push_back(FieldText(field) + ", a text of one line with a line break: " + Shown(v->text));
  }
  for (const TCountField& c : CountFields()) {
    const FieldValue* v = value(c.field);
    if (!v || (v->type != dtNumeric && v->type != dtCurrency && v->type != dtCurrencyCnt)) continue;
    const Extended n = v->number;
    // A typed 0 is kept as the zero marker.
    if (n == ZeroMarker || (n >= 0 && n <= c.highest && n == std::floor(n))) continue;
    doubts.push_back(FieldText(c.field) + ", a count from 0 to " + IntToStr(c.highest) + ": " + ShownNumber(n));
  }
  if (const auto& isScreen = ScreenCheck()) {
    // The position is that of a screen shown when the return was saved.
    if (!IsScreenPosition(content.section, content.subScreen, isScreen)) {
      doubts.push_back("the interview position, section " + IntToStr(content.section) + " and sub-screen " +
                       IntToStr(content.subScreen) + ", which is no screen of the interview");
    }
    for (std::size_t i = 0; i < content.history.size(); ++i) {
      if (isScreen(content.history[i])) continue;
      doubts.push_back("the screen history, place " + IntToStr(static_cast<long long>(i) + 1) +
                       ": " + IntToStr(content.history[i]) + ", which is no screen of the interview");
    }
  }
  return doubts;
}

// The question for a file with doubtful values: what they are, the way back, and whether
// to open it all the same; `leftOut`: some are of another kind than the program writes there,
// which opening leaves out.
std::string DoubtsQuestion(const std::string& fileName, const std::vector<std::string>& doubts, bool leftOut) {
  constexpr std::size_t Listed = 3;
  std::string text = "The file \"" + fileName + "\" looks damaged: it holds " +
                     (doubts.size() == 1 ? "a value" : "values") + " that could not have been saved as " +
                     (doubts.size() == 1 ? "it is" : "they are") + ":\r";
  for (std::size_t i = 0; i < doubts.size() && i < Listed; ++i) text += "\r" + doubts[i];
  if (doubts.size() > Listed) text += "\rand " + IntToStr(static_cast<long long>(doubts.size() - Listed)) + " more";
  const std::string backup = BackupSentence(fileName);
  text += backup + "\r\rOpen the file all the same?";
  if (leftOut) {
    text += doubts.size() == 1 ? " The value is then left out, as it is of another kind than the program keeps there."
                               : " A value of another kind than the program keeps in its field is then left out.";
  }
  if (!backup.empty()) text += " If you then save it, the backup is replaced by the file as it is.";
  return text;
}

// Whether the file holds a value of another kind than the program writes in its field, in
// the return or in a row of a worksheet.
bool HoldsValuesOfOtherKinds(const ReadResult& content) {
  for (const auto& [field, v] : content.fields) {
    if (!ValueOfWrittenKind(0, field, v)) return true;
    if (v.type != dtWorksheet || !v.worksheet) continue;
    const int worksheet = field - WorksheetFieldBase;
    for (const WorksheetEntry& e : *v.worksheet) {
      if (!ValueOfWrittenKind(worksheet, e.field, e.value)) return true;
    }
  }
  return false;
}

// An empty value of a kind (as FieldKind gives kinds).
FieldValue EmptyOfKind(char kind) {
  FieldValue v;
  switch (kind) {
    case 'c': v.type = dtCheckBox; break;
    case 'n': v.type = dtCurrency; break;
    case 'l':
    case 'm':
      v.type = dtList;
      v.list = std::make_unique<StringList>();
      break;
    default: v.type = dtSmallStr; break;
  }
  return v;
}

// Leaves out of what was read each value of another kind than the program writes in its
// field: the field, or the row's entry, is then as if the file had not held it. A row keeps
// at least one entry (an empty one of its kind), so that no row goes missing from its
// worksheet.
void LeaveOutValuesOfOtherKinds(ReadResult& content) {
  std::erase_if(content.fields, [](const auto& entry) { return !ValueOfWrittenKind(0, entry.first, entry.second); });
  for (auto& [field, v] : content.fields) {
    if (v.type != dtWorksheet || !v.worksheet) continue;
    const int worksheet = field - WorksheetFieldBase;
    const auto odd = [worksheet](const WorksheetEntry& e) { return !ValueOfWrittenKind(worksheet, e.field, e.value); };
    if (std::none_of(v.worksheet->begin(), v.worksheet->end(), odd)) continue;
    std::vector<WorksheetEntry>& entries = v.worksheet->Edit();
    // The rows that keep an entry of their own, then the rows given an empty one.
    std::set<std::uint16_t> rowsKept;
    for (const WorksheetEntry& e : entries) {
      if (!odd(e)) rowsKept.insert(e.rowKey);
    }
    std::vector<WorksheetEntry> kept;
    kept.reserve(entries.size());
    for (WorksheetEntry& e : entries) {
      if (!odd(e)) {
        kept.push_back(std::move(e));
      } else if (rowsKept.insert(e.rowKey).second) {
        kept.push_back(WorksheetEntry{e.rowKey, e.field, EmptyOfKind(WrittenKind(worksheet, e.field))});
      }
    }
    entries = std::move(kept);
  }
}

void ErrorBox(const std::string& text) { AppMessageDlg(text, mtError, mbsOK); }

bool IsFourDigits(const std::string& text) {
  return text.size() == 4 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The state after a load that did not go through: nothing of the file in the store,
// position 0/0, no key and no file name, so that the emptied store cannot be saved over
// any file. Callers that keep what was open go through LoadOrKeepCurrent.
void FailedLoadState() {
  ClearAllFields();
  ResetInterviewState();
  FileKeyText.clear();
  DataFileName.clear();
  ReturnLoaded = false;
}

ByteBuffer FileKey(const std::string& keyText, bool lastYear) {
  if (lastYear) return DeriveFileKey(keyText, 16);
  ByteBuffer key = DeriveFileKey(keyText, 32);
  key.resize(16);
  return key;
}

}  // namespace returnfile_cpp

using namespace returnfile_cpp;

void ResetReturnFileState() {
  ReturnLoaded = false;
  EnteredTFN.clear();
  FileKeyText.clear();
  ReadingLastYearFile = false;
}

void SetReturnLoadedHook(std::function<void()> hook) { LoadedHook() = std::move(hook); }

void SetReturnWriteWatch(std::function<void()> watch) { WriteWatch() = std::move(watch); }

bool FieldIsWritten(const FieldValue& v) {
  switch (v.type) {
    case dtNone:
      return false;
    case dtNumeric:
      return true;
    case dtCurrency:
    case dtCurrencyCnt:
      return v.number != 0;
    case dtString:
    case dtSmallStr:
      return !v.text.empty();
    case dtCheckBox:
      return v.checked;
    case dtList:
      return v.list && !v.list->empty();
    case dtWorksheet:
      return v.worksheet && !v.worksheet->empty();
  }
  return false;
}

bool ValueOfWrittenKind(int worksheet, int field, const FieldValue& value) {
  return BoxKeepsType(WrittenKind(worksheet, field), value.type);
}

void SetScreenNumberCheck(std::function<bool(int)> isScreen) { ScreenCheck() = std::move(isScreen); }

std::string BuildFileHeaderText(int year) {
  return "Electronic Guidora'" + Format("%.4d", {static_cast<long long>(year)}) + " (c) Fiscora ";
}

bool StreamReadShort(const ByteBuffer& data, std::size_t pos, std::size_t count) {
  return pos > data.size() || data.size() - pos < count;
}

namespace returnfile_cpp {

// Powers of two 2^k for k in [kPowFirst, kPowLast], exact in the extended format: scaling
// by them is exact, which lets the codec skip the library's frexp and ldexp for every
// value of ordinary size (amounts, counts, dates, fractions of a cent).
constexpr int kPowFirst = -256, kPowLast = 128;
const std::array<long double, kPowLast - kPowFirst + 1>& PowersOfTwo() {
  static const auto table = [] {
    std::array<long double, kPowLast - kPowFirst + 1> t{};
    for (int k = kPowFirst; k <= kPowLast; ++k) t[static_cast<std::size_t>(k - kPowFirst)] = std::ldexp(1.0L, k);
    return t;
  }();
  return table;
}
long double Pow2(int k) { return PowersOfTwo()[static_cast<std::size_t>(k - kPowFirst)]; }

}  // namespace returnfile_cpp

void EncodeExtended(long double value, std::uint8_t out[10]) {
  using namespace returnfile_cpp;
  std::uint64_t mantissa = 0;
  std::uint16_t se = 0;
  if (std::signbit(value)) se = 0x8000;
  const long double a = std::fabs(value);
  if (std::isnan(value)) {
    se |= 0x7FFF;
    mantissa = 0xC000000000000000ull;
  } else if (std::isinf(value)) {
    se |= 0x7FFF;
    mantissa = 0x8000000000000000ull;
  } else if (a != 0) {
    // The exponent e with a in [2^(e-1), 2^e): from the value's nearest double, one less
    // when rounding to the double carried it up to the next power of two.
    int exp = 0;
    const double d = static_cast<double>(a);
    const int dExp = static_cast<int>((std::bit_cast<std::uint64_t>(d) >> 52) & 0x7FF) - 1022;
    if (dExp >= 1 - 64 && dExp < kPowLast && d != 0) {  // 2^(64 - exp) stays in the table
      exp = a < Pow2(dExp - 1) ? dExp - 1 : dExp;
      mantissa = static_cast<std::uint64_t>(a * Pow2(64 - exp));
    } else {
      const long double f = std::frexp(a, &exp);  // a = f * 2^exp, f in [0.5, 1)
      mantissa = static_cast<std::uint64_t>(std::ldexp(f, 64));
    }
    int biased = exp - 1 + 16383;
    if (biased <= 0) {
      // Denormal: the exponent field is 0 and the significand scaled by 2^(16382 + 63).
      mantissa = static_cast<std::uint64_t>(std::ldexp(a, 16382 + 63));
      biased = 0;
    }
    se |= static_cast<std::uint16_t>(biased);
  }
  for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(mantissa >> (8 * i));
  out[8] = static_cast<std::uint8_t>(se);
  out[9] = static_cast<std::uint8_t>(se >> 8);
}

long double DecodeExtended(const std::uint8_t in[10]) {
  using namespace returnfile_cpp;
  std::uint64_t mantissa = 0;
  for (int i = 0; i < 8; ++i) mantissa |= static_cast<std::uint64_t>(in[i]) << (8 * i);
  const std::uint16_t se = static_cast<std::uint16_t>(in[8] | (in[9] << 8));
  const bool negative = (se & 0x8000) != 0;
  const int exp = se & 0x7FFF;
  long double v;
  if (exp == 0x7FFF) {
    v = (mantissa << 1) == 0 ? std::numeric_limits<long double>::infinity()
                             : std::numeric_limits<long double>::quiet_NaN();
  } else if (exp == 0) {
    v = std::ldexp(static_cast<long double>(mantissa), -16382 - 63);
  } else if (const int shift = exp - 16383 - 63; shift >= kPowFirst && shift <= kPowLast) {
    v = static_cast<long double>(mantissa) * Pow2(shift);
  } else {
    v = std::ldexp(static_cast<long double>(mantissa), exp - 16383 - 63);
  }
  return negative ? -v : v;
}

TOvixFile::TOvixFile(std::string fileName, std::string shownName)
    : fileName_(std::move(fileName)), shownName_(std::move(shownName)) {}

void TOvixFile::PrepareFieldsForSave() {
  StringList& pending = ListFieldStrings(PendingReviewsField);
  TReviewManager::GetPendingReviews(pending);
  StringList& lookups = ListFieldStrings(LookupRegistrationsField);
  TReviewManager::GetLookupRegistrations(lookups);
  if (IsNotNull(1479) && IsNotNull(1478) && IsNotNull(1490) && FieldAsText(1453) != "999999999") {
    ClearField(1453);
    SetFieldStr(1453, "999999999");
  }
}

namespace returnfile_cpp {

// Writes the plain content of the file into `w`; `written(field, bytes)` is told the size of
// each field's record.
template <class Out, class Told>
void WriteContent(Out& w, Told&& written) {
  const std::string header = BuildFileHeaderText(ReturnFileYear);
  w.Bytes(header.data(), header.size());
  int section = InterviewSection, sub = InterviewSubScreen;
  if (section == 3 && (sub == 11 || sub == 12)) sub = 10;
  w.I32(section);
  w.I32(sub);
  w.I32(static_cast<std::int32_t>(ScreenHistory.size()));
  for (int id : ScreenHistory) w.I32(id);
  for (int f = 1; f <= MaxFieldNumber; ++f) {
    const FieldValue* v = FieldSlot(f);
    if (!v || !FieldIsWritten(*v)) continue;
    const std::size_t before = w.Size();
    WriteField(w, f, *v);
    written(f, w.Size() - before);
  }
}

// The plain content of the file after `head` bytes of room, in a buffer of `expected` bytes
// (it grows when more are written).
ByteBuffer BuildContentAfter(std::size_t head, std::size_t expected) {
  if (const auto& watch = WriteWatch()) watch();
  Writer w(expected, head);
  WriteContent(w, [](int, std::size_t) {});
  return w.Take();
}

// A file of `content` plain bytes as saving writes it: the initial block, the whole blocks and
// the counted last block.
std::size_t EncryptedSize(std::size_t content) { return kCbcHeadBytes + content / 8 * 8 + 8; }

// What the return in the store takes as a file, and its largest record.
struct TFileSize {
  std::size_t content = 0;  // the plain content
  std::size_t file = 0;     // encrypted, as saving writes it
  int largestField = 0;
  std::size_t largestBytes = 0;
};
TFileSize MeasureFile() {
  TFileSize size;
  Sizer w;
  WriteContent(w, [&size](int field, std::size_t bytes) {
    if (bytes <= size.largestBytes) return;
    size.largestField = field;
    size.largestBytes = bytes;
  });
  size.content = w.Size();
  size.file = EncryptedSize(size.content);
  return size;
}

// What the largest record of the return is, as that box names it.
std::string LargestPart(int field) {
  const FieldValue* v = FieldSlot(field);
  const auto count = [](std::size_t n, const char* what) {
    return FormatFloat("#,##0", static_cast<Extended>(n)) + " " + what + (n == 1 ? "" : "s");
  };
  if (v && v->type == dtList && v->list) {
    if (const int columns = TableColumns(field); columns > 0) {
      const char* title = TableScreenTitle(field);
      return (title ? "the table of the screen \"" + std::string(title) + "\"" : "the table of " + FieldText(field)) +
             ", with " + count(v->list->size() / static_cast<std::size_t>(columns), "row");
    }
    return "the list of " + FieldText(field) + ", with " + count(v->list->size(), "line");
  }
  if (v && v->type == dtWorksheet) {
    return "the worksheet of " + FieldText(field) + ", with " +
           count(static_cast<std::size_t>(WorksheetMaxRowKey(field - WorksheetFieldBase)), "row");
  }
  return FieldText(field);
}

}  // namespace returnfile_cpp

std::string MegabytesText(std::size_t bytes, bool roundUp) {
  const std::size_t tenths = bytes / 100000 + (roundUp && bytes % 100000 != 0 ? 1 : 0);
  return FormatFloat("#,##0.0", static_cast<Extended>(tenths) / 10);
}

std::size_t ReturnFileSize() { return returnfile_cpp::MeasureFile().file; }

std::size_t ReturnFileSizeWithList(int field, std::size_t cells, std::size_t characters) {
  using namespace returnfile_cpp;
  std::size_t content = MeasureFile().content;
  if (const FieldValue* v = FieldSlot(field); v && FieldIsWritten(*v)) {
    Sizer record;
    WriteField(record, field, *v);
    content -= record.Size();
  }
  // The field number, the type, the length, and each cell with its line break, the zero byte
  // and the two spare bytes.
  if (cells > 0) content += 4 + 1 + 4 + characters + 2 * cells + 3;
  return EncryptedSize(content);
}

// Room for a full return at once; a larger one grows the buffer a few times.
ByteBuffer TOvixFile::BuildContent() { return returnfile_cpp::BuildContentAfter(0, 128u << 10); }

void TOvixFile::Save() {
  SetFieldStr(2281, ApplicationIdFromName(RunningProgramFileName()), true);
  PrepareFieldsForSave();
  if (fileName_.empty()) return;
  SetFieldStr(1300, EditionCode == 11 ? "FX" : "EI");
  FileKeyText = KeyDigits(GetFieldStr(1));
  SetFieldInt(960, FileFormatStamp);
  // A file larger than the reader opens is never written: refused before any file is
  // touched, the one before it standing.
  const returnfile_cpp::TFileSize size = returnfile_cpp::MeasureFile();
  if (size.file > MaxReturnFileSize) {
    const bool standing = FileExists(fileName_);
    throw EReturnTooLarge(
        "This return is too large to be saved: its file would take " + MegabytesText(size.file, true) +
        " MB, and a return file holds at most " + MegabytesText(MaxReturnFileSize) + " MB. Its largest part is " +
        returnfile_cpp::LargestPart(size.largestField) + ". Remove what you do not need, then save again." +
        (standing ? " The file \"" + fileName_ + "\" has not been changed." : std::string()));
  }
  // The content is written straight after the cipher's initial block and encrypted where
  // it lies: one buffer of the file's size, no copy.
  ByteBuffer file = returnfile_cpp::BuildContentAfter(kCbcHeadBytes, size.file);
  TripleDesCbcEncryptInPlace(file, FileKey(FileKeyText, false));
  // The old file is kept as the backup only once the new one is complete on disk.
  WriteFileReplacing(fileName_, file, ChangeFileExt(fileName_, ".BAK"));
}

int TOvixFile::Load() {
  ByteBuffer raw;
  try {
    raw = ReadWholeFile(fileName_, MaxReturnFileSize);
    // What a save that never finished left beside the return and its backup goes when it
    // is opened.
    RemoveStaleTemporaries(fileName_, ChangeFileExt(fileName_, ".BAK"));
  } catch (...) {
    FailedLoadState();
    throw;
  }
  return LoadFromData(raw);
}

int TOvixFile::LoadFromData(const ByteBuffer& raw) {
  // The box of a damaged file, which points to the copy the save before left beside it.
  const std::string& shown = ShownName();
  const auto DamagedLoad = [&shown](const std::string& why) {
    ErrorBox("Unable to open file - " + shown + "\r\rThe file is damaged: it was cut short, added to or changed "
             "since it was saved. " + why + BackupSentence(shown) + " Error code " + IntToStr(rfDamagedFile) +
             ".");
    FailedLoadState();
    return rfDamagedFile;
  };
  try {
    std::string keySource = EnteredTFN;
    if (ReturnLoaded && EnteredTFN.empty()) keySource = GetFieldStr(1);
    FileKeyText = KeyDigits(keySource);
    ReturnLoaded = false;
    const ByteBuffer key = FileKey(FileKeyText, ReadingLastYearFile);
    TStreamEnd end;
    const ByteBuffer plain = ReadingLastYearFile ? TripleDesEcbStream(raw, key, false, &end)
                                                 : TripleDesCbcStream(raw, key, false, &end);

    const std::string expected = BuildFileHeaderText(ReadingLastYearFile ? LastYearFileYear : ReturnFileYear);
    const std::string header(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(
                                                                std::min(plain.size(), FileHeaderLength)));
    if (header != expected) {
      int code = rfWrongReturnType;
      const std::string year = header.size() > 19 ? header.substr(19, 4) : std::string();
      // The file begins as saving begins every file: the key, made from the typed number,
      // is right.
      const bool keyFits = header.compare(0, 10, "Electronic") == 0;
      if (keyFits && year != expected.substr(19, 4)) code = rfOtherIncomeYear;
      if (!ReadingLastYearFile) {
        // Another income year's file has that year's heading whole; any other heading
        // read with the right key was changed on disk.
        if (keyFits && header != BuildFileHeaderText(std::atoi(year.c_str()))) {
          return DamagedLoad(IsFourDigits(year) ? "Its heading is not as saving writes it."
                                                : "The income year in its heading is not a year.");
        }
        // Otherwise a wrong number and a damaged start of the file read alike.
        ErrorBox("Unable to open file - " + shown + "\r\r" +
                 (code == rfOtherIncomeYear
                      ? std::string("The file holds a return of another income year.")
                      : "The file could not be opened with the tax file number you typed, or the file is damaged." +
                            BackupSentence(shown)));
      }
      FailedLoadState();
      return code;
    }

    // The blocks must end as saving ends them: nothing cut off, nothing added.
    if (!end.wholeBlocks || !end.lastBlockWellFormed) {
      return DamagedLoad(end.wholeBlocks ? "Its last block is not as saving leaves it."
                                         : "Its length (" + IntToStr(static_cast<long long>(raw.size())) +
                                               " bytes) is not a whole number of blocks.");
    }
    ReadResult content = ReadContent(plain);
    if (content.code == rfOk && !ReadingLastYearFile) {
      if (const std::string why = KeyDamage(content); !why.empty()) return DamagedLoad(why);
      // Identifiers and dates that no screen let be kept: most likely damage, but a value
      // taken in as it was being typed, or brought in by an import, can be so too. The
      // taxpayer decides; No, the default, opens nothing.
      const bool leftOut = HoldsValuesOfOtherKinds(content);
      if (const std::vector<std::string> doubts = CheckedValueDoubts(content);
          !doubts.empty() && !AskYesNoWarning(DoubtsQuestion(shown, doubts, leftOut), AppTitle)) {
        FailedLoadState();
        return rfDamagedFile;
      }
      // Opened all the same: what the program never writes where it stands is not read.
      if (leftOut) LeaveOutValuesOfOtherKinds(content);
    }
    if (content.code == rfDamagedFile) return DamagedLoad(content.damage);
    if (content.code == rfBadFieldTag) {
      ErrorBox("Error reading file, field tag = " + IntToStr(content.badTag) +
               " last tag = " + IntToStr(content.lastTag) + "\r\rThe file is damaged: a record names a field that "
               "does not exist." + BackupSentence(shown));
      FailedLoadState();
      return rfBadFieldTag;
    }
    if (content.code == rfBadRowKey) {
      ErrorBox("Error reading file, worksheet row = " + IntToStr(content.badRowKey) +
               " field tag = " + IntToStr(content.badTag) + ". Error code " + IntToStr(rfBadRowKey) + "." +
               BackupSentence(shown));
      FailedLoadState();
      return rfBadRowKey;
    }

    // The whole file has been read: now it replaces the store.
    ClearAllFields();
    ResetInterviewState();
    InterviewSection = content.section;
    InterviewSubScreen = content.subScreen;
    ScreenHistory = std::move(content.history);
    for (auto& [field, value] : content.fields) {
      if (FieldValue* slot = FieldSlot(field)) *slot = std::move(value);
      ReturnLoaded = true;
    }

    if (ReadingLastYearFile || IsSameApplicationFile()) {
      DataFileName = fileName_;
      if (const StringList* lookups = GetFieldLst(LookupRegistrationsField)) {
        TReviewManager::RestoreRegistrations(*lookups);
      }
      TReviewManager::SetPendingReviews(GetFieldLst(PendingReviewsField));
      if (auto& hook = LoadedHook()) hook();
      return rfOk;
    }

    const std::string savedBy = ApplicationTitle(ApplicationIdFromName(GetFieldStr(2281)));
    const std::string running = ApplicationTitle(ApplicationIdFromName(RunningProgramFileName()));
    ErrorBox("Unable to open file - " + shown + "\r\r" + "The file was created using " + savedBy +
             " and cannot be opened in " + running + "." + "\r\n" + "Try opening the file in " + savedBy + ".");
    FailedLoadState();
    return rfOtherApplication;
  } catch (...) {
    FailedLoadState();
    throw;
  }
}

bool TOvixFile::ShowOpenError(int code) {
  if (code == rfOk) return false;
  if (code == rfWrongReturnType) {
    ErrorBox("The data file you are opening is not for this return type. Error code " + IntToStr(code) + ".");
  } else {
    ErrorBox("An error has occurred while opening this file.\rPlease contact the Ovix help desk on " +
             HelpDeskPhone() + " and quote error code " + IntToStr(code) + ".");
  }
  return true;
}

bool IsSameApplicationFile() {
  return ApplicationIdFromName(RunningProgramFileName()) == ApplicationIdFromName(GetFieldStr(2281));
}

void SaveReturnFile(const std::string& fileName, bool tellTooLarge) {
  try {
    TOvixFile file(fileName);
    file.Save();
  } catch (const EAbort&) {
    throw;
  } catch (const EReturnTooLarge& e) {
    if (tellTooLarge) AppShowMessage(std::string("Error saving data: ") + e.what());
    throw EReturnTooLargeAbort();
  } catch (const std::exception& e) {
    AppShowMessage(std::string("Error saving data: ") + e.what());
    Abort();
  }
}

int LoadReturnFile(const std::string& fileName, const std::string& shownName) {
  TOvixFile file(fileName, shownName);
  const std::string shown = file.ShownName();
  try {
    return file.Load();
  } catch (const EAbort&) {
    throw;
  } catch (const ECipherException& e) {
    ErrorBox("Unable to open file - " + shown + "\r\r" + e.what() +
             ": the file is too short to be a return file. It was cut short, or it is not a return file." +
             BackupSentence(shown));
    Abort();
  } catch (const std::exception& e) {
    ErrorBox("Unable to open file - " + shown + "\r\r" + e.what());
    Abort();
  }
}

}  // namespace ovix
