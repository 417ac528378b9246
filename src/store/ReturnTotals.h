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
