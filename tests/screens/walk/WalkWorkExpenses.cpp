// Items D1 to D4 as an employee types them.
#include <QCheckBox>
#include <QRadioButton>
#include <stdexcept>

#include "screens/income/IncomeScreenSupport.h"
#include "screens/walk/WalkStretches.h"
#include "screens/walk/WalkSupport.h"
#include "shell/ChildForm.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

namespace walkworkexpenses_cpp {

// Walks the interview from screen 3601 to 4001, confirming the screen number before each group of
// answers, since these go to whatever screen is then showing. Named finds a control by type and
// object name, and throws with that name and the screen number instead of returning null.
template <class T>
T* Named(const InterviewDriver& d, const char* name) {
  T* w = d.Screen()->findChild<T*>(name);
  if (!w) throw std::runtime_error(std::string("no ") + name + " on screen " + std::to_string(d.ScreenId()));
  return w;
}

}  // namespace walkworkexpenses_cpp

// Screen 3601 must already be showing; the walk ends on 4001 with nothing answered there.
void WalkWorkExpenses(InterviewDriver& d) {
  using namespace walkworkexpenses_cpp;
  ExpectWalkScreen(d, 3601);
  d.Yes();
  ExpectWalkScreen(d, 3602);
  d.Toggle(831);  // cents per kilometre
  d.Next();
  ExpectWalkScreen(d, 3603);
  FillGrid(ScreenGrid(d.Screen()), {{"Commodore", "3000", "O", "2"}});
  d.Next();
  ExpectWalkScreen(d, 3701);
  d.Yes();
  ExpectWalkScreen(d, 3702);
  FillGrid(ScreenGrid(d.Screen()), {{"Taxi to a client", "120"}});
  d.Next();
  ExpectWalkScreen(d, 3801);
  d.Yes();
  ExpectWalkScreen(d, 3802);
  // No leads from 3802 straight to 3804.
  d.No();  // no laundry
  ExpectWalkScreen(d, 3804);
  FillGrid(ScreenGrid(d.Screen()), {{"Work uniform", "150"}});
  Named<QRadioButton>(d, "RadioButton3")->setChecked(true);  // compulsory work uniform
  d.Next();
  ExpectWalkScreen(d, 3901);
  d.Yes();
  ExpectWalkScreen(d, 3902);
  // click() flips the box and emits clicked, so one already ticked would be cleared;
  // setChecked(true), used for the option buttons, emits only toggled, and only on a change.
  Named<QCheckBox>(d, "cbxCategoryAorE_1")->click();
  d.Next();
  ExpectWalkScreen(d, 3903);
  FillGrid(ScreenGrid(d.Screen()), {{"Course fees", "600"}});
  d.Next();
  ExpectWalkScreen(d, 3907);
  FillGrid(ScreenGrid(d.Screen()), {{"Meals while studying", "300"}});
  d.Next();
  ExpectWalkScreen(d, 3908);
  Named<QRadioButton>(d, "RadioButton1")->setChecked(true);  // keeps the skills of the job
  d.Next();
  ExpectWalkScreen(d, 4001);
}

}  // namespace ovix::testing
