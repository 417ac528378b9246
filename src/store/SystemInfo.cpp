/*
 * Reads the system's version and memory size from Linux. ReadSystemVersion hands uname's release
 * to ParseKernelRelease and adds the distribution's name only when a version number was found. The
 * two global texts are only defined and cleared here.
 */
#include "store/SystemInfo.h"

#include <sys/sysinfo.h>
#include <sys/utsname.h>

#include <cctype>
#include <fstream>

namespace ovix {

std::string WindowsVersionText;
std::string PhysicalMemoryText;

void ResetSystemInfoTexts() {
  WindowsVersionText.clear();
  PhysicalMemoryText.clear();
}

namespace systeminfo_cpp {

// Reads a decimal number at text[pos]; false when there is no digit there.
bool ReadNumber(const std::string& text, std::size_t& pos, int& value) {
  if (pos >= text.size() || !std::isdigit(static_cast<unsigned char>(text[pos]))) return false;
  long v = 0;
  while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) {
    // Further digits are skipped once nine are held, so the value stays within an int while pos
    // still moves past the whole number.
    if (v < 100000000) v = v * 10 + (text[pos] - '0');
    ++pos;
  }
  value = static_cast<int>(v);
  return true;
}

std::string OsReleaseName() {
  std::ifstream in("/etc/os-release");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("PRETTY_NAME=", 0) == 0) {
      std::string v = line.substr(12);
      // Only a matching pair of quotes is removed; the size test leaves a lone quote alone.
      if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
      return v;
    }
  }
  return "Linux";
}

}  // namespace systeminfo_cpp

TSystemVersion ParseKernelRelease(const std::string& release) {
  using systeminfo_cpp::ReadNumber;
  TSystemVersion v;
  std::size_t pos = 0;
  if (!ReadNumber(release, pos, v.major)) return TSystemVersion{};
  v.known = true;
  if (pos < release.size() && release[pos] == '.') {
    ++pos;
    if (ReadNumber(release, pos, v.minor) && pos < release.size() && release[pos] == '.') {
      ++pos;
      // The result can be ignored: "5.10.x" simply keeps build at 0.
      ReadNumber(release, pos, v.build);
    }
  }
  return v;
}

TSystemVersion ReadSystemVersion() {
  utsname u{};
  if (uname(&u) != 0) return TSystemVersion{};
  TSystemVersion v = ParseKernelRelease(u.release);
  if (v.known) v.name = systeminfo_cpp::OsReleaseName();
  return v;
}

std::uint64_t ReadPhysicalMemory() {
  struct sysinfo info{};
  if (sysinfo(&info) != 0) return 0;
  // totalram counts units of mem_unit bytes; widening first keeps the product from overflowing
  // where unsigned long has 32 bits.
  return static_cast<std::uint64_t>(info.totalram) * info.mem_unit;
}

}  // namespace ovix
