#pragma once
// The shell's calls into the year's text variables, the command line and the
// screen-reader mode of the return store, in the shell's own words.
#include <string>
#include <vector>

namespace ovix::shell {

// Sets the Australian formats and registers the year's text variables.
void InitYearTextVariables();
// Reads the switches of the command line ("/V" switches the screen-reader mode on).
void ReadCommandLine(const std::vector<std::string>& args);
// Replaces "<@name>" references in a text by the variables' values.
std::string ExpandTextVariables(const std::string& text);
// The value of one variable ("@TaxYear"); empty when unknown.
std::string TextVariable(const std::string& name);
// The screen-reader mode of this run.
bool ScreenReaderMode();
void SetScreenReaderMode(bool on);

}  // namespace ovix::shell
