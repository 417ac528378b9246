// The managed funds section (section 3): each distribution statement of a managed fund is
// copied once, as a row of worksheet 799, instead of spread over items 12, 17 and 19. The
// question (301), the statement (302), the question for another statement (304) and the
// offer to download another account (306). Screen 303, the trust details of item 12,
// lives with the partnership and trust screens.
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <array>

#include "platform/qt/QtText.h"
#include "screens/income/IncomeScreens.h"
#include "screens/offsets/OffsetScreens.h"
#include "shell/FrameWnd.h"
#include "shell/KeyboardHelpers.h"
#include "shell/KernelHooks.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "store/DownloadMarkers.h"
#include "store/FieldStore.h"
#include "store/ForeignIncome.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/InterviewState.h"
#include "store/ManagedFundRows.h"
#include "store/OpenReturnState.h"
#include "store/PartnershipTrustTotals.h"
#include "store/ReviewList.h"
#include "store/Worksheets.h"

namespace ovix::shell {

namespace managedfunds_cpp {

// Takes the user from the opening question through one statement at a time and on to the
// partnership screens. The statement screen works on one worksheet row: Check refuses amounts that
// contradict each other, and Answer stores the row before it scans the funds to choose the next
// screen. Field 725 tells a downloaded row from a typed one and, with the download state, decides
// whether the totals column shows. The screens share the interview's section and sub-screen
// numbers and the review list, where one key stands for the whole section.
constexpr const char* kCaption = ManagedFundsCaption;
// The question screen places its reminder by this key and takes the mark off on No; the statement
// screen takes it off once the downloaded funds are reviewed. Both have to use the same text, or a
// mark would outlive its reason.
constexpr const char* kStatementKey = "TQManagedFunds02";

// The labels of the statement that the screen checks, in this order.
enum TManagedFundLabel { Label12U, Label12Y, Label12Q, Label12R, Label12S, Label12A, Label17A, Label17H, Label19E,
                         Label19M, Label19O, LabelCount };

// A line's place in kLabels is also its TManagedFundLabel value, its index in Boxes, Totals and
// Captions, and its offset from kTotalFirst. Label12Q is 2, so kLabels[2] is the franking credits
// line, Boxes[2] holds field 713 and Totals[2] holds field 728. Reordering the lines means
// changing the enum and the fields with them.
struct TLabelLine {
  const char* name;     // the control names' stem ("Label12U")
  const char* code;     // as the return names it
  const char* caption;
  int field;            // the "Your Share" amount
  bool cents;
  int digits;
};
// The eleven checked labels, then 19F.
constexpr std::array<TLabelLine, 12> kLabels = {{
    {"Label12U", "12U", "Non primary production income", 711, false, 10},
    {"Label12Y", "12Y", "Other deductions relating to distributions", 712, false, 8},
    {"Label12Q", "12Q", "Franking credits", 713, true, 11},
    {"Label12R", "12R", "Credits for TFN amounts withheld", 714, true, 11},
    {"Label12S", "12S", "Credits for tax paid by trustee", 715, true, 11},
    {"Label12A", "12A", "Credits from foreign resident withholding", 716, true, 11},
    {"Label17A", "17A", "Net capital gains", 717, false, 8},
    {"Label17H", "17H", "Total current year capital gains", 718, false, 8},
    {"Label19E", "19E", "Assessable foreign source income", 719, false, 8},
    {"Label19M", "19M", "Other net foreign source income", 720, false, 8},
    {"Label19O", "19O", "Foreign tax credit", 721, true, 11},
    {"Label19F", "19F", "Franking credits from a New Zealand company", 722, false, 8},
}};
// The total of line i is field 726 + i: 12U has 726 and 19F, at index 11, has 737. The number
// after that, 738, is the count of account holders, so a thirteenth line would run into it.
constexpr int kTotalFirst = 726;  // the statement's totals, in the same order
constexpr int kAccountHolders = 738;

constexpr const char* kInfoOnly =
    "You cannot edit this field as it is for information purposes only. Make any necessary adjusts to the Your Share "
    "column.";
constexpr const char* kNotReviewed =
    "Ovix has detected that you have not reviewed all downloaded worksheets. If you\r\nwish to proceed without "
    "completing this review now click OK. You will not be able to\r\nlodge until you have reviewed all downloaded "
    "worksheets. Otherwise click Cancel.";

// Line i stands at 110 + i * 25, which puts 12U at 110 and 19F at 385. The row of account holders
// follows at 110 + 12 * 25 + 6 = 416, so it moves down by itself when a line is added.
constexpr int kShareLeft = 348, kTotalLeft = 480, kRowTop = 110, kPitch = 25;

// A key in a read-only box says so, unless it moves or asks for help.
class TInfoOnlyKeys : public QObject {
 public:
  using QObject::QObject;
  // Returning true ends the key press here, so the box never sees it and the message is its only
  // effect. One filter object serves the totals, the number of account holders and the downloaded
  // mark, since it keeps nothing about the box it watches.
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return QObject::eventFilter(watched, e);
    const auto* k = static_cast<QKeyEvent*>(e);
    const int key = k->key();
    const bool passes = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Left || key == Qt::Key_Up ||
                        key == Qt::Key_Right || key == Qt::Key_Down || key == Qt::Key_Meta || key == Qt::Key_Menu ||
                        key == Qt::Key_Super_L || key == Qt::Key_Super_R || (key >= Qt::Key_F1 && key <= Qt::Key_F12);
    // Combinations with Shift, Ctrl or Alt go through, so Ctrl+C can still copy an amount. They
    // cannot change the text, because ReadOnly also makes the box itself read-only.
    const bool modified = k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (passes || modified) return QObject::eventFilter(watched, e);
    AppShowMessage(kInfoOnly);
    return true;
  }
};

// The name box remembers its text when entered.
class TNameFocus : public QObject {
 public:
  // The string belongs to the screen and is only written through the pointer, so it has to last as
  // long as the box can take the focus.
  TNameFocus(QObject* parent, std::string* remembered) : QObject(parent), remembered_(remembered) {}
  // The cast is unchecked: install this filter on a TTaxEdit and nothing else. The event is passed
  // on afterwards, so the box still handles its own focus.
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::FocusIn) *remembered_ = static_cast<TTaxEdit*>(watched)->ValueText();
    return QObject::eventFilter(watched, e);
  }

 private:
  std::string* remembered_;
};

