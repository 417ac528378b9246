#pragma once
// The report of how the taxpayer treated the data downloaded for pre-filling, sent with
// the lodgment: one record per kind of downloaded data, each counting the downloaded
// records the return still holds as they came, holds changed, or no longer holds.
#include <string>

#include "store/DownloadParsers.h"

namespace ovix {

// The records in their fixed order, each ended by "^"; empty when nothing was
// downloaded. A kind whose kept download no longer reads is left out.
std::string PrefillUsageRecords();

// The key of a Centrelink record's row in the other income table: its payment type and
// period, cut to the 36 characters of the table's description column.
std::string OtherIncomeRowKey(const TCentrelinkRecord& record);

// Compares a Centrelink record of other income with the rows of the other income table
// (5 cells a row: the key, the category, the taxable amount in whole dollars). One comparer
// serves one comparison: it finds the rows by key once.
TCentrelinkComparer OtherIncomeRowComparer();

}  // namespace ovix
