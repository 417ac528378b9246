#include <QApplication>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/WorkFolder.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/ScreenCatalogue.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/OpenReturnState.h"
#include "store/ReturnFile.h"
#include "store/ReviewList.h"
#include "support/FileModes.h"
#include "support/QuillbookTestFile.h"
#include "support/ui/DrawnWidgetTexts.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/KeyboardWalk.h"
#include "support/ui/ScreenReaderWatch.h"

namespace ovix::shell {
namespace importscreenstest_cpp {

namespace fs = std::filesystem;
using platform::MsgResult;
using testing::EncryptQuillbookText;
using testing::InterviewDriver;
using testing::kQuillbookKey123456789;
using testing::kQuillbookKey987654321;
using testing::QuillbookHeader;

constexpr const char* kDecryptFailed =
    "Failed to decrypt the selected file's contents. Please check that:\r- your tax file number is correct\r"
    "- the file was exported from Quillbook";

// The interview at the import screens of a new return saved as SMITH.TAX with the TFN
// 123456789; the home folder and the import folder setting are empty folders of the test.
class ImportScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.isValid() && exports_.isValid() && files_.isValid());
    if (const char* h = std::getenv("HOME")) previousHome_ = h;
    setenv("HOME", home_.path().toStdString().c_str(), 1);
    settings.values["Import/DefaultImportFolder"] = Exports();
    ClearAllFields();
    ResetReturnFileState();
    RegisterReviewItems();
    SetFieldStr(1, "123456789");
    SetFieldStr(930, "smith");
    returnFile_ = files_.path().toStdString() + "/SMITH.TAX";
    SaveReturnFile(returnFile_);
    DataFileName = returnFile_;
    ReturnLoaded = true;
  }
  void TearDown() override {
    setenv("HOME", previousHome_.c_str(), 1);
    ClearAllFields();
    TReviewManager::FreeLists();
    ResetReturnFileState();
    DataFileName.clear();
  }
  std::string Exports() const { return exports_.path().toStdString(); }
  std::string MakeExport(const std::string& folder, const std::string& name, const std::string& text,
                         const testing::QuillbookKey& key = kQuillbookKey123456789) {
    const std::string path = folder + "/" + name;
    testing::WriteBytes(path, EncryptQuillbookText(text, key));
    return path;
  }
  QPushButton* Button(const char* name) const { return d.Screen()->findChild<QPushButton*>(name); }
  void Click(const char* name) {
    QPushButton* b = Button(name);
    ASSERT_NE(b, nullptr) << name;
    b->click();
    d.Settle();
  }
  QTreeWidget* Files() const { return d.Screen()->findChild<QTreeWidget*>("lstFiles"); }
  void Select(int row) { Files()->setCurrentItem(Files()->topLevelItem(row)); }
  StringList ImportList() const { return *GetFieldLst(1607); }
  // From 21 to 23 with the files of the search folders.
  void FindFiles() {
    d.Show(21);
    d.Yes();
    ASSERT_EQ(d.ScreenId(), 23);
  }

  testing::FakeSettings settings;
  InterviewDriver d;
  QTemporaryDir home_, exports_, files_;
  std::string previousHome_, returnFile_;
};

TEST_F(ImportScreensTest, NoOnTheQuestionGoesToTheWelcome) {
  for (int screen : {21, 28}) {
    d.Show(screen);
    EXPECT_EQ(d.ScreenClass(), "TSorvel_01");
    EXPECT_EQ(d.Title(), "Importing from a record keeping tool");
    EXPECT_FALSE(d.Visible(d.frame->BtnIntHelp));
    d.No();
    EXPECT_EQ(d.ScreenId(), 3) << screen;
  }
}

// A new return: no roll-over leads to the import, and no import on to the welcome.
TEST_F(ImportScreensTest, NewReturnReachesTheWelcomeThroughTheImportQuestion) {
  d.Show(11);
  d.No();
  ASSERT_EQ(d.ScreenId(), 21);
  d.No();
  EXPECT_EQ(d.ScreenId(), 3);
}

