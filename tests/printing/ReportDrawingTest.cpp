// Drawing report pages: geometry, paper colours, field records and their events, marked-up
// text, and printing page sets; checked as drawing records of a recording canvas.
#include <gtest/gtest.h>

#include "printing/LayoutResources.h"
#include "printing/LayoutText.h"
#include "printing/XReport.h"
#include "store/FieldStore.h"
#include "store/TextVariables.h"
#include "support/Fakes.h"
#include "support/FakePrinter.h"
#include "support/RecordingCanvas.h"

namespace ovix {
namespace {

using testing::FakePrinter;
using testing::RecordingCanvas;

class ReportDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    TVariableManager::ResetVariables();
  }
  void TearDown() override {
    layout::ClearLayoutResources();
    FreeFieldStore();
  }
  static void Layout(const char* name, const std::string& src) {
    auto r = layout::CompileLayoutText(src);
    ASSERT_TRUE(r.ok()) << r.error;
    layout::AddLayoutResource(name, r.bytes);
  }
  // A report in layout units of one pixel each (25.4 pixels per inch, unit factor 1 mm,
  // scale 0.1), so that the expected coordinates read like the layout's.
  static void Units(TXReport& rep) { rep.UnitFactor = 1.0; }
  static constexpr double kScale = 0.1;
  testing::FakeDialogs dialogs;
};

class ScreenCanvas : public RecordingCanvas {
 public:
  ScreenCanvas() : RecordingCanvas(false, 254) {}
};

TEST_F(ReportDrawingTest, ARectangleAtTheLeftEdgeIsDrawnOnPaperOnly) {
  Layout("R", "page kind=0\npen brush=17 color=1 width=10\nrect x1=0 y1=100 x2=500 y2=300\n");
  TXReport form;
  Units(form);
  form.OnAddTaxEdit = [](int, const TPageRec&, Canvas&, const Rect&, double, double, double) {};
  form.AddScriptPages("R", 1, false, 1);
  ScreenCanvas onScreen;
  onScreen.isFormView = true;
  form.DrawPage(1, &onScreen, true, kScale);
  EXPECT_TRUE(onScreen.Calls("rect").empty());

  TXReport paper;
  Units(paper);
  paper.SetLeftMargin(10);
  paper.SetTopMargin(20);
  paper.AddScriptPages("R", 1, false, 1);
  ScreenCanvas preview;
  paper.DrawPage(1, &preview, true, kScale);
  // The margins (in mm, one pixel a mm at this scale) move the page; colour 17 is silver
  // on paper.
  EXPECT_EQ(preview.Calls("rect"), std::vector<std::string>{"rect 10,120,510,320 pen=000000/1/0 brush=C0C0C0/0"});
}

TEST_F(ReportDrawingTest, PaperReducesColoursAndTheFormViewKeepsThem) {
  Layout("C", "page kind=0\npen brush=17 color=10 width=10\nrect x1=10 y1=10 x2=20 y2=20\nfont brush=22 color=12\n"
              "pen brush=24 color=9\nrect x1=10 y1=10 x2=20 y2=20\n");
  auto draw = [&](bool formView) {
    TXReport rep;
    Units(rep);
    if (formView) rep.OnAddTaxEdit = [](int, const TPageRec&, Canvas&, const Rect&, double, double, double) {};
    rep.AddScriptPages("C", 1, false, 1);
    ScreenCanvas c;
    rep.DrawPage(1, &c, true, kScale);
    return c.Calls("rect");
  };
  const std::vector<std::string> paper = {"rect 10,10,20,20 pen=000000/1/0 brush=C0C0C0/0",
                                          "rect 10,10,20,20 pen=FFFFFF/0/0 brush=808080/0"};
  const std::vector<std::string> screen = {"rect 10,10,20,20 pen=FF0000/1/0 brush=F0F0F0/0",
                                           "rect 10,10,20,20 pen=C0C0C0/0/0 brush=FF8000/0"};
  EXPECT_EQ(draw(false), paper);
  EXPECT_EQ(draw(true), screen);
}

