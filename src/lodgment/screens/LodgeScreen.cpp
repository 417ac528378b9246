// The lodge screen: the password, the "Lodge to the Fiscora" button with its progress bar,
// and the way back to a new verification.
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "lodgment/LodgeReturn.h"
#include "lodgment/ServerCommunication.h"
#include "lodgment/screens/LodgmentScreenKit.h"
#include "platform/qt/QtText.h"
#include "shell/FrameWnd.h"
#include "shell/NavigatorData.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TextLbl.h"
#include "store/InterviewState.h"

namespace ovix::shell {

namespace lodgescreen_cpp {

// The screen is also the LodgeScreen that LodgeReturn works through: the click passes *this, and
// the lodgment calls back into the overrides below for progress, focus, screen facts and navigator
// titles.
class TLodgeScrJ : public TLodgmentScreen, public LodgeScreen {
 public:
  explicit TLodgeScrJ(QWidget* owner)
      : TLodgmentScreen(owner, "Lodging electronically with the Fiscora", false, false, false, true) {
    TScreenBuilder b(this);
    // The <s1> and <s2> lines are two wordings of one instruction, the second for a baby bonus
    // claim; FormShow picks between them. Lines under <s999> are common to both.
    TextLbl1 = b.text({"<s999;S12;T1>Lodging electronically with the Fiscora<.>", "",
                       "<s1>Enter the password the Fiscora gave you when you verified your identity,",
                       "<s1>then click <T1>Lodge to the Fiscora<.>.",
                       "<s2>Enter the password the Fiscora gave you when you verified your identity,",
                       "<s2>then click <T1>Lodge to the Fiscora<.> to send your baby bonus claim.",
                       "<s999>", "<s999>Lost your password? Click <T1>New Password<.> to verify your identity again."});
    edtPIC = AddPasswordBox(b, 16);
    b.gap(10);
    btnLodge = AddButton(b, "btnLodge", "&Lodge to the Fiscora", 200);
    btnNewPassword = AddButton(b, "btnNewPassword", "N&ew Password", 200);
    b.gap(10);
    ProgressCaption = b.label("Lodgment in progress - Please wait for confirmation of lodgment");
    Progress1 = new QProgressBar(this);
    Progress1->setObjectName("Progress1");
    // A range of 0 to 100 lets SetProgress pass its percentage on unchanged.
    Progress1->setRange(0, 100);
    b.control(Progress1, 0, bkEdit, 20);
    Progress1->resize(400, 20);
    QObject::connect(btnLodge, &QPushButton::clicked, this, [this] { btnLodgeClick(); });
    QObject::connect(btnNewPassword, &QPushButton::clicked, this, [this] { btnNewPasswordClick(); });
  }

  void FormShow() override {
    ShowAsLodgmentScreen();
    // Set on each showing, not in the constructor, so the wording follows the edition in force at
    // that moment.
    TextLbl1->SetCurrentSection(EditionSection());
    if (FrameWnd) {
      FrameWnd->BtnPrev->show();
      FrameWnd->BtnCancel->show();
      // The lodge button is the way forward from here, so the frame's Next is taken away while
      // Prev and Cancel stay.
      FrameWnd->BtnNext->hide();
    }
    // Hidden first: the bar is set back without painting it.
    ShowProgress(false);
    SetProgress(0);
    if (!LodgmentPassword.empty()) {
      // This session's registration gave the password: it is not typed again.
      ShowPassword(edtPIC, LodgmentPassword, true, "Lodge to the Fiscora");
    }
  }

  // Passes the box's text on as typed, with no check here, an empty one included. The result is
  // stored only when LodgeReturn comes back, so during the lodgment LastResult still holds the
  // earlier one.
  void btnLodgeClick() { LastResult = LodgeReturn(*this, platform::qt::FromQt(edtPIC->text())); }

  void btnNewPasswordClick() {
    // Dropped before the move is posted, so that no leave check can hold up a taxpayer who has no
    // password to enter.
    LeaveCheckHandler = nullptr;
    // Number 5 within the current section is also where the declaration sends a taxpayer who is
    // not yet registered.
    PostShowScreen(InterviewSection, 5);
  }

  // The lodgment's view of the screen.
  void SetNavigationEnabled(bool enabled) override { TScreenOnlineStep().SetNavigationEnabled(enabled); }
  // The caption and the bar appear and vanish together; the caption is tested because it may be
  // null.
  void ShowProgress(bool shown) override {
    Progress1->setVisible(shown);
    if (ProgressCaption) ProgressCaption->setVisible(shown);
  }
  void SetProgress(int percent) override {
    Progress1->setValue(percent);
    // Paints at once. A normal update would wait for the event loop, which may not run while the
    // lodgment is at work.
    Progress1->repaint();
  }
  // With no primary screen, size, depth and resolution keep the defaults of ScreenFacts and only
  // the caption height is filled in.
  ScreenFacts Screen() const override {
    ScreenFacts f;
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
      f.width = s->geometry().width();
      f.height = s->geometry().height();
      f.depth = s->depth();
      // Adding 0.5 before the cast rounds to the nearest whole number: 95.6 becomes 96, where the
      // cast alone would give 95.
      f.dpiX = static_cast<int>(s->physicalDotsPerInchX() + 0.5);
      f.dpiY = static_cast<int>(s->physicalDotsPerInchY() + 0.5);
    }
    f.captionHeight = style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return f;
  }
  void FocusPassword() override {
    // A hidden or disabled box cannot usefully take the focus, so the request is dropped then.
    if (edtPIC->isVisible() && edtPIC->isEnabled()) edtPIC->setFocus();
  }
  std::string NavigatorEntry(int screenId) const override {
    // An unknown screen number gives an empty title instead of a null access.
    const TNavigatorItem* item = TOvixNavigatorData::Instance().FindItemByScreenId(screenId);
    return item ? item->Title() : std::string();
  }

  TTextLbl* TextLbl1 = nullptr;
  QLineEdit* edtPIC = nullptr;
  QPushButton* btnLodge = nullptr;
  QPushButton* btnNewPassword = nullptr;
  QProgressBar* Progress1 = nullptr;
  QLabel* ProgressCaption = nullptr;
  LodgeResult LastResult;
};

}  // namespace lodgescreen_cpp

void RegisterLodgeScreen() {
  // The class name is used twice, as the key in the catalogue and as the name given to the created
  // screen; keep the two the same.
  RegisterScreenClass("TLodgeScrJ", [](QWidget* owner) {
    return CreateScreen<lodgescreen_cpp::TLodgeScrJ>(owner, "TLodgeScrJ");
  });
}

}  // namespace ovix::shell
