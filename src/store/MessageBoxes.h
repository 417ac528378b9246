#pragma once
// The application's message boxes: every box is captioned with the application title.
#include <exception>
#include <string>

#include "platform/Dialogs.h"

namespace ovix {

// The application title, also the caption of every message box.
inline constexpr const char* AppTitle = "Ovix 2007";

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };

// Button sets that the program's boxes use.
enum TMsgDlgButtons {
  mbsOK,
  mbsYesNo,
  mbsYesNoCancel,
  mbsOKCancel,
  mbsRetryCancel,
  mbsAbortRetryIgnore,
  mbsOKHelp,
};

// A modal box captioned with the application title; gives the pressed button.
platform::MsgResult AppMessageDlg(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons,
                                  int helpContext = 0);
// A silent abort: the operation that raised it ends without a further message (its box
// has been shown). The window code catches it where its handler of a click or a key is
// entered (AbortEndsHere), and at the event loop as the last guard.
class EAbort : public std::exception {
 public:
  const char* what() const noexcept override { return "Operation aborted"; }
};
[[noreturn]] void Abort();

// Runs `handler` (what a click or a key starts); an abort raised inside it ends it here.
// Left to go on, the abort would unwind through the toolkit's own handling of the mouse or
// the key, which frees nothing it holds on its way out.
template <class Handler>
void AbortEndsHere(Handler&& handler) {
  try {
    handler();
  } catch (const EAbort&) {
    // The box has said why; the operation ends, the program goes on.
  }
}

// A plain box with OK.
void AppShowMessage(const std::string& message);
// An information box with OK.
void ShowInfoMessage(const std::string& message);

}  // namespace ovix
