/*
 * Walks the bytes of a compiled layout once from front to back, taking a page header and then the
 * records it declares. The position moves on only after the bytes there have been checked against
 * the size. The first damage stops the walk: a bad header leaves its page out, while a bad record
 * still hands over its page with the records before it.
 */
#include "printing/LayoutReader.h"

#include <cstring>

namespace ovix::layout {

ParsedLayout ReadLayout(const std::uint8_t* data, std::size_t size) {
  ParsedLayout out;
  std::size_t pos = 0;
  while (pos < size) {
    if (size - pos < PageRecSize) {
      out.error = "the layout ends inside a page header";
      return out;
    }
    LayoutPage page;
    std::memcpy(page.header.b.data(), data + pos, PageRecSize);
    if (page.header.Kind() != '!' || page.header.b[1] != 0) {
      out.error = "page " + std::to_string(out.pages.size() + 1) + ": a page header was expected";
      return out;
    }
    pos += PageRecSize;
    const int declared = page.DeclaredCount();
    // A header can declare up to 65535 records, so the reservation is capped by the whole records
    // that still fit: 90 bytes left reserve at most 5.
    page.records.reserve(static_cast<std::size_t>(std::min<std::size_t>(declared, (size - pos) / PageRecSize)));
    char governing = ' ';
    auto where = [&](int n) {
      return "page " + std::to_string(out.pages.size() + 1) + ", record " + std::to_string(n + 1) + ": ";
    };
    for (int n = 0; n < declared; ++n) {
      if (size - pos < PageRecSize) {
        out.error = where(n) + "the page declares " + std::to_string(declared) + " records but the layout ends after " +
                    std::to_string(n);
        break;
      }
      LayoutRecord r;
      std::memcpy(r.rec.b.data(), data + pos, PageRecSize);
      const char kind = r.rec.Kind();
      if (!PlausibleKind(r.rec.b[0]) || r.rec.b[1] != 0 || kind == '!') {
        out.error = where(n) + "unknown record kind " + std::to_string(r.rec.b[0]);
        break;
      }
      pos += PageRecSize;
      // Tested before the governing kind changes. A wrong answer here would make the walk take
      // text bytes for the next record.
      r.hasText = KindHasText(kind) || (kind == '@' && governing == 'T');
      if (!KindKeepsGoverning(kind)) governing = kind;
      if (r.hasText) {
        if (size - pos < 2) {
          out.error = where(n) + "the layout ends inside a text length";
          break;
        }
        const std::size_t len = static_cast<std::size_t>(data[pos] | (data[pos + 1] << 8));
        pos += 2;
        if (len > size - pos) {
          out.error = where(n) + "a text of " + std::to_string(len) + " bytes runs past the end of the layout";
          break;
        }
        // The length counts a terminating 0; the text ends at the first 0.
        const char* t = reinterpret_cast<const char*>(data + pos);
        r.text.assign(t, strnlen(t, len));
        // Moves by the stored length even when the text ended earlier.
        pos += len;
      }
      page.records.push_back(std::move(r));
    }
    out.pages.push_back(std::move(page));
    if (!out.error.empty()) return out;
  }
  return out;
}

}  // namespace ovix::layout
