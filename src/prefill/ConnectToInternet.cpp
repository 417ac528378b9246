/*
 * Holds the taxpayer's OK in one flag, so that AskToConnect shows the installed prompt, or the
 * default one, only until OK is pressed; InstallConnectPrompt and ForgetConnectAnswer clear it.
 */
#include "prefill/ConnectToInternet.h"

#include <exception>

namespace ovix {

namespace connecttointernet_cpp {

class DefaultPrompt final : public ConnectPrompt {
 public:
  bool Ask() override { return true; }
};
DefaultPrompt Default;
ConnectPrompt* Installed = nullptr;
// The taxpayer pressed OK since the online session began.
bool Confirmed = false;

}  // namespace connecttointernet_cpp

void InstallConnectPrompt(ConnectPrompt* prompt) {
  connecttointernet_cpp::Installed = prompt;
  connecttointernet_cpp::Confirmed = false;
}

bool AskToConnect() {
  using namespace connecttointernet_cpp;
  // Only an OK is remembered: after a cancel the flag is still false, so the next call asks again.
  if (Confirmed) return true;
  ConnectPrompt& p = Installed ? *Installed : Default;
  try {
    Confirmed = p.Ask();
  } catch (const std::exception&) {
    Confirmed = false;
  }
  return Confirmed;
}

void ForgetConnectAnswer() { connecttointernet_cpp::Confirmed = false; }

bool ConnectPromptShowsLinks(const KeyPress& key, bool visionImpaired) {
  return visionImpaired && key.key == 'H' && key.alt && !key.ctrl && !key.shift;
}

}  // namespace ovix
