#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QLabel>
#include <QToolTip>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/WorkFolder.h"
#include "checking/BusinessChecks.h"
#include "checking/CheckTable.h"
#include "checking/ErrorPass.h"
#include "checking/WarningPass.h"
#include "shell/ChildForm.h"
#include "shell/DormantAccessibility.h"
#include "printing/qt/PagePicture.h"
#include "shell/FormView.h"
#include "shell/FrameWnd.h"
#include "shell/KeyNote.h"
#include "shell/MainForm.h"
#include "shell/OwnWidgets.h"
#include "shell/ScreenCatalogue.h"
#include "shell/SmallDialogs.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "lodgment/VrxWriter.h"
#include "store/CheckedValues.h"
#include "store/DepreciatingAsset.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/OpenReturnState.h"
#include "store/ReturnFile.h"
#include "store/SafeFile.h"
#include "store/ServerReplies.h"
#include "store/Worksheets.h"
#include "support/LargeReturn.h"
#include "support/SavedKindsWatch.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/GridWindow.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/PageByEar.h"
#include "support/ui/ScreenReaderWatch.h"
#include "support/ui/XKeys.h"

namespace ovix::shell {
namespace mainwindowtest_cpp {

using platform::MsgResult;
using testing::InterviewDriver;

constexpr const char* kTfnA = "123456782";
constexpr const char* kTfnB = "876543210";
constexpr int kSurname = 7;
constexpr int kBankField = 900;
const std::string kLocked =
    "This data file has been lodged and is locked to preserve your lodgment details.\r\n\r\n"
    "You will not be able to change the information contained in this file.\r\n\r\n"
    "However, you can continue to view the details of this file.";

class PlainScreen : public TChildForm {
 public:
  explicit PlainScreen(QWidget* o) : TChildForm(o) {
    ShowNextButton = ShowPrevButton = ShowCloseButton = true;
    HelpContext = 4242;
  }
};

// A screen with a bound edit and a leave check that wants it filled.
class CheckedScreen : public TChildForm {
 public:
  explicit CheckedScreen(QWidget* o) : TChildForm(o) {
    ShowNextButton = ShowPrevButton = ShowCloseButton = true;
    TScreenBuilder b(this);
    b.edit(kBankField, "Name of the bank");
  }
  void FormShow() override {
    LeaveCheckHandler = [this](QObject*, bool&) {
      if (static_cast<QLineEdit*>(Bindings[0].control)->text().isEmpty()) {
        ShowInfo("Enter the name of the bank.");
        ScreenValid = false;
      }
    };
  }
};

// A screen with two bound edits and no checks.
constexpr int kAccountField = 901;
class TwoAnswersScreen : public TChildForm {
 public:
  explicit TwoAnswersScreen(QWidget* o) : TChildForm(o) {
    ShowNextButton = ShowPrevButton = ShowCloseButton = true;
    TScreenBuilder b(this);
    b.edit(kBankField, "Name of the bank");
    b.edit(kAccountField, "Name of the account");
  }
};

// The main window in a folder of its own, with the file dialog and the input box scripted.
class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    d.AddFixture<CheckedScreen>(9002, "TFixtureChecked");
    d.AddFixture<PlainScreen>(9003, "TFixturePlain");
    d.AddFixture<TwoAnswersScreen>(9004, "TFixtureTwoAnswers");
    ASSERT_TRUE(dir.isValid());
    returns = std::make_unique<testing::ReturnFolderScope>(dir.path().toStdString());
    folder = dir.path().toStdString();
    d.main->ExecSaveBox = [this](TfrmSaveBox& box) {
      ++dialogRuns;
      lastMode = box.Mode();
      presetName = box.edtFName->text().toStdString();
      if (!typedName) return false;
      box.edtFName->setText(QString::fromStdString(*typedName));
      box.btnAction->click();
      return box.result() == QDialog::Accepted;
    };
    d.main->InputQuery = [this](const std::string& caption, const std::string& prompt, std::string& value) {
      inputCaption = caption + "|" + prompt;
      if (!typedTfn) return false;
      value = *typedTfn;
      return true;
    };
  }
  void TearDown() override { returns.reset(); }
  // The form view, shown by its button from the interview (without a screen shown).
  void ShowFormView() {
    d.main->MainFormResize();
    d.main->InterviewBtn->show();
    d.frame->hide();
    d.main->InterviewBtnClick(nullptr);  // the interview, then the form view
    d.main->InterviewBtnClick(nullptr);
  }

  std::string Path(const std::string& name) const { return folder + "/" + name; }
  static bool Exists(const std::string& path) { return QFileInfo::exists(QString::fromStdString(path)); }
  static QByteArray Bytes(const std::string& path) {
    QFile f(QString::fromStdString(path));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static void Touch(const std::string& path) {
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  }
  // Writes a return file and empties the store again.
  void WriteReturn(const std::string& name, const char* tfn, const char* surname, int section, int sub) {
    ClearAllFields();
    SetFieldDefaults();
    SetFieldStr(1, tfn);
    SetFieldStr(kSurname, surname);
    InterviewSection = section;
    InterviewSubScreen = sub;
    SaveReturnFile(Path(name));
    ClearAllFields();
    SetFieldDefaults();
  }
  // Writes return B (its number, the surname "Beta", then what `fill` adds) and empties the
  // store again; with `withBackup` saved twice, so that the backup beside it holds it too
  // (else the file before it stays as the backup).
  void WriteB(const std::function<void()>& fill, bool withBackup) {
    ClearAllFields();
    SetFieldDefaults();
    SetFieldStr(1, kTfnB);
    SetFieldStr(kSurname, "Beta");
    if (fill) fill();
    SaveReturnFile(Path("B.TAX"));
    if (withBackup) SaveReturnFile(Path("B.TAX"));
    ClearAllFields();
    SetFieldDefaults();
  }
  // B's file holding the return in the store, its plain content changed by `change` (as a
  // change on disk leaves it), under B's key; the store is emptied again.
  void WriteBChanged(const std::function<void(ByteBuffer&)>& change) {
    ByteBuffer content = TOvixFile::BuildContent();
    if (change) change(content);
    ByteBuffer key = DeriveFileKey(kTfnB, 32);
    key.resize(16);
    WriteFileReplacing(Path("B.TAX"), TripleDesCbcStream(content, key, true));
    ClearAllFields();
    SetFieldDefaults();
  }
  // Where a box about opening B says its backup is.
  std::string BackupOfB() const { return "\r\rThe return as it was saved before is kept in \"" + Path("B.BAK") + "\"."; }
  // What the box asks of a B that holds `doubt`, a value saving never writes; `leftOut`: a
  // value of another kind than the program writes there, which opening leaves out.
  std::string AskedOfDamagedB(const std::string& doubt, bool leftOut = false) const {
    return "The file \"" + Path("B.TAX") + "\" looks damaged: it holds a value that could not have been saved as it "
           "is:\r\r" + doubt + BackupOfB() + "\r\rOpen the file all the same?" +
           (leftOut ? " The value is then left out, as it is of another kind than the program keeps there." : "") +
           " If you then save it, the backup is replaced by the file as it is.";
  }
  // Opening B asked about `doubt` (No, the default, answered): return A stays open, on its
  // screen.
  void ExpectBAskedAboutAndAKept(const std::string& doubt, bool leftOut = false) {
    EXPECT_EQ(d.Messages(), std::vector<std::string>{AskedOfDamagedB(doubt, leftOut)});
    EXPECT_EQ(GetFieldStr(kSurname), "Alpha changed");
    EXPECT_EQ(DataFileName, Path("A.TAX"));
    EXPECT_EQ(d.ScreenId(), 9003);
  }
  // Return A is open, changed since its last save, on screen 9003.
  void OpenReturnA() {
    WriteReturn("A.TAX", kTfnA, "Alpha", FixtureSection, 3);
    SetFieldStr(1, kTfnA);
    SetFieldStr(kSurname, "Alpha changed");
    DataFileName = Path("A.TAX");
    d.Show(9003);
    DataModified = true;
  }
  // The window as the interview starts, on a plain screen, with the form view's button; with
  // `active`, the window has the keyboard and what that set off is done.
  void ShowTheInterview(bool active = false) {
    d.main->MainFormResize();
    d.main->InterviewBtn->show();
    d.Show(9003);
    if (!active) return;
    QApplication::setActiveWindow(d.main);
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.main));
    d.Settle();
  }
  // B as the program saved it (and its backup) with what `fill` adds, one of its records
  // (`record`, its type code at `typeAt`) then read back with the type code `type`.
  void WriteBReadBackAs(const std::function<void()>& fill, const std::vector<std::uint8_t>& record,
                        std::size_t typeAt, std::uint8_t type) {
    ClearAllFields();
    SetFieldDefaults();
    SetFieldStr(1, kTfnB);
    SetFieldStr(kSurname, "Beta");
    fill();
    InterviewSection = FixtureSection;
    InterviewSubScreen = 3;
    SaveReturnFile(Path("B.TAX"));
    SaveReturnFile(Path("B.TAX"));
    // The store holds what saving wrote (the program's identity among it).
    WriteBChanged([&](ByteBuffer& content) {
      const auto at = std::search(content.begin(), content.end(), record.begin(), record.end());
      ASSERT_NE(at, content.end());
      at[static_cast<std::ptrdiff_t>(typeAt)] = type;
    });
  }
  // The same with the tick of field 18 (the postal address changed) read back as `type`.
  void WriteBWithTickReadAs(std::uint8_t type) {
    WriteBReadBackAs(
        [] {
          ResetFieldAs(18, dtNone);  // as a tick box keeps it, whatever a case before opened
          SetFieldChecked(18);
        },
        {18, 0, 0, 0, dtCheckBox, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 4, type);
  }
  // From return A, saved, the user clicks Open and names file B with B's number; asked about
  // damage, answers Yes (opens it all the same) where `allTheSame` says so.
  void OpenBFromSavedA(bool allTheSame = false) {
    OpenReturnA();
    DataModified = false;
    d.dialogs.shown.clear();
    typedName = "b";
    typedTfn = kTfnB;
    if (allTheSame) d.Answer(MsgResult::Yes);
    QTest::mouseClick(d.main->OpenBtn, Qt::LeftButton);
    d.Settle();
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) d.main->Timer1Timer();
  }
  void MarkLodged() {
    SetFieldStr(1478, "01/09/2007");
    SetFieldStr(1479, "REF123");
    SetFieldStr(1490, "10:15");
    SetFieldStr(1453, "999999999");
  }
  // Return L (file number B), lodged or not, saved at the position and opened by the user.
  void OpenSavedReturn(bool lodged, int section, int sub) {
    ClearAllFields();
    SetFieldDefaults();
    SetFieldStr(1, kTfnB);
    if (lodged) MarkLodged();
    InterviewSection = section;
    InterviewSubScreen = sub;
    SaveReturnFile(Path("L.TAX"));
    ClearAllFields();
    SetFieldDefaults();
    typedName = "l";
    typedTfn = kTfnB;
    d.main->OpenReturn();
  }
  // Return L, lodged or not, saved at sub-screen `sub` of the review section and opened by
  // the user: the marked-up text `label` of the screen it opens on, laid out; null (with a
  // failure) when it opens on another screen.
  TTextLbl* ReopenedReviewText(bool lodged, int sub, int screen, const char* label) {
    OpenSavedReturn(lodged, 82, sub);
    d.Settle();
    EXPECT_EQ(d.ScreenId(), screen);
    auto* text = d.ScreenId() == screen ? ChildOfType<TTextLbl>(d.Screen(), label) : nullptr;
    EXPECT_NE(text, nullptr) << label;
    if (text) text->Relayout();
    return text;
  }

  InterviewDriver d;
  QTemporaryDir dir;
  std::unique_ptr<testing::ReturnFolderScope> returns;
  std::string folder;
  std::optional<std::string> typedName;
  std::optional<std::string> typedTfn;
  int dialogRuns = 0;
  TSaveBoxMode lastMode = TSaveBoxMode::Save;
  std::string presetName;
  std::string inputCaption;
};

