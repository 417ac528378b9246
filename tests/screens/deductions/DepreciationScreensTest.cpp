// The decline in value worksheets through the interview: an asset of item D5, its
// indexation, the list of the group's worksheets and where each group's list leads.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QComboBox>
#include <QListWidget>
#include <QLabel>
#include <QScrollArea>
#include <QPushButton>
#include <QScrollBar>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>

#include "screens/deductions/DeductionScreenSupport.h"
#include "shell/ChosenEntry.h"
#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "shell/OwnWidgets.h"
#include "shell/ReadOnlyLook.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TaxEdit.h"
#include "store/FieldStore.h"
#include "store/OpenReturnState.h"
#include "store/ReviewList.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"
#include "support/ui/ScreenLayout.h"

namespace ovix::shell {
namespace depreciationscreenstest_cpp {

using platform::MsgResult;
using testing::InterviewDriver;

class DepreciationScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterReviewItems();
    DepreciationWorksheet = 0;
  }
  void TearDown() override { DepreciationWorksheet = 0; }
  template <class T>
  T* Named(const char* name) const {
    return d.Screen()->findChild<T*>(name);
  }
  void Check(int field) { d.Toggle(field); }
  void AssetType(int index) {
    auto* combo = Named<QComboBox>("AssetTypeComboBox");
    combo->setCurrentIndex(index);
    emit combo->activated(index);
  }
  InterviewDriver d;
};

TEST_F(DepreciationScreensTest, ALaptopBoughtInMarchThroughItemD5) {
  d.Show(4002);
  Named<QPushButton>("DepnButton")->click();
  d.Settle();
  ASSERT_EQ(d.ScreenId(), 4003);
  EXPECT_EQ(d.ScreenClass(), "TQdpr_02");
  EXPECT_EQ(d.Title(), "Decline in Value");
  EXPECT_EQ(testing::BoundControlLayoutProblems(d.Screen()), std::vector<std::string>{});
  d.Type(710, "Laptop");
  d.Type(711, "01/03/2007");
  AssetType(2);
  d.Type(746, "3650");
  Check(745);
  d.Type(1120, "5");
  d.Toggle(1128);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 4005) << d.Messages().back();
  EXPECT_EQ(GetFieldVal(929), 244);
  d.No();
  EXPECT_EQ(d.ScreenId(), 4002);
  EXPECT_EQ(GetFieldVal(951), 244);
  ASSERT_TRUE(WorksheetHasRows(10));
  LoadWorksheetRow(10, 1);
  EXPECT_EQ(GetFieldStr(710), "Laptop");
  EXPECT_EQ(GetFieldStr(1116), "Other than motor vehicles");
  EXPECT_EQ(GetFieldVal(715), 3650);
  EXPECT_EQ(GetFieldVal(722), 244);
  EXPECT_EQ(GetFieldStr(749), "Depreciation - Other Work Related Deductions");
  SaveWorksheetRow(10, 1);
}

// An asset bought before the effective life rules, held at the start of the year.
void TypeOldLathe(InterviewDriver& d) {
  d.Type(710, "Lathe");
  d.Type(711, "01/07/1998");
  d.Type(746, "10000");
  d.Toggle(745);
  d.Type(721, "10");
  d.Type(715, "2000");
  d.Type(716, "2000");
}

TEST_F(DepreciationScreensTest, AnOldAssetSoldAboveItsCostIsIndexed) {
  DepreciationWorksheet = 10;
  d.Show(4003);
  TypeOldLathe(d);
  AssetType(2);
  EXPECT_FALSE(d.Control(1120)->isEnabled()) << "no effective life under the old rules";
  d.Type(717, "31/12/2006");
  d.Type(718, "12000");
  d.Type(710, "Lathe");
  ASSERT_TRUE(d.Control(1114)->isEnabled());
  d.Toggle(1114);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 4004);
  EXPECT_EQ(d.ScreenClass(), "TQdpr_02d");
  EXPECT_EQ(testing::BoundControlLayoutProblems(d.Screen()), std::vector<std::string>{});
  EXPECT_NE(testing::ShownText(testing::LabelOf(d, "Intro")).find("$2,000"), std::string::npos);
  auto* grid = testing::GridOf(d);
  EXPECT_EQ(grid->Cell(1, 1), "Cost for depreciation");
  EXPECT_EQ(grid->Cell(6, 1), "10170.00");
  testing::FillGridAt(grid, 2, {{"15/03/1985", "Freight", "1000"}});
  d.Next();
  ASSERT_EQ(d.ScreenId(), 4005);
  LoadWorksheetRow(10, 1);
  EXPECT_EQ(GetFieldVal(1121), 2000);
  EXPECT_EQ(GetFieldVal(1123), 1901);  // other costs 1,000 and indexation 170 + 731
  EXPECT_EQ(GetFieldVal(1124), 99);
  EXPECT_EQ(GetFieldVal(719), 8504 + 2000 - 1901);
  SaveWorksheetRow(10, 1);
}

