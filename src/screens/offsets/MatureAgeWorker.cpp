// Item T13: whether the mature age worker tax offset can apply. The screen asks nothing;
// the recompute works the net income from working and the offset out, and the estimate
// shows the offset.
#include <optional>

#include "screens/offsets/OffsetScreens.h"
#include "shell/FrameWnd.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Utilities.h"

namespace ovix::shell {

namespace matureageworker_cpp {

constexpr int kNetIncomeFromWorking = 2051;

// The section of the text: 1 not a resident, 2 under 55 (or no valid date of birth),
// 3 an income that does not qualify, 4 eligible.
int MatureAgeSection() {
  if (!IsResident()) return 1;
  const std::optional<int> age = KnownAgeAtEndOfYear();
  if (!age || *age < 55) return 2;
  const Extended income = GetFieldVal(kNetIncomeFromWorking);
  return income < 1 || income >= 63000 ? 3 : 4;
}

class TMAWTO_01 : public TOffsetScreen {
 public:
  using TOffsetScreen::TOffsetScreen;
  void FormShow() override {
    Recalculate();
    const int section = MatureAgeSection();
    HelpContext = section <= 2 ? 291 : 543;
    TextLbl1->SetCurrentSection(section);
    InstallAnswers();
  }
};

}  // namespace matureageworker_cpp

void RegisterMatureAgeWorkerScreen() {
  using namespace matureageworker_cpp;
  TOffsetScreenDesc s = Describe(
      "T13 - Tax Offsets - Net Income from Working", 372, TAsk::Next,
      {"<s999><T1>The <C12;T5;J291>mature age worker tax offset<.;T1> is for workers aged 55 years or older.<.>", "",
       "<s1>As you are not a resident of Australia, you are not entitled to this offset.",
       "<s2>As you were not aged 55 years or over at <@EndTaxYear_Long>, you are not entitled to this offset.",
       "<s3>Ovix has calculated your net income from working to be <T1><V1><.>.", "<s3>",
       "<s3>This amount does not qualify for this offset: it must be at least $1 and less than $63,000. Click "
       "<T1>More<.> to find out how the net income from working is made up.",
       "<s4>Ovix has determined that you are eligible for this offset.", "<s4>",
       "<s4>The amount of the offset will be worked out when your return is finished, and shown in the tax "
       "estimate."});
  s.tags = {{1, [] { return FormatMoney(GetFieldVal(kNetIncomeFromWorking), 0); }}};
  s.next = [] { SetNextScreen(6551); };
  RegisterOffsetScreen<TMAWTO_01>("TMAWTO_01", s);
}

}  // namespace ovix::shell
