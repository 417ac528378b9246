/*
 * Applies the typing, lookup and file-opening rules of the question screens to records that the
 * caller owns; the key handlers change both the record and the key in place. Both handlers settle
 * on an item through FindItemByPrefix, so the order of a list decides which of several matches
 * wins. Opening a target first looks for a reason to refuse it, then asks the desktop, and turns a
 * failure code into a message box. The occupation functions split one built-in text into lines
 * where codes and descriptions alternate, and OccupationCode keeps its own split copy between
 * calls.
 */
#include "store/FormHelpers.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "platform/Shell.h"
#include "store/Format.h"
#include "store/IncomeYear.h"
#include "store/MessageBoxes.h"

namespace ovix::resources {
// Without extern this line would define a second, empty constant local to this file.
extern const std::string_view OccupationResource;
}

namespace ovix {

namespace formhelpers_cpp {

struct TitleRow {
  const char* title;
  const char* abbreviation;
};

// The row number is the index that TitleAt takes and TitleIndexOf returns, so a row put in the
// middle shifts the index of those after it. TitleCount must change with the table: a row too many
// does not compile, and a row too few leaves null pointers, from which no std::string can be made.
constexpr TitleRow TitleTable[TitleCount] = {
    {"Abbot", "ABBOT"}, {"Able Seaman", "AB"}, {"Admiral", "ADM"}, {"Air Chief Marshal", "ACM"},
    {"Air Commodore", "AIR CDRE"}, {"Air Marshal", "AM"}, {"Air Vice Marshal", "AVM"},
    {"Airman/Aircraftman", "AC"}, {"Alderman", "ALDERMAN"}, {"Archbishop", "ARCHBISHOP"},
    {"Archdeacon", "ARCHDEACON"}, {"Associate Professor", "ASSOC PROF"}, {"Baron", "BARON"},
    {"Baroness", "BARONESS"}, {"Bishop", "BISHOP"}, {"Brigadier", "BRIG"}, {"Brother", "BR"},
    {"Cadet", "CDT"}, {"Canon", "CANON"}, {"Captain", "CAPT"}, {"Cardinal", "CARDINAL"},
    {"Chaplain", "CHAP"}, {"Chief Petty Officer", "CPO"}, {"Colonel", "COL"}, {"Commander", "CMDR"},
    {"Commissioner", "CMM"}, {"Commodore", "CDRE"}, {"Constable", "CONST"}, {"Corporal", "CPL"},
    {"Count", "COUNT"}, {"Countess", "COUNTESS"}, {"Dame", "DAME"}, {"Deacon", "DEACON"},
    {"Deaconess", "DEACONESS"}, {"Dean", "DEAN"}, {"Deputy Superintendent", "DEPUTY SUPT"},
    {"Doctor", "DR"}, {"Duchess", "DUCHESS"}, {"Duke", "DUKE"}, {"Earl", "EARL"},
    {"Executor for", "EF"}, {"Father", "FR"}, {"Flight Lieutenant", "FLT LT"},
    {"Flight Sergeant", "FSGT"}, {"Flying Officer", "FLGOFF"}, {"General", "GEN"},
    {"Group Captain", "GP CAPT"}, {"Gunner", "GNR"}, {"His/Her Royal Highness", "HRH"},
    {"Honourable", "HON"}, {"Honourable Judge", "HON JUDGE"}, {"Honourable Justice", "HON JUST"},
    {"Inspector", "INSP"}, {"Judge", "JUDGE"}, {"Justice", "JUST"}, {"Lady", "LADY"},
    {"Lance Bombardier", "LBDR"}, {"Lance Corporal", "LCPL"}, {"Leading Aircraftman", "LAC"},
    {"Leading Aircraftwoman", "LACW"}, {"Leading Seaman", "LS"}, {"Lieutenant", "LT"},
    {"Lieutenant Colonel", "LT COL"}, {"Lieutenant Commander", "LT CMDR"},
    {"Lieutenant General", "LT GEN"}, {"Lord", "LORD"}, {"Madam", "MADAM"}, {"Major", "MAJ"},
    {"Major General", "MAJ GEN"}, {"Master", "MASTER"}, {"Matron", "MATRON"}, {"Mayor", "MAYOR"},
    {"Mayoress", "MAYORESS"}, {"Midshipman", "MIDN"}, {"Miss", "MISS"}, {"Monsignor", "MON"},
    {"Most Reverend", "MOST REV"}, {"Mr", "MR"}, {"Mrs", "MRS"}, {"Ms", "MS"}, {"Pastor", "PASTOR"},
    {"Patriarch", "PATRIARCH"}, {"Petty Officer", "PO"}, {"Pilot Officer", "PLT OFF"},
    {"Prior", "PRIOR"}, {"Private", "PTE"}, {"Professor", "PROF"}, {"Rabbi", "RABBI"},
    {"Rear Admiral", "RADM"}, {"Rector", "RECTOR"}, {"Representative for", "RF"},
    {"Reverend", "REV"}, {"Right Honourable", "RT HON"}, {"Right Reverend", "RT REV"},
    {"Right Reverend Bishop", "RT REV BISHOP"}, {"Right Reverend Monsignor", "RT REV MON"},
    {"Seaman", "SMN"}, {"Second Lieutenant", "2LT"}, {"Senator", "SEN"},
    {"Senior Constable", "SNR CONST"}, {"Sergeant", "SGT"}, {"Sir", "SIR"}, {"Sister", "SR"},
    {"Squadron Leader", "SQN LDR"}, {"Staff Sergeant", "SSGT"}, {"Sub Lieutenant", "SBLT"},
    {"Superintendent", "SUPR"}, {"Swami", "SWAMI"}, {"Trustee for", "TF"},
    {"Very Reverend", "VERY REV"}, {"Vicar", "VICAR"}, {"Vice Admiral", "VADM"},
    {"Viscount", "VISCOUNT"}, {"Warrant Officer", "WO"}, {"Warrant Officer Class 1", "WO1"},
    {"Warrant Officer Class 2", "WO2"}, {"Wing Commander", "WG CDR"},
};

// Changes only a to z and ignores the locale, so the bytes of accented letters pass through as
// they are.
char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// The length test comes first so that the loop can use one index for both texts.
bool EqualNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
  return true;
}

// The item the typed text names: one that is the typed text itself, else the first that
// begins with it; so an item typed in full is chosen even when a longer one before it
// begins the same way.
int FindTypedItem(const std::vector<std::string>& items, std::string_view typed) {
  // The whole list is searched for an exact name before a prefix is tried. With the items "Sales
  // assistant" and "Sales", typing "sales" gives 1, where the prefix search alone would give 0.
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].size() == typed.size() && EqualNoCase(items[i], typed)) return static_cast<int>(i);
  }
  return ovix::FindItemByPrefix(items, typed);
}

