/*
 * Checks that the no-return step read from field 1281 is the number in its text, blanks around it
 * ignored, or -1 without one, and that an estimate tolerates a missing store.
 */
#include <gtest/gtest.h>

#include "calc/TaxServices.h"
#include "store/FieldStore.h"

namespace ovix {
namespace {

class TaxServicesTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateFieldStore(); }
  void TearDown() override { FreeFieldStore(); }
};

TEST_F(TaxServicesTest, NoReturnStepFromItsTextField) {
  struct Case {
    const char* text;
    int step;
  };
  for (const Case& c : {Case{"", -1}, Case{"   ", -1}, Case{"12", 12}, Case{" 7 ", 7}, Case{"x1", -1}}) {
    SetFieldStr(1281, c.text);
    EXPECT_EQ(GetNoReturnStep(), c.step) << '"' << c.text << '"';
  }
}

TEST_F(TaxServicesTest, RunTaxEstimateWithoutAStoreDoesNothing) {
  FreeFieldStore();
  EXPECT_NO_THROW(RunTaxEstimate());
  // TearDown frees a store, so one is put back.
  CreateFieldStore();
}

}  // namespace
}  // namespace ovix
