// The summary and overview screens: what the summaries show of each item, where their
// links lead, what they recompute, and where Next goes from each of them.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/MainForm.h"
#include "shell/InterviewServices.h"
#include "shell/KernelHooks.h"
#include "shell/OwnWidgets.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/ReviewList.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/ScreenLayout.h"
#include "screens/income/IncomeScreenSupport.h"
#include "screens/walk/WalkStretches.h"

namespace ovix::shell {
namespace summaryscreenstest_cpp {

using testing::InterviewDriver;
using testing::ShownText;

class SummaryScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Services().recalculateDerivedFields = [this] { ++recalculations; };
    Services().runTaxEstimate = [this] { ++estimates; };
    d.Show(101);
  }
  TTextLbl* Summary() { return ChildOfType<TTextLbl>(d.Screen(), "SummaryTextLbl"); }
  // The font a summary gives the number or the caption of an item.
  markup::FontState FontOf(const std::string& tag) {
    markup::FontState f;
    Summary()->OnFontTag(Summary(), tag, f);
    return f;
  }
  std::string Value(int field) {
    std::string tag;
    Summary()->OnScreenTag(Summary(), field, tag);
    return tag;
  }
  void ClickArea(const markup::Rect& r) {
    QTest::mouseClick(Summary(), Qt::LeftButton, {}, QPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2));
    d.Settle();
  }
  InterviewDriver d;
  int recalculations = 0;
  int estimates = 0;
};

// The walk's stretches over these screens, each from its own first screen.
TEST_F(SummaryScreensTest, NextLeadsOnFromEveryScreen) {
  const std::vector<std::pair<int, void (*)(InterviewDriver&)>> stretches = {
      {401, testing::WalkIncomeOverview},      {2701, testing::WalkIncomeSummary},
      {3501, testing::WalkDeductionOverview},  {5201, testing::WalkDeductionSummary},
      {5401, testing::WalkTaxOffsetOverview},  {6701, testing::WalkTaxOffsetSummary},
      {6801, testing::WalkOtherItemsOverview}, {7303, testing::WalkOtherItemsSummary},
      {7304, testing::WalkMedicareOverview}};
  for (const auto& [first, walk] : stretches) {
    SCOPED_TRACE(first);
    d.Show(first);
    EXPECT_FALSE(d.Visible(d.frame->BtnIntHelp));
    for (TTextLbl* l : d.Screen()->TextLabels()) {
      EXPECT_LE(l->y() + l->height(), TChildForm::DesignHeight) << l->objectName().toStdString();
    }
    walk(d);
  }
}

TEST_F(SummaryScreensTest, ItemsThatHoldDataOrNeedReviewStandOut) {
  SetFieldVal(199, 5200);                 // rent
  SetFieldVal(73, 120);                   // interest
  TReviewManager::AddReview("TQ09_01");  // interest was pre-filled and must be reviewed
  d.Show(2701);
  ASSERT_NE(Summary(), nullptr);
  const std::uint32_t title = d.frame->TitleColourRgb;

  const markup::FontState rent = FontOf("Y20-Caption");
  EXPECT_TRUE(rent.bold);
  EXPECT_EQ(rent.color, title);
  EXPECT_TRUE(FontOf("Y20-Number").bold);
  EXPECT_NE(FontOf("Y20-Number").color, title);

  const markup::FontState interest = FontOf("Y10-caption");
  EXPECT_TRUE(interest.bold);
  EXPECT_NE(interest.color, title);
  TTextLblKind icon = tlkNone;
  Summary()->OnIconTag(Summary(), "Y10", icon);
  EXPECT_EQ(icon, tlkAttention);
  icon = tlkNone;
  Summary()->OnIconTag(Summary(), "Y20", icon);
  EXPECT_EQ(icon, tlkNone);

  markup::FontState bold;
  bold.bold = true;
  Summary()->OnFontTag(Summary(), "Y11-Caption", bold);
  EXPECT_FALSE(bold.bold);

  // The tax offsets summary leaves an empty item's style as it is.
  d.Show(6701);
  markup::FontState kept;
  kept.bold = true;
  Summary()->OnFontTag(Summary(), "T02-Caption", kept);
  EXPECT_TRUE(kept.bold);
  TReviewManager::RemoveReview("TQ09_01");
}

TEST_F(SummaryScreensTest, TheIncomeSummaryWorksOutItsCreditColumns) {
  d.Show(2701);
  struct Case {
    std::vector<std::pair<int, double>> fields;
    int tag;
    const char* shown;
  };
  for (const Case& c : std::vector<Case>{
           {{{78, 0.0011}}, 78, ""},  // no dividends: nothing, even for the zero marker
           {{{77, 300}, {78, 128.57}}, 78, "428.57"},
           {{{1352, 5000}, {226, 200}, {2006, 50}}, 1352, "4850.00"},
           {{{1352, 200}, {226, 200}}, 1352, ""},
           {{{1352, 200}, {226, 200}, {2006, 0.0011}}, 1352, "0.00"},  // the marker counts for the test
           {{{192, 40}, {2006, 2.5}}, 192, "42.50"},
           {{{394, 52000}}, 394, "52000"},
           {{{199, 0.0011}}, 199, "0"},
       }) {
    for (int f : {77, 78, 192, 199, 226, 394, 1352, 2006}) ClearField(f);
    for (auto [field, value] : c.fields) SetFieldVal(field, value);
    EXPECT_EQ(Value(c.tag), c.shown) << c.tag;
  }
}