TEST_F(ReportDrawingTest, RelativePagesCountFromThePreviousBottom) {
  Layout("REL", "page kind=0 code=R\npos x1=0 y1=-30 x2=100 y2=50\ntext \"a\"\npos x1=0 y1=10 x2=100 y2=40\ntext \"b\"\n");
  TXReport rep;
  Units(rep);
  rep.SetTopMargin(10);
  rep.AddScriptPages("REL", 1, false, 1);
  ScreenCanvas c;
  rep.DrawPage(1, &c, true, kScale);
  // The first top is 10 (the margin) - 30, above the margin; the second 10 below the
  // first bottom (30).
  // Each text keeps to its rectangle.
  const auto texts = c.Calls("textrect");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].substr(0, 28), "textrect 0,-20,100,30 0,-20 ");
  EXPECT_EQ(texts[1].substr(0, 26), "textrect 0,40,100,80 0,40 ");
}

TEST_F(ReportDrawingTest, EditRecordsBecomeBoxesOnScreenAndValuesOnPaper) {
  Layout("E", "page kind=0\npos x1=10 y1=10 x2=50 y2=20\nedit field=5 code=1\nedit field=6 code=1\nvalue field=7\n"
              "value field=8 help=9999 code=0\ncaution x1=0 y1=0 x2=10 y2=10\n");
  std::vector<std::string> events;
  TXReport rep;
  Units(rep);
  rep.OnAddTaxEdit = [&](int idx, const TPageRec& r, Canvas&, const Rect& at, double, double, double) {
    events.push_back("edit " + std::to_string(idx) + " field " + std::to_string(r.I16(layout::FldField)) + " at " +
                     std::to_string(at.left) + "," + std::to_string(at.top));
  };
  rep.OnDrawField = [&](char k, const TPageRec& r, Canvas&, const Rect&, double, double, double) {
    events.push_back(std::string("draw ") + k + " field " + std::to_string(r.I16(layout::FldField)));
  };
  rep.AddScriptPages("E", 1, false, 1);
  // The field with help context 9999 is not even copied onto the kind-0 page.
  ScreenCanvas screen;
  rep.DrawPage(1, &screen, true, kScale);
  EXPECT_EQ(rep.EditCount, 2);
  const std::vector<std::string> onScreen = {"edit 1 field 5 at 10,10", "edit 2 field 6 at 10,10", "draw S field 7",
                                             "draw 1 field 0"};
  EXPECT_EQ(events, onScreen);

  events.clear();
  RecordingCanvas printer(true, 254);
  rep.DrawPage(1, &printer, true, 1.0);
  const std::vector<std::string> onPaper = {"draw S field 5", "draw S field 6", "draw S field 7", "draw 1 field 0"};
  EXPECT_EQ(events, onPaper);
  EXPECT_EQ(rep.EditCount, 0);

  events.clear();
  rep.ShowEdits = false;
  rep.DrawPage(1, &screen, true, kScale);
  EXPECT_EQ(events, onPaper);
}

TEST_F(ReportDrawingTest, ARightAlignedMarkupLineKeepsItsBaseline) {
  Layout("M", "page kind=0\nfont size=10 align=4\npos x1=0 y1=100 x2=400 y2=200\ntext \"<S12;C1>TOTAL\"\n"
              "font size=10 align=3\npos x1=0 y1=300 x2=400 y2=400\ntext \"Day<X100>Month<T1>!<.>x\\nnext<Y50>low <broken\"\n");
  TXReport rep;
  Units(rep);
  rep.AddScriptPages("M", 1, false, 1);
  ScreenCanvas c;
  c.font.size = 1;
  rep.DrawPage(1, &c, true, kScale * 10);  // one unit = ten pixels: 254 ppi, scale 1
  const auto t = c.Calls("textrect");
  // At size 10 the ascent is 12, at 12 it is 14: the line moves up 2 pixels so that
  // the baseline stays; "TOTAL" is 36 pixels wide at size 12, drawn up to 4000.
  ASSERT_GE(t.size(), 1u);
  EXPECT_EQ(t[0], "textrect 0,1000,4000,2000 3964,998 \"TOTAL\" font=Arial/12/0/000000");
  // Left-aligned markup: X moves to 100 units, T1 makes bold, "." goes back, Y moves
  // down inside the rectangle, and a "<" without ">" drops the rest of its line.
  std::vector<std::string> texts(c.texts.begin() + 1, c.texts.end());
  const std::vector<std::string> expected = {"Day", "Month", "!", "x", "next", "low "};
  EXPECT_EQ(texts, expected);
  EXPECT_EQ(t[2].substr(0, 36), "textrect 0,3000,4000,4000 1000,3000 ");
  EXPECT_NE(t[3].find("font=Arial/10/1/"), std::string::npos);
  EXPECT_EQ(t[6].substr(0, 36), "textrect 0,3000,4000,4000 1024,3500 ");  // X also moved the start of the next line
}

