// The rules this program tests itself, one table per family of rules. Every case
// builds a small return and says which of the family's rules fail on it.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "checking/VRXEdit.h"
#include "checking/CapitalAllowancesSchedule.h"
#include "store/Dates.h"
#include "store/Worksheets.h"
#include "support/Fakes.h"

namespace ovix {
namespace {

// These helpers write to whichever field store exists at the time of the call, so a setup may only
// run after CreateFieldStore.
void Amount(int f, Extended v) { SetFieldVal(f, v); }
void Text(int f, const std::string& s) { SetFieldStr(f, s); }
void Tick(int f) { SetFieldChecked(f); }
// The list is a flat run of cells, row after row; the rule that reads it decides how many cells
// make a row. The vector is moved into a list that the store then owns.
void Cells(int f, std::vector<std::string> cells) { SetFieldLst(f, std::make_unique<StringList>(std::move(cells))); }

// The expected set is exact: a rule that fails without being named here breaks the case just as a
// named rule that passes does. Family rules left out of the set are therefore checked to pass.
struct Case {
  const char* what;
  std::function<void()> setup;
  std::set<std::string> failing;  // the rules of the family that fail on this return
};

class VRXRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    ResetWorksheetState();
  }
  // Check frees a store only just before it creates the next one, so one store is still open when
  // a test ends and is released here.
  void TearDown() override { FreeFieldStore(); }

  // Runs every case on a fresh store and compares the failing rules of the family.
  void Check(const std::vector<std::string>& family, const std::vector<Case>& cases) {
    for (const auto& c : cases) {
      // The store from SetUp or from the previous case is still open. Without this pair of calls,
      // fields set by one case would leak into the next and could make its rules pass or fail.
      FreeFieldStore();
      CreateFieldStore();
      c.setup();
      // A new engine for each case keeps settings such as CheckSchedulePresent at their defaults.
      // It is built after the setup has filled the store.
      TVRXEdit engine(1);
      std::set<std::string> failing;
      for (const auto& rule : family) {
        // Rules are looked up by name, and an unknown name gives an empty function. ASSERT_TRUE
        // then returns from Check only, so the remaining cases are skipped but the calling test
        // goes on with the statements after its Check call.
        auto fn = engine.GetRuleMethod(rule);
        ASSERT_TRUE(fn) << rule;
        // A rule method returns true when the return breaks the rule, not when it satisfies it.
        if (fn()) failing.insert(rule);
      }
      // Both sides are sorted sets, so the order of names in the family or in the case does not
      // matter, and the description tells which case differs.
      EXPECT_EQ(failing, c.failing) << c.what;
    }
    // Looked at once after all cases, so a dialog raised by any rule fails the test but is not
    // tied to a case.
    EXPECT_TRUE(dialogs.shown.empty());
  }
  testing::FakeDialogs dialogs;
};

TEST_F(VRXRulesTest, IndustryCodeAndBusinessIncome) {
  // V104A asks for a code when there is income, V104B for the rest when there is a code. Field 387
  // counts as income for V104A while 386 does not. With 2128 filled, V104B fails if either the
  // description in 274 or the income is missing.
  Check({"V104A", "V104B"},
        {
            {"nothing", [] {}, {}},
            {"business income without code", [] { Amount(285, 500); }, {"V104A"}},       // GAN
            {"PSI without code", [] { Amount(386, 500); }, {}},                          // FZF is not one of them
            {"net PSI without code", [] { Amount(387, 10); }, {"V104A"}},                // FZL
            {"code and description, income", [] { Amount(2128, 1234); Text(274, "Shop"); Amount(285, 1); }, {}},
            {"code without description", [] { Amount(2128, 1234); Amount(285, 1); }, {"V104B"}},
            {"code without income", [] { Amount(2128, 1234); Text(274, "Shop"); }, {"V104B"}},
        });
}

