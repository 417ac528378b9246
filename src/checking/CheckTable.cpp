#include "checking/CheckTable.h"

#include "checking/CheckMessages.h"
#include "checking/VRXEdit.h"
#include "store/FormType.h"

namespace ovix {

CheckRow CheckStep(std::function<void()> step) {
  CheckRow row;
  row.step = std::move(step);
  return row;
}

int CheckRowScreen(const CheckRow& row) {
  return FormType == 1 || row.otherScreen == 0 ? row.screen : row.otherScreen;
}

void RunCheckTable(const CheckTable& rows) {
  for (const CheckRow& row : rows) {
    if (row.step) {
      row.step();
      continue;
    }
    if (row.condition && !row.condition()) continue;
    if (!row.rule.empty() && !EnsureRuleEngine().RunRule(row.rule)) continue;
    if (!row.condition && row.rule.empty()) continue;
    int screen = CheckRowScreen(row);
    int help = row.helpContext != 0 ? row.helpContext : HelpContextOfCode(row.code);
    if (!row.rule.empty() && row.resId == 0) {
      AddRuleFailureMessage(row.rule, screen, help);
      continue;
    }
    AddValidationResMessage(row.resId, screen, help, row.altResId, row.makeLabel ? row.makeLabel() : row.label);
  }
}

}  // namespace ovix
