#pragma once
// A return with a tax file number, the stand-in Fiscora library configured as the server
// library, scripted boxes and a recording host and screen.
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "lodgment/OnlineStep.h"
#include "lodgment/ServerCommunication.h"
#include "prefill/ConnectToInternet.h"
#include "store/FieldStore.h"
#include "support/Fakes.h"

namespace ovix::testing {

inline const char* const PeerPath = OVIX_FISCORA_PEER;
inline const char* const PeerWithoutRoutinePath = OVIX_FISCORA_PEER_WITHOUT_ROUTINE;
inline const char* const PeerSlowStartPath = OVIX_FISCORA_PEER_SLOW_START;
inline const char* const TestTfn = "123456782";

// The taxpayer whom the registration and download tests register: Mr Jo Citizen, born
// 3 February 1975, of the stand-in's tax file number, with a complete postal address.
inline void RegisteringTaxpayer() {
  SetFieldStr(1, "123 456 782");
  SetFieldStr(6, "MR");
  SetFieldStr(7, "Citizen");
  SetFieldStr(8, "Jo");
  SetFieldStr(576, "Jo");
  SetFieldStr(27, "03/02/1975");
  SetFieldStr(11, "1 Main St");
  SetFieldStr(13, "MANLY");
  SetFieldStr(14, "NSW");
  SetFieldStr(15, "2095");
}

class RecordingHost final : public ServerHost {
 public:
  void SaveReturn() override {
    log.push_back("save");
    if (failSave && ++saves > failSavesAfter) throw std::runtime_error("disk full");
  }
  void ShowScreen(int section, int sub) override { log.push_back("screen " + std::to_string(section * 100 + sub)); }
  void SetBusyCursor(bool busy) override { log.push_back(busy ? "busy" : "idle"); }
  std::vector<std::string> log;
  // Saving fails once `failSavesAfter` saves have gone well.
  bool failSave = false;
  int failSavesAfter = 0;
  int saves = 0;
};

class RecordingScreen final : public OnlineStepScreen {
 public:
  void SetNavigationEnabled(bool enabled) override { log.push_back(enabled ? "enable" : "disable"); }
  void ShowConnectingText(bool shown) override { log.push_back(shown ? "connecting" : "connected"); }
  std::vector<std::string> log;
};

class ScriptedPrompt final : public ConnectPrompt {
 public:
  bool Ask() override {
    ++asked;
    return answer;
  }
  bool answer = true;
  int asked = 0;
};

class ServerBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    SetFieldStr(1, "123 456 782");
    settings.values[ServerLibrarySetting] = PeerPath;
    InstallServerHost(&host);
    InstallConnectPrompt(&prompt);
    ResetServerSession();
    unsetenv("FISCORA_PEER_SCENARIO");
  }
  void TearDown() override {
    FreeServerLibrary();
    ResetServerSession();
    InstallServerHost(nullptr);
    InstallConnectPrompt(nullptr);
    unsetenv("FISCORA_PEER_SCENARIO");
    FreeFieldStore();
  }
  static void Scenario(const std::string& s) { setenv("FISCORA_PEER_SCENARIO", s.c_str(), 1); }

  FakeDialogs dialogs;
  FakeSettings settings;
  RecordingHost host;
  RecordingScreen screen;
  ScriptedPrompt prompt;
};

// The gate of the stand-in whose start does not end (PeerSlowStartPath): while it is
// closed, a load of that library stays inside it. Open when made and when it goes.
// While a load waits at it, the load holds the system's loader: the test opens the gate
// before it looks anything up in a library (a PeerProbe's calls among it).
class StartGate {
 public:
  explicit StartGate(std::string path) : path_(std::move(path)) {
    Open();
    setenv("FISCORA_PEER_START_GATE", path_.c_str(), 1);
  }
  ~StartGate() {
    Open();
    unsetenv("FISCORA_PEER_START_GATE");
  }
  StartGate(const StartGate&) = delete;
  StartGate& operator=(const StartGate&) = delete;
  void Close() {
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd >= 0) ::close(fd);
  }
  void Open() { ::unlink(path_.c_str()); }
  // A load is waiting at the gate.
  bool Waiting() const { return ::access((path_ + ".waiting").c_str(), F_OK) == 0; }

 private:
  std::string path_;
};

// Keeps the stand-in library resident so that a test can ask it what it was sent after the
// bridge has released it.
class PeerProbe {
 public:
  PeerProbe() : handle_(dlopen(PeerPath, RTLD_NOW | RTLD_LOCAL)) {}
  ~PeerProbe() {
    if (handle_) dlclose(handle_);
  }
  std::string RequestSlot(int slot) const {
    auto fn = reinterpret_cast<const char* (*)(int)>(dlsym(handle_, "FiscoraPeerRequestSlot"));
    return fn ? fn(slot) : "<no probe>";
  }
  int CallCount() const {
    auto fn = reinterpret_cast<int (*)()>(dlsym(handle_, "FiscoraPeerCallCount"));
    return fn ? fn() : -1;
  }
  std::string Password(const std::string& tfn) const {
    auto fn = reinterpret_cast<const char* (*)(const char*)>(dlsym(handle_, "FiscoraPeerPassword"));
    return fn ? fn(tfn.c_str()) : "";
  }
  std::string LastPassPhrase() const {
    auto fn = reinterpret_cast<const char* (*)()>(dlsym(handle_, "FiscoraPeerLastPassPhrase"));
    return fn ? fn() : "";
  }
  std::string LastPayload() const {
    auto fn = reinterpret_cast<const char* (*)()>(dlsym(handle_, "FiscoraPeerLastPayload"));
    return fn ? fn() : "";
  }
  // A call of the scenario "block" answers now.
  void Release() const {
    if (auto fn = reinterpret_cast<void (*)()>(dlsym(handle_, "FiscoraPeerRelease"))) fn();
  }
  int Blocked() const {
    auto fn = reinterpret_cast<int (*)()>(dlsym(handle_, "FiscoraPeerBlocked"));
    return fn ? fn() : -1;
  }

 private:
  void* handle_;
};

}  // namespace ovix::testing
