// Who the taxpayer is and where they live: personal details, a change of family name,
// the postal address with phone and e-mail (also corrected from the verification
// screens), and the home address.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "platform/qt/QtText.h"
#include "lodgment/Verification.h"
#include "shell/ChildForm.h"
#include "shell/ComboTypeAhead.h"
#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "shell/MarkupWrap.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TaxEdit.h"
#include "shell/TaxEditRef.h"
#include "shell/TextLbl.h"
#include "store/AgeRules.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/FormHelpers.h"
#include "store/IncomeYear.h"
#include "store/InterviewState.h"
#include "store/OpenReturnState.h"
#include "store/ReturnFile.h"
#include "store/ReviewList.h"

namespace ovix::shell {

namespace personaldetails_cpp {

using platform::qt::FromQt;
using platform::qt::ToQt;

// Both character lists are comma-separated ranges and single characters, handed to SetValidChars.
// Names allow digits, hyphen, blank and apostrophe; addresses add the ampersand, slash and
// brackets that unit numbers and building names need.
constexpr const char* kNameChars = "A..Z,a..z,0..9,-, ,'";
constexpr const char* kAddressChars = "A..Z,a..z,0..9,-,',&,/,(, ,)";
const std::vector<std::string> kStates = {"ACT", "NSW", "NT", "QLD", "SA", "TAS", "VIC", "WA"};
constexpr int kRowHeight = 32;

// Strips the space character only, so tabs and line breaks stay. Text made up of blanks comes back
// empty, which lets callers use empty() as the test for nothing typed. For "  Lee " the first
// non-blank is at 2 and the last at 4, so 4 - 2 + 1 = 3 characters are kept.
std::string TrimBlanks(const std::string& s) {
  const std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Without a frame window this answers false, so the leave checks run as they do when going
// forward.
bool LeavingBack() { return FrameWnd && FrameWnd->NavigatingBack; }

// A date box with nothing in it: blank, or the empty date mask.
bool NoDateTyped(const std::string& text) { return TrimBlanks(text).empty() || TrimBlanks(text) == "/  /"; }

// The given names as the return holds them: the first, then a blank and the others.
std::string JoinGivenNames(const std::string& first, const std::string& others) {
  // The joining blank is added only when there are other names: "Ann" and " May " give "Ann May",
  // while "Ann" and "  " give just "Ann".
  const std::string rest = TrimBlanks(others);
  return rest.empty() ? TrimBlanks(first) : TrimBlanks(first) + " " + rest;
}

// A text box with its caption on the left, at a row of the screen.
TTaxEdit* TextBox(TScreenBuilder& b, int y, int field, const std::string& caption, int maxLength, int width,
                  const char* chars) {
  TTaxEdit* e = b.at(10, y).amount(field, caption, ntNone, width);
  e->SetMaxLength(maxLength);
  e->SetValidChars(chars);
  return e;
}

// A drop-down list that is not bound to a field, with its caption (if any) on the left.
QComboBox* PlainList(QWidget* form, int y, const std::string& caption, const std::vector<std::string>& items,
                     int width, const char* name) {
  if (!caption.empty()) {
    auto* l = new QLabel(ToQt(caption), form);
    l->setGeometry(10, y + 3, 300, 18);
  }
  auto* c = new QComboBox(form);
  c->setObjectName(name);
  for (const auto& item : items) c->addItem(ToQt(item));
  // Qt selects the first item when one is added to an empty list. Going back to -1 keeps an
  // unanswered question looking unanswered, and the leave check for sex relies on that.
  c->setCurrentIndex(-1);
  c->setGeometry(320, y, width, 24);
  return c;
}

// Common base of the four screens: the same help topic, the same three navigation buttons and a
// wrapped heading. Derived constructors build the controls; their FormShow then installs the
// handlers for Next and for leaving.
class TDetailsScreen : public TChildForm {
 public:
  TDetailsScreen(QWidget* owner, const char* caption) : TChildForm(owner) {
    Caption = caption;
    HelpContext = 13;
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
  }
  TTextLbl* Heading(TScreenBuilder& b, const std::vector<std::string>& markup) {
    TTextLbl* l = b.text({});
    l->setObjectName("TextLbl1");
    l->SetText(WrapMarkupLines(markup, 580));
    b.at(10, l->y() + l->height() + 8);  // what follows goes below the text as it came out
    return l;
  }
  // The next sub-screen, the screen's review entry taken off.
  void InstallNext() {
    // Serves screens that have nothing more to store on Next. Screens that must still set fields
    // at that point install their own AnswerHandler, and have to repeat both of these steps in it.
    AnswerHandler = [this](QObject*) {
      UnmarkForReview(GetReviewKey());
      ++InterviewSubScreen;
    };
  }
};

// ---- 201 personal details ----

class TWelcome06a : public TDetailsScreen {
 public:
  // Two kinds of control are mixed here. Those made through the builder are given a field number,
  // while the title, sex and residency lists are plain and depend on the change handlers connected
  // further down to get their answers into the return.
  explicit TWelcome06a(QWidget* owner) : TDetailsScreen(owner, "Personal Details") {
    // ChildFormCreate: the screen orders its own tab stops.
    AutoTabOrder = false;
    TScreenBuilder b(this);
    Heading(b, {"<S12;T1>Your personal details<.>",
                "Enter your details as they appear on your last notice of assessment."});
    int y = 60;
    TitleComboBox1 = PlainList(this, y, "Title:", {}, 200, "TitleComboBox1");
    std::vector<std::string> titles;
    FillTitleList(titles, true);
    // The list position is later passed to TitleAt, so the items must stay in the order
    // FillTitleList gave them; sorting the list would store the wrong title.
    for (const auto& t : titles) TitleComboBox1->addItem(ToQt(t));
    // Done before the change signal is connected, so showing the stored title does not write field
    // 6 again.
    TitleComboBox1->setCurrentIndex(TitleIndexOf(GetFieldStr(6)));
    TitleComboBox1->setMaxVisibleItems(15);
    // The row moves down before the box is placed: the title is at 60, the family name at 92 and
    // the first given name at 124. A row added in between shifts the rest by itself.
    FamilyName = TextBox(b, y += kRowHeight, 7, "Family name:", 30, 250, kNameChars);
    FamilyName->SetMandatory(true);
    FirstName = TextBox(b, y += kRowHeight, 576, "First given name:", 15, 150, kNameChars);
    OtherNames = TextBox(b, y += kRowHeight, 577, "Other given names:", 30, 250, kNameChars);
    TaxEdit4 = b.at(10, y += kRowHeight).amount(1, "Tax file number (TFN):", ntTFN, 120);
    TaxEdit4->setObjectName("TaxEdit4");
    cmbSex = PlainList(this, y += kRowHeight, "Sex:", {"Male", "Female"}, 100, "cmbSex");
    tedDOB = b.at(10, y += kRowHeight).amount(27, "Date of birth (dd/mm/yyyy):", ntDate, 100);
    tedDOB->setObjectName("tedDOB");
    y += kRowHeight;
    ResidencyLabel = new QLabel(this);
    ResidencyLabel->setObjectName("ResidencyLabel");
    ResidencyLabel->setText("Were you an Australian resident for tax purposes?");
    ResidencyLabel->setGeometry(10, y + 3, 305, 18);
    ComboBox1 = PlainList(this, y, "", {"Yes", "No"}, 70, "ComboBox1");
    // The answer is kept in two check boxes that the list drives.
    ResidentYes = b.at(400, y).check(2, "", 20);
    ResidentNo = b.at(430, y).check(3, "", 20);
    ResidentYes->setObjectName("CheckBox1");
    ResidentNo->setObjectName("CheckBox2");
    ResidentYes->hide();
    ResidentNo->hide();
    y += kRowHeight + 8;
    TextLbl4 = b.at(10, y).note(tlkDirection, {});
    TextLbl4->setObjectName("TextLbl4");
    TextLbl4->SetText(WrapMarkupLines(
        {"<s1>Your TFN is on your last notice of assessment. You do not have to quote it, but Fiscora needs it to "
         "process your return electronically.",
         ";",
         "<s2>Your TFN is on your last notice of assessment. Fiscora needs it to process your claim."}, 550));
    for (QWidget* w : std::initializer_list<QWidget*>{TitleComboBox1, FamilyName, FirstName, OtherNames, TaxEdit4,
                                                      cmbSex, tedDOB, ComboBox1}) {
      // Chains each control to the one before it. Last ends up on the residency list, where
      // FormShow attaches the note for screen readers.
      if (Last) QWidget::setTabOrder(Last, w);
      Last = w;
    }

    // The lists set their fields themselves (the title's text, two check fields each).
    FieldControls = {{TitleComboBox1, {6}}, {cmbSex, {4, 5}}, {ComboBox1, {2, 3}}};
    QObject::connect(TitleComboBox1, &QComboBox::currentIndexChanged, this, [this](int) { TitleComboBox1Change(); });
    AttachComboTypeAhead(TitleComboBox1, &TitleTyped, [this] { TitleComboBox1Change(); });
    QObject::connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int) { ComboBox1Change(); });
    QObject::connect(cmbSex, &QComboBox::currentIndexChanged, this, [this](int) { cmbSexChange(); });
    for (QCheckBox* box : {ResidentYes, ResidentNo}) {
      QObject::connect(box, &QCheckBox::clicked, this, [box](bool) { CheckBoxGroupClick(box, false); });
    }
    // textChanged also fires when code sets the text, so field 8 follows the two boxes however
    // they are changed.
    for (TTaxEdit* e : {FirstName, OtherNames}) {
      QObject::connect(e, &QLineEdit::textChanged, this, [this](const QString&) { TaxEdit2Change(); });
    }
    tedDOB->OnExit = [this] { tedDOBExit(); };
    TaxEdit4->OnExit = [this] { TaxEdit4Exit(); };
  }

