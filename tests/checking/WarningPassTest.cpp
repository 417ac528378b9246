// The warning pass over fixture returns: each case spoils a return that raises nothing
// and names the lines it expects (message, screen, help topic).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "checking/CheckFixtures.h"
#include "checking/CheckMessages.h"
#include "checking/MessageCatalogue.h"
#include "checking/WarningPass.h"
#include "store/FormType.h"
#include "store/Worksheets.h"
#include "support/Fakes.h"

namespace ovix {
namespace {

using checkfixtures::Line;
using checkfixtures::Lines;

// The text comes from the message catalogue by number, so a change of wording there does not break
// these tests, while a wrong number, screen or help topic does.
Line L(int message, int screen, int help) { return {LoadCheckMessage(message), screen, help}; }

void SetList(int field, StringList cells) {
  SetFieldType(field, dtList);
  SetFieldLst(field, std::make_unique<StringList>(std::move(cells)));
}

// A baby bonus child row saved into worksheet 18.
void AddChild(int key, const std::string& name, const std::string& surname, const std::string& baseYear) {
  // Cleared before filling so that nothing from an earlier child is saved with this one, and again
  // after saving so that the warning pass does not find the child's data in the working fields.
  ResetWorkingFields();
  SetFieldStr(710, name);
  SetFieldStr(712, surname);
  SetFieldStr(719, baseYear);
  SaveWorksheetRow(18, key);
  ResetWorkingFields();
}

class WarningPassTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    ResetValidationMessages();
  }
  void TearDown() override {
    // FormType is global and outlives the field store. One test sets it to 2, and without this
    // line the tests that run after it would expect the wrong screens.
    FormType = 1;
    ResetValidationMessages();
    FreeFieldStore();
  }
  // A salary earner with a first name, an occupation and a telephone number: nothing to
  // warn about.
  static void Fixture() {
    // The amounts are chosen to stay clear of the limits tested below: for example, deductions of
    // 1,000 in 95 are far under 12,500, a quarter of the 50,000 in 96. A new warning that fires on
    // this return would add its line to nearly every case.
    checkfixtures::FillPersonalDetails();
    SetFieldStr(8, "John");
    SetFieldVal(394, 50000);
    SetFieldType(38, dtNumeric);
    SetFieldVal(38, 1234);
    SetFieldVal(80, 50000);
    SetFieldVal(96, 50000);
    SetFieldVal(95, 1000);
  }
  // Rebuilds the good return, lets the caller spoil it, and gives back the lines the pass
  // produced, in order. The spoiled return stays in the store afterwards, and some tests go on
  // working with it.
  std::vector<Line> Run(const std::function<void()>& spoil) {
    FreeFieldStore();
    CreateFieldStore();
    Fixture();
    spoil();
    // The message list is global and is not part of the store. Clearing it just before the pass
    // leaves only lines from this run.
    ResetValidationMessages();
    CheckWarnings();
    return Lines();
  }
  testing::FakeDialogs dialogs;
  // Holds the date still, so that checks depending on today's date give the same lines on any day.
  testing::FixedClock clock{checkfixtures::CheckDay()};
};

