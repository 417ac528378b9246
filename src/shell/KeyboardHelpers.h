#pragma once
// Small windows and controls around the question screens: the three dialogs of the
// screen-reader mode (the keyboard help of F9, the table column description of F8 and
// the link list of Alt+H), the pre-fill reminder strip that screens place at their foot,
// and the colour button of the Y/N switches and selector rows.
#include <QDialog>
#include <QPushButton>
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

class QKeyEvent;
class QListWidget;
class QPlainTextEdit;

namespace ovix::shell {

class TChildForm;
class TTextLbl;

// ---- keyboard help (F9) ----

// The keys of the main window's commands: the button's name, its key (as a key sequence
// reads it) and what the keyboard help says the key does.
struct TCommandKey {
  const char* button;
  const char* key;
  const char* does;
};
const std::vector<TCommandKey>& MainWindowCommandKeys();

// Moves the focus out of a control that keeps Tab for itself (a table, a box of several
// lines) to the next control after it that takes Tab, or with `forward` false the one before it.
void MoveFocusOutOf(QWidget* control, bool forward);
// Ctrl+Tab (Ctrl+Shift+Tab) in a box of several lines, where Tab types a tab: the focus
// leaves it. True when the key was taken.
bool LeaveMemoByKey(QKeyEvent* key);
// The keys out of a table of the window platform where the focus is (the program's grids have
// their own, which the interview hooks): F6 or Ctrl+Tab forwards, Shift+F6 or Ctrl+Shift+Tab
// backwards; Tab and Shift+Tab at once in a table that takes no input, past its last cell
// (before its first) in one that does. True when the key was taken.
bool LeaveTableByKey(QKeyEvent* key);

// The lines of the keyboard help, in order.
const std::vector<std::string>& KeyboardHelpLines();

class TviHelperForm : public QDialog {
 public:
  explicit TviHelperForm(QWidget* parent = nullptr);
  QPlainTextEdit* Memo1 = nullptr;
  QPushButton* CloseButton = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
};

// Shows the keyboard help modally over the program's window.
void ShowKeyboardHelp(QWidget* parent = nullptr);

// ---- table column description (F8) ----

// Every character below 32 becomes a blank, then runs of blanks shrink to one.
std::string NormaliseColumnText(const std::string& text);
// The description's lines: the heading in double quotes (or "unknown"), then the text.
std::vector<std::string> ColumnDescriptionLines(const std::string& heading, const std::string& text);

class TTableColumnDescriptionForm : public QDialog {
 public:
  explicit TTableColumnDescriptionForm(QWidget* parent = nullptr);
  void SetDescription(const std::string& heading, const std::string& text);
  QPlainTextEdit* Memo = nullptr;
  QPushButton* CloseButton = nullptr;
  std::string Heading, Text;  // normalised

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
};

// The table column description dialog, modal, freed when closed.
void ShowColumnDescription(const std::string& heading, const std::string& text);

// ---- link list (Alt+H) ----

struct TJumpData {
  bool IsLink = false;  // a web link (Url), else a help jump (JumpId)
  int JumpId = 0;
  std::string Url;
};

struct THyperlink {
  std::string caption;
  TJumpData jump;
};

class THyperlinksForm : public QDialog {
 public:
  explicit THyperlinksForm(QWidget* parent = nullptr);
  void SetLinks(const std::vector<THyperlink>& links);

  // The links and help jumps of a screen's marked-up labels, in control order (each
  // label's jumps, then its web links), without entries of blank text.
  static std::vector<THyperlink> LinksOf(const QWidget* form);
  // Lets the user choose one, modally. True on OK: a web link gives JumpId -1 and its
  // address, a help jump its context and an empty address. Without links no list opens: the
  // note beside the control the user is in says so (false).
  static bool Choose(QWidget* form, int& jumpId, std::string& url);
  static bool Choose(const std::vector<THyperlink>& links, QWidget* parent, int& jumpId, std::string& url);

  QListWidget* ListBox = nullptr;
  QPushButton* OkButton = nullptr;
  QPushButton* CancelButton = nullptr;
  // The entry of each list item.
  std::vector<TJumpData> Entries;
};

// ---- pre-fill reminder ----

class TNagFrame : public QWidget {
 public:
  explicit TNagFrame(QWidget* parent = nullptr);
  // Takes the user from the current item to the pre-fill screens, which bring them back.
  void PrePopButtonClick();
  // At the foot of the screen (10 pixels from its left and bottom edges, its width less
  // 20), or hidden while the item's table screen must be reviewed.
  void PlaceOnScreen(TChildForm* screen, const std::string& tableReviewKey);

  TTextLbl* AttentionTxt = nullptr;
  QPushButton* PrePopButton = nullptr;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
};

// ---- colour button ----

// The face and caption colours of a colour button (0xRRGGBB).
struct TColorButtonFace {
  std::uint32_t face;
  std::uint32_t caption;
};
TColorButtonFace ColorButtonFace(std::uint32_t color, std::uint32_t colorDown, std::uint32_t fontColor,
                                 bool pressedOrDown);

// A toggle button that fills its face with one colour when up and another when down.
// Buttons of one parent with the same group index release each other; with AllowAllUp
// the one that is down goes up again when clicked.
class TColorButton : public QPushButton {
 public:
  explicit TColorButton(QWidget* parent = nullptr);
  std::uint32_t Color = 0xF0F0F0;
  std::uint32_t ColorDown;  // the button face colour unless set
  bool Pressed = false;     // the mouse button is held on the control
  int GroupIndex = 0;
  bool AllowAllUp = false;
  bool Down() const { return isChecked(); }
  void SetDown(bool down);

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void nextCheckState() override;
};

}  // namespace ovix::shell
