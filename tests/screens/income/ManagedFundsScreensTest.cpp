// The managed funds section: the statement worksheet with its checks, the way on to the
// trust details or the next statement, downloaded statements that must be reviewed, and the
// question that deletes the section.
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "screens/income/IncomeScreenSupport.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/OwnWidgets.h"
#include "shell/TaxEdit.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/ManagedFundRows.h"
#include "store/PartnershipTrustTotals.h"
#include "store/ReviewList.h"
#include "store/Worksheets.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/ScreenLayout.h"

namespace ovix::shell {
namespace managedfundsscreenstest_cpp {

using platform::MsgResult;
using testing::InterviewDriver;

// The labels' fields: 12U, 12Y, 12Q, 12R, 12S, 12A, 17A, 17H, 19E, 19M, 19O, 19F.
enum : int { L12U = 711, L12Y, L12Q, L12R, L12S, L12A, L17A, L17H, L19E, L19M, L19O, L19F };

class ManagedFundsScreensTest : public testing::IncomeScreensTest {
 protected:
  // A saved statement.
  static void Statement(int key, const std::string& name, std::initializer_list<std::pair<int, Extended>> amounts,
                        const std::string& link = "") {
    LoadWorksheetRow(ManagedFundWorksheet, key);
    SetFieldStr(710, name);
    SetFieldStr(739, name);
    for (const auto& [field, amount] : amounts) SetFieldVal(field, amount);
    if (!link.empty()) SetFieldStr(725, link);
    SaveWorksheetRow(ManagedFundWorksheet, key);
    ResetWorkingFields();
  }
  // Types a statement on a new worksheet of 302 and presses Next: the message shown, or "".
  std::string TryStatement(const std::string& name, std::initializer_list<std::pair<int, const char*>> typed) {
    d.Show(302);
    if (!name.empty()) d.Type(739, name);
    for (const auto& [field, text] : typed) d.Type(field, text);
    const std::size_t before = d.Messages().size();
    d.Next();
    return d.Messages().size() > before ? d.Messages().back() : "";
  }
};

TEST_F(ManagedFundsScreensTest, StatementChecks) {
  const std::string both =
      "You must fill in both \"Net capital gains\" and \"Total current year capital gains\" if you fill in either of "
      "these fields.";
  const std::string greater = "\"Net capital gains\" can not be greater than \"Total current year capital gains\".";
  const std::string credits =
      "Trust credits or deductions cannot be shown unless trust income is also shown - complete Label 12U - Non "
      "primary production income.";
  const std::string foreign =
      "Assessable foreign source income cannot be less than the amount of other net foreign source income. Labels "
      "19E and 19M must both be completed. Only the amount shown at 19M is included in your taxable income.";
  const std::string bothForeign =
      "Labels 19E and 19M must both be completed. Only the amount shown at 19M is included in your taxable income.";
  struct Case {
    const char* what;
    std::string name;
    std::initializer_list<std::pair<int, const char*>> typed;
    std::string message;
  };
  const Case cases[] = {
      {"19F alone needs no name", "", {{L19F, "50"}}, ""},
      {"a label without a name", "", {{L12U, "50"}}, "You must enter a name for this managed fund"},
      {"17A above 17H", "Fund", {{L17A, "1000"}, {L17H, "900"}}, greater},
      {"17A typed 0 alone", "Fund", {{L17A, "0"}}, both},
      {"credits without 12U", "Fund", {{L12Q, "30.50"}}, credits},
      {"19M above 19E", "Fund", {{L19E, "100"}, {L19M, "150"}}, foreign},
      {"19E typed 0 without 19M", "Fund", {{L19E, "0"}}, ""},
      {"19E without 19M", "Fund", {{L19E, "5"}}, bothForeign},
      {"a whole statement", "Fund", {{L12U, "-200"}, {L12Q, "30.50"}, {L17A, "400"}, {L17H, "800"}}, ""},
  };
  for (const Case& c : cases) {
    d.frame->SkipLeaveCheckOnce = true;  // away from a refused statement, to start afresh
    d.Show(301);
    ClearAllFields();
    EXPECT_EQ(TryStatement(c.name, c.typed), c.message) << c.what;
    EXPECT_EQ(d.ScreenId(), c.message.empty() ? 304 : 302) << c.what;
  }
  EXPECT_EQ(GetFieldVal(1551), -200) << "the statement's amounts reach the item totals";
  EXPECT_EQ(GetFieldVal(1557), 400);
}

TEST_F(ManagedFundsScreensTest, TrustDetailsFollowTheFirstStatementWithCredits) {
  // The first statement has credits for tax paid by the trustee; a later one has 12U.
  Statement(1, "First Fund", {{L12S, 10}});
  Statement(2, "Second Fund", {{L12U, 700}});
  d.Show(302);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 303);
  EXPECT_TRUE(FieldChecked(2181)) << "12U of a statement after the first with credits is seen";

