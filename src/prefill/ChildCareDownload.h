#pragma once
// The child care details of a pre-fill download: one "Child" line per child (names, fees
// and Child Care Benefit entitlement) and one "Period" line per benefit period with its
// status. ParseChildCareDownload turns the text kept in field 2081 into the child care
// rebate table (2076), the download summary (2100), the periods not met (2102) and the
// summary of the periods (2101).
#include <string>
#include <vector>

namespace ovix {

// Reads the whole text first: a fee that is not a number raises EConvertError before any
// field is written. Then replaces the table, the lists and the counts, unticks field 2106
// (the user changed the table) and works out the rebate column and its total. A child's line
// that repeats one before it exactly is one child: its row is written once, and its name is
// given back.
std::vector<std::string> ParseChildCareDownload();

}  // namespace ovix
