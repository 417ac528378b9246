#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "prefill/RecordKeepingImport.h"
#include "store/FieldStore.h"
#include "store/ReviewList.h"
#include "store/Worksheets.h"
#include "support/Fakes.h"
#include "support/QuillbookTestFile.h"
#include "support/SavedReturnDoubt.h"

namespace ovix {
namespace recordkeepingimporttest_cpp {

namespace fs = std::filesystem;
using testing::EncryptQuillbookText;
using testing::kQuillbookKey123456789;
using testing::kQuillbookKey987654321;
using testing::QuillbookHeader;

std::string Pass(const char* tfn) {
  std::string pass = tfn;
  pass += "qulm7381";
  return pass;
}

// The cipher: our test tree's DES with the key worked out outside the program, at sizes
// around the block and the exporter's 1000-byte reads (992 text bytes make exactly 1000).
TEST(QuillbookCipherTest, DecryptsWhatTheExporterWrites) {
  for (std::size_t size : {0u, 1u, 7u, 8u, 9u, 983u, 984u, 992u, 3000u}) {
    std::string text;
    for (std::size_t i = 0; i < size; ++i) text += static_cast<char>('a' + i % 26);
    const std::string cipher = EncryptQuillbookText(text, kQuillbookKey123456789);
    EXPECT_EQ(DecryptQuillbookData(cipher, Pass("123456789")), text) << size;
  }
}

TEST(QuillbookCipherTest, WrongKeyOrDamageRaisesTheBadDataText) {
  const std::string cipher = EncryptQuillbookText(QuillbookHeader("123456789"), kQuillbookKey123456789);
  for (const std::string& bad : {cipher.substr(0, cipher.size() - 3), cipher.substr(0, 8)}) {
    try {
      DecryptQuillbookData(bad, Pass("123456789"));
      ADD_FAILURE() << "damaged data decrypted";
    } catch (const ECryptoError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("The data to be decrypted is invalid.", 0), 0u);
    }
  }
  EXPECT_THROW(DecryptQuillbookData(cipher, Pass("987654321")), ECryptoError);
  EXPECT_EQ(CryptoErrorText(0x80090016), "Keyset does not exist");
  EXPECT_EQ(CryptoErrorText(12345), "Error 12345");
}

struct LineCase {
  const char* line;
  int number;
  std::vector<std::string> fields;
};

TEST(QuillbookLineTest, SplitsRecordNumberAndFields) {
  const LineCase cases[] = {
      {",123456789,Ovix Quillbook Import File", 0, {"0", "2004", "123456789", "Ovix Quillbook Import File"}},
      {"3,\"Tips, meals\",150,20", 3, {"Tips, meals", "150", "20"}},
      {"13,Taxi,", 13, {"Taxi", ""}},
      {"13,a\"b\"c,\"\"", 13, {"abc", ""}},
      {"no comma here", -1, {"no comma here"}},
      {"x3,a", -1, {"a"}},
      {"", -1, {""}},
  };
  for (const auto& c : cases) {
    const TQuillbookRecord r = DecodeQuillbookLine(c.line);
    EXPECT_EQ(r.Number, c.number) << c.line;
    EXPECT_EQ(r.Fields, c.fields) << c.line;
  }
  EXPECT_EQ(SplitImportLines("a\r\nb\rc\nd\r\n"), (StringList{"a", "b", "c", "d"}));
  EXPECT_EQ(SplitImportLines("a\n\nb"), (StringList{"a", "", "b"}));
}

class RecordKeepingImportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    RegisterReviewItems();
    ASSERT_FALSE(dir_.empty());
  }
  void TearDown() override {
    TReviewManager::FreeLists();
    FreeFieldStore();
    fs::remove_all(dir_);
  }
  std::string Write(const std::string& text, const testing::QuillbookKey& key = kQuillbookKey123456789) {
    const std::string path = dir_ + "/export.ovix";
    testing::WriteBytes(path, EncryptQuillbookText(text, key));
    return path;
  }
  std::string MakeDir() {
    std::string t = (fs::temp_directory_path() / "ovix-qbk-XXXXXX").string();
    return mkdtemp(t.data()) ? t : std::string();
  }

  testing::FakeDialogs dialogs;
  testing::FakeSettings settings;
  std::string dir_ = MakeDir();
};

