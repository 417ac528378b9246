// The Medicare card screen (6323), the last step of the Medicare branch of the pre-fill
// wizard: the taxpayer's Medicare card number and Individual Reference Number, the IRNs of
// dependants under 18 on the same card, and the Download button that fetches the Medicare
// financial tax statement into the medical expenses table.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <array>

#include "lodgment/PayloadCipher.h"
#include "lodgment/ServerCommunication.h"
#include "lodgment/screens/LodgmentScreenKit.h"
#include "platform/qt/QtText.h"
#include "prefill/MedicareStatement.h"
#include "shell/FrameWnd.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "store/Identifiers.h"
#include "store/InterviewState.h"

namespace ovix::shell {

namespace medicarecard_cpp {

// Drives the last step before the Medicare statement is fetched. Edits to either text box decide
// whether Download is enabled, and leaving the IRN box decides which dependant boxes can be
// ticked. Download validates the entries again, asks for confirmation when dependants are ticked,
// then hands the request to DownloadMedicareStatement, which reports back through the three
// overridden screen methods. The sub screen number it returns decides whether the taxpayer stays,
// gets this screen reset or moves on. The password is not entered here: it arrives in the shared
// MedicareDownloadPassword, which must be filled before Download is clicked.
constexpr int kIrnBoxes = 9;
// This screen's own number within its section (63 and 23 make 6323); a download result that
// carries it means staying here.
constexpr int kCardScreenSub = 23;

class TfmHIC_SupVerMedicare : public TLodgmentScreen, public MedicareDownloadScreen {
 public:
  explicit TfmHIC_SupVerMedicare(QWidget* owner)
      : TLodgmentScreen(owner, "Medicare card details", false, false, false, true, 457) {
    SetAutoTabOrder(false);
    TScreenBuilder b(this);
    b.text({"<S12;T1>Medicare card details<.>", "",
            "Enter your Medicare card number and your Individual Reference Number (IRN), then click "
            "<T1>Download<.>."});
    b.gap(4);
    b.note(tlkAttention,
           {"By entering a Medicare card number and an IRN you declare that you are the person they identify, and that "
            "you agree to Medicare Australia giving the Fiscora your Medicare financial tax statement for your tax "
            "return."});
    b.gap(8);
    edtMedicare = b.amount(0, "Medicare card number", ntMedicare, 140);
    edtMedicare->setObjectName("edtMedicare");
    edtPrimaryIRN = b.amount(0, "Your Individual Reference Number (IRN)", ntNone, 30);
    edtPrimaryIRN->setObjectName("edtPrimaryIRN");
    edtPrimaryIRN->SetValidChars("0..9");
    edtPrimaryIRN->SetMaxLength(1);
    // Set before textChanged is connected below, so edtMedicareChange does not run while btnLodge
    // is still null.
    edtPrimaryIRN->setText("1");
    b.gap(8);
    b.label("The IRNs of your dependants under 18 on the same card whose statements are to come with yours:");
    const int row = b.y();
    // All boxes share the row read before the loop. The 66 step leaves 4 between boxes 62 wide:
    // IRN 1 starts at 10, IRN 2 at 76 and IRN 9 at 538.
    for (int i = 0; i < kIrnBoxes; ++i) {
      b.at(10 + 66 * i, row);
      QCheckBox* box = b.check(0, "IRN " + std::to_string(i + 1), 62);
      box->setObjectName(QString("chkbxIRN%1").arg(i + 1));
      IRNBoxes[static_cast<std::size_t>(i)] = box;
    }
    // Matches the preset own IRN of 1; edtPrimaryIRNExit takes over once the taxpayer leaves that
    // box.
    chkbxIRN1()->setEnabled(false);
    b.gap(6);
    lblIRNinfo = b.text({"<s1>Your IRN is the number printed to the left of your name on your Medicare card. Tick only "
                         "the IRNs of",
                         "<s1>dependants under 18: the statement of a person aged 18 or older cannot come with yours."});
    lblIRNinfo->setObjectName("lblIRNinfo");
    b.gap(8);
    btnLodge = AddButton(b, "btnLodge", "&Download", 160);
    btnLodge->setEnabled(false);
    b.gap(8);
    progress.Build(b, this, "Auto-completion in progress - Please wait for confirmation of auto-completion");

    for (TTaxEdit* e : {edtMedicare, edtPrimaryIRN})
      QObject::connect(e, &QLineEdit::textChanged, this, [this] { edtMedicareChange(); });
    // Runs on leaving the box, not on each keystroke, so ticks are not lost while the digit is
    // being replaced.
    edtPrimaryIRN->OnExit = [this] { edtPrimaryIRNExit(); };
    QObject::connect(btnLodge, &QPushButton::clicked, this, [this] { btnLodgeClick(); });
  }

  // Leaving by Prev or Close does not pass through the wipe in DownloadStatement, so the
  // destructor wipes the password too.
  ~TfmHIC_SupVerMedicare() override { lodgment::WipeSecret(MedicareDownloadPassword); }

  // Also called by DownloadStatement to reset the screen after a result of 23, so it must stay
  // repeatable. It leaves the entered card number, IRN and ticks alone.
  void FormShow() override {
    SetAutoTabOrder(false);
    if (FrameWnd) {
      FrameWnd->BtnNext->setEnabled(true);
      FrameWnd->BtnNext->hide();
      FrameWnd->BtnPrev->setEnabled(true);
      FrameWnd->BtnCancel->setEnabled(true);
    }
    ShowAsLodgmentScreen();
    // Hidden first: the bar is set back without painting it.
    ShowProgress(false);
    SetProgress(0);
    lblIRNinfo->SetCurrentSection(1);
    // The screen is left with Download, Prev or Close.
    AnswerHandler = nullptr;
    // The password screen points both handlers at lambdas that capture itself; clearing them keeps
    // its password check from running here.
    LeaveCheckHandler = nullptr;
  }

