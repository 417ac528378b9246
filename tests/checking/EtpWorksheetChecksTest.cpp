/*
 * Checks the rules for ETP worksheets, first within one row and then across the rows against field
 * 61. The base fixture gets a function that fills a correct row, the check to run and a function
 * that sets field 61 to match that row. RunRow applies a spoiling step and returns the codes,
 * while AddRow lets a test build several rows and call the check itself. A change to an amount of
 * the correct row must be carried over to field 61, or every row case gains a V146 line.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "checking/CheckFixtures.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"
#include "support/Fakes.h"

namespace ovix {
namespace etpworksheetcheckstest_cpp {

using checkfixtures::Codes;
using checkfixtures::Lines;
using checkfixtures::SetAmount;

// An employer's ETP paid in March 2007: concessional 1,000 and taxed element 20,000.
void EmployerPayment() {
  SetFieldStr(710, "Big Co");
  SetFieldStr(713, "15/03/2007");
  SetAmount(714, 4000);
  SetFieldChecked(715);
  SetFieldChecked(730);
  // The first call gives the field its numeric type and the second marks the zero as entered. Zero
  // days is a valid answer, whereas the case that clears the field is told that it is missing.
  SetAmount(719, 0, dtNumeric);
  SetFieldVal(719, ZeroMarker);
  SetAmount(720, 3000, dtNumeric);
  // One twentieth of this amount is taxable, so the row comes to 50 + 20,000 = 20,050, the value
  // of TaxablePart.
  SetAmount(725, 1000);
  SetAmount(728, 20000);
}

// Field 61 holds the taxable part of the payment unless a spoiling step says otherwise.
void TaxablePart() { SetAmount(61, 20050); }

class EtpWorksheetChecksTest : public checkfixtures::WorksheetRowCheckTest {
 protected:
  EtpWorksheetChecksTest() : WorksheetRowCheckTest(2, EmployerPayment, CheckEtpWorksheets, TaxablePart) {}
};

TEST_F(EtpWorksheetChecksTest, RowChecks) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
    std::vector<std::string> codes;
  };
  // Rules are independent, so one fault can bring two lines: a missing date is both absent and not
  // within the year, and 100000 days are too many digits as well as too many days. The 8768 days
  // are over the limit because 1 July 1983 to 30 June 2007 has 24 * 365 + 6 = 8766.
  const std::vector<Case> cases = {
      {"a complete payment", [] {}, {}},
      {"no payment summary kind", [] { SetFieldUnchecked(730); }, {"V17 701 99001700"}},
      {"no date paid", [] { ClearField(713); }, {"V17 701 99001700", "V1836A 701 99183601"}},
      {"paid the year before", [] { SetFieldStr(713, "30/06/2006"); }, {"V1836A 701 99183601"}},
      {"no type of ETP", [] { SetFieldUnchecked(715); }, {"V17 701 99001700"}},
      {"no days before 1 July 1983", [] { ClearField(719); }, {"V17 701 99001700"}},
      {"days before 1 July 1983 of 35001", [] { SetAmount(719, 35001, dtNumeric); }, {"V156 701 99015600"}},
      {"days before 1 July 1983 of 100000", [] { SetAmount(719, 100000, dtNumeric); },
       {"V7 701 99000700", "V156 701 99015600"}},
      {"more days after 30 June 1983 than there are", [] { SetAmount(720, 8768, dtNumeric); }, {"V157 701 99015700"}},
      {"a dependant's death benefit with a taxed element",
       [] {
         SetFieldChecked(711);
         SetFieldChecked(712);
       },
       {"V27 701 99002700"}},
      {"a superannuation summary of an employer's payment", [] {
         SetFieldUnchecked(730);
         SetFieldChecked(731);
       }, {"V1578 701 99157800"}},
      {"a payer name with blank-hyphen-blank", [] { SetFieldStr(710, "Big - Co"); }, {"V139 701 99013900"}},
  };
  for (const Case& c : cases) EXPECT_EQ(RunRow(c.spoil), c.codes) << c.what;

  // The messages with their own texts name the worksheet after the payer.
  RunRow([] { ClearField(713); });
  EXPECT_EQ(Lines()[0].text, "V17    - Date ETP was paid is missing from ETP schedule (ETP Worksheet - Big Co)");
}

TEST_F(EtpWorksheetChecksTest, NoAmountsAtAll) {
  // V24A reports the row without amounts. V146 follows because field 61 still holds 20,050 while
  // the row now adds nothing to the total.
  const auto codes = RunRow([] {
    for (int f : {714, 725, 728}) ClearField(f);
    SetAmount(727, ZeroMarker);  // an entered zero is no amount
  });
  EXPECT_EQ(codes, (std::vector<std::string>{"V24A 701 99002401", "V146 701 99014600"}));
}

TEST_F(EtpWorksheetChecksTest, DefaultNameCountsAsNone) {
  RunRow([] {
    SetFieldStr(710, "Worksheet No. 1");
    ClearField(713);
  });
  // The automatic name is treated as no payer name, so nothing stands after the hyphen.
  EXPECT_EQ(Lines()[0].text, "V17    - Date ETP was paid is missing from ETP schedule (ETP Worksheet - )");
}

TEST_F(EtpWorksheetChecksTest, RowTotalsAgainstTheEtpAmount) {
  // No worksheet: field 61 alone.
  ResetValidationMessages();
  CheckEtpWorksheets();
  EXPECT_EQ(Codes(), std::vector<std::string>{});
  // With no rows the total is zero, so an amount in field 61 has nothing to support it.
  SetAmount(61, 1000);
  CheckEtpWorksheets();
  EXPECT_EQ(Codes(), std::vector<std::string>{"V146 701 99014600"});

  // One row: Int(50 + 20,000.60) = 20,050.
  EXPECT_EQ(RunRow([] { SetAmount(728, 20000.60L); }), std::vector<std::string>{});
  // Two such rows: each row's total is cut, 40,100, not 40,101.
  FreeFieldStore();
  // A fresh store drops the row left by RunRow, which would otherwise be counted with the two
  // added here.
  CreateFieldStore();
  SetAmount(61, 40100);
  AddRow(1, [] { SetAmount(728, 20000.60L); });
  AddRow(2, [] { SetAmount(728, 20000.60L); });
  ResetValidationMessages();
  CheckEtpWorksheets();
  EXPECT_EQ(Codes(), std::vector<std::string>{});
  // Adding first and cutting afterwards would give 40,101 from 40,101.20. That value must be
  // reported, which also shows that a difference of one dollar is not tolerated.
  SetAmount(61, 40101);
  ResetValidationMessages();
  CheckEtpWorksheets();
  EXPECT_EQ(Codes(), std::vector<std::string>{"V146 701 99014600"});
}

}  // namespace etpworksheetcheckstest_cpp
}  // namespace ovix