  void FormShow() override {
    TextLbl4->SetCurrentSection(1);
    // With neither field ticked the list stays at -1. The handlers are connected by now, so a
    // restored answer runs through them once; if both fields were ticked, the first one wins and
    // its partner is cleared.
    ComboBox1->setCurrentIndex(FieldChecked(2) ? 0 : FieldChecked(3) ? 1 : -1);
    cmbSex->setCurrentIndex(FieldChecked(4) ? 0 : FieldChecked(5) ? 1 : -1);
    // Edition 11 does not show the residency question. LeaveCheck demands an answer in edition 1
    // only, so the hidden question cannot block Next.
    if (EditionCode == 11) {
      for (QWidget* w : std::initializer_list<QWidget*>{ComboBox1, ResidencyLabel, ResidentYes, ResidentNo}) w->hide();
    }
    // Lets the Tab key reach the note after the last answer, so that a screen reader can read it
    // out.
    if (ScreenReaderMode()) {
      TextLbl4->setFocusPolicy(Qt::StrongFocus);
      QWidget::setTabOrder(Last, TextLbl4);
    }
    InstallNext();
    // The bool parameter is left alone; a refusal is reported through ScreenValid.
    LeaveCheckHandler = [this](QObject*, bool&) { LeaveCheck(); };
  }

