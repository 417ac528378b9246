#pragma once
// The pools of depreciating assets, each worked on its worksheet row in the working
// fields: the low-value pool (worksheet 5, claimed at D6 or, when it holds only business
// assets, at business item 14), the simplified tax system's immediate write-off and its
// general and long life pools (worksheet 17), and the project pools (worksheets 16, 602
// and 605: one project a row). Amounts are whole dollars, rounded to the nearest with
// halves to even.
#include <string>

#include "store/DepreciatingAsset.h"
#include "store/FieldStore.h"

namespace ovix {

constexpr int LowValuePoolWorksheet = 5;
constexpr int StsPoolsWorksheet = 17;
constexpr int ProjectPoolWorksheet = 16;
constexpr int BusinessPPProjectPoolWorksheet = 602;
constexpr int BusinessNPPProjectPoolWorksheet = 605;

// ---- the low-value pool (list field 711, nine cells a row) ----
constexpr int LowValuePoolColumns = 9;
// The reduced values of every described row of the table (the taxable-use share of its
// opening adjustable value, cost or second element cost, and of its termination value)
// and the column totals in fields 713 to 719.
void CalcLowValuePoolRows(StringList& cells);
// The pool from the totals: 720 to 724 and the assessable adjustment 727; the deduction
// goes to D6 (1334, 1387) or, for a pool of business assets only, to item 14 (1376).
void CalcLowValuePoolDeduction();
// The primary and non-primary production parts of a business pool's deduction (1377,
// 1378) and assessable adjustment (1388, 1389) by the PP and NPP percentages (728, 729).
void ApportionLowValuePool();
// Field 710: the pool's name while it holds an amount, else empty.
void NameLowValuePool();

// ---- the simplified tax system (worksheet 17, row 1) ----
constexpr int StsWriteOffColumns = 6;
constexpr int StsPoolColumns = 8;
// The deductible and assessable amounts of the immediate write-off rows (list field 744);
// true when some deductible amount is $1,000 or more.
bool CalcStsWriteOffRows(StringList& cells);
// The write-off's totals split by the PP percentage into the row and the summary's fields.
void StoreStsWriteOff(StringList& cells);
enum class StsPool { General, LongLife };
// The list field of a pool and the text of its opening row.
int StsPoolListField(StsPool pool);
const char* StsPoolOpeningText(StsPool pool);
// The pool's rate of a category ("1" to "7"; the opening row is category 0).
Extended StsPoolRate(StsPool pool, int category);
struct TStsPoolResult {
  Extended closing = 0, ppDeduction = 0, nppDeduction = 0, ppAssessable = 0, nppAssessable = 0;
};
// The rows of a pool (taxable purpose amount, deduction and reduced termination value),
// its deduction and closing balance, split by PP and NPP percentages, into the row and
// the summary's fields.
TStsPoolResult CalcStsPool(StsPool pool, StringList& cells);

// ---- project pools ----
constexpr int ProjectCostColumns = 4;
// The project's life in years from its start (716) to its cease date (717), to two
// decimals; 0 without both dates.
Extended ProjectPoolLife();
// The amounts of the year by kind (724 environmental assessments, 725 mining and
// transport capital expenditure, 726 the rest) from the cost table; rows rolled over
// from last year count nothing.
void SumProjectPoolAmounts(const StringList& cells);
// Whether the deduction is 200 % of the pool value over the life (else 150 %).
bool ProjectPoolUsesNewRate();
// The pool value (723), the deduction (721), the closing value (720) and the deduction
// for tax purposes (715).
void CalcProjectPool();
// The prior-expenditure question applies to a project begun after 9 May 2006 and before
// the year with a pool brought forward.
bool ProjectPoolAsksPriorExpenditure();

}  // namespace ovix
