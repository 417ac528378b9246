/*
 * Collects a first-time or prior lodger's details, checks them and registers them with the
 * Fiscora. FormShow fills the boxes, puts back what a detour interrupted and installs two
 * handlers: the answer handler notes who sent the answer and steps the sub-screen on, and the
 * leave handler runs LeaveCheck. LeaveCheck calls the derived form's FormChecks, StoreFields and
 * Details in that order, then RunRegistration; a failure restores the verification fields and
 * keeps the screen. Entries survive a detour in one static record, outside the form. A derived
 * constructor must call AddCommonControls, because the shared methods use its controls unchecked.
 */
#pragma once
// The first-time and prior lodger registration forms: the lodgment road's (8207, 8208, and
// 313 and 314 of the pre-fill wizard) and the Medicare branch's own (6313, 6314), which name
// some controls apart and differ in a few details. Every move is relative to the form's own
// number, so one class serves every section.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "lodgment/Verification.h"
#include "lodgment/screens/LodgmentScreenKit.h"
#include "platform/qt/QtText.h"
#include "shell/ComboTypeAhead.h"
#include "shell/FrameWnd.h"
#include "shell/TextLbl.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/FormHelpers.h"
#include "store/IncomeYear.h"
#include "store/InterviewState.h"
#include "store/OpenReturnState.h"
#include "store/Utilities.h"

namespace ovix::shell::registrationforms {

using platform::qt::FromQt;
using platform::qt::ToQt;

constexpr const char* kFamilyMissing = "Family name must be entered";
constexpr const char* kAreaWithoutPhone = "If Area code is entered, then a phone number must also be entered.";
constexpr const char* kPhoneWithoutArea = "If phone number is entered, then an area code must also be entered.";
constexpr const char* kEmailInvalid =
    "Please enter a valid e-mail address, in the form name@domain (for example jo.citizen@example.com.au).\r\n"
    "If you do not have an e-mail address, leave the field blank.";
constexpr const char* kAddressIncomplete =
    "Address details missing or incomplete. Please click on 'Postal Address Details' to enter or correct your postal "
    "address details.";
constexpr const char* kFullNameMissing = "Name must be entered as shown on your Notice of Assessment";
constexpr const char* kFirstNameMissing = "Confirm given name must be entered as shown on your Notice of Assessment";
constexpr const char* kIssueDateMissing = "Date of Issue must be entered as shown on your Notice of Assessment";
constexpr const char* kIssueDateTooLate =
    "The date you have entered is after the Ovix software version date.\r\n"
    "You will not be able to lodge your return using Ovix 2007 if the Notice of Assessment\r\n"
    "you are using issued after the Ovix software version date.";
constexpr const char* kSequenceInvalid = "Sequence Number must be entered as shown on your Notice of Assessment";
constexpr const char* kFirstNameMismatch =
    "The First name you have entered does not match your First name as shown on the\r\n"
    "Notice of Assessment you are using to verify your identity. Only the First name is\r\n"
    "required - see the example on the verification screen. You must correct this before\r\n"
    "you can verify your identity with the Fiscora.";

constexpr const char* kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};

// Keeps spaces at the ends, unlike Trimmed, which the emptiness checks and the stored values use.
inline std::string Text(const QLineEdit* e) { return FromQt(e->text()); }
inline std::string Trimmed(const QLineEdit* e) { return FromQt(e->text().trimmed()); }

// True when the navigator, not one of the interview window's buttons, sent the answer.
inline bool NavigatorSent(QObject* sender) {
  // With no sender or no interview window the answer counts as a button's, so LeaveCheck still
  // makes its checks.
  if (!sender || !FrameWnd) return false;
  return sender != FrameWnd->BtnNext && sender != FrameWnd->BtnYes && sender != FrameWnd->BtnNo &&
         sender != FrameWnd->BtnDecide;
}

