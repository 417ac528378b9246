/*
 * Converts between the program's single-byte texts and Qt's UTF-16 ones character by character;
 * the way back loses what the code page cannot hold.
 */
#include "platform/qt/QtText.h"

#include "platform/Cp1252.h"

namespace ovix::platform::qt {

QString ToQt(const std::string& cp1252) {
  QString out;
  out.reserve(static_cast<qsizetype>(cp1252.size()));
  // The cast to unsigned char matters where plain char is signed: a byte from 0x80 up would
  // otherwise reach the lookup as a negative number.
  for (char c : cp1252) out.append(QChar(static_cast<char16_t>(Cp1252ToUnicode(static_cast<unsigned char>(c)))));
  return out;
}

std::string FromQt(const QString& text) {
  std::string out;
  out.reserve(static_cast<std::size_t>(text.size()));
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar ch = text[i];
    if (ch.isSurrogate()) {
      // A letter beyond the basic plane is never in the code page: one "?" for the pair.
      if (ch.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
      out.push_back('?');
      continue;
    }
    // A negative result means the code page has no byte for the character.
    const int b = UnicodeToCp1252(ch.unicode());
    out.push_back(b < 0 ? '?' : static_cast<char>(b));
  }
  return out;
}

QString WithLineBreaks(const std::string& cp1252) {
  const QString text = ToQt(cp1252);
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar ch = text[i];
    if (ch != QLatin1Char('\r') && ch != QLatin1Char('\n')) {
      out.append(ch);
      continue;
    }
    out.append(QLatin1Char('\n'));
    const QChar other = ch == QLatin1Char('\r') ? QLatin1Char('\n') : QLatin1Char('\r');
    // Only the opposite character is swallowed, so "\r\n\r\n" gives two breaks and "\n\n" also
    // stays two.
    if (i + 1 < text.size() && text[i + 1] == other) ++i;
  }
  return out;
}

}  // namespace ovix::platform::qt