TEST_F(DepreciationScreensTest, TheWorksheetCannotBeLeftIncomplete) {
  struct Case {
    const char* what;
    std::function<void(InterviewDriver&)> spoil;
    const char* message;
  };
  const Case cases[] = {
      {"no cost", [](InterviewDriver& d) { d.Type(746, ""); }, "Opening Cost is mandatory"},
      {"no opening written down value", [](InterviewDriver& d) { d.Type(715, ""); },
       "Opening Written Down Value is mandatory."},
      {"no acquisition date", [](InterviewDriver& d) { d.Type(711, ""); },
       "You must enter the date of acquisition for this asset."},
      {"no method", [](InterviewDriver& d) { d.Toggle(745); },
       "You must select a depreciation rate method.\rSelect either \"Prime cost\" or \"Diminishing value\"."},
      {"no rate", [](InterviewDriver& d) { d.Type(721, ""); },
       "You must enter a depreciation rate as \"Effective Life In Years\" or \"Depreciation Rate Percentage\" "
       "(see help for further information)."},
      {"a disposal without its termination value", [](InterviewDriver& d) { d.Type(717, "31/12/2006"); },
       "Check termination value. If date of disposal is present termination value must be entered.\rIf the "
       "termination value was zero enter '0'."},
      {"an asset from 2005 without the answer on its recalculated life",
       [](InterviewDriver& d) {
         d.Type(711, "01/07/2005");
         d.Type(1120, "10");
       },
       "Please advise whether the effective life of this depreciating asset\n\rhas been recalculated during this "
       "income year."},
  };
  for (const Case& c : cases) {
    DepreciationWorksheet = 10;
    d.Show(4003);
    TypeOldLathe(d);
    AssetType(2);
    c.spoil(d);
    d.Next();
    EXPECT_EQ(d.ScreenId(), 4003) << c.what;
    EXPECT_EQ(d.Messages().back(), c.message) << c.what;
    // Away without the checks, and without the case's worksheet.
    d.frame->SkipLeaveCheckOnce = true;
    d.Show(5201);
    ClearField(751 + 10);
  }
  // Without an asset type the list refuses too.
  DepreciationWorksheet = 10;
  d.Show(4003);
  TypeOldLathe(d);
  d.Next();
  EXPECT_EQ(d.Messages().back(), "You must select the asset type from the drop down list.");
}

