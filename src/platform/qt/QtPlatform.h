#pragma once
// The Qt implementations of the platform seams; start-up creates one QtPlatform, which
// installs them for its lifetime.
#include <memory>
#include <string>
#include <vector>

#include "platform/Dialogs.h"
#include "platform/Settings.h"
#include "platform/Shell.h"

class QSettings;
class QTextBrowser;
class QWidget;

namespace ovix::platform::qt {

// Message boxes through QMessageBox, honouring icon, buttons and the default button. A box
// and the open dialog stand over the window the user is in; while none has the keyboard (a
// dialog has just closed and the window it was opened over has not had it back yet), over
// the window the user was in last that is still shown. A window of the program that stays
// on top (the print preview) covers the others: a box of one of those stands over it, not
// unseen under it.
class QtDialogs final : public Dialogs {
 public:
  QtDialogs();
  MsgResult ShowMessage(const MessageRequest& request) override;
  std::string ChooseOpenFile(const OpenFileRequest& request) override;
};

// Settings as an INI file in the user's configuration folder. Keys are "Section/Name".
// The file is the user's alone (0600, in a folder of 0700), also when it is rewritten.
// The file is looked at before it is read: one that is not a plain file (a pipe, which
// reading would wait on for ever; a folder, a device) or is larger than any settings file
// (MaxSettingsFileSize) is neither read nor written, and the run goes on with the
// default settings, kept in memory.
class QtSettings final : public Settings {
 public:
  QtSettings();
  // A settings file at an explicit path (tests).
  explicit QtSettings(const std::string& iniPath);
  ~QtSettings() override;
  std::optional<std::string> Read(const std::string& key) const override;
  void Write(const std::string& key, const std::string& value) override;
  void Remove(const std::string& key) override;
  // False once a write of the file failed this run (or the file was refused).
  bool ChangesKept() const override;
  // Read back from the file as it is on the disk: not from what Qt keeps of it, which holds
  // the changes it could not write.
  bool Kept(const std::string& key) const override;
  std::string FileName() const override;
  // Why the file was not read, as the end of a sentence about it ("is a pipe, not a
  // file.", "is too large to be a settings file."); empty when it was read.
  const std::string& Refusal() const { return refusal_; }

 private:
  void Sync();
  std::string fileName_;
  std::string refusal_;
  std::unique_ptr<QSettings> settings_;  // none when the file was refused
  MemorySettings memory_;                // the settings of the run when it was
};

// The largest settings file that is read: far beyond what the program writes.
inline constexpr long long MaxSettingsFileSize = 1 << 20;

// Says once, in a box, that the settings file was not read and why, and that the program
// runs with its default settings; nothing when the file was read.
void TellOfUnreadSettings(const QtSettings& settings);

// Links and documents through the desktop; help topics in the program's help window.
class QtShell final : public Shell {
 public:
  bool Open(const std::string& target) override;
  // A context without a topic of its own opens the topic it is mapped to (HelpTopics.h).
  void ShowHelp(int helpContext) override;
  void ShowScreenHelp(int helpContext, int screenId) override;
};

// Only web addresses (http, https) and existing local files are handed to the desktop.
bool IsOpenableTarget(const std::string& target);

// Shows a window of the program's own (help, the notes) in front with the keyboard, so its
// text has the focus and a screen reader reads it: shown again from behind another window,
// or without a window manager that gives a new window the keyboard, it would stay where it
// was. A box that waits for its answer keeps the keyboard.
void ShowWithKeyboard(QWidget* window);

// The help window: one window for the whole run, showing one topic at a time, with Back,
// Forward (through the topics shown) and Contents.
// Topics are the HTML files resources/help/<context>.html compiled into the program;
// context 0 is the contents page, which lists every topic there is.
QWidget* HelpWindow();
// The page of the help window, with its links.
QTextBrowser* HelpBrowser();
// Shows a topic in the help window (creating it when needed).
void ShowHelpTopic(int helpContext);
// The topic the help window shows; -1 when there is no window.
int HelpWindowTopic();
void CloseHelpWindow();
// The page of a topic: its file, the contents with the topic list, or a page saying the
// topic has not been written yet.
std::string HelpTopicHtml(int helpContext);
bool HelpTopicExists(int helpContext);
// The text of a file of the help resources (resources/help/<name>); empty when there is none.
std::string HelpFileText(const std::string& name);
// The numbers of the written topics, in order.
std::vector<int> HelpTopicNumbers();

class QtPlatform {
 public:
  QtPlatform();
  ~QtPlatform();
  QtPlatform(const QtPlatform&) = delete;
  QtPlatform& operator=(const QtPlatform&) = delete;
  const QtSettings& InstalledSettings() const { return settings_; }

 private:
  QtDialogs dialogs_;
  QtSettings settings_;
  QtShell shell_;
};

}  // namespace ovix::platform::qt
