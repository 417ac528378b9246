// The password screen of the pre-fill wizard (319, 6319). In section 3 its Download button
// fetches every pre-fill source in one request and writes the new data into the return;
// in section 63 it takes the password for the Medicare statement, which the Medicare card
// screen sends. The password is held in memory only for the request that needs it.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "lodgment/PayloadCipher.h"
#include "lodgment/ServerCommunication.h"
#include "lodgment/screens/LodgmentScreenKit.h"
#include "platform/qt/QtText.h"
#include "prefill/PrefillDownload.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/Identifiers.h"
#include "store/InterviewState.h"
#include "store/TextVariables.h"
#include "store/Utilities.h"
#include "store/Worksheets.h"

namespace ovix::shell {

namespace prefillpassword_cpp {

constexpr int kMedicareSection = 63;
constexpr int kVerification = 11;
constexpr int kMedicareCard = 23;

const std::vector<std::string> kIdentityText = {
    "<s1>Your identity details that go with the request for your Medicare financial tax statement:", "<s1>",
    "<s1><AR;X150>TAX FILE NUMBER:<AL;X170;T1;V1><.>", "<s1><AR;X150>NAME:<AL;X170;T1;V9998> <V9999><.>",
    "<s1><AR;X150>DATE OF BIRTH:<AL;X170;T1;V9997><.>",
    "<s5><S12;T1>Your password<.>", "<s5>",
    "<s5>Enter the password the Fiscora gave you when you verified your identity, then click <T1>Download<.>.",
    "<s5>Ovix downloads the data the Fiscora holds for you and writes what is new into your return.",
    "<s5>You can review everything it wrote before you lodge."};
const std::vector<std::string> kRequestText = {
    "<s1>Click <T1>Next<.> to go on to your Medicare card details.",
    "<s5><AR;X150>TAX FILE NUMBER:<AL;X170;T1;V1><.>", "<s5><AR;X150>NAME:<AL;X170;T1;V9998> <V9999><.>",
    "<s5><AR;X150>DATE OF BIRTH:<AL;X170;T1;V9997><.>"};
const std::vector<std::string> kPasswordAdvice = {
    "<s1>Your password has 16 characters: the digits 0 to 9 and the letters A to F.",
    "<s3>Your password has 16 characters: the digits 0 to 9 and the letters A to F.",
    "<s3>Lost your password? Click <T1>New Password<.> to verify your identity again."};
const std::vector<std::string> kPrivacyNote = {
    "Only your own Medicare financial tax statement, and the statements of your dependants under 18 on the",
    "same Medicare card, can be downloaded."};

// The tags of the identity texts.
void IdentityTag(TTextLbl*, int tag, std::string& text) {
  switch (tag) {
    case 1:
    case 27:
    case 1471:
    case 1472:
    case 1474: text = EscapeMarkup(FieldAsText(tag)); break;
    case 9997: text = EscapeMarkup(VerificationBirthDateText()); break;
    case 9998: text = EscapeMarkup(FieldAsText(2169)); break;
    case 9999: text = EscapeMarkup(VerificationFamilyName()); break;
    default: text.clear();
  }
}

class THICAutoScrJ : public TLodgmentScreen, public PrefillDownloadScreen {
 public:
  explicit THICAutoScrJ(QWidget* owner)
      : TLodgmentScreen(owner, "Enter your password", false, false, true, true) {
    medicare_ = InterviewSection == kMedicareSection;
    if (!medicare_) Caption = "Your password";
    // A transfer's child row exists before the download can fill it.
    if (GetFieldStr(1494) == "Transfer") {
      LoadWorksheetRow(18, 1);
      SaveWorksheetRow(18, 1);
    }
    TScreenBuilder b(this);
    TextLbl1 = b.text(kIdentityText);
    TextLbl1->setObjectName("TextLbl1");
    TextLbl1->OnScreenTag = IdentityTag;
    ShowSection(b, TextLbl1, medicare_ ? 1 : 5);
    TextLbl2 = b.text(kRequestText);
    TextLbl2->setObjectName("TextLbl2");
    TextLbl2->OnScreenTag = IdentityTag;
    ShowSection(b, TextLbl2, medicare_ ? 1 : 5);
    b.gap(8);
    edtPIC = AddPasswordBox(b, static_cast<int>(PrefillPasswordLength));
    b.gap(6);
    lblPasswordAdvice = b.text(kPasswordAdvice);
    lblPasswordAdvice->setObjectName("lblPasswordAdvice");
    ShowSection(b, lblPasswordAdvice, medicare_ ? 1 : 3);
    b.gap(6);
    btnLodge = AddButton(b, "btnLodge", "&Download", 200);
    btnNewPassword = AddButton(b, "btnNewPassword", "N&ew Password", 200);
    b.gap(8);
    progress.Build(b, this, "Data Download in progress - Please wait for confirmation of Data Download");
    b.gap(8);
    AttentionTextLbl = b.note(tlkAttention, kPrivacyNote);
    AttentionTextLbl->setObjectName("AttentionTextLbl");
    QObject::connect(btnLodge, &QPushButton::clicked, this, [this] { btnLodgeClick(); });
    QObject::connect(btnNewPassword, &QPushButton::clicked, this, [] {
      LeaveCheckHandler = nullptr;
      PostShowScreen(InterviewSection, kVerification);
    });
  }

