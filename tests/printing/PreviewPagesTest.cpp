// The page ranges typed in the preview and the page geometry of printing from it.
#include <gtest/gtest.h>

#include "printing/PreviewPages.h"
#include "printing/XReport.h"
#include "support/FakePrinter.h"

namespace ovix {
namespace previewpagestest_cpp {

TEST(PreviewPagesTest, PageRanges) {
  struct Case {
    const char* typed;
    bool valid;
    std::set<int> pages;
  };
  // A descending range is accepted and read as ascending, so "4-1" gives pages 1 to 4, and empty
  // input is valid but selects no page.
  const Case cases[] = {
      {"1-4,7-9", true, {1, 2, 3, 4, 7, 8, 9}},
      {"1,2,4,7", true, {1, 2, 4, 7}},
      {"4-1", true, {1, 2, 3, 4}},
      {"", true, {}},
      {" 3 ", false, {}},            // a blank after the last number starts a number that is missing
      {"1,2,", false, {}},
      {"1-", false, {}},
      {"-", false, {}},
      {"254-300", true, {254, 255}},  // pages stop at 255
      {"300", true, {}},
      {"+2", true, {2}},
  };
  for (const auto& c : cases) {
    // The stray 99 shows whether a valid parse replaces the set's old contents; for rejected input
    // the set is left unchecked.
    std::set<int> pages{99};
    EXPECT_EQ(ParsePageRange(c.typed, pages), c.valid) << c.typed;
    if (c.valid) { EXPECT_EQ(pages, c.pages) << c.typed; }
  }
  std::set<int> pages;
  // The hundred ones use up the limit and form one number far above 255, so the result is valid
  // but empty; page 2 would appear if the tail were read.
  EXPECT_TRUE(ParsePageRange(std::string(100, '1') + ",2", pages));  // only the first 100 characters
  EXPECT_EQ(pages, std::set<int>{});
}

TEST(PreviewPagesTest, TheMessageOfAnInvalidRangeGivesAnExample) {
  EXPECT_EQ(InvalidPageRangeMessage("1-", "3 of 12"),
            "\"1-\" is not a valid page range. You must specify a valid range of pages before printing.\n\r"
            "An example of a correct page range is \"3 - 12\".");
}

TEST(PreviewPagesTest, TheLayoutIsCentredOrScaledToFitThePrintableHeight) {
  struct Case {
    const char* what;
    int paperMm, topMm, bottomMm, orientation;
    int topMargin;
    double scale;
  };
  // For A4, 297 - 4 - 5 leaves 288 mm, 13 more than the layout's 275, and half of that, rounded
  // down to 6, is added to the top offset. With no top border the margin stays 0 despite the spare
  // 17 mm.
  const Case cases[] = {
      {"A4 with room to spare", 297, 4, 5, 0, 4 + 6, 1.0},
      {"a short paper", 279, 5, 5, 0, 5, (279 - 5 - 5) / 275.0},
      {"no top border", 297, 0, 5, 0, 0, 1.0},
      {"a short paper in landscape", 279, 5, 5, 1, 5, (210 - 10 - 5) / 275.0},
  };
  for (const auto& c : cases) {
    testing::FakePrinter printer;
    auto& g = printer.geometry;
    // The fake printer's lengths are ten units to the millimetre.
    g.physicalHeight = c.paperMm * 10;
    g.offsetY = c.topMm * 10;
    g.printableHeight = (c.paperMm - c.topMm - c.bottomMm) * 10;
    g.offsetX = 50;
    g.printableWidth = 2100 - 50 - 50;
    InstallPrinter(&printer);
    TXReport rep;
    // Orientation has to be set before the geometry is applied, because the expected left margin
    // and landscape scale depend on it.
    rep.SetOrientation(c.orientation);
    ApplyPreviewGeometry(rep);
    EXPECT_EQ(rep.LeftMargin(), c.orientation == 1 ? 10 : 15) << c.what;
    EXPECT_EQ(rep.TopMargin(), c.topMargin) << c.what;
    EXPECT_DOUBLE_EQ(rep.ContentScale, c.scale) << c.what;
    // The printer is local to this pass, so it is uninstalled before it is destroyed; the check
    // after the loop also needs none installed.
    InstallPrinter(nullptr);
  }
  TXReport withoutPrinter;
  ApplyPreviewGeometry(withoutPrinter);
  EXPECT_EQ(withoutPrinter.TopMargin(), 0);
  EXPECT_EQ(withoutPrinter.LeftMargin(), 15);
}

}  // namespace previewpagestest_cpp
}  // namespace ovix
