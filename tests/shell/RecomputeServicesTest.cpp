// The interview, the review section and the roll-over reach the real recompute-all.
#include <gtest/gtest.h>

#include "checking/ReviewSection.h"
#include "shell/InterviewServices.h"
#include "store/FieldStore.h"
#include "support/Fakes.h"

namespace ovix::shell {
namespace recomputeservicestest_cpp {

// Seeds a new field store with one list row and one amount for each test, then starts the
// recalculation through the services or through the default review steps, expecting the same total
// in field 96 either way.
class RecomputeServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetServices();
    CreateFieldStore();
    SetFieldLst(404, std::make_unique<StringList>(StringList{"", "Employer", "52000", "", "", "", "9000", ""}));
    SetFieldVal(208, 2000);
  }
  void TearDown() override {
    ResetServices();
    FreeFieldStore();
  }
  testing::FakeSettings settings;
};

TEST_F(RecomputeServicesTest, TheInterviewsRecomputeFillsTaxableIncome) {
  Services().recalculateDerivedFields();
  EXPECT_EQ(GetFieldVal(42), 52000);
  // The row's 52000 less the 2000 in field 208; the row's 9000 plays no part in this figure.
  EXPECT_EQ(GetFieldVal(96), 50000);
}

TEST_F(RecomputeServicesTest, TheReviewSectionsRecomputeFillsTaxableIncome) {
  const ReviewSectionSteps steps = DefaultReviewSteps();
  // Ends the test here if the step is unset, so the call below never runs on an empty one.
  ASSERT_TRUE(steps.recalculateDerivedFields);
  steps.recalculateDerivedFields();
  EXPECT_EQ(GetFieldVal(96), 50000);
}

}  // namespace recomputeservicestest_cpp
}  // namespace ovix::shell
