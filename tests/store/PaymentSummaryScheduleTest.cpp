#include "store/PaymentSummarySchedule.h"

#include <gtest/gtest.h>

#include <memory>

#include "store/FieldStore.h"

namespace ovix {
namespace {

void SetList(int field, StringList cells) { SetFieldLst(field, std::make_unique<StringList>(std::move(cells))); }

class PaymentSummaryScheduleTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateFieldStore(); }
  void TearDown() override { FreeFieldStore(); }
};

TEST_F(PaymentSummaryScheduleTest, RowsComeFromTheThreePayerTablesInOrder) {
  SetList(102, {"11111111111", "ATTRIB CO", "900", "90"});
  SetList(466, {"22222222222", "PSI CO", "V - Voluntary", "1200", "300", "", "", "", "", ""});
  SetList(592, {"33333333333", "BUILDCO", "N - Withholding", "500", "700", "1200", "560",  // a payer
                "", "", "", "", "", "", ""});  // an empty row adds nothing
  SetList(600, {"old", "rows", "go", "", "", ""});
  ResetFieldAs(386, dtCurrency);
  SetFieldVal(386, 900);
  ResetFieldAs(387, dtCurrency);
  SetFieldVal(387, -50);  // a net loss still lists the payers
  BuildPaymentSummarySchedule();
  EXPECT_EQ(*GetFieldLst(600), (StringList{"P", "11111111111", "90", "900", "A", "ATTRIB CO",  //
                                           "P", "22222222222", "300", "1200", "V", "PSI CO",      //
                                           "B", "33333333333", "560", "1200", "N", "BUILDCO"}));

  // Without attributed or net personal services income only the business payers count.
  ClearField(386);
  ClearField(387);
  BuildPaymentSummarySchedule();
  EXPECT_EQ(GetFieldLst(600)->size(), 6u);
  ClearField(592);
  BuildPaymentSummarySchedule();
  ASSERT_TRUE(FieldHoldsList(600));
  EXPECT_TRUE(GetFieldLst(600)->empty());
}

// A business row with only its payment type typed still goes in.
TEST_F(PaymentSummaryScheduleTest, AnyCellKeepsARow) {
  SetList(592, {"", "", "S", "", "", "", ""});
  BuildPaymentSummarySchedule();
  EXPECT_EQ(*GetFieldLst(600), (StringList{"B", "", "", "", "S", ""}));
}

// The schedule's cells are trimmed and cut to the widths of the form.
TEST_F(PaymentSummaryScheduleTest, CellsAreTrimmedAndCutToTheirWidths) {
  SetList(592, {" 11 222 333 444 ", "  A very long business payer name that goes past the limit", "Labour hire", "100",
                "200", " 300 ", "1234567890"});
  BuildPaymentSummarySchedule();
  EXPECT_EQ(*GetFieldLst(600),
            (StringList{"B", "11222333444", "123456789", "300", "L", "A very long business payer name that g"}));
}

}  // namespace
}  // namespace ovix