  // Runs from the list's own signal and from the type-ahead. No selection stores an empty title.
  void TitleComboBox1Change() {
    const int i = TitleComboBox1->currentIndex();
    SetFieldStr(6, i < 0 ? std::string() : TitleAt(i).Abbreviation);
  }
  void ComboBox1Change() {
    const int i = ComboBox1->currentIndex();
    if (i < 0) return;
    // Both boxes are set by hand because setChecked does not emit clicked, so the group handler
    // connected to them does not run and would not clear the other one.
    ResidentYes->setChecked(i == 0);
    ResidentNo->setChecked(i == 1);
  }
  // Fields 4 and 5 exclude each other, so one is cleared whenever the other is set. With nothing
  // selected, both stay as they were.
  void cmbSexChange() {
    const int i = cmbSex->currentIndex();
    if (i == 0) {
      SetFieldChecked(4);
      SetFieldUnchecked(5);
    } else if (i == 1) {
      SetFieldChecked(5);
      SetFieldUnchecked(4);
    }
  }
  void TaxEdit2Change() { SetFieldStr(8, JoinGivenNames(FirstName->ValueText(), OtherNames->ValueText())); }

  // The date of birth is handed over as null when only the TFN box was left. The return value says
  // whether the change stands; LeaveCheck keeps the user on the screen when it is false.
  bool ConfirmChange(bool withDob) {
    TTaxEditRef tfn(TaxEdit4), dob(tedDOB);
    bool accept = true;
    return ConfirmTfnOrDobChange(tfn, withDob ? &dob : nullptr, accept);
  }
  void TaxEdit4Exit() { ConfirmChange(false); }
  void tedDOBExit() {
    ConfirmChange(true);
    // Read after the confirmation, so the text checked and stored is what the box holds once the
    // user has answered.
    const std::string text = tedDOB->ValueText();
    if (InvalidDateText(text)) return;
    // AgeAtDate is given the end of the tax year but no birth date, so the new date must be in
    // field 27 before the age is asked for. The message about being under 18 is a notice and does
    // not stop the user.
    SetFieldStr(27, text);
    if (AgeAtDate(EndTaxYearDate()) < 18) ShowInfo("Check if Date of Birth is OK. The age is less than 18");
  }

