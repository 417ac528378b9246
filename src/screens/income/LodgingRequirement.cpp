// "Do you have to lodge a tax return?": a chain of questions, one group of circumstances
// each; Yes on any of them means a return must be lodged and goes to the question about
// the years ahead; No walks on. When none applies, the non-lodgment advice: its reason
// for the future and its printed form.
#include <QApplication>
#include <QPushButton>

#include "printing/PrintReport.h"
#include "printing/XReport.h"
#include "printing/qt/PreviewForm.h"
#include "screens/income/IncomeScreens.h"
#include "shell/FrameWnd.h"
#include "shell/KeyNote.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "store/AgeRules.h"
#include "store/FieldStore.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"
#include "store/InterviewState.h"

namespace ovix::shell {

namespace lodgingrequirement_cpp {

constexpr const char* kCaption = "Do you have to lodge a tax return?";

// The chain moves by adding an offset to the sub-screen and shows the screen at once.
void MoveBy(int offset) { GotoScreen(InterviewSection, InterviewSubScreen + offset); }

// A question of the chain: its text, and the offsets Yes and No add.
struct TQuestion {
  // Also compared with "TLodge11" and "TLodge14", which behave differently, so renaming either
  // means changing those tests.
  const char* className;
  int help;
  // Added to the current sub-screen, not a screen number: 13 from 205 leads to 218.
  int yes;
  int no;
  std::vector<std::string> text;
};

// The rows are sub-screens 205 to 214 in this order. A Yes that settles the matter lands on 218,
// for example 206 + 12 or 213 + 5. Yes on 207 and 209 settles nothing yet: it leads to the amount
// question that follows, 208 or 210. No on those amount questions jumps to 212 (208 + 4, 210 + 2),
// past the amounts for other groups. The offsets are relative, so inserting, removing or
// reordering a screen means recalculating those that cross it.
const std::vector<TQuestion>& Questions() {
  // Static, because the factories and the screens keep references to its elements.
  static const std::vector<TQuestion> q = {
      {"TLodge02", 6822, 13, 1,
       {"<S12;T1>Do you have to lodge a tax return this year?<.>", "",
        "If you know that you must lodge a tax return for <V99998>-<V99999>, click Yes.", "",
        "If you are not sure, click No: Ovix then asks about each of the circumstances in which a return must be "
        "lodged."}},
      {"TLodge05", 961, 12, 1,
       {"<S12;T1>During the income year 1 July <V99998> to 30 June <V99999>:<.>", "",
        "- did you have tax taken out of any payment you received, such as salary, wages, a pension or an "
        "allowance;",
        "- did you pay PAYG instalments; or",
        "- was an amount withheld from your interest, dividends or other investment income, or from a payment for "
        "your work, because you did not quote your tax file number or Australian Business Number?"}},
      {"TLodge11", 1330, 1, 2,
       {"<S12;T1>Were you eligible for the Senior Australian tax offset?<.>", "",
        "You were eligible if on 30 June <V99999> you were a man aged <V99993> or over or a woman aged <V99994> or "
        "over, or a veteran (a man aged <V99995> or over or a woman aged <V99996> or over) who met the rules of the "
        "veteran's pension, and you were not in gaol for the whole year."}},
      {"TLodge12", 1330, 10, 4,
       {"<S12;T1>Was your taxable income more than the amount below for your situation?<.>", "",
        "- <@MaxTaxableIncomeToReceiveMaxSATOForCodeA> if you were single, widowed or separated;",
        "- <@MaxTaxableIncomeToReceiveMaxSATOForCodeBC> if you had a spouse but one of you lived in a nursing home or "
        "you lived apart because of illness;",
        "- <@MaxTaxableIncomeToReceiveMaxSATOForCodeDE> if you lived with your spouse."}},
      {"TLodge03", 962, 1, 2,
       {"<S12;T1>Did you receive an Australian Government pension, allowance or payment?<.>", "",
        "Allowances and payments such as newstart allowance, youth allowance, austudy, sickness allowance or "
        "parenting payment (partnered), and pensions such as the age pension, carer payment, disability support "
        "pension or a service pension."}},
      {"TLodge15", 962, 8, 2,
       {"<S12;T1>Was your taxable income more than the amount below for your situation?<.>", "",
        "- <@ThresholdForLodgementFromAllowanceOrPayment> if you received an allowance or payment such as newstart "
        "or youth allowance;",
        "- <@ThreshPETOForCodeSQJ> if you received a pension and you were single, widowed or separated, or lived "
        "apart from your spouse because of illness;",
        "- <@ThreshPETO> if you received a pension and lived with your spouse;",
        "- <@ThreshPETO2> if you received a pension, lived with your spouse and your spouse received no pension."}},
      {"TLodge04", 963, 7, 1,
       {"<S12;T1>Was your taxable income more than the amount below for your situation?<.>", "",
        "- $6,000 if you were an Australian resident for the whole year;",
        "- <@ResidentUnder18IncomeNotSalary> if you were under 18 on 30 June <V99999> and your income was not "
        "salary or wages;",
        "- $1 if you were not an Australian resident and had income from Australia that was not interest, "
        "dividends or royalties taxed when they were paid;",
        "- your part-year tax-free threshold if you became or stopped being an Australian resident during the "
        "year."}},
      {"TLodge06", 964, 6, 1,
       {"<S12;T1>Did any of the following apply to you?<.>", "",
        "- you were a liable parent under the child support scheme;",
        "- a reportable fringe benefits amount was shown on a payment summary of yours;",
        "- you want to claim the private health insurance rebate through your return;",
        "- you carried on a business, or you made a loss or can claim a loss of an earlier year;",
        "- you were a partner in a partnership or a beneficiary of a trust that carried on a primary production "
        "business;",
        "- you received exempt foreign employment income and $1 or more of other income;",
        "- you were a special professional (an author, artist, composer, inventor, performer, production associate "
        "or sportsperson)."}},
      {"TLodge07", 32, 5, 1,
       {"<S12;T1>Did either of these apply to you?<.>", "",
        "- you received dividends of more than $6,000 ($416 if you were under 18 on 30 June <V99999>) with "
        "franking credits, or amounts were withheld from your dividends because you did not quote your tax file "
        "number;",
        "- you made a personal superannuation contribution that can give you a super co-contribution."}},
      {"TLodge14", 32, 4, 1,
       {"<S12;T1>Other entitlements<.>", "",
        "You do not have to lodge a tax return to claim a refund of franking credits, the baby bonus or the "
        "transfer of the 30% child care tax rebate: each has a claim form of its own.", "",
        "If that is all you need, click Close to leave Ovix. Otherwise click No."}},
  };
  return q;
}

// 205 to 214.
class TLodgeQuestion : public TIncomeScreen {
 public:
  TLodgeQuestion(QWidget* owner, const TQuestion& q) : TIncomeScreen(owner, kCaption, q.help, TAnswerKind::YesNo), q_(q) {
    // Leaves No as the answer that moves on, to 215; the Yes offset of 4 in the table is then not
    // used by a click.
    if (std::string(q.className) == "TLodge14") ShowYesButton = false;
    TScreenBuilder b(this);
    Label = Text(b, q.text);
    Label->setObjectName("TextLbl1");
  }
  void FormShow() override {
    // Goes through the virtual Answer, so that the override in TLodge11 is reached without
    // changing this method.
    AnswerHandler = [this](QObject* sender) { Answer(sender); };
  }
  // Only the frame's Yes and No buttons move the interview; another sender, or no frame window,
  // leaves it where it is.
  virtual void Answer(QObject* sender) {
    if (!FrameWnd) return;
    if (sender == FrameWnd->BtnYes) MoveBy(q_.yes);
    else if (sender == FrameWnd->BtnNo) MoveBy(q_.no);
  }
  TTextLbl* Label = nullptr;

