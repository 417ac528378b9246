#include "platform/qt/QtPlatform.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileDialog>
#include <QMessageBox>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <fstream>
#include <optional>
#include <thread>
#include <vector>

#include "platform/qt/QtText.h"
#include "store/SafeFile.h"
#include "support/Fakes.h"
#include "support/FileModes.h"

namespace ovix::platform::qt {
namespace {

TEST(QtTextTest, ConvertsAtTheWindowBoundary) {
  EXPECT_EQ(ToQt("Caf\xE9 \x80" "5 \x93ok\x94"), QString::fromUtf8("Café €5 “ok”"));
  EXPECT_EQ(FromQt(QString::fromUtf8("Café €5 “ok”")), "Caf\xE9 \x80" "5 \x93ok\x94");
  // A letter beyond the code page, inside or beyond the basic plane, is one "?".
  EXPECT_EQ(FromQt(QString::fromUtf8("a√b😀c")), "a?b?c");
  std::string all;
  for (int b = 1; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(FromQt(ToQt(all)), all);
}

struct BoxCase {
  unsigned buttons;
  MsgResult defaultButton;
  MsgIcon icon;
  QMessageBox::StandardButton expectDefault;
  QMessageBox::Icon expectIcon;
  int expectButtonCount;
  QMessageBox::StandardButton press;  // NoButton: Escape
  MsgResult expectResult;
};

TEST(QtDialogsTest, BoxesHonourButtonsIconAndDefault) {
  const BoxCase cases[] = {
      {mbYesNo, MsgResult::No, MsgIcon::Question, QMessageBox::No, QMessageBox::Question, 2, QMessageBox::Yes,
       MsgResult::Yes},
      {mbYesNoCancel, MsgResult::None, MsgIcon::Warning, QMessageBox::Yes, QMessageBox::Warning, 3,
       QMessageBox::NoButton, MsgResult::Cancel},
      {mbOK, MsgResult::None, MsgIcon::Information, QMessageBox::Ok, QMessageBox::Information, 1, QMessageBox::Ok,
       MsgResult::OK},
      {mbAbort | mbRetry | mbIgnore, MsgResult::Ignore, MsgIcon::Error, QMessageBox::Ignore, QMessageBox::Critical,
       3, QMessageBox::Retry, MsgResult::Retry},
      {mbYesNo, MsgResult::None, MsgIcon::None, QMessageBox::Yes, QMessageBox::NoIcon, 2, QMessageBox::NoButton,
       MsgResult::No},
  };
  for (const auto& c : cases) {
    QtDialogs dialogs;
    QMessageBox::StandardButton seenDefault = QMessageBox::NoButton;
    QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
    int seenCount = 0;
    QString seenTitle, seenText;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      seenDefault = box->standardButton(box->defaultButton());
      seenIcon = box->icon();
      seenCount = static_cast<int>(box->buttons().size());
      seenTitle = box->windowTitle();
      seenText = box->text();
      if (c.press == QMessageBox::NoButton) box->reject();
      else box->button(c.press)->click();
    });
    MessageRequest r;
    r.text = "Do you wish to save your current file?";
    r.caption = "Ovix 2007";
    r.buttons = c.buttons;
    r.defaultButton = c.defaultButton;
    r.icon = c.icon;
    EXPECT_EQ(dialogs.ShowMessage(r), c.expectResult);
    EXPECT_EQ(seenDefault, c.expectDefault);
    EXPECT_EQ(seenIcon, c.expectIcon);
    EXPECT_EQ(seenCount, c.expectButtonCount);
    EXPECT_EQ(seenTitle, "Ovix 2007");
    EXPECT_EQ(seenText, "Do you wish to save your current file?");
  }
}

// A box of OK and Help: Help shows the box's topic and leaves the box open, and it is never
// the default; Escape answers OK.
TEST(QtDialogsTest, HelpShowsTheTopicAndLeavesTheBoxOpen) {
  QtDialogs dialogs;
  testing::FakeShell shell;
  bool openAfterHelp = false;
  QMessageBox::StandardButton seenDefault = QMessageBox::NoButton;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seenDefault = box->standardButton(box->defaultButton());
    ASSERT_NE(box->button(QMessageBox::Help), nullptr);
    box->button(QMessageBox::Help)->click();
    openAfterHelp = box->isVisible();
    QTest::keyClick(box, Qt::Key_Escape);
  });
  MessageRequest r;
  r.text = "An error has occurred.\r\rPress Help to read the troubleshooting guide.";
  r.caption = "Ovix 2007";
  r.buttons = mbOK | mbHelp;
  r.helpContext = 301;
  EXPECT_EQ(dialogs.ShowMessage(r), MsgResult::OK);
  EXPECT_TRUE(openAfterHelp);
  EXPECT_EQ(shell.helpShown, std::vector<int>{301});
  EXPECT_EQ(seenDefault, QMessageBox::Ok);
}

