// The screen that closes the interview, before the tax estimate and the checks.
#include <QPushButton>

#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TextLbl.h"

namespace ovix::shell {

namespace endofinterview_cpp {

// A label draws each line as it stands: the lines are cut to fit the screen.
constexpr const char* kCompletionText[] = {
    "<S12;T1>You have completed the interview.<.>",
    "",
    "Click <T1>Next<.> to see an estimate of your assessment for the year ended 30 June <@TaxYear>.",
    "Ovix then checks your return for errors and for anything you may have left out.",
};

constexpr const char* kLeaveText[] = {
    "<T1>Want to stop for now?<.>",
    "Click <T1>Close<.> to leave Ovix. Your work is saved, and when you open the file",
    "again Ovix takes you back to where you left off.",
};

class TEndIntrScr : public TChildForm {
 public:
  explicit TEndIntrScr(QWidget* owner) : TChildForm(owner) {
    Caption = "Other Items";
    HelpContext = 177;
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    TScreenBuilder b(this);
    TextLbl3 = b.text({std::begin(kCompletionText), std::end(kCompletionText)});
    TextLbl3->setObjectName("TextLbl3");
    b.gap(16);
    YBLbl = b.note(tlkAttention, {std::begin(kLeaveText), std::end(kLeaveText)});
    YBLbl->setObjectName("YBLbl");
  }
  void FormShow() override {
    if (FrameWnd) FrameWnd->BtnIntHelp->hide();
  }
  TTextLbl* TextLbl3 = nullptr;
  TTextLbl* YBLbl = nullptr;
};

}  // namespace endofinterview_cpp

void RegisterEndOfInterviewScreens() {
  RegisterScreenClass("TEndIntrScr", [](QWidget* owner) {
    return CreateScreen<endofinterview_cpp::TEndIntrScr>(owner, "TEndIntrScr");
  });
}

}  // namespace ovix::shell