constexpr const char* kRental =
    "8,1 Beach Rd,,Manly,NSW,2095,01/07/2000,52.9,20000,500,"
    "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19\r\n";

TEST_F(RecordKeepingImportTest, WritesEveryKindOfRecordIntoTheReturn) {
  const std::string path = Write(QuillbookHeader("123 456 789") + "1,ignored\r\n" +
                                 "2,51824753556,Acme Pty Ltd,52000,12000,100,B,200\r\n"
                                 "3,Tips,150,20\r\n"
                                 "4,Big Bank,35.50,0\r\n"
                                 "5,Share Co,10,90,38.57,0\r\n"
                                 "9,Car A,1000,5000,0\r\n"
                                 "14,Uniform,120,C\r\n"
                                 "23,Dr Who,1800,1000,800\r\n" +
                                 kRental);
  ASSERT_TRUE(ImportQuillbookFile(path, "123456789"));
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(GetFieldStr(1), "123 456 789");
  EXPECT_EQ(*GetFieldLst(404),
            (StringList{"51 824 753 556", "Acme Pty Ltd", "52000", "100", "B", "200", "12000", ""}));
  EXPECT_EQ(*GetFieldLst(405), (StringList{"Tips", "150", "20"}));
  EXPECT_EQ(*GetFieldLst(409), (StringList{"Big Bank", "35.50", "0", "N", "N/A", "N/A", "N/A", "1"}));
  EXPECT_EQ(GetFieldLst(508)->size(), 12u);
  EXPECT_EQ(GetFieldLst(508)->back(), "1");
  EXPECT_EQ(*GetFieldLst(554), (StringList{"Car A", "1000", "5000", "0"}));
  EXPECT_TRUE(FieldChecked(831));
  EXPECT_EQ(*GetFieldLst(450), (StringList{"Uniform", "120"}));
  EXPECT_EQ(GetFieldStr(85), "C");
  EXPECT_EQ(GetFieldVal(56), 150);  // the allowances total follows the table
  for (const char* key : {"TQ03_07", "TQ03_11", "TQ09_02", "TQ17_02", "TQ21_02", "TQ21_03", "TQ23_03", "TQ40_01"}) {
    EXPECT_TRUE(ScreenNeedsReview(key)) << key;
  }
  EXPECT_FALSE(ScreenNeedsReview("TQ21_05"));
  // What the import wrote opens again without a question.
  EXPECT_EQ(testing::DoubtOfSavedReturn(dialogs, "123456789"), "");

  // The rental property: a new row of worksheet 4 with its sums and review lookups.
  ASSERT_EQ(WorksheetMaxRowKey(4), 1);
  LoadWorksheetRow(4, 1);
  EXPECT_EQ(GetFieldStr(710), "1 Beach Rd");
  EXPECT_EQ(GetFieldStr(712), "Manly");
  EXPECT_EQ(GetFieldVal(716), 52);
  EXPECT_EQ(GetFieldVal(719), 20500);
  EXPECT_EQ(GetFieldVal(720), 1);
  EXPECT_EQ(GetFieldVal(738), 19);
  EXPECT_EQ(GetFieldVal(739), 190);
  EXPECT_TRUE(LookupScreenNeedsReview("Q20|2403|1 Beach Rd"));
}

TEST_F(RecordKeepingImportTest, SecondRentalPropertyTakesTheNextRow) {
  ASSERT_TRUE(ImportQuillbookFile(Write(QuillbookHeader("123456789") + kRental + kRental), "123456789"));
  EXPECT_EQ(WorksheetMaxRowKey(4), 2);
}

