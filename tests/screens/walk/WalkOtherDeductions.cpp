// Items D5 to L1 as an employee with a pension types them.
#include <QPushButton>
#include <stdexcept>

#include "screens/income/IncomeScreenSupport.h"
#include "screens/walk/WalkStretches.h"
#include "screens/walk/WalkSupport.h"
#include "shell/ChildForm.h"
#include "shell/OwnWidgets.h"
#include "shell/XGrid.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

namespace walkotherdeductions_cpp {

// The ASSERT macros need a function that returns void, so a missing grid is reported by throwing.
// Unlike an ASSERT in a helper, the exception also ends the walk that called it.
shell::TXGrid* Grid(const InterviewDriver& d, const char* name) {
  auto* g = shell::ChildOfType<shell::TXGrid>(d.Screen(), name);
  if (!g) throw std::runtime_error(std::string("no ") + name + " on screen " + std::to_string(d.ScreenId()));
  return g;
}

// The schedule of additional information: a superannuation pension bought with
// contributions made after June 1983 on which no deduction was claimed.
void FillUppSchedule(InterviewDriver& d) {
  d.Type(711, "01/07/2005");
  d.Type(712, "Alpha Life Ltd");
  d.ClickYes(713);
  d.Type(714, "40000");
  d.Type(715, "40000");
  for (int pair : {717, 720, 1122, 729, 731, 734, 739, 746, 748, 1100}) d.ClickNo(pair);
  d.ClickYes(1102);  // Fiscora to work out the pension offset
  for (int pair : {1103, 1106, 1110}) d.ClickNo(pair);
  d.Type(1109, "2006-07 and later years");
  d.Toggle(1121);
}

}  // namespace walkotherdeductions_cpp

void WalkOtherDeductions(InterviewDriver& d) {
  using namespace walkotherdeductions_cpp;
  ExpectWalkScreen(d, 4001);
  d.Yes();
  ExpectWalkScreen(d, 4002);
  FillGrid(Grid(d, "XGrid1"), {{"Union fees", "120.30"}, {"Books", "45.25"}});
  d.Next();
  ExpectWalkScreen(d, 4006);
  d.Next();
  // Checks 4101 on entry and 4201 on return, so the No that follows answers 4201.
  WalkLowValuePool(d);
  d.No();
  ExpectWalkScreen(d, 4301);
  d.Yes();
  // No screen check comes before this; if the Yes led to a screen without the table, Grid throws
  // and names that screen.
  FillGrid(Grid(d, "XGrid1"), {{"Red Cross", "100"}});
  d.Next();
  ExpectWalkScreen(d, 4401);
  d.Yes();
  ExpectWalkScreen(d, 4402);
  // The button opens the schedule on 4403, and Next from there goes on to 4501 without a return to
  // 4402.
  d.Screen()->findChild<QPushButton*>("Button1")->click();
  d.Settle();
  ExpectWalkScreen(d, 4403);
  FillUppSchedule(d);
  d.Next();
  ExpectWalkScreen(d, 4501);
  d.Yes();
  FillGrid(Grid(d, "XGrid1"), {{"Tax agent fee", "250"}});
  d.Next();
  ExpectWalkScreen(d, 4601);
  d.No();
  ExpectWalkScreen(d, 4701);
  d.No();
  ExpectWalkScreen(d, 4801);
  d.Yes();
  // The first Yes answered 4801; this one and the next answer the questions after it, and only the
  // arrival on 4804 is checked.
  d.Yes();
  d.Yes();
  ExpectWalkScreen(d, 4804);
  FillGrid(Grid(d, "XGrid1"), {{"01/03/2007", "Alpha Super Fund", "A-77", "12 004 044 937", "", "3000"}});
  d.Next();
  // Ends on 5001, which the next No answers.
  WalkProjectPool(d);
  d.No();
  ExpectWalkScreen(d, 5101);
  d.Yes();
  ExpectWalkScreen(d, 5102);
  FillGrid(Grid(d, "XGrid1"), {{"2005-06 loss", "", "1500"}});
  d.Next();
  ExpectWalkScreen(d, 5201);
}

}  // namespace ovix::testing
