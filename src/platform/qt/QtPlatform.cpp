#include "platform/qt/QtPlatform.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QUrl>
#include <QWindow>

#include "platform/FileKind.h"
#include "platform/qt/QtText.h"

namespace ovix::platform::qt {

namespace qtplatform_cpp {

struct ButtonMap {
  unsigned ours;
  QMessageBox::StandardButton qt;
  MsgResult result;
};

constexpr ButtonMap kButtons[] = {
    {mbYes, QMessageBox::Yes, MsgResult::Yes},       {mbNo, QMessageBox::No, MsgResult::No},
    {mbOK, QMessageBox::Ok, MsgResult::OK},          {mbCancel, QMessageBox::Cancel, MsgResult::Cancel},
    {mbAbort, QMessageBox::Abort, MsgResult::Abort}, {mbRetry, QMessageBox::Retry, MsgResult::Retry},
    {mbIgnore, QMessageBox::Ignore, MsgResult::Ignore},
    {mbNoToAll, QMessageBox::NoToAll, MsgResult::NoToAll},
    {mbYesToAll, QMessageBox::YesToAll, MsgResult::YesToAll},
};

QMessageBox::Icon IconOf(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

// The windows that had the keyboard, the newest last.
std::vector<QPointer<QWidget>>& RecentWindows() {
  static std::vector<QPointer<QWidget>> windows;
  return windows;
}

void NoteActiveWindow(QWindow* window) {
  if (!window) return;
  auto& recent = RecentWindows();
  std::erase_if(recent, [window](const QPointer<QWidget>& w) { return !w || w->windowHandle() == window; });
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->windowHandle() == window) {
      recent.emplace_back(w);
      break;
    }
  }
  if (recent.size() > 16) recent.erase(recent.begin());
}

// A shown window of the program that stays on top of the others (the print preview).
QWidget* WindowOnTop() {
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->isVisible() && w->windowType() == Qt::Window && w->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
      return w;
  }
  return nullptr;
}

// The window a box or dialog stands over: the one the user is in, or was in last. A window
// that stays on top covers the others, so a box of one of those stands over it instead.
QWidget* DialogOwner() {
  QWidget* owner = QApplication::activeWindow();
  const auto& recent = RecentWindows();
  for (auto w = recent.rbegin(); !owner && w != recent.rend(); ++w) {
    if (*w && (*w)->isVisible()) owner = *w;
  }
  QWidget* top = WindowOnTop();
  for (QWidget* w = owner; w && top; w = w->parentWidget()) {
    if (w == top || w->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) return owner;
  }
  return top ? top : owner;
}

// "Description|*.ext|..." as Qt's "Description (*.ext *.EXT);;...": the patterns match
// either letter case, as the files' names do elsewhere in the program.
QString QtFileFilter(const std::string& filter) {
  const QStringList parts = ToQt(filter).split('|');
  QStringList out;
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns;
    for (const QString& p : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
      patterns << p;
      if (p.toUpper() != p) patterns << p.toUpper();
    }
    out << parts[i] + " (" + patterns.join(' ') + ")";
  }
  return out.join(";;");
}

