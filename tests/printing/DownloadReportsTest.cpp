/*
 * Runs the two download report builders over pipe-separated records and checks the flat print
 * lists they leave in the field store, plus the page added to CurrentReport. A test puts records
 * in field 2195 or 2144, calls the builder, and reads the result from field 2199 or 2170. The
 * builders take no arguments and work on this shared state, so the store, the report and a small
 * layout under either report's name are set up first and dropped after the test.
 */
#include "printing/DownloadReports.h"

#include <gtest/gtest.h>

#include "printing/LayoutResources.h"
#include "printing/LayoutText.h"
#include "printing/XReport.h"
#include "store/DownloadParsers.h"
#include "store/FieldStore.h"

namespace ovix {
namespace downloadreportstest_cpp {

class DownloadReportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    CurrentReport = std::make_unique<TXReport>();
    // One plain page under each name, so that the page the build adds can be counted.
    for (const char* name : {"SHARES", "BANKINTEREST"})
      layout::AddLayoutResource(name, layout::CompileLayoutText("page kind=0 height=500\ntext \"t\"\n").bytes);
  }
  void TearDown() override {
    layout::ClearLayoutResources();
    CurrentReport.reset();
    FreeFieldStore();
  }
  static void List(int field, StringList cells) { SetFieldLst(field, std::make_unique<StringList>(std::move(cells))); }
  static StringList Lines(int field) {
    const StringList* l = GetFieldLst(field);
    return l ? *l : StringList{};
  }
};

TEST_F(DownloadReportsTest, TwoShareRecordsGiveFourRowsAndTheLayoutPage) {
  List(2195, {"ShareDividend|Coastal Mining Ltd|J CITIZEN|X0012345678|1.00|0.50|420.00|210.00|180.00|90.00|0.00|0.00|2|",
              "ShareDividend|Inland Rail|J CITIZEN|X77|0.00|0.00|100.00|100.00|42.86|42.86|0.00|0.00|1|"});
  BuildSharesDownloadReport();
  const StringList rows = Lines(2199);
  // Two records, two rows to a record, eleven cells to a row: 2 × 2 × 11 = 44. The second record
  // therefore starts at cell 22.
  ASSERT_EQ(rows.size(), 44u);
  EXPECT_EQ((StringList{rows.begin(), rows.begin() + 11}),
            (StringList{"Coastal Mining Ltd", "X0012345678", "2", "0.50", "210.00", "90.00", "0.00", "1.00", "420.00",
                        "180.00", "0.00"}));
  EXPECT_EQ((StringList{rows.begin() + 11, rows.begin() + 22}),
            (StringList{"", "J CITIZEN", "", "", "", "", "", "", "", "", ""}));
  EXPECT_EQ(rows[22], "Inland Rail");
  EXPECT_EQ(CurrentReport->PageCount(), 1);
}

TEST_F(DownloadReportsTest, InterestRecordsAndAMalformedDownload) {
  List(2144, {"BankInterest|Harbour Bank|Everyday Saver|062000 12345678|Savings|245.60|122.80|10.00|5.00|2|"});
  BuildInterestDownloadReport();
  // Two rows of seven cells; the second row holds just the account name, in its second cell.
  EXPECT_EQ(Lines(2170), (StringList{"Harbour Bank", "062000 12345678", "2", "122.80", "5.00", "245.60", "10.00", "",
                                     "Everyday Saver", "", "", "", "", ""}));
  // A download that does not parse stops the build; the print list stays as it was.
  List(2144, {"BankInterest|too few|fields|"});
  EXPECT_THROW(BuildInterestDownloadReport(), EBankInterestParseException);
  EXPECT_EQ(Lines(2170).size(), 14u);
  // Still the one page of the first build: the parse error comes before a second page is added.
  EXPECT_EQ(CurrentReport->PageCount(), 1);
}

}  // namespace downloadreportstest_cpp
}  // namespace ovix
