// The baby bonus claim and downloaded data: whether last year's transfer concerns the
// same child (7991), and the notice that the details could not be pre-filled, after which
// they are entered by hand (7993). The choice of the step after the eligibility questions,
// the refill of the child from the kept downloaded values and the locks on pre-filled
// fields are with the screens that use them.
#include <QCheckBox>
#include <QPushButton>

#include "lodgment/ServerCommunication.h"
#include "screens/babybonus/BabyBonusScreens.h"
#include "shell/FrameWnd.h"
#include "shell/ScreenCatalogue.h"
#include "store/FieldStore.h"
#include "store/ReviewList.h"
#include "store/Worksheets.h"

namespace ovix::shell {

namespace babybonusdownload_cpp {

using namespace babybonus;

// 7991: the same child as last year's transfer; the answer ticks one of two hidden boxes.
class TAutoScrAA : public TBabyBonusScreen {
 public:
  TAutoScrAA(QWidget* owner, const TOffsetScreenDesc& desc) : TBabyBonusScreen(owner, desc) {
    TScreenBuilder b = Below(6);
    std::tie(SameChild, OtherChild) = CheckPair(b, 1111, 1112, "Yes", "No");
    SameChild->hide();
    OtherChild->hide();
  }
  void FormShow() override {
    if (FrameWnd) FrameWnd->BtnIntHelp->hide();
    SameChild->setChecked(false);
    OtherChild->setChecked(false);
    Answer([this](QObject* sender) {
      ResetServerSession();
      if (IsYes(sender)) {
        SameChild->setChecked(true);
        GotoScreenId(7933);
      } else if (IsNo(sender)) {
        OtherChild->setChecked(true);
        ClearField(kRole);
        if (IsNotNull(kKeptEntries)) {
          if (!ConfirmDeletion(kWarningKeptEntries)) {
            return;
          }
          ClearField(kKeptEntries);
        }
        GotoScreenId(7993);
      }
    });
  }
  QCheckBox* SameChild = nullptr;
  QCheckBox* OtherChild = nullptr;
};

// 7993: the details are entered by hand.
class TQBBNoPrePop : public TBabyBonusScreen {
 public:
  TQBBNoPrePop(QWidget* owner, const TOffsetScreenDesc& desc) : TBabyBonusScreen(owner, desc, TChildRow::None) {
    VertScrollIncrement = 99;  // New, Open and Save wait
  }
  void FormShow() override {
    if (FrameWnd) FrameWnd->BtnIntHelp->hide();
    TBabyBonusScreen::FormShow();
  }
};

// The downloaded child, the other person and the base year go from row 1; the row's
// answers to the eligibility steps stay.
void ClearDownloadedChild() {
  constexpr int kDownloaded[] = {712, 713, 710, 726, 737, 725, 720, 714, 715, 727, 719, 721, 722};
  if (!WorksheetHasRows(kChildWorksheet)) return;
  LoadWorksheetRow(kChildWorksheet, 1);
  for (int f : kDownloaded) ClearField(f);
  SaveWorksheetRow(kChildWorksheet, 1);
}

}  // namespace babybonusdownload_cpp

void RegisterBabyBonusDownloadScreens() {
  using namespace babybonusdownload_cpp;
  {
    TOffsetScreenDesc s = Describe("Do you want to auto-complete", 3003, TAsk::YesNo,
                                   {"<T1>Did you claim the baby bonus last year as a transferee and are you claiming "
                                    "for the same child this year ?<.>"});
    RegisterOffsetScreen<TAutoScrAA>("TAutoScrAA", s);
  }
  {
    TOffsetScreenDesc s = Describe(kCaption, 3033, TAsk::Next,
                                   {"<T1>Your baby bonus details could not be pre-filled.<.>", "",
                                    "Your circumstances have changed since the details Fiscora holds were recorded: "
                                    "for example, you claimed last year as a transferee and this year you claim as "
                                    "the eligible person, or you claim for another child.",
                                    "", "Click on <T1>Next<.> to manually enter your baby bonus details."});
    s.prev = false;
    s.next = [] {
      ClearDownloadedChild();
      UnmarkForReview("TQBB_01");
      SetFieldUnchecked(kPrefilled);
      SetNextScreen(GetFieldStr(kRole) == "Claimant" ? 7919 : 7933);
    };
    RegisterOffsetScreen<TQBBNoPrePop>("TQBBNoPrePop", s);
  }
}

}  // namespace ovix::shell