// The totals of the tables a file fills, with rows whose sum is not the sum of their own
// rounded or cut figures (cents that add up to a dollar, lump sums whose 5 per cent is cut
// once, car claims rounded as their running total goes, halves that round to even), a row
// typed before the import, a start amount kept outside the table, payers beyond the fifth
// that add up in one box, a zero amount, and medical expenses with a refund above their cost
// and a row without a name.
TEST_F(RecordKeepingImportTest, TablesTotalTheirRowsAsAWhole) {
  SetFieldLst(405, std::make_unique<StringList>(StringList{"Bonus", "1000", "0"}));
  SetFieldVal(951, 10.40L);
  const std::string path = Write(QuillbookHeader("123456789") +
                                 "2,51824753556,First Co,52000,12000,100,B,199\r\n"
                                 "3,Tips,150,20\r\n"
                                 "2,51824753556,Second Co,1000,100,0,R,201\r\n"
                                 "2,51824753556,Third Co,2000,200,50,,0\r\n"
                                 "2,51824753556,Fourth Co,3000,300,0,T,0\r\n"
                                 "2,51824753556,Fifth Co,4000,400,0,T,0\r\n"
                                 "2,51824753556,Sixth Co,5000,500,0,T,0\r\n"
                                 "2,51824753556,Seventh Co,6000,600,0,B,0\r\n"
                                 "3,Meals,0,0\r\n"
                                 "4,Big Bank,35.55,0.25\r\n"
                                 "4,Small Bank,0.50,0.25\r\n"
                                 "4,Credit Union,0.96,0\r\n"
                                 "5,Share Co,10.60,90.70,38.87,0\r\n"
                                 "5,Other Co,0.50,0.40,0.20,1.5\r\n"
                                 "9,Car A,1001,R,2\r\n"
                                 "9,Car B,1001,R,1\r\n"
                                 "10,Car,30000,200,16000\r\n"
                                 "10,Van,20000,200,6000\r\n"
                                 "11,Car,6000,4501,10000,16000,365\r\n"
                                 "11,Ute,5500,1000,0,20000,365\r\n"
                                 "12,Car,1000,50.04\r\n"
                                 "12,Ute,1000,50.04\r\n"
                                 "13,Taxi,45\r\n"
                                 "13,Bus,12\r\n"
                                 "13,Train,0\r\n"
                                 "14,Uniform,120,C\r\n"
                                 "14,Laundry,30,P\r\n"
                                 "15,Fees,800\r\n"
                                 "15,Books,0\r\n"
                                 "16,Travel,250\r\n"
                                 "17,Fees,100\r\n"
                                 "18,Stationery,0\r\n"
                                 "19,Internet,99\r\n"
                                 "20,Union,0.30\r\n"
                                 "21,Phone,0.30\r\n"
                                 "22,Account fees,12\r\n"
                                 "22,Advice,0\r\n"
                                 "23,Dr Who,1800,1000,800\r\n"
                                 "23,Hospital,2500,100,0\r\n"
                                 "23,Pharmacy,100,150,0\r\n"
                                 "23,,50,0,7\r\n" +
                                 kRental);
  ASSERT_TRUE(ImportQuillbookFile(path, "123456789"));
  // The first five payers in their boxes, the others added up in the sixth; the lump sums
  // A, and 5 per cent of the lump sums B cut once (not 9 + 10).
  const std::pair<int, Extended> amounts[] = {
      {41, 12000}, {42, 52000}, {44, 100}, {45, 1000}, {47, 200}, {48, 2000}, {50, 300}, {51, 3000},
      {53, 400 + 500 + 600}, {54, 4000 + 5000 + 6000}, {58, 150}, {60, 20},
      // The allowances with the row typed before; interest and dividends in whole dollars of
      // their sums (37.01, 11.10, 91.10 and 39.07), the TFN amounts as they are.
      {56, 1150}, {55, 20}, {73, 37}, {74, 0.5L}, {75, 11}, {76, 91}, {77, 39}, {78, 1.5L},
      // The car claims: cents per kilometre rounded as the total runs (691, then 691 + 580.58),
      // the others rounded once (3287.67, 1500.33 + 333.33, 500.40 + 500.40), and item D1.
      {555, 1272}, {557, 3288}, {559, 1834}, {561, 1001}, {81, 1272 + 3288 + 1834 + 1001},
      // Travel, clothing, self-education and its item D4 (category A less what C, D and E
      // fall short of $250), other work expenses from their start amount (10.40 + 0.60),
      // interest and dividend deductions.
      {83, 57}, {84, 150}, {565, 800}, {567, 250}, {569, 100}, {573, 99}, {86, 250 + 100 + (800 - (250 - 199))},
      {591, 11}, {89, 12},
      // The medical expenses offset: 20 per cent of what the nets (800, 2400, -50 and 50)
      // come to above $1,500.
      {221, 340},
  };
  for (const auto& [field, amount] : amounts) EXPECT_EQ(GetFieldVal(field), amount) << field;
  EXPECT_FALSE(IsNotNull(571)) << "a zero total leaves its box empty";
  for (int field : {40, 43, 46, 49}) EXPECT_EQ(GetFieldStr(field), "51 824 753 556") << field;
  EXPECT_EQ(GetFieldStr(52), "See Attachments");
  EXPECT_EQ(GetFieldStr(1435), "R");
  EXPECT_EQ(GetFieldStr(82), "T");
  EXPECT_EQ(GetFieldStr(85), "P");
  // Each named medical row gets its net; the row without a name keeps the file's.
  EXPECT_EQ(*GetFieldLst(500), (StringList{"Dr Who", "1800", "1000", "800", "Hospital", "2500", "100", "2400", "Pharmacy",
                                           "100", "150", "-50", "", "50", "0", "7"}));
  LoadWorksheetRow(4, 1);
  EXPECT_EQ(GetFieldVal(719), 20500);
  EXPECT_EQ(GetFieldVal(739), 190);
}

