#pragma once
// The download of every pre-fill source in one request ("ALL"): the password, the request,
// the status of each source, and the data of the sources that have new data written into
// the return. Plain C++: the password screen of the pre-fill wizard calls DownloadAll and
// moves to the screen it names.
//
// Applying a download is all or nothing: every status and every text that would be
// written is read and checked first; then the whole download is written in one step. A
// text that does not parse, a record that cannot be written or a bad child care line
// leaves the return exactly as it was, says which data failed, and keeps the taxpayer on
// the password screen; such a download does not count as done.
#include <string>

#include "lodgment/OnlineStep.h"
#include "store/DownloadParsers.h"
#include "store/FieldStore.h"

namespace ovix {

// The password screen as the download sees it. The "connecting" text of an online step is
// its progress bar: half-way while the request is under way, full when the reply is in.
class PrefillDownloadScreen : public OnlineStepScreen {
 public:
  virtual void ShowProgress(bool shown) = 0;
  virtual void SetProgress(int percent) = 0;
  virtual void FocusPassword() {}
  void ShowConnectingText(bool shown) override { SetProgress(shown ? 50 : 100); }
};

enum class PrefillOutcome {
  PasswordMissing,     // no password typed and none kept
  PasswordInvalid,     // fewer than 16 characters
  LibraryMissing,      // the library could not be loaded (a box said so)
  Cancelled,           // the taxpayer did not connect
  NoticeEnded,         // the reply's information notice ended the download
  ServerNotice,        // a stop or update notice ended it
  Aborted,             // saving the return for the notice failed
  Refused,             // the downloaded data could not be read: nothing was written
  Downloaded,          // result 0: the new data is in the return
  TaxFileNumberError,  // result 1007 or 3052
  LockedOut,           // result 5010
  Failed,              // another result; the statuses say what happened
};

struct PrefillResult {
  PrefillOutcome outcome = PrefillOutcome::PasswordMissing;
  int code = 0;       // the result code of the request, when it was sent
  int subScreen = 0;  // the sub-screen of section 3 to show next; 0 to stay
  std::string failure;  // what could not be read (Refused)
};

// Sub-screens of the pre-fill section that a download leads to.
constexpr int PrefillSection = 3;
constexpr int DownloadStatusSubScreen = 24;
constexpr int PrefillTaxFileNumberErrorSubScreen = 20;
constexpr int PrefillLockOutSubScreen = 23;

// The password messages of the screen.
inline constexpr const char* PrefillPasswordMissingMessage =
    "You have not entered your password. Please enter before proceeding!";
inline constexpr const char* PrefillPasswordInvalidMessage = "The password you entered is invalid. Please re-enter.";
constexpr std::size_t PrefillPasswordLength = 16;
bool PasswordLongEnough(const std::string& password);

// The status every source gets when the reply carries none.
std::string UnreachableServerStatus();

// The row writer of the other income table (list 847): the payment and its dates, cut to
// the 36 characters of the description column, "O", the taxable amount in whole dollars,
// "Y", "0".
void WriteOtherIncomeRow(StringList& list, const TCentrelinkRecord& record);

// The download. `typedPassword` is the text of the password box: once connected it becomes
// the session's password (`LodgmentPassword`, in memory only; the return's closing or the
// next online session forgets it), so that neither a later download nor the lodgment asks
// for it again. With the box empty the session's password is sent.
PrefillResult DownloadAll(PrefillDownloadScreen& screen, const std::string& typedPassword);

// Writes the downloaded baby bonus claim into the return when the interview reaches it
// (installed into the return store's baby bonus step); a download that does not read is
// reported and leaves the return as it was.
void InstallBabyBonusPrePopulation();

}  // namespace ovix
