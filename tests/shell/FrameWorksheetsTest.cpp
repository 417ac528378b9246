#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <tuple>

#include "shell/ChildForm.h"
#include "shell/ChosenEntry.h"
#include "shell/FrameWnd.h"
#include "shell/KeyboardHelpers.h"
#include "shell/MainForm.h"
#include "shell/ScreenCatalogue.h"
#include "shell/OwnWidgets.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/DepreciatingAsset.h"
#include "store/FieldStore.h"
#include "store/ManagedFundRows.h"
#include "store/OpenReturnState.h"
#include "store/StartupSettings.h"
#include "store/Worksheets.h"
#include "support/ui/DrawnWidgetTexts.h"
#include "support/ui/FocusFoundByReader.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/KeyboardWalk.h"
#include "support/ui/ScreenReaderWatch.h"

namespace ovix::shell {
namespace frameworksheetstest_cpp {

using ovix::testing::InterviewDriver;
using platform::MsgResult;

int gKind = 2;

// A worksheet screen: a name and an amount of the worksheet being edited.
class WorksheetScreen : public TChildForm {
 public:
  explicit WorksheetScreen(QWidget* o) : TChildForm(o) {
    ShowNextButton = ShowPrevButton = true;
    TScreenBuilder b(this);
    b.edit(710, "Name");
    b.amount(1100, "Amount", ntCurrency);
  }
  void FormShow() override {
    if (CurrentWorksheetKind == 0) FrameWnd->OpenWorksheets(gKind);
    FrameWnd->ActionPanel->show();
  }
};

// An eligible termination payment worksheet: its concessional component.
class PaymentScreen : public WorksheetScreen {
 public:
  explicit PaymentScreen(QWidget* o) : WorksheetScreen(o) {
    TScreenBuilder b(this);
    b.amount(725, "Concessional component", ntCurrency);
  }
};

class Plain : public TChildForm {
 public:
  explicit Plain(QWidget* o) : TChildForm(o) { ShowNextButton = ShowPrevButton = true; }
};

// Worksheet `index` of the group with a name and an amount.
void AddWorksheet(int kind, int index, const std::string& name, Extended amount) {
  ResetWorkingFields();
  SetFieldStr(710, name);
  SetFieldVal(1100, amount);
  SaveWorksheetRow(kind, index);
}

// The worksheet groups of the interview, each on a screen that shows the worksheet panel.
struct PanelGroup {
  using Names = std::array<std::string, 2>;
  const char* panel;  // the panel's heading, which names the list
  int screen;
  int kind;
  int nameBox;       // the field of the box or list that shows the worksheet's name
  int depreciation;  // the depreciation group the screen works on (0: none)
  Names saved;       // the names of two saved worksheets
  int amount = 0;    // an amount box of the screen, where the name is chosen from a list
};
const PanelGroup kPanelGroups[] = {
    {"Managed fund statements", 302, ManagedFundWorksheet, 739, 0, {"Alpha Fund", "Beta Fund"}},
    {"ETP worksheets", 702, 2, 710, 0, {"Old Employer", "New Employer"}},
    {"Business activities", 1805, 6, 710, 0, {"Plant nurseries", "Grape growing"}, 729},
    {"Rental properties", 2403, 4, 710, 0, {"5 Beach Rd.", "12 Hill St."}},
    {"Depreciating assets", 2404, 181, 710, 181, {"Oven", "Heater"}},
    {"Depreciating assets", 4003, 10, 710, 10, {"Laptop", "Printer"}},
    {"Project pools", 4902, 16, 710, 16, {"Wetland study", "Mine site"}},
};

// How a person chooses a line of the worksheet panel: a click on it, or the arrow keys from the
// line of the worksheet shown and then Enter.
enum class Choose { Click, Keys };

void ChooseLineOfPanel(QListWidget* list, int line, Choose how) {
  if (how == Choose::Click) {
    list->scrollToItem(list->item(line));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(line)).center());
    return;
  }
  ASSERT_TRUE(testing::TabTo(list));
  const int from = ChosenEntry(list).row();
  for (int at = from; at != line; at += line > from ? 1 : -1) QTest::keyClick(list, line > from ? Qt::Key_Down : Qt::Key_Up);
  QTest::keyClick(list, Qt::Key_Return);
}

class FrameWorksheetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gKind = 2;
    d.AddFixture<WorksheetScreen>(9002, "TFixtureWorksheet");
    d.AddFixture<Plain>(9003, "TFixturePlain");
    d.AddFixture<Plain>(9004, "TFixturePlainToo");
  }
  // The group of "Alpha", "Beta" and "Gamma" on the worksheet screen, the one of `line` opened
  // by a click, and its amount emptied when `emptied`.
  void ShowOneOfThree(int line, bool emptied) {
    d.Jump(9003);
    ClearAllFields();
    AddWorksheet(2, 1, "Alpha", 10);
    AddWorksheet(2, 2, "Beta", 20);
    AddWorksheet(2, 3, "Gamma", 30);
    ResetWorkingFields();
    d.Jump(9002);
    ASSERT_TRUE(d.frame->lstPickList->isVisible());
    ChooseLineOfPanel(d.frame->lstPickList, line, Choose::Click);
    ASSERT_EQ(CurrentWorksheetIndex, line + 1);
    ASSERT_EQ(Lines(), (std::vector<std::string>{"Alpha", "Beta", "Gamma", "** Create new worksheet **"}));
    if (emptied) d.Type(1100, "");
  }
  // The group's two saved worksheets, each with its name (and an amount where the screen
  // chooses the name from a list: a worksheet whose screen shows all its boxes empty goes).
  static void SaveWorksheetsOf(const PanelGroup& g) {
    for (int row = 1; row <= 2; ++row) {
      ResetWorkingFields();
      SetFieldStr(710, g.saved[row - 1]);
      SetFieldStr(g.nameBox, g.saved[row - 1]);
      if (g.amount != 0) SetFieldVal(g.amount, 100 * row);
      SaveWorksheetRow(g.kind, row);
    }
  }
  // The group's screen, on a new worksheet.
  void ShowNewWorksheetOf(const PanelGroup& g) {
    ResetWorkingFields();
    DepreciationWorksheet = g.depreciation;
    d.frame->ResumeWorksheet = false;
    TFrameWnd::AskNewWorksheet(g.kind);
    d.Jump(g.screen);
    ASSERT_EQ(d.ScreenId(), g.screen);
  }
  std::vector<std::string> Lines() const {
    std::vector<std::string> out;
    for (int i = 0; i < d.frame->lstPickList->count(); ++i) out.push_back(d.frame->lstPickList->item(i)->text().toStdString());
    return out;
  }
  InterviewDriver d;
};

TEST_F(FrameWorksheetsTest, AGroupOpensOnANewWorksheetAndStoresItOnLeaving) {
  AddWorksheet(2, 1, "First", 10);
  AddWorksheet(2, 2, "Second", 20);
  AddWorksheet(2, 3, "Third", 30);
  d.Show(9002);
  EXPECT_EQ(CurrentWorksheetKind, 2);
  EXPECT_EQ(CurrentWorksheetIndex, 4);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"First", "Second", "Third", "** Create new worksheet **"}));
  EXPECT_EQ(ChosenEntry(d.frame->lstPickList).row(), 3);

  d.Type(1100, "40");  // a new worksheet without a name
  d.Next();
  EXPECT_EQ(CurrentWorksheetKind, 0);
  EXPECT_EQ(WorksheetMaxRowKey(2), 4);
  EXPECT_EQ(std::get<std::string>(GetWorksheetValue(2, 3, 710)), "Worksheet No.4");
  EXPECT_EQ(std::get<Extended>(GetWorksheetValue(2, 3, 1100)), 40);
}

// The worksheet shown is the list's chosen line. A screen reader hears it as the focus only
// while the keys are in the list: as they come into it the line is current and told as the
// focus; while they are in the screen, no line reports the focus (a reader that looks for the
// focus would find the list's line before the screen's box).
TEST_F(FrameWorksheetsTest, TheWorksheetsLineIsTheFocusOnlyWhileTheKeysAreInTheList) {
  QApplication::setActiveWindow(d.main);
  testing::ScreenReaderWatch reader;
  AddWorksheet(2, 1, "First", 10);
  AddWorksheet(2, 2, "Second", 20);
  d.Show(9002);
  d.frame->lstPickListClick(1);
  QListWidget* list = d.frame->lstPickList;
  ASSERT_TRUE(list->isVisible());
  const auto focusedLines = [list] { return testing::EntriesReportingTheFocus(list); };
  QWidget* box = d.Control(710);
  box->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(focusedLines(), std::vector<std::string>{});
  list->setFocus(Qt::TabFocusReason);
  QTRY_COMPARE(reader.LastFocus().toStdString(), std::string("Second"));
  EXPECT_EQ(focusedLines(), std::vector<std::string>{"Second"});
  box->setFocus(Qt::BacktabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(focusedLines(), std::vector<std::string>{});
  EXPECT_EQ(ChosenEntry(list).row(), 1);
}

TEST_F(FrameWorksheetsTest, ClosingTheGroupTotalsItsWorksheets) {
  d.AddFixture<PaymentScreen>(9002, "TFixturePayment");
  AddWorksheet(2, 1, "First", 0);
  d.Show(9002);
  d.Type(725, "1000");
  d.Next();
  EXPECT_EQ(CurrentWorksheetKind, 0);
  EXPECT_EQ(GetFieldVal(61), 50) << "five per cent of the concessional component of item 4";
}

TEST_F(FrameWorksheetsTest, AWorksheetLeftWithoutAmountsDisappears) {
  AddWorksheet(2, 1, "First", 10);
  AddWorksheet(2, 2, "Second", 20);
  AddWorksheet(2, 3, "Third", 30);
  d.Show(9002);
  d.frame->lstPickList->setCurrentRow(1);
  d.frame->lstPickListClick(1);
  EXPECT_EQ(CurrentWorksheetIndex, 2);
  d.Type(1100, "");
  d.frame->lstPickListClick(0);
  EXPECT_EQ(WorksheetMaxRowKey(2), 2);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"First", "Third", "** Create new worksheet **"}));
}