TEST_F(VRXRulesTest, MedicareSurchargeSpouseDetails) {
  // The smallest return that breaks V408A: a spouse's name, the tick in 266 and an income exactly
  // on the threshold. Later cases call it and add the one thing that changes the result.
  auto base = [] {
    Text(262, "Smith");  // ABM
    Tick(266);
    Amount(96, 16740);  // ATY
  };
  // The threshold of 16,740 is inclusive, and 16,739.99 passes. The two FLO cases both add up to
  // 16,740 (14,871 + 1,869 and 14,872 + 1,868), so the second can pass only because 1,868 is left
  // out of the sum. Once surcharge days are given in 117, the spouse's income in 270 decides, and
  // a tick in 120 lifts the rule.
  Check({"V408A"},
        {
            {"no spouse name", [] { Tick(266); Amount(96, 20000); }, {}},
            {"income at the threshold, no days, no spouse income", base, {"V408A"}},
            {"below the threshold", [] { Text(262, "Smith"); Tick(266); Amount(96, 16739.99L); }, {}},
            {"surcharge days given, spouse income given", [&] { base(); Amount(117, 10); Amount(270, 5); }, {}},
            {"surcharge days given, no spouse income", [&] { base(); Amount(117, 10); }, {"V408A"}},
            {"exempt", [&] { base(); Tick(120); }, {}},
            // FLO of 1,869 or more counts towards the income; below that it does not.
            {"FLO counted", [] { Text(262, "S"); Tick(266); Amount(96, 14871); Amount(126, 1869); }, {"V408A"}},
            {"FLO not counted", [] { Text(262, "S"); Tick(266); Amount(96, 14872); Amount(126, 1868); }, {}},
        });
}

TEST_F(VRXRulesTest, ActivityAssessableIncome) {
  // Each activity has its own pair of fields for type and code: 228 and 229, 234 and 235, 240 and
  // 241. Only code "1" brings the rules into play; the last case shows "2" passing with no income
  // at all.
  auto activity = [](int type, int code) {
    Text(type, "S");
    Text(code, "1");
  };
  // The limit is 20,000 and reaching it is enough. For activity 1 the profit of 100 in 304 is not
  // added to the 19,999 in 349, or the sum would reach the limit. For activity 3 the loss is added
  // to the income, 15,000 + 5,000 = 20,000, and the rule passes.
  Check({"V1640A", "V1640B", "V1640C", "V1640D", "V1640E", "V1640F"},
        {
            {"no activity", [] {}, {}},
            {"activity 1, profit, income below", [&] { activity(228, 229); Amount(304, 100); Amount(349, 19999); },
             {"V1640A"}},
            {"activity 1, income reached", [&] { activity(228, 229); Amount(349, 20000); }, {}},
            {"activity 2, loss", [&] { activity(234, 235); Amount(310, 100); Amount(1236, 5000); }, {"V1640E"}},
            {"activity 3, loss makes it", [&] { activity(240, 241); Amount(310, 15000); Amount(1236, 5000); }, {}},
            {"exempt when 393 filled", [&] { activity(228, 229); Amount(393, 1); }, {}},
            {"other code", [] { Text(228, "S"); Text(229, "2"); }, {}},
        });
}

