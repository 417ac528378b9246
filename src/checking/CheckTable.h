#pragma once
// Check sections as tables. Each row is one check: when its condition holds it adds one
// line to the check message list. Rows run in table order; no row stops the others.
// A row can also be a step that prepares later rows (copying fields into scratch
// fields) and adds nothing.
#include <functional>
#include <string>
#include <vector>

namespace ovix {

struct CheckRow {
  // The edit code ("V41A", "TE5009"); it gives the help context unless helpContext is set.
  std::string code;
  // The message id, and the id whose text is shown instead (0: none).
  int resId = 0;
  int altResId = 0;
  // The screen code when FormType is 1, and the one for other form types (0: the same).
  int screen = 0;
  int otherScreen = 0;
  // The label shown after the message in parentheses ("" for none).
  std::string label;
  // When it holds, the line is added. Empty for a step.
  std::function<bool()> condition;
  // A rule of the rule engine: the row fires when the condition (if any) holds and the
  // rule fails. With resId 0 the line is the rule's own message.
  std::string rule;
  // A help context of its own (0: from the code).
  int helpContext = 0;
  // A label made when the row fires, in place of `label`.
  std::function<std::string()> makeLabel;
  // A step: runs in its place in the table and adds nothing.
  std::function<void()> step;
  // A check that finds several things at once adds one line for each: how many (when
  // set, the row adds that many lines in place of one).
  std::function<int()> times;
};

using CheckTable = std::vector<CheckRow>;

// A step row.
CheckRow CheckStep(std::function<void()> step);
// A row from the columns of a check table: code, message id and the one shown instead,
// the screen codes for form type 1 and for the others (0: the same), the label and the
// condition; with a help context of its own when it is not 0.
CheckRow MakeCheckRow(const char* code, int resId, int altResId, int screen, int otherScreen, std::string label,
                      std::function<bool()> condition, int helpContext = 0);
// A row adding one line for each of `times()` findings.
CheckRow MakeRepeatedCheckRow(const char* code, int resId, int screen, int otherScreen, std::string label,
                              std::function<int()> times);
// A row that reports a failed rule of the rule engine with the rule's own message.
CheckRow MakeRuleCheckRow(const char* rule, int screen, int otherScreen, int helpContext);

// Runs the rows in order.
void RunCheckTable(const CheckTable& rows);

// The screen code of a row for the current form type.
int CheckRowScreen(const CheckRow& row);

}  // namespace ovix
