// Item 20: the rent question, the rental property schedules as a worksheet group and the
// hand-over to a property's depreciation worksheet.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include "screens/income/IncomeScreens.h"
#include "shell/ChildForm.h"
#include "shell/ChosenEntry.h"
#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "shell/MainForm.h"
#include "shell/OwnWidgets.h"
#include "shell/TaxEdit.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/OpenReturnState.h"
#include "store/ReviewList.h"
#include "store/StartupSettings.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/KeyboardWalk.h"
#include "support/ui/ScreenLayout.h"
#include "support/ui/ScreenReaderWatch.h"
#include "screens/income/IncomeScreenSupport.h"

namespace ovix::shell {
namespace rentscreenstest_cpp {

using platform::MsgResult;

constexpr const char* kManualEntry =
    "As you have manually entered data into (I) Capital Allowances/Depreciation on plant and/or (R) Capital\r\n"
    "works deductions, you cannot complete the depreciation worksheet. Manual entries must continue to be\r\n"
    "made for all your depreciating assets. If you wish to use depreciation worksheets for your depreciating\r\n"
    "assets you will need to delete any existing  data manually entered at (I) and/or (R).";

// One depreciating asset of a group: its decline in value, the kind that decides plant or
// capital works, and a profit on its sale.
void AddAsset(int group, int row, const char* name, const char* kind, Extended decline, Extended profit = 0) {
  ResetWorkingFields();
  SetFieldStr(710, name);
  SetFieldStr(1116, kind);
  SetFieldVal(725, decline);
  if (profit != 0) SetFieldVal(719, profit);
  SaveWorksheetRow(group, row);
  ResetWorkingFields();
}

class RentScreensTest : public testing::IncomeScreensTest {
 protected:
  void SetUp() override {
    IncomeScreensTest::SetUp();
    ResetFileState();
  }
  void TearDown() override {
    IncomeScreensTest::TearDown();
    ResetFileState();
  }
  TTaxEdit* Box(int field) const { return dynamic_cast<TTaxEdit*>(d.Control(field)); }
  // Types into a box key by key, as the user does.
  void TypeKeys(int field, const char* text) {
    QWidget* box = d.Control(field);
    ASSERT_NE(box, nullptr) << field;
    box->setFocus();
    QTest::keyClicks(box, text);
  }
  QPushButton* DepreciationButton() const { return d.Screen()->findChild<QPushButton*>("btnDepreciation"); }
  // An asset typed on the worksheet screen, written down at prime cost over its effective
  // life or at a rate: its type is the index in the list of asset types.
  void TypeAsset(const char* name, const char* acquired, int type, const char* cost, const char* life,
                 const char* rate) {
    d.Type(710, name);
    d.Type(711, acquired);
    auto* types = d.Screen()->findChild<QComboBox*>("AssetTypeComboBox");
    ASSERT_NE(types, nullptr);
    types->setCurrentIndex(type);
    emit types->activated(type);
    d.Type(746, cost);
    d.Toggle(745);
    if (*life) d.Type(1120, life);
    if (*rate) d.Type(721, rate);
    if (d.Control(1128)->isEnabled()) d.Toggle(1128);
  }
  // A new schedule with its address, typed as the user does (as after "another property").
  void NewProperty(const char* address) {
    TFrameWnd::AskNewWorksheet(4);
    d.Show(2403);
    d.Type(710, address);
    d.Type(712, "Hall");
    d.Type(714, "2618");
  }
  std::string Saved(int row, int field) {
    LoadWorksheetRow(4, row);
    const std::string text = FieldAsText(field);
    SaveWorksheetRow(4, row);
    ResetWorkingFields();
    return text;
  }
};

// Coming back to the schedule (Prev, or the item's question again as the navigator leads
// there) opens the property the user saved last, not an empty schedule beside it; only
// "another property" starts a new one, and an empty new schedule left behind is not where
// the user comes back.
TEST_F(RentScreensTest, ComingBackOpensThePropertySavedLast) {
  d.Show(2401);
  d.Yes();
  d.Next();
  ASSERT_EQ(d.ScreenId(), 2403);
  TypeKeys(710, "1 Beach Road");
  TypeKeys(717, "20000");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 2407);
  d.Prev();
  ASSERT_EQ(d.ScreenId(), 2403);
  EXPECT_EQ(Box(710)->ValueText(), "1 Beach Road");
  EXPECT_EQ(Box(717)->ValueText(), "20000");
  EXPECT_EQ(ChosenEntry(d.frame->lstPickList).row(), 0);

