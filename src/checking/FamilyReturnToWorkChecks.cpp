// The last block of the Family Tax Benefit checks: the periods in which the taxpayer
// stopped paid work and returned to it, then the lodgment service's edit rules of the
// claim. Everything reports on the return-to-work screen.
#include "checking/FamilyBenefitChecks.h"
#include "store/FamilyBenefitRoutines.h"
#include "checking/TextChecks.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"

namespace ovix {
namespace familyreturntoworkchecks_cpp {

using namespace ftbchecks;

// Fixes the screen and passes 0 for both the second message number and the second screen, so the
// table below gives just code, message, label and condition.
CheckRow Row(const char* code, int resId, const char* label, std::function<bool()> condition) {
  return MakeCheckRow(code, resId, 0, kReturnToWorkScreen, 0, label, std::move(condition));
}

struct PeriodField {
  int field;
  const char* label;
};
constexpr PeriodField kNumber{711, "Return to work period number"};
constexpr PeriodField kDependant{712, "Dependant number"};
constexpr PeriodField kStopped{713, "Return to work from date - Date stopped paid work"};
constexpr PeriodField kReturned{714, "Return to work to date - Date returned to work"};
constexpr PeriodField kCode{715, "Code - Return to work"};
constexpr PeriodField kSpouse{716, "Spouse number"};

CheckTable BuildPeriodTable() {
  CheckTable t;
  // The three numbers take at most two characters and the code one. The lambda copies field and
  // limit because the table outlives this loop.
  for (auto [f, most] : {std::pair{kNumber, 2}, {kDependant, 2}, {kCode, 1}, {kSpouse, 2}})
    t.push_back(Row("V7", 5107, f.label, [f = f.field, most = most] { return FieldTextTooLong(f, most, false); }));
  // The spouse number is left out of this list, so a period without one raises no V17, and the
  // range check below passes it too.
  for (const PeriodField& f : {kNumber, kDependant, kStopped, kReturned, kCode})
    t.push_back(Row("V17", 5116, f.label, [f = f.field] { return IsNull(f); }));
  for (const PeriodField& f : {kNumber, kDependant})
    t.push_back(Row("V44", 5143, f.label, [f = f.field] { return FieldNotAllDigits(f); }));
  t.push_back(Row("V9", 5109, kCode.label, [] { return HasInvalidCharacters(GetFieldStr(715)); }));
  t.push_back(Row("V44", 5143, kSpouse.label, [] { return FieldNotAllDigits(716); }));
  // IsNotNull comes first, so an empty field is no V35. With a high of 10, period numbers 1 and 10
  // pass while 0 and 11 are reported.
  const auto outside = [](int field, int high) {
    return [field, high] { return IsNotNull(field) && !InRange(Rounded(field), 1, high); };
  };
  t.push_back(Row("V35", 5135, kNumber.label, outside(711, 10)));
  t.push_back(Row("V35", 5135, kDependant.label, outside(712, kDependantNumbers)));
  // Just the first character is compared, with capital A or E, so a small a is reported. Text such
  // as AB gets past this test and is left to the one-character limit of V7 above.
  t.push_back(Row("V35", 5135, kCode.label, [] {
    const char c = FieldFirstChar(715);
    return IsNotNull(715) && c != 'A' && c != 'E';
  }));
  t.push_back(Row("V35", 5135, kSpouse.label, outside(716, kSpouseNumbers)));
  return t;
}

// Built on the first call and reused for each period: the conditions hold field numbers, not
// values, and read the fields when they run.
const CheckTable& PeriodChecks() {
  static const CheckTable table = BuildPeriodTable();
  return table;
}

// The edit rules of the claim, in the order they run, with their help topics.
const CheckTable& RuleChecks() {
  static const CheckTable table = [] {
    constexpr std::pair<const char*, int> kRules[] = {
        {"V2043", 434}, {"V2047", 436}, {"V2052", 449}, {"V2040", 445}, {"V2042", 446}, {"V2049", 447},
        {"V2050", 448}, {"V2063", 443}, {"V2065", 480}, {"V2066", 481}, {"V2067", 482}, {"V2068", 483},
    };
    CheckTable t;
    for (const auto& [rule, help] : kRules) t.push_back(MakeRuleCheckRow(rule, kReturnToWorkScreen, 0, help));
    return t;
  }();
  return table;
}

}  // namespace familyreturntoworkchecks_cpp

namespace ftbchecks {

// The period checks read fields 711 to 716 of the current schedule row, so they belong inside the
// loop. The claim's rules run once after it, also when no period row was visited.
void CheckReturnToWorkPeriods() {
  using namespace familyreturntoworkchecks_cpp;
  ForEachScheduleRow(FtbReturnToWorkKind, false, [] { RunCheckTable(PeriodChecks()); });
  RunCheckTable(RuleChecks());
}

}  // namespace ftbchecks
}  // namespace ovix
