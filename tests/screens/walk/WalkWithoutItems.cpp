// Items a typical return passes: each stretch answers its item's questions as a return
// without the item does.
#include "screens/walk/WalkStretches.h"
#include "screens/walk/WalkSupport.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

void WalkNoBusiness(InterviewDriver& d) {
  ExpectWalkScreen(d, 1701);
  d.No();  // no business
  ExpectWalkScreen(d, 1801);
  d.No();  // no deferred non-commercial losses
  ExpectWalkScreen(d, 1901);
}

void WalkNoDependants(InterviewDriver& d) {
  ExpectWalkScreen(d, 5501);
  d.No();
  ExpectWalkScreen(d, 5601);
}

void WalkBelowSeniorAge(InterviewDriver& d) {
  ExpectWalkScreen(d, 5601);
  d.Next();  // the four conditions
  ExpectWalkScreen(d, 5611);
  d.Next();  // not entitled: on to the pensioner offset
  ExpectWalkScreen(d, 5302);
  d.Next();  // the pensioner offset, below the veteran age
  ExpectWalkScreen(d, 5308);
  d.Next();
  ExpectWalkScreen(d, 5706);  // item T4's question, with a pension of item 7 on file
}

void WalkNoSuperPensionOffset(InterviewDriver& d) {
  ExpectWalkScreen(d, 5706);
  d.No();
  ExpectWalkScreen(d, 5801);
}

void WalkNoBabyBonus(InterviewDriver& d) {
  ExpectWalkScreen(d, 7910);
  d.Next();  // what the baby bonus is
  ExpectWalkScreen(d, 7911);
  d.No();
  ExpectWalkSection(d, 61);  // item T8, whose first screen depends on the spouse
}

void WalkNoSpouseSuperContributions(InterviewDriver& d) {
  ExpectWalkScreen(d, 6107);  // without a spouse the item only says so
  d.Next();
  ExpectWalkScreen(d, 6201);
}

void WalkNoZoneOffset(InterviewDriver& d) {
  ExpectWalkScreen(d, 6201);
  d.No();
  ExpectWalkScreen(d, 6301);
}

void WalkNoEntrepreneursOffset(InterviewDriver& d) {
  ExpectWalkScreen(d, 6551);
  d.No();  // not in the simplified tax system
  ExpectWalkScreen(d, 6601);
}

void WalkNoMedicareLevyReduction(InterviewDriver& d) {
  ExpectWalkScreen(d, 7401);
  d.No();
  ExpectWalkScreen(d, 7501);
}

void WalkNoSpouseSummary(InterviewDriver& d) {
  ExpectWalkScreen(d, 7703);
  d.Next();
  ExpectWalkScreen(d, 7801);
}

}  // namespace ovix::testing
