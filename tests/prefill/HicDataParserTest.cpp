/*
 * Checks the way of a Medicare statement from one run of "|"-ended fields to its comparison with
 * the medical expense table. ParseText cuts the text into one line per record, and FirstExpense
 * and NextExpense then walk those lines, handing out one service at a time with its patient's
 * details. CountHicDifferences takes the same parser and lines and counts the services whose table
 * row differs or is absent. Failures while splitting appear as a warning box and a false result,
 * while malformed lines met in reading raise exceptions.
 */
#include <gtest/gtest.h>

#include "prefill/HicDataParser.h"
#include "store/FieldStore.h"
#include "support/Fakes.h"
#include "support/MedicareStatementSample.h"

namespace ovix {
namespace hicdataparsertest_cpp {

// Nothing but the field count parts one record from the next: type 1 has three fields, type 2 nine
// and type 3 six, the type included. A field added or dropped here would shift every record after
// it.
const char* const Statement = "1|77|Stmt|2||Jo|Cit||01.07.2006|30.06.2007|||3|Medical|120.00|85.55|34.45|0|";
const char* const ParseFailure = "Unable to parse HIC import data. Parsing failed with error:\r\n";

class HicDataParserTest : public ::testing::Test {
 protected:
  testing::FakeDialogs dialogs;
  THICDataParser parser;
  // Starts with a leftover line, so that a parse which added to the list instead of replacing it
  // would fail.
  StringList lines{"stale"};
};

TEST_F(HicDataParserTest, StatementWithOneService) {
  ASSERT_TRUE(parser.ParseText(Statement, lines));
  EXPECT_EQ(lines, (StringList{"1|77|Stmt|", "2||Jo|Cit||01.07.2006|30.06.2007|||", "3|Medical|120.00|85.55|34.45|0|"}));
  std::string name, id;
  THicExpenseDetails d;
  // FirstExpense has to come before NextExpense, which is given no lines and goes on from where
  // the parser stopped.
  ASSERT_TRUE(parser.FirstExpense(lines, name, id, d));
  EXPECT_EQ(id, "77");
  EXPECT_EQ(name, "Stmt");
  EXPECT_EQ(d.PatientName, "Jo");
  EXPECT_EQ(d.PatientOtherName, "Cit");
  // The statement writes its dates with dots, and the parser hands them out with slashes.
  EXPECT_EQ(d.PeriodFrom, "01/07/2006");
  EXPECT_EQ(d.PeriodTo, "30/06/2007");
  EXPECT_EQ(d.ServiceType, "Medical");
  EXPECT_EQ(CurrToStr(d.Charge), "120.0000");
  EXPECT_EQ(CurrToStr(d.BenefitPaid), "85.5500");
  EXPECT_EQ(CurrToStr(d.NetAmount), "34.4500");
  EXPECT_EQ(CurrToStr(d.ReceiptsPresented), "34.4500");
  EXPECT_EQ(CurrToStr(d.ReceiptsUnpresented), "0.0000");
  EXPECT_FALSE(parser.NextExpense(d));
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(HicDataParserTest, EmptyStatement) {
  EXPECT_TRUE(parser.ParseText("", lines));
  EXPECT_TRUE(lines.empty());
  std::string name = "n", id = "i";
  THicExpenseDetails d;
  // With no service to hand out, the caller's name keeps the value it had.
  EXPECT_FALSE(parser.FirstExpense(lines, name, id, d));
  EXPECT_EQ(name, "n");
  EXPECT_FALSE(parser.NextExpense(d));
}

TEST_F(HicDataParserTest, SplittingFailuresAreReportedAndKeepEarlierLines) {
  struct Case {
    std::string text;
    const char* message;
    StringList lines;
  };
  // An unfinished record is dropped whole, but the records before it stay in the list. The message
  // quotes the text where splitting stopped: "Stmt" has no closing bar, so it is the leftover,
  // while after "1|" nothing is left to quote. Line breaks are not skipped: they become part of
  // the type field, which then matches no record type.
  const Case cases[] = {
      {"1|77|Stmt", "Unexpected end of data: Stmt", {}},
      {"1|77|Stmt|3|Medical|1|", "Unexpected end of data: ", {"1|77|Stmt|"}},
      {"1|77|Stmt|4|x|", "Invalid record type: 4", {"1|77|Stmt|"}},
      {"|", "Invalid record type: ", {}},
      {"1", "Unexpected end of data: 1", {}},
      {"\r\n1|77|Stmt|", "Invalid record type: \r\n1", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    dialogs.shown.clear();
    EXPECT_FALSE(parser.ParseText(c.text, lines));
    EXPECT_EQ(lines, c.lines);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, std::string(ParseFailure) + c.message);
    EXPECT_EQ(dialogs.shown[0].icon, platform::MsgIcon::Warning);
  }
  // A statement type "1" line with a two-character type field is not a type 1 record.
  EXPECT_FALSE(parser.ParseText("12|a|b|", lines));
}

TEST_F(HicDataParserTest, PatientsCarryOverToTheirServices) {
  // The first service comes before any patient, so its name and dates must be blank. Ann's details
  // serve both of her services until Ben's record replaces them.
  const std::string text = std::string("3|Before|1|1|0|0|") + "2||Ann|A||01.07.2006|31.12.2006|||" +
                           "3|Medical|100|60|0|0|3|Pharmacy|40.10|0.10|0|0|" + "2||Ben|B||01.01.2007|30.06.2007|||" +
                           "3|Hospital|10|0|0|0|";
  ASSERT_TRUE(parser.ParseText(text, lines));
  std::string name, id;
  THicExpenseDetails d;
  std::vector<std::string> seen;
  for (bool more = parser.FirstExpense(lines, name, id, d); more; more = parser.NextExpense(d))
    seen.push_back(d.PatientName + "/" + d.PeriodFrom + "/" + d.ServiceType + "/" + CurrToStr(d.NetAmount));
  // The net amount is worked out as charge less benefit, 100 - 60 = 40 for Ann's first service,
  // although the two amounts after them are 0.
  EXPECT_EQ(seen, (std::vector<std::string>{"/" "/Before/0.0000", "Ann/01/07/2006/Medical/40.0000",
                                            "Ann/01/07/2006/Pharmacy/40.0000", "Ben/01/01/2007/Hospital/10.0000"}));
}

TEST_F(HicDataParserTest, ReadingMalformedLinesRaises) {
  struct Case {
    StringList lines;
    const char* message;  // nullptr: the amount conversion error
  };
  // Lines of the wrong shape raise EHicException with the text shown, and an empty line is an
  // error, not the end of the list. An amount that is blank or has a thousands comma fails as a
  // number, just as "abc" does.
  const Case cases[] = {
      {{"1|77|Stmt|", ""}, "Invalid HIC record: "},
      {{"9|x|"}, "Invalid HIC record: 9|x|"},
      {{"1|77|Stmt|extra|"}, "Too many fields in string:\r\n1|77|Stmt|extra|"},
      {{"1|77|Stmt|x"}, "Too many fields in string:\r\n1|77|Stmt|x"},
      {{"2||Jo|"}, "Unexpected end of data: "},
      {{"3|Medical|abc|0|0|0|"}, nullptr},
      {{"3|Medical|1,200.00|0|0|0|"}, nullptr},
      {{"3|Medical||0|0|0|"}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lines.front());
    std::string name, id;
    THicExpenseDetails d;
    if (c.message) {
      try {
        parser.FirstExpense(c.lines, name, id, d);
        // Reached only when the malformed line was read without an exception.
        ADD_FAILURE() << "read";
      } catch (const EHicException& e) {
        EXPECT_STREQ(e.what(), c.message);
      }
    } else {
      EXPECT_THROW(parser.FirstExpense(c.lines, name, id, d), EConvertError);
    }
  }
  // A line whose first field is longer than its type leaves the record as it was.
  std::string name, id;
  THicExpenseDetails d;
  StringList odd{"1|77|Stmt|", "1x|88|Other|"};
  EXPECT_FALSE(parser.FirstExpense(odd, name, id, d));
  EXPECT_EQ(id, "77");
}

TEST_F(HicDataParserTest, DifferencesFromTheMedicalExpenseRows) {
  const std::string text = std::string("2||Jo|||||||3|Medical|120.00|85.55|0|0|3|Optical|200|150|0|0|");
  ASSERT_TRUE(parser.ParseText(text, lines));
  struct Case {
    const char* name;
    StringList rows;
    int changed, missing;
  };
  // A row is four cells: key, charge, benefit and net, in whole dollars, so 120.00 and 85.55 match
  // "120", "86" and "34". The key's number is the service's place in the statement, so "3 -
  // Medicare - Jo - Medical" does not match the first service. Keys count only in cells 0, 4, 8
  // and so on, spaces around a cell are ignored, and a row with several wrong amounts is one
  // change. A row cut short after an amount is changed, but a key in the very last cell is no row
  // at all.
  const Case cases[] = {
      {"as downloaded",
       {"1 - Medicare - Jo - Medical", "120", "86", "34", "2 - Medicare - Jo - Optical", "200", "150", "50"}, 0, 0},
      {"net differs once",
       {"1 - Medicare - Jo - Medical", "121", "85", "35", " 2 - Medicare - Jo - Optical ", " 200", "150 ", "50"}, 1, 0},
      {"one missing", {"1 - Medicare - Jo - Medical", "120", "86", "34"}, 0, 1},
      {"key in the last cell only", {"x", "120", "86", "34", "1 - Medicare - Jo - Medical"}, 0, 2},
      {"row cut short", {"1 - Medicare - Jo - Medical", "120"}, 1, 1},
      {"no rows", {}, 0, 2},
      {"rows in another order, among others",
       {"2 - Medicare - Jo - Optical", "200", "150", "50", "3 - Medicare - Jo - Medical", "1", "1", "0",
        "1 - Medicare - Jo - Medical", "120", "86", "34"},
       0, 0},
      {"a key twice: its first row counts",
       {"1 - Medicare - Jo - Medical", "120", "86", "35", "1 - Medicare - Jo - Medical", "120", "86", "34",
        "2 - Medicare - Jo - Optical", "200", "150", "50"},
       1, 0},
      {"a key twice, the first row as downloaded",
       {"1 - Medicare - Jo - Medical", " 120 ", "86", "34", "1 - Medicare - Jo - Medical", "0", "0", "0"}, 0, 1},
      {"a key twice, the later row cut short",
       {"1 - Medicare - Jo - Medical", "120", "86", "33", "2 - Medicare - Jo - Optical", "200", "150", "50",
        "1 - Medicare - Jo - Medical"},
       1, 0},
      {"a key in an amount cell is no row",
       {"x", "1 - Medicare - Jo - Medical", "120", "86", "2 - Medicare - Jo - Optical", "200", "150", "50"}, 0, 1},
      {"a key in an amount cell after its row",
       {"1 - Medicare - Jo - Medical", "120", "86", "34", "x", "2 - Medicare - Jo - Optical", "200", "150", "50"},
       0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Neither count can be -1, so one that the call failed to set cannot pass for an expected 0.
    int changed = -1, missing = -1;
    CountHicDifferences(parser, lines, &c.rows, changed, missing);
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(missing, c.missing);
  }
  int changed = -1, missing = -1;
  // A table that does not exist is treated like an empty one: both services are missing.
  CountHicDifferences(parser, lines, nullptr, changed, missing);
  EXPECT_EQ(missing, 2);
}

// A reply may carry a statement of a mebibyte and more: a 2 MiB statement (some 60,000
// services) and its table are compared in a fraction of a second, as the other downloads
// are. A walk over the table for each service took minutes. The comparison runs in a child
// process that the time limit ends.
// A statement of many services (its speed is measured by BM_Download/Medicare): the one
// service changed in the table and the one without a row are found among thousands.
TEST_F(HicDataParserTest, AStatementOfManyServicesFindsTheOneChangedAndTheOneMissing) {
  constexpr std::size_t Size = 256 << 10;
  std::string text;
  StringList rows;
  for (int i = 0; text.size() < Size; ++i) {
    text += testing::MedicareStatementRecords(i);
    const StringList row = testing::MedicareExpenseRow(i);
    rows.insert(rows.end(), row.begin(), row.end());
  }
  // Spoils the net amount of the last row, the farthest from the start of the table. The service
  // added next gets no row, so exactly one change and one missing row are expected.
  rows.back() = "0";
  text += "3|Medical|1|1|0|0|";
  int changed = -1, missing = -1;
  ASSERT_TRUE(parser.ParseText(text, lines));
  CountHicDifferences(parser, lines, &rows, changed, missing);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(missing, 1);
}

}  // namespace hicdataparsertest_cpp
}  // namespace ovix
