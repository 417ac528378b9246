/*
 * Forwards the shell's calls to the store and keeps no state of its own; set-up registers the text
 * variables before the help desk's options.
 */
#include "shell/KernelHooks.h"

#include "shell/InternalsWindow.h"
#include "store/StartupSettings.h"
#include "store/TextVariables.h"

namespace ovix::shell {

void InitYearTextVariables() {
  InitTextVariables();
  // Last among the start-up settings: the help desk's options.
  SetInternalVariables();
}

void ReadCommandLine(const std::vector<std::string>& args) { ProcessCommandLine(args); }

std::string TextVariable(const std::string& name) { return TVariableManager::GetVariable(name); }

std::string ExpandTextVariables(const std::string& text) { return TVariableManager::ExpandVariables(text); }

// Reads the same flag that SetScreenReaderMode writes, so a change shows at once.
bool ScreenReaderMode() { return VisionImpairedMode; }
void SetScreenReaderMode(bool on) { VisionImpairedMode = on; }

}  // namespace ovix::shell
