#include "lodgment/ServerCommunication.h"

#include <dlfcn.h>
#include <openssl/crypto.h>
#include <unistd.h>

#include <cstring>
#include <exception>
#include <vector>

#include "lodgment/PayloadCipher.h"
#include "platform/LibraryFolder.h"
#include "platform/Settings.h"
#include "store/FieldStore.h"
#include "store/Identifiers.h"
#include "store/InterviewState.h"
#include "store/ReturnFile.h"
#include "store/MessageBoxes.h"
#include "store/ServerReplies.h"

#ifndef OVIX_PROGRAM_VERSION
#define OVIX_PROGRAM_VERSION "7.0.0"
#endif

namespace ovix {

namespace servercommunication_cpp {

// The one empty text that unset reply slots point at.
const char EmptyReplyText[1] = {0};

// Without an interview window: saves to the open file and sets the interview position.
class StoreHost final : public ServerHost {
 public:
  void SaveReturn() override {
    if (!DataFileName.empty()) SaveReturnFile(DataFileName);
  }
  void ShowScreen(int section, int subScreen) override {
    InterviewSection = section;
    InterviewSubScreen = subScreen;
  }
};
StoreHost DefaultHost;
ServerHost* InstalledHost = nullptr;

std::string WithoutBlanks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}


}  // namespace servercommunication_cpp

void* ServerLibrary = nullptr;
lodgment::GetLodgementDetailsFn ServerRoutine = nullptr;
TStrIPRec* ServerRequest = nullptr;
TServerReply* ServerReply = nullptr;

std::string VerifiedTFN;
std::string FirstTimeLodgerFlag;
bool IsFirstTimeLodger = false;
std::string PasswordsIssued;
std::string LodgmentPassword;
std::string RegistrationReference;
std::string LodgmentToken;
std::string TokenPublicKey;
std::string LodgmentTokenCheck;
std::string LodgmentPayloadHex;
std::string LodgmentKeyHex;
std::string ReceiptNumber;
std::string ReceiptDate;
std::string ReceiptTime;
std::string MedicareDownloadPassword;
std::array<std::string, BabyBonusSessionValueCount> BabyBonusSessionValues;

ServerHost& serverHost() {
  return servercommunication_cpp::InstalledHost ? *servercommunication_cpp::InstalledHost
                                                : servercommunication_cpp::DefaultHost;
}

void InstallServerHost(ServerHost* host) { servercommunication_cpp::InstalledHost = host; }

std::string ServerLibraryPath() {
  const std::string configured = platform::settings().ReadString(ServerLibrarySetting);
  if (!configured.empty()) return configured;
  return platform::LibraryFolder() + "KQLM10.DLL";
}

std::string ProgramFileVersion() { return OVIX_PROGRAM_VERSION; }

int LoadServerLibrary() {
  FreeServerLibrary();
  const std::string path = ServerLibraryPath();
  // Only an absolute path is loaded: never a search through the library path or the
  // current folder.
  void* handle = nullptr;
  if (!path.empty() && path.front() == '/') handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    AppMessageDlg(
        "An error has occurred during the security initialisation process\r\n\r\n"
        "The file KQLM10.DLL cannot be located",
        mtError, mbsOK);
    return 1;
  }
  void* routine = ::dlsym(handle, lodgment::ServerRoutineName);
  if (!routine) {
    ::dlclose(handle);
    AppMessageDlg(
        "An error has occurred during the security initialisation process\r\n\r\n"
        "The routine GETLODGEMENTDETAILS cannot be located",
        mtError, mbsOK);
    return 2;
  }
  ServerLibrary = handle;
  ServerRoutine = reinterpret_cast<lodgment::GetLodgementDetailsFn>(routine);
  ServerRequest = new TStrIPRec();
  ServerReply = new TServerReply();
  ServerReply->fill(servercommunication_cpp::EmptyReplyText);
  return 0;
}

void ClearServerRecords() {
  // The request may hold the lodgment password and the payload: wiped, not just dropped.
  if (ServerRequest)
    for (auto& s : ServerRequest->texts) lodgment::WipeSecret(s);
  if (ServerReply) ServerReply->fill(servercommunication_cpp::EmptyReplyText);
}

void ResetServerSession() {
  ClearServerRecords();
  for (std::string* v : {&VerifiedTFN, &FirstTimeLodgerFlag, &PasswordsIssued, &LodgmentPassword,
                         &RegistrationReference, &LodgmentToken, &TokenPublicKey, &LodgmentTokenCheck,
                         &LodgmentPayloadHex, &LodgmentKeyHex, &ReceiptNumber, &ReceiptDate, &ReceiptTime,
                         &MedicareDownloadPassword})
    lodgment::WipeSecret(*v);
  for (auto& v : BabyBonusSessionValues) v.clear();
  IsFirstTimeLodger = false;
}

