#pragma once
// Work-related expenses of an employee: the four car methods (cents per kilometre, 12 per
// cent of original value, one-third of actual expenses, logbook), the car claim code and
// total, the travel and clothing tables, and the five self-education categories with the
// $250 reduction. The tables are list fields stored flat, a fixed number of cells a row;
// the functions take those lists so that the screens and the recompute-all share one rule.
#include <string>

#include "store/FieldStore.h"

namespace ovix {

// Limits of the car methods.
constexpr int CarBusinessKmLimit = 5000;
constexpr int CarCostPriceLimit = 57009;

// Cell counts of the car tables (fields 554, 556, 558, 560).
constexpr int CentsPerKmColumns = 4;
constexpr int TwelvePercentColumns = 4;
constexpr int OneThirdColumns = 6;
constexpr int LogbookColumns = 3;

// The cents-per-kilometre rate of one car: engine type "O" (ordinary) or "R" (rotary),
// capacity category 1 to 3; anything else gives 0.
Extended CentsPerKmRate(const std::string& engineType, Extended capacity);

// Method 1. Business kilometres above the limit are rewritten as "5000"; the running total
// is rounded to the whole dollar after every row.
Extended CentsPerKmClaim(StringList& cells);

// Method 2. A cost above the limit is rewritten as the limit (costCapped tells the caller
// to say so); a days cell holding text outside 1 to 365 is rewritten "365"; an empty days
// cell claims nothing. Rounded once, on the total.
struct TwelvePercentResult {
  Extended claim = 0;
  bool costCapped = false;
};
TwelvePercentResult TwelvePercentClaim(StringList& cells);

// Method 3. A row counts only with a start odometer of 0 or more and an end odometer other
// than 0. belowLimitWithDays: some counted row stays at or under the kilometre limit while
// its days cell holds text (the screen explains why that car claims nothing).
struct OneThirdResult {
  Extended claim = 0;
  bool belowLimitWithDays = false;
};
OneThirdResult OneThirdClaim(const StringList& cells);

// Method 3 odometer check: the first row whose end odometer lies above its start and whose
// difference is less than its business kilometres (whole numbers), or -1.
int OdometerShortRow(const StringList& cells);

// Method 4: expenses x business use % / 100 over the rows, rounded on the total.
Extended LogbookClaim(const StringList& cells);

// "S", "T", "O" or "B" for the largest claim (ties keep the earlier method); empty when no
// claim is above 0.
std::string CarClaimCode(Extended centsPerKm, Extended twelvePercent, Extended oneThird, Extended logbook);

// Runs a method's calculation on its stored table and writes its claim field.
void CalculateCarMethod(int method);
// Field 81 := the four claims plus the balancing deduction; field 82 := the claim code;
// then the other-income total (which carries the balancing income).
void UpdateCarExpensesTotal();
// Records every checked method in D1SelectionFlags, clears fields 81 and 82, and removes
// the data of every method not selected (and the balancing adjustment when neither method
// 3 nor method 4 is).
void ClearUnselectedCarMethods();
// The item's fields, in deletion order.
extern const int CarExpenseFields[16];

// A two-column table (description, amount) total rounded to whole dollars.
Extended TwoColumnTableTotal(const StringList* cells);

// The clothing claim code from the four kinds, tested protective, compulsory uniform,
// non-compulsory uniform, occupation specific; none gives "".
std::string ClothingClaimCode(bool occupationSpecific, bool protective, bool compulsory, bool nonCompulsory);
extern const int TravelExpenseFields[2];
extern const int ClothingExpenseFields[3];

// Self-education. Category k (1 = A .. 5 = E) keeps its table in 562 + 2k and its total in
// 563 + 2k. With category A chosen, A is reduced by what C + D + E fall short of $250
// (the first $250 of category A is not deductible): the reduction, at most A itself.
Extended SelfEducationReduction(Extended a, Extended c, Extended d, Extended e);
Extended SelfEducationDeduction(bool categoryA, Extended a, Extended b, Extended c, Extended d, Extended e);
void UpdateSelfEducationTotal();
void ClearSelfEducationCategory(int category);
int SelfEducationTableField(int category);
int SelfEducationTotalField(int category);
extern const int SelfEducationFields[12];

}  // namespace ovix
