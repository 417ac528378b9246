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

}  // namespace connecttointernet_cpp

void InstallConnectPrompt(ConnectPrompt* prompt) { connecttointernet_cpp::Installed = prompt; }

bool AskToConnect() {
  ConnectPrompt& p = connecttointernet_cpp::Installed ? *connecttointernet_cpp::Installed
                                                      : connecttointernet_cpp::Default;
  try {
    return p.Ask();
  } catch (const std::exception&) {
    return false;
  }
}

bool ConnectPromptShowsLinks(const KeyPress& key, bool visionImpaired) {
  return visionImpaired && key.key == 'H' && key.alt && !key.ctrl && !key.shift;
}

}  // namespace ovix
