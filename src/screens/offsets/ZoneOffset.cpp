// The zone or overseas forces offset, first half: whether it is claimed, the residence
// tests on days in a remote area (this year, last year, the first year of a continuous
// period), the days in each zone, the remote area allowance and the overseas forces days.
// The offset itself is worked out by the recompute from these answers.
#include <QApplication>
#include <array>
#include <iterator>

#include "screens/offsets/OffsetScreens.h"
#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/IncomeYear.h"
#include "store/InterviewState.h"
#include "store/ReviewList.h"

namespace ovix::shell {

namespace zoneoffset_cpp {

// The fields each No answer clears.
constexpr int kWholeItem[] = {427, 486, 487, 488, 489, 490, 424, 430, 454, 455, 456, 457, 1461,
                              491, 857, 858, 492, 478, 479, 855, 859, 888, 889, 890, 101, 220};
// Holds the remote area allowance (491) along with the day counts, but not 1461, so code that
// deletes this list has to close the zone offset separately.
constexpr int kZoneDays[] = {427, 486, 487, 488, 489, 490, 491};
constexpr int kOverseasDays[] = {424, 430, 454, 455, 456, 457};

// Field 1461: the zone offset is still open.
constexpr int kZoneOpen = 1461;

// The array length is deduced from the argument, so a list can grow without a count to keep in
// step. The result is false when the deletion is declined, and callers use it to decide whether
// follow-up clearing may run.
template <std::size_t N>
bool Delete(const int (&fields)[N]) {
  return DeleteItemData(fields, static_cast<int>(N), true);
}

// Drops any fraction instead of rounding, so 182.9 counts as 182 and still falls below the 183-day
// test.
long long WholeDays(Extended v) { return Trunc(v); }

// Closes the zone offset without touching the days. Yes on TQT7_01 checks the same field, and
// TQT7_02 and TQ38_08 read it to decide whether the base amount's data still has a use.
void NotEligible() { SetFieldUnchecked(kZoneOpen); }

// Leaving the item keeps the dependant data it shares with item T1 only where T1 uses it.
void ClearSharedDependantData() {
  // The stored codes are cut to whole numbers first, so the range tests below compare integers.
  const auto status = [](int field) { return Trunc(GetFieldVal(field)); };
  // Codes 1 to 5 in field 819 keep the three fields; 0 or 6 clears them. The next two groups
  // follow the same pattern with ranges of their own, 1 to 3 for field 818 and 1 to 4 for field
  // 817.
  if (status(819) < 1 || status(819) > 5) {
    for (int f : {464, 467, 468}) ClearField(f);
  }
  if (status(818) < 1 || status(818) > 3) {
    for (int f : {470, 471, 472}) ClearField(f);
  }
  if (status(817) < 1 || status(817) > 4) ClearField(476);
}

// The base amount's data goes with the item when there is no zone offset left to claim.
void DeleteBaseAmount() {
  // No day counts are in this list, so it can be deleted while the zone and overseas answers stay.
  // The review mark comes off just when the deletion went through; data that was kept keeps its
  // mark.
  constexpr int kBaseAmount[] = {101, 220, 478, 479, 492, 854, 855, 857, 858, 859, 888, 889, 890, 891, 892};
  if (Delete(kBaseAmount)) UnmarkForReview("TQ38_05");
}

TOffsetScreenDesc Screen(TAsk ask, int help, std::vector<std::string> text) {
  return Describe(ZoneOffsetCaption, help, ask, std::move(text));
}

// The box takes three digits. The caller gives the upper limit because it depends on the year
// asked about.
TTaxEdit* DaysBox(TScreenBuilder& b, int field, int maximum) {
  return CountBox(b, field, "Enter the number of days", 3, maximum, true);
}

// Pads to three characters, so 90 becomes " 90" and 183 is unchanged.
std::string Days3(long long days) { return Format("%3d", {days}); }

// 6210, 6211, 6212: the days in each zone, which must add up to the days allowed.
class TZoneDaysScreen : public TOffsetScreen {
 public:
  // The allowed days come as a function, not a number, because they are a sum of earlier answers.
  // FormShow calls it at each showing, so a day count changed on an earlier screen is picked up.
  TZoneDaysScreen(QWidget* owner, const TOffsetScreenDesc& desc, std::function<Extended()> allowed)
      : TOffsetScreen(owner, desc), AllowedDays(std::move(allowed)) {
    TScreenBuilder b(this);
    int y = TextBottom + 10;
    const char* captions[3] = {"<X35;T1>Number of days in <C12;T5;J831>zone A<.>:",
                               "<X35;T1>Number of days in <C12;T5;J832>zone B<.>:",
                               "<X35;T1>Number of days in <C12;T5;J833>special areas<.>:"};
    for (std::size_t i = 0; i < 3; ++i) {
      const char* caption = captions[i];
      if (i == 0 && ScreenReaderMode()) caption = "<X35;T1>Number of days in <C12;T5;J831>zone. A<.>:";
      Text(b.at(10, y), {caption}, 300);
      // Box i is bound to field 488 + i: zone A is 488, zone B 489 and special areas 490. The
      // order of the captions must therefore match the order of the fields. A single box accepts
      // up to 366, while the real limit is on the total.
      Boxes[i] = CountBox(b.at(320, y), 488 + static_cast<int>(i), "", 3, 366, true);
      OnKeyRelease(Boxes[i], [this] { KeyReleased(); });
      y += 32;
    }
    TotalLbl = Text(b.at(10, y + 6), {"<T1>Total number of days entered: 0"});
  }
  void FormShow() override {
    // The cap comes before the truncation, so a sum of 400 would become 365. The interview's
    // two-year routes stay below it, as each year contributes at most 182 days there, 364
    // together.
    Allowed = static_cast<long long>(Trunc(std::min<Extended>(AllowedDays(), 365)));
    // Field 927 carries the number into the screen text through the V927 tag. It needs a numeric
    // type before a value is stored, and the value must be in place before the label is laid out
    // again below.
    if (GetFieldType(927) == dtNone) SetFieldType(927, dtNumeric);
    SetFieldVal(927, static_cast<Extended>(Allowed));
    ShowTotal();
    if (TextLbl1) TextLbl1->Relayout();
    InstallAnswers();
    LeaveCheckHandler = [this](QObject*, bool&) {
      // Going back skips the check, so the user can return to correct the day counts that the
      // total is measured against.
      if (WalkingBack()) return;
      const long long total = Total();
      // The two failures are treated differently. With 200 days allowed, 120 and 100 make 220,
      // which empties the boxes; 120 and 60 make 180, which is refused with the entries left in
      // place to be completed.
      if (total > Allowed) {
        TooMany();
        RefuseLeaving(this, TooManyMessage(), Boxes[0]);
      } else if (total != Allowed) {
        RefuseLeaving(this, "Total Days entered should be equal to " + Days3(Allowed) + ". Please correct before continuing",
                      Boxes[0]);
      }
    };
  }

