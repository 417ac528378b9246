// What the baby bonus calculation needs once the eligibility steps are passed: the base
// year with its taxable income and gross tax (7919 / 7933), the eligible child (7920 /
// 7934), the variation of the claim period when an answer opened one (7921 / 7935), and
// the amount (7922 / 7938).
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "calc/BBCalc.h"
#include "calc/TaxScales.h"
#include "platform/Settings.h"
#include "platform/qt/QtText.h"
#include "screens/babybonus/BabyBonusScreens.h"
#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "shell/KeyNote.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"
#include "store/InterviewState.h"
#include "store/MessageBoxes.h"
#include "store/ReviewList.h"
#include "store/StartupSettings.h"
#include "store/TextVariables.h"
#include "store/Utilities.h"

namespace ovix::shell {

namespace babybonusdetails_cpp {

using namespace babybonus;
using platform::qt::ToQt;

// The numbers here and in the NameBox, DateBox, FieldChecked and SetFieldStr calls further down
// are field ids in the field store. The screens share no other data: what one screen writes, a
// later one reads back by number, so a changed id has to be changed in each place that uses it.
constexpr int kBaseYear = BaseYear_FieldId;  // 719
constexpr int kBaseIncome = 721, kBaseTax = 722, kClaimYearIncome = 723;
// The spouse's election is held twice. The box is bound to the first field, while 735 keeps its
// text as typed. TQBB_08::FormShow refills the box from 735, and the child screen's
// CheckBaseYearAgainstChild reads 735 as well.
constexpr int kSpouseElection = SpouseBaseYear_FieldId, kSpouseElectionText = 735;


// A field's date, when its text is a valid date.
std::optional<int> DateIn(int field) {
  const std::string text = GetFieldStr(field);
  if (InvalidDateText(text)) return std::nullopt;
  // Ten characters are the length of a date such as 01/07/2006, so anything after the date is
  // dropped before it is parsed. Callers get nullopt for text that is no date and treat it as "no
  // date given".
  return dates::TryStrToDate(Trim(text).substr(0, 10));
}
// The same reading for the text still in a box. DateLeft uses it on the variation screen, where a
// date must be checked before it is put in its field.
std::optional<int> DateIn(const TTaxEdit* box) {
  const std::string text = box->ValueText();
  if (InvalidDateText(text)) return std::nullopt;
  return dates::TryStrToDate(Trim(text).substr(0, 10));
}

// A whole number typed in a box; nothing when it is not one.
std::optional<long long> YearIn(const std::string& text) {
  long long year = 0;
  // The value stays a long long so that callers can compare it with the year limits first;
  // OfferedYear narrows it to int only after its range check.
  if (!TryStrToInt(Trim(text), year)) return std::nullopt;
  return year;
}

// Used in the messages only; the first year is fixed and the caller supplies the last one, which
// must match the limit it has just tested.
std::string YearList(int last) { return NumberRangeText(BabyBonusFirstBaseYear, last, "or"); }

bool Prefilled() { return FieldChecked(kPrefilled); }

// The address of Fiscora's page that helps to choose a base year (a setting).
std::string BaseYearCalculatorAddress() {
  const std::string url =
      platform::settings().ReadString("Links/BaseYearCalculator", "https://www.fiscora.example/baby-bonus/base-year");
  std::string out;
  // The address is pasted into a <C12;H...> tag of the help text, where ';' separates the parts
  // and '>' closes the tag. Copying therefore stops at the first of these characters: a setting of
  // "a>b" gives "a", and the label's markup stays whole.
  for (char c : url) {
    if (c == ';' || c == '>' || c == '<') break;
    out += c;
  }
  return out;
}

// Runs `handler` when a disabled box is clicked.
class DisabledClickFilter : public QObject {
 public:
  // The owner becomes the Qt parent, so the filter is deleted together with the box it is
  // installed on and needs no other clean-up.
  DisabledClickFilter(QObject* owner, std::function<void()> handler) : QObject(owner), handler_(std::move(handler)) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    auto* w = qobject_cast<QWidget*>(watched);
    // Qt offers an event to the filters before the widget itself, which is how a click on a
    // disabled box can still be noticed. Returning true ends the event here; an enabled box falls
    // through to normal handling.
    if (e->type() == QEvent::MouseButtonPress && w && !w->isEnabled()) {
      handler_();
      return true;
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  std::function<void()> handler_;
};

// ---- 7919 / 7933: the base year ----

class TQBB_08 : public TBabyBonusScreen {
 public:
  // Transfer and Claimant are read once, here, and kept for the life of the screen. Transfer
  // decides whether the spouse's election is shown; Claimant decides the last year offered and
  // which rule LeaveCheck applies to the base year.
  TQBB_08(QWidget* owner, const TOffsetScreenDesc& desc) : TBabyBonusScreen(owner, desc) {
    Transfer = FieldChecked(kTransfer);
    Claimant = InClaimantRange();
    TScreenBuilder b = Below(6);
    BaseYearBox = b.amount(kBaseYear, "Base year", ntNone, 60);
    BaseYearBox->setObjectName("BaseYearBox");
    BaseYearBox->SetMaxLength(4);
    BaseYearBox->SetValidChars("0..9");
    BaseYearHelp = Text(b, {"Your base year is usually the income year before the child was born or came into "
                            "your care. <C12;H" +
                                BaseYearCalculatorAddress() + ">Fiscora's base year calculator<.> can help you choose."});
    BaseYearHelp->setObjectName("BaseYearHelp");
    b.gap(4);
    Income = DollarBox(b, kBaseIncome, "Base year taxable income");
    Text(b, {"<X20>Enter 0 if the amount is a loss."});
    Tax = DollarBox(b, kBaseTax, "Base year gross tax");
    Text(b, {"<X20>Do not show cents."});
    // Never shown (the baby bonus calculation puts the return's taxable income in it): it
    // takes no row.
    const int row = b.y();
    ClaimYearIncome = DollarBox(b, kClaimYearIncome, "");
    ClaimYearIncome->hide();
    // Goes back to the row saved before the hidden box was built, so that the calculator button
    // follows directly under the gross tax note.
    b.at(10, row).gap(4);
    Calculator = new QPushButton(ToQt(ScreenReaderMode() ? "Click here to start the Tax Calculator" : "&Tax calculator"),
                                 this);
    Calculator->setObjectName("btnTaxCalculator");
    b.control(Calculator, 0, bkLabel, 26);
    Calculator->resize(ScreenReaderMode() ? 260 : 140, 26);
    b.gap(6);
    ElectionBox = b.amount(kSpouseElection, "Your spouse's base year election", ntNumeric, 60);
    ElectionBox->setObjectName("SpouseElectionBox");
    ElectionBox->SetDecimals(0);
    ElectionBox->SetMaxLength(4);
    ElectionBox->SetValidChars("0..9");
    ElectionLabel = b.label("(the base year your spouse elected when they first transferred eligibility)", 500);
    b.gap(6);
    PrefilledNotice = Note(b, tlkAttention, {kPrefilledNotice});
    PrefilledNotice->setObjectName("PrefilledNotice");

    // textChanged also fires when code sets the text, and it fires on each keystroke. While a year
    // is only part typed it is not an offered one, so EnableAmounts empties the amounts:
    // correcting the year means entering income and tax again.
    QObject::connect(BaseYearBox, &QLineEdit::textChanged, this, [this] {
      SetFieldStr(kBaseYear, BaseYearBox->ValueText());
      EnableAmounts();
    });
    // Because the signal follows changes made by code too, emptying the election box in
    // EnableAmounts also blanks field 735.
    QObject::connect(ElectionBox, &QLineEdit::textChanged, this,
                     [this] { SetFieldStr(kSpouseElectionText, ElectionBox->ValueText()); });
    QObject::connect(Income, &QLineEdit::textChanged, this, [this] { EnableCalculator(); });
    QObject::connect(Calculator, &QPushButton::clicked, this, [this] { CalculateTax(); });
    // The range message waits until the box is left. Shown from textChanged, it would interrupt
    // the user after the first digit.
    BaseYearBox->OnExit = [this] { WarnOfYearOutsideRange(); };
    for (QWidget* box : {static_cast<QWidget*>(Income), static_cast<QWidget*>(Tax), static_cast<QWidget*>(ElectionBox)}) {
      box->installEventFilter(new DisabledClickFilter(box, [this] { ExplainDisabledBoxes(); }));
    }
  }

