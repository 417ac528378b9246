/*
 * Sends key presses to a combo box of eight state codes to check the type-ahead that picks an item
 * by the letters typed so far. AttachComboTypeAhead shares the fixture's typed text and reports to
 * its change counter.
 */
#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QTest>
#include <gtest/gtest.h>

#include "shell/ComboTypeAhead.h"

namespace ovix::shell {
namespace {

class ComboTypeAheadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* s : {"ACT", "NSW", "NT", "QLD", "SA", "TAS", "VIC", "WA"}) combo.addItem(s);
    // Qt selects the first item added to an empty combo box, so the choice is cleared before
    // changes are counted.
    combo.setCurrentIndex(-1);
    AttachComboTypeAhead(&combo, &typed, [this] { ++changes; });
  }
  std::string Text() const { return combo.currentText().toStdString(); }
  QComboBox combo;
  std::string typed;
  int changes = 0;
};

TEST_F(ComboTypeAheadTest, KeysSearchByWhatWasTypedAndBackspaceClears) {
  QTest::keyClicks(&combo, "n");
  EXPECT_EQ(Text(), "NSW");
  QTest::keyClicks(&combo, "t");
  EXPECT_EQ(Text(), "NT");
  EXPECT_EQ(typed, "nt");
  // Nothing starts with "ntx": the search starts again from the x alone, which finds nothing.
  QTest::keyClicks(&combo, "x");
  EXPECT_EQ(combo.currentIndex(), -1);
  EXPECT_EQ(typed, "");
  QTest::keyClicks(&combo, "w");
  EXPECT_EQ(Text(), "WA");
  QTest::keyClick(&combo, Qt::Key_Backspace);
  EXPECT_EQ(combo.currentIndex(), -1);
  // Four letters and the Backspace; the x counts as well, having moved the choice from NT to none.
  EXPECT_EQ(changes, 5);
  // Return is consumed and changes nothing.
  QTest::keyClicks(&combo, "q");
  QTest::keyClick(&combo, Qt::Key_Return);
  EXPECT_EQ(Text(), "QLD");
  EXPECT_EQ(changes, 6);
}

TEST_F(ComboTypeAheadTest, GainingTheFocusStartsTheTypedTextAfresh) {
  QTest::keyClicks(&combo, "v");
  EXPECT_EQ(typed, "v");
  QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(&combo, &in);
  // Checked before the s, since a search falling back from "vs" to s alone would also find SA.
  EXPECT_EQ(typed, "");
  QTest::keyClicks(&combo, "s");
  EXPECT_EQ(Text(), "SA");
}

}  // namespace
}  // namespace ovix::shell