inline QLineEdit* NamedEdit(TScreenBuilder& b, const char* name, const char* caption, int maxLength, const char* pattern,
                     int width = 250) {
  QLineEdit* e = b.edit(0, caption, width);
  e->setObjectName(name);
  e->setMaxLength(maxLength);
  // The validator matches the whole text, so the patterns need no anchors. Those used here end in
  // "*" and accept an empty box; whether a box may stay empty is for FormChecks to say. A null
  // pattern accepts any characters up to the length.
  if (pattern) e->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), e));
  return e;
}

inline QComboBox* NamedCombo(TChildForm* form, TScreenBuilder& b, const char* name, const std::vector<std::string>& items,
                      int width) {
  auto* c = new QComboBox(form);
  c->setObjectName(name);
  for (const auto& item : items) c->addItem(ToQt(item));
  // Qt selects the first item added to an empty list. Clearing that leaves index -1, by which
  // TitleCode and the date check know that nothing was chosen.
  c->setCurrentIndex(-1);
  AttachComboTypeAhead(c);
  b.control(c, 0, bkCombo, 24);
  c->resize(width, 24);
  return c;
}


// What was typed on a registration form when a detour (the postal address, the change of
// number or date of birth) took the taxpayer away from it: each box's text and each list's
// choice by the control's name, beside what the form had filled them with. Kept for this
// session only, for the form's screen and the tax file number of the return.
struct TTypedEntries {
  // RestoreTypedEntries compares this with the current screen; zero is the value an emptied record
  // goes back to.
  int screenId = 0;
  std::string taxFileNumber;
  // The starting texts, kept so that a box the detour has refilled can be told from one it left
  // alone.
  std::map<QString, QString> filled;
  std::map<QString, QString> typed;
};
// There is one record for all the forms, so a new detour overwrites what an earlier one kept.
inline TTypedEntries& KeptTypedEntries() {
  static TTypedEntries kept;
  return kept;
}

// ---- The registration forms (8207, 8208 and their copies in other sections) ----

class TRegistrationForm : public TLodgmentScreen {
 public:
  TRegistrationForm(QWidget* owner, const char* caption) : TLodgmentScreen(owner, caption, false, false, true, true) {
    resize(DesignWidth, DesignHeight);
  }

  // Call it after the form's own controls are placed: it continues below them and then records
  // where everything ends. The length of the e-mail box is the caller's, 76 for the first-time
  // form and 80 for the prior one.
  void AddCommonControls(TScreenBuilder& b, int emailLength) {
    edContactCode = NamedEdit(b, "edContactCode", "Contact phone: area code", 4, "[0-9]*", 60);
    edContactPhone = NamedEdit(b, "edContactPhone", "Phone number", 15, "[0-9]*", 150);
    edEmail = NamedEdit(b, "edEmail", "E-mail address", emailLength, nullptr, 300);
    b.gap(6);
    FieldText(b, {"Tax file number: <T1><V1><.>   Date of birth: <T1><V27><.>"});
    btnChangeDOBTFN = AddButton(b, "btnChangeDOBTFN", "", 100);
    Button1 = AddButton(b, "Button1", "&Postal Address Details", 200);
    // Stays hidden until ContactChecks finds the postal address incomplete.
    Button1->hide();
    ConnectingText = b.text({"<T1>Connecting to the Fiscora to register your details. Please wait.<.>"});
    ConnectingText->setObjectName("ConnectingText");
    ConnectingText->hide();
    QObject::connect(btnChangeDOBTFN, &QPushButton::clicked, this, [this] {
      // The entries are read before the click posts the move, while the boxes still hold what was
      // typed.
      KeepTypedEntries();
      btnChangeDOBTFNClick();
    });
    QObject::connect(Button1, &QPushButton::clicked, this, [this] {
      KeepTypedEntries();
      Button1Click();
    });
    FormBottom = b.y();
  }

  static void btnChangeDOBTFNClick() {
    // Without this the detour would run LeaveCheck, which could refuse to leave a half-filled form
    // or register it.
    LeaveCheckHandler = nullptr;
    const int s = InterviewSection;
    // The screen that changes the number and birth date has a different place in different
    // sections: 66 in section 79, 25 in sections 3, 8, 13, 28 and 63, and 21 in the others, such
    // as 82.
    const int sub = s == 79 ? 66 : (s == 3 || s == 8 || s == 13 || s == 28 || s == 63) ? 25 : 21;
    PostShowScreen(s, sub);
  }