// The controls still to be completed are light yellow, and only they: the steps follow
// the asset's dates, its rules and the choices already made.
TEST_F(DepreciationScreensTest, TheStepsStillToBeCompletedAreYellow) {
  // The controls that can be yellow, by field (1116 is the asset type list).
  const std::vector<int> steps = {710, 711, 746, 1116, 745, 1115, 1120, 721, 1127, 1128,
                                  1125, 1126, 715, 716, 718, 1141, 1142};
  auto yellowSteps = [&](InterviewDriver& d) {
    std::vector<int> yellow;
    for (int field : steps) {
      QWidget* w = field == 1116 ? d.Screen()->findChild<QWidget*>("AssetTypeComboBox") : d.Control(field);
      const QPalette::ColorRole role = qobject_cast<QCheckBox*>(w) ? QPalette::Window : QPalette::Base;
      if (w->autoFillBackground() && w->palette().color(role) == QColor(255, 255, 144)) yellow.push_back(field);
    }
    return yellow;
  };
  struct Case {
    const char* name;
    int kind;
    int screen;
    std::function<void(InterviewDriver&)> type;
    std::vector<int> yellow;
    std::vector<int> workedOut;  // steps the worksheet works out, which cannot be typed in
  };
  const Case cases[] = {
      {"an old business asset disposed of",
       12,
       1751,
       [](InterviewDriver& d) {
         TypeOldLathe(d);
         d.Type(717, "31/12/2006");
         d.Type(710, "Lathe");
       },
       {710, 711, 746, 1116, 745, 1120, 721, 715, 716, 718, 1141, 1142},
       {}},
      {"an empty worksheet", 10, 4003, [](InterviewDriver&) {}, {710, 745, 1115, 1120, 721, 715, 716}, {}},
      {"bought this year, prime cost",
       10,
       4003,
       [](InterviewDriver& d) {
         d.Type(710, "Laptop");
         d.Type(711, "01/03/2007");
         d.Toggle(745);
         d.Type(746, "3650");
       },
       {710, 711, 746, 1116, 745, 1120, 721, 1127, 1128},
       {715, 716}},
      {"bought under the effective life rules before this year",
       10,
       4003,
       [](InterviewDriver& d) {
         d.Type(710, "Drill");
         d.Type(711, "01/03/2005");
         d.Toggle(1115);
         d.Type(746, "900");
       },
       {710, 711, 746, 1116, 1115, 1120, 1125, 1126, 715, 716},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InterviewDriver fresh;  // a return of its own
    DepreciationWorksheet = c.kind;
    fresh.Show(c.screen);
    c.type(fresh);
    fresh.Screen()->setFocus();  // the box left last refreshes the worksheet
    EXPECT_EQ(yellowSteps(fresh), c.yellow);
    // The other steps are in the window colour; those the worksheet works out (the opening
    // values of an asset bought this year) in the colours of a box that cannot be typed in.
    std::vector<int> otherColour, workedOut;
    for (int field : steps) {
      if (std::find(c.yellow.begin(), c.yellow.end(), field) != c.yellow.end()) continue;
      QWidget* w = field == 1116 ? fresh.Screen()->findChild<QWidget*>("AssetTypeComboBox") : fresh.Control(field);
      const QPalette::ColorRole role = qobject_cast<QCheckBox*>(w) ? QPalette::Window : QPalette::Base;
      const auto* box = qobject_cast<QLineEdit*>(w);
      const bool closed = box && box->isReadOnly();
      if (closed) workedOut.push_back(field);
      if (w->palette().color(role) != (closed ? ReadOnlyBase() : QPalette().color(role))) otherColour.push_back(field);
    }
    EXPECT_EQ(otherColour, std::vector<int>{});
    EXPECT_EQ(workedOut, c.workedOut);
  }
}

// The rate is worked out from an effective life, and typed again once the life is taken out.
TEST_F(DepreciationScreensTest, TheRateBoxFollowsTheEffectiveLife) {
  DepreciationWorksheet = 10;
  d.Show(4003);
  d.Type(710, "Laptop");
  d.Type(711, "01/03/2007");
  d.Toggle(745);
  d.Type(746, "3650");
  auto* rate = dynamic_cast<TTaxEdit*>(d.Control(721));
  ASSERT_NE(rate, nullptr);
  EXPECT_FALSE(rate->isReadOnly()) << "no life yet: the rate is typed";
  d.Type(1120, "5");
  d.Screen()->setFocus();
  EXPECT_TRUE(rate->isReadOnly());
  EXPECT_EQ(rate->ValueText(), "20.00%");
  d.Type(1120, "");
  d.Screen()->setFocus();
  EXPECT_FALSE(rate->isReadOnly());
  EXPECT_EQ(rate->palette().color(QPalette::Text), QPalette().color(QPalette::Text));
  d.Type(721, "25");
  d.Screen()->setFocus();
  EXPECT_EQ(GetFieldStr(721), "25.00%");
}

// The warning for screen-reader users heads the worksheet and the schedule in that mode
// only; the rows below it stay where they are in either mode.
TEST_F(DepreciationScreensTest, TheScreenReaderWarningHeadsTheWorksheets) {
  struct Case {
    int screen;
    const char* warning;
    const char* below;  // the control just under it
  };
  for (const Case& c : {Case{4003, "lblVIwarn", "TaxEdit710"}, Case{1731, "TextLabelVI", "Heading"}}) {
    SCOPED_TRACE(c.warning);
    std::optional<QRect> normalPlace;
    for (bool reader : {false, true}) {
      SetScreenReaderMode(reader);
      DepreciationWorksheet = 10;
      d.Show(c.screen);
      auto* warning = d.Screen()->findChild<QWidget*>(c.warning);
      auto* below = d.Screen()->findChild<QWidget*>(c.below);
      ASSERT_NE(below, nullptr);
      EXPECT_EQ(warning && warning->isVisible(), reader);
      if (c.screen == 4003) {
        // The worksheet keeps the warning's row in either mode.
        if (!normalPlace) normalPlace = below->geometry();
        EXPECT_EQ(below->geometry(), *normalPlace);
      }
      if (reader) {
        ASSERT_NE(warning, nullptr);
        EXPECT_LT(warning->mapTo(d.Screen(), QPoint(0, warning->height())).y(),
                  below->mapTo(d.Screen(), QPoint(0, 0)).y());
        // First of its panel's controls, as a screen reader reads them.
        EXPECT_EQ(warning->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).first(), warning);
      }
      d.frame->SkipLeaveCheckOnce = true;
      d.Show(5201);
    }
    SetScreenReaderMode(false);
  }
}

