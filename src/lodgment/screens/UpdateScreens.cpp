// The screens that bring the program up to date from the maker's download site: the offer
// to check at the start of the interview (51), the notice that the lodgment service has
// reported an update (52), the check and download itself (50) and the screen that says
// the update has not been installed (53).
#include <QPushButton>

#include "lodgment/screens/LodgmentScreenKit.h"
#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TextLbl.h"
#include "store/InterviewState.h"

namespace ovix::shell {

namespace updatescreens_cpp {

constexpr const char* kUpdateCaption = "Updates to Ovix";
constexpr int kUpdateHelp = 85;

// The interview-help button, and Prev for screen-reader users.
void ShowUpdateButtons() {
  if (!FrameWnd) return;
  FrameWnd->BtnIntHelp->show();
  if (ScreenReaderMode()) {
    FrameWnd->BtnPrev->setEnabled(true);
    FrameWnd->BtnPrev->show();
  }
}

// ---- The offer to check (51) ----

class TAutoUpdate : public TLodgmentScreen {
 public:
  explicit TAutoUpdate(QWidget* owner)
      : TLodgmentScreen(owner, kUpdateCaption, false, false, true, false, kUpdateHelp) {
    TScreenBuilder b(this);
    b.text({"<S12;T1>Updates to Ovix<.>", "",
            "Changes to the tax rules and corrections to Ovix may have been published since your copy of Ovix "
            "was made. Ovix can check the Fiscora website for updates and install them for you.",
            "", "You need a connection to the Internet to check for updates.", "",
            "Click <T1>Check for updates<.> to check now.", "Click <T1>Next<.> to continue without checking."});
    b.gap(10);
    CheckButton = AddButton(b, "btnCheckForUpdates", "Check for &updates");
    QObject::connect(CheckButton, &QPushButton::clicked, this, [] { PostShowScreen(0, 50); });
  }
  void FormShow() override {
    ShowUpdateButtons();
    AnswerHandler = [](QObject*) { GotoScreenId(0); };
  }
  QPushButton* CheckButton = nullptr;
};

template <class T>
void Register(const char* name) {
  RegisterScreenClass(name, [name](QWidget* owner) { return CreateScreen<T>(owner, name); });
}

}  // namespace updatescreens_cpp

void RegisterUpdateScreens() {
  using namespace updatescreens_cpp;
  Register<TAutoUpdate>("TAutoUpdate");
}

}  // namespace ovix::shell
