/*
 * Tests the edit rule engine from its rule text up to running a rule. The text is a flat list of
 * lines, five to a rule, which the engine looks up by name and filters by the form codes on the
 * last of the five. RunRule then calls the function registered for the name, and that function
 * reads the field store through three-letter tags. A true result means the edit fails. Problems go
 * to message boxes, which FakeDialogs records, so many tests also check that no box was shown.
 */
#include "checking/VRXEdit.h"
#include "store/Dates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "store/Dates.h"
#include "support/Fakes.h"

namespace ovix {
namespace {

using testing::FakeDialogs;

class VRXEditTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateFieldStore(); }
  void TearDown() override { FreeFieldStore(); }
  FakeDialogs dialogs;
};

TEST_F(VRXEditTest, RuleTextHoldsEveryRuleInOrder) {
  TVRXEdit engine(1);
  // 1777 rules of five lines make 8885; seven empty lines and the closing "Selected Forms" line
  // bring the list to 8893.
  ASSERT_EQ(engine.Rules.size(), 8893u);
  EXPECT_EQ(engine.Rules[0], "V1");
  EXPECT_EQ(engine.Rules[5 * 1776], "V2091");
  for (int i = 5 * 1777; i < 5 * 1777 + 7; ++i) EXPECT_EQ(engine.Rules[i], "") << i;
  EXPECT_EQ(engine.Rules.back().rfind("Selected Forms: ", 0), 0u);

  int automatic = 0, empty = 0;
  for (int k = 0; k < 1777; ++k) {
    TVRXRuleInfo info;
    // ReadRule takes the index of a rule's first line, not the number of the rule, hence 5 * k.
    engine.ReadRule(5 * k, info);
    ASSERT_EQ(info.Name[0], 'V') << k;
    const std::string& flag = engine.Rules[5 * k + 1];
    automatic += flag == "Y";
    empty += flag.empty();
    for (int line = 2; line <= 4; ++line) EXPECT_EQ(engine.Rules[5 * k + line].back(), ' ') << info.Name;
  }
  // The two counts add up to 1777, so the flag line holds either Y or nothing.
  EXPECT_EQ(automatic, 1744);
  EXPECT_EQ(empty, 33);
}

TEST_F(VRXEditTest, NamesAreExpandedFromTheirRanges) {
  TVRXEdit engine(1);
  std::vector<std::string> names;
  for (int k = 0; k < 1777; ++k) names.push_back(engine.Rules[5 * k]);
  // Gives the position of a name, or the size of the list if it is missing, which is how absence
  // is tested below.
  auto at = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
  // "V1-V9, V10B, V11-V15": numbers without letters, then the lettered one.
  EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 11),
            (std::vector<std::string>{"V1", "V2", "V3", "V4", "V5", "V6", "V7", "V8", "V9", "V10B", "V11"}));
  // "V53A/B/C/F/G/H/I/J" and "V374A-L".
  EXPECT_EQ(at("V53C") + 1, at("V53F"));
  // Twelve letters without a gap, so the last is eleven places after the first.
  EXPECT_EQ(at("V374L") - at("V374A"), 11);
  EXPECT_EQ(at("V53D"), static_cast<long>(names.size()));
  EXPECT_EQ(at("V16"), static_cast<long>(names.size()));
}

TEST_F(VRXEditTest, FormCodesAreFoundAsSubstrings) {
  struct Case {
    const char* line;
    TFormTypeSet set;
  };
  const Case cases[] = {
      {"AI EI SI ", (1u << 0) | (1u << 1) | (1u << 3) | (1u << 13)},
      {"FQ ", 1u << 1},
      {"CR SC ", 1u << 13},
      {"FS", (1u << 1) | (1u << 11)},
      // One-letter codes also match inside two-letter ones: "A" in "GA", "B" in "GB".
      {"GA", (1u << 8) | (1u << 1) | (1u << 13)},
      {"GB", (1u << 9) | (1u << 1)},
      {"EC EF ET ", (1u << 4) | (1u << 5) | (1u << 6)},
      {"EP", (1u << 7) | (1u << 1)},
      {"FX IV SS", (1u << 12) | (1u << 2) | (1u << 11)},
      {"", 0},
  };
  for (const auto& c : cases) {
    // Starts with every bit set, so a parser that only added bits to the set would fail, above all
    // on the empty line.
    TFormTypeSet set = 0xFFFF;
    TCustomVRXEdit::ParseFormTypes(c.line, set);
    EXPECT_EQ(set, c.set) << '"' << c.line << '"';
  }
}

