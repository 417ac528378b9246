// HELP and SFSS (7901 to 7905): the user may give the HELP debt and the Financial
// Supplement debt, each as four amounts, so that the estimate includes the compulsory
// repayments. Each amount screen shows the debt that follows from its amounts.
#include <QEvent>
#include <QKeyEvent>

#include "calc/Medicare.h"
#include "platform/qt/QtText.h"
#include "screens/offsets/OffsetScreens.h"
#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/IncomeYear.h"
#include "store/MessageBoxes.h"
#include "store/ReviewList.h"

namespace ovix::shell {

namespace studydebts_cpp {

// Registers a walk of five screens in which each yes/no question either opens the amount screen of
// its debt or deletes that debt's four fields and moves past it. Both amount screens are the same
// class, filled from a constant table that gives the fields, wording and number format. A box left
// by the user makes the screen compute the debt again from all four boxes, store it as text and
// lay the result line out anew, which fetches that text through a tag callback. The leave check of
// the HELP amounts is installed when that screen is shown, not by the class.
constexpr const char* kCaption = "HELP and SFSS";
constexpr int kEndOfInterview = 8001;
// The same four ids stand in kHelpDebt.fields, and kFsFields pairs with kFsDebt in the same way.
// Change both together, or a No answer will miss a field that a box still edits.
constexpr int kHelpFields[] = {544, 2117, 546, 547};
constexpr int kFsFields[] = {824, 825, 976, 971};

// The array's length is deduced from the argument, so a field added to one of the lists above is
// deleted without a count to update.
template <std::size_t N>
bool Delete(const int (&fields)[N]) {
  return DeleteItemData(fields, static_cast<int>(N), true);
}

TOffsetScreenDesc Screen(TAsk ask, int help, std::vector<std::string> text) {
  return Describe(kCaption, help, ask, std::move(text));
}

// One debt's screen: its four amounts, what each is, and the debt they give.
struct TDebt {
  // Position i means the same box in fields, captions, spoken and attention, and is also the
  // argument position in StudyDebt; reordering one alone would pair a box with the wrong text or
  // amount.
  std::array<int, 4> fields;
  // The caption beside each box, in lines as the statement words it (text variables
  // expanded when the screen is made).
  std::array<std::vector<std::string>, 4> captions;
  // The hidden caption a screen reader speaks for each box.
  std::array<std::string, 4> spoken;
  // Each text opens with its own section mark, <s1> to <s4>, because the event filter picks
  // section i + 1 for box i.
  std::vector<std::string> attention;  // sections 1 to 4, one per box
  std::string result;                  // the line that shows the debt (tag 123)
  // With true, 1234.5 shows as $1234.50; with false, FormatMoney decides the look.
  bool dollarsAndCentsOnly;            // "$" and the debt to two places, without separators
};

// An amount screen driven wholly by its TDebt: the constructor lays out the boxes, result line and
// explanation, and ShowDebt keeps the result in step with the boxes.
class TDebtScreen : public TOffsetScreen {
 public:
  TDebtScreen(QWidget* owner, const TOffsetScreenDesc& desc, const TDebt& debt) : TOffsetScreen(owner, desc), Debt(debt) {
    SetAutoTabOrder(false);
    TScreenBuilder b(this);
    int y = TextBottom + 4;
    for (std::size_t i = 0; i < 4; ++i) {
      // The letter follows from the index: 0 gives (a) and 3 gives (d), matching the letters used
      // in the explanations and in the leave check's message.
      const char letter[] = {'(', static_cast<char>('a' + i), ')', '\0'};
      std::string caption = std::string("<T1>") + letter + "<.>";
      // The caption's lines are joined with spaces into one text, so the table's line breaks do
      // not survive on screen.
      for (const std::string& l : Debt.captions[i]) caption += " " + ExpandTextVariables(l);
      TTextLbl* label = Text(b.at(10, y), {caption}, 330);
      TTaxEdit* e = b.at(350, y).amount(Debt.fields[i], "", ntCurrencyCnt, 100);
      e->SetDecimals(2);
      e->SetValidChars("-,0..9,.");
      if (i < 3) {
        // Eight characters hold 99999.99. The last box takes nine because it may be a decrease, as
        // in -99999.99.
        e->SetMaxLength(8);
        e->SetFiscoraDataType(fdDollarCents);
      } else {
        e->SetMaxLength(9);
        e->SetMinMax(-99999.99L, 99999.99L, true);
        // The check captures the pointer by value, since e goes out of scope at the end of each
        // pass of the loop.
        ExitChecks[e] = [e] { return e->RunExitChecks(); };
      }
      e->OnExit = [this] { ShowDebt(); };
      e->installEventFilter(this);
      e->setAccessibleName(platform::qt::ToQt(ExpandTextVariables(Debt.spoken[i])));
      Boxes[i] = e;
      // A row is as tall as its caption but at least 24, plus a gap of 6: a caption 40 high moves
      // the next row down 46, one 16 high moves it 30.
      y += std::max(label->height(), 24) + 6;
    }
    // Tag 123 is a placeholder that the callback below answers with DebtText; other ids are left
    // as they come.
    Result = Text(b.at(10, y + 4), {Debt.result + " <T1><V123><.>"});
    Result->setObjectName("ResultLbl");
    Result->OnScreenTag = [this](TTextLbl*, int id, std::string& tag) {
      if (id == 123) tag = DebtText;
    };
    Attention = b.at(10, y + 40).note(tlkAttention, Debt.attention);
    Attention->setObjectName("AttentionLbl");
  }

