/*
 * Serves the screens with settings access, private temporary files, version blocks, tests and sums
 * over numbered return fields, facts about the taxpayer and jumps within the interview. Most
 * functions keep nothing themselves: they read or write the return through the field helpers, or
 * move the user by setting InterviewSection and InterviewSubScreen. State kept between calls is
 * the program's path, the saved verification texts, the list of redirect pages and the baby bonus
 * handler. Two pairs depend on order: SaveVerificationFields comes before
 * RestoreVerificationFields, and NavigateToPrefill before ReturnFromPrefill.
 */
#include "store/IncomeYear.h"
#include "store/Utilities.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "platform/Dialogs.h"
#include "platform/Settings.h"
#include "platform/Shell.h"
#include "store/Dates.h"
#include "store/DownloadMarkers.h"
#include "store/Format.h"
#include "store/FormHelpers.h"
#include "store/Identifiers.h"
#include "store/InterviewState.h"
#include "store/SafeFile.h"

namespace ovix {

// Filled by index alongside SavedVerificationFieldNumbers, so that list must not grow beyond ten
// numbers.
std::array<std::string, 10> SavedVerificationFields;

namespace utilities_cpp {

// An empty text means the path is not known yet; RunningProgramFileName then looks it up.
std::string& ProgramFileName() {
  static std::string name;
  return name;
}

// Cuts control characters as well as blanks at both ends. The unsigned comparison keeps bytes from
// 0x80 up, such as accented letters, from counting as negative and being cut.
std::string Trim(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

std::string WithoutBlanks(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c != ' ') out += c;
  }
  return out;
}

// ---- Settings paths ----

std::string SettingsKey(const std::string& rootKey, const std::string& keyPath, const std::string& name) {
  // Backslashes become slashes and trailing ones go, so root "R" with path "A\B\" and name "N"
  // gives "R/A/B/N". The name itself is added unchanged.
  std::string path = rootKey + "/" + keyPath;
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  while (!path.empty() && path.back() == '/') path.pop_back();
  return path + "/" + name;
}

// ---- Temporary folder ----

bool IsPrivateDir(const std::string& dir) {
  struct stat st {};
  // lstat looks at the entry itself, so a link to a folder is refused even if its target would
  // pass.
  if (::lstat(dir.c_str(), &st) != 0) return false;
  if (!S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return false;
  // Not a pure test: a folder of the user's with other rights is tightened to 0700, and refused
  // only if that fails.
  if ((st.st_mode & 0777) != 0700 && ::chmod(dir.c_str(), 0700) != 0) return false;
  return true;
}

// Creates every missing folder of the path, each only for the user.
void MakeFolders(const std::string& dir) {
  // Tries each prefix that ends before a slash, then the whole path: "/a/b" gives "/a" and "/a/b".
  // Results are ignored because mkdir also fails for a folder that exists; TempDirectory checks
  // the final folder afterwards.
  for (std::size_t p = 1; p <= dir.size(); ++p) {
    if (p == dir.size() || dir[p] == '/') ::mkdir(dir.substr(0, p).c_str(), 0700);
  }
}

// Takes the first variable that holds an absolute path; an unset, empty or relative one is passed
// over. The last resort carries the user id, so that each user gets a separate folder.
std::string BaseFolder() {
  if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run == '/') return run;
  if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache == '/') return cache;
  if (const char* home = std::getenv("HOME"); home && *home == '/') return std::string(home) + "/.cache";
  return "/tmp/ovix-" + std::to_string(::getuid());
}

std::vector<std::string>& RedirectPages() {
  static std::vector<std::string> pages;
  return pages;
}

void DeleteRedirectPages() {
  for (const auto& p : RedirectPages()) ::unlink(p.c_str());
  RedirectPages().clear();
}

// The result is placed inside double-quoted attributes, where a bare quote would end the value
// early.
std::string HtmlEscaped(const std::string& s) {
  std::string out;
  for (char c : s) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

// ---- Version blocks ----

// A block starts with the marker, then 0x01; entries "path" 0x1F "value" 0x1E; then 0x02.
constexpr char kBlockMarker[] = "OVIXVERINFO";

}  // namespace utilities_cpp