// The settings can hold the proxy password and the import pass phrase: their folder is
// the user's alone (0700) and the file too (0600). The file is made before the settings
// write it, so that it never exists with wider rights; rewriting it keeps its rights.
// Of a folder or file there before, only the rights of others are taken away: one its owner
// made read-only stays so.
void MakeSettingsPrivate(const QString& fileName) {
  const QFileInfo info(fileName);
  const QByteArray folder = QFile::encodeName(info.absolutePath());
  const QByteArray file = QFile::encodeName(info.absoluteFilePath());
  QDir().mkpath(QFileInfo(info.absolutePath()).absolutePath());
  if (::mkdir(folder.constData(), 0700) == 0) {
    ::chmod(folder.constData(), 0700);
  } else {
    struct stat st {};
    if (::stat(folder.constData(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::geteuid() &&
        (st.st_mode & 07777) != (st.st_mode & 0700)) {
      ::chmod(folder.constData(), st.st_mode & 0700);
    }
  }
  constexpr int kFlags = O_WRONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  int fd = ::open(file.constData(), kFlags | O_CREAT | O_EXCL, 0600);
  const bool made = fd >= 0;
  if (!made) fd = ::open(file.constData(), kFlags);
  if (fd < 0) return;
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
    const mode_t wanted = made ? 0600 : (st.st_mode & 0600);
    if ((st.st_mode & 07777) != wanted) ::fchmod(fd, wanted);
  }
  ::close(fd);
}

// Why the settings file cannot be read, as the end of a sentence; empty for a plain file of
// a settings file's size and for no file at all (the settings start empty).
std::string WhyNotReadable(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  if (std::string kind = NotAPlainFileText(st.st_mode); !kind.empty()) return kind;
  if (st.st_size > MaxSettingsFileSize) return "is too large to be a settings file.";
  return {};
}

// The settings file's value of `key` as the file on the disk holds it; nullopt when it holds
// none or cannot be read. Qt shares what it read of a file among the settings of the
// process, with the changes it could not write: the bytes are read here and parsed from a
// copy of its own (the user's alone, as the settings can hold passwords).
std::optional<QString> ValueOnDisk(const QString& fileName, const QString& key) {
  if (!WhyNotReadable(QFile::encodeName(fileName).toStdString()).empty()) return std::nullopt;
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray bytes = file.read(MaxSettingsFileSize + 1);
  if (bytes.size() > MaxSettingsFileSize) return std::nullopt;
  QTemporaryFile copy;
  if (!copy.open() || copy.write(bytes) != bytes.size() || !copy.flush()) return std::nullopt;
  const QSettings onDisk(copy.fileName(), QSettings::IniFormat);
  if (!onDisk.contains(key)) return std::nullopt;
  return onDisk.value(key).toString();
}

}  // namespace qtplatform_cpp

QtDialogs::QtDialogs() {
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    static const bool following = [app] {
      QObject::connect(app, &QGuiApplication::focusWindowChanged, app, &qtplatform_cpp::NoteActiveWindow);
      return true;
    }();
    (void)following;
    qtplatform_cpp::NoteActiveWindow(QGuiApplication::focusWindow());
  }
}

std::string QtDialogs::ChooseOpenFile(const OpenFileRequest& r) {
  // Paths are the file system's bytes, not texts of the return's code page.
  const QString folder = r.folder.empty() ? QDir::homePath() : QFile::decodeName(r.folder.c_str());
  const QString chosen = QFileDialog::getOpenFileName(qtplatform_cpp::DialogOwner(), ToQt(r.title), folder,
                                                      qtplatform_cpp::QtFileFilter(r.filter));
  return chosen.isEmpty() ? std::string() : QFile::encodeName(chosen).toStdString();
}

MsgResult QtDialogs::ShowMessage(const MessageRequest& r) {
  using namespace qtplatform_cpp;
  // The messages break their lines with carriage returns and line feeds: the box, and a
  // screen reader, get line breaks.
  const QString text = WithLineBreaks(r.text);
  QMessageBox box(IconOf(r.icon), ToQt(r.caption), text, QMessageBox::NoButton, DialogOwner());
  unsigned buttons = r.buttons == 0 ? mbOK : r.buttons;
  for (const auto& b : kButtons) {
    if (buttons & b.ours) box.addButton(b.qt);
  }
  if (buttons & mbHelp) {
    // Help shows the message's topic, as F1 does, and the box stays for its answer: the
    // button is taken from the buttons that close the box. Escape then answers OK.
    QPushButton* help = box.addButton(QMessageBox::Help);
    if (auto* bar = box.findChild<QDialogButtonBox*>()) QObject::disconnect(help, &QAbstractButton::clicked, bar, nullptr);
    QObject::connect(help, &QAbstractButton::clicked, &box, [context = r.helpContext] { shell().ShowHelp(context); });
    help->setAutoDefault(false);
    box.setProperty("HelpContext", r.helpContext);
    if (QAbstractButton* ok = box.button(QMessageBox::Ok); ok && !(buttons & (mbCancel | mbNo))) box.setEscapeButton(ok);
  }
  const MsgResult wanted = r.defaultButton;
  for (const auto& b : kButtons) {
    if ((buttons & b.ours) && (wanted == b.result || wanted == MsgResult::None)) {
      box.setDefaultButton(b.qt);
      break;
    }
  }
  // Closing the box with Escape or the window's close button gives Cancel when there
  // is one, otherwise the only sensible answer: No, or OK.
  const MsgResult escape = (buttons & mbCancel) ? MsgResult::Cancel
                           : (buttons & mbNo)   ? MsgResult::No
                           : (buttons & mbOK)   ? MsgResult::OK
                                                : MsgResult::Cancel;
  box.exec();
  const auto pressed = box.standardButton(box.clickedButton());
  for (const auto& b : kButtons) {
    if (b.qt == pressed) return b.result;
  }
  return escape;
}

