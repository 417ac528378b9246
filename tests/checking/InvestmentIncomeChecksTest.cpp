// The checks of items 10 to 13 over an investor who also earns personal services income:
// the fixture passes, and each case spoils one answer.
#include <gtest/gtest.h>

#include "checking/CheckFixtures.h"
#include "checking/ErrorPass.h"
#include "checking/IncomeItemChecks.h"
#include "checking/SectionTest.h"
#include "store/FieldStore.h"
#include "store/FormType.h"

namespace ovix {
namespace investmentincomecheckstest_cpp {

using checkfixtures::SetAmount;

// Cells go in as one flat run, row after row. Field 842 has two cells a row, so {"A~", "1", "B#",
// "2"} stands for two payers. The list is moved to the heap because SetFieldLst is handed a
// unique_ptr.
void SetTable(int field, StringList cells) { SetFieldLst(field, std::make_unique<StringList>(std::move(cells))); }

// Interest with TFN amounts and a non-resident schedule, franked and unfranked dividends,
// a partnership loss and trust distributions with their deductions and credits, and
// personal services income from which tax was withheld.
void FillInvestor() {
  // The form type is a global that one case below switches to 4, so the fixture puts it back to 1
  // itself.
  FormType = 1;
  checkfixtures::FillPersonalDetails();
  SetAmount(73, 1234);
  SetAmount(74, 56.5L, dtCurrencyCnt);
  SetTable(842, {"UK SAVINGS ACCOUNT", "310"});
  SetAmount(75, 120);
  // 1500 of credits on 3500 franked is about 43%, under the 48% at which V46A starts. The amounts
  // here must keep such margins, or the untouched fixture would report lines of its own.
  SetAmount(76, 3500);
  SetAmount(77, 1500);
  SetAmount(78, 20, dtCurrencyCnt);
  SetTable(2007, {"OVERSEAS HOLDINGS LTD", "95"});
  SetAmount(146, -500);
  SetAmount(151, 2000);
  SetAmount(147, 300);
  SetAmount(152, 1000);
  SetFieldStr(985, "T");
  SetFieldStr(986, "T");
  SetAmount(149, 100);
  SetFieldStr(1227, "D");
  SetAmount(153, 50);
  SetAmount(154, 200);
  SetFieldStr(1229, "P");
  SetAmount(156, 10.5L, dtCurrencyCnt);
  SetAmount(158, 20, dtCurrencyCnt);
  SetAmount(159, 5, dtCurrencyCnt);
  // The second and third cells repeat the -500 and 2000 of fields 146 and 151. Change the row and
  // the two labels together.
  SetTable(894, {"SMITH & CO", "-500", "2000", "", "", "", "", "", "", "", "", "", "", "", ""});
  // The slot is given the check box type before it is ticked, so keep these two lines in this
  // order.
  ResetFieldAs(2020, dtCheckBox);
  SetFieldChecked(2020);
  SetFieldChecked(1336);
  SetAmount(131, 10000);
  SetAmount(388, 2000, dtCurrencyCnt);
  SetAmount(157, 500);
  SetAmount(389, 232.5L, dtCurrencyCnt);
  SetAmount(261, 3000);
  SetAmount(390, 600, dtCurrencyCnt);
  SetAmount(284, 300);
  SetAmount(372, 200);
  // The net amount is 10000 + 500 + 3000 less the deductions of 300 and 200, which gives 13000.
  // Any change to 131, 157, 261, 284 or 372 has to be carried into this figure, or V1802 appears.
  SetAmount(387, 13000);
}

// The base class receives the filler and the check to run, so a test supplies just the change that
// spoils the filled return and the lines it expects.
class InvestmentIncomeChecksTest : public checkfixtures::SectionTest {
 protected:
  InvestmentIncomeChecksTest() : SectionTest(FillInvestor, CheckInvestmentAndPersonalServicesIncome) {}
};

TEST_F(InvestmentIncomeChecksTest, TheInvestorPasses) { EXPECT_EQ(Run([] {}), std::vector<std::string>{}); }

// The limits are tried on both sides where they matter: 480 on 1000 is exactly 48% and passes, 481
// does not. For TFN amounts on interest the half itself is already too much, as 617 of 1234 shows.
// One change can break two rules: interest of -5 is negative and also leaves the 56.50 withheld
// above its half.
TEST_F(InvestmentIncomeChecksTest, InterestAndDividends) {
  RunCases({
      {"two payers with invalid characters: one line", [] { SetTable(842, {"A~", "1", "B#", "2"}); },
       {"V9 1301 99000900"}},
      {"negative interest", [] { SetAmount(73, -5); }, {"V23 1301 99002300", "V118 1301 99011800"}},
      {"interest kept with cents shows whole dollars", [] { SetAmount(73, 1234.5L); }, {}},
      {"negative TFN amounts", [] { SetAmount(74, -5, dtCurrencyCnt); }, {"V38 1301 99003800"}},
      {"interest above the limit", [] { SetAmount(73, 100000000); }, {"V7 1301 99000700"}},
      {"TFN amounts of half the interest", [] { SetAmount(74, 617, dtCurrencyCnt); }, {"V118 1301 99011800"}},
      {"a deduction for interest without the income", [] {
         // The dividend fields 75 to 78 go as well as the interest, so that no investment income
         // is left beside the deduction of 50.
         SetAmount(89, 50);
         for (int f : {73, 74, 75, 76, 77, 78}) ClearField(f);
       }, {"V94 1301 99009400"}},
      {"a dividend payer with an invalid character", [] { SetTable(2007, {"OVERSEAS #1", "95"}); }, {"V9 1401 99000900"}},
      {"franking credits of 48% pass", [] { SetAmount(76, 1000), SetAmount(77, 480); }, {}},
      {"franking credits above 48%", [] { SetAmount(76, 1000), SetAmount(77, 481); }, {"V46A 1401 99004601"}},
      {"a franked amount without its credit", [] { ClearField(77); }, {"V46B 1401 99004602"}},
      {"TFN withheld above half of the unfranked amount", [] { SetAmount(78, 60.01L, dtCurrencyCnt); },
       {"V127 1401 99012700"}},
      {"an imputation amount too large", [] { SetAmount(77, 100000000); }, {"V7 1401 99000700", "V46A 1401 99004601"}},
  });
}

// The cases lean on the fixture being filled afresh before each one: the two-letter code put into
// 986 under form type 4, for example, must not show up in the case after it. In the case of the
// loss, 152 at -400 and 147 still at 300 come to -100.
TEST_F(InvestmentIncomeChecksTest, PartnershipsAndTrusts) {
  RunCases({
      {"a lower-case trust code", [] { SetFieldStr(985, "d"); }, {"V35 1502 99003500"}},
      {"a capital trust code", [] { SetFieldStr(985, "D"); }, {}},
      {"an unknown deduction code", [] { SetFieldStr(1227, "X"); }, {"V35 1502 99003500"}},
      {"a code of two letters", [] { SetFieldStr(1229, "PP"); }, {"V7 1502 99000700"}},
      {"trust codes are tested with another form type only",
       [] {
         FormType = 4;
         SetFieldStr(986, "TT");
       },
       {"V7 1502 99000700"}},
      {"a distribution above the limit", [] { SetAmount(151, 10000000000.0L); }, {"V7 1502 99000700"}},
      {"a loss below the limit", [] { SetAmount(146, -100000000); }, {"V7 1502 99000700"}},
      {"a distribution with cents", [] { SetAmount(152, 1000.5L, dtCurrencyCnt); }, {"V40 1502 99004000"}},
      {"credits without non-primary production income", [] {
         // Fields 146 and 147 stay filled, so the case shows that primary production income does
         // not support these credits.
         ClearField(151);
         ClearField(152);
       }, {"V47A 1502 99004701"}},
      {"a share of tax withheld without any distribution", [] {
         // The 10.50 in 156 is the amount left over. The credits in 158 and 159 are emptied too,
         // which keeps the V47A of the case before out of the result.
         for (int f : {146, 147, 151, 152, 149, 153, 154, 158, 159}) ClearField(f);
       }, {"V47B 1502 99004702"}},
      {"deductions against primary production without it", [] {
         // The 100 in 149 stays behind with no primary production amount to set it against.
         ClearField(146);
         ClearField(147);
       }, {"V266 1502 99026600"}},
      {"farm management deposits without primary production", [] {
         // Field 149 is emptied here as well, since it would otherwise bring V266 as in the case
         // above. ZeroMarker is a zero that was entered, and that is enough to count as an answer
         // in 167.
         ClearField(146);
         ClearField(147);
         ClearField(149);
         SetAmount(167, ZeroMarker);
       }, {"V234B 1502 99023402"}},
      {"a negative deduction with its code", [] { SetAmount(154, -10); }, {"V23 1502 99002300", "V1688 1502 99168800"}},
      {"the distributions add up to a loss", [] { SetAmount(152, -400); }, {"V311 1502 99031100"}},
      {"a partner of 55 without the income from working", [] {
         // The fixture never gives an income from working, which goes unreported until the date of
         // birth makes the partner old enough. Changing the date is therefore all this case needs.
         SetFieldStr(27, "01/01/1950");
       }, {"V9999 1502 291"}},
  });
}

// Here exactly half may be withheld, unlike the TFN amounts on interest: 5000 of 10000 passes and
// 5000.01 fails. For labour hire the half of 3000 is 1500, so 1600 is reported.
TEST_F(InvestmentIncomeChecksTest, PersonalServicesIncome) {
  RunCases({
      {"half of the voluntary agreement income withheld", [] { SetAmount(388, 5000, dtCurrencyCnt); }, {}},
      {"a cent more", [] { SetAmount(388, 5000.01L, dtCurrencyCnt); }, {"V1391A 1601 99139101"}},
      {"income without its tax withheld", [] { ClearField(389); }, {"V1383B 1601 99138302"}},
      {"labour hire tax above half", [] { SetAmount(390, 1600, dtCurrencyCnt); }, {"V1397A 1601 99139701"}},
      {"a net amount that does not add up", [] { SetAmount(387, 12000); }, {"V1802 1601 99180200"}},
      {"personal services income of a business without the answer", [] {
         ClearField(2020);
         SetAmount(1237, 70000);
       }, {"V1894 1601 4999909"}},
      {"the answer without the results test", [] { SetFieldUnchecked(1336); }, {"V1895 1601 4999910"}},
      {"80% from one source and no net amount", [] {
         // Income, deductions, tax and net amount are all emptied, leaving the ticked answers with
         // no figures behind them. Field 264 is in the list although FillInvestor does not fill
         // it.
         SetFieldChecked(1337);
         for (int f : {131, 157, 261, 264, 284, 372, 387, 388, 389, 390}) ClearField(f);
       }, {"V1691 1601 99169100"}},
  });
}

}  // namespace investmentincomecheckstest_cpp
}  // namespace ovix