// A message breaks its lines with carriage returns and line feeds; the box shows, and gives a
// screen reader, line breaks in their place: a return and a feed together, in either order,
// make one break.
TEST(QtDialogsTest, ABoxBreaksTheMessagesLinesWhereItsCarriageReturnsStand) {
  QtDialogs dialogs;
  QString seenText;
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seenText = box->text();
    box->button(QMessageBox::Ok)->click();
  });
  MessageRequest r;
  r.text = "Unable to open file - MINE.TAX\r\rThe file is damaged.\r\nAsk for help.\n\rOr use\nthe backup\r\n\r\n"
           "beside it.\n\r\n\rEnd";
  r.caption = "Ovix 2007";
  r.buttons = mbOK;
  dialogs.ShowMessage(r);
  EXPECT_EQ(seenText.toStdString(),
            "Unable to open file - MINE.TAX\n\nThe file is damaged.\nAsk for help.\nOr use\nthe backup\n\nbeside it.\n\nEnd");
}

TEST(QtSettingsTest, ValuesSurviveInTheIniFile) {
  QTemporaryDir dir;
  const std::string path = (dir.path() + "/ovix.ini").toStdString();
  {
    QtSettings s(path);
    EXPECT_FALSE(s.Read("Internals/Server").has_value());
    s.Write("Internals/Server", "https://lodge.example/\xE9");
    s.Write("CustomerDetails/Proxy", "");
    s.Write("Gone/Soon", "1");
    s.Remove("Gone/Soon");
  }
  QtSettings again(path);
  EXPECT_TRUE(again.ChangesKept());
  EXPECT_EQ(again.Read("Internals/Server"), std::optional<std::string>("https://lodge.example/\xE9"));
  EXPECT_EQ(again.Read("CustomerDetails/Proxy"), std::optional<std::string>(""));
  EXPECT_FALSE(again.Read("Gone/Soon").has_value());
  EXPECT_EQ(again.ReadInt("Internals/Server", 7), 7);
}