// The pick list keeps its lines while they read the same, but always ends as a fresh fill
// leaves it: the current worksheet's line chosen and alone selected, whatever the user
// scrolled or selected before.
TEST_F(FrameWorksheetsTest, ThePickListEndsAsAFreshFillLeavesIt) {
  for (int i = 1; i <= 14; ++i) AddWorksheet(2, i, "Worksheet number " + std::to_string(i), i);
  d.Show(9002);
  QListWidget* list = d.frame->lstPickList;
  ScreenShown = false;  // the fills below only fill the list: no worksheet is stored or left
  struct Look {
    std::vector<std::string> lines;
    int current;
    std::vector<int> selected;
    bool operator==(const Look&) const = default;
  };
  auto look = [&] {
    QCoreApplication::processEvents();  // the list lays itself out on a timer
    Look l{Lines(), ChosenEntry(list).row(), {}};
    // The chosen line is current only while the list has the keyboard.
    EXPECT_EQ(list->currentRow(), list->hasFocus() ? l.current : -1);
    for (const QModelIndex& i : list->selectionModel()->selectedIndexes()) l.selected.push_back(i.row());
    return l;
  };
  // The user scrolled the list and may have picked another line without moving there.
  auto userMoves = [&](int picked) {
    QCoreApplication::processEvents();
    list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
    if (picked >= -1) list->setCurrentRow(picked);
    if (picked == -3) list->clearSelection();
  };
  struct Case {
    const char* name;
    int current;  // the worksheet current when the list is filled; 0 for none
    bool rename;  // a worksheet's name changes first
    int picked;   // the line the user made current before (-2: none picked, -3: unselected)
  };
  const Case cases[] = {{"same lines, later worksheet", 12, false, 7},
                        {"same lines, earlier worksheet", 2, false, 7},
                        {"same lines, same worksheet", 2, false, -2},
                        {"same lines, same worksheet, its line unselected", 2, false, -3},
                        {"same lines, none current", 0, false, 7},
                        {"same lines, none current and none picked", 0, false, -1},
                        {"a name changed", 5, true, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    userMoves(c.picked);
    if (c.rename) {
      AddWorksheet(2, 3, "Renamed", 3);
      ResetWorkingFields();
    }
    CurrentWorksheetIndex = c.current;
    d.frame->FillWorksheetPickList();
    const Look kept = look();
    // The same fill into a list filled anew.
    userMoves(c.picked);
    list->setProperty("FilledInFont", QVariant());
    CurrentWorksheetIndex = c.current;
    d.frame->FillWorksheetPickList();
    EXPECT_EQ(kept, look());
    EXPECT_EQ(kept.current, c.current - 1);
    EXPECT_EQ(kept.selected, c.current > 0 ? std::vector<int>{c.current - 1} : std::vector<int>{});
  }
}

// A fill brings the current worksheet's line into view, also when the lines are kept and
// the user scrolled the list away from it.
TEST_F(FrameWorksheetsTest, ThePickListBringsTheCurrentLineIntoView) {
  for (int i = 1; i <= 14; ++i) AddWorksheet(2, i, "Worksheet number " + std::to_string(i), i);
  d.Show(9002);
  QListWidget* list = d.frame->lstPickList;
  ASSERT_TRUE(list->isVisible());
  ScreenShown = false;  // the fills below only fill the list
  auto inView = [&](int line) {
    QCoreApplication::processEvents();
    const QRect r = list->visualItemRect(list->item(line));
    return r.top() >= 0 && r.bottom() < list->viewport()->height();  // lines may be wider than the list
  };
  for (int current : {2, 13, 2}) {
    SCOPED_TRACE(current);
    CurrentWorksheetIndex = current;
    d.frame->FillWorksheetPickList();
    EXPECT_TRUE(inView(current - 1));
    d.frame->FillWorksheetPickList();  // nothing moved meanwhile
    EXPECT_TRUE(inView(current - 1));
    for (const bool down : {true, false}) {
      list->verticalScrollBar()->setValue(down ? list->verticalScrollBar()->maximum() : 0);
      if (inView(current - 1)) continue;
      d.frame->FillWorksheetPickList();
      EXPECT_TRUE(inView(current - 1)) << (down ? "scrolled down" : "scrolled up");
    }
  }
}

// Counts the times a widget is hidden and shown.
class ShowCounter : public QObject {
 public:
  explicit ShowCounter(QWidget* w) : w_(w) { w->installEventFilter(this); }
  ~ShowCounter() override { w_->removeEventFilter(this); }
  int hides = 0, shows = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Hide) ++hides;
    if (e->type() == QEvent::Show) ++shows;
    return false;
  }

 private:
  QWidget* w_;
};

// A screen of a message box: it opens one while it is made.
class MessageScreen : public TChildForm {
 public:
  explicit MessageScreen(QWidget* o) : TChildForm(o) {
    ShowNextButton = ShowPrevButton = true;
    QEvent blocked(QEvent::WindowBlocked);  // what a message box opening sends the window
    QCoreApplication::sendEvent(FrameWnd->ActionPanel->window(), &blocked);
    panelHiddenMeanwhile = FrameWnd->ActionPanel->isHidden();
  }
  static inline bool panelHiddenMeanwhile = false;
};

// Moving between screens of a worksheet group leaves the worksheet panel shown, without
// hiding and showing it again; a screen outside the group hides it, at the latest before a
// message box of the new screen opens.
TEST_F(FrameWorksheetsTest, ThePanelStaysShownWithinAGroupAndGoesOutsideIt) {
  AddWorksheet(2, 1, "First", 10);
  d.Show(9002);
  QWidget* panel = d.frame->ActionPanel;
  ASSERT_FALSE(panel->isHidden());
  {
    ShowCounter counter(panel);
    d.Jump(9002);
    EXPECT_FALSE(panel->isHidden());
    EXPECT_EQ(counter.hides, 0);
    EXPECT_EQ(counter.shows, 0);
  }
  d.Jump(9004);
  EXPECT_TRUE(panel->isHidden());
  EXPECT_EQ(CurrentWorksheetKind, 0);

  d.AddFixture<MessageScreen>(9004, "TFixtureMessage");
  d.Jump(9002);
  ASSERT_FALSE(panel->isHidden());
  MessageScreen::panelHiddenMeanwhile = false;
  d.Jump(9004);
  EXPECT_TRUE(MessageScreen::panelHiddenMeanwhile);
  EXPECT_TRUE(panel->isHidden());
}