TEST_F(SummaryScreensTest, NumbersOpenHelpAndCaptionsOpenTheItem) {
  d.Show(2701);
  Summary()->Relayout();
  const auto jump = [&](const std::string& text) -> const markup::TJump* {
    for (int i = 0; i < Summary()->JumpCount(); ++i) {
      if (Summary()->GetJump(i).text == text) return &Summary()->GetJump(i);
    }
    return nullptr;
  };
  const markup::TJump* rentNumber = jump("20.");
  ASSERT_NE(rentNumber, nullptr);
  EXPECT_EQ(rentNumber->JumpID, 134);
  ClickArea(rentNumber->rect);
  EXPECT_EQ(d.helpShown, (std::vector<int>{134}));

  const markup::TScreenLink* rent = nullptr;
  for (int i = 0; i < Summary()->ScreenLinkCount(); ++i) {
    if (Summary()->GetScreenLink(i).ScreenID == 2401) rent = &Summary()->GetScreenLink(i);
  }
  ASSERT_NE(rent, nullptr);
  ClickArea(rent->rect);
  EXPECT_EQ(d.ScreenId(), 2401);
}

TEST_F(SummaryScreensTest, SummariesRecomputeTheReturnWhenMade) {
  struct Case {
    int screen, recalculations, estimates;
  };
  // Each one also has the estimate of the cycle that shows the navigator beside it.
  for (const Case c : {Case{2701, 1, 1}, Case{5201, 1, 1}, Case{6701, 1, 1}, Case{7303, 1, 2}}) {
    recalculations = estimates = 0;
    d.Show(c.screen);
    EXPECT_GE(recalculations, c.recalculations) << c.screen;
    EXPECT_EQ(estimates, c.estimates) << c.screen;
  }
}

TEST_F(SummaryScreensTest, OverviewsLeaveTheNavigatorOutInScreenReaderMode) {
  d.Show(3501);
  EXPECT_NE(ShownText(ChildOfType<TTextLbl>(d.Screen(), "TextLbl1")).find("Navigator"), std::string::npos);
  SetScreenReaderMode(true);
  d.Show(5401);
  const std::string text = ShownText(ChildOfType<TTextLbl>(d.Screen(), "TextLbl1"));
  SetScreenReaderMode(false);
  EXPECT_EQ(text.find("Navigator"), std::string::npos);
  EXPECT_NE(text.find("Tax Offset Summary screen lists"), std::string::npos);
}

// Every row of every summary can be seen, in either mode: the last column stands inside the
// list's bevel, and where the rows need more room than the screen has below the heading
// (here, rows spaced twice as far apart), the list scrolls down to its last row.
TEST_F(SummaryScreensTest, EveryRowOfEverySummaryCanBeSeen) {
  for (const bool reader : {false, true}) {
    SetScreenReaderMode(reader);
    for (const int screen : {2701, 5201, 6701, 7303, 7601}) {
      SCOPED_TRACE(std::to_string(screen) + (reader ? " in screen-reader mode" : ""));
      d.Show(screen);
      ASSERT_EQ(d.ScreenId(), screen);
      EXPECT_EQ(testing::BoundControlLayoutProblems(d.Screen()), std::vector<std::string>{});
      TTextLbl* list = Summary();
      list->SetLineSpacing(20);
      list->Relayout();
      d.Settle();
      markup::Rect last = list->DrawnSegments().front().rect;
      for (const auto& segment : list->DrawnSegments())
        if (segment.rect.bottom > last.bottom) last = segment.rect;
      QAbstractScrollArea* area = nullptr;
      for (QWidget* w = list->parentWidget(); w && w != d.Screen() && !area; w = w->parentWidget())
        area = qobject_cast<QAbstractScrollArea*>(w);
      ASSERT_NE(area, nullptr) << "no scrolled area holds the list, " << last.bottom << " pixels tall";
      area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
      d.Settle();
      const QRect inView = area->viewport()->rect();
      EXPECT_TRUE(inView.contains(list->mapTo(area->viewport(), QPoint(last.left, last.top))));
      EXPECT_TRUE(inView.contains(list->mapTo(area->viewport(), QPoint(last.right, last.bottom))));
      const QRect onScreen(area->viewport()->mapTo(d.Screen(), QPoint(0, 0)), area->viewport()->size());
      EXPECT_TRUE(QRect(0, 0, TChildForm::DesignWidth, TChildForm::DesignHeight).contains(onScreen));
    }
  }
  SetScreenReaderMode(false);
}

// In screen-reader mode Tab reaches each summary's introduction and then its list of items,
// in that order, the Medicare summary's as the others'.
TEST_F(SummaryScreensTest, InScreenReaderModeTabReachesTheIntroductionThenTheItems) {
  SetScreenReaderMode(true);
  for (const int id : {2701, 5201, 6701, 7303, 7601}) {
    SCOPED_TRACE(id);
    d.Jump(id);
    ASSERT_EQ(d.ScreenId(), id);
    auto* intro = ChildOfType<TTextLbl>(d.Screen(), "TextLbl1");
    ASSERT_NE(intro, nullptr);
    EXPECT_TRUE(intro->focusPolicy() & Qt::TabFocus);
    QApplication::setActiveWindow(d.main);
    intro->setFocus();
    QTest::keyClick(intro, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Summary());
  }
  SetScreenReaderMode(false);
}

}  // namespace summaryscreenstest_cpp
}  // namespace ovix::shell
