/*
 * Checks how a prepared Family Tax Benefit claim is laid out for printing. The tests put answers
 * and worksheet rows into the field store, turn them into the data form and then the print form,
 * and compare fields of the resulting rows as text. The print form rewrites the worksheets that
 * the data form filled, so a field number can mean one thing before the second step and another
 * after it. What finds no room in the blocks of a page goes to the additional list in field 1296
 * or to schedule rows, which separate calls build after both steps.
 */
#include <gtest/gtest.h>

#include "calc/FamilyClaimFixture.h"
#include "calc/FamilyClaimPrint.h"
#include "calc/FamilyProfiles.h"

namespace ovix {
namespace familyclaimprinttest_cpp {

using namespace familytest;

class FamilyClaimPrintTest : public FamilyClaimTest {
 protected:
  // The base set-up has to run first, because it creates the field store these values are written
  // to. ScheduleRows expects the four joined into one identity text.
  void SetUp() override {
    FamilyClaimTest::SetUp();
    SetFieldStr(1, "123456782");
    SetFieldStr(7, "Citizen");
    SetFieldStr(8, "Jane");
    SetFieldStr(27, "15/03/1970");
  }
  // The claim's data form, then its print form.
  static void Prepare() {
    // The print form is made from the data form, so this order is fixed. An ASSERT that fails here
    // returns from Prepare alone; the calling test goes on, and its later failures may just follow
    // from this one.
    ASSERT_TRUE(PrepareFTBWorksheets());
    ASSERT_TRUE(PrepareFTBSchedulePrint());
  }
  // Reads one field at a time through RowText, which loads the row and resets the working fields
  // afterwards. A field without a value gives an empty string, so the expected lists also show
  // which fields must stay blank.
  static std::vector<std::string> Texts(int kind, int key, std::initializer_list<int> fields) {
    std::vector<std::string> out;
    for (int f : fields) out.push_back(RowText(kind, key, f));
    return out;
  }
  // Takes a list field from row 1 up to the highest key, so a comparison checks the number of
  // schedule rows as well as their contents.
  static std::vector<StringList> ScheduleRows(int field) {
    std::vector<StringList> out;
    for (int key = 1; key <= WorksheetMaxRowKey(FtbScheduleKind); ++key) out.push_back(RowList(FtbScheduleKind, key, field));
    return out;
  }
};

// Three runs and three trips are entered where a row has room for two of each. The total still
// includes the run left out: 310 + 300 + 300 = 910.
TEST_F(FamilyClaimPrintTest, TheClaimantsMaintenanceAndTheSpousesGoOnTheFirstTwoSpouseRows) {
  SetFieldChecked(10);  // the name changed
  SetList(1264, {"Pat"});
  // Each group of four is payer, first day, last day and amount. The gaps in August and October
  // keep the runs apart.
  SetList(1261, {"Pat", "01/07/2006", "31/07/2006", "310", "Pat", "01/09/2006", "30/09/2006", "300", "Pat",
                 "01/11/2006", "30/11/2006", "300"});
  SetList(1249, {"01/08/2006", "10/08/2006", "01/12/2006", "05/12/2006", "01/02/2007", "03/02/2007"});
  AddSpouse("Sam", {{713, std::string("Sam")},
                    {714, std::string("Lee")},
                    {1106, std::string("1")},
                    {729, StringList{"Kim", "01/07/2006", "31/12/2006", "1840"}}});
  SetList(1250, {"Sam", "01/07/2006", "30/06/2007", ""});
  Prepare();

  EXPECT_TRUE(FieldChecked(1244));
  EXPECT_FALSE(FieldChecked(1245));
  EXPECT_FALSE(FieldChecked(1242));
  EXPECT_TRUE(FieldChecked(1243));
  // The claimant's row: the first payer and its first two runs, the first two trips.
  EXPECT_EQ(Texts(FtbClaimantKind, 1, {722, 723, 724, 725, 726, 727, 728, 729, 730}),
            (std::vector<std::string>{"910", "01/07/2006", "31/07/2006", "01/09/2006", "30/09/2006", "01/08/2006",
                                      "10/08/2006", "01/12/2006", "05/12/2006"}));
  // Spouse row 1 carries them for the second page, and the spouse's own details.
  EXPECT_EQ(Texts(FtbSpouseKind, 1, {1125, 1126, 1127, 1128, 1129, 1130, 1131, 1132, 1133}),
            (std::vector<std::string>{"910", "01/07/2006", "31/07/2006", "01/09/2006", "30/09/2006", "01/08/2006",
                                      "10/08/2006", "01/12/2006", "05/12/2006"}));
  // The printed name joins 713 and 714, while the claim's lists refer to the spouse by the plain
  // Sam in 710.
  EXPECT_EQ(Texts(FtbSpouseKind, 1, {1116, 1111, 1112, 1113, 1117, 1118, 1119}),
            (std::vector<std::string>{"Sam Lee", "1840", "01/07/2006", "31/12/2006", "X", "", "SPOUSE 1"}));
  // One spouse: a second row holds the first spouse's maintenance for the third page.
  ASSERT_EQ(WorksheetMaxRowKey(FtbSpouseKind), 2);
  // This row stands for no person: 710 has a numbered title, 1120 to 1122 repeat Sam's amount and
  // dates, and 1117 and 1118 stay blank so that nothing is asked about a second spouse.
  EXPECT_EQ(Texts(FtbSpouseKind, 2, {710, 1120, 1121, 1122, 1123, 1124, 1117, 1118}),
            (std::vector<std::string>{"Worksheet No 2", "1840", "01/07/2006", "31/12/2006", "", "", "", ""}));
}

// Two spouse rows are laid out even for a claim that has none. 1117, which is X for a real spouse,
// must be blank on both.
TEST_F(FamilyClaimPrintTest, WithoutASpouseTheSpouseRowsAreUnnamedAndAskNothing) {
  AddDependant("Amy", "01/03/2001");
  Prepare();
  ASSERT_EQ(WorksheetMaxRowKey(FtbSpouseKind), 2);
  for (int key : {1, 2}) {
    EXPECT_EQ(Texts(FtbSpouseKind, key, {710, 1117, 1118}),
              (std::vector<std::string>{"Worksheet No " + std::to_string(key), "", ""}));
  }
}

TEST_F(FamilyClaimPrintTest, DependantsArePrintedInPairs) {
  // The checked 735 gives Ann her X in 1119. Dependants without it get the X in the field after
  // that, 1120, or 1132 in the second block.
  AddDependant("A", "01/03/2001", {{741, std::string("Able")}, {711, std::string("Ann")}, {735, Check{}}});
  AddDependant("B", "01/03/2003",
               {{741, std::string("Baker")}, {711, std::string("Bo")}, {747, StringList{"01/08/2006", "10/08/2006"}},
                {745, StringList{"1", "02/02/2007", "03/03/2007", "Y"}}});
  AddDependant("C", "01/03/2005", {{741, std::string("Cole")}, {711, std::string("Cy")}, {712, std::string("Jo")}});
  Prepare();
  // A named initializer_list keeps its array alive until the end of the test, so both lists can be
  // passed by value several times.
  const std::initializer_list<int> firstOfPair = {1117, 1118, 1119, 1120, 1121, 1122, 1123, 1124, 1125, 1126, 1129};
  const std::initializer_list<int> own = {1130, 1111, 1131, 1132, 1133, 1108, 1109, 1110, 1112, 1113, 1116};
  // Row 2 carries dependant 1 as the first of the page and itself as the second.
  EXPECT_EQ(Texts(FtbDependantKind, 2, firstOfPair),
            (std::vector<std::string>{"Able", "Ann", "X", "", "01/03/2001", "", "", "", "", "", ""}));
  // Bo's group in 745 gives 1108 to 1110, with its Y printed as X, and the trip in 747 gives 1112
  // and 1113.
  EXPECT_EQ(Texts(FtbDependantKind, 2, own), (std::vector<std::string>{"Baker", "Bo", "", "X", "01/03/2003",
                                                                        "02/02/2007", "03/03/2007", "X",
                                                                        "01/08/2006", "10/08/2006", ""}));
  EXPECT_EQ(Texts(FtbDependantKind, 2, {1134, 1135}), (std::vector<std::string>{"DEPENDANT 1", "DEPENDANT 2"}));
  // The third, last at an even place, is moved to the first of its page.
  EXPECT_EQ(Texts(FtbDependantKind, 3, firstOfPair),
            (std::vector<std::string>{"Cole", "Cy Jo", "", "X", "01/03/2005", "", "", "", "", "", ""}));
  // The row's own block must be emptied by the move, or Cy would appear twice on the page.
  for (const std::string& t : Texts(FtbDependantKind, 3, own)) EXPECT_EQ(t, "");
  // Titles go by the place on the page, so DEPENDANT 4 is printed although the claim has three
  // dependants.
  EXPECT_EQ(Texts(FtbDependantKind, 3, {1134, 1135}), (std::vector<std::string>{"DEPENDANT 3", "DEPENDANT 4"}));
}

// Seven profiles take four rows: 1 and 2, 3 alone, 4 and 5, 6 and 7. The half beside profile 3 is
// not free, because row 2 also carries the first return-to-work period, as
// ReturnToWorkPeriodsInPairs shows.
TEST_F(FamilyClaimPrintTest, ProfilesTwoToARowButTheThirdAlone) {
  AddSpouse("Sam");
  AddDependant("Amy", "01/03/2001");
  // Seven percentages, seven profiles.
  StringList marital;
  const char* bounds[] = {"01/07/2006", "01/09/2006", "01/11/2006", "01/01/2007", "01/03/2007", "01/05/2007", "01/06/2007"};
  const char* ends[] = {"31/08/2006", "31/10/2006", "31/12/2006", "28/02/2007", "30/04/2007", "31/05/2007", "30/06/2007"};
  // The stretches follow each other without a gap from 1 July to 30 June, and the percentage falls
  // from 90 to 30 in steps of 10, so each one differs from its neighbour and has to start a
  // profile.
  for (int i = 0; i < 7; ++i) {
    for (const std::string& s : {std::string("Sam"), std::string(bounds[i]), std::string(ends[i]), std::to_string(90 - 10 * i)})
      marital.push_back(s);
  }
  SetList(1250, marital);
  Prepare();
  ASSERT_EQ(WorksheetMaxRowKey(FtbProfileKind), 4);
  const auto blocks = [](int key) {
    return Texts(FtbProfileKind, key, {712, 715, 1112, 1115, 1195, 1196});
  };
  EXPECT_EQ(blocks(1), (std::vector<std::string>{"01/07/2006", "90", "01/09/2006", "80", "", ""}));
  // In row 2 field 1196 is a return-to-work date and not a title; it is blank here because the
  // claim has no such period.
  EXPECT_EQ(blocks(2), (std::vector<std::string>{"01/11/2006", "70", "", "", "", ""}));
  EXPECT_EQ(blocks(3), (std::vector<std::string>{"01/01/2007", "60", "01/03/2007", "50", "FAMILY PROFILE 4",
                                                 "FAMILY PROFILE 5"}));
  EXPECT_EQ(blocks(4), (std::vector<std::string>{"01/05/2007", "40", "01/06/2007", "30", "FAMILY PROFILE 6",
                                                 "FAMILY PROFILE 7"}));
  // A block: end, spouse number, and the dependant with its period.
  EXPECT_EQ(Texts(FtbProfileKind, 1, {713, 714, 716, 717, 718, 719, 720, 721, 722}),
            (std::vector<std::string>{"31/08/2006", "1", "1", "01/07/2006", "31/08/2006", "", "", "", ""}));
}

TEST_F(FamilyClaimPrintTest, PeriodsWithoutRoomInTheBlocksGoToTheAdditionalList) {
  const std::string care(ftbevent::SharedCareChange);
  // Amy's care changes twice: three periods. Five dependants: the fifth has no block.
  AddDependant("Amy", "01/03/2001", {{732, StringList{"01/10/2006", care, "50", "01/01/2007", care, "60"}}});
  for (const char* name : {"Ben", "Cal", "Dee"}) AddDependant(name, "01/03/2002");
  // The 2 in 728 gives Eve the status code S in the additional list.
  AddDependant("Eve", "01/03/2003", {{728, Number{2}}});
  Prepare();
  EXPECT_EQ(RowList(FtbProfileKind, 1, 715).size(), 0u) << "the data form is gone in the print form";
  // A share of 100 per cent is left blank in a block, so 721 is empty for Amy's first period while
  // 726 shows 50 for her second. The additional list does write 100 out.
  EXPECT_EQ(Texts(FtbProfileKind, 1, {716, 717, 718, 721, 722, 723, 726}),
            (std::vector<std::string>{"1", "01/07/2006", "30/09/2006", "", "01/10/2006", "31/12/2006", "50"}));
  EXPECT_EQ(Texts(FtbProfileKind, 1, {727, 738, 1160, 1161, 1163}),
            (std::vector<std::string>{"2", "3", "4", "01/07/2006", ""}));
  ASSERT_EQ(GetFieldType(1296), dtList);
  // Each group of six is profile, dependant, start, end, status code and percentage. Eve, who has
  // no block at all, comes before the third period of Amy, who has the lower number.
  EXPECT_EQ(*GetFieldLst(1296), (StringList{"1", "5", "01/07/2006", "30/06/2007", "S", "100",  //
                                            "1", "1", "01/01/2007", "30/06/2007", "", "60"}));
}

TEST_F(FamilyClaimPrintTest, ReturnToWorkPeriodsInPairs) {
  AddDependant("Amy", "01/03/2001");
  // The number is written after a 0 to form the month, so the loop has to stay below 10.
  for (int n = 1; n <= 4; ++n) {
    AddRow(FtbReturnToWorkKind, {{711, Number{static_cast<Extended>(n)}},
                                 {712, Number{1}},
                                 {713, std::string("01/0" + std::to_string(n) + "/2007")},
                                 {717, StringList{"02/01/2007", "03/01/2007", "04/01/2007", "05/01/2007"}}});
  }
  Prepare();
  // Row 2 is made for the first return-to-work period even though the claim has a single profile.
  // The four dates in 717 fill 1196 to 1199.
  EXPECT_EQ(Texts(FtbProfileKind, 2, {1190, 1191, 1192, 1196, 1199}),
            (std::vector<std::string>{"RETURN TO WORK PERIOD 1", "1", "01/01/2007", "02/01/2007", "05/01/2007"}));
  ASSERT_EQ(WorksheetMaxRowKey(FtbReturnToWorkPrintKind), 2);
  EXPECT_EQ(Texts(FtbReturnToWorkPrintKind, 1, {1100, 1102, 1190, 1192}),
            (std::vector<std::string>{"RETURN TO WORK PERIOD 2", "01/02/2007", "RETURN TO WORK PERIOD 3",
                                      "01/03/2007"}));
  // Periods 2 to 4 need two rows of two. The last half has its title, PERIOD 5, but no data.
  EXPECT_EQ(Texts(FtbReturnToWorkPrintKind, 2, {1100, 1102, 1190, 1191, 1192}),
            (std::vector<std::string>{"RETURN TO WORK PERIOD 4", "01/04/2007", "RETURN TO WORK PERIOD 5", "", ""}));
}

// The list in 717 holds start and stop dates by turns, so three dates leave the last start open.
// The data form accepts this and the print step refuses it; since that step rewrites the same
// rows, giving up midway would leave a mix of both forms.
TEST_F(FamilyClaimPrintTest, AnOddListOfDatesIsRefusedBeforeAnythingIsLaidOut) {
  AddDependant("Amy", "01/03/2001");
  AddRow(FtbReturnToWorkKind, {{711, Number{1}}, {717, StringList{"02/01/2007", "03/01/2007", "04/01/2007"}}});
  ASSERT_TRUE(PrepareFTBWorksheets());
  // Taken after the data form is made, so that the comparison covers the print step alone.
  const std::string before = WorksheetDumpText(FtbSpouseKind) + WorksheetDumpText(FtbDependantKind) +
                             WorksheetDumpText(FtbProfileKind) + WorksheetDumpText(FtbClaimantKind);
  EXPECT_FALSE(PrepareFTBSchedulePrint());
  EXPECT_EQ(WorksheetDumpText(FtbSpouseKind) + WorksheetDumpText(FtbDependantKind) +
                WorksheetDumpText(FtbProfileKind) + WorksheetDumpText(FtbClaimantKind),
            before);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_NE(dialogs.shown[0].text.find("\"04/01/2007\" in return-to-work period 1, other employment related income, "
                                       "has no stop date"),
            std::string::npos)
      << dialogs.shown[0].text;
}

// Each of the Add calls replaces the schedule rows of the one before, as the count going from 2
// back to 1 shows. Rows must be read before the next call.
TEST_F(FamilyClaimPrintTest, ScheduleRows) {
  const std::string identity = "Jane Citizen (TFN: 123456782)  (DOB: 15/03/1970)";
  SetList(1264, {"Pat", "Lee"});
  // Pat, the first payer, in three runs (the third goes on the schedule); Lee in one.
  SetList(1261, {"Pat", "01/07/2006", "31/07/2006", "310", "Pat", "01/09/2006", "30/09/2006", "300", "Pat",
                 "01/11/2006", "30/11/2006", "300", "Lee", "01/07/2006", "31/07/2006", "160"});
  SetList(1249, {"01/08/2006", "10/08/2006", "01/12/2006", "05/12/2006", "01/02/2007", "03/02/2007"});
  AddDependant("Amy", "01/03/2001", {{745, StringList{"1", "01/01/2007", "02/01/2007", "", "2", "03/01/2007",
                                                      "04/01/2007", "Y"}}});
  AddDependant("Ben", "01/03/2003", {{745, StringList{"1", "01/01/2007", "02/01/2007", "Y"}}});
  // The 2 in 712 comes out as Dependant number 2. Six dates make three pairs; two have places on
  // the page, so the schedule gets the third.
  AddRow(FtbReturnToWorkKind, {{711, Number{1}},
                               {712, Number{2}},
                               {716, Number{1}},
                               {713, std::string("01/01/2007")},
                               {714, std::string("01/03/2007")},
                               {717, StringList{"02/01/2007", "03/01/2007", "04/01/2007", "05/01/2007", "06/01/2007",
                                                "07/01/2007"}}});
  Prepare();

  AddFTBMaintenanceIncomeRows();
  ASSERT_EQ(WorksheetMaxRowKey(FtbScheduleKind), 2);
  // Pat's total is already on the claim form, so this row refers to it and lists just the surplus
  // run. Lee has no place on the form, so the next row gives the amount as well.
  EXPECT_EQ(Texts(FtbScheduleKind, 1, {710, 711, 713, 714}),
            (std::vector<std::string>{"Jane Citizen 123456782", "As per FTB claim form", "Payer number 1", identity}));
  EXPECT_EQ(RowList(FtbScheduleKind, 1, 712), (StringList{"01/11/2006", "30/11/2006"}));
  EXPECT_EQ(Texts(FtbScheduleKind, 2, {711, 713}), (std::vector<std::string>{"$160", "Payer number 2"}));
  EXPECT_EQ(RowList(FtbScheduleKind, 2, 712), (StringList{"01/07/2006", "31/07/2006"}));

  AddFTBMaintenanceActionTestRows();  // Ben's one group has room on the page
  ASSERT_EQ(WorksheetMaxRowKey(FtbScheduleKind), 1);
  EXPECT_EQ(Texts(FtbScheduleKind, 1, {710, 711}), (std::vector<std::string>{"DEPENDANT NUMBER 1", identity}));
  // The page takes one group for each dependant, which leaves Amy's second for the schedule.
  EXPECT_EQ(ScheduleRows(714), (std::vector<StringList>{{"03/01/2007", "04/01/2007", "X"}}));

  AddFTBPeriodsOverseasRows();
  ASSERT_EQ(WorksheetMaxRowKey(FtbScheduleKind), 1);
  EXPECT_EQ(Texts(FtbScheduleKind, 1, {710, 711}), (std::vector<std::string>{identity, identity}));
  EXPECT_EQ(ScheduleRows(714), (std::vector<StringList>{{"01/02/2007", "03/02/2007"}}));

  AddFTBOtherEmploymentIncomeRows();
  ASSERT_EQ(WorksheetMaxRowKey(FtbScheduleKind), 1);
  EXPECT_EQ(Texts(FtbScheduleKind, 1, {710, 711, 712, 713, 714}),
            (std::vector<std::string>{"Spouse number 1", "Dependant number 2", "01/01/2007", "01/03/2007", identity}));
  EXPECT_EQ(ScheduleRows(715), (std::vector<StringList>{{"06/01/2007", "07/01/2007"}}));
}

}  // namespace familyclaimprinttest_cpp
}  // namespace ovix
