/*
 * Holds the state tied to the open return, moves the interview position, and can set a whole
 * return aside and bring it back. ResetFileState clears the plain variables, then runs the resets
 * that other parts added. The GoTo functions write the two position variables that PendingScreenId
 * turns into a screen number. LoadOrKeepCurrent restores a TOpenReturnSnapshot when a load fails,
 * so fields, position, history and review lists go back together. The industry list stands apart:
 * it is parsed from a text resource on first need and kept across returns.
 */
#include "store/OpenReturnState.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/Settings.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/InterviewState.h"
#include "store/MessageBoxes.h"
#include "store/ReturnFile.h"
#include "store/ReviewList.h"
#include "store/Worksheets.h"

namespace ovix::resources {
extern const std::string_view IndustryCodeResource;
}

namespace ovix {

// ResetFileState assigns these same starting values; a new per-return variable needs a line there
// too, or it carries over into the next return.
int DepreciationWorksheet = 0;
int DepreciationCallerScreenId = 0;
bool DepreciatingAssetsPresent = false;
bool LowValuePoolInUse = false;
bool WorkDepreciationAssetsPresent = false;
bool RentDepreciationAssetsPresent = false;
int LowValuePoolScreenValue = 0;
std::string RentDepreciationLookupKey;
std::string RentalReviewKey;
bool RentalHasDepreciation = false;
bool StsElectionPending = false;
bool StsTaxpayer = false;
std::vector<TIndustryCode> IndustryCodeList;

namespace openreturnstate_cpp {

// A local static exists from the first call on, so AddFileStateReset also works during another
// file's static initialisation.
std::vector<void (*)()>& AddedResets() {
  static std::vector<void (*)()> resets;
  return resets;
}

std::string Upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

void SetPosition(int section, int subScreen) {
  InterviewSection = section;
  InterviewSubScreen = subScreen;
}

bool InRange(int code, int low, int high) { return code >= low && code <= high; }

}  // namespace openreturnstate_cpp

void AddFileStateReset(void (*reset)()) { openreturnstate_cpp::AddedResets().push_back(reset); }

// Its own part leaves the field store, the interview position and the screen history alone. A
// reset that was added twice runs twice.
void ResetFileState() {
  DepreciationWorksheet = 0;
  DepreciatingAssetsPresent = false;
  LowValuePoolInUse = false;
  WorkDepreciationAssetsPresent = false;
  RentDepreciationAssetsPresent = false;
  DepreciationCallerScreenId = 0;
  LowValuePoolScreenValue = 0;
  DataModified = false;
  CurrentWorksheet = 0;
  CurrentWorksheetRow = 0;
  ReadingLastYearFile = false;
  RentDepreciationLookupKey.clear();
  RentalReviewKey.clear();
  RentalHasDepreciation = false;
  StsElectionPending = false;
  StsTaxpayer = false;
  WorksheetToComeBackTo.clear();
  NewWorksheetAskedFor = 0;
  for (auto* reset : openreturnstate_cpp::AddedResets()) reset();
}

void UpdateStsFlags() {
  StsElectionPending = !FieldChecked(1072) && !FieldChecked(1073);
  StsTaxpayer = FieldChecked(1083) || FieldChecked(1438);
}

void ShowReturnLockedMessage() {
  AppMessageDlg(
      "This data file has been lodged and is locked to preserve your lodgment details.\r\n\r\n"
      "You will not be able to change the information contained in this file.\r\n\r\n"
      "However, you can continue to view the details of this file.",
      mtInformation, mbsOK);
}

// A folder that cannot be opened gives true, the same as one without a match. Subfolders are not
// searched, but one whose own name ends in .TAX counts.
bool NoReturnFileFound(const std::string& folder) {
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The length test comes first because size() - 4 would wrap round for a shorter name and make
    // substr throw.
    if (name.size() >= 4 && openreturnstate_cpp::Upper(name.substr(name.size() - 4)) == ".TAX") return false;
  }
  return true;
}

void ClearScreenHistory() { ScreenHistory.clear(); }

std::string GetTFN() {
  std::string text = GetFieldStr(1);
  return RemoveBlanks(text);
}

std::string GetBusinessActivity() { return GetFieldStr(274); }

int PendingScreenId() { return MakeScreenId(InterviewSection, InterviewSubScreen); }

