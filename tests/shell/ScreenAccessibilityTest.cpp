// What assistive technology gets of the marked-up label, the table grid, the drop-down list,
// the captions of a screen's inputs and the main window.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/ChildForm.h"
#include "shell/DormantAccessibility.h"
#include "shell/FrameWnd.h"
#include "shell/GridAccessibility.h"
#include "shell/KeyboardHelpers.h"
#include "shell/MainForm.h"
#include "shell/NavigatorFrame.h"
#include "shell/OwnWidgets.h"
#include "shell/ScreenAccessibility.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/IncomeYear.h"
#include "store/InterviewState.h"
#include "store/StartupSettings.h"
#include "support/ui/GridWindow.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/KeyboardWalk.h"
#include "support/ui/ScreenReaderWatch.h"
#include "support/ui/WhenShown.h"

namespace ovix::shell {
namespace screenaccessibilitytest_cpp {

// A screen reader listens for the whole test, as the platform tells when one connects; every
// event the program's interfaces send is kept.
class ScreenAccessibilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetAssistiveTechnologyListening(true);
    events.clear();
    WatchAccessibilityEvents([](QAccessibleEvent* e) {
      Event kept{e->type(), e->object(), e->child(), {}, {}, {}};
      if (e->type() == QAccessible::Alert) {
        QAccessibleInterface* told = e->accessibleInterface();
        if (told && told->role() == QAccessible::Notification) kept.spoken = told->text(QAccessible::Name);
      }
      if (e->type() == QAccessible::TextUpdated) {
        auto* u = static_cast<QAccessibleTextUpdateEvent*>(e);
        kept.removed = u->textRemoved();
        kept.inserted = u->textInserted();
      }
      events.push_back(kept);
    });
  }
  void TearDown() override {
    WatchAccessibilityEvents(nullptr);
    SetAssistiveTechnologyListening(false);
    VisionImpairedMode = false;
  }
  // Shows the screen in the screen reader's mode, its window active as a reader's user has it.
  static void ShowInReaderMode(testing::InterviewDriver& d, int screen) {
    VisionImpairedMode = true;
    d.Jump(screen);
    ASSERT_EQ(d.ScreenId(), screen);
    QApplication::setActiveWindow(d.main);
  }

  struct Event {
    QAccessible::Event type;
    QObject* object;
    int child;
    QString removed, inserted;
    QString spoken;  // what a notification that showed says
  };
  static inline std::vector<Event> events;

  std::vector<Event> EventsOf(QObject* o, QAccessible::Event type) const {
    std::vector<Event> found;
    for (const Event& e : events) {
      if (e.object == o && e.type == type) found.push_back(e);
    }
    return found;
  }

  // What the notifications that showed said (the announcements and the notes).
  static std::vector<std::string> Spoken() {
    std::vector<std::string> spoken;
    for (const Event& e : events) {
      if (!e.spoken.isEmpty()) spoken.push_back(e.spoken.toStdString());
    }
    return spoken;
  }

  // A label of the screens' kind, laid out in a shown window.
  TTextLbl* Label(const std::vector<std::string>& markup, int width = 500) {
    auto* l = new TTextLbl(&window);
    l->SetCalculateHeight(true);
    l->setGeometry(10, 10, width, 20);
    l->SetText(markup);
    window.resize(640, 480);
    window.show();
    l->Relayout();
    return l;
  }

  static std::string Str(const QString& s) { return s.toStdString(); }
  static QAccessibleInterface* Iface(QObject* o) { return QAccessible::queryAccessibleInterface(o); }
  static QString AllText(QAccessibleInterface* i) {
    QAccessibleTextInterface* t = i->textInterface();
    return t ? t->text(0, t->characterCount()) : QString();
  }

  QWidget window;
};

// ---- the marked-up label ----

struct LabelCase {
  const char* what;
  std::vector<std::string> markup;
  const char* read;  // what the label's name and text give, rows one a line
};

TEST_F(ScreenAccessibilityTest, ALabelReadsItsShownSectionRowByRowAsDrawn) {
  const std::vector<LabelCase> cases = {
      {"lines", {"Did you receive interest?", "Enter the total."}, "Did you receive interest?\nEnter the total."},
      {"the shown section only",
       {"<s1>First section.", ";", "<s2>Second section.", "<s999>Every section."},
       "First section.\nEvery section."},
      {"a value at the right of its caption, on the same row",
       {"<S11;L0;AL;Y0;X0;T1>Taxable Income<AR;X450;C2>$12,345<.>", "<L10;AL;Y20;X0>Next row"},
       "Taxable Income $12,345\nNext row"},
      {"a word cut by a style tag reads as one", {"Click <T1>P<T0>re-fill to start."}, "Click Pre-fill to start."},
      {"blank lines", {"Above", "", "Below"}, "Above\nBelow"},
  };
  for (const LabelCase& c : cases) {
    TTextLbl* l = Label(c.markup);
    QAccessibleInterface* iface = Iface(l);
    ASSERT_NE(iface, nullptr) << c.what;
    EXPECT_FALSE(IsDormantAccessibleInterface(iface)) << c.what;
    EXPECT_EQ(iface->role(), QAccessible::StaticText) << c.what;
    EXPECT_EQ(Str(iface->text(QAccessible::Name)), c.read) << c.what;
    EXPECT_EQ(Str(AllText(iface)), c.read) << c.what;
    delete l;
  }
}

TEST_F(ScreenAccessibilityTest, ALabelsTextIsReadLineByLineAndPlacedWhereItIsDrawn) {
  TTextLbl* l = Label({"First row", "Second row"});
  QAccessibleTextInterface* text = Iface(l)->textInterface();
  ASSERT_NE(text, nullptr);
  int start = -1, end = -1;
  EXPECT_EQ(text->textAtOffset(12, QAccessible::LineBoundary, &start, &end), "Second row");
  EXPECT_EQ(start, 10);
  EXPECT_EQ(end, 20);
  EXPECT_EQ(text->textBeforeOffset(12, QAccessible::LineBoundary, &start, &end), "First row\n");
  EXPECT_EQ(text->textAfterOffset(2, QAccessible::LineBoundary, &start, &end), "Second row");
  // A character of the second row lies below one of the first, and is found where it lies.
  const QRect s = text->characterRect(10);
  EXPECT_GT(s.top(), text->characterRect(0).top());
  EXPECT_EQ(text->offsetAtPoint(s.center()), 10);
  EXPECT_EQ(text->selectionCount(), 0);
}

