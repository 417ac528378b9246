/*
 * Turns one '|'-separated column line into a TXGridColumn and applies that column's rules to plain
 * rows of text cells. A caller parses the line with ParseDisplayLine, then hands the column to
 * CheckGridCell, the total functions or SortGridRows, which branch on its kind. Cells stay
 * strings; numbers and dates are read from them afresh for each check, sum or comparison.
 * GetGridRows and SetGridRows convert between the table and a flat list of cells, and both must be
 * given the same column count.
 */
#include "shell/GridColumns.h"

#include <cctype>
#include <cmath>

#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"

namespace ovix {

namespace gridcolumns_cpp {

// The loop runs one step past the last character so that the end of the line closes the final
// field. "a|b" gives two fields, "a|" gives "a" and an empty one, and an empty line gives a single
// empty field.
std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= line.size(); ++i) {
    if (i == line.size() || line[i] == '|') {
      out.push_back(line.substr(start, i - start));
      start = i + 1;
    }
  }
  return out;
}

int WholeNumber(const std::string& s) {
  long long v = 0;
  if (!TryStrToInt(s, v)) return 0;
  return static_cast<int>(v);
}


bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::string ReduceToNumberChars(const std::string& s) {
  std::string out;
  for (char c : s) {
    if ((c >= '0' && c <= '9') || c == '-' || c == '.') out += c;
  }
  return out;
}


// 1-based position of the decimal point, 0 when there is none.
int PointPos(const std::string& s) {
  auto p = s.find('.');
  return p == std::string::npos ? 0 : static_cast<int>(p) + 1;
}

// Six or eight bare digits get their slashes first: "010224" becomes "01/02/24" and "01022024"
// becomes "01/02/2024". Other text goes to the date reader trimmed but otherwise as typed, and a
// blank cell stays blank because AllDigits refuses an empty string.
std::optional<int> ReadGridDate(const std::string& cell) {
  std::string d = Trim(cell);
  if (gridcolumns_cpp::AllDigits(d) && d.size() == 6) d = d.substr(0, 2) + "/" + d.substr(2, 2) + "/" + d.substr(4, 2);
  else if (gridcolumns_cpp::AllDigits(d) && d.size() == 8) d = d.substr(0, 2) + "/" + d.substr(2, 2) + "/" + d.substr(4, 4);
  return dates::TryStrToDate(d);
}

// The cell read as a number (a size up to the zero marker is 0); none when it does not read.
std::optional<Extended> CellNumber(const TXGridColumn& col, const std::string& cell) {
  const std::string t = Trim(col.hasCharSet ? FilterToCharSet(cell, col.allowed) : cell);
  Extended v = 0;
  if (t.empty() || !TryStrToFloat(t, v)) return std::nullopt;
  return std::fabs(v) <= ZeroMarker ? 0 : v;
}

std::string Digits(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c >= '0' && c <= '9') out += c;
  }
  return out;
}

}  // namespace gridcolumns_cpp

bool SameCellValue(const TXGridColumn& col, const std::string& a, const std::string& b) {
  using namespace gridcolumns_cpp;
  switch (col.kind) {
    case GridColumnKind::Number: {
      const auto x = CellNumber(col, a), y = CellNumber(col, b);
      if (x && y) return *x == *y;
      break;
    }
    case GridColumnKind::Date: {
      const auto x = ReadGridDate(a), y = ReadGridDate(b);
      if (x && y) return *x == *y;
      break;
    }
    case GridColumnKind::ABN:
    case GridColumnKind::TFN:
      if (!Digits(a).empty() || !Digits(b).empty()) return Digits(a) == Digits(b);
      break;
    default:
      break;
  }
  return UpperCase(Trim(a)) == UpperCase(Trim(b));
}