  std::string CardText() const { return platform::qt::FromQt(edtMedicare->text()); }
  int PrimaryIRN() const { return PrimaryIRNOf(platform::qt::FromQt(edtPrimaryIRN->text())); }
  // Only governs the button; DownloadStatement repeats the card and IRN checks and does not rely
  // on it.
  bool CanDownload() const { return CanDownloadStatement(Trim(CardText()), platform::qt::FromQt(edtPrimaryIRN->text())); }

  // Lists the ticked IRNs in ascending order, separated by commas: boxes 2 and 4 give "2,4", no
  // ticks give an empty string.
  std::string CheckedIRNs() const {
    std::string out;
    ForEachIRNBox([&out](QCheckBox* box, int n) {
      if (!box->isChecked()) return;
      if (!out.empty()) out += ',';
      out += std::to_string(n);
    });
    return out;
  }

  void edtMedicareChange() { btnLodge->setEnabled(CanDownload()); }

  // The box of the taxpayer's own IRN cannot be ticked.
  void edtPrimaryIRNExit() {
    // With an own IRN of 3, box 3 is unticked and disabled and the other eight are enabled.
    // Changing it to 5 frees box 3 again but does not restore its tick. A value outside 1 to 9
    // matches no box, so all nine are enabled.
    const int own = PrimaryIRN();
    ForEachIRNBox([own](QCheckBox* box, int n) { EnableIRNBox(box, n != own); });
  }

  void btnLodgeClick() { DownloadStatement(); }

  // Each check returns before anything is requested, in the order card, IRN, consent for
  // dependants. The first two put the focus on the box to correct.
  void DownloadStatement() {
    const std::string card = Trim(CardText());
    if (card.empty() || !IsValidMedicareNumber(card)) {
      QApplication::beep();
      AppMessageDlg(InvalidMedicareCardMessage, mtError, mbsOK);
      edtMedicare->setFocus();
      return;
    }
    const int irn = PrimaryIRN();
    // The box accepts the digit 0, which is no IRN, so the range is tested here.
    if (irn < 1 || irn > 9) {
      AppMessageDlg(InvalidIRNMessage, mtError, mbsOK);
      edtPrimaryIRN->setFocus();
      return;
    }
    const std::string dependants = CheckedIRNs();
    // The warning appears only when a dependant is ticked; any answer but OK abandons the download
    // and keeps the entries.
    if (!dependants.empty() && AppMessageDlg(DependantIRNWarning, mtWarning, mbsOKCancel) != platform::MsgResult::OK)
      return;

    // The screen passes itself as the download's view, so navigation and the progress bar are
    // driven from inside this call.
    const MedicareDownloadResult r = DownloadMedicareStatement(
        *this, {card, platform::qt::FromQt(edtPrimaryIRN->text()), dependants}, MedicareDownloadPassword);
    // Zero means no move: the screen stays as the download left it, and the password is not wiped
    // here.
    if (r.subScreen == 0) return;
    if (r.subScreen == kCardScreenSub) {
      // The ticked IRNs may not come: the taxpayer corrects them here.
      FormShow();
      return;
    }
    // Reached only when moving to another screen. The wipe comes after the early returns so that a
    // retry from this screen does not lose the password here.
    lodgment::WipeSecret(MedicareDownloadPassword);
    SetNavigationEnabled(true);
    // Dropped before the move is posted, so no leave check can hold it up.
    LeaveCheckHandler = nullptr;
    PostShowScreen(InterviewSection, r.subScreen);
  }

  // The download's view of the screen.
  void SetNavigationEnabled(bool enabled) override { TScreenOnlineStep().SetNavigationEnabled(enabled); }
  void ShowProgress(bool shown) override { progress.Show(shown); }
  void SetProgress(int percent) override { progress.Set(percent); }

  template <class F>
  void ForEachIRNBox(F&& f) const {
    for (int i = 0; i < kIrnBoxes; ++i) f(IRNBoxes[static_cast<std::size_t>(i)], i + 1);
  }
  static void EnableIRNBox(QCheckBox* box, bool enabled) {
    // The tick must go as well as the enabled state: CheckedIRNs looks only at isChecked, so a
    // disabled box left ticked would still be sent.
    if (!enabled) box->setChecked(false);
    box->setEnabled(enabled);
  }
  QCheckBox* chkbxIRN1() const { return IRNBoxes[0]; }

  TTaxEdit* edtMedicare = nullptr;
  TTaxEdit* edtPrimaryIRN = nullptr;
  // Index i holds the box for IRN i + 1. The entries are null until the constructor's loop has
  // filled them.
  std::array<QCheckBox*, kIrnBoxes> IRNBoxes{};
  QPushButton* btnLodge = nullptr;
  TDownloadBar progress;
  TTextLbl* lblIRNinfo = nullptr;
};

}  // namespace medicarecard_cpp

void RegisterMedicareCardScreen() {
  RegisterScreenClass("TfmHIC_SupVerMedicare", [](QWidget* owner) {
    return CreateScreen<medicarecard_cpp::TfmHIC_SupVerMedicare>(owner, "TfmHIC_SupVerMedicare");
  });
}

}  // namespace ovix::shell
