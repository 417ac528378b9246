// The edit rules this program tests itself. Each function gives True when its rule
// fails, that is when the rule's message is to be reported.
#include <algorithm>
#include <climits>
#include <set>
#include <unordered_map>

#include "checking/VRXEdit.h"
#include "store/Dates.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"
#include "store/Worksheets.h"

namespace ovix {
namespace vrxrules_cpp {

// Amounts compared with TagAmount results are scaled integers, so a dollar limit is multiplied by
// this first: 1869 dollars becomes 18,690,000. GetFieldVal results are compared with plain dollars
// and must not be scaled.
constexpr VrxAmount kUnit = 10000;  // one dollar in ten-thousandths

bool IsNumberType(TDataType t) { return t == dtNumeric || t == dtCurrency || t == dtCurrencyCnt; }

// Text, list and other non-number entries count as 0; their text is not parsed.
Extended EntryNumber(const FieldValue& v) { return IsNumberType(v.type) ? v.number : 0; }

// The saved value of `field` in row `rowKey` (the row's first entry of it), or nullptr.
const FieldValue* RowValue(const WorksheetEntryList* list, const TWorksheetRows& rows, int rowKey, int field) {
  // The result points into the list itself, so it is usable only while that list stays unchanged.
  if (!list) return nullptr;
  // `rows` must index this same list, because its numbers are used as positions in it. The first
  // match ends the search, so a later entry of the field in the same row is ignored.
  for (std::uint32_t i : rows.Row(rowKey))
    if ((*list)[i].field == field) return &(*list)[i].value;
  return nullptr;
}

// Text that is not a date gives 0, which sorts before real dates. The schedule rules depend on
// this: V2063 reads 0 as "no date", and the range tests see it as too early.
int TextDate(const std::string& text) {
  auto d = dates::TryStrToDate(text);
  return d ? *d : 0;
}

std::string Trimmed(const std::string& s) {
  // Strips spaces alone, so tabs stay. For "  S " both searches stop at position 2 and the length
  // is 2 - 2 + 1 = 1, giving "S". Text made up of spaces gives an empty string.
  auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// A cell that converts to a 32-bit integer.
bool WholeNumber(const std::string& cell, long long& value) {
  // Use `value` only after a True result. The range test runs on the 64-bit number, so a value too
  // large for 32 bits is refused instead of wrapped.
  return TryStrToInt(cell, value) && value >= INT32_MIN && value <= INT32_MAX;
}

Extended CellNumber(const std::string& cell) {
  Extended v = 0;
  return TryStrToFloat(cell, v) ? v : 0;
}

// Cell `column` of row `row` of a flat table, '' when out of range.
std::string ListCell(const StringList* list, int column, int row, int cellsPerRow) {
  if (!list || column < 0 || row < 0) return {};
  // Cells lie row after row: column 2 of row 3 with 3 cells a row is 3 * 3 + 2 = 11. The cast
  // comes before the multiplication so that the product is formed in size_t.
  std::size_t i = static_cast<std::size_t>(row) * cellsPerRow + column;
  return i < list->size() ? (*list)[i] : std::string();
}

// The rows of the simplified tax system grid (list field 2109: turnover, net income,
// action code), each cell trimmed. Empty when the field holds nothing.
struct StsRow {
  // StsRows fills these by position, so their order must stay that of the cells in the list.
  std::string turnover, income, action;
};
std::vector<StsRow> StsRows() {
  std::vector<StsRow> rows;
  const StringList* list = GetFieldLst(2109);
  if (IsNull(2109) || !list) return rows;
  // Rounds up so that an unfinished last row is kept: 7 cells give (7 + 2) / 3 = 3 rows, the third
  // with a turnover and two blank cells. V1998 can then report it as partly filled.
  int count = static_cast<int>((list->size() + 2) / 3);
  for (int r = 0; r < count; ++r)
    rows.push_back({Trimmed(ListCell(list, 0, r, 3)), Trimmed(ListCell(list, 1, r, 3)), Trimmed(ListCell(list, 2, r, 3))});
  return rows;
}

// Reads the grid afresh on each call and stops at the first row that satisfies `pred`. An empty
// grid gives false, so the rules built on it stay quiet.
template <typename Pred>
bool AnyStsRow(Pred pred) {
  for (const auto& row : StsRows())
    if (pred(row)) return true;
  return false;
}

// Blank cells and text that WholeNumber refuses fail both this test and WholeAtMost. The two are
// therefore not opposites, and one cannot be replaced by negating the other.
bool WholeAbove(const std::string& cell, long long limit) {
  long long v;
  return !cell.empty() && WholeNumber(cell, v) && v > limit;
}
bool WholeAtMost(const std::string& cell, long long limit) {
  long long v;
  return !cell.empty() && WholeNumber(cell, v) && v <= limit;
}

// The truncated values that saved entries of `field` hold in worksheet `w`.
std::vector<long long> EntryValues(int w, int field) {
  // The result follows entry order, not row number. A row without an entry adds nothing, while an
  // entry of a non-number type adds 0.
  std::vector<long long> values;
  if (const WorksheetEntryList* list = WorksheetEntries(w))
    for (const auto& e : *list)
      if (e.field == field) values.push_back(Trunc(EntryNumber(e.value)));
  return values;
}

// Takes a copy because it sorts: {3, 1, 3} becomes {1, 3, 3}, which puts equal values side by side
// for adjacent_find. The caller's order is untouched.
bool HasDuplicate(std::vector<long long> values) {
  std::sort(values.begin(), values.end());
  return std::adjacent_find(values.begin(), values.end()) != values.end();
}

// Some value of `field` in the return-to-work schedule is missing from `otherField` of
// worksheet `other`.
bool ScheduleNumberUnmatched(int field, int other, int otherField) {
  if (!WorksheetHasRows(ReturnToWorkWorksheet)) return false;
  // When the other worksheet holds no entries of `otherField`, `theirs` is empty and the first
  // schedule value already counts as unmatched.
  auto theirs = EntryValues(other, otherField);
  for (long long v : EntryValues(ReturnToWorkWorksheet, field))
    if (std::find(theirs.begin(), theirs.end(), v) == theirs.end()) return true;
  return false;
}

// The comparison is exact, so case and surrounding spaces matter.
bool TextIs(int field, const char* text) { return GetFieldStr(field) == text; }

// The fields of the three business loss activities.
struct Activity {
  int type, code, year, number;
};
// The position here is the argument `a` of the Activity helpers, which do not check it, so it must
// be 0, 1 or 2. The initialisers follow the member order type, code, year, number.
constexpr Activity kActivities[3] = {{229, 2085, 2088, 2091}, {235, 2086, 2089, 2092}, {241, 2087, 2090, 2093}};

}  // namespace vrxrules_cpp

Extended SumGridColumn(int listField, int column, int cellsPerRow) {
  const StringList* list = GetFieldLst(listField);
  if (!list || cellsPerRow <= 0) return 0;
  Extended sum = 0;
  // Rounds down, unlike StsRows, so an unfinished last row is left out of the sum: 17 cells at 8 a
  // row give 2 rows.
  int rows = static_cast<int>(list->size() / static_cast<std::size_t>(cellsPerRow));
  for (int r = 0; r < rows; ++r) sum += vrxrules_cpp::CellNumber(vrxrules_cpp::ListCell(list, column, r, cellsPerRow));
  return sum;
}

Extended SumGridColumnByTag(const TCustomVRXEdit& engine, int listField, const std::string& tag, int cellsPerRow) {
  const int column = engine.FieldOfTag(tag);
  // The field number found for the tag serves as a one-based column, hence the minus one: number 3
  // reads column 2. A result of 0 means no column and gives a sum of 0 instead of column -1.
  return column ? SumGridColumn(listField, column - 1, cellsPerRow) : 0;
}

// Reads the saved rows directly; the working fields are left as they are.
Extended SumWorksheetField(int worksheet, int field) {
  const WorksheetEntryList* list = WorksheetEntries(worksheet);
  // Built once before the loop so that each row lookup goes straight to its entries instead of
  // scanning the list again.
  const TWorksheetRows index(list);
  int rows = TCustomVRXEdit::WorksheetRowCount(worksheet);
  Extended sum = 0;
  for (int r = 1; r <= rows; ++r)
    if (const FieldValue* v = vrxrules_cpp::RowValue(list, index, r, field)) sum += vrxrules_cpp::EntryNumber(*v);
  return sum;
}

Extended SumWorksheetFieldByTag(const TCustomVRXEdit& engine, int worksheet, const std::string& tag) {
  const int field = engine.FieldOfTag(tag);
  // Field 0 stands for a tag that was not found, and contributes nothing.
  return field ? SumWorksheetField(worksheet, field) : 0;
}

// With this set, ScheduleMissing looks at worksheet 13 before reporting; with it cleared, a true
// condition is reported whether or not the worksheet has rows.
TVRXEdit::TVRXEdit(std::uint8_t formType) : TCustomVRXEdit(formType) { CheckSchedulePresent = true; }

namespace vrxrules_cpp {
struct RuleMethod {
  const char* name;
  bool (TVRXEdit::*method)();
};
// Takes the text and the member pointer from one token, so a rule's name and function cannot drift
// apart.
#define OVIX_RULE(n) {#n, &TVRXEdit::n}
// A new rule must be added here as well as defined, since both GetRuleMethod and
// ImplementedRuleNames work from this table. Its order is the order of the returned names.
constexpr RuleMethod kRuleMethods[] = {
    OVIX_RULE(V104A),  OVIX_RULE(V104B),  OVIX_RULE(V408A),  OVIX_RULE(V1640A), OVIX_RULE(V1640B),
    OVIX_RULE(V1640C), OVIX_RULE(V1640D), OVIX_RULE(V1640E), OVIX_RULE(V1640F), OVIX_RULE(V1658A),
    OVIX_RULE(V1658C), OVIX_RULE(V1658D), OVIX_RULE(V1658E), OVIX_RULE(V1691),  OVIX_RULE(V1802),
    OVIX_RULE(V1896),  OVIX_RULE(V1897),  OVIX_RULE(V1898),  OVIX_RULE(V1965),  OVIX_RULE(V1966A),
    OVIX_RULE(V1966B), OVIX_RULE(V1967A), OVIX_RULE(V1967B), OVIX_RULE(V1968A), OVIX_RULE(V1968B),
    OVIX_RULE(V1972),  OVIX_RULE(V1983A), OVIX_RULE(V1983B), OVIX_RULE(V1983C), OVIX_RULE(V1983E),
    OVIX_RULE(V1983F), OVIX_RULE(V1984A), OVIX_RULE(V1984B), OVIX_RULE(V1984C), OVIX_RULE(V1984E),
    OVIX_RULE(V1984F), OVIX_RULE(V1985A), OVIX_RULE(V1985B), OVIX_RULE(V1985C), OVIX_RULE(V1985E),
    OVIX_RULE(V1985F), OVIX_RULE(V1986A), OVIX_RULE(V1986B), OVIX_RULE(V1986C), OVIX_RULE(V1987),
    OVIX_RULE(V1988),  OVIX_RULE(V1989),  OVIX_RULE(V1990),  OVIX_RULE(V1991),  OVIX_RULE(V1992),
    OVIX_RULE(V1993),  OVIX_RULE(V1994),  OVIX_RULE(V1996),  OVIX_RULE(V1997),  OVIX_RULE(V1998),
    OVIX_RULE(V1999),  OVIX_RULE(V2000),  OVIX_RULE(V2001),  OVIX_RULE(V2002),  OVIX_RULE(V2003),
    OVIX_RULE(V2038),  OVIX_RULE(V2040),  OVIX_RULE(V2042),  OVIX_RULE(V2043),  OVIX_RULE(V2047),
    OVIX_RULE(V2049),  OVIX_RULE(V2050),  OVIX_RULE(V2052),  OVIX_RULE(V2053),  OVIX_RULE(V2063),
    OVIX_RULE(V2064),  OVIX_RULE(V2065),  OVIX_RULE(V2066),  OVIX_RULE(V2067),  OVIX_RULE(V2068),
    OVIX_RULE(V2069A), OVIX_RULE(V2069B), OVIX_RULE(V2089A), OVIX_RULE(V2089B), OVIX_RULE(V2089C),
    OVIX_RULE(V2089D), OVIX_RULE(V2089E), OVIX_RULE(V2089F), OVIX_RULE(V2089G),
};
#undef OVIX_RULE

}  // namespace vrxrules_cpp

// The lookup ignores case by upper-casing both the table names and the request. An unknown name
// gives an empty function, which the caller must test for, because calling it throws
// std::bad_function_call.
std::function<bool()> TVRXEdit::GetRuleMethod(const std::string& name) {
  // The functions by upper-cased name, indexed once.
  static const std::unordered_map<std::string, bool (TVRXEdit::*)()> kByName = [] {
    std::unordered_map<std::string, bool (TVRXEdit::*)()> byName;
    for (const auto& m : vrxrules_cpp::kRuleMethods) byName.emplace(UpperCase(m.name), m.method);
    return byName;
  }();
  const auto it = kByName.find(UpperCase(name));
  if (it == kByName.end()) return {};
  // Captures the bare `this`, so the returned function must not be called after this object is
  // destroyed. The rule runs at each call, against the values held at that time.
  return [this, fn = it->second] { return (this->*fn)(); };
}

std::vector<std::string> TVRXEdit::ImplementedRuleNames() {
  std::vector<std::string> names;
  for (const auto& m : vrxrules_cpp::kRuleMethods) names.emplace_back(m.name);
  return names;
}

// --- Business income and the industry code ---

namespace vrxrules_cpp {
// Shared by V104A and V104B, so a tag added here changes both: the first demands AIC when one of
// these is filled, the second objects to AIC when none is.
const std::initializer_list<const char*> kBusinessIncomeTags = {"GAN", "GAO", "IIL", "IGE", "GAP", "GAQ", "GAR",
                                                                 "GAS", "BXL", "BXM", "BXQ", "BXR", "FZL"};
}  // namespace vrxrules_cpp

bool TVRXEdit::V104A() { return AnyTagFilled(vrxrules_cpp::kBusinessIncomeTags) && TagIsNull("AIC"); }

// The reverse of V104A, with one more condition: a filled AIC also needs ADQ, even when income
// tags are present.
bool TVRXEdit::V104B() { return !TagIsNull("AIC") && (TagIsNull("ADQ") || AllTagsNull(vrxrules_cpp::kBusinessIncomeTags)); }

// --- Medicare levy surcharge ---

bool TVRXEdit::V408A() {
  // The rule applies only with ABM filled, field 266 checked and DYA unchecked; otherwise it
  // passes before an amount is read.
  if (TagIsNull("ABM") || !FieldChecked(266) || TagChecked("DYA")) return false;
  const VrxAmount threshold = 16740 * vrxrules_cpp::kUnit;
  VrxAmount flo = TagAmount("FLO");
  // FLO joins the sum only from 1869 dollars up. With ATY at 15,000 and the others 0, an FLO of
  // 1,800 is left out and 15,000 stays below 16,740; an FLO of 1,869 counts in full and 16,869 is
  // over.
  bool over = flo >= 1869 * vrxrules_cpp::kUnit ? TagAmount("ATY") + flo + TagAmount("DTV") + TagAmount("AWH") >= threshold
                                  : TagAmount("ATY") + TagAmount("DTV") + TagAmount("AWH") >= threshold;
  if (!over) return false;
  // Over the threshold, BWZ must be filled together with at least one of the four other tags.
  return TagIsNull("BWZ") || AllTagsNull({"DIL", "FLR", "FLS", "FLT"});
}

// --- Business loss activities: the $20,000 assessable income test ---

bool TVRXEdit::ActivityIncomeTooLow(int typeField, int codeField, bool lossFirst) {
  // The second argument receives fields 229, 235 and 241, which kActivities holds as `type`, so
  // `codeField` here is not the `code` of that table. A filled field 393 turns the test off.
  if (!vrxrules_cpp::TextIs(typeField, "S") || !vrxrules_cpp::TextIs(codeField, "1") || !IsNull(393)) return false;
  VrxAmount p = SumFields({1236, 1237, 349, 350}) + SumFields({357, 1232, 1235, 360});
  VrxAmount f304 = SumFields({304}), f310 = SumFields({310}), f376 = SumFields({376});
  const VrxAmount limit = 20000 * vrxrules_cpp::kUnit;
  // `lossFirst` splits the cases by the sign of 304 less 310, with equality falling here. In this
  // case the difference is a condition only and is not added to the income.
  if (!lossFirst) return f304 - f310 >= 0 && p - f376 < limit;
  // Here the excess of 310 over 304 counts as income. With 304 at 5,000, 310 at 8,000, 376 at 500
  // and p at 17,000, the sum is 3,000 + 17,000 - 500 = 19,500, which is reported; p at 18,000
  // gives 20,500 and passes.
  return f310 - f304 > 0 && (f310 - f304) + p - f376 < limit;
}

// A to C take the three activities with 304 at or above 310, and D to F the same activities with
// 310 larger, so one activity cannot fail both of its rules.
bool TVRXEdit::V1640A() { return ActivityIncomeTooLow(228, 229, false); }
bool TVRXEdit::V1640B() { return ActivityIncomeTooLow(234, 235, false); }
bool TVRXEdit::V1640C() { return ActivityIncomeTooLow(240, 241, false); }
bool TVRXEdit::V1640D() { return ActivityIncomeTooLow(228, 229, true); }
bool TVRXEdit::V1640E() { return ActivityIncomeTooLow(234, 235, true); }
bool TVRXEdit::V1640F() { return ActivityIncomeTooLow(240, 241, true); }

// --- Capital allowances schedule ---

bool TVRXEdit::ScheduleMissing(bool condition) const {
  // A value in 1082 or 1440 silences these rules. V1658E covers the opposite case, where one of
  // those fields is filled although worksheet 13 has rows.
  if (!condition || IsNotNull(1082) || IsNotNull(1440)) return false;
  return !CheckSchedulePresent || !WorksheetHasRows(13);
}

// The limits in this group are exclusive, so exactly 15,000 passes. They are plain dollars because
// GetFieldVal is not scaled.
bool TVRXEdit::V1658A() { return ScheduleMissing(GetFieldVal(338) > 15000 && !vrxrules_cpp::TextIs(2009, "S")); }
// Either amount must pass the limit alone; two amounts of 40,000 are not added together.
bool TVRXEdit::V1658C() { return ScheduleMissing(GetFieldVal(1345) > 75000 || GetFieldVal(370) > 75000); }
bool TVRXEdit::V1658D() { return ScheduleMissing(GetFieldVal(1235) > 1000); }
bool TVRXEdit::V1658E() { return (IsNotNull(1082) || IsNotNull(1440)) && WorksheetHasRows(13); }

// --- Personal services income and foreign resident withholding ---

bool TVRXEdit::V1691() { return FieldChecked(1337) && AllFieldsNull({387, 2038, 2039}); }

bool TVRXEdit::V1802() {
  // An exact match is required, with no rounding allowance. FZZ at 100, GAD at 30 and GAK at 20,
  // the rest 0, needs FZL at exactly 50.
  return SumTags({"FZZ", "GAA", "GAB", "GAC"}) - TagAmount("GAD") - TagAmount("GAK") != TagAmount("FZL");
}

bool TVRXEdit::V1896() { return TagAmount("IGC") > 0 && AllTagsNull({"BLB", "BLC", "DGF", "DGG"}); }

bool TVRXEdit::V1897() { return TagAmount("IIL") + TagAmount("IGE") > 0 && TagIsNull("IGD"); }

bool TVRXEdit::V1898() {
  VrxAmount withheld = TagAmount("IGD");
  // Doubling the withheld amount tests for more than half without a division: 51 out of 100 gives
  // 102 > 100 and fails, while exactly 50 passes.
  return withheld > 0 && 2 * withheld > TagAmount("IIL") + TagAmount("IGE");
}

// --- Mature age worker tax offset ---

bool TVRXEdit::V1965() {
  // A birth date later than Age55BirthDate means a younger person, so a claim in IKM is reported
  // for that as well as for AJY being unchecked.
  return !TagIsNull("IKM") && (!TagChecked("AJY") || TagDate("ABQ") > Age55BirthDate());
}

bool TVRXEdit::V1966A() {
  return TagAmount("IKM") > 0 &&
         AllTagsNull({"BLB", "BYI", "AMJ", "DGF", "ALD", "AMM", "FZL", "AWX", "AWY", "IOH", "IOI", "BAV", "BYB"}) &&
         AllFieldsNull({205, 462});
}

bool TVRXEdit::V1966B() {
  // The same eligibility as V1965, here satisfied, with income present and the claim blank. The
  // list mixes field numbers and tags, which AnyItemFilled accepts together.
  return TagChecked("AJY") && TagDate("ABQ") <= Age55BirthDate() &&
         AnyItemFilled({146, "AMJ", 151, "AMM", "BYB", 205, 217}) && TagIsNull("IKM");
}

bool TVRXEdit::V1972() {
  if (!TagChecked("AJY") || TagDate("ABQ") > Age55BirthDate()) return false;
  // These are the seven items that V1966B looks for. One that is not zero ends the rule here,
  // because the expected amount below holds only without such income.
  bool noIncome = FieldNullOrZero(146) && TagNullOrZero("AMJ") && FieldNullOrZero(151) && TagNullOrZero("AMM") &&
                  TagNullOrZero("BYB") && FieldNullOrZero(205) && FieldNullOrZero(217);
  if (!noIncome) return false;
  // Additions less BYI and ALD: FZL at 1,000, AWX at 200, field 392 at 100 and BYI at 50 give
  // 1,250. An IKM of any other amount is reported, whether higher or lower.
  VrxAmount expected = SumTags({"FZL", "AWX", "AWY", "BAV"}) + SumFields({392}) - SumTags({"BYI", "ALD"});
  return TagAmount("IKM") != expected;
}

// --- Losses claimed against the subtotal ---

Extended TVRXEdit::LossesSubtotal() const {
  // A tag without a field counts as 0, so field 0 is not read. Fields are read in dollars with the
  // zero-entered marker taken as 0.
  auto t = [&](const char* tag) {
    const int f = FieldOfTag(tag);
    return f ? GetFieldVal(f, true) : Extended(0);
  };
  auto grid = [&](int list, const char* tag, int cells) { return SumGridColumnByTag(*this, list, tag, cells); };
  auto ws = [&](const char* tag) { return SumWorksheetFieldByTag(*this, 2, tag); };
  // The AEF column counts at 5 percent, so 200 adds 10. The number after each grid's tag is its
  // cells per row and must match that list's layout, or the columns shift from row to row.
  Extended s = t("ACY") + t("ADG") + grid(404, "AQE", 8) + grid(404, "AED", 8) + 0.05L * grid(404, "AEF", 8) +
               t("AEP") + ws("AFH") + grid(408, "ADM", 10) + t("ADX") + t("FZF") + t("AFZ") + t("BLB") + t("BLC") -
               t("BYI") - t("AMJ") + t("DGF") + t("DGG") - t("ALD") - t("AMM") + t("FZL") + t("AWX") + t("AWY") +
               GetFieldVal(392, true) + t("BAV") + t("AWG") + t("BLU") + t("BLW") + t("AUZ") + t("BYB") + t("BYD") +
               t("AWK") + t("IFW") + t("AFS") - t("AKA") - t("GCG") - t("AKB") + t("AGF") + t("AGG") + t("AGH") +
               t("AGZ") + grid(448, "CZD", 3) + grid(847, "CZF", 5) + ws("ABL");
  // Gathered separately and subtracted as one amount, so an item added here lowers the subtotal.
  Extended deductions = t("AMV") + t("AMA") + t("AMB") + t("AMC") + t("AMD") + t("GTZ") + t("ALX") + t("AGI") +
                        t("BLZ") + t("BMA") + t("ANC") + t("BWW") + grid(574, "AMP", 7) + t("GTY") + t("BYE") +
                        grid(462, "BMK", 3);
  return s - deductions;
}

bool TVRXEdit::V1967A() {
  Extended s = LossesSubtotal();
  // The claimed amounts are scaled and the subtotal is in dollars, hence the division: 25,000,000
  // becomes 2,500. A negative subtotal is left to V1967B, so the two rules do not both report.
  return s >= 0 && static_cast<Extended>(TagAmount("AMU") + TagAmount("AMW")) / vrxrules_cpp::kUnit > s;
}

bool TVRXEdit::V1967B() { return LossesSubtotal() < 0 && TagAmount("AMU") + TagAmount("AMW") > 0; }

// The first test keeps the rule quiet when nothing is claimed, even if field 2040 is negative.
// V1968B guards its comparison in the same way.
bool TVRXEdit::V1968A() { return GetFieldVal(208) > 0 && GetFieldVal(208) > GetFieldVal(2040); }

bool TVRXEdit::V1968B() { return TagAmount("AMW") > 0 && TagAmount("AMW") > TagAmount("IKP"); }

// --- Business loss activities: reference codes and numbers ---

bool TVRXEdit::ActivityType5Incomplete(int a) {
  const vrxrules_cpp::Activity& x = vrxrules_cpp::kActivities[a];
  // Type 5 needs both the code and the number; ActivityReferenceWithoutType5 forbids both for
  // other types.
  return vrxrules_cpp::TextIs(x.type, "5") && (IsNull(x.code) || IsNull(x.number));
}
bool TVRXEdit::ActivityReferenceWithoutType5(int a) {
  const vrxrules_cpp::Activity& x = vrxrules_cpp::kActivities[a];
  return !vrxrules_cpp::TextIs(x.type, "5") && (IsNotNull(x.code) || IsNotNull(x.number));
}
bool TVRXEdit::ActivityPrivateRulingIncomplete(int a) {
  const vrxrules_cpp::Activity& x = vrxrules_cpp::kActivities[a];
  // Code PR needs a year and a number, whereas code AN needs a number and must have no year, as
  // the next two helpers test.
  return vrxrules_cpp::TextIs(x.code, "PR") && (IsNull(x.year) || IsNull(x.number));
}
bool TVRXEdit::ActivityYearNotRequired(int a) {
  const vrxrules_cpp::Activity& x = vrxrules_cpp::kActivities[a];
  return vrxrules_cpp::TextIs(x.code, "AN") && IsNotNull(x.year);
}
bool TVRXEdit::ActivityNumberMissing(int a) {
  const vrxrules_cpp::Activity& x = vrxrules_cpp::kActivities[a];
  return vrxrules_cpp::TextIs(x.code, "AN") && IsNull(x.number);
}
bool TVRXEdit::ActivityNumberOutOfRange(int a) {
  const vrxrules_cpp::Activity& x = vrxrules_cpp::kActivities[a];
  if (!vrxrules_cpp::TextIs(x.code, "AN")) return false;
  std::string text = GetFieldStr(x.number);
  // A blank number is left to ActivityNumberMissing, so the same gap is not reported twice.
  if (text.empty()) return false;
  long long n;
  // WholeNumber must come first, since `n` holds a usable value only after it succeeds. Both 1 and
  // 200000 are accepted.
  return !vrxrules_cpp::WholeNumber(text, n) || n < 1 || n > 200000;
}

// The rule number selects the activity, with 1983, 1984 and 1985 passing 0, 1 and 2, and the
// letter selects the test. In 1986 the letter selects the activity instead.
bool TVRXEdit::V1983A() { return ActivityType5Incomplete(0); }
bool TVRXEdit::V1983B() { return ActivityReferenceWithoutType5(0); }
bool TVRXEdit::V1983C() { return ActivityPrivateRulingIncomplete(0); }
bool TVRXEdit::V1983E() { return ActivityYearNotRequired(0); }
bool TVRXEdit::V1983F() { return ActivityNumberMissing(0); }
bool TVRXEdit::V1984A() { return ActivityType5Incomplete(1); }
bool TVRXEdit::V1984B() { return ActivityReferenceWithoutType5(1); }
bool TVRXEdit::V1984C() { return ActivityPrivateRulingIncomplete(1); }
bool TVRXEdit::V1984E() { return ActivityYearNotRequired(1); }
bool TVRXEdit::V1984F() { return ActivityNumberMissing(1); }
bool TVRXEdit::V1985A() { return ActivityType5Incomplete(2); }
bool TVRXEdit::V1985B() { return ActivityReferenceWithoutType5(2); }
bool TVRXEdit::V1985C() { return ActivityPrivateRulingIncomplete(2); }
bool TVRXEdit::V1985E() { return ActivityYearNotRequired(2); }
bool TVRXEdit::V1985F() { return ActivityNumberMissing(2); }
bool TVRXEdit::V1986A() { return ActivityNumberOutOfRange(0); }
bool TVRXEdit::V1986B() { return ActivityNumberOutOfRange(1); }
bool TVRXEdit::V1986C() { return ActivityNumberOutOfRange(2); }

// --- Spouse identity ---

bool TVRXEdit::V1987() { return TagAmount("ILY") == TagAmount("AAD"); }

// --- Simplified tax system grid ---

bool TVRXEdit::V1988() {
  return vrxrules_cpp::AnyStsRow([](const vrxrules_cpp::StsRow& r) {
    long long v;
    // The limit itself is reported: 74,999 passes and 75,000 does not.
    return !r.turnover.empty() && vrxrules_cpp::WholeNumber(r.turnover, v) && v >= 75000;
  });
}

bool TVRXEdit::V1989() {
  // A turnover that is blank or not a whole number does not satisfy WholeAtMost, so it is not
  // reported here.
  return vrxrules_cpp::AnyStsRow([](const vrxrules_cpp::StsRow& r) { return vrxrules_cpp::WholeAbove(r.income, 0) && vrxrules_cpp::WholeAtMost(r.turnover, 0); });
}

bool TVRXEdit::V1990() {
  return vrxrules_cpp::AnyStsRow([](const vrxrules_cpp::StsRow& r) { return !r.turnover.empty() && vrxrules_cpp::WholeAtMost(r.income, 0); });
}

bool TVRXEdit::V1991() {
  std::string gzd, gsv;
  TagText("GZD", gzd);
  TagText("GSV", gsv);
  // A "Y" in either tag allows the action code S, so the grid is not read at all.
  if (gzd == "Y" || gsv == "Y") return false;
  return vrxrules_cpp::AnyStsRow([](const vrxrules_cpp::StsRow& r) {
    long long v;
    // Income that is not a whole number is treated as not negative, so such a row with action S is
    // reported, as is one with an income of 0.
    bool negative = vrxrules_cpp::WholeNumber(r.income, v) && v < 0;
    return !r.income.empty() && !negative && r.action == "S";
  });
}

bool TVRXEdit::V1992() {
  return vrxrules_cpp::AnyStsRow([](const vrxrules_cpp::StsRow& r) { return vrxrules_cpp::WholeAbove(r.income, 0) && r.action.empty(); });
}

bool TVRXEdit::V1993() {
  return vrxrules_cpp::AnyStsRow([](const vrxrules_cpp::StsRow& r) { return !r.action.empty() && vrxrules_cpp::WholeAtMost(r.income, 0); });
}

bool TVRXEdit::V1994() {
  auto rows = vrxrules_cpp::StsRows();
  // One row with S is allowed; a second is reported whatever its amounts are.
  return std::count_if(rows.begin(), rows.end(), [](const vrxrules_cpp::StsRow& r) { return r.action == "S"; }) > 1;
}

bool TVRXEdit::V1996() {
  if (!AllTagsNull({"FZL", "AWX", "AWY"})) return false;
  return vrxrules_cpp::AnyStsRow([](const vrxrules_cpp::StsRow& r) { return vrxrules_cpp::WholeAbove(r.income, 0) && r.action == "S"; });
}

bool TVRXEdit::V1997() {
  if (!AllTagsNull({"BLB", "DGF"})) return false;
  return vrxrules_cpp::AnyStsRow([](const vrxrules_cpp::StsRow& r) { return vrxrules_cpp::WholeAbove(r.income, 0) && r.action == "P"; });
}

bool TVRXEdit::V2038() {
  if (!AllFieldsNull({147, 1568})) return false;
  return vrxrules_cpp::AnyStsRow([](const vrxrules_cpp::StsRow& r) { return vrxrules_cpp::WholeAbove(r.income, 0) && r.action == "T"; });
}

bool TVRXEdit::V1998() {
  return vrxrules_cpp::AnyStsRow([](const vrxrules_cpp::StsRow& r) {
    // Each empty() adds 0 or 1. A fully blank row gives 3 and a complete one 0, and both pass; 1
    // or 2 means a partly filled row.
    int blank = r.turnover.empty() + r.income.empty() + r.action.empty();
    return blank == 1 || blank == 2;
  });
}

// --- Child care tax rebate transfer and spouse details ---

bool TVRXEdit::V1999() {
  return FieldChecked(2074) && (IsNull(2075) || IsNull(262) || IsNull(580) || IsNull(265));
}
// Compares the two fields as text, so they match only when written alike. A blank 2075 is not
// compared.
bool TVRXEdit::V2000() { return IsNotNull(2075) && GetFieldStr(2075) == GetFieldStr(1); }
bool TVRXEdit::V2001() { return FieldChecked(2074) && !FieldChecked(2236); }
bool TVRXEdit::V2002() { return FieldChecked(2074) && AllFieldsNull({266, 268, 269}); }
bool TVRXEdit::V2003() {
  // A blank date passes. Filled text that is not a date becomes 0, differs from the end of the
  // year and is reported.
  return FieldChecked(2074) && IsNotNull(269) && vrxrules_cpp::TextDate(GetFieldStr(269)) != EndTaxYearDate();
}
bool TVRXEdit::V2064() {
  return !TagIsNull("GFB") && (AllFieldsNull({250, 251}) || IsNull(262) || IsNull(580) || IsNull(265));
}
// Checks 4 against 250 and 5 against 251, so a mixed pair such as 4 with 251 passes. V2069B pairs
// the same two fields with 2078 and 2079.
bool TVRXEdit::V2069A() { return (FieldChecked(4) && FieldChecked(250)) || (FieldChecked(5) && FieldChecked(251)); }
bool TVRXEdit::V2069B() { return (FieldChecked(4) && FieldChecked(2078)) || (FieldChecked(5) && FieldChecked(2079)); }

// --- Return-to-work schedule of the Family Tax Benefit claim ---

// Reads the saved rows directly; the working fields are left as they are.
void TVRXEdit::BuildScheduleFQ(TScheduleFQArray& items) const {
  // Clearing before the later resize makes each item a new one, so nothing is left over from an
  // array that was filled earlier.
  items.clear();
  int rows = WorksheetRowCount(ReturnToWorkWorksheet);
  const WorksheetEntryList* list = WorksheetEntries(ReturnToWorkWorksheet);
  const TWorksheetRows index(list);
  auto number = [&](int row, int field) -> Extended {
    const FieldValue* v = vrxrules_cpp::RowValue(list, index, row, field);
    return v ? vrxrules_cpp::EntryNumber(*v) : 0;
  };
  auto text = [&](int row, int field) -> std::string {
    const FieldValue* v = vrxrules_cpp::RowValue(list, index, row, field);
    // Entries of other types read as blank text; a date then becomes 0 and the kind becomes 0.
    return v && (v->type == dtString || v->type == dtSmallStr) ? v->text : std::string();
  };
  items.resize(static_cast<std::size_t>(rows));
  for (int r = 1; r <= rows; ++r) {
    // Worksheet rows count from 1 and items from 0, so row 1 fills item 0. A row with no saved
    // entries still gets its item.
    TScheduleFQItem& item = items[static_cast<std::size_t>(r - 1)];
    item.PeriodNumber = static_cast<std::int32_t>(Round(number(r, 711)));
    item.DependantNumber = static_cast<std::int32_t>(Round(number(r, 712)));
    item.DateStopped = vrxrules_cpp::TextDate(text(r, 713));
    item.DateReturned = vrxrules_cpp::TextDate(text(r, 714));
    std::string kind = vrxrules_cpp::Trimmed(text(r, 715));
    item.Kind = kind.empty() ? 0 : kind[0];
    item.SpouseNumber = static_cast<std::int32_t>(Round(number(r, 716)));
    const FieldValue* pairs = vrxrules_cpp::RowValue(list, index, r, 717);
    const StringList* cells = pairs && pairs->type == dtList ? pairs->list.get() : nullptr;
    if (cells) {
      // At most ten date pairs a period; further cells are not read.
      int count = std::min<int>(static_cast<int>((cells->size() + 1) / 2), 10);
      // An odd cell count is rounded up: 5 cells give 3 pairs, the last with a To date of 0. 23
      // cells would give 12 pairs and are cut to 10. Loops over the pairs must stop at this count.
      item.PairCount = count;
      for (int k = 0; k < count; ++k) {
        item.FromDates[k] = vrxrules_cpp::TextDate(vrxrules_cpp::ListCell(cells, 0, k, 2));
        item.ToDates[k] = vrxrules_cpp::TextDate(vrxrules_cpp::ListCell(cells, 1, k, 2));
      }
    }
  }
}

bool TVRXEdit::V2040() {
  TScheduleFQArray periods;
  BuildScheduleFQ(periods);
  // Missing dates are 0, so a period without a return date is reported, and so is one without
  // either date, since 0 <= 0.
  return std::any_of(periods.begin(), periods.end(),
                     [](const TScheduleFQItem& p) { return p.DateReturned <= p.DateStopped; });
}

bool TVRXEdit::V2042() {
  TScheduleFQArray periods;
  BuildScheduleFQ(periods);
  const int first = LastYearEndDate(), last = EndTaxYearDate();
  // A period may start on `first` and end on `last` themselves. A missing stop date is 0 and falls
  // before `first`, so it is reported here too.
  return std::any_of(periods.begin(), periods.end(),
                     [&](const TScheduleFQItem& p) { return p.DateStopped < first || p.DateReturned > last; });
}

bool TVRXEdit::V2043() { return vrxrules_cpp::ScheduleNumberUnmatched(712, 22, 1107); }
bool TVRXEdit::V2047() { return vrxrules_cpp::ScheduleNumberUnmatched(716, 19, 1110); }

bool TVRXEdit::V2049() {
  TScheduleFQArray periods;
  BuildScheduleFQ(periods);
  // Both ends of the period are allowed as From dates. A blank From date is 0 and therefore lies
  // before a period that has a stop date. V2050 applies the same limits to the To dates.
  for (const auto& p : periods)
    for (int k = 0; k < p.PairCount; ++k)
      if (p.FromDates[k] < p.DateStopped || p.FromDates[k] > p.DateReturned) return true;
  return false;
}

bool TVRXEdit::V2050() {
  TScheduleFQArray periods;
  BuildScheduleFQ(periods);
  for (const auto& p : periods)
    for (int k = 0; k < p.PairCount; ++k)
      if (p.ToDates[k] < p.DateStopped || p.ToDates[k] > p.DateReturned) return true;
  return false;
}

bool TVRXEdit::V2052() {
  return WorksheetHasRows(ReturnToWorkWorksheet) && vrxrules_cpp::HasDuplicate(vrxrules_cpp::EntryValues(ReturnToWorkWorksheet, 711));
}

bool TVRXEdit::V2065() {
  return WorksheetHasRows(ReturnToWorkWorksheet) && vrxrules_cpp::HasDuplicate(vrxrules_cpp::EntryValues(ReturnToWorkWorksheet, 712));
}

bool TVRXEdit::V2053() {
  struct PayerList {
    int field, cells;
  };
  // Pairs each list field with its cells per row, so that column 0 is the running number in all
  // four lists. An absent list has 0 rows and passes.
  for (PayerList l : {PayerList{719, 2}, PayerList{720, 3}, PayerList{1107, 2}, PayerList{1108, 3}}) {
    const StringList* list = GetFieldLst(l.field);
    int rows = list ? static_cast<int>(list->size() / static_cast<std::size_t>(l.cells)) : 0;
    for (int r = 0; r < rows; ++r) {
      std::string cell = vrxrules_cpp::Trimmed(vrxrules_cpp::ListCell(list, 0, r, l.cells));
      long long n;
      // Numbers must run 1, 2, 3 in row order. The third row has r = 2 and must hold 3; a 4, a
      // blank or other text there is reported.
      if (cell.empty() || !vrxrules_cpp::WholeNumber(cell, n) || n != r + 1) return true;
    }
  }
  return false;
}

bool TVRXEdit::V2063() {
  TScheduleFQArray periods;
  BuildScheduleFQ(periods);
  // Reports a pair with exactly one date missing. Two missing dates or two present ones make the
  // sides equal and pass.
  for (const auto& p : periods)
    for (int k = 0; k < p.PairCount; ++k)
      if ((p.FromDates[k] == 0) != (p.ToDates[k] == 0)) return true;
  return false;
}

bool TVRXEdit::V2066() {
  TScheduleFQArray periods;
  BuildScheduleFQ(periods);
  for (std::size_t i = 0; i < periods.size(); ++i)
    for (std::size_t j = i + 1; j < periods.size(); ++j) {
      const auto &a = periods[i], &b = periods[j];
      // Both ends count as part of the earlier row's period. If it runs from day 100 to day 200, a
      // later row of the same spouse stopping on day 200 is reported and one on day 201 passes.
      if (a.SpouseNumber == b.SpouseNumber && b.DateStopped >= a.DateStopped && b.DateStopped <= a.DateReturned)
        return true;
    }
  return false;
}

bool TVRXEdit::V2067() {
  TScheduleFQArray periods;
  BuildScheduleFQ(periods);
  for (const auto& p : periods) {
    // Counts the leading pairs with a From date; pairs after the first blank one are not compared.
    // Ends are inclusive again, so 10 to 20 followed by a start on 20 is reported.
    int used = 0;
    while (used < p.PairCount && p.FromDates[used] != 0) ++used;
    for (int a = 0; a < used; ++a)
      for (int b = a + 1; b < used; ++b)
        if (p.FromDates[b] >= p.FromDates[a] && p.FromDates[b] <= p.ToDates[a]) return true;
  }
  return false;
}

bool TVRXEdit::V2068() {
  TScheduleFQArray periods;
  BuildScheduleFQ(periods);
  // With n periods, each number from 1 to n must occur, in whatever order. Periods numbered 1, 2,
  // 4 fail at k = 3. A set that passes has no duplicates either, as n rows must supply n numbers.
  for (int k = 1; k <= static_cast<int>(periods.size()); ++k)
    if (std::none_of(periods.begin(), periods.end(), [k](const TScheduleFQItem& p) { return p.PeriodNumber == k; }))
      return true;
  return false;
}

// --- Deferred losses of the business loss activities ---

bool TVRXEdit::PrimaryLossesBelowNetLoss(std::initializer_list<int> typeFields,
                                         std::initializer_list<const char*> tags) {
  // The rule applies only when every listed activity has type 8; one other value ends it without a
  // report.
  for (int f : typeFields)
    if (!vrxrules_cpp::TextIs(f, "8")) return false;
  // With types 8 in 229 and 235, GAY at 300, GBE at 250 and field 392 at 500, 500 < 550 is
  // reported. Equal amounts pass.
  return SumFields({392}) < SumTags(tags);
}

// A to G cover each combination of the three activities. Activities outside a rule's list are not
// looked at, so with all three at type 8 the rules for pairs and single activities are tested as
// well.
bool TVRXEdit::V2089A() { return PrimaryLossesBelowNetLoss({229, 235, 241}, {"GAY", "GBE", "GBJ"}); }
bool TVRXEdit::V2089B() { return PrimaryLossesBelowNetLoss({229, 235}, {"GAY", "GBE"}); }
bool TVRXEdit::V2089C() { return PrimaryLossesBelowNetLoss({229, 241}, {"GAY", "GBJ"}); }
bool TVRXEdit::V2089D() { return PrimaryLossesBelowNetLoss({235, 241}, {"GBE", "GBJ"}); }
bool TVRXEdit::V2089E() { return PrimaryLossesBelowNetLoss({229}, {"GAY"}); }
bool TVRXEdit::V2089F() { return PrimaryLossesBelowNetLoss({235}, {"GBE"}); }
bool TVRXEdit::V2089G() { return PrimaryLossesBelowNetLoss({241}, {"GBJ"}); }

}  // namespace ovix