  d.Next();
  d.Yes();  // another property
  ASSERT_EQ(d.ScreenId(), 2403);
  EXPECT_EQ(Box(710)->ValueText(), "");
  TypeKeys(710, "2 Hill Street");
  TypeKeys(717, "12000");
  d.Next();
  d.No();
  ASSERT_EQ(d.ScreenId(), 2501);
  d.Show(2401);
  d.Yes();
  d.Next();
  ASSERT_EQ(d.ScreenId(), 2403);
  EXPECT_EQ(Box(710)->ValueText(), "2 Hill Street");
  EXPECT_EQ(ChosenEntry(d.frame->lstPickList).row(), 1);

  // Left on a new schedule with nothing typed: back to the property saved last.
  const int last = d.frame->lstPickList->count() - 1;
  d.frame->lstPickList->setCurrentRow(last);
  d.frame->lstPickListClick(last);
  EXPECT_EQ(Box(710)->ValueText(), "");
  d.Prev();
  ASSERT_EQ(d.ScreenId(), 2402);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 2403);
  EXPECT_EQ(Box(710)->ValueText(), "2 Hill Street");
  EXPECT_EQ(WorksheetMaxRowKey(4), 2);
}

// A check message about a property leads to that property: following V17 for a
// property saved without its address opens it, and the message is there to be followed
// (a property without an address is saved under the panel's default name).
TEST_F(RentScreensTest, FollowingACheckMessageOpensThePropertyItIsAbout) {
  d.UseRealChecks();
  NewProperty("1 Beach Road");
  TypeKeys(713, "ACT");
  TypeKeys(715, "01/07/2005");
  TypeKeys(716, "52");
  TypeKeys(717, "20000");
  d.Next();
  d.Yes();
  TypeKeys(717, "5000");  // a second property, its address forgotten
  d.Next();
  d.No();
  ASSERT_EQ(d.ScreenId(), 2501);
  ASSERT_EQ(WorksheetMaxRowKey(4), 2);
  d.Show(2401);  // the schedule was last left on the second property
  d.Yes();
  d.Next();
  d.frame->lstPickList->setCurrentRow(0);
  d.frame->lstPickListClick(0);
  ASSERT_EQ(Box(710)->ValueText(), "1 Beach Road");
  d.Next();
  d.No();

  d.Show(8201);
  ASSERT_EQ(d.ScreenClass(), "TValidScr");
  auto* list = d.Screen()->findChild<QListWidget*>("ListBox1");
  ASSERT_NE(list, nullptr);
  int line = -1;
  for (int i = 0; i < list->count() && line < 0; ++i) {
    if (list->item(i)->text().contains("(Rental w/s - address 1)")) line = i;
  }
  ASSERT_GE(line, 0) << "V17 names the missing address";
  const QRect r = list->visualItemRect(list->item(line));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
  QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
  d.Settle();
  ASSERT_EQ(d.ScreenId(), 2401);
  d.Yes();
  d.Next();
  ASSERT_EQ(d.ScreenId(), 2403);
  EXPECT_EQ(Box(717)->ValueText(), "5000") << "the property the message is about";
  EXPECT_EQ(ChosenEntry(d.frame->lstPickList).row(), 1);
}

