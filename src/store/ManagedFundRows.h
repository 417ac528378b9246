#pragma once
// The managed fund statements of worksheet 799 as the managed funds section reads them:
// the review of the rows the pre-fill download brought (each carries its link number in
// field 725 and is reviewed under its own key) and what the saved rows hold between them.
#include <string>

namespace ovix {

constexpr int ManagedFundWorksheet = 799;

// The review key of a downloaded statement: "TQManagedFunds02|" and the link number as
// the row holds it (the text FieldAsText gives of field 725). The download marks rows and
// the screen unmarks them with this one key, so that a link number such as "0042" is found.
std::string ManagedFundReviewKey(const std::string& linkText);
// The link number of saved row `rowKey` as text; empty for a statement the user made.
std::string ManagedFundLinkText(int rowKey);
// Every downloaded statement has been reviewed (an empty worksheet passes).
bool DownloadedFundsReviewed();

// The saved statements between them.
struct TManagedFundScan {
  // Some statement shows 12U non-primary production income (not empty, "0" or "0.0011").
  bool nonPrimaryIncome = false;
  // The first statement whose 12S credits (trustee's tax) are above 0; 0 for none.
  int firstCreditRow = 0;
};
TManagedFundScan ScanManagedFunds();

}  // namespace ovix
