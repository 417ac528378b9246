// The dependant block of the Family Tax Benefit checks: every dependant schedule
// (dependant number, names, sex, date of birth and multiple-birth code, periods overseas,
// child maintenance dates), and after the last one the count of multiple births. It
// records which dependant numbers exist for the family profile block.
#include <string>

#include "calc/FamilyBenefitDays.h"
#include "checking/FamilyBenefitChecks.h"
#include "checking/TextChecks.h"
#include "store/Dates.h"
#include "store/FamilyBenefitRoutines.h"
#include "store/FieldStore.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"
#include "store/Worksheets.h"

namespace ovix {
namespace familydependantchecks_cpp {

using namespace ftbchecks;

std::string Tag(int field) { return "Worksheet No 22, Tag No. " + std::to_string(field); }

// Codes 0, 1 and 2 do not count as a multiple birth; 3 is the first that does.
bool MultipleBirth() { return Rounded(733) > 2; }

// Any single answer makes the schedule count as begun, including 712 and the lists 747 and 745,
// which Complete() does not ask for. V1473 reports a schedule that is begun but not complete, so a
// field added to Complete() should be listed here too.
bool HoldsData() {
  for (int f : {1107, 741, 711, 712, 713, 747, 745})
    if (IsNotNull(f)) return true;
  return FieldChecked(735) || FieldChecked(736) || MultipleBirth();
}

// Needs all four fields and at least one of the two boxes 735 and 736; it does not object to both
// being checked.
bool Complete() {
  for (int f : {1107, 741, 711, 713})
    if (IsNull(f)) return false;
  return FieldChecked(735) || FieldChecked(736);
}

// The taxpayer, then each spouse row, born on the dependant's date of birth; the first
// date that is no date ends the count.
int SharedBirthDates() {
  const auto birth = FieldDate(713);
  const auto taxpayer = FieldDate(27);
  if (!birth || !taxpayer) return 0;
  // The comparison adds 1 or 0. If the taxpayer and the first of two spouses share the dependant's
  // date and the second does not, the result is 1 + 1 + 0 = 2, and V1663 is given 2 as its number
  // of repeats.
  int same = *taxpayer == *birth;
  for (const std::string& text : State().spouseBirthDates) {
    const auto spouse = DateOfText(text);
    // Spouses after an unreadable date are not compared, even when their own dates match; what was
    // counted before it stands.
    if (!spouse) break;
    same += *spouse == *birth;
  }
  return same;
}

CheckTable BuildRowTable() {
  CheckTable t;
  constexpr std::pair<int, int> kLengths[] = {{1107, 2}, {741, 30}, {711, 15}, {712, 30}};
  // The init captures copy the pair's two parts into each condition: the conditions run long after
  // this loop has ended, and a structured binding cannot be captured by plain name before C++20.
  for (const auto& [f, most] : kLengths)
    t.push_back(Row("V7", 5107, 0, Tag(f), [f = f, most = most] { return FieldTextTooLong(f, most, false); }));
  AppendNameCharacterRows(t, {741, 711, 712});
  t.push_back(Row("V17", 5116, 15106, "", [] { return IsNull(1107); }));
  t.push_back(Row("V17", 5116, 15107, "", [] { return IsNull(741); }));
  t.push_back(Row("V17", 5116, 15108, "", [] { return IsNull(711); }));
  t.push_back(Row("V17", 5116, 15109, "", [] { return !FieldChecked(735) && !FieldChecked(736); }));
  t.push_back(Row("V17", 5116, 15110, "", [] { return InvalidDateText(GetFieldStr(713)); }));
  // This condition also records the number, so it has to run once for each schedule. With numbers
  // 3, 5, 3 the first two only set their marks and the third row is reported. The range test keeps
  // the index inside the array; numbers outside 1 to 40 are left to V35. The profile grid later
  // reads the marks for V1550.
  t.push_back(Row("V1546", 6360, 0, "", [] {
    const long long n = Rounded(1107);
    if (!InRange(n, 1, kDependantNumbers)) return false;
    bool& seen = State().dependantNumbers[static_cast<std::size_t>(n)];
    const bool again = seen;
    seen = true;
    return again;
  }));
  t.push_back(Row("V35", 5135, 15126, "FTB - FC", [] { return !InRange(Rounded(1107), 1, kDependantNumbers); }));
  t.push_back(Row("V44", 5143, 0, "", [] { return FieldNotAllDigits(1107); }));
  AppendIndividualNameRows(t, {741, 711, 712});
  // A blank 711 is left to the V17 row above, so only a filled name has its first character
  // tested, and only the unaccented letters A to Z in either case pass.
  t.push_back(Row("V1217", 6052, 0, "", [] {
    if (IsNull(711)) return false;
    const char c = GetFieldStr(711)[0];
    return !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
  }));
  t.push_back(Row("V1473", 6260, 0, "", [] { return HoldsData() && !Complete(); }));
  t.push_back(Row("V1479A", 6268, 0, "", [] { return IsNotNull(712) && IsNull(711); }));
  t.push_back(Row("V1544", 6358, 0, "", [] {
    const auto birth = FieldDate(713);
    return MultipleBirth() && birth && *birth < Over6BirthDate();
  }));
  // A birth on the last day of the income year is accepted; the day after is reported. An
  // unreadable date is left to V17.
  t.push_back(Row("V1545", 6359, 0, "", [] {
    const auto birth = FieldDate(713);
    return birth && *birth > EndTaxYearDate();
  }));
  t.push_back(RepeatedRow("V1663", 6548, SharedBirthDates));
  // A step that reports nothing: it adds this schedule to the total that ClosingChecks() tests
  // after the last dependant.
  t.push_back(CheckStep([] { State().multipleBirths += MultipleBirth() ? 1 : 0; }));
  return t;
}

// Built on the first call and reused for each schedule. That works because the conditions read the
// working fields when they run, not when the table is built.
const CheckTable& RowChecks() {
  static const CheckTable table = BuildRowTable();
  return table;
}

const TOverseasTables& Overseas() {
  static const TOverseasTables tables =
      BuildOverseasTables({747, {"V1484A", 6286}, {"V1484B", 6287}, {"V1484C", 6288}, {"V1556", 6373}});
  return tables;
}

// Child maintenance: cell 1 the date entitled to apply or claim, cell 2 the date the
// action was taken (30 June 2007 when blank); cells 0 and 3 further answers.
constexpr int kMaintenanceList = 745, kMaintenanceWidth = 4;
// Held outside the table because its rows are separate callbacks: the step sets both for the
// current list row and the later checks read them. V1547 runs before the step and looks only at
// the cells.
std::optional<int> gEntitled, gAction;
bool Dated() { return gEntitled && gAction; }
bool CellBlank(int i) { return Trim(Cells()[i]).empty(); }

const CheckTable& ChildMaintenanceChecks() {
  static const CheckTable table = {
      Row("V1547", 6361, 0, "", [] { return (!CellBlank(2) || !CellBlank(3)) && CellBlank(1); }),
      CheckStep([] {
        gEntitled = DateOfText(Cells()[1]);
        // A blank action date becomes the last day of the income year, so it never causes V11 by
        // itself. Entitled 1 August 2006 with no action date passes both date checks. Entitled 1
        // July 2007 with no action date meets V1562, and V1662 as well, as 30 June 2007 is
        // earlier.
        gAction = CellBlank(2) ? std::optional<int>(EndTaxYearDate()) : DateOfText(Cells()[2]);
      }),
      Row("V1562", 6381, 0, "", [] { return Dated() && *gEntitled > EndTaxYearDate(); }),
      Row("V1662", 6547, 0, "", [] { return Dated() && *gAction < *gEntitled; }),
      LabelledRow("V11", 5111,
                  [] { return "Dependant entitled to apply " + Cells()[1] + " Dependant action taken " + Cells()[2]; },
                  [] { return !Dated(); }),
  };
  return table;
}

// Kept apart from the row checks so that it runs once per schedule instead of once per list row.
const CheckTable& ChildMaintenanceCount() {
  static const CheckTable table = {
      Row("V55", 5165, 0, "", [] { return ListRows(kMaintenanceList, kMaintenanceWidth) > 21; }),
  };
  return table;
}

const CheckTable& ClosingChecks() {
  // Multiple births are expected in groups of three or more: totals of 1 and 2 are reported, while
  // 0 and 3 upwards pass.
  static const CheckTable table = {
      Row("V1476", 6265, 0, "", [] { return InRange(State().multipleBirths, 1, 2); }),
  };
  return table;
}

}  // namespace familydependantchecks_cpp

namespace ftbchecks {

void CheckDependantSchedules() {
  using namespace familydependantchecks_cpp;
  TFtbCheckState& s = State();
  // Cleared before the early return, so a claim without dependants does not keep the total of an
  // earlier run.
  s.multipleBirths = 0;
  if (!WorksheetHasRows(FtbDependantKind)) return;
  ForEachScheduleRow(FtbDependantKind, true, [&s] {
    RunCheckTable(RowChecks());
    CheckPeriodsOverseas(Overseas());
    RunCheckTable(ChildMaintenanceCount());
    RunListRows(kMaintenanceList, kMaintenanceWidth, ChildMaintenanceChecks());
    // The day set is shared through State(). Without this reset, the same days overseas for two
    // dependants would look like one overlapping period. It is cleared after each dependant and
    // not before the first, so the blocks that ran earlier must leave it empty.
    s.tracking.overseasDays.reset();
    s.tracking.overlap = false;
  });
  RunCheckTable(ClosingChecks());
}

}  // namespace ftbchecks
}  // namespace ovix
