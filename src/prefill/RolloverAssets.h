#pragma once
// Carrying depreciating assets, project pools and the low-value pool of last year's
// return into this income year: last year's closing values open this year, and the
// year's figures are worked out again for a full year from 1 July 2006 to 30 June 2007.
// Each rule works on the worksheet row loaded into the working fields (710-749,
// 1100-1199).
#include <optional>
#include <string>

#include "store/FieldStore.h"

namespace ovix {

// The rule of a depreciating asset row of worksheet w (10, 12 or 180-199): True when the
// asset was disposed of before this income year and the row is to be dropped.
bool RollOverAssetRow(int w);
// The decline in value of the loaded asset row for this income year.
void RecalcAssetForNewYear();
// The project pool rows (worksheets 16, 602 and 605): the filter that drops pools which
// ended before this income year, and the rule that rolls a kept pool.
bool ProjectPoolRowEnded();
void RollOverProjectPoolRow(int w);
// The low-value pool (worksheet 5, row 1) and its calculation.
void RollOverLowValuePoolRow();
void CalcLowValuePool();

// Readers shared by the roll-over rules.
namespace rollover {
// A field's value as a number: the amount of a number field, or the number its text
// reads as (0 when it is not a number).
Extended NumberOf(int field, bool smallAsZero = false);
// The number in a text: everything from the first "%" on is ignored; 0 when the rest is
// not a number.
Extended PercentNumber(const std::string& text);
// The number in a text after keeping only its digits, "," and "."; 0 when none.
Extended DigitsNumber(const std::string& text);
// The date in a field; none when it does not hold a valid "dd/mm/yyyy" date.
std::optional<int> FieldDate(int field);
// Writes an amount, making the field a number field when last year's file held another
// kind there.
void SetAmount(int field, Extended value);
}  // namespace rollover

}  // namespace ovix
