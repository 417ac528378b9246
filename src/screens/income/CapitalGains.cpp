// Item 17, capital gains and capital losses (sections 20 and 21): whether a CGT event
// happened, help to decide, the losses of earlier years, and the three labels typed by a
// user who has worked the result out. The worksheets that work the gains out (2004-2120,
// 2125-2199) belong to the capital gains module: the interview window hands those screen
// numbers to it, with this item's question screen behind it.
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "screens/income/IncomeScreens.h"
#include "screens/offsets/OffsetScreens.h"
#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "store/CapitalGainsTotals.h"
#include "store/FieldStore.h"
#include "store/Identifiers.h"
#include "store/InterviewState.h"
#include "store/OpenReturnState.h"
#include "store/PartnershipTrustTotals.h"
#include "store/Utilities.h"

namespace ovix::shell {

namespace capitalgains_cpp {

constexpr const char* kCaption = "17 - Income - Capital gains and capital losses";

constexpr const char* kDeleteSchedule =
    "CGT schedule information has already been entered. The selection you have made will cause all this information "
    "to be deleted.\r\n\r\nAre you sure you wish to continue?\r\n\r\nTo keep your CGT schedule data and skip over the "
    "CGT section select \"No\" and click the \"Prev\" button until you get back to the CGT options screen.";
constexpr const char* kCollectables =
    "You have shown a carry forward capital loss and a net capital gain, are you sure this is correct?\r\n\r\nUnless "
    "the carry forward capital loss is entirely due to capital losses from collectables and none of the net capital "
    "gain includes a collectable gain, you will need to review your calculations.\r\n\r\nClick \"No\" to review this "
    "calculation or \"Yes\" if the calculation is correct.";
constexpr const char* kNetGainCaption = "Net capital gain ";
constexpr const char* kTotalGainsCaption = "Total current year capital gains";

// The target screen id t as the interview position, shown.
void GoToScreen(int t) { GotoScreen(t / 100, t % 100); }
// Shows the screen held in the shared InterviewSection and InterviewSubScreen. Handlers move that
// pair first and call this last; without a move it shows the position already held. Together the
// pair is an id split at the hundreds: 2124 is section 21, sub-screen 24.
void ShowPosition() { GotoScreen(InterviewSection, InterviewSubScreen); }

// ---- 2001, the question (also the screen behind a running module) ----

class TQCGT_01 : public TIncomeScreen {
 public:
  explicit TQCGT_01(QWidget* owner) : TIncomeScreen(owner, kCaption, 325, TAnswerKind::YesNo) {
    ShowDecideButton = true;
    if (FrameWnd) {
      FrameWnd->BtnDecide->setText("Help Me &Decide");
      FrameWnd->BtnDecide->setEnabled(true);
    }
    // With a screen reader the automatic tab order is switched off, because OrderTabsByTop sets
    // its own at the end of the constructor.
    if (ScreenReaderMode()) SetAutoTabOrder(false);
    TScreenBuilder b(this);
    // Both wordings are built into one label and a section number picks between them. Section 1
    // also asks about trust and managed fund distributions; section 2 leaves them out, since its
    // companion note says the managed fund gains are already included.
    Instructions = Text(b, {
        "<s1><S12;T1>Did you have a capital gains tax event during the year or receive a distribution of a capital "
        "gain from a trust or managed fund?<.>",
        "<s1>",
        "<s1>A capital gains tax (CGT) event happens when you sell or give away an asset such as shares, units in "
        "a unit trust or real estate other than your home, or when something else happens to it.",
        "<s2><S12;T1>Did you have a capital gains tax event during the year?<.>",
        "<s2>",
        "<s2>A capital gains tax (CGT) event happens when you sell or give away an asset such as shares, units in "
        "a unit trust or real estate other than your home, or when something else happens to it.",
    });
    Instructions->setObjectName("InstructionsLbl");
    ManagedFunds = b.note(tlkNone, {
        "<s1>",
        "<s2>The capital gains of your managed fund statements are already included at item 17.",
        "<s2>If you have a capital loss of this year or an earlier year, or a capital gain of your own, answer Yes: "
        "the managed fund gains then have to be entered here together with your own.",
    });
    ManagedFunds->setObjectName("ManagedFundsLbl");
    HelpMeDecide = b.text({
        "<s1>",
        "<s2>Not sure? Click <T1>Help Me Decide<.> and answer a few questions about what happened to your "
        "assets during the year.",
    });
    HelpMeDecide->setObjectName("HelpMeDecideLbl");
    // With distribution gains present the three labels switch to section 2 together. The choice is
    // made while the screen is built, and FormShow does not redo it.
    if (HasDistributionCapitalGains()) {
      ManagedFunds->move(ManagedFunds->x(), 100);
      ManagedFunds->SetKind(tlkAttention);
      HelpMeDecide->move(HelpMeDecide->x(), 300);
      SetLabelSections(2, {Instructions, ManagedFunds, HelpMeDecide});
    } else {
      // The note and the help text have no wording in section 1, so they end up hidden and
      // Instructions alone is set to a section.
      HelpMeDecide->move(HelpMeDecide->x(), 48);
      ManagedFunds->move(ManagedFunds->x(), 184);
      ManagedFunds->SetKind(tlkNone);
      Instructions->SetCurrentSection(1);
      ManagedFunds->hide();
      HelpMeDecide->hide();
    }
    // Has to stay after the moves above, because the order is worked out from the y positions the
    // labels have at this point.
    if (ScreenReaderMode()) OrderTabsByTop();
  }
  void FormShow() override {
    // Yes records the event before moving on, and No deletes the capital gains data before moving
    // to the earlier losses. Any other sender returns before ShowPosition, so it neither changes
    // data nor moves.
    AnswerHandler = [](QObject* sender) {
      if (IsYes(sender)) {
        SetCGTEventFlag(true);
        GoToCalculatedGain();
      } else if (IsNo(sender)) {
        DeleteCapitalGainsData();
        GoToUnappliedLosses();
      } else if (IsDecide(sender)) {
        GoToCGTHelpMeDecide();
      } else {
        return;
      }
      ShowPosition();
    };
  }
  // The windowed controls take the tab order from the top of the screen down.
  void OrderTabsByTop() {
    std::vector<QWidget*> children;
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) children.push_back(w);
    // A stable sort leaves widgets at the same height in the order findChildren returned them, so
    // a row keeps its sequence.
    std::stable_sort(children.begin(), children.end(), [](QWidget* a, QWidget* b) { return a->y() < b->y(); });
    QWidget* previous = nullptr;
    for (QWidget* w : children) {
      // Strong focus makes a widget accept Tab as well as a click, so plain text gets a stop in
      // the order too. setTabOrder links neighbours pair by pair, which is why the previous widget
      // is carried along.
      w->setFocusPolicy(Qt::StrongFocus);
      if (previous) setTabOrder(previous, w);
      previous = w;
    }
  }
  TTextLbl* Instructions = nullptr;
  TTextLbl* ManagedFunds = nullptr;
  TTextLbl* HelpMeDecide = nullptr;
};

// ---- 2123, the labels typed directly ----

// The attention label's section of each box as it is entered, and F8 to read the label.
class TLabelBoxKeys : public QObject {
 public:
  // One filter serves one box, and section is the attention text for that box. The caller passes
  // the box itself as parent, so Qt deletes the filter with it; the label and the screen are
  // borrowed pointers.
  TLabelBoxKeys(QObject* parent, TTextLbl* attention, TChildForm* screen, int section)
      : QObject(parent), attention_(attention), screen_(screen), section_(section) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    // Focus events go on to the base class so that the box still receives them, whereas F8 is
    // swallowed once the message has been shown.
    if (e->type() == QEvent::FocusIn) {
      attention_->SetCurrentSection(section_);
    } else if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F8) {
      AppShowMessage(screen_->GetAttentionText());
      return true;
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  TTextLbl* attention_;
  TChildForm* screen_;
  int section_;
};

// The three amounts take two routes. 17V is bound to field 175 by the builder; 17A and 17H are
// unbound boxes, filled from 1578 and 1579 in the constructor and written back by the answer
// handler. Check is the leave check and compares the amounts with one another.
class TQCGT_70 : public TIncomeScreen {
 public:
  explicit TQCGT_70(QWidget* owner) : TIncomeScreen(owner, kCaption, 326, TAnswerKind::Next) {
    TScreenBuilder b(this);
    Text(b, {"<S12;T1>Your capital gains and capital losses<.>", "",
             "Enter the amounts you have worked out for item 17. Leave a box blank when you have no amount for it."});
    b.gap(4);
    // Field 0 asks AmountBox for an unbound box, so what is typed in 17A or 17H stays in the box
    // until the answer handler writes it.
    Label17A = AmountBox(b, 0, "17A", kNetGainCaption);
    Label17H = AmountBox(b, 0, "17H", kTotalGainsCaption);
    Label17V = AmountBox(b, 175, "17V", "Net capital losses carried forward to later income years");
    Label17A->setObjectName("Label17ATaxEdit");
    Label17H->setObjectName("Label17HTaxEdit");
    Label17V->setObjectName("Label17VTaxEdit");
    // A typed zero (the marker) shows as 0 again, so that leaving the screen keeps it.
    if (IsNotNull(1578)) Label17A->SetNumValue(GetFieldVal(1578));
    if (IsNotNull(1579)) Label17H->SetNumValue(GetFieldVal(1579));
    b.gap(6);
    auto* question = b.label("17G  Did you have a CGT event during the year?", 400);
    question->setObjectName("EventQuestion");
    b.at(420, question->y() - 2);
    HadEvent = b.check(170, "Yes", 60);
    HadEvent->setObjectName("HadCgtEventCheckBox");
    b.at(490, question->y() - 2);
    NoEvent = b.check(171, "No", 60);
    NoEvent->setObjectName("NoCgtEventCheckBox");
    for (QCheckBox* box : {HadEvent, NoEvent}) {
      box->setEnabled(false);
      // Qt sends clicked for a user's click and not for setChecked, so ticking a box from code,
      // here or in FormShow, does not run this again.
      QObject::connect(box, &QCheckBox::clicked, this, [this, box](bool checked) {
        if (checked) (box == HadEvent ? NoEvent : HadEvent)->setChecked(false);
      });
    }
    TellKeptChoice(question, {HadEvent, NoEvent});
    b.at(10, question->y() + 34);
    Attention = b.note(tlkAttention, {
        "<s1>Enter your net capital gain: your capital gains of the year less your capital losses (and any "
        "losses of earlier years), after the discount and the small business concessions. A managed fund "
        "statement may call this amount 17 A.",
        "<s2>Enter the total of your capital gains of the year before any losses, discount or concessions. A "
        "managed fund statement may call this amount 17 H.",
        "<s3>Enter the net capital losses of this and earlier years that you carry forward to later income "
        "years.",
    });
    Attention->setObjectName("AttentionLbl");
    int section = 1;
    // section++ hands out 1, 2 and 3 in the order of this list, which must match the order of the
    // attention texts above: net gain, total gains, losses.
    for (TTaxEdit* box : {Label17A, Label17H, Label17V}) box->installEventFilter(new TLabelBoxKeys(box, Attention, this, section++));
  }
  // Puts one row on the screen: label, caption and box. The texts are 18 high and start 3 lower,
  // which centres them on the 24 high unbound box (3 + 18 + 3).
  TTaxEdit* AmountBox(TScreenBuilder& b, int field, const char* label, const std::string& caption) {
    const int y = b.y();
    auto* tag = new QLabel(QString::fromLatin1(label), this);
    tag->setGeometry(10, y + 3, 40, 18);
    auto* text = new QLabel(QString::fromStdString(caption), this);
    text->setGeometry(55, y + 3, 360, 18);
    TTaxEdit* box = nullptr;
    if (field != 0) {
      box = b.at(430, y).amount(field, "", ntCurrency, 120);
    } else {
      box = new TTaxEdit(this);
      box->SetNumericType(ntCurrency);
      box->setGeometry(430, y, 120, 24);
      // The builder knows nothing of a box made by hand, so its position is moved down here: a row
      // at y 100 puts the next one at 132. Without this the following row would land on top of it.
      b.at(10, y + 32);
    }
    box->SetMaxLength(8);
    return box;
  }
  void FormShow() override {
    if (FrameWnd) FrameWnd->BtnIntHelp->hide();
    // Shows the answer already given to the event question; both boxes are then disabled so that
    // it cannot be changed here.
    if (CGTEventAnsweredYes()) HadEvent->setChecked(true);
    HadEvent->setEnabled(false);
    NoEvent->setEnabled(false);
    if (!ScreenReaderMode()) Label17A->setFocus();
    LeaveCheckHandler = [this](QObject*, bool&) { Check(); };
    // Going back leaves 1578 and 1579 as they were. Going on, both are written before
    // UpdateCGTSummary, so whatever it reads of them is current, and the move comes last.
    AnswerHandler = [this](QObject*) {
      if (FrameWnd && FrameWnd->NavigatingBack) return;
      SetFieldVal(1578, Label17A->GetNumValue());
      SetFieldVal(1579, Label17H->GetNumValue());
      UpdateCGTSummary();
      NavigateToForeignEntities();
    };
  }
  // Tests the text and not the number, so a typed 0 counts as filled while an empty box or one
  // with just spaces does not.
  static bool Filled(TTaxEdit* box) { return !Trim(box->ValueText()).empty(); }
  // Each refusal leaves the keys in the box its message asks about.
  void Check() {
    // The messages quote the same constants the rows use as captions, so a change of wording stays
    // in step.
    const std::string a = std::string("\"") + kNetGainCaption + "\"";
    const std::string h = std::string("\"") + kTotalGainsCaption + "\"";
    // Unequal results mean that just one of the two is filled; both blank or both filled pass. The
    // focus goes to the empty box, the one still to complete.
    if (Filled(Label17A) != Filled(Label17H)) {
      return RefuseLeaving(this, "You must fill in both " + a + " and " + h + " if you fill in either of these fields.",
                           Filled(Label17A) ? Label17H : Label17A);
    }
    const Extended net = Label17A->GetNumValue(), total = Label17H->GetNumValue(), losses = Label17V->GetNumValue();
    // The net gain is what remains of the total, so 5000 net with a total of 3000 is refused;
    // equal amounts pass.
    if (total < net) return RefuseLeaving(this, a + " can not be greater than " + h + ".", Label17A);
    // The comparison is strict, so a typed zero, held as the marker, does not count as an amount.
    // Net 1000, total 4000 and losses 500 bring up the warning; Yes confirms them and leaves the
    // screen valid, No refuses and moves to the losses box.
    if (net > ZeroMarker && total > ZeroMarker && losses > ZeroMarker) {
      ScreenValid = AskYesNoWarning(kCollectables, "Warning");
      if (!ScreenValid) Label17V->setFocus();
    }
  }
  TTaxEdit* Label17A = nullptr;
  TTaxEdit* Label17H = nullptr;
  TTaxEdit* Label17V = nullptr;
  QCheckBox* HadEvent = nullptr;
  QCheckBox* NoEvent = nullptr;
  TTextLbl* Attention = nullptr;
};

// ---- 2121, losses of earlier years ----

class TQCGT_UnappliedNCLs : public TOffsetScreen {
 public:
  using TOffsetScreen::TOffsetScreen;
  // The targets are set from the screen id when the screen is shown: at 2121, Yes leads to section
  // 21, sub-screen 24, and No to section 22, sub-screen 1.
  void FormShow() override {
    if (InterviewScreenId == 2121) {
      YesTarget = 2124;
      NoTarget = 2201;
    }
    AnswerHandler = [this](QObject* sender) {
      // While walking back the button is not taken as an answer: field 175 is kept and the
      // position is shown as it stands.
      const bool back = FrameWnd && FrameWnd->NavigatingBack;
      if (!back && IsYes(sender)) {
        GoToScreen(YesTarget);
        return;
      }
      if (!back && IsNo(sender)) {
        // Without earlier losses there is no amount to keep in 175, the field behind the 17V box
        // of TQCGT_70, so it is cleared before the move.
        ClearField(175);
        GoToScreen(NoTarget);
        return;
      }
      if (back) ShowPosition();
    };
  }
  int YesTarget = 0;
  int NoTarget = 0;
};

// ---- the described screens ----

bool WalkingBackNow() { return FrameWnd && FrameWnd->NavigatingBack; }

// Builds screens from a description and a handler for each answer. The handlers capture nothing
// and work through the shared interview position. They differ on the way back: the first two
// questions do nothing, the already-calculated question shows the position again, and the losses
// box still clears the calculated gains.
void RegisterDescribedScreens() {
  TOffsetScreenDesc decide = Describe(kCaption, 327, TAsk::YesNo,
                                      {"<S12;T1>Did your ownership of an asset end during the year?<.>", "",
                                       "For example: you sold or gave away shares, units in a unit trust, a rental "
                                       "property, land, a holiday home or a collectable such as a painting."});
  // Yes and No change the sub-screen alone, to 4 or 3, and stay in the current section. Returning
  // early on the way back keeps the position from being overwritten.
  decide.yes = [] {
    if (WalkingBackNow()) return;
    InterviewSubScreen = 4;
    ShowPosition();
  };
  decide.no = [] {
    if (WalkingBackNow()) return;
    InterviewSubScreen = 3;
    ShowPosition();
  };
  RegisterOffsetScreen("TQCGT_02", decide);

  TOffsetScreenDesc events = Describe(
      kCaption, 328, TAsk::YesNo,
      {"<S12;T1>Did any of the following happen in respect of the income year ?<.>", "",
       "- an asset of yours was lost or destroyed, and you received compensation or insurance for it",
       "- shares or units you held were cancelled, surrendered or redeemed",
       "- an option you held or granted ended or was exercised",
       "- you granted someone an option, or a right to use or to buy an asset",
       "- you entered into a contract not to work in an industry or not to use a trade name",
       "- you granted, renewed or extended a lease, or received a payment to change one",
       "- you entered into a conservation covenant over your land",
       "- you created a trust over an asset or transferred an asset to a trust",
       "- you received a non-assessable payment from a company or a trust, other than a managed fund",
       "- you forfeited or received a forfeited deposit",
       "- you received a payment for an event relating to an asset you own",
       "- you stopped being an Australian resident",
       "- you received a capital gain distribution from a trust that is not a managed fund",
       "- you owned shares or units in a company or trust that was wound up or liquidated"});
  // The event is recorded before the module is entered, the same order TQCGT_01 uses for its Yes.
  events.yes = [] {
    if (WalkingBackNow()) return;
    SetCGTEventFlag(true);
    GoToCGTModule();
    ShowPosition();
  };
  events.no = [] {
    if (WalkingBackNow()) return;
    // The warning is asked only when there is data to lose. Yes deletes it and No keeps it; either
    // way the interview goes on to the earlier losses.
    if (CapitalGainsDataEntered() && AskYesNoWarning(kDeleteSchedule, "Warning")) DeleteCapitalGainsData();
    GoToUnappliedLosses();
    ShowPosition();
  };
  RegisterOffsetScreen("TQCGT_03", events);

  RegisterOffsetScreen<TQCGT_UnappliedNCLs>(
      "TQCGT_UnappliedNCLs",
      Describe(kCaption, 329, TAsk::YesNo,
               {"<S12;T1>Do you have any unapplied net capital losses from earlier years?<.>", "",
                "These are capital losses of earlier income years that you have not yet been able to take off a "
                "capital gain."}));

  TOffsetScreenDesc calculated = Describe(kCaption, 330, TAsk::YesNo,
                                          {"<S12;T1>Have you already calculated your capital gains or losses?<.>",
                                           "",
                                           "Answer Yes when you or your adviser have worked out your net capital "
                                           "gain and your total current year capital gains: you then type them in. "
                                           "Answer No and Ovix works them out with you, asset by asset."});
  // Typed results take the place of the worksheets, so the schedule fields are deleted before
  // moving on. The step is relative: the sub-screen number after this one has to belong to the
  // screen for the typed amounts. Walking back skips both.
  calculated.yes = [] {
    if (!WalkingBackNow()) {
      DeleteItemData(CapitalGainsScheduleFields.data(), static_cast<int>(CapitalGainsScheduleFields.size()), true);
      ++InterviewSubScreen;
    }
    ShowPosition();
  };
  // Unlike Yes, this deletes nothing before entering the module, so schedule data entered earlier
  // is not touched here.
  calculated.no = [] {
    if (!WalkingBackNow()) GoToCGTModule();
    ShowPosition();
  };
  RegisterOffsetScreen("TQCGT_CalculatedGain", calculated);

  TOffsetScreenDesc losses = Describe(
      kCaption, 331, TAsk::Next,
      {"<S12;T1>Net capital losses carried forward<.>", "",
       "Enter the net capital losses, that are available to be carried forward to future years. Leave blank if you "
       "have no net capital losses to carry forward."});
  // The calculated gains are cleared in both directions; just the move to the next item depends on
  // the direction.
  losses.next = [] {
    ClearCalculatedCapitalGains();
    if (!WalkingBackNow()) NavigateToForeignEntities();
  };
  // The lambda returns its box to TBoxScreen. Field 175 is shared with TQCGT_70, so an amount
  // typed on one screen belongs to the other as well.
  RegisterOffsetScreen<TBoxScreen>("TQCGT_72", losses, [](TScreenBuilder& b) {
    TTaxEdit* box = b.amount(175, "Net capital losses carried forward", ntCurrency, 120);
    box->SetMaxLength(8);
    box->setObjectName("Label17VTaxEdit");
    return box;
  });
}

}  // namespace capitalgains_cpp

void RegisterCapitalGainsScreens() {
  using namespace capitalgains_cpp;
  // The two screens with a layout of their own are registered as classes; the others come from
  // descriptions.
  RegisterIncomeScreen<TQCGT_01>("TQCGT_01");
  RegisterIncomeScreen<TQCGT_70>("TQCGT_70");
  RegisterDescribedScreens();
}

}  // namespace ovix::shell
