// The family profile block of the Family Tax Benefit checks: each profile (a part of the
// year in which the family was the same: number, dates, spouse number, agreed
// percentage) and its grid of dependant periods (dependant number, dates, care code,
// shared care percentage), against each other, against the spouse and dependant
// schedules, and each dependant period against its profile.
#include <array>
#include <string>

#include "calc/FamilyBenefitDays.h"
#include "checking/FamilyBenefitChecks.h"
#include "checking/TextChecks.h"
#include "store/FamilyBenefitRoutines.h"
#include "store/FieldStore.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"
#include "store/Worksheets.h"

namespace ovix {
namespace familyprofilechecks_cpp {

using namespace ftbchecks;

// The arrays indexed by profile number have one slot more than this, so that a number is its own
// index and slot 0 stays unused.
constexpr int kProfiles = 20;
constexpr int kGridList = 715, kGridWidth = 5;

// Kept over all profiles.
std::array<TYearDays, kProfiles + 1> gProfileDays;  // by profile number
std::array<bool, kProfiles + 1> gProfileNumbers;    // profile numbers seen
// Set by overlapping days of profiles or of a dependant's periods. It is not cleared between
// profiles, so once it is set V1557 is met for that profile and for each later one.
bool gOverlap = false;
// The dates of the profile, as last converted, and whether this profile's converted.
int gProfileFrom = 0, gProfileTo = 0;
bool gProfileDated = false;

// Kept for the profile being checked.
struct TDependantPeriods {
  TYearDays days;
  int latestFrom = 0;       // the latest from date of its periods
  int latestDeathTo = 0;    // the latest to date of its periods that end with its death
};
// Indexed by dependant number. Slot 0 is never filled, so its zero dates add nothing when V1559
// goes through the whole array.
std::array<TDependantPeriods, kDependantNumbers + 1> gDependants;
bool gSomeDependant = false;

// The grid row being checked.
long long gNumber = 0;
// Both are 0 unless both date cells of the row converted.
int gFrom = 0, gTo = 0;
bool gDated = false;

std::string Tag(int field) { return "Worksheet No 26, Tag No. " + std::to_string(field); }
long long ProfileNumber() { return Rounded(710); }
const std::string& Cell(int i) { return Cells()[i]; }
bool CellEmpty(int i) { return Trim(Cell(i)).empty(); }
std::string Code() { return Trim(Cell(3)); }
// Codes are compared exactly, so lower case does not match. A period with one of these three has
// its to date kept by RecordGridRow() for V1559.
bool DeathCode(const std::string& code) { return code == "B" || code == "SB" || code == "BS"; }
bool CareCode(const std::string& code) { return code == "S" || DeathCode(code); }
// Both end dates belong to the profile: a period that starts on its first day and ends on its last
// is inside.
bool OutsideProfile(int date) { return date < gProfileFrom || date > gProfileTo; }

// The flag is cleared first and set only when both dates have converted. A failed conversion
// leaves the earlier value of that date in place, so gProfileDated alone tells whether the pair
// belongs to this profile.
void ConvertProfileDates() {
  gProfileDated = false;
  const auto from = FieldDate(711);
  if (!from) return;
  gProfileFrom = *from;
  const auto to = FieldDate(712);
  if (!to) return;
  gProfileTo = *to;
  gProfileDated = true;
}

// Dates are turned into day numbers clamped to 1 to 365, so a profile reaching outside the year
// still stays within the set. One from 1 July to 31 July 2006 marks days 1 to 31. The range test
// on the profile number protects the array index.
void MarkProfileDays() {
  const long long n = ProfileNumber();
  if (gProfileDated && InRange(n, 1, kProfiles) &&
      MarkDays(gProfileDays[static_cast<std::size_t>(n)], IncomeYearDay(gProfileFrom), IncomeYearDay(gProfileTo)))
    gOverlap = true;
}

CheckTable BuildProfileTable() {
  CheckTable t;
  for (int f : {710, 713, 714}) t.push_back(Row("V7", 5107, 0, Tag(f), [f] { return FieldTextTooLong(f, 2, false); }));
  t.push_back(Row("V17", 5116, 15112, "", [] { return IsNull(710); }));
  t.push_back(Row("V17", 5116, 15113, "", [] { return InvalidDateText(GetFieldStr(711)); }));
  t.push_back(Row("V17", 5116, 15114, "", [] { return InvalidDateText(GetFieldStr(712)); }));
  // The percentage and the spouse number may be blank and are tested only when filled. The profile
  // number has no such exemption in its own V35 check below.
  t.push_back(Row("V35", 5135, 15127, "FTB - FD", [] { return IsNotNull(714) && !InRange(Rounded(714), 1, 99); }));
  t.push_back(Row("V35", 5135, 15125, "FTB - FD",
                  [] { return IsNotNull(713) && !InRange(Rounded(713), 1, kSpouseNumbers); }));
  // Like the dependant number check, this one records as it tests: the first profile with a number
  // sets the mark and the next with the same number is reported. It must run once per profile.
  t.push_back(MakeCheckRow("V1566", 6391, 0, kProfileListScreen, 0, "", [] {
    const long long n = ProfileNumber();
    if (!InRange(n, 1, kProfiles)) return false;
    bool& seen = gProfileNumbers[static_cast<std::size_t>(n)];
    const bool again = seen;
    seen = true;
    return again;
  }));
  t.push_back(Row("V35", 5135, 15125, "FTB - FD", [] { return !InRange(ProfileNumber(), 1, kProfiles); }));
  for (int f : {710, 713, 714}) t.push_back(Row("V44", 5143, 0, "", [f] { return FieldNotAllDigits(f); }));
  // The dates: a profile whose dates do not convert is reported once, on the list of
  // profiles, after the checks that need its dates.
  t.push_back(CheckStep(ConvertProfileDates));
  // Equal dates pass, so a profile may last a single day.
  t.push_back(Row("V1450A", 6226, 0, "", [] { return gProfileDated && gProfileTo < gProfileFrom; }));
  t.push_back(Row("V1450B", 6227, 0, "",
                  [] { return gProfileDated && (gProfileFrom < StartTaxYearDate() || gProfileTo > EndTaxYearDate()); }));
  // A profile that runs to 30 June names the spouse of that day: the spouse schedule
  // marked as the current spouse.
  t.push_back(Row("V1615A", 6459, 0, "", [] {
    // Only a dated profile that ends exactly on the last day of the year and names a spouse is
    // compared. If it names spouse 2 while the current spouse is number 1, it is reported; it is
    // also reported when no spouse row is marked as current. V1615B covers the opposite case, a
    // blank 713 although there is a current spouse.
    if (!gProfileDated || gProfileTo != EndTaxYearDate() || IsNull(713)) return false;
    const TFtbCheckState& s = State();
    return !s.currentSpouse || s.currentSpouseNumber != Rounded(713);
  }));
  t.push_back(Row("V1615B", 6460, 0, "",
                  [] { return gProfileDated && gProfileTo == EndTaxYearDate() && IsNull(713) && State().currentSpouse; }));
  t.push_back(CheckStep(MarkProfileDays));
  t.push_back(MakeCheckRow("V11", 5111, 0, kProfileListScreen, 0, "", [] { return !gProfileDated; }));
  t.push_back(Row("V1451", 6228, 0, "", [] { return IsNotNull(714) && IsNull(713); }));
  t.push_back(Row("V1548A", 6362, 0, "", [] {
    // The profile number is not among these fields: a profile with only 710 filled is not reported
    // here, while one with a from date and no to date is.
    const bool any = IsNotNull(711) || IsNotNull(712) || IsNotNull(713) || IsNotNull(714);
    return any && (IsNull(711) || IsNull(712));
  }));
  return t;
}

// Has to be the first entry of the grid table, because the checks after it use gNumber, gFrom, gTo
// and gDated. The to date is read only if the from date converted, so the row has either both
// dates or neither.
void ConvertGridRow() {
  gNumber = CellNumber(Cell(0));
  const auto from = DateOfText(Cell(1));
  const auto to = from ? DateOfText(Cell(2)) : std::nullopt;
  gDated = from && to;
  gFrom = gDated ? *from : 0;
  gTo = gDated ? *to : 0;
}

// Runs as the last entry of the grid table and gathers, per dependant number, what ClosingChecks()
// compares once the whole grid has been read.
void RecordGridRow() {
  // Any number names a dependant, also one outside 1 to 40 (that one is reported itself).
  if (gNumber != 0) gSomeDependant = true;
  // Keeps the index inside gDependants. The row has still counted as naming a dependant, so V1548C
  // stays silent for it.
  if (!InRange(gNumber, 1, kDependantNumbers)) return;
  TDependantPeriods& d = gDependants[static_cast<std::size_t>(gNumber)];
  if (MarkDays(d.days, IncomeYearDay(gFrom), IncomeYearDay(gTo))) gOverlap = true;
  // The cells are converted again instead of using gFrom and gTo, which are 0 when either date
  // fails. This way a readable from date still counts beside an unreadable to date.
  if (const auto from = DateOfText(Cell(1)); from && *from > d.latestFrom) d.latestFrom = *from;
  if (const auto to = DateOfText(Cell(2)); to && DeathCode(Code()) && *to > d.latestDeathTo) d.latestDeathTo = *to;
}

CheckTable BuildGridTable() {
  // The condition's label function copies this pointer. It points to a string literal, which lasts
  // as long as the program, so the static table can go on using it after this function has
  // returned.
  const char* grid = "Worksheet No 26, profile grid";
  CheckTable t;
  t.push_back(CheckStep(ConvertGridRow));
  // The length checks measure the cell as typed, blanks included, whereas Code() trims. A code SB
  // typed with a blank after it is three characters long and is reported, although it is read as a
  // valid code.
  t.push_back(LabelledRow("V7", 5107, [] { return "Dependant number " + Cell(0); }, [] { return Cell(0).size() > 2; }));
  t.push_back(LabelledRow("V7", 5107, [] { return "Dependant code " + Cell(3); }, [] { return Cell(3).size() > 2; }));
  t.push_back(LabelledRow("V7", 5107, [] { return "Dependant shared care percentage " + Cell(4); },
                          [] { return Cell(4).size() > 3; }));
  t.push_back(Row("V9", 5109, 0, "", [] { return HasInvalidCharacters(Cell(3)); }));
  t.push_back(LabelledRow("V11", 5111, [] { return "Dependant to  " + Cell(2) + " Dependant from  " + Cell(1); },
                          [] { return !gDated; }));
  t.push_back(Row("V35", 5135, 15126, grid, [] { return !InRange(gNumber, 1, kDependantNumbers); }));
  // A blank code is allowed; a filled one must be S, B, SB or BS.
  t.push_back(LabelledRow("V35", 5135, [grid] { return grid + Code(); },
                          [] { return !Code().empty() && !CareCode(Code()); }));
  t.push_back(Row("V35", 5135, 0, "", [] {
    if (CellEmpty(4)) return false;
    // 10 and 100 are both accepted and a blank cell passes. Text that is no number reads as 0, so
    // it is reported here as well as by V44.
    const long long care = CellNumber(Cell(4));
    return care < 10 || care > 100;
  }));
  t.push_back(Row("V44", 5143, 0, "", [] { return CellNotAllDigits(Cell(0)); }));
  t.push_back(Row("V44", 5143, 0, "", [] { return CellNotAllDigits(Cell(4)); }));
  // Stricter than the profile's own date check: equal dates are reported too. A row without two
  // readable dates holds 0 in both and meets this condition as well.
  t.push_back(Row("V1498", 6305, 0, "", [] { return gTo <= gFrom; }));
  // A wholly empty row passes. Otherwise the number and both dates must be there, while the code
  // and the percentage stay optional: a row with only a code is reported.
  t.push_back(Row("V1548B", 6363, 0, "", [] {
    const bool allEmpty = CellEmpty(0) && CellEmpty(1) && CellEmpty(2) && CellEmpty(3) && CellEmpty(4);
    const bool named = !CellEmpty(0) && !CellEmpty(1) && !CellEmpty(2);
    return !allEmpty && !named;
  }));
  // Relies on the dependant block having marked its numbers earlier in the section. Numbers
  // outside 1 to 40 are left to V35, which also keeps the index valid.
  t.push_back(Row("V1550", 6366, 0, "", [] {
    return InRange(gNumber, 1, kDependantNumbers) && !State().dependantNumbers[static_cast<std::size_t>(gNumber)];
  }));
  t.push_back(Row("V1552A", 6369, 0, "", [] { return OutsideProfile(gFrom); }));
  t.push_back(Row("V1552B", 6370, 0, "", [] { return OutsideProfile(gTo); }));
  t.push_back(CheckStep(RecordGridRow));
  return t;
}

const CheckTable& ProfileChecks() {
  static const CheckTable table = BuildProfileTable();
  return table;
}

const CheckTable& GridChecks() {
  static const CheckTable table = BuildGridTable();
  return table;
}

const CheckTable& GridCount() {
  static const CheckTable table = {Row("V55", 5165, 0, "", [] { return ListRows(kGridList, kGridWidth) > 201; })};
  return table;
}

// These need the whole grid, so they run after its last row, once for each profile.
const CheckTable& ClosingChecks() {
  static const CheckTable table = {
      Row("V1548C", 6364, 0, "", [] { return !gSomeDependant; }),
      Row("V1549", 6365, 0, "",
          [] {
            // A number outside 1 to 20 is left to V35. The marks come from the spouse block, which
            // therefore has to run before this one.
            const long long n = Rounded(713);
            return InRange(n, 1, kSpouseNumbers) && !State().spouseNumbers[static_cast<std::size_t>(n)];
          }),
      Row("V1557", 6374, 0, "", [] { return gOverlap; }),
      RepeatedRow("V1559", 6376,
                  [] {
                    int died = 0;
                    for (const TDependantPeriods& d : gDependants)
                      died += d.latestDeathTo != 0 && d.latestDeathTo < d.latestFrom;
                    return died;
                  }),
  };
  return table;
}

const CheckTable& ProfileCount() {
  // Tests the row key of the last entry, not the number of entries. It runs only after
  // WorksheetHasRows() has answered yes, since back() needs a list that is not empty.
  static const CheckTable table = {
      Row("V1553", 6371, 0, "", [] { return WorksheetEntries(FtbProfileKind)->back().rowKey > kProfiles; }),
  };
  return table;
}

}  // namespace familyprofilechecks_cpp

namespace ftbchecks {

void CheckFamilyProfiles() {
  using namespace familyprofilechecks_cpp;
  if (!WorksheetHasRows(FtbProfileKind)) return;
  RunCheckTable(ProfileCount());
  // These live at file level and would otherwise carry over from the previous run of the section.
  gProfileDays = {};
  gProfileNumbers = {};
  gOverlap = false;
  gProfileFrom = gProfileTo = 0;
  ForEachScheduleRow(FtbProfileKind, true, [] {
    // Comes before the grid because it converts the profile dates that each grid row is compared
    // with.
    RunCheckTable(ProfileChecks());
    // Dependant periods are gathered afresh for each profile, so the same dependant on the same
    // days in two profiles does not count as an overlap.
    gDependants = {};
    gSomeDependant = false;
    RunCheckTable(GridCount());
    RunListRows(kGridList, kGridWidth, GridChecks());
    RunCheckTable(ClosingChecks());
  });
}

}  // namespace ftbchecks
}  // namespace ovix