bool IsScreenPosition(int section, int subScreen, const std::function<bool(int)>& isScreen) {
  // The range test runs before isScreen is asked: section 5 with sub-screen 101 would give 601,
  // the number of section 6, sub-screen 1.
  return section >= 0 && section <= 99 && subScreen >= 0 && subScreen <= 99 &&
         isScreen(MakeScreenId(section, subScreen));
}

void GoToRecordImport() { openreturnstate_cpp::SetPosition(0, 21); }
void GoToSalaryWages() { openreturnstate_cpp::SetPosition(5, 1); }
void GoToManagedFunds() { openreturnstate_cpp::SetPosition(3, 1); }
void GoToGovernmentPensions() { openreturnstate_cpp::SetPosition(9, 1); }
void GoToPartnerships() { openreturnstate_cpp::SetPosition(15, 2); }
void GoToEntrepreneurs01() { openreturnstate_cpp::SetPosition(65, 51); }
void GoToEntrepreneurs05() { openreturnstate_cpp::SetPosition(65, 53); }
void GoToEntrepreneurs03() { openreturnstate_cpp::SetPosition(65, 54); }
void GoToEntrepreneurs06() { openreturnstate_cpp::SetPosition(65, 55); }
void GoToEntrepreneurs07() { openreturnstate_cpp::SetPosition(65, 56); }
void GoToEntrepreneurs08(std::uint8_t answerCode) {
  // The top bit is dropped before storing, so 0x83 is kept as 3.
  SetFieldInt(2116, answerCode & 0x7F);
  openreturnstate_cpp::SetPosition(65, 57);
}
void GoToOtherTaxOffsets() { openreturnstate_cpp::SetPosition(66, 1); }

void LoadANZSICList() {
  if (!IndustryCodeList.empty()) return;
  std::vector<std::string> lines;
  std::string_view text = resources::IndustryCodeResource;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string line(text.substr(0, end));
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The comparison goes through unsigned char because a signed char holds these bytes as
    // negative numbers, which cannot equal 150 or 146.
    for (char& c : line) {
      if (static_cast<unsigned char>(c) == 150) c = '-';
      if (static_cast<unsigned char>(c) == 146) c = '\'';
    }
    // Lines starting with # are left out before pairing, so they cannot shift codes against
    // descriptions. Blank lines stay in and count.
    if (line.empty() || line[0] != '#') lines.push_back(std::move(line));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  // Lines come in pairs, a code and then its description. An unreadable code skips its whole pair,
  // so the following pairs stay aligned; a last line without a partner is ignored.
  for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
    long long code = 0;
    if (lines[i].empty() || !TryStrToInt(lines[i], code)) continue;
    // "description<TAB>lodged form", or the description alone when it is lodged as it is.
    const std::string& entry = lines[i + 1];
    const std::size_t tab = entry.find('\t');
    std::string description = entry.substr(0, tab);
    std::string lodged = tab == std::string::npos ? description : entry.substr(tab + 1);
    IndustryCodeList.push_back({std::move(description), static_cast<int>(code), std::move(lodged)});
  }
  std::stable_sort(IndustryCodeList.begin(), IndustryCodeList.end(),
                   [](const TIndustryCode& a, const TIndustryCode& b) {
                     return openreturnstate_cpp::Upper(a.Description) < openreturnstate_cpp::Upper(b.Description);
                   });
}

// A code listed twice gives the description that sorts first. The output string keeps its old
// value when nothing is found.
bool FindANZSICDescription(int code, std::string& description) {
  LoadANZSICList();
  for (const auto& entry : IndustryCodeList)
    if (entry.Code == code) {
      description = entry.Description;
      return true;
    }
  return false;
}

bool IsANZSICCode(int code) {
  std::string unused;
  return FindANZSICDescription(code, unused);
}

