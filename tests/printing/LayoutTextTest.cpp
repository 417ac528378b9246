// The text form of the layouts: compiling, decompiling and the round trip of every
// built-in layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "printing/LayoutReader.h"
#include "printing/LayoutResources.h"
#include "printing/LayoutText.h"

namespace ovix::layout {
namespace {

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const std::filesystem::path kSources = std::filesystem::path(OVIX_TEST_DATA_DIR).parent_path().parent_path() / "resources" / "layouts";

TEST(LayoutText, PlainRecordsCompileToTheirBytes) {
  auto r = CompileLayoutText(
      "layout \"X\"\n"
      "page kind=1 code=R height=300 fit=200 // a relative page\n"
      "pos x1=10 y1=-20 x2=1850 y2=45\n"
      "font brush=22 face=1 size=9 style=3 color=5 align=2 spacing=-4\n"
      "text jump=7 \"A\\\"b\\n\\xE9\"\n"
      "repeat dx=5 dy=60 \"again\"\n"
      "value field=714 help=9999 code=9 flags=1 len=4 size=3\n"
      "row height=50 list=404 cells=4 min=6 exclude=12\n");
  ASSERT_TRUE(r.ok()) << r.error;
  EXPECT_EQ(r.name, "X");
  ParsedLayout p = ReadLayout(r.bytes.data(), r.bytes.size());
  ASSERT_TRUE(p.error.empty()) << p.error;
  ASSERT_EQ(p.pages.size(), 1u);
  const LayoutPage& pg = p.pages[0];
  EXPECT_EQ(pg.Number(), 1);
  EXPECT_EQ(pg.DeclaredCount(), 6);
  EXPECT_EQ(pg.InclusionKind(), 1);
  EXPECT_EQ(pg.PageCode(), 'R');
  EXPECT_EQ(pg.Height(), 300);
  EXPECT_EQ(pg.FitHeight(), 200);
  EXPECT_EQ(pg.records[0].rec.I16(4), -20);
  EXPECT_EQ(pg.records[1].rec.I16(8), -4);
  EXPECT_EQ(pg.records[1].rec.b[5], 3);
  EXPECT_EQ(pg.records[2].text, "A\"b\r\n\xE9");
  EXPECT_EQ(pg.records[2].rec.I16(2), 7);
  EXPECT_TRUE(pg.records[3].hasText);
  EXPECT_EQ(pg.records[3].text, "again");
  const TPageRec& v = pg.records[4].rec;
  EXPECT_EQ(v.Kind(), 'S');
  EXPECT_EQ(v.I16(FldField), 714);
  EXPECT_EQ(v.I16(FldHelp), 9999);
  EXPECT_EQ(v.b[FldCode], 9);
  EXPECT_EQ(v.b[FldFlags], 1);
  EXPECT_EQ(v.b[FldLength], 4);
  EXPECT_EQ(v.b[FldSize], 3);
  const TPageRec& g = pg.records[5].rec;
  EXPECT_EQ(g.b[2], 1);
  EXPECT_EQ(g.I16(SpanHeight), 50);
  EXPECT_EQ(g.I16(RowList), 404);
  EXPECT_EQ(g.I16(RowCells), 4);
  EXPECT_EQ(g.I16(RowMin), 6);
  EXPECT_EQ(g.I16(RowExclude), 12);
}

TEST(LayoutText, MacrosExpandToTheBoxesOfTheForm) {
  auto r = CompileLayoutText(
      "page kind=0 height=2750\n"
      "amount x=1300 y=400 field=714 help=101 tag=\"C\"\n"
      "yesno x=100 y=500 field=20\n"
      "row height=40 list=404 cells=4\n"
      "column x=0 w=300 list=404 col=0 cells=4\n"
      "column x=300 w=200 list=404 col=3 cells=4 code=32\n"
      "endrow\n");
  ASSERT_TRUE(r.ok()) << r.error;
  ParsedLayout p = ReadLayout(r.bytes.data(), r.bytes.size());
  ASSERT_TRUE(p.error.empty());
  std::string kinds;
  for (const auto& rec : p.pages[0].records) kinds += rec.rec.Kind();
  EXPECT_EQ(kinds, "F#T#E#EG#S#Sg");
  const auto& recs = p.pages[0].records;
  EXPECT_EQ(recs[2].text, "C");
  EXPECT_EQ(recs[3].rec.I16(2), 1300);
  EXPECT_EQ(recs[4].rec.b[FldCode], fcCurrency);
  EXPECT_EQ(recs[4].rec.b[FldFlags], bfWholeDollars);
  EXPECT_EQ(recs[4].rec.I16(FldHelp), 101);
  EXPECT_EQ(recs[6].rec.b[FldCode], fcYesNo);
  // The first cell of a row sits below the previous row, the second beside it.
  EXPECT_EQ(recs[8].rec.I16(4), 0);
  EXPECT_EQ(recs[10].rec.I16(4), -40);
  EXPECT_EQ(recs[11].rec.b[FldCode], fcListCellRight);
}

TEST(LayoutText, MistakesAreNamedWithTheirLine) {
  struct Case {
    const char* source;
    const char* error;
  } cases[] = {
      {"pos x1=1\n", "line 1: a record before the first page line"},
      {"page\nblob x=1\n", "line 2: unknown record kind or macro \"blob\""},
      {"page\npos x1=abc\n", "line 2: x1=abc is not a number"},
      {"page\npos x1=40000\n", "line 2: x1=40000 is out of range"},
      {"page\npos z=1\n", "line 2: \"z\" is not a field of pos"},
      {"page\ntext \"open\n", "line 2: text without its closing quote"},
      {"page\nrect x1=1 \"t\"\n", "line 2: a record of kind 'R' carries no text here"},
      {"page\nfont size=1 size=2\n", "line 2: \"size\" given twice"},
      {"page\namount y=1 field=2\n", "line 2: missing x="},
  };
  for (const auto& c : cases) {
    auto r = CompileLayoutText(c.source);
    EXPECT_EQ(r.error, c.error) << c.source;
  }
}

// A table page is written from the Display lines of the grid that fills its list.
TEST(LayoutText, ATableIsWrittenFromItsGridColumns) {
  auto r = CompileLayoutText(
      "table list=404 cells=8 min=6 exclude=52 skip=5 rows=\"Payers\" on=\"page 3 of the tax return\" \"Payers <@TaxYear>\"\n"
      "col \"Payer's ABN\\r(Sent to the Fiscora)|2|3|11|1520|F|F|-1|||||-1|0|F|F|\"\n"
      "col \"Gross\\rSalary|2|1|8|1521|F|F|2|F||||-1|0|F|F|\" cell=2\n"
      "col \"\\rType|2|0|1|0|F|T|1|R,T|||2|1|2|R|T|F|F|\" cell=4\n"
      "col \"Sorting|0|1|2|0|T|F||F||||-1|0|T|T|\" cell=7\n"
      "endtable\n");
  ASSERT_TRUE(r.ok()) << r.error;
  ParsedLayout p = ReadLayout(r.bytes.data(), r.bytes.size());
  ASSERT_TRUE(p.error.empty()) << p.error;
  ASSERT_EQ(p.pages.size(), 1u);
  const LayoutPage& pg = p.pages[0];
  EXPECT_EQ(pg.InclusionKind(), 404);
  EXPECT_EQ(pg.PageCode(), 'R');
  std::string kinds;
  for (const auto& rec : pg.records) kinds += rec.rec.Kind();
  // Header: band and title, where the first rows are, four column titles, a rule. Row: a
  // font and four cells. Total: a rule, its label and the one totalled column.
  EXPECT_EQ(kinds, "HF#TF#TF#TF#TF#TF#TALhGF#S#S#S#SgKALF#T#Sk");

  std::vector<const TPageRec*> cells;
  std::vector<std::string> texts;
  int headerHeight = 0, rowHeight = 0, totalHeight = 0;
  for (const auto& rec : pg.records) {
    if (rec.rec.Kind() == 'S') cells.push_back(&rec.rec);
    if (rec.rec.Kind() == 'T') texts.push_back(rec.text);
    if (rec.rec.Kind() == 'H') headerHeight = rec.rec.I16(SpanHeight);
    if (rec.rec.Kind() == 'K') totalHeight = rec.rec.I16(SpanHeight);
    if (rec.rec.Kind() == 'G') {
      rowHeight = rec.rec.I16(SpanHeight);
      EXPECT_EQ(rec.rec.I16(RowList), 404);
      EXPECT_EQ(rec.rec.I16(RowCells), 8);
      EXPECT_EQ(rec.rec.I16(RowMin), 6);
      EXPECT_EQ(rec.rec.I16(RowExclude), 52);
      EXPECT_EQ(rec.rec.I16(RowSkip), 5);
    }
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Payers <@TaxYear>", "Payers 1 to 5 are on page 3 of the tax return",
                                             "Payer's ABN\r\n(Sent to the Fiscora)", "Gross\r\nSalary", "\r\nType",
                                             "Sorting", "Total of the payers listed"}));
  EXPECT_GT(headerHeight, rowHeight);
  EXPECT_EQ(rowHeight, 40);
  EXPECT_EQ(totalHeight, 50);
  // Cells by column: the list, the cell, right-aligned numbers, cells per row.
  ASSERT_EQ(cells.size(), 5u);
  const int expectCell[] = {0, 2, 4, 7, 2};
  const int expectCode[] = {fcListCell, fcListCellRight, fcListCell, fcListCellRight, fcListSum2};
  for (std::size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(cells[i]->I16(FldField), 404) << i;
    EXPECT_EQ(cells[i]->I16(FldHelp), expectCell[i]) << i;
    EXPECT_EQ(cells[i]->b[FldCode], expectCode[i]) << i;
    EXPECT_EQ(cells[i]->b[FldLength], 8) << i;
  }
  // The columns fill the page's width side by side.
  int right = 0;
  for (const auto& rec : pg.records)
    if (rec.rec.Kind() == '#' && rec.rec.I16(2) >= right) right = std::max(right, static_cast<int>(rec.rec.I16(6)));
  EXPECT_GT(right, PageWidthUnits - 20);
  EXPECT_LE(right, PageWidthUnits);
}

