#pragma once
// Small tests of texts and fields that the checks, a few screens and the interview
// window apply: names, titles, care-of and trustee wording, character sets of the
// lodgment file, digits and numbers, postcodes and state codes, the test identifiers of
// the lodgment service, health fund identifiers and the tax agent number check digit.
// All are pure: they read the field store and change nothing. Texts are Windows-1252.
#include <initializer_list>
#include <string>

namespace ovix {

// Field number that stands for "no field" in NotAllDigitsText, and for "no country
// field" in SuburbHasDigits and SuburbHasStateCode.
constexpr int NoTextField = 9999;
constexpr int NoCountryField = 99999;

// The 42 health fund identifiers, in their fixed order.
extern const char* const HealthFundIds[42];

bool AnyFieldEmpty(std::initializer_list<int> fields);
bool IsValidPostcode(const std::string& text);
bool IsHealthFundId(const std::string& text);
bool FieldTextTooLong(int field, int maxLength, bool removeBlanks);
bool HasNonDigit(const std::string& text);
bool InvalidCentsText(const std::string& text);
bool NotWholeNumberText(const std::string& text);
bool NotAllDigitsText(int field, const std::string& text);
bool SuburbHasDigits(int countryField, int suburbField);
bool SuburbHasStateCode(int countryField, int suburbField);
bool PairStartedGroupIncomplete(int a, int b, int c, int d);
bool FilledWithEitherEmpty(int a, int b, int c);
bool EitherAndThirdFilled(int a, int b, int c);
bool PairStartedRestEmpty(int a, int b, int c, int d, int e);
bool FilledWithoutOther(int a, int b);
bool AllEmpty3(int a, int b, int c);
bool GroupPartlyFilled(int a, int b, int c, int d);
bool IsAustraliaField(int field);
bool InvalidStateField(int field);
bool InvalidPostcodeField(int field);
bool IsTestTFN(const std::string& text);
bool IsTestAgentNumber(const std::string& text);
bool IsTestABN(const std::string& text);
bool HasTitleWord(const std::string& text);
bool HasRepresentativeWords(const std::string& text);
bool HasTrusteeWords(const std::string& text);
bool IsAllDigits(const std::string& text);
bool IsDigitsAndBlanks(const std::string& text);
bool HasRepeatedSeparator(const std::string& text);
bool HasSpaceHyphenSpace(const std::string& text);
bool HasNameSuffix(const std::string& text);
bool HasForbiddenNameCharacters(const std::string& text);
bool InvalidAgentNumber(const std::string& text);
bool EndsWithText(const std::string& suffix, const std::string& text);
bool HasTradingAsSuffix(const std::string& text);
bool HasPartnershipSuffix(const std::string& text);
bool HasNonNameCharacters(const std::string& text);
bool HasInvalidAddressCharacters(const std::string& text);
bool HasInvalidCharacters(const std::string& text);
bool HasInvalidMemoCharacters(const std::string& text);
bool HasInvalidNameCharacters(const std::string& text);
bool CareOfWithoutName(int textField, int nameField);
bool HasCareOf(int field);
bool StartsWithCareOf(int field);
bool HasAsAbove(int field);
bool FieldHasDigit(int field);
bool HasTripleLetter(const std::string& text);
bool HasStateCode(const std::string& text);
bool IsStateCode(const std::string& text);

}  // namespace ovix
