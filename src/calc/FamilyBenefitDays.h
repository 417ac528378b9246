#pragma once
// The Family Tax Benefit day tests: for one day of the income year, whether the
// claimant's family circumstances qualify and whether a dependant counts as an FTB child.
// They are asked for every day from 1 July 2006 to 30 June 2007 by the builders of the
// family profiles and the maintenance payers (calc/FamilyProfiles.h).
//
// The tests run on the claim as read once from the store (`ReadFamilyClaim`): every date,
// amount and percentage of the claim is converted there, so a claim that holds a text
// that is no date or amount is refused before anything is worked out or written.
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "store/Rounding.h"

namespace ovix {

// Profiles (the family make-up of each part of the year) and maintenance (what was
// received) ask the same tests with different rules.
enum class TFtbPurpose { Profile, Maintenance };

// An answer of the family module to a yes/no question: only whether it is 1 (No) counts;
// the module answers Yes with 2.
enum class TFtbAnswer { Empty, One, Other };

// The dates the rules fall back on (serial days).
int FtbNoEarlyDate();                // 1 January 1900
int FtbNoLateDate();                 // 1 January 3000

// One pair of a list of periods overseas; a blank date is absent.
struct TFtbTravel {
  std::optional<int> departure;
  std::optional<int> ret;
};

// One change of a dependant's circumstances (field 732: date, event, value). The date is
// read for the events the tests know; others keep none.
struct TFtbEvent {
  std::optional<int> date;
  std::string text;
  std::string value;
};

// One group of a maintenance list: the recipient (dependants' lists only), the payer, the
// period, the amount and, for capitalised maintenance, the percentage (else 100).
struct TFtbMaintenance {
  std::string recipient;
  std::string payer;
  int from = 0;
  int to = 0;
  Extended amount = 0;
  Extended percent = 100;
};

struct TFtbMaritalPeriod {
  std::string name;  // the spouse, "Single" or "Widowed"
  int from = 0;
  int to = 0;
  std::optional<int> agreedPercent;
};

struct TFtbResidencyPeriod {
  std::string status;
  int from = 0;
  int to = 0;
};

struct TFtbExclusion {
  std::string person;  // "You", "the taxpayer" or a spouse's name
  int from = 0;
  std::optional<int> to;  // a blank end excludes no day
};

struct TFtbSpouse {
  int rowKey = 0;
  std::string name;            // 710
  bool incomeComplete = true;  // fields 717 to 722 all filled
  bool ownMaintenance = false;  // field 1106 is "1"
  std::vector<TFtbMaintenance> maintenance;  // 729
  std::vector<TFtbMaintenance> capitalised;  // 728
};

struct TFtbDependant {
  int rowKey = 0;
  std::string name;  // 710
  int birth = 0;     // 713
  // The answers of fields 715, 728, 730, 731 and 1104.
  std::map<int, TFtbAnswer> answers;
  bool fullTimeThroughout = false;  // 734 filled
  std::optional<int> sharedCare;    // 727
  std::vector<TFtbEvent> events;    // 732
  std::vector<TFtbTravel> overseas;  // 747
  bool permanentDepartureRule = false;  // 1101 filled
  std::optional<int> absenceStart;      // 1137
  Extended income = 0;                  // for the income test
  std::vector<TFtbMaintenance> maintenance;  // 744
  std::vector<TFtbMaintenance> capitalised;  // 743
};

// The claim as the day tests read it.
struct TFamilyClaim {
  std::vector<TFtbTravel> overseas;  // 1249
  bool maritalListed = false;        // 1250 holds text
  std::vector<TFtbMaritalPeriod> marital;
  bool spouseByChecks = false;  // 1255 and 1275 both checked
  std::vector<std::pair<int, int>> assistanceOffice;  // 1252
  bool residentWholeYear = false;                     // 1268 is 1
  std::vector<TFtbResidencyPeriod> residency;         // 1266
  bool departureTested = false;                       // 1289
  bool exclusionsApply = false;                       // 1290
  std::vector<TFtbExclusion> exclusions;              // 1291
  std::vector<TFtbMaintenance> maintenance;           // 1261
  std::vector<TFtbMaintenance> capitalised;           // 1260
  std::vector<std::string> payers;                    // 1264
  std::vector<TFtbSpouse> spouses;                    // rows of kind 19
  std::vector<TFtbDependant> dependants;              // rows of kind 22
};

// A text of the claim that is no date, amount or whole number where one belongs.
class EFamilyClaimData : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the claim from the store. Raises EFamilyClaimData, whose text names the item and
// where it stands, for the first text that does not convert.
TFamilyClaim ReadFamilyClaim();

// The event texts the tests know.
namespace ftbevent {
inline constexpr std::string_view StartedEducation = "Commenced or resumed full time education";
inline constexpr std::string_view CeasedEducation = "Ceased full time education";
inline constexpr std::string_view StartedPrescribed = "Commenced receiving payments under a prescribed education scheme";
inline constexpr std::string_view CeasedPrescribed = "Ceased receiving payments under a prescribed education scheme";
inline constexpr std::string_view StartedPayment =
    "Commenced receiving pension / benefit / payment under labour market program";
inline constexpr std::string_view CeasedPayment =
    "Ceased receiving pension / benefit / payment under labour market program";
inline constexpr std::string_view WentAbsent = "Went absent without claimant's consent";
inline constexpr std::string_view AbsenceEnded = "End of period of absence without consent";
inline constexpr std::string_view BecameResident =
    "Gained Australian residency for social security purposes / began living with the claimant";
inline constexpr std::string_view CeasedResident =
    "Ceased being an Australian resident / ceased living with the claimant";
inline constexpr std::string_view SharedCareChange = "Change of shared care %";
inline constexpr std::string_view Deceased = "Deceased";
}  // namespace ftbevent

// ---- The tests of one day ----

// The claimant's own test.
bool ClaimantEligibleOnDay(const TFamilyClaim& claim, TFtbPurpose purpose, int day);

// The claimant test, and whether the day's spouse lacks some income detail.
struct TFamilyCircumstance {
  bool eligible = false;
  int spouseMissingIncome = -1;  // the spouse row (index from 0) whose incomes are incomplete
};
TFamilyCircumstance FamilyCircumstanceTest(const TFamilyClaim& claim, TFtbPurpose purpose, int day);
// The message that asks for the missing incomes of a spouse.
std::string MissingSpouseIncomeMessage(const std::string& spouseName);

// Whether dependant `row` (index from 0) counts on the day.
bool DependantEligibleOnDay(const TFamilyClaim& claim, int row, TFtbPurpose purpose, int day);

// The spouse row (index from 0) the claimant had on the day, or -1.
int SpouseIndexOnDay(const TFamilyClaim& claim, int day);
// The agreed percentage of the marital status period that covers the day; 100 when none.
int AgreedPercentageOnDay(const TFamilyClaim& claim, int day);
// The date of the dependant's "Deceased" event, or 1 January 3000.
int DependantDeathDate(const TFamilyClaim& claim, int row);
// The dependant's shared care percentage on the day; -1 without one.
int SharedCarePercentOnDay(const TFamilyClaim& claim, int row, int day);
// The status an answer and its start and end events give on the day (off without an answer).
bool EventStatusOnDay(const TFamilyClaim& claim, int row, int answerField, std::string_view startEvent, int day,
                      std::string_view endEvent);

// ---- The rules the tests are made of ----

// Overseas for longer than the 183 days allowed (true: the person fails).
bool AbsentOverseasTooLong(const std::vector<TFtbTravel>& list, int day);
// Overseas for more than three years (true: the person fails).
bool OverseasMoreThanThreeYears(const std::vector<TFtbTravel>& list, int day);
bool ClaimantResidentOnDay(const TFamilyClaim& claim, int day);
bool DayExcluded(const TFamilyClaim& claim, int day);
bool InAssistanceOfficePeriod(const TFamilyClaim& claim, int day);
// Full-time education as the income test counts it (a cessation on the day ends it).
bool InFullTimeEducationForIncomeTest(const TFamilyClaim& claim, int row, int day);
bool DependantIncomeTestPasses(const TFamilyClaim& claim, int row, int day);

}  // namespace ovix
