// Item T15, other tax offsets: the entry question (6601) and the offset for work in the
// Joint Petroleum Development Area (6605); the infrastructure interest screen between
// them belongs to the relatives offsets.
#include "screens/offsets/OffsetScreens.h"
#include "shell/FrameWnd.h"
#include "shell/TaxEdit.h"
#include "store/FieldStore.h"

namespace ovix::shell {

namespace otheroffsets_cpp {

TOffsetScreenDesc Screen(TAsk ask, int help, std::vector<std::string> text) {
  return Describe("T15 - Tax Offsets - Other Tax Offsets", help, ask, std::move(text));
}

}  // namespace otheroffsets_cpp

void RegisterOtherOffsetScreens() {
  using namespace otheroffsets_cpp;
  {
    TOffsetScreenDesc s = Screen(
        TAsk::YesNo, 537,
        {"<T1>Are you entitled to a tax offset for:<.>", "",
         "<X20>- interest derived from the <C12;T5;J839>land transport facilities tax offset scheme or "
         "infrastructure borrowings scheme<.>, or",
         "<X20>- work or services performed in the <C12;T5;J122>Joint Petroleum Development Area<.> (JPDA) while "
         "you were a resident of a country other than Australia or East Timor?"});
    s.yes = [] { GotoScreenId(6604); };
    s.no = [] {
      // Declining the deletion keeps the amounts; the interview goes on.
      DeleteItemFields({501, 502, 505, 506, 1701}, true);
      GoToSection(67);
    };
    RegisterOffsetScreen("TQT11_01", s);
  }
  {
    TOffsetScreenDesc s = Screen(
        TAsk::Next, 91,
        {"You may be eligible for the JPDA tax offset.", "",
         "You can claim a tax offset of 90% of Australian tax payable on Australian income earned in the Joint "
         "Petroleum Development Area. Work the offset out with the <C12;T5;J91>JPDA instruction sheet<.>.",
         "", "<X10;T1>Enter the amount of tax offset you can claim<.>"});
    s.next = [] { SetNextScreen(6701); };
    RegisterOffsetScreen<TBoxScreen>("TQT11_04", s,
                                     std::function<TTaxEdit*(TScreenBuilder&)>([](TScreenBuilder& b) {
                                       TTaxEdit* e = DollarBox(b, 1701, "JPDA tax offset");
                                       e->SetMinMax(0, 99999, true);
                                       return e;
                                     }));
  }
}

}  // namespace ovix::shell
