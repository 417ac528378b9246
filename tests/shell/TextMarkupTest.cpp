#include "shell/TextMarkup.h"

#include <gtest/gtest.h>

#include <functional>

namespace ovix::shell::markup {
namespace {

// Every letter is 7 pixels wide (8 in bold) and 16 high; records what is drawn.
class RecordingCanvas final : public Canvas {
 public:
  struct Drawn {
    int x, y;
    std::string text;
    FontState font;
    bool underline;
  };
  int TextWidth(const FontState& f, const std::string& t) override {
    return static_cast<int>(t.size()) * (f.bold ? 8 : 7);
  }
  int TextHeight(const FontState&, const std::string&) override { return 16; }
  // The baseline lies as far below the top as the size in points.
  int TextAscent(const FontState& f) override { return f.size; }
  void DrawText(const FontState& f, int x, int y, const std::string& t, bool u) override {
    drawn.push_back({x, y, t, f, u});
  }
  void DrawInlineIcon(TTextLblKind k, int x, int y) override { icons.push_back({x, y, std::to_string(k), {}, false}); }
  void Beep() override { ++beeps; }
  std::vector<Drawn> drawn;
  std::vector<Drawn> icons;
  int beeps = 0;
};

struct Fixture {
  LabelState state;
  RecordingCanvas canvas;
  Handlers handlers;
  PassResult Run(const std::vector<std::string>& lines, bool drawing = true) {
    return RunLayoutPass(lines, state, canvas, handlers, Rect{0, 0, 600, 400}, drawing);
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& d : canvas.drawn) out.push_back(d.text);
    return out;
  }
};

TEST(TextMarkupTest, SectionsShowOnlyTheCurrentOneAndTheEverySectionText) {
  const std::vector<std::string> text = {"<s1>First one", "<s1>First two", ";", "<s2>Second", ";",
                                         "<s999>Always"};
  for (int section : {1, 2}) {
    Fixture f;
    f.state.CurrentSection = section;
    const PassResult r = f.Run(text);
    if (section == 1) {
      EXPECT_EQ(f.Texts(), (std::vector<std::string>{"First one", "First two", "Always"}));
    } else {
      EXPECT_EQ(f.Texts(), (std::vector<std::string>{"Second", "Always"}));
    }
    // Hidden lines take no height: each shown line is one pitch below the last.
    for (std::size_t i = 0; i < f.canvas.drawn.size(); ++i) EXPECT_EQ(f.canvas.drawn[i].y, 16 * int(i));
    EXPECT_EQ(r.y, 16 * int(f.canvas.drawn.size()));
  }
}

TEST(TextMarkupTest, AFailedConditionDropsTheLineAndItsHeight) {
  Fixture f;
  f.handlers.checkTag = [](int id) { return id == 2; };
  f.Run({"<v1>Hidden <T1>and its tags", "<v2>Shown", "Next"});
  ASSERT_EQ(f.Texts(), (std::vector<std::string>{"Shown", "Next"}));
  EXPECT_EQ(f.canvas.drawn[0].y, 0);
  EXPECT_EQ(f.canvas.drawn[1].y, 16);
  EXPECT_FALSE(f.canvas.drawn[1].font.bold);
}

TEST(TextMarkupTest, JumpSpansEndAtAResetAndClearUnderline) {
  Fixture f;
  const PassResult r = f.Run({"Read <T4;C12;J1064>the rules<J;.> before you answer"});
  ASSERT_EQ(r.jumps.size(), 1u);
  EXPECT_EQ(r.jumps[0].JumpID, 1064);
  EXPECT_EQ(r.jumps[0].text, "the rules");
  EXPECT_EQ(r.jumps[0].rect.left, 5 * 7);
  EXPECT_EQ(r.jumps[0].rect.right, 5 * 7 + 9 * 7);
  // The underline style was taken off at the end of the tag that opened the span.
  EXPECT_FALSE(f.canvas.drawn[1].font.underline);
  EXPECT_EQ(f.canvas.drawn[1].font.color, 0x0000FFu);
  EXPECT_EQ(f.canvas.drawn[2].font.color, 0x000000u);
}

TEST(TextMarkupTest, RightAlignmentEndsEverySegmentAtX) {
  Fixture f;
  f.Run({"<AR;X450>1,234<T1>56"});
  ASSERT_EQ(f.canvas.drawn.size(), 2u);
  EXPECT_EQ(f.canvas.drawn[0].x + 5 * 7, 450);
  EXPECT_EQ(f.canvas.drawn[1].x + 2 * 8, 450);
  // Centre alignment centres on x, cutting half a pixel toward zero.
  Fixture c;
  c.Run({"<AC;X210>Ovix 2007"});
  EXPECT_EQ(c.canvas.drawn[0].x, 210 - (9 * 7) / 2);
}

TEST(TextMarkupTest, ValuesComeFromTheScreenAndCannotInjectMarkup) {
  Fixture f;
  f.handlers.screenTag = [](int id) { return id == 27 ? std::string("<C10;T1>Smith & Co") : std::string(); };
  const PassResult r = f.Run({"Name: <V27> Ltd", "Empty: <V28>."});
  EXPECT_EQ(f.Texts(), (std::vector<std::string>{"Name: ", "<C10;T1>Smith & Co Ltd", "Empty: ", "."}));
  EXPECT_EQ(f.canvas.drawn[1].font.color, 0u);
  EXPECT_FALSE(f.canvas.drawn[1].font.bold);
  EXPECT_EQ(PlainText(r.plainTextLines), "Name: <C10;T1>Smith & Co Ltd Empty: .");
}

TEST(TextMarkupTest, YearValuesComeFromTheTextVariablesUnlessTheScreenGivesThem) {
  const auto years = [](const std::string& n) { return n == "@TaxYear" ? "2007" : n == "@LastYear" ? "2006" : ""; };
  const struct {
    const char* what;
    std::function<std::string(int)> screenTag;
    std::vector<std::string> texts;
  } cases[] = {
      {"no handler", nullptr, {"2006-", "2007"}},
      {"a handler of other values", [](int id) { return id == 12 ? std::string("x") : std::string(); },
       {"2006-", "2007", "x"}},
      {"a handler giving years of its own", [](int id) { return id == 99999 ? std::string("07") : std::string(); },
       {"2006-", "07"}},
  };
  for (const auto& c : cases) {
    Fixture f;
    f.handlers.variable = years;
    f.handlers.screenTag = c.screenTag;
    f.Run({"<V99998>-<V99999><V12>"});
    // A value is read with the text that follows it, up to the next tag.
    EXPECT_EQ(f.Texts(), c.texts) << c.what;
  }
}

TEST(TextMarkupTest, VariableCommandWithOtherModifiersWarnsButStillInserts) {
  Fixture f;
  std::vector<std::string> messages;
  f.handlers.variable = [](const std::string& n) { return n == "@TaxYear" ? "2007" : ""; };
  f.handlers.message = [&](const std::string& m) { messages.push_back(m); };
  f.Run({"<@TaxYear;T1>", "<@TaxYear>"});
  EXPECT_EQ(messages, (std::vector<std::string>{"@Variables must be declared without other modifiers"}));
  EXPECT_EQ(f.Texts(), (std::vector<std::string>{"2007", "2007"}));
}

TEST(TextMarkupTest, BadNumbersBeepAndLeaveThePositionAlone) {
  Fixture f;
  f.Run({"<X20>a<Xabc;C99;Sxx>b<x-5>c"});
  EXPECT_EQ(f.canvas.beeps, 2);  // X and S; a colour code out of range is only ignored
  ASSERT_EQ(f.canvas.drawn.size(), 3u);
  EXPECT_EQ(f.canvas.drawn[0].x, 20);
  EXPECT_EQ(f.canvas.drawn[1].x, 27);
  EXPECT_EQ(f.canvas.drawn[2].x, 34 - 5);
}

TEST(TextMarkupTest, ScreenReaderModeIgnoresColourFontAndStyle) {
  Fixture f;
  f.state.mode = tlmVisionImpaired;
  f.Run({"<C12;T1;FCourier>Plain"});
  EXPECT_EQ(f.canvas.drawn[0].font.color, 0u);
  EXPECT_FALSE(f.canvas.drawn[0].font.bold);
  EXPECT_EQ(f.canvas.drawn[0].font.name, "Arial");
  EXPECT_EQ(f.canvas.drawn[0].x, 2);  // the screen-reader indent
}

TEST(TextMarkupTest, PositionsAndPitch) {
  struct Case {
    std::vector<std::string> lines;
    int x, y;  // of the last drawn segment
  };
  const Case cases[] = {
      {{"<Y30;X40>a"}, 40, 30},
      {{"<Y-10>a"}, 0, 400 - 10 - 16},  // from the bottom, less one line
      {{"<L0>a", "b"}, 0, 0},            // lines that advance by nothing
      {{"<L15>a", "b"}, 0, 24},
      {{"<X100>a", "b"}, 100, 16},       // the margin holds for new lines
      {{"a<y-5;x3>b"}, 10, -5},
      {{"", "b"}, 0, 16},                // an empty line is a blank line
      {{"a < b", "c"}, 0, 16},           // a "<" with no ">" is text
  };
  for (const auto& c : cases) {
    Fixture f;
    f.Run(c.lines);
    ASSERT_FALSE(f.canvas.drawn.empty());
    EXPECT_EQ(f.canvas.drawn.back().x, c.x) << c.lines[0];
    EXPECT_EQ(f.canvas.drawn.back().y, c.y) << c.lines[0];
  }
  Fixture lt;
  lt.Run({"a < b"});
  EXPECT_EQ(lt.Texts(), (std::vector<std::string>{"a < b"}));
}

TEST(TextMarkupTest, ScaledLabelsScaleSizesAndPositions) {
  Fixture f;
  f.state.scale = 1.5;
  f.state.roundedScale = 1.5;
  f.Run({"<S10;X100;Y10>a<.>b"});
  EXPECT_EQ(f.canvas.drawn[0].font.size, 15);
  EXPECT_EQ(f.canvas.drawn[0].x, 150);
  EXPECT_EQ(f.canvas.drawn[0].y, 15);
  EXPECT_EQ(f.canvas.drawn[1].font.size, 15);  // the reset scales the design size
}

TEST(TextMarkupTest, AttentionTextNeverStartsLeftOfThePicture) {
  Fixture f;
  f.state.Kind = tlkAttention;
  f.Run({"Note"});
  EXPECT_EQ(f.canvas.drawn[0].x, 32);
}

TEST(TextMarkupTest, LinksAndScreenLinksAndIcons) {
  Fixture f;
  const PassResult r = f.Run({"<I Danger >See <Hhttps://example.org/x>the page<.> or <G8102>screen<G>."});
  ASSERT_EQ(r.links.size(), 1u);
  EXPECT_EQ(r.links[0].url, "https://example.org/x");
  EXPECT_EQ(r.links[0].number, 1);
  ASSERT_EQ(r.screenLinks.size(), 1u);
  EXPECT_EQ(r.screenLinks[0].ScreenID, 8102);
  ASSERT_EQ(f.canvas.icons.size(), 1u);
  EXPECT_EQ(f.canvas.drawn[0].x, 12);  // the icon took 12 pixels
}

// A link that opens the help of an item is heard with what the item is: an item's number with
// the caption that links on its row, a code with the caption of its own column beside it; a
// code in a running text is heard as help on it alone.
TEST(TextMarkupTest, AHelpLinkOfAnItemIsHeardWithItsCaption) {
  struct Case {
    std::vector<std::string> lines;
    std::string first;  // what the first span says
  };
  for (const Case& c : std::vector<Case>{
           {{"<X16;J655>1.<.><X50;G501>Salary or wages<.><AR;X420>12<AL>"}, "Help on item 1: Salary or wages"},
           {{"<X16;J583>MF<.><X50>Managed Funds<.>", "<X16;J149>12.<.><X50;G1502>Partnerships<.>"},
            "Help on MF: Managed Funds"},
           {{"<X16;J583>MF<.>", "<X50>Managed Funds"}, "Help on MF"},
           {{"Quote your <J12>TFN<.> when you are asked."}, "Help on TFN"},
           {{"See <J5>the help<.> on it."}, "the help"},
       }) {
    Fixture f;
    const PassResult r = f.Run(c.lines);
    const std::vector<TDrawnSpan> spans = DrawnSpans(r.segments);
    ASSERT_FALSE(spans.empty()) << c.first;
    EXPECT_EQ(SpokenSpanText(spans, 0, r.segments), c.first);
  }
}

TEST(TextMarkupTest, TheHoveredSpanIsUnderlinedUnderThePointer) {
  Fixture f;
  f.state.hoverKind = HoverKind::Jump;
  f.state.hoverId = 5;
  f.state.mouseLeft = false;
  f.state.mouseX = 10;
  f.state.mouseY = 5;
  f.Run({"<J5>ab<.>cd"});
  EXPECT_TRUE(f.canvas.drawn[0].underline);
  EXPECT_FALSE(f.canvas.drawn[1].underline);
  Fixture left = f;
  left.canvas.drawn.clear();
  left.state.mouseLeft = true;
  left.Run({"<J5>ab"});
  EXPECT_FALSE(left.canvas.drawn[0].underline);
}

TEST(TextMarkupTest, NothingIsDrawnOrRecordedWithoutDrawing) {
  Fixture f;
  int asked = 0;
  f.handlers.screenTag = [&](int) {
    ++asked;
    return std::string("x");
  };
  const PassResult r = f.Run({"<J1>a<V3>"}, false);
  EXPECT_TRUE(f.canvas.drawn.empty());
  EXPECT_TRUE(r.jumps.empty());
  EXPECT_EQ(asked, 1);  // the tag events are raised in both passes
}

// A heading with a link in it: the smaller text beside the larger stands on the same
// baseline (its top lower by the difference of the ascents), and its area moves with it; a
// link to help or a web page that sets no colour of its own is drawn in the link colour,
// a screen link and plain text in the label's.
TEST(TextMarkupTest, ARowStandsOnOneBaselineAndLinksLookLikeLinks) {
  Fixture f;
  const PassResult r = f.Run({"<S12;T1>Were you in the <.><J276>Simplified Tax System<J><S12;T1> (STS)?<.>",
                              "Read the <H https://example.com/x>page<.> or <G1301>item 10<.>."});
  ASSERT_EQ(f.canvas.drawn.size(), 8u);
  const auto& heading = f.canvas.drawn[0];
  const auto& link = f.canvas.drawn[1];
  EXPECT_EQ(heading.y, 0);
  EXPECT_EQ(link.y, 2) << "12 against 10 points of ascent";
  EXPECT_EQ(f.canvas.drawn[2].y, 0);
  ASSERT_EQ(r.jumps.size(), 1u);
  EXPECT_EQ(r.jumps[0].rect.top, 2);
  EXPECT_EQ(link.font.color, ColourOfCode(12));
  EXPECT_EQ(heading.font.color, 0x000000u);
  EXPECT_EQ(f.canvas.drawn[4].text, "page");
  EXPECT_EQ(f.canvas.drawn[4].font.color, ColourOfCode(12));
  EXPECT_EQ(f.canvas.drawn[6].text, "item 10");
  EXPECT_EQ(f.canvas.drawn[6].font.color, 0x000000u);
}

TEST(TextMarkupTest, OnlyWebAddressesOpen) {
  struct Case {
    const char* url;
    bool open;
  };
  const Case cases[] = {{"https://www.example.org/", true}, {"HTTP://example.org", true},
                        {"file:///etc/passwd", false},      {"javascript:alert(1)", false},
                        {"https://", false},                {"mailto:a@b.c", false},
                        {"calc.exe", false},                {"", false}};
  for (const auto& c : cases) EXPECT_EQ(IsWebAddress(c.url), c.open) << c.url;
}

}  // namespace
}  // namespace ovix::shell::markup