TEST_F(VRXRulesTest, CapitalAllowancesSchedule) {
  // Rows are made by filling the working fields and then saving them under a row key, here row 1
  // of worksheet 13. The fields must be set before the save, which is what turns them into a
  // schedule row.
  auto scheduleRow = [] {
    Text(710, "Asset");
    Amount(719, 1);
    SaveWorksheetRow(13, 1);
  };
  // V1658A, C and D ask for a schedule that is absent, while V1658E objects to one that is present
  // when the simplified system is chosen. The limit for 338 is exclusive: 15,000 passes and
  // 15,000.01 fails. A saved row, a value in 2009 or "Y" in 1082 each keeps V1658A quiet at
  // 20,000.
  Check({"V1658A", "V1658C", "V1658D", "V1658E"},
        {
            {"nothing", [] {}, {}},
            {"depreciation above 15,000", [] { Amount(338, 15000.01L); }, {"V1658A"}},
            {"depreciation at 15,000", [] { Amount(338, 15000); }, {}},
            {"simplified depreciation", [] { Amount(338, 20000); Text(2009, "S"); }, {}},
            {"schedule present", [&] { Amount(338, 20000); scheduleRow(); }, {}},
            {"large assets", [] { Amount(370, 75001); Amount(1235, 1001); }, {"V1658C", "V1658D"}},
            {"STS, no schedule", [] { Amount(338, 20000); Text(1082, "Y"); }, {}},
            {"STS with schedule", [&] { Text(1440, "Y"); scheduleRow(); }, {"V1658E"}},
        });
  // Without the presence test the rules fail whether or not the schedule has rows.
  FreeFieldStore();
  // The calls below go to the rules directly, outside Check, so this part needs its own store in
  // place of the one left by the last case.
  CreateFieldStore();
  Amount(338, 20000);
  Amount(1235, 2000);
  Text(710, "Asset");
  SaveWorksheetRow(13, 1);
  TVRXEdit engine(1);
  // By default the rule looks for saved rows first. Row 1 exists, so 20,000 in 338 does not count
  // as a failure.
  EXPECT_FALSE(engine.V1658A());
  // With the test off, the same return fails on its amounts alone: 20,000 in 338 for V1658A and
  // 2,000 in 1235 for V1658D.
  engine.CheckSchedulePresent = false;
  EXPECT_TRUE(engine.V1658A());
  EXPECT_TRUE(engine.V1658D());

  // The program-wide engine asks without the presence test and puts the test back.
  RuleEngine.reset();
  // The shared engine is dropped first so that the call starts from one with default settings. Row
  // 1 is still saved, so a true answer shows that the presence test was off while the rules ran.
  EXPECT_TRUE(CapitalAllowancesScheduleRequired());
  // The engine is shared by the whole program, so the flag has to be back on. Left off, later
  // calls of V1658A would fail for returns that do have a schedule.
  EXPECT_TRUE(EnsureRuleEngine().CheckSchedulePresent);
  FreeFieldStore();
  CreateFieldStore();
  EXPECT_FALSE(CapitalAllowancesScheduleRequired());
  Text(1082, "Y");
  Text(710, "Asset");
  SaveWorksheetRow(13, 1);
  EXPECT_TRUE(CapitalAllowancesScheduleRequired());  // V1658E: schedule not required
}

TEST_F(VRXRulesTest, PersonalServicesIncomeAndForeignResidentWithholding) {
  // V1802 compares 387 with 131 plus 157 less 284, to the cent: 1,000 + 200 - 300 = 900 passes,
  // 999.99 against 1,000 fails. V1898 allows tax of up to half the payments, and both 2038 and
  // 2039 count: 100 of tax on 200 passes, 50.01 on 100 fails. When the tax is missing altogether,
  // V1897 fails instead.
  Check({"V1691", "V1802", "V1896", "V1897", "V1898"},
        {
            {"nothing", [] {}, {}},
            {"PSI ticked, nothing", [] { Tick(1337); }, {"V1691"}},
            {"PSI ticked, net PSI", [] { Tick(1337); Amount(387, 5); }, {"V1802"}},
            {"net PSI balances", [] { Amount(131, 1000); Amount(157, 200); Amount(284, 300); Amount(387, 900); }, {}},
            {"net PSI off by a cent", [] { Amount(131, 1000); Amount(387, 999.99L); }, {"V1802"}},
            {"distribution without income", [] { Amount(1583, 1); }, {"V1896"}},
            {"distribution with income", [] { Amount(1583, 1); Amount(152, 1); }, {}},
            {"withholding payments, no tax", [] { Amount(2038, 100); }, {"V1897"}},
            {"tax half of payments", [] { Amount(2038, 100); Amount(2039, 100); Amount(2043, 100); }, {}},
            {"tax above half", [] { Amount(2038, 100); Amount(2043, 50.01L); }, {"V1898"}},
        });
}

TEST_F(VRXRulesTest, MatureAgeWorkerOffset) {
  // 30/06/1952 is the last birth date that is old enough; a case below uses the next day,
  // 01/07/1952, and V1965 fails. The offset and the income are left to each case.
  auto older = [] {
    Tick(2);  // AJY resident
    Text(27, "30/06/1952");
  };
  // V1966A and V1966B look at the two directions: an offset without income from work, and such
  // income without an offset. V1972 wants the amounts to agree, so an offset of 299 against an
  // income of 300 fails although it claims less.
  Check({"V1965", "V1966A", "V1966B", "V1972"},
        {
            {"nothing", [] {}, {}},
            {"offset, resident, no birth date", [] { Amount(2037, 10); Tick(2); }, {"V1966A", "V1972"}},
            {"offset, not resident", [] { Amount(2037, 10); Text(27, "1/1/1940"); }, {"V1965", "V1966A"}},
            {"offset, too young", [] { Tick(2); Amount(2037, 10); Text(27, "01/07/1952"); Amount(146, 10); },
             {"V1965"}},
            {"older, income from work, no offset", [&] { older(); Amount(146, 100); }, {"V1966B"}},
            {"older, offset equals net income", [&] { older(); Amount(387, 300); Amount(2037, 300); }, {}},
            {"older, offset differs", [&] { older(); Amount(387, 300); Amount(2037, 299); }, {"V1972"}},
            // An entered zero is data for V1966A but no income for V1972.
            {"older, entered zero income", [&] { older(); Amount(146, 0.0011L); Amount(2037, 1); }, {"V1972"}},
        });
}