QtSettings::QtSettings()
    : fileName_(QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                  QStringLiteral("/Ovix/Ovix2007.ini"))
                    .toStdString()),
      refusal_(qtplatform_cpp::WhyNotReadable(fileName_)) {
  // Qt reads the file as the settings are made: only once it has been looked at.
  if (!refusal_.empty()) return;
  settings_ = std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, "Ovix", "Ovix2007");
  qtplatform_cpp::MakeSettingsPrivate(settings_->fileName());
}

QtSettings::QtSettings(const std::string& iniPath)
    : fileName_(iniPath), refusal_(qtplatform_cpp::WhyNotReadable(fileName_)) {
  if (!refusal_.empty()) return;
  settings_ = std::make_unique<QSettings>(QString::fromStdString(iniPath), QSettings::IniFormat);
  qtplatform_cpp::MakeSettingsPrivate(settings_->fileName());
}

QtSettings::~QtSettings() = default;

std::optional<std::string> QtSettings::Read(const std::string& key) const {
  if (!settings_) return memory_.Read(key);
  const QString k = ToQt(key);
  if (!settings_->contains(k)) return std::nullopt;
  return FromQt(settings_->value(k).toString());
}

void QtSettings::Write(const std::string& key, const std::string& value) {
  if (!settings_) return memory_.Write(key, value);
  settings_->setValue(ToQt(key), ToQt(value));
  Sync();
}

void QtSettings::Remove(const std::string& key) {
  if (!settings_) return memory_.Remove(key);
  settings_->remove(ToQt(key));
  Sync();
}

void QtSettings::Sync() {
  // Made again when something removed it since, so that the write keeps it private.
  qtplatform_cpp::MakeSettingsPrivate(settings_->fileName());
  settings_->sync();
}

bool QtSettings::ChangesKept() const { return settings_ && settings_->status() == QSettings::NoError; }

bool QtSettings::Kept(const std::string& key) const {
  if (!settings_) return false;
  const QString k = ToQt(key);
  const std::optional<QString> onDisk = qtplatform_cpp::ValueOnDisk(settings_->fileName(), k);
  if (!settings_->contains(k)) return !onDisk;
  return onDisk && *onDisk == settings_->value(k).toString();
}

std::string QtSettings::FileName() const {
  return settings_ ? QFile::encodeName(settings_->fileName()).toStdString() : fileName_;
}

void TellOfUnreadSettings(const QtSettings& settings) {
  if (settings.Refusal().empty()) return;
  const std::string program = FromQt(QCoreApplication::applicationName());
  MessageRequest r;
  r.text = "The settings file \"" + FromQt(QFile::decodeName(QByteArray::fromStdString(settings.FileName()))) +
           "\" " + settings.Refusal() + "\r\n\r\n" + program +
           " starts with its default settings. Settings you change while it runs are not kept.";
  r.caption = program;
  r.icon = MsgIcon::Warning;
  r.buttons = mbOK;
  dialogs().ShowMessage(r);
}

bool IsOpenableTarget(const std::string& target) {
  const QString t = ToQt(target).trimmed();
  if (t.isEmpty()) return false;
  const QUrl url(t, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (scheme == "http" || scheme == "https") return url.isValid() && !url.host().isEmpty();
  if (!scheme.isEmpty() && scheme.size() > 1) return false;  // any other scheme; "c:" style drive letters pass on
  const QFileInfo info(t);
  return info.exists() && info.isFile();
}

bool QtShell::Open(const std::string& target) {
  if (!IsOpenableTarget(target)) return false;
  const QString t = ToQt(target).trimmed();
  const QUrl url(t, QUrl::StrictMode);
  if (!url.scheme().isEmpty() && url.scheme().size() > 1) return QDesktopServices::openUrl(url);
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(t).absoluteFilePath()));
}

QtPlatform::QtPlatform() {
  InstallDialogs(&dialogs_);
  InstallSettings(&settings_);
  InstallShell(&shell_);
}

QtPlatform::~QtPlatform() {
  InstallShell(nullptr);
  InstallSettings(nullptr);
  InstallDialogs(nullptr);
  CloseHelpWindow();
}

}  // namespace ovix::platform::qt
