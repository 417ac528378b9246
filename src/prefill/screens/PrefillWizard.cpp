// The pre-fill wizard: the chain of screens through which the taxpayer proves their
// identity to Fiscora before data is downloaded into the return. Each screen serves two
// sections and reads its section when it is made: section 3 pre-fills the return (310 to
// 326), section 63 downloads the Medicare financial tax statement for the medical
// expenses offset (6310 to 6325). The registration forms (313, 314) are the lodgment's,
// the password and download screen (319, 6319) and the download status screens (324, 326)
// have files of their own.
#include <QLineEdit>
#include <QPushButton>

#include "lodgment/ServerCommunication.h"
#include "lodgment/Verification.h"
#include "lodgment/screens/LodgmentScreenKit.h"
#include "platform/qt/QtText.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/MarkupWrap.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TextLbl.h"
#include "shell/WindowUtilities.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/InterviewState.h"
#include "store/ServerReplies.h"
#include "store/TextVariables.h"
#include "store/Utilities.h"

namespace ovix::shell {

namespace prefillwizard_cpp {

// Both sections number their steps alike, so a screen moves by changing InterviewSubScreen alone:
// sub-screen 11 is 311 in section 3 and 6311 in section 63. Relative steps such as += 1 rely on
// the order of the screens, so renumbering one means checking each handler that adds or subtracts.
constexpr int kPrefillSection = 3;
constexpr int kMedicareSection = 63;
// Sub-screens of the wizard, the same in both sections.
constexpr int kVerification = 11, kChangeNumber = 25, kPreviousDownload = 26;
// The medical expenses offset's screen the Medicare branch returns to (6302).
constexpr int kMedicalExpenses = 2;

bool Medicare() { return InterviewSection == kMedicareSection; }

// What @DownloadReportName says on the verification and lock-out screens.
const char* VerificationReportName() {
  return Medicare() ? "Medicare financial tax statement information" : "pre-population data";
}

// True when the navigator, not one of the interview window's buttons, sent the answer.
bool NavigatorSent(QObject* sender) {
  if (!sender || !FrameWnd) return false;
  return sender != FrameWnd->BtnNext && sender != FrameWnd->BtnPrev && sender != FrameWnd->BtnYes &&
         sender != FrameWnd->BtnNo && sender != FrameWnd->BtnDecide;
}

// A screen of the wizard other than the first: out of the Prev history, no help button.
// The text variable the screen's texts name is set before they are built.
class TWizardScreen : public TLodgmentScreen {
 public:
  TWizardScreen(QWidget* owner, const char* caption, bool yes, bool no, bool next, bool prev, int help = 0)
      : TLodgmentScreen(owner, caption, yes, no, next, prev, help) {}
  // The whole wizard shares this one variable and the last value set stands, so a screen whose
  // text names it sets it again instead of relying on an earlier screen. THICAutoScrM does so in
  // FormShow, where its text is made; the others do it in their constructors.
  static void ReportName(const char* name) { TVariableManager::SetVariable("@DownloadReportName", name); }
};

// ---- A: the offer (310, 6310) ----

class THICAutoScrA : public TChildForm {
 public:
  explicit THICAutoScrA(QWidget* owner) : TChildForm(owner) {
    // Kept as a member so that the note, the help button and the choice of click method follow the
    // section the screen was built for, whatever InterviewSection holds later.
    prefill_ = InterviewSection == kPrefillSection;
    Caption = prefill_ ? "Pre-filling" : "Medicare financial tax statement";
    HelpContext = prefill_ ? 582 : 457;
    ShowYesButton = ShowNoButton = ShowCloseButton = true;
    TScreenBuilder b(this);
    TextLbl2 = b.text({});
    TextLbl2->setObjectName("TextLbl2");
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
    // The label holds both offers and the section picks the lines to show: 8 for pre-filling, 1
    // for the Medicare statement. These numbers belong to the label's markup and are not interview
    // sections.
    TextLbl2->SetCurrentSection(prefill_ ? 8 : 1);
    TextLbl2->Relayout();
    // The height is read after Relayout because the two offers differ in length; read earlier, it
    // would not be that of the chosen text and the note could overlap it.
    b.at(10, TextLbl2->y() + TextLbl2->height() + 12);
    lblInfoBox = b.note(tlkAttention, {"Services that were bulk-billed do not appear on the statement: you paid "
                                       "nothing for them."});
    lblInfoBox->setObjectName("lblInfoBox");
  }
  void FormShow() override {
    lblInfoBox->setVisible(!prefill_);
    if (prefill_ && FrameWnd) FrameWnd->BtnIntHelp->hide();
    // Both click methods read FrameWnd->BtnYes without a test, so a missing window is caught here
    // before either is called.
    AnswerHandler = [this](QObject* sender) {
      if (!FrameWnd) return;
      if (prefill_) PrefillChildFormYesNoClick(sender);
      else HICChildFormYesNoClick(sender);
    };
  }
  void PrefillChildFormYesNoClick(QObject* sender) {
    ScreenValid = true;
    ResetServerSession();
    // Any sender but Yes counts as No. An earlier download is looked for before field 1481, so it
    // wins even when that field is filled. Without one, a filled field leads to 18, the screen for
    // a taxpayer verified before; an empty one, or one of two spaces that Trim reduces to nothing,
    // leads to 11.
    if (sender != FrameWnd->BtnYes) {
      ReturnFromPrefill();
    } else if (HasPreviousDownload()) {
      InterviewSubScreen = kPreviousDownload;
    } else {
      InterviewSubScreen = Trim(GetFieldStr(1481)).empty() ? kVerification : 18;
    }
    PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
  }
  void HICChildFormYesNoClick(QObject* sender) {
    ScreenValid = true;
    ResetServerSession();
    if (sender == FrameWnd->BtnYes) {
      // Both fields must be filled to skip the verification: with 1481 filled and 2169 blank the
      // result is 11, screen 6311. Unlike the pre-fill branch, this one looks for no earlier
      // download.
      InterviewSubScreen = !Trim(GetFieldStr(1481)).empty() && !Trim(GetFieldStr(2169)).empty() ? 18 : kVerification;
    } else {
      // Declining leaves the wizard for 6302 and records the answer as 2 in field 2118; the
      // pre-fill branch leaves through ReturnFromPrefill instead.
      InterviewSubScreen = kMedicalExpenses;
      SetFieldInt(2118, 2);
    }
    PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
  }
  TTextLbl* TextLbl2 = nullptr;
  TTextLbl* lblInfoBox = nullptr;