  // Marks the screen as not to be left, then explains why. A hidden control is not given the
  // focus. It returns nothing, which is what allows LeaveCheck to write "return Refuse(...)" and
  // stop at the first problem.
  void Refuse(const char* message, QWidget* focus) {
    ScreenValid = false;
    ShowInfo(message);
    if (focus && focus->isVisible()) focus->setFocus();
  }
  void LeaveCheck() {
    // Going back skips every check below, including the confirmation, so a half-filled screen can
    // be left that way.
    if (LeavingBack()) return;
    const std::string tfn = TrimBlanks(TaxEdit4->ValueText());
    // A lone zero counts as no number, the same as an empty box.
    if (tfn.empty() || tfn == "0") return Refuse("Tax File Number must be entered before continuing", TaxEdit4);
    if (cmbSex->currentIndex() < 0) return Refuse("Please Select either Male or Female", cmbSex);
    if (TrimBlanks(FamilyName->ValueText()).empty()) return Refuse("Family name must be entered", FamilyName);
    const std::string dobText = tedDOB->ValueText();
    if (NoDateTyped(dobText)) return Refuse("Date of Birth must be entered", tedDOB);
    // A date that parses is compared with the end of the year first, so a future date gets its own
    // message. Text that does not parse skips that test and gets the general one. The limits
    // themselves pass: 1 January 1880 is accepted and 31 December 1879 is not, and a birth on the
    // last day of the tax year is accepted.
    const auto dob = dates::TryStrToDate(TrimBlanks(dobText));
    if (dob && *dob > EndTaxYearDate()) return Refuse("Date of Birth cannot be later than end of year", tedDOB);
    if (!dob || *dob < dates::EncodeDate(1880, 1, 1)) {
      return Refuse("Check Date of Birth. Date of Birth entered is invalid.", tedDOB);
    }
    // Looks at the hidden boxes rather than the list, since they hold the answer.
    if (EditionCode == 1 && !ResidentYes->isChecked() && !ResidentNo->isChecked()) {
      return Refuse("Residency question must be answered", ComboBox1);
    }
    // Comes last, so the user is asked to confirm only once the other entries have passed.
    if (!ConfirmChange(true)) ScreenValid = false;
  }

