// A stand-in for a module library (the Family Tax Benefit claim or the capital gains
// worksheets): it exports the module interface and does what the test asks through the
// environment variable OVIX_MODULE_SCENARIO, a list of name=value directives separated
// by ";":
//   finish=done|close|none  the message posted when the module has run (default done)
//   next=N                  the screen GetFailedScreenIndex reports (default 0)
//   copy=PATH               the module replaces the return file by the file at PATH
//   corrupt=1               the module leaves an unreadable return file
//   free=0                  FreeDLLResources reports that it could not release
//   window=L,T,W,H          what GetWindowState reports
//   log=PATH                each call appends a line to the file at PATH
//   refuse=N                the refusing build's version code (default 1)
//   startmask=OCT           the library sets the process's file-creation mask to OCT
//                           (octal) as it starts
//   startcrash=1            the library takes the process down as it starts (it writes
//                           through a null pointer); versioncrash=1 and runcrash=1 in
//                           CheckVersion and in the run routine
//   startexit=N             the library ends the process with exit(N) as it starts;
//                           versionexit=N and runexit=N in CheckVersion and in the run routine
// Built twice: as a compatible module, and (OVIX_MODULE_REFUSES) as one whose version
// check refuses.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "shell/ModuleInterface.h"

#define PEER_EXPORT extern "C" __attribute__((visibility("default")))

namespace module_peer {

std::map<std::string, std::string> Scenario() {
  std::map<std::string, std::string> out;
  const char* env = std::getenv("OVIX_MODULE_SCENARIO");
  std::string text = env ? env : "";
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(';', start);
    if (end == std::string::npos) end = text.size();
    const std::string item = text.substr(start, end - start);
    const std::size_t eq = item.find('=');
    if (eq != std::string::npos) out[item.substr(0, eq)] = item.substr(eq + 1);
    start = end + 1;
  }
  return out;
}

std::string Get(const char* name, const std::string& fallback = {}) {
  const auto s = Scenario();
  const auto it = s.find(name);
  return it == s.end() ? fallback : it->second;
}

// Ends the process at `where` ("start", "version", "run") when the scenario asks: by a
// write through a null pointer, or by exit().
void EndProcessIfAsked(const std::string& where) {
  if (Get((where + "crash").c_str()) == "1") {
    volatile int* nowhere = nullptr;
    *nowhere = 1;
  }
  if (const std::string code = Get((where + "exit").c_str()); !code.empty()) std::exit(std::atoi(code.c_str()));
}

// A library that changes the file-creation mask of the process it runs in as it loads, or
// ends the process.
__attribute__((constructor)) void AtStart() {
  if (const std::string mask = Get("startmask"); !mask.empty()) {
    ::umask(static_cast<mode_t>(std::strtol(mask.c_str(), nullptr, 8)));
  }
  EndProcessIfAsked("start");
}

void Log(const std::string& line) {
  const std::string path = Get("log");
  if (path.empty()) return;
  std::ofstream out(path, std::ios::app);
  out << line << "\n";
}

void Run(const char* name, const OvixModuleRun* run) {
  EndProcessIfAsked("run");
  Log(std::string(name) + " screen=" + std::to_string(run->requestedScreen) + " file=" + run->returnFile +
      " tfn=" + run->taxFileNumber + " size=" + std::to_string(run->size) + " window=" + std::to_string(run->left) +
      "," + std::to_string(run->top) + "," + std::to_string(run->width) + "," + std::to_string(run->height));
  const std::string copy = Get("copy");
  if (!copy.empty()) {
    std::ifstream in(copy, std::ios::binary);
    std::ofstream out(run->returnFile, std::ios::binary | std::ios::trunc);
    out << in.rdbuf();
  }
  if (Get("corrupt") == "1") {
    std::ofstream out(run->returnFile, std::ios::binary | std::ios::trunc);
    out << "not a return file";
  }
  const std::string finish = Get("finish", "done");
  if (finish == "done") run->post(run->host, OVIX_MODULE_DONE);
  else if (finish == "close") run->post(run->host, OVIX_MODULE_DONE_CLOSE);
}

}  // namespace module_peer

PEER_EXPORT int16_t CheckVersion(int32_t interfaceVersion) {
  module_peer::Log("CheckVersion " + std::to_string(interfaceVersion));
  module_peer::EndProcessIfAsked("version");
#ifdef OVIX_MODULE_REFUSES
  return static_cast<int16_t>(std::atoi(module_peer::Get("refuse", "1").c_str()));
#else
  return 0;
#endif
}

PEER_EXPORT void RunFTBModule(const OvixModuleRun* run) { module_peer::Run("RunFTBModule", run); }
PEER_EXPORT void RunCGTModule(const OvixModuleRun* run) { module_peer::Run("RunCGTModule", run); }

PEER_EXPORT void GetWindowState(int32_t* left, int32_t* top, int32_t* width, int32_t* height, uint8_t, uint8_t) {
  module_peer::Log("GetWindowState");
  const std::string w = module_peer::Get("window");
  if (w.empty()) return;
  int l = 0, t = 0, wd = 0, h = 0;
  if (std::sscanf(w.c_str(), "%d,%d,%d,%d", &l, &t, &wd, &h) == 4) {
    *left = l;
    *top = t;
    *width = wd;
    *height = h;
  }
}

PEER_EXPORT int32_t GetFailedScreenIndex() {
  module_peer::Log("GetFailedScreenIndex");
  return std::atoi(module_peer::Get("next", "0").c_str());
}

PEER_EXPORT uint8_t FreeDLLResources() {
  module_peer::Log("FreeDLLResources");
  return module_peer::Get("free", "1") == "0" ? 0 : 1;
}
