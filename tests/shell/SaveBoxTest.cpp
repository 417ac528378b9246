#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "shell/SaveBox.h"
#include "support/Fakes.h"
#include "support/ui/ScreenReaderWatch.h"

namespace ovix::shell {
namespace saveboxtest_cpp {

using platform::MsgResult;
using testing::FakeDialogs;

// Each test runs in a folder of its own, which is the folder of return files.
class SaveBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    returns = std::make_unique<testing::ReturnFolderScope>(dir.path().toStdString());
    folder = dir.path().toStdString();
  }
  void TearDown() override { returns.reset(); }
  void Touch(const QString& name) {
    QFile f(dir.path() + "/" + name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  }
  // Types a name and presses the action button; true when the dialog closed with OK.
  static bool Submit(TfrmSaveBox& box, const QString& name) {
    box.setResult(QDialog::Rejected);
    box.edtFName->setText(name);
    box.btnAction->click();
    return box.result() == QDialog::Accepted;
  }

  QTemporaryDir dir;
  std::unique_ptr<testing::ReturnFolderScope> returns;
  std::string folder;
  FakeDialogs dialogs;
};

TEST_F(SaveBoxTest, SaveModeAppliesTheNameRuleInTheReturnFolder) {
  struct Case {
    const char* typed;
    const char* file;     // the file chosen, in the return folder; nullptr: refused
    const char* message;  // the warning of a refused name
  };
  const Case cases[] = {
      {"myreturn", "MYRETURN.TAX", nullptr},
      {"myreturn.", "MYRETURN.TAX", nullptr},
      {"  Smith 2007  ", "SMITH 2007.TAX", nullptr},
      {"a.b.tax", "A.B.TAX", nullptr},
      {"old~1.Tax", "OLD~1.TAX", nullptr},
      {"my.return", nullptr, "File extension must be .TAX"},
      {".tax", nullptr, "File extension must be .TAX"},
      {"a.tax.tax", nullptr, "File extension must be .TAX"},
      {"my_return", nullptr, "Invalid filename"},
      {".hidden", nullptr, "File extension must be .TAX"},
  };
  TfrmSaveBox box;
  box.PrepareSave();
  EXPECT_EQ(box.windowTitle(), "Save File");
  EXPECT_EQ(box.btnAction->text(), "&Save");
  EXPECT_EQ(box.CurrentFolder().toStdString(), folder);
  EXPECT_EQ(box.lblCurrentDir->text().toStdString(), folder);
  for (const Case& c : cases) {
    dialogs.shown.clear();
    const bool accepted = Submit(box, c.typed);
    EXPECT_EQ(accepted, c.file != nullptr) << c.typed;
    if (c.file) {
      EXPECT_EQ(box.FileName, folder + "/" + c.file) << c.typed;
      EXPECT_TRUE(dialogs.shown.empty()) << c.typed;
    } else {
      ASSERT_EQ(dialogs.shown.size(), 1u) << c.typed;
      EXPECT_EQ(dialogs.shown[0].text, c.message) << c.typed;
      EXPECT_EQ(dialogs.shown[0].icon, platform::MsgIcon::Warning);
      EXPECT_TRUE(box.NameInvalid);
    }
  }
}

TEST_F(SaveBoxTest, SavingOverAnExistingFileAsksFirst) {
  Touch("MYRETURN.TAX");
  TfrmSaveBox box;
  box.PrepareSave();
  dialogs.Answer(MsgResult::No);
  EXPECT_FALSE(Submit(box, "myreturn"));
  ASSERT_EQ(dialogs.Texts(), std::vector<std::string>{"File exists - Overwrite?"});
  EXPECT_EQ(dialogs.shown[0].buttons, platform::mbYesNo);
  dialogs.Answer(MsgResult::Yes);
  EXPECT_TRUE(Submit(box, "myreturn"));
  EXPECT_EQ(box.FileName, folder + "/MYRETURN.TAX");
}

TEST_F(SaveBoxTest, OpenModeNeedsAnExistingFile) {
  Touch("MYRETURN.TAX");
  Touch("copied.tax");
  TfrmSaveBox box;
  box.PrepareOpen();
  EXPECT_EQ(box.windowTitle(), "Open File");
  EXPECT_EQ(box.btnAction->text(), "&Open");
  EXPECT_FALSE(Submit(box, "missing"));
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"File not found"});
  EXPECT_FALSE(Submit(box, "bad_name"));
  EXPECT_EQ(dialogs.Texts().back(), "Invalid filename");
  EXPECT_TRUE(Submit(box, "myreturn"));
  EXPECT_EQ(box.FileName, folder + "/MYRETURN.TAX");
  // A file whose name is not in upper case is still found.
  EXPECT_TRUE(Submit(box, "copied.tax"));
  EXPECT_EQ(box.FileName, folder + "/copied.tax");
}

// What cannot be replaced is refused in the dialog with the reason, before any question
// about overwriting it.
TEST_F(SaveBoxTest, SavingOverAReadOnlyFileOrAFolderIsRefusedWithTheReason) {
  Touch("LOCKED.TAX");
  QFile::setPermissions(dir.path() + "/LOCKED.TAX", QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  ASSERT_TRUE(QDir(dir.path()).mkdir("FOLDER.TAX"));
  TfrmSaveBox box;
  box.PrepareSave();
  EXPECT_FALSE(Submit(box, "locked"));
  EXPECT_FALSE(Submit(box, "folder"));
  EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{
                                 "The file \"" + folder + "/LOCKED.TAX\" is read-only and cannot be replaced. Choose "
                                 "another name, or make the file writable first.",
                                 "\"" + folder + "/FOLDER.TAX\" is a folder, not a file. Choose another name."}));
}

