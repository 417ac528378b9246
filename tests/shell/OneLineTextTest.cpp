// Edit boxes of one line keep what is pasted into them on one line, without the control
// characters no key types: the return's file then holds no text of a box that its reader
// would take for damage.
#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QTest>
#include <string>
#include <vector>

#include "platform/qt/QtText.h"
#include "shell/ChildForm.h"
#include "shell/OneLineText.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
namespace onelinetexttest_cpp {

using platform::qt::FromQt;

TEST(OneLineTextTest, LineBreaksAndTabsAreBlanksAndOtherControlCharactersGo) {
  struct Case {
    QString text;
    int caret;
    QString kept;
    int keptCaret;
  };
  const std::vector<Case> cases = {
      {"12 Main St", 3, "12 Main St", 3},
      {"12 Main St\r\nSydney", 18, "12 Main St Sydney", 17},
      {"12 Main St\nSydney\rNSW", 0, "12 Main St Sydney NSW", 0},
      {"Jones\tSmith", 11, "Jones Smith", 11},
      {QString("A\x01" "B\x7F" "C"), 3, "ABC", 2},
      {"line\r\n", 5, "line ", 5},   // the caret between CR and LF
      {"\r\n\r\n", 4, "  ", 2},
      {"", 0, "", 0},
  };
  for (const Case& c : cases) {
    int caret = c.caret;
    const QString kept = OnOneLine(c.text, &caret);
    EXPECT_EQ(kept, c.kept) << FromQt(c.text);
    EXPECT_EQ(caret, c.keptCaret) << FromQt(c.text);
  }
}

class OneLineTextCatalogueTest : public testing::CatalogueTest {};

// Every edit box of every screen, pasted into with Ctrl+V as the user does, keeps a text
// of several lines with a control character in it on one line, without the control
// character.
TEST_P(OneLineTextCatalogueTest, EveryEditBoxKeepsWhatIsPastedOnOneLine) {
  const QString pasted = QString("Jones\r\nSmith\x01" "\tLee\n");
  std::vector<std::string> faults;
  int boxes = 0;
  for (const testing::ScreenVisit& v : Visits()) {
    testing::ShowVisit(d, v);
    TChildForm* screen = d.Screen();
    if (!screen) continue;
    screen->MakeAllBoundControls();
    for (QLineEdit* box : screen->findChildren<QLineEdit*>()) {
      // Spin boxes and drop-down lists have boxes of their own kind.
      if (qobject_cast<QAbstractSpinBox*>(box->parentWidget()) || qobject_cast<QComboBox*>(box->parentWidget())) {
        continue;
      }
      if (!box->isEnabled() || box->isReadOnly() || !box->isVisibleTo(screen)) continue;
      ++boxes;
      QGuiApplication::clipboard()->setText(pasted);
      box->selectAll();
      QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
      const QString kept = box->text();
      const bool oneLine = std::none_of(kept.begin(), kept.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
      if (!oneLine) {
        faults.push_back(testing::Describe(v) + " " + FromQt(box->objectName()) + ": \"" +
                         FromQt(kept.toHtmlEscaped()) + "\"");
      }
    }
  }
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " of " << boxes << " boxes:\n" << all;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, OneLineTextCatalogueTest, ::testing::Range(0, testing::kShards));

}  // namespace onelinetexttest_cpp
}  // namespace ovix::shell