// A file that decrypts but does not decode raises with a message and writes nothing, not
// even the records before the bad line.
TEST_F(RecordKeepingImportTest, MalformedFilesChangeNothing) {
  struct Case {
    std::string text;
    std::string message;
  };
  const std::string head = QuillbookHeader("123456789") + "3,Tips,150,20\r\n";
  const Case cases[] = {
      {head + "6,what\r\n", "Unknown record number 6 in data file"},
      {head + "no comma\r\n", "Error decoding file (line 3)"},
      {head + "3,Tips,150\r\n", "Error decoding file (line 3: record 3 has 2 fields instead of 3)"},
      {head + "2,1,2,3\r\n", "Error decoding file (line 3: record 2 has 3 fields instead of 7)"},
      {head + "8,1,2\r\n", "Error decoding file (line 3: record 8 has 2 fields instead of 28)"},
      {head + "3," + std::string(300, 'x') + ",1,2\r\n",
       "Error decoding file (line 3: a field is longer than 255 characters)"},
      {"3,Tips,150,20\r\n", "is not a valid import file"},
      {",123456789,Other Import File\r\n", "Error decoding file (line 1)"},
      {",123456789,x,Ovix Quillbook Import File\r\n", "is not a valid import file"},
      {QuillbookHeader("987654321") + "3,Tips,150,20\r\n", "holds the records of a different tax file number"},
  };
  for (const auto& c : cases) {
    SetFieldStr(1, "123456789");
    DataModified = false;
    const std::string path = Write(c.text);
    try {
      ImportQuillbookFile(path, "123456789", "mine.ovix");
      ADD_FAILURE() << "imported: " << c.text;
    } catch (const EImportFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
    EXPECT_FALSE(FieldHoldsList(405)) << c.text;
    EXPECT_EQ(GetFieldStr(1), "123456789");
    EXPECT_FALSE(ScreenNeedsReview("TQ03_11"));
    EXPECT_FALSE(DataModified) << c.text;
  }
  try {
    ImportQuillbookFile(Write("3,Tips,150,20\r\n"), "123456789", "mine.ovix");
  } catch (const EImportFileError& e) {
    EXPECT_STREQ(e.what(), "The selected file \"mine.ovix\" is not a valid import file");
  }
}

// A line holding a value the return cannot keep as the import would write it is refused as a
// malformed line is, naming the line and the value, and nothing of the file is written: an
// amount that no box of its column takes (more digits than the box, no amount at all, beyond
// what a number holds, below zero or zero with a minus sign, cents where the box takes whole
// dollars, more places than it takes, outside its range), an ABN that is none, and a text
// with a byte no box takes or written in UTF-8.
TEST_F(RecordKeepingImportTest, ALineWithAValueNoBoxTakesIsRefusedAndNothingIsWritten) {
  struct Case {
    std::string line;
    std::string why;
  };
  const std::string rental = "8,1 Beach Rd,,Manly,NSW,2095,01/07/2000,";
  const std::string expenses = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18";
  const Case cases[] = {
      {"4,Big Bank,99999999999999999999999999.99,0",
       "\"99999999999999999999999999.99\" is too long for its box, which takes at most 8 characters before the point"},
      {"4,Big Bank,123456789.00,0",
       "\"123456789.00\" is too long for its box, which takes at most 8 characters before the point"},
      {"4,Big Bank,1e308,0", "\"1e308\" is not an amount: its box takes digits and a point only"},
      {"5,Share Co,1e4000,0,0,0", "\"1e4000\" is not an amount: its box takes digits and a point only"},
      {"5,Share Co,10,NaN,0,0", "\"NaN\" is not an amount: its box takes digits and a point only"},
      {"23,Dr,inf,0,0", "\"inf\" is not an amount: its box takes digits only"},
      {"23,Dr,100,,-5", "\"-5\" is below zero, which its box does not take"},
      {"23,Dr,100,,-0", "\"-0\" is zero written with a minus sign, which its box does not take"},
      {"20,Union,-0.00", "\"-0.00\" is zero written with a minus sign, which its box does not take"},
      {"20,Union,-0.01", "\"-0.01\" is below zero, which its box does not take"},
      {"3,Tips,\"1,500\",20", "\"1,500\" is not an amount: its box takes digits only"},
      {"3,Tips, 150,20", "\" 150\" is not an amount: its box takes digits only"},
      {"2,51824753556,Acme,52000.50,0,0,R,0", "\"52000.50\" is not a whole number; its box takes whole numbers only"},
      {"2,51824753556,Acme,52000,123456789,0,R,0", "\"123456789\" is outside the range its box takes, 0 to 99999999"},
      {"20,Union,12.345", "\"12.345\" has more than the 2 places after the point its box takes"},
      {"9,Car,6000,R,1", "\"6000\" is outside the range its box takes, 0 to 5000"},
      {"12,Car,1000,100.50", "\"100.50\" is outside the range its box takes, 0 to 100"},
      {rental + "52,20000,500,1e308," + expenses, "\"1e308\" is not an amount: its box takes digits, and a minus sign "
                                                  "before them, only"},
      {rental + "52,123456789,500,1," + expenses,
       "\"123456789\" is too long for its box, which takes at most 8 characters"},
      {rental + "100,20000,500,1," + expenses, "\"100\" is too long for its box, which takes at most 2 characters"},
      {"2,12345678901,Acme,52000,0,0,R,0", "\"12 345 678 901\" is not an Australian business number"},
      {"3,Zo\xC3\xAB's tips,150,20", "the text \"Zo\xC3\xAB's tips\" is written in UTF-8, which the return does not keep"},
      {"3,Tips \x81\x9D\xFF,150,20", "the text \"Tips ??\xFF\" holds a character no box takes"},
      {std::string("3,Ti\0ps,150,20", 14), "the text \"Ti?ps\" holds a character no box takes"},
      {"3,Tips\tand meals,150,20", "the text \"Tips?and meals\" holds a character no box takes"},
      {"14,Uniform,120,C\x90", "the text \"C?\" holds a character no box takes"},
      {rental.substr(0, 2) + "1 Beach Rd\x8D" + rental.substr(12) + "52,20000,500,1," + expenses,
       "the text \"1 Beach Rd?\" holds a character no box takes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    SetFieldStr(1, "123456789");
    DataModified = false;
    try {
      ImportQuillbookFile(Write(QuillbookHeader("123456789") + "3,Tips,150,20\r\n" + c.line + "\r\n"), "123456789");
      ADD_FAILURE() << "imported";
    } catch (const EImportFileError& e) {
      EXPECT_EQ(std::string(e.what()), "Error decoding file (line 3: " + c.why + ")");
    }
    EXPECT_FALSE(FieldHoldsList(405));
    EXPECT_EQ(WorksheetMaxRowKey(4), 0);
    EXPECT_FALSE(ScreenNeedsReview("TQ03_11"));
    EXPECT_FALSE(DataModified);
  }
  // A TFN of the header with a byte no box takes would be kept in field 1.
  try {
    ImportQuillbookFile(Write(",123456789\x01,Ovix Quillbook Import File\r\n3,Tips,150,20\r\n"), "123456789");
    ADD_FAILURE() << "imported";
  } catch (const EImportFileError& e) {
    EXPECT_STREQ(e.what(), "Error decoding file (line 1: the text \"123456789?\" holds a character no box takes)");
  }
  EXPECT_EQ(GetFieldStr(1), "123456789");
}

// Values at the edge of what their boxes take are written, and the return saved with them
// opens without a question: the widest amounts, zero where a range starts above it, a minus
// sign where the box takes one, whole weeks cut from a fraction, and names in the letters of
// the return's own character set.
TEST_F(RecordKeepingImportTest, ValuesTheirBoxesTakeAreWrittenAndOpenWithoutAQuestion) {
  const std::string path =
      Write(QuillbookHeader("123456789") +
            "2,51824753556,Fran\xE7ois & Zo\xEB Pty,99999999,99999999,99999999,T,99999999\r\n"
            "4,Caf\xE9 Bank,99999999.99,0.5\r\n"
            "9,Car,5000,R,0\r\n"
            "12,Car,999999,100\r\n"
            "20,Union,99999.9\r\n"
            "8,1 Beach Rd,,Manly,NSW,2095,01/07/2000,52.9,99999999,-9999999,"
            "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19\r\n");
  ASSERT_TRUE(ImportQuillbookFile(path, "123456789"));
  EXPECT_EQ(*GetFieldLst(404), (StringList{"51 824 753 556", "Fran\xE7ois & Zo\xEB Pty", "99999999", "99999999", "T",
                                           "99999999", "99999999", ""}));
  EXPECT_EQ(*GetFieldLst(409), (StringList{"Caf\xE9 Bank", "99999999.99", "0.5", "N", "N/A", "N/A", "N/A", "1"}));
  LoadWorksheetRow(4, 1);
  EXPECT_EQ(GetFieldVal(716), 52);
  EXPECT_EQ(GetFieldVal(719), 99999999 - 9999999);
  ResetWorkingFields();
  EXPECT_EQ(testing::DoubtOfSavedReturn(dialogs, "123456789"), "");
}

TEST_F(RecordKeepingImportTest, WrongTfnShowsTheCodingErrorAndChangesNothing) {
  SetFieldStr(1, "987654321");
  DataModified = false;
  const std::string path = Write(QuillbookHeader("123456789") + "3,Tips,150,20\r\n");
  EXPECT_FALSE(ImportQuillbookFile(path, "987654321"));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].icon, platform::MsgIcon::Error);
  EXPECT_EQ(dialogs.shown[0].text.rfind("An error arose when coding.\rMessage : The data to be decrypted is invalid.", 0),
            0u);
  EXPECT_FALSE(FieldHoldsList(405));
  EXPECT_FALSE(DataModified);
}

