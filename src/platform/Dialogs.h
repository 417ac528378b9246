#pragma once
// The seam through which core routines ask the user something or tell them something.
// Start-up installs the Qt implementation; tests install a scripted fake.
#include <string>

namespace ovix::platform {

enum class MsgIcon { None, Information, Warning, Error, Question };

// Buttons of a message box, combinable.
enum MsgButtons : unsigned {
  mbOK = 1u << 0,
  mbCancel = 1u << 1,
  mbYes = 1u << 2,
  mbNo = 1u << 3,
  mbAbort = 1u << 4,
  mbRetry = 1u << 5,
  mbIgnore = 1u << 6,
  mbYesToAll = 1u << 7,
  mbNoToAll = 1u << 8,
  // Shows the box's help context and leaves the box open: it is never the box's answer.
  mbHelp = 1u << 9,
  mbYesNo = mbYes | mbNo,
  mbYesNoCancel = mbYes | mbNo | mbCancel,
  mbOKCancel = mbOK | mbCancel,
};

enum class MsgResult { None, OK, Cancel, Yes, No, Abort, Retry, Ignore, YesToAll, NoToAll };

// One message box. Texts are Windows-1252, as everywhere in the core.
struct MessageRequest {
  std::string text;
  std::string caption;
  MsgIcon icon = MsgIcon::None;
  unsigned buttons = mbOK;
  MsgResult defaultButton = MsgResult::None;  // None: the first button
  int helpContext = 0;
};

// One file chosen to be opened. `filter` is "Description|*.ext" (Windows-1252 texts).
struct OpenFileRequest {
  std::string title;
  std::string filter;
  std::string folder;  // where the dialog starts; empty: the user's home folder
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // Shows the box modally and gives the button the user chose.
  virtual MsgResult ShowMessage(const MessageRequest& request) = 0;
  // Lets the user pick an existing file; its full path, or empty when the user cancelled.
  // Without a window there is nobody to ask: the default answers "cancelled".
  virtual std::string ChooseOpenFile(const OpenFileRequest& request) { (void)request; return {}; }
};

// The installed implementation; until one is installed, a silent one that answers the
// default button (or OK) so headless use never blocks.
Dialogs& dialogs();
// Installs an implementation (not owned); nullptr restores the silent default.
void InstallDialogs(Dialogs* impl);
// How many message boxes have been shown so far: a caller can tell whether a routine it ran
// said something to the user.
int MessagesShown();

}  // namespace ovix::platform
