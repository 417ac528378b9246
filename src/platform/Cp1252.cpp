/*
 * Converts text between single-byte Windows-1252 and UTF-8 by way of Unicode code points. One
 * table covers the bytes 0x80 to 0x9F and is read by index in one direction and searched in the
 * other; all other bytes equal their code point. Going out, each byte is looked up and encoded;
 * coming in, a strict decoder reads one code point at a time and the same decoder decides whether
 * a text is UTF-8 at all.
 */
#include "platform/Cp1252.h"

#include <array>
#include <cstdint>

namespace ovix::platform {

namespace cp1252_cpp {

// The bytes 0x80 to 0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98-9F
};

// Stops at three bytes, which is enough because the highest code point in the table is 0x2122.
// Byte 0x80 becomes 0x20AC and is written as E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Reads one code point at text[i], advancing i; returns -1 for a malformed sequence
// (which is then skipped one byte at a time).
long ReadUtf8(std::string_view text, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(text[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int extra;
  char32_t cp;
  // The smallest code point that needs this length; anything below it is an overlong form and is
  // refused at the end.
  char32_t minimum;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1, cp = b0 & 0x1F, minimum = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, cp = b0 & 0x0F, minimum = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, cp = b0 & 0x07, minimum = 0x10000;
  } else {
    ++i;
    return -1;
  }
  // The last continuation byte sits at i + extra and must lie inside the text: a lone C3 at the
  // end gives 1 >= 1 and is malformed.
  if (i + extra >= text.size()) {
    ++i;
    return -1;
  }
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(text[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return -1;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // C0 80 decodes to 0, below its minimum of 0x80, and is refused. Four-byte forms can reach past
  // 0x10FFFF, and surrogates are not characters, so both are refused too.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return -1;
  }
  i += extra + 1;
  return static_cast<long>(cp);
}

}  // namespace cp1252_cpp

bool IsPrintableCp1252(unsigned char byte) {
  if (byte < 0x20 || byte == 0x7F) return false;
  if (byte < 0x80 || byte > 0x9F) return true;
  // The five bytes whose code point is their own control point have no letter.
  return cp1252_cpp::kHighControls[byte - 0x80] != byte;
}

char32_t Cp1252ToUnicode(unsigned char byte) {
  if (byte >= 0x80 && byte <= 0x9F) return cp1252_cpp::kHighControls[byte - 0x80];
  return byte;
}

int UnicodeToCp1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return static_cast<int>(cp);
  // Code points 0x80 to 0x9F also come here: 0x81 is found as itself, while 0x80 is not in the
  // table and gives -1. 0x2122 is found at index 25 and gives 0x99.
  for (std::size_t k = 0; k < cp1252_cpp::kHighControls.size(); ++k) {
    if (cp1252_cpp::kHighControls[k] == cp) return static_cast<int>(0x80 + k);
  }
  return -1;
}

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 4);
  // The cast matters where char is signed: byte 0xE9 would otherwise turn negative.
  for (char c : text) cp1252_cpp::AppendUtf8(out, Cp1252ToUnicode(static_cast<unsigned char>(c)));
  return out;
}

std::string Utf8ToCp1252(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    // ReadUtf8 moves i forward even on failure, so the loop ends. Each malformed byte gives its
    // own "?", while a well-formed letter outside the code page gives just one.
    const long cp = cp1252_cpp::ReadUtf8(text, i);
    const int b = cp < 0 ? -1 : UnicodeToCp1252(static_cast<char32_t>(cp));
    out.push_back(b < 0 ? '?' : static_cast<char>(b));
  }
  return out;
}

// One malformed byte settles the answer as false. An empty or purely ASCII text is also false,
// since no step of the reader then covers more than one byte.
bool IsUtf8BeyondAscii(std::string_view text) {
  bool beyond = false;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t at = i;
    if (cp1252_cpp::ReadUtf8(text, i) < 0) return false;
    beyond = beyond || i - at > 1;
  }
  return beyond;
}

}  // namespace ovix::platform