TEST_F(ImportScreensTest, SearchListsTheExportFilesOrSaysNoneWasFound) {
  d.Show(21);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 22);
  EXPECT_EQ(d.Title(), "Record keeping tool import file not found");

  MakeExport(Exports(), "b.OVIX", QuillbookHeader("123456789"));
  MakeExport(Exports(), "a.ovix", QuillbookHeader("123456789"));
  MakeExport(Exports(), "notes.txt", "x");
  MakeExport(home_.path().toStdString(), "home.ovix", QuillbookHeader("123456789"));
  FindFiles();
  EXPECT_EQ(ImportList(), (StringList{home_.path().toStdString() + "/home.ovix", Exports() + "/a.ovix",
                                      Exports() + "/b.OVIX"}));
  EXPECT_EQ(Files()->topLevelItemCount(), 3);
  EXPECT_EQ(Files()->headerItem()->text(0).toStdString(), "Record keeping tool 2007 import files");
}

// Export files in long folders, two of them of one name: the list shows each file's name
// first, its folder after it shortened in the middle to the list's width, so the entries can
// be told apart; a screen reader reads each whole path, and so does its tooltip. The entry
// chosen is the file imported.
TEST_F(ImportScreensTest, TheExportFilesAreListedByNameWithTheirFolders) {
  const std::string deep = Exports() + "/the folder the record keeping tool exports to for this household/"
                                       "and the one inside it for this year";
  fs::create_directories(deep);
  settings.values["Import/DefaultImportFolder"] = deep;
  const std::string home = home_.path().toStdString();
  MakeExport(home, "export.ovix", QuillbookHeader("123456789"));
  MakeExport(deep, "export.ovix", QuillbookHeader("123456789") + "3,Tips,150,20\r\n");
  FindFiles();
  const std::vector<std::string> paths = {home + "/export.ovix", deep + "/export.ovix"};
  ASSERT_EQ(ImportList(), StringList(paths.begin(), paths.end()));
  EXPECT_EQ(testing::FileListProblems(Files(), paths), std::vector<std::string>{});

  Select(1);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 24);
  EXPECT_EQ(*GetFieldLst(405), (StringList{"Tips", "150", "20"}));
}

