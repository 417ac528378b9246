#pragma once
// The report of how the taxpayer treated the data downloaded for pre-filling, sent with
// the lodgment: one record per kind of downloaded data, each counting the downloaded
// records the return still holds as they came, holds changed, or no longer holds.
#include <string>

namespace ovix {

// The records in their fixed order, each ended by "^"; empty when nothing was
// downloaded. A kind whose kept download no longer reads is left out.
std::string PrefillUsageRecords();

}  // namespace ovix
