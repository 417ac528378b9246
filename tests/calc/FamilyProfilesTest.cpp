/*
 * Checks the data form of a Family Tax Benefit claim: the profiles the year is divided into, the
 * dependants' periods in them, and the maintenance added up by payer. Most tests store answers,
 * call PrepareFTBWorksheets and read back the rows it wrote; one passes a claim straight to
 * BuildPayers. The spouse and dependant worksheets hold answers as well as results, so the tests
 * also cover repeated runs. Refused claims must leave the stored rows as they were.
 */
#include <gtest/gtest.h>

#include <map>
#include <numeric>

#include "calc/FamilyClaimFixture.h"
#include "calc/FamilyProfiles.h"
#include "store/IncomeYear.h"

namespace ovix {
namespace familyprofilestest_cpp {

using namespace familytest;

class FamilyProfilesTest : public FamilyClaimTest {
 protected:
  // Kind 26 as rows: start, end, spouse number, agreed percentage, and the periods list.
  struct ProfileRow {
    std::string start, end, spouse, percent;
    // Groups of five: dependant number, first day, last day, status code and percentage.
    StringList periods;
    bool operator==(const ProfileRow&) const = default;
  };
  // Reads 711 to 715 as the data form lays them out. The print form gives these fields other
  // contents, so call this straight after PrepareFTBWorksheets. A row whose 710 differs from its
  // key fails the test, but the remaining rows are still read.
  static std::vector<ProfileRow> Profiles() {
    std::vector<ProfileRow> rows;
    for (int key = 1; key <= WorksheetMaxRowKey(FtbProfileKind); ++key) {
      EXPECT_EQ(RowText(FtbProfileKind, key, 710), std::to_string(key));
      rows.push_back({RowText(FtbProfileKind, key, 711), RowText(FtbProfileKind, key, 712),
                      RowText(FtbProfileKind, key, 713), RowText(FtbProfileKind, key, 714),
                      RowList(FtbProfileKind, key, 715)});
    }
    return rows;
  }
};

void PrintTo(const std::vector<std::string>& v, std::ostream* os) { *os << ::testing::PrintToString(v); }

// Four stretches in 1250 become five profiles, because the days from 5 to 14 April cut the single
// stretch in two.
TEST_F(FamilyProfilesTest, ProfilesFollowTheSpouseThePercentageAndTheDaysTheClaimantQualifies) {
  AddSpouse("Sam");
  AddSpouse("Alex");
  AddDependant("Amy", "01/03/2001");
  SetList(1250, {"Sam", "01/07/2006", "31/10/2006", "",     //
                 "Sam", "01/11/2006", "31/12/2006", "60",   // a new percentage, a new profile
                 "Alex", "01/01/2007", "31/03/2007", "",    //
                 "Single", "01/04/2007", "30/06/2007", ""});
  // Claimed through the Family Assistance Office for ten days of April: no profile then,
  // and a new one after it, although the claimant is single throughout.
  SetList(1252, {"05/04/2007", "14/04/2007"});
  ASSERT_TRUE(PrepareFTBWorksheets());
  // Amy is the one dependant and counts throughout, so her period has the same bounds as the
  // profile.
  const auto p = [](const char* start, const char* end, const char* spouse, const char* percent) {
    return ProfileRow{start, end, spouse, percent, {"1", start, end, "", "100"}};
  };
  EXPECT_EQ(Profiles(), (std::vector<ProfileRow>{p("01/07/2006", "31/10/2006", "1", ""),
                                                 p("01/11/2006", "31/12/2006", "1", "60"),
                                                 p("01/01/2007", "31/03/2007", "2", ""),
                                                 p("01/04/2007", "04/04/2007", "", ""),
                                                 p("15/04/2007", "30/06/2007", "", "")}));
}

// Sam's half of the year has no dependant to list and gives no row. The row that is left is
// numbered 1, yet its spouse number stays 2, since that counts spouse rows and not profiles.
TEST_F(FamilyProfilesTest, AProfileInWhichNoDependantCountsIsLeftOut) {
  AddSpouse("Sam");
  AddSpouse("Alex");
  // Came to live with the claimant on 1 January, when Alex became the spouse.
  AddDependant("Amy", "01/03/2001",
               {{715, Number{1}}, {732, StringList{"01/01/2007", std::string(ftbevent::BecameResident), ""}}});
  SetList(1250, {"Sam", "01/07/2006", "31/12/2006", "", "Alex", "01/01/2007", "30/06/2007", ""});
  ASSERT_TRUE(PrepareFTBWorksheets());
  EXPECT_EQ(Profiles(), (std::vector<ProfileRow>{
                            {"01/01/2007", "30/06/2007", "2", "", {"1", "01/01/2007", "30/06/2007", "", "100"}}}));
}

TEST_F(FamilyProfilesTest, DependantPeriodsByStatusCodesSharedCareAndDeath) {
  const std::string deceased(ftbevent::Deceased);
  // Amy studies full time throughout and dies on 15 March; Ben, not a student, dies on
  // 20 September; Cal's shared care drops to 50% from 1 January.
  AddDependant("Amy", "01/03/1995", {{734, std::string("Y")}, {732, StringList{"15/03/2007", deceased, ""}}});
  AddDependant("Ben", "01/03/2001", {{732, StringList{"20/09/2006", deceased, ""}}});
  AddDependant("Cal", "01/03/2003",
               {{732, StringList{"01/01/2007", std::string(ftbevent::SharedCareChange), "50"}}});
  ASSERT_TRUE(PrepareFTBWorksheets());
  const std::vector<ProfileRow> rows = Profiles();
  ASSERT_EQ(rows.size(), 1u);
  // S stands for study and B for a death, so Amy has both. The day of death still belongs to the
  // period, which ends on 15/03/2007 itself. A change of care starts on its own day, so the 100
  // per cent ends the day before, on 31/12/2006.
  EXPECT_EQ(rows[0].periods, (StringList{"1", "01/07/2006", "15/03/2007", "SB", "100",  //
                                         "2", "01/07/2006", "20/09/2006", "B", "100",   //
                                         "3", "01/07/2006", "31/12/2006", "", "100",    //
                                         "3", "01/01/2007", "30/06/2007", "", "50"}));
}

// For the claimant 720 lists the runs and 719 the totals; for a spouse these are 1108 and 1107.
// Payers are numbered from 1 again for each recipient.
TEST_F(FamilyProfilesTest, MaintenanceReceivedByPayerAndRecipient) {
  SetList(1264, {"Pat", "Lee"});
  // Lee: two groups on the same days ($10 and $5 a day) make one run; after a gap a new
  // run keeps Lee's number. Zed's capitalised maintenance at 0% adds up to nothing.
  SetList(1261, {"Lee", "01/07/2006", "30/09/2006", "920",  //
                 "Lee", "01/07/2006", "30/09/2006", "460",  //
                 "Lee", "01/11/2006", "30/11/2006", "300"});
  // Groups in 1260 have a fifth item, the percentage that counts: Pat's 3100 at 50 gives 1550,
  // Zed's 310 at 0 gives nothing.
  SetList(1260, {"Zed", "01/07/2006", "31/07/2006", "310", "0",  //
                 "Pat", "01/01/2007", "31/01/2007", "3100", "50"});
  // Sam's own maintenance counts; Alex's does not.
  AddSpouse("Sam", {{1106, std::string("1")}, {729, StringList{"Kim", "01/07/2006", "31/07/2006", "310"}}});
  // This row has the same list in 729 as Sam's but lacks 1106, the answer that makes the list
  // count.
  AddSpouse("Alex", {{729, StringList{"Kim", "01/07/2006", "31/07/2006", "310"}}});
  SetFieldChecked(1255);
  SetFieldChecked(1275);
  ASSERT_TRUE(PrepareFTBWorksheets());

  // Zed uses up number 2 without a run or a total, so the numbers may have gaps. Pat stands first
  // in 1264 and still gets 3, so the numbers do not follow that list.
  EXPECT_EQ(RowList(FtbClaimantKind, 1, 720), (StringList{"1", "01/07/2006", "30/09/2006",  //
                                                          "1", "01/11/2006", "30/11/2006",  //
                                                          "3", "01/01/2007", "31/01/2007"}));
  // Lee's three groups add up: 920 + 460 + 300 = 1680.
  EXPECT_EQ(RowList(FtbClaimantKind, 1, 719), (StringList{"1", "1680", "3", "1550"}));
  EXPECT_EQ(RowList(FtbSpouseKind, 1, 1107), (StringList{"1", "310"}));
  EXPECT_EQ(RowList(FtbSpouseKind, 1, 1108), (StringList{"1", "01/07/2006", "31/07/2006"}));
  EXPECT_TRUE(RowList(FtbSpouseKind, 2, 1107).empty());
  EXPECT_EQ(RowText(FtbSpouseKind, 1, 1110), "1");
  EXPECT_EQ(RowText(FtbSpouseKind, 2, 1110), "2");
}

// Groups in 744 and 743 name the recipient first and the payer second. Over the 365 days, 3650 is
// $10 a day and 7300 is $20 a day.
TEST_F(FamilyProfilesTest, ADependantsMaintenanceCountsWhileTheClaimantAndForCapitalisedMaintenanceTheChildQualify) {
  SetList(1264, {"Pat"});
  AddSpouse("Sam");
  SetList(1250, {"Sam", "01/07/2006", "30/06/2007", ""});
  // Dan turns 16 on 1 January 2007: capitalised maintenance for him stops then; the
  // periodic maintenance goes on. The claimant's own exclusion period stops both.
  AddDependant("Dan", "01/01/1991",
               {{744, StringList{"The Taxpayer", "Pat", "01/07/2006", "30/06/2007", "3650"}},
                {743, StringList{"Sam", "Pat", "01/07/2006", "30/06/2007", "7300", "100"}}});
  SetFieldChecked(1290);
  // The claimant is called You in this list but The Taxpayer in 744. The 30 days of June come off
  // the 365 and leave 335.
  SetList(1291, {"You", "01/06/2007", "30/06/2007"});
  ASSERT_TRUE(PrepareFTBWorksheets());
  EXPECT_EQ(RowList(FtbClaimantKind, 1, 719), (StringList{"1", "3350"}));  // 335 days at $10
  EXPECT_EQ(RowList(FtbClaimantKind, 1, 720), (StringList{"1", "01/07/2006", "31/05/2007"}));
  // Sam's row has no 1106 and the amount counts all the same: that answer governs the spouse's own
  // list, not maintenance received for a dependant.
  EXPECT_EQ(RowList(FtbSpouseKind, 1, 1107), (StringList{"1", "3680"}));  // 184 days at $20
  EXPECT_EQ(RowList(FtbSpouseKind, 1, 1108), (StringList{"1", "01/07/2006", "31/12/2006"}));
}

// Numbering has to start at 1 for each recipient and stay exact at this size: 600 records for the
// spouses and 300 for the claimant.
TEST_F(FamilyProfilesTest, PayersAreRenumberedExactlyForAnyNumberOfRecordsAndRecipients) {
  // A claim made directly: 300 spouses, each with maintenance from two payers on the
  // same day, and the claimant with 300 payers on days apart.
  TFamilyClaim claim;
  for (int i = 0; i < 300; ++i) {
    claim.payers.push_back("Payer " + std::to_string(i + 1));
    TFtbSpouse s;
    s.name = "Spouse " + std::to_string(i + 1);
    s.ownMaintenance = true;
    s.maintenance = {{"", "Payer 300", StartTaxYearDate(), StartTaxYearDate(), 10, 100}, {"", "Payer 7", StartTaxYearDate(), StartTaxYearDate(), 10, 100}};
    claim.spouses.push_back(s);
    // The names run backwards, from Payer 300 on the first day to Payer 1 on the 300th, so the
    // order of the days is the opposite of the order in the payers list.
    claim.maintenance.push_back({"", "Payer " + std::to_string(300 - i), StartTaxYearDate() + i, StartTaxYearDate() + i, 5, 100});
  }
  const TPayersArray payers = BuildPayers(claim);
  std::map<int, std::vector<int>> byRecipient;
  for (const TPayer& p : payers) byRecipient[p.recipient].push_back(p.payerNumber);
  // Recipient 0 is the claimant and 1 to 300 are the spouses. The count is checked first because
  // the indexing below would add a missing recipient to the map.
  ASSERT_EQ(byRecipient.size(), 301u);
  std::vector<int> oneTo300(300);
  std::iota(oneTo300.begin(), oneTo300.end(), 1);
  EXPECT_EQ(byRecipient[0], oneTo300);
  for (int r = 1; r <= 300; ++r) EXPECT_EQ(byRecipient[r], (std::vector<int>{1, 2})) << r;
}

// The 3 in 1136 marks a child as one of triplets. The code depends on how many such rows there
// are: three give 3, two give 1.
TEST_F(FamilyProfilesTest, MultipleBirthCodesAndRowNumbers) {
  struct Case {
    int triplets;
    const char* code;
  };
  for (const Case c : {Case{2, "1"}, Case{3, "3"}}) {
    // SetUp has already made a store. Each case replaces it so that the rows of the case before
    // are gone and keys start at 1 again. One income answer is enough for the claim to be worked
    // out.
    FreeFieldStore();
    CreateFieldStore();
    SetFieldVal(1246, ZeroMarker);
    for (int i = 0; i < c.triplets; ++i) AddDependant("Kid", "01/03/2005", {{1136, Number{3}}});
    AddDependant("Older", "01/03/2001");
    ASSERT_TRUE(PrepareFTBWorksheets());
    for (int key = 1; key <= c.triplets; ++key) {
      EXPECT_EQ(RowText(FtbDependantKind, key, 733), c.code) << c.triplets;
      EXPECT_EQ(RowText(FtbDependantKind, key, 1107), std::to_string(key));
    }
    const int older = c.triplets + 1;
    // Beside complete triplets the older child's code is empty; when no multiple birth is
    // recognised it is 1, as on the other rows.
    EXPECT_EQ(RowText(FtbDependantKind, older, 733), c.triplets >= 3 ? "" : "1") << "0 when the row has no code";
  }
}

// Sam starts with Y and Alex with N, the opposite of the result. The tick must come from 1250,
// where Alex is the spouse on 30/06/2007, and not from what the row held.
TEST_F(FamilyProfilesTest, TheSpouseAt30JuneIsTickedOnRowsWithAFamilyName) {
  AddSpouse("Sam", {{1109, std::string("Y")}});
  AddSpouse("Alex", {{1109, std::string("N")}});
  AddRow(FtbSpouseKind, {{710, std::string("Robin")}, {1109, std::string("Y")}});  // no family name: left alone
  SetList(1250, {"Sam", "01/07/2006", "31/12/2006", "", "Alex", "01/01/2007", "30/06/2007", ""});
  ASSERT_TRUE(PrepareFTBWorksheets());
  // The type goes with the tick because false alone cannot tell a box that was not kept from a
  // text left untouched. Both are read before the working fields are reset.
  const auto ticked = [](int key) {
    PeekWorksheetRow(WorksheetEntries(FtbSpouseKind), key);
    const bool checked = GetFieldType(1109) == dtCheckBox && FieldChecked(1109);
    const TDataType type = GetFieldType(1109);
    ResetWorkingFields();
    return std::make_pair(checked, type);
  };
  EXPECT_EQ(ticked(1), std::make_pair(false, dtNone)) << "an unticked box is not kept in the row";
  EXPECT_EQ(ticked(2), std::make_pair(true, dtCheckBox));
  EXPECT_EQ(ticked(3), std::make_pair(false, dtSmallStr));
}

// Without income answers there is no claim to work out, and that counts as success. Profiles from
// the earlier run stay in the store, so an empty claimant row is what shows that they are out of
// date.
TEST_F(FamilyProfilesTest, WithoutTheClaimantsIncomeDetailsOnlyTheClaimantRowIsCleared) {
  AddDependant("Amy", "01/03/2001");
  ASSERT_TRUE(PrepareFTBWorksheets());
  const std::string profiles = WorksheetDumpText(FtbProfileKind);
  ASSERT_TRUE(WorksheetHasRows(FtbClaimantKind));
  for (int f : {1246, 1247, 1248}) ClearField(f);
  // Shows that this early way out resets the working fields too.
  SetFieldStr(715, "left in a working field");
  EXPECT_TRUE(PrepareFTBWorksheets());
  EXPECT_TRUE(IsNull(WorksheetFieldBase + FtbClaimantKind));
  EXPECT_EQ(WorksheetDumpText(FtbProfileKind), profiles);
  EXPECT_TRUE(IsNull(715));
}

// September has 30 days, so 31/09/2006 cannot be read. A run that got through would replace Sam's
// Y in 1109, so the comparison would notice a spouse row written before Ben's dates were checked.
TEST_F(FamilyProfilesTest, AClaimWithATextThatIsNoDateIsRefusedBeforeAnythingIsWritten) {
  AddSpouse("Sam", {{1109, std::string("Y")}});
  AddDependant("Amy", "01/03/2001");
  AddDependant("Ben", "01/03/2003", {{747, StringList{"01/08/2006", "31/09/2006"}}});
  SetList(1250, {"Sam", "01/07/2006", "30/06/2007", ""});
  const std::string before = WorksheetDumpText(FtbSpouseKind) + WorksheetDumpText(FtbDependantKind);
  // Cleared after the claim is set up, so that the flag reflects the refused run alone.
  DataModified = false;
  EXPECT_FALSE(PrepareFTBWorksheets());
  EXPECT_EQ(WorksheetDumpText(FtbSpouseKind) + WorksheetDumpText(FtbDependantKind), before);
  EXPECT_FALSE(WorksheetHasRows(FtbProfileKind));
  EXPECT_FALSE(WorksheetHasRows(FtbClaimantKind));
  EXPECT_FALSE(DataModified);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_NE(dialogs.shown[0].text.find("\"31/09/2006\" in dependant 2, periods overseas, is not a date"),
            std::string::npos)
      << dialogs.shown[0].text;
}

TEST_F(FamilyProfilesTest, MissingSpouseIncomesAreAskedForInOneMessage) {
  // Every day of the year with either spouse asks the test; one box names both.
  AddSpouse("Sam");
  AddSpouse("Alex");
  // AddSpouse answers each income field; loading the row, emptying 719 and saving it takes one
  // answer away again.
  for (int key : {1, 2}) {
    LoadWorksheetRow(FtbSpouseKind, key);
    ClearField(719);
    SaveWorksheetRow(FtbSpouseKind, key);
  }
  SetList(1250, {"Sam", "01/07/2006", "31/12/2006", "", "Alex", "01/01/2007", "30/06/2007", ""});
  AddDependant("Amy", "01/03/2001");
  ASSERT_TRUE(PrepareFTBWorksheets());
  ASSERT_EQ(dialogs.shown.size(), 1u);
  // The parts follow the order of the spouses. A missing income is reported but does not stop the
  // preparation, which still succeeds.
  EXPECT_EQ(dialogs.shown[0].text, MissingSpouseIncomeMessage("Sam") + "\r\r" + MissingSpouseIncomeMessage("Alex"));
  EXPECT_EQ(dialogs.shown[0].icon, platform::MsgIcon::Error);
}

// The second run reads spouse and dependant rows that already hold results of the first. It has to
// arrive at the same rows and must not mark the return as changed.
TEST_F(FamilyProfilesTest, PreparingAgainChangesNothingAndLeavesTheReturnUnchanged) {
  AddSpouse("Sam");
  AddDependant("Amy", "01/03/2001", {{1136, Number{3}}});
  SetList(1250, {"Sam", "01/07/2006", "30/06/2007", "70"});
  SetList(1264, {"Pat"});
  SetList(1261, {"Pat", "01/07/2006", "31/12/2006", "1840"});
  ASSERT_TRUE(PrepareFTBWorksheets());
  const std::string first = WorksheetDumpText(FtbSpouseKind) + WorksheetDumpText(FtbClaimantKind) +
                            WorksheetDumpText(FtbDependantKind) + WorksheetDumpText(FtbProfileKind);
  DataModified = false;
  ASSERT_TRUE(PrepareFTBWorksheets());
  EXPECT_EQ(WorksheetDumpText(FtbSpouseKind) + WorksheetDumpText(FtbClaimantKind) +
                WorksheetDumpText(FtbDependantKind) + WorksheetDumpText(FtbProfileKind),
            first);
  EXPECT_FALSE(DataModified);
  // A changed answer is a change.
  SetList(1261, {"Pat", "01/07/2006", "31/12/2006", "1841"});
  // Cleared again, so that the flag comes from the preparation and not from storing the new list.
  // One dollar more is enough to change a result.
  DataModified = false;
  ASSERT_TRUE(PrepareFTBWorksheets());
  EXPECT_TRUE(DataModified);
}

}  // namespace familyprofilestest_cpp
}  // namespace ovix