TEST_F(ScreenAccessibilityTest, ALabelsSpansAreLinksThatDoWhatAClickDoes) {
  // A jump broken over two lines is one link; a screen link is another.
  TTextLbl* l = Label({"Read about <C12;J134>income from", "rental properties<.> or go to the <G2701>summary<G;.>."});
  int jumped = 0, screen = 0;
  l->OnJumpClick = [&jumped](TTextLbl*, int id, const std::string&) { jumped = id; };
  l->OnScreenClick = [&screen](TTextLbl*, int id) { screen = id; };
  QAccessibleInterface* iface = Iface(l);
  ASSERT_EQ(iface->childCount(), 2);
  QAccessibleInterface* jump = iface->child(0);
  EXPECT_EQ(jump->role(), QAccessible::Link);
  EXPECT_EQ(Str(jump->text(QAccessible::Name)), "income from rental properties");
  EXPECT_EQ(jump->parent(), iface);
  EXPECT_EQ(iface->indexOfChild(jump), 0);
  EXPECT_EQ(iface->childAt(jump->rect().center().x(), jump->rect().center().y()), jump);
  EXPECT_EQ(Str(iface->child(1)->text(QAccessible::Name)), "summary");
  jump->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  iface->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(jumped, 134);
  EXPECT_EQ(screen, 2701);
}

TEST_F(ScreenAccessibilityTest, ALabelTellsWhenWhatItShowsChanges) {
  TTextLbl* l = Label({"<s1>Refund", ";", "<s2>Tax payable"});
  events.clear();
  l->Relayout();  // the same text again: nothing to tell
  EXPECT_TRUE(EventsOf(l, QAccessible::NameChanged).empty());
  l->SetCurrentSection(2);
  l->Relayout();  // as its next paint does
  ASSERT_EQ(EventsOf(l, QAccessible::NameChanged).size(), 1u);
  const auto updates = EventsOf(l, QAccessible::TextUpdated);
  ASSERT_EQ(updates.size(), 1u);
  EXPECT_EQ(updates[0].removed, "Refund");
  EXPECT_EQ(updates[0].inserted, "Tax payable");
  EXPECT_EQ(Str(Iface(l)->text(QAccessible::Name)), "Tax payable");
  // A hidden label tells nothing, but is read right when shown.
  l->hide();
  l->SetCurrentSection(1);
  l->Relayout();
  EXPECT_EQ(EventsOf(l, QAccessible::NameChanged).size(), 1u);
  EXPECT_EQ(Str(Iface(l)->text(QAccessible::Name)), "Refund");
}

// A reader that asks as soon as a label's section changes, before the label is painted
// again (a screen's show sets its sections, then the screen is named and takes the focus),
// hears the section the label shows now.
TEST_F(ScreenAccessibilityTest, ALabelIsReadAsItIsSetBeforeItIsPaintedAgain) {
  TTextLbl* l = Label({"<s1>Refund", ";", "<s2>Tax payable"});
  ASSERT_EQ(Str(Iface(l)->text(QAccessible::Name)), "Refund");
  l->SetCurrentSection(2);
  EXPECT_EQ(Str(Iface(l)->text(QAccessible::Name)), "Tax payable");
  EXPECT_EQ(Str(AllText(Iface(l))), "Tax payable");
  EXPECT_TRUE(l->ShowsText());
  l->SetCurrentSection(3);  // a section with no text
  EXPECT_FALSE(l->ShowsText());
}

TEST_F(ScreenAccessibilityTest, TheEstimateBoxBesideTheNavigatorIsRead) {
  InitTextVariables();
  CreateFieldStore();
  auto* frame = new TTaxEstimateFrame(&window);
  window.show();
  SetFieldStr(1699, "<C10>ESTIMATED TAX PAYABLE");
  SetFieldVal(675, 87);
  frame->Refresh();
  const std::string read = Str(Iface(frame->EstimateTextLbl)->text(QAccessible::Name));
  EXPECT_NE(read.find("ESTIMATED TAX PAYABLE"), std::string::npos) << read;
  EXPECT_NE(read.find("$87.00"), std::string::npos) << read;
  // A new estimate is told.
  events.clear();
  SetFieldStr(1699, "<C3>ESTIMATED REFUND DUE");
  SetFieldVal(675, 12);
  frame->Refresh();
  frame->EstimateTextLbl->Relayout();
  EXPECT_FALSE(EventsOf(frame->EstimateTextLbl, QAccessible::NameChanged).empty());
  EXPECT_NE(Str(Iface(frame->EstimateTextLbl)->text(QAccessible::Name)).find("ESTIMATED REFUND DUE"),
            std::string::npos);
}

// ---- the table grid ----

const std::vector<std::string> kColumns = {
    "Payer's\rname|2|0|30|0|F|F|0|||||-1|0|F|F|",
    "Gross\rSalary|2|1|8|0|F|F||F||||-1|0|F|F|",
    "Spare|2|1|30|0|T|F||F||||-1|0|F|F|",
    "Tax\rWithheld|2|1|11|0|F|F|0|F|0|99999999||-1|0|F|F|",
};

TEST_F(ScreenAccessibilityTest, AGridIsATableOfItsShownColumnsWithOneLineTitles) {
  auto* grid = new TXGrid(&window, 4, kColumns);
  grid->setGeometry(10, 10, 500, 150);
  grid->setColumnHidden(2, true);
  grid->SetCell(0, 1, "Acme Pty Ltd");
  grid->SetCell(3, 1, "1200");
  window.show();
  QAccessibleInterface* iface = Iface(grid);
  ASSERT_EQ(iface->role(), QAccessible::Table);
  QAccessibleTableInterface* table = iface->tableInterface();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->columnCount(), 3);
  EXPECT_EQ(table->rowCount(), grid->rowCount());
  EXPECT_EQ(iface->childCount(), 3 * (grid->rowCount() + 1));
  std::vector<QString> titles;
  for (int c = 0; c < 3; ++c) titles.push_back(iface->child(c)->text(QAccessible::Name));
  EXPECT_EQ(titles, (std::vector<QString>{"Payer's name", "Gross Salary", "Tax Withheld"}));
  EXPECT_EQ(iface->child(0)->role(), QAccessible::ColumnHeader);

  // The third shown column is the grid's fourth: its cell of the first row.
  QAccessibleInterface* tax = table->cellAt(0, 2);
  ASSERT_NE(tax, nullptr);
  EXPECT_EQ(tax->role(), QAccessible::Cell);
  EXPECT_EQ(Str(tax->text(QAccessible::Name)), "1200");
  QAccessibleTableCellInterface* cell = tax->tableCellInterface();
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->rowIndex(), 0);
  EXPECT_EQ(cell->columnIndex(), 2);
  // Its column's title is the table's column description, and said once, in the cell's
  // description: no column header cell says it again.
  EXPECT_EQ(Str(table->columnDescription(2)), "Tax Withheld");
  EXPECT_TRUE(cell->columnHeaderCells().isEmpty());
  EXPECT_EQ(iface->indexOfChild(tax), GridAccessibleChild(grid, 0, 3));
  EXPECT_EQ(iface->child(GridAccessibleChild(grid, 0, 3)), tax);
  // An empty cell says so, with its column and row.
  QAccessibleInterface* empty = table->cellAt(1, 1);
  EXPECT_EQ(Str(empty->text(QAccessible::Name)), EmptyCellName);
  EXPECT_EQ(Str(empty->text(QAccessible::Description)), "Gross Salary, row 2");
  // The hidden column has no cell.
  EXPECT_EQ(GridAccessibleChild(grid, 0, 2), -1);
}

