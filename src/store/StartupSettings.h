#pragma once
// What start-up fixes before the main window exists: the program's Australian number and
// date formats (whatever the machine's regional settings), the text variables of the
// income year, the command-line switches and the help file's name.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ovix {

// The screen-reader mode, switched on by "/V" on the command line. Set only by
// ProcessCommandLine; false until then (tests set it back to false).
extern bool VisionImpairedMode;

// Resets FormatSettings to the Australian formats.
void SetAustralianFormats();
// Registers one of the program's own text variables (its value may hold label markup),
// replacing an earlier value of the same name.
void SetTextVariable(std::string_view name, std::string_view value);
// SetAustralianFormats, then the text variables of the income year in their fixed order,
// then the internals settings hook (when installed).
void InitTextVariables();
// The step of InitTextVariables that turns the developer settings of the registry into
// "#" settings. The internals window installs it; empty by default.
extern std::function<void()> SetInternalVariablesHook;

// Applies the switches among the parameters (compared without regard to case): "/V" turns
// VisionImpairedMode on; "/S" is accepted and does nothing; others are ignored.
void ProcessCommandLine(const std::vector<std::string>& params);
// The same for main's arguments (the program's own name, argv[0], is not a parameter).
void ProcessCommandLine(int argc, const char* const* argv);

// The help file: "ovix" + suffix + "2007.hlp" in the program's folder when it exists,
// else "ovix" + suffix + ".hlp" there when that exists, else the first name without a
// folder.
std::string FindHelpFile(std::string_view suffix);
std::string FindHelpFile(std::string_view suffix, const std::string& programFolder);

}  // namespace ovix
