// A box of any screen of the catalogue that shows its value in another form while it has the
// focus (a percentage without its "%", a tax file number without its blanks) is read once
// as the keys take the focus into it: with a screen reader connected, the box re-forming its
// text as the focus comes, and back as the focus leaves it for the next control, tells the
// reader no change of its text (a reader reads a box whose text changes again, and the user
// hears "456 789 127", then "456789127").
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <string>
#include <vector>

#include "shell/ChildForm.h"
#include "shell/TaxEdit.h"
#include "shell/TaxEditModel.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/KeyboardWalk.h"
#include "support/ui/ScreenReaderWatch.h"

namespace ovix::shell {
namespace shownformonfocuscataloguetest_cpp {

using testing::Describe;
using testing::ScreenReaderWatch;
using testing::ScreenVisit;
using testing::ShowVisit;

// A value of the box's kind, as the box shows it, that it shows in another form as the focus
// comes and takes as it is left (a percentage, an identifier whose check digits hold); ""
// when none is.
std::string ReformedValue(TTaxEdit* box) {
  std::vector<std::string> candidates = {"1234567", "12345", "1234.56", "12.5"};
  if (box->model().IsIdentifierKind()) {
    for (int length : {9, 11, 8, 7, 10}) {
      for (int tail = 0; tail < 100; ++tail) {
        candidates.push_back(std::string("2345678912").substr(0, static_cast<std::size_t>(length) - 2) +
                             static_cast<char>('0' + tail / 10) + static_cast<char>('0' + tail % 10));
      }
    }
  }
  for (const std::string& value : candidates) {
    // The value as the box shows it once left, set as the return gives it.
    TaxEditModel m = box->model();
    m.SetValueText(value);
    if (!m.Exit().ok) continue;
    const std::string shown = m.text;
    m.SetValueText(shown);
    if (m.text != shown) continue;
    m.Enter();
    if (m.text == shown) continue;
    if (m.Exit().ok && m.text == shown) return shown;
  }
  return {};
}

// The edit boxes of the screen the keys reach (not those of a drop-down list, spin box or
// table, nor one a Tab passes by).
std::vector<QPointer<QLineEdit>> Boxes(TChildForm* screen) {
  std::vector<QPointer<QLineEdit>> boxes;
  for (QLineEdit* e : screen->findChildren<QLineEdit*>()) {
    if (!testing::PartOfAnotherControl(e, screen) && e->isVisible() && e->isEnabled() && (e->focusPolicy() & Qt::TabFocus)) boxes.emplace_back(e);
  }
  return boxes;
}

class ShownFormOnFocusCatalogueTest : public testing::CatalogueTest {};

TEST_P(ShownFormOnFocusCatalogueTest, ABoxReformingItsTextAsTheFocusComesOrGoesTellsNoChange) {
  ScreenReaderWatch reader;
  for (const ScreenVisit& v : Visits()) {
    if (!v.least) continue;
    const int shown = ShowVisit(d, v);
    TChildForm* screen = d.Screen();
    if (!screen) continue;
    const std::string where = Describe(v) + " shown as " + std::to_string(shown) + " (" + screen->ClassName + ")";
    for (const QPointer<QLineEdit>& box : Boxes(screen)) {
      if (!box || !box->isVisible() || !box->isEnabled()) continue;
      if (auto* amount = dynamic_cast<TTaxEdit*>(box.data())) {
        const std::string value = ReformedValue(amount);
        if (value.empty()) continue;
        amount->SetValueText(value);
      } else if (box->text().isEmpty() && !box->isReadOnly()) {
        box->setText(QStringLiteral("12345"));
      }
      QApplication::processEvents();
      const QString before = box->text();
      const std::string at =
          where + ", " + box->objectName().toStdString() + " showing \"" + before.toStdString() + "\"";
      reader.told.clear();
      box->setFocus(Qt::TabFocusReason);
      QApplication::processEvents();
      QApplication::processEvents();
      if (!box || box->text() == before) continue;
      EXPECT_EQ(reader.TextChangesOf(box), std::vector<std::string>{})
          << at << ": shown as \"" << box->text().toStdString() << "\" as the focus came, and told as a change";
      // On to the next control: the box shows its first form again.
      reader.told.clear();
      QTest::keyClick(box, Qt::Key_Tab);
      QApplication::processEvents();
      if (!box || box->text() != before) continue;
      EXPECT_EQ(reader.TextChangesOf(box), std::vector<std::string>{})
          << at << ": shown so again as the focus left, and told as a change";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ShownFormOnFocusCatalogueTest, ::testing::Range(0, testing::kShards));

}  // namespace shownformonfocuscataloguetest_cpp
}  // namespace ovix::shell