  // DebtText is still empty after construction, so the debt is worked out here for the amounts the
  // boxes already hold.
  void FormShow() override {
    SetAutoTabOrder(false);
    Attention->SetCurrentSection(1);
    ShowDebt();
    InstallAnswers();
  }

  // The debt of the amounts as they show; never below 0.
  Extended DebtValue() {
    return StudyDebt(Boxes[0]->GetNumValue(), Boxes[1]->GetNumValue(), Boxes[2]->GetNumValue(),
                     Boxes[3]->GetNumValue());
  }
  // DebtText must be set before Relayout, because the result line reads it through its tag
  // callback.
  void ShowDebt() {
    const Extended debt = DebtValue();
    DebtText = Debt.dollarsAndCentsOnly ? "$" + FormatFloat("0.00", debt) : FormatMoney(debt, 2);
    Result->Relayout();
    Result->update();
  }

  std::array<TTaxEdit*, 4> Boxes{};
  TTextLbl* Result = nullptr;
  TTextLbl* Attention = nullptr;
  std::string DebtText;

 protected:
  // Entering a box explains it; F8 in a box shows the explanation in a box.
  bool eventFilter(QObject* watched, QEvent* e) override {
    // Focus events go on to the base class so that the box still reacts to them, while F8 ends
    // here with true and does not reach the box. F8 relies on the section chosen when the box
    // gained focus.
    for (std::size_t i = 0; i < 4; ++i) {
      if (watched != Boxes[i]) continue;
      if (e->type() == QEvent::FocusIn) Attention->SetCurrentSection(static_cast<int>(i) + 1);
      if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F8) {
        Attention->Relayout();
        AppShowMessage(Attention->GetplainText());
        return true;
      }
    }
    return TOffsetScreen::eventFilter(watched, e);
  }

