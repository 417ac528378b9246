#include "support/ui/ScreenLayout.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QWidget>
#include <algorithm>

#include "shell/ChildForm.h"
#include "shell/TextLbl.h"

namespace ovix::testing {

namespace screenlayout_cpp {

std::string Describe(const shell::TBinding& b) {
  return b.control->objectName().toStdString() + " (field " + std::to_string(b.field) + ")";
}

// What a reader sees of an unbound widget: a caption, a marked-up text or a button.
std::string DescribeUnbound(const QWidget* w) {
  std::string what = "widget";
  if (const auto* l = qobject_cast<const QLabel*>(w)) what = "label \"" + l->text().left(30).toStdString() + "\"";
  else if (dynamic_cast<const shell::TTextLbl*>(w)) what = "text";
  else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) what = "button \"" + b->text().toStdString() + "\"";
  const std::string name = w->objectName().toStdString();
  return name.empty() ? what : what + " " + name;
}

// The unbound widgets a reader takes in: captions, marked-up texts and buttons. Plain
// widgets (pictures and the drawings placed over them) are left to their screens.
bool ReadByTheUser(const QWidget* w) {
  return qobject_cast<const QLabel*>(w) || dynamic_cast<const shell::TTextLbl*>(w) ||
         qobject_cast<const QAbstractButton*>(w);
}

// The review notice is placed by its own rule above everything when it shows.
bool LaidOutByTheScreen(const QWidget* w) { return dynamic_cast<const shell::TReviewLabel*>(w) == nullptr; }

// A marked-up text covers only the lines it draws: an empty one covers nothing.
bool DrawsNothing(const QWidget* w) {
  if (const auto* l = dynamic_cast<const shell::TTextLbl*>(w)) return l->plainTextLines().empty();
  if (const auto* l = qobject_cast<const QLabel*>(w)) return l->text().isEmpty() && l->pixmap().isNull();
  return false;
}

// The page a control lies on: the content of the scrolled area it is in, or the screen.
const QWidget* PageOf(const QWidget* control, const QWidget* screen) {
  for (const QWidget* w = control->parentWidget(); w && w != screen; w = w->parentWidget()) {
    const QWidget* viewport = w->parentWidget();
    if (viewport && qobject_cast<const QScrollArea*>(viewport->parentWidget()) &&
        static_cast<const QScrollArea*>(viewport->parentWidget())->widget() == w) {
      return w;
    }
  }
  return screen;
}

}  // namespace screenlayout_cpp

std::vector<std::string> BoundControlLayoutProblems(const shell::TChildForm* screen) {
  using namespace screenlayout_cpp;
  std::vector<std::string> problems;
  if (!screen) return {"no screen is shown"};
  // A long form's parts not in view yet are checked too.
  const_cast<shell::TChildForm*>(screen)->MakeAllBoundControls();
  const QRect area(0, 0, shell::TChildForm::DesignWidth, shell::TChildForm::DesignHeight);
  if (const QWidget* panel = screen->parentWidget(); panel && !panel->rect().contains(screen->geometry())) {
    problems.push_back("the screen reaches outside the interview window's client panel");
  }
  // Controls in a scrolled area are checked against its content, and only against the
  // other controls there.
  struct Shown {
    const QWidget* widget;
    std::string name;
    const QWidget* page;
    QRect rect;
  };
  std::vector<Shown> shown;
  for (const shell::TBinding& b : screen->Bindings) {
    if (!b.control || !b.control->isVisibleTo(screen)) continue;
    const QWidget* page = PageOf(b.control, screen);
    const QRect r(b.control->mapTo(page, QPoint(0, 0)), b.control->size());
    const bool inside = page == screen ? area.contains(r) && screen->rect().contains(r) : page->rect().contains(r);
    if (r.isEmpty()) problems.push_back(Describe(b) + " has no size");
    else if (!inside) problems.push_back(Describe(b) + " reaches outside the screen");
    shown.push_back({b.control, Describe(b), page, r});
  }
  // The captions, texts and buttons around them: none may lie over a bound control, and
  // no two may lie over each other.
  for (const QWidget* w : screen->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!w->isVisibleTo(screen) || !ReadByTheUser(w) || !LaidOutByTheScreen(w) || DrawsNothing(w)) continue;
    const bool bound = std::any_of(shown.begin(), shown.end(), [w](const Shown& s) { return s.widget == w; });
    if (bound || w->geometry().isEmpty()) continue;
    shown.push_back({w, DescribeUnbound(w), screen, w->geometry()});
  }
  for (std::size_t i = 0; i < shown.size(); ++i) {
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      if (shown[i].page == shown[j].page && shown[i].rect.intersects(shown[j].rect)) {
        problems.push_back(shown[i].name + " overlaps " + shown[j].name);
      }
    }
  }
  return problems;
}

std::vector<std::string> TabOrderFrom(const shell::TChildForm* screen, QWidget* first) {
  first->setFocus();
  std::vector<std::string> order = {first->objectName().toStdString()};
  for (int guard = 0; guard < 200; ++guard) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* f = QApplication::focusWidget();
    if (!f || !screen->isAncestorOf(f)) break;
    order.push_back(f->objectName().toStdString());
  }
  return order;
}

}  // namespace ovix::testing
