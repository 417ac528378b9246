/*
 * Builds the boxes for a spouse's names and period, checks the period and reports what is wrong
 * with it. The checks are free functions that work on plain text and return a problem; the
 * screen's Refuse steps turn such a problem into a message and a focused box. The refusals here go
 * through RefuseWith, which shows them or, during WouldRefuse, only notes them. Boxes must be
 * built with BuildSpouseDetails before the screen is shown or checked, since the other methods use
 * their pointers without testing them.
 */
#include "screens/offsets/SpousePeriod.h"

#include <QCheckBox>

#include "platform/qt/QtText.h"
#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"

namespace ovix::shell {

namespace spouseperiod_cpp {

constexpr const char* kNameChars = "A..Z,a..z,0..9,-, ,'";
constexpr int kRowHeight = 30;

// Gives no value both for text that InvalidDateText rejects and for text that fails to parse, so
// callers have one test for "no usable date".
std::optional<int> DateOf(std::string_view text) {
  if (InvalidDateText(std::string(text))) return std::nullopt;
  return dates::TryStrToDate(Trim(text));
}

TTaxEdit* NameBox(TScreenBuilder& b, int y, int field, const char* caption, int maxLength, int width,
                  const char* hint) {
  TTaxEdit* e = b.at(10, y).amount(field, caption, ntSpecial, width);
  e->SetMaxLength(maxLength);
  e->SetValidChars(kNameChars);
  e->SetFiscoraDataType(fdRestrictedNameText);
  e->SetCapitaliseWords(true);
  // An empty hint leaves the box without a tooltip of its own.
  if (*hint) e->setToolTip(QString::fromLatin1(hint));
  return e;
}

}  // namespace spouseperiod_cpp

// The strings are matched to the struct's members by position, so their order must follow the
// declaration. The last one is empty here: the message ends with the date itself.
const TSpousePeriodWording ItemPeriodWording = {
    "If Date From is entered then Date To must also be entered.\r\r      If Date To is the end of the year enter ",
    "If Date From is entered then Date From must\r                 be within the current year",
    "If Date To is entered then Date From must also be entered.\r\r      If Date From is the start of the year enter ",
    "If Date To is entered then Date To must\r             be within the current year     ",
    "",
};

// Here the closing full stop is a separate string because the year's date is put in before it:
// "enter ", then the date, then ".".
const TSpousePeriodWording SummaryPeriodWording = {
    "If date From is entered, then date To must also be entered.\r\r      If date To is the end of the year, enter ",
    "If date From is entered, then date From must\r                 be within the current year.",
    "If date To is entered, then date From must also be entered.\r\r      If date From is the start of the year, "
    "enter ",
    "If date To is entered, then date To must\r             be within the current year.     ",
    ".",
};

// Each check stands alone and passes when it has nothing to judge, so a screen can run a single
// one. The stored fields are not read; the result rests on the arguments and the income year's
// limits.
std::optional<TPeriodProblem> CheckSpousePeriod(TPeriodCheck check, bool fullYear, std::string_view from,
                                                std::string_view to, const TSpousePeriodWording& wording,
                                                bool invalidIsEmpty) {
  using spouseperiod_cpp::DateOf;
  const std::optional<int> fromDate = DateOf(from), toDate = DateOf(to);
  // Parsed and entered are kept apart. With invalidIsEmpty false, unparsable text in From counts
  // as entered but has no date, and is reported as outside the year; with it true, the same text
  // counts as nothing typed.
  const bool fromEntered = invalidIsEmpty ? fromDate.has_value() : !NoDateTyped(from);
  const bool toEntered = invalidIsEmpty ? toDate.has_value() : !NoDateTyped(to);
  const int first = StartTaxYearDate(), last = EndTaxYearDate();
  // A missing date counts as outside, which also keeps the comparisons from reading an empty
  // optional. The first and last day of the year are themselves inside.
  const auto outside = [&](const std::optional<int>& d) { return !d || *d < first || *d > last; };
  switch (check) {
    case TPeriodCheck::NoPeriod:
      // This looks at the parsed dates whatever invalidIsEmpty says, so two boxes holding only
      // unparsable text still give "no period". One valid date is enough to pass on to the later
      // checks.
      if (!fullYear && !fromDate && !toDate) return TPeriodProblem{NoPeriodMessage, TPeriodBox::FullYear, false};
      break;
    case TPeriodCheck::FromDate:
      if (!fromEntered) break;
      // The missing partner is reported before the date's own range, so a lone From outside the
      // year first asks for To.
      if (!toEntered) {
        return TPeriodProblem{std::string(wording.fromNeedsTo) + EndTaxYearText + wording.afterDay, TPeriodBox::To,
                              true};
      }
      if (outside(fromDate)) return TPeriodProblem{wording.fromOutsideYear, TPeriodBox::From, true};
      break;
    case TPeriodCheck::ToDate:
      if (!toEntered) break;
      if (!fromEntered) {
        return TPeriodProblem{std::string(wording.toNeedsFrom) + StartTaxYearText + wording.afterDay,
                              TPeriodBox::From, false};
      }
      if (outside(toDate)) return TPeriodProblem{wording.toOutsideYear, TPeriodBox::To, true};
      break;
    case TPeriodCheck::Order:
      // A period that ends before it starts would count negative days.
      if (fromDate && toDate && *fromDate > *toDate) {
        return TPeriodProblem{ReversedPeriodMessage, TPeriodBox::To, true};
      }
      break;
  }
  return std::nullopt;
}

std::optional<TPeriodProblem> CheckSpousePeriod(bool fullYear, std::string_view from, std::string_view to,
                                                const TSpousePeriodWording& wording, bool invalidIsEmpty) {
  // The order decides which message wins. With only From filled in, NoPeriod passes and FromDate
  // asks for To; the Order check matters only once both dates have passed the earlier ones.
  for (TPeriodCheck check : {TPeriodCheck::NoPeriod, TPeriodCheck::FromDate, TPeriodCheck::ToDate, TPeriodCheck::Order}) {
    if (auto problem = CheckSpousePeriod(check, fullYear, from, to, wording, invalidIsEmpty)) return problem;
  }
  return std::nullopt;
}

// Trims both parts, so "Ann " and " Mary Jane " give "Ann Mary Jane", and blank others add no
// trailing blank.
std::string JoinGivenNames(const std::string& first, const std::string& others) {
  const std::string rest = Trim(others);
  return rest.empty() ? Trim(first) : Trim(first) + " " + rest;
}

TSpousePeriodScreen::TSpousePeriodScreen(QWidget* owner, const TOffsetScreenDesc& desc, TSpousePeriodOptions options)
    : TOffsetScreen(owner, desc), Options(std::move(options)) {}

// With top 0 and no period text, the names sit at 0, 30 and 60, the full-year box at 96, the dates
// at 124 and 154, and 184 is returned.
int TSpousePeriodScreen::BuildSpouseDetails(int top, const std::vector<std::string>& periodText) {
  using namespace spouseperiod_cpp;
  TScreenBuilder b(this);
  int y = top;
  FamilyName = NameBox(b, y, 262, "Family Name", 30, 250, "Enter the surname/family name of your spouse.");
  GivenName = NameBox(b, y += kRowHeight, 580, "Given Name", 15, 150, "");
  OtherNames = NameBox(b, y += kRowHeight, 581, "Other Names", 30, 250,
                       "Enter your spouses other given names (middle names) here. NOTE: If you complete this field "
                       "you MUST enter a first name above.");
  y += kRowHeight + 6;
  if (!periodText.empty()) {
    TTextLbl* period = Text(b.at(10, y), periodText);
    period->setObjectName("PeriodLbl");
    // The next row follows the label's actual height, as the explanation can take several lines.
    y = period->y() + period->height() + 4;
  }
  FullYear = new QCheckBox(this);
  FullYear->setObjectName("CheckBox1");
  FullYear->setToolTip(
      "Click on this box only if you had a spouse for the full year.\nIf you had a spouse for part of the year only, "
      "leave this box blank and complete the fields below.");
  FullYear->resize(600, 21);
  b.at(10, y).control(FullYear, Options.fullYearBound ? 266 : 0, bkCheck, 21);
  // The clicked signal comes from the user and not from setChecked, which is why ShowPeriod has to
  // apply the rule itself. The lambda calls the virtual method, so a replaced rule is used here
  // too.
  QObject::connect(FullYear, &QCheckBox::clicked, this, [this](bool) { FullYearRule(); });
  DateFrom = DateBox(b.at(10, y += 28), 268, "From", Options.storeDatesOnExit);
  DateTo = DateBox(b.at(10, y += kRowHeight), 269, "To", Options.storeDatesOnExit);
  return y + kRowHeight;
}

// Each box is stored through the pointer in its entry, so that pointer must refer to a member of
// the screen that is ready to be set.
int TSpousePeriodScreen::BuildIncomeBoxes(int top, std::initializer_list<TSpouseIncomeBox> boxes, int rowHeight) {
  TScreenBuilder b(this);
  int y = top;
  for (const TSpouseIncomeBox& income : boxes) {
    TTextLbl* caption = Text(b.at(10, y), {income.caption}, 420);
    *income.box = DollarBox(b.at(450, y), income.field, "");
    NameByMarkedCaption(*income.box, caption);
    y += rowHeight;
  }
  return y;
}

void TSpousePeriodScreen::ShowPeriod() {
  FullYear->setText(platform::qt::ToQt(ExpandTextVariables(Options.fullYearCaption)));
  // This has to come before FullYearRule, which writes 266 from the box: in the other order the
  // stored answer would be overwritten by the box's old state.
  if (!Options.fullYearBound) FullYear->setChecked(FieldChecked(266));
  FullYearRule();
}

void TSpousePeriodScreen::ShowWithLeaveCheck(std::function<void()> leaveCheck) {
  ShowPeriod();
  LeaveCheckHandler = [check = std::move(leaveCheck)](QObject*, bool&) {
    if (!WalkingBack()) check();
  };
  InstallAnswers();
}

void TSpousePeriodScreen::FullYearRule() {
  const bool whole = FullYear->isChecked();
  SetFieldCheckState(266, whole);
  SetFieldUnchecked(267);
  // Fields and boxes are both emptied, so neither keeps a date the other has lost. Unchecking the
  // box later enables the dates but does not bring them back.
  if (whole) {
    SetFieldStr(268, "");
    SetFieldStr(269, "");
    DateFrom->SetValueText("");
    DateTo->SetValueText("");
  }
  DateFrom->setEnabled(!whole);
  DateTo->setEnabled(!whole);
}

// Reads the boxes and not fields 268 and 269, so it judges what is on screen even where leaving a
// date box does not store it. The wording is held by pointer and must outlive the screen.
std::optional<TPeriodProblem> TSpousePeriodScreen::PeriodProblem() const {
  return CheckSpousePeriod(FullYear->isChecked(), DateFrom->ValueText(), DateTo->ValueText(), *Options.wording,
                           Options.invalidIsEmpty);
}

std::optional<TPeriodProblem> TSpousePeriodScreen::PeriodProblem(TPeriodCheck check) const {
  return CheckSpousePeriod(check, FullYear->isChecked(), DateFrom->ValueText(), DateTo->ValueText(), *Options.wording,
                           Options.invalidIsEmpty);
}

// A From date alone does not count, so income checks that depend on this wait for a valid To.
bool TSpousePeriodScreen::PeriodEntered() const {
  return FullYear->isChecked() || !InvalidDateText(DateTo->ValueText());
}

bool TSpousePeriodScreen::RefuseNoFamilyName() {
  if (!Trim(FamilyName->ValueText()).empty()) return false;
  RefuseWith(NoFamilyNameMessage, FamilyName);
  return true;
}

bool TSpousePeriodScreen::RefuseBadPeriod() { return Refuse(PeriodProblem()); }

bool TSpousePeriodScreen::RefusePeriod(TPeriodCheck check) { return Refuse(PeriodProblem(check)); }

bool TSpousePeriodScreen::Refuse(const std::optional<TPeriodProblem>& problem) {
  if (!problem) return false;
  QWidget* focus = problem->focus == TPeriodBox::FullYear ? static_cast<QWidget*>(FullYear)
                   : problem->focus == TPeriodBox::From   ? static_cast<QWidget*>(DateFrom)
                                                          : static_cast<QWidget*>(DateTo);
  // The cast holds only because problems that set emptiesBox point at From or To; the full-year
  // box is not a TTaxEdit, so a problem focused there must leave that flag false. A probe must not
  // empty the box either.
  if (Options.emptyWrongDate && problem->emptiesBox && !Probing) static_cast<TTaxEdit*>(focus)->SetValueText("");
  RefuseWith(problem->message, focus);
  return true;
}

// Only blank text is refused; a typed 0 passes as an answer.
bool TSpousePeriodScreen::RefuseEmpty(TTaxEdit* box, const std::string& message) {
  if (!Trim(box->ValueText()).empty()) return false;
  RefuseWith(message, box);
  return true;
}

void TSpousePeriodScreen::RefuseWith(const std::string& message, QWidget* focus) {
  if (Probing) {
    ProbeRefused = true;
    return;
  }
  RefuseLeaving(this, message, focus);
}

// The check runs for real with its refusals muted. The steps still return true when they refuse,
// so it follows its usual path, but a message it shows or a field it writes without these steps is
// not held back.
bool TSpousePeriodScreen::WouldRefuse(const std::function<void()>& leaveCheck) {
  Probing = true;
  ProbeRefused = false;
  leaveCheck();
  Probing = false;
  return ProbeRefused;
}

void TSpousePeriodScreen::WriteSpouseAnswer() {
  SetFieldCheckState(266, FullYear->isChecked());
  // 267 is cleared first so that a mark from an earlier visit goes when To no longer holds a valid
  // date.
  SetFieldUnchecked(267);
  if (!InvalidDateText(DateTo->ValueText())) SetFieldChecked(267);
  SetFieldStr(263, JoinGivenNames(GivenName->ValueText(), OtherNames->ValueText()));
}

}  // namespace ovix::shell
