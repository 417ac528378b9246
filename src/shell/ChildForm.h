#pragma once
// The base of every question screen. A screen builds its controls in its constructor
// through the builder, which binds each control to its field in creation order; the
// interview window reads the button switches once, loads the bound controls, shows the
// screen (FormShow installs the answer handler) and saves the controls when leaving.
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "shell/TaxEditModel.h"
#include "shell/TextMarkup.h"
#include "store/MessageBoxes.h"

class QCheckBox;
class QComboBox;
class QAbstractButton;
class QLabel;
class QLineEdit;
class QObject;
class QRect;
class QAbstractItemView;
class QScrollArea;

namespace ovix::shell {

class TTextLbl;
class TReviewLabel;
class TYesNoFrame;
class TTaxEdit;
class TXGrid;

// How a bound control is copied to and from its field. The amount box, combo box,
// grid, memo and check list kinds are filled in with their controls.
enum TBindKind { bkAmount, bkEdit, bkCheck, bkRadio, bkCombo, bkGrid, bkYesNo, bkMemo, bkCheckList, bkLabel };

struct TBinding {
  QWidget* control = nullptr;
  int field = 0;  // the control's tag: a field number 1 to 2312 binds it
  TBindKind kind = bkEdit;
};

// The button sets of ShowMessageBox, combinable.
enum TChildMsgButton : unsigned {
  cbYes = 1u << 0, cbNo = 1u << 1, cbOK = 1u << 2, cbCancel = 1u << 3,
  cbAbort = 1u << 4, cbRetry = 1u << 5, cbIgnore = 1u << 6, cbHelp = 1u << 7,
};
// Modal results.
enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrAbort = 3, mrRetry = 4, mrIgnore = 5, mrYes = 6, mrNo = 7 };

class TChildForm;

// Places controls top to bottom in the 625 x 477 design area and binds them.
class TScreenBuilder {
 public:
  explicit TScreenBuilder(TChildForm* form);
  // Builds into a panel of the screen (a scrolled question area, a group): the controls
  // are the panel's children, placed in its coordinates, and bound to the screen.
  TScreenBuilder(TChildForm* form, QWidget* parent);
  // The next control goes here (design pixels) instead of below the previous one.
  TScreenBuilder& at(int x, int y);
  TScreenBuilder& gap(int pixels);
  // Where the next control goes down the screen (or panel).
  int y() const { return y_; }
  // A marked-up text, as tall as its lines.
  TTextLbl* text(const std::vector<std::string>& markup, int width = 605);
  TTextLbl* note(TTextLblKind kind, const std::vector<std::string>& markup, int width = 605);
  // The heights text() and label() would give, without making anything that stays: a
  // form that makes its parts later lays them out with these.
  int textHeight(const std::vector<std::string>& markup, int width = 605);
  int labelHeight(const std::string& caption, int width = 605);
  // The warning that heads a screen for screen-reader users, made only in that mode and
  // named `name`; otherwise none (null) and the builder goes on from the top left.
  TTextLbl* visionImpairedWarning(const char* name);
  QLabel* label(const std::string& caption, int width = 605);
  QCheckBox* check(int field, const std::string& caption, int width = 400);
  QLineEdit* edit(int field, const std::string& caption, int editWidth = 200);
  TYesNoFrame* yesNo(int field, const std::string& caption);
  // An amount, date or identifier box of the given kind, with a caption on its left.
  TTaxEdit* amount(int field, const std::string& caption, TNumericType kind, int editWidth = 120);
  // A table bound to a list field, its columns described by Display lines; with a totals
  // strip under it when `totals` is set.
  TXGrid* grid(int field, int colCount, const std::vector<std::string>& display, int width = 605,
               int height = 120, bool totals = false);
  // A table of the item pattern: a grid bound to a list field with two title lines and a
  // totals strip, whose cells take input only while the row's first cell (the
  // description) is filled.
  TXGrid* table(int field, const std::vector<std::string>& display, int height, int width = 605);
  // The yellow help label beside a table: one section shown at a time (see LinkColumnHelp).
  TTextLbl* helpNote(const std::vector<std::string>& markup, int width = 605);
  // A drop-down list storing the first `maxLength` characters of the chosen item.
  QComboBox* combo(int field, const std::string& caption, const std::vector<std::string>& items, int maxLength,
                   int width = 200);
  // A control made by the screen, bound and placed.
  QWidget* control(QWidget* w, int field, TBindKind kind, int height);

