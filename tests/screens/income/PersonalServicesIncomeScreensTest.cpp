// Item 13: the questions that decide whether the personal services income rules apply,
// and the payments, other income, deductions and net amount when they do.
#include <QComboBox>
#include <gtest/gtest.h>

#include "screens/income/IncomeScreenSupport.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/OwnWidgets.h"
#include "shell/TaxEdit.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/ReviewList.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/ScreenLayout.h"

namespace ovix::shell {
namespace personalservicesincomescreenstest_cpp {

using platform::MsgResult;
using testing::FillGrid;
using testing::InterviewDriver;

// Walks the personal services income screens 1601 to 1615 and checks where each answer leads and
// what it leaves in the fields. A test shows a screen, queues replies to the message boxes it
// expects, then presses Yes, No or Next through the driver d. Screens and assertions share one
// field store, so what an earlier step or loop pass left there carries over unless a test resets
// it. The early questions end either at 1610, which leaves the item for 1701, or at 1611, which
// goes on to the tables and the net amount.
class PersonalServicesIncomeScreensTest : public testing::IncomeScreensTest {
 protected:
  void SetUp() override {
    IncomeScreensTest::SetUp();
    // Without this, Yes on 1601 would lead to 219 instead of 1602.
    SetFieldChecked(1073);  // the simplified tax system question answered
  }
};

TEST_F(PersonalServicesIncomeScreensTest, TheItemQuestion) {
  // Yes goes on; the answer pair becomes check boxes.
  d.Show(1601);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 1602);
  EXPECT_TRUE(FieldChecked(2020));
  EXPECT_FALSE(FieldChecked(2008));
  // The type shows that 2008 was stored as an unchecked box, not just left without a value.
  EXPECT_EQ(GetFieldType(2008), dtCheckBox);

  // Before the simplified tax system question is answered, Yes goes there first.
  SetFieldUnchecked(1073);
  d.Show(1601);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 219);
  EXPECT_EQ(d.frame->ReturnToScreenId, 1601);
  EXPECT_NE(LastMessage().find("You must make your Simplified Tax System (STS) election"), std::string::npos);
  SetFieldChecked(1073);

  // No clears the item, and the business description unless items 14 and 15 use it.
  struct Case {
    bool businessName;
    bool descriptionKept;
  };
  // The case without a business name has to run first: nothing in the loop clears 278 once the
  // second case has filled it.
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    SetFieldStr(274, "Computer consultancy");
    SetFieldVal(387, 40000);
    if (c.businessName) SetFieldStr(278, "CITIZEN CONSULTING");
    MarkForReview("TQPSI_01");
    d.Show(1601);
    // The reply is queued before No is pressed, because the question comes up during that press.
    d.Answer(MsgResult::Yes);
    d.No();
    EXPECT_EQ(d.ScreenId(), 1701);
    EXPECT_TRUE(IsNull(387));
    EXPECT_TRUE(FieldChecked(2008));
    EXPECT_FALSE(ScreenNeedsReview("TQPSI_01"));
    EXPECT_EQ(IsNotNull(274), c.descriptionKept) << c.businessName;
  }
  // Declining the deletion keeps the user and the data.
  SetFieldVal(387, 40000);
  // The loop ended with 387 deleted, so it was filled again above to have something to keep.
  d.Show(1601);
  d.Answer(MsgResult::No);
  d.No();
  EXPECT_EQ(d.ScreenId(), 1601);
  EXPECT_EQ(GetFieldVal(387), 40000);
}

TEST_F(PersonalServicesIncomeScreensTest, TheDecisionPath) {
  enum A { Y, N };
  struct Case {
    const char* what;
    std::vector<A> answers;  // from 1603; 1606 is passed with Next
    int end;
    std::vector<int> checked;
  };
  // Only the fields listed in a row are checked; others that the path sets go unnoticed.
  const Case cases[] = {
      {"results test passed", {Y}, 1610, {1335}},
      {"a determination", {N, Y}, 1610, {1336, 177}},
      {"80% from one source", {N, N, Y}, 1611, {1336, 176, 1337}},
      {"unrelated clients", {N, N, N, Y}, 1610, {1338, 826}},
      {"employment", {N, N, N, N, Y}, 1610, {827}},
      {"business premises", {N, N, N, N, N, Y}, 1610, {828}},
      {"no test passed", {N, N, N, N, N, N}, 1611, {1336, 176, 1338}},
  };
  for (const Case& c : cases) {
    // Starts each path from empty fields, so a checked field can only come from that path's own
    // answers. This also drops the 1073 set in SetUp.
    ClearAllFields();
    d.Show(1603);
    for (A a : c.answers) {
      // 1606 takes no answer from the list, so it is stepped over before the next one is used.
      if (d.ScreenId() == 1606) d.Next();
      if (a == Y) d.Yes();
      else d.No();
    }
    EXPECT_EQ(d.ScreenId(), c.end) << c.what;
    for (int f : c.checked) EXPECT_TRUE(FieldChecked(f)) << c.what << " " << f;
  }
  // A business premises No with the unrelated clients test still passed from an earlier path.
  SetFieldChecked(826);
  d.Show(1609);
  d.No();
  EXPECT_EQ(d.ScreenId(), 1610);

  // The results test asks before it clears the answers of the later tests.
  SetFieldChecked(177);
  d.Show(1603);
  d.Answer(MsgResult::No);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 1603);
  EXPECT_TRUE(FieldChecked(177));
  // The declined attempt stayed on 1603, so Yes can be pressed again without showing the screen
  // anew.
  d.Answer(MsgResult::Yes);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 1610);
  EXPECT_TRUE(IsNull(177));
  EXPECT_TRUE(FieldChecked(1335));

  // Excluded: the details go.
  SetFieldVal(387, 500);
  SetFieldVal(131, 700);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 1701);
  EXPECT_TRUE(IsNull(387));
  EXPECT_TRUE(IsNull(131));
}

