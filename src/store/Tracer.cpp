#include "store/Tracer.h"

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

std::string RedactDigitRuns(std::string_view text) {
  std::string out(text);
  std::size_t i = 0;
  while (i < out.size()) {
    if (!tracer_cpp::IsDigit(out[i])) {
      ++i;
      continue;
    }
    // A run: digits, with single blanks between them.
    std::size_t j = i, digits = 0, end = i;
    while (j < out.size()) {
      if (tracer_cpp::IsDigit(out[j])) {
        ++digits;
        end = ++j;
      } else if (out[j] == ' ' && j + 1 < out.size() && tracer_cpp::IsDigit(out[j + 1])) {
        ++j;
      } else {
        break;
      }
    }
    if (digits >= 8) {
      for (std::size_t k = i; k < end; ++k) {
        if (tracer_cpp::IsDigit(out[k])) out[k] = '*';
      }
    }
    i = end;
  }
  return out;
}

void TCustomTracer::Enter(std::string_view name) {
  PushName(name);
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
  line += RedactDigitRuns(text);
  WriteLine(line);
}

std::string TCustomTracer::PopName() {
  if (names_.empty()) return {};
  std::string name = std::move(names_.back());
  names_.pop_back();
  return name;
}

TFileTracer::TFileTracer(const std::string& path) { file_ = std::fopen(path.c_str(), "w"); }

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

void InstallTracer(std::unique_ptr<TCustomTracer> tracer) { tracer_cpp::TracerInstance() = std::move(tracer); }

void ReleaseTracer() { tracer_cpp::TracerInstance().reset(); }

void TraceEnter(std::string_view name) { Tracer().Enter(name); }
void TraceExit() { Tracer().Leave(); }
void TraceInfo(std::string_view text) { Tracer().WriteEntry(tekInfo, text); }

}  // namespace ovix