TEST_F(RentScreensTest, TheScheduleTotalsAsTheUserTypes) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, const char*>> typed;
    const char* gross;  // (C), (W) and the net rent as the boxes show them
    const char* expenses;
    const char* net;
    Extended netField;
  };
  const Case cases[] = {
      {"rent, other income and expenses", {{717, "20000"}, {718, "500"}, {720, "100"}, {728, "8000"}},
       "20500", "8100", "12400", 12400},
      {"expenses above the rent", {{717, "1000"}, {728, "3000"}}, "1000", "3000", "-2000", -2000},
      {"expenses equal to the rent", {{717, "1000"}, {730, "400"}, {737, "600"}}, "1000", "1000", "0", 0},
      {"nothing", {{717, ""}}, "", "", "", 0},
  };
  for (const Case& c : cases) {
    NewProperty("1 Beach Road");
    for (auto [field, text] : c.typed) d.Type(field, text);
    EXPECT_EQ(Box(719)->ValueText(), c.gross) << c.what;
    EXPECT_EQ(Box(739)->ValueText(), c.expenses) << c.what;
    EXPECT_EQ(Box(740)->ValueText(), c.net) << c.what;
    EXPECT_EQ(GetFieldVal(740, true), c.netField) << c.what;
  }
  // A nil net rent beside some income shows as an entered zero.
  NewProperty("1 Beach Road");
  d.Type(717, "1000");
  d.Type(720, "1000");
  EXPECT_EQ(Box(740)->GetNumValue(), ZeroMarker);
}

TEST_F(RentScreensTest, AnAddressedScheduleKeepsAZeroRent) {
  NewProperty("1 Beach Road");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 2407);
  EXPECT_EQ(Saved(1, 710), "1 Beach Road");
  LoadWorksheetRow(4, 1);
  EXPECT_EQ(GetFieldVal(717), ZeroMarker) << "the property counts as entered with a nil rent";
  ResetWorkingFields();

  // Without an address the marker goes (an amount keeps the schedule).
  d.Show(2403);
  d.frame->lstPickList->setCurrentRow(0);
  d.frame->lstPickListClick(0);
  d.Type(710, "");
  d.Type(720, "50");
  d.Next();
  LoadWorksheetRow(4, 1);
  EXPECT_EQ(GetFieldVal(717), 0);
  EXPECT_EQ(GetFieldVal(720), 50);
  ResetWorkingFields();
}

TEST_F(RentScreensTest, TwoPropertiesMakeTheItemsLabels) {
  NewProperty("1 Beach Road");
  d.Type(717, "20000");
  d.Type(728, "8000");   // interest
  d.Type(734, "1500");   // capital works
  d.Type(731, "600");    // pest control
  d.Next();
  ASSERT_EQ(d.ScreenId(), 2407);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 2403);
  EXPECT_EQ(Box(710)->ValueText(), "") << "another property starts on a new schedule";
  d.Type(710, "2 Hill Street");
  d.Type(717, "12000");
  d.Type(718, "300");
  d.Type(728, "6000");
  d.Type(724, "900");    // council rates
  d.Next();
  d.No();
  EXPECT_EQ(d.ScreenId(), 2501);
  EXPECT_EQ(WorksheetMaxRowKey(4), 2);
  EXPECT_EQ(GetFieldVal(195), 32300) << "gross rent";
  EXPECT_EQ(GetFieldVal(196), 14000) << "interest deductions";
  EXPECT_EQ(GetFieldVal(197), 1500) << "capital works deductions";
  EXPECT_EQ(GetFieldVal(198), 1500) << "other rental deductions";
  EXPECT_EQ(GetFieldVal(199), 15300) << "net rent";
}

TEST_F(RentScreensTest, NoToRentAsksOnceAndTotalsEitherWay) {
  for (MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
    ClearAllFields();
    ResetWorkingFields();
    SetFieldStr(710, "1 Beach Road");
    SetFieldVal(717, 5000);
    SaveWorksheetRow(4, 1);
    ResetWorkingFields();
    AddAsset(180, 1, "Oven", "Plant", 400);
    SetFieldVal(195, 1);  // out of date
    MarkForReview("TQ16_01");
    d.Show(2401);
    const std::size_t before = d.Messages().size();
    d.Answer(answer);
    d.No();
    EXPECT_EQ(d.Messages().size(), before + 1);
    EXPECT_EQ(d.ScreenId(), 2501);
    const bool deleted = answer == MsgResult::Yes;
    EXPECT_EQ(WorksheetHasRows(4), !deleted);
    EXPECT_EQ(WorksheetHasRows(180), !deleted) << "the properties' depreciation groups go with them";
    EXPECT_EQ(GetFieldVal(195), deleted ? 0 : 5000) << "the labels are worked out again either way";
    EXPECT_EQ(ScreenNeedsReview("TQ16_01"), !deleted);
  }
}

