/*
 * Drives the interview's first income items by pressing Yes, No and Next, choosing from lists and
 * filling tables, with the screen number checked before each step. The teacher's stretch runs from
 * 501 and leaves off where the government payments stretch begins, at 801, so those two chain in
 * that order. The receptionist's stretch covers 501 to 901 by itself. Both salary stretches enter
 * through the same helper, which stops at the table of payers.
 */
#include <QCheckBox>
#include <QComboBox>
#include <gtest/gtest.h>

#include "screens/income/IncomeScreenSupport.h"
#include "screens/walk/WalkStretches.h"
#include "shell/ChildForm.h"
#include "shell/XGrid.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

namespace walksalarytopensions_cpp {

// On a mismatch the failure carries the last message the interview gave, if there was one.
void ExpectScreen(InterviewDriver& d, int id) {
  ASSERT_EQ(d.ScreenId(), id) << (d.Messages().empty() ? std::string() : d.Messages().back());
}

// Text the list lacks gives index -1 from findText, which clears the selection and fails the last
// check.
void Choose(InterviewDriver& d, const char* combo, const char* text) {
  auto* c = d.Screen()->findChild<QComboBox*>(combo);
  ASSERT_NE(c, nullptr) << combo;
  c->setCurrentIndex(c->findText(text));
  ASSERT_GE(c->currentIndex(), 0) << text;
}

// The click toggles the box, so it must start unticked to end ticked.
void Click(InterviewDriver& d, int field) {
  auto* box = qobject_cast<QCheckBox*>(d.Control(field));
  ASSERT_NE(box, nullptr) << field;
  box->click();
}

void FillTable(InterviewDriver& d, const std::vector<std::vector<std::string>>& rows) {
  shell::TXGrid* grid = ScreenGrid(d.Screen());
  ASSERT_NE(grid, nullptr);
  FillGrid(grid, rows);
}

// Item 1 from its question (501) to the table of payers (504), with the occupation.
void ToPayerTable(InterviewDriver& d, const char* occupation) {
  ExpectScreen(d, 501);
  d.Yes();
  ExpectScreen(d, 502);
  d.Next();
  ExpectScreen(d, 503);
  Choose(d, "cmbBroad", occupation);
  d.Next();
  ExpectScreen(d, 504);
}

}  // namespace walksalarytopensions_cpp

void WalkSalaryToTerminationPayments(InterviewDriver& d) {
  using namespace walksalarytopensions_cpp;
  // A fatal failure returns only from the helper it happens in, so the wrapper is what stops this
  // stretch too.
  ASSERT_NO_FATAL_FAILURE(ToPayerTable(d, "Secondary school teacher"));
  // The last column is the tax withheld: 11000 on the first payer's 52000, none on the second's
  // 4000.
  FillTable(d, {{"51824753556", "Hill High School", "52000", "", "", "", "11000"},
                {"", "Coaching Club", "4000", "", "", "", "0"}});
  d.Next();
  ExpectScreen(d, 601);
  d.Yes();
  ExpectScreen(d, 602);
  FillTable(d, {{"Car allowance", "800", "100"}});
  d.Next();
  ExpectScreen(d, 701);
  d.Yes();
  ExpectScreen(d, 702);
  d.Type(710, "Valley College");
  Click(d, 730);  // the payer's summary
  Click(d, 715);  // an employer's payment
  d.Type(713, "15/03/2007");
  d.Type(714, "4200");
  d.Type(732, "01/02/1995");
  d.Type(719, "0");
  d.Type(720, "4425");
  d.Type(725, "1000");
  d.Type(728, "20000");
  d.Next();
  ExpectScreen(d, 703);
  // The screen this leads to is checked by the stretch that follows, which starts by expecting
  // 801.
  d.No();
}

void WalkGovernmentPaymentsToFringeBenefits(InterviewDriver& d) {
  using namespace walksalarytopensions_cpp;
  ExpectScreen(d, 801);
  d.No();
  ExpectScreen(d, 901);
  d.No();
  ExpectScreen(d, 1001);
  d.Yes();
  ExpectScreen(d, 1002);
  // This puts a pension of item 7 on file, which item T4 later needs before it asks its question
  // at 5706.
  FillTable(d, {{"Alpha Super pension", "6000", "900"}});
  d.Next();
  ExpectScreen(d, 1101);
  d.No();
  ExpectScreen(d, 1201);
  d.No();
}

void WalkWagesAndSicknessAllowance(InterviewDriver& d) {
  using namespace walksalarytopensions_cpp;
  ASSERT_NO_FATAL_FAILURE(ToPayerTable(d, "Receptionist"));
  FillTable(d, {{"51824753556", "Alice Springs Clinic", "18000", "", "", "", "1500"}});
  d.Next();
  ExpectScreen(d, 601);
  d.No();
  ExpectScreen(d, 701);
  d.No();
  ExpectScreen(d, 801);
  d.Yes();
  ExpectScreen(d, 802);
  FillTable(d, {{"Sickness allowance", "2000", "200"}});
  d.Next();
  ExpectScreen(d, 803);  // the beneficiary tax offset is worked out in the estimate
  d.Next();
  ExpectScreen(d, 901);
}

}  // namespace ovix::testing
