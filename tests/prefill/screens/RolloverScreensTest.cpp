// The roll-over screens as a taxpayer walks them: from the introduction through the search
// or the browse for last year's file, the file-number check, to the rolled-over return.
#include <sys/stat.h>

#include <QApplication>
#include <QListWidget>
#include <QTextBrowser>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>

#include "platform/WorkFolder.h"
#include "platform/qt/HelpTopics.h"
#include "platform/qt/QtPlatform.h"
#include "prefill/RolloverFlow.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/ReturnFolder.h"
#include "shell/ScreenCatalogue.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/ReturnCipher.h"
#include "store/ReturnFile.h"
#include "store/ReviewList.h"
#include "store/SafeFile.h"
#include "store/Utilities.h"
#include "support/EnvScope.h"
#include "support/ui/DrawnWidgetTexts.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/KeyboardWalk.h"
#include "support/ui/ScreenReaderWatch.h"

namespace ovix::shell {
namespace rolloverscreenstest_cpp {

using platform::MsgResult;
using testing::InterviewDriver;
namespace fs = std::filesystem;

const std::string kTfn = "123 456 782";
const std::string kOtherTfn = "876 543 210";

class RolloverScreensTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder_.isValid());
    ClearAllFields();
    ResetReturnFileState();
    TReviewManager::FreeLists();
    RegisterReviewItems();
    SetRunningProgramFileName("/opt/ovix/ovix");
    fs::create_directories(Path("search"));
    settings_.values[RolloverSearchFoldersKey] = Path("search");
    // This year's new return, as the new-file screens leave it.
    SetFieldStr(1, kTfn);
    SetFieldStr(930, "MINE");
    SaveReturnFile(Path("MINE.TAX"));
    DataFileName = Path("MINE.TAX");
    ReturnLoaded = true;
  }
  void TearDown() override {
    ClearAllFields();
    ResetReturnFileState();
    TReviewManager::FreeLists();
    SetRunningProgramFileName("");
    DataFileName.clear();
  }
  std::string Path(const std::string& name) const { return folder_.filePath(QString::fromStdString(name)).toStdString(); }

  // Last year's return of a taxpayer, written as last year's program wrote its files; the
  // open return is left as it was.
  void MakeLastYear(const std::string& path, const std::string& tfn, const std::function<void()>& more = {}) {
    const std::string keep = DataFileName;
    ClearAllFields();
    SetFieldStr(1, tfn);
    SetFieldStr(7, "Citizen");
    SetFieldVal(200, 55);
    if (more) more();
    ByteBuffer plain = TOvixFile::BuildContent();
    const std::string header = BuildFileHeaderText(2006);
    std::copy(header.begin(), header.end(), plain.begin());
    WriteFileReplacing(path, TripleDesEcbStream(plain, DeriveFileKey(KeyDigits(tfn), 16), true));
    ClearAllFields();
    EnteredTFN = KeyDigits(kTfn);
    ASSERT_EQ(LoadReturnFile(keep), rfOk);
  }
  QListWidget* FileList() const { return d.Screen()->findChild<QListWidget*>("FileList"); }
  std::vector<std::string> Listed() const {
    std::vector<std::string> out;
    for (int i = 0; i < FileList()->count(); ++i) out.push_back(FileList()->item(i)->text().toStdString());
    return out;
  }
  void Click(const char* button) {
    d.Screen()->findChild<QPushButton*>(button)->click();
    d.Settle();
  }
  // Shows the file list with the files of the search folder and selects one.
  void ChooseFromList(const std::string& file) {
    d.Show(11);
    d.Yes();
    ASSERT_EQ(d.ScreenId(), 13);
    const std::vector<std::string> files = Listed();
    const auto at = std::find(files.begin(), files.end(), file);
    ASSERT_NE(at, files.end());
    FileList()->setCurrentRow(static_cast<int>(at - files.begin()));
  }
  std::string WorkingFolder() const { return platform::WorkFolder() + "rollover temp working"; }

  // Files that can hold no return, told by their kind or size, and what the box says each is.
  struct NoReturnFile {
    const char* name;
    enum { Plain, Folder, Pipe } kind;
    std::string bytes;
    std::uintmax_t size;  // grown to, sparse; 0 leaves the bytes as they are
    std::string why;
  };
  static std::vector<NoReturnFile> NoReturnFiles() {
    // A document's start, 63 bytes: not whole blocks of the cipher, then made so.
    const std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<< /Type /Catalog /Pages 2 0 R >>\nendobj";
    const std::string notReturn = "is not an Ovix 2006 return file";
    return {
        {"empty.tax", NoReturnFile::Plain, "", 0, "is empty"},
        {"seven bytes.tax", NoReturnFile::Plain, "7 bytes", 0, notReturn},
        {"notes.tax", NoReturnFile::Plain, "notes", 0, notReturn},
        {"statement.tax", NoReturnFile::Plain, pdf, 0, notReturn},
        {"statement of whole blocks.tax", NoReturnFile::Plain, pdf + "\n", 0, notReturn},
        {"too large.tax", NoReturnFile::Plain, "x", (std::uintmax_t{64} << 20) + 8, notReturn},
        {"a folder.tax", NoReturnFile::Folder, "", 0, "is a folder, not a file"},
        {"a pipe.tax", NoReturnFile::Pipe, "", 0, "is a pipe, not a file"},
    };
  }
  static void Make(const std::string& path, const NoReturnFile& f) {
    if (f.kind == NoReturnFile::Folder) {
      fs::create_directories(path);
    } else if (f.kind == NoReturnFile::Pipe) {
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    } else {
      std::ofstream(path, std::ios::binary) << f.bytes;
      if (f.size) fs::resize_file(path, f.size);
    }
  }
  static std::string NoReturnBox(const std::string& file, const std::string& why) {
    return "The file selected for rollover, \"" + file + "\", " + why + ". Choose the file of your 2006 return.";
  }

  QTemporaryDir folder_;
  testing::FakeSettings settings_;
  InterviewDriver d;
  testing::SeededRandom random_{3};
};

