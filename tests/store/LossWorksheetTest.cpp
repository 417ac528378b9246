/*
 * Checks the worksheet that sets earlier losses, primary production (PP) and other (NPP), against
 * this year's income. Typed cells and numbered fields go in, the limits are worked out, the losses
 * are applied, and the results are read from the cells or, once stored, from the fields. Income is
 * taken from the field store, so a test sets those fields before it works the sheet.
 */
#include <gtest/gtest.h>

#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/LossWorksheet.h"

namespace ovix {
namespace {

// Gives each test a fresh field store and frees it afterwards, since the worksheet functions reach
// the store without being handed it.
class LossWorksheetTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateFieldStore(); }
  void TearDown() override { FreeFieldStore(); }
  // Both parts over a worksheet with the given typed cells.
  static LossCells Worked(Extended pp, Extended npp, LossCells cells = {}) {
    // The limits come first because only this call is given the losses; the second step receives
    // nothing but the cells.
    LossWorksheetLimits(cells, pp, npp);
    LossWorksheetApply(cells);
    return cells;
  }
  static Extended At(const LossCells& c, int row, int col) { return LossCell(c, row, col); }
};

TEST_F(LossWorksheetTest, LossesGoAgainstAustralianIncomePrimaryProductionFirstAndTheRestIsCarriedForward) {
  struct Case {
    const char* what;
    Extended pp, npp, exemptPP, income;
    Extended availPP, availNPP, ausPP, ausNPP, carryPP, carryNPP;
  };
  // In the second case exempt income of 200 leaves 800 of the PP losses. Income of 1,100 takes
  // those 800 first, then 300 of the 500 NPP losses, and 200 is carried forward. Exempt income
  // above the losses leaves zero, not a negative amount.
  const Case cases[] = {
      {"no losses", 0, 0, 0, 5000, 0, 0, 0, 0, 0, 0},
      {"income takes part of the NPP losses", 1000, 500, 200, 1100, 800, 500, 800, 300, 0, 200},
      {"exempt income above the losses", 100, 0, 250, 5000, 0, 0, 0, 0, 0, 0},
      {"no income", 1000, 500, 0, 0, 1000, 500, 0, 0, 1000, 500},
      {"cents of the table are kept", 10.255L, 0, 0, 5000, 10.26L, 0, 10.26L, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ClearAllFields();
    SetFieldVal(127, c.income);
    LossCells cells;
    // Cells hold text, so the amount is written as a user would type it.
    cells[lrNetExempt][lcPP] = FloatToStr(c.exemptPP);
    cells = Worked(c.pp, c.npp, cells);
    EXPECT_NEAR(static_cast<double>(At(cells, lrAvailable, lcPP)), static_cast<double>(c.availPP), 1e-9) << c.what;
    EXPECT_EQ(At(cells, lrAvailable, lcNPP), c.availNPP) << c.what;
    EXPECT_NEAR(static_cast<double>(At(cells, lrAustralian, lcPP)), static_cast<double>(c.ausPP), 1e-9) << c.what;
    EXPECT_EQ(At(cells, lrAustralian, lcNPP), c.ausNPP) << c.what;
    EXPECT_NEAR(static_cast<double>(At(cells, lrCarriedForward, lcPP)), static_cast<double>(c.carryPP), 1e-9)
        << c.what;
    EXPECT_EQ(At(cells, lrCarriedForward, lcNPP), c.carryNPP) << c.what;
  }
}

TEST_F(LossWorksheetTest, TheStoredFieldsCountWhatIsCarriedForwardAndWhatIsApplied) {
  SetFieldVal(127, 1100);
  LossCells cells;
  cells[lrNetExempt][lcPP] = "200";
  cells = Worked(1000, 500, cells);
  StoreLossWorksheet(cells);
  EXPECT_EQ(GetFieldVal(208), 800);
  EXPECT_EQ(GetFieldVal(209), 300);
  // Fields 2040 and 2041 hold what is applied plus what is carried forward, 800 + 0 and 300 + 200,
  // and 2042 their sum. Field 1324 stays null because no loss goes against foreign income.
  EXPECT_EQ(GetFieldVal(2040), 800);
  EXPECT_EQ(GetFieldVal(2041), 500);
  EXPECT_EQ(GetFieldVal(2042), 1300);
  EXPECT_TRUE(IsNull(1324));
}

TEST_F(LossWorksheetTest, LossesAgainstForeignIncomeAreLimitedByTheIncomeAndByWhatIsLeft) {
  SetFieldVal(127, 5000);
  SetFieldVal(1318, 500);  // passive foreign income, less its own deductions
  SetFieldVal(1396, 200);
  LossCells cells;
  cells[lrPassive][lcPP] = "400";
  cells = Worked(1000, 0, cells);
  // The row's maximum is 500 - 200 = 300, so the 400 typed is reported and the 250 below passes.
  EXPECT_EQ(cells[lrPassive][lcMaximum], "300");
  EXPECT_EQ(LossRowCheck(cells, lrPassive),
            "Loss applied against :  - Passive foreign income cannot be greater than 300");
  cells[lrPassive][lcPP] = "250";
  cells = Worked(1000, 0, cells);
  EXPECT_EQ(LossRowCheck(cells, lrPassive), "");
  // The NPP losses run out before the row's limit does (no Australian income takes any).
  SetFieldVal(127, 500);
  cells[lrPassive][lcPP] = "";
  cells[lrPassive][lcNPP] = "250";
  cells = Worked(1000, 100, cells);
  EXPECT_EQ(LossColumnCheck(cells, lrPassive, lcNPP),
            "NPP Amount for Loss applied against :  - Passive foreign income cannot be greater than 100");
  EXPECT_EQ(LossColumnCheck(cells, lrPassive, lcPP), "");
  // The checks just return a message; storing does not depend on them, and the 250 is written as
  // typed.
  StoreLossWorksheet(cells);
  EXPECT_EQ(GetFieldVal(1325), 250);
  EXPECT_EQ(GetFieldVal(1324), 250);
}

TEST_F(LossWorksheetTest, TheForeignTaxCreditNoteFollowsTheLossesAppliedAgainstForeignIncome) {
  SetFieldVal(1324, 50);
  WriteForeignTaxCreditNote();
  // Stops the test here if there is no list, since the next lines dereference it.
  ASSERT_TRUE(FieldHoldsList(1393));
  ASSERT_EQ(GetFieldLst(1393)->size(), 1u);
  EXPECT_EQ(GetFieldLst(1393)->at(0).rfind("The foreign tax credit has been calculated by Ovix", 0), 0u);
  // Writing the note again must not add a second line, and once field 1324 is cleared the next
  // call removes the note.
  WriteForeignTaxCreditNote();
  EXPECT_EQ(GetFieldLst(1393)->size(), 1u);
  ClearField(1324);
  WriteForeignTaxCreditNote();
  EXPECT_TRUE(IsNull(1393));
}

}  // namespace
}  // namespace ovix