// The version block of this program file.
extern const char kOvixVersionBlock[];
[[gnu::used]] const char kOvixVersionBlock[] =
    "OVIXVERINFO\x01"
    "StringFileInfo\\0C0904E4\\CompanyName\x1F" "Ovix\x1E"
    "StringFileInfo\\0C0904E4\\FileDescription\x1F" "Ovix 2007 personal tax return\x1E"
    "StringFileInfo\\0C0904E4\\FileVersion\x1F" "7.0.0.0\x1E"
    "StringFileInfo\\0C0904E4\\InternalName\x1F" "ovix\x1E"
    "StringFileInfo\\0C0904E4\\LegalCopyright\x1F" "Copyright (c) 2007\x1E"
    "StringFileInfo\\0C0904E4\\OriginalFilename\x1F" "ovix\x1E"
    "StringFileInfo\\0C0904E4\\ProductName\x1F" "Ovix 2007\x1E"
    "StringFileInfo\\0C0904E4\\ProductVersion\x1F" "7.0\x1E"
    "\x02";

using namespace utilities_cpp;

// ---- Application identity ----

std::string RunningProgramFileName() {
  std::string& name = ProgramFileName();
  if (name.empty()) {
    char buf[4096];
    // readlink does not terminate the text, hence the assignment by length. A failure leaves the
    // name empty, and the next call tries again.
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n > 0) name.assign(buf, static_cast<std::size_t>(n));
  }
  return name;
}

void SetRunningProgramFileName(const std::string& path) { ProgramFileName() = path; }

// Takes the letters at the start of the file name, lowered: "/opt/Ovix2007.bin" gives "ovix".
// Either slash counts as a separator, and a name that starts with anything but an unaccented
// letter gives an empty id.
std::string ApplicationIdFromName(const std::string& fileName) {
  std::string name = fileName;
  const auto sep = name.find_last_of("/\\");
  if (sep != std::string::npos) name = name.substr(sep + 1);
  name = Trim(name);
  std::string id;
  for (char c : name) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    if (c < 'a' || c > 'z') break;
    id += c;
  }
  return id;
}

std::string ApplicationTitle(const std::string& id) {
  if (id == "ovix") return "Ovix 2007";
  if (id == "trelk") return "Ovix 2007 30% Child care tax rebate transfer advice";
  if (id == "qwd") return "Ovix Medicare Tax Statement online 2007";
  return "Unknown application";
}

std::string MainWindowCaption(bool lodged) {
  std::string caption = "Ovix 2007";
  if (!DataFileName.empty()) caption += " - " + DataFileName;
  if (lodged) {
    caption += " (Lodged on " + Trim(FieldAsText(1478)) + " at " + Trim(FieldAsText(1490)) +
               ".  Ref:" + Trim(FieldAsText(1479)) + ")";
  }
  return caption;
}

// ---- Settings ----

RegistryValue ReadRegistryValue(const std::string& rootKey, const std::string& keyPath, const std::string& name) {
  const std::string key = SettingsKey(rootKey, keyPath, name);
  const auto text = platform::settings().Read(key);
  if (!text) return std::monostate{};
  // The store holds text; a second entry with ".Type" added to the key marks integers. Text so
  // marked that does not parse is returned as a string, so callers must check which alternative
  // they got. A missing setting gives monostate.
  if (platform::settings().ReadString(key + ".Type") == "Integer") {
    long long v = 0;
    if (TryStrToInt(*text, v)) return v;
  }
  return *text;
}

void WriteRegistryValue(const std::string& rootKey, const std::string& keyPath, const std::string& name,
                        const RegistryValue& value, int dataType) {
  const std::string key = SettingsKey(rootKey, keyPath, name);
  if (dataType == rdKeep) {
    const bool wasInteger = platform::settings().ReadString(key + ".Type") == "Integer";
    // Keeping the type means that a string written over a stored integer must itself parse as an
    // integer; otherwise the integer case below throws.
    dataType = std::holds_alternative<long long>(value) || wasInteger ? rdInteger : rdString;
  }
  // A value holding neither alternative leaves the text empty.
  std::string text;
  if (const auto* i = std::get_if<long long>(&value)) text = IntToStr(*i);
  if (const auto* s = std::get_if<std::string>(&value)) text = *s;
  switch (dataType) {
    case rdString:
    case rdExpandString:
    case rdBinary:
      platform::settings().Write(key, text);
      // Without this, a marker left by an earlier integer would make numeric text read back as an
      // integer.
      platform::settings().Remove(key + ".Type");
      break;
    case rdInteger: {
      long long v = 0;
      // Parsing comes before both writes, so a refused value leaves the stored setting and its
      // marker as they were.
      if (!TryStrToInt(text, v)) throw std::runtime_error("Invalid registry value type for " + name);
      platform::settings().Write(key, IntToStr(v));
      platform::settings().Write(key + ".Type", "Integer");
      break;
    }
    default:
      throw std::runtime_error("The configuration registry key is invalid.");
  }
}

