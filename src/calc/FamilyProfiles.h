#pragma once
// The family profiles and maintenance payers of the Family Tax Benefit claim, and
// `PrepareFTBWorksheets`, which derives them (and the other worksheet data the printed
// claim, the checks and the lodgment file need) from the family module's answers. It
// runs before every check pass and around the printing of the claim.
#include <set>
#include <string>
#include <vector>

#include "calc/FamilyBenefitDays.h"

namespace ovix {

// One run of days in which a dependant counted within a family profile, with the same
// status codes ("S" full-time education, "B" the run ends on the day of death) and shared
// care.
struct TDependantPeriod {
  int dependantNumber = 0;  // row index in kind 22 + 1
  std::string dependantName;
  int startDate = 0;
  int endDate = 0;
  std::string statusCodes;
  int sharedCare = 0;
  bool operator==(const TDependantPeriod&) const = default;
};

// One run of days with the same spouse and agreed percentage.
struct TFamilyProfile {
  int spouseNumber = 0;  // spouse row index + 1; 0 for no spouse
  std::string spouseName;  // or "No Spouse"
  int startDate = 0;
  int endDate = 0;
  int agreedPercentage = 100;
  std::vector<TDependantPeriod> dependantPeriods;
};
using TAllFamilyProfiles = std::vector<TFamilyProfile>;

// One run of days of maintenance from one payer to one recipient (0 the claimant, n the
// spouse of row n), with the sum of its daily shares.
struct TPayer {
  int payerNumber = 0;
  int recipient = 0;
  int startDate = 0;
  int endDate = 0;
  Extended amount = 0;
};
using TPayersArray = std::vector<TPayer>;

// The profiles of the year, in order of their start, each with its dependant periods;
// profiles in which no dependant counts are left out.
TAllFamilyProfiles BuildFamilyProfiles(const TFamilyClaim& claim);

// The maintenance received over the year, payers renumbered from 1 for each recipient.
// The spouse rows (indexes from 0) that lacked some income detail on a day the test
// asked about are added to `spousesMissingIncome` when it is given.
TPayersArray BuildPayers(const TFamilyClaim& claim, std::set<int>* spousesMissingIncome = nullptr);

// Derives the claim's worksheet data: the spouse at 30 June (1109 of kind 19), the
// family profiles (kind 26), the claimant's row (kind 20) with the maintenance received,
// each spouse's number and maintenance (1110, 1107, 1108), and each dependant's
// multiple-birth code and number (733, 1107). Without the claimant's income details
// (1246 to 1248) only the claimant's row is cleared. A claim holding a text that is not a
// date or amount where one belongs is refused with one message that says where, and
// nothing is written; false then. The return counts as changed only when the data changed.
bool PrepareFTBWorksheets();

}  // namespace ovix