// A screen reader asks for a table's interface while the table is being made (as its model,
// header and scroll bars are set up): the grid is then no more than the table it is made on.
class AskingWhileMade : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::ChildAdded && qobject_cast<QAbstractItemView*>(watched))
      QAccessible::queryAccessibleInterface(watched);
    return QObject::eventFilter(watched, e);
  }
};

TEST_F(ScreenAccessibilityTest, AGridAskedForWhileItIsMadeIsATableOnceMade) {
  AskingWhileMade reader;
  qApp->installEventFilter(&reader);
  auto* grid = new TXGrid(&window, 4, kColumns);
  qApp->removeEventFilter(&reader);
  grid->setColumnHidden(2, true);
  QAccessibleInterface* iface = Iface(grid);
  EXPECT_EQ(iface->role(), QAccessible::Table);
  ASSERT_NE(iface->tableInterface(), nullptr);
  EXPECT_EQ(iface->tableInterface()->columnCount(), 3);
  EXPECT_EQ(Str(iface->child(0)->text(QAccessible::Name)), "Payer's name");
}

TEST_F(ScreenAccessibilityTest, AGridTellsTheCellThatTakesTheFocusAsItsInterfaceCountsIt) {
  auto* grid = new TXGrid(&window, 4, kColumns);
  grid->setGeometry(10, 10, 500, 150);
  grid->setColumnHidden(2, true);
  grid->SetCell(3, 2, "50");
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  grid->setFocus();
  events.clear();
  grid->setCurrentCell(1, 3);  // past the hidden column
  const auto focus = EventsOf(grid, QAccessible::Focus);
  ASSERT_FALSE(focus.empty());
  QAccessibleInterface* told = Iface(grid)->child(focus.back().child);
  ASSERT_NE(told, nullptr);
  EXPECT_EQ(Str(told->text(QAccessible::Name)), "50");
  EXPECT_TRUE(told->state().focused);
  EXPECT_EQ(Iface(grid)->focusChild(), told);
}

// The totals strip under a table reads each total under its column's title and tells a new
// total as the user types it; a title broken over two rows with a hyphen reads as one word.
TEST_F(ScreenAccessibilityTest, ATotalsStripReadsItsTotalsAndTellsWhenOneChanges) {
  testing::InterviewDriver d;
  d.Jump(1302);
  ASSERT_EQ(d.ScreenId(), 1302);
  auto* grid = ChildOfType<TXGrid>(d.Screen(), "XGrid1");
  ASSERT_NE(grid, nullptr);
  TXGridTotals* strip = grid->Totals();
  ASSERT_NE(strip, nullptr);
  QAccessibleInterface* iface = Iface(strip);
  EXPECT_EQ(Str(iface->text(QAccessible::Name)),
            "Totals: Your Share of Gross Interest 0.00, Your Share TFN Amounts Withheld (less any refunded) 0.00");
  events.clear();
  testing::ClickCell(grid, 0, 1);
  QTest::keyClicks(QApplication::focusWidget(), "Bank");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClicks(QApplication::focusWidget(), "100.99");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  QTest::keyClicks(QApplication::focusWidget(), "12.34");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  d.Settle();
  const QString read = iface->text(QAccessible::Name);
  EXPECT_EQ(Str(read),
            "Totals: Your Share of Gross Interest 100.99, Your Share TFN Amounts Withheld (less any refunded) 12.34");
  EXPECT_EQ(AllText(iface), read);
  EXPECT_FALSE(EventsOf(strip, QAccessible::NameChanged).empty());
  const auto told = EventsOf(strip, QAccessible::TextUpdated);
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back().inserted, read);

  // The column marked for downloaded rows.
  QAccessibleTableInterface* table = Iface(grid)->tableInterface();
  ASSERT_NE(table, nullptr);
  QStringList titles;
  for (int c = 0; c < table->columnCount(); ++c) titles << table->columnDescription(c);
  EXPECT_TRUE(titles.contains("Downloaded")) << Str(titles.join(" | "));
}