class TQManagedFunds02 : public TIncomeScreen {
 public:
  explicit TQManagedFunds02(QWidget* owner) : TIncomeScreen(owner, kCaption, 583, TAnswerKind::Next) {
    TScreenBuilder b(this);
    Instructions = Text(b, {"<s1><T1>Enter the amounts of one statement<.>",
                            "<s1>Copy each amount from your managed fund's statement into the Your Share column, at "
                            "the label of the return it names.",
                            "<s2><T1>This statement was downloaded<.>",
                            "<s2>The information has been pre-filled: only the Your Share column can be changed."});
    Instructions->setObjectName("InstructionsLbl");
    auto* nameCaption = new QLabel("Name of Fund (not sent to Fiscora)", this);
    nameCaption->setGeometry(10, 64, 300, 18);
    Name = b.at(kShareLeft, 60).amount(739, "", ntNone, 260);
    Name->setObjectName("NameOfFundTaxEdit");
    Name->SetMaxLength(30);
    // The box owns the filter and deletes it. The text taken on entry is what NameExit later looks
    // for in the trust list, so without the filter a renamed fund could not be found there.
    Name->installEventFilter(new TNameFocus(Name, &nameOnEntry_));
    Name->OnExit = [this] { NameExit(); };

    YourShare = Caption("YourShareCaption", "Your Share", kShareLeft, kRowTop - 22, 120);
    TotalIncome = Caption("TotalIncomeCaption", "Total Income", kTotalLeft, kRowTop - 22, 120);
    auto* infoOnly = new TInfoOnlyKeys(this);
    // The loop makes the label's code, caption, Your Share box and total side by side. The boxes
    // hold fields 711 to 722 as the table gives them, and the totals take theirs from the index.
    for (std::size_t i = 0; i < kLabels.size(); ++i) {
      const TLabelLine& l = kLabels[i];
      const int y = kRowTop + static_cast<int>(i) * kPitch;
      Caption(std::string(l.name) + "Code", l.code, 10, y + 3, 40);
      Captions[i] = Caption(std::string(l.name) + "CaptionStaticText", l.caption, 50, y + 3, 294);
      Boxes[i] = AmountBox(b, l.field, l.cents, l.digits, kShareLeft, y);
      Boxes[i]->setObjectName(QString::fromLatin1(l.name) + "TaxEdit");
      Totals[i] = AmountBox(b, kTotalFirst + static_cast<int>(i), l.cents, 14, kTotalLeft, y);
      Totals[i]->setObjectName(QString::fromLatin1(l.name) + "Total");
      ReadOnly(Totals[i], infoOnly);
    }
    const int y = kRowTop + static_cast<int>(kLabels.size()) * kPitch + 6;
    AccountsCaption = Caption("NumAccountsCaption", "No. of account holders", 10, y + 3, 300);
    NumAccounts = b.at(kShareLeft, y).amount(kAccountHolders, "", ntNumeric, 60);
    NumAccounts->setObjectName("NumAccounts");
    ReadOnly(NumAccounts, infoOnly);
    DownloadedCaption = Caption("DownloadedCaption", "Downloaded", 420, y + 3, 90);
    Downloaded = new TTaxEdit(this);
    Downloaded->setObjectName("DownloadedTaxEdit");
    Downloaded->setGeometry(520, y, 40, 24);
    ReadOnly(Downloaded, infoOnly);
    auto* vi = new QLabel(this);
    vi->setObjectName("VIWarning");
    vi->setText("Vision Impaired users may require assistance in completing this screen");
    vi->setGeometry(10, y + 32, 600, 18);
    // Without a screen reader the totals drop out of the tab order and cannot be clicked into.
    // With one they keep the focus, as that is how the reader comes to speak them.
    if (!ScreenReaderMode()) {
      for (TTaxEdit* t : Totals) t->setFocusPolicy(Qt::NoFocus);
    }
    if (FrameWnd) FrameWnd->OpenWorksheets(ManagedFundWorksheet);
  }
  QLabel* Caption(const std::string& name, const std::string& text, int x, int y, int width) {
    auto* l = new QLabel(platform::qt::ToQt(text), this);
    l->setObjectName(platform::qt::ToQt(name));
    l->setGeometry(x, y, width, 18);
    return l;
  }
  // The cents flag picks the number type, and digits limits what can be typed. Totals are made
  // here too, with a limit of 14 in place of the label's own.
  TTaxEdit* AmountBox(TScreenBuilder& b, int field, bool cents, int digits, int x, int y) {
    TTaxEdit* box = b.at(x, y).amount(field, "", cents ? ntCurrencyCnt : ntCurrency, 120);
    box->SetMaxLength(digits);
    return box;
  }
  static void ReadOnly(TTaxEdit* box, QObject* keys) {
    box->setReadOnly(true);
    box->installEventFilter(keys);
  }

