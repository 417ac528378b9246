#include <QFont>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include "shell/MarkupWrap.h"
#include "shell/TextLbl.h"

namespace ovix::shell {
namespace {

// The width of plain text in the font a label draws its text in.
int PlainWidth(const std::string& text) {
  return QFontMetrics(LabelFont(markup::FontState{})).horizontalAdvance(QString::fromLatin1(text.c_str()));
}

std::string WithoutTags(const std::string& s) {
  std::string out;
  bool inTag = false;
  for (char c : s) {
    if (c == '<') inTag = true;
    else if (c == '>') inTag = false;
    else if (!inTag) out += c;
  }
  return out;
}

TEST(MarkupWrap, LongLinesBreakAtBlanksAndKeepEveryWordAndTag) {
  const std::string line =
      "Step 1. Type a name for your new file, for example your surname. Use <C12;J966>letters, digits, blanks<.> "
      "and hyphens; the program adds the ending for you and keeps the file in the folder you work in.";
  const auto rows = WrapMarkupLines({line}, 300);
  ASSERT_GT(rows.size(), 2u);
  std::string joined;
  for (const auto& r : rows) {
    EXPECT_LE(PlainWidth(WithoutTags(r)), 300) << r;
    EXPECT_NE(r.front(), ' ');
    EXPECT_NE(r.back(), ' ');
    joined += (joined.empty() ? "" : " ") + r;
  }
  EXPECT_EQ(joined, line);
}

TEST(MarkupWrap, LargerTextBreaksSoonerAndShortOrCommentLinesStay) {
  const std::string words = "Has your family name changed since your last notice of assessment?";
  EXPECT_EQ(WrapMarkupLines({words}, 605).size(), 1u);
  EXPECT_GT(WrapMarkupLines({"<S16;T1>" + words + "<.>"}, 450).size(), 1u);
  const std::vector<std::string> kept = {";", "<s2>", "", "   indented", "<C12;J104>a link<.>"};
  EXPECT_EQ(WrapMarkupLines(kept, 605), kept);
  // A word wider than the label keeps a row of its own; a tag is never split.
  const auto rows = WrapMarkupLines({"a <J12>verylongwordthatcannotfit<J> b"}, 40);
  EXPECT_EQ(rows, (std::vector<std::string>{"a", "<J12>verylongwordthatcannotfit<J>", "b"}));
}

TEST(MarkupWrap, ValuesTheLabelInsertsTakeRoom) {
  // With the years drawn in, each row must still fit; without room for them the last
  // word of the first row would be drawn past the edge.
  const std::string line = "If you used Ovix <V99998> to prepare last year's return, Ovix can start your <V99999> "
                           "return from it: your name and addresses.";
  const int width = PlainWidth("If you used Ovix  to prepare last year's return, Ovix can start your  return from it: your");
  const auto rows = WrapMarkupLines({line}, width);
  ASSERT_EQ(rows.size(), 2u);
  std::string first = rows[0];
  for (const auto& [tag, value] : {std::pair{"<V99998>", "2006"}, std::pair{"<V99999>", "2007"}}) {
    first.replace(first.find(tag), std::string(tag).size(), value);
  }
  EXPECT_LE(PlainWidth(first), width) << first;
}

// A row breaks only at a blank: text that a tag joins to what follows ("$<V99980>.", a
// bold figure after its sign) goes to the next row whole, whatever the room it needs.
TEST(MarkupWrap, AFigureNeverBreaksFromItsSign) {
  const std::string lead = "You are not eligible for a spouse tax offset, as your spouse's separate net income was over";
  struct Case {
    const char* name;
    std::string line;
    std::string carried;  // what starts the second row
  };
  const Case cases[] = {
      {"a value the label puts in", lead + " $<V99980>.", "$<V99980>."},
      {"a figure in bold", lead + " $<T1>6,901<.>.", "$<T1>6,901<.>."},
      {"a sign in bold before its figure", lead + " <T1>$<.>6,901.", "<T1>$<.>6,901."},
  };
  for (const Case& c : cases) {
    // Room for the lead and its sign, not for the figure.
    const auto rows = WrapMarkupLines({c.line}, PlainWidth(lead + " $") + 2);
    ASSERT_EQ(rows.size(), 2u) << c.name;
    EXPECT_EQ(rows[0], lead) << c.name;
    EXPECT_EQ(rows[1], c.carried) << c.name;
  }
  // Joined text with no blank in it at all keeps its row, as a word wider than the label does.
  EXPECT_EQ(WrapMarkupLines({"$<V99980>."}, 10), std::vector<std::string>{"$<V99980>."});
}

TEST(MarkupWrap, RowsFitFromWhereTheLabelStartsThem) {
  // An indented point: "<X20>" moves it and the rows after it 20 pixels in, so each row
  // has 20 pixels less; a caption placed at an x ("<X200>") starts there.
  const std::string point = "<X20>- you had a baby, or gained legal responsibility for a child other than by birth, "
                            "on or after 1 July 2001 and before 1 July 2004";
  const std::string placed = "<X0>Total<X200>of the adjustments you have entered this year and the last";
  const int width = PlainWidth("- you had a baby, or gained legal responsibility for a child other than");
  for (const auto& [line, start] : {std::pair{point, 20}, std::pair{placed, 200}}) {
    const auto rows = WrapMarkupLines({line}, width);
    ASSERT_GT(rows.size(), 1u) << line;
    for (std::size_t i = 0; i < rows.size(); ++i) {
      std::string text = WithoutTags(rows[i]);
      if (i == 0 && start == 200) text = text.substr(std::string("Total").size());  // before the X
      EXPECT_LE(start + PlainWidth(text), width) << rows[i];
    }
  }
  // The margin stays for the lines after it, as the label keeps it.
  const auto rows = WrapMarkupLines({"<X20>- one", "- you had a baby, or gained legal responsibility for a child"}, width);
  for (const auto& r : rows) EXPECT_LE(20 + PlainWidth(WithoutTags(r)), width) << r;
  // A command acts only in its own section: the lines of section 2 start at the left edge
  // whatever the lines of section 1 set.
  const auto sectioned = WrapMarkupLines({"<s1>Opening balance<AR;X600><V712><AL>", "<s2>Opening balance, L: <V712>."}, 260);
  EXPECT_EQ(sectioned.size(), 2u) << sectioned.back();
}

TEST(MarkupWrap, WhereLineBreaksMoveNothingACarriedOnRowMovesItselfDown) {
  // "<L0>" lines are placed by y commands alone: a row the wrap makes would be drawn over
  // the row before it unless it moves down by a row's height itself.
  const auto rows = WrapMarkupLines({"<L0;AL;Y0>Tax Offsets cannot be used to generate a refund, with the exception of "
                                     "the Private health insurance tax offset."},
                                    300);
  ASSERT_GT(rows.size(), 1u);
  const int height = QFontMetrics(LabelFont(markup::FontState{})).height();
  for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i].rfind("<y" + std::to_string(height) + ">", 0), 0u) << rows[i];
  // With ordinary line breaks a carried-on row needs nothing.
  for (const auto& r : WrapMarkupLines({"Tax Offsets cannot be used to generate a refund, with the exception of the "
                                        "Private health insurance tax offset."},
                                       300)) {
    EXPECT_EQ(r.find("<y"), std::string::npos) << r;
  }
}

