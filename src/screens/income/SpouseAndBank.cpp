// The end of the getting-started chain: whether the taxpayer had a spouse and who, the
// refund by electronic funds transfer and its bank account, and the consent to repay a
// spouse's Family Assistance Office debt from the refund. The pre-fill offer follows.
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "screens/income/IncomeScreens.h"
#include "screens/offsets/SpousePeriod.h"
#include "calc/SpouseDetails.h"
#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "shell/MainForm.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "shell/WindowUtilities.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"
#include "store/InterviewState.h"
#include "store/OpenReturnState.h"
#include "store/ReviewList.h"
#include "store/Utilities.h"

namespace ovix::shell {

namespace spouseandbank_cpp {

// Comma-separated ranges and single characters: letters, digits, hyphen, blank and apostrophe. The
// three name boxes of TWelcome08 share it.
constexpr const char* kNameChars = "A..Z,a..z,0..9,-, ,'";
constexpr const char* kEftCaption = "Electronic Funds Transfer";
constexpr const char* kConsentCaption = "Consent to repay FAO debt?";
constexpr const char* kSpouseQuestion = "Did you have a spouse at any time during %d-%d?";

// The screen caption and the notices that send the user back to this question all take their
// wording from here, so they quote the same text.
std::string SpouseQuestion() { return WithIncomeYear(kSpouseQuestion); }

// Gives no value when the trimmed text is not a date, an empty box included, so callers test the
// result before using it.
std::optional<int> DateIn(const TTaxEdit* e) { return dates::TryStrToDate(Trim(e->ValueText())); }

// The pre-fill offer, which comes back to the income items afterwards.
void ToPrefillOffer() { NavigateToPrefill(); }

void ShowInfoButton() {
  if (MainForm) MainForm->Infobtn->show();
}

// A box with its caption on the left.
TTaxEdit* Box(TChildForm* form, TScreenBuilder& b, int x, int y, const char* caption, int field, TNumericType kind,
              int width, int captionWidth = 170) {
  auto* l = new QLabel(caption, form);
  l->setGeometry(x, y + 3, captionWidth, 18);
  // With x at 10 and the default caption width the box starts at 185, the column where the account
  // box and the Male tick box are placed by hand. A change to the default width has to be carried
  // over to them.
  return b.at(x + captionWidth + 5, y).amount(field, "", kind, width);
}

// ---- 230, the spouse question ----

class TWelcome06i : public TIncomeScreen {
 public:
  explicit TWelcome06i(QWidget* owner)
      : TIncomeScreen(owner, "Did you have a spouse at any time during", 666, TAnswerKind::YesNo) {
    VertScrollIncrement = 99;
    TScreenBuilder b(this);
    Text(b, {"<S12;T1>Did you have a spouse at any time during <V99998>-<V99999>?<.>", "",
             SpouseDefinitionText, "",
             "Ovix asks for your spouse's details for the tax offsets, the Medicare levy and the Family Tax "
             "Benefit, which depend on your spouse's income."});
  }
  void FormShow() override {
    // The caption passed to the constructor lacks the years; the full question replaces it
    // whenever the screen is shown.
    Caption = SpouseQuestion();
    AnswerHandler = [](QObject* sender) {
      if (!FrameWnd) return;
      if (sender == FrameWnd->BtnYes) {
        // Yes stores nothing here. The spouse is recorded by the details entered on screen 225.
        GotoScreenId(225);
      } else if (sender == FrameWnd->BtnNo) {
        // The warning appears only when a spouse is already recorded. Refusing it returns before
        // anything is cleared and before the move to 226; without a recorded spouse, No moves on
        // at once.
        if (TFrameWnd::HasSpouse()) {
          if (!AskYesNoWarning("You have answered \"Yes\" to this question previously. Answering \"No\" will\r\n"
                               "cause spouse details information to be deleted.\r\n\r\n"
                               "Are you sure you wish to continue with this deletion?",
                               "Warning")) {
            return;
          }
          ClearSpouseDetails();
          UnmarkForReview("TWelcome06i");
          // The consent screen is offered only when there is a spouse, so its review mark goes
          // together with the details.
          UnmarkForReview("TWelcome07");
        }
        GotoScreenId(226);
      }
    };
  }
};

// ---- 225, the spouse's name, sex, date of birth and period ----

TOffsetScreenDesc SpouseNameDesc() {
  TOffsetScreenDesc desc;
  desc.caption = [] { return std::string("Spouse Name"); };
  desc.help = 666;
  desc.text = {"<s1><S12;T1>Your spouse's details<.>", "<s1>",
               "<s1>Enter your spouse's name as it appears on their last notice of assessment."};
  // Matches the s1 tags on the text lines above.
  desc.section = [] { return 1; };
  return desc;
}

// Adds date of birth and sex to the name and period boxes of the base class. Answer stores the
// values derived from the boxes and moves on, while SpouseNameCheck decides whether the screen may
// be left and refuses by setting ScreenValid to false.
class TWelcome06g : public TSpousePeriodScreen {
 public:
  explicit TWelcome06g(QWidget* owner)
      : TSpousePeriodScreen(owner, SpouseNameDesc(),
                            {.wording = &SpouseDetailsWording,
                             .invalidIsEmpty = false,
                             .fullYearCaption = "Click here if you had a spouse for the full year - 1/7/<@LastYear> "
                                                "to <@EndTaxYear>"}) {
    // The boxes start below the text but no higher than 72: a TextBottom of 60 gives 72, one of 95
    // gives 95. The result is the row at which the date of birth goes.
    int y = BuildSpouseDetails(std::max(72, TextBottom), {});
    TScreenBuilder b(this);
    Dob = DateBox(b.at(10, y), 265, "Date of birth", true);
    auto* sex = new QLabel("Sex", this);
    // The row advances inside this call, and the two tick boxes below use the new y, so they have
    // to stay after it.
    sex->setGeometry(10, (y += 30) + 3, 300, 18);
    Male = b.at(320, y).check(250, "Male", 80);
    Female = b.at(410, y).check(251, "Female", 90);
    // The tick boxes are bound to 250 and 251, while SexClick keeps the separate pair 2078 and
    // 2079 in step with them.
    QObject::connect(Male, &QCheckBox::clicked, this, [this](bool) { SexClick(Male, Female, 2078, 2079); });
    QObject::connect(Female, &QCheckBox::clicked, this, [this](bool) { SexClick(Female, Male, 2079, 2078); });
    if (!ScreenReaderMode()) Male->setFocus();
  }
  void FormShow() override {
    ShowInfoButton();
    ShowPeriod();
    AnswerHandler = [this](QObject*) { Answer(); };
    LeaveCheckHandler = [this](QObject*, bool&) { SpouseNameCheck(); };
  }
  void SexClick(QCheckBox* clicked, QCheckBox* other, int field, int otherField) {
    if (!clicked->isChecked()) return;
    // Qt emits clicked for the user's clicks and not for setChecked, so unticking the other box
    // does not lead back into this method.
    other->setChecked(false);
    SetFieldChecked(field);
    SetFieldUnchecked(otherField);
  }
  void Answer() {
    UnmarkForReview("TWelcome06g");
    // Cleared first so that an empty family name leaves 263 empty, rather than holding given names
    // joined on an earlier visit.
    ClearField(263);
    if (!Trim(FamilyName->ValueText()).empty()) SetFieldStr(263, JoinGivenNames(GivenName->ValueText(), OtherNames->ValueText()));
    // One typed date is enough to turn 266 off and 267 on. With neither date typed, both fields
    // keep their state.
    if (!NoDateTyped(DateFrom->ValueText()) || !NoDateTyped(DateTo->ValueText())) {
      SetFieldUnchecked(266);
      SetFieldChecked(267);
    }
    // Goes from 225 to 226, the refund question, which is also where No on the spouse question
    // leads.
    ++InterviewSubScreen;
  }
  // Empties the spouse's boxes and every spouse field of the return.
  void ClearSpouseData() {
    UnmarkForReview("TWelcome06g");
    UnmarkForReview("TWelcome07");
    Male->setChecked(false);
    Female->setChecked(false);
    for (TTaxEdit* e : {FamilyName, GivenName, OtherNames, Dob, DateFrom, DateTo}) e->SetValueText("");
    FullYear->setChecked(false);
    ClearSpouseDetails();
  }
  void SpouseNameCheck() {
    // Fields 4 and 5 hold the taxpayer's own sex, 4 being compared with Male and 5 with Female.
    // With neither box ticked the result is false.
    const bool sameSex = (FieldChecked(4) && Male->isChecked()) || (FieldChecked(5) && Female->isChecked());
    // Going back is not refused for missing or wrong entries. Only the same-sex case is acted on,
    // by clearing the details and telling the user to answer the spouse question again.
    if (WalkingBack()) {
      if (sameSex) {
        ShowInfo("You will need to re-answer the question '" + SpouseQuestion() + "'");
        ClearSpouseData();
      }
      return;
    }
    // The checks run in a fixed order of sex, family name, date of birth and period, and the first
    // failure ends the method, so the user gets one message at a time. The same-sex question comes
    // last, once the rest has passed.
    if (!Male->isChecked() && !Female->isChecked()) {
      return RefuseLeaving(this, "Spouse's sex must be entered before continuing", Male);
    }
    if (RefuseNoFamilyName()) return;
    if (InvalidDateText(Dob->ValueText())) return RefuseLeaving(this, "Please enter your spouse's date of birth.", Dob);
    if (RefuseBadPeriod() || !sameSex) return;
    // Any reply other than Yes keeps the user on the screen with the entries intact, so that the
    // sex can be corrected.
    if (ShowMessageBox("You have indicated that your spouse is the same sex as yourself.\r\n\r\nIs this correct?",
                       mtCustom, cbYes | cbNo) != mrYes) {
      ScreenValid = false;
      return;
    }
    ShowInfo("Ovix cannot record a spouse who is the same sex as yourself.");
    ClearSpouseData();
    // With the spouse data gone, the interview goes on at 226, just as if No had been answered to
    // the spouse question.
    InterviewSection = 2;
    InterviewSubScreen = 26;
  }
  TTaxEdit* Dob = nullptr;
  QCheckBox* Male = nullptr;
  QCheckBox* Female = nullptr;
};

// After the bank account question: the consent when there is a spouse, else the pre-fill offer.
void AfterBankAccount() {
  // The consent concerns a spouse's debt, so without a recorded spouse it is passed over. Both the
  // No answer on TQEFT_00 and the Next button on TWelcome06l come through here.
  if (TFrameWnd::HasSpouse()) SetNextScreen(228);
  else ToPrefillOffer();
}

// ---- 226 and 227, the refund by electronic funds transfer ----

class TQEFT_00 : public TIncomeScreen {
 public:
  explicit TQEFT_00(QWidget* owner) : TIncomeScreen(owner, kEftCaption, 652, TAnswerKind::YesNo) {
    TScreenBuilder b(this);
    Text(b, {"<S12;T1>Do you wish to use Electronic Funds Transfer (EFT)?<.>", "",
             "Fiscora can pay your refund straight into an account of yours with an Australian bank, building "
             "society or credit union. It is the quickest way to receive your refund.", "",
             "Answer No to receive your refund by cheque."});
  }
  void FormShow() override {
    AnswerHandler = [this](QObject* sender) {
      if (!FrameWnd) return;
      if (sender == FrameWnd->BtnYes) {
        // Yes leaves fields 33 and 34 alone; TWelcome06l sets them from the account details.
        GotoScreenId(227);
      } else if (sender == FrameWnd->BtnNo) {
        UnmarkForReview(GetReviewKey());
        // 33 is checked only when the deletion of the account fields and of 34, its opposite,
        // reports true. The interview moves on in either case.
        if (DeleteItemFields({35, 36, 37, 34, 379}, true)) SetFieldChecked(33);
        AfterBankAccount();
        PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
      }
    };
  }
};

// The account number box: an apostrophe or a blank typed into it is dropped.
class TWelcome06l : public TIncomeScreen {
 public:
  explicit TWelcome06l(QWidget* owner) : TIncomeScreen(owner, kEftCaption, 652, TAnswerKind::Next) {
    TScreenBuilder b(this);
    TextLbl1 = Text(b, {"<S12;T1>Your bank account for the refund<.>", "",
                        "Enter the details of an account held in your name, alone or jointly. Your BSB number has six "
                        "digits and is on your cheque book or bank statement."});
    int y = TextLbl1->y() + TextLbl1->height() + 12;
    Bsb = Box(this, b, 10, y, "BSB number:", 35, ntNone, 80);  // a text: it may begin with 0
    Bsb->SetMaxLength(6);
    Bsb->SetValidChars("0..9");
    auto* account = new TTaxEdit(this);
    // The object name, the tag and the field number given to control further down all carry 36, so
    // they have to change together.
    account->setObjectName("TaxEdit36");
    account->SetTag(36);
    account->SetMaxLength(9);
    // Letters, digits and hyphens: a blank or an apostrophe is refused with the box's note.
    account->SetValidChars("A..Z,a..z,0..9,-");
    auto* accountCaption = new QLabel("Account number:", this);
    accountCaption->setGeometry(10, (y += 30) + 3, 170, 18);
    account->resize(120, 24);
    Account = static_cast<TTaxEdit*>(b.at(185, y).control(account, 36, bkAmount, 24));
    AccountName = Box(this, b, 10, y += 30, "Account name:", 37, ntNone, 300);
    AccountName->SetMaxLength(32);
    AccountName->SetFiscoraDataType(fdText);
    TextLbl2 = b.at(10, y + 40).note(tlkDirection, {"Check the numbers carefully: Fiscora pays into the account you give."});
    if (ScreenReaderMode()) {
      AutoTabOrder = false;
      // StrongFocus lets the Tab key and the mouse reach the two text labels, which puts them
      // within reach of a screen reader. It goes with switching the automatic tab order off.
      for (TTextLbl* l : {TextLbl1, TextLbl2}) l->setFocusPolicy(Qt::StrongFocus);
    }
  }
  void FormShow() override {
    AnswerHandler = [this](QObject*) {
      // The marks are derived from the boxes when Next is answered, so they follow the account
      // details as they stand at that moment.
      EftMarks();
      UnmarkForReview(GetReviewKey());
      AfterBankAccount();
    };
    LeaveCheckHandler = [this](QObject*, bool&) {
      // Going back is allowed with boxes still empty; the three are required only on the way
      // forward.
      if (WalkingBack()) return;
      for (TTaxEdit* e : {Bsb, Account, AccountName}) {
        if (!Trim(e->ValueText()).empty()) continue;
        ScreenValid = false;
        ShowMessageBox("BSB number, account number and account name must be present.", mtError, cbOK);
        // The first of the three still empty takes the focus.
        e->setFocus();
        return;
      }
    };
  }
  // Field 34 (transfer used) once the account details have begun, else 33.
  void EftMarks() {
    bool used = true;
    // Details count as begun when the BSB or account number has at least three characters, or
    // failing that the account name has. An empty BSB and account with the name "Jo" check 33;
    // with "Ann" they check 34. A BSB of three digits checks 34 whatever the name is.
    if (Bsb->ValueText().size() <= 2 && Account->ValueText().size() <= 2) used = AccountName->ValueText().size() >= 3;
    SetFieldCheckState(34, used);
    SetFieldCheckState(33, !used);
  }
  TTextLbl* TextLbl1 = nullptr;
  TTextLbl* TextLbl2 = nullptr;
  TTaxEdit* Bsb = nullptr;
  TTaxEdit* Account = nullptr;
  TTaxEdit* AccountName = nullptr;
};

// ---- 228, 229 and 231, the consent to repay the spouse's FAO debt ----

class TWelcome07 : public TIncomeScreen {
 public:
  explicit TWelcome07(QWidget* owner) : TIncomeScreen(owner, kConsentCaption, 999, TAnswerKind::YesNo) {
    TScreenBuilder b(this);
    Text(b, {"<S12;T1>Do you consent to your refund being used to repay your spouse's Family Assistance",
             "Office (FAO) debt?<.>", "",
             "If your spouse owes a debt to the Family Assistance Office, you can agree to Fiscora using your "
             "refund to repay it. Answer No if your spouse has no such debt or you do not agree."});
  }
  void FormShow() override {
    if (FrameWnd) FrameWnd->BtnIntHelp->hide();
    AnswerHandler = [this](QObject* sender) {
      if (!FrameWnd) return;
      if (sender == FrameWnd->BtnYes) {
        // The consent itself is stored by TWelcome08 on screen 229, from the details entered
        // there.
        GotoScreenId(229);
      } else if (sender == FrameWnd->BtnNo) {
        // Removes what TWelcome08 stored, such as the customer reference number in 249, the joined
        // given names in 255 and the date of birth in 256. The review mark comes off only when the
        // deletion reports true, but the user goes on either way.
        if (DeleteItemFields({249, 252, 253, 254, 255, 256}, true)) UnmarkForReview(GetReviewKey());
        ToPrefillOffer();
        PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
      }
    };
  }
};

// Clicks on the spouse's sex, which only the spouse name screen changes, are answered
// with where to change it.
class TSexClickNotice : public QObject {
 public:
  // The form is passed as the QObject parent, so Qt deletes the filter together with the form and
  // form_ does not outlive its target.
  explicit TSexClickNotice(TChildForm* form) : QObject(form), form_(form) {}
  bool eventFilter(QObject*, QEvent* e) override {
    // Only mouse presses are taken over. Other events return false and reach the tick box as
    // usual, while the true below stops the press there.
    if (e->type() != QEvent::MouseButtonPress) return false;
    std::string text = "You cannot change this answer at this screen. If you wish to change this answer, you will  "
                       "need to click on Personal details on the Navigator and then click '";
    form_->ShowMessageBox(text + SpouseQuestion() + "'", mtCustom, cbOK);
    return true;
  }