  void FormShow() override {
    // Amounts a download kept in cents are whole dollars, as the boxes show them.
    KeepBaseYearAmountsInWholeDollars();
    // The election box shows what was typed, kept in its own field.
    if (!Trim(GetFieldStr(kSpouseElectionText)).empty()) ElectionBox->SetValueText(GetFieldStr(kSpouseElectionText));
    ElectionBox->setVisible(Transfer);
    ElectionLabel->setVisible(Transfer);
    BaseYearHelp->setVisible(!Transfer && !Prefilled());
    PrefilledNotice->setVisible(Prefilled());
    // A prefilled base year is locked, but only the year: income and tax follow EnableAmounts as
    // usual and stay open if the prefilled year is an offered one.
    BaseYearBox->setReadOnly(Prefilled());
    BaseYearBox->setEnabled(!Prefilled());
    EnableAmounts();
    TBabyBonusScreen::FormShow();
    // The handler leaves its bool argument alone; a refusal goes through RefuseLeaving, called
    // from Refuse.
    LeaveCheckHandler = [this](QObject*, bool&) { LeaveCheck(); };
  }

  // A claimant's list ends at the last year that can be elected, while a transferee's own base
  // year may run up to the previous tax year. The range check, the messages and the enabling of
  // the boxes go through this one limit.
  int Limit() const { return Claimant ? BabyBonusLastElectedBaseYear : PreviousTaxYear; }
  // The base year typed, when it is one the screen offers.
  std::optional<int> OfferedYear() const {
    const auto year = YearIn(BaseYearBox->ValueText());
    // Both ends of the range are included. Empty text and text that is no number give nullopt,
    // just as a year outside the range does.
    if (!year || *year < BabyBonusFirstBaseYear || *year > Limit()) return std::nullopt;
    return static_cast<int>(*year);
  }

  // The amounts (and the spouse's election) can be typed only with a base year offered.
  void EnableAmounts() {
    const bool on = OfferedYear().has_value();
    for (TTaxEdit* box : {Income, Tax, ElectionBox}) {
      // Emptying comes with disabling, so no amount is kept for a year that is not offered. With
      // an offered year the contents are left as they are, which lets FormShow call this on a
      // screen already filled in.
      if (!on) box->SetValueText("");
      box->setEnabled(on);
    }
    EnableCalculator();
  }
  void EnableCalculator() {
    // The gross tax box is not tested here. A filled one leaves the button enabled, and
    // CalculateTax then explains why it will not overwrite the figure.
    Calculator->setEnabled(OfferedYear().has_value() && !Trim(Income->ValueText()).empty());
  }