  static void Button1Click() {
    SetFieldChecked(1333);
    // Notes this form's screen number before the move to section 2 is posted.
    DepreciationCallerScreenId = InterviewScreenId;
    LeaveCheckHandler = nullptr;
    PostShowScreen(2, 3);
  }

  void FormShow() override {
    ShowAsLodgmentScreen();
    TScreenOnlineStep().SetNavigationEnabled(true);
    ConnectingText->hide();
    // The kept verification fields are used only when there are some and they are not from a
    // previous verification; otherwise the form starts from the return's own fields.
    if (!HasVerificationDetails() || HasPreviousVerification()) FillFromReturn();
    else FillFromKept();
    // Taken before the typed entries come back. Taken later, it would hold typed text as if the
    // form had filled it in, and the comparison after the next detour would go wrong.
    filled_ = Entries();
    RestoreTypedEntries();
    AnswerHandler = [this](QObject* sender) {
      navigatorSent_ = NavigatorSent(sender);
      // Steps to the following sub-screen; a successful registration adds its offset on top of
      // this.
      ++InterviewSubScreen;
    };
    // The handler's own bool is not used: LeaveCheck reports through ScreenValid. Both handlers
    // hold `this`, so they must not be called once the form is gone.
    LeaveCheckHandler = [this](QObject*, bool&) { LeaveCheck(); };
  }

  // The boxes' texts and the lists' choices (as their index), by the control's name.
  std::map<QString, QString> Entries() const {
    std::map<QString, QString> entries;
    for (QLineEdit* e : findChildren<QLineEdit*>()) {
      // An editable list has a line edit inside it, which is skipped here because the list is
      // recorded as a whole below. Controls without a name cannot be found again and are left out.
      if (!e->objectName().isEmpty() && !qobject_cast<QComboBox*>(e->parentWidget())) entries[e->objectName()] = e->text();
    }
    for (QComboBox* c : findChildren<QComboBox*>()) {
      // The index is kept as text, so "no choice" travels as "-1" and comes back through toInt.
      if (!c->objectName().isEmpty()) entries[c->objectName()] = QString::number(c->currentIndex());
    }
    return entries;
  }
  void KeepTypedEntries() const {
    // The values follow the order of the fields in TTypedEntries; reordering that struct would mix
    // up the two maps without a compile error.
    KeptTypedEntries() = {InterviewScreenId, GetFieldStr(1), filled_, Entries()};
  }
  // Back from a detour: what was typed comes back, except where the detour changed what
  // the form fills a box with (a phone typed on the address screen).
  void RestoreTypedEntries() {
    TTypedEntries& kept = KeptTypedEntries();
    // A record that belongs to another screen is left in place for that screen.
    if (kept.screenId != InterviewScreenId) return;
    // Taking the record empties it, so it is used once at most, even when the next test drops it.
    const TTypedEntries entries = std::exchange(kept, TTypedEntries{});
    // If the detour changed the tax file number, what was typed belongs to the old number and is
    // not put back.
    if (entries.taxFileNumber != GetFieldStr(1)) return;
    for (const auto& [name, typed] : entries.typed) {
      const auto before = entries.filled.find(name);
      const auto now = filled_.find(name);
      // Say a phone box was filled empty and "123" was typed. If the form fills it empty again,
      // "123" returns; if it now fills "456", the box keeps "456".
      if (before == entries.filled.end() || now == filled_.end() || before->second != now->second) continue;
      if (auto* edit = findChild<QLineEdit*>(name)) edit->setText(typed);
      else if (auto* list = findChild<QComboBox*>(name)) list->setCurrentIndex(typed.toInt());
    }
  }

  // Keeps the screen (clears ScreenValid) with a box on the first failing check.
  bool Refuse(const char* message, QWidget* focus) {
    // Always returns false, so a check can report, move the focus and fail in a single return
    // statement.
    ScreenValid = false;
    ShowInfo(message);
    if (focus) focus->setFocus();
    return false;
  }