TEST_F(VRXRulesTest, LossesClaimed) {
  // V1967A compares the claimed losses, 208 plus 209, with the subtotal: 400 + 600 against 1,000
  // passes. A subtotal below zero is reported by V1967B instead. V1968A and B compare each claim
  // with its own carried-forward amount, 208 with 2040 and 209 with 2041, so the other cases fill
  // those high enough to keep both quiet.
  Check({"V1967A", "V1967B", "V1968A", "V1968B"},
        {
            {"nothing", [] {}, {}},
            {"losses within the subtotal", [] { Amount(65, 1000); Amount(208, 400); Amount(209, 600); Amount(2040, 400); Amount(2041, 600); }, {}},
            {"losses above the subtotal", [] { Amount(65, 1000); Amount(209, 1000.01L); Amount(2041, 2000); }, {"V1967A"}},
            {"negative subtotal", [] { Amount(81, 10); Amount(209, 1); Amount(2041, 1); }, {"V1967B"}},
            {"grid and worksheet columns count",
             [] {
               // The third, fourth and sixth cells count: 500 + 300 + 50 = 850, exactly the loss
               // claimed in the next line, and equality passes.
               Cells(404, {"a", "b", "500", "300", "", "1000", "", ""});  // AQE 500, AED 300, 5% of AEF 50
               Amount(208, 850);
               Amount(2040, 900);
             },
             {}},
            {"grid sum just short",
             [] {
               Cells(404, {"a", "b", "500", "300", "", "1000", "", ""});
               // One cent above the 850 that the grid yields. The 900 carried forward still covers
               // it, so V1967A fails alone.
               Amount(208, 850.01L);
               Amount(2040, 900);
             },
             {"V1967A"}},
            {"more than carried forward", [] { Amount(65, 5000); Amount(208, 10); Amount(2040, 5); Amount(209, 7); Amount(2041, 6); },
             {"V1968A", "V1968B"}},
        });
}

TEST_F(VRXRulesTest, LossActivityReferences) {
  std::vector<std::string> family;
  // The letters skip D, because there are no such rules in this family and an unknown name would
  // stop Check. The loops give fifteen names, and the V1986 rules add three more.
  for (const char* n : {"V1983", "V1984", "V1985"})
    for (const char* l : {"A", "B", "C", "E", "F"}) family.push_back(std::string(n) + l);
  for (const char* l : {"A", "B", "C"}) family.push_back(std::string("V1986") + l);
  // The rule number follows the activity: V1983 goes with 229, 2085 and 2091, V1984 with 235, 2086
  // and 2092, V1985 with 241, 2087 and 2093. Type 5 needs a reference, and a reference needs type
  // 5. For code "AN" the number must be whole and from 1 to 200,000, so 200,000 passes while 0,
  // 200,001 and "12a" fail.
  Check(family, {
                    {"nothing", [] {}, {}},
                    {"type 5 without reference", [] { Text(229, "5"); }, {"V1983A"}},
                    {"type 5 with code and number", [] { Text(235, "5"); Text(2086, "XX"); Text(2092, "7"); }, {}},
                    {"reference without type 5", [] { Text(241, "1"); Text(2093, "7"); }, {"V1985B"}},
                    {"private ruling without year", [] { Text(229, "5"); Text(2085, "PR"); Text(2091, "12"); }, {"V1983C"}},
                    {"AN with year and no number", [] { Text(235, "5"); Text(2086, "AN"); Text(2089, "2005"); },
                     {"V1984A", "V1984E", "V1984F"}},
                    {"AN number in range", [] { Text(241, "5"); Text(2087, "AN"); Text(2093, "200000"); }, {}},
                    {"AN number too big", [] { Text(241, "5"); Text(2087, "AN"); Text(2093, "200001"); }, {"V1986C"}},
                    {"AN number not whole", [] { Text(229, "5"); Text(2085, "AN"); Text(2091, "12a"); }, {"V1986A"}},
                    {"AN number zero", [] { Text(235, "5"); Text(2086, "AN"); Text(2092, "0"); }, {"V1986B"}},
                });
}

