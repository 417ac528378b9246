// The printed Family Tax Benefit claim, built as the print screen builds it from a claim
// the family module left in the return.
#include <gtest/gtest.h>

#include "calc/FamilyClaimFixture.h"
#include "calc/FamilyProfiles.h"
#include "printing/PrintReport.h"
#include "printing/PrintTestSupport.h"
#include "printing/XReport.h"
#include "store/StartupSettings.h"
#include "store/TextVariables.h"
#include "store/Worksheets.h"

namespace ovix {
namespace familyclaimlayoutstest_cpp {

using namespace familytest;

PrintSelection OnlyTheClaim() {
  PrintSelection s;
  s.set(piFamilyTaxBenefit);
  return s;
}

class FamilyClaimLayoutsTest : public FamilyClaimTest {
 protected:
  void SetUp() override {
    FamilyClaimTest::SetUp();
    InitTextVariables();
    SetFieldStr(1, "123456782");
    SetFieldStr(7, "CITIZEN");
    SetFieldStr(8, "JANE");
    SetFieldStr(27, "15/03/1970");
  }
  void TearDown() override {
    // The report goes before the base fixture takes down the state it was built from.
    CurrentReport.reset();
    FamilyClaimTest::TearDown();
  }
  std::vector<std::string> Pages() const {
    std::vector<std::string> out;
    for (int p = 1; p <= CurrentReport->PageCount(); ++p) out.push_back(CurrentReport->PageLayout(p));
    return out;
  }
  static bool Shows(int page, const std::string& text) { return testing::PageShows(*CurrentReport, page, text); }
  // Every field of the return as text, worksheets row by row; the print-only fields (the
  // date, the name on the pages) as every print fills them.
  static std::string Saved() {
    // Both snapshots of a comparison fill these fields first. Without that, the first print would
    // fill them and the two texts would differ although no saved value had changed.
    FillPrintOnlyFields();
    std::string out;
    for (int f = 1; f <= MaxFieldNumber; ++f) {
      // The type number is part of the line, so a field that a print retypes shows up even when
      // its text stays the same.
      out += std::to_string(f) + ":" + std::to_string(GetFieldType(f)) + "=";
      if (GetFieldType(f) == dtWorksheet) {
        // Worksheets share the field numbering, offset by WorksheetFieldBase, so the worksheet
        // number is what is left after subtracting it.
        out += WorksheetDumpText(f - WorksheetFieldBase);
      } else if (GetFieldType(f) == dtList) {
        // A list field without a list adds nothing after the equals sign.
        if (const StringList* l = GetFieldLst(f))
          for (const std::string& cell : *l) out += cell + "|";
      } else {
        out += FieldAsText(f);
      }
      out += "\n";
    }
    return out;
  }
};

TEST_F(FamilyClaimLayoutsTest, TheClaimPrintsWithItsFiguresAndLeavesTheReturnAsItWas) {
  AddSpouse("Sam", {{713, std::string("Sam")}, {714, std::string("Lee")}});
  familytest::SetList(1250, {"Sam", "01/07/2006", "30/06/2007", ""});
  AddDependant("Amy", "01/03/2001", {{741, std::string("Citizen")}, {711, std::string("Amy")}});
  AddDependant("Ben", "20/10/2004", {{741, std::string("Citizen")}, {711, std::string("Ben")}});
  ASSERT_TRUE(PrepareFTBWorksheets());
  const std::string before = Saved();
  // Cleared last, after the claim is entered and the first snapshot is taken, so that a true value
  // further down can come only from the print or the snapshot that follows it.
  DataModified = false;

  BuildPrintReport(OnlyTheClaim(), {});
  const std::vector<std::string> first = Pages();
  // Eight pages, with FTB8 not among them: FTB9 follows FTB7.
  EXPECT_EQ(first, (std::vector<std::string>{"FTB1", "FTB2", "FTB3", "FTB4", "FTB5", "FTB6", "FTB7", "FTB9"}));
  ASSERT_EQ(CurrentReport->PageCount(), 8);
  EXPECT_TRUE(Shows(1, "CITIZEN"));
  EXPECT_TRUE(Shows(1, "15/03/1970"));
  EXPECT_TRUE(Shows(2, "Sam Lee")) << "the spouse of the claim";
  EXPECT_TRUE(Shows(4, "Amy")) << "the first dependant of the pair";
  EXPECT_TRUE(Shows(4, "01/03/2001"));
  EXPECT_TRUE(Shows(4, "Ben"));
  EXPECT_TRUE(Shows(4, "20/10/2004"));
  EXPECT_FALSE(Shows(5, "Amy")) << "the second pair is empty";

  // Printing leaves the claim as it was: no spouse rows made up, no print fields left,
  // nothing to save.
  EXPECT_EQ(Saved(), before);
  EXPECT_FALSE(DataModified);
  // The one row is the spouse added at the top of the test.
  EXPECT_EQ(WorksheetMaxRowKey(FtbSpouseKind), 1);
  BuildPrintReport(OnlyTheClaim(), {});
  EXPECT_EQ(Pages(), first) << "a second print shows the same pages";
  EXPECT_EQ(Saved(), before);
}

TEST_F(FamilyClaimLayoutsTest, WithoutASpouseNoSpouseIsPrintedOrKept) {
  AddDependant("Amy", "01/03/2001", {{741, std::string("Citizen")}, {711, std::string("Amy")}});
  ASSERT_TRUE(PrepareFTBWorksheets());
  const std::string before = Saved();
  // The second run would meet rows that the first had left behind, so a spouse row made up for
  // printing cannot go unnoticed.
  for (int run = 0; run < 2; ++run) {
    BuildPrintReport(OnlyTheClaim(), {});
    ASSERT_GE(CurrentReport->PageCount(), 3);
    EXPECT_FALSE(Shows(2, "Worksheet No")) << "the unnamed spouse rows print no name";
    EXPECT_EQ(WorksheetMaxRowKey(FtbSpouseKind), 0) << "run " << run;
  }
  EXPECT_EQ(Saved(), before);
}

TEST_F(FamilyClaimLayoutsTest, AClaimThatDoesNotConvertPrintsNothingAndChangesNothing) {
  AddDependant("Amy", "31/02/2001");  // no such day
  // PrepareFTBWorksheets is not called here, unlike in the tests above, so the bad date has to be
  // caught within the print itself.
  const std::string before = Saved();
  BuildPrintReport(OnlyTheClaim(), {});
  EXPECT_EQ(CurrentReport->PageCount(), 0);
  EXPECT_FALSE(dialogs.shown.empty()) << "the user is told where";
  EXPECT_EQ(Saved(), before);
}

}  // namespace familyclaimlayoutstest_cpp
}  // namespace ovix
