// Every drop-down list of every screen of the catalogue speaks its new choice to a screen
// reader while it has the focus: changed by an arrow key, and by typing an entry.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QTest>
#include <string>
#include <vector>

#include "platform/qt/QtText.h"
#include "shell/ChildForm.h"
#include "shell/DormantAccessibility.h"
#include "shell/GridAccessibility.h"
#include "shell/KeyNote.h"
#include "shell/ScreenAccessibility.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
namespace dropdownchoicecataloguetest_cpp {

using platform::qt::FromQt;
using testing::Describe;
using testing::ScreenVisit;
using testing::ShowVisit;

// What the notifications that showed said, in order.
std::vector<QString>& Spoken() {
  static std::vector<QString> spoken;
  return spoken;
}

// What a screen reader hears as the list's choice.
QString Heard(const QComboBox* combo) {
  return combo->currentText().trimmed().isEmpty() ? QString::fromLatin1(EmptyCellName) : combo->currentText();
}

// A screen reader listens while every screen is shown.
class DropDownChoiceCatalogueTest : public testing::CatalogueTest {
 protected:
  void SetUp() override {
    SetAssistiveTechnologyListening(true);
    WatchAccessibilityEvents([](QAccessibleEvent* e) {
      if (e->type() != QAccessible::Alert) return;
      QAccessibleInterface* iface = e->accessibleInterface();
      if (iface && iface->role() == QAccessible::Notification) Spoken().push_back(iface->text(QAccessible::Name));
    });
  }
  void TearDown() override {
    WatchAccessibilityEvents(nullptr);
    HideKeyNote();
    CatalogueTest::TearDown();
    SetAssistiveTechnologyListening(false);
  }
};

// What was not spoken as it should have been, for each list of the screen: the choice an
// arrow key made, then an entry typed (one other than the choice).
std::vector<std::string> UnspokenChoices(TChildForm* screen, const std::string& where) {
  std::vector<std::string> faults;
  const auto expectSpoken = [&](QComboBox* combo, const std::string& how) {
    const QString heard = Heard(combo);
    if (Spoken().empty() || Spoken().back() != heard) {
      faults.push_back(where + " " + FromQt(combo->objectName()) + ": " + how + " chose \"" + FromQt(heard) +
                       "\", heard " + (Spoken().empty() ? std::string("nothing") : "\"" + FromQt(Spoken().back()) + "\""));
    }
  };
  screen->MakeAllBoundControls();
  for (QComboBox* combo : screen->findChildren<QComboBox*>()) {
    if (!combo->isEnabled() || !combo->isVisibleTo(screen) || combo->isEditable() || combo->count() < 2) continue;
    combo->setFocus();
    QAccessible::queryAccessibleInterface(combo);  // as a screen reader reads what takes the focus
    const std::string name = FromQt(combo->objectName());
    Spoken().clear();
    const int before = combo->currentIndex();
    QTest::keyClick(combo, before + 1 < combo->count() ? Qt::Key_Down : Qt::Key_Up);
    if (combo->currentIndex() != before) expectSpoken(combo, "an arrow key");
    if (!combo->isVisibleTo(screen) || !combo->hasFocus()) continue;  // the choice changed the screen
    QString entry;
    for (int i = combo->count() - 1; i >= 0 && entry.isEmpty(); --i) {
      const QString text = combo->itemText(i);
      if (!text.trimmed().isEmpty() && i != combo->currentIndex() && combo->findText(text) == i) entry = text;
    }
    if (entry.isEmpty()) continue;
    QTest::keyClick(combo, Qt::Key_Backspace);
    combo->view()->keyboardSearch({});  // the pause between two entries
    Spoken().clear();
    QTest::keyClicks(combo, entry);
    if (combo->currentText() == entry) expectSpoken(combo, "typing \"" + FromQt(entry) + "\"");
  }
  return faults;
}

TEST_P(DropDownChoiceCatalogueTest, EveryDropDownListSpeaksTheChoiceAKeyMakes) {
  std::vector<std::string> faults;
  int lists = 0;
  for (const ScreenVisit& v : Visits()) {
    ShowVisit(d, v);
    TChildForm* screen = d.Screen();
    if (!screen) continue;
    for (QComboBox* combo : screen->findChildren<QComboBox*>()) lists += combo->isVisibleTo(screen) ? 1 : 0;
    const std::vector<std::string> found = UnspokenChoices(screen, Describe(v) + " (" + screen->ClassName + ")");
    faults.insert(faults.end(), found.begin(), found.end());
  }
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " choices not spoken (of " << lists << " lists):\n" << all;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, DropDownChoiceCatalogueTest, ::testing::Range(0, testing::kShards));

}  // namespace dropdownchoicecataloguetest_cpp
}  // namespace ovix::shell