TXGridColumn ParseDisplayLine(const std::string& line) {
  std::vector<std::string> f = gridcolumns_cpp::SplitFields(line);
  // The layout has 16 fields when the pick list is empty, so a short line is padded to that; the
  // accessor below covers the indexes beyond it when the pick list count reaches further than the
  // line.
  if (f.size() < 16) f.resize(16);
  auto field = [&f](std::size_t i) -> const std::string& {
    static const std::string empty;
    return i < f.size() ? f[i] : empty;
  };
  TXGridColumn c;
  c.title = field(0);
  c.titleAlignment = gridcolumns_cpp::WholeNumber(field(1));
  const int kind = gridcolumns_cpp::WholeNumber(field(2));
  c.kind = (kind >= 0 && kind <= 4) ? static_cast<GridColumnKind>(kind) : GridColumnKind::Text;
  c.maxLength = gridcolumns_cpp::WholeNumber(field(3));
  if (c.kind == GridColumnKind::Date && c.maxLength < 10) c.maxLength = 10;
  if (c.kind == GridColumnKind::ABN) c.maxLength = 11;
  if (c.kind == GridColumnKind::TFN) c.maxLength = 9;
  c.hintId = gridcolumns_cpp::WholeNumber(field(4));
  c.readOnly = field(5) == "T";
  c.button = field(6) == "T";
  switch (c.kind) {
    case GridColumnKind::Text: {
      // Fields 7 and 8 change meaning with the kind: letter case and character set for text,
      // decimals and permission for a minus sign for numbers.
      c.letterCase = gridcolumns_cpp::WholeNumber(field(7));
      if (!field(8).empty()) {
        auto set = ParseValidChars(field(8));
        if (set) {
          c.hasCharSet = true;
          c.allowed = *set;
        }
      }
      break;
    }
    case GridColumnKind::Number: {
      c.decimals = gridcolumns_cpp::WholeNumber(field(7));
      if (c.decimals < 0) c.decimals = 0;
      c.hasCharSet = true;
      for (char d = '0'; d <= '9'; ++d) c.allowed.set(static_cast<unsigned char>(d));
      if (field(8) == "T") c.allowed.set('-');
      if (c.decimals > 0) c.allowed.set('.');
      c.minValue = gridcolumns_cpp::WholeNumber(field(9));
      c.maxValue = gridcolumns_cpp::WholeNumber(field(10));
      break;
    }
    case GridColumnKind::Date:
      c.hasCharSet = true;
      for (char d = '0'; d <= '9'; ++d) c.allowed.set(static_cast<unsigned char>(d));
      c.allowed.set('/');
      break;
    case GridColumnKind::ABN:
    case GridColumnKind::TFN:
      c.hasCharSet = true;
      for (char d = '0'; d <= '9'; ++d) c.allowed.set(static_cast<unsigned char>(d));
      break;
  }
  c.dropDownRows = gridcolumns_cpp::WholeNumber(field(11));
  const std::string& button = field(12);
  c.buttonKind = button == "1" ? 0 : button == "2" ? 1 : 2;
  int n = gridcolumns_cpp::WholeNumber(field(13));
  if (n < 0) n = 0;
  // The pick list sits before the last two flags and pushes them along: with n = 2 the entries are
  // fields 14 and 15, and the flags are fields 16 and 17.
  for (int i = 0; i < n; ++i) c.pickList.push_back(field(14 + static_cast<std::size_t>(i)));
  c.hasPickList = n > 0;
  c.untotalled = field(14 + static_cast<std::size_t>(n)) == "T";
  c.locked = field(15 + static_cast<std::size_t>(n)) == "T";
  return c;
}

TCellTotalPart CellTotalPart(const std::string& cell) {
  TCellTotalPart part;
  const std::string reduced = gridcolumns_cpp::ReduceToNumberChars(cell);
  // A typed zero is recognised by its exact text after reduction, "0" or "0.00", and is reported
  // apart from a blank so that the total can tell the two.
  if (reduced == "0" || reduced == "0.00") {
    part.zero = true;
    return part;
  }
  part.number = !reduced.empty() && TryStrToFloat(reduced, part.value);
  return part;
}

void TColumnSum::Add(const TCellTotalPart& part) {
  if (part.zero) zeroSeen_ = true;
  if (part.number) sum_ += part.value;
}