// A file picked with Browse is copied to the program's own folder, out of the person's sight,
// and that copy is what the import reads; but the person is shown the file they picked: in the
// box that tells of the copy, on the list (drawn, to a screen reader as it lands on the entry
// and as it reads the list, and in the tooltip) and in the boxes about the file after Yes.
TEST_F(ImportScreensTest, BrowsedFileIsCopiedAndListedWhereItWasPicked) {
  MakeExport(Exports(), "found.ovix", QuillbookHeader("123456789"));
  const std::string elsewhere = files_.path().toStdString() + "/elsewhere";
  fs::create_directories(elsewhere);
  const std::string good = MakeExport(elsewhere, "mine.ovix", QuillbookHeader("123456789") + "3,Tips,150,20\r\n");
  const std::string headless = MakeExport(elsewhere, "old.ovix", "3,Tips,150,20\r\n");
  const std::string copies = platform::WorkFolder() + "quillbook import files";
  const auto browse = [this](const std::string& chosen) {
    d.Show(22);
    d.dialogs.openAnswers.push_back(chosen);
    QTest::mouseClick(Button("btnBrowse"), Qt::LeftButton);
    d.Settle();
  };
  FindFiles();
  d.No();  // look for another file
  ASSERT_EQ(d.ScreenId(), 22);
  browse(good);
  ASSERT_EQ(d.dialogs.openRequests.size(), 1u);
  EXPECT_EQ(d.dialogs.openRequests[0].filter, "quillbook import files|*.ovix");
  EXPECT_EQ(d.dialogs.openRequests[0].folder, Exports());
  EXPECT_EQ(d.Messages().back(),
            "Ovix has copied the file " + good + " to its own folder and listed it. The file stays where it is.");
  ASSERT_EQ(d.ScreenId(), 23);
  EXPECT_EQ(ImportList(), (StringList{Exports() + "/found.ovix", copies + "/mine.ovix"}));
  EXPECT_TRUE(fs::exists(copies + "/mine.ovix"));
  EXPECT_TRUE(fs::exists(good));
  const std::vector<std::string> shown = {Exports() + "/found.ovix", good};
  EXPECT_EQ(testing::FileListProblems(Files(), shown), std::vector<std::string>{});
  // The list draws each entry's folder after its name: the folder picked from, never the
  // hidden one.
  QString drawn;
  for (const testing::WidgetText& t : testing::TextsDrawnBy(Files()->viewport())) drawn += t.text + "\n";
  EXPECT_TRUE(drawn.contains("elsewhere")) << drawn.toStdString();
  EXPECT_FALSE(drawn.contains("quillbook import files")) << drawn.toStdString();
  {
    testing::ScreenReaderWatch reader;
    Files()->clearFocus();  // reached by the keys, as a person does
    ASSERT_TRUE(testing::TabTo(Files()));
    QTest::keyClick(Files(), Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(reader.LastFocus().toStdString(), good);
    EXPECT_TRUE(reader.LastFocusIsASelectedEntryOf(Files())) << "the entry heard is not the one chosen";
  }

  // Browsing again for the same name replaces the copy and lists it once; a cancelled
  // dialog changes nothing.
  browse(good);
  EXPECT_EQ(ImportList(), (StringList{Exports() + "/found.ovix", copies + "/mine.ovix"}));
  EXPECT_EQ(testing::FileListProblems(Files(), shown), std::vector<std::string>{});
  d.Show(22);
  QTest::mouseClick(Button("btnBrowse"), Qt::LeftButton);
  d.Settle();
  EXPECT_EQ(d.ScreenId(), 22);

  // A picked file that is no export is told by the name picked, never by its copy.
  browse(headless);
  ASSERT_EQ(d.ScreenId(), 23);
  EXPECT_EQ(testing::FileListProblems(Files(), {Exports() + "/found.ovix", good, headless}),
            std::vector<std::string>{});
  Select(2);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 25);
  EXPECT_EQ(d.Messages().back(), "The selected file \"" + headless + "\" is not a valid import file");
  EXPECT_FALSE(FieldHoldsList(405));

  // The entry picked imports the file: from its copy, which goes with the import.
  d.Show(23);
  Select(1);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 24) << d.Messages().back();
  EXPECT_EQ(*GetFieldLst(405), (StringList{"Tips", "150", "20"}));
  EXPECT_FALSE(fs::exists(copies));
  EXPECT_TRUE(fs::exists(good));
}

// Two files of one name picked from two folders share the copy's name: the second copy
// replaces the first, and the one entry shows, and imports, the file picked last.
TEST_F(ImportScreensTest, AFileOfOneNamePickedFromTwoFoldersIsListedAsTheLastPicked) {
  const std::string root = files_.path().toStdString();
  fs::create_directories(root + "/first");
  fs::create_directories(root + "/second");
  const std::string first =
      MakeExport(root + "/first", "records.ovix", QuillbookHeader("123456789") + "3,Tips,150,20\r\n");
  const std::string second =
      MakeExport(root + "/second", "records.ovix", QuillbookHeader("123456789") + "3,Bonus,70,0\r\n");
  for (const std::string& chosen : {first, second}) {
    d.Show(22);
    d.dialogs.openAnswers.push_back(chosen);
    QTest::mouseClick(Button("btnBrowse"), Qt::LeftButton);
    d.Settle();
    ASSERT_EQ(d.ScreenId(), 23);
  }
  EXPECT_EQ(testing::FileListProblems(Files(), {second}), std::vector<std::string>{});
  Select(0);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 24) << d.Messages().back();
  EXPECT_EQ(*GetFieldLst(405), (StringList{"Bonus", "70", "0"}));
}

