// The child care table after a pre-fill download (2806): the children, fees and Child
// Care Benefit entitlements that the Family Assistance Office gave, with the 30% child
// care tax rebate of each row. The taxpayer may change only the fees of a downloaded row;
// its name and entitlement are put back when changed.
#include <QKeyEvent>

#include <string>
#include <vector>

#include "platform/qt/QtText.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/NavigatorData.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/ChildCareRebate.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/InterviewState.h"
#include "store/ReviewList.h"
#include "store/StartupSettings.h"
#include "store/Utilities.h"

namespace ovix::shell {

namespace childcarebenefit_cpp {

constexpr int kTableField = 2076;
constexpr int kDownloadedChildrenField = 2082;
constexpr int kTableChangedField = 2106;
// The rebate transfer to a spouse, which needs a spouse at the end of the year.
constexpr int kSpouseTransferFields[] = {2074, 2077, 2075, 2104};

// The order is shared: kDisplay lists the columns the same way, Recalculate uses ccRebate as an
// offset into a flat list, and LeaveCheck checks the columns before ccRebate, so the rebate must
// stay last.
enum Column { ccName = 0, ccFees = 1, ccEntitlement = 2, ccRebate = 3 };

constexpr const char* kDisplay[] = {
    "Child's Name / CRN|0|0|40|0|F|F|0|||||-1|0|F|F|",
    "Total Fees|1|1|8|0|F|F|0|F||||-1|0|T|F|",
    "CCB entitlement|1|1|8|0|F|F|0|F||||-1|0|T|F|",
    "30% child care\rtax rebate|1|1|8|0|T|F|0|F||||-1|0|T|F|",
};

constexpr const char* kCannotEdit =
    "You cannot edit or delete this information and cannot enter additional information manually.";
constexpr const char* kNoInsertOrDelete = "Insert and Delete do nothing in this table: to change a figure, type over it.";
constexpr const char* kPrepopulatedRow =
    "This row was prepopulated. For prepopulated rows, only \"Total fees\" may changed.";
constexpr const char* kIncompleteRow =
    "If you enter any data for a child you must include Child's name, Total fees and CCB entitlement.";

// Backspace, or a letter or digit with no modifier or with Shift alone.
bool EditingKey(const QKeyEvent* key) {
  // The keypad flag is dropped first, so a digit from the numeric keypad counts as typing like one
  // from the main row.
  const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
  if (mods != Qt::NoModifier && mods != Qt::ShiftModifier) return false;
  if (key->key() == Qt::Key_Backspace) return true;
  // Arrows, Tab and similar keys give no single letter or digit here, so they still move around
  // the table.
  const QString typed = key->text();
  return typed.size() == 1 && typed[0].isLetterOrNumber();
}

// FormShow takes a copy of the downloaded rows, and the later steps work against it. KeyDown
// refuses typing outside the fees column, ExitCell compares the cell just left with the copy and
// puts back or accepts the change, and LeaveCheck holds the taxpayer on the screen while a row is
// incomplete. ExitCell and LeaveCheck both end in Recalculate, so the rebates follow the table.
class TfmEditCCB : public TChildForm {
 public:
  explicit TfmEditCCB(QWidget* owner) : TChildForm(owner) {
    ShowNextButton = true;
    ShowPrevButton = true;
    ShowCloseButton = true;
    HelpContext = 473;
    TScreenBuilder b(this);
    InstructionsTextLbl =
        b.text({"<s1><T1>Child care details from the Family Assistance Office<.>",
                "The table shows each child's child care fees and Child Care Benefit (CCB) entitlement as the",
                "Family Assistance Office gave them. You may change the total fees of a child where your own",
                "records show a different amount.",
                "", "<T1>Your 30% child care tax rebate: <V2073><.>"});
    InstructionsTextLbl->setObjectName("InstructionsTextLbl");
    // The id is the field number in a V tag: for V2073 this gives the present value of field 2073
    // as money each time the label asks for it.
    InstructionsTextLbl->OnScreenTag = [](TTextLbl*, int id, std::string& tag) {
      tag = FormatMoney(GetFieldVal(id, true), 0);
    };
    InstructionsTextLbl->SetCurrentSection(1);
    b.gap(6);
    grdCCB = b.grid(kTableField, 4, {std::begin(kDisplay), std::end(kDisplay)}, 605, 150);
    grdCCB->setObjectName("grdCCB");
    grdCCB->TitleLines = 2;
    grdCCB->RowAutoInc = false;
    grdCCB->DoNotDelete = true;
    grdCCB->SetColumnOrigin(ccRebate,
                            "Ovix works out each child's rebate from the total fees and the CCB entitlement.");
    b.gap(6);
    lblAttention = b.note(tlkAttention, {kCannotEdit});
    lblAttention->setObjectName("lblAttention");
    AttentionTxt = b.note(tlkAttention,
                          {"<s1>Check the fees against your own records before you go on.",
                           "<s2>The fees are the total you paid for the child's approved care in the year. If you",
                           "paid fees that the Family Assistance Office does not show, change the total fees of the",
                           "child. The rebate is 30% of the fees less the CCB entitlement, at most $4,096 a child."});
    AttentionTxt->setObjectName("AttentionTxt");
    AttentionTxt->SetCurrentSection(1);

    grdCCB->OnExitCell = [this](int col, int row, int&, int&, bool&) { ExitCell(col, row); };
    grdCCB->OnKeyDown = [this](int col, int, QKeyEvent* key, const std::string&) { return KeyDown(col, key); };
  }

