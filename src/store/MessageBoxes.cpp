/*
 * Turns a message type and a button set into one platform request and shows it; the two shortcuts
 * at the end go through AppMessageDlg, so they share its caption and its handling of a box that
 * gives no answer.
 */
#include "store/MessageBoxes.h"

namespace ovix {

platform::MsgResult AppMessageDlg(const std::string& message, TMsgDlgType type, TMsgDlgButtons buttons,
                                  int helpContext) {
  platform::MessageRequest r;
  r.text = message;
  r.caption = AppTitle;
  r.helpContext = helpContext;
  switch (type) {
    case mtWarning: r.icon = platform::MsgIcon::Warning; break;
    case mtError: r.icon = platform::MsgIcon::Error; break;
    case mtInformation: r.icon = platform::MsgIcon::Information; break;
    case mtConfirmation:
    case mtCustom: r.icon = platform::MsgIcon::None; break;
  }
  switch (buttons) {
    case mbsYesNo: r.buttons = platform::mbYesNo; break;
    case mbsYesNoCancel: r.buttons = platform::mbYesNoCancel; break;
    case mbsOKCancel: r.buttons = platform::mbOKCancel; break;
    case mbsRetryCancel: r.buttons = platform::mbRetry | platform::mbCancel; break;
    case mbsAbortRetryIgnore: r.buttons = platform::mbAbort | platform::mbRetry | platform::mbIgnore; break;
    case mbsOKHelp: r.buttons = platform::mbOK | platform::mbHelp; break;
    case mbsOK: r.buttons = platform::mbOK; break;
  }
  const platform::MsgResult result = platform::dialogs().ShowMessage(r);
  // None is turned into OK for every button set, so a caller never gets None, and one that asks
  // Yes or No can still receive OK.
  return result == platform::MsgResult::None ? platform::MsgResult::OK : result;
}

void Abort() { throw EAbort(); }

void AppShowMessage(const std::string& message) { AppMessageDlg(message, mtCustom, mbsOK); }

void ShowInfoMessage(const std::string& message) { AppMessageDlg(message, mtInformation, mbsOK); }

}  // namespace ovix
