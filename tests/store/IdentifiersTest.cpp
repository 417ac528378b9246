/*
 * Checks the validators and display forms for tax, business and similar numbers, and the small
 * text and number helpers of store/Identifiers.h. The validators return a plain yes or no and
 * treat a blank entry as valid, whereas the formatters group the digits without judging them.
 * Tables pair each input with its exact result, and failure messages put the text in brackets so
 * that blanks can be seen. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/Identifiers.h"

namespace ovix {
namespace identifierstest_cpp {

struct CheckCase {
  const char* text;
  bool valid;
};

TEST(IdentifiersTest, TaxFileNumber) {
  // Blanks are ignored wherever they stand, but a dash or a letter makes the number invalid.
  // Seven, eight and nine digits can pass; six and ten do not. 123456782 passes and 123456789
  // fails, so the digits themselves are checked as well as their count, and a row of zeros is
  // refused.
  const CheckCase cases[] = {
      {"", true},           {"   ", true},         {"123456782", true},  {"123 456 782", true},
      {" 123456782 ", true}, {"876543210", true},  {"12345677", true},   {"12 345 677", true},
      {"1234569", true},    {"1 234 569", true},   {"123456789", false}, {"123 456 789", false},
      {"0", false},         {"000000000", false},  {"000 000 000", false}, {"0000000", false},
      {"12345", false},     {"123456", false},     {"1234567820", false}, {"12345678a", false},
      {"12-345-677", false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsValidTFN(c.text), c.valid) << "[" << c.text << "]";
}

TEST(IdentifiersTest, BusinessNumberStrictAndNot) {
  struct Case {
    const char* text;
    bool loose, strict;
  };
  // The strict flag changes the answer for leading zeros, short numbers and text without digits.
  // "abc" has nothing left once non-digits are dropped and passes as if blank when not strict, yet
  // fails when strict.
  const Case cases[] = {
      {"", true, true},
      {"51824753556", true, true},
      {"51 824 753 556", true, true},
      {"51-824-753-556", true, true},  // non-digits are dropped
      {"53004085616", true, true},
      {"51824753557", false, false},
      {"5182475355", true, false},     // ten digits
      {"05182475355", true, false},    // a leading zero and ten digits
      {"0051824753556", true, true},   // strict drops leading zeros; not strict a leading 0 passes
      {"518247535569999", true, true}, // only the first 11 digits count
      {"518247535579999", false, false},
      {"abc", true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsValidABN(c.text, false), c.loose) << "[" << c.text << "] not strict";
    EXPECT_EQ(IsValidABN(c.text, true), c.strict) << "[" << c.text << "] strict";
  }
}

TEST(IdentifiersTest, OtherNumbers) {
  // The nine digits 123456735 also pass with two zeros in front, the form that FormatDIN shows.
  // Changing the last digit to 6 fails.
  const CheckCase din[] = {{"", true}, {"123456735", true}, {"12 345 6735", true}, {"123456736", false},
                           {"12345673", false}, {"123456789012", false}, {"00123456735", true}};
  for (const auto& c : din) EXPECT_EQ(IsValidDIN(c.text), c.valid) << "DIN [" << c.text << "]";
  // Leading zeros are part of this number and must be typed: 004085616 passes, while the eight
  // digits 12345678 fail.
  const CheckCase acn[] = {{"", true},          {"004085616", true}, {"004 085 616", true}, {"000000019", true},
                           {"123456780", true}, {"100000280", true}, {"100000281", false}, {"000000000", false},
                           {"0", false},        {"12345678", false}, {"004085617", false}};
  for (const auto& c : acn) EXPECT_EQ(IsValidACN(c.text), c.valid) << "ACN [" << c.text << "]";
  const CheckCase sfn[] = {{"", true},          {"123456780", true}, {"1234 567 80", true}, {"123456781", false},
                           {"100000000", true}, {"100000001", false}, {"0", false},          {"12345678", false}};
  for (const auto& c : sfn) EXPECT_EQ(IsValidSFN(c.text), c.valid) << "SFN [" << c.text << "]";
  const CheckCase egn[] = {{"", true},         {"12345677", true}, {"123 456 77", true}, {"12345678", false},
                           {"00000000", false}, {"0", false},       {"1234567", false}};
  for (const auto& c : egn) EXPECT_EQ(IsValidEGN(c.text), c.valid) << "EGN [" << c.text << "]";
  // The first digit is limited too: the same number starting with 1 or 7 fails. Exactly ten digits
  // are needed, so nine and eleven both fail.
  const CheckCase medicare[] = {{"", true},           {"2123456701", true},  {"2123 45670 1", true},
                                {"2123456709", true},  // the issue number takes no part
                                {"2123456711", false}, {"1123456701", false}, {"7123456701", false},
                                {"212345670", false},  {"212345670a", false}, {"21234567011", false}};
  for (const auto& c : medicare) EXPECT_EQ(IsValidMedicareNumber(c.text), c.valid) << "Medicare [" << c.text << "]";
}

TEST(IdentifiersTest, DisplayForms) {
  struct Case {
    // A function pointer lets one table cover the seven formatters, which share this signature.
    std::string (*format)(std::string_view);
    const char* text;
    const char* expected;
  };
  // The formatters differ on odd lengths. FormatTFN removes the blanks and leaves a wrong length
  // ungrouped, so "123 456" becomes "123456". FormatABN fills with zeros on the left to 11 digits
  // and cuts anything beyond them, but a blank text stays empty instead of turning into zeros.
  // FormatMedicareNumber groups what it is given, so "21234" becomes "2123 4".
  const Case cases[] = {
      {FormatTFN, "123456782", "123 456 782"},
      {FormatTFN, "12345677", "12 345 677"},
      {FormatTFN, "1234569", "1 234 569"},
      {FormatTFN, "123 456", "123456"},
      {FormatTFN, "1234567890", "1234567890"},
      {FormatTFN, "", ""},
      {FormatABN, "51824753556", "51 824 753 556"},
      {FormatABN, "123", "00 000 000 123"},
      {FormatABN, "5182475355699", "51 824 753 556"},
      {FormatABN, " ", ""},
      {FormatDIN, "123456735", "00 123 456 735"},
      {FormatACN, "4085616", "004 085 616"},
      {FormatSFN, "123456780", "1234 567 80"},
      {FormatSFN, "1", "0000 000 01"},
      {FormatEGN, "12345677", "123 456 77"},
      {FormatEGN, "77", "000 000 77"},
      {FormatMedicareNumber, "2123456701", "2123 45670 1"},
      {FormatMedicareNumber, "2123 45670 1", "2123 45670 1"},
      {FormatMedicareNumber, "21234", "2123 4"},
      {FormatMedicareNumber, "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(c.format(c.text), c.expected) << "[" << c.text << "]";

  struct GroupCase {
    const char* text;
    const char* expected;
  };
  // Grouping covers up to nine digits here; the ten-digit text comes back unchanged.
  const GroupCase groups[] = {{"123", "123"},         {"1234", "1,234"},         {"1234567", "1,234,567"},
                              {"123456789", "123,456,789"}, {"1234567890", "1234567890"}, {"", ""}};
  for (const auto& g : groups) EXPECT_EQ(GroupThousands(g.text, ","), g.expected) << g.text;
}

TEST(IdentifiersTest, TextHelpers) {
  // RemoveBlanks needs a variable because it changes its argument and also returns the result.
  // Both effects are checked.
  std::string s = " a b  c ";
  EXPECT_EQ(RemoveBlanks(s), "abc");
  EXPECT_EQ(s, "abc");
  EXPECT_EQ(StripSpaces(" 1 2 "), "12");
  EXPECT_EQ(Trim("\t x y \r\n"), "x y");
  EXPECT_EQ(KeepCharsInSet("a1-b2 c3", "0123456789"), "123");

  struct PadCase {
    const char* text;
    int width;
    const char* fill;
    const char* expected;
  };
  // The width is exact and not a minimum: "12345" at width 3 keeps its first three characters. A
  // longer fill uses its first character, an empty fill means blanks, and a width of zero or less
  // gives an empty text.
  const PadCase pads[] = {{"12345", 3, "0", "123"}, {"7", 3, "0", "007"}, {"7", 3, "xy", "xx7"},
                          {"abc", 3, " ", "abc"},   {"7", 0, "0", ""},    {"7", -5, "0", ""},
                          {"7", 2, "", " 7"}};
  for (const auto& p : pads) EXPECT_EQ(PadLeft(p.text, p.width, p.fill), p.expected) << p.text << "/" << p.width;

  // The old entry shows that SplitString empties the list before filling it. Four commas give five
  // items, the empty ones included, and an empty text still gives one empty item.
  std::vector<std::string> list{"old"};
  SplitString("a,b,,c,", ',', list);
  EXPECT_EQ(list, (std::vector<std::string>{"a", "b", "", "c", ""}));
  SplitString("", ',', list);
  EXPECT_EQ(list, (std::vector<std::string>{""}));

  EXPECT_EQ(FloatToFixedStr(8, 2, 3.14159L), "    3.14");
  // The width is a minimum: "-1234.50" has eight characters and is not cut to two.
  EXPECT_EQ(FloatToFixedStr(2, 2, -1234.5L), "-1234.50");
  EXPECT_EQ(FloatToFixedStr(0, 0, 2.5L), "3");

  // A small tolerance is allowed for rounding in the power, while a base of zero must give exactly
  // zero.
  EXPECT_NEAR(static_cast<double>(PowerOf(2, 10)), 1024.0, 1e-9);
  EXPECT_NEAR(static_cast<double>(PowerOf(10, -2)), 0.01, 1e-12);
  EXPECT_EQ(PowerOf(0, 3), 0);

  EXPECT_EQ(TextToFloatDef("12.5", -1), 12.5L);
  EXPECT_EQ(TextToFloatDef("12,5", -1), -1);
  EXPECT_EQ(PercentTextToFloatDef("12.5%", -1), 12.5L);
  // Whatever follows the percent sign is ignored, and so is the blank before it.
  EXPECT_EQ(PercentTextToFloatDef("12.5 % of it", -1), 12.5L);
  EXPECT_EQ(PercentTextToFloatDef("%", -1), -1);

  // Characters outside the permitted set become their decimal code in brackets: a blank is [32]
  // and "&" is [38]. Brackets, slash, dash and point pass through.
  EXPECT_EQ(EscapeSpecialChars("Smith & Co (NSW) 1/2-3.4"), "Smith[32][38][32]Co[32](NSW)[32]1/2-3.4");
  // The byte must be read as unsigned. E9 is 233, but as a signed char it would be -23.
  EXPECT_EQ(EscapeSpecialChars("caf\xE9"), "caf[233]");

  EXPECT_EQ(NumberRangeText(1, 3, "or"), "1, 2 or 3");
  EXPECT_EQ(NumberRangeText(4, 5, "and"), "4 and 5");
  EXPECT_EQ(NumberRangeText(5, 5, "and"), "5");
  // An end before the start gives the start alone, so a reversed range does not run away.
  EXPECT_EQ(NumberRangeText(7, 2, "and"), "7");
}

}  // namespace identifierstest_cpp
}  // namespace ovix
