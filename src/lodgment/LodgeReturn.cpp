#include "lodgment/LodgeReturn.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>
#include <vector>

#include "lodgment/PayloadCipher.h"
#include "lodgment/ServerCommunication.h"
#include "lodgment/VrxWriter.h"
#include "calc/RecomputeAll.h"
#include "platform/Clock.h"
#include "platform/WorkFolder.h"
#include "prefill/ConnectToInternet.h"
#include "prefill/PrefillUsage.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/FormType.h"
#include "store/InterviewState.h"
#include "store/MessageBoxes.h"
#include "store/OpenReturnState.h"
#include "store/SafeFile.h"
#include "store/ServerReplies.h"
#include "store/StartupSettings.h"
#include "store/SystemInfo.h"
#include "store/Identifiers.h"

namespace ovix {

namespace lodgereturn_cpp {

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

bool Blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

// Everything that must be undone when the click ends, whichever way.
class LodgmentScope {
 public:
  LodgmentScope(LodgeScreen& screen, bool passwordTyped) : screen_(screen), passwordTyped_(passwordTyped) {}
  ~LodgmentScope() {
    DeleteLodgmentWorkFiles(true);
    if (started_) {
      screen_.ShowProgress(false);
      screen_.SetProgress(0);
      screen_.SetNavigationEnabled(true);
    }
    FreeServerLibrary();
    if (passwordTyped_ || lodged_) lodgment::WipeSecret(LodgmentPassword);
    lodgment::WipeSecret(LodgmentPayloadHex);
    lodgment::WipeSecret(LodgmentKeyHex);
  }
  void Started() { started_ = true; }
  void Lodged() { lodged_ = true; }

