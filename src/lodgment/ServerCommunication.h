#pragma once
// The bridge to the secure-communication library through which every exchange with
// Fiscora runs: loading the library for one online step, the request record and the reply
// block, the call itself, the two flags any reply may carry, and the values a lodgment
// keeps between its steps.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "lodgment/ServerProtocol.h"
#include "store/IncomeYear.h"

namespace ovix {

// The request: 50 text slots, empty when unused (the member is not called "slots",
// which Qt reserves as a word).
struct TStrIPRec {
  std::array<std::string, lodgment::ServerSlotCount> texts;
  std::string& operator[](int i) { return texts.at(static_cast<std::size_t>(i)); }
  const std::string& operator[](int i) const { return texts.at(static_cast<std::size_t>(i)); }
};

// The reply as the program reads it: the 50 texts of the library's reply block, copied
// out when the library returned (the library keeps owning its own texts).
using TServerReply = std::array<std::string, lodgment::ServerSlotCount>;

// Work under way in the library (its load or a request), as the host waits for it. The
// library runs on a thread of its own, kept between requests; that thread touches nothing
// of the program but the copies of the request and of the reply that belong to the work.
class ServerCallWait {
 public:
  virtual ~ServerCallWait() = default;
  // Blocks the calling thread up to `limit` for the library to return; true when it has.
  virtual bool WaitFor(std::chrono::milliseconds limit) = 0;
  // `wake` runs once on the library's thread when the library returns, at once when it has
  // already returned; it may only post to the window's thread. nullptr forgets it, after
  // which it never runs.
  virtual void OnReturn(std::function<void()> wake) = 0;
  // What the wait is for, as the wait window says it: Fiscora's answer to a request, or
  // the start (the load) of the library named.
  virtual std::string WaitText() const { return "Waiting for the Fiscora to answer."; }
};

// How a wait for the library ended.
enum class ServerWaitEnd { Returned, Stopped, TimedOut };

// What the bridge needs of the rest of the program. Start-up installs the real one; the
// default saves to the open file (when there is one), moves nowhere, shows no hourglass
// and waits for the library without a window.
class ServerHost {
 public:
  virtual ~ServerHost() = default;
  // Saves the return to its current file; an exception aborts the online step.
  virtual void SaveReturn() {}
  // Before a library is loaded (the secure-communication library or a module library):
  // the return saved to its file, so that a library that takes the program down as it
  // starts loses nothing typed. `unsaved` is what a box says when the return has no file
  // and none is given. False ends what needed the library (a box has said why).
  virtual bool SaveBeforeLibrary(const std::string& unsaved);
  // Sets the interview position and asks the interview window to show that screen.
  virtual void ShowScreen(int section, int subScreen) {}
  // The hourglass cursor while the library works.
  virtual void SetBusyCursor(bool busy) {}
  // Waits for the library to return, at most `limit`; the window's host shows the wait
  // with a Cancel button.
  virtual ServerWaitEnd WaitForServer(ServerCallWait& call, std::chrono::milliseconds limit);
};
ServerHost& serverHost();
// Installs the host (not owned); nullptr restores the default.
void InstallServerHost(ServerHost* host);

// Module state: the loaded library (null when not loaded), its routine, the request and
// the reply (null when not allocated). All four exist exactly while the library is loaded.
// Only the window's thread touches them.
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
// Setting that holds how many seconds the program waits for the library to answer one
// request (120 when not set; at least 1, at most 3,600).
inline constexpr const char* ServerTimeLimitSetting = "Lodgment/ServerTimeLimit";
std::chrono::seconds ServerTimeLimit();
// The file version of the running program, sent with every request.
std::string ProgramFileVersion();

// Loads the library for one online step: 0 when ready; after a box, 1 (library missing, or
// its path names no plain file), 2 (routine missing), 4 (work given up earlier is still
// inside the library) or 5 (the library did not start: the load was given up); 3 when the
// return could not be saved first. Saves the return before the library is loaded (the
// host's SaveBeforeLibrary) and frees what an earlier step left. The load runs on a thread
// of its own while the host waits, as a request does: a library runs code of its own as it
// loads, which may never return.
int LoadServerLibrary();
// How the start of a module library ended (StartModuleLibrary).
enum class LibraryStartEnd { Loaded, NotLoaded, GivenUp, Busy, NotSaved, NotWanted };
struct TLibraryStart {
  LibraryStartEnd end = LibraryStartEnd::NotLoaded;
  // Loaded: the library (dlopen's handle), the caller's to release.
  void* handle = nullptr;
  // NotLoaded: why the file was refused before it was loaded (LoadLibraryFile); empty when
  // there is no such file or the system's loader refused it.
  std::string refusal;
};
// Starts the module library at `path` (absolute) as LoadServerLibrary starts the
// secure-communication library: with the return saved first (the host's
// SaveBeforeLibrary) when a file is there to load, loaded on the library's thread while the
// host waits, with Cancel and the time limit, and not at all while work given up earlier
// is still inside a library. `name` names it in the wait window and the boxes ("Family Tax
// Benefit module"). GivenUp (Cancel or the time limit: only a restart ends the start, and
// no library is loaded until then), Busy and NotSaved (nothing loaded) have told the
// taxpayer why in a box. `beforeLoad` runs once the return is saved, just before the library
// is handed to the loader (its own code then runs); when it gives false, the library is not
// loaded (NotWanted).
TLibraryStart StartModuleLibrary(const std::string& path, const std::string& name,
                                 const std::function<bool()>& beforeLoad = {});
// Empties every request slot and every reply slot.
void ClearServerRecords();
// Forgets the whole session: the records, every session value and the taxpayer's answer
// to the connect prompt.
void ResetServerSession();
// Sends the request as it stands: fills the program version and application id, calls the
// library on the library's thread under the hourglass while the host waits, copies the
// reply out and gives its result; ResultCallFailed when the call threw (or the library is
// not loaded), ResultOtherTFN when a successful reply names another tax file number than
// `tfn`. Without an answer the reply stays empty and the result is ResultStopped,
// ResultTimedOut, ResultReplyRefused or ResultLibraryBusy (see NoAnswer); a late answer
// is thrown away.
std::int32_t SendServerRequest(const std::string& tfn);
// True for the results that mean the library gave no answer to use.
bool NoAnswer(std::int32_t result);
// Tells the taxpayer why a request of the kind ended without an answer (nothing for a
// stopped request other than a lodgment, which may have reached Fiscora all the same).
void ReportNoAnswer(std::int32_t result, const std::string& kind);
// Waits up to `limit` until no work given up earlier (a load or a request) is inside the
// library any more; true when none is.
bool WaitForServerLibraryToReturn(std::chrono::milliseconds limit);
// True while a load given up (of the secure-communication library or a module library) is
// still inside the library. Its thread holds the system's loader, which every other load,
// release and look-up of a library, and the ordinary end of the program, wait for: the
// program then ends without its exit handlers.
bool ServerLibraryStillStarting();
// At the end of the program: while a load given up is still inside the library, ends the
// process at once with `code` (output flushed; no exit handlers, no library's own end).
// Otherwise returns.
void EndProgramIfLibraryStillStarting(int code);
// The stop and update flags of the reply: true when the caller must stop. A stop notice
// shows its text as an error; otherwise the return is saved, and an update notice keeps
// its text in field 2297 and moves the interview to the web update's notice screen.
bool HandleServerNotice();
// Frees the request, the reply and the library.
void FreeServerLibrary();

// A reply slot as text (empty when not set, not allocated or out of range).
std::string ServerReplySlot(int slot);
// The longest text that reply slot `slot` of a reply to a request of kind `kind` may hold
// (lodgment::ReplyValueBound, ReplyMessageBound or ReplyDataBound); a reply with a longer
// slot is refused whole.
std::size_t ReplySlotBound(const std::string& kind, int slot);

// The year the requests name: the income year's.
inline const std::string RequestYear = YearText(TaxYear);
// The request kinds of the lodgment road and what their successful replies leave in the
// session. Each Fill sets the kind's own slots beyond slot 0 and slot 1.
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
