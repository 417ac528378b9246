/*
 * Checks two shell helpers against real Qt widgets: the wrapping of text to a label's width, and a
 * notice given for a point on a screen. The wrapping test takes its widths from the label's own
 * font metrics, so it holds in any font, and reads the result through Lines. The notice test reads
 * what the fake dialogs recorded.
 */
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

#include "shell/WindowUtilities.h"
#include "support/Fakes.h"

namespace ovix::shell {
namespace windowutilitiestest_cpp {

// Splits the wrapped text back into its lines.
std::vector<std::string> Lines(const std::string& wrapped) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < wrapped.size()) {
    const std::size_t end = wrapped.find("\r\n", pos);
    if (end == std::string::npos) {
      // A tail without its "\r\n" is marked, so "a\r\nb" gives "a" and "b<no line break>" and a
      // comparison with the plain words fails.
      lines.push_back(wrapped.substr(pos) + "<no line break>");
      break;
    }
    lines.push_back(wrapped.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

TEST(WrapTextToLabelTest, FillsLinesWordByWordWithinTheLabel) {
  QLabel label;
  const QFontMetrics fm = label.fontMetrics();
  const std::string text = "Enter the gross amount of interest you received";
  EXPECT_EQ(WrapTextToLabel("Interest", &label, 0), "Interest\r\n");

  // Wide enough for everything: one line.
  label.resize(fm.horizontalAdvance(QString::fromStdString(text)) + 20, 20);
  EXPECT_EQ(Lines(WrapTextToLabel(text, &label, 10)), std::vector<std::string>{text});

  // Narrower than any word: a word a line, none lost.
  label.resize(5, 20);
  EXPECT_EQ(Lines(WrapTextToLabel(text, &label, 0)),
            (std::vector<std::string>{"Enter", "the", "gross", "amount", "of", "interest", "you", "received"}));

  // In between: every line fits but the next word would not.
  const int width = fm.horizontalAdvance("Enter the gross amount") + 1;
  // The margin of 4 passed below takes up the 4 added here, leaving exactly `width`, one pixel
  // more than the expected first line needs.
  label.resize(width + 4, 20);
  const auto lines = Lines(WrapTextToLabel(text, &label, 4));
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Enter the gross amount");
  std::string joined;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_LT(fm.horizontalAdvance(QString::fromStdString(lines[i])), width) << lines[i];
    if (i + 1 < lines.size()) {
      // On the last line find gives npos, and substr then takes the whole of it as the next word.
      const std::string next = lines[i] + " " + lines[i + 1].substr(0, lines[i + 1].find(' '));
      EXPECT_GE(fm.horizontalAdvance(QString::fromStdString(next)), width) << next;
    }
    joined += (i ? " " : "") + lines[i];
  }
  // Joined with single spaces, the lines must give the text back: no word lost, repeated or moved.
  EXPECT_EQ(joined, text);
}

TEST(SpouseAnswerLockedNoticeTest, SpeaksOnlyForTheNamedControl) {
  testing::FakeDialogs dialogs;
  QWidget screen;
  screen.resize(300, 200);
  auto* answer = new QPushButton("Yes", &screen);
  answer->setObjectName("SpouseYes");
  answer->setGeometry(10, 10, 80, 25);
  answer->setEnabled(false);
  auto* other = new QPushButton("No", &screen);
  other->setObjectName("Other");
  other->setGeometry(100, 10, 80, 25);
  screen.show();
  // The point (120, 20) lies on the other button, and (250, 150) on neither.
  SpouseAnswerLockedNotice(&screen, 120, 20, "SpouseYes");
  SpouseAnswerLockedNotice(&screen, 250, 150, "SpouseYes");
  EXPECT_TRUE(dialogs.shown.empty());
  SpouseAnswerLockedNotice(&screen, 20, 20, "SpouseYes");  // disabled controls count
  EXPECT_EQ(dialogs.Texts(),
            std::vector<std::string>{"You cannot change this answer at this screen. If you wish to change this answer, "
                                     "you will  need to click on Personal details on the Navigator and then click 'Did "
                                     "you have a spouse at any time during 2006-2007?'"});
}

}  // namespace windowutilitiestest_cpp
}  // namespace ovix::shell
