// The entrepreneurs' tax offset as the calculation screen works it out: the table built
// from the sole trader's answers and the STS partnerships, the recompute's offsets on the
// tax of the estimate, and the estimate that counts them among the offsets available.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "calc/RecomputeAll.h"
#include "calc/TaxEstimate.h"
#include "store/Dates.h"
#include "store/EntrepreneursOffsetTables.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/OpenReturnState.h"
#include "store/Worksheets.h"
#include "support/Fakes.h"

namespace ovix {
namespace entrepreneursoffsettest_cpp {

void List(int field, StringList cells) { SetFieldLst(field, std::make_unique<StringList>(std::move(cells))); }

// A resident born in 1970 with a business in the simplified tax system: its net income
// (other business income, non-primary production, no expenses) and what the sole trader
// screen stores: group turnover and net STS income.
void SoleTrader(Extended businessIncome, Extended turnover, Extended netStsIncome) {
  SetFieldChecked(2);
  SetFieldChecked(120);
  SetFieldStr(27, "01/01/1970");
  SetFieldStr(1082, "Y");
  SetFieldStr(274, "Plumbing services");
  SetFieldVal(498, businessIncome);
  SetFieldStr(2119, "Plumbing services");
  SetFieldVal(2120, turnover);
  SetFieldVal(2121, turnover);
  SetFieldVal(2123, netStsIncome > 0 ? netStsIncome : ZeroMarker);
}

// A partnership of item 12 that is in the STS: the taxpayer's share (non-primary
// production) in the item's table and its total as the item's screen stores it, and the
// answers of the offset's screens with the group turnover as typed.
void StsPartnership(Extended share, const std::string& turnover) {
  StringList row(15);
  row[0] = "Smith & Co";
  row[2] = FloatToStr(share);
  List(894, row);
  SetFieldVal(151, share);
  List(2110, {"Partnership", "Smith & Co", "YES"});
  List(2112, {"Partnership", "Smith & Co", FloatToStr(share), turnover});
}

class EntrepreneursOffsetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    SetFieldDefaults();
    ResetWorksheetState();
    ResetFileState();
    ResetEstimateState();
  }
  void TearDown() override {
    ResetFileState();
    FreeFieldStore();
  }
  // The business items worked out as their screens leave them; then what the calculation
  // screen does: the table, the return worked out (the offsets rest on the estimate's
  // tax), the lodgment rows; then the estimate.
  static void WorkOut() {
    RecalculateDerivedFields();
    BuildOffsetCalculationList();
    RecalculateDerivedFields();
    RunTaxEstimate();
    RecalculateDerivedFields();
    BuildOffsetLodgmentRows();
    RunTaxEstimate();
  }
  static std::vector<std::string> Offsets() {
    std::vector<std::string> out;
    if (const StringList* rows = GetFieldLst(2114)) {
      for (std::size_t at = 4; at < rows->size(); at += 5) out.push_back((*rows)[at]);
    }
    return out;
  }
  testing::FakeSettings settings_;
  testing::FixedClock clock_{static_cast<double>(dates::EncodeDate(2007, 8, 15))};
};

TEST_F(EntrepreneursOffsetTest, TheOffsetAgreesWithTheBusinessIncomeAndTheEstimate) {
  struct Case {
    const char* what;
    std::function<void()> fill;
    Extended tax;                      // field 661
    std::vector<std::string> offsets;  // column 5 of the table
  };
  const Case cases[] = {
      // Tax on $40,000: $2,850 + 30% of $15,000.
      {"turnover $50,000: a quarter of the tax", [] { SoleTrader(40000, 50000, 40000); }, 7350, {"1837.50"}},
      {"turnover $60,000: phased out by 15,000 / 25,000", [] { SoleTrader(40000, 60000, 40000); }, 7350,
       {"1102.50"}},
      {"turnover $74,999: up to the next cent", [] { SoleTrader(40000, 74999, 40000); }, 7350, {"0.08"}},
      {"turnover $75,000: nothing", [] { SoleTrader(40000, 75000, 40000); }, 7350, {"0.00"}},
      {"a net STS income above the taxable income counts it all",
       [] { SoleTrader(30000, 40000, 40000); }, 4350, {"1087.50"}},
      {"a loss: no net STS income", [] { SoleTrader(40000, 40000, 0); }, 7350, {"0.00"}},
      {"no tax: no offset", [] { SoleTrader(5000, 20000, 5000); }, 0, {"0.00"}},
      // Tax on $60,000: $2,850 + 30% of $35,000; the business is two thirds of it.
      {"the business share of the taxable income",
       [] {
         SoleTrader(40000, 40000, 40000);
         SetFieldVal(56, 20000);
       },
       13350, {"2225.00"}},
      // Tax on $50,000: $10,350; the business 4/5, the partnership 1/5 of it.
      {"a sole trader and an STS partnership",
       [] {
         SoleTrader(40000, 50000, 40000);
         StsPartnership(10000, "60000");
       },
       10350, {"2070.00", "310.50"}},
      {"a turnover cell that is no number counts as 0",
       [] {
         SoleTrader(40000, 50000, 40000);
         StsPartnership(10000, "6O000");
       },
       10350, {"2070.00", "517.50"}},
  };
  for (const Case& c : cases) {
    ClearAllFields();
    SetFieldDefaults();
    c.fill();
    WorkOut();
    EXPECT_EQ(GetFieldVal(661), c.tax) << c.what;
    EXPECT_EQ(Offsets(), c.offsets) << c.what;
    Extended total = 0;
    for (const std::string& o : c.offsets) total += StrToFloatDef(o, 0);
    EXPECT_EQ(FormatFloat("0.00", GetFieldVal(2115)), FormatFloat("0.00", total)) << c.what;
    // The estimate counts the offset among the offsets available, to the cent.
    const Extended withOffset = GetFieldVal(692);
    ClearField(2114);
    RecalculateDerivedFields();
    RunTaxEstimate();
    EXPECT_EQ(FormatFloat("0.00", withOffset - GetFieldVal(692)), FormatFloat("0.00", total)) << c.what;
  }
}

}  // namespace entrepreneursoffsettest_cpp
}  // namespace ovix
