#pragma once
// Printable summaries of downloaded share dividend and bank interest data: each record
// becomes a data row and a row holding the investor's (or account's) name, in the print
// lists of fields 2199 and 2170, and page 1 of the "SHARES" or "BANKINTEREST" layout is
// added to the current report. A download text that does not parse raises the parser's
// exception and leaves the print list as it was.
namespace ovix {

void BuildSharesDownloadReport();
void BuildInterestDownloadReport();

}  // namespace ovix
