// The page-layout engine: which pages apply, how tables repeat and break, what the
// banner and the footer block of continued pages hold, and how texts are expanded.
#include <gtest/gtest.h>

#include "printing/LayoutResources.h"
#include "printing/LayoutText.h"
#include "printing/XReport.h"
#include "store/FieldStore.h"
#include "store/TextVariables.h"
#include "printing/FieldDrawing.h"
#include "support/Fakes.h"
#include "support/RecordingCanvas.h"

namespace ovix {
namespace {

// Checks which output pages a report builds from small layout sources written inside the tests. A
// source is compiled and registered under a name, fields are filled in the global store, and
// AddScriptPages turns the layout into output pages, whose records, texts and count are then
// compared. Layouts, fields, variables and callbacks must be in place before that call, because it
// decides which pages apply and expands their texts. Field store, text variables and layout
// resources are global, so the fixture sets them up afresh around each test.
class XReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    TVariableManager::ResetVariables();
  }
  // Layouts are registered globally and several tests share names such as "TABLE" and "P", so they
  // are cleared here to keep one test's layout from answering another's request.
  void TearDown() override {
    layout::ClearLayoutResources();
    FreeFieldStore();
  }
  // A failed ASSERT returns from this helper alone: the calling test goes on without the layout.
  // Tests that loop over cases register the same name again and count on the newer layout taking
  // the place of the older one.
  static void Layout(const char* name, const std::string& src) {
    auto r = layout::CompileLayoutText(src);
    ASSERT_TRUE(r.ok()) << r.error;
    layout::AddLayoutResource(name, r.bytes);
  }
  // Kinds of the records of an output page, as one string.
  static std::string Kinds(const TXReport& rep, int page) {
    std::string s;
    for (const auto& r : rep.PageRecords(page)) s += r.Kind();
    return s;
  }
  // Labels, headings and plain texts are 'T' records and are listed here in record order; the
  // values of fields are 'S' records and are not.
  static std::vector<std::string> Texts(const TXReport& rep, int page) {
    std::vector<std::string> out;
    for (const auto& r : rep.PageRecords(page))
      if (r.Kind() == 'T') out.push_back(rep.RecordText(r));
    return out;
  }
  // The cells lie flat, row after row: with cells=2 in the layout, {"A", "1", "B", "2"} is two
  // rows. The store takes ownership of the new list.
  static void SetList(int field, std::vector<std::string> cells) {
    SetFieldType(field, dtList);
    SetFieldLst(field, std::make_unique<StringList>(std::move(cells)));
  }
  testing::FakeDialogs dialogs;
};

// The records the engine puts at the top of every continued page.
constexpr const char* kBanner = "OAR#FT#S#FT#S#FTAL";

TEST_F(XReportTest, AlwaysPagesOpenTheirOwnPageAndDropHiddenFields) {
  Layout("ALWAYS", "page kind=0 height=500\npos x1=1\nvalue field=20\nvalue field=21 help=9999\ntext \"t\"\n");
  TXReport rep;
  // The layout was registered as "ALWAYS" and is asked for as "always", so this call also shows
  // that the case of a name does not matter.
  rep.AddScriptPages("always", 1, false, 1);
  rep.AddScriptPages("ALWAYS", 1, true, 1);
  ASSERT_EQ(rep.PageCount(), 2);
  EXPECT_EQ(Kinds(rep, 1), "#ST");  // no banner on kind-0 pages, hidden field left out
  EXPECT_EQ(rep.PageRecords(1)[1].I16(layout::FldField), 20);
}

