/*
 * Tests the list of check messages and the table runner that fills it. A line is spread over three
 * parallel vectors (text, screen, help context) that share an index, so they have to grow and stop
 * growing together. Lines come in as plain text, from the message catalogue or from a failed rule,
 * and RunCheckTable picks the way for each row. The list, the form type and the field store are
 * global, so the fixture resets them around each test.
 */
#include "checking/CheckMessages.h"

#include <gtest/gtest.h>

#include "store/Currency.h"
#include "store/MessageBoxes.h"

#include "checking/CheckTable.h"
#include "checking/VRXEdit.h"
#include "store/FormType.h"
#include "support/Fakes.h"

namespace ovix {
namespace {

class CheckMessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    ResetValidationMessages();
  }
  void TearDown() override {
    ResetValidationMessages();
    // Some tests switch to form type 3, and others count on starting from 1.
    FormType = 1;
    FreeFieldStore();
  }
  testing::FakeDialogs dialogs;
};

TEST_F(CheckMessagesTest, TheListHoldsAtMostOneHundredLines) {
  for (int i = 0; i < 100; ++i) AddValidationMessage("line " + std::to_string(i), 200 + i, 1000 + i);
  ASSERT_EQ(ValidationMessages.size(), 100u);
  AddValidationMessage("one too many", 9999, 9999);
  EXPECT_EQ(ValidationMessages.size(), 100u);
  EXPECT_EQ(ValidationMessages[99], "line 99");
  EXPECT_EQ(ValidationScreenIds[99], 299);
  EXPECT_EQ(ValidationHelpContexts[99], 1099);
  EXPECT_EQ(ValidationScreenIds[0], 200);
}

TEST_F(CheckMessagesTest, LinesFromTheCatalogue) {
  struct Case {
    int resId, screen, help, alt;
    const char* label;
    const char* line;
  };
  // The code is padded to six characters before " - ". A nonzero `alt` selects another text, and
  // an empty label leaves out the brackets. An id without a text gives a line naming that id,
  // which is the alternative one if it was given (15999, not 5107).
  const Case cases[] = {
      {5116, 201, 99001700, 15401, "Resident", "V17    - You must answer the residency question (Resident)"},
      {5116, 201, 99001700, 0, "", "V17    - Mandatory field not present or complete"},
      {5139, 101, 99004101, 0, "Title/Sex", "V41A   - Title does not match sex code (Title/Sex)"},
      {5999, 201, 1, 0, "", "Res ID: 5999  ScreenID: 201"},
      {5107, 7701, 2, 15999, "x", "Res ID: 15999  ScreenID: 7701 (x)"},
  };
  for (const auto& c : cases) {
    ResetValidationMessages();
    AddValidationResMessage(c.resId, c.screen, c.help, c.alt, c.label);
    ASSERT_EQ(ValidationMessages.size(), 1u);
    EXPECT_EQ(ValidationMessages[0], c.line);
    EXPECT_EQ(ValidationScreenIds[0], c.screen);
    EXPECT_EQ(ValidationHelpContexts[0], c.help);
  }
}