  std::string OfferedYearsMessage() const {
    std::string m = "You must enter a base year of " + YearList(Limit()) + " before these fields can be accessed.";
    if (Claimant) m += " You cannot claim the baby bonus unless you nominate " + YearList(Limit()) + " as your base year.";
    return m;
  }
  void ExplainDisabledBoxes() {
    // With prefilled details the year box is locked, so asking the user to enter another year
    // would be of no use and nothing is said.
    if (!Prefilled()) ShowInfo(OfferedYearsMessage());
  }
  // A year the screen does not offer is refused at once: its amounts stay closed.
  void WarnOfYearOutsideRange() {
    // An empty box passes silently here, so the user can move about the screen freely; LeaveCheck
    // is what insists on a year. The text typed is not removed, only reported.
    if (Trim(BaseYearBox->ValueText()).empty() || OfferedYear()) return;
    ShowInfo(OfferedYearsMessage());
  }

  void CalculateTax() {
    // A figure already in the box is not overwritten, whether typed by hand or worked out by an
    // earlier click. It has to be deleted before the tax can be calculated again.
    if (!Trim(Tax->ValueText()).empty()) {
      ShowInfo("Value has been entered manually.\rPlease delete base year gross tax value before using the Tax "
               "Calculator");
      Tax->setFocus();
      return;
    }
    const std::optional<int> year = OfferedYear();
    if (!year) {
      ShowInfo(OfferedYearsMessage());
      BaseYearBox->setFocus();
      return;
    }
    if (Trim(Income->ValueText()).empty()) return;
    BuildTaxScales();
    Extended tax = 0;
    // TaxOnIncome throws ERangeError for a year it has no scale for. Returning from the handler
    // leaves the tax box empty, so LeaveCheck still asks for an amount.
    try {
      tax = Round(TaxOnIncome(*year, true, false, static_cast<double>(Income->GetNumValue()), 6000));
    } catch (const ERangeError& e) {
      // A year offered that has no tax scale: the box says so and the amount stays empty.
      AppMessageDlg(e.what(), mtError, mbsOK);
      return;
    }
    // A calculated tax of nil is written as ZeroMarker, which keeps "worked out as zero" apart
    // from "not filled in". LeaveCheck relies on this when it compares tax with income.
    Tax->SetNumValue(tax == 0 ? ZeroMarker : tax);
    TellWorkedOut(Tax);
  }

  // Shows the message and holds the user on the screen. It does not end the caller, so each check
  // returns right after it; otherwise a second refusal could follow the first.
  bool Refuse(const std::string& message, QWidget* focus) {
    RefuseLeaving(this, message, focus);
    return false;
  }

  void LeaveCheck() {
    // Going back is not checked, so a user with a half-filled screen can still return to an
    // earlier question.
    if (WalkingBack()) return;
    const auto year = YearIn(BaseYearBox->ValueText());
    if (Trim(BaseYearBox->ValueText()).empty()) {
      Refuse("You must make a base year selection.", BaseYearBox);
      return;
    }
    // Text that is not a number counts as year 0, which lies below the first base year and so is
    // refused by the same checks as any other wrong year.
    const long long base = year.value_or(0);
    // A value of 0 or less means that no child event is known yet, for instance because the child
    // screen comes later. The comparisons with the event are then skipped, and the child screen
    // makes them itself.
    const int event = ChildEventIncomeYear();
    if (Claimant) {
      // The base year may be the event's income year or the one before it. With an event in 2005,
      // 2005 and 2004 pass this test, while 2003 and 2006 are refused.
      if (event > 0 && event != base && event != base + 1) {
        Refuse("Your base year must be the year before legal responsibility for your child started,\r\nunless you "
               "choose the year that legal responsibility started.",
               BaseYearBox);
        return;
      }
      if (base < BabyBonusFirstBaseYear || base > BabyBonusLastElectedBaseYear) {
        Refuse("You must enter a base year of " + YearList(BabyBonusLastElectedBaseYear) +
                   " before these fields can be accessed.\r\nYou cannot claim the baby bonus unless you nominate " +
                   YearList(BabyBonusLastElectedBaseYear) + " as your base year.",
               BaseYearBox);
        return;
      }
    } else if (base < BabyBonusFirstBaseYear || base > PreviousTaxYear) {
      Refuse("Your base year is the income year before eligibility was first transferred for the child.", BaseYearBox);
      return;
    }
    // The second condition lets a nil tax through: a box holding ZeroMarker is not compared with
    // the income at all. A tax of 5000 on an income of 4000 is refused.
    if (Tax->GetNumValue() > Income->GetNumValue() && Tax->GetNumValue() > ZeroMarker) {
      Refuse("Base year gross tax cannot be greater than base year taxable income.", Income);
      return;
    }
    // The election is checked only when FormShow has shown it, which is in a transfer. It follows
    // the same two-year rule as a claimant's base year, because it is the year the spouse chose
    // for the same child event.
    if (ElectionBox->isVisibleTo(this)) {
      const std::string typed = Trim(ElectionBox->ValueText());
      if (typed.empty()) {
        Refuse("You must make a base year selection for your spouse.", ElectionBox);
        return;
      }
      const long long election = YearIn(typed).value_or(0);
      if (event > 0 && event != election && event != election + 1) {
        Refuse("Your spouse's base year election must be " + IntToStr(event) + " or " + IntToStr(event - 1) + ".",
               ElectionBox);
        return;
      }
      // The election ends at the last electable year even where the transferee's own base year
      // above may run to the previous tax year.
      if (election < BabyBonusFirstBaseYear || election > BabyBonusLastElectedBaseYear) {
        Refuse("Your spouse's base year election can only be " + YearList(BabyBonusLastElectedBaseYear) + ".",
               ElectionBox);
        return;
      }
    }
    // A last sweep for empty boxes. isVisibleTo leaves out the election box when there is no
    // transfer, so a hidden box cannot hold the user on the screen.
    for (TTaxEdit* box : {Income, Tax, ElectionBox}) {
      if (box->isVisibleTo(this) && Trim(box->ValueText()).empty()) {
        Refuse("Please ensure all fields are complete before moving on.", box);
        return;
      }
    }
  }

