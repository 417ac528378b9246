/*
 * Pins down the small text predicates the checks are built from, mostly through tables of text and
 * expected answer. The first tests pass strings straight in; the FieldTextChecks tests write to
 * the field store and pass field numbers. Many predicates answer true for bad text, so the
 * expected value has to be read together with the function's name. Much of the value lies in near
 * misses, where similar predicates treat blanks, letter case or empty text differently.
 */
#include "checking/TextChecks.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "store/FieldStore.h"

namespace ovix {
namespace {

struct TextCase {
  const char* text;
  bool expected;
};

// Carries on after a mismatch and prints the predicate with the text, so one run shows each wrong
// entry in a table.
void ExpectAll(const char* name, const std::function<bool(const std::string&)>& test, std::vector<TextCase> cases) {
  for (const auto& c : cases) EXPECT_EQ(test(c.text), c.expected) << name << "(\"" << c.text << "\")";
}

TEST(TextChecks, AgentNumberCheckDigit) {
  // True means invalid. Short numbers match their zero-padded form and hyphens are skipped. A
  // ninth digit has no effect, as 000130001 and 000130009 both pass, while changing the eighth
  // from 7 to 8 in 11110047 fails.
  ExpectAll("InvalidAgentNumber", InvalidAgentNumber,
            {{"13000", false}, {"00013000", false}, {"", true}, {"abc", true}, {"00000000", true}, {"0", true},
             {"12345678", true}, {"11110047", false}, {"11110048", true}, {"0001-3000", false}, {"000130001", false}, {"000130009", false}});
}

TEST(TextChecks, TestIdentifiers) {
  // Unlike the check digit test, this one needs the leading zeros: 13000 is not recognised but
  // 0001-3000 is. 00013294 matches and the next number does not.
  ExpectAll("IsTestAgentNumber", IsTestAgentNumber,
            {{"13000", false}, {"0001-3000", true}, {"00013294", true}, {"00013295", false}, {"", false}});
  // Blanks and leading zeros do not matter. 4294967296 is 2 to the power 32, which would wrap to
  // zero in 32 bits, and it must not match.
  ExpectAll("IsTestTFN", IsTestTFN,
            {{"100 000 1", true}, {"1000002", false}, {"999 999 999", true}, {"1405340", true}, {"", false},
             {"abc", false}, {"99999999999999", false}, {"0001000001", true}, {"4294967296", false}});
  ExpectAll("IsTestABN", IsTestABN, {{"84 111 122 223", true}, {"84111122224", false}, {"", false}});
}

TEST(TextChecks, Postcodes) {
  // Exactly four digits, from 0200 upwards; the leading zero is part of the code, so 200 is
  // refused.
  ExpectAll("IsValidPostcode", IsValidPostcode,
            {{"0200", true}, {"200", false}, {"0199", false}, {"12a4", false}, {"9999", true}, {"", false},
             {"10000", false}, {"-200", false}});
}

TEST(TextChecks, NameWords) {
  // Titles match as whole words between blanks, so a full stop directly after one prevents the
  // match.
  ExpectAll("HasTitleWord", HasTitleWord,
            {{"Mrs Smith", true}, {"MRSMITH", false}, {"John Ms", true}, {"Miss", true}, {"Mr.", false}, {"", false}});
  // Here the word must be followed by "for" after a single blank; HasTrusteeWords below accepts
  // the word alone.
  ExpectAll("HasRepresentativeWords", HasRepresentativeWords,
            {{"Jones exec for Smith", true}, {"trustee for", true}, {"executor", false}, {"rep  for", false}});
  ExpectAll("HasTrusteeWords", HasTrusteeWords, {{"the tte", true}, {"Exec", true}, {"Executor", false}});
  ExpectAll("HasNameSuffix", HasNameSuffix,
            {{"John Smith Jnr", true}, {"Smith QC", true}, {"Ivan", false}, {"III", true}, {"MPH", false}});
  // Blanks at either end are not counted, only a doubled separator inside the text.
  ExpectAll("HasRepeatedSeparator", HasRepeatedSeparator,
            {{"O''Brien", true}, {"Mary  Ann", true}, {"Anne-Marie", false}, {"Anne--Marie", true},
             {"  Ann  ", false}, {"", false}});
  ExpectAll("HasSpaceHyphenSpace", HasSpaceHyphenSpace,
            {{"Smith - Jones", true}, {"Smith-Jones", false}, {"A-B - C", true}, {" - x", false}, {"-", false}});
  // Only letters count, and they must be adjacent: three equal digits pass, and a blank breaks the
  // run.
  ExpectAll("HasTripleLetter", HasTripleLetter, {{"Baaab", true}, {"B111", false}, {"aa a", false}, {"", false}});
}

TEST(TextChecks, DigitsAndNumbers) {
  // Blanks are skipped but at least one digit is needed, so blank text is not a number.
  // HasNonDigit differs on both points: a blank counts against the text, and empty text has
  // nothing wrong.
  ExpectAll("IsAllDigits", IsAllDigits, {{"12 34", true}, {"  ", false}, {"12a", false}, {"", false}});
  ExpectAll("IsDigitsAndBlanks", IsDigitsAndBlanks, {{" 12 3 ", true}, {"   ", false}, {"1-2", false}});
  ExpectAll("HasNonDigit", HasNonDigit, {{"123", false}, {"12 3", true}, {"", false}});
  // A third decimal is an error only if it is not zero: 0.991 fails and 0.990 passes. Negative
  // amounts and words are invalid, but empty text is not.
  ExpectAll("InvalidCentsText", InvalidCentsText,
            {{"12.999", true}, {"12.99", false}, {"-1", true}, {"abc", true}, {"", false}, {"0.991", true},
             {"0.990", false}, {"100", false}});
  // Twenty nines is a whole number but exceeds what 64 bits can hold, so it is reported too.
  ExpectAll("NotWholeNumberText", NotWholeNumberText,
            {{"12", false}, {"12.5", true}, {"", false}, {"x", true}, {"99999999999999999999", true}});
  // With NoTextField the text argument is tested instead of a field. Blank text raises no
  // complaint here, although IsAllDigits rejects it.
  EXPECT_TRUE(NotAllDigitsText(NoTextField, "12a"));
  EXPECT_FALSE(NotAllDigitsText(NoTextField, " 1 2 "));
  EXPECT_FALSE(NotAllDigitsText(NoTextField, "  "));
}

TEST(TextChecks, CharacterSets) {
  ExpectAll("HasNonNameCharacters", HasNonNameCharacters,
            {{"O'Brien-Smith 2", false}, {"Smith.", true}, {"Jos\xe9", true}, {"", false}});
  ExpectAll("HasInvalidAddressCharacters", HasInvalidAddressCharacters,
            {{"1/2 Smith & Co (rear)", false}, {"Unit #2", true}, {"St.", true}});
  ExpectAll("HasInvalidCharacters", HasInvalidCharacters,
            {{"A!\"$%&'()*,-./:;=?@[]z", false}, {"#", true}, {"a\r\nb", true}, {"\x96", true}, {"~", true}});
  // Memo text may contain line breaks, which HasInvalidCharacters refuses; a tab is still invalid.
  ExpectAll("HasInvalidMemoCharacters", HasInvalidMemoCharacters, {{"a\r\nb", false}, {"a\tb", true}});
  ExpectAll("HasInvalidNameCharacters", HasInvalidNameCharacters,
            {{"a#b\\c_d{e|f}`", false}, {"a*b", true}, {"a+b", true}, {"a,b", true}, {"<", true}, {"~", true},
             {"^", true}, {"\x7f", true}, {"\t", true}, {"", false}});
  // Stricter than HasInvalidNameCharacters on some characters: the underscore passes there and is
  // refused here.
  ExpectAll("HasForbiddenNameCharacters", HasForbiddenNameCharacters,
            {{"a_b", true}, {"a,b", true}, {"a\"b", true}, {"O'Neil-Ng #2", false}, {"", false}});
}

TEST(TextChecks, StateCodes) {
  // A code must stand as a word of its own, though its letters may be spaced out as in "N S W". A
  // tab does not separate words, so "Port\tSA" has no code until a blank follows the tab.
  ExpectAll("HasStateCode", HasStateCode,
            {{"Sydney NSW", true}, {"N S W Sydney", true}, {"Nswick", false}, {"Southwark", false},
             {"vic", true}, {"Perth W A", true}, {"Darwin  NT", true}, {"Canberra ACT2600", false}, {"", false},
             {"Port\tSA", false}, {"Port\t SA", true}, {"Mount  Barker   sa", true}, {"Alice Springs NT \t", true}});
  // The whole text must be the code once outer blanks are dropped, and spaced letters are not
  // accepted.
  ExpectAll("IsStateCode", IsStateCode, {{" nsw ", true}, {"N S W", false}, {"SA", true}, {"NZ", false}});
}

TEST(TextChecks, SuffixesAndHealthFunds) {
  // The suffix needs a name in front of it, and may be followed by another word but not by another
  // letter.
  ExpectAll("HasTradingAsSuffix", HasTradingAsSuffix,
            {{"Smith t/a", true}, {"Smith T/A Partnership", true}, {"Smith T/AX", false}, {"T/A", false}});
  ExpectAll("HasPartnershipSuffix", HasPartnershipSuffix, {{"Smith & Jones P/ship", true}, {"Pship", false}});
  // The suffix comes first and case is ignored. A suffix longer than the text gives false.
  EXPECT_TRUE(EndsWithText("abc", "xxABC"));
  EXPECT_FALSE(EndsWithText("abcd", "bcd"));
  ExpectAll("IsHealthFundId", IsHealthFundId, {{"nib", true}, {"YMH", true}, {"ACA ", false}, {"XYZ", false}});
  EXPECT_STREQ(HealthFundIds[0], "ACA");
  EXPECT_STREQ(HealthFundIds[41], "YMH");
}

class FieldTextChecks : public ::testing::Test {
 protected:
  void SetUp() override { CreateFieldStore(); }
  void TearDown() override { FreeFieldStore(); }
  // Puts the text in field 11 first, because these predicates take a field number and read the
  // store.
  bool OnText(const std::function<bool(int)>& test, const std::string& text) {
    SetFieldStr(11, text);
    return test(11);
  }
};

TEST_F(FieldTextChecks, CareOfAndAsAbove) {
  struct Case {
    const char* text;
    bool careOf, startsWithCareOf, asAbove;
  };
  // The two care-of tests overlap without either containing the other: "co" alone satisfies only
  // HasCareOf, and "C/- PO Box 1" only StartsWithCareOf. The latter also accepts "Scott c/o
  // Jones", where the marker is in the middle.
  const Case cases[] = {
      {"co", true, false, false},
      {"Coburg", false, false, false},
      {"co smith", true, true, false},
      {"care of J Smith", true, true, false},
      {"Scott c/o Jones", true, true, false},
      {"Costa", false, false, false},
      {"C/- PO Box 1", false, true, false},
      {"As above", false, false, true},
      {"same as  above", false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(OnText(HasCareOf, c.text), c.careOf) << c.text;
    EXPECT_EQ(OnText(StartsWithCareOf, c.text), c.startsWithCareOf) << c.text;
    EXPECT_EQ(OnText(HasAsAbove, c.text), c.asAbove) << c.text;
  }
  // A name on the care-of line itself does not count; the answer depends on field 12 being filled.
  SetFieldStr(11, "c/- Smith");
  EXPECT_TRUE(CareOfWithoutName(11, 12));
  SetFieldStr(12, "PO Box 1");
  EXPECT_FALSE(CareOfWithoutName(11, 12));
}

TEST_F(FieldTextChecks, AddressFields) {
  SetFieldStr(13, "Sydney 2000");
  EXPECT_TRUE(FieldHasDigit(13));
  EXPECT_TRUE(SuburbHasDigits(NoCountryField, 13));
  EXPECT_TRUE(SuburbHasDigits(16, 13));
  SetFieldStr(16, "Australia");
  // With Australia in the country field the digits are no longer reported. An empty country field,
  // or NoCountryField, leaves the check on; the state code test below follows the same pattern.
  EXPECT_FALSE(SuburbHasDigits(16, 13));
  EXPECT_TRUE(IsAustraliaField(16));
  SetFieldStr(13, "Sydney NSW");
  EXPECT_FALSE(SuburbHasStateCode(16, 13));
  EXPECT_TRUE(SuburbHasStateCode(NoCountryField, 13));

  // An empty state is not an invalid one.
  EXPECT_FALSE(InvalidStateField(14));
  SetFieldStr(14, "NZ");
  EXPECT_TRUE(InvalidStateField(14));
  SetFieldStr(15, "200");
  EXPECT_TRUE(InvalidPostcodeField(15));
  SetFieldStr(15, "0200");
  EXPECT_FALSE(InvalidPostcodeField(15));
}

TEST_F(FieldTextChecks, GroupsOfFields) {
  // Fields 21 to 25 start empty.
  EXPECT_TRUE(AllEmpty3(21, 22, 23));
  // A group with nothing filled counts as untouched, not as partly filled.
  EXPECT_FALSE(GroupPartlyFilled(21, 22, 23, 24));
  EXPECT_FALSE(PairStartedGroupIncomplete(21, 22, 23, 24));
  SetFieldStr(22, "x");
  EXPECT_TRUE(AnyFieldEmpty({21, 22}));
  EXPECT_FALSE(AnyFieldEmpty({22}));
  // Field 22 alone is enough to start both the group and the pair, while 23 to 25 are still empty.
  EXPECT_TRUE(GroupPartlyFilled(21, 22, 23, 24));
  EXPECT_TRUE(PairStartedGroupIncomplete(21, 22, 23, 24));
  EXPECT_TRUE(PairStartedRestEmpty(21, 22, 23, 24, 25));
  EXPECT_FALSE(EitherAndThirdFilled(21, 22, 23));
  EXPECT_TRUE(FilledWithoutOther(22, 23));
  EXPECT_TRUE(FilledWithEitherEmpty(22, 21, 23));
  SetFieldStr(21, "a");
  SetFieldStr(23, "b");
  SetFieldStr(24, "c");
  EXPECT_FALSE(GroupPartlyFilled(21, 22, 23, 24));
  EXPECT_FALSE(PairStartedGroupIncomplete(21, 22, 23, 24));
  EXPECT_TRUE(EitherAndThirdFilled(21, 22, 23));
  EXPECT_FALSE(FilledWithEitherEmpty(22, 21, 23));
}

TEST_F(FieldTextChecks, LengthOfTheDisplayText) {
  SetFieldStr(7, "ab cd");
  EXPECT_TRUE(FieldTextTooLong(7, 4, false));
  // The flag leaves blanks out of the count: "ab cd" has five characters against a limit of four,
  // but only four without the blank.
  EXPECT_FALSE(FieldTextTooLong(7, 4, true));
  EXPECT_FALSE(FieldTextTooLong(0, 0, false));
  EXPECT_FALSE(FieldTextTooLong(2313, 0, false));
  SetFieldVal(99, 12345.0L);
  SetFieldType(99, dtNumeric);
  EXPECT_TRUE(FieldTextTooLong(99, 4, false));
  // An empty text argument makes the function read field 7, whose "ab cd" is not digits.
  EXPECT_TRUE(NotAllDigitsText(7, ""));
}

}  // namespace
}  // namespace ovix