TEST_F(FrameWorksheetsTest, AddingCanBeBarred) {
  AddWorksheet(2, 1, "First", 10);
  d.Show(9002);
  d.frame->lstPickListClick(0);
  d.frame->AddingWorksheetsBarred = true;
  d.frame->lstPickListClick(1);
  ASSERT_FALSE(d.Messages().empty());
  EXPECT_EQ(d.Messages().back(), "New worksheets cannot be added. Edit existing worksheets only.");
  EXPECT_EQ(CurrentWorksheetIndex, 1);
  EXPECT_EQ(ChosenEntry(d.frame->lstPickList).row(), 0);
}

TEST_F(FrameWorksheetsTest, DeletingTheLastWorksheetSelectsTheNewLastLine) {
  AddWorksheet(2, 1, "First", 10);
  AddWorksheet(2, 2, "Second", 20);
  d.Show(9002);
  d.frame->lstPickListClick(1);
  d.Answer(MsgResult::Yes);
  d.frame->btnRemoveClick();
  EXPECT_EQ(d.Messages().back(), "Are you sure you want to delete the selected worksheet?");
  EXPECT_EQ(WorksheetMaxRowKey(2), 1);
  EXPECT_EQ(Lines(), (std::vector<std::string>{"First", "** Create new worksheet **"}));
  EXPECT_EQ(ChosenEntry(d.frame->lstPickList).row(), 1);
  EXPECT_FALSE(DeletingWorksheet);

  d.Answer(MsgResult::No);  // the user keeps it
  d.frame->lstPickListClick(0);
  d.frame->btnRemoveClick();
  EXPECT_EQ(WorksheetMaxRowKey(2), 1);
}

TEST_F(FrameWorksheetsTest, ARentalPropertyWithDepreciationIsKeptWhenTheUserSaysNo) {
  gKind = 4;
  ResetWorkingFields();
  SetFieldStr(710, "Beach house");
  SetFieldVal(1100, 100);
  SetFieldVal(744, 181);  // its depreciation worksheet group
  SaveWorksheetRow(4, 1);
  d.Show(9002);
  d.frame->lstPickListClick(0);
  d.Answer(MsgResult::Yes);
  d.Answer(MsgResult::No);
  d.frame->btnRemoveClick();
  EXPECT_EQ(d.Messages().back(),
            "Depreciation worksheets may exist for this rental property. Are you sure you want to delete the "
            "selected worksheet?");
  EXPECT_EQ(WorksheetMaxRowKey(4), 1);
  EXPECT_EQ(std::get<std::string>(GetWorksheetValue(4, 0, 710)), "Beach house");
  EXPECT_FALSE(DeletingWorksheet);
  EXPECT_EQ(DepreciationWorksheet, 181);
}

// A worksheet left with its amounts emptied disappears as the panel opens another, and the
// worksheets after it move up a line: the line chosen still opens the worksheet the person
// chose, by mouse or by keys. The line of the worksheet that disappeared opens what now stands
// on that line: the next worksheet, or a new one (the last worksheet where the group takes no
// new ones).
TEST_F(FrameWorksheetsTest, TheLineChosenOpensItsWorksheetWhenTheOneLeftDisappears) {
  const std::string kNew = "** Create new worksheet **";
  struct Case {
    const char* what;
    int shown;     // the line of the worksheet shown first
    bool emptied;  // its amount is emptied before choosing
    int line;      // the line chosen, as the panel showed it
    std::string opened;  // the name the screen then shows ("" for a new worksheet)
    int index;
    std::vector<std::string> lines;
    bool barred = false;  // the group takes no new worksheets
  };
  const std::vector<std::string> kept{"Alpha", "Beta", "Gamma", kNew};
  const std::vector<std::string> betaGone{"Alpha", "Gamma", kNew};
  const std::vector<std::string> gammaGone{"Alpha", "Beta", kNew};
  const Case cases[] = {
      {"a worksheet after the one that goes", 1, true, 2, "Gamma", 2, betaGone},
      {"the new worksheet's line", 1, true, 3, "", 3, betaGone},
      {"a worksheet before the one that goes", 1, true, 0, "Alpha", 1, betaGone},
      {"the line of the one that goes", 1, true, 1, "Gamma", 2, betaGone},
      {"the line of the last one, which goes", 2, true, 2, "", 3, gammaGone},
      {"the line of the last one, which goes, where new ones are barred", 2, true, 2, "Beta", 2, gammaGone, true},
      {"a worksheet after one that is kept", 1, false, 2, "Gamma", 3, kept},
      {"the new worksheet's line after one that is kept", 1, false, 3, "", 4, kept},
  };
  QApplication::setActiveWindow(d.main);
  testing::ScreenReaderWatch reader;
  QListWidget* list = d.frame->lstPickList;
  for (const Choose how : {Choose::Click, Choose::Keys}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (how == Choose::Click ? ", clicked" : ", by keys"));
      ASSERT_NO_FATAL_FAILURE(ShowOneOfThree(c.shown, c.emptied));
      d.frame->AddingWorksheetsBarred = c.barred;
      reader.Follow();
      const std::size_t from = reader.told.size();
      ASSERT_NO_FATAL_FAILURE(ChooseLineOfPanel(list, c.line, how));
      d.Settle();
      d.frame->AddingWorksheetsBarred = false;
      EXPECT_EQ(Lines(), c.lines);
      EXPECT_EQ(qobject_cast<QLineEdit*>(d.Control(710))->text().toStdString(), c.opened);
      EXPECT_EQ(CurrentWorksheetIndex, c.index);
      EXPECT_EQ(ChosenEntry(list).row(), c.index - 1);
      EXPECT_TRUE(reader.AlertsHeardSince(from).contains(
          QString::fromStdString(c.opened.empty() ? "New worksheet opened." : c.opened + " opened.")))
          << reader.AlertsHeardSince(from).join(" | ").toStdString();
    }
  }
}