// The captions of the worksheet and of the schedule are there beside every box and tick
// box whichever way the user comes to its row: scrolled to control by control, in a view
// tall enough for the whole form, or read by a screen reader (then in the order of the
// form, each before its control).
TEST_F(DepreciationScreensTest, EveryRowKeepsItsCaptionWhereverItIsSeen) {
  struct Form {
    int screen;
    const char* area;
    std::map<int, std::string> someCaptions;  // by field, the caption nearest the control
    std::function<QRect(QWidget*)> captionRect;
  };
  const Form forms[] = {
      {4003, "WorksheetArea",
       {{710, "Description of asset"}, {718, "Termination value"}, {1122, "Further balancing adjustment - deductible"},
        {720, "Total deductible"}},
       [](QWidget* c) { return QRect(10, c->y() + 3, 300, 20); }},
      {1731, "ScheduleArea",
       {{711, "Total cost of depreciating assets (excluding motor vehicles): assets each costing less than $1000"},
        {744, "Total deduction for decline in value of other depreciating assets used in exploration or "
              "prospecting"},
        {731, "Did you recalculate effective life for any of your assets this income year?"}},
       [](QWidget* c) { return QRect(34, c->y() - (qobject_cast<QCheckBox*>(c) ? 6 : 4), 400, 36); }},
  };
  for (const Form& f : forms) {
    for (const testing::RevealRoute& r : testing::RevealRoutes()) {
      SCOPED_TRACE(std::to_string(f.screen) + ", " + r.what);
      SetScreenReaderMode(r.screenReader);
      DepreciationWorksheet = 10;
      d.Show(f.screen);
      auto* area = d.Screen()->findChild<QScrollArea*>(f.area);
      ASSERT_NE(area, nullptr);
      int captioned = 0;
      // By number: a row coming into view may make the controls of the rows below it; past
      // the last control made, the form is scrolled on a view at a time.
      QScrollBar* bar = area->verticalScrollBar();
      for (std::size_t i = 0;; ++i) {
        while (i == d.Screen()->Bindings.size() && bar->value() < bar->maximum()) {
          bar->setValue(bar->value() + bar->pageStep());
        }
        if (i == d.Screen()->Bindings.size()) break;
        const TBinding b = d.Screen()->Bindings[i];
        if (b.control->parentWidget() != area->widget() || b.control->isHidden()) continue;
        // The worksheet's tick boxes stand beside a question's caption, and its use
        // percentage beside a marked-up text.
        if (f.screen == 4003 && (qobject_cast<QCheckBox*>(b.control) || b.field == 724)) continue;
        r.reveal(area, b.control);
        const QRect at = f.captionRect(b.control);
        QLabel* caption = nullptr;
        for (QLabel* l : area->widget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
          if (l->geometry() == at) caption = l;
        }
        if (qobject_cast<QCheckBox*>(b.control) && b.field % 2 == 0 && f.screen == 1731) {
          // The schedule's No box shares its Yes box's caption.
          continue;
        }
        ASSERT_NE(caption, nullptr) << "field " << b.field;
        ++captioned;
        EXPECT_TRUE(caption->isVisible()) << "field " << b.field;
        EXPECT_FALSE(caption->text().isEmpty()) << "field " << b.field;
        if (f.someCaptions.count(b.field)) { EXPECT_EQ(caption->text().toStdString(), f.someCaptions.at(b.field)); }
        if (r.screenReader) {
          const QObjectList& siblings = area->widget()->children();
          EXPECT_LT(siblings.indexOf(caption), siblings.indexOf(b.control)) << "field " << b.field << " read first";
        }
      }
      EXPECT_GT(captioned, 20);
      if (f.screen == 1731) {
        // The headings of the schedule's four parts, bold, above their first lines.
        const char* headings[] = {"Part A  Depreciating assets first deducted in the income year",
                                  "Part B  For all depreciating assets", "Part C  Project pools",
                                  "Part D  Entities engaged in exploration or prospecting"};
        for (int i = 0; i < 4; ++i) {
          auto* part = area->widget()->findChild<QLabel*>(QString("Part%1").arg(i + 1));
          ASSERT_NE(part, nullptr) << headings[i];
          EXPECT_EQ(part->text().toStdString(), headings[i]);
          EXPECT_TRUE(part->isVisible()) << headings[i];
          EXPECT_TRUE(part->font().bold()) << headings[i];
        }
      }
      d.frame->SkipLeaveCheckOnce = true;
      d.Show(5201);
    }
  }
  SetScreenReaderMode(false);
}

