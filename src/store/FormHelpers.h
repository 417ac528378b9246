#pragma once
// Helpers that the question screens share for their controls: the personal titles, the
// type-in of state codes, the type-ahead of drop-down lists, opening a file or address
// through the desktop, the built-in occupation list and the year list of the date screens.
// The widgets keep their state in the small records below and call these functions from
// their key handlers, so the rules run (and are tested) without a window.
#include <string>
#include <string_view>
#include <vector>

namespace ovix {

// A title and its abbreviation; field 6 of the return stores the abbreviation.
struct TComboValues {
  std::string Title;
  std::string Abbreviation;
};

inline constexpr int TitleCount = 117;
// Empties the list, then adds the titles (titles set) or their abbreviations.
void FillTitleList(std::vector<std::string>& list, bool titles);
// The row's title and abbreviation; an index outside the table gives two empty texts.
TComboValues TitleAt(int index);
// The first row whose abbreviation equals the text exactly; -1 when none.
int TitleIndexOf(std::string_view abbreviation);

// The first item that begins with the prefix, letter case ignored; -1 for an empty
// prefix or no match.
int FindItemByPrefix(const std::vector<std::string>& items, std::string_view prefix);

// What the type-ahead needs of a drop-down list.
struct TComboState {
  std::vector<std::string> Items;
  int ItemIndex = -1;
  std::string Text;
  int SelStart = 0;
  int SelLength = 0;
  bool DroppedDown = false;
};
constexpr char KeyBackspace = 8;
// Key-press handler of drop-down lists. `typed` is the screen's typed text (emptied by
// the screen when the list gains the focus). The key is always consumed (set to 0).
// Returns true when the list's change handler must run.
bool ComboTypeAhead(TComboState& combo, char& key, std::string& typed);

// What the state type-in needs of an edit box.
struct TEditState {
  std::string Text;
  int SelStart = 0;
  int SelLength = 0;
};
// Key-press handler of state boxes: the text before the caret and the key, when a state code
// begins with them, give that code (else the key alone starts a code), with the caret after
// what was typed and the rest of the code selected; so typing a code letter by letter gives
// that code ("ACT", "NSW", "NT" ...), and its first letter alone gives the first code with
// it. Backspace empties the box. Every key is consumed (set to 0); false when the key starts
// no code and was refused.
bool StateKeyPress(TEditState& edit, char& key);
// The state codes of the state boxes, in alphabetical order.
const std::vector<std::string>& StateCodes();

// Opens a file or address with the desktop (parameters passed when given); true on
// success. On failure with showErrors set, a box tells why.
bool ShellOpen(const std::string& target, const std::string& parameters, bool showErrors);
// The text shown for a failure code of the desktop; empty for codes without a text.
std::string ShellOpenErrorText(int code, const std::string& target);
// Failure codes of ShellOpen.
enum TShellOpenError {
  seOutOfResources = 0,
  seFileNotFound = 2,
  sePathNotFound = 3,
  seAccessDenied = 5,
  seNoAssociation = 31,
};

// The built-in occupation list: lines in pairs, a four-digit code and its description.
void LoadOccupationResource(std::vector<std::string>& list);
// The descriptions only, in list order.
void FillOccupationList(std::vector<std::string>& list);
// The code of a description (letter case ignored); -1 when it is not in the list.
int OccupationCode(std::string_view description);

// The years of a ruling ("1998" to "2007"), then one blank item.
std::vector<std::string> FillYearCombo();

}  // namespace ovix