  QComboBox* TitleComboBox1 = nullptr;
  QComboBox* cmbSex = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QLabel* ResidencyLabel = nullptr;
  QCheckBox* ResidentYes = nullptr;
  QCheckBox* ResidentNo = nullptr;
  TTaxEdit* FamilyName = nullptr;
  TTaxEdit* FirstName = nullptr;
  TTaxEdit* OtherNames = nullptr;
  TTaxEdit* TaxEdit4 = nullptr;
  TTaxEdit* tedDOB = nullptr;
  TTextLbl* TextLbl4 = nullptr;
  QWidget* Last = nullptr;
  std::string TitleTyped;
};

// ---- 202 change of name ----

class TWelcome06c : public TDetailsScreen {
 public:
  explicit TWelcome06c(QWidget* owner) : TDetailsScreen(owner, "Change of Name") {
    TScreenBuilder b(this);
    Heading(b, {"<S12;T1>Has your family name changed since your last notice of assessment?<.>", "",
                "If it has, type the family name shown on your last notice of assessment. If it has not, leave the "
                "box blank and click Next."});
    b.gap(10);
    FormerName = b.amount(384, "Family name on your last notice:", ntNone, 250);
    FormerName->setObjectName("TaxEdit1");
    FormerName->SetMaxLength(30);
    FormerName->SetValidChars(kNameChars);
  }
  void FormShow() override {
    AnswerHandler = [this](QObject*) {
      // The box itself is the yes or no: blanks alone tick field 9 for an unchanged name, and
      // other text ticks field 10.
      if (TrimBlanks(FormerName->ValueText()).empty()) SetFieldChecked(9);
      else SetFieldChecked(10);
      UnmarkForReview(GetReviewKey());
      ++InterviewSubScreen;
    };
  }
  TTaxEdit* FormerName = nullptr;
};

// ---- 203 postal address ----

// The six address controls of a screen, from line 1 to the country.
struct TAddressControls {
  // The order matches the field numbers: slot i belongs to the first field plus i. Copying the
  // postal address to the home address depends on this. The state list is in slot 3 and also in
  // State, which keeps its combo box type.
  std::array<QWidget*, 6> Controls{};
  QComboBox* State = nullptr;
};

// Takes six fields in a row from firstField, so 11 gives 11 to 16 and 21 gives 21 to 26, and six
// rows of the screen. y is a copy, so the caller must move its own row down. Callers pass a member
// of the screen as typed, so the type-ahead buffer lasts as long as the screen.
TAddressControls AddAddress(TScreenBuilder& b, int firstField, int y, std::string* typed) {
  TAddressControls a;
  a.Controls[0] = TextBox(b, y, firstField, "Address line 1:", 38, 300, kAddressChars);
  a.Controls[1] = TextBox(b, y += kRowHeight, firstField + 1, "Address line 2:", 38, 300, kAddressChars);
  a.Controls[2] = TextBox(b, y += kRowHeight, firstField + 2, "Suburb or town:", 27, 220, kAddressChars);
  a.State = b.at(10, y += kRowHeight).combo(firstField + 3, "State:", kStates, 3, 80);
  a.Controls[3] = a.State;
  auto* postcode = b.at(10, y += kRowHeight).amount(firstField + 4, "Postcode:", ntPCode, 60);
  postcode->SetMaxLength(4);
  a.Controls[4] = postcode;
  a.Controls[5] = TextBox(b, y += kRowHeight, firstField + 5, "Country (leave blank for Australia):", 20, 180,
                          kAddressChars);
  AttachComboTypeAhead(a.State, typed);
  return a;
}

class TWelcome06d : public TDetailsScreen {
 public:
  // Serves two uses with one set of controls: a step of the interview, and a correction requested
  // during verification. FormShow decides which one applies.
  explicit TWelcome06d(QWidget* owner) : TDetailsScreen(owner, "Current Postal Address") {
    TScreenBuilder b(this);
    TextLbl1 = Heading(b, {"<s1><S12;T1>What is your current postal address?<.>",
                           "<s1>Fiscora sends your notice of assessment and any letters to this address.", ";",
                           "<s2><S12;T1>Check your postal address<.>",
                           "<s2>Correct your postal address if needed, then click Continue Verification to go back."});
    int y = 60;
    Address = AddAddress(b, 11, y, &StateTyped);
    // Steps over the six address rows: 60 + 6 * 32 = 252.
    y += 6 * kRowHeight;
    cbxAddressChanged = b.at(10, y).check(18, "My postal address has changed since my last tax return", 450);
    cbxAddressChanged->setObjectName("cbxAddressChanged");
    y += kRowHeight;
    PhoneLabel = new QLabel("Daytime phone number (area code, number):", this);
    PhoneLabel->setObjectName("PhoneLabel");
    PhoneLabel->setGeometry(10, y + 3, 300, 18);
    auto* area = b.at(320, y).amount(28, "", ntPhone, 50);
    area->SetMaxLength(4);
    auto* phone = b.at(380, y).amount(29, "", ntPhone, 150);
    phone->SetMaxLength(15);
    y += kRowHeight;
    auto* emailLabel = new QLabel("E-mail address (optional):", this);
    emailLabel->setGeometry(10, y + 3, 300, 18);
    // Made without the builder and so tied to no field: FormShow loads it from field 1489 and
    // EmailCheck writes it back.
    edtEmail = new TTaxEdit(this);
    edtEmail->setObjectName("edtEmail");
    edtEmail->SetMaxLength(76);
    edtEmail->setGeometry(320, y, 295, 24);
    y += kRowHeight + 8;
    BtnVerification = new QPushButton("Continue &Verification", this);
    BtnVerification->setObjectName("BtnVerification");
    BtnVerification->setGeometry(10, y, 180, 28);
    BtnVerification->hide();
    QObject::connect(cbxAddressChanged, &QCheckBox::clicked, this, [this](bool) { cbxAddressChangedClick(); });
    QObject::connect(BtnVerification, &QPushButton::clicked, this, [this] { BtnVerificationClick(); });
  }

