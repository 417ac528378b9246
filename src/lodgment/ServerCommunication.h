#pragma once
// The bridge to the secure-communication library through which every exchange with
// Fiscora runs: loading the library for one online step, the request record and the reply
// block, the call itself, the two flags any reply may carry, and the values a lodgment
// keeps between its steps.
#include <array>
#include <cstdint>
#include <string>

#include "lodgment/ServerProtocol.h"

namespace ovix {

// The request: 50 text slots, empty when unused (the member is not called "slots",
// which Qt reserves as a word).
struct TStrIPRec {
  std::array<std::string, lodgment::ServerSlotCount> texts;
  std::string& operator[](int i) { return texts.at(static_cast<std::size_t>(i)); }
  const std::string& operator[](int i) const { return texts.at(static_cast<std::size_t>(i)); }
};

// The reply block: 50 pointers that the library sets; before each request they all point
// at one shared empty text.
using TServerReply = std::array<const char*, lodgment::ServerSlotCount>;

// What the bridge needs of the rest of the program. Start-up installs the real one; the
// default saves nothing, moves nowhere and shows no hourglass.
class ServerHost {
 public:
  virtual ~ServerHost() = default;
  // Saves the return to its current file; an exception aborts the online step.
  virtual void SaveReturn() {}
  // Sets the interview position and asks the interview window to show that screen.
  virtual void ShowScreen(int section, int subScreen) {}
  // The hourglass cursor while the library works.
  virtual void SetBusyCursor(bool busy) {}
};
ServerHost& serverHost();
// Installs the host (not owned); nullptr restores the default.
void InstallServerHost(ServerHost* host);

// Module state: the loaded library (null when not loaded), its routine, the request and
// the reply (null when not allocated). All four exist exactly while the library is loaded.
extern void* ServerLibrary;
extern lodgment::GetLodgementDetailsFn ServerRoutine;
extern TStrIPRec* ServerRequest;
extern TServerReply* ServerReply;

// Session values, kept across screens until ResetServerSession.
extern std::string VerifiedTFN;
extern std::string FirstTimeLodgerFlag;  // "Y" or "N"
extern bool IsFirstTimeLodger;
extern std::string PasswordsIssued;
extern std::string LodgmentPassword;
extern std::string RegistrationReference;
extern std::string LodgmentToken;
extern std::string TokenPublicKey;
extern std::string LodgmentTokenCheck;
extern std::string LodgmentPayloadHex;
extern std::string LodgmentKeyHex;
extern std::string ReceiptNumber;
extern std::string ReceiptDate;
extern std::string ReceiptTime;
// The password for the Medicare statement download, taken on the password screen of the
// Medicare branch and sent by the Medicare card screen, which forgets it after its
// request. Held here only: the return never carries it.
extern std::string MedicareDownloadPassword;
// The downloaded baby bonus record, as texts in record order (child given, other and
// family names, spouse given, other and family names, birth code, child's birth date,
// event date, spouse's birth date, base year, base-year income, base-year tax).
inline constexpr int BabyBonusSessionValueCount = 13;
extern std::array<std::string, BabyBonusSessionValueCount> BabyBonusSessionValues;

// Setting that holds the absolute path of the library; by default the file KQLM10.DLL in
// the program's libraries folder (platform/LibraryFolder.h). The library is never looked
// for anywhere else.
inline constexpr const char* ServerLibrarySetting = "Lodgment/ServerLibrary";
std::string ServerLibraryPath();
// The file version of the running program, sent with every request.
std::string ProgramFileVersion();

// Loads the library for one online step: 0 when ready; 1 (library missing) and 2 (routine
// missing) after an error box. Frees what an earlier step left first.
int LoadServerLibrary();
// Empties every request slot and points every reply slot at the empty text.
void ClearServerRecords();
// Forgets the whole session: the records and every session value.
void ResetServerSession();
// Sends the request as it stands: fills the program version and application id, calls the
// library under the hourglass and gives its result; ResultCallFailed when the call threw,
// ResultOtherTFN when a successful reply names another tax file number than `tfn`.
// ResultCallFailed as well when the library is not loaded.
std::int32_t SendServerRequest(const std::string& tfn);
// The stop and update flags of the reply: true when the caller must stop. A stop notice
// shows its text as an error; otherwise the return is saved, and an update notice keeps
// its text in field 2297 and moves the interview to the web update's notice screen.
bool HandleServerNotice();
// Frees the request, the reply and the library.
void FreeServerLibrary();

// A reply slot as text (empty when not set, not allocated or out of range); at most
// MaxReplySlotLength characters are read.
inline constexpr std::size_t MaxReplySlotLength = 8u << 20;
std::string ServerReplySlot(int slot);

// The request kinds of the lodgment road and what their successful replies leave in the
// session. Each Fill sets the kind's own slots beyond slot 0 and slot 1.
inline constexpr const char* RequestYear = "2007";
void FillVerificationRequest(TStrIPRec& request);
void KeepVerificationReply();
// The registration forms: "F" for a first-time lodger, "R" for a prior lodger, who proves
// their identity with last year's notice of assessment.
struct TRegistrationDetails {
  char type = 'F';
  std::string title;           // "F": as shown in the title list
  std::string givenName;       // "F"
  std::string otherGivenName;  // "F"
  std::string familyName;      // "F"
  std::string sequenceFirst6;  // "R": the notice's sequence number, its first 6 digits
  std::string sequenceLast3;   // "R": and its last 3 digits, as the form takes them
  std::string noticeDate;      // "R": its date of issue, "dd/mm/yyyy"
  std::string fullName;        // "R": the full name on the notice
  std::string areaCode;
  std::string phone;
  std::string email;
};
// Fills texts 1 to 22 from the details and the return's postal address (fields 11 to 16)
// and date of birth (field 27). Slot 1 is the tax file number as field 1 holds it.
void FillRegistrationRequest(TStrIPRec& request, const TRegistrationDetails& details);
void KeepRegistrationReply();
void FillTokenRequest(TStrIPRec& request);
void KeepTokenReply();
void KeepLodgmentReply();

// Field where an update notice's text is kept for the update screen.
constexpr int UpdateNoticeField = 2297;

}  // namespace ovix
