// Proving the taxpayer's identity: the verification of the tax file number, and the
// first-time and prior lodger forms that register for a lodgment password
// (RegistrationForms.h). The forms also serve the pre-fill and the baby bonus completion:
// every move is relative to the form's own number.
#include "lodgment/Verification.h"
#include "lodgment/screens/LodgmentScreenKit.h"
#include "lodgment/screens/RegistrationForms.h"
#include "shell/FrameWnd.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TextLbl.h"
#include "store/InterviewState.h"

namespace ovix::shell {

namespace verificationscreens_cpp {

using namespace registrationforms;

// ---- Verification (8205) ----

class TLodgeScrB : public TLodgmentScreen {
 public:
  explicit TLodgeScrB(QWidget* owner) : TLodgmentScreen(owner, "Verification", false, false, true, true, 616) {
    TScreenBuilder b(this);
    b.text({"<S12;T1>Verification<.>", "",
            "Before you lodge for the first time, the Fiscora checks your tax file number and",
            "whether you have lodged electronically before.", "", "Click <T1>Next<.> to connect to the Fiscora."});
    b.gap(20);
    ConnectingText = b.text({"<T1>Connecting to the Fiscora to check your tax file number.<.>",
                             "Please wait until the next screen appears."});
    ConnectingText->setObjectName("ConnectingText");
  }
  void FormShow() override {
    ShowAsLodgmentScreen();
    TScreenOnlineStep().SetNavigationEnabled(true);
    ConnectingText->hide();
    AnswerHandler = [this](QObject* sender) {
      if (NavigatorSent(sender)) return;
      TScreenOnlineStep step(ConnectingText);
      InterviewSubScreen += RunVerification(step);
    };
  }
  TTextLbl* ConnectingText = nullptr;
};

}  // namespace verificationscreens_cpp

void RegisterVerificationScreens() {
  using namespace verificationscreens_cpp;
  RegisterScreenClass("TLodgeScrB", [](QWidget* owner) { return CreateScreen<TLodgeScrB>(owner, "TLodgeScrB"); });
  RegisterScreenClass("TLodgeScrD", [](QWidget* owner) { return CreateScreen<TLodgeScrD>(owner, "TLodgeScrD"); });
  RegisterScreenClass("TLodgeScrE", [](QWidget* owner) { return CreateScreen<TLodgeScrE>(owner, "TLodgeScrE"); });
}

}  // namespace ovix::shell
