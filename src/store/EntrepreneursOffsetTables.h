#pragma once
// The tables of the entrepreneurs' tax offset screens, built from the return: the
// partnerships and trusts that could be in the simplified tax system (list 2110: type,
// name, STS taxpayer answer), the taxpayer's share and the group turnover of those that
// are (list 2112: type, name, share, turnover), the calculation table (list 2114: name,
// type, turnover, net STS income, offset; the offsets are the recompute's), and the rows
// of the lodgment file (list 2109 and, past 25 rows, list 2125: turnover, net STS income,
// type letter) with the first row's fields 2105, 2107 and 2108.
#include <string>

namespace ovix {

inline constexpr int EntrepreneursTurnoverLimit = 75000;

// An answer of the STS taxpayer column that says yes (letter case ignored).
bool IsStsYes(const std::string& answer);
// List 2110 rebuilt: the partnerships, then the trusts, whose amounts at item 12 add up to
// more than 0, each with the answer it had before (kept by name and type).
void BuildStsEntityList();
// List 2112 rebuilt: the partnerships, then the trusts, of item 12 with an amount above 0
// that list 2110 answers yes for (by name), each with the share and turnover it had
// before (kept by type and name).
void BuildStsShareList();
// List 2114 rebuilt, the offsets empty: the sole trader first when the offset applies to
// the taxpayer's own business (2119, "Sole trader", 2120, 2123), then the rows of 2112.
void BuildOffsetCalculationList();
// Lists 2109 and 2125 and fields 2105, 2107 and 2108 rebuilt from list 2114: a row for
// each entity with a turnover below $75,000 and a net STS income above 0.
void BuildOffsetLodgmentRows();

}  // namespace ovix