  void FormShow() override {
    lblAttention->setVisible(!VisionImpairedMode);
    AttentionTxt->SetCurrentSection(2);
    // The title comes from the section's first screen: section 28 looks up 2801. When no item is
    // found the caption is left as it was.
    if (const TNavigatorItem* item = TOvixNavigatorData::Instance().FindItemByScreenId(InterviewSection * 100 + 1))
      Caption = Format("%s - %s", {item->GetQuestionNumber(), item->GetCaption()});
    // A negative count is taken as zero, which makes every row one the taxpayer added.
    downloaded_ = std::max(0, static_cast<int>(GetFieldInt(kDownloadedChildrenField)));
    names_.clear();
    entitlements_.clear();
    fees_.clear();
    // Grid rows count from 1 and the vectors from 0, so row 1 is kept at index 0. The vectors are
    // emptied first because showing the screen again would otherwise append a second set.
    for (int row = 1; row <= downloaded_; ++row) {
      names_.push_back(grdCCB->Cell(ccName, row));
      entitlements_.push_back(grdCCB->Cell(ccEntitlement, row));
      fees_.push_back(grdCCB->Cell(ccFees, row));
    }
    InstructionsTextLbl->Relayout();
    AnswerHandler = [](QObject*) {
      UnmarkForReview("TfmEditCCB");
      InterviewSubScreen += HadSpouseAtEndOfYear() ? 2 : 1;
    };
    LeaveCheckHandler = [this](QObject*, bool&) { LeaveCheck(); };
    if (FrameWnd) FrameWnd->HideNavigatorFrame();
  }

  // Function keys pass; Insert and Delete do nothing (and say so); typing changes only the fees.
  bool KeyDown(int col, QKeyEvent* key) {
    // Tested before the column, so function keys work in the locked columns too.
    if (key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F12) return false;
    if (key->key() == Qt::Key_Insert || key->key() == Qt::Key_Delete) {
      grdCCB->RefuseKey(kNoInsertOrDelete);
      return true;
    }
    // Returning true uses up the key before the cell changes. Keys that EditingKey does not count,
    // such as punctuation, go on to the grid; in a downloaded row ExitCell then puts the name or
    // entitlement back.
    if (col != ccFees && EditingKey(key)) {
      ShowInfo(kCannotEdit);
      return true;
    }
    return false;
  }