// As a table's screen shows in the screen reader's mode with a reader connected, its totals
// strip works each total out from the rows once, however often the screen's heading, its
// texts' stops, the paint and the reader ask for it, and not again until the table changes;
// after each change its name follows, asked for as often as a reader likes, and a change of
// the cells or rows is told: a cell typed, a row deleted, the rows cut short, a column that no
// longer totals, the rows cleared, a column hidden.
TEST_F(ScreenAccessibilityTest, ATotalsStripWorksItsTotalsOutOnceAsItShowsAndAgainOnlyAfterItsTableChanges) {
  testing::InterviewDriver d;
  VisionImpairedMode = true;
  testing::ScreenReaderWatch reader;
  SetFieldLst(409, std::make_unique<StringList>(StringList{"Bank A", "100.50", "10.00", "N", "N/A", "N/A", "N/A", "3",
                                                           "Bank B", "20.25", "",      "N", "N/A", "N/A", "N/A", "3",
                                                           "Bank C", "1.00",  "2.00",  "N", "N/A", "N/A", "N/A", "3"}));
  // Shown, and shown again after Next (a strip of its own each time).
  TXGrid* grid = nullptr;
  for (const char* showing : {"first", "again"}) {
    d.Show(1302);
    ASSERT_EQ(d.ScreenId(), 1302);
    grid = ChildOfType<TXGrid>(d.Screen(), "XGrid1");
    ASSERT_TRUE(grid && grid->Totals());
    EXPECT_FALSE(d.Screen()->accessibleName().isEmpty()) << "the screen is named by its heading";
    EXPECT_EQ(grid->Totals()->FiguresWorkedOut(), 2) << "its two totals, once each; shown " << showing;
    if (std::string(showing) == "first") d.Next();
  }
  TXGridTotals* strip = grid->Totals();
  QApplication::setActiveWindow(d.main);
  const auto totals = [](const char* gross, const char* withheld) {
    std::string name = std::string("Totals: Your Share of Gross Interest ") + gross;
    if (withheld) name += std::string(", Your Share TFN Amounts Withheld (less any refunded) ") + withheld;
    return name;
  };
  const auto key = [](Qt::Key k, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(QApplication::focusWidget(), k, modifiers);
  };
  struct Change {
    const char* what;
    std::function<void()> make;
    std::string name;
    bool told;  // the new name is told as the cells or rows change
  };
  const Change changes[] = {
      {"a cell typed",
       [&] {
         testing::ClickCell(grid, 1, 1);
         key(Qt::Key_A, Qt::ControlModifier);
         QTest::keyClicks(QApplication::focusWidget(), "200.50");
         key(Qt::Key_Tab);
       },
       totals("221.75", "12.00"), true},
      {"a row deleted",
       [&] {
         testing::ClickCell(grid, 0, 2);
         d.Answer(platform::MsgResult::OK);
         key(Qt::Key_Delete, Qt::ControlModifier);
       },
       totals("201.50", "12.00"), true},
      {"the rows cut short", [&] { grid->setRowCount(1); }, totals("200.50", "10.00"), true},
      {"a column that no longer totals",
       [&] {
         std::vector<std::string> display = grid->Display();
         display[2] = "Your Share TFN Amounts\rWithheld (less any refunded)|2|1|11|1542|F|F|2|F||||-1|0|T|F|";
         grid->SetDisplay(display);
       },
       totals("200.50", nullptr), false},
      {"the rows cleared", [&] { grid->ClearRows(); }, totals("0.00", nullptr), true},
      {"a column hidden", [&] { grid->setColumnHidden(1, true); }, "Totals", false},
  };
  std::string before = totals("121.75", "12.00");
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    const std::size_t told = reader.told.size();
    c.make();
    d.Settle();
    QAccessibleInterface* iface = Iface(strip);
    const int worked = strip->FiguresWorkedOut();
    for (int asked = 0; asked < 3; ++asked) {
      EXPECT_EQ(Str(iface->text(QAccessible::Name)), c.name);
      EXPECT_EQ(Str(AllText(iface)), c.name);
    }
    EXPECT_EQ(strip->FiguresWorkedOut(), worked) << "worked out again as it was asked for";
    if (c.told && c.name != before) {
      const std::vector<std::string> changed = reader.TextChangesOf(strip, told);
      ASSERT_FALSE(changed.empty()) << "the change is not told";
      EXPECT_TRUE(changed.back().ends_with(" -> " + c.name)) << changed.back();
    }
    before = c.name;
  }
  VisionImpairedMode = false;
}

// An item's number on a summary is a link to the item's help: it is read as that, with the
// item it stands for, in the label and in the Alt+H list alike.
TEST_F(ScreenAccessibilityTest, AnItemNumberLinkIsReadAsTheHelpOfItsItem) {
  struct SummaryCase {
    int screen;
    const char* first;
  };
  const SummaryCase cases[] = {
      {2701, "Help on item 1: Salary or wages"},
      {5201, "Help on item D1: Work related car expenses"},
      {7601, "Help on item M1: Medicare levy reduction or exemption"},
  };
  testing::InterviewDriver d;
  for (const SummaryCase& c : cases) {
    SCOPED_TRACE(c.screen);
    d.Jump(c.screen);
    ASSERT_EQ(d.ScreenId(), c.screen);
    auto* list = ChildOfType<TTextLbl>(d.Screen(), "SummaryTextLbl");
    ASSERT_NE(list, nullptr);
    list->Relayout();
    QAccessibleInterface* iface = Iface(list);
    QStringList links;
    for (int i = 0; i < iface->childCount(); ++i) links << iface->child(i)->text(QAccessible::Name);
    ASSERT_FALSE(links.isEmpty());
    EXPECT_TRUE(links.contains(QString::fromLatin1(c.first))) << Str(links.join(" | "));
    const std::vector<THyperlink> listed = THyperlinksForm::LinksOf(d.Screen());
    ASSERT_FALSE(listed.empty());
    EXPECT_EQ(listed.front().caption, c.first);
  }
}

// The income summary's help on managed funds, a code where the items have numbers, is heard in
// the Alt+H list with what it is about, as a reader walks the list with Down ("MF." alone).
TEST_F(ScreenAccessibilityTest, ACodeLinkOfASummaryIsHeardWithItsCaptionInTheLinkList) {
  testing::InterviewDriver d;
  ShowInReaderMode(d, 2701);
  testing::ScreenReaderWatch reader;
  QStringList heard;
  testing::WhenShown walk([](QWidget* w) { return w->findChild<QListWidget*>("ListBox") != nullptr; },
                          [&heard, &reader](QDialog* form) {
                            auto* list = form->findChild<QListWidget*>("ListBox");
                            list->setFocus();
                            for (int row = 0; row < list->count(); ++row) {
                              QTest::keyClick(list, Qt::Key_Down);
                              heard << reader.LastFocus();
                            }
                            QTest::keyClick(list, Qt::Key_Escape);
                          });
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_H, Qt::AltModifier);
  ASSERT_EQ(walk.shown, 1);
  const qsizetype dividends = heard.indexOf(QStringLiteral("Help on item 11: Dividends"));
  ASSERT_GE(dividends, 0) << Str(heard.join(" | "));
  ASSERT_LT(dividends + 1, heard.size());
  EXPECT_EQ(Str(heard[dividends + 1]), "Help on MF: Managed Funds");
  VisionImpairedMode = false;
}

// A table of an item that may hold downloaded rows is named by what its screen shows: with
// nothing downloaded, the instructions to enter each row, not the text about pre-filled rows
// that the screen shows only when something was downloaded.
TEST_F(ScreenAccessibilityTest, ATableIsNamedByTheInstructionsItsScreenShows) {
  struct TableCase {
    int screen;
    const char* shown;
  };
  const TableCase cases[] = {
      {1402, "Enter each dividend in the table below."},
      {902, "Enter each pension or allowance in the table below."},
  };
  testing::InterviewDriver d;
  for (const bool screenReader : {false, true}) {
    VisionImpairedMode = screenReader;
    for (const TableCase& c : cases) {
      SCOPED_TRACE(std::to_string(c.screen) + (screenReader ? " in screen-reader mode" : ""));
      d.Jump(c.screen);
      ASSERT_EQ(d.ScreenId(), c.screen);
      auto* grid = ChildOfType<TXGrid>(d.Screen(), "XGrid1");
      ASSERT_NE(grid, nullptr);
      const QString name = Iface(grid)->text(QAccessible::Name);
      EXPECT_TRUE(name.startsWith(QString::fromLatin1(c.shown))) << Str(name);
      EXPECT_FALSE(name.contains("pre-filled") || name.contains("Downloaded")) << Str(name);
    }
  }
  VisionImpairedMode = false;
}

