#include "checking/CapitalAllowancesSchedule.h"

#include <gtest/gtest.h>

#include <functional>

#include "checking/VRXEdit.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"

namespace ovix {
namespace capitalallowancesscheduletest_cpp {

class CapitalAllowancesScheduleTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateFieldStore(); }
  void TearDown() override { FreeFieldStore(); }
};

void AddScheduleRow() {
  ResetWorkingFields();
  SetFieldVal(711, 100);
  SaveWorksheetRow(13, 1);
}

TEST_F(CapitalAllowancesScheduleTest, RequiredByTheFourRules) {
  const struct {
    const char* name;
    std::function<void()> fill;
    bool required;
  } cases[] = {
      {"nothing", [] {}, false},
      {"depreciation over 15000", [] { SetFieldVal(338, 15001); }, true},
      {"depreciation of 15000", [] { SetFieldVal(338, 15000); }, false},
      {"depreciation coded S", [] { SetFieldVal(338, 15001); SetFieldStr(2009, "S"); }, false},
      {"depreciation after an STS election", [] { SetFieldVal(338, 15001); SetFieldStr(1082, "Y"); }, false},
      {"large intangible assets", [] { SetFieldVal(1345, 75001); }, true},
      {"large other assets", [] { SetFieldVal(370, 75001); }, true},
      {"project pool over 1000", [] { SetFieldVal(1235, 1001); }, true},
      {"project pool under an election", [] { SetFieldVal(1235, 1001); SetFieldStr(1440, "N"); }, false},
      {"election with schedule rows", [] { SetFieldStr(1440, "N"); AddScheduleRow(); }, true},
      {"election without schedule rows", [] { SetFieldStr(1082, "Y"); }, false},
      // Asking whether the schedule is required is not asking whether it is missing.
      {"depreciation over 15000 with the schedule there", [] { SetFieldVal(338, 15001); AddScheduleRow(); }, true},
  };
  for (const auto& c : cases) {
    FreeFieldStore();
    CreateFieldStore();
    c.fill();
    EXPECT_EQ(CapitalAllowancesScheduleRequired(), c.required) << c.name;
    EXPECT_TRUE(EnsureRuleEngine().CheckSchedulePresent) << c.name;
  }
}

}  // namespace capitalallowancesscheduletest_cpp
}  // namespace ovix
