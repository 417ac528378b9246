/*
 * Works out how brought-forward losses are used up, on a grid of text cells that the caller owns.
 * LossWorksheetLimits fills in the available losses and the limits, LossWorksheetApply then works
 * out the Australian row and the remainder, and the two check functions judge the result.
 * StoreLossWorksheet copies the amounts into numbered fields; WriteForeignTaxCreditNote reads one
 * of them, 1324, so it belongs after the store. The limits read fields 1325 to 1329 rather than
 * the cells, so amounts in the foreign rows reach field 1323 only once they are stored.
 */
#include "store/LossWorksheet.h"

#include <algorithm>
#include <memory>

#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/IncomeYear.h"

namespace ovix {

namespace lossworksheet_cpp {

// Indexed by LossRow, so the order must follow the enum; the blank first entry stands for the
// title row.
constexpr const char* kLabels[LossRowCount] = {
    "",
    "Total loss of earlier income years brought forward",
    "Net exempt income for ",  // and the income year
    "Losses available this year",
    "Loss applied against :",
    " - Passive foreign income",
    " - Offshore banking income",
    " - Foreign termination payment",
    " - Other foreign income",
    " - Foreign income without FTC",
    " - Australian income",
    "Loss carried forward"};

constexpr const char* kForeignTaxCreditNote =
    "The foreign tax credit has been calculated by Ovix and picks up foreign credits attaching to items 17, 18 and 19.  "
    "Further, it takes into account any Australian losses of earlier income years applied against foreign income";

void Put(LossCells& cells, int row, int col, Extended value) { cells[row][col] = FloatToStr(value); }

Extended Flagged(int field) { return GetFieldVal(field, true); }

Extended Available(const LossCells& cells, int col) { return LossCell(cells, lrAvailable, col); }

// What is left of a column's losses after every row that applies them.
Extended CarriedForward(const LossCells& cells, int col) {
  // The result is not held at 0: with 100 available and 80 and 30 applied it is -10, and
  // LossColumnCheck needs that sign to see the excess.
  Extended left = Available(cells, col);
  for (int row = lrPassive; row <= lrAustralian; ++row) left -= LossCell(cells, row, col);
  return left;
}

void SetAmount(int field, Extended value) {
  ClearField(field);
  SetFieldVal(field, value);
}

}  // namespace lossworksheet_cpp

std::string LossRowLabel(int row) {
  if (row <= 0 || row >= LossRowCount) return {};
  return lossworksheet_cpp::kLabels[row] + (row == lrNetExempt ? IncomeYearText() : std::string());
}

Extended LossCell(const LossCells& cells, int row, int col) {
  if (row < 0 || row >= LossRowCount || col < 0 || col >= LossColumnCount) return 0;
  // An empty or unreadable cell counts as 0, so a half-filled grid can still be worked out.
  return StrToFloatDef(cells[row][col], 0);
}

void LossWorksheetLimits(LossCells& cells, Extended ppBroughtForward, Extended nppBroughtForward) {
  using namespace lossworksheet_cpp;
  const Extended bf[2] = {static_cast<Extended>(Round(ppBroughtForward * 100)) / 100,
                          static_cast<Extended>(Round(nppBroughtForward * 100)) / 100};
  for (int i = 0; i < 2; ++i) {
    const int col = lcPP + i;
    Put(cells, lrBroughtForward, col, bf[i]);
    Put(cells, lrAvailable, col, std::max<Extended>(0, bf[i] - LossCell(cells, lrNetExempt, col)));
  }
  Put(cells, lrPassive, lcMaximum, Flagged(1318) - Flagged(1396));
  Put(cells, lrOffshore, lcMaximum, Flagged(1319));
  Put(cells, lrTermination, lcMaximum, Flagged(1320));
  Put(cells, lrOtherForeign, lcMaximum, Flagged(1321));
  Put(cells, lrWithoutCredit, lcMaximum, Flagged(1322));
  // Field 1324 has to be written before 1323, whose sum reads it back.
  SetAmount(1324, GetFieldVal(1325) + GetFieldVal(1326) + GetFieldVal(1327) + GetFieldVal(1328) + GetFieldVal(1329));
  Extended income = Flagged(127);
  for (int f = 1318; f <= 1322; ++f) income -= Flagged(f);
  SetAmount(1323, std::max<Extended>(0, income + GetFieldVal(1324)));
  // The limit is the smaller of the losses and the income: 500 available against income of 300
  // gives 300.
  Put(cells, lrAustralian, lcMaximum,
      std::min(Available(cells, lcPP) + Available(cells, lcNPP), GetFieldVal(1323)));
}

void LossWorksheetApply(LossCells& cells) {
  using namespace lossworksheet_cpp;
  const Extended limit = LossCell(cells, lrAustralian, lcMaximum);
  // With a limit of 300, 200 PP and 250 NPP available, PP takes 200 and NPP the remaining 100.
  const Extended pp = std::min(limit, Available(cells, lcPP));
  const Extended npp = std::min(limit - pp, Available(cells, lcNPP));
  Put(cells, lrAustralian, lcPP, pp);
  Put(cells, lrAustralian, lcNPP, npp);
  const Extended ppLeft = CarriedForward(cells, lcPP), nppLeft = CarriedForward(cells, lcNPP);
  Put(cells, lrCarriedForward, lcPP, ppLeft);
  Put(cells, lrCarriedForward, lcNPP, nppLeft);
  Put(cells, lrCarriedForward, lcMaximum, ppLeft + nppLeft);
}

std::string LossRowCheck(const LossCells& cells, int row) {
  if (row < lrPassive || row > lrAustralian) return {};
  // An amount equal to the limit passes; an empty limit cell reads as 0, so a positive amount
  // against it is reported.
  if (LossCell(cells, row, lcPP) + LossCell(cells, row, lcNPP) <= LossCell(cells, row, lcMaximum)) return {};
  return LossRowLabel(lrAppliedAgainst) + " " + LossRowLabel(row) + " cannot be greater than " +
         cells[row][lcMaximum];
}

std::string LossColumnCheck(const LossCells& cells, int row, int col) {
  using namespace lossworksheet_cpp;
  if (row < lrPassive || row > lrAustralian || (col != lcPP && col != lcNPP)) return {};
  const Extended left = LossCell(cells, lrCarriedForward, col);
  if (left >= 0) return {};
  // left is negative here, so adding the row's own amount gives the most it could hold: -10 left
  // and 30 entered gives 20.
  return std::string(col == lcPP ? "PP Amount" : "NPP Amount") + " for " + LossRowLabel(lrAppliedAgainst) + " " +
         LossRowLabel(row) + " cannot be greater than " + FloatToStr(left + LossCell(cells, row, col));
}

void StoreLossWorksheet(const LossCells& cells) {
  using namespace lossworksheet_cpp;
  const Extended pp = LossCell(cells, lrAustralian, lcPP), npp = LossCell(cells, lrAustralian, lcNPP);
  SetAmount(208, pp);
  SetAmount(209, npp);
  // A column applied beyond its losses adds 0 here instead of a negative remainder.
  SetAmount(2040, std::max<Extended>(0, LossCell(cells, lrCarriedForward, lcPP)) + pp);
  SetAmount(2041, std::max<Extended>(0, LossCell(cells, lrCarriedForward, lcNPP)) + npp);
  SetAmount(2042, GetFieldVal(2040) + GetFieldVal(2041));
  Extended foreign = 0;
  for (int row = lrPassive; row <= lrWithoutCredit; ++row) {
    const Extended both = LossCell(cells, row, lcPP) + LossCell(cells, row, lcNPP);
    // The five rows from lrPassive on match fields 1325 to 1329 in order, so the enum and the
    // field numbers must stay in step.
    SetAmount(1325 + row - lrPassive, both);
    foreign += both;
  }
  SetAmount(1324, foreign);
}

void WriteForeignTaxCreditNote() {
  if (GetFieldVal(1324, true) > 0) {
    FreshFieldList(1393).push_back(lossworksheet_cpp::kForeignTaxCreditNote);
  } else {
    ClearField(1393);
  }
}

}  // namespace ovix
