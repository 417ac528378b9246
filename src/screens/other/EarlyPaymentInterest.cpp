// Item C1, the credit for interest on early payments: the question (6901) and the table of
// payments made to Fiscora more than 14 days early, from which the interest is worked out
// (6902). Both go on to item A1 (7001).
#include <QTableWidget>
#include <optional>

#include "screens/offsets/OffsetScreens.h"
#include "shell/FrameWnd.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"
#include "store/OtherItemCalculations.h"
#include "store/ReviewList.h"

namespace ovix::shell {

namespace earlypaymentinterest_cpp {

// The interest and the table it is worked out from; a No answer deletes both together.
constexpr int kInterest = 226, kPayments = 509;
constexpr int kNextItem = 7001;
// These are the grid's column numbers and must stay in the order of the entries in kDisplay.
enum Column { kPaid = 0, kDue = 1, kAmount = 2 };

// One entry for each column, matching the count of 3 passed when the grid is built.
const std::vector<std::string> kDisplay = {
    "Date of Payment or \r Assessment Issue|2|2|10|1700|F|F|",
    "Due Date\r for Payment|2|2|10|1701|F|F|",
    "Amount of\rPayment|2|1|8|1702|F|F|2|F|||",
};

constexpr const char* kPaidOutsideYear = "Date of payment (or issue) must have been during the tax year";
// Only the start of the message: the exit handler adds the last date. That handler recognises it
// by its address, so CellProblem has to return this very constant and not a copy of the text.
constexpr const char* kDueTooLate = "Due Date cannot be later than ";
constexpr const char* kNoAmount = "Please enter a payment amount.";
constexpr const char* kIncompleteRow = "Every row must be completed.";

// Surrounding blanks are ignored. Text that does not parse as a date gives an empty result, and
// the range checks then pass over the cell.
std::optional<int> CellDate(const std::string& text) { return dates::TryStrToDate(Trim(text)); }

class TQ45_02 : public TOffsetScreen {
 public:
  TQ45_02(QWidget* owner, const TOffsetScreenDesc& desc) : TOffsetScreen(owner, desc) {
    TScreenBuilder b = Below(4);
    Note(b, tlkAttention,
         {"<T1>These are not early payments:<.>",
          "<X20>- amounts withheld from your pay or other payments under pay as you go (PAYG) withholding",
          "<X20>- pay as you go (PAYG) instalments."});
    Text(b, {"<T1>Enter below the details of your early payments:<.>"});
    Grid = b.grid(kPayments, 3, kDisplay, 420, 190);
    Grid->setObjectName("XGrid1");
    Grid->TitleLines = 2;
    Grid->setRowCount(8);
    // Runs whenever a cell is left. A problem is reported and handed back to the grid by setting
    // enterExit to false. The interest is worked out again in either case, so the amount shown
    // follows the rows as they stand.
    Grid->OnExitCell = [this](int col, int row, int&, int&, bool& enterExit) {
      if (const char* problem = CellProblem(col, row)) {
        ShowMessageBox(problem == kDueTooLate ? std::string(kDueTooLate) + EarlyPaymentLastDateText() : problem,
                       mtError, cbOK);
        enterExit = false;
      }
      WorkOut();
    };
  }

  void FormShow() override {
    // The answers go in first, because the calculation at the end of this method reads the rows
    // from the grid.
    InstallAnswers();
    LeaveCheckHandler = [this](QObject*, bool&) { LeaveCheck(); };
    WorkOut();
  }

  // The interest on the rows as they stand, into field 226 and the interest line.
  void WorkOut() {
    StoreEarlyPaymentInterest(Grid->Rows());
    // The interest appears through a tag in this label's text, so the label is laid out again
    // after field 226 has changed.
    TextLbl1->Relayout();
    TextLbl1->update();
  }

  TXGrid* Grid = nullptr;

