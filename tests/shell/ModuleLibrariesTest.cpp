// The module libraries end to end: the stand-in modules of tests/peers/modules are put
// into a libraries folder of the test's own and run through the interview.
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>
#include <cstdlib>

#include <filesystem>
#include <functional>
#include <optional>
#include <fstream>
#include <sstream>

#include "lodgment/ServerBridgeFixture.h"
#include "lodgment/screens/LodgmentScreenKit.h"
#include "platform/LibraryFolder.h"
#include "platform/qt/QtPlatform.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/MainForm.h"
#include "shell/ModuleInterface.h"
#include "shell/ModuleLibraries.h"
#include "shell/ModuleStartNote.h"
#include "shell/OwnWidgets.h"
#include "shell/SaveBox.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/LibraryFile.h"
#include "store/ReturnFile.h"
#include "store/SafeFile.h"
#include "support/Fakes.h"
#include "support/FileModes.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/WhenShown.h"

namespace ovix::shell {
namespace moduletest_cpp {

using testing::InterviewDriver;

constexpr const char* kTfn = "123456782";
constexpr int kSurname = 7;

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> out;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

class ModuleLibrariesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The window saves and waits for a library, as in the program.
    InstallInterviewServerHost();
    platform::SetLibraryFolder(dir.path().toStdString() + "/lib");
    QDir(dir.path()).mkdir("lib");
    file = dir.path().toStdString() + "/MYRETURN.TAX";
    log = dir.path().toStdString() + "/module.log";
    SetFieldStr(1, kTfn);
    SetFieldStr(kSurname, "Citizen");
    DataFileName = file;
    SaveReturnFile(file);
    ScreenHistory = {101, 1401};
    d.Show(1401);
  }
  void TearDown() override {
    InstallServerHost(nullptr);
    unsetenv("OVIX_MODULE_SCENARIO");
    platform::SetLibraryFolder({});
    DataFileName.clear();
  }
  // Installs a stand-in module under the name the program looks for.
  void Install(const char* peer, const std::string& name) {
    ASSERT_TRUE(QFile::copy(peer, QString::fromStdString(platform::LibraryFolder() + name)));
  }
  void Scenario(const std::string& directives) {
    setenv("OVIX_MODULE_SCENARIO", (directives + ";log=" + log).c_str(), 1);
  }
  // The user opens the return's file with Open, naming it and its tax file number.
  void OpenTheReturn() {
    const testing::ReturnFolderScope returns(dir.path().toStdString());
    d.main->ExecSaveBox = [](TfrmSaveBox& box) {
      box.edtFName->setText("myreturn");
      box.btnAction->click();
      return box.result() == QDialog::Accepted;
    };
    d.main->InputQuery = [](const std::string&, const std::string&, std::string& value) {
      value = kTfn;
      return true;
    };
    DataModified = false;
    QTest::mouseClick(d.main->OpenBtn, Qt::LeftButton);
    d.Settle();
    d.main->ExecSaveBox = nullptr;
  }
  // Another copy of the return, saved with a different surname and history, for a
  // module to put in place of the file.
  std::string ChangedReturn(const std::string& surname, std::vector<int> history) {
    const std::string saved = GetFieldStr(kSurname);
    const std::vector<int> savedHistory = ScreenHistory;
    const std::string path = dir.path().toStdString() + "/changed.tax";
    SetFieldStr(kSurname, surname);
    ScreenHistory = std::move(history);
    SaveReturnFile(path);
    SetFieldStr(kSurname, saved);
    ScreenHistory = savedHistory;
    return path;
  }

  QTemporaryDir dir;
  // A settings file that keeps what is written to it.
  testing::FakeSettings keptSettings;
  InterviewDriver d;
  std::string file, log;
};

TEST_F(ModuleLibrariesTest, WithoutALibraryTheMissingModuleScreenGivesTheReason) {
  struct Case {
    int screen;
    int shown;
    int reason;
    const char* title;
    int help;
  };
  for (const Case c : {Case{7810, 7800, 0, "Family Tax Benefit", 43},
                       Case{2050, 2000, 3, "17 - Income - Capital gains and capital losses", 325}}) {
    SCOPED_TRACE(c.screen);
    d.Show(c.screen);
    EXPECT_EQ(d.ScreenId(), c.shown);
    EXPECT_EQ(d.ScreenClass(), "TQFTBNoDLL");
    EXPECT_EQ(GetFieldInt(ModuleReasonField), c.reason);
    EXPECT_EQ(d.Title(), c.title);
    EXPECT_EQ(d.Screen()->HelpContext, c.help);
    auto* text = ChildOfType<TTextLbl>(d.Screen(), "TextLbl1");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->CurrentSection(), c.reason + 2);
    EXPECT_EQ(FamilyModuleHandle, nullptr);
    EXPECT_EQ(CgtModuleHandle, nullptr);
  }
  // Next goes back to the start of the interview, and the screen says so: its text names
  // the screen Next leads to.
  auto* text = ChildOfType<TTextLbl>(d.Screen(), "TextLbl1");
  ASSERT_NE(text, nullptr);
  text->Relayout();
  const std::string said = text->GetplainText();
  d.Next();
  EXPECT_EQ(d.ScreenId(), 101);
  EXPECT_NE(said.find("Next to go back to " + d.Title()), std::string::npos) << said;
}

