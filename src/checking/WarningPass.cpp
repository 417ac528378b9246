/*
 * Runs a table of warning conditions over the fields of the current return and tells the caller
 * whether the list of messages is empty afterwards. The table is built once, but its conditions
 * read the fields when they are run, so it serves later passes too. Child rows have a small table
 * of their own, run again after each saved row is loaded into the working fields. The income,
 * spouse and threshold functions at the end supply the larger conditions and can also be called
 * alone.
 */
#include "checking/WarningPass.h"

#include <string>

#include "checking/CheckMessages.h"
#include "checking/TextChecks.h"
#include "store/AgeRules.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/FormType.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"
#include "store/PartnershipTrustTotals.h"
#include "store/Utilities.h"
#include "store/Worksheets.h"

namespace ovix {
namespace warningpass_cpp {

bool Empty(int f) { return IsNull(f); }
bool Filled(int f) { return IsNotNull(f); }
// Amounts: with the zero-entered marker read as 0, or raw.
Extended Val(int f) { return GetFieldVal(f, true); }
Extended Raw(int f) { return GetFieldVal(f, false); }

bool TripleLetter(int f) { return HasTripleLetter(GetFieldStr(f)); }
bool ElectedSimplifiedTaxSystem() { return ElectedToEnterSTS() || ElectedToContinueInSTS(); }

// A number in a list cell; 0 when the cell is not a number.
Extended CellNumber(const std::string& cell) {
  Extended v = 0;
  return TryStrToFloat(Trim(cell), v) ? v : 0;
}

// Screen pairs: the first for the individual return, the second for other forms.
CheckRow Row(const char* code, int resId, int screen, int other, std::function<bool()> condition, int help = 0) {
  CheckRow r;
  r.code = code;
  r.resId = resId;
  r.screen = screen;
  r.otherScreen = other;
  r.condition = std::move(condition);
  r.helpContext = help;
  return r;
}

// Added as they stand, negative values included. Field 60 is absent because
// TotalIncomeForSuperTest adds it separately, multiplied by 20.
constexpr int kTotalIncomeFields[] = {42,  45,  48,  51,  54,  58,  62,  71,  203, 205, 65,   67,   61,  56,
                                      386, 73,  174, 180, 183, 186, 75,  76,  77,  200, 131,  970,  157, 261,
                                      264, 285, 286, 2038, 2039, 288, 289, 593, 594, 291, 293, 2006};
constexpr int kPositiveOnlyFields[] = {146, 147, 151, 152, 167, 363, 296, 297};
// These fields also appear in kTotalIncomeFields. W513 compares the two sums, so an employment
// field added here belongs there as well.
constexpr int kEmploymentIncomeFields[] = {42, 45, 48, 51, 54, 56, 58, 593, 594, 131, 157, 261, 62, 61};

// Medicare levy reduction thresholds for 0 to 4 dependent children: taxpayer or spouse of
// senior age, otherwise; each child above 4 adds the step.
constexpr int kSeniorThresholds[] = {39411, 42463, 45515, 48567, 51618};
// The first four entries are 3052 apart and the last two 3051, so the table cannot be replaced by
// multiples of kThresholdStep. The index is the number of children.
constexpr int kThresholds[] = {33231, 36283, 39335, 42387, 45438};
constexpr int kThresholdStep = 3051;

// The entrepreneurs' tax offset notes: little income from the simplified tax system, a
// business profit and no sole trader's turnover.
bool EntrepreneursNoteApplies() {
  const Extended stsIncome = SumFields({285, 2038, 288, 593, 291, 296, 286, 2039, 289, 594, 293, 297});
  // The two amounts offset each other before the test: 500 and -499.50 leave 0.50, which is below
  // 1, so no note applies.
  Extended profit = Val(163) + Val(164);
  if (profit < 0) profit = 0;
  return stsIncome < 75000 && profit >= 1 && Empty(2120);
}

// The spouse's income need not be shown when any of these holds.
bool SpouseIncomeExplained() {
  if (FieldChecked(266) || Filled(266)) return true;
  if (Filled(268)) return true;
  // The year-end date needs only a filled 113. Another date in 269 needs one of the details below,
  // where 67 counts only together with 271 or 272.
  if (GetFieldStr(269) == EndTaxYearText && !FieldTextEmpty(113)) return true;
  if (Filled(269) && ((Filled(67) && (Filled(271) || Filled(272))) || Filled(103) || Filled(219) || Filled(114) ||
                      Filled(116)))
    return true;
  return false;
}

// A payer of the salary table with a gross amount and no tax withheld.
bool PayerWithoutTaxWithheld() {
  if (GetFieldType(404) != dtList) return false;
  const StringList* list = GetFieldLst(404);
  if (!list) return false;
  constexpr std::size_t kCells = 8;
  // Takes complete rows only, which keeps the cell numbers below within the list. With 20 cells,
  // rows 0 and 1 are read and the last four cells are skipped.
  for (std::size_t row = 0; (row + 1) * kCells <= list->size(); ++row) {
    const std::string* c = &(*list)[row * kCells];
    const bool gross = CellNumber(c[2]) > 0 || CellNumber(c[3]) > 0 || CellNumber(c[5]) > 0;
    // A blank or unreadable cell 6 reads as 0, so it counts as no tax withheld.
    if (gross && CellNumber(c[6]) == 0) return true;
  }
  return false;
}

// W522: a code of the spouse's pension at field 68 and a zero keyed as the spouse's
// taxable income (field 270) or exempt pension income (field 272).
bool ZeroKeyedAsSpouseIncome() {
  const std::string code = GetFieldStr(68);
  if (code != "P" && code != "I" && code != "Q" && code != "J") return false;
  // Filled separates a zero that was entered from a blank field; Val reads the entered-zero marker
  // as 0.
  auto zeroKeyed = [](int f) { return Filled(f) && Val(f) == 0; };
  return zeroKeyed(270) || zeroKeyed(272);
}

// The checks of one baby bonus child row, loaded into the working fields.
const CheckTable& ChildRowChecks() {
  // Built on the first call and shared by the rows. That works because the conditions hold field
  // numbers, not values, and read the row that is loaded when they run.
  static const CheckTable rows = [] {
    CheckTable t;
    t.push_back(Row("W999", 7999, 7910, 0, [] { return FieldAsText(719) == YearText(TaxYear); }));
    for (int f : {710, 712, 713}) t.push_back(Row("W501", 7501, 7910, 0, [f] { return TripleLetter(f); }));
    t.push_back(Row("W505", 7505, 7910, 0, [] { return Filled(710) && Empty(712); }));
    t.push_back(Row("W505", 7505, 7910, 0, [] { return Filled(725) && Empty(726); }));
    return t;
  }();
  return rows;
}

void CheckChildRows() {
  const WorksheetEntryList* list = WorksheetEntries(18);
  if (!list || list->empty()) return;
  // Takes the last entry's key as the number of rows, which relies on the entries being in row
  // order. The empty test above must come first, because back() needs an entry.
  const int rows = list->back().rowKey;
  for (int key = 1; key <= rows; ++key) {
    // The row must be loaded before its checks run, since the conditions see only the working
    // fields.
    PeekWorksheetRow(list, key);
    RunCheckTable(ChildRowChecks());
  }
}

CheckTable BuildWarningChecks() {
  CheckTable t;
  // `f` is captured by value because the condition runs long after the loop variable has gone. The
  // same holds for the other loops that add checks.
  for (int f : {7, 576, 577, 384, 994}) t.push_back(Row("W501", 7501, 201, 101, [f] { return TripleLetter(f); }));
  t.push_back(Row("W505", 7505, 201, 101, [] { return Filled(7) && Empty(8); }));
  t.push_back(Row("W512", 7512, 201, 101, [] { return !InvalidDateText(GetFieldStr(31)); }));
  for (int f : {262, 580, 581}) t.push_back(Row("W501", 7501, 230, 103, [f] { return TripleLetter(f); }));
  t.push_back(Row("W501", 7501, 1701, 0, [] { return TripleLetter(278); }));
  t.push_back(Row("W507", 7507, 6901, 5401, [] { return Raw(226) > 100; }));
  t.push_back(Row("W510", 7510, 2701, 401, [] { return Empty(80) && Empty(95); }));
  // Reports when employment income is more than a tenth of the total: with 1,000 from employment,
  // a total of 9,000 is below 10,000 and is reported.
  t.push_back(Row("W513", 7513, 4801, 4001,
                  [] { return Filled(214) && TotalIncomeForSuperTest() < 10 * EmploymentIncomeForSuperTest(); }));
  t.push_back(Row("W521", 7521, 102, 101, [] { return Empty(28) || Empty(29); }));
  t.push_back(Row("W522", 7522, 7602, 103, ZeroKeyedAsSpouseIncome));
  t.push_back(Row("W552", 7552, 2301, 0, [] { return FormType != 1 && Filled(187) && Empty(188); }));
  t.push_back(Row("W553", 7553, 4701, 3901, [] { return Filled(189) && Empty(211); }));
  // Copied into both conditions that use it, as they outlive this function.
  auto workExpenses = [] { return AnyFieldNotNull({81, 83, 84, 86, 88}); };
  t.push_back(Row("W628", 7628, 2701, 401, [workExpenses] { return workExpenses() && Empty(394) && Empty(56); }));
  t.push_back(Row("W629", 7629, 501, 0, [workExpenses] {
    return Filled(394) && workExpenses() && (Empty(38) || GetFieldInt(38) == 9900);
  }));
  t.push_back(Row("W653", 7653, 3801, 3001, [] { return Raw(84) > 2000; }));
  t.push_back(Row("TE5002", 5002, 5201, 2701, [] { return Raw(81) + Raw(83) + Raw(84) + Raw(86) + Raw(88) > 300; }));
  t.push_back(Row("TE5003", 5003, 1401, 0, [] { return Raw(78) > Raw(75) + Raw(76) + Raw(77); }));
  t.push_back(Row("TE5004", 5004, 1301, 0, [] { return FieldNegativeOrZeroMarker(73); }));
  t.push_back(Row("TE5005", 5005, 5201, 2701, [] { return Raw(96) < 4 * Raw(95); }));
  t.push_back(Row("TE5013", 5013, 7501, 6001, [] {
    if (Filled(117)) return false;
    // Without field 270 there are two steps: above 50,000 a blank 101 is reported, and above
    // 100,000 a 101 over 0.005 is too. With 270 filled the sum decides, so 45,000 + 60,000 =
    // 105,000 is reported.
    if (Empty(270)) return (Raw(96) > 50000 && Empty(101)) || (Raw(96) > 100000 && Raw(101) > 0.005L);
    return Raw(270) + Raw(96) > 100000;
  }));
  t.push_back(Row("TE5015", 5015, 5706, 4503, [] { return Filled(71) && Empty(499); }));
  t.push_back(Row("TE5016", 5016, 4401, 3501, [] { return Filled(71) && Empty(92); }));
  t.push_back(Row("TE5017", 5017, 5601, 4401,
                  [] { return FieldChecked(4) && AgeAtDate(EndTaxYearDate()) >= 60 && Empty(103); }));
  t.push_back(Row("TE5017", 5017, 5601, 4401,
                  [] { return FieldChecked(5) && AgeAtDate(EndTaxYearDate()) >= 58 && Empty(103); }));
  // The message number is given apart from the code and need not match it: TE5022 carries 5024.
  t.push_back(Row("TE5022", 5024, 2801, 0,
                  [] { return !FieldChecked(2214) && HadSpouseAtEndOfYear() && !HasPreviousDownload(); }, 311));
  t.push_back(Row("TE5021", 5021, 7401, 0,
                  [] { return FormType == 1 && Empty(113) && !FieldChecked(2002) && MedicareLevyReductionLikely(); },
                  333369));
  // TE5023, TE5024 and TE5025 exclude one another. A "Y" in 1443 leads to TE5025; otherwise the
  // election decides between the other two, and TE5024 also needs 1446 blank.
  t.push_back(Row("TE5023", 5027, 6551, 0,
                  [] { return EntrepreneursNoteApplies() && ElectedSimplifiedTaxSystem() && GetFieldStr(1443) != "Y"; },
                  329));
  t.push_back(Row("TE5024", 5028, 219, 0, [] {
    return EntrepreneursNoteApplies() && !ElectedSimplifiedTaxSystem() && GetFieldStr(1446).empty() &&
           GetFieldStr(1443) != "Y";
  }, 337));
  t.push_back(Row("TE5025", 5029, 219, 0, [] { return EntrepreneursNoteApplies() && GetFieldStr(1443) == "Y"; }, 344));
  t.push_back(Row("TE5026", 5030, 8103, 0, [] { return FieldChecked(2298); }, 792));
  t.push_back(Row("W9998", 15134, 501, 0, PayerWithoutTaxWithheld));
  t.push_back(Row("W9999", 15103, 7701, 103, [] { return Filled(270) && !SpouseIncomeExplained(); }));
  t.push_back(Row("W1002", 8002, 2001, 0, [] {
    return (FormType == 0 || FormType == 1 || FormType == 3) && FieldPositive(174) && FieldPositive(169) &&
           FieldPositive(175);
  }, 368));
  t.push_back(Row("W1012", 8012, 1201, 501, [] { return Raw(126) > 99999; }));
  t.push_back(CheckStep(CheckChildRows));
  return t;
}

}  // namespace warningpass_cpp

const CheckTable& WarningChecks() {
  // Built on the first call, then reused for later passes.
  static const CheckTable table = warningpass_cpp::BuildWarningChecks();
  return table;
}

void CheckWarnings() { RunCheckTable(WarningChecks()); }

bool RunWarningEdits() {
  CheckWarnings();
  // Looks at the whole message list, so a message that is in it from elsewhere also makes the
  // result False.
  return ValidationMessages.empty();
}

Extended TotalIncomeForSuperTest() {
  using namespace warningpass_cpp;
  Extended total = Val(60) * 20;
  for (int f : kTotalIncomeFields) total += Val(f);
  total -= Val(92) + Val(211);
  for (int f : kPositiveOnlyFields)
    if (Raw(f) > 0.0005L) total += Raw(f);
  const Extended netRent = Raw(310) - Raw(304);
  // A rental loss is left out: 310 at 5,000 and 304 at 8,000 give -3,000 and add nothing. Other
  // income below is treated likewise.
  if (netRent >= 0.0005L) total += netRent;
  const Extended otherIncome = Raw(195) - (Raw(196) + Raw(197) + Raw(198));
  if (otherIncome >= 0.0005L) total += otherIncome;
  // Below 1869 the amount is ignored, and from there it counts in full, not just the excess.
  // EmploymentIncomeForSuperTest does the same, which keeps the two sums comparable.
  if (Raw(126) >= 1869) total += Raw(126);
  return total;
}

Extended EmploymentIncomeForSuperTest() {
  using namespace warningpass_cpp;
  Extended total = Val(60) * 20;
  for (int f : kEmploymentIncomeFields) total += Val(f);
  if (Raw(126) >= 1869) total += Raw(126);
  return total;
}

bool MedicareLevyReductionLikely() { return warningpass_cpp::Raw(96) > 19694 && FamilyIncomeUnderReductionThreshold(); }

Extended FamilyTaxableIncome(bool withSpouse) {
  using namespace warningpass_cpp;
  return withSpouse ? Val(96) + Val(270) : Raw(96);
}

bool SpouseCountsForFamily() {
  using namespace warningpass_cpp;
  // One of three signs is enough: an income in 270, field 266 checked, or 269 equal to the last
  // day of the year. An unreadable date falls back to 0 and does not match.
  return Filled(270) || FieldChecked(266) || GetFieldDate(269, 0) == EndTaxYearDate();
}

bool FamilyIncomeUnderReductionThreshold() {
  using namespace warningpass_cpp;
  const bool senior = CheckSeniorAge(1311) || CheckSeniorAge(2312);
  const int* thresholds = senior ? kSeniorThresholds : kThresholds;
  const Extended children = Raw(118);
  // Without children the reduction needs a spouse who counts, so a single person gets False at
  // whatever income. With children the spouse's income is added only when the spouse counts.
  if (children == 0 || Empty(118)) return FamilyTaxableIncome(true) <= thresholds[0] && SpouseCountsForFamily();
  for (int n = 1; n <= 4; ++n)
    if (children == n) return FamilyTaxableIncome(SpouseCountsForFamily()) <= thresholds[n];
  const long long n = static_cast<long long>(Trunc(children));
  // Whole numbers from 1 to 4 were answered above, so what remains here is a fraction such as 2.5
  // or a negative number, and both give False.
  if (n <= 4) return false;
  // Six children give 45438 + 2 * 3051 = 51540, or 51618 + 6102 = 57720 on the senior table.
  return FamilyTaxableIncome(SpouseCountsForFamily()) <= thresholds[4] + (n - 4) * kThresholdStep;
}

}  // namespace ovix