// What is chosen with Browse but is no file is named as what it is: never "does not
// exist" or a failed copy, and a pipe is never waited on.
TEST_F(ImportScreensTest, BrowseNamesAFolderADeviceOrAPipeForWhatItIs) {
  const std::string pipe = files_.path().toStdString() + "/pipe.ovix";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::string folder = files_.path().toStdString() + "/folder.ovix";
  fs::create_directory(folder);
  const std::pair<std::string, std::string> cases[] = {
      {folder, "is a folder, not a file."}, {"/dev/null", "is a device, not a file."}, {pipe, "is a pipe, not a file."}};
  for (const auto& [chosen, why] : cases) {
    SCOPED_TRACE(chosen);
    d.Show(22);
    d.dialogs.shown.clear();
    d.dialogs.openAnswers.push_back(chosen);
    QTest::mouseClick(Button("btnBrowse"), Qt::LeftButton);
    d.Settle();
    EXPECT_EQ(d.Messages(), std::vector<std::string>{"The selected file \"" + chosen + "\" " + why});
    EXPECT_EQ(d.ScreenId(), 22);
  }
}

// The file the user is on in the list is the one chosen: a screen reader hears it selected, and
// Yes imports it without a Space first. Taken back (Ctrl+Space), no file is chosen, and Yes
// says so.
TEST_F(ImportScreensTest, TheFileTheUserIsOnIsTheOneChosen) {
  MakeExport(Exports(), "a.ovix", QuillbookHeader("123456789") + "3,Tips,150,20\r\n");
  FindFiles();
  {
    testing::ScreenReaderWatch reader;
    Files()->clearFocus();  // reached by the keys, as a person does
    ASSERT_TRUE(testing::TabTo(Files()));
    QApplication::processEvents();
    EXPECT_TRUE(reader.LastFocusIsASelectedEntryOf(Files())) << "the entry heard is not the one chosen";
  }
  const std::size_t before = d.Messages().size();
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 24) << (d.Messages().size() > before ? d.Messages().back() : std::string());
  EXPECT_EQ(*GetFieldLst(405), (StringList{"Tips", "150", "20"}));
}

