// Items a typical return passes: each stretch answers its item's questions as a return
// without the item does.
#include <initializer_list>

#include "screens/walk/WalkStretches.h"
#include "screens/walk/WalkSupport.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

namespace walkwithoutitems_cpp {

// Answers No on each screen of a run of item questions, each leading to the next.
void AnswerNo(InterviewDriver& d, std::initializer_list<int> screens, int end) {
  for (int screen : screens) {
    ExpectWalkScreen(d, screen);
    d.No();
  }
  ExpectWalkScreen(d, end);
}

}  // namespace walkwithoutitems_cpp

using walkwithoutitems_cpp::AnswerNo;

void WalkNoPensionsOrInvestments(InterviewDriver& d) {
  AnswerNo(d, {901, 1001, 1101, 1201, 1301, 1401, 301, 1502, 1506, 1601}, 1701);
}

void WalkNoIncomeBeforeBusiness(InterviewDriver& d) {
  AnswerNo(d, {501, 601, 701, 801}, 901);
  WalkNoPensionsOrInvestments(d);
}

void WalkNoOtherIncome(InterviewDriver& d) {
  // Item 17 asks about net capital losses of earlier years (2121), item 19 about foreign
  // assets (2320), and item 22 about special professional income first (2601).
  AnswerNo(d, {1901, 2001, 2121, 2201, 2301, 2320, 2401, 2501, 2601, 2603}, 2701);
}

void WalkNoDeductions(InterviewDriver& d) {
  AnswerNo(d, {3601, 3701, 3801, 3901, 4001, 4101, 4201, 4301, 4401, 4501, 4601, 4701, 4801, 4901, 5001, 5101},
           5201);
}

void WalkNoBusiness(InterviewDriver& d) {
  // No business, and no deferred non-commercial losses.
  AnswerNo(d, {1701, 1801}, 1901);
}

void WalkNoDependants(InterviewDriver& d) {
  AnswerNo(d, {5501}, 5601);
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
  ExpectWalkSection(d, 57);
}

void WalkNoSuperPensionOffset(InterviewDriver& d) {
  AnswerNo(d, {5706}, 5801);
}

void WalkWithoutSuperPension(InterviewDriver& d) {
  ExpectWalkScreen(d, 5708);
  d.Next();
  ExpectWalkScreen(d, 5801);
}

void WalkNoPrivateHealthInsurance(InterviewDriver& d) {
  AnswerNo(d, {5801}, 2801);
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
  AnswerNo(d, {6201}, 6301);
}

void WalkNoEntrepreneursOffset(InterviewDriver& d) {
  // Not in the simplified tax system.
  AnswerNo(d, {6551}, 6601);
}

void WalkNoOtherItems(InterviewDriver& d) {
  ExpectWalkScreen(d, 6901);
  d.No();  // no early payment
  ExpectWalkScreen(d, 7003);  // an adult: item A1 does not apply
  d.Next();
  ExpectWalkScreen(d, 7101);
  d.No();  // resident all year
  ExpectWalkScreen(d, 7201);
  d.No();  // no family trust distribution
  ExpectWalkScreen(d, 7303);
}

void WalkNoMedicareLevyReduction(InterviewDriver& d) {
  AnswerNo(d, {7401}, 7501);
}

void WalkNoSpouseSummary(InterviewDriver& d) {
  ExpectWalkScreen(d, 7703);
  d.Next();
  ExpectWalkScreen(d, 7801);
}

void WalkNoStudyDebts(InterviewDriver& d) {
  ExpectWalkScreen(d, 7901);
  d.Next();
  ExpectWalkScreen(d, 7902);
  d.No();
  ExpectWalkScreen(d, 7904);
  d.No();
  ExpectWalkScreen(d, 8001);
}

}  // namespace ovix::testing