TEST_F(CheckMessagesTest, RuleFailureLines) {
  AddRuleFailureMessage("V104A", 1801, 527);
  // Rule lines do not pad the code, and the doubled ampersand of the text is kept as it is.
  AddRuleFailureMessage("V2089A", 1802, 0);
  ASSERT_EQ(ValidationMessages.size(), 2u);
  EXPECT_EQ(ValidationMessages[0], "V104A - Fiscora ANZSIC code required ");
  EXPECT_EQ(ValidationMessages[1].substr(0, 9), "V2089A - ");
  EXPECT_NE(ValidationMessages[1].find("1,2 && 3"), std::string::npos);
  EXPECT_EQ(ValidationScreenIds[0], 1801);
  // The failure goes into the list only; no box is shown to the user.
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(CheckMessagesTest, HelpContextsOfEditCodes) {
  struct Case {
    const char* code;
    int help;
  };
  // For V codes the context is 99,000,000 + number * 100 + position of the letter, so V210M gives
  // 99,000,000 + 21,000 + 13 = 99021013. W starts from 98,000,000 and TE from 97,000,000. A code
  // with no number, another prefix or two letters at the end gives 0.
  const Case cases[] = {{"V7", 99000700},      {"V41A", 99004101},  {"V41B", 99004102}, {"V1211", 99121100},
                        {"V210M", 99021013},   {"W12", 98001200},   {"TE5009", 97500900}, {"V", 0},
                        {"X1", 0},             {"V12AB", 0},        {"", 0}};
  for (const auto& c : cases) EXPECT_EQ(HelpContextOfCode(c.code), c.help) << c.code;
  static_assert(ErrorHelpContext(41, 'A') == 99004101);
  static_assert(WarningHelpContext(501) == 98050100);
  static_assert(AdvisoryHelpContext(5009) == 97500900);
}

TEST_F(CheckMessagesTest, UnknownAddresses) {
  // Only the message spells the word in capitals: "Unknown" at the start of a longer address is
  // caught as well. The line takes the help context passed in, 611, rather than one worked out
  // from V210M.
  SetFieldStr(11, "Unknown street");
  SetFieldStr(13, "Sydney");
  CheckNotUnknown(11, 611, 203, "");
  CheckNotUnknown(13, 611, 203, "");
  ASSERT_EQ(ValidationMessages.size(), 1u);
  EXPECT_EQ(ValidationMessages[0], "V210M  - UNKNOWN is not a valid Address");
  EXPECT_EQ(ValidationHelpContexts[0], 611);
}

TEST_F(CheckMessagesTest, FormTypeChoosesTheScreen) {
  EXPECT_EQ(MedicareSurchargeScreenId(), 7501);
  CheckRow row;
  row.screen = 201;
  row.otherScreen = 101;
  EXPECT_EQ(CheckRowScreen(row), 201);
  FormType = 3;
  EXPECT_EQ(MedicareSurchargeScreenId(), 6001);
  EXPECT_EQ(CheckRowScreen(row), 101);
  // A zero in otherScreen means there is no second screen, so the row falls back to 201 even under
  // form type 3.
  row.otherScreen = 0;
  EXPECT_EQ(CheckRowScreen(row), 201);
}

TEST_F(CheckMessagesTest, TableRowsRunInOrderAndStepsAddNothing) {
  std::vector<int> order;
  CheckTable table;
  CheckRow a;
  a.code = "V7";
  a.resId = 5107;
  a.screen = 201;
  a.label = "A";
  a.condition = [&] { order.push_back(1); return true; };
  table.push_back(a);
  // A step runs in its place between the rows but adds no line, so it can prepare something for
  // the rows after it.
  table.push_back(CheckStep([&] { order.push_back(2); }));
  CheckRow b = a;
  b.code = "V41A";
  b.resId = 5139;
  b.label = "";
  b.condition = [&] { order.push_back(3); return false; };
  table.push_back(b);
  CheckRow c = a;
  c.code = "V9999";
  // Three things override what was copied from the first row: the given help context replaces the
  // one derived from the code, makeLabel replaces the label, and the printed code stays V7 because
  // it comes with message 5107, not from `code`.
  c.helpContext = 611;
  c.makeLabel = [] { return std::string("made"); };
  c.condition = [&] { order.push_back(4); return true; };
  table.push_back(c);
  CheckRow rule;
  rule.code = "V104A";
  // A row with a rule name has no condition of its own: the rule engine decides, and a line is
  // added when the rule fails.
  rule.rule = "V104A";
  rule.screen = 1801;
  table.push_back(rule);
  RunCheckTable(table);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
  ASSERT_EQ(ValidationMessages.size(), 2u);  // V104A passes on an empty return
  EXPECT_EQ(ValidationMessages[0], "V7     - Length of tag value exceeds maximum length (A)");
  EXPECT_EQ(ValidationHelpContexts[0], 99000700);
  EXPECT_EQ(ValidationMessages[1], "V7     - Length of tag value exceeds maximum length (made)");
  EXPECT_EQ(ValidationHelpContexts[1], 611);

  // A failing rule with and without a message of its own.
  SetFieldVal(285, 10);
  ResetValidationMessages();
  CheckRow own = rule;
  // With a message id the row prints that message, V408A, although the rule it runs is still
  // V104A.
  own.resId = 5590;
  own.code = "V408A";
  RunCheckTable({rule, own});
  ASSERT_EQ(ValidationMessages.size(), 2u);
  EXPECT_EQ(ValidationMessages[0], "V104A - Fiscora ANZSIC code required ");
  EXPECT_EQ(ValidationHelpContexts[0], 99010401);
  EXPECT_EQ(ValidationMessages[1].substr(0, 6), "V408A ");
  EXPECT_EQ(ValidationScreenIds[1], 1801);
}

// A check whose value does not read as it expects (an amount that is no number) adds
// nothing, and the rows after it still run.
TEST_F(CheckMessagesTest, ACheckThatCannotReadItsValueDoesNotEndTheTable) {
  CheckRow broken;
  broken.code = "V7";
  broken.resId = 5107;
  broken.screen = 201;
  broken.condition = [] { return StrToCurr("12,x") > Currency(); };
  CheckRow after = broken;
  after.code = "V17";
  after.resId = 5116;
  after.condition = [] { return true; };
  RunCheckTable({broken, after});
  ASSERT_EQ(ValidationMessages.size(), 1u);
  EXPECT_EQ(ValidationMessages[0].substr(0, 4), "V17 ");
  // A box the user was shown still ends the operation that asked for it.
  CheckRow aborting = broken;
  // The return type is written out because a body that only throws would be deduced as void, which
  // does not fit a condition returning bool.
  aborting.condition = []() -> bool { throw EAbort(); };
  EXPECT_THROW(RunCheckTable({aborting, after}), EAbort);
}

}  // namespace
}  // namespace ovix