  // Set from kTransfer in the constructor. It controls the election box and hides the base year
  // help, which speaks to someone choosing a year for a first claim.
  bool Transfer = false;
  bool Claimant = true;
  TTaxEdit* BaseYearBox = nullptr;
  TTextLbl* BaseYearHelp = nullptr;
  TTaxEdit* Income = nullptr;
  TTaxEdit* Tax = nullptr;
  TTaxEdit* ClaimYearIncome = nullptr;
  QPushButton* Calculator = nullptr;
  TTaxEdit* ElectionBox = nullptr;
  QLabel* ElectionLabel = nullptr;
  TTextLbl* PrefilledNotice = nullptr;
};

// ---- 7920 / 7934: the eligible child ----

std::string Joined(std::initializer_list<int> fields) {
  std::string out;
  for (int f : fields) {
    // A space goes before each field after the first, even when a field is empty. Given name
    // "Ann", no other names and family name "Lee" therefore give two spaces between the names.
    if (!out.empty() || f != *fields.begin()) out += ' ';
    out += GetFieldStr(f);
  }
  return out;
}

// Matches by prefix, so "Worksheet No 3" counts as a default name whatever number follows.
bool DefaultName(const std::string& name) { return name.rfind("Worksheet No", 0) == 0; }

// Takes the child's names and dates. LeaveCheck saves the boxes and tests the dates against each
// other, the scheme's period and the base year; Answer then fills the fields derived from them and
// chooses between the variation screen and the screen after it.
class TQBB_03 : public TBabyBonusScreen {
 public:
  TQBB_03(QWidget* owner, const TOffsetScreenDesc& desc) : TBabyBonusScreen(owner, desc) {
    // Runs before the box for field 710 is built. FormShow repeats the test on the text in the box
    // itself, so a default name does not remain on display.
    ClearDefaultName();
    TScreenBuilder b = Below(6);
    FamilyName = NameBox(b, 710, "Family name", 30);
    GivenName = NameBox(b, 712, "Given name", 15);
    OtherNames = NameBox(b, 713, "Other given names", 30);
    b.gap(4);
    Birth = DateBox(b, 714, "Date of birth", true);
    Responsibility = DateBox(b, 715, "Date legal responsibility gained (other than by birth)", true);
    Death = DateBox(b, 716, "Bereavement date (if the child died)", true);
    OtherDeath = DateBox(b, 2003, "Bereavement date of another eligible child", true);
    Text(b, {"<X20>Only for another eligible child who died before 1 July <@LastYear> and before their fifth "
             "birthday, and whose death you have not yet advised."});
    b.gap(4);
    ChangeBaseYear = new QPushButton("Change &Base Year", this);
    ChangeBaseYear->setObjectName("btnChangeBaseYear");
    b.control(ChangeBaseYear, 0, bkLabel, 26);
    ChangeBaseYear->resize(150, 26);
    ChangeBaseYear->hide();
    // The button is another way to press the frame's Previous. The message is posted, not handled
    // on the spot, so the click handler has finished before the frame leaves this screen.
    QObject::connect(ChangeBaseYear, &QPushButton::clicked, this,
                     [] { PostWindowMessage(FrameWnd, WM_CLICKPREV); });
    b.gap(4);
    PrefilledNotice = Note(b, tlkAttention, {kPrefilledNotice});
    PrefilledNotice->setObjectName("PrefilledNotice");
    for (TTaxEdit* name : {FamilyName, GivenName, OtherNames}) name->OnExit = [this] { JoinChildNames(); };
  }

  // A new row's name, or a family name without a date of birth, is not the child's.
  void ClearDefaultName() {
    if (DefaultName(GetFieldStr(710)) || IsNull(714)) ClearField(710);
  }

  void FormShow() override {
    if (DefaultName(FamilyName->ValueText()) || IsNull(714)) FamilyName->SetValueText("");
    const bool locked = Prefilled();
    // Prefilled details lock the names, the birth date and the responsibility date. The two
    // bereavement dates are not in this list and can still be entered.
    for (TTaxEdit* box : {FamilyName, GivenName, OtherNames, Birth, Responsibility}) box->setEnabled(!locked);
    PrefilledNotice->setVisible(locked);
    TBabyBonusScreen::FormShow();
    LeaveCheckHandler = [this](QObject*, bool&) { LeaveCheck(); };
  }

  // Field 1109 depends on the given name: without one it is cleared, even if other names were
  // typed. Answer builds the same field again from the store.
  void JoinChildNames() {
    const std::string given = Trim(GivenName->ValueText());
    if (given.empty()) ClearField(1109);
    else SetFieldStr(1109, given + " " + Trim(OtherNames->ValueText()));
  }

