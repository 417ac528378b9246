// The Family Tax Benefit checks of the dependant schedules, the family profiles with
// their dependant periods, and the return-to-work periods with the claim's edit rules.
#include <gtest/gtest.h>

#include "checking/FamilyClaimChecksFixture.h"

namespace ovix {
namespace familyprofilecheckstest_cpp {

using namespace familychecks;

using FamilyProfileChecksTest = FamilyClaimChecksTest;

// Every case spoils the claim as FillFamilyClaim leaves it, with Amy in dependant row 1 and Ben in
// row 2, and lists the codes the section must then give. An empty list means the change is
// allowed. The saved rows are changed after the worksheets have been prepared, so the checks meet
// the spoilt value itself.
TEST_F(FamilyProfileChecksTest, DependantSchedules) {
  const auto set = [](int key, int field, const Cell& cell) {
    // The capture by copy is needed: key, field and the cell behind the reference are gone once
    // `set` returns, while the case runs the closure later.
    return [=] { SetRowCell(FtbDependantKind, key, field, cell); };
  };
  // A third dependant, Cal, numbered 3 (in no profile, which the checks allow).
  const auto cal = [](const std::function<void()>& edit) {
    // `edit` is held by copy for the later run. The inner lambda can refer to it because CopyRow
    // calls that lambda before it returns.
    return [edit] {
      // Cal starts as Amy's saved row and so keeps her date of birth and her trip. `edit` comes
      // last so that it can overrule the number 3: with 1107 set to 2, the rows are numbered 1, 2
      // and 2.
      CopyRow(FtbDependantKind, 1, [&] {
        SetFieldStr(711, "Cal");
        SetFieldVal(1107, 3);
        edit();
      });
    };
  };
  // Makes a row one of a multiple birth. With 733 at 3, one or two such rows bring V1476 and three
  // born on the same day bring nothing. Only the pointer to `birth` is copied, so callers must
  // pass text that outlives the run, as the literals here do.
  const auto multiple = [](int key, const char* birth) {
    return [=] {
      EditRow(FtbDependantKind, key, [=] {
        SetFieldVal(733, 3);
        SetFieldStr(713, birth);
      });
    };
  };
  // Several cases sit on a boundary. A multiple birth on 01/07/2000 brings only V1476, and one a
  // day earlier adds V1544. A birth on 01/07/2007 is the first day past the year. Trips in 747 are
  // pairs of from and to dates: 01/01 to 20/01 and 10/01 to 30/01 share 10 to 20 January. Child
  // maintenance in 745 takes four cells a row, with the entitlement date second and the action
  // date third.
  RunCases({
      {"a third dependant", cal([] {}), {}},
      {"dependant numbers 1, 2 and 2", cal([] { SetFieldVal(1107, 2); }), {"V1546 7801 99154600"}},
      {"dependant number 41", cal([] { SetFieldVal(1107, 41); }), {"V35 7801 99003500"}},
      {"born on the taxpayer's day", set(1, 713, std::string("01/01/1970")), {"V1663 7801 99166300"}},
      {"born on the spouse's day", set(2, 713, std::string("12/05/1972")), {"V1663 7801 99166300"}},
      {"born after the year", set(2, 713, std::string("01/07/2007")), {"V1545 7801 99154500"}},
      {"a date of birth that is none", set(2, 713, std::string("31/02/2003")), {"V17 7801 99001700"}},
      {"no sex", [] { ClearRowField(FtbDependantKind, 2, 735); }, {"V17 7801 99001700", "V1473 7801 99147300"}},
      {"no family name", [] { ClearRowField(FtbDependantKind, 2, 741); }, {"V17 7801 99001700", "V1473 7801 99147300"}},
      {"other names without a first name", [] { ClearRowField(FtbDependantKind, 2, 711); },
       {"V17 7801 99001700", "V1473 7801 99147300", "V1479A 7801 99147901"}},
      {"a suffix in the family name", set(2, 741, std::string("Smith Jnr")), {"V141 7801 99014100"}},
      {"one multiple birth", multiple(1, "01/07/2000"), {"V1476 7801 99147600"}},
      {"a multiple birth before July 2000", multiple(1, "30/06/2000"), {"V1544 7801 99154400", "V1476 7801 99147600"}},
      {"two multiple births", [&] {
         // `multiple` only builds a closure, so the second pair of parentheses runs it. Both rows
         // must change within one case. Two rows out of three still give a single V1476, not one
         // for each row.
         multiple(1, "01/03/2001")();
         multiple(2, "01/03/2001")();
       }, {"V1476 7801 99147600"}},
      {"three multiple births", [&] {
         // Cal is copied from row 1 and takes its date of birth, so the three rows share
         // 01/03/2001 and the count of 3 is met.
         multiple(1, "01/03/2001")();
         multiple(2, "01/03/2001")();
         cal([] { SetFieldVal(733, 3); })();
       }, {}},
      {"overseas for no day", set(1, 747, StringList{"01/03/2007", "01/03/2007"}), {"V1484A 7801 99148401"}},
      {"overseas from before July 2003", set(1, 747, StringList{"30/06/2003", "01/03/2004"}), {"V1484C 7801 99148403"}},
      {"two trips that overlap", set(1, 747, StringList{"01/01/2007", "20/01/2007", "10/01/2007", "30/01/2007"}),
       {"V1556 7801 99155600"}},
      // Each dependant's days overseas are its own, and the claimant's are the claimant's,
      // with or without a spouse schedule between them.
      {"the same trip for both", set(2, 747, StringList{"01/01/2007", "20/01/2007"}), {}},
      {"the claimant's trip", set(1, 747, StringList{"10/03/2007", "25/03/2007"}), {}},
      {"the claimant's trip, no spouse schedule",
       [] {
         // Without 770 the profile and the return-to-work period still name spouse 1. That brings
         // the same codes as naming a spouse who has no schedule: V1615A and V1549 for the
         // profile, V2047 for the period. The trip equal to the claimant's adds no code of its
         // own.
         ClearField(770);
         SetRowCell(FtbDependantKind, 1, 747, StringList{"10/03/2007", "25/03/2007"});
       },
       {"V1615A 7801 99161501", "V1549 7801 99154900", "V2047 7860 436"}},
      {"child maintenance with only an action date", set(2, 745, StringList{"N", "", "15/07/2006", "N"}),
       {"V1547 7801 99154700", "V11 7801 99001100"}},
      // Without an action date, the action counts as taken on 30 June.
      {"child maintenance entitled after the year", set(2, 745, StringList{"N", "01/07/2007", "", "N"}),
       {"V1562 7801 99156200", "V1662 7801 99166200"}},
      {"action taken before the entitlement", set(2, 745, StringList{"N", "01/08/2006", "15/07/2006", "N"}),
       {"V1662 7801 99166200"}},
  });
  // Two spouses born on the dependant's day: one line for each; a spouse date of birth
  // that is no date ends the comparisons.
  const auto secondSpouse = [](const char* birth) {
    // The copy of Jane's row gets its own values in 723, 1110 and 1109 before its date of birth.
    // The lists expected below hold no code for these fields, only those for the dates of birth.
    CopyRow(FtbSpouseKind, 1, [birth] {
      SetFieldStr(723, "456789127");
      SetFieldVal(1110, 2);
      SetFieldUnchecked(1109);
      SetFieldStr(715, birth);
    });
  };
  EXPECT_EQ(Run([&] {
              secondSpouse("12/05/1972");
              SetRowCell(FtbDependantKind, 2, 713, std::string("12/05/1972"));
            }),
            (std::vector<std::string>{"V1663 7801 99166300", "V1663 7801 99166300"}));
  // The first spouse's "1972" does not convert, so the second spouse is not compared, although her
  // 12/05/1972 equals Ben's new date of birth. No line is given for the bad text either.
  EXPECT_EQ(Run([&] {
              SetRowCell(FtbSpouseKind, 1, 715, std::string("1972"));
              secondSpouse("12/05/1972");
              SetRowCell(FtbDependantKind, 2, 713, std::string("12/05/1972"));
            }),
            (std::vector<std::string>{}));
  // More than 21 rows of child maintenance.
  StringList rows;
  // Makes 22 rows of four cells, 88 in all, one row past the limit. Each row repeats Ben's
  // prepared dates and codes, so the number of rows is the only thing wrong.
  for (int i = 0; i < 22; ++i)
    for (const char* cell : {"N", "01/07/2006", "15/07/2006", "N"}) rows.push_back(cell);
  EXPECT_EQ(Run(set(2, 745, rows)), (std::vector<std::string>{"V55 7801 99005500"}));
  Run(set(2, 745, StringList{"N", "", "15/07/2006", "N"}));
  EXPECT_EQ(Label(1), "Dependant entitled to apply  Dependant action taken 15/07/2006");
}

// The fields at work here are the profile's number (710), from and to dates (711, 712), spouse
// (713), agreed percentage (714) and dependant periods (715). The closing run makes 21 profiles,
// one prepared and 20 copies, and compares only the first line, because the copies share a number
// and dates and may bring further lines.
TEST_F(FamilyProfileChecksTest, FamilyProfilesAndTheirDependantPeriods) {
  const auto grid = [](int key, StringList periods) {
    // Replaces the whole list of periods, five cells each: dependant number, from, to, care code
    // and percentage of care. Most cases name only dependant 1, and leaving Ben out of the profile
    // brings no code.
    return [=] { SetRowCell(FtbProfileKind, key, 715, periods); };
  };
  // The year in two profiles: to 31 December and from `secondFrom`, numbered 1 and
  // `secondNumber`, each with both children.
  const auto split = [](const char* secondFrom, int secondNumber) {
    return [=] {
      // The periods are cut back together with the profile. Left running to 30 June they would
      // pass its new end and bring V1552B.
      EditRow(FtbProfileKind, 1, [] {
        SetFieldStr(712, "31/12/2006");
        SetList(715, {"1", "01/07/2006", "31/12/2006", "", "100", "2", "01/07/2006", "31/12/2006", "", "100"});
      });
      // Key 2 lies past the one prepared profile, so EditRow adds a row and every answer has to be
      // given. That includes the spouse in 713, since a profile running to 30 June without one
      // brings V1615B, as a case below shows.
      EditRow(FtbProfileKind, 2, [=] {
        SetFieldVal(710, secondNumber);
        SetFieldStr(711, secondFrom);
        SetFieldStr(712, "30/06/2007");
        SetFieldVal(713, 1);
        SetList(715, {"1", secondFrom, "30/06/2007", "", "100", "2", secondFrom, "30/06/2007", "", "100"});
      });
    };
  };
  const auto set = [](int field, const Cell& cell) {
    return [=] { SetRowCell(FtbProfileKind, 1, field, cell); };
  };
  // December counted twice matters only under one profile number: numbered 1 and 2 the profiles
  // pass, but both numbered 1 bring V1566 and a single V1557, although both children overlap. A
  // care code with B ends a dependant's periods: B to 31/01/2007 followed by a period from
  // 01/03/2007 brings V1559, while SB in the last period passes. The V1552A and V1552B pair is
  // given once for each period, so the two prepared periods give four lines.
  RunCases({
      {"two profiles of the year", split("01/01/2007", 2), {}},
      {"two profiles that share December", split("01/12/2006", 2), {}},
      {"two profiles numbered 1", split("01/01/2007", 1), {"V1566 6101 99156600"}},
      {"two profiles numbered 1 that share December", split("01/12/2006", 1),
       {"V1566 6101 99156600", "V1557 7801 99155700"}},
      {"a period before its profile", [&] {
         // The split has to come first, as it writes the list that the next step replaces.
         // Dependant 1 then starts on 01/12/2006, a month before profile 2 does. The first profile
         // counts the same December, but the numbers differ, so V1557 stays away.
         split("01/01/2007", 2)();
         SetRowCell(FtbProfileKind, 2, 715, StringList{"1", "01/12/2006", "30/06/2007", "", "100", "2", "01/01/2007", "30/06/2007", "", "100"});
       }, {"V1552A 7801 99155201"}},
      {"a period after its profile", grid(1, {"1", "01/07/2006", "01/07/2007", "", "100"}),
       {"V1552B 7801 99155202"}},
      {"a dependant who died in January counted again from March",
       grid(1, {"1", "01/07/2006", "31/01/2007", "B", "100", "1", "01/03/2007", "30/06/2007", "", "100", "2",
                "01/07/2006", "30/06/2007", "", "100"}),
       {"V1559 7801 99155900"}},
      {"a student who died in the last period", grid(1, {"1", "01/07/2006", "31/01/2007", "S", "100", "1",
                                                          "01/02/2007", "28/02/2007", "SB", "100"}),
       {}},
      {"one dependant's periods that overlap",
       grid(1, {"1", "01/07/2006", "31/01/2007", "", "100", "1", "01/01/2007", "30/06/2007", "", "50"}),
       {"V1557 7801 99155700"}},
      {"a care code that is none", grid(1, {"1", "01/07/2006", "30/06/2007", "X", "100"}), {"V35 7801 99003500"}},
      {"shared care of 5%", grid(1, {"1", "01/07/2006", "30/06/2007", "", "5"}), {"V35 7801 99003500"}},
      {"shared care that is no number", grid(1, {"1", "01/07/2006", "30/06/2007", "", "5a"}),
       {"V35 7801 99003500", "V44 7801 99004400"}},
      {"no dependant in the profile", grid(1, {}), {"V1548C 7801 99154803"}},
      // Both dates that do not convert count as 0: not in order, outside the profile.
      {"a period without its to date", grid(1, {"1", "01/07/2006", "", "", ""}),
       {"V11 7801 99001100", "V1498 7801 99149800", "V1548B 7801 99154802", "V1552A 7801 99155201",
        "V1552B 7801 99155202"}},
      {"a period of one day", grid(1, {"1", "01/07/2006", "01/07/2006", "", "100"}), {"V1498 7801 99149800"}},
      {"a dependant without a schedule", grid(1, {"3", "01/07/2006", "30/06/2007", "", "100"}),
       {"V1550 7801 99155000"}},
      // A number outside 1 to 40 still names a dependant; one that is no number does not.
      {"dependant number 41", grid(1, {"41", "01/07/2006", "30/06/2007", "", "100"}), {"V35 7801 99003500"}},
      {"a dependant number that is no number", grid(1, {"A", "01/07/2006", "30/06/2007", "", "100"}),
       {"V35 7801 99003500", "V44 7801 99004400", "V1548C 7801 99154803"}},
      {"a spouse without a schedule", set(713, Number{2}), {"V1615A 7801 99161501", "V1549 7801 99154900"}},
      {"no spouse at 30 June while a spouse is current", [] { ClearRowField(FtbProfileKind, 1, 713); },
       {"V1615B 7801 99161502"}},
      {"an agreed percentage without a spouse",
       [] {
         // Both fields change in one load and save. Clearing 713 accounts for V1615B, as in the
         // case before, and the 60 left without a spouse adds V1451.
         EditRow(FtbProfileKind, 1, [] {
           ClearField(713);
           SetFieldVal(714, 60);
         });
       },
       {"V1615B 7801 99161502", "V1451 7801 99145100"}},
      {"an agreed percentage of 100", set(714, Number{100}), {"V7 7801 99000700", "V35 7801 99003500"}},
      {"a profile past the year", set(712, std::string("01/07/2007")),
       {"V1450B 7801 99145002"}},
      {"a profile ending before it starts", set(712, std::string("30/06/2006")),
       {"V1450A 7801 99145001", "V1552A 7801 99155201", "V1552B 7801 99155202", "V1552A 7801 99155201",
        "V1552B 7801 99155202"}},
      {"a profile named by default", set(710, std::string("Worksheet No 1")),
       {"V17 7801 99001700", "V35 7801 99003500"}},
  });
  // A profile whose to date is no date: reported on the list of profiles; its periods
  // are measured against the dates that last converted (from 1 July, to none yet), so
  // each period is outside it.
  EXPECT_EQ(Run(set(712, std::string("31/13/2006"))),
            (std::vector<std::string>{"V17 7801 99001700", "V11 6101 99001100", "V1552A 7801 99155201",
                                      "V1552B 7801 99155202", "V1552A 7801 99155201", "V1552B 7801 99155202"}));
  Run(grid(1, {"1", "01/07/2006", "30/06/2007", "X", "100"}));
  // The label closes with the offending care code, X, straight after the word "grid".
  EXPECT_EQ(Label(0), "Worksheet No 26, profile gridX");
  Run(grid(1, {"1", "01/07/2006", "", "", ""}));
  EXPECT_EQ(Label(0), "Dependant to   Dependant from  01/07/2006");
  // More than 20 profiles.
  EXPECT_EQ(Run([] { CopyRow(FtbProfileKind, 1); for (int k = 2; k < 21; ++k) CopyRow(FtbProfileKind, 1); })[0],
            "V1553 7801 99155300");
}

// The prepared period is number 1, for dependant 2 and spouse 1, from 01/07/2006 to 01/02/2007,
// with other income in August 2006. The cases move one of these answers or add a second period
// beside it.
TEST_F(FamilyProfileChecksTest, ReturnToWorkPeriodsAndTheClaimsRules) {
  const auto set = [](int field, const Cell& cell) {
    return [=] { SetRowCell(FtbReturnToWorkKind, 1, field, cell); };
  };
  // A second period: number, dependant, spouse, the dates.
  const auto second = [](int number, int dependant, const char* stopped, const char* returned) {
    return [=] {
      // The copy keeps code A and spouse 1, so both periods belong to one spouse. Its other income
      // has to go: August 2006 lies before a stop on 01/03/2007 and would bring V2049.
      CopyRow(FtbReturnToWorkKind, 1, [=] {
        SetFieldVal(711, number);
        SetFieldVal(712, dependant);
        SetFieldStr(713, stopped);
        SetFieldStr(714, returned);
        ClearField(717);
      });
    };
  };
  // The second period is varied to part two rules. For dependant 1 from 01/01/2007 it overlaps the
  // first, which ends on 01/02/2007, and brings V2066. For dependant 2 from 01/03/2007 there is no
  // overlap, only V2065 for the repeated dependant. Codes are matched by case, so E passes and e
  // does not.
  RunCases({
      {"two periods", second(2, 1, "01/03/2007", "01/04/2007"), {}},
      {"code E", set(715, std::string("E")), {}},
      {"code e", set(715, std::string("e")), {"V35 7860 99003500"}},
      {"no code", [] { ClearRowField(FtbReturnToWorkKind, 1, 715); }, {"V17 7860 99001700"}},
      {"a code of two letters", set(715, std::string("AE")), {"V7 7860 99000700"}},
      {"period number 11", set(711, Number{11}), {"V35 7860 99003500", "V2068 7860 483"}},
      {"spouse number 21", set(716, Number{21}), {"V35 7860 99003500", "V2047 7860 436"}},
      {"a dependant without a schedule", set(712, Number{3}), {"V2043 7860 434"}},
      {"a spouse without a schedule", set(716, Number{2}), {"V2047 7860 436"}},
      {"two periods numbered 1", second(1, 1, "01/03/2007", "01/04/2007"), {"V2052 7860 449", "V2068 7860 483"}},
      {"returned on the day work stopped",
       [] {
         // The other income is cleared too, because August 2006 would fall after a return on
         // 01/07/2006 and add V2050 to the code under test.
         EditRow(FtbReturnToWorkKind, 1, [] {
           SetFieldStr(714, "01/07/2006");
           ClearField(717);
         });
       },
       {"V2040 7860 445"}},
      {"stopped before the year", set(713, std::string("29/06/2006")), {"V2042 7860 446"}},
      {"other income from before work stopped", set(717, StringList{"01/06/2006", "31/08/2006"}),
       {"V2049 7860 447"}},
      {"other income after the return", set(717, StringList{"01/08/2006", "01/03/2007"}), {"V2050 7860 448"}},
      {"other income without its to date", set(717, StringList{"01/08/2006", ""}),
       {"V2050 7860 448", "V2063 7860 443"}},
      {"two periods for one dependant", second(2, 2, "01/03/2007", "01/04/2007"), {"V2065 7860 480"}},
      {"two periods of one spouse that overlap", second(2, 1, "01/01/2007", "01/04/2007"), {"V2066 7860 481"}},
      {"other income twice in August",
       set(717, StringList{"01/08/2006", "31/08/2006", "15/08/2006", "20/08/2006"}), {"V2067 7860 482"}},
      {"periods that do not start at 1", set(711, Number{2}), {"V2068 7860 483"}},
  });
  Run(set(711, Number{11}));
  EXPECT_EQ(Label(0), "Return to work period number");
  EXPECT_TRUE(Lines()[1].text.starts_with("V2068 - Return to work Period number does not start at 1"));
  // The rules of the claim do not apply to other forms; the period checks do.
  FormType = 2;
  // FormType is set before Run because filling the claim drops RuleEngine, which is then made
  // again for that form type. Of the two codes for number 11, V35 remains and V2068 goes.
  EXPECT_EQ(Run(set(711, Number{11})), (std::vector<std::string>{"V35 7860 99003500"}));
}

}  // namespace familyprofilecheckstest_cpp
}  // namespace ovix
