// The spouse block of the Family Tax Benefit checks: every spouse schedule (names,
// address, tax file number, spouse number, sex, dates of birth and death, incomes,
// maintenance received and its periods). It records for the later blocks which spouse
// numbers exist, which spouse is the spouse at 30 June, and each spouse's date of birth
// and tax file number.
#include <algorithm>
#include <string>

#include "calc/FamilyBenefitDays.h"
#include "checking/CheckMessages.h"
#include "checking/FamilyBenefitChecks.h"
#include "checking/TextChecks.h"
#include "store/FamilyBenefitRoutines.h"
#include "store/FieldStore.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"
#include "store/Worksheets.h"

namespace ovix {
namespace familyspousechecks_cpp {

using namespace ftbchecks;

// Spouse rows whose date of birth and tax file number are remembered.
constexpr std::size_t kRemembered = 20;
// Shared by the amount limit (V7) and the digits check (V23), so a field added here gets both.
// HoldsData and Complete list the same fields themselves and must be kept in step.
constexpr int kIncomes[] = {717, 718, 719, 720, 721, 722};

std::string Tag(int field) { return "Worksheet No 19, Tag No. " + std::to_string(field); }
std::string WithoutBlanks(std::string text) {
  std::erase(text, ' ');
  return text;
}
// Blanks are dropped so that spacing can't hide a repeated number: "12 34" and "1234" compare as
// equal in the V1665 checks.
std::string Tfn() { return WithoutBlanks(GetFieldStr(723)); }

// One filled field or one ticked box is enough. V1475 asks this before Complete, so a wholly blank
// spouse schedule is not reported as incomplete.
bool HoldsData() {
  for (int f : {1110, 723, 712, 713, 714, 1100, 1101, 1102, 1103, 1104, 1105, 715, 716, 717, 718, 719, 720, 721, 722,
                1107, 1108})
    if (IsNotNull(f)) return true;
  for (int f : {730, 725, 726, 1109})
    if (FieldChecked(f)) return true;
  return false;
}

// The tax file number may be replaced by a tick in 730, and one of 725 and 726 must be ticked.
// Second name field 713, field 714, the address and the date of death are not asked for, although
// HoldsData counts them as data.
bool Complete() {
  if (IsNull(723) && !FieldChecked(730)) return false;
  if (IsNull(1110) || (!FieldChecked(725) && !FieldChecked(726))) return false;
  for (int f : {712, 715, 717, 718, 719, 720, 721, 722})
    if (IsNull(f)) return false;
  return true;
}

// Most conditions just read fields, but V1500 and V1477 also write to State() as they run. The
// table must therefore run exactly once for a schedule: a second run would find the schedule's own
// marks and report it as a duplicate.
CheckTable BuildRowTable() {
  CheckTable t;
  t.push_back(Row("V7", 5107, 0, Tag(1110), [] { return FieldTextTooLong(1110, 2, false); }));
  t.push_back(Row("V7", 5107, 0, Tag(723), [] { return FieldTextTooLong(723, 9, true); }));
  constexpr std::pair<int, int> kLengths[] = {{712, 30},   {713, 15},   {714, 30},  {1100, 38}, {1101, 38},
                                              {1102, 27}, {1103, 3}, {1104, 4}, {1105, 20}};
  for (const auto& [f, most] : kLengths)
    t.push_back(Row("V7", 5107, 0, Tag(f), [f = f, most = most] { return FieldTextTooLong(f, most, false); }));
  // The incomes are limited by value, not by text length: 99999999 passes and 100000000 is
  // reported.
  for (int f : kIncomes) t.push_back(Row("V7", 5107, 0, Tag(f), [f] { return GetFieldVal(f) > 99999999; }));
  AppendNameCharacterRows(t, {712, 713, 714});
  t.push_back(Row("V20", 5119, 0, "GDH - TFN - FTB - FB", [] { return !IsValidTFN(GetFieldStr(723)); }));
  for (int f : kIncomes) t.push_back(Row("V23", 5122, 0, "", [f] { return HasNonDigit(FieldAsText(f)); }));
  t.push_back(Row("V35", 5135, 15247, "FTB - FB - Address State", [] { return InvalidStateField(1103); }));
  t.push_back(Row("V35", 5135, 15248, "FTB - FB - Address Postcode", [] { return InvalidPostcodeField(1104); }));
  // Tests and marks in one step. With two schedules numbered 2, the first finds the mark unset and
  // sets it, and the second finds it set and is reported.
  t.push_back(Row("V1500", 6307, 0, "", [] {
    const long long n = Rounded(1110);
    // Must come before the indexing below, which would otherwise reach outside the array. Numbers
    // out of range are left to the V35 row that follows.
    if (!InRange(n, 1, kSpouseNumbers)) return false;
    bool& seen = State().spouseNumbers[static_cast<std::size_t>(n)];
    const bool again = seen;
    seen = true;
    return again;
  }));
  t.push_back(Row("V35", 5135, 15125, "FTB - FB", [] { return !InRange(Rounded(1110), 1, kSpouseNumbers); }));
  for (int f : {1110, 723, 1104}) t.push_back(Row("V44", 5143, 0, "", [f] { return FieldNotAllDigits(f); }));
  for (int f : {1100, 1101, 1102, 1103, 1105})
    t.push_back(Row("V71", 5188, 0, "", [f] { return HasInvalidAddressCharacters(GetFieldStr(f)); }));
  AppendIndividualNameRows(t, {712, 713, 714});
  // Only A to Z in either case pass as the first character, so a leading digit, blank or hyphen is
  // reported. An empty field passes.
  t.push_back(Row("V1217", 6052, 0, "", [] {
    if (IsNull(713)) return false;
    const char c = GetFieldStr(713)[0];
    return !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
  }));
  const TAddressFields address{1100, 1101, 1102, 1103, 1104, 1105};
  AppendAddressLayoutRows(t, address);
  // The two V1203 rows are opposites chosen by box 870: unticked, a test number is reported;
  // ticked, a number that is not a test number is. An empty 723 raises neither.
  t.push_back(Row("V1203", 6039, 0, "GDH - FTB - FB",
                  [] { return IsNotNull(723) && !FieldChecked(870) && IsTestTFN(GetFieldStr(723)); }));
  t.push_back(Row("V1203", 6039, 0, "GDH - Test returns should have test tax file numbers",
                  [] { return IsNotNull(723) && FieldChecked(870) && !IsTestTFN(GetFieldStr(723)); }));
  AppendAddressWordingRows(t, address);
  t.push_back(Row("V1475", 6264, 0, "", [] { return HoldsData() && !Complete(); }));
  // The first schedule with 1109 ticked becomes the current spouse and its number is kept for the
  // later blocks. A second ticked one is reported and leaves the kept number unchanged.
  t.push_back(Row("V1477", 6266, 0, "", [] {
    if (!FieldChecked(1109)) return false;
    TFtbCheckState& s = State();
    if (s.currentSpouse) return true;
    s.currentSpouse = true;
    s.currentSpouseNumber = GetFieldInt(1110);
    return false;
  }));
  t.push_back(Row("V1478", 6267, 0, "", [] { return FieldChecked(5) && FieldChecked(726); }));
  t.push_back(Row("V1478", 6267, 0, "", [] { return FieldChecked(4) && FieldChecked(725); }));
  t.push_back(Row("V1479B", 6269, 0, "", [] { return IsNotNull(714) && IsNull(713); }));
  // Equal dates are reported too. If either field yields no date, there is nothing to compare and
  // the row passes.
  t.push_back(Row("V1480", 6270, 0, "", [] {
    const auto birth = FieldDate(715), death = FieldDate(716);
    return birth && death && *birth >= *death;
  }));
  return t;
}

const CheckTable& RowChecks() {
  static const CheckTable table = BuildRowTable();
  return table;
}

// The spouse block's own fields, labels and message codes for the maintenance checks, built once
// and handed to CheckMaintenance for each spouse row.
const TMaintenanceTables& Maintenance() {
  static const TMaintenanceTables tables = BuildMaintenanceTables({
      1107,
      1108,
      "Spouse maintenance income - payer number ",
      "Spouse maintenance income - amount  ",
      "Spouse maintenance income - payer amount ",
      "FTB - FB",
      "Spouse maintenance income - payer number ",
      {"V1482C", 6280},
      {"V1482G", 6284},
      {"V1482D", 6281},
      {"V1482E", 6282},
      {"V1482F", 6283},
      {"V1482A", 6278},
      {"V1482B", 6279},
      {"V1551B", 6368},
      {"V1567", 6392},
  });
  return tables;
}

// These run before the row's own tax file number is added to State().spouseTfns. Added earlier,
// the number would match itself in V1665B.
const CheckTable& ClosingChecks() {
  static const CheckTable table = {
      Row("V1664", 6549, 0, "",
          [] { return FieldChecked(730) && FieldDate(715).value_or(0) >= NextYearStartDate(); }),
      Row("V1665A", 6550, 0, "", [] { return Tfn() == WithoutBlanks(GetFieldStr(1)); }),
      RepeatedRow("V1665B", 6551,
                  [] {
                    const std::string tfn = Tfn();
                    // Schedules without a tax file number are remembered as empty entries, so
                    // without this exit two of them would count as repeats. For a filled number
                    // the result is how many earlier spouses have it: the third schedule with the
                    // same number gives 2.
                    if (tfn.empty()) return 0;
                    const auto& earlier = State().spouseTfns;
                    return static_cast<int>(std::count(earlier.begin(), earlier.end(), tfn));
                  }),
      Row("V1677", 6556, 0, "",
          [] {
            // No date of death is no error. The first and last day of the tax year both pass, and
            // a filled field that yields no date is compared as 0.
            if (IsNull(716)) return false;
            const int death = FieldDate(716).value_or(0);
            return death < StartTaxYearDate() || death > EndTaxYearDate();
          }),
  };
  return table;
}

}  // namespace familyspousechecks_cpp

namespace ftbchecks {

// Each row runs in a fixed order: tracking is cleared, then come the row checks, the maintenance
// checks and the closing checks, and last the row is remembered for the rows after it.
void CheckSpouseSchedules() {
  using namespace familyspousechecks_cpp;
  TFtbCheckState& s = State();
  ForEachScheduleRow(FtbSpouseKind, true, [&s] {
    // Each spouse's payers are numbered from 1 as the claimant's are: the first spouse
    // starts afresh too, not with the claimant's payers.
    s.tracking.Clear();
    RunCheckTable(RowChecks());
    CheckMaintenance(Maintenance());
    RunCheckTable(ClosingChecks());
    // After twenty rows nothing more is remembered. Later schedules are still checked against
    // those twenty, but not against each other. Both lists grow together, so one index means the
    // same spouse in each.
    if (s.spouseTfns.size() < kRemembered) {
      s.spouseBirthDates.push_back(GetFieldStr(715));
      // An empty one is kept for its place and never matches.
      s.spouseTfns.push_back(Tfn());
    }
  });
  // The dependant block starts afresh, also without spouse rows: a claimant's period
  // overseas is no overlap for a dependant's.
  s.tracking.Clear();
  s.dependantNumbers = {};
}

}  // namespace ftbchecks
}  // namespace ovix