  void Answer() {
    UnmarkForReview("TQBB_03");
    if (GetFieldStr(kRole) == "Claimant") UnmarkForReview("TQBB_01");
    // The copies below read the field store, not the boxes, so what was typed has to be saved
    // first.
    if (FrameWnd) FrameWnd->SaveScreen();
    // Field 725 alone tells whether this group was filled before. If it was, the four values are
    // left as they are, so passing through the screen again does not replace them.
    if (IsNull(725)) {
      SetFieldStr(725, GetFieldStr(262));
      SetFieldStr(726, GetFieldStr(580));
      SetFieldStr(727, GetFieldStr(265));
      SetFieldStr(737, GetFieldStr(581));
    }
    SetFieldStr(734, Joined({8, 7}));
    SetFieldStr(732, Joined({580, 262}));
    SetFieldStr(733, Joined({712, 713, 710}));
    SetFieldStr(1109, Joined({712, 713}));
    // This line and the next read 726, 737 and 725, so they must come after the block that may
    // just have filled those fields.
    SetFieldStr(1110, Joined({726, 737}));
    SetFieldStr(2180, Joined({726, 737, 725}));
    // The variation screen is needed only if one of three eligibility questions was answered No,
    // and it is skipped when the child died before turning five. From 7920 the next screen is then
    // 7922; otherwise it is 7921.
    if (IsChildDeceasedBeforeFive() || !(FieldChecked(746) || FieldChecked(748) || FieldChecked(1102))) {
      // No period was varied: the claim period is the whole eligible part of the year.
      ClearField(717);
      const int days = GetEligibleDays();
      // A negative count is not stored, which leaves field 717 empty instead of holding a
      // meaningless number.
      if (days >= 0) SetFieldInt(717, days);
      // Dates from an earlier visit to the variation screen are removed, because they no longer
      // apply once no period is varied.
      for (int f = 1103; f <= 1108; ++f) ClearField(f);
      SetNextScreen(kSection * 100 + Sub() + 2);
    } else {
      SetNextScreen(kSection * 100 + Sub() + 1);
    }
  }

  bool Refuse(const std::string& message, QWidget* focus) {
    RefuseLeaving(this, message, focus);
    return false;
  }
  bool Missing(const char* name, QWidget* focus) {
    return Refuse(std::string("You must complete field \"") + name + "\" before moving on.", focus);
  }

  void LeaveCheck() {
    if (WalkingBack()) return;
    // The date checks below read fields through DateIn, so the boxes are saved first; without this
    // they would test the values from before the user's last changes. The checks stop at the first
    // refusal, and later ones count on the earlier ones having passed.
    if (FrameWnd) FrameWnd->SaveScreen();
    if (Trim(FamilyName->ValueText()).empty()) return void(Missing("Family name", FamilyName));
    if (Trim(GivenName->ValueText()).empty()) return void(Missing("Given name", GivenName));
    const std::optional<int> birth = DateIn(714);
    if (!birth) return void(Missing("Date of birth", Birth));
    const std::optional<int> event = DateIn(715);
    const std::optional<int> death = DateIn(716);
    // Age is taken at the end of last year. With a year end of 30 June 2006, a child born on 30
    // June 2001 is already five and is refused, while one born on 1 July 2001 is still four and
    // passes.
    if (AgeInYears(LastYearEndDate(), *birth) >= 5) {
      return void(Refuse("This child was older than 5 at the start of the tax year.\r\nAs baby bonus only applies to "
                         "children under the age of 5\r\nyou must enter the details of a younger child or go back\r\n"
                         "and answer \"No\" to the previous eligibility question",
                         Birth));
    }
    // A birth before the scheme began cannot itself be the event that opens a claim, so a date of
    // legal responsibility is required. For later births that date is optional.
    if (*birth < BabyBonusEligibilityStartDate() && !event) {
      return void(Missing("Date legal responsibility gained", Responsibility));
    }
    if (event && AgeInYears(*event, *birth) >= 5) {
      return void(Refuse("The child event must be prior to the child's fifth birthday.", Responsibility));
    }
    if (*birth > BabyBonusEligibilityEndDate()) {
      return void(Refuse(TVariableManager::ExpandVariables("To be eligible for the baby bonus the child must have been "
                                                           "born before <@DayAfterBabyBonusEligibilityEndDate_Short>."),
                         Birth));
    }
    // The bereavement date is optional. When given it must lie within the tax year, first and last
    // day included, and the two checks after this one place it on or after the birth and the
    // responsibility date.
    if (death && (*death < StartTaxYearDate() || *death > EndTaxYearDate())) {
      return void(Refuse("The bereavement date must be during the current tax year (" +
                             dates::FormatDate("d/m/yyyy", StartTaxYearDate()) + " to " +
                             dates::FormatDate("d/m/yyyy", EndTaxYearDate()) + ") otherwise leave this field blank.",
                         Death));
    }
    if (death && *death < *birth) {
      return void(Refuse("The bereavement date must be on or after the child's date of birth.", Death));
    }
    if (death && event && *death < *event) {
      return void(Refuse("The bereavement date must be on or after the date of the child event.", Death));
    }
    if (event && (*event < BabyBonusEligibilityStartDate() || *event > BabyBonusEligibilityEndDate())) {
      return void(Refuse(TVariableManager::ExpandVariables(
                             "The date you gained legal responsibility for the child\rmust be during the period "
                             "<@BabyBonusEligibilityStartDate_Short> to <@BabyBonusEligibilityEndDate_Short>."),
                         Responsibility));
    }
    // The fifth birthday test above does not catch a date before the birth, since the age is then
    // below five, so the order of the two dates needs its own check.
    if (event && *event < *birth) {
      return void(Refuse("The date you gained legal responsibility for the child cannot be earlier than the child's "
                         "date of birth.",
                         Responsibility));
    }
    // The upper end is exclusive: a death on the first day of the current tax year is refused, as
    // this box is for earlier years only.
    if (const std::optional<int> other = DateIn(2003);
        other && (*other < BabyBonusEligibilityStartDate() || *other >= StartTaxYearDate())) {
      return void(Refuse(TVariableManager::ExpandVariables("The Previous Child's Bereavement Date must be within the "
                                                           "range of <@BabyBonusEligibilityStartDate> and "
                                                           "<@EndLastYear_Long>."),
                         OtherDeath));
    }
    CheckBaseYearAgainstChild();
  }