TEST(OpenedPosition, ResumesAtTheStartOfTheGroup) {
  struct Case {
    int section, sub, toSection, toSub;
  };
  const Case cases[] = {
      {0, 0, 0, 7},    {0, 2, 0, 7},    {0, 3, 0, 3},     {0, 11, 0, 11},   {0, 12, 0, 12},  {0, 13, 0, 11},
      {0, 14, 0, 3},   {0, 16, 0, 11},  {0, 21, 0, 21},   {0, 22, 0, 22},   {0, 24, 0, 3},   {0, 27, 0, 21},
      {0, 51, 0, 51},  {20, 5, 20, 5},  {20, 6, 20, 6},   {20, 17, 20, 6},  {20, 30, 20, 18}, {20, 41, 20, 31},
      {20, 45, 20, 42}, {20, 61, 20, 52}, {20, 71, 20, 62}, {20, 81, 20, 72}, {20, 84, 20, 82}, {20, 86, 20, 85},
      {20, 95, 20, 88}, {20, 98, 20, 96}, {20, 99, 20, 99}, {21, 3, 21, 3},   {21, 4, 21, 3},  {21, 7, 21, 3},
      {21, 8, 21, 8},  {82, 1, 82, 1},  {82, 19, 82, 1},  {5, 14, 5, 14},
  };
  for (const Case& c : cases) {
    int section = c.section, sub = c.sub;
    RemapOpenedPosition(section, sub);
    EXPECT_EQ(MakeScreenId(section, sub), MakeScreenId(c.toSection, c.toSub)) << c.section << "/" << c.sub;
  }
}

TEST_F(MainWindowTest, SaveWritesTheChosenFileAndNamesIt) {
  SetFieldStr(1, kTfnA);
  d.Show(9003);
  DataModified = true;
  typedName = "myreturn";
  d.main->SaveBtn->click();
  EXPECT_EQ(lastMode, TSaveBoxMode::Save);
  EXPECT_EQ(presetName, "");
  ASSERT_TRUE(Exists(Path("MYRETURN.TAX")));
  EXPECT_EQ(DataFileName, Path("MYRETURN.TAX"));
  EXPECT_FALSE(DataModified);
  EXPECT_EQ(d.main->windowTitle().toStdString(), "Ovix 2007 - " + Path("MYRETURN.TAX"));
  // The next save offers the file's own name.
  d.main->SaveReturn();
  EXPECT_EQ(presetName, "MYRETURN.TAX");
}

// Save writes the return to the file it was opened from, whatever the letter case and length of
// its name and whatever folder it is in: the person opens it in the box (its folder, then the file in
// the list), changes it, clicks Save and keeps the name the box shows. That name is the open
// file, asked about as any existing file is; its backup goes beside it, and no second file
// appears anywhere.
TEST_F(MainWindowTest, SaveWritesTheOpenFileWhateverTheCaseOfItsName) {
  const char* const files[] = {"lower.tax", "Mixed Case.Tax", "elsewhere/lower.tax", "elsewhere/UPPER.TAX",
                               // longer than a name can be typed in the box
                               "Returns of the whole family for 2007.tax"};
  // The person in the box: the folder of `file` in the tree where it is not the one shown,
  // the file in the list when opening, then Enter.
  std::string file;
  std::vector<std::string> namesShown;
  d.main->ExecSaveBox = [&](TfrmSaveBox& box) {
    box.show();
    const QFileInfo chosen(QString::fromStdString(Path(file)));
    if (box.Mode() == TSaveBoxMode::Open) {
      if (box.CurrentFolder() != chosen.path()) box.DirectoryListChange(chosen.path());
      const QList<QListWidgetItem*> items = box.FileList->findItems(chosen.fileName(), Qt::MatchExactly);
      if (items.size() != 1) {
        ADD_FAILURE() << file << " is not in the list";
        return false;
      }
      QTest::mouseClick(box.FileList->viewport(), Qt::LeftButton, {}, box.FileList->visualItemRect(items[0]).center());
    }
    namesShown.push_back(box.edtFName->text().toStdString());
    QTest::keyClick(box.edtFName, Qt::Key_Return);
    return box.result() == QDialog::Accepted;
  };
  // Every file under the return folder, by its path there.
  const auto filesOnDisk = [this] {
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
      if (entry.is_regular_file()) found.insert(std::filesystem::relative(entry.path(), folder).string());
    return found;
  };
  ASSERT_TRUE(QDir(dir.path()).mkdir("elsewhere"));
  for (const char* name : files) {
    SCOPED_TRACE(name);
    file = name;
    for (const std::string& old : filesOnDisk()) std::filesystem::remove(Path(old));
    WriteReturn(file, kTfnA, "Alpha", FixtureSection, 3);
    d.Show(9003);
    DataModified = false;
    typedTfn = kTfnA;
    namesShown.clear();
    d.dialogs.shown.clear();
    QTest::mouseClick(d.main->OpenBtn, Qt::LeftButton);
    d.Settle();
    ASSERT_EQ(DataFileName, Path(file));
    ASSERT_EQ(GetFieldStr(kSurname), "Alpha");

    SetFieldStr(kSurname, "Alpha changed");
    DataModified = true;
    d.Answer(MsgResult::Yes);  // the file is saved over
    QTest::mouseClick(d.main->SaveBtn, Qt::LeftButton);
    d.Settle();
    const std::string backup = ChangeFileExt(file, ".BAK");
    EXPECT_EQ(namesShown, (std::vector<std::string>{std::filesystem::path(file).filename().string(),
                                                   std::filesystem::path(file).filename().string()}));
    EXPECT_EQ(d.Messages(), std::vector<std::string>{"File exists - Overwrite?"});
    EXPECT_EQ(filesOnDisk(), (std::set<std::string>{file, backup}));
    EXPECT_EQ(DataFileName, Path(file));
    EXPECT_FALSE(DataModified);
    EXPECT_EQ(d.main->windowTitle().toStdString(), "Ovix 2007 - " + Path(file));

    // The file holds the change, its backup the return as it was.
    for (const auto& [path, surname] : {std::pair{file, "Alpha changed"}, std::pair{backup, "Alpha"}}) {
      if (!Exists(Path(path))) continue;  // told above
      ClearAllFields();
      EnteredTFN = kTfnA;
      EXPECT_EQ(LoadReturnFile(Path(path)), rfOk) << path;
      EXPECT_EQ(GetFieldStr(kSurname), surname) << path;
    }
    DataFileName.clear();
  }
}

TEST_F(MainWindowTest, AFailedSaveKeepsTheFileNameItHad) {
  SetFieldStr(1, kTfnA);
  DataFileName = Path("A.TAX");
  // The disk is full.
  SetFileWriteFunction([](int, const void*, std::size_t) -> long {
    errno = ENOSPC;
    return -1;
  });
  typedName = "full";
  EXPECT_FALSE(d.main->SaveReturn());
  SetFileWriteFunction(nullptr);
  ASSERT_EQ(d.Messages().size(), 1u);
  EXPECT_EQ(d.Messages()[0].rfind("Error saving data: Cannot write file \"" + Path("FULL.TAX") + "\". ", 0), 0u)
      << d.Messages()[0];
  EXPECT_EQ(DataFileName, Path("A.TAX"));
  EXPECT_FALSE(Exists(Path("FULL.TAX")));
  // A folder where the file would go is refused in the dialog itself.
  ASSERT_TRUE(QDir(dir.path()).mkdir("BLOCKED.TAX"));
  typedName = "blocked";
  EXPECT_FALSE(d.main->SaveReturn());
  ASSERT_EQ(d.Messages().size(), 2u);
  EXPECT_EQ(d.Messages()[1], "\"" + Path("BLOCKED.TAX") + "\" is a folder, not a file. Choose another name.");
  EXPECT_EQ(DataFileName, Path("A.TAX"));
}

// A return file the user made read-only is never replaced: the Save dialog refuses the
// name with the reason, and the automatic save says why it could not write.
TEST_F(MainWindowTest, AReadOnlyReturnFileIsNotSavedOver) {
  OpenReturnA();
  const QByteArray before = Bytes(Path("A.TAX"));
  ASSERT_TRUE(QFile::setPermissions(QString::fromStdString(Path("A.TAX")), QFile::ReadOwner | QFile::ReadGroup));
  typedName = "a";
  QTest::mouseClick(d.main->SaveBtn, Qt::LeftButton);
  ASSERT_EQ(d.Messages().size(), 1u);
  EXPECT_EQ(d.Messages()[0], "The file \"" + Path("A.TAX") +
                                 "\" is read-only and cannot be replaced. Choose another name, or make the file "
                                 "writable first.");
  EXPECT_TRUE(DataModified);
  Ticks(5);
  ASSERT_EQ(d.Messages().size(), 2u);
  EXPECT_EQ(d.Messages()[1], "Error saving data: Cannot write file \"" + Path("A.TAX") + "\". The file is read-only.");
  EXPECT_TRUE(DataModified);
  EXPECT_EQ(Bytes(Path("A.TAX")), before);
  EXPECT_FALSE(Exists(Path("A.BAK")));
  EXPECT_EQ(DataFileName, Path("A.TAX"));
}

// A return too large for a file the program opens (about 300,000 salary rows, as an import
// can leave them: 72 MB) is never saved: Save says why (its size, the limit, its largest part,
// a table told by the title of its screen, and what to do) before any file is touched, and
// the file before it stands; the automatic save tells it once, not every few minutes, and
// keeps the changes marked. With the rows it does not need removed, the return is saved and
// opens again.
TEST_F(MainWindowTest, AReturnTooLargeToOpenAgainIsNotSavedAndSaysWhyOnce) {
  OpenReturnA();
  const QByteArray before = Bytes(Path("A.TAX"));
  SetFieldLst(404, std::make_unique<StringList>(testing::SalaryRows(300000)));
  DataModified = true;
  typedName = "a";
  const std::string overwrite = "File exists - Overwrite?";
  d.dialogs.shown.clear();
  QTest::mouseClick(d.main->SaveBtn, Qt::LeftButton);
  const std::string refused = "Error saving data: This return is too large to be saved: its file would take " +
                              MegabytesText(ReturnFileSize(), true) + " MB, and a return file holds at most 67.1 MB. "
                              "Its largest part is the table of the screen \"1 & 3 - Income - Salary or Wages\", "
                              "with 300,000 rows. Remove what you do not need, then save again. The file \"" +
                              Path("A.TAX") + "\" has not been changed.";
  EXPECT_EQ(MegabytesText(ReturnFileSize(), true), "72.1");
  EXPECT_EQ(d.Messages(), (std::vector<std::string>{overwrite, refused}));
  EXPECT_EQ(Bytes(Path("A.TAX")), before);
  EXPECT_FALSE(Exists(Path("A.BAK")));
  EXPECT_TRUE(DataModified);
  EXPECT_EQ(DataFileName, Path("A.TAX"));
  // The automatic saves after it refuse quietly; the changes stay marked.
  d.dialogs.shown.clear();
  Ticks(15);
  EXPECT_EQ(d.Messages(), std::vector<std::string>{});
  EXPECT_TRUE(DataModified);
  EXPECT_EQ(Bytes(Path("A.TAX")), before);
  // Another return opened or begun is told again at its first refusal, by the automatic save.
  d.main->AutoSaveClock.Restart();
  Ticks(10);
  EXPECT_EQ(d.Messages(), std::vector<std::string>{refused});

  ListFieldStrings(404).resize(8 * 1000);
  d.dialogs.shown.clear();
  QTest::mouseClick(d.main->SaveBtn, Qt::LeftButton);
  EXPECT_EQ(d.Messages(), std::vector<std::string>{overwrite});
  EXPECT_FALSE(DataModified);
  EXPECT_NE(Bytes(Path("A.TAX")), before);
  typedTfn = kTfnA;
  d.dialogs.shown.clear();
  QTest::mouseClick(d.main->OpenBtn, Qt::LeftButton);
  d.Settle();
  EXPECT_EQ(d.Messages(), std::vector<std::string>{});
  EXPECT_EQ(DataFileName, Path("A.TAX"));
  ASSERT_TRUE(FieldHoldsList(404));
  EXPECT_EQ(GetFieldLst(404)->size(), 8u * 1000);
}

