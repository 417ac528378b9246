/*
 * Checks the income items of a salary earner's return that passes, spoiling it one way at a time
 * and comparing the full list of message codes in order. Each run rebuilds the field store, fills
 * in the return, applies the change, clears the messages and only then calls CheckIncomeItems. The
 * tables, the item totals, the total tax withheld (72) and the taxable income (96) are stored
 * separately, and nothing updates one from another by itself. A case that alters an amount
 * therefore either works out the dependent totals again or expects the codes for the mismatch. The
 * store and the messages are shared state that outlasts a run, which lets a test read them
 * afterwards.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "checking/CheckFixtures.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "store/FieldStore.h"
#include "store/ReturnTotals.h"
#include "support/Fakes.h"

namespace ovix {
namespace incomeitemcheckstest_cpp {

using checkfixtures::Codes;
using checkfixtures::Lines;
using checkfixtures::SetAmount;

// A teacher with two payers, an allowance, an age pension and a superannuation pension,
// the item totals worked out from the tables and the summary's totals from them.
void FillSalaryEarner() {
  SetAmount(38, 2410, dtNumeric);
  SetFieldStr(39, "Secondary teacher");
  // Eight cells for each payer: ABN, name, gross, lump sum A, its type, an unused cell here, tax
  // withheld and a last one left empty. The second payer has no ABN, which passes.
  SetFieldLst(404, std::make_unique<StringList>(StringList{"51824753556", "High School", "52000", "", "", "", "11000", "",
                                                           "", "Cafe", "4000", "", "", "", "0", ""}));
  TotalSalaryWagesTable();
  SetFieldLst(405, std::make_unique<StringList>(StringList{"Tool allowance", "800", "100"}));
  TotalAllowancesTable();
  SetFieldLst(402, std::make_unique<StringList>(StringList{"Age pension", "5000", "0", "N", ""}));
  TotalGovernmentPaymentsTables();
  SetFieldLst(408, std::make_unique<StringList>(
                       StringList{"Super Fund pension", "6000", "900", "", "", "", "", "", "", ""}));
  TotalPensionsAnnuitiesTable();
  // The tax of the items is 11000 for the salary, 100 for the allowance and 900 for the pension,
  // 12000 in all; the age pension has none. A total that differs brings V87.
  SetAmount(72, 11000 + 100 + 900, dtCurrencyCnt);
  // Comes last because the calculation reads the totals worked out above. A stored figure that
  // differs from it brings V95.
  SetAmount(96, CalcTaxableIncome());
}

class IncomeItemChecksTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateFieldStore(); }
  void TearDown() override {
    ResetValidationMessages();
    FreeFieldStore();
  }
  std::vector<std::string> Run(const std::function<void()>& spoil) {
    // SetUp has already made a store and an earlier run may have filled it, so it is replaced to
    // keep one case's changes out of the next.
    FreeFieldStore();
    CreateFieldStore();
    checkfixtures::FillPersonalDetails();
    FillSalaryEarner();
    spoil();
    // Cleared after the filling and the change, so that Codes holds only what the checks
    // themselves report.
    ResetValidationMessages();
    CheckIncomeItems();
    return Codes();
  }
  // The occupation code as a roll-over or import can leave it: a text.
  static void OccupationCodeText(const char* text) {
    // The filling left 38 as a number, so its type has to change before the text is stored.
    ResetFieldAs(38, dtSmallStr);
    SetFieldStr(38, text);
  }
  static void PayerRow(int row, std::initializer_list<const char*> cells) {
    // Overwrites cells from the start of a row and leaves the rest as they were: row 1 with four
    // cells changes indexes 8 to 11 of 16. The item totals are not worked out again, so a changed
    // gross brings only the code for its own cell.
    StringList& list = ListFieldStrings(404);
    std::size_t c = static_cast<std::size_t>(row) * 8;
    for (const char* cell : cells) list[c++] = cell;
  }
  testing::FakeDialogs dialogs;
};

TEST_F(IncomeItemChecksTest, SalaryEarnerPasses) {
  EXPECT_EQ(Run([] {}), std::vector<std::string>{});
  EXPECT_TRUE(dialogs.shown.empty());
}

struct Case {
  const char* what;
  std::function<void()> spoil;
  std::vector<std::string> codes;
};

TEST_F(IncomeItemChecksTest, OccupationAndPayerRows) {
  // Blanks within an ABN are allowed, so "51 824 753 556" passes, while a twelfth digit or a
  // letter does not.
  const std::vector<Case> cases = {
      {"occupation code held as a text is made a number", [] { OccupationCodeText("0123"); }, {}},
      {"occupation code that is no number", [] { OccupationCodeText("12a"); }, {"V45A 501 99004501"}},
      {"no occupation description", [] { ClearField(39); }, {"V45A 501 99004501"}},
      {"description too long", [] { SetFieldStr(39, std::string(45, 'A')); }, {"V7 501 99000700"}},
      {"description with a character outside the lodgment set", [] { SetFieldStr(39, "Teacher~"); },
       {"V9 501 99000900"}},
      {"ABN of twelve digits", [] { PayerRow(0, {"518247535561"}); }, {"V7 501 99000700"}},
      {"ABN with a letter", [] { PayerRow(0, {"5182475355A"}); }, {"V44 501 99004400"}},
      {"ABN with blanks", [] { PayerRow(0, {"51 824 753 556"}); }, {}},
      {"gross with cents", [] { PayerRow(0, {"51824753556", "High School", "52000.50"}); }, {"V23 501 99002300"}},
      {"tax withheld with a fraction of a cent",
       [] { PayerRow(0, {"51824753556", "High School", "52000", "", "", "", "11000.995"}); }, {"V38 501 99003800"}},
      {"lump sum A without its type", [] { PayerRow(1, {"", "Cafe", "4000", "300"}); }, {"V1775 501 99177500"}},
      {"type without lump sum A", [] { PayerRow(1, {"", "Cafe", "4000", "", "R"}); }, {"V1776 501 99177600"}},
      {"type other than R or T", [] { PayerRow(1, {"", "Cafe", "4000", "300", "X"}); }, {"V35 501 99003500"}},
      {"gross without a total tax withheld",
       [] {
         ClearField(72);
         ClearField(96);
       },
       {"V49 501 99004900", "V49 501 99004900", "V87 2701 99008700", "V95 2701 99009500", "V17 2701 99001700"}},
      {"an occupation without a payer",
       [] {
         // The only row left holds a lump sum of 300 and no payer or gross. With no salary tax, 72
         // must fall to 100 + 900 = 1000, and 96 is calculated after the table's totals, which
         // leaves V45B alone.
         SetFieldLst(404, std::make_unique<StringList>(StringList{"", "", "", "300", "T", "", "0", ""}));
         TotalSalaryWagesTable();
         SetAmount(72, 1000, dtCurrencyCnt);
         SetAmount(96, CalcTaxableIncome());
       },
       {"V45B 501 99004502"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.spoil), c.codes) << c.what;
  Run([] { OccupationCodeText("0123"); });
  // The checks themselves turned the text "0123" into the number 123, and the store still holds it
  // after the run.
  EXPECT_EQ(GetFieldType(38), dtNumeric);
  EXPECT_EQ(GetFieldInt(38), 123);
}

TEST_F(IncomeItemChecksTest, SummaryTotals) {
  const std::vector<Case> cases = {
      {"total tax withheld short of the items", [] { SetAmount(72, 11900, dtCurrencyCnt); }, {"V87 2701 99008700"}},
      {"half a dollar of tax and no items",
       [] {
         // With the tables and their totals gone the items hold no tax, yet a total of 0.5 brings
         // no V87: half a dollar of difference is tolerated. V45B comes because the occupation is
         // still there without a payer.
         for (int f : {404, 41, 44, 405, 55, 408, 70}) ClearField(f);
         TotalSalaryWagesTable();
         SetAmount(72, 0.5, dtCurrencyCnt);
         SetAmount(96, CalcTaxableIncome());
       },
       {"V45B 501 99004502"}},
      {"taxable income on the form off the calculation", [] { SetAmount(96, 1000); }, {"V95 2701 99009500"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.spoil), c.codes) << c.what;
  Run([] { SetAmount(72, 11900.25, dtCurrencyCnt); });
  // The label shows cents only where there are some: 11900.25 against a plain 12000.
  EXPECT_EQ(Lines().front().text.substr(Lines().front().text.find('(')), "(Total = 11900.25   Items = 12000)");
}

TEST_F(IncomeItemChecksTest, AllowancesToPensions) {
  const std::vector<Case> cases = {
      {"allowance tax equal to the gross", [] { SetAmount(55, 800); }, {"V87 2701 99008700", "V86 601 99008600"}},
      {"allowance tax a cent below the gross",
       [] {
         // The allowance tax must be below the gross of 800, and 799.99 just is. The total moves
         // with it to 12699.99; in the case before it stays at 12000 against items of 12700, hence
         // the extra V87.
         SetAmount(55, 799.99, dtCurrencyCnt);
         SetAmount(72, 11000 + 799.99 + 900, dtCurrencyCnt);
       },
       {}},
      {"allowance gross with cents",
       [] {
         SetAmount(56, 800.5, dtCurrencyCnt);
         SetAmount(96, CalcTaxableIncome());
       },
       {"V23 601 99002300"}},
      {"ETP amount above the limit", [] { SetAmount(61, 100000000); SetAmount(96, CalcTaxableIncome()); },
       {"V7 701 99000700"}},
      {"item 6 tax above the gross",
       [] {
         SetAmount(66, 6000);
         SetAmount(72, 11000 + 100 + 900 + 6000, dtCurrencyCnt);
       },
       {"V81 901 99008100"}},
      {"item 5 tax equal to the gross",
       [] {
         SetAmount(64, 300);
         SetAmount(65, 300);
         SetAmount(72, 11000 + 100 + 900 + 300, dtCurrencyCnt);
         SetAmount(96, CalcTaxableIncome());
       },
       {"V80 801 99008000"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.spoil), c.codes) << c.what;
}

TEST_F(IncomeItemChecksTest, PensionRowsAndLaterItems) {
  const std::vector<Case> cases = {
      {"a total with cents is reported once a row",
       [] {
         // Ten cells for each pension. The tax is still 900, so 72 needs no change, and the
         // amounts add up to 6000.25. The three V23 lines come one for each row, although only the
         // first has cents.
         SetFieldLst(408, std::make_unique<StringList>(StringList{"A", "4000.25", "0", "", "", "", "", "", "", "",  //
                                                                  "B", "1000", "0", "", "", "", "", "", "", "",    //
                                                                  "C", "1000", "900", "", "", "", "", "", "", ""}));
         TotalPensionsAnnuitiesTable();
         SetAmount(71, GetFieldVal(71), dtCurrencyCnt);  // a total kept with its cents
         SetAmount(96, CalcTaxableIncome());
       },
       {"V23 1001 99002300", "V23 1001 99002300", "V23 1001 99002300"}},
      {"a description without an amount",
       [] { SetFieldLst(408, std::make_unique<StringList>(StringList{"Annuity", "", "", "", "", "", "", "", "", ""})); },
       {"V52A 1001 99005201"}},
      {"tax not below the amount",
       [] {
         // Cell 2 is the tax, now equal to the amount of 6000. The stored item totals are
         // untouched, so V87 stays away.
         ListFieldStrings(408)[2] = "6000";
       },
       {"V52C 1001 99005203"}},
      {"an undeducted purchase price offset without a pension",
       [] {
         SetAmount(109, 50);
         ListFieldStrings(408)[1] = "0";
         ListFieldStrings(408)[2] = "0";
       },
       {"V52A 1001 99005201", "V121 1001 99012100"}},
      {"attributed income tax above half the income",
       [] {
         // Half of 1000 is 500, so 501 is the first whole dollar over the limit. The total tax
         // rises to 12501 to match.
         SetAmount(385, 501);
         SetAmount(386, 1000);
         SetAmount(72, 11000 + 100 + 900 + 501, dtCurrencyCnt);
         SetAmount(96, CalcTaxableIncome());
       },
       {"V1398 1101 99139800"}},
      {"attributed tax on an entered zero",
       [] {
         // ZeroMarker stands for a zero that was entered, as opposed to an empty field. Tax of 10
         // is more than half of it and brings V1398, and V1690 comes as well.
         SetAmount(385, 10);
         SetAmount(386, ZeroMarker);
         SetAmount(72, 11000 + 100 + 900 + 10, dtCurrencyCnt);
       },
       {"V1398 1101 99139800", "V1690 1101 99169000"}},
      {"fringe benefits with cents", [] { SetAmount(126, 2000.5, dtCurrencyCnt); }, {"V23 1201 99002300"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.spoil), c.codes) << c.what;
}

}  // namespace incomeitemcheckstest_cpp
}  // namespace ovix