  // Runs after the row's fields can be read, since field 725 settles which columns and
  // instructions appear and whether a review mark comes off.
  void FormShow() override {
    if (FrameWnd) {
      FrameWnd->ShowWorksheetPanel("Managed fund statements");
    }
    AnswerHandler = [this](QObject*) { Answer(); };
    LeaveCheckHandler = [this](QObject*, bool&) { Check(); };
    YourShare->move(kShareLeft, YourShare->y());
    const bool downloadedRow = IsNotNull(725);
    Downloaded->SetText(downloadedRow ? "Y" : "");
    if (ManagedFundsDataDownloaded() && ScreenReaderMode()) {
      AccountsCaption->setText(platform::qt::ToQt("Number of account holders " + FieldAsText(kAccountHolders)));
      for (std::size_t i = 0; i < kLabels.size(); ++i) {
        // The label's code and amount go into the accessible name, for example "Total 12U" and
        // then the amount, because the captions are separate widgets that the box does not refer
        // to. The value is fixed when the screen is shown, which is enough for a read-only box.
        Totals[i]->setAccessibleName(platform::qt::ToQt(
            "Total " + std::string(kLabels[i].code) + " " +
            FormatFloat("#.##", GetFieldVal(kTotalFirst + static_cast<int>(i)))));
      }
    }
    // Both conditions are needed: a statement typed by hand keeps the plain layout even when other
    // funds have been downloaded.
    ShowDownloadColumns(ManagedFundsDataDownloaded() && downloadedRow);
    if (downloadedRow) {
      // Showing a downloaded row counts as reviewing it. Its own mark has to go before
      // DownloadedFundsReviewed is asked, so that the last row to be opened can complete the
      // review and clear the section's mark and notice.
      UnmarkLookupForReview(ManagedFundReviewKey(FieldAsText(725)));
      if (DownloadedFundsReviewed()) {
        UnmarkForReview(kStatementKey);
        SetReviewNoticeVisible(false);
        update();
      }
    }
  }
  void ShowDownloadColumns(bool show) {
    Instructions->SetCurrentSection(show ? 2 : 1);
    for (QWidget* w : std::initializer_list<QWidget*>{TotalIncome, AccountsCaption, NumAccounts, DownloadedCaption,
                                                       Downloaded}) {
      w->setVisible(show);
    }
    for (TTaxEdit* t : Totals) t->setVisible(show);
  }

