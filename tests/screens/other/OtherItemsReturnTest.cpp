// Returns whose other items and entrepreneurs' tax offset are typed through their screens:
// an employee with an early payment, a minor with investment income, a part-year resident
// and a sole trader in the simplified tax system. Then what the program makes of them:
// the recompute, the estimate, the error pass and the lodgment file. The stretches before
// these items are not all there yet, so each test shows its stretch's first screen itself
// with what the earlier items leave in the return.
#include <gtest/gtest.h>

#include "calc/RecomputeAll.h"
#include "calc/TaxEstimate.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "lodgment/VrxTestSupport.h"
#include "lodgment/VrxWriter.h"
#include "screens/offsets/OffsetScreensFixture.h"
#include "screens/walk/WalkStretches.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/ReviewList.h"

namespace ovix::shell {
namespace otheritemsreturntest_cpp {

using namespace lodgment::vrxtest;

// What the personal details leave: a resident, no spouse, the refund into a bank account,
// not in the simplified tax system, and (item M2, later on) not liable to the surcharge.
void Taxpayer(const char* birth) {
  offsettest::OffsetReturnPersonalDetails(birth);
  ClearField(262);
  SetFieldUnchecked(251);
  SetFieldChecked(119);
  ResetFieldAs(117, dtNumeric);
  SetFieldVal(117, 365);
}

// One payment summary of item 1 with its occupation.
void Wages(const char* gross, const char* withheld, int occupation, const char* description) {
  ResetFieldAs(38, dtNumeric);
  SetFieldVal(38, occupation);
  SetFieldStr(39, description);
  SetList(404, {"51 824 753 556", "CORNER STORE PTY LTD", gross, "", "", "", withheld, ""});
}

class OtherItemsReturnTest : public offsettest::OffsetScreensTest {
 protected:
  void SetUp() override {
    ResetWriterState();
    RegisterReviewItems();
    d.UseRealChecks();  // the screens work the return out as the program does
  }
  void TearDown() override { ResetWriterState(); }
  // The return worked out as before lodgment, and the error pass over it.
  void ExpectNoError() {
    SettleDerivedFields();
    RunTaxEstimate();
    EXPECT_TRUE(RunErrorEdits(false)) << ::testing::PrintToString(ValidationMessages);
  }
};

TEST_F(OtherItemsReturnTest, AnEmployeesEarlyPaymentEarnsACredit) {
  Taxpayer("14/02/1970");
  Wages("30000", "4000", 6121, "SHOP ASSISTANT");
  d.Show(6901);
  testing::WalkOtherItems(d);
  testing::WalkOtherItemsSummary(d);
  if (HasFailure()) return;
  EXPECT_EQ(FieldAsText(226), "51.17");
  ExpectNoError();
  EXPECT_EQ(FormatFloat("0.00", GetFieldVal(673)), "51.17") << "the credit in the estimate";
  EXPECT_EQ(ValuesOf(lodgment::BuildLodgmentText(), "AJL"), std::vector<std::string>{"51.17"});
}

TEST_F(OtherItemsReturnTest, AMinorWithInvestmentIncome) {
  // Sixteen on 30 June 2007: wages of $4,000 from a part-time job (excepted income) and
  // $2,500 of interest (not excepted).
  Taxpayer("10/05/1991");
  Wages("4000", "0", 6121, "SHOP ASSISTANT");
  SetList(409, {"BANK SAVINGS", "2500.00", "", "N", "1", "2500.00", "", ""});
  SetAmount(73, 2500);
  d.Show(6901);
  d.No();  // no early payment
  ASSERT_EQ(d.ScreenId(), 7001) << "under 18: the exceptions are asked";
  d.No();  // none of them applied
  ASSERT_EQ(d.ScreenId(), 7002);
  d.Type(511, "4000");
  d.Type(512, "0");
  EXPECT_TRUE(Says("Ovix has worked out your excepted income to be $4,000"));
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7101);
  d.No();
  d.No();
  ASSERT_EQ(d.ScreenId(), 7303);

