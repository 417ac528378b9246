#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "screens/deductions/CaptionsInView.h"

namespace {

using ovix::shell::TCaptionsInView;

// A page of 1,000 pixels in a scrolled area `viewHeight` tall, with widgets of its own and
// parts and captions that make theirs: a part adds a caption while it is made, and the form
// makes a widget between two parts and one after the last.
struct LongForm {
  QScrollArea area;
  QWidget* page = new QWidget;
  std::unique_ptr<TCaptionsInView> parts;

  explicit LongForm(int viewHeight) {
    page->resize(400, 1000);
    area.resize(420, viewHeight);
    area.setWidget(page);
    area.show();
    parts = std::make_unique<TCaptionsInView>(&area, page);
    Box("header", 0);
    parts->AddPart(20, 60, [this] {
      Box("part 1 box", 20);
      parts->Add("", QRect(10, 40, 100, 18), false, Named("part 1 caption"));
      Box("part 1 second box", 40);
    });
    parts->Add("", QRect(10, 100, 100, 18), false, Named("caption at 100"));
    parts->AddPart(400, 440, [this] { Box("part 2 box", 400); });
    Box("between", 450);
    parts->AddPart(900, 940, [this] {
      Box("part 3 box", 900);
      parts->Add("", QRect(10, 920, 100, 18), false, Named("part 3 caption"));
    });
    Box("footer", 990);
  }
  ~LongForm() { parts.reset(); }

  void Box(const char* name, int y) {
    auto* box = new QLineEdit(page);
    box->setObjectName(name);
    box->setGeometry(200, y, 100, 20);
    box->show();
  }
  static std::function<void(QLabel*)> Named(const char* name) {
    return [name](QLabel* l) { l->setObjectName(name); };
  }
  void ScrollTo(int top) { area.verticalScrollBar()->setValue(top); }
  // The page's widgets as a screen reader meets them.
  std::vector<std::string> Order() const {
    std::vector<std::string> names;
    for (QObject* child : page->children()) {
      if (child->isWidgetType()) names.push_back(child->objectName().toStdString());
    }
    return names;
  }
};

// However the user scrolled before a screen reader was turned on, the page's widgets then
// stand in the order of the form, as when everything is made at once.
TEST(CaptionsInViewTest, WidgetsMadeLateTakeTheirPlaceInTheOrderOfTheForm) {
  const std::vector<std::string> formOrder = {"header",     "part 1 box", "part 1 caption", "part 1 second box",
                                              "caption at 100", "part 2 box", "between",   "part 3 box",
                                              "part 3 caption", "footer"};
  LongForm allAtOnce(1200);
  EXPECT_EQ(allAtOnce.Order(), formOrder);

  const std::vector<std::vector<int>> scrolls = {{}, {2000}, {300, 2000}, {2000, 300}, {850, 0, 380}};
  for (const auto& tops : scrolls) {
    LongForm form(100);
    for (int top : tops) form.ScrollTo(top);
    form.parts->accessibilityActiveChanged(true);
    std::string path;
    for (int top : tops) path += std::to_string(top) + " ";
    EXPECT_EQ(form.Order(), formOrder) << "scrolled to " << path;
  }
}

}  // namespace
