/*
 * Turns a screen description into a working interview screen and supplies the boxes, grid helpers
 * and checks such screens share. A registered factory builds the screen from its description: the
 * constructor settles caption, help, buttons and text, and FormShow installs the handler that
 * sends each button to the description's answer. Labels hold no values of their own; they ask the
 * description's tag functions for them. A class with its own controls places them with Below after
 * the base constructor has run, and must call InstallAnswers from its own FormShow or its answers
 * are never connected.
 */
#include "screens/offsets/OffsetScreens.h"

#include <QEvent>
#include <QPushButton>

#include "shell/ControlBinding.h"
#include "shell/FrameWnd.h"
#include "shell/InterviewServices.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"

namespace ovix::shell {

TOffsetScreenDesc Describe(std::function<std::string()> caption, int help, TAsk ask, std::vector<std::string> text) {
  TOffsetScreenDesc s;
  s.caption = std::move(caption);
  s.help = help;
  s.ask = ask;
  s.text = std::move(text);
  return s;
}

TOffsetScreenDesc Describe(const char* caption, int help, TAsk ask, std::vector<std::string> text) {
  // Only the pointer is captured, so the caption must outlive the description; a string literal
  // does.
  return Describe([caption] { return std::string(caption); }, help, ask, std::move(text));
}

// The description is copied into the screen, so its functions stay available for as long as the
// screen lives. The caption, help and section functions run once, here, and are not asked again
// when the screen is shown.
TOffsetScreen::TOffsetScreen(QWidget* owner, const TOffsetScreenDesc& desc) : TChildForm(owner), Desc(desc) {
  Caption = Desc.caption ? Desc.caption() : std::string();
  HelpContext = Desc.helpBy ? Desc.helpBy() : Desc.help;
  ShowYesButton = ShowNoButton = Desc.ask == TAsk::YesNo;
  ShowNextButton = Desc.ask == TAsk::Next;
  ShowPrevButton = Desc.prev;
  ShowCloseButton = true;
  if (!Desc.text.empty()) {
    TScreenBuilder b(this);
    TextLbl1 = Text(b, Desc.text);
    TextLbl1->setObjectName("TextLbl1");
    // The controls go below the section shown.
    if (Desc.section) {
      // The section must be chosen and laid out before the height is read, or controls would be
      // placed by the height of the wrong text.
      TextLbl1->SetCurrentSection(Desc.section());
      TextLbl1->Relayout();
    }
    TextBottom = TextLbl1->y() + TextLbl1->height() + 8;
  }
}

// Each call starts a new builder at the same place, so a screen should keep using one builder for
// controls that follow each other.
TScreenBuilder TOffsetScreen::Below(int gap) {
  TScreenBuilder b(this);
  b.at(10, TextBottom + gap);
  return b;
}

TTextLbl* TOffsetScreen::Text(TScreenBuilder& b, const std::vector<std::string>& markup, int width) {
  return ShowTags(b.text(markup, width));
}

TTextLbl* TOffsetScreen::Note(TScreenBuilder& b, TTextLblKind kind, const std::vector<std::string>& markup) {
  return ShowTags(b.note(kind, markup));
}

TTextLbl* TOffsetScreen::ShowTags(TTextLbl* l) {
  // The lines were broken with room for the values, so showing them keeps the height.
  l->OnScreenTag = [this](TTextLbl*, int id, std::string& tag) {
    if (auto it = Desc.tags.find(id); it != Desc.tags.end()) tag = it->second();
    else if (Desc.otherTags) tag = Desc.otherTags(id);
  };
  l->Relayout();
  return l;
}

void TOffsetScreen::FormShow() { InstallAnswers(); }

void TOffsetScreen::InstallAnswers() {
  // The show function runs first, so the repaint after it picks up any field it changed.
  if (Desc.show) Desc.show();
  if (TextLbl1) TextLbl1->update();
  if (!Desc.yes && !Desc.no && !Desc.next && !Desc.decide) return;  // Next alone goes one sub-screen on
  AnswerHandler = [this](QObject* sender) {
    if (IsYes(sender)) {
      if (Desc.yes) Desc.yes();
    } else if (IsNo(sender)) {
      if (Desc.no) Desc.no();
    } else if (IsDecide(sender)) {
      // An answer button without a function does nothing; it does not fall through to next, which
      // takes every sender that is not Yes, No or Decide.
      if (Desc.decide) Desc.decide();
    } else if (Desc.next) {
      Desc.next();
    }
  };
}

TBoxScreen::TBoxScreen(QWidget* owner, const TOffsetScreenDesc& desc,
                       const std::function<TTaxEdit*(TScreenBuilder&)>& make)
    : TOffsetScreen(owner, desc) {
  TScreenBuilder b = Below(10);
  Box = make(b);
}

Extended BoxValue() {
  auto* screen = dynamic_cast<TBoxScreen*>(CurrentScreen);
  // A shown screen of another class also gives 0, so 0 does not prove that a box was left empty.
  return screen && screen->Box ? screen->Box->GetNumValue() : 0;
}

void RegisterScreenClassFactory(const char* className, std::function<TChildForm*(QWidget*)> factory) {
  RegisterScreenClass(className, std::move(factory));
}

void RegisterOffsetScreen(const char* className, TOffsetScreenDesc desc) {
  // Naming the class explicitly selects the template, so this does not call itself.
  RegisterOffsetScreen<TOffsetScreen>(className, std::move(desc));
}

bool IsYes(QObject* sender) { return FrameWnd && sender == FrameWnd->BtnYes; }
bool IsNo(QObject* sender) { return FrameWnd && sender == FrameWnd->BtnNo; }
bool IsDecide(QObject* sender) { return FrameWnd && sender == FrameWnd->BtnDecide; }

std::string DollarsOf(int field) { return FormatMoney(GetFieldVal(field, true), 0); }
std::string FieldTextOf(int field) { return FieldAsText(field); }

TTaxEdit* CountBox(TScreenBuilder& b, int field, const std::string& caption, int maxLength, int maximum,
                   bool rangeChecked) {
  TTaxEdit* e = b.amount(field, caption, ntNumeric, 60);
  e->SetDecimals(0);
  e->SetMaxLength(maxLength);
  e->SetValidChars("0..9");
  e->SetMinMax(0, maximum, rangeChecked);
  return e;
}

TTaxEdit* DateBox(TScreenBuilder& b, int field, const std::string& caption, bool storeOnExit) {
  TTaxEdit* e = b.amount(field, caption, ntDate, 100);
  e->SetMaxLength(10);
  e->SetValidChars("0..9,/");
  e->SetFiscoraDataType(fdDate8);
  if (storeOnExit) {
    e->OnExit = [e, field] {
      // A blank box returns before storing, so clearing the date here leaves the field as it was.
      if (Trim(e->ValueText()).empty()) return;
      SetFieldStr(field, e->ValueText());
      e->SetValueText(GetFieldStr(field));
    };
  }
  return e;
}

bool NoDateTyped(std::string_view text) {
  const std::string t = Trim(text);
  // Trimming strips the blanks around the mask, so "  /  /    " is compared as "/  /".
  return t.empty() || t == "/  /";
}

TTaxEdit* DollarBox(TScreenBuilder& b, int field, const std::string& caption) {
  TTaxEdit* e = b.amount(field, caption, ntNumeric, 100);
  e->SetDecimals(0);
  e->SetMaxLength(8);
  e->SetValidChars("0..9");
  e->SetFiscoraDataType(fdDollar);
  return e;
}

namespace offsetscreens_cpp {

class KeyReleaseFilter : public QObject {
 public:
  KeyReleaseFilter(QObject* owner, std::function<void()> handler) : QObject(owner), handler_(std::move(handler)) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    // The handler runs before the control sees the key, and the event is then passed on, so typing
    // works as usual.
    if (e->type() == QEvent::KeyRelease) handler_();
    return QObject::eventFilter(watched, e);
  }

