#pragma once
// The error pass: empties the check message list and runs the nineteen error-check
// sections in their fixed order over the return.
#include <vector>

#include "checking/CheckTable.h"

namespace ovix {

// The sections of the error pass, in the order they run.
void CheckPersonalDetails();
void CheckIncomeItems();
void CheckDeductionItems();
void CheckTaxOffsetItems();
void CheckMedicareAndOtherItems();
void CheckBusinessItems();
void CheckListFieldCharacters();
void CheckAmendmentDetails();
void CheckMissingPaymentSummarySchedule();
void CheckEtpWorksheets();
void CheckPaymentSummarySchedule();
void CheckCapitalGainsSchedule();
void CheckCapitalAllowancesSchedule();
void CheckRentalWorksheets();
void CheckWorkExpenseSchedules();
void CheckScheduleBJ();
void CheckFamilyTaxBenefitSchedules();
void CheckBabyBonusWorksheets();
void ReportFirstReviewError();

// The checks of the first section, in order.
const CheckTable& PersonalDetailsChecks();

struct ErrorPassSection {
  const char* name;
  void (*run)();
};
// The nineteen sections in order.
const std::vector<ErrorPassSection>& ErrorPassSections();

// Runs the error pass; True when it found no error. With stopAtFirstSection the pass
// ends after the first section that added a line.
bool RunErrorEdits(bool stopAtFirstSection);
// The same over another list of sections.
bool RunErrorEditSections(bool stopAtFirstSection, const std::vector<ErrorPassSection>& sections);

}  // namespace ovix
