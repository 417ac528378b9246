#pragma once
// The one order that every online step (verification, registration, token, lodgment,
// pre-fill and Medicare downloads) follows: load the library, ask the taxpayer to connect,
// lock the navigation, fill and send the request, show the reply's notice, obey its stop or
// update flag, handle the result, free the library and unlock the navigation.
#include <cstdint>
#include <functional>
#include <string>

#include "lodgment/ServerCommunication.h"

namespace ovix {

// The screen that runs the step.
class OnlineStepScreen {
 public:
  virtual ~OnlineStepScreen() = default;
  // The interview window's Next, Prev and Cancel buttons.
  virtual void SetNavigationEnabled(bool enabled) = 0;
  // The screen's "connecting" text while the request is under way.
  virtual void ShowConnectingText(bool shown) {}
};

struct OnlineStepRequest {
  // Request kind, slot 0.
  std::string kind;
  // Fills the kind's slots; slot 0 and slot 1 (the tax file number without blanks) are
  // already set and may be overwritten.
  std::function<void(TStrIPRec&)> fill;
  // Which wording the error box uses.
  bool verificationWording = true;
  // Reply slots of the information notice and of the error text for this kind.
  int noticeSlot = lodgment::ReplyNotice;
  int errorSlot = lodgment::ReplyErrorText;
  // Whether the reply's stop and update flags are obeyed (the Medicare download does not).
  bool obeyServerNotices = true;
  // Result 0.
  std::function<void()> onSuccess;
  // Any other result; true when the screen has handled it, false for the standard box.
  std::function<bool(std::int32_t result)> onFailure;
};

enum class OnlineStepOutcome {
  LibraryMissing,  // the library or its routine was not found (a box said so)
  Cancelled,       // the taxpayer did not connect, or no answer came (the taxpayer stopped
                   // waiting, the time limit passed, the reply was refused, the library was
                   // still busy): the return is as it was before the step
  NoticeEnded,     // the reply's information notice ended the step
  ServerNotice,    // a stop or update notice ended the step
  Aborted,         // saving the return failed (before the library was loaded, or after the reply)
  Succeeded,       // result 0, the success handling ran
  Failed,          // another result, reported
};

struct OnlineStepResult {
  OnlineStepOutcome outcome = OnlineStepOutcome::LibraryMissing;
  std::int32_t code = 0;  // the request's result code when it was sent
};

// Runs one online step for the screen. Reply slots are readable from the success and
// failure handlers; the library is freed when the step ends, whichever way it ends.
OnlineStepResult RunOnlineStep(OnlineStepScreen& screen, const OnlineStepRequest& step);

// The text of field 1 with every blank removed.
std::string TaxFileNumberForRequest();

}  // namespace ovix
