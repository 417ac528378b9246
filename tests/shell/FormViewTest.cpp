// The paper-form view: its tabs, the boxes placed over each page, their values, and the
// double-click that leads to the screen asking for a field.
#include <gtest/gtest.h>

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

#include "shell/FormView.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/TextVariables.h"
#include "support/Fakes.h"

namespace ovix::shell {
namespace {

class FormViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    ResetInterviewState();
    TVariableManager::SetVariable("@TaxYear", "2007", vtMarkup);
    view = std::make_unique<TFormView>();
    view->resize(800, 600);
    view->show();
    view->MainFormResize(800);
  }
  void TearDown() override {
    view.reset();
    FreeFieldStore();
  }
  std::vector<TFormViewEdit*> Shown() const {
    std::vector<TFormViewEdit*> out;
    for (auto* b : view->Boxes)
      if (b && b->isVisible()) out.push_back(b);
    return out;
  }
  TFormViewEdit* BoxOf(int field) const {
    for (auto* b : Shown())
      if (b->tag == field) return b;
    return nullptr;
  }
  testing::FakeDialogs dialogs;
  std::unique_ptr<TFormView> view;
};

TEST_F(FormViewTest, SixteenTabsShowTheSixteenPages) {
  ASSERT_EQ(view->TabSet->count(), 16);
  const char* expected[] = {" Form ", " 2 ", " 3 ", " 4 ", " 5 ", " 6 ", " 7", " 8", " Supplement ", " 2 ", " 3 ", " 4 ",
                            " Business ", " 2 ", " 3", " 4"};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(view->TabSet->tabText(i).toStdString(), expected[i]);
  EXPECT_EQ(view->Report.PageCount(), 16);
  EXPECT_FALSE(view->Image->pixmap().isNull());
  // The page is as wide as the window less its scroll bar, in the form's proportions.
  const int width = 800 - view->ScrollBox->verticalScrollBar()->sizeHint().width();
  EXPECT_EQ(view->Image->pixmap().width(), width);
  EXPECT_NEAR(view->Image->pixmap().height(), width * 880 / 596, 1);
}

TEST_F(FormViewTest, EachPagePlacesOneBoxPerEditRecordWithItsValue) {
  SetFieldType(7, dtString);
  SetFieldStr(7, "CITIZEN");
  SetFieldType(34, dtCheckBox);
  SetFieldChecked(34);
  SetFieldType(56, dtCurrency);
  SetFieldVal(56, -2500);
  view->TabSetChange(0);
  EXPECT_EQ(static_cast<int>(Shown().size()), view->Report.EditCount);
  ASSERT_NE(BoxOf(7), nullptr);
  EXPECT_EQ(BoxOf(7)->text().toStdString(), "CITIZEN");
  EXPECT_TRUE(BoxOf(7)->isReadOnly());
  EXPECT_EQ(BoxOf(56), nullptr);  // item 2 is on page 3

  view->TabSet->setCurrentIndex(2);
  EXPECT_EQ(static_cast<int>(Shown().size()), view->Report.EditCount);
  ASSERT_NE(BoxOf(56), nullptr);
  EXPECT_EQ(BoxOf(56)->alignment() & Qt::AlignRight, Qt::AlignRight);
  EXPECT_EQ(BoxOf(56)->text().toStdString().find('-'), std::string::npos);  // the amount without its sign

  view->TabSet->setCurrentIndex(1);
  ASSERT_NE(BoxOf(34), nullptr);
  EXPECT_EQ(BoxOf(34)->text().toStdString(), "Y");
  EXPECT_EQ(BoxOf(34)->alignment(), Qt::AlignCenter);
  SetFieldUnchecked(34);
  view->RefreshFormView();
  EXPECT_EQ(BoxOf(34)->text().toStdString(), "N");
  if (const char* png = std::getenv("OVIX_FORMVIEW_PNG")) view->grab().save(png);
}

TEST_F(FormViewTest, DoubleClickJumpsToTheScreenThatAsksForTheField) {
  int shown = 0;
  view->OnShowInterview = [&] { ++shown; };
  view->TabSet->setCurrentIndex(2);
  TFormViewEdit* withScreen = nullptr;
  for (auto* b : Shown())
    if (b->helpContext > 0) withScreen = b;
  ASSERT_NE(withScreen, nullptr);
  const int id = withScreen->helpContext;
  QTest::mouseDClick(withScreen, Qt::LeftButton);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(InterviewSection, id / 100);
  EXPECT_EQ(InterviewSubScreen, id % 100);

  // A box without a screen does nothing.
  InterviewSection = 4;
  InterviewSubScreen = 1;
  withScreen->helpContext = 0;
  view->FormViewEditDblClick(withScreen);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(InterviewSection, 4);
}

TEST_F(FormViewTest, TheBoxesFollowTheStore) {
  view->TabSetChange(0);
  ASSERT_NE(BoxOf(7), nullptr);
  SetFieldType(7, dtString);
  SetFieldStr(7, "NEWNAME", true);
  EXPECT_EQ(BoxOf(7)->text().toStdString(), "NEWNAME");
}

TEST_F(FormViewTest, AViewNotYetDrawnTakesTheStoreAndShowsItOnItsFirstPage) {
  view.reset();
  view = std::make_unique<TFormView>();  // made, not yet shown
  view->MainFormResize(800);
  SetFieldType(7, dtString);
  SetFieldStr(7, "CITIZEN", true);
  SetFieldType(56, dtCurrency);
  SetFieldVal(56, 1200, true);
  view->RefreshFormView();
  view->ClearBoxes();
  EXPECT_TRUE(Shown().empty());

  view->resize(800, 600);
  view->show();
  view->TabSetChange(0);
  ASSERT_NE(BoxOf(7), nullptr);
  EXPECT_EQ(BoxOf(7)->text().toStdString(), "CITIZEN");
  // From now on the boxes follow the store, and emptying them reaches every box.
  SetFieldStr(7, "NEWNAME", true);
  EXPECT_EQ(BoxOf(7)->text().toStdString(), "NEWNAME");
  view->ClearBoxes();
  EXPECT_EQ(BoxOf(7)->text().toStdString(), "");
}

}  // namespace
}  // namespace ovix::shell