// A table takes no row that would leave the return too large to save: with the return so
// near the largest file that a row of the salary table as wide as its columns let it be no
// longer fits, Down on the last row and Ctrl+Insert are refused with the note why; with room
// for it, Down adds the row.
TEST_F(MainWindowTest, ATableRefusesTheRowThatWouldMakeTheReturnTooLargeToSave) {
  SetFieldStr(1, kTfnA);
  SetFieldLst(404, std::make_unique<StringList>(testing::SalaryRows(1, 60)));
  // A list no box shows (the notes' field), one line as long as leaves `room` bytes in a file.
  const auto leaveRoom = [](std::size_t room) {
    SetFieldLst(399, std::make_unique<StringList>(StringList{"x"}));
    std::string& line = ListFieldStrings(399).front();
    line.assign(MaxReturnFileSize - room - ReturnFileSize(), 'x');
    while (ReturnFileSize() < MaxReturnFileSize - room) line.push_back('x');
  };
  leaveRoom(64);
  d.Show(504);
  auto* grid = ChildOfType<TXGrid>(d.Screen(), "XGrid1");
  ASSERT_NE(grid, nullptr);
  const int rows = grid->rowCount();
  const std::string note = keynote::NoRoomForRow("67.1");
  struct Key {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers mods;
  };
  for (const Key& k : {Key{"Down on the last row", Qt::Key_Down, Qt::NoModifier},
                       Key{"Ctrl+Insert", Qt::Key_Insert, Qt::ControlModifier}}) {
    SCOPED_TRACE(k.name);
    testing::ClickCell(grid, 2, rows);
    HideKeyNote();
    testing::XKeyClick(nullptr, k.key, k.mods);
    EXPECT_EQ(grid->rowCount(), rows);
    EXPECT_EQ(ShownKeyNote(), note);
  }
  leaveRoom(1000);
  testing::ClickCell(grid, 2, rows);
  HideKeyNote();
  testing::XKeyClick(nullptr, Qt::Key_Down);
  EXPECT_EQ(grid->rowCount(), rows + 1);
  EXPECT_EQ(ShownKeyNote(), "");
}

TEST_F(MainWindowTest, ALodgedReturnIsNeverSaved) {
  SetFieldStr(1, kTfnA);
  MarkLodged();
  DataFileName = Path("LODGED.TAX");
  DataModified = true;
  typedName = "lodged";
  EXPECT_FALSE(d.main->SaveReturn());
  EXPECT_EQ(d.Messages(), std::vector<std::string>{kLocked});
  Ticks(12);
  EXPECT_EQ(dialogRuns, 0);
  EXPECT_FALSE(Exists(Path("LODGED.TAX")));
  // Closing does not offer to save it either.
  d.dialogs.shown.clear();
  EXPECT_TRUE(d.main->close());
  EXPECT_TRUE(d.Messages().empty());
}

TEST_F(MainWindowTest, SavingWithoutATaxFileNumberGoesToThePersonalDetails) {
  d.Show(9003);
  // Without a file name nothing happens.
  EXPECT_FALSE(d.main->SaveReturn());
  EXPECT_EQ(d.ScreenId(), 9003);
  EXPECT_EQ(dialogRuns, 0);
  // With one, the interview moves on to the first personal details screen.
  DataFileName = Path("NOTFN.TAX");
  EXPECT_FALSE(d.main->SaveReturn());
  d.Settle();
  EXPECT_EQ(d.ScreenId(), 201);
  EXPECT_EQ(dialogRuns, 0);
  EXPECT_FALSE(Exists(Path("NOTFN.TAX")));
}

TEST_F(MainWindowTest, ALockedScreenRefusesSaveAndClose) {
  SetFieldStr(1, kTfnA);
  DataFileName = Path("A.TAX");
  DataModified = true;
  d.Show(9003);
  d.frame->LockFileCommands(true);
  EXPECT_FALSE(d.main->SaveReturn());
  EXPECT_FALSE(d.main->close());
  EXPECT_EQ(d.Messages(), (std::vector<std::string>{"You must complete this section before saving.",
                                                     "You must complete this section before closing."}));
  EXPECT_EQ(dialogRuns, 0);
}

TEST_F(MainWindowTest, ARefusedLeaveCheckStopsTheSave) {
  SetFieldStr(1, kTfnA);
  d.Show(9002);
  typedName = "myreturn";
  EXPECT_FALSE(d.main->SaveReturn());
  EXPECT_EQ(d.Messages(), std::vector<std::string>{"Enter the name of the bank."});
  EXPECT_EQ(dialogRuns, 0);
  // Filled in, the screen is saved into the return before it is written.
  d.Type(kBankField, "First Bank");
  EXPECT_TRUE(d.main->SaveReturn());
  EXPECT_EQ(GetFieldStr(kBankField), "First Bank");
}

TEST_F(MainWindowTest, AFailedOpenKeepsTheOpenReturnAndItsFile) {
  WriteReturn("B.TAX", kTfnB, "Beta", 0, 14);
  const QByteArray fileB = Bytes(Path("B.TAX"));
  OpenReturnA();
  d.main->NotesClick();
  d.main->NotesForm->Memo->setPlainText("Call the agent");
  d.main->NotesForm->Memo->document()->setModified(true);
  typedName = "b";
  typedTfn = "111 111 111";  // not the number of file B
  d.Answer(MsgResult::No);   // do not save A first
  d.main->OpenBtnClick();
  EXPECT_EQ(*GetFieldLst(NotesField), StringList{"Call the agent"});
  EXPECT_EQ(lastMode, TSaveBoxMode::Open);
  EXPECT_EQ(inputCaption, "Tax File Number|Enter the tax file number for this file:");
  ASSERT_EQ(d.Messages().size(), 2u);
  EXPECT_EQ(d.Messages()[0], "Do you wish to save your current file?");
  EXPECT_EQ(d.Messages()[1], "Unable to open file - " + Path("B.TAX") +
                                 "\r\rThe file could not be opened with the tax file number you typed, or the file "
                                 "is damaged.");
  // Return A is still open, unsaved, on its screen.
  EXPECT_EQ(GetFieldStr(kSurname), "Alpha changed");
  EXPECT_EQ(GetFieldStr(1), kTfnA);
  EXPECT_EQ(DataFileName, Path("A.TAX"));
  EXPECT_TRUE(DataModified);
  EXPECT_EQ(d.ScreenId(), 9003);
  EXPECT_NE(d.Screen(), nullptr);
  // The automatic save writes A to its own file and never touches B.
  Ticks(5);
  EXPECT_FALSE(DataModified);
  EXPECT_EQ(Bytes(Path("B.TAX")), fileB);
  EnteredTFN = kTfnA;
  ASSERT_EQ(LoadReturnFile(Path("A.TAX")), rfOk);
  EXPECT_EQ(GetFieldStr(kSurname), "Alpha changed");
}

// A return file changed on disk is refused with what is wrong with it, never opened with
// a part missing or named as the file of another program; the open return stays.
TEST_F(MainWindowTest, OpeningADamagedReturnSaysWhatIsWrong) {
  WriteReturn("B.TAX", kTfnB, "Beta", 0, 14);
  const QByteArray whole = Bytes(Path("B.TAX"));
  const std::string damaged = "Unable to open file - " + Path("B.TAX") +
                              "\r\rThe file is damaged: it was cut short, added to or changed since it was saved. ";
  struct Case {
    const char* name;
    QByteArray file;
    std::string message;
  };
  const Case cases[] = {
      {"cut short by a block", whole.left(whole.size() - 8), damaged},
      {"cut short inside a block", whole.left(whole.size() - 3), damaged + "Its length ("},
      // What the added block decrypts to is as random as the file's own start: most often it
      // does not end as saving ends a file, now and then it does and its records are read.
      // Either way the file is refused as damaged.
      {"bytes added", whole + QByteArray(8, 'x'), ""},
      {"cut to a few bytes", whole.left(10),
       "Unable to open file - " + Path("B.TAX") + "\r\rInvalid file format: the file is too short to be a return file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      QFile f(QString::fromStdString(Path("B.TAX")));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write(c.file);
    }
    OpenBFromSavedA();
    ASSERT_EQ(d.Messages().size(), 1u);
    if (c.message.empty()) {
      EXPECT_NE(d.Messages()[0].find("The file is damaged"), std::string::npos) << d.Messages()[0];
    } else {
      EXPECT_EQ(d.Messages()[0].rfind(c.message, 0), 0u) << d.Messages()[0];
    }
    EXPECT_EQ(d.Messages()[0].find("Unknown application"), std::string::npos);
    EXPECT_EQ(GetFieldStr(kSurname), "Alpha changed");
    EXPECT_EQ(DataFileName, Path("A.TAX"));
    EXPECT_EQ(d.ScreenId(), 9003);
  }
}

