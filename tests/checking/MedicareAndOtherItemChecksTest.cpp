/*
 * Runs the check of the Medicare items, the under-18, part-year and family trust items, the spouse
 * details and the early payment interest over a passing return with one thing changed. The filler
 * gives every run the same start, and a change may build on Minor to turn the taxpayer into a
 * child first. A clock fixed on the check day keeps the results the same whenever the tests are
 * run. The form type is left to the tests, since the last one shows that it decides the numbers
 * the lines carry.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "checking/CheckFixtures.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "checking/SectionTest.h"
#include "store/FieldStore.h"
#include "store/FormType.h"
#include "support/Fakes.h"

namespace ovix {
namespace medicareandotheritemcheckstest_cpp {

using checkfixtures::SetAmount;

// A resident born in 1970 not liable to the Medicare levy surcharge, a spouse for the whole
// year with a taxable income, a full exemption from the Medicare levy for 20 days as a
// Norfolk Island resident, a part-year threshold of 4 months, family trust distribution
// tax paid on $7,500 and a credit for interest on early payments of $51.17.
void FillOtherItems() {
  // The form type must stay untouched here, because the last test sets 2 before its run. Fields
  // 117 and 119 are not set here either, though the surcharge cases rely on finding them filled.
  checkfixtures::FillPersonalDetails();
  SetAmount(113, 1, dtNumeric);
  SetAmount(114, 20, dtNumeric);
  SetFieldStr(262, "Citizen");
  SetFieldChecked(266);
  SetFieldStr(265, "01/01/1972");
  SetAmount(270, 30000);
  SetAmount(123, 4, dtNumeric);
  SetFieldStr(124, "15/03/2007");
  SetAmount(107, 7500);
  SetAmount(226, 51.17L, dtCurrencyCnt);
}

// A taxpayer of 16 with excepted income of $4,000.
void Minor() {
  // Born in May 1991, the taxpayer is 16 at the end of June 2007. The income in 121 and the code
  // in 122 are needed together, as dropping either is an error. Cases call this first and spoil it
  // afterwards.
  SetFieldStr(27, "10/05/1991");
  SetAmount(121, 4000);
  SetFieldStr(122, "M");
}

class MedicareAndOtherItemChecksTest : public checkfixtures::SectionTest {
 protected:
  MedicareAndOtherItemChecksTest() : SectionTest(FillOtherItems, CheckMedicareAndOtherItems) {}
  // The rule on a spouse born after today depends on the current day. With the clock fixed,
  // 02/08/2007 stays in the future for good.
  testing::FixedClock clock{checkfixtures::CheckDay()};
};

TEST_F(MedicareAndOtherItemChecksTest, TheFixturePasses) {
  EXPECT_EQ(Run([] {}), std::vector<std::string>{});
  EXPECT_EQ(Run(Minor), std::vector<std::string>{});
}

// Full and half days share one limit: 200 + 166 = 366 is too many and 200 + 165 = 365 fits. Some
// values break two rules, such as 1000 days, which is too long for the field and above that limit,
// or a tilde, which is a bad character and also not the code C.
TEST_F(MedicareAndOtherItemChecksTest, MedicareLevyReductionAndExemption) {
  RunCases({
      {"100 children", [] { SetAmount(113, 100, dtNumeric); }, {"V7 7401 99000700"}},
      {"1000 days of full exemption", [] { SetAmount(114, 1000, dtNumeric); }, {"V7 7401 99000700", "V100 7401 99010000"}},
      {"an action code of two letters", [] { SetFieldStr(115, "CC"); }, {"V7 7401 99000700"}},
      {"a tilde in the action code", [] { SetFieldStr(115, "~"); }, {"V9 7401 99000900", "V35 7401 99003500"}},
      {"an action code other than C", [] { SetFieldStr(115, "X"); }, {"V35 7401 99003500"}},
      {"a negative child count", [] { SetAmount(113, -1, dtNumeric); }, {"V44 7401 99004400"}},
      {"200 full and 166 half days", [] { SetAmount(114, 200, dtNumeric), SetAmount(116, 166, dtNumeric); },
       {"V100 7401 99010000"}},
      {"200 full and 165 half days", [] { SetAmount(114, 200, dtNumeric), SetAmount(116, 165, dtNumeric); }, {}},
      {"exempt days of a family of spouse only on a middle income",
       [] {
         // The fixture has one child, so the count goes to 0 to leave a family of spouse only.
         SetAmount(113, 0, dtNumeric);
         SetAmount(99, 1700);
         SetAmount(96, 30000);
       },
       {"V191 7401 99019100"}},
      {"the same with a child", [] {
         // The same two amounts with the fixture's child still counted give no line, so the child
         // makes the difference.
         SetAmount(99, 1700);
         SetAmount(96, 30000);
       },
       {}},
      {"a code C with a zero of full exemption",
       [] {
         // ZeroMarker stands for a zero the user typed in. A plain 0 would not do here: the
         // surcharge cases below show that 0 days are treated as no days.
         SetFieldStr(115, "C");
         SetAmount(114, ZeroMarker, dtNumeric);
       },
       {"V372 7401 99037200"}},
  });
  Run([] { SetFieldStr(115, "X"); });
  EXPECT_EQ(Texts().size(), 1u);
}

TEST_F(MedicareAndOtherItemChecksTest, MedicareLevySurcharge) {
  // Moves the answer from 119 to 120 together with the days, so that the two ticks never
  // contradict each other. The cases capture the helper by value and so hold their own copy.
  const auto fullCover = [](Extended days) {
    SetFieldUnchecked(119);
    SetFieldChecked(120);
    SetAmount(117, days, dtNumeric);
  };
  // With full cover, 364 days are reported while 365 days or none pass. Without full cover the
  // days are required, and there an entered 0 is accepted but a plain 0 is not. A value of 1000 is
  // both too long and out of range, whereas 400 is just out of range.
  RunCases({
      {"no answer on hospital cover", [] { SetFieldUnchecked(119); }, {"V17 7501 99001700", "V117E 7501 99011705"}},
      {"no full cover and no days", [] { ClearField(117); }, {"V117E 7501 99011705"}},
      {"0 days are no days", [] { SetAmount(117, 0, dtNumeric); }, {"V117E 7501 99011705"}},
      {"an entered 0", [] { SetAmount(117, ZeroMarker, dtNumeric); }, {}},
      {"full cover with 364 days not liable", [fullCover] { fullCover(364); }, {"V117G 7501 99011707"}},
      {"full cover with 365 days", [fullCover] { fullCover(365); }, {}},
      {"full cover without days", [fullCover] { fullCover(0); }, {}},
      {"400 days", [] { SetAmount(117, 400, dtNumeric); }, {"V35 7501 99003500"}},
      {"1000 days", [] { SetAmount(117, 1000, dtNumeric); }, {"V7 7501 99000700", "V35 7501 99003500"}},
      {"100 children", [] { SetAmount(118, 100, dtNumeric); }, {"V7 7501 99000700"}},
  });
  Run([] { SetAmount(117, 400, dtNumeric); });
  EXPECT_EQ(Texts(), std::vector<std::string>{
                         "V35    - If medicare levy surcharge days exists it must be between 1 and 365 inclusive (M2 - Days)"});
}

TEST_F(MedicareAndOtherItemChecksTest, UnderEighteenPartYearAndFamilyTrust) {
  // The limit is the last day of the year: born on 30 June 1989 the taxpayer turns 18 on 30 June
  // 2007, born a day later he is still 17. Two digits is the most the months may have, so 100
  // breaks the length and the range, and 13 the range alone.
  RunCases({
      {"a minor without excepted income", [] {
         Minor();
         ClearField(121);
         ClearField(122);
       },
       {"V180 7001 99018000"}},
      {"born on 30 June 1989 is 18", [] { SetFieldStr(27, "30/06/1989"); }, {}},
      {"born on 1 July 1989 is under 18", [] { SetFieldStr(27, "01/07/1989"); }, {"V180 7001 99018000"}},
      {"excepted income without its code", [] {
         Minor();
         ClearField(122);
       },
       {"V148A 7001 99014801"}},
      {"a code without excepted income", [] {
         // Without the amount the code stands alone, and the minor also counts as having no
         // excepted income, hence the second line.
         Minor();
         ClearField(121);
       },
       {"V148B 7001 99014802", "V180 7001 99018000"}},
      {"code X", [] {
         // Minor has to come first. It writes M into 122 and would overwrite the X if called
         // afterwards.
         Minor();
         SetFieldStr(122, "X");
       },
       {"V35 7001 99003500"}},
      {"excepted income with cents", [] {
         Minor();
         SetAmount(121, 4000.5L, dtCurrencyCnt);
       },
       {"V23 7001 99002300"}},
      {"excepted income over eight digits", [] {
         Minor();
         SetAmount(121, 123456789);
       },
       {"V7 7001 99000700"}},
      {"13 months", [] { SetAmount(123, 13, dtNumeric); }, {"V35 7101 99003500"}},
      {"months of 100", [] { SetAmount(123, 100, dtNumeric); }, {"V7 7101 99000700", "V35 7101 99003500"}},
      {"a negative month count", [] { SetAmount(123, -2, dtNumeric); }, {"V35 7101 99003500", "V44 7101 99004400"}},
      {"student income with cents", [] { SetAmount(125, 10.5L, dtCurrencyCnt); }, {"V23 7101 99002300"}},
      {"trust amount with cents", [] { SetAmount(107, 7500.5L, dtCurrencyCnt); }, {"V23 7201 99002300"}},
      {"trust amount over eight digits", [] { SetAmount(107, 100000000); }, {"V7 7201 99000700"}},
  });
}

TEST_F(MedicareAndOtherItemChecksTest, SpouseIncomesAndPeriod) {
  RunCases({
      {"taxable income over eight digits", [] { SetAmount(270, 100000000); }, {"V7 7701 99000700"}},
      {"separate net income with cents", [] { SetAmount(273, 10.5L, dtCurrencyCnt); }, {"V23 7701 99002300"}},
      {"both incomes wrong: the limits first", [] {
         // The two amounts break different rules, which fixes the order of the result: the line on
         // the limit comes before the line on the cents.
         SetAmount(809, 100000000);
         SetAmount(808, 5.5L, dtCurrencyCnt);
       },
       {"V7 7701 99000700", "V23 7701 99002300"}},
      {"details without a spouse answer", [] { SetFieldUnchecked(266); }, {"V153W 7701 99015323"}},
      {"the whole year as a period", [] {
         // A period from 1 July to 30 June covers the whole year and contradicts the answer in
         // 267, so it is reported although both dates are valid.
         SetFieldUnchecked(266);
         SetFieldChecked(267);
         SetFieldStr(268, "01/07/2006");
         SetFieldStr(269, "30/06/2007");
       },
       {"V193 7701 99019300"}},
      {"a from date alone", [] { SetFieldStr(268, "01/10/2006"); }, {"V270 7701 99027000"}},
      {"a to date that is no date", [] {
         // 31 February does not exist, so the end of the period counts as missing and the line is
         // the same as for a from date alone.
         SetFieldStr(268, "01/10/2006");
         SetFieldStr(269, "31/02/2007");
       },
       {"V270 7701 99027000"}},
      {"a spouse born after today", [] { SetFieldStr(265, "02/08/2007"); }, {"V312 7701 99031200"}},
  });
  Run([] { SetAmount(270, 100000000); });
  EXPECT_EQ(Texts().front().substr(Texts().front().find('(')), "(Spouse's taxable income)");
}

TEST_F(MedicareAndOtherItemChecksTest, EarlyPaymentInterest) {
  // The smallest credit accepted is 50 cents. A credit of -5 is negative and also below that
  // minimum, which gives two lines.
  RunCases({
      {"49 cents", [] { SetAmount(226, 0.49L, dtCurrencyCnt); }, {"V70 6901 99007000"}},
      {"50 cents", [] { SetAmount(226, 0.50L, dtCurrencyCnt); }, {}},
      {"over eight digits and cents", [] { SetAmount(226, 100000000, dtCurrencyCnt); }, {"V7 6901 99000700"}},
      {"a negative credit", [] { SetAmount(226, -5, dtCurrencyCnt); }, {"V38 6901 99003800", "V70 6901 99007000"}},
  });
}

TEST_F(MedicareAndOtherItemChecksTest, OtherFormTypesUseTheirOwnScreens) {
  // The rules stay the same under form type 2 but the middle number changes: V117E carries 6001
  // here and 7501 above. The lines follow the order of the checks, not of the changes, so V270
  // comes before V70 although 226 is set before 268.
  FormType = 2;
  EXPECT_EQ(Run([] {
              SetFieldUnchecked(119);
              SetAmount(123, 13, dtNumeric);
              SetAmount(226, 0.2L, dtCurrencyCnt);
              SetFieldStr(268, "01/10/2006");
            }),
            (std::vector<std::string>{"V17 6001 99001700", "V117E 6001 99011705", "V35 5601 99003500",
                                      "V270 103 99027000", "V70 5401 99007000"}));
}

}  // namespace medicareandotheritemcheckstest_cpp
}  // namespace ovix