  bool ContactChecks() {
    // Area code and phone number go together: both empty or both filled pass, one alone is
    // refused. The e-mail address may be empty and is tested only when given.
    const bool area = !Trimmed(edContactCode).empty();
    const bool phone = !Trimmed(edContactPhone).empty();
    if (area && !phone) return Refuse(kAreaWithoutPhone, edContactCode);
    if (phone && !area) return Refuse(kPhoneWithoutArea, edContactCode);
    const std::string email = Trimmed(edEmail);
    if (!email.empty() && !ValidEmailAddress(email)) return Refuse(kEmailInvalid, edEmail);
    if (!PostalAddressComplete()) {
      // The address is not edited on this form, so the button that leads to it is shown before
      // Refuse moves the focus there.
      Button1->show();
      return Refuse(kAddressIncomplete, Button1);
    }
    return true;
  }

  void LeaveCheck() {
    // Clears a refusal from an earlier attempt; from here on only a failed check or registration
    // sets it to false.
    ScreenValid = true;
    // Moving by the navigator, going back, saving and closing all leave the form without checks,
    // without storing and without registering.
    if (navigatorSent_ || (FrameWnd && (FrameWnd->NavigatingBack || FrameWnd->Saving || FrameWnd->Closing))) return;
    if (!FormChecks()) return;
    // The old values must be saved before StoreFields overwrites them, or
    // RestoreVerificationFields would have nothing earlier to bring back.
    SaveVerificationFields();
    StoreFields();
    TRegistrationDetails details = Details();
    TScreenOnlineStep step(ConnectingText);
    // RunRegistration fills this in when the next screen is not simply the following one.
    int offset = 0;
    if (RunRegistration(step, details, offset)) {
      // The answer handler has already added one: from sub-screen 7 with an offset of 2 the
      // interview goes to 7 + 1 + 2 = 10.
      InterviewSubScreen += offset;
    } else {
      RestoreVerificationFields();
      ScreenValid = false;
    }
  }

  // An implementation returns false only after Refuse, or a check built on it, has shown the
  // reason and marked the screen invalid.
  virtual bool FormChecks() = 0;
  virtual void StoreFields() = 0;
  // Called after StoreFields; both forms here read the boxes, which still hold what was checked.
  virtual TRegistrationDetails Details() const = 0;
  // Fills from the return's own fields, whereas FillFromKept reads back what StoreFields wrote. A
  // box added to a form needs a line in each of them and in StoreFields.
  virtual void FillFromReturn() = 0;
  virtual void FillFromKept() = 0;

  // The callers choose the phone's source: 28 and 29 from the return, 1487 and 1488 from the kept
  // details. The e-mail address comes from 1489 either way.
  void FillContact(int area, int phone) {
    edContactCode->setText(ToQt(GetFieldStr(area)));
    edContactPhone->setText(ToQt(GetFieldStr(phone)));
    edEmail->setText(ToQt(GetFieldStr(1489)));
  }
  void StoreContact() {
    // The birth date and tax file number are copied from the return beside the contact details, so
    // the verification fields record the values in force at this attempt.
    SetFieldStr(1474, GetFieldStr(27));
    SetFieldStr(1475, GetFieldStr(1));
    SetFieldStr(1487, Trimmed(edContactCode));
    SetFieldStr(1488, Trimmed(edContactPhone));
    SetFieldStr(1489, Trimmed(edEmail));
  }
  void DetailsContact(TRegistrationDetails& d) const {
    d.areaCode = Trimmed(edContactCode);
    d.phone = Trimmed(edContactPhone);
    d.email = Trimmed(edEmail);
  }

  QLineEdit* edContactCode = nullptr;
  QLineEdit* edContactPhone = nullptr;
  QLineEdit* edEmail = nullptr;
  QPushButton* btnChangeDOBTFN = nullptr;
  QPushButton* Button1 = nullptr;
  TTextLbl* ConnectingText = nullptr;
  // Where the form's own controls end (design pixels down the screen).
  int FormBottom = 0;

