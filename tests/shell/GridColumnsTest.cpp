/*
 * Checks the rules behind a table grid's columns without opening a screen. ParseDisplayLine turns
 * a line of fields split by bars into a TXGridColumn, and that column then decides how cells are
 * compared, checked, formatted, totalled and sorted. Much of this runs on plain rows of strings;
 * two of the totals tests also build a TXGrid with a TXGridTotals strip and hold both to the
 * figure worked out from the rows. Columns count from 0 throughout, while SetCell counts rows from
 * 1, so an index can't be carried from one call to another unchanged.
 */
#include <gtest/gtest.h>

#include <QTableWidgetItem>
#include <functional>

#include "shell/GridColumns.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"

namespace ovix {
namespace gridcolumnstest_cpp {

// The fields are told apart by position alone, so a bar added or dropped in one of these lines
// shifts the meaning of all that follow it. A carriage return inside the title is kept as part of
// it.
TEST(GridDisplayLineTest, ScreenLinesParse) {
  auto abn = ParseDisplayLine("Personal\rservices entity\rABN / WPN|2|3|11|0|F|F|-1|||||-1|0|F|F|");
  EXPECT_EQ(abn.title, "Personal\rservices entity\rABN / WPN");
  EXPECT_EQ(abn.titleAlignment, 2);
  EXPECT_EQ(abn.kind, GridColumnKind::ABN);
  EXPECT_EQ(abn.maxLength, 11);
  EXPECT_EQ(abn.decimals, 0);
  EXPECT_FALSE(abn.hasPickList);

  // The F after the empty decimals field keeps the minus sign out of the allowed characters, and
  // the next two fields are the range. The -1 further on gives button kind 2.
  auto tax = ParseDisplayLine("Tax\rWithheld|2|1|10|1502|F|F||F|0|99999999||-1|0|F|F|");
  EXPECT_EQ(tax.kind, GridColumnKind::Number);
  EXPECT_EQ(tax.maxLength, 10);
  EXPECT_EQ(tax.hintId, 1502);
  EXPECT_EQ(tax.decimals, 0);
  EXPECT_FALSE(tax.allowed.test('-'));
  EXPECT_EQ(tax.minValue, 0);
  EXPECT_EQ(tax.maxValue, 99999999);
  EXPECT_EQ(tax.buttonKind, 2);

  // In a text column the field that holds decimals for a number column sets the letter case
  // instead, and the one after it lists the allowed characters. Later come the drop-down rows (2),
  // then the count of entries and the entries themselves, so that count must agree with the
  // entries written after it.
  auto type = ParseDisplayLine("\rType|2|0|1|0|F|T|1|R,T|||2|1|2|R|T|F|F|");
  EXPECT_EQ(type.kind, GridColumnKind::Text);
  EXPECT_EQ(type.letterCase, 1);
  EXPECT_TRUE(type.button);
  EXPECT_EQ(type.dropDownRows, 2);
  EXPECT_TRUE(type.MustMatchPickList());
  EXPECT_EQ(type.pickList, (std::vector<std::string>{"R", "T"}));
  EXPECT_TRUE(type.allowed.test('R'));
  EXPECT_FALSE(type.allowed.test('X'));
  EXPECT_FALSE(type.untotalled);

  auto sorting = ParseDisplayLine("Sorting|0|1|2|0|T|F||F||||-1|0|T|T|");
  EXPECT_TRUE(sorting.readOnly);
  EXPECT_TRUE(sorting.untotalled);
  EXPECT_TRUE(sorting.locked);

  // Dates and TFNs have lengths of their own that override the line: 8 becomes 10, the length of
  // dd/mm/yyyy, and 3 becomes 9. The TFN line also shows that a line may stop early.
  auto date = ParseDisplayLine("Date|0|2|8|0|F|F|");
  EXPECT_EQ(date.maxLength, 10);
  auto tfn = ParseDisplayLine("TFN|0|4|3");
  EXPECT_EQ(tfn.maxLength, 9);
  // Fields that should be numbers but are not ("x", "ab") read as 0 instead of failing. The T lets
  // the minus sign in.
  auto odd = ParseDisplayLine("Odd|x|1|ab|0|T|F|2|T|-5|5");
  EXPECT_EQ(odd.titleAlignment, 0);
  EXPECT_EQ(odd.maxLength, 0);
  EXPECT_TRUE(odd.allowed.test('-'));
  EXPECT_TRUE(odd.allowed.test('.'));
  auto badChars = ParseDisplayLine("Name|0|0|10|0|F|F|0|ab,c");
  EXPECT_FALSE(badChars.hasCharSet);  // a malformed list accepts every character
}

// The grid's own formatting keeps a cell's value; a rule that rewrites it does not.
TEST(GridCellValueTest, FormattingKeepsTheValueARewriteDoesNot) {
  const TXGridColumn amount = ParseDisplayLine("Amount|1|1|8|0|F|F|2|F|||");
  const TXGridColumn whole = ParseDisplayLine("Days|1|1|3|0|F|F||F|0|366|");
  const TXGridColumn date = ParseDisplayLine("Date|0|2|10|0|F|F|");
  const TXGridColumn abn = ParseDisplayLine("ABN|2|3|11|0|F|F|-1|");
  const TXGridColumn text = ParseDisplayLine("Name|0|0|30|0|F|F|0|");
  const struct {
    // A reference to one of the columns above, which must therefore outlive the table.
    const TXGridColumn& col;
    const char *a, *b;
    bool same;
  } cases[] = {
      {amount, "5", "5.00", true},        {amount, "0", "0.00", true},       {amount, "0.0011", "0", true},
      {amount, "12.346", "12.35", false}, {whole, "5001", "5000", false},    {whole, "367", "365", false},
      {whole, " 350", "350", true},       {date, "010107", "01/01/2007", true}, {date, "1/7/2006", "01/07/2006", true},
      {date, "01/07/2006", "02/07/2006", false}, {abn, "53824410250", "53 824 410 250", true},
      {abn, "53824410250", "53824410251", false}, {text, " Sedan ", "SEDAN", true}, {text, "Sedan", "Ute", false},
      {amount, "abc", "abc", true},       {amount, "abc", "5", false},
  };
  // Amounts are not compared as they would be shown: 12.346 displays as 12.35 yet counts as
  // changed, while 0.0011 against 0 does not. Text ignores letter case and outer blanks, and dates
  // and ABNs ignore how they are punctuated.
  for (const auto& c : cases) EXPECT_EQ(SameCellValue(c.col, c.a, c.b), c.same) << c.a << " / " << c.b;
}

TEST(GridCellCheckTest, NumberCells) {
  auto col = ParseDisplayLine("Amount|1|1|8|0|F|F|2|F|||");
  const struct {
    const char* typed;
    bool ok;
    const char* shown;
  } cases[] = {
      {"0", true, "0.00"},
      {"12.346", true, "12.35"},
      {"1500", true, "1500.00"},
      {"", true, ""},
      {"1.2.3", false, ""},
  };
  // An empty cell is accepted and stays empty, not 0.00, so blank and zero remain distinct. A
  // refused entry gives back no cell text.
  for (const auto& c : cases) {
    auto r = CheckGridCell(col, c.typed, {}, 0, false);
    EXPECT_EQ(r.ok, c.ok) << c.typed;
    EXPECT_EQ(r.cellText, c.shown) << c.typed;
  }
  // The message quotes the entry as typed and puts the column's title in lower case.
  auto bad = CheckGridCell(col, "1.2.3", {}, 0, false);
  EXPECT_EQ(bad.error, "1.2.3 is an invalid numeric entry. Please re-enter amount before continuing.");

  auto ranged = ParseDisplayLine("Tax\rWithheld|2|1|10|1502|F|F||F|0|99999999||-1|0|F|F|");
  auto neg = CheckGridCell(ranged, "-5", {}, 0, false);
  EXPECT_FALSE(neg.ok);
  EXPECT_EQ(neg.error, "Value must be between 0 and 99999999");
}

// Too many digits is a warning, not a refusal. 12345.5 is measured with its two decimals, and
// 12345.50 has seven digits against a limit of six.
TEST(GridCellCheckTest, TotalWidthAndDigitWarnings) {
  auto col = ParseDisplayLine("Amount|1|1|6|0|F|F|2|F|||");
  auto digits = CheckGridCell(col, "12345.5", {}, 0, false);
  ASSERT_EQ(digits.warnings.size(), 1u);
  EXPECT_EQ(digits.warnings[0], "Value of \"12345.5\" with two decimal places\rexceeds allowed number of digits (6)");

  // The rows already hold the 500 being checked, so the total is 600 + 500 = 1100: four digits
  // where three are allowed. The entry itself fits and stays accepted.
  auto whole = ParseDisplayLine("Total|1|1|3|0|F|F||F|||");
  GridRows rows = {{"600"}, {"500"}};
  auto total = CheckGridCell(whole, "500", rows, 0, true);
  EXPECT_TRUE(total.ok);
  ASSERT_EQ(total.warnings.size(), 1u);
  EXPECT_EQ(total.warnings[0], "Column Total of \"Total\" \rexceeds allowed number of digits (3)");
}

TEST(GridCellCheckTest, PickListDatesAndIdentifiers) {
  auto type = ParseDisplayLine("\rType|2|0|1|0|F|T|1|R,T|||2|1|2|R|T|F|F|");
  EXPECT_TRUE(CheckGridCell(type, "R", {}, 0, false).ok);
  EXPECT_EQ(CheckGridCell(type, "X", {}, 0, false).error, "Entry must match one of the picklist entries");

  // Six digits are enough for a date, and 07 is read as 2007. A date with the right shape must
  // still exist: 31 February is refused.
  auto date = ParseDisplayLine("Date|0|2|10|0|F|F|");
  EXPECT_EQ(CheckGridCell(date, "010707", {}, 0, false).cellText, "01/07/2007");
  EXPECT_EQ(CheckGridCell(date, "31022007", {}, 0, false).error, "Enter date in dd/mm/yyyy format");

  // Eleven digits are not enough; the weighted check must come out too. 53004085616 sums to 445,
  // which is 5 x 89 and passes, while 12345678901 sums to 455 and fails.
  auto abn = ParseDisplayLine("ABN|0|3|11|0|F|F|");
  EXPECT_EQ(CheckGridCell(abn, "12345678901", {}, 0, false).error, "Invalid Australian Business Number (ABN)");
  EXPECT_EQ(CheckGridCell(abn, "53004085616", {}, 0, false).cellText, "53 004 085 616");
  // Fewer than eleven digits, or a leading zero, cannot pass the check digits.
  for (const char* shortOrPadded : {"9800", "5300408561", "00000009800", "05300408561"}) {
    EXPECT_EQ(CheckGridCell(abn, shortOrPadded, {}, 0, false).error, "Invalid Australian Business Number (ABN)")
        << shortOrPadded;
  }
  // The TFN check works modulo 11: 123456782 gives 253, which is 23 x 11.
  auto tfn = ParseDisplayLine("TFN|0|4|9|0|F|F|");
  EXPECT_EQ(CheckGridCell(tfn, "123456782", {}, 0, false).cellText, "123 456 782");
}

TEST(GridTotalsTest, ZeroCellsGiveTheMarker) {
  auto col = ParseDisplayLine("Amount|1|1|8|0|F|F|2|F|||");
  EXPECT_EQ(GridColumnTotal(col, {{"0.00"}, {""}}, 0), ZeroMarker);
  // 10.50 - 2 = 8.50, with "abc" left out of the sum rather than spoiling it.
  EXPECT_EQ(GridColumnTotal(col, {{"10.50"}, {"abc"}, {"-2"}}, 0), 8.5L);
  EXPECT_EQ(GridColumnTotalText(col, {{"0.00"}}, 0), "0.00");
  auto text = ParseDisplayLine("Name|0|0|10|0|F|F|");
  EXPECT_EQ(GridColumnTotal(text, {{"12"}}, 0), 0);
}

// A table grid totals a column from that column's cells as the rows' total does, and its
// totals strip shows that total: zeros alone give the zero marker, text that is no number is
// passed over, a column that is not a number column totals nothing.
TEST(GridTotalsTest, AGridTotalsItsColumnAsItsRowsTotal) {
  // One column of amounts from the top row down, with the total and the text it should give.
  // Blanks alone total a plain 0, unlike zeros, yet both show as 0.00; "1,234.50" and " 5 " count
  // as numbers despite the comma and blanks.
  struct Case {
    std::vector<std::string> amounts;
    Extended total;
    std::string shown;
  };
  const Case cases[] = {
      {{"0.00", ""}, ZeroMarker, "0.00"},
      {{"10.50", "abc", "-2"}, 8.5L, "8.50"},
      {{"1,234.50", " 5 ", ""}, 1239.5L, "1239.50"},
      {{"", ""}, 0, "0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amounts.front());
    shell::TXGrid grid(nullptr, 2, {"Name|2|0|10|0|F|F|||||-1|0|F|F|", "Amount|2|1|8|0|F|F|2|F||||-1|0|F|F|"});
    // Declared after the grid it points to, so that it is destroyed first.
    shell::TXGridTotals strip;
    strip.SetXGrid(&grid);
    grid.setRowCount(static_cast<int>(c.amounts.size()));
    for (std::size_t r = 0; r < c.amounts.size(); ++r) {
      // A number in the text column on purpose: its total of 0 then comes from the column's kind,
      // not from a lack of figures.
      grid.SetCell(0, static_cast<int>(r) + 1, "12");
      grid.SetCell(1, static_cast<int>(r) + 1, c.amounts[r]);
    }
    EXPECT_EQ(grid.ColumnTotal(1), c.total);
    EXPECT_EQ(grid.ColumnTotal(1), GridColumnTotal(grid.Column(1), grid.Rows(), 1));
    EXPECT_EQ(grid.ColumnTotalText(1), c.shown);
    EXPECT_EQ(strip.Figure(1), c.shown);
    EXPECT_EQ(grid.ColumnTotal(0), 0) << "a text column";
    EXPECT_EQ(strip.Figure(0), "");
  }
}

// What each cell gives its column's total is kept from one total to the next: whatever
// changes the cells in between (a cell's text, a cell given a new item, rows inserted,
// deleted, emptied or added, the table described again), the total and the strip's figure
// stay those of the cells added afresh.
TEST(GridTotalsTest, AGridsTotalFollowsEveryChangeOfItsCells) {
  shell::TXGrid grid(nullptr, 2, {"Name|2|0|10|0|F|F|||||-1|0|F|F|", "Amount|2|1|8|0|F|F|2|F||||-1|0|F|F|"});
  shell::TXGridTotals strip;
  strip.SetXGrid(&grid);
  grid.setRowCount(4);
  const char* amounts[] = {"10.10", "20.20", "0.30", "abc"};
  for (int r = 1; r <= 4; ++r) grid.SetCell(1, r, amounts[r - 1]);
  // A named change to the grid. The steps run in order on the same grid, each starting from the
  // cells the last one left, so moving one changes what the later ones test. The total goes from
  // 30.60 to 35.65 with the first and to 26.60 with the second.
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"a cell's text", [&] { grid.SetCell(1, 2, "25.25"); }},
      {"an item's own text", [&] { grid.item(0, 1)->setText("1.05"); }},
      {"a new item", [&] { grid.setItem(2, 1, new QTableWidgetItem("7.07")); }},
      {"a typed zero", [&] { grid.SetCell(1, 4, "0"); }},
      {"a row inserted", [&] { grid.InsertRow(2); }},
      {"the inserted row typed in", [&] { grid.SetCell(1, 2, "100"); }},
      {"a row deleted", [&] { grid.DeleteRow(1); }},
      {"rows added", [&] { grid.setRowCount(7); }},
      {"a row added typed in", [&] { grid.SetCell(1, 7, "3.50"); }},
      {"rows taken away", [&] { grid.setRowCount(3); }},
      {"the rows emptied", [&] { grid.ClearRows(); }},
      {"typed in again", [&] { grid.SetCell(1, 3, "0.00"); }},
      {"described again", [&] { grid.SetDisplay(grid.Display()); }},
      {"typed in once more", [&] { grid.SetCell(1, 1, "12.34"); }},
  };
  for (const Step& step : steps) {
    // Asking for both figures here makes the grid and strip work them out before the cells change.
    // Without it, a figure wrongly kept from earlier could go unnoticed.
    ASSERT_EQ(strip.Figure(1), grid.ColumnTotalText(1));  // worked out before the change
    step.change();
    // Added up from the rows' text, independently of anything the grid keeps.
    const Extended afresh = GridColumnTotal(grid.Column(1), grid.Rows(), 1);
    EXPECT_EQ(grid.ColumnTotal(1), afresh) << step.what;
    EXPECT_EQ(strip.Figure(1), GridTotalText(grid.Column(1), afresh)) << step.what;
  }
}

// The stored form is one flat list, row after row, and a row holding just blanks counts as empty.
// Writing it back fills from the top and empties the rows left over, so the four rows stay four
// but the gap between a and b is gone.
TEST(GridRowsTest, StoredFormSkipsBlankRows) {
  GridRows rows = {{"a", "1"}, {" ", ""}, {"b", "2"}, {"", ""}};
  auto cells = GetGridRows(rows, 2);
  EXPECT_EQ(cells, (std::vector<std::string>{"a", "1", "b", "2"}));
  SetGridRows(rows, 2, cells);
  EXPECT_EQ(rows, (GridRows{{"a", "1"}, {"b", "2"}, {"", ""}, {"", ""}}));
  // Three cells at two to a row need a second row, which is added, and its missing cell is filled
  // with an empty string.
  GridRows few = {{"", ""}};
  SetGridRows(few, 2, {"x", "1", "y"});
  EXPECT_EQ(few, (GridRows{{"x", "1"}, {"y", ""}}));

  int firstEmpty = 0, firstFilled = 0;
  EXPECT_TRUE(IsRowPartlyFilled({"a", ""}, firstEmpty, firstFilled));
  EXPECT_EQ(firstEmpty, 1);
  EXPECT_EQ(firstFilled, 0);
  EXPECT_FALSE(IsRowPartlyFilled({"a", "b"}, firstEmpty, firstFilled));
}

// A row is out of order when its start is later than its end; one such row fails the whole table.
TEST(GridRowsTest, DatesInOrderCompareOnlyRowsWithBothDates) {
  struct Case {
    const char* name;
    GridRows rows;
    bool inOrder;
  };
  const Case cases[] = {
      {"no rows", {}, true},
      {"equal dates pass", {{"15/03/2007", "15/03/2007"}}, true},
      {"an end before its start", {{"01/07/2006", "30/06/2007"}, {"01/02/2007", "31/01/2007"}}, false},
      {"a start without its end passes", {{"01/02/2007", ""}}, true},
      {"a cell that is no date is not compared", {{"01/02/2007", "31/02/2007"}}, true},
  };
  for (const Case& c : cases) EXPECT_EQ(GridDatesInOrder(c.rows, 0, 1), c.inOrder) << c.name;
  // The start column comes first in the call, here column 2. Read the other way round, these dates
  // would be in order.
  EXPECT_FALSE(GridDatesInOrder({{"x", "31/01/2007", "01/02/2007"}}, 2, 1)) << "the columns given";
}

TEST(GridSortTest, SortsStablyWithEmptiesLast) {
  std::vector<TXGridColumn> cols = {ParseDisplayLine("Name|0|0|10"), ParseDisplayLine("N|0|1|10"),
                                    ParseDisplayLine("X|0|0|10"), ParseDisplayLine("Y|0|1|10")};
  GridRows rows = {{"b", "2", "p", "1"}, {"", "1", "q", "2"}, {"a", "10", "r", "3"}, {"b", "2", "s", "4"}};
  ASSERT_TRUE(SortGridRows(rows, cols, "0,1"));
  EXPECT_EQ(rows[0][2], "r");
  EXPECT_EQ(rows[1][2], "p");  // equal keys keep their order
  EXPECT_EQ(rows[2][2], "s");
  EXPECT_EQ(rows[3][2], "q");  // the empty name sinks

  // A key column of numbers that holds text makes the sort refuse and leave the rows exactly as
  // they were.
  GridRows bad = {{"x", "abc", "", ""}, {"y", "2", "", ""}};
  auto copy = bad;
  EXPECT_FALSE(SortGridRows(bad, cols, "1"));
  EXPECT_EQ(bad, copy);

  // Sorts the first three rows by column 1, largest first and as numbers: 50, 7, 5. Compared as
  // text, 7 would come before 50.
  GridRows byValue = {{"a", "5"}, {"b", "50"}, {"c", "7"}, {"d", "100"}};
  SortGridRowsByValue(byValue, 1, 3);
  EXPECT_EQ(byValue[0][0], "b");
  EXPECT_EQ(byValue[1][0], "c");
  EXPECT_EQ(byValue[2][0], "a");
  EXPECT_EQ(byValue[3][0], "d");  // beyond n: untouched
}

}  // namespace gridcolumnstest_cpp
}  // namespace ovix