  // The base year (the spouse's election in a transfer) must be the child event's income
  // year or the year before.
  void CheckBaseYearAgainstChild() {
    const int event = ChildEventIncomeYear();
    const bool claimant = InClaimantRange();
    // In a transfer the spouse's election is the year tied to the child event, so it is tested in
    // place of the user's own base year.
    const auto year = YearIn(GetFieldStr(claimant ? kBaseYear : kSpouseElectionText));
    // Nothing is compared while either side is unknown. For an event in income year 2006, a base
    // year of 2006 or 2005 passes and 2004 is refused.
    if (event <= 0 || !year || *year <= 0 || *year == event || *year == event - 1) return;
    const std::string whose = claimant ? "your base year selection" : "your spouse's base year selection";
    const std::string fix = claimant ? "screen, or click on the 'Change Base Year' button to correct your base year,"
                                       "\rtaxable income and tax details."
                                     : "screen, or click on the 'Change Base Year' button to correct your spouse's "
                                       "base year.";
    // The button stays hidden until this conflict arises, since the message that follows is what
    // tells the user to click it.
    ChangeBaseYear->show();
    // Focus goes to the responsibility date if one was entered and otherwise to the birth date, as
    // these are the dates the message asks the user to check.
    Refuse("Based on eligible child details entered, " + whose + " must be " + IntToStr(event) + " or " +
               IntToStr(event - 1) + ".\rEither check child's date of birth or legal responsibility date entered on "
               "this\r" + fix,
           Trim(Responsibility->ValueText()).empty() ? static_cast<QWidget*>(Birth) : Responsibility);
  }

