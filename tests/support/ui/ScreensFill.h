#pragma once
// What the screens of the catalogue let a person fill: each field a bound control fills, by
// the worksheet group open while the screen shows, and each table by its columns; the text a
// person could type into a cell of such a table; and the base of the catalogue-wide tests that
// print such values.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "shell/ChildForm.h"
#include "shell/GridColumns.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

struct ScreensFill {
  // By (worksheet group open, 0 outside the groups; field): the kind of the control.
  std::map<std::pair<int, int>, shell::TBindKind> fields;
  // By list field: the columns of the first table a screen binds to it.
  std::map<int, std::vector<TXGridColumn>> tables;
  // By (worksheet group open, list field): the cells of a row a person can type in on any table
  // bound to it (a column that takes input and shows, of a table the screen does not keep
  // hidden).
  std::map<std::pair<int, int>, std::set<int>> typedCells;
  // The kind of the control that fills the field in any group, or null.
  const shell::TBindKind* AnyKind(int field) const;
  // Whether a control fills the field while the worksheet group is open (0: outside).
  bool Fills(int worksheet, int field) const { return fields.count({worksheet, field}) > 0; }
};

// Shows each screen class of the catalogue once (the first time it is called) and keeps what
// its bound controls fill; the return is left empty.
const ScreensFill& WhatScreensFill(InterviewDriver& d);

// A text a person types into cell `cell` of row `row` of a table of list `list` (of columns
// `columns`): an entry of the column's pick list, a valid ABN or TFN, a date of the year, a
// whole number, or a text, each distinct across the return's lists, rows and cells but for the
// pick lists, identifiers and dates.
std::string CellEntry(int list, const std::vector<TXGridColumn>& columns, int row, int cell);

// A catalogue-wide test of the printout split over cases (GetParam() the case): the window,
// and after each case the print report dropped and the last return emptied.
class PrintCatalogueTest : public ::testing::TestWithParam<int> {
 protected:
  void TearDown() override;
  InterviewDriver d;
};

}  // namespace ovix::testing
