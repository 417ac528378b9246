// The lodgment end to end against the stand-in Fiscora library: the password, the token,
// the lodgment file and its encryption, the request, the receipt, and every failure the
// peer can script; plus the work files, the lodged marker and the system information.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "calc/RecomputeAll.h"
#include "lodgment/LodgeReturn.h"
#include "lodgment/PayloadCipher.h"
#include "lodgment/ServerBridgeFixture.h"
#include "lodgment/VrxTestSupport.h"
#include "lodgment/VrxWriter.h"
#include "platform/WorkFolder.h"
#include "prefill/PrefillDownload.h"
#include "prefill/PrefillUsage.h"
#include "store/Dates.h"
#include "store/InterviewState.h"
#include "store/ReturnFile.h"
#include "store/StartupSettings.h"
#include "store/SystemInfo.h"

namespace ovix::testing {
namespace lodgereturntest_cpp {

namespace fs = std::filesystem;

class ScriptedLodgeScreen final : public LodgeScreen {
 public:
  void SetNavigationEnabled(bool enabled) override { log.push_back(enabled ? "enable" : "disable"); }
  void ShowProgress(bool shown) override { log.push_back(shown ? "bar" : "no bar"); }
  void SetProgress(int percent) override { progress.push_back(percent); }
  ScreenFacts Screen() const override { return {1024, 768, 24, 96, 96, 23}; }
  void FocusPassword() override { log.push_back("focus"); }
  std::vector<std::string> log;
  std::vector<int> progress;
};

class LodgeReturnTest : public ServerBridgeTest {
 protected:
  void SetUp() override {
    ServerBridgeTest::SetUp();
    lodgment::vrxtest::ResetWriterState();
    folder = fs::temp_directory_path() / ("ovix-lodge-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    platform::SetWorkFolder(folder.string());
    ASSERT_FALSE(platform::WorkFolder().empty());
    // A small return with a worksheet, so that writing the file loads rows through setters.
    RegisteringTaxpayer();
    lodgment::vrxtest::AddWorksheetRow(4, 1, [] {
      SetFieldStr(710, "1 Beach Rd");
      SetFieldStr(712, "MANLY");
    });
    InterviewSection = 82;
    InterviewSubScreen = 13;
    // As the return was saved: its derived fields settled.
    SettleDerivedFields();
    DataModified = false;
  }
  void TearDown() override {
    platform::SetWorkFolder("");
    fs::remove_all(folder);
    lodgment::vrxtest::ResetWriterState();
    ServerBridgeTest::TearDown();
  }
  std::vector<std::string> WorkFiles() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
    return out;
  }
  std::string Password() const { return probe.Password(TestTfn); }

