// The decline in value worksheets through the interview: an asset of item D5, its
// indexation, the list of the group's worksheets and where each group's list leads.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

#include "screens/deductions/DeductionScreenSupport.h"
#include "shell/FrameWnd.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TaxEdit.h"
#include "store/FieldStore.h"
#include "store/OpenReturnState.h"
#include "store/ReviewList.h"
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

}  // namespace depreciationscreenstest_cpp
}  // namespace ovix::shell