// A sum of 0 comes back as the zero marker once a typed zero was seen and as plain 0 otherwise, so
// a column of blanks is told from one that holds a zero.
Extended TColumnSum::Total() const { return sum_ == 0 && zeroSeen_ ? ZeroMarker : sum_; }

Extended GridColumnTotal(const TXGridColumn& col, const GridRows& rows, int column) {
  if (col.kind != GridColumnKind::Number || column < 0) return 0;
  TColumnSum sum;
  for (const auto& row : rows) {
    if (static_cast<std::size_t>(column) < row.size()) sum.Add(row[static_cast<std::size_t>(column)]);
  }
  return sum.Total();
}

std::string GridColumnTotalText(const TXGridColumn& col, const GridRows& rows, int column) {
  return GridTotalText(col, GridColumnTotal(col, rows, column));
}

std::string GridTotalText(const TXGridColumn& col, Extended total) { return FloatToFixedStr(0, col.decimals, total); }

CellCheckResult CheckGridCell(const TXGridColumn& col, const std::string& cell, const GridRows& rows, int column,
                              bool hasTotals) {
  CellCheckResult r;
  r.cellText = cell;
  auto fail = [&r](const std::string& message) {
    r.ok = false;
    r.beep = true;
    r.error = message;
    return r;
  };
  if (col.MustMatchPickList() && !cell.empty()) {
    bool matched = false;
    for (const auto& entry : col.pickList) {
      // Entries are compared after a cut to the column width: with a width of 3, the cell "Yes"
      // matches the entry "Yes please". The clamp to 0 keeps a negative width from turning into a
      // huge size.
      if (cell == entry.substr(0, static_cast<std::size_t>(std::max(col.maxLength, 0)))) matched = true;
    }
    if (!matched) return fail("Entry must match one of the picklist entries");
  }
  if (cell.empty() || col.kind == GridColumnKind::Text) return r;

  switch (col.kind) {
    case GridColumnKind::ABN:
      if (!IsValidABN(cell, true)) return fail("Invalid Australian Business Number (ABN)");
      r.cellText = FormatABN(cell);
      return r;
    case GridColumnKind::TFN:
      if (!IsValidTFN(cell)) return fail("Invalid Tax File Number (TFN)");
      r.cellText = FormatTFN(cell);
      return r;
    case GridColumnKind::Date: {
      auto d = gridcolumns_cpp::ReadGridDate(cell);
      if (!d) return fail("Enter date in dd/mm/yyyy format");
      r.cellText = *d > 0 ? dates::DateToStr(*d) : "";
      return r;
    }
    default:
      break;
  }

  // Number.
  const bool ranged = col.minValue != col.maxValue;
  Extended typed = 0;
  if (!TryStrToFloat(cell, typed)) typed = 0;
  if (ranged && (typed < col.minValue || typed > col.maxValue)) {
    return fail(Format("Value must be between %g and %g", {col.minValue, col.maxValue}));
  }
  // The point may stand no further right than width less decimals. With a width of 8 and 2
  // decimals, 12345.67 has its point at 6 and passes, while 123456.78 has it at 7 and draws the
  // warning. The check goes on either way.
  if (col.decimals > 0 && gridcolumns_cpp::PointPos(cell) > col.maxLength - col.decimals) {
    r.beep = true;
    r.warnings.push_back("Value of \"" + cell + "\" with two decimal places\rexceeds allowed number of digits (" +
                         IntToStr(col.maxLength) + ")");
  }
  if (hasTotals && !col.untotalled) {
    GridRows withCell = rows;
    Extended total = GridColumnTotal(col, withCell, column);
    const std::string whole = IntToStr(Round(total));
    bool tooWide = static_cast<int>(whole.size()) > col.maxLength;
    if (col.decimals > 0) {
      const std::string t = FloatToStr(total);
      const int p = gridcolumns_cpp::PointPos(t);
      // A total with a point is tested by the point's position. One without is tested by its
      // length against one less, keeping room for the point: with width 8 and 2 decimals, five
      // digits fit and six do not.
      if (p > 0 ? p > col.maxLength - col.decimals : static_cast<int>(t.size()) > col.maxLength - col.decimals - 1) {
        tooWide = true;
      }
    }
    if (tooWide) {
      r.beep = true;
      r.warnings.push_back("Column Total of \"" + col.title + "\" \rexceeds allowed number of digits (" +
                           IntToStr(col.maxLength) + ")");
    }
  }
  const std::string reduced = col.hasCharSet ? FilterToCharSet(cell, col.allowed) : cell;
  Extended v = 0;
  if (!reduced.empty() && !TryStrToFloat(reduced, v)) {
    // Clearing before the failure empties the cell, where the earlier failures hand back the text
    // as typed.
    r.cellText.clear();
    return fail(cell + " is an invalid numeric entry. Please re-enter amount before continuing.");
  }
  if (std::fabs(v) <= ZeroMarker) v = ZeroMarker;
  if (ranged && (v < col.minValue || v > col.maxValue) && v != ZeroMarker) return fail("Invalid numeric entry");
  if (col.decimals > 0 && std::fabs(v) > ZeroMarker) {
    // Only the fraction is scaled and rounded: 12.346 with 2 decimals splits into 12 and 0.346,
    // 34.6 rounds to 35, and the result is 12.35. Truncation goes toward zero, so -12.346 becomes
    // -12.35.
    const Extended whole = std::trunc(v);
    const Extended scale = std::pow(10.0L, col.decimals);
    v = whole + static_cast<Extended>(Round((v - whole) * scale)) / scale;
  }
  r.cellText = std::fabs(v) < ZeroMarker ? "" : FloatToFixedStr(0, col.decimals, v);
  return r;
}