TEST_F(RentScreensTest, ThePropertysDepreciationWorksheet) {
  NewProperty("1 Beach Road");
  d.Type(717, "20000");
  EXPECT_TRUE(DepreciationButton()->isEnabled()) << "an address enables the button";
  DepreciationButton()->click();
  d.Settle();
  ASSERT_EQ(d.ScreenId(), 2404);
  EXPECT_EQ(DepreciationWorksheet, 180);
  EXPECT_EQ(d.frame->ResumeWorksheetIndex, 1);
  EXPECT_EQ(WorksheetMaxRowKey(4), 1) << "the schedule was stored on the way";

  // A dishwasher bought in March, and an extension built before the year, typed on the
  // property's worksheets; the summary of the group hands them back to the schedule.
  TypeAsset("Dishwasher", "01/03/2007", 2, "3650", "5", "");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 2406) << LastMessage();
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 2404);
  TypeAsset("Extension", "01/07/2005", 0, "80000", "", "2.5");
  d.Type(715, "78000");
  d.Type(716, "78000");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 2406) << LastMessage();
  d.No();
  ASSERT_EQ(d.ScreenId(), 2403);
  EXPECT_EQ(Box(710)->ValueText(), "1 Beach Road") << "the same property, reopened";
  EXPECT_EQ(Box(725)->ValueText(), "244");
  EXPECT_EQ(Box(734)->ValueText(), "2000");
  EXPECT_EQ(Box(740)->ValueText(), "17756");
  EXPECT_TRUE(FieldChecked(741));
  EXPECT_EQ(GetFieldVal(744), 180);
  EXPECT_TRUE(Box(725)->isReadOnly());
  EXPECT_TRUE(Box(734)->isReadOnly());

  // (I) now belongs to the worksheet.
  Box(725)->setFocus();
  QTest::keyClick(Box(725), Qt::Key_5);
  ASSERT_FALSE(d.dialogs.shown.empty());
  EXPECT_EQ(d.dialogs.shown.back().caption, "Warning");
  EXPECT_EQ(d.dialogs.shown.back().text.substr(0, 59),
            "As a depreciation worksheet has been completed for (I) Capi");
  EXPECT_EQ(Box(725)->ValueText(), "244");

  // The button goes back to the same group.
  d.Next();
  ASSERT_EQ(d.ScreenId(), 2407);
  d.Show(2403);
  d.frame->lstPickList->setCurrentRow(0);
  d.frame->lstPickListClick(0);
  DepreciationButton()->click();
  d.Settle();
  EXPECT_EQ(d.ScreenId(), 2404);
  EXPECT_EQ(DepreciationWorksheet, 180);
}

// The user goes to the property's depreciation worksheet from the keyboard and comes back from
// its summary to the (I) box the worksheet filled in, in view, and Tab goes on from there.
TEST_F(RentScreensTest, BackFromTheDepreciationWorksheetTheKeysAreInI) {
  QApplication::setActiveWindow(d.main);
  ASSERT_TRUE(QTest::qWaitForWindowActive(d.main));
  NewProperty("1 Beach Road");
  ASSERT_TRUE(testing::TabTo(d.Control(717)));
  QTest::keyClicks(QApplication::focusWidget(), "20000");
  ASSERT_TRUE(testing::TabTo(DepreciationButton()));
  QTest::keyClick(DepreciationButton(), Qt::Key_Space);
  d.Settle();
  ASSERT_EQ(d.ScreenId(), 2404);
  TypeAsset("Dishwasher", "01/03/2007", 2, "3650", "5", "");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 2406) << LastMessage();
  d.No();
  ASSERT_EQ(d.ScreenId(), 2403);
  TTaxEdit* plant = Box(725);
  ASSERT_NE(plant, nullptr);
  EXPECT_EQ(plant->ValueText(), "244");
  QWidget* focus = QApplication::focusWidget();
  ASSERT_EQ(focus, plant) << (focus ? focus->objectName().toStdString() : "no focus");
  const auto* area = d.Screen()->findChild<QScrollArea*>("ScheduleArea");
  ASSERT_NE(area, nullptr);
  const QRect inView(plant->mapTo(area->viewport(), QPoint(0, 0)), plant->size());
  EXPECT_TRUE(area->viewport()->rect().contains(inView)) << "the box is scrolled out of view";
  QTest::keyClick(plant, Qt::Key_Tab);
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), "edtJ");
}

