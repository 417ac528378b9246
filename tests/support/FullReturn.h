#pragma once
// A full return for the printed pages: every page the print screen can print holds data,
// each field at the longest value it may hold in the widest letters ("W", nines), the
// lists three rows long but for the ones long enough to page (a low-value pool of 140
// assets, 45 interest accounts, and their downloads); every worksheet the print paths
// print has the rows they need, the downloads the summaries print are in, and the Family
// Tax Benefit claim and the baby bonus claim (with a transfer) reach every page and
// schedule of theirs.
//
// The lengths come from the field-tag table of the lodgment file, the Display lines of the
// tables and the layouts' own "len=" of the fields the screens and form view let a user
// type (the longest of them), so that what the pages are checked with is what a user can
// put in.
#include <string>
#include <vector>

namespace ovix::testing {

// A list long enough to page. The marker cell of each row holds a number of its full
// width made of the row's number, so that a printed page tells which rows it shows.
struct LongList {
  int field;       // the list printed (a download's list is made from its text)
  int worksheet;   // whose rows hold it; 0 for a list of the return itself
  int rows;
  int markerCell;  // the cell of a row that tells the row
};
const std::vector<LongList>& LongLists();
// The text the marker cell of row `row` (from 1) of a long list prints.
std::string RowMarker(const LongList& list, int row);

// Fills the field store (created and empty) with the full return. Gives what it could not
// fill as it should: a cell of a list a page prints whose longest value nothing tells.
std::vector<std::string> FillFullReturn();

// The layouts the print screen prints for the full return with every item ticked, and the
// one the non-lodgment advice prints; the others are never printed by the program.
const std::vector<std::string>& PrintedLayouts();
const std::vector<std::string>& LayoutsNeverPrinted();

}  // namespace ovix::testing
