#pragma once
// Whether the return needs the capital allowances schedule (worksheet 13).

namespace ovix {

// True when one of the edit rules V1658A, V1658C, V1658D and V1658E holds, tried in that
// order. The rule engine's schedule switch is off while they run, so that they ask
// whether the schedule is required rather than whether it is missing; it is back on
// afterwards, also when a rule raises an error.
bool CapitalAllowancesScheduleRequired();

}  // namespace ovix
