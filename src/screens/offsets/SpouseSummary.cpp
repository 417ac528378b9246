// The spouse details summary (section 77): the spouse's names, sex, period as spouse and
// date of birth as the interview recorded them (7701), the spouse's incomes (7702), or,
// without a spouse, which items to review should that answer change (7703).
#include <QCheckBox>
#include <QMouseEvent>

#include "screens/offsets/SpousePeriod.h"
#include "shell/FrameWnd.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "shell/WindowUtilities.h"
#include "store/FieldStore.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"

namespace ovix::shell {

namespace spousesummary_cpp {

constexpr const char* kCaption = "Spouse Details";
constexpr int kHelp = 666;

TOffsetScreenDesc Summary(std::vector<std::string> text) { return Describe(kCaption, kHelp, TAsk::Next, std::move(text)); }

// Adds the sex boxes, the date of birth and a leaving check to the period screen. The names and
// the period come from the base class, whose WriteSpouseAnswer() is run by the Next handler
// registered below, not by this class.
class TSpouseScr1 : public TSpousePeriodScreen {
 public:
  TSpouseScr1(QWidget* owner, const TOffsetScreenDesc& desc)
      : TSpousePeriodScreen(owner, desc,
                            {.wording = &SummaryPeriodWording,
                             .invalidIsEmpty = false,
                             .fullYearBound = true,
                             .fullYearCaption = "Click here if you had a spouse for the full year - 1/7/<@LastYear> to "
                                                "<@EndTaxYear>"}) {
    // BuildSpouseDetails() returns the y below what it has placed, and the controls that follow
    // are laid out from it, so the call has to come before them.
    int y = BuildSpouseDetails(TextBottom, {"If you did not have a spouse for the whole of <V99998>-<V99999>, enter "
                                            "the part of the year you had a spouse."});
    TScreenBuilder b(this);
    Male = b.at(320, y).check(250, "Male", 80);
    Female = b.at(410, y).check(251, "Female", 90);
    // The object names are more than labels: mousePressEvent() passes them to
    // SpouseAnswerLockedNotice(), so a rename here changes what the notice is given.
    Male->setObjectName("chkMale");
    Female->setObjectName("chkFemale");
    // Disabled boxes do not take mouse presses. Qt passes such a press on to the parent widget,
    // which is how it reaches mousePressEvent() of this screen.
    for (QCheckBox* box : {Male, Female}) box->setEnabled(false);
    // The row step is taken inside the argument, so the note below counts from the new y: with the
    // sex boxes at y 200 the date stands at 230 and the note at 266.
    DateOfBirth = DateBox(b.at(10, y += 30), 265, "Date of birth", true);
    b.at(10, y + 36).note(tlkAttention,
                          {SpouseDefinitionText});
  }

  void FormShow() override {
    FullYear->setToolTip(
        "Click on this box only if you had a spouse for the full year.\nIf you had a spouse for part of the year only, "
        "leave this box blank and complete\nthe fields below.");
    ShowPeriod();
    // Both arguments of the handler are ignored: a refusal is made known through the Refuse
    // helpers, not through the bool passed in.
    LeaveCheckHandler = [this](QObject*, bool&) { LeaveCheck(); };
    InstallAnswers();
  }

  // Also runs when Prev is pressed on this screen.
  void LeaveCheck() {
    // The checks stop at the first refusal, so the user gets one message at a time: the period
    // first, then the family name, then the date of birth.
    if (RefuseBadPeriod() || RefuseNoFamilyName()) return;
    // This demand depends on the full-year box. With a part-year period the date of birth may stay
    // blank as far as this line is concerned.
    if (FullYear->isChecked() && Trim(DateOfBirth->ValueText()).empty()) {
      RefuseLeaving(this, "Please enter your spouse's date of birth.", DateOfBirth);
    }
  }

