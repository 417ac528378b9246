/*
 * Turns downloaded data held as string lists in the field store into flat print lists, then adds
 * the layout page that prints them. Each builder joins a source field's lines into one text,
 * parses it, appends the cells row after row to a new list, and passes that list to Publish. The
 * store is written only after the whole list is built, so a parser's exception cannot leave half a
 * list behind. The cells carry no row marks, so the number added per row (11, 7 or 8) must stay in
 * step with the layout.
 */
#include "printing/DownloadReports.h"

#include <memory>
#include <string>

#include "printing/XReport.h"
#include "store/DownloadParsers.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/PrintLists.h"
#include "store/Dates.h"
#include "store/TextVariables.h"

namespace ovix {

namespace downloadreports_cpp {

// The downloaded text as the parsers read it: every line ended by a line break.
std::string DownloadText(int field) {
  std::string text;
  // A field without a list gives an empty text, which still goes to the parser.
  if (const StringList* lines = GetFieldLst(field)) {
    for (const std::string& line : *lines) text += line + "\r\n";
  }
  return text;
}

std::string Money(Currency c) { return Format("%.2f", {c.ToExtended()}); }

// Copies the cells out of the row, which is freed on return.
void Append(StringList& list, std::unique_ptr<StringList> row) { list.insert(list.end(), row->begin(), row->end()); }

// Takes ownership of the list, so a caller must not use its pointer afterwards. With no current
// report the list is still stored, but no page is added.
void Publish(int field, std::unique_ptr<StringList> list, const char* layout) {
  ResetFieldAs(field, dtList);
  SetFieldLst(field, std::move(list));
  if (CurrentReport) CurrentReport->AddScriptPages(layout, 1, false, 1);
}

}  // namespace downloadreports_cpp

void BuildSharesDownloadReport() {
  using namespace downloadreports_cpp;
  const TSharesDownloadParser parser(DownloadText(2195));
  auto list = std::make_unique<StringList>();
  for (int i = 0; i < parser.Count(); ++i) {
    TSharesRecord r;
    parser.GetRecord(i, r);
    list->insert(list->end(), {r.CompanyName, r.ReferenceNumber, r.AccountHolders, Money(r.ShareUnfranked),
                               Money(r.ShareFranked), Money(r.ShareFrankingCredit), Money(r.ShareTFNWithheld),
                               Money(r.TotalUnfranked), Money(r.TotalFranked), Money(r.TotalFrankingCredit),
                               Money(r.TotalTFNWithheld)});
    // The width 11 matches the eleven cells inserted above. A row of another width would shift the
    // cells of all the records after it into the wrong columns.
    Append(*list, BlankRowWithCell(11, 2, r.InvestorName));
  }
  Publish(2199, std::move(list), "SHARES");
}

void BuildInterestDownloadReport() {
  using namespace downloadreports_cpp;
  const TBankInterestDownloadParser parser(DownloadText(2144));
  auto list = std::make_unique<StringList>();
  for (int i = 0; i < parser.Count(); ++i) {
    TBankInterestRecord r;
    parser.GetRecord(i, r);
    list->insert(list->end(), {r.InstitutionName, r.AccountNumber, r.AccountHolders, Money(r.ShareGrossInterest),
                               Money(r.ShareTFNWithheld), Money(r.TotalGrossInterest), Money(r.TotalTFNWithheld)});
    // Seven wide, like the data row above, to keep the columns aligned.
    Append(*list, BlankRowWithCell(7, 2, r.AccountName));
  }
  Publish(2170, std::move(list), "BANKINTEREST");
}

void BuildCentrelinkDownloadReport() {
  using namespace downloadreports_cpp;
  auto list = std::make_unique<StringList>();
  // Every payment of each list: those of list 2033 are the payments reported at no item,
  // kept even when one just like them was written to an item (two payments).
  const std::pair<int, const char*> sources[] = {{2029, "Q5"}, {2030, "Q6"}, {2278, "Q22"}, {2033, "N/A"}};
  // The order here is the order of the printed rows: all payments of one list come before those of
  // the next.
  for (const auto& [field, question] : sources) {
    const TCentrelinkDownloadParser parser(DownloadText(field));
    for (int i = 0; i < parser.Count(); ++i) {
      TCentrelinkRecord r;
      parser.GetRecord(i, r);
      // Amounts use "%m" here, unlike the "%.2f" of Money in the other two reports.
      auto money = [](Currency c) { return Format("%m", {c.ToExtended()}); };
      list->insert(list->end(), {question, r.PaymentType, dates::FormatDate("ddddd", r.PaidFrom),
                                 dates::FormatDate("ddddd", r.PaidTo), money(r.Taxable), money(r.TaxWithheld),
                                 money(r.RemoteAreaAllowance), money(r.TaxExempt)});
    }
  }
  // Trimmed first, so a reference of blanks alone counts as none and leaves the heading text
  // empty.
  const std::string crn = Trim(FieldAsText(2032));
  TVariableManager::SetVariable("@CentrelinkCRN", crn);
  // The heading names the customer reference only when the download gave one.
  TVariableManager::SetVariable("@CentrelinkCRNText", crn.empty() ? std::string() : " - CRN " + crn);
  TVariableManager::SetVariable("@CentrelinkDownloaded", FieldAsText(2034));
  TVariableManager::SetVariable("@CentrelinkDownloadID", FieldAsText(2026));
  // Comes after the variables are set, so they hold this download's values when the page is added.
  Publish(1593, std::move(list), "CENTRELINK");
}

}  // namespace ovix
