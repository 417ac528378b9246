// Developer copies of the page layouts: read in place of the built-in ones only while a
// debugger is attached, and only as the developer answers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Debugger.h"
#include "printing/LayoutResources.h"
#include "store/TextVariables.h"
#include "support/Fakes.h"

namespace ovix::layout {
namespace developerlayouttest_cpp {

using platform::MsgResult;

// Each test gets a folder holding one developer copy, FTB7, and keeps the layout loaded during
// SetUp to compare with. The process id in the folder's name keeps test runs at the same time
// apart.
class DeveloperLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("ovix-dev-layouts-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "FTB");
    // The temporary stream closes at the end of the statement, so the copy is complete on disk
    // before anything loads it.
    std::ofstream(folder / "FTB" / "FTB7.scr.bin", std::ios::binary) << "developer copy";
    settings.values[DeveloperScriptsFolderSetting] = folder.string();
    ASSERT_TRUE(LoadScriptStream("FTB7", builtIn));
    TVariableManager::SetVariable(DevPrintingScriptsVariable, "");
  }
  // The debugger state and the variable live outside the fixture, so a forced state or an answer
  // for all would otherwise reach the next test.
  void TearDown() override {
    platform::SetDebuggerAttached(std::nullopt);
    TVariableManager::SetVariable(DevPrintingScriptsVariable, "");
    std::filesystem::remove_all(folder);
  }
  std::string Loaded(const char* name = "FTB7") {
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(LoadScriptStream(name, bytes));
    // Built from the byte range, so zero bytes in a layout do not cut the comparison short.
    return std::string(bytes.begin(), bytes.end());
  }
  std::filesystem::path folder;
  std::vector<std::uint8_t> builtIn;
  testing::FakeSettings settings;
  testing::FakeDialogs dialogs;
};

TEST_F(DeveloperLayoutTest, TheCopyIsReadOnlyWithADebuggerAndTheDevelopersYes) {
  const std::string original(builtIn.begin(), builtIn.end());
  // The name is put in upper case and its family, FTB7 without the closing digit, names the
  // subfolder.
  EXPECT_EQ(DeveloperLayoutPath("ftb7"), (folder / "FTB" / "FTB7.scr.bin").string());
  // Without a debugger nobody is asked.
  platform::SetDebuggerAttached(false);
  EXPECT_EQ(Loaded(), original);
  EXPECT_TRUE(dialogs.shown.empty());

  platform::SetDebuggerAttached(true);
  struct Case {
    MsgResult answer;
    const char* loaded;
  };
  // Yes loads the copy and Cancel falls back to the built-in layout. Neither answer is kept, so
  // the two loads ask twice.
  for (const Case c : {Case{MsgResult::Yes, "developer copy"}, Case{MsgResult::Cancel, nullptr}}) {
    dialogs.Answer(c.answer);
    EXPECT_EQ(Loaded(), c.loaded ? c.loaded : original);
  }
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[0].text, "Running in debugger.\r\n\r\nLoad printing script FTB7 from " +
                                       (folder / "FTB" / "FTB7.scr.bin").string() + "?");
  // A copy that is not there leaves the built-in layout.
  dialogs.Answer(MsgResult::Yes);
  std::vector<std::uint8_t> estimate;
  EXPECT_TRUE(LoadScriptStream("ESTIMATE", estimate));
  EXPECT_FALSE(estimate.empty());
}

TEST_F(DeveloperLayoutTest, AnAnswerForAllIsKeptForTheRestOfTheRun) {
  const std::string original(builtIn.begin(), builtIn.end());
  platform::SetDebuggerAttached(true);
  // One answer serves both loads: the first stores "Yes" in the variable and the second finds it
  // there, leaving one dialog shown.
  dialogs.Answer(MsgResult::YesToAll);
  EXPECT_EQ(Loaded(), "developer copy");
  EXPECT_EQ(Loaded(), "developer copy");
  EXPECT_EQ(TVariableManager::GetVariable(DevPrintingScriptsVariable), "Yes");
  EXPECT_EQ(dialogs.shown.size(), 1u);

  // Emptying the variable makes the next load ask again. The dialogs add up within the test, hence
  // 2 at the end.
  TVariableManager::SetVariable(DevPrintingScriptsVariable, "");
  dialogs.Answer(MsgResult::NoToAll);
  EXPECT_EQ(Loaded(), original);
  EXPECT_EQ(Loaded(), original);
  EXPECT_EQ(TVariableManager::GetVariable(DevPrintingScriptsVariable), "No");
  EXPECT_EQ(dialogs.shown.size(), 2u);
}

TEST_F(DeveloperLayoutTest, OnlyPlainNamesLeadToAFile) {
  // The folder setting is still present here, so the empty paths come from the names themselves: a
  // separator, a dot or no name at all.
  for (const char* name : {"../FTB7", "FTB/7", "a.b", ""}) EXPECT_EQ(DeveloperLayoutPath(name), "") << name;
  settings.values.erase(DeveloperScriptsFolderSetting);
  EXPECT_EQ(DeveloperLayoutPath("FTB7"), "");
  // Only the digits at the end are dropped, so the 9 inside D9UPP2 stays.
  EXPECT_EQ(LayoutFamily("D9UPP2"), "D9UPP");
  EXPECT_EQ(LayoutFamily("mainform"), "MAINFORM");
}

}  // namespace developerlayouttest_cpp
}  // namespace ovix::layout