TEST_F(VRXEditTest, ApplicableRulesOfTheIndividualReturn) {
  TVRXEdit engine(1);
  TVRXRuleInfoArray rules;
  engine.GetApplicableRules(rules);
  EXPECT_EQ(rules.size(), 1068u);
  EXPECT_EQ(rules.front().Name, "V1");
  // The codes of V1987 are "CR SC ", which set bit 13 alone, so it cannot apply to form type 1.
  EXPECT_TRUE(std::none_of(rules.begin(), rules.end(), [](const TVRXRuleInfo& r) { return r.Name == "V1987"; }));

  // A form type past the last bit of the set matches no rule. The array still holds the 1068 rules
  // from above, so this also shows that it is emptied first.
  TVRXEdit beyond(16);
  beyond.GetApplicableRules(rules);
  EXPECT_TRUE(rules.empty());
}

TEST_F(VRXEditTest, ImplementedRulesCarryTheirMessagesAndCodes) {
  TVRXEdit engine(1);
  auto names = TVRXEdit::ImplementedRuleNames();
  EXPECT_EQ(names.size(), 84u);
  // A function registered under a name the rule text lacks could not be found at run time, so each
  // name must resolve both ways.
  for (const auto& n : names) {
    TVRXRuleInfo info;
    ASSERT_TRUE(engine.FindRule(n, info)) << n;
    EXPECT_TRUE(engine.IsRuleImplemented(n)) << n;
  }
  struct Case {
    const char* name;
    const char* message;
    const char* codes;
  };
  const Case cases[] = {
      {"V104A", "Fiscora ANZSIC code required ", "AI EI SI "},
      {"V1658E", "Capital allowances schedule not required ", "BL EC EI EP ET SI "},
      {"V1987", "Spouses TFN cannot have the same individual TFN. ", "CR SC "},
      {"V1984E", "Activity 2 - Year is not required. ", "AI EI SI "},
      {"V2053", "Payer number does not start at 1 or is not sequential ", "FB FE "},
      // "&" comes out doubled.
      {"V2089A",
       "Total primary production and non-primary production deferred losses can not be less than the total Net "
       "loss (Activities 1,2 && 3) at item P9 ",
       "AI EI SI "},
  };
  for (const auto& c : cases) {
    // The starting value would survive a failed lookup and show up in the comparison.
    std::string message = "unchanged";
    engine.GetRuleMessage(c.name, message);
    EXPECT_EQ(message, c.message) << c.name;
    TVRXRuleInfo info;
    ASSERT_TRUE(engine.FindRule(c.name, info));
    // Finds the line of the name itself; the form codes are four lines further on.
    int line = static_cast<int>(std::find(engine.Rules.begin(), engine.Rules.end(), c.name) - engine.Rules.begin());
    EXPECT_EQ(engine.Rules[line + 4], c.codes) << c.name;
  }
  TVRXRuleInfo info;
  engine.FindRule("V1897", info);
  EXPECT_EQ(info.Text, "(^IIL + ^IGE > 0) and ^IGD = NULL ");
  EXPECT_TRUE(info.Automatic);
  // V9 is in the rule text but has no function, which the tests below rely on when they provoke
  // the "not implemented" box or supply a function of their own.
  EXPECT_FALSE(engine.IsRuleImplemented("V9"));
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(VRXEditTest, RunRuleReportsProblemsThroughBoxes) {
  TVRXEdit engine(1);
  // V1987 applies only to other forms: no function runs, no box.
  EXPECT_FALSE(engine.RunRule("V1987"));
  EXPECT_TRUE(dialogs.shown.empty());

  // A rule that applies but has no function gives one box and counts as passed.
  EXPECT_FALSE(engine.RunRule("V9"));
  ASSERT_EQ(dialogs.Texts(), std::vector<std::string>{"VRX Edit function not implemented: V9"});
  EXPECT_EQ(dialogs.shown[0].icon, platform::MsgIcon::Error);
  EXPECT_EQ(dialogs.shown[0].caption, "Ovix 2007");

  dialogs.shown.clear();
  // An unknown name gives two boxes, one from the lookup and one from RunRule.
  EXPECT_FALSE(engine.RunRule("V12345"));
  EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{
                                 "The following edit does not exist among the VRX edit rules: V12345",
                                 "VRX Edit not found: V12345"}));

  // Names are compared exactly.
  dialogs.shown.clear();
  EXPECT_FALSE(engine.RunRule("v104a"));
  EXPECT_EQ(dialogs.shown.size(), 2u);

  dialogs.shown.clear();
  // ForceResult turns each answer into true but does not silence the boxes: none for V104A, one
  // for V9 and two for V12345 make three.
  engine.ForceResult = true;
  EXPECT_TRUE(engine.RunRule("V9"));
  EXPECT_TRUE(engine.RunRule("V104A"));
  EXPECT_TRUE(engine.RunRule("V12345"));
  EXPECT_EQ(dialogs.shown.size(), 3u);
}