// The text matters for two codes: 5996 gives 1 with AIRLINE or FLIGHT in it and 99 without; 7119
// gives 1 with BAGGAGE and 3 without. Other codes are decided by number alone.
int OccupationCategory(int code, std::string_view occupationText) {
  using openreturnstate_cpp::InRange;
  const std::string text = openreturnstate_cpp::Upper(occupationText);
  const bool airline = text.find("AIRLINE") != std::string::npos || text.find("FLIGHT") != std::string::npos;
  const bool baggage = text.find("BAGGAGE") != std::string::npos;
  switch (code) {
    case 2541: return 1;
    case 5996: return airline ? 1 : 99;
    case 7119: return baggage ? 1 : 3;
    case 910: return 2;
    case 9111: return 4;
    case 2521: return 5;
    case 4931: return 7;
    case 2534: return 9;
    case 3293: return 13;
    default: break;
  }
  // These tests share no code with each other or the switch, so their order is free; a code added
  // twice would take the first match.
  if (code == 3120 || code == 3121 || code == 4122 || InRange(code, 4411, 4414) || code == 4416 || code == 4421 ||
      code == 4422 || code == 4431 || code == 7111 || code == 7112 || code == 7122 || code == 7913 || code == 7914 ||
      InRange(code, 9912, 9914) || code == 9916 || code == 9917)
    return 3;
  if (code == 1193 || code == 4921 || code == 7123 || code == 7200 || code == 7211 || code == 7212 || code == 7291 ||
      InRange(code, 7293, 7295) || code == 7298 || code == 8315 || code == 9200 || code == 9214 || code == 9222)
    return 6;
  if (code == 3322 || code == 4512 || code == 4513 || code == 6322 || code == 6323 || code == 6399) return 8;
  if (code == 2321 || InRange(code, 2323, 2325) || code == 3411) return 10;
  if (code == 2530 || code == 2537 || code == 2538) return 11;
  if (code == 1294 || code == 3911) return 12;
  if (code == 3311 || code == 6211 || code == 6212 || code == 8211 || code == 8297) return 14;
  if (InRange(code, 2410, 2413)) return 15;
  if (code == 7311 || code == 7314) return 16;
  return 99;
}

int TaxpayerOccupationCategory() {
  // The occupation code is a number field, or a text field once the paper-form view has
  // given field 38 the type of its box.
  long long code = 0;
  const TDataType type = GetFieldType(38);
  if (type == dtSmallStr || type == dtString) {
    const std::string text = Trim(GetFieldStr(38));
    // The whole text must be a number: for "2541a" from_chars stops at the letter, so the code
    // goes back to 0, which ends in category 99.
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), code);
    if (ec != std::errc() || end != text.data() + text.size()) code = 0;
  } else {
    code = GetFieldInt(38);
  }
  return OccupationCategory(static_cast<int>(code), Trim(FieldAsText(39)));
}

// The setting wins. Otherwise the folder sits beside the documents folder: with HOME as /home/user
// and no XDG_DOCUMENTS_DIR, it lies directly under /home/user. Its existence is not checked.
std::string DefaultImportFolder() {
  // A setting, for users who keep their export files elsewhere.
  std::string chosen = platform::settings().ReadString("Import/DefaultImportFolder");
  while (chosen.size() > 1 && chosen.back() == '/') chosen.pop_back();
  if (!chosen.empty()) return chosen;
  // The documents folder's parent, the way the record-keeping products place their files.
  std::string documents;
  if (const char* xdg = std::getenv("XDG_DOCUMENTS_DIR"); xdg && *xdg) documents = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home) documents = std::string(home) + "/Documents";
  if (documents.empty()) return {};
  while (documents.size() > 1 && documents.back() == '/') documents.pop_back();
  std::string parent = std::filesystem::path(documents).parent_path().string();
  if (parent.empty() || parent.back() != '/') parent += '/';
  return parent + "Quillbook";
}

// Splits at the first two slashes and looks up the middle part among the FormatSettings month
// names, letter case ignored.
std::string NormalizeMonthNameDate(std::string_view text) {
  const std::size_t first = text.find('/');
  if (first == std::string_view::npos) return {};
  const std::string_view dayText = text.substr(0, first);
  const std::string_view rest = text.substr(first + 1);
  const std::size_t second = rest.find('/');
  const std::string_view monthText = rest.substr(0, second);
  const std::string_view yearText = second == std::string_view::npos ? std::string_view{} : rest.substr(second + 1);
  long long day = -1, year = -1;
  if (!TryStrToInt(dayText, day)) day = -1;
  if (!TryStrToInt(yearText, year)) year = -1;
  int month = 0;
  const std::string wanted = openreturnstate_cpp::Upper(monthText);
  for (int m = 0; m < 12; ++m)
    if (openreturnstate_cpp::Upper(FormatSettings.LongMonthNames[m]) == wanted) month = m + 1;
  // A missing second slash leaves the year text empty, so it arrives here as -1 like an unreadable
  // number.
  if (day == -1 || year == -1 || month == 0) return {};
  return FormatFloat("00", static_cast<Extended>(day)) + "/" + FormatFloat("00", month) + "/" +
         FormatFloat("0000", static_cast<Extended>(year));
}

