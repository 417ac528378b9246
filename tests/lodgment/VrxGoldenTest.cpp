// The lodgment files of four whole returns, compared byte for byte with the files in
// tests/data/vrx. Each return is entered through the field store as the screens would
// leave it. Setting OVIX_UPDATE_GOLDEN=1 rewrites the files instead of comparing (review
// every change by hand before keeping it).
#include <gtest/gtest.h>

#include <string>

#include "lodgment/VrxTestSupport.h"
#include "lodgment/VrxWriter.h"
#include "store/FieldStore.h"

namespace ovix::lodgment {
namespace vrxgoldentest_cpp {

using namespace vrxtest;

// A salary and wage earner with one payer and a work-related clothing claim.
void SalaryReturn() {
  PersonalDetails();
  SetAmount(38, 631, dtNumeric);       // occupation code
  SetFieldStr(39, "OFFICE CLERK");
  // Payer table: ABN, name, gross, lump sum A, its type, lump sum B, tax withheld, spare.
  SetList(404, {"51 824 753 556", "ACME PTY LTD", "52000.00", "", "", "", "12000.00", ""});
  SetCents(84, 150.00L);               // D3 clothing
  SetFieldStr(85, "C");
  SetAmount(96, 51850);                // taxable income
}

// Interest, dividends and deductions, with the additional-information tables of the two
// income items and a table of other deductions.
void InvestmentReturn() {
  PersonalDetails();
  SetFieldStr(21, "7 HARBOUR RD");     // a home address of its own
  SetFieldStr(23, "MOSMAN");
  SetFieldStr(24, "NSW");
  SetFieldStr(25, "2088");
  SetAmount(38, 2211, dtNumeric);
  SetFieldStr(39, "ACCOUNTANT");
  SetList(404, {"51 824 753 556", "BIG FIRM", "85000.00", "", "", "", "24500.00", ""});
  SetAmount(73, 1234);                 // gross interest
  SetCents(74, 56.5L);                 // TFN amounts withheld from interest
  SetList(842, {"UK SAVINGS ACCOUNT", "310"});
  SetAmount(75, 120);                  // dividends: unfranked, franked, franking credit
  SetAmount(76, 3500);
  SetAmount(77, 1500);
  SetCents(78, 0.0011L);               // an entered zero
  SetList(2007, {"OVERSEAS HOLDINGS LTD", "95"});
  SetAmount(81, 1840);                 // D1 car expenses by cents per kilometre
  SetFieldStr(82, "S");
  SetAmount(83, 420);                  // D2 travel
  SetAmount(86, 0.0011L);              // D4 self-education: an entered zero
  SetAmount(88, 260);                  // D5 other work-related
  SetAmount(90, 180);                  // D7 interest and dividend deductions
  SetAmount(93, 250);                  // D9 gifts
  SetList(462, {"TAX AGENT FEE", "", "330", "UNION FEES", "", "410.60"});
  SetAmount(96, 86349);
  SetCents(146, -1234.56L);            // a loss, with cents
}

// A business with its schedules: payment summaries, business items, a rental property,
// the capital allowances schedule and a termination payment.
void BusinessReturn() {
  PersonalDetails();
  SetFieldStr(201, "C 32310");         // industry code
  SetAmount(163, -4200);               // net business loss (primary production)
  SetAmount(164, 38250);               // net business income (non-primary production)
  SetAmount(169, 12000);               // business income items large enough for schedule BK
  SetAmount(338, 18000);               // depreciation expenses: the schedule is required
  SetAmount(563, 800);                 // balancing adjustment on the sale of a car
  SetAmount(496, 1200);                // profit on disposal of an asset
  SetList(600, {"S", "51 824 753 556", "3000", "15000", "A", "ACME PTY LTD"});
  SetList(574, {"", "KLEEN SERVICES", "VOLUNTARY AGREEMENT", "12 004 044 937", "", "", "4500"});
  SetList(540, {"CAPITAL BOND", "420", "Y"});
  SetList(2125, {"750000", "-3200", "B"});
  SetAmount(96, 34050);

  // Rental property (worksheet 4).
  AddWorksheetRow(4, 1, [] {
    SetFieldStr(710, "1 BEACH RD");
    SetFieldStr(712, "MANLY");
    SetFieldStr(713, "NSW");
    SetFieldStr(714, "2095");
    SetFieldStr(715, "01/07/2001");
    SetFieldStr(716, "52");
    SetAmount(717, 18200);
    SetAmount(720, 950);
    SetAmount(728, 14300);
    SetAmount(740, -1500);
  });
  // Business income items (worksheet 469).
  AddWorksheetRow(469, 1, [] {
    SetAmount(711, 12000);
    SetAmount(712, 850);
    SetAmount(1105, 40);
    SetFieldChecked(1136);
    SetFieldStr(1142, "123");
    SetFieldChecked(1161);
  });
  // The capital allowances schedule (worksheet 13).
  AddWorksheetRow(13, 1, [] {
    SetAmount(711, 18000);
    SetFieldChecked(714);
    SetAmount(737, 5);
    SetAmount(744, 310);
  });
  // An eligible termination payment (worksheet 2).
  AddWorksheetRow(2, 1, [] {
    SetFieldStr(710, "OLD EMPLOYER PTY LTD");
    SetFieldStr(713, "30/09/2006");
    SetFieldChecked(715);
    SetFieldChecked(730);
    SetAmount(719, 1200, dtNumeric);
    SetAmount(720, 4300, dtNumeric);
    SetCents(714, 3100.5L);
    SetAmount(728, 9000);
  });
}

// A family: spouse details, tax offsets, Medicare levy items with private health
// insurance, and the family schedules of a dependant child.
void FamilyReturn() {
  PersonalDetails();
  SetFieldStr(262, "CITIZEN");          // spouse
  SetFieldStr(580, "JANE");
  SetFieldStr(265, "03/05/1972");
  SetFieldChecked(251);                 // spouse female (250 unticked)
  SetFieldChecked(266);                 // spouse for the full year
  SetFieldChecked(2074);
  SetFieldStr(2075, "987 654 321");
  SetAmount(270, 18500);                // spouse's taxable income
  SetAmount(271, 0.0011L);              // government pensions: an entered zero
  SetFieldStr(100, "H");                // T1 claim code
  SetAmount(97, 1600);                  // dependent spouse offset
  SetFieldStr(103, "A");
  SetAmount(109, 450);                  // zone offset
  SetAmount(221, 320);                  // medical expenses offset
  SetAmount(113, 2, dtNumeric);         // Medicare: dependent children
  SetAmount(114, 0, dtNumeric);
  SetFieldChecked(120);                 // covered by private hospital insurance all year
  SetList(973, {"HCF", "9876543", "Y", "", "", "MBF", "0001234A", "N"});
  SetList(974, {"", "Hospitals Contribution Fund"});
  SetAmount(96, 64000);

  // A dependant child of the family schedule (worksheet 22), with periods of care.
  AddWorksheetRow(22, 1, [] {
    SetFieldStr(1107, "1");
    SetFieldStr(741, "CITIZEN");
    SetFieldStr(711, "ANNA");
    SetFieldChecked(736);               // female
    SetFieldStr(713, "21/09/2003");
    SetAmount(733, 2, dtNumeric);
    SetList(747, {"01/07/2006", "30/06/2007"});
    SetList(745, {"1", "01/07/2006", "31/12/2006", "Y", "1", "01/01/2007", "30/06/2007", ""});
  });
}

class VrxGoldenTest : public ::testing::TestWithParam<std::pair<const char*, void (*)()>> {
 protected:
  void SetUp() override {
    CreateFieldStore();
    ResetWriterState();
  }
  void TearDown() override {
    FreeFieldStore();
    ResetWriterState();
  }
};

TEST_P(VrxGoldenTest, MatchesTheGoldenFile) {
  GetParam().second();
  ExpectGoldenFile(BuildLodgmentText(), GetParam().first);
}

INSTANTIATE_TEST_SUITE_P(Returns, VrxGoldenTest,
                         ::testing::Values(std::make_pair("salary", &SalaryReturn),
                                           std::make_pair("investment", &InvestmentReturn),
                                           std::make_pair("business", &BusinessReturn),
                                           std::make_pair("family", &FamilyReturn)),
                         [](const auto& info) { return std::string(info.param.first); });

}  // namespace vrxgoldentest_cpp
}  // namespace ovix::lodgment
