/*
 * Checks the lodgment text and file that the writer builds from a return in the field store. A
 * typical test fills fields or saves worksheet rows, builds the text, then picks records out by
 * tag with ValuesOf or compares a run of neighbouring lines with LinesFrom, which also proves
 * order and absence. The field store, FormType, the worksheet state and the schedule test are
 * shared by the whole process, so the fixture resets them around each test, and loops that need a
 * clean return recreate the store per case. The file tests add a temporary folder and check that a
 * failed run leaves no earlier lodgment file in place.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "checking/FieldTagTable.h"
#include "lodgment/VrxTestSupport.h"
#include "lodgment/VrxWriter.h"
#include "platform/WorkFolder.h"
#include "store/FieldStore.h"
#include "store/FormType.h"
#include "store/Worksheets.h"

namespace ovix::lodgment {
namespace vrxwritertest_cpp {

using namespace vrxtest;
using Strings = std::vector<std::string>;

class VrxWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    ResetWriterState();
  }
  void TearDown() override {
    FreeFieldStore();
    ResetWriterState();
    // ResetWriterState does not touch this name, and a value left by one test would change the
    // file name in later tests of the editions that use it.
    DataFileName.clear();
  }
};

// Mandatory records appear even when nothing was entered: a text or date as its bare tag, an
// unticked answer as N. Optional records are missing altogether. The closing ^ZZZ has no CR LF
// after it.
TEST_F(VrxWriterTest, EmptyReturnGivesHeaderMandatoryRecordsAndClosingRecord) {
  const std::string expected =
      "^AWRSI\r\n^ABB2007\r\n"
      "^AAE\r\n^AAD\r\n^AJYN\r\n^ABD\r\n^ABF\r\n^BFGN\r\n^ABH\r\n^AME\r\n^ABK\r\n^AXQ\r\n"
      "^ABQ\r\n^ACGN\r\n^CZKN\r\n^ATY\r\n^ATR\r\n^DYAN\r\n^FZSN\r\n^BLTN\r\n^BLVN\r\n^AQHN\r\n"
      "^BLXN\r\n^ZZZ";
  EXPECT_EQ(BuildLodgmentText(), expected);
}

// Edition 2 has no ^AWR record at all, so its text starts with ^ABB. Comparing just the start
// keeps this test independent of the records that follow.
TEST_F(VrxWriterTest, HeaderFollowsTheEdition) {
  const struct {
    std::uint8_t formType;
    std::string start;
  } cases[] = {{0, "^AWREI\r\n^ABB2007\r\n^AAE"}, {1, "^AWRSI\r\n^ABB2007\r\n^AAE"}, {2, "^ABB2007\r\n^AAE"}};
  for (const auto& c : cases) {
    FormType = c.formType;
    EXPECT_EQ(BuildLodgmentText().substr(0, c.start.size()), c.start) << int(c.formType);
  }
}

// One entry and the records it should give. The tag is written without its "^". An empty list of
// values means that no record is written, while a list holding one empty string means a record
// with its bare tag.
struct ValueCase {
  const char* name;
  std::function<void()> fill;
  std::string tag;
  Strings values;
};

// The first letter of most names is the value type of the entry. Type $ cuts an amount stored with
// cents, 1234.56 to 1234, but a whole-dollar field goes out as displayed, 1235. Type L moves the
// minus sign to a suffix, -1234 to 1234/L, unless the shown figure is 0. ZeroMarker stands for a
// zero the user entered and is written; an amount as small as 0.0005 counts as empty.
TEST_F(VrxWriterTest, SingleEntriesByValueType) {
  // Ten characters more than ABF takes; the text still carries it whole.
  const std::string longName(40, 'A');
  // A line break inside a text becomes spaces, one for each character, because a value holding CR
  // LF and "^AAD999" would otherwise start a record of its own. Padding to four digits belongs to
  // the occupation code in field 38, so 80 becomes 0080 there, while 800 in field 35 stays as it
  // is.
  const ValueCase cases[] = {
      {"$ cuts the cents of an amount with cents", [] { SetCents(56, 1234.56L); }, "ADX", {"1234"}},
      {"$ of a whole-dollar field is its display text", [] { SetAmount(56, 1234.56L); }, "ADX", {"1235"}},
      {"$ writes an entered zero", [] { SetAmount(56, ZeroMarker); }, "ADX", {"0"}},
      {"$ leaves an empty optional amount out", [] { SetAmount(56, 0.0005L); }, "ADX", {}},
      {"$ keeps the sign of a negative amount", [] { SetAmount(56, -20); }, "ADX", {"-20"}},
      {"C writes two decimals", [] { SetCents(55, 1234.5L); }, "ADC", {"1234.50"}},
      {"C of a whole-dollar field keeps its cents", [] { SetAmount(55, 1234.56L); }, "ADC", {"1234.56"}},
      {"C writes an entered zero", [] { SetAmount(55, ZeroMarker); }, "ADC", {"0.00"}},
      {"C leaves an empty optional amount out", [] {}, "ADC", {}},
      {"L marks a loss with cents", [] { SetCents(146, -1234.56L); }, "BLB", {"1234.56/L"}},
      {"L marks a whole-dollar loss", [] { SetAmount(146, -1234); }, "BLB", {"1234/L"}},
      {"L writes a profit as it is", [] { SetAmount(146, 500); }, "BLB", {"500"}},
      {"L does not mark a loss that shows as 0", [] { SetAmount(146, -0.3L); }, "BLB", {"0"}},
      {"L mandatory", [] { SetCents(96, -50.5L); }, "ATY", {"50.50/L"}},
      {"T is trimmed", [] { SetFieldStr(7, "  Smith  "); }, "ABF", {"Smith"}},
      {"T goes out whole beyond its length", [&] { SetFieldStr(7, longName); }, "ABF", {longName}},
      {"T keeps a record on one line", [] { SetFieldStr(7, "Smith\r\n^AAD999"); }, "ABF", {"Smith  ^AAD999"}},
      {"I keeps only the digits", [] { SetFieldStr(1, "123 456 782"); }, "AAD", {"123456782"}},
      {"I pads the occupation code to four digits", [] { SetAmount(38, 812, dtNumeric); }, "ABO", {"0812"}},
      {"I pads an occupation code entered as text", [] { SetFieldStr(38, "80"); }, "ABO", {"0080"}},
      {"I pads no other field", [] { SetFieldStr(35, "800"); }, "ABV", {"800"}},
      {"I of a number field", [] { SetAmount(35, 42, dtNumeric); }, "ABV", {"42"}},
      {"D writes ddmmyyyy", [] { SetFieldStr(27, "5/3/1970"); }, "ABQ", {"05031970"}},
      {"D of a date that does not exist", [] { SetFieldStr(27, "31/02/1970"); }, "ABQ", {""}},
      {"D of the empty date mask", [] { SetFieldStr(27, "  /  /    "); }, "ABQ", {""}},
      {"Q ticked", [] { SetFieldChecked(2236); }, "IOJ", {"Y"}},
      {"q ticked", [] { SetFieldChecked(2237); }, "IOJ", {"N"}},
      {"an optional Q/q pair with neither ticked", [] {}, "IOJ", {}},
      {"mandatory Q ticked", [] { SetFieldChecked(2); }, "AJY", {"Y"}},
      {"mandatory Q not ticked", [] { SetFieldUnchecked(2); }, "AJY", {"N"}},
      {"X male", [] { SetFieldChecked(4); }, "ABD", {"M"}},
      {"X female", [] { SetFieldChecked(5); }, "ABD", {"F"}},
      {"x ticked", [] { SetFieldChecked(826); }, "FZW", {"1"}},
      {"x not ticked", [] { SetFieldUnchecked(826); }, "FZW", {}},
  };
  for (const ValueCase& c : cases) {
    // Several cases share a tag through different fields, such as 2236 and 2237 under IOJ, so a
    // tick left over from one case would change the next result.
    FreeFieldStore();
    CreateFieldStore();
    c.fill();
    EXPECT_EQ(ValuesOf(BuildLodgmentText(), c.tag), c.values) << c.name;
  }
}

// ABH carries the postal line and ABK, AXQ, AXR and APH the home address. With no home address
// entered, edition 1 repeats the postal one under the home tags.
TEST_F(VrxWriterTest, PostalAddressGoesUnderHomeTagsWithoutAHomeAddress) {
  auto postal = [] {
    SetFieldStr(11, "PO Box 12");
    SetFieldStr(13, "SYDNEY");
    SetFieldStr(14, "NSW");
    SetFieldStr(15, "2000");
  };
  postal();
  std::string text = BuildLodgmentText();
  EXPECT_EQ(ValuesOf(text, "ABH"), Strings{"PO Box 12"});
  EXPECT_EQ(ValuesOf(text, "ABK"), Strings{"PO Box 12"});
  EXPECT_EQ(ValuesOf(text, "AXQ"), Strings{"SYDNEY"});
  EXPECT_EQ(ValuesOf(text, "AXR"), Strings{"NSW"});
  EXPECT_EQ(ValuesOf(text, "APH"), Strings{"2000"});

  SetFieldStr(21, "1 Home St");
  SetFieldStr(23, "MANLY");
  text = BuildLodgmentText();
  EXPECT_EQ(ValuesOf(text, "ABK"), Strings{"1 Home St"});
  EXPECT_EQ(ValuesOf(text, "AXQ"), Strings{"MANLY"});
  // The home address has no state, and the postal NSW is not borrowed for it: the substitution
  // covers the whole address or nothing, so the two are not mixed.
  EXPECT_EQ(ValuesOf(text, "AXR"), Strings{});

  // Other editions never substitute.
  SetFieldStr(21, "");
  // Emptying the line and the suburb brings back the state in which edition 1 would substitute, so
  // the bare tags below come from the change of edition.
  SetFieldStr(23, "");
  FormType = 0;
  text = BuildLodgmentText();
  EXPECT_EQ(ValuesOf(text, "ABK"), Strings{""});
  EXPECT_EQ(ValuesOf(text, "AXQ"), Strings{""});
}

// These amounts are written as a pair, a fixed description and then the amount. Edition 0 puts
// ^DHUN between the two when the amount goes under CZF, and also for field 563, but not for field
// 2066.
TEST_F(VrxWriterTest, AmountsWithDescriptionRecordsOfTheirOwn) {
  const struct {
    int field;
    std::uint8_t formType;
    Strings lines;
  } cases[] = {
      {563, 1, {"^CZCBalancing Adj on sale of Car", "^CZD900"}},
      {563, 0, {"^CZCBalancing Adj on sale of Car", "^DHUN", "^CZD900"}},
      {543, 1, {"^CZEEligible Income not shown elsewhere", "^CZF900"}},
      {543, 0, {"^CZEEligible Income not shown elsewhere", "^DHUN", "^CZF900"}},
      {2066, 0, {"^CZCProfit on disposal of asset or pool", "^CZD900"}},
      // The description of the business amount goes under the description tag CZE.
      {496, 1, {"^CZEProfit on disposal of asset or pool", "^CZF900"}},
      {496, 0, {"^CZEProfit on disposal of asset or pool", "^DHUN", "^CZF900"}},
  };
  for (const auto& c : cases) {
    FreeFieldStore();
    CreateFieldStore();
    FormType = c.formType;
    // Entered with cents so that the expected 900 also shows that they are cut.
    SetCents(c.field, 900.45L);
    const std::string text = BuildLodgmentText();
    EXPECT_EQ(LinesFrom(text, c.lines[0], c.lines.size()), c.lines) << c.field;
    // The amount may appear once in the whole text, under one of the two amount tags; a second
    // record would mean that two entries wrote the same field.
    EXPECT_EQ(ValuesOf(text, "CZD").size() + ValuesOf(text, "CZF").size(), 1u) << c.field;
  }
  FormType = kIndividualReturn;
  FreeFieldStore();
  CreateFieldStore();
  // So small an amount counts as not entered, and the description must then be left out too.
  SetAmount(563, 0.0001L);
  EXPECT_EQ(ValuesOf(BuildLodgmentText(), "CZC"), Strings{});
}

TEST_F(VrxWriterTest, GridWritesEveryTaggedColumnOfEveryRow) {
  // Payer table: 8 cells a row; the second row is short, so its later cells read empty.
  SetList(404, {"12 345 678 901", "x", "5000.5", "1200", "P", "300", "25000", "unused", "98 765 432 109", "y",
                "77.9"});
  // Records follow the order of the tags, not of the cells: the seventh cell, 25000, comes second
  // and with two decimals. 5000.5 and 77.9 lose their cents. Cells two and eight appear nowhere,
  // and a cell that is empty or lies beyond the end of the list still gives its bare tag, so each
  // row makes eight records.
  const Strings expected = {
      "^GFA12345678901", "^AQB25000.00", "^AQE5000", "^AEI", "^AED1200", "^HDZP", "^AEJ", "^AEF300",
      "^GFA98765432109", "^AQB", "^AQE77", "^AEI", "^AED", "^HDZ", "^AEJ", "^AEF",
  };
  // The next record is the first mandatory one after the grid.
  Strings withNext = expected;
  // Including the record after the grid proves that the short second row is the last and that no
  // empty third row follows.
  withNext.push_back("^ATY");
  EXPECT_EQ(LinesFrom(BuildLodgmentText(), expected[0], withNext.size()), withNext);
}

// Cells are text, so the decimals are completed from what was typed: "250", "250." and "250.5" all
// get two places. An empty cell stays empty and does not turn into 0.00.
TEST_F(VrxWriterTest, GridCellsWithCents) {
  const struct {
    std::string cell;
    std::string value;
  } cases[] = {{"250", "250.00"}, {"250.", "250.00"}, {"250.5", "250.50"}, {"250.55", "250.55"}, {"", ""}};
  for (const auto& c : cases) {
    SetList(408, {"Bank", "90", c.cell});
    const std::string text = BuildLodgmentText();
    EXPECT_EQ(ValuesOf(text, "ADB"), Strings{c.value}) << c.cell;
    EXPECT_EQ(ValuesOf(text, "ADJ"), Strings{"Bank"});
    EXPECT_EQ(ValuesOf(text, "ADM"), Strings{"90"});
  }
}

// Field 973 has five cells a row, so DEF, the sixth cell, starts the second row; a wrong row
// length would mix up the three value lists below. The fourth and fifth cells are not expected
// under these tags. In the group of field 600 the name is the last cell as well as the last
// record, but the heading and type come first.
TEST_F(VrxWriterTest, GroupHeadingsStridesAndLeftOutMembers) {
  SetList(600, {"S", "12 345 678 901", "1000", "52000", "A", "Acme Pty Ltd"});
  SetList(846, {"Grant", "100", "x", "N"});
  SetList(973, {"ABC", "Fund one", "Y", "x", "spare", "DEF", "Fund two", "N"});
  std::string text = BuildLodgmentText();
  EXPECT_EQ(LinesFrom(text, "^XXXPS", 7),
            (Strings{"^XXXPS", "^GKPS", "^GGB12345678901", "^GGD1000", "^GGE52000", "^GGFA", "^GGCAcme Pty Ltd"}));
  EXPECT_EQ(LinesFrom(text, "^CZEGrant", 2), (Strings{"^CZEGrant", "^CZF100"}));
  EXPECT_EQ(ValuesOf(text, "BWU"), (Strings{"ABC", "DEF"}));
  EXPECT_EQ(ValuesOf(text, "BWV"), (Strings{"Fund one", "Fund two"}));
  EXPECT_EQ(ValuesOf(text, "DYE"), (Strings{"Y", "N"}));

  // The same group gets the extra ^DHUN record in edition 0, between description and amount.
  FormType = 0;
  text = BuildLodgmentText();
  EXPECT_EQ(LinesFrom(text, "^CZEGrant", 3), (Strings{"^CZEGrant", "^DHUN", "^CZF100"}));
}

// The list is the same both times and only the industry code in field 201 changes: with B the
// group is dropped, with C1 it is written. The labelled lines carry no tag of their own, as they
// continue the ^AEB record above them.
TEST_F(VrxWriterTest, BonusGroupOnlyForCompanyLikeIndustryCode) {
  SetList(540, {"Bonus A", "150", "Y"});
  const Strings lines = {"^XXXA", "^AEBAdditional Information for Life Assurance Bonuses", "Bonus Description: Bonus A",
                         "Amount of bonus: 150", "Indicator: Y"};
  SetFieldStr(201, "B");
  // LinesFrom gives an empty list when the heading is not found.
  EXPECT_EQ(LinesFrom(BuildLodgmentText(), "^XXXA", 1), Strings{});
  SetFieldStr(201, "C1");
  EXPECT_EQ(LinesFrom(BuildLodgmentText(), "^XXXA", lines.size()), lines);
}

TEST_F(VrxWriterTest, AdditionalInformationLinesCarryLabelsAndTheirOwnLimits) {
  const std::string longName(250, 'T');
  SetList(410, {"Trust A", "Resident", "1000.40", "55.5", longName, " Non-resident trust", "", ""});
  SetList(841, {"FIF X", "300", "12.5"});
  // The first cell does not reach the text; an empty line stands in its place, ahead of the fund
  // name.
  SetList(974, {"ABC", "Fund co"});
  SetList(1398, {longName, "80", "9"});
  const std::string text = BuildLodgmentText();
  // Closes the groups of fields 841 and 1398.
  const std::string note =
      "The foreign tax credit has been calculated and picks up foreign credits attaching to items 17, 18 and 19.  "
      "Further, it takes into account any Australian losses of earlier income years applied against foreign income";
  EXPECT_EQ(LinesFrom(text, "^AEBAdditional Information for Trust or Managed Fund distributions", 9),
            (Strings{"^AEBAdditional Information for Trust or Managed Fund distributions", "Trust Name: Trust A",
                     "Situation: Resident This credit has been claimed at item 12 label S", "Share of Income: 1000",
                     "Credits: 55.50", "Trust Name: " + longName,
                     "Situation:  Non-resident trust This credit has not been claimed anywhere on the tax return",
                     "Share of Income: ", "Credits: "}));
  EXPECT_EQ(LinesFrom(text, "^AEBAdditional Information for Foreign Trusts", 5),
            (Strings{"^AEBAdditional Information for Foreign Trusts", "FIF / FLP Name: FIF X",
                     "Attributed Income: 300", "Foreign Tax Credit: 12.50", note}));
  EXPECT_EQ(LinesFrom(text, "^AEBAdditional Information for Private health insurance details", 3),
            (Strings{"^AEBAdditional Information for Private health insurance details", "",
                     "Health fund name is Fund co"}));
  EXPECT_EQ(LinesFrom(text, "^AEBAdditional Information for calculation of foreign tax credit", 5),
            (Strings{"^AEBAdditional Information for calculation of foreign tax credit", longName,
                     "Net foreign capital gain amount: 80",
                     "Foreign tax paid on net foreign capital gain amount: 9.00", note}));
  // Each group opens its own additional-information section.
  EXPECT_EQ(ValuesOf(text, "XXX"), (Strings{"A", "A", "A", "A"}));
  // A line takes 255 characters with its label (355 in groups 841 and 1398): the trust's
  // line is too long, the foreign capital gain's is not.
  const std::vector<OverlongValue> overlong = BuildLodgment().overlong;
  // "Trust Name: " adds 12 characters to the 250 of the name, and 262 is over 255. The same name
  // under field 1398 has 355 to itself. This is an ASSERT because the next lines read the first
  // element.
  ASSERT_EQ(overlong.size(), 1u);
  EXPECT_EQ(overlong[0].value, "Trust Name: " + longName);
  EXPECT_EQ(overlong[0].maxLength, 255u);
}

// A value longer than its entry takes goes into the text whole and is noted with its place:
// the entry, the field (a grid's list field and column), the worksheet row and grid row.
TEST_F(VrxWriterTest, AValueLongerThanItsEntryIsWrittenWholeAndNoted) {
  // Here line is the full record expected in the text, and noted is what BuildLodgment should
  // report about it.
  struct Case {
    const char* name;
    std::function<void()> fill;
    std::string line;  // the record, whole
    OverlongValue noted;
  };
  const std::string name40(40, 'N');
  const auto table = FieldTagTable();
  // Gives the position of a tag's entry in the field tag table. The result is dereferenced
  // unchecked, so the tag must exist there.
  auto at = [&](const char* tag) { return static_cast<std::size_t>(*FindTagRecord(tag)); };
  // The values of noted stand in the order entry, tag, field, column, worksheet, worksheet row,
  // grid row, value and limit. Places that do not apply are 0. The amount is looked up by field
  // 563, as its entry is not found through CZD. In the grid case the long name is the eleventh
  // cell; with ten cells a row that is row 2, column 1. For field 711 the entry is the one right
  // after the position found for CXI.
  const Case cases[] = {
      {"a field", [&] { SetFieldStr(7, name40); }, "^ABF" + name40, {at("ABF"), "ABF", 7, 0, 0, 0, 0, name40, 30}},
      {"an amount of its own record", [] { SetAmount(563, 123456789); }, "^CZD123456789",
       {static_cast<std::size_t>(std::find_if(table.begin(), table.end(),
                                              [](const TTagTableEntry& e) { return e.field == 563; }) -
                                 table.begin()),
        "CZD", 563, 0, 0, 0, 0, "123456789", 8}},
      {"a grid cell",
       [&] { SetList(408, {"Bank", "90", "1.5", "", "", "", "", "", "", "", "Credit union " + name40, "7"}); },
       "^ADJCredit union " + name40, {at("ADJ"), "ADJ", 408, 1, 0, 0, 2, "Credit union " + name40, 36}},
      {"a worksheet row", [&] { AddWorksheetRow(4, 2, [&] { SetFieldStr(711, name40); }); }, "^CXI" + name40,
       {at("CXI") + 1, "CXI", 711, 0, 4, 2, 0, name40, 38}},
  };
  for (const Case& c : cases) {
    FreeFieldStore();
    CreateFieldStore();
    ResetWorksheetState();
    c.fill();
    const LodgmentText lodgment = BuildLodgment();
    EXPECT_EQ(LinesFrom(lodgment.text, c.line, 1), Strings{c.line}) << c.name;
    // One note per case also shows that the other values of the return raise none.
    ASSERT_EQ(lodgment.overlong.size(), 1u) << c.name;
    const OverlongValue& o = lodgment.overlong[0];
    const OverlongValue& x = c.noted;
    // Compares all nine members at once; both tie lists must name them in the same order.
    EXPECT_EQ(std::tie(o.entry, o.tag, o.field, o.column, o.worksheet, o.worksheetRow, o.gridRow, o.value, o.maxLength),
              std::tie(x.entry, x.tag, x.field, x.column, x.worksheet, x.worksheetRow, x.gridRow, x.value, x.maxLength))
        << c.name;
  }
}

// Each line of the list follows its heading untagged. Field 541 has a heading without any text,
// field 553 one that names its question, and each list opens a section of its own, hence two XXX
// records.
TEST_F(VrxWriterTest, ListsAreWrittenLineByLineUnderTheirHeading) {
  SetList(553, {"line one", "line two"});
  SetList(541, {"x"});
  const std::string text = BuildLodgmentText();
  EXPECT_EQ(LinesFrom(text, "^AEB", 2), (Strings{"^AEB", "x"}));
  EXPECT_EQ(LinesFrom(text, "^AEBAdditional Information for Question T1 Housekeeper Special Circumstances", 3),
            (Strings{"^AEBAdditional Information for Question T1 Housekeeper Special Circumstances", "line one",
                     "line two"}));
  EXPECT_EQ(ValuesOf(text, "XXX"), (Strings{"A", "A"}));
}

// The heading ^XXXB is repeated for each row. In this worksheet 15600.75 is rounded to 15601,
// unlike the $ entries of the main form, which cut the cents.
TEST_F(VrxWriterTest, WorksheetRowsUnderTheirHeading) {
  AddWorksheetRow(4, 1, [] {
    SetFieldStr(710, "1 Beach Rd");
    SetFieldStr(712, "MANLY");
    SetFieldStr(713, "NSW");
    SetFieldStr(714, "2095");
    SetFieldStr(715, "01/07/2000");
    SetFieldStr(716, "52");
    SetCents(717, 15600.75L);
    SetAmount(720, 500);
    SetAmount(740, -2500);
  });
  // A row with nothing filled in still gets its heading and mandatory tags. The address line falls
  // back to the worksheet number, and the optional ^CXU is left out.
  AddWorksheetRow(4, 2, [] {});
  const Strings expected = {
      "^XXXB", "^CXI1 Beach Rd", "^CXJMANLY", "^CXKNSW", "^CXL2095", "^CXM01072000", "^DAF52", "^CXP15601",
      "^CXU500", "^CYL2500/L", "^XXXB", "^CXIWorksheet No 2", "^CXJ", "^CXK", "^CXL", "^CXM", "^DAF", "^CXP",
      "^CYL", "^ZZZ"};
  const std::string text = BuildLodgmentText();
  // Asking for one line more than expected makes the comparison fail if anything comes after ^ZZZ.
  EXPECT_EQ(LinesFrom(text, "^XXXB", expected.size() + 1), expected);
  // The working fields hold the last row afterwards.
  EXPECT_EQ(GetFieldStr(710), "Worksheet No 2");
}

// Field 745 holds rows of four cells, of which the first is not written. The two dates go under
// GEN and GEO, with GFR between them: X when the fourth cell has content, bare when it holds
// nothing but spaces. The number 4 in field 733 comes out as the letter M under GEK.
TEST_F(VrxWriterTest, WorksheetGridsDatesFlagsAndSex) {
  AddWorksheetRow(22, 1, [] {
    SetFieldStr(1107, "3");
    SetFieldStr(741, "SMITH");
    SetFieldStr(711, "JANE");
    SetFieldChecked(735);
    SetFieldStr(713, "02/02/2002");
    SetAmount(733, 4, dtNumeric);
    SetList(747, {"01/07/2006", "30/06/2007"});
    SetList(745, {"x", "01/01/2007", "31/03/2007", "Y", "y", "02/04/2007", "", "  "});
  });
  const Strings expected = {"^XXXFC",       "^GET3",         "^GEFSMITH",     "^GEGJANE",      "^GEIM",
                            "^GEJ02022002", "^GEKM",         "^GEL01072006",  "^GEM30062007",  "^GEN01012007",
                            "^GFRX",        "^GEO31032007",  "^GEN02042007",  "^GFR",          "^GEO",
                            "^ZZZ"};
  EXPECT_EQ(LinesFrom(BuildLodgmentText(), "^XXXFC", expected.size() + 1), expected);
}

TEST_F(VrxWriterTest, WorksheetTicksAmountsAndUnreadableDates) {
  AddWorksheetRow(19, 1, [] {
    SetFieldChecked(730);
    SetFieldChecked(726);
    SetList(1107, {"1", "1500.75"});
    SetList(1108, {"1", "01/07/2006", "not a date"});
  });
  const Strings expected = {"^XXXFB", "^GDJX", "^GDKF", "^GKUN", "^GFZ1", "^GEC1500",
                            "^GGA1",  "^GED01072006", "^GEE", "^ZZZ"};
  EXPECT_EQ(LinesFrom(BuildLodgmentText(), "^XXXFB", expected.size() + 1), expected);
}

// The limits differ in kind: BJ is written from 5000 on, while BK needs more than 10000, so
// exactly 10000 leaves it out. Worksheet 13 is written when the schedule test says so, when field
// 338 is large, or when field 1082 is Y; code S in field 2009 cancels the second reason.
TEST_F(VrxWriterTest, WorksheetsThatAreLeftOut) {
  const struct {
    const char* name;
    int worksheet;
    std::function<void()> fill;
    std::function<bool()> scheduleTest;
    const char* heading;
    bool written;
  } cases[] = {
      {"BJ below 5000", 8, [] { SetAmount(89, 4999); }, nullptr, "^XXXBJ", false},
      {"BJ from 5000", 8, [] { SetAmount(89, 5000); }, nullptr, "^XXXBJ", true},
      {"BK below both thresholds", 469, [] { SetAmount(169, 10000); }, nullptr, "^XXXBK", false},
      {"BK over the first threshold", 469, [] { SetAmount(169, 10001); }, nullptr, "^XXXBK", true},
      {"BK over the second threshold", 469, [] { SetAmount(983, 10001); }, nullptr, "^XXXBK", true},
      {"schedule not required", 13, [] {}, [] { return false; }, "^XXXBL", false},
      {"schedule required", 13, [] {}, [] { return true; }, "^XXXBL", true},
      {"schedule required by large depreciation", 13, [] { SetAmount(338, 15001); }, nullptr, "^XXXBL", true},
      {"depreciation coded S", 13, [] { SetAmount(338, 15001); SetFieldStr(2009, "S"); }, nullptr, "^XXXBL", false},
      {"schedule after an STS election", 13, [] { SetFieldStr(1082, "Y"); }, nullptr, "^XXXBL", true},
      {"no schedule data", 13, [] {}, nullptr, "^XXXBL", false},
  };
  for (const auto& c : cases) {
    FreeFieldStore();
    CreateFieldStore();
    // A null function clears the test set by the case before, so that those cases rest on the
    // fields alone.
    SetScheduleRequiredTest(c.scheduleTest);
    c.fill();
    // Each case gets a filled row, so a missing heading comes from the rule under test and not
    // from an empty worksheet.
    AddWorksheetRow(c.worksheet, 1, [] { SetAmount(711, 100); });
    EXPECT_EQ(LinesFrom(BuildLodgmentText(), c.heading, 1).size(), c.written ? 1u : 0u) << c.name;
  }
}

// A tick in field 730 gives GPK P, and without it the row is S. BRC and BRD are written as 0 when
// no amount was entered, whereas AAP and AFH are left out.
TEST_F(VrxWriterTest, TerminationPaymentRows) {
  AddWorksheetRow(2, 1, [] {
    SetFieldStr(710, "Payer One");
    SetFieldStr(713, "15/08/2006");
    SetFieldChecked(716);
    SetFieldChecked(730);
    SetAmount(720, 1200, dtNumeric);
    SetCents(714, 300.5L);
    SetCents(721, 1000.25L);
  });
  AddWorksheetRow(2, 2, [] {
    SetFieldStr(710, "Payer Two");
    SetFieldChecked(711);  // death benefit: the dependant answer is required from here on
  });
  // No death benefit is ticked here and AAV is N, yet ABA is still written, because the
  // requirement set by the second row stays on for later rows. The first row has no ABA, so the
  // order of the rows is part of what is tested.
  AddWorksheetRow(2, 3, [] {
    SetFieldStr(710, "Payer Three");
    SetFieldChecked(718);
  });
  const Strings expected = {
      "^XXXP", "^GPKP", "^AAVN", "^ADAPayer One", "^ABC15082006", "^BRBB", "^BRC0", "^BRD1200", "^AAP300.50",
      "^AFH1000.25",
      "^XXXP", "^GPKS", "^AAVY", "^ABAN", "^ADAPayer Two", "^ABC", "^BRB", "^BRC0", "^BRD0",
      "^XXXP", "^GPKS", "^AAVN", "^ABAN", "^ADAPayer Three", "^ABC", "^BRBD", "^BRC0", "^BRD0",
      "^ZZZ"};
  EXPECT_EQ(LinesFrom(BuildLodgmentText(), "^XXXP", expected.size() + 1), expected);
}

// Field 275 asks for the schedule and the list in field 449 fills it; both are needed. Without the
// tick the amount in field 86 still goes out under its own tag AMC.
TEST_F(VrxWriterTest, OptionalSchedulesOnlyWhenAskedForAndFilled) {
  SetAmount(86, 300);
  SetList(449, {"1", "A", "Course", "2007", "Desc", "450.80"});
  std::string text = BuildLodgmentText();
  EXPECT_EQ(ValuesOf(text, "XXX"), Strings{});
  EXPECT_EQ(ValuesOf(text, "DTH"), Strings{});
  EXPECT_EQ(ValuesOf(text, "AMC"), Strings{"300"});

  SetFieldChecked(275);
  text = BuildLodgmentText();
  // Field 86 appears again as DTH at the end of the schedule, and the 450.80 of the list is cut to
  // 450.
  EXPECT_EQ(LinesFrom(text, "^XXXW", 8),
            (Strings{"^XXXW", "^CFEA", "^CJOCourse", "^CFG2007", "^CVODesc", "^CFF450", "^DTH300", "^ZZZ"}));

  // The tick and the amount in field 86 remain, but they do not open the schedule by themselves.
  ClearField(449);
  EXPECT_EQ(ValuesOf(BuildLodgmentText(), "XXX"), Strings{});

  // A row of worksheet 7 is enough to bring the schedule back with the list still empty. The tags
  // it has no values for are written bare.
  AddWorksheetRow(7, 1, [] {
    SetFieldStr(710, "Car 1");
    SetAmount(711, 1500);
    SetFieldStr(720, "12");
  });
  text = BuildLodgmentText();
  EXPECT_EQ(LinesFrom(text, "^XXXW", 13), (Strings{"^XXXW", "^CEZCar 1", "^DAI", "^CFB", "^DTG", "^CNS12", "^CNT",
                                                   "^CNU1500", "^CFC", "^CVN", "^CFA", "^DTH300", "^ZZZ"}));
}

// Gives each test a temporary folder of its own, so tests neither see each other's lodgment files
// nor touch a real work folder.
class VrxFileTest : public VrxWriterTest {
 protected:
  void SetUp() override {
    VrxWriterTest::SetUp();
    // mkdtemp writes the chosen name over the X characters, so this must be an array that can be
    // changed.
    char pattern[] = "/tmp/ovix-vrx-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    // The folder itself is not made here; creating it is left to the code under test.
    platform::SetWorkFolder(root_ + "/work");
  }
  void TearDown() override {
    // The setting is cleared first, so that it does not point into a folder that is about to be
    // deleted.
    platform::SetWorkFolder({});
    std::filesystem::remove_all(root_);
    VrxWriterTest::TearDown();
  }
  static std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string root_;
};

TEST_F(VrxFileTest, WritesIntoThePrivateWorkFolder) {
  SetFieldStr(7, "Citizen");
  const LodgmentFileResult r = CreateLodgmentFile();
  ASSERT_TRUE(r.ok) << r.error;
  // Edition 1 uses this fixed name whatever the return is called.
  EXPECT_EQ(r.path, root_ + "/work/OVIX2007.VRX");
  EXPECT_EQ(ReadAll(r.path), BuildLodgmentText());
  struct stat st {};
  ASSERT_EQ(::stat((root_ + "/work").c_str(), &st), 0);
  // The owner alone may read, write or enter the folder, as it holds tax data.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // Nothing else is left in the folder.
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(root_ + "/work")) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 1);

  // A second write replaces the first.
  SetFieldStr(7, "Other");
  // The path is the same as before, so reading it again must give the new name and nothing of the
  // old one.
  ASSERT_TRUE(CreateLodgmentFile().ok);
  EXPECT_EQ(ValuesOf(ReadAll(r.path), "ABF"), Strings{"Other"});
}

// Edition 0 takes the last part of DataFileName and swaps its extension, so "My Return.tax"
// becomes "My Return.VRX", in the work folder and not beside the return. Back in edition 1 the
// name is fixed again although DataFileName is still set.
TEST_F(VrxFileTest, OtherEditionsNameTheFileAfterTheReturn) {
  FormType = 0;
  DataFileName = "/home/someone/returns/My Return.tax";
  EXPECT_EQ(LodgmentFileName(), "My Return.VRX");
  const LodgmentFileResult r = CreateLodgmentFile();
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.path, root_ + "/work/My Return.VRX");
  FormType = kIndividualReturn;
  EXPECT_EQ(LodgmentFileName(), "OVIX2007.VRX");
}

TEST_F(VrxFileTest, FailureIsReportedAndLeavesNoOlderFileBehind) {
  // A successful first run puts an older file in place; without it the last check would pass for
  // the wrong reason.
  ASSERT_TRUE(CreateLodgmentFile().ok);
  const std::string path = root_ + "/work/OVIX2007.VRX";
  ASSERT_TRUE(std::filesystem::exists(path));

  // The schedule test is consulted for worksheet 13, so a row must exist for the exception below
  // to be thrown.
  AddWorksheetRow(13, 1, [] { SetAmount(711, 100); });
  SetScheduleRequiredTest([]() -> bool { throw std::runtime_error("rule V1658A failed to run"); });
  // The exception must not leave this call: it comes back as ok being false, with its text
  // somewhere in the error.
  const LodgmentFileResult r = CreateLodgmentFile();
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("rule V1658A failed to run"), std::string::npos) << r.error;
  EXPECT_FALSE(std::filesystem::exists(path));
}

// A return with a value too long for the lodgment gives no file: the error names the value,
// and an older file goes, so that it cannot be sent in its place.
TEST_F(VrxFileTest, AReturnWithAValueTooLongGivesNoFile) {
  ASSERT_TRUE(CreateLodgmentFile().ok);
  const std::string path = root_ + "/work/OVIX2007.VRX";
  // One character over the 30 that ABF takes. The amount after it has nine digits where CZD takes
  // eight, so the message has to list both values, in the order of the text.
  SetFieldStr(7, std::string(31, 'C'));
  SetAmount(563, 123456789);
  const LodgmentFileResult r = CreateLodgmentFile();
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error,
            "Ovix cannot lodge this return as it stands. These values are longer than the lodgment takes in their "
            "places, and Ovix never sends a value shortened:\r\n\r\n"
            "- \"CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCC\" (31 characters; at most 30 are taken under ABF, field 7)\r\n"
            "- \"123456789\" (9 characters; at most 8 are taken under CZD, field 563)\r\n\r\n"
            "Nothing has been sent. Change the value where it was entered, then lodge again.");
  EXPECT_FALSE(std::filesystem::exists(path));
}

// Seven values go in, five are named and the rest become "and 2 more". The wording of the place
// depends on what is set: an empty tag gives "on its line", a grid row adds row and column, and a
// worksheet adds its number and row.
TEST(OverlongValuesMessage, NamesFiveValuesQuotedAtMostSixtyCharactersAndCountsTheRest) {
  std::vector<OverlongValue> values;
  // 61 characters is the shortest length that gets shortened: 57 are kept and three dots bring the
  // quote to 60. The count in brackets remains the true length.
  values.push_back({0, "ADJ", 408, 1, 0, 0, 2, std::string(61, 'x'), 36});
  values.push_back({0, "", 410, 1, 0, 0, 1, "Trust Name: T", 12});
  values.push_back({0, "CXI", 711, 0, 4, 3, 0, "Payer", 3});
  for (int i = 0; i < 4; ++i) values.push_back({0, "ABF", 7, 0, 0, 0, 0, "Name", 3});
  EXPECT_EQ(OverlongValuesMessage(values),
            "Ovix cannot lodge this return as it stands. These values are longer than the lodgment takes in their "
            "places, and Ovix never sends a value shortened:\r\n\r\n"
            "- \"" + std::string(57, 'x') + "...\" (61 characters; at most 36 are taken under ADJ, field 408 row 2 "
            "column 1)\r\n"
            "- \"Trust Name: T\" (13 characters; at most 12 are taken on its line, field 410 row 1 column 1)\r\n"
            "- \"Payer\" (5 characters; at most 3 are taken under CXI, field 711, worksheet 4 row 3)\r\n"
            "- \"Name\" (4 characters; at most 3 are taken under ABF, field 7)\r\n"
            "- \"Name\" (4 characters; at most 3 are taken under ABF, field 7)\r\n"
            "- and 2 more\r\n\r\n"
            "Nothing has been sent. Change the value where it was entered, then lodge again.");
}

// A plain file stands where the folder should be, so nothing can be created inside it. The call
// must return a failure with some explanation; its wording is left open.
TEST_F(VrxFileTest, UnusableWorkFolderIsReported) {
  std::ofstream(root_ + "/plain") << "not a folder";
  platform::SetWorkFolder(root_ + "/plain");
  const LodgmentFileResult r = CreateLodgmentFile();
  EXPECT_FALSE(r.ok);
  EXPECT_FALSE(r.error.empty());
}

}  // namespace vrxwritertest_cpp
}  // namespace ovix::lodgment