TEST(LayoutText, ATableTitleCanComeFromAField) {
  auto r = CompileLayoutText("table list=1501 cells=16 titlefield=1503 \"\"\ncol \"Asset|0|0|30\"\nendtable\n");
  ASSERT_TRUE(r.ok()) << r.error;
  ParsedLayout p = ReadLayout(r.bytes.data(), r.bytes.size());
  ASSERT_EQ(p.pages.size(), 1u);
  std::string kinds;
  const TPageRec* title = nullptr;
  for (const auto& rec : p.pages[0].records) {
    kinds += rec.rec.Kind();
    if (rec.rec.Kind() == 'S' && rec.rec.I16(FldField) == 1503) title = &rec.rec;
  }
  // The field's text on the band, inside the header span, before the column titles.
  EXPECT_EQ(kinds.substr(0, 7), "HF#T#SF");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->b[FldCode], fcText);
  EXPECT_EQ(title->b[FldFlags], bfNoBox);
}

TEST(LayoutText, TableMistakesAreNamed) {
  struct Case {
    const char* source;
    const char* error;
  } cases[] = {
      {"table list=404 cells=2 \"t\"\ncol \"A|0|0|5\"\n", "line 3: a table without its endtable"},
      {"table list=404 cells=2 \"t\"\ntext \"x\"\nendtable\n", "line 2: a table holds only col lines up to its endtable"},
      {"page\ncol \"A|0|0|5\"\n", "line 2: col outside a table"},
      {"table list=404 cells=2\ncol \"A\" cell=2\nendtable\n", "line 2: cell=2 is not a cell of a row of 2"},
      {"table list=404 cells=2\nendtable\n", "line 2: a table without columns"},
      {"table list=1 cells=2\n", "line 1: list=1 is not a field number"},
      {"endtable\n", "line 1: endtable without its table"},
      {"table list=404 cells=2 titlefield=3000\n", "line 1: titlefield=3000 is not a field number"},
      {"table list=404 cells=2 skip=-1\n", "line 1: skip= wants 0 to 255 rows"},
      {"table list=404 cells=2 skip=5 rows=\"Payers\"\n",
       "line 1: skip= wants rows=\"...\" and on=\"...\": what the rows are and where the first ones are"},
      {"table list=404 cells=2 rows=\"Payers\" on=\"page 3\"\n", "line 1: rows= and on= go with skip="},
  };
  for (const auto& c : cases) EXPECT_EQ(CompileLayoutText(c.source).error, c.error) << c.source;
}