 private:
  // Adds the boxes first and truncates once, so fractions are not lost box by box.
  long long Total() const {
    Extended sum = 0;
    for (TTaxEdit* box : Boxes) sum += box->GetNumValue();
    return WholeDays(sum);
  }
  void ShowTotal() { TotalLbl->SetText({"<T1>Total number of days entered: " + IntToStr(Total())}); }
  std::string TooManyMessage() const {
    return "Total Days are greater than " + Days3(Allowed) + ". Please correct before continuing";
  }
  // Empties all three boxes, whichever one took the total over the limit, and refreshes the total
  // line to match.
  void TooMany() {
    for (TTaxEdit* box : Boxes) box->SetNumValue(0);
    ShowTotal();
  }
  // Runs after each key, so an excess is caught while typing. With 200 allowed, typing 250 passes
  // at 2 and 25 and is stopped at 250. A total below the limit is accepted here, since the entry
  // may be unfinished; the leave check insists on equality.
  void KeyReleased() {
    ShowTotal();
    if (Total() <= Allowed) return;
    QApplication::beep();
    ShowInfo(TooManyMessage());
    TooMany();
  }

  std::function<Extended()> AllowedDays;
  // Stays 0 until FormShow works it out; both the key check and the leave check compare with it.
  long long Allowed = 0;
  std::array<TTaxEdit*, 3> Boxes{};
  TTextLbl* TotalLbl = nullptr;
};

// 6215: the days of overseas service, in two pairs that may not exceed a year each.
class TQ38_07 : public TOffsetScreen {
 public:
  TQ38_07(QWidget* owner, const TOffsetScreenDesc& desc) : TOffsetScreen(owner, desc) {
    TScreenBuilder b(this);
    int y = TextBottom + 4;
    const char* heads[2] = {"<T1>Australian Defence Force (ADF) service<.>", "<T1>United Nations armed force service<.>"};
    const char* captions[4] = {
        "Days in a prescribed overseas locality, not counting days for which your ADF income was exempt:",
        "Days in a remote area while on ADF service:",
        "Days in a prescribed overseas locality, not counting days for which your income was exempt:",
        "Days in a remote area while on United Nations service:"};
    for (std::size_t i = 0; i < 4; ++i) {
      // Boxes 0 and 1 belong to the first heading, 2 and 3 to the second, so a heading is drawn
      // before each even index.
      if (i % 2 == 0) {
        Text(b.at(10, y), {heads[i / 2]});
        y += 24;
      }
      Text(b.at(10, y), {captions[i]}, 380);
      // The boxes map to fields 454 to 457 in caption order. KeyReleased and the next handler of
      // TQ38_07 rely on that order.
      Boxes[i] = CountBox(b.at(400, y), 454 + static_cast<int>(i), "", 3, 366, false);
      Text(b.at(470, y + 2), {"Enter the number of days"}, 145);
      OnKeyRelease(Boxes[i], [this, i] { KeyReleased(i / 2); });
      y += 44;
    }
  }
  void FormShow() override { InstallAnswers(); }
  // Public because the screen's next handler is a free lambda that reads the boxes from outside
  // the class.
  Extended Days(std::size_t i) const { return Boxes[i]->GetNumValue(); }