  fs::path folder;
  PeerProbe probe;
  ScriptedLodgeScreen lodge;
  FixedClock clock{dates::EncodeDate(2007, 9, 14) + 0.5};
  SeededRandom random{11};
};

TEST_F(LodgeReturnTest, LodgesAndKeepsTheReceipt) {
  const std::string expectedFile = lodgment::BuildLodgmentText();
  DataModified = false;
  // Typed in lower case: sent in upper case.
  std::string typed = Password();
  for (char& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const LodgeResult r = LodgeReturn(lodge, typed);
  ASSERT_EQ(r.outcome, LodgeOutcome::Lodged) << (dialogs.Texts().empty() ? "" : dialogs.Texts().back());
  EXPECT_EQ(r.subScreen, ConfirmationSubScreen);

  // Fiscora read the lodgment file the program wrote, under the pass phrase it made up.
  EXPECT_EQ(probe.LastPayload(), expectedFile);
  EXPECT_EQ(probe.LastPassPhrase(), "12345678214092007" "12:00:00PM1975");
  EXPECT_EQ(probe.RequestSlot(0), "LODGEMENT");
  EXPECT_EQ(probe.RequestSlot(2), "Jo");
  EXPECT_EQ(probe.RequestSlot(3), "Citizen");
  EXPECT_EQ(probe.RequestSlot(4), "14/09/2007");
  EXPECT_EQ(probe.RequestSlot(5), "03/02/1975");
  EXPECT_EQ(probe.RequestSlot(6), std::to_string(16 * (expectedFile.size() / 8 + 2)));
  EXPECT_EQ(probe.RequestSlot(6), std::to_string(probe.RequestSlot(12).size()));
  EXPECT_EQ(probe.RequestSlot(10), "SI");
  EXPECT_EQ(probe.RequestSlot(11), "2095");
  EXPECT_EQ(probe.RequestSlot(13).size(), 256u);
  EXPECT_EQ(probe.RequestSlot(14).rfind("SI|X=1024|Y=768|Depth=24|DPIX=96|DPIY=96|Caption=23|", 0), 0u);

  // The receipt and the lodged marker are in the return, which was saved.
  EXPECT_EQ(GetFieldStr(ReceiptNumberField), ReceiptNumber);
  EXPECT_FALSE(ReceiptNumber.empty());
  EXPECT_EQ(GetFieldStr(ReceiptDateField), ReceiptDate);
  EXPECT_EQ(GetFieldStr(ReceiptTimeField), ReceiptTime);
  EXPECT_EQ(GetFieldStr(LodgmentTokenField), LodgmentToken);
  EXPECT_TRUE(ReturnIsLodged());
  // Before the library is loaded, after each reply, and with the receipt.
  EXPECT_EQ(std::count(host.log.begin(), host.log.end(), "save"), 4);
  EXPECT_EQ(host.log.front(), "save");
  EXPECT_EQ(host.log.back(), "screen 8219");

  // Progress in its steps; the bar hidden and the buttons back at the end; nothing left
  // in the work folder, and no password kept once lodged.
  EXPECT_EQ(lodge.progress, (std::vector<int>{5, 25, 35, 50, 60, 100, 0}));
  EXPECT_EQ(lodge.log, (std::vector<std::string>{"bar", "disable", "no bar", "enable"}));
  EXPECT_TRUE(WorkFiles().empty());
  EXPECT_TRUE(LodgmentPassword.empty());
  EXPECT_TRUE(LodgmentPayloadHex.empty());
  EXPECT_EQ(ServerLibrary, nullptr);
  EXPECT_TRUE(dialogs.Texts().empty());

  // A second click asks the re-lodge question first; No ends it.
  const int calls = probe.CallCount();
  dialogs.Answer(platform::MsgResult::No);
  EXPECT_EQ(LodgeReturn(lodge, Password()).outcome, LodgeOutcome::Declined);
  ASSERT_EQ(dialogs.Texts().size(), 1u);
  EXPECT_EQ(dialogs.Texts()[0], RelodgeQuestion);
  EXPECT_EQ(probe.CallCount(), calls);
}

// Saves the return to its file as the program does, the file's folder gone (a removed disk)
// before the save that keeps the receipt.
class FolderGoneBeforeReceiptHost final : public ServerHost {
 public:
  explicit FolderGoneBeforeReceiptHost(fs::path returnFolder) : folder_(std::move(returnFolder)) {}
  void SaveReturn() override {
    if (++saves_ == kReceiptSave) fs::remove_all(folder_);
    SaveReturnFile((folder_ / "R.TAX").string());
  }
  void ShowScreen(int, int) override {}

 private:
  // Before the library is loaded, after the token's reply, after the lodgment's, with the receipt.
  static constexpr int kReceiptSave = 4;
  fs::path folder_;
  int saves_ = 0;
};

// A lodged return whose file cannot take the receipt says why in the save's own box, once: no
// second box with the save's inner message ("Operation aborted"). The return stays lodged.
TEST_F(LodgeReturnTest, ALodgedReturnThatCannotBeSavedSaysWhyOnce) {
  const fs::path returns = folder.string() + "-returns";
  fs::create_directories(returns);
  FolderGoneBeforeReceiptHost saving(returns);
  InstallServerHost(&saving);
  const LodgeResult r = LodgeReturn(lodge, Password());
  InstallServerHost(&host);
  EXPECT_EQ(r.outcome, LodgeOutcome::Lodged);
  EXPECT_TRUE(ReturnIsLodged());
  ASSERT_EQ(dialogs.Texts().size(), 1u) << ::testing::PrintToString(dialogs.Texts());
  EXPECT_EQ(dialogs.Texts()[0].rfind("Error saving data: ", 0), 0u) << dialogs.Texts()[0];
  EXPECT_NE(dialogs.Texts()[0].find((returns / "R.TAX").string()), std::string::npos) << dialogs.Texts()[0];
  fs::remove_all(returns);
}

TEST_F(LodgeReturnTest, PasswordChecksComeBeforeAnyRequest) {
  struct Case {
    std::string typed;
    LodgeOutcome outcome;
    const char* message;
  } cases[] = {
      {"", LodgeOutcome::PasswordMissing, PasswordMissingMessage},
      {"0123456789ABCDE", LodgeOutcome::PasswordInvalid, PasswordInvalidMessage},
  };
  for (const auto& c : cases) {
    dialogs.shown.clear();
    lodge.log.clear();
    EXPECT_EQ(LodgeReturn(lodge, c.typed).outcome, c.outcome);
    ASSERT_EQ(dialogs.Texts().size(), 1u);
    EXPECT_EQ(dialogs.Texts()[0], c.message);
    EXPECT_EQ(lodge.log, std::vector<std::string>{"focus"});
    EXPECT_EQ(ServerLibrary, nullptr);
    EXPECT_TRUE(LodgmentPassword.empty());
  }
}

TEST_F(LodgeReturnTest, RefusedPasswordIsForgottenAndNothingIsWritten) {
  const int calls = probe.CallCount();
  const LodgeResult r = LodgeReturn(lodge, "0000000000000000");
  EXPECT_EQ(r.outcome, LodgeOutcome::TokenRefused);
  EXPECT_EQ(r.code, 3001);
  ASSERT_EQ(dialogs.Texts().size(), 1u);
  EXPECT_NE(dialogs.Texts()[0].find("An error has occurred during the security / lodgment process"), std::string::npos);
  EXPECT_NE(dialogs.Texts()[0].find("3001: The password does not match"), std::string::npos);
  EXPECT_TRUE(LodgmentPassword.empty());
  EXPECT_TRUE(WorkFiles().empty());
  EXPECT_FALSE(IsNotNull(ReceiptNumberField));
  EXPECT_EQ(lodge.log.back(), "enable");
  EXPECT_EQ(probe.CallCount(), calls + 1);  // the token request only
}

TEST_F(LodgeReturnTest, RegistrationPasswordIsUsedAndKeptUntilLodged) {
  LodgmentPassword = Password();
  Scenario("lodgeresult=5000");
  EXPECT_EQ(LodgeReturn(lodge, "").outcome, LodgeOutcome::Refused);
  EXPECT_EQ(LodgmentPassword, Password());  // still there for another try
  Scenario("");
  EXPECT_EQ(LodgeReturn(lodge, "ignored").outcome, LodgeOutcome::Lodged);
  EXPECT_TRUE(LodgmentPassword.empty());
}

TEST_F(LodgeReturnTest, LodgmentFailuresLeadToTheirScreens) {
  struct Case {
    const char* scenario;
    LodgeOutcome outcome;
    int sub;  // 0: no move
  } cases[] = {
      {"lodgeresult=3001", LodgeOutcome::Refused, 14}, {"lodgeresult=3002", LodgeOutcome::Refused, 14},
      {"lodgeresult=3003", LodgeOutcome::Refused, 16}, {"lodged=1", LodgeOutcome::Refused, 16},
      {"lodgeresult=3004", LodgeOutcome::Refused, 16}, {"lodgeresult=4711", LodgeOutcome::Refused, 17},
      {"lodgeresult=1", LodgeOutcome::Unanswered, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario);
    Scenario(c.scenario);
    dialogs.shown.clear();
    host.log.clear();
    ClearField(LodgmentErrorField);
    const LodgeResult r = LodgeReturn(lodge, Password());
    EXPECT_EQ(r.outcome, c.outcome);
    EXPECT_EQ(r.subScreen, c.sub);
    if (c.sub) {
      EXPECT_EQ(host.log.back(), "screen " + std::to_string(8200 + c.sub));
      ASSERT_EQ(dialogs.Texts().size(), 1u);
      EXPECT_EQ(GetFieldStr(LodgmentErrorField).substr(0, 6), std::to_string(r.code) + ": ");
    } else {
      EXPECT_TRUE(dialogs.Texts().empty());
      EXPECT_TRUE(IsNull(LodgmentErrorField));
    }
    EXPECT_FALSE(ReturnIsLodged());
    EXPECT_TRUE(WorkFiles().empty());
    EXPECT_TRUE(LodgmentPassword.empty());
  }
}

TEST_F(LodgeReturnTest, NoticesAndServerFailuresEndTheClick) {
  struct Case {
    const char* scenario;
    LodgeOutcome outcome;
    std::string box;  // start of the box shown, empty for none
  } cases[] = {
      {"notice=Warning|The service is closed for maintenance", LodgeOutcome::NoticeEnded,
       "The service is closed for maintenance"},
      {"slot27=True;slot26=Lodgment is stopped", LodgeOutcome::NoticeEnded, "An error has occurred"},
      {"throw=1", LodgeOutcome::TokenRefused, "An error has occurred during the security / lodgment process"},
      {"slot3=3000", LodgeOutcome::NotSent, "Invalid Asymmetric Key"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.scenario);
    Scenario(c.scenario);
    dialogs.shown.clear();
    lodge.log.clear();
    DataModified = false;
    EXPECT_EQ(LodgeReturn(lodge, Password()).outcome, c.outcome);
    ASSERT_FALSE(dialogs.Texts().empty());
    EXPECT_EQ(dialogs.Texts().back().rfind(c.box, 0), 0u) << dialogs.Texts().back();
    EXPECT_EQ(lodge.log.back(), "enable");
    EXPECT_TRUE(WorkFiles().empty()) << "the lodgment file and its companions are removed";
    EXPECT_EQ(ServerLibrary, nullptr);
  }
  // Writing the lodgment file (the last case got that far) did not mark the return changed.
  EXPECT_FALSE(DataModified);
}

// A return that holds downloaded data tells Fiscora, with its lodgment, how much of the
// download it still holds as it came.
TEST_F(LodgeReturnTest, TheLodgmentReportsHowTheDownloadedDataWasUsed) {
  class Quiet final : public PrefillDownloadScreen {
    void SetNavigationEnabled(bool) override {}
    void ShowProgress(bool) override {}
    void SetProgress(int) override {}
  } download;
  Scenario("only=BI,SD");
  ASSERT_EQ(DownloadAll(download, Password()).outcome, PrefillOutcome::Downloaded);
  ListFieldStrings(409)[1] = "150.00";  // the taxpayer corrected the interest
  unsetenv("FISCORA_PEER_SCENARIO");
  SettleDerivedFields();
  ASSERT_EQ(LodgeReturn(lodge, Password()).outcome, LodgeOutcome::Lodged);
  EXPECT_EQ(probe.RequestSlot(15), "BI|BI0001|1|0|0|1|0|1|^SD|SD0001|0|0|1|0|1|1|^");
}

TEST_F(LodgeReturnTest, CancelledConnectionSendsNothing) {
  prompt.answer = false;
  EXPECT_EQ(LodgeReturn(lodge, Password()).outcome, LodgeOutcome::Cancelled);
  EXPECT_EQ(prompt.asked, 1);
  EXPECT_TRUE(lodge.log.empty());
  EXPECT_EQ(ServerLibrary, nullptr);
  EXPECT_TRUE(LodgmentPassword.empty());
}

TEST_F(LodgeReturnTest, OlderFilesKeepTheLodgedMarkerElsewhere) {
  SetFieldStr(ReceiptNumberField, "L1");
  SetFieldStr(ReceiptDateField, "01/09/2007");
  EXPECT_FALSE(ReturnIsLodged());
  SetFieldStr(ReceiptTimeField, "10:00:00");
  EXPECT_FALSE(ReturnIsLodged());
  SetFieldStr(LodgmentErrorField, LodgedMarker);
  EXPECT_TRUE(ReturnIsLodged());
  EXPECT_TRUE(IsNull(LodgmentErrorField));
  EXPECT_EQ(GetFieldStr(LodgedMarkerField), LodgedMarker);
}

TEST_F(LodgeReturnTest, WorkFilesAreDeletedFromTheWorkFolderOnly) {
  const fs::path here = folder / "cwd";
  fs::create_directories(here);
  const fs::path old = fs::current_path();
  fs::current_path(here);
  for (const char* name : LodgmentWorkFileNames) {
    std::ofstream(folder / name) << "x";
    std::ofstream(here / name) << "x";
  }
  std::ofstream(folder / "OVIX2007.VRX") << "x";
  DeleteLodgmentWorkFiles();
  EXPECT_TRUE(fs::exists(folder / "OVIX2007.VRX"));
  DeleteLodgmentWorkFiles(true);
  fs::current_path(old);
  for (const char* name : LodgmentWorkFileNames) {
    EXPECT_FALSE(fs::exists(folder / name)) << name;
    EXPECT_TRUE(fs::exists(here / name)) << name;
  }
  EXPECT_FALSE(fs::exists(folder / "OVIX2007.VRX"));
}

TEST(SystemInformation, ScreenSystemAndMemory) {
  const std::string version = WindowsVersionText, memory = PhysicalMemoryText;
  WindowsVersionText = "6.1.0";
  PhysicalMemoryText = "16384000";
  const ScreenFacts screen{1280, 1024, 32, 96, 120, 22};
  EXPECT_EQ(SystemInformationText(screen),
            "SI|X=1280|Y=1024|Depth=32|DPIX=96|DPIY=120|Caption=22|Windows=6.1.0|Mem=16384000|");
  VisionImpairedMode = true;
  EXPECT_EQ(SystemInformationText(screen).substr(0, 10), "SI|Vision|");
  VisionImpairedMode = false;
  WindowsVersionText = version;
  PhysicalMemoryText = memory;
}

}  // namespace lodgereturntest_cpp
}  // namespace ovix::testing
