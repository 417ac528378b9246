// Every drop-down list of every screen of the catalogue speaks its new choice to a connected
// screen reader, once, while it has the focus: changed by an arrow key, and by typing an entry;
// keys typed that begin no entry are told once, by the whole text typed.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QTest>
#include <algorithm>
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
#include "support/ui/ScreenReaderWatch.h"

namespace ovix::shell {
namespace dropdownchoicecataloguetest_cpp {

using platform::qt::FromQt;
using testing::Describe;
using testing::ScreenVisit;
using testing::ShowVisit;

// What a screen reader hears as the list's choice.
QString Heard(const QComboBox* combo) {
  return combo->currentText().trimmed().isEmpty() ? QString::fromLatin1(EmptyCellName) : combo->currentText();
}

// A screen reader is connected while every screen is shown. A typed entry is spoken once the
// keys stop coming, after the platform's interval of typed keys: the test keeps that interval
// short (the keys of one entry are typed in one burst, which no interval splits).
class DropDownChoiceCatalogueTest : public testing::CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    interval_ = QApplication::keyboardInputInterval();
    QApplication::setKeyboardInputInterval(10);
  }
  void TearDown() override {
    QApplication::setKeyboardInputInterval(interval_);
    HideKeyNote();
    CatalogueTest::TearDown();
  }

 private:
  int interval_ = 0;
};

// What the reader speaks of a list's choice, in order: what the notifications that showed say
// (as a reader asks them behind the program, now: two shown in one burst of keys are both heard
// by the last words), and an entry of the list that is told as the focus.
std::vector<QString> Spoken(const testing::ScreenReaderWatch& reader, const QComboBox* combo) {
  std::vector<QString> spoken;
  for (const auto& e : reader.told) {
    if (e.type == QAccessible::Alert && !e.name.isEmpty()) {
      QAccessibleInterface* iface = e.object ? QAccessible::queryAccessibleInterface(e.object) : nullptr;
      spoken.push_back(iface ? iface->text(QAccessible::Name) : e.name);
    } else if (e.type == QAccessible::Focus && e.child >= 0 && e.object == combo->view()) {
      spoken.push_back(e.name);
    }
  }
  return spoken;
}

// Two characters that begin no entry of the list, nor does either of them ("" when the list
// has entries that begin with every candidate).
QString NoEntryText(const QComboBox* combo) {
  QString found;
  for (const QChar c : QStringLiteral("~#^|")) {
    bool begins = false;
    for (int i = 0; i < combo->count() && !begins; ++i) begins = combo->itemText(i).startsWith(c, Qt::CaseInsensitive);
    if (!begins) found += c;
    if (found.size() == 2) return found;
  }
  return {};
}

// The notes a reader hears that say no entry begins with what was typed, as it hears them.
QStringList NotesHeard(const testing::ScreenReaderWatch& reader) {
  QStringList notes;
  for (const QString& heard : reader.AlertsHeardSince()) {
    if (heard.startsWith(QLatin1String("No entry"))) notes << heard;
  }
  return notes;
}

// What was not spoken as it should have been (each choice once), for each list of the screen: the choice
// an arrow key made, then an entry typed (one other than the choice).
std::vector<std::string> UnspokenChoices(testing::ScreenReaderWatch& reader, TChildForm* screen,
                                         const std::string& where) {
  std::vector<std::string> faults;
  const auto expectSpoken = [&](QComboBox* combo, const std::string& how) {
    const QString heard = Heard(combo);
    const std::vector<QString> spoken = Spoken(reader, combo);
    // Each choice the keys made on their way is heard once (typing passes other entries).
    const bool twice = std::adjacent_find(spoken.begin(), spoken.end()) != spoken.end();
    if (spoken.empty() || spoken.back() != heard || twice) {
      std::string said;
      for (const QString& s : spoken) said += (said.empty() ? "\"" : ", \"") + FromQt(s) + "\"";
      faults.push_back(where + " " + FromQt(combo->objectName()) + ": " + how + " chose \"" + FromQt(heard) +
                       "\", heard " + (said.empty() ? std::string("nothing") : said));
    }
  };
  screen->MakeAllBoundControls();
  for (QComboBox* combo : screen->findChildren<QComboBox*>()) {
    if (!combo->isEnabled() || !combo->isVisibleTo(screen) || combo->isEditable() || combo->count() < 2) continue;
    combo->setFocus();
    QAccessible::queryAccessibleInterface(combo);  // as a screen reader reads what takes the focus
    reader.told.clear();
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
    reader.told.clear();
    QTest::keyClicks(combo, entry);
    if (combo->currentText() != entry) continue;
    // Spoken once the keys stop coming: wait for it (bounded), then for anything said after it.
    for (int i = 0; i < 3000 && Spoken(reader, combo).empty(); ++i) QTest::qWait(10);
    QApplication::processEvents();
    expectSpoken(combo, "typing \"" + FromQt(entry) + "\"");
    if (!combo->isVisibleTo(screen) || !combo->hasFocus()) continue;
    // Keys that begin no entry, typed in one burst: a list that says so (its type-ahead takes
    // the choice away) says it once, by the whole text typed.
    const QString nothing = NoEntryText(combo);
    if (nothing.isEmpty()) continue;
    reader.told.clear();
    const int chosen = combo->currentIndex();
    QTest::keyClicks(combo, nothing);
    const bool noted = chosen >= 0 && combo->currentIndex() < 0;
    for (int i = 0; i < 3000 && noted && NotesHeard(reader).empty(); ++i) QTest::qWait(10);
    QApplication::processEvents();
    const QStringList heard = NotesHeard(reader);
    const QStringList expected =
        noted ? QStringList{QString::fromStdString(keynote::NoEntryBegins(FromQt(nothing)))} : QStringList{};
    if (heard != expected) {
      faults.push_back(where + " " + FromQt(combo->objectName()) + ": typing \"" + FromQt(nothing) + "\" was heard as \"" +
                       FromQt(heard.join("\", \"")) + "\", not \"" + FromQt(expected.join("")) + "\"");
    }
  }
  return faults;
}

TEST_P(DropDownChoiceCatalogueTest, EveryDropDownListSpeaksTheChoiceAKeyMakes) {
  std::vector<std::string> faults;
  int lists = 0;
  testing::ScreenReaderWatch reader;
  for (const ScreenVisit& v : Visits()) {
    ShowVisit(d, v);
    TChildForm* screen = d.Screen();
    if (!screen) continue;
    for (QComboBox* combo : screen->findChildren<QComboBox*>()) lists += combo->isVisibleTo(screen) ? 1 : 0;
    const std::vector<std::string> found = UnspokenChoices(reader, screen, Describe(v) + " (" + screen->ClassName + ")");
    faults.insert(faults.end(), found.begin(), found.end());
  }
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " lists not heard as they should be (of " << lists << " lists):\n" << all;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, DropDownChoiceCatalogueTest, ::testing::Range(0, testing::kShards));

}  // namespace dropdownchoicecataloguetest_cpp
}  // namespace ovix::shell