TEST_F(ModuleLibrariesTest, ARefusedVersionIsReleasedAndShownWithItsCode) {
  Install(OVIX_MODULE_PEER_REFUSING, "ovixFTB2007.so");
  Install(OVIX_MODULE_PEER_REFUSING, "ovixCGT.so");
  struct Case {
    int screen, refusal, shown, reason, linkSection;
  };
  for (const Case c : {Case{7810, 1, 7800, 1, 1}, Case{7860, -1, 7800, -1, 1}, Case{2050, 1, 2000, 4, 2},
                       Case{2125, -1, 2000, 2, 2}}) {
    SCOPED_TRACE(c.screen);
    Scenario("refuse=" + std::to_string(c.refusal));
    d.Show(c.screen);
    EXPECT_EQ(d.ScreenId(), c.shown);
    EXPECT_EQ(GetFieldInt(ModuleReasonField), c.reason);
    EXPECT_EQ(ChildOfType<TTextLbl>(d.Screen(), "LinkLbl")->CurrentSection(), c.linkSection);
    EXPECT_EQ(FamilyModuleHandle, nullptr);
    EXPECT_EQ(CgtModuleHandle, nullptr);
    EXPECT_TRUE(d.main->isVisible());
  }
  // Only the version was asked: the refusing module never ran.
  for (const std::string& line : Lines(log)) EXPECT_EQ(line.rfind("CheckVersion 1", 0), 0u) << line;
}

TEST_F(ModuleLibrariesTest, AModuleRunsOnTheSavedReturnAndTheInterviewGoesOn) {
  Install(OVIX_MODULE_PEER, "ovixCGT2007.so");
  SetFieldStr(kSurname, "Changed before the module");
  DataModified = true;
  Scenario("next=2150;window=40,30,800,575");
  d.Show(2050);

  // The order of the calls, and what the module was handed: the saved file and its key.
  const std::vector<std::string> calls = Lines(log);
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[0], "CheckVersion 1");
  EXPECT_EQ(calls[1].rfind("RunCGTModule screen=2050 file=" + file + " tfn=" + kTfn + " size=" +
                               std::to_string(sizeof(OvixModuleRun)),
                           0),
            0u)
      << calls[1];
  EXPECT_EQ(calls[2], "GetWindowState");
  EXPECT_EQ(calls[3], "GetFailedScreenIndex");
  EXPECT_EQ(calls[4], "FreeDLLResources");

  // A module that reports a screen of its own goes on at the first foreign entities screen.
  EXPECT_EQ(d.ScreenId(), 2201);
  EXPECT_EQ(CgtModuleHandle, nullptr);
  EXPECT_FALSE(ModuleOwnsReturnFile());
  EXPECT_TRUE(d.main->isVisible());
  EXPECT_TRUE(d.frame->isVisible());
  EXPECT_EQ(d.main->geometry().topLeft(), QPoint(40, 30));
  EXPECT_EQ(GetFieldStr(kSurname), "Changed before the module");
  EXPECT_EQ(d.History(), (std::vector<int>{101, 1401, 2201}));
}

// A module library cut short (a copy or an update that stopped) is refused with a box that
// names it and why, before the loader maps it (which would end the program); the
// missing-module screen follows. A library that changes the process's file-creation mask as
// it starts and while it runs leaves the program's own mask.
TEST_F(ModuleLibrariesTest, AModuleLibraryCutShortIsRefusedAndTheMaskStaysTheProgramsOwn) {
  const std::string whole = ReadAll(OVIX_MODULE_PEER);
  const std::string path = platform::LibraryFolder() + "ovixCGT2007.so";
  for (const std::size_t length : {std::size_t{3000}, std::size_t{700}}) {
    SCOPED_TRACE(length);
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(whole.data(), static_cast<std::streamsize>(length));
    d.dialogs.shown.clear();
    d.Show(2050);
    EXPECT_EQ(d.Messages(),
              std::vector<std::string>{"The module library cannot be loaded: \"" + path + "\" is cut short or damaged."});
    EXPECT_EQ(d.ScreenId(), 2000);
    EXPECT_EQ(GetFieldInt(ModuleReasonField), 3);
    EXPECT_EQ(CgtModuleHandle, nullptr);
    d.Show(1401);
  }

  std::filesystem::remove(path);
  Install(OVIX_MODULE_PEER, "ovixCGT2007.so");
  Scenario("next=2150;startmask=0");
  const mode_t own = ::umask(077);
  d.Show(2050);
  EXPECT_EQ(d.ScreenId(), 2201);
  EXPECT_EQ(FileCreationMask(), 077u);
  ::umask(own);
}

// The screen that stays behind a running module is a screen of the program like any
// other: without its class the program says so, starts no module and goes on at a screen it
// has, never an empty one.
TEST_F(ModuleLibrariesTest, WithoutTheClassOfTheScreenBehindItNoModuleStarts) {
  Install(OVIX_MODULE_PEER, "ovixCGT2007.so");
  Scenario("next=2150");
  TScreenRegistry unbuilt = SaveScreenRegistry();
  unbuilt.erase("TQCGT_01");
  RestoreScreenRegistry(unbuilt);
  d.dialogs.shown.clear();
  d.Show(2050);
  ASSERT_EQ(d.Messages().size(), 1u);
  EXPECT_EQ(d.Messages()[0].rfind("Screen 2050 cannot be shown: it is missing from this copy of Ovix.", 0), 0u)
      << d.Messages()[0];
  EXPECT_EQ(d.dialogs.shown[0].icon, platform::MsgIcon::Error);
  EXPECT_NE(d.Screen(), nullptr);
  EXPECT_TRUE(CanShowScreen(d.ScreenId())) << d.ScreenId();
  EXPECT_FALSE(ModuleOwnsReturnFile());
  for (const std::string& call : Lines(log)) EXPECT_EQ(call.rfind("RunCGTModule", 0), std::string::npos) << call;
  EXPECT_TRUE(d.main->isVisible());
}