// A line the text breaks inside its sentence was broken for a wider label: where it does
// not fit, it runs on into the line that continues it, so that the label's breaks replace
// the text's and no word is left alone on a row. Lines that fit keep their breaks, and a
// line never runs into a point of a list, a line in another font or another section.
TEST(MarkupWrap, ABrokenLineRunsOnIntoTheLineThatContinuesIt) {
  struct Case {
    std::vector<std::string> lines;
    bool runsOn;
  };
  const std::string wide = "Answer Yes if any of these applied to you during the income year";
  const Case cases[] = {
      {{"<S12;T1>Did you have any self-education expenses relating to your work", "as an employee ?<.>"}, true},
      {{"<S12;T1>Did you receive employment income, or income from work in the Joint<.>", "<S12;T1>Development Area?<.>"},
       true},
      {{wide, "and what you were paid"}, true},
      {{wide, "- you were paid"}, false},
      {{wide + " as follows:", "you were paid"}, false},
      {{"<T1>" + wide + "<.>", "you were paid"}, false},
      {{wide, "<s2>you were paid"}, false},
      {{wide, "", "you were paid"}, false},
      {{wide, "<X20>you were paid"}, false},
      {{wide, "   you were paid"}, false},
  };
  for (const Case& c : cases) {
    const std::string& first = c.lines.front();
    const std::string& last = c.lines.back();
    // Too narrow by the line's last word.
    const std::string text = WithoutTags(first);
    markup::FontState font;
    font.size = first.find("S12") != std::string::npos ? 12 : 10;
    font.bold = first.find("T1") != std::string::npos;
    const int width = QFontMetrics(LabelFont(font)).horizontalAdvance(QString::fromStdString(text.substr(0, text.rfind(' '))));
    const auto rows = WrapMarkupLines(c.lines, width + 2);
    ASSERT_GE(rows.size(), 2u) << first;
    if (c.runsOn) {
      const std::string lastWord = text.substr(text.rfind(' ') + 1);
      EXPECT_EQ(rows.size(), 2u) << first;
      EXPECT_EQ(WithoutTags(rows[1]).rfind(lastWord + " ", 0), 0u) << rows[1];
    } else {
      EXPECT_EQ(rows.back(), last) << first;
    }
    // Wide enough, the lines keep their breaks.
    EXPECT_EQ(WrapMarkupLines(c.lines, 900), c.lines) << first;
  }
}

}  // namespace
}  // namespace ovix::shell