std::int32_t SendServerRequest(const std::string& tfn) {
  if (!ServerLibrary || !ServerRoutine || !ServerRequest || !ServerReply) return lodgment::ResultCallFailed;
  (*ServerRequest)[lodgment::SlotProgramVersion] = ProgramFileVersion();
  (*ServerRequest)[lodgment::SlotApplicationId] = lodgment::ApplicationId;

  // The library gets its own copies of the texts, so nothing it does can reach our strings.
  std::vector<std::vector<char>> texts(lodgment::ServerSlotCount);
  std::array<char*, lodgment::ServerSlotCount> request{};
  for (int i = 0; i < lodgment::ServerSlotCount; ++i) {
    const std::string& s = (*ServerRequest)[i];
    if (s.empty()) continue;
    texts[i].assign(s.begin(), s.end());
    texts[i].push_back('\0');
    request[i] = texts[i].data();
  }

  std::int32_t result = 0;
  serverHost().SetBusyCursor(true);
  try {
    result = ServerRoutine(request.data(), ServerReply->data());
  } catch (...) {
    result = lodgment::ResultCallFailed;
  }
  serverHost().SetBusyCursor(false);
  for (auto& t : texts)
    if (!t.empty()) OPENSSL_cleanse(t.data(), t.size());
  if (result == 0 &&
      servercommunication_cpp::WithoutBlanks(ServerReplySlot(lodgment::ReplyTFN)) !=
          servercommunication_cpp::WithoutBlanks(tfn))
    result = lodgment::ResultOtherTFN;
  return result;
}

bool HandleServerNotice() {
  if (ServerReplySlot(lodgment::ReplyStopFlag) == "True") {
    std::string composed;
    ShowServerError(ServerReplySlot(lodgment::ReplyUpdateText), false, composed);
    return true;
  }
  serverHost().SaveReturn();
  std::string flag = ServerReplySlot(lodgment::ReplyUpdateFlag);
  for (char& c : flag)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (flag == "TRUE") {
    SetFieldStr(UpdateNoticeField, ServerReplySlot(lodgment::ReplyUpdateText));
    serverHost().ShowScreen(0, 52);
    return true;
  }
  return false;
}

void FreeServerLibrary() {
  if (ServerRequest)
    for (auto& s : ServerRequest->texts) lodgment::WipeSecret(s);
  delete ServerRequest;
  ServerRequest = nullptr;
  delete ServerReply;
  ServerReply = nullptr;
  ServerRoutine = nullptr;
  if (ServerLibrary) ::dlclose(ServerLibrary);
  ServerLibrary = nullptr;
}

void FillVerificationRequest(TStrIPRec& request) { request[2] = RequestYear; }

void KeepVerificationReply() {
  VerifiedTFN = ServerReplySlot(1);
  FirstTimeLodgerFlag = ServerReplySlot(2) == "True" ? "Y" : "N";
  IsFirstTimeLodger = FirstTimeLodgerFlag == "Y";
  PasswordsIssued = ServerReplySlot(3);
}

void FillRegistrationRequest(TStrIPRec& request, const TRegistrationDetails& d) {
  const bool first = d.type != 'R';
  request[1] = GetFieldStr(1);
  request[2] = RequestYear;
  if (first) {
    request[6] = d.title;
    request[7] = d.givenName;
    request[8] = d.otherGivenName;
    request[9] = d.familyName;
    const std::string birth = GetFieldStr(27);
    request[10] = birth.size() >= 10 ? birth.substr(6, 4) : std::string();
  } else {
    request[3] = d.sequenceFirst6;
    request[4] = d.sequenceLast3;
    request[5] = d.noticeDate;
    request[7] = d.fullName;
  }
  request[11] = EscapeSpecialChars(GetFieldStr(11));
  request[12] = EscapeSpecialChars(GetFieldStr(12));
  request[15] = EscapeSpecialChars(GetFieldStr(13));
  const bool abroad = IsNotNull(16);
  request[16] = IsNull(15) && abroad ? std::string("9999") : GetFieldStr(15);
  request[17] = IsNull(14) && abroad ? std::string("VIC") : GetFieldStr(14);
  request[18] = GetFieldStr(16);
  request[19] = d.areaCode;
  request[20] = d.phone;
  request[21] = d.email;
  request[22] = first ? "F" : "R";
}

void KeepRegistrationReply() {
  VerifiedTFN = ServerReplySlot(1);
  LodgmentPassword = ServerReplySlot(2);
  RegistrationReference = ServerReplySlot(3);
}

void FillTokenRequest(TStrIPRec& request) { request[2] = LodgmentPassword; }

void KeepTokenReply() {
  VerifiedTFN = ServerReplySlot(1);
  LodgmentToken = ServerReplySlot(2);
  TokenPublicKey = ServerReplySlot(3);
  LodgmentTokenCheck = ServerReplySlot(4);
}

void KeepLodgmentReply() {
  ReceiptNumber = ServerReplySlot(2);
  ReceiptDate = ServerReplySlot(3);
  ReceiptTime = ServerReplySlot(4);
}

std::string ServerReplySlot(int slot) {
  if (!ServerReply || slot < 0 || slot >= lodgment::ServerSlotCount) return {};
  const char* p = (*ServerReply)[static_cast<std::size_t>(slot)];
  if (!p) return {};
  return std::string(p, ::strnlen(p, MaxReplySlotLength));
}

}  // namespace ovix
