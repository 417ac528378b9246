// A drawn page's text as a reader takes it in: rows from the top, each from the left; and the
// label that names a box of the printed form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printing/PageText.h"
#include "support/RecordingCanvas.h"

namespace ovix {
namespace pagetexttest_cpp {

DrawnText At(int left, int top, int right, int bottom, const char* text, int size = 8) {
  return {Rect{left, top, right, bottom}, text, size};
}

TEST(PageTextTest, TextsAreReadRowByRowFromTheTopEachRowFromTheLeft) {
  const std::vector<DrawnText> texts = {
      At(600, 300, 800, 320, "CITIZEN"),
      At(140, 302, 400, 318, "Your family name"),
      At(0, 200, 400, 230, "Your personal details"),
      At(140, 400, 400, 420, "Your first given name"),
      At(140, 411, 300, 431, "lower by more than half: a row of its own"),
  };
  EXPECT_EQ(ReadingOrder(texts), (std::vector<std::string>{"Your personal details", "Your family name CITIZEN",
                                                           "Your first given name",
                                                           "lower by more than half: a row of its own"}));
  EXPECT_TRUE(ReadingOrder({}).empty());
}

TEST(PageTextTest, ABoxIsNamedByItsLabelUnderItsHeading) {
  const std::vector<DrawnText> page = {
      At(0, 100, 60, 130, "2"),
      At(60, 100, 900, 130, "Allowances, earnings, tips"),
      At(140, 150, 600, 170, "Tax withheld and gross amount"),
      At(1340, 150, 1360, 170, "K"),
      At(140, 200, 400, 215, "Payer"),  // a column heading: it names the box under it
      At(300, 300, 500, 330, "Your postal address", 10),  // a band: larger, its title in the middle
      At(140, 350, 500, 370, "Address line 1"),
      At(600, 400, 700, 420, "12 MAIN ST"),  // a value drawn bold, no larger than the label
      At(140, 440, 500, 460, "Address line 2"),
  };
  struct Case {
    Rect box;
    const char* name;
  };
  const Case cases[] = {
      {Rect{880, 148, 1260, 172}, "2 Allowances, earnings, tips: Tax withheld and gross amount"},
      {Rect{1380, 148, 1760, 172}, "2 Allowances, earnings, tips: Tax withheld and gross amount K"},
      {Rect{140, 220, 400, 240}, "2 Allowances, earnings, tips: Payer"},
      {Rect{600, 348, 1800, 372}, "Your postal address: Address line 1"},
      {Rect{600, 438, 1800, 462}, "Your postal address: Address line 2"},
      {Rect{600, 20, 900, 40}, ""},  // nothing beside it, above it or over it
  };
  for (const Case& c : cases) EXPECT_EQ(LabelOfBox(c.box, page), c.name) << c.name;
}

// The canvas keeps what it passes on: each text with where it was drawn, blanks left out.
TEST(PageTextTest, TheKeepingCanvasPassesEverythingOnAndKeepsTheTexts) {
  testing::RecordingCanvas inner;
  TextKeepingCanvas keeping(inner);
  keeping.font.size = 12;
  keeping.TextOut(10, 20, "Tax file number");
  keeping.TextOut(10, 40, "   ");
  keeping.WrappedText(Rect{0, 60, 100, 120}, " A long text ", TextAlign::Left);
  keeping.Line({0, 0}, {5, 5});
  ASSERT_EQ(keeping.Texts().size(), 2u);
  EXPECT_EQ(keeping.Texts()[0].text, "Tax file number");
  EXPECT_EQ(keeping.Texts()[0].rect.left, 10);
  EXPECT_EQ(keeping.Texts()[0].rect.right, 10 + inner.TextWidth("Tax file number"));
  EXPECT_EQ(keeping.Texts()[0].size, 12);
  EXPECT_EQ(keeping.Texts()[1].text, "A long text");
  EXPECT_EQ(inner.font.size, 12);
  EXPECT_EQ(inner.Texts(), (std::vector<std::string>{"Tax file number", "   ", " A long text "}));
  EXPECT_EQ(inner.Calls("line").size(), 1u);
}

}  // namespace pagetexttest_cpp
}  // namespace ovix
