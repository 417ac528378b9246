#pragma once
// The dispatch table of the interview: which screen class each screen number shows.
// Each screen file has one registration function; RegisterAllScreens calls them all.
#include <functional>
#include <map>
#include <string>
#include <vector>

class QWidget;

namespace ovix::shell {

class TChildForm;

struct CatalogueEntry {
  int id;
  const char* className;  // "" where the class is chosen when the screen is created
};

// The single screen numbers (603 of them); the module ranges come on top.
const std::vector<CatalogueEntry>& CatalogueEntries();
// Single numbers plus the three module ranges.
int CatalogueEntryCount();
// Every class name the catalogue can create, the conditional ones included.
std::vector<std::string> CatalogueClassNames();

struct CatalogueChoice {
  bool found = false;      // the number is in the catalogue
  bool module = false;     // it belongs to a module library
  std::string className;   // the class to create
  int screenId = 0;        // the number the screen is shown as (conditional entries change it)
};
// Whether a number is a screen of the interview: one of the catalogue, of a module range
// or a test's fixture screen.
bool IsInterviewScreen(int screenId);
// The class for a screen number, after the special and conditional rules.
CatalogueChoice ChooseScreenClass(int screenId);
// Whether the interview can show screen `screenId` as it stands: a number of the catalogue
// (or a test's fixture screen) outside the module libraries whose class is built.
bool CanShowScreen(int screenId);

using TScreenFactory = std::function<TChildForm*(QWidget* owner)>;
// Registers the class of a screen of the catalogue, once: a name the catalogue does not
// list, or one registered already, is refused (std::logic_error), so that no other class
// can stand in a screen's place under its name, in the program or in a test.
void RegisterScreenClass(const std::string& className, TScreenFactory factory);
bool IsScreenClassRegistered(const std::string& className);
// Registers a screen class whose constructor takes the owner and then `args` (a screen
// kind used for several items registers once per item, with that item's data).
template <class T, class... Args>
void RegisterScreen(const char* className, Args... args) {
  RegisterScreenClass(className, [className, args...](QWidget* owner) -> TChildForm* {
    auto* s = new T(owner, args...);
    s->ClassName = className;
    s->AfterCreate();
    return s;
  });
}
// Creates a registered class; nullptr when no class of that name is built.
TChildForm* CreateScreenOfClass(const std::string& className, QWidget* owner);
// Registers every screen file's classes (once).
void RegisterAllScreens();
// The registered classes as a whole, as they stand: a test that takes a class away, to see
// what the program does without it, puts them back afterwards. A saved registry can only
// lose classes, never gain one.
class TScreenRegistry {
 public:
  void erase(const std::string& className) { classes_.erase(className); }

 private:
  friend TScreenRegistry SaveScreenRegistry();
  friend void RestoreScreenRegistry(TScreenRegistry saved);
  std::map<std::string, TScreenFactory> classes_;
};
TScreenRegistry SaveScreenRegistry();
void RestoreScreenRegistry(TScreenRegistry saved);

// Screens that a test builds to exercise the interview itself (a behaviour no screen of
// the program has) run in sections of their own, 90 to 99 (numbers 9001 to 9999, none a
// section's sub-screen 0), under class names that begin with "TFixture": nothing of the
// program is replaced, and nothing shown can be taken for a screen of the program. Any
// other number or name is refused (std::invalid_argument). RemoveFixtureScreens takes
// them all away again.
inline constexpr int FixtureSection = 90;
void AddFixtureScreen(int screenId, const std::string& className, TScreenFactory factory);
void RemoveFixtureScreens();

// The registration functions of the screen files.
void RegisterEndOfInterviewScreens();
void RegisterWorkCarScreens();
void RegisterWorkTravelClothingScreens();
void RegisterSelfEducationScreens();
void RegisterSimpleDeductionItemScreens();
void RegisterPersonalSuperScreens();
void RegisterUndeductedPurchasePriceScreens();
void RegisterUppScheduleScreen();
void RegisterOtherWorkExpensesScreens();
void RegisterPriorYearLossesScreens();
void RegisterDepreciatingAssetScreen();
void RegisterCostBaseIndexationScreen();
void RegisterDepreciationListScreens();
void RegisterDepreciationSummaryScreens();
void RegisterLowValuePoolScreens();
void RegisterProjectPoolScreens();
void RegisterOccupationSummaryScreen();
void RegisterLodgeScreen();
void RegisterVerificationScreens();
void RegisterMedicareIdentityForms();
void RegisterMedicareCardScreen();
void RegisterChildCareBenefitScreen();
void RegisterLodgmentOutcomeScreens();
void RegisterWelcomeScreens();
void RegisterPersonalDetailsScreens();
void RegisterBusinessIncomeScreens();
void RegisterBusinessLabelScreens();
void RegisterDeferredLossScreens();
void RegisterRolloverScreens();
void RegisterUpdateScreens();
void RegisterImportScreens();
void RegisterLodgingRequirementScreens();
void RegisterSalaryWagesScreens();
void RegisterSimplifiedTaxSystemScreens();
void RegisterReviewScreens();
void RegisterPrintScreen();
void RegisterMissingModuleScreen();
void RegisterSummaryScreens();
void RegisterDependantOffsetScreens();
void RegisterSpousePartYearScreen();
void RegisterSpouseSummaryScreens();
void RegisterZoneOffsetScreens();
void RegisterZoneBaseAmountScreens();
void RegisterMedicalExpensesQuestion();
void RegisterOtherOffsetScreens();
void RegisterSuperPensionOffsetScreens();
void RegisterSeniorOffsetScreens();
void RegisterPensionerOffsetEntryScreens();
void RegisterPrivateHealthInsuranceScreens();
void RegisterMedicalExpensesScreens();
void RegisterSpouseSuperContributionsScreens();
void RegisterDependentRelativesScreens();
void RegisterLandcareScreens();
void RegisterMatureAgeWorkerScreen();
void RegisterOtherPensionsScreens();
void RegisterGovernmentPaymentsScreens();
void RegisterSpouseAndBankScreens();
void RegisterForeignEntitiesScreens();
void RegisterForeignSourceIncomeScreens();
void RegisterRentScreens();
void RegisterOtherIncomeScreens();
void RegisterPrefillWizardScreens();
void RegisterPrefillPasswordScreen();
void RegisterDownloadStatusScreens();
void RegisterFarmManagementDepositsScreens();
void RegisterInterestScreens();
void RegisterDividendScreens();
void RegisterManagedFundScreens();
void RegisterPartnershipTrustScreens();
void RegisterPersonalServicesIncomeScreens();
void RegisterCapitalGainsScreens();
void RegisterEntrepreneursOffsetScreens();
void RegisterEarlyPaymentInterestScreens();
void RegisterUnder18Screens();
void RegisterPartYearThresholdScreens();
void RegisterFamilyTrustDistributionTaxScreens();
void RegisterMedicareLevyScreens();
void RegisterExemptionDaysScreens();
void RegisterSurchargeScreens();
void RegisterSurchargeSpouseScreen();
void RegisterMedicareSummaryScreen();
void RegisterStudyDebtScreens();
void RegisterBabyBonusClaimScreens();
void RegisterBabyBonusDetailsScreens();
void RegisterBabyBonusTransferScreens();
void RegisterBabyBonusDownloadScreens();
void RegisterAutoCompletionScreens();
void RegisterFamilyTaxBenefitScreens();
void RegisterChildCareRebateScreens();
void RegisterChildCareTransferScreen();

}  // namespace ovix::shell