  // A label holds something.
  bool Filled(int label) const { return !Trim(Boxes[static_cast<std::size_t>(label)]->ValueText()).empty(); }
  // A label's amount in ten-thousandths.
  long long Amount(int label) { return TenThousandths(Boxes[static_cast<std::size_t>(label)]->GetNumValue()); }
  std::string Quoted(int label) const { return "\"" + std::string(kLabels[static_cast<std::size_t>(label)].caption) + "\""; }
  // Clearing ScreenValid is what turns the answer down; the message alone would not. With the
  // default focus of -1 the focus stays where it was.
  void Refuse(const std::string& message, int focus = -1) {
    ScreenValid = false;
    ShowInfo(message);
    if (focus >= 0) Boxes[static_cast<std::size_t>(focus)]->setFocus();
  }
  // The rules run from the name down to the foreign income labels. Most refusals return at once,
  // so that the user gets one message to deal with and the focus lands on the box it names.
  void Check() {
    if (RefusedByAnswer()) return;
    bool anyFilled = false;
    // The loop ends at LabelCount, which covers the eleven enum labels; 19F lies beyond it and
    // does not by itself call for a name.
    for (int l = 0; l < LabelCount; ++l) anyFilled = anyFilled || Filled(l);
    if (anyFilled && Trim(Name->ValueText()).empty()) {
      ScreenValid = false;
      ShowInfo("You must enter a name for this managed fund");
      Name->setFocus();
      return;
    }
    // Refuses when exactly one of the two is filled. The text is tested and not the amount, so a
    // typed 0 counts as filled and both boxes left empty pass.
    if (Filled(Label17A) != Filled(Label17H)) {
      return Refuse("You must fill in both " + Quoted(Label17A) + " and " + Quoted(Label17H) +
                    " if you fill in either of these fields.");
    }
    if (Amount(Label17A) > Amount(Label17H)) Refuse(Quoted(Label17A) + " can not be greater than " + Quoted(Label17H) + ".");
    bool trustCredits = false;
    // Deductions and credits of a trust need trust income beside them. With 200 at 12Q and nothing
    // at 12U the screen refuses and moves to 12U; a 0 typed at 12U is enough to pass.
    for (int l : {Label12Y, Label12Q, Label12R, Label12S, Label12A}) trustCredits = trustCredits || Filled(l);
    if (trustCredits && !Filled(Label12U)) {
      return Refuse("Trust credits or deductions cannot be shown unless trust income is also shown - complete Label "
                    "12U - Non primary production income.",
                    Label12U);
    }
    // Amounts are compared as whole ten-thousandths, so fractions cannot upset the comparison.
    // With 500 at 19M and 400 at 19E, 5000000 exceeds 4000000 and the focus goes to 19E; equal
    // amounts pass.
    if (Filled(Label19M) && Amount(Label19M) > Amount(Label19E)) {
      return Refuse("Assessable foreign source income cannot be less than the amount of other net foreign source "
                    "income. Labels 19E and 19M must both be completed. Only the amount shown at 19M is included in "
                    "your taxable income.",
                    Label19E);
    }
    if (Amount(Label19E) > 11 && !Filled(Label19M)) {
      Refuse("Labels 19E and 19M must both be completed. Only the amount shown at 19M is included in your taxable "
             "income.");
    }
  }
  // Going back changes nothing here: it returns before the row is stored or the sub-screen moves.
  void Answer() {
    if (FrameWnd && FrameWnd->NavigatingBack) return;
    if (!DownloadedFundsReviewed() && AppMessageDlg(kNotReviewed, mtWarning, mbsOKCancel) == platform::MsgResult::Cancel) {
      StayOnScreen();  // the click is abandoned
      return;
    }
    // The scan takes nothing from this screen, so the row has to be stored first or the amounts
    // just typed would be left out of the decision below.
    if (FrameWnd) FrameWnd->StoreWorksheet();
    const TManagedFundScan scan = ScanManagedFunds();
    if (scan.nonPrimaryIncome) SetFieldChecked(2181);
    else SetFieldUnchecked(2181);
    // From 302, one step leads to the trust details on 303 and two steps skip them for the next
    // question, 304. When no row has credits, the beneficiary row kept under this fund's name is
    // deleted as well.
    if (scan.firstCreditRow != 0) {
      InterviewSubScreen += 1;
    } else {
      InterviewSubScreen += 2;
      DeleteTrustBeneficiaryRow(Name->ValueText());
    }
  }
  // The row's caption, and the fund renamed in the trust list.
  void NameExit() {
    const std::string name = Name->ValueText();
    // Field 710 is written before the comparison below, so the row gets its caption even when the
    // name did not change.
    SetFieldStr(710, IsNotNull(725) ? "(Downloaded) " + name : name);
    if (name == nameOnEntry_) return;
    if (const StringList* list = GetFieldLst(1563); FieldHoldsList(1563)) {
      auto renamed = std::make_unique<StringList>(*list);
      // The list holds four strings for each trust, the first being its name, so row r begins at r
      // * 4. Every row with the old name is changed: a list of 8 strings has names at 0 and 4. The
      // work is done on a copy, which then replaces the stored list.
      for (std::size_t r = renamed->size() / 4; r-- > 0;) {
        if ((*renamed)[r * 4] == nameOnEntry_) (*renamed)[r * 4] = name;
      }
      SetFieldLst(1563, std::move(renamed));
    }
    // Keeps a second exit without a new focus event from searching for a name that has already
    // been replaced.
    nameOnEntry_ = name;
  }