 private:
  // What is wrong with the cell being left, or nothing.
  const char* CellProblem(int col, int row) const {
    // Both dates are read whichever cell is being left, since the amount check depends on them.
    const std::optional<int> paid = CellDate(Grid->Cell(kPaid, row)), due = CellDate(Grid->Cell(kDue, row));
    switch (col) {
      case kPaid:
        // The first and the last day of the tax year are both accepted.
        if (paid && (*paid < StartTaxYearDate() || *paid > EndTaxYearDate()))
          return kPaidOutsideYear;
        break;
      case kDue:
        // A due date equal to the last permitted date passes; one day later is refused.
        if (due && *due > EarlyPaymentLastDate()) return kDueTooLate;
        break;
      case kAmount:
        // An amount is asked for just when the row has two readable dates, so moving through an
        // empty row brings no message.
        if (paid && due && Grid->IsCellEmpty(kAmount, row)) return kNoAmount;
        break;
      default: break;
    }
    return nullptr;
  }

  // The first row that is started and not finished keeps the user here, the cursor in its
  // first empty cell. Walking back does not pass it either.
  void LeaveCheck() {
    // Rows count from 1 in the grid's own cell methods but from 0 in setCurrentCell, hence the row
    // - 1 below.
    for (int row = 1; row <= Grid->rowCount(); ++row) {
      int firstEmpty = -1, firstFilled = -1;
      // Rows that are wholly empty or wholly filled are acceptable, so an unused row between
      // payments does not hold the user up.
      if (!Grid->IsRowPartlyFilled(row, firstEmpty, firstFilled)) continue;
      // The amount is the remaining case: in a partly filled row with both dates present, it is
      // the cell that is missing.
      int col = kAmount;
      if (Grid->IsCellEmpty(kPaid, row)) col = kPaid;
      else if (Grid->IsCellEmpty(kDue, row)) col = kDue;
      Grid->setCurrentCell(row - 1, col);
      Grid->setFocus();
      ShowMessageBox(kIncompleteRow, mtError, cbOK);
      // Marks the screen as not ready to be left. The return limits the user to one message, about
      // the topmost incomplete row.
      ScreenValid = false;
      return;
    }
  }
};

TOffsetScreenDesc Screen(const char* caption, int help, TAsk ask, std::vector<std::string> text) {
  return Describe(caption, help, ask, std::move(text));
}

}  // namespace earlypaymentinterest_cpp

void RegisterEarlyPaymentInterestScreens() {
  using namespace earlypaymentinterest_cpp;
  {
    TOffsetScreenDesc s = Screen(
        "C1 - Other Items - Credit for Interest on Early Payments", 39, TAsk::YesNo,
        {"<T1>During <@LastYear>-<@TaxYear> did you pay any of the following amounts to Fiscora more than 14 days "
         "before the day it was due?<.>",
         "",
         "<X20>- income tax and Medicare levy",
         "<X20>- a HECS, HELP or SFSS debt shown on your notice of assessment",
         "<X20>- interest on distributions from non-resident trust estates",
         "<X20>- penalties and general interest charges of earlier years",
         "<X20>- a shortfall interest charge.",
         "",
         "Fiscora pays interest on such payments as a credit against your tax. Do not claim it here if you have "
         "already asked Fiscora to pay you the interest directly."});
    s.yes = [] { GotoScreenId(6902); };
    s.no = [] {
      // Kept or deleted, the interview goes on to the next item.
      if (DeleteItemFields({kInterest, kPayments}, true)) UnmarkForReview("TQ45_01");
      GotoScreenId(kNextItem);
    };
    RegisterOffsetScreen("TQ45_01", s);
  }
  {
    TOffsetScreenDesc s = Screen(
        "C1 - Other Items - Credit for Interest on Tax Paid", 844, TAsk::Next,
        {"<T1>The amount of interest you are entitled to is: $<V226><.>", "",
         "Interest runs from the day you made the payment, or the day the notice of assessment was issued if that "
         "is later, up to and including the day the payment was due, at the rate of each quarter of the year.",
         "This interest will need to be shown as income in next year's return."});
    // Before any interest has been stored the sentence shows 0.00 instead of a gap after the
    // dollar sign.
    s.tags = {{kInterest, [] { return IsNull(kInterest) ? std::string("0.00") : FieldAsText(kInterest); }}};
    s.next = [] {
      // Works the interest out once more on leaving, so field 226 agrees with the final rows. If
      // the current screen is of another type this is skipped, and the interview moves on all the
      // same.
      if (auto* screen = dynamic_cast<TQ45_02*>(CurrentScreen)) screen->WorkOut();
      SetNextScreen(kNextItem);
    };
    RegisterOffsetScreen<TQ45_02>("TQ45_02", s);
  }
}

}  // namespace ovix::shell
