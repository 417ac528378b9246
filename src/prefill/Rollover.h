#pragma once
// Rolling last year's return into this year's: on the store just loaded from last year's
// file, keeps the answers that stay the same from year to year (names, addresses,
// identifiers, table descriptions, rental properties, depreciating assets, pools,
// deferred losses, family details), clears everything else, opens this year with last
// year's closing balances, marks every screen whose data was carried for review and
// saves the result as the user's return file.
#include <string>

namespace ovix {

// Runs the roll-over on the loaded store and saves the result to targetFile
// (SaveReturnFile: a failing save shows its box and raises EAbort).
void RollOverReturn(const std::string& targetFile);

// True for every field that the roll-over clears; False for the carried fields.
bool RolloverClearsField(int field);
// The table rule of one list field.
void RollOverListField(int field);
// Drops the rows that worksheet w does not carry, then rolls every remaining row.
void RollOverWorksheet(int w);
// Rolls every row of worksheet w and drops the rows its rule rejects.
void PurgeWorksheetRows(int w);
// The row rule of worksheet w on the loaded row; True when the row is to be dropped.
bool RollOverWorksheetRow(int w, int rowKey);
// Removes row rowKey of worksheet w; the rows above it move down one key.
void DropWorksheetRow(int w, int rowKey);

// Table helpers. A row is a run of rowWidth consecutive lines of the list; cells of a
// last, incomplete row are never touched.
// Empties column c of every row where mask[c] is 'Y'.
void BlankListColumns(int field, int rowWidth, const std::string& mask);
// Inserts an empty cell at `position` of every row (rows become rowWidth + 1 wide).
void InsertListColumn(int field, int rowWidth, int position);
// Column columnA := "N" and column columnB := "2" in every row.
void SetListColumnDefaults(int field, int rowWidth, int columnA, int columnB);

}  // namespace ovix
