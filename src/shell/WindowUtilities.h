#pragma once
// Small routines of the window side: breaking a text into lines for a label, the notice
// of a spouse answer that can only be changed on the personal details screens, and the
// wrapping of hints.
#include <string>
#include <string_view>

class QFontMetrics;
class QWidget;

namespace ovix::shell {

// Breaks the text at blanks into lines that fit `width` pixels in the font: a line takes
// the next word while its text stays narrower than the width; a word too wide for an
// empty line stands alone. Every line ends with CR LF; every word is kept, in order.
std::string WrapTextToWidth(const std::string& text, const QFontMetrics& metrics, int width);
// The same for a label: its font, its width less the margin.
std::string WrapTextToLabel(const std::string& text, const QWidget* label, int margin);

// Hints are wrapped at this width.
constexpr int HintWidth = 400;

// Who is a spouse for the income year: the one definition the screens give.
inline constexpr const char* SpouseDefinitionText =
    "A spouse is a person of the opposite sex to whom you were legally married, or with whom you lived in a genuine "
    "domestic relationship as husband or wife although not legally married.";

inline constexpr const char* SpouseAnswerLockedText =
    "You cannot change this answer at this screen. If you wish to change this answer, you will  need to click on "
    "Personal details on the Navigator and then click 'Did you have a spouse at any time during %d-%d?'";
// The text with its "%d-%d" filled with the income year ("2006-2007").
std::string WithIncomeYear(std::string_view text);
// When the control at the point of the screen (disabled controls too) has that name,
// says where the spouse answer can be changed.
void SpouseAnswerLockedNotice(QWidget* screen, int x, int y, const std::string& controlName);

}  // namespace ovix::shell
