// The print helpers: field records turned into the texts of the printed copy, worksheet
// rows printed one copy of their layout each, long lists over several pages; and the
// return's own texts left as the user typed them.
#include <gtest/gtest.h>

#include "printing/FieldDrawing.h"
#include "printing/LayoutResources.h"
#include "printing/LayoutText.h"
#include "printing/PrintHelpers.h"
#include "printing/XReport.h"
#include "store/FieldStore.h"
#include "store/TextVariables.h"
#include "store/Worksheets.h"
#include "support/Fakes.h"
#include "printing/PrintTestSupport.h"

namespace ovix {
namespace printhelperstest_cpp {

class PrintHelpersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    TVariableManager::ResetVariables();
    CurrentReport = std::make_shared<TXReport>();
    CurrentReport->OnDrawField = ReportDrawField;
    CurrentReport->ShowEdits = false;
    CurrentReport->UnitFactor = 0.1;
  }
  void TearDown() override {
    layout::ClearLayoutResources();
    CurrentReport.reset();
    FreeFieldStore();
  }
  static void Layout(const char* name, const std::string& src) {
    auto r = layout::CompileLayoutText(src);
    ASSERT_TRUE(r.ok()) << r.error;
    layout::AddLayoutResource(name, r.bytes);
  }
  static void SetList(int field, StringList cells) {
    ResetFieldAs(field, dtList);
    SetFieldLst(field, std::make_unique<StringList>(std::move(cells)));
  }
  // The texts of the converted records of a page, in order.
  static std::vector<std::string> Converted(int page) {
    std::vector<std::string> out;
    for (const auto& r : CurrentReport->PageRecords(page))
      if (r.Kind() == 'T' && r.I16(layout::FldField) > 0) out.push_back(CurrentReport->RecordText(r));
    return out;
  }
  // What a page shows when it is drawn.
  static std::vector<std::string> Drawn(int page) { return testing::DrawnTexts(*CurrentReport, page); }
  static bool Shows(int page, const std::string& text) { return testing::PageShows(*CurrentReport, page, text); }
  // A worksheet row of working fields saved under its key.
  static void SaveRow(int worksheet, int key, std::initializer_list<std::pair<int, std::string>> values) {
    ResetWorkingFields();
    for (const auto& [f, v] : values) SetFieldStr(f, v);
    SaveWorksheetRow(worksheet, key);
    ResetWorkingFields();
  }
  testing::FakeDialogs dialogs;
};

TEST_F(PrintHelpersTest, FieldRecordsBecomeTheTextsOfTheirCodes) {
  // Records with help context 0 carry their field number in bytes 3-4 after conversion.
  Layout("CODES",
         "page kind=0 height=2750\n"
         "value field=20 code=7 flags=4\nvalue field=21 code=7\nvalue field=22 code=8\n"
         "value field=23 code=9 len=2 col=1\nvalue field=24 code=14\nvalue field=25 code=14\n"
         "value field=26 code=17\nvalue field=27 code=41\nvalue field=28 code=42\nvalue field=29 code=1\n"
         "value field=30 code=0\n");
  SetFieldVal(20, 5);
  SetFieldVal(21, -5);
  SetList(22, {"first", "second"});
  SetList(23, {"a", "1", "b", "2", "c"});  // the last row lacks its second cell
  SetFieldStr(24, "X");
  SetFieldStr(25, "no");
  ResetFieldAs(26, dtCurrencyCnt);
  SetFieldVal(26, -12.5L);
  SetFieldChecked(27);
  SetFieldChecked(28);
  ResetFieldAs(29, dtCurrency);
  SetFieldVal(29, -40);
  CurrentReport->AddScriptPages("CODES", 1, false, 1);
  ConvertPageFieldsToText(1);
  EXPECT_EQ(Converted(1), (std::vector<std::string>{" ", "L", "first\r\nsecond", "1\r\n2\r\n", "Y", "N", "12.50/L", "Y",
                                                   "N", "40", ""}));
  const TPageRec first = CurrentReport->PageRecords(1)[0];
  EXPECT_EQ(first.Kind(), 'T');
  EXPECT_EQ(first.b[layout::TxtFlags], 4);  // the former box flags
  EXPECT_EQ(first.b[layout::TxtBoxed], 0);  // an absolute page without boxing
}

