// Item T1, the dependant tax offsets: the spouse, child-housekeeper and housekeeper
// questions, their periods and days of FTB Part B, the status code of each kind of
// dependant and the offsets the recompute works out from them. Several of these screens
// are also steps of the zone or overseas forces offset (section 62), where they name that
// item and go on within it.
#include <QPlainTextEdit>
#include <iterator>

#include "platform/qt/QtText.h"
#include "screens/offsets/OffsetScreens.h"
#include "shell/FrameWnd.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Dates.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"
#include "store/InterviewState.h"
#include "store/OffsetCalculations.h"

namespace ovix::shell {

namespace dependantoffsets_cpp {

constexpr const char* kDependantsCaption = "T1 - Tax Offsets - Dependant Tax Offsets";
constexpr const char* kSpouseCaption = "T1 - Tax Offsets - Spouse";
constexpr const char* kChildHousekeeperCaption = "T1 - Tax Offsets - Child-Housekeeper";
constexpr const char* kHousekeeperCaption = "T1 - Tax Offsets - Housekeeper";

// The fields each No answer clears (handed to the data-exists question).
constexpr int kSpouseWhole[] = {97, 99, 100, 273, 464, 465, 467, 468, 469};
// Fields 97, 99 and 100 stand in all three Whole sets, so they go only when the entry question is
// answered No for all the dependants at once. The sets further down, used when a single dependant
// is declined, leave these three alone.
constexpr int kChildHousekeeperWhole[] = {97, 99, 100, 470, 471, 472, 473, 816};
constexpr int kHousekeeperWhole[] = {97, 99, 100, 475, 476, 477, 553, 829};
// While the zone offset uses a dependant (888, 889, 890 checked) only the T1 part goes.
constexpr int kSpouseT1Only[] = {273, 465, 469};
// This is the T1-only set plus 464, 467 and 468. While 888 is checked those three survive a No,
// and with them the dates the spouse became and ceased to be a dependant.
constexpr int kSpouseAll[] = {273, 464, 465, 467, 468, 469};
constexpr int kChildHousekeeperT1Only[] = {473, 816};
// What this adds to the T1-only set is 470, 471 and 472: the separate net income, the answer about
// another child and the number of days. The zone offset shows those same screens, so it still
// needs them while 889 is checked.
constexpr int kChildHousekeeperAll[] = {470, 471, 472, 473, 816};
constexpr int kHousekeeperT1Only[] = {475, 477, 553, 829};
// Only 476, the housekeeper's days, is added to the T1-only set; it is what stays behind while 890
// is checked.
constexpr int kHousekeeperAll[] = {475, 476, 477, 553, 829};

// Status codes of the three kinds of dependant.
constexpr int kSpouseStatus = 819, kChildHousekeeperStatus = 818, kHousekeeperStatus = 817;

// The array is taken by reference so that its length is deduced. A field added to a set is then
// handed on without a count to keep in step. The result is false when the user declines the
// deletion, and callers must test it before they change a status code.
template <std::size_t N>
bool Delete(const int (&fields)[N]) {
  return DeleteItemData(fields, static_cast<int>(N), true);
}

// The T1 set of a dependant while the zone offset uses it, else the whole of it.
template <std::size_t A, std::size_t B>
bool DeleteUnlessZoneUses(int zoneCheck, const int (&t1Only)[A], const int (&all)[B]) {
  // The two sets may differ in length, so each has its own template parameter, and the choice
  // falls at run time on the check field. The result of the deletion question is passed through
  // for the caller to act on.
  return FieldChecked(zoneCheck) ? Delete(t1Only) : Delete(all);
}

// The screen number is the section times 100 plus the screen within it, so section 55 with
// subscreen 5 gives 5505. Screens that also serve section 62 add a small step to this number
// instead of naming a fixed target, which keeps them within the section they were entered from.
int ScreenNow() { return InterviewSection * 100 + InterviewSubScreen; }

// Captions of the classes the zone offset shows again: some name T1 only in section 55,
// the others name the zone offset only in section 62.
std::function<std::string()> T1InSection55(const char* t1) {
  // The section is read each time the caption is asked for, not at registration, because the same
  // class serves more than one section. Only the pointer is captured, so the text must outlive the
  // screen description; a string literal does.
  return [t1] { return std::string(InterviewSection == 55 ? t1 : ZoneOffsetCaption); };
}
// This differs from the helper above only when the section is neither 55 nor 62: here the T1
// caption is the fallback, there the zone caption is.
std::function<std::string()> ZoneInSection62(const char* t1) {
  return [t1] { return std::string(InterviewSection == 62 ? ZoneOffsetCaption : t1); };
}
std::function<std::string()> Fixed(const char* caption) {
  return [caption] { return std::string(caption); };
}

// The result screens show an offset in whole dollars after the recompute.
std::map<int, std::function<std::string()>> OffsetTag(int field) {
  // The tag number 99990 answers the <V99990> in the texts of the result screens. The field is
  // read when the tag is evaluated, so the figure is not frozen at registration.
  return {{99990, [field] { return DollarsOf(field); }}};
}

// The box of the days of FTB Part B in a period (8 characters, 0 to 365, range checked).
std::function<TTaxEdit*(TScreenBuilder&)> FtbDaysBox(int field) {
  return [field](TScreenBuilder& b) { return CountBox(b, field, "Number of days entitled to FTB Part B", 8, 365, true); };
}

// 5514, 5526: the days with a child-housekeeper or housekeeper, 0 to 365, required.
class TDaysWithScreen : public TBoxScreen {
 public:
  // The box is built without the range check that the FTB Part B box asks for, because the leave
  // check below deals with numbers over 365 itself, with its own message.
  TDaysWithScreen(QWidget* owner, const TOffsetScreenDesc& desc, int field, const char* whom)
      : TBoxScreen(owner, desc, [field](TScreenBuilder& b) { return CountBox(b, field, "Number of days", 3, 365, false); }),
        Whom(whom) {}
  void FormShow() override {
    InstallAnswers();
    LeaveCheckHandler = [this](QObject*, bool&) {
      // Going back is not held up by an empty or excessive number; the check applies only on the
      // way forward.
      if (WalkingBack()) return;
      const std::string text = Trim(Box->ValueText());
      if (!text.empty() && Box->GetNumValue() > 365) {
        // The box is corrected before the refusal, so the user sees the new value and can leave at
        // the next attempt. A typed 400 becomes 365 and the screen stays; leaving again finds 365,
        // which is not over the limit, and passes.
        Box->SetNumValue(365);
        RefuseLeaving(this, "You entered a number of days greater than 365\r\nThe value will be reset to 365.", Box);
      } else if (text.empty()) {
        // An empty box is told apart from a typed zero by its text, since zero is a valid answer
        // that leads to a different next screen. That is why the test is on the text and not on
        // the number.
        RefuseLeaving(this,
                      std::string("You must entered the number of days you had ") + Whom +
                          ".\r\nIf zero enter zero or if full year enter 365.",
                      Box);
      }
    };
  }
  // Completes the sentence of the refusal message. It is a bare pointer, so callers must pass text
  // that lives as long as the screen, as the literals at the registrations do.
  const char* Whom;
};

// 5505, 6224: the dates the spouse became and ceased to be a dependant.
class TQ36_08 : public TOffsetScreen {
 public:
  // The two boxes are bound to fields 467 and 468, the ones the preceding question clears when the
  // spouse's status did not change in the year.
  TQ36_08(QWidget* owner, const TOffsetScreenDesc& desc) : TOffsetScreen(owner, desc) {
    TScreenBuilder b = Below(10);
    Became = DateBox(b, 467, "Became a dependant on", true);
    Ceased = DateBox(b, 468, "Ceased to be a dependant on", true);
  }
  void FormShow() override {
    InstallAnswers();
    // The check runs in two passes: first whether each typed text is a date at all, then whether
    // it falls in the income year. An unreadable date ends the check in the first pass, so the
    // second does not run on it and the user gets one message at a time.
    LeaveCheckHandler = [this](QObject*, bool&) {
      if (WalkingBack()) return;
      struct Check {
        TTaxEdit* box;
        const char* what;
      };
      // A dependency date that is no date would give no dependant days at all.
      for (const Check& c : {Check{Became, "became"}, Check{Ceased, "ceased to be"}}) {
        const std::string text = c.box->ValueText();
        // An untouched box is accepted, because an empty date has a meaning here: a dependant from
        // the start of the year, or to its end.
        if (NoDateTyped(text) || !InvalidDateText(text)) continue;
        RefuseLeaving(this,
                      std::string("The date your spouse ") + c.what + " a dependant is not a valid date (dd/mm/yyyy).",
                      c.box);
        return;
      }
      // The year's limits, in the order the checks run; the order of the two dates is free.
      const int first = StartTaxYearDate(), last = EndTaxYearDate();
      // Dates are compared as whole day numbers. A box that yields no date leaves its optional
      // empty, and the limits below are then skipped for it.
      const std::optional<int> became = dates::TryStrToDate(Trim(Became->ValueText()));
      const std::optional<int> ceased = dates::TryStrToDate(Trim(Ceased->ValueText()));
      // Builds the message for either box and either limit. The flag selects both the word and the
      // matching year boundary text, so the two cannot disagree.
      const auto refuse = [this](TTaxEdit* box, const char* what, bool before) {
        RefuseLeaving(this,
                      std::string("The date your spouse ") + what + " a dependant cannot be " +
                          (before ? "before " : "after ") + (before ? StartTaxYearText : EndTaxYearText) + ".",
                      box);
      };
      // The chain stops at the first failure, so at most one refusal appears, and the date of
      // becoming a dependant is judged before the date of ceasing. Both limits are inclusive: the
      // first and the last day of the income year are accepted, and only a day outside them is
      // refused.
      if (became && *became < first) refuse(Became, "became", true);
      else if (became && *became > last) refuse(Became, "became", false);
      else if (ceased && *ceased > last) refuse(Ceased, "ceased to be", false);
      else if (ceased && *ceased < first) refuse(Ceased, "ceased to be", true);
    };
  }
  TTaxEdit* Became = nullptr;
  TTaxEdit* Ceased = nullptr;
};

// 5524: the special circumstances of a housekeeper offset with a spouse, one list line a
// memo line.
class TQ36_15 : public TOffsetScreen {
 public:
  TQ36_15(QWidget* owner, const TOffsetScreenDesc& desc) : TOffsetScreen(owner, desc) {
    // The memo is a child of the screen, which therefore owns and deletes it. It is not bound to a
    // field by a builder, so this class moves the text in and out of field 553 itself.
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName("Memo1");
    Memo->setGeometry(10, TextBottom + 10, 605, 200);
  }
  void FormShow() override {
    // Clearing first means that a field which holds no list leaves an empty memo.
    Memo->clear();
    if (GetFieldType(553) == dtList) {
      EnsureListField(553);
      QStringList lines;
      for (const std::string& line : *GetFieldLst(553)) lines << platform::qt::ToQt(line);
      Memo->setPlainText(lines.join('\n'));
    }
    InstallAnswers();
    // There is no test for walking back and no refusal here: the text is saved whichever way the
    // user leaves, so an unfinished description is not lost.
    LeaveCheckHandler = [this](QObject*, bool&) {
      StringList& list = ListFieldStrings(553);
      // The stored list is replaced, not extended; without this, each visit to the screen would
      // add the whole text once more.
      list.clear();
      // Splitting an empty string gives one empty line, not none. Returning first leaves the list
      // really empty. Blank lines inside a text are kept, so two paragraphs with a gap are stored
      // as three entries.
      if (Memo->toPlainText().isEmpty()) return;
      for (const QString& line : Memo->toPlainText().split('\n')) list.push_back(platform::qt::FromQt(line));
    };
  }
  QPlainTextEdit* Memo = nullptr;
};

// A screen made here needs both its yes and no callbacks set by the caller, and these move on at
// once with GotoScreenId or GoToSection.
TOffsetScreenDesc Question(std::function<std::string()> caption, int help, std::vector<std::string> text) {
  return Describe(std::move(caption), help, TAsk::YesNo, std::move(text));
}

// A screen made here has a next callback in place of yes and no. It names the following screen
// with SetNextScreen and does not jump itself.
TOffsetScreenDesc Step(std::function<std::string()> caption, int help, std::vector<std::string> text) {
  return Describe(std::move(caption), help, TAsk::Next, std::move(text));
}

// The question whether FTB Part B was paid in the period of a child-housekeeper or a
// housekeeper, and its days: fewer days than the period keep the offset (status 1), as
// many rule it out.
struct TFtbPeriod {
  // The two classes form a pair: the question leads to the days screen on Yes and past it on No.
  const char* questionClass;
  const char* daysClass;
  const char* caption;
  int questionHelp, daysHelp;
  const char* whom;  // "a housekeeper"
  // Like the two members after it, this holds a field number and not a value: 472 for a
  // child-housekeeper, 476 for a housekeeper. The days are read from that field when the screen is
  // used.
  int periodDays;    // the days the taxpayer had the dependant
  int ftbDays;       // the days of FTB Part B among them
  int status;
  int ruledOut;      // the status when FTB Part B was paid every day
  // The screen for the number of days, the one that shows the offset, and the one that explains
  // why there is none.
  int daysScreen, resultScreen, ruledOutScreen;
  // Must not be null, as its first character is tested; an empty text means that no line is added.
  const char* note;  // a last line on the days screen
};

// The argument is a temporary at both calls, and the callbacks run long after it is gone. They
// therefore capture the structure by value; a capture by reference would dangle. The text members
// are pointers to literals, so copying them is enough.
void RegisterFtbPeriod(const TFtbPeriod& p) {
  {
    TOffsetScreenDesc s = Question(Fixed(p.caption), p.questionHelp,
                                   {std::string("<T1>Were you <C12;T5;J7389>entitled to FTB Part B<.;T1> at ANY time "
                                                "during the period you had ") +
                                    p.whom + "?<.>"});
    s.yes = [p] { GotoScreenId(p.daysScreen); };
    // Days entered on an earlier visit are cleared, so that a No does not leave a count of FTB
    // Part B days behind.
    s.no = [p] {
      ClearField(p.ftbDays);
      GotoScreenId(p.resultScreen);
    };
    RegisterOffsetScreen(p.questionClass, s);
  }
  std::vector<std::string> text = {
      std::string("You had ") + p.whom + " for <T1><V" + std::to_string(p.periodDays) + "> days<.> of <V99998>-<V99999>.",
      "", "<T1>Enter the number of days in that period on which you were entitled to FTB Part B.<.>"};
  if (*p.note) text.emplace_back(p.note);
  TOffsetScreenDesc s = Step(Fixed(p.caption), p.daysHelp, text);
  // The tag is keyed by the field number itself, which is also what the text above puts into its
  // <V...> mark. The two must use the same member, or the number of days would not be found.
  s.tags = {{p.periodDays, [p] { return IntToStr(Trunc(GetFieldVal(p.periodDays))); }}};
  s.next = [p] {
    // The comparison is strict and uses whole days. With a period of 200 days, 150 days of FTB
    // Part B give 200 > 150, so status 1 and the result screen. An entry of 200 or more fails the
    // test and gives the ruled-out status and its screen.
    const bool someDaysLeft = static_cast<Extended>(Trunc(GetFieldVal(p.periodDays))) > BoxValue();
    SetFieldInt(p.status, someDaysLeft ? 1 : p.ruledOut);
    SetNextScreen(someDaysLeft ? p.resultScreen : p.ruledOutScreen);
  };
  RegisterOffsetScreen<TBoxScreen>(p.daysClass, s, FtbDaysBox(p.ftbDays));
}

// ---- the entry and the spouse ----

void RegisterEntryAndSpouse() {
  {
    TOffsetScreenDesc s = Question(Fixed(kDependantsCaption), 796,
                                   {"<T1>Did you have a <C12;T5;J230>dependant<.;T1> who is "
                                    "<C12;T5;J213>maintained<.;T1> by you?<.>",
                                    "",
                                    "Only an Australian resident for tax purposes can claim a dependant tax offset.",
                                    "",
                                    "If you or your spouse were entitled to FTB Part B, you may still be able to claim "
                                    "a spouse or child-housekeeper offset for the part of the year when FTB Part B was "
                                    "not paid, or when a shared care arrangement applied."});
    s.show = [] { Recalculate(); };
    // Without a spouse the whole spouse part is passed over and the questions begin with the
    // child-housekeeper at 5511.
    s.yes = [] { GotoScreenId(TFrameWnd::HasSpouse() ? 5502 : 5511); };
    s.no = [] {
      // One question for all the dependant data the answer takes away.
      std::vector<int> all(std::begin(kSpouseWhole), std::end(kSpouseWhole));
      all.insert(all.end(), std::begin(kChildHousekeeperWhole), std::end(kChildHousekeeperWhole));
      all.insert(all.end(), std::begin(kHousekeeperWhole), std::end(kHousekeeperWhole));
      // The status codes change only when the deletion went through, so they stay in step with the
      // data. The interview moves to section 56 in both cases, unlike the No on the spouse
      // question, which stays where it is when the deletion is declined.
      if (DeleteItemData(all.data(), static_cast<int>(all.size()), true)) {
        SetFieldInt(kSpouseStatus, 6);
        SetFieldInt(kChildHousekeeperStatus, 4);
        SetFieldInt(kHousekeeperStatus, 4);
      }
      GoToSection(56);
    };
    RegisterOffsetScreen("TQ36_00", s);
  }
  {
    TOffsetScreenDesc s = Step(Fixed(kDependantsCaption), 797,
                               {"As you are not an Australian resident for tax purposes, you cannot claim a "
                                "dependant tax offset.",
                                "", "Ovix will now move to the next section."});
    s.show = [] { ClearField(99); };
    s.next = [] { SetNextScreen(5601); };
    RegisterOffsetScreen("TQ36_NON", s);
  }
  {
    TOffsetScreenDesc s = Question(
        Fixed(kSpouseCaption), 1077,
        {"<T1>Did you have a <C12;T5;J230>dependent<.;T1> spouse - married or de facto ?<.>", "",
         "You can claim the offset for a spouse when:",
         "<X20>- you maintained your spouse,", "<X20>- your spouse was an Australian resident, and",
         "<X20>- you were an Australian resident at any time during <V99998>-<V99999>.", "",
         "If you or your spouse were entitled to FTB Part B, the offset is only for the days of the period "
         "on which neither of you was entitled to it."});
    s.yes = [] {
      SetFieldInt(kSpouseStatus, 1);
      GotoScreenId(5503);
    };
    s.no = [] {
      // Declining the deletion keeps the data and the question.
      if (!DeleteUnlessZoneUses(888, kSpouseT1Only, kSpouseAll)) return;
      SetFieldInt(kSpouseStatus, 6);
      Recalculate();
      GotoScreenId(5511);
    };
    RegisterOffsetScreen("TQ36_01", s);
  }
  {
    TOffsetScreenDesc s = Question(
        T1InSection55("T1 - Tax Offsets  - Spouse"), 1174,
        {"<T1>During <V99998>-<V99999>, did your spouse become, or cease to be, a dependant for tax offset "
         "purposes?<.>",
         "", "For example, you married or separated, or your spouse started or stopped earning an income."});
    // Steps are relative because the zone offset uses this question too. In section 55 the dates
    // are on 5505, so this is 5504 + 1; in section 62 it is 6223 + 1.
    s.yes = [] { GotoScreenId(ScreenNow() + 1); };
    // With no change during the year there are no dates to keep, and empty dates count as the
    // whole year. The step of two passes over the date screen and lands where that screen itself
    // leads on to.
    s.no = [] {
      ClearField(467);
      ClearField(468);
      GotoScreenId(ScreenNow() + 2);
    };
    RegisterOffsetScreen("TQ36_07", s);
  }
  {
    TOffsetScreenDesc s =
        Step(T1InSection55(kSpouseCaption), 1174,
             {"<T1>Enter the date during <V99998>-<V99999> your spouse:<.>", "",
              "Leave a date empty when your spouse was a dependant from the start, or to the end, of the year."});
    s.next = [] { SetNextScreen(ScreenNow() + 1); };
    RegisterOffsetScreen<TQ36_08>("TQ36_08", s);
  }
  {
    TOffsetScreenDesc s = Question(
        Fixed(kSpouseCaption), 1175,
        {"<T1>Did you have a dependent child for any part of <V99998>-<V99999>, and were you or your spouse "
         "<C12;T5;J7389>entitled to FTB Part B<.;T1> at any time during the period you had a spouse?<.>"});
    s.yes = [] { GotoScreenId(5507); };
    // Without FTB Part B nothing reduces the period, so the days are cleared, the status is set to
    // 1 and the interview goes straight to the offset at 5510.
    s.no = [] {
      ClearField(465);
      SetFieldInt(kSpouseStatus, 1);
      GotoScreenId(5510);
    };
    RegisterOffsetScreen("TQ36_04", s);
  }
  {
    TOffsetScreenDesc s =
        Step(Fixed(kSpouseCaption), 1175,
             {"Your spouse was a dependant for <T1><V927> days<.> of <V99998>-<V99999>.", "",
              "<T1>Enter the number of days in that period on which you or your spouse were entitled to FTB Part "
              "B.<.>"});
    s.tags = {{927, [] { return IntToStr(GetFieldInt(927)); }}};
    // The days are worked out again each time the screen is shown, so dates changed after walking
    // back are taken in. The result is stored in 927, which both the text above and the comparison
    // on leaving read.
    s.show = [] {
      // Only the days on which both periods run count.
      const Extended days = DaysWithDependentSpouse();
      if (GetFieldType(927) == dtNone) SetFieldType(927, dtNumeric);
      SetFieldVal(927, days);
    };
    s.next = [] {
      // Fewer days than the period leave something to claim. With 120 days in 927, an entry of 119
      // gives status 1 and the offset, while 120 gives status 3 and the refusal. When 927 is 0,
      // even an entry of 0 is not below it, so that case ends in the refusal too.
      if (BoxValue() < GetFieldVal(927)) {
        SetFieldInt(kSpouseStatus, 1);
        SetNextScreen(5510);
      } else {
        SetFieldInt(kSpouseStatus, 3);
        SetNextScreen(5509);
      }
    };
    RegisterOffsetScreen<TBoxScreen>("TQ36_06", s, FtbDaysBox(465));
  }
  {
    TOffsetScreenDesc s = Step(Fixed(kSpouseCaption), 202,
                               {"<s1>You are not eligible for a spouse tax offset, as your spouse's separate net "
                                "income was over $<V99980>.",
                                "<s2>You are not eligible for a spouse tax offset, as you or your spouse were "
                                "entitled to FTB Part B for the whole period you had a spouse.",
                                "<s3>You are not eligible for a spouse tax offset, as your spouse was not your "
                                "dependant on any day of the period you had a spouse."});
    // The same limit of 6901 appears in the child-housekeeper question and in the test of its
    // answer. It is typed out in each place, so a change to one has to be made in the others.
    s.tags = {{99980, [] { return std::string("6901"); }}};
    // The returned number picks the paragraph marked <s1>, <s2> or <s3>. The screen number is
    // looked at as well as the status: 5508 is always the income reason, while 5509 gives the FTB
    // Part B or the no-days reason unless the status is 2. On another screen number the status
    // alone decides, with the income reason as the fallback.
    s.section = [] {
      const long long status = GetFieldInt(kSpouseStatus);
      if (ScreenNow() == 5508 || status == 2) return 1;
      if (ScreenNow() != 5509 && status != 3) return 1;
      // The FTB Part B days cover the whole period, or there was no day to cover: the
      // dependant period never meets the spouse period.
      return DaysWithDependentSpouse() > 0 ? 2 : 3;
    };
    s.show = [] { Recalculate(); };
    s.next = [] {
      // The refusal and the result screen both continue with the child-housekeeper question, so a
      // spouse outcome does not end the item.
      SetNextScreen(5511);
      Recalculate();
    };
    RegisterOffsetScreen("TQ36_09a", s);
  }
  {
    TOffsetScreenDesc s = Step(Fixed(kSpouseCaption), 202,
                               {"Ovix has worked out the amount of dependent spouse tax offset you are entitled to.",
                                "", "<T1>Your dependent spouse tax offset is:<.>  <T1><V99990><.>"});
    s.tags = OffsetTag(469);
    s.show = [] { Recalculate(); };
    s.next = [] {
      SetNextScreen(5511);
      Recalculate();
    };
    RegisterOffsetScreen("TQ36_09", s);
  }
}

// ---- the child-housekeeper ----

void RegisterChildHousekeeper() {
  {
    TOffsetScreenDesc s = Question(
        Fixed(kChildHousekeeperCaption), 815,
        {"<T1>Did you have a <C12;T5;J230>dependent<.;T1> child-housekeeper ?<.>", "",
         "You cannot claim a child-housekeeper offset when:",
         "<X20>- the child-housekeeper's separate net income was over $<V99980> and you had no other dependent "
         "child under <@DependentChildAgeLimit> or student under <@DependentStudentAgeLimit>,",
         "<X20>- the separate net income was over $<V99981> and you had such a dependent child or student,",
         "<X20>- it is for a period in which you claim a spouse offset, or in which you or your spouse were "
         "entitled to FTB Part B at the full care rate."});
    // These figures are only for display; the decision uses the same two numbers written out again
    // in the question about another child. Text and test must be changed together.
    s.tags = {{99980, [] { return FormatFloat("#,##0", 6901); }}, {99981, [] { return FormatFloat("#,##0", 8217); }}};
    s.yes = [] {
      // The status is set before the recompute, so that the recompute already sees the new answer.
      SetFieldInt(kChildHousekeeperStatus, 1);
      Recalculate();
      GotoScreenId(5512);
    };
    // Declining the deletion keeps the data and the old status, but the interview still goes on to
    // the housekeeper question. Only the spouse question holds the user back in that case.
    s.no = [] {
      if (DeleteUnlessZoneUses(889, kChildHousekeeperT1Only, kChildHousekeeperAll)) {
        SetFieldInt(kChildHousekeeperStatus, 4);
      }
      Recalculate();
      GotoScreenId(5521);
    };
    RegisterOffsetScreen("TQ36_10", s);
  }
  {
    TOffsetScreenDesc s = Step(ZoneInSection62(kChildHousekeeperCaption), 5,
                               {"<T1>What was your child-housekeeper's <C12;T5;J200>separate net income<.;T1> "
                                "(SNI) for <V99998>-<V99999>?<.>"});
    s.next = [] {
      // The status belongs to item T1, so a pass through this screen for the zone offset leaves it
      // untouched.
      if (InterviewSection == 55) SetFieldInt(kChildHousekeeperStatus, 1);
      SetNextScreen(ScreenNow() + 1);
    };
    RegisterOffsetScreen<TBoxScreen>("TQ36_11", s, std::function<TTaxEdit*(TScreenBuilder&)>([](TScreenBuilder& b) {
                                       return DollarBox(b, 470, "SNI Amount");
                                     }));
  }
  {
    TOffsetScreenDesc s = Question(
        ZoneInSection62(kChildHousekeeperCaption), 5,
        {"<T1>Did you have another dependent child under <@DependentChildAgeLimit> or student under "
         "<@DependentStudentAgeLimit> whose separate net income was less than <@MaximumSNIForChild_Plus1>?<.>",
         "",
         "Answer No if the child-housekeeper was your only such dependant.",
         "A child or student who was your dependant for part of the year counts when their separate net income was "
         "less than <@SNIPortionNotIncludedInReduction> plus <@DependentsAllowableWeeklySNI> for each week you "
         "maintained them."});
    // Both answers share one path because the income limit depends on which was given. The answer
    // is stored in 471 first, in either section, but the limits and the status apply only in
    // section 55; elsewhere the question just leads to the next screen.
    const auto answer = [](bool another) {
      SetFieldCheckState(471, another);
      if (InterviewSection != 55) {
        GotoScreenId(ScreenNow() + 1);
        return;
      }
      const Extended sni = GetFieldVal(470, true);
      // The higher limit applies when there was another child or student, and an income exactly at
      // a limit still passes. An income of 7500 without another child is over 6901, giving status
      // 2 and screen 5517. With another child it is within 8217, giving status 1 and the days
      // screen 5514.
      if (!another && sni > 6901) {
        SetFieldInt(kChildHousekeeperStatus, 2);
        GotoScreenId(5517);
      } else if (another && sni > 8217) {
        SetFieldInt(kChildHousekeeperStatus, 3);
        GotoScreenId(5518);
      } else {
        SetFieldInt(kChildHousekeeperStatus, 1);
        GotoScreenId(5514);
      }
    };
    s.yes = [answer] { answer(true); };
    s.no = [answer] { answer(false); };
    RegisterOffsetScreen("TQ36_11a", s);
  }
  {
    TOffsetScreenDesc s = Step(ZoneInSection62(kChildHousekeeperCaption), 797,
                               {"If you had a child-housekeeper for only part of the year, you are only entitled to "
                                "part of the tax offset.",
                                "",
                                "<T1>How many days during <V99998>-<V99999> did you have a dependent "
                                "child-housekeeper?<.>",
                                "If you had a child-housekeeper for the full year, enter <@TaxYearDayCount>."});
    // From 5514, at least one day leads to the FTB Part B question at 5515. Zero days skip the FTB
    // Part B screens and the refusals and go to the result at 5520. The steps of 1 and 6 hold in
    // the zone section too, so screens cannot be inserted in one section alone.
    s.next = [] { SetNextScreen(BoxValue() >= 1 ? ScreenNow() + 1 : ScreenNow() + 6); };
    RegisterOffsetScreen<TDaysWithScreen>("TQ36_12", s, 472, "a dependant child-housekeeper");
  }
  // Status codes are not shared between the kinds of dependant. Here 4 is the ruled-out status and
  // 3 means the income was over the higher limit, whereas for a housekeeper 3 is the ruled-out
  // status.
  RegisterFtbPeriod({"TQ36_04a", "TQ36_06a", kChildHousekeeperCaption, 1176, 1176, "a child-housekeeper", 472, 816,
                     kChildHousekeeperStatus, 4, 5516, 5520, 5519, ""});
  {
    TOffsetScreenDesc s = Step(
        Fixed(kChildHousekeeperCaption), 205,
        {"<s1>You are not eligible for a child-housekeeper tax offset, as the child-housekeeper's separate net "
         "income was over <@MaximumChildHousekeeperSNIToReceiveARebateIfNotAnotherDependent> and you had no other "
         "dependent child or student.",
         "<s2>You are not eligible for a child-housekeeper tax offset, as the child-housekeeper's separate net "
         "income was over <@MaximumChildHousekeeperSNIToReceiveARebateIfAnotherDependent>.",
         "<s3>You are not eligible for a child-housekeeper tax offset, as you were entitled to FTB Part B for the "
         "whole period you had a child-housekeeper."});
    // One class serves three screens, and the number tells the reason: 5517 and 5518 are reached
    // from the income test, 5519 from the FTB Part B days.
    s.section = [] { return ScreenNow() == 5518 ? 2 : ScreenNow() == 5519 ? 3 : 1; };
    s.next = [] {
      Recalculate();
      SetNextScreen(5521);
    };
    RegisterOffsetScreen("TQ36_12a", s);
  }
  {
    TOffsetScreenDesc s = Step(Fixed(kChildHousekeeperCaption), 205,
                               {"Based on your answers, you are entitled to a tax offset of:  <T1><V99990><.>"});
    s.tags = OffsetTag(473);
    // The recompute fills field 473, which the tag above reads for the amount.
    s.show = [] { Recalculate(); };
    s.next = [] { SetNextScreen(5521); };
    RegisterOffsetScreen("TQ36_12b", s);
  }
}

// ---- the housekeeper ----

void RegisterHousekeeper() {
  {
    TOffsetScreenDesc s = Question(
        Fixed(kHousekeeperCaption), 206,
        {"<T1>Did you have a <C12;T5;J206>housekeeper<.;T1>?<.;L12>", "",
         "A housekeeper works full-time keeping house for you; a part-time housekeeper does not count.",
         "You cannot claim a housekeeper offset for a period in which you claim a child-housekeeper offset, nor "
         "for a period you had a spouse unless your spouse received a disability support pension."});
    s.yes = [] {
      Recalculate();
      GotoScreenId(5522);
    };
    s.no = [] {
      // The status is changed only if the deletion was accepted; the interview leaves for section
      // 56 either way, as this is the last kind of dependant.
      if (DeleteUnlessZoneUses(890, kHousekeeperT1Only, kHousekeeperAll)) SetFieldInt(kHousekeeperStatus, 4);
      Recalculate();
      GoToSection(56);
    };
    RegisterOffsetScreen("TQ36_13a", s);
  }
  {
    TOffsetScreenDesc s = Question(
        ZoneInSection62(kHousekeeperCaption), 140,
        {"<T1>Did your housekeeper keep house for you full-time in Australia, and care for one of these?<.>", "",
         "<X20>- a child under <@DependentChildAgeLimit>,",
         "<X20>- another dependent child or student whose separate net income was less than "
         "<@MaximumSNIForChild_Plus1>,",
         "<X20>- an invalid relative, or", "<X20>- a spouse who received a disability support pension.", "",
         "Answer Yes when any of these was so, No when none was."});
    // In section 55 the answer only opens the next question. For the zone offset it also checks
    // 890, and that check later makes a No in T1 spare the housekeeper's days.
    s.yes = [] {
      if (InterviewSection == 55) {
        GotoScreenId(5523);
      } else {
        SetFieldChecked(890);
        GotoScreenId(ScreenNow() + 1);
      }
    };
    s.no = [] {
      // In section 55 a No ends the housekeeper part: the details and the offset are reset here
      // directly, without the deletion question, and status 2 records the reason. In the zone
      // offset only its own check 890 is removed, and the step of two passes over the days of the
      // housekeeper.
      if (InterviewSection == 55) {
        SetFieldUnchecked(475);
        SetFieldVal(476, 0);
        SetFieldVal(477, 0);
        SetFieldStr(100, "");
        ClearField(553);
        ClearField(829);
        SetFieldInt(kHousekeeperStatus, 2);
        GoToSection(56);
      } else {
        SetFieldUnchecked(890);
        GotoScreenId(ScreenNow() + 2);
      }
    };
    RegisterOffsetScreen("TQ36_13", s);
  }
  {
    TOffsetScreenDesc s = Question(Fixed(kHousekeeperCaption), 206,
                                   {"A housekeeper offset for a period in which you had a spouse can only be claimed "
                                    "when your spouse received a disability support pension, or when special "
                                    "circumstances apply.",
                                    "", "<T1>Do you need to have special circumstances considered?<.>"});
    // Both answers allow the claim to go on with status 1. Yes only adds the screen for the
    // description, which itself leads to 5525, where No goes directly.
    s.yes = [] {
      SetFieldInt(kHousekeeperStatus, 1);
      GotoScreenId(5524);
    };
    s.no = [] {
      SetFieldInt(kHousekeeperStatus, 1);
      GotoScreenId(5525);
    };
    RegisterOffsetScreen("TQ36_14", s);
  }
  {
    TOffsetScreenDesc s = Step(Fixed(kHousekeeperCaption), 204,
                               {"In the space below, describe the <C12;T4;J203>special circumstances<.;L11> that you "
                                "feel qualify you for the tax offset:",
                                "Fiscora will consider them and let you know the outcome."});
    s.next = [] { SetNextScreen(5525); };
    RegisterOffsetScreen<TQ36_15>("TQ36_15", s);
  }
  {
    TOffsetScreenDesc s = Question(
        Fixed(kHousekeeperCaption), 216,
        {"<T1>Did you have a dependent child under <@DependentChildAgeLimit> or a dependent student under "
         "<@DependentStudentAgeLimit> whose separate net income was less than <@MaximumSNIForChild_Plus1>?<.>",
         "",
         "For a child or student you maintained for part of the year, the limit is "
         "<@SNIPortionNotIncludedInReduction> plus <@DependentsAllowableWeeklySNI> for each week you maintained "
         "them."});
    // Neither answer rules the offset out. The answer is only recorded in 475, and both ways lead
    // to the days screen 5526.
    const auto answer = [](bool child) {
      SetFieldInt(kHousekeeperStatus, 1);
      SetFieldCheckState(475, child);
      GotoScreenId(5526);
    };
    s.yes = [answer] { answer(true); };
    s.no = [answer] { answer(false); };
    RegisterOffsetScreen("TQ36_16a", s);
  }
  {
    TOffsetScreenDesc s = Step(T1InSection55(kHousekeeperCaption), 206,
                               {"If you had the housekeeper for only part of the year, you are only entitled to part "
                                "of the tax offset.",
                                "",
                                "<T1>How many days during <V99998>-<V99999> did you have a full-time "
                                "housekeeper?<.>",
                                "If you had a housekeeper for the full year, enter <@TaxYearDayCount>."});
    // The shortcut for zero days exists only in section 55, where 5526 + 5 is the result screen
    // 5531. One day or more leads to the FTB Part B question at 5527. In the zone offset the next
    // screen follows whatever was entered.
    s.next = [] { SetNextScreen(InterviewSection == 55 && BoxValue() < 1 ? ScreenNow() + 5 : ScreenNow() + 1); };
    RegisterOffsetScreen<TDaysWithScreen>("TQ36_17b", s, 476, "a housekeeper");
  }
  RegisterFtbPeriod({"TQ36_04b", "TQ36_06b", kHousekeeperCaption, 797, 797, "a housekeeper", 476, 829,
                     kHousekeeperStatus, 3, 5528, 5531, 5530,
                     "Do not count days on which your spouse received a disability support pension."});
  {
    TOffsetScreenDesc s = Step(Fixed(kHousekeeperCaption), 206,
                               {"<s1>Based on the answers you have given, Ovix has determined that you are not "
                                "eligible to claim a housekeeper tax offset.",
                                "<s2>You are not eligible for a housekeeper tax offset, as you were entitled to FTB "
                                "Part B for the whole period you had a housekeeper."});
    s.section = [] { return ScreenNow() == 5529 ? 2 : 1; };
    s.next = [] { SetNextScreen(5601); };
    RegisterOffsetScreen("TQ36_17a", s);
  }
  {
    TOffsetScreenDesc s = Step(Fixed(kHousekeeperCaption), 207,
                               {"Based on your answers, you are entitled to a tax offset of:  <T1><V99990><.>"});
    s.tags = OffsetTag(477);
    // The amount in 477 comes from the recompute, so it runs as the screen is shown, after the
    // days and the status have been settled.
    s.show = [] { Recalculate(); };
    s.next = [] { SetNextScreen(5601); };
    RegisterOffsetScreen("TQ36_17", s);
  }
}

}  // namespace dependantoffsets_cpp

// The helpers sit in a namespace named after the file, because short names such as Step and Fixed
// would otherwise be visible to everything in ovix::shell.
void RegisterDependantOffsetScreens() {
  using namespace dependantoffsets_cpp;
  RegisterEntryAndSpouse();
  RegisterChildHousekeeper();
  RegisterHousekeeper();
}

}  // namespace ovix::shell
