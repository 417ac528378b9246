/*
 * Checks the interview's numbering and presentation rules by calling them directly, with no window
 * built. Most tests walk a table of cases. Rules that rewrite a section or sub-screen through a
 * reference get local copies, so the row still holds its starting point for the failure message.
 * No state is shared between the tests, so their order does not matter.
 */
#include "shell/InterviewRules.h"

#include <gtest/gtest.h>

namespace ovix::shell {
namespace {

// A starting position and the position expected after the rule. A screen number is section * 100 +
// sub, so 79/100 is the same number as 80/0.
struct Move {
  int section, sub;
  int wantSection, wantSub;
};

TEST(InterviewRulesTest, TheCycleOverflowsToTheNextSection) {
  const Move cases[] = {
      {14, 4, 14, 4},   // the last sub-screen of its section
      {14, 5, 15, 1},   // one past it
      {82, 22, 82, 21}, // the last section keeps its last screen
      {82, 90, 82, 21},
      {79, 100, 80, 1}, // 7999 + 1 would be screen 8000: it moves on to 8001
      {20, 98, 20, 98},
      {21, 30, 21, 30}, // the capital gains module's second range is left alone
      {21, 24, 21, 24},
      {23, 21, 24, 1}, {13, 25, 13, 25}, {13, 26, 14, 1},
  };
  // Section 79 needs more than a "sub greater than last" test: its table entry is 100, so that
  // test alone would leave 79/100 in place instead of moving it to 80/1.
  for (const auto& c : cases) {
    int s = c.section, sub = c.sub;
    ApplyCycleOverflow(s, sub);
    EXPECT_EQ(s, c.wantSection) << c.section << "/" << c.sub;
    EXPECT_EQ(sub, c.wantSub) << c.section << "/" << c.sub;
  }
}

TEST(InterviewRulesTest, NextNamesTheFollowingSectionFromSections20And21) {
  const Move cases[] = {
      {20, 102, 21, 3}, {20, 99, 21, 1}, {21, 100, 22, 1}, {21, 25, 22, 1},  // no negative sub-screens
      {14, 5, 15, 1},   {82, 22, 82, 21}, {79, 100, 80, 1}, {80, 2, 81, 1},
  };
  // From section 20 the excess carries over: 102 - 99 gives 21/3, while 99 would give 0 and is
  // raised to 1. From section 21, sub-screen 25 already moves on to 22/1.
  for (const auto& c : cases) {
    int s = c.section, sub = c.sub;
    ApplyNextOverflow(s, sub);
    EXPECT_EQ(s, c.wantSection) << c.section << "/" << c.sub;
    EXPECT_EQ(sub, c.wantSub) << c.section << "/" << c.sub;
  }
}

TEST(InterviewRulesTest, EmptySectionsArePassedOver) {
  // A section that has screens maps to itself; an empty one maps to the next that has some, so 29
  // and 33 both give 35.
  const int cases[][2] = {{28, 28}, {29, 35}, {33, 35}, {59, 61}, {60, 61}, {61, 61}, {82, 82}};
  for (const auto& c : cases) EXPECT_EQ(SkipEmptySections(c[0]), c[1]) << c[0];
}

TEST(InterviewRulesTest, TheTableHasEverySection) {
  EXPECT_EQ(SectionLastSubScreen[0], 53);
  EXPECT_EQ(SectionLastSubScreen[20], 98);
  EXPECT_EQ(SectionLastSubScreen[79], 100);
  EXPECT_EQ(SectionLastSubScreen[82], 21);
  // Section numbers outside the table get 99 from the function; indexing the array directly has no
  // such fallback.
  EXPECT_EQ(LastSubScreenOf(83), 99);
  EXPECT_EQ(LastSubScreenOf(-1), 99);
}

TEST(InterviewRulesTest, PrevRemapsAndBabyBonusCodes) {
  // Each remap is a single step: 54 gives 52 and must not run on through the 52 row to 51.
  const int s79[][2] = {{52, 51}, {54, 52}, {55, 52}, {57, 56}, {59, 51}, {60, 51}, {63, 60}, {58, 58}, {69, 69}};
  for (const auto& c : s79) {
    int sub = c[0];
    RemapPrevSection79(sub);
    EXPECT_EQ(sub, c[1]) << c[0];
  }
  // The section is passed by reference too, because 82/17 goes back into section 81.
  const Move s82[] = {{82, 4, 82, 3}, {82, 8, 82, 5}, {82, 13, 82, 4}, {82, 17, 81, 3}, {82, 6, 82, 6}};
  for (const auto& c : s82) {
    int s = c.section, sub = c.sub;
    RemapPrevSection82(s, sub);
    EXPECT_EQ(s, c.wantSection);
    EXPECT_EQ(sub, c.wantSub) << c.sub;
  }
  EXPECT_EQ(BabyBonusSubScreen(1), 71);
  EXPECT_EQ(BabyBonusSubScreen(107), 87);
  // Codes without a sub-screen give an empty optional, so test the result before using it.
  EXPECT_FALSE(BabyBonusSubScreen(6).has_value());
  EXPECT_FALSE(BabyBonusSubScreen(0).has_value());
}

TEST(InterviewRulesTest, SectionPresentation) {
  struct Case {
    int section, sub;
    bool setup;
    // Empty is distinct from mode 0: 13/0 expects no mode, 13/2 expects mode 0.
    std::optional<int> mode;
    ButtonState button;
    std::optional<TitleColour> colour;
  };
  // The button cannot be derived from the mode: 79/10 has mode 3 with the button disabled, 82/5
  // mode 0 with it enabled.
  const Case cases[] = {
      {0, 1, false, 2, ButtonState::Disabled, TitleColour::WelcomeGreen},
      {0, 3, false, 1, ButtonState::Disabled, TitleColour::WelcomeGreen},
      {2, 1, true, 3, ButtonState::Enabled, TitleColour::WelcomeGreen},
      {2, 1, false, 0, ButtonState::Disabled, TitleColour::WelcomeGreen},
      {13, 1, true, 3, ButtonState::Enabled, TitleColour::IncomeOrange},
      {13, 2, true, 0, ButtonState::Disabled, TitleColour::IncomeOrange},
      {13, 0, true, std::nullopt, ButtonState::Unchanged, TitleColour::IncomeOrange},
      {22, 0, true, 0, ButtonState::Disabled, TitleColour::IncomeOrange},
      {31, 1, true, std::nullopt, ButtonState::Unchanged, std::nullopt},
      {36, 1, true, 3, ButtonState::Enabled, TitleColour::DeductionGreen},
      {51, 2, true, 0, ButtonState::Disabled, TitleColour::LossPurple},
      {57, 6, true, 3, ButtonState::Enabled, TitleColour::OffsetBlue},
      {73, 2, true, 0, ButtonState::Disabled, TitleColour::Teal},
      {73, 4, true, 3, ButtonState::Enabled, TitleColour::Olive},
      {78, 5, true, 9, ButtonState::Unchanged, TitleColour::FamilyBlue},
      {79, 3, true, 0, ButtonState::Disabled, TitleColour::FamilyBlue},
      {79, 10, true, 3, ButtonState::Disabled, TitleColour::OffsetBlue},
      {80, 1, true, 3, ButtonState::Enabled, TitleColour::OffsetBlue},
      {82, 5, true, 0, ButtonState::Enabled, TitleColour::WelcomeGreen},
  };
  for (const auto& c : cases) {
    PresentationInputs in;
    in.section = c.section;
    in.sub = c.sub;
    in.setupComplete = c.setup;
    bool uncheck = false;
    const SectionPresentation p = PresentSection(in, uncheck);
    EXPECT_EQ(p.sidePanelMode, c.mode) << c.section << "/" << c.sub;
    EXPECT_EQ(p.interviewButton, c.button) << c.section << "/" << c.sub;
    EXPECT_EQ(p.colour, c.colour) << c.section << "/" << c.sub;
  }
  // Pre-fill screens reached through the navigator show it again once.
  PresentationInputs in;
  in.section = 3;
  in.sub = 24;
  in.field2235Checked = true;
  in.field2296Checked = true;
  // Starts false, so the true expected below can only come from the call.
  bool uncheck = false;
  EXPECT_EQ(PresentSection(in, uncheck).sidePanelMode, 3);
  EXPECT_TRUE(uncheck);
}

}  // namespace
}  // namespace ovix::shell
