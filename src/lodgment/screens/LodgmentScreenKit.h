#pragma once
// What the lodgment screens share: the base of their screens, the link between the online
// steps and the interview window's buttons, the interview window as the server host, the
// printing of a screen and the fill-in of label tags from the return.
#include <functional>
#include <string>

#include "lodgment/OnlineStep.h"
#include "shell/ChildForm.h"
#include "store/Utilities.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QWidget;

namespace ovix::shell {

// A lodgment screen: caption, help context and the interview window's buttons; when shown
// it hides the help button and keeps itself out of the Prev history.
class TLodgmentScreen : public TChildForm {
 public:
  TLodgmentScreen(QWidget* owner, const char* caption, bool yes, bool no, bool next, bool prev, int help = 0);
  // Hides the help button and keeps the screen out of the history (call from FormShow).
  void ShowAsLodgmentScreen(bool keepOutOfHistory = true);
  // A label whose tags 1 to 2312 show the field's text, 99998 and 99999 the two years.
  TTextLbl* FieldText(TScreenBuilder& b, const std::vector<std::string>& markup);
  // A line of such a label: the caption, and the field's text in bold from `at` pixels. The
  // line ends back at the left margin, so the lines after it start at the left again.
  static std::string ValueRow(const char* caption, int field, int at);
  // The same with the field's text as the screen is made (a screen is made each time it
  // shows), for a text that does not change while the screen shows: a long one is broken to
  // the label's width as the rest of its text is.
  static std::string MadeValueRow(const char* caption, int field, int at);
  // The boxes of the tax file number (field 1) and the date of birth (field 27) on the
  // screens that correct them, with the name in the return below for the taxpayer's
  // information.
  void AddTfnAndBirthDateBoxes(TScreenBuilder& b, QLineEdit*& tfn, QLineEdit*& dob);
  // The password box of the lodge and download screens ("edtPIC", captioned "Password"): up
  // to `maxLength` of the hexadecimal digits, shown masked and kept in upper case. A letter
  // typed in either case goes in as one key in upper case, so a screen reader is told the one
  // star it adds, never the box's text again.
  QLineEdit* AddPasswordBox(TScreenBuilder& b, int maxLength);
  // Shows `password` in the box. One the Fiscora gave in this session (`given`) is not typed
  // again: the box is read-only, and both what it says to a screen reader and the note of a key
  // typed in it say that the password is there and that `button` is the next step.
  static void ShowPassword(QLineEdit* box, const std::string& password, bool given, const std::string& button);
  // A button of the screen's own, placed below the previous control.
  QPushButton* AddButton(TScreenBuilder& b, const char* name, const char* caption, int width = 180);
  // Shows one section of a label built with several, makes the label as tall as that
  // section and places what the builder adds next below it.
  static void ShowSection(TScreenBuilder& b, TTextLbl* label, int section);
  // The label section by the edition (2 for the baby bonus edition, else 1).
  static int EditionSection();
};

// The progress of a download on its screen: a caption above a bar of 0 to 100, both
// hidden until the download shows them.
class TDownloadBar {
 public:
  // Places the caption and the bar (named "Progress1") below what the builder placed last.
  void Build(TScreenBuilder& b, QWidget* owner, const std::string& caption);
  void Show(bool shown);
  void Set(int percent);

  QLabel* ProgressCaption = nullptr;
  QProgressBar* Progress1 = nullptr;
};

// A screen's part in an online step: the interview window's Next, Prev and Cancel, and the
// screen's own "connecting" text.
class TScreenOnlineStep final : public OnlineStepScreen {
 public:
  explicit TScreenOnlineStep(QWidget* connectingText = nullptr) : connecting_(connectingText) {}
  void SetNavigationEnabled(bool enabled) override;
  void ShowConnectingText(bool shown) override;

 private:
  QWidget* connecting_;
};

// A line edit as ConfirmTfnOrDobChange sees it.
class TLineEditRef final : public EditBoxRef {
 public:
  explicit TLineEditRef(QLineEdit* e) : e_(e) {}
  std::string Text() const override;
  void SetText(const std::string& text) override;
  void SetFocus() override;

 private:
  QLineEdit* e_;
};

// The tags of the password screens: 1482 the session's password (the return never holds
// it), 1472 the full name of a first-time lodger (given, other and family names, when
// field 1484 is "Y"), any other field number its text.
std::string PasswordScreenTag(int tag);

// The leave check of the screens that correct the tax file number and date of birth
// (nothing while going back): both boxes filled, then the warning before a change deletes
// a downloaded Medicare statement. False, with the box focused, keeps the screen.
bool CheckTfnAndBirthDate(TChildForm* screen, QLineEdit* tfn, QLineEdit* dob);

// Sets the interview position and posts the show-screen message.
void PostShowScreen(int section, int subScreen);

// Prints what the screen shows; tests replace it. The default asks for the printer.
extern std::function<void(QWidget* screen)> PrintScreenImage;

// The interview window as the bridge's host: saves the return to its file (and refreshes
// the main window's caption; before the library is loaded a return without a file is
// saved through the Save dialog), moves the interview by posting the show-screen message,
// shows the hourglass and shows the wait for the library with its Cancel button.
// Installed at start-up.
void InstallInterviewServerHost();

}  // namespace ovix::shell