 private:
  QWidget* Place(QWidget* w, int width, int height);
  // A caption on the left of the next control (`drop` pixels below its top), or none.
  QLabel* Caption(const std::string& caption, int drop);
  // The caption labels the control for assistive technology.
  static void LabelBy(QWidget* control, QLabel* caption);
  TChildForm* form_;
  QWidget* parent_;
  int x_ = 10;
  int y_ = 10;
  bool explicit_ = false;
  int captionRoom_ = 0;  // the height the caption beside the next control takes
};

class TChildForm : public QWidget {
 public:
  static constexpr int DesignWidth = 625;
  static constexpr int DesignHeight = 477;

  explicit TChildForm(QWidget* owner = nullptr);
  ~TChildForm() override;

  // The button switches the interview window reads once.
  bool ShowYesButton = false;
  bool ShowNoButton = false;
  bool ShowDecideButton = false;
  bool ShowNextButton = false;
  bool ShowPrevButton = false;
  bool ShowCloseButton = false;

  std::string Caption;  // the title shown above the screen
  int HelpContext = 0;  // the topic of the More button
  // The screen the More button's help is about where that is not this screen (the review
  // lists: the screen of the chosen message); -1 for this screen.
  int HelpScreenId = -1;
  // 99 locks the main window's New, Open and Save while the screen is shown.
  int VertScrollIncrement = 8;

  // The screen's class name, given by the catalogue; also its key in the review list.
  std::string ClassName;
  virtual std::string GetReviewKey() const { return ClassName; }
  bool GetReviewNoticeVisible() const;
  void SetReviewNoticeVisible(bool v);
  bool GetAutoTabOrder() const { return AutoTabOrder; }
  void SetAutoTabOrder(bool v) { AutoTabOrder = v; }
  bool AutoTabOrder = true;

  // Runs once the screen's own constructor has built it: the review notice, and the
  // text variables in the captions of plain labels and the hints of edit boxes.
  void AfterCreate();
  // What AfterCreate does to one widget: a plain label's caption and an edit box's hint
  // take the text variables. A widget made later takes them through this.
  static void ExpandTextVariablesOf(QWidget* w);
  // Names every input without a name of its own from its caption or question, for
  // assistive technology (the interview window does so as the screen shows). In the screen
  // reader's mode a marked-up caption without links that the next control's name carries is
  // then no stop of its own: the reader hears it as that control's name.
  void NameInputs();
  // Names the screen itself for assistive technology by its heading as the focus lands on
  // `focus`: its title, then the texts above that control (the interview window does so
  // once the screen has the focus).
  void NameHeading(QWidget* focus);
  // The OnShow handler: installs AnswerHandler and LeaveCheckHandler.
  virtual void FormShow() {}
  // Called from FormShow of a screen whose question (answered by Yes and No) stands below other
  // texts: in the screen reader's mode the screen opens on the question, so that the reader
  // hears the texts above it as the screen is named and then the question, before the keys
  // go on to the answers.
  void OpenOnQuestion(TTextLbl* question);
  // Gives the button bar's Decide button another text and the hint that describes it (a
  // reader speaks the hint as its description) while the screen shows; the button takes its
  // own back as the screen goes.
  void RenameDecideButton(const char* text, const char* hint);
  // Asked by the main window's close query while the screen is shown; a screen that must
  // not be left yet clears canClose.
  virtual void FormCloseQuery(QObject* sender, bool& canClose) {
    (void)sender;
    (void)canClose;
  }

  // The bound controls, in creation order (the order of saving and loading).
  std::vector<TBinding> Bindings;
  // Controls that show fields without being bound to them (a list that sets two check
  // fields): a check message about one of those fields opens the screen on its control.
  std::vector<std::pair<QWidget*, std::vector<int>>> FieldControls;
  // A long form may make some of its bound controls only as they come into view; until
  // then they are not in Bindings. These make the control bound to `field`, or all of
  // them, as if they had come into view.
  virtual void MakeBoundControl(int field) { (void)field; }
  virtual void MakeAllBoundControls() {}
  // Saving the screen writes, for each control not made yet, what saving it would write.
  virtual void SaveUnmadeControls() {}
  // Loading the screen first makes each control not made yet whose field holds something,
  // so that a control not made always stands for an empty field.
  virtual void MakeUnmadeControlsHoldingValues() {}
  // Exit checks of controls: a control whose check fails keeps the focus.
  std::map<QWidget*, std::function<bool()>> ExitChecks;

  TReviewLabel* ReviewNotice = nullptr;
  // The Decide button's own text and hint, while the screen gives it others.
  std::optional<std::pair<QString, QString>> DecideButtonsOwn;

