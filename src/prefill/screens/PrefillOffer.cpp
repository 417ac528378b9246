// The first screen of the pre-fill wizard: in section 3 the offer to pre-fill the return
// (screen 310, where the getting-started chain ends), in section 63 the offer to download
// the Medicare financial tax statement (screen 6310). Yes goes on to the verification of
// the taxpayer's identity; No goes back to the return.
#include <QPushButton>

#include "lodgment/ServerCommunication.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/MarkupWrap.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/Identifiers.h"
#include "store/InterviewState.h"
#include "store/Utilities.h"

namespace ovix::shell {

namespace prefilloffer_cpp {

// Shows one of two offers from a single class and turns the answer into the next sub screen. The
// constructor reads the current section once and fixes the variant; FormShow then installs an
// answer handler that routes to the method for that variant. Both methods reset the server
// session, choose the destination from stored fields and post WM_SHOWSCREEN to the frame window.
constexpr int kPrefillSection = 3;

class THICAutoScrA : public TChildForm {
 public:
  explicit THICAutoScrA(QWidget* owner) : TChildForm(owner) {
    // Any section other than 3 gives the Medicare variant. InterviewSection must therefore be set
    // before the screen is created; changing it later does not switch the texts.
    prefill_ = InterviewSection == kPrefillSection;
    Caption = prefill_ ? "Pre-filling" : "Medicare financial tax statement";
    HelpContext = prefill_ ? 582 : 457;
    ShowYesButton = ShowNoButton = ShowCloseButton = true;
    TScreenBuilder b(this);
    TextLbl2 = b.text({});
    TextLbl2->setObjectName("TextLbl2");
    // One label holds both offers: lines marked s1 are the Medicare text, lines marked s8 the
    // pre-filling text. SetCurrentSection below picks one.
    TextLbl2->SetText(WrapMarkupLines(
        {"<s1><T1>Do you wish to verify your identity now and have your Medicare financial tax statement",
         "<s1>information downloaded into your interview?<.>", "<s1>",
         "<s1>The statement lists the Medicare services you paid for in the year, for the net medical expenses tax "
         "offset.",
         "<s8><S12;T1>Pre-filling your return<.>", "<s8>",
         "<s8>Fiscora can download into your return the details it holds for the year: Centrelink, education and "
         "veterans' affairs payments, child care benefit details, interest from your bank accounts, dividends from "
         "your shares, distributions from managed funds and baby bonus details.",
         "<s8>", "<s8>You first verify your identity; Ovix then downloads the details and shows you what it added.",
         "<s8>", "<s8><T1>Do you want to pre-fill your tax return?<.>"},
        597));
    TextLbl2->SetCurrentSection(prefill_ ? 8 : 1);
    // The section is chosen and laid out before the height is read, because the note goes 12 below
    // the label: a label at 10 with height 200 puts it at 222.
    TextLbl2->Relayout();
    b.at(10, TextLbl2->y() + TextLbl2->height() + 12);
    lblInfoBox = b.note(tlkAttention, {"Services that were bulk-billed do not appear on the statement: you paid "
                                       "nothing for them."});
    lblInfoBox->setObjectName("lblInfoBox");
  }
  void FormShow() override {
    lblInfoBox->setVisible(!prefill_);
    if (prefill_ && FrameWnd) FrameWnd->BtnIntHelp->hide();
    AnswerHandler = [this](QObject* sender) {
      // Both answer methods use FrameWnd unchecked, so this test has to stay ahead of them.
      if (!FrameWnd) return;
      if (prefill_) PrefillChildFormYesNoClick(sender);
      else HICChildFormYesNoClick(sender);
    };
  }
  // Any sender but BtnYes counts as No. For Yes, an earlier download takes precedence over the
  // test of field 1481.
  void PrefillChildFormYesNoClick(QObject* sender) {
    ScreenValid = true;
    ResetServerSession();
    if (sender != FrameWnd->BtnYes) {
      ReturnFromPrefill();
    } else if (HasPreviousDownload()) {
      InterviewSubScreen = 26;
    } else {
      InterviewSubScreen = Trim(GetFieldStr(1481)).empty() ? 11 : 18;
    }
    PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
  }
  void HICChildFormYesNoClick(QObject* sender) {
    ScreenValid = true;
    ResetServerSession();
    if (sender == FrameWnd->BtnYes) {
      // Needs two fields where the pre-filling offer needs one: 2169, which the password screen
      // prints as part of the name, must be filled too. With 1481 filled and 2169 only blanks,
      // Trim leaves it empty and the result is 11.
      InterviewSubScreen = !Trim(GetFieldStr(1481)).empty() && !Trim(GetFieldStr(2169)).empty() ? 18 : 11;
    } else {
      InterviewSubScreen = 2;
      SetFieldInt(2118, 2);
    }
    // The message carries no screen number, so InterviewSubScreen must be set before it is posted.
    PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
  }
  TTextLbl* TextLbl2 = nullptr;
  TTextLbl* lblInfoBox = nullptr;

 private:
  bool prefill_ = true;
};

}  // namespace prefilloffer_cpp

void RegisterPrefillOfferScreen() {
  RegisterScreenClass("THICAutoScrA", [](QWidget* owner) {
    return CreateScreen<prefilloffer_cpp::THICAutoScrA>(owner, "THICAutoScrA");
  });
}

}  // namespace ovix::shell
