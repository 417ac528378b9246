/*
 * Pins down the conversion between code page 1252 bytes and Unicode, first for single characters
 * and then for whole UTF-8 strings. The single-character tests fix the table and the set of
 * printable bytes; the string tests build on the same mapping and add the handling of malformed
 * input. The tests share no state, so their order does not matter.
 */
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

namespace ovix::platform {
namespace {

struct ByteCase {
  unsigned char byte;
  char32_t unicode;
};

TEST(Cp1252Test, BytesMapToTheirLetters) {
  const ByteCase cases[] = {
      {0x00, 0x0000}, {'A', U'A'},     {0x7F, 0x007F}, {0x80, 0x20AC},  // euro sign
      {0x85, 0x2026},                                                  // ellipsis
      {0x91, 0x2018}, {0x92, 0x2019}, {0x93, 0x201C}, {0x94, 0x201D},  // curly quotes
      {0x96, 0x2013}, {0x97, 0x2014}, {0x99, 0x2122}, {0x9F, 0x0178},
      {0x81, 0x0081}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x9D, 0x009D},
      {0xA0, 0x00A0}, {0xA3, 0x00A3}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
  };
  for (const auto& c : cases) {
    // The cast to int makes a failure print the byte as a hex number rather than as a raw
    // character.
    EXPECT_EQ(Cp1252ToUnicode(c.byte), c.unicode) << std::hex << int(c.byte);
    EXPECT_EQ(UnicodeToCp1252(c.unicode), c.byte) << std::hex << int(c.byte);
  }
}

// The characters a keyboard gives: every byte but the control characters and the five
// bytes without a letter.
TEST(Cp1252Test, PrintableBytesAreTheLettersOfTheCodePage) {
  int printable = 0;
  for (int b = 0; b < 256; ++b) {
    const bool expected = b >= 0x20 && b != 0x7F && b != 0x81 && b != 0x8D && b != 0x8F && b != 0x90 && b != 0x9D;
    EXPECT_EQ(IsPrintableCp1252(static_cast<unsigned char>(b)), expected) << b;
    printable += expected;
  }
  // 256 less 32 control characters, 0x7F and five bytes without a letter leaves 218.
  EXPECT_EQ(printable, 256 - 32 - 1 - 5);
}

// The string starts with byte 0, so a conversion that stopped at a terminator would return
// nothing.
TEST(Cp1252Test, EveryByteSurvivesARoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
  EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
}

TEST(Cp1252Test, TextsConvertBothWays) {
  struct Case {
    std::string cp1252;
    std::string utf8;
  };
  // The literal is split after \x80 because a hex escape would otherwise take in the digits of
  // "100".
  const Case cases[] = {
      {"", ""},
      {"Ovix 2007", "Ovix 2007"},
      {"Caf\xE9", "Caf\xC3\xA9"},
      {"\x80" "100", "\xE2\x82\xAC" "100"},
      {"Director\x92s fees", "Director\xE2\x80\x99s fees"},
      {"\x93quoted\x94", "\xE2\x80\x9Cquoted\xE2\x80\x9D"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1252ToUtf8(c.cp1252), c.utf8);
    EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252);
  }
}

TEST(Cp1252Test, LettersOutsideTheCodePageAndBrokenUtf8BecomeQuestionMarks) {
  struct Case {
    std::string utf8;
    std::string cp1252;
  };
  // A well-formed sequence gives one mark whatever its length, while the surrogate's three
  // rejected bytes give three.
  const Case cases[] = {
      {"\xE2\x88\x9A", "?"},                 // square root sign
      {"a\xF0\x9F\x98\x80z", "a?z"},         // emoji, four bytes
      {"\xC3", "?"},                         // cut-off sequence
      {"\xC3(", "?("},                       // bad continuation keeps the next letter
      {"\xC0\xAF", "??"},                    // over-long form of "/"
      {"\xED\xA0\x80", "???"},               // a lone surrogate
      {"\xFF\xFE", "??"},                    // bytes that never start a sequence
  };
  for (const auto& c : cases) EXPECT_EQ(Utf8ToCp1252(c.utf8), c.cp1252) << c.utf8;
  // -1 lies outside the byte range, so it cannot be mistaken for a converted character.
  EXPECT_EQ(UnicodeToCp1252(0x221A), -1);
  EXPECT_EQ(UnicodeToCp1252(0x0100), -1);
}

}  // namespace
}  // namespace ovix::platform
