#pragma once
// The capital allowances schedule of the business schedule (worksheet 13, field 764) and
// labels P15 to P18, built from the depreciation worksheets, the low-value pool and the
// project pools; and whether the return needs that schedule (the edit rules decide).

namespace ovix {

// True when one of the edit rules V1658A, V1658C, V1658D and V1658E holds, tried in that
// order. The rule engine's schedule switch is off while they run, so that they ask
// whether the schedule is required rather than whether it is missing; it is back on
// afterwards, also when a rule raises an error.
bool CapitalAllowancesScheduleRequired();

// Labels P15 to P18 (1345, 370, 1346, 371) from the business depreciating assets acquired
// or disposed of in the income year, and, when the schedule is required, row 1 of
// worksheet 13; a schedule that is not required is removed. Rows whose dates are empty
// or not valid dates count as neither acquisitions nor disposals.
void BuildCapitalAllowancesSchedule();

// True when the build writes labels P15 to P18: the return holds a net business income or
// loss (field 163 or 164). They are then the schedule's figures, not typed ones.
bool ScheduleWritesDepreciatingAssetLabels();

}  // namespace ovix