TEST_F(RentScreensTest, TheDepreciationButtonRefuses) {
  // (I) typed by hand.
  NewProperty("1 Beach Road");
  d.Type(725, "250");
  DepreciationButton()->click();
  d.Settle();
  EXPECT_EQ(d.ScreenId(), 2403);
  EXPECT_EQ(d.Messages().back(), kManualEntry);

  // Twenty groups taken by other properties.
  for (int g = 180; g <= 199; ++g) AddAsset(g, 1, "Asset", "Plant", 10);
  d.Type(725, "");
  DepreciationButton()->click();
  d.Settle();
  EXPECT_EQ(d.ScreenId(), 2403);
  EXPECT_EQ(d.Messages().back(), "A maximum of 20 separate depreciation worksheets may be used");
  // A property that has its group already goes to it.
  SetFieldVal(744, 185);
  DepreciationButton()->click();
  d.Settle();
  EXPECT_EQ(d.ScreenId(), 2404);
  EXPECT_EQ(DepreciationWorksheet, 185);
}

// A property keeps its group while the group holds no asset (its assets deleted on a
// way that did not lead back to the schedule): the next property must not share it.
TEST_F(RentScreensTest, AGroupAnotherPropertyNamesIsNotTakenWhenEmpty) {
  NewProperty("1 Beach Road");
  d.Type(717, "1000");
  d.Next();
  LoadWorksheetRow(4, 1);
  SetFieldVal(744, 180);
  SetFieldChecked(741);
  SaveWorksheetRow(4, 1);
  ResetWorkingFields();
  ASSERT_FALSE(WorksheetHasRows(180));
  d.Yes();
  d.Type(710, "2 Hill Street");
  d.Type(712, "Hall");
  d.Type(714, "2618");
  DepreciationButton()->click();
  d.Settle();
  ASSERT_EQ(d.ScreenId(), 2404);
  EXPECT_EQ(DepreciationWorksheet, 181);
  EXPECT_EQ(Saved(1, 744), "180") << "the first property keeps its group";
}

TEST_F(RentScreensTest, DeletingAPropertyWithDepreciationAsksAgain) {
  NewProperty("1 Beach Road");
  d.Type(717, "1000");
  d.Next();
  d.Yes();
  d.Type(710, "2 Hill Street");
  d.Type(717, "2000");
  d.Next();
  // The first property has depreciation worksheet group 181.
  LoadWorksheetRow(4, 1);
  SetFieldVal(744, 181);
  SaveWorksheetRow(4, 1);
  ResetWorkingFields();
  AddAsset(181, 1, "Oven", "Plant", 400);

  d.Show(2403);
  d.frame->lstPickList->setCurrentRow(0);
  d.frame->lstPickListClick(0);
  d.Answer(MsgResult::Yes);
  d.Answer(MsgResult::Yes);
  d.frame->btnRemoveClick();
  EXPECT_EQ(d.Messages().back(),
            "Depreciation worksheets may exist for this rental property. Are you sure you want to delete the "
            "selected worksheet?");
  EXPECT_EQ(WorksheetMaxRowKey(4), 1);
  EXPECT_EQ(Box(710)->ValueText(), "2 Hill Street");
  EXPECT_FALSE(WorksheetHasRows(181));
  d.Next();
  EXPECT_EQ(GetFieldVal(195), 2000);
}