TEST_F(RolloverScreensTest, NoFileFoundLeadsToTheBrowseScreen) {
  d.Show(11);
  EXPECT_EQ(d.Title(), "Roll over Introduction");
  EXPECT_FALSE(d.Visible(d.frame->BtnIntHelp));
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 12);
  EXPECT_EQ(d.Title(), "Ovix 2006 file not found");
  EXPECT_TRUE(RolloverFiles().empty());
}

// A file picked with Browse is copied to the program's own folder, out of the person's
// sight, and listed where the person picked it: on the screen, to a screen reader and in the
// box that tells of the copy, never by the hidden copy. The entry rolls that file over.
TEST_F(RolloverScreensTest, BrowsedFileIsCopiedAndListedWhereItWasPicked) {
  fs::create_directories(Path("elsewhere"));
  MakeLastYear(Path("search/found.tax"), kOtherTfn);
  MakeLastYear(Path("elsewhere/last.tax"), kTfn);
  d.Show(11);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 13);
  d.No();  // look for another file
  ASSERT_EQ(d.ScreenId(), 12);
  Click("btnBrowse");  // cancelled: nothing happens
  EXPECT_EQ(d.ScreenId(), 12);
  d.dialogs.openAnswers.push_back(Path("elsewhere/last.tax"));
  Click("btnBrowse");
  ASSERT_EQ(d.ScreenId(), 13);
  EXPECT_EQ(d.dialogs.openRequests.back().filter, "Ovix data files|*.tax");
  const std::string copy = platform::WorkFolder() + "ovix2007 data files/last.tax";
  EXPECT_TRUE(fs::exists(copy));
  EXPECT_TRUE(fs::exists(Path("elsewhere/last.tax")));
  const std::vector<std::string> shown = {Path("search/found.tax"), Path("elsewhere/last.tax")};
  EXPECT_EQ(Listed(), shown);
  EXPECT_EQ(testing::FileListProblems(FileList(), shown), std::vector<std::string>{});
  EXPECT_EQ(d.Messages().back(), "Ovix has copied the file " + Path("elsewhere/last.tax") +
                                     " to its own folder and listed it. The file stays where it is.");
  EXPECT_EQ(d.Title(), "Select your Ovix 2006 file");

  FileList()->setCurrentRow(1);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 14);
  EXPECT_EQ(GetFieldStr(7), "Citizen");
}