// The keys of a person who deletes a worksheet: Tab to the panel's list, Up or Down to the
// line, Tab to Delete and the space bar. The message boxes are answered as queued.
void DeleteLineByKeys(InterviewDriver& d, int line) {
  QListWidget* list = d.frame->lstPickList;
  ASSERT_TRUE(testing::TabTo(list));
  const int from = ChosenEntry(list).row();
  for (int at = from; at != line; at += line > from ? 1 : -1) QTest::keyClick(list, line > from ? Qt::Key_Down : Qt::Key_Up);
  ASSERT_EQ(ChosenEntry(list).row(), line);
  ASSERT_TRUE(testing::TabTo(d.frame->btnRemove));
  QTest::keyClick(d.frame->btnRemove, Qt::Key_Space);
  d.SettleKeyedClicks();
}

// The Delete button deletes the worksheet of the line chosen, also when the worksheet shown,
// its amounts emptied, disappears as Delete stores it and the later ones move up a line; and
// what the screen shows is then a worksheet of the list, so that leaving it stores it as
// itself. When the line chosen is the worksheet that disappeared, it is gone already: nothing
// else is deleted, and no question is asked. A screen reader, left on the Delete button, hears
// which worksheet went and which the screen shows now.
TEST_F(FrameWorksheetsTest, DeleteDeletesTheWorksheetChosenWhenTheOneShownDisappears) {
  const std::string kNew = "** Create new worksheet **";
  struct Case {
    const char* what;
    bool emptied;  // the amount of "Beta", the worksheet shown, is emptied first
    int line;      // the line chosen with the arrow keys before Delete
    std::vector<MsgResult> answers;  // to the questions asked
    std::vector<std::string> lines;
    std::string shown;  // the worksheet then shown ("" for a new one)
    const char* heard;  // the announcement a reader hears
  };
  const Case cases[] = {
      {"Gamma chosen after Beta emptied", true, 2, {MsgResult::Yes}, {"Alpha", kNew}, "",
       "Gamma deleted. New worksheet opened."},
      {"Gamma chosen after Beta emptied, then kept", true, 2, {MsgResult::No}, {"Alpha", "Gamma", kNew}, "Gamma",
       "Gamma opened."},
      {"Beta chosen and emptied", true, 1, {}, {"Alpha", "Gamma", kNew}, "Gamma", "Beta deleted. Gamma opened."},
      {"Alpha chosen after Beta emptied", true, 0, {MsgResult::Yes}, {"Gamma", kNew}, "Gamma",
       "Alpha deleted. Gamma opened."},
      {"Gamma chosen, Beta kept", false, 2, {MsgResult::Yes}, {"Alpha", "Beta", kNew}, "",
       "Gamma deleted. New worksheet opened."},
  };
  QApplication::setActiveWindow(d.main);
  testing::ScreenReaderWatch reader;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(ShowOneOfThree(1, c.emptied));
    const std::size_t messages = d.Messages().size();
    for (const MsgResult answer : c.answers) d.Answer(answer);
    reader.Follow();
    const std::size_t from = reader.told.size();
    ASSERT_NO_FATAL_FAILURE(DeleteLineByKeys(d, c.line));
    reader.Follow();
    EXPECT_EQ(d.Messages().size(), messages + c.answers.size());
    EXPECT_EQ(Lines(), c.lines);
    EXPECT_EQ(qobject_cast<QLineEdit*>(d.Control(710))->text().toStdString(), c.shown);
    EXPECT_EQ(QApplication::focusWidget(), d.frame->btnRemove);
    EXPECT_EQ(reader.AlertsHeardSince(from).join(" | ").toStdString(), c.heard);
    EXPECT_FALSE(DeletingWorksheet);
    // Leaving stores what the screen shows as the worksheet it is.
    d.Jump(9003);
    std::vector<std::string> stored = WorksheetRowNames(2);
    stored.push_back(kNew);
    EXPECT_EQ(stored, c.lines);
  }
}

