#include "prefill/PrefillDownload.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

#include "checking/SettledReturn.h"
#include "lodgment/PayloadCipher.h"
#include "lodgment/ServerCommunication.h"
#include "platform/Clock.h"
#include "prefill/ChildCareDownload.h"
#include "prefill/PrePopulator.h"
#include "prefill/PrefillUsage.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/MessageBoxes.h"
#include "store/OpenReturnState.h"
#include "store/ReviewList.h"
#include "store/ServerReplies.h"
#include "store/Utilities.h"

namespace ovix {

namespace prefilldownload_cpp {

// Reply slots of the "ALL" request.
constexpr int NoticeSlot = 2;
constexpr int StatusesPresentSlot = 18;

struct TSourceSlots {
  const char* code;
  const char* name;  // as the failure message names the data
  int statusSlot;
  int dataSlot;
  int referenceSlot;
};
// In the order the statuses are recorded.
constexpr TSourceSlots Sources[] = {
    {"CCR", "child care details", 4, 3, 18},
    {"CL", "Centrelink, DEST and DVA payments", 17, 13, 22},
    {"BI", "bank interest", 6, 5, 19},
    {"MFD", "managed fund distributions", 8, 7, 20},
    {"SD", "share dividends", 10, 9, 21},
    {"BB", "baby bonus details", 12, 11, 23},
};
// The Centrelink texts: item 5, item 6, item 22 and the payments reported at no item.
constexpr int CentrelinkAllowancesSlot = 13, CentrelinkPensionsSlot = 14, CentrelinkNoItemSlot = 15,
              CentrelinkOtherIncomeSlot = 16;

bool Blank(const std::string& s) { return Trim(s).empty(); }

// What failed while a download was read or written, named for the taxpayer.
class EDownloadRefused : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs a step and names the data it was working on when it fails.
template <class Step>
void Naming(const char* what, Step step) {
  try {
    step();
  } catch (const EDownloadRefused&) {
    throw;
  } catch (const std::exception& e) {
    // The reason may quote a line of the download: cut, as any reply text shown.
    throw EDownloadRefused(std::string("The downloaded ") + what + " could not be read.\r\n" +
                           ReplyTextForDisplay(e.what()));
  }
}

// The reply as the download reads it: every slot it uses, the data texts trimmed.
struct TReply {
  std::string slot[24];
  std::string Status(const TSourceSlots& s) const {
    return Blank(slot[StatusesPresentSlot]) ? UnreachableServerStatus() : Trim(slot[s.statusSlot]);
  }
};

TReply ReadReply() {
  TReply r;
  for (int i = 0; i < 24; ++i) r.slot[i] = ServerReplySlot(i);
  for (int i : {3, 5, 7, 9, 11, 13, 14, 15, 16}) r.slot[i] = Trim(r.slot[i]);
  return r;
}

// The lines of a downloaded text as a list field.
void SetLines(int field, const std::string& text) {
  ResetFieldAs(field, dtList);
  SetFieldLst(field, std::make_unique<StringList>(downloadparsers::SplitLines(text)));
}

// A source's status tells the rows its download repeated, each written once.
void TellRepeats(const char* code, const TRepeatedRows& repeats) {
  if (repeats.empty()) return;
  const TPrefillSource* s = SourceByCode(code);
  const std::string status = GetFieldStr(s->textField);
  const std::size_t room = MaxTextLength - std::min(MaxTextLength, status.size() + 1);
  SetFieldStr(s->textField, status + " " + downloadparsers::RepeatedRowsNote(repeats, room));
}

void NoData(const char* code) {
  if (const TPrefillSource* s = SourceByCode(code)) SetFieldStr(s->textField, NoDataAvailableMessage);
}

// Reads everything the download would write, writing nothing (the emergency payment flag
// of the Centrelink parser aside, which the caller's snapshot puts back).
void CheckDownload(const TReply& reply, int code) {
  std::string newData;  // the codes of the sources whose data is new
  for (const TSourceSlots& s : Sources) {
    const TPrefillSource* source = SourceByCode(s.code);
    Naming((std::string("status of the ") + s.name).c_str(), [&] {
      if (TPrePopulator::WorkOutStatus(reply.Status(s), s.code, GetFieldStr(source->dateField)).newData)
        newData += std::string("|") + s.code + "|";
    });
  }
  auto isNew = [&](const char* c) { return newData.find(std::string("|") + c + "|") != std::string::npos; };
  if (isNew("BB") && !reply.slot[11].empty())
    Naming("baby bonus details", [&] { TPrePopulator::CheckBabyBonus(reply.slot[11]); });
  if (code != 0) return;
  if (isNew("SD")) Naming("share dividends", [&] { TPrePopulator::CheckShares(reply.slot[9]); });
  if (isNew("BI")) Naming("bank interest", [&] { TPrePopulator::CheckBankInterest(reply.slot[5]); });
  if (isNew("MFD")) Naming("managed fund distributions", [&] { TPrePopulator::CheckManagedFunds(reply.slot[7]); });
  if (isNew("CL")) {
    for (int slot : {CentrelinkAllowancesSlot, CentrelinkPensionsSlot, CentrelinkOtherIncomeSlot, CentrelinkNoItemSlot})
      Naming("Centrelink, DEST and DVA payments", [&] { TPrePopulator::CheckCentrelink(reply.slot[slot]); });
  }
}

// Writes the download, in the fixed order of its steps.
void WriteDownload(const TReply& reply, int code, const std::string& now) {
  // The kind of the last request, kept with the download it brought.
  SetFieldStr(1492, "ALL");
  for (int field : {2146, 2151, 2197, 2228, 2212}) SetFieldStr(field, now);
  for (const TSourceSlots& s : Sources) TPrePopulator::SourceFieldNumbers(reply.Status(s), s.code);

  // The baby bonus text is kept whatever the result; the claim screens write it later.
  if (FieldChecked(2234)) {
    const std::string& text = reply.slot[11];
    SetFieldStr(2243, reply.slot[23]);
    SetLines(2226, text);
    SetFieldStr(2225, text);
    SetFieldStr(2227, now);
    MarkForReview("TQBB_01");
    if (text.empty()) NoData("BB");
  }
  if (code != 0) return;

  SetFieldStr(2180, "1");
  VerifiedTFN = reply.slot[1];
  if (FieldChecked(2233)) {
    const std::string& text = reply.slot[3];
    SetFieldStr(2239, reply.slot[18]);
    SetFieldStr(2083, "1");
    MarkForReview("TfmEditCCB");
    if (text.empty()) NoData("CCR");
    if (text != GetFieldFirstLine(2081) || FieldChecked(2106)) {
      SetFieldFirstLine(2081, text);
      SetFieldChecked(2236);
      Naming("child care details", [] { TellRepeats("CCR", ParseChildCareDownload()); });
    }
  }
  if (FieldChecked(2232)) {
    const std::string& text = reply.slot[9];
    SetFieldStr(2241, reply.slot[21]);
    SetLines(2195, text);
    SetFieldStr(2193, text);
    SetFieldStr(2196, now);
    Naming("share dividends", [&] { TellRepeats("SD", TPrePopulator::PopulateShares(508, text)); });
    MarkForReview("TQ17_02");
    SetFieldStr(2194, "true");
    if (text.empty()) NoData("SD");
  }
  if (FieldChecked(2230)) {
    const std::string& text = reply.slot[5];
    SetFieldStr(2240, reply.slot[19]);
    SetLines(2144, text);
    SetFieldStr(2142, text);
    SetFieldStr(2145, now);
    Naming("bank interest", [&] { TellRepeats("BI", TPrePopulator::PopulateBankInterest(409, text)); });
    MarkForReview("TQ09_02");
    SetFieldStr(2143, "true");
    if (text.empty()) NoData("BI");
  }
  if (FieldChecked(2231)) {
    const std::string& text = reply.slot[7];
    SetFieldStr(2242, reply.slot[20]);
    SetLines(2149, text);
    SetFieldStr(2147, text);
    SetFieldStr(2150, now);
    Naming("managed fund distributions", [&] { TellRepeats("MFD", TPrePopulator::PopulateManagedFunds(text)); });
    SetFieldStr(2148, "true");
    if (text.empty()) NoData("MFD");
  }
  if (FieldChecked(2229)) {
    const std::string& allowances = reply.slot[CentrelinkAllowancesSlot];
    const std::string& pensions = reply.slot[CentrelinkPensionsSlot];
    const std::string& other = reply.slot[CentrelinkOtherIncomeSlot];
    const std::string& noItem = reply.slot[CentrelinkNoItemSlot];
    SetFieldCheckState(EmergencyPaymentField, false);
    SetFieldStr(2238, reply.slot[22]);
    SetLines(2029, allowances);
    SetLines(2030, pensions);
    SetLines(2278, other);
    SetLines(2033, noItem);
    SetFieldStr(2026, "1");
    SetFieldStr(2034, now);
    Naming("Centrelink, DEST and DVA payments", [&] {
      TRepeatedRows repeats;
      const auto collect = [&repeats](const TRepeatedRows& more) {
        repeats.insert(repeats.end(), more.begin(), more.end());
      };
      if (!allowances.empty()) {
        collect(TPrePopulator::PopulateCentrelink(401, 5, nullptr, allowances));
        MarkForReview("TQ01_03");
        SetFieldStr(2027, "true");
      }
      if (!pensions.empty()) {
        collect(TPrePopulator::PopulateCentrelink(402, 5, nullptr, pensions));
        MarkForReview("TQ02_02");
        SetFieldStr(2028, "true");
      }
      if (!other.empty()) {
        collect(TPrePopulator::PopulateCentrelink(847, 5, WriteOtherIncomeRow, other));
        MarkForReview("TQ19_02");
        MarkForReview("TQ19_10");
        SetFieldStr(2277, "true");
      }
      // Read for its emergency payments only.
      TCentrelinkDownloadParser outsideItems(noItem);
      TellRepeats("CL", repeats);
    });
    if (allowances.empty() && pensions.empty() && other.empty() && noItem.empty()) NoData("CL");
  }
}

int SubScreenOf(int code) {
  if (code == 0) return DownloadStatusSubScreen;
  if (code == 1007 || code == 3052) return PrefillTaxFileNumberErrorSubScreen;
  if (code == 5010) return PrefillLockOutSubScreen;
  return DownloadStatusSubScreen;
}

PrefillOutcome OutcomeOf(int code) {
  if (code == 0) return PrefillOutcome::Downloaded;
  if (code == 1007 || code == 3052) return PrefillOutcome::TaxFileNumberError;
  if (code == 5010) return PrefillOutcome::LockedOut;
  return PrefillOutcome::Failed;
}

// Reads, checks and writes the reply of a sent request; on any failure the return comes
// back whole and the taxpayer is told what could not be read.
void ApplyReply(int code, PrefillResult& result) {
  const TReply reply = ReadReply();
  const std::string now = dates::FormatDateTime("c", platform::clock().Now());
  TOpenReturnSnapshot before;
  before.Take();
  const std::string verifiedBefore = VerifiedTFN;
  try {
    CheckDownload(reply, code);
    WriteDownload(reply, code, now);
    SettleReturnWrittenOutsideScreens();
  } catch (const std::exception& e) {
    before.Restore();
    VerifiedTFN = verifiedBefore;
    result.outcome = PrefillOutcome::Refused;
    result.subScreen = 0;
    result.failure = e.what();
    AppMessageDlg(result.failure + "\r\n\r\nNothing of this download was written into your return. Please try again "
                  "later; if the problem persists, call the Ovix help desk on " + HelpDeskPhone() + ".",
                  mtError, mbsOK);
    return;
  }
  if (code != 0 && code != 1007 && code != 3052 && code != 5010) {
    ClearField(1491);
    ClearField(1493);
  }
  result.outcome = OutcomeOf(code);
  result.subScreen = SubScreenOf(code);
}

}  // namespace prefilldownload_cpp

bool PasswordLongEnough(const std::string& password) { return password.size() >= PrefillPasswordLength; }

std::string UnreachableServerStatus() {
  return "1030|Download failed. Unable to connect to Ovix server. See code 1030 in the troubleshooting guide of the "
         "help file for possible reasons. If the problem persists contact the Ovix IT help desk on " +
         HelpDeskPhone() + ".|No Date";
}

void WriteOtherIncomeRow(StringList& list, const TCentrelinkRecord& r) {
  // The lodgment's usage record looks the row up by the same key.
  list.insert(list.end(), {OtherIncomeRowKey(r), "O", IntToStr(r.Taxable.WholeUnits()), "Y", "0"});
}

PrefillResult DownloadAll(PrefillDownloadScreen& screen, const std::string& typedPassword) {
  using namespace prefilldownload_cpp;
  PrefillResult result;
  // 1. A password: the session's, or one typed now.
  if (LodgmentPassword.empty() && !PasswordLongEnough(typedPassword)) {
    const bool missing = typedPassword.empty();
    AppMessageDlg(missing ? PrefillPasswordMissingMessage : PrefillPasswordInvalidMessage, mtError, mbsOK);
    screen.FocusPassword();
    result.outcome = missing ? PrefillOutcome::PasswordMissing : PrefillOutcome::PasswordInvalid;
    return result;
  }

  // 2.-12. The request, the reply and what it brings.
  OnlineStepRequest step;
  step.kind = "ALL";
  step.verificationWording = false;
  step.noticeSlot = NoticeSlot;
  step.fill = [&typedPassword, &screen](TStrIPRec& r) {
    // Connected: a password typed now is the session's from here on (in memory only, until
    // the return is closed or a new online session starts), so that it is not asked again.
    if (!typedPassword.empty()) {
      lodgment::WipeSecret(LodgmentPassword);
      LodgmentPassword = UpperCase(typedPassword);
    }
    screen.ShowProgress(true);
    screen.SetProgress(0);
    r[2].clear();
    r[3] = LodgmentPassword;
  };
  step.onSuccess = [&result] { ApplyReply(0, result); };
  step.onFailure = [&result](std::int32_t code) {
    ApplyReply(code, result);
    return true;
  };
  const OnlineStepResult sent = RunOnlineStep(screen, step);
  screen.ShowProgress(false);
  screen.SetProgress(0);
  switch (sent.outcome) {
    case OnlineStepOutcome::LibraryMissing: result.outcome = PrefillOutcome::LibraryMissing; break;
    case OnlineStepOutcome::Cancelled: result.outcome = PrefillOutcome::Cancelled; break;
    case OnlineStepOutcome::NoticeEnded: result.outcome = PrefillOutcome::NoticeEnded; break;
    case OnlineStepOutcome::ServerNotice: result.outcome = PrefillOutcome::ServerNotice; break;
    case OnlineStepOutcome::Aborted: result.outcome = PrefillOutcome::Aborted; break;
    case OnlineStepOutcome::Succeeded:
    case OnlineStepOutcome::Failed: break;
  }
  result.code = sent.code;
  return result;
}

void InstallBabyBonusPrePopulation() {
  SetPopulateBabyBonusHandler([](const std::string& keptText) {
    // The downloaded lines, whole; the text field holds at most 255 characters of them.
    std::string text;
    if (const StringList* lines = GetFieldLst(2226); lines && !lines->empty()) {
      for (const std::string& line : *lines) text += line + "\r\n";
    } else {
      text = keptText;
    }
    TOpenReturnSnapshot before;
    before.Take();
    try {
      TPrePopulator::PopulateBabyBonus(1493, text);
      SettleReturnWrittenOutsideScreens();
    } catch (const std::exception& e) {
      before.Restore();
      AppMessageDlg(std::string("The downloaded baby bonus details could not be read, so they were not written into "
                                "your claim.\r\n") + ReplyTextForDisplay(e.what()),
                    mtError, mbsOK);
    }
  });
}

}  // namespace ovix
