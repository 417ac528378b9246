#pragma once
// What the tests of the Medicare branch share: the interview driver against the stand-in
// Fiscora library, the taxpayer it knows, and a look at the shown screen's controls.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "lodgment/ServerBridgeFixture.h"
#include "lodgment/screens/LodgmentScreenKit.h"
#include "shell/ChildForm.h"
#include "store/FieldStore.h"
#include "store/ReturnFile.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/PeerConnection.h"

namespace ovix::shell::medicarebranchtest {

class MedicareBranchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    unsetenv("FISCORA_PEER_SCENARIO");
    testing::ConnectInterviewToPeer(settings, prompt);
    testing::RegisteringTaxpayer();
    // The return was saved once: an online step saves it to its file first.
    folder = std::filesystem::temp_directory_path() / ("ovix-medicarebranch-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    DataFileName = (folder / "citizen.tax").string();
    SaveReturnFile(DataFileName);
  }
  void TearDown() override {
    testing::DisconnectInterviewFromPeer();
    DataFileName.clear();
    std::filesystem::remove_all(folder);
  }
  static void Scenario(const std::string& s) { setenv("FISCORA_PEER_SCENARIO", s.c_str(), 1); }

  template <class T>
  T* Named(const char* name) const {
    return d.Screen() ? d.Screen()->findChild<T*>(name) : nullptr;
  }
  static StringList List(int field) {
    const StringList* l = GetFieldLst(field);
    return l ? *l : StringList{};
  }
  std::string LastMessage() const { return d.Messages().empty() ? std::string() : d.Messages().back(); }

  std::filesystem::path folder;
  testing::InterviewDriver d;
  testing::FakeSettings settings;
  testing::ScriptedPrompt prompt;
  testing::PeerProbe probe;
};

}  // namespace ovix::shell::medicarebranchtest
