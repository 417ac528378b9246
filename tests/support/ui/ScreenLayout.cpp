#include "support/ui/ScreenLayout.h"

#include <QWidget>

#include "shell/ChildForm.h"

namespace ovix::testing {

namespace screenlayout_cpp {

std::string Describe(const shell::TBinding& b) {
  return b.control->objectName().toStdString() + " (field " + std::to_string(b.field) + ")";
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
  std::vector<std::pair<const shell::TBinding*, QRect>> shown;
  for (const shell::TBinding& b : screen->Bindings) {
    if (!b.control || !b.control->isVisibleTo(screen)) continue;
    const QRect r(b.control->mapTo(screen, QPoint(0, 0)), b.control->size());
    if (r.isEmpty()) problems.push_back(Describe(b) + " has no size");
    else if (!area.contains(r) || !screen->rect().contains(r)) problems.push_back(Describe(b) + " reaches outside the screen");
    shown.emplace_back(&b, r);
  }
  for (std::size_t i = 0; i < shown.size(); ++i) {
    for (std::size_t j = i + 1; j < shown.size(); ++j) {
      if (shown[i].second.intersects(shown[j].second)) {
        problems.push_back(Describe(*shown[i].first) + " overlaps " + Describe(*shown[j].first));
      }
    }
  }
  return problems;
}

}  // namespace ovix::testing
