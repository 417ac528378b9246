// The way into the Family Tax Benefit claim: the explanation, the question, the module
// that makes the claim and the deletion of a claim that is no longer wanted.
#include <gtest/gtest.h>

#include "platform/LibraryFolder.h"
#include "screens/offsets/OffsetScreensFixture.h"
#include "screens/walk/WalkStretches.h"
#include "shell/ModuleLibraries.h"
#include "shell/ScreenCatalogue.h"
#include "store/FamilyBenefitRoutines.h"
#include "store/InterviewState.h"
#include "store/ReviewList.h"
#include "store/Worksheets.h"

namespace ovix::shell {
namespace familytaxbenefitscreenstest_cpp {

class FamilyTaxBenefitScreensTest : public offsettest::OffsetScreensTest {
 protected:
  void SetUp() override {
    RegisterReviewItems();
    platform::SetLibraryFolder("/nonexistent/ovix-test-libraries/");  // no family module
  }
  void TearDown() override {
    platform::SetLibraryFolder({});
    ResetModuleState();
  }
  // A claim the module made: a dependant and an answer of the claimant.
  static void ClaimMade() {
    LoadWorksheetRow(FtbDependantKind, 1);
    SetFieldStr(710, "Amy");
    SaveWorksheetRow(FtbDependantKind, 1);
    ResetWorkingFields();
    SetFieldStr(1250, "Jane");
  }
};

TEST_F(FamilyTaxBenefitScreensTest, TheExplanationLeadsToTheQuestion) {
  for (int id : {7801, 7802}) {
    SCOPED_TRACE(id);
    Jump(id);
    EXPECT_EQ(d.ScreenClass(), ChooseScreenClass(id).className);
    EXPECT_EQ(d.Screen()->Caption, "Family Tax Benefit");
    ExpectSoundLayout();
  }
  Jump(7801);
  EXPECT_TRUE(Says("What Is Family Tax Benefit (FTB)?"));
  EXPECT_EQ(d.Screen()->HelpContext, 502);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7802);
  EXPECT_TRUE(Says("Do you want to complete an FTB claim?"));
  EXPECT_EQ(d.Screen()->HelpContext, 504);
  EXPECT_TRUE(d.Visible(d.frame->BtnYes));
  EXPECT_TRUE(d.Visible(d.frame->BtnNo));
}

TEST_F(FamilyTaxBenefitScreensTest, YesHandsTheClaimToTheFamilyModule) {
  // Without the module the interview says so: code 0, the missing module.
  Jump(7801);
  testing::WalkFamilyTaxBenefitQuestion(d);
  EXPECT_EQ(d.ScreenId(), 7800);
  EXPECT_EQ(d.ScreenClass(), "TQFTBNoDLL");
  EXPECT_EQ(GetFieldInt(ModuleReasonField), 0);
  EXPECT_TRUE(Says("Missing FTB module"));
}

TEST_F(FamilyTaxBenefitScreensTest, NoWithoutAClaimAsksNothing) {
  Jump(7802);
  d.No();
  EXPECT_EQ(d.ScreenId(), 7901);
  EXPECT_TRUE(d.Messages().empty());
}

TEST_F(FamilyTaxBenefitScreensTest, NoDeletesTheClaimOnlyWhenTheUserAgrees) {
  ClaimMade();
  MarkForReview("TQFTB_26");
  Jump(7802);
  d.Answer(platform::MsgResult::No);
  d.No();
  EXPECT_EQ(d.ScreenId(), 7802) << "the claim kept, the question asked again";
  ASSERT_EQ(d.Messages().size(), 1u);
  EXPECT_TRUE(WorksheetHasRows(FtbDependantKind));
  EXPECT_EQ(GetFieldStr(1250), "Jane");
  EXPECT_TRUE(ScreenNeedsReview("TQFTB_26"));

  d.Answer(platform::MsgResult::Yes);
  d.No();
  EXPECT_EQ(d.ScreenId(), 7901);
  EXPECT_FALSE(WorksheetHasRows(FtbDependantKind));
  EXPECT_TRUE(IsNull(1250));
  EXPECT_FALSE(ScreenNeedsReview("TQFTB_26"));
}

}  // namespace familytaxbenefitscreenstest_cpp
}  // namespace ovix::shell
