#include "lodgment/ServerCommunication.h"

#include <dlfcn.h>
#include <openssl/crypto.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "lodgment/PayloadCipher.h"
#include "platform/LibraryFolder.h"
#include "platform/Settings.h"
#include "prefill/ConnectToInternet.h"
#include "store/FieldStore.h"
#include "store/Identifiers.h"
#include "store/InterviewState.h"
#include "store/LibraryFile.h"
#include "store/OpenReturnState.h"
#include "store/ReturnFile.h"
#include "store/MessageBoxes.h"
#include "store/SafeFile.h"
#include "store/ServerReplies.h"

#ifndef OVIX_PROGRAM_VERSION
#define OVIX_PROGRAM_VERSION "7.0.0"
#endif

namespace ovix {

namespace servercommunication_cpp {

// The one empty text that unset reply slots point at.
const char EmptyReplyText[1] = {0};

// The path of the library as it was loaded, for the reference each request takes.
std::string LoadedLibraryPath;
// Work inside the library that has not returned yet (requests and loads, and the loads
// alone): work given up stays counted until the library returns. Never destroyed, so that
// a library that returns while the program ends finds them.
struct LibraryCalls {
  std::atomic<int> count{0};
  std::atomic<int> loads{0};
  std::mutex mutex;
  std::condition_variable returned;
};
LibraryCalls& Calls() {
  static auto* calls = new LibraryCalls;
  return *calls;
}
// Why the last reply was refused, for the box.
std::string RefusalText;

enum class SlotRead { Ok, TooLong, Unreadable };

// The first read of a reply text.
constexpr std::size_t FirstTextPiece = 256;

// Copies the zero-terminated text at `p` (of this process, `process`), reading at most
// `bound` + 1 characters. The characters are read with process_vm_readv, so that a pointer into memory the process
// cannot read, or a text that runs into such memory without its terminating zero, gives
// Unreadable instead of taking the program down. They are read straight into `out`, in
// pieces that start small and double, so that a short text costs a short read.
SlotRead CopyLibraryText(const char* p, std::size_t bound, pid_t process, std::string& out) {
  out.clear();
  if (!p || p == EmptyReplyText) return SlotRead::Ok;
  constexpr std::size_t LargestPiece = 64 * 1024;
  std::size_t piece = FirstTextPiece;
  std::uintptr_t at = reinterpret_cast<std::uintptr_t>(p);
  for (;;) {
    const std::size_t want = std::min(piece, bound + 1 - out.size());
    const std::size_t had = out.size();
    out.resize(had + want);
    iovec local{out.data() + had, want};
    iovec remote{reinterpret_cast<void*>(at), want};
    const ssize_t n = ::process_vm_readv(process, &local, 1, &remote, 1, 0);
    if (n < 0 && (errno == ENOSYS || errno == EPERM)) {
      // The system allows no checked read: the text is read directly, still bounded.
      const std::size_t length = ::strnlen(p, bound + 1);
      out.assign(p, length);
      return length > bound ? SlotRead::TooLong : SlotRead::Ok;
    }
    if (n <= 0) {
      out.clear();
      return SlotRead::Unreadable;
    }
    const auto got = static_cast<std::size_t>(n);
    if (const void* zero = std::memchr(out.data() + had, 0, got)) {
      out.resize(static_cast<std::size_t>(static_cast<const char*>(zero) - out.data()));
      return SlotRead::Ok;
    }
    out.resize(had + got);
    if (out.size() > bound) return SlotRead::TooLong;
    at += got;
    piece = std::min(2 * piece, LargestPiece);
  }
}

// Copies the texts of a reply block into `reply`, as CopyLibraryText does slot by slot;
// the slot of the first text refused, or -1. The first piece of every text (most texts are
// short or empty) is read in one system call into a buffer on the stack, wiped after, and
// a text takes memory only for what it holds; a text longer than its piece, or one the
// read stopped at, is read again on its own.
int CopyReplyTexts(const std::array<const char*, lodgment::ServerSlotCount>& block,
                   const std::array<std::size_t, lodgment::ServerSlotCount>& bounds, pid_t process,
                   TServerReply& reply, bool& tooLong) {
  constexpr std::size_t Slots = lodgment::ServerSlotCount;
  std::array<std::array<char, FirstTextPiece>, Slots> pieces;
  struct Wipe {
    decltype(pieces)& p;
    ~Wipe() { OPENSSL_cleanse(p.data(), sizeof p); }
  } wipe{pieces};
  std::array<std::size_t, Slots> want{}, got{};
  std::array<iovec, Slots> local{}, remote{};
  std::size_t count = 0;
  for (std::size_t i = 0; i < Slots; ++i) {
    if (!block[i] || block[i] == EmptyReplyText) continue;
    want[i] = std::min(FirstTextPiece, bounds[i] + 1);
    local[count] = {pieces[i].data(), want[i]};
    remote[count] = {const_cast<char*>(block[i]), want[i]};
    ++count;
  }
  // The read stops where the memory stops being readable: what comes before it was read.
  const ssize_t n = count ? ::process_vm_readv(process, local.data(), count, remote.data(), count, 0) : 0;
  std::size_t left = n > 0 ? static_cast<std::size_t>(n) : 0;
  for (std::size_t i = 0; i < Slots; ++i) {
    got[i] = std::min(want[i], left);
    left -= got[i];
  }
  for (std::size_t i = 0; i < Slots; ++i) {
    reply[i].clear();
    if (!want[i]) continue;
    if (const void* zero = std::memchr(pieces[i].data(), 0, got[i])) {
      reply[i].assign(pieces[i].data(), static_cast<std::size_t>(static_cast<const char*>(zero) - pieces[i].data()));
      continue;
    }
    if (got[i] == want[i] && got[i] > bounds[i]) {
      tooLong = true;
      return static_cast<int>(i);
    }
    const SlotRead read = CopyLibraryText(block[i], bounds[i], process, reply[i]);
    if (read != SlotRead::Ok) {
      tooLong = read == SlotRead::TooLong;
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Work the library does on the library's thread (loading it, or one request) while the
// window's thread waits for it. Shared by that thread and the waiting one; work given up
// stays alive until its thread is done.
class LibraryWork : public ServerCallWait {
 public:
  bool WaitFor(std::chrono::milliseconds limit) override {
    std::unique_lock lock(mutex_);
    return signal_.wait_for(lock, limit, [this] { return returned_; });
  }
  void OnReturn(std::function<void()> wake) override {
    std::unique_lock lock(mutex_);
    if (returned_ && wake) {
      wake();
      return;
    }
    wake_ = std::move(wake);
  }
  // The waiting thread gives the work up; false when it has returned meanwhile (what it
  // left is then the waiting thread's).
  bool GiveUp() {
    std::unique_lock lock(mutex_);
    if (returned_) return false;
    givenUp_ = true;
    return true;
  }

  // Runs on the library's thread.
  void Run() {
    Work();
    bool givenUp = false;
    {
      std::unique_lock lock(mutex_);
      returned_ = true;
      givenUp = givenUp_;
      if (wake_) wake_();
      wake_ = nullptr;
    }
    signal_.notify_all();
    Done(givenUp);
  }
  // The library's thread is done with the work: it no longer counts, and the thread has let
  // go of it, so that what the work holds is freed by whoever waits for it (or here, when
  // nobody does), never by the library's thread after the waiter has gone on.
  static void Finish(std::shared_ptr<LibraryWork> work, bool load);
  // Waits for that, once the work has returned (a moment).
  void WaitFinished();
  // Lets go of what returned work left, for a waiter that does not use it.
  virtual void LetGo() {}

 protected:
  // What the thread does inside the library, and what it does once the library has
  // returned (`givenUp`: nobody waits for what it left).
  virtual void Work() = 0;
  virtual void Done(bool givenUp) = 0;

 private:
  std::mutex mutex_;
  std::condition_variable signal_;
  bool returned_ = false;
  bool givenUp_ = false;
  bool finished_ = false;  // under Calls().mutex
  std::function<void()> wake_;
};

// Loading a library and looking its routine up (when it has one the program calls). A
// library runs code of its own while it loads, which may take any time or never end.
class LibraryLoad final : public LibraryWork {
 public:
  LibraryLoad(std::string p, const char* routineName, std::string waitText)
      : path(std::move(p)), routineName_(routineName), waitText_(std::move(waitText)) {}
  std::string WaitText() const override { return waitText_; }
  // In: the library's path. Out, written before the load counts as returned.
  const std::string path;
  void* handle = nullptr;
  void* routine = nullptr;
  std::string refusal;  // why the file was refused before it was loaded

  void LetGo() override {
    if (handle) ::dlclose(handle);
    handle = nullptr;
    routine = nullptr;
  }

 protected:
  void Work() override {
    handle = LoadLibraryFile(path, RTLD_NOW | RTLD_LOCAL, refusal);
    if (handle && routineName_) routine = ::dlsym(handle, routineName_);
  }
  // A load given up lets the library go as soon as it has loaded.
  void Done(bool givenUp) override {
    if (givenUp) LetGo();
  }

 private:
  const char* const routineName_;
  const std::string waitText_;
};

// One request under way: what the library's thread reads and writes.
class ServerCall final : public LibraryWork {
 public:
  // In: the request's texts (the library gets pointers to these copies), the routine and
  // a reference of the library of its own, and the bound of each reply slot.
  std::vector<std::vector<char>> texts = std::vector<std::vector<char>>(lodgment::ServerSlotCount);
  std::array<char*, lodgment::ServerSlotCount> request{};
  std::array<std::size_t, lodgment::ServerSlotCount> bounds{};
  lodgment::GetLodgementDetailsFn routine = nullptr;
  void* library = nullptr;
  // Out, written before the call counts as returned.
  std::int32_t result = 0;
  bool threw = false;
  TServerReply reply;
  int refusedSlot = -1;
  bool refusedTooLong = false;

 protected:
  void Work() override {
    std::array<const char*, lodgment::ServerSlotCount> block;
    block.fill(EmptyReplyText);
    try {
      // The library may change the process's file-creation mask, as it may while it starts.
      const KeepFileCreationMask mask;
      result = routine(request.data(), block.data());
    } catch (...) {
      threw = true;
    }
    // The texts are copied before anything else, while the library still keeps them.
    refusedSlot = CopyReplyTexts(block, bounds, ::getpid(), reply, refusedTooLong);
    for (auto& t : texts)
      if (!t.empty()) OPENSSL_cleanse(t.data(), t.size());
    if (refusedSlot >= 0)
      for (auto& r : reply) lodgment::WipeSecret(r);
  }
  void Done(bool) override {
    if (library) ::dlclose(library);
  }
};

// Counts work inside the library, loads among it, until its thread is done.
void CountWork(int step, bool load) {
  {
    std::lock_guard lock(Calls().mutex);
    Calls().count += step;
    if (load) Calls().loads += step;
  }
  if (step < 0) Calls().returned.notify_all();
}

void LibraryWork::Finish(std::shared_ptr<LibraryWork> work, bool load) {
  {
    std::lock_guard lock(Calls().mutex);
    Calls().count -= 1;
    if (load) Calls().loads -= 1;
    work->finished_ = true;
    // Freed here only when nobody waits for the work any more.
    work.reset();
  }
  Calls().returned.notify_all();
}

void LibraryWork::WaitFinished() {
  std::unique_lock lock(Calls().mutex);
  Calls().returned.wait(lock, [this] { return finished_; });
}

// Whether this thread is the one the libraries run on.
thread_local bool onLibraryThread = false;

// A library that calls exit() on its thread ends the program there and then, with the status
// it gave: the program's own objects are not torn down on that thread while the window's
// thread still runs among them (which could crash the ending instead).
void EndAtOnceOnTheLibraryThread(int status, void*) {
  if (onLibraryThread) std::_Exit(status);
}

// The thread the library's work runs on: started with the first work of a process and
// kept for the next, so that a request costs no thread of its own. Work runs in turn;
// none is handed over while earlier work is still inside the library (Calls()). Never
// destroyed: a library that returns while the program ends finds it.
class LibraryThread {
 public:
  // Hands the work over; false when no thread can be started. A process made by fork
  // has none of its parent's threads: it starts its own.
  static bool Hand(std::shared_ptr<LibraryWork> work, bool load) {
    static LibraryThread* current = nullptr;
    if (!current || current->process_ != ::getpid()) {
      auto* fresh = new LibraryThread;
      try {
        std::thread([fresh] { fresh->Serve(); }).detach();
      } catch (const std::system_error&) {
        delete fresh;
        return false;
      }
      current = fresh;  // another process's, if any, is left as its fork left it
    }
    // Handlers run last-registered first: registered with each work, this one comes before
    // the tearing down of whatever the program made until now.
    ::on_exit(EndAtOnceOnTheLibraryThread, nullptr);
    {
      std::lock_guard lock(current->mutex_);
      current->queue_.push_back({std::move(work), load});
    }
    current->wake_.notify_one();
    return true;
  }

 private:
  struct Handed {
    std::shared_ptr<LibraryWork> work;
    bool load = false;
  };
  LibraryThread() { queue_.reserve(4); }
  void Serve() {
    onLibraryThread = true;
    for (;;) {
      Handed next;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return !queue_.empty(); });
        next = std::move(queue_.front());
        queue_.erase(queue_.begin());
      }
      next.work->Run();
      LibraryWork::Finish(std::move(next.work), next.load);
    }
  }
  const pid_t process_ = ::getpid();
  std::mutex mutex_;
  std::condition_variable wake_;
  // Work waiting for its turn (seldom more than one). A vector whose room stays: handing
  // work over allocates nothing that the library's thread frees later.
  std::vector<Handed> queue_;
};

// Runs the work on the library's thread while the host waits for it under the hourglass,
// at most the time limit. Returned: the library's thread is done with it and what it wrote
// can be read here. Otherwise the work has been given up: it ends when the library lets
// it, and what it leaves is thrown away. Nothing when no thread can be started. However
// the wait ends, the process has its own file-creation mask again: the library's thread
// puts it back when the library returns, and this one when the wait gives the work up, as
// a library that changed it may never return.
std::optional<ServerWaitEnd> RunInLibrary(const std::shared_ptr<LibraryWork>& work, bool load) {
  const KeepFileCreationMask mask;
  CountWork(1, load);
  if (!LibraryThread::Hand(work, load)) {
    CountWork(-1, load);
    return std::nullopt;
  }
  serverHost().SetBusyCursor(true);
  ServerWaitEnd end = ServerWaitEnd::TimedOut;
  try {
    end = serverHost().WaitForServer(*work, ServerTimeLimit());
  } catch (...) {
    work->OnReturn(nullptr);
    if (!work->GiveUp()) {
      work->WaitFinished();
      work->LetGo();
    }
    serverHost().SetBusyCursor(false);
    throw;
  }
  work->OnReturn(nullptr);
  serverHost().SetBusyCursor(false);
  // Work that returned as the wait ended counts as returned.
  if (end != ServerWaitEnd::Returned && !work->GiveUp()) end = ServerWaitEnd::Returned;
  // Returned work is no longer counted once the library's thread is done with it.
  if (end == ServerWaitEnd::Returned) work->WaitFinished();
  return end;
}

// The first lines of every box about the library itself.
constexpr const char* LibraryErrorLead = "An error has occurred during the security initialisation process\r\n\r\n";

// What a taxpayer does while a load that was given up may still be inside the library:
// nothing ends it but the end of the program.
std::string RestartAdvice() {
  return "Ovix cannot stop the library while it starts: close Ovix and start it again before you try again.";
}

// What the wait window and the boxes say about a library the program starts (loads): the
// secure-communication library or a module library.
struct LibraryTexts {
  std::string name;       // as a sentence names it
  std::string lead;       // the first lines of a box about it
  std::string waitText;   // the wait window's while it starts
  std::string untouched;  // the end of a box about a start given up
  std::string unsaved;    // a box's when the return has no file to be saved to first
};
LibraryTexts ServerLibraryTexts() {
  return {"secure-communication library", LibraryErrorLead,
          "Waiting for the secure-communication library to start. Nothing has been sent yet.",
          "Nothing was sent, and nothing in your return was changed.",
          "Your return must be saved to a file before Ovix connects to the Fiscora."};
}
LibraryTexts ModuleLibraryTexts(const std::string& name) {
  return {name, "", "Waiting for the " + name + " to start.", "Nothing in your return was changed.",
          "Your return must be saved to a file before this part of the interview can start."};
}

// The library whose start was given up last: while it is still inside the library, every
// box that refuses a load names it. Only the window's thread touches it.
std::string StartGivenUp = "secure-communication library";

// The start was given up (Cancel or the time limit) before the library had started.
void ReportLibraryNotStarted(ServerWaitEnd end, const LibraryTexts& texts) {
  StartGivenUp = texts.name;
  const long long limit = ServerTimeLimit().count();
  const std::string what =
      end == ServerWaitEnd::Stopped
          ? "You stopped waiting for the " + texts.name + " to start."
          : "The " + texts.name + " did not start within " + std::to_string(limit) +
                (limit == 1 ? " second" : " seconds") + ", so Ovix stopped waiting.";
  AppMessageDlg(texts.lead + what + " " + RestartAdvice() + "\r\n\r\n" + texts.untouched, mtError, mbsOK);
}

// Tells the taxpayer that work given up earlier is still inside a library: a start, which
// only a restart ends (the box, after `lead`, says so), or a request.
void TellLibraryBusy(const std::string& lead) {
  if (Calls().loads > 0) {
    AppMessageDlg(lead + "The " + StartGivenUp + " has still not started since Ovix stopped waiting for it. " +
                      RestartAdvice(),
                  mtError, mbsOK);
    return;
  }
  AppMessageDlg(
      "Ovix is still waiting for the secure-communication library to finish the request that was stopped "
      "earlier.\r\n\r\nPlease try again in a minute. If this message keeps coming back, close Ovix and start "
      "it again.",
      mtWarning, mbsOK);
}

// No library is loaded while work given up earlier is still inside one (the library's
// thread takes work in turn, and a start given up holds the system's loader): true after
// the box that says so.
bool RefuseWhileLibraryBusy(const std::string& lead) {
  if (Calls().count == 0) return false;
  TellLibraryBusy(lead);
  return true;
}

// Loads the library at `path` on the library's thread while the host waits, looking
// `routineName` up when given. Nothing when the wait gave the start up (a box has said so)
// or no thread could be started; otherwise the load as it returned.
std::shared_ptr<LibraryLoad> StartLibrary(const std::string& path, const char* routineName,
                                          const LibraryTexts& texts, bool& givenUp) {
  auto load = std::make_shared<LibraryLoad>(path, routineName, texts.waitText);
  const std::optional<ServerWaitEnd> end = RunInLibrary(load, true);
  givenUp = end && *end != ServerWaitEnd::Returned;
  if (givenUp) ReportLibraryNotStarted(*end, texts);
  if (!end || givenUp) return nullptr;
  return load;
}

std::string NoAnswerTail() {
  return "Nothing in your return was changed. Please try again later; if the problem persists call the Ovix IT "
         "Help Desk on " + HelpDeskPhone() + ".";
}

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

// Why a successful reply of a lodgment cannot be used, or "" when it can: the receipt's
// reference, date and time are what the return keeps as its proof of lodgment, and a receipt
// without one of them (empty or blank) proves nothing. The reason names every part missing
// and quotes the parts that came, which the person can give to the help desk.
std::string IncompleteReceipt(const std::string& kind) {
  if (kind != "LODGEMENT") return {};
  static constexpr std::pair<int, const char*> kParts[] = {
      {2, "lodgment reference"}, {3, "date of lodgment"}, {4, "time of lodgment"}};
  std::vector<std::string> missing, came;
  for (const auto& [slot, name] : kParts) {
    const std::string part = Trim(ServerReplySlot(slot));
    if (part.empty()) {
      missing.push_back(std::string("no ") + name);
      continue;
    }
    const std::string shown = ReplyTextForDisplay(part);
    came.push_back(std::string("the ") + name + " " + (shown == UnreadableReplyText ? shown : "\"" + shown + "\""));
  }
  if (missing.empty()) return {};
  std::string reason = "it says that your return was lodged, but its receipt has " + ListInWords(missing) + ".";
  if (!came.empty())
    reason += "\r\n\r\nThe receipt gives " + ListInWords(came) + ": write " + (came.size() == 1 ? "it" : "them") +
              " down for the Ovix IT Help Desk.";
  return reason;
}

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

bool ServerHost::SaveBeforeLibrary(const std::string&) {
  try {
    SaveReturn();
  } catch (const std::exception&) {
    // The save has told the taxpayer what went wrong.
    return false;
  }
  return true;
}

ServerWaitEnd ServerHost::WaitForServer(ServerCallWait& call, std::chrono::milliseconds limit) {
  return call.WaitFor(limit) ? ServerWaitEnd::Returned : ServerWaitEnd::TimedOut;
}

std::chrono::seconds ServerTimeLimit() {
  const int seconds = platform::settings().ReadInt(ServerTimeLimitSetting, 120);
  return std::chrono::seconds(seconds < 1 ? 1 : seconds > 3600 ? 3600 : seconds);
}

std::string ServerLibraryPath() {
  const std::string configured = platform::settings().ReadString(ServerLibrarySetting);
  if (!configured.empty()) return configured;
  return platform::LibraryFolder() + "KQLM10.DLL";
}

std::string ProgramFileVersion() { return OVIX_PROGRAM_VERSION; }

int LoadServerLibrary() {
  using namespace servercommunication_cpp;
  FreeServerLibrary();
  const LibraryTexts texts = ServerLibraryTexts();
  // The library may not take a second request while it still works on one.
  if (RefuseWhileLibraryBusy(texts.lead)) return 4;
  if (!serverHost().SaveBeforeLibrary(texts.unsaved)) return 3;
  const std::string path = ServerLibraryPath();
  // Only an absolute path is loaded: never a search through the library path or the
  // current folder.
  if (path.empty() || path.front() != '/') {
    AppMessageDlg(std::string(LibraryErrorLead) + "The file KQLM10.DLL cannot be located", mtError, mbsOK);
    return 1;
  }
  // The library runs code of its own as it loads: on its thread, as a request does. Only
  // a plain file that is a whole library of this computer is loaded (LoadLibraryFile):
  // opening a pipe or a device may wait for ever, and a library cut short ends the program.
  bool givenUp = false;
  const std::shared_ptr<LibraryLoad> load = StartLibrary(path, lodgment::ServerRoutineName, texts, givenUp);
  if (givenUp) return 5;
  if (load && !load->refusal.empty()) {
    AppMessageDlg(std::string(LibraryErrorLead) + "The file KQLM10.DLL cannot be loaded: \"" + path + "\" " +
                      load->refusal,
                  mtError, mbsOK);
    return 1;
  }
  if (!load || !load->handle) {
    AppMessageDlg(std::string(LibraryErrorLead) + "The file KQLM10.DLL cannot be located", mtError, mbsOK);
    return 1;
  }
  if (!load->routine) {
    load->LetGo();
    AppMessageDlg(std::string(LibraryErrorLead) + "The routine GETLODGEMENTDETAILS cannot be located", mtError,
                  mbsOK);
    return 2;
  }
  ServerLibrary = load->handle;
  ServerRoutine = reinterpret_cast<lodgment::GetLodgementDetailsFn>(load->routine);
  LoadedLibraryPath = path;
  ServerRequest = new TStrIPRec();
  ServerReply = new TServerReply();
  return 0;
}

TLibraryStart StartModuleLibrary(const std::string& path, const std::string& name,
                                 const std::function<bool()>& beforeLoad) {
  using namespace servercommunication_cpp;
  const LibraryTexts texts = ModuleLibraryTexts(name);
  TLibraryStart out;
  if (RefuseWhileLibraryBusy(texts.lead)) {
    out.end = LibraryStartEnd::Busy;
    return out;
  }
  // Where no file is there is nothing to load, and nothing to save for.
  if (FileExists(path) && !serverHost().SaveBeforeLibrary(texts.unsaved)) {
    out.end = LibraryStartEnd::NotSaved;
    return out;
  }
  if (beforeLoad && !beforeLoad()) {
    out.end = LibraryStartEnd::NotWanted;
    return out;
  }
  bool givenUp = false;
  const std::shared_ptr<LibraryLoad> load = StartLibrary(path, nullptr, texts, givenUp);
  if (givenUp) {
    out.end = LibraryStartEnd::GivenUp;
  } else if (load && load->handle) {
    out.end = LibraryStartEnd::Loaded;
    out.handle = std::exchange(load->handle, nullptr);
  } else if (load) {
    out.refusal = load->refusal;
  }
  return out;
}

void ClearServerRecords() {
  // The request may hold the lodgment password and the payload: wiped, not just dropped.
  if (ServerRequest)
    for (auto& s : ServerRequest->texts) lodgment::WipeSecret(s);
  if (ServerReply)
    for (auto& s : *ServerReply) lodgment::WipeSecret(s);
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
  ForgetConnectAnswer();
}

namespace servercommunication_cpp {
// A return opened, started or closed takes the online session with it.
[[maybe_unused]] const bool kSessionGoesWithTheReturn = (AddFileStateReset(&ResetServerSession), true);
}  // namespace servercommunication_cpp

std::int32_t SendServerRequest(const std::string& tfn) {
  using namespace servercommunication_cpp;
  if (!ServerLibrary || !ServerRoutine || !ServerRequest || !ServerReply) return lodgment::ResultCallFailed;
  if (Calls().count > 0) return lodgment::ResultLibraryBusy;
  (*ServerRequest)[lodgment::SlotProgramVersion] = ProgramFileVersion();
  (*ServerRequest)[lodgment::SlotApplicationId] = lodgment::ApplicationId;
  for (auto& r : *ServerReply) lodgment::WipeSecret(r);

  // The library gets its own copies of the texts, so nothing it does can reach our strings.
  auto call = std::make_shared<ServerCall>();
  const std::string& kind = (*ServerRequest)[lodgment::SlotKind];
  for (int i = 0; i < lodgment::ServerSlotCount; ++i) {
    const auto at = static_cast<std::size_t>(i);
    call->bounds[at] = ReplySlotBound(kind, i);
    const std::string& s = (*ServerRequest)[i];
    if (s.empty()) continue;
    call->texts[at].assign(s.begin(), s.end());
    call->texts[at].push_back('\0');
    call->request[at] = call->texts[at].data();
  }
  call->routine = ServerRoutine;
  // The request's own reference: a request given up keeps the library loaded until the
  // library returns.
  call->library = ::dlopen(LoadedLibraryPath.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
  if (!call->library) return lodgment::ResultCallFailed;

  const std::optional<ServerWaitEnd> end = RunInLibrary(call, false);
  if (!end) {
    ::dlclose(call->library);
    return lodgment::ResultCallFailed;
  }
  if (*end != ServerWaitEnd::Returned) {
    // Given up: whatever the library answers later stays with the request, and the
    // library stays loaded until its thread ends.
    return *end == ServerWaitEnd::Stopped ? lodgment::ResultStopped : lodgment::ResultTimedOut;
  }

  if (call->refusedSlot >= 0) {
    RefusalText = "Part " + std::to_string(call->refusedSlot) + " of the reply " +
                  (call->refusedTooLong ? "is longer than the " + std::to_string(call->bounds[static_cast<std::size_t>(
                                                                      call->refusedSlot)]) +
                                              " characters it can hold"
                                        : "cannot be read") +
                  ".";
    return lodgment::ResultReplyRefused;
  }
  *ServerReply = std::move(call->reply);
  std::int32_t result = call->threw ? lodgment::ResultCallFailed : call->result;
  if (result == 0 && WithoutBlanks(ServerReplySlot(lodgment::ReplyTFN)) != WithoutBlanks(tfn))
    result = lodgment::ResultOtherTFN;
  if (result == 0) {
    if (const std::string incomplete = IncompleteReceipt(kind); !incomplete.empty()) {
      // A lodgment said to be received but without its receipt proves nothing: the reply is
      // not used, as a reply that cannot be read is not.
      RefusalText = incomplete;
      for (auto& r : *ServerReply) lodgment::WipeSecret(r);
      return lodgment::ResultReplyRefused;
    }
  }
  return result;
}

bool NoAnswer(std::int32_t result) {
  return result == lodgment::ResultStopped || result == lodgment::ResultTimedOut ||
         result == lodgment::ResultReplyRefused || result == lodgment::ResultLibraryBusy;
}

void ReportNoAnswer(std::int32_t result, const std::string& kind) {
  using namespace servercommunication_cpp;
  // A lodgment may have reached Fiscora before the wait ended.
  const std::string lodgment =
      kind == "LODGEMENT"
          ? "Ovix cannot tell whether the Fiscora received your return. Wait a while before you lodge again; if "
            "lodging again says that your return has already been lodged, call the Ovix IT Help Desk on " +
                HelpDeskPhone() + ".\r\n\r\nNothing in your return was changed."
          : NoAnswerTail();
  switch (result) {
    case lodgment::ResultStopped:
      if (kind == "LODGEMENT") AppMessageDlg("You stopped waiting for the Fiscora.\r\n\r\n" + lodgment, mtWarning, mbsOK);
      break;
    case lodgment::ResultTimedOut:
      AppMessageDlg("The Fiscora did not answer within " + std::to_string(ServerTimeLimit().count()) +
                        (ServerTimeLimit().count() == 1 ? " second" : " seconds") +
                        ", so Ovix stopped waiting.\r\n\r\n" + lodgment,
                    mtError, mbsOK);
      break;
    case lodgment::ResultReplyRefused:
      AppMessageDlg("The reply from the Fiscora could not be used: " + RefusalText + "\r\n\r\n" + lodgment, mtError,
                    mbsOK);
      break;
    case lodgment::ResultLibraryBusy:
      TellLibraryBusy(LibraryErrorLead);
      break;
    default: break;
  }
}

bool ServerLibraryStillStarting() { return servercommunication_cpp::Calls().loads > 0; }

void EndProgramIfLibraryStillStarting(int code) {
  if (!ServerLibraryStillStarting()) return;
  std::fflush(nullptr);
  std::_Exit(code);
}

bool WaitForServerLibraryToReturn(std::chrono::milliseconds limit) {
  using namespace servercommunication_cpp;
  std::unique_lock lock(Calls().mutex);
  return Calls().returned.wait_for(lock, limit, [] { return Calls().count == 0; });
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
    SetFieldStr(UpdateNoticeField, ReplyTextForDisplay(ServerReplySlot(lodgment::ReplyUpdateText)));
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
  if (ServerReply)
    for (auto& s : *ServerReply) lodgment::WipeSecret(s);
  delete ServerReply;
  ServerReply = nullptr;
  ServerRoutine = nullptr;
  if (ServerLibrary) ::dlclose(ServerLibrary);
  ServerLibrary = nullptr;
  servercommunication_cpp::LoadedLibraryPath.clear();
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
  return (*ServerReply)[static_cast<std::size_t>(slot)];
}

std::size_t ReplySlotBound(const std::string& kind, int slot) {
  auto in = [slot](std::initializer_list<int> slots) {
    for (int s : slots)
      if (s == slot) return true;
    return false;
  };
  if (kind == "ALL") {
    if (in({3, 5, 7, 9, 11, 13, 14, 15, 16})) return lodgment::ReplyDataBound;
    if (in({2, lodgment::ReplyErrorDetail, lodgment::ReplyUpdateText})) return lodgment::ReplyMessageBound;
    return lodgment::ReplyValueBound;
  }
  if (kind == "HIC") {
    if (slot == 3) return lodgment::ReplyDataBound;
    if (in({22, 23, lodgment::ReplyErrorDetail, lodgment::ReplyUpdateText})) return lodgment::ReplyMessageBound;
    return lodgment::ReplyValueBound;
  }
  if (in({lodgment::ReplyNotice, lodgment::ReplyErrorText, lodgment::ReplyErrorDetail, lodgment::ReplyUpdateText}))
    return lodgment::ReplyMessageBound;
  return lodgment::ReplyValueBound;
}

}  // namespace ovix
