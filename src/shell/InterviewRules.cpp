/*
 * Holds the interview's navigation and display rules as functions that keep no state between
 * calls. A position is a section and a sub-screen, joined as section * 100 + sub in a screen
 * number. The overflow functions measure a position against one table of last sub-screens and
 * carry it into the next section, while the remap functions redirect particular sub-screens of
 * sections 79 and 82. Separately, PresentSection turns a position and a few flags into a side
 * panel mode, a button state and a title colour.
 */
#include "shell/InterviewRules.h"

#include <algorithm>

namespace ovix::shell {

// Screen 31 is section 0, sub-screen 31: it lies among the low numbers yet counts as completing
// the setup, so the threshold alone would miss it.
bool CompletesSetup(int screenId) { return screenId > LastSetupScreenId || screenId == 31; }

// One qualifying screen anywhere in the history is enough, so going back to an early screen
// doesn't undo the setup. An empty history adds nothing, leaving the other two tests to decide.
bool SetupCompleteOnOpening(int positionId, const std::vector<int>& history, bool navigatorShown) {
  return navigatorShown || CompletesSetup(positionId) || std::any_of(history.begin(), history.end(), CompletesSetup);
}

// Indexed by section number, so the order is the meaning: inserting or dropping an entry shifts
// the limit of every later section.
const std::array<std::uint8_t, 83> SectionLastSubScreen = {
    53, 1,  32, 26, 1,  4,  2,  3,  25, 2,    // 0-9
    2,  2,  2,  25, 4,  11, 15, 54, 16, 3,    // 10-19
    98, 24, 7,  20, 7,  2,  9,  1,  26, 1,    // 20-29
    1,  1,  1,  1,  1,  2,  12, 2,  4,  8,    // 30-39
    6,  3,  3,  2,  4,  2,  3,  3,  5,  5,    // 40-49
    2,  2,  1,  9,  1,  32, 11, 8,  4,  1,    // 50-59
    1,  7,  41, 26, 6,  58, 5,  1,  1,  2,    // 60-69
    3,  5,  2,  4,  17, 10, 1,  3,  60, 100,  // 70-79
    1,  3,  21,                               // 80-82
};

int LastSubScreenOf(int section) {
  // Keeps the index inside the 83 entries. An unknown section gets 99, the highest sub-screen that
  // fits below the next section's numbers.
  if (section < 0 || section > 82) return 99;
  return SectionLastSubScreen[static_cast<std::size_t>(section)];
}

// Steps over the runs 29-34 and 59-60, giving 35 and 61; other sections come back as they are. The
// sub-screen isn't touched.
int SkipEmptySections(int section) {
  while ((section >= 29 && section <= 34) || section == 59 || section == 60) ++section;
  return section;
}


namespace interviewrules_cpp {
// A sub-screen of 100 or more would name a screen of the next section (section 79's
// highest sub-screen, 100, is screen 8000): it counts as past the section's end.
bool PastEnd(int section, int sub) { return sub > LastSubScreenOf(section) || sub > 99; }
}  // namespace interviewrules_cpp

// Moves at most one section on: 5/5 becomes 6/1, because section 5 ends at 4. Empty sections
// aren't skipped here, so 28/27 gives 29/1, which SkipEmptySections would take to section 35.
void ApplyCycleOverflow(int& section, int& sub) {
  // The capital gains module's second range lies past section 21's last sub-screen;
  // a position there goes to the module rather than on to the next section.
  if (section == 21 && sub >= 25 && sub <= 99) return;
  if (!interviewrules_cpp::PastEnd(section, sub)) return;
  if (section == 82) {
    // There is no section 83 to go on to, so the position stays on the last screen, 82/21.
    sub = LastSubScreenOf(82);
  } else {
    sub = 1;
    ++section;
  }
}

// Differs from ApplyCycleOverflow in sections 20 and 21: here 21/25 leaves for 22/1 instead of
// staying.
void ApplyNextOverflow(int& section, int& sub) {
  if (!interviewrules_cpp::PastEnd(section, sub)) return;
  if (section == 82) {
    sub = LastSubScreenOf(82);
  } else if ((section == 20 || section == 21) && sub >= 99) {
    // The excess over 99 carries into the next section, so 20/105 becomes 21/6. Exactly 99 would
    // give 0 and is raised to 1, which means 99 and 100 both land on sub-screen 1.
    sub -= 99;
    if (sub == 0) sub = 1;
    ++section;
  } else {
    sub = 1;
    ++section;
  }
}

// Codes up to 10 map to 70 + code and those from 101 to code - 20. The gaps at 6, 8 and 105 are
// why this is a list and not a formula; they yield no sub-screen.
std::optional<int> BabyBonusSubScreen(long long code) {
  switch (code) {
    case 1: return 71;
    case 2: return 72;
    case 3: return 73;
    case 4: return 74;
    case 5: return 75;
    case 7: return 77;
    case 9: return 79;
    case 10: return 80;
    case 101: return 81;
    case 102: return 82;
    case 103: return 83;
    case 104: return 84;
    case 106: return 86;
    case 107: return 87;
    default: return std::nullopt;
  }
}

// Each value is replaced once and not looked up again: 54 becomes 52 and stops there, although 52
// itself maps to 51.
void RemapPrevSection79(int& sub) {
  switch (sub) {
    case 52: sub = 51; break;
    case 54: sub = 52; break;
    case 55: sub = 52; break;
    case 57: sub = 56; break;
    case 59: sub = 51; break;
    case 60: sub = 51; break;
    case 63: sub = 60; break;
    default: break;
  }
}

void RemapPrevSection82(int& section, int& sub) {
  switch (sub) {
    case 4: sub = 3; break;
    case 5: sub = 4; break;
    case 7: sub = 5; break;
    case 8: sub = 5; break;
    case 10: sub = 9; break;
    case 12: sub = 4; break;
    case 13: sub = 4; break;
    case 17:
      // The one case that leaves the section: 81/3 is the last sub-screen of section 81.
      section = 81;
      sub = 3;
      break;
    default: break;
  }
}

namespace interviewrules_cpp {

// "enabled with 3, disabled with 0": the button follows the mode.
ButtonState FollowMode(int mode) { return mode == 3 ? ButtonState::Enabled : ButtonState::Disabled; }

SectionPresentation Simple(int mode, TitleColour colour) {
  return SectionPresentation{mode, FollowMode(mode), colour};
}

}  // namespace interviewrules_cpp

// The first matching section range decides, and a value that its branch doesn't assign keeps the
// default of SectionPresentation. A section matching no range returns the defaults, apart from the
// help desk's button.
SectionPresentation PresentSection(const PresentationInputs& in, bool& uncheck2296) {
  using namespace interviewrules_cpp;
  // Cleared on entry so that a value left from an earlier call can't survive; only one branch
  // below sets it, and unchecking the field is left to the caller.
  uncheck2296 = false;
  const int s = in.section, sub = in.sub;
  SectionPresentation p;
  if (s == 0) {
    p.sidePanelMode = (sub == 1 || sub == 2) ? 2 : (sub == 3 || sub == 4) ? 1 : 0;
    p.interviewButton = in.interviewButtonVisible ? ButtonState::Disabled : ButtonState::Unchanged;
    p.colour = TitleColour::WelcomeGreen;
  } else if (s == 1) {
    p.sidePanelMode = sub == 1 ? 0 : 3;
    p.interviewButton = ButtonState::Disabled;
    p.colour = TitleColour::WelcomeGreen;
  } else if (s == 2) {
    int mode;
    // The help desk flag doesn't help on sub-screen 3: an unfinished setup gives mode 0 there,
    // while on the remaining sub-screens the flag alone gives 3.
    if (sub == 3) mode = (in.field1333Checked || !in.setupComplete) ? 0 : 3;
    else if (sub >= 6 && sub <= 16) mode = 0;
    else mode = in.setupComplete || in.helpdesk ? 3 : 0;
    p = Simple(mode, TitleColour::WelcomeGreen);
  } else if (s == 15) {
    p = Simple((sub == 2 || sub == 6) ? 3 : 0, TitleColour::IncomeOrange);
  } else if (s == 21) {
    p.sidePanelMode = 0;
    p.interviewButton = ButtonState::Disabled;
    p.colour = TitleColour::IncomeOrange;
  } else if ((s >= 3 && s <= 14) || (s >= 16 && s <= 20) || (s >= 22 && s <= 27)) {
    p.colour = (s == 3 && sub >= 10 && sub <= 27) ? TitleColour::WelcomeGreen : TitleColour::IncomeOrange;
    if (sub == 0) {
      // For the other sections of this range, sub-screen 0 sets just the colour.
      if (s == 22) p.sidePanelMode = 0, p.interviewButton = ButtonState::Disabled;
    } else if (sub == 1) {
      p.sidePanelMode = 3;
      p.interviewButton = ButtonState::Enabled;
    } else if (s == 3 && sub >= 10 && sub <= 27) {
      // When neither flag is set, panel mode and button keep their defaults.
      if (in.field2235Checked || in.helpdesk) {
        p.sidePanelMode = 0;
        p.interviewButton = ButtonState::Enabled;
        // Must follow the mode 0 assignment above, which it overrides for these two sub-screens.
        if ((sub == 10 || sub == 24) && in.field2296Checked) {
          p.sidePanelMode = 3;
          uncheck2296 = true;
        }
      }
    } else {
      p.sidePanelMode = 0;
      p.interviewButton = ButtonState::Disabled;
    }
  } else if (s == 28) {
    p.sidePanelMode = sub == 1 ? 3 : 0;
    p.colour = TitleColour::OffsetBlue;
  } else if (s >= 29 && s <= 34) {
    // unchanged
  } else if ((s >= 35 && s <= 50) || s == 52) {
    p = Simple(sub == 1 ? 3 : 0, TitleColour::DeductionGreen);
  } else if (s == 51) {
    p = Simple(sub == 1 ? 3 : 0, TitleColour::LossPurple);
  } else if (s >= 53 && s <= 60) {
    // 5706 is section 57, sub-screen 6, a second screen with mode 3 besides the section's first.
    p = Simple((sub == 1 || s * 100 + sub == 5706) ? 3 : 0, TitleColour::OffsetBlue);
  } else if (s == 61) {
    p.sidePanelMode = (sub == 1 || sub == 7) ? 3 : 0;
    p.interviewButton = sub == 1 ? ButtonState::Enabled : sub == 7 ? ButtonState::Unchanged : ButtonState::Disabled;
    p.colour = TitleColour::OffsetBlue;
  } else if (s >= 62 && s <= 67) {
    p = Simple((sub == 1 || s * 100 + sub == 6551) ? 3 : 0, TitleColour::OffsetBlue);
  } else if ((s >= 68 && s <= 72) || (s >= 74 && s <= 76) || s == 79 || s == 80) {
    // On 7910 the panel gets mode 3 but the button stays disabled, so Simple, which ties the two
    // together, doesn't fit here.
    p.sidePanelMode = (sub == 1 || s * 100 + sub == 7910) ? 3 : 0;
    p.interviewButton = sub == 1 ? ButtonState::Enabled : ButtonState::Disabled;
    if (s <= 72) p.colour = TitleColour::Teal;
    else if (s <= 76) p.colour = TitleColour::Olive;
    else if (s == 79) p.colour = (sub >= 1 && sub <= 5) ? TitleColour::FamilyBlue : TitleColour::OffsetBlue;
    else p.colour = TitleColour::OffsetBlue;
  } else if (s == 73) {
    // The colour changes inside the section: sub-screens 1 to 3 are teal, the rest olive, so 4 has
    // mode 3 with the olive title.
    p = Simple((sub == 1 || sub == 3 || sub == 4) ? 3 : 0, sub <= 3 && sub >= 1 ? TitleColour::Teal : TitleColour::Olive);
  } else if (s == 77) {
    p.sidePanelMode = (sub == 1 || sub == 3) ? 3 : 0;
    p.interviewButton = sub == 1 ? ButtonState::Enabled : sub == 3 ? ButtonState::Unchanged : ButtonState::Disabled;
    p.colour = TitleColour::FamilyBlue;
  } else if (s == 78) {
    p.sidePanelMode = (sub == 0 || sub == 2) ? 0 : sub == 1 ? 3 : 9;
    p.colour = TitleColour::FamilyBlue;
  } else if (s == 81) {
    p.sidePanelMode = 3;
    p.interviewButton = ButtonState::Enabled;
    p.colour = TitleColour::WelcomeGreen;
  } else if (s == 82) {
    p.sidePanelMode = (sub >= 1 && sub <= 4) ? 3 : 0;
    p.interviewButton = ButtonState::Enabled;
    p.colour = TitleColour::WelcomeGreen;
  }
  // Has to run last, since it replaces the button state chosen above and, for section 2, reads the
  // panel mode already worked out.
  if (in.helpdesk) {
    // The help desk keeps the view switch at hand: off only before the return begins, on
    // where the navigator is offered in the personal details, in the pre-fill wizard and
    // at the review.
    if (s == 0 || s == 1) p.interviewButton = ButtonState::Disabled;
    else if ((s == 2 && p.sidePanelMode == 3) || (s == 3 && sub >= 10 && sub <= 27) || s == 81 || s == 82)
      p.interviewButton = ButtonState::Enabled;
    else p.interviewButton = ButtonState::Unchanged;
  }
  return p;
}

}  // namespace ovix::shell
