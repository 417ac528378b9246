/*
 * Fixes the process-wide state that start-up needs: the number and date formats, the named texts
 * that help topics and labels expand, the screen-reader flag and the help file's name.
 * InitTextVariables is the centre: it sets the formats, installs the help expander, registers the
 * variables and runs the optional hook last. The command line and the help file lookup do not
 * depend on it or on each other.
 */
#include "store/StartupSettings.h"

#include <filesystem>
#include <system_error>

#include "platform/LibraryFolder.h"
#include "platform/Shell.h"
#include "store/Dates.h"
#include "store/Format.h"
#include "store/IncomeYear.h"
#include "store/TextVariables.h"

namespace ovix {

bool VisionImpairedMode = false;
std::function<void()> SetInternalVariablesHook;

namespace startupsettings_cpp {

// Asks for no decimals, for the whole-dollar figures; Money2 names no precision and so leaves the
// decimals to the format's default.
std::string Money0(Extended v) { return Format("%.0m", {v}); }
std::string Money2(Extended v) { return Format("%m", {v}); }
std::string ShortDate(int d) { return dates::FormatDate("d/m/yyyy", d); }
std::string Int(long long v) { return IntToStr(v); }

}  // namespace startupsettings_cpp

void SetAustralianFormats() { FormatSettings = AustralianFormatSettings(); }

void SetTextVariable(std::string_view name, std::string_view value) {
  TVariableManager::SetVariable(name, value, vtMarkup);
}

// The values are texts fixed at the moment of the call, so a later change of TaxYear or of the
// formats shows only after another call. Values built from TaxYear or from the date functions
// follow the income year; the dates and amounts written out as literals do not, and have to be
// edited by hand for another year.
void InitTextVariables() {
  using namespace startupsettings_cpp;
  // Comes first so that the formats are in place before any amount or date below is turned into
  // text. The expander installed next looks the variables up each time it is called, so it can be
  // installed before they are set.
  SetAustralianFormats();
  // The help topics show the figures of the year from these variables.
  platform::InstallHelpTextExpander([](const std::string& text) { return TVariableManager::ExpandVariables(text); });
  const int startYear = StartTaxYearDate();
  const int endYear = EndTaxYearDate();
  const int startLast = LastYearStartDate();
  const int endLast = LastYearEndDate();

  // The neighbouring years are offsets from TaxYear: with a TaxYear of 2007, @LastYear6 is 2001
  // and @NextYear4 is 2011.
  SetTextVariable("@TaxYear", Int(TaxYear));
  SetTextVariable("@TaxYear_YY", ShortYearText(TaxYear));
  SetTextVariable("@LastYear", Int(TaxYear - 1));
  SetTextVariable("@LastYear_YY", ShortYearText(TaxYear - 1));
  SetTextVariable("@LastYear2", Int(TaxYear - 2));
  SetTextVariable("@LastYear3", Int(TaxYear - 3));
  SetTextVariable("@LastYear4", Int(TaxYear - 4));
  SetTextVariable("@LastYear5", Int(TaxYear - 5));
  SetTextVariable("@LastYear6", Int(TaxYear - 6));
  // The short form is a constant of its own, while the long form is built from the serial date;
  // the two have to name the same day. The same holds for the end of the year.
  SetTextVariable("@StartTaxYear", StartTaxYearText);
  SetTextVariable("@StartTaxYear_Long", LongDateText(startYear));
  SetTextVariable("@EndTaxYear", EndTaxYearText);
  SetTextVariable("@EndTaxYear_Long", LongDateText(endYear));
  // Both the first and the last day count, hence the 1: from 1 July 2006 to 30 June 2007 the
  // serial numbers differ by 364, which makes 365 days. A leap day is counted without a special
  // case.
  SetTextVariable("@TaxYearDayCount", Int(endYear - startYear + 1));
  SetTextVariable("@LastYearDayCount", Int(endLast - startLast + 1));
  SetTextVariable("@StartLastYear_Long", LongDateText(startLast));
  SetTextVariable("@EndLastYear_Long", LongDateText(endLast));
  SetTextVariable("@NextYear", Int(TaxYear + 1));
  SetTextVariable("@NextYear_YY", ShortYearText(TaxYear + 1));
  SetTextVariable("@NextYear2", Int(TaxYear + 2));
  SetTextVariable("@NextYear3", Int(TaxYear + 3));
  SetTextVariable("@NextYear4", Int(TaxYear + 4));
  SetTextVariable("@DateForBabyBonusInfoCorrect", "2 June 2007");
  SetTextVariable("@BabyBonusEligibilityStartDate", LongDateText(BabyBonusEligibilityStartDate()));
  SetTextVariable("@BabyBonusEligibilityStartDate_Short", ShortDate(BabyBonusEligibilityStartDate()));
  SetTextVariable("@BabyBonusEligibilityEndDate", LongDateText(BabyBonusEligibilityEndDate()));
  SetTextVariable("@BabyBonusEligibilityEndDate_Short", ShortDate(BabyBonusEligibilityEndDate()));
  // Adding 1 to the serial day number carries over month and year ends by itself: the day after 30
  // June comes out as 1 July.
  SetTextVariable("@DayAfterBabyBonusEligibilityEndDate_Short", ShortDate(BabyBonusEligibilityEndDate() + 1));
  SetTextVariable("@DayAfterBabyBonusEligibilityEndDate_Long", LongDateText(BabyBonusEligibilityEndDate() + 1));
  SetTextVariable("@RefundOfFrankingCreditsApplicationYearsStart", Int(2002));
  SetTextVariable("@RefundOfFrankingCreditsApplicationYearsEnd", Int(2006));
  SetTextVariable("@LatestTFNNotificationDate", "2 June 2007");
  SetTextVariable("@DateToWhichFiscoraRecordsWillBeUpToDate", "2 June 2007");
  SetTextVariable("@DateFromWhichResidencyIsRequiredForDependentChildFTBEligibility",
                  LongDateText(FTBChildResidencyStartDate()));
  SetTextVariable("@DateLodgementDue", "31 October 2007");
  SetTextVariable("@LatestDateLodgementWillBeAccepted", "31 October 2007");
  SetTextVariable("@LatestLodgementDate", "13 December 2004");
  SetTextVariable("@HICCutOffDate", "31 October 2005");
  SetTextVariable("@FullTimeEducationRecentDiscontinuationDefinition", "1 March 2007");
  SetTextVariable("@HECSAndSFSSStatementIssueDate", "1 June 2007");
  SetTextVariable("@DateTaxPayable", "21 November 2007");
  SetTextVariable("@DateToWhichFiscoraRecordsIncludeHECSAndSFSS", "31 May 2007");
  SetTextVariable("@DatePensionAnnuity", "1 July 2004");
  SetTextVariable("@DateGiftEvent", "1 January 2007");
  SetTextVariable("@ResidentUnder18IncomeNotSalary", Money0(1333));
  SetTextVariable("@MaxTaxableIncomeToReceiveMaxPETOForCodesSQJ", Money0(19454));
  SetTextVariable("@MaxTaxableIncomeToReceiveMaxPETOForCodeI", Money0(18527));
  SetTextVariable("@MaxTaxableIncomeToReceiveMaxPETOForCodeP", Money0(16147));
  SetTextVariable("@MaxTaxableIncomeToReceiveMaxPETOForCodeLRK", Money0(17853));
  SetTextVariable("@MaxTaxableIncomeToReceiveMaxPETOForCodeA", Money0(16995));
  SetTextVariable("@MaxTaxableIncomeToReceiveMaxPETOForCodeM", Money0(14818));
  SetTextVariable("@ThresholdForLodgementFromAllowanceOrPayment", Money0(10000));
  SetTextVariable("@ThreshPETOForCodeSQJ", Money0(21637));
  SetTextVariable("@ThreshPETO", Money0(20710));
  SetTextVariable("@ThreshPETO2", Money0(18330));
  SetTextVariable("@MaximumChildHousekeeperSNIToReceiveARebateIfAnotherDependent", Money0(8217));
  SetTextVariable("@MaximumChildHousekeeperSNIToReceiveARebateIfNotAnotherDependent", Money0(6901));
  SetTextVariable("@SeniorAustSSAgeMale", Int(65));
  SetTextVariable("@SeniorAustSSAgeFemale", Int(63));
  SetTextVariable("@SeniorAustVetAgeMale", Int(60));
  SetTextVariable("@SeniorAustVetAgeFemale", Int(58));
  SetTextVariable("@MaxTaxableIncomeToReceiveMaxSATOForCodeA", Money0(24867));
  SetTextVariable("@MaxTaxableIncomeToReceiveMaxSATOForCodeBC", Money0(23600));
  SetTextVariable("@MaxTaxableIncomeToReceiveMaxSATOForCodeDE", Money0(20680));
  SetTextVariable("@MaximumSNIForChild", Money0(1785));
  // Written out rather than derived from the line above, so the two amounts must be changed
  // together to stay one dollar apart.
  SetTextVariable("@MaximumSNIForChild_Plus1", Money0(1786));
  SetTextVariable("@SNICutoffForNoReduction", Money0(286));
  SetTextVariable("@SNIPortionNotIncludedInReduction", Money0(282));
  // The L suffix makes the literal a long double, so the cents are not first rounded to a double.
  // It is a weekly amount with cents, hence Money2.
  SetTextVariable("@DependentsAllowableWeeklySNI", Money2(28.92L));
  SetTextVariable("@EarliestDateForRecordingPeriodsOverseas", LongDateText(EarliestOverseasPeriodDate()));
  SetTextVariable("@MaxDependantsATI", Money0(11547));
  SetTextVariable("@StartDateMaintenanceIncomeCredit", "1 July 2000");
  SetTextVariable("@EndDateMaintenanceIncomeCredit", "30 June 2006");
  SetTextVariable("@DependentChildAgeLimit", Int(21));
  // The ending is part of the format and suits only this number: 21 gives "21st", 25 below gives
  // "25th". A new age limit needs its ending checked too, and the plain number in the variable
  // before it changed.
  SetTextVariable("@DependentChildAgeLimit:Ordinal", Format("%dst", {21LL}));
  SetTextVariable("@DependentStudentAgeLimit", Int(25));
  SetTextVariable("@DependentStudentAgeLimit:Ordinal", Format("%dth", {25LL}));
  SetTextVariable("@CCR_LimitPerChild", Money0(4096));
  SetTextVariable("@ETO_UpperThreshold", Money2(75000));
  SetTextVariable("@StartDateHELPAccumulated", "1 June 2006");
  SetTextVariable("@CGTResidencyThresholdDate", LongDateText(CGTResidencyThresholdDate()));
  SetTextVariable("@CGTShortTermResidentThresholdDate", LongDateText(CGTShortTermResidentThresholdDate()));
  SetTextVariable("@VI_TaxEditAdditionalInfo", "Press F8 for additional information");

  // Calling an empty std::function throws, hence the test. Running last lets the hook replace
  // variables set above.
  if (SetInternalVariablesHook) SetInternalVariablesHook();
}

// Switches only turn the mode on: a list without "/V" leaves VisionImpairedMode as it was.
void ProcessCommandLine(const std::vector<std::string>& params) {
  for (const auto& p : params) {
    // Only a slash and one character count, so "-v", "/VI" and file names are passed over. The
    // length test also keeps p[0] and p[1] within the text.
    if (p.size() != 2 || p[0] != '/') continue;
    // Setting bit 0x20 folds capitals to small letters: 'V' (0x56) becomes 'v' (0x76).
    const char c = static_cast<char>(p[1] | 0x20);
    if (c == 'v') VisionImpairedMode = true;
    // "/S" is accepted and has no effect.
  }
}

void ProcessCommandLine(int argc, const char* const* argv) {
  std::vector<std::string> params;
  for (int i = 1; i < argc; ++i) {
    // A null entry is skipped because a std::string cannot be built from a null pointer.
    if (argv[i]) params.emplace_back(argv[i]);
  }
  ProcessCommandLine(params);
}

std::string FindHelpFile(std::string_view suffix, const std::string& programFolder) {
  std::string folder = programFolder;
  // An empty folder gets no slash, which would point at the root; the names are then looked up in
  // the current folder.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  // The year is a literal here, not taken from TaxYear, so it needs changing with the income year.
  // A suffix "abc" gives "ovixabc2007.hlp", then "ovixabc.hlp".
  const std::string yearName = "ovix" + std::string(suffix) + "2007" + ".hlp";
  const std::string plainName = "ovix" + std::string(suffix) + ".hlp";
  // With an error code, a folder that cannot be examined counts as holding no file instead of
  // raising an exception.
  std::error_code ec;
  if (std::filesystem::is_regular_file(folder + yearName, ec)) return folder + yearName;
  if (std::filesystem::is_regular_file(folder + plainName, ec)) return folder + plainName;
  return yearName;
}

std::string FindHelpFile(std::string_view suffix) { return FindHelpFile(suffix, platform::ProgramFolder()); }

}  // namespace ovix
