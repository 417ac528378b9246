#pragma once
// The boxes that show what Fiscora's replies say: information notices and error texts.
#include <cstddef>
#include <string>

namespace ovix {

// The help-desk telephone number shown in error messages (a setting).
std::string HelpDeskPhone();

// The most characters of a reply that a box or a label shows.
inline constexpr std::size_t ReplyDisplayLength = 2000;
// A reply's text as a box or a label shows it: whole up to ReplyDisplayLength characters;
// longer, its first ReplyDisplayLength characters and a note that the reply was cut. A
// text that holds bytes that are no characters (control characters other than the line
// breaks and the tab, bytes without a letter: what no text of the return keeps,
// CouldBeTypedText) is not shown: UnreadableReplyText says why.
std::string ReplyTextForDisplay(const std::string& text);
inline constexpr const char* UnreadableReplyText =
    "[This part of the reply could not be read: it holds characters that are not text.]";
// Keeps a reply's text in a field of the return (a receipt, a reference, a status) as a box
// shows it: a text that is no text becomes the note, so the return keeps only what its boxes
// keep and the file saved with it opens without a question.
void SetFieldToReplyText(int field, const std::string& text);

// A reply notice "kind|message": shows the message (the whole text when there is no "|"),
// cut for display, in a warning box when it is not empty. True when the caller may go on:
// the kind is "Information Continue", there is no kind, or there is nothing to show.
bool ShowServerReply(const std::string& text);

// An error text "code|message", both parts cut for display: keeps the message in field
// 2294, composes "code: message" (code "9999" without a "|"; a stock sentence for a blank message) into
// `composed` and shows it in an error box in the verification or the security / lodgment
// wording.
void ShowServerError(const std::string& text, bool verification, std::string& composed);

// Field that keeps the message of the last server error.
constexpr int ServerErrorMessageField = 2294;
// Help topic of the troubleshooting guide.
constexpr int ServerErrorHelpContext = 301;

}  // namespace ovix
