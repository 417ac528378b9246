// Writing downloaded pre-fill data into the return: the tables and worksheets each source
// fills, the rows an earlier download left, the counts, and the status of each source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lodgment/ServerCommunication.h"
#include "prefill/ChildCareDownload.h"
#include "prefill/HicDataParser.h"
#include "prefill/PrePopulator.h"
#include "prefill/PrefillDownload.h"
#include "store/Currency.h"
#include "store/FieldStore.h"
#include "store/ManagedFundRows.h"
#include "store/ReviewList.h"
#include "store/Worksheets.h"
#include "support/Fakes.h"
#include "support/SavedReturnDoubt.h"

namespace ovix {
namespace prepopulatortest_cpp {

using Cells = std::vector<std::string>;

// Field store, review lists and server session are global, so they are prepared before each test
// and dropped after it; otherwise one test's rows and reviews would show up in the next.
class PrePopulatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    TReviewManager::FreeLists();
    RegisterReviewItems();
    settings.values["Support/HelpDeskPhone"] = "1300 555 010";
  }
  void TearDown() override {
    TReviewManager::FreeLists();
    ResetServerSession();
    FreeFieldStore();
  }
  static Cells List(int field) {
    const StringList* l = GetFieldLst(field);
    return l ? *l : Cells{};
  }
  static void SetList(int field, const Cells& cells) {
    ResetFieldAs(field, dtList);
    SetFieldLst(field, std::make_unique<StringList>(cells));
  }
  // The value of a field in a saved worksheet row, as text.
  static std::string RowText(int worksheet, int row, int field) {
    // The fields of a worksheet hold one row at a time: the row is loaded into them, read, and
    // saved back under the same number, so each load is paired with a save.
    LoadWorksheetRow(worksheet, row);
    const std::string text = FieldAsText(field);
    SaveWorksheetRow(worksheet, row);
    return text;
  }
  static Extended RowValue(int worksheet, int row, int field) {
    LoadWorksheetRow(worksheet, row);
    const Extended v = GetFieldVal(field);
    SaveWorksheetRow(worksheet, row);
    return v;
  }
  testing::FakeSettings settings;
};

const std::string Savings = "BankInterest|Harbour Bank|Everyday Saver|062000 12345678|Savings|245.60|122.80|0.00|0.00|2|\r\n";
const std::string TermDeposit = "BankInterest|Harbour Bank|Term Deposit|062000 99887766|TD|80.00|80.00|24.50|24.50|1|\r\n";

TEST_F(PrePopulatorTest, ADownloadOfBankInterestReplacesTheDownloadedRowsAndKeepsTheUsers) {
  // A row the user typed, and two left by an earlier download (one marked in lower case).
  SetList(409, {"Old download", "10.00", "0.00", "Y", "1", "10.00", "0.00", "0",      //
                "My own account", "55.00", "0.00", "", "", "", "", "",             //
                "Older download", "5.00", "0.00", "y", "1", "5.00", "0.00", "0"});
  // A row has eight cells and the fourth tells whose it is: Y or y marks a downloaded row, which
  // is removed, and a blank marks the user's, which stays. New rows go behind it with the share
  // first and the total further back, 122.80 and then 245.60.
  TPrePopulator::PopulateBankInterest(409, Savings + TermDeposit);
  EXPECT_EQ(List(409), (Cells{"My own account", "55.00", "0.00", "", "", "", "", "",
                              "Harbour Bank 062000 12345678", "122.80", "0.00", "Y", "2", "245.60", "0.00", "0",
                              "Harbour Bank 062000 99887766", "80.00", "24.50", "Y", "1", "80.00", "24.50", "0"}));
  EXPECT_EQ(GetFieldInt(2284), 2);
  EXPECT_EQ(GetFieldInt(2282), 1) << "joint accounts";
  EXPECT_EQ(GetFieldInt(2283), 1) << "single accounts";
  // 55.00 + 122.80 + 80.00 is 257.80, kept as 257: the cents are dropped, not rounded. The total
  // of the second column, in field 74, keeps its cents.
  EXPECT_EQ(GetFieldVal(73), 257) << "the interest total follows the table, in whole dollars";
  EXPECT_NEAR(GetFieldVal(74), 24.50, 1e-9);

  // The same download again leaves one copy of each downloaded account.
  TPrePopulator::PopulateBankInterest(409, Savings + TermDeposit);
  // Three rows of eight cells, the user's and two downloaded ones. A second pass that only
  // appended would give 40.
  EXPECT_EQ(List(409).size(), 24u);
}

