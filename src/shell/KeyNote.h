#pragma once
// The note that tells the user why a typed key was refused or left out, shown beside the box
// or table cell they type in. It needs no sound: the edit boxes, the table grid and the state
// boxes all show it, so a key that does nothing never goes unexplained.
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "store/ValidChars.h"

class QKeyEvent;
class QLineEdit;
class QRect;
class QEvent;
class QWidget;

namespace ovix {

// The words of the notes (window-free, so the rules that refuse keys can give them).
namespace keynote {
// A decimal point typed in a box or column of whole numbers: what follows it is left out.
std::string PointInWholeNumber(bool dollars);
// Where a key was typed: "here" for a box, the column's title for a table cell.
std::string Where(const std::string& columnTitle = {});
// A key outside the characters a box or column takes; `set` is what it does take.
std::string NotAllowed(char key, const CharSet& set, const std::string& where = Where());
// The same for a box that hides what is typed in it: the key is not named (it may be a slip
// of the secret), only what the box takes.
std::string NotAllowedInHiddenBox(const CharSet& set);
// The box or cell already holds as many characters as it takes.
std::string TooLong(int maxLength, const std::string& where = Where());
// A paste longer than the box or cell takes: what fits was kept, `leftOut` characters of its
// end were left out.
std::string PasteCut(int maxLength, int leftOut, const std::string& where = Where());
// A second minus sign or decimal point.
std::string AlreadyHas(char key);
// A number with decimal places whose whole part is full: only the point can come next.
std::string PointNext();
// A key that begins none of the entries a box takes (`entries`: all of them, when few).
std::string OneOf(const std::vector<std::string>& entries);
// A key that makes the typed text begin no entry of a drop-down list.
std::string NoEntryBegins(const std::string& typed);
// A box that cannot be typed in (the program fills it).
std::string ReadOnlyBox();
// A column that cannot be typed in: read-only (`locked` false) or locked for this row, and
// `origin`, where its cells come from: the screen they are typed on, or what works them out.
// Without one the note says no more than that the column takes no typing.
std::string ColumnClosed(const std::string& title, bool locked, const std::string& origin = {});
// Cells of these columns that the table's rules emptied after the user typed in their row.
std::string EmptiedByRow(const std::vector<std::string>& titles);
// A typed value that a rule of the table changed to `now`, or emptied (`now` empty), and why.
std::string ChangedBecause(const std::string& title, const std::string& now, const std::string& why);
// The same when the table gives no reason of its own.
std::string ChangedByTable(const std::string& title, const std::string& now);
// A cell emptied because its row takes nothing before its first column is filled in.
std::string FillFirst(const std::string& title, const std::string& firstTitle);
// A key typed in a row that takes nothing more before the cells of `titles` are filled in.
std::string FillFirstToType(const std::vector<std::string>& titles);
// A key the table refused in a column, with no reason of its own given.
std::string NotTakenHere(const std::string& columnTitle);
// Alt and a letter of a button that is not shown (or cannot be pressed) now.
std::string ButtonNotHere(const std::string& button, bool shown);
// Alt and a letter that is the key of no command ("Alt+Q").
std::string NoCommandKey(const std::string& keys);
// Alt+H, the list of the links of a screen, on a screen that has none.
std::string NoLinks();
// Save asked for a new return that has no tax file number yet (the file is locked with it).
std::string SaveNeedsTFN();
// A table refusing another row: the return would then be too large to save (a file holds at
// most `megabytes` MB).
std::string NoRoomForRow(const std::string& megabytes);
// The key of a command of the main window that cannot be used on this screen, or (`waits`)
// not until the section shown is complete.
std::string CommandNotHere(const std::string& command, const std::string& keys, bool waits);
}  // namespace keynote

// Leaves out what is typed after a decimal point in a box or cell of whole numbers, so that
// "420.50" keeps 420 instead of becoming 42050.
class TPointDropper {
 public:
  // True when `key` is to be left out: a point, or a digit typed straight after one (nothing
  // else typed, the text unchanged and the caret at its end). `text` is the text before the key.
  bool Drops(char key, const std::string& text, bool caretAtEnd);
  void Reset() { pointAt_.reset(); }