 private:
  // Written by the answer handler and read by LeaveCheck; it keeps its value until the next
  // answer.
  bool navigatorSent_ = false;
  // What the form filled its boxes with when it showed.
  std::map<QString, QString> filled_;
};

// The hyphen stands last in the set and so means itself, not a range. "O'Brien-Smith" is accepted,
// an accented letter is not.
constexpr const char* kNameChars = "[A-Za-z0-9' -]*";

// The form for someone lodging for the first time, which gives the name in parts. Of its own boxes
// only the family name is compulsory; title, given and other names may stay empty.
class TLodgeScrD : public TRegistrationForm {
 public:
  explicit TLodgeScrD(QWidget* owner) : TRegistrationForm(owner, "First Time Lodger - Verification Form") {
    TScreenBuilder b(this);
    b.text({"<S12;T1>First Time Lodger - Verification Form<.>",
            "Enter your details as the Fiscora knows them, then click <T1>Next<.> to receive your password."});
    std::vector<std::string> titles;
    // The list's index is later handed to TitleAt and set from TitleIndexOf, so the items must
    // keep the order those two use.
    FillTitleList(titles, true);
    b.label("Title");
    TitleComboBox1 = NamedCombo(this, b, "TitleComboBox1", titles, 250);
    edFamily = NamedEdit(b, "edFamily", "Family name", 30, kNameChars);
    edGiven = NamedEdit(b, "edGiven", "Given name", 15, kNameChars);
    edOther = NamedEdit(b, "edOther", "Other given names", 30, kNameChars);
    AddCommonControls(b, 76);
    btnChangeDOBTFN->setText("&Change");
  }
  bool FormChecks() override {
    if (Trimmed(edFamily).empty()) return Refuse(kFamilyMissing, edFamily);
    return ContactChecks();
  }
  // The fields store the title's abbreviation, while Details sends the text shown in the list. No
  // choice gives an empty code.
  std::string TitleCode() const {
    return TitleComboBox1->currentIndex() < 0 ? std::string() : TitleAt(TitleComboBox1->currentIndex()).Abbreviation;
  }
  void StoreFields() override {
    // Field 2169 holds the first name for both forms. Field 1472 differs: the given name here, the
    // full name on the prior lodger's form.
    SetFieldStr(2169, Trimmed(edGiven));
    SetFieldStr(1485, TitleCode());
    SetFieldStr(1471, Trimmed(edFamily));
    SetFieldStr(1472, Trimmed(edGiven));
    SetFieldStr(1473, Trimmed(edOther));
    const std::string birth = GetFieldStr(27);
    // Takes the year out of dd/mm/yyyy: from "05/11/1960" the four characters from index 6 are
    // "1960". A date shorter than ten characters stores an empty year.
    SetFieldStr(1486, birth.size() >= 10 ? birth.substr(6, 4) : std::string());
    StoreContact();
  }
  TRegistrationDetails Details() const override {
    TRegistrationDetails d;
    // Marks the registration as a first-time one; the prior lodger's form sends 'R'.
    d.type = 'F';
    d.title = FromQt(TitleComboBox1->currentText());
    d.givenName = Trimmed(edGiven);
    d.otherGivenName = Trimmed(edOther);
    d.familyName = Trimmed(edFamily);
    DetailsContact(d);
    return d;
  }
  void FillFromReturn() override {
    FillContact(28, 29);
    TitleComboBox1->setCurrentIndex(TitleIndexOf(GetFieldStr(6)));
    edFamily->setText(ToQt(GetFieldStr(7)));
    edGiven->setText(ToQt(GetFieldStr(576)));
    edOther->setText(ToQt(GetFieldStr(577)));
  }
  void FillFromKept() override {
    FillContact(1487, 1488);
    TitleComboBox1->setCurrentIndex(TitleIndexOf(GetFieldStr(1485)));
    edFamily->setText(ToQt(GetFieldStr(1471)));
    edGiven->setText(ToQt(GetFieldStr(1472)));
    edOther->setText(ToQt(GetFieldStr(1473)));
  }
  QComboBox* TitleComboBox1 = nullptr;
  QLineEdit* edFamily = nullptr;
  QLineEdit* edGiven = nullptr;
  QLineEdit* edOther = nullptr;
};