// The file the user lands on in the list, by Tab as by the arrows, is the one chosen: a screen
// reader hears it selected, and Yes rolls it over without a Space first. A file browsed for
// again is listed once.
TEST_F(RolloverScreensTest, TheFileTheUserLandsOnIsTheOneChosen) {
  fs::create_directories(Path("elsewhere"));
  MakeLastYear(Path("elsewhere/last.tax"), kTfn);
  for (int i = 0; i < 2; ++i) {
    d.Show(12);
    d.dialogs.openAnswers.push_back(Path("elsewhere/last.tax"));
    Click("btnBrowse");
    ASSERT_EQ(d.ScreenId(), 13);
  }
  EXPECT_EQ(Listed().size(), 1u) << "the file browsed twice is listed twice";
  {
    testing::ScreenReaderWatch reader;
    FileList()->clearFocus();  // reached by the keys, as a person does
    ASSERT_TRUE(testing::TabTo(FileList()));
    QApplication::processEvents();
    EXPECT_TRUE(reader.LastFocusIsASelectedEntryOf(FileList())) << "the entry heard is not the one chosen";
  }
  const std::size_t before = d.Messages().size();
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 14) << (d.Messages().size() > before ? d.Messages().back() : std::string());
  EXPECT_EQ(GetFieldStr(7), "Citizen");
}

TEST_F(RolloverScreensTest, YesWithoutASelectionKeepsTheScreen) {
  MakeLastYear(Path("search/last.tax"), kTfn);
  d.Show(11);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 13);
  FileList()->setFocus();
  QTest::keyClick(FileList(), Qt::Key_Space, Qt::ControlModifier);  // the choice taken back
  ASSERT_EQ(FileList()->selectedItems().size(), 0);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 13);
  EXPECT_EQ(d.Messages().back(), "You must select the tax file you wish to roll over from the list of files displayed.");
  EXPECT_EQ(GetFieldStr(7), "");  // nothing rolled over
  d.No();
  EXPECT_EQ(d.ScreenId(), 12);
}

TEST_F(RolloverScreensTest, ThisYearsOwnFileIsRefusedWithoutMoving) {
  fs::copy_file(Path("MINE.TAX"), Path("search/MINE.TAX"));
  ChooseFromList(Path("search/MINE.TAX"));
  const std::size_t before = d.Messages().size();
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 13);
  ASSERT_EQ(d.Messages().size(), before + 1);
  EXPECT_EQ(d.Messages().back(), "The file selected for rollover is not a valid 2006 tax file");
  EXPECT_EQ(GetFieldStr(930), "MINE");
  EXPECT_EQ(DataFileName, Path("MINE.TAX"));
}

TEST_F(RolloverScreensTest, AnotherTaxpayersFileLeadsToTheNumberCheck) {
  MakeLastYear(Path("search/theirs.tax"), kOtherTfn);
  ChooseFromList(Path("search/theirs.tax"));
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 15);
  EXPECT_EQ(d.Title(), "TFN mismatch");
  EXPECT_FALSE(d.Control(1)->isEnabled());
  EXPECT_EQ(KeyDigits(GetFieldStr(1)), KeyDigits(kTfn));
  d.No();
  ASSERT_EQ(d.ScreenId(), 17);
  EXPECT_TRUE(d.Control(1)->isEnabled());
  d.Type(1, kOtherTfn);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 13);
  EXPECT_EQ(KeyDigits(GetFieldStr(1)), KeyDigits(kOtherTfn));

  // With the corrected number the same file rolls over.
  FileList()->setCurrentRow(0);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 14);
  EXPECT_EQ(GetFieldStr(7), "Citizen");
}

TEST_F(RolloverScreensTest, SuccessfulRollOverStartsAFreshHistory) {
  MakeLastYear(Path("search/last.tax"), kTfn);
  ChooseFromList(Path("search/last.tax"));
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 14);
  EXPECT_EQ(d.Title(), "Data roll over");
  EXPECT_TRUE(d.History().empty());
  EXPECT_FALSE(fs::exists(WorkingFolder()));
  EXPECT_EQ(GetFieldStr(7), "Citizen");
  EXPECT_TRUE(IsNull(200));
  EXPECT_TRUE(ScreenNeedsReview("TWelcome06a"));
  EXPECT_EQ(DataFileName, Path("MINE.TAX"));
  EXPECT_TRUE(fs::exists(Path("search/last.tax")));
  d.Next();
  EXPECT_EQ(d.ScreenId(), 21);

  // The rolled-over return is this year's file under the same number.
  ClearAllFields();
  EnteredTFN = KeyDigits(kTfn);
  ASSERT_EQ(LoadReturnFile(Path("MINE.TAX")), rfOk);
  EXPECT_EQ(GetFieldStr(7), "Citizen");
}