  TTaxEdit* FamilyName = nullptr;
  TTaxEdit* GivenName = nullptr;
  TTaxEdit* OtherNames = nullptr;
  TTaxEdit* Birth = nullptr;
  TTaxEdit* Responsibility = nullptr;
  TTaxEdit* Death = nullptr;
  TTaxEdit* OtherDeath = nullptr;
  QPushButton* ChangeBaseYear = nullptr;
  TTextLbl* PrefilledNotice = nullptr;
};

// ---- 7921 / 7935: the variation of the claim period ----

bool InTransfer() { return Sub() >= 26; }

std::string Lower(std::string text) {
  // Changes only the letters A to Z, so bytes of accented or other multi-byte characters pass
  // through untouched. VariationTag uses it for words placed inside a sentence.
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

// Offers three From and To pairs, of which only those opened by a No answer can be typed in.
// Leaving a date box rewrites the date fields, and the day count comes from the child's dates
// through UnadjustedDays.
class TQBB_07 : public TBabyBonusScreen {
 public:
  TQBB_07(QWidget* owner, const TOffsetScreenDesc& desc) : TBabyBonusScreen(owner, desc) {
    TScreenBuilder b = Below(6);
    const char* periods[3] = {
        ("<T1>Period in which <V7777> <V3333> an Australian resident with legal responsibility for and care of the "
         "child<.>"),
        "<T1>Period in which the other person did not have legal responsibility for and care of the child<.>",
        "<T1>Period in which <V7777> <V3333> the eligible person for the child<.>"};
    for (int p = 0; p < 3; ++p) {
      Text(b, {periods[p]});
      const int y = b.y();
      auto* from = new QLabel("From", this);
      from->setGeometry(30, y + 3, 45, 18);
      // Period p uses fields 1103 + 2p and 1104 + 2p: the first pair is 1103 and 1104, the last
      // 1107 and 1108. The loops over 1103 to 1108 elsewhere rely on this numbering.
      From[p] = DateBox(b.at(80, y), 1103 + 2 * p, "", false);
      auto* to = new QLabel("To", this);
      to->setGeometry(220, y + 3, 30, 18);
      To[p] = DateBox(b.at(255, y), 1104 + 2 * p, "", false);
      b.at(10, y + 30);
    }
    DaysLabel = b.label("Number of \"eligible days\"", 200);
    DaysLabel->setObjectName("DaysLabel");
    Days = CountBox(b, 717, "", 3, 999, false);
    Days->setObjectName("DaysBox");
    for (int p = 0; p < 3; ++p) {
      for (TTaxEdit* box : {From[p], To[p]}) box->OnExit = [this, box] { DateLeft(box); };
    }
  }

  // Period p (0 to 2) is varied when its question was answered No.
  static bool Varied(int p) {
    // These are the same three fields that TQBB_03::Answer tests before sending the user here, so
    // a change to one list has to be made in both.
    constexpr int kNoAnswers[3] = {746, 748, 1102};
    return FieldChecked(kNoAnswers[p]);
  }

  void FormShow() override {
    QWidget* first = nullptr;
    for (int p = 0; p < 3; ++p) {
      const bool open = Varied(p);
      for (TTaxEdit* box : {From[p], To[p]}) {
        box->setReadOnly(!open);
        box->setEnabled(open);
        // A closed period is emptied in the box and in its field, so dates typed before an answer
        // was changed back do not linger in the store.
        if (!open) {
          box->SetValueText("");
          ClearField(box->Tag());
        } else if (!first) {
          first = box;
        }
      }
    }
    // The day count is normally kept out of sight. LeaveCheck shows the label and box only when it
    // has to refuse because of them.
    DaysLabel->hide();
    Days->hide();
    ShowUnadjustedDays();
    TBabyBonusScreen::FormShow();
    LeaveCheckHandler = [this](QObject*, bool&) { LeaveCheck(); };
    // Focus goes to the first open date, or to Next when no period is open. With a screen reader
    // the focus is not moved.
    if (!ScreenReaderMode()) {
      if (first) first->setFocus();
      else if (FrameWnd) FrameWnd->BtnNext->setFocus();
    }
  }

  // The claim period before it is varied, in days.
  static int UnadjustedDays() {
    const std::optional<int> birth = DateIn(714);
    if (!birth) return 0;
    // Both end days count, hence the + 1: 1 July 2006 to 30 June 2007 gives 365 days. An end
    // before the start gives 0 instead of a negative length.
    return std::max(0, BabyBonusPeriodEnd(*birth) - BabyBonusPeriodStart(*birth) + 1);
  }
  void ShowUnadjustedDays() {
    const int u = UnadjustedDays();
    Days->SetNumValue(u);
    SetFieldInt(718, u);
    // The intro text contains the day count as a value tag, so the label is repainted along with
    // the box and field 718.
    if (TextLbl1) TextLbl1->update();
  }

  // The dates a period may take: from the child event (not before 1 July 2006) to the
  // fifth birthday itself, or 30 June 2007.
  static std::pair<int, int> EntryRange() {
    int start = StartTaxYearDate();
    // The responsibility date takes precedence over the birth date. With neither, the range starts
    // on the first day of the tax year.
    if (auto d = DateIn(715)) start = *d;
    else if (auto b = DateIn(714)) start = *b;
    start = std::max(start, StartTaxYearDate());
    int end = EndTaxYearDate();
    if (auto b = DateIn(714)) {
      // Sixty months after birth is the fifth birthday. A child born on 10 March 2002 reaches it
      // on 10 March 2007, which becomes the end; for one born in 2004 the end of the tax year
      // comes first.
      const int fifth = dates::IncMonth(*b, 60);
      if (fifth < EndTaxYearDate()) end = fifth;
    }
    return {start, end};
  }

  void DateLeft(TTaxEdit*) {
    // Whichever box was left, the six fields are cleared and filled again from the boxes, so a
    // date deleted from a box also disappears from its field.
    for (int f = 1103; f <= 1108; ++f) ClearField(f);
    const auto [start, end] = EntryRange();
    for (TTaxEdit* box : {From[0], From[1], From[2], To[0], To[1], To[2]}) {
      const std::optional<int> date = DateIn(box);
      if (!date) continue;
      if (*date < start || *date > end) {
        box->SetValueText("");
        ShowInfo("The date from must be within the claim period range of " + dates::DateToStr(start) + " to " +
                 dates::DateToStr(end) + ". Please correct before continuing.");
        // Stops at the first date out of range, so the user gets one message at a time.
        break;
      }
      SetFieldStr(box->Tag(), box->ValueText());
      // The text is read back from the store, so the box shows the date in the form in which it
      // was kept.
      box->SetValueText(GetFieldStr(box->Tag()));
    }
    ShowUnadjustedDays();
  }

  void Answer() {
    const int u = UnadjustedDays();
    // When there are no days the box gets ZeroMarker, the same mark for an entered zero that the
    // base year screen uses for a nil tax.
    Days->SetNumValue(u <= 0 ? ZeroMarker : u);
    SetFieldInt(718, Round(Days->GetNumValue()));
    SetNextScreen(kSection * 100 + Sub() + 1);
  }

  void LeaveCheck() {
    if (WalkingBack()) return;
    const int u = UnadjustedDays();
    if (Trim(Days->ValueText()).empty()) {
      // The box is hidden until now, so it must be shown before RefuseLeaving can send the user to
      // it.
      DaysLabel->show();
      Days->show();
      RefuseLeaving(this, "You must enter the number of \"eligible days\"", Days);
      return;
    }
    if (Days->GetNumValue() > u) {
      DaysLabel->show();
      Days->show();
      RefuseLeaving(this,
                    "The number of \"eligible days\" must be no more than the unadjusted claim period (" +
                        IntToStr(u) + " days).",
                    Days);
      return;
    }
    // Periods without a No answer are passed over: FormShow has closed and emptied them, so there
    // is nothing the user could complete.
    for (int p = 0; p < 3; ++p) {
      if (Varied(p) && NoDateTyped(From[p]->ValueText()) && NoDateTyped(To[p]->ValueText())) {
        RefuseLeaving(this, "Date From and Date To fields need to be completed", From[p]);
        return;
      }
    }
  }

  TTaxEdit* From[3] = {};
  TTaxEdit* To[3] = {};
  QLabel* DaysLabel = nullptr;
  TTaxEdit* Days = nullptr;
};

// The value tags of the variation screen.
std::string VariationTag(int tag) {
  // One set of texts serves both the claimant and the transfer; the tags supply the words that
  // differ. "<V7777> <V3333>" becomes "you were" for a claimant and "your spouse was" in a
  // transfer.
  const bool transfer = InTransfer();
  const auto birth = DateIn(714);
  switch (tag) {
    // The child event's date: the day responsibility was gained or, without one, the date of
    // birth.
    case 715: return GetFieldStr(IsNull(715) ? 714 : 715);
    case 999: return YearText(TaxYear);
    case 1111: return Lower(YouOrSpouseText(Sub(), 26, false));
    case 1112: return transfer ? "Your spouse's" : "Your";
    case 1113: return YouOrSpouseText(Sub(), 26, false);
    case 1115: return transfer ? "is" : "are";
    // Without a valid birth date there is no claim period, so this tag and 2345 give empty text.
    case 1234: return birth ? dates::DateToStr(BabyBonusPeriodEnd(*birth)) : std::string();
    case 2222: return Lower(YouOrSpouseText(Sub(), 26, true));
    case 2345: return birth ? dates::DateToStr(BabyBonusPeriodStart(*birth)) : std::string();
    case 3333: return transfer ? "was" : "were";
    case 4444: return transfer ? "had" : "have";
    case 7777: return transfer ? "your spouse" : "you";
    case 8888: return transfer ? "they" : "you";
    case 12345: return IntToStr(TQBB_07::UnadjustedDays());
    // A number not listed here is taken as a field id and replaced by that field's text.
    default: return FieldTextOf(tag);
  }
}

// ---- 7922 / 7938: the amount ----

class TQBB_11 : public TBabyBonusScreen {
 public:
  using TBabyBonusScreen::TBabyBonusScreen;
  void FormShow() override {
    // The amount is calculated before the label is laid out, because its value tag reads Amount
    // through ShownAmount; the other way round, the label would be measured with the old figure.
    Amount = CalcBB();
    if (TextLbl1) {
      TextLbl1->Relayout();
      TextLbl1->update();
    }
    TBabyBonusScreen::FormShow();
  }
  static Extended ShownAmount();
  Extended Amount = 0;
};

TQBB_11* ShownAmountScreen() { return dynamic_cast<TQBB_11*>(ShownScreen()); }
// Static because the tag is registered before a screen exists. It looks up the screen now shown
// and gives 0 if that is not a TQBB_11.
Extended TQBB_11::ShownAmount() {
  const TQBB_11* s = ShownAmountScreen();
  return s ? s->Amount : 0;
}

}  // namespace babybonusdetails_cpp

// Each block describes one screen, its texts, tags and next step, and registers it by name. Next
// steps are mostly counted from Sub(), so one description serves both the claimant's and the
// transfer's screen numbers.
void RegisterBabyBonusDetailsScreens() {
  using namespace babybonusdetails_cpp;
  {
    TOffsetScreenDesc s = Describe(kCaption, 3029, TAsk::Next,
                                   {"<T1>Base year and base year taxable income<.>", "",
                                    // A row of its own for the words the tag puts in.
                                    "As <V1>, enter your base year, your taxable income for that year",
                                    "and the gross tax on it. The Tax calculator works out the gross tax from the "
                                    "taxable income."});
    s.tags = {{1, [] { return std::string(FieldChecked(kTransfer) ? "a transferee" : "the eligible person"); }}};
    s.next = [] {
      // The name must be the one the screen is registered under below. The step is one screen on,
      // so 7919 leads to 7920 and 7933 to 7934.
      UnmarkForReview("TQBB_08");
      SetNextScreen(kSection * 100 + Sub() + 1);
    };
    RegisterOffsetScreen<TQBB_08>("TQBB_08", s);
  }
  {
    TOffsetScreenDesc s = Describe(kCaption, 3045, TAsk::Next,
                                   {"<T1>Eligible child details<.>", "",
                                    "Enter the details of the child for whom the baby bonus is claimed."});
    s.next = AnswerOfShownScreen<TQBB_03>();
    RegisterOffsetScreen<TQBB_03>("TQBB_03", s);
  }
  {
    TOffsetScreenDesc s = Describe(
        kCaption, 3028, TAsk::Next,
        {"<T1>Variation to the claim period<.>", "",
         "<V1112> claim period for this child runs from <V2345> to <V1234>, <V12345> days.",
         "Because of an answer of <T1>No<.> on an earlier screen, enter below the part of the claim period in which "
         "each condition was met."});
    // The whole range of tag numbers goes to one function here, unlike the short lists in the
    // first and last blocks, because this text and the period headings use many of them.
    s.otherTags = VariationTag;
    s.next = AnswerOfShownScreen<TQBB_07>();
    RegisterOffsetScreen<TQBB_07>("TQBB_07", s);
  }
  {
    TOffsetScreenDesc s = Describe(
        kCaption, 0, TAsk::Next,
        {"<s999><T1>You have now completed your baby bonus claim<.>", "", "Your baby bonus:  <T1><C5><V1234><.>", "",
         "<s1>If you transfer your eligibility for the baby bonus to your spouse, your spouse's entitlement could be "
         "more than yours. The next screen lets you compare the two.",
         "<s2>Print your spouse's base year election and the transfer agreement from the print screen: you and your "
         "spouse must both sign them and keep them with your tax records."});
    // Selects the closing paragraph: <s1>, about transferring eligibility, for a claimant and
    // <s2>, about the papers to sign, in a transfer.
    s.section = [] { return InTransfer() ? 2 : 1; };
    s.helpBy = [] { return InTransfer() ? 3064 : 3030; };
    s.tags = {{1234, [] { return FormatMoney(TQBB_11::ShownAmount(), 0); }}};
    s.next = [] {
      SetFieldInt(711, -1);
      // A claimant goes on to 7924. In a transfer the amount is calculated afresh and a result of
      // zero leads to a different screen from any other amount.
      if (!InTransfer()) SetNextScreen(7924);
      else SetNextScreen(CalcBB() == 0 ? 7992 : kNextItemScreen);
    };
    RegisterOffsetScreen<TQBB_11>("TQBB_11", s, TChildRow::Open);
  }
}

}  // namespace ovix::shell
