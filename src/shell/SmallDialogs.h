#pragma once
// The small windows of the main window: the two notepads whose text lives in the return
// (the taxpayer's own notes, and the additional information sent to Fiscora) and the
// warning about a low screen resolution.
#include <QDialog>
#include <string>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace ovix::shell {

class TTextLbl;

// Field numbers of the two notepads (string lists, one line per entry).
constexpr int NotesField = 399;
constexpr int AdditionalInfoField = 926;

// A free-floating notepad over the main window: loads its list field when shown and
// writes it back when closed, then frees itself.
class TNotepadForm : public QDialog {
 public:
  TNotepadForm(QWidget* owner, int field, const char* caption, const char* line1, const char* line2);
  ~TNotepadForm() override;

  TTextLbl* TextLbl1 = nullptr;
  QPushButton* BtnCancel = nullptr;
  QPlainTextEdit* Memo = nullptr;

  void FormShow();
  // False keeps the window open.
  virtual bool FormCloseQuery() { return true; }
  void FormClose();
  // Puts the text into its field, marking the return changed when it was typed in since the
  // last time; the window stays open.
  void TakeText();
  void BtnCancelClick() { close(); }
  // Escape (and any other way a dialog ends without a close event) goes the way of
  // closing: the text is kept, through the same check of its characters.
  void done(int result) override;

 protected:
  void closeEvent(QCloseEvent* e) override;
  // Whether the memo's lines go into the list (the additional information skips a memo
  // without any real character).
  virtual bool StoresLines(const std::string& text) const { return true; }
  // FormCloseQuery and then FormClose, once; false when the window refuses to close.
  bool Leave();
  int field_;
  bool left_ = false;
};

class TNotesForm final : public TNotepadForm {
 public:
  explicit TNotesForm(QWidget* owner);
};

class TInfoForm final : public TNotepadForm {
 public:
  explicit TInfoForm(QWidget* owner);
  bool FormCloseQuery() override;

 protected:
  bool StoresLines(const std::string& text) const override;
};

// The memo's text as list lines: split at line breaks; a final line break ends the last
// line rather than starting an empty one. A control character other than a tab, which no
// key types (it comes pasted), is left out.
std::vector<std::string> MemoLines(const std::string& text);
inline constexpr const char* InvalidMemoCharactersMessage =
    "There are invalid characters. Valid characters for this dialogue are:\r"
    "A....Z a....z 0...9 ! @ $ % & * ( ) - = [ ] ; : ' \" , . ? / or a space character.";

// Shown when the screen is too small for the window.
class TLowScreenResForm final : public QDialog {
 public:
  explicit TLowScreenResForm(QWidget* parent = nullptr);
  static constexpr int HelpContext = 345;
  static constexpr int InstructionsHelpContext = 562;
  QLabel* MessageLbl = nullptr;
  QPushButton* HelpBtn = nullptr;
  QPushButton* OkBtn = nullptr;
  // The message, in the program's code page.
  static std::string MessageText();
};
void ShowLowScreenResWarning(QWidget* parent = nullptr);

}  // namespace ovix::shell
