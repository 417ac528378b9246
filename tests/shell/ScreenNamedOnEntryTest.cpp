// A screen is named once as the focus enters it, whatever way the user takes into it: a reader
// (Orca) names the forms the new focus is in that its focus before was not in, and one whose
// focus before went with the old screen has nothing to compare and names none.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "checking/CheckMessages.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/InterviewServices.h"
#include "shell/MainForm.h"
#include "shell/NavigatorFrame.h"
#include "shell/OwnWidgets.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/ReturnFile.h"
#include "store/StartupSettings.h"
#include "support/Fakes.h"
#include "support/ui/FocusFoundByReader.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/ScreenReaderWatch.h"

namespace ovix::shell {
namespace screennamedonentrytest_cpp {

using testing::InterviewDriver;
using testing::ScreenReaderWatch;

// Goes to the errors list with the real checks and puts the keyboard on the line of `code`.
void OnErrorLine(InterviewDriver& d, const char* code) {
  d.UseRealChecks();
  d.Jump(8201);
  ASSERT_EQ(d.ScreenClass(), "TValidScr");
  auto* list = d.Screen()->findChild<QListWidget*>("ListBox1");
  ASSERT_NE(list, nullptr);
  int row = -1;
  for (int i = 0; i < list->count() && row < 0; ++i) {
    if (list->item(i)->text().startsWith(QLatin1String(code))) row = i;
  }
  ASSERT_GE(row, 0) << "no line " << code;
  list->setFocus();
  list->setCurrentRow(row);
}

// The link of a screen's text named `name`, with the keyboard on it (Tab from the text to its links).
void OnLink(InterviewDriver& d, const QString& name) {
  for (TTextLbl* text : ChildrenOfType<TTextLbl>(d.Screen())) {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(text);
    for (int i = 0; iface && i < iface->childCount(); ++i) {
      if (iface->child(i)->text(QAccessible::Name) != name) continue;
      text->setFocus();
      for (int tab = 0; tab <= i; ++tab) QTest::keyClick(text, Qt::Key_Tab);
      ASSERT_EQ(text->FocusedSpan(), i);
      return;
    }
  }
  FAIL() << "no link " << name.toStdString();
}

struct Way {
  const char* name;
  std::function<void(InterviewDriver&)> before;  // the old screen, the keyboard where the user has it
  std::function<void(InterviewDriver&)> enter;   // what the user presses
  int screen;                                     // the screen entered
};

class ScreenNamedOnEntryTest : public ::testing::Test {
 protected:
  void SetUp() override { VisionImpairedMode = true; }
  void TearDown() override { VisionImpairedMode = false; }
  QTemporaryDir folder_;
  testing::ReturnFolderScope returns_{folder_.path().toStdString()};
  InterviewDriver d;
};

// The ways into a screen: from a control of a screen, the keyboard where the user has it.
std::vector<Way> WaysIn() {
  const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    return [key, modifiers](InterviewDriver& d) {
      QTest::keyClick(QApplication::focusWidget(), key, modifiers);
      // A button's key letter clicks it a moment after it takes the focus.
      d.SettleKeyedClicks();
    };
  };
  const std::vector<Way> ways = {
      {"Yes pressed on the button bar",
       [](InterviewDriver& d) {
         d.Jump(3601);
         d.frame->BtnYes->setFocus();
       },
       press(Qt::Key_Space), 3602},
      {"Alt+N from the new-file screen's tax file number box",
       [](InterviewDriver& d) {
         d.Jump(1);
         d.Type(930, "smith");
         QWidget* tfn = d.Control(1);
         tfn->setFocus();
         QTest::keyClicks(tfn, "123456782");
       },
       press(Qt::Key_N, Qt::AltModifier), 11},
      {"a button of the screen (the business income's depreciation button)",
       [](InterviewDriver& d) {
         d.Jump(1707);
         d.Screen()->findChildren<QPushButton*>().front()->setFocus();
       },
       press(Qt::Key_Space), 1745},
      {"Alt+P from a tick box",
       [](InterviewDriver& d) {
         d.Jump(3601);
         d.Jump(3602);
         d.Control(831)->setFocus();
       },
       press(Qt::Key_P, Qt::AltModifier), 3601},
      {"Alt+N from a cell of the salary table",
       [](InterviewDriver& d) {
         d.Jump(504);
         d.Control(404)->setFocus();
       },
       press(Qt::Key_N, Qt::AltModifier), 601},
      {"Alt+N from a cell of the download status table",
       [](InterviewDriver& d) {
         SetFieldStr(2212, "01/08/2007 10:15");
         for (int field : {2201, 2203, 2205, 2207}) SetFieldStr(field, "Data downloaded");
         // The pre-fill was started from the income items, where Next goes back to.
         SetFieldInt(2213, 4);
         SetFieldInt(2224, 1);
         d.Jump(324);
         auto* table = d.Screen()->findChild<QTableWidget*>("PrePopStatusGrid");
         ASSERT_NE(table, nullptr);
         table->setFocus(Qt::TabFocusReason);
         QTest::keyClick(table, Qt::Key_Down);
       },
       press(Qt::Key_N, Qt::AltModifier), 401},
      {"Enter on the errors list's V138B (the postal address)",
       [](InterviewDriver& d) {
         SetFieldStr(11, "12345");
         OnErrorLine(d, "V138B");
       },
       press(Qt::Key_Return), 203},
      {"Enter on the errors list's V117E (the Medicare levy surcharge)",
       [](InterviewDriver& d) { OnErrorLine(d, "V117E"); }, press(Qt::Key_Return), 7501},
      {"Enter on an entry of the navigator",
       [](InterviewDriver& d) {
         d.frame->SetSetupComplete(true);
         d.Jump(101);
         d.Jump(3601);
         QTreeWidget* tree = d.frame->navigatorFrame->navigatorTreeView;
         tree->setFocus();
         tree->setCurrentItem(d.frame->navigatorFrame->FindNodeByText("D2 - Work related travel expenses"));
       },
       press(Qt::Key_Return), 3701},
      {"Enter on a link of a summary that jumps to an item",
       [](InterviewDriver& d) {
         d.Jump(2701);
         OnLink(d, QStringLiteral("Salary or wages"));
       },
       press(Qt::Key_Return), 501},
  };
  return ways;
}

// Every way into a screen names it once as the reader comes to its focus. Until then, the
// reader's "where am I" presents the object it still holds as its focus, as that object answers
// then (Orca 43 asks it by its number): the control of the old screen kept for the reader's
// comparison is told to have gone from view and answers as no focus (not focused, cannot take
// the focus, does not show, no name, description, value or text), and the window reports the
// new screen's control as its focus.
TEST_F(ScreenNamedOnEntryTest, EveryWayIntoAScreenNamesItOnce) {
  for (const Way& way : WaysIn()) {
    SCOPED_TRACE(way.name);
    ScreenReaderWatch reader;
    way.before(d);
    if (::testing::Test::HasFatalFailure()) return;
    d.Settle();
    reader.Follow();
    const QAccessible::Id held = reader.ReaderFocusId();
    ASSERT_NE(held, 0u);
    // A control of the screen left (not one of the button bar or the navigator, which stay).
    const auto* holding = qobject_cast<const QWidget*>(reader.ReaderFocus());
    const bool ofTheScreenLeft = holding && d.Screen()->isAncestorOf(holding);
    reader.formsNamed.clear();
    const std::size_t toldBefore = reader.told.size();
    way.enter(d);
    d.Settle();
    ASSERT_EQ(d.ScreenId(), way.screen);
    // Of the control left, the reader is told that it went from view, then nothing more (not
    // its texts emptied, which a reader would speak as a change of the focus it holds).
    if (ofTheScreenLeft) {
      const auto of = [holding](const ScreenReaderWatch::Told& t) {
        const auto* w = qobject_cast<const QWidget*>(t.object.data());
        return w && (w == holding || holding->isAncestorOf(w));
      };
      std::size_t hidden = reader.told.size();
      for (std::size_t i = toldBefore; i < reader.told.size() && hidden == reader.told.size(); ++i) {
        if (reader.told[i].object == holding && reader.told[i].type == QAccessible::ObjectHide) hidden = i;
      }
      ASSERT_LT(hidden, reader.told.size()) << "the reader is not told that the control went from view";
      for (std::size_t i = hidden + 1; i < reader.told.size(); ++i)
        EXPECT_FALSE(of(reader.told[i])) << "told of the control left: event " << reader.told[i].type;
    }
    // Asked as the reader's "where am I" asks it, before the reader worked through the new focus
    // (an object that no longer answers gives it nothing).
    if (QAccessibleInterface* asked = QAccessible::accessibleInterface(held);
        ofTheScreenLeft && asked && asked->isValid()) {
      const QAccessible::State state = asked->state();
      EXPECT_FALSE(state.focused);
      EXPECT_FALSE(state.focusable);
      EXPECT_TRUE(state.invisible);
      for (const QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
        EXPECT_EQ(asked->text(t).trimmed().toStdString(), "") << "text " << t;
      if (QAccessibleTextInterface* text = asked->textInterface()) {
        EXPECT_EQ(text->text(0, text->characterCount()).toStdString(), "");
      }
    }
    // The focus the window reports: the control of the new screen that has it.
    QAccessibleInterface* focus = QAccessible::queryAccessibleInterface(d.main);
    for (QAccessibleInterface* next = focus ? focus->focusChild() : nullptr; next && next->object() != focus->object();
         next = focus->focusChild()) {
      focus = next;
    }
    ASSERT_NE(focus, nullptr);
    const auto* reported = qobject_cast<const QWidget*>(focus->object());
    EXPECT_TRUE(reported && d.Screen()->isAncestorOf(reported))
        << "the window reports " << (reported ? reported->metaObject()->className() : "no widget") << " as its focus";
    // And so does every object a reader finds as it walks the window for the focus (Orca as it
    // starts and for its "where am I"): nothing of the screen left, kept or not, reports it.
    QAccessibleInterface* found = testing::FocusFoundByReader(QAccessible::queryAccessibleInterface(d.main));
    ASSERT_NE(found, nullptr) << "nothing reports the focus";
    const auto* foundIn = qobject_cast<const QWidget*>(found->object() ? found->object() : found->parent()->object());
    EXPECT_TRUE(foundIn && foundIn == reported)
        << "a reader walking the window finds \"" << found->text(QAccessible::Name).toStdString() << "\" of "
        << (foundIn ? foundIn->metaObject()->className() : "no widget") << (foundIn && !foundIn->isVisible() ? ", hidden," : "")
        << " focused";
    reader.Follow();
    const QString title = d.frame->TitleLabel->text().simplified();
    EXPECT_EQ(reader.formsNamed.size(), 1u) << "the screen \"" << title.toStdString() << "\" is named "
                                            << reader.formsNamed.size() << " times";
    for (const QString& named : reader.formsNamed) EXPECT_TRUE(named.startsWith(title)) << named.toStdString();
  }
}

// Screen `before` shown, with the reader on its focus, and Alt+`key` pressed there.
void PressAltOn(InterviewDriver& d, ScreenReaderWatch& reader, int before, Qt::Key key) {
  d.Jump(before);
  d.Settle();
  reader.Follow();
  reader.formsNamed.clear();
  QTest::keyClick(QApplication::focusWidget(), key, Qt::AltModifier);
}

// A table screen entered with the keys is heard with its opening text once: a reader names the
// screen, then the table the focus lands in (its name before its cell), and the text over the
// table was both (salary or wages, the business's payments with tax withheld).
TEST_F(ScreenNamedOnEntryTest, ATableScreenSaysItsOpeningTextOnce) {
  struct Entered {
    int before;
    Qt::Key key;  // with Alt
    int screen;
    const char* opening;  // the first row of the text over the table
  };
  const std::vector<Entered> tables = {
      {503, Qt::Key_N, 504, "Enter the details of each payment summary in the table below:"},
      {1705, Qt::Key_Y, 1706, "Payments from which tax was withheld"},
  };
  for (const Entered& t : tables) {
    SCOPED_TRACE(t.screen);
    ScreenReaderWatch reader;
    PressAltOn(d, reader, t.before, t.key);
    d.SettleKeyedClicks();
    reader.Follow();
    ASSERT_EQ(d.ScreenId(), t.screen);
    // What the reader says as it comes to its focus: the screen's name, then the name of each
    // container of the focus within the screen (the table).
    QStringList said(reader.formsNamed.begin(), reader.formsNamed.end());
    QAccessibleInterface* focus = QAccessible::queryAccessibleInterface(const_cast<QObject*>(reader.ReaderFocus()));
    ASSERT_NE(focus, nullptr);
    for (QAccessibleInterface* up = focus; up && up->object() != d.Screen(); up = up->parent()) {
      if (up->role() == QAccessible::Table) said << up->text(QAccessible::Name);
    }
    const QString opening = QString::fromLatin1(t.opening).toCaseFolded();
    const auto heard = std::count_if(said.begin(), said.end(), [&opening](const QString& s) {
      return s.simplified().toCaseFolded().contains(opening);
    });
    EXPECT_EQ(heard, 1) << "heard: " << said.join(QStringLiteral(" / ")).toStdString();
  }
}

// The checks of the review section report these lines: errors, and points to review once there
// are none.
void ChecksReport(std::vector<std::pair<std::string, int>> errors, std::vector<std::pair<std::string, int>> points) {
  auto& s = Services();
  s.runErrorEdits = [errors](bool) {
    ResetValidationMessages();
    for (const auto& [text, screen] : errors) AddValidationMessage(text, screen, 1001);
    return errors.empty();
  };
  s.runWarningEdits = [points] {
    for (const auto& [text, screen] : points) AddValidationMessage(text, screen, 1002);
    return points.empty();
  };
}

// A table or list under a text of several sentences, as a reader comes to it with the keys:
// into the screen, then Tab until the focus is in the table or list. Each sentence of the text
// is heard once, in the screen's name, as a stop of its own or in the table's or list's name
// (on 6302 the text was a stop, then its first sentence the table's name; so on 6402 and the
// two lists of the review section).
TEST_F(ScreenNamedOnEntryTest, AnIntroductionIsHeardOnceOnTheWayToItsTableOrList) {
  struct Entered {
    const char* name;
    std::function<void()> setUp;  // the return
    int before;
    Qt::Key key;  // with Alt
    int screen;
    const char* view;                    // the table or list
    std::vector<const char*> sentences;  // of the text over it
  };
  const std::vector<Entered> views = {
      {"medical expenses, the statement not downloaded", [] { SetFieldChecked(2010); }, 6301, Qt::Key_Y, 6302, "XGrid1",
       {"Medical expenses do not include cosmetic operations", "Enter the details of your allowable medical expenses"}},
      {"dependants", [] {}, 6401, Qt::Key_Y, 6402, "XGrid1",
       {"Enter the details for each of your dependants:", "Type: P for a parent or your spouse's parent"}},
      {"the errors list", [] { ChecksReport({{"V17 - Mandatory field not present (Surname)", 201}}, {}); }, 8103,
       Qt::Key_N, 8201, "ListBox1",
       {"Ovix has found the following errors:", "If you want to know more about the error"}},
      {"the review list", [] { ChecksReport({}, {{"W14 - Check the interest you received", 1101}}); }, 8103, Qt::Key_N,
       8202, "ListBox1",
       {"You are now ready to lodge, but you may like to review the following items", "Click on Yes to lodge"}},
      {"the review list of a lodged return",
       [] {
         ChecksReport({}, {{"W14 - Check the interest you received", 1101}});
         SetFieldStr(1478, "01/09/2007");
         SetFieldStr(1479, "REF123");
         SetFieldStr(1490, "10:15");
         SetFieldStr(1453, "999999999");
       },
       8103, Qt::Key_N, 8202, "ListBox1",
       {"This return has been lodged.", "lodge it again only if the Fiscora asks you to.",
        "Click on Yes to go on only if the Fiscora has asked you to lodge this return again."}},
  };
  for (const Entered& t : views) {
    SCOPED_TRACE(t.name);
    t.setUp();
    ScreenReaderWatch reader;
    PressAltOn(d, reader, t.before, t.key);
    d.SettleKeyedClicks();
    ASSERT_EQ(d.ScreenId(), t.screen);
    auto* view = d.Screen()->findChild<QWidget*>(QLatin1String(t.view));
    ASSERT_NE(view, nullptr);
    // What the reader says as its focus comes to each control: the screen's name as it enters
    // the screen, then the control and the containers it enters within the screen.
    QStringList said;
    const auto hear = [&] {
      d.Settle();
      reader.Follow();
      said << QStringList(reader.formsNamed.begin(), reader.formsNamed.end());
      reader.formsNamed.clear();
      QAccessibleInterface* focus = QAccessible::queryAccessibleInterface(const_cast<QObject*>(reader.ReaderFocus()));
      for (QAccessibleInterface* up = focus; up && up->object() != d.Screen(); up = up->parent())
        said << up->text(QAccessible::Name);
    };
    hear();
    for (int tab = 0; tab < 10 && QApplication::focusWidget() != view && !view->isAncestorOf(QApplication::focusWidget());
         ++tab) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      hear();
    }
    ASSERT_TRUE(view->hasFocus() || view->isAncestorOf(QApplication::focusWidget())) << "Tab never came to " << t.view;
    for (const char* sentence : t.sentences) {
      const QString words = QString::fromLatin1(sentence).toCaseFolded();
      qsizetype heard = 0;
      for (const QString& s : said) heard += s.simplified().toCaseFolded().count(words);
      EXPECT_EQ(heard, 1) << "\"" << sentence << "\" heard as: " << said.join(QStringLiteral(" / ")).toStdString();
    }
  }
}

// A return opened from the File menu's dialog lands on the screen it was left on; the reader,
// whose focus went with the dialogs, hears the main window come back and then the screen.
TEST_F(ScreenNamedOnEntryTest, AReturnOpenedOntoAScreenNamesIt) {
  struct Opened {
    const char* name;
    int section, subScreen;  // where the return was left
    std::function<void(InterviewDriver&)> open;  // what the user presses
  };
  const std::vector<Opened> returns = {
      {"Ctrl+O onto the capital gains screen", 21, 23,
       [](InterviewDriver&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier); }},
      {"the Open button onto the decline in value worksheet", 24, 3,
       [](InterviewDriver& d) {
         d.main->OpenBtn->setFocus();
         QTest::keyClick(d.main->OpenBtn, Qt::Key_Space);
       }},
  };
  for (const Opened& opened : returns) {
    SCOPED_TRACE(opened.name);
    ClearAllFields();
    SetFieldDefaults();
    SetFieldStr(1, "123456782");
    InterviewSection = opened.section;
    InterviewSubScreen = opened.subScreen;
    SaveReturnFile(folder_.path().toStdString() + "/LEFT.TAX");
    ClearAllFields();
    SetFieldDefaults();
    d.Jump(3601);
    d.Settle();
    DataModified = false;
    ScreenReaderWatch reader;
    reader.Follow();
    reader.formsNamed.clear();
    // The file dialog (its name typed, Enter), then the tax file number the return is kept under.
    std::vector<std::function<void(QWidget*)>> answers = {
        [](QWidget* dialog) {
          QTest::keyClicks(dialog->focusWidget(), "left");
          QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
        },
        [](QWidget* dialog) {
          QTest::keyClicks(dialog->focusWidget(), "123456782");
          QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
        }};
    std::size_t answered = 0;
    QWidget* last = nullptr;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* dialog = QApplication::activeModalWidget();
      if (answered >= answers.size() || !dialog || dialog == last || !dialog->isActiveWindow()) return;
      last = dialog;
      reader.Follow();
      answers[answered++](dialog);
    });
    poll.start();
    opened.open(d);
    std::ignore = QTest::qWaitFor([&] { return answered >= answers.size(); }, 30000);
    poll.stop();
    ASSERT_EQ(answered, answers.size()) << "the dialogs did not come";
    d.Settle();
    reader.Follow();
    EXPECT_EQ(d.ScreenId(), opened.section * 100 + opened.subScreen);
    const QString title = d.frame->TitleLabel->text().simplified();
    ASSERT_EQ(reader.formsNamed.size(), 1u) << "the screen \"" << title.toStdString() << "\" is named "
                                            << reader.formsNamed.size() << " times";
    EXPECT_TRUE(reader.formsNamed.front().startsWith(title)) << reader.formsNamed.front().toStdString();
  }
}

}  // namespace screennamedonentrytest_cpp
}  // namespace ovix::shell