TEST_F(WarningPassTest, AQuietReturnRaisesNothing) {
  // The baseline for the other cases: since the unspoiled return gives no lines, whatever a case
  // reports comes from its own change.
  EXPECT_EQ(Run([] {}), std::vector<Line>{});
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(WarningPassTest, WarningsAndNotesByTheirConditions) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
    // Compared as a whole, so order and repeated lines matter, and an empty list means the change
    // must raise nothing.
    std::vector<Line> lines;
  };
  // Limits are tested from both sides where equality counts: 100.00 of interest is quiet and
  // 100.01 is not. In 404 a payer takes eight cells, with gross pay in the third and tax in the
  // seventh. Two payers without tax, one with "0" and one with an empty cell, still give a single
  // line.
  const std::vector<Case> cases = {
      {"a surname with a letter three times", [] { SetFieldStr(7, "Smiiith"); }, {L(7501, 201, 98050100)}},
      {"a spouse's name with a letter three times", [] { SetFieldStr(580, "Maaary"); }, {L(7501, 230, 98050100)}},
      {"no first name", [] { ClearField(8); }, {L(7505, 201, 98050500)}},
      {"a date of death", [] { SetFieldStr(31, "01/03/2007"); }, {L(7512, 201, 98051200)}},
      {"a date of death that is not a date", [] { SetFieldStr(31, "31/02/2007"); }, {}},
      {"early payment interest of exactly 100", [] { SetFieldVal(226, 100.00L); }, {}},
      {"early payment interest above 100", [] { SetFieldVal(226, 100.01L); }, {L(7507, 6901, 98050700)}},
      {"no income and no deductions", [] { ClearField(80); ClearField(95); }, {L(7510, 2701, 98051000)}},
      {"no telephone", [] { ClearField(29); }, {L(7521, 102, 98052100)}},
      {"work expenses without salary",
       [] {
         // The fixture supplies a salary, so it has to be removed before the expenses in 83 stand
         // without one.
         ClearField(394);
         SetFieldVal(83, 20);
       },
       {L(7628, 2701, 98062800)}},
      {"work expenses without an occupation",
       [] {
         ClearField(38);
         SetFieldVal(83, 20);
       },
       {L(7629, 501, 98062900)}},
      {"work expenses of the unknown occupation 9900",
       [] {
         // Replaces the fixture's 1234. The field is filled, yet the code gets the same warning as
         // an empty occupation.
         SetFieldVal(38, 9900);
         SetFieldVal(83, 20);
       },
       {L(7629, 501, 98062900)}},
      {"work expenses of 300", [] { SetFieldVal(81, 150); SetFieldVal(83, 150); }, {}},
      {"work expenses above 300", [] { SetFieldVal(81, 150); SetFieldVal(83, 150.01L); }, {L(5002, 5201, 97500200)}},
      {"clothing expenses above 2000", [] { SetFieldVal(84, 2000.01L); },
       {L(7653, 3801, 98065300), L(5002, 5201, 97500200)}},
      {"dividend TFN amounts above the dividends",
       [] {
         SetFieldVal(75, 10);
         SetFieldVal(78, 10.5L);
       },
       {L(5003, 1401, 97500300)}},
      {"an entered zero of gross interest", [] { SetFieldVal(73, ZeroMarker); }, {L(5004, 1301, 97500400)}},
      {"deductions above a quarter of taxable income", [] { SetFieldVal(95, 12500.01L); }, {L(5005, 5201, 97500500)}},
      {"no private cover on a high income",
       [] {
         ClearField(117);  // the surcharge days not worked out
         // One cent above 100,000, as the warning needs an income over that figure.
         SetFieldVal(96, 100000.01L);
         SetFieldVal(80, 100000.01L);
         SetFieldVal(101, 1);
       },
       {L(5013, 7501, 97501300)}},
      {"a lump sum in arrears without its UPP deduction", [] { SetFieldVal(71, 500); SetFieldVal(499, 1); },
       {L(5016, 4401, 97501600)}},
      {"a man of 60 without the senior offset", [] { SetFieldStr(27, "30/06/1947"); }, {L(5017, 5601, 97501700)}},
      {"a date of birth that is not a date", [] { SetFieldStr(27, "30/02/1947"); }, {}},
      {"a spouse at the end of the year and no download",
       [] {
         SetFieldStr(262, "Smith");
         SetFieldChecked(266);
       },
       {L(5024, 2801, 311)}},
      {"Centrelink emergency payments", [] { SetFieldChecked(2298); }, {L(5030, 8103, 792)}},
      {"a payer with gross pay and no tax withheld",
       [] { SetList(404, {"", "A", "1000", "", "", "", "0", "", "", "B", "50", "", "", "", "", ""}); },
       {L(15134, 501, 98999800)}},
      {"a payer with tax withheld", [] { SetList(404, {"", "A", "1000", "", "", "", "200", ""}); }, {}},
      {"spouse income without the spouse's details", [] { SetFieldVal(270, 5000); }, {L(15103, 7701, 98999900)}},
      {"net capital gains and losses carried forward",
       [] {
         SetFieldVal(174, 10);
         SetFieldVal(169, 10);
         SetFieldVal(175, 10);
       },
       {L(8002, 2001, 368)}},
      {"fringe benefits of exactly 99,999", [] { SetFieldVal(126, 99999.00L); }, {}},
      {"fringe benefits above 99,999", [] { SetFieldVal(126, 99999.01L); }, {L(8012, 1201, 98101200)}},
      {"an entered zero of the spouse's income with a pension code",
       [] {
         SetFieldStr(68, "P");
         SetFieldStr(262, "Smith");
         SetFieldChecked(266);
         SetFieldChecked(2214);
         // The marker records that zero was typed in. The pass tells this apart from a field left
         // empty, and the warning depends on it.
         SetFieldVal(270, ZeroMarker);
       },
       {L(7522, 7602, 98052200)}},
      {"two children in 2007 and one without a surname",
       [] {
         // Both children have the year 2007, so 7999 appears twice. The missing surname of the
         // second child comes after both lines, not between them.
         AddChild(1, "Anna", "Smith", "2007");
         AddChild(2, "Ben", "", "2007");
       },
       {L(7999, 7910, 98099900), L(7999, 7910, 98099900), L(7505, 7910, 98050500)}},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.spoil), c.lines) << c.what;
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(WarningPassTest, OtherFormTypesUseTheirOwnScreens) {
  // Set once for both runs: Run rebuilds the store but does not touch this global. The same
  // surname warning then points to screen 101 instead of 201, with its message and help topic
  // unchanged.
  FormType = 2;
  EXPECT_EQ(Run([] { SetFieldStr(7, "Smiiith"); }), std::vector<Line>{L(7501, 101, 98050100)});
  // W552 applies only to other form types.
  EXPECT_EQ(Run([] { SetFieldVal(187, 10); }), std::vector<Line>{L(7552, 2301, 98055200)});
}