// The worksheet's rows below the opening values are made only when needed. Until then the
// worksheet saves, for each of their controls, what it would save empty, and they are made
// as soon as their fields would show something: left with them not made, the worksheet
// stores what it stores with every row made from the start. Made later, they take their
// place in the tab order.
TEST_F(DepreciationScreensTest, RowsBelowTheOpeningValuesSaveAndTabAsMadeOnesWould) {
  struct Case {
    const char* what;
    int kind;
    int screen;
    std::function<void()> saved;                   // the saved worksheet opened from the list
    std::function<void(InterviewDriver&)> typed;  // then typed into the rows in view
    bool madeAtOnce;                              // the worksheet gives the lower rows something to show
  };
  const auto nothingTyped = [](InterviewDriver&) {};
  const Case cases[] = {
      {"a new worksheet", 10, 4003, nullptr, nothingTyped, false},
      {"typed until the declines are worked out", 10, 4003, nullptr, TypeOldLathe, false},
      {"saved amounts too small to show", 10, 4003,
       [] {
         SetFieldStr(710, "Drill");
         SetFieldVal(1112, 0.0004L);
         SetFieldVal(728, 0.0009L);
       },
       nothingTyped, false},
      {"a zero typed as the total deductible", 10, 4003,
       [] {
         SetFieldStr(710, "Drill");
         SetFieldVal(720, ZeroMarker);
       },
       nothingTyped, true},
      {"a disposal saved in the lower rows", 10, 4003,
       [] {
         SetFieldStr(710, "Lathe");
         SetFieldStr(717, "31/12/2006");
         SetFieldVal(718, 1500.6L);
         SetFieldChecked(1113);
       },
       nothingTyped, true},
      {"one cent of a decline", 181, 2404,
       [] {
         SetFieldStr(710, "Oven");
         SetFieldVal(722, 0.4L);
       },
       nothingTyped, true},
      {"only the answer on capital gains", 10, 4003,
       [] {
         SetFieldStr(710, "Saw");
         SetFieldChecked(1114);
       },
       nothingTyped, true},
      {"business percentages", 12, 1751,
       [] {
         SetFieldStr(710, "Tractor");
         SetFieldStr(1141, "60.00%");
         SetFieldStr(1142, "40");
       },
       nothingTyped, true},
  };
  // Left with the lower rows not made (unless the worksheet made them), made just before
  // leaving, or made from the start in the order of the form (as for a screen reader).
  enum Route { notMade, madeLast, madeInOrder };
  struct Left {
    std::string stored;  // the worksheet and its fields once left
    std::string looks;   // how the lower rows' controls stood just before (made ones only)
  };
  const auto run = [](const Case& c, Route route) {
    ClearAllFields();
    InterviewDriver d;
    SetScreenReaderMode(route == madeInOrder);
    DepreciationWorksheet = c.kind;
    if (c.saved) {
      ResetWorkingFields();
      c.saved();
      SaveWorksheetRow(c.kind, 1);
    }
    TFrameWnd::AskNewWorksheet(c.kind);  // a new worksheet first, the saved one from the list
    d.Show(c.screen);
    if (c.saved) {
      d.frame->lstPickListClick(0);
      d.Settle();
    }
    if (route == notMade) { EXPECT_EQ(d.Screen()->findChild<QWidget*>("TaxEdit722") != nullptr, c.madeAtOnce); }
    c.typed(d);
    d.Screen()->setFocus();
    if (route == madeLast) d.Screen()->MakeAllBoundControls();
    Left left;
    for (const TBinding& b : d.Screen()->Bindings) {
      if (b.field < 717 || (b.field > 728 && b.field < 1112) || b.field == 721 || b.field == 724) continue;
      const auto* box = dynamic_cast<const TTaxEdit*>(b.control);
      const QPalette::ColorRole role = box ? QPalette::Base : QPalette::Window;
      left.looks += std::to_string(b.field) + (b.control->isHidden() ? " hidden" : "") +
                    (b.control->isEnabled() ? "" : " shut") + (box && box->isReadOnly() ? " computed" : "") + " " +
                    b.control->palette().color(role).name().toStdString() +
                    (b.control->autoFillBackground() ? " filled" : "") + ";";
    }
    if (auto* note = ChildOfType<TTextLbl>(d.Screen(), "CGTLbl")) left.looks += std::to_string(note->CurrentSection());
    d.Prev();  // back without the checks; the worksheet is stored
    left.stored = WorksheetDumpText(c.kind) + "|";
    for (int f = 710; f <= 1148; ++f) {
      if (f <= 750 || f >= 1112) {
        left.stored += std::to_string(f) + "=" + std::to_string(GetFieldType(f)) + ":" + FieldAsText(f) + ";";
      }
    }
    SetScreenReaderMode(false);
    return left;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Left inOrder = run(c, madeInOrder);
    EXPECT_EQ(run(c, notMade).stored, inOrder.stored);
    const Left last = run(c, madeLast);
    EXPECT_EQ(last.stored, inOrder.stored);
    EXPECT_EQ(last.looks, inOrder.looks);
  }
  DepreciationWorksheet = 10;

  // Tab goes on from the opening values through the lower rows as they are made, passing
  // over the boxes that are shut (the capital gains question of an empty worksheet).
  ClearAllFields();
  InterviewDriver tab;  // a return of its own, as each run above had
  tab.Show(4003);
  ASSERT_EQ(tab.Screen()->findChild<QWidget*>("TaxEdit722"), nullptr) << "the lower rows are below the view";
  const std::vector<std::string> expected = {"TaxEdit715",  "TaxEdit716",  "TaxEdit722",  "TaxEdit723",
                                             "TaxEdit725",  "TaxEdit726",  "TaxEdit727",  "TaxEdit717",
                                             "TaxEdit718",  "TaxEdit1129", "TaxEdit1130", "TaxEdit1112",
                                             "TaxEdit719",  "TaxEdit720"};
  EXPECT_EQ(testing::TabOrderFrom(tab.Screen(), tab.Control(715)), expected);
}

// Screen-reader mode turned on while the worksheet is open: the warning shows when the
// worksheet shows again.
TEST_F(DepreciationScreensTest, TheScreenReaderWarningShowsWhenTheModeIsTurnedOnLater) {
  ResetWorkingFields();
  SetFieldStr(710, "Laptop");
  SaveWorksheetRow(10, 1);
  DepreciationWorksheet = 10;
  TFrameWnd::AskNewWorksheet(10);
  d.Show(4003);
  SetScreenReaderMode(true);
  d.frame->lstPickListClick(0);
  d.Settle();
  auto* warning = d.Screen()->findChild<QWidget*>("lblVIwarn");
  SetScreenReaderMode(false);
  ASSERT_NE(warning, nullptr);
  EXPECT_TRUE(warning->isVisible());
  EXPECT_EQ(warning->geometry(), QRect(10, 9, 580, 20));
  EXPECT_EQ(warning->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).first(), warning);
}

