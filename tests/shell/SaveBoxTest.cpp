#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>
#include <QFileSystemModel>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "shell/SaveBox.h"
#include "support/Fakes.h"
#include "support/ui/ScreenReaderWatch.h"
#include "support/ui/DrawnWidgetTexts.h"

namespace ovix::shell {
namespace saveboxtest_cpp {

using platform::MsgResult;
using testing::FakeDialogs;

// What the row of `index` draws, its texts joined, and whether one of them runs past a side of
// the tree's view (a text drawn whole but not all in view is cut all the same).
struct RowDrawn {
  QString text;
  bool outOfView = false;
};
RowDrawn DrawnRow(QTreeView* tree, const QModelIndex& index) {
  RowDrawn row;
  const QRect place = tree->visualRect(index);
  const QRect view = tree->viewport()->rect();
  const QFontMetrics metrics(tree->font());
  for (const testing::WidgetText& t : testing::TextsDrawnBy(tree->viewport())) {
    if (t.at.y() <= place.top() || t.at.y() > place.bottom() + 1) continue;
    row.text += t.text;
    const QRectF drawn(t.at.x(), t.at.y() - metrics.ascent(), metrics.horizontalAdvance(t.text), metrics.height());
    // (Half a pixel is what the placing of a text on a fractional baseline leaves over.)
    if (!QRectF(view).adjusted(-0.5, -0.5, 0.5, 0.5).contains(drawn)) row.outOfView = true;
  }
  return row;
}

// A name without its blanks and line breaks: what is left of it when it is drawn over lines.
QString Letters(QString text) {
  text.remove(QRegularExpression(QStringLiteral("[\\s\\x{2028}]")));
  return text;
}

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

// Names on this system are case-sensitive, and a return file may come from a system where they
// are not: a name that differs from a file of the folder in capitals alone is that file. Save
// asks before replacing it, Open opens it, and of two files whose names differ in capitals
// alone the one picked in the list is the one opened. A name typed that two such files share
// (neither as typed nor in capitals) is refused with the reason.
TEST_F(SaveBoxTest, ANameDifferingInCapitalsAloneIsThatFile) {
  for (const char* name : {"lower.tax", "twin.tax", "TWIN.TAX", "pair.tax", "Pair.tax"}) Touch(name);
  TfrmSaveBox box;
  box.PrepareSave();
  dialogs.Answer(MsgResult::No);
  EXPECT_FALSE(Submit(box, "LOWER"));
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"File exists - Overwrite?"});
  dialogs.Answer(MsgResult::Yes);
  EXPECT_TRUE(Submit(box, "Lower.Tax"));
  EXPECT_EQ(box.FileName, folder + "/lower.tax");
  dialogs.shown.clear();
  EXPECT_FALSE(Submit(box, "PAIR"));
  EXPECT_EQ(dialogs.Texts(), std::vector<std::string>{"More than one file in this folder has this name with other "
                                                      "capitals: \"Pair.tax\" and \"pair.tax\". Type the name of one "
                                                      "of them exactly as it is written, or choose another name."});
  EXPECT_EQ(dialogs.shown[0].icon, platform::MsgIcon::Warning);

  box.PrepareOpen();
  box.show();
  for (const QString& name : {QStringLiteral("twin.tax"), QStringLiteral("TWIN.TAX"), QStringLiteral("pair.tax")}) {
    const QList<QListWidgetItem*> items = box.FileList->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << name.toStdString();
    QTest::mouseClick(box.FileList->viewport(), Qt::LeftButton, {}, box.FileList->visualItemRect(items[0]).center());
    box.setResult(QDialog::Rejected);
    box.btnAction->click();
    EXPECT_EQ(box.result(), QDialog::Accepted) << name.toStdString();
    EXPECT_EQ(box.FileName, folder + "/" + name.toStdString());
  }
  box.btnCancel->click();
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


// The folder tree names every folder it shows whole, in the box at its smallest, whatever the
// fonts: this year's and last year's folders side by side, and names longer than the tree is
// wide, with blanks and without. A screen reader hears each by its whole name as it is picked.
TEST_F(SaveBoxTest, EveryFolderNameIsShownWholeAndReadWhole) {
  const QString documents = dir.path() + "/Documents";
  const QStringList names = {"Ovix 2006", "Ovix 2007", "Ovix 2007 returns kept for the record",
                             "Ovix 2007 returns of the whole family", "Ovix2007ReturnsOfTheWholeFamilyWithoutBlanks"};
  for (const QString& name : names) ASSERT_TRUE(QDir().mkpath(documents + "/" + name));
  const testing::ReturnFolderScope here((documents + "/Ovix 2007").toStdString());
  for (const bool open : {true, false}) {
    SCOPED_TRACE(open ? "open" : "save");
    TfrmSaveBox box;
    if (open) box.PrepareOpen();
    else box.PrepareSave();
    box.show();
    box.resize(0, 0);  // as small as it can be made
    QApplication::setActiveWindow(&box);
    QTreeView* tree = box.DirectoryList;
    auto* folders = static_cast<QFileSystemModel*>(tree->model());
    const QModelIndex inDocuments = folders->index(documents);
    // The folders are read as the file system answers.
    ASSERT_TRUE(QTest::qWaitFor([&] {
      return folders->rowCount(inDocuments) == names.size() && tree->isExpanded(inDocuments) &&
             tree->currentIndex() == folders->index(documents + "/Ovix 2007");
    }));
    // The model sorts the folders it has read a moment later; sorted now, they keep their order.
    folders->sort(0);
    testing::ScreenReaderWatch reader;
    for (const QString& name : names) {
      // The person scrolls to the folder and clicks it. (What follows is looked at before any
      // other event comes: folders of other programs come and go beside the test's own.)
      const QModelIndex entry = folders->index(documents + "/" + name);
      tree->scrollTo(entry);
      QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(entry).center());
      ASSERT_EQ(folders->filePath(tree->currentIndex()).toStdString(), folders->filePath(entry).toStdString());
      EXPECT_EQ(reader.LastFocus().toStdString(), name.toStdString());
      // The folder picked is drawn whole in view, and so is every folder wholly in view of the
      // test's own (those of others come and go).
      const RowDrawn picked = DrawnRow(tree, entry);
      EXPECT_EQ(Letters(picked.text).toStdString(), Letters(name).toStdString()) << "drawn as " << picked.text.toStdString();
      EXPECT_FALSE(picked.outOfView);
      const QRect viewport = tree->viewport()->rect();
      std::vector<std::string> cut;
      for (QModelIndex row = tree->indexAt(QPoint(0, 0)); row.isValid() && tree->visualRect(row).top() < viewport.bottom();
           row = tree->indexBelow(row)) {
        const QString path = folders->filePath(row) + "/";
        const QString ours = dir.path() + "/";
        const QRect place = tree->visualRect(row);
        const bool wholly = place.top() >= 0 && place.bottom() <= viewport.bottom();
        if ((!ours.startsWith(path) && !path.startsWith(ours)) || !wholly) continue;
        const RowDrawn drawn = DrawnRow(tree, row);
        if (Letters(drawn.text) != Letters(row.data().toString()) || drawn.outOfView)
          cut.push_back("\"" + row.data().toString().toStdString() + "\" drawn as \"" + drawn.text.toStdString() + "\"" +
                        (drawn.outOfView ? " out of view" : ""));
      }
      EXPECT_EQ(cut, std::vector<std::string>{}) << "on " << name.toStdString();
    }
    box.btnCancel->click();
  }
}

}  // namespace saveboxtest_cpp
}  // namespace ovix::shell