 private:
  std::function<void()> handler_;
};

}  // namespace offsetscreens_cpp

void SetGridCell(TXGrid* grid, bool& busy, int col, int row, const std::string& text) {
  // Skipping an equal text avoids a needless change signal. Otherwise busy covers the write,
  // because the grid reports the change while SetCell is still running.
  if (grid->Cell(col, row) == text) return;
  busy = true;
  grid->SetCell(col, row, text);
  busy = false;
}

TChildForm* ShownScreen() { return CurrentScreen; }

void OnKeyRelease(QWidget* control, std::function<void()> handler) {
  // The control owns the filter, which is deleted with it.
  control->installEventFilter(new offsetscreens_cpp::KeyReleaseFilter(control, std::move(handler)));
}

void StoreBoundControl(const TChildForm* screen, const QWidget* control) {
  for (const TBinding& b : screen->Bindings) {
    if (b.control == control) SaveBinding(b);
  }
}

const std::vector<std::string> OtherFundNamesText = {
    "<T1>You entered the fund identifier OTH.<.>", "",
    "Enter the name of each such private health insurance fund in the Other Fund Details column. Ovix sends the names "
    "to Fiscora as a schedule of additional information."};

std::string PoliciesTypedEarlier(const std::string& where, const std::string& title) {
  return "the policies are typed in the table " + where + " (\"" + title +
         "\"); here you type only the name of each fund outside the register, in \"Other Fund Details\".";
}

int UnnamedOtherFundRow(const GridRows& rows, int fundCol, int nameCol) {
  const auto cell = [](const std::vector<std::string>& row, int col) {
    // A row too short to have the column counts as blank there, so a missing name cell is reported
    // like an empty one.
    return static_cast<std::size_t>(col) < row.size() ? Trim(row[static_cast<std::size_t>(col)]) : std::string();
  };
  for (std::size_t r = 0; r < rows.size(); ++r) {
    // Rows are counted from 0 here and from 1 in the grid: if the funds are ABC, OTH, OTH and only
    // the second row has a name, index 2 matches and 3 is returned.
    if (cell(rows[r], fundCol) == "OTH" && cell(rows[r], nameCol).empty()) return static_cast<int>(r) + 1;
  }
  return 0;
}

void Recalculate() { Services().recalculateDerivedFields(); }

void GoToSection(int section) { GotoScreen(section, 1); }

void RefuseLeaving(TChildForm* screen, const std::string& message, QWidget* control) {
  screen->ShowInfo(message);
  // Clearing ScreenValid is what marks the leave as refused; the message alone would not. The
  // control may be null, and then the focus is not moved.
  ScreenValid = false;
  if (control) control->setFocus();
}

bool WalkingBack() { return FrameWnd && FrameWnd->NavigatingBack; }

}  // namespace ovix::shell
