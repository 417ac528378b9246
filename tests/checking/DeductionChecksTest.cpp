/*
 * Runs the deduction checks over a return that is filled in correctly and then spoilt in one
 * place, and compares the reported lines with the expected ones. The fixture hands SectionTest a
 * fill function and the check function; a case adds a step that changes a few fields and the codes
 * that step should raise. The correct return is tested on its own first, so a code seen in a case
 * can be put down to that case's change. Its figures depend on one another, above all those of the
 * losses, so a new value there can shift the outcome of several tests.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "checking/CheckFixtures.h"
#include "checking/CheckMessages.h"
#include "checking/SectionTest.h"
#include "checking/ErrorPass.h"
#include "checking/VRXEdit.h"
#include "store/FormType.h"
#include "store/Worksheets.h"
#include "support/Fakes.h"

namespace ovix {
namespace deductioncheckstest_cpp {

using checkfixtures::Codes;
using checkfixtures::SetAmount;

// Stores a grid as one flat list, row after row, so the number of cells has to be a multiple of
// the grid's columns: seven for field 574, three for field 462. The list is moved into a
// unique_ptr and handed over with it.
void SetTable(int field, StringList cells) { SetFieldLst(field, std::make_unique<StringList>(std::move(cells))); }

// An employee born in 1967 who claims every kind of deduction correctly: car expenses by
// cents per kilometre, travel, clothing, self-education, other work expenses, interest
// and dividend deductions, gifts, a pension's deductible amount, a tax agent's fee, a
// superannuation contribution, other deductions with election expenses, and losses of
// earlier years applied against Australian income.
void FillEmployeeDeductions() {
  checkfixtures::FillPersonalDetails();
  SetFieldStr(27, "01/01/1967");
  SetAmount(96, 40000);
  SetAmount(81, 1500);
  SetFieldStr(82, "S");
  SetAmount(83, 420);
  SetAmount(84, 150);
  SetFieldStr(85, "C");
  SetAmount(86, 600);
  SetFieldStr(87, "I");
  SetAmount(88, 166);
  SetAmount(89, 25);
  SetAmount(90, 166);
  // This 20000 is the pension that the deductible amount in field 92 may not exceed; a case below
  // raises field 92 to 25000 to break the rule.
  SetAmount(71, 20000);
  SetAmount(92, 2500);
  SetAmount(93, 250);
  SetTable(574, {"01/08/2006", "ALPHA SUPER", "A-1", "12 004 044 937", "", "3000", "3000"});
  SetAmount(214, 3000);
  SetTable(462, {"INCOME PROTECTION", "I", "120"});
  SetAmount(217, 120);
  SetAmount(216, 300);
  // The loss figures have to balance: 800 in 208 and 300 in 209 make the 1100 of 127 and 1323, and
  // 800 in 2040 and 500 in 2041 make the 1300 of 2042.
  SetAmount(127, 1100);
  SetAmount(1323, 1100);
  SetAmount(208, 800);
  SetAmount(209, 300);
  SetAmount(2040, 800);
  SetAmount(2041, 500);
  SetAmount(2042, 1300);
}

class DeductionChecksTest : public checkfixtures::SectionTest {
 protected:
  DeductionChecksTest() : SectionTest(FillEmployeeDeductions, CheckDeductionItems) {}
};

TEST_F(DeductionChecksTest, AnEmployeeWithEveryDeductionPasses) {
  EXPECT_EQ(Run([] {}), std::vector<std::string>{});
  EXPECT_TRUE(dialogs.shown.empty()) << "every rule of the section is known to the engine";
}

TEST_F(DeductionChecksTest, AmountsAndActionCodesOfTheWorkExpenseItems) {
  // An expected line is a code and two numbers. An eight-digit last number is 99, the code's
  // number in four digits, then the place of its letter in the alphabet or 00: V149B gives 99 0149
  // 02 and V35 gives 99 0035 00. Amount and action code must come as a pair, so V149A and V149B
  // report the two halves; an entered zero counts as no amount and a blank as no code.
  RunCases({
      {"a car code in small letters", [] { SetFieldStr(82, "s"); }, {"V35 3601 99003500"}},
      {"a blank car code is no code", [] { SetFieldStr(82, " "); }, {"V149B 3601 99014902"}},
      {"a car claim without its code", [] { ClearField(82); }, {"V149B 3601 99014902"}},
      {"a car code with an entered zero", [] { SetAmount(81, ZeroMarker); }, {"V149A 3601 99014901"}},
      {"a car code of two letters", [] { SetFieldStr(82, "SO"); }, {"V7 3601 99000700"}},
      {"a clothing code with a character outside the set", [] { SetFieldStr(85, "~"); },
       {"V9 3801 99000900", "V35 3801 99003500"}},
      {"self-education without its code", [] { ClearField(87); }, {"V142A 3901 99014201"}},
      {"self-education code X", [] { SetFieldStr(87, "X"); }, {"V35 3901 99003500"}},
      {"travel with cents", [] { SetAmount(83, 420.5L, dtCurrencyCnt); }, {"V23 3701 99002300"}},
      {"other work expenses above eight digits", [] { SetAmount(88, 123456789); }, {"V7 4001 99000700"}},
      {"a negative gift", [] { SetAmount(90, -5); }, {"V23 4301 99002300"}},
  });
  // The comparison minds the case, so "s" is refused although "S" passes, and the message lists
  // the letters that are allowed.
  Run([] { SetFieldStr(82, "s"); });
  EXPECT_EQ(Texts(), std::vector<std::string>{
                         "V35    - Work related car expenses action code must be one of [S, T, O, B] (D1 - Action Code)"});
}

TEST_F(DeductionChecksTest, PensionsGiftsAndTheDeductionsThatCannotMakeALoss) {
  RunCases({
      {"a deductible amount above the pension", [] { SetAmount(92, 25000); }, {"V110 4401 99011000"}},
      {"a D9 schedule started and not completed",
       [] {
         ResetWorkingFields();
         SetFieldStr(712, "ALPHA LIFE");
         SaveWorksheetRow(1486, 0);
       },
       {"V9999 4401 584"}},
      {"a completed D9 schedule",
       [] {
         ResetWorkingFields();
         SetFieldStr(712, "ALPHA LIFE");
         SaveWorksheetRow(1486, 0);
         // This tick is the one difference from the case before, which reports the schedule as
         // unfinished.
         SetFieldChecked(2300);
       },
       {}},
      // (The losses worked out at L1 took the foreign pension into account.)
      {"a foreign UPP above the pension",
       [] {
         // Field 1323 has to move with the pension fields, or the reconciliation of losses would
         // add its own V9999 line: 1100 + 900 - 800 = 1200 here, and 1100 + 900 = 2000 in the next
         // case, where the pension is an entered zero.
         SetAmount(211, 900);
         SetAmount(189, 800);
         SetAmount(1323, 1200);
       },
       {"V181 4701 99018100"}},
      {"a foreign UPP with an entered zero pension",
       [] {
         SetAmount(211, 900);
         SetAmount(189, ZeroMarker);
         SetAmount(1323, 2000);
       },
       {"V181 4701 99018100"}},
      {"a loss before losses of earlier years", [] { SetAmount(96, -2000); },
       {"V82 4301 99008200", "V82 4801 99008200"}},
      {"interest deductions without schedule BJ on another form",
       [] {
         FormType = 2;
         SetAmount(89, 5000);
       },
       {"V106 3301 99010600"}},
  });
}

TEST_F(DeductionChecksTest, SuperannuationContributionsTableAndTheAgeLimit) {
  // The birthdays come in pairs one day apart, on the two sides of an age limit. Someone born on
  // 30 June 1972 turns 35 on the last day of the income year and may claim 15261; someone born a
  // day later is still 34 then and may not. Without a date of birth the limit is not applied, so
  // even 999999 passes.
  RunCases({
      {"born 1 July 1972 claiming 15261", [] { SetFieldStr(27, "01/07/1972"); SetAmount(214, 15261); },
       {"V154 4801 99015400"}},
      {"born 30 June 1972 claiming 15261", [] { SetFieldStr(27, "30/06/1972"); SetAmount(214, 15261); }, {}},
      {"born 1 July 1957 claiming 42386", [] { SetFieldStr(27, "01/07/1957"); SetAmount(214, 42386); },
       {"V154 4801 99015400"}},
      {"born 30 June 1957 claiming 42386", [] { SetFieldStr(27, "30/06/1957"); SetAmount(214, 42386); }, {}},
      {"born 31 May 1936 claiming a dollar", [] { SetFieldStr(27, "31/05/1936"); SetAmount(214, 1); },
       {"V154 4801 99015400"}},
      {"born 1 June 1936 claiming 105113", [] { SetFieldStr(27, "01/06/1936"); SetAmount(214, 105113); }, {}},
      {"no date of birth", [] { ClearField(27); SetAmount(214, 999999); }, {}},
      {"a fund without account, ABN or TFN", [] { SetTable(574, {"01/08/2006", "ALPHA", "", "", "", "3000", "3000"}); },
       {"V119 4801 99011900"}},
      {"a fund with only its TFN", [] { SetTable(574, {"01/08/2006", "ALPHA", "", "", "123456782", "3000", "3000"}); },
       {}},
      {"a fund without a name", [] { SetTable(574, {"01/08/2006", "", "A-1", "", "", "3000", "3000"}); },
       {"V119 4801 99011900"}},
      {"a fund's ABN and TFN wrong",
       [] { SetTable(574, {"01/08/2006", "ALPHA", "A-1", "12 004 044 938", "123456789", "3000", "3000"}); },
       {"V1200 4801 99120000", "V20 4801 99002000"}},
  });
  Run([] {
    SetTable(574, {"01/08/2006", "A", "1", "", "123456782", "1", "1",  //
                  "01/08/2006", "B", "2", "", "123456782", "1", "1",  //
                  "01/08/2006", "C", "3", "", "123456782", "1000", "1,000"});
  });
  EXPECT_EQ(Texts(), std::vector<std::string>{"V23    - Invalid $ value (D13 Grid Line = 3 [1,000])"});
}

TEST_F(DeductionChecksTest, OtherDeductionsRowsAndElectionExpenses) {
  RunCases({
      {"an amount without a description", [] { SetTable(462, {"", "O", "55"}); }, {"V124A 5001 99012401"}},
      {"a description without an amount", [] { SetTable(462, {"UNION", "O", ""}); }, {"V124B 5001 99012402"}},
      {"a description too long", [] { SetTable(462, {std::string(37, 'A'), "O", "5"}); }, {"V7 5001 99000700"}},
      {"an amount with cents", [] { SetTable(462, {"UNION", "O", "5.50"}); }, {"V23 5001 99002300"}},
      {"election expenses with cents", [] { SetAmount(216, 300.5L, dtCurrencyCnt); }, {"V23 5001 99002300"}},
  });
  // The row has no name to be known by, so the message leaves the name empty and identifies the
  // row by its amount of 55.
  Run([] { SetTable(462, {"", "O", "55"}); });
  EXPECT_EQ(Texts(), std::vector<std::string>{
                         "V124A  - Description of claim for other deductions required (Name  -  Amount - 55)"});
}

TEST_F(DeductionChecksTest, LossesAreReconciledAgainstWhatTheItemsNowGive) {
  RunCases({
      {"foreign losses that do not add up", [] { SetAmount(1324, 100); SetAmount(1323, 5); },
       {"V9999 5101 99999900"}},
      {"income changed since the losses were worked out", [] { SetAmount(127, 1200); }, {"V9999 5101 99999900"}},
      {"no losses claimed: nothing to reconcile", [] { ClearField(208); ClearField(209); SetAmount(127, 1200); }, {}},
      {"PP losses claimed above those carried forward", [] { SetAmount(208, 900); }, {"V1968A 5101 512"}},
  });
  // The total per L1 stays at the 1100 of field 1323 while the items now give 1200. Field 208 is
  // not part of this comparison: raising it to 900 in the case above brings V1968A but no V9999.
  Run([] { SetAmount(127, 1200); });
  EXPECT_EQ(Texts(), std::vector<std::string>{
                         "V9999  - Check tax losses claimed this income year. Since completing item L1 you have changed "
                         "some income and/or deduction items. You will need to revisit item L1 to review your losses. "
                         "(Total per L1 = 1100   Calculated Total = 1200)"});
}

}  // namespace deductioncheckstest_cpp
}  // namespace ovix