// A file larger than an export can be (60 MB) is refused by the name the caller gives, as no
// valid import file, without a box of a file error or a failed decryption; nothing is written.
TEST_F(RecordKeepingImportTest, AFileLargerThanAnExportCanBeIsNoValidImportFile) {
  const std::string path = Write(QuillbookHeader("123456789") + "3,Tips,150,20\r\n");
  fs::resize_file(path, std::uintmax_t{60} << 20);  // sparse: quick to make
  SetFieldStr(1, "123456789");
  DataModified = false;
  try {
    ImportQuillbookFile(path, "123456789", "mine.ovix");
    ADD_FAILURE() << "imported";
  } catch (const EImportFileError& e) {
    EXPECT_STREQ(e.what(), "The selected file \"mine.ovix\" is not a valid import file");
  }
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{});
  EXPECT_FALSE(FieldHoldsList(405));
  EXPECT_FALSE(DataModified);
}

TEST_F(RecordKeepingImportTest, MissingNameFileOrTfnIsToldAndRefused) {
  const std::string path = Write(QuillbookHeader("123456789"));
  EXPECT_FALSE(ImportQuillbookFile("", "123456789"));
  EXPECT_FALSE(ImportQuillbookFile(dir_ + "/none.ovix", "123456789"));
  EXPECT_FALSE(ImportQuillbookFile(path, ""));
  EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{"Filename has not been set",
                                                       "The selected file \"" + dir_ + "/none.ovix\" does not exist.",
                                                       "TFN has not been set"}));
  EXPECT_EQ(dialogs.shown[0].icon, platform::MsgIcon::Information);
}

TEST_F(RecordKeepingImportTest, PassPhraseTextIsASetting) {
  settings.values["Import/QuillbookPassPhrase"] = "other";
  EXPECT_FALSE(ImportQuillbookFile(Write(QuillbookHeader("123456789")), "123456789"));
  settings.values.erase("Import/QuillbookPassPhrase");
  EXPECT_TRUE(ImportQuillbookFile(Write(QuillbookHeader("123456789")), "123456789"));
  (void)kQuillbookKey987654321;
}

}  // namespace recordkeepingimporttest_cpp
}  // namespace ovix