  void FormShow() override {
    ShowAsLodgmentScreen();
    SetNavigationEnabled(true);
    ShowProgress(false);
    SetProgress(0);
    // The session's password is shown and kept as it is, unless the screen was asked to
    // take another one.
    ShowPassword(edtPIC, LodgmentPassword, GetFieldStr(2155) != "True" && !LodgmentPassword.empty(),
                 medicare_ ? "Next" : "Download");
    if (medicare_) {
      if (FrameWnd) FrameWnd->BtnNext->show();
      AttentionTextLbl->show();
      btnLodge->hide();
      LeaveCheckHandler = [this](QObject*, bool&) { CheckPassword(); };
      AnswerHandler = [this](QObject*) { PasswordEntered(); };
    } else {
      if (FrameWnd) FrameWnd->BtnNext->hide();
      AttentionTextLbl->hide();
      btnLodge->show();
    }
  }

  // Section 63: Next keeps a whole password for the Medicare card screen's request. One the
  // leave check refuses is not kept: the taxpayer stays here, or leaves without a request.
  void PasswordEntered() {
    InterviewSubScreen = kMedicareCard;
    lodgment::WipeSecret(MedicareDownloadPassword);
    std::string typed = platform::qt::FromQt(edtPIC->text());
    if (PasswordLongEnough(typed)) MedicareDownloadPassword = UpperCase(typed);
    lodgment::WipeSecret(typed);
  }

  // Section 63: a password too short keeps the screen; leaving forgets the session's
  // password and empties the box.
  void CheckPassword() {
    const bool moving = FrameWnd && (FrameWnd->NavigatingBack || FrameWnd->Jumping);
    const std::string typed = platform::qt::FromQt(edtPIC->text());
    ScreenValid = moving || PasswordLongEnough(typed);
    if (!ScreenValid) {
      ShowMessageBox(typed.empty() ? PrefillPasswordMissingMessage : PrefillPasswordInvalidMessage, mtError, cbOK);
      FocusPassword();
      return;
    }
    lodgment::WipeSecret(LodgmentPassword);
    edtPIC->clear();
  }

  void btnLodgeClick() {
    std::string typed = edtPIC->isReadOnly() ? std::string() : platform::qt::FromQt(edtPIC->text());
    LastResult = DownloadAll(*this, typed);
    lodgment::WipeSecret(typed);
    if (LastResult.subScreen == 0) return;
    LeaveCheckHandler = nullptr;
    PostShowScreen(PrefillSection, LastResult.subScreen);
  }

  // The download's view of the screen.
  void SetNavigationEnabled(bool enabled) override { TScreenOnlineStep().SetNavigationEnabled(enabled); }
  void ShowProgress(bool shown) override { progress.Show(shown); }
  void SetProgress(int percent) override { progress.Set(percent); }
  void FocusPassword() override {
    if (edtPIC->isVisible() && edtPIC->isEnabled()) edtPIC->setFocus();
  }

  TTextLbl* TextLbl1 = nullptr;
  TTextLbl* TextLbl2 = nullptr;
  TTextLbl* lblPasswordAdvice = nullptr;
  TTextLbl* AttentionTextLbl = nullptr;
  QLineEdit* edtPIC = nullptr;
  QPushButton* btnLodge = nullptr;
  QPushButton* btnNewPassword = nullptr;
  TDownloadBar progress;
  PrefillResult LastResult;

 private:
  bool medicare_ = false;
};

}  // namespace prefillpassword_cpp

void RegisterPrefillPasswordScreen() {
  RegisterScreenClass("THICAutoScrJ", [](QWidget* owner) {
    return CreateScreen<prefillpassword_cpp::THICAutoScrJ>(owner, "THICAutoScrJ");
  });
  // The baby bonus screens write a downloaded claim through the pre-populator.
  InstallBabyBonusPrePopulation();
}

}  // namespace ovix::shell
