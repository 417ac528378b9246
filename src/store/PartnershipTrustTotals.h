#pragma once
// Item 12 (partnerships and trusts) from its three sources: the partnership table (list
// 894, 15 cells a row), the trust table (list 895, 13 cells a row) and the managed-fund
// and trust distributions worksheet 799. Also the beneficiary lists (1563 for the funds,
// 1574 for the trusts, 410 both for the return; 4 cells a row: name, situation, share of
// income, other tax credits), the kinds of distribution the worksheet holds and the tests
// of the entrepreneurs tax offset.
#include <string>

#include "store/FieldStore.h"

namespace ovix {

// Within 0.005 of the zero marker: an absolute value below 0.0061.
bool NearZero(Extended value);

// ---- Distribution totals (worksheet 799) ----

// The twelve totals 1551-1561 and 2070 from rows' 711-722, then the capital gain flag,
// the fund beneficiary list, the item 12 totals and the foreign income.
void TotalTrustDistributions();
// Label F of item 19 (field 2006), Australian franking credits from a New Zealand company:
// the managed funds' total (2070) and item 19's own column (2071), added in double precision.
void UpdateNZFrankingCredits();
// List 1563 brought in line with the funds of the worksheet that show 12S credits.
void SyncTrustBeneficiaryList();
// 1555, 2072 (legal disability) and 1566 (non-resident beneficiary) from list 1563.
void TotalBeneficiaryCategories();
// 1584 checked when 1557 holds data.
void SetTrustCapitalGainFlag();
// Removes the first row of list 1563 with that name (letter case ignored).
void DeleteTrustBeneficiaryRow(const std::string& fundName);
bool HasDistributionRows();
// Each runs TotalTrustDistributions first.
bool HasDistributionIncome();
bool HasDistributionCapitalGains();
bool HasDistributionForeignIncome();

// ---- Item 12 totals ----

// The partnership table's column totals 1-9, 11, 12 and 13.
struct PartnershipShares {
  Extended ppAmount = 0, nppAmount = 0, ppLandcare = 0, ppDeferredLoss = 0, ppOtherDeductions = 0, nppLandcare = 0,
           nppDeferredLoss = 0, nppOtherDeductions = 0, abnCredit = 0, frankingCredit = 0, tfnAmount = 0,
           foreignResidentCredit = 0;
};
// The trust table's column totals 1-7 and 9-12.
struct TrustShares {
  Extended ppAmount = 0, nppAmount = 0, ppLandcare = 0, ppOtherDeductions = 0, nppLandcare = 0,
           nppOtherDeductions = 0, abnCredit = 0, frankingCredit = 0, tfnAmount = 0, otherTaxCredits = 0,
           foreignResidentCredit = 0;
};
void SetPartnershipShareFields(const PartnershipShares& p);
void SetTrustShareFields(const TrustShares& t);
void UpdatePartnershipTrustTotals();
// 1583 := 1567 + 1573 + 1556.
void TotalPartnershipTrustCredits();
// List 410 := the fund list's rows, then the trust list's (nullptr: taken from 1563 and
// 1574); 160, 1391 and 1392 from the categories.
void BuildBeneficiaryList(const StringList* trustList = nullptr, const StringList* fundList = nullptr);
// Some cell of the column is not empty and its amount is above the zero marker in
// absolute value.
bool ListColumnHasAmount(int listField, int column, int cellsPerRow);

// ---- Entrepreneurs tax offset tests ----

bool HasBusinessOrPSIIncome();     // 387, 163 or 164 above 0.005
bool ElectedToEnterSTS();          // field 1082 is "Y"
bool ElectedToContinueInSTS();     // field 1440 is "Y"
bool EntrepreneursOffsetApplies();
// Name=value lines: for every row of the list, the sum of the cells to add less the cells
// to subtract (a cell that is not an amount counts 0) under the row's name; a later row
// of the same name (letter case ignored) replaces the earlier value. Clears the target.
void CollectListAmounts(int listField, int cellsPerRow, int nameColumn, std::initializer_list<int> add,
                        std::initializer_list<int> subtract, StringList& target);
void CollectPartnershipAmounts(StringList& target);  // 894: columns 1 + 2
void CollectTrustAmounts(StringList& target);        // 895: columns 1 + 2
bool AnyAmountPositive(const StringList& nameValues);
bool HasPartnershipOrTrustAmounts();
// Checks 2124 when 2114, 2120 or 2110 holds data (never unchecks it).
void FlagEntrepreneursOffsetData();

}  // namespace ovix