// Gives the last IPv4 address in the resolver's list as dotted text, or an empty text if the host
// is empty or cannot be resolved.
std::string ResolveHostAddress(const std::string& host) {
  if (host.empty()) return {};
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_STREAM;
  addrinfo* res = nullptr;
  if (::getaddrinfo(host.c_str(), nullptr, &hints, &res) != 0 || !res) return {};
  std::string last;
  for (addrinfo* a = res; a; a = a->ai_next) {
    char buf[INET_ADDRSTRLEN];
    // The cast relies on the AF_INET hint above, which limits the results to IPv4 addresses.
    const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
    if (::inet_ntop(AF_INET, &in->sin_addr, buf, sizeof buf)) last = buf;
  }
  ::freeaddrinfo(res);
  return last;
}

// ---- Temporary files ----

std::string TempDirectory() {
  std::string base = BaseFolder();
  // The /tmp fallback already names a folder of the program's own; other bases get a subfolder, so
  // "/run/user/1000" becomes "/run/user/1000/ovix".
  const std::string dir = base.rfind("/tmp/ovix-", 0) == 0 ? base : base + "/ovix";
  MakeFolders(dir);
  if (!IsPrivateDir(dir)) throw EFileError("The temporary folder \"" + dir + "\" is not private to this user.");
  return dir + "/";
}

// The file exists and is empty on return, which reserves the name; removing it is up to the
// caller.
std::string CreateTempFileName() {
  std::string name = TempDirectory() + "OVX" "XXXXXX.tmp";
  // The 4 is the length of ".tmp"; mkstemps fills in the six X characters directly before that
  // suffix.
  const int fd = ::mkstemps(name.data(), 4);
  if (fd < 0) {
    // errno is saved first because building the message may change it.
    const int err = errno;
    throw EFileError(std::string("Cannot create a temporary file. ") + std::strerror(err));
  }
  ::close(fd);
  return name;
}

// An address containing "http" is opened directly. For any other, a small local page is written
// that forwards to the target, and that page is opened.
void OpenUrlAtAnchor(const std::string& address, const std::string& anchor) {
  const std::string target = address + "#" + anchor;
  if (address.find("http") != std::string::npos) {
    platform::shell().Open(target);
    return;
  }
  // Besides removing earlier pages, this call creates the static page list before the atexit
  // registration below. Exit work runs in reverse order, so the list still exists when the handler
  // uses it.
  DeleteRedirectPages();
  static std::once_flag cleanup;
  std::call_once(cleanup, [] { std::atexit(DeleteRedirectPages); });
  // Only the unique name is wanted: the placeholder is removed and the page is written under the
  // same name with ".htm" added.
  const std::string temp = CreateTempFileName();
  ::unlink(temp.c_str());
  const std::string page = temp + ".htm";
  const std::string t = HtmlEscaped(target);
  const std::string html = "<html>\t<head>\t<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\">\t"
                           "<meta http-equiv=\"refresh\" content=\"0; url=" + t + "\">\t<title>HTML REDIRECT</title>\t"
                           "</head>\t<body><a href=\"" + t + "\">Redirecting to Ovix requirements documentation</a>"
                           "</body>\t</html>";
  WriteFileReplacing(page, std::vector<std::uint8_t>(html.begin(), html.end()));
  // The page stays on disk until the next redirect or normal program exit, because the program
  // that opens it reads it after this function has moved on.
  RedirectPages().push_back(page);
  platform::shell().Open(page);
}

// ---- Version information ----

