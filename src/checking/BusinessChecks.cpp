// The sixth section of the error pass: the simplified tax system answers, personal
// services income (P1), the main business (P2 to P6), the business income and expense
// statement (P8) with its reconciliations and rules, the business loss activities (P9),
// the STS depreciating assets and the other business items (P10 to P18), the hours taken,
// the names of the Family Tax Benefit consent and the agent's details.
#include "checking/BusinessChecks.h"

#include <cmath>
#include <string>

#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "checking/TextChecks.h"
#include "checking/VRXEdit.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/FormType.h"
#include "store/IncomeYear.h"
#include "store/PaymentSummarySchedule.h"
#include "store/Utilities.h"
#include "store/Worksheets.h"

namespace ovix {
namespace businesschecks_cpp {

// Turns the business part of a return into one long table of check rows and runs it over the field
// store. Small predicates on field numbers are combined into conditions that are true when there
// is something to report, and the Append functions push them onto the table in order. The table is
// built once and kept, so conditions read fields and form type when they run, not when they are
// made. Some entries are steps that prepare data for the rows behind them, so order matters. A few
// rows can also be run singly, through the same builders the table uses.
std::string Text(int f) { return GetFieldStr(f); }
bool Empty(int f) { return IsNull(f); }
bool Filled(int f) { return IsNotNull(f); }
bool Ticked(int f) { return FieldChecked(f); }
bool Unticked(int f) { return FieldNotChecked(f); }
Extended Value(int f) { return GetFieldVal(f); }
Extended Flagged(int f) { return GetFieldVal(f, true); }
// Measures the stored text, while DisplayLongerThan measures the text FieldAsText gives. Both are
// strict: with n = 54, a text of 54 characters passes and one of 55 is reported.
bool TextLongerThan(int f, std::size_t n) { return Text(f).size() > n; }
bool DisplayLongerThan(int f, std::size_t n) { return FieldAsText(f).size() > n; }
// An empty field passes, so rows for optional numbers need no guard of their own.
bool NotAllDigits(int f) { return Filled(f) && !IsAllDigits(FieldAsText(f)); }
// An empty field passes, and only the first character is compared: with "PS" allowed, "P" and "PX"
// both pass. Length is a matter for the V7 rows.
bool FirstCharNotIn(int f, const char* allowed) {
  return Filled(f) && std::string(allowed).find(FieldFirstChar(f)) == std::string::npos;
}
bool AnyTicked(std::initializer_list<int> fields) {
  for (int f : fields)
    if (Ticked(f)) return true;
  return false;
}
bool AllUnticked(std::initializer_list<int> fields) { return !AnyTicked(fields); }
bool AnyPositive(std::initializer_list<int> fields) {
  for (int f : fields)
    if (FieldPositive(f)) return true;
  return false;
}
// Some but not all of the fields hold data.
bool PartlyFilled(std::initializer_list<int> fields) {
  std::size_t filled = 0;
  for (int f : fields) filled += Filled(f) ? 1 : 0;
  // Nothing filled and everything filled both pass. For a group of five fields, 1 to 4 filled ones
  // give true.
  return filled > 0 && filled < fields.size();
}

// Screen codes given to the rows. Where a section has two, the second goes in as the row's other
// screen; sections with one code pass 0 there.
constexpr int kSts = 219, kStsOther = 302;
constexpr int kPsi = 1601;
constexpr int kBusiness = 1701;
constexpr int kLosses = 1801;
constexpr int kConsent = 229, kConsentOther = 104;
constexpr int kAgent = 201, kAgentOther = 101;

// The income labels of the business schedule, PP and non-PP pairs.
constexpr std::initializer_list<int> kIncomeFields = {285, 286, 2038, 2039, 288, 289, 593, 594, 291, 293, 296, 297};
// Both the V370 total and NetBusinessIncomeAmount add up this list, so a field put in or taken out
// changes the two together.
constexpr std::initializer_list<int> kExpenseFields = {317, 320, 323, 326, 329, 332, 335, 338, 341, 345, 348, 2044};
bool AnyIncomeFilled() { return AnyFieldNotNull(kIncomeFields); }

// Thin wrapper that makes the help context optional. Label and condition are taken by value and
// moved on, so the finished row does not lean on the caller's locals.
CheckRow Row(const char* code, int resId, int altResId, int screen, int other, std::string label,
             std::function<bool()> condition, int help = 0) {
  return MakeCheckRow(code, resId, altResId, screen, other, std::move(label), std::move(condition), help);
}
// For checks known only by a rule code: the row gets no condition from here, unlike those made
// with Row.
CheckRow RuleRow(const char* rule, int screen, int helpContext) { return MakeRuleCheckRow(rule, screen, 0, helpContext); }

void Append(CheckTable& t, CheckTable rows) {
  for (auto& r : rows) t.push_back(std::move(r));
}

// ---- simplified tax system and personal services income ----

struct StsAnswer {
  // A field number paired with its message label. The amount rows of P1 and P10 and the consent
  // names use the same pair.
  int field;
  const char* label;
};
// The order counts: the first two entries are picked by index for the V9 rows, and the first also
// lends its label to V17.
constexpr StsAnswer kStsAnswers[] = {{1080, "S1 - Are you eligible to enter the STS?"},
                                     {1082, "S1 - Are you electing to enter the STS?"},
                                     {1440, "S1 - Are you continuing in the STS?"},
                                     {1443, "S1 - Eligible but choosing to leave?"},
                                     {1446, "S1 - No longer eligible?"}};

// Rows are grouped by check code rather than by answer, so the length lines of the five answers
// come together before the next code starts.
void AppendStsRows(CheckTable& t) {
  auto row = [&](const char* code, int res, const char* label, std::function<bool()> c) {
    t.push_back(Row(code, res, 0, kSts, kStsOther, label, std::move(c)));
  };
  for (const auto& a : kStsAnswers) row("V7", 5107, a.label, [f = a.field] { return TextLongerThan(f, 1); });
  // The braced list holds copies that die with the loop. Each condition therefore keeps its own
  // copy of the field number; a reference to the element would dangle by the time the table runs.
  for (const auto& a : {kStsAnswers[0], kStsAnswers[1]})
    row("V9", 5109, a.label, [f = a.field] { return HasInvalidCharacters(Text(f)); });
  // Reported when not one of the six boxes is ticked; a single tick among them is enough to pass.
  row("V17", 5116, kStsAnswers[0].label, [] { return AllUnticked({1078, 1079, 1441, 1442, 1444, 1445}); });
  for (const auto& a : kStsAnswers) row("V35", 5135, a.label, [f = a.field] { return FirstCharNotIn(f, "Y"); });
  // An answer in 1082 or 1440 rests on the one in 1080. With 1082 filled and 1080 empty this row
  // reports.
  row("V1769A", 6651, "", [] { return (Filled(1082) || Filled(1440)) && Empty(1080); });
  // Entering or staying in the system (1080, 1082, 1440 or either tick box) contradicts leaving it
  // (1443 or 1446). The next two rows forbid both answers within one side: enter and continue, or
  // the two ways of leaving.
  row("V1769B", 6652, "", [] {
    return (Filled(1080) || Filled(1082) || Filled(1440) || Ticked(1085) || Ticked(1086)) &&
           (Filled(1443) || Filled(1446));
  });
  row("V1769C", 6653, "", [] { return Filled(1082) && Filled(1440); });
  row("V1769D", 6654, "", [] { return Filled(1443) && Filled(1446); });
}

constexpr StsAnswer kPsiAmounts[] = {{131, "Item P1 - PSI - voluntaary agreement"},
                                     {157, "Item P1 - PSI - ABN not quoted"},
                                     {261, "Item P1 - PSI - labour hire"},
                                     {264, "Item P1 - PSI - other"},
                                     {284, "Item P1 - PSI - associate deductions"},
                                     {372, "Item P1 - PSI - other deductions"}};
// The six fields of kPsiAmounts again, in the form AnyPositive and AnyFieldNotNull take. The two
// lists have to change together, or a field would be checked for size but missed by the V1532
// rows.
constexpr std::initializer_list<int> kPsiFields = {131, 157, 261, 264, 284, 372};

void AppendPsiRows(CheckTable& t) {
  auto row = [&](const char* code, int res, const char* label, std::function<bool()> c) {
    t.push_back(Row(code, res, 0, kPsi, 0, label, std::move(c)));
  };
  // The largest amount that passes is 99999999; 100000000 is reported. There is no lower bound in
  // this row.
  for (const auto& a : kPsiAmounts) row("V7", 5107, a.label, [f = a.field] { return Value(f) > 99999999; });
  for (const auto& a : kPsiAmounts) row("V23", 5122, a.label, [f = a.field] { return HasNonDigit(FieldAsText(f)); });
  // The two V1386 rows follow a chain of tick boxes. Once 2020 and 1336 are ticked, 176 or 177
  // must be too; if it is 176, then 1337 or 1338 must follow.
  row("V1386B", 6149, "", [] { return Ticked(2020) && Ticked(1336) && Unticked(177) && Unticked(176); });
  row("V1386C", 6150, "",
      [] { return Ticked(2020) && Ticked(1336) && Ticked(176) && Unticked(1337) && Unticked(1338); });
  // This row needs an amount above 0, while V1532B is content with a field that holds data. A
  // negative amount therefore counts for V1532B but not here.
  row("V1532A", 6338, "", [] { return AnyTicked({1335, 177, 826, 827, 828}) && AnyPositive(kPsiFields); });
  row("V1532B", 6339, "",
      [] { return Ticked(1338) && AnyTicked({826, 827, 828}) && AnyFieldNotNull(kPsiFields); });
  // With 1337 ticked and none of 826 to 828, some income must be present. Besides the four P1
  // amounts, the business schedule's 2038 and 2039 also satisfy it.
  row("V1532C", 6340, "", [] {
    return Ticked(1337) && AllUnticked({826, 827, 828}) && AllFieldsNull({131, 157, 261, 264, 2038, 2039});
  });
}

// ---- the main business: description, industry code, activities, status, name, address ----

void AppendMainBusinessRows(CheckTable& t) {
  auto row = [&](const char* code, int res, int alt, const char* label, std::function<bool()> c, int help = 0) {
    t.push_back(Row(code, res, alt, kBusiness, 0, label, std::move(c), help));
  };
  const char* description = "Item P2 - Description of main business";
  const char* industry = "Item P2 - Industry code";
  const char* activities = "Item P3 - No. of business activities";
  const char* status = "Item P4 - Status of buisness";
  const char* name = "Item P5 - Business name";
  const char* abn = "Item P5 - Business ABN";
  row("V7", 5107, 0, description, [] { return TextLongerThan(274, 54); });
  row("V7", 5107, 0, industry, [] { return DisplayLongerThan(984, 5); });
  row("V9", 5109, 0, description, [] { return HasInvalidCharacters(Text(274)); });
  row("V44", 5143, 0, industry, [] { return NotAllDigits(984); });
  // The engine is fetched inside the condition, when the row runs, and not while the table is
  // being built.
  row("V103", 5224, 0, industry, [] { return !EnsureRuleEngine().IsValidANZSICField(984); }, 38);
  t.push_back(RuleRow("V104A", kBusiness, 370));
  t.push_back(RuleRow("V104B", kBusiness, 371));
  row("V1499", 6306, 0, "", [] { return Filled(984) && Empty(381); }, 354);
  // V7 looks only at the top end and V35 at both, so a count of 100 is reported under both codes
  // and a count of 0 under V35 alone.
  row("V7", 5107, 0, activities, [] { return GetFieldInt(381) > 99; });
  // An empty count passes here; V1499 and V104C ask for it when there is an industry code or
  // business income.
  row("V35", 5135, 15417, activities, [] { return Filled(381) && (GetFieldInt(381) < 1 || GetFieldInt(381) > 99); });
  row("V44", 5143, 0, activities, [] { return NotAllDigits(381); });
  row("V104C", 5227, 0, "", [] { return AnyIncomeFilled() && Empty(381); });
  row("V7", 5107, 0, "Item P4 - Status of business", [] { return DisplayLongerThan(393, 1); });
  row("V35", 5135, 15121, status, [] { return Filled(393) && GetFieldInt(393) != 1 && GetFieldInt(393) != 2; });
  row("V44", 5143, 0, status, [] { return NotAllDigits(393); });
  row("V7", 5107, 0, name, [] { return TextLongerThan(278, 38); });
  row("V7", 5107, 0, abn, [] { return FieldTextTooLong(382, 11, true); });
  row("V42", 5141, 0, name, [] { return HasInvalidNameCharacters(Text(278)); });
  row("V44", 5143, 0, abn, [] { return NotAllDigits(382); });
  // V109A and V109B work in opposite directions. Income with a name but no address gives V109A; a
  // name or an address with no income field filled gives V109B.
  row("V109A", 5233, 0, "", [] { return AnyIncomeFilled() && (Empty(278) || Empty(279)); });
  row("V109B", 5234, 0, "", [] { return (Filled(278) || Filled(279)) && AllFieldsNull(kIncomeFields); });
  row("V139", 5271, 0, name, [] { return HasSpaceHyphenSpace(Text(278)); });

  // The business address (no country) is checked on the scratch fields, as the other
  // addresses are.
  t.push_back(CheckStep([] { CopyAddressForChecks(279, 5); }));
  // The order follows the scratch fields from 1495 on, and the limits below follow the same order.
  // Index 4 is the postcode: field 1499, at most 4 characters.
  const char* parts[] = {"line 1", "line 2", "suburb", "state", "postcode", "country"};
  const std::size_t limits[] = {38, 38, 27, 3, 4, 20};
  // The scratch fields hold this address only after the copy step above has run, so the rows from
  // here to V1213 must stay behind it.
  for (int i = 0; i < 6; ++i) {
    const std::string label = std::string("Item P6 - Business address ") + parts[i];
    t.push_back(Row("V7", 5107, 0, kBusiness, 0, label,
                    [f = 1495 + i, n = limits[i]] { return DisplayLongerThan(f, n); }));
  }
  row("V35", 5135, 15247, "Item P6 - Business Address State", [] { return InvalidStateField(1498); });
  row("V35", 5135, 15248, "Item P6 - Business Address Postcode", [] { return InvalidPostcodeField(1499); });
  row("V44", 5143, 0, "Item P6 - Business Address Postcode", [] { return NotAllDigits(1499); });
  // Index 4 is skipped because the postcode has a digits check of its own just above.
  for (int i : {0, 1, 2, 3, 5}) {
    const std::string label = std::string("Item P6 - Business address ") + parts[i];
    t.push_back(Row("V71", 5188, 0, kBusiness, 0, label,
                    [f = 1495 + i] { return HasInvalidAddressCharacters(Text(f)); }));
  }
  const char* whole = "Item P6 - Business address";
  // NoCountryField takes the place of a country field number, since this address has no country.
  row("V210A", 5347, 0, whole, [] { return SuburbHasDigits(NoCountryField, 1497); });
  row("V210B", 5348, 0, whole, [] { return SuburbHasStateCode(NoCountryField, 1497); });
  row("V210J", 5356, 0, whole, [] { return GroupPartlyFilled(1495, 1497, 1498, 1499); });
  row("V1213", 6048, 0, whole, [] { return HasCareOf(1495); });
}

// ---- the business income and expense statement ----

enum TAmountLimit { alNone, alWholeDollars, alIncomeOrLoss, alCode };
// The text check an entry gets after the limit checks. Whole dollar amounts take V23; amounts that
// may be negative take V40; action codes take neither and have V35 rows written out by hand.
enum TLaterCheck { lcNone, lcV23, lcV40 };
// One entry feeds several loops of AppendStatementRows: the limit picks the V7 and V9 rows, and
// the later check picks V23 or V40.
struct StatementLabel {
  int field;
  const char* label;
  TAmountLimit limit;
  TLaterCheck later;
  const char* laterLabel = nullptr;  // the later check's own label, when it differs
};

// The order of the entries is the order of the lines within each check code. Entry 354 has no
// limit, so it gets a V23 row but no V7 row.
constexpr StatementLabel kStatement[] = {
    {285, "P8 - PP - Gross payments where ABN not quoted", alWholeDollars, lcV23},
    {286, "P8 - NPP - Gross payments where ABN not quoted", alWholeDollars, lcV23},
    {288, "P8 - PP - Gross payments voluntary agreement", alWholeDollars, lcV23},
    {289, "P8 - Non PP - Gross payments voluntary agreement", alWholeDollars, lcV23},
    {593, "P8 - PP - Gross payments labour hire or other specified payments", alWholeDollars, lcV23},
    {594, "P8 - Non PP - Gross payments labour hire or other specified payments", alWholeDollars, lcV23},
    {291, "P8 - Assessable PP government industry payments", alWholeDollars, lcV23},
    {293, "P8 - Assessable Non-PP government industry payments", alWholeDollars, lcV23},
    {292, "P8 - Assessable PP government industry payments action code", alCode, lcNone},
    {294, "P8 - Assessable Non-PP government industry payments action code", alCode, lcNone},
    {296, "P8 - Other PP business income", alIncomeOrLoss, lcV40},
    {297, "P8 - Other Non-PP business income", alIncomeOrLoss, lcV40},
    {304, "P8 - Opening stock", alWholeDollars, lcV23},
    {307, "P8 - Purchases and other costs", alWholeDollars, lcV23},
    {310, "P8 - Closing stock", alWholeDollars, lcV23},
    {311, "P8 - Closing stock action code", alCode, lcNone},
    {317, "P8 - Contractor, sub-contractor & commission expenses", alWholeDollars, lcV23},
    {320, "P8 - Superannuation expenses", alWholeDollars, lcV23},
    {323, "P8 - Bad debts", alWholeDollars, lcV23},
    {326, "P8 - Lease expenses", alWholeDollars, lcV23},
    {329, "P8 - Rent expenses", alWholeDollars, lcV23},
    {332, "P8 - Interest expenses within Australia", alWholeDollars, lcV23},
    {335, "P8 - Interest expenses overseas", alWholeDollars, lcV23},
    {338, "P8 - Depreciation expenses", alWholeDollars, lcV23},
    {341, "P8 - Motor vehicle expenses", alWholeDollars, lcV23},
    {342, "P8 - Motor vehicle expenses action code", alCode, lcNone},
    {345, "P8 - Repairs and maintenance", alWholeDollars, lcV23},
    {348, "P8 - All other expenses", alWholeDollars, lcV23},
    {354, "P8 - Drought investment allowance", alNone, lcV23},
    {349, "P8 - Total PP business expenses", alIncomeOrLoss, lcV40},
    {350, "P8 - Total Non-PP business expenses", alIncomeOrLoss, lcV40},
    {357, "P8 - Deduction for environmental protection expenses", alWholeDollars, lcV23},
    {1232, "P8 - Section 40-880 deduction", alWholeDollars, lcV23},
    {1235, "P8 - Business deduction for project pool", alWholeDollars, lcV23},
    {360, "P8 - Landcare operations and business deduction for decline in value of water facility", alWholeDollars,
     lcV23},
    {363, "P8 - Income reconciliation adjustments", alIncomeOrLoss, lcV40},
    {376, "P8 - Expense reconciliation adjustments", alIncomeOrLoss, lcV40},
    {1236, "P8 - Net PP income or loss from business this year", alIncomeOrLoss, lcV40},
    {1237, "P8 - Net Non PP income or loss from business this year", alIncomeOrLoss, lcV40,
     "P8 - Net NPP income or loss from business this year"},
    {1239, "P8 - PP Deferred non-commercial losses from prior year", alWholeDollars, lcV23},
    {1240, "P8 - Non-PP Deferred non-commercial losses from prior year ", alWholeDollars, lcV23},
};

// True when the value lies outside the range of its kind. The bounds themselves pass: for an
// income or loss, 9999999999 and -99999999 are accepted, and -100000000 is not. Whole dollar
// amounts have only the upper bound.
bool BeyondLimit(const StatementLabel& s) {
  switch (s.limit) {
    case alWholeDollars: return Value(s.field) > 99999999;
    case alIncomeOrLoss: return Value(s.field) > 9999999999.0L || Value(s.field) < -99999999;
    case alCode: return TextLongerThan(s.field, 1);
    case alNone: return false;
  }
  // Reached only by a value outside the four named kinds; it counts as having no limit.
  return false;
}

// Negative, or a zero the user typed.
bool NegativeOrEnteredZero(int f) { return FieldNegativeOrZeroMarker(f); }

// Runs in two parts: rows made by looping over kStatement once for each check code, then
// hand-written rows that compare fields with each other.
void AppendStatementRows(CheckTable& t) {
  auto row = [&](const char* code, int res, int alt, std::string label, std::function<bool()> c, int help = 0) {
    t.push_back(Row(code, res, alt, kBusiness, 0, std::move(label), std::move(c), help));
  };
  for (const auto& s : kStatement) {
    // Keeping a reference to the entry is sound here because kStatement lives for the whole run,
    // unlike the local lists elsewhere, whose field numbers are copied.
    if (s.limit != alNone) row("V7", 5107, 0, s.label, [&s] { return BeyondLimit(s); });
  }
  for (const auto& s : kStatement) {
    if (s.limit == alCode) row("V9", 5109, 0, s.label, [f = s.field] { return HasInvalidCharacters(Text(f)); });
  }
  for (const auto& s : kStatement) {
    if (s.later == lcV23) row("V23", 5122, 0, s.label, [f = s.field] { return HasNonDigit(FieldAsText(f)); });
  }
  row("V35", 5135, 15338, "P8 - Assessable PP government industry payments action code",
      [] { return FirstCharNotIn(292, "D"); });
  row("V35", 5135, 15338, "P8 - Assessable NPP government industry payments action code",
      [] { return FirstCharNotIn(294, "D"); });
  row("V35", 5135, 15340, "P8 - Closing stock action code", [] { return FirstCharNotIn(311, "CMR"); });
  row("V35", 5135, 15342, "P8 - Motor vehicle expenses action code", [] { return FirstCharNotIn(342, "BNOST"); });
  row("V35", 5135, 15342, "P8 - Depreciation expenses action code", [] { return FirstCharNotIn(2009, "MS"); });
  for (const auto& s : kStatement) {
    // Entry 1237 is the one with a later label: its V7 line says "Non PP" and its V40 line "NPP".
    if (s.later == lcV40)
      row("V40", 5138, 0, s.laterLabel ? s.laterLabel : s.label,
          [f = s.field] { return NotWholeNumberText(FieldAsText(f)); });
  }

  row("V128", 5255, 0, "", [] {
    // NetBusinessIncomeAmount returns ten-thousandths of a dollar, hence the division. The cast
    // comes first so that the fraction survives to be rounded: 12345678 becomes 1234.5678 and then
    // 1235, where whole-number division would give 1234. Both sides are rounded before they are
    // compared.
    return RoundHalfUp(static_cast<Extended>(NetBusinessIncomeAmount()) / 10000) !=
           RoundHalfUp(Flagged(1236) + Flagged(1237));
  });
  // Field 351 is the ceiling for the salary and wage amount in 367, but only while 314 is above 0.
  row("V152", 5287, 0, "", [] { return Flagged(314) > 0 && Flagged(367) > Value(351); });
  // Code and amount belong together. The A row reports a code beside a negative or typed zero
  // amount, and the B row a positive amount without its code; V257 does the same for closing
  // stock.
  row("V256A", 5397, 0, "", [] { return Filled(342) && NegativeOrEnteredZero(341); });
  row("V256B", 5398, 0, "", [] { return FieldPositive(341) && Empty(342); });
  row("V257A", 5399, 0, "", [] { return Filled(311) && NegativeOrEnteredZero(310); });
  row("V257B", 5400, 0, "", [] { return FieldPositive(310) && Empty(311); });
  // For the two government payment codes only the code side is tested: a positive amount without a
  // code is not reported by these rows.
  row("V285", 5430, 0, "", [] { return Filled(292) && NegativeOrEnteredZero(291); });
  row("V286", 5431, 0, "", [] { return Filled(294) && NegativeOrEnteredZero(293); });
  // Opening stock plus purchases, less closing stock, plus the expense list must equal the two
  // expense totals exactly. With 500, 2000, 300 and expenses of 800, the fields 349 and 350 must
  // add up to 3000.
  row("V370", 5534, 0, "", [] {
    return SumFields({304, 307}) - Flagged(310) + SumFields(kExpenseFields) != SumFields({349, 350});
  });
  // The schedule of payment summaries is rebuilt from the payment tables first.
  t.push_back(CheckStep([] { BuildPaymentSummarySchedule(); }));
  // Payments that add up to more than 0 need a schedule behind them. The row has to stay after the
  // rebuild step, because the test looks at what field 600 holds at that moment.
  row("V1372A", 6127, 0, "", [] {
    return SumFields({285, 286, 2038, 2039, 288, 289, 593, 594}) > 0 && !PaymentSummaryScheduleHasRows();
  });
  // Captures nothing and is copied into the two rows below by [=]. A reference capture would
  // dangle, as the rows outlive this function.
  const auto stsDepreciation = [] { return SumFields({1342, 1343, 1344}); };
  // The first row lets 372 count towards the STS deductions and the second does not. With 338 at
  // 500, 372 at 300 and deductions of 700, the first passes (800) and the second reports (500);
  // with deductions of 1000 both report.
  row("V1899", 6800, 0, "V1899A", [=] { return Flagged(338) + Flagged(372) < stsDepreciation(); }, 4999907);
  row("V1899", 6800, 0, "", [=] { return Flagged(338) < stsDepreciation(); }, 4999907);
  const auto scheduleNotRequired = [] {
    return Value(338) > 0 && Text(2009) == "S" && Value(1235) < 1000 && WorksheetHasRows(13) &&
           (Value(1345) <= 75000 || Value(370) < 75000);
  };
  row("V1900", 6801, 0, "V1900B", scheduleNotRequired, 4999908);
  // Adds one more condition to the V1900B test, so a return that meets this row meets that one as
  // well.
  row("V1900", 6801, 0, "V1900C", [=] { return scheduleNotRequired() && Value(1334) <= 15000; }, 4999908);
  // The depreciation code in 2009 needs an amount in 338, and the next row reports the code when
  // the return also says it is entering or continuing in the STS.
  row("V1940", 6811, 0, "", [] { return Empty(338) && Filled(2009); }, 333375);
  row("V1941", 6812, 0, "", [] { return Filled(2009) && (Filled(1082) || Filled(1440)); }, 333376);
  t.push_back(RuleRow("V1897", kBusiness, 333373));
  t.push_back(RuleRow("V1898", kBusiness, 333374));
}

// Holds the screen and help context in one place, so a rule run alone by CheckBusinessRule gives
// the same row as in the full table.
CheckRow BusinessRuleRow(const char* rule) { return RuleRow(rule, kLosses, 297); }

// BuildBusinessTable adds these rules in this order, between the statement rows and the loss
// activity rows.
constexpr const char* kBusinessRules[] = {"V1983A", "V1984A", "V1985A", "V1983B", "V1984B", "V1985B",
                                          "V1983C", "V1984C", "V1985C", "V1983E", "V1984E", "V1985E",
                                          "V1983F", "V1984F", "V1985F", "V1986A", "V1986B", "V1986C"};

// ---- business loss activities ----

struct LossActivity {
  // These members are field numbers, not values; the return's data is read through them when a
  // check runs.
  int description, industryCode, partnership, typeOfLoss, deferred, netLoss, number, rulingType, rulingYear;
};
// Activity a is entry a - 1, because the labels count from 1.
constexpr LossActivity kActivities[3] = {
    {227, 231, 228, 229, 230, 1339, 2091, 2085, 2088},
    {233, 237, 234, 235, 236, 1340, 2092, 2086, 2089},
    {239, 243, 240, 241, 242, 1341, 2093, 2087, 2090},
};

std::string ActivityLabel(const char* format, int activity) {
  return Format(format, {static_cast<long long>(activity)});
}

// Both ends are included. Text that is not a whole number gives false, so callers report it in the
// same way as a number out of range.
bool IsWholeNumberBetween(const std::string& text, long long low, long long high) {
  long long n = 0;
  return TryStrToInt(text, n) && n >= low && n <= high;
}

// Accepts exactly "AN" or "PR", in capitals, or an empty field. The loss activity rows and
// CheckRulingTypeCode both use this builder, so the two cannot drift apart.
CheckRow RulingTypeCodeRow(int field, int activity) {
  return Row("V35", 5135, 15123, kLosses, 0, ActivityLabel("P9 - Activity %d - Ruling type code", activity),
             [field] {
               const std::string s = Text(field);
               return !s.empty() && s != "AN" && s != "PR";
             },
             ErrorHelpContext(35));
}

CheckRow RulingYearRow(int field, int activity) {
  // An empty year passes. Otherwise the text must be a whole number from FirstRulingYear to the
  // current TaxYear, both included; letters are reported as well.
  return Row("V35", 5135, 15123, kLosses, 0, ActivityLabel("P9 - Activity %d - Ruling year", activity),
             [field] { return !Text(field).empty() && !IsWholeNumberBetween(Text(field), FirstRulingYear, TaxYear); },
             ErrorHelpContext(35));
}

// Rows are grouped by check code and, within a code, by activity. The label helpers keep the
// wording the same wherever two codes share a label.
void AppendLossActivityRows(CheckTable& t) {
  auto row = [&](const char* code, int res, int alt, std::string label, std::function<bool()> c, int help = 0) {
    t.push_back(Row(code, res, alt, kLosses, 0, std::move(label), std::move(c), help));
  };
  auto descriptionLabel = [](int a) { return ActivityLabel("P9 - Business loss activity %d - Description of activity", a); };
  auto industryLabel = [](int a) { return ActivityLabel("P9 - Business loss activity %d - Industry code", a); };
  auto partnershipLabel = [](int a) { return ActivityLabel("P9 - Business loss activity %d - Partnership or sole trader ", a); };
  auto typeLabel = [](int a) { return ActivityLabel("P9 - Business loss activity %d - Type of Loss", a); };
  auto deferredLabel = [](int a) { return ActivityLabel("P9 - Activity %d - Deferred non-commercial loss from prior year", a); };
  auto netLossLabel = [](int a) { return ActivityLabel("P9 - Business loss activity %d - Net loss amount", a); };

  for (int a = 1; a <= 3; ++a) {
    const LossActivity& x = kActivities[a - 1];
    row("V7", 5107, 0, descriptionLabel(a), [f = x.description] { return TextLongerThan(f, 36); });
    // Form type 1 is exempt from the length and digits checks of the industry code. The test sits
    // inside the condition because the kept table has to follow a change of form type.
    row("V7", 5107, 0, industryLabel(a), [f = x.industryCode] { return FormType != 1 && DisplayLongerThan(f, 5); });
    row("V7", 5107, 0, partnershipLabel(a), [f = x.partnership] { return TextLongerThan(f, 1); });
    row("V7", 5107, 0, typeLabel(a), [f = x.typeOfLoss] { return TextLongerThan(f, 1); });
    row("V7", 5107, 0, deferredLabel(a), [f = x.deferred] { return Value(f) > 99999999; });
    row("V7", 5107, 0, netLossLabel(a), [f = x.netLoss] { return Value(f) > 99999999; });
  }
  for (int a = 1; a <= 3; ++a) {
    const LossActivity& x = kActivities[a - 1];
    row("V9", 5109, 0, descriptionLabel(a), [f = x.description] { return HasInvalidCharacters(Text(f)); });
    row("V9", 5109, 0, partnershipLabel(a), [f = x.partnership] { return HasInvalidCharacters(Text(f)); });
  }
  for (int a = 1; a <= 3; ++a)
    row("V15", 5115, 0, ActivityLabel("P9 - Business loss activity %d - Number", a),
        [f = kActivities[a - 1].number] { return HasNonNameCharacters(Text(f)); });
  for (int a = 1; a <= 3; ++a) {
    const LossActivity& x = kActivities[a - 1];
    row("V23", 5122, 0, deferredLabel(a), [f = x.deferred] { return HasNonDigit(FieldAsText(f)); });
    row("V23", 5122, 0, netLossLabel(a), [f = x.netLoss] { return HasNonDigit(FieldAsText(f)); });
  }
  for (int a = 1; a <= 3; ++a) {
    const LossActivity& x = kActivities[a - 1];
    row("V35", 5135, 15122, ActivityLabel("P9 - Activity %d - Partnership/Soletrader Code", a),
        [f = x.partnership] { return FirstCharNotIn(f, "PS"); });
    // Types 0 to 8 are accepted; types 6 and 7 bring in the V1641 income test further down.
    row("V35", 5135, 15123, ActivityLabel("P9 - Activity %d - Type of Loss", a),
        [f = x.typeOfLoss] { return FirstCharNotIn(f, "012345678"); });
  }
  for (int a = 1; a <= 3; ++a) t.push_back(RulingTypeCodeRow(kActivities[a - 1].rulingType, a));
  for (int a = 1; a <= 3; ++a) t.push_back(RulingYearRow(kActivities[a - 1].rulingYear, a));
  for (int a = 1; a <= 3; ++a) {
    const LossActivity& x = kActivities[a - 1];
    row("V44", 5143, 0, industryLabel(a), [f = x.industryCode] { return FormType != 1 && NotAllDigits(f); });
    row("V44", 5143, 0, typeLabel(a), [f = x.typeOfLoss] { return NotAllDigits(f); });
  }
  for (int a = 1; a <= 3; ++a)
    row("V103", 5224, 0, "Item " + industryLabel(a),
        [f = kActivities[a - 1].industryCode] { return !EnsureRuleEngine().IsValidANZSICField(f); }, 38);
  // An activity is all or nothing: description, industry code, partnership code, type of loss and
  // net loss. Description and industry code alone make 2 of 5 and are reported. The deferred loss
  // is not part of the group, so it may stay empty.
  row("V1379A", 6139, 0, "", [] { return PartlyFilled({227, 231, 228, 229, 1339}); }, 112);
  row("V1379B", 6140, 0, "", [] { return PartlyFilled({233, 237, 234, 235, 1340}); }, 201);
  row("V1379C", 6141, 0, "", [] { return PartlyFilled({239, 243, 240, 241, 1341}); }, 332);
  // A loss in one of these fields calls for at least the first activity, which is recognised by
  // its description; V1541 asks the same for 146 and 151.
  row("V1380", 6142, 0, "", [] { return (FieldNegative(163) || FieldNegative(164) || FieldNegative(387)) && Empty(227); });
  // Activities must be filled from the first on: a second without a first, or a third without a
  // second, is reported.
  row("V1539", 6352, 0, "", [] { return (Filled(233) && Empty(227)) || (Filled(239) && Empty(233)); });
  row("V1541", 6355, 0, "", [] { return (FieldNegative(146) || FieldNegative(151)) && Empty(227); });
  // These three apply to form type 1 only and leave the industry code out of the group, so four
  // fields have to agree instead of five.
  row("V1580A", 6411, 0, "", [] { return FormType == 1 && PartlyFilled({227, 228, 229, 1339}); });
  row("V1580B", 6412, 0, "", [] { return FormType == 1 && PartlyFilled({233, 234, 235, 1340}); });
  row("V1580C", 6413, 0, "", [] { return FormType == 1 && PartlyFilled({239, 240, 241, 1341}); });
  t.push_back(RuleRow("V1640A", kLosses, 99164001));
  t.push_back(RuleRow("V1640B", kLosses, 99164002));
  t.push_back(RuleRow("V1640C", kLosses, 99164003));
  t.push_back(RuleRow("V1640D", kLosses, 355));
  t.push_back(RuleRow("V1640E", kLosses, 356));
  t.push_back(RuleRow("V1640F", kLosses, 364));
  const char* v1641[] = {"V1641A", "V1641B", "V1641C"};
  for (int a = 1; a <= 3; ++a) {
    const LossActivity& x = kActivities[a - 1];
    // The message numbers run on with the activity: 6508, 6509 and 6510. The condition copies the
    // whole entry because it needs two of its field numbers.
    row(v1641[a - 1], 6507 + a, 0, "", [x] {
      const char c = FieldFirstChar(x.typeOfLoss);
      // Only types 6 and 7 are tested. With 30000 in field 96, a net loss of 15000 and 3000 in
      // field 174, the result is 42000 and the row reports; exactly 40000 passes.
      return Filled(x.typeOfLoss) && (c == '6' || c == '7') && Flagged(96) + Flagged(x.netLoss) - Flagged(174) > 40000;
    });
  }
}

// ---- STS depreciating assets, P11 to P18 and the hours taken ----

void AppendOtherItemRows(CheckTable& t) {
  auto row = [&](const char* code, int res, int alt, const char* label, std::function<bool()> c) {
    t.push_back(Row(code, res, alt, kBusiness, 0, label, std::move(c)));
  };
  const StsAnswer sts[] = {
      {1342, "P10 - STS depreciating assets - Deduction for low cost assets (less than $1000)"},
      {1343, "P10 - STS depreciating assets - Deduction for general pool assets (less than 25 years)"},
      {1344, "P10 - STS depreciating assets - Deduction for long life pool assets (25 years or more)"}};
  // The list above is local to this function, so the condition copies the field number; the label
  // pointers stay good because they point to string literals.
  for (const auto& a : sts) row("V7", 5107, 0, a.label, [f = a.field] { return Value(f) > 99999999; });
  for (const auto& a : sts) row("V23", 5122, 0, a.label, [f = a.field] { return HasNonDigit(FieldAsText(f)); });
  // Deductions in P10 belong to a taxpayer who is entering or continuing in the STS. The next row
  // reports them beside an answer that says the taxpayer is leaving.
  row("V1678A", 6557, 0, "", [] { return Empty(1082) && Empty(1440) && AnyPositive({1342, 1343, 1344}); });
  row("V1678B", 6558, 0, "", [] { return (Filled(1443) || Filled(1446)) && AnyPositive({1342, 1343, 1344}); });

  // Adds the size row and the digits row of one amount. The conditions copy f because they run
  // long after this helper has returned.
  auto amount = [&](int f, const char* label, const char* digitsLabel = nullptr) {
    row("V7", 5107, 0, label, [f] { return Value(f) > 99999999; });
    if (f == 367) return;  // the salary code's checks come between
    row("V23", 5122, 0, digitsLabel ? digitsLabel : label, [f] { return HasNonDigit(FieldAsText(f)); });
  };
  amount(365, "P11 - Trade debtors");
  amount(366, "P12 - Trade creditors");
  amount(367, "P13 - Total salary and wage expenses");
  row("V7", 5107, 0, "P13 - Total salary and wage expenses code", [] { return TextLongerThan(368, 1); });
  row("V9", 5109, 0, "P13 - Total salary and wage expenses code", [] { return HasInvalidCharacters(Text(368)); });
  row("V23", 5122, 0, "P13 - Total salary and wage expenses", [] { return HasNonDigit(FieldAsText(367)); });
  row("V35", 5135, 15345, "P13 - Code", [] { return FirstCharNotIn(368, "ABCO"); });
  // The salary code and amount need each other: a positive amount without a code gives V255A, and
  // a code beside a negative or typed zero amount gives V255B.
  row("V255A", 5395, 0, "", [] { return FieldPositive(367) && Empty(368); });
  row("V255B", 5396, 0, "", [] { return Filled(368) && NegativeOrEnteredZero(367); });
  amount(369, "P14 - Payments to associated persons");
  amount(1345, "P15 - Intangible depreciating assets first deducted");
  amount(370, "P16 - Other depreciating assets first deducted");
  amount(1346, "P17 - Termination value of intangible depreciating assets",
         "P17 - Termination value of intangible depreciating assets ");
  amount(371, "P18 - Termination value of other depreciating assets");
  const char* hours = "Business - Hours taken to prepare and complete this form";
  // As with the number of activities, 1000 hours is reported under V7 and V35, while 0 is reported
  // under V35 alone.
  row("V7", 5107, 0, hours, [] { return GetFieldInt(377) > 999; });
  // The Filled test lets an empty field through, so the hours are optional as far as these rows
  // go.
  row("V35", 5135, 15416, "Business - Hours Taken",
      [] { return Filled(377) && (GetFieldInt(377) < 1 || GetFieldInt(377) > 999); });
  row("V44", 5143, 0, hours, [] { return NotAllDigits(377); });
}

// ---- Family Tax Benefit consent and agent details ----

void AppendConsentAndAgentRows(CheckTable& t) {
  const StsAnswer consent[] = {{249, "FTB consent - Spouse's Customer Reference Number"},
                               {252, "FTB consent - Spouse's family name"},
                               {253, "FTB consent - Spouse's first name"},
                               {254, "FTB consent - Spouse's other names"}};
  // Matched by position with the list above: 10 characters for the reference number, then 30, 15
  // and 30 for the names.
  const std::size_t limits[] = {10, 30, 15, 30};
  for (int i = 0; i < 4; ++i)
    t.push_back(Row("V7", 5107, 0, kConsent, kConsentOther, consent[i].label,
                    [f = consent[i].field, n = limits[i]] { return TextLongerThan(f, n); }));
  for (const auto& c : consent)
    t.push_back(Row("V15", 5115, 0, kConsent, kConsentOther, c.label,
                    [f = c.field] { return HasNonNameCharacters(Text(f)); }));

  auto agent = [&](const char* code, int res, const char* label, std::function<bool()> c) {
    // Wraps the given condition so that the agent rows stay silent for form type 1. The form type
    // is read first and at run time, and the condition is moved in so that the row owns it.
    t.push_back(Row(code, res, 0, kAgent, kAgentOther, label, [c = std::move(c)] { return FormType != 1 && c(); }));
  };
  agent("V7", 5107, "Agent's telephone area code", [] { return TextLongerThan(995, 4); });
  agent("V7", 5107, "Agent's telephone number", [] { return TextLongerThan(996, 15); });
  agent("V7", 5107, "Agent's Client's reference", [] { return TextLongerThan(993, 10); });
  agent("V7", 5107, "Agent contact name", [] { return TextLongerThan(994, 25); });
  agent("V9", 5109, "Agent's Client's reference", [] { return HasInvalidCharacters(Text(993)); });
  agent("V15", 5115, "Agent contact name", [] { return HasNonNameCharacters(Text(994)); });
  // The agent's area code, telephone number and contact name are required; the client's reference
  // is not.
  agent("V17", 5116, "BLI - Agents phone area code", [] { return Empty(995); });
  agent("V17", 5116, "BLJ - Agents phone number", [] { return Empty(996); });
  agent("V17", 5116, "ACR - Agents contact name", [] { return Empty(994); });
  agent("V44", 5143, "Agent's telephone area code", [] { return NotAllDigits(995); });
  agent("V44", 5143, "Agent's telephone number", [] { return NotAllDigits(996); });
  agent("V139", 5271, "ACR - Agents contact name", [] { return HasSpaceHyphenSpace(Text(994)); });
  // An area code needs at least two characters: "7" is reported and "07" passes. An empty one is
  // left to V17.
  agent("V1577", 6407, "Agent telephone number", [] { return Filled(995) && Text(995).size() < 2; });
}

// The order of these calls is the order of the table. Each Append function keeps its preparing
// steps next to the rows that need them, so whole sections can move but rows should not leave
// their section.
CheckTable BuildBusinessTable() {
  CheckTable t;
  AppendStsRows(t);
  AppendPsiRows(t);
  AppendMainBusinessRows(t);
  AppendStatementRows(t);
  for (const char* rule : kBusinessRules) t.push_back(BusinessRuleRow(rule));
  AppendLossActivityRows(t);
  AppendOtherItemRows(t);
  AppendConsentAndAgentRows(t);
  return t;
}

}  // namespace businesschecks_cpp

// Works out net income from the single labels, not from the totals in 349 and 350, so that V128
// can hold it against the net amounts on the return. Income of 10000, stock and purchases of 2200,
// expenses of 3000, other deductions of 100 and adjustments of 50 give 4750, returned as 47500000.
std::int64_t NetBusinessIncomeAmount() {
  using businesschecks_cpp::Flagged;
  Extended net = 0;
  for (int f : businesschecks_cpp::kIncomeFields) net += Flagged(f);
  // Closing stock lowers the deduction: with 500 opening, 2000 purchases and 300 closing, 2200
  // comes off.
  net -= Flagged(304) + Flagged(307) - Flagged(310);
  for (int f : businesschecks_cpp::kExpenseFields) net -= Flagged(f);
  for (int f : {357, 1232, 1235, 360}) net -= Flagged(f);
  // Both adjustments are added with their own sign, so an expense adjustment that lowers the
  // profit has to be negative.
  net += Flagged(363) + Flagged(376);
  return ToVrxAmount(net);
}

bool PaymentSummaryScheduleHasRows() {
  const StringList* cells = GetFieldLst(600);
  // The list pointer may be null, which counts as no rows; the null test must come before the call
  // to empty.
  return cells && !cells->empty();
}

// Runs a single rule outside the full pass through a table of one row. The two functions below do
// the same for the ruling fields, with field and activity chosen by the caller.
void CheckBusinessRule(const char* rule) { RunCheckTable({businesschecks_cpp::BusinessRuleRow(rule)}); }

void CheckRulingTypeCode(int field, int activity) {
  RunCheckTable({businesschecks_cpp::RulingTypeCodeRow(field, activity)});
}

void CheckRulingYear(int field, int activity) { RunCheckTable({businesschecks_cpp::RulingYearRow(field, activity)}); }

// Builds the table at the first call and hands out the same one afterwards, so the reference stays
// good for the rest of the run. Anything that can change between runs has to be read inside a
// condition.
const CheckTable& BusinessItemChecks() {
  static const CheckTable table = businesschecks_cpp::BuildBusinessTable();
  return table;
}

void CheckBusinessItems() {
  // Asked for before the table is fetched and run, since the table holds rule rows and conditions
  // that depend on the engine.
  EnsureRuleEngine();
  RunCheckTable(BusinessItemChecks());
}

}  // namespace ovix