TEST_F(ReportDrawingTest, PageZeroDrawsPageOneAndAnEmptyReportOnlyItsBackground) {
  Layout("P", "page kind=0\ntext \"one\"\npage kind=0\ntext \"two\"\n");
  TXReport empty;
  ScreenCanvas c;
  empty.DrawPage(1, &c, false, 1.0);
  EXPECT_EQ(c.calls, std::vector<std::string>{"fill 0,0,800,1200 brush=E4D8C0/0"});
  c.bits = 8;
  c.calls.clear();
  empty.DrawPage(1, &c, false, 1.0);
  EXPECT_EQ(c.calls, std::vector<std::string>{"fill 0,0,800,1200 brush=C0C0C0/0"});

  TXReport rep;
  rep.AddScriptPages("P", 1, false, 2);
  RecordingCanvas r;
  rep.DrawPage(0, &r, true, 1.0);
  EXPECT_EQ(r.texts, std::vector<std::string>{"one"});
  rep.DrawPage(9, &r, true, 1.0);
  EXPECT_EQ(r.texts.back(), "two");
  rep.DrawPage(1, nullptr, true, 1.0);  // no canvas: nothing happens
}

TEST_F(ReportDrawingTest, AConvertedWholeDollarAmountLeavesTheAlignmentRight) {
  Layout("W", "page kind=0\nfont size=10 align=0\npos x1=100 y1=100 x2=600 y2=150\nvalue field=9 code=1 flags=2\n"
              "pos x1=100 y1=200 x2=600 y2=250\ntext \"after\"\n");
  TXReport rep;
  Units(rep);
  rep.AddScriptPages("W", 1, false, 1);
  // Turn the value into a boxed text, the way the print conversion does.
  for (TPageRec* r : rep.MutablePageRecords(1)) {
    if (r->Kind() != 'S') continue;
    const int flags = r->b[layout::FldFlags];
    *r = TPageRec{};
    r->b[0] = 'T';
    r->b[layout::TxtFlags] = static_cast<std::uint8_t>(flags);
    r->b[layout::TxtBoxed] = 1;
    rep.SetRecordText(*r, "1234");
  }
  ScreenCanvas c;
  rep.DrawPage(1, &c, true, kScale);
  // The box ends 40 units early; the amount sits right in it; the struck "00" follows.
  const auto rects = c.Calls("rect");
  ASSERT_FALSE(rects.empty());
  EXPECT_EQ(rects[0].substr(0, 21), "rect 100,100,560,150 ");
  ASSERT_GE(c.texts.size(), 3u);
  EXPECT_EQ(c.texts[0], "1234");
  EXPECT_EQ(c.texts[1], "00");
  EXPECT_EQ(c.Calls("line").size(), 2u);
  // "after" is drawn right-aligned against 600 now, in the page's font (the cents' font
  // is their own).
  const auto texts = c.Calls("textrect");
  EXPECT_EQ(texts.back(), "textrect 100,200,600,250 597,200 \"after\" font=Arial/1/0/000000");
}

TEST_F(ReportDrawingTest, TagsOverlayShowsFieldNumbersWhenAsked) {
  Layout("TAG", "page kind=0\npos x1=10 y1=10 x2=50 y2=30\nvalue field=714\n");
  TXReport rep;
  Units(rep);
  rep.AddScriptPages("TAG", 1, false, 1);
  RecordingCanvas c;
  rep.DrawPage(1, &c, true, kScale);
  EXPECT_TRUE(c.Calls("polyline").empty());
  TVariableManager::SetVariable("#ShowTagsOnForms", "Yes");
  rep.DrawPage(1, &c, true, kScale);
  ASSERT_EQ(c.Calls("polyline").size(), 1u);
  EXPECT_EQ(c.texts.back(), "714");
  EXPECT_EQ(c.pen, CanvasPen{});  // the overlay leaves the canvas as it found it
}

