/*
 * Runs one exchange with the server from loading its library to freeing it, and turns each way it
 * can end into an OnlineStepOutcome. RunOnlineStep works on the global request and reply records,
 * which exist only between a successful LoadServerLibrary and the destructor of StepGuard, so the
 * step's callbacks must read reply slots while they run. Early returns rely on that guard for
 * cleaning up.
 */
#include "lodgment/OnlineStep.h"

#include <exception>

#include "prefill/ConnectToInternet.h"
#include "store/FieldStore.h"
#include "store/OpenReturnState.h"
#include "store/ServerReplies.h"

namespace ovix {

namespace onlinestep_cpp {

// Control characters count as blank too. The cast keeps bytes from 0x80 up from comparing as
// negative and passing for blanks.
bool BlankAfterTrim(const std::string& s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) > ' ') return false;
  return true;
}

// Gives the buttons back and releases the library however the step ends.
class StepGuard {
 public:
  explicit StepGuard(OnlineStepScreen& screen) : screen_(screen) {}
  ~StepGuard() {
    if (connecting_) screen_.ShowConnectingText(false);
    FreeServerLibrary();
    if (locked_) screen_.SetNavigationEnabled(true);
  }
  void Lock() {
    screen_.SetNavigationEnabled(false);
    locked_ = true;
  }
  void Connecting(bool shown) {
    screen_.ShowConnectingText(shown);
    connecting_ = shown;
  }

 private:
  OnlineStepScreen& screen_;
  bool locked_ = false;
  bool connecting_ = false;
};

}  // namespace onlinestep_cpp

std::string TaxFileNumberForRequest() {
  std::string out;
  for (char c : GetFieldStr(1))
    if (c != ' ') out += c;
  return out;
}

OnlineStepResult RunOnlineStep(OnlineStepScreen& screen, const OnlineStepRequest& step) {
  OnlineStepResult r;
  // Codes 1, 2 and 5 share the default. The guard is created only after code 0, since the other
  // codes leave no library loaded.
  switch (LoadServerLibrary()) {
    case 0: break;
    case 3: r.outcome = OnlineStepOutcome::Aborted; return r;
    case 4: r.outcome = OnlineStepOutcome::Cancelled; return r;
    default: r.outcome = OnlineStepOutcome::LibraryMissing; return r;
  }
  onlinestep_cpp::StepGuard guard(screen);
  // What the step may change before its answer comes, put back when none comes.
  TOpenReturnSnapshot before;
  before.Take();
  if (!AskToConnect()) {
    r.outcome = OnlineStepOutcome::Cancelled;
    return r;
  }
  guard.Lock();

  ClearServerRecords();
  const std::string tfn = TaxFileNumberForRequest();
  (*ServerRequest)[lodgment::SlotKind] = step.kind;
  (*ServerRequest)[lodgment::SlotTFN] = tfn;
  if (step.fill) step.fill(*ServerRequest);

  guard.Connecting(true);
  // On result 0 the number in the reply is compared with this one, not with slot 1, which fill may
  // have overwritten.
  r.code = SendServerRequest(tfn);
  guard.Connecting(false);
  if (NoAnswer(r.code)) {
    before.Restore();
    ReportNoAnswer(r.code, step.kind);
    r.outcome = OnlineStepOutcome::Cancelled;
    return r;
  }

  const std::string notice = ServerReplySlot(step.noticeSlot);
  // The notice comes before the result is looked at, so even result 0 can end here without
  // onSuccess.
  if (!onlinestep_cpp::BlankAfterTrim(notice) && !ShowServerReply(notice)) {
    r.outcome = OnlineStepOutcome::NoticeEnded;
    return r;
  }
  if (step.obeyServerNotices) {
    try {
      if (HandleServerNotice()) {
        r.outcome = OnlineStepOutcome::ServerNotice;
        return r;
      }
    } catch (const std::exception&) {
      // The save has told the taxpayer what went wrong.
      r.outcome = OnlineStepOutcome::Aborted;
      return r;
    }
  }

  if (r.code == 0) {
    if (step.onSuccess) step.onSuccess();
    r.outcome = OnlineStepOutcome::Succeeded;
    return r;
  }
  r.outcome = OnlineStepOutcome::Failed;
  if (step.onFailure && step.onFailure(r.code)) return r;
  std::string text = ServerReplySlot(step.errorSlot);
  if (onlinestep_cpp::BlankAfterTrim(text)) {
    // Result 7 with the detail "abc" gives "7|abc"; without a detail it gives "7|".
    text = std::to_string(r.code) + "|";
    const std::string detail = ServerReplySlot(lodgment::ReplyErrorDetail);
    if (!onlinestep_cpp::BlankAfterTrim(detail)) text += detail;
  }
  std::string composed;
  ShowServerError(text, step.verificationWording, composed);
  return r;
}

}  // namespace ovix