// A byte changed in the heading of a return on disk (the bytes that hold its income year
// and those around them) is told as damage with the backup to go back to, never as a
// return of another income year: a year that is not four digits, or a heading that is
// not as saving writes it, is damage. The open return stays.
TEST_F(MainWindowTest, ADamagedHeadingIsToldAsDamageWithTheBackup) {
  WriteReturn("B.TAX", kTfnB, "Beta", 0, 14);
  WriteReturn("B.TAX", kTfnB, "Beta", 0, 14);  // and its backup beside it
  const QByteArray whole = Bytes(Path("B.TAX"));
  const std::string backup = BackupOfB();
  for (int at = 16; at < 40; ++at) {
    for (const char flip : {'\x01', '\x80'}) {
      SCOPED_TRACE("byte " + std::to_string(at) + " ^ " + std::to_string(flip & 0xFF));
      QByteArray file = whole;
      file[at] = static_cast<char>(file[at] ^ flip);
      {
        QFile f(QString::fromStdString(Path("B.TAX")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(file);
      }
      OpenBFromSavedA();
      ASSERT_EQ(d.Messages().size(), 1u);
      const std::string said = d.Messages()[0];
      EXPECT_EQ(said.find("another income year"), std::string::npos) << said;
      EXPECT_NE(said.find("damaged"), std::string::npos) << said;
      EXPECT_NE(said.find(backup), std::string::npos) << said;
      EXPECT_EQ(GetFieldStr(kSurname), "Alpha changed");
      EXPECT_EQ(DataFileName, Path("A.TAX"));
    }
  }
}

// A return whose tax file number, another identifier or its screen history was changed on
// disk does not open as if nothing were wrong: a number that is not the file's key is
// refused, an ABN no screen keeps and a screen the interview does not have are asked about (No, the default, opens nothing); both name the backup. The
// open return stays.
TEST_F(MainWindowTest, OpeningAReturnWithAChangedIdentifierSaysSoAndNamesTheBackup) {
  const auto saveB = [this](int field, const char* value) {
    WriteB(
        [field, value] {
          if (field) SetFieldStr(field, value);
        },
        true);
  };
  const std::string backup = BackupOfB();
  struct Case {
    const char* name;
    std::function<void()> write;
    std::string message;
  };
  const Case cases[] = {
      {"another tax file number under the key of B's",
       [&] {
         saveB(0, nullptr);
         SetFieldDefaults();
         SetFieldStr(1, "876 543 219");
         SetFieldStr(kSurname, "Beta");
         WriteBChanged(nullptr);
       },
       "Unable to open file - " + Path("B.TAX") +
           "\r\rThe file is damaged: it was cut short, added to or changed since it was saved. The tax file number it "
           "holds is not the one it was opened with." + backup + " Error code 6009."},
      {"an ABN whose check digits are wrong", [&] { saveB(382, "53 004 085 617"); },
       AskedOfDamagedB("field 382, an Australian business number: \"53 004 085 617\"")},
      {"a screen of the history turned into a large number",
       [&] {
         const std::vector<int> history = ScreenHistory;
         ScreenHistory = {201, 203, 1090519243};
         saveB(0, nullptr);
         ScreenHistory = history;
       },
       AskedOfDamagedB("the screen history, place 3: 1090519243, which is no screen of the interview")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.write();
    OpenBFromSavedA();
    EXPECT_EQ(d.Messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(GetFieldStr(kSurname), "Alpha changed");
    EXPECT_EQ(DataFileName, Path("A.TAX"));
    EXPECT_EQ(d.ScreenId(), 9003);
  }
}

// A worksheet row or a table cell that saving never writes, as one changed byte leaves it,
// does not open without a word: an entry whose field is none of its worksheet's (a rental
// property's name read as field 1734, an asset's cost as field 525000), row keys with a gap
// (a property's row 2 read as 34 among 30), and a number column holding a character no cell
// of it keeps (a tab after an amount, a letter in the total gross interest). Each is asked
// about as the other doubts are, naming the backup; No, the default, keeps the open return.
TEST_F(MainWindowTest, OpeningAReturnWithAWorksheetRowOrCellNoScreenKeepsAsksAndNamesTheBackup) {
  // Saved rows of a worksheet, `rows` of them, each a name and an amount.
  const auto saveRows = [](int worksheet, int rows, int amountField) {
    for (int key = 1; key <= rows; ++key) {
      ResetWorkingFields();
      SetFieldStr(710, "Row " + std::to_string(key));
      SetFieldVal(amountField, 100 * key);
      SaveWorksheetRow(worksheet, key);
    }
  };
  // The entry of `field` in row `key` of the worksheet, changed by `change`.
  const auto changeEntry = [](int worksheet, int key, int field, const std::function<void(WorksheetEntry&)>& change) {
    for (WorksheetEntry& e : WorksheetEntries(worksheet)->Edit()) {
      if (e.rowKey == key && e.field == field) change(e);
    }
  };
  const auto table = [](int field, const StringList& cells) {
    ResetFieldAs(field, dtList);
    SetFieldLst(field, std::make_unique<StringList>(cells));
  };
  struct Case {
    const char* name;
    std::function<void()> fill;
    std::string doubt;
  };
  const Case cases[] = {
      {"a rental property's name read as field 1734",
       [&] {
         saveRows(4, 2, 717);
         changeEntry(4, 2, 710, [](WorksheetEntry& e) { e.field = 1734; });
       },
       "field 1734 in row 2 of the worksheet of field 755, which no row of that worksheet keeps"},
      {"a depreciating asset's cost read as field 525000",
       [&] {
         saveRows(WorkDepreciationWorksheet, 1, 714);
         changeEntry(WorkDepreciationWorksheet, 1, 714, [](WorksheetEntry& e) { e.field = 525000; });
       },
       "field 525000 in row 1 of the worksheet of field 761, which no row of that worksheet keeps"},
      {"a rental property's row 2 read as row 34 among 30",
       [&] {
         saveRows(4, 30, 717);
         changeEntry(4, 2, 717, [](WorksheetEntry& e) { e.rowKey = 34; });
       },
       "the worksheet of field 755, rows 1 to 34: row 31 is missing"},
      {"a tab after an amount of a payer",
       [&] { table(404, {"53 004 085 616", "First Co", "5029\t", "", "", "", "1200", ""}); },
       "row 1 of the table of field 404, column 3, a number: \"5029?\""},
      {"a letter in the total gross interest of a downloaded account",
       [&] {
         table(409, {"Harbour Bank 062000 12345678", "122.80", "0.00", "Y", "2", "245.6u", "0.00", "0"});
       },
       "row 1 of the table of field 409, column 6, a number: \"245.6u\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteB(c.fill, true);
    OpenBFromSavedA();
    ExpectBAskedAboutAndAKept(c.doubt);
  }
}

// An interview position that is no screen, as one damaged number of the file leaves it
// (section 6 read as 262150), a tick of a check box read back as a number (its record's
// type code changed: the box would show it unticked and could no longer keep a tick), and a
// worksheet row's text read back as an amount, do not open without a word: each is asked
// about as the other damage is, naming the backup, and No (the default) keeps the open return.
TEST_F(MainWindowTest, OpeningAReturnWhosePositionOrTickNoScreenKeepsAsksAndNamesTheBackup) {
  const auto savedThenReadAs = [this](const std::function<void()>& fill, const std::vector<std::uint8_t>& record,
                                      std::size_t typeAt, std::uint8_t type) {
    return [=, this] { WriteBReadBackAs(fill, record, typeAt, type); };
  };
  const auto tickReadAs = [this](std::uint8_t type) {
    return [=, this] { WriteBWithTickReadAs(type); };
  };
  // The suburb of a rental property (field 711 in row 1 of worksheet 4), a text box's.
  const auto suburbReadAs = [&](std::uint8_t type) {
    return savedThenReadAs(
        [] {
          LoadWorksheetRow(4, 1);
          SetFieldStr(710, "Flat");
          SetFieldStr(711, "MANLY");
          SaveWorksheetRow(4, 1);
        },
        {1, 0, 711 % 256, 711 / 256, 0, 0, dtSmallStr, 0, 5, 'M', 'A', 'N', 'L', 'Y'}, 6, type);
  };
  struct Case {
    const char* name;
    std::function<void()> write;
    std::string doubt;
    bool leftOut = true;  // a value of another kind, which opening all the same leaves out
  };
  const Case cases[] = {
      {"the interview's section 6 read as 262150",
       [this] {
         WriteB(
             [] {
               InterviewSection = 262150;
               InterviewSubScreen = 1;
             },
             true);
       },
       "the interview position, section 262150 and sub-screen 1, which is no screen of the interview", false},
      {"a tick read as a number", tickReadAs(dtNumeric), "field 18, a check box, holds a number"},
      {"a tick read as an amount", tickReadAs(dtCurrency), "field 18, a check box, holds an amount"},
      {"a tick read as an amount with cents", tickReadAs(dtCurrencyCnt),
       "field 18, a check box, holds an amount with cents"},
      {"a worksheet row's text read as an amount", suburbReadAs(dtCurrency),
       "field 711 in row 1 of the worksheet of field 755, a box of a text, holds an amount"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.write();
    OpenBFromSavedA();
    ExpectBAskedAboutAndAKept(c.doubt, c.leftOut);
  }
}

// A return file written elsewhere holds a text, an amount or a tick where the program keeps a
// list no box shows (the details of the health insurance policies, field 973, which the
// program fills in as the return is settled). Opening it asks once, naming the backup; opened
// all the same, the return is settled and the program goes on with it.
TEST_F(MainWindowTest, AListTheProgramFillsInHeldAsAnotherKindIsAskedAboutAndOpens) {
  constexpr int kPolicyDetails = 973;
  struct Case {
    const char* held;
    std::function<void()> write;
  };
  const Case cases[] = {
      {"a text", [] { SetFieldStr(kPolicyDetails, "Written elsewhere"); }},
      {"an amount", [] { SetFieldVal(kPolicyDetails, 125); }},
      {"a tick", [] { SetFieldChecked(kPolicyDetails); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.held);
    {
      testing::OddKindsSavedOnPurpose writtenElsewhere;
      WriteB(c.write, true);
    }
    OpenBFromSavedA(true);
    EXPECT_EQ(d.Messages(),
              std::vector<std::string>{AskedOfDamagedB(std::string("field 973, a list the program keeps, holds ") +
                                                           c.held,
                                                       true)});
    EXPECT_EQ(GetFieldStr(kSurname), "Beta");
    EXPECT_EQ(DataFileName, Path("B.TAX"));
    // Settled: the program worked the list out again.
    EXPECT_EQ(GetFieldType(kPolicyDetails), dtList);
  }
}

// A return file written elsewhere holds a figure the program works out (taxable income, field
// 96) as a text, or an option the screens keep as a tick (the sex, field 4; the answer of field
// 10) as a text or an amount. Opening it asks once, naming the field and saying the value is
// left out; opened all the same, the return lodges exactly what it lodges without the value.
TEST_F(MainWindowTest, AFigureOrAnOptionHeldAsAnotherKindIsAskedAboutAndLeftOut) {
  WriteB(nullptr, true);
  OpenBFromSavedA(true);
  ASSERT_EQ(d.Messages(), std::vector<std::string>{});
  const std::string without = lodgment::BuildLodgmentText();
  struct Case {
    const char* name;
    std::function<void()> write;
    std::string doubt;
  };
  const Case cases[] = {
      {"taxable income as a text", [] {
         ResetFieldAs(96, dtNone);
         SetFieldStr(96, "1000");
       },
       "field 96, a number the program keeps, holds a text"},
      {"the sex as a text", [] {
         ResetFieldAs(4, dtNone);
         SetFieldStr(4, "F");
       },
       "field 4, a tick the program keeps, holds a text"},
      {"an option as an amount", [] {
         ResetFieldAs(10, dtNone);
         SetFieldVal(10, 7);
       },
       "field 10, a tick the program keeps, holds an amount"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      testing::OddKindsSavedOnPurpose writtenElsewhere;
      WriteB(c.write, true);
    }
    OpenBFromSavedA(true);
    EXPECT_EQ(d.Messages(), std::vector<std::string>{AskedOfDamagedB(c.doubt, true)});
    ASSERT_EQ(GetFieldStr(kSurname), "Beta");
    EXPECT_EQ(lodgment::BuildLodgmentText(), without);
  }
}

// A return opened all the same with a tick read back as an amount leaves nothing of that behind
// it: after New, field 18's box ticks as ever.
TEST_F(MainWindowTest, ATypeReadFromADamagedReturnGoesWithTheReturn) {
  WriteBWithTickReadAs(dtCurrency);
  OpenBFromSavedA(true);
  ASSERT_EQ(d.Messages().size(), 1u);
  EXPECT_NE(d.Messages()[0].find("field 18, a check box, holds an amount"), std::string::npos) << d.Messages()[0];
  ASSERT_EQ(GetFieldStr(kSurname), "Beta");
  EXPECT_FALSE(FieldChecked(18));

  DataModified = false;
  d.main->NewBtnClick();
  d.Settle();
  ASSERT_EQ(GetFieldStr(kSurname), "");
  SetFieldChecked(18);
  EXPECT_TRUE(FieldChecked(18));
  EXPECT_EQ(GetFieldType(18), dtCheckBox);
}

// In a return opened all the same with the tick of field 18 read back as an amount, the amount
// is left out and the box "My postal address has changed" shows unticked; once the user sets it
// with the space bar and saves, the file holds what the box shows, as a tick, and opens again
// without a question.
TEST_F(MainWindowTest, ATickSetInAReturnOpenedAllTheSameIsSavedAsATick) {
  struct Case {
    const char* name;
    int spaces;
    bool changed;  // field 18 ticked (else its partner, 17)
  };
  const Case cases[] = {{"ticked", 1, true}, {"ticked and unticked again", 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBWithTickReadAs(dtCurrency);
    OpenBFromSavedA(true);
    ASSERT_EQ(d.Messages().size(), 1u);
    // The amount was left out as the file opened.
    ASSERT_FALSE(FieldChecked(18));
    ASSERT_NE(GetFieldType(18), dtCurrency);
    d.Show(203);
    auto* box = d.Screen()->findChild<QCheckBox*>("cbxAddressChanged");
    ASSERT_NE(box, nullptr);
    ASSERT_FALSE(box->isChecked());
    QApplication::setActiveWindow(d.main);
    box->setFocus();
    for (int i = 0; i < c.spaces; ++i) QTest::keyClick(box, Qt::Key_Space);
    ASSERT_EQ(box->isChecked(), c.changed);
    d.dialogs.shown.clear();
    d.Answer(MsgResult::Yes);  // the file is saved over
    QTest::mouseClick(d.main->SaveBtn, Qt::LeftButton);
    d.Settle();
    EXPECT_EQ(d.Messages(), std::vector<std::string>{"File exists - Overwrite?"});
    d.dialogs.shown.clear();

    ClearAllFields();
    EnteredTFN = kTfnB;
    const int read = LoadReturnFile(Path("B.TAX"));
    EXPECT_EQ(d.Messages(), std::vector<std::string>{}) << "the saved return is asked about again";
    ASSERT_EQ(read, rfOk);
    EXPECT_EQ(GetFieldType(18), dtCheckBox);
    EXPECT_EQ(FieldChecked(18), c.changed);
    EXPECT_EQ(FieldChecked(17), !c.changed);
  }
}

// A return whose position is no screen, opened all the same, opens at the last screen of its
// history, as a user can go on from there: no second box, no empty page.
TEST_F(MainWindowTest, AReturnWhosePositionIsNoScreenOpenedAllTheSameOpensAtTheLastScreenOfItsHistory) {
  WriteB(
      [] {
        InterviewSection = 262150;
        InterviewSubScreen = 1;
        ScreenHistory = {201, 203, 1090519243};
      },
      true);
  OpenBFromSavedA(true);
  ASSERT_EQ(d.Messages().size(), 1u);
  EXPECT_NE(d.Messages()[0].find("the interview position, section 262150"), std::string::npos) << d.Messages()[0];
  EXPECT_EQ(GetFieldStr(kSurname), "Beta");
  EXPECT_EQ(DataFileName, Path("B.TAX"));
  ASSERT_NE(d.Screen(), nullptr);
  EXPECT_EQ(d.ScreenId(), 203);
  EXPECT_EQ(MakeScreenId(d.Section(), d.SubScreen()), 203);
  EXPECT_TRUE(d.Visible(d.frame->BtnNext));
}

// A box of the form view whose screen this program does not have (nothing is shown while the
// form view is) says so in plain words and the interview goes on at a screen it has: the last
// of the history, else Getting Started. Never an empty page whose buttons do nothing.
TEST_F(MainWindowTest, AFormBoxWhoseScreenIsMissingGoesOnAtAScreenTheInterviewHas) {
  const std::string helpDesk = "\rPlease contact the Ovix help desk on " + HelpDeskPhone() + ".";
  struct Case {
    const char* name;
    std::vector<int> history;
    int goesTo;
    std::string then;
  };
  const Case cases[] = {
      {"after a walk", {9002, 9003}, 9003, "The interview goes back to the screen shown before it."},
      {"with no history", {}, GettingStartedScreenId, "The interview goes on at its first screen."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowTheInterview();
    d.main->InterviewBtnClick(d.main->InterviewBtn);
    ASSERT_TRUE(d.main->FormViewShowing());
    ScreenHistory = c.history;
    d.dialogs.shown.clear();
    TFormViewEdit* box = d.main->MainPanel->Boxes[0];
    box->helpContext = 1305;
    d.main->MainPanel->FormViewEditDblClick(box);
    d.Settle();
    EXPECT_FALSE(d.main->FormViewShowing());
    EXPECT_EQ(d.Messages(), std::vector<std::string>{"Screen 1305 cannot be shown: it is missing from this copy of "
                                                     "Ovix. " + c.then + helpDesk});
    ASSERT_NE(d.Screen(), nullptr);
    EXPECT_EQ(d.ScreenId(), c.goesTo);
    EXPECT_TRUE(d.Visible(d.frame->BtnNext));
  }
}

// Every table a screen keeps (each grid of every screen of the catalogue, in the return and
// in the worksheets that keep it) opens as it was saved while its cells are whole rows, each
// as its column keeps it; a table that lost a cell, so that every cell after it would stand
// one column further left, and a cell of a number column (or of an identifier or date column
// of a worksheet's table) with a character no cell of it keeps, are asked about as the other
// damage is, naming the backup, and No (the default) keeps the open return. The reader knows
// each table's columns as its grid has them: their number, and the kind of each.
TEST_F(MainWindowTest, OpeningAReturnWhoseTableIsNotAsItsGridKeepsItAsksForEveryTable) {
  // What the screens show: each grid's field and its columns, and whether the field is one
  // that the worksheets' rows take turns in.
  struct Grid {
    std::string kinds;  // a letter a column, as TTableField::cells, in lower case
    std::string screen;
  };
  std::map<std::pair<int, int>, Grid> grids;  // (field, columns) -> the first screen's grid
  std::set<int> inWorksheets;
  testing::VisitEveryGrid(d, [&](const testing::ScreenVisit& v, int field, TXGrid& grid) {
    std::string kinds;
    for (int c = 0; c < grid.ColCount(); ++c) {
      const TXGridColumn& col = grid.Column(c);
      switch (col.kind) {
        case GridColumnKind::Text: kinds += 't'; break;
        case GridColumnKind::Number: kinds += col.readOnly ? 'w' : 'n'; break;
        case GridColumnKind::Date: kinds += 'd'; break;
        case GridColumnKind::ABN: kinds += 'a'; break;
        case GridColumnKind::TFN: kinds += 'f'; break;
      }
    }
    grids.emplace(std::make_pair(field, grid.ColCount()), Grid{kinds, testing::Describe(v)});
    if (IsWorksheetWorkingField(field)) inWorksheets.insert(field);
  });
  ASSERT_GT(grids.size(), 70u);

  // Each table where a return keeps it: the return itself (worksheet 0), or the worksheets
  // the reader knows to keep that field's table of those columns.
  struct Kept {
    int field, columns, worksheet;
    std::string screen;
  };
  std::vector<Kept> tables;
  for (const auto& [grid, shown] : grids) {
    const auto [field, columns] = grid;
    if (!inWorksheets.count(field)) {
      tables.push_back({field, columns, 0, shown.screen});
      continue;
    }
    const std::size_t before = tables.size();
    for (const TTableField& t : TableFields()) {
      // The rental properties' worksheets keep one kind of table: the first and the last
      // stand for them.
      const bool rental = t.worksheet > FirstRentalDepreciationWorksheet && t.worksheet < LastRentalDepreciationWorksheet;
      if (t.field == field && TableColumns(t.field, t.worksheet) == columns && t.worksheet != 0 && !rental) {
        tables.push_back({field, columns, t.worksheet, shown.screen});
      }
    }
    EXPECT_GT(tables.size(), before) << "the table of field " << field << " with " << columns << " columns on "
                                     << shown.screen << " is kept by no worksheet the reader knows";
  }
  for (const TTableField& t : TableFields()) {
    const int columns = TableColumns(t.field, t.worksheet);
    const auto grid = grids.find({t.field, columns});
    if (grid == grids.end()) {
      ADD_FAILURE() << "field " << t.field << " with " << columns << " columns is the table of no screen";
      continue;
    }
    // A column the user types in is a number's (n) or one the roll-over fills with figures set
    // in their place (w); "N/A" may stand in a number column (N, W).
    std::string kinds = t.cells;
    for (std::size_t c = 0; c < kinds.size(); ++c) {
      kinds[c] = static_cast<char>(std::tolower(static_cast<unsigned char>(kinds[c])));
      if (kinds[c] == 'w' && grid->second.kinds[c] == 'n') kinds[c] = 'n';
    }
    EXPECT_EQ(kinds, grid->second.kinds) << "the columns of the table of field " << t.field << " on "
                                         << grid->second.screen;
  }

  // Saves return B with the table, its cells numbers (every kind of column keeps them), the
  // one at `damaged` (when it is given) holding `text`.
  const auto saveB = [&](const Kept& t, std::size_t cells, std::size_t damaged = 0, const std::string& text = "") {
    const auto fill = [&] {
      auto list = std::make_unique<StringList>();
      for (std::size_t i = 0; i < cells; ++i) {
        list->push_back(!text.empty() && i == damaged ? text : std::to_string(i % 7 + 1));
      }
      if (t.worksheet != 0) ResetWorkingFields();
      ResetFieldAs(t.field, dtList);
      SetFieldLst(t.field, std::move(list));
      if (t.worksheet != 0) {
        SaveWorksheetRow(t.worksheet, 1);
        ResetWorkingFields();
      }
    };
    WriteB(fill, false);
  };
  const auto asked = [&](const std::string& doubt) { return std::vector<std::string>{AskedOfDamagedB(doubt)}; };
  WriteReturn("B.TAX", kTfnB, "Beta", 0, 0);
  for (const Kept& t : tables) {
    const std::string where = t.worksheet ? " in row 1 of the worksheet of field " +
                                                std::to_string(WorksheetFieldBase + t.worksheet)
                                          : std::string();
    const std::string table = "field " + std::to_string(t.field) + where;
    SCOPED_TRACE(table + ", a table of " + std::to_string(t.columns) + " columns (" + t.screen + ")");
    const auto whole = static_cast<std::size_t>(2 * t.columns);
    saveB(t, whole);
    OpenBFromSavedA();
    EXPECT_EQ(d.Messages(), std::vector<std::string>{});
    EXPECT_EQ(GetFieldStr(kSurname), "Beta");

    saveB(t, whole - 1);
    OpenBFromSavedA();
    EXPECT_EQ(d.Messages(), asked(table + ", a table of " + std::to_string(t.columns) + " columns: " +
                                  std::to_string(whole - 1) + " cells, which are not whole rows"));
    EXPECT_EQ(GetFieldStr(kSurname), "Alpha changed");
    EXPECT_EQ(DataFileName, Path("A.TAX"));

    // A tab after the number in the last column the reader holds against its kind (the
    // identifiers and dates outside the worksheets are held to their check digits and days).
    const std::string kinds = TableCells(t.field, t.worksheet);
    const auto held = kinds.find_last_of(t.worksheet ? "nwNWdaf" : "nwNW");
    if (held == std::string::npos) continue;
    const std::size_t cell = static_cast<std::size_t>(t.columns) + held;
    saveB(t, whole, cell, "5029\t");
    OpenBFromSavedA();
    EXPECT_EQ(d.Messages(), asked("row 2 of the table of " + table + ", column " + std::to_string(held + 1) + ", " +
                                  CellKindName(kinds[held]) + ": \"5029?\""));
    EXPECT_EQ(GetFieldStr(kSurname), "Alpha changed");
  }
}

TEST_F(MainWindowTest, ATaxFileNumberWithoutDigitsOpensNothing) {
  WriteReturn("B.TAX", kTfnB, "Beta", 0, 14);
  OpenReturnA();
  DataModified = false;
  ReturnLoaded = false;
  typedName = "b";
  typedTfn = "not a number";
  d.main->OpenReturn();
  ASSERT_EQ(d.Messages().size(), 1u);
  EXPECT_EQ(d.Messages()[0].rfind("Unable to open file - " + Path("B.TAX"), 0), 0u);
  EXPECT_EQ(GetFieldStr(kSurname), "Alpha changed");
  EXPECT_EQ(DataFileName, Path("A.TAX"));
  EXPECT_FALSE(DataModified);
  EXPECT_TRUE(EnteredTFN.empty());
}

TEST_F(MainWindowTest, OpeningAReturnResumesAtTheStartOfItsGroup) {
  WriteReturn("B.TAX", kTfnB, "Beta", 0, 14);
  OpenReturnA();
  typedName = "B";
  typedTfn = "876 543 210";
  d.Answer(MsgResult::No);
  d.main->OpenBtnClick();
  EXPECT_EQ(GetFieldStr(kSurname), "Beta");
  EXPECT_EQ(DataFileName, Path("B.TAX"));
  EXPECT_TRUE(EnteredTFN.empty());
  EXPECT_EQ(GetFieldStr(1300), "EI");
  d.Settle();
  EXPECT_EQ(d.ScreenId(), 3);  // saved on roll-over screen 14
  for (QPushButton* b : {d.main->NewBtn, d.main->OpenBtn, d.main->SaveBtn, d.main->CalculBtn, d.main->NotesBtn}) {
    EXPECT_TRUE(b->isVisibleTo(d.main)) << b->objectName().toStdString();
  }
  EXPECT_EQ(d.main->windowTitle().toStdString(), "Ovix 2007 - " + Path("B.TAX"));
}

TEST_F(MainWindowTest, ALodgedReturnOpensWithTheLockedNotice) {
  OpenSavedReturn(true, 0, 3);
  EXPECT_EQ(d.Messages(), std::vector<std::string>{kLocked});
  EXPECT_EQ(d.main->windowTitle().toStdString(),
            "Ovix 2007 - " + Path("L.TAX") + " (Lodged on 01/09/2007 at 10:15.  Ref:REF123)");
}

// A return saved on the lodge screen reopens on the checklist (the review section starts
// again): once lodged, the checklist says so and no longer asks to lodge.
TEST_F(MainWindowTest, ALodgedReturnReopensOnAChecklistThatSaysItIsLodged) {
  for (const bool lodged : {false, true}) {
    SCOPED_TRACE(lodged ? "lodged" : "not lodged");
    TTextLbl* text = ReopenedReviewText(lodged, 13, 8203, "InformationTextLbl");
    ASSERT_NE(text, nullptr);
    const std::string shown = text->GetplainText();
    EXPECT_EQ(shown.find("Click on Next to lodge") != std::string::npos, !lodged) << shown;
    EXPECT_EQ(shown.find("This return has been lodged.") != std::string::npos, lodged) << shown;
  }
}

// A return left on the confirmation of its lodgment reopens on the review list when the
// checks find points to review: once lodged, the list's text (as shown, and as a screen
// reader reads the label) says so, and no longer says that the return is ready to lodge or
// that Yes lodges it.
TEST_F(MainWindowTest, ALodgedReturnReopensOnAReviewListThatSaysItIsLodged) {
  testing::ScreenReaderWatch reader;
  d.warningsFound = true;
  for (const bool lodged : {false, true}) {
    SCOPED_TRACE(lodged ? "lodged" : "not lodged");
    TTextLbl* text = ReopenedReviewText(lodged, 19, 8202, "TextLbl1");
    ASSERT_NE(text, nullptr);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(text);
    ASSERT_NE(iface, nullptr);
    ASSERT_NE(iface->textInterface(), nullptr);
    const std::string read = iface->textInterface()->text(0, iface->textInterface()->characterCount()).simplified().toStdString();
    for (const std::string& shown : {QString::fromStdString(text->GetplainText()).simplified().toStdString(), read}) {
      for (const char* words : {"You are now ready to lodge", "before you lodge.", "Click on Yes to lodge"})
        EXPECT_EQ(shown.find(words) != std::string::npos, !lodged) << words << "\n" << shown;
      for (const char* words : {"This return has been lodged. You may like to review the following items, but lodge "
                                "it again only if the Fiscora asks you to.",
                                "Click on Yes to go on only if the Fiscora has asked you to lodge this return again."})
        EXPECT_EQ(shown.find(words) != std::string::npos, lodged) << words << "\n" << shown;
      // What the two texts share reads the same.
      EXPECT_NE(shown.find("Continue until you have reviewed all of the items."), std::string::npos) << shown;
    }
  }
}

TEST_F(MainWindowTest, ACancelledInputBoxLeavesNoReturnOpen) {
  WriteReturn("B.TAX", kTfnB, "Beta", 0, 14);
  OpenReturnA();
  d.Show(9002);
  d.Type(kBankField, "Typed but not saved");
  DataModified = false;
  typedName = "b";
  typedTfn.reset();
  d.Answer(MsgResult::No);  // what was typed counts as a change: do not save it
  d.main->OpenBtnClick();
  d.Settle();
  EXPECT_EQ(d.Messages(), std::vector<std::string>{"Do you wish to save your current file?"});
  EXPECT_EQ(GetFieldStr(kSurname), "");
  EXPECT_EQ(GetFieldStr(kBankField), "");  // the screen shown before is not saved into the empty store
  EXPECT_EQ(DataFileName, "");
  EXPECT_EQ(d.Section(), 0);
  EXPECT_LE(d.ScreenId(), 1);  // the existing-files screen, or the new-file screen without files
}

TEST_F(MainWindowTest, ACancelledFileDialogChangesNothing) {
  OpenReturnA();
  typedName.reset();
  d.main->OpenReturn();
  d.Settle();
  EXPECT_EQ(GetFieldStr(kSurname), "Alpha changed");
  EXPECT_EQ(DataFileName, Path("A.TAX"));
  EXPECT_EQ(d.ScreenId(), 9003);
}

TEST_F(MainWindowTest, TheOpenMessageOpensAReturn) {
  WriteReturn("B.TAX", kTfnB, "Beta", 0, 3);
  typedName.reset();
  QCoreApplication::postEvent(d.main, new QEvent(static_cast<QEvent::Type>(WM_OPENRETURN)));
  d.Settle();
  EXPECT_EQ(dialogRuns, 1);
  EXPECT_TRUE(d.main->OpenRequested);
  typedName = "b";
  typedTfn = kTfnB;
  QCoreApplication::postEvent(d.main, new QEvent(static_cast<QEvent::Type>(WM_OPENRETURN)));
  d.Settle();
  EXPECT_FALSE(d.main->OpenRequested);
  EXPECT_EQ(GetFieldStr(kSurname), "Beta");
}

TEST_F(MainWindowTest, NewAsksToSaveAChangedReturnAndStartsAtTheNewFileScreen) {
  OpenReturnA();
  d.Answer(MsgResult::Cancel);
  d.main->NewBtnClick();
  EXPECT_EQ(GetFieldStr(kSurname), "Alpha changed");
  d.Answer(MsgResult::No);
  d.main->NewBtnClick();
  EXPECT_FALSE(DataModified);
  d.Settle();
  EXPECT_EQ(d.Messages().size(), 2u);
  EXPECT_EQ(GetFieldStr(kSurname), "");
  EXPECT_EQ(DataFileName, "");
  EXPECT_EQ(d.ScreenId(), 2);
  EXPECT_TRUE(d.main->NewBtn->isHidden());
}

TEST_F(MainWindowTest, ClosingOffersToSaveAChangedReturnWithAFile) {
  OpenReturnA();
  d.Answer(MsgResult::Cancel);
  EXPECT_FALSE(d.main->close());
  EXPECT_EQ(d.Messages(), std::vector<std::string>{"Do you wish to save your current file?"});
  EXPECT_EQ(d.dialogs.shown[0].buttons, platform::mbYesNoCancel);
  EXPECT_TRUE(d.main->isVisible());
  // Yes saves through the file dialog, offered the return's own file.
  typedName = "A.TAX";
  d.Answer(MsgResult::Yes);
  d.Answer(MsgResult::Yes);  // overwrite
  EXPECT_TRUE(d.main->close());
  EXPECT_EQ(presetName, "A.TAX");
  EXPECT_FALSE(DataModified);
  EnteredTFN = kTfnA;
  ASSERT_EQ(LoadReturnFile(Path("A.TAX")), rfOk);
  EXPECT_EQ(GetFieldStr(kSurname), "Alpha changed");
}

// Typed after a save and never left: the title-bar close still asks, and Yes writes
// both answers.
TEST_F(MainWindowTest, ClosingAsksAboutWhatWasTypedIntoTheShownScreenSinceTheSave) {
  SetFieldStr(1, kTfnA);
  d.Show(9004);
  d.Type(kBankField, "First Bank");
  typedName = "A";
  d.main->SaveBtn->click();
  ASSERT_EQ(DataFileName, Path("A.TAX"));
  ASSERT_FALSE(DataModified);
  d.Type(kAccountField, "Savings");
  d.Answer(MsgResult::Yes);  // save
  d.Answer(MsgResult::Yes);  // overwrite
  EXPECT_TRUE(d.main->close());
  ASSERT_FALSE(d.Messages().empty());
  EXPECT_EQ(d.Messages().front(), "Do you wish to save your current file?");
  ClearAllFields();
  EnteredTFN = kTfnA;
  ASSERT_EQ(LoadReturnFile(Path("A.TAX")), rfOk);
  EXPECT_EQ(GetFieldStr(kBankField), "First Bank");
  EXPECT_EQ(GetFieldStr(kAccountField), "Savings");
}

TEST_F(MainWindowTest, NewAndOpenAskAboutWhatWasTypedIntoTheShownScreenSinceTheSave) {
  struct Case {
    const char* command;
    void (TMainForm::*click)();
  };
  for (const Case& c : {Case{"New", &TMainForm::NewBtnClick}, Case{"Open", &TMainForm::OpenBtnClick}}) {
    SCOPED_TRACE(c.command);
    SetFieldStr(1, kTfnA);
    d.Show(9004);
    d.Type(kBankField, "First Bank");
    typedName = c.command;
    ASSERT_TRUE(d.main->SaveReturn());
    d.dialogs.shown.clear();
    d.Type(kAccountField, std::string("Savings ") + c.command);
    d.Answer(MsgResult::Cancel);
    (d.main->*c.click)();
    EXPECT_EQ(d.Messages(), std::vector<std::string>{"Do you wish to save your current file?"});
    EXPECT_EQ(GetFieldStr(kAccountField), std::string("Savings ") + c.command);
    EXPECT_EQ(d.ScreenId(), 9004);
  }
}

TEST_F(MainWindowTest, EscapeInANotepadKeepsItsTextThroughTheSameCheck) {
  // The notes: Escape stores what was typed.
  d.main->NotesClick();
  d.main->NotesForm->Memo->setPlainText("Ring the bank");
  d.main->NotesForm->Memo->document()->setModified(true);
  DataModified = false;
  QTest::keyClick(d.main->NotesForm->Memo, Qt::Key_Escape);
  EXPECT_TRUE(DataModified);
  ASSERT_TRUE(FieldHoldsList(NotesField));
  EXPECT_EQ(*GetFieldLst(NotesField), StringList{"Ring the bank"});
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(d.main->NotesForm, nullptr);

  // The additional information: Escape is refused while the text holds a character the
  // schedule cannot take, and stores the mended text.
  d.main->InfobtnClick();
  TNotepadForm* info = d.main->InfoForm;
  info->Memo->setPlainText("Bonus #2 was paid late");
  QTest::keyClick(info->Memo, Qt::Key_Escape);
  EXPECT_EQ(d.Messages(), std::vector<std::string>{InvalidMemoCharactersMessage});
  EXPECT_TRUE(info->isVisible());
  info->Memo->setPlainText("Bonus 2 was paid late");
  QTest::keyClick(info->Memo, Qt::Key_Escape);
  EXPECT_FALSE(info->isVisible());
  ASSERT_TRUE(FieldHoldsList(AdditionalInfoField));
  EXPECT_EQ(*GetFieldLst(AdditionalInfoField), StringList{"Bonus 2 was paid late"});
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(d.main->InfoForm, nullptr);
}

TEST_F(MainWindowTest, AChangedReturnWithoutAFileClosesWithoutAsking) {
  SetFieldStr(1, kTfnA);
  DataModified = true;
  EXPECT_TRUE(d.main->close());
  EXPECT_TRUE(d.Messages().empty());
}

TEST_F(MainWindowTest, ClosingClearsTheLodgmentFilesOfTheWorkFolderOnly) {
  const std::string work = platform::WorkFolder();
  ASSERT_FALSE(work.empty());
  for (const char* name : {"OVIX2007.VRX", "Lodge.p7m"}) {
    Touch(Path(name));
    Touch(work + name);
  }
  Touch(work + "KEY.HEX");
  EXPECT_TRUE(d.main->close());
  EXPECT_TRUE(Exists(Path("OVIX2007.VRX")));
  EXPECT_TRUE(Exists(Path("Lodge.p7m")));
  for (const char* name : {"OVIX2007.VRX", "Lodge.p7m", "KEY.HEX"}) EXPECT_FALSE(Exists(work + name)) << name;
}

TEST_F(MainWindowTest, TheAutomaticSaveWaitsFiveQuietMinutes) {
  SetFieldStr(1, kTfnA);
  DataFileName = Path("AUTO.TAX");
  DataModified = true;
  Ticks(4);
  EXPECT_FALSE(Exists(Path("AUTO.TAX")));
  Ticks(1);
  ASSERT_TRUE(Exists(Path("AUTO.TAX")));
  EXPECT_FALSE(DataModified);
  // Nothing changes for seven minutes; the first change after that is saved at the next tick.
  QFile::remove(QString::fromStdString(Path("AUTO.TAX")));
  Ticks(7);
  EXPECT_FALSE(Exists(Path("AUTO.TAX")));
  DataModified = true;
  Ticks(1);
  EXPECT_TRUE(Exists(Path("AUTO.TAX")));
  EXPECT_EQ(dialogRuns, 0);
}

TEST_F(MainWindowTest, TheAutomaticSaveAsksForAFileOnlyWithATaxFileNumber) {
  DataModified = true;
  Ticks(10);
  EXPECT_EQ(dialogRuns, 0);  // no tax file number: nothing to save under
  SetFieldStr(1, kTfnA);
  DataModified = true;
  typedName = "auto";
  Ticks(5);
  EXPECT_EQ(dialogRuns, 1);
  EXPECT_TRUE(Exists(Path("AUTO.TAX")));
  EXPECT_EQ(DataFileName, Path("AUTO.TAX"));
}

TEST_F(MainWindowTest, TheAutomaticSaveWaitsWhileAScreenHasALeaveCheck) {
  SetFieldStr(1, kTfnA);
  DataFileName = Path("AUTO.TAX");
  d.Show(9002);
  DataModified = true;
  Ticks(5);
  EXPECT_FALSE(Exists(Path("AUTO.TAX")));
  EXPECT_TRUE(DataModified);
  EXPECT_TRUE(d.Messages().empty());
}

TEST_F(MainWindowTest, NotesAreKeptInTheReturnAsLines) {
  d.main->NotesClick();
  ASSERT_NE(d.main->NotesForm, nullptr);
  EXPECT_EQ(d.main->NotesForm->windowTitle(), "Your Notes");
  d.main->NotesForm->Memo->setFocus();
  QTest::keyClicks(d.main->NotesForm->Memo, "Ring the bank");
  QTest::keyClick(d.main->NotesForm->Memo, Qt::Key_Return);
  QTest::keyClicks(d.main->NotesForm->Memo, "Receipts in the blue folder");
  DataModified = false;
  d.main->NotesForm->BtnCancel->click();
  EXPECT_TRUE(DataModified);
  ASSERT_TRUE(FieldHoldsList(NotesField));
  EXPECT_EQ(*GetFieldLst(NotesField), (StringList{"Ring the bank", "Receipts in the blue folder"}));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(d.main->NotesForm, nullptr);

  // Opened and closed without typing: the list is written again, the return is not changed.
  DataModified = false;
  d.main->NotesClick();
  EXPECT_EQ(d.main->NotesForm->Memo->toPlainText(), "Ring the bank\nReceipts in the blue folder");
  d.main->NotesForm->close();
  EXPECT_FALSE(DataModified);
  EXPECT_EQ(GetFieldLst(NotesField)->size(), 2u);
}

TEST_F(MainWindowTest, AdditionalInformationRefusesCharactersFiscoraCannotTake) {
  d.main->InfobtnClick();
  TNotepadForm* info = d.main->InfoForm;
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->windowTitle(), "Additional Information Schedule");
  info->Memo->setPlainText("Bonus #2 was paid late");
  EXPECT_FALSE(info->close());
  EXPECT_EQ(d.Messages(), std::vector<std::string>{InvalidMemoCharactersMessage});
  EXPECT_EQ(d.dialogs.shown[0].icon, platform::MsgIcon::Error);
  EXPECT_EQ(d.main->InfoForm, info);
  info->Memo->setPlainText("Bonus (2) was paid late: see [note]");
  EXPECT_TRUE(info->close());
  EXPECT_EQ(*GetFieldLst(AdditionalInfoField), StringList{"Bonus (2) was paid late: see [note]"});
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  // A memo of empty lines is stored as an empty list.
  d.main->InfobtnClick();
  d.main->InfoForm->Memo->setPlainText("\n\n\n");
  EXPECT_TRUE(d.main->InfoForm->close());
  ASSERT_TRUE(FieldHoldsList(AdditionalInfoField));
  EXPECT_TRUE(GetFieldLst(AdditionalInfoField)->empty());
}

TEST_F(MainWindowTest, AdditionalInformationStaysWithTheReturnItWasTypedFor) {
  SetFieldStr(1, kTfnA);
  d.main->InfobtnClick();
  d.main->InfoForm->Memo->setPlainText("Bonus #2 was paid late");
  d.main->InfoForm->Memo->document()->setModified(true);
  // Characters the schedule refuses: the window stays and the new return waits.
  d.main->NewBtnClick();
  EXPECT_EQ(d.Messages(), std::vector<std::string>{InvalidMemoCharactersMessage});
  ASSERT_NE(d.main->InfoForm, nullptr);
  EXPECT_EQ(GetFieldStr(1), kTfnA) << "the open return is untouched";

  // Mended, the text goes into the open return (and counts as its change) before it goes.
  d.main->InfoForm->Memo->setPlainText("Bonus 2 was paid late");
  d.main->InfoForm->Memo->document()->setModified(true);
  DataModified = false;
  d.Answer(MsgResult::No);  // do not save the changed return
  d.main->NewBtnClick();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(d.main->InfoForm, nullptr);
  EXPECT_EQ(d.Messages().back(), "Do you wish to save your current file?");
  // The new return starts without it.
  EXPECT_EQ(GetFieldStr(1), "");
  const StringList* info = GetFieldLst(AdditionalInfoField);
  EXPECT_TRUE(info == nullptr || info->empty());
}

TEST(MemoLinesTest, SplitsAtLineBreaks) {
  EXPECT_EQ(MemoLines(""), std::vector<std::string>{});
  EXPECT_EQ(MemoLines("one"), std::vector<std::string>{"one"});
  EXPECT_EQ(MemoLines("one\ntwo\n"), (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(MemoLines("one\r\n\r\nthree"), (std::vector<std::string>{"one", "", "three"}));
  EXPECT_EQ(MemoLines("a\tb\x01" "c\x7F\rd\x1B"), (std::vector<std::string>{"a\tbc", "d"}));
  EXPECT_EQ(MemoLines("\n\n"), (std::vector<std::string>{"", ""}));
}

TEST_F(MainWindowTest, TheCalculatorIsLookedForOnThePath) {
  QTemporaryDir bin1, bin2;
  auto program = [](const QTemporaryDir& in, const char* name, bool executable) {
    const QString path = in.path() + "/" + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\n");
    f.close();
    if (executable) f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    return path.toStdString();
  };
  program(bin1, "gnome-calculator", false);  // not a program
  const std::string xcalc = program(bin1, "xcalc", true);
  const std::string kcalc = program(bin2, "kcalc", true);
  const std::string p1 = bin1.path().toStdString(), p2 = bin2.path().toStdString();
  EXPECT_EQ(FindCalculatorProgram(p1 + ":" + p2), kcalc);  // the names are tried in order
  EXPECT_EQ(FindCalculatorProgram(p1), xcalc);
  EXPECT_EQ(FindCalculatorProgram(""), "");
  // A relative folder on the path is never searched.
  const QString before = QDir::currentPath();
  QDir::setCurrent(bin2.path());
  EXPECT_EQ(FindCalculatorProgram(".:kcalc"), "");
  QDir::setCurrent(before);

  std::vector<std::string> started;
  d.main->StartProgram = [&](const std::string& path, const std::string& workingFolder) {
    started.push_back(path + "|" + workingFolder);
    return true;
  };
  d.main->ProgramSearchPath = [&] { return p2; };
  d.main->CalculBtnClick();
  EXPECT_EQ(started, std::vector<std::string>{kcalc + "|" + p2});
  EXPECT_TRUE(d.main->CalculBtn->isEnabled());
  d.main->ProgramSearchPath = [&] { return std::string(dir.path().toStdString()); };
  d.main->CalculBtnClick();
  EXPECT_EQ(started.size(), 1u);
  EXPECT_EQ(d.Messages(), std::vector<std::string>{"Can't find a calculator program..."});
  EXPECT_EQ(d.dialogs.shown[0].icon, platform::MsgIcon::Information);
}

TEST_F(MainWindowTest, HelpAndF1ShowTheContentsOrTheScreensTopic) {
  d.main->HelpBtn->click();
  EXPECT_EQ(d.shell.helpShown, std::vector<int>{0});
  d.Show(9003);
  d.main->AppMessage(Qt::Key_F1);
  EXPECT_EQ(d.helpShown, std::vector<int>{4242});
  d.frame->hide();
  d.main->AppMessage(Qt::Key_F1);
  EXPECT_EQ(d.shell.helpShown, (std::vector<int>{0, 0}));
}

TEST_F(MainWindowTest, LongHintsAreWrapped) {
  const QString hint =
      "Click here if you need help to decide the answer to the question asked on the screen, or if you are not sure "
      "which of the answers fits what happened during the income year.";
  d.main->HelpBtn->setToolTip(hint);
  QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), d.main->HelpBtn->mapToGlobal(QPoint(5, 5)));
  QCoreApplication::sendEvent(d.main->HelpBtn, &event);
  ASSERT_TRUE(QToolTip::isVisible());
  const QStringList lines = QToolTip::text().split('\n');
  EXPECT_GT(lines.size(), 1);
  for (const QString& line : lines) EXPECT_LT(QFontMetrics(QToolTip::font()).horizontalAdvance(line), 400) << line.toStdString();
  EXPECT_EQ(QToolTip::text().replace('\n', ' '), hint);
  QToolTip::hideText();
}

TEST_F(MainWindowTest, TheViewSwitchSavesTheScreenAndComesBackToIt) {
  d.main->MainFormResize();
  d.main->InterviewBtn->show();
  d.Show(9002);
  d.Type(kBankField, "Second Bank");
  d.main->InterviewBtnClick(d.main->InterviewBtn);
  EXPECT_TRUE(d.main->FormViewShowing());
  EXPECT_TRUE(d.frame->isHidden());
  EXPECT_FALSE(ScreenShown);
  EXPECT_EQ(GetFieldStr(kBankField), "Second Bank");
  EXPECT_EQ(d.main->InterviewBtn->text(), "Return to Interview");
  d.main->InterviewBtnClick(d.main->InterviewBtn);
  d.Settle();
  EXPECT_FALSE(d.main->FormViewShowing());
  EXPECT_EQ(d.ScreenId(), 9002);
  EXPECT_EQ(d.main->InterviewBtn->text(), "View Tax Return");

  // A refused leave check keeps the interview.
  d.Type(kBankField, "");
  d.main->InterviewBtnClick(d.main->InterviewBtn);
  EXPECT_FALSE(d.main->FormViewShowing());
  EXPECT_TRUE(ScreenShown);
  EXPECT_EQ(d.Messages(), std::vector<std::string>{"Enter the name of the bank."});
}

// What takes the keyboard in the form view is heard by name: the page shown, then the tabs.
TEST_F(MainWindowTest, TheFormViewsKeyboardStopsAreNamed) {
  SetAssistiveTechnologyListening(true);
  ShowTheInterview();
  d.main->InterviewBtnClick(d.main->InterviewBtn);
  ASSERT_TRUE(d.main->FormViewShowing());
  const auto name = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name).toStdString(); };
  for (int tab : {0, 9}) {
    d.main->MainPanel->TabSet->setCurrentIndex(tab);
    std::vector<QWidget*> stops;
    for (QWidget* w : d.main->MainPanel->findChildren<QWidget*>()) {
      if (w->isVisibleTo(d.main) && w->focusPolicy() & Qt::TabFocus) stops.push_back(w);
    }
    ASSERT_FALSE(stops.empty());
    for (QWidget* w : stops) {
      EXPECT_FALSE(name(w).empty()) << "tab " << tab << ": " << w->metaObject()->className();
    }
  }
  EXPECT_EQ(name(d.main->MainPanel->Image), "Supplement page 2 of 4");
  QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(d.main->MainPanel->TabSet);
  ASSERT_GE(tabs->childCount(), 16);  // the pages, then the scroll buttons
  EXPECT_EQ(tabs->child(0)->text(QAccessible::Name).toStdString(), "Form page 1 of 8");
  EXPECT_EQ(tabs->child(15)->text(QAccessible::Name).toStdString(), "Business page 4 of 4");
  SetAssistiveTechnologyListening(false);
}

TEST_F(MainWindowTest, ADoubleClickOnAFormBoxGoesToItsScreen) {
  ShowTheInterview();
  d.main->InterviewBtnClick(d.main->InterviewBtn);
  ASSERT_TRUE(d.main->FormViewShowing());
  TFormViewEdit* box = d.main->MainPanel->Boxes[0];
  box->helpContext = 0;
  d.main->MainPanel->FormViewEditDblClick(box);
  EXPECT_TRUE(d.main->FormViewShowing());  // a box without a screen does nothing
  box->helpContext = 9002;
  d.main->MainPanel->FormViewEditDblClick(box);
  d.Settle();
  EXPECT_FALSE(d.main->FormViewShowing());
  EXPECT_EQ(d.ScreenId(), 9002);
}

// Every screen the program leads to by a number it keeps (a box of every page of the form
// view, the screen of every message of the check tables) is one the interview shows: none
// ends at the box of a screen missing from the program.
TEST_F(MainWindowTest, EveryScreenTheProgramLeadsToByItsNumberIsOneTheInterviewShows) {
  std::map<int, std::string> leadsTo;  // the number and what leads there
  ShowFormView();
  ASSERT_TRUE(d.main->FormViewShowing());
  TFormView* view = d.main->MainPanel;
  for (int page = 0; page < view->TabSet->count(); ++page) {
    view->TabSet->setCurrentIndex(page);
    for (TFormViewEdit* box : view->Boxes) {
      if (box && box->isVisibleTo(view) && box->helpContext > 0) {
        leadsTo.emplace(box->helpContext, "the box of field " + std::to_string(box->tag) + " on page " +
                                              std::to_string(page + 1) + " of the form view");
      }
    }
  }
  for (const CheckTable* table : {&WarningChecks(), &PersonalDetailsChecks(), &BusinessItemChecks(),
                                  &ScheduleBJRowChecks()}) {
    for (const CheckRow& row : *table) {
      if (!row.code.empty()) leadsTo.emplace(CheckRowScreen(row), "the message " + row.code);
    }
  }
  ASSERT_GT(leadsTo.size(), 50u);
  d.main->InterviewBtnClick(nullptr);
  for (const auto& [id, from] : leadsTo) {
    d.dialogs.shown.clear();
    d.Jump(id);
    for (const std::string& said : d.Messages()) {
      EXPECT_EQ(said.find("cannot be shown"), std::string::npos) << from << " leads to " << id << ": " << said;
    }
    EXPECT_NE(d.Screen(), nullptr) << from << " leads to " << id;
  }
  testing::EndVisits(d);
}

TEST_F(MainWindowTest, PagingKeysRunThroughTheTabsOfTheFormView) {
  ShowFormView();
  ASSERT_TRUE(d.main->FormViewShowing());
  QScrollBar* bar = d.main->MainPanel->ScrollBox->verticalScrollBar();
  QTabBar* tabs = d.main->MainPanel->TabSet;
  ASSERT_GT(bar->maximum(), 0);
  EXPECT_EQ(tabs->currentIndex(), 0);
  d.main->AppMessage(Qt::Key_Down);
  EXPECT_EQ(bar->value(), 10);
  int presses = 0;
  while (tabs->currentIndex() == 0 && presses < 100) {
    d.main->AppMessage(Qt::Key_PageDown);
    ++presses;
  }
  EXPECT_EQ(tabs->currentIndex(), 1);
  EXPECT_EQ(bar->value(), 0);
  d.main->AppMessage(Qt::Key_Up);
  EXPECT_EQ(tabs->currentIndex(), 0);
  EXPECT_EQ(bar->value(), bar->maximum());
  d.main->AppMessage(Qt::Key_PageUp);
  EXPECT_LT(bar->value(), bar->maximum());
}

// Page Down at a page's foot and Page Up at its head, pressed on the page as a person does,
// bring the next or the previous page, which a reader hears by name (a press within a page is
// told by the part of the page it brings in view), the keyboard staying on it. The figures filled in as the page is drawn are
// printed text to a reader, never text boxes it follows as they fill (Orca moved from the
// page to the first box filled, and heard nothing of the pages after).
TEST_F(MainWindowTest, PageUpAndDownBringANewPageThatAReaderStaysOn) {
  testing::ScreenReaderWatch reader;
  SetFieldStr(7, "CITIZEN");
  ShowFormView();
  ASSERT_TRUE(d.main->FormViewShowing());
  QApplication::setActiveWindow(d.main);
  QLabel* page = d.main->MainPanel->Image;
  ASSERT_EQ(QApplication::focusWidget(), page);
  const auto name = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name).toStdString(); };
  const auto figuresAreText = [this] {
    for (TFormViewEdit* b : d.main->MainPanel->Boxes) {
      if (!b || !b->isVisible()) continue;
      QAccessibleInterface* figure = QAccessible::queryAccessibleInterface(b);
      EXPECT_EQ(figure->role(), QAccessible::StaticText) << figure->text(QAccessible::Name).toStdString();
      ASSERT_NE(figure->textInterface(), nullptr);
      EXPECT_EQ(figure->textInterface()->text(0, -1), b->text());
    }
  };
  figuresAreText();
  // The pages heard by name alone, as they came; and whether the last press was told by the part
  // of `page` it brought in view.
  const auto heard = [&reader] {
    std::vector<std::string> alerts;
    for (const auto& t : reader.told)
      if (t.type == QAccessible::Alert && !t.name.contains(QLatin1String(", "))) alerts.push_back(t.name.toStdString());
    return alerts;
  };
  const auto toldInView = [&reader](std::size_t from, const QString& page) {
    return std::any_of(reader.told.begin() + static_cast<std::ptrdiff_t>(from), reader.told.end(), [&page](const auto& t) {
      return t.type == QAccessible::Alert && t.name.startsWith(page + QLatin1String(", rows "));
    });
  };
  QTabBar* tabs = d.main->MainPanel->TabSet;
  for (int presses = 0; tabs->currentIndex() == 0 && presses < 100; ++presses) {
    EXPECT_TRUE(heard().empty());
    const std::size_t from = reader.told.size();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    if (tabs->currentIndex() == 0) {
      EXPECT_TRUE(toldInView(from, QStringLiteral("Form page 1 of 8"))) << "press " << presses + 1;
    }
  }
  EXPECT_EQ(tabs->currentIndex(), 1);
  EXPECT_EQ(name(page), "Form page 2 of 8");
  EXPECT_EQ(heard(), std::vector<std::string>{"Form page 2 of 8"});
  EXPECT_EQ(QApplication::focusWidget(), page);
  figuresAreText();
  for (int presses = 0; tabs->currentIndex() == 1 && presses < 100; ++presses)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
  EXPECT_EQ(name(page), "Form page 1 of 8");
  EXPECT_EQ(heard(), (std::vector<std::string>{"Form page 2 of 8", "Form page 1 of 8"}));
  EXPECT_EQ(QApplication::focusWidget(), page);
  figuresAreText();
}

// The named containers a reader says as the focus moves from `from` to `to`: those around
// `to` that were not around `from`, outermost first (as Orca names them).
std::vector<std::string> ContainersEntered(QObject* from, QObject* to) {
  const auto around = [](QObject* o) {
    std::vector<QAccessibleInterface*> out;
    QAccessibleInterface* iface = o ? QAccessible::queryAccessibleInterface(o) : nullptr;
    for (QAccessibleInterface* up = iface ? iface->parent() : nullptr; up; up = up->parent()) out.push_back(up);
    return out;
  };
  const std::vector<QAccessibleInterface*> before = around(from);
  std::vector<std::string> entered;
  for (QAccessibleInterface* up : around(to)) {
    const bool old = std::any_of(before.begin(), before.end(), [up](QAccessibleInterface* b) { return b->object() == up->object(); });
    if (old) break;
    if (!up->text(QAccessible::Name).isEmpty()) entered.insert(entered.begin(), up->text(QAccessible::Name).toStdString());
  }
  return entered;
}

// Ctrl+T opens the paper-form view as a reader hears it: the keyboard lands on the page, and
// the focus that reaches the platform names the page, inside the view named as a place the
// focus was not in before; Down reads on to the page's next row, Up back.
TEST_F(MainWindowTest, CtrlTOpensTheFormViewOnItsPageAsAReaderHearsIt) {
  SetFieldStr(7, "CITIZEN");
  ASSERT_NO_FATAL_FAILURE(ShowTheInterview(true));
  testing::ScreenReaderWatch reader;
  QWidget* before = QApplication::focusWidget();
  ASSERT_NE(before, nullptr);
  const std::size_t pressed = reader.told.size();
  // The button's key clicks it a moment later, as the button is seen pressed.
  QTest::keyClick(before, Qt::Key_T, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([this] { return d.main->FormViewShowing(); }, 5000));
  d.Settle();
  QLabel* page = d.main->MainPanel->Image;
  EXPECT_EQ(QApplication::focusWidget(), page);
  std::vector<std::string> focus;
  for (std::size_t i = pressed; i < reader.told.size(); ++i)
    if (reader.told[i].type == QAccessible::Focus) focus.push_back(reader.told[i].name.toStdString());
  EXPECT_EQ(focus, std::vector<std::string>{"Form page 1 of 8"}) << "the focus told as Ctrl+T opens the view";
  EXPECT_EQ(ContainersEntered(before, page), std::vector<std::string>{"Tax return"});

  // Down reads the next row of the page, Up the row before; the paging keys bring the pages.
  testing::ExpectArrowKeysReadTheRows(page, reader);
  QTabBar* tabs = d.main->MainPanel->TabSet;
  EXPECT_EQ(testing::PagesToldByPagingKeys(page, reader, 0, [tabs] { return tabs->currentIndex(); }),
            (std::vector<std::string>{"Form page 2 of 8", "Form page 1 of 8"}));
}

// A reader reads every row of a form page by the arrows before the next page comes, and every
// row back before the page before, wherever the scroll stands: far down the page before its
// last row is read (Page Down brought its foot in view, and the reader went back up), or far
// up long after (a page of few rows); past the last row of the last page it hears that it is
// there.
TEST_F(MainWindowTest, ArrowsReadEveryRowOfAFormPageBeforeTheNext) {
  SetFieldStr(7, "CITIZEN");
  ASSERT_NO_FATAL_FAILURE(ShowTheInterview(true));
  testing::ScreenReaderWatch reader;
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier);
  ASSERT_TRUE(QTest::qWaitFor([this] { return d.main->FormViewShowing(); }, 5000));
  d.Settle();
  QLabel* page = d.main->MainPanel->Image;
  ASSERT_EQ(QApplication::focusWidget(), page);
  QTabBar* tabs = d.main->MainPanel->TabSet;
  const auto shown = [tabs] { return tabs->currentIndex(); };
  const auto nameOf = [tabs](int tab) { return tabs->accessibleTabName(tab).toStdString(); };
  {
    SCOPED_TRACE("the first page");
    testing::ExpectArrowsReadEveryRowAcrossPages(page, reader, shown, nameOf, true);
  }
  {
    SCOPED_TRACE("the second page, reached by Page Down");
    for (int presses = 0; shown() == 0 && presses < 100; ++presses) QTest::keyClick(page, Qt::Key_PageDown);
    ASSERT_EQ(shown(), 1);
    testing::ExpectArrowsReadEveryRowAcrossPages(page, reader, shown, nameOf, false);
  }
  {
    SCOPED_TRACE("the third page, its foot brought in view by Page Down, then read from its first row");
    tabs->setCurrentIndex(2);
    d.Settle();
    const QStringList rows = page->property(PageTextProperty).toStringList();
    ASSERT_GT(rows.size(), 2);
    QScrollBar* bar = d.main->MainPanel->ScrollBox->verticalScrollBar();
    for (int presses = 0; bar->value() < bar->maximum() && presses < 100; ++presses)
      QTest::keyClick(page, Qt::Key_PageDown);
    ASSERT_EQ(shown(), 2);
    // Page Down left the reader on the first row in view at the foot; Up reads back to the first
    // row, the view far down the page, and Down then reads every row before the next page comes.
    const QString at = QString::fromStdString(testing::RowAtCaret(page));
    const auto from = std::find_if(rows.begin(), rows.end(), [&at](const QString& r) { return r.simplified() == at; });
    ASSERT_NE(from, rows.end());
    for (auto back = from; back != rows.begin(); --back) QTest::keyClick(page, Qt::Key_Up);
    ASSERT_EQ(shown(), 2);
    ASSERT_EQ(testing::RowAtCaret(page), rows.front().simplified().toStdString());
    ASSERT_GT(bar->value(), 0);
    const testing::ReadOn down = testing::ReadOnByArrow(page, reader, Qt::Key_Down, shown);
    EXPECT_EQ(down.rows.size(), static_cast<std::size_t>(rows.size() - 1)) << "rows left unread";
    EXPECT_TRUE(down.turned);
    EXPECT_EQ(down.told, std::vector<std::string>{nameOf(3)});
  }
  {
    SCOPED_TRACE("the last page, its tab chosen");
    tabs->setCurrentIndex(tabs->count() - 1);
    d.Settle();
    testing::ExpectDownStopsAtTheEndOfTheLastPage(page, reader, shown);
  }
}

}  // namespace mainwindowtest_cpp
}  // namespace ovix::shell
