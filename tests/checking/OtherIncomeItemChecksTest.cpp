/*
 * Checks the items from net business income to taxable income over an investor whose answers agree
 * with each other. The filler sets the labels by hand, as no recompute runs here, so a change to
 * one label may need a change to those that depend on it. A case alters the filled return, runs
 * the stretch and compares the lines reported. The last test goes through the check of the whole
 * income section instead, to show that it includes this stretch.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "checking/CheckFixtures.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "checking/IncomeItemChecks.h"
#include "store/FieldStore.h"
#include "store/FormType.h"
#include "store/Worksheets.h"

namespace ovix {
namespace otherincomeitemcheckstest_cpp {

using checkfixtures::Line;
using checkfixtures::Lines;
using checkfixtures::SetAmount;

// Tables are flat lists of cells: four a row in fields 447 and 448, five in the case for field
// 847.
void List(int field, StringList cells) { SetFieldLst(field, std::make_unique<StringList>(std::move(cells))); }

// An investor with a foreign investment fund, a foreign pension, a rental property, a life
// insurance bonus and a lump sum paid in arrears, the labels as the recompute leaves them.
void FillInvestor() {
  checkfixtures::FillPersonalDetails();
  // Item 18: only a FIF.
  SetFieldUnchecked(184);
  // 184 and 185 are the two answers to one question. The amount in 186 needs this one, and a case
  // below swaps them to show it.
  SetFieldChecked(185);
  SetAmount(186, 400);
  // Item 19: a foreign pension, other foreign income and their credits.
  SetAmount(970, 1600);
  // 1300 and the 300 in 190 make up the 1600 in 970. A total of 1500 would be below its parts and
  // give V1005.
  SetAmount(187, 1300);
  SetFieldStr(188, "P");
  SetAmount(190, 300);
  SetAmount(192, 50, dtCurrencyCnt);
  // Item 20: one property.
  ResetWorkingFields();
  SetFieldStr(710, "1 Beach Road");
  SetAmount(717, 20000);
  // The row is collected in the working fields and saved from there, so this has to come before
  // the reset that follows. The reset ahead of the row keeps earlier values out of it.
  SaveWorksheetRow(4, 1);
  ResetWorkingFields();
  SetAmount(195, 20000);
  SetAmount(196, 8000);
  SetAmount(197, 1500);
  SetAmount(198, 600);
  // Item 21.
  SetAmount(200, 700);
  // Item 22: a lump sum in arrears with its tax.
  List(447, {"Back pay", "1000", "100", ""});
  // Repeats the 100 in the third cell of the lump sum row, so the label and the table agree.
  SetAmount(206, 100, dtCurrencyCnt);
  SetAmount(96, 25000);
}

// The investor with one answer spoilt, through the last stretch of the income section.
class OtherIncomeItemChecksTest : public checkfixtures::SectionCheckTest {
 protected:
  OtherIncomeItemChecksTest() : SectionCheckTest(FillInvestor, CheckBusinessToOtherIncomeItems) {}
};

TEST_F(OtherIncomeItemChecksTest, TheInvestorPasses) {
  EXPECT_EQ(Run([] {}), std::vector<std::string>{});
  EXPECT_TRUE(dialogs.shown.empty()) << "every rule of the stretch is known to the engine";
}

TEST_F(OtherIncomeItemChecksTest, NetBusinessIncome) {
  // A net amount goes together with its total, 163 with 1236 and 164 with 1237. The first case
  // sets 163 alone and gets V1673A on top, while the later ones set both so that the rule they are
  // about stands out. The two address fields each give a line of their own, whatever the case of
  // the word and whatever follows it.
  RunCases({
      {"net PP loss beyond the limit", [] { SetAmount(163, -100000000); },
       {"V7 1701 99000700", "V61A 1701 99006101", "V1673A 1701 99167301"}},
      {"net income without any income", [] { SetAmount(164, 500); SetAmount(1237, 500); },
       {"V63A 1701 99006301"}},
      {"income without the net", [] { SetAmount(288, 1000); SetAmount(166, 100, dtCurrencyCnt); },
       {"V61B 1701 99006102", "V1370 1701 99137000"}},
      {"items P11-P18 without net income", [] { SetAmount(365, 10); }, {"V105 1701 99010500"}},
      {"tax withheld without net income and above half", [] { SetAmount(166, 0.5L, dtCurrencyCnt); },
       {"V1370 1701 99137000", "V1491B 1701 99149102"}},
      {"no-ABN income without its tax", [] { SetAmount(285, 1000); SetAmount(163, 1000); SetAmount(1236, 1000); },
       {"V1384B 1701 99138402"}},
      {"other tax withheld without income", [] { SetAmount(168, 10, dtCurrencyCnt); },
       {"V1370 1701 99137000", "V1493B 1701 99149302", "V1494 1701 99149400"}},
      {"tax withheld in cents of a whole-dollar kind", [] { SetAmount(165, 10.005L, dtCurrencyCnt); },
       {"V1370 1701 99137000", "V1384A 1701 99138401"}},
      {"business address UNKNOWN", [] { SetFieldStr(281, "Unknown"); SetFieldStr(279, "unknown st"); },
       {"V210M 1703 611", "V210M 1703 611"}},
  });
}

TEST_F(OtherIncomeItemChecksTest, DeferredLossesFarmDepositsAndCapitalGains) {
  // In the first case the parts 1000 and 500 make 1500, one more than the total of 1499.
  RunCases({
      {"total unlike its parts", [] { SetAmount(383, 1000); SetAmount(391, 500); SetAmount(392, 1499); },
       {"V1375 1801 99137500", "V1378 1801 99137800", "V1495 1801 353"}},
      {"partnership activity deferred without the partnership loss",
       [] {
         // An activity with the code P is held against the partnership loss and gives V1376. The
         // code S in the next case leads to V1377 instead.
         SetFieldStr(227, "Grazing");
         SetFieldStr(228, "P");
         SetFieldStr(229, "8");
         SetAmount(1339, 2500);
       },
       {"V1376 1801 99137600", "V1381 1801 99138100"}},
      {"sole trader activity deferred with a nil total",
       [] {
         // The total is an entered zero, which is reported as V1382. The case before leaves the
         // total out and does not get that line.
         SetFieldStr(227, "Carpentry");
         SetFieldStr(228, "S");
         SetFieldStr(229, "8");
         SetAmount(392, ZeroMarker);
       },
       {"V1377 1801 99137700", "V1381 1801 99138100", "V1382 1801 99138200"}},
      {"farm deposits withdrawn beyond the income", [] { SetAmount(167, -5000); SetAmount(146, 1000); },
       {"V234A 1901 99023401"}},
      {"capital gain with the question unticked",
       [] {
         // The filler never ticks 170, so entering the gains is enough to contradict the question.
         SetAmount(174, 1000);
         SetAmount(169, 800);
       },
       {"V1182B 2001 99118202", "V1182C 2001 99118203", "V1434A 2001 99143401"}},
      {"current year gain without a net gain, losses entered as 0",
       [] {
         // The question is ticked this time, which removes the lines of the case before. With
         // losses of 0 nothing uses up the gain of 800, so leaving out the net gain in 174 is the
         // error.
         SetFieldChecked(170);
         SetAmount(169, 800);
         SetAmount(175, ZeroMarker);
       },
       {"V1122 2001 99112200"}},
      {"gains beyond the limit", [] { SetFieldChecked(170); SetAmount(174, 100000000); SetAmount(169, 100000000); },
       {"V7 2001 99000700", "V7 2001 99000700"}},
  });
}

TEST_F(OtherIncomeItemChecksTest, ForeignEntitiesAndForeignIncome) {
  // The total in 970 is reported when it is below the labels, not when it is above them. With
  // label L at an entered 0 the total of 1600 exceeds the 300 left, and the missing label for the
  // code is all that is reported.
  RunCases({
      {"CFC question unanswered", [] { SetFieldUnchecked(178); }, {"V17 2201 99001700"}},
      {"CFC income with the answer No", [] { SetAmount(180, 300); }, {"V132 2201 99013200"}},
      {"FIF income with the answer No",
       [] {
         // The 400 in 186 stays in place and now contradicts the answer.
         SetFieldUnchecked(185);
         SetFieldChecked(184);
       },
       {"V309A 2201 99030901"}},
      {"transferor trust income in cents",
       [] {
         // The answer is changed to Yes first, so that the 50 cents are the one thing wrong.
         SetFieldUnchecked(181);
         SetFieldChecked(182);
         SetAmount(183, 100.5L, dtCurrencyCnt);
       },
       {"V23 2201 99002300"}},
      {"label L code other than P", [] { SetFieldStr(188, "Q"); }, {"V35 2301 99003500"}},
      {"label L code of two characters", [] { SetFieldStr(188, "PP"); }, {"V7 2301 99000700"}},
      {"label L code without label L", [] { SetAmount(187, ZeroMarker); }, {"V135 2301 99013500"}},
      {"credits not below the income", [] { SetAmount(192, 2000, dtCurrencyCnt); }, {"V144 2301 99014400"}},
      {"label E below the labels", [] { SetAmount(970, 1500); }, {"V1005 2301 99100500"}},
      {"assets question unanswered", [] { SetFieldUnchecked(193); }, {"V17 2301 99001700"}},
      {"negative label M", [] { SetAmount(190, -500); }, {"V23 2301 99002300"}},
  });
  Run([] { SetFieldStr(188, "Q"); });
  // Codes are padded with blanks, so six characters hold the whole of "V35" and its filling.
  EXPECT_EQ(Lines().front().text.substr(0, 6), "V35   ");
  EXPECT_NE(Lines().front().text.find("(Q19 - Code)"), std::string::npos) << Lines().front().text;
}

TEST_F(OtherIncomeItemChecksTest, RentAndBonuses) {
  RunCases({
      {"deductions without gross rent", [] { ClearField(195); }, {"V91A 2401 99009101"}},
      {"gross rent without deductions",
       [] {
         // The three deductions are removed together, because any one of them would be enough to
         // go with the gross rent.
         ClearField(196);
         ClearField(197);
         ClearField(198);
       },
       {"V91B 2401 99009102"}},
      {"a property with only entered zeros", [] {
         // Entered zeros are not the same as missing deductions: real amounts without rent give
         // V91A, zeros give V91D.
         ClearField(195);
         for (int f : {196, 197, 198}) SetAmount(f, ZeroMarker);
       },
       {"V91D 2401 99009104"}},
      {"bonus beyond the limit", [] { SetAmount(200, 100000000); }, {"V7 2501 99000700"}},
      {"negative lump sum tax", [] { SetAmount(206, -5, dtCurrencyCnt); }, {"V38 2601 99003800"}},
  });
  // Rental deductions without gross rent and with no rental worksheet ever saved.
  Run([] {
    ClearField(195);
    // Wipes the slot directly. The row saved by the filler is what keeps V91C out of the first
    // case above, so without it both lines appear.
    FieldSlot(755)->Reset(dtNone);
  });
  EXPECT_EQ(checkfixtures::Codes(), (std::vector<std::string>{"V91A 2401 99009101", "V91C 2401 99009103"}));
}

TEST_F(OtherIncomeItemChecksTest, OtherIncomeTablesRowByRow) {
  // A row needs its description and its amount, and lacking either gives the same line. The long
  // description shows that a single cell can be reported twice, once for its length and once for
  // the hash sign.
  RunCases({
      {"a lump sum without its amount", [] { List(447, {"Back pay", "", "100", ""}); }, {"V290 2601 99029000"}},
      {"an amount without its description", [] { List(448, {"", "500", ""}); }, {"V290 2601 99029000"}},
      {"category 2 income without its description",
       [] { List(847, {"", "S", "2500", "N", "1"}); }, {"V289 2601 99028900"}},
      {"a long description with a non-lodgment character",
       [] { List(448, {"Prize money from the regional art show of 2006 #3", "500", ""}); },
       {"V7 2601 99000700", "V9 2601 99000900"}},
      {"an amount in cents", [] { List(448, {"Prize", "500.50", ""}); }, {"V23 2601 99002300"}},
      // Seven cells of a four-cell table make one row; its last three cells are not looked at.
      {"a partial row", [] { List(447, {"Back pay", "1000", "100", "", "", "abc", "#"}); }, {}},
  });
  // Other form types check the action codes and the details instead.
  Run([] {
    // The form type is changed inside the step, after the return has been filled. An empty amount
    // and the action code X then give three lines, none of which appears under form type 1 above.
    FormType = 2;
    List(448, {"Prize", "", "X"});
  });
  EXPECT_EQ(checkfixtures::Codes(), (std::vector<std::string>{"V35 402 99003500", "V35 402 99003500",
                                                              "V272 402 99027200"}));
  // The filler does not set the form type, so it has to be put back by hand before the next run.
  FormType = 1;
  Run([] { List(448, {"", "500", ""}); });
  // Compares the complete line, wording included, where the table looks at codes and numbers.
  EXPECT_EQ(Lines(), (std::vector<Line>{{"V290   - Other income type category one details are incomplete "
                                         "(Item 22 - Category 1 - Other income)",
                                         2601, 99029000}}));
}

TEST_F(OtherIncomeItemChecksTest, ClosingChecksOfTaxableIncome) {
  // The cents in taxable income are reported as V40, not as the V23 used for the other amounts in
  // this file.
  RunCases({
      {"no taxable income", [] { ClearField(96); }, {"V17 2701 99001700"}},
      {"taxable income in cents", [] { SetAmount(96, 25000.5L, dtCurrencyCnt); }, {"V40 2701 99004000"}},
      {"taxable income beyond the limit", [] { SetAmount(96, 10000000000.0L); }, {"V7 2701 99000700"}},
      {"profit on sale of assets beyond the limit", [] { SetAmount(496, 100000000); }, {"V7 2601 99000700"}},
  });
}

TEST_F(OtherIncomeItemChecksTest, TheIncomeSectionRunsTheStretch) {
  // This test calls the wider check itself, so it does the preparation by hand: a new store, the
  // investor, the spoilt label, and old messages cleared just before the check, so that the codes
  // come from this run.
  FreeFieldStore();
  CreateFieldStore();
  FillInvestor();
  SetAmount(190, -500);
  ResetValidationMessages();
  CheckIncomeItems();
  const auto codes = checkfixtures::Codes();
  // Looks for the one line instead of comparing the full list, since the wider section may report
  // others for this investor.
  EXPECT_NE(std::find(codes.begin(), codes.end(), "V23 2301 99002300"), codes.end());
}

}  // namespace otherincomeitemcheckstest_cpp
}  // namespace ovix