  TTextLbl* Instructions = nullptr;
  TTaxEdit* Name = nullptr;
  QLabel* YourShare = nullptr;
  QLabel* TotalIncome = nullptr;
  QLabel* AccountsCaption = nullptr;
  QLabel* DownloadedCaption = nullptr;
  std::array<QLabel*, 12> Captions{};
  std::array<TTaxEdit*, 12> Boxes{};
  std::array<TTaxEdit*, 12> Totals{};
  TTaxEdit* NumAccounts = nullptr;
  TTaxEdit* Downloaded = nullptr;

 private:
  std::string nameOnEntry_;
};

// ---- 301, 304 and 306 ----

class TQManagedFunds01 : public TIncomeScreen {
 public:
  explicit TQManagedFunds01(QWidget* owner) : TIncomeScreen(owner, kCaption, 582, TAnswerKind::YesNo) {
    TScreenBuilder b(this);
    Text(b, {"<S12;T1>Do you have a statement from one or more Managed Funds that shows amounts of income, deductions "
             "or credits that you need to enter into your <@LastYear>-<@TaxYear> tax return?<.>",
             "",
             "Enter each statement once here: Ovix puts its amounts at items 12, 17 and 19 for you.",
             "",
             "<T1>Do not use this section<.> when you have:",
             "- a capital loss of this year or an earlier year,",
             "- total current year net capital gains of more than $10000, or",
             "- unused foreign tax credits of an earlier year.",
             "Enter the amounts at items 12, 17 and 19 yourself instead."});
    NagFrame = new TNagFrame(this);
  }
  void FormShow() override {
    // The reminder is placed by the statement screen's key, not this screen's own, because the
    // downloaded statements are what wait for review.
    NagFrame->PlaceOnScreen(this, kStatementKey);
    AnswerHandler = [](QObject* sender) {
      if (IsYes(sender)) {
        GotoScreenId(302);
      } else if (IsNo(sender)) {
        UnmarkForReview(kStatementKey);
        // Nothing is deleted or recalculated unless distribution rows exist. The two
        // recalculations follow the deletion, so that they work from what remains.
        if (HasDistributionRows()) {
          DeleteItemFields({1550, 1551, 1552, 1553, 1554, 1555, 1556, 1563, 2072, 1566, 1584, 1557, 1558, 1559, 1560,
                            1561, 2070},
                           true);
          UpdatePartnershipTrustTotals();
          CalculateForeignIncome();
        }
        GoToPartnerships();
        // Uses the section and sub-screen as GoToPartnerships leaves them, so the two calls cannot
        // change places.
        GotoScreen(InterviewSection, InterviewSubScreen);
      }
    };
  }
  TNagFrame* NagFrame = nullptr;
};