 protected:
  // The sex was answered with the personal details; a click on its boxes says where.
  void mousePressEvent(QMouseEvent* e) override {
    // The position is relative to this screen. The same point goes with both box names, because no
    // test is made here of which box was hit.
    const QPoint at = e->position().toPoint();
    for (QCheckBox* box : {Male, Female}) {
      SpouseAnswerLockedNotice(this, at.x(), at.y(), box->objectName().toStdString());
    }
    TSpousePeriodScreen::mousePressEvent(e);
  }

 public:
  QCheckBox* Male = nullptr;
  QCheckBox* Female = nullptr;
  TTaxEdit* DateOfBirth = nullptr;
};

// Seven dollar boxes, one for each income field, stacked under the text. The screen adds no leave
// check and no answer code of its own, so the boxes bound to the fields are all there is to it.
class TSpouseScr2 : public TOffsetScreen {
 public:
  TSpouseScr2(QWidget* owner, const TOffsetScreenDesc& desc) : TOffsetScreen(owner, desc) {
    struct Income {
      int field;
      std::vector<std::string> caption;
    };
    // The order here is the order on the screen. A caption with two strings takes two lines, which
    // the row step below allows for.
    const Income incomes[] = {
        {270, {"Spouse's " + IncomeYearText() + " taxable income:"}},
        {809, {"Your spouse's share of trust income on which the trustee is assessed under",
               "section 98, not included in your spouse's taxable income:"}},
        {810, {"Distributions to your spouse on which family trust distribution tax was paid:"}},
        {808, {"Your spouse's total reportable fringe benefits amounts:"}},
        {271, {"Australian government payments received by your spouse in <V99998>-<V99999>:"}},
        {272, {"Exempt pension income received by your spouse in <V99998>-<V99999>:"}},
        {464, {"Your spouse's separate net income:"}},
    };
    TScreenBuilder b(this);
    int y = TextBottom + 6;
    for (const Income& income : incomes) {
      TTextLbl* label = Text(b.at(10, y), income.caption, 460);
      DollarBox(b.at(480, y), income.field, "");
      // The step follows the taller of label and box row: a label 40 high moves the next row down
      // by 50, one 18 high by 34, since 24 is the least height counted.
      y += std::max(label->height(), 24) + 10;
    }
  }
};

}  // namespace spousesummary_cpp

// The summary leads to the incomes (7702), and both the incomes and the screen without a spouse
// lead on to 7801.
void RegisterSpouseSummaryScreens() {
  using namespace spousesummary_cpp;
  {
    TOffsetScreenDesc s = Summary({"The screen below is a summary of the spouse details you entered throughout the "
                                   "interview."});
    s.next = [] {
      // CurrentScreen is a base pointer, and the cast gives null when another kind of screen, or
      // none, is shown. The answer is then not written, but the next screen is still set.
      if (auto* screen = dynamic_cast<TSpouseScr1*>(CurrentScreen)) screen->WriteSpouseAnswer();
      SetNextScreen(7702);
    };
    RegisterOffsetScreen<TSpouseScr1>("TSpouseScr1", s);
  }
  {
    TOffsetScreenDesc s = Summary({"<T1>Your spouse's income<.>"});
    s.next = [] { SetNextScreen(7801); };
    RegisterOffsetScreen<TSpouseScr2>("TSpouseScr2", s);
  }
  {
    TOffsetScreenDesc s = Summary(
        {"<T1>You did not have a spouse during <V99998>-<V99999>.<.>", "",
         "If you did have a spouse, change your answer in the personal details: click Personal details on the "
         "Navigator and answer the question about a spouse again.",
         "",
         "After such a change, review these items, which depend on the answer:",
         "<X20>- the consent to repay a family assistance debt,",
         "<X20>- T1, T2, T3, T6, T8 and T9,", "<X20>- M1 and M2."});
    s.next = [] { SetNextScreen(7801); };
    RegisterOffsetScreen("TSpouseScr1_NOSPOUSE", s);
  }
}

}  // namespace ovix::shell