// A module library whose start does not end as it loads (the stand-in of that kind under
// the family module's name). The window goes on working: the wait shows with Cancel and says
// which module it waits for; Cancel, or the time limit, brings the interview back to the
// screen before with a box that says only a restart ends the start, and the return as it
// was; the module's screen reached again says so at once, without a second load. Once the
// start has ended after all, a module starts as ever.
TEST_F(ModuleLibrariesTest, AModuleWhoseStartDoesNotEndLeavesTheWindowWorking) {
  testing::FakeSettings settings;
  testing::StartGate gate(dir.path().toStdString() + "/start-gate");
  Install(testing::PeerSlowStartPath, "ovixFTB2007.so");
  const std::string restart =
      " Ovix cannot stop the library while it starts: close Ovix and start it again before you try again.";
  struct Case {
    const char* timeLimit;
    bool cancel;
    std::string box;
  };
  const Case cases[] = {
      {"120", true, "You stopped waiting for the Family Tax Benefit module to start." + restart},
      {"1", false, "The Family Tax Benefit module did not start within 1 second, so Ovix stopped waiting." + restart},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timeLimit);
    settings.values[ServerTimeLimitSetting] = c.timeLimit;
    d.Show(1401);
    const FieldStoreCopy before = CopyFieldStore();
    d.dialogs.shown.clear();
    gate.Close();
    QString said;
    testing::WhenShown wait(testing::IsServerWaitWindow, [&](QDialog* w) {
      auto* text = w->findChild<QLabel*>("ServerWaitText");
      auto* cancel = w->findChild<QPushButton*>("btnServerWaitCancel");
      ASSERT_TRUE(text && cancel && cancel->isVisible() && cancel->isEnabled());
      said = text->text();
      if (c.cancel) QTest::mouseClick(cancel, Qt::LeftButton);
    });
    d.Show(7810);
    EXPECT_EQ(wait.shown, 1) << "the window froze while the module started";
    EXPECT_EQ(said.toStdString(), "Waiting for the Family Tax Benefit module to start.");
    ASSERT_EQ(d.Messages().size(), 1u);
    EXPECT_EQ(d.Messages()[0], c.box + "\r\n\r\nNothing in your return was changed.");
    EXPECT_EQ(d.ScreenId(), 1401) << "back to the screen before";
    EXPECT_EQ(d.History(), (std::vector<int>{101, 1401}));
    EXPECT_EQ(FamilyModuleHandle, nullptr);
    EXPECT_TRUE(ServerLibraryStillStarting()) << "the program ends without waiting for it";
    EXPECT_FALSE(ModuleOwnsReturnFile());
    EXPECT_TRUE(FieldStoreEquals(before)) << "the return changed";
    EXPECT_TRUE(d.main->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the wait window is gone";

    // The start has still not ended: the module's screens say so at once.
    d.dialogs.shown.clear();
    d.Show(2050);
    EXPECT_EQ(wait.shown, 1);
    EXPECT_EQ(d.Messages(), std::vector<std::string>{"The Family Tax Benefit module has still not started since "
                                                     "Ovix stopped waiting for it." + restart});
    EXPECT_EQ(d.ScreenId(), 1401);
    EXPECT_EQ(CgtModuleHandle, nullptr);

    gate.Open();
    ASSERT_TRUE(WaitForServerLibraryToReturn(std::chrono::seconds(10)));
  }

  // Once the start has ended, a module starts as ever.
  std::filesystem::remove(platform::LibraryFolder() + "ovixFTB2007.so");
  Install(OVIX_MODULE_PEER, "ovixFTB2007.so");
  Scenario("next=4242");
  d.Show(7810);
  EXPECT_EQ(d.ScreenId(), 7901);
  EXPECT_EQ(Lines(log)[1].rfind("RunFTBModule screen=7810", 0), 0u);
}

// How a child process that a module library ended ends. A crash (a write through a null
// pointer) kills it by SIGSEGV; under the address sanitizer, whose handler catches the
// signal, it exits with status 1 once the sanitizer has said what it caught. A library that
// calls exit(N) ends it with status N.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MODULE_TEST_UNDER_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) && !defined(MODULE_TEST_UNDER_ASAN)
#define MODULE_TEST_UNDER_ASAN 1
#endif
struct ChildEnd {
  std::function<bool(int)> status;
  const char* said;
};
ChildEnd EndOfChild(int exitCode) {
  if (exitCode != 0) return {::testing::ExitedWithCode(exitCode), ""};
#ifdef MODULE_TEST_UNDER_ASAN
  return {::testing::ExitedWithCode(1), "AddressSanitizer: SEGV"};
#else
  return {::testing::KilledBySignal(SIGSEGV), ""};
#endif
}

// The settings file of a run of the program, installed while the object lives.
struct SettingsFile {
  explicit SettingsFile(const std::string& path) : settings(path) { platform::InstallSettings(&settings); }
  ~SettingsFile() { platform::InstallSettings(nullptr); }
  SettingsFile(const SettingsFile&) = delete;
  SettingsFile& operator=(const SettingsFile&) = delete;
  platform::qt::QtSettings settings;
};