// A screen is a form named by its heading, which a reader speaks as the focus enters it: the
// personal details open in their first box, and the heading above it is heard with the title.
TEST_F(ScreenAccessibilityTest, AScreenIsHeardByItsHeadingAsTheFocusLandsInIt) {
  testing::InterviewDriver d;
  VisionImpairedMode = true;
  d.Jump(201);
  ASSERT_EQ(d.ScreenId(), 201);
  QWidget* focus = QApplication::focusWidget();
  ASSERT_EQ(focus, d.Screen()->findChild<QComboBox*>("TitleComboBox1"));
  QAccessibleInterface* form = Iface(focus)->parent();
  while (form && form->object() != d.Screen()) form = form->parent();
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->role(), QAccessible::Form);
  EXPECT_EQ(Str(form->text(QAccessible::Name)),
            "Personal Details\nYour personal details\nEnter your details as they appear on your last notice of "
            "assessment.");
  EXPECT_FALSE(form->state().focused);
  VisionImpairedMode = false;
}

// A screen that opens in a box is heard with its texts above the box as the focus enters it: the
// business income screen on its first box (read-only), and on a box in the middle (back from the
// depreciation worksheet that fills it in) with the same texts, the rows' captions above it left
// to the boxes they name; the decline in value worksheet on the description of the asset.
TEST_F(ScreenAccessibilityTest, AScreenOpeningInABoxIsHeardWithItsTextsAboveIt) {
  struct Case {
    int screen;
    std::vector<int> focusField;  // the box it opens on, where not its first
    const char* box;
    std::vector<const char*> heard;    // in the heading, in this order
    std::vector<const char*> unheard;  // captions of boxes the keys reach
  };
  const std::vector<Case> cases = {
      {1707, {}, "TaxEdit285",
       {"Business Income", "Vision Impaired users may require assistance in completing this screen",
        "Gross payments with tax withheld (previous screen):"},
       {"where ABN not quoted"}},
      {1707, {1359}, "TaxEdit1359",
       {"Business Income", "Vision Impaired users may require assistance in completing this screen",
        "Gross payments with tax withheld (previous screen):"},
       {"where ABN not quoted", "Assessable government industry payments", "Other business income:"}},
      {1751, {}, "TaxEdit710",
       {"Decline in value worksheet", "Vision Impaired users may require assistance in completing this screen"},
       {"Description of asset"}},
  };
  testing::InterviewDriver d;
  VisionImpairedMode = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.screen) + " on " + c.box);
    if (!c.focusField.empty()) TFrameWnd::FocusFieldsOnShow(c.focusField);
    d.Jump(c.screen);
    ASSERT_EQ(d.ScreenId(), c.screen);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_TRUE(focus && focus->objectName() == QLatin1String(c.box)) << (focus ? Str(focus->objectName()) : "nothing");
    QAccessibleInterface* form = Iface(focus)->parent();
    while (form && form->object() != d.Screen()) form = form->parent();
    ASSERT_NE(form, nullptr);
    const QString heading = form->text(QAccessible::Name);
    EXPECT_TRUE(heading.startsWith(d.frame->TitleLabel->text())) << Str(heading);
    qsizetype at = 0;
    for (const char* text : c.heard) {
      const qsizetype found = heading.indexOf(QLatin1String(text), at);
      EXPECT_GE(found, at) << "\"" << text << "\" not heard in its place: " << Str(heading);
      if (found >= at) at = found;
    }
    for (const char* caption : c.unheard) EXPECT_FALSE(heading.contains(QLatin1String(caption))) << Str(heading);
  }
  VisionImpairedMode = false;
}

// The decline in value worksheet's captions stay heard as a reader goes round it with Tab, and
// again after its boxes were left (each refreshes the worksheet): "Method" over its tick boxes,
// and the effective-life questions, their answers not to be given yet, with what they show.
TEST_F(ScreenAccessibilityTest, TheWorksheetsCaptionsAreHeardGoingRoundItAgain) {
  testing::InterviewDriver d;
  testing::ScreenReaderWatch reader;
  ShowInReaderMode(d, 1751);
  const std::vector<QString> captions = {
      QStringLiteral("Method"), QStringLiteral("Have you self-assessed the effective life for this asset?"),
      QStringLiteral("Have you recalculated the effective life for this asset?"),
      QStringLiteral("Are capital gains and capital losses disregarded for this asset?")};
  for (const char* round : {"first", "second"}) {
    SCOPED_TRACE(std::string(round) + " round");
    QStringList heard;
    for (QWidget* stop : testing::TabCycle()) {
      heard << testing::HeardAs(stop);
      if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(stop))
        heard << iface->text(QAccessible::Description);
    }
    d.Settle();
    for (const QString& caption : captions) {
      EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [&caption](const QString& h) { return h.contains(caption); }))
          << "\"" << Str(caption) << "\" not heard: " << Str(heard.join(QStringLiteral(" | ")));
    }
  }
  VisionImpairedMode = false;
}

// Going round a screen with Tab, a reader says each text at one stop: a caption that names the
// frame around a set of options is heard as the focus enters the frame, not also as a stop just
// before it (the business's status was heard at two Tabs running).
TEST_F(ScreenAccessibilityTest, ATextIsHeardAtOneStopGoingRoundTheScreen) {
  struct Case {
    int screen;
    const char* text;
  };
  testing::InterviewDriver d;
  for (const Case& c : {Case{1704, "Check the appropriate option"}}) {
    SCOPED_TRACE(c.screen);
    ShowInReaderMode(d, c.screen);
    testing::ScreenReaderWatch reader;
    // At each stop the reader says the containers the focus enters, then the control.
    int stops = 0;
    QWidget* before = QApplication::focusWidget();
    for (QWidget* stop : testing::TabCycle()) {
      QString said;
      QAccessibleInterface* iface = Iface(stop);
      for (QAccessibleInterface* up = iface->parent(); up && up->object() != d.Screen(); up = up->parent()) {
        const auto* container = qobject_cast<const QWidget*>(up->object());
        if (!container || !before || !container->isAncestorOf(before)) said += up->text(QAccessible::Name) + " / ";
      }
      said += testing::HeardAs(stop);
      if (said.contains(QLatin1String(c.text))) ++stops;
      before = stop;
    }
    EXPECT_EQ(stops, 1) << "\"" << c.text << "\" heard at " << stops << " stops";
  }
  VisionImpairedMode = false;
}

