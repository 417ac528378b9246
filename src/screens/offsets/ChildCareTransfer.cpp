// The spouse to whom the unused child care tax rebate is transferred (2809): tax file
// number, names, date of birth and the period as spouse, which must reach 30 June 2007;
// "Preview or Print" shows the transfer agreement and advice ("Trelk"). Next goes on to the
// baby bonus (7910).
#include <QCheckBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "printing/PrintReport.h"
#include "printing/XReport.h"
#include "printing/qt/PreviewForm.h"
#include "screens/offsets/SpousePeriod.h"
#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "shell/WindowUtilities.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"
#include "store/InterviewState.h"
#include "store/OpenReturnState.h"
#include "store/TextVariables.h"
#include "store/Utilities.h"

namespace ovix::shell {

namespace childcaretransfer_cpp {

// The rebate question's No answer reads this same field: once it holds a number, No first brings
// up the deletion warning and then clears it.
constexpr int kSpouseTfn = 2075;

const TSpousePeriodWording kWording = {
    "If date from is entered then date to must also be entered.\r\rIf date to is the end of the year enter ",
    "If date from is entered then date from must\rbe within the current year",
    "If date to is entered then date from must also be entered.\r\rIf date from is the start of the year enter ",
    "If date to is entered then date to must\rbe within the current year     ",
    "",
};

constexpr const char* kNoTfn =
    "Enter your spouse's TFN. If you do not wish to proceed with the\r\ntransfer, click on the Previous button and "
    "answer No to the question\r\n'Do you want to transfer your unused rebate to your spouse?'";
constexpr const char* kInvalidTfn = "Invalid Tax File Number (TFN).";
constexpr const char* kOwnTfn = "You have entered your own TFN. Enter  your spouse's TFN.";
constexpr const char* kNoGivenName = "Please enter your spouse's given name.";
constexpr const char* kNoBirthDate = "Please enter your spouse's date of birth.";

// Takes out spaces only, wherever they stand, so that differently grouped numbers compare equal:
// "12 34" and "1 234" both give "1234". Tabs and other characters stay.
std::string WithoutBlanks(const std::string& text) {
  std::string out;
  for (char c : text)
    if (c != ' ') out += c;
  return out;
}

// Adds the tax file number, date of birth and locked sex boxes to the shared period screen.
// Validate is the common gate: the leave check and the preview both go through it, so a new rule
// belongs there.
class TfmSpouseTFN : public TSpousePeriodScreen {
 public:
  TfmSpouseTFN(QWidget* owner, const TOffsetScreenDesc& desc)
      : TSpousePeriodScreen(owner, desc,
                            {.wording = &kWording,
                             .invalidIsEmpty = false,
                             .fullYearBound = true,
                             .storeDatesOnExit = false,
                             .fullYearCaption = "Click here if you had a spouse for the full year - 1/7/<@LastYear> to "
                                                "<@EndTaxYear>"}) {
    ShowDecideButton = true;
    TScreenBuilder b(this);
    Tfn = b.at(10, TextBottom).amount(kSpouseTfn, "Spouse's tax file number", ntTFN, 120);
    // The 32 pixels leave a row for the tax file number box placed at TextBottom. The returned y
    // is where the next row starts.
    int y = BuildSpouseDetails(TextBottom + 32, {});
    DateOfBirth = DateBox(b.at(10, y), 265, "Date of birth", false);
    // y moves on inside this call, so the label and both boxes share a row. With y at 200 for the
    // date of birth, they stand at 230 and the note below at 260.
    QLabel* sexLabel = b.at(10, y += 30).label("Spouse's Sex", 120);
    sexLabel->setObjectName("SexLbl");
    Male = b.at(140, y).check(250, "Male", 80);
    Female = b.at(230, y).check(251, "Female", 90);
    // mousePressEvent passes these object names on, so they must stay in step with what the locked
    // notice expects.
    Male->setObjectName("chkMale");
    Female->setObjectName("chkFemale");
    for (QCheckBox* box : {Male, Female}) box->setEnabled(false);
    TellKeptChoice(sexLabel, {Male, Female});
    b.at(10, y + 30).note(tlkAttention,
                          {SpouseDefinitionText,
                           "",
                           "You and your spouse must both complete the <J473>transfer agreement<J> and keep a copy "
                           "with your tax records. Do not send it to Fiscora."});
    // textChanged also fires when code sets the text, not just on typing, so a name filled in by
    // the program is written to its fields too.
    for (TTaxEdit* box : {FamilyName, GivenName, OtherNames})
      QObject::connect(box, &QLineEdit::textChanged, this, [this] { NamesTyped(); });
  }

  void FormShow() override {
    // Set only around ShowPeriod, so that FullYearRule can tell the screen being shown from the
    // user clicking the full-year box off.
    Showing = true;
    ShowPeriod();
    Showing = false;
    if (FrameWnd) {
      RenameDecideButton("Preview or Print", "Click here to preview or print the transfer agreement and advice.");
      if (InterviewSubScreen == 1) FrameWnd->ShowNavigatorFrame();
      else FrameWnd->HideNavigatorFrame();
    }
    // Going back skips the checks altogether, so a half-filled screen can still be left by
    // Previous. Otherwise Validate shows its message and its result decides.
    LeaveCheckHandler = [this](QObject*, bool&) { ScreenValid = WalkingBack() || Validate(); };
    AnswerHandler = [this](QObject* sender) {
      if (IsDecide(sender)) {
        PreviewClick();
        return;
      }
      // Clears the false that an earlier refused check, such as a preview without a tax file
      // number, may have left behind.
      ScreenValid = true;
      NavigateToBabyBonus();
    };
  }

