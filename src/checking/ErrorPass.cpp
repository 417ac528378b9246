/*
 * Keeps the fixed order of the error-check sections and runs such a list over an emptied message
 * list. Sections return nothing: their only result here is what they leave in ValidationMessages,
 * which decides both the early stop and the final answer. The full pass is the general runner
 * applied to the fixed list.
 */
#include "checking/ErrorPass.h"

#include "checking/CheckMessages.h"

namespace ovix {

const std::vector<ErrorPassSection>& ErrorPassSections() {
  static const std::vector<ErrorPassSection> sections = {
      {"CheckPersonalDetails", CheckPersonalDetails},
      {"CheckIncomeItems", CheckIncomeItems},
      {"CheckDeductionItems", CheckDeductionItems},
      {"CheckTaxOffsetItems", CheckTaxOffsetItems},
      {"CheckMedicareAndOtherItems", CheckMedicareAndOtherItems},
      {"CheckBusinessItems", CheckBusinessItems},
      {"CheckListFieldCharacters", CheckListFieldCharacters},
      {"CheckAmendmentDetails", CheckAmendmentDetails},
      {"CheckMissingPaymentSummarySchedule", CheckMissingPaymentSummarySchedule},
      {"CheckEtpWorksheets", CheckEtpWorksheets},
      {"CheckPaymentSummarySchedule", CheckPaymentSummarySchedule},
      {"CheckCapitalGainsSchedule", CheckCapitalGainsSchedule},
      {"CheckCapitalAllowancesSchedule", CheckCapitalAllowancesSchedule},
      {"CheckRentalWorksheets", CheckRentalWorksheets},
      {"CheckWorkExpenseSchedules", CheckWorkExpenseSchedules},
      {"CheckScheduleBJ", CheckScheduleBJ},
      {"CheckFamilyTaxBenefitSchedules", CheckFamilyTaxBenefitSchedules},
      {"CheckBabyBonusWorksheets", CheckBabyBonusWorksheets},
      {"ReportFirstReviewError", ReportFirstReviewError},
  };
  return sections;
}

bool RunErrorEditSections(bool stopAtFirstSection, const std::vector<ErrorPassSection>& sections) {
  ResetValidationMessages();
  for (const auto& section : sections) {
    section.run();
    // Looked at between sections, so the section that adds the first line still runs to its end
    // and only the later ones are left out.
    if (stopAtFirstSection && !ValidationMessages.empty()) return false;
  }
  return ValidationMessages.empty();
}

bool RunErrorEdits(bool stopAtFirstSection) { return RunErrorEditSections(stopAtFirstSection, ErrorPassSections()); }

}  // namespace ovix