// The foreign income question opens, in the screen reader's mode, on the question itself;
// its side note about managed funds comes after it, the next stop of Tab.
TEST_F(ScreenAccessibilityTest, TheForeignIncomeScreenOpensOnItsQuestionWithItsSideNoteAfterIt) {
  testing::InterviewDriver d;
  ShowInReaderMode(d, 2301);
  QWidget* question = ChildOfType<TTextLbl>(d.Screen(), "InstructionsLbl");
  QWidget* note = ChildOfType<TTextLbl>(d.Screen(), "ManagedFundsLbl");
  ASSERT_TRUE(question && note);
  EXPECT_EQ(QApplication::focusWidget(), question);
  EXPECT_TRUE(Str(Iface(question)->text(QAccessible::Name)).rfind("Did you receive:", 0) == 0)
      << Str(Iface(question)->text(QAccessible::Name));
  QTest::keyClick(question, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), note);
  VisionImpairedMode = false;
}

// The list of a group's worksheets beside the screen is named by its heading: the group's
// name, then how a worksheet is opened.
TEST_F(ScreenAccessibilityTest, AWorksheetListIsNamedByItsHeading) {
  struct ListCase {
    int screen;
    const char* name;
  };
  const ListCase cases[] = {
      {302, "Managed fund statements"},
      {702, "ETP worksheets"},
      {4902, "Project pools"},
  };
  testing::InterviewDriver d;
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.screen);
    d.Jump(c.screen);
    ASSERT_EQ(d.ScreenId(), c.screen);
    QListWidget* list = d.frame->lstPickList;
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(Str(Iface(list)->text(QAccessible::Name)),
              std::string(c.name) + ". Choose one and press Enter, or click it, to open it.");
  }
}

// ---- a drop-down list, the main window ----

TEST_F(ScreenAccessibilityTest, ADropDownListIsNamedByItsCaptionNotByItsChoice) {
  auto* caption = new QLabel("Title:", &window);
  auto* combo = new QComboBox(&window);
  combo->addItems({"Mr", "Mrs", "Ms"});
  combo->setCurrentIndex(1);
  caption->setBuddy(combo);
  window.show();
  QAccessibleInterface* iface = Iface(combo);
  EXPECT_EQ(iface->role(), QAccessible::ComboBox);
  EXPECT_EQ(Str(iface->text(QAccessible::Name)), "Title:");
  EXPECT_EQ(Str(iface->text(QAccessible::Value)), "Mrs");
  EXPECT_EQ(iface->childCount(), 1);  // the list of choices
  EXPECT_EQ(iface->child(0)->object(), combo->view());
  const auto labelled = iface->relations(QAccessible::Label);
  ASSERT_EQ(labelled.size(), 1);
  EXPECT_EQ(labelled[0].first->object(), caption);
}

// The drop-down lists of the interview: each keeps its caption as its name and gives the item
// chosen as its value and its text; choosing another by key is told as a change of its text,
// and spoken while the list has the focus (a notification with the new choice, as Orca 43
// speaks no change of a drop-down list's choice under Qt 6.4): by an arrow key at once, and
// by typing an entry's first letters once the typing is over.
TEST_F(ScreenAccessibilityTest, ADropDownListOfAScreenReadsItsChoiceAndTellsWhenItChanges) {
  struct ListCase {
    int screen;
    const char* list;
    const char* name;
  };
  const ListCase cases[] = {
      {201, "TitleComboBox1", "Title:"},
      {201, "cmbSex", "Sex:"},
      {201, "ComboBox1", "Were you an Australian resident for tax purposes?"},
      {203, "Combo14", "State:"},
      {503, "cmbBroad", "Occupation:"},
  };
  testing::InterviewDriver d;
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.list);
    d.Jump(c.screen);
    ASSERT_EQ(d.ScreenId(), c.screen);
    auto* combo = d.Screen()->findChild<QComboBox*>(c.list);
    ASSERT_NE(combo, nullptr);
    combo->setFocus();
    QAccessibleInterface* iface = Iface(combo);  // as a screen reader asks for the focus
    events.clear();
    QTest::keyClick(combo, Qt::Key_Down);
    const QString chosen = combo->currentText();
    ASSERT_FALSE(chosen.isEmpty());
    EXPECT_EQ(Str(iface->text(QAccessible::Name)), c.name);
    EXPECT_EQ(iface->text(QAccessible::Value), chosen);
    ASSERT_NE(iface->textInterface(), nullptr);
    EXPECT_EQ(AllText(iface), chosen);
    const auto told = EventsOf(combo, QAccessible::TextUpdated);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].inserted, chosen);
    EXPECT_EQ(Spoken(), std::vector<std::string>{Str(chosen)});
    // Choosing the same again tells nothing.
    events.clear();
    combo->setCurrentIndex(combo->currentIndex());
    EXPECT_TRUE(EventsOf(combo, QAccessible::TextUpdated).empty());
    EXPECT_TRUE(Spoken().empty());
    // Typed: the entry the letters find is spoken, and told as the list's text.
    QString other;
    for (int i = 0; i < combo->count() && other.isEmpty(); ++i) {
      const QString entry = combo->itemText(i);
      if (!entry.trimmed().isEmpty() && entry != chosen && combo->findText(entry) == i) other = entry;
    }
    ASSERT_FALSE(other.isEmpty());
    QTest::keyClick(combo, Qt::Key_Backspace);
    combo->view()->keyboardSearch({});
    events.clear();
    QTest::keyClicks(combo, other);
    ASSERT_EQ(combo->currentText(), other);
    // Spoken once the keys stop coming, by the entry the whole text typed picks, and once.
    QTRY_VERIFY_WITH_TIMEOUT(!Spoken().empty(), 30000);
    QApplication::processEvents();
    EXPECT_EQ(Spoken(), std::vector<std::string>{Str(other)});
    ASSERT_FALSE(EventsOf(combo, QAccessible::TextUpdated).empty());
    EXPECT_EQ(EventsOf(combo, QAccessible::TextUpdated).back().inserted, other);
  }
}

// A choice that changes while another control has the focus (the screen sets it) is told as
// the list's text, but not spoken over what the user is at.
TEST_F(ScreenAccessibilityTest, ADropDownListSpeaksItsChoiceOnlyWhileItHasTheFocus) {
  auto* combo = new QComboBox(&window);
  combo->addItems({"Mr", "Mrs", "Ms"});
  auto* box = new QLineEdit(&window);
  box->move(0, 40);
  window.show();
  QApplication::setActiveWindow(&window);
  combo->setFocus();
  Iface(combo);
  box->setFocus();
  events.clear();
  combo->setCurrentIndex(2);
  EXPECT_EQ(EventsOf(combo, QAccessible::TextUpdated).size(), 1u);
  EXPECT_TRUE(Spoken().empty());
}