bool AskYesNoWarning(const std::string& message, const std::string& caption) {
  platform::MessageRequest request;
  request.text = message;
  request.caption = caption;
  request.icon = platform::MsgIcon::Warning;
  request.buttons = platform::mbYesNo;
  request.defaultButton = platform::MsgResult::No;
  return platform::dialogs().ShowMessage(request) == platform::MsgResult::Yes;
}

}  // namespace ovix

namespace ovix {

namespace openreturnstate_cpp {
// A slot as an empty store holds it (as Reset leaves it).
bool EmptySlot(const FieldValue& v) {
  // Zero and negative zero compare equal, hence the signbit test: a slot holding negative zero
  // counts as filled, because resetting it on the way back would lose the sign.
  return v.type == dtNone && v.number == 0 && !std::signbit(v.number) && !v.checked && v.text.empty() && !v.list &&
         !v.worksheet;
}
}  // namespace openreturnstate_cpp

void TOpenReturnSnapshot::Take() {
  // Only the slots that hold something: a return fills a few hundred of its fields, and
  // an online step takes a snapshot for each request.
  fields_.clear();
  // Goes through the numbers in rising order; the single pass in Restore depends on fields_ being
  // sorted this way.
  for (int f = 1; f <= MaxFieldNumber; ++f) {
    const FieldValue* slot = FieldSlot(f);
    if (slot && !openreturnstate_cpp::EmptySlot(*slot)) fields_.emplace_back(f, slot->Clone());
  }
  section_ = InterviewSection;
  subScreen_ = InterviewSubScreen;
  history_ = ScreenHistory;
  dataFileName_ = DataFileName;
  enteredTfn_ = EnteredTFN;
  fileKeyText_ = FileKeyText;
  returnLoaded_ = ReturnLoaded;
  dataModified_ = DataModified;
  TReviewManager::GetPendingReviews(pendingReviews_);
  TReviewManager::GetLookupRegistrations(lookups_);
  taken_ = true;
}

// Does nothing before Take has run, so an unused snapshot cannot wipe the store. Cloning again
// leaves the kept values in place for a further restore.
void TOpenReturnSnapshot::Restore() const {
  if (!taken_) return;
  // Walks slots and kept fields side by side. With fields 1 and 27 kept, slots 2 to 26 are reset
  // while `kept` waits at 27.
  auto kept = fields_.begin();
  for (int f = 1; f <= MaxFieldNumber; ++f) {
    FieldValue* slot = FieldSlot(f);
    const bool held = kept != fields_.end() && kept->first == f;
    if (slot) {
      if (held) *slot = kept->second.Clone();
      else slot->Reset();
    }
    // Moves on even when the slot is null; otherwise `kept` would stay on that number and the
    // later fields would be reset.
    if (held) ++kept;
  }
  InterviewSection = section_;
  InterviewSubScreen = subScreen_;
  ScreenHistory = history_;
  DataFileName = dataFileName_;
  EnteredTFN = enteredTfn_;
  FileKeyText = fileKeyText_;
  ReturnLoaded = returnLoaded_;
  DataModified = dataModified_;
  // The saved lookups and pending reviews go in after the lists are freed and the items
  // registered, so that neither step can undo them.
  TReviewManager::FreeLists();
  RegisterReviewItems();
  TReviewManager::RestoreRegistrations(lookups_);
  TReviewManager::SetPendingReviews(&pendingReviews_);
}

// Without `keep` the snapshot is taken here, before load touches the store. One passed in must
// already have been taken, as restoring an untaken one changes nothing.
int LoadOrKeepCurrent(const std::function<int()>& load, const TOpenReturnSnapshot* keep) {
  TOpenReturnSnapshot own;
  if (!keep) {
    own.Take();
    keep = &own;
  }
  int result = rfOk;
  try {
    result = load();
  } catch (...) {
    // Restoring before the rethrow means the caller's handler already sees the former return.
    keep->Restore();
    throw;
  }
  if (result != rfOk) keep->Restore();
  return result;
}

}  // namespace ovix
