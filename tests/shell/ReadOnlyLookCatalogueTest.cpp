// What cannot be typed in does not look as if it could: on every screen of the catalogue, each
// edit box that is read-only or disabled, and each table cell of a read-only column (or of a
// column locked for the current row), is drawn on another background than a box that takes
// typing, as the user sees it drawn.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <memory>
#include <set>
#include <string>

#include "shell/ChildForm.h"
#include "store/StartupSettings.h"
#include "shell/OwnWidgets.h"
#include "shell/TaxEdit.h"
#include "shell/XGrid.h"
#include "support/ui/ColourDifference.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
namespace readonlylookcataloguetest_cpp {

using testing::Describe;
using testing::InterviewDriver;
using testing::ScreenVisit;
using testing::ShowVisit;

using testing::kShards;

bool InGrid(const QWidget* w) {
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    if (dynamic_cast<const TXGrid*>(p)) return true;
  }
  return false;
}

using testing::BackgroundColour;

class ReadOnlyLookCatalogueTest : public testing::CatalogueTest {
 protected:
  // How a box that takes typing is drawn on this screen.
  static QRgb EditableBackground(QWidget* screen) {
    auto box = std::make_unique<TTaxEdit>(screen);
    box->setGeometry(0, 0, 80, 21);
    box->show();
    return BackgroundColour(box.get(), box->rect());
  }
};

TEST_P(ReadOnlyLookCatalogueTest, WhatCannotBeTypedInIsDrawnAsSuch) {
  int checked = 0;
  EachScreen([&](TChildForm* screen, const std::string& where) {
    const QRgb editable = EditableBackground(screen);
    for (QLineEdit* box : screen->findChildren<QLineEdit*>()) {
      if (!box->isVisibleTo(screen) || box->hasFocus() || box->width() < 10 || box->height() < 10) continue;
      if (!box->isReadOnly() && box->isEnabled()) continue;
      if (InGrid(box)) continue;  // a cell editor is drawn as its cell
      ++checked;
      const auto* amount = dynamic_cast<const TTaxEdit*>(box);
      EXPECT_NE(BackgroundColour(box, box->rect()), editable)
          << where << ": " << (box->isReadOnly() ? "read-only" : "disabled") << " box "
          << box->objectName().toStdString() << " (field " << (amount ? amount->Tag() : 0)
          << ") looks like one that takes typing";
    }
    for (TXGrid* grid : ChildrenOfType<TXGrid>(screen)) {
      if (!grid->isVisibleTo(screen) || grid->rowCount() < 1) continue;
      const int row = std::max(grid->currentRow(), 0);
      for (int col = 0; col < grid->ColCount(); ++col) {
        if (grid->isColumnHidden(col) || grid->columnWidth(col) <= 8 || !grid->IsCellClosed(col, row + 1)) continue;
        const QRect cell = grid->visualRect(grid->model()->index(row, col));
        if (!grid->viewport()->rect().contains(cell)) continue;
        ++checked;
        EXPECT_NE(BackgroundColour(grid->viewport(), cell), editable)
            << where << ": " << grid->objectName().toStdString() << " column " << col << " ("
            << grid->Column(col).title << "), which cannot be typed in, looks like one that takes typing";
      }
    }
  });
  EXPECT_GT(checked, 0);
}

// The edit boxes of the screen shown that take no typing (read-only or disabled), each by its
// field (or, unbound, by its name).
std::set<std::string> BoxesTakingNoTyping(TChildForm* screen) {
  std::set<std::string> boxes;
  screen->MakeAllBoundControls();
  for (QLineEdit* box : screen->findChildren<QLineEdit*>()) {
    if (!box->isVisibleTo(screen) || InGrid(box) || (!box->isReadOnly() && box->isEnabled())) continue;
    const auto* amount = dynamic_cast<const TTaxEdit*>(box);
    boxes.insert(amount && amount->Tag() ? std::to_string(amount->Tag()) : box->objectName().toStdString());
  }
  return boxes;
}

// What a sighted user cannot type in, a reader cannot either: a box the screen reader's mode
// enables so that a reader reaches it (a worked-out amount) is read-only, and told so, not
// told as editable text that drops what is typed.
TEST_P(ReadOnlyLookCatalogueTest, ABoxEnabledForAReaderIsReadOnlyWhereItTakesNoTyping) {
  for (const ScreenVisit& v : Visits()) {
    if (v.context != "screen-reader mode") continue;
    ScreenVisit sighted = v;
    sighted.setUp = [setUp = v.setUp] {
      setUp();
      VisionImpairedMode = false;
    };
    ShowVisit(d, sighted);
    if (!d.Screen()) continue;
    const std::set<std::string> closed = BoxesTakingNoTyping(d.Screen());
    const int shown = ShowVisit(d, v);
    TChildForm* screen = d.Screen();
    if (!screen || closed.empty()) continue;
    screen->MakeAllBoundControls();
    for (QLineEdit* box : screen->findChildren<QLineEdit*>()) {
      if (!box->isVisibleTo(screen) || InGrid(box) || box->isReadOnly() || !box->isEnabled()) continue;
      const auto* amount = dynamic_cast<const TTaxEdit*>(box);
      const std::string key = amount && amount->Tag() ? std::to_string(amount->Tag()) : box->objectName().toStdString();
      EXPECT_EQ(closed.count(key), 0u) << Describe(v) << " shown as " << shown << ": box " << box->objectName().toStdString()
                                       << " (field " << (amount ? amount->Tag() : 0)
                                       << ") takes no typing outside the screen reader's mode and is editable in it";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ReadOnlyLookCatalogueTest, ::testing::Range(0, kShards));

}  // namespace readonlylookcataloguetest_cpp
}  // namespace ovix::shell