// A rental property chosen with the keys while another is shown takes its own depreciation
// worksheets with it; those of the property shown stay.
TEST_F(FrameWorksheetsTest, DeletingARentalPropertyChosenByKeysClearsItsOwnDepreciation) {
  gKind = 4;
  const int beachGroup = 181, hillGroup = 182;
  AddWorksheet(beachGroup, 1, "Oven", 500);
  AddWorksheet(hillGroup, 1, "Heater", 300);
  for (const auto& [row, name, group] : {std::tuple{1, "5 Beach Rd.", beachGroup}, std::tuple{2, "12 Hill St.", hillGroup}}) {
    ResetWorkingFields();
    SetFieldStr(710, name);
    SetFieldVal(1100, 100);
    SetFieldVal(744, group);
    SaveWorksheetRow(4, row);
  }
  ResetWorkingFields();
  QApplication::setActiveWindow(d.main);
  d.Show(9002);
  ChooseLineOfPanel(d.frame->lstPickList, 0, Choose::Click);
  ASSERT_EQ(CurrentWorksheetIndex, 1);
  d.Answer(MsgResult::Yes);
  d.Answer(MsgResult::Yes);
  ASSERT_NO_FATAL_FAILURE(DeleteLineByKeys(d, 1));
  EXPECT_EQ(d.Messages().back(),
            "Depreciation worksheets may exist for this rental property. Are you sure you want to delete the "
            "selected worksheet?");
  EXPECT_EQ(Lines(), (std::vector<std::string>{"5 Beach Rd.", "** Create new worksheet **"}));
  EXPECT_EQ(WorksheetRowNames(beachGroup), std::vector<std::string>{"Oven"}) << "the shown property's assets went";
  EXPECT_EQ(WorksheetRowNames(hillGroup), std::vector<std::string>{}) << "the deleted property's assets stayed";
  d.Jump(9003);
  EXPECT_EQ(WorksheetRowNames(4), std::vector<std::string>{"5 Beach Rd."});
  EXPECT_EQ(WorksheetRowNames(beachGroup), std::vector<std::string>{"Oven"});
  DepreciationWorksheet = 0;
}

// The panel of every worksheet group, as a person on the keyboard uses it, in either mode and
// with a screen reader listening: Tab to the list, Up or Down to a saved worksheet, then Enter
// or the space bar, opens that worksheet as a click does; the keys go on in the screen, and the
// reader hears which worksheet opened. F9's list of keys says so.
TEST_F(FrameWorksheetsTest, ASavedWorksheetOpensByKeyOnThePanelOfEveryGroup) {
  const std::vector<std::string>& help = KeyboardHelpLines();
  EXPECT_TRUE(std::any_of(help.begin(), help.end(), [](const std::string& line) {
    return line.find("worksheets") != std::string::npos && line.find("Up and Down") != std::string::npos &&
           line.find("Enter") != std::string::npos && line.find("space bar") != std::string::npos;
  })) << "the keys of the worksheet list are not in F9's list";
  QApplication::setActiveWindow(d.main);
  testing::ScreenReaderWatch reader;
  for (const bool readerMode : {false, true}) {
    for (const PanelGroup& g : kPanelGroups) {
      SCOPED_TRACE(std::string(g.panel) + " on screen " + std::to_string(g.screen) +
                   (readerMode ? " in the screen reader's mode" : ""));
      ClearAllFields();
      VisionImpairedMode = readerMode;
      const PanelGroup::Names& saved = g.saved;
      SaveWorksheetsOf(g);
      ASSERT_NO_FATAL_FAILURE(ShowNewWorksheetOf(g));
      QListWidget* list = d.frame->lstPickList;
      ASSERT_TRUE(list->isVisible());
      ASSERT_TRUE(list->accessibleName().startsWith(QString::fromLatin1(g.panel))) << list->accessibleName().toStdString();
      ASSERT_EQ(Lines(), (std::vector<std::string>{saved[0], saved[1], "** Create new worksheet **"}));
      ASSERT_EQ(CurrentWorksheetIndex, 3);
      QWidget* nameBox = d.Control(g.nameBox);
      ASSERT_NE(nameBox, nullptr) << "no box of field " << g.nameBox;
      const auto shown = [nameBox] {
        if (auto* choices = qobject_cast<QComboBox*>(nameBox)) return choices->currentText().toStdString();
        return dynamic_cast<TTaxEdit*>(nameBox)->ValueText();
      };
      struct Step {
        std::vector<Qt::Key> keys;  // the last one opens the worksheet the ones before landed on
        int opened;
      };
      for (const Step& step : {Step{{Qt::Key_Up, Qt::Key_Up, Qt::Key_Return}, 1}, Step{{Qt::Key_Down, Qt::Key_Space}, 2}}) {
        SCOPED_TRACE("worksheet " + std::to_string(step.opened));
        // The checks of a worksheet that holds only a name are not the point here.
        LeaveCheckHandler = nullptr;
        ASSERT_TRUE(testing::TabTo(list));
        reader.Follow();
        const std::size_t from = reader.told.size();
        for (const Qt::Key key : step.keys) QTest::keyClick(list, key);
        d.Settle();
        reader.Follow();
        const std::string name = saved[step.opened - 1];
        EXPECT_EQ(CurrentWorksheetIndex, step.opened);
        EXPECT_EQ(shown(), name);
        EXPECT_EQ(ChosenEntry(list).row(), step.opened - 1);
        EXPECT_TRUE(d.Screen()->isAncestorOf(QApplication::focusWidget())) << "the keys go on in the screen";
        EXPECT_TRUE(d.Screen()->isAncestorOf(qobject_cast<const QWidget*>(reader.ReaderFocus())));
        EXPECT_TRUE(reader.AlertsHeardSince(from).contains(QString::fromStdString(name + " opened.")))
            << reader.AlertsHeardSince(from).join(" | ").toStdString();
      }
      d.frame->SkipLeaveCheckOnce = true;
      d.Jump(9003);
    }
  }
  VisionImpairedMode = false;
  DepreciationWorksheet = 0;
}