TEST_F(VRXRulesTest, SimplifiedTaxSystemGrid) {
  // The grid in 2109 has three cells a row: turnover, income and an action. A row with a blank
  // first cell is skipped and does not end the grid, since the 80,000 in the third row is still
  // found. The action decides what else is needed: "S" wants the election and business income such
  // as 387, "P" an amount in 146, "T" one in 147. "Y" in either 1082 or 1440 counts as the
  // election.
  Check({"V1988", "V1989", "V1990", "V1991", "V1992", "V1993", "V1994", "V1996", "V1997", "V2038", "V1998"},
        {
            {"no grid", [] {}, {}},
            {"one complete sole trader row, elected", [] { Cells(2109, {"50000", "1000", "S"}); Text(1082, "Y"); Amount(387, 1); }, {}},
            {"not elected", [] { Cells(2109, {"50000", "1000", "S"}); Amount(387, 1); }, {"V1991"}},
            {"no business income", [] { Cells(2109, {"50000", "1000", "S"}); Text(1440, "Y"); }, {"V1996"}},
            {"turnover too high after a row with a blank first cell",
             [] { Cells(2109, {" 100 ", "10", "T", "", "", "", "80000", "5", "T"}); Amount(147, 1); }, {"V1988"}},
            {"income without turnover", [] { Cells(2109, {"0", "10", "P"}); Amount(146, 1); }, {"V1989"}},
            {"turnover without income", [] { Cells(2109, {"100", "0", "P"}); Amount(146, 1); }, {"V1990", "V1993"}},
            {"income without action", [] { Cells(2109, {"100", "10", ""}); }, {"V1992", "V1998"}},
            {"two sole trader rows", [] { Cells(2109, {"100", "10", "S", "200", "20", "S"}); Text(1082, "Y"); Amount(387, 1); }, {"V1994"}},
            {"partnership without distribution", [] { Cells(2109, {"100", "10", "P"}); }, {"V1997"}},
            {"trust without distribution", [] { Cells(2109, {"100", "10", "T"}); }, {"V2038"}},
            {"a row with one cell", [] { Cells(2109, {"100", "", ""}); }, {"V1998"}},
            {"cells that are not whole numbers", [] { Cells(2109, {"1.5", "2.5", "T"}); Amount(147, 1); }, {}},
        });
}

TEST_F(VRXRulesTest, SpouseAndChildCareRebateTransfer) {
  // Spouse details that satisfy the transfer rules. Each case sets the ticks and the end date in
  // 269 itself.
  auto spouse = [] {
    Text(2075, "123456782");
    Text(262, "Smith");
    Text(580, "Jo");
    Text(265, "01/01/1970");
  };
  // V1987 fails in each case that gives field 1 no amount, including the complete transfer; the
  // others call Amount(1, 1) to keep it out of their result. The spouse period must last to
  // 30/06/2007, and a day less fails V2003.
  Check({"V1987", "V1999", "V2000", "V2001", "V2002", "V2003", "V2064", "V2069A", "V2069B"},
        {
            {"nothing: equal empty numbers", [] {}, {"V1987"}},
            {"transfer without details", [] { Tick(2074); Amount(1, 1); },
             {"V1999", "V2001", "V2002"}},
            {"complete transfer", [&] { spouse(); Tick(2074); Tick(2236); Text(269, "30/06/2007"); }, {"V1987"}},
            {"spouse period ends early", [&] { spouse(); Tick(2074); Tick(2236); Text(269, "29/06/2007"); }, {"V1987", "V2003"}},
            {"same tax file numbers", [&] { spouse(); Text(1, "123456782"); }, {"V1987", "V2000"}},
            {"spouse sex missing", [&] { spouse(); Text(249, "Y"); Amount(1, 1); }, {"V2064"}},
            {"same sex code", [&] { Tick(4); Tick(250); Amount(1, 1); }, {"V2069A"}},
            {"same sex code, other form", [] { Tick(5); Tick(2079); Amount(1, 1); }, {"V2069B"}},
        });
}