// Last year's files in long folders, two of them of one name: the list of screen 13 shows
// each file's name first, its folder after it shortened in the middle to the list's width, so
// the entries can be told apart; a screen reader reads each whole path, and so does its
// tooltip. The entry chosen is the file rolled over.
TEST_F(RolloverScreensTest, TheFilesOfLastYearAreListedByNameWithTheirFolders) {
  const std::string deep = Path("search/the folder that holds every return of last year for this household/"
                                "and the one inside it for this taxpayer/ovix2006");
  fs::create_directories(deep);
  settings_.values[RolloverSearchFoldersKey] = Path("search") + ";" + deep;
  MakeLastYear(deep + "/last.tax", kTfn);
  MakeLastYear(deep + "/an older return kept for the record.tax", kOtherTfn);
  MakeLastYear(Path("search/last.tax"), kOtherTfn);
  d.Show(11);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 13);
  const std::vector<std::string> paths = {Path("search/last.tax"), deep + "/an older return kept for the record.tax",
                                          deep + "/last.tax"};
  ASSERT_EQ(RolloverFiles(), paths);
  EXPECT_EQ(testing::FileListProblems(FileList(), paths), std::vector<std::string>{});
  if (const char* png = std::getenv("OVIX_ROLLOVER_PNG")) d.main->grab().save(png);

  FileList()->setCurrentRow(2);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 14);
  EXPECT_EQ(GetFieldStr(7), "Citizen");
}

// A damaged file of last year is told by the name the user chose it by, never by the copy
// the roll-over reads (nor its backup), with the backup beside the chosen file where there is
// one; the screen stays, the open return as it was.
TEST_F(RolloverScreensTest, ADamagedFileIsToldByTheNameTheUserChose) {
  struct Case {
    const char* name;
    bool backup;  // a backup beside the chosen file
  };
  const Case cases[] = {{"no backup", false}, {"a backup beside it", true}};
  const std::string chosen = Path("search/damaged.tax");
  const std::string backup = Path("search/damaged.BAK");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeLastYear(chosen, kTfn);
    {
      std::ofstream out(chosen, std::ios::binary | std::ios::app);
      out << "abc";  // the file no longer ends as saving ends it
    }
    if (c.backup) fs::copy_file(chosen, backup, fs::copy_options::overwrite_existing);
    ChooseFromList(chosen);
    const std::size_t before = d.Messages().size();
    d.Yes();
    const std::vector<std::string> all = d.Messages();
    ASSERT_EQ(all.size(), before + 1);
    const std::string& box = all.back();
    EXPECT_EQ(box.rfind("Unable to open file - " + chosen + "\r\rThe file is damaged: ", 0), 0u) << box;
    EXPECT_EQ(box.find("temp file"), std::string::npos) << box;
    EXPECT_EQ(box.find("rollover temp working"), std::string::npos) << box;
    const std::string backupSentence = "The return as it was saved before is kept in \"" + backup + "\".";
    EXPECT_EQ(box.find(backupSentence) != std::string::npos, c.backup) << box;
    EXPECT_EQ(d.ScreenId(), 13);
    EXPECT_EQ(GetFieldStr(930), "MINE");
    EXPECT_EQ(DataFileName, Path("MINE.TAX"));
  }
}

