// Item T3, the pensioner tax offset, opens with the screens that decide where the
// taxpayer goes: first to the senior Australians offset questions, on to the pensioner
// offset questions, or past the item when the senior offset or no pension rules it out.
// The interview window shows 5309 for a return with a senior offset code and 5302 for
// one below the veteran age in place of 5301.
#include "screens/offsets/OffsetScreens.h"
#include "shell/FrameWnd.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"

namespace ovix::shell {

namespace pensioneroffsetentry_cpp {

constexpr const char* kCaption = "T3 - Tax Offsets - Pensioners";

TOffsetScreenDesc Screen(TAsk ask, int help, std::vector<std::string> text) {
  return Describe(kCaption, help, ask, std::move(text));
}

}  // namespace pensioneroffsetentry_cpp

void RegisterPensionerOffsetEntryScreens() {
  using namespace pensioneroffsetentry_cpp;
  {
    TOffsetScreenDesc s = Screen(
        TAsk::YesNo, 23,
        {"<T1>Are you eligible for the <J219;C12>Senior Australians tax offset<.;T1> for the <V99998>-<V99999> income "
         "year?<.>",
         "",
         "Click <T1>Yes<.> if you are eligible or if you are not sure: Ovix then takes you through the conditions of "
         "the senior Australians tax offset.",
         "Click <T1>No<.> if you are not eligible."});
    s.yes = [] {
      TFrameWnd::ClearTaxOffsetFields();
      GotoScreenId(5601);
    };
    s.no = [] { GotoScreen(InterviewSection, InterviewSubScreen + 1); };
    RegisterOffsetScreen("TQT3_01", s);
  }
  {
    TOffsetScreenDesc s = Screen(
        TAsk::Next, 663,
        {"<T1>Pensioner tax offset<.>", "",
         "If you received an Australian Government pension or allowance you may be entitled to the <C12;T5;J663>"
         "pensioner tax offset<.>.",
         "", "Ovix will ask you a few questions to work out whether you can claim it."});
    s.next = [] {
      // The pension of income item 6; an entered zero is no pension.
      if (GetFieldVal(67) < 0.01L && GetFieldVal(66) < 0.01L) {
        TFrameWnd::ClearTaxOffsetFields();
        SetNextScreen(5308);
      } else if (TFrameWnd::HasSpouse()) {
        SetNextScreen(5303);
      } else {
        SetFieldVal(411, 1000);
        SetFieldStr(68, "S");
        SetNextScreen(5305);
      }
    };
    RegisterOffsetScreen("TQT3_02", s);
  }
  {
    TOffsetScreenDesc s = Screen(
        TAsk::Next, 14,
        {"<T1>You cannot claim the pensioner tax offset yet.<.>", "",
         "No income from Australian Government pensions and allowances was shown at <C12;T5;J310>Income - Item 6<.>. "
         "Enter that income there first; then come back to this item.",
         "", "Click <T1>Next<.> to continue."});
    s.next = [] { SetNextScreen(5701); };
    RegisterOffsetScreen("TQT3_08", s);
  }
  {
    TOffsetScreenDesc s = Screen(
        TAsk::Next, 23,
        {"<T1>You are entitled to the Senior Australians tax offset.<.>", "",
         "As you are entitled to the senior Australians tax offset, you cannot also claim the pensioner tax offset, "
         "and you need not answer its questions.",
         "", "Click on <T1>Next<.> to continue."});
    s.next = [] { SetNextScreen(5701); };
    RegisterOffsetScreen("TQT3_09", s);
  }
}

}  // namespace ovix::shell