  // The checks of the transfer, in order; the first failure is shown with the focus on its
  // box. Nothing is written.
  bool Validate() {
    // Only this blank-free copy is checked. The user's own number is stripped the same way below,
    // or a difference in spacing would hide a match.
    const std::string tfn = WithoutBlanks(Tfn->ValueText());
    if (tfn.empty()) return Fail(kNoTfn, Tfn);
    if (!IsValidTFN(tfn)) return Fail(kInvalidTfn, Tfn);
    if (tfn == WithoutBlanks(GetTFN())) return Fail(kOwnTfn, Tfn);
    if (Trim(FamilyName->ValueText()).empty()) return Fail(NoFamilyNameMessage, FamilyName);
    if (Trim(GivenName->ValueText()).empty()) return Fail(kNoGivenName, GivenName);
    if (InvalidDateText(DateOfBirth->ValueText())) return Fail(kNoBirthDate, DateOfBirth);
    for (TPeriodCheck check : {TPeriodCheck::NoPeriod, TPeriodCheck::FromDate, TPeriodCheck::ToDate}) {
      if (auto problem = PeriodProblem(check)) {
        // The casts are needed because the check box and the date boxes have no common pointer
        // type for the conditional operator.
        QWidget* focus = problem->focus == TPeriodBox::FullYear ? static_cast<QWidget*>(FullYear)
                         : problem->focus == TPeriodBox::From   ? static_cast<QWidget*>(DateFrom)
                                                                : static_cast<QWidget*>(DateTo);
        return Fail(problem->message, focus);
      }
    }
    // The rebate goes only to the spouse of the last day of the year.
    const std::string to = DateTo->ValueText();
    // An empty box is tested first, as there is no date to compare. Any other text must parse by
    // now, since the result is dereferenced; keep this after the period checks. A period ending 29
    // June 2007 is refused, one ending 30 June passes.
    if (!NoDateTyped(to) && *dates::TryStrToDate(Trim(to)) < EndTaxYearDate()) {
      return Fail("You must have a spouse on " + LongDateText(EndTaxYearDate()) + " to transfer your rebate", DateTo);
    }
    return true;
  }

  // Checks for itself, because a preview does not leave the screen. The fields and the name
  // variable are filled before the report pages are added.
  void PreviewClick() {
    if (!Validate()) return;
    // Stored as typed, with its spaces; the stripped copy serves only the checks.
    SetFieldStr(kSpouseTfn, Tfn->ValueText());
    // Set again here because NamesTyped runs only when a name box changes, which need not have
    // happened since the screen was shown.
    TVariableManager::SetVariable("@SpouseNameTrelk", FieldAsText(263) + " " + FieldAsText(262));
    SetFormattedTFNFields();
    NewPrintReport();
    CurrentReport->AddScriptPages("Trelk", 1, false, 1);
    // The preview shares the report and lets it go when it closes.
    ShowCurrentReport();
    CurrentReport.reset();
  }

  TTaxEdit* Tfn = nullptr;
  TTaxEdit* DateOfBirth = nullptr;
  QCheckBox* Male = nullptr;
  QCheckBox* Female = nullptr;

 protected:
  // Shown: with the box unchecked the period is the spouse's part of the year (267);
  // clicked off, neither flag holds until the dates say so.
  void FullYearRule() override {
    TSpousePeriodScreen::FullYearRule();
    if (Showing && !FullYear->isChecked()) SetFieldChecked(267);
  }
  void mousePressEvent(QMouseEvent* e) override {
    const QPoint at = e->position().toPoint();
    // A disabled check box does not handle the press, so it reaches the screen, where the point is
    // tried against both boxes.
    for (QCheckBox* box : {Male, Female})
      SpouseAnswerLockedNotice(this, at.x(), at.y(), box->objectName().toStdString());
    TSpousePeriodScreen::mousePressEvent(e);
  }

 private:
  // Returns false so that a check can report and stop in one statement. The focus moves after the
  // message box has closed, leaving the cursor in the box to correct.
  bool Fail(const std::string& message, QWidget* focus) {
    ShowMessageBox(message, mtError, cbOK);
    ScreenValid = false;
    if (focus) focus->setFocus();
    return false;
  }
  void NamesTyped() {
    // Both fields are rewritten at each change, before any check: 262 takes the family name, 263
    // the given and other names joined.
    SetFieldStr(262, FamilyName->ValueText());
    SetFieldStr(263, JoinGivenNames(GivenName->ValueText(), OtherNames->ValueText()));
    TVariableManager::SetVariable("@SpouseNameTrelk", FieldAsText(263) + " " + FieldAsText(262));
  }
  bool Showing = false;
};

}  // namespace childcaretransfer_cpp

void RegisterChildCareTransferScreen() {
  using namespace childcaretransfer_cpp;
  // No next action is set here, since the answer handler installed in FormShow sends Next to the
  // baby bonus.
  TOffsetScreenDesc s = Describe(
      "T6 - 30% Child Care Tax Rebate", 528, TAsk::Next,
      {"<S12;T1>Your spouse's details<.>",
       "Enter the details of the spouse to whom you transfer your unused rebate, then click <T1>Preview or Print<.> "
       "to print the transfer agreement."});
  RegisterOffsetScreen<TfmSpouseTFN>("TfmSpouseTFN", s);
}

}  // namespace ovix::shell
