// The Family Tax Benefit checks: when the section runs, the claimant's schedule with its
// maintenance and periods overseas, and the spouse schedules.
#include <gtest/gtest.h>

#include "checking/FamilyClaimChecksFixture.h"
#include "checking/ReviewSection.h"

namespace ovix {
namespace familybenefitcheckstest_cpp {

using namespace familychecks;

using FamilyBenefitChecksTest = FamilyClaimChecksTest;

// Ties the fixture's claim to the real flow: the claim has to get through all the sections and not
// just the Family Tax Benefit one, or the cases below would start from a return that is already
// wrong.
TEST_F(FamilyBenefitChecksTest, TheClaimPassesTheWholeErrorPassAsTheReviewSectionPreparesIt) {
  FillFamilyClaim();
  // The prepared worksheets the checks read.
  EXPECT_EQ(RowList(FtbClaimantKind, 1, 719), (StringList{"1", "1840"}));
  // The profile list has five cells to a row, so this is two rows, numbered 1 and 2, that cover
  // the whole income year.
  EXPECT_EQ(RowList(FtbProfileKind, 1, 715),
            (StringList{"1", "01/07/2006", "30/06/2007", "", "100", "2", "01/07/2006", "30/06/2007", "", "100"}));
  ReviewSectionSteps steps = DefaultReviewSteps();
  // A warning is forced so that the result tells the passes apart: 2 means that the error pass
  // found nothing and the flow went on to the warnings, while 1 would mean errors.
  steps.runWarningEdits = [] { return false; };
  EXPECT_EQ(EnterReviewSection(1, steps), 2) << ::testing::PrintToString(ValidationMessages);
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(FamilyBenefitChecksTest, WhenTheSectionRuns) {
  const auto removeClaim = [] {
    // The rows of a worksheet kind are kept in field 751 plus the kind. The claimant kind is 20,
    // so its field is 771, the one that a case below clears by number.
    for (int kind : {FtbClaimantKind, FtbSpouseKind, FtbDependantKind, FtbProfileKind}) ClearField(751 + kind);
  };
  // The copied claimant row brings four lines because its lists are copied with it: two claimants,
  // the same payer twice, and identical maintenance periods and days overseas that overlap
  // themselves.
  RunCases({
      {"a correct claim", [] {}, {}},
      {"no claimant schedule", [] { ClearField(771); }, {"V1492 7801 99149200"}},
      {"no family profile", [] { ClearField(777); }, {"V1485 7801 99148500"}},
      {"two claimant rows share the payers and the days overseas",
       [] { CopyRow(FtbClaimantKind, 1); },
       {"V1483 7801 99148300", "V1481G 7801 99148107", "V1551A 7801 99155101", "V1555 7801 99155500"}},
      // Return-to-work periods alone are no claim: neither their checks nor the rules run.
      {"only return-to-work periods, one of them wrong",
       [&] {
         // The cell is wrong on purpose. Were the return-to-work checks to run without a claim,
         // the X would be reported and the empty result would fail.
         removeClaim();
         SetRowCell(FtbReturnToWorkKind, 1, 715, std::string("X"));
       },
       {}},
  });
  // After the last processing year of the claim; its last day still takes the claim.
  clock.now = dates::EncodeDate(2009, 6, 30);
  EXPECT_EQ(Run([] {}), (std::vector<std::string>{}));
  clock.now = dates::EncodeDate(2009, 7, 1);
  EXPECT_EQ(Run([] {}), (std::vector<std::string>{"V1661 7801 99166100"}));
  // The clock has to go back to the usual day, or V1661 would turn up in the expectations that
  // follow.
  clock.now = checkfixtures::CheckDay();
  // Other forms report on their own screen; an amended return is not checked here.
  FormType = 2;
  // The fault is the same as in the case without a family profile; only the screen number changes,
  // from 7801 to 6101.
  EXPECT_EQ(Run([] { ClearField(777); }), (std::vector<std::string>{"V1485 6101 99148500"}));
  FormType = 3;
  EXPECT_EQ(Run([] { ClearField(777); }), (std::vector<std::string>{}));
}

TEST_F(FamilyBenefitChecksTest, ClaimantAddressAndIncomes) {
  // The step runs after this function has returned, so the field and the cell are captured by
  // value.
  const auto set = [](int field, const Cell& cell) {
    return [field, cell] { SetRowCell(FtbClaimantKind, 1, field, cell); };
  };
  // State and postcode may both be missing if a country is given, and V210F appears when all three
  // are empty. A wrong character may break two rules at once: "20A0" is neither a valid postcode
  // nor a number. Two address lines with the same fault share one V71 line.
  RunCases({
      {"an overseas address", [] {
         EditRow(FtbClaimantKind, 1, [] {
           ClearField(713);
           ClearField(714);
           SetFieldStr(715, "NEW ZEALAND");
         });
       }, {}},
      {"a line too long", set(710, std::string(39, 'A')), {"V7 7801 99000700"}},
      {"an income missing", [] { ClearRowField(FtbClaimantKind, 1, 717); }, {"V17 7801 99001700"}},
      {"a negative income", set(718, Number{-5}), {"V23 7801 99002300"}},
      {"a state that is none", set(713, std::string("XYZ")), {"V35 7801 99003500"}},
      {"a postcode with a letter", set(714, std::string("20A0")), {"V35 7801 99003500", "V44 7801 99004400"}},
      {"characters outside the address set, twice", [] {
         EditRow(FtbClaimantKind, 1, [] {
           SetFieldStr(710, "1 Main St #2");
           SetFieldStr(711, "Flat #2");
         });
       }, {"V71 7801 99007100"}},
      {"Australia as the country", set(715, std::string("Australia")), {"V210E 7801 99021005", "V210K 7801 99021011"}},
      {"a suburb with digits and a state", set(712, std::string("Sydney NSW 2")),
       {"V210A 7801 99021001", "V210B 7801 99021002"}},
      {"no suburb", [] { ClearRowField(FtbClaimantKind, 1, 712); }, {"V210C 7801 99021003"}},
      {"no state, postcode or country", [] {
         EditRow(FtbClaimantKind, 1, [] {
           ClearField(713);
           ClearField(714);
         });
       }, {"V210F 7801 99021006"}},
      {"an unknown suburb", set(712, std::string("Unknown")), {"V210M 7801 611"}},
      {"as above, care of", [] {
         EditRow(FtbClaimantKind, 1, [] {
           SetFieldStr(710, "C/O Mary Brown");
           SetFieldStr(711, "as above");
         });
       }, {"V1212 7801 99121200", "V1213 7801 99121300"}},
  });
  Run(set(713, std::string("XYZ")));
  EXPECT_EQ(Lines()[0].text, "V35    - State must be one of ACT, NSW, VIC, TAS, QLD, SA, NT or WA (FTB - FE - Address State)");
  // A field without a wording of its own is identified by its worksheet number and tag.
  Run(set(710, std::string(39, 'A')));
  EXPECT_EQ(Label(0), "Worksheet No 20, Tag No. 710");
  Run([] { ClearRowField(FtbClaimantKind, 1, 717); });
  EXPECT_EQ(Lines()[0].text, "V17    - Tax free pensions and benefits and Target foreign income must be present");
}

TEST_F(FamilyBenefitChecksTest, MaintenanceReceivedAndItsPeriods) {
  // The claimant's lists, or a spouse's (row 1 of the spouse schedules).
  const auto claimant = [](StringList income, StringList periods) {
    // The lists are copied into the step, since the parameters are gone by the time it runs. Both
    // lists are written in one edit of the row, so the checks see them together.
    return [=] {
      EditRow(FtbClaimantKind, 1, [&] {
        SetList(719, income);
        SetList(720, periods);
      });
    };
  };
  const auto spouse = [](StringList income, StringList periods) {
    return [=] {
      EditRow(FtbSpouseKind, 1, [&] {
        SetList(1107, income);
        SetList(1108, periods);
      });
    };
  };
  // Income is a list of pairs, payer and amount; periods are triples of payer, from and to. The
  // two are matched by payer number, so a case that changes one list often has to change the other
  // to stay free of V1481A and V1481B.
  const StringList pat = {"1", "1840"};
  const StringList patPeriod = {"1", "01/07/2006", "31/12/2006"};
  // Claimant and spouse follow the same rules under different codes: V1481 and V1551A for the
  // claimant, V1482 and V1551B for the spouse, with the same letter for the same V1481 or V1482
  // rule. Both ends of a period count, so 30/11 followed by 01/12 is free of overlap, while a
  // period must last longer than a day. Payer 11 is refused and then left out of the matching:
  // payer 1 loses its income, hence V1481B, but payer 11 gets no V1481A for its missing period.
  RunCases({
      // The spouse's payer 1 is not the claimant's.
      {"a spouse's maintenance", spouse(pat, patPeriod), {}},
      {"back to back periods", claimant(pat, {"1", "01/07/2006", "30/11/2006", "1", "01/12/2006", "31/12/2006"}), {}},
      {"income from payer 3 without a period", claimant({"1", "1840", "3", "500"}, patPeriod), {"V1481A 7801 99148101"}},
      {"a period of payer 4 without income", claimant(pat, {"1", "01/07/2006", "31/12/2006", "4", "01/01/2007", "31/01/2007"}),
       {"V1481B 7801 99148102"}},
      {"payer 11 is not tracked", claimant({"11", "1840"}, patPeriod), {"V35 7801 99003500", "V1481B 7801 99148102"}},
      {"a payer number that is no number", claimant({"1a", "1840"}, patPeriod),
       {"V35 7801 99003500", "V44 7801 99004400", "V1481B 7801 99148102"}},
      {"an amount with cents", claimant({"1", "12.50"}, patPeriod), {"V23 7801 99002300"}},
      {"an amount without a payer", claimant({"", "1840"}, {}), {"V35 7801 99003500", "V1481C 7801 99148103"}},
      {"the same payer twice", claimant({"1", "1840", "1", "100"}, patPeriod), {"V1481G 7801 99148107"}},
      {"a period without its to date", claimant(pat, {"1", "01/07/2006", ""}),
       {"V1481D 7801 99148104", "V11 7801 99001100"}},
      {"a period of one day", claimant(pat, {"1", "01/07/2006", "01/07/2006"}), {"V1481E 7801 99148105"}},
      {"a period past the year", claimant(pat, {"1", "01/07/2006", "01/07/2007"}), {"V1481F 7801 99148106"}},
      {"periods of one payer that share December",
       claimant(pat, {"1", "01/07/2006", "31/12/2006", "1", "01/12/2006", "30/06/2007"}), {"V1551A 7801 99155101"}},
      {"a spouse's overlapping periods",
       spouse(pat, {"1", "01/07/2006", "31/12/2006", "1", "01/12/2006", "30/06/2007"}), {"V1551B 7801 99155102"}},
      {"a spouse's period of one day and a payer without income",
       spouse(pat, {"1", "01/07/2006", "01/07/2006", "2", "01/08/2006", "31/08/2006"}),
       {"V1482E 7801 99148205", "V1482B 7801 99148202"}},
      {"a spouse's amount without a payer", spouse({"", "1840"}, {}), {"V35 7801 99003500", "V1482C 7801 99148203"}},
  });
  // More than 20 periods of one payer.
  StringList many;
  // Despite its name the counter makes days: the periods run from 01/07 to 01/08 up to 21/07 to
  // 21/08. That is one more than the 20 allowed, and as they all share days the overlap is
  // reported too.
  for (int month = 0; month < 21; ++month) {
    // Days need two digits, so 8 becomes "09" and 9 becomes "10".
    const std::string day = month < 9 ? "0" + std::to_string(month + 1) : std::to_string(month + 1);
    for (const std::string& cell : {std::string("1"), day + "/07/2006", day + "/08/2006"}) many.push_back(cell);
  }
  // Only the periods are replaced. The income of payer 1 stays in the row, so there is no line
  // about a payer without income.
  EXPECT_EQ(Run([&] { SetRowCell(FtbClaimantKind, 1, 720, many); }), (std::vector<std::string>{"V1551A 7801 99155101", "V1568 7801 99156800"}));
  // The labels name the cell.
  Run(claimant({"123", "1234567"}, patPeriod));
  // Both cells are wrong, and the labels quote the number as entered so that the user can find it.
  // The label for a spouse below is worded differently from the claimant's.
  EXPECT_EQ(Label(0), "Maintenance income - Maintenance received payer number 123");
  EXPECT_EQ(Label(1), "Maintenance income - Maintenance received amount 1234567");
  Run(spouse({"1", "12.5"}, patPeriod));
  EXPECT_EQ(Label(0), "Spouse maintenance income - payer amount 12.5");
}

TEST_F(FamilyBenefitChecksTest, ClaimantPeriodsOverseas) {
  const auto overseas = [](StringList periods) {
    return [=] { SetRowCell(FtbClaimantKind, 1, 721, periods); };
  };
  // The list holds pairs of departure and return. An empty return leaves the trip open, which is
  // correct by itself but makes it overlap a trip that starts later, such as the one on 1 May. An
  // empty departure is an error, unlike an empty return. The earliest departure accepted is 1 July
  // 2003, and the cases stand on the two sides of that day.
  RunCases({
      {"a trip not back by 30 June", overseas({"10/03/2007", ""}), {}},
      {"a trip not back by 30 June and a later one",
       overseas({"10/03/2007", "", "01/05/2007", "10/05/2007"}), {"V1555 7801 99155500"}},
      {"back before leaving", overseas({"10/03/2007", "09/03/2007"}), {"V1487A 7801 99148701"}},
      {"only a return date", overseas({"", "09/03/2007"}), {"V1487B 7801 99148702", "V11 7801 99001100"}},
      {"left before July 2003", overseas({"30/06/2003", "09/07/2003"}), {"V1487C 7801 99148703"}},
      {"left on 1 July 2003", overseas({"01/07/2003", "09/07/2003"}), {}},
  });
}

TEST_F(FamilyBenefitChecksTest, SpouseSchedules) {
  const auto set = [](int field, const Cell& cell) {
    return [field, cell] { SetRowCell(FtbSpouseKind, 1, field, cell); };
  };
  // A second spouse of the year, Alex, numbered 2.
  const auto alex = [](const std::function<void()>& edit) {
    // Starts from a copy of row 1 and replaces what two spouses may not share: the names, the tax
    // file number, the spouse number and the mark for 30 June. The case's own edit comes last so
    // that it can put one of these back and cause the clash it tests.
    return [edit] {
      CopyRow(FtbSpouseKind, 1, [&] {
        SetFieldStr(710, "Alex");
        SetFieldStr(713, "Alex");
        SetFieldStr(723, "456789127");
        SetFieldVal(1110, 2);
        SetFieldUnchecked(1109);
        edit();
      });
    };
  };
  // Spouse number 21 is out of range itself and also leaves the other worksheets pointing at a
  // spouse 1 who no longer exists, which explains its four lines. The exemption in field 730
  // stands in for a missing tax file number, so a case about something else can tick it without
  // causing V1475. A date of death has to fall within the income year: 01/01/1970 breaks that rule
  // as well as preceding the birth, and 01/07/2007 is one day late.
  RunCases({
      {"a second spouse", alex([] {}), {}},
      {"both marked as the spouse at 30 June", alex([] { SetFieldChecked(1109); }), {"V1477 7801 99147700"}},
      {"two spouses numbered 1", alex([] { SetFieldVal(1110, 1); }), {"V1500 7801 99150000"}},
      // The profile and the return-to-work period name spouse 1.
      {"spouse number 21", set(1110, Number{21}),
       {"V35 7801 99003500", "V1615A 7801 99161501", "V1549 7801 99154900", "V2047 7860 436"}},
      {"the spouse's sex is the taxpayer's", [] {
         // The marks for the two sexes are separate fields, so one is cleared when the other is
         // set; otherwise the row would carry both.
         EditRow(FtbSpouseKind, 1, [] {
           SetFieldUnchecked(726);
           SetFieldChecked(725);
         });
       }, {"V1478 7801 99147800"}},
      // A row without a spouse number is reported for it, and incomplete only with data.
      {"a row with nothing in it", [] { EditRow(FtbSpouseKind, 2, [] {}); }, {"V35 7801 99003500"}},
      {"a row with only a family name", [] { EditRow(FtbSpouseKind, 2, [] { SetFieldStr(712, "Brown"); }); },
       {"V35 7801 99003500", "V1475 7801 99147500"}},
      {"no tax file number and no exemption", [] { ClearRowField(FtbSpouseKind, 1, 723); }, {"V1475 7801 99147500"}},
      {"no tax file number but the exemption", [] {
         EditRow(FtbSpouseKind, 1, [] {
           ClearField(723);
           SetFieldChecked(730);
         });
       }, {}},
      {"an invalid tax file number", set(723, std::string("123456789")), {"V20 7801 99002000"}},
      {"a test tax file number on a production return", set(723, std::string("1000001")), {"V1203 7801 99120300"}},
      {"the taxpayer's tax file number", set(723, std::string("123 456 782")), {"V1665A 7801 99166501"}},
      {"a title in the family name", set(712, std::string("Mrs Smith")), {"V140 7801 99014000"}},
      {"a first name that starts with a digit", set(713, std::string("2Jane")), {"V1217 7801 99121700"}},
      {"other names without a first name", [] { ClearRowField(FtbSpouseKind, 1, 713); }, {"V1479B 7801 99147902"}},
      {"a name with a character that is no name's", set(714, std::string("M@ry")), {"V15 7801 99001500"}},
      {"born after death", set(716, std::string("01/01/1970")), {"V1480 7801 99148000", "V1677 7801 99167700"}},
      {"died in the year", set(716, std::string("01/03/2007")), {}},
      {"died after the year", set(716, std::string("01/07/2007")), {"V1677 7801 99167700"}},
      {"born next year, with the exemption",
       [] {
         EditRow(FtbSpouseKind, 1, [] {
           SetFieldStr(715, "01/07/2007");
           SetFieldChecked(730);
         });
       },
       {"V1664 7801 99166400"}},
      {"a state that is none", set(1103, std::string("QQ")), {"V35 7801 99003500"}},
      {"an income too large", set(722, Number{100000000}), {"V7 7801 99000700"}},
  });
  // The same tax file number on rows 1 and 3: one line, for row 3.
  EXPECT_EQ(Run([&] {
              // The step is called at once, so this run has three rows. Row 2 keeps its own
              // number, and row 3 takes the number of row 1 but is numbered 3, which keeps the
              // V1500 line for equal spouse numbers away.
              alex([] {})();
              alex([] {
                SetFieldStr(723, kSpouseTfn);
                SetFieldVal(1110, 3);
              })();
            }),
            (std::vector<std::string>{"V1665B 7801 99166502"}));
  Run(set(723, std::string("123456789")));
  EXPECT_EQ(Label(0), "GDH - TFN - FTB - FB");
  // A test return wants test numbers.
  EXPECT_EQ(Run([] { SetFieldChecked(870); }), (std::vector<std::string>{"V1203 7801 99120300"}));
  EXPECT_EQ(Label(0), "GDH - Test returns should have test tax file numbers");
}

}  // namespace familybenefitcheckstest_cpp
}  // namespace ovix
