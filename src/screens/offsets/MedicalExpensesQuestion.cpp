// Item T10 opens with the net medical expenses question (6301): Yes goes to the expenses
// table, or first to the download of the Medicare financial tax statement; the Decide
// button, captioned "Medicare FTS", fetches the statement whatever the answer.
#include <QPushButton>

#include "lodgment/ServerCommunication.h"
#include "screens/offsets/OffsetScreens.h"
#include "shell/FrameWnd.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/InterviewState.h"
#include "store/ReviewList.h"

namespace ovix::shell {

namespace medicalexpensesquestion_cpp {

constexpr int kThreshold = 1500;
constexpr int kStatementDownloaded = 2010;

class TQT8_01 : public TOffsetScreen {
 public:
  TQT8_01(QWidget* owner, const TOffsetScreenDesc& desc) : TOffsetScreen(owner, desc) {
    ShowDecideButton = true;
    TScreenBuilder b = Below(10);
    Note(b, tlkAttention,
         {"If you are unsure whether your net medical expenses are over $<V99990>, you can still obtain your",
          "Medicare financial tax statement by clicking on <T1>Medicare FTS<.> at the bottom of this screen."});
  }
  void FormShow() override {
    RenameDecideButton("Medicare FTS", "Click here to fetch your Medicare financial tax statement, whatever your answer.");
    FrameWnd->BtnDecide->setEnabled(FieldNotChecked(kStatementDownloaded));
    InstallAnswers();
  }
};

}  // namespace medicalexpensesquestion_cpp

void RegisterMedicalExpensesQuestion() {
  using namespace medicalexpensesquestion_cpp;
  TOffsetScreenDesc s = Describe("T10 - Tax Offsets - Medical Expenses over the threshold amount", 47, TAsk::YesNo, {"<T1>Did you have <T5;C12;J47>net medical expenses<.;T1> over $<V99990> in <V99998> - <V99999>?<.>", "",
            "Net medical expenses are the medical expenses you paid less the refunds you received, or could have "
            "received, from Medicare or a private health fund. Your Medicare financial tax statement shows them; when "
            "you answer Yes, Ovix offers to download it for you.",
            "",
            "The members of your family use their own statements, through the <H" +
                std::string(FiscoraMedicareStatementService) + ">Medicare tax statement service<.> on Fiscora's web "
                "site or through <H" + std::string(MedicareAustraliaStatementPage) + ">Medicare Australia<.>.",
            "Fetch your statement early, so as to avoid the peak before the end of October."});
  s.tags = {{99990, [] { return GroupThousands(IntToStr(kThreshold), ","); }}};
  s.yes = [] {
    if (FieldChecked(kStatementDownloaded)) {
      SetFieldInt(2118, 1);
      GotoScreenId(6302);
    } else {
      GotoScreenId(6310);
    }
  };
  s.decide = [] {
    GotoScreenId(Trim(GetFieldStr(2169)).empty() ? 6311 : 6318);
    ResetServerSession();
  };
  s.no = [] {
    // Declining the deletion keeps the expenses (and their review mark); the interview goes on.
    if (DeleteItemFields({221, 500}, true)) UnmarkForReview("TQT8_01");
    GoToSection(64);
  };
  RegisterOffsetScreen<TQT8_01>("TQT8_01", s);
}

}  // namespace ovix::shell
