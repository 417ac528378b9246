#pragma once
// The occupation label of the work-expense questions and the occupation summary screen
// it opens: sixteen sections, one for each occupation group that has its own deduction
// information, shown for the taxpayer's occupation and hidden for every other.
#include <string>
#include <vector>

namespace ovix::shell {

class TScreenBuilder;
class TTextLbl;

constexpr int OccupationGroupCount = 16;
// The screen that shows the information of the taxpayer's occupation.
constexpr int OccupationSummaryScreenId = 3502;

// The text of the question screens' label: a section for each group, with a link to the
// occupation summary.
std::vector<std::string> OccupationLblText();
// The text of the occupation summary: a section for each group.
std::vector<std::string> OccupationSummaryText();

// Places the question screens' label. A click on its link records the screen on show as
// the one the occupation summary returns to and shows the summary.
TTextLbl* AddOccupationLbl(TScreenBuilder& b);
// Shows the section of the taxpayer's occupation group, or hides the label when the
// occupation has none.
void ShowOccupationSection(TTextLbl* label);

void RegisterOccupationSummaryScreen();

}  // namespace ovix::shell
