#pragma once
// Layout checks of a shown screen that work for any screen: every bound control that is
// shown lies inside the screen's client area (a control in a scrolled area inside that
// area's content), and nothing shown on the screen (bound controls, their captions,
// marked-up texts, buttons) lies over anything else.
#include <string>
#include <vector>

class QWidget;

namespace ovix::shell {
class TChildForm;
}

namespace ovix::testing {

// One line per fault ("Edit7 (field 7) reaches outside the screen", "Edit11 (field 11)
// overlaps Edit12 (field 12)", "text TextLbl1 overlaps TaxEdit384 (field 384)"); empty
// when the layout is sound. Hidden controls and texts that draw nothing are left out.
std::vector<std::string> BoundControlLayoutProblems(const shell::TChildForm* screen);

// The object names of the controls that Tab goes through from `first` (named first), up to
// the first stop off the screen.
std::vector<std::string> TabOrderFrom(const shell::TChildForm* screen, QWidget* first);

}  // namespace ovix::testing