// Where the platform's own interface of a drop-down list carries the selection interface
// (Qt 6.5 and later pass a new choice to a screen reader through it), the new choice is not
// spoken a second time. The program's own interface (named by the caption) has none, so under
// every Qt the program speaks it; a list given Qt's kind of interface stays quiet where that
// carries one (asked of the interface under a Qt that names it, else by the Qt that runs).
class TSelectingComboAccessible : public QAccessibleWidget {
 public:
  explicit TSelectingComboAccessible(QWidget* combo) : QAccessibleWidget(combo, QAccessible::ComboBox) {}
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::SelectionInterface ? this : QAccessibleWidget::interface_cast(t);
  }
#endif
};
QObject* SelectingCombo = nullptr;
QAccessibleInterface* SelectingFactory(const QString&, QObject* object) {
  return object && object == SelectingCombo ? new TSelectingComboAccessible(static_cast<QWidget*>(object)) : nullptr;
}

TEST_F(ScreenAccessibilityTest, ADropDownListWhoseInterfaceSelectsIsNotSpokenTwice) {
  auto* combo = new QComboBox(&window);
  combo->addItems({"NSW", "VIC", "QLD"});
  window.show();
  QApplication::setActiveWindow(&window);
  combo->setFocus();
  QAccessibleInterface* own = Iface(combo);
  EXPECT_FALSE(CarriesSelectionInterface(own));
  EXPECT_FALSE(CarriesSelectionInterface(own, QVersionNumber(6, 5)));
  events.clear();
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ(Spoken(), std::vector<std::string>{"VIC"});
  // The same list with an interface that carries the selection.
  static const bool installed = [] {
    QAccessible::installFactory(&SelectingFactory);
    return true;
  }();
  (void)installed;
  SelectingCombo = combo;
  QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(own));
  QAccessibleInterface* qts = Iface(combo);
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
  EXPECT_FALSE(CarriesSelectionInterface(qts, QVersionNumber(6, 4, 2)));
  EXPECT_TRUE(CarriesSelectionInterface(qts, QVersionNumber(6, 5, 0)));
#else
  EXPECT_TRUE(CarriesSelectionInterface(qts));
#endif
  const bool carries = CarriesSelectionInterface(qts);
  events.clear();
  QTest::keyClick(combo, Qt::Key_Down);
  EXPECT_EQ(combo->currentText(), "QLD");
  EXPECT_EQ(EventsOf(combo, QAccessible::TextUpdated).size(), 1u);
  EXPECT_EQ(Spoken().empty(), carries);
  SelectingCombo = nullptr;
  QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(Iface(combo)));
}

// An entry marked with a dash as one within another ("- Bank" under "Accountant") is read
// without its dash: as the choice, as the text a change tells, as the choice spoken, and in
// the list of choices.
TEST_F(ScreenAccessibilityTest, AnEntryMarkedWithADashIsReadWithoutIt) {
  testing::InterviewDriver d;
  d.Jump(503);
  ASSERT_EQ(d.ScreenId(), 503);
  auto* broad = d.Screen()->findChild<QComboBox*>("cmbBroad");
  auto* particular = d.Screen()->findChild<QComboBox*>("cmbParticular");
  ASSERT_TRUE(broad && particular);
  QAccessibleInterface* iface = Iface(particular);  // asked for before its entries come
  broad->setFocus();
  QTest::keyClicks(broad, "Accountant");
  ASSERT_EQ(broad->currentText(), "Accountant");
  particular->setFocus();
  events.clear();
  QTest::keyClick(particular, Qt::Key_Down);
  ASSERT_EQ(particular->currentText(), "- Bank");
  EXPECT_EQ(Str(iface->text(QAccessible::Value)), "Bank");
  EXPECT_EQ(Str(AllText(iface)), "Bank");
  const auto told = EventsOf(particular, QAccessible::TextUpdated);
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(Str(told.back().inserted), "Bank");
  EXPECT_EQ(Spoken(), std::vector<std::string>{"Bank"});
  QAccessibleInterface* list = iface->child(0);
  ASSERT_NE(list, nullptr);
  QStringList entries;
  for (int i = 0; i < list->childCount(); ++i) entries << list->child(i)->text(QAccessible::Name);
  EXPECT_TRUE(entries.contains("Bank") && entries.contains("Tax agent")) << Str(entries.join(" | "));
  for (const QString& e : entries) EXPECT_FALSE(e.startsWith("-")) << Str(e);
}

TEST_F(ScreenAccessibilityTest, TheMainWindowIsAWindow) {
  testing::InterviewDriver d;
  QAccessibleInterface* iface = Iface(d.main);
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->role(), QAccessible::Window);
  EXPECT_EQ(iface->text(QAccessible::Name), d.main->windowTitle());
}

// ---- captions ----

// Plain edit boxes of `width` on one row, from the left.
std::vector<QLineEdit*> BoxesOnARow(QWidget* parent, int y, std::initializer_list<int> lefts, int width) {
  std::vector<QLineEdit*> boxes;
  for (int x : lefts) {
    boxes.push_back(new QLineEdit(parent));
    boxes.back()->setGeometry(x, y, width, 21);
  }
  return boxes;
}

// A screen of boxes with captions of each kind.
class CaptionScreen : public TChildForm {
 public:
  explicit CaptionScreen(QWidget* o) : TChildForm(o) {
    Caption = "Rental income";
    TScreenBuilder b(this);
    b.text({"How much rent did you receive for the property?"});
    left = b.amount(900, "Gross rent:", ntCurrency);
    ampersand = b.amount(901, "Repairs & maintenance:", ntCurrency);
    auto* pp = new QLabel("PP", this);
    pp->setGeometry(330, 120, 90, 16);
    auto* npp = new QLabel("NPP", this);
    npp->setGeometry(430, 120, 90, 16);
    auto* row = new QLabel("Opening stock", this);
    row->setGeometry(10, 140, 300, 18);
    columns = BoxesOnARow(this, 138, {330, 430}, 90);
    b.at(10, 180).text({"Enter each payer in the table below."});
    grid = b.grid(902, 2, {"Name|0|0|30|0|F|F|||||||0|F|F|", "Amount|0|1|10|0|F|F|||||||0|F|F|"});
    b.at(10, 400).text({"How much did you receive from other payers?"});
    lone = new QLineEdit(this);
    lone->setGeometry(10, 440, 100, 24);
  }
  TTaxEdit* left = nullptr;
  TTaxEdit* ampersand = nullptr;
  std::vector<QLineEdit*> columns;
  TXGrid* grid = nullptr;
  QLineEdit* lone = nullptr;
};

