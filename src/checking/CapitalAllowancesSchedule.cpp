/*
 * Totals the depreciation worksheets into the capital allowances schedule, row 1 of worksheet 13,
 * and into the return's fields 1345, 370, 1346 and 371. BuildCapitalAllowancesSchedule settles
 * whether there are depreciating assets, asks the rule engine whether the schedule is required,
 * gathers the totals in a Sums and then writes them out. The worksheet rows and the schedule pass
 * through the same working fields, so totals are kept in local variables until reading is
 * finished. A field number depends on the row loaded: 720 is a deductible amount in an asset row,
 * a closing value in a pool row and the prime cost total in the schedule.
 */
#include "checking/CapitalAllowancesSchedule.h"

#include <optional>
#include <string>

#include "checking/VRXEdit.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/IncomeYear.h"
#include "store/OpenReturnState.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

namespace ovix {

namespace capitalallowancesschedule_cpp {

// Turns CheckSchedulePresent off for the life of the object. The destructor also runs on an early
// return, and sets the flag to true whatever it was before.
struct SwitchOff {
  explicit SwitchOff(TVRXEdit& e) : engine(e) { engine.CheckSchedulePresent = false; }
  ~SwitchOff() { engine.CheckSchedulePresent = true; }
  TVRXEdit& engine;
};

Extended Amt(int field) { return GetFieldVal(field, true); }
Extended Raw(int field) { return GetFieldVal(field); }

// Drops the row number, as the callbacks read what they need from the working fields.
template <typename Fn>
void ForEachRow(int w, Fn fn) {
  ForEachWorksheetRow(w, [&fn](int) { fn(); });
}

// A date of the income year in the field; a text that is not a date is none.
bool DateInYear(int field) {
  const std::string text = GetFieldStr(field);
  if (InvalidDateText(text)) return false;
  // Only the first ten characters are parsed, so text after the date is ignored. Both ends of the
  // year count as inside.
  const std::optional<int> date = dates::TryStrToDate(text.substr(0, 10));
  return date && *date >= dates::StrToDateDef(StartTaxYearText, 0) && *date <= dates::StrToDateDef(EndTaxYearText, 0);
}

// Everything starts at zero, so a Sums that was never filled writes zeros to the four return
// fields.
struct Sums {
  Extended lowCost = 0, otherCost = 0, motorVehicles = 0, selfAssessed = 0, selfAssessedMotorVehicles = 0;
  Extended p15 = 0, p16 = 0, p17 = 0, p18 = 0;
  // The low-value pool.
  Extended poolLastClosing = 0, poolLowCost = 0, poolOpening = 0, poolSecondElements = 0, poolClosing = 0,
           poolTermination = 0;
};

// Adds to the totals already in s, so worksheets 11 and 12 can be run one after the other into the
// same Sums.
void AddAcquisitionsAndDisposals(int w, Sums& s) {
  ForEachRow(w, [&s] {
    const std::string type = GetFieldStr(1116);
    const bool motorVehicle = type == "Motor vehicles";
    const bool intangible = type == "Intangible depreciating asset";
    const bool other = type == "Other than motor vehicles" || type == "Buildings";
    // Acquisitions count only for the types named above. A self-assessed motor vehicle costing
    // 30000 adds 30000 to p16, motorVehicles and selfAssessedMotorVehicles; an intangible asset
    // costing 1000 goes to p15 and otherCost, one costing 999 to lowCost.
    if (DateInYear(711) && (motorVehicle || intangible || other)) {
      const Extended cost = Raw(746);
      const bool selfAssessed = FieldChecked(1127);
      if (motorVehicle) {
        s.p16 += cost;
        s.motorVehicles += cost;
        if (selfAssessed) s.selfAssessedMotorVehicles += cost;
      } else {
        (intangible ? s.p15 : s.p16) += cost;
        (cost < 1000 ? s.lowCost : s.otherCost) += cost;
        if (selfAssessed) s.selfAssessed += cost;
      }
    }
    // Tested apart from the acquisition, so an asset bought and disposed of in the same year
    // counts in both.
    if (DateInYear(717) && type != "Buildings") (intangible ? s.p17 : s.p18) += Amt(718);
  });
  // Once one of the three costs holds an amount, the others show as zeros entered.
  if (s.lowCost <= ZeroMarker && s.otherCost <= ZeroMarker && s.motorVehicles <= ZeroMarker) return;
  for (Extended* v : {&s.lowCost, &s.otherCost, &s.motorVehicles}) {
    if (*v == 0) *v = ZeroMarker;
  }
}

bool AnyRows(std::initializer_list<int> worksheets) {
  for (int w : worksheets) {
    if (WorksheetHasRows(w)) return true;
  }
  return false;
}

void WriteSchedule(const Sums& s) {
  // The depreciating assets other than buildings.
  Extended assessable = 0, deductible = 0, primeCost = 0, diminishingValue = 0, adjustable = 0, recalcOther = 0,
           recalcMotorVehicles = 0;
  // Shared by all the asset worksheets below; the totals are captured by reference.
  const auto assets = [&] {
    const std::string type = GetFieldStr(1116);
    if (type == "Buildings") return;
    assessable += Amt(719) - Amt(728);
    deductible += Amt(720);
    // 745 wins when both methods are ticked, so a decline in value is never counted twice.
    if (FieldChecked(745)) primeCost += Amt(725);
    else if (FieldChecked(1115)) diminishingValue += Amt(725);
    // Cents are dropped row by row: 100.90 and 200.90 give 300, whereas truncating the sum would
    // give 301.
    adjustable += static_cast<Extended>(Trunc(Amt(726)));
    if (FieldChecked(1125) && type == "Other than motor vehicles") recalcOther += Amt(716);
    if (FieldChecked(1125) && type == "Motor vehicles") recalcMotorVehicles += Amt(716);
  };
  for (int w : {10, 11, 12}) ForEachRow(w, assets);
  for (int w = 180; w <= 199; ++w) ForEachRow(w, assets);
  Extended pools = 0, closing = 0, environmental = 0, mining = 0, otherAmounts = 0;
  for (int w : {16, 602, 605}) {
    ForEachRow(w, [&] {
      // Each row is one project pool, so this ends as the count for 737.
      pools += 1;
      closing += Amt(720);
      environmental += Amt(724);
      mining += Amt(725);
      otherAmounts += Amt(726);
    });
  }
  // Loading the schedule replaces the working fields, so all worksheet totals must be complete by
  // now.
  LoadWorksheetRow(13, 1);
  // Clears the earlier figures, so that none survives in a field not written below.
  for (int f = 711; f <= 744; ++f) ClearField(f);
  SetFieldStr(710, "Capital allowances schedule " + YearText(TaxYear));
  SetFieldVal(711, s.lowCost);
  SetFieldVal(712, s.otherCost);
  SetFieldVal(713, s.motorVehicles);
  if (s.selfAssessed > 0 || s.selfAssessedMotorVehicles > 0) {
    SetFieldChecked(715);
    SetFieldUnchecked(714);
  } else {
    // Reads back the costs just written, so those three writes must come first.
    if (Raw(711) > 0 || Raw(712) > 0 || Raw(713) > 0) SetFieldChecked(714);
    else SetFieldUnchecked(714);
    SetFieldUnchecked(715);
  }
  SetFieldVal(716, s.selfAssessed);
  SetFieldVal(717, s.selfAssessedMotorVehicles);
  SetFieldVal(718, assessable);
  SetFieldVal(719, deductible);
  SetFieldVal(720, primeCost);
  SetFieldVal(721, diminishingValue);
  SetFieldVal(722, adjustable);
  SetFieldVal(734, s.poolLastClosing);
  SetFieldVal(727, s.poolLowCost);
  SetFieldVal(728, s.poolOpening);
  SetFieldVal(735, s.poolSecondElements);
  SetFieldVal(729, s.poolClosing);
  SetFieldVal(736, s.poolTermination);
  // Exactly one of 730 and 731 ends up ticked, which satisfies V17.
  if (recalcOther > 0 || recalcMotorVehicles > 0) {
    SetFieldChecked(731);
    SetFieldUnchecked(730);
  } else {
    SetFieldChecked(730);
    SetFieldUnchecked(731);
  }
  SetFieldVal(732, recalcOther);
  SetFieldVal(733, recalcMotorVehicles);
  SetFieldVal(737, pools);
  SetFieldVal(739, closing);
  SetFieldVal(740, environmental);
  SetFieldVal(741, mining);
  SetFieldVal(742, otherAmounts);
  for (int f : {738, 743, 744}) SetFieldVal(f, 0);
  SaveWorksheetRow(13, 1);
}

}  // namespace capitalallowancesschedule_cpp

// Stops at the first rule that returns true; the check table reports the same four rules.
bool CapitalAllowancesScheduleRequired() {
  TVRXEdit& engine = EnsureRuleEngine();
  capitalallowancesschedule_cpp::SwitchOff off(engine);
  for (const char* rule : {"V1658A", "V1658C", "V1658D", "V1658E"}) {
    if (engine.RunRule(rule)) return true;
  }
  return false;
}

bool ScheduleWritesDepreciatingAssetLabels() { return IsNotNull(163) || IsNotNull(164); }

void BuildCapitalAllowancesSchedule() {
  using namespace capitalallowancesschedule_cpp;
  const bool businessIncome = ScheduleWritesDepreciatingAssetLabels();
  if (!DepreciatingAssetsPresent && businessIncome && AnyRows({5, 602, 603, 604, 605, 606, 607, 16}))
    DepreciatingAssetsPresent = true;
  // The business assets count as the return holds them, also when their worksheet has not
  // been totalled since the return was opened.
  if (!DepreciatingAssetsPresent && WorksheetHoldsDepreciation(12)) DepreciatingAssetsPresent = true;
  // Asked before the four return fields are rewritten below.
  const bool required = CapitalAllowancesScheduleRequired();
  Sums s;
  if (DepreciatingAssetsPresent) {
    AddAcquisitionsAndDisposals(11, s);
    AddAcquisitionsAndDisposals(12, s);
    // The low-value pool comes from row 1 of worksheet 5. Its 715 feeds lowCost, p16 and
    // poolLowCost, and its 718 feeds both p18 and poolTermination.
    LoadWorksheetListRow(WorksheetEntries(5), 1);
    s.lowCost += Raw(715);
    s.p16 += Raw(715);
    s.p18 += Amt(718);
    s.poolLastClosing = Amt(712);
    s.poolLowCost = Amt(715);
    s.poolOpening = Amt(713);
    s.poolSecondElements = Amt(716);
    s.poolClosing = Amt(724);
    s.poolTermination = Amt(718);
    ResetWorkingFields();
  }
  if (businessIncome) {
    const std::pair<int, Extended> labels[] = {{1345, s.p15}, {370, s.p16}, {1346, s.p17}, {371, s.p18}};
    // Zeroing all four first removes old amounts even where the new total is zero.
    for (const auto& [field, value] : labels) SetFieldVal(field, 0);
    for (const auto& [field, value] : labels) {
      if (value != 0) SetFieldVal(field, value);
    }
  }
  // A schedule that is not required leaves worksheet 13 untouched; one that is required is written
  // only if there are depreciating assets.
  if (!required) {
    ClearField(764);
  } else if (DepreciatingAssetsPresent) {
    WriteSchedule(s);
  }
  ResetWorkingFields();
}

}  // namespace ovix
