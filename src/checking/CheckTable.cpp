/*
 * Builds check rows and runs them as tables, strictly in order. A step runs in its place and the
 * runner adds no line for it. For another row the runner tries the condition, then the rule, while
 * the fields they read are recorded, and a row that fires adds its lines with that field list in
 * force. Because rows run one after another, steps and conditions can leave values for later rows
 * to use.
 */
#include "checking/CheckTable.h"

#include <utility>
#include <vector>

#include "checking/CheckMessages.h"
#include "checking/VRXEdit.h"
#include "store/FormType.h"
#include "store/MessageBoxes.h"
#include "store/Tracer.h"

namespace ovix {

CheckRow CheckStep(std::function<void()> step) {
  CheckRow row;
  row.step = std::move(step);
  return row;
}

CheckRow MakeCheckRow(const char* code, int resId, int altResId, int screen, int otherScreen, std::string label,
                      std::function<bool()> condition, int helpContext) {
  CheckRow r;
  r.code = code;
  r.resId = resId;
  r.altResId = altResId;
  r.screen = screen;
  r.otherScreen = otherScreen;
  r.label = std::move(label);
  r.condition = std::move(condition);
  r.helpContext = helpContext;
  return r;
}

CheckRow MakeRepeatedCheckRow(const char* code, int resId, int screen, int otherScreen, std::string label,
                              std::function<int()> times) {
  CheckRow r = MakeCheckRow(code, resId, 0, screen, otherScreen, std::move(label), [] { return true; });
  r.times = std::move(times);
  return r;
}

CheckRow MakeRuleCheckRow(const char* rule, int screen, int otherScreen, int helpContext) {
  CheckRow r;
  r.code = rule;
  r.rule = rule;
  r.screen = screen;
  r.otherScreen = otherScreen;
  r.helpContext = helpContext;
  return r;
}

int CheckRowScreen(const CheckRow& row) {
  // The conditional takes in the whole `||`: screens 3601 and 2801 give 3601 for form type 1 and
  // 2801 otherwise, while 701 and 0 give 701 for every form type.
  return FormType == 1 || row.otherScreen == 0 ? row.screen : row.otherScreen;
}

namespace checktable_cpp {

// A condition that cannot be worked out (a value that does not read as what the check
// expects) counts as not met: the row adds nothing and the pass goes on.
bool Holds(const CheckRow& row) {
  try {
    return row.condition();
  } catch (const EAbort&) {
    // Caught ahead of the general handler, so that an abort leaves the table run instead of
    // counting as a condition not met.
    throw;
  } catch (const std::exception& e) {
    TraceInfo(std::string("check ") + row.code + " passed over: " + e.what());
    return false;
  }
}

}  // namespace checktable_cpp

void RunCheckTable(const CheckTable& rows) {
  for (const CheckRow& row : rows) {
    if (row.step) {
      row.step();
      continue;
    }
    // The line is about the fields its check looked at, the deciding one last.
    std::vector<int> lookedAt;
    {
      const TFieldsLookedAt looking;
      if (row.condition && !checktable_cpp::Holds(row)) continue;
      if (!row.rule.empty() && !EnsureRuleEngine().RunRule(row.rule)) continue;
      // Copied before makeLabel and times run, so the fields those functions read do not join the
      // list.
      lookedAt = looking.Fields();
    }
    for (int& field : lookedAt) field = FieldStoodFor(field);
    if (!row.condition && row.rule.empty()) continue;
    const TCheckingFields about(std::move(lookedAt));
    int screen = CheckRowScreen(row);
    int help = row.helpContext != 0 ? row.helpContext : HelpContextOfCode(row.code);
    if (!row.rule.empty() && row.resId == 0) {
      AddRuleFailureMessage(row.rule, screen, help);
      continue;
    }
    // A count of zero or less adds no line, even though the condition of a repeated row holds
    // every time.
    const int lines = row.times ? row.times() : 1;
    for (int i = 0; i < lines; ++i) {
      AddValidationResMessage(row.resId, screen, help, row.altResId, row.makeLabel ? row.makeLabel() : row.label);
    }
  }
}

}  // namespace ovix
