#pragma once
// What the tax offset screens share: a screen made from a description (caption, help,
// buttons, text, answers), labels that show field values, the day and dollar boxes, and
// the moves of the interview.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "shell/ChildForm.h"
#include "shell/GridColumns.h"

class QObject;

namespace ovix::shell {

class TTaxEdit;
class TTextLbl;
class TXGrid;

// A question screen answers Yes or No; a step screen goes on with Next.
enum class TAsk { YesNo, Next };

// The pages of the Medicare financial tax statement: Fiscora's statement service, through
// which a member of the family fetches their own, and Medicare Australia's page on it.
inline constexpr const char* FiscoraMedicareStatementService = "https://www.fiscora.example/medicare-tax-statement";
inline constexpr const char* MedicareAustraliaStatementPage = "https://www.medicareaustralia.gov.au/";

// A screen as a description. The answers are run by the screen's answer handler: `yes`
// and `no` post the move themselves (GotoScreenId), `next` only sets the position
// (SetNextScreen). `caption` is asked when the screen is created, so a class shown in
// two sections can name the item of each.
struct TOffsetScreenDesc {
  std::function<std::string()> caption;
  int help = 0;
  // The help context chosen when the screen is created, in place of `help` (a class shown
  // in two ranges of sub-screens).
  std::function<int()> helpBy;
  TAsk ask = TAsk::Next;
  bool prev = true;
  std::vector<std::string> text;
  // Value tags of the text: what this gives; 99998 and 99999 show the years unless given.
  std::map<int, std::function<std::string()>> tags;
  // What a value tag that `tags` does not give shows, before the years (empty: nothing).
  std::function<std::string(int tag)> otherTags;
  // The section of the text shown, chosen when the screen is created.
  std::function<int()> section;
  std::function<void()> show;  // when shown, before the answer handler is installed
  std::function<void()> yes, no, next, decide;
};

// A description with its caption, help, buttons and text; `caption` is a fixed text or a
// choice made when the screen is created.
TOffsetScreenDesc Describe(std::function<std::string()> caption, int help, TAsk ask, std::vector<std::string> text);
TOffsetScreenDesc Describe(const char* caption, int help, TAsk ask, std::vector<std::string> text);

class TOffsetScreen : public TChildForm {
 public:
  TOffsetScreen(QWidget* owner, const TOffsetScreenDesc& desc);
  void FormShow() override;
  // The first label (the description's text); null when it has none.
  TTextLbl* TextLbl1 = nullptr;

 protected:
  // A marked-up text whose value tags show what the description's tags give.
  TTextLbl* Text(TScreenBuilder& b, const std::vector<std::string>& markup, int width = 605);
  // A boxed note of that kind, its value tags shown as in Text.
  TTextLbl* Note(TScreenBuilder& b, TTextLblKind kind, const std::vector<std::string>& markup);
  // A builder that places the next control below the description's text.
  TScreenBuilder Below(int gap = 0);
  // Installs the answer handler of the description; screens with controls call it from
  // their own FormShow.
  void InstallAnswers();
  TOffsetScreenDesc Desc;
  int TextBottom = 10;