TEST(LayoutText, RepeatCarriesATextOnlyAfterAText) {
  auto r = CompileLayoutText("page kind=0\ntext \"a\"\nrepeat dy=10 \"b\"\nrepeat dy=10 \"c\"\nrect x1=1\nrepeat dx=5\n");
  ASSERT_TRUE(r.ok()) << r.error;
  ParsedLayout p = ReadLayout(r.bytes.data(), r.bytes.size());
  ASSERT_EQ(p.pages[0].records.size(), 5u);
  EXPECT_EQ(p.pages[0].records[2].text, "c");
  EXPECT_FALSE(p.pages[0].records[4].hasText);
}

TEST(LayoutText, DecompilingGivesBackTheSameBytes) {
  auto a = CompileLayoutText(
      "page kind=404 code=R height=100\nheader height=60\nheading x=0 w=200 \"Name\"\nendheader\n"
      "row height=40 list=404 cells=2 min=1\ncolumn x=0 w=200 list=404 cells=2\nendrow\n"
      "rec kind=Z bytes=0102030405060708090A0B0C0D0E0F10\ntext jump=3 \"x\\\\y\"\nimage px=30 \"FISCORALOGO\"\n"
      "page kind=9999\nfooter height=2750\nlabel x=0 y=2680 w=1860 h=40 \"Keep this page\"\nendfooter\n");
  ASSERT_TRUE(a.ok()) << a.error;
  auto text = DecompileLayout(a.bytes.data(), a.bytes.size(), "T");
  ASSERT_TRUE(text.ok()) << text.error;
  auto b = CompileLayoutText(text.text);
  ASSERT_TRUE(b.ok()) << b.error << "\n" << text.text;
  EXPECT_EQ(a.bytes, b.bytes) << text.text;
  EXPECT_EQ(b.name, "T");
}