  void ExitCell(int col, int row) {
    // Recalculate passes over blank rows and would not clear an old rebate, so it is removed here
    // once the three entered cells are empty.
    if (grdCCB->IsCellEmpty(ccName, row) && grdCCB->IsCellEmpty(ccFees, row) &&
        grdCCB->IsCellEmpty(ccEntitlement, row)) {
      grdCCB->SetCell(ccRebate, row, "");
    }
    // Rows below the downloaded ones have no copy to compare with, so leaving one of their cells
    // marks the table as changed. This test also keeps the index below inside the vectors.
    if (row > downloaded_) {
      SetFieldChecked(kTableChangedField);
    } else {
      // With three downloaded rows, row 3 reads index 2 and row 4 never gets here.
      const auto at = static_cast<std::size_t>(row - 1);
      if (col == ccName && grdCCB->Cell(ccName, row) != names_[at]) {
        grdCCB->SetCell(ccName, row, names_[at]);
        ShowInfo(kPrepopulatedRow);
      } else if (col == ccEntitlement && grdCCB->Cell(ccEntitlement, row) != entitlements_[at]) {
        grdCCB->SetCell(ccEntitlement, row, entitlements_[at]);
        ShowInfo(kPrepopulatedRow);
      } else if (col == ccFees && grdCCB->Cell(ccFees, row) != fees_[at]) {
        // The taxpayer's own fees: the next download rebuilds the table even when the
        // downloaded text has not changed.
        fees_[at] = grdCCB->Cell(ccFees, row);
        SetFieldChecked(kTableChangedField);
      }
    }
    Recalculate();
  }

  // The rebate of every row and its total, from the table as it stands.
  void Recalculate() {
    const GridRows rows = grdCCB->Rows();
    // The recompute works on a flat list, one row's cells after another, and changes it in place;
    // the grid itself is updated only in the loop below.
    auto table = std::make_unique<StringList>(GetGridRows(rows, ChildCareRebateColumns));
    RecalcChildCareRebateGrid(table.get());
    // The recompute drops blank rows: match the rebate cells row by row.
    std::size_t at = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      if (IsRowEmpty(rows[r])) continue;
      // Here r counts grid rows and at counts rows with data. With a child in rows 1 and 3, row 2
      // blank and four cells to a row, row 3 has at = 1 and its rebate is at 1 * 4 + 3 = 7.
      const std::size_t cell = at * ChildCareRebateColumns + ccRebate;
      // A row with no result in the list gets a blank rebate instead of a read past the end.
      const std::string rebate = cell < table->size() ? (*table)[cell] : std::string();
      const int row = static_cast<int>(r) + 1;
      if (grdCCB->Cell(ccRebate, row) != rebate) grdCCB->SetCell(ccRebate, row, rebate);
      ++at;
    }
    InstructionsTextLbl->Relayout();
    InstructionsTextLbl->update();
  }

  void LeaveCheck() {
    // Going back is allowed with an incomplete table; the recalculation and the clearing below are
    // skipped as well.
    if (FrameWnd && FrameWnd->NavigatingBack) return;
    for (int row = 1; row <= grdCCB->rowCount(); ++row) {
      // Wholly blank rows are allowed; a row with something in it must have all three entered
      // cells.
      if (grdCCB->IsRowEmpty(row)) continue;
      for (int col = ccName; col < ccRebate; ++col) {
        if (!grdCCB->IsCellEmpty(col, row)) continue;
        ShowInfo(kIncompleteRow);
        grdCCB->setFocus();
        // This refuses the move to the next screen. The return stops at the first gap, so one
        // message is shown however many cells are missing, and no transfer field is cleared.
        ScreenValid = false;
        return;
      }
    }
    Recalculate();
    // Transfer figures entered while the return had a spouse would otherwise stay in it after that
    // answer changed.
    if (!HadSpouseAtEndOfYear()) {
      for (int f : kSpouseTransferFields) ClearField(f);
    }
  }

  TTextLbl* InstructionsTextLbl = nullptr;
  TXGrid* grdCCB = nullptr;
  TTextLbl* lblAttention = nullptr;
  TTextLbl* AttentionTxt = nullptr;

 private:
  // The number of rows, from the top of the grid, that came from the download. Each of the vectors
  // below holds exactly this many entries once FormShow has run.
  int downloaded_ = 0;
  std::vector<std::string> names_, entitlements_, fees_;
};

}  // namespace childcarebenefit_cpp

void RegisterChildCareBenefitScreen() {
  RegisterScreenClass("TfmEditCCB", [](QWidget* owner) {
    return CreateScreen<childcarebenefit_cpp::TfmEditCCB>(owner, "TfmEditCCB");
  });
}

}  // namespace ovix::shell
