// A secure-communication library that misbehaves, driven through every request kind's own
// caller: one that blocks (the taxpayer stops waiting, or the time limit passes), one whose
// start never ends as it loads, a library path that names a pipe, a folder or a device,
// one that takes the process down, one that answers garbage, slots longer than their kind
// can need, and slots that run into memory the process cannot read. The return stays as
// it was before the step, nothing typed is lost, and no reply text reaches a box whole.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <atomic>
#include <csignal>
#include <functional>
#include <thread>

#include "calc/RecomputeAll.h"
#include "lodgment/LodgeReturn.h"
#include "lodgment/ServerBridgeFixture.h"
#include "lodgment/Verification.h"
#include "lodgment/VrxTestSupport.h"
#include "platform/WorkFolder.h"
#include "prefill/MedicareStatement.h"
#include "prefill/PrePopulator.h"
#include "prefill/PrefillDownload.h"
#include "store/Dates.h"
#include "store/InterviewState.h"
#include "store/OpenReturnState.h"
#include "store/ReturnFile.h"
#include "store/ReviewList.h"
#include "store/ServerReplies.h"
#include "support/SavedReturnDoubt.h"

namespace ovix::testing {
namespace hostilelibrarytest_cpp {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The most characters a box may show: two reply texts cut for display (an error's code
// and its message) with the box's own words around them.
constexpr std::size_t MostShown = 2 * ReplyDisplayLength + 1000;

// Saves the return to its file for real when told (the crash test), and stands in for the
// wait window's Cancel when told.
class FileHost final : public ServerHost {
 public:
  void SaveReturn() override {
    log.push_back("save");
    if (saveToFile && !DataFileName.empty()) SaveReturnFile(DataFileName);
  }
  ServerWaitEnd WaitForServer(ServerCallWait& call, std::chrono::milliseconds limit) override {
    if (!cancelOnceBlocked) return ServerHost::WaitForServer(call, limit);
    // The taxpayer presses Cancel once the library is stuck inside the call, or inside its
    // start (where the probe may not look: the start holds the loader); work that returns
    // before is waited for.
    for (int i = 0; i < 500; ++i) {
      if (call.WaitFor(10ms)) return ServerWaitEnd::Returned;
      if (gate ? gate->Waiting() : probe.Blocked() >= 1) break;
    }
    return call.WaitFor(0ms) ? ServerWaitEnd::Returned : ServerWaitEnd::Stopped;
  }
  PeerProbe probe;
  const StartGate* gate = nullptr;  // while a load waits at it
  bool saveToFile = false;
  bool cancelOnceBlocked = false;
  std::vector<std::string> log;
};

// The screens that send requests, saying nothing.
struct Screens {
  struct Step final : OnlineStepScreen {
    void SetNavigationEnabled(bool) override {}
  } step;
  struct Lodge final : LodgeScreen {
    void SetNavigationEnabled(bool) override {}
    void ShowProgress(bool) override {}
    void SetProgress(int) override {}
    ScreenFacts Screen() const override { return {1024, 768, 24, 96, 96, 23}; }
  } lodge;
  struct Download final : PrefillDownloadScreen {
    void SetNavigationEnabled(bool) override {}
    void ShowProgress(bool) override {}
    void SetProgress(int) override {}
  } download;
  struct Card final : MedicareDownloadScreen {
    void SetNavigationEnabled(bool) override {}
    void ShowProgress(bool) override {}
    void SetProgress(int) override {}
  } card;
};

// A request kind and the program's own caller that sends it.
struct Kind {
  const char* name;
  std::function<void(Screens&, const std::string& password)> run;
};

const Kind Kinds[] = {
    {"TFNVALIDANDEXIST", [](Screens& s, const std::string&) { RunVerification(s.step); }},
    {"REGISTRATION",
     [](Screens& s, const std::string&) {
       TRegistrationDetails d;
       d.givenName = "Jo";
       d.familyName = "Citizen";
       int offset = 0;
       RunRegistration(s.step, d, offset);
     }},
    {"GETTOKEN", [](Screens& s, const std::string& password) { LodgeReturn(s.lodge, password); }},
    {"LODGEMENT", [](Screens& s, const std::string& password) { LodgeReturn(s.lodge, password); }},
    {"ALL", [](Screens& s, const std::string& password) { DownloadAll(s.download, password); }},
    {"HIC",
     [](Screens& s, const std::string& password) {
       DownloadMedicareStatement(s.card, {"2123 45670 1", "1", ""}, password);
     }},
};

class HostileLibraryTest : public ServerBridgeTest {
 protected:
  void SetUp() override {
    ServerBridgeTest::SetUp();
    InstallServerHost(&fileHost);
    lodgment::vrxtest::ResetWriterState();
    TReviewManager::FreeLists();
    RegisterReviewItems();
    folder = fs::temp_directory_path() / ("ovix-hostile-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    platform::SetWorkFolder((folder / "work").string());
    // A return that was saved once, ready for every kind of request: the registered
    // taxpayer on the lodge screen, with the identity that the Medicare download sends.
    RegisteringTaxpayer();
    SetFieldStr(1474, "03/02/1975");
    SetFieldStr(2169, "Jo");
    InterviewSection = 82;
    InterviewSubScreen = 13;
    SettleDerivedFields();
    DataFileName = (folder / "citizen.tax").string();
    SaveReturnFile(DataFileName);
    DataModified = false;
    start.Take();
  }
  void TearDown() override {
    fileHost.gate = nullptr;
    fileHost.probe.Release();
    EXPECT_TRUE(WaitForServerLibraryToReturn(10s)) << "a call given up is still inside the library";
    DataFileName.clear();
    platform::SetWorkFolder("");
    fs::remove_all(folder);
    TReviewManager::FreeLists();
    lodgment::vrxtest::ResetWriterState();
    ServerBridgeTest::TearDown();
  }
  // Runs the kind's caller from the return as SetUp left it, with the library as the
  // scenario says for requests of that kind (the others answer as Fiscora does).
  void Run(const Kind& kind, const std::string& hostile) {
    start.Restore();
    ResetServerSession();
    dialogs.shown.clear();
    fileHost.log.clear();
    Scenario(std::string("hostilekind=") + kind.name + ";" + hostile);
    kind.run(screens, fileHost.probe.Password(TestTfn));
  }
  // Every box shown since the run began is short enough to show at once.
  void ExpectBoxesBounded() const {
    for (const auto& box : dialogs.shown) EXPECT_LE(box.text.size(), MostShown) << box.text.substr(0, 200);
  }

  FileHost fileHost;
  Screens screens;
  fs::path folder;
  TOpenReturnSnapshot start;
  FixedClock clock{dates::EncodeDate(2007, 9, 14) + 0.5};
  SeededRandom random{3};
};

// Where the library comes from for a case of the table below.
enum class Library { Peer, SlowStart, Pipe, Folder, Device };

// A pipe as the library's path. Should the program ever open it, a writer comes after a
// few seconds so that the open ends and the test fails instead of hanging.
class PipeLibrary {
 public:
  explicit PipeLibrary(fs::path p) : path_(std::move(p)) {
    ::mkfifo(path_.c_str(), 0600);
    writer_ = std::thread([this] {
      for (int i = 0; i < 500 && !done_; ++i) std::this_thread::sleep_for(10ms);
      while (!done_) {
        const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) ::close(fd);
        std::this_thread::sleep_for(10ms);
      }
    });
  }
  ~PipeLibrary() {
    done_ = true;
    writer_.join();
  }
  std::string Path() const { return path_.string(); }

 private:
  fs::path path_;
  std::atomic<bool> done_{false};
  std::thread writer_;
};

// Blocked, cut short by Cancel or by the time limit, refused, or a library that does not
// start: the return is as it was before the step, the taxpayer is told why (a plain Cancel
// of a request needs no box but for a lodgment, which may have reached Fiscora), and the
// answer that comes after the wait was given up is thrown away.
TEST_F(HostileLibraryTest, NoAnswerLeavesTheReturnAsItWas) {
  struct Case {
    const char* name;
    const char* hostile;
    bool cancel;
    const char* box;  // the start of the one box shown ("$" for the library's path); nullptr: no box
    bool everyKind = true;  // else the two kinds whose callers differ
    Library library = Library::Peer;
  };
  const std::string lead = "An error has occurred during the security initialisation process\r\n\r\n";
  const std::string restart =
      " Ovix cannot stop the library while it starts: close Ovix and start it again before you try again.";
  const std::string notLoaded = lead + "The file KQLM10.DLL cannot be loaded: \"$\" ";
  const std::string cancelledStart =
      lead + "You stopped waiting for the secure-communication library to start." + restart;
  const std::string slowStart =
      lead + "The secure-communication library did not start within 1 second, so Ovix stopped waiting." + restart;
  const std::string pipe = notLoaded + "is a pipe, not a file.", folderBox = notLoaded + "is a folder, not a file.",
                    device = notLoaded + "is a device, not a file.";
  const Case cases[] = {
      {"blocks, the taxpayer cancels", "block=10000", true, nullptr},
      {"blocks past the time limit", "block=10000", false,
       "The Fiscora did not answer within 1 second, so Ovix stopped waiting.", false},
      {"a value slot longer than it can need", "long=1:1025", false,
       "The reply from the Fiscora could not be used: Part 1 of the reply is longer than the 1024 characters it can "
       "hold."},
      {"a slot without its terminating zero", "unterminated=4", false,
       "The reply from the Fiscora could not be used: Part 4 of the reply cannot be read."},
      {"a slot that points nowhere", "wild=2", false,
       "The reply from the Fiscora could not be used: Part 2 of the reply cannot be read."},
      {"its start does not end, the taxpayer cancels", "", true, cancelledStart.c_str(), true, Library::SlowStart},
      {"its start does not end within the time limit", "", false, slowStart.c_str(), false, Library::SlowStart},
      {"a pipe", "", false, pipe.c_str(), true, Library::Pipe},
      {"a folder", "", false, folderBox.c_str(), false, Library::Folder},
      {"a device", "", false, device.c_str(), false, Library::Device},
  };
  settings.values[ServerTimeLimitSetting] = "1";
  StartGate gate((folder / "start-gate").string());
  const PipeLibrary pipeLibrary(folder / "KQLM10.DLL");
  const auto libraryPath = [&](Library library) -> std::string {
    switch (library) {
      case Library::Peer: return PeerPath;
      case Library::SlowStart: return PeerSlowStartPath;
      case Library::Pipe: return pipeLibrary.Path();
      case Library::Folder: return folder.string();
      case Library::Device: return "/dev/null";
    }
    return {};
  };
  for (const Kind& kind : Kinds) {
    for (const Case& c : cases) {
      const std::string name = kind.name;
      if (!c.everyKind && name != "REGISTRATION" && name != "LODGEMENT") continue;
      SCOPED_TRACE(name + ": " + c.name);
      const std::string path = libraryPath(c.library);
      settings.values[ServerLibrarySetting] = path;
      if (c.library == Library::SlowStart) gate.Close();
      fileHost.cancelOnceBlocked = c.cancel;
      fileHost.gate = c.library == Library::SlowStart ? &gate : nullptr;
      start.Restore();
      const FieldStoreCopy before = CopyFieldStore();
      Run(kind, c.hostile);
      EXPECT_TRUE(FieldStoreEquals(before)) << "the return changed";
      EXPECT_EQ(InterviewSection * 100 + InterviewSubScreen, 8213);
      EXPECT_TRUE(ReceiptNumber.empty());
      const bool lodgment = std::string(kind.name) == "LODGEMENT";
      std::string box = c.box ? c.box : lodgment ? "You stopped waiting for the Fiscora." : "";
      if (const auto at = box.find('$'); at != std::string::npos) box.replace(at, 1, path);
      if (!box.empty()) {
        ASSERT_EQ(dialogs.shown.size(), 1u) << dialogs.Texts().back();
        EXPECT_EQ(dialogs.shown[0].text.rfind(box, 0), 0u) << dialogs.shown[0].text;
        EXPECT_EQ(dialogs.shown[0].text.find("Ovix cannot tell whether the Fiscora received your return") !=
                      std::string::npos,
                  lodgment && c.library == Library::Peer)
            << dialogs.shown[0].text;
      } else {
        EXPECT_TRUE(dialogs.shown.empty()) << dialogs.Texts().front();
      }
      EXPECT_EQ(ServerLibrary, nullptr);

      // The library answers, or starts, after all: nothing of it reaches the return.
      gate.Open();
      fileHost.probe.Release();
      ASSERT_TRUE(WaitForServerLibraryToReturn(10s));
      EXPECT_TRUE(FieldStoreEquals(before)) << "a late answer changed the return";
      EXPECT_TRUE(ReceiptNumber.empty());
    }
  }
  fileHost.cancelOnceBlocked = false;
  fileHost.gate = nullptr;
  settings.values[ServerLibrarySetting] = PeerPath;

  // A request given up that is still inside the library keeps the next step from
  // starting a second one beside it.
  Scenario("block=10000");
  fileHost.cancelOnceBlocked = true;
  Run(Kinds[0], "block=10000");
  fileHost.cancelOnceBlocked = false;
  dialogs.shown.clear();
  const int callsBefore = fileHost.probe.CallCount();
  EXPECT_EQ(RunVerification(screen), 0);
  EXPECT_EQ(fileHost.probe.CallCount(), callsBefore);
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].text.rfind("Ovix is still waiting for the secure-communication library", 0), 0u);
  fileHost.probe.Release();
  ASSERT_TRUE(WaitForServerLibraryToReturn(10s));
  unsetenv("FISCORA_PEER_SCENARIO");
  EXPECT_EQ(RunVerification(screen), 3) << "once the library has returned, the next step goes ahead";

