// A filter on a view hears it only while it is whole: once the view's destructor has started,
// the events its going sends (the focus leaving it, its viewport hidden and deleted) stop before
// the filter, which would otherwise call into a view whose members are gone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QResizeEvent>
#include <QTest>
#include <QTreeWidget>
#include <algorithm>
#include <memory>
#include <vector>

#include "shell/CaptionLines.h"
#include "shell/ChosenEntry.h"
#include "shell/WholeView.h"

namespace ovix::shell {
namespace {

// A list that says when its destructor starts.
class TGoingList : public QListWidget {
 public:
  explicit TGoingList(bool* going) : going_(going) {}
  ~TGoingList() override { *going_ = true; }

 private:
  bool* going_;
};

struct THeard {
  QEvent::Type type;
  bool afterGoing;
};

// Notes every event of the watched part it hears, and whether the view was going by then.
class TNotingFilter : public TViewFilter<TGoingList> {
 public:
  TNotingFilter(TGoingList* view, QObject* watched, const bool* going, std::vector<THeard>* heard)
      : TViewFilter(view, watched, view), going_(going), heard_(heard) {}

 private:
  bool ViewEvent(TGoingList& view, QEvent* e) override {
    heard_->push_back({e->type(), *going_});
    view.count();  // a call into the view, as the program's filters make
    return false;
  }
  const bool* going_;
  std::vector<THeard>* heard_;
};

// The view with the focus, shown in a window, watched on itself and on its viewport.
struct TWatchedView {
  bool going = false;
  std::vector<THeard> heard;
  QWidget window;
  TGoingList* view = new TGoingList(&going);
  QLineEdit* other = new QLineEdit(&window);
  TWatchedView() {
    view->setParent(&window);
    view->addItems({"First", "Second"});
    new TNotingFilter(view, view, &going, &heard);
    new TNotingFilter(view, view->viewport(), &going, &heard);
    window.resize(200, 200);
    window.show();
    QApplication::setActiveWindow(&window);
    view->setFocus();
  }
};

TEST(WholeViewTest, TheFilterHearsTheViewWhileItIsWholeAndNothingOnceItIsGoing) {
  TWatchedView w;
  QTRY_VERIFY(w.view->hasFocus());
  w.view->resize(150, 120);
  QTRY_VERIFY(std::any_of(w.heard.begin(), w.heard.end(), [](const THeard& h) { return h.type == QEvent::Resize; }));

  w.heard.clear();
  delete w.view;
  ASSERT_TRUE(w.going);
  for (const THeard& h : w.heard) EXPECT_FALSE(h.afterGoing) << "event " << h.type << " reached the filter of a going view";
}

// The program's own filters on a view with the focus, going away with it: nothing they hear
// then reaches the view (the sanitizer build tells a call into a going view).
TEST(WholeViewTest, TheProgramsViewFiltersLetTheirViewGoWithTheFocusOnIt) {
  QWidget window;
  auto* tree = new QTreeWidget(&window);
  tree->setItemDelegate(new TWholeCaptionDelegate(tree));
  CurrentEntryFollowsKeyboard(tree);
  new QTreeWidgetItem(tree, QStringList{QStringLiteral("An entry whose caption takes two lines or more")});
  auto* list = new QListWidget(&window);
  list->setItemDelegate(new TWholeCaptionDelegate(list));
  CurrentEntryFollowsKeyboard(list);
  list->addItem(QStringLiteral("Rental property"));
  window.resize(300, 300);
  window.show();
  QApplication::setActiveWindow(&window);
  tree->setFocus();
  QTRY_VERIFY(tree->hasFocus());
  tree->resize(120, 100);
  delete tree;
  list->setFocus();
  QTRY_VERIFY(list->hasFocus());
  delete list;
  SUCCEED();
}

}  // namespace
}  // namespace ovix::shell