 private:
  TTextLbl* ShowTags(TTextLbl* label);
};

// A screen with one box under its text, made by `make`.
class TBoxScreen : public TOffsetScreen {
 public:
  TBoxScreen(QWidget* owner, const TOffsetScreenDesc& desc, const std::function<TTaxEdit*(TScreenBuilder&)>& make);
  TTaxEdit* Box = nullptr;
};
// The value in the box of the screen shown (0 when it has none).
Extended BoxValue();

// Registers a screen class made from a description, or from a class built on one with
// the description and `args`.
void RegisterOffsetScreen(const char* className, TOffsetScreenDesc desc);
template <class T, class... Args>
void RegisterOffsetScreen(const char* className, TOffsetScreenDesc desc, Args... args) {
  RegisterScreenClassFactory(className, [className, desc, args...](QWidget* owner) {
    auto* s = new T(owner, desc, args...);
    s->ClassName = className;
    s->AfterCreate();
    return static_cast<TChildForm*>(s);
  });
}
// RegisterScreenClass without the catalogue's header in every offset file.
void RegisterScreenClassFactory(const char* className, std::function<TChildForm*(QWidget*)> factory);

// The sender of an answer: the frame's Yes, No or Decide button.
bool IsYes(QObject* sender);
bool IsNo(QObject* sender);
bool IsDecide(QObject* sender);

// The value texts of the labels: a field's amount as whole dollars ("$1,655"), and a
// field as the return shows it.
std::string DollarsOf(int field);
std::string FieldTextOf(int field);

// A box for a whole number of days or weeks (digits, right-aligned), its caption on the
// left; with `rangeChecked` the box refuses a value above `maximum` when it is left.
TTaxEdit* CountBox(TScreenBuilder& b, int field, const std::string& caption, int maxLength, int maximum,
                   bool rangeChecked);
// A date box ("dd/mm/yyyy"); with `storeOnExit`, leaving it with a text in it stores the
// text in its field at once and shows the field's text again.
TTaxEdit* DateBox(TScreenBuilder& b, int field, const std::string& caption, bool storeOnExit);
// A date box without a date typed in: blank, or the empty date mask.
bool NoDateTyped(std::string_view text);
// A box for whole dollars (8 digits).
TTaxEdit* DollarBox(TScreenBuilder& b, int field, const std::string& caption);

// Writes a grid cell (a data row from 1) unless it already holds the text, with `busy` set
// meanwhile, so that the screen's own handler of changed cells leaves the write alone.
void SetGridCell(TXGrid* grid, bool& busy, int col, int row, const std::string& text);

// The screen the interview window shows.
TChildForm* ShownScreen();
// The Next answer of a screen class that answers for itself: T::Answer of the screen shown.
template <class T>
std::function<void()> AnswerOfShownScreen() {
  return [] {
    if (auto* screen = dynamic_cast<T*>(ShownScreen())) screen->Answer();
  };
}

// The screens that ask for the names of health funds outside the register (identifier
// "OTH") in a policy table: their text, their message, and the first data row (from 1)
// whose fund is "OTH" without a name in `nameCol` (0 when there is none).
extern const std::vector<std::string> OtherFundNamesText;
constexpr const char* NoOtherFundNameMessage =
    "Please enter the Name of the private health fund insurance fund\rin the Other Fund Details column in the table.";
int UnnamedOtherFundRow(const GridRows& rows, int fundCol, int nameCol);
// The note of a policy's column on such a screen: the policies are typed in the table `where`,
// on the screen titled `title`; only the fund names are typed here.
std::string PoliciesTypedEarlier(const std::string& where, const std::string& title);

// Runs `handler` whenever a key is released in the control. A table's rule on its keys is
// the grid's OnKeyUp, which hears the keys typed into its cell editor too: a filter on the
// grid would miss them.
void OnKeyRelease(QWidget* control, std::function<void()> handler);
void OnKeyRelease(TXGrid* grid, std::function<void()> handler) = delete;
// Stores one bound control of the screen into its field now (an answer that works the
// return out again before the interview window saves the screen).
void StoreBoundControl(const TChildForm* screen, const QWidget* control);

// The derived fields of the return worked out again (the interview's recompute).
void Recalculate();
// Goes to sub-screen 1 of a section (a Yes or No answer: the move is posted).
void GoToSection(int section);
// Refuses leaving the screen: the message in an information box, the focus on `control`.
void RefuseLeaving(TChildForm* screen, const std::string& message, QWidget* control);
// True while the Prev button walks back (most leave checks do nothing then).
bool WalkingBack();

// The columns of the superannuation pension offset's table of list 408 (the pensions and
// annuities of item 7), which title every cell of the list, and where each column is typed or
// worked out (item 7, the offset, D9), which the screens that show the list take as the notes
// of the columns they do not let be typed.
const std::vector<std::string>& SuperPensionOffsetColumns();
const std::vector<std::string>& SuperPensionOffsetOrigins();
inline constexpr const char* SuperPensionOffsetCaption = "T4 - Superannuation Annuity and Pension";

// The captions of the dependant screens, which the zone offset shows again.
constexpr const char* ZoneOffsetCaption = "T9 - Tax Offsets - Zone or Overseas Forces";

}  // namespace ovix::shell
