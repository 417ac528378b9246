#pragma once
// Lodging the return: the password, the token request, the lodgment file, its encryption
// under a pass phrase made up for this one lodgment, the lodgment request and the receipt.
// Plain C++: the lodge screen calls LodgeReturn and shows what it reports.
#include <functional>
#include <string>

#include "lodgment/OnlineStep.h"

namespace ovix {

// The names of the work files that a lodgment leaves in the private work folder: the
// encrypted lodgment file, the encrypted pass phrase and their hexadecimal forms.
inline constexpr const char* LodgmentWorkFileNames[] = {"KEY.BFC", "KEY.BFP", "KEY.HEX", "LODGE.ET3",
                                                        "LODGE.HEX", "Lodge.p7m", "OVIX2007.ET3"};
inline constexpr const char* EncryptedLodgmentFileName = "LODGE.ET3";
inline constexpr const char* EncryptedPassPhraseFileName = "KEY.BFC";

// Deletes the work files of a lodgment from the work folder, where they exist; with
// `lodgmentFileToo` also the lodgment file, which holds the whole return in clear.
void DeleteLodgmentWorkFiles(bool lodgmentFileToo = false);

// Fields of the receipt and of the lodged state.
constexpr int ReceiptNumberField = 1479;
constexpr int ReceiptDateField = 1478;
constexpr int ReceiptTimeField = 1490;
constexpr int LodgmentTokenField = 1480;
constexpr int LodgmentErrorField = 1491;
constexpr int LodgedMarkerField = 1453;
inline constexpr const char* LodgedMarker = "999999999";

// True when the return carries a receipt and the lodged marker. Older files kept the
// marker in field 1491; it is moved to field 1453 first.
bool ReturnIsLodged();

// What the lodgment request tells Fiscora about the screen.
struct ScreenFacts {
  int width = 0;
  int height = 0;
  int depth = 0;  // bits per pixel
  int dpiX = 0;
  int dpiY = 0;
  int captionHeight = 0;
};
// "SI|", "Vision|" in the screen-reader mode, the screen, the system version and memory.
std::string SystemInformationText(const ScreenFacts& screen);

// The lodge screen as the lodgment sees it.
class LodgeScreen : public OnlineStepScreen {
 public:
  // The progress bar: shown or hidden, and its position from 0 to 100.
  virtual void ShowProgress(bool shown) = 0;
  virtual void SetProgress(int percent) = 0;
  virtual ScreenFacts Screen() const { return {}; }
  // Puts the focus into the password edit after a refused password.
  virtual void FocusPassword() {}
  // The Navigator's entry that leads to a screen, as the person reads it ("Personal
  // details", "20 - Rent"); "" where there is none.
  virtual std::string NavigatorEntry(int screenId) const { return {}; }
};

enum class LodgeOutcome {
  Declined,         // the taxpayer would not re-lodge a lodged return
  PasswordMissing,  // no password typed
  PasswordInvalid,  // fewer than 16 characters
  LibraryMissing,   // the library could not be loaded, or the return saved first (a box said so)
  Cancelled,        // the taxpayer did not connect, or a request got no answer (the return is
                    // as it was before the click)
  NoticeEnded,      // an information notice or a stop or update notice ended it
  TokenRefused,     // the token request failed (a box said so)
  NotSent,          // the lodgment could not be prepared, or the return holds a value too long
                    // for it (a box said so; nothing was sent)
  Unanswered,       // the lodgment request gave code 1: nothing more happens
  Refused,          // the lodgment request failed; the interview moves to an error screen
  Lodged,           // the receipt is in the return; the interview moves to the confirmation
};

struct LodgeResult {
  LodgeOutcome outcome = LodgeOutcome::Declined;
  int code = 0;       // the result code of the last request sent
  int subScreen = 0;  // the sub-screen the interview moves to (Lodged, Refused)
};

// The messages of the lodgment.
inline constexpr const char* RelodgeQuestion =
    "This data file has already been lodged and can only be re-lodged if requested to do so by the Fiscora.\r\n\r\n"
    "Have you been requested to re-lodge this file by the Fiscora?";
inline constexpr const char* PasswordMissingMessage = "You have not entered your password. Please enter before proceeding!";
inline constexpr const char* PasswordInvalidMessage = "The password you entered is invalid. Please re-enter.";

// Sub-screens of section 82 that a lodgment leads to.
constexpr int ConfirmationSubScreen = 19;
constexpr int TaxFileNumberErrorSubScreen = 14;
constexpr int PreviousLodgmentSubScreen = 16;
constexpr int LodgmentErrorSubScreen = 17;

// The lodgment, from the click on "Lodge to the Fiscora". `typedPassword` is the text of
// the password edit, used only when the session keeps no password: a kept password comes
// from this session's registration. A typed password is forgotten when the click ends, and
// any password once the return is lodged.
// The work files are removed on every way out; the navigation and the progress bar are
// restored; the interview is moved (through the server host) on Lodged and Refused.
LodgeResult LodgeReturn(LodgeScreen& screen, const std::string& typedPassword);

}  // namespace ovix
