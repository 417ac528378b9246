/*
 * Checks the named text variables and the way references such as <@TaxYear> are replaced in texts.
 * Values set with vtMarkup come from the program, and references inside them are expanded in turn;
 * values set without it are plain text, whose opening brackets are written out in words so they
 * cannot form markup. The variables are shared by the whole program, so the fixture clears them
 * before and after each test. Names are matched without regard to letter case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/TextVariables.h"

namespace ovix {
namespace textvariablestest_cpp {

class TextVariablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TVariableManager::ResetVariables();
    TVariableManager::SetVariable("@TaxYear", "2007", vtMarkup);
    TVariableManager::SetVariable("@LastYear", "2006", vtMarkup);
  }
  void TearDown() override { TVariableManager::ResetVariables(); }
};

TEST_F(TextVariablesTest, ExpandsReferences) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // A reference to an unknown name vanishes, while one that is never closed stays as typed. Other
  // tags such as <T1> and <.> pass through untouched, as does a lone ">".
  const Case cases[] = {
      {"The <@TaxYear> income year", "The 2007 income year"},
      {"The <@TAXYEAR> and <@taxyear>", "The 2007 and 2007"},
      {"<@LastYear>-<@TaxYear>", "2006-2007"},
      {"<@TaxYear><@NotSet>", "2007"},
      {"<@NotSet><@TaxYear>", "2007"},
      {"No reference to @TaxYear here", "No reference to @TaxYear here"},
      {"<T1>Bold<.> <@TaxYear>", "<T1>Bold<.> 2007"},
      {"Ends in <@TaxYear", "Ends in <@TaxYear"},
      {"<@TaxYear> then <@TaxYear", "2007 then <@TaxYear"},
      {"<@ TaxYear>", ""},  // nothing trimmed: the name looked up is "@ TaxYear"
      {"", ""},
      {"<@>", ""},
      {"a > b <@TaxYear>", "a > b 2007"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TVariableManager::ExpandVariables(c.text), c.expected) << c.text;
  }
}

TEST_F(TextVariablesTest, SetReplacesInPlaceAndEmptyRemoves) {
  TVariableManager::SetVariable("#ShowTagsOnForms", "1");
  // The name is found in spite of its small letters, and the entry keeps both its place and its
  // first spelling, as the list below shows.
  TVariableManager::SetVariable("@taxyear", "2008", vtMarkup);
  EXPECT_EQ(TVariableManager::GetVariable("@TaxYear"), "2008");
  EXPECT_EQ(TVariableManager::GetVariableList(),
            (std::vector<std::string>{"@TaxYear=2008", "@LastYear=2006", "#ShowTagsOnForms=1"}));

  // Setting an empty value takes the entry out, so an unset variable and an empty one read the
  // same.
  TVariableManager::SetVariable("@TAXYEAR", "");
  EXPECT_EQ(TVariableManager::GetVariable("@TaxYear"), "");
  EXPECT_EQ(TVariableManager::GetVariableList(),
            (std::vector<std::string>{"@LastYear=2006", "#ShowTagsOnForms=1"}));
  // Names after a removed one are still found.
  EXPECT_EQ(TVariableManager::GetVariable("#showtagsonforms"), "1");
  EXPECT_EQ(TVariableManager::ExpandVariables("<@LastYear>"), "2006");
}

TEST_F(TextVariablesTest, ValueMayHoldEqualsSign) {
  // The list joins name and value with an equals sign, so a value with more of them must still
  // come back whole.
  TVariableManager::SetVariable("#RequirementsURL", "https://example.test/?a=1&b=2");
  EXPECT_EQ(TVariableManager::GetVariable("#RequirementsURL"), "https://example.test/?a=1&b=2");
}

TEST_F(TextVariablesTest, SettingsAreNotExpanded) {
  TVariableManager::SetVariable("#EnableRequirements", "1");
  // A reference to a "#" name stays in the text with its brackets, unlike an unknown "@" name,
  // which disappears.
  EXPECT_EQ(TVariableManager::ExpandVariables("<#EnableRequirements>"), "<#EnableRequirements>");
}

TEST_F(TextVariablesTest, ProgramValuesExpandInTurn) {
  TVariableManager::SetVariable("@Span", "<@LastYear>-<@TaxYear>", vtMarkup);
  TVariableManager::SetVariable("@Outer", "year <T1><@Span><.>", vtMarkup);
  // <@Outer> brings in <@Span>, which brings in the two years; the <T1> and <.> around them
  // survive each step.
  EXPECT_EQ(TVariableManager::ExpandVariables("The <@Outer>."), "The year <T1>2006-2007<.>.");
  // A "<" left ahead of a value that begins with "@" makes a new reference.
  TVariableManager::SetVariable("@Half", "@TaxYear>", vtMarkup);
  // The first "<" is left over, the value "@TaxYear>" lands right after it, and the two together
  // read as <@TaxYear>, which becomes 2007.
  EXPECT_EQ(TVariableManager::ExpandVariables("<<@Half>"), "2007");
}

TEST_F(TextVariablesTest, SelfReferenceEnds) {
  struct Case {
    const char* name;
    const char* value;
  };
  // The three values come back the same, longer, or doubled each time they are expanded. Expansion
  // must end for all of them, and the doubling one would grow fastest without a bound.
  const Case cases[] = {
      {"@Loop", "<@Loop>"},
      {"@Grow", "x<@Grow>x"},
      {"@Double", "<@Double><@Double>"},
  };
  for (const auto& c : cases) {
    TVariableManager::SetVariable(c.name, c.value, vtMarkup);
    const std::string ref = std::string("<") + c.name + ">";
    const std::string out = TVariableManager::ExpandVariables("a " + ref + " b <@TaxYear>");
    // No reference may be left over, and the text on both sides must survive: " b 2007" is seven
    // characters long, so the reference after the loop was expanded too.
    EXPECT_EQ(out.find("<@"), std::string::npos) << c.name;
    EXPECT_EQ(out.substr(0, 2), "a ") << c.name;
    EXPECT_EQ(out.substr(out.size() - 7), " b 2007") << c.name;
  }
  // Two variables that name each other.
  TVariableManager::SetVariable("@Ping", "<@Pong>", vtMarkup);
  TVariableManager::SetVariable("@Pong", "<@Ping>", vtMarkup);
  EXPECT_EQ(TVariableManager::ExpandVariables("[<@Ping>]"), "[]");
}

TEST_F(TextVariablesTest, RunTimeValuesCannotInjectMarkup) {
  struct Case {
    const char* value;
    const char* expected;
  };
  // Each "<" becomes " less than " with a space on either side, which is why a value that begins
  // with one leaves two spaces after "Name:". The ">" is kept, as it opens nothing by itself.
  const Case cases[] = {
      {"Smith & Co", "Name: Smith & Co."},
      {"<J1064>Click me<.>", "Name:  less than J1064>Click me less than .>."},
      {"<@TaxYear>", "Name:  less than @TaxYear>."},
      {"a<b", "Name: a less than b."},
      {"@TaxYear>", "Name: @TaxYear>."},
  };
  for (const auto& c : cases) {
    // Leaving out the third argument makes the value plain text. Passing vtMarkup here would let
    // the value bring in links and references of its own.
    TVariableManager::SetVariable("@FundName", c.value);
    EXPECT_EQ(TVariableManager::ExpandVariables("Name: <@FundName>."), c.expected) << c.value;
    // Reading by name gives the value itself.
    EXPECT_EQ(TVariableManager::GetVariable("@FundName"), c.value);
  }
  // A plain value after a "<" never completes a reference.
  TVariableManager::SetVariable("@FundName", "@TaxYear>");
  // The same shape as <<@Half> above, but the value is plain, so the joined text is not read
  // again.
  EXPECT_EQ(TVariableManager::ExpandVariables("<<@FundName>"), "<@TaxYear>");
}

TEST_F(TextVariablesTest, LongTextsAndValues) {
  const std::string big(20000, 'x');
  TVariableManager::SetVariable("@Big", big);
  std::string text;
  for (int i = 0; i < 20; ++i) text += "<@Big>";
  // 20 references of 20,000 characters give 400,000, so no fixed buffer may cut the result short.
  EXPECT_EQ(TVariableManager::ExpandVariables(text).size(), 20 * big.size());
  std::string refs;
  // Whatever bound ends self reference must not stop a long text with many ordinary references.
  for (int i = 0; i < 3000; ++i) refs += "<@TaxYear>";
  const std::string out = TVariableManager::ExpandVariables(refs);
  EXPECT_EQ(out.find("<@"), std::string::npos);
  EXPECT_EQ(out.substr(0, 8), "20072007");
}

TEST(EscapeMarkupTest, EscapesOnlyTheOpeningBracket) {
  EXPECT_EQ(EscapeMarkup("a<b>c"), "a less than b>c");
  EXPECT_EQ(EscapeMarkup("plain"), "plain");
  EXPECT_EQ(EscapeMarkup(""), "");
}

}  // namespace textvariablestest_cpp
}  // namespace ovix
