#include "store/CapitalGainsTotals.h"

#include <cstdint>

#include "store/FieldStore.h"

namespace ovix {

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
  if (ticks == 0 && (FieldIsZeroMarker(1557) || FieldIsZeroMarker(1578))) ticks = 11;
  SetFieldVal(174, static_cast<Extended>(ticks) / 10000);
}

void TotalCapitalGains() { SetFieldVal(169, GetFieldVal(1558, true) + GetFieldVal(1579, true)); }

void UpdateCGTSummary() {
  SetCGTEventAnswer();
  TotalNetCapitalGain();
  TotalCapitalGains();
}

}  // namespace ovix