// One period of the return-to-work schedule, saved as row `row`.
void Period(int row, int number, int dependant, const char* stopped, const char* returned, int spouse,
            std::vector<std::string> pairs = {}) {
  Amount(711, number);
  Amount(712, dependant);
  Text(713, stopped);
  Text(714, returned);
  Amount(716, spouse);
  // The cells alternate from-date and to-date, so two cells make one pair. The field is written
  // only when the period has pairs.
  if (!pairs.empty()) Cells(717, pairs);
  SaveWorksheetRow(ReturnToWorkWorksheet, row);
}

// Dependants and spouses are rows of their own worksheets, and a period refers to them by number.
// A number with no matching row is what V2043 and V2047 report.
void Dependant(int row, int number) {
  Amount(1107, number);
  SaveWorksheetRow(22, row);
}

void Spouse(int row, int number) {
  Amount(1110, number);
  SaveWorksheetRow(19, row);
}

TEST_F(VRXRulesTest, ReturnToWorkSchedule) {
  // Dependants 1 and 2 and spouse 1 exist, so a period with dependant 3 or spouse 2 points at
  // nobody.
  auto known = [] {
    Dependant(1, 1);
    Dependant(2, 2);
    Spouse(1, 1);
  };
  // Period numbers must run from 1 without a gap, in any order: 2 then 1 passes, 1 then 3 fails
  // V2068, and 1 twice fails it too because 2 is missing. Both end days belong to a period, so one
  // that starts on 31/12 overlaps one that ends then, while 01/01 does not. The same holds for the
  // income pairs, which must also lie inside their period.
  Check({"V2040", "V2042", "V2043", "V2047", "V2049", "V2050", "V2052", "V2065", "V2063", "V2066", "V2067", "V2068"},
        {
            {"no schedule", [] {}, {}},
            {"one good period", [&] { known(); Period(1, 1, 1, "01/07/2006", "31/12/2006", 1); }, {}},
            {"returned before stopped", [&] { known(); Period(1, 1, 1, "01/12/2006", "01/11/2006", 1); }, {"V2040"}},
            {"outside the year", [&] { known(); Period(1, 1, 1, "29/06/2006", "01/07/2007", 1); }, {"V2042"}},
            {"unknown dependant and spouse", [&] { known(); Period(1, 1, 3, "01/07/2006", "31/12/2006", 2); },
             {"V2043", "V2047"}},
            {"numbers 1 and 3", [&] { known(); Period(1, 1, 1, "01/07/2006", "01/08/2006", 1); Period(2, 3, 2, "01/09/2006", "01/10/2006", 1); },
             {"V2068"}},
            {"numbers 2 and 1", [&] { known(); Period(1, 2, 1, "01/07/2006", "01/08/2006", 1); Period(2, 1, 2, "01/09/2006", "01/10/2006", 1); },
             {}},
            {"repeated numbers", [&] { known(); Period(1, 1, 1, "01/07/2006", "01/08/2006", 1); Period(2, 1, 1, "01/09/2006", "01/10/2006", 1); },
             {"V2052", "V2065", "V2068"}},
            {"overlap on the last day", [&] { known(); Period(1, 1, 1, "01/07/2006", "31/12/2006", 1); Period(2, 2, 2, "31/12/2006", "01/03/2007", 1); },
             {"V2066"}},
            {"next day does not overlap", [&] { known(); Period(1, 1, 1, "01/07/2006", "31/12/2006", 1); Period(2, 2, 2, "01/01/2007", "01/03/2007", 1); },
             {}},
            {"other income inside the period", [&] { known(); Period(1, 1, 1, "01/07/2006", "31/12/2006", 1, {"01/08/2006", "30/08/2006"}); }, {}},
            {"other income outside the period",
             [&] { known(); Period(1, 1, 1, "01/07/2006", "31/12/2006", 1, {"01/08/2006", "01/01/2007"}); }, {"V2050"}},
            {"other income without its to-date",
             [&] { known(); Period(1, 1, 1, "01/07/2006", "31/12/2006", 1, {"01/08/2006", ""}); }, {"V2050", "V2063"}},
            {"other income pairs overlap",
             [&] { known(); Period(1, 1, 1, "01/07/2006", "31/12/2006", 1, {"01/08/2006", "30/09/2006", "30/09/2006", "01/10/2006"}); },
             {"V2067"}},
            {"a from-date before the period",
             [&] { known(); Period(1, 1, 1, "01/07/2006", "31/12/2006", 1, {"30/06/2006", "01/08/2006"}); }, {"V2049"}},
        });
}

