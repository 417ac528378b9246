// No box that hides what is typed in it (a password box), on any screen of the catalogue, gives
// any of it to a screen reader. With a reader connected (the platform's accessibility on, as a
// reader's bridge turns it on), while the user types, edits and pastes in the box and when the
// program fills it in, no event on its way to the platform carries the text (a text inserted,
// removed or updated, a value, a name, a description, an alert), and nothing the box's
// interfaces answer does (its name, value, description, its text and every piece of it). A
// change of its text is told in stars, one for each character, as its value reads; a key typed
// as the one star it adds; a key it refuses is not named.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "lodgment/ServerCommunication.h"
#include "shell/ChildForm.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/ScreenReaderWatch.h"

namespace ovix::shell {
namespace hiddentextcataloguetest_cpp {

using testing::Describe;
using testing::ScreenReaderWatch;
using testing::ScreenVisit;
using testing::ShowVisit;

// What the user types (either case; the box may show it in upper case) and pastes, and what
// the program fills in.
const QString kTyped = QStringLiteral("d0dEc9669cDC7ed9");
const QString kPasted = QStringLiteral("7fa0");
const QString kGiven = QStringLiteral("A1B2C3D4E5F60718");

// Whether `said` gives away any four characters of `secret` in a row (in either case).
bool GivesAway(const QString& said, const QString& secret) {
  for (qsizetype i = 0; i + 4 <= secret.size(); ++i) {
    if (said.contains(secret.mid(i, 4), Qt::CaseInsensitive)) return true;
  }
  return false;
}

bool OnlyStars(const QString& s) {
  return std::all_of(s.begin(), s.end(), [](QChar c) { return c == QLatin1Char('*'); });
}

std::vector<QPointer<QLineEdit>> HidingBoxes(TChildForm* screen) {
  std::vector<QPointer<QLineEdit>> boxes;
  for (QLineEdit* e : screen->findChildren<QLineEdit*>()) {
    if (e->isVisible() && e->echoMode() != QLineEdit::Normal) boxes.emplace_back(e);
  }
  return boxes;
}

// Every event told since the reader connected: a change of the box's text in stars alone,
// and nothing anywhere that gives the secrets away.
void ExpectNothingGivenAway(const ScreenReaderWatch& reader, QLineEdit* box, const QStringList& secrets,
                            const std::string& where) {
  QStringList given;
  for (const auto& e : reader.told) {
    const bool change = testing::IsTextChange(e.type) || e.type == QAccessible::ValueChanged;
    for (const QString& carried : e.carried) {
      const bool clear = e.object == box && change && !OnlyStars(carried);
      if (clear || std::any_of(secrets.begin(), secrets.end(), [&](const QString& s) { return GivesAway(carried, s); }))
        given << QStringLiteral("event %1 \"%2\"").arg(e.type).arg(carried);
    }
  }
  given.removeDuplicates();
  EXPECT_TRUE(given.isEmpty()) << where << ": told the reader " << given.join(QStringLiteral(", ")).toStdString();
}

// What the box's interfaces answer a reader: its name, description and value, its whole text,
// every piece of every kind at, before and after every offset, and its attribute runs.
void ExpectInterfacesGiveNothingAway(QLineEdit* box, const QStringList& secrets, const std::string& where) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
  ASSERT_NE(iface, nullptr) << where;
  EXPECT_TRUE(iface->state().passwordEdit) << where;
  QStringList answers;
  for (QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Help, QAccessible::Accelerator})
    answers << iface->text(t);
  QStringList texts{iface->text(QAccessible::Value)};
  if (QAccessibleTextInterface* t = iface->textInterface()) {
    const int n = t->characterCount();
    texts << t->text(0, n);
    for (int offset = 0; offset <= n; ++offset) {
      for (auto kind : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::SentenceBoundary,
                        QAccessible::ParagraphBoundary, QAccessible::LineBoundary, QAccessible::NoBoundary}) {
        int start = 0, end = 0;
        texts << t->textBeforeOffset(offset, kind, &start, &end) << t->textAtOffset(offset, kind, &start, &end)
              << t->textAfterOffset(offset, kind, &start, &end);
      }
      int start = 0, end = 0;
      answers << t->attributes(offset, &start, &end);
    }
  }
  QStringList given;
  for (const QString& text : texts) {
    if (!OnlyStars(text)) given << text;
  }
  for (const QString& answer : answers) {
    if (std::any_of(secrets.begin(), secrets.end(), [&](const QString& s) { return GivesAway(answer, s); }))
      given << answer;
  }
  given.removeDuplicates();
  EXPECT_TRUE(given.isEmpty()) << where << ": the box answers \"" << given.join(QStringLiteral("\", \"")).toStdString()
                               << "\"";
}