// A module library runs code of its own as it starts (as it loads, in its version check and
// in its run routine), and one may end the program there, by a crash or by exit(): the
// stand-in that does so, under each module's name. The program goes down in a child
// process: this test run again from its start (the death test's threadsafe style; a process
// forked from this one would find Qt's painting threads missing), working in this process's
// folder: its return file, its settings file and its library.
struct CrashCase {
  const char* name;
  const char* library;
  int question;      // whose Yes leads to the module
  const char* ends;  // the scenario: where and how the library ends the program
  int exitCode;      // 0: a crash
  int after;         // where the module, once it runs as it should, goes on
};
void PrintTo(const CrashCase& c, std::ostream* out) { *out << c.name; }
constexpr CrashCase kFamilyCrashAsItLoads{"Family", "ovixFTB2007.so", 7802, "startcrash=1", 0, 7901};
constexpr CrashCase kCapitalGainsCrashInVersionCheck{
    "CapitalGainsCrashInVersionCheck", "ovixCGT2007.so", 2003, "versioncrash=1", 0, 2201};
constexpr CrashCase kFamilyCrashInRun{"FamilyCrashInRun", "ovixFTB.so", 7802, "runcrash=1", 0, 7901};
constexpr CrashCase kCapitalGainsExitInRun{"CapitalGainsExitInRun", "ovixCGT.so", 2003, "runexit=4", 4, 2201};

class CrashingModuleTest : public ModuleLibrariesTest {
 protected:
  static constexpr int kAccountName = 37;
  static constexpr const char* kParentFolder = "OVIX_TEST_CRASHING_MODULE_FOLDER";

  explicit CrashingModuleTest(const CrashCase& c) : crash(c) {}
  void SetUp() override {
    ModuleLibrariesTest::SetUp();
    const char* parent = std::getenv(kParentFolder);
    inChild = parent != nullptr;
    folder = parent ? parent : dir.path().toStdString();
    platform::SetLibraryFolder(folder + "/lib");
    library = platform::LibraryFolder() + crash.library;
    if (!inChild) Install(OVIX_MODULE_PEER, crash.library);
  }
  // In a child process the program, its settings in the settings file, goes into the module
  // through its question with `typed` typed before; the library ends it there. `answer`
  // answers the module's question (by default Yes); what it writes to the error output,
  // the child's end must say.
  void EndTheProgramInTheModule(const std::string& typed, const std::function<void()>& answer = {},
                                const std::string& said = {}) {
    Scenario(crash.ends);
    setenv(kParentFolder, folder.c_str(), 1);
    // The child's own temporary folders (its fixture's, its driver's) go inside this test's
    // folder, which is removed with it: the child, which the library ends, removes none.
    const char* tmp = std::getenv("TMPDIR");
    const bool hadTmp = tmp != nullptr;
    const std::string parentTmp = hadTmp ? tmp : "";
    setenv("TMPDIR", folder.c_str(), 1);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const ChildEnd end = EndOfChild(crash.exitCode);
    EXPECT_EXIT(
        {
          TurnCoreDumpsOff();
          const testing::HeldToFileModes held;
          SettingsFile settings(SettingsPath());
          DataFileName = folder + "/MYRETURN.TAX";
          d.Show(227);
          d.Type(kAccountName, typed);
          d.Jump(crash.question);
          if (answer) answer();
          else d.Yes();
        },
        end.status, ::testing::AllOf(::testing::HasSubstr(said), ::testing::HasSubstr(end.said)));
    unsetenv(kParentFolder);
    if (hadTmp) setenv("TMPDIR", parentTmp.c_str(), 1);
    else unsetenv("TMPDIR");
    EXPECT_TRUE(IsNull(kAccountName)) << "the child's return is its own";
  }
  virtual std::string SettingsPath() const { return folder + "/Ovix2007.ini"; }
  // One box was shown, and it names the library's file (and `also`).
  ::testing::AssertionResult OneBoxNamesTheLibrary(const std::string& also = {}) const {
    const std::vector<std::string> said = d.Messages();
    if (said.size() == 1 && said[0].find("\"" + library + "\"") != std::string::npos &&
        said[0].find(also) != std::string::npos)
      return ::testing::AssertionSuccess();
    auto out = ::testing::AssertionFailure() << said.size() << " boxes:";
    for (const std::string& text : said) out << "\n" << text;
    return out;
  }
  // The interview, on the module's question, is asked before the library is loaded, in a
  // question with No by default that names the library and `also`: No stays on the
  // question's screen with nothing loaded.
  ::testing::AssertionResult NoToTheQuestionBeforeTheModule(const std::string& also = {}) {
    d.dialogs.shown.clear();
    d.Yes();
    if (::testing::AssertionResult named = OneBoxNamesTheLibrary(also); !named)
      return ::testing::AssertionFailure() << "no question before the library is loaded: " << named.message();
    if (d.dialogs.shown[0].buttons != platform::mbYesNo || d.dialogs.shown[0].defaultButton != platform::MsgResult::No)
      return ::testing::AssertionFailure() << "the question is no Yes/No with No by default";
    if (d.ScreenId() != crash.question)
      return ::testing::AssertionFailure() << "No went on to screen " << d.ScreenId();
    if (!Lines(log).empty()) return ::testing::AssertionFailure() << "the library was loaded";
    return ::testing::AssertionSuccess();
  }

  const CrashCase crash;
  bool inChild = false;
  std::string folder, library;
};

class ModuleLibraryCrashTest : public CrashingModuleTest, public ::testing::WithParamInterface<CrashCase> {
 protected:
  ModuleLibraryCrashTest() : CrashingModuleTest(GetParam()) {}
};

// What was typed before the module's question was answered is in the return file, saved
// before the library's code ran.
TEST_P(ModuleLibraryCrashTest, WhatWasTypedIsInTheReturnFile) {
  const std::string typed = "Typed before the module";
  EndTheProgramInTheModule(typed);
  EnteredTFN = kTfn;
  ASSERT_EQ(LoadReturnFile(file), rfOk);
  EnteredTFN.clear();
  EXPECT_EQ(GetFieldStr(kAccountName), typed);
}

