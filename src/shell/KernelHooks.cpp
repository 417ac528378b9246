#include "shell/KernelHooks.h"

namespace ovix::shell {

namespace kernelhooks_cpp {
bool gScreenReaderMode = false;
}

// KERNEL-HOOK: call InitTextVariables() of the store here.
void InitYearTextVariables() {}

// KERNEL-HOOK: call ProcessCommandLine() of the store here.
void ReadCommandLine(const std::vector<std::string>& args) {
  for (const auto& a : args) {
    if (a == "/V" || a == "/v") kernelhooks_cpp::gScreenReaderMode = true;
  }
}

// KERNEL-HOOK: TVariableManager::GetVariable.
std::string TextVariable(const std::string& name) {
  if (name == "@TaxYear") return "2007";
  if (name == "@LastYear") return "2006";
  return {};
}

// KERNEL-HOOK: TVariableManager::ExpandVariables.
std::string ExpandTextVariables(const std::string& text) {
  std::string out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t open = text.find("<@", pos);
    if (open == std::string::npos) break;
    const std::size_t close = text.find('>', open);
    if (close == std::string::npos) break;
    out.append(text, pos, open - pos);
    out += TextVariable(text.substr(open + 1, close - open - 1));
    pos = close + 1;
  }
  out.append(text, pos, std::string::npos);
  return out;
}

bool ScreenReaderMode() { return kernelhooks_cpp::gScreenReaderMode; }
void SetScreenReaderMode(bool on) { kernelhooks_cpp::gScreenReaderMode = on; }

}  // namespace ovix::shell
