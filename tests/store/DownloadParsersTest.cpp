/*
 * Feeds bar-separated download text to the line splitter, the date reader, the note writer and
 * five record parsers, and checks the records, error texts and difference counts that come back.
 * The sample lines below are shared input, which the tests cut, join or edit to make their
 * variants. A parser reads its text in its constructor, so a bad line throws before a record can
 * be fetched. Parser tests run inside a field store, because parsing can tick a field there and
 * some comparisons read worksheet rows from it. Amounts are checked as ticks, ten thousand to the
 * unit.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "store/DownloadParsers.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"

namespace ovix {
namespace downloadparserstest_cpp {

// Parsing can write to the field store, so a test on this fixture has a store created before it
// and freed after it. The splitter, date and note tests use plain TEST and run without one.
class DownloadParsersTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateFieldStore(); }
  void TearDown() override { FreeFieldStore(); }
};

// A field counts once a bar closes it, so this line has ten. Amounts come in pairs, the total and
// then the share: 245.60 and 122.80 of interest, 10.00 and 5.00 withheld.
const std::string BankLine = "BankInterest|Harbour Bank|Everyday Saver|062000 12345678|Savings|245.60|122.80|10.00|5.00|2|";
// Unlike the other samples, this line does not open with a type name: its first field is the
// payment number, 7.
const std::string CentrelinkLine = "7|NEWSTART ALLOWANCE|2006/07/01|2007/06/30|5230.50|412.99|0.00|0.00|NSA|";
const std::string SharesLine =
    "ShareDividend|Coastal Mining Ltd|J CITIZEN|X0012345678|1.00|0.50|420.00|210.00|180.00|90.00|0.00|0.00|2|";
// Field 6 is empty, which puts two bars side by side. It is still a field, and it reads as an
// empty string.
const std::string BabyLine =
    "BabyBonus|Sam|Lee|Citizen|Alex||Citizen|B|12/Mar/2004|12/Mar/2004|03/Feb/1975|2003|42000.00|6500.00|";
// Fields 5 to 28 carry their own position as the amount, so a value tells which field it was read
// from: field 17 is 17.0001, or 170001 ticks. The closing 1 is field 29.
std::string FundsLine() {
  std::string s = "ManagedFundDistribution|Harbour Funds|Growth Fund|MF7781|";
  for (int i = 5; i <= 28; ++i) s += std::to_string(i) + ".0001|";
  return s + "1|";
}

// CR followed by LF is one break, but LF followed by CR is two, so the last case gives "a" and an
// empty line. A break ends a line and does not open another: a trailing one adds nothing, while a
// lone one still ends an empty line.
TEST(DownloadLines, SplitAtEveryKindOfBreak) {
  using L = std::vector<std::string>;
  struct Case {
    const char* text;
    L lines;
  };
  const Case cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"\r\n", {""}},
      {"a\n\r", {"a", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(downloadparsers::SplitLines(c.text), c.lines);
  }
}

// Dates come back as day serials: 1 July 2006 is 38899, and 30 June 2007, 364 days later, is
// 39263. Outer blanks and a one-digit month are accepted. A day the month lacks, such as 29
// February 2007, is refused like a wrong order or separator.
TEST(DownloadLines, DatesAreYearMonthDay) {
  EXPECT_EQ(downloadparsers::ReadDownloadDate("2006/07/01"), 38899);
  EXPECT_EQ(downloadparsers::ReadDownloadDate(" 2007/6/30 "), 39263);
  for (const char* bad : {"", "01/07/2006", "2006-07-01", "2006/13/01", "2007/02/29", "2006/07", "2006/07/01/1",
                          "20061/07/01", "2006/07/01x"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(downloadparsers::ReadDownloadDate(bad), EConvertError);
  }
}

TEST_F(DownloadParsersTest, BankInterestLineGrammar) {
  // What each variant of a line gives: the error message, or the account holders field.
  struct Case {
    std::string text;
    const char* error;  // nullptr: parses into one record
    const char* holders;
  };
  // Without the final bar the 2 is not closed, so the holders field comes back empty. Nine closed
  // fields are still enough.
  const std::string without1 = BankLine.substr(0, BankLine.size() - 1);                 // "...|2"
  // The search starts in front of the final bar and finds the one before the 2. Cutting there
  // leaves 5.00 unclosed as well, which makes eight closed fields, one too few.
  const std::string without2 = BankLine.substr(0, BankLine.rfind('|', BankLine.size() - 2));  // "...|5.00"
  // BankInterest and its bar take 13 characters, so substr(13) is the rest of the line, ready for
  // another opening field. That field is trimmed of blanks and tabs, but its case must match, and
  // text after the tenth bar is ignored.
  const Case cases[] = {
      {BankLine, nullptr, "2"},
      {BankLine + "\r\n", nullptr, "2"},
      {without1, nullptr, ""},
      {"  BankInterest \t|" + BankLine.substr(13), nullptr, "2"},
      {BankLine + "ignored|also ignored", nullptr, "2"},
      {without2, "Only recieved 8 fields. Line is:\r\n", nullptr},
      {"bankinterest|" + BankLine.substr(13), "Expected first to contain \"BankInterest\". Line is:\r\n", nullptr},
      {"ShareDividend|" + BankLine.substr(13), "Expected first to contain \"BankInterest\". Line is:\r\n", nullptr},
      {"BankInterest", "Only recieved 0 fields. Line is:\r\n", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    if (!c.error) {
      TBankInterestDownloadParser p(c.text);
      ASSERT_EQ(p.Count(), 1);
      TBankInterestRecord r;
      p.GetRecord(0, r);
      EXPECT_EQ(r.InstitutionName, "Harbour Bank");
      EXPECT_EQ(r.AccountName, "Everyday Saver");
      EXPECT_EQ(r.AccountNumber, "062000 12345678");
      EXPECT_EQ(r.ExtraText, "Savings");
      EXPECT_EQ(r.TotalGrossInterest.ticks, 2456000);
      EXPECT_EQ(r.ShareGrossInterest.ticks, 1228000);
      EXPECT_EQ(r.TotalTFNWithheld.ticks, 100000);
      EXPECT_EQ(r.ShareTFNWithheld.ticks, 50000);
      EXPECT_EQ(r.AccountHolders, c.holders);
      continue;
    }
    // FAIL records a failure and returns without throwing, so it does not end up in the catch. An
    // exception of another type escapes and fails the test too.
    try {
      TBankInterestDownloadParser p(c.text);
      FAIL() << "parsed";
    } catch (const EBankInterestParseException& e) {
      // The message is the fixed part followed by the refused line. Each failing case is a single
      // line without a break, so that line is the whole text.
      EXPECT_EQ(e.what(), std::string(c.error) + c.text);
    }
  }
}

// A line that repeats one before it in every field (as the parser reads it: trimmed, amounts
// as amounts) is the same row sent again: its record is left out and the parser names it. A
// line that differs in any one field is a record of its own, however much it shares.
TEST_F(DownloadParsersTest, ALineRepeatedInEveryFieldIsLeftOutAndNamed) {
  using Names = std::vector<std::string>;
  struct Case {
    const char* name;
    // A function hides the parser's class, so one table can hold different parsers. Nothing is
    // parsed until the loop calls it.
    std::function<std::pair<int, Names>()> parse;  // the records and the repeats named
    int records;
    Names repeats;
  };
  // The pair holds its own list of names, which stays valid once the parser is gone.
  const auto of = [](auto parser) { return std::make_pair(parser.Count(), parser.Repeats()); };
  const std::string bank = "Harbour Bank 062000 12345678";
  // Replaces the first match only. The text must occur in the line: a failed find gives npos, and
  // replace then throws out_of_range.
  const auto bankWith = [](const std::string& from, const std::string& to) {
    std::string line = BankLine;
    line.replace(line.find(from), from.size(), to);
    return line;
  };
  // Repeats are judged on the whole record, not on the name they are reported by. The payment
  // numbered 8 instead of 7 has the same type and dates, yet it stays a second record.
  const Case cases[] = {
      {"a bank line twice", [&] { return of(TBankInterestDownloadParser(BankLine + "\r\n" + BankLine)); }, 1, {bank}},
      {"three times, another account between",
       [&] {
         // The repeats are the third and fourth lines, so a repeat need not directly follow its
         // original. The name is listed once for each line left out, hence twice here.
         return of(TBankInterestDownloadParser(BankLine + "\n" + bankWith("12345678", "87654321") + "\n" + BankLine +
                                               "\n" + BankLine));
       },
       2, {bank, bank}},
      {"blanks around a field and an amount written shorter",
       [&] { return of(TBankInterestDownloadParser(BankLine + "\n" + bankWith("|Savings|245.60|", "| Savings |245.6|"))); },
       1, {bank}},
      {"the same account with another text", [&] { return of(TBankInterestDownloadParser(BankLine + "\n" + bankWith("Savings", "Bonus"))); },
       2, {}},
      {"the same account with another amount",
       [&] { return of(TBankInterestDownloadParser(BankLine + "\n" + bankWith("|5.00|", "|5.01|"))); }, 2, {}},
      {"a payment twice",
       [&] { return of(TCentrelinkDownloadParser(CentrelinkLine + "\n" + CentrelinkLine)); }, 1,
       {"NEWSTART ALLOWANCE from 01/07/2006 to 30/06/2007"}},
      {"a payment of another number", [&] { return of(TCentrelinkDownloadParser(CentrelinkLine + "\n8" + CentrelinkLine.substr(1))); },
       2, {}},
      {"a holding twice", [&] { return of(TSharesDownloadParser(SharesLine + "\n" + SharesLine)); }, 1,
       {"Coastal Mining Ltd X0012345678"}},
      {"a fund's distribution twice", [&] { return of(TManagedFundsDownloadParser(FundsLine() + "\n" + FundsLine())); },
       1, {"Harbour Funds MF7781"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto [records, repeats] = c.parse();
    EXPECT_EQ(records, c.records);
    EXPECT_EQ(repeats, c.repeats);
  }
}

// What a source's status adds: the row, or the rows, each named once, cut to the room the
// status leaves with "and others" (or no name) where the names do not all fit.
TEST(DownloadLines, TheNoteOfRepeatedRowsNamesThemInItsRoom) {
  struct Case {
    std::vector<std::string> leftOut;
    std::string note;
    std::size_t room;  // 0: the note's own length
  };
  // The wording follows the number of distinct names: Harbour Bank 1 left out twice still takes
  // the singular.
  const std::string one = "The download repeated a row; it is written once";
  const std::string several = "The download repeated rows; each is written once";
  // The ending ": Alpha; and others." takes 20 characters. With exactly that room it is kept; with
  // 19 it goes, and the bare sentence remains. A name is not cut in the middle: Harbour Bank 1 is
  // dropped whole when 10 characters are left.
  const Case cases[] = {
      {{}, "", 255},
      {{"Harbour Bank 1"}, one + ": Harbour Bank 1.", 0},
      {{"Harbour Bank 1", "Harbour Bank 1"}, one + ": Harbour Bank 1.", 0},
      {{"A", "B", "A"}, several + ": A; B.", 0},
      {{"Alpha", "Bartholomew Street Branch"}, several + ": Alpha; and others.", 0},
      {{"Alpha", "Bartholomew Street Branch"}, several + ".", several.size() + 19},
      {{"Harbour Bank 1"}, one + ".", one.size() + 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.note);
    // Using the note's own length as the room checks that the limit is inclusive.
    EXPECT_EQ(downloadparsers::RepeatedRowsNote(c.leftOut, c.room ? c.room : c.note.size()), c.note);
  }
}

// Empty text has no lines and gives no records, but an empty line between two others is a line
// with no closed fields. It makes the whole parse throw, although the line before it was good.
TEST_F(DownloadParsersTest, EmptyTextAndEmptyLines) {
  EXPECT_EQ(TBankInterestDownloadParser("").Count(), 0);
  EXPECT_EQ(TCentrelinkDownloadParser("").Count(), 0);
  try {
    TBankInterestDownloadParser p(BankLine + "\r\n\r\n" + BankLine);
    FAIL();
  } catch (const EBankInterestParseException& e) {
    EXPECT_STREQ(e.what(), "Only recieved 0 fields. Line is:\r\n");
  }
}

TEST_F(DownloadParsersTest, FieldsThatDoNotConvertRaiseTheConversionError) {
  // Fields count from 1. The loop steps over field - 1 bars to find the start, and the closing bar
  // is kept, so the number of fields is unchanged and only the conversion can fail. Field 3 of the
  // payment line, for example, starts after the second bar.
  auto replaceField = [](const std::string& line, int field, const std::string& with) {
    std::size_t start = 0;
    for (int i = 1; i < field; ++i) start = line.find('|', start) + 1;
    const std::size_t end = line.find('|', start);
    return line.substr(0, start) + with + line.substr(end);
  };
  const std::string cases[] = {
      replaceField(CentrelinkLine, 1, "x7"),          // not a whole number
      replaceField(CentrelinkLine, 1, "99999999999"),  // beyond 32 bits
      replaceField(CentrelinkLine, 3, "01/07/2006"),   // date in another order
      replaceField(CentrelinkLine, 5, ""),             // empty amount
      replaceField(CentrelinkLine, 6, "1,412.00"),     // thousands separator
      replaceField(CentrelinkLine, 7, "12.34567"),     // too many decimals
  };
  for (const auto& line : cases) {
    SCOPED_TRACE(line);
    // The parser needs a name here: without one, the statement would declare a new variable called
    // line instead of parsing the text.
    EXPECT_THROW(TCentrelinkDownloadParser p(line), EConvertError);
  }
  EXPECT_THROW(TSharesDownloadParser p(replaceField(SharesLine, 8, "abc")), EConvertError);
  // Blanks around a field are trimmed, but one inside an amount is not accepted.
  EXPECT_THROW(TBabyBonusDownloadParser p(replaceField(BabyLine, 13, "4 2000")), EConvertError);
}

// The code EMG ticks EmergencyPaymentField as a side effect of parsing. That flag lives in the
// store and outlasts the parser, so it is unticked before each later check.
TEST_F(DownloadParsersTest, CentrelinkRecordsAndTheEmergencyFlag) {
  TCentrelinkDownloadParser p(CentrelinkLine + "\n" + "8|CRISIS PAYMENT|2007/01/02|2007/01/02|0.0001|0|0|250.00|EMG|");
  ASSERT_EQ(p.Count(), 2);
  TCentrelinkRecord r;
  p.GetRecord(0, r);
  EXPECT_EQ(r.Number, 7);
  EXPECT_EQ(r.PaymentType, "NEWSTART ALLOWANCE");
  EXPECT_EQ(r.PaidFrom, 38899);
  EXPECT_EQ(r.PaidTo, 39263);
  EXPECT_EQ(r.Taxable.ticks, 52305000);
  EXPECT_EQ(r.TaxWithheld.ticks, 4129900);
  EXPECT_EQ(r.PaymentCode, "NSA");
  p.GetRecord(1, r);
  EXPECT_EQ(r.Taxable.ticks, 1) << "four decimals are kept exactly";
  EXPECT_EQ(r.TaxExempt.ticks, 2500000);
  EXPECT_TRUE(FieldChecked(EmergencyPaymentField));
  EXPECT_THROW(p.GetRecord(2, r), std::out_of_range);
  EXPECT_THROW(p.GetRecord(-1, r), std::out_of_range);

  // The flag is set while the line is read, even when a later line fails.
  SetFieldUnchecked(EmergencyPaymentField);
  // The first line is complete and sets the flag; the second has two closed fields and throws. The
  // store is not rolled back.
  EXPECT_THROW(TCentrelinkDownloadParser("1|X|2006/07/01|2006/07/01|1|1|1|1|EMG|\n2|X|"), ECentrelinkParseException);
  EXPECT_TRUE(FieldChecked(EmergencyPaymentField));
  // A code of "emg" or an emergency code in a line with a bad field before it does not.
  SetFieldUnchecked(EmergencyPaymentField);
  // The bad date in field 3 throws before the code in field 9 takes effect.
  EXPECT_THROW(TCentrelinkDownloadParser("1|X|bad|2006/07/01|1|1|1|1|EMG|"), EConvertError);
  TCentrelinkDownloadParser lower("1|X|2006/07/01|2006/07/01|1|1|1|1|emg|");
  EXPECT_FALSE(FieldChecked(EmergencyPaymentField));
}

TEST_F(DownloadParsersTest, EveryFamilyMemberKnowsItsFieldCount) {
  struct Case {
    const char* name;
    std::string line;
    int fields;
    std::function<void(const std::string&)> parse;
  };
  const Case cases[] = {
      {"centrelink", CentrelinkLine, 9, [](const std::string& t) { TCentrelinkDownloadParser p(t); }},
      {"bank", BankLine, 10, [](const std::string& t) { TBankInterestDownloadParser p(t); }},
      {"funds", FundsLine(), 29, [](const std::string& t) { TManagedFundsDownloadParser p(t); }},
      {"shares", SharesLine, 13, [](const std::string& t) { TSharesDownloadParser p(t); }},
      {"baby", BabyLine, 14, [](const std::string& t) { TBabyBonusDownloadParser p(t); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cut the line after each of its closed fields: N and N-1 pass, fewer fail naming the count.
    std::vector<std::size_t> bars;
    for (std::size_t i = 0; i < c.line.size(); ++i)
      if (c.line[i] == '|') bars.push_back(i);
    // Ties each sample to its stated count. It must stop the test on a mismatch, because the loop
    // below indexes bars by that count.
    ASSERT_EQ(static_cast<int>(bars.size()), c.fields);
    for (int closed = c.fields; closed >= 1; --closed) {
      // The last bar kept is at index closed - 1, and adding 1 includes the bar itself, so no
      // unclosed tail is left. For the bank line, 10 and 9 closed fields pass and 8 down to 1 are
      // refused.
      const std::string cut = c.line.substr(0, bars[static_cast<std::size_t>(closed - 1)] + 1);
      if (closed >= c.fields - 1) {
        EXPECT_NO_THROW(c.parse(cut)) << closed;
        continue;
      }
      // Parse errors have a type per parser; catching runtime_error lets one check serve them all.
      try {
        c.parse(cut);
        ADD_FAILURE() << "parsed with " << closed << " fields";
      } catch (const std::runtime_error& e) {
        EXPECT_EQ(e.what(), "Only recieved " + std::to_string(closed) + " fields. Line is:\r\n" + cut);
      }
    }
  }
}

TEST_F(DownloadParsersTest, ManagedFundsAndSharesAndBabyBonusRecords) {
  TManagedFundsDownloadParser f(FundsLine());
  TManagedFundsRecord m;
  f.GetRecord(0, m);
  EXPECT_EQ(m.FundName, "Growth Fund");
  // Fields 5 and 6 are the total and the share of one pair, so these values check both the
  // position and the order within the pair.
  EXPECT_EQ(m.NonPrimaryProduction.Total.ticks, 50001);
  EXPECT_EQ(m.NonPrimaryProduction.Share.ticks, 60001);
  EXPECT_EQ(m.TotalCapitalGains.Total.ticks, 170001) << "17H comes before 17A";
  EXPECT_EQ(m.NetCapitalGains.Total.ticks, 190001);
  EXPECT_EQ(m.NZFrankingCredits.Share.ticks, 280001);
  EXPECT_EQ(m.AccountHolders, "1");

  TSharesDownloadParser s(SharesLine);
  TSharesRecord sr;
  s.GetRecord(0, sr);
  EXPECT_EQ(sr.CompanyName, "Coastal Mining Ltd");
  // This is the share of 90.00; the total of 180.00 is in the field before it.
  EXPECT_EQ(sr.ShareFrankingCredit.ticks, 900000);
  EXPECT_EQ(sr.AccountHolders, "2");

  TBabyBonusDownloadParser b(BabyLine);
  TBabyBonusRecord br;
  b.GetRecord(0, br);
  EXPECT_EQ(br.SpouseOtherNames, "");
  // The record keeps this date as the text that was sent, not as a day serial.
  EXPECT_EQ(br.ChildBirthDate, "12/Mar/2004");
  EXPECT_EQ(br.BaseYear, "2003");
  EXPECT_EQ(br.BaseYearTax.ticks, 65000000);
  EXPECT_THROW(TBabyBonusDownloadParser("").GetRecord(0, br), std::out_of_range);
  // Thirteen closed fields: the base-year tax stays empty.
  TBabyBonusDownloadParser shortLine(BabyLine.substr(0, BabyLine.size() - 8));
  // The eight characters cut off are 6500.00 and its bar. br still held 65000000 from the full
  // line, so the zero below also shows that the old amount is overwritten.
  shortLine.GetRecord(0, br);
  EXPECT_EQ(br.BaseYearTax.ticks, 0);
}

// List rows are five cells wide, and a key counts only in the first cell of a row: an x in front
// moves key1 to the second cell, and both payments are missing. Cents are cut, not rounded, so
// 412.99 matches 412.
TEST_F(DownloadParsersTest, CentrelinkDefaultDifferences) {
  TCentrelinkDownloadParser p(CentrelinkLine + "\n" + "8|AGE PENSION|2006/07/01|2006/12/31|3100.99|0|0|0|AGE|");
  const std::string key1 = "NEWSTART ALLOWANCE from 01/07/2006 to 30/06/2007";
  const std::string key2 = "AGE PENSION from 01/07/2006 to 31/12/2006";
  struct Case {
    const char* name;
    StringList rows;
    int changed, missing;
  };
  // In the last case key2 opens the second row, which ends after one more cell. It counts as
  // neither changed nor missing; the one missing is key1.
  const Case cases[] = {
      {"unchanged, dollars cut", {key1, "5230", "412", "Y", "1", key2, "3100", "0", "Y", "2"}, 0, 0},
      {"taxable changed", {key1, "5231", "412", "Y", "1", key2, " 3100 ", "0", "Y", "2"}, 1, 0},
      {"withheld changed", {key1, "5230", "400", "Y", "1", key2, "3100", "0", "Y", "2"}, 1, 0},
      {"one missing", {key1, "5230", "412", "Y", "1"}, 0, 1},
      {"key only in a later column", {"x", key1, "5230", "412", "1"}, 0, 2},
      {"row cut short", {"a", "b", "c", "d", "e", key2, "1"}, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting from -1 shows that the call sets both counts itself.
    int changed = -1, missing = -1;
    p.CountDifferences(&c.rows, changed, nullptr, missing);
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(missing, c.missing);
  }
  int changed = -1, missing = -1;
  p.CountDifferences(nullptr, changed, nullptr, missing);
  EXPECT_EQ(missing, 2);
  int calls = 0;
  // The callback replaces the built-in comparison and runs for both records. It adds 1 and then 2,
  // so changed is 3 counted from zero. Missing stays 0 even with no list, as the callback leaves
  // it alone.
  p.CountDifferences(nullptr, changed,
                     [&](const TCentrelinkRecord&, const StringList*, int& ch, int&) { ch += ++calls; }, missing);
  EXPECT_EQ(changed, 3);
  EXPECT_EQ(missing, 0);
}

TEST_F(DownloadParsersTest, BankAndSharesDifferences) {
  TBankInterestDownloadParser bank(BankLine);
  const std::string key = "Harbour Bank 062000 12345678";
  struct Case {
    StringList rows;
    int changed, missing;
  };
  // A bank row is eight cells: the key, the share of interest, the share withheld and five more.
  // Shares are compared, not totals, and cents count here, so 122.81 is a change. An unreadable or
  // absent amount is a change too, not a missing row.
  const Case bankCases[] = {
      {{key, "122.80", "5", "", "", "", "", ""}, 0, 0},
      {{key, "122.81", "5", "", "", "", "", ""}, 1, 0},
      {{key, "122.80", "6", "", "", "", "", ""}, 1, 0},
      {{key, "n/a", "5", "", "", "", "", ""}, 1, 0},
      {{key}, 1, 0},
      {{"Other Bank 1", "122.80", "5", "", "", "", "", ""}, 0, 1},
      // A key with blanks around it is the key; of two rows of a key, the first is compared.
      {{" " + key + " ", "122.80", "5", "", "", "", "", ""}, 0, 0},
      {{key, "1.00", "5", "", "", "", "", "", key, "122.80", "5", "", "", "", "", ""}, 1, 0},
      {{key, "122.80", "5", "", "", "", "", "", key, "1.00", "5", "", "", "", "", ""}, 0, 0},
  };
  for (const auto& c : bankCases) {
    int changed = -1, missing = -1;
    bank.CountDifferences(&c.rows, changed, missing);
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(missing, c.missing);
  }

  TSharesDownloadParser shares(SharesLine);
  const std::string skey = "Coastal Mining Ltd X0012345678";
  auto row = [&](const char* u, const char* f, const char* c, const char* w) {
    return StringList{skey, u, f, c, w, "", "", "", "", "", "", ""};
  };
  // A share row is twelve cells with four amounts after the key. Records are counted, not cells:
  // four differing amounts make one change, and so does 0.01 withheld alone.
  const Case shareCases[] = {
      {row("0.5", "210", "90.00", "0"), 0, 0},
      {row("0.6", "211", "91", "1"), 1, 0},
      {row("0.5", "210", "90.00", "0.01"), 1, 0},
      {{}, 0, 1},
  };
  for (const auto& c : shareCases) {
    int changed = -1, missing = -1;
    shares.CountDifferences(&c.rows, changed, missing);
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(missing, c.missing);
  }
}

// Both sides of this comparison are worksheets, 1401 against 799. The parser holds one record, yet
// two are reported missing, one for each row of 1401.
TEST_F(DownloadParsersTest, ManagedFundsDifferencesCompareWorksheets) {
  // The fields are filled between the load and the save, which puts them in the row with that key.
  auto putRow = [](int worksheet, int key, int link, Extended income) {
    LoadWorksheetRow(worksheet, key);
    SetFieldStr(710, "Growth Fund");
    SetFieldVal(711, income);
    SetFieldVal(713, 5);
    SetFieldVal(725, link);
    SaveWorksheetRow(worksheet, key);
  };
  TManagedFundsDownloadParser p(FundsLine());
  putRow(1401, 1, 11, 1200.40);
  putRow(1401, 2, 12, 300);
  SetFieldVal(2156, 2);
  int changed = -1, missing = -1;
  p.CountDifferences(changed, missing);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(missing, 2) << "the return has no distributions";

  // Rows pair up by field 725, not by their key. Key 1 here has link 12 and meets row 2 of 1401,
  // 301 against 300; key 2 has link 11, where 1200.90 and 1200.40 both floor to 1200.
  putRow(799, 1, 12, 301);      // changed
  putRow(799, 2, 11, 1200.90);  // the same once floored to dollars
  p.CountDifferences(changed, missing);
  EXPECT_EQ(changed, 1);
  EXPECT_EQ(missing, 0);
}

// The claim in the first child row against the downloaded one: names, codes and dates
// as texts (dates normalised), the base-year amounts in whole dollars.
TEST_F(DownloadParsersTest, BabyBonusDifferencesAgainstTheFirstChildRow) {
  // The month name becomes a number for the comparison, so 12/March/2004 equals 12/03/2004 in the
  // row, and 42000.40 equals 42000.
  const TBabyBonusDownloadParser p(
      "BabyBonus|Sam|Lee|Citizen|Alex||Citizen||12/March/2004|13/March/2004||2003|42000.40|6500.00|");
  int changed = -1, missing = -1;
  p.CountDifferences(changed, missing);
  EXPECT_EQ(changed, 0);
  EXPECT_EQ(missing, 1) << "no child row yet";

  // Writes the complete matching row first, so one case's change does not carry over to the next.
  // fill has to run before the save, or its change would miss the stored row.
  auto row = [](const std::function<void()>& fill) {
    LoadWorksheetRow(18, 1);
    for (auto [field, text] : std::initializer_list<std::pair<int, const char*>>{
             {712, "Sam"}, {713, "Lee"}, {710, "Citizen"}, {726, "Alex"}, {725, "Citizen"},
             {714, "12/03/2004"}, {715, "13/03/2004"}, {719, "2003"}})
      SetFieldStr(field, text);
    SetFieldVal(721, 42000);
    SetFieldVal(722, 6500);
    fill();
    SaveWorksheetRow(18, 1);
  };
  struct Case {
    const char* what;
    std::function<void()> change;
    int changed;
  };
  const Case cases[] = {
      {"as downloaded", [] {}, 0},
      {"another given name", [] { SetFieldStr(712, "Samuel"); }, 1},
      {"another date of birth", [] { SetFieldStr(714, "11/03/2004"); }, 1},
      {"another income, and another tax: one change", [] { SetFieldVal(721, 41000); SetFieldVal(722, 1); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    row(c.change);
    p.CountDifferences(changed, missing);
    EXPECT_EQ(changed, c.changed);
    EXPECT_EQ(missing, 0);
  }
  EXPECT_EQ(WorksheetMaxRowKey(18), 1) << "the row is only read";
}

}  // namespace downloadparserstest_cpp
}  // namespace ovix