TEST_F(PrePopulatorTest, ADownloadOfSharesIsMarkedInItsSixthCell) {
  // A share row has twelve cells, and its mark stands in the sixth because four amounts come
  // before it where an interest row has two.
  SetList(508, {"Earlier", "1.00", "2.00", "3.00", "0.00", "Y", "1", "1.00", "2.00", "3.00", "0.00", "0"});
  TPrePopulator::PopulateShares(
      508, "ShareDividend|Coastal Mining Ltd|J CITIZEN|X0012345678|10.00|5.00|420.00|210.00|180.00|90.00|0.00|0.00|2|");
  // The name joins the company and X0012345678; J CITIZEN is not carried over. Of each pair the
  // share goes before the mark and the total behind the number of holders: 5.00, 210.00, 90.00,
  // 0.00 and then 10.00, 420.00, 180.00, 0.00.
  EXPECT_EQ(List(508), (Cells{"Coastal Mining Ltd X0012345678", "5.00", "210.00", "90.00", "0.00", "Y", "2", "10.00",
                              "420.00", "180.00", "0.00", "0"}));
  EXPECT_EQ(GetFieldInt(2290), 1);
  EXPECT_EQ(GetFieldInt(2288), 1);
  EXPECT_EQ(GetFieldInt(2289), 0);
  EXPECT_NEAR(GetFieldVal(76), 210.0, 1e-9) << "franked amounts into the item's total";
}