// On the panel of every group, as a person uses it: the worksheet shown, its boxes emptied one
// by one, is not kept as the person opens the next one by a click or by the keys, and the next
// one opens all the same (each screen's own handling of its worksheets included).
TEST_F(FrameWorksheetsTest, OnEveryGroupTheWorksheetChosenOpensWhenTheOneLeftIsNotKept) {
  QApplication::setActiveWindow(d.main);
  for (const Choose how : {Choose::Click, Choose::Keys}) {
    for (const PanelGroup& g : kPanelGroups) {
      SCOPED_TRACE(std::string(g.panel) + " on screen " + std::to_string(g.screen) +
                   (how == Choose::Click ? ", clicked" : ", by keys"));
      ClearAllFields();
      SaveWorksheetsOf(g);
      ASSERT_NO_FATAL_FAILURE(ShowNewWorksheetOf(g));
      QListWidget* list = d.frame->lstPickList;
      LeaveCheckHandler = nullptr;  // the checks of the worksheet are not the point here
      ASSERT_NO_FATAL_FAILURE(ChooseLineOfPanel(list, 0, Choose::Click));
      d.Settle();
      ASSERT_EQ(CurrentWorksheetIndex, 1);
      for (const TBinding& b : d.Screen()->Bindings) {
        auto* box = dynamic_cast<TTaxEdit*>(b.control);
        if (box && box->isVisible() && box->isEnabled() && !box->isReadOnly() && !box->text().trimmed().isEmpty())
          d.Type(b.field, "");
      }
      LeaveCheckHandler = nullptr;
      ASSERT_NO_FATAL_FAILURE(ChooseLineOfPanel(list, 1, how));
      d.Settle();
      EXPECT_EQ(Lines(), (std::vector<std::string>{g.saved[1], "** Create new worksheet **"}));
      EXPECT_EQ(CurrentWorksheetIndex, 1);
      EXPECT_EQ(ChosenEntry(list).row(), 0);
      QWidget* nameBox = d.Control(g.nameBox);
      ASSERT_NE(nameBox, nullptr);
      auto* choices = qobject_cast<QComboBox*>(nameBox);
      EXPECT_EQ(choices ? choices->currentText().toStdString() : dynamic_cast<TTaxEdit*>(nameBox)->ValueText(),
                g.saved[1]);
      d.frame->SkipLeaveCheckOnce = true;
      d.Jump(9003);
    }
  }
  DepreciationWorksheet = 0;
}

// The worksheet panel shows each of its lines whole in the program's window (of one size) and
// the fonts of the machine it runs on: every line drawn inside the list, none cut short, and
// the list never scrolls to the side. The rent screen's "** Create new worksheet **" ran past
// it; so may a long name.
TEST_F(FrameWorksheetsTest, ThePanelShowsEveryLineWhole) {
  for (const char* name : {"5 Beach Rd.", "Unit 14, 1234 Gold Coast Highway, Broadbeach Waters",
                           "Kirribilli_Waterfront_Holdings_Unit_Trust_No_2"}) {
    AddWorksheet(4, WorksheetMaxRowKey(4) + 1, name, 100);
  }
  ResetWorkingFields();
  TFrameWnd::AskNewWorksheet(4);
  d.Show(2403);
  QListWidget* list = d.frame->lstPickList;
  ASSERT_TRUE(list->isVisible());
  ASSERT_EQ(list->count(), 4);
  QCoreApplication::processEvents();  // the list lays itself out on a timer
  EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0) << "the list scrolls to the side";
  const QFontMetrics metrics(list->font());
  const auto letters = [](QString text) { return text.remove(QRegularExpression("\\s")); };
  for (int row = 0; row < list->count(); ++row) {
    const QString line = list->item(row)->text();
    SCOPED_TRACE(line.toStdString());
    list->scrollToItem(list->item(row));
    QCoreApplication::processEvents();
    const QRect place = list->visualItemRect(list->item(row));
    EXPECT_LT(place.right(), list->viewport()->width()) << "the line runs past the list's side";
    QString drawn;
    for (const testing::WidgetText& t : testing::TextsDrawnBy(list->viewport())) {
      if (t.at.y() <= place.top() || t.at.y() > place.bottom() + 1) continue;
      drawn += t.text;
      EXPECT_GE(t.at.x(), 0);
      EXPECT_LE(t.at.x() + metrics.horizontalAdvance(t.text), list->viewport()->width())
          << "\"" << t.text.toStdString() << "\" is drawn past the list's side";
    }
    EXPECT_EQ(letters(drawn).toStdString(), letters(line).toStdString()) << "the line is drawn cut";
  }
}