// A settings file that cannot be written keeps a change for the run only, and says so.
TEST(QtSettingsTest, AChangeTheFileCannotTakeIsSaid) {
  QTemporaryDir dir;
  const QString plain = dir.path() + "/plain";
  {
    QFile f(plain);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  QtSettings s((plain + "/ovix.ini").toStdString());  // a folder that is a plain file
  EXPECT_TRUE(s.Refusal().empty());
  s.Write("Modules/Note", "kept for the run");
  EXPECT_FALSE(s.ChangesKept());
  EXPECT_EQ(s.Read("Modules/Note"), std::optional<std::string>("kept for the run"));
}

// A value is kept once the settings file on the disk holds it, read back from there: not
// when the file cannot be written, whether its folder or the file is read-only (the
// program leaves them so) or its folder cannot be made, nor when the file was written over
// since. The value stays for the run all the same.
TEST(QtSettingsTest, AValueIsKeptOnlyWhereTheFileOnTheDiskHoldsIt) {
  const std::string key = "Modules/FTBStarting";
  const std::string before = "[Internals]\nServer=kept\n";
  auto modeOf = [](const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? (st.st_mode & 07777) : 0u;
  };
  struct Case {
    const char* name;
    std::optional<testing::Unwritable> how;  // none: a folder and file of the user's
    bool writtenOver;                         // another program writes the file over afterwards
    bool kept;
  };
  const Case cases[] = {
      {"the user's file", std::nullopt, false, true},
      {"the file written over since", std::nullopt, true, false},
      {"a read-only folder", testing::Unwritable::ReadOnlyFolder, false, false},
      {"a read-only file", testing::Unwritable::ReadOnlyFile, false, false},
      {"a folder that cannot be made", testing::Unwritable::FolderNotMade, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir dir;
    const std::string parent = dir.path().toStdString();
    std::optional<testing::UnwritableFile> unwritable;
    std::string path = parent + "/Ovix/ovix.ini";
    if (c.how) path = unwritable.emplace(parent, *c.how, "ovix.ini", before).path;
    const std::string folder = QFileInfo(QString::fromStdString(path)).absolutePath().toStdString();
    const unsigned folderMode = modeOf(folder), fileMode = modeOf(path);
    const testing::HeldToFileModes held;
    QtSettings s(path);
    s.Write(key, "1:2:3:4.5 /lib/ovixFTB.so");
    if (c.writtenOver) {
      std::ofstream(path, std::ios::binary | std::ios::trunc) << before;
    }
    EXPECT_EQ(s.Kept(key), c.kept);
    EXPECT_EQ(s.Read(key), std::optional<std::string>("1:2:3:4.5 /lib/ovixFTB.so"));
    if (c.how) {
      EXPECT_FALSE(s.ChangesKept());
      EXPECT_EQ(modeOf(folder), folderMode);
      EXPECT_EQ(modeOf(path), fileMode);
    }
  }
}

// The settings can hold the proxy password and the import pass phrase: the file is the
// user's alone from its first byte, in a folder that is the user's alone, and stays so
// when it is rewritten, whatever rights an earlier version gave it.
TEST(QtSettingsTest, TheFileAndItsFolderAreTheUsersAlone) {
  QTemporaryDir dir;
  const mode_t mask = ::umask(022);
  auto modeOf = [](const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : 0u;
  };
  const QString fresh = dir.path() + "/fresh/ovix.ini";
  const QString older = dir.path() + "/older/ovix.ini";
  ASSERT_TRUE(QDir(dir.path()).mkdir("older"));
  ::chmod(QFile::encodeName(dir.path() + "/older").constData(), 0755);
  {
    QFile f(older);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[Internals]\nServer=kept\n");
  }
  ::chmod(QFile::encodeName(older).constData(), 0644);
  for (const QString& path : {fresh, older}) {
    SCOPED_TRACE(path.toStdString());
    QtSettings s(path.toStdString());
    s.Write("CustomerDetails/ProxyPassword", "secret");
    EXPECT_EQ(modeOf(path), 0600u);
    EXPECT_EQ(modeOf(QFileInfo(path).absolutePath()), 0700u);
    s.Write("CustomerDetails/ProxyPassword", "changed");
    s.Remove("CustomerDetails/ProxyPassword");
    EXPECT_EQ(modeOf(path), 0600u);
  }
  EXPECT_EQ(QtSettings(older.toStdString()).Read("Internals/Server"), std::optional<std::string>("kept"));
  ::umask(mask);
}

// The settings file is looked at before Qt reads it. One that is a pipe (which reading
// would wait on for ever, so that the window never appeared), a folder, a device, or far
// larger than a settings file (a gigabyte took 19 seconds and 2 GB before the window) is
// neither read nor written: the program runs with its defaults, kept in memory, and says
// so once. The user's own file, up to the largest size, is read as ever, from the place Qt
// keeps it.
TEST(QtSettingsTest, ASettingsFileThatIsNoPlainFileOrTooLargeIsNotRead) {
  QTemporaryDir dir;
  const QByteArray savedHome = qgetenv("XDG_CONFIG_HOME");
  qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
  const QString folder = dir.path() + "/Ovix";
  const std::string path = QFile::encodeName(folder + "/Ovix2007.ini").toStdString();
  ASSERT_TRUE(QDir().mkpath(folder));
  const auto write = [&](const QByteArray& bytes, qint64 size) {
    QFile f(QString::fromStdString(path));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    ASSERT_TRUE(f.resize(size));
  };
  // Should the settings ever open the pipe, a writer comes after a few seconds, so that the
  // test fails instead of hanging.
  std::atomic<bool> done{false};
  std::thread writer([&] {
    for (int i = 0; i < 500 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    while (!done) {
      const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd >= 0) ::close(fd);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  struct Case {
    const char* name;
    std::function<void()> make;
    std::string refusal;  // empty: read
  };
  const QByteArray kept = "[Internals]\nServer=kept\n";
  const std::vector<Case> cases = {
      {"the user's file", [&] { write(kept, kept.size()); }, ""},
      {"a file of the largest size", [&] { write(kept, MaxSettingsFileSize); }, ""},
      {"one byte larger", [&] { write(kept, MaxSettingsFileSize + 1); }, "is too large to be a settings file."},
      {"a gigabyte", [&] { write(kept, qint64{1} << 30); }, "is too large to be a settings file."},
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }, "is a pipe, not a file."},
      {"a folder", [&] { ASSERT_TRUE(QDir().mkdir(QString::fromStdString(path))); }, "is a folder, not a file."},
      {"a device", [&] { ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0); }, "is a device, not a file."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(QString::fromStdString(path));
    QDir().rmdir(QString::fromStdString(path));
    c.make();
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    testing::FakeDialogs dialogs;
    {
      QtSettings settings;
      EXPECT_EQ(settings.FileName(), path);
      EXPECT_EQ(settings.Refusal(), c.refusal);
      TellOfUnreadSettings(settings);
      if (c.refusal.empty()) {
        EXPECT_EQ(settings.FileName(),
                  QSettings(QSettings::IniFormat, QSettings::UserScope, "Ovix", "Ovix2007").fileName().toStdString());
        EXPECT_EQ(settings.Read("Internals/Server"), std::optional<std::string>("kept"));
        EXPECT_TRUE(dialogs.shown.empty());
        continue;
      }
      EXPECT_FALSE(settings.Read("Internals/Server").has_value()) << "the defaults";
      EXPECT_FALSE(settings.ChangesKept());
      settings.Write("Update/Host", "example.org");
      EXPECT_EQ(settings.Read("Update/Host"), std::optional<std::string>("example.org"));
      settings.Remove("Update/Host");
      EXPECT_FALSE(settings.Read("Update/Host").has_value());
    }
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].text, "The settings file \"" + path + "\" " + c.refusal + "\r\n\r\n" +
                                         QCoreApplication::applicationName().toStdString() +
                                         " starts with its default settings. Settings you change while it runs are "
                                         "not kept.");
    EXPECT_EQ(dialogs.shown[0].icon, MsgIcon::Warning);
    struct stat after {};
    ASSERT_EQ(::stat(path.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode, before.st_mode) << "the file is left as it was";
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  }
  done = true;
  writer.join();
  QFile::remove(QString::fromStdString(path));
  if (savedHome.isNull()) {
    qunsetenv("XDG_CONFIG_HOME");
  } else {
    qputenv("XDG_CONFIG_HOME", savedHome);
  }
}

// Qt keeps the open dialog's history of folders in a file of its own (QtProject.conf).
// Under the file-creation mask the program starts with, that file is the user's alone,
// whatever mask the desktop started the program with.
TEST(QtDialogsTest, TheFileDialogsHistoryIsTheUsersAlone) {
  QTemporaryDir dir;
  const QString qtFolder =
      QFileInfo(QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName()).absolutePath();
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
  const mode_t inherited = ::umask(022);
  MakeCreatedFilesPrivate();

  QTimer::singleShot(0, [] {
    if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) dialog->reject();
  });
  const std::string chosen =
      QtDialogs().ChooseOpenFile({"Open a return", "Return files (*.tax)", dir.path().toStdString()});
  EXPECT_TRUE(chosen.empty());

  ::umask(inherited);
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, qtFolder);
  const QString history = dir.path() + "/QtProject.conf";
  ASSERT_TRUE(QFileInfo::exists(history)) << "Qt wrote no history";
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(history).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(QtShellTest, OnlyWebAddressesAndExistingFilesAreOpened) {
  QTemporaryDir dir;
  const QString file = dir.path() + "/notes.txt";
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  struct Case {
    std::string target;
    bool ok;
  };
  const Case cases[] = {
      {"https://www.example.org/help", true},
      {"http://example.org", true},
      {"https://", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org/file", false},
      {"file:///etc/passwd", false},
      {"", false},
      {file.toStdString(), true},
      {(dir.path() + "/missing.txt").toStdString(), false},
      {dir.path().toStdString(), false},  // a folder is not a document
  };
  for (const auto& c : cases) EXPECT_EQ(IsOpenableTarget(c.target), c.ok) << c.target;
}

}  // namespace
}  // namespace ovix::platform::qt