 private:
  // Pair 0 covers boxes 0 and 1, pair 1 covers boxes 2 and 3. Each pair is tested alone, so 300
  // days in one and 300 in the other both pass.
  void KeyReleased(std::size_t pair) {
    TTaxEdit* first = Boxes[pair * 2];
    TTaxEdit* second = Boxes[pair * 2 + 1];
    // A pair of exactly 365 is accepted: 200 with 165 passes, 200 with 166 does not. A lone 366
    // fits the box's own limit but fails here, because 366 is more than 365 - 0.
    if (!(second->GetNumValue() > 365 - first->GetNumValue())) return;
    QApplication::beep();
    ShowInfo("Check number of days entered. Total days cannot exceed 365. Please correct before continuing");
    first->SetNumValue(0);
    second->SetNumValue(0);
    first->setFocus();
  }
  std::array<TTaxEdit*, 4> Boxes{};
};

}  // namespace zoneoffset_cpp

// Each block builds a local description whose handlers capture nothing from the block by
// reference, so they stay valid after it ends. The handlers hold the branch rules, and later
// screens read fields written by earlier ones, so the order of the interview matters.
void RegisterZoneOffsetScreens() {
  using namespace zoneoffset_cpp;
  {
    TOffsetScreenDesc s = Screen(
        TAsk::YesNo, 45,
        {"<T1>Are you entitled to claim a tax offset for:<.>", "",
         "<X20>- living or working in a remote or isolated area of Australia (not on an offshore oil or gas rig), or",
         "<X20>- serving overseas in a specified overseas locality as a member of the Australian Defence Force or "
         "a United Nations armed force?"});
    s.yes = [] { GotoScreenId(6202); };
    s.no = [] {
      // The review mark and the shared dependant data go only with an agreed deletion. Either way
      // the interview continues at section 63.
      if (Delete(kWholeItem)) {
        UnmarkForReview("TQT7_00");
        ClearSharedDependantData();
      }
      GoToSection(63);
    };
    RegisterOffsetScreen("TQT7_00", s);
  }
  {
    TOffsetScreenDesc s = Screen(TAsk::YesNo, 829,
                                 {"<T1>Are you entitled to claim a tax offset for living or working in a remote or "
                                  "isolated area of Australia?<.>",
                                  "", "A remote area does not include an offshore oil or gas rig."});
    s.yes = [] {
      // Opens the zone offset before any residence test has been passed; the tests that follow
      // close it again on failure.
      SetFieldChecked(kZoneOpen);
      GotoScreenId(6203);
    };
    s.no = [] {
      // Declined or not, the answer stands: the zone offset is closed and the interview
      // moves on (a declined deletion keeps the days).
      Delete(kZoneDays);
      // Must be explicit, because field 1461 is not among the fields deleted above and would
      // otherwise stay checked.
      NotEligible();
      GotoScreenId(6214);
    };
    RegisterOffsetScreen("TQT7_01", s);
  }
  {
    TOffsetScreenDesc s = Screen(TAsk::Next, 827,
                                 {"<T1>How many days did you live or work in a remote area from 1 July <V99998> to 30 "
                                  "June <V99999>?<.>"});
    s.next = [] {
      // Three outcomes: 0 days ends the zone claim, 1 to 182 leads to the tests on earlier years,
      // and 183 or more qualifies on this year alone and goes straight to the split by zone.
      const long long days = WholeDays(BoxValue());
      if (days == 0) {
        NotEligible();
        ClearField(487);
        ClearField(427);
        SetNextScreen(6209);
      } else if (days < 183) {
        SetNextScreen(6204);
      } else {
        // This year is enough, so answers about earlier years from a previous pass through the
        // interview are dropped.
        ClearField(487);
        ClearField(427);
        SetNextScreen(6212);
      }
    };
    RegisterOffsetScreen<TBoxScreen>("TQ38_01", s,
                                     std::function<TTaxEdit*(TScreenBuilder&)>(
                                         [](TScreenBuilder& b) { return DaysBox(b, 486, 365); }));
  }
  {
    TOffsetScreenDesc s = Screen(
        TAsk::Next, 827,
        {"To claim the zone offset with fewer than 183 days in a remote area this year, you must meet one of "
         "several tests that look at earlier years.",
         "",
         "<T1>How many days did you live or work in a remote area from 1 July <V99995> to 30 June <V99998> (the "
         "<V99998> tax year)?<.>",
         "Leave out the days included in an overseas forces tax offset for that year."});
    // The period asked about starts a year before the previous tax year: with PreviousTaxYear at
    // 2010, the tag prints the text for 2009.
    s.tags = {{99995, [] { return YearText(PreviousTaxYear - 1); }}};
    s.next = [] {
      // A full 365 days leads to the question on a continuous period. From 1 to 182 days, the two
      // years together must reach 183: after 100 days this year, 83 last year passes and 82 does
      // not. Anything else, such as 200 days, ends the zone claim.
      const long long days = WholeDays(BoxValue());
      if (days == 0) {
        ClearField(427);
        NotEligible();
        SetNextScreen(6209);
      } else if (days == 365) {
        SetNextScreen(6206);
      } else if (days < 183 && WholeDays(BoxValue() + GetFieldVal(486)) >= 183) {
        SetNextScreen(6205);
      } else {
        ClearField(427);
        NotEligible();
        SetNextScreen(6209);
      }
    };
    RegisterOffsetScreen<TBoxScreen>("TQ38_01a", s,
                                     std::function<TTaxEdit*(TScreenBuilder&)>(
                                         [](TScreenBuilder& b) { return DaysBox(b, 487, 365); }));
  }
  {
    TOffsetScreenDesc s =
        Screen(TAsk::YesNo, 829, {"<T1>Were you entitled to a zone tax offset for the <V99998> tax year?<.>"});
    // Yes is the answer that closes the claim: the two-year test is open just to those who were
    // not entitled last year.
    s.yes = [] {
      ClearField(427);
      NotEligible();
      GotoScreenId(6209);
    };
    s.no = [] {
      // This route counts this year and last year, so a first-year figure left from the other
      // route is removed before the split.
      ClearField(427);
      GotoScreenId(6211);
    };
    RegisterOffsetScreen("TQ38_02", s);
  }
  {
    TOffsetScreenDesc s = Screen(TAsk::YesNo, 829,
                                 {"<T1>Have you lived or worked continuously in a remote area for less than 5 years, "
                                  "where 1 July <V99998> is included in the continuous period?<.>"});
    s.yes = [] { GotoScreenId(6207); };
    // Without a continuous period of under five years there is no first year to count, so field
    // 427 is cleared and the claim closed.
    s.no = [] {
      NotEligible();
      ClearField(427);
      GotoScreenId(6209);
    };
    RegisterOffsetScreen("TQ38_02b", s);
  }
  {
    TOffsetScreenDesc s = Screen(TAsk::Next, 827,
                                 {"<T1>How many days did you live or work in a remote area in the first tax year of "
                                  "your continuous period?<.>",
                                  "Leave out the days included in an overseas forces tax offset for that year."});
    s.next = [] {
      const long long days = WholeDays(BoxValue());
      // The first year must have fallen short by itself and reach 183 with this year: 100 days now
      // and 90 then give 190 and pass, while 183 days in the first year fail. Field 486 must
      // already hold this year's answer.
      if (days <= 182 && WholeDays(BoxValue() + GetFieldVal(486)) >= 183) {
        SetNextScreen(6208);
      } else {
        NotEligible();
        SetNextScreen(6209);
      }
    };
    // The limit is 366 because the first tax year of the period may contain a leap day.
    RegisterOffsetScreen<TBoxScreen>("TQ38_01b", s,
                                     std::function<TTaxEdit*(TScreenBuilder&)>(
                                         [](TScreenBuilder& b) { return DaysBox(b, 427, 366); }));
  }
  {
    TOffsetScreenDesc s =
        Screen(TAsk::YesNo, 829, {"<T1>Were you entitled to a zone tax offset in the first tax year?<.>"});
    s.yes = [] {
      NotEligible();
      GotoScreenId(6209);
    };
    s.no = [] { GotoScreenId(6210); };
    RegisterOffsetScreen("TQ38_02c", s);
  }
  {
    TOffsetScreenDesc s = Screen(TAsk::Next, 829,
                                 {"Based on your answers,  you are not eligible for a zone tax offset.", "",
                                  "<C12;T5;J547>Find out more about the zone tax offset<.>"});
    s.next = [] {
      // The split by zone and the allowance have no meaning once the zone offset is closed. The
      // interview still goes on to the overseas forces question, which is a separate claim.
      for (int f : {488, 489, 490, 491}) ClearField(f);
      NotEligible();
      SetNextScreen(6214);
    };
    RegisterOffsetScreen("TQ38_02a", s);
  }
  {
    // Builds what the three split screens share; they differ in their text and in which day counts
    // are added. The next screen number is captured by value because the handler outlives this
    // call.
    const auto zoneDays = [](std::vector<std::string> text, std::function<Extended()> allowed, int next) {
      TOffsetScreenDesc s = Screen(TAsk::Next, 830, std::move(text));
      // Reads 927 when the text is laid out, after FormShow has stored the capped number there.
      s.tags = {{927, [] { return IntToStr(GetFieldInt(927)); }},
                {99995, [] { return YearText(PreviousTaxYear - 1); }}};
      s.next = [next] { SetNextScreen(next); };
      return std::pair{s, allowed};
    };
    const auto [s10, a10] = zoneDays({"<T1>How many of the days in a remote area did you spend in each zone?<.>",
                                      "Count the days of <V99998>-<V99999> and of the first tax year of your "
                                      "continuous period: you entered <V927> days."},
                                     [] { return GetFieldVal(486) + GetFieldVal(427); }, 6213);
    RegisterOffsetScreen<TZoneDaysScreen>("TQ38_03", s10, a10);
    const auto [s11, a11] =
        zoneDays({"<T1>How many of the days in a remote area did you spend in each zone?<.>",
                  "Count the days from 1 July <V99995> to 30 June <V99999>, leaving out the days of an overseas "
                  "forces tax offset of the <V99998> tax year: you entered <V927> days."},
                 [] { return GetFieldVal(486) + GetFieldVal(487); }, 6213);
    RegisterOffsetScreen<TZoneDaysScreen>("TQ38_03a", s11, a11);
    const auto [s12, a12] = zoneDays({"<T1>How many of the days in a remote area did you spend in each zone?<.>",
                                      "Count the days from 1 July <V99998> to 30 June <V99999>: you entered <V927>  "
                                      "days."},
                                     [] { return GetFieldVal(486); }, 6213);
    RegisterOffsetScreen<TZoneDaysScreen>("TQ38_03b", s12, a12);
  }
  {
    TOffsetScreenDesc s = Screen(
        TAsk::Next, 836,
        {"<T1>Remote Area Allowance<.>", "",
         "A remote area allowance from Centrelink or the Department of Veterans' Affairs, or an equivalent amount "
         "in an exceptional circumstances or farm help payment, reduces your zone tax offset.",
         "", "<Y150;T1>Enter the amount of the allowance you received here:<.>"});
    s.next = [] { SetNextScreen(6214); };
    RegisterOffsetScreen<TBoxScreen>("TQ38_06", s,
                                     std::function<TTaxEdit*(TScreenBuilder&)>(
                                         [](TScreenBuilder& b) { return DollarBox(b, 491, "Remote area allowance"); }));
  }
  {
    TOffsetScreenDesc s = Screen(TAsk::YesNo, 837,
                                 {"<T1>Are you entitled to claim a tax offset for serving overseas in a specified "
                                  "overseas locality as a member of the Australian Defence Force or a United Nations "
                                  "armed force?<.>"});
    s.yes = [] { GotoScreenId(6215); };
    s.no = [] {
      // Declined or not, the interview moves on (a declined deletion keeps the days).
      Delete(kOverseasDays);
      // An open zone offset still needs the base amount, so its data is kept and the interview
      // goes to 6217. Otherwise neither offset is left and that data is removed.
      if (FieldChecked(kZoneOpen)) {
        GotoScreenId(6217);
        return;
      }
      DeleteBaseAmount();
      GoToSection(63);
    };
    RegisterOffsetScreen("TQT7_02", s);
  }
  {
    TOffsetScreenDesc s = Screen(TAsk::Next, 837,
                                 {"<T1>Overseas forces: your service from 1 July <V99998> to 30 June <V99999><.>"});
    s.next = [] {
      // The boxes live on the screen object. If the current screen is of another type, nothing is
      // stored and no next screen is set.
      auto* screen = dynamic_cast<TQ38_07*>(CurrentScreen);
      if (!screen) return;
      // Field 424 takes the Australian Defence Force pair and 430 the United Nations pair: 90 and
      // 10 days in the first two boxes store 100 in field 424.
      SetFieldVal(424, screen->Days(0) + screen->Days(1));
      SetFieldVal(430, screen->Days(2) + screen->Days(3));
      const Extended all = screen->Days(0) + screen->Days(1) + screen->Days(2) + screen->Days(3);
      // Comparing with 0.5 treats one whole day as service and ignores a tiny remainder in the
      // floating-point sum.
      SetNextScreen(all > 0.5L ? 6217 : 6216);
    };
    RegisterOffsetScreen<TQ38_07>("TQ38_07", s);
  }
  {
    TOffsetScreenDesc s = Screen(TAsk::Next, 838,
                                 {"Based on your answers you are ineligible for an overseas forces tax offset.", "",
                                  "<C12;T5;J837>Find out more about the overseas forces tax offset<.>"});
    s.next = [] {
      // The zone split can still support a claim when the overseas one fails. Each route to the
      // split requires at least 183 days, so a completed split meets this test, for example 100 +
      // 83 + 0.
      if (GetFieldVal(488) + GetFieldVal(489) + GetFieldVal(490) >= 183) {
        SetNextScreen(6217);
        return;
      }
      if (FieldNotChecked(kZoneOpen)) DeleteBaseAmount();
      SetNextScreen(6301);
    };
    RegisterOffsetScreen("TQ38_08", s);
  }
}

}  // namespace ovix::shell
