// Catalogue-wide: the Tab stops of a text with links, heard as a screen reader hears them. On
// every screen of the catalogue, each in the screen reader's mode, Tab goes into every text
// that shows a link and on through it, and Shift+Tab back through it: each stop is told as the
// focus (the text itself, or the link the keys are on, told last), says something, and says
// other words than the stop before it (a text that is nothing but its link is heard once, not
// as the text and then as the link). Every link says what it opens in words.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/QtText.h"
#include "shell/ChildForm.h"
#include "shell/KeyboardHelpers.h"
#include "shell/MainForm.h"
#include "shell/TextLbl.h"
#include "store/StartupSettings.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/KeyboardWalk.h"
#include "support/ui/ScreenReaderWatch.h"

namespace ovix::shell {
namespace linkstopscataloguetest_cpp {

using platform::qt::FromQt;
using testing::Describe;
using testing::ScreenVisit;

// What the reader hears at each Tab stop of the text, from the stop Tab enters it at (with
// `back`, Shift+Tab from the stop after it): the name told with the last focus, where that
// focus is the stop the keys are on (the text itself, or its link that has the focus); "" for a
// stop told otherwise or not at all.
std::vector<QString> HeardStops(TTextLbl* label, testing::ScreenReaderWatch& reader, bool back) {
  std::vector<QString> heard;
  const auto told = [&reader, label] {
    for (auto it = reader.told.rbegin(); it != reader.told.rend(); ++it) {
      if (it->type != QAccessible::Focus) continue;
      return it->object == label && it->child == label->FocusedSpan() ? it->name.simplified() : QString();
    }
    return QString();
  };
  QWidget* from = testing::StopBeside(label, !back);
  if (!from || from == label) return heard;
  from->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
  QApplication::processEvents();
  reader.told.clear();
  testing::PressToNextControl(back);
  QApplication::processEvents();
  for (int stop = 0; stop < 50 && label->hasFocus(); ++stop) {
    heard.push_back(told());
    reader.told.clear();
    QTest::keyClick(label, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
    QApplication::processEvents();
  }
  return heard;
}

class LinkStopsCatalogueTest : public testing::CatalogueTest {
 protected:
  void SetUp() override { QApplication::setActiveWindow(d.main); }
  // The visits of this case in the return each number needs at the least, the screen as it
  // shows in the screen reader's mode.
  std::vector<ScreenVisit> ReaderModeVisits() const {
    std::vector<ScreenVisit> visits;
    for (ScreenVisit v : Visits()) {
      if (!v.least) continue;
      v.setUp = [before = v.setUp] {
        if (before) before();
        VisionImpairedMode = true;
      };
      visits.push_back(std::move(v));
    }
    return visits;
  }
};

TEST_P(LinkStopsCatalogueTest, EachStopOfATextWithLinksIsHeardOnce) {
  testing::ScreenReaderWatch reader;
  int texts = 0;
  for (const ScreenVisit& v : ReaderModeVisits()) {
    const int shown = testing::ShowVisit(d, v);
    if (!d.Screen()) continue;
    for (TTextLbl* label : FindTextLabels(d.Screen())) {
      if (!label->isVisible() || !label->isEnabled() || !(label->focusPolicy() & Qt::TabFocus)) continue;
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label);
      if (!iface || iface->childCount() == 0) continue;
      ++texts;
      const std::string where = Describe(v) + " shown as " + std::to_string(shown) + ", " + FromQt(label->objectName());
      for (const bool back : {false, true}) {
        const std::string way = back ? " (Shift+Tab)" : " (Tab)";
        const std::vector<QString> heard = HeardStops(label, reader, back);
        for (std::size_t i = 0; i < heard.size(); ++i) {
          EXPECT_FALSE(heard[i].isEmpty()) << where << way << ": stop " << i + 1 << " is not told as the focus";
          if (i > 0 && !heard[i].isEmpty()) {
            EXPECT_NE(heard[i].toCaseFolded(), heard[i - 1].toCaseFolded())
                << where << way << ": stop " << i + 1 << " says again \"" << FromQt(heard[i]) << "\"";
          }
        }
      }
    }
  }
  EXPECT_GT(texts, 0) << "no text with a link in this part of the catalogue";
}

// A link says what it opens in words, wherever a reader meets it (as a stop of the keys, a
// part of its text, and in the list of Alt+H): not by a code alone (the income summary's help
// on managed funds was named "MF").
TEST_P(LinkStopsCatalogueTest, EveryLinkIsNamedInWords) {
  static const QRegularExpression word(QStringLiteral("[A-Za-z]*[a-z][A-Za-z]*"));
  for (const ScreenVisit& v : ReaderModeVisits()) {
    const int shown = testing::ShowVisit(d, v);
    if (!d.Screen()) continue;
    const std::string where = Describe(v) + " shown as " + std::to_string(shown);
    for (const THyperlink& listed : THyperlinksForm::LinksOf(d.Screen())) {
      EXPECT_TRUE(QString::fromStdString(listed.caption).contains(word))
          << where << ": the list of links names one \"" << listed.caption << "\"";
    }
    for (TTextLbl* label : FindTextLabels(d.Screen())) {
      QAccessibleInterface* iface = label->isVisible() ? QAccessible::queryAccessibleInterface(label) : nullptr;
      for (int i = 0; iface && i < iface->childCount(); ++i) {
        const QString name = iface->child(i)->text(QAccessible::Name);
        EXPECT_TRUE(name.contains(word)) << where << ", " << FromQt(label->objectName()) << ": a link is named \""
                                         << FromQt(name) << "\"";
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, LinkStopsCatalogueTest, ::testing::Range(0, testing::kShards));

}  // namespace linkstopscataloguetest_cpp
}  // namespace ovix::shell