TEST_F(XReportTest, DataPagesApplyWhenOneOfTheirFieldsHoldsData) {
  Layout("DATA", "page kind=1 height=100\nvalue field=30\nvalue field=31\npage kind=1 height=100\ntext \"no fields\"\n");
  TXReport empty;
  // This call asks for page 1 alone. Page 2 names no field and would print even with an empty
  // store, as the field-less pages of the stacking test do.
  empty.AddScriptPages("DATA", 1, false, 1);
  EXPECT_EQ(empty.PageCount(), 0);

  // Field 30 stays empty: one filled field is enough for the page, and the empty one still gets
  // its 'S' record below.
  SetFieldStr(31, "x");
  TXReport rep;
  rep.AddScriptPages("DATA", 1, false, 2);
  ASSERT_EQ(rep.PageCount(), 1);  // both pages stack on one output page
  // Each page stacked under the banner starts with its origin.
  EXPECT_EQ(Kinds(rep, 1), std::string(kBanner) + "OSSOT");
}

TEST_F(XReportTest, DataPagesStackWhileTheyFit) {
  Layout("STACK", "page kind=1 height=1000\ntext \"a\"\npage kind=1 height=1000\ntext \"b\"\npage kind=1 height=1000\ntext \"c\"\n");
  TXReport rep;
  rep.AddScriptPages("STACK", 1, false, 3);
  // The banner takes 90, so "a" and "b" reach 90 + 1000 + 1000 = 2090, and "c" would need 3090.
  ASSERT_EQ(rep.PageCount(), 2);
  EXPECT_EQ(Texts(rep, 1).back(), "b");
  EXPECT_EQ(Texts(rep, 2).back(), "c");
  // Every call starts on a new output page, whatever the caller asks.
  rep.AddScriptPages("STACK", 1, true, 1);
  // Output page 2 holds just the banner and "c", which leaves room for another page of 1000, as
  // page 1 showed. The third page therefore comes from the new call and not from lack of space.
  EXPECT_EQ(rep.PageCount(), 3);
}

TEST_F(XReportTest, TheFittingHeightDecidesWhetherAPageStillFits) {
  // 90 (banner) + 1500 = 1590; the second page takes 1500 but needs only 1000 to fit.
  Layout("FIT", "page kind=1 height=1500\ntext \"a\"\npage kind=1 height=1500 fit=1000\ntext \"b\"\npage kind=1 height=100\ntext \"c\"\n");
  TXReport rep;
  rep.AddScriptPages("FIT", 1, false, 3);
  // "b" fits because 1590 + 1000 = 2590, but it then fills the page up to 1590 + 1500 = 3090, so
  // even "c" with its height of 100 goes to page 2.
  ASSERT_EQ(rep.PageCount(), 2);
  EXPECT_EQ(Texts(rep, 1).back(), "b");
}

// Page 1 has a kind that does not print and is there to hold the footer block; page 2 is the table
// of list 404. That is why the tests ask for two pages and expect one. The percent marks are
// filled in by Table().
const char* kTable =
    "page kind=9999\n"
    "footer\nlabel x=0 y=2680 w=1860 h=40 \"Keep this page\"\nendfooter\n"
    "page kind=404 code=R height=2750\n"
    "text \"outside the spans\"\n"
    "header height=100\nheading x=0 w=400 \"Payer\"\nendheader\n"
    "row height=1000 list=404 cells=2 min=%MIN% exclude=%EXCL% skip=%SKIP%\n"
    "column x=0 w=400 list=404 col=0 cells=2\ncolumn x=400 w=200 list=404 col=1 cells=2 code=32\nendrow\n"
    "total height=50\ncolumn x=400 w=200 list=404 col=1 cells=2 code=33\n";

// The counts 5, 6 and 6 are the lengths of the placeholders and must change with them. A
// placeholder missing from kTable makes replace throw, since find then gives npos.
std::string Table(int min, int excl, int skip = 0) {
  std::string s = kTable;
  s.replace(s.find("%MIN%"), 5, std::to_string(min));
  s.replace(s.find("%EXCL%"), 6, std::to_string(excl));
  s.replace(s.find("%SKIP%"), 6, std::to_string(skip));
  return s;
}