// A file chosen for the roll-over that holds no return at all (empty, a document of another
// kind, larger than any return file) is told for what it is, by the name chosen, and the
// screen stays for another choice, the open return as it was: never "TFN mismatch", which
// would invite the taxpayer to change a number that is right.
TEST_F(RolloverScreensTest, AFileThatHoldsNoReturnIsToldAndTheChoiceStays) {
  for (const NoReturnFile& c : NoReturnFiles()) {
    if (c.kind != NoReturnFile::Plain) continue;  // the search lists plain files alone
    SCOPED_TRACE(c.name);
    const std::string chosen = Path(std::string("search/") + c.name);
    Make(chosen, c);
    ChooseFromList(chosen);
    d.dialogs.shown.clear();
    d.Yes();
    EXPECT_EQ(d.Messages(), std::vector<std::string>{NoReturnBox(chosen, c.why)});
    EXPECT_EQ(d.ScreenId(), 13);
    EXPECT_EQ(KeyDigits(GetFieldStr(1)), KeyDigits(kTfn));
    EXPECT_EQ(GetFieldStr(930), "MINE");
    EXPECT_EQ(DataFileName, Path("MINE.TAX"));
    EXPECT_FALSE(fs::exists(WorkingFolder()));
    fs::remove(chosen);
  }
}

// Last year's return where this program keeps a year's returns, beside this year's folder
// (the documents folder's "Ovix 2006" beside its "Ovix 2007"), is found by the search as it
// is, with no folder set up for it, and rolls over.
TEST_F(RolloverScreensTest, LastYearsReturnFolderBesideThisYearsIsSearched) {
  QTemporaryDir home;
  ASSERT_TRUE(home.isValid());
  const std::string h = home.path().toStdString();
  testing::EnvScope homeVar("HOME", h), config("XDG_CONFIG_HOME", h + "/config"), data("XDG_DATA_HOME", h + "/data");
  settings_.values.erase(RolloverSearchFoldersKey);
  const fs::path thisYears = ReturnFolder();
  const fs::path lastYears = thisYears.parent_path() / "Ovix 2006";
  ASSERT_EQ(thisYears, fs::path(h) / "Documents" / "Ovix 2007");
  fs::create_directories(lastYears);
  const std::string last = (lastYears / "CITIZEN.TAX").string();
  MakeLastYear(last, kTfn);
  ChooseFromList(last);
  EXPECT_EQ(Listed(), std::vector<std::string>{last});
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 14);
  EXPECT_EQ(GetFieldStr(7), "Citizen");
}

// The introduction, and the help topic its F1 opens, say what the roll-over brings and what it
// leaves behind, and the roll-over does as they say: the name and the address come across, the
// bank account does not.
TEST_F(RolloverScreensTest, TheIntroductionSaysWhatComesAcrossAndWhatDoesNot) {
  struct Detail {
    const char* words;  // as the texts name it
    int field;
    const char* lastYear;
    bool carried;
  };
  const Detail details[] = {
      {"name", 7, "Citizen", true},
      {"address", 11, "12 MAIN ST", true},
      {"bank", 36, "12345678", false},
  };
  struct Reading {
    const char* where;
    std::string text;
    const char* across;  // words of the sentence that lists what comes across
  };
  d.Show(11);
  platform::qt::ShowHelpTopic(platform::qt::ResolveHelpTopic(d.Screen()->HelpContext, 11));
  const Reading readings[] = {
      {"the screen", d.ScreenText(), "can start your 2007 return from it"},
      {"its help", platform::qt::HelpBrowser()->toPlainText().toStdString(), "stay the same from year to year"},
  };
  platform::qt::CloseHelpWindow();
  for (const Reading& reading : readings) {
    SCOPED_TRACE(reading.where);
    std::string text = reading.text;
    std::replace(text.begin(), text.end(), '\n', ' ');
    const auto sentenceWith = [&text](const std::string& words) {
      const std::size_t at = text.find(words);
      if (at == std::string::npos) return std::string();
      const std::size_t dot = text.rfind('.', at);
      const std::size_t start = dot == std::string::npos ? 0 : dot + 1;
      return text.substr(start, text.find('.', at) - start);
    };
    const std::string across = sentenceWith(reading.across);
    const std::string left = sentenceWith("not carried");
    ASSERT_FALSE(across.empty()) << text;
    ASSERT_FALSE(left.empty()) << text;
    for (const Detail& detail : details) {
      SCOPED_TRACE(detail.words);
      EXPECT_EQ(across.find(detail.words) != std::string::npos, detail.carried) << across;
      EXPECT_EQ(left.find(detail.words) != std::string::npos, !detail.carried) << left;
    }
  }

  MakeLastYear(Path("search/last.tax"), kTfn, [&details] {
    for (const Detail& detail : details) SetFieldStr(detail.field, detail.lastYear);
  });
  ChooseFromList(Path("search/last.tax"));
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 14);
  for (const Detail& detail : details) {
    EXPECT_EQ(GetFieldStr(detail.field), detail.carried ? detail.lastYear : "") << detail.words;
  }
}

