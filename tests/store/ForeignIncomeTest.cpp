#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "store/ForeignIncome.h"
#include "store/FieldStore.h"

namespace ovix {
namespace {

class ForeignIncomeTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateFieldStore(); }
  void TearDown() override { FreeFieldStore(); }

  static void List(int field, StringList cells) { SetFieldLst(field, std::make_unique<StringList>(std::move(cells))); }
};

TEST_F(ForeignIncomeTest, UppPensionRowsByType) {
  struct Case {
    const char* type;
    Extended passive;
    Extended other;
  };
  for (const Case& c : {Case{"P", 0, 500}, Case{"A", 800, 0}, Case{"a", 0, 0}, Case{"", 0, 0}}) {
    ClearAllFields();
    List(442, {"Pension", c.type, "1000", "200", "50", "300"});
    CalculateForeignIncome();
    EXPECT_EQ(GetFieldVal(1318), c.passive) << c.type;
    EXPECT_EQ(GetFieldVal(1321), c.other) << c.type;
    EXPECT_EQ(GetFieldVal(1421) + GetFieldVal(1427), c.passive + c.other > 0 ? 50 : 0) << c.type;
  }
}

TEST_F(ForeignIncomeTest, IncomeWithoutForeignTaxGoesToTheClassWithoutCredit) {
  SetFieldVal(434, 2000);  // column totals of the pensions table
  SetFieldVal(435, 0);
  List(441, {"Pension", "A", "2000", "0", "0"});
  CalculateForeignIncome();
  EXPECT_EQ(GetFieldVal(187), 2000);  // label L
  EXPECT_EQ(GetFieldStr(188), "P");
  EXPECT_EQ(GetFieldVal(1318), 0);
  EXPECT_EQ(GetFieldVal(1322), 2000);
  EXPECT_TRUE(FieldChecked(1332));
}

TEST_F(ForeignIncomeTest, DeductionsAboveTheAmountGiveANetOfZero) {
  List(443, {"Bank", "100", "250", "10", "", "skipped", "1", "1", "Bank 2", "400", "100", "20"});
  CalculateForeignIncome();
  EXPECT_EQ(GetFieldVal(1318), 300);
  EXPECT_EQ(GetFieldVal(1421), 30);
  EXPECT_EQ(GetFieldVal(192), 30);
  EXPECT_EQ(GetFieldVal(440), 30);
}

TEST_F(ForeignIncomeTest, CapitalGainAloneMarksLabelsEAndM) {
  SetFieldVal(1396, 500);
  CalculateForeignIncome();
  EXPECT_EQ(GetFieldVal(970), ZeroMarker);
  EXPECT_EQ(GetFieldVal(190), ZeroMarker);
  EXPECT_EQ(GetFieldVal(1318), 500);
}

// Losses of earlier years applied against offshore banking income or foreign termination
// payments larger than label M leave it at 0, never below: the lodgment takes label M as
// digits only. What is left of them is not carried on to the other labels.
TEST_F(ForeignIncomeTest, LossesLargerThanLabelMLeaveItAtZero) {
  struct Case {
    int lossField;
    Extended loss;
    Extended labelM;
  };
  for (const Case& c : {Case{1326, 1500, 0}, Case{1327, 1500, 0}, Case{1326, 400, 600}, Case{1327, 1000, 0}}) {
    ClearAllFields();
    SetFieldVal(494, 1000);  // offshore banking income: label M 1,000
    SetFieldVal(437, 2000);  // foreign employment: label L 2,000
    SetFieldVal(c.lossField, c.loss);
    CalculateForeignIncome();
    EXPECT_EQ(GetFieldVal(190), c.labelM) << c.lossField << " " << c.loss;
    EXPECT_EQ(GetFieldVal(187), 2000) << "label L keeps its income";
    CalculateForeignIncome();
    EXPECT_EQ(GetFieldVal(190), c.labelM) << "the same the second time";
  }
  // Both losses together, each from what the other left.
  ClearAllFields();
  SetFieldVal(494, 1000);
  SetFieldVal(1326, 700);
  SetFieldVal(1327, 700);
  CalculateForeignIncome();
  EXPECT_EQ(GetFieldVal(190), 0);
}

TEST_F(ForeignIncomeTest, LossesWithoutCreditThenPassiveAndOtherLossesInOrder) {
  SetFieldVal(1462, 300);   // CFC income
  SetFieldVal(1463, 200);   // transferor trust income
  SetFieldVal(1603, 200);
  SetFieldVal(1464, 400);   // FIF and FLP income
  SetFieldVal(1602, 400);
  SetFieldVal(861, 100);    // label M 100
  SetFieldVal(437, 1000);   // label L 1,000
  SetFieldVal(1329, 1000);
  SetFieldVal(1325, 100);
  SetFieldVal(1328, 50);
  CalculateForeignIncome();
  EXPECT_EQ(GetFieldVal(180), 0);
  EXPECT_EQ(GetFieldVal(183), 0);
  // 650 left: 400 against FIF and FLP, 100 against M, 150 against L.
  EXPECT_EQ(GetFieldVal(186), 0);
  EXPECT_EQ(GetFieldVal(190), 0);
  EXPECT_EQ(GetFieldVal(187), 850);
  // A second run gives the same store.
  CalculateForeignIncome();
  EXPECT_EQ(GetFieldVal(187), 850);
  EXPECT_EQ(GetFieldVal(186), 0);
  EXPECT_EQ(GetFieldVal(1322), 300 + 200 + 400 + 1000 + 100);
}

TEST_F(ForeignIncomeTest, NothingForeignClearsTheItemFlag) {
  SetFieldChecked(1332);
  CalculateForeignIncome();
  EXPECT_FALSE(FieldChecked(1332));
  EXPECT_FALSE(HasForeignSourceIncome());
}

}  // namespace
}  // namespace ovix