TEST_F(VRXEditTest, RulesApplyOnlyToFormTypesUpTo15) {
  // Whether a rule applies is settled before its function is looked for, so even a rule without
  // one would end here without a box.
  TVRXEdit beyond(16);
  beyond.ForceResult = false;
  EXPECT_FALSE(beyond.RunRule("V1"));
  EXPECT_FALSE(beyond.RunRule("V104A"));
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(VRXEditTest, MessageOfAnUnknownRuleKeepsTheOldText) {
  TVRXEdit engine(1);
  std::string message = "kept";
  engine.GetRuleMessage("V0", message);
  EXPECT_EQ(message, "kept");
  EXPECT_EQ(dialogs.Texts(),
            std::vector<std::string>{"The following edit does not exist among the VRX edit rules: V0"});
}

TEST_F(VRXEditTest, TagsResolveThroughTheFieldTagTable) {
  TVRXEdit engine(1);
  struct Case {
    const char* tag;
    int number;
  };
  const Case cases[] = {{"AAD", 1}, {"aad", 1}, {"CZD", 2}, {"AQE", 3}, {"ABQ", 27}, {"IKM", 2037}, {"GAY", 1339},
                        {"ILY", 2075}, {"IOI", 2217}, {"AMP", 7}};
  // Tags are matched without regard to case, as AAD and aad show.
  for (const auto& c : cases) EXPECT_EQ(engine.TagToField(c.tag), c.number) << c.tag;
  // TagToField throws for an unknown tag, whereas FieldOfTag, used further down, answers 0.
  try {
    engine.TagToField("ZZZ");
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Can't convert Tag to Field. Tag=ZZZ");
  }
  EXPECT_THROW(engine.TagToField(""), std::runtime_error);
}

// A rule whose function names a tag the table lacks reads it as absent and runs to its
// end; the check pass goes on without a box.
class EngineWithUnknownTags : public TVRXEdit {
 public:
  EngineWithUnknownTags() : TVRXEdit(1) {}
  // Supplies a function for V9 only and leaves the other names to the base class, so the normal
  // path through RunRule is what gets tested.
  std::function<bool()> GetRuleMethod(const std::string& name) override {
    // Fails when the unknown tag reads as absent and the known one holds data.
    if (name == "V9") return [this] {
      // Filled beforehand to show that TagText clears its output for an unknown tag instead of
      // leaving it alone.
      std::string text = "stale";
      TagText("QQQ", text);
      return TagAmount("QQQ") == 0 && TagIsNull("QQQ") && TagNullOrZero("QQQ") && !TagChecked("QQQ") &&
             TagNotChecked("QQQ") && TagDate("QQQ") == 0 && text.empty() && !AnyItemFilled({"QQQ"}) &&
             !TagIsNull("ACY");
    };
    return TVRXEdit::GetRuleMethod(name);
  }
};

TEST_F(VRXEditTest, AnUnknownTagReadsAsAbsentAndTheRuleRunsOn) {
  EngineWithUnknownTags engine;
  // Field 65 is still empty, so the last condition is false and the rule passes. Once it holds
  // data the result is true, which proves that the conditions on the unknown tag hold as well.
  EXPECT_FALSE(engine.RunRule("V9"));
  SetFieldVal(65, 10);  // ACY
  EXPECT_TRUE(engine.RunRule("V9"));
  EXPECT_TRUE(dialogs.Texts().empty());
  EXPECT_EQ(engine.FieldOfTag("QQQ"), 0);
  EXPECT_EQ(engine.FieldOfTag("acy"), 65);
}

// A rule that still throws is reported and counts as passed.
class EngineWithThrowingRule : public TVRXEdit {
 public:
  EngineWithThrowingRule() : TVRXEdit(1) {}
  std::function<bool()> GetRuleMethod(const std::string& name) override {
    if (name == "V9") return [this] { return TagToField("QQQ") > 0; };
    return TVRXEdit::GetRuleMethod(name);
  }
};

TEST_F(VRXEditTest, ARuleThatThrowsIsShownAndPasses) {
  EngineWithThrowingRule engine;
  // The exception stops inside RunRule: its text becomes the box and the rule counts as passed, so
  // a pass over many rules can go on.
  EXPECT_FALSE(engine.RunRule("V9"));
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Can't convert Tag to Field. Tag=QQQ"});
  engine.ForceResult = true;
  EXPECT_TRUE(engine.RunRule("V9"));
}

TEST_F(VRXEditTest, TagOperationsReadTheStore) {
  TVRXEdit engine(1);
  SetFieldVal(65, 12.34567L);  // ACY
  // Amounts come back as whole ten-thousandths, rounded: 12.34567 becomes 123456.7 and then
  // 123457.
  EXPECT_EQ(engine.TagAmount("ACY"), 123457);
  SetFieldVal(67, 0.0011L);  // ADG: an entered zero
  // The marker for an entered zero reads as 0, not as the 11 that scaling 0.0011 would give. The
  // field still counts as answered, so TagIsNull is false while TagNullOrZero is true.
  EXPECT_EQ(engine.TagAmount("ADG"), 0);
  EXPECT_FALSE(engine.TagIsNull("ADG"));
  EXPECT_TRUE(engine.TagNullOrZero("ADG"));
  EXPECT_TRUE(engine.TagNullOrZero("AEP"));
  EXPECT_EQ(engine.SumTags({"ACY", "ADG", "AEP"}), 123457);
  SetFieldStr(27, "1/7/1950");
  // Dates are read day first. One that does not exist, such as 31 February, gives 0 just as an
  // unknown tag does.
  EXPECT_EQ(engine.TagDate("ABQ"), dates::EncodeDate(1950, 7, 1));
  SetFieldStr(27, "31/2/1950");
  EXPECT_EQ(engine.TagDate("ABQ"), 0);
  // The list may mix field numbers and tags. Field 99 is empty, so the tag beside it decides the
  // answer.
  EXPECT_TRUE(engine.AnyItemFilled({99, "ACY"}));
  EXPECT_FALSE(engine.AnyItemFilled({99, "AEP"}));
  EXPECT_EQ(TCustomVRXEdit::WorksheetRowCount(13), 0);
}

TEST_F(VRXEditTest, TheProgramWideEngineIsCreatedOnce) {
  // Drops any engine an earlier test created, so that the next call has to build one; the call
  // after that must return the same object.
  RuleEngine.reset();
  TVRXEdit& first = EnsureRuleEngine();
  EXPECT_EQ(first.EngineFormType, 1);
  EXPECT_EQ(&EnsureRuleEngine(), &first);
  EXPECT_TRUE(first.CheckSchedulePresent);
  EXPECT_FALSE(first.ForceResult);
}

}  // namespace
}  // namespace ovix