  // So does a load given up: the taxpayer is told that only a restart ends it.
  settings.values[ServerLibrarySetting] = PeerSlowStartPath;
  gate.Close();
  Run(Kinds[0], "");
  EXPECT_TRUE(ServerLibraryStillStarting());
  settings.values[ServerLibrarySetting] = PeerPath;
  dialogs.shown.clear();
  EXPECT_EQ(RunVerification(screen), 0);
  EXPECT_EQ(dialogs.Texts(),
            std::vector<std::string>{lead +
                                     "The secure-communication library has still not started since Ovix stopped "
                                     "waiting for it." + restart});
  gate.Open();
  ASSERT_TRUE(WaitForServerLibraryToReturn(10s));
  EXPECT_FALSE(ServerLibraryStillStarting());
  EXPECT_EQ(RunVerification(screen), 3) << "once the library has started, the next step goes ahead";
}

// A load given up stays inside the library and holds the system's loader, which the
// ordinary end of a program waits for: the program ends all the same, at once.
TEST_F(HostileLibraryTest, TheProgramEndsWhileALoadGivenUpIsStillInsideTheLibrary) {
  settings.values[ServerTimeLimitSetting] = "1";
  settings.values[ServerLibrarySetting] = PeerSlowStartPath;
  StartGate gate((folder / "start-gate").string());
  gate.Close();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int loaded = LoadServerLibrary();
    EndProgramIfLibraryStillStarting(loaded == 5 ? 7 : 9);
    std::exit(8);  // the ordinary end
  }
  int status = 0;
  pid_t ended = 0;
  for (int i = 0; i < 500 && (ended = ::waitpid(child, &status, WNOHANG)) == 0; ++i) std::this_thread::sleep_for(10ms);
  if (ended == 0) {
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
  }
  EXPECT_EQ(ended, child) << "the program did not end";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7) << status;
}