 private:
  // The screen's own copy, still needed after construction because ShowDebt reads the format flag
  // each time.
  TDebt Debt;
};

// The values follow the member order of TDebt, as there are no names to tie them: fields,
// captions, spoken, attention, result, format flag.
const TDebt kHelpDebt{
    {544, 2117, 546, 547},
    {{{"Accumulated HELP debt shown on your HELP", "information statement issued in June <@TaxYear>"},
      {"HELP debts for the second half of <@LastYear> shown on", "your CAN that do not appear on your HELP information",
       "statement issued in June <@TaxYear>"},
      {"Voluntary repayments and bonuses credited", "after <@DateToWhichFiscoraRecordsIncludeHECSAndSFSS>"},
      {"HELP compulsory repayment advised by the Fiscora", "after <@DateToWhichFiscoraRecordsIncludeHECSAndSFSS>"}}},
    {"Accumulated HELP debt shown on your HELP information statement issued in June <@TaxYear>. Press F8 for "
     "additional information",
     "HELP debts for the second half of <@LastYear> shown on your CAN that do not appear on your HELP information "
     "statement issued in June <@TaxYear>. Press F8 for additional information",
     "Voluntary repayments and bonuses credited after <@DateToWhichFiscoraRecordsIncludeHECSAndSFSS>. Press F8 for "
     "additional information",
     "HELP compulsory repayment advised by the Fiscora after <@DateToWhichFiscoraRecordsIncludeHECSAndSFSS>. Press F8 "
     "for additional information"},
    {"<s1>(a) Enter the amount shown at Accumulated HELP debt on the HELP information statement issued to you in June "
     "<@TaxYear>.",
     "<s2>(b) Enter the HELP debts for July to December <@LastYear> that appear on your Commonwealth Assistance Notice "
     "(CAN) but not on your information statement: a delay in processing kept them off the statement.",
     "<s3>(c) Enter your voluntary repayments and the bonuses on them. A voluntary repayment of $500 or more earns a "
     "bonus of 10%: $600 paid gives a bonus of $60, so enter $660.",
     "<s4>(d) Enter the compulsory repayments shown at label X of any notice of assessment you received after the "
     "cut-off date. For an amended notice enter only the increase or the decrease; enter a decrease as a negative "
     "amount."},
    "Based on the above your HELP debt is",
    false};

// The field ids are in box order, not numeric order: (c) is 976 and (d) is 971. Sorting them would
// swap the two amounts.
const TDebt kFsDebt{
    {824, 825, 976, 971},
    {{{"Accumulated FS debt shown on your SFSS", "information statement issued by the Fiscora"},
      {"Debt shown on your statement issued by", "Centrelink for loans taken out in 2000 only"},
      {"FS voluntary repayments made to the Fiscora", "after <@DateToWhichFiscoraRecordsIncludeHECSAndSFSS>"},
      {"FS assessment debt advised by the Fiscora", "after <@DateToWhichFiscoraRecordsIncludeHECSAndSFSS>"}}},
    {"Accumulated FS debt shown on your SFSS information statement issued by the Fiscora on "
     "<@HECSAndSFSSStatementIssueDate>. <@VI_TaxEditAdditionalInfo>",
     "Debt shown on your statement issued by Centrelink on <@HECSAndSFSSStatementIssueDate> for loans taken out in "
     "2000 only. <@VI_TaxEditAdditionalInfo>",
     "FS voluntary repayments made to the Fiscora after <@DateToWhichFiscoraRecordsIncludeHECSAndSFSS>. "
     "<@VI_TaxEditAdditionalInfo>",
     "FS assessment debt advised by the Fiscora after <@DateToWhichFiscoraRecordsIncludeHECSAndSFSS>. "
     "<@VI_TaxEditAdditionalInfo>"},
    {"<s1>(a) Enter the accumulated Financial Supplement debt shown on the SFSS information statement the Fiscora sent "
     "you.",
     "<s2>(b) Enter the debt shown on the statement Centrelink sent you for the loans of 2000.",
     "<s3>(c) Enter the voluntary repayments of Financial Supplement debt you made to the Fiscora after the cut-off "
     "date.",
     "<s4>(d) Enter the Financial Supplement debt shown at label R of any notice of assessment you received after the "
     "cut-off date. For an amended notice enter only the increase or the decrease; enter a decrease as a negative "
     "amount."},
    "Based on the above your Financial Supplement debt is",
    true};

}  // namespace studydebts_cpp