// The panel's heading names the group and says how to open a worksheet, by mouse and by keys:
// a screen reader reads it as the text beside the list, and hears it on the list itself, as the
// keys come to it by Tab and by Shift+Tab: in the list's name, the group's words and then the
// advice (Orca 43 speaks the name of a list it enters and not its description), with the words a
// sighted person reads, said once. It shows whole, above the list and leaving it room for a few
// lines, in the program's window and the fonts of the machine it runs on.
TEST_F(FrameWorksheetsTest, ThePanelsHeadingSaysHowToOpenAWorksheet) {
  const QString how = QStringLiteral("Choose one and press Enter, or click it, to open it.");
  QApplication::setActiveWindow(d.main);
  testing::ScreenReaderWatch reader;  // asks the heading's interface as a reader does
  QWidget* panel = d.frame->ActionPanel;
  TTextLbl* heading = d.frame->WsheetHdrLbl;
  QListWidget* list = d.frame->lstPickList;
  for (const PanelGroup& g : kPanelGroups) {
    SCOPED_TRACE(std::string(g.panel) + " on screen " + std::to_string(g.screen));
    ClearAllFields();
    ASSERT_NO_FATAL_FAILURE(ShowNewWorksheetOf(g));
    ASSERT_TRUE(panel->isVisible());
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(heading);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->text(QAccessible::Name).simplified().toStdString(),
              std::string(g.panel) + " " + how.toStdString());
    // On the list, as the keys come to it from the stop before it (Tab) and the stop after it
    // (Shift+Tab; Ctrl with them out of a table): its name as told with its focus and as its
    // interface answers.
    const std::string heard = std::string(g.panel) + ". " + how.toStdString();
    for (const bool back : {false, true}) {
      SCOPED_TRACE(back ? "Shift+Tab" : "Tab");
      QWidget* from = testing::StopBeside(list, !back);
      ASSERT_NE(from, nullptr);
      from->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
      QApplication::processEvents();
      reader.Follow();
      const std::size_t before = reader.told.size();
      testing::PressToNextControl(back);
      d.Settle();
      ASSERT_EQ(QApplication::focusWidget(), list);
      reader.Follow();
      QStringList namedAs;
      for (std::size_t i = before; i < reader.told.size(); ++i) {
        const testing::ScreenReaderWatch::Told& t = reader.told[i];
        if (t.type == QAccessible::Focus && t.object == list && t.child < 0) namedAs << t.name;
      }
      EXPECT_EQ(namedAs.join(" | ").toStdString(), heard) << "the list as told with its focus";
      QAccessibleInterface* onList = QAccessible::queryAccessibleInterface(list);
      ASSERT_NE(onList, nullptr);
      EXPECT_EQ(testing::HeardAs(list).toStdString(), heard) << "the list as its interface names it";
      EXPECT_FALSE(onList->text(QAccessible::Description).contains(how)) << "the advice heard again as its description";
      EXPECT_TRUE(reader.LastFocusIsAnEntryOf(list)) << "the entry is not told after the list";
    }
    // Whole: every piece of text drawn inside the heading, the heading inside the panel and
    // above the list.
    heading->Relayout();
    EXPECT_TRUE(panel->rect().contains(heading->geometry()));
    EXPECT_LE(heading->geometry().bottom(), list->geometry().top());
    EXPECT_GE(list->viewport()->height(), 3 * list->fontMetrics().lineSpacing()) << "the heading leaves the list no room";
    for (const markup::TDrawnSegment& piece : heading->DrawnSegments()) {
      const QRect drawn(piece.rect.left, piece.rect.top, piece.rect.right - piece.rect.left,
                        piece.rect.bottom - piece.rect.top);
      EXPECT_TRUE(heading->rect().contains(drawn))
          << "\"" << piece.text << "\" is drawn outside the heading";
    }
    d.frame->SkipLeaveCheckOnce = true;
    d.Jump(9003);
  }
  DepreciationWorksheet = 0;
}

// A group opened on a worksheet it does not have (row 0 where the worksheets are numbered
// from 1, or one beyond the next new one) starts a new worksheet at the end, so that what is
// typed there is stored as the group's next row, never out of line with the others: the cost
// base indexation of an asset, shown without the asset left before it, stores its table as
// the first asset of an empty group. The D9 schedule keeps its one row as row 0.
TEST_F(FrameWorksheetsTest, AGroupOpenedOnAWorksheetItDoesNotHaveStartsANewOneAtTheEnd) {
  struct Case {
    int kind, rows, index, opened;
  };
  const Case cases[] = {
      {4, 2, 1, 1}, {4, 2, 3, 3}, {4, 2, 0, 3}, {4, 2, 5, 3}, {4, 0, 2, 1}, {1486, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("worksheet " + std::to_string(c.kind) + " of " + std::to_string(c.rows) + " rows opened on " +
                 std::to_string(c.index));
    ClearAllFields();
    for (int key = 1; key <= c.rows; ++key) AddWorksheet(c.kind, key, "Row " + std::to_string(key), key);
    d.frame->OpenWorksheet(c.kind, c.index);
    EXPECT_EQ(CurrentWorksheetIndex, c.opened);
    d.frame->CloseWorksheets();
  }

  // The indexation of an asset's cost base (item D5), with no asset left before it.
  ClearAllFields();
  DepreciationWorksheet = WorkDepreciationWorksheet;
  d.frame->DepreciationWorksheetIndex = 0;
  d.Show(4004);
  ASSERT_EQ(d.ScreenClass(), "TQdpr_02d");
  auto* grid = ChildOfType<TXGrid>(d.Screen(), "XGrid1");
  ASSERT_NE(grid, nullptr);
  grid->SetCell(2, 2, "120.00");
  auto* name = ChildOfType<TTaxEdit>(d.Screen(), "NameBox");  // the asset's name, kept unseen
  ASSERT_NE(name, nullptr);
  name->setText("Drill");
  d.frame->SaveScreen();
  d.frame->StoreWorksheet();
  EXPECT_EQ(WorksheetMaxRowKey(WorkDepreciationWorksheet), 1);
  EXPECT_EQ(GetWorksheetValue(WorkDepreciationWorksheet, 0, 710), WorksheetValue(std::string("Drill")));
}

}  // namespace frameworksheetstest_cpp
}  // namespace ovix::shell
