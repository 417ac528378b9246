#pragma once
// What the blocks of the Family Tax Benefit check section share: the screens they report
// on, the facts one block hands on to the later ones (payer tracking, spouse and dependant
// numbers, the current spouse, dates of birth and tax file numbers), the cells of the list
// row being checked, day numbering, and the groups of rows that recur between the blocks
// (addresses, individual names, maintenance received, periods overseas).
//
// The section runs the blocks in order over the claim's worksheets: claimant (kind 20),
// spouses (19), dependants (22), family profiles (26), then the return-to-work periods
// (1333) and the edit rules of the claim. Each block reads its rows into the working
// fields one at a time and runs its check tables on them.
#include <array>
#include <bitset>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "checking/CheckTable.h"

namespace ovix {

namespace ftbchecks {

// The claim's screen: 7801 on the individual return, 6101 on the others.
constexpr int kClaimScreen = 7801, kClaimScreenOther = 6101;
// The screen of the two family profile checks that report there whatever the form type.
constexpr int kProfileListScreen = 6101;
constexpr int kReturnToWorkScreen = 7860;

// Payer numbers, spouse numbers and dependant numbers that are tracked.
constexpr int kPayers = 10, kSpouseNumbers = 20, kDependantNumbers = 40;
// Days of the income year (day 1 is 1 July 2006) and of the four years a period
// overseas may reach back (day 1 is 1 July 2003).
constexpr int kYearDays = 365, kOverseasDays = 1461;
using TYearDays = std::bitset<400>;
using TOverseasDaySet = std::bitset<2000>;

struct TPayerTracking {
  struct Payer {
    bool income = false;  // a row of maintenance received names the payer
    bool period = false;  // a period row names the payer
    int periods = 0;
    TYearDays days;
  };
  std::array<Payer, kPayers> payers;
  TOverseasDaySet overseasDays;
  bool overlap = false;  // a day was marked twice
  void Clear() { *this = TPayerTracking(); }
  // The slot of payer number `number`; nullptr outside 1 to 10.
  Payer* Of(long long number);
  int Count(const std::function<bool(const Payer&)>& test) const;
};

// What a block leaves for the later ones.
struct TFtbCheckState {
  TPayerTracking tracking;
  std::array<bool, kSpouseNumbers + 1> spouseNumbers{};  // spouse numbers seen, by number
  bool currentSpouse = false;                            // a spouse row is the spouse at 30 June
  long long currentSpouseNumber = 0;
  std::vector<std::string> spouseBirthDates;  // 715 of the first 20 spouse rows, by position
  std::vector<std::string> spouseTfns;        // 723 without blanks, likewise
  std::array<bool, kDependantNumbers + 1> dependantNumbers{};
  int multipleBirths = 0;  // dependant rows with a multiple-birth code
};
TFtbCheckState& State();

// The cells of the row of a list field being checked (an empty text past the list's end).
struct TCells {
  std::vector<std::string> cells;
  const std::string& operator[](int i) const;
};
TCells& Cells();
// Rows of a list field of `width` cells a row (a partial last row is not counted).
int ListRows(int field, int width);
// Loads row `row` (from 0) of the list into Cells().
void LoadCells(int field, int width, int row);
// Runs the table on each row of the list in turn, the row loaded into Cells().
void RunListRows(int field, int width, const CheckTable& table);
// A cell as a whole number, 0 when it is none.
long long CellNumber(const std::string& cell);
// Not empty and, blanks removed, not all digits.
bool CellNotAllDigits(const std::string& cell);

// A date text as the claim's dates are read; none when it is no date.
std::optional<int> DateOfText(const std::string& text);
std::optional<int> FieldDate(int field);
// day(d): 1 July 2006 is day 1; clamped to 1 to 365.
int IncomeYearDay(int date);
// dayO(d): 1 July 2003 is day 1; clamped to 1 to 1461.
int OverseasDay(int date);
// Marks the days `first` to `last` in the set; true when one of them was marked already.
template <std::size_t N>
bool MarkDays(std::bitset<N>& set, int first, int last) {
  bool twice = false;
  for (int d = first; d <= last; ++d) {
    const auto i = static_cast<std::size_t>(d);
    twice = twice || set.test(i);
    set.set(i);
  }
  return twice;
}

// Field values as the checks read them.
long long Rounded(int field);
bool InRange(long long value, int low, int high);
// The field is filled and its display text, blanks removed, is not all digits.
bool FieldNotAllDigits(int field);
// Loads each row of a schedule into the working fields in turn (row keys 1 to that of its
// last entry) and runs `check`; a row named by default ("Worksheet No") has field 710
// cleared first when `clearDefaultName` is set.
void ForEachScheduleRow(int kind, bool clearDefaultName, const std::function<void()>& check);

// Rows that report on the claim's screen.
CheckRow Row(const char* code, int resId, int altResId, std::string label, std::function<bool()> condition);
CheckRow LabelledRow(const char* code, int resId, std::function<std::string()> label,
                     std::function<bool()> condition);
CheckRow RepeatedRow(const char* code, int resId, std::function<int()> times);

// The fields of an address: line 1, line 2, suburb, state, postcode, country.
struct TAddressFields {
  int line1, line2, suburb, state, postcode, country;
};
// V210A to V210M: the parts of an Australian or overseas address that go together.
void AppendAddressLayoutRows(CheckTable& t, const TAddressFields& a);
// V1212 to V1214: "as above" and care-of wording.
void AppendAddressWordingRows(CheckTable& t, const TAddressFields& a);
// V137A to V141 on each of three name fields, one code at a time.
void AppendIndividualNameRows(CheckTable& t, std::initializer_list<int> fields);
// V15 on each name field.
void AppendNameCharacterRows(CheckTable& t, std::initializer_list<int> fields);

// Maintenance received (a list of payer and amount) and its periods (payer, from, to),
// of the claimant or of a spouse, with the payer tracking table.
struct TMaintenanceCodes {
  int incomeList, periodList;
  const char* incomePayerLabel;   // V7 of the payer cell, followed by the cell
  const char* incomeAmountLabel;  // V7 of the amount cell, followed by the cell
  const char* incomeDigitsLabel;  // V23 of the amount cell, followed by the cell
  const char* rangeLabel;         // V35 of a payer number outside 1 to 10
  const char* periodPayerLabel;   // V7 of a period's payer cell, followed by the cell
  struct Edit {
    const char* code;
    int resId;
  };
  Edit incomePartly, payerRepeated, periodPartly, periodOrder, periodRange, incomeWithoutPeriod,
      periodWithoutIncome, overlap, tooManyPeriods;
};
struct TMaintenanceTables {
  int incomeList = 0, periodList = 0;
  // Each list's count check, the checks of one of its rows, and those after the periods.
  CheckTable income, incomeRow, periods, periodRow, closing;
};
TMaintenanceTables BuildMaintenanceTables(const TMaintenanceCodes& c);
void CheckMaintenance(const TMaintenanceTables& t);

// Periods overseas (from and to dates; a blank to date runs to 30 June 2007).
struct TOverseasCodes {
  int list;
  TMaintenanceCodes::Edit order, fromMissing, range, overlap;
};
struct TOverseasTables {
  int list = 0;
  CheckTable before, rows, closing;
};
TOverseasTables BuildOverseasTables(const TOverseasCodes& c);
void CheckPeriodsOverseas(const TOverseasTables& t);

// The blocks, in the order the section runs them.
void CheckClaimantSchedule();
void CheckSpouseSchedules();
void CheckDependantSchedules();
void CheckFamilyProfiles();
void CheckReturnToWorkPeriods();

}  // namespace ftbchecks
}  // namespace ovix
