/*
 * Builds the paired PP/NPP amount rows, answers keys and clicks in read-only boxes, and carries
 * the user to a worksheet screen and back. BuildPairRows makes the boxes and, for the worksheet
 * kinds, buttons whose target comes from PairButtonTarget. A button click notes the screen and the
 * field in BackFromWorksheet before the jump, and FocusBoxBackFromWorksheet uses that note up when
 * the screen shows again. Locking with a message is a separate step, LockPairRow, done on rows
 * already built. The Yes/No decision, the offer to delete the item 15 data and the industry list
 * stand apart from this path.
 */
#include "screens/business/BusinessScreens.h"

#include <QComboBox>
#include <algorithm>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "platform/qt/QtText.h"
#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "shell/TaxEdit.h"
#include "store/InterviewState.h"
#include "store/OpenReturnState.h"
#include "store/FieldStore.h"
#include "store/ReviewList.h"
#include "store/Worksheets.h"
#include <iterator>
#include <utility>

namespace ovix::shell {

namespace businessscreens_cpp {

using platform::qt::ToQt;

// A read-only box: a typed key gives its message, a right click its button.
class TLockedBoxFilter : public QObject {
 public:
  // The box is the filter's QObject parent, so the filter is deleted with it. The button is only
  // pointed to and has to live as long as the box takes clicks.
  TLockedBoxFilter(TTaxEdit* box, std::string message, QPushButton* button)
      : QObject(box), box_(box), message_(std::move(message)), button_(button) {}

  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched != box_) return false;
    if (e->type() == QEvent::KeyPress) {
      auto* k = static_cast<QKeyEvent*>(e);
      // Tab and Backtab pass so that the focus can still leave the box. Keys without text, such as
      // the arrows or Shift alone, pass as well and bring up no message.
      if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab || k->text().isEmpty()) return false;
      if (auto* form = dynamic_cast<TChildForm*>(box_->parentWidget())) form->ShowInfo(message_);
      return true;
    }
    if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
      // A row without buttons has null here; the right click is then swallowed with no further
      // effect.
      if (button_) button_->click();
      return true;
    }
    return false;
  }

 private:
  TTaxEdit* box_;
  std::string message_;
  QPushButton* button_;
};

// The screen a PP or NPP button left for a worksheet, and the field of the box the
// worksheet fills in; empty once that screen has shown again.
struct TBackFromWorksheet {
  int screen = 0;
  int field = 0;
} BackFromWorksheet;

}  // namespace businessscreens_cpp

// The section and subscreen are read after the callback has run, so a callback picks the next
// screen just by changing them and has no need to call GotoScreen itself.
void TBusinessScreen::InstallDecision(std::function<void()> onYes, std::function<void()> onNo) {
  AnswerHandler = [onYes = std::move(onYes), onNo = std::move(onNo)](QObject* sender) {
    if (!FrameWnd) return;
    if (sender == FrameWnd->BtnYes) onYes();
    else onNo();
    GotoScreen(InterviewSection, InterviewSubScreen);
  };
}

TTaxEdit* DollarBox(QWidget* parent, int field, int x, int y, int width, int digits, int height) {
  auto* e = new TTaxEdit(parent);
  e->setObjectName(QString("TaxEdit%1").arg(field));
  e->SetTag(field);
  e->SetNumericType(ntCurrency);
  e->SetDecimals(0);
  e->SetMaxLength(digits);
  e->setGeometry(x, y, width, height);
  auto* form = dynamic_cast<TChildForm*>(parent);
  // A box is bound only when its parent is a TChildForm; under a plain container it is still built
  // and tagged, but no binding is added.
  if (form && field > 0) form->Bindings.push_back({e, field, bkAmount});
  return e;
}

std::string LockedBoxMessage(TPairKind kind, bool pp, bool crLf) {
  const std::string breakText = crLf ? "\r\n" : "\r";
  const std::string button = pp ? "\"PP\"" : "\"NPP\"";
  if (kind == pkProjectPool) {
    return "Project pool amounts can only be entered via the Project pool worksheet." + breakText + "Click on the " +
           button + " button to access the worksheet.";
  }
  return "Depreciation amounts can only be entered via the Depreciation Summary." + breakText + "Click on the " +
         button + " button to access summary.";
}

// A TPairRow does not hold its kind, so the caller passes it for the wording. Both boxes must
// exist; the buttons may be null.
void LockPairRow(const TPairRow& row, TPairKind messageKind, bool crLf) {
  LockBox(row.pp, LockedBoxMessage(messageKind, true, crLf), row.ppButton);
  LockBox(row.npp, LockedBoxMessage(messageKind, false, crLf), row.nppButton);
}

void LockBox(TTaxEdit* box, std::string message, QPushButton* button) {
  box->setReadOnly(true);
  // Without a context menu of its own the box leaves the right click free to stand for the button.
  // Qt runs the filter installed last first, so if a box is locked twice the later message is the
  // one shown.
  box->setContextMenuPolicy(Qt::NoContextMenu);
  box->installEventFilter(new businessscreens_cpp::TLockedBoxFilter(box, std::move(message), button));
}

// Project pool has a screen for each side, so NPP gives group 605 on screen 1739. Depreciation
// shares screen 1745, where the group alone, 11 or 12, tells PP from NPP. Any kind but
// pkProjectPool takes the second branch.
void PairButtonTarget(TPairKind kind, bool pp, int& worksheet, int& screenId) {
  if (kind == pkProjectPool) {
    worksheet = pp ? 602 : 605;
    screenId = pp ? 1734 : 1739;
  } else {
    worksheet = pp ? 11 : 12;
    screenId = 1745;
  }
}