TEST(LayoutText, EveryBuiltInLayoutRoundTripsAndMatchesItsSource) {
  ASSERT_TRUE(std::filesystem::is_directory(kSources));
  int seen = 0;
  for (const auto& e : std::filesystem::directory_iterator(kSources)) {
    if (e.path().extension() != ".lay") continue;
    ++seen;
    SCOPED_TRACE(e.path().filename().string());
    auto a = CompileLayoutText(ReadAll(e.path()));
    ASSERT_TRUE(a.ok()) << a.error;
    auto text = DecompileLayout(a.bytes.data(), a.bytes.size(), a.name);
    ASSERT_TRUE(text.ok()) << text.error;
    auto b = CompileLayoutText(text.text);
    ASSERT_TRUE(b.ok()) << b.error;
    EXPECT_EQ(a.bytes, b.bytes);
    // The program holds exactly what the source says, under the source's name.
    std::vector<std::uint8_t> built;
    ASSERT_TRUE(LoadScriptStream(a.name, built));
    EXPECT_EQ(built, a.bytes);
    EXPECT_TRUE(ReadLayout(built.data(), built.size()).error.empty());
  }
  EXPECT_EQ(static_cast<std::size_t>(seen), BuiltInLayoutNames().size());
}

// On every table page of the program, every column's figures stand under its own heading:
// inside the heading's width. A table of two lines a row sets both lines on one grid, so
// that each heading of the second line stands exactly under one of the first (the figures
// of a slot read downwards as its headings do) and never half under another.
TEST(LayoutText, EveryFigureOfEveryTableStandsUnderItsOwnHeading) {
  struct Column {
    int left = 0, right = 0;
  };
  int tables = 0;
  for (const std::string& name : BuiltInLayoutNames()) {
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(LoadScriptStream(name, bytes));
    const ParsedLayout parsed = ReadLayout(bytes.data(), bytes.size());
    for (std::size_t pageIndex = 0; pageIndex < parsed.pages.size(); ++pageIndex) {
      const LayoutPage& page = parsed.pages[pageIndex];
      if (page.InclusionKind() <= IncludeWithData || page.InclusionKind() == IncludeNever) continue;
      // The column headings (the texts of the header after its title) and the row's cells,
      // each with the position before it.
      std::vector<Column> headings, cells;
      char span = ' ';
      bool titleSeen = false;
      Column at;
      for (const auto& r : page.records) {
        const char k = r.rec.Kind();
        if (k == 'H' || k == 'G' || k == 'K') span = k;
        if (k == 'h' || k == 'g' || k == 'k') span = ' ';
        if (k == '#') at = Column{r.rec.I16(2), r.rec.I16(6)};
        if (span == 'H' && k == 'T') {
          if (titleSeen) headings.push_back(at);
          titleSeen = true;
        }
        if (span == 'G' && k == 'S') cells.push_back(at);
      }
      if (headings.size() != cells.size() || cells.empty()) continue;
      ++tables;
      const std::string where = name + " page " + std::to_string(pageIndex + 1) + " column ";
      for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_GE(cells[i].left, headings[i].left) << where << i;
        EXPECT_LE(cells[i].right, headings[i].right) << where << i;
        for (std::size_t j = 0; j < headings.size(); ++j) {
          if (j == i || headings[j].right <= headings[i].left || headings[i].right <= headings[j].left) continue;
          EXPECT_TRUE(headings[j].left == headings[i].left && headings[j].right == headings[i].right)
              << where << i << " [" << headings[i].left << "," << headings[i].right << "] stands half under column " << j
              << " [" << headings[j].left << "," << headings[j].right << "]";
        }
      }
    }
  }
  EXPECT_GT(tables, 80);
}