TEST_F(XReportTest, TableRowsRepeatWithTheirRowIndex) {
  Layout("TABLE", Table(0, 0));
  SetList(404, {"A", "1", "B", "2"});
  TXReport rep;
  rep.AddScriptPages("TABLE", 1, false, 2);
  ASSERT_EQ(rep.PageCount(), 1);
  const auto recs = rep.PageRecords(1);
  std::vector<std::pair<int, int>> cells;  // row index, box flags of list cells
  // In a record with a list code, the FldSize byte holds the row index.
  for (const auto& r : recs)
    if (r.Kind() == 'S' && layout::IsListCode(r.b[layout::FldCode])) cells.emplace_back(r.b[layout::FldSize], r.b[layout::FldFlags]);
  // Two cells for row 0, two for row 1, then the cell of the total, which belongs to no row and
  // carries 255.
  const std::vector<std::pair<int, int>> expected = {{0, 1}, {0, 1}, {1, 1}, {1, 1}, {255, 1}};
  EXPECT_EQ(cells, expected);
  // Only the spans are drawn on table pages; the footer block goes on the banner.
  const auto texts = Texts(rep, 1);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "outside the spans"), 0);
  EXPECT_EQ(texts.front(), "Keep this page");
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Payer"), 1);
}

TEST_F(XReportTest, RowTestsDecideWhetherATablePrints) {
  struct Case {
    int rows, min, exclude;
    bool excludeHasData;
    bool printed;
  } cases[] = {
      {6, 6, 0, false, true}, {5, 6, 0, false, false}, {1, 0, 0, false, true},
      {0, 0, 0, false, false}, {2, 0, 700, false, true}, {2, 0, 700, true, false},
  };
  for (const auto& c : cases) {
    // Without this, a case would see the fields of the one before: the case of 0 rows sets no list
    // and would find the row left by the case of 1 row.
    ClearAllFields();
    Layout("TABLE", Table(c.min, c.exclude));
    std::vector<std::string> cells;
    for (int i = 0; i < c.rows; ++i) {
      cells.push_back("P" + std::to_string(i));
      cells.push_back("1");
    }
    // With no rows the field is left unset, so the table must stay away even though its minimum is
    // 0.
    if (c.rows) SetList(404, cells);
    if (c.excludeHasData) SetFieldStr(700, "x");
    TXReport rep;
    rep.AddScriptPages("TABLE", 1, false, 2);
    EXPECT_EQ(rep.PageCount() > 0, c.printed) << c.rows << " rows, min " << c.min << ", exclude " << c.exclude;
  }
}

