// The thirteenth section of the error pass: whether the capital allowances schedule is
// required (four rules of the rule engine and the cost of assets first deducted), how
// many schedules there are, and each row of the schedule (worksheet 13): the size and
// form of its amounts, the answers to the effective-life questions and the amounts that
// must agree with each other.
#include <string>

#include "checking/CapitalAllowancesSchedule.h"
#include "checking/CheckMessages.h"
#include "checking/CheckTable.h"
#include "checking/ErrorPass.h"
#include "checking/TextChecks.h"
#include "store/FieldStore.h"
#include "store/FormType.h"
#include "store/Worksheets.h"

namespace ovix {
namespace capitalallowanceschecks_cpp {

constexpr int kSchedule = 13;
constexpr int kScreen = 1731;
// Both limits are the largest values still accepted, because the size test is a strict
// greater-than: 999,999,999,999 passes and anything above it is reported.
constexpr Extended kAmountLimit = 999999999999.0L;
constexpr Extended kCountLimit = 9999999;

struct Label {
  int field;
  const char* text;
};
// LabelOf looks up the message texts here. A field added to kSizeOrder or kDigitOrder needs an
// entry as well, or its message gets an empty label.
constexpr Label kLabels[] = {
    {711, "Depreciating Assets (Excluding Motor Vehicles) -  Assets each costing less than $1,000"},
    {712, "Depreciating Assets (Excluding Motor Vehicles) -  Assets each costing $1,000 or more"},
    {713, "Motor Vehicles"},
    {716, "Total Cost for Calculating Decline in Value - Self-assessed depreciating assets (excluding motor vehicles)"},
    {717, "Total Cost for Calculating Decline in Value - Self-assessed motor vehicles"},
    {718, "Total Assessable Income from Balancing Adjustments on Disposal of Depreciating Assets - Information from "
          "depreciation worksheet"},
    {719, "Total Deductible Amount from Balancing Adjustments on Disposal of Depreciating Assets - Information from "
          "depreciation worksheet"},
    {720, "Decline in Value Deducted - Prime Cost - Information from depreciation worksheet"},
    {721, "Decline in Value Deducted - Diminishing Value - Information from depreciation worksheet"},
    {722, "Total Closing Adjustable Value of all Depreciating Assets - Information from depreciation worksheet"},
    {727, "Low Cost Assets Allocated to Pool"},
    {728, "Low Value Assets Allocated to Pool -  Assets worth less than $1000"},
    {729, "Low Value Pool - Assets Worth Less than $1000 -  Closing balance of pool"},
    {732, "Total Opening Adjustable Values - Depreciating assets (excluding motor vehicles)"},
    {733, "Total Opening Adjustable Values - Motor vehicles"},
    {734, "Opening Balance of Low-value Pool - Assets worth less than $1000"},
    {735, "Second Element Costs Allocated to Pool - Assets worth less than $1000"},
    {736, "Termination Values of Pooled Assets - Assets worth less than $1000"},
    {737, "Number of Project Pools - Project pools"},
    {738, "Opening Pool Value of Project Pools - Project pools"},
    {739, "Closing Pool Value of Project Pools - Project pools"},
    {740, "Environmental Impact Assessment Expenditure - Amounts allocated this income year"},
    {741, "Mining Capital Expenditure and/or Transport Capital Expenditure - Amounts allocated this income year"},
    {742, "Other Project Amounts - Amounts allocated this income year"},
    {743, "Deduction for Exploration or Prospecting - Entities engaged in exploration or prospecting"},
    {744, "Decline in Value of a Tangible Depreciating Asset Used in Exploration or Prospecting"},
};
// The size check names one field without the blank after its dash.
constexpr const char* kMiningSizeLabel =
    "Mining Capital Expenditure and/or Transport Capital Expenditure -Amounts allocated this income year";

// The sequence is the order in which the V7 rows run, so it does not follow the field numbers: 734
// stands before 727, and 735 before 729.
constexpr int kSizeOrder[] = {711, 712, 713, 716, 717, 718, 719, 720, 721, 722, 734, 727, 728,
                              735, 729, 732, 733, 737, 738, 739, 740, 741, 742, 743, 744};
// 737 has no entry here, since V44 tests its digits and tolerates blanks.
constexpr int kDigitOrder[] = {711, 712, 713, 716, 717, 718, 719, 720, 721, 722, 734, 727, 728,
                               735, 729, 736, 732, 733, 738, 739, 740, 741, 742, 743, 744};

// A field without an entry yields an empty text rather than an error.
std::string LabelOf(int field) {
  for (const Label& l : kLabels)
    if (l.field == field) return l.text;
  return {};
}

Extended Amt(int f) { return GetFieldVal(f, true); }

// The screen defaults to the schedule's own; V1656 passes 919 instead.
CheckRow Row(const char* code, int resId, std::string label, std::function<bool()> condition, int screen = kScreen) {
  return MakeCheckRow(code, resId, 0, screen, 0, std::move(label), std::move(condition));
}

// The row carries a rule name and an empty condition, so its outcome comes from the rule engine.
// The same name serves as the row's code.
CheckRow RuleRow(const char* rule, int resId) {
  CheckRow r = MakeCheckRow(rule, resId, 0, kScreen, 0, "", {});
  r.rule = rule;
  return r;
}

// V1659B reads fields 1345 and 370 and asks whether worksheet 13 has rows, all of which
// BuildCapitalAllowancesSchedule may have just changed. Its threshold is strict: 75000 in both
// fields passes, 75001 in either one without a schedule is reported.
CheckTable BuildScheduleTable() {
  return {
      RuleRow("V1658A", 6532),
      RuleRow("V1658C", 6534),
      RuleRow("V1658D", 6535),
      RuleRow("V1658E", 6536),
      MakeCheckRow("V1659B", 6544, 0, kScreen, 0, "",
                   [] { return (GetFieldVal(1345) > 75000 || GetFieldVal(370) > 75000) && !WorksheetHasRows(kSchedule); },
                   365),
  };
}

// The conditions hold only field numbers and limits and read the fields when they run, so a single
// table serves each schedule row in turn. They must therefore run while the row is in the working
// fields.
CheckTable BuildRowTable() {
  CheckTable t;
  for (int f : kSizeOrder) {
    // 737 is a count and not an amount, so 9999999 passes and 10000000 is reported. The lambda
    // captures f and limit by value because it outlives the loop.
    const Extended limit = f == 737 ? kCountLimit : kAmountLimit;
    t.push_back(Row("V7", 5107, f == 741 ? kMiningSizeLabel : LabelOf(f), [f, limit] { return GetFieldVal(f) > limit; }));
  }
  // Fires only when neither answer is ticked; either one satisfies it.
  t.push_back(Row("V17", 5116, "Capital allowance schedule - Part B - R - Did you recalculate effective life ",
                  [] { return !FieldChecked(731) && !FieldChecked(730); }));
  for (int f : kDigitOrder) t.push_back(Row("V23", 5122, LabelOf(f), [f] { return HasNonDigit(FieldAsText(f)); }));
  const CheckTable rest = {
      Row("V44", 5143, LabelOf(737),
          [] {
            // Blanks are stripped before the digit test, so "1 234" passes while "12a" is
            // reported. A null count is not reported.
            std::string text = FieldAsText(737);
            std::erase(text, ' ');
            return IsNotNull(737) && !IsAllDigits(text);
          }),
      Row("V1158A", 6015, "", [] { return FieldChecked(715) && Amt(716) + Amt(717) <= 0.005L; }),
      Row("V1158B", 6016, "", [] { return FieldChecked(714) && (IsNotNull(716) || IsNotNull(717)); }),
      Row("V1163A", 6017, "", [] { return FieldChecked(731) && Amt(732) + Amt(733) <= 0.005L; }),
      Row("V1163B", 6018, "", [] { return FieldChecked(730) && (IsNotNull(732) || IsNotNull(733)); }),
      Row("V1656", 6531, "", [] { return FormType == 5 && Amt(557) < Amt(720) + Amt(721); }, 919),
      Row("V1354A", 6114, "",
          [] {
            // One cost above half a cent is enough to need an answer in 714 or 715. V1354B tests
            // the opposite case, an answer given while all three costs are null.
            return (GetFieldVal(711) > 0.005L || GetFieldVal(712) > 0.005L || GetFieldVal(713) > 0.005L) &&
                   !FieldChecked(714) && !FieldChecked(715);
          }),
      Row("V1354B", 6115, "",
          [] { return (FieldChecked(714) || FieldChecked(715)) && IsNull(711) && IsNull(712) && IsNull(713); }),
      Row("V1356", 6116, "", [] { return GetFieldVal(716) > Amt(711) + Amt(712); }),
      Row("V1357", 6117, "", [] { return Amt(717) > Amt(713); }),
      Row("V1366", 6123, "", [] { return Amt(727) > Amt(711) + Amt(713); }),
  };
  // Appending keeps the size, V17 and digit rows ahead of the comparisons between fields.
  t.insert(t.end(), rest.begin(), rest.end());
  return t;
}

// Form types that take one schedule only.
bool OneScheduleOnly() {
  // Form types not listed may hold several schedules without a message.
  switch (FormType) {
    case 0: case 1: case 4: case 5: case 6: case 7: return true;
    default: return false;
  }
}

}  // namespace capitalallowanceschecks_cpp

// The schedule is rebuilt first, then the checks on whether it is required run once, and then the
// row checks run for each row. Both tables are static, so they are built on the first call and
// reused afterwards.
void CheckCapitalAllowancesSchedule() {
  using namespace capitalallowanceschecks_cpp;
  static const CheckTable scheduleChecks = BuildScheduleTable();
  static const CheckTable rowChecks = BuildRowTable();
  // This has to come before both tables: it can rewrite row 1 of worksheet 13 and the cost fields
  // that V1659B compares.
  BuildCapitalAllowancesSchedule();
  RunCheckTable(scheduleChecks);
  const TWorksheetRows rows(WorksheetEntries(kSchedule));
  const int last = rows.MaxRowKey();
  // Without rows there is nothing to load. The working fields were already reset at the end of the
  // build, so this exit needs no reset of its own.
  if (last <= 0) return;
  // The highest row key stands for the number of schedules, so a last key of 2 is enough for the
  // message. It is added once, before the rows are checked.
  if (OneScheduleOnly() && last > 1) AddValidationResMessage(6395, kScreen, HelpContextOfCode("V1570"));
  for (int k = 1; k <= last; ++k) {
    // Puts the row into the working fields that the conditions read. Nothing in the loop saves it
    // back, so clearing 710 below affects only the check.
    rows.Peek(k);
    // The name a row is saved with when it has none is no name.
    if (FieldAsText(710).substr(0, 12) == "Worksheet No") ClearField(710);
    RunCheckTable(rowChecks);
  }
  // Keeps the last row's values from being read as working fields by whatever runs next.
  ResetWorkingFields();
}

}  // namespace ovix
