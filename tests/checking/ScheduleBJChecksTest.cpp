/*
 * Runs CheckScheduleBJ over saved rows of worksheet 8 and compares the edit codes it leaves in the
 * message list. The fixture gives its base class a row filler that passes, so a case lists just
 * the codes its one change brings. Tests that need several rows or a claimed total add the rows
 * themselves, set field 89, and read the results through Codes and Lines.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "checking/CheckFixtures.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "store/FormType.h"
#include "store/Worksheets.h"
#include "support/Fakes.h"

namespace ovix {
namespace {

using checkfixtures::Codes;
using checkfixtures::Line;
using checkfixtures::Lines;
using checkfixtures::SetAmount;

// A schedule row in the working fields: a bank deposit paid to a company.
void CompanyRow() {
  SetFieldStr(710, "Term deposit");
  SetFieldStr(711, "Fixed term deposit");
  SetFieldStr(712, "BIG BANK LTD");
  SetFieldStr(717, "BL");
  SetFieldStr(718, "N");
  SetAmount(719, 3000);
}

class ScheduleBJChecksTest : public checkfixtures::WorksheetRowCheckTest {
 protected:
  ScheduleBJChecksTest() : WorksheetRowCheckTest(8, CompanyRow, CheckScheduleBJ) {}
};

TEST_F(ScheduleBJChecksTest, RowChecks) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
    std::vector<std::string> codes;
  };
  const std::vector<Case> cases = {
      {"a complete row", [] {}, {}},
      {"an individual payee instead", [] {
         ClearField(712);
         SetFieldStr(714, "Smith");
         SetFieldStr(715, "Jo");
       }, {}},
      {"payment in advance X: the name checks still run",
       [] {
         // X replaces the N of field 718, and the family name is added beside the company name
         // that is still there. V303B shows that the clash of names is reported along with V43.
         SetFieldStr(718, "X");
         SetFieldStr(714, "Smith");
       },
       {"V43 4201 99004300", "V303B 4201 99030302"}},
      {"no investment code", [] { ClearField(717); }, {"V17 4201 99001700", "V35 4201 99003500"}},
      {"investment code in lower case", [] { SetFieldStr(717, "bl"); }, {"V35 4201 99003500"}},
      {"an entered zero amount", [] { SetAmount(719, ZeroMarker); }, {"V17 4201 99001700"}},
      {"a negative amount", [] { SetAmount(719, -5); }, {"V17 4201 99001700", "V23 4201 99002300"}},
      {"trading as a partnership", [] { SetFieldStr(712, "T/A Smith Pship"); }, {"V137B 4201 99013702"}},
      {"a proprietary company", [] { SetFieldStr(713, "Smith P/L"); }, {"V137E 4201 99013705"}},
      {"a title in the family name", [] { ClearField(712); SetFieldStr(714, "Mr Smith"); }, {"V140 4201 99014000"}},
      {"given names without a family name", [] { SetFieldStr(716, "Paul"); },
       {"V303C 4201 99030303", "V303D 4201 99030304"}},
      {"a second name line alone", [] { ClearField(712); SetFieldStr(713, "BANK"); SetFieldStr(714, "Smith"); },
       {"V303E 4201 99030305"}},
  };
  // Whole vectors are compared, so an extra, missing or reordered code fails the case.
  for (const auto& c : cases) EXPECT_EQ(RunRow(c.spoil), c.codes) << c.what;

  RunRow([] { SetFieldStr(717, "bl"); });
  // The comparison starts at the first bracket, which leaves the code and wording before it free
  // to change. The rejected value is quoted as entered, in lower case.
  EXPECT_EQ(Lines().front().text.substr(Lines().front().text.find('(')), "(Schedule BJ - Investment Type - bl)");
  RunRow([] { SetFieldStr(712, "A VERY LONG NAME OF A BANK THAT DOES NOT FIT"); });
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0].text.substr(Lines()[0].text.find('(')),
            "(Schedule BJ - Non-individual name 1  - A VERY LONG NAME OF A BANK THAT DOES NOT FIT)");
}

TEST_F(ScheduleBJChecksTest, TheScheduleTotalIsComparedAboveFourThousandNineHundredAndNinetyNine) {
  struct Case {
    Extended claimed;
    std::vector<std::string> codes;
  };
  // The rows hold 3000 and 4000, so the schedule adds up to 7000. A claim of 4999 differs but
  // passes, 5000 is compared and reported, and 7000 agrees.
  const Case cases[] = {{4999, {}}, {5000, {"V106 4201 99010600"}}, {7000, {}}};
  for (const auto& c : cases) {
    // A new store for each claim keeps the rows of the previous one out of the sum.
    FreeFieldStore();
    CreateFieldStore();
    AddRow(1, [] {});
    AddRow(2, [] { SetAmount(719, 4000); });
    SetAmount(89, c.claimed);
    ResetValidationMessages();
    CheckScheduleBJ();
    EXPECT_EQ(Codes(), c.codes) << c.claimed;
  }
  FreeFieldStore();
  CreateFieldStore();
  AddRow(1, [] { SetAmount(719, 4000); });
  SetAmount(89, 5000);
  // Nothing resets the messages here: the single line expected below relies on the loop ending
  // with the claim that passes.
  CheckScheduleBJ();
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0].text.substr(Lines()[0].text.find('(')), "(D6 = 5000  BJ = 4000)");
}

TEST_F(ScheduleBJChecksTest, AnUnnamedRowIsReportedWithoutItsDefaultNameAndKeepsIt) {
  AddRow(1, [] { SetFieldStr(710, "Worksheet No 1"); });
  AddRow(2, [] {});
  ResetValidationMessages();
  CheckScheduleBJ();
  EXPECT_EQ(Codes(), (std::vector<std::string>{"V17 4201 99001700"}));
  EXPECT_EQ(Lines()[0].text.substr(Lines()[0].text.find('(')), "(Schedule BJ - Description)");
  // The saved row keeps its name.
  EXPECT_EQ(WorksheetRowNames(8), (std::vector<std::string>{"Worksheet No 1", "Term deposit"}));

  // Another form type reports on its own screen; no schedule, no line at all.
  FormType = 3;
  ResetValidationMessages();
  CheckScheduleBJ();
  EXPECT_EQ(Lines().front().screen, 3301);
  // The rows add up to 6000 against a claim of 9000, so the empty list shows that clearing field
  // 759 stops the total comparison as well as the row checks.
  ClearField(759);
  SetAmount(89, 9000);
  ResetValidationMessages();
  CheckScheduleBJ();
  EXPECT_TRUE(Lines().empty());
}

}  // namespace
}  // namespace ovix