// The form for someone who has lodged before, who proves it with details from a notice of
// assessment: the full name, date of issue and sequence number. The first name is asked for
// separately and compared with the full name.
class TLodgeScrE : public TRegistrationForm {
 public:
  explicit TLodgeScrE(QWidget* owner) : TRegistrationForm(owner, "Prior Lodger - Verification Form") {
    TScreenBuilder b(this);
    b.text({"<S12;T1>Prior Lodger - Verification Form<.>",
            "Enter the details exactly as they are on your last Notice of Assessment."});
    edName = NamedEdit(b, "edName", "Full name, with title, as on the notice", 75, nullptr, 300);
    edCfmGiven = NamedEdit(b, "edCfmGiven", "First name only (for example JO)", 75, nullptr, 200);
    std::vector<std::string> days, months, years;
    // Days are padded to two digits, "01" to "31", in order, so a day's index is the day less one.
    for (int d = 1; d <= 31; ++d) days.push_back((d < 10 ? "0" : "") + std::to_string(d));
    months.assign(std::begin(kMonths), std::end(kMonths));
    for (int y = FirstNoticeYear; y <= TaxYear; ++y) years.push_back(YearText(y));
    // The date of issue in one row, as the other answers: its caption on the left, then the
    // day, month and year, each titled above its list. Each list is heard with the question
    // it answers ("Date of issue of your notice of assessment: day"), not by its title alone.
    const int top = b.y();
    const QString question = QStringLiteral("Date of issue of your notice of assessment");
    auto* caption = new QLabel(question, this);
    caption->setGeometry(10, top + 21, 305, 18);
    const struct {
      const char* title;
      const char* name;
      const std::vector<std::string>* items;
      int x, width;
      // Points at the form's own member, so that the loop below can create each list and store it
      // there.
      QComboBox** box;
    } parts[] = {{"Day", "DateComboBox1", &days, 320, 60, &DateComboBox1},
                 {"Month", "MthComboBox1", &months, 386, 120, &MthComboBox1},
                 {"Year", "YearComboBox1", &years, 512, 80, &YearComboBox1}};
    for (const auto& part : parts) {
      auto* title = new QLabel(part.title, this);
      title->setGeometry(part.x, top, part.width, 16);
      // Moves the builder to the list's own column, 18 pixels below its title. The columns leave 6
      // pixels between lists: 320 + 60 + 6 = 386, and 386 + 120 + 6 = 512.
      b.at(part.x, top + 18);
      *part.box = NamedCombo(this, b, part.name, *part.items, part.width);
      (*part.box)->setAccessibleName(question + QStringLiteral(": ") + QString::fromLatin1(part.title).toLower());
      // The list must exist before it can be the title's buddy, so this comes after NamedCombo.
      title->setBuddy(*part.box);
    }
    edJobNo = NamedEdit(b, "edJobNo", "Sequence number: first 6 digits", 6, "[0-9]*", 80);
    edSeqNo = NamedEdit(b, "edSeqNo", "last 3 digits", 3, "[0-9]*", 50);
    AddCommonControls(b, 80);
    btnChangeDOBTFN->setText("Change");
  }
  // Joins the three choices, for example "05/March/2007", and lets NormalizeMonthNameDate turn
  // them into the form that is stored and sent. FormChecks makes sure that all three lists have a
  // choice before it calls this.
  std::string IssueDateText() const {
    return NormalizeMonthNameDate(FromQt(DateComboBox1->currentText()) + "/" + FromQt(MthComboBox1->currentText()) +
                                  "/" + FromQt(YearComboBox1->currentText()));
  }
  bool FormChecks() override {
    if (Trimmed(edName).empty()) return Refuse(kFullNameMissing, edName);
    if (Trimmed(edCfmGiven).empty()) return Refuse(kFirstNameMissing, edCfmGiven);
    if (DateComboBox1->currentIndex() < 0 || MthComboBox1->currentIndex() < 0 || YearComboBox1->currentIndex() < 0)
      return Refuse(kIssueDateMissing, DateComboBox1);
    // Three valid choices need not make a date: 31 February gives none and is refused with the
    // same message as a missing one.
    const auto issued = dates::TryStrToDate(IssueDateText());
    if (!issued) return Refuse(kIssueDateMissing, DateComboBox1);
    // A notice issued on the last accepted day itself passes; only a later one is refused.
    if (*issued > dates::StrToDateDef(EndTaxYearText, 0)) return Refuse(kIssueDateTooLate, DateComboBox1);
    // The box limits the length to six, so this refuses a number that is too short; the
    // three-digit part is treated alike.
    if (Trimmed(edJobNo).size() != 6) return Refuse(kSequenceInvalid, edJobNo);
    if (Trimmed(edSeqNo).size() != 3) return Refuse(kSequenceInvalid, edSeqNo);
    if (!ContactChecks()) return false;
    // Compared last, when both names are known to be filled and the contact details have passed,
    // so a gap elsewhere is reported before a mismatch.
    if (!FirstNameMatches(Text(edName), Text(edCfmGiven))) return Refuse(kFirstNameMismatch, edCfmGiven);
    return true;
  }
  void StoreFields() override {
    SetFieldStr(1472, Trimmed(edName));
    SetFieldStr(2169, Trimmed(edCfmGiven));
    SetFieldStr(1483, Trimmed(edJobNo));
    SetFieldStr(1476, Trimmed(edSeqNo));
    SetFieldStr(1477, IssueDateText());
    StoreContact();
  }
  TRegistrationDetails Details() const override {
    TRegistrationDetails d;
    d.type = 'R';
    d.fullName = Trimmed(edName);
    d.sequenceFirst6 = Trimmed(edJobNo);
    d.sequenceLast3 = Trimmed(edSeqNo);
    d.noticeDate = IssueDateText();
    DetailsContact(d);
    return d;
  }
  // The return supplies the names and contact details. The date of issue and sequence number are
  // not filled here, and the taxpayer enters them from the notice.
  void FillFromReturn() override {
    edEmail->setText(ToQt(GetFieldStr(1489)));
    edCfmGiven->setText(ToQt(GetFieldStr(2169)));
    edName->setText(ToQt(TaxpayerFullName()));
    edCfmGiven->setText(ToQt(GetFieldStr(576)));
    edContactCode->setText(ToQt(GetFieldStr(28)));
    edContactPhone->setText(ToQt(GetFieldStr(29)));
  }
  void FillFromKept() override {
    edName->setText(ToQt(GetFieldStr(1472)));
    edCfmGiven->setText(ToQt(GetFieldStr(2169)));
    const std::string issued = GetFieldStr(1477);
    // An empty or unreadable stored date leaves the three lists as they are, without a choice on a
    // new form.
    if (const auto serial = dates::TryStrToDate(issued)) {
      const auto ymd = dates::DecodeDate(*serial);
      // Lists count from zero, so 5 March selects index 4 for the day and 2 for the month. The
      // year is looked up by its text, and one outside the list gives -1, no choice.
      DateComboBox1->setCurrentIndex(ymd.day - 1);
      MthComboBox1->setCurrentIndex(ymd.month - 1);
      YearComboBox1->setCurrentIndex(YearComboBox1->findText(QString::number(ymd.year)));
    }
    edJobNo->setText(ToQt(GetFieldStr(1483)));
    edSeqNo->setText(ToQt(GetFieldStr(1476)));
    FillContact(1487, 1488);
  }
  QLineEdit* edName = nullptr;
  QLineEdit* edCfmGiven = nullptr;
  QComboBox* DateComboBox1 = nullptr;
  QComboBox* MthComboBox1 = nullptr;
  QComboBox* YearComboBox1 = nullptr;
  QLineEdit* edJobNo = nullptr;
  QLineEdit* edSeqNo = nullptr;
};

}  // namespace ovix::shell::registrationforms