// The program starts again after the library ended it: a box names the library, the return
// opens on the screen that leads to the module (not in the module, which would end the
// program again) with every other screen there, and the library is loaded again only when
// the taxpayer asks, when the interview reaches the module; then it runs as ever, and the
// next start says nothing.
TEST_P(ModuleLibraryCrashTest, TheNextStartNamesTheLibraryAndTheReturnOpensBeforeTheModule) {
  const CrashCase& c = crash;
  const std::string typed = "Typed before the module";
  EndTheProgramInTheModule(typed);

  // The next start, with the settings the child left; the library now runs as it should.
  Scenario("next=4242");
  {
    SettingsFile settings(SettingsPath());
    d.dialogs.shown.clear();
    d.main->StartInterview();
    EXPECT_TRUE(OneBoxNamesTheLibrary()) << "the start names the library that ended the program";

    d.dialogs.shown.clear();
    OpenTheReturn();
    EXPECT_EQ(d.ScreenId(), c.question) << "the screen that leads to the module";
    EXPECT_EQ(FamilyModuleHandle, nullptr);
    EXPECT_EQ(CgtModuleHandle, nullptr);
    EXPECT_EQ(d.Messages(), std::vector<std::string>{});
    EXPECT_TRUE(d.main->isVisible());
    d.Prev();
    EXPECT_EQ(d.ScreenId(), 227);
    EXPECT_EQ(GetFieldStr(kAccountName), typed);
    d.Jump(1401);
    EXPECT_EQ(d.ScreenId(), 1401);

    // The interview reaches the module: a question names the library, No by default, and
    // the interview stays where it was.
    d.Jump(c.question);
    ASSERT_TRUE(NoToTheQuestionBeforeTheModule());
    EXPECT_EQ(GetFieldStr(kAccountName), typed);

    // Asked for, it starts.
    d.Answer(platform::MsgResult::Yes);
    d.Yes();
    EXPECT_EQ(d.ScreenId(), c.after);
    EXPECT_FALSE(Lines(log).empty());
    EXPECT_EQ(GetFieldStr(kAccountName), typed);
  }
  SettingsFile again(SettingsPath());
  d.dialogs.shown.clear();
  d.main->StartInterview();
  EXPECT_EQ(d.Messages(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    EachModule, ModuleLibraryCrashTest,
    ::testing::Values(kFamilyCrashAsItLoads, CrashCase{"CapitalGains", "ovixCGT.so", 2003, "startcrash=1", 0, 2201},
                      CrashCase{"FamilyExitAsItStarts", "ovixFTB.so", 7802, "startexit=3", 3, 7901},
                      kCapitalGainsCrashInVersionCheck, kFamilyCrashInRun, kCapitalGainsExitInRun),
    [](const ::testing::TestParamInfo<CrashCase>& info) { return std::string(info.param.name); });

// The settings file cannot be written (its folder read-only, the file read-only, its folder
// missing where none can be made), so the start of a library cannot be noted: should the
// library end the program, the next start could not name it. Before the library is loaded,
// a question says so, naming the settings file and the library, No by default; No stays on
// the screen before the module, Yes starts it (once a start, its version check and run
// routine asking nothing more). So it goes in the run the library ends, and again in the
// next, which has nothing to tell as it starts; there the library, now running as it
// should, starts on Yes.
struct UnnotedCase {
  const char* name;
  testing::Unwritable how;
  CrashCase crash;
};
void PrintTo(const UnnotedCase& c, std::ostream* out) { *out << c.name; }
class UnnotedModuleStartTest : public CrashingModuleTest, public ::testing::WithParamInterface<UnnotedCase> {
 protected:
  UnnotedModuleStartTest() : CrashingModuleTest(GetParam().crash) {}
  void SetUp() override {
    CrashingModuleTest::SetUp();
    if (!inChild) unwritable.emplace(folder, GetParam().how, "Ovix2007.ini", "[Files]\nReturnFolder=\n");
  }
  std::string SettingsPath() const override {
    return testing::UnwritableFile::PathIn(folder, GetParam().how, "Ovix2007.ini");
  }
  std::string CannotWrite() const { return "Ovix cannot write its settings file \"" + SettingsPath() + "\"."; }

  std::optional<testing::UnwritableFile> unwritable;
};

TEST_P(UnnotedModuleStartTest, TheLibraryStartsOnlyOnceTheTaxpayerKnowsItsEndCouldNotBeTold) {
  const std::string typed = "Typed before the module";
  const std::string asked = "The child was asked before the library was loaded.";
  EndTheProgramInTheModule(
      typed,
      [&] {
        if (NoToTheQuestionBeforeTheModule(CannotWrite())) std::fputs((asked + "\n").c_str(), stderr);
        d.Answer(platform::MsgResult::Yes);
        d.Yes();
      },
      asked);

  const testing::HeldToFileModes held;
  Scenario("next=4242");
  SettingsFile settings(SettingsPath());
  d.main->StartInterview();
  d.dialogs.shown.clear();
  OpenTheReturn();
  EXPECT_EQ(d.ScreenId(), crash.question) << "the screen that leads to the module";
  EXPECT_EQ(GetFieldStr(kAccountName), typed);
  ASSERT_TRUE(NoToTheQuestionBeforeTheModule(CannotWrite()));
  EXPECT_EQ(GetFieldStr(kAccountName), typed);

  d.dialogs.shown.clear();
  d.Answer(platform::MsgResult::Yes);
  d.Yes();
  EXPECT_EQ(d.Messages().size(), 1u) << "one question for the start";
  EXPECT_EQ(d.ScreenId(), crash.after);
  EXPECT_FALSE(Lines(log).empty()) << "the library started";
}

INSTANTIATE_TEST_SUITE_P(EachSettingsFileThatCannotBeWritten, UnnotedModuleStartTest,
                         ::testing::Values(UnnotedCase{"ReadOnlyFolder", testing::Unwritable::ReadOnlyFolder,
                                                       kFamilyCrashAsItLoads},
                                           UnnotedCase{"ReadOnlyFile", testing::Unwritable::ReadOnlyFile,
                                                       kCapitalGainsCrashInVersionCheck},
                                           UnnotedCase{"FolderNotMade", testing::Unwritable::FolderNotMade,
                                                       kCapitalGainsExitInRun}),
                         [](const ::testing::TestParamInfo<UnnotedCase>& info) { return std::string(info.param.name); });

// A new return has no file yet for the module to work on. Before the library is loaded
// the user is asked where to save it (the Save box), as before Ovix connects to the
// Fiscora. Cancelled, or without the tax file number that the file is locked with, the
// library is not loaded, one box says why, and the question stays to be answered again.
TEST_F(ModuleLibrariesTest, ANewReturnIsSavedBeforeAModuleLibraryIsLoaded) {
  testing::ReturnFolderScope returns(dir.path().toStdString() + "/returns");
  QDir(dir.path()).mkdir("returns");
  Install(OVIX_MODULE_PEER, "ovixFTB.so");
  const std::string mustSave = "Your return must be saved to a file before this part of the interview can start.";
  struct Case {
    const char* name;
    const char* tfn;
    const char* savedAs;  // typed into the Save box; nullptr: Cancel
    int saveBoxes;
    std::vector<std::string> boxes;
    bool ran;
  };
  const Case cases[] = {
      {"without a tax file number", "", nullptr, 0,
       {mustSave + " The return cannot be saved before its tax file number is entered in your personal details: "
                   "the file is locked with it."},
       false},
      {"the Save box cancelled", kTfn, nullptr, 1, {mustSave}, false},
      {"saved", kTfn, "jo", 1, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(log);
    Scenario("next=7802");
    DataFileName.clear();
    SetFieldStr(1, c.tfn);
    d.Show(7802);
    SetFieldStr(kSurname, c.name);
    int saveBoxes = 0;
    d.main->ExecSaveBox = [&](TfrmSaveBox& box) {
      ++saveBoxes;
      if (!c.savedAs) return false;
      box.edtFName->setText(QString::fromLatin1(c.savedAs));
      box.btnAction->click();
      return box.result() == QDialog::Accepted;
    };
    d.dialogs.shown.clear();
    d.Yes();
    EXPECT_EQ(saveBoxes, c.saveBoxes);
    EXPECT_EQ(d.Messages(), c.boxes);
    EXPECT_EQ(d.ScreenId(), 7802);
    EXPECT_EQ(FamilyModuleHandle, nullptr);
    const std::vector<std::string> calls = Lines(log);
    if (!c.ran) {
      EXPECT_TRUE(calls.empty()) << "the library was loaded: " << calls.front();
      EXPECT_TRUE(DataFileName.empty());
      continue;
    }
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[1].rfind("RunFTBModule screen=7803 file=" + DataFileName, 0), 0u) << calls[1];
    EXPECT_EQ(std::filesystem::path(DataFileName), std::filesystem::path(dir.path().toStdString()) / "returns" / "JO.TAX");
    SetFieldStr(kSurname, "Other");
    ASSERT_EQ(LoadReturnFile(DataFileName), rfOk);
    EXPECT_EQ(GetFieldStr(kSurname), c.name);
  }
  d.main->ExecSaveBox = nullptr;
}

TEST_F(ModuleLibrariesTest, TheReturnComesBackFromTheFileTheModuleChanged) {
  Install(OVIX_MODULE_PEER, "ovixCGT.so");
  struct Case {
    int reported, shown;
  };
  for (const Case c : {Case{2202, 2202}, Case{2203, 2203}, Case{0, 2201}}) {
    SCOPED_TRACE(c.reported);
    d.Show(1401);
    const std::string changed = ChangedReturn("Module", {101, 1401, 2050, 2051});
    Scenario("copy=" + changed + ";next=" + std::to_string(c.reported));
    d.Show(2050);
    EXPECT_EQ(d.ScreenId(), c.shown);
    EXPECT_EQ(GetFieldStr(kSurname), "Module");
    // The module's own screens leave the history; the file holds what was read back.
    EXPECT_EQ(d.History(), (std::vector<int>{101, 1401, c.shown}));
    SetFieldStr(kSurname, "Other");
    ASSERT_EQ(LoadReturnFile(file), rfOk);
    EXPECT_EQ(GetFieldStr(kSurname), "Module");
  }
}

TEST_F(ModuleLibrariesTest, TheFamilyModuleGoesOnWhereItSays) {
  Install(OVIX_MODULE_PEER, "ovixFTB.so");
  struct Case {
    int reported, shown, section, sub;
  };
  // 7801: the position moves to 7801 while the screen behind the module stays.
  for (const Case c : {Case{7801, 7802, 78, 1}, Case{7802, 7802, 78, 10}, Case{4242, 7901, 79, 1}}) {
    SCOPED_TRACE(c.reported);
    d.Show(1401);
    Scenario("next=" + std::to_string(c.reported));
    d.Show(7810);
    EXPECT_EQ(d.ScreenId(), c.shown);
    EXPECT_EQ(d.Section(), c.section);
    EXPECT_EQ(d.SubScreen(), c.sub);
    EXPECT_EQ(FamilyModuleHandle, nullptr);
  }
  EXPECT_EQ(Lines(log)[1].rfind("RunFTBModule screen=7810", 0), 0u);
}

TEST_F(ModuleLibrariesTest, AModuleThatAsksToCloseLeavesItsScreensOnTheHistoryAndClosesTheProgram) {
  Install(OVIX_MODULE_PEER, "ovixCGT.so");
  const std::string changed = ChangedReturn("Module", {101, 1401, 2050, 2051});
  Scenario("copy=" + changed + ";finish=close");
  d.Answer(platform::MsgResult::No);  // the offer to save on closing
  d.Show(2050);
  EXPECT_EQ(d.History(), (std::vector<int>{101, 1401, 2050, 2051, 2201}));
  EXPECT_FALSE(d.main->isVisible());
  // The file holds the return as the module left it, saved once more by the program.
  SetFieldStr(kSurname, "Other");
  ASSERT_EQ(LoadReturnFile(file), rfOk);
  EXPECT_EQ(GetFieldStr(kSurname), "Module");
  EXPECT_EQ(ScreenHistory, (std::vector<int>{101, 1401, 2050, 2051}));
}

TEST_F(ModuleLibrariesTest, WhileAModuleRunsNothingIsSavedOverItsFile) {
  Install(OVIX_MODULE_PEER, "ovixCGT.so");
  Scenario("finish=none");
  d.Show(2050);
  ASSERT_NE(CgtModuleHandle, nullptr);
  EXPECT_TRUE(ModuleOwnsReturnFile());
  EXPECT_FALSE(d.main->isVisible());
  const std::string handedOver = ReadAll(file);
  SetFieldStr(kSurname, "Typed somewhere");
  DataModified = true;
  d.main->AutoSave(DataFileName);
  EXPECT_EQ(ReadAll(file), handedOver);

  // The module finishes later.
  PostWindowMessage(d.frame, WM_MODULEDONE);
  d.Settle();
  EXPECT_EQ(d.ScreenId(), 2201);
  EXPECT_FALSE(ModuleOwnsReturnFile());
  EXPECT_TRUE(d.main->isVisible());
}

// A module that leaves an unreadable file: the store keeps the return it had (never an
// empty one), and nothing saves that return over the file by itself.
TEST_F(ModuleLibrariesTest, AFailedReloadKeepsTheReturnAndSavesNothingOverTheFile) {
  Install(OVIX_MODULE_PEER, "ovixCGT.so");
  Scenario("corrupt=1");
  d.Show(2050);
  EXPECT_FALSE(d.Messages().empty());  // the load said why
  EXPECT_EQ(GetFieldStr(1), kTfn);
  EXPECT_EQ(GetFieldStr(kSurname), "Citizen");
  EXPECT_EQ(d.ScreenId(), 2201);
  EXPECT_TRUE(ModuleOwnsReturnFile());
  DataModified = true;
  d.main->AutoSave(DataFileName);
  d.Next();
  EXPECT_EQ(ReadAll(file), "not a return file");
}

TEST_F(ModuleLibrariesTest, AModuleThatCannotReleaseStaysLoadedAndNothingIsRead) {
  Install(OVIX_MODULE_PEER, "ovixCGT.so");
  const std::string changed = ChangedReturn("Module", {101, 1401});
  Scenario("copy=" + changed + ";free=0");
  d.Show(2050);
  ASSERT_FALSE(d.Messages().empty());
  EXPECT_EQ(d.Messages().back(), "DLL Error");
  EXPECT_NE(CgtModuleHandle, nullptr);
  EXPECT_EQ(GetFieldStr(kSurname), "Citizen");
  EXPECT_TRUE(ModuleOwnsReturnFile());
}

// A return saved inside a module (as it is saved before the module's library starts) opens
// at the screen that led into the module, never in the module: a library that ended the
// program as it started would end it again. Module screens on the history (a module that
// asked to close leaves them) are passed over; without any other screen, the module's
// question.
TEST_F(ModuleLibrariesTest, AReturnSavedInsideAModuleOpensAtTheScreenThatLedThere) {
  Install(OVIX_MODULE_PEER, "ovixFTB.so");
  Install(OVIX_MODULE_PEER, "ovixCGT.so");
  Scenario("next=4242");
  struct Case {
    int saved;
    std::vector<int> history;
    int opened;
  };
  const Case cases[] = {
      {7810, {101, 1401, 7802}, 7802},       {7803, {}, 7802},
      {2004, {101, 1401, 2003}, 2003},       {2050, {101, 2122, 2050, 2051}, 2122},
      {2125, {}, 2001},                      {1401, {101, 1401}, 1401},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    InterviewSection = c.saved / 100;
    InterviewSubScreen = c.saved % 100;
    ScreenHistory = c.history;
    SaveReturnFile(file);
    d.Show(101);
    d.dialogs.shown.clear();
    OpenTheReturn();
    EXPECT_EQ(d.ScreenId(), c.opened);
    EXPECT_EQ(d.Messages(), std::vector<std::string>{});
    EXPECT_TRUE(Lines(log).empty()) << "a module started: " << Lines(log).front();
  }
}

// The settings as a run of the program leaves them when a module library's code ended it:
// the library noted as starting.
void NoteLeftByAnEndIn(TModuleKind kind, const std::string& library) {
  TModuleStartNote note(kind, platform::LibraryFolder() + library);
  note.KeepStanding();
}

// Only the library file that ended the program is held back: the other module's library
// starts as ever; so does another file put in its place, and the hold on the one that
// ended the program goes with it.
TEST_F(ModuleLibrariesTest, OnlyTheLibraryFileThatEndedTheProgramIsHeldBack) {
  testing::FakeSettings settings;
  Install(OVIX_MODULE_PEER, "ovixFTB.so");
  Install(OVIX_MODULE_PEER, "ovixCGT.so");
  NoteLeftByAnEndIn(TModuleKind::CapitalGains, "ovixCGT.so");
  d.main->StartInterview();
  ASSERT_EQ(d.Messages().size(), 1u);
  EXPECT_NE(d.Messages()[0].find("capital gains module"), std::string::npos) << d.Messages()[0];
  Scenario("next=4242");

  d.dialogs.shown.clear();
  d.Show(7810);
  EXPECT_EQ(d.ScreenId(), 7901) << "the family module started";
  EXPECT_EQ(d.Messages(), std::vector<std::string>{});

  // The capital gains library held back: asked, No, the screen before stays.
  d.Show(1401);
  d.dialogs.shown.clear();
  d.Show(2050);
  EXPECT_EQ(d.Messages().size(), 1u);
  EXPECT_EQ(d.ScreenId(), 1401);
  EXPECT_EQ(CgtModuleHandle, nullptr);

  // A new version of it in its place starts without a question.
  const std::string cgt = platform::LibraryFolder() + "ovixCGT.so";
  std::filesystem::remove(cgt);
  Install(OVIX_MODULE_PEER, "ovixCGT.so");
  d.dialogs.shown.clear();
  d.Show(2050);
  EXPECT_EQ(d.Messages(), std::vector<std::string>{});
  EXPECT_EQ(d.ScreenId(), 2201) << "the capital gains module started";
  d.Show(2050);
  EXPECT_EQ(d.Messages(), std::vector<std::string>{}) << "the hold is gone";
  d.main->StartInterview();
  EXPECT_EQ(d.Messages(), std::vector<std::string>{});
}

// A note that the settings file cannot lose: the program says so, and holds the library back
// for the run; as the file still holds the note, the next start says it again.
TEST_F(ModuleLibrariesTest, ANoteInASettingsFileThatCannotBeWrittenIsToldAtEveryStart) {
  testing::FakeSettings settings;
  settings.keeps = false;
  Install(OVIX_MODULE_PEER, "ovixFTB2007.so");
  Scenario("next=4242");
  NoteLeftByAnEndIn(TModuleKind::Family, "ovixFTB2007.so");
  const auto left = settings.values;
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    settings.values = left;
    d.Show(1401);
    d.dialogs.shown.clear();
    d.main->StartInterview();
    ASSERT_EQ(d.Messages().size(), 1u);
    const std::string said = d.Messages()[0];
    EXPECT_NE(said.find("\"" + platform::LibraryFolder() + "ovixFTB2007.so\""), std::string::npos) << said;
    EXPECT_NE(said.find("cannot write its settings file, so it will tell you this again"), std::string::npos) << said;
    d.dialogs.shown.clear();
    d.Show(7810);
    EXPECT_EQ(d.Messages().size(), 1u) << "the library is held back";
    EXPECT_EQ(d.ScreenId(), 1401);
    EXPECT_TRUE(Lines(log).empty());
  }
}

// A start given up (the library's code goes on) keeps the note: should the program end in
// that code, the next start names it. Closing the program clears it.
TEST_F(ModuleLibrariesTest, AStartGivenUpIsNotedUntilTheProgramIsClosed) {
  testing::FakeSettings settings;
  testing::StartGate gate(dir.path().toStdString() + "/start-gate");
  Install(testing::PeerSlowStartPath, "ovixCGT.so");
  settings.values[ServerTimeLimitSetting] = "1";
  gate.Close();
  d.Show(2050);
  ASSERT_EQ(d.ScreenId(), 1401);
  ASSERT_TRUE(ServerLibraryStillStarting());
  // Should the program end now, the next start names the library.
  {
    testing::FakeSettings ended;
    ended.values = settings.values;
    d.dialogs.shown.clear();
    d.main->StartInterview();
    ASSERT_EQ(d.Messages().size(), 1u);
    EXPECT_NE(d.Messages()[0].find("\"" + platform::LibraryFolder() + "ovixCGT.so\""), std::string::npos);
  }
  platform::InstallSettings(&settings);
  DataModified = false;
  d.main->close();
  EXPECT_FALSE(d.main->isVisible());
  d.dialogs.shown.clear();
  d.main->StartInterview();
  EXPECT_EQ(d.Messages(), std::vector<std::string>{});
  gate.Open();
  ASSERT_TRUE(WaitForServerLibraryToReturn(std::chrono::seconds(10)));
}

TEST_F(ModuleLibrariesTest, LibrariesAreLookedForOnlyInTheLibrariesFolder) {
  const std::string folder = platform::LibraryFolder();
  EXPECT_EQ(ModuleLibraryName("CGT"), folder + "ovixCGT.so");
  Install(OVIX_MODULE_PEER, "ovixCGT2007.so");
  EXPECT_EQ(ModuleLibraryName("CGT"), folder + "ovixCGT2007.so");
  EXPECT_EQ(ModuleLibraryName("FTB"), folder + "ovixFTB.so");
  // A library of the name in the current folder is never loaded.
  const QString current = QDir::currentPath();
  QDir::setCurrent(dir.path());
  ASSERT_TRUE(QFile::copy(OVIX_MODULE_PEER, "ovixFTB.so"));
  d.Show(7810);
  QDir::setCurrent(current);
  EXPECT_EQ(d.ScreenId(), 7800);
  EXPECT_EQ(FamilyModuleHandle, nullptr);
}

}  // namespace moduletest_cpp
}  // namespace ovix::shell
