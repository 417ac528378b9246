#include "support/ui/ScreenLayout.h"

#include <QScrollArea>
#include <QWidget>

#include "shell/ChildForm.h"

namespace ovix::testing {

namespace screenlayout_cpp {

std::string Describe(const shell::TBinding& b) {
  return b.control->objectName().toStdString() + " (field " + std::to_string(b.field) + ")";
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
  using screenlayout_cpp::Describe;
  std::vector<std::string> problems;
  if (!screen) return {"no screen is shown"};
  const QRect area(0, 0, shell::TChildForm::DesignWidth, shell::TChildForm::DesignHeight);
  if (const QWidget* panel = screen->parentWidget(); panel && !panel->rect().contains(screen->geometry())) {
    problems.push_back("the screen reaches outside the interview window's client panel");
  }
  // Controls in a scrolled area are checked against its content, and only against the
  // other controls there.
  struct Shown {
    const shell::TBinding* binding;
    const QWidget* page;
    QRect rect;
  };
  std::vector<Shown> shown;
  for (const shell::TBinding& b : screen->Bindings) {
    if (!b.control || !b.control->isVisibleTo(screen)) continue;
    const QWidget* page = screenlayout_cpp::PageOf(b.control, screen);
    const QRect r(b.control->mapTo(page, QPoint(0, 0)), b.control->size());
    const bool inside = page == screen ? area.contains(r) && screen->rect().contains(r) : page->rect().contains(r);
    if (r.isEmpty()) problems.push_back(Describe(b) + " has no size");
    else if (!inside) problems.push_back(Describe(b) + " reaches outside the screen");
    shown.push_back({&b, page, r});
  }
  for (std::size_t i = 0; i < shown.size(); ++i) {
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      if (shown[i].page == shown[j].page && shown[i].rect.intersects(shown[j].rect)) {
        problems.push_back(Describe(*shown[i].binding) + " overlaps " + Describe(*shown[j].binding));
      }
    }
  }
  return problems;
}

}  // namespace ovix::testing