// Coming back to a property's depreciation worksheet (its button on the schedule leads
// there) opens the asset the user left last, not an empty worksheet beside the saved ones;
// Yes to another asset on the list screen starts a new one.
TEST_F(DepreciationScreensTest, ComingBackOpensTheAssetLeftLast) {
  ClearAllFields();
  for (const auto& [row, name] : {std::pair{1, "Oven"}, std::pair{2, "Heater"}}) {
    ResetWorkingFields();
    SetFieldStr(710, name);
    SetFieldVal(746, 1000);
    SaveWorksheetRow(181, row);
  }
  ResetWorkingFields();
  DepreciationWorksheet = 181;
  d.Show(2404);
  EXPECT_EQ(dynamic_cast<TTaxEdit*>(d.Control(710))->ValueText(), "Oven");
  LeaveCheckHandler = nullptr;  // the assets are not complete: their checks are not the point
  d.frame->lstPickList->setCurrentRow(1);
  d.frame->lstPickListClick(1);
  ASSERT_EQ(dynamic_cast<TTaxEdit*>(d.Control(710))->ValueText(), "Heater");
  d.frame->SkipLeaveCheckOnce = true;
  d.Show(2406);
  d.frame->SkipLeaveCheckOnce = true;
  d.Show(2404);
  EXPECT_EQ(dynamic_cast<TTaxEdit*>(d.Control(710))->ValueText(), "Heater");
  EXPECT_EQ(ChosenEntry(d.frame->lstPickList).row(), 1);
  d.frame->SkipLeaveCheckOnce = true;
  d.Show(2406);
  d.Yes();  // another asset
  ASSERT_EQ(d.ScreenId(), 2404);
  EXPECT_EQ(dynamic_cast<TTaxEdit*>(d.Control(710))->ValueText(), "");
  EXPECT_EQ(ChosenEntry(d.frame->lstPickList).row(), 2);
  DepreciationWorksheet = 0;
}

TEST_F(DepreciationScreensTest, OnlyBusinessAssetsAreApportioned) {
  struct Case {
    int kind;
    int screen;
    bool apportioned;
    const char* title;
  };
  for (const Case& c : {Case{12, 1751, true, "14 - Income - Net Income or Loss from Business"},
                        Case{10, 4003, false, "Decline in Value"}, Case{181, 2404, false, "Depreciation - Rental Property"}}) {
    DepreciationWorksheet = c.kind;
    d.Show(c.screen);
    EXPECT_EQ(d.Control(1141)->isVisible(), c.apportioned) << c.kind;
    EXPECT_EQ(d.Title(), c.title);
  }
}

TEST_F(DepreciationScreensTest, ABusinessAssetIsLeftOnlyWithPercentagesThatSplitItsAmounts) {
  // The screen lets the user go on exactly when the worksheet splits the asset's amounts
  // (the cases of DepreciatingAssetTest's split): 60.99 % and 40 % (100.99, rounding to
  // 101) is refused, not let through with nothing split.
  struct Case {
    const char* pp;
    const char* npp;
    bool accepted;
  };
  for (const Case& c : {Case{"99.4", "0", false}, Case{"60.99", "40", false}, Case{"99.99", "0", true},
                        Case{"60", "40", true}}) {
    SCOPED_TRACE(std::string(c.pp) + " + " + c.npp);
    d.dialogs.shown.clear();
    DepreciationWorksheet = 12;
    TFrameWnd::AskNewWorksheet(12);  // another asset
    d.Show(1751);
    TypeOldLathe(d);
    AssetType(2);
    d.Type(1141, c.pp);
    d.Type(1142, c.npp);
    d.Next();
    const bool accepted = d.ScreenId() == 1753;
    EXPECT_EQ(accepted, c.accepted);
    if (!accepted) {
      ASSERT_FALSE(d.Messages().empty());
      EXPECT_EQ(d.Messages().back(), "Total apportioned (PP % + NPP %) must equal 100 %.");
    }
  }
}

TEST_F(DepreciationScreensTest, AnImportedAssetIsToBeReviewed) {
  ResetWorkingFields();
  SetFieldStr(710, "Laptop");
  SetFieldVal(746, 2000);
  SaveWorksheetRow(10, 1);
  TReviewManager::RegisterLookup("D5.DepnLaptop", "D05|4002|Depreciation|Laptop");
  MarkLookupForReview("D5.DepnLaptop");
  DepreciationWorksheet = 10;
  d.Show(4003);  // the saved asset opens
  auto* notice = ChildOfType<TTextLbl>(d.Screen(), "Notice");
  auto* title = ChildOfType<TTextLbl>(d.Screen(), "Title");
  EXPECT_TRUE(notice->isVisible());
  EXPECT_FALSE(title->isVisible());
  EXPECT_FALSE(LookupScreenNeedsReview("D5.DepnLaptop")) << "seen, so reviewed";
}

