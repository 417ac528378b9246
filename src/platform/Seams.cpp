/*
 * Holds the implementation behind each platform seam, with defaults that stand in until another is
 * installed. Callers go through the accessor functions, which read one global pointer per seam;
 * the Install functions swap that pointer, and nullptr brings the default back. Dialogs take one
 * step more, through a wrapper that counts message boxes. The typed reads of Settings are built on
 * the virtual Read, so they parse alike over any store.
 */
#include "platform/Clock.h"
#include "platform/Dialogs.h"
#include "platform/Random.h"
#include "platform/Settings.h"
#include "platform/Shell.h"

#include <openssl/rand.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <map>
#include <stdexcept>
#include <utility>

namespace ovix::platform {

namespace seams_cpp {

class SilentDialogs final : public Dialogs {
 public:
  // Without a default button, OK is preferred to Yes; a box with neither, such as
  // Abort/Retry/Ignore, answers Cancel.
  MsgResult ShowMessage(const MessageRequest& r) override {
    if (r.defaultButton != MsgResult::None) return r.defaultButton;
    if (r.buttons & mbOK) return MsgResult::OK;
    if (r.buttons & mbYes) return MsgResult::Yes;
    return MsgResult::Cancel;
  }
};

class SystemClock final : public Clock {
 public:
  double Now() const override {
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    localtime_r(&t, &local);
    // Days since 30/12/1899 of the local date, then the time of day.
    const std::time_t localAsUtc = timegm(&local);
    // 25569 is the number of days from 30/12/1899 to 1/1/1970. Noon local time on 2/1/1970 is
    // 129600 seconds here, which gives 1 + 25569 and a fraction of 0.5: 25570.5.
    const double days = static_cast<double>(localAsUtc / 86400) + 25569.0;
    const double frac = static_cast<double>(localAsUtc % 86400) / 86400.0;
    return days + frac;
  }
  std::uint64_t TickCount() const override {
    using namespace std::chrono;
    // The steady clock does not jump when the system time is set, so only differences between two
    // counts mean anything.
    return static_cast<std::uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }
};

class SystemRandom final : public Random {
 public:
  void Fill(std::uint8_t* out, std::size_t count) override {
    if (count == 0) return;
    if (RAND_bytes(out, static_cast<int>(count)) != 1) throw std::runtime_error("No random bytes available");
  }
};

class NoShell final : public Shell {
 public:
  bool Open(const std::string&) override { return false; }
  void ShowHelp(int) override {}
};

SilentDialogs gSilentDialogs;
MemorySettings gMemorySettings;
SystemClock gSystemClock;
SystemRandom gSystemRandom;
NoShell gNoShell;

// These pointers are never null, since each Install function replaces nullptr by the default; the
// accessors rely on that. An installed object is not owned and must outlive its use here.
Dialogs* gDialogs = &gSilentDialogs;
Settings* gSettings = &gMemorySettings;
Clock* gClock = &gSystemClock;
Random* gRandom = &gSystemRandom;
Shell* gShell = &gNoShell;
HelpTextExpander gHelpTextExpander;

// Every box goes through this one, which counts them before it asks the installed dialogs.
class CountedDialogs final : public Dialogs {
 public:
  MsgResult ShowMessage(const MessageRequest& request) override {
    ++shown;
    // The pointer is read at each call, so a reference kept from dialogs() follows a later
    // InstallDialogs.
    return gDialogs->ShowMessage(request);
  }
  std::string ChooseOpenFile(const OpenFileRequest& request) override { return gDialogs->ChooseOpenFile(request); }
  int shown = 0;
};
CountedDialogs gCountedDialogs;

}  // namespace seams_cpp

Dialogs& dialogs() { return seams_cpp::gCountedDialogs; }
int MessagesShown() { return seams_cpp::gCountedDialogs.shown; }

using namespace seams_cpp;

void InstallDialogs(Dialogs* impl) { gDialogs = impl ? impl : &gSilentDialogs; }

std::optional<std::string> MemorySettings::Read(const std::string& key) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::nullopt;
  return it->second;
}
void MemorySettings::Write(const std::string& key, const std::string& value) { values_[key] = value; }
void MemorySettings::Remove(const std::string& key) { values_.erase(key); }

Settings& settings() { return *gSettings; }
void InstallSettings(Settings* impl) { gSettings = impl ? impl : &gMemorySettings; }

Clock& clock() { return *gClock; }
void InstallClock(Clock* impl) { gClock = impl ? impl : &gSystemClock; }
// The cast drops the time of day: 39000.75 gives 39000.
int Today() { return static_cast<int>(clock().Now()); }

Random& random() { return *gRandom; }
void InstallRandom(Random* impl) { gRandom = impl ? impl : &gSystemRandom; }

Shell& shell() { return *gShell; }
void InstallShell(Shell* impl) { gShell = impl ? impl : &gNoShell; }
void InstallHelpTextExpander(HelpTextExpander expand) { gHelpTextExpander = std::move(expand); }
std::string ExpandHelpText(const std::string& text) { return gHelpTextExpander ? gHelpTextExpander(text) : text; }

std::string Settings::ReadString(const std::string& key, const std::string& fallback) const {
  auto v = Read(key);
  return v ? *v : fallback;
}

int Settings::ReadInt(const std::string& key, int fallback) const {
  auto v = Read(key);
  if (!v || v->empty()) return fallback;
  char* end = nullptr;
  const long n = std::strtol(v->c_str(), &end, 10);
  // The whole text must be a number: "12" gives 12, while "12x" stops at the "x" and gives the
  // fallback.
  if (end == nullptr || *end != '\0') return fallback;
  return static_cast<int>(n);
}

// Only these exact spellings count; other text, such as "yes" or an empty value, gives the
// fallback.
bool Settings::ReadBool(const std::string& key, bool fallback) const {
  auto v = Read(key);
  if (!v) return fallback;
  if (*v == "1" || *v == "true" || *v == "True" || *v == "TRUE") return true;
  if (*v == "0" || *v == "false" || *v == "False" || *v == "FALSE") return false;
  return fallback;
}

}  // namespace ovix::platform