void RegisterQuestions() {
  // One description serves two screens. It is registered once, so its functions look at
  // InterviewSubScreen each time they run: 6 means the download offer on 306, and other values
  // mean the question on 304.
  TOffsetScreenDesc another = Describe(
      kCaption, 583, TAsk::YesNo,
      {"<s1><S12;T1>Do you have another statement from a Managed Fund from which you need to include income, "
       "deductions or credits in your <@LastYear>-<@TaxYear> tax return?<.>",
       "<s2><S12;T1>Do you wish to download available Managed Funds information for another account?<.>",
       "<s2>",
       "<s2>You can download the information of an account for which the fund has sent its statement to Fiscora. "
       "You need your password and the account number of the fund."});
  another.section = [] { return InterviewSubScreen == 6 ? 2 : 1; };
  another.help = 583;
  // The description has room for one help number, so 306 replaces it with 582 when it is shown.
  another.show = [] {
    if (CurrentScreen && InterviewSubScreen == 6) CurrentScreen->HelpContext = 582;
  };
  another.yes = [] { GotoScreenId(InterviewSubScreen == 6 ? 319 : 302); };
  // No on 306 only declines the download and leads to an empty-handed entry on 302; No on 304 ends
  // the section.
  another.no = [] {
    if (InterviewSubScreen == 6) {
      GotoScreenId(302);
    } else {
      GoToPartnerships();
      GotoScreen(InterviewSection, InterviewSubScreen);
    }
  };
  RegisterOffsetScreen("TQManagedFunds04", another);
}

}  // namespace managedfunds_cpp

void RegisterManagedFundScreens() {
  using namespace managedfunds_cpp;
  RegisterIncomeScreen<TQManagedFunds01>("TQManagedFunds01");
  RegisterIncomeScreen<TQManagedFunds02>("TQManagedFunds02");
  RegisterQuestions();
}

}  // namespace ovix::shell