// A table whose first rows a form page prints lists the rows after them, and its total sums
// the rows it lists; without a row past them the table is not printed.
TEST_F(XReportTest, ATableLeavesOutTheRowsAFormPagePrints) {
  struct Case {
    int rows, skip;
    std::vector<std::string> listed;  // the payers of the table's rows, in order
    std::string total;
  } cases[] = {
      {5, 3, {"P3", "P4"}, "24"},
      {4, 3, {"P3"}, "8"},
      {3, 3, {}, ""},
      {2, 0, {"P0", "P1"}, "3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rows) + " rows, " + std::to_string(c.skip) + " left out");
    ClearAllFields();
    Layout("TABLE", Table(0, 0, c.skip));
    std::vector<std::string> cells;
    for (int i = 0; i < c.rows; ++i) {
      cells.push_back("P" + std::to_string(i));
      // Amounts are powers of two, so a sum tells which rows went into it: rows 3 and 4 give 8 +
      // 16 = 24, and rows 0 and 1 give 1 + 2 = 3.
      cells.push_back(std::to_string(1 << i));
    }
    SetList(404, cells);
    TXReport rep;
    rep.AddScriptPages("TABLE", 1, false, 2);
    ASSERT_EQ(rep.PageCount(), c.listed.empty() ? 0 : 1);
    // With no row listed the report has no page 1 whose records could be read.
    if (c.listed.empty()) continue;
    std::vector<std::string> listed, totals;
    // The payer column sets no code and yields fcListCell records; the amount column has code 32,
    // so its cells enter neither list. The total's code 33 gives the fcListSum0 record.
    for (const auto& r : rep.PageRecords(1)) {
      if (r.Kind() != 'S') continue;
      if (r.b[layout::FldCode] == layout::fcListCell) listed.push_back(FieldRecordText(r));
      if (r.b[layout::FldCode] == layout::fcListSum0) totals.push_back(FieldRecordText(r));
    }
    EXPECT_EQ(listed, c.listed);
    EXPECT_EQ(totals, std::vector<std::string>{c.total});
  }
}

TEST_F(XReportTest, ATableWithOnlyAHeaderPrintsWhenItsFieldHoldsData) {
  // With no row span there are no rows to count, so the field named by the page's kind decides,
  // and here it is a plain string instead of a list.
  Layout("HEAD", "page kind=500 code=R\nheader height=100\nheading x=0 w=400 \"Only a header\"\nendheader\n");
  TXReport none;
  none.AddScriptPages("HEAD", 1, false, 1);
  EXPECT_EQ(none.PageCount(), 0);
  SetFieldStr(500, "x");
  TXReport rep;
  rep.AddScriptPages("HEAD", 1, false, 1);
  ASSERT_EQ(rep.PageCount(), 1);
  EXPECT_EQ(Texts(rep, 1).back(), "Only a header");
}

TEST_F(XReportTest, ALongTableContinuesUnderTheBannerFooterAndHeader) {
  Layout("TABLE", Table(0, 0));
  SetList(404, {"A", "1", "B", "2", "C", "3"});
  TXReport rep;
  rep.AddScriptPages("TABLE", 1, false, 2);
  // 90 + 100 + 1000 + 1000 = 2190; the third row needs the next page.
  ASSERT_EQ(rep.PageCount(), 2);
  const auto texts = Texts(rep, 2);
  // The fourth text is compared with itself, so this line checks just its place; the two checks
  // after it test its start and length. The order is footer block, banner, then the table's
  // repeated header.
  const std::vector<std::string> expected = {"Keep this page", "Taxpayer Name", "Tax File Number", texts[3], "Payer"};
  EXPECT_EQ(texts, expected);
  EXPECT_EQ(texts[3].substr(0, 10), "Signature ");
  EXPECT_EQ(texts[3].size(), 83u);
  int rowsOnPage2 = 0;
  // The payer column gives one fcListCell per row, so counting these records counts rows. The
  // index goes on from page 1: the third row is 2, not 0 again.
  for (const auto& r : rep.PageRecords(2))
    if (r.Kind() == 'S' && r.b[layout::FldCode] == layout::fcListCell) {
      ++rowsOnPage2;
      EXPECT_EQ(r.b[layout::FldSize], 2);
    }
  EXPECT_EQ(rowsOnPage2, 1);
}

TEST_F(XReportTest, NeverPagesAndTablesWithoutRowsAddNothing) {
  std::string src = "page kind=9999\nfooter\ntext \"keep\"\nendfooter\n";
  // Fields 401 to 459 make 59 table pages, which with the footer page before them are the 60 asked
  // for. None of the lists is set, so not even a page with banner and footer may appear.
  for (int f = 401; f < 460; ++f)
    src += "page kind=" + std::to_string(f) + " code=R\nrow height=40 list=" + std::to_string(f) +
           " cells=2\ncolumn x=0 w=100 list=" + std::to_string(f) + " cells=2\nendrow\n";
  Layout("WSHEETTEST", src);
  TXReport rep;
  rep.AddScriptPages("WSHEETTEST", 1, false, 60);
  EXPECT_EQ(rep.PageCount(), 0);
}

TEST_F(XReportTest, TextsAreExpandedWhenPagesAreAdded) {
  TVariableManager::SetVariable("@TaxYear", "2007", vtMarkup);
  Layout("VARS", "page kind=0\ntext \"Tax return <@TaxYear>\"\ntext \"<@Unknown>end\"\n");
  TXReport rep;
  rep.AddScriptPages("VARS", 1, false, 1);
  TVariableManager::SetVariable("@TaxYear", "2008", vtMarkup);
  // The year stays 2007 because the text was fixed when the page was added, before the variable
  // changed. A variable that is not set expands to nothing, leaving "end".
  const std::vector<std::string> expected = {"Tax return 2007", "end"};
  EXPECT_EQ(Texts(rep, 1), expected);
}

TEST_F(XReportTest, FieldTypesAreAnnouncedOncePerRunOfTheSameField) {
  Layout("TYPES",
         "page kind=0\nvalue field=10 code=1\nedit field=10 code=1\nvalue field=11 code=9\nvalue field=12 code=14\n"
         "value field=13 code=7\nvalue field=12 code=14\nvalue field=14 code=11\n");
  std::vector<std::pair<int, int>> seen;
  TXReport rep;
  // The callback is set first because the announcements come while the pages are being added.
  rep.OnSetFieldType = [&](int tag, std::uint8_t type) { seen.emplace_back(tag, type); };
  rep.AddScriptPages("TYPES", 1, false, 1);
  // The value and the edit of field 10 follow each other and count as one run. Field 12 is
  // announced twice because field 13 stands between its records. Fields 11 and 13, with codes 9
  // and 7, are not announced.
  const std::vector<std::pair<int, int>> expected = {{10, 1}, {12, 14}, {12, 14}, {14, 11}};
  EXPECT_EQ(seen, expected);
}

TEST_F(XReportTest, MissingAndDamagedLayoutsAreReported) {
  TXReport rep;
  rep.AddScriptPages("NOSUCHLAYOUT", 1, false, 3);
  EXPECT_EQ(rep.PageCount(), 0);
  ASSERT_EQ(dialogs.Texts().size(), 1u);
  EXPECT_EQ(dialogs.Texts()[0], "The page layout \"NOSUCHLAYOUT\" was not found.");

  auto good = layout::CompileLayoutText("page kind=0\ntext \"one\"\npage kind=0\ntext \"two\"\n").bytes;
  good.resize(good.size() - 3);  // the second page's text is cut short
  layout::AddLayoutResource("CUT", good);
  rep.AddScriptPages("CUT", 1, false, 2);
  // The damaged page still counts as an output page but shows no text, and the page before it is
  // unharmed.
  EXPECT_EQ(rep.PageCount(), 2);
  EXPECT_EQ(Texts(rep, 1), std::vector<std::string>{"one"});
  EXPECT_TRUE(Texts(rep, 2).empty());
  ASSERT_EQ(dialogs.Texts().size(), 2u);
  EXPECT_EQ(dialogs.Texts()[1],
            "The page layout \"CUT\" is damaged (page 2, record 1: a text of 4 bytes runs past the end of the layout).");
}

TEST_F(XReportTest, SeekPageKeepsToTheReport) {
  TXReport rep;
  rep.SeekPage(3);
  // An empty report has no page to go to, so the current page is 0. Once there are pages, the
  // number is held between 1 and the last: 0 gives 1, and 8 gives 3.
  EXPECT_EQ(rep.CurrentPage(), 0);
  Layout("P", "page kind=0 height=700\ntext \"a\"\n");
  for (int i = 0; i < 3; ++i) rep.AddScriptPages("P", 1, false, 1);
  rep.SeekPage(0);
  EXPECT_EQ(rep.CurrentPage(), 1);
  rep.SeekPage(rep.PageCount() + 5);
  EXPECT_EQ(rep.CurrentPage(), 3);
  EXPECT_EQ(rep.CurrentPageHeight(), 700);
}

TEST_F(XReportTest, AReportStopsAt255PagesSaysSoOnceAndNamesWhatWasLeftOut) {
  Layout("P", "page kind=0\ntext \"a\"\npage kind=0\ntext \"b\"\n");
  Layout("EMPTY", "page kind=1\nvalue field=20\n");
  TXReport rep;
  // 127 calls fill 254 pages; call 128 places its first page as number 255 and loses its second;
  // call 129 loses both.
  for (int i = 0; i < 129; ++i) rep.AddScriptPages("P", 1, false, 2);
  // The message read between calls names what was left out until then.
  EXPECT_EQ(rep.LastError(), "The printout is full: it holds at most 255 pages. Pages left out: \"P\" page 2, \"P\" pages 1-2.");
  rep.AddScriptPages("P", 1, false, 2);
  EXPECT_EQ(rep.PageCount(), TXReport::MaxPages);
  EXPECT_EQ(rep.LastError(), "The printout is full: it holds at most 255 pages. " + rep.LeftOutText());
  rep.AddScriptPages("EMPTY", 1, false, 1);  // adds nothing anyway: not left out
  // Each call that lost pages makes one entry, whether it lost one page or two: calls 128, 129 and
  // the one after them.
  ASSERT_EQ(rep.LeftOut().size(), 3u);
  EXPECT_EQ(rep.LeftOut()[0].fromPage, 2);  // call 128 kept its page 1
  EXPECT_EQ(rep.LeftOutText(), "Pages left out: \"P\" page 2, \"P\" pages 1-2, \"P\" pages 1-2.");
  // Three calls lost pages but one message was shown; the later losses are found through LastError
  // and LeftOutText.
  EXPECT_EQ(dialogs.Texts().size(), 1u);
  EXPECT_NE(dialogs.Texts()[0].find("at most 255 pages"), std::string::npos);
}

TEST_F(XReportTest, TablesOfMoreThan255RowsShowEveryRow) {
  Layout("LONG", "page kind=404 code=R\nrow height=10 list=404 cells=1\ncolumn x=0 w=100 list=404 cells=1\nendrow\n");
  StringList cells;
  for (int r = 0; r < 600; ++r) cells.push_back("row " + std::to_string(r));
  SetList(404, cells);
  TXReport rep;
  // The cell texts come from this callback at drawing time, so it must be set before DrawPage.
  rep.OnDrawField = ReportDrawField;
  rep.AddScriptPages("LONG", 1, false, 1);
  std::vector<std::string> shown;
  for (int p = 1; p <= rep.PageCount(); ++p) {
    // A new canvas for each page keeps the texts of earlier pages from being counted again.
    testing::RecordingCanvas canvas(true, 300);
    rep.DrawPage(p, &canvas, true, 1.0);
    for (const auto& t : canvas.Texts())
      if (t.starts_with("row ")) shown.push_back(t);
  }
  ASSERT_EQ(shown.size(), 600u);
  // 255 is also the index that a total's record carries, so from this row on a row index held in
  // that one byte would no longer do.
  EXPECT_EQ(shown[255], "row 255");
  EXPECT_EQ(shown[599], "row 599");
}

TEST_F(XReportTest, ATotalSpanWithoutItsEndRunsToThePageEnd) {
  Layout("TOT",
         "page kind=404 code=R\nrow height=40 list=404 cells=1\ncolumn x=0 w=100 list=404 cells=1\nendrow\n"
         "total height=40\ncolumn x=0 w=100 list=404 cells=1 code=34\ntext \"after\"\n");
  SetList(404, {"1.5", "2"});
  TXReport rep;
  rep.AddScriptPages("TOT", 1, false, 1);
  ASSERT_EQ(rep.PageCount(), 1);
  // On a table page, texts outside the spans are not drawn, so finding "after" shows that it was
  // taken as part of the total.
  EXPECT_EQ(Texts(rep, 1).back(), "after");
}

}  // namespace
}  // namespace ovix
