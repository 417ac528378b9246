/*
 * Describes what each field, table column and worksheet box of a return can hold, and tests texts
 * and stored types against that. The descriptions are lists built on first use and then shared;
 * look-ups such as TableCells, BoxKind and FieldKind build a quicker index from them once.
 * One-letter kinds link the lists to the tests, but a cell's letter and a box's letter are
 * separate alphabets: a cell 'a' is a business number, while a box 'c' is a tick. The tests judge
 * a value by itself and leave it to the caller to act on the answer.
 */
#include "store/CheckedValues.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "platform/Cp1252.h"
#include "store/ChildCareRebate.h"
#include "store/Dates.h"
#include "store/Format.h"
#include "store/DepreciatingAsset.h"
#include "store/DepreciationPools.h"
#include "store/FieldStore.h"
#include "store/Identifiers.h"
#include "store/LossWorksheet.h"
#include "store/ManagedFundRows.h"
#include "store/SuperContributions.h"
#include "store/ValidChars.h"
#include "store/WorkExpenses.h"
#include "store/Worksheets.h"

namespace ovix {

// This list pairs a field with a kind and nothing more; the test is CouldBeCheckedValue, which
// lets an unfinished number or date pass. Dates and numbers held in table columns are listed
// apart, in CheckedColumns.
const std::vector<TCheckedField>& CheckedFields() {
  using enum TCheckedKind;
  static const std::vector<TCheckedField> fields = {
      {27, Date},    // the taxpayer's date of birth
      {265, Date},   // the spouse's date of birth
      {268, Date},   // the period with a spouse: from
      {269, Date},   //   and to
      {382, ABN},    // the business's ABN
      {467, Date},   // a dependant: became one on
      {468, Date},   //   and ceased to be one on
      {513, Date},   // became an Australian resident on
      {515, Date},   // stopped being one on
      {2003, Date},  // the bereavement date of another eligible child
      {2075, TFN},   // the spouse's tax file number, for the child care rebate's transfer
  };
  return fields;
}

namespace checkedvalues_cpp {

// The tables whose width other code names, as their columns keep their cells.
constexpr char kCarCentsPerKm[] = "tntn";
constexpr char kCarTwelvePercent[] = "tnnn";
constexpr char kCarOneThird[] = "tnnnnn";
constexpr char kCarLogbook[] = "tnn";
constexpr char kSuperContributions[] = "dttafnn";
constexpr char kLosses[] = "twnn";
constexpr char kChildCareRebate[] = "tnnw";
constexpr char kProjectCosts[] = "tdnt";
constexpr char kLowValuePool[] = "tnnnnnnnn";
constexpr char kStsWriteOffs[] = "tnwwnw";
constexpr char kStsPool[] = "ttnnwwnw";
constexpr char kIndexation[] = "dtnnnnn";
template <std::size_t N>
constexpr int Width(const char (&)[N]) {
  // The array size counts the closing zero of the literal, so "tnn" has N = 4 and a width of 3.
  return static_cast<int>(N) - 1;
}
// Ties each letter string to the column count that other code uses. Adding a letter to kLosses
// without changing LossColumnCount, for example, stops the build here, where otherwise cells would
// be read against the wrong columns.
static_assert(Width(kCarCentsPerKm) == CentsPerKmColumns && Width(kCarTwelvePercent) == TwelvePercentColumns &&
              Width(kCarOneThird) == OneThirdColumns && Width(kCarLogbook) == LogbookColumns &&
              Width(kSuperContributions) == SuperColumns && Width(kLosses) == LossColumnCount &&
              Width(kChildCareRebate) == ChildCareRebateColumns && Width(kProjectCosts) == ProjectCostColumns &&
              Width(kLowValuePool) == LowValuePoolColumns && Width(kStsWriteOffs) == StsWriteOffColumns &&
              Width(kStsPool) == StsPoolColumns && Width(kIndexation) == IndexationColumns);

// What the cells of a column of each kind keep, one look-up a byte: the reader holds every
// cell of every table against it.
using TKept = std::array<bool, 256>;
// The ten digits belong to every set, and `chars` adds single characters, not words or ranges. The
// casts to unsigned char matter where char is signed: a byte above 127 would otherwise become a
// negative index.
TKept KeptBy(std::string_view chars) {
  TKept kept{};
  for (char c = '0'; c <= '9'; ++c) kept[static_cast<unsigned char>(c)] = true;
  for (const char c : chars) kept[static_cast<unsigned char>(c)] = true;
  return kept;
}
// Null means that the kind sets no limit, as for the text columns 't'. The worked-out kinds 'w'
// and 'W' also take a blank, which 'n' and 'N' refuse. The sets with "N/A" admit its letters and
// slash one by one, in any order, so they test characters and not the word.
const TKept* KeptByKind(char kind) {
  static const TKept number = KeptBy(".-"), workedOut = KeptBy(".- "), date = KeptBy("/"), identifier = KeptBy(" "),
                     numberOrNone = KeptBy(".-N/A"), workedOutOrNone = KeptBy(".- N/A");
  switch (kind) {
    case 'n': return &number;
    case 'w': return &workedOut;
    case 'd': return &date;
    case 'a':
    case 'f': return &identifier;
    case 'N': return &numberOrNone;
    case 'W': return &workedOutOrNone;
    default: return nullptr;
  }
}

// This is the size of the by-worksheet vectors below. For a number n up to kWorksheets - 1,
// WorksheetFieldBase + n is at most MaxFieldNumber, so raising MaxFieldNumber makes the vectors
// grow with it.
constexpr int kWorksheets = MaxFieldNumber - WorksheetFieldBase + 1;  // worksheet numbers 0 to this, less one

}  // namespace checkedvalues_cpp

// Each string has one letter a column, the first letter for column 0. In "dttafnn" column 0 is a
// date, columns 1 and 2 are text, 3 is a business number, 4 a tax file number, and 5 and 6 are
// numbers. The length of the string is also the table's width (TableColumns), so a letter can't be
// added or dropped without changing how many columns the table has.
const std::vector<TTableField>& TableFields() {
  using namespace checkedvalues_cpp;
  // The list is made by a function called once, since the rental worksheets are added by a loop
  // that a plain initializer could not hold.
  static const std::vector<TTableField> tables = [] {
    std::vector<TTableField> t = {
        {102, "atnn"},         {380, "ttn"},         {401, "tnntw"},       {402, "tnntw"},      {403, "tn"},
        {404, "atnntnnw"},     {405, "tnn"},         {408, "tnnwwtwdww"},  {409, "tnntNNNw"},   {425, "tntn"},
        {426, "tntn"},         {429, "tnn"},         {433, "tnn"},         {441, "ttnnn"},      {442, "ttnnnw"},
        {443, "tnnn"},         {444, "tnnn"},        {447, "tnnt"},        {448, "tnt"},        {449, "tn"},
        {450, "tn"},           {453, "tn"},          {459, "tn"},          {461, "tn"},         {462, "ttn"},
        {466, "attnn"},        {474, "tn"},          {480, "ttnn"},        {481, "tnw"},        {492, "tnntnww"},
        {493, "tnnn"},         {500, "tnnw"},        {508, "tnnnntWWWWWw"}, {509, "ddn"},       {510, "tn"},
        {516, "tww"},          {554, kCarCentsPerKm}, {556, kCarTwelvePercent}, {558, kCarOneThird},
        {560, kCarLogbook},    {564, "tn"},          {566, "tn"},          {568, "tn"},         {570, "tn"},
        {572, "tn"},           {574, kSuperContributions},                 {582, "tttnnwwwttttnn"},
        {592, "attnnwn"},      {807, "tn"},          {813, "ddtttnnnnwnwt"},                    {830, "tn"},
        {839, "tn"},           {840, "ttn"},         {841, "tnn"},         {842, "tn"},         {843, "tnnnn"},
        {844, "tnn"},          {845, "tnnn"},        {847, "ttntt"},       {894, "tnnwwwwwwwwwwww"},
        {895, "tnnwwwwwwwwww"},                      {972, "ddtttt"},      {1218, "tnn"},       {1313, kLosses},
        {1394, "tnnw"},        {1398, "tnn"},        {1563, "ttnw"},       {1574, "ttnw"},      {2007, "tn"},
        {2076, kChildCareRebate},                    {2110, "ttt"},        {2112, "ttnn"},      {2114, "ttnnn"},
        // In the worksheets: the cost elements of a project pool, the low-value pool's assets,
        // the simplified tax system's write-offs and pools, an asset's indexed costs.
        {711, kProjectCosts, ProjectPoolWorksheet},
        {711, kProjectCosts, BusinessPPProjectPoolWorksheet},
        {711, kProjectCosts, BusinessNPPProjectPoolWorksheet},
        {711, kLowValuePool, LowValuePoolWorksheet},
        {744, kStsWriteOffs, StsPoolsWorksheet},
        {745, kStsPool, StsPoolsWorksheet},
        {746, kStsPool, StsPoolsWorksheet},
        {1118, kIndexation, WorkDepreciationWorksheet},
        {1118, kIndexation, BusinessPPDepreciationWorksheet},
        {1118, kIndexation, BusinessNPPDepreciationWorksheet},
    };
    // Both ends are included. Each rental depreciation worksheet needs its own entry because
    // TableCells matches the worksheet number exactly and knows no ranges.
    for (int w = FirstRentalDepreciationWorksheet; w <= LastRentalDepreciationWorksheet; ++w) {
      t.push_back({1118, kIndexation, w});
    }
    return t;
  }();
  return tables;
}

// Gives the screen heading for a table outside the worksheets, and null for a field without one.
// The tables inside worksheets (711, 744 to 746 and 1118) have no entry, so a caller must be ready
// for null. Tables of the same tax item, such as 554 to 560, repeat the same title.
const char* TableScreenTitle(int field) {
  static const std::map<int, const char*> titles = {
      {102, "8 - Income - Attributed Personal Services Income"},
      {380, "13 - Income - Personal Services Income"},
      {401, "5 - Income - Australian Government Allowances and Payments"},
      {402, "6 - Income - Australian Government Pensions and Allowances"},
      {403, "9 - Income - Total reportable fringe benefits amounts"},
      {404, "1 & 3 - Income - Salary or Wages"},
      {405, "2 - Income - Allowances, Earnings, Tips, Director's Fees, etc."},
      {408, "7 - Income - Other Australian Pensions or Annuities"},
      {409, "10 - Income - Gross Interest"},
      {425, "14 - Income - Net Income or Loss from Business"},
      {426, "14 - Income - Net Income or Loss from Business"},
      {429, "21 - Income - Bonuses from Life Insurance Companies and Friendly Societies"},
      {433, "16 - Income - Net Farm Management Deposits or Withdrawals"},
      {441, "19 - Income - Foreign Source Income"},
      {442, "19 - Income - Foreign Source Income"},
      {443, "19 - Income - Foreign Source Income"},
      {444, "19 - Income - Foreign Source Income"},
      {447, "22 - Income - Other Income"},
      {448, "22 - Income - Other Income"},
      {449, "D2 - Deductions - Work Related Travel Expenses"},
      {450, "D3 - Deductions - Work related clothing, laundry and dry cleaning expenses"},
      {453, "D5 - Deductions - Other Work Related Expenses"},
      {459, "D8 - Deductions - Gifts or Donations"},
      {461, "D10 - Deductions - Cost of Managing Tax Affairs"},
      {462, "D15 - Deductions - Other Deductions"},
      {466, "13 - Income - Personal Services Income"},
      {474, "13 - Income - Personal Services Income"},
      {480, "T11 - Tax Offsets - Parent, Spouse's Parent or Invalid Relative"},
      {481, "T11 - Tax Offsets - Parent, Spouse's Parent or Invalid Relative"},
      {492, "T9 - Tax Offsets - Zone or Overseas Forces"},
      {493, "19 - Income - Foreign Source Income"},
      {500, "T10 - Tax Offsets - Medical Expenses over the threshold amount"},
      {508, "11 - Income - Dividends"},
      {509, "C1 - Other Items - Credit for Interest on Tax Paid"},
      {510, "D11 - Deductions - Australian Film Industry Incentives"},
      {516, "L1 - Losses - Tax Losses of Earlier Income Years"},
      {554, "D1 - Deductions - Work Related Car Expenses"},
      {556, "D1 - Deductions - Work Related Car Expenses"},
      {558, "D1 - Deductions - Work Related Car Expenses"},
      {560, "D1 - Deductions - Work Related Car Expenses"},
      {564, "D4 - Deductions - Work Related Self-Education Expenses"},
      {566, "D4 - Deductions - Work Related Self-Education Expenses"},
      {568, "D4 - Deductions - Work Related Self-Education Expenses"},
      {570, "D4 - Deductions - Work Related Self-Education Expenses"},
      {572, "D4 - Deductions - Work Related Self-Education Expenses"},
      {574, "D13 - Deductions - Personal Superannuation Contributions"},
      {582, "15 - Income - Deferred Non-Commercial Business Losses"},
      {592, "14 - Income - Net Income or Loss from Business"},
      {807, "19 - Income - Foreign Source Income"},
      {813, "T5 - Tax Offsets - Private Health Insurance Rebate"},
      {830, "D7 - Deductions - Interest and Dividends"},
      {839, "18 - Income - Foreign Entities"},
      {840, "18 - Income - Foreign Entities"},
      {841, "18 - Income - Foreign Entities"},
      {842, "10 - Income - Gross Interest"},
      {843, "19 - Income - Foreign Source Income"},
      {844, "19 - Income - Foreign Source Income"},
      {845, "19 - Income - Foreign Source Income"},
      {847, "22 - Income - Other Income"},
      {894, "12 - Income - Partnerships"},
      {895, "12 - Income - Trusts"},
      {972, "M2 - Medicare Items - Medicare Levy Surcharge"},
      {1218, "14 - Income - Net Income or Loss from Business"},
      {1313, "L1 - Losses - Tax Losses of Earlier Income Years"},
      {1394, "19 - Income - Foreign Source Income"},
      {1398, "19 - Income - Foreign Source Income"},
      {1563, "Managed Funds"},
      {1574, "12 - Income - Partnerships and Trusts"},
      {2007, "11 - Income - Dividends"},
      {2076, "T6 - 30% Child Care Tax Rebate"},
      {2110, "T14 - Tax Offsets - Entrepreneurs Tax Offset"},
      {2112, "T14 - Tax Offsets - Entrepreneurs Tax Offset"},
      {2114, "T14 - Tax Offsets - Entrepreneurs Tax Offset"},
  };
  const auto it = titles.find(field);
  return it == titles.end() ? nullptr : it->second;
}

// Columns are counted from 1 here, while the letters of TableFields, CheckedColumns and
// NumberBoxes count from 0. The gross salary of table 404 is column 3 in this list but column 2 in
// NumberBoxes, so a caller has to add one when it comes from those. A column without a title, such
// as {404, 2}, gives null.
const char* TableColumnTitle(int field, int column) {
  // The list of dividends (a number that reads like a year when paired with a column).
  constexpr int kDividends = 2007;
  static const std::map<std::pair<int, int>, const char*> titles = {
      {{404, 1}, "Payer's ABN (Sent to the Fiscora)"},
      {{404, 3}, "Gross Salary"},
      {{404, 4}, "Lump Sum A"},
      {{404, 5}, "Type"},
      {{404, 6}, "Lump Sum B"},
      {{404, 7}, "Tax Withheld"},
      {{408, 1}, "Description (Sent to the Fiscora)"},
      {{408, 2}, "Amount Received"},
      {{408, 3}, "Tax Withheld"},
      {{447, 1}, "Description (Sent to the Fiscora)"},
      {{447, 2}, "Payment Amount"},
      {{448, 1}, "Description (Sent to the Fiscora)"},
      {{448, 2}, "Amount"},
      {{462, 1}, "Description of claim (sent to the Fiscora)"},
      {{462, 3}, "Amount"},
      {{574, 2}, "Name of fund or RSA (Sent to Fiscora)"},
      {{574, 3}, "Account No. (Sent to Fiscora)"},
      {{574, 4}, "Fund ABN (Sent to Fiscora)"},
      {{574, 5}, "Fund TFN (Sent to Fiscora)"},
      {{574, 7}, "Deduction claimed"},
      {{840, 1}, "Name of non-resident trust"},
      {{840, 2}, "Name of trustee or trustees"},
      {{840, 3}, "Attributed Foreign Income"},
      {{841, 1}, "FIF or FLP name"},
      {{841, 2}, "Attributed Foreign Income"},
      {{841, 3}, "Foreign tax credits"},
      {{842, 1}, "Description"},
      {{842, 2}, "Gross Interest Received or Credited"},
      {{847, 1}, "Description (Sent to the Fiscora)"},
      {{847, 3}, "Amount"},
      {{kDividends, 1}, "Company or Trust"},
      {{kDividends, 2}, "Unfranked Amount"},
  };
  const auto it = titles.find({field, column});
  return it == titles.end() ? nullptr : it->second;
}

// Finds the letter string of one table, or null when the field is no table in that worksheet. The
// worksheet has to be part of the key because field numbers are used again: 711 holds "tdnt" in a
// project pool but "tnnnnnnnn" in the low-value pool.
const char* TableCells(int field, int worksheet) {
  // By worksheet and field, looked up once a list.
  static const std::map<std::pair<int, int>, const char*> cells = [] {
    std::map<std::pair<int, int>, const char*> out;
    // Assignment lets a later entry replace an earlier one with the same worksheet and field, so a
    // duplicate in TableFields would silently win by standing last.
    for (const TTableField& t : TableFields()) out[{t.worksheet, t.field}] = t.cells;
    return out;
  }();
  const auto it = cells.find({worksheet, field});
  return it == cells.end() ? nullptr : it->second;
}

int TableColumns(int field, int worksheet) {
  const char* cells = TableCells(field, worksheet);
  // Table 102, "atnn", gives 4. Zero means that the field is not a table there, since each listed
  // table has at least one letter.
  return cells ? static_cast<int>(std::string_view(cells).size()) : 0;
}

// Tests the characters of a cell, not their order: for 'n', "1200.50" passes and "1,200" fails on
// its comma, but "1-2" passes as well. An empty cell passes for every kind, and so does any text
// in a column whose kind has no set.
bool CouldBeCell(char kind, std::string_view text) {
  const checkedvalues_cpp::TKept* kept = checkedvalues_cpp::KeptByKind(kind);
  return !kept ||
         std::all_of(text.begin(), text.end(), [kept](char c) { return (*kept)[static_cast<unsigned char>(c)]; });
}

// Wording for a message about a cell. Dates and the two identifiers borrow their words from
// CheckedKindName, so a cell and a field of the same kind are named alike. A text column, or a
// letter not known here, gives an empty string.
const char* CellKindName(char kind) {
  switch (kind) {
    case 'n':
    case 'w':
    case 'N':
    case 'W': return "a number";
    case 'd': return CheckedKindName(TCheckedKind::Date);
    case 'a': return CheckedKindName(TCheckedKind::ABN);
    case 'f': return CheckedKindName(TCheckedKind::TFN);
    default: return "";
  }
}

// Each entry covers the worksheets from its first to its last number and lists two groups of
// fields: those shown in boxes and those worked out. WorksheetKinds joins the groups, and
// WorksheetKeepsField then refuses a field found in neither. A new box on a listed worksheet
// therefore has to be added here as well as to BoxFields. Entries marked as a module's list no
// fields and keep them all.
const std::vector<TWorksheetFields>& WorksheetFields() {
  static const std::vector<TWorksheetFields> worksheets = [] {
    // The asset worksheets' boxes, and what the asset's calculation writes besides.
    const std::vector<TFieldRange> assetBoxes = {{710, 728},   {745, 747},   {1112, 1116}, {1118, 1118},
                                                 {1120, 1120}, {1122, 1122}, {1125, 1130}, {1141, 1142}};
    const std::vector<TFieldRange> assetFigures = {{749, 749}, {1117, 1117}, {1121, 1121}, {1123, 1124}, {1131, 1131}};
    // A copy, so that the range added next stays out of assetFigures, which the other depreciation
    // worksheets use. Only the BusinessNPPDepreciationWorksheet entry takes the longer list.
    std::vector<TFieldRange> splitAssetFigures = assetFigures;
    splitAssetFigures.push_back({1143, 1148});  // the primary and non-primary production parts
    const std::vector<TFieldRange> poolBoxes = {{710, 711}, {714, 714}, {716, 719}, {730, 730}, {732, 733}, {740, 741}};
    const std::vector<TFieldRange> poolFigures = {{712, 713}, {715, 715}, {720, 726}};
    return std::vector<TWorksheetFields>{
        // Eligible termination payments.
        {2, 2, {{710, 732}}, {}},
        // Rental properties: the depreciation tick and worksheet, and the related income.
        {4, 4, {{710, 740}, {742, 742}}, {{741, 741}, {743, 744}}},
        // The low-value pool: its totals, deduction and closing balance.
        {LowValuePoolWorksheet, LowValuePoolWorksheet, {{710, 712}, {719, 719}, {725, 726}, {728, 729}},
         {{713, 718}, {720, 724}, {727, 727}}},
        // Deferred non-commercial losses: the kind of business, the summed loss and the ticks of
        // the decisions.
        {6, 6, {{710, 710}, {714, 719}, {724, 729}}, {{711, 713}, {720, 721}, {723, 723}}},
        // Depreciating assets.
        {WorkDepreciationWorksheet, BusinessPPDepreciationWorksheet, assetBoxes, assetFigures},
        {BusinessNPPDepreciationWorksheet, BusinessNPPDepreciationWorksheet, assetBoxes, splitAssetFigures},
        {FirstRentalDepreciationWorksheet, LastRentalDepreciationWorksheet, assetBoxes, assetFigures},
        // The capital allowances schedule: its name.
        {13, 13, {{711, 722}, {727, 744}}, {{710, 710}}},
        // Project pools.
        {ProjectPoolWorksheet, ProjectPoolWorksheet, poolBoxes, poolFigures},
        {BusinessPPProjectPoolWorksheet, BusinessPPProjectPoolWorksheet, poolBoxes, poolFigures},
        {BusinessNPPProjectPoolWorksheet, BusinessNPPProjectPoolWorksheet, poolBoxes, poolFigures},
        // The simplified tax system's write-offs and pools: their worked-out amounts.
        {StsPoolsWorksheet, StsPoolsWorksheet, {{710, 710}, {729, 734}, {744, 746}},
         {{711, 713}, {717, 719}, {723, 728}, {735, 735}, {747, 748}}},
        // The baby bonus child: the download's and the claim's worked-out texts and days.
        {18, 18,
         {{710, 710}, {712, 717}, {719, 719}, {721, 723}, {725, 730}, {737, 737}, {739, 743}, {745, 748}, {1101, 1108},
          {1111, 1112}},
         {{711, 711}, {718, 718}, {720, 720}, {731, 735}, {738, 738}, {1109, 1110}}},
        // The Family Tax Benefit claim's worksheets and the capital gains worksheets.
        {19, 20, {}, {}, true},
        {22, 22, {}, {}, true},
        {26, 27, {}, {}, true},
        {450, 470, {}, {}, true},
        {1333, 1333, {}, {}, true},
        {1348, 1348, {}, {}, true},
        // Managed fund statements: the name, the downloaded statement's institution, account,
        // link number and fund.
        {ManagedFundWorksheet, ManagedFundWorksheet, {{711, 722}, {726, 739}}, {{710, 710}, {723, 725}, {740, 740}}},
        // The downloaded managed fund statements, written by the download alone.
        {1401, 1401, {}, {{710, 740}}},
        // The D9 schedule of additional information.
        {1486, 1486, {{710, 749}, {1100, 1115}, {1121, 1122}}, {}, false, true},
    };
  }();
  return worksheets;
}

namespace checkedvalues_cpp {

// Each worksheet's fields as bits (every working field where the list names no fields of
// its own), and whether it has row 0; made once.
struct TWorksheetKinds {
  std::vector<TWorkingFieldSet> fields;
  std::vector<bool> rowZero;
  // True for a worksheet in the list that is not a module's; false for a module's and for one that
  // is not listed.
  std::vector<bool> writtenHere;
};
// Spreads the ranges of WorksheetFields into one set of bits a worksheet, so that a question about
// a field costs one look-up and no search through ranges. It runs on the first question and the
// result is never changed afterwards.
const TWorksheetKinds& WorksheetKinds() {
  static const TWorksheetKinds kinds = [] {
    TWorksheetKinds k;
    // Every worksheet starts with all its bits set, so one that WorksheetFields does not name
    // keeps every working field. Starting from empty sets would make WorksheetKeepsField refuse
    // all the fields of such a worksheet.
    k.fields.assign(static_cast<std::size_t>(kWorksheets), TWorkingFieldSet().set());
    k.rowZero.assign(static_cast<std::size_t>(kWorksheets), false);
    k.writtenHere.assign(static_cast<std::size_t>(kWorksheets), false);
    for (const TWorksheetFields& w : WorksheetFields()) {
      // A listed worksheet starts from nothing and gains just the fields named for it, unless it
      // is a module's, which gets them all.
      TWorkingFieldSet bits;
      if (w.module) bits.set();
      for (const auto* ranges : {&w.shown, &w.workedOut}) {
        for (const TFieldRange& r : *ranges) {
          // Each listed number must be a working field: WorkingFieldBit answers below zero for
          // others, and that answer is not tested here before it is turned into an index.
          for (int f = r.first; f <= r.last; ++f) bits.set(static_cast<std::size_t>(WorkingFieldBit(f)));
        }
      }
      // The set replaces what the worksheet had and is not merged with it. If two entries covered
      // the same number, the later one alone would count. The numbers must also lie below
      // kWorksheets, because the vectors are indexed without a check.
      for (int n = w.first; n <= w.last; ++n) {
        k.fields[static_cast<std::size_t>(n)] = bits;
        k.rowZero[static_cast<std::size_t>(n)] = w.rowZero;
        k.writtenHere[static_cast<std::size_t>(n)] = !w.module;
      }
    }
    return k;
  }();
  return kinds;
}

}  // namespace checkedvalues_cpp

// In worksheet 4 field 741 is kept, being among the worked-out figures, while 745 is refused
// because neither of its groups names it. The answer says whether the worksheet has a place for
// the field, not whether the field holds data.
bool WorksheetKeepsField(int worksheet, int field) {
  using namespace checkedvalues_cpp;
  const int bit = WorkingFieldBit(field);
  // The field is judged before the worksheet: one that is no working field is refused even for a
  // worksheet number that is out of range.
  if (bit < 0) return false;
  // Nothing is known about a number outside the table, so it refuses no working field. The two
  // questions below answer no in the same case.
  if (worksheet < 0 || worksheet >= kWorksheets) return true;
  return WorksheetKinds().fields[static_cast<std::size_t>(worksheet)].test(static_cast<std::size_t>(bit));
}

// The bounds are tested before the look-up, as the vector does not check its index. A module's
// worksheet answers false here although WorksheetKeepsField accepts all its working fields.
bool WorksheetWrittenHere(int worksheet) {
  using namespace checkedvalues_cpp;
  return worksheet >= 0 && worksheet < kWorksheets && WorksheetKinds().writtenHere[static_cast<std::size_t>(worksheet)];
}

// Row 0 is the exception: in WorksheetFields only the entry for 1486 turns it on, and a worksheet
// that is not listed has none.
bool WorksheetRowZero(int worksheet) {
  using namespace checkedvalues_cpp;
  return worksheet >= 0 && worksheet < kWorksheets && WorksheetKinds().rowZero[static_cast<std::size_t>(worksheet)];
}

// Gives the kind of box for each field a user can fill: 'c' a tick, 'n' a number, 't' a text, 'l'
// a table, 'm' a memo. Entries for worksheets 0 to 0 stand for the fields outside the worksheets.
// A worked-out figure has no entry: worksheet 4 lists 740 and 742 but not 741, which
// WorksheetFields has among the figures.
const std::vector<TBoxFields>& BoxFields() {
  static const std::vector<TBoxFields> fields = [] {
    // The depreciating asset worksheets' boxes, and the project pools'.
    const std::vector<TBoxFields> assets = {
        {0, 0, 'c', {{745, 745}, {1113, 1115}, {1125, 1128}}},
        {0, 0, 'n', {{713, 716}, {718, 720}, {722, 723}, {725, 728}, {746, 746}, {1112, 1112}, {1122, 1122},
                     {1129, 1130}}},
        {0, 0, 't', {{710, 712}, {717, 717}, {721, 721}, {724, 724}, {747, 747}, {1116, 1116}, {1120, 1120},
                     {1141, 1142}}},
        {0, 0, 'l', {{1118, 1118}}},
    };
    // Like the asset boxes above, these entries carry 0 as their worksheets for the moment; `add`
    // below puts the real numbers in. Added to the list unchanged, they would describe fields
    // outside the worksheets.
    const std::vector<TBoxFields> pools = {
        {0, 0, 'c', {{732, 733}, {740, 741}}},
        {0, 0, 'n', {{718, 719}, {730, 730}}},
        {0, 0, 't', {{710, 710}, {714, 714}, {716, 717}}},
        {0, 0, 'l', {{711, 711}}},
    };
    std::vector<TBoxFields> out = {
        // Outside the worksheets.
        {0, 0, 'c', {{2, 3}, {18, 18}, {170, 171}, {250, 251}, {266, 266}, {463, 463}, {831, 834}, {961, 961},
                     {1312, 1312}}},
        {0, 0, 'n', {{113, 113},   {117, 118},   {129, 131},   {157, 157},   {163, 164},   {175, 175},
                     {216, 216},   {218, 218},   {261, 261},   {264, 264},   {270, 272},   {284, 286},
                     {288, 289},   {302, 303},   {305, 306},   {308, 309},   {315, 316},   {318, 319},
                     {321, 322},   {324, 325},   {327, 328},   {330, 331},   {333, 334},   {336, 337},
                     {339, 340},   {343, 344},   {352, 353},   {355, 356},   {358, 359},   {365, 367},
                     {369, 372},   {377, 377},   {381, 381},   {387, 387},   {412, 415},   {427, 427},
                     {454, 457},   {464, 465},   {470, 470},   {472, 472},   {476, 476},   {478, 479},
                     {486, 491},   {505, 505},   {511, 512},   {517, 522},   {544, 544},   {546, 547},
                     {562, 563},   {593, 594},   {808, 810},   {816, 816},   {824, 825},   {829, 829},
                     {856, 856},   {871, 880},   {951, 953},   {955, 955},   {971, 971},   {976, 976},
                     {1230, 1231}, {1233, 1234}, {1239, 1240}, {1314, 1317}, {1342, 1346}, {1359, 1374},
                     {1377, 1384}, {1388, 1389}, {1396, 1397}, {1399, 1399}, {1454, 1459}, {1666, 1667},
                     {1701, 1701}, {2004, 2004}, {2038, 2039}, {2045, 2046}, {2117, 2117}, {2120, 2123},
                     {2177, 2178}}},
        {0, 0, 't', {{1, 1},       {7, 7},       {11, 16},     {21, 29},     {35, 37},     {249, 249},
                     {262, 262},   {265, 265},   {268, 269},   {274, 274},   {278, 283},   {292, 292},
                     {294, 294},   {311, 311},   {342, 342},   {368, 368},   {382, 382},   {384, 384},
                     {406, 407},   {467, 468},   {513, 513},   {515, 515},   {576, 577},   {580, 581},
                     {702, 704},   {930, 930},   {1311, 1311}, {2003, 2003}, {2075, 2075}, {2119, 2119},
                     {2312, 2312}}},
        {0, 0, 'l', {{102, 102},   {380, 380},   {401, 405},   {408, 409},   {425, 426},   {429, 429},
                     {433, 433},   {441, 444},   {447, 450},   {453, 453},   {459, 459},   {461, 462},
                     {466, 466},   {474, 474},   {480, 481},   {492, 493},   {500, 500},   {508, 510},
                     {516, 516},   {554, 554},   {556, 556},   {558, 558},   {560, 560},   {564, 564},
                     {566, 566},   {568, 568},   {570, 570},   {572, 572},   {574, 574},   {582, 582},
                     {592, 592},   {807, 807},   {813, 813},   {830, 830},   {839, 845},   {847, 847},
                     {894, 895},   {972, 972},   {1218, 1218}, {1313, 1313}, {1394, 1394}, {1398, 1398},
                     {1563, 1563}, {1574, 1574}, {2007, 2007}, {2076, 2076}, {2110, 2110}, {2112, 2112},
                     {2114, 2114}}},
        // Eligible termination payments.
        {2, 2, 'c', {{711, 712}, {715, 718}, {730, 731}}},
        {2, 2, 'n', {{714, 714}, {719, 729}}},
        {2, 2, 't', {{710, 710}, {713, 713}, {732, 732}}},
        // Rental properties.
        {4, 4, 'n', {{716, 740}, {742, 742}}},
        {4, 4, 't', {{710, 715}}},
        // The low-value pool.
        {LowValuePoolWorksheet, LowValuePoolWorksheet, 'c', {{725, 726}}},
        {LowValuePoolWorksheet, LowValuePoolWorksheet, 'n', {{712, 712}, {719, 719}, {728, 729}}},
        {LowValuePoolWorksheet, LowValuePoolWorksheet, 't', {{710, 710}}},
        {LowValuePoolWorksheet, LowValuePoolWorksheet, 'l', {{711, 711}}},
        // Deferred non-commercial losses.
        {6, 6, 'c', {{714, 719}}},
        {6, 6, 'n', {{725, 725}, {728, 729}}},
        {6, 6, 't', {{710, 710}, {724, 724}, {726, 727}}},
        // The capital allowances schedule.
        {13, 13, 'c', {{714, 715}, {730, 731}}},
        {13, 13, 'n', {{711, 713}, {716, 722}, {727, 729}, {732, 744}}},
        // The simplified tax system's write-offs and pools.
        {StsPoolsWorksheet, StsPoolsWorksheet, 'n', {{729, 734}}},
        {StsPoolsWorksheet, StsPoolsWorksheet, 't', {{710, 710}}},
        {StsPoolsWorksheet, StsPoolsWorksheet, 'l', {{744, 746}}},
        // The baby bonus child.
        {18, 18, 'c', {{728, 728}, {730, 730}, {739, 740}, {745, 748}, {1101, 1102}, {1111, 1112}}},
        {18, 18, 'n', {{717, 717}, {721, 723}, {741, 743}}},
        {18, 18, 't', {{710, 710}, {712, 716}, {719, 719}, {725, 727}, {729, 729}, {737, 737}, {1103, 1108}}},
        // Managed fund statements.
        {ManagedFundWorksheet, ManagedFundWorksheet, 'n', {{711, 722}, {726, 738}}},
        {ManagedFundWorksheet, ManagedFundWorksheet, 't', {{739, 739}}},
        // The D9 schedule of additional information.
        {1486, 1486, 'c', {{1121, 1121}}},
        {1486, 1486, 'n', {{713, 727}, {729, 731}, {734, 734}, {739, 739}, {746, 746}, {748, 749}, {1100, 1103},
                           {1106, 1106}, {1110, 1110}, {1112, 1113}, {1122, 1122}}},
        {1486, 1486, 't', {{710, 712}, {728, 728}, {732, 732}, {735, 738}, {740, 745}, {747, 747}, {1104, 1105},
                           {1107, 1108}, {1111, 1111}}},
        {1486, 1486, 'm', {{733, 733}, {1109, 1109}, {1114, 1115}}},
    };
    const auto add = [&out](const std::vector<TBoxFields>& kinds, int first, int last) {
      // Each entry is taken by value on purpose: the copy gets the worksheet numbers and is then
      // moved into the list, while the pattern keeps its ranges. The asset pattern is used twice,
      // so moving from the pattern itself would leave the second call with empty entries.
      for (TBoxFields k : kinds) {
        k.first = first;
        k.last = last;
        out.push_back(std::move(k));
      }
    };
    // The range takes in every number from the first worksheet to the last, the
    // BusinessPPDepreciationWorksheet among them. The project pools are added one by one, so
    // nothing here relies on their numbers being neighbours.
    add(assets, WorkDepreciationWorksheet, BusinessNPPDepreciationWorksheet);
    add(assets, FirstRentalDepreciationWorksheet, LastRentalDepreciationWorksheet);
    add(pools, ProjectPoolWorksheet, ProjectPoolWorksheet);
    add(pools, BusinessPPProjectPoolWorksheet, BusinessPPProjectPoolWorksheet);
    add(pools, BusinessNPPProjectPoolWorksheet, BusinessNPPProjectPoolWorksheet);
    return out;
  }();
  return fields;
}

namespace checkedvalues_cpp {

// The box kinds by field: outside the worksheets by field number, in a worksheet's rows by
// working field; made once.
struct TBoxKinds {
  // Indexed by the field number itself, so the array has one place more than MaxFieldNumber and
  // place 0 stays unused. A zero byte means that the field has no box.
  std::array<char, MaxFieldNumber + 1> outside{};
  std::vector<int> table;  // by worksheet: 1 + its place in `rows`, or 0
  // Only worksheets with a box get a row here. `table` leads from the worksheet number to the row,
  // which saves a full row for each of the many numbers without boxes.
  std::vector<std::array<char, WorkingFieldCount>> rows;
};
// Turns BoxFields into the two look-ups that BoxKind reads. A worksheet has one entry for each
// kind of box, such as the 'c', 'n' and 't' entries of worksheet 2, and all of them fill the same
// row. A field named twice for one worksheet would keep the kind of the later entry.
const TBoxKinds& BoxKinds() {
  static const TBoxKinds kinds = [] {
    TBoxKinds k;
    k.table.assign(static_cast<std::size_t>(kWorksheets), 0);
    for (const TBoxFields& b : BoxFields()) {
      for (int w = b.first; w <= b.last; ++w) {
        if (w == 0) {
          for (const TFieldRange& r : b.fields) {
            for (int f = r.first; f <= r.last; ++f) k.outside[static_cast<std::size_t>(f)] = b.kind;
          }
          continue;
        }
        // The reference points into `table`, whose size is fixed above, and not into `rows`, which
        // may move its contents as it grows. It therefore stays valid across the next step.
        int& at = k.table[static_cast<std::size_t>(w)];
        if (at == 0) {
          k.rows.emplace_back();
          // The size after adding is the new row's place plus one: the first row gets 1 and is
          // read back as rows[0]. That leaves 0 free to mean a worksheet without boxes.
          at = static_cast<int>(k.rows.size());
        }
        for (const TFieldRange& r : b.fields) {
          for (int f = r.first; f <= r.last; ++f) {
            k.rows[static_cast<std::size_t>(at - 1)][static_cast<std::size_t>(WorkingFieldBit(f))] = b.kind;
          }
        }
      }
    }
    return k;
  }();
  return kinds;
}

}  // namespace checkedvalues_cpp

// Worksheet 0 means the field outside any worksheet. BoxKind(0, 102) gives 'l', BoxKind(2, 713)
// gives 't', and BoxKind(4, 741) gives 0 because that figure has no box. A number out of range
// gives 0 too, so a caller cannot tell it from a field without a box.
char BoxKind(int worksheet, int field) {
  using namespace checkedvalues_cpp;
  const TBoxKinds& k = BoxKinds();
  if (worksheet == 0) return field >= 1 && field <= MaxFieldNumber ? k.outside[static_cast<std::size_t>(field)] : 0;
  const int bit = WorkingFieldBit(field);
  // The array is indexed without a check below, so both numbers are tested first; a field that is
  // no working field has a bit below zero.
  if (worksheet < 0 || worksheet >= kWorksheets || bit < 0) return 0;
  const int at = k.table[static_cast<std::size_t>(worksheet)];
  return at == 0 ? 0 : k.rows[static_cast<std::size_t>(at - 1)][static_cast<std::size_t>(bit)];
}

// These are kinds for fields outside the worksheets that have no box in BoxFields. Two letters
// occur here and not there: 'w' for a field that holds a worksheet and 'x', used for field 38
// alone, for either a number or a text. FieldKind looks here only when there is no box, so for a
// field in both lists the box decides.
const std::vector<TKeptFields>& KeptFields() {
  // Made from what the program writes: its calculations, checks, downloads, import, roll-over
  // and printing, the screens' own handlers (the option buttons and drop-down lists they keep
  // themselves), the paper-form view (which types the fields of its pages as their boxes show
  // them) and the fields a printout copies from a worksheet's row.
  static const std::vector<TKeptFields> fields = {
      {'c', {{4, 5}, {9, 10}, {17, 17}, {19, 20}, {30, 30}, {32, 34}, {119, 120}, {132, 143}, {176, 179},
               {181, 182}, {184, 185}, {193, 194}, {225, 225}, {267, 267}, {275, 277}, {373, 373}, {458, 458},
               {471, 471}, {475, 475}, {482, 482}, {529, 530}, {575, 575}, {585, 585}, {700, 701}, {826, 828},
               {860, 860}, {870, 870}, {888, 890}, {924, 925}, {962, 962}, {969, 969}, {1072, 1073},
               {1078, 1079}, {1083, 1086}, {1242, 1245}, {1255, 1255}, {1275, 1275}, {1289, 1290}, {1298, 1298},
               {1331, 1333}, {1335, 1338}, {1438, 1439}, {1441, 1442}, {1444, 1445}, {1448, 1449}, {1461, 1461},
               {1584, 1585}, {2002, 2002}, {2005, 2005}, {2008, 2008}, {2010, 2010}, {2020, 2021}, {2069, 2069},
               {2074, 2074}, {2077, 2079}, {2106, 2106}, {2111, 2111}, {2124, 2124}, {2181, 2181}, {2214, 2215},
               {2229, 2236}, {2279, 2279}, {2296, 2296}, {2298, 2298}, {2300, 2300}}},
      {'n', {{41, 42}, {44, 45}, {47, 48}, {50, 51}, {53, 56}, {58, 58}, {60, 67}, {70, 81}, {83, 84}, {86, 86},
               {88, 99}, {101, 101}, {106, 107}, {109, 109}, {111, 112}, {114, 114}, {116, 116}, {121, 121},
               {123, 123}, {125, 128}, {146, 156}, {158, 160}, {165, 169}, {174, 174}, {180, 180}, {183, 183},
               {186, 187}, {189, 192}, {195, 200}, {203, 203}, {205, 211}, {214, 214}, {217, 217}, {219, 223},
               {226, 226}, {230, 231}, {236, 237}, {242, 243}, {257, 257}, {273, 273}, {287, 287}, {290, 291},
               {293, 293}, {295, 301}, {304, 304}, {307, 307}, {310, 310}, {312, 314}, {317, 317}, {320, 320},
               {323, 323}, {326, 326}, {329, 329}, {332, 332}, {335, 335}, {338, 338}, {341, 341}, {345, 351},
               {357, 357}, {360, 364}, {374, 376}, {378, 378}, {383, 383}, {385, 386}, {388, 395}, {400, 400},
               {411, 411}, {416, 424}, {428, 428}, {430, 432}, {434, 437}, {439, 440}, {445, 446}, {460, 460},
               {469, 469}, {473, 473}, {477, 477}, {483, 484}, {494, 499}, {502, 502}, {506, 506}, {514, 514},
               {531, 532}, {542, 543}, {549, 550}, {552, 552}, {555, 555}, {557, 557}, {559, 559}, {561, 561},
               {565, 565}, {567, 567}, {569, 569}, {571, 571}, {573, 573}, {591, 591}, {595, 595}, {599, 599},
               {605, 605}, {608, 608}, {611, 612}, {614, 615}, {617, 618}, {620, 698}, {750, 750}, {789, 789},
               {811, 812}, {814, 815}, {817, 823}, {835, 837}, {848, 855}, {857, 859}, {861, 869}, {883, 883},
               {891, 892}, {896, 896}, {898, 899}, {903, 903}, {905, 907}, {922, 923}, {927, 929}, {960, 960},
               {963, 968}, {970, 970}, {983, 984}, {987, 987}, {1015, 1015}, {1070, 1070}, {1098, 1099},
               {1200, 1200}, {1214, 1215}, {1226, 1226}, {1228, 1228}, {1232, 1232}, {1235, 1238}, {1241, 1241},
               {1246, 1248}, {1268, 1268}, {1304, 1304}, {1318, 1330}, {1334, 1334}, {1339, 1341}, {1347, 1352},
               {1375, 1376}, {1387, 1387}, {1391, 1392}, {1395, 1395}, {1401, 1429}, {1433, 1434}, {1462, 1466},
               {1470, 1470}, {1551, 1562}, {1566, 1571}, {1573, 1573}, {1575, 1579}, {1583, 1583}, {1602, 1603},
               {2006, 2006}, {2022, 2022}, {2037, 2037}, {2040, 2044}, {2047, 2048}, {2051, 2055}, {2058, 2064},
               {2066, 2066}, {2068, 2068}, {2070, 2073}, {2082, 2082}, {2097, 2098}, {2105, 2105}, {2107, 2107},
               {2115, 2116}, {2118, 2118}, {2126, 2127}, {2156, 2156}, {2173, 2174}, {2213, 2213}, {2216, 2217},
               {2224, 2224}, {2275, 2276}, {2282, 2293}}},
            {'t', {{6, 6}, {8, 8}, {31, 31}, {39, 40}, {43, 43}, {46, 46}, {49, 49}, {52, 52}, {68, 69}, {82, 82},
               {85, 85}, {87, 87}, {100, 100}, {103, 103}, {115, 115}, {122, 122}, {124, 124}, {161, 161},
               {188, 188}, {201, 202}, {204, 204}, {212, 213}, {215, 215}, {224, 224}, {227, 229}, {233, 235},
               {239, 241}, {252, 252}, {255, 256}, {263, 263}, {396, 398}, {523, 528}, {583, 584}, {587, 587},
               {601, 604}, {606, 607}, {609, 610}, {613, 613}, {616, 616}, {619, 619}, {699, 699}, {709, 709},
               {884, 884}, {910, 918}, {985, 986}, {993, 997}, {999, 999}, {1044, 1044}, {1067, 1068},
               {1080, 1080}, {1082, 1082}, {1216, 1217}, {1227, 1227}, {1229, 1229}, {1281, 1281}, {1284, 1284},
               {1297, 1297}, {1300, 1300}, {1435, 1435}, {1437, 1437}, {1440, 1440}, {1443, 1443}, {1446, 1446},
               {1453, 1453}, {1467, 1467}, {1471, 1492}, {1494, 1500}, {1503, 1504}, {1506, 1506}, {1508, 1508},
               {1510, 1510}, {1512, 1512}, {1514, 1514}, {1516, 1516}, {1518, 1518}, {1520, 1520}, {1522, 1522},
               {1524, 1524}, {1526, 1526}, {1528, 1528}, {1530, 1530}, {1532, 1532}, {1534, 1534}, {1536, 1536},
               {1538, 1538}, {1540, 1540}, {1542, 1542}, {1544, 1544}, {1546, 1546}, {1600, 1600}, {1682, 1682},
               {1699, 1699}, {1715, 1715}, {1774, 1779}, {2009, 2009}, {2023, 2024}, {2026, 2028}, {2032, 2032},
               {2034, 2035}, {2050, 2050}, {2083, 2083}, {2085, 2096}, {2101, 2101}, {2103, 2104}, {2108, 2108},
               {2128, 2129}, {2135, 2135}, {2141, 2143}, {2145, 2148}, {2150, 2151}, {2155, 2155}, {2157, 2169},
               {2180, 2180}, {2182, 2194}, {2196, 2197}, {2200, 2212}, {2218, 2223}, {2225, 2225}, {2227, 2228},
               {2238, 2274}, {2277, 2277}, {2280, 2281}, {2294, 2295}, {2297, 2297}, {2299, 2299}}},
      {'l', {{399, 399}, {410, 410}, {452, 452}, {540, 541}, {553, 553}, {600, 600}, {801, 803}, {846, 846},
               {926, 926}, {973, 975}, {977, 978}, {1010, 1014}, {1069, 1069}, {1249, 1250}, {1252, 1252},
               {1260, 1261}, {1264, 1264}, {1266, 1266}, {1291, 1291}, {1296, 1296}, {1390, 1390}, {1393, 1393},
               {1400, 1400}, {1493, 1493}, {1501, 1502}, {1505, 1505}, {1507, 1507}, {1509, 1509}, {1511, 1511},
               {1513, 1513}, {1515, 1515}, {1517, 1517}, {1519, 1519}, {1521, 1521}, {1523, 1523}, {1525, 1525},
               {1527, 1527}, {1529, 1529}, {1531, 1531}, {1533, 1533}, {1535, 1535}, {1537, 1537}, {1539, 1539},
               {1541, 1541}, {1543, 1543}, {1545, 1545}, {1593, 1593}, {1607, 1607}, {2013, 2013}, {2025, 2025},
               {2029, 2031}, {2033, 2033}, {2049, 2049}, {2056, 2057}, {2081, 2081}, {2100, 2100}, {2102, 2102},
               {2109, 2109}, {2125, 2125}, {2144, 2144}, {2149, 2149}, {2170, 2170}, {2179, 2179}, {2195, 2195},
               {2199, 2199}, {2226, 2226}, {2278, 2278}}},
      {'w', {{751, 764}, {767, 771}, {773, 773}, {777, 778}, {931, 950}, {1017, 1017}, {1201, 1203},
               {1205, 1209}, {1212, 1212}, {1220, 1221}, {1353, 1353}, {1356, 1356}, {1550, 1550}, {2084, 2084},
               {2099, 2099}, {2152, 2152}, {2237, 2237}}},
      {'x', {{38, 38}}},
  };
  return fields;
}

// Gives the kind of any field outside the worksheets, by its box if it has one and otherwise from
// KeptFields. Field 102 is 'l' by its box; field 5 has no box and is 'c' from the range 4 to 5.
// Zero means that neither list knows the field.
char FieldKind(int field) {
  // An invalid number leaves here with the 0 that BoxKind gave, before it could be used as an
  // index into `filled`.
  if (const char box = BoxKind(0, field); box != 0 || !ValidFieldNumber(field)) return box;
  static const std::array<char, MaxFieldNumber + 1> filled = [] {
    std::array<char, MaxFieldNumber + 1> k{};
    for (const TKeptFields& f : KeptFields()) {
      for (const TFieldRange& r : f.fields) {
        // A later range overwrites an earlier one, so a number listed under two kinds would take
        // the last of them.
        for (int n = r.first; n <= r.last; ++n) k[static_cast<std::size_t>(n)] = f.kind;
      }
    }
    return k;
  }();
  return filled[static_cast<std::size_t>(field)];
}

// Wording for the kinds of KeptFields, which needs 'w' and 'x' besides the kinds that a box can
// have. BoxKindName has the matching words for a field with a box. A field of kind 0 gives an
// empty string.
const char* KeptKindName(char kind) {
  switch (kind) {
    case 'c': return "a tick the program keeps";
    case 'n': return "a number the program keeps";
    case 't': return "a text the program keeps";
    case 'l': return "a list the program keeps";
    case 'm': return "a list or a text the program keeps";
    case 'w': return "a worksheet the program keeps";
    case 'x': return "a number or a text the program keeps";
    default: return "";
  }
}

// Says whether a stored value's type suits a kind from BoxKind or FieldKind. One kind may allow
// several types: a number may be stored as dtNumeric, dtCurrency or dtCurrencyCnt and a text as
// dtString or dtSmallStr. Kind 'm' takes a list or a text, and 'x' takes whatever 'n' or 't'
// would.
bool BoxKeepsType(char kind, std::uint8_t type) {
  switch (kind) {
    case 'w': return type == dtWorksheet;
    case 'c': return type == dtCheckBox;
    case 'n': return type == dtNumeric || type == dtCurrency || type == dtCurrencyCnt;
    case 't': return type == dtString || type == dtSmallStr;
    case 'l': return type == dtList;
    case 'm': return type == dtList || type == dtString || type == dtSmallStr;
    case 'x':
      return type == dtNumeric || type == dtCurrency || type == dtCurrencyCnt || type == dtString ||
             type == dtSmallStr;
    // Kind 0, a field that neither list knows, accepts every type: without a known kind there is
    // nothing to hold the value against.
    default: return true;
  }
}

// The kinds 'w' and 'x' give an empty string because they occur in KeptFields and not in
// BoxFields.
const char* BoxKindName(char kind) {
  switch (kind) {
    case 'c': return "a check box";
    case 'n': return "a box of a number";
    case 't': return "a box of a text";
    case 'l': return "a table";
    case 'm': return "a memo box";
    default: return "";
  }
}

// Columns count from 0 and have to agree with the letters of TableFields: in "dttafnn" the date is
// column 0, the ABN column 3 and the TFN column 4, just as listed for 574. Moving a column means
// changing both lists. The letter limits the characters of a cell, while this list names the kind
// that CouldBeCheckedValue can test in full. The date columns of the worksheet tables 711 and 1118
// are not listed.
const std::vector<TCheckedColumn>& CheckedColumns() {
  using enum TCheckedKind;
  static const std::vector<TCheckedColumn> columns = {
      {102, 0, ABN},   // personal services entities: ABN or WPN
      {404, 0, ABN},   // salary and wages payers: ABN
      {408, 7, Date},  // pensions and annuities: the date the later items keep
      {466, 0, ABN},   // personal services income payers: ABN or WPN
      {509, 0, Date},  // interest on early payments: date of payment or issue
      {509, 1, Date},  //   and the due date
      {574, 0, Date},  // personal super contributions: the date of the last
      {574, 3, ABN},   //   the fund's ABN
      {574, 4, TFN},   //   and its tax file number
      {592, 0, ABN},   // business payers: ABN or WPN
      {813, 0, Date},  // private health insurance policies: start
      {813, 1, Date},  //   and end
      {972, 0, Date},  // surcharge cover: start
      {972, 1, Date},  //   and end
  };
  return columns;
}

// Pairs a field with its allowed characters, written as single characters and ranges with commas
// between them, such as "A..Z,a..z,0..9,-". Capitals and small letters are separate, which is why
// "D,d" names both. The list limits which characters occur and not how many: "DD" is within the
// list of field 292.
const std::vector<TCharsField>& CharsFields() {
  using namespace charlists;
  constexpr const char* Digits = "0..9";
  static const std::vector<TCharsField> fields = {
      {7, RestrictedNameText},    // the taxpayer's family name
      {11, AddressText},          // the home address
      {12, AddressText},
      {13, AddressText},
      {15, Digits},               //   its postcode
      {16, AddressText},
      {21, AddressText},          // the postal address
      {22, AddressText},
      {23, AddressText},
      {25, Digits},               //   its postcode
      {26, AddressText},
      {35, Digits},               // the refund account: BSB
      {36, "A..Z,a..z,0..9,-"},   //   account number
      {37, Text},                 //   and its name
      {278, NameText},            // the business: its name
      {279, AddressText},         //   and address
      {280, AddressText},
      {281, AddressText},
      {282, AddressText},
      {283, Digits},              //   its postcode
      {292, "D,d"},               // business codes of one letter
      {294, "D,d"},
      {311, "C,M,R,c,m,r"},
      {342, "B,N,O,S,T,b,n,o,s,t"},
      {368, "A,B,C,O,a,b,c,o"},
      {384, RestrictedNameText},  // the taxpayer's previous family name
      {576, RestrictedNameText},  // the taxpayer's given names
      {577, RestrictedNameText},
      {702, Text},
      {703, Text},
      {704, Text},
      {930, " ,0..9,A..Z,a..z,-,"},
  };
  return fields;
}

// True when each character of the text is in the field's list. A field without a list accepts any
// text, and an empty text passes for every field.
bool WithinFieldChars(int field, std::string_view text) {
  // The lists parsed once, by field.
  static const std::map<int, CharSet> sets = [] {
    std::map<int, CharSet> out;
    // A list that does not parse becomes the set of all characters. A slip in CharsFields would
    // thus stop limiting its field, where an empty set would refuse every text typed there.
    for (const TCharsField& f : CharsFields()) out[f.field] = ParseValidChars(f.chars).value_or(CharSet().set());
    return out;
  }();
  const auto it = sets.find(field);
  if (it == sets.end()) return true;
  // The init-capture keeps a reference to the set in the map, so the set is not copied for each
  // text tested.
  return std::all_of(text.begin(), text.end(), [&set = it->second](char c) { return CharAllowed(set, c); });
}

// None of these fields has an entry in CharsFields, so WithinFieldChars accepts whatever they
// hold. A field that is given a character list there should be looked up here as well, as the two
// lists have no number in common now.
const std::vector<int>& OneLineFields() {
  static const std::vector<int> fields = {
      14,    // the home address: state
      24,    // the postal address: state
      28,    // the daytime phone number: area code
      29,    //   and number
      249,   // the spouse's Centrelink customer reference number
      262,   // the spouse's family name
      580,   //   and given names
      581,
      274,   // the description of the main business or personal services activity
      406,   // the spouse's name, for the Medicare levy exemption
      407,   //   and the name of the person claiming half of it
      1311,  // the veteran code of the senior offsets
      1489,  // the e-mail address (its screen saves it itself)
      2119,  // the entrepreneurs' offset: the description of the business
      2312,  // the veteran code of the senior offsets, second screen
  };
  return fields;
}

// Every field named here is also of kind 'n' outside the worksheets in BoxFields, so BoxKeepsType
// accepts only the number types for it. A field that changes its kind there needs a look at its
// entry here.
const std::vector<TCountField>& CountFields() {
  static const std::vector<TCountField> fields = {
      {113, 99},   {118, 99},   {377, 999},  {381, 99},   {427, 366},  {454, 999},  {455, 999},  {456, 999},
      {457, 999},  {465, 365},  {472, 999},  {476, 999},  {479, 999},  {486, 365},  {487, 365},  {488, 366},
      {489, 366},  {490, 366},  {517, 366},  {518, 366},  {519, 366},  {520, 366},  {521, 366},  {522, 366},
      {816, 365},  {829, 365},  {871, 366},  {872, 366},  {873, 366},  {874, 366},  {875, 366},  {876, 366},
      {877, 366},  {878, 366},  {879, 366},  {880, 366},  {2004, 9999},
  };
  return fields;
}

// Tests bytes and nothing else: a tab, a line break or a printable Cp1252 character passes, and a
// single other byte fails the whole text. An empty text passes. Whether a certain field takes such
// characters is a separate question, answered by WithinFieldChars.
bool CouldBeTypedText(std::string_view text) {
  // One look-up a byte: the reader runs this over every text of a return.
  static const std::array<bool, 256> kept = [] {
    std::array<bool, 256> out{};
    // The counter is an int because an unsigned char could never reach 256, and the loop would not
    // end.
    for (int b = 0; b < 256; ++b) {
      const auto byte = static_cast<unsigned char>(b);
      out[byte] = byte == '\t' || byte == '\r' || byte == '\n' || platform::IsPrintableCp1252(byte);
    }
    return out;
  }();
  // `kept` is static, so the lambda can use it without capturing it.
  return std::all_of(text.begin(), text.end(), [](char c) { return kept[static_cast<unsigned char>(c)]; });
}

// Each entry names a field, a column counted from 0 and the limits of its box; a column of -1
// means a box that is not part of a table. The last number is the worksheet, 4 for a rental
// property. The limits are the length, the decimals, whether a minus sign is taken, and the lowest
// and highest value, as NumberBoxRefusal reads them.
const std::vector<TNumberBoxOf>& NumberBoxes() {
  static const std::vector<TNumberBoxOf> boxes = [] {
    // The length counts the whole text with its point: 11 characters with 2 decimals leave 8
    // before the point, so 12345678.99 just fits.
    constexpr TNumberBox Dollars{8}, Cents{11, 2};
    std::vector<TNumberBoxOf> b = {
        // Salary and wages payers: gross salary, lump sums A and B, tax withheld.
        {404, 2, Dollars},
        {404, 3, Dollars},
        {404, 5, Dollars},
        {404, 6, {11, 0, false, 0, 99999999}},
        // Allowances: gross received and tax withheld.
        {405, 1, Dollars},
        {405, 2, {10}},
        // Gross interest and dividends: the taxpayer's shares.
        {409, 1, Cents},
        {409, 2, Cents},
        {508, 1, Cents},
        {508, 2, Cents},
        {508, 3, Cents},
        {508, 4, Cents},
        // The car methods: kilometres, engine capacity, cost, days, expenses, odometer, use.
        {554, 1, {4, 0, false, 0, 5000}},
        {554, 3, {1, 0, false, 1, 3}},
        {556, 1, {6, 0, false, 0, 57009}},
        {556, 2, {3, 0, false, 0, 366}},
        {556, 3, {6}},
        {558, 1, {6}},
        {558, 2, {6}},
        {558, 3, {6}},
        {558, 4, {6}},
        {558, 5, {3, 0, false, 0, 365}},
        {560, 1, {6}},
        {560, 2, {6, 2, false, 0, 100}},
        // Travel, clothing, self-education, other work expenses, interest and dividend
        // deductions: the amount claimed.
        {449, 1, Dollars},
        {450, 1, Dollars},
        {564, 1, Dollars},
        {566, 1, Dollars},
        {568, 1, Dollars},
        {570, 1, Dollars},
        {572, 1, Dollars},
        {453, 1, {8, 2}},
        {830, 1, Dollars},
        // Medical expenses: gross, refundable and net.
        {500, 1, Dollars},
        {500, 2, Dollars},
        {500, 3, Dollars},
        // A rental property: the weeks rented.
        {716, -1, {2}, 4},
    };
    // Its income and expenses, (A), (B) and (D) to (V).
    for (const int f : {717, 718}) b.push_back({f, -1, {8, 0, true}, 4});
    // Together with 717 and 718 this leaves out 719, for which NumberBoxOf gives null in worksheet
    // 4, as it does for 739 and 740.
    for (int f = 720; f <= 738; ++f) b.push_back({f, -1, {8, 0, true}, 4});
    return b;
  }();
  return boxes;
}

// All three numbers have to match, and -1 is an ordinary value here and not a wildcard. Null means
// that no limits are listed for the box. The pointer leads into the list kept by NumberBoxes,
// which does not change once made, so it stays good and must not be deleted.
const TNumberBox* NumberBoxOf(int field, int column, int worksheet) {
  for (const TNumberBoxOf& b : NumberBoxes()) {
    if (b.field == field && b.column == column && b.worksheet == worksheet) return &b.box;
  }
  return nullptr;
}

// An empty answer means that the box takes the text; otherwise the answer is a sentence with the
// first reason found. The order counts: the form is settled first, so the later steps can rely on
// at most one leading minus, digits and a single point. Length and range come last, when the sign
// and the decimals are known to suit the box.
std::string NumberBoxRefusal(const TNumberBox& box, std::string_view text) {
  // A box left empty is accepted before the first character is read, as front() needs a text that
  // is not empty.
  if (text.empty()) return {};
  const std::string quoted = QuotedText(text);
  // Its parts: a sign, the digits before the point, the point and the digits after it.
  const bool minus = text.front() == '-';
  // A single minus is taken off. A second one stays in the part before the point and fails the
  // digit test, so "--5" is no amount.
  const std::string_view magnitude = text.substr(minus ? 1 : 0);
  const std::size_t point = magnitude.find('.');
  const std::string_view whole = magnitude.substr(0, point);
  // Only the first point divides the text. In "1.2.3" the places are "2.3", and the second point
  // fails the digit test.
  const std::string_view places = point == std::string_view::npos ? std::string_view() : magnitude.substr(point + 1);
  const auto digits = [](std::string_view part) {
    return std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  // An empty part counts as digits, so "5." and ".5" have the right form; the last test catches
  // "-" and ".", which have no digit at all.
  if (!digits(whole) || !digits(places) || whole.size() + places.size() == 0) {
    std::string takes = box.decimals > 0 ? "digits and a point" : "digits";
    if (box.negative) takes += ", and a minus sign before them,";
    return quoted + " is not an amount: its box takes " + takes + " only";
  }
  if (minus && !box.negative) {
    // A part without digits counts as zero too, so "-0", "-.0" and "-0.00" all get the wording for
    // zero. Only "-0.01" and the like are told to be below zero.
    const auto zero = [](std::string_view part) { return part.find_first_not_of('0') == std::string_view::npos; };
    return quoted + (zero(whole) && zero(places) ? " is zero written with a minus sign" : " is below zero") +
           ", which its box does not take";
  }
  // The point itself is refused, not just digits after it, so "12." fails in a box of whole
  // numbers. Testing it before the count of places also gives this case its own sentence.
  if (point != std::string_view::npos && box.decimals == 0) {
    return quoted + " is not a whole number; its box takes whole numbers only";
  }
  if (places.size() > static_cast<std::size_t>(box.decimals)) {
    return quoted + " has more than the " + IntToStr(box.decimals) + " places after the point its box takes";
  }
  // What remains before the point: a box of length 6 with 2 decimals has 6 - 2 - 1 = 3 characters
  // there, enough for 100.00. A minus sign uses one of them, so a box of length 8 that takes
  // negatives holds -1234567 but not -12345678.
  const int wide = box.decimals > 0 ? box.length - box.decimals - 1 : box.length;
  if (static_cast<int>(whole.size() + (minus ? 1 : 0)) > wide) {
    return quoted + " is too long for its box, which takes at most " + IntToStr(wide) + " characters" +
           (box.decimals > 0 ? " before the point" : "");
  }
  Extended value = 0;
  // A range applies only when the lowest value is below the highest; equal values mean that the
  // box has none. Zero passes in any case: the box of 554, column 3, with its range of 1 to 3,
  // takes 0 and refuses 4.
  if (box.lowest < box.highest && TryStrToFloat(text, value) && value != 0 &&
      (value < box.lowest || value > box.highest)) {
    return quoted + " is outside the range its box takes, " + FloatToStr(box.lowest) + " to " + FloatToStr(box.highest);
  }
  return {};
}

// Prepares a typed text for a message: at most `most` bytes are kept, and each byte that is not
// printable in Cp1252 becomes a question mark. With `most` at 5, abcdefg is shown as abcde
// followed by three points, so a reader can see that it was cut.
std::string QuotedText(std::string_view text, std::size_t most) {
  std::string out(text.substr(0, most));
  for (char& c : out)
    if (!platform::IsPrintableCp1252(static_cast<unsigned char>(c))) c = '?';
  return "\"" + out + (text.size() > most ? "...\"" : "\"");
}

// The switch has no default, so a compiler that checks switches over enums can point to a kind
// added without its words. The empty string after it covers a value outside the enum.
const char* CheckedKindName(TCheckedKind kind) {
  switch (kind) {
    case TCheckedKind::TFN: return "a tax file number";
    case TCheckedKind::ABN: return "an Australian business number";
    case TCheckedKind::Date: return "a date";
  }
  return "";
}

// Refuses a text only when it can no longer be a value of its kind. Too few digits count as
// unfinished and pass, so a true answer does not mean a valid number or date. The check of the
// digits themselves begins when the text is complete. An empty text passes for every kind.
bool CouldBeCheckedValue(TCheckedKind kind, const std::string& text) {
  // Digits are allowed for every kind; `also` names the further characters, a blank for the two
  // identifiers and a blank or a slash for a date.
  const auto only = [&text](const char* also) {
    return std::all_of(text.begin(), text.end(), [also](char c) {
      return (c >= '0' && c <= '9') || std::string_view(also).find(c) != std::string_view::npos;
    });
  };
  // Counts digits alone, so blanks between groups do not matter: "12 345 678 901" has 11 and is
  // checked as a complete business number.
  const auto digits = static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return c >= '0' && c <= '9';
  }));
  switch (kind) {
    case TCheckedKind::TFN: return only(" ") && (digits < 9 || IsValidTFN(text));
    // Up to ten digits pass without a check. The columns listed for an ABN or a WPN rely on this,
    // since a shorter number must not be refused for failing the ABN test.
    case TCheckedKind::ABN: return only(" ") && (digits < 11 || IsValidABN(text, false));
    case TCheckedKind::Date: {
      if (!only(" /")) return false;
      // Only the full shape, two digits, slash, two digits, slash, four digits, is held against
      // the calendar: "31/02/2007" is refused, while "1/2/2007" has eight characters and passes as
      // unfinished. The length is tested first, so that reading places 2 and 5 stays within the
      // text.
      const bool whole = text.size() == 10 && digits == 8 && text[2] == '/' && text[5] == '/';
      return !whole || dates::TryStrToDate(text).has_value();
    }
  }
  return true;
}

}  // namespace ovix
