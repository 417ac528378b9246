#pragma once
// Check digits and display forms of the identifiers a return carries (tax file number,
// ABN, company and fund numbers, employer group number, document identification number,
// Medicare card number), and the small text and number helpers shared by every part of
// the program. All are pure: text in, result out.
#include <string>
#include <string_view>
#include <vector>

#include "store/Rounding.h"

namespace ovix {

// Tests. An empty (or all-blank) text is valid: whether a value is required is decided
// elsewhere. Blanks typed between groups do not matter.
bool IsValidTFN(std::string_view text);
// Not strict: a text of fewer than 11 digits (or starting with 0) passes; strict: fails.
bool IsValidABN(std::string_view text, bool strict);
bool IsValidDIN(std::string_view text);
bool IsValidACN(std::string_view text);
bool IsValidSFN(std::string_view text);
bool IsValidEGN(std::string_view text);
bool IsValidMedicareNumber(std::string_view text);

// Display forms: blanks removed, then the digits in their groups separated by blanks.
std::string FormatTFN(std::string_view text);             // 1 3 3, 2 3 3 or 3 3 3
std::string FormatABN(std::string_view text);             // 11 digits: 2 3 3 3
std::string FormatDIN(std::string_view text);             // as FormatABN
std::string FormatACN(std::string_view text);             // 9 digits: 3 3 3
std::string FormatSFN(std::string_view text);             // 9 digits: 4 3 2
std::string FormatEGN(std::string_view text);             // 8 digits: 3 3 2
std::string FormatMedicareNumber(std::string_view text);  // 4 5 1
// A number text of 4 to 9 characters grouped in threes from the right; others unchanged.
std::string GroupThousands(std::string_view text, std::string_view separator);

// Text helpers.
std::string Trim(std::string_view text);  // control characters and blanks at both ends
std::string UpperCase(std::string_view text);  // a-z to A-Z; every other byte as it is
std::string& RemoveBlanks(std::string& text);
std::string StripSpaces(std::string_view text);
std::string KeepCharsInSet(std::string_view text, std::string_view set);
// Fills on the left with the first character of `fill` (a blank when empty) up to
// `width`, then keeps the first `width` characters.
std::string PadLeft(std::string_view text, int width, std::string_view fill);
// The pieces between separators, in order; the last (possibly empty) piece always.
void SplitString(std::string_view text, char separator, std::vector<std::string>& list);
// The real with `decimals` decimals, right-aligned in `width` (never cut).
std::string FloatToFixedStr(int width, int decimals, Extended value);
// base to the power exponent.
Extended PowerOf(long long base, long long exponent);
Extended TextToFloatDef(std::string_view text, Extended fallback);
// As TextToFloatDef, ignoring everything from the first "%" on ("12.5%" gives 12.5).
Extended PercentTextToFloatDef(std::string_view text, Extended fallback);
// Every character but A-Z, a-z, 0-9 and ( ) - . / as "[" + its code + "]".
std::string EscapeSpecialChars(std::string_view text);
// "1, 2 or 3" for (1, 3, "or"); just first when first >= last.
std::string NumberRangeText(long long first, long long last, std::string_view word);
// The parts as a sentence lists them: "a", "a and b", "a, b and c" (`word` in place of "and").
std::string ListInWords(const std::vector<std::string>& parts, std::string_view word = "and");

}  // namespace ovix