  // Without credits the next statement is asked about, and the fund leaves the trust list.
  ClearAllFields();
  Statement(1, "Plain Fund", {{L12U, 0.0011L}});
  SetFieldLst(1563, std::make_unique<StringList>(StringList{"Plain Fund", "Legal disability", "5", "1.00"}));
  d.Show(302);
  d.frame->SelectWorksheet(1);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 304);
  EXPECT_FALSE(FieldChecked(2181)) << "a typed zero is no income";
  EXPECT_TRUE(GetFieldLst(1563)->empty());
}

TEST_F(ManagedFundsScreensTest, DownloadedStatementsAreReviewedOneByOne) {
  // Two downloaded statements, one with a link number of leading zeros.
  Statement(1, "(Downloaded) Alpha", {{L12U, 100}}, "0042");
  Statement(2, "(Downloaded) Beta", {{L12U, 200}}, "7");
  SetFieldStr(2147, "managed funds");
  for (const char* link : {"0042", "7"}) {
    TReviewManager::RegisterLookup(ManagedFundReviewKey(link), std::string("TQManagedFunds01|") + link);
    MarkLookupForReview(ManagedFundReviewKey(link));
  }
  MarkForReview("TQManagedFunds02");

  // Showing the first reviews it; leaving with the second unseen asks, and Cancel stays.
  d.Show(302);
  d.frame->SelectWorksheet(1);
  EXPECT_FALSE(ChildOfType<TTaxEdit>(d.Screen(), "Label12UTotal")->isHidden());
  EXPECT_FALSE(LookupScreenNeedsReview(ManagedFundReviewKey("0042")));
  d.Type(L12U, "150");
  d.Answer(MsgResult::Cancel);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 302);
  EXPECT_NE(d.Messages().back().find("you have not reviewed all downloaded worksheets"), std::string::npos);
  EXPECT_EQ(ChildOfType<TTaxEdit>(d.Screen(), "Label12UTaxEdit")->ValueText(), "150") << "the screen stays as it is";

  // Once both are seen (the one with leading zeros too) the section needs no review.
  d.frame->SelectWorksheet(2);
  EXPECT_FALSE(ScreenNeedsReview("TQManagedFunds02"));
  const std::size_t before = d.Messages().size();
  d.Next();
  EXPECT_EQ(d.ScreenId(), 304);
  EXPECT_EQ(d.Messages().size(), before);

  // A statement the user made hides the download's columns.
  d.Show(302);
  EXPECT_TRUE(ChildOfType<TTaxEdit>(d.Screen(), "Label12UTotal")->isHidden());
}