// A record that cannot be written stops the download before anything changes: the table,
// its earlier downloaded rows and the counts stay as they were.
TEST_F(PrePopulatorTest, ARecordThatCannotBeWrittenLeavesTheTableAsItWas) {
  const Cells before = {"Old download", "10.00", "0.00", "Y", "1", "10.00", "0.00", "0"};
  struct Case {
    const char* what;
    std::string text;
  };
  // Each text puts a readable record before the faulty one. A writer that handled them one at a
  // time would have changed the table before reaching the fault, so all records have to be read
  // first.
  const Case cases[] = {
      {"holders not a whole number", Savings + "BankInterest|B|Acc|9|X|1.00|1.00|0.00|0.00|2.5|"},
      {"holders missing", Savings + "BankInterest|B|Acc|9|X|1.00|1.00|0.00|0.00|"},
      {"an amount that does not read", Savings + "BankInterest|B|Acc|9|X|1,000.00|1.00|0.00|0.00|1|"},
      {"a line of another source", Savings + "ShareDividend|A|B|C|1|1|1|1|1|1|1|1|1|"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetList(409, before);
    SetFieldInt(2284, 7);
    EXPECT_ANY_THROW(TPrePopulator::PopulateBankInterest(409, c.text));
    EXPECT_EQ(List(409), before);
    EXPECT_EQ(GetFieldInt(2284), 7);
  }
  try {
    TPrePopulator::PopulateBankInterest(409, Savings + "BankInterest|Bank|Acc|9|X|1.00|1.00|0.00|0.00|two|");
    ADD_FAILURE() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_NE(std::string(e.what()).find("Bank 9"), std::string::npos) << "names the account: " << e.what();
  }
}

TEST_F(PrePopulatorTest, CentrelinkPaymentsAreWrittenInWholeDollarsByTheTablesWriter) {
  SetList(401, {"My own payment", "100", "0", "", "", "Earlier download", "5", "0", "Y", "0"});
  const std::string payments =
      "1|NEWSTART ALLOWANCE|2006/07/01|2007/06/30|5230.99|412.50|0.00|0.00|NSA|\r\n"
      "2|YOUTH ALLOWANCE|2006/07/01|2006/09/30|-0.50|0.00|0.00|0.00|YAL|\r\n";
  TPrePopulator::PopulateCentrelink(401, 5, nullptr, payments);
  // Cents are cut toward zero: 5230.99 becomes 5230 and -0.50 becomes 0, where rounding down would
  // give -1. The dates turn from 2006/07/01 into 01/07/2006 inside the row's name.
  EXPECT_EQ(List(401), (Cells{"My own payment", "100", "0", "", "",                                       //
                              "NEWSTART ALLOWANCE from 01/07/2006 to 30/06/2007", "5230", "412", "Y", "0",  //
                              "YOUTH ALLOWANCE from 01/07/2006 to 30/09/2006", "0", "0", "Y", "0"}));
  EXPECT_EQ(GetFieldInt(2291), 2);
  EXPECT_NEAR(GetFieldVal(65), 100 + 5230, 1e-9) << "item 5's taxable total";
  EXPECT_NEAR(GetFieldVal(64), 412, 1e-9) << "and its tax withheld";

  // The other income table takes its own writer; its count is its own.
  TPrePopulator::PopulateCentrelink(847, 5, [](StringList& list, const TCentrelinkRecord& r) {
    list.insert(list.end(), {r.PaymentType, "O", "1", "Y", "0"});
  }, "3|EDUCATION ENTRY PAYMENT|2006/09/01|2006/09/30|208.00|0.00|0.00|0.00|EEP|");
  EXPECT_EQ(List(847), (Cells{"EDUCATION ENTRY PAYMENT", "O", "1", "Y", "0"}));
  EXPECT_EQ(GetFieldInt(2293), 1);
  EXPECT_EQ(GetFieldInt(2291), 2);
}

std::string FundLine(const std::string& account, const std::string& share12U, const std::string& share12Q) {
  // The line has twelve pairs of total and share between the account and the number of holders.
  // Callers choose just the shares of 12U and 12Q; the 40.60 of 17H and the 20.30 of 17A are
  // fixed, so a test can look for them.
  std::string s = "ManagedFundDistribution|Harbour Funds|Growth Fund|" + account + "|";
  // 12U, 12Y, 12Q, 12R, 12S, 12A, 17H, 17A, 19E, 19M, 19O, 19F: total then share.
  const std::string pairs[12][2] = {{"100.00", share12U}, {"0.00", "0.00"}, {"9.00", share12Q}, {"0.00", "0.00"},
                                    {"0.00", "0.00"},     {"0.00", "0.00"}, {"40.60", "40.60"}, {"20.30", "20.30"},
                                    {"0.00", "0.00"},     {"0.00", "0.00"}, {"0.00", "0.00"},   {"0.00", "0.00"}};
  for (const auto& p : pairs) s += p[0] + "|" + p[1] + "|";
  return s + "2|\r\n";
}

TEST_F(PrePopulatorTest, ManagedFundsReplaceTheEarlierDownloadAndKeepTheUsersStatements) {
  // The user's own statement, then three from an earlier download.
  LoadWorksheetRow(ManagedFundWorksheet, 1);
  SetFieldStr(710, "My fund");
  SetFieldVal(711, 500);
  SaveWorksheetRow(ManagedFundWorksheet, 1);
  TPrePopulator::PopulateManagedFunds(FundLine("A1", "1.00", "1.00") + FundLine("A2", "1.00", "1.00") +
                                      FundLine("A3", "1.00", "1.00"));
  ASSERT_EQ(WorksheetMaxRowKey(ManagedFundWorksheet), 4);

  // Three downloaded statements give way to two. With fewer new ones than old, a row left behind
  // would show in the count: the user's one plus two is 3.
  TPrePopulator::PopulateManagedFunds(FundLine("B1", "-10.50", "3.45") + FundLine("B2", "7.00", "0.00"));
  EXPECT_EQ(WorksheetMaxRowKey(ManagedFundWorksheet), 3);
  EXPECT_EQ(RowText(ManagedFundWorksheet, 1, 710), "My fund");
  EXPECT_EQ(RowText(ManagedFundWorksheet, 2, 710), "(Downloaded) Harbour Funds B1");
  EXPECT_EQ(RowText(ManagedFundWorksheet, 2, 725), "1");
  EXPECT_EQ(RowText(ManagedFundWorksheet, 3, 725), "2");
  EXPECT_EQ(GetFieldInt(2156), 2);
  // Worksheet 1401 holds the downloaded statements alone, so its row 1 belongs to row 2 of the
  // managed fund worksheet, behind the user's own. Field 725 carries that number, 1 and 2, and the
  // review keys below use it too.
  EXPECT_EQ(WorksheetMaxRowKey(1401), 2);
  // Whole-dollar labels are floored in the return's statement and kept exact in the
  // downloaded one; amounts with cents are exact in both.
  EXPECT_NEAR(RowValue(ManagedFundWorksheet, 2, 711), -11, 1e-9);
  // This is the exact value behind the -11 above. A negative amount tells flooring from the
  // cutting of cents used for Centrelink payments, which would have given -10.
  EXPECT_NEAR(RowValue(1401, 1, 711), -10.50, 1e-9);
  EXPECT_NEAR(RowValue(ManagedFundWorksheet, 2, 713), 3.45, 1e-9);
  EXPECT_NEAR(RowValue(1401, 1, 713), 3.45, 1e-9);
  // 17A is the net capital gain of the line's second capital gains pair.
  EXPECT_NEAR(RowValue(ManagedFundWorksheet, 2, 717), 20, 1e-9);
  EXPECT_NEAR(RowValue(ManagedFundWorksheet, 2, 718), 40, 1e-9);
  EXPECT_EQ(RowText(ManagedFundWorksheet, 2, 739), "Harbour Funds B1");
  EXPECT_EQ(RowText(ManagedFundWorksheet, 2, 740), "Growth Fund");
  EXPECT_EQ(GetFieldInt(2287), 2);
  EXPECT_EQ(GetFieldInt(2285), 2) << "two holders each";
  EXPECT_EQ(GetFieldInt(2286), 0);
  // Each downloaded statement waits for its review.
  EXPECT_TRUE(ScreenNeedsReview("TQManagedFunds02"));
  EXPECT_TRUE(LookupScreenNeedsReview(ManagedFundReviewKey("1")));
  EXPECT_TRUE(LookupScreenNeedsReview(ManagedFundReviewKey("2")));
  EXPECT_FALSE(DownloadedFundsReviewed());
}

TEST_F(PrePopulatorTest, ManagedFundsThatCannotBeWrittenLeaveTheStatementsAsTheyWere) {
  TPrePopulator::PopulateManagedFunds(FundLine("A1", "1.00", "1.00"));
  const std::string before = WorksheetDumpText(ManagedFundWorksheet);
  std::string bad = FundLine("B1", "1.00", "1.00");
  // The last "2|" of a line is its number of holders, so searching from the end changes that field
  // and no amount.
  bad.replace(bad.rfind("2|"), 2, "x|");
  EXPECT_THROW(TPrePopulator::PopulateManagedFunds(FundLine("B0", "1.00", "1.00") + bad), EConvertError);
  EXPECT_EQ(WorksheetDumpText(ManagedFundWorksheet), before);
  EXPECT_EQ(GetFieldInt(2156), 1);
}

// The status of one source, as a download reply gives it.
TEST_F(PrePopulatorTest, TheStatusOfASourceSaysWhetherItsDataIsNew) {
  const std::string advice = " - Please try again. Call the IT Help Desk on 1300 555 010 if the problem persists.";
  struct Case {
    const char* what;
    const char* code;
    const char* storedDate;  // nullptr: never downloaded
    std::string status;
    std::string text;
    bool flag;
    const char* dateAfter;
  };
  // A status is a code, a message and a date with bars between. With code 0 the data is new if no
  // date is stored or the date is later than the stored one, time of day included: 20/07/2007
  // 10:00:00 beats 20/07/2007. "No Date" is stored as 15/12/1069, so the same status again
  // compares equal and counts as old.
  const Case cases[] = {
      {"first Centrelink data", "CL", nullptr, "0|Data available|No Date",
       "Data downloaded. View by clicking the Preview or Print button.", true, "15/12/1069"},
      {"first baby bonus data", "BB", nullptr, "0|x|20/07/2007", "Data downloaded. Not available for preview or print.",
       true, "20/07/2007"},
      {"first interest", "BI", nullptr, "0|x|20/07/2007 9:15:00 AM", "Data downloaded.", true, "20/07/2007 9:15:00 AM"},
      {"the same data again", "CL", "15/12/1069", "0|Data available|No Date", "No updated data available.", false,
       "15/12/1069"},
      {"an earlier date", "SD", "21/07/2007", "0|x|20/07/2007", "No updated data available.", false, "21/07/2007"},
      {"newer Centrelink data", "CL", "20/07/2007", "0|x|21/07/2007",
       "Updated data downloaded. View by clicking the Preview or Print button. Review your data and delete any "
       "duplicated records.",
       true, "21/07/2007"},
      {"newer child care data", "CCR", "20/07/2007", "0|x|20/07/2007 10:00:00", "Updated data downloaded. Review your data.",
       true, "20/07/2007 10:00:00"},
      {"newer dividends", "SD", "20/07/2007", "0|x|21/07/2007",
       "Updated data downloaded. Review your data and delete any duplicated records.", true, "21/07/2007"},
      {"a failure with a message", "MFD", "20/07/2007", "1|No data available|No Date", "No data available", false,
       "20/07/2007"},
      {"a failure without a message", "BI", nullptr, "3001| |No Date", "Download failed - Code 3001" + advice, false,
       ""},
      {"a status without any bar", "BB", nullptr, "77", "Download failed - Code 77" + advice, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TPrefillSource* s = SourceByCode(c.code);
    ASSERT_NE(s, nullptr);
    ClearField(s->dateField);
    if (c.storedDate) SetFieldStr(s->dateField, c.storedDate);
    // The flag starts at the opposite of what is expected, so it has to be written in both
    // directions to pass. The date is cleared or set first because several cases use the same
    // source.
    SetFieldCheckState(s->flagField, !c.flag);
    TPrePopulator::SourceFieldNumbers(c.status, c.code);
    // A status without a bar makes find return npos, and substr then takes the whole text: "77" is
    // its own code.
    EXPECT_EQ(GetFieldStr(s->resultField), c.status.substr(0, c.status.find('|')));
    EXPECT_EQ(GetFieldStr(s->textField), c.text);
    EXPECT_EQ(FieldChecked(s->flagField), c.flag);
    EXPECT_EQ(GetFieldStr(s->dateField), c.dateAfter);
  }
}

TEST_F(PrePopulatorTest, AStatusWhoseDateDoesNotReadFailsAfterItsCodeWasKept) {
  // The code is written before the date is read, so the exception leaves 2202 filled and 2219
  // null. A caller that wants all or nothing has to undo that itself.
  EXPECT_THROW(TPrePopulator::SourceFieldNumbers("0|Data available|sometime", "BI"), EConvertError);
  EXPECT_EQ(GetFieldStr(2202), "0");
  EXPECT_TRUE(IsNull(2219));
  // 31 February is refused and not carried over into March.
  EXPECT_THROW(TPrePopulator::WorkOutStatus("0|x|31/02/2007", "BI", ""), EConvertError);
  // An unknown source records nothing.
  TPrePopulator::SourceFieldNumbers("0|x|20/07/2007", "XX");
  for (int f = 2200; f <= 2234; ++f)
    if (f != 2202) { EXPECT_TRUE(IsNull(f)) << f; }
}

// The tenth value behind the record name is empty here and a date in the next record. A Claimant
// is written with it empty and refused with it filled; a Transfer is refused with it empty.
const std::string Baby = "BabyBonus|Sam|Lee|Citizen|Alex||Citizen||12/March/2004|13/March/2004||2003|42000.40|6500.00|";
const std::string BabyWithSpouse =
    "BabyBonus|Sam|Lee|Citizen|Alex||Citizen||12/March/2004|13/March/2004|03/February/1975|2003|42000.00|6500.00|";

TEST_F(PrePopulatorTest, ABabyBonusClaimIsWrittenIntoTheFirstChildRow) {
  SetFieldStr(1494, "Claimant");
  TPrePopulator::PopulateBabyBonus(1493, Baby);
  EXPECT_TRUE(FieldChecked(2279));
  // The list keeps all thirteen values, with their cents and with month names turned into numbers,
  // 12/March/2004 into 12/03/2004. BabyBonusSessionValues follows the same order, so its index 7
  // is the eighth cell.
  EXPECT_EQ(List(1493), (Cells{"Sam", "Lee", "Citizen", "Alex", "", "Citizen", "", "12/03/2004", "13/03/2004", "",
                               "2003", "42000.40", "6500.00"}));
  EXPECT_EQ(BabyBonusSessionValues[7], "12/03/2004");
  const std::pair<int, const char*> row[] = {{712, "Sam"},        {713, "Lee"}, {710, "Citizen"},
                                             {726, "Alex"},       {725, "Citizen"},
                                             {714, "12/03/2004"}, {715, "13/03/2004"}, {719, "2003"}};
  for (const auto& [field, text] : row) EXPECT_EQ(RowText(18, 1, field), text) << field;
  // The base-year amounts in whole dollars, as their boxes show them and the claim is
  // lodged: their text holds digits only.
  EXPECT_EQ(RowValue(18, 1, 721), 42000);
  EXPECT_EQ(RowText(18, 1, 721), "42000");
  EXPECT_EQ(RowText(18, 1, 722), "6500");
  for (const char* key : {"TQBB_08", "TQBB_03", "TQBB_18"}) EXPECT_TRUE(ScreenNeedsReview(key)) << key;
}

// What the downloads write opens again without a question: a return filled by every source
// of the pre-fill download (amounts below zero among them, as a source may send them), the
// child care details and the Medicare statement's rows, saved and opened again. Each cell
// holds what its column keeps (the number of account holders as the number it reads as,
// however the source wrote it), and each worksheet row the fields its worksheet keeps.
TEST_F(PrePopulatorTest, EveryDownloadedRowOpensAgainWithoutAQuestion) {
  testing::FakeDialogs dialogs;
  SetFieldStr(1, "123 456 782");
  TPrePopulator::PopulateBankInterest(
      409, Savings + TermDeposit +
               "BankInterest|Harbour Bank|Adjustment|062000 5|Savings|-12.40|-12.40|-0.50|-0.50|+2|");
  TPrePopulator::PopulateShares(
      508,
      "ShareDividend|Coastal Mining Ltd|J CITIZEN|X0012345678|10.00|5.00|420.00|210.00|180.00|90.00|0.00|0.00|2|\r\n"
      "ShareDividend|Reef Ltd|J CITIZEN|X0099|-4.00|-4.00|0.00|0.00|0.00|0.00|0.00|0.00|01|");
  const std::string payments =
      "1|NEWSTART ALLOWANCE|2006/07/01|2007/06/30|5230.99|412.50|0.00|0.00|NSA|\r\n"
      "2|YOUTH ALLOWANCE|2006/07/01|2006/09/30|-20.50|-3.00|0.00|0.00|YAL|\r\n";
  TPrePopulator::PopulateCentrelink(401, 5, nullptr, payments);
  TPrePopulator::PopulateCentrelink(402, 5, nullptr, payments);
  TPrePopulator::PopulateCentrelink(847, 5, WriteOtherIncomeRow, payments);
  TPrePopulator::PopulateManagedFunds(FundLine("111", "-20.00", "3.00") + FundLine("222", "40.00", "4.00"));
  SetFieldStr(1494, "Claimant");
  TPrePopulator::PopulateBabyBonus(1493, Baby);
  SetFieldFirstLine(2081, "Child|4001234567|Citizen|Sam|Lee|12.50|5230.00|5230.00|\r\n"
                          "Child|4001234568|Citizen|Alex||-3.50|-100.00|0.00|");
  ParseChildCareDownload();
  StringList& expenses = ListFieldStrings(500);
  // The second charge is below zero, and with the fixed benefit its net amount is -35.50 - 85.55 =
  // -121.05, so negative amounts reach two cells of that row.
  for (const Extended charge : {120.0L, -35.5L}) {
    THicExpenseDetails d;
    d.PatientName = "Jo";
    d.ServiceType = "GP consultation";
    d.Charge = Currency::FromExtended(charge);
    d.BenefitPaid = Currency::FromExtended(85.55L);
    d.NetAmount = Currency::FromExtended(charge - 85.55L);
    // Rows have four cells, so size / 4 + 1 is the number of the next row: 1 for the empty table,
    // then 4 / 4 + 1 = 2.
    const auto row = HicExpenseRow(static_cast<long long>(expenses.size() / 4 + 1), d);
    expenses.insert(expenses.end(), row.begin(), row.end());
  }
  EXPECT_EQ(testing::DoubtOfSavedReturn(dialogs, "123456782"), "");
  ASSERT_EQ(List(409).size(), 24u) << "the downloaded rows are what opened";
  // Third row of eight cells, fifth cell: 2 * 8 + 4 = 20, where the source wrote "+2". In the
  // share table 12 + 6 = 18 is the second row's seventh cell, where it wrote "01".
  EXPECT_EQ(List(409)[20], "2");
  EXPECT_EQ(List(508)[18], "1");
}

TEST_F(PrePopulatorTest, ABabyBonusRecordOfTheOtherKindOfClaimWritesNothing) {
  struct Case {
    const char* kind;
    const std::string* text;
  };
  const Case cases[] = {{"Claimant", &BabyWithSpouse}, {"Transfer", &Baby}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    SetFieldStr(1494, c.kind);
    // These three are planted as leftovers; a refused record must clear them and not just leave
    // them unfilled.
    SetFieldChecked(2279);
    SetFieldStr(1491, "x");
    SetList(1493, {"kept"});
    TPrePopulator::PopulateBabyBonus(1493, *c.text);
    EXPECT_FALSE(FieldChecked(2279));
    EXPECT_TRUE(IsNull(1491));
    EXPECT_TRUE(IsNull(1493));
    EXPECT_EQ(RowText(18, 1, 712), std::string()) << "no names written";
  }
  // A transfer's child row exists whatever the record said.
  EXPECT_EQ(WorksheetMaxRowKey(18), 1);
}

TEST_F(PrePopulatorTest, ABabyBonusTextThatDoesNotReadChangesNothing) {
  SetFieldStr(1494, "Transfer");
  // An empty text, one that stops early and one with another record name. The kind is Transfer
  // because that one gets a child row even for a record of the wrong kind, as the test above
  // shows; a text that does not read must stop before that row is made.
  for (const char* text : {"", "BabyBonus|Sam|Lee|", "Baby|Sam|Lee|Citizen|Alex||Citizen||1/March/2004|||2003|1|1|"}) {
    SCOPED_TRACE(text);
    EXPECT_ANY_THROW(TPrePopulator::PopulateBabyBonus(1493, text));
    EXPECT_EQ(WorksheetMaxRowKey(18), 0) << "not even the transfer's row";
    EXPECT_TRUE(BabyBonusSessionValues[0].empty());
  }
}

}  // namespace prepopulatortest_cpp
}  // namespace ovix