TEST_F(SaveBoxTest, OpeningAFolderOrAPipeNamesItForWhatItIs) {
  ASSERT_TRUE(QDir(dir.path()).mkdir("FOLDER.TAX"));
  ASSERT_EQ(::mkfifo((folder + "/PIPE.TAX").c_str(), 0600), 0);
  TfrmSaveBox box;
  box.PrepareOpen();
  EXPECT_FALSE(Submit(box, "folder"));
  EXPECT_FALSE(Submit(box, "pipe"));
  EXPECT_EQ(dialogs.Texts(), (std::vector<std::string>{"\"" + folder + "/FOLDER.TAX\" is a folder, not a file.",
                                                       "\"" + folder + "/PIPE.TAX\" is a pipe, not a file."}));
}

TEST_F(SaveBoxTest, TheFileListShowsTheReturnFilesOfTheFolder) {
  Touch("B.TAX");
  Touch("a.tax");
  Touch("notes.txt");
  ASSERT_TRUE(QDir(dir.path()).mkdir("sub"));
  Touch("sub/C.TAX");
  TfrmSaveBox box;
  box.PrepareOpen();
  ASSERT_EQ(box.FileList->count(), 2);
  EXPECT_EQ(box.FileList->item(0)->text(), "a.tax");
  EXPECT_EQ(box.FileList->item(1)->text(), "B.TAX");
  box.FileList->setCurrentRow(1);
  EXPECT_EQ(box.edtFName->text(), "B.TAX");

  EXPECT_TRUE(box.DirectoryListChange(dir.path() + "/sub"));
  EXPECT_EQ(box.lblCurrentDir->text(), QDir(dir.path() + "/sub").absolutePath());
  ASSERT_EQ(box.FileList->count(), 1);
  EXPECT_EQ(box.FileList->item(0)->text(), "C.TAX");
  // Names are expanded against the folder shown.
  EXPECT_TRUE(Submit(box, "c"));
  EXPECT_EQ(box.FileName, folder + "/sub/C.TAX");

  // A folder that cannot be read keeps the one shown.
  dialogs.shown.clear();
  EXPECT_FALSE(box.DirectoryListChange(dir.path() + "/no such folder"));
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"Unable to read from drive"});
  EXPECT_EQ(dialogs.shown[0].icon, platform::MsgIcon::None);
  EXPECT_EQ(box.FileList->count(), 1);

  box.HomeBtn->click();
  EXPECT_EQ(box.CurrentFolder(), QDir::cleanPath(QDir::homePath()));
}

// A screen reader says the file the list is on as Tab brings the keys into the list, not
// only "Return files, list with 2 items".
TEST_F(SaveBoxTest, TheFileListsCurrentFileIsTheFocusAScreenReaderFollows) {
  Touch("A.TAX");
  Touch("B.TAX");
  TfrmSaveBox box;
  box.PrepareOpen();
  box.show();
  QApplication::setActiveWindow(&box);
  ASSERT_EQ(QApplication::focusWidget(), box.edtFName);
  testing::ScreenReaderWatch reader;
  QTest::keyClick(box.edtFName, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), box.FileList);
  QApplication::processEvents();
  ASSERT_NE(box.FileList->currentItem(), nullptr);
  EXPECT_TRUE(reader.LastFocusIsAnEntryOf(box.FileList));
  EXPECT_EQ(reader.LastFocus(), box.FileList->currentItem()->text());
  // Moved on to the other file, out of the list and back: that file.
  QTest::keyClick(box.FileList, box.FileList->currentRow() == 0 ? Qt::Key_Down : Qt::Key_Up);
  const QString other = box.FileList->currentItem()->text();
  QTest::keyClick(box.FileList, Qt::Key_Backtab);
  ASSERT_EQ(QApplication::focusWidget(), box.edtFName);
  QTest::keyClick(box.edtFName, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(reader.LastFocus(), other);
  box.btnCancel->click();
}

TEST_F(SaveBoxTest, TheNameBoxTakesOnlyNameCharacters) {
  struct Case {
    const char* before;
    char key;
    bool taken;
  };
  const Case cases[] = {{"abc", 'x', true},  {"abc", '7', true},  {"abc", '-', true},  {"abc", '.', true},
                        {"a.b", '.', false}, {"abc", '_', false}, {"abc", ' ', false}, {"abc", '~', false},
                        {"abc", '\b', true}};
  for (const Case& c : cases) EXPECT_EQ(SaveBoxAcceptsKey(c.before, QChar(c.key)), c.taken) << c.before << c.key;

  TfrmSaveBox box;
  box.FileName = "PRESET.TAX";
  box.show();
  EXPECT_EQ(box.edtFName->text(), "PRESET.TAX");
  box.edtFName->clear();
  QTest::keyClicks(box.edtFName, "my_re.tu.rn 2");
  EXPECT_EQ(box.edtFName->text(), "myre.turn2");
  box.edtFName->setText(QString(50, 'a'));
  EXPECT_EQ(box.edtFName->text().size(), TfrmSaveBox::MaxNameLength);
  box.btnCancel->click();
  EXPECT_EQ(box.result(), QDialog::Rejected);
}

}  // namespace saveboxtest_cpp
}  // namespace ovix::shell
