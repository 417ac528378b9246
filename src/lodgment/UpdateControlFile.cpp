/*
 * Reads an update control file into a list of entries, records the installed version on those that
 * name a component of this installation, and narrows the list to the updates worth fetching.
 * LoadFromFile hands its text to LoadFromText, which parses line by line and ends with
 * CheckInstalledVersions. KeepProduct and SelectUpdates then shrink the same list in place.
 * SelectUpdates relies on the installed versions and statuses, so entries put in through AddEntry
 * need CheckInstalledVersions first. Versions are compared as two 32-bit words, where -1 means
 * unset.
 */
#include "lodgment/UpdateControlFile.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <filesystem>

#include "lodgment/ServerCommunication.h"
#include "store/SafeFile.h"
#include "store/Utilities.h"
#include "store/Identifiers.h"

namespace ovix {

namespace updatecontrolfile_cpp {

// The longest field kept, in bytes; NextField cuts a longer one without reporting it.
constexpr std::size_t kShortStringLength = 255;

// Strips spaces only: a tab stays in the text and makes a number field unreadable to ToInt32. Text
// of nothing but spaces gives an empty string.
std::string TrimBlanks(std::string_view s) {
  const std::size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

// File names in the control file may differ in case from the names in InstalledComponents.
bool SameText(const std::string& a, const std::string& b) { return UpperCase(a) == UpperCase(b); }

// A whole number as the runtime's conversion reads it: an optional sign and digits that
// fit 32 bits; blanks around it are allowed.
bool ToInt32(std::string_view text, std::int32_t& out) {
  std::string t = TrimBlanks(text);
  // from_chars takes a minus sign but not a plus, so the plus is removed first.
  if (!t.empty() && t.front() == '+') t.erase(0, 1);
  if (t.empty()) return false;
  std::int32_t v = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // Trailing characters count as failure, so "12a" is refused rather than read as 12; `out` is
  // left as it was.
  if (ec != std::errc() || end != t.data() + t.size()) return false;
  out = v;
  return true;
}

// An unreadable or empty number becomes 0, so the line still gives an entry.
std::int32_t ToInt32Or0(std::string_view text) {
  std::int32_t v = 0;
  return ToInt32(text, v) ? v : 0;
}

// Packs two version parts into one word: 7 and 1 give 7 * 65536 + 1 = 458753. Each part keeps only
// its low 16 bits, so 65536 would count as 0.
std::int32_t Words(std::int32_t high, std::int32_t low) {
  const std::uint32_t w = (static_cast<std::uint32_t>(high) & 0xFFFFu) << 16 | (static_cast<std::uint32_t>(low) & 0xFFFFu);
  return static_cast<std::int32_t>(w);
}

// The next field of a line: the text before the next comma; the comma and the character
// after it go, and the field is trimmed.
std::string NextField(std::string_view& rest) {
  const std::size_t comma = rest.find(',');
  std::string field;
  if (comma == std::string_view::npos) {
    field = TrimBlanks(rest);
    rest = {};
  } else {
    field = TrimBlanks(rest.substr(0, comma));
    // The min guards a comma that ends the line, where comma + 2 would pass the end. Once the line
    // is used up, each further call gives an empty field, which is how a short line leaves its
    // last fields empty.
    rest.remove_prefix(std::min(rest.size(), comma + 2));
  }
  if (field.size() > kShortStringLength) field.resize(kShortStringLength);
  return field;
}

// A base version decides first, so a patch has status 1 whether or not its component is known
// here. Needs InstalledVersion already filled.
void SetStatus(TDownloadFileDetails& e) {
  if (!e.BaseVersion.empty()) e.Status = 1;
  else if (!e.InstalledVersion.empty()) e.Status = 2;
  else e.Status = 0;
}

// The program's own version as four parts.
std::string FourPartVersion(std::string v) {
  for (int dots = static_cast<int>(std::count(v.begin(), v.end(), '.')); dots < 3; ++dots) v += ".0";
  return v;
}

}  // namespace updatecontrolfile_cpp

TVersionWords ParseVersionText(std::string_view text) {
  using namespace updatecontrolfile_cpp;
  std::string t(text);
  std::replace(t.begin(), t.end(), ',', '.');
  TVersionWords words;
  const std::size_t d1 = t.find('.');
  if (d1 == std::string::npos) return words;
  std::int32_t a = 0, b = 0, c = 0, d = 0;
  if (!ToInt32(std::string_view(t).substr(0, d1), a)) return words;
  const std::size_t d2 = t.find('.', d1 + 1);
  if (d2 == std::string::npos || !ToInt32(std::string_view(t).substr(d1 + 1, d2 - d1 - 1), b)) return words;
  // MS is set before the last two parts are read, so a text that fails there, such as "1.2.x.4",
  // still keeps its first word.
  words.MS = Words(a, b);
  const std::size_t d3 = t.find('.', d2 + 1);
  if (d3 == std::string::npos || !ToInt32(std::string_view(t).substr(d2 + 1, d3 - d2 - 1), c)) return words;
  if (!ToInt32(std::string_view(t).substr(d3 + 1), d)) return words;
  words.LS = Words(c, d);
  return words;
}

std::string VersionText(std::int32_t ms, std::int32_t ls) {
  auto pair = [](std::int32_t w) {
    // Unsigned, so that a first part of 32768 or more does not print as a negative number.
    const auto u = static_cast<std::uint32_t>(w);
    return std::to_string(u >> 16) + "." + std::to_string(u & 0xFFFFu);
  };
  return (ms == -1 ? std::string("0.0") : pair(ms)) + "." + (ls == -1 ? std::string("0.0") : pair(ls));
}

TVersionWords ReadFileVersion(const std::string& path) {
  std::string text = TExeVersion::FileVersionOf(path);
  if (text.empty()) {
    std::error_code ec;
    const std::string running = RunningProgramFileName();
    // Compares the files themselves, not the spelling of their paths. With `ec` a path that does
    // not exist gives false instead of an exception, and the empty text then parses to (-1, -1).
    if (!running.empty() && std::filesystem::equivalent(path, running, ec))
      text = updatecontrolfile_cpp::FourPartVersion(ProgramFileVersion());
  }
  return ParseVersionText(text);
}

std::vector<TInstalledComponent> InstalledComponents(const std::string& runningProgramFile) {
  using namespace updatecontrolfile_cpp;
  const std::filesystem::path program(runningProgramFile);
  const std::string folder = program.parent_path().string();
  const std::string name = UpperCase(program.filename().string());
  const std::string expected = UpperCase(std::string("Ovix") + "2007" + ".EXE");
  auto at = [&folder](const std::string& file) { return folder + "/" + file; };
  // The program file is "OVIX2007.EXE" where the maker builds it and "ovix" here; both
  // are this edition.
  if (name == expected || name == "OVIX" || name == "OVIX2007") {
    const std::string self = std::string("ovix") + "2007" + ".exe";
    return {{"OVIX", self, name == expected ? at(self) : runningProgramFile},
            {"CGT", std::string("ovixcgt") + "2007" + ".dll", at(std::string("ovixcgt") + "2007" + ".dll")},
            {"FTB", std::string("ovixftb") + "2007" + ".dll", at(std::string("ovixftb") + "2007" + ".dll")}};
  }
  // Any other program name gets this pair. No list is checked against the disk: a component whose
  // file is absent is still returned.
  return {{"Nuva", std::string("nuva") + "2007" + ".exe", at(std::string("nuva") + "2007" + ".exe")},
          {"Trelk", std::string("trelk") + "2007" + ".exe", at(std::string("trelk") + "2007" + ".exe")}};
}

// An index out of range gives false and leaves `entry` untouched; otherwise the caller gets a
// copy.
bool TInternetUpdateControlFileHandler::GetEntry(int index, TDownloadFileDetails& entry) const {
  if (index < 0 || index >= Count()) return false;
  entry = entries_[static_cast<std::size_t>(index)];
  return true;
}

// Later entries move down by one, so a caller deleting in a loop must not advance past the index
// just deleted.
void TInternetUpdateControlFileHandler::DeleteEntry(int index) {
  if (index < 0 || index >= Count()) return;
  entries_.erase(entries_.begin() + index);
}

void TInternetUpdateControlFileHandler::LoadFromFile(const std::string& path) {
  ClearEntries();
  std::string text;
  try {
    const auto bytes = ReadWholeFile(path, MaxControlFileSize);
    text.assign(bytes.begin(), bytes.end());
  } catch (const EFileError&) {
    text.clear();  // missing, unreadable or too large: no entries
  }
  LoadFromText(text);
}

void TInternetUpdateControlFileHandler::LoadFromText(std::string_view text) {
  ClearEntries();
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find_first_of("\r\n", pos);
    if (end == std::string_view::npos) end = text.size();
    TDownloadFileDetails entry;
    ParseControlLine(text.substr(pos, end - pos), entry);
    // Comment lines and blank lines come back without a name and are dropped here.
    if (!entry.Name.empty()) AddEntry(entry);
    pos = end;
    // Takes "\r\n" as one line end, and a lone "\r" or "\n" as well.
    if (pos < text.size() && text[pos] == '\r') ++pos;
    if (pos < text.size() && text[pos] == '\n') ++pos;
  }
  CheckInstalledVersions();
}

void TInternetUpdateControlFileHandler::ParseControlLine(std::string_view line, TDownloadFileDetails& entry) {
  using namespace updatecontrolfile_cpp;
  // Starting from a fresh entry keeps values of an earlier line out, and leaves the name empty for
  // a comment line.
  entry = TDownloadFileDetails{};
  if (line.substr(0, 2) == "//") return;
  std::string_view rest = line;
  // The order of these calls is the field order of the line, since each one consumes `rest`.
  entry.Name = NextField(rest);
  entry.FileName = NextField(rest);
  entry.Number = ToInt32Or0(NextField(rest));
  entry.NewVersion = NextField(rest);
  const TVersionWords nv = ParseVersionText(entry.NewVersion);
  entry.NewVersionMS = nv.MS;
  entry.NewVersionLS = nv.LS;
  entry.Size = ToInt32Or0(NextField(rest));
  entry.BaseVersion = NextField(rest);
  const TVersionWords bv = ParseVersionText(entry.BaseVersion);
  entry.BaseVersionMS = bv.MS;
  entry.BaseVersionLS = bv.LS;
  entry.SitePath = NextField(rest);
  entry.Digest = NextField(rest);
  for (char& c : entry.Digest) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

void TInternetUpdateControlFileHandler::CheckInstalledVersions() {
  CheckInstalledVersions(InstalledComponents(RunningProgramFileName()));
}

void TInternetUpdateControlFileHandler::CheckInstalledVersions(const std::vector<TInstalledComponent>& components) {
  using namespace updatecontrolfile_cpp;
  for (const TInstalledComponent& c : components) {
    bool read = false;
    TVersionWords installed;
    for (TDownloadFileDetails& e : entries_) {
      if (!SameText(e.FileName, c.FileName)) continue;
      // The version is read at most once per component, and only when an entry names its file; a
      // patch and a complete file of one component share the result.
      if (!read) {
        installed = ReadFileVersion(c.Path);
        read = true;
      }
      e.InstalledVersionMS = installed.MS;
      e.InstalledVersionLS = installed.LS;
      e.InstalledVersion = VersionText(installed.MS, installed.LS);
    }
  }
  // Must follow the loop above, because the status depends on InstalledVersion.
  for (TDownloadFileDetails& e : entries_) SetStatus(e);
}

void TInternetUpdateControlFileHandler::KeepProduct(const std::string& key) {
  using namespace updatecontrolfile_cpp;
  const std::string k = UpperCase(key);
  std::erase_if(entries_, [&k](const TDownloadFileDetails& e) { return UpperCase(e.Name) != k; });
}

bool TInternetUpdateControlFileHandler::HasPatchOf(const std::string& name) const {
  // Names are compared exactly here, case included.
  return std::any_of(entries_.begin(), entries_.end(),
                     [&name](const TDownloadFileDetails& e) { return e.Status == 1 && e.Name == name; });
}

void TInternetUpdateControlFileHandler::SelectUpdates() {
  // Pass 1: the first test that applies decides; the last test looks at the whole list,
  // the entries not yet examined included.
  for (std::size_t i = 0; i < entries_.size();) {
    const TDownloadFileDetails& e = entries_[i];
    bool remove = false;
    // Must come before the version tests: an entry of no known component has installed words of
    // -1, which would look older than a real version.
    if (!e.BaseVersion.empty() && e.InstalledVersion.empty()) {
      remove = true;  // a patch of a file that is not installed here
    } else if (e.InstalledVersionMS > e.NewVersionMS ||
               (e.InstalledVersionMS == e.NewVersionMS && e.InstalledVersionLS >= e.NewVersionLS)) {
      remove = true;  // nothing newer
    } else if (!e.InstalledVersion.empty() && e.BaseVersionMS != -1 &&
               (e.InstalledVersionMS != e.BaseVersionMS || e.InstalledVersionLS != e.BaseVersionLS)) {
      remove = true;  // a patch for another version
    } else if (e.Status != 1 && HasPatchOf(e.Name)) {
      remove = true;  // a complete file gives way to a patch of the same product
    }
    // Erased only now, since `e` refers into the vector. The index stays put because the next
    // entry slides into its place.
    if (remove) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    else ++i;
  }
  // Pass 2: a complete file also goes when an applicable patch of its product is left.
  for (std::size_t i = 0; i < entries_.size();) {
    if (entries_[i].Status != 1 && HasPatchOf(entries_[i].Name)) entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
    else ++i;
  }
}

}  // namespace ovix