TEST_F(ReportDrawingTest, TheAuthorityMarkIsDrawnAtItsPixelSize) {
  Layout("I", "page kind=0\npos x1=100 y1=100 x2=0 y2=0\nimage dx=10 dy=20 px=50 \"fiscoralogo\"\nimage \"NOPICTURE\"\n");
  TXReport rep;
  Units(rep);
  rep.AddScriptPages("I", 1, false, 1);
  ScreenCanvas c;
  rep.DrawPage(1, &c, true, kScale);
  // 50 hundredths of a unit a pixel: the 240 × 80 picture takes 120 × 40.
  EXPECT_EQ(c.Calls("picture"), std::vector<std::string>{"picture FISCORALOGO 110,120,230,160"});
}

TEST_F(ReportDrawingTest, PrintingPrintsTheChosenPagesOfEveryCopyInOneJob) {
  Layout("P4", "page kind=0\ntext \"1\"\npage kind=0\ntext \"2\"\npage kind=0\ntext \"3\"\npage kind=0\ntext \"4\"\n");
  FakePrinter printer;
  InstallPrinter(&printer);
  TXReport rep;
  EXPECT_EQ(rep.PageWidth(), 210);
  EXPECT_EQ(rep.LeftMargin(), 5);  // raised to the unprintable border
  EXPECT_EQ(rep.BottomMargin(), 5);
  rep.SetLeftMargin(2);
  EXPECT_EQ(rep.LeftMargin(), 5);
  rep.AddScriptPages("P4", 1, false, 4);
  rep.NumbOfCopies = 2;
  rep.Print({2, 4, 300});
  const std::vector<std::string> expected = {"begin", "page 2", "newpage", "page 4", "newpage", "page 2", "newpage", "page 4", "end"};
  EXPECT_EQ(printer.log, expected);

  printer.log.clear();
  printer.cancelAfter = 1;
  printer.report = &rep;
  rep.Print({1, 2, 3});
  EXPECT_EQ(printer.log, (std::vector<std::string>{"begin", "page 1", "abort"}));
  printer.log.clear();
  rep.Print({});
  EXPECT_TRUE(printer.log.empty());
  InstallPrinter(nullptr);
}

}  // namespace
}  // namespace ovix

namespace ovix {
namespace {

TEST_F(ReportDrawingTest, RepeatsDrawTheirGoverningKindMovedByTheirOffsets) {
  Layout("REP",
         "page kind=0\nfont size=10 align=0\npos x1=10 y1=10 x2=100 y2=30\ntext \"first\"\nrepeat dy=50 \"second\"\n"
         "repeat dx=5 dy=100 \"third\"\npen brush=15 color=1\nrect x1=10 y1=200 x2=60 y2=220\nrepeat dx=100\n"
         "line x1=0 y1=300 x2=50 y2=300\nrepeat dy=10\nrec kind=b\n");
  TXReport rep;
  Units(rep);
  std::vector<char> drawn;
  rep.OnDrawField = [&](char k, const TPageRec&, Canvas&, const Rect&, double, double, double) { drawn.push_back(k); };
  rep.AddScriptPages("REP", 1, false, 1);
  ScreenCanvas c;
  rep.DrawPage(1, &c, true, kScale);
  const auto texts = c.Calls("textrect");
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1].substr(0, 36), "textrect 10,60,100,80 10,60 \"second\"");
  EXPECT_EQ(texts[2].substr(0, 38), "textrect 15,110,105,130 15,110 \"third\"");
  const auto rects = c.Calls("rect");
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[1].substr(0, 20), "rect 110,200,160,220");
  EXPECT_EQ(c.Calls("line").size(), 2u);
  EXPECT_EQ(c.Calls("line")[1].substr(0, 17), "line 0,310 50,310");
  // A footer end without its start is an ordinary record, handed to the field drawing.
  EXPECT_EQ(drawn, std::vector<char>{'b'});
}

}  // namespace
}  // namespace ovix
