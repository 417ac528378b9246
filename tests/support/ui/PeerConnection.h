#pragma once
// The interview connected to the stand-in Fiscora library, as the tests of the online
// screens want it: the stand-in as the server library, a scripted connect prompt, the
// interview window as the server host and an empty session; and the same undone, with no
// scenario left for the next test.
#include <stdlib.h>

#include "lodgment/ServerBridgeFixture.h"
#include "lodgment/screens/LodgmentScreenKit.h"

namespace ovix::testing {

inline void ConnectInterviewToPeer(FakeSettings& settings, ScriptedPrompt& prompt) {
  settings.values[ServerLibrarySetting] = PeerPath;
  InstallConnectPrompt(&prompt);
  shell::InstallInterviewServerHost();
  ResetServerSession();
}

inline void DisconnectInterviewFromPeer() {
  unsetenv("FISCORA_PEER_SCENARIO");
  FreeServerLibrary();
  ResetServerSession();
  InstallServerHost(nullptr);
  InstallConnectPrompt(nullptr);
}

}  // namespace ovix::testing