class HiddenTextCatalogueTest : public testing::CatalogueTest {
 protected:
  void TearDown() override {
    CatalogueTest::TearDown();
    LodgmentPassword.clear();
  }
};

TEST_P(HiddenTextCatalogueTest, NoBoxThatHidesItsTextGivesAnyOfItToAScreenReader) {
  for (const ScreenVisit& v : Visits()) {
    if (!v.least) continue;
    ShowVisit(d, v);
    if (!d.Screen() || HidingBoxes(d.Screen()).empty()) continue;
    const std::string where = Describe(v) + " (" + d.Screen()->ClassName + ")";
    {
      // The user types, edits and pastes with a reader listening from the start.
      ScreenReaderWatch reader;
      ShowVisit(d, v);
      for (const QPointer<QLineEdit>& box : HidingBoxes(d.Screen())) {
        if (!box || box->isReadOnly() || !box->isEnabled()) continue;
        const std::string at = where + ", " + box->objectName().toStdString() + " typed in";
        box->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        const std::size_t before = reader.told.size();
        QTest::keyClicks(box, kTyped);
        QApplication::processEvents();
        EXPECT_EQ(box->text().toUpper(), kTyped.toUpper()) << at << ": the box does not take what is typed";
        // A key typed is told as the one star it adds, as a reader echoes a key in a password
        // box; never as the box's whole text again ("6 star characters").
        for (std::size_t i = before; i < reader.told.size(); ++i) {
          const auto& e = reader.told[i];
          if (e.object != box) continue;
          EXPECT_FALSE(testing::IsTextChange(e.type) &&
                       (e.type != QAccessible::TextInserted || e.carried.join(QString()).size() != 1))
              << at << ": a key typed is told as event " << e.type << " \""
              << e.carried.join(QStringLiteral("\" -> \"")).toStdString() << "\"";
        }
        QTest::keyClick(box, Qt::Key_Backspace);
        // A key the box refuses is told why, without being named: it may be a slip of the secret.
        for (const char* key : {"q", "Q"}) {
          const QString refused = QString::fromLatin1(key);
          const std::size_t from = reader.told.size();
          QTest::keyClicks(box, refused);
          QApplication::processEvents();
          bool why = false;
          for (std::size_t i = from; i < reader.told.size(); ++i) {
            why = why || reader.told[i].type == QAccessible::Alert;
            for (const QString& carried : reader.told[i].carried)
              EXPECT_FALSE(carried.contains(QLatin1Char('"') + refused + QLatin1Char('"'), Qt::CaseInsensitive))
                  << at << ": a refused key is named to the reader in \"" << carried.toStdString() << "\"";
          }
          EXPECT_TRUE(why) << at << ": \"" << refused.toStdString() << "\" is refused without a word";
          EXPECT_EQ(box->text().toUpper(), kTyped.toUpper().chopped(1)) << at;
        }
        QTest::keyClick(box, Qt::Key_Home);
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QApplication::clipboard()->setText(kPasted);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
        EXPECT_EQ(box->text().toUpper(), kPasted.toUpper()) << at << ": the box does not take what is pasted";
        QApplication::clipboard()->clear();
        ExpectNothingGivenAway(reader, box, {kTyped, kPasted}, at);
        ExpectInterfacesGiveNothingAway(box, {kTyped, kPasted}, at);
      }
    }
    {
      // The program fills the box in with the password this session was given.
      ScreenVisit given = v;
      given.setUp = [v] {
        if (v.setUp) v.setUp();
        LodgmentPassword = kGiven.toStdString();
      };
      ScreenReaderWatch reader;
      ShowVisit(d, given);
      for (const QPointer<QLineEdit>& box : HidingBoxes(d.Screen())) {
        if (!box) continue;
        const std::string at = where + ", " + box->objectName().toStdString() + " filled in";
        box->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ExpectNothingGivenAway(reader, box, {kGiven}, at);
        ExpectInterfacesGiveNothingAway(box, {kGiven}, at);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Catalogue, HiddenTextCatalogueTest, ::testing::Range(0, testing::kShards));

}  // namespace hiddentextcataloguetest_cpp
}  // namespace ovix::shell