  void FormShow() override {
    // Field 1333 marks a visit from verification. The frame's buttons are then hidden, leaving
    // Continue Verification as the way on. They belong to the frame and not to this screen, so a
    // normal visit has to show them again.
    const bool detour = FieldChecked(1333);
    if (FrameWnd) {
      for (QPushButton* button : {FrameWnd->BtnNext, FrameWnd->BtnPrev, FrameWnd->BtnCancel}) button->setVisible(!detour);
      if (detour) FrameWnd->HideNavigatorFrame();
      else FrameWnd->ShowNavigatorFrame();
    }
    BtnVerification->setVisible(detour);
    TextLbl1->SetCurrentSection(detour ? 2 : 1);
    edtEmail->SetValueText(GetFieldStr(1489));
    if (ScreenReaderMode()) PhoneLabel->setFocusPolicy(Qt::NoFocus);
    AnswerHandler = [this](QObject*) {
      // Run again on Next so that field 17 or 18 is set even if the user did not touch the check
      // box.
      cbxAddressChangedClick();
      UnmarkForReview(GetReviewKey());
      ++InterviewSubScreen;
    };
    LeaveCheckHandler = [this](QObject*, bool&) { EmailCheck(); };
  }

  void cbxAddressChangedClick() { SetFieldChecked(cbxAddressChanged->isChecked() ? 18 : 17); }

  void EmailCheck() {
    // Clears a refusal left from an earlier attempt. Going back returns before anything is stored,
    // so an address typed just before is not kept.
    ScreenValid = true;
    if (LeavingBack()) return;
    const std::string email = edtEmail->ValueText();
    if (TrimBlanks(email).empty() || ValidEmailAddress(email)) {
      // A blank box is stored too, which is how an earlier address is removed. While the frame is
      // closing or saving, the entry passes but field 1489 is left alone.
      if (!FrameWnd || (!FrameWnd->Closing && !FrameWnd->Saving)) SetFieldStr(1489, email);
      return;
    }
    ShowInfo("Please enter a valid e-mail address in the form name@domain, for example jane.citizen@example.com.au."
             "\r\n\r\nIf you do not have an e-mail address, leave the box blank.");
    edtEmail->setFocus();
    ScreenValid = false;
  }