// Each block fills a description and registers it under its class name; the handlers run later,
// when the user answers or the screen is shown.
void RegisterStudyDebtScreens() {
  using namespace studydebts_cpp;
  RegisterOffsetScreen(
      "TQHECS_01",
      Screen(TAsk::Next, 296,
             {"<T1>HELP and SFSS<.>",
              "",
              "If your income is above the minimum repayment threshold, a compulsory repayment of your Higher Education "
              "Loan Programme (HELP) debt or of your Financial Supplement (FS) debt may be part of your assessment.",
              "",
              "Your return does not need to hold this information: the Fiscora works the repayments out itself. If "
              "you give Ovix your debts, it includes the repayments in its estimate.",
              "",
              "A HECS debt became part of your HELP debt on <@StartDateHELPAccumulated>."}));
  {
    TOffsetScreenDesc s = Screen(
        TAsk::YesNo, 881,
        {"<T1>Do you have a HELP debt?<.>", "",
         "Your HELP debt includes HECS-HELP, FEE-HELP and OS-HELP debts. One compulsory HELP repayment is worked out "
         "from your accumulated HELP debt."});
    s.yes = [] { GotoScreenId(7903); };
    // The amounts are deleted before the jump, so that a debt typed earlier does not stay in the
    // return after the answer becomes No.
    s.no = [] {
      Delete(kHelpFields);
      GotoScreenId(7904);
    };
    RegisterOffsetScreen("TQHECS_02", s);
  }
  {
    TOffsetScreenDesc s = Screen(TAsk::Next, 881, {"<T1>Your HELP debt<.>"});
    // Refuses repayments at (c) with nothing to set them against: 660 at (c) and 0 elsewhere is
    // stopped, but four zeros pass, and so does 660 with -200 at (d), since the test is for
    // nonzero.
    s.show = [] {
      LeaveCheckHandler = [](QObject*, bool&) {
        auto* screen = dynamic_cast<TDebtScreen*>(ShownScreen());
        // Validity is reset before the early return, so an earlier refusal does not hold back a
        // user who then walks back.
        ScreenValid = true;
        if (!screen || WalkingBack()) return;
        const auto value = [screen](int i) { return screen->Boxes[static_cast<std::size_t>(i)]->GetNumValue(); };
        if (value(2) != 0 && value(0) == 0 && value(1) == 0 && value(3) == 0) {
          screen->ShowMessageBox("A figure must be entered at (a) or (b) or (d)", mtWarning, cbOK);
          screen->Boxes[0]->setFocus();
          ScreenValid = false;
        }
      };
    };
    RegisterOffsetScreen<TDebtScreen>("TQHECS_03", s, kHelpDebt);
  }
  {
    TOffsetScreenDesc s = Screen(
        TAsk::YesNo, 113,
        {"<T1>Do you have a Financial Supplement debt?<.>", "",
         "Only loans of the years 1993 to <@LastYear5> are repaid through the tax system in <V99998>-<V99999>."});
    s.yes = [] { GotoScreenId(7905); };
    // Same pattern as the HELP question, but a No here finishes the walk, as no debt is left to
    // ask about.
    s.no = [] {
      Delete(kFsFields);
      GotoScreenId(kEndOfInterview);
    };
    RegisterOffsetScreen("TQHECS_04", s);
  }
  {
    TOffsetScreenDesc s = Screen(TAsk::Next, 113, {"<T1>Your Financial Supplement debt<.>"});
    // The last amount screen names its successor itself and so ends at the same screen as a No to
    // the question before it.
    s.next = [] { SetNextScreen(kEndOfInterview); };
    RegisterOffsetScreen<TDebtScreen>("TQHECS_05", s, kFsDebt);
  }
}

}  // namespace ovix::shell
