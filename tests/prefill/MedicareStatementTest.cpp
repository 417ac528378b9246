// The Medicare statement download against the stand-in Fiscora library: the request, the
// statement written into the medical expenses table and the print rows, every result
// code's screen and message, and a statement that does not read.
#include <gtest/gtest.h>

#include "lodgment/ServerBridgeFixture.h"
#include "prefill/HicErrorCodes.h"
#include "prefill/MedicareStatement.h"
#include "store/FieldStore.h"
#include "store/Format.h"

namespace ovix {
namespace medicarestatementtest_cpp {

using testing::PeerProbe;

// Each case takes a code through HicErrorIndex to a table position and on through
// HicErrorNextSubScreen to a screen. 3052 and 5039 share position 13, so one position can serve
// several codes; 12345, 0 and -1 all land on 33, the entry for codes without a place of their own.
TEST(HicErrorCodesTest, EachCodeLeadsToItsScreen) {
  struct Case {
    std::int32_t code;
    int index;
    int next;
  };
  const Case cases[] = {
      {1007, 0, 20},  {3052, 13, 20}, {5039, 13, 20}, {6016, 22, -1}, {9649, 20, 2},  {6008, 19, 2},
      {6005, 14, 22}, {1005, 35, 22}, {5008, 34, 22}, {12345, 33, 2}, {-1, 33, 2},    {0, 33, 2},
  };
  for (const Case& c : cases) {
    const int index = HicErrorIndex(c.code);
    EXPECT_EQ(index, c.index) << c.code;
    EXPECT_EQ(HicErrorNextSubScreen[static_cast<std::size_t>(index)], c.next) << c.code;
  }
  // No code of the table is hidden behind an earlier entry.
  for (int i = 0; i < HicErrorCount; ++i) {
    const std::int32_t code = HicErrorCodes[static_cast<std::size_t>(i)];
    // Looking up the code at position i must give i back, which fails as soon as one code stands
    // in the table twice. Entries of -1 are left out because -1 is looked up as 33, as the cases
    // above show.
    if (code != -1) { EXPECT_EQ(HicErrorIndex(code), i) << code; }
  }
}

TEST(HicErrorCodesTest, IrnBoxAndDownloadButton) {
  // The box takes one digit with blanks around it, so " 3 " gives 3; empty text, a letter, two
  // digits or a sign give -1. Zero does read, as 0, and is turned down only by the button check
  // below.
  const std::pair<const char*, int> irns[] = {{"1", 1}, {"9", 9}, {"0", 0}, {" 3 ", 3}, {"", -1},
                                              {"a", -1}, {"12", -1}, {"-1", -1}};
  for (const auto& [text, n] : irns) EXPECT_EQ(PrimaryIRNOf(text), n) << text;
  EXPECT_TRUE(CanDownloadStatement("2123 45670 1", "1"));
  EXPECT_FALSE(CanDownloadStatement("", "1"));
  EXPECT_FALSE(CanDownloadStatement("2123456701", ""));
  EXPECT_FALSE(CanDownloadStatement("2123456701", "0"));
  EXPECT_FALSE(CanDownloadStatement("2123456701", "x"));
}

// The calls of all three methods go into one log, so a test can check their order against each
// other. The log grows over the downloads of a test and is not cleared between them.
class RecordingCardScreen final : public MedicareDownloadScreen {
 public:
  void SetNavigationEnabled(bool enabled) override { log.push_back(enabled ? "enable" : "disable"); }
  void ShowProgress(bool shown) override { log.push_back(shown ? "progress shown" : "progress hidden"); }
  void SetProgress(int percent) override { log.push_back(std::to_string(percent) + "%"); }
  std::vector<std::string> log;
};

class MedicareStatementTest : public testing::ServerBridgeTest {
 protected:
  void SetUp() override {
    ServerBridgeTest::SetUp();
    // The identity that the registration kept.
    SetFieldStr(1474, "03/02/1975");
    SetFieldStr(7, "Citizen");
    SetFieldStr(2169, "Jo");
    // A row the taxpayer typed before the download.
    ResetFieldAs(500, dtList);
    // A row of this table is four cells: the text, two amounts and their difference, here 450 -
    // 150 = 300. Downloaded rows are expected behind it.
    SetFieldLst(500, std::make_unique<StringList>(StringList{"Dentist", "450", "150", "300"}));
    // Leftovers, planted so that a test can tell a field the download cleared from one it did not
    // touch.
    SetFieldStr(2050, "stale");
    SetFieldStr(1491, "1");
    SetFieldStr(1493, "1");
  }
  MedicareDownloadResult Download(const std::string& scenario, MedicareCardDetails card = {"2123 45670 1", "1", ""}) {
    Scenario(scenario);
    return DownloadMedicareStatement(cardScreen, card, probe.Password(testing::TestTfn));
  }
  static StringList List(int field) {
    const StringList* l = GetFieldLst(field);
    return l ? *l : StringList{};
  }
  // Nothing of a statement is in the return.
  void ExpectNothingWritten() {
    // This is the row from SetUp, so the check fits only a test in which no statement has been
    // written before.
    EXPECT_EQ(List(500), (StringList{"Dentist", "450", "150", "300"}));
    EXPECT_TRUE(List(2025).empty());
    EXPECT_TRUE(List(2013).empty());
    EXPECT_FALSE(FieldChecked(2010));
    EXPECT_EQ(GetFieldStr(2035), "");
    EXPECT_EQ(GetFieldStr(2023), "");
  }

