/*
 * Spoils a consistent sole trader return in small steps and compares the messages the business
 * section then reports. The fixture gives its base a fill routine and the section's check; a case
 * applies its change to the filled return, runs the check and compares rule code, screen and help
 * number. Amounts feed totals, so a case aimed at one rule also moves the totals that depend on
 * it. The last test calls single routines directly on the field store. Message list, form type and
 * rule engine are shared, and some tests reset them by hand.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "checking/BusinessChecks.h"
#include "checking/CheckFixtures.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "checking/VRXEdit.h"
#include "store/FormType.h"
#include "support/Fakes.h"

namespace ovix {
namespace {

using checkfixtures::Codes;
using checkfixtures::Line;
using checkfixtures::Lines;
using checkfixtures::SetAmount;
using checkfixtures::SetLossActivity;

// The sole trader with one answer spoilt.
class BusinessChecksTest : public checkfixtures::SectionCheckTest {
 protected:
  BusinessChecksTest() : SectionCheckTest(checkfixtures::FillSoleTrader, CheckBusinessItems) {}
};

TEST_F(BusinessChecksTest, ASoleTraderWithConsistentTotalsPasses) {
  // The base line for the tables below: a message from the unspoilt return would turn up in their
  // expected lists too.
  EXPECT_EQ(Run([] {}), std::vector<std::string>{});
  EXPECT_TRUE(dialogs.shown.empty()) << "every rule of the section is known to the engine";
  // The payment summary schedule is rebuilt from the business payment table.
  const StringList* schedule = GetFieldLst(600);
  // Ends the test before the null pointer would be dereferenced.
  ASSERT_NE(schedule, nullptr);
  EXPECT_EQ(*schedule, (StringList{"B", "51824753556", "1000", "5000", "V", "BUILDCO PTY LTD"}));
  // The business address was copied into the scratch fields the address checks read.
  EXPECT_EQ(GetFieldStr(1495), "5 Pipe St");
  EXPECT_EQ(GetFieldStr(1499), "2600");
}

TEST_F(BusinessChecksTest, SimplifiedTaxSystemAndPersonalServicesIncome) {
  RunCases({
      {"eligibility answered N", [] { SetFieldStr(1080, "N"); }, {"V35 219 99003500"}},
      {"no STS answer ticked", [] { SetFieldUnchecked(1079); }, {"V17 219 99001700"}},
      {"electing without being eligible", [] { SetFieldStr(1082, "Y"); }, {"V1769A 219 99176901"}},
      {"entering and continuing, and leaving",
       [] {
         // Eligibility is answered Y as well, because 1082 on its own brings V1769A, as in the
         // case above. The other three answers then contradict each other in two ways, V1769B and
         // V1769C.
         SetFieldStr(1080, "Y");
         SetFieldStr(1082, "Y");
         SetFieldStr(1440, "Y");
         SetFieldStr(1443, "Y");
       },
       {"V1769B 219 99176902", "V1769C 219 99176903"}},
      // The first depreciation check adds the PSI deductions to the expense.
      {"PSI deduction too large and negative", [] { SetAmount(284, 123456789); SetAmount(372, -5); },
       {"V7 1601 99000700", "V23 1601 99002300", "V1899 1701 4999907"}},
      {"PSI with results test passed but amounts", [] { SetFieldChecked(1335); SetAmount(131, 100); },
       {"V1532A 1601 99153201"}},
  });
  // The codes leave out the wording, so a run of its own reads the text and the label in brackets.
  Run([] { SetFieldStr(1080, "N"); });
  EXPECT_EQ(Lines().front().text, "V35    - Invalid code provided (S1 - Are you eligible to enter the STS?)");
}

TEST_F(BusinessChecksTest, MainBusinessIdentityAndAddress) {
  // Codes stored as numbers need dtNumeric. Help numbers such as 38, 370 and 354 cannot be worked
  // out from the rule's code. V210J covers an address without its first line as well as one
  // without its last two fields.
  RunCases({
      {"industry code not in the list", [] { SetAmount(984, 4222, dtNumeric); }, {"V103 1701 38"}},
      {"industry code and its text missing", [] { ClearField(984); ClearField(2128); },
       {"V104A 1701 370"}},
      {"industry code without activities", [] { ClearField(381); }, {"V1499 1701 354", "V104C 1701 99010403"}},
      {"100 activities", [] { SetAmount(381, 100, dtNumeric); }, {"V7 1701 99000700", "V35 1701 99003500"}},
      {"status 3", [] { SetAmount(393, 3, dtNumeric); }, {"V35 1701 99003500"}},
      {"name with a space hyphen space", [] { SetFieldStr(278, "CITIZEN - PLUMBING"); }, {"V139 1701 99013900"}},
      {"no business name or address", [] { ClearField(278); ClearField(279); }, {"V109A 1701 99010901", "V210J 1701 99021010"}},
      {"address line and suburb only", [] { ClearField(282); ClearField(283); }, {"V210J 1701 99021010"}},
      {"suburb with a state code", [] { SetFieldStr(281, "Canberra ACT"); }, {"V210B 1701 99021002"}},
      {"postcode with a letter", [] { SetFieldStr(283, "26O0"); }, {"V35 1701 99003500", "V44 1701 99004400"}},
  });
  // Compares a whole line. The rule's code is padded to seven characters before the hyphen, so
  // V103 is followed by three spaces.
  Run([] { SetAmount(984, 4222, dtNumeric); });
  EXPECT_EQ(Lines(), (std::vector<Line>{{"V103   - Check the Fiscora ANZSIC code (Item P2 - Industry code)", 1701, 38}}));
}

TEST_F(BusinessChecksTest, IncomeAndExpenseStatement) {
  // Repeats count: V1899 is expected twice for the one STS amount, and a list with it once would
  // fail. Where a case changes an amount without its total, the failing total is what it tests, as
  // with 15001 for expenses of 15000.
  RunCases({
      {"closing stock code in lower case", [] { SetFieldStr(311, "c"); }, {"V35 1701 99003500"}},
      {"closing stock without its code", [] {
         // Closing stock of 500 lowers the expenses from 15000 to 14500 and raises the net income
         // from 70000 to 70500. Left as they were, the totals would add V370 and V128 to the
         // expected line.
         SetAmount(310, 500);
         SetAmount(349, 14500);
         SetAmount(1236, 70500);
       },
       {"V257B 1701 99025702"}},
      {"motor vehicle code for an entered zero", [] { SetAmount(341, ZeroMarker); SetAmount(349, 13000); SetAmount(1236, 72000); },
       {"V256A 1701 99025601"}},
      {"net income half a dollar above the labels", [] { SetAmount(296, 80000.5L); }, {"V128 1701 99012800"}},
      {"total expenses that do not add up", [] { SetAmount(349, 15001); }, {"V370 1701 99037000"}},
      {"gross payments without a payment table", [] { ClearField(592); }, {"V1372A 1701 99137201"}},
      {"STS depreciation above the expense", [] { SetAmount(1342, 500); },
       {"V1899 1701 4999907", "V1899 1701 4999907", "V1678A 1701 99167801"}},
      {"depreciation code without depreciation", [] { SetFieldStr(2009, "S"); }, {"V1940 1701 333375"}},
      {"foreign resident withholding without tax", [] {
         // The extra 100 of income takes the net income from 70000 to 70100, which keeps V128 out,
         // and the payment table is replaced by one with an F entry for the same amount.
         SetAmount(2038, 100);
         SetAmount(1236, 70100);
         SetFieldLst(592, std::make_unique<StringList>(StringList{"51824753556", "BUILDCO PTY LTD", "F", "100", "", "100", "1"}));
       },
       {"V1897 1701 333373"}},
  });
  // V128 rounds halves up on both sides: 1000.50 against 1000.
  Run([] {
    // Clears the other amounts, so that the 1000.50 set below is the whole net income.
    for (int f : {288, 296, 317, 341, 348, 349, 1236, 163, 592}) ClearField(f);
    ClearField(342);
    SetAmount(296, 1000.5L);
    SetAmount(1236, 1000);
  });
  // The amount is a whole number of ten-thousandths: 1000.5 times 10000 is 10005000. Rounded half
  // up it becomes 1001, which differs from the 1000 in field 1236, hence V128.
  EXPECT_EQ(NetBusinessIncomeAmount(), 10005000);
  EXPECT_EQ(Codes(), (std::vector<std::string>{"V128 1701 99012800"}));
}

TEST_F(BusinessChecksTest, LossActivitiesAndRulings) {
  // The arguments of SetLossActivity include the activity's number, its description, its industry
  // code, the type of loss as the fifth and the loss as the last. Codes 4221 and 4242 are in the
  // industry list, 1 is not.
  RunCases({
      {"one complete deferred activity", [] { SetLossActivity(1, "Plumbing services", 4221, "S", "8", 1500); }, {}},
      {"activity without a loss amount",
       [] {
         // A loss of 0 counts as none, so the activity is reported both for the amount and as
         // incomplete.
         SetLossActivity(1, "Plumbing services", 4221, "S", "8", 0);
       },
       {"V1379A 1801 112", "V1580A 1801 99158001"}},
      {"type of loss 9", [] { SetLossActivity(1, "Plumbing services", 4221, "S", "9", 1500); }, {"V35 1801 99003500"}},
      {"industry code of an activity not in the list", [] { SetLossActivity(1, "Plumbing services", 1, "S", "8", 1500); },
       {"V103 1801 38"}},
      {"arts exception with other income above 40,000",
       [] {
         SetLossActivity(1, "Plumbing services", 4221, "S", "6", 15000);
         SetAmount(96, 30000);
       },
       {"V1641A 1801 99164101"}},
      {"activity 3 without activity 2",
       [] {
         // Activities must be filled from 1 without a gap. Activity 1 is complete here, so the gap
         // at 2 is the only fault and gives a single line.
         SetLossActivity(1, "Plumbing services", 4221, "S", "8", 1500);
         SetLossActivity(3, "Carpentry services", 4242, "P", "8", 900);
       },
       {"V1539 1801 99153900"}},
      {"activity 2 without activity 1", [] { SetLossActivity(2, "Carpentry services", 4242, "P", "8", 900); },
       {"V1539 1801 99153900"}},
      {"a business loss without any activity", [] { SetAmount(163, -200); }, {"V1380 1801 99138000"}},
      {"ruling year 1997",
       [] {
         // Type of loss 5 is the one a ruling goes with; with type 8 the last case gets V1983B.
         // The year 1997 is one before the first accepted year.
         SetLossActivity(1, "Plumbing services", 4221, "S", "5", 1500);
         SetFieldStr(2085, "PR");
         SetFieldStr(2088, "1997");
         SetFieldStr(2091, "40B");
       },
       {"V35 1801 99003500"}},
      {"private ruling type in lower case",
       [] {
         // Type codes are case sensitive. No ruling year is set, and AN does not call for one in
         // the case below either.
         SetLossActivity(1, "Plumbing services", 4221, "S", "5", 1500);
         SetFieldStr(2085, "an");
         SetFieldStr(2091, "123");
       },
       {"V35 1801 99003500"}},
      {"ruling without the Commissioner's discretion",
       [] {
         SetLossActivity(1, "Plumbing services", 4221, "S", "8", 1500);
         SetFieldStr(2085, "AN");
         SetFieldStr(2091, "123");
       },
       {"V1983B 1801 297"}},
  });
  // Activity 2 is set before activity 1 without harm, because the check runs once the whole change
  // is done. The ruling fields go by activity: 2085, 2088 and 2091 belong to activity 1, and 2086,
  // 2089 and 2092 to activity 2.
  Run([] {
    SetLossActivity(2, "Carpentry services", 4242, "P", "5", 900);
    SetFieldStr(2086, "PR");
    SetFieldStr(2089, "2008");
    SetFieldStr(2092, "40B");
    SetLossActivity(1, "Plumbing services", 4221, "S", "8", 1500);
  });
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0].text, "V35    - Type of loss must be one of [0..8] (P9 - Activity 2 - Ruling year)");
  // Activity 1's incomplete details have a text of their own, like activities 2 and 3.
  Run([] { SetLossActivity(1, "Plumbing services", 4221, "S", "8", 0); });
  // The incomplete activity is the second of two lines, after V1379A, so the last one is read.
  EXPECT_EQ(Lines().back().text, "V1580A - Business loss activity 1 details not completed");
}

TEST_F(BusinessChecksTest, OtherBusinessItemsHoursAndAgent) {
  // Salary and wages stand outside the expense total: 4000 in field 367 needs no change to field
  // 349. An entered zero with a code is reported (V255B), while a code beside an empty amount is
  // not.
  RunCases({
      {"salary and wages without a code", [] { SetAmount(367, 4000); }, {"V255A 1701 99025501"}},
      {"salary code X", [] { SetAmount(367, 4000); SetFieldStr(368, "X"); }, {"V35 1701 99003500"}},
      {"salary code for an entered zero", [] { SetAmount(367, ZeroMarker); SetFieldStr(368, "C"); },
       {"V255B 1701 99025502"}},
      {"salary code without salary", [] { SetFieldStr(368, "C"); }, {}},
      {"STS pool deduction without being in the STS",
       [] {
         // The deduction of 10 is carried through field 338 into the expenses, 15000 to 15010, and
         // out of the net income, 70000 to 69990, so that only V1678A is left.
         SetAmount(1343, 10);
         SetAmount(338, 10);
         SetAmount(349, 15010);
         SetAmount(1236, 69990);
       },
       {"V1678A 1701 99167801"}},
      {"hours 0 and 1000", [] { SetAmount(377, 1000, dtNumeric); }, {"V7 1701 99000700", "V35 1701 99003500"}},
      {"consent name with a full stop", [] { SetFieldStr(252, "O.Brien"); }, {"V15 229 99001500"}},
      {"no agent details on the individual return", [] { SetFieldStr(995, "1"); }, {}},
  });
  // Another form type routes to its own screens and checks the agent's details.
  FormType = 3;
  // Drops the engine the runs above used under the earlier form type, so that the next run cannot
  // use it.
  RuleEngine.reset();
  // The answer N that went to screen 219 now goes to 302, and the agent's details, which brought
  // no line on the individual return, are checked on screen 101.
  EXPECT_EQ(Run([] {
              SetFieldStr(1080, "N");
              SetFieldStr(995, "1");
              SetFieldStr(994, "J Smith");
              SetFieldStr(996, "12345678");
            }),
            (std::vector<std::string>{"V35 302 99003500", "V1577 101 99157700"}));
}

// The named routines of the section work on their own, as the activity screens' callers
// and other editions use them.
TEST_F(BusinessChecksTest, RulingRoutinesReportOneLineEach) {
  // Both routines read the same field, one as a type code and one as a year, so a text that suits
  // one fails the other: AN fails only as a year, 1998 only as a type. An empty field passes both,
  // and 20O3 holds a letter O and fails both.
  struct Case {
    const char* text;
    bool typeFails;
    bool yearFails;
  };
  const Case cases[] = {{"", false, false}, {"AN", false, true}, {"PR", false, true},   {"an", true, true},
                        {"1998", true, false}, {"2007", true, false}, {"2008", true, true}, {"20O3", true, true}};
  for (const auto& c : cases) {
    SetFieldStr(2085, c.text);
    // No Run here clears the list, so the lines of the case before would otherwise pile up.
    ResetValidationMessages();
    CheckRulingTypeCode(2085, 1);
    CheckRulingYear(2085, 1);
    std::vector<Line> expected;
    // Expected in the order of the two calls, type before year.
    if (c.typeFails)
      expected.push_back({"V35    - Type of loss must be one of [0..8] (P9 - Activity 1 - Ruling type code)", 1801, 99003500});
    if (c.yearFails)
      expected.push_back({"V35    - Type of loss must be one of [0..8] (P9 - Activity 1 - Ruling year)", 1801, 99003500});
    EXPECT_EQ(Lines(), expected) << c.text;
  }
  ResetValidationMessages();
  SetFieldStr(2085, "PR");
  // Runs one rule by its name, which brings its own screen and help number. This test sets PR
  // without a ruling year or number.
  CheckBusinessRule("V1983C");
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0].screen, 1801);
  EXPECT_EQ(Lines()[0].help, 297);
  // Nine characters: the six of the code and the separator.
  EXPECT_EQ(Lines()[0].text.substr(0, 9), "V1983C - ");
}

}  // namespace
}  // namespace ovix