// A save that fails inside the Yes click (the return's folder cannot be written) is told in its
// box and ends that click alone: the program goes on at the screen, nothing imported, the file
// as it was saved. Once the folder can be written, Yes imports as ever.
TEST_F(ImportScreensTest, ASaveThatFailsEndsTheClickAloneAndTheProgramGoesOn) {
  MakeExport(Exports(), "a.ovix", QuillbookHeader("123456789") + "3,Tips,150,20\r\n");
  FindFiles();
  Select(0);
  const auto saved = [this] {
    std::ifstream in(returnFile_, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  const std::string before = saved();
  SetFieldStr(930, "smithers");
  const std::string folder = files_.path().toStdString();
  const std::size_t boxes = d.Messages().size();
  {
    const testing::HeldToFileModes held;
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_NO_THROW(QTest::mouseClick(d.frame->BtnYes, Qt::LeftButton));
    d.Settle();
    fs::permissions(folder, fs::perms::owner_all);
  }
  ASSERT_EQ(d.Messages().size(), boxes + 1);
  EXPECT_NE(d.Messages().back().find("SMITH.TAX"), std::string::npos) << d.Messages().back();
  EXPECT_EQ(d.ScreenId(), 23);
  EXPECT_EQ(saved(), before);
  EXPECT_EQ(GetFieldLst(405)->size(), 0u);

  QTest::mouseClick(d.frame->BtnYes, Qt::LeftButton);
  d.Settle();
  EXPECT_EQ(d.ScreenId(), 24) << d.Messages().back();
  EXPECT_EQ(*GetFieldLst(405), (StringList{"Tips", "150", "20"}));
}

TEST_F(ImportScreensTest, YesWithoutASelectionKeepsTheScreen) {
  MakeExport(Exports(), "a.ovix", QuillbookHeader("123456789"));
  FindFiles();
  Files()->setFocus();
  QTest::keyClick(Files(), Qt::Key_Space, Qt::ControlModifier);  // the choice taken back
  ASSERT_EQ(Files()->selectedItems().size(), 0);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 23);
  EXPECT_EQ(d.Messages().back(), "You must select the tax file you wish to import from the list of files displayed.");
  d.No();
  EXPECT_EQ(d.ScreenId(), 22);
}

TEST_F(ImportScreensTest, CancelImportContinuesAtTheWelcomeWithAnEmptyHistory) {
  MakeExport(Exports(), "a.ovix", QuillbookHeader("123456789"));
  FindFiles();
  Click("btnCancelImport");
  EXPECT_EQ(d.ScreenId(), 3);
  EXPECT_EQ(d.History(), std::vector<int>{3});
  d.Show(22);
  Click("btnCancelImport");
  EXPECT_EQ(d.ScreenId(), 3);
  EXPECT_EQ(d.History(), std::vector<int>{3});
}

// A file made for another TFN: the coding error, then "TFN mismatch" with the return as it
// was saved; No leads to the change of TFN, back to the list, and the import then goes
// through with the corrected number, is saved and offers a further import.
TEST_F(ImportScreensTest, WrongTfnRestoresTheReturnThenTheCorrectedTfnImports) {
  MakeExport(Exports(), "a.ovix", QuillbookHeader("987654321") + "3,Tips,150,20\r\n", kQuillbookKey987654321);
  FindFiles();
  Select(0);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 25);
  EXPECT_EQ(d.Title(), "TFN mismatch");
  const auto messages = d.Messages();
  ASSERT_GE(messages.size(), 2u);
  EXPECT_EQ(messages[messages.size() - 2].rfind("An error arose when coding.", 0), 0u);
  EXPECT_EQ(messages.back(), kDecryptFailed);
  EXPECT_EQ(GetFieldStr(1), "123456789");
  EXPECT_EQ(GetFieldStr(930), "smith");
  EXPECT_FALSE(FieldHoldsList(405));
  EXPECT_EQ(DataFileName, returnFile_);

  d.Yes();
  EXPECT_EQ(d.ScreenId(), 26);
  EXPECT_EQ(d.Title(), "Check your file");
  Click("btnSelect");
  EXPECT_EQ(d.ScreenId(), 23);
  Select(0);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 25);
  d.No();
  ASSERT_EQ(d.ScreenId(), 27);
  EXPECT_EQ(d.Title(), "Change your TFN");
  d.Type(1, "987654321");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 23);
  EXPECT_EQ(GetFieldStr(1), "987654321");

  Select(0);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 24);
  EXPECT_EQ(d.Title(), "Data imported");
  EXPECT_EQ(*GetFieldLst(405), (StringList{"Tips", "150", "20"}));
  EXPECT_TRUE(ScreenNeedsReview("TQ03_11"));
  EXPECT_FALSE(fs::exists(platform::WorkFolder() + "quillbook import files"));
  EXPECT_TRUE(fs::exists(Exports() + "/a.ovix"));  // the user's own file stays
  d.Next();
  EXPECT_EQ(d.ScreenId(), 28);
  EXPECT_EQ(d.ScreenClass(), "TSorvel_01");
  const std::vector<int> history = d.History();
  EXPECT_EQ(history.back(), 28);
  for (int screen : {24, 27}) EXPECT_EQ(std::count(history.begin(), history.end(), screen), 0) << screen;

  // What was imported is in the saved return file.
  ClearAllFields();
  ResetReturnFileState();
  EnteredTFN = "987654321";
  ASSERT_EQ(LoadReturnFile(returnFile_), rfOk);
  EXPECT_EQ(*GetFieldLst(405), (StringList{"Tips", "150", "20"}));
  EXPECT_EQ(GetFieldStr(930), "smith");
}

TEST_F(ImportScreensTest, MalformedFileIsToldAndLeavesTheReturnAsSaved) {
  MakeExport(Exports(), "a.ovix", QuillbookHeader("123456789") + "3,Tips,150,20\r\n6,what\r\n");
  FindFiles();
  Select(0);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 25);
  EXPECT_EQ(d.Messages().back(), "Unknown record number 6 in data file");
  EXPECT_EQ(GetFieldStr(1), "123456789");
  EXPECT_FALSE(FieldHoldsList(405));
  EXPECT_FALSE(ScreenNeedsReview("TQ03_11"));
}