 private:
  LodgeScreen& screen_;
  bool passwordTyped_;
  bool started_ = false;
  bool lodged_ = false;
};

// The lodgment file written from the store: writing loads worksheet rows into the working
// fields through their setters, which must not mark the return as changed.
lodgment::LodgmentFileResult WriteLodgmentFileUnchanged() {
  const DataModifiedKept unchanged;
  return lodgment::CreateLodgmentFile();
}

// The values of the settled return that the lodgment file cannot carry whole, found before
// anything is sent.
std::vector<lodgment::OverlongValue> OverlongValuesOfSettledReturn() {
  SettleDerivedFields();
  const DataModifiedKept unchanged;
  return lodgment::BuildLodgment().overlong;
}

// Encrypts the lodgment file and the pass phrase into the two work files and keeps their
// hexadecimal texts. The pass phrase and the key live only inside this function.
void EncryptLodgment(const std::string& lodgmentFilePath) {
  std::string folderError;
  const std::string folder = platform::WorkFolder(&folderError);
  if (folder.empty()) throw ECryptoError(folderError);
  std::string plain;
  if (!ReadWholeFile(lodgmentFilePath, plain)) throw ECryptoError("Cannot open file \"" + lodgmentFilePath + "\"");

  std::string passPhrase = lodgment::BuildPassPhrase(VerifiedTFN, platform::clock().Now(), GetFieldStr(27));
  lodgment::CipherKey key = lodgment::DeriveCipherKey(passPhrase);
  std::string payload;
  std::string keyBlock;
  try {
    payload = lodgment::EncryptPayload(plain, key);
    const lodgment::RsaPublicKey publicKey = lodgment::LoadTokenPublicKey(TokenPublicKey);
    keyBlock = lodgment::EncryptWithPublicKey(passPhrase, publicKey);
  } catch (...) {
    lodgment::WipeSecret(passPhrase);
    key.fill(0);
    lodgment::WipeSecret(plain);
    throw;
  }
  lodgment::WipeSecret(passPhrase);
  key.fill(0);
  lodgment::WipeSecret(plain);

  std::string error;
  if (!WriteFileReplacing(folder + EncryptedLodgmentFileName, payload, error) ||
      !WriteFileReplacing(folder + EncryptedPassPhraseFileName, keyBlock, error))
    throw ECryptoError(error);
  LodgmentPayloadHex = lodgment::HexText(payload);
  LodgmentKeyHex = lodgment::HexText(keyBlock);
}

void FillLodgmentRequest(TStrIPRec& r, const LodgeScreen& screen) {
  r[lodgment::SlotKind] = "LODGEMENT";
  r[lodgment::SlotTFN] = TaxFileNumberForRequest();
  r[2] = GetFieldStr(576);
  r[3] = GetFieldStr(7);
  r[4] = dates::DateToStr(platform::Today());
  r[5] = GetFieldStr(27);
  r[6] = std::to_string(LodgmentPayloadHex.size());
  r[7] = LodgmentToken;
  r[8] = ProgramFileVersion();
  r[9] = LodgmentTokenCheck;
  r[10] = FormType == 11 ? "SS" : "SI";
  r[11] = GetFieldStr(15);
  r[12] = LodgmentPayloadHex;
  r[13] = LodgmentKeyHex;
  r[14] = SystemInformationText(screen.Screen());
  r[15] = PrefillUsageRecords();
}

// The error text of a failed request: reply slot 10, or the code and reply slot 24.
std::string ReplyErrorText(std::int32_t code) {
  const std::string text = ServerReplySlot(lodgment::ReplyErrorText);
  if (!Blank(text)) return text;
  std::string out = std::to_string(code) + "|";
  const std::string detail = ServerReplySlot(lodgment::ReplyErrorDetail);
  if (!Blank(detail)) out += detail;
  return out;
}

}  // namespace lodgereturn_cpp


void DeleteLodgmentWorkFiles(bool lodgmentFileToo) {
  const std::string folder = platform::WorkFolder();
  if (folder.empty()) return;
  for (const char* name : LodgmentWorkFileNames) std::remove((folder + name).c_str());
  if (lodgmentFileToo) std::remove((folder + lodgment::LodgmentFileName()).c_str());
}

bool ReturnIsLodged() {
  if (GetFieldStr(LodgmentErrorField) == LodgedMarker) {
    ClearField(LodgmentErrorField);
    SetFieldStr(LodgedMarkerField, LodgedMarker);
  }
  return IsNotNull(ReceiptNumberField) && IsNotNull(ReceiptDateField) && IsNotNull(ReceiptTimeField) &&
         GetFieldStr(LodgedMarkerField) == LodgedMarker;
}

std::string SystemInformationText(const ScreenFacts& s) {
  std::string out = "SI|";
  if (VisionImpairedMode) out += "Vision|";
  out += "X=" + std::to_string(s.width) + "|Y=" + std::to_string(s.height) + "|";
  out += "Depth=" + std::to_string(s.depth) + "|";
  out += "DPIX=" + std::to_string(s.dpiX) + "|";
  out += "DPIY=" + std::to_string(s.dpiY) + "|";
  out += "Caption=" + std::to_string(s.captionHeight) + "|";
  out += "Windows=" + WindowsVersionText + "|";
  out += "Mem=" + PhysicalMemoryText + "|";
  return out;
}

LodgeResult LodgeReturn(LodgeScreen& screen, const std::string& typedPassword) {
  LodgeResult result;
  // 1. A lodged return is only lodged again on Fiscora's request.
  if (ReturnIsLodged() &&
      AppMessageDlg(RelodgeQuestion, mtConfirmation, mbsYesNo) != platform::MsgResult::Yes) {
    result.outcome = LodgeOutcome::Declined;
    return result;
  }
  // 2. Nothing of an earlier attempt may be sent.
  DeleteLodgmentWorkFiles(true);

  // 3. The password: the one kept from this session's registration, or the typed one.
  const bool passwordTyped = LodgmentPassword.empty();
  if (passwordTyped) {
    if (typedPassword.empty() || typedPassword.size() < 16) {
      const bool missing = typedPassword.empty();
      AppMessageDlg(missing ? PasswordMissingMessage : PasswordInvalidMessage, mtError, mbsOK);
      screen.FocusPassword();
      result.outcome = missing ? LodgeOutcome::PasswordMissing : LodgeOutcome::PasswordInvalid;
      return result;
    }
    LodgmentPassword = UpperCase(typedPassword);
  }

  // 4. The library and the connection.
  if (LoadServerLibrary() != 0) {
    if (passwordTyped) lodgment::WipeSecret(LodgmentPassword);
    result.outcome = LodgeOutcome::LibraryMissing;
    return result;
  }
  lodgereturn_cpp::LodgmentScope scope(screen, passwordTyped);
  // What the lodgment changes before its answers come (the derived fields it settles among
  // it), put back when it stops before sending or when an answer does not come.
  TOpenReturnSnapshot before;
  before.Take();
  auto noAnswer = [&](std::int32_t sent, const char* kind) {
    if (!NoAnswer(sent)) return false;
    before.Restore();
    ReportNoAnswer(sent, kind);
    result.outcome = LodgeOutcome::Cancelled;
    return true;
  };
  // A value the lodgment cannot carry whole stops it before anything is sent, and the
  // return is left as it was: nothing is cut.
  if (const auto overlong = lodgereturn_cpp::OverlongValuesOfSettledReturn(); !overlong.empty()) {
    const std::vector<std::string> where =
        lodgment::WhereEntered(overlong, [&screen](int screenId) { return screen.NavigatorEntry(screenId); });
    before.Restore();
    AppMessageDlg(lodgment::OverlongValuesMessage(overlong, where), mtError, mbsOK);
    result.outcome = LodgeOutcome::NotSent;
    return result;
  }
  if (!AskToConnect()) {
    before.Restore();
    result.outcome = LodgeOutcome::Cancelled;
    return result;
  }

  // 5. The token request.
  screen.ShowProgress(true);
  screen.SetNavigationEnabled(false);
  scope.Started();
  ClearServerRecords();
  TStrIPRec& request = *ServerRequest;
  request[lodgment::SlotKind] = "GETTOKEN";
  request[lodgment::SlotTFN] = TaxFileNumberForRequest();
  FillTokenRequest(request);
  screen.SetProgress(5);
  std::int32_t code = SendServerRequest(TaxFileNumberForRequest());
  result.code = code;
  screen.SetProgress(25);
  if (noAnswer(code, "GETTOKEN")) return result;

  // 6.-8. The reply's notices, then its result.
  const std::string notice = ServerReplySlot(lodgment::ReplyNotice);
  if (!lodgereturn_cpp::Blank(notice) && !ShowServerReply(notice)) {
    result.outcome = LodgeOutcome::NoticeEnded;
    return result;
  }
  if (HandleServerNotice()) {
    result.outcome = LodgeOutcome::NoticeEnded;
    return result;
  }
  if (code != 0) {
    std::string composed;
    ShowServerError(lodgereturn_cpp::ReplyErrorText(code), false, composed);
    result.outcome = LodgeOutcome::TokenRefused;
    return result;
  }

  // 9.-10. The lodgment file and its encryption.
  KeepTokenReply();
  // What is lodged is what a further recompute would leave unchanged.
  SettleDerivedFields();
  try {
    const lodgment::LodgmentFileResult file = lodgereturn_cpp::WriteLodgmentFileUnchanged();
    if (!file.ok) throw ECryptoError(file.error);
    screen.SetProgress(35);
    lodgereturn_cpp::EncryptLodgment(file.path);
  } catch (const std::exception& e) {
    AppMessageDlg(e.what(), mtError, mbsOK);
    result.outcome = LodgeOutcome::NotSent;
    return result;
  }
  screen.SetProgress(50);

  // 11. The lodgment request.
  ClearServerRecords();
  lodgereturn_cpp::FillLodgmentRequest(*ServerRequest, screen);
  screen.SetProgress(60);
  code = SendServerRequest(TaxFileNumberForRequest());
  result.code = code;
  screen.SetProgress(100);
  if (noAnswer(code, "LODGEMENT")) return result;

  // 12.-13. The notices and the result.
  if (HandleServerNotice()) {
    result.outcome = LodgeOutcome::NoticeEnded;
    return result;
  }
  if (code == 0) {
    KeepLodgmentReply();
    // The receipt as the Fiscora gave it, a part that is no text as the note that says so: the
    // return is lodged all the same.
    SetFieldToReplyText(ReceiptNumberField, ReceiptNumber);
    SetFieldToReplyText(LodgmentTokenField, LodgmentToken);
    SetFieldToReplyText(ReceiptDateField, ReceiptDate);
    SetFieldToReplyText(ReceiptTimeField, ReceiptTime);
    // The lodged marker, so that a later click asks the re-lodge question.
    SetFieldStr(LodgedMarkerField, LodgedMarker);
    scope.Lodged();
    result.outcome = LodgeOutcome::Lodged;
    result.subScreen = ConfirmationSubScreen;
    try {
      serverHost().SaveReturn();
    } catch (const EAbort&) {
      // The save's own box has said why the file could not take the receipt.
    } catch (const std::exception& e) {
      AppMessageDlg(e.what(), mtError, mbsOK);
    }
    serverHost().ShowScreen(InterviewSection, ConfirmationSubScreen);
    return result;
  }
  if (code == 1) {
    result.outcome = LodgeOutcome::Unanswered;
    return result;
  }
  ClearField(LodgmentErrorField);
  std::string composed;
  ShowServerError(ServerReplySlot(lodgment::ReplyErrorText), false, composed);
  SetFieldStr(LodgmentErrorField, composed);
  result.outcome = LodgeOutcome::Refused;
  result.subScreen = (code == 3001 || code == 3002)   ? TaxFileNumberErrorSubScreen
                     : (code == 3003 || code == 3004) ? PreviousLodgmentSubScreen
                                                      : LodgmentErrorSubScreen;
  serverHost().ShowScreen(InterviewSection, result.subScreen);
  return result;
}

}  // namespace ovix
