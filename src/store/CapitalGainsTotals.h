#pragma once
// Item 17 (capital gains): the totals and flags that the managed funds (through the
// distribution totals) and the capital gains screens keep up to date, the deletion of the
// item's data and the screens the capital gains questions go to.
//   170/171  label G, "Did you have a CGT event during the year?" (Yes/No)
//   174      label A, net capital gain;  169  label H, total current year capital gains
//   175      label V, net capital losses carried forward
//   1578/1579  net capital gain / total current year gains typed on screen 2123
//   1557/1558  the managed funds' 17A / 17H
//   1585     the user answered Yes to the item's question
//   1584     the managed funds show a net capital gain
#include <array>

namespace ovix {

// The capital gains schedule fields that the capital gains module writes.
inline constexpr std::array<int, 21> CapitalGainsScheduleFields = {
    801, 802, 803, 919, 920, 921, 1201, 1202, 1203, 1204, 1205,
    1206, 1207, 1208, 1209, 1210, 1211, 1212, 1213, 1215, 1220};

// Field 170 is checked.
bool CGTEventAnsweredYes();
// 1585 checked (Yes) or unchecked, then SetCGTEventAnswer.
void SetCGTEventFlag(bool yes);
// 170 checked and 171 unchecked when 1585 (the user said Yes) or 1584 (the funds show a
// net capital gain) is checked; otherwise the other way round.
void SetCGTEventAnswer();
// 174 := 1557 + 1578, kept to four decimals; a typed zero at either gives the zero marker.
void TotalNetCapitalGain();
// 169 := 1558 + 1579.
void TotalCapitalGains();
// The three above, in that order.
void UpdateCGTSummary();
// Clears 1585, 1578 and 1579, then UpdateCGTSummary.
void ClearCalculatedCapitalGains();
// Deletes what the user answered (1585, 1578, 1579) and the schedule the module wrote,
// each after its own "Data exists for this item" question (the answers stop nothing),
// brings the labels up to date, clears label G, A and H when nothing is left, and
// records the answer No.
void DeleteCapitalGainsData();
// Some schedule field, or 1585, 1578 or 1579, holds data.
bool CapitalGainsDataEntered();

// The interview position of the capital gains screens.
void GoToCGTModule();         // 2004, the first worksheet screen of the capital gains module
void GoToCalculatedGain();    // 2122
void GoToUnappliedLosses();   // 2121
void GoToCGTHelpMeDecide();   // 2002

}  // namespace ovix