// A file far larger than an export can be (60 MB), found by the search or chosen with Browse,
// is told in one box that names the file the user chose (never the copy the import reads, and
// no "Failed to decrypt" after it, as nothing was decrypted): from the list the import goes on
// as for a file that does not decode, the return as it was saved.
TEST_F(ImportScreensTest, AFileTooLargeToBeAnExportIsToldOnceByTheNameChosen) {
  const std::string large = Exports() + "/records.ovix";
  {
    std::ofstream out(large, std::ios::binary);
    out << "not an export";
  }
  fs::resize_file(large, std::uintmax_t{60} << 20);  // sparse: quick to make
  const std::string told = "The selected file \"" + large + "\" is not a valid import file";

  FindFiles();
  Select(0);
  d.dialogs.shown.clear();
  d.Yes();
  EXPECT_EQ(d.Messages(), std::vector<std::string>{told});
  EXPECT_EQ(d.ScreenId(), 25);
  EXPECT_EQ(GetFieldStr(1), "123456789");
  EXPECT_EQ(GetFieldStr(930), "smith");
  EXPECT_EQ(DataFileName, returnFile_);

  d.Show(22);
  d.dialogs.shown.clear();
  d.dialogs.openAnswers.push_back(large);
  Click("btnBrowse");
  EXPECT_EQ(d.Messages(), std::vector<std::string>{told});
  EXPECT_EQ(d.ScreenId(), 22);
}

// An export holding what no box of the return holds, the amounts and bytes a damaged or
// foreign file brings, is refused through the screens as a malformed one is: the box names the
// line and the value, the return stays as it was saved, and nothing of the file is in it. A
// file of values the boxes take is imported, and the return saved with it opens again
// without a question.
TEST_F(ImportScreensTest, AFileWithAValueNoBoxHoldsIsRefusedNamingItsLine) {
  struct Case {
    std::string line;
    std::string why;
  };
  const Case cases[] = {
      {"4,Big Bank,99999999999999999999999999.99,0",
       "\"99999999999999999999999999.99\" is too long for its box, which takes at most 8 characters before the point"},
      {"4,Big Bank,1e308,0", "\"1e308\" is not an amount: its box takes digits and a point only"},
      {"4,Big Bank,1e4000,0", "\"1e4000\" is not an amount: its box takes digits and a point only"},
      {"4,Big Bank,NaN,0", "\"NaN\" is not an amount: its box takes digits and a point only"},
      {"4,Big Bank,inf,0", "\"inf\" is not an amount: its box takes digits and a point only"},
      {"3,Zo\xC3\xAB Citizen,150,20", "the text \"Zo\xC3\xAB Citizen\" is written in UTF-8, which the return does not keep"},
      {"3,Tips \x81\x9D\xFF,150,20", "the text \"Tips ??\xFF\" holds a character no box takes"},
      {std::string("3,Tips\0,150,20", 14), "the text \"Tips?\" holds a character no box takes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    MakeExport(Exports(), "a.ovix", QuillbookHeader("123456789") + "5,Share Co,10,90,38.57,0\r\n" + c.line + "\r\n");
    FindFiles();
    Select(0);
    d.Yes();
    EXPECT_NE(d.Title(), "Data imported");
    const std::vector<std::string> told = d.Messages();
    EXPECT_EQ(told.empty() ? std::string() : told.back(), "Error decoding file (line 3: " + c.why + ")");
    EXPECT_FALSE(FieldHoldsList(405));
    EXPECT_FALSE(FieldHoldsList(409));
    EXPECT_FALSE(FieldHoldsList(508));
    EXPECT_EQ(GetFieldStr(930), "smith");
    EXPECT_EQ(DataFileName, returnFile_);
  }

  MakeExport(Exports(), "a.ovix", QuillbookHeader("123456789") + "4,Caf\xE9 Bank,99999999.99,0\r\n");
  FindFiles();
  Select(0);
  d.Yes();
  ASSERT_EQ(d.Title(), "Data imported");
  const std::vector<std::string> before = d.Messages();
  ClearAllFields();
  ResetReturnFileState();
  EnteredTFN = "123456789";
  ASSERT_EQ(LoadReturnFile(returnFile_), rfOk);
  EXPECT_EQ(d.Messages(), before) << "nothing asked as the return opens";
  EXPECT_EQ(*GetFieldLst(409), (StringList{"Caf\xE9 Bank", "99999999.99", "0", "N", "N/A", "N/A", "N/A", "1"}));
}

}  // namespace importscreenstest_cpp
}  // namespace ovix::shell
