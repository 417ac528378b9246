/*
 * Adds up the rows of worksheet 799, takes in the column totals of the partnership and trust
 * tables, and combines them into the fields and beneficiary list of item 12.
 * TotalTrustDistributions and the two share setters write their own source fields and then call
 * UpdatePartnershipTrustTotals, which reads them back from the field store, so the sources have to
 * be written first. The functions near the end turn table rows into name=value lines and test
 * those for a positive amount.
 */
#include "store/PartnershipTrustTotals.h"

#include <array>
#include <cmath>
#include <vector>

#include "store/CapitalGainsTotals.h"
#include "store/Currency.h"
#include "store/ForeignIncome.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/Worksheets.h"

namespace ovix {

namespace partnershiptrusttotals_cpp {

constexpr int kDistributions = 799;
constexpr int kFundBeneficiaries = 1563;
constexpr int kTrustBeneficiaries = 1574;
constexpr int kReturnBeneficiaries = 410;
constexpr int kBeneficiaryColumns = 4;
// The row fields 711-722 and the totals they go to, in the same order.
constexpr std::array<int, 12> kTotalFields = {1551, 1552, 1553, 1554, 1555, 1556,
                                              1557, 1558, 1559, 1560, 1561, 2070};

Extended Amt(int field) { return GetFieldVal(field, true); }
Extended Raw(int field) { return GetFieldVal(field); }

bool SameNameNoCase(const std::string& a, const std::string& b) { return UpperCase(a) == UpperCase(b); }

// A cell read as an amount; false when it is not one.
bool CellAmount(const std::string& cell, Extended& value) {
  Currency c;
  if (!TryStrToCurr(cell, c)) return false;
  value = c.ToExtended();
  return true;
}

// One worksheet row as the list update sees it. The matched mark is set once a list row has taken
// the fund, so two rows with the same name pair with two different funds.
struct Fund {
  std::string name;
  Extended amount = 0;
  bool matched = false;
};

std::vector<Fund> Funds() {
  std::vector<Fund> funds;
  ForEachWorksheetRow(kDistributions, [&funds](int) { funds.push_back({GetFieldStr(739), Amt(715), false}); });
  ResetWorkingFields();
  return funds;
}

// The value part of a name=value line.
std::string ValueOf(const std::string& line) {
  const std::size_t eq = line.find('=');
  return eq == std::string::npos ? std::string() : line.substr(eq + 1);
}

}  // namespace partnershiptrusttotals_cpp

bool NearZero(Extended value) { return std::fabs(value) < 0.0061L; }

// ---- Distribution totals ----

void TotalTrustDistributions() {
  using namespace partnershiptrusttotals_cpp;
  // Cleared before the test for rows, so that old totals do not stay behind when the worksheet is
  // empty.
  for (int f : kTotalFields) ClearField(f);
  if (WorksheetHasRows(kDistributions)) {
    std::array<Extended, 12> totals{};
    ForEachWorksheetRow(kDistributions, [&totals](int) {
      // The index ties row field to total: i = 6 adds 717 towards 1557 and i = 11 adds 722 towards
      // 2070, so the order of kTotalFields matters.
      for (std::size_t i = 0; i < totals.size(); ++i) totals[i] += Amt(711 + static_cast<int>(i));
    });
    ResetWorkingFields();
    // The sum of 715 that goes to 1555 here is provisional: SyncTrustBeneficiaryList replaces it
    // with the total of the beneficiary rows that have a category.
    for (std::size_t i = 0; i < totals.size(); ++i) SetFieldVal(kTotalFields[i], totals[i]);
    // A net capital gain typed as zero in some statement shows as a zero entered.
    if (WorksheetListHasField(WorksheetEntries(kDistributions), 717) && Raw(1557) == 0)
      SetFieldVal(1557, ZeroMarker);
  }
  // The flag needs 1557 in place. The list update comes before the item totals because it sets
  // 1555, 1566 and 2072, which they read.
  SetTrustCapitalGainFlag();
  SyncTrustBeneficiaryList();
  UpdatePartnershipTrustTotals();
  CalculateForeignIncome();
}

// Pairs list rows with worksheet funds one to one by name, erases the rows left without a fund or
// whose fund has zero credits, and appends the funds still unpaired. A paired row keeps its cells,
// so a situation already entered there survives.
void SyncTrustBeneficiaryList() {
  using namespace partnershiptrusttotals_cpp;
  std::vector<Fund> funds = Funds();
  if (FieldHoldsList(kFundBeneficiaries)) {
    StringList& list = ListFieldStrings(kFundBeneficiaries);
    const std::size_t rows = list.size() / kBeneficiaryColumns;
    // Going from the last row to the first, an erase shifts only rows already handled. With one
    // fund A and two rows named A, the later row takes the fund and the earlier one is erased.
    for (std::size_t r = rows; r-- > 0;) {
      const std::string& name = list[r * kBeneficiaryColumns];
      Fund* match = nullptr;
      for (Fund& f : funds) {
        if (!f.matched && SameNameNoCase(f.name, name)) {
          match = &f;
          break;
        }
      }
      if (match) match->matched = true;
      if (!match || match->amount == 0) {
        const auto first = list.begin() + static_cast<std::ptrdiff_t>(r * kBeneficiaryColumns);
        list.erase(first, first + kBeneficiaryColumns);
      }
    }
  }
  StringList& list = ListFieldStrings(kFundBeneficiaries);
  for (const Fund& f : funds) {
    // Only a positive amount earns a new row. Its situation is blank, so
    // TotalBeneficiaryCategories leaves it out until one is filled in.
    if (f.matched || f.amount <= 0) continue;
    list.insert(list.end(), {f.name, "", "", Format("%.2f", {f.amount})});
  }
  TotalBeneficiaryCategories();
}

// Rows with another situation or an unreadable amount count nowhere. Credits of 30 under legal
// disability, 20 under non-resident and 10 without a situation give 1555 = 50, 2072 = 30 and 1566
// = 20.
void TotalBeneficiaryCategories() {
  using namespace partnershiptrusttotals_cpp;
  Extended legalDisability = 0, nonResident = 0;
  if (const StringList* list = GetFieldLst(kFundBeneficiaries)) {
    for (std::size_t at = 0; at + kBeneficiaryColumns <= list->size(); at += kBeneficiaryColumns) {
      Extended amount = 0;
      if (!TryStrToFloat((*list)[at + 3], amount)) continue;
      const std::string situation = (*list)[at + 1];
      if (SameNameNoCase(situation, "Legal disability")) legalDisability += amount;
      else if (SameNameNoCase(situation, "Non-resident beneficiary")) nonResident += amount;
    }
  }
  SetFieldVal(1555, legalDisability + nonResident);
  SetFieldVal(2072, legalDisability);
  SetFieldVal(1566, nonResident);
}

void SetTrustCapitalGainFlag() {
  if (IsNotNull(1557)) SetFieldChecked(1584);
  else SetFieldUnchecked(1584);
}

// Changes list 1563 alone: the category totals and list 410 stay as they are until
// TotalBeneficiaryCategories and BuildBeneficiaryList run.
void DeleteTrustBeneficiaryRow(const std::string& fundName) {
  using namespace partnershiptrusttotals_cpp;
  if (!FieldHoldsList(kFundBeneficiaries)) return;
  StringList& list = ListFieldStrings(kFundBeneficiaries);
  for (std::size_t at = 0; at + kBeneficiaryColumns <= list.size(); at += kBeneficiaryColumns) {
    if (!SameNameNoCase(list[at], fundName)) continue;
    const auto first = list.begin() + static_cast<std::ptrdiff_t>(at);
    list.erase(first, first + kBeneficiaryColumns);
    return;
  }
}

bool HasDistributionRows() { return WorksheetHasRows(partnershiptrusttotals_cpp::kDistributions); }

// Asking has side effects: the totals and all that TotalTrustDistributions refreshes are written
// anew before the fields are tested.
bool HasDistributionIncome() {
  TotalTrustDistributions();
  return AnyFieldHasData({1551, 1552, 1553, 1554, 1556});
}

bool HasDistributionCapitalGains() {
  TotalTrustDistributions();
  return AnyFieldHasData({1557, 1558});
}

bool HasDistributionForeignIncome() {
  TotalTrustDistributions();
  return AnyFieldHasData({1559, 1560, 1561, 2070});
}

// ---- Item 12 totals ----

void SetPartnershipShareFields(const PartnershipShares& in) {
  PartnershipShares p = in;
  const bool ppNearZero = NearZero(p.ppAmount);
  const bool nppNearZero = NearZero(p.nppAmount);
  // A total near zero is first taken as a zero entered. Cells of 500 and -500 add up to 0 but
  // leave the marker in 146, because the column does hold amounts.
  if (ppNearZero) p.ppAmount = ZeroMarker;
  if (nppNearZero) p.nppAmount = ZeroMarker;
  // With no amount in the column and no deductions or deferred loss either, a plain 0 replaces the
  // marker.
  if (ppNearZero && !ListColumnHasAmount(894, 1, 15) && NearZero(p.ppOtherDeductions) && NearZero(p.ppLandcare) &&
      NearZero(p.ppDeferredLoss))
    p.ppAmount = 0;
  if (nppNearZero && !ListColumnHasAmount(894, 2, 15) && NearZero(p.nppOtherDeductions) && NearZero(p.nppLandcare) &&
      NearZero(p.nppDeferredLoss))
    p.nppAmount = 0;
  SetFieldVal(146, p.ppAmount);
  SetFieldVal(151, p.nppAmount);
  SetFieldVal(820, p.ppLandcare);
  SetFieldVal(1226, p.ppDeferredLoss);
  // 419 includes the deferred loss that 1226 shows by itself: deductions of 300 and a loss of 200
  // give 419 = 500 and 1226 = 200.
  SetFieldVal(419, p.ppOtherDeductions + p.ppDeferredLoss);
  SetFieldVal(821, p.nppLandcare);
  SetFieldVal(1228, p.nppDeferredLoss);
  SetFieldVal(420, p.nppOtherDeductions + p.nppDeferredLoss);
  SetFieldVal(896, p.abnCredit);
  SetFieldVal(898, p.frankingCredit);
  SetFieldVal(899, p.tfnAmount);
  SetFieldVal(1567, p.foreignResidentCredit);
  UpdatePartnershipTrustTotals();
}

void SetTrustShareFields(const TrustShares& in) {
  TrustShares t = in;
  // Only the first amount is treated for zero here. The second goes to 1568 as it is, and
  // UpdatePartnershipTrustTotals treats it after adding 1551.
  if (NearZero(t.ppAmount)) {
    t.ppAmount = ZeroMarker;
    if (!ListColumnHasAmount(895, 1, 13) && NearZero(t.ppOtherDeductions)) t.ppAmount = 0;
  }
  SetFieldVal(147, t.ppAmount);
  SetFieldVal(1568, t.nppAmount);
  SetFieldVal(822, t.ppLandcare);
  SetFieldVal(421, t.ppOtherDeductions);
  SetFieldVal(823, t.nppLandcare);
  SetFieldVal(1569, t.nppOtherDeductions);
  SetFieldVal(903, t.abnCredit);
  SetFieldVal(1570, t.frankingCredit);
  SetFieldVal(1571, t.tfnAmount);
  SetFieldVal(907, t.otherTaxCredits);
  SetFieldVal(1573, t.foreignResidentCredit);
  UpdatePartnershipTrustTotals();
}

void UpdatePartnershipTrustTotals() {
  using namespace partnershiptrusttotals_cpp;
  Extended x = Amt(1551) + Amt(1568);
  // A fund total of 400 and a trust share of -400 cancel out, but the trust column holds an
  // amount, so 152 gets the marker and not 0. A checked 2181 or deductions in 1569 or 1552 keep
  // the marker in the same way.
  if (NearZero(x)) {
    x = ZeroMarker;
    if (!ListColumnHasAmount(895, 2, 13) && FieldNotChecked(2181) && NearZero(Raw(1569)) && NearZero(Raw(1552))) x = 0;
  }
  SetFieldVal(152, x);
  SetFieldVal(422, Amt(1552) + Amt(1569));
  SetFieldVal(905, Amt(1553) + Amt(1570));
  SetFieldVal(906, Amt(1554) + Amt(1571));
  // BuildBeneficiaryList writes 160 again from the same two fields, so a change to this sum has to
  // be made in both places.
  SetFieldVal(160, Amt(1555) + Amt(1575));
  TotalPartnershipTrustCredits();
  BuildBeneficiaryList();
  UpdateCGTSummary();
  UpdateNZFrankingCredits();
}

void UpdateNZFrankingCredits() {
  using partnershiptrusttotals_cpp::Amt;
  SetFieldVal(2006, static_cast<double>(Amt(2070)) + static_cast<double>(Amt(2071)));
}

void TotalPartnershipTrustCredits() {
  using partnershiptrusttotals_cpp::Amt;
  SetFieldVal(1583, Amt(1567) + Amt(1573) + Amt(1556));
}

void BuildBeneficiaryList(const StringList* trustList, const StringList* fundList) {
  using namespace partnershiptrusttotals_cpp;
  if (!trustList) trustList = GetFieldLst(kTrustBeneficiaries);
  if (!fundList) fundList = GetFieldLst(kFundBeneficiaries);
  // Copies first: either list may be the very list being rebuilt.
  const StringList funds = fundList ? *fundList : StringList{};
  const StringList trusts = trustList ? *trustList : StringList{};
  StringList& target = FreshFieldList(kReturnBeneficiaries);
  target.clear();
  target.insert(target.end(), funds.begin(), funds.end());
  target.insert(target.end(), trusts.begin(), trusts.end());
  SetFieldVal(160, Amt(1555) + Amt(1575));
  SetFieldVal(1391, Amt(2072) + Amt(1576));
  SetFieldVal(1392, Amt(1566) + Amt(1577));
}

// Steps through the list a whole row at a time: column 2 with 15 cells a row means cells 2, 17, 32
// and so on, as columns count from 0. The sign does not matter, so a column of losses holds
// amounts too.
bool ListColumnHasAmount(int listField, int column, int cellsPerRow) {
  const StringList* list = GetFieldLst(listField);
  if (!list || cellsPerRow <= 0) return false;
  for (std::size_t i = static_cast<std::size_t>(column); i < list->size(); i += static_cast<std::size_t>(cellsPerRow)) {
    const std::string& cell = (*list)[i];
    if (cell.empty()) continue;
    Extended amount = 0;
    if (partnershiptrusttotals_cpp::CellAmount(cell, amount) && std::fabs(amount) > ZeroMarker) return true;
  }
  return false;
}

// ---- Entrepreneurs tax offset tests ----

bool HasBusinessOrPSIIncome() { return FieldPositive(387) || FieldPositive(163) || FieldPositive(164); }
bool ElectedToEnterSTS() { return GetFieldStr(1082) == "Y"; }
bool ElectedToContinueInSTS() { return GetFieldStr(1440) == "Y"; }
bool EntrepreneursOffsetApplies() {
  return HasBusinessOrPSIIncome() && (ElectedToEnterSTS() || ElectedToContinueInSTS());
}

// Column numbers count from 0 and must lie below cellsPerRow, as only the row as a whole is
// checked against the end of the list. The target must not be the stored list itself, since it is
// emptied before that list is read.
void CollectListAmounts(int listField, int cellsPerRow, int nameColumn, std::initializer_list<int> add,
                        std::initializer_list<int> subtract, StringList& target) {
  using namespace partnershiptrusttotals_cpp;
  target.clear();
  const StringList* list = GetFieldLst(listField);
  if (!list || cellsPerRow <= 0) return;
  const std::size_t width = static_cast<std::size_t>(cellsPerRow);
  const auto cell = [&](std::size_t at, int column) -> Extended {
    Extended v = 0;
    return CellAmount((*list)[at + static_cast<std::size_t>(column)], v) ? v : 0;
  };
  for (std::size_t at = 0; at + width <= list->size(); at += width) {
    Extended amount = 0;
    for (int c : add) amount += cell(at, c);
    for (int c : subtract) amount -= cell(at, c);
    const std::string& name = (*list)[at + static_cast<std::size_t>(nameColumn)];
    const std::string line = name + "=" + FloatToStr(amount);
    bool replaced = false;
    for (std::string& existing : target) {
      // A row A with 100 and 50 followed by a row a with 70 and 0 leaves the single line a=70: the
      // later line takes the earlier one's place, spelling included, and the 150 is lost.
      if (SameNameNoCase(existing.substr(0, existing.find('=')), name)) {
        existing = line;
        replaced = true;
        break;
      }
    }
    if (!replaced) target.push_back(line);
  }
}

void CollectPartnershipAmounts(StringList& target) { CollectListAmounts(894, 15, 0, {1, 2}, {}, target); }
void CollectTrustAmounts(StringList& target) { CollectListAmounts(895, 13, 0, {1, 2}, {}, target); }

bool AnyAmountPositive(const StringList& nameValues) {
  for (const std::string& line : nameValues) {
    Extended v = 0;
    // Each name is judged by itself, so A=-500 and B=100 give true although their sum is negative.
    if (partnershiptrusttotals_cpp::CellAmount(partnershiptrusttotals_cpp::ValueOf(line), v) && v > 0) return true;
  }
  return false;
}

bool HasPartnershipOrTrustAmounts() {
  StringList amounts;
  CollectPartnershipAmounts(amounts);
  if (AnyAmountPositive(amounts)) return true;
  // The same target can serve twice because collecting empties it first.
  CollectTrustAmounts(amounts);
  return AnyAmountPositive(amounts);
}

void FlagEntrepreneursOffsetData() {
  if (AnyFieldHasData({2114, 2120, 2110})) SetFieldChecked(2124);
}

}  // namespace ovix