// The screen being left is noted twice before the jump: once for the worksheet screen to return
// to, once with the field for the focus.
void GoToWorksheetScreen(int worksheet, int screenId, int filled) {
  DepreciationCallerScreenId = InterviewScreenId;
  DepreciationWorksheet = worksheet;
  businessscreens_cpp::BackFromWorksheet = {InterviewScreenId, filled};
  GotoScreenId(screenId);
}

void FocusBoxBackFromWorksheet(TChildForm* screen) {
  // Taking the note also empties it, so a later showing leaves the focus alone. Both screen
  // numbers must match the current screen, or a detour begun elsewhere would move the focus here.
  const auto back = std::exchange(businessscreens_cpp::BackFromWorksheet, {});
  if (back.screen != InterviewScreenId || back.screen != DepreciationCallerScreenId) return;
  for (const TBinding& binding : screen->Bindings) {
    if (binding.field == back.field && binding.control->isEnabled() && binding.control->focusPolicy() & Qt::TabFocus) {
      binding.control->setFocus();
      return;
    }
  }
}

// A heading at y 10 with height 40 has its bottom at 49, so the rows start at 73 and the titles,
// 18 higher, at 55.
int RowsTop(const QWidget* heading) { return heading->geometry().bottom() + 24; }

std::vector<TPairRow> BuildPairRows(TChildForm* form, const std::vector<TPairLine>& lines, int y, int pitch,
                                    bool titles) {
  using C = TPairColumns;
  for (const auto& [title, x] : {std::pair{"PP", C::Pp}, std::pair{"NPP", C::Npp}}) {
    if (!titles) break;
    auto* l = new QLabel(title, form);
    l->setGeometry(x, y - 18, C::BoxWidth, 16);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  std::vector<TPairRow> rows;
  for (const TPairLine& line : lines) {
    auto* caption = new QLabel(businessscreens_cpp::ToQt(line.caption), form);
    caption->setGeometry(C::Caption, y + 2, C::CaptionWidth, 18);
    TPairRow row;
    // One pixel stays free between rows: a pitch of 20 gives boxes 19 high, while 22 or more gives
    // the full 21.
    const int height = std::min(21, pitch - 1);
    row.pp = DollarBox(form, line.pp, C::Pp, y, C::BoxWidth, 8, height);
    row.npp = DollarBox(form, line.npp, C::Npp, y, C::BoxWidth, 8, height);
    if (line.kind == pkDepreciation || line.kind == pkProjectPool) {
      int x = C::Extra;
      for (bool pp : {true, false}) {
        auto* button = new QPushButton(pp ? "PP" : "NPP", form);
        button->setObjectName(QString("Btn%1").arg(pp ? line.pp : line.npp));
        button->setGeometry(x, y, 42, height);
        // Tab reaches it after its row's boxes; a click leaves the focus where it was, so
        // the box being typed in keeps its checks for the moment it is left.
        button->setFocusPolicy(Qt::TabFocus);
        const char* what = line.kind == pkProjectPool ? "project pool worksheet" : "depreciation summary";
        button->setToolTip(QString("%1 %2").arg(pp ? "Primary production" : "Non-primary production", what));
        // Its narrow face keeps the short caption; a screen reader reads the hint.
        button->setAccessibleName(button->toolTip());
        int worksheet = 0, screen = 0;
        PairButtonTarget(line.kind, pp, worksheet, screen);
        // The targets are captured by value because the loop's variables are gone by the time of a
        // click. With the form as context the connection ends when the form does.
        QObject::connect(button, &QPushButton::clicked, form, [worksheet, screen, filled = pp ? line.pp : line.npp] {
          GoToWorksheetScreen(worksheet, screen, filled);
        });
        (pp ? row.ppButton : row.nppButton) = button;
        x += 46;
      }
    }
    if (line.kind != pkEntered) {
      for (TTaxEdit* box : {row.pp, row.npp}) {
        box->setReadOnly(true);
        // Amounts filled elsewhere are passed over, unless a screen reader reads them out.
        if (line.kind == pkShown && !ScreenReaderMode()) box->setFocusPolicy(Qt::NoFocus);
      }
    }
    rows.push_back(row);
    y += pitch;
  }
  return rows;
}

void OfferToDeleteDeferredLosses(TChildForm* screen) {
  static constexpr int kFields[] = {227, 228, 229, 230, 231, 232, 233, 234, 235, 236, 237, 238, 239,
                                    240, 241, 242, 243, 244, 383, 391, 392, 582, 757, 1339, 1340, 1341};
  // Without activities nothing is asked. Closing the question in some way other than Yes leaves
  // the data as it is.
  if (!WorksheetHasRows(6)) return;
  if (screen->ShowMessageBox("Data exists for item 15 - Non-commercial business losses\r\rDo you want to delete the "
                             "data for that item as well?\r\rIf you select 'Yes' all data for Item 15 will be cleared.",
                             mtWarning, cbYes | cbNo) != mrYes) {
    return;
  }
  DeleteItemData(kFields, static_cast<int>(std::size(kFields)), false);
  UnmarkForReview("TQDNCBL_02");
}

void FillIndustryList(QComboBox* combo) {
  LoadANZSICList();
  // The list is loaded before it is read, and the box is emptied first so that a second call does
  // not double the entries.
  combo->clear();
  for (const TIndustryCode& entry : IndustryCodeList) combo->addItem(businessscreens_cpp::ToQt(entry.Description), entry.Code);
}

}  // namespace ovix::shell
