#include <gtest/gtest.h>

#include <string>

#include "store/AgeRules.h"
#include "store/Dates.h"
#include "store/FieldStore.h"

namespace ovix {
namespace {

class AgeRulesTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateFieldStore(); }
  void TearDown() override { FreeFieldStore(); }

  static void Taxpayer(bool male, const std::string& birth) {
    if (male) {
      SetFieldChecked(4);
    } else {
      SetFieldChecked(5);
    }
    SetFieldStr(27, birth);
  }
  static int Eoy() { return dates::EncodeDate(2007, 6, 30); }
};

TEST_F(AgeRulesTest, AgeAtDateCountsYearsAndWholeMonths) {
  struct Case {
    const char* birth;
    Extended age;
  };
  const Case cases[] = {
      {"30/06/1942", 65},
      {"01/07/1942", 64 + 11.0L / 12},
      {"31/05/1940", 67 + 1.0L / 12},  // no correction for the day in a later month
      {"15/06/1990", 17},
      {"", 0},
      {"31/02/1950", 0},  // not a date: no age rather than an error
      {"garbage", 0},
  };
  for (const Case& c : cases) {
    SetFieldStr(27, c.birth);
    EXPECT_NEAR(AgeAtDate(Eoy()), c.age, 1e-12L) << c.birth;
  }
}

TEST_F(AgeRulesTest, CheckSeniorAgeByAgeSexAndVeteranCode) {
  struct Case {
    bool male;
    const char* birth;
    const char* code;
    bool senior;
  };
  const Case cases[] = {
      {true, "30/06/1942", "", true},     // 65 on the last day of the year
      {true, "01/07/1942", "", false},    // 64 and 11 months
      {true, "01/07/1942", "V", true},    // veteran age 60 with a code
      {true, "01/07/1947", "X", false},   // 59 and 11 months
      {false, "30/06/1944", "", true},    // a woman of 63
      {false, "30/06/1949", "X", true},   // a woman of 58 with code X
      {false, "30/06/1949", "W", false},  // W is a spouse's code
      {false, "30/06/1949", "", false},
      {true, "", "V", false},
  };
  for (const Case& c : cases) {
    ClearAllFields();
    Taxpayer(c.male, c.birth);
    SetFieldStr(1311, c.code);
    EXPECT_EQ(CheckSeniorAge(1311), c.senior) << c.birth << " " << c.code;
    EXPECT_EQ(GetFieldInt(922), c.senior ? 1 : 2);
  }
}

TEST_F(AgeRulesTest, SpouseSeniorAgeTakesTheOtherSex) {
  struct Case {
    bool taxpayerMale;
    const char* spouseBirth;
    const char* code;
    bool senior;
  };
  const Case cases[] = {
      {true, "15/03/1943", "", true},     // wife of 64: at least 63
      {true, "15/08/1944", "", false},    // wife of 62
      {true, "30/06/1949", "W", true},    // wife of 58 with code W
      {true, "30/06/1949", "V", false},   // V is the taxpayer's code
      {false, "15/03/1943", "", false},   // husband of 64
      {false, "30/06/1942", "", true},    // husband of 65
      {false, "30/06/1947", "X", true},   // husband of 60 with code X
      {true, "", "X", false},
      {true, "99/99/9999", "X", false},
  };
  for (const Case& c : cases) {
    ClearAllFields();
    Taxpayer(c.taxpayerMale, "01/01/1940");
    SetFieldStr(265, c.spouseBirth);
    SetFieldStr(1311, c.code);
    EXPECT_EQ(SpouseSeniorAge(1311), c.senior) << c.spouseBirth << " " << c.code;
  }
}

TEST_F(AgeRulesTest, GovernmentPensionNeedsAtLeastOneDollarAndACode) {
  struct Case {
    Extended amount;
    const char* code;
    bool pension;
  };
  const Case cases[] = {{0.5L, "S", false}, {1, "S", true}, {5000, "", false}, {5000, "A", true}, {0, "A", false}};
  for (const Case& c : cases) {
    ClearAllFields();
    if (c.amount != 0) SetFieldVal(67, c.amount);
    SetFieldStr(68, c.code);
    EXPECT_EQ(CheckGovernmentPension(), c.pension) << static_cast<double>(c.amount) << " " << c.code;
    EXPECT_EQ(GetFieldInt(923), c.pension ? 1 : 2);
  }
}