std::vector<std::string> GetGridRows(const GridRows& rows, int colCount) {
  std::vector<std::string> out;
  for (const auto& row : rows) {
    // Blank rows are dropped, so the stored rows close up, and short rows are padded to colCount
    // below; without the padding SetGridRows would cut the list at the wrong places.
    if (IsRowEmpty(row)) continue;
    for (int c = 0; c < colCount; ++c) {
      out.push_back(static_cast<std::size_t>(c) < row.size() ? row[static_cast<std::size_t>(c)] : std::string());
    }
  }
  return out;
}

void SetGridRows(GridRows& rows, int colCount, const std::vector<std::string>& cells) {
  if (colCount <= 0) return;
  const std::size_t width = static_cast<std::size_t>(colCount);
  // Rounds up so that a partial last row counts: 5 cells at width 2 give 3 rows, the third with
  // its second cell blank. A colCount of 0 has already returned, as it would divide by zero here.
  const std::size_t filled = (cells.size() + width - 1) / width;
  if (rows.size() < filled) rows.resize(filled);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    rows[r].assign(width, std::string());
    if (r < filled) {
      for (std::size_t c = 0; c < width && r * width + c < cells.size(); ++c) rows[r][c] = cells[r * width + c];
    }
  }
}

bool IsRowEmpty(const std::vector<std::string>& row) {
  for (const auto& cell : row) {
    if (!Trim(cell).empty()) return false;
  }
  return true;
}

bool GridDatesInOrder(const GridRows& rows, int fromCol, int toCol) {
  const auto cell = [](const std::vector<std::string>& row, int col) {
    return col >= 0 && static_cast<std::size_t>(col) < row.size() ? row[static_cast<std::size_t>(col)] : std::string();
  };
  for (const auto& row : rows) {
    const auto from = dates::TryStrToDate(Trim(cell(row, fromCol)));
    const auto to = dates::TryStrToDate(Trim(cell(row, toCol)));
    if (from && to && *to < *from) return false;
  }
  return true;
}

// Stops as soon as both positions are known, so a true result gives the first of each. On false at
// least one of them is still -1, and a row without cells leaves both at -1.
bool IsRowPartlyFilled(const std::vector<std::string>& row, int& firstEmpty, int& firstFilled) {
  firstEmpty = -1;
  firstFilled = -1;
  for (std::size_t c = 0; c < row.size(); ++c) {
    const bool empty = Trim(row[c]).empty();
    if (empty && firstEmpty < 0) firstEmpty = static_cast<int>(c);
    if (!empty && firstFilled < 0) firstFilled = static_cast<int>(c);
    if (firstEmpty >= 0 && firstFilled >= 0) return true;
  }
  return false;
}

