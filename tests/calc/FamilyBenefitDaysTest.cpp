/*
 * Checks the day-by-day rules that decide whether a family benefit claim counts on a given date.
 * Each test fills the field store and worksheet rows, has ReadFamilyClaim turn them into a
 * TFamilyClaim, and puts questions about single days to that copy. Changes to the fields therefore
 * have to be saved before the claim is read, and a new claim read after each change. Many rules
 * have two results, one for the profiles and one for the maintenance test, and the case tables sit
 * on the edges where these differ. The last test covers the texts that ReadFamilyClaim refuses.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "calc/FamilyBenefitDays.h"
#include "calc/FamilyClaimFixture.h"

namespace ovix {
namespace familybenefitdaystest_cpp {

using namespace familytest;
using P = TFtbPurpose;

// Gives these tests a suite name of their own; the store and the helpers that add rows and lists
// come from the base fixture.
class FamilyBenefitDaysTest : public FamilyClaimTest {};

// The answer gives the status at the start, and the events then move it. A start counts from its
// own day, while an end counts from the day after, so a payment ended on 1 December is still on
// that day. The event with the latest date up to the day decides, wherever it stands in the list,
// and of two on the same date the one listed first.
TEST_F(FamilyBenefitDaysTest, StatusOfAnAnswerAndItsEvents) {
  // Dependant rows whose answer field 730 and events differ; asked on 1 December 2006.
  struct Case {
    const char* what;
    // An empty field differs from the answer 1: both start off, but with no answer the events are
    // not read at all, so even a valid start leaves the status off.
    std::optional<Extended> answer;  // none: field empty
    // Groups of three cells: the date, the text of the event and a detail, which stays empty for
    // events that need none.
    StringList events;
    bool on;
  };
  const std::string start(ftbevent::StartedPayment), end(ftbevent::CeasedPayment);
  const Case cases[] = {
      {"no answer: off, events unread", std::nullopt, {"01/08/2006", start, ""}, false},
      {"answer 1 starts off", 1, {}, false},
      {"any other answer starts on", 2, {}, true},
      {"a start on or before the day", 1, {"01/12/2006", start, ""}, true},
      {"a start after the day", 1, {"02/12/2006", start, ""}, false},
      {"an end dated on the day leaves it on", 2, {"01/12/2006", end, ""}, true},
      {"an end before the day", 2, {"30/11/2006", end, ""}, false},
      {"the latest dated wins whatever the order", 1, {"01/10/2006", start, "", "01/09/2006", end, ""}, true},
      {"an earlier end listed later is not applied", 1, {"01/10/2006", end, "", "01/09/2006", start, ""}, false},
      {"the same date: the first listed wins", 1, {"01/10/2006", start, "", "01/10/2006", end, ""}, true},
      {"an event on 1 January 1900 is never applied", 1, {"01/01/1900", start, ""}, false},
  };
  for (const Case& c : cases) {
    // A fresh store for each case keeps the row at index 0 of the claim, which is the dependant
    // the check asks about.
    FreeFieldStore();
    CreateFieldStore();
    const int key = AddDependant("Amy", "01/01/2000", {{732, c.events}});
    LoadWorksheetRow(FtbDependantKind, key);
    if (c.answer) {
      // The field is made numeric before the value goes in, and the row is saved again because the
      // claim is read from stored rows and not from the working fields.
      ResetFieldAs(730, dtNumeric);
      SetFieldVal(730, *c.answer);
    } else {
      ClearField(730);
    }
    SaveWorksheetRow(FtbDependantKind, key);
    const TFamilyClaim claim = ReadFamilyClaim();
    EXPECT_EQ(EventStatusOnDay(claim, 0, 730, start, Day(2006, 12, 1), end), c.on) << c.what;
  }
}

// The same cessation on 10 March is read in two ways. For the income test education has already
// ended on that day, while the general status still counts it, as it does with other ends. Making
// the two alike would shift one of the results by a day.
TEST_F(FamilyBenefitDaysTest, ACessationOnTheDayEndsFullTimeEducationOnlyForTheIncomeTest) {
  AddDependant("Ben", "01/01/1995",
               {{728, Number{2}}, {732, StringList{"10/03/2007", std::string(ftbevent::CeasedEducation), ""}}});
  const TFamilyClaim claim = ReadFamilyClaim();
  const int day = Day(2007, 3, 10);
  EXPECT_FALSE(InFullTimeEducationForIncomeTest(claim, 0, day));
  EXPECT_TRUE(InFullTimeEducationForIncomeTest(claim, 0, day - 1));
  EXPECT_TRUE(EventStatusOnDay(claim, 0, 728, ftbevent::StartedEducation, day, ftbevent::CeasedEducation))
      << "the status codes of the profiles still count the day";
}

// The day asked is 15 January 2007, and births and events are placed just before, on or after it.
// The 98 days of an absence run from 9 October 2006: 22 + 30 + 31 + 15. A death ends the profile
// on the next day, but the maintenance test goes on up to 98 days after it. That test stops at the
// 16th birthday, which is why the older dependants who pass do so for the profile alone.
TEST_F(FamilyBenefitDaysTest, DependantTestDayByDay) {
  // One dependant per case, asked on one day, for both purposes.
  const int day = Day(2007, 1, 15);
  const std::string deceased(ftbevent::Deceased), care(ftbevent::SharedCareChange), absent(ftbevent::WentAbsent);
  struct Case {
    const char* what;
    std::string birth;
    // Cells that are added to an otherwise plain row, so each case differs from an eligible child
    // just by what it lists.
    std::vector<RowValue> more;
    bool profile, maintenance;
  };
  // The income limit fails at 11,548 itself and passes at 11,547.99. It does not touch the
  // 12-year-old at school with 20,000. A prescribed education scheme excludes from 16 on, so the
  // 15-year-old still passes. Shared care needs at least 10 percent, and a change of it counts
  // only once its date is reached.
  const Case cases[] = {
      {"a plain child of 7", "01/05/1999", {}, true, true},
      {"born on the day counts from that day", "15/01/2007", {}, true, true},
      {"born the day after", "16/01/2007", {}, false, false},
      {"16 today: the maintenance test stops at 16", "15/01/1991", {}, true, false},
      {"a day short of 16", "16/01/1991", {}, true, true},
      {"shared care of exactly 10 percent", "01/05/1999", {{727, Number{10}}}, true, true},
      {"shared care of 9 percent", "01/05/1999", {{727, Number{9}}}, false, false},
      {"a change to 9 percent in force", "01/05/1999", {{732, StringList{"01/01/2007", care, "9"}}}, false, false},
      {"a change to 50 percent after the day", "01/05/1999", {{732, StringList{"16/01/2007", care, "50"}}}, true, true},
      {"absent without consent for 98 days", "01/05/1999", {{732, StringList{"09/10/2006", absent, ""}}}, false, false},
      {"absent without consent for 97 days", "01/05/1999", {{732, StringList{"10/10/2006", absent, ""}}}, true, true},
      {"back before the day", "01/05/1999",
       {{732, StringList{"09/08/2006", absent, "", "14/01/2007", std::string(ftbevent::AbsenceEnded), ""}}}, true, true},
      {"an absence that began before the year", "01/05/1999", {{731, Number{2}}, {1137, std::string("01/05/2006")}},
       false, false},
      {"not resident at the start", "01/05/1999", {{715, Number{1}}}, false, false},
      {"became resident before the day", "01/05/1999",
       {{715, Number{1}}, {732, StringList{"01/12/2006", std::string(ftbevent::BecameResident), ""}}}, true, true},
      {"receiving a pension", "01/05/1999", {{730, Number{2}}}, false, false},
      {"died the day before", "01/05/1999", {{732, StringList{"14/01/2007", deceased, ""}}}, false, true},
      {"died on the day", "01/05/1999", {{732, StringList{"15/01/2007", deceased, ""}}}, true, true},
      {"died 98 days before", "01/05/1999", {{732, StringList{"09/10/2006", deceased, ""}}}, false, true},
      {"died 99 days before", "01/05/1999", {{732, StringList{"08/10/2006", deceased, ""}}}, false, false},
      {"left for good before the day", "01/05/1999", {{1101, std::string("Y")}, {747, StringList{"10/01/2007", ""}}},
       false, false},
      {"left for good on the day", "01/05/1999", {{1101, std::string("Y")}, {747, StringList{"15/01/2007", ""}}},
       true, true},
      {"a 17-year-old earning too much", "01/05/1989", {{725, Number{11548}}}, false, false},
      {"a 17-year-old just under the limit", "01/05/1989", {{725, Number{11547.99L}}}, true, false},
      {"a 12-year-old at school earns what it may", "01/05/1994", {{728, Number{2}}, {725, Number{20000}}}, true, true},
      {"a 22-year-old student under the limit", "01/05/1984", {{734, std::string("Y")}}, true, false},
      {"a 22-year-old who is not a student", "01/05/1984", {}, false, false},
      {"25 and over", "01/01/1982", {{734, std::string("Y")}}, false, false},
      {"16 and on a prescribed education scheme", "01/05/1990", {{1104, Number{2}}}, false, false},
      {"15 and on a prescribed education scheme", "01/05/1991", {{1104, Number{2}}}, true, true},
  };
  for (const Case& c : cases) {
    FreeFieldStore();
    CreateFieldStore();
    const int key = AddDependant("Kid", c.birth);
    LoadWorksheetRow(FtbDependantKind, key);
    // The extra cells go onto the loaded row and may replace values that AddDependant set, such as
    // the shared care percentage; the save below makes them part of the claim.
    for (const RowValue& v : c.more) SetCell(v.field, v.value);
    SaveWorksheetRow(FtbDependantKind, key);
    const TFamilyClaim claim = ReadFamilyClaim();
    EXPECT_EQ(DependantEligibleOnDay(claim, 0, P::Profile, day), c.profile) << c.what;
    EXPECT_EQ(DependantEligibleOnDay(claim, 0, P::Maintenance, day), c.maintenance) << c.what;
  }
}

// The result -1 means that no percentage is known, which is below the 10 percent needed. The event
// of 1 July 2006 with 100 percent is in force on the day asked, but a change cannot stand in for
// the missing first answer.
TEST_F(FamilyBenefitDaysTest, AnEmptySharedCareFailsWhateverTheEventsSay) {
  const int key = AddDependant("Kid", "01/05/1999", {{732, StringList{"01/07/2006", std::string(ftbevent::SharedCareChange), "100"}}});
  LoadWorksheetRow(FtbDependantKind, key);
  ClearField(727);
  SaveWorksheetRow(FtbDependantKind, key);
  const TFamilyClaim claim = ReadFamilyClaim();
  EXPECT_EQ(SharedCarePercentOnDay(claim, 0, Day(2006, 12, 1)), -1);
  EXPECT_FALSE(DependantEligibleOnDay(claim, 0, P::Profile, Day(2006, 12, 1)));
}

// Each amount is rounded to the cent before it is added, with a half cent going to the even cent,
// so 2,000.005 counts as 2,000.00. The 1,000 in field 724 is subtracted. The sum is 5,350 + 3,000
// + 2,000 + 500 + 700 - 1,000 = 10,550.
TEST_F(FamilyBenefitDaysTest, TheIncomeCountsEachAmountToTheCentAndFringeBenefitsAt53Point5Percent) {
  // 0.535 x 10,000 + 3,000 + 2,000.005 (to the even cent: 2,000.00) + 500 + 700 - 1,000.
  AddDependant("Kid", "01/05/1989",
               {{718, Number{10000}}, {725, Number{3000}}, {720, Number{2000.005L}}, {723, Number{500}},
                {719, Number{700}}, {724, Number{1000}}});
  const TFamilyClaim claim = ReadFamilyClaim();
  EXPECT_NEAR(static_cast<double>(claim.dependants[0].income), 5350 + 3000 + 2000 + 500 + 700 - 1000, 1e-9);
  EXPECT_TRUE(DependantIncomeTestPasses(claim, 0, Day(2007, 1, 1))) << "$10,550 is under the $11,548 limit";
}

// Two rules walk the same list of trips. The first fails an absence of more than 183 days, the
// second one of three years or more. A blank return has a different end in each: from 29 December
// 2006 to 30 June 2007 is 183 days and still passes, while the three-year rule counts to 1 July
// 2007.
TEST_F(FamilyBenefitDaysTest, TheOverseasRules) {
  // Each list asked on one day; true: the person fails the rule.
  struct Case {
    const char* what;
    // Departure and return by turns; an empty return means the person is still away.
    StringList pairs;
    int day;
    bool tooLong;    // the 183-day rule
    bool threeYears;  // the three-year rule
  };
  // Stays at home join or separate absences. Home from 1 July to 30 September 2005 is 91 days and
  // breaks the three years, while 90 days do not. For the 183-day rule, after one long absence a
  // new trip within 182 days of coming home continues it: the departure on 1 February 2007 fails
  // by 1 March, only 28 days later. The last list has a return before its departure, and the walk
  // must still come to an end.
  const Case cases[] = {
      {"no list", {}, Day(2007, 1, 1), false, false},
      {"back home on the day", {"01/01/2006", "01/01/2007"}, Day(2007, 1, 1), false, false},
      {"away 200 days and still away", {"01/06/2006", "01/06/2007"}, Day(2006, 12, 18), true, false},
      {"away 183 days: not too long", {"01/07/2006", "01/01/2007"}, Day(2006, 12, 31), false, false},
      {"a blank return counts to 30 June 2007 for 183 days", {"29/12/2006", ""}, Day(2007, 6, 30), false, false},
      {"a day earlier it is too long", {"28/12/2006", ""}, Day(2007, 6, 30), true, false},
      {"and to 1 July 2007 for three years", {"30/06/2004", ""}, Day(2007, 6, 30), true, true},
      {"left before July 1997, away ever since", {"01/01/1990", ""}, Day(2006, 7, 1), true, true},
      {"away three years less a day", {"02/07/2003", ""}, Day(2006, 7, 1), true, false},
      {"away three years to the day", {"01/07/2003", ""}, Day(2006, 7, 1), true, true},
      {"29 February counts to 28 February", {"29/02/2004", ""}, Day(2007, 2, 28), true, true},
      {"home for 91 days between two long stays", {"01/07/2002", "01/07/2005", "30/09/2005", ""}, Day(2007, 1, 1),
       true, false},
      {"home for 90 days between two long stays", {"01/07/2002", "01/07/2005", "29/09/2005", ""}, Day(2007, 1, 1),
       true, true},
      {"short trips within 182 days of coming home continue the absence",
       {"01/01/2006", "01/08/2006", "01/10/2006", "01/01/2007", "01/02/2007", ""}, Day(2007, 3, 1), true, false},
      {"a return before its departure cannot hold the walk",
       {"01/01/2005", "01/08/2005", "01/10/2005", "01/09/2005", "01/02/2007", ""}, Day(2007, 3, 1), false, false},
  };
  for (const Case& c : cases) {
    std::vector<TFtbTravel> list;
    for (std::size_t i = 0; i < c.pairs.size(); i += 2) {
      TFtbTravel t;
      // An empty cell leaves the date without a value, which is how the rules recognise a missing
      // return; parsing the empty text would not express that intention as clearly.
      if (!c.pairs[i].empty()) t.departure = dates::TryStrToDate(c.pairs[i]);
      if (i + 1 < c.pairs.size() && !c.pairs[i + 1].empty()) t.ret = dates::TryStrToDate(c.pairs[i + 1]);
      list.push_back(t);
    }
    EXPECT_EQ(AbsentOverseasTooLong(list, c.day), c.tooLong) << c.what;
    EXPECT_EQ(OverseasMoreThanThreeYears(list, c.day), c.threeYears) << c.what;
  }
}

// The same day, 1 February 2007, is asked for both purposes. Some rules bear on one of them: a
// period claimed through the Family Assistance Office takes the day out of the profiles, an
// exclusion or a long absence out of the other test or the profile as the table shows. Residence
// and a departure for good act on both.
TEST_F(FamilyBenefitDaysTest, ClaimantTestByPurpose) {
  const int day = Day(2007, 2, 1);
  struct Case {
    const char* what;
    std::function<void()> set;
    bool profile, maintenance;
  };
  // An exclusion needs three things: field 1290 checked, a name that means the claimant, such as
  // "You" or "The Taxpayer", and an end date. Likewise a departure for good counts only with 1289
  // checked. Where residence periods overlap, the one listed later decides, and the whole-year
  // answer in 1268 overrides the list.
  const Case cases[] = {
      {"nothing against the claim", [] {}, true, true},
      {"resident for the whole year whatever the periods say",
       [] {
         SetFieldInt(1268, 1);
         SetList(1266, {"Non-resident", "01/07/2006", "30/06/2007"});
       },
       true, true},
      {"a non-resident period covering the day", [] { SetList(1266, {"Non-resident", "01/01/2007", "30/06/2007"}); },
       false, false},
      {"the later covering period decides", [] {
         SetList(1266, {"Non-resident", "01/01/2007", "30/06/2007", "australian resident", "01/02/2007", "28/02/2007"});
       },
       true, true},
      {"a Family Assistance Office period: profiles only",
       [] { SetList(1252, {"01/01/2007", "28/02/2007"}); }, false, true},
      {"an exclusion of the claimant: maintenance only",
       [] {
         SetFieldChecked(1290);
         SetList(1291, {"The Taxpayer", "01/01/2007", "28/02/2007"});
       },
       true, false},
      {"an exclusion without an end excludes nothing",
       [] {
         SetFieldChecked(1290);
         SetList(1291, {"You", "01/01/2007", ""});
       },
       true, true},
      {"exclusions that do not apply", [] { SetList(1291, {"You", "01/01/2007", "28/02/2007"}); }, true, true},
      {"away 200 days: maintenance only", [] { SetList(1249, {"01/07/2006", "30/06/2007"}); }, true, false},
      {"gone for good, tested", [] {
         SetFieldChecked(1289);
         SetList(1249, {"31/01/2007", ""});
       },
       false, false},
      {"gone for good, not tested", [] { SetList(1249, {"31/01/2007", ""}); }, true, true},
  };
  for (const Case& c : cases) {
    // Answers such as 1289 and 1290 would otherwise stay checked and change the cases that rely on
    // their being empty.
    FreeFieldStore();
    CreateFieldStore();
    c.set();
    const TFamilyClaim claim = ReadFamilyClaim();
    EXPECT_EQ(ClaimantEligibleOnDay(claim, P::Profile, day), c.profile) << c.what;
    EXPECT_EQ(ClaimantEligibleOnDay(claim, P::Maintenance, day), c.maintenance) << c.what;
  }
}

// The spouse is given as an index into the spouse rows, with -1 for none. Without any periods both
// 1255 and 1275 have to be answered before the first row is taken.
TEST_F(FamilyBenefitDaysTest, SpouseAndAgreedPercentageOfADay) {
  AddSpouse("Sam");
  AddSpouse("Alex");
  // Without marital periods the two answers name the first spouse.
  EXPECT_EQ(SpouseIndexOnDay(ReadFamilyClaim(), Day(2007, 1, 1)), -1);
  SetFieldChecked(1255);
  SetFieldChecked(1275);
  EXPECT_EQ(SpouseIndexOnDay(ReadFamilyClaim(), Day(2007, 1, 1)), 0);

  // Groups of four cells: name, first day, last day and agreed percentage, where a blank
  // percentage counts as 100.
  SetList(1250, {"Sam", "01/07/2006", "31/12/2006", "",       //
                 "Alex", "01/12/2006", "30/06/2007", "60",    // the later covering group decides
                 "Single", "01/03/2007", "31/03/2007", "",    // skipped: Alex stays
                 "Robin", "01/05/2007", "31/05/2007", "40"});  // no such spouse row
  const TFamilyClaim claim = ReadFamilyClaim();
  struct Case {
    int day, spouse, percent;
  };
  // On 15 December both groups cover the day, and Alex, listed later, wins with 60. On 15 March
  // the "Single" group is passed over and Alex still holds. On 15 May the name matches no row, so
  // the index is -1, yet the 40 percent of that group applies. The last day of a period belongs to
  // it, as 30 June shows.
  for (const Case c : {Case{Day(2006, 7, 1), 0, 100}, Case{Day(2006, 12, 15), 1, 60}, Case{Day(2007, 3, 15), 1, 60},
                       Case{Day(2007, 5, 15), -1, 40}, Case{Day(2007, 6, 30), 1, 60}}) {
    EXPECT_EQ(SpouseIndexOnDay(claim, c.day), c.spouse) << dates::DateToStr(c.day);
    EXPECT_EQ(AgreedPercentageOnDay(claim, c.day), c.percent) << dates::DateToStr(c.day);
  }
}

// The missing income is reported by the index of the spouse whose period covers the day: none in
// August, while Sam is the spouse, and 1 in February, when it is Alex. The test only reports it;
// the result stays eligible and showing the message is left to the caller, so asking about many
// days does not open a dialog for each.
TEST_F(FamilyBenefitDaysTest, TheSpouseOfTheDayMissingIncomesIsNamed) {
  AddSpouse("Sam");
  AddSpouse("Alex");
  LoadWorksheetRow(FtbSpouseKind, 2);
  ClearField(720);
  SaveWorksheetRow(FtbSpouseKind, 2);
  SetList(1250, {"Sam", "01/07/2006", "31/12/2006", "", "Alex", "01/01/2007", "30/06/2007", ""});
  const TFamilyClaim claim = ReadFamilyClaim();
  EXPECT_EQ(FamilyCircumstanceTest(claim, P::Maintenance, Day(2006, 8, 1)).spouseMissingIncome, -1);
  const TFamilyCircumstance later = FamilyCircumstanceTest(claim, P::Maintenance, Day(2007, 2, 1));
  EXPECT_TRUE(later.eligible) << "the message does not change the result";
  EXPECT_EQ(later.spouseMissingIncome, 1);
  EXPECT_TRUE(dialogs.shown.empty()) << "the test itself shows nothing";
  EXPECT_EQ(MissingSpouseIncomeMessage("Alex"),
            "You have not entered some of the income details required for Alex please complete this data entry by "
            "going to \"Spouse Details\" from the navigation panel at a later stage.");
}

// Reading the claim stops with EFamilyClaimData, whose message quotes the text and says where it
// stands. Rows are counted from 1 there, although the claim's indexes start at 0. Each case holds
// one bad cell in a fresh store, so the message can be about nothing else.
TEST_F(FamilyBenefitDaysTest, ATextThatIsNoDateOrAmountIsNamedWithItsPlace) {
  struct Case {
    std::function<void()> set;
    const char* expected;
  };
  const Case cases[] = {
      {[] { SetList(1249, {"31/02/2007", ""}); }, "\"31/02/2007\" in your periods overseas is not a date"},
      {[] { SetList(1250, {"Sam", "1 July", "30/06/2007", ""}); }, "\"1 July\" in your marital status periods"},
      {[] { SetList(1250, {"Sam", "01/07/2006", "30/06/2007", "half"}); }, "\"half\" in your marital status periods is not a whole number"},
      {[] { SetList(1252, {"01/07/2006"}); }, "\"01/07/2006\" in the periods claimed through the Family Assistance Office has no end date"},
      {[] { SetList(1261, {"Pat", "01/07/2006", "30/06/2007", "$1,000"}); }, "\"$1,000\" in the maintenance you received is not an amount"},
      {[] { AddDependant("Kid", "soon"); }, "\"soon\" in dependant 1, date of birth, is not a date"},
      {[] { AddDependant("Kid", "01/01/2000", {{732, StringList{"x", std::string(ftbevent::Deceased), ""}}}); },
       "\"x\" in dependant 1, changes of circumstances,"},
      {[] { AddDependant("Kid", "01/01/2000", {{732, StringList{"01/01/2007", std::string(ftbevent::SharedCareChange), "most"}}}); },
       "\"most\" in dependant 1, changes of circumstances, is not a whole number"},
      {[] { AddSpouse("Sam", {{729, StringList{"Pat", "01/07/2006", "30/06/2007", "lots"}}}); },
       "\"lots\" in spouse 1, maintenance received, is not an amount"},
  };
  for (const Case& c : cases) {
    FreeFieldStore();
    CreateFieldStore();
    c.set();
    try {
      ReadFamilyClaim();
      // Reached only if the bad text was accepted; without it such a case would pass without a
      // check.
      ADD_FAILURE() << c.expected;
    } catch (const EFamilyClaimData& e) {
      // Looks for a part of the message, so the wording around the quoted text and its place may
      // change without breaking the test.
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
    }
  }
  // Dates of events the tests do not know are never read; blank groups are left out.
  FreeFieldStore();
  CreateFieldStore();
  // An event with an unknown text has no effect on any rule, so its date is not parsed and
  // "sometime" raises no error. Groups whose cells are all empty are dropped instead of being
  // reported as lacking a date.
  AddDependant("Kid", "01/01/2000", {{732, StringList{"sometime", "Started a new hobby", "", "", "", ""}}});
  SetList(1261, {"", "", "", ""});
  EXPECT_NO_THROW(ReadFamilyClaim());
}

}  // namespace familybenefitdaystest_cpp
}  // namespace ovix