// Sets the list's text from its selected item, or empties it.
void TextFromSelection(TComboState& combo) {
  // An index past the end counts as no selection and is reset to -1, so that index and text agree
  // afterwards.
  if (combo.ItemIndex >= 0 && combo.ItemIndex < static_cast<int>(combo.Items.size()))
    combo.Text = combo.Items[combo.ItemIndex];
  else {
    combo.ItemIndex = -1;
    combo.Text.clear();
  }
}

// The rfind from position 0 tests the start of the text only, while "://" may stand anywhere in
// it.
bool IsAddress(const std::string& target) {
  return target.find("://") != std::string::npos || target.rfind("mailto:", 0) == 0;
}

}  // namespace formhelpers_cpp

// Item n is row n in either form, so the index selected in the list can go straight to TitleAt.
void FillTitleList(std::vector<std::string>& list, bool titles) {
  list.clear();
  for (const auto& row : formhelpers_cpp::TitleTable) list.emplace_back(titles ? row.title : row.abbreviation);
}

TComboValues TitleAt(int index) {
  if (index < 0 || index >= TitleCount) return {};
  const auto& row = formhelpers_cpp::TitleTable[index];
  return {row.title, row.abbreviation};
}

int TitleIndexOf(std::string_view abbreviation) {
  for (int i = 0; i < TitleCount; ++i)
    if (abbreviation == formhelpers_cpp::TitleTable[i].abbreviation) return i;
  return -1;
}

