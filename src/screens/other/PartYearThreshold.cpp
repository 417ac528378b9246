// Item A2, the part-year tax-free threshold: whether the taxpayer became or stopped being
// an Australian resident during the year (7101), the dates of the change (7102), whether
// an assessable government pension was received (7103), and the threshold worked out from
// the months of residency (7105). All go on to item A3 (7201).
#include <optional>

#include "screens/offsets/OffsetScreens.h"
#include "shell/FrameWnd.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"
#include "store/OtherItemCalculations.h"
#include "store/ReviewList.h"

namespace ovix::shell {

namespace partyearthreshold_cpp {

constexpr const char* kCaption = "A2 - Other Items - Part-Year Tax-Free Threshold";
// Field numbers in the store. 513 and 515 hold the two dates and 458 the pension answer. 514 is
// set to -1 when a No on 7101 has deleted the item's data.
constexpr int kBecameResident = 513, kStoppedResident = 515, kPension = 458, kDeleted = 514;
constexpr int kNextItem = 7201;

// The threshold text of the last screen: "$0" until it is worked out.
std::string gThresholdText = "$0";

// A date is a plain int, so callers can compare it directly with the first and last day of the tax
// year. Text that does not parse as a date gives nullopt, which callers treat as no date.
std::optional<int> BoxDate(const TTaxEdit* box) { return dates::TryStrToDate(Trim(box->ValueText())); }

class TQ47_02 : public TOffsetScreen {
 public:
  TQ47_02(QWidget* owner, const TOffsetScreenDesc& desc) : TOffsetScreen(owner, desc) {
    TScreenBuilder b = Below(10);
    Became = DateBox(b, kBecameResident, "The date you became an Australian resident in " + IncomeYearText(), false);
    b.gap(10);
    Stopped =
        DateBox(b, kStoppedResident, "The date you stopped being an Australian resident in " + IncomeYearText(), false);
  }

  void FormShow() override {
    InstallAnswers();
    LeaveCheckHandler = [this](QObject*, bool&) { LeaveCheck(); };
  }

  // Either box holds a valid date.
  bool AnyDate() const { return BoxDate(Became).has_value() || BoxDate(Stopped).has_value(); }

  TTaxEdit* Became = nullptr;
  TTaxEdit* Stopped = nullptr;

 private:
  // Runs as the user leaves the screen. Going back is let through unchecked, so a wrong date
  // cannot hold the user here. A blank box is passed over, since one date is enough.
  void LeaveCheck() {
    if (WalkingBack()) return;
    for (TTaxEdit* box : {Became, Stopped}) {
      const std::optional<int> date = BoxDate(box);
      // Both bounds are inclusive: a change on the first or the last day of the tax year is
      // accepted.
      if (date && (*date < StartTaxYearDate() || *date > EndTaxYearDate())) {
        ShowMessageBox(std::string("The date the change in residency status occurred must be betweeen ") +
                           StartTaxYearText + " and " + EndTaxYearText + ".",
                       mtError, cbOK);
        // ScreenValid is what refuses the move; the handler's own bool argument is not used. The
        // return after it means one message at a time, with the first box checked first.
        ScreenValid = false;
        box->setFocus();
        return;
      }
    }
  }
};

class TQ47_02a : public TOffsetScreen {
 public:
  // Drops the amount of an earlier visit, as the text outlives the screen. It is kept outside the
  // class because the tag of field 123 reads it without having the screen at hand.
  TQ47_02a(QWidget* owner, const TOffsetScreenDesc& desc) : TOffsetScreen(owner, desc) { gThresholdText = "$0"; }
  void FormShow() override {
    // The threshold must be worked out before the Relayout, which puts the new text in place of
    // <V123>.
    gThresholdText = FormatMoney(StorePartYearThreshold().threshold, 0);
    TextLbl1->Relayout();
    InstallAnswers();
  }
};

TOffsetScreenDesc Screen(int help, TAsk ask, std::vector<std::string> text) {
  return Describe(kCaption, help, ask, std::move(text));
}

}  // namespace partyearthreshold_cpp

void RegisterPartYearThresholdScreens() {
  using namespace partyearthreshold_cpp;
  {
    TOffsetScreenDesc s = Screen(75, TAsk::YesNo,
                                 {"<T1>In <@LastYear>-<@TaxYear> did you:<.>", "",
                                  "<X20>- become an Australian resident, or",
                                  "<X20>- stop being an Australian resident?", "",
                                  "If so, your tax-free threshold is adjusted in proportion to the months you were a "
                                  "resident."});
    s.yes = [] { GotoScreenId(7102); };
    // The mark in 514 and the removal from the review list happen only when the data was really
    // deleted. If the user keeps it, all three stay as they were.
    s.no = [] {
      // Kept or deleted, the interview goes on to the next item.
      if (DeleteItemFields({123, 124, 125, kPension, kBecameResident, kStoppedResident, 869, 975}, true)) {
        SetFieldInt(kDeleted, -1);
        UnmarkForReview("TQ47_01");
      }
      GotoScreenId(kNextItem);
    };
    RegisterOffsetScreen("TQ47_01", s);
  }
  {
    TOffsetScreenDesc s = Screen(849, TAsk::Next,
                                 {"<T1>Complete the following:<.>", "",
                                  "Enter the date you became an Australian resident in <V99998>-<V99999>, or the date "
                                  "you stopped being one, or both."});
    s.next = [] {
      const auto* screen = dynamic_cast<TQ47_02*>(CurrentScreen);
      // One valid date in either box is enough to ask the pension question. With none, 7103 is
      // skipped and the threshold is shown at once. Should the current screen be of another class,
      // the cast gives null and the route is also 7105.
      SetNextScreen(screen && screen->AnyDate() ? 7103 : 7105);
    };
    RegisterOffsetScreen<TQ47_02>("TQ47_02", s);
  }
  {
    TOffsetScreenDesc s = Screen(
        849, TAsk::YesNo,
        {"<T1>During the period 1 July <V99998> to 30 June <V99999> did you receive an assessable Australian "
         "Government pension, allowance or payment from the Department of Veterans' Affairs or Centrelink?<.>",
         "",
         "Do not count youth allowance, newstart allowance, sickness allowance or special benefit.", "",
         "If you did, you are entitled to the full tax-free threshold."});
    // Shared by Yes and No. The two handlers capture it by value, because they are called long
    // after this local has gone.
    const auto answer = [](bool pension) {
      if (pension) SetFieldChecked(kPension);
      else SetFieldUnchecked(kPension);
      // Field 869 is cleared whichever answer is given, so nothing stored there earlier outlasts a
      // new answer.
      ClearField(869);
      GotoScreenId(7105);
    };
    s.yes = [answer] { answer(true); };
    s.no = [answer] { answer(false); };
    RegisterOffsetScreen("TQ47_02b", s);
  }
  {
    TOffsetScreenDesc s = Screen(849, TAsk::Next,
                                 {"Ovix has worked out the amount of your tax-free threshold from the months of "
                                  "the year you were an Australian resident: $500 a month, at most $6,000.",
                                  "", "<T1>Your tax-free threshold is: <V123><.>"});
    // <V123> on this screen shows the text FormShow prepared. By the rule stated above, 7 months
    // would give $3,500, and 12 months reach the $6,000 limit.
    s.tags = {{123, [] { return gThresholdText; }}};
    // Next goes past the section's last screen, to item A3.
    RegisterOffsetScreen<TQ47_02a>("TQ47_02a", s);
  }
}

}  // namespace ovix::shell
