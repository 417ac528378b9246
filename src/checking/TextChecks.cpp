/*
 * Tests texts and stored fields for the faults and special values that the check tables report.
 * Most work on a normalised copy: upper-cased and padded with blanks to find whole words, or
 * stripped to its digits to compare numbers. The result is then looked up in a fixed list or
 * tested character by character against an allowed set. Tests that take a field number read the
 * store when called, so they see whatever value or worksheet row is current. Whether true is good
 * or bad depends on the test: IsValidPostcode accepts, HasInvalidCharacters objects.
 */
#include "checking/TextChecks.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <vector>

#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"

namespace ovix {
namespace textchecks_cpp {

// Has to be in ascending order, because IsTestTFN uses a binary search.
constexpr std::int32_t kTestTfns[] = {
#include "checking/TestTfnData.inc"
};

constexpr const char* kTestAgentNumbers[] = {
    "00013000", "00013016", "00013021", "00013037", "00013042", "00013058", "00013063",
    "00013079", "00013084", "00013108", "00013113", "00013129", "00013134", "00013155",
    "00013160", "00013176", "00013181", "00013197", "00013205", "00013210", "00013226",
    "00013231", "00013247", "00013252", "00013268", "00013273", "00013289", "00013294"};

constexpr const char* kTestAbns[] = {"84111122223", "98111133334", "23111144445", "37111155556", "51111166667",
                                     "65111177778", "79111188889", "16111199990", "74222233334", "88222244445",
                                     "13222255556", "27222266667", "41222277778", "55222288889"};

constexpr const char* kCareOfWords[] = {"C/-", "C/O", "C/", "Care Of", "CO"};

constexpr const char* kStateCodes[] = {"NSW", "VIC", "ACT", "QLD", "TAS", "SA", "WA", "NT"};

// Eighteen slots of five characters, each trimmed before use.
constexpr std::string_view kSpacedStates =
    "N S WNS W N SW Q L DQL D Q LD V I CVI C V IC T A STA S T AS A C TAC T A CT S A  N T  W A  ";

bool Contains(const std::string& s, std::string_view part) { return s.find(part) != std::string::npos; }
bool StartsWith(const std::string& s, std::string_view part) { return s.rfind(part, 0) == 0; }

// Trimmed, upper-cased, with one blank before and after.
std::string Padded(const std::string& text) { return " " + UpperCase(Trim(text)) + " "; }

std::string WithoutBlanks(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

std::string DigitsOf(const std::string& s) {
  std::string out;
  for (char c : s)
    if (c >= '0' && c <= '9') out += c;
  return out;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The cast gives the predicate a value from 0 to 255, whether or not plain char is signed. Empty
// text has nothing outside the set.
template <typename Allowed>
bool AnyOutside(const std::string& text, Allowed allowed) {
  return std::any_of(text.begin(), text.end(), [&](char c) { return !allowed(static_cast<unsigned char>(c)); });
}

// Digits and the unaccented letters are part of each set built on this, so a name check that uses
// it does not object to digits, while accented letters fail.
bool InSet(unsigned char c, std::string_view extra) {
  return IsDigit(static_cast<char>(c)) || IsLetter(static_cast<char>(c)) || extra.find(static_cast<char>(c)) != std::string_view::npos;
}

bool LodgmentCharacter(unsigned char c) { return InSet(c, " !\"$%&'()*,-./:;=?@[]"); }

// An exact comparison, so callers upper-case, trim or strip the text first where that matters. The
// order of the list does not.
template <std::size_t N>
bool OneOf(std::string_view s, const char* const (&list)[N]) {
  return std::any_of(std::begin(list), std::end(list), [&](const char* x) { return s == x; });
}

}  // namespace textchecks_cpp

const char* const HealthFundIds[42] = {"ACA", "AHB", "AHM", "AMA", "AUF", "CBH", "CDH", "CPS", "FAI", "GMF", "GMH",
                                       "HBA", "HBF", "HCF", "HCI", "HHB", "HIF", "LHM", "LHS", "MBF", "MBP", "MCL",
                                       "MDH", "MIM", "MUI", "NHB", "NIB", "NTF", "OTH", "PWA", "QTU", "RBH", "RTE",
                                       "SGI", "SLM", "SPE", "SPS", "TFS", "UAD", "UAF", "WDH", "YMH"};

bool AnyFieldEmpty(std::initializer_list<int> fields) {
  return std::any_of(fields.begin(), fields.end(), [](int f) { return IsNull(f); });
}

// The length must be exactly four, so the lowest value has to be written "0200"; "200" and "0199"
// both fail.
bool IsValidPostcode(const std::string& text) {
  long long n;
  return text.size() == 4 && TryStrToInt(text, n) && n >= 200 && n <= 9999;
}

// Lower case is accepted, but the text is not trimmed, so a blank beside the code makes it
// unknown. Empty text is unknown too.
bool IsHealthFundId(const std::string& text) {
  return textchecks_cpp::OneOf(UpperCase(text), HealthFundIds);
}

bool FieldTextTooLong(int field, int maxLength, bool removeBlanks) {
  // An invalid field number is not reported as too long, and the field is not read.
  if (!ValidFieldNumber(field)) return false;
  std::string text = FieldAsText(field);
  if (removeBlanks) text = textchecks_cpp::WithoutBlanks(text);
  return static_cast<int>(text.size()) > maxLength;
}

// Empty text gives false. Blanks, signs and decimal points all count as non-digits.
bool HasNonDigit(const std::string& text) {
  return std::any_of(text.begin(), text.end(), [](char c) { return !textchecks_cpp::IsDigit(c); });
}

bool InvalidCentsText(const std::string& text) {
  if (text.empty()) return false;
  Extended v;
  if (!TryStrToFloat(text, v) || v < 0) return true;
  // Compares thousandths: 12.99 gives 990 and passes, 12.995 gives 995 and is reported.
  return Round(Frac(v) * 1000) > 990;
}

bool NotWholeNumberText(const std::string& text) {
  long long v;
  return !text.empty() && !TryStrToInt(text, v);
}

// The text argument counts just when the field is NoTextField; otherwise the field is read. Blanks
// are ignored, and nothing but blanks is accepted.
bool NotAllDigitsText(int field, const std::string& text) {
  std::string s = textchecks_cpp::WithoutBlanks(field == NoTextField ? text : FieldAsText(field));
  return !s.empty() && !IsAllDigits(s);
}

// Applies when there is no country field or it is empty; with a country filled in, digits in the
// suburb are accepted.
bool SuburbHasDigits(int countryField, int suburbField) {
  return (countryField == NoCountryField || IsNull(countryField)) && FieldHasDigit(suburbField);
}

bool SuburbHasStateCode(int countryField, int suburbField) {
  return (countryField == NoCountryField || IsNull(countryField)) && HasStateCode(GetFieldStr(suburbField));
}

// Once a or b is filled, all four have to be; c or d filled alone does not fire.
bool PairStartedGroupIncomplete(int a, int b, int c, int d) {
  return (IsNotNull(a) || IsNotNull(b)) && AnyFieldEmpty({a, b, c, d});
}
bool FilledWithEitherEmpty(int a, int b, int c) { return IsNotNull(a) && (IsNull(b) || IsNull(c)); }
bool EitherAndThirdFilled(int a, int b, int c) { return (IsNotNull(a) || IsNotNull(b)) && IsNotNull(c); }
bool PairStartedRestEmpty(int a, int b, int c, int d, int e) {
  return (IsNotNull(a) || IsNotNull(b)) && IsNull(c) && IsNull(d) && IsNull(e);
}
bool FilledWithoutOther(int a, int b) { return IsNotNull(a) && IsNull(b); }
bool AllEmpty3(int a, int b, int c) { return IsNull(a) && IsNull(b) && IsNull(c); }
bool GroupPartlyFilled(int a, int b, int c, int d) {
  // Each filled field adds one, so 1 to 3 means a group that was started but not finished.
  int filled = IsNotNull(a) + IsNotNull(b) + IsNotNull(c) + IsNotNull(d);
  return filled > 0 && filled < 4;
}

bool IsAustraliaField(int field) { return GetFieldStrUpper(field) == "AUSTRALIA"; }
bool InvalidStateField(int field) { return IsNotNull(field) && !IsStateCode(GetFieldStr(field)); }
bool InvalidPostcodeField(int field) { return IsNotNull(field) && !IsValidPostcode(GetFieldStr(field)); }

bool IsTestTFN(const std::string& text) {
  std::string digits = textchecks_cpp::DigitsOf(text);
  long long n;
  // The range test must come before the cast to 32 bits, which would otherwise change a large
  // number and might match a wrong entry. Leading zeros drop out because the table is compared by
  // value.
  if (digits.empty() || digits.size() > 10 || !TryStrToInt(digits, n) || n > INT32_MAX) return false;
  return std::binary_search(std::begin(textchecks_cpp::kTestTfns), std::end(textchecks_cpp::kTestTfns),
                            static_cast<std::int32_t>(n));
}

bool IsTestAgentNumber(const std::string& text) {
  // Compared as text, so leading zeros matter; punctuation and blanks between the digits do not.
  return textchecks_cpp::OneOf(textchecks_cpp::DigitsOf(text), textchecks_cpp::kTestAgentNumbers);
}

bool IsTestABN(const std::string& text) {
  return textchecks_cpp::OneOf(textchecks_cpp::DigitsOf(text), textchecks_cpp::kTestAbns);
}

bool HasTitleWord(const std::string& text) {
  // The added blanks let a title match as a whole word at either end too: "Ms Lane" fires, "Adams"
  // does not.
  std::string p = textchecks_cpp::Padded(text);
  for (const char* w : {" MR ", " MRS ", " MISS ", " MS "})
    if (textchecks_cpp::Contains(p, w)) return true;
  return false;
}

bool HasRepresentativeWords(const std::string& text) {
  std::string p = textchecks_cpp::Padded(text);
  for (const char* w : {" EXEC FOR ", " REP FOR ", " TRUSTEE FOR "})
    if (textchecks_cpp::Contains(p, w)) return true;
  return false;
}

bool HasTrusteeWords(const std::string& text) {
  std::string p = textchecks_cpp::Padded(text);
  for (const char* w : {" THE TRUSTEE ", " THE EXEC ", " EXEC ", " THE TTE "})
    if (textchecks_cpp::Contains(p, w)) return true;
  return false;
}

// Blanks are ignored wherever they stand, but at least one digit is needed: empty or blank text
// gives false.
bool IsAllDigits(const std::string& text) {
  std::string s = textchecks_cpp::WithoutBlanks(text);
  return !s.empty() && !HasNonDigit(s);
}

bool IsDigitsAndBlanks(const std::string& text) {
  if (Trim(text).empty()) return false;
  return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || textchecks_cpp::IsDigit(c); });
}

bool HasRepeatedSeparator(const std::string& text) {
  std::string s = UpperCase(Trim(text));
  // Just two of the same separator side by side count: "Anne--Marie" fires, "Anne -Marie" does
  // not. Trimming has already removed the outer blanks.
  for (std::size_t i = 1; i < s.size(); ++i)
    if (s[i] == s[i - 1] && (s[i] == ' ' || s[i] == '\'' || s[i] == '-')) return true;
  return false;
}

bool HasSpaceHyphenSpace(const std::string& text) {
  std::string s = Trim(text);
  // Each round drops the text up to the hyphen just looked at. In "A- - B" the first hyphen fails,
  // which leaves " - B", and its hyphen matches.
  for (auto h = s.find('-'); h != std::string::npos; h = s.find('-')) {
    // The test of h comes first because h - 1 would wrap round for a hyphen at the start.
    if (h >= 1 && s.compare(h - 1, 3, " - ") == 0) return true;
    s.erase(0, h + 1);
  }
  return false;
}

bool HasNameSuffix(const std::string& text) {
  std::string p = textchecks_cpp::Padded(text);
  for (const char* w : {" ESQ ", " II ", " III ", " IV ", " JNR ", " JP ", " MHA ", " MHR ", " MLA ", " MLC ", " MP ",
                        " QC ", " SNR "})
    if (textchecks_cpp::Contains(p, w)) return true;
  return false;
}

bool HasForbiddenNameCharacters(const std::string& text) { return text.find_first_of("_!@$%[]?=:;\",") != std::string::npos; }

bool InvalidAgentNumber(const std::string& text) {
  std::string digits = textchecks_cpp::DigitsOf(text);
  if (digits.empty()) return true;
  // Shorter numbers are filled up on the left so that each digit meets its own weight.
  if (digits.size() < 8) digits.insert(0, 8 - digits.size(), '0');
  // Tested apart because a sum of 0 would pass the division by 11.
  if (digits == "00000000") return true;
  static const int weights[8] = {7, 9, 8, 4, 6, 3, 5, 1};
  int sum = 0;
  for (int i = 0; i < 8; ++i) sum += (digits[static_cast<std::size_t>(i)] - '0') * weights[i];
  // "13000" becomes "00013000": 1 times 4 plus 3 times 6 is 22, which 11 divides, so the number is
  // valid.
  return sum % 11 != 0;
}

bool EndsWithText(const std::string& suffix, const std::string& text) {
  // Keeps the subtraction below from wrapping round when the text is shorter than the suffix.
  if (text.size() < suffix.size()) return false;
  return UpperCase(text.substr(text.size() - suffix.size())) == UpperCase(suffix);
}

bool HasTradingAsSuffix(const std::string& text) {
  std::string s = UpperCase(Trim(text));
  // Each ending begins with a blank, so something must stand before it: "Smith T/A" fires, "T/A"
  // alone does not. EndsWithText ignores case, so the mixed case here does no harm.
  for (const char* w : {" T/A", " T/A P'ship", " T/A Pship", " T/A P/ship", " T/A Partnership"})
    if (EndsWithText(w, s)) return true;
  return false;
}

bool HasPartnershipSuffix(const std::string& text) {
  std::string s = UpperCase(Trim(text));
  for (const char* w : {" PSHIP", " P'SHIP", " P/SHIP"})
    if (EndsWithText(w, s)) return true;
  return false;
}

bool HasNonNameCharacters(const std::string& text) {
  return textchecks_cpp::AnyOutside(text, [](unsigned char c) { return textchecks_cpp::InSet(c, " '-"); });
}

bool HasInvalidAddressCharacters(const std::string& text) {
  return textchecks_cpp::AnyOutside(text, [](unsigned char c) { return textchecks_cpp::InSet(c, " &'()-/"); });
}

bool HasInvalidCharacters(const std::string& text) {
  return textchecks_cpp::AnyOutside(text, textchecks_cpp::LodgmentCharacter);
}

bool HasInvalidMemoCharacters(const std::string& text) {
  // Adds line breaks to the characters that HasInvalidCharacters accepts, as a memo may have
  // several lines.
  return textchecks_cpp::AnyOutside(
      text, [](unsigned char c) { return c == '\n' || c == '\r' || textchecks_cpp::LodgmentCharacter(c); });
}

bool HasInvalidNameCharacters(const std::string& text) {
  return textchecks_cpp::AnyOutside(text, [](unsigned char c) {
    return textchecks_cpp::InSet(c, " !\"#$%&'()-./:;=?@[\\]_{|}`");
  });
}

bool CareOfWithoutName(int textField, int nameField) {
  return textchecks_cpp::Contains(UpperCase(GetFieldStr(textField)), "C/-") && IsNull(nameField);
}

bool HasCareOf(int field) {
  std::string p = textchecks_cpp::Padded(GetFieldStr(field));
  if (textchecks_cpp::Contains(p, " C/O ") || textchecks_cpp::Contains(p, " C/ ") ||
      textchecks_cpp::Contains(p, " CARE OF "))
    return true;
  std::string t = UpperCase(Trim(GetFieldStr(field)));
  // "CO" counts just as the first word or the whole text, so "Smith Co" is not taken for a care-of
  // line.
  return textchecks_cpp::StartsWith(t, "CO ") || t == "CO";
}

bool StartsWithCareOf(int field) {
  std::string t = UpperCase(GetFieldStr(field));
  for (const char* w : textchecks_cpp::kCareOfWords)
    if (textchecks_cpp::StartsWith(t, UpperCase(std::string(w) + " "))) return true;
  // Finds the first four forms inside the text, with a blank on both sides. "CO", the fifth, is
  // left out and so counts at the start alone. This loop also finds a form that follows a leading
  // blank, since the text is not trimmed.
  for (int i = 0; i < 4; ++i)
    if (textchecks_cpp::Contains(t, UpperCase(" " + std::string(textchecks_cpp::kCareOfWords[i]) + " ")))
      return true;
  return false;
}

bool HasAsAbove(int field) { return textchecks_cpp::Contains(textchecks_cpp::Padded(GetFieldStr(field)), " AS ABOVE "); }

bool FieldHasDigit(int field) {
  std::string s = textchecks_cpp::WithoutBlanks(GetFieldStrUpper(field));
  return !s.empty() && std::any_of(s.begin(), s.end(), textchecks_cpp::IsDigit);
}

bool HasTripleLetter(const std::string& text) {
  std::string s = UpperCase(Trim(text));
  // Starts at the third character because it looks two back. Repeated digits or signs do not
  // count.
  for (std::size_t i = 2; i < s.size(); ++i)
    if (s[i] >= 'A' && s[i] <= 'Z' && s[i] == s[i - 1] && s[i] == s[i - 2]) return true;
  return false;
}

bool IsStateCode(const std::string& text) {
  return textchecks_cpp::OneOf(UpperCase(Trim(text)), textchecks_cpp::kStateCodes);
}

// Works in two passes over the upper-cased text: first the codes written with blanks inside, such
// as "N S W", which splitting into words would miss, then each single word against the plain
// codes.
bool HasStateCode(const std::string& text) {
  using namespace textchecks_cpp;
  // Each spaced form, and the same with a blank before and after it.
  struct Spaced {
    std::string word, before, after;
  };
  // Built on the first call and reused, so the 18 slots are cut and trimmed once.
  static const std::vector<Spaced> spaced = [] {
    std::vector<Spaced> forms;
    for (std::size_t slot = 0; slot < 18; ++slot) {
      std::string w = Trim(kSpacedStates.substr(slot * 5, 5));
      forms.push_back({w, " " + w, w + " "});
    }
    return forms;
  }();
  const std::string t = UpperCase(Trim(text));
  for (const Spaced& w : spaced) {
    // A blank on one side is enough, which covers a code at the start or the end of the text; the
    // equality covers a text that is nothing else.
    if (Contains(t, w.before) || t == w.word || Contains(t, w.after)) return true;
  }
  // Every blank-separated word, the rest trimmed after each blank.
  const auto trimmed = [](std::string_view v) {
    while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
    while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
    return v;
  };
  // A view into t, so t must stay unchanged while the loop runs.
  std::string_view rest = t;
  // "PERTH WA 6000" tests PERTH, then WA, and returns true. Trimming the rest skips runs of
  // blanks, and whole words are compared, so "WATTLE" does not match.
  for (auto blank = rest.find(' '); blank != std::string_view::npos; blank = rest.find(' ')) {
    if (OneOf(trimmed(rest.substr(0, blank)), kStateCodes)) return true;
    rest = trimmed(rest.substr(blank + 1));
  }
  // The last word has no blank after it, so the loop leaves it to be tested here; a text of one
  // word comes straight to this line.
  return OneOf(trimmed(rest), kStateCodes);
}

}  // namespace ovix