TEST_F(PersonalServicesIncomeScreensTest, TheMainBusinessActivity) {
  d.Show(1611);
  auto* combo = d.Screen()->findChild<QComboBox*>("cmbDescription");
  ASSERT_NE(combo, nullptr);
  ASSERT_GT(combo->count(), 1);
  // Index -1 leaves nothing selected, which is the state Next must refuse.
  combo->setCurrentIndex(-1);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 1611);
  EXPECT_NE(LastMessage().find("Description of main business or professional activity is required"), std::string::npos);
  combo->setCurrentIndex(1);
  // Read before Next, while the combo's screen is still the current one.
  const int code = combo->currentData().toInt();
  d.Next();
  EXPECT_EQ(d.ScreenId(), 1612);
  EXPECT_EQ(GetFieldType(984), dtNumeric);
  EXPECT_EQ(GetFieldInt(984), code);
  // 2128 holds the same code as 984, but as text that is five characters long even if the number
  // has fewer digits.
  EXPECT_EQ(GetFieldStr(2128).size(), 5u);
  EXPECT_EQ(std::stoi(GetFieldStr(2128)), code);
  EXPECT_EQ(GetFieldInt(381), 1);
}

TEST_F(PersonalServicesIncomeScreensTest, PaymentSummaries) {
  const std::string allColumns =
      "All columns (other than ABN) must be completed.\r\nIf no tax was withheld from this payment, \r\ndelete this "
      "payment from the table and enter it at the next screen";
  const std::string aboveHalf =
      "The amount you entered at 'Tax Withheld' cannot exceed 50% of the amount of income shown.\r\nPlease check your "
      "payment summary to ensure that you have entered the correct amounts,\r\nor check the amounts with the payer.";
  struct Case {
    std::vector<std::string> row;  // ABN, name, type, gross, tax
    std::string message;
  };
  // An empty message means the table was accepted. Tax of 500 on 1000 is exactly half and passes,
  // while 501 does not; a row with nothing but an ABN passes too.
  const Case cases[] = {
      {{"51824753556", "", "", "", ""}, ""},
      {{"", "Agency", "S", "1000", "500"}, ""},
      {{"", "Agency", "S", "1000", "501"}, aboveHalf},
      {{"", "Agency", "", "1000", "100"}, allColumns},
      {{"", "Agency", "V", "1000", ""}, allColumns},
  };
  for (const Case& c : cases) EXPECT_EQ(TryTable(1612, {c.row}), c.message) << c.row[1] << " " << c.row[4];

  EXPECT_EQ(TryTable(1612, {{"", "Client", "V - Voluntary agreement", "6000", "1200"},
                            {"", "Agency", "S", "10000", "2000"},
                            {"", "Shop", "N", "500", "232.50"},
                            {"", "Client two", "V", "1000", "100"}}),
            "");
  EXPECT_EQ(d.ScreenId(), 1613);
  // Gross and tax are summed by type: V gives 6000 + 1000 = 7000 and 1200 + 100 = 1300, with the
  // long and the short spelling of V counted together.
  const std::pair<int, Extended> sums[] = {{131, 7000}, {388, 1300}, {261, 10000}, {390, 2000}, {157, 500}, {389, 232.5L}};
  for (const auto& [field, amount] : sums) EXPECT_EQ(GetFieldVal(field), amount) << field;
}

TEST_F(PersonalServicesIncomeScreensTest, OtherIncomeDeductionsAndTheNetAmount) {
  EXPECT_EQ(TryTable(1613, {{"Client", ""}}), "All columns must be completed");
  EXPECT_EQ(TryTable(1613, {{"Client", "3000"}, {"Other client", "1500"}}), "");
  EXPECT_EQ(GetFieldVal(264), 4500);
  EXPECT_EQ(d.ScreenId(), 1614);

  EXPECT_EQ(TryTable(1614, {{"Subcontractor", "", "300"}}), "All columns must be completed");
  // These stand in for the totals of the payment table on 1612, which this test does not fill in.
  SetFieldVal(131, 7000);
  SetFieldVal(261, 10000);
  // Type A goes to 284 and type O to 372, where the zero row is accepted and adds nothing: 200 + 0
  // = 200.
  EXPECT_EQ(TryTable(1614, {{"Subcontractor", "A", "300"}, {"Travel", "O", "200"}, {"Phone", "O", "0"}}), "");
  EXPECT_EQ(GetFieldVal(284), 300);
  EXPECT_EQ(GetFieldVal(372), 200);
  EXPECT_EQ(d.ScreenId(), 1615);

  // Income before deductions: 7000 + 10000 + 4500 = 21500.
  EXPECT_EQ(ChildOfType<TTaxEdit>(d.Screen(), "TotalTaxEdit")->ValueText(), "21500");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 1701);
  // The net amount takes off both kinds of deduction: 21500 - 300 - 200 = 21000.
  EXPECT_EQ(GetFieldVal(387), 21000);
}

TEST_F(PersonalServicesIncomeScreensTest, ScreensKeepTheirControlsApart) {
  ExpectLaidOut({1601, 1602, 1603, 1604, 1605, 1606, 1607, 1608, 1609, 1610, 1611, 1612, 1613, 1614, 1615});
}

}  // namespace personalservicesincomescreenstest_cpp
}  // namespace ovix::shell