TEST_F(RentScreensTest, AnAddressUnderReviewCannotBeChanged) {
  ResetWorkingFields();
  SetFieldStr(710, "1 Beach Road");
  SetFieldVal(717, 5000);
  SaveWorksheetRow(4, 1);
  ResetWorkingFields();
  // As the roll-over of last year's return leaves a property and its depreciation.
  for (const char* key : {"Q20|2403|1 Beach Road", "Q20|2403|1 Beach Road|depr"}) {
    TReviewManager::RegisterLookup(key, key);
    MarkLookupForReview(key);
  }
  d.Show(2403);
  d.frame->lstPickList->setCurrentRow(0);
  d.frame->lstPickListClick(0);
  EXPECT_EQ(RentDepreciationLookupKey, "Q20|2403|1 Beach Road|depr");
  EXPECT_TRUE(Box(710)->isReadOnly());
  EXPECT_TRUE(LookupScreenNeedsReview("Q20|2403|1 Beach Road")) << "kept while its depreciation is pending";
  UnmarkLookupForReview("Q20|2403|1 Beach Road|depr");
  d.frame->lstPickListClick(0);
  EXPECT_FALSE(Box(710)->isReadOnly());
  EXPECT_FALSE(LookupScreenNeedsReview("Q20|2403|1 Beach Road"));
  d.Next();
  EXPECT_EQ(RentDepreciationLookupKey, "");
}

// The schedule's two column headings are drawn exactly as the same words in bold rich text.
TEST_F(RentScreensTest, TheColumnHeadingsAreBold) {
  d.Show(2403);
  for (const char* heading : {"Income", "Expenses"}) {
    QLabel* label = nullptr;
    for (QLabel* l : d.Screen()->findChildren<QLabel*>()) {
      if (l->text() == heading) label = l;
    }
    ASSERT_NE(label, nullptr) << heading;
    EXPECT_TRUE(label->isVisible()) << heading;
    QLabel rich(QString("<b>%1</b>").arg(heading), label->parentWidget());
    rich.setGeometry(label->geometry());
    EXPECT_EQ(label->grab().toImage(), rich.grab().toImage()) << heading;
  }
}

// The warning for screen-reader users heads the schedule in that mode only; otherwise the
// title takes its place at the top.
TEST_F(RentScreensTest, TheScreenReaderWarningHeadsTheScheduleInThatModeOnly) {
  struct ModeOff {
    ~ModeOff() { SetScreenReaderMode(false); }
  } modeOff;
  for (bool reader : {false, true}) {
    SCOPED_TRACE(reader ? "screen reader" : "normal");
    SetScreenReaderMode(reader);
    d.Show(2403);
    auto* warning = d.Screen()->findChild<QWidget*>("TextLabelVI");
    auto* title = d.Screen()->findChild<QWidget*>("TitleLbl");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(warning && warning->isVisible(), reader);
    if (reader) {
      ASSERT_NE(warning, nullptr);
      EXPECT_LE(warning->geometry().bottom(), title->geometry().top());
    } else {
      EXPECT_EQ(title->pos(), QPoint(10, 10));
    }
    d.frame->SkipLeaveCheckOnce = true;
    d.Show(2401);
  }
}

