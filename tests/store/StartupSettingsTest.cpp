/*
 * Checks what the program sets up at start: the text variables of the tax year, the number and
 * date formats, the command line switches and the choice of help file. Most of this lives in
 * globals, namely the variable list, the format settings, the vision flag and the hook, so the
 * fixture resets them around each test. InitTextVariables resets the formats, registers the year's
 * variables and then calls the hook, and the tests depend on that order. One test also reads the
 * README and the manual page, so a change to the switches can fail here until those texts follow.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "store/Format.h"
#include "store/StartupSettings.h"
#include "store/TextVariables.h"

namespace ovix {
namespace startupsettingstest_cpp {

// Clears the shared state both before and after a test, so neither leftovers from elsewhere nor a
// test that stops early can affect the next one.
class StartupSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TVariableManager::ResetVariables();
    VisionImpairedMode = false;
    SetInternalVariablesHook = nullptr;
  }
  void TearDown() override {
    TVariableManager::ResetVariables();
    VisionImpairedMode = false;
    // The format test installs a hook that captures a local variable by reference. It must be gone
    // once that test body has returned, or a later InitTextVariables would write to a dead
    // variable.
    SetInternalVariablesHook = nullptr;
    FormatSettings = AustralianFormatSettings();
  }
};

TEST_F(StartupSettingsTest, TheYearsVariablesInOrder) {
  InitTextVariables();
  // The whole list is compared, so a variable that is added, dropped or moved fails the test as
  // surely as a wrong value. Related entries must agree when the year changes: @TaxYear_YY is the
  // last two digits of @TaxYear, and @TaxYearDayCount covers 1 July 2006 to 30 June 2007, which is
  // 184 days to the end of December and 181 after it, 365 in all.
  const std::vector<std::string> expected = {
      "@TaxYear=2007",
      "@TaxYear_YY=07",
      "@LastYear=2006",
      "@LastYear_YY=06",
      "@LastYear2=2005",
      "@LastYear3=2004",
      "@LastYear4=2003",
      "@LastYear5=2002",
      "@LastYear6=2001",
      "@StartTaxYear=01/07/2006",
      "@StartTaxYear_Long=1 July 2006",
      "@EndTaxYear=30/06/2007",
      "@EndTaxYear_Long=30 June 2007",
      "@TaxYearDayCount=365",
      "@LastYearDayCount=365",
      "@StartLastYear_Long=1 July 2005",
      "@EndLastYear_Long=30 June 2006",
      "@NextYear=2008",
      "@NextYear_YY=08",
      "@NextYear2=2009",
      "@NextYear3=2010",
      "@NextYear4=2011",
      "@DateForBabyBonusInfoCorrect=2 June 2007",
      "@BabyBonusEligibilityStartDate=1 July 2001",
      "@BabyBonusEligibilityStartDate_Short=1/7/2001",
      "@BabyBonusEligibilityEndDate=30 June 2004",
      "@BabyBonusEligibilityEndDate_Short=30/6/2004",
      "@DayAfterBabyBonusEligibilityEndDate_Short=1/7/2004",
      "@DayAfterBabyBonusEligibilityEndDate_Long=1 July 2004",
      "@RefundOfFrankingCreditsApplicationYearsStart=2002",
      "@RefundOfFrankingCreditsApplicationYearsEnd=2006",
      "@LatestTFNNotificationDate=2 June 2007",
      "@DateToWhichFiscoraRecordsWillBeUpToDate=2 June 2007",
      "@DateFromWhichResidencyIsRequiredForDependentChildFTBEligibility=1 July 2003",
      "@DateLodgementDue=31 October 2007",
      "@LatestDateLodgementWillBeAccepted=31 October 2007",
      "@LatestLodgementDate=13 December 2004",
      "@HICCutOffDate=31 October 2005",
      "@FullTimeEducationRecentDiscontinuationDefinition=1 March 2007",
      "@HECSAndSFSSStatementIssueDate=1 June 2007",
      "@DateTaxPayable=21 November 2007",
      "@DateToWhichFiscoraRecordsIncludeHECSAndSFSS=31 May 2007",
      "@DatePensionAnnuity=1 July 2004",
      "@DateGiftEvent=1 January 2007",
      "@ResidentUnder18IncomeNotSalary=$1,333",
      "@MaxTaxableIncomeToReceiveMaxPETOForCodesSQJ=$19,454",
      "@MaxTaxableIncomeToReceiveMaxPETOForCodeI=$18,527",
      "@MaxTaxableIncomeToReceiveMaxPETOForCodeP=$16,147",
      "@MaxTaxableIncomeToReceiveMaxPETOForCodeLRK=$17,853",
      "@MaxTaxableIncomeToReceiveMaxPETOForCodeA=$16,995",
      "@MaxTaxableIncomeToReceiveMaxPETOForCodeM=$14,818",
      "@ThresholdForLodgementFromAllowanceOrPayment=$10,000",
      "@ThreshPETOForCodeSQJ=$21,637",
      "@ThreshPETO=$20,710",
      "@ThreshPETO2=$18,330",
      "@MaximumChildHousekeeperSNIToReceiveARebateIfAnotherDependent=$8,217",
      "@MaximumChildHousekeeperSNIToReceiveARebateIfNotAnotherDependent=$6,901",
      "@SeniorAustSSAgeMale=65",
      "@SeniorAustSSAgeFemale=63",
      "@SeniorAustVetAgeMale=60",
      "@SeniorAustVetAgeFemale=58",
      "@MaxTaxableIncomeToReceiveMaxSATOForCodeA=$24,867",
      "@MaxTaxableIncomeToReceiveMaxSATOForCodeBC=$23,600",
      "@MaxTaxableIncomeToReceiveMaxSATOForCodeDE=$20,680",
      "@MaximumSNIForChild=$1,785",
      "@MaximumSNIForChild_Plus1=$1,786",
      "@SNICutoffForNoReduction=$286",
      "@SNIPortionNotIncludedInReduction=$282",
      "@DependentsAllowableWeeklySNI=$28.92",
      "@EarliestDateForRecordingPeriodsOverseas=1 July 2003",
      "@MaxDependantsATI=$11,547",
      "@StartDateMaintenanceIncomeCredit=1 July 2000",
      "@EndDateMaintenanceIncomeCredit=30 June 2006",
      "@DependentChildAgeLimit=21",
      "@DependentChildAgeLimit:Ordinal=21st",
      "@DependentStudentAgeLimit=25",
      "@DependentStudentAgeLimit:Ordinal=25th",
      "@CCR_LimitPerChild=$4,096",
      "@ETO_UpperThreshold=$75,000.00",
      "@StartDateHELPAccumulated=1 June 2006",
      "@CGTResidencyThresholdDate=12 December 2006",
      "@CGTShortTermResidentThresholdDate=6 April 2006",
      "@VI_TaxEditAdditionalInfo=Press F8 for additional information",
  };
  EXPECT_EQ(TVariableManager::GetVariableList(), expected);
  // The hyphen and the full stop around the references are plain text and stay as they are.
  EXPECT_EQ(TVariableManager::ExpandVariables("Lodge by <@DateLodgementDue> for <@LastYear>-<@TaxYear_YY>."),
            "Lodge by 31 October 2007 for 2006-07.");
}

TEST_F(StartupSettingsTest, FormatsAreResetAndTheHookRunsLast) {
  // Both formats are set to something other than the expected result, so the checks below can pass
  // only if InitTextVariables puts them back.
  FormatSettings.DecimalSeparator = ',';
  FormatSettings.ShortDateFormat = "dd/mm/yyyy";
  std::size_t seenAtHook = 0;
  // The hook notes how many variables exist when it is called, then adds one of its own, which
  // must end up last in the list.
  SetInternalVariablesHook = [&] {
    seenAtHook = TVariableManager::GetVariableList().size();
    TVariableManager::SetVariable("#ShowTagsOnForms", "1");
  };
  InitTextVariables();
  EXPECT_EQ(FormatSettings.DecimalSeparator, '.');
  EXPECT_EQ(FormatSettings.ShortDateFormat, "d/MM/yyyy");
  EXPECT_EQ(seenAtHook, 83u);  // every variable of the year is in place
  EXPECT_EQ(TVariableManager::GetVariableList().back(), "#ShowTagsOnForms=1");
  // Registered again, the values are replaced in place.
  InitTextVariables();
  // The 83 variables of the year and the one from the hook make 84. The hook is still installed
  // and runs again; if names were appended instead of replaced, the list would hold 168.
  EXPECT_EQ(TVariableManager::GetVariableList().size(), 84u);
}

TEST_F(StartupSettingsTest, CommandLineSwitches) {
  struct Case {
    std::vector<std::string> params;
    bool vision;
  };
  // A switch is a slash and one letter in either case, at any place among the parameters. It must
  // match whole: "/VV", "V" and "-V" do nothing, and neither does an empty parameter.
  const Case cases[] = {
      {{}, false},
      {{"/S"}, false},
      {{"/s"}, false},
      {{"/V"}, true},
      {{"/v"}, true},
      {{"/S", "/v"}, true},
      {{"file.tax", "/V"}, true},
      {{"/VV"}, false},
      {{"V"}, false},
      {{"-V"}, false},
      {{""}, false},
  };
  for (const auto& c : cases) {
    // Without this, a flag set by the row before would carry over into this one.
    VisionImpairedMode = false;
    ProcessCommandLine(c.params);
    // The message avoids back() on an empty list, which would be undefined.
    EXPECT_EQ(VisionImpairedMode, c.vision) << (c.params.empty() ? "(none)" : c.params.back());
  }
  VisionImpairedMode = false;
  const char* argv[] = {"/V", "/S"};  // the program's own name is never read as a switch
  // Once the first element is skipped only "/S" is left, and the table above shows that it does
  // not touch the flag.
  ProcessCommandLine(2, argv);
  EXPECT_FALSE(VisionImpairedMode);
}

// A user who cannot see the screen starts from the README: every switch that changes what the
// program does (found by trying each letter) is named there and in the manual page, with the
// words a reader searches for.
TEST_F(StartupSettingsTest, EverySwitchThatActsIsNamedInTheReadmeAndTheManualPage) {
  // A file that cannot be opened reads as an empty string, which the two assertions below catch,
  // so a wrong path is not mistaken for a missing phrase.
  const auto read = [](const char* path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::string readme = read(OVIX_TEST_DATA_DIR "/../../README.md");
  const std::string manual = read(OVIX_TEST_DATA_DIR "/../../resources/desktop/ovix.1");
  ASSERT_FALSE(readme.empty());
  ASSERT_FALSE(manual.empty());
  int acting = 0;
  // Capitals are enough here, as the table in the test above covers small letters.
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    VisionImpairedMode = false;
    const std::string sw = std::string("/") + letter;
    ProcessCommandLine({sw});
    if (!VisionImpairedMode) continue;
    ++acting;
    // For "/V" the README must contain "ovix /V", and the manual page ".B /V", its bold markup.
    EXPECT_NE(readme.find("ovix " + sw), std::string::npos) << sw << ": the README does not say how to start with it";
    EXPECT_NE(readme.find("screen reader"), std::string::npos) << sw;
    EXPECT_NE(manual.find(".B " + sw), std::string::npos) << sw;
  }
  VisionImpairedMode = false;
  // The checks in the loop run only for a letter that acts, so without this count the test would
  // pass with nothing checked.
  EXPECT_GT(acting, 0) << "no switch acts: the screen-reader mode went unfound";
}

TEST_F(StartupSettingsTest, HelpFile) {
  // The process id keeps test runs at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() / ("ovix_help_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string folder = dir.string();
  // With no file in the folder, the name with the year comes back without a path.
  EXPECT_EQ(FindHelpFile("", folder), "ovix2007.hlp");
  std::ofstream(dir / "ovix.hlp") << "x";
  EXPECT_EQ(FindHelpFile("", folder), folder + "/ovix.hlp");
  std::ofstream(dir / "ovix2007.hlp") << "x";
  // The file with the year wins over the plain one made earlier, and a folder given with a closing
  // slash does not get a second one.
  EXPECT_EQ(FindHelpFile("", folder + "/"), folder + "/ovix2007.hlp");
  // The prefix goes between "ovix" and the year. Neither file in the folder carries it, so the
  // bare name is returned rather than a help file for the other mode.
  EXPECT_EQ(FindHelpFile("vi", folder), "ovixvi2007.hlp");
  std::filesystem::remove_all(dir);
  // Without a folder argument the result depends on the machine, so only its beginning is checked.
  EXPECT_EQ(FindHelpFile("").substr(0, 4), "ovix");
}

}  // namespace startupsettingstest_cpp
}  // namespace ovix
