// Item T12, the landcare and water facility tax offset brought forward from an earlier
// year: the question (6501) and the amount claimed (6502). Both go on to the mature age
// worker offset (6510).
#include "screens/offsets/OffsetScreens.h"
#include "shell/FrameWnd.h"
#include "shell/TaxEdit.h"
#include "store/FieldStore.h"
#include "store/IncomeYear.h"

namespace ovix::shell {

namespace landcare_cpp {

constexpr const char* kCaption = "T12 - Tax Offsets - Landcare and Water Facility";
constexpr int kHelp = 283;
constexpr int kBroughtForward = 955;
constexpr int kLimit = 13100;

class TQR11_04 : public TBoxScreen {
 public:
  TQR11_04(QWidget* owner, const TOffsetScreenDesc& desc)
      : TBoxScreen(owner, desc, [](TScreenBuilder& b) {
          TTaxEdit* e = DollarBox(b, kBroughtForward, "Landcare and water facility tax offset brought forward");
          e->SetMinMax(0, kLimit, true);
          return e;
        }) {}
};

}  // namespace landcare_cpp

void RegisterLandcareScreens() {
  using namespace landcare_cpp;
  const auto years = [](TOffsetScreenDesc& s) {
    // The previous income year (2005-2006).
    s.tags[99998] = [] { return YearText(PreviousTaxYear - 1); };
    s.tags[99999] = [] { return YearText(PreviousTaxYear); };
  };
  {
    TOffsetScreenDesc s = Describe(
        kCaption, kHelp, TAsk::YesNo,
        {"<T1>Do you have a landcare and water facility tax offset brought forward from an earlier income year that "
         "you can use this year?<.>",
         "",
         "The amount brought forward is shown on your <V99998>-<V99999> notice of assessment. It is reduced by any "
         "net exempt income you did not use in the year the offset arose and in later years."});
    years(s);
    s.yes = [] { GotoScreenId(6502); };
    s.no = [] {
      // Declining the deletion keeps the amount, and the user stays here.
      if (DeleteItemFields({kBroughtForward}, true)) GotoScreenId(6510);
    };
    RegisterOffsetScreen("TQR11_03", s);
  }
  {
    TOffsetScreenDesc s = Describe(
        kCaption, kHelp, TAsk::Next,
        {"<T1>Enter your tax offset claim here.<.>", "",
         "Claim the amount brought forward on your <V99998>-<V99999> notice of assessment, less any unused net exempt "
         "income."});
    years(s);
    s.next = [] { SetNextScreen(6510); };
    RegisterOffsetScreen<TQR11_04>("TQR11_04", s);
  }
}

}  // namespace ovix::shell