// Each row's caption stands beside its box: the rows in view from the start, the rows below
// once the schedule is scrolled to them, and every row at once for a screen reader.
TEST_F(RentScreensTest, EachRowHasItsCaptionOnceItComesIntoView) {
  struct ModeOff {
    ~ModeOff() { SetScreenReaderMode(false); }
  } modeOff;
  const std::pair<int, const char*> rows[] = {
      {710, "Address of property:"},        {717, "(A) Rental income"},
      {720, "(D) Advertising for tenants"}, {730, "(N) Legal fees"},
      {738, "(V) Sundry rental expenses"},  {739, "(W) Total expenses"},
      {740, "Net rental income or loss"},
  };
  // The label on the box's line that ends nearest to its left.
  const auto captionOf = [this](int field) -> QLabel* {
    QWidget* box = d.Control(field);
    if (!box) return nullptr;
    QLabel* nearest = nullptr;
    for (QLabel* l : box->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
      const int right = l->geometry().right();
      if (l->y() == box->y() + 3 && right < box->x() && (!nearest || right > nearest->geometry().right())) {
        nearest = l;
      }
    }
    return nearest;
  };
  for (bool reader : {false, true}) {
    SCOPED_TRACE(reader ? "screen reader" : "normal");
    SetScreenReaderMode(reader);
    d.Show(2403);
    EXPECT_EQ(captionOf(740) != nullptr, reader) << "the last row is out of view";
    auto* area = d.Screen()->findChild<QScrollArea*>("ScheduleArea");
    ASSERT_NE(area, nullptr);
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    for (const auto& [field, caption] : rows) {
      QLabel* l = captionOf(field);
      ASSERT_NE(l, nullptr) << caption;
      EXPECT_EQ(l->text().toStdString(), caption);
      EXPECT_TRUE(l->isVisible()) << caption;
    }
    EXPECT_EQ(captionOf(711), nullptr) << "the second address line has no caption";
    d.frame->SkipLeaveCheckOnce = true;
    d.Show(2401);
  }
}

// The expense column's boxes below the view are made only as they come into view. Opening a
// saved property and leaving it saves exactly what it would with every box made, and a box
// made late shows its row as one made with the form would.
TEST_F(RentScreensTest, ExpenseBoxesNotInViewYetSaveAndShowAsMadeOnesWould) {
  struct Case {
    const char* what;
    std::vector<std::pair<int, Extended>> saved;  // the property's amounts besides its address
    bool fromWorksheet = false;                   // (I) and (R) filled by its depreciation worksheet
  };
  const Case cases[] = {
      {"amounts above and below the view",
       {{717, 20000}, {720, 100}, {728, 8000}, {736, 350.4L}, {738, 45}, {739, 8495}, {740, 11505}}, false},
      {"a nil net rent kept as entered", {{717, 1000}, {724, 1000}, {739, 1000}, {740, ZeroMarker}}, false},
      {"(R) from the worksheet, still nil", {{717, 500}, {725, 300}, {740, 200}}, true},
      {"only the address", {}, false},
  };
  const auto saveProperty = [](const Case& c) {
    ClearAllFields();
    ResetFileState();
    ResetWorkingFields();
    SetFieldStr(710, "1 Beach Road");
    for (auto [field, value] : c.saved) SetFieldVal(field, value);
    if (c.fromWorksheet) {
      SetFieldChecked(741);
      SetFieldVal(744, 180);
    }
    SaveWorksheetRow(4, 1);
    ResetWorkingFields();
  };
  const auto openProperty = [this](bool madeFirst) {
    d.Show(2403);
    if (madeFirst) d.Screen()->MakeAllBoundControls();
    d.frame->lstPickList->setCurrentRow(0);
    d.frame->lstPickListClick(0);
  };
  // Each box of the column as it shows, made now if it was not.
  const auto column = [this] {
    std::string shown;
    for (int f = 720; f <= 740; ++f) {
      auto* box = dynamic_cast<TTaxEdit*>(d.Control(f));
      if (!box) return std::string("no box for ") + std::to_string(f);
      shown += std::to_string(f) + "=" + box->ValueText() + (box->isReadOnly() ? " read-only" : "") +
               (box->isEnabled() ? "" : " disabled") + (box->isVisibleTo(d.Screen()) ? ";" : " hidden;");
    }
    return shown;
  };
  // The property's fields, each with its type, as saving the screen leaves them; then the
  // stored property and the item's labels after leaving it with Next.
  const auto leaveAndRead = [this] {
    d.frame->SaveScreen();
    std::string read;
    for (int f = 710; f <= 744; ++f) {
      read += std::to_string(f) + "=" + std::to_string(GetFieldType(f)) + ":" + FieldAsText(f) + ";";
    }
    d.Next();
    read += "|" + WorksheetDumpText(4) + "|";
    for (int f = 195; f <= 199; ++f) read += std::to_string(f) + "=" + FieldAsText(f) + ";";
    return read;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    saveProperty(c);
    openProperty(true);
    const std::string madeShown = column();
    const std::string madeSaved = leaveAndRead();

    saveProperty(c);
    openProperty(false);
    EXPECT_EQ(ChildOfType<TTaxEdit>(d.Screen(), "edtS"), nullptr) << "(S) is below the view and holds nothing";
    if (c.what == cases[0].what) {
      auto* sundry = ChildOfType<TTaxEdit>(d.Screen(), "edtV");
      ASSERT_NE(sundry, nullptr) << "a box holding an amount is made as the property opens";
      EXPECT_EQ(sundry->ValueText(), "45");
    }
    EXPECT_EQ(leaveAndRead(), madeSaved);

    saveProperty(c);
    openProperty(false);
    EXPECT_EQ(column(), madeShown);
    d.frame->SkipLeaveCheckOnce = true;
    d.Show(2401);
  }
}

