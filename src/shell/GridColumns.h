#pragma once
// The columns of a table grid as its Display lines describe them, and the rules of its
// cells without the window: the check made when a cell is left, cell formatting, column
// totals, the stored form of the rows and the two sorts.
#include <optional>
#include <string>
#include <vector>

#include "store/ValidChars.h"
#include "store/Rounding.h"

namespace ovix {

enum class GridColumnKind { Text = 0, Number = 1, Date = 2, ABN = 3, TFN = 4 };

struct TXGridColumn {
  int titleAlignment = 0;  // 0 left, 1 right, 2 centre
  std::string title;
  GridColumnKind kind = GridColumnKind::Text;
  int maxLength = 0;
  int hintId = 0;
  bool readOnly = false;
  bool button = false;
  int letterCase = 0;  // 0 as typed, 1 upper, 2 lower
  bool hasCharSet = false;
  CharSet allowed;
  int decimals = 0;
  Extended minValue = 0;
  Extended maxValue = 0;
  int dropDownRows = 0;
  int buttonKind = 2;  // 0 pick list, 1 ellipsis, 2 none
  std::vector<std::string> pickList;
  bool hasPickList = false;
  bool untotalled = false;
  bool locked = false;
  // Of a column that cannot be typed in (read-only or locked): where its cells come from, for
  // the note of a key typed there.
  std::string origin;
  // What a reader hears as the title of a column that shows none (what its cells hold).
  std::string spokenTitle;

  bool MustMatchPickList() const { return buttonKind == 0 && hasPickList; }
  // Its title is blank (it may have a spoken one).
  bool ShowsNoTitle() const { return title.find_first_not_of(" \t\r\n") == std::string::npos; }
  // A gap between columns: no title, nothing to type and nothing shown.
  bool IsGap() const { return ShowsNoTitle() && spokenTitle.empty() && readOnly && maxLength == 0; }
};

// The line a column without its own Display line uses.
inline constexpr const char* DefaultDisplayLine = "Title|0|0|30|0|F|F|||||||0|0|F|F|";

TXGridColumn ParseDisplayLine(const std::string& line);

// A grid's data rows (without the title row), each with one text per column.
using GridRows = std::vector<std::vector<std::string>>;

// The result of leaving a cell.
struct CellCheckResult {
  bool ok = true;
  std::string error;                  // error box text of a failed check
  std::vector<std::string> warnings;  // warnings shown while the check goes on
  std::string cellText;               // the cell as it stands afterwards
  bool beep = false;
};

// Checks (and on success formats) one cell. `rows` and `column` give the column total for
// the total-width warning when `hasTotals` is set.
CellCheckResult CheckGridCell(const TXGridColumn& col, const std::string& cell, const GridRows& rows, int column,
                              bool hasTotals);

// Whether two texts of a cell of the column hold the same value: the same number (a typed
// zero and "0.00" alike), the same date, the same identifier however its digits are grouped,
// or the same text but for the blanks around it and the letter case. A grid's own formatting
// of a cell changes no value; a rule that rewrites what was typed does.
bool SameCellValue(const TXGridColumn& col, const std::string& a, const std::string& b);

// What one cell gives its column's total: its value when it reads as a number, or that it
// holds a typed zero.
struct TCellTotalPart {
  Extended value = 0;
  bool number = false;
  bool zero = false;
};
TCellTotalPart CellTotalPart(const std::string& cell);

// The total of a number column, its cells added one by one: each cell read as a number, a
// typed zero making a zero total the zero marker.
class TColumnSum {
 public:
  void Add(const std::string& cell) { Add(CellTotalPart(cell)); }
  void Add(const TCellTotalPart& part);
  Extended Total() const;

 private:
  Extended sum_ = 0;
  bool zeroSeen_ = false;
};

// The column total of the rows (TColumnSum); 0 for other kinds.
Extended GridColumnTotal(const TXGridColumn& col, const GridRows& rows, int column);
std::string GridColumnTotalText(const TXGridColumn& col, const GridRows& rows, int column);
// A column's total as the totals strip shows it.
std::string GridTotalText(const TXGridColumn& col, Extended total);

// The stored form: the cells of every row that is not blank, row after row.
std::vector<std::string> GetGridRows(const GridRows& rows, int colCount);
// Fills rows from the stored form; rows beyond the list are emptied, rows are added as needed.
void SetGridRows(GridRows& rows, int colCount, const std::vector<std::string>& cells);

bool IsRowEmpty(const std::vector<std::string>& row);
// No row ends before it starts: each row whose cells `fromCol` and `toCol` both hold a date
// has the second on or after the first. A row with either cell blank, or holding what is no
// date (the grid refuses such a cell when it is left), is not compared.
bool GridDatesInOrder(const GridRows& rows, int fromCol, int toCol);
inline constexpr const char* GridDateOrderMessage =
    "You have at least one instance where dates on a table in this screen are in an incorrect order (i.e. from or "
    "start date is later than to or end date) please edit the table to correct this error before moving on.";
// True once the row has been seen to hold both an empty and a filled cell.
bool IsRowPartlyFilled(const std::vector<std::string>& row, int& firstEmpty, int& firstFilled);

// Ascending by the comma-separated column list; empty cells sink. False (rows unchanged)
// when a number or date cell does not read.
bool SortGridRows(GridRows& rows, const std::vector<TXGridColumn>& cols, const std::string& columns);
// Rows 1..n (1-based) by the number in one column, largest first.
void SortGridRowsByValue(GridRows& rows, int column, int n);

}  // namespace ovix
