#pragma once
// Printable summaries of downloaded share dividend and bank interest data: each record
// becomes a data row and a row holding the investor's (or account's) name, in the print
// lists of fields 2199 and 2170, and page 1 of the "SHARES" or "BANKINTEREST" layout is
// added to the current report. A download text that does not parse raises the parser's
// exception and leaves the print list as it was.
namespace ovix {

void BuildSharesDownloadReport();
void BuildInterestDownloadReport();

// The downloaded Centrelink, DEST and DVA payments of lists 2029 (item 5), 2030 (item 6),
// 2278 (item 22) and 2033 (the payments reported at no item, listed as "N/A"), each of them:
// eight cells a payment (the item, the payment, the dates paid from and to, the taxable
// amount, the tax withheld, the remote area allowance and the exempt amount) in the print
// list of field 1593, the download's reference, time and identifier in text variables,
// and page 1 of "CENTRELINK".
void BuildCentrelinkDownloadReport();

}  // namespace ovix