  PeerProbe probe;
  RecordingCardScreen cardScreen;
};

TEST_F(MedicareStatementTest, StatementOfTwoPatientsFillsTheTableAndThePrintRows) {
  SetFieldVal(221, 300);
  const auto r = Download("statement=family", {"2123 45670 1", "1", "2,3"});
  EXPECT_EQ(r.subScreen, 2);
  EXPECT_TRUE(r.downloaded);
  // The request as Fiscora received it: the card without its blanks.
  EXPECT_EQ(probe.RequestSlot(0), "HIC");
  EXPECT_EQ(probe.RequestSlot(1), testing::TestTfn);
  EXPECT_EQ(probe.RequestSlot(2), "2123456701");
  EXPECT_EQ(probe.RequestSlot(4), "1");
  EXPECT_EQ(probe.RequestSlot(5), "03/02/1975");
  EXPECT_EQ(probe.RequestSlot(6), "Jo");
  EXPECT_EQ(probe.RequestSlot(7), "Citizen");
  EXPECT_EQ(probe.RequestSlot(8), "2,3");
  EXPECT_EQ(probe.RequestSlot(9), "2007");
  EXPECT_EQ(probe.RequestSlot(10), "T10");

  // Downloaded rows are numbered from 1 whatever stands before them, and amounts are rounded one
  // by one: 85.55 becomes 86 and 34.45 becomes 34. In the last row 95.50, 60.25 and 35.25 become
  // 96, 60 and 35, so the net amount is not worked out from the rounded figures, which would give
  // 36.
  EXPECT_EQ(List(500), (StringList{"Dentist", "450", "150", "300",                          //
                                   "1 - Medicare - Jo - GP consultation", "120", "86", "34",  //
                                   "2 - Medicare - Jo - Pathology", "210", "160", "50",       //
                                   "3 - Medicare - Sam - Specialist", "300", "150", "150",    //
                                   "4 - Medicare - Sam - Radiology", "96", "60", "35"}));
  const StringList print = List(2025);
  ASSERT_EQ(print.size(), 72u);
  EXPECT_EQ(StringList(print.begin(), print.begin() + 7),
            (StringList{"Jo Citizen", "GP consultation", "120.00", "85.55", "34.45", "0.00",
                        "From 01/07/2006 to 30/06/2007"}));
  // A print row has 18 cells, so the fourth starts at 3 * 18 = 54. Its 35.25 stands in the sixth
  // cell with 0.00 in the fifth, the reverse of the first row's 34.45: the net amount goes into
  // one of two columns.
  EXPECT_EQ(StringList(print.begin() + 54, print.begin() + 61),
            (StringList{"Sam Citizen", "Radiology", "95.50", "60.25", "0.00", "35.25",
                        "From 01/07/2006 to 30/06/2007"}));
  for (std::size_t i = 7; i < 18; ++i) EXPECT_EQ(print[i], "") << i;
  EXPECT_EQ(List(2013).size(), 7u);
  EXPECT_EQ(GetFieldStr(2023), "Jo Citizen");
  EXPECT_EQ(GetFieldStr(2024), "4021");
  EXPECT_TRUE(FieldChecked(2010));
  EXPECT_FALSE(IsNotNull(221));
  // rfind from position 0 can match only at the very start, so 0 means the text begins with HIC.
  EXPECT_EQ(GetFieldStr(2035).rfind("HIC", 0), 0u);
  EXPECT_EQ(GetFieldInt(2118), 0);
  EXPECT_EQ(GetFieldStr(1492), "HIC");
  EXPECT_FALSE(IsNotNull(2050));
  EXPECT_EQ(VerifiedTFN, testing::TestTfn);
  EXPECT_TRUE(dialogs.shown.empty());
  EXPECT_EQ(cardScreen.log, (std::vector<std::string>{"disable", "progress shown", "50%", "100%", "enable",
                                                      "progress hidden", "0%"}));
  EXPECT_EQ(ServerLibrary, nullptr);
}

TEST_F(MedicareStatementTest, ASecondDownloadReplacesTheRowsOfTheFirst) {
  ASSERT_TRUE(Download("statement=family").downloaded);
  // The taxpayer renames one downloaded row: it is theirs now.
  ListFieldStrings(500)[4] = "GP visits";
  ASSERT_TRUE(Download("statement=one").downloaded);
  // The rename touched the first cell alone and was enough to keep the row, so that text decides
  // whether a row counts as downloaded. The other three rows of the first statement are gone, and
  // the new one is numbered from 1 again.
  EXPECT_EQ(List(500), (StringList{"Dentist", "450", "150", "300",                       //
                                   "GP visits", "120", "86", "34",                         //
                                   "1 - Medicare - Jo - Medical", "120", "86", "34"}));
  EXPECT_EQ(List(2025).size(), 18u);
  EXPECT_EQ(GetFieldStr(2023), "Stmt");
}

TEST_F(MedicareStatementTest, AnEmptyStatementCountsAsDownloaded) {
  const auto r = Download("statement=empty");
  EXPECT_EQ(r.subScreen, 2);
  EXPECT_TRUE(r.downloaded);
  EXPECT_EQ(List(500), (StringList{"Dentist", "450", "150", "300"}));
  EXPECT_TRUE(FieldChecked(2010));
  EXPECT_NE(GetFieldStr(2035), "");
  EXPECT_EQ(GetFieldInt(2118), 0);
}

TEST_F(MedicareStatementTest, AStatementThatDoesNotReadWritesNothing) {
  for (const char* statement : {"unreadable", "badamount"}) {
    SCOPED_TRACE(statement);
    dialogs.shown.clear();
    const auto r = Download(std::string("statement=") + statement);
    EXPECT_EQ(r.subScreen, 2) << "the table is filled by hand";
    EXPECT_FALSE(r.downloaded);
    ExpectNothingWritten();
    // Screen 2 follows a written statement as well, but then with 0 here; 3 marks the table as
    // left to the taxpayer.
    EXPECT_EQ(GetFieldInt(2118), 3);
    EXPECT_FALSE(IsNotNull(1491));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text.rfind("Unable to parse HIC import data. Parsing failed with error:\r\n", 0), 0u);
  }
}

TEST_F(MedicareStatementTest, EveryResultCodeGivesItsMessageAndItsScreen) {
  std::vector<std::int32_t> codes;
  for (std::int32_t code : HicErrorCodes)
    if (code != -1) codes.push_back(code);
  codes.push_back(5039);
  codes.push_back(4444);  // not in the table
  for (std::int32_t code : codes) {
    SCOPED_TRACE(code);
    // A pass clears or rewrites these fields, so they are put back before each download. A 2118
    // left from the pass before could pass for this one's result.
    SetFieldStr(2050, "stale");
    SetFieldStr(1491, "1");
    ClearField(2118);
    dialogs.shown.clear();
    const auto r = Download("hicresult=" + std::to_string(code));
    const int next = HicErrorNextSubScreen[HicErrorIndex(code)];
    // A next value of -1 stands for screen 23: 6016 has position 22 and next value -1, and the
    // download answers 23.
    EXPECT_EQ(r.subScreen, next < 0 ? 23 : next);
    EXPECT_FALSE(r.downloaded);
    EXPECT_EQ(LastHicErrorCode, code);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    const std::string& text = dialogs.shown[0].text;
    EXPECT_NE(text.find(std::to_string(code) + ": "), std::string::npos) << text;
    if (code != 4444) { EXPECT_EQ(text.find("Scripted failure"), std::string::npos) << text; }
    EXPECT_EQ(GetFieldStr(2294).empty(), false);
    // Screen 22 is given the code plus 100000, so 6005 is kept as 106005. On the way to another
    // screen the field ends empty, without the stale text.
    EXPECT_EQ(GetFieldStr(2050), next == 22 ? std::to_string(code + 100000) : "");
    EXPECT_EQ(IsNotNull(2118), next == 2);
    if (next == 2) { EXPECT_EQ(GetFieldInt(2118), 3); }
    EXPECT_FALSE(IsNotNull(1491));
    EXPECT_FALSE(IsNotNull(1493));
    ExpectNothingWritten();
  }
}

TEST_F(MedicareStatementTest, TheServiceChecksWhatItIsSent) {
  struct Case {
    const char* scenario;
    MedicareCardDetails card;
    std::int32_t code;
  };
  // The answer depends on what is sent: a card number of seven digits gives 6001, IRN 0 gives
  // 6002, and the IRNs "2,3" under adult=3 give 6016. CanDownloadStatement refuses IRN 0, but the
  // download call lets it through to a result code.
  const Case cases[] = {
      {"", {"2123456", "1", ""}, 6001},
      {"", {"2123456701", "0", ""}, 6002},
      {"adult=3", {"2123456701", "1", "2,3"}, 6016},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Download(c.scenario, c.card);
    EXPECT_EQ(LastHicErrorCode, c.code);
  }
  // A wrong password.
  Scenario("");
  EXPECT_EQ(DownloadMedicareStatement(cardScreen, {"2123456701", "1", ""}, "0000000000000000").subScreen, 20);
  ExpectNothingWritten();
}

TEST_F(MedicareStatementTest, NothingHappensWithoutAConnectionOrAfterANotice) {
  prompt.answer = false;
  EXPECT_EQ(Download("").subScreen, 0);
  EXPECT_EQ(probe.CallCount(), 0);
  prompt.answer = true;

  const auto r = Download("notice=Warning|The statement service is closing at 6 pm");
  EXPECT_EQ(r.subScreen, 0);
  ExpectNothingWritten();
  EXPECT_EQ(GetFieldStr(1491), "1") << "the outcome of a failure is not recorded";

  settings.values[ServerLibrarySetting] = "/nonexistent/KQLM10.DLL";
  EXPECT_EQ(Download("").subScreen, 0);
  ASSERT_GE(cardScreen.log.size(), 2u);
  // The log holds the earlier downloads too, so the check counts from its end: the reset to 0%
  // comes last and the hiding just before it.
  EXPECT_EQ(cardScreen.log[cardScreen.log.size() - 2], "progress hidden") << "the bar is set back once hidden";
}

}  // namespace medicarestatementtest_cpp
}  // namespace ovix
