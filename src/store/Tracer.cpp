/*
 * Turns trace calls into finished text lines, masks secrets in them and hands them to one tracer
 * object shared by the whole process. A call goes through Tracer(), which makes that object on
 * demand, to WriteEntry, which adds time, kind and indentation, redacts the text and passes the
 * line to the virtual WriteLine. The stack of open names supplies both the indentation and the
 * name on the exit line, so Enter and Leave must be paired.
 */
#include "store/Tracer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/Clock.h"
#include "store/Dates.h"
#include "store/Format.h"

namespace ovix {

namespace tracer_cpp {

std::unique_ptr<TCustomTracer>& TracerInstance() {
  static std::unique_ptr<TCustomTracer> instance;
  return instance;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace tracer_cpp

const char* TraceEntryKindText(TTraceEntryKind kind) {
  switch (kind) {
    case tekEnter: return "ENTER";
    case tekExit: return "EXIT";
    case tekError: return "ERROR";
    case tekWarn: return "WARN";
    case tekInfo: return "INFO";
  }
  return "";
}

// Masks in place: separators stay and the length does not change, so "123 456 782" (three groups,
// nine digits) becomes "*** *** ***".
std::string RedactDigitRuns(std::string_view text) {
  using tracer_cpp::IsDigit;
  std::string out(text);
  std::size_t i = 0;
  while (i < out.size()) {
    if (!IsDigit(out[i])) {
      ++i;
      continue;
    }
    // A run: groups of digits joined by a dash, a dot, a slash or up to three blanks.
    std::vector<std::size_t> groups;  // the length of each group
    std::vector<char> joins;          // the separator before each later group
    // i is the start of the run, j the start of the current group, and end lies just behind the
    // last digit, so a trailing separator is never part of the run.
    std::size_t j = i, end = i, digits = 0;
    for (;;) {
      std::size_t k = j;
      while (k < out.size() && IsDigit(out[k])) ++k;
      groups.push_back(k - j);
      digits += k - j;
      end = k;
      std::size_t next = k;
      char join = 0;
      if (next < out.size() && (out[next] == '-' || out[next] == '.' || out[next] == '/')) {
        join = out[next++];
      } else {
        while (next < out.size() && next - k < 3 && (out[next] == ' ' || out[next] == '\t')) ++next;
        if (next > k) join = ' ';
      }
      if (join == 0 || next >= out.size() || !IsDigit(out[next])) break;
      joins.push_back(join);
      j = next;
    }
    // Dates (2006-07-01, 01/07/2006, 1.7.2006) are not identifiers.
    const bool date = groups.size() == 3 && joins[0] == joins[1] && joins[0] != ' ' &&
                      ((groups[0] == 4 && groups[1] <= 2 && groups[2] <= 2) ||
                       (groups[0] <= 2 && groups[1] <= 2 && groups[2] == 4));
    // The date test matters at the threshold: 2006-07-01 has exactly eight digits and would be
    // masked without it.
    if (digits >= 8 && !date) {
      for (std::size_t k = i; k < end; ++k) {
        if (IsDigit(out[k])) out[k] = '*';
      }
    }
    i = end;
  }
  return out;
}

std::string RedactPasswords(std::string_view text) {
  static constexpr std::string_view kWords[] = {"password", "passwd", "pass phrase", "passphrase", "pwd"};
  // Labels are searched in the lower-case copy and values replaced in both, so that one offset
  // fits either text.
  std::string out(text);
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::size_t at = 0;
  while (at < out.size()) {
    std::size_t best = std::string::npos, length = 0;
    for (std::string_view w : kWords) {
      const std::size_t p = lower.find(w, at);
      // The label that occurs first in the text wins.
      if (p < best || (p == best && w.size() > length)) {
        best = p;
        length = w.size();
      }
    }
    if (best == std::string::npos) break;
    std::size_t k = best + length;
    while (k < out.size() && out[k] == ' ') ++k;
    if (k < out.size() && (out[k] == ':' || out[k] == '=')) {
      ++k;
      while (k < out.size() && out[k] == ' ') ++k;
      // The value: a quoted text, or everything up to the next blank, comma or semicolon.
      std::size_t stop = k;
      if (k < out.size() && (out[k] == '"' || out[k] == '\'')) {
        const char quote = out[k];
        stop = out.find(quote, k + 1);
        // A quoted value without its closing quote is masked up to the end of the text.
        stop = stop == std::string::npos ? out.size() : stop + 1;
      } else {
        while (stop < out.size() && out[stop] != ' ' && out[stop] != ',' && out[stop] != ';' && out[stop] != '\t') ++stop;
      }
      if (stop > k) {
        out.replace(k, stop - k, "***");
        lower.replace(k, stop - k, "***");
      }
      at = k + 3;
    } else {
      at = best + length;
    }
  }
  return out;
}

std::string RedactSecrets(std::string_view text) { return RedactDigitRuns(RedactPasswords(text)); }

void TCustomTracer::Enter(std::string_view name) {
  PushName(name);
  // The name is already pushed, so the entry line is indented by its own level, the same as the
  // exit line that Leave writes before popping.
  WriteEntry(tekEnter, ">> " + std::string(name));
}

void TCustomTracer::Leave() {
  WriteEntry(tekExit, "<< " + CurrentName());
  PopName();
}

void TCustomTracer::WriteEntry(TTraceEntryKind kind, std::string_view text) {
  std::string line = dates::FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", platform::clock().Now());
  line += " | ";
  line += Format("%5s", {std::string(TraceEntryKindText(kind))});
  line += " | ";
  line.append(static_cast<std::size_t>(Depth()) * 2, ' ');
  // Only the caller's text is redacted. The time stamp must stay outside: its date followed by a
  // blank and the hour forms four digit groups, which do not count as a date and would be masked.
  line += RedactSecrets(text);
  WriteLine(line);
}

std::string TCustomTracer::PopName() {
  if (names_.empty()) return {};
  std::string name = std::move(names_.back());
  names_.pop_back();
  return name;
}

TFileTracer::TFileTracer(const std::string& path) {
  // Only the user may read the trace; a link in its place is not followed.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return;
  // The mode given to open counts only for a new file, so the rights of an existing one are set
  // here. After a successful fdopen the stream owns the descriptor; on failure file_ stays null
  // and WriteLine does nothing.
  if (::fchmod(fd, 0600) != 0 || !(file_ = ::fdopen(fd, "w"))) ::close(fd);
}

TFileTracer::~TFileTracer() {
  if (file_) std::fclose(file_);
}

void TFileTracer::WriteLine(const std::string& line) {
  if (!file_) return;
  std::fputs(line.c_str(), file_);
  std::fputs("\n", file_);
  std::fflush(file_);
}

std::string TraceFilePath() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::canonical("/proc/self/exe", ec);
  // Without the program's path the trace becomes "ovix_trace.txt" in the current folder.
  if (ec) exe = "ovix";
  exe.replace_extension();
  return exe.string() + "_trace.txt";
}

TCustomTracer& Tracer() {
  auto& t = tracer_cpp::TracerInstance();
  if (!t) {
    if constexpr (TracingEnabled) {
      t = std::make_unique<TFileTracer>(TraceFilePath());
    } else {
      t = std::make_unique<TNullTracer>();
    }
  }
  return *t;
}

// The previous tracer is destroyed here, so a reference obtained earlier from Tracer() must not be
// used afterwards.
void InstallTracer(std::unique_ptr<TCustomTracer> tracer) { tracer_cpp::TracerInstance() = std::move(tracer); }

void ReleaseTracer() { tracer_cpp::TracerInstance().reset(); }

void TraceEnter(std::string_view name) { Tracer().Enter(name); }
void TraceExit() { Tracer().Leave(); }
void TraceInfo(std::string_view text) { Tracer().WriteEntry(tekInfo, text); }

}  // namespace ovix