  SettleDerivedFields();
  EXPECT_EQ(GetFieldVal(121), 4000);
  EXPECT_EQ(GetFieldStr(122), "M");
  EXPECT_EQ(GetFieldVal(96), 6500);
  // The estimate: the adult rates on the excepted income ($4,000: nothing, under the
  // threshold), the minors' rates on the other $2,500 (above $1,307: 45% of the whole).
  RunTaxEstimate();
  EXPECT_EQ(GetFieldVal(661), 1125);
  ExpectNoError();
  ExpectGoldenFile(lodgment::BuildLodgmentText(), "minor");
}

TEST_F(OtherItemsReturnTest, APartYearResident) {
  // Came to Australia on 15 March 2007 and earned $20,000 of wages from then on.
  Taxpayer("14/02/1980");
  Wages("20000", "3000", 2231, "ACCOUNTANT");
  d.Show(6901);
  d.No();
  ASSERT_EQ(d.ScreenId(), 7003);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7101);
  d.Yes();  // became a resident during the year
  ASSERT_EQ(d.ScreenId(), 7102);
  d.Type(513, "15/03/2007");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7103);
  d.No();  // no government pension
  ASSERT_EQ(d.ScreenId(), 7105);
  EXPECT_TRUE(Says("Your tax-free threshold is: $2,000"));
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7201);
  d.No();
  ASSERT_EQ(d.ScreenId(), 7303);

  EXPECT_EQ(GetFieldInt(123), 4) << "March to June";
  EXPECT_EQ(GetFieldStr(124), "15/03/2007");
  // The estimate: 15% of $14,000 above $6,000, and 15% of the $4,000 between the part-year
  // threshold of $2,000 and $6,000.
  SettleDerivedFields();
  RunTaxEstimate();
  EXPECT_EQ(GetFieldVal(661), 2700);
  ExpectNoError();
  ExpectGoldenFile(lodgment::BuildLodgmentText(), "partyear");
}

TEST_F(OtherItemsReturnTest, ASoleTraderWithTheEntrepreneursOffset) {
  // A plumber who elected to enter the simplified tax system: $60,000 of business income
  // and $20,000 of expenses, as items 14 and 15 leave them.
  Taxpayer("14/02/1970");
  SetFieldChecked(1072);  // carrying on a business
  SetFieldUnchecked(1079);
  SetFieldChecked(1078);  // eligible to enter the STS, and electing to
  SetFieldStr(1080, "Y");
  SetFieldChecked(1083);
  SetFieldStr(1082, "Y");
  SetFieldChecked(2008);  // no personal services income
  SetFieldStr(274, "Plumbing services");
  SetAmount(984, 4221, dtNumeric);
  SetFieldStr(2128, "04221");
  SetAmount(381, 1, dtNumeric);
  SetFieldStr(278, "CITIZEN PLUMBING");
  SetFieldStr(279, "5 PIPE ST");
  SetFieldStr(281, "SYDNEY");
  SetFieldStr(282, "NSW");
  SetFieldStr(283, "2000");
  SetAmount(498, 60000);
  SetAmount(316, 20000);
  SettleDerivedFields();
  ASSERT_EQ(GetFieldVal(164), 40000);
  d.Show(6551);
  testing::WalkEntrepreneursOffset(d);
  if (HasFailure()) return;

  // Tax on $40,000: $2,850 + 30% of $15,000; a quarter of it for the business, phased out
  // by ($75,000 - $60,000) / $25,000.
  EXPECT_EQ(GetFieldVal(661), 7350);
  EXPECT_EQ(FormatFloat("0.00", GetFieldVal(2115)), "1102.50");
  EXPECT_EQ(*GetFieldLst(2109), (StringList{"60000", "40000", "S"}));
  ExpectNoError();
  EXPECT_EQ(FormatFloat("0.00", GetFieldVal(2115)), "1102.50") << "the same after the return is settled";
  ExpectGoldenFile(lodgment::BuildLodgmentText(), "entrepreneur");
}

}  // namespace otheritemsreturntest_cpp
}  // namespace ovix::shell
