#pragma once
// The call tracer: code marks entering and leaving an operation and writes information
// lines. With the build option OVIX_TRACE on, every mark becomes one line of a text
// file beside the program, indented by the depth of the open operations; with it off
// (the default) the tracer keeps its bookkeeping and writes nothing.
//
// A trace line never carries a secret: callers pass operation names and plain facts,
// never a password, pass phrase, key or tax file number, and as a second guard every
// number of eight or more digits (however its groups are joined) and the value after a
// password label are written as asterisks. The trace file is readable by the user only.
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ovix {

#if defined(OVIX_TRACE) && OVIX_TRACE
inline constexpr bool TracingEnabled = true;
#else
inline constexpr bool TracingEnabled = false;
#endif

enum TTraceEntryKind { tekEnter, tekExit, tekError, tekWarn, tekInfo };

// "ENTER", "EXIT", "ERROR", "WARN", "INFO".
const char* TraceEntryKindText(TTraceEntryKind kind);

class TCustomTracer {
 public:
  virtual ~TCustomTracer() = default;
  // Writes one finished line.
  virtual void WriteLine(const std::string& line) = 0;

  // Pushes the name, then writes ">> " + name.
  void Enter(std::string_view name);
  // Writes "<< " + the innermost name, then pops it.
  void Leave();
  // Builds the line: local time "yyyy-mm-dd hh:nn:ss.zzz", " | ", the kind in five
  // characters, " | ", two blanks per open operation, the text.
  void WriteEntry(TTraceEntryKind kind, std::string_view text);
  int Depth() const { return static_cast<int>(names_.size()); }
  std::string CurrentName() const { return names_.empty() ? std::string() : names_.back(); }
  void PushName(std::string_view name) { names_.emplace_back(name); }
  // The innermost name, removed; empty (and nothing changes) when none is open.
  std::string PopName();

 private:
  std::vector<std::string> names_;
};

class TNullTracer final : public TCustomTracer {
 public:
  void WriteLine(const std::string&) override {}
};

// Writes to a text file, emptied when the tracer is made; each line is flushed at once.
class TFileTracer final : public TCustomTracer {
 public:
  explicit TFileTracer(const std::string& path);
  ~TFileTracer() override;
  TFileTracer(const TFileTracer&) = delete;
  TFileTracer& operator=(const TFileTracer&) = delete;
  void WriteLine(const std::string& line) override;

 private:
  std::FILE* file_ = nullptr;
};

// The program's path with "_trace.txt" in place of its extension.
std::string TraceFilePath();
// The one tracer, made on first use: a TFileTracer when TracingEnabled, else a TNullTracer.
TCustomTracer& Tracer();
// Replaces the one tracer (tests record lines with their own); nullptr goes back to the
// tracer of the build. Reset: ReleaseTracer.
void InstallTracer(std::unique_ptr<TCustomTracer> tracer);
// Releases the one tracer; the next use makes a new one.
void ReleaseTracer();

void TraceEnter(std::string_view name);
void TraceExit();
void TraceInfo(std::string_view text);

// The text with every number of eight or more digits written as asterisks, its groups
// joined by dashes, dots, slashes or blanks ("123-456-782", "123 456 782"); dates stay.
std::string RedactDigitRuns(std::string_view text);
// The text with the value after "password", "passwd", "pass phrase", "passphrase" or "pwd"
// (any letter case) and ":" or "=" written as "***".
std::string RedactPasswords(std::string_view text);
// Both of the above: what a trace line carries of a text.
std::string RedactSecrets(std::string_view text);

}  // namespace ovix
