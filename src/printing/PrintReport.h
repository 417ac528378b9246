#pragma once
// What the print screen prints: the items a user can tick, which of them the return's
// data ticks and enables, the print-only fields the layouts show, and the report built
// from the ticked items in their fixed order.
#include <array>
#include <bitset>
#include <functional>
#include <memory>

namespace ovix {

class TXReport;
struct TPageRec;

// The items in the order the report is built.
enum PrintItem : int {
  piTaxReturn,               // "Tax return pages"
  piSupplement,              // "Supplement to the tax return"
  piBusiness,                // "Business and professional items schedule"
  piEstimate,                // "Tax calculation"
  piTerminationPayments,     // "Eligible termination payments"
  piRentalProperty,          // "Rental property schedule"
  piCapitalGainsSchedule,    // "Capital gains tax schedule"
  piCapitalAllowances,       // "Capital allowances schedule"
  piFamilyAgreement,         // "Family agreement"
  piPaymentSummary,          // "Payment summary schedule"
  piAdditionalInformation,   // "Schedules of additional information"
  piFamilyTaxBenefit,        // "Family tax benefit claim"
  piWorksheets,              // "Worksheets"
  piCapitalGainsWorksheets,  // "Capital gains worksheets"
  piDepreciation,            // "Depreciation worksheets"
  piMedicareStatement,       // "Medicare FTS Summary"
  piCentrelink,              // "Centrelink/DEST/DVA Payment Summary"
  piBankInterest,            // "Interest Summary"
  piShares,                  // "Share Dividend Summary"
  piManagedFunds,            // "Managed Fund Summary"
  piChildCareSummary,        // "30% Child Care Tax Rebate Summary"
  piChildCareTransfer,       // "30% CCTR Transfer Agreement"
  piNotes,                   // "Notes"
  piBabyBonus,               // "Baby bonus claim"
  PrintItemCount
};

enum class PrintGroup { ReturnForms, OtherItems, DownloadedData };

struct PrintItemInfo {
  const char* objectName;  // the tick box's name
  const char* caption;
  PrintGroup group;
};
const std::array<PrintItemInfo, PrintItemCount>& PrintItems();

using PrintSelection = std::bitset<PrintItemCount>;

// Whether the return's data ticks the item when the screen is shown.
bool PrintItemDefault(PrintItem item);
// Whether the item can be ticked at all: the downloaded-data summaries only with data.
bool PrintItemEnabled(PrintItem item);
// The items the data ticks, and the ones that can be ticked.
PrintSelection DefaultPrintSelection();
PrintSelection EnabledPrintItems();

// The print list field of the Centrelink summary (the depreciation worksheets keep 1501).
constexpr int CentrelinkPrintList = 1593;

// Fills the print-only fields: 396 (today), 397 (the taxpayer's name of every banner),
// 398, 583, 584 (the address) and 1715 (the lodgment reference of a lodged return). They
// are no change of the return: `DataModified` stays as it was.
void FillPrintOnlyFields();

// A new current print report as every print path makes it: field values drawn as the
// main window draws them, no edit boxes, A4 in tenths of a millimetre.
void NewPrintReport();

// Makes a new current print report, fills the print-only fields and adds the pages of
// every ticked item in order. The declaration's "Have you included a schedule of additional
// information?" (field 275) prints the answer of the report itself: Y when it holds a page
// of the schedules of additional information. Field 275, which the lodgment file reads,
// stays as it is. `recalculate` recomputes the derived fields (the baby bonus
// claim asks for it); it may be empty.
void BuildPrintReport(const PrintSelection& items, const std::function<void()>& recalculate);

// The declaration's question on a page: a yes/no record of field 275.
bool IsScheduleQuestion(const TPageRec& rec);
// Gives the declaration's question on `rec` the answer of a printout; any other record stays
// as it is.
void AnswerScheduleQuestion(TPageRec& rec, bool scheduleIncluded);
// The answer a printout of the print screen's own choice of items gives the question: true
// when the schedules of additional information are ticked and print a page. The form view
// shows it so.
bool ScheduleOfAdditionalInformationPrints();

// The download status screen's report of everything downloaded: the Centrelink, interest,
// dividend and managed fund summaries as the print screen prints them, then the child care
// summary, asked to continue on the current page.
void BuildDownloadedDataReport();

}  // namespace ovix
