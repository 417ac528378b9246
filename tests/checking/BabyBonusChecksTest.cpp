/*
 * Checks which messages the baby bonus section reports for a claim, and the screen, help number
 * and label they carry. Claim fields go straight into the field store, while a child's fields are
 * set as working fields and saved as a worksheet row under a key. A test spoils a valid claim,
 * runs the section's check and compares the lines left in the shared message list. The calculation
 * runs before the checks and works out parts of the first child again, so several faults are put
 * on a second child instead.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calc/BBCalc.h"
#include "checking/CheckFixtures.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "checking/MessageCatalogue.h"
#include "store/FieldStore.h"
#include "store/FormType.h"
#include "store/Worksheets.h"
#include "support/Fakes.h"

namespace ovix {
namespace {

using checkfixtures::Codes;
using checkfixtures::Lines;
using checkfixtures::SetAmount;

// A claim for one child born in March 2004, with 2003 as the base year and a claim year
// taxable income of $20,000.
void ChildRow() {
  SetFieldStr(710, "Citizen");
  SetFieldStr(712, "Anna");
  SetFieldStr(713, "Rose");
  SetFieldStr(714, "15/03/2004");
  SetFieldStr(719, "2003");
  SetAmount(721, 52000);
  SetAmount(722, 11000);
  SetAmount(723, 20000);
}

// Builds a whole row: the working fields are reset so that nothing of the row before leaks in, the
// standard child is filled, and the change comes last so that it can override it. With a change
// that sets 710 alone, child 2 differs from child 1 in the surname only.
void AddChild(int key, const std::function<void()>& change = [] {}) {
  ResetWorkingFields();
  ChildRow();
  change();
  SaveWorksheetRow(BabyBonusWorksheet, key);
}

// Changes a saved row.
void EditRow(int key, const std::function<void()>& change) {
  // The row is loaded first because saving writes the working fields back under the key; a change
  // made without the save would not reach the child.
  LoadWorksheetRow(BabyBonusWorksheet, key);
  change();
  SaveWorksheetRow(BabyBonusWorksheet, key);
}

void FillClaim() {
  checkfixtures::FillPersonalDetails();
  // Equal to the child's claim year income in field 723, so that V1699B stays silent; a second
  // child with 21000 there brings it out.
  SetAmount(96, 20000);
  AddChild(1);
}

// A claim the spouse transferred to the taxpayer (the calculation keeps the spouse's
// details of a transfer only).
void Transfer() { SetFieldChecked(731); }
// The spouse who transferred eligibility, complete.
void SpouseDetails() {
  Transfer();
  SetFieldStr(725, "Citizen");
  SetFieldStr(726, "John");
  SetFieldStr(727, "01/02/1970");
}

class BabyBonusChecksTest : public checkfixtures::SectionCheckTest {
 protected:
  BabyBonusChecksTest() : SectionCheckTest(FillClaim, CheckBabyBonusWorksheets) {}
  // The text in brackets of the line.
  static std::string LabelOfLine(std::size_t i) {
    // Takes what lies between the first bracket and the last character, so the line must end with
    // its closing bracket: in "x (AB)" the bracket is at 2 and the size is 6, which gives 2
    // characters from position 3, "AB". A line without a bracket gives an empty label, and an
    // index past the last line throws.
    const std::string t = Lines().at(i).text;
    const auto open = t.find('(');
    return open == std::string::npos ? std::string() : t.substr(open + 1, t.size() - open - 2);
  }
  // Holds today still for the rules that compare with it: a spouse born on 02/08/2007 counts as
  // born in the future only while the check day is earlier.
  testing::FixedClock clock{checkfixtures::CheckDay()};
};

// An expected entry is the rule's code, the screen and the help number, and an empty list means
// that no line may appear. Many help numbers follow from the code: 99, four digits of the rule,
// two for its letter, so V1703A gives 99170301 and V35 gives 99003500. Others, such as 4999901 for
// V1969, do not and must be looked up.
TEST_F(BabyBonusChecksTest, EachRowByTheTable) {
  // Limits are tested from both sides: base years 2001 and 2006 pass, 2000 and 2007 fail. Without
  // a date of legal responsibility, births on 10/10/2001 and 15/03/2004 pass, while 30/06/2001 and
  // 01/07/2004 fail. One bad value can break several rules, as 20031 is both too long (V7) and out
  // of range (V35).
  RunCases({
      {"a complete claim", [] {}, {}},
      {"no claim at all", [] { ClearField(WorksheetFieldBase + BabyBonusWorksheet); }, {}},
      {"a second child whose surname is still the new row's name",
       [] { AddChild(2, [] { SetFieldStr(710, "Worksheet No 2"); }); }, {"V9 7910 99000900"}},
      {"base year 2007", [] { EditRow(1, [] { SetFieldStr(719, "2007"); }); }, {"V35 7910 99003500"}},
      {"base year 2000", [] { EditRow(1, [] { SetFieldStr(719, "2000"); }); }, {"V35 7910 99003500"}},
      {"base year 2006, last year", [] { EditRow(1, [] { SetFieldStr(719, "2006"); }); }, {}},
      {"base year 2001, the first", [] { EditRow(1, [] { SetFieldStr(719, "2001"); }); }, {}},
      {"base year 2007 with the spouse's details complete",
       [] { EditRow(1, [] { SetFieldStr(719, "2007"); SpouseDetails(); }); },
       {"V35 7910 99003500", "V1707 7910 99170700"}},
      {"a base year of five characters", [] { EditRow(1, [] { SetFieldStr(719, "20031"); }); },
       {"V7 7910 99000700", "V35 7910 99003500"}},
      {"a base year with a letter", [] { EditRow(1, [] { SetFieldStr(719, "2OO3"); }); },
       {"V35 7910 99003500", "V44 7910 99004400"}},
      {"born 1 July 2004, no date of legal responsibility",
       [] { EditRow(1, [] { SetFieldStr(714, "01/07/2004"); }); }, {"V1701 7910 99170100"}},
      {"born 1 July 2004 with a date of legal responsibility before the birth",
       [] { EditRow(1, [] { SetFieldStr(714, "01/07/2004"); SetFieldStr(715, "30/06/2004"); }); },
       {"V1701 7910 99170100", "V1703A 7910 99170301"}},
      {"born before 1 July 2001 without a date of legal responsibility",
       [] { EditRow(1, [] { SetFieldStr(714, "30/06/2001"); }); }, {"V1703B 7910 99170302"}},
      {"legal responsibility gained after 30 June 2004",
       [] { EditRow(1, [] { SetFieldStr(715, "01/07/2004"); }); }, {"V1704 7910 99170400"}},
      {"the spouse's surname and given name without a date of birth",
       [] { EditRow(1, [] { Transfer(); SetFieldStr(725, "Citizen"); SetFieldStr(726, "John"); }); }, {"V1709 7910 99170900"}},
      {"other names of the spouse without a family name",
       [] { EditRow(1, [] { Transfer(); SetFieldStr(726, "John"); SetFieldStr(727, "01/02/1970"); }); },
       {"V1706 7910 99170600", "V1709 7910 99170900"}},
      {"the spouse born on the child's birthday",
       [] { EditRow(1, [] { SpouseDetails(); SetFieldStr(727, "15/03/2004"); }); }, {"V1702 7910 99170200"}},
      {"the spouse's date of birth after today",
       [] { EditRow(1, [] { SpouseDetails(); SetFieldStr(727, "02/08/2007"); }); }, {"V1708 7910 99170800"}},
      {"the taxpayer born on the child's birthday", [] { SetFieldStr(27, "15/03/2004"); }, {"V1702 7910 99170200"}},
      {"a spouse's previous surname with a suffix",
       [] { EditRow(1, [] { SpouseDetails(); SetFieldStr(729, "Smith Jnr"); }); }, {"V141 7910 99014100"}},
      {"a title in the child's surname", [] { EditRow(1, [] { SetFieldStr(710, "Mr Citizen"); }); },
       {"V140 7910 99014000"}},
      {"other names without a given name", [] { EditRow(1, [] { ClearField(712); }); },
       {"V9 7910 99000900", "V1700 7910 99170000"}},
      {"a given name that opens with an apostrophe", [] { EditRow(1, [] { SetFieldStr(712, "'Anna"); }); },
       {"V1217 7910 99121700"}},
      {"no date of birth", [] { EditRow(1, [] { ClearField(714); }); }, {"V9 7910 99000900"}},
      {"a date of birth code other than B", [] { EditRow(1, [] { SetFieldStr(716, "30/06/2007"); }); }, {}},
      {"a base-year income with cents", [] { EditRow(1, [] { SetAmount(721, 52000.5L); }); }, {}},
      {"a negative base-year income", [] { EditRow(1, [] { SetAmount(721, -100); }); }, {"V23 7910 99002300"}},
      {"two children without a claim year income (no base year: nothing works it out)",
       [] {
         // The base year goes too, or the calculation would fill the first child's income again
         // from field 96 and only child 2 would be reported.
         EditRow(1, [] { ClearField(719); ClearField(723); });
         AddChild(2, [] { ClearField(719); ClearField(723); });
       },
       {"V1699A 7910 99169901", "V1699B 7910 99169902", "V1699A 7910 99169901", "V1699B 7910 99169902"}},
      {"a taxable income the claim year income does not match",
       [] { AddChild(2, [] { SetAmount(723, 21000); }); }, {"V1699B 7910 99169902"}},
      {"a spouse's base year of 2005", [] { SetAmount(SpouseBaseYear_FieldId, 2005, dtNumeric); },
       {"V35 7910 99003500"}},
      {"transferred in both kinds of year without the spouse's base year",
       [] { SetFieldChecked(2005); SetFieldChecked(2021); },
       {"V1969 7910 4999901", "V1970 7910 4999901"}},
      {"a child born in the first year, transferred in the base year",
       [] {
         // Birth and base year are both 2001, and then field 2005 ticked alone brings no V1969.
         EditRow(1, [] { SetFieldStr(714, "10/10/2001"); SetFieldStr(719, "2001"); });
         SetFieldChecked(2005);
       },
       {}},
      {"another child's bereavement date in this income year", [] { SetFieldStr(2003, "01/07/2006"); },
       {"V1891 7910 4999900"}},
      {"a non-resident without the spouse's details or item M1", [] { SetFieldChecked(3); },
       {"V1710 7910 99171000"}},
  });
}

// Zero and 366 lie just outside the accepted days. An entered zero is stored as ZeroMarker, which
// keeps it apart from an empty field; 1000 is also too long, hence V7, and a text in this numeric
// field adds V1711.
TEST_F(BabyBonusChecksTest, DaysOfALaterChildAsSaved) {
  // The calculation works out the first child's printed days again; the others are
  // checked as they were saved.
  RunCases({
      {"an entered zero", [] { AddChild(2, [] { SetAmount(718, ZeroMarker, dtNumeric); }); }, {"V35 7910 99003500"}},
      {"366 days", [] { AddChild(2, [] { SetAmount(718, 366, dtNumeric); }); }, {"V35 7910 99003500"}},
      {"1000 days", [] { AddChild(2, [] { SetAmount(718, 1000, dtNumeric); }); },
       {"V7 7910 99000700", "V35 7910 99003500"}},
      {"days saved as a text", [] { AddChild(2, [] { SetFieldStr(718, "0"); }); },
       {"V35 7910 99003500", "V1711 7910 99171100"}},
  });
}

TEST_F(BabyBonusChecksTest, MessagesAndLabels) {
  // Three spoilt fields give four lines, because 2007 fails twice: V35 for the range, and V1707
  // since the spouse's details are complete.
  Run([] {
    EditRow(1, [] {
      SetFieldStr(719, "2007");
      SetFieldStr(713, "Rose*");
      SpouseDetails();
      SetFieldStr(729, "Smith Jnr");
    });
  });
  ASSERT_EQ(Lines().size(), 4u);
  // Cut at the bracket, so that wording and label are compared apart; the space before the bracket
  // stays in the text.
  EXPECT_EQ(Lines()[0].text.substr(0, Lines()[0].text.find('(')),
            "V35    - Baby bonus base year must be one of [2001, 2002, 2003, 2004, 2005, 2006] ");
  EXPECT_EQ(LabelOfLine(0), "Baby bonus - Base year");
  EXPECT_EQ(LabelOfLine(1), "Baby bonus - Child other name name");
  EXPECT_EQ(LabelOfLine(2), "Baby bonus - Spouse previous surname");
  EXPECT_EQ(Lines()[3].text, "V1707  - Check base year");

  // The spouse's list of years ends at 2004 and the child's at 2006, so 2005 is wrong here though
  // a child may have it.
  Run([] { SetAmount(SpouseBaseYear_FieldId, 2005, dtNumeric); });
  ASSERT_EQ(Lines().size(), 1u);
  // The message lists the years the check allows.
  EXPECT_NE(Lines()[0].text.find("must be one of [2001, 2002, 2003, 2004]"), std::string::npos) << Lines()[0].text;
  EXPECT_EQ(LabelOfLine(0), "Baby bonus - Spouse's base year");

  Run([] { AddChild(2, [] { SetFieldStr(710, "Worksheet No 2"); }); });
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(LabelOfLine(0), "Baby bonus - Child surname");
}

// Without "FX" in field 1300 the screen follows the form type, 7910 for type 1 and 6203 for type
// 2. With it both go to 7201, but type 11 stays on 7910.
TEST_F(BabyBonusChecksTest, TheScreenFollowsTheFormOfTheClaim) {
  struct Case {
    int formType;
    bool claimOnly;
    int screen;
  };
  const Case cases[] = {{1, false, 7910}, {1, true, 7201}, {11, true, 7910}, {2, false, 6203}, {2, true, 7201}};
  for (const Case& c : cases) {
    Run([c] {
      // Set within the change, so that it holds after the claim is filled and before the checks
      // run.
      FormType = static_cast<std::uint8_t>(c.formType);
      if (c.claimOnly) SetFieldStr(1300, "FX");
      EditRow(1, [] { SetFieldStr(719, "2007"); });
    });
    // Without a line the loop below would pass without comparing anything; the base year of 2007
    // is there to produce one.
    ASSERT_FALSE(Lines().empty());
    for (const auto& l : Lines()) EXPECT_EQ(l.screen, c.screen) << c.formType << " " << c.claimOnly;
  }
  // The loop leaves the shared form type at 2. The income of 25001 is one dollar over the limit,
  // and V1699B does not join in because the first child's income is worked out from the same
  // field.
  FormType = 1;
  // The claim-only form limits the claim year income to $25,000.
  EXPECT_EQ(Run([] { SetFieldStr(1300, "FX"); SetAmount(96, 25001); }),
            (std::vector<std::string>{"V1699C 7201 99169903"}));
}

TEST_F(BabyBonusChecksTest, TheFirstChildIsWorkedOutBeforeItIsChecked) {
  // A taxable income changed after the claim was made: the calculation copies it into
  // the first child's claim year income, so that the comparison finds nothing.
  EXPECT_EQ(Run([] { SetAmount(96, 31000); }), std::vector<std::string>{});
  // The calculation stores its result in the row, so the row is loaded to read it: 723 was saved
  // as 20000 and now holds 31000.
  LoadWorksheetRow(BabyBonusWorksheet, 1);
  EXPECT_EQ(GetFieldVal(723), 31000);
  EXPECT_GT(GetFieldVal(1470), 0);
}

// A text that is no date differs from an empty field: an empty date of birth gives V9, while
// 31/02/2004 counts as filled in and gives V1703B.
TEST_F(BabyBonusChecksTest, ADateThatIsNotADateIsReportedAndThePassGoesOn) {
  // Dates from a file that do not convert read as no date: the range checks report them.
  RunCases({
      {"date of birth", [] { EditRow(1, [] { SetFieldStr(714, "31/02/2004"); }); }, {"V1703B 7910 99170302"}},
      {"date of legal responsibility", [] { EditRow(1, [] { SetFieldStr(715, "13/13/2003"); }); },
       {"V1703A 7910 99170301", "V1704 7910 99170400"}},
      {"another child's bereavement date", [] { SetFieldStr(2003, "soon"); }, {"V1891 7910 4999900"}},
  });
  // The whole pass runs to its end.
  Run([] { EditRow(1, [] { SetFieldStr(714, "31/02/2004"); }); });
  // Drops the lines of the run above, so that a V1703B found below can come only from the whole
  // pass.
  ResetValidationMessages();
  EXPECT_NO_THROW(RunErrorEdits(false));
  bool reported = false;
  // Finding the code at position 0 is a test of the line's start. Other sections may add lines of
  // their own, so only the presence of this one is required.
  for (const auto& l : Lines()) reported = reported || l.text.rfind("V1703B", 0) == 0;
  EXPECT_TRUE(reported);
}

// The warning on the base year fires on 2007 (the warning pass's own table tests that):
// its text names that year and the year the bonus can first be paid after it.
TEST(BabyBonusMessagesTest, TheBaseYearWarningNamesTheYearItsCheckTests) {
  // Read from the catalogue by number, so no claim has to be filled.
  const std::string w999 = LoadCheckMessage(7999);
  EXPECT_NE(w999.find("Base Year has been input as 2007."), std::string::npos) << w999;
  EXPECT_NE(w999.find("no entitlement due until 2008"), std::string::npos) << w999;
  EXPECT_EQ(w999.find("2005"), std::string::npos) << w999;
}

}  // namespace
}  // namespace ovix
