// Item A3, family trust distribution tax: the question (7201) and the distributions and
// their expenses, from which the amount on which the tax was paid is worked out (7202).
// Both go on to the other items summary (7303).
#include <QLineEdit>

#include "screens/offsets/OffsetScreens.h"
#include "shell/FrameWnd.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/Format.h"
#include "store/OtherItemCalculations.h"
#include "store/ReviewList.h"
#include "store/Utilities.h"

namespace ovix::shell {

namespace familytrustdistributiontax_cpp {

constexpr const char* kCaption = "A3 - Other Items - Family Trust Distribution Tax";
constexpr int kAmount = 107, kDistributions = 129, kExpenses = 130;
// The item's own fields. (Fields 113, 406, 407 and 517 to 522 belong to item M1: the
// number of children, the names of a family agreement and the days of exemption.)
constexpr int kItemFields[] = {kAmount, kDistributions, kExpenses};

class TQA5_02 : public TOffsetScreen {
 public:
  TQA5_02(QWidget* owner, const TOffsetScreenDesc& desc) : TOffsetScreen(owner, desc) {
    TScreenBuilder b = Below(10);
    Distributions = DollarBox(b, kDistributions,
                              "Distributions that would have been assessable income had the tax not been paid");
    b.gap(8);
    Expenses = DollarBox(b, kExpenses, "Expenses that would have been deductible against those distributions");
    b.gap(12);
    Result = Text(b, {"<T1>Amount on which family trust distribution tax has been paid: <V107><.>"});
    for (TTaxEdit* box : {Distributions, Expenses}) {
      QObject::connect(box, &QLineEdit::textChanged, this, [this] { WorkOut(); });
    }
  }

  void FormShow() override {
    WorkOut();
    InstallAnswers();
  }

  void WorkOut() {
    SetFieldVal(kAmount, FamilyTrustDistributionAmount(Distributions->GetNumValue(), Expenses->GetNumValue()));
    Result->Relayout();
    Result->update();
  }

  TTaxEdit* Distributions = nullptr;
  TTaxEdit* Expenses = nullptr;
  TTextLbl* Result = nullptr;
};

}  // namespace familytrustdistributiontax_cpp

void RegisterFamilyTrustDistributionTaxScreens() {
  using namespace familytrustdistributiontax_cpp;
  {
    TOffsetScreenDesc s = Describe(
        kCaption, 633, TAsk::YesNo,
        {"<T1>Did a trust, company or partnership distribute anything to you for <@LastYear>-<@TaxYear> on which "
         "family trust distribution tax has been paid?<.>",
         "", "A distribution can be:", "<X20>- income or property from a trust or a partnership",
         "<X20>- dividends or property from a company",
         "<X20>- the use of property without paying its full value."});
    s.yes = [] { GotoScreenId(7202); };
    s.no = [] {
      // Kept or deleted, the interview goes on to the other items summary.
      if (DeleteItemData(kItemFields, static_cast<int>(std::size(kItemFields)), true)) UnmarkForReview("TQA5_01");
      NavigateToOtherItemsSummary();
      GotoScreen(InterviewSection, InterviewSubScreen);
    };
    RegisterOffsetScreen("TQA5_01", s);
  }
  {
    TOffsetScreenDesc s = Describe(kCaption, 909, TAsk::Next,
                                   {"<T1>Enter the following amounts in whole dollars:<.>"});
    s.tags = {{kAmount, [] { return FormatMoney(GetFieldVal(kAmount), 0); }}};
    s.next = [] {
      if (auto* screen = dynamic_cast<TQA5_02*>(CurrentScreen)) screen->WorkOut();
      NavigateToOtherItemsSummary();
    };
    RegisterOffsetScreen<TQA5_02>("TQA5_02", s);
  }
}

}  // namespace ovix::shell
