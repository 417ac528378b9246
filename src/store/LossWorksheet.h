#pragma once
// The loss worksheet of item L1 (tax losses of earlier income years), kept in list 1313:
// the losses brought forward less net exempt income are the losses available; the user
// applies them against the classes of foreign income; what is left goes against
// Australian income, primary production (PP) losses first; the rest is carried forward.
#include <array>
#include <string>

#include "store/Rounding.h"

namespace ovix {

// Rows of the worksheet (row 0 holds the titles) and its four columns.
enum LossRow : int {
  lrBroughtForward = 1, lrNetExempt, lrAvailable, lrAppliedAgainst, lrPassive, lrOffshore, lrTermination,
  lrOtherForeign, lrWithoutCredit, lrAustralian, lrCarriedForward, LossRowCount
};
enum LossColumn : int { lcLabel = 0, lcMaximum, lcPP, lcNPP, LossColumnCount };

using LossCells = std::array<std::array<std::string, LossColumnCount>, LossRowCount>;

// The label of a row (1 to 11), as the worksheet shows it.
std::string LossRowLabel(int row);
// A cell as a number; 0 when it does not read as one.
Extended LossCell(const LossCells& cells, int row, int col);

// Part 1: the losses brought forward (the PP and NPP totals of the losses table, taken
// to cents), the losses available, the limits of the foreign income rows and of the
// Australian income row; writes fields 1324 and 1323 on the way.
void LossWorksheetLimits(LossCells& cells, Extended ppBroughtForward, Extended nppBroughtForward);
// Part 2: the losses applied against Australian income and the losses carried forward.
void LossWorksheetApply(LossCells& cells);

// The message of a row (5 to 10) whose PP and NPP together pass its limit, or "".
std::string LossRowCheck(const LossCells& cells, int row);
// The message of a row (5 to 10) whose amount in a column (PP or NPP) passes what is
// left of that column's losses, or "".
std::string LossColumnCheck(const LossCells& cells, int row, int col);

// The fields of the return from the worksheet: 208, 209, 2040-2042 and 1324-1329.
void StoreLossWorksheet(const LossCells& cells);
// The note of list 1393 that the foreign tax credit takes losses applied against foreign
// income into account; cleared when none are (field 1324).
void WriteForeignTaxCreditNote();

}  // namespace ovix