TEST_F(DepreciationScreensTest, TheListHandsTheTotalsToTheItemThatOpenedTheWorksheets) {
  struct Case {
    int kind;
    int listScreen;
    int next;
    std::vector<std::pair<int, Extended>> fields;
  };
  const Case cases[] = {
      {0, 4005, 5201, {{929, 0}}},
      {10, 4005, 4002, {{951, 1100}, {549, 500}}},
      // The summary takes the business's amounts from the worksheets' PP and NPP parts.
      {12, 1753, 1745, {{1363, 600}, {1364, 400}, {952, 300}, {953, 200}, {1365, 60}, {1366, 40}}},
      {183, 2406, 2403, {{929, 1000}, {2173, 1000}}},
  };
  for (const Case& c : cases) {
    ClearAllFields();
    if (c.kind != 0) {
      ResetWorkingFields();
      SetFieldStr(710, "Fridge");
      SetFieldStr(1116, "Other than motor vehicles");
      SetFieldVal(719, 500);
      SetFieldVal(720, 100);
      SetFieldVal(725, 1000);
      const std::pair<int, Extended> parts[] = {{1143, 300}, {1144, 200}, {1145, 60},
                                                {1146, 40},  {1147, 600}, {1148, 400}};
      for (const auto& [field, value] : parts) SetFieldVal(field, value);
      SaveWorksheetRow(c.kind, 1);
    }
    DepreciationWorksheet = c.kind;
    d.Show(c.listScreen);
    EXPECT_EQ(d.ScreenClass(), "TQdpr_03");
    EXPECT_NE(testing::ShownText(testing::LabelOf(d, "TotalsLbl")).find(c.kind ? "$1,000" : "$0"), std::string::npos)
        << c.kind;
    d.No();
    EXPECT_EQ(d.ScreenId(), c.next) << c.kind;
    for (const auto& [field, value] : c.fields) EXPECT_EQ(GetFieldVal(field), value) << c.kind << " " << field;
    if (c.kind >= 180) {
      // The rental property screen opens its property again and takes the plant's
      // depreciation into (I).
      EXPECT_EQ(d.ScreenClass(), "TQ16_02");
      EXPECT_EQ(CurrentWorksheetKind, 4);
      EXPECT_EQ(GetFieldVal(725), GetFieldVal(2173));
    }
    EXPECT_FALSE(d.frame->ReopenRentWorksheet) << c.kind;
  }
  // Yes goes back to a new worksheet of the group.
  DepreciationWorksheet = 10;
  d.Show(4005);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 4003);
  EXPECT_TRUE(GetFieldStr(710).empty());
}

// The capital allowances schedule, saved typed in as row 1 of its worksheet, or worked out
// from a business's asset worksheet.
struct TScheduleStart {
  const char* what;
  std::vector<std::pair<int, Extended>> amounts{};
  std::vector<int> ticked{};
  bool worksheets = false;
};
void StartSchedule(const TScheduleStart& s) {
  ClearAllFields();
  ResetFileState();
  SetFieldVal(338, 20000);  // depreciation expenses: the schedule is required
  SetFieldVal(164, 30000);
  ResetWorkingFields();
  if (s.worksheets) {
    SetFieldStr(710, "Van");
    SetFieldStr(711, "01/08/2006");
    SetFieldStr(1116, "Motor vehicles");
    SetFieldVal(746, 30000);
    SetFieldVal(725, 5000);
    SetFieldChecked(745);
    SaveWorksheetRow(12, 1);
    TotalWorksheet(12);
  } else if (!s.amounts.empty() || !s.ticked.empty()) {
    for (auto [field, value] : s.amounts) SetFieldVal(field, value);
    for (int field : s.ticked) SetFieldChecked(field);
    SaveWorksheetRow(13, 1);
  }
  ResetWorkingFields();
}

TEST_F(DepreciationScreensTest, TheScheduleOfABusinessWithAssetWorksheetsIsReadOnly) {
  struct Case {
    bool worksheets;
    bool readOnly;
    const char* heading;
  };
  for (const Case& c : {Case{true, true, "You have provided Ovix with all the information"},
                        Case{false, false, "You must complete this schedule"}}) {
    StartSchedule({.what = c.heading, .worksheets = c.worksheets});
    d.Show(1731);
    EXPECT_EQ(d.ScreenClass(), "TQdpr_BL");
    EXPECT_EQ(testing::BoundControlLayoutProblems(d.Screen()), std::vector<std::string>{});
    EXPECT_NE(testing::ShownText(testing::LabelOf(d, "Heading")).find(c.heading), std::string::npos);
    auto* motorVehicles = dynamic_cast<TTaxEdit*>(d.Control(713));
    EXPECT_EQ(motorVehicles->isReadOnly(), c.readOnly);
    if (c.worksheets) {
      EXPECT_EQ(motorVehicles->GetNumValue(), 30000);
      EXPECT_FALSE(d.Control(715)->isEnabled());
    }
    d.Next();
    EXPECT_EQ(d.ScreenId(), 1801);
  }
}

