// The printed baby bonus claim, built as the print screen builds it from a return with a
// child in the baby bonus worksheet: the claim's two pages and, when the spouse transferred
// their eligibility to the claimant, the base year election and the transfer agreement.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "lodgment/VrxTestSupport.h"
#include "printing/PrintReport.h"
#include "printing/PrintTestSupport.h"
#include "support/DrawnPageCheck.h"
#include "printing/XReport.h"
#include "store/FieldStore.h"
#include "store/StartupSettings.h"
#include "store/TextVariables.h"
#include "store/Worksheets.h"
#include "support/Fakes.h"

namespace ovix {
namespace babybonuslayoutstest_cpp {

using lodgment::vrxtest::AddWorksheetRow;

// Jane Citizen's child, Anna Rose, born in May 2003: base year 2002 with a taxable income of
// $48,000 and a gross tax of $10,780. The eligibility answers: resident with legal
// responsibility and care, and the eligible person, for the whole claim period.
void Anna() {
  SetFieldStr(710, "Citizen");
  SetFieldStr(712, "Anna");
  SetFieldStr(713, "Rose");
  SetFieldStr(714, "10/05/2003");
  SetFieldStr(719, "2002");
  SetFieldVal(721, 48000);
  SetFieldVal(722, 10780);
  SetFieldChecked(745);
  SetFieldChecked(1101);
}

bool Holds(const std::vector<std::string>& texts, const std::string& part) {
  for (const auto& t : texts)
    if (t.find(part) != std::string::npos) return true;
  return false;
}

// The text drawn `step` texts after the label (the value of its box; an amount's box has
// its letter tag between the two). Empty when the label is not on the page.
std::string After(const std::vector<std::string>& texts, const std::string& label, std::size_t step = 1) {
  auto it = std::find(texts.begin(), texts.end(), label);
  if (it == texts.end() || static_cast<std::size_t>(texts.end() - it) <= step) return "(no " + label + ")";
  return *(it + static_cast<std::ptrdiff_t>(step));
}

constexpr const char* kStatus = "Child status (B: the child died before turning five)";
constexpr const char* kDays = "Number of eligible days, where fewer than the whole claim period";
constexpr const char* kTransferred = "Your spouse transferred eligibility to you";

struct Case {
  const char* name;
  std::function<void()> child;  // the row's fields beyond Anna's
  Extended taxableIncome;       // of the claim year, on the return
  std::string income;           // the claim year's income the claim prints
  std::string amount;           // the amount the claim prints, whole dollars
  std::string status;           // the child's status
  std::string days;             // the days of a varied claim period
  std::vector<std::string> shows;  // more texts of page 1
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class BabyBonusLayoutsTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    CreateFieldStore();
    ResetWorksheetState();
    InitTextVariables();
    SetFieldStr(1, "123456782");
    SetFieldStr(7, "CITIZEN");
    SetFieldStr(8, "JANE");
    SetFieldStr(576, "JANE");
    SetFieldStr(27, "15/03/1970");
    SetFieldStr(11, "1 MAIN ST");
    SetFieldStr(13, "SYDNEY");
    SetFieldStr(14, "NSW");
    SetFieldStr(15, "2000");
    SetFieldVal(1470, 999);  // an amount of an earlier estimate: the claim works its own out
  }
  void TearDown() override {
    CurrentReport.reset();
    FreeFieldStore();
  }
  static std::vector<std::string> Page(int page) { return testing::DrawnTexts(*CurrentReport, page); }
  static void PrintClaim() {
    PrintSelection items;
    items.set(piBabyBonus);
    BuildPrintReport(items, {});
    ASSERT_NE(CurrentReport, nullptr);
  }
  testing::FakeDialogs dialogs;
};

TEST_P(BabyBonusLayoutsTest, TheClaimShowsTheClaimantTheChildAndTheAmount) {
  const Case& c = GetParam();
  SetFieldVal(96, c.taxableIncome);
  AddWorksheetRow(18, 1, [&] {
    Anna();
    c.child();
  });
  PrintClaim();
  ASSERT_EQ(CurrentReport->PageCount(), 2) << "no election or agreement without a transfer";

  const auto page1 = Page(1);
  EXPECT_TRUE(Holds(page1, "2007 baby bonus claim"));
  EXPECT_EQ(After(page1, "Your tax file number"), "123456782");
  EXPECT_EQ(After(page1, "Your family name"), "CITIZEN");
  EXPECT_EQ(After(page1, "Your given names"), "JANE");
  EXPECT_EQ(After(page1, "Your date of birth"), "15/03/1970");
  EXPECT_EQ(After(page1, "Your postal address"), "1 MAIN ST");
  EXPECT_EQ(After(page1, "Family name"), "Citizen");
  EXPECT_EQ(After(page1, "Given name"), "Anna");
  EXPECT_EQ(After(page1, "Other given names"), "Rose");
  EXPECT_EQ(After(page1, "Date of birth"), "10/05/2003");
  EXPECT_EQ(After(page1, kStatus), c.status);
  EXPECT_EQ(After(page1, "Base year (the income year ended 30 June)"), "2002");
  EXPECT_EQ(After(page1, "Base year taxable income", 2), "48000");
  EXPECT_EQ(After(page1, "Base year gross tax", 2), "10780");
  EXPECT_EQ(After(page1, "Taxable income of 2006-2007", 2), c.income) << "the claim year's, from the return";
  EXPECT_EQ(After(page1, kDays), c.days);
  EXPECT_EQ(After(page1, "The baby bonus worked out from this claim", 2), c.amount)
      << "the amount worked out as the claim is printed, not one of an earlier estimate";
  for (const auto& text : c.shows) EXPECT_TRUE(Holds(page1, text)) << text;
  // The figures can be read: none is drawn in the white of the letter tag beside it.
  for (int p = 1; p <= CurrentReport->PageCount(); ++p) {
    const auto unreadable = testing::UnreadableTexts(testing::DrawnItems(*CurrentReport, p));
    EXPECT_TRUE(unreadable.empty()) << "page " << p << ": " << unreadable.size() << " texts, first " << unreadable.front();
  }

  const auto page2 = Page(2);
  EXPECT_EQ(After(page2, kTransferred), "") << "a claim of her own";
  EXPECT_TRUE(Holds(page2, "I declare that the information on this claim is true and correct"));

  // The child is saved back with what the amount was worked out from, and the amount kept.
  LoadWorksheetRow(18, 1);
  EXPECT_EQ(GetFieldStr(712), "Anna");
  EXPECT_EQ(FieldAsText(723), c.income);
  ResetWorkingFields();
  EXPECT_EQ(FieldAsText(1470), c.amount);
}

INSTANTIATE_TEST_SUITE_P(
    Claims, BabyBonusLayoutsTest,
    ::testing::Values(
        // Her income fell by 7/12: 7/12 of a fifth of the base year's tax, for a whole year.
        Case{"a whole year", [] {}, 20000, "20000", "1258", "", "", {}},
        // Legal responsibility and care for half of the year: 184 days of the 365.
        Case{"a claim period varied by a No answer",
             [] {
               ClearField(745);
               SetFieldChecked(746);
               SetFieldStr(1103, "01/07/2006");
               SetFieldStr(1104, "31/12/2006");
               ResetFieldAs(717, dtNumeric);
               SetFieldVal(717, 184);
             },
             20000, "20000", "635", "", "184", {"01/07/2006", "31/12/2006"}},
        // A child who died before five: the status B and every day from the start of the year.
        Case{"a child who died during the year", [] { SetFieldStr(716, "31/03/2007"); }, 20000, "20000", "1258", "B",
             "", {"31/03/2007"}},
        // A loss in the claim year counts as no income: the whole fifth of the base year's tax.
        Case{"a loss in the claim year", [] {}, -5000, "0", "2156", "", "", {}}),
    [](const ::testing::TestParamInfo<Case>& info) {
      std::string name;
      for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

// Jane transferred her eligibility to her husband John, who claims: the claim says so and
// names her, and her base year election and the agreement they both sign follow.
TEST_F(BabyBonusLayoutsTest, ATransferAddsTheElectionAndTheAgreement) {
  SetFieldStr(8, "JOHN");
  SetFieldStr(576, "JOHN");
  SetFieldStr(27, "14/02/1968");
  SetFieldVal(96, 30000);
  SetFieldVal(2004, 2003);
  SetFieldChecked(2005);
  AddWorksheetRow(18, 1, [] {
    Anna();
    SetFieldChecked(731);
    SetFieldStr(719, "2006");
    SetFieldVal(721, 60000);
    SetFieldVal(722, 13000);
    SetFieldStr(725, "CITIZEN");
    SetFieldStr(726, "JANE");
    SetFieldStr(737, "MARY");
    SetFieldStr(727, "15/03/1970");
    SetFieldChecked(728);
    SetFieldStr(729, "SMITH");
    SetFieldStr(735, "2003");
  });
  PrintClaim();
  ASSERT_EQ(CurrentReport->PageCount(), 4);

  const auto claim1 = Page(1);
  EXPECT_EQ(After(claim1, "Your given names"), "JOHN");
  // Half of the base year's $60,000, with its tax above $12,500: half of $2,500.
  EXPECT_EQ(After(claim1, "The baby bonus worked out from this claim", 2), "1250");

  const auto claim2 = Page(2);
  EXPECT_EQ(After(claim2, kTransferred), "X");
  EXPECT_EQ(After(claim2, "Spouse's family name"), "CITIZEN");
  EXPECT_EQ(After(claim2, "Spouse's given names"), "JANE MARY");
  EXPECT_EQ(After(claim2, "Spouse's date of birth"), "15/03/1970");
  EXPECT_EQ(After(claim2, "Previous surname"), "SMITH");
  EXPECT_EQ(After(claim2, "Your spouse's base year election"), "2003");
  EXPECT_EQ(After(claim2, "Your spouse transferred eligibility in their base year"), "X");

  const auto election = Page(3);
  EXPECT_TRUE(Holds(election, "2007 baby bonus base year election"));
  EXPECT_EQ(After(election, "The spouse who transfers eligibility", 2), "JANE MARY CITIZEN");
  EXPECT_EQ(After(election, "The child", 2), "Anna Rose Citizen");
  EXPECT_EQ(After(election, "Date of birth, or the date legal responsibility was gained"), "10/05/2003");
  EXPECT_EQ(After(election, "The base year I elect (the income year ended 30 June)"), "2003");

  const auto agreement = Page(4);
  EXPECT_TRUE(Holds(agreement, "2007 baby bonus transfer agreement"));
  EXPECT_EQ(After(agreement, "The eligible person who transfers eligibility"), "JANE MARY CITIZEN");
  EXPECT_EQ(After(agreement, "The spouse who receives it and claims"), "JOHN CITIZEN");
  EXPECT_EQ(After(agreement, "The claimant's tax file number"), "123456782");
  EXPECT_EQ(After(agreement, "The child"), "Anna Rose Citizen");
}

// Without a transfer the spouse's part of the claim stays empty, even when the row still
// holds the details of a transfer the claimant gave up.
TEST_F(BabyBonusLayoutsTest, AClaimOfHerOwnPrintsNoSpouse) {
  SetFieldVal(96, 20000);
  AddWorksheetRow(18, 1, [] {
    Anna();
    SetFieldStr(725, "FORMER");
    SetFieldStr(726, "SPOUSE");
    SetFieldStr(735, "2003");
  });
  PrintClaim();
  ASSERT_EQ(CurrentReport->PageCount(), 2);
  const auto claim2 = Page(2);
  EXPECT_EQ(After(claim2, "Spouse's family name"), "");
  EXPECT_EQ(After(claim2, "Spouse's given names"), "");
  for (int page : {1, 2}) {
    EXPECT_FALSE(Holds(Page(page), "FORMER")) << page;
    EXPECT_FALSE(Holds(Page(page), "SPOUSE")) << page;
  }
}

}  // namespace babybonuslayoutstest_cpp
}  // namespace ovix
