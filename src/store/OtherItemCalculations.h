#pragma once
// What the screens of the other items work out from their answers: the credit for interest
// on early payments (item C1), the excepted income of a taxpayer under 18 (item A1), the
// months and tax-free threshold of a part-year resident (item A2) and the amount on which
// family trust distribution tax was paid (item A3).
#include <string>
#include <vector>

#include "store/Rounding.h"

namespace ovix {

// ---- Item C1 ----

// The interest on one early payment of `amount` made (or assessed) on `paid` and due on
// `due` (serial day numbers): the days from `paid` to `due`, both counted, at the rate of
// each quarter they fall in (5.87% a year from 1 July 2006, 6.19% from 1 October 2006,
// 6.37% from 1 January 2007), over 365 days. Nothing for a payment not made during the
// income year, not more than 14 days early, or due after 30 September 2007. Unrounded.
Extended EarlyPaymentRowInterest(int paid, int due, Extended amount);
// The interest on the rows of the early payments table (list 509: date paid, due date,
// amount); rows without a payment date are passed over, a cell that does not read counts
// as 0. Rounded to cents; a total under 50 cents gives 0.
Extended EarlyPaymentInterest(const std::vector<std::vector<std::string>>& rows);
// Field 226 (dollars and cents) := the interest on the rows.
void StoreEarlyPaymentInterest(const std::vector<std::vector<std::string>>& rows);
// The rows of list 509.
std::vector<std::vector<std::string>> EarlyPaymentRows();

// ---- Item A1 ----

// The taxpayer's age on 30 June 2007 in whole years (0 without a valid date of birth).
int WholeAgeAtEndOfYear();
// Fields 121 and 122 cleared; for a taxpayer under 18, 121 := the excepted income less
// its deductions (a negative result counts as 0), or the zero-entered marker for 0.
void StoreExceptedIncome(Extended exceptedIncome, Extended deductions);

// ---- Item A2 ----

// The month's place in the income year: July 1, ..., June 12.
int IncomeYearMonthIndex(int date);
// The months of residency from the dates the taxpayer became (513) and stopped being
// (515) a resident, unless an assessable pension was received (458); writes 123 (the
// months, empty for none), 124 (the date the count starts or ends at), 125 := 0, and
// clears 975. The threshold is $500 a month, the full $6,000 without a month count.
struct PartYearThreshold {
  int months = 0;
  int threshold = 6000;
};
PartYearThreshold StorePartYearThreshold();

// ---- Item A3 ----

// The whole dollars of the distributions less those of the expenses, not below 0.
Extended FamilyTrustDistributionAmount(Extended distributions, Extended expenses);

}  // namespace ovix