// The schedule's lines below the view are made only as they come into view. Leaving it saves
// exactly what it would with every line made, and a line made late shows as one made with
// the form would.
TEST_F(DepreciationScreensTest, ScheduleLinesNotInViewYetSaveAndShowAsMadeOnesWould) {
  const TScheduleStart starts[] = {
      {"typed above and below the view", {{711, 300}, {733, 500}, {737, 2}, {744, 1200}}, {731}},
      {"a No below the view", {{712, 4000}}, {730}},
      {"worked out from the worksheets", {}, {}, true},
      {"empty", {}, {}},
  };
  const int fields[] = {711, 712, 713, 715, 714, 716, 717, 718, 719, 720, 721, 722, 734, 727, 728,
                        735, 729, 736, 731, 730, 732, 733, 737, 738, 739, 740, 741, 742, 743, 744};
  // Each control of the schedule as it shows, made now if it was not.
  const auto lines = [&] {
    std::string shown;
    for (int f : fields) {
      QWidget* c = d.Control(f);
      shown += std::to_string(f) + "=";
      if (auto* box = dynamic_cast<TTaxEdit*>(c)) {
        shown += box->ValueText() + (box->isReadOnly() ? " read-only " : " ") +
                 box->palette().color(QPalette::Base).name().toStdString();
      } else if (auto* check = qobject_cast<QCheckBox*>(c)) {
        shown += check->isChecked() ? "ticked" : "not ticked";
      } else {
        return std::string("no control for ") + std::to_string(f);
      }
      shown += std::string(c->isEnabled() ? "" : " disabled") + (c->isVisibleTo(d.Screen()) ? ";" : " hidden;");
    }
    return shown;
  };
  // The schedule's fields, each with its type, as saving the screen leaves them; then the
  // stored schedule after leaving it with Next.
  const auto leaveAndRead = [this, &fields] {
    d.frame->SaveScreen();
    std::string read;
    for (int f : fields) read += std::to_string(f) + "=" + std::to_string(GetFieldType(f)) + ":" + FieldAsText(f) + ";";
    d.Next();
    return read + "|" + WorksheetDumpText(13);
  };
  for (const TScheduleStart& start : starts) {
    SCOPED_TRACE(start.what);
    StartSchedule(start);
    d.Show(1731);
    d.Screen()->MakeAllBoundControls();
    const std::string madeShown = lines();
    const std::string madeSaved = leaveAndRead();

    StartSchedule(start);
    d.Show(1731);
    EXPECT_EQ(d.Screen()->findChild<QWidget*>("TaxEdit738"), nullptr) << "line V is below the view and holds nothing";
    if (start.what == starts[0].what) {
      auto* last = ChildOfType<TTaxEdit>(d.Screen(), "TaxEdit744");
      ASSERT_NE(last, nullptr) << "a line holding an amount is made as the schedule opens";
      EXPECT_EQ(last->ValueText(), "1200");
    }
    EXPECT_EQ(leaveAndRead(), madeSaved);

    StartSchedule(start);
    d.Show(1731);
    EXPECT_EQ(lines(), madeShown);
    if (start.worksheets) {
      // Every figure is worked out, on the lines made late too: none takes typing. (The
      // screen shows with the focus in its first box, which takes the focus colour.)
      d.frame->BtnNext->setFocus();
      const QPalette computed = d.Control(711)->palette();
      for (int f : fields) {
        QWidget* c = d.Control(f);
        if (auto* box = dynamic_cast<TTaxEdit*>(c)) {
          EXPECT_TRUE(box->isReadOnly()) << f;
          EXPECT_EQ(box->palette().color(QPalette::Base), computed.color(QPalette::Base)) << f;
        } else {
          EXPECT_FALSE(c->isEnabled()) << f;
        }
      }
    }
    d.Next();
  }
}

// Tab runs down the schedule in the order of its lines, through the lines made as the focus
// comes near them, and past the last line, made as the schedule opened with its amount.
TEST_F(DepreciationScreensTest, TabReachesTheScheduleLinesMadeAsTheFocusNearsThem) {
  StartSchedule({"the last line typed", {{744, 1200}}, {}});
  d.Show(1731);
  ASSERT_EQ(d.Screen()->findChild<QWidget*>("TaxEdit743"), nullptr) << "line A of part D is far below the view";
  ASSERT_NE(d.Screen()->findChild<QWidget*>("TaxEdit744"), nullptr);
  std::vector<std::string> expected;
  for (int f : {711, 712, 713, -715, -714, 716, 717, 718, 719, 720, 721, 722, 734, 727, 728,
                735, 729, 736, -731, -730, 732, 733, 737, 738, 739, 740, 741, 742, 743, 744}) {
    expected.push_back((f < 0 ? "CheckBox" : "TaxEdit") + std::to_string(f < 0 ? -f : f));
  }
  EXPECT_EQ(testing::TabOrderFrom(d.Screen(), d.Control(711)), expected);
}

}  // namespace depreciationscreenstest_cpp
}  // namespace ovix::shell
