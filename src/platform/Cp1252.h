#pragma once
// Texts in the store and in files are single-byte Windows-1252; the window system and
// the outside world speak Unicode. This converter is the one bridge between the two.
#include <string>
#include <string_view>

namespace ovix::platform {

// The Unicode code point of one Windows-1252 byte. The five bytes that have no letter
// in the code page (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control point of the same
// value, so every byte survives a round trip.
char32_t Cp1252ToUnicode(unsigned char byte);

// The Windows-1252 byte of a code point, or -1 when the code page has no such letter.
int UnicodeToCp1252(char32_t codePoint);

// A byte that is a character of the code page as a keyboard gives one: not a control
// character (below 32, or 127) and not one of the five bytes without a letter.
bool IsPrintableCp1252(unsigned char byte);

// Whole texts. Letters that Windows-1252 cannot hold, and malformed UTF-8, become "?".
std::string Cp1252ToUtf8(std::string_view text);
std::string Utf8ToCp1252(std::string_view text);

// Whether a text's bytes are UTF-8 rather than Windows-1252: at least one is not ASCII, and
// every such byte belongs to a well-formed sequence of UTF-8 (as a name written in UTF-8,
// "Zo\xC3\xAB", is; a Windows-1252 text seldom is).
bool IsUtf8BeyondAscii(std::string_view text);

}  // namespace ovix::platform