  int ShowMessageBox(const std::string& msg, TMsgDlgType type, unsigned buttons, int helpCtx = 0);
  void ShowInfo(const std::string& msg);
  // An answer that refuses to move on (after its message, the focus on what the message asks
  // for): the screen stays as it is, neither made anew nor its focus moved (the cycle's leave
  // check refuses the move). The screen's leave check starts with RefusedByAnswer().
  void StayOnScreen();
  // True (the leave refused) once after StayOnScreen.
  bool RefusedByAnswer();
  static void CheckBoxGroupClick(QCheckBox* box, bool toggle);
  static void SetLabelSections(int value, std::initializer_list<TTextLbl*> labels);
  std::string GetAttentionText() const;
  std::vector<TTextLbl*> TextLabels() const;

  // The item question: Yes goes to the next sub-screen; No deletes the item's fields
  // (asking first when any holds data), takes the item's screens off the review list
  // and goes to sub-screen 1 of the next section. Installed by FormShow of the screen.
  void InstallYesNoItem(std::vector<int> itemFields, std::vector<std::string> reviewKeys = {});
  void YesNoItemAnswer(QObject* sender, const std::vector<int>& itemFields,
                       const std::vector<std::string>& reviewKeys);
  // The item question that moves on after No even when the user keeps the data: Yes goes
  // to `yesScreen`; No runs `onNo`, deletes the item's fields (asking first when any holds
  // data), takes the screen's review key off the list unless the data was kept, runs
  // `afterNo` (the totals the item feeds) and goes to `noScreen`.
  void InstallMovingYesNoItem(std::vector<int> itemFields, int yesScreen, int noScreen,
                              std::function<void()> onNo = {}, std::function<void()> afterNo = {});
  // The table leave check (not while walking back): a row holding any text must have
  // every cell filled, else "Table must be completed before going to the Next screen".
  void InstallTableLeaveCheck(TXGrid* grid, bool untrimmed = false);
  // A cell typed into in a row without its first cell (the description) is emptied again,
  // and the note beside it says to fill that cell in first.
  static void KeepUnnamedRowsEmpty(TXGrid* grid);
  // A click in a column of the grid shows the help label's section for that column:
  // `sectionOf(column)` (0-based column; a result below 1 leaves the label as it is), or
  // the section listed for the column.
  static void LinkColumnHelp(TXGrid* grid, TTextLbl* label, std::function<int(int column)> sectionOf);
  static void LinkColumnHelp(TXGrid* grid, TTextLbl* label, std::vector<int> sections);

 private:
  bool stay_ = false;
};

// A screen of an item: its caption and help, Yes and No on the item's questions, Next on
// the others, and always Prev and Close.
class TItemScreen : public TChildForm {
 public:
  TItemScreen(QWidget* owner, const char* caption, int help, bool yesNo) : TChildForm(owner) {
    Caption = caption;
    HelpContext = help;
    ShowYesButton = yesNo;
    ShowNoButton = yesNo;
    ShowNextButton = !yesNo;
    ShowPrevButton = true;
    ShowCloseButton = true;
  }
};

// A caption of tick boxes or option buttons that the screen shows but keeps from the user (an
// answer given elsewhere, the boxes disabled): in the screen reader's mode, while every box is
// disabled, the caption is a stop of the keys heard with the answer ("Sex: Male", "Sex: not
// answered"), which it follows as the boxes change.
void TellKeptChoice(QLabel* caption, std::vector<QAbstractButton*> choices);

// A box beside a marked-up caption of several rows is heard by the caption whole (the rows
// that stand beside the box alone would cut its sentence).
void NameByMarkedCaption(QWidget* box, TTextLbl* caption);

// A box whose amount the screen works out: it takes no typing; outside the screen reader's
// mode it is disabled, passed over by the keys, and in it enabled, so that a reader reaches
// it and is told it is read only.
void ShowWorkedOut(QLineEdit* box);

// A scrolled area of a screen for a form or list that may need more room than the screen
// has: frameless, scrolling down only, its scroll bars drawn like every other's. The
// caller sets its page (`setWidget`) once the page is made.
QScrollArea* AddScrolledArea(QWidget* screen, const char* name, const QRect& geometry);

// A list to choose one entry from: the entry the keys, the mouse or the focus make current is
// the one chosen (selected), as a screen reader tells it, so that the answer takes the entry
// the user hears and sees.
void ChooseCurrentEntry(QAbstractItemView* list);

// Creates a screen of class T and finishes it.
template <class T>
TChildForm* CreateScreen(QWidget* owner, const char* className) {
  auto* s = new T(owner);
  s->ClassName = className;
  s->AfterCreate();
  return s;
}

}  // namespace ovix::shell
