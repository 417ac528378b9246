/*
 * Tests two checks: one over the rows of lost payment summaries, one that holds the schedule's
 * payer list against the amounts on the form. A test fills numbered fields of a global field
 * store, runs a check and compares the codes it reported, in order. The row tests spoil a complete
 * row, so a reported code comes from the change; the schedule tests start from an empty store. The
 * store, the messages and FormType outlive a run, so they are rebuilt, emptied or put back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "checking/CheckFixtures.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "store/FieldStore.h"
#include "store/FormType.h"
#include "store/Worksheets.h"
#include "support/Fakes.h"

namespace ovix {
namespace paymentsummarycheckstest_cpp {

using checkfixtures::Codes;
using checkfixtures::Lines;
using checkfixtures::SetAmount;

// An expected code joins the edit code, the screen and the help number of one reported line, as in
// "V17 501 99001700". Their order counts, and an empty list means nothing may be reported.
struct Case {
  const char* what;
  std::function<void()> spoil;
  std::vector<std::string> codes;
};

// ---- the missing payment summary schedule ----

// A lost payment summary of a cafe in Sydney, with allowances, lump sums and an ETP.
void LostPaymentSummary() {
  SetFieldStr(710, "The cafe closed before it sent me the payment summary");
  SetFieldStr(711, "Jo Smith");
  SetFieldStr(712, "51824753556");
  const char* business[] = {"1 Main St", "", "Sydney", "NSW", "2000"};
  for (int i = 0; i < 5; ++i) {
    // An empty part is skipped, so field 714 stays unset; the index still advances, which puts the
    // postcode in field 713 + 4 = 717.
    if (*business[i]) SetFieldStr(713 + i, business[i]);
  }
  SetFieldStr(720, "Waiter");
  SetFieldStr(729, "01/07/2006");
  SetFieldStr(730, "30/06/2007");
  // The salary table test relies on this 12000 and on the 1500 in field 739; change either and its
  // payers stop matching.
  SetAmount(732, 12000);
  SetAmount(734, 500);
  SetAmount(739, 1500, dtCurrencyCnt);
}

class MissingPaymentSummaryChecksTest : public checkfixtures::WorksheetRowCheckTest {
 protected:
  MissingPaymentSummaryChecksTest() : WorksheetRowCheckTest(9, LostPaymentSummary, CheckMissingPaymentSummarySchedule) {}
};

TEST_F(MissingPaymentSummaryChecksTest, RowChecks) {
  const std::vector<Case> cases = {
      {"a complete row", [] {}, {}},
      {"no name employed under", [] { ClearField(711); }, {"V17 501 99001700"}},
      {"a name with a character outside the name set", [] { SetFieldStr(711, "Jo ~Smith"); }, {"V42 501 99004200"}},
      {"both dates no dates", [] {
         SetFieldStr(729, "31/02/2007");
         SetFieldStr(730, "soon");
       }, {"V11 501 99001100"}},
      {"a start without an end", [] { ClearField(730); }, {"V34B 501 99003402"}},
      {"a business address without its postcode", [] { ClearField(717); }, {"V210J 501 99021010"}},
      {"a state that is none", [] { SetFieldStr(716, "XYZ"); }, {"V35 501 99003500"}},
      {"a suburb with a digit", [] { SetFieldStr(715, "Sydney 2"); }, {"V210A 501 99021001"}},
      {"weekly earnings without their total", [] {
         // The complete row already has a total in 732, so setting 731 without clearing 732 would
         // not leave the total missing.
         SetAmount(731, 230);
         ClearField(732);
       }, {"V189A 501 99018901"}},
      {"tax on an ETP without the total tax", [] {
         SetAmount(738, 100, dtCurrencyCnt);
         ClearField(739);
       }, {"V189C 501 99018903"}},
      {"a test ABN on a real return", [] { SetFieldStr(712, "84111122223"); }, {"V1204 501 99120400"}},
      {"a test ABN on a test return", [] {
         SetFieldStr(712, "84111122223");
         SetFieldChecked(870);
       }, {}},
      {"an ABN of twelve digits", [] { SetFieldStr(712, "5 1824 7535 561"); }, {"V7 501 99000700"}},
  };
  for (const Case& c : cases) EXPECT_EQ(RunRow(c.spoil), c.codes) << c.what;
  // Lines() reads the latest run, so the case is run again after the loop. Comparing from the
  // first bracket leaves the wording before it unpinned.
  RunRow([] { ClearField(711); });
  EXPECT_EQ(Lines()[0].text.substr(Lines()[0].text.find('(')), "(Missing PAYG Schedule - Name taxpayer employed under)");
}

TEST_F(MissingPaymentSummaryChecksTest, DefaultNameAndRowsInTurn) {
  EXPECT_EQ(RunRow([] { SetFieldStr(710, "Worksheet No. 1"); }), std::vector<std::string>{});
  // The store is rebuilt to drop the row just tested, then two rows are added before a single pass
  // of the check.
  FreeFieldStore();
  CreateFieldStore();
  AddRow(1, [] { ClearField(711); });
  AddRow(2, [] { ClearField(729); });
  ResetValidationMessages();
  CheckMissingPaymentSummarySchedule();
  // Codes follow the row order: V17 from the nameless row 1, then V34A from row 2, which lacks its
  // start date.
  EXPECT_EQ(Codes(), (std::vector<std::string>{"V17 501 99001700", "V34A 501 99003401"}));
}

TEST_F(MissingPaymentSummaryChecksTest, EnteredZerosMustMatchAPayerOfTheSalaryTable) {
  auto zeros = [] {
    for (int f : {734, 735, 737, 738}) SetAmount(f, ZeroMarker);
  };
  struct Payer {
    const char* abn;
    const char* gross;
    const char* tax;
    bool matches;
  };
  const Payer payers[] = {
      {"51824753556", "12000", "1500.00", true},
      {"51824753556", "12000", "1500.004", true},  // the same to the cent
      {"51 824 753 556", "12000", "1500", false},  // the ABN as typed
      {"51824753556", "12000.01", "1500", false},  // the gross exactly
      {"51824753556", "12000", "1500.01", false},
  };
  for (const Payer& p : payers) {
    const auto codes = RunRow([&p, zeros] {
      zeros();
      // A payer takes eight cells: ABN in cell 0, gross in cell 2, tax in cell 6. The row brings
      // 12000 and 1500, so a tax of 1500.004 rounds to 1500.00 and matches, while 1500.01 gives
      // V179.
      SetFieldLst(404, std::make_unique<StringList>(StringList{p.abn, "Cafe", p.gross, "", "", "", p.tax, ""}));
    });
    EXPECT_EQ(codes, p.matches ? std::vector<std::string>{} : std::vector<std::string>{"V179 501 99017900"})
        << p.abn << " " << p.gross << " " << p.tax;
  }
  // With the amounts left empty the row is not held against the table at all.
  EXPECT_EQ(RunRow([] { ClearField(734); }), std::vector<std::string>{});
}

// ---- the payment summary schedule ----

class PaymentSummaryScheduleChecksTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateFieldStore(); }
  void TearDown() override {
    // FormType is global and the last test sets it to 5, which would otherwise carry over into
    // later tests.
    FormType = 1;
    ResetValidationMessages();
    FreeFieldStore();
  }
  std::vector<std::string> Run(const std::function<void()>& fill) {
    FreeFieldStore();
    CreateFieldStore();
    fill();
    // Emptied after the fill, so that Codes() returns just what the check itself reports.
    ResetValidationMessages();
    CheckPaymentSummarySchedule();
    return Codes();
  }
  // A business payer row: ABN, name, type, gross and tax withheld.
  static void BusinessPayer(const char* abn, const char* name, const char* type, const char* gross, const char* tax) {
    // The list is flat, with seven cells to a payer, so row n starts at cell 7n. The two empty
    // cells must stay, or gross and tax would move out of cells 5 and 6.
    StringList& list = ListFieldStrings(592);
    for (const char* cell : {abn, name, type, "", "", gross, tax}) list.push_back(cell);
  }
  testing::FakeDialogs dialogs;
};

TEST_F(PaymentSummaryScheduleChecksTest, SoleTraderPasses) {
  EXPECT_EQ(Run([] {
              checkfixtures::FillPersonalDetails();
              checkfixtures::FillSoleTrader();
            }),
            std::vector<std::string>{});
}

TEST_F(PaymentSummaryScheduleChecksTest, ScheduleAgainstTheForm) {
  const std::vector<Case> cases = {
      {"gross payments without an ABN but no payer", [] { SetAmount(285, 1000); },
       {"V1372A 1701 99137201", "V1560A 1701 99156001"}},
      {"PSI tax withheld without a schedule", [] { SetAmount(388, 50); }, {"V1582 1701 99158200", "V1609A 1701 99160901"}},
      {"tax withheld exactly half the gross",
       [] {
         BusinessPayer("51824753556", "BUILDCO PTY LTD", "V - Voluntary agreement", "1000", "500");
         SetAmount(288, 1000);
         SetAmount(166, 500);
       },
       {}},
      {"a cent more than half",
       [] {
         // Half of 1000 is 500, which the case above accepts; 500.01 is the first cent beyond it.
         BusinessPayer("51824753556", "BUILDCO PTY LTD", "V - Voluntary agreement", "1000", "500.01");
         SetAmount(288, 1000);
         SetAmount(166, 500.01L);
       },
       {"V1410B 1701 99141002"}},
      {"no-ABN tax on the form within a cent of the schedule",
       [] {
         BusinessPayer("", "CASH JOBS", "N - No ABN quoted", "1000", "100.00");
         SetAmount(285, 1000);
         SetAmount(165, 100.004L);
       },
       {}},
      {"no-ABN tax on the form a cent off",
       [] {
         BusinessPayer("", "CASH JOBS", "N - No ABN quoted", "1000", "100.00");
         SetAmount(285, 1000);
         // A difference of 0.006 is enough for V1563A: 100.006 rounds to 100.01, while 100.004
         // above rounds to the schedule's 100.00. The tolerance is therefore less than a full
         // cent.
         SetAmount(165, 100.006L);
       },
       {"V1563A 1701 99156301"}},
      {"a payment type the schedule does not know",
       [] {
         BusinessPayer("51824753556", "BUILDCO PTY LTD", "X - Other", "1000", "100");
       },
       {"V35 1701 99003500"}},
      {"a payer name with a character outside the name set",
       [] {
         BusinessPayer("51824753556", "BUILDCO ~ CO", "V - Voluntary agreement", "1000", "100");
         SetAmount(288, 1000);
         SetAmount(166, 100);
       },
       {"V42 1701 99004200"}},
      {"attributed PSI tax off the entity's table",
       [] {
         // The gross of 2000 agrees with field 386, so the code comes from the tax alone: 500 in
         // the table against 600 in field 385.
         SetFieldLst(102, std::make_unique<StringList>(StringList{"", "Consulting Pty Ltd", "2000", "500"}));
         SetAmount(386, 2000);
         SetAmount(385, 600);
       },
       {"V1612A 1701 99161201"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Run(c.spoil), c.codes) << c.what;

  Run([] {
    BusinessPayer("", "CASH JOBS", "N - No ABN quoted", "1000", "100.00");
    SetAmount(285, 1000);
    SetAmount(165, 100.5L);
  });
  // This label drops trailing zeros, giving 100 and 100.5, unlike the V1563D label in the next
  // test, which keeps two decimals.
  EXPECT_EQ(Lines()[0].text.substr(Lines()[0].text.find('(')), "(Schedule: 100   Form:100.5)");
}

TEST_F(PaymentSummaryScheduleChecksTest, ForeignResidentWithholdingAndOtherForms) {
  Run([] {
    // One payer trips two checks: 1001 is more than half of 2000, and it differs from the 1000
    // entered on the form in field 2043.
    BusinessPayer("51824753556", "OVERSEAS CO", "F - Foreign resident withholding", "2000", "1001");
    SetAmount(2038, 2000);
    SetAmount(2043, 1000);
  });
  const std::vector<checkfixtures::Line> lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "V1410E - Amount withheld - Foreign Resident Withholding is incorrect");
  EXPECT_EQ(lines[0].help, 4999906);
  EXPECT_EQ(lines[1].text.substr(0, 6), "V1563D");
  EXPECT_EQ(lines[1].help, 333371);
  EXPECT_EQ(lines[1].text.substr(lines[1].text.find('(')), "(Schedule: 1001.00   Form:1000.00)");

  Run([] { SetAmount(2039, 300); });
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(Lines()[0].text, "V1560E - Gross payments subject to foreign resident withholding is incorrect ");
  EXPECT_EQ(Lines()[0].help, 99156003);

  FormType = 5;
  EXPECT_EQ(Run([] { SetAmount(286, 1000); }), (std::vector<std::string>{"V1526D 501 99152604"}));
}

}  // namespace paymentsummarycheckstest_cpp
}  // namespace ovix
