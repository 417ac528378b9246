#pragma once
// The printed Family Tax Benefit claim: its fixed pages ("FTB1" to "FTB7", "FTB9") print
// fields of the working area of a worksheet row loaded before each page, and its
// additional schedules one row of worksheet 27 a copy. `PrepareFTBSchedulePrint` lays
// the spouses, dependants, family profiles and return-to-work periods out in the rows
// and fields those pages print; each `AddFTB...Rows` fills worksheet 27 with the rows of
// one schedule. They rewrite worksheet rows of the claim in their print form: the print
// screen runs them on the claim and puts the claim back afterwards.
#include <string>

#include "store/FieldStore.h"

namespace ovix {

// One row of the return-to-work worksheet (kind 1333).
struct TReturnToWorkPeriod {
  int periodNumber = 0;     // 711
  int dependantNumber = 0;  // 712
  std::string stoppedWork{};  // 713
  std::string returnedToWork{};  // 714
  std::string code{};       // 715
  int spouseNumber = 0;     // 716 (0: the claimant)
  StringList otherIncomeDates{};  // 717: pairs of start and stop dates
};

// The claimant as the schedules name them: given names, family name, file number and date
// of birth.
std::string ClaimantIdentityText();

// Lays out the claim for printing (nothing without the claimant's row, kind 20). A claim
// holding a text that does not convert (a date, an amount, a return-to-work list of an odd
// number of dates) is refused with one message that says where, before anything is
// written; false then.
bool PrepareFTBSchedulePrint();

// The rows of the schedules "FTB8scMP" (maintenance received beyond what the claim's pages
// hold), "FTBMATsc" (maintenance action tests beyond the first), "FTBPOSsc" (periods
// overseas beyond the first two) and "FTBOERI" (other employment related income beyond
// the first two dates). Each empties worksheet 27 first.
void AddFTBMaintenanceIncomeRows();
void AddFTBMaintenanceActionTestRows();
void AddFTBPeriodsOverseasRows();
void AddFTBOtherEmploymentIncomeRows();

}  // namespace ovix
