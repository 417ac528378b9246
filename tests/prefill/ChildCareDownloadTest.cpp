// The child care details of a pre-fill download, turned into the child care rebate table,
// its download summary and the summary of the benefit periods.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "prefill/ChildCareDownload.h"
#include "store/Currency.h"
#include "store/FieldStore.h"

namespace ovix {
namespace childcaredownloadtest_cpp {

using Cells = std::vector<std::string>;

// The parser reads its text from field 2081 and leaves its results in other fields, so the field
// store must exist before a test touches a field. A new store for each test keeps one test's
// children and periods out of the next.
class ChildCareDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateFieldStore(); }
  void TearDown() override { FreeFieldStore(); }
  static Cells List(int field) {
    const StringList* l = GetFieldLst(field);
    return l ? *l : Cells{};
  }
  static void Download(const std::string& text) {
    SetFieldFirstLine(2081, text);
    ParseChildCareDownload();
  }
};

TEST_F(ChildCareDownloadTest, ChildrenBecomeRowsOfTheRebateTable) {
  SetFieldChecked(2106);
  Download(
      "Child|4001234567|Citizen|Sam|Lee|12.50|5230.00|5230.00|\r\n"
      "Child|4001234568| Citizen |Alex|||1000.49|800|\r\n"  // no entitlement, no other name
      "Child|4001234569|Citizen|Jo|M|1|1\r\n"                  // seven parts: not a child
      "child|4001234569|Citizen|Jo||1|1|1|\r\n");             // not "Child": ignored
  // Four cells a child, in whole dollars: 12.50 becomes 13 and 1000.49 becomes 1000. Alex's row
  // takes the 1000.49, not the 800 after it, and his blank other name leaves no double space.
  EXPECT_EQ(List(2076), (Cells{"Sam Lee Citizen", "5230", "13", "1566",  //
                               "Alex Citizen", "1000", "0", "300"}));
  EXPECT_EQ(List(2100), (Cells{"Sam", "$5230.00", "$5230.00", "$5230.00", "$12.50",  //
                               "Alex", "$1000.49", "$800.00", "$1000.49", "$0.00"}));
  EXPECT_EQ(GetFieldInt(2082), 2);
  EXPECT_FALSE(FieldChecked(2106)) << "the table is the download's again";
  EXPECT_NEAR(GetFieldVal(2073), 1566 + 300, 1e-9) << "the rebate total";
}

TEST_F(ChildCareDownloadTest, PeriodsNotMetAreListedByTheirStart) {
  struct Case {
    const char* what;
    std::string periods;
    const char* summary;
  };
  std::string sixty;
  for (int i = 0; i < 60; ++i) sixty += "Period|not|01/07/2006|02/07/2006|\r\n";
  // One period not met outweighs those met, and its mark counts in either case and with spaces
  // around it. Periods that are only out or pending must also clear the "Yes" left by the case
  // before.
  const Case cases[] = {
      {"met only", "Period|MET|01/07/2006|31/12/2006|\r\nPeriod|OUT|1/1/2007|2/1/2007|\r\n", "Yes"},
      {"out and pending only", "Period|OUT|1/1/2007|2/1/2007|\r\nPeriod|PND|1/1/2007|2/1/2007|\r\n", ""},
      {"one not met", "Period|MET|01/07/2006|31/12/2006|\r\nPeriod| not |01/01/2007|30/06/2007|\r\n", "No"},
      {"sixty not met", sixty, "No"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Download(c.periods);
    EXPECT_EQ(GetFieldStr(2101), c.summary);
  }
  // Reads what the last case left in the store, so the sixty periods must stay last; each period
  // takes two cells, its start and its end.
  EXPECT_EQ(List(2102).size(), 59u * 2) << "no more than 59 periods are kept";

  Download("Period|NOT|01/03/2007|31/03/2007|\r\nPeriod|NOT|01/08/2006|31/08/2006|\r\n"
           "Period|NOT|someday|31/08/2006|\r\n");
  // The order is by date, not by text, which would put 01/03/2007 before 01/08/2006. A start that
  // is no date comes first.
  EXPECT_EQ(List(2102), (Cells{"someday", "31/08/2006", "01/08/2006", "31/08/2006", "01/03/2007", "31/03/2007"}));
}

TEST_F(ChildCareDownloadTest, AFeeThatIsNotANumberChangesNothing) {
  Download("Child|4001234567|Citizen|Sam|Lee|12.50|5230.00|5230.00|\r\nPeriod|NOT|01/03/2007|31/03/2007|\r\n");
  const Cells table = List(2076), summary = List(2100), periods = List(2102);
  // The good MET period stands before the bad child: had the parser stored results as it read, the
  // summary would have turned from "No" to "Yes" before the exception.
  for (const char* line : {"Child|4001234567|Citizen|Sam|Lee|12.50|lots|5230.00|",
                           "Child|4001234567|Citizen|Sam|Lee|12.50|5230.00||"}) {
    SCOPED_TRACE(line);
    SetFieldFirstLine(2081, std::string("Period|MET|01/07/2006|31/12/2006|\r\n") + line);
    EXPECT_THROW(ParseChildCareDownload(), EConvertError);
    EXPECT_EQ(List(2076), table);
    EXPECT_EQ(List(2100), summary);
    EXPECT_EQ(List(2102), periods);
    EXPECT_EQ(GetFieldStr(2101), "No");
  }
}

}  // namespace childcaredownloadtest_cpp
}  // namespace ovix