// Tab runs down the schedule in the order of the form, through expense boxes made as the
// focus comes near them, and past (V), made as the property opened with its amount.
TEST_F(RentScreensTest, TabReachesTheExpenseBoxesMadeAsTheFocusNearsThem) {
  ResetWorkingFields();
  SetFieldStr(710, "1 Beach Road");
  SetFieldVal(738, 45);
  SaveWorksheetRow(4, 1);
  ResetWorkingFields();
  TFrameWnd::AskNewWorksheet(4);
  d.Show(2403);  // a new schedule
  ASSERT_EQ(ChildOfType<TTaxEdit>(d.Screen(), "edtV"), nullptr) << "(V) is far below the view";
  d.frame->lstPickList->setCurrentRow(0);
  d.frame->lstPickListClick(0);
  ASSERT_NE(ChildOfType<TTaxEdit>(d.Screen(), "edtV"), nullptr);
  ASSERT_EQ(ChildOfType<TTaxEdit>(d.Screen(), "edtU"), nullptr);
  // The computed boxes take no focus.
  const std::vector<std::string> expected = {
      "edtAddr1", "edtAddr2", "edtSuburb", "edtState", "edtPCode", "edtAcquired", "edtWeeks", "edtGross",
      "edtOtherIncome", "btnDepreciation", "edtD", "edtE", "edtF", "edtG", "edtH", "edtI", "edtJ", "edtK", "edtL", "edtM", "edtN",
      "edtO", "edtP", "edtQ", "edtR", "edtS", "edtT", "edtU", "edtV"};
  EXPECT_EQ(testing::TabOrderFrom(d.Screen(), d.Control(710)), expected);
}

// The schedule by ear: the address's second line is heard as the address's, not as the
// schedule's heading; the worked-out boxes (C), (W) and the net rent are reached and told as
// read only, and typing there changes nothing.
TEST_F(RentScreensTest, TheScheduleByEar) {
  testing::ScreenReaderWatch reader;
  VisionImpairedMode = true;
  d.Show(2403);
  EXPECT_EQ(testing::HeardAs(Box(711)).toStdString(), "Address of property: line 2");
  d.Type(717, "12000");
  for (const int field : {719, 739, 740}) {
    SCOPED_TRACE(field);
    TTaxEdit* box = Box(field);
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isEnabled() && (box->focusPolicy() & Qt::TabFocus)) << "out of the reader's reach";
    const QAccessible::State state = QAccessible::queryAccessibleInterface(box)->state();
    EXPECT_TRUE(state.readOnly);
    EXPECT_FALSE(state.editable);
    const QString shown = box->text();
    box->setFocus();
    QTest::keyClicks(box, "5");
    EXPECT_EQ(box->text(), shown);
  }
  VisionImpairedMode = false;
}

TEST_F(RentScreensTest, ScreensKeepTheirControlsApart) { ExpectLaidOut({2401, 2402, 2403, 2407}); }

}  // namespace rentscreenstest_cpp
}  // namespace ovix::shell
