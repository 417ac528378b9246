/*
 * Recomputes the capital gains answer and totals from the funds' figures and the typed ones, and
 * deletes or detects the item's data. Changes to the source fields are followed by
 * UpdateCGTSummary, since the totals are stored and not worked out on reading.
 */
#include "store/CapitalGainsTotals.h"

#include <cstdint>

#include "store/FieldStore.h"
#include "store/InterviewState.h"

namespace ovix {

bool CGTEventAnsweredYes() { return FieldChecked(170); }

void SetCGTEventFlag(bool yes) {
  if (yes) SetFieldChecked(1585);
  else SetFieldUnchecked(1585);
  SetCGTEventAnswer();
}

void SetCGTEventAnswer() {
  if (FieldChecked(1585) || FieldChecked(1584)) {
    SetFieldChecked(170);
    SetFieldUnchecked(171);
  } else {
    SetFieldUnchecked(170);
    SetFieldChecked(171);
  }
}

void TotalNetCapitalGain() {
  std::int64_t ticks = Round((GetFieldVal(1557, true) + GetFieldVal(1578, true)) * 10000);
  // The sum is held in ten-thousandths, so 11 becomes 0.0011, the marker of a typed zero. Without
  // this step a typed zero would look like no entry.
  if (ticks == 0 && (FieldIsZeroMarker(1557) || FieldIsZeroMarker(1578))) ticks = 11;
  SetFieldVal(174, static_cast<Extended>(ticks) / 10000);
}

void TotalCapitalGains() { SetFieldVal(169, GetFieldVal(1558, true) + GetFieldVal(1579, true)); }

void UpdateCGTSummary() {
  SetCGTEventAnswer();
  TotalNetCapitalGain();
  TotalCapitalGains();
}

void ClearCalculatedCapitalGains() {
  for (int f : {1585, 1578, 1579}) ClearField(f);
  UpdateCGTSummary();
}

void DeleteCapitalGainsData() {
  DeleteItemFields({1585, 1578, 1579}, true);
  DeleteItemData(CapitalGainsScheduleFields.data(), static_cast<int>(CapitalGainsScheduleFields.size()), true);
  UpdateCGTSummary();
  if (GetFieldVal(174) == 0 && GetFieldVal(169) == 0) {
    for (int f : {170, 171, 174, 169}) ClearField(f);
  }
  // This comes after the clearing because it writes 170 and 171 again: No is ticked, unless 1584
  // is still ticked, which keeps the answer Yes.
  SetCGTEventFlag(false);
}

bool CapitalGainsDataEntered() {
  return AnyFieldHasData(CapitalGainsScheduleFields.data(), static_cast<int>(CapitalGainsScheduleFields.size())) ||
         AnyFieldHasData({1585, 1578, 1579});
}

namespace capitalgainstotals_cpp {
void GoTo(int section, int sub) {
  InterviewSection = section;
  InterviewSubScreen = sub;
}
}  // namespace capitalgainstotals_cpp

using capitalgainstotals_cpp::GoTo;

void GoToCGTModule() { GoTo(20, 4); }
void GoToCalculatedGain() { GoTo(21, 22); }
void GoToUnappliedLosses() { GoTo(21, 21); }
void GoToCGTHelpMeDecide() { GoTo(20, 2); }

}  // namespace ovix