  void BtnVerificationClick() {
    // Cleared before the jump, because a later visit would otherwise still show the verification
    // layout; this includes the fallback to 203 below.
    SetFieldUnchecked(1333);
    LeaveCheckHandler = nullptr;  // the e-mail typed on this visit is neither checked nor kept
    // The sending screen names itself in DepreciationCallerScreenId.
    int back = DepreciationCallerScreenId;
    if (back == 0) back = 203;  // nowhere to go back to: the screen shows again with its own buttons
    // A screen id is the section times 100 plus the sub-screen: 203 gives section 2, sub-screen 3.
    GotoScreen(back / 100, back % 100);
  }

  TTextLbl* TextLbl1 = nullptr;
  TAddressControls Address;
  QCheckBox* cbxAddressChanged = nullptr;
  QLabel* PhoneLabel = nullptr;
  TTaxEdit* edtEmail = nullptr;
  QPushButton* BtnVerification = nullptr;
  std::string StateTyped;
};

// ---- 204 home address ----

class TWelcome06f : public TDetailsScreen {
 public:
  explicit TWelcome06f(QWidget* owner) : TDetailsScreen(owner, "Home Address") {
    TScreenBuilder b(this);
    Heading(b, {"<S12;T1>What is your home address?<.>", "The address where you live, if it is not a post office box."});
    CurrentPostal = b.at(10, 60).check(961, "Use Current Postal Address?", 300);
    CurrentPostal->setObjectName("CurrentPostal");
    Address = AddAddress(b, 21, 60 + kRowHeight, &StateTyped);
    QObject::connect(CurrentPostal, &QCheckBox::clicked, this, [this](bool) { CurrentPostalClick(); });
  }
  void FormShow() override {
    // Applied on every showing, so a postal address changed since the last visit is copied afresh
    // and the boxes are locked or open to match the tick.
    CurrentPostalClick();
    AnswerHandler = [this](QObject*) {
      UnmarkForReview(GetReviewKey());
      // The comparison below reads fields, not controls, so what was typed has to be saved first;
      // otherwise the old home address would be compared.
      if (FrameWnd) FrameWnd->SaveScreen();
      bool same = true;
      // All six parts must match exactly. A home postcode of 2601 against a postal 2600 is enough
      // to tick field 20 instead of 19.
      for (int i = 0; i < 6; ++i) same = same && FieldAsText(11 + i) == FieldAsText(21 + i);
      SetFieldChecked(same ? 19 : 20);
      ++InterviewSubScreen;
    };
  }
  // Copies the postal address into the controls and locks them. Taking the tick off only unlocks
  // them: the copied text stays as a starting point for editing.
  void CurrentPostalClick() {
    const bool use = CurrentPostal->isChecked();
    if (use) {
      for (int i = 0; i < 6; ++i) {
        const std::string text = FieldAsText(11 + i);
        // The state is the one slot that is not a text box, so the cast fails there and the list
        // is set by its text. A state not in the list gives -1, which leaves nothing selected.
        if (auto* e = dynamic_cast<TTaxEdit*>(Address.Controls[static_cast<std::size_t>(i)])) {
          e->SetValueText(text);
        } else {
          Address.State->setCurrentIndex(Address.State->findText(ToQt(text)));
        }
      }
      SetFieldChecked(19);
    }
    for (QWidget* w : Address.Controls) w->setEnabled(!use);
  }
  QCheckBox* CurrentPostal = nullptr;
  TAddressControls Address;
  std::string StateTyped;
};

// The lambda keeps the pointer and not a copy of the text, so name must outlive the registration.
// String literals do; a temporary string's c_str() would not.
template <class T>
void Register(const char* name) {
  RegisterScreenClass(name, [name](QWidget* owner) { return CreateScreen<T>(owner, name); });
}

}  // namespace personaldetails_cpp

// A new screen class in this group needs its own line here, under the name by which it is to be
// created.
void RegisterPersonalDetailsScreens() {
  using namespace personaldetails_cpp;
  Register<TWelcome06a>("TWelcome06a");
  Register<TWelcome06c>("TWelcome06c");
  Register<TWelcome06d>("TWelcome06d");
  Register<TWelcome06f>("TWelcome06f");
}

}  // namespace ovix::shell