// A library that takes the process down, run in a child process: the return file on disk
// holds what was typed just before the step, because the return was saved before the
// library was loaded.
TEST_F(HostileLibraryTest, ACrashingLibraryLosesNothingTyped) {
  fileHost.saveToFile = true;
  for (const Kind& kind : {Kinds[1], Kinds[3], Kinds[4]}) {
    SCOPED_TRACE(kind.name);
    start.Restore();
    SaveReturnFile(DataFileName);
    const std::string typed = std::string("Typed just before ") + kind.name;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SetFieldStr(12, typed);
      Scenario(std::string("hostilekind=") + kind.name + ";crash=1");
      kind.run(screens, fileHost.probe.Password(TestTfn));
      ::_exit(42);  // the library did not crash
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 42) << "the stand-in did not crash";
    EXPECT_FALSE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(IsNull(12)) << "the child's return is its own";
    EnteredTFN = TestTfn;
    ASSERT_EQ(LoadReturnFile(DataFileName), rfOk);
    EnteredTFN.clear();
    EXPECT_EQ(GetFieldStr(12), typed);
  }
}

// Random bytes in every slot of a successful reply for the right tax file number: each
// caller copes (its own boxes, nothing shown whole), keeps no byte in the return that no box
// keeps (the return saved after it opens without a question), and the next step runs as
// usual.
TEST_F(HostileLibraryTest, GarbageIsHandledLikeAnyOtherReply) {
  for (const Kind& kind : Kinds) {
    for (int seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE(std::string(kind.name) + " " + std::to_string(seed));
      Run(kind, "garbage=" + std::to_string(seed));
      ExpectBoxesBounded();
      EXPECT_EQ(ServerLibrary, nullptr);
      EXPECT_EQ(DoubtOfSavedReturn(dialogs, TestTfn), "") << "the return as the reply left it";
    }
  }
  unsetenv("FISCORA_PEER_SCENARIO");
  start.Restore();
  ResetServerSession();
  EXPECT_EQ(RunVerification(screen), 3);
}