TEST_F(ScreenAccessibilityTest, EveryInputIsNamedByTheCaptionBesideItOrTheQuestionAboveIt) {
  auto* screen = CreateScreen<CaptionScreen>(&window, "TCaptionScreen");
  screen->show();
  window.show();
  screen->NameInputs();
  auto* s = static_cast<CaptionScreen*>(screen);
  EXPECT_EQ(Str(Iface(s->left)->text(QAccessible::Name)), "Gross rent:");
  ASSERT_EQ(Iface(s->left)->relations(QAccessible::Label).size(), 1);  // the caption labels the box
  EXPECT_EQ(Str(Iface(s->ampersand)->text(QAccessible::Name)), "Repairs & maintenance:");
  EXPECT_EQ(Str(Iface(s->columns[0])->text(QAccessible::Name)), "Opening stock, PP");
  EXPECT_EQ(Str(Iface(s->columns[1])->text(QAccessible::Name)), "Opening stock, NPP");
  EXPECT_EQ(Str(Iface(s->grid)->text(QAccessible::Name)), "Enter each payer in the table below.");
  // Nothing beside it and no caption just above it: the question above names it.
  EXPECT_EQ(Str(Iface(s->lone)->text(QAccessible::Name)), "How much did you receive from other payers?");
  // The caption shows its ampersand as it did.
  for (QLabel* l : screen->findChildren<QLabel*>()) {
    if (l->text().contains("Repairs")) { EXPECT_EQ(l->text(), "Repairs & maintenance:"); }
  }
  delete screen;
}

// The boxes of one caption are told apart by their place among those the screen shows: a box
// hidden is counted by none, and one shown later takes its place as it shows.
class PhoneScreen : public TChildForm {
 public:
  explicit PhoneScreen(QWidget* o) : TChildForm(o) {
    Caption = "Contact";
    auto* caption = new QLabel("Daytime phone number (area code, number):", this);
    caption->setGeometry(10, 40, 300, 18);
    phones = BoxesOnARow(this, 38, {320, 380}, 50);
    phones[1]->hide();  // until the screen shows it
  }
  std::vector<QLineEdit*> phones;
};

TEST_F(ScreenAccessibilityTest, BoxesSharingACaptionAreCountedAsTheyShow) {
  auto* screen = static_cast<PhoneScreen*>(CreateScreen<PhoneScreen>(&window, "TPhoneScreen"));
  window.resize(640, 200);
  screen->resize(640, 200);
  screen->show();
  window.show();
  screen->NameInputs();
  const auto name = [](QWidget* w) { return Str(Iface(w)->text(QAccessible::Name)); };
  EXPECT_EQ(name(screen->phones[0]), "Daytime phone number (area code, number):");
  screen->phones[1]->show();
  QTRY_VERIFY_WITH_TIMEOUT(name(screen->phones[0]).find("(box") != std::string::npos, 30000);
  EXPECT_EQ(name(screen->phones[0]), "Daytime phone number (area code, number): (box 1 of 2)");
  EXPECT_EQ(name(screen->phones[1]), "Daytime phone number (area code, number): (box 2 of 2)");
  screen->phones[0]->hide();
  QTRY_VERIFY_WITH_TIMEOUT(name(screen->phones[1]).find("(box") == std::string::npos, 30000);
  EXPECT_EQ(name(screen->phones[1]), "Daytime phone number (area code, number):");
  delete screen;
}

// The business screens as a reader goes round them: 1727's box of the income from the screens
// before is the only one of its caption shown, so no place is told ("(box 1 of 3)" counted two
// hidden boxes); 1728's code box is heard with P13's question, not as "Code" alone; and a label
// P15 to P18 shows worked out, which the keys cannot reach, is one stop with its code, its
// caption and its figure (the code was a stop of its own, "P15: blank", before the caption).
TEST_F(ScreenAccessibilityTest, TheBusinessLabelsAreHeardWithTheirQuestionsOnce) {
  testing::InterviewDriver d;
  ShowInReaderMode(d, 1727);
  QStringList income;
  for (TTaxEdit* box : ChildrenOfType<TTaxEdit>(d.Screen())) {
    const QString name = Iface(box)->text(QAccessible::Name);
    if (box->isVisible() && name.startsWith("Total business income (previous screens)")) income << name;
  }
  EXPECT_EQ(Str(income.join(" | ")), "Total business income (previous screens), PP | "
                                     "Total business income (previous screens), NPP");
  SetFieldVal(163, 5000);  // net business income: P15 to P18 show what the schedule prints
  ShowInReaderMode(d, 1728);
  ASSERT_NE(d.Control(368), nullptr);
  EXPECT_EQ(Str(Iface(d.Control(368))->text(QAccessible::Name)), "P13 Total salary and wage expenses: code");
  QStringList heard;
  for (QWidget* stop : testing::TabCycle()) heard << testing::HeardAs(stop);
  for (const char* label : {"P15 Intangible depreciating assets first deducted", "P16 Other depreciating assets first deducted",
                            "P17 Termination value of intangible depreciating assets",
                            "P18 Termination value of other depreciating assets"}) {
    const QString code = QString::fromLatin1(label).left(3), caption = QString::fromLatin1(label).mid(4);
    const auto saying = [&heard](const QString& words) {
      return std::count_if(heard.begin(), heard.end(), [&words](const QString& h) { return h.contains(words); });
    };
    EXPECT_TRUE(heard.contains(QString::fromLatin1(label) + ": blank")) << label << ": " << Str(heard.join(" | "));
    EXPECT_EQ(saying(caption), 1) << label << ": " << Str(heard.join(" | "));
    EXPECT_EQ(saying(code + ":"), 0) << label << ": " << Str(heard.join(" | "));
  }
}

// The spouse's income boxes are heard by their captions as drawn: the year range, drawn from the
// two years' values with the hyphen between them, reads "2006-2007" as it shows, not with a
// blank after the hyphen. The caption of 5503 and 7403 stands beside its box, those of 7702 over
// several rows left of theirs.
TEST_F(ScreenAccessibilityTest, ASpousesIncomeBoxIsHeardByItsCaptionAsItIsDrawn) {
  struct Case {
    int screen;
    int field;
    std::string heard;
  };
  const std::string years = IncomeYearText();
  const Case cases[] = {
      {5503, 270, "Enter your spouse's " + years + " taxable income"},
      {7403, 270, "Enter your spouse's " + years + " taxable income"},
      {7702, 271, "Australian government payments received by your spouse in " + years + ":"},
      {7702, 272, "Exempt pension income received by your spouse in " + years + ":"},
  };
  testing::InterviewDriver d;
  for (const Case& c : cases) {
    ShowInReaderMode(d, c.screen);
    QWidget* box = d.Control(c.field);
    ASSERT_NE(box, nullptr) << c.screen << " field " << c.field;
    box->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(Str(Iface(box)->text(QAccessible::Name)), c.heard) << c.screen << " field " << c.field;
    EXPECT_NE(Str(testing::HeardAs(box)).find(c.heard), std::string::npos) << c.screen << " field " << c.field;
  }
}

}  // namespace screenaccessibilitytest_cpp
}  // namespace ovix::shell
