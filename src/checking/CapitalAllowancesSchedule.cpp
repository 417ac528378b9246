#include "checking/CapitalAllowancesSchedule.h"

#include "checking/VRXEdit.h"

namespace ovix {

namespace capitalallowancesschedule_cpp {

struct SwitchOff {
  explicit SwitchOff(TVRXEdit& e) : engine(e) { engine.CheckSchedulePresent = false; }
  ~SwitchOff() { engine.CheckSchedulePresent = true; }
  TVRXEdit& engine;
};

}  // namespace capitalallowancesschedule_cpp

bool CapitalAllowancesScheduleRequired() {
  TVRXEdit& engine = EnsureRuleEngine();
  capitalallowancesschedule_cpp::SwitchOff off(engine);
  for (const char* rule : {"V1658A", "V1658C", "V1658D", "V1658E"}) {
    if (engine.RunRule(rule)) return true;
  }
  return false;
}

}  // namespace ovix