// Every reply slot of every kind at the longest its kind can need: the reply is taken, and
// whatever reaches a box or a label that shows a reply is cut for display. One character
// longer (a slot of each size of each kind), the reply is refused whole with a message and
// the return stays as it was.
TEST_F(HostileLibraryTest, NoReplyTextReachesABoxOrALabelWhole) {
  std::vector<int> labelFields = {ServerErrorMessageField, UpdateNoticeField, LodgmentErrorField};
  for (const TPrefillSource& s : PrefillSources()) labelFields.push_back(s.textField);
  start.Restore();
  const FieldStoreCopy before = CopyFieldStore();
  for (const Kind& kind : Kinds) {
    std::vector<std::size_t> refused;
    for (int slot = 0; slot < lodgment::ServerSlotCount; ++slot) {
      const std::size_t bound = ReplySlotBound(kind.name, slot);
      SCOPED_TRACE(std::string(kind.name) + " slot " + std::to_string(slot) + " of " + std::to_string(bound));
      Run(kind, "long=" + std::to_string(slot) + ":" + std::to_string(bound));
      ExpectBoxesBounded();
      for (int field : labelFields) EXPECT_LE(GetFieldStr(field).size(), MostShown) << field;

      if (std::find(refused.begin(), refused.end(), bound) != refused.end()) continue;
      refused.push_back(bound);
      Run(kind, "long=" + std::to_string(slot) + ":" + std::to_string(bound + 1));
      EXPECT_TRUE(FieldStoreEquals(before));
      ASSERT_EQ(dialogs.shown.size(), 1u);
      EXPECT_EQ(dialogs.shown[0].text.rfind("The reply from the Fiscora could not be used: Part " +
                                                std::to_string(slot) + " of the reply is longer than the " +
                                                std::to_string(bound) + " characters it can hold.",
                                            0),
                0u)
          << dialogs.shown[0].text;
    }
  }
}

}  // namespace hostilelibrarytest_cpp
}  // namespace ovix::testing
