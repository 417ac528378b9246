// The ninth section of the error pass: every row of the missing payment summary schedule
// (worksheet 9), where the taxpayer records a salary or wage payment summary never
// received or lost: the lengths and characters of its texts, its dates, amounts,
// addresses and payer, and its match with a row of the salary and wage table.
#include <string>

#include "checking/CheckMessages.h"
#include "checking/CheckTable.h"
#include "checking/ErrorPass.h"
#include "checking/TextChecks.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Identifiers.h"
#include "store/Format.h"
#include "store/Worksheets.h"

namespace ovix {
namespace missingpaymentsummarychecks_cpp {

constexpr int kScheduleWorksheet = 9;
constexpr int kScreen = 501;

struct ScheduleField {
  int field;
  const char* label;  // follows "Missing PAYG Schedule - "
  int maxLength;
};
// This list feeds both the V7 length rows, which follow its order, and the labels of the later
// rows. A field that is checked with a label but is not listed here would be reported with an
// empty one.
constexpr ScheduleField kFields[] = {
    {710, "Details regarding non-receipt or loss", 250}, {711, "Name taxpayer employed under", 38},
    {712, "Payer ABN", 11},
    {713, "Business Address 1", 38},   {714, "Business Address 2", 38},    {715, "Business Suburb", 27},
    {716, "Business State", 3},        {717, "Business Postcode", 4},      {718, "Area Code", 4},
    {719, "Phone Number", 15},         {720, "Nature", 44},                {721, "Location Address 1", 38},
    {722, "Location Address 2", 38},   {723, "Location Suburb", 27},       {724, "Location State", 3},
    {725, "Location Postcode", 4},     {726, "Capacity", 44},              {727, "Payroll No", 15},
    {728, "Person paying", 38},        {729, "Date From", 10},             {730, "Date To", 10},
    {731, "Gross Weekly Earnings", 12}, {732, "Total gross earnings", 12}, {733, "Weekly value of any allowances", 8},
    {734, "Total value of allowances", 12}, {735, "Lump Sums (no ETP)", 12}, {736, "Weekly tax instalments", 14},
    {737, "ETP's", 12},                {738, "Tax on ETP's", 14},          {739, "Total tax withheld", 14},
};

std::string LabelOf(int field) {
  for (const ScheduleField& f : kFields) {
    if (f.field == field) return std::string("Missing PAYG Schedule - ") + f.label;
  }
  return {};
}
std::string Text(int f) { return FieldAsText(f); }
std::string WithoutBlanks(std::string s) { return RemoveBlanks(s); }
// An empty date passes; a period with one end missing is the case of V34A and V34B.
bool NotADate(int f) { return IsNotNull(f) && !dates::TryStrToDate(Text(f)); }

// The payer of the row is one of the salary and wage table: the same ABN as typed, the
// same tax withheld to the cent and exactly the same gross.
bool MatchesAPayer() {
  const std::string abn = GetFieldStr(712);
  // Amounts are compared as whole cents, so 1234.56 becomes 123456 on both sides and tiny
  // differences in the binary fractions do not spoil a match.
  const long long taxCents = Round(GetFieldVal(739, true) * 100);
  const Extended gross = GetFieldVal(732, true);
  const StringList* payers = GetFieldLst(404);
  if (!payers) return false;
  // The payer table has 8 cells to a row, of which cell 0 is compared as the ABN, cell 2 as the
  // gross and cell 6 as the tax. The division drops an incomplete last row: 20 cells give 2 rows.
  for (std::size_t r = 0; r < payers->size() / 8; ++r) {
    const std::string* cell = &(*payers)[r * 8];
    // A cell whose text is not a number counts as 0, so it can match a schedule row whose amount
    // is 0.
    if (cell[0] == abn && Round(StrToFloatDef(cell[6], 0) * 100) == taxCents && StrToFloatDef(cell[2], 0) == gross) {
      return true;
    }
  }
  return false;
}

CheckRow Row(const char* code, int resId, int altResId, std::string label, std::function<bool()> condition) {
  return MakeCheckRow(code, resId, altResId, kScreen, 0, std::move(label), std::move(condition));
}

// One row of checks for each field of the list, in the list's order.
void ForFields(CheckTable& t, const char* code, int resId, int altResId, std::initializer_list<int> fields,
               const std::function<bool(int)>& test, bool labelled = true) {
  for (int f : fields) {
    // The condition copies both the field number and the test, because the rows outlive this call
    // and the caller's temporary function object.
    t.push_back(Row(code, resId, altResId, labelled ? LabelOf(f) : "", [f, test] { return test(f); }));
  }
}

CheckTable BuildRowTable() {
  CheckTable t;
  for (const ScheduleField& f : kFields) {
    const int field = f.field, max = f.maxLength;
    t.push_back(Row("V7", 5107, 0, LabelOf(field), [field, max] { return FieldTextTooLong(field, max, field == 712); }));
  }
  ForFields(t, "V9", 5109, 0, {710, 720, 726, 727, 728}, [](int f) { return HasInvalidCharacters(Text(f)); });
  // Both dates share one row, so two bad dates still meet a single condition.
  t.push_back(Row("V11", 5111, 0, "Missing PAYG Schedule - Date from/To", [] { return NotADate(729) || NotADate(730); }));
  t.push_back(Row("V17", 5116, 0, LabelOf(711), [] { return IsNull(711); }));
  ForFields(t, "V23", 5122, 0, {731, 732, 733, 734, 735, 737}, [](int f) { return HasNonDigit(Text(f)); });
  t.push_back(Row("V34A", 5133, 0, "", [] { return IsNotNull(730) && IsNull(729); }));
  t.push_back(Row("V34B", 5134, 0, "", [] { return IsNotNull(729) && IsNull(730); }));
  ForFields(t, "V35", 5135, 15247, {716, 724}, [](int f) { return IsNotNull(f) && InvalidStateField(f); });
  ForFields(t, "V35", 5135, 15248, {717, 725}, [](int f) { return IsNotNull(f) && InvalidPostcodeField(f); });
  ForFields(t, "V38", 5136, 0, {736, 738, 739}, [](int f) { return InvalidCentsText(Text(f)); });
  t.push_back(Row("V42", 5141, 0, LabelOf(711), [] { return HasInvalidNameCharacters(GetFieldStr(711)); }));
  // Blanks are removed before the digit test, so a number typed in groups such as "12 345" passes,
  // while a hyphen or bracket is reported.
  ForFields(t, "V44", 5143, 0, {712, 717, 718, 719, 725},
            [](int f) { return IsNotNull(f) && !IsAllDigits(WithoutBlanks(Text(f))); });
  ForFields(t, "V71", 5188, 0, {713, 714, 715, 716, 721, 722, 723, 724},
            [](int f) { return HasInvalidAddressCharacters(Text(f)); });
  ForFields(t, "V138B", 5269, 0, {715, 723}, [](int f) {
    const std::string s = GetFieldStr(f);
    return !s.empty() && IsDigitsAndBlanks(s);
  });
  ForFields(t, "V139", 5271, 0, {711, 728}, [](int f) { return HasSpaceHyphenSpace(GetFieldStr(f)); });
  // The match with the payer table is tried only when the four fields pass the negative-or-zero
  // test. The first one that does not ends the check without a report, since allowances, lump sums
  // or ETP amounts are not part of the comparison in MatchesAPayer.
  t.push_back(Row("V179", 5317, 0, "", [] {
    for (int f : {734, 735, 737, 738}) {
      if (!FieldNegativeOrZeroMarker(f)) return false;
    }
    return !MatchesAPayer();
  }));
  // The V189 rows ask for the total once a part is given. In V189C either weekly tax or tax on
  // ETPs is enough to require field 739.
  t.push_back(Row("V189A", 5331, 0, "", [] { return IsNotNull(731) && IsNull(732); }));
  t.push_back(Row("V189B", 5332, 0, "", [] { return IsNotNull(733) && IsNull(734); }));
  t.push_back(Row("V189C", 5333, 0, "", [] { return (IsNotNull(736) || IsNotNull(738)) && IsNull(739); }));
  ForFields(t, "V210A", 5347, 0, {715, 723}, [](int f) { return SuburbHasDigits(NoCountryField, f); }, false);
  ForFields(t, "V210B", 5348, 0, {715, 723}, [](int f) { return SuburbHasStateCode(NoCountryField, f); }, false);
  // The business address and the location address are tested as separate groups under the same
  // code, so one can be complete while the other is reported.
  t.push_back(Row("V210J", 5356, 0, "", [] { return GroupPartlyFilled(713, 715, 716, 717); }));
  t.push_back(Row("V210J", 5356, 0, "", [] { return GroupPartlyFilled(721, 723, 724, 725); }));
  t.push_back(Row("V1204", 6040, 0, LabelOf(712), [] { return FieldNotChecked(870) && IsTestABN(Text(712)); }));
  return t;
}

}  // namespace missingpaymentsummarychecks_cpp

void CheckMissingPaymentSummarySchedule() {
  using namespace missingpaymentsummarychecks_cpp;
  // One table serves every row of the schedule: its conditions name fixed fields and read them
  // when run, so nothing of a particular row is stored in it.
  static const CheckTable rowChecks = BuildRowTable();
  const TWorksheetRows rows(WorksheetEntries(kScheduleWorksheet));
  for (int k = 1; k <= rows.MaxRowKey(); ++k) {
    // This must come before the checks, which know nothing of the row number and read fields 710
    // to 739 as they stand. Keys start at 1 and the highest key is included.
    rows.Peek(k);
    // The name a row is saved with when it has none counts as no name.
    if (FieldAsText(710).substr(0, 12) == "Worksheet No") ClearField(710);
    // Runs after the placeholder name is cleared, so the V7 and V9 rows do not examine a generated
    // text in field 710 as if it had been typed.
    RunCheckTable(rowChecks);
  }
}

}  // namespace ovix
