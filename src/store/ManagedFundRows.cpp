/*
 * Walks the worksheet's row keys from 1 to the highest, reading cells through RowValue, to tell
 * whether a downloaded statement still awaits review and which income and credits the rows hold.
 */
#include "store/ManagedFundRows.h"

#include "store/FieldStore.h"
#include "store/Identifiers.h"
#include "store/ReviewList.h"
#include "store/Worksheets.h"

namespace ovix {

namespace managedfunds_cpp {

// The value row `rowKey` holds for `field`, or null.
const FieldValue* RowValue(const WorksheetEntryList* list, int rowKey, int field) {
  if (!list) return nullptr;
  const FieldValue* found = nullptr;
  for (std::uint32_t i : list->Rows().Row(rowKey)) {
    // There is no early exit: when a row holds the field twice, the last entry wins.
    if ((*list)[i].field == field) found = &(*list)[i].value;
  }
  return found;
}

std::string RowText(const WorksheetEntryList* list, int rowKey, int field) {
  const FieldValue* v = RowValue(list, rowKey, field);
  return v ? FieldValueAsText(*v) : std::string();
}

}  // namespace managedfunds_cpp

std::string ManagedFundReviewKey(const std::string& linkText) { return "TQManagedFunds02|" + linkText; }

std::string ManagedFundLinkText(int rowKey) {
  return managedfunds_cpp::RowText(WorksheetEntries(ManagedFundWorksheet), rowKey, 725);
}

bool DownloadedFundsReviewed() {
  const int rows = WorksheetMaxRowKey(ManagedFundWorksheet);
  for (int k = 1; k <= rows; ++k) {
    const std::string link = ManagedFundLinkText(k);
    // A row without a link number is skipped, as it has no review key of its own; one unreviewed
    // row settles the answer.
    if (!link.empty() && LookupScreenNeedsReview(ManagedFundReviewKey(link))) {
      return false;
    }
  }
  return true;
}

TManagedFundScan ScanManagedFunds() {
  using namespace managedfunds_cpp;
  TManagedFundScan scan;
  const WorksheetEntryList* list = WorksheetEntries(ManagedFundWorksheet);
  const int rows = WorksheetMaxRowKey(ManagedFundWorksheet);
  for (int k = 1; k <= rows; ++k) {
    const std::string income = UpperCase(RowText(list, k, 711));
    if (!income.empty() && income != "0" && income != "0.0011") scan.nonPrimaryIncome = true;
    const FieldValue* credits = RowValue(list, k, 715);
    // Other types are passed over, so the number is read only from a numeric entry.
    const bool amount = credits && (credits->type == dtCurrency || credits->type == dtCurrencyCnt ||
                                    credits->type == dtNumeric);
    // An entered zero (the marker) counts as 0.
    if (scan.firstCreditRow == 0 && amount && credits->number >= 0.005L) {
      // Half a cent is the threshold, and a later row cannot replace the first one found, since 0
      // means none yet.
      scan.firstCreditRow = k;
    }
  }
  return scan;
}

}  // namespace ovix