bool SortGridRows(GridRows& rows, const std::vector<TXGridColumn>& cols, const std::string& columns) {
  std::vector<int> keys;
  {
    std::size_t start = 0;
    for (std::size_t i = 0; i <= columns.size(); ++i) {
      if (i == columns.size() || columns[i] == ',') {
        long long v = 0;
        if (TryStrToInt(columns.substr(start, i - start), v)) keys.push_back(static_cast<int>(v));
        start = i + 1;
      }
    }
  }
  // Sorting a copy is what leaves rows untouched when a cell fails to read halfway.
  GridRows sorted = rows;
  bool failed = false;
  // Whether the upper row must come after the lower one.
  auto mustSwap = [&](const std::vector<std::string>& upper, const std::vector<std::string>& lower) {
    for (int k : keys) {
      if (k < 0) continue;
      const std::size_t c = static_cast<std::size_t>(k);
      const std::string a = c < upper.size() ? upper[c] : std::string();
      const std::string b = c < lower.size() ? lower[c] : std::string();
      if (a == b) continue;
      // The lower cell is tested first, so two blanks that differ in their spaces stay put; a
      // blank above a filled cell is then swapped down.
      if (Trim(b).empty()) return false;
      if (Trim(a).empty()) return true;
      const GridColumnKind kind = c < cols.size() ? cols[c].kind : GridColumnKind::Text;
      switch (kind) {
        case GridColumnKind::Number: {
          Extended x = 0, y = 0;
          if (!TryStrToFloat(gridcolumns_cpp::ReduceToNumberChars(a), x) || !TryStrToFloat(gridcolumns_cpp::ReduceToNumberChars(b), y)) {
            failed = true;
            return false;
          }
          return x > y;
        }
        case GridColumnKind::Date: {
          auto x = dates::TryStrToDate(a), y = dates::TryStrToDate(b);
          if (!x || !y) {
            failed = true;
            return false;
          }
          return *x > *y;
        }
        case GridColumnKind::ABN:
        case GridColumnKind::TFN:
          return false;
        case GridColumnKind::Text:
          return UpperCase(a) > UpperCase(b);
      }
    }
    return false;
  };
  bool swapped = true;
  // Neighbours are exchanged until a pass makes no swap. The strict comparisons leave equal rows
  // in their order; a swap on equality would keep the loop running for ever.
  while (swapped && !failed) {
    swapped = false;
    for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
      if (mustSwap(sorted[i], sorted[i + 1])) {
        std::swap(sorted[i], sorted[i + 1]);
        swapped = true;
      }
      if (failed) break;
    }
  }
  if (failed) return false;
  rows = std::move(sorted);
  return true;
}

void SortGridRowsByValue(GridRows& rows, int column, int n) {
  if (column < 0) return;
  const std::size_t c = static_cast<std::size_t>(column);
  auto value = [&](std::size_t r, Extended& out) {
    if (r >= rows.size() || c >= rows[r].size()) return false;
    return TryStrToFloat(gridcolumns_cpp::ReduceToNumberChars(rows[r][c]), out);
  };
  const std::size_t last = std::min<std::size_t>(static_cast<std::size_t>(std::max(n, 0)), rows.size());
  for (std::size_t i = 0; i + 1 < last; ++i) {
    for (std::size_t j = i + 1; j < last; ++j) {
      Extended a = 0, b = 0;
      // A pair is passed over when either cell does not read, so such a row keeps its place while
      // readable rows are exchanged around it. The values 5, 9, 7 become 9, 5, 7 and then 9, 7, 5.
      if (!value(i, a) || !value(j, b)) continue;
      if (b > a) std::swap(rows[i], rows[j]);
    }
  }
}

}  // namespace ovix