 private:
  bool prefill_ = true;
};

// ---- B: verification (311, 6311) ----

class THICAutoScrB : public TWizardScreen {
 public:
  explicit THICAutoScrB(QWidget* owner) : TWizardScreen(owner, "Verification", false, false, true, true) {
    ReportName(VerificationReportName());
    TScreenBuilder b(this);
    TextLbl2 = FieldText(
        b, {"<s999;S12;T1>Verification<.>", "<s999>",
            "<s1>Prior to your <@DownloadReportName> being downloaded into your interview, you will need to verify "
            "your identity with the Fiscora.",
            "<s3>Prior to data being pre-filled into your interview, you will need to verify your identity",
            "with the Fiscora.",
            "<s999>",
            "<s999>When you click <T1>Next<.>, Ovix connects to the Fiscora to check that your tax file number is "
            "valid, whether you have lodged a return electronically before and how many times you have verified "
            "your identity.",
            "<s999>", "<s999>Tax file number: <T1><V1><.>", "<s999>Date of birth: <T1><V27><.>"});
    TextLbl2->setObjectName("TextLbl2");
    // Section numbers differ from label to label: 1 is the Medicare wording here, but the pre-fill
    // wording in THICLodgeScrF and THICAutoScrI. Check the tags in the text before copying such a
    // line.
    ShowSection(b, TextLbl2, Medicare() ? 1 : 3);
    b.gap(20);
    TextLbl1 = b.text({"<T1>Connecting to the Fiscora to verify your identity.<.>",
                       "Please wait until the next screen appears."});
    TextLbl1->setObjectName("TextLbl1");
  }
  void FormShow() override {
    ShowAsLodgmentScreen();
    TScreenOnlineStep().SetNavigationEnabled(true);
    TextLbl1->hide();
    SetFieldStr(2155, "False");
    // The section is copied into the handler, so the rule for what counts as an answer stays that
    // of the moment the screen was shown.
    const bool medicare = Medicare();
    AnswerHandler = [this, medicare](QObject* sender) {
      // The sections accept different senders. For Medicare, Next alone starts the verification;
      // in section 3 every sender that NavigatorSent does not report as the navigator does. A null
      // sender is one of these, because NavigatorSent returns false for it.
      if (medicare ? (FrameWnd && sender == FrameWnd->BtnNext) : !NavigatorSent(sender)) VerifyTFN();
    };
  }
  // Moves on to the lock-out, the first-time or prior lodger form or "not on database";
  // stays after an error.
  void VerifyTFN() {
    TScreenOnlineStep step(TextLbl1);
    // The result is an offset from sub-screen 11: 1 gives the lock-out at 12, 4 gives "not on
    // database" at 15, the two registration forms lie between at 13 and 14, and 0 leaves the
    // screen where it is. What RunVerification returns is thus tied to the order of the screens.
    InterviewSubScreen += RunVerification(step, false);
  }
  TTextLbl* TextLbl1 = nullptr;
  TTextLbl* TextLbl2 = nullptr;
};

// ---- C: lock-out (312, 6312) ----

class THICAutoScrC : public TWizardScreen {
 public:
  explicit THICAutoScrC(QWidget* owner) : TWizardScreen(owner, "Security Lock Out", false, false, true, false) {
    ReportName(VerificationReportName());
    TScreenBuilder b(this);
    TextLbl1 = b.text(
        {"<s1><T1>Our records show that you have previously verified your identity and been issued with at",
         "least five passwords.<.>", "",
         "As a security measure and precaution, your access to obtain additional passwords has been locked out.", "",
         "To have your <@DownloadReportName> downloaded, please call the Fiscora help desk, who can",
         "issue your password again.", "", "Click <T1>Next<.> to return to the verification."});
    TextLbl1->setObjectName("TextLbl1");
    ShowSection(b, TextLbl1, 1);
  }
  void FormShow() override {
    ShowAsLodgmentScreen();
    // The sender is not looked at: each answer goes from 12 back to 11.
    AnswerHandler = [](QObject*) { InterviewSubScreen -= 1; };
  }
  TTextLbl* TextLbl1 = nullptr;
};

// ---- F: tax file number not on database (315, 6315) ----

class THICLodgeScrF : public TWizardScreen {
 public:
  explicit THICLodgeScrF(QWidget* owner)
      : TWizardScreen(owner, "Tax file number not on database", true, true, false, false) {
    // The pre-fill wording, tagged s1, does not use the variable, so it is set for the Medicare
    // wording alone.
    if (Medicare()) ReportName("Medicare financial tax statement");
    TScreenBuilder b(this);
    TextLbl2 = b.text(
        {"<s999><AL;T1>Is the tax file number shown below your correct tax file number?<.>", "<s999>",
         "<s999><AL;T1;S12><V1><.>", "<s999>",
         "<s1>The Fiscora could not find this tax file number on its database, so your data cannot be pre-filled",
         "into your return by <V999>.",
         "<s2>The Fiscora could not find this tax file number on its database, so your <@DownloadReportName>",
         "cannot be downloaded by <V999>.",
         "<s999>", "<s999>Click <T1>Yes<.> if the number is correct, to see the other ways to go on.",
         "<s999>Click <T1>No<.> to correct your tax file number or date of birth."});
    TextLbl2->setObjectName("TextLbl2");
    // Tag 999 becomes the program's name and any other number is read as a field, here field 1.
    // The field's text is escaped because the result goes into markup, where an angle bracket in
    // the value would otherwise be taken for the start of a tag.
    TextLbl2->OnScreenTag = [](TTextLbl*, int tag, std::string& text) {
      text = tag == 999 ? std::string("Ovix") : EscapeMarkup(FieldAsText(tag));
    };
    ShowSection(b, TextLbl2, Medicare() ? 2 : 1);
  }
  void FormShow() override {
    ShowAsLodgmentScreen();
    AnswerHandler = [](QObject* sender) {
      // No jumps to the fixed number 25; any other sender, or a missing window, goes from 15 to
      // 16.
      if (FrameWnd && sender == FrameWnd->BtnNo) InterviewSubScreen = kChangeNumber;
      else InterviewSubScreen += 1;
      PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
    };
  }
  TTextLbl* TextLbl2 = nullptr;
};

// ---- G: the other ways (316, 6316) ----

class THICAutoScrG : public TWizardScreen {
 public:
  explicit THICAutoScrG(QWidget* owner)
      : TWizardScreen(owner, "Alternative lodgment options", false, false, true, true) {
    TScreenBuilder b(this);
    TextLbl1 = b.text(
        {"<s1><T1>Your Medicare financial tax statement cannot be downloaded.<.>", "",
         "You can ask Medicare for a printed statement and enter your medical expenses yourself.",
         "Click <T1>Next<.> to go back to the medical expenses offset.",
         "<s5>Our records show that you are not eligible to lodge electronically using Ovix. Click <C12;T4;J320>here<.> for",
         "the other ways to lodge.", "",
         "You can still prepare your return with Ovix, print it, sign it and post it to the Fiscora at:", "",
         "<T1>Fiscora<.>", "<T1>Locked Bag 1936<.>", "<T1>Albury NSW 2640<.>", "",
         "Your details can be entered by hand. Click <T1>Next<.> to go back to your return."});
    TextLbl1->setObjectName("TextLbl1");
    ShowSection(b, TextLbl1, Medicare() ? 1 : 5);
  }
  void FormShow() override {
    ShowAsLodgmentScreen();
    AnswerHandler = [](QObject*) {
      // No download can follow from here, so both sections leave the wizard: Medicare for 6302,
      // pre-filling by the same ReturnFromPrefill call as the No of the first screen.
      if (Medicare()) InterviewSubScreen = kMedicalExpenses;
      else ReturnFromPrefill();
      PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
    };
  }
  TTextLbl* TextLbl1 = nullptr;
};

// ---- H: the password of a new registration (317, 6317) ----

// The password is the session's, held in memory only; this screen is the one place
// where the taxpayer sees it.
class THICLodgeScrH : public TWizardScreen {
 public:
  explicit THICLodgeScrH(QWidget* owner) : TWizardScreen(owner, "Your password", false, false, true, false) {
    // Here the variable holds the end of a sentence, full stop included, and not a name. A later
    // screen that needs the name has to set its own value, or this ending would appear in the
    // middle of its text.
    ReportName(Medicare() ? "to have your Medicare financial tax statement details downloaded."
                          : "to have your available data pre-filled into your interview.");
    TScreenBuilder b(this);
    TextLbl2 = FieldText(
        b, {"<s3><S12;T1>Your password<.>", "",
            "You have verified your identity with the Fiscora. You will need this password",
            "<@DownloadReportName>", "",
            "<s999>Please write down or print these details.", "<s999>",
            "<s999><AR;X150>PASSWORD:<AL;X170;T1;V1482><.>", "<s999><AR;X150>NAME:<AL;X170;T1;V1472><.>",
            "<s999><AR;X150>DATE OF BIRTH:<AL;X170;T1;V1474><.>", "<s999>",
            "<s999><X0>Keep your password safe: Ovix does not keep it in your return.",
            "<s999>Click <T1>Next<.> to go on."});
    TextLbl2->setObjectName("TextLbl2");
    TextLbl2->OnScreenTag = [](TTextLbl*, int tag, std::string& text) { text = PasswordScreenTag(tag); };
    ShowSection(b, TextLbl2, 3);
    b.gap(10);
    btnPrint = AddButton(b, "btnPrint", "&Print");
    QObject::connect(btnPrint, &QPushButton::clicked, this, [this] {
      if (PrintScreenImage) PrintScreenImage(this);
    });
  }
  void FormShow() override {
    ShowAsLodgmentScreen();
    if (FrameWnd) {
      for (QPushButton* button : {FrameWnd->BtnNext, FrameWnd->BtnPrev, FrameWnd->BtnCancel}) button->setEnabled(true);
      // The file commands are locked while the password is on the screen and released by the
      // answer handler. Without the first call they could be used here; without the second they
      // would stay locked after Next.
      FrameWnd->LockFileCommands(true);
    }
    AnswerHandler = [](QObject*) {
      // Unless field 1492 holds "Prepop", Next goes from 17 to 19, the password and download
      // screen, past the "verified before" screen at 18. With "Prepop" the number is not changed
      // here.
      if (GetFieldStr(1492) != "Prepop") InterviewSubScreen += 2;
      if (FrameWnd) FrameWnd->LockFileCommands(false);
    };
  }
  TTextLbl* TextLbl2 = nullptr;
  QPushButton* btnPrint = nullptr;
};

// ---- I: verified before (318, 6318) ----

class THICAutoScrI : public TWizardScreen {
 public:
  explicit THICAutoScrI(QWidget* owner)
      : TWizardScreen(owner, "Previous verification detected", false, false, true, true) {
    ReportName(Medicare() ? "Medicare financial tax statement" : "available pre-population data");
    TScreenBuilder b(this);
    TextLbl1 = b.text(
        {"<s999><T1>Ovix has detected that you have previously verified your identity and obtained a password",
         "from the Fiscora.<.>", "",
         "<s1>You need that password to have your <@DownloadReportName> pre-filled into your interview.",
         "<s3>You need that password to have your <@DownloadReportName> downloaded into your interview.",
         "<s999>", "<s999>Click <T1>Next<.> to enter your password."});
    TextLbl1->setObjectName("TextLbl1");
    ShowSection(b, TextLbl1, Medicare() ? 3 : 1);
  }
  // No answer handler is set: unlike the other screens of the wizard, this one does not choose the
  // screen that follows.
  void FormShow() override { ShowAsLodgmentScreen(); }
  TTextLbl* TextLbl1 = nullptr;
};

// ---- K: tax file number error (320, 6320) ----

class THICLodgeScrK : public TWizardScreen {
 public:
  explicit THICLodgeScrK(QWidget* owner) : TWizardScreen(owner, "Tax file number error", true, true, false, false) {
    TScreenBuilder b(this);
    TextLbl1 = FieldText(b, {"<AL;T1>Is the tax file number shown below your correct tax file number? <.>", "",
                             "<AL;T1;S12><V1><.>", "",
                             "The Fiscora could not match this tax file number with your password.", "",
                             "Click <T1>Yes<.> if the number is correct.",
                             "Click <T1>No<.> to correct your tax file number or date of birth."});
    TextLbl1->setObjectName("TextLbl1");
  }
  void FormShow() override {
    ShowAsLodgmentScreen();
    AnswerHandler = [](QObject* sender) {
      // The && binds before the conditional, so a missing window takes the No side. Yes gives 20 +
      // 1 = 21, the password error, since a correct number leaves the password as the part that
      // did not match; No gives 20 + 5 = 25, the correction screen.
      InterviewSubScreen += FrameWnd && sender == FrameWnd->BtnYes ? 1 : 5;
      PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
    };
  }
  TTextLbl* TextLbl1 = nullptr;
};

// ---- L: password error (321, 6321) ----

class THICLodgeScrL : public TWizardScreen {
 public:
  explicit THICLodgeScrL(QWidget* owner) : TWizardScreen(owner, "Password error", false, false, true, false) {
    TScreenBuilder b(this);
    TextLbl1 = b.text({"<AL;T1>The password you have entered cannot be matched.<.>", "",
                       "Click <T1>Next<.> to re-enter your password.",
                       "Click <T1>New Password<.> to verify your identity again and receive a new password."});
    TextLbl1->setObjectName("TextLbl1");
    b.gap(10);
    btnNewPassword = AddButton(b, "btnNewPassword", "N&ew Password");
    QObject::connect(btnNewPassword, &QPushButton::clicked, this, [] {
      // The leave check is removed first so that it cannot hold the person on this screen; then
      // the wizard starts again at 11, in the section current at the click.
      LeaveCheckHandler = nullptr;
      PostShowScreen(InterviewSection, kVerification);
    });
  }
  void FormShow() override {
    ShowAsLodgmentScreen();
    // Next steps back from 21 to 19, where the password is entered.
    AnswerHandler = [](QObject*) { InterviewSubScreen -= 2; };
  }
  TTextLbl* TextLbl1 = nullptr;
  QPushButton* btnNewPassword = nullptr;
};

// ---- M: download error of the Medicare statement (6322) ----

class THICAutoScrM : public TWizardScreen {
 public:
  explicit THICAutoScrM(QWidget* owner)
      : TWizardScreen(owner, "Automatic completion error", false, false, true, true) {
    TScreenBuilder b(this);
    // The text stays empty until FormShow, because the error code and message are read when the
    // screen is shown. The size is set here since the message is later wrapped to this label.
    TextLbl6 = b.text({""});
    TextLbl6->setObjectName("TextLbl6");
    TextLbl6->resize(605, 300);
    TextLbl6->OnScreenTag = [](TTextLbl*, int tag, std::string& text) {
      if (tag == 1491) text = ErrorCodeText();
    };
  }
  // The error code of field 2050: above 100000 without the hundred thousands; none shown
  // as "(general error)".
  static std::string ErrorCodeText() {
    // Blank is tested on the text before the number is read, so that a missing code is not shown
    // as a number.
    if (Trim(FieldAsText(2050)).empty()) return "(general error)";
    const long long code = GetFieldInt(2050);
    // 100250 shows as 250, and 250 stays 250. 100000 itself is not above the limit and shows
    // whole, while 200000 shows as 0.
    return IntToStr(code > 100000 ? code % 100000 : code);
  }
  void FormShow() override {
    ShowAsLodgmentScreen();
    Caption = "Download error";
    ReportName("Medicare financial tax statement");
    std::vector<std::string> lines = {
        "<AL;T1>The download of your <@DownloadReportName> has been unsuccessful.<.>", " ",
        "Error code :<AL;X170;T1;V1491><.>", " "};
    // The server's message is escaped before it joins the markup, so an angle bracket in it is
    // shown and not read as a tag. The X0 tag is added outside the escaping so that it still works
    // as one.
    const std::string message = "<X0>Message: " + EscapeMarkup(GetFieldStr(ServerErrorMessageField));
    const std::string wrapped = WrapTextToLabel(message, TextLbl6, 90);
    // Splits the wrapped text at each CR LF. With two characters, a break and two more, the first
    // pass takes positions 0 and 1, start becomes 4, and the second pass takes the rest and stops.
    // A break at the very end adds no empty line, since start then equals the size.
    for (std::size_t start = 0; start < wrapped.size();) {
      const auto end = wrapped.find("\r\n", start);
      lines.push_back(wrapped.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      start = end + 2;
    }
    // The items of a braced list in a range-for must have one type, so the literals are turned
    // into std::string to match the line built with the telephone number.
    for (const std::string& line :
         {std::string(" "), std::string("<X0>Please click <T1>Next<.> to correct the problem and attempt automatic "
                                        "completion again."),
          std::string(" "),
          std::string("If the error persists, record the error code displayed above and contact the Ovix help desk"),
          "on " + HelpDeskPhone() + " for assistance."})
      lines.push_back(line);
    TextLbl6->SetText(lines);
    TextLbl6->Relayout();
    // Goes from 22 back to 19, the password and download screen, for another attempt.
    AnswerHandler = [](QObject*) { InterviewSubScreen -= 3; };
  }
  TTextLbl* TextLbl6 = nullptr;
};

// ---- R: correct the tax file number or date of birth (325, 6325) ----

class THICLodgeScrR : public TWizardScreen {
 public:
  explicit THICLodgeScrR(QWidget* owner)
      : TWizardScreen(owner, "Change Tax File Number and/or Date of Birth", false, false, true, false) {
    resize(625, height());
    TScreenBuilder b(this);
    TextLbl1 = FieldText(b, {"<s1><AL;T1>You have indicated that your Tax File Number and/or your Date of Birth is "
                             "incorrect.<.>",
                             "", "Correct them below as they are known to the Fiscora, then click <T1>Next<.> to "
                             "verify your identity again."});
    TextLbl1->setObjectName("TextLbl1");
    ShowSection(b, TextLbl1, 1);
    // This call fills in both pointers. The exit checks below use them as keys, so it must come
    // first.
    AddTfnAndBirthDateBoxes(b, edTFN, edDOB);
    // Leaving either box asks about a downloaded Medicare statement; the leave check
    // decides.
    auto confirm = [this] {
      TLineEditRef tfn(edTFN);
      TLineEditRef dob(edDOB);
      bool accept = true;
      // What comes back in accept is not read and the check returns true either way, so it does
      // not hold the person in the box; the values are judged on leaving the screen.
      ConfirmTfnOrDobChange(tfn, &dob, accept);
      return true;
    };
    ExitChecks[edTFN] = confirm;
    ExitChecks[edDOB] = confirm;
  }
  void FormShow() override {
    ShowAsLodgmentScreen();
    if (FrameWnd)
      for (QPushButton* button : {FrameWnd->BtnNext, FrameWnd->BtnPrev, FrameWnd->BtnCancel}) button->setEnabled(true);
    LeaveCheckHandler = [this](QObject*, bool&) {
      ScreenValid = true;
      // Going back is allowed with whatever the boxes hold, since ScreenValid has just been set to
      // true. Any other way out depends on the check below.
      if (FrameWnd && FrameWnd->NavigatingBack) return;
      ScreenValid = CheckTfnAndBirthDate(this, edTFN, edDOB);
    };
    // The No of screen 15 and the No of screen 20 both lead here, and both resume at 11, so a
    // corrected number is verified from the start.
    AnswerHandler = [](QObject*) { InterviewSubScreen = kVerification; };
  }
  TTextLbl* TextLbl1 = nullptr;
  QLineEdit* edTFN = nullptr;
  QLineEdit* edDOB = nullptr;
};

template <class T>
void Register(const char* name) {
  // The factory captures the pointer and not a copy of the text, so the name must outlive the
  // registration, as string literals do. T is built when the factory runs, so its constructor
  // reads the section current at that time.
  RegisterScreenClass(name, [name](QWidget* owner) { return CreateScreen<T>(owner, name); });
}

}  // namespace prefillwizard_cpp

// One registration for each class covers both sections, because the screen picks its wording
// itself. A class added to this wizard needs a line here to be registered under its name.
void RegisterPrefillWizardScreens() {
  using namespace prefillwizard_cpp;
  Register<THICAutoScrA>("THICAutoScrA");
  Register<THICAutoScrB>("THICAutoScrB");
  Register<THICAutoScrC>("THICAutoScrC");
  Register<THICLodgeScrF>("THICLodgeScrF");
  Register<THICAutoScrG>("THICAutoScrG");
  Register<THICLodgeScrH>("THICLodgeScrH");
  Register<THICAutoScrI>("THICAutoScrI");
  Register<THICLodgeScrK>("THICLodgeScrK");
  Register<THICLodgeScrL>("THICLodgeScrL");
  Register<THICAutoScrM>("THICAutoScrM");
  Register<THICLodgeScrR>("THICLodgeScrR");
}

}  // namespace ovix::shell