TEST_F(PrintHelpersTest, ConvertedTextsAreBoxedOnRelativePagesOrWhenTheReportAsks) {
  Layout("REL", "page kind=1 code=R height=100\nvalue field=20 code=0\n");
  Layout("ABS", "page kind=0 height=100\nvalue field=20 code=0\n");
  SetFieldStr(20, "x");
  CurrentReport->AddScriptPages("REL", 1, false, 1);
  CurrentReport->AddScriptPages("ABS", 1, false, 1);
  CurrentReport->AddScriptPages("ABS", 1, false, 1);
  ConvertPageFieldsToText(1);
  ConvertPageFieldsToText(2);
  CurrentReport->BoxConvertedFields = true;
  ConvertPageFieldsToText(3);
  auto boxed = [](int page) {
    for (const auto& r : CurrentReport->PageRecords(page))
      if (r.Kind() == 'T' && r.I16(layout::FldField) == 20) return static_cast<int>(r.b[layout::TxtBoxed]);
    return -1;
  };
  EXPECT_EQ(boxed(1), 1);
  EXPECT_EQ(boxed(2), 0);
  EXPECT_EQ(boxed(3), 1);
}

// Texts the user typed with "<" print as " less than " and stay as typed in the return:
// a note, a description and a name, on pages whose texts are marked up.
TEST_F(PrintHelpersTest, TheLessThanSignIsWrittenOutOnlyInThePrintedCopy) {
  Layout("MARKED", "page kind=0 height=2750\nfont size=10 align=3\npos x1=0 y1=0 x2=1800 y2=2000\n"
                   "value field=710 code=0\nvalue field=712 code=0\n");
  SetList(399, {"Rent <$300 a week", "Ask <T1>agent<.>"});
  PrintIfListFilled({399}, "NOTES");
  ASSERT_EQ(CurrentReport->PageCount(), 1);
  SaveRow(4, 1, {{710, "Unit 3 <rear>"}, {712, "Smith<Jones"}});
  PrintWorksheetRows(4, "MARKED");
  ASSERT_EQ(CurrentReport->PageCount(), 2);

  EXPECT_TRUE(Shows(1, "Rent  less than $300 a week"));
  EXPECT_TRUE(Shows(1, "Ask  less than T1>agent less than .>"));
  EXPECT_TRUE(Shows(2, "Unit 3  less than rear>"));
  EXPECT_TRUE(Shows(2, "Smith less than Jones"));
  // The return keeps what was typed.
  EXPECT_EQ(*GetFieldLst(399), (StringList{"Rent <$300 a week", "Ask <T1>agent<.>"}));
  EXPECT_EQ(GetWorksheetValue(4, 0, 710), WorksheetValue(std::string("Unit 3 <rear>")));
  EXPECT_EQ(GetWorksheetValue(4, 0, 712), WorksheetValue(std::string("Smith<Jones")));
}

TEST_F(PrintHelpersTest, EachWorksheetRowPrintsItsOwnCopy) {
  Layout("ROWS", "page kind=0 height=2750\nvalue field=710 code=0\nvalue field=714 code=0\n");
  SaveRow(4, 1, {{710, "1 First St"}, {714, "100"}});
  SaveRow(4, 2, {{710, "2 Second St"}, {714, "200"}});
  const std::size_t entries = WorksheetEntries(4)->size();
  PrintWorksheetRows(4, "ROWS");
  ASSERT_EQ(CurrentReport->PageCount(), 2);
  EXPECT_EQ(Converted(1), (std::vector<std::string>{"1 First St", "100"}));
  EXPECT_EQ(Converted(2), (std::vector<std::string>{"2 Second St", "200"}));
  // Printing changes no row and leaves the working fields empty.
  EXPECT_EQ(WorksheetEntries(4)->size(), entries);
  EXPECT_TRUE(IsNull(710));
}

