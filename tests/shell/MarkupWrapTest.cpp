#include <QFont>
#include <QFontMetrics>
#include <gtest/gtest.h>

#include "shell/MarkupWrap.h"

namespace ovix::shell {
namespace {

int PlainWidth(const std::string& text) {
  QFont f("Arial");
  f.setPointSize(10);
  return QFontMetrics(f).horizontalAdvance(QString::fromLatin1(text.c_str()));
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

}  // namespace
}  // namespace ovix::shell
