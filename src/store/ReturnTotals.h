#pragma once
// The amounts at the labels of the return from the tables the screens store (one row per
// payer, account, trip or expense), and the return's income and deduction totals.
#include "store/Rounding.h"

namespace ovix {

Extended TotalIncome();
Extended TotalDeductions();
Extended TotalPriorLosses();
// Income less deductions less losses of earlier years (used by the checks).
Extended CalcTaxableIncome();
Extended SumFieldArray(const int* fields, int count);

void TotalSalaryWagesTable();
void TotalAllowancesTable();
void TotalPensionsAnnuitiesTable();
void TotalInterestTable();
void TotalDividendsTable();
// Items 10 and 11 from their tables' column totals, by the items' rule: the gross
// interest, the unfranked and franked amounts and the franking credit in whole dollars,
// cents dropped; the TFN amounts withheld as they are. The table screens and the table
// totals (and so the pre-fill and the import) write them this way alone.
void SetInterestTotals(Extended grossInterest, Extended tfnWithheld);
void SetDividendTotals(Extended unfranked, Extended franked, Extended frankingCredit, Extended tfnWithheld);
void TotalGovernmentPaymentsTables();
void TotalCarCentsPerKmTable();
void TotalCarTwelvePercentTable();
void TotalCarOneThirdTable();
void TotalCarLogbookTable();
void TotalCarExpenses();
void TotalSelfEducation();
void TotalOtherDeductionsTable();
void TotalMedicalExpensesTable();
void TotalOtherIncome();

void TotalTravelExpensesTable();
void TotalClothingExpensesTable();
void TotalSelfEducationTableA();
void TotalSelfEducationTableB();
void TotalSelfEducationTableC();
void TotalSelfEducationTableD();
void TotalSelfEducationTableE();
void TotalOtherWorkExpensesTable();
void TotalInterestDividendDeductionsTable();

}  // namespace ovix
