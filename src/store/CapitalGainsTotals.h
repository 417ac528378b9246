#pragma once
// The item 17 totals that the managed funds (through the distribution totals) and the
// capital gains screens keep up to date: the CGT event answer (170/171), the net capital
// gain (174) and the total current year capital gains (169).
namespace ovix {

// 170 checked and 171 unchecked when 1585 (the user said Yes) or 1584 (the funds show a
// net capital gain) is checked; otherwise the other way round.
void SetCGTEventAnswer();
// 174 := 1557 + 1578, kept to four decimals; a typed zero at either gives the zero marker.
void TotalNetCapitalGain();
// 169 := 1558 + 1579.
void TotalCapitalGains();
// The three above, in that order.
void UpdateCGTSummary();

}  // namespace ovix
