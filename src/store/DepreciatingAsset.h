#pragma once
// One depreciating asset of a decline in value worksheet, worked on the row in the
// working fields (710-749, 1100-1199): the effective life and the rate, the opening
// values of an asset bought in the year, the decline in value by the prime cost or the
// diminishing value method, the part claimed after non-taxable use, the closing values,
// and on disposal the balancing adjustment and its further adjustment; and the indexation
// of the cost base that may reduce that further adjustment.
//
// The worksheet kinds: 10 the decline in value of item D5, 11 and 12 the business's
// primary and non-primary production assets, 180 to 199 the assets of one rental property
// each. Only kind 12 splits its results between primary and non-primary production.
//
// Amounts are whole dollars, rounded to the nearest with halves to even. Percentages and
// the effective life are texts in their fields (as the screen's boxes keep them).
#include <optional>
#include <string>

#include "store/FieldStore.h"

namespace ovix {

constexpr int WorkDepreciationWorksheet = 10;
constexpr int BusinessPPDepreciationWorksheet = 11;
constexpr int BusinessNPPDepreciationWorksheet = 12;
constexpr int FirstRentalDepreciationWorksheet = 180;
constexpr int LastRentalDepreciationWorksheet = 199;
constexpr bool IsRentalDepreciationWorksheet(int kind) {
  return kind >= FirstRentalDepreciationWorksheet && kind <= LastRentalDepreciationWorksheet;
}

namespace depreciation {
// A field as a number: a number field's amount (the zero marker counts 0), or the number
// its text reads as up to any "%"; 0 for anything else.
Extended NumberOf(int field);
// The primary and non-primary production percentages of a business asset account for the
// whole of it: their sum rounds to 100. Leaving the asset's screen and splitting its
// amounts between the two ask the same, so a screen that lets the user go on always has
// its amounts split.
bool ApportionedInFull(Extended primary, Extended nonPrimary);
// The date in a field; none when it does not hold a valid "dd/mm/yyyy" date.
std::optional<int> DateOf(int field);
// The worksheet type text of field 749 for a kind.
std::string WorksheetTypeText(int kind);

// A table of a list field as its grid keeps it: `columns` cells a row, row 1 first.
// Number cells read as the grid's totals read them (everything but digits, "." and "-"
// dropped); a cell that does not read counts 0.
class TCellTable {
 public:
  TCellTable(StringList& cells, int columns) : cells_(cells), columns_(columns) {}
  int Rows() const;
  std::string Text(int row, int col) const;
  bool Empty(int row, int col) const;  // blank after trimming
  // The number in the cell, when it reads as one.
  std::optional<Extended> Read(int row, int col) const;
  Extended Num(int row, int col) const { return Read(row, col).value_or(0); }
  void Set(int row, int col, const std::string& text);
  // The sum of a column over every row.
  Extended Total(int col) const;

 private:
  StringList& cells_;
  int columns_;
};
// A whole number as the shortest text ("12", "-3").
std::string WholeText(Extended value);
}  // namespace depreciation

// The rate of an effective life, rounded to two decimals (halves away from zero) and at
// most 100: 100 / life for prime cost; for diminishing value 150 / life when the asset was
// acquired on or before 9 May 2006, 200 / life when later (or when the date is unknown).
Extended RateForEffectiveLife(Extended life, bool primeCost, std::optional<int> acquired);

// What the refresh of the asset worksheet leaves for the screen to show.
struct TAssetRefresh {
  bool adjustmentEnabled = true;          // the adjustment's details, date and amount
  bool lifeEnabled = true;                // the effective life box
  bool rateReadOnly = false;              // the rate follows the effective life
  bool recalculatedQuestionEnabled = false;
  bool selfAssessedQuestionEnabled = false;
  bool openingsReadOnly = false;          // an asset acquired in the year opens at its cost
  bool showPrimeCostDecline = true;
  bool showDiminishingDecline = true;
  bool exclusionQuestionDisabled = false; // no further adjustment and no answer: both off
  // A check that failed: its message and the field of the control that takes the focus.
  std::string message;
  int focusField = 0;
};

// The refresh of the asset worksheet on the working fields: the two methods made one
// choice, the adjustment cleared for an asset with non-taxable use, an effective life of 1
// for a cost under $301 without a life or rate, the effective life to the rate, the two
// effective-life questions, the worksheet type text, the opening values of an asset
// acquired in the year, and the checks of the dates and the opening values.
// `anyText`: some box of the screen holds text; `lifeEnabled`: the effective life box
// takes input now (an asset acquired before the new rules turns it off).
TAssetRefresh RefreshDepreciatingAsset(int kind, bool anyText, bool lifeEnabled);

// What the calculation leaves for the screen to show.
struct TAssetCalculation {
  bool disposed = false;
  bool offsetsEnabled = false;             // balancing adjustment offsets (728)
  bool furtherDeductibleEnabled = false;   // further deductible adjustment (1122)
  std::optional<bool> exclusionEnabled;    // the further-adjustment question; none: as it was
  int cgtSection = 0;                      // the capital gains note: 0 as it was, else its section
};

// The calculation of the asset worksheet on the working fields: the cost less
// adjustments (714), the rate, the decline in value (722 or 723), the deductible amount
// (725), the closing values (726, 727), the balancing adjustment (1129 or 1130) with its
// further adjustment (1112, 1121) and the ratio of taxable use (1131), the totals (719,
// 720) and, for kind 12, their primary and non-primary production parts (1143 to 1148).
TAssetCalculation CalcDepreciatingAsset(int kind);

// Whether Next leads to the indexation of the cost base: a further assessable adjustment,
// the asset not excluded from it, and acquired before 21 September 1999.
bool AssetLeadsToIndexation();

// The cells of the indexation table (field 1118): seven a row, the purchase row first.
constexpr int IndexationColumns = 7;

// The purchase row of the indexation table: the acquisition date, "Cost for
// depreciation" and the cost, in place of the first row.
void FillIndexationPurchaseRow(StringList& cells);
// Indexes every row of the table whose date cell is filled by the CPI up to the
// quarter of the disposal (cells 4 to 6 of the row), and writes the reduction of the
// further assessable adjustment (1123), what is left of it (1124), the total assessable
// (719) and, for kind 12, its primary and non-primary production parts (1143, 1144).
void CalcIndexation(int kind, StringList& cells);

}  // namespace ovix