 private:
  // Refers into the static table of Questions(), which outlives the screens.
  const TQuestion& q_;
};

// 207: the senior answer is kept in field 922 and held against the taxpayer's age.
class TLodge11 : public TLodgeQuestion {
 public:
  using TLodgeQuestion::TLodgeQuestion;
  void FormShow() override {
    TLodgeQuestion::FormShow();
    LeaveCheckHandler = [this](QObject*, bool&) { SeniorAgeCheck(); };
  }
  void Answer(QObject* sender) override {
    if (!FrameWnd) return;
    // Stored before the base class starts the move, because SeniorAgeCheck reads field 922 and
    // would otherwise judge an earlier answer.
    if (sender == FrameWnd->BtnYes) SetFieldInt(922, 1);
    else if (sender == FrameWnd->BtnNo) SetFieldInt(922, 2);
    TLodgeQuestion::Answer(sender);
  }
  // Refuses to leave after a Yes from someone below the lowest age the question's text gives for
  // their sex. It reports through ScreenValid, the flag the other leave checks use as well.
  void SeniorAgeCheck() {
    // Set again ahead of the early returns, so that the answer handler is in place whichever way
    // the check ends.
    AnswerHandler = [this](QObject* sender) { Answer(sender); };
    if (FrameWnd && FrameWnd->NavigatingBack) return;
    // 1 is a Yes. After a No (2), or with no answer stored, there is no claim to check.
    if (GetFieldInt(922) != 1) return;
    double limit = 0;  // neither sex recorded: no limit
    // These are the veterans' ages from the text, 60 and 58, not the general 65 and 63, so a man
    // of 62 passes: he may qualify as a veteran. The same ages are written out in AnswerYearTags
    // and have to change together with these. Field 4 wins if both fields are checked.
    if (FieldChecked(4)) limit = 60;
    else if (FieldChecked(5)) limit = 58;
    // The age counts at the end of the income year, and reaching the limit is enough: with limit
    // 60, 60 passes and 59 is refused.
    if (AgeAtDate(EndTaxYearDate()) >= limit) return;
    ScreenValid = false;
    ShowInfo("Based on information entered you do not meet the minimum age requirements to qualify as a Senior "
             "Australian.");
  }
};

// 216: why no return will be needed in the future.
class TLodge10 : public TIncomeScreen {
 public:
  explicit TLodge10(QWidget* owner) : TIncomeScreen(owner, "Non-Lodgment Advice", 984, TAnswerKind::Next) {
    TScreenBuilder b(this);
    Text(b, {"<S12;T1>Why will you not need to lodge a tax return in the future?<.>", "",
             "If you will not need to lodge tax returns in the future, give the reason, for example \"My only "
             "income will be the age pension\". Leave the lines blank if you may need to lodge again."});
    b.gap(8);
    for (int i = 0; i < 3; ++i) {
      // The three lines are kept in fields 702, 703 and 704.
      Lines[i] = b.amount(702 + i, "", ntNone, 420);
      Lines[i]->setObjectName(QString("ReasonLine%1").arg(i + 1));
      Lines[i]->SetMaxLength(50);
      Lines[i]->SetFiscoraDataType(fdText);
    }
    // Starts at 1, as only the second and third lines depend on the first.
    for (int i = 1; i < 3; ++i) {
      QObject::connect(Lines[i], &QLineEdit::textChanged, this, [this](const QString&) { LaterLineChange(); });
    }
  }
  void FormShow() override {
    AnswerHandler = [this](QObject*) {
      // Cleared first and checked again only for a first line that is not blank, so a reason
      // removed on a later visit does not leave field 701 checked.
      SetFieldUnchecked(701);
      if (!Trim(Lines[0]->ValueText()).empty()) SetFieldChecked(701);
      // Moves on by raising the number alone, here from 216 to 217; unlike MoveBy it does not call
      // GotoScreen.
      ++InterviewSubScreen;
    };
    // LaterLineChange stops typing in the later lines while the first is blank; this check catches
    // the other order, a first line emptied after the later ones were filled. Three blank lines
    // are accepted, since the reason is optional.
    LeaveCheckHandler = [this](QObject*, bool&) {
      if (!Trim(Lines[0]->ValueText()).empty()) return;
      // Not trimmed, unlike the first line: a later line holding just a space counts as filled.
      if (Lines[1]->ValueText().empty() && Lines[2]->ValueText().empty()) return;
      ScreenValid = false;
      ShowInfo("First line of a reason must be entered");
      Lines[0]->setFocus();
    };
  }
  // A reason starts on its first line: the later lines stay empty until it has one, and a
  // note beside the line typed into says so.
  void LaterLineChange() {
    if (!Trim(Lines[0]->ValueText()).empty()) return;
    for (int i = 1; i < 3; ++i) {
      // clear() emits textChanged and so calls this method again from within the loop. Skipping
      // empty lines is what ends that recursion.
      if (Lines[i]->text().isEmpty()) continue;
      Lines[i]->clear();
      ShowKeyNote(Lines[i], "A reason starts on the first line: type it there first.");
    }
  }
  TTaxEdit* Lines[3] = {};
};

// 217: the advice printed.
class TLodge13 : public TIncomeScreen {
 public:
  explicit TLodge13(QWidget* owner) : TIncomeScreen(owner, "Non-lodgment Advice", 654, TAnswerKind::None) {
    TScreenBuilder b(this);
    // Kept so that the button can be placed 16 below the text, whatever height the wrapping gives
    // it.
    const TTextLbl* l = Text(b, {"<S12;T1>Print your Non-Lodgment Advice<.>", "",
                                 "Click the button below to see the advice, then print it from the preview. Sign "
                                 "and date it and post it to Fiscora.",
                                 "", "When you have printed it, click Close to leave Ovix."});
    PrintButton = new QPushButton("Print Non-Lodgment Advice", this);
    PrintButton->setObjectName("btnPrint");
    PrintButton->setGeometry(10, l->y() + l->height() + 16, 220, 28);
    QObject::connect(PrintButton, &QPushButton::clicked, this, [this] { PrintClick(); });
  }
  void FormShow() override { PrintButton->setFocus(); }
  // The advice as a new print report, shown in the preview without waiting for it.
  void PrintClick() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The destructor puts the cursor back however the method is left, an exception included. It is
    // declared after the override is set, so that one override is matched by one restore.
    struct Restore {
      ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    // Has to come first: the pages are added to CurrentReport, which must be the new report and
    // not one from an earlier click.
    NewPrintReport();
    CurrentReport->AddScriptPages("NONLODGE", 1, false, 1);
    ShowCurrentReport();
  }
  QPushButton* PrintButton = nullptr;
};

// 218: lodging in the years ahead.
class TWelcome06K : public TIncomeScreen {
 public:
  // A deciding Yes in the chain comes straight here, past the advice screens 215 to 217.
  explicit TWelcome06K(QWidget* owner)
      : TIncomeScreen(owner, "Do you have to lodge a tax return in the future?", 194, TAnswerKind::YesNo) {
    TScreenBuilder b(this);
    Text(b, {"<S12;T1>Will you need to lodge an Australian tax return in the future?<.>", "",
             "Answer No only if you expect that you will not need to lodge a tax return for any later year."});
  }
  void FormShow() override {
    AnswerHandler = [](QObject* sender) {
      if (!FrameWnd) return;
      const bool yes = sender == FrameWnd->BtnYes;
      // Tested before anything is stored, so that a sender other than the two buttons is not taken
      // for a No.
      if (!yes && sender != FrameWnd->BtnNo) return;
      // Fields 30 and 32 are kept opposite: Yes checks 30 and unchecks 32, No does the reverse.
      // Writing both lets a changed answer undo the earlier one, and it happens before MoveBy
      // because that shows the next screen at once.
      SetFieldCheckState(30, yes);
      SetFieldCheckState(32, !yes);
      MoveBy(1);
    };
  }
};

}  // namespace lodgingrequirement_cpp

// The questions get a factory of their own because their constructor also takes a TQuestion, which
// RegisterIncomeScreen has no way to pass. The remaining screens use the shared registration.
void RegisterLodgingRequirementScreens() {
  using namespace lodgingrequirement_cpp;
  for (const TQuestion& q : Questions()) {
    const char* name = q.className;
    const bool senior = std::string(name) == "TLodge11";
    // q refers to an element of the static table, not to a loop copy, so the captured reference
    // stays valid after the loop ends.
    RegisterScreenClass(name, [name, &q, senior](QWidget* owner) -> TChildForm* {
      TLodgeQuestion* s = senior ? new TLodge11(owner, q) : new TLodgeQuestion(owner, q);
      // Set before AfterCreate, the same order as in the factory of the text screens.
      s->ClassName = name;
      s->AfterCreate();
      return s;
    });
  }
  // Static because its factories keep pointers into it. Creating TLodge08, not answering it, is
  // what checks field 700; it gives no next function, so Next goes on to the following sub-screen.
  static const std::vector<TTextScreenDesc> texts = {
      {.className = "TLodge08",
       .caption = kCaption,
       .help = 983,
       .answers = TAnswerKind::Next,
       .text = {"<S12;T1>You do not have to lodge a tax return<.>", "",
                "From the answers you have given, you do not have to lodge a tax return for <V99998>-<V99999>.",
                "",
                "Let Fiscora know by sending the Non-Lodgment Advice, which Ovix prints for you on the next "
                "screens. Click Next to go on."},
       .created = [] { SetFieldChecked(700); }},
  };
  RegisterTextScreens(texts);
  RegisterIncomeScreen<TLodge10>("TLodge10");
  RegisterIncomeScreen<TLodge13>("TLodge13");
  RegisterIncomeScreen<TWelcome06K>("TWelcome06K");
}

}  // namespace ovix::shell