TEST_F(AgeRulesTest, VeteranAgeRanges) {
  Taxpayer(true, "30/06/1945");  // 62
  EXPECT_TRUE(InVeteranAgeRange());
  SetFieldStr(27, "30/06/1942");  // 65
  EXPECT_FALSE(InVeteranAgeRange());
  SetFieldStr(27, "");
  EXPECT_FALSE(InVeteranAgeRange());

  SetFieldStr(265, "30/06/1947");  // wife of 60
  EXPECT_TRUE(SpouseInVeteranAgeRange());
  SetFieldStr(265, "30/06/1944");  // wife of 63
  EXPECT_FALSE(SpouseInVeteranAgeRange());
}

TEST_F(AgeRulesTest, VeteranSeniorEligibleByIncomeLimits) {
  struct Case {
    bool spouse;
    bool liveApart;
    Extended own;
    Extended spouseIncome;
    Extended trustIncome;  // the spouse's trust income (809)
    bool eligible;
  };
  constexpr Extended kTypedZero = 0.0011;
  const Case cases[] = {
      {false, false, 50000, 0, 0, false},
      {false, false, 40000, 0, 0, true},
      {false, false, 42707, 0, 0, true},
      {true, true, 40000, 30000, 0, true},
      {true, false, 40000, 30000, 0, false},
      {true, false, 40000, 26992, 0, true},
      {true, true, 50000, 29841, 0, false},
      {true, false, 40000, 20000, 6993, false},
      // An amount typed as 0 counts as nothing, also at the very limit.
      {true, false, 40000, 26992, kTypedZero, true},
      {true, false, 66992, kTypedZero, kTypedZero, true},
      {true, true, 50000, 29840, kTypedZero, true},
      {false, false, 42707, 0, kTypedZero, true},
  };
  for (const Case& c : cases) {
    ClearAllFields();
    Taxpayer(true, "30/06/1946");  // 61
    SetFieldVal(96, c.own);
    if (c.spouse) {
      SetFieldStr(262, "Smith");
      SetFieldVal(270, c.spouseIncome);
      SetFieldVal(809, c.trustIncome);
    }
    if (c.liveApart) SetFieldChecked(463);
    EXPECT_EQ(VeteranSeniorEligible(), c.eligible)
        << static_cast<double>(c.own) << " + " << static_cast<double>(c.spouseIncome) << " + "
        << static_cast<double>(c.trustIncome);
  }
  ClearAllFields();
  Taxpayer(true, "30/06/1948");  // 59: too young even for veterans
  EXPECT_FALSE(VeteranSeniorEligible());
}

TEST_F(AgeRulesTest, SeniorEligibilityStepClearsTheClaimWhenNotEligible) {
  auto fillClaim = [] {
    SetFieldInt(853, 2);
    SetFieldStr(103, "Y");
    SetFieldStr(1311, "V");
  };
  Taxpayer(false, "30/06/1947");  // a woman of 60
  fillClaim();
  EXPECT_EQ(SeniorEligibilityStep(""), 11);
  EXPECT_TRUE(IsNull(853));
  EXPECT_TRUE(IsNull(103));
  EXPECT_TRUE(IsNull(1311));
  EXPECT_EQ(GetFieldInt(815), 2);

  fillClaim();
  EXPECT_EQ(SeniorEligibilityStep("X"), 9);
  EXPECT_EQ(GetFieldInt(853), 2);
  EXPECT_EQ(SeniorEligibilityStep("x"), 11);  // the code must be exactly V or X

  ClearAllFields();
  Taxpayer(false, "30/06/1944");  // 63: senior age without a code
  EXPECT_EQ(SeniorEligibilityStep(""), 9);
  ClearAllFields();
  Taxpayer(true, "");
  EXPECT_EQ(SeniorEligibilityStep("V"), 11);
}

}  // namespace
}  // namespace ovix
