#pragma once
// The items of the return as the summary screens list them: each item's code, its first
// screen, whether it holds data and its status (needs review, holds data, empty).
#include <string>
#include <string_view>

namespace ovix {

// The member names are the item codes of the summary screens' texts.
enum class TTaxQuestion : int {
  // clang-format off
  Y01, Y02, Y03, Y04, Y05, Y06, Y07, Y08, Y09, Y10, Y11, Y12, Y13, Y14, Y15, Y16, Y17, Y18,
  Y19, Y20, Y21, Y22,
  D01, D02, D03, D04, D05, D06, D07, D08, D09, D10, D11, D12, D13, D14, D15,
  L01,
  T01, T02, T03, T04, T05, T06, T07, T08, T09, T10, T11, T12, T13, T14, T15,
  C01,
  A01, A02, A03,
  M01, M02,
  MF,
  // clang-format on
};
inline constexpr int TaxQuestionCount = 60;

// The item code ("Y01", "MF", ...).
std::string_view TaxQuestionName(TTaxQuestion q);
// The member of a code, letter case ignored; -1 for an unknown code.
int TaxQuestionFromName(std::string_view code);
// The class name of the item's first screen; empty for T06 and MF.
std::string_view TaxQuestionFirstScreen(TTaxQuestion q);
// The item's data test.
bool TaxQuestionHasData(TTaxQuestion q);
// 1 when the review list holds the item's first screen (or its further review screen),
// else 2 when the item holds data, else 0.
int TaxQuestionStatus(TTaxQuestion q);

}  // namespace ovix