// The Medicare levy reduction note: two children, not of senior age, a spouse all year.
TEST_F(WarningPassTest, TheMedicareLevyReductionNoteFollowsTheFamilyThreshold) {
  struct Case {
    Extended spouseIncome;
    bool note;
  };
  // The family income is 30,000 plus the spouse's: 39,335 still gets the note and 39,336 does not,
  // so the limit for two children is inclusive.
  for (const Case c : {Case{9335, true}, Case{9336, false}}) {
    auto lines = Run([&] {
      SetFieldVal(96, 30000);
      SetFieldVal(80, 30000);
      SetFieldVal(118, 2);
      SetFieldStr(262, "Smith");
      SetFieldChecked(266);
      SetFieldChecked(2214);
      SetFieldVal(270, c.spouseIncome);
    });
    EXPECT_EQ(lines, c.note ? std::vector<Line>{L(5021, 7401, 333369)} : std::vector<Line>{}) << c.spouseIncome;
  }
}

TEST_F(WarningPassTest, FamilyThresholdsByTheNumberOfChildren) {
  struct Case {
    const char* what;
    Extended children;  // field 118; -1 leaves it empty
    bool spouse;
    Extended family;
    bool under;
  };
  // The family figure is the total of both incomes. Five children give 45,438 + 3,051 = 48,489,
  // which passes, and one dollar more does not. Without a spouse or children the answer is false
  // however low the income.
  const Case cases[] = {
      {"no children, a spouse, at the threshold", -1, true, 33231, true},
      {"no children, a spouse, above it", 0, true, 33232, false},
      {"no children and no spouse", -1, false, 1000, false},
      {"five children at 45,438 + 3,051", 5, true, 48489, true},
      {"five children above it", 5, true, 48490, false},
      {"an entered zero of children matches no case", ZeroMarker, true, 1000, false},
  };
  for (const auto& c : cases) {
    // Neither Run nor the fixture is used, so the store holds just the fields set here and the
    // fixture's 50,000 cannot disturb the totals.
    FreeFieldStore();
    CreateFieldStore();
    SetFieldStr(27, "01/01/1970");
    SetFieldChecked(4);
    if (c.children >= 0) SetFieldVal(118, c.children);
    // Splits the total so that the two parts add up to it again: 33,231 becomes 32,231 here and
    // 1,000 for the spouse in 270.
    SetFieldVal(96, c.family - (c.spouse ? 1000 : 0));
    if (c.spouse) SetFieldVal(270, 1000);
    EXPECT_EQ(FamilyIncomeUnderReductionThreshold(), c.under) << c.what;
  }
}

TEST_F(WarningPassTest, TheSuperannuationTestComparesIncomeWithIncomeFromWork) {
  // Called for the good return it leaves in the store; its lines are ignored. The 50,000 amounts
  // the fixture puts in 394, 80 and 96 enter neither of the sums below.
  Run([] {});
  SetFieldVal(42, 1000);      // salary
  SetFieldVal(73, 200);       // interest
  SetFieldVal(92, 50);        // subtracted
  SetFieldVal(146, -30);      // added only when positive
  SetFieldVal(147, 40);
  SetFieldVal(310, 500);      // net rent
  SetFieldVal(304, 200);
  SetFieldVal(126, 1869);     // fringe benefits from 1,869 on
  SetFieldVal(60, ZeroMarker);  // reads as 0
  // The total is 3,359. Rent counts as 500 - 200 = 300, the -30 in 146 is dropped instead of
  // lowering the sum, and the marker in 60 adds nothing.
  EXPECT_EQ(TotalIncomeForSuperTest(), 1000 + 200 - 50 + 40 + 300 + 1869);
  EXPECT_EQ(EmploymentIncomeForSuperTest(), 1000 + 1869);
  SetFieldVal(126, 1868);
  // One dollar less and the fringe benefits fall out completely: the result is 1,000, not 2,868.
  EXPECT_EQ(EmploymentIncomeForSuperTest(), 1000);
}

TEST_F(WarningPassTest, ThePassAddsToTheListAndSaysWhetherItIsEmpty) {
  Run([] {});
  // True means the list is empty once the pass has finished.
  EXPECT_TRUE(RunWarningEdits());
  AddValidationMessage("an earlier line", 201, 1);
  // The pass itself adds nothing here, but the line put in by hand is still in the list, so the
  // answer is false and the size stays 1.
  EXPECT_FALSE(RunWarningEdits());
  EXPECT_EQ(ValidationMessages.size(), 1u);
  SetFieldStr(7, "Smiiith");
  // The pass does not clear the list itself. Without this reset the earlier line would remain and
  // the size at the end would be 2.
  ResetValidationMessages();
  EXPECT_FALSE(RunWarningEdits());
  EXPECT_EQ(ValidationMessages.size(), 1u);
}

}  // namespace
}  // namespace ovix