TEST_F(PrintHelpersTest, ARowThatAddsNoPageLeavesEarlierPagesAlone) {
  // A row whose layout adds nothing: the live table page before it must not be
  // converted with that row's values.
  Layout("TABLE", "page kind=20 code=R\nrow height=40 list=20 cells=1\ncolumn x=0 w=100 list=20 cells=1\nendrow\n");
  Layout("NOTHING", "page kind=9999\nvalue field=710 code=0\n");
  SetList(20, {"live"});
  CurrentReport->AddScriptPages("TABLE", 1, false, 1);
  SaveRow(4, 1, {{710, "1 First St"}});
  PrintWorksheetRows(4, "NOTHING");
  EXPECT_EQ(CurrentReport->PageCount(), 1);
  EXPECT_TRUE(Shows(1, "live"));
}

TEST_F(PrintHelpersTest, APagedListSpreadsItsRowsWithPageNumbers) {
  Layout("LVP",
         "page kind=0 height=2750\nvalue field=999 code=0\nvalue field=711 code=9 len=2 col=0\n"
         "page kind=0 height=2750\nvalue field=999 code=0\nvalue field=711 code=9 len=2 col=0\ntext \"last\"\n");
  struct Case {
    int rows;
    std::vector<std::pair<int, int>> windows;  // first and last row (from 1) of each page
    std::vector<bool> lastLayoutPage;
  };
  const Case cases[] = {
      {140, {{1, 75}, {76, 135}, {136, 140}}, {false, false, true}},
      {50, {{1, 50}}, {true}},
      {135, {{1, 75}, {76, 135}}, {false, true}},
  };
  for (const auto& c : cases) {
    CurrentReport = std::make_shared<TXReport>();
    StringList cells;
    for (int r = 1; r <= c.rows; ++r) cells.insert(cells.end(), {"row " + std::to_string(r), "x"});
    SetList(711, cells);
    PrintPagedList({712, 711}, 1, true, "LVP", 2, 60, 75);
    ASSERT_EQ(CurrentReport->PageCount(), static_cast<int>(c.windows.size())) << c.rows;
    for (std::size_t p = 0; p < c.windows.size(); ++p) {
      const auto texts = Converted(static_cast<int>(p + 1));
      ASSERT_EQ(texts.size(), 2u);
      const std::string pages = std::to_string(c.windows.size());
      EXPECT_EQ(texts[0], "Page:  " + std::to_string(p + 1) + " of " + pages);
      EXPECT_EQ(texts[1].substr(0, texts[1].find('\r')), "row " + std::to_string(c.windows[p].first)) << c.rows;
      EXPECT_EQ(texts[1].substr(texts[1].rfind('\n') + 1), "row " + std::to_string(c.windows[p].second)) << c.rows;
      const auto drawn = Drawn(static_cast<int>(p + 1));
      EXPECT_EQ(std::find(drawn.begin(), drawn.end(), "last") != drawn.end(), c.lastLayoutPage[p]) << c.rows << " " << p;
    }
  }
}

TEST_F(PrintHelpersTest, DepreciationWorksheetsGetTheirListsAndTitles) {
  SaveRow(180, 1, {{711, "Oven"}, {710, "1"}, {749, "Kitchen"}});
  SaveRow(180, 2, {{711, "Fridge"}, {710, "2"}});
  SaveRow(11, 1, {{711, "Car"}, {749, "Vehicles"}});
  SaveRow(4, 1, {{744, "180"}, {710, "7"}, {711, "Beach"}, {712, "Rd"}});
  Layout("DEPNWSH", "page kind=9999\n");
  PrintDepreciationWorksheets();
  EXPECT_EQ(GetFieldStr(1506), "Depreciation - Rental Property - 7 Beach Rd");
  EXPECT_EQ(GetFieldStr(1503), "Vehicles");
  const StringList* list = GetFieldLst(1505);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->size(), 32u);
  EXPECT_EQ((*list)[0], "Oven");
  EXPECT_EQ((*list)[16], "Fridge");
  EXPECT_EQ((*list)[17], "2");
  EXPECT_TRUE(IsNull(1502));  // worksheet 12 has no rows
}

}  // namespace printhelperstest_cpp
}  // namespace ovix
