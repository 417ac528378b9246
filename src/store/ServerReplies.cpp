/*
 * Splits reply texts at their first '|' and shows them in message boxes. What is shown first
 * passes through ReplyTextForDisplay, which replaces unreadable text with a note and cuts long
 * text. A notice gives back only whether the caller may go on; an error also leaves its message in
 * a field and hands the composed text back to the caller.
 */
#include "store/ServerReplies.h"

#include "platform/Settings.h"
#include "store/CheckedValues.h"
#include "store/FieldStore.h"
#include "store/MessageBoxes.h"

namespace ovix {

namespace serverreplies_cpp {

bool IsBlankText(const std::string& s) {
  // The cast matters where char is signed: bytes above 127 would be negative there and pass for
  // blanks.
  for (char c : s)
    if (static_cast<unsigned char>(c) > ' ') return false;
  return true;
}

}  // namespace serverreplies_cpp

std::string ReplyTextForDisplay(const std::string& text) {
  // The whole text is tested before the cut, so one bad byte beyond the displayed length still
  // hides all of it.
  if (!CouldBeTypedText(text)) return UnreadableReplyText;
  if (text.size() <= ReplyDisplayLength) return text;
  return text.substr(0, ReplyDisplayLength) + "\r\n\r\n[The reply was cut here: it holds " + std::to_string(text.size()) +
         " characters.]";
}

void SetFieldToReplyText(int field, const std::string& text) { SetFieldStr(field, ReplyTextForDisplay(text)); }

std::string HelpDeskPhone() { return platform::settings().ReadString("Support/HelpDeskPhone", "1300 306 807"); }

bool ShowServerReply(const std::string& text) {
  std::string kind;
  std::string message = text;
  const auto bar = text.find('|');
  const bool hasKind = bar != std::string::npos;
  if (hasKind) {
    kind = text.substr(0, bar);
    message = text.substr(bar + 1);
  }
  // An empty message lets the caller go on whatever the kind says.
  if (message.empty()) return true;
  AppMessageDlg(ReplyTextForDisplay(message), mtWarning, mbsOK);
  return !hasKind || kind == "Information Continue";
}

void ShowServerError(const std::string& text, bool verification, std::string& composed) {
  // Without a '|' these defaults stand: the text itself is not shown and the field is set to an
  // empty message.
  std::string code = "9999";
  std::string message;
  const auto bar = text.find('|');
  if (bar != std::string::npos) {
    code = ReplyTextForDisplay(text.substr(0, bar));
    message = ReplyTextForDisplay(text.substr(bar + 1));
  }
  SetFieldStr(ServerErrorMessageField, message);
  composed = code + ": " +
             (serverreplies_cpp::IsBlankText(message) ? std::string("A problem has occurred. Please Try again.")
                                                      : message);
  const std::string heading = verification ? "An error has occurred during the verification process."
                                           : "An error has occurred during the security / lodgment process";
  AppMessageDlg(heading + "\r\n\r\n" + composed + "\r\n\r\n\r\nPress Help to read the troubleshooting guide.\r\n\r\n" +
                    "If the problem persists call the Ovix IT Help Desk on " + HelpDeskPhone(),
                mtError, mbsOKHelp, ServerErrorHelpContext);
}

}  // namespace ovix