 private:
  TChildForm* form_;
};

// Shows the spouse's details for checking and asks for the reference number. Date of birth and sex
// are bound to 265, 250 and 251, the fields TWelcome06g uses too, so a date corrected here changes
// that screen as well. The consent keeps its own copies in 255 and 256.
class TWelcome08 : public TIncomeScreen {
 public:
  explicit TWelcome08(QWidget* owner) : TIncomeScreen(owner, kConsentCaption, 999, TAnswerKind::Next) {
    TScreenBuilder b(this);
    const TTextLbl* text = Text(b, {"<S12;T1>Your spouse's details for the consent<.>",
                                    "", "Check your spouse's name and date of birth and enter your spouse's customer "
                                    "reference number (CRN) with the Family Assistance Office."});
    int y = text->y() + text->height() + 12;
    FamilyName = Box(this, b, 10, y, "Family name:", 262, ntNone, 250);
    FamilyName->SetMaxLength(30);
    FamilyName->SetValidChars(kNameChars);
    FirstName = Box(this, b, 10, y += 30, "First given name:", 580, ntNone, 150);
    FirstName->SetMaxLength(15);
    FirstName->SetValidChars(kNameChars);
    OtherNames = Box(this, b, 10, y += 30, "Other given names:", 581, ntNone, 250);
    OtherNames->SetMaxLength(30);
    OtherNames->SetValidChars(kNameChars);
    Dob = Box(this, b, 10, y += 30, "Date of birth:", 265, ntDate, 100);
    auto* sexLabel = new QLabel("Sex:", this);
    sexLabel->setObjectName("SexLabel");
    sexLabel->setGeometry(10, (y += 30) + 3, 170, 18);
    Male = b.at(185, y).check(250, "Male", 80);
    Female = b.at(275, y).check(251, "Female", 90);
    auto* notice = new TSexClickNotice(this);
    for (QCheckBox* c : {Male, Female}) {
      // A disabled widget ignores mouse presses in its own event handling, but Qt calls event
      // filters before that, so the notice still appears.
      c->setEnabled(false);
      c->installEventFilter(notice);
    }
    TellKeptChoice(sexLabel, {Male, Female});
    Crn = Box(this, b, 10, y += 30, "Customer reference number:", 249, ntNone, 120, 200);
    Crn->SetMaxLength(10);
    // The box is bound to 265, and this puts the date into 256 as well. Reading it back makes the
    // box show the text as the store returns it. An emptied box leaves 256 untouched.
    Dob->OnExit = [this] {
      if (Trim(Dob->ValueText()).empty()) return;
      SetFieldStr(256, Dob->ValueText());
      Dob->SetValueText(GetFieldStr(256));
    };
  }
  void FormShow() override {
    ShowInfoButton();
    if (FrameWnd) FrameWnd->BtnIntHelp->hide();
    AnswerHandler = [this](QObject*) {
      // Built on Next from both name boxes, so 255 follows corrections made on this screen.
      SetFieldStr(255, JoinGivenNames(FirstName->ValueText(), OtherNames->ValueText()));
      UnmarkForReview(GetReviewKey());
      ToPrefillOffer();
    };
    LeaveCheckHandler = [this](QObject*, bool&) { ConsentCheck(); };
  }
  void ConsentCheck() {
    // The number is required only on the way forward and only when a sex is ticked for the spouse.
    if (!WalkingBack() && (Male->isChecked() || Female->isChecked()) && Trim(Crn->ValueText()).empty()) {
      ScreenValid = false;
      ShowInfo("Spouse's customer reference number must be entered before continuing");
      Crn->setFocus();
      return;
    }
    // From here on the checks also apply when going back. A blank date passes, whereas a typed one
    // must be valid.
    if (NoDateTyped(Dob->ValueText())) return;
    const auto dob = DateIn(Dob);
    const char* message = nullptr;
    // Testing dob first keeps an unreadable date from being dereferenced; it falls to the second
    // message. Both limits are inclusive: 1/1/1880 and the last day of the tax year pass,
    // 31/12/1879 does not.
    if (dob && *dob > EndTaxYearDate()) message = "Date of Birth cannot be later than end of year";
    else if (!dob || *dob < dates::EncodeDate(1880, 1, 1)) message = "Check Date of Birth. Date of Birth entered is invalid.";
    if (!message) return;
    ScreenValid = false;
    ShowInfo(message);
    Dob->setFocus();
  }
  TTaxEdit* FamilyName = nullptr;
  TTaxEdit* FirstName = nullptr;
  TTaxEdit* OtherNames = nullptr;
  TTaxEdit* Dob = nullptr;
  QCheckBox* Male = nullptr;
  QCheckBox* Female = nullptr;
  TTaxEdit* Crn = nullptr;
};

}  // namespace spouseandbank_cpp

void RegisterSpouseAndBankScreens() {
  using namespace spouseandbank_cpp;
  RegisterIncomeScreen<TWelcome06i>("TWelcome06i");
  // This screen derives from TSpousePeriodScreen and is registered with a creation function of its
  // own, where the others go through RegisterIncomeScreen.
  RegisterScreenClass("TWelcome06g", [](QWidget* owner) { return CreateScreen<TWelcome06g>(owner, "TWelcome06g"); });
  RegisterIncomeScreen<TQEFT_00>("TQEFT_00");
  RegisterIncomeScreen<TWelcome06l>("TWelcome06l");
  RegisterIncomeScreen<TWelcome07>("TWelcome07");
  RegisterIncomeScreen<TWelcome08>("TWelcome08");
  // Static, so the list is built once and stays alive after this function returns. Its single
  // screen leads to the pre-fill offer, the same place AfterBankAccount goes when there is no
  // spouse.
  static const std::vector<TTextScreenDesc> texts = {
      {.className = "TWelcome07_NOSPOUSE",
       .caption = "Consent to repay FAO debt",
       .help = 666,
       .answers = TAnswerKind::Next,
       .text = {"<S12;T1>Consent to repay FAO debt<.>", "",
                "You have not entered a spouse, so there is no spouse's Family Assistance Office debt that your "
                "refund could repay. Click Next to go on."},
       .next = ToPrefillOffer},
  };
  RegisterTextScreens(texts);
}

}  // namespace ovix::shell