// On every table page of the program, a figure of a row (a number, a date, an identifier)
// stands apart from the values beside it on its line by 6 mm at the least, whatever they
// hold: a number at the right of its place, a date, an identifier or a text at the left of
// its own, each at its longest (a digit 1.6 mm). Nearer, an amount and the date beside it
// read as one ("540 31/12/2006").
TEST(LayoutText, EveryValueOfATableRowStandsApartFromTheNext) {
  constexpr int kApart = 60, kDigit = 16;  // layout units (0.1 mm)
  int tables = 0, seen = 0;
  for (const auto& e : std::filesystem::directory_iterator(kSources)) {
    if (e.path().extension() != ".lay") continue;
    ++seen;
    const CompileResult compiled = CompileLayoutText(ReadAll(e.path()));
    ASSERT_TRUE(compiled.ok()) << e.path() << ": " << compiled.error;
    auto column = [&](int list, int cell) -> const TableColumnInfo* {
      for (const TableColumnInfo& c : compiled.tableColumns)
        if (c.list == list && c.cell == cell) return &c;
      return nullptr;
    };
    const ParsedLayout parsed = ReadLayout(compiled.bytes.data(), compiled.bytes.size());
    for (std::size_t pageIndex = 0; pageIndex < parsed.pages.size(); ++pageIndex) {
      const LayoutPage& page = parsed.pages[pageIndex];
      if (page.InclusionKind() <= IncludeWithData || page.InclusionKind() == IncludeNever) continue;
      // The cells of the row span, each with where its ink may reach, by line.
      struct Ink {
        int left, right, line;
        bool figure;
        std::string what;
      };
      std::vector<Ink> cells;
      bool inRow = false;
      int left = 0, right = 0, line = -1;
      for (const auto& r : page.records) {
        const char k = r.rec.Kind();
        if (k == 'G') inRow = true;
        if (k == 'g') inRow = false;
        if (k == '#') {
          left = r.rec.I16(2);
          right = r.rec.I16(6);
          if (inRow && r.rec.I16(4) >= 0) ++line;  // the first of a line stands below what came before
        }
        if (!inRow || k != 'S') continue;
        const TableColumnInfo* c = column(r.rec.I16(FldField), r.rec.I16(FldHelp));
        ASSERT_NE(c, nullptr) << compiled.name << " cell " << r.rec.I16(FldHelp);
        const int longest = c->length * kDigit;
        Ink ink{left, right, line, c->kind >= 1 && c->kind <= 4, "cell " + std::to_string(c->cell)};
        if (r.rec.b[FldCode] == fcListCellRight) ink.left = std::max(left, right - longest);  // a number
        else if (c->kind >= 2 && c->kind <= 4) ink.right = std::min(right, left + longest);  // a date, an ABN, a TFN
        cells.push_back(ink);
      }
      if (cells.size() < 2) continue;
      ++tables;
      for (std::size_t i = 0; i + 1 < cells.size(); ++i) {
        if (cells[i].line != cells[i + 1].line || !(cells[i].figure || cells[i + 1].figure)) continue;
        EXPECT_GE(cells[i + 1].left - cells[i].right, kApart)
            << compiled.name << " page " << pageIndex + 1 << ": " << cells[i].what << " and " << cells[i + 1].what;
      }
    }
  }
  EXPECT_EQ(static_cast<std::size_t>(seen), BuiltInLayoutNames().size());
  EXPECT_GT(tables, 80);
}

TEST(LayoutText, LayoutNamesAreFoundWithoutRegardToCase) {
  std::vector<std::uint8_t> a, b;
  EXPECT_TRUE(LoadScriptStream("notes", a));
  EXPECT_TRUE(LoadScriptStream("NoTeS", b));
  EXPECT_EQ(a, b);
  EXPECT_FALSE(LoadScriptStream("NO SUCH LAYOUT", a));
  EXPECT_FALSE(LoadScriptStream(std::string(64, 'N'), a));
}

}  // namespace
}  // namespace ovix::layout
