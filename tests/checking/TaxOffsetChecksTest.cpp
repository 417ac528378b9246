/*
 * Checks the tax offset section, CheckTaxOffsetItems, against a return whose claims are consistent
 * with each other. FillOffsetClaims builds that return, and each case changes an answer or two and
 * names the codes and screens that must follow. The amounts are tied together by the total in
 * field 112, so a case that changes an offset usually has to restate the total too. The last test
 * looks at the bracketed detail of the lines instead of their codes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "checking/CheckFixtures.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "checking/SectionTest.h"

namespace ovix {
namespace taxoffsetcheckstest_cpp {

using checkfixtures::Codes;
using checkfixtures::SetAmount;

// The list is flat: the health fund table in field 973 takes five cells for each policy, so a
// second policy is five more strings in the same list.
void SetTable(int field, StringList cells) { SetFieldLst(field, std::make_unique<StringList>(std::move(cells))); }

// A senior couple's offsets, each as the screens and the recompute leave them: a spouse
// for part of the year, the senior offset code D with the taxpayer's age pension, a
// superannuation pension, private health insurance with one policy, spouse contributions,
// a zone offset, medical expenses, a dependent relative, landcare brought forward,
// infrastructure interest, and their total.
void FillOffsetClaims() {
  checkfixtures::FillPersonalDetails();
  SetFieldStr(262, "CITIZEN");
  SetFieldChecked(251);
  SetFieldStr(268, "01/10/2006");
  SetFieldChecked(267);
  SetAmount(273, 2000);
  SetAmount(99, 808);
  SetFieldStr(103, "D");
  SetAmount(853, 8, dtNumeric);
  SetAmount(270, 12000);
  SetAmount(67, 12000);
  SetAmount(71, 20000);
  SetAmount(92, 1000);
  // The T4 limit is 15% of the pension less the UPP: 15% of 20000 - 1000 is 2850. This 2550 is
  // within it, while the case with 2851 is one over and brings V287.
  SetAmount(109, 2550);
  SetAmount(106, 250);
  SetFieldStr(910, "MBP");
  SetFieldStr(911, "A1");
  SetFieldStr(912, "H");
  // Repeats the fund, membership number and cover of fields 910 to 912, followed by an empty cell
  // and the item code.
  SetTable(973, {"MBP", "A1", "H", "", "T5"});
  SetAmount(218, 1000);
  SetAmount(219, 180);
  SetAmount(220, 100);
  SetAmount(221, 203);
  SetAmount(222, 931);
  SetAmount(955, 500);
  SetAmount(223, 300);
  SetFieldStr(224, "I");
  // Adds up to 5822, the figure from which the totals in the cases are worked out. Change an
  // offset above and those totals have to change with it.
  SetAmount(112, 808 + 2550 + 250 + 180 + 100 + 203 + 931 + 500 + 300);
}

// The spouse's tax file number given for the family details, with the spouse's names, date
// of birth and consent that go with it.
void SpouseNumberGiven(const char* tfn) {
  // Supplies everything that goes with the number, so a case reports just what is wrong with the
  // number itself or with the one detail it takes away again.
  SetFieldChecked(2074);
  SetFieldStr(2075, tfn);
  SetFieldStr(580, "JANE");
  SetFieldStr(265, "01/01/1945");
  SetFieldChecked(2236);
}

class TaxOffsetChecksTest : public checkfixtures::SectionTest {
 protected:
  TaxOffsetChecksTest() : SectionTest(FillOffsetClaims, CheckTaxOffsetItems) {}
};

TEST_F(TaxOffsetChecksTest, TheClaimsPass) {
  EXPECT_EQ(Run([] {}), std::vector<std::string>{});
  // A return without any offset passes too, with the total the recompute leaves.
  FreeFieldStore();
  // The section is called directly on a store with the personal details alone, because the
  // fixture's fill would bring the offsets back.
  CreateFieldStore();
  checkfixtures::FillPersonalDetails();
  ResetValidationMessages();
  CheckTaxOffsetItems();
  EXPECT_EQ(Codes(), std::vector<std::string>{});
}

TEST_F(TaxOffsetChecksTest, OneSpoiledAnswerEach) {
  // Restates the total after an offset changes, so that V99 does not join the codes a case is
  // about. With T1 raised from 808 to 1985, for instance, 5822 - 808 + 1985 gives 6999.
  const auto total = [](Extended amount) { SetAmount(112, amount); };
  const std::vector<Case> cases = {
      // T1.
      {"a T1 amount above the maximum",
       [&] {
         // Code C allows up to 1984: this amount is one over, and the next case sits exactly on
         // the limit.
         SetFieldStr(100, "C");
         SetAmount(99, 1985);
         total(6999);
       },
       {"V35 5501 99003500"}},
      {"a T1 amount at the maximum",
       [&] {
         SetFieldStr(100, "C");
         SetAmount(99, 1984);
         total(6998);
       },
       {}},
      {"a spouse amount above the spouse's maximum without a code", [&] { SetAmount(99, 1656); total(6670); },
       {"V136C 5501 99013603"}},
      {"a child-housekeeper's income reduces the maximum",
       [&] {
         // With code H, an income of 482 brings the limit down to 1934. The 1935 claimed here
         // fails by one, and the case after next claims 1934 and passes.
         SetFieldStr(100, "H");
         SetAmount(273, 482);
         SetAmount(99, 1935);
         total(6949);
       },
       {"V96A 5501 99009601"}},
      {"the reduced maximum itself",
       [&] {
         SetFieldStr(100, "H");
         SetAmount(273, 482);
         SetAmount(99, 1934);
         total(6948);
       },
       {}},
      {"a spouse amount without the spouse's income", [] { ClearField(273); },
       {"V108A 5501 99010801"}},
      {"a T1 code with an entered zero",
       [&] {
         // 0.0011 is the stored form of a zero the user typed, as distinct from an empty field. It
         // counts as nothing in the total, hence 5822 - 808 = 5014.
         SetFieldStr(100, "C");
         SetAmount(99, 0.0011L);
         total(5014);
       },
       {"V35 5501 99003500", "V171 5501 99017100"}},
      {"a T1 code of two letters", [] { SetFieldStr(100, "CH"); }, {"V7 5501 99000700"}},
      // T2 and T3.
      {"a senior code outside A to E", [] { SetFieldStr(103, "F"); }, {"V35 5601 99003500"}},
      {"a couple's code without the spouse's income", [] { ClearField(270); }, {"V30 5601 99003000"}},
      {"a spouse veteran without the spouse's pensions", [] { SetFieldStr(1311, "W"); },
       {"V1674 5601 99167400"}},
      {"a veteran code without a senior code",
       [] {
         // One cause, two lines: the missing senior code is reported on screen 5601 and again on
         // screen 5301.
         SetFieldStr(1311, "V");
         ClearField(103);
       },
       {"V1901 5601 4999905", "V1902 5301 4999903"}},
      {"a pension code outside the list", [] { SetFieldStr(68, "Z"); }, {"V35 5301 99003500"}},
      {"a pension code without the pension",
       [] {
         SetFieldStr(68, "S");
         SetAmount(67, 0.0011L);
       },
       {"V1903 5301 4999904"}},
      {"a T3 veteran code outside V, W, X", [] { SetFieldStr(2312, "Y"); }, {"V35 5301 99003500"}},
      // T4 and T5.
      {"a T4 offset above 15% of the pension less the UPP", [&] { SetAmount(109, 2851); total(6123); },
       {"V287 5701 99028700"}},
      {"a rebate without the fund's details", [] { ClearField(912); }, {"V414 5801 99041400"}},
      // The health fund table.
      {"a fund outside the register without its name",
       [] { SetTable(973, {"MBP", "A1", "H", "", "T5", "OTH", "B2", "H", "", "T5"}); }, {"V117J 5801 99011710"}},
      {"an unregistered fund of item M2", [] { SetTable(973, {"MBP", "A1", "H", "", "T5", "XYZ", "B2", "C", "", "M2"}); },
       {"V334 7501 99033400"}},
      {"a policy without its membership number", [] { SetTable(973, {"MBP", "", "H", "", "T5"}); },
       {"V117I 5801 99011709"}},
      {"a cover outside A, C and H", [] { SetTable(973, {"MBP", "A1", "X", "", "T5"}); }, {"V35 5801 99003500"}},
      {"hospital cover answered without a hospital policy",
       [] {
         // The cover changes from H to A, so the table no longer has a policy with hospital cover
         // to support the answer in field 120.
         SetFieldChecked(120);
         SetTable(973, {"MBP", "A1", "A", "", "T5"});
       },
       {"V350 7501 99035000"}},
      // The ongoing baby bonus claim.
      {"more days than a year", [] { SetAmount(1433, 400, dtNumeric); }, {"V35 5901 99003500"}},
      {"no days of an entered zero", [] { SetAmount(1433, 0.0011L, dtNumeric); },
       {"V35 5901 99003500", "V1724 5901 99172400"}},
      {"a claim's details without its days", [] { SetAmount(1434, 1, dtNumeric); }, {"V1726 5901 99172600"}},
      // T8 to T15.
      {"spouse contributions above $540", [&] { SetAmount(219, 541); total(6183); }, {"V35 6101 99003500"}},
      {"spouse contributions with an offset of zero", [&] { SetAmount(219, 0.0011L); total(5642); },
       {"V35 6101 99003500", "V183A 6101 99018301"}},
      {"landcare above its limit", [&] { SetAmount(955, 13101); total(18423); }, {"V35 6501 99003500"}},
      {"a T15 code outside H and I", [] { SetFieldStr(224, "X"); }, {"V35 6601 99003500"}},
      {"a T15 code with an offset of zero", [&] { SetAmount(223, 0.0011L); total(5522); }, {"V151 6601 99015100"}},
      {"an entrepreneurs' flag", [] { SetFieldChecked(2124); }, {"V9999 6551 622"}},
      // The total.
      {"a total that differs from the items", [&] { total(5821); }, {"V99 6701 99009900"}},
      {"no total", [] { ClearField(112); }, {"V99 6701 99009900", "V17 6701 99001700"}},
      // The spouse's tax file number of the family details.
      {"an invalid spouse tax file number",
       [] {
         SpouseNumberGiven("123456789");
         SetFieldStr(2076, "Y");
       },
       {"V20 2801 99002000"}},
      {"the taxpayer's own number as the spouse's", [] { SpouseNumberGiven("123456782"); },
       {"V2000 2801 389"}},
      {"a spouse number without the spouse's details",
       [] {
         // The number is the taxpayer's own, so V2000 appears beside the V1999 for the missing
         // name, in the order the section adds them.
         SpouseNumberGiven("123456782");
         ClearField(580);
       },
       {"V1999 2801 399", "V2000 2801 389"}},
      {"a spouse number without the spouse's sex",
       [] {
         // This number is neither malformed nor the taxpayer's own, which leaves the unchecked
         // field 251 as the only finding.
         SpouseNumberGiven("876543217");
         SetFieldUnchecked(251);
       },
       {"V9999 230 580"}},
  };
  // The cases hold the total helper by reference, so they have to run before this function
  // returns.
  RunCases(cases);
}

TEST_F(TaxOffsetChecksTest, TheLinesNameWhatIsWrong) {
  Run([] {
    // The unknown fund gives the first two lines, the detail line and V334. The third comes from
    // the amounts: 5822 - 300 + 99.50 makes items of 5621.50 against a stated 5822.50, which also
    // shows that cents are printed.
    SetTable(973, {"ABCD", "A1", "H", "", "T5"});
    SetAmount(223, 99.5L);
    SetAmount(112, 5822.5L);
  });
  const std::vector<checkfixtures::Line> lines = checkfixtures::Lines();
  // Stops the test when the count is wrong, since the lines are indexed below, and prints the
  // messages actually found.
  ASSERT_EQ(lines.size(), 3u) << ::testing::PrintToString(ValidationMessages);
  EXPECT_EQ(lines[0].text.substr(lines[0].text.find('(')), "(T5 - Health fund ID - ABCD)");
  EXPECT_EQ(lines[1].text.substr(0, 4), "V334");
  EXPECT_EQ(lines[2].text.substr(lines[2].text.find('(')), "(Total = 5822.50   Items = 5621.50)");

  Run([] {
    ClearField(1311);
    SetFieldStr(103, "F");
  });
  ASSERT_EQ(ValidationMessages.size(), 1u);
  EXPECT_EQ(ValidationMessages[0].substr(ValidationMessages[0].find('(')), "(T2 - Action Code)");
}

}  // namespace taxoffsetcheckstest_cpp
}  // namespace ovix
