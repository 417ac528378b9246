// The folder of the user's return files, whatever the current folder.
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "shell/InterviewServices.h"
#include "shell/ReturnFolder.h"
#include "shell/SaveBox.h"
#include "support/EnvScope.h"
#include "support/Fakes.h"

namespace ovix::shell {
namespace returnfoldertest_cpp {

using testing::EnvScope;

// Gives the permission bits alone: the mask drops the file type, so a folder of mode 040700 gives
// 0700. A failed stat gives -1, which equals no mode.
int ModeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

// A failed open ends this helper only; the calling test runs on.
void Touch(const QString& path) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(ReturnFolder, ByDefaultAPrivateFolderInTheDocumentsIsMadeOnFirstUse) {
  QTemporaryDir home;
  // Both variables point into the temporary folder, so the default folder is made there and not in
  // the real home.
  EnvScope h("HOME", home.path().toStdString());
  EnvScope c("XDG_CONFIG_HOME", home.path().toStdString() + "/config");
  testing::FakeSettings settings;
  const std::string expected = home.path().toStdString() + "/Documents/Ovix 2007";
  // Absent before the call, so its presence afterwards shows that ReturnFolder() made it.
  EXPECT_FALSE(QDir(QString::fromStdString(expected)).exists());
  EXPECT_EQ(ReturnFolder(), expected);
  EXPECT_TRUE(QDir(QString::fromStdString(expected)).exists());
  EXPECT_EQ(ModeOf(expected), 0700);
}

TEST(ReturnFolder, TheSettingNamesAnotherFolderWhichIsLeftAsItIs) {
  QTemporaryDir dir;
  ::chmod(dir.path().toLocal8Bit().constData(), 0750);
  testing::ReturnFolderScope scope(dir.path().toStdString());
  EXPECT_EQ(ReturnFolder(), dir.path().toStdString());
  // 0750 differs from the 0700 of the default folder, so tightening the mode here would show.
  EXPECT_EQ(ModeOf(dir.path().toStdString()), 0750);
}

TEST(ReturnFolder, TheDialogsAndTheInterviewLookThereAndNotInTheCurrentFolder) {
  QTemporaryDir returns, current;
  testing::ReturnFolderScope scope(returns.path().toStdString());
  // The current folder belongs to the whole process, so it is put back before the results are
  // checked.
  const QString before = QDir::currentPath();
  QDir::setCurrent(current.path());
  Touch(current.path() + "/ELSEWHERE.TAX");
  // Only the current folder holds a return file yet, so true would mean the wrong folder was
  // searched.
  const bool foundElsewhere = Services().returnFilesInReturnFolder();
  Touch(returns.path() + "/MINE.tax");
  const bool foundMine = Services().returnFilesInReturnFolder();
  // Built while the current folder is still the other one; built later, it would not show that the
  // box ignores it.
  TfrmSaveBox box;
  QDir::setCurrent(before);
  EXPECT_FALSE(foundElsewhere);
  EXPECT_TRUE(foundMine);
  EXPECT_EQ(box.CurrentFolder(), returns.path());
}

}  // namespace returnfoldertest_cpp
}  // namespace ovix::shell