std::string VersionBlockText(const std::string& langId,
                             std::initializer_list<std::pair<const char*, std::string>> values) {
  // Writes the layout that ParseVersionBlock reads. A value must not contain 0x1E or 0x02, which
  // end an entry and the block; langId "0C09" gives paths under "0C0904E4".
  std::string block = std::string(kBlockMarker) + '\x01';
  for (const auto& [name, value] : values) {
    block += "StringFileInfo\\" + langId + "04E4\\" + name + '\x1F' + value + '\x1E';
  }
  return block + '\x02';
}

void TEPInfoExe::ReadVersionBlock() {
  const std::string file = ExeName.empty() ? RunningProgramFileName() : ExeName;
  std::vector<std::uint8_t> data;
  try {
    data = ReadWholeFile(file, static_cast<std::size_t>(512) << 20);
  } catch (const EFileError&) {
    // The fields keep their earlier values, as they do when ParseVersionBlock finds no complete
    // block.
    return;
  }
  ParseVersionBlock(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
}

void TEPInfoExe::ParseVersionBlock(std::string_view all) {
  // The 0x01 belongs to the search: in the program's own file the plain marker constant also
  // occurs, but with a zero byte behind it.
  const std::string marker = std::string(kBlockMarker) + '\x01';
  const auto start = all.find(marker);
  if (start == std::string_view::npos) return;
  const auto end = all.find('\x02', start);
  if (end == std::string_view::npos) return;
  std::string_view body = all.substr(start + marker.size(), end - start - marker.size());
  const std::string prefix = "StringFileInfo\\" + LangId + "04E4\\";
  // targets and names are matched by index, so a new entry must go to the same position in both.
  std::string* const targets[] = {&CompanyName,      &FileDescription, &FileVersion,      &InternalName,
                                  &LegalCopyright,   &LegalTradeMarks, &OriginalFilename, &ProductName,
                                  &ProductVersion,   &Comments};
  const char* const names[] = {"CompanyName",    "FileDescription", "FileVersion",      "InternalName",
                               "LegalCopyright", "LegalTradeMarks", "OriginalFilename", "ProductName",
                               "ProductVersion", "Comments"};
  // Cleared only once a whole block is found, so that a field the block lacks for this language
  // ends up empty instead of keeping an old text.
  for (auto* t : targets) t->clear();
  while (!body.empty()) {
    const auto rec = body.find('\x1E');
    const std::string_view entry = body.substr(0, rec);
    // An entry without a final 0x1E is taken as the last one, and the emptied body ends the loop.
    body = rec == std::string_view::npos ? std::string_view() : body.substr(rec + 1);
    const auto sep = entry.find('\x1F');
    if (sep == std::string_view::npos) continue;
    const std::string_view path = entry.substr(0, sep);
    if (path.substr(0, prefix.size()) != prefix) continue;
    const std::string_view name = path.substr(prefix.size());
    for (std::size_t i = 0; i < std::size(names); ++i) {
      // If a name occurs twice, the later entry wins.
      if (name == names[i]) *targets[i] = std::string(entry.substr(sep + 1));
    }
  }
}

TExeVersion::TExeVersion(const std::string& programFile) {
  // The language must be set before reading, since it is part of the path prefix that entries are
  // matched against. An empty programFile stands for the running program.
  info_.LangId = "0C09";
  info_.ExeName = programFile;
  info_.ReadVersionBlock();
  FileVersion = info_.FileVersion;
  LegalCopyright = info_.LegalCopyright;
}

std::string TExeVersion::FileVersionOf(const std::string& programFile) { return TExeVersion(programFile).FileVersion; }

// ---- Field groups and flat tables ----

Extended SumFields(std::initializer_list<int> fields) {
  Extended sum = 0;
  for (int f : fields) sum += GetFieldVal(f, true);
  return sum;
}

// An empty list counts as all null, so AnyFieldNotNull is false for it.
bool AllFieldsNull(std::initializer_list<int> fields) {
  for (int f : fields) {
    if (!IsNull(f)) return false;
  }
  return true;
}

bool AnyFieldNull(std::initializer_list<int> fields) {
  for (int f : fields) {
    if (IsNull(f)) return true;
  }
  return false;
}

bool AnyFieldNotNull(std::initializer_list<int> fields) { return !AllFieldsNull(fields); }

int GetFieldDate(int field, int defaultDate) {
  const std::string text = GetFieldStr(field);
  if (InvalidDateText(text)) return defaultDate;
  // Only the first ten characters are read as the date; anything behind them is dropped.
  return dates::TryStrToDate(text.substr(0, 10)).value_or(defaultDate);
}

bool DeleteListRow(StringList* list, int columns, int row) {
  if (!list || columns <= 0 || row < 0) return false;
  // The list holds the table row by row. With 4 columns, row 2 covers items 8 to 11 and needs at
  // least 12 items; an incomplete last row is refused.
  const std::size_t first = static_cast<std::size_t>(columns) * static_cast<std::size_t>(row);
  if (list->size() < first + static_cast<std::size_t>(columns)) return false;
  list->erase(list->begin() + static_cast<std::ptrdiff_t>(first),
              list->begin() + static_cast<std::ptrdiff_t>(first + static_cast<std::size_t>(columns)));
  return true;
}

std::string GetListCell(const StringList* list, int column, int row, int columns) {
  // The column is checked against the table's width, as a column too far right would otherwise
  // read a cell of the next row.
  if (!list || column < 0 || row < 0 || column >= columns) return {};
  const std::size_t index = static_cast<std::size_t>(column) + static_cast<std::size_t>(row) * columns;
  return index < list->size() ? (*list)[index] : std::string();
}

void CopyFormattedTFN(int sourceField, int targetField) { SetFieldStr(targetField, FormatTFN(GetFieldStr(sourceField))); }

void SetFormattedTFNFields() {
  CopyFormattedTFN(1, 2103);
  CopyFormattedTFN(2075, 2104);
}

// ---- Taxpayer facts ----

bool IsResident() { return FieldChecked(2); }

// Adds one year for births from January to June. If PreviousTaxYear were 2006, a birth in March
// 1950 would give 57 and one in August 1950 would give 56. An unreadable birth date is taken as
// day number 0 without any signal; KnownAgeAtEndOfYear tells that case apart.
int AgeAtEndOfYear() {
  const auto birth = dates::TryStrToDate(GetFieldStr(27).substr(0, 10));
  const dates::Ymd b = dates::DecodeDate(birth.value_or(0));
  return PreviousTaxYear - b.year + (b.month <= 6 ? 1 : 0);
}

std::optional<int> KnownAgeAtEndOfYear() {
  const std::string text = GetFieldStr(27);
  if (InvalidDateText(text)) return std::nullopt;
  if (!dates::TryStrToDate(text.substr(0, 10))) return std::nullopt;
  return AgeAtEndOfYear();
}

int AgeInYears(int date, int birthDate) {
  const dates::Ymd d = dates::DecodeDate(date), b = dates::DecodeDate(birthDate);
  int years = d.year - b.year;
  // Takes off a year when the birthday is still to come: 30 June 2007 against a birth on 1 July
  // 1950 gives 57 - 1 = 56.
  if (d.month < b.month || (d.month == b.month && d.day < b.day)) --years;
  return years;
}

Extended AgeInYearsAndMonths(int date, int birthDate) {
  const dates::Ymd d = dates::DecodeDate(date), b = dates::DecodeDate(birthDate);
  int m = d.month - b.month;
  int y = d.year - b.year;
  if (d.month < b.month) {
    m += 12;
    --y;
  } else if (d.month == b.month && d.day < b.day) {
    // The birthday falls later in the same month, so the last year is short of full: 10 May 2007
    // against 20 May 1950 gives 56 years and 11 months.
    m += 11;
    --y;
  }
  // The cast keeps the months as a fraction; integer division would give 0.
  return y + static_cast<Extended>(m) / 12;
}

bool MatureAgeOffsetEligible() {
  const Extended income = GetFieldVal(2051, true);
  const std::optional<int> age = KnownAgeAtEndOfYear();
  // An unknown age is tested before it is read and means not eligible. The age must be at least
  // 55, and the income from 1 up to but not including 63000.
  return IsResident() && age && *age > 54 && income >= 1 && income < 63000;
}

// A row is incomplete when column 0 is filled and column 14 is blank. Without a table, or for a
// taxpayer the age and residency test excludes, there is nothing to complete and the answer is
// true. columns must be above 14, since GetListCell returns an empty text for a column outside the
// table.
bool PartnershipWorkIncomeComplete(const StringList* table, int columns) {
  if (!table || columns <= 0) return true;
  if (!(IsResident() && AgeAtEndOfYear() > 54)) return true;
  const int rows = static_cast<int>(table->size()) / columns;
  for (int r = 0; r < rows; ++r) {
    if (!Trim(GetListCell(table, 0, r, columns)).empty() && Trim(GetListCell(table, 14, r, columns)).empty()) {
      return false;
    }
  }
  return true;
}

std::string TaxpayerFullName() {
  std::string name;
  // Blank parts are skipped, so the name never gets a double or leading blank from a missing
  // field.
  const auto add = [&name](const std::string& part) {
    const std::string trimmed = Trim(part);
    if (trimmed.empty()) return;
    if (!name.empty()) name += ' ';
    name += trimmed;
  };
  add(TitleAt(TitleIndexOf(GetFieldStr(6))).Title);
  add(GetFieldStr(576));
  // This part is shortened to its first character.
  add(Trim(GetFieldStr(577)).substr(0, 1));
  add(GetFieldStr(7));
  return name;
}

bool HadSpouseAtEndOfYear() {
  if (IsNull(262)) return false;
  if (IsNull(269)) return true;
  // A filled field 269 must hold exactly the last day of the tax year; the default of -1 stands in
  // for a date that cannot be read.
  return GetFieldDate(269, -1) == EndTaxYearDate();
}

bool PrefillDownloaded() { return !Trim(FieldAsText(2212)).empty(); }

bool CcrDataDownloaded() { return FieldAsText(2083) == "1"; }

// ---- Lodgment verification ----

std::string VerificationFamilyName() {
  const std::string name = GetFieldStr(1471);
  return name.empty() ? GetFieldStr(7) : name;
}

std::string VerificationBirthDateText() { return FieldAsText(1474); }

bool HasVerificationDetails() { return AnyFieldNotNull({1472, 1483, 1476, 1477, 1487, 1488}); }

bool HasPreviousVerification() { return IsNotNull(1481); }

bool HasPreviousDownload() { return IsNotNull(2180); }

bool HasCentrelinkCategory2Data() { return IsNotNull(2278); }

void ClearSavedVerificationFields() {
  for (auto& t : SavedVerificationFields) t.clear();
}

void SaveVerificationFields() {
  for (std::size_t i = 0; i < SavedVerificationFieldNumbers.size(); ++i) {
    SavedVerificationFields[i] = GetFieldStr(SavedVerificationFieldNumbers[i]);
  }
}

// Writes all saved texts back, empty ones included, so calling it without an earlier save
// overwrites the fields with empty texts.
void RestoreVerificationFields() {
  for (std::size_t i = 0; i < SavedVerificationFieldNumbers.size(); ++i) {
    SetFieldStr(SavedVerificationFieldNumbers[i], SavedVerificationFields[i]);
  }
}

// Asks before a changed TFN or birth date discards downloaded data. The question appears only if
// accept is still true, a TFN and birth date are stored, one of them differs from what was typed,
// and field 2013 is filled; in other cases accept is returned as it came. Yes deletes the
// dependent fields and keeps accept; any other answer clears it and puts the stored values back in
// the boxes. dobBox may be null on a screen without that box.
bool ConfirmTfnOrDobChange(EditBoxRef& tfnBox, EditBoxRef* dobBox, bool& accept) {
  const std::string stored = WithoutBlanks(GetFieldStr(1));
  // Blanks are removed on both sides, so a different grouping of the digits does not count as a
  // change.
  const std::string typed = WithoutBlanks(Trim(tfnBox.Text()));
  if (!accept || stored.empty() || IsNull(27)) return accept;
  if (typed == stored) {
    if (!dobBox || Trim(dobBox->Text()) == GetFieldStr(27)) return accept;
  }
  if (IsNull(2013)) return accept;
  platform::MessageRequest r;
  r.caption = "Warning";
  r.icon = platform::MsgIcon::Warning;
  r.buttons = platform::mbYesNo;
  // No is preselected, so confirming without choosing does not delete the data.
  r.defaultButton = platform::MsgResult::No;
  r.text = std::string("You have previously downloaded your Medicare Financial Tax Statement.\r\n") +
           (dobBox ? "Proceeding to change your TFN or date of birth will cause this information to be deleted.\r\n"
                   : "Proceeding to change your TFN will cause this information to be deleted.\r\n") +
           "Are you sure you wish to continue with this change?";
  if (platform::dialogs().ShowMessage(r) == platform::MsgResult::Yes) {
    DeleteItemFields({500, 2013, 2023, 2024, 2025, 2035, 2113}, false);
    return accept;
  }
  accept = false;
  if (dobBox) dobBox->SetText(GetFieldStr(27));
  // Focus goes to the box that was changed, the TFN box first. The comparison uses the text
  // captured before the boxes are reset.
  if (!dobBox || typed != stored) tfnBox.SetFocus();
  else dobBox->SetFocus();
  tfnBox.SetText(stored);
  return false;
}

std::string CctrTransferLine() {
  const StringList* l = GetFieldLst(2076);
  // The list has four items per row, so 8 items give 2; a missing list counts as no rows.
  const long long rows = l ? static_cast<long long>(l->size() / 4) : 0;
  return "CCTR|" + FieldAsText(2239) + "|0|0|0|0|" + IntToStr(rows) + "|1|^";
}

// ---- Interview shortcuts ----

void NavigateToBabyBonus() {
  InterviewSection = 79;
  InterviewSubScreen = 10;
}

void NavigateToForeignEntities() {
  InterviewSection = 22;
  InterviewSubScreen = 1;
}

void NavigateToOtherItemsSummary() {
  InterviewSection = 73;
  InterviewSubScreen = 3;
}

void NavigateToChildCareRebate() {
  InterviewSection = 28;
  // Without prefilled data the first screen is shown; with it, field 2083 decides between screens
  // 6 and 11.
  if (!PrefillDownloaded()) InterviewSubScreen = 1;
  else InterviewSubScreen = FieldAsText(2083) == "1" ? 6 : 11;
}

void NavigateToPrefill() {
  // The current place is stored in fields 2213 and 2224 before it is overwritten below. From
  // section 2 the return place is section 4, screen 1 instead.
  if (InterviewSection == 2) {
    SetFieldInt(2213, 4);
    SetFieldInt(2224, 1);
  } else {
    SetFieldInt(2213, InterviewSection);
    SetFieldInt(2224, InterviewSubScreen);
  }
  InterviewSection = 3;
  InterviewSubScreen = 10;
}

void ReturnFromPrefill() {
  InterviewSection = static_cast<int>(GetFieldInt(2213));
  InterviewSubScreen = static_cast<int>(GetFieldInt(2224));
  // Resets the stored place once used, so a second return without a new NavigateToPrefill leads to
  // section 4, screen 1.
  SetFieldInt(2213, 4);
  SetFieldInt(2224, 1);
}

namespace utilities_cpp {
std::function<void(const std::string&)>& BabyBonusHandler() {
  static std::function<void(const std::string&)> handler;
  return handler;
}
}  // namespace utilities_cpp

// An empty handler is allowed; BabyBonusNextStep then skips the call.
void SetPopulateBabyBonusHandler(std::function<void(const std::string&)> handler) {
  BabyBonusHandler() = std::move(handler);
}

void BabyBonusNextStep() {
  const bool claimant = GetFieldStr(1494) == "Claimant";
  if (BabyBonusDownloadTimed()) {
    // The handler runs before field 2279 is read, so a change it makes there affects the next
    // screen. The claimant test above was made earlier and does not see such changes.
    if (auto& handler = BabyBonusHandler()) handler(GetFieldStr(2225));
    // With 2279 checked, a claimant goes to screen 19 and others to 91; unchecked, both go to 93.
    InterviewSubScreen = FieldChecked(2279) ? (claimant ? 19 : 91) : 93;
  } else {
    InterviewSubScreen = claimant ? 19 : 33;
  }
}

// ---- Spouse data ----

void ClearSpouseTransferFields() {
  // Leaves the fields alone for a spouse at the end of the year, and skips the delete call when
  // all three are already null.
  if (HadSpouseAtEndOfYear() || AllFieldsNull({2074, 2077, 2075})) return;
  DeleteItemFields({2074, 2077, 2075}, false);
}

}  // namespace ovix