TEST_F(ManagedFundsScreensTest, ReadOnlyBoxesAndTheFundsName) {
  Statement(1, "Old Name", {{L12S, 20}});
  SetFieldLst(1563, std::make_unique<StringList>(StringList{"Old Name", "Legal disability", "5", "20.00"}));
  d.Show(302);
  d.frame->SelectWorksheet(1);
  auto* name = ChildOfType<TTaxEdit>(d.Screen(), "NameOfFundTaxEdit");
  d.frame->BtnNext->setFocus();  // the user comes to the name from elsewhere
  name->setFocus();
  d.Type(739, "New Name");
  ChildOfType<TTaxEdit>(d.Screen(), "Label12UTaxEdit")->setFocus();
  EXPECT_EQ(GetFieldLst(1563)->at(0), "New Name");
  EXPECT_EQ(GetFieldStr(710), "New Name");

  auto* total = ChildOfType<TTaxEdit>(d.Screen(), "Label12QTotal");
  QTest::keyClick(total, Qt::Key_5);
  EXPECT_EQ(d.Messages().back(),
            "You cannot edit this field as it is for information purposes only. Make any necessary adjusts to the "
            "Your Share column.");
  const std::size_t before = d.Messages().size();
  QTest::keyClick(total, Qt::Key_Down);
  EXPECT_EQ(d.Messages().size(), before);
}

TEST_F(ManagedFundsScreensTest, DeletingAStatementFromThePanelTakesItsTrustRowAndTotalsAtOnce) {
  // Two statements with credits for tax paid by the trustee, each with its trust row.
  Statement(1, "Alpha Fund", {{L12U, 100}, {L12S, 10}});
  Statement(2, "Beta Fund", {{L12U, 700}, {L12S, 30}});
  TotalTrustDistributions();
  ASSERT_EQ(GetFieldLst(1563)->size(), 8u);
  ASSERT_EQ(GetFieldVal(1551), 800);
  d.Show(302);
  d.frame->lstPickList->setCurrentRow(0);
  d.frame->lstPickListClick(0);
  ASSERT_EQ(CurrentWorksheetIndex, 1);

  d.Answer(MsgResult::Yes);
  QTest::mouseClick(d.frame->btnRemove, Qt::LeftButton);
  ASSERT_EQ(d.Messages().back(), "Are you sure you want to delete the selected worksheet?");
  EXPECT_EQ(CurrentWorksheetKind, ManagedFundWorksheet) << "the group stays open";
  EXPECT_EQ(*GetFieldLst(1563), (StringList{"Beta Fund", "", "", "30.00"}));
  EXPECT_EQ(GetFieldVal(1551), 700) << "the distribution totals without the deleted statement";
  EXPECT_EQ(GetFieldStr(739), "Beta Fund") << "the statement now first is the one shown";
}

TEST_F(ManagedFundsScreensTest, QuestionsOfTheSection) {
  // No deletes the section after one question and goes to the partnerships either way.
  for (MsgResult answer : {MsgResult::No, MsgResult::Yes}) {
    Statement(1, "Fund", {{L12U, 100}});
    MarkForReview("TQManagedFunds02");
    d.Show(301);
    d.Answer(answer);
    const std::size_t before = d.Messages().size();
    d.No();
    EXPECT_EQ(d.Messages().size(), before + 1);
    EXPECT_EQ(d.ScreenId(), 1502);
    EXPECT_EQ(WorksheetHasRows(ManagedFundWorksheet), answer == MsgResult::No);
    EXPECT_FALSE(ScreenNeedsReview("TQManagedFunds02"));
  }
  d.Show(301);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 302);
  d.Show(304);
  d.No();
  EXPECT_EQ(d.ScreenId(), 1502);
  d.Show(304);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 302);
  d.Show(306);
  EXPECT_EQ(d.Screen()->HelpContext, 582);
  d.No();
  EXPECT_EQ(d.ScreenId(), 302);
}

TEST_F(ManagedFundsScreensTest, ScreensKeepTheirControlsApart) {
  SetFieldStr(2147, "managed funds");
  Statement(1, "(Downloaded) Alpha", {{L12U, 100}}, "12");
  for (int id : {301, 302, 304, 306}) {
    d.frame->NavigatingBack = true;
    d.Show(id);
    ASSERT_EQ(d.ScreenId(), id);
    if (id == 302) d.frame->SelectWorksheet(1);
    EXPECT_EQ(testing::BoundControlLayoutProblems(d.Screen()), std::vector<std::string>{}) << "screen " << id;
  }
}

}  // namespace managedfundsscreenstest_cpp
}  // namespace ovix::shell
