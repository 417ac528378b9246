/*
 * Brings the totals and the tax estimate up to date after something other than a screen wrote the
 * return, such as a file that was opened.
 */
#include "checking/SettledReturn.h"

#include "checking/ReviewSection.h"
#include "store/ReturnFile.h"
#include "store/WorksheetTotals.h"

namespace ovix {

namespace settledreturn_cpp {
constexpr int kFundStatements = 799;
}  // namespace settledreturn_cpp

void SettleReturnWrittenOutsideScreens() {
  TotalWorksheet(settledreturn_cpp::kFundStatements);
  SettleDerivedFieldsWithEstimate(DefaultReviewSteps());
}

int OpenReturnKeepingCurrentOnFailure(const std::string& fileName, const TOpenReturnSnapshot* keep,
                                      const std::string& shownName) {
  const int result = LoadOrKeepCurrent([&] { return LoadReturnFile(fileName, shownName); }, keep);
  // Any other result goes back to the caller without settling.
  if (result == rfOk) SettleReturnWrittenOutsideScreens();
  return result;
}

}  // namespace ovix