TEST_F(VRXRulesTest, BuildingTheScheduleLeavesTheWorkingFieldsAlone) {
  Period(1, 1, 1, "01/07/2006", "31/12/2006", 1, {"01/08/2006", "30/08/2006"});
  // Saved rows and the row being edited share the fields from 710 on. These values differ from row
  // 1, so the checks at the end would notice if reading the rows had overwritten them.
  Text(710, "being edited");
  Amount(711, 42);
  TVRXEdit engine(1);
  TScheduleFQArray items;
  engine.BuildScheduleFQ(items);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(items[0].PairCount, 1);
  // The first pair sits at index 0, and the text dates of the row have become date values.
  EXPECT_EQ(items[0].FromDates[0], dates::EncodeDate(2006, 8, 1));
  EXPECT_EQ(items[0].DateReturned, dates::EncodeDate(2006, 12, 31));
  // Run before the field checks so that they cover this rule as well. The one saved period has
  // number 1, which is a complete sequence, and the 42 being edited must not count.
  EXPECT_FALSE(engine.V2068());
  EXPECT_EQ(GetFieldStr(710), "being edited");
  EXPECT_EQ(GetFieldVal(711), 42);
}

TEST_F(VRXRulesTest, PayerNumbersAreSequential) {
  // The first cell of each row is its number, and every list starts again at 1. Rows in 719 have
  // two cells and rows in 720 three, so the fourth cell "9" of the last case begins a row that is
  // incomplete and is ignored. In "1 2 4" the third row should carry 3.
  Check({"V2053"}, {
                       {"no lists", [] {}, {}},
                       {"1 2 3 then a good second list", [] { Cells(719, {"1", "a", "2", "b", "3", "c"}); Cells(720, {"1", "x", "y"}); }, {}},
                       {"1 2 4", [] { Cells(719, {"1", "a", "2", "b", "4", "c"}); }, {"V2053"}},
                       {"later list starts at 2", [] { Cells(719, {"1", "a"}); Cells(1108, {"2", "x", "y"}); }, {"V2053"}},
                       {"empty first cell", [] { Cells(1107, {"", "a"}); }, {"V2053"}},
                       {"an unfinished row is not read", [] { Cells(720, {"1", "x", "y", "9"}); }, {}},
                   });
}

TEST_F(VRXRulesTest, DeferredLossesAgainstNetLoss) {
  // Puts type "8" on the listed activities. Only those take part in the comparison, so the chosen
  // fields decide which V2089 rule applies.
  auto types = [](std::initializer_list<int> fields) {
    for (int f : fields) Text(f, "8");
  };
  // The net loss in 392 must cover the sum of the deferred losses, not each one alone: 6 + 6 = 12
  // is above 10 although each 6 is below it. The letter follows the mix of activities: A for all
  // three, B for 1 and 2, C for 1 and 3, F for 2 only. Equality passes, as 300 against 3 x 100
  // shows.
  Check({"V2089A", "V2089B", "V2089C", "V2089D", "V2089E", "V2089F", "V2089G"},
        {
            {"nothing", [] {}, {}},
            {"all three, covered", [&] { types({229, 235, 241}); Amount(392, 300); Amount(1339, 100); Amount(1340, 100); Amount(1341, 100); }, {}},
            {"all three, short", [&] { types({229, 235, 241}); Amount(392, 299); Amount(1339, 100); Amount(1340, 100); Amount(1341, 100); },
             {"V2089A"}},
            {"activities 1 and 3, short", [&] { types({229, 241}); Amount(392, 10); Amount(1339, 6); Amount(1341, 5); }, {"V2089C"}},
            {"activity 2 only, short", [&] { types({235}); Amount(392, 10); Amount(1340, 11); }, {"V2089F"}},
            {"activities 1 and 2, each within", [&] { types({229, 235}); Amount(392, 10); Amount(1339, 6); Amount(1340, 6); },
             {"V2089B"}},
        });
}

}  // namespace
}  // namespace ovix