 private:
  std::optional<std::string> pointAt_;  // the text when the point was typed
};

namespace shell {

// Shows `text` just below `area` of `control` (its whole rectangle when `area` is empty), or
// above it when there is no room below, for a few seconds. It takes neither the focus nor the
// mouse; a later note takes its place, and it goes when the control goes or is hidden. Screen
// readers hear it as an alert: the note's widget is a notification to assistive technology,
// shown afresh for each reason (what a screen reader speaks), and sends QAccessible::Alert
// through TellAssistiveTechnology with the reason as its name.
void ShowKeyNote(QWidget* control, const std::string& text, const QRect& area);
void ShowKeyNote(QWidget* control, const std::string& text);
// The reason of a key refused while the user types on: while the note shown belongs to
// `control`, the reason joins the ones it shows (each once, a line each), so that none goes
// before it was read; otherwise a new note. A screen reader hears the new reason.
void AddToKeyNote(QWidget* control, const std::string& text);
// The character a key types into a box or a cell: its text when that is one character and no
// control character; 0 for a key that types nothing. An X server gives keys that type nothing
// a control character as their text: Delete the DEL character, Backspace a backspace, Ctrl
// and a letter the letter's control character. Such a key edits as the edit box does it.
char16_t TypedCharacter(const QKeyEvent* key);
// Text that comes into `edit` other than by typing: the paste keys, a middle-click (the primary
// selection), a drop, and the Paste of the menu a right-click opens. Takes `e` when it brings
// such text and pastes it in place of the selection, on one line, as much of it as keeps the
// text within `most` characters (the note beside `edit` says how much of its end was left
// out; `where` as keynote::Where); false for any other event (and in a read-only edit, which
// takes none), which goes on as usual.
bool TakeTextWithin(QLineEdit* edit, QEvent* e, int most, const std::string& where = keynote::Where());
// What a middle-click pastes: the primary selection of a platform that keeps one (X11,
// Wayland); null on one that keeps none.
std::optional<QString> PrimarySelection();
// Where PrimarySelection reads from in place of the platform (a test's platform that keeps
// a selection); an empty function gives the platform's own back.
void SetPrimarySelectionSource(std::function<std::optional<QString>()> source);
// Takes the note away when it belongs to `control` (any note when null).
void HideKeyNote(QWidget* control = nullptr);
// The note shown now ("" when none) and the control it belongs to.
std::string ShownKeyNote();
QWidget* KeyNoteControl();
// The note's own widget while one has been made (null before), for tests of its place.
QWidget* KeyNoteWidget();

// Tells a screen reader `text` wherever the focus is (a figure that changed beside the
// screen): a notification that draws nothing is shown at `near` with the text as its name,
// as the note is, and taken away after a few seconds.
void AnnounceToScreenReader(QWidget* near, const std::string& text);

// A property of a plain edit box that the program fills in: the note a key typed in it gets
// while it is read-only, in place of ReadOnlyBox's (a password already given says that it is
// there, and what to do next).
inline constexpr const char* ReadOnlyNoteProperty = "ovixReadOnlyNote";

// Tells a screen reader, wherever the focus is, what the program worked out into `shown`: the
// estimate's new figure beside the navigator, the figure a button puts in a box, the amounts
// a button shows in a text. `text` is what is said; by default a box's name and its figure
// ("Base year gross tax: 10780"), or a text's rows. Said in the screen reader's mode while a
// reader listens, announced (AnnounceToScreenReader) after the text's own change is told.
void TellWorkedOut(QWidget* shown, const std::string& text = {});

// A plain edit box (not the program's amount and text boxes, which explain their own keys)
// gets the note for a character it refuses: when it is read-only (a password already given),
// when it is full, or when its validator does not take the character (saying which ones it
// takes).
void ExplainRefusedKeys(QLineEdit* edit);

}  // namespace shell
}  // namespace ovix
