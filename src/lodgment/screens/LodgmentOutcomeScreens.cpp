// The small screens around the lodgment: the taxpayer's declaration, the lock-outs, the
// alternatives to lodging online, the password screen after a registration, the screens
// after the lodgment request and the correction of the tax file number or date of birth.
// Most of them also serve the baby bonus completion (section 79) and the pre-fill
// (section 3), so every move is relative to the screen's own number.
#include <QLineEdit>
#include <QPushButton>

#include "lodgment/ServerCommunication.h"
#include "lodgment/screens/LodgmentScreenKit.h"
#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TextLbl.h"
#include "platform/qt/QtText.h"
#include "store/FieldStore.h"
#include "store/FormType.h"
#include "store/InterviewState.h"
#include "store/MessageBoxes.h"
#include "store/TextVariables.h"
#include "store/Utilities.h"
#include "store/Worksheets.h"

namespace ovix::shell {

namespace lodgmentoutcomescreens_cpp {

// Shown by the declaration's answer handler when the return has no file name yet.
constexpr const char* kUnsavedReturnMessage =
    "Your tax return must be saved before it can be lodged.\r\n"
    "You can do this by clicking on the third button of the toolbar at the top";

// The maker's feedback pages; the screen-reader mode has a page of its own.
constexpr const char* kFeedbackPage = "https://www.ovix.example/feedback";
constexpr const char* kFeedbackPageText = "https://www.ovix.example/feedback/text";

// Builds the link tag from "<H", the address and ">". The mode is read when a screen is
// constructed, so a screen that already exists keeps the address it was built with.
std::string FeedbackLine() {
  return std::string("We would like to hear what you think of Ovix: <H") +
         (ScreenReaderMode() ? kFeedbackPageText : kFeedbackPage) + "><T4>give us your feedback<.>.";
}

// The "No" of the tax file number screens: the change number screen of the section.
void GoToChangeNumberScreen() { PostShowScreen(InterviewSection, InterviewSection == 79 ? 66 : 21); }

// ---- Declaration (8204) ----

// The points of the return's declaration; with a baby bonus claim the claim's points follow.
constexpr const char* kReturnPoints[] = {
    "- the information I have given in my Ovix return, including any attachments and additional information, is true and correct",
    "- I have shown all my income - including net capital gains - for tax purposes for <@LastYear>-<@TaxYear>",
    "- I have completed and attached the supplementary section, schedules and other attachments - as appropriate - that Ovix has asked me to provide",
    "- I have completed Item M2 - Medicare Levy surcharge",
    "- I have the necessary receipts and/or other records - or expect to obtain the necessary written evidence within a reasonable time of lodging this tax return - to support my claims for deductions, tax offsets and family tax benefit AND",
    "- I have obtained my spouse's written consent to quote their tax file number and to transfer the child care tax rebate to them.",
    "The Fiscora assesses your return as you lodge it, but may review it and amend the assessment within the <J320>standard review period<.> (two years, four for some taxpayers).",
};
constexpr const char* kBabyBonusPoints[] = {
    "- I have determined that I am eligible to claim the Baby Bonus",
    "- if transfer details are completed I have also completed the <V99999> baby bonus transfer agreement and I understand this cannot be changed or revoked.",
};

// A line carries one section tag, so a point that belongs to two sections is added twice. The
// seven return points give 14 lines, for sections 1 and 2, and the two baby bonus points give
// four, for sections 2 and 3. Section 2 therefore reads as the whole return declaration followed
// by the claim.
std::vector<std::string> DeclarationText() {
  std::vector<std::string> lines = {"<s999;S12;T1>Taxpayer's declaration<.>", "", "<T1>I declare that:<.>"};
  for (const char* section : {"<s1>", "<s2>"})
    for (const char* point : kReturnPoints) lines.push_back(std::string(section) + point);
  // Has to stand between the two loops: it heads the claim's points in section 2, below the
  // return's points.
  lines.push_back("<s2><T1>Baby Bonus Claim<.>");
  for (const char* section : {"<s2>", "<s3>"})
    for (const char* point : kBabyBonusPoints) lines.push_back(std::string(section) + point);
  lines.push_back("<s3>- all the information I have given in this claim is true and correct");
  lines.push_back("<s4>- all the information I have given in this transfer advice is true and correct");
  lines.push_back(
      "<s4>- I have obtained my spouse's written consent to quote their tax file number and to transfer the rebate to them.");
  // Back to the common section, so that the warning about penalties closes the text whichever
  // section is chosen.
  lines.push_back("<s999>");
  lines.push_back("<s999><T1>The tax law imposes penalties for giving false or misleading information.<.>");
  return lines;
}

// The gate to lodging. Its answer handler starts from a fresh server session, insists on a saved
// return and then chooses between a new verification and the path for a taxpayer who is already
// registered.
class TLodgeScr : public TLodgmentScreen {
 public:
  explicit TLodgeScr(QWidget* owner) : TLodgmentScreen(owner, "Taxpayer's declaration", true, false, false, true, 319) {
    TScreenBuilder b(this);
    TextLbl1 = FieldText(b, DeclarationText());
  }
  void FormShow() override {
    ShowAsLodgmentScreen();
    // Rows in worksheet 18 bring in the baby bonus points. This is looked up on each showing, so
    // rows added or removed since the last visit count.
    TextLbl1->SetCurrentSection(WorksheetHasRows(18) ? 2 : 1);
    AnswerHandler = [](QObject*) {
      // Comes before the check for a file, so the session is reset on every answer, even one that
      // ends in the message.
      ResetServerSession();
      // An empty name means the return was never saved; the handler then asks for no move.
      if (DataFileName.empty()) {
        ShowInfoMessage(kUnsavedReturnMessage);
        return;
      }
      // Both fields are needed to count as registered; one alone leads to a new verification. From
      // screen 4 of the section (8204) the move goes to 12 when registered and to 5 when not.
      const bool registered = IsNotNull(1481) && !GetFieldStr(2169).empty();
      PostShowScreen(InterviewSection, InterviewSubScreen + (registered ? 8 : 1));
    };
  }
  TTextLbl* TextLbl1 = nullptr;
};

// ---- Lock-outs (8206, 323) ----

class TLodgeScrC : public TLodgmentScreen {
 public:
  // Reached when too many passwords have been issued. Next does not go forward: it leads back to
  // the declaration.
  explicit TLodgeScrC(QWidget* owner) : TLodgmentScreen(owner, "Security Lock Out", false, false, true, false) {
    TScreenBuilder b(this);
    b.text({"<S12;T1>Security Lock Out<.>", "",
            "You have verified your identity with the Fiscora and have been issued with at least five passwords.",
            "For your security, further passwords are locked out.", "",
            "Please call the Fiscora help desk to have your password re-issued.", "",
            "Click <T1>Next<.> to return to Taxpayer's Declaration"});
  }
  void FormShow() override {
    ShowAsLodgmentScreen();
    // Counted from this screen's own number: 8206 less 2 is 8204, the declaration. Renumbering
    // either screen breaks the step.
    AnswerHandler = [](QObject*) { InterviewSubScreen -= 2; };
  }
};

// The pre-fill's counterpart of the lock-out above, about download attempts instead of issued
// passwords.
class TSecurityLockout : public TLodgmentScreen {
 public:
  explicit TSecurityLockout(QWidget* owner) : TLodgmentScreen(owner, "Security Lock Out", false, false, true, false) {
    TScreenBuilder b(this);
    b.text({"<S12;T1>Security Lock Out<.>", "",
            "You have made at least 5 attempts to download your pre-fill information.",
            "For your security, further attempts are locked out.", "",
            "Please call the Fiscora help desk for assistance.", "", "Click <T1>Next<.> to continue."});
  }
  void FormShow() override {
    ShowAsLodgmentScreen(false);
    // A full screen number, section 3 and screen 10, where most handlers here change only the
    // number within the section.
    AnswerHandler = [](QObject*) { SetNextScreen(310); };
  }
};

// ---- Tax file number not on database (7956, 8209) and alternatives (8210) ----

class TLodgeScrF : public TLodgmentScreen {
 public:
  // A yes/no screen that serves two sections, so both its wording and its moves are worked out
  // from InterviewSection when it is shown or answered.
  explicit TLodgeScrF(QWidget* owner)
      : TLodgmentScreen(owner, "Tax file number not on database", true, true, false, false) {
    TScreenBuilder b(this);
    TextLbl1 = FieldText(
        b, {"<s999;S12;T1>Tax file number not on database<.>", "", "Tax file number: <T1><V1><.>", "",
            "<s1>The Fiscora's records show that you cannot lodge your return electronically with this tax file number.",
            "<s2>The Fiscora's records show that you cannot lodge electronically with this tax file number, and the baby bonus details cannot be completed for you.",
            "<s3>The Fiscora's records show that you cannot lodge electronically with this tax file number.",
            "<s4>The Fiscora's records show that you cannot lodge electronically with this tax file number, and the baby bonus details cannot be completed for you.",
            "<s999>", "<s999>Click <T1>Yes<.> to see the other ways to lodge.",
            "<s999>Click <T1>No<.> to re-enter your tax file number."});
  }
  void FormShow() override {
    ShowAsLodgmentScreen();
    const bool autoCompletion = InterviewSection == 79;
    // Two choices make four wordings. Form type 1 gives 1, or 2 during the baby bonus completion;
    // other types give 3 or 4. The even ones add that the baby bonus details cannot be completed.
    TextLbl1->SetCurrentSection(FormType == 1 ? (autoCompletion ? 2 : 1) : (autoCompletion ? 4 : 3));
    AnswerHandler = [](QObject* sender) {
      // Only the frame's No button leads to the number's correction. Any other sender, or a
      // missing frame, counts as Yes and goes one screen on: 8209 to 8210, the other ways to
      // lodge.
      if (FrameWnd && sender == FrameWnd->BtnNo) GoToChangeNumberScreen();
      else PostShowScreen(InterviewSection, InterviewSubScreen + 1);
    };
  }
  TTextLbl* TextLbl1 = nullptr;
};

// Follows the Yes of the screen before it. There is nothing to decide here, so Next leaves for the
// preview.
class TLodgeScrG : public TLodgmentScreen {
 public:
  explicit TLodgeScrG(QWidget* owner) : TLodgmentScreen(owner, "Alternative lodgment options", false, false, true, true) {
    TScreenBuilder b(this);
    TextLbl1 = b.text({"<s999;S12;T1>Alternative lodgment options<.>", "",
                       "<s1>You can print your return from Ovix, sign it and post it to the Fiscora.",
                       "<s2>You can print your baby bonus claim from Ovix, sign it and post it to the Fiscora.",
                       "<s999>", "<s999>Click <T1>Next<.> to preview and print."});
  }
  void FormShow() override {
    ShowAsLodgmentScreen();
    TextLbl1->SetCurrentSection(EditionSection());
    // The target lies in another section, so it is given in full and not as a step from the
    // present number.
    AnswerHandler = [](QObject*) { SetNextScreen(8103); };
  }
  TTextLbl* TextLbl1 = nullptr;
};

// ---- Your password (7958, 8211) ----

// The password comes from this session's registration, held in memory only; the return
// never carries it. The screen is the one place where the taxpayer sees it.
class TLodgeScrH : public TLodgmentScreen {
 public:
  explicit TLodgeScrH(QWidget* owner) : TLodgmentScreen(owner, "Your password", false, false, true, false) {
    TScreenBuilder b(this);
    // The word is part of the text's room when it is broken into rows.
    TVariableManager::SetVariable("@Type", "return");
    TextLbl1 = FieldText(b, {"<s999;S12;T1>Your password<.>", "", "Please write down or print these details.", "",
                             ValueRow("PASSWORD:", 1482, 150), ValueRow("NAME:", 1472, 150),
                             ValueRow("DATE OF BIRTH:", 1474, 150), "",
                             "Your <@Type> is <T1>NOT YET LODGED.<.>", "",
                             "<s2>You will need the password for the automatic completion of your baby bonus details.",
                             "<s999>Now that you have successfully verified your identity, click on Next to",
                             "<s1>proceed to lodge electronically.",
                             "<s2>proceed with your baby bonus claim."});
    // Each tag number in the text goes to PasswordScreenTag, whose answer becomes the tag's text.
    TextLbl1->OnScreenTag = [](TTextLbl*, int tag, std::string& text) { text = PasswordScreenTag(tag); };
    b.gap(10);
    btnPrint = AddButton(b, "btnPrint", "&Print");
    QObject::connect(btnPrint, &QPushButton::clicked, this, [this] {
      // Printing is a hook; while none is installed the button does nothing.
      if (PrintScreenImage) PrintScreenImage(this);
    });
  }
  void FormShow() override {
    ShowAsLodgmentScreen();
    // Set again on each showing, because the variable is shared by name and may have changed since
    // the constructor laid out the text.
    TVariableManager::SetVariable("@Type", "return");
    // Section 2 tells the taxpayer that the password is needed again for the baby bonus details;
    // section 1 leads on to the lodgment.
    TextLbl1->SetCurrentSection(InterviewSection == 79 ? 2 : 1);
    // The file commands are locked while the password is on show. The answer handler below
    // releases them, so the two calls must stay a pair.
    if (FrameWnd) FrameWnd->LockFileCommands(true);
    AnswerHandler = [](QObject*) {
      if (FrameWnd) FrameWnd->LockFileCommands(false);
      // For an origin other than "Prepop" the number moves on by two: 8211 becomes 8213, stepping
      // over 12, where the declaration sends a taxpayer who was already registered. With "Prepop"
      // the number is left alone.
      if (GetFieldStr(1492) != "Prepop") InterviewSubScreen += 2;
    };
  }
  TTextLbl* TextLbl1 = nullptr;
  QPushButton* btnPrint = nullptr;
};

// Tells a registered taxpayer to have the password ready. It sets no answer handler of its own.
class TLodgeScrI : public TLodgmentScreen {
 public:
  explicit TLodgeScrI(QWidget* owner)
      : TLodgmentScreen(owner, "Previous verification detected", false, false, true, true) {
    TScreenBuilder b(this);
    b.text({"<S12;T1>Previous verification detected<.>", "",
            "You have already verified your identity and obtained a password from the Fiscora.",
            "You need that password to lodge your return.", "",
            "Click <T1>Next<.> to lodge your return.", "Click <T1>Prev<.> to quit."});
  }
  void FormShow() override { ShowAsLodgmentScreen(); }
};

// ---- After the lodgment request ----

class TLodgeScrK : public TLodgmentScreen {
 public:
  // Asks whether the number the Fiscora could not match is right. The text has one wording, so no
  // pointer to it is kept for a later choice of section.
  explicit TLodgeScrK(QWidget* owner) : TLodgmentScreen(owner, "Tax file number error", true, true, false, false) {
    TScreenBuilder b(this);
    FieldText(b, {"<S12;T1>Tax file number error<.>", "",
                  "The Fiscora could not match the tax file number of your return.", "",
                  "Tax file number: <T1><V1><.>", "", "Is this tax file number correct?"});
  }
  void FormShow() override {
    ShowAsLodgmentScreen();
    AnswerHandler = [](QObject* sender) {
      // No goes to the correction screen of the current section; Yes goes to the next number, as
      // on the screen for a number not on the database.
      if (FrameWnd && sender == FrameWnd->BtnNo) GoToChangeNumberScreen();
      else PostShowScreen(InterviewSection, InterviewSubScreen + 1);
    };
  }
};

// Offers two ways on after a wrong password: Next to type it again, or the button to verify
// afresh.
class TLodgeScrL : public TLodgmentScreen {
 public:
  explicit TLodgeScrL(QWidget* owner) : TLodgmentScreen(owner, "Password error", false, false, true, false) {
    TScreenBuilder b(this);
    b.text({"<S12;T1>Password error<.>", "", "The password you have entered cannot be matched.", "",
            "Click <T1>Next<.> to re-enter your password.",
            "Click <T1>New Password<.> to verify your identity again and receive a new password."});
    b.gap(10);
    btnNewPassword = AddButton(b, "btnNewPassword", "N&ew Password");
    QObject::connect(btnNewPassword, &QPushButton::clicked, this, [] {
      // Cleared first, so that a leave check cannot stop the button's move.
      LeaveCheckHandler = nullptr;
      std::string origin = GetFieldStr(1492);
      // Lower-cases a copy, letters A to Z only, so "Prepop" and "PREPOP" compare alike; the
      // stored field keeps its spelling.
      for (char& c : origin)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      // A verification begun for the pre-fill restarts at screen 52 of the section, any other at
      // 5.
      PostShowScreen(InterviewSection, origin == "prepop" ? 52 : 5);
    });
  }
  void FormShow() override {
    ShowAsLodgmentScreen();
    // Goes back two numbers to enter the password again. The step relies on the order of the
    // screens in the section.
    AnswerHandler = [](QObject*) { InterviewSubScreen -= 2; };
  }
  QPushButton* btnNewPassword = nullptr;
};

// A lodgment already recorded cannot be repeated from here, so Next leads to preview and print and
// not back to the password.
class TLodgeScrM : public TLodgmentScreen {
 public:
  explicit TLodgeScrM(QWidget* owner)
      : TLodgmentScreen(owner, "Lodgment error - previous lodgment recorded", false, false, true, false) {
    TScreenBuilder b(this);
    b.text({"<S12;T1>Lodgment error - previous lodgment recorded<.>", "",
            "The Fiscora has already recorded a return or baby bonus claim for <@TaxYear> under your tax file number.",
            "", "To change a lodged return, ask the Fiscora for an amendment.",
            "You can also print this return and lodge it on paper.", "", "Click <T1>Next<.> to preview and print."});
  }
  void FormShow() override {
    ShowAsLodgmentScreen();
    AnswerHandler = [](QObject*) { SetNextScreen(8103); };
  }
};

// The general failure screen. It shows the error code held in field 1491 and offers another try or
// the help desk.
class TLodgeScrN : public TLodgmentScreen {
 public:
  explicit TLodgeScrN(QWidget* owner) : TLodgmentScreen(owner, "Lodgment error", false, false, true, true) {
    TScreenBuilder b(this);
    FieldText(b, {"<S12;T1>Lodgment error<.>", "", "Your lodgment has been unsuccessful.", "",
                  "Error Code: <T1><V1491><.>", "", "Click <T1>Next<.> to try again.",
                  "If the error persists, click <T1>Help Desk<.>."});
    b.gap(10);
    btnHelpDesk = AddButton(b, "btnHelpDesk", "&Help Desk");
    QObject::connect(btnHelpDesk, &QPushButton::clicked, this, [] {
      LeaveCheckHandler = nullptr;
      // The help desk screen has to keep the number right after this one.
      PostShowScreen(InterviewSection, InterviewSubScreen + 1);
    });
  }
  void FormShow() override {
    ShowAsLodgmentScreen();
    // Four numbers back, where the password screen's error goes two, for another try at lodging.
    AnswerHandler = [](QObject*) { InterviewSubScreen -= 4; };
  }
  QPushButton* btnHelpDesk = nullptr;
};

// The last stop after repeated errors: back to the declaration, or over to paper.
class TLodgeScrO : public TLodgmentScreen {
 public:
  explicit TLodgeScrO(QWidget* owner) : TLodgmentScreen(owner, "Contact Help Desk", false, false, true, false) {
    TScreenBuilder b(this);
    TextLbl1 = b.text({"<s999;S12;T1>Contact Help Desk<.>", "",
                       "<s1>Your return could not be lodged. Please call the Ovix help desk, who can help you lodge it.",
                       "<s3>Your transfer advice could not be lodged. Please call the Ovix help desk, who can help you lodge it.",
                       "<s999>", "<s999>Click <T1>Next<.> to return to the Taxpayer's declaration.",
                       "<s999>Click <T1>To Preview and Print<.> to print your return and lodge it on paper."});
    b.gap(10);
    btnPreview = AddButton(b, "btnPreview", "&To Preview and Print");
    QObject::connect(btnPreview, &QPushButton::clicked, this, [] {
      LeaveCheckHandler = nullptr;
      // Section 81, screen 1, the same screen that the closing page names as 8101.
      PostShowScreen(81, 1);
    });
  }
  void FormShow() override {
    ShowAsLodgmentScreen();
    TextLbl1->SetCurrentSection(1);
    // An absolute number, unlike the steps back on the error screens: 4 is the declaration, from
    // which the whole path starts again.
    AnswerHandler = [](QObject*) { InterviewSubScreen = 4; };
  }
  TTextLbl* TextLbl1 = nullptr;
  QPushButton* btnPreview = nullptr;
};

// Shown after a successful lodgment, with the reference, date and time read from the return's
// fields.
class TLodgeScrP : public TLodgmentScreen {
 public:
  explicit TLodgeScrP(QWidget* owner) : TLodgmentScreen(owner, "Lodgment Confirmation", false, false, true, false) {
    TScreenBuilder b(this);
    FieldText(b, {"<S12;T1>Lodgment Confirmation<.>", "", "Your lodgment has been successful.", "",
                  MadeValueRow("Family name:", 7, 180), MadeValueRow("Given name:", 8, 180),
                  MadeValueRow("Lodgment reference:", 1479, 180), MadeValueRow("Date lodged:", 1478, 180),
                  MadeValueRow("Time lodged:", 1490, 180), "",
                  "This data file is now locked: it keeps the return as you lodged it.", "", FeedbackLine()});
    b.gap(10);
    btnPrint = AddButton(b, "btnPrint", "&Print");
    QObject::connect(btnPrint, &QPushButton::clicked, this, [this] {
      if (PrintScreenImage) PrintScreenImage(this);
    });
  }
  void FormShow() override {
    ShowAsLodgmentScreen();
    // Placed after ShowAsLodgmentScreen so that this setting has the last word on the Cancel
    // button.
    if (FrameWnd) FrameWnd->BtnCancel->setEnabled(true);
    // The closing page must therefore be the next number in the section.
    AnswerHandler = [](QObject*) { ++InterviewSubScreen; };
  }
  QPushButton* btnPrint = nullptr;
};

class TLodgeScrQ : public TLodgmentScreen {
 public:
  explicit TLodgeScrQ(QWidget* owner) : TLodgmentScreen(owner, "Thank you for using Ovix", false, false, true, false) {
    TScreenBuilder b(this);
    b.text({"<S12;T1>Thank you for using Ovix<.>", "",
            "Most refunds of returns lodged electronically are paid within 14 days.",
            "Returns were due by <@DateLodgementDue>; tax to pay is due by <@DateTaxPayable>.", "",
            "Keep your records, receipts and a printed copy of your return for five years.", "", FeedbackLine()});
  }
  void FormShow() override {
    ShowAsLodgmentScreen();
    // Leaves the lodgment section for 8101 by its full number.
    AnswerHandler = [](QObject*) { SetNextScreen(8101); };
  }
};

// ---- Change Tax File Number and/or Date of Birth (7966, 8221) ----

class TLodgeScrR : public TLodgmentScreen {
 public:
  // Lets the taxpayer correct what the Fiscora could not match. Each box is confirmed as it is
  // left, and both are checked together when the screen is left.
  explicit TLodgeScrR(QWidget* owner)
      : TLodgmentScreen(owner, "Change Tax File Number and/or Date of Birth", false, false, true, false) {
    TScreenBuilder b(this);
    b.text({"<S12;T1>Change Tax File Number and/or Date of Birth<.>", "",
            "Correct your tax file number or date of birth as they are known to the Fiscora."});
    // Has to run before the next two lines: it sets the two pointers that serve as keys of
    // ExitChecks.
    AddTfnAndBirthDateBoxes(b, edTFN, edDOB);
    ExitChecks[edTFN] = [this] { return Confirm(); };
    ExitChecks[edDOB] = [this] { return Confirm(); };
  }
  // Shared by both boxes, so a change in either is judged with the present content of the other.
  // The result is true only if the call succeeds and `accept` is still true; && makes sure that
  // `accept` is read after the call may have changed it.
  bool Confirm() {
    TLineEditRef tfn(edTFN);
    TLineEditRef dob(edDOB);
    bool accept = true;
    return ConfirmTfnOrDobChange(tfn, &dob, accept) && accept;
  }
  void FormShow() override {
    ShowAsLodgmentScreen();
    // After a correction the path restarts near the section's beginning or, for the baby bonus
    // completion, at screen 52: 8221 leads to 8201 and 7966 to 7952.
    AnswerHandler = [](QObject*) { InterviewSubScreen = InterviewSection == 79 ? 52 : 1; };
    LeaveCheckHandler = [this](QObject*, bool&) {
      // Going back skips the check, so a half-typed number does not hold the taxpayer here;
      // ScreenValid then keeps its earlier value.
      if (FrameWnd && FrameWnd->NavigatingBack) return;
      ScreenValid = CheckTfnAndBirthDate(this, edTFN, edDOB);
    };
  }
  QLineEdit* edTFN = nullptr;
  QLineEdit* edDOB = nullptr;
};

// The type argument chooses the class to create and the string its key in the catalogue. The
// lambda keeps only the pointer and runs later, so the name must outlive this call, as a string
// literal does.
template <class T>
void Register(const char* name) {
  RegisterScreenClass(name, [name](QWidget* owner) { return CreateScreen<T>(owner, name); });
}

}  // namespace lodgmentoutcomescreens_cpp

void RegisterLodgmentOutcomeScreens() {
  using namespace lodgmentoutcomescreens_cpp;
  // Each class goes in under its own name, and a new screen of this group needs its line here to
  // be created by name. The lodge screen itself is registered by RegisterLodgeScreen.
  Register<TLodgeScr>("TLodgeScr");
  Register<TLodgeScrC>("TLodgeScrC");
  Register<TLodgeScrF>("TLodgeScrF");
  Register<TLodgeScrG>("TLodgeScrG");
  Register<TLodgeScrH>("TLodgeScrH");
  Register<TLodgeScrI>("TLodgeScrI");
  Register<TLodgeScrK>("TLodgeScrK");
  Register<TLodgeScrL>("TLodgeScrL");
  Register<TLodgeScrM>("TLodgeScrM");
  Register<TLodgeScrN>("TLodgeScrN");
  Register<TLodgeScrO>("TLodgeScrO");
  Register<TLodgeScrP>("TLodgeScrP");
  Register<TLodgeScrQ>("TLodgeScrQ");
  Register<TLodgeScrR>("TLodgeScrR");
  Register<TSecurityLockout>("TSecurityLockout");
}

}  // namespace ovix::shell