// An empty prefix is refused because it would match the first item of whatever list is given.
// Among the state codes "n" gives 1 (NSW) and "nt" gives 2 (NT).
int FindItemByPrefix(const std::vector<std::string>& items, std::string_view prefix) {
  if (prefix.empty()) return -1;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i].size() >= prefix.size() &&
        formhelpers_cpp::EqualNoCase(std::string_view(items[i]).substr(0, prefix.size()), prefix))
      return static_cast<int>(i);
  return -1;
}

bool ComboTypeAhead(TComboState& combo, char& key, std::string& typed) {
  // Taken as unsigned so that bytes above 127 count as printable characters and not as negative
  // control codes.
  const unsigned char code = static_cast<unsigned char>(key);
  bool changed = false;
  // A printable key extends the typed text and selects by it. In a list of state codes N gives
  // NSW, a following T gives NT, and a V after that matches nothing as "NTV", so the search starts
  // again and gives VIC. This path reports a change even when the same item stays selected.
  if (code >= 32) {
    typed.push_back(key);
    int found = formhelpers_cpp::FindTypedItem(combo.Items, typed);
    // A single character that matches nothing ends here, since starting again from it would only
    // repeat the same search.
    if (found >= 0 || typed.size() == 1) {
      combo.ItemIndex = found;
      // A refused key is forgotten; kept, it would spoil the match of the next one.
      if (found < 0) typed.clear();
    } else {
      // A longer typed text that matches nothing starts again from this key.
      typed.assign(1, key);
      found = formhelpers_cpp::FindTypedItem(combo.Items, typed);
      combo.ItemIndex = found;
      if (found < 0) typed.clear();
    }
    formhelpers_cpp::TextFromSelection(combo);
    if (combo.ItemIndex < 0) {
      combo.SelStart = 0;
      combo.SelLength = 0;
    } else {
      combo.SelStart = 0;
      // The selection marks the part typed so far, from the start of the item.
      combo.SelLength = static_cast<int>(std::min(typed.size(), combo.Text.size()));
    }
    key = 0;
    return true;
  }
  // Control keys end up here. Backspace drops both the selection and the typed text; the others
  // close the list, put the caret after the text and report no change.
  if (code == static_cast<unsigned char>(KeyBackspace)) {
    typed.clear();
    combo.ItemIndex = -1;
    combo.Text.clear();
    changed = true;
  }
  combo.DroppedDown = false;
  formhelpers_cpp::TextFromSelection(combo);
  combo.SelStart = static_cast<int>(combo.Text.size());
  combo.SelLength = 0;
  key = 0;
  return changed;
}

bool StateKeyPress(TEditState& edit, char& key) {
  // The key is copied first because it is consumed on every path, the refusal included.
  const char typedKey = key;
  key = 0;
  if (typedKey == KeyBackspace) {
    edit = {};
    return true;
  }
  // What has been typed of a code: the text before the caret (or the selection), and this key.
  const std::size_t before = static_cast<std::size_t>(std::clamp<int>(edit.SelStart, 0, static_cast<int>(edit.Text.size())));
  // With the caret after the N of "NSW", a typed t makes "NT", which replaces the whole text. A
  // following q makes "NTQ", which no code begins with, so q alone is tried and gives "QLD" with
  // "LD" selected.
  std::string typed = edit.Text.substr(0, before) + formhelpers_cpp::UpperAscii(typedKey);
  int found = FindItemByPrefix(StateCodes(), typed);
  if (found < 0) {
    typed.assign(1, formhelpers_cpp::UpperAscii(typedKey));  // the start of another code
    found = FindItemByPrefix(StateCodes(), typed);
  }
  // A refused key leaves text, caret and selection untouched.
  if (found < 0) return false;
  edit.Text = StateCodes()[static_cast<std::size_t>(found)];
  edit.SelStart = static_cast<int>(typed.size());
  edit.SelLength = static_cast<int>(edit.Text.size() - typed.size());
  return true;
}

const std::vector<std::string>& StateCodes() {
  // The order settles which code a shared first letter gives: N finds NSW before NT.
  static const std::vector<std::string> codes = {"ACT", "NSW", "NT", "QLD", "SA", "TAS", "VIC", "WA"};
  return codes;
}

