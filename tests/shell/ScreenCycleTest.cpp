// What one turn of the interview paints.
#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <map>

#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/OwnWidgets.h"
#include "shell/XGrid.h"
#include "store/InterviewState.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
namespace screencycletest_cpp {

using ovix::testing::InterviewDriver;

// Counts the paint events of every widget while it is installed.
class PaintCounter : public QObject {
 public:
  PaintCounter() { qApp->installEventFilter(this); }
  ~PaintCounter() override { qApp->removeEventFilter(this); }
  std::map<const QObject*, int> paints;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints[o];
    return false;
  }
};

// A table screen is laid out before it is first painted: its table, scroll bars and header
// are painted once, not painted, laid out again and painted a second time.
TEST(ScreenCycleTest, ATableScreenIsPaintedOnceAsItStays) {
  InterviewDriver d;
  for (int screen : {1302, 6219}) {
    SCOPED_TRACE(screen);
    d.Jump(screen);
    PaintCounter counter;
    d.Jump(screen);  // made anew
    d.Settle();
    ASSERT_NE(CurrentScreen, nullptr);
    auto* grid = ChildOfType<TXGrid>(CurrentScreen);
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(grid->isVisible());
    for (const QWidget* w : {static_cast<const QWidget*>(grid), static_cast<const QWidget*>(grid->viewport()),
                             static_cast<const QWidget*>(grid->horizontalScrollBar()),
                             static_cast<const QWidget*>(grid->verticalScrollBar())}) {
      if (!w->isVisible()) continue;
      EXPECT_EQ(counter.paints[w], 1) << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
  }
}

}  // namespace screencycletest_cpp
}  // namespace ovix::shell
