#include <gtest/gtest.h>

#include "screens/walk/WalkStretches.h"
#include "shell/ChildForm.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

namespace walkgettingstarted_cpp {

void ExpectScreen(InterviewDriver& d, int id) {
  ASSERT_EQ(d.ScreenId(), id) << (d.Messages().empty() ? std::string() : d.Messages().back());
}

}  // namespace walkgettingstarted_cpp

void WalkLodgingRequirement(InterviewDriver& d) {
  using walkgettingstarted_cpp::ExpectScreen;
  ExpectScreen(d, 205);
  d.No();  // not sure: the circumstances one by one
  ExpectScreen(d, 206);
  d.Yes();  // tax was withheld from the salary
  ExpectScreen(d, 218);
  d.Yes();  // and will be in the years ahead
}

void WalkSimplifiedTaxSystem(InterviewDriver& d) {
  using walkgettingstarted_cpp::ExpectScreen;
  ExpectScreen(d, 219);
  d.No();  // no business
}

void WalkSpouseAndBank(InterviewDriver& d) {
  using walkgettingstarted_cpp::ExpectScreen;
  ExpectScreen(d, 230);
  d.No();  // no spouse
  ExpectScreen(d, 226);
  d.Yes();
  ExpectScreen(d, 227);
  d.Type(35, "062000");
  d.Type(36, "12345678");
  d.Type(37, "J M Citizen");
  d.Next();
  ExpectScreen(d, 310);  // without a spouse there is no consent to ask
  d.No();  // nothing to pre-fill
}

}  // namespace ovix::testing