std::string ShellOpenErrorText(int code, const std::string& target) {
  const std::string quoted = "\"" + target + "\"";
  // ShellOpen itself produces only 2, 3 and 31 of these codes. An empty text for an unlisted code
  // makes it show no box.
  switch (code) {
    case 0: return "Not enough resources to show file " + quoted;
    case 2: return "The specified file " + quoted + " was not found.";
    case 3: {
      const std::string folder = std::filesystem::path(target).parent_path().string();
      return "The specified path \"" + folder + "\" was not found.";
    }
    case 5: return "The operating system denied access to the specified file.";
    case 8: return "There was not enough memory to complete the operation.";
    case 11: return "The .EXE file is invalid (non-Win32 .EXE or error in .EXE image).";
    case 26: return "A sharing violation occurred.";
    case 27: return "The filename association is incomplete or invalid.";
    case 28: return "The DDE transaction could not be completed because the request timed out.";
    case 29: return "The DDE transaction failed.";
    case 30:
      return "The DDE transaction could not be completed because other DDE transactions were being processed.";
    case 31: return "There is no application associated with the given filename extension.";
    case 32: return "The specified dynamic-link library was not found.";
    default: return {};
  }
}

bool ShellOpen(const std::string& target, const std::string& parameters, bool showErrors) {
  // The desktop seam opens documents and addresses only; parameters cannot travel with
  // them and are not glued onto the target, so that no text can turn into a command.
  (void)parameters;
  // A negative code means that no reason to refuse has been found yet.
  int code = -1;
  if (target.empty()) {
    code = seFileNotFound;
  } else if (!formhelpers_cpp::IsAddress(target)) {
    // With an error code passed, exists reports a failed check as false where it would otherwise
    // throw, so an unreadable location is told as not found.
    std::error_code ec;
    const std::filesystem::path path(target);
    // The folder is tested before the file so that the message names what is really absent. A bare
    // file name has no folder part and goes straight to the file test.
    if (path.has_parent_path() && !std::filesystem::exists(path.parent_path(), ec))
      code = sePathNotFound;
    else if (!std::filesystem::exists(path, ec))
      code = seFileNotFound;
  }
  if (code < 0) {
    if (platform::shell().Open(target)) return true;
    // A refusal by the desktop is reported with this one code, whatever its cause.
    code = seNoAssociation;
  }
  if (showErrors) {
    const std::string text = ShellOpenErrorText(code, target);
    if (!text.empty()) AppShowMessage(text);
  }
  return false;
}

void LoadOccupationResource(std::vector<std::string>& list) {
  list.clear();
  std::string_view text = resources::OccupationResource;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Blank lines are kept, because dropping one would shift the pairing of codes and descriptions
    // after it.
    list.emplace_back(line);
    // Needed for a last line without a line end: npos + 1 wraps to 0, so nothing would be removed
    // and the loop would not stop.
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

void FillOccupationList(std::vector<std::string>& list) {
  std::vector<std::string> lines;
  LoadOccupationResource(lines);
  list.clear();
  for (std::size_t i = 1; i < lines.size(); i += 2) list.push_back(lines[i]);
}

int OccupationCode(std::string_view description) {
  // Filled at the first call and kept, so later lookups do not split the text again.
  static std::vector<std::string> lines;
  if (lines.empty()) LoadOccupationResource(lines);
  // Descriptions stand on the odd lines; a code line can never equal a description.
  for (std::size_t i = 1; i < lines.size(); i += 2)
    if (formhelpers_cpp::EqualNoCase(lines[i], description)) {
      long long code = 0;
      // A code line that is not a whole number gives -1, the same answer as an unknown
      // description.
      return TryStrToInt(lines[i - 1], code) ? static_cast<int>(code) : -1;
    }
  return -1;
}

std::vector<std::string> FillYearCombo() {
  std::vector<std::string> items;
  // Item n stands for FirstRulingYear + n, and the blank item follows the last year.
  for (int year = FirstRulingYear; year <= TaxYear; ++year) items.push_back(YearText(year));
  items.emplace_back();
  return items;
}

}  // namespace ovix