// A file picked with Browse that can hold no return (empty, shorter than a return's heading,
// larger than any return file, a document of another kind, a folder, a pipe) is told for
// what it is, by the name picked, before anything is copied: nothing reaches the work folder
// or the list, and the browse screen stays for another choice.
TEST_F(RolloverScreensTest, ABrowsedFileIsCheckedBeforeItIsCopied) {
  fs::create_directories(Path("elsewhere"));
  for (const NoReturnFile& c : NoReturnFiles()) {
    SCOPED_TRACE(c.name);
    const std::string picked = Path(std::string("elsewhere/") + c.name);
    Make(picked, c);
    d.Show(12);
    d.dialogs.shown.clear();
    d.dialogs.openAnswers.push_back(picked);
    Click("btnBrowse");
    EXPECT_EQ(d.Messages(), std::vector<std::string>{NoReturnBox(picked, c.why)});
    EXPECT_EQ(d.ScreenId(), 12);
    EXPECT_EQ(RolloverFiles(), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(platform::WorkFolder() + "ovix2007 data files/" + c.name));
    fs::remove_all(picked);
  }
}

// A file picked with Browse is read from its copy in the work folder, but a box about it
// names the file the person picked, never the copy: a damaged return, with the backup beside
// the file picked.
TEST_F(RolloverScreensTest, ABoxAboutABrowsedFileNamesTheFilePicked) {
  struct Case {
    const char* name;
    std::function<void(const std::string& picked)> make;
    std::string begins, holds;  // of the box
  };
  const std::string damaged = Path("elsewhere/damaged.tax");
  const Case cases[] = {
      {"damaged.tax",
       [this](const std::string& picked) {
         MakeLastYear(picked, kTfn);
         std::ofstream(picked, std::ios::binary | std::ios::app) << "abc";
         fs::copy_file(picked, Path("elsewhere/damaged.BAK"), fs::copy_options::overwrite_existing);
       },
       "Unable to open file - " + damaged + "\r\rThe file is damaged: ",
       "The return as it was saved before is kept in \"" + Path("elsewhere/damaged.BAK") + "\"."},
  };
  fs::create_directories(Path("elsewhere"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string picked = Path(std::string("elsewhere/") + c.name);
    c.make(picked);
    d.Show(12);
    d.dialogs.openAnswers.push_back(picked);
    Click("btnBrowse");
    ASSERT_EQ(d.ScreenId(), 13);
    const std::vector<std::string> listed = Listed();
    const auto copy = std::find_if(listed.begin(), listed.end(),
                                   [&c](const std::string& f) { return fs::path(f).filename() == c.name; });
    ASSERT_NE(copy, listed.end());
    FileList()->setCurrentRow(static_cast<int>(copy - listed.begin()));
    d.dialogs.shown.clear();
    d.Yes();
    ASSERT_EQ(d.Messages().size(), 1u);
    const std::string box = d.Messages()[0];
    EXPECT_EQ(box.rfind(c.begins, 0), 0u) << box;
    EXPECT_NE(box.find(c.holds), std::string::npos) << box;
    EXPECT_EQ(box.find(platform::WorkFolder()), std::string::npos) << box;
    EXPECT_EQ(d.ScreenId(), 13);
    EXPECT_EQ(GetFieldStr(930), "MINE");
  }
}

TEST_F(RolloverScreensTest, CancelAndNoGoToTheImport) {
  d.Show(11);
  d.No();
  EXPECT_EQ(d.ScreenId(), 21);
  d.Show(11);
  d.Yes();
  ASSERT_EQ(d.ScreenId(), 12);
  Click("btnCancelRollover");
  EXPECT_EQ(d.ScreenId(), 21);
  EXPECT_TRUE(d.History().empty() || d.History() == std::vector<int>{21});
}

}  // namespace rolloverscreenstest_cpp
}  // namespace ovix::shell
