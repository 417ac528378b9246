#pragma once
// The rules of moving through the interview that need no window: the highest sub-screen
// of each section, the position fix-ups of the screen cycle, Next's overflow, Prev's
// remapping, and the presentation (side column, title colour) of each section.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace ovix::shell {

// The highest sub-screen of sections 0 to 82.
extern const std::array<std::uint8_t, 83> SectionLastSubScreen;
// The last screen of the set-up sections.
constexpr int LastSetupScreenId = 232;
// Screens whose leave check Prev runs itself.
constexpr std::array<int, 4> PrevCheckedScreens = {7701, 2201, 5503, 7507};
// Two controls whose tops differ by less than this are in one row of the tab order.
constexpr int TabOrderRowTolerance = 12;

// A screen shown past the set-up sections, or screen 31, completes the set-up.
bool CompletesSetup(int screenId);
// Whether a return opened had its set-up complete, as the walk that made it had: its
// position or a screen of the walk it keeps (its history) completes the set-up, or the
// navigator, which the personal details offer only once the set-up is complete, was showing
// on the screen it was saved on.
bool SetupCompleteOnOpening(int positionId, const std::vector<int>& history, bool navigatorShown);

// The highest sub-screen of a section; for a section outside 0 to 82, 99 (no overflow).
int LastSubScreenOf(int section);

// Sections 29 to 34, 59 and 60 hold no screens: the next section that is not passed over.
int SkipEmptySections(int section);

// The overflow of the screen cycle: past the section's highest sub-screen the interview
// goes on at sub-screen 1 of the next section; section 82 stays on its last sub-screen.
void ApplyCycleOverflow(int& section, int& sub);
// Next's overflow: as the cycle's, except that in sections 20 and 21 a sub-screen of
// 99 + n names sub-screen n (at least 1) of the following section.
void ApplyNextOverflow(int& section, int& sub);

// Section 79, sub-screens 23 and 39: the sub-screen chosen by field 1214's code.
std::optional<int> BabyBonusSubScreen(long long code);

// Prev's remaps: section 79 sub-screens 52 to 69, and section 82 above 3 (17 goes back
// to section 81, sub-screen 3).
void RemapPrevSection79(int& sub);
void RemapPrevSection82(int& section, int& sub);

// Title colours, as 0xRRGGBB.
enum class TitleColour : std::uint32_t {
  WelcomeGreen = 0x5AB327,
  IncomeOrange = 0xD48625,
  DeductionGreen = 0x239D46,
  LossPurple = 0x81004F,
  OffsetBlue = 0x3C68AE,
  FamilyBlue = 0x0F447B,
  Olive = 0xAC9A31,
  Teal = 0x24709B,
};

enum class ButtonState { Unchanged, Enabled, Disabled };

struct SectionPresentation {
  std::optional<int> sidePanelMode;  // empty: unchanged
  ButtonState interviewButton = ButtonState::Unchanged;
  std::optional<TitleColour> colour;  // empty: unchanged
};

// What the side column, the main window's view switch and the title show on a screen.
struct PresentationInputs {
  int section = 0;
  int sub = 0;
  bool setupComplete = false;
  bool field1333Checked = false;
  bool field2235Checked = false;  // the navigator was shown
  bool field2296Checked = false;  // pre-fill screens reached through the navigator
  bool interviewButtonVisible = true;
  bool helpdesk = false;  // helpdesk mode of the build
};
SectionPresentation PresentSection(const PresentationInputs& in, bool& uncheck2296);

}  // namespace ovix::shell
