/*
 * Turns a written character list into a 256-bit set and filters text against it byte by byte. The
 * list is split at commas before its pieces are interpreted, so a literal comma appears as an
 * empty piece. One malformed piece rejects the whole list, while an empty list gives a set that
 * allows nothing.
 */
#include "store/ValidChars.h"

#include <vector>

namespace ovix {

std::optional<CharSet> ParseValidChars(std::string_view list) {
  CharSet set;
  if (list.size() > MaxValidCharsLength) list = list.substr(0, MaxValidCharsLength);
  if (list.empty()) return set;
  std::vector<std::string_view> items;
  std::size_t start = 0;
  for (std::size_t i = 0; i <= list.size(); ++i) {
    if (i == list.size() || list[i] == ',') {
      items.push_back(list.substr(start, i - start));
      start = i + 1;
    }
  }
  // A list that ends in its separator has no empty item after it.
  if (items.size() > 1 && items.back().empty() && list.back() == ',' &&
      !(list.size() >= 2 && list[list.size() - 2] == ',')) {
    // "a," yields only 'a', while "a,," keeps its empty items and so allows the comma too.
    items.pop_back();
  }
  for (std::size_t k = 0; k < items.size(); ++k) {
    std::string_view item = items[k];
    if (item.empty()) {
      // The comma, or the start of a range that begins with the comma: ",..x".
      if (k + 1 < items.size() && items[k + 1].size() == 3 && items[k + 1].substr(0, 2) == "..") {
        // ",../" was split into "" and "../"; rejoined, it allows the four characters , - . and /.
        const unsigned char last = static_cast<unsigned char>(items[k + 1][2]);
        for (unsigned c = static_cast<unsigned char>(','); c <= last; ++c) set.set(c);
        ++k;
      } else {
        set.set(static_cast<unsigned char>(','));
      }
    } else if (item.size() == 1) {
      set.set(static_cast<unsigned char>(item[0]));
    } else if (item.size() == 4 && item[1] == '.' && item[2] == '.') {
      const unsigned first = static_cast<unsigned char>(item[0]);
      const unsigned last = static_cast<unsigned char>(item[3]);
      for (unsigned c = first; c <= last; ++c) set.set(c);
    } else {
      return std::nullopt;
    }
  }
  return set;
}

std::string FilterToCharSet(std::string_view text, const CharSet& set) {
  std::string out;
  for (char c : text) {
    if (CharAllowed(set, c)) out += c;
  }
  return out;
}

}  // namespace ovix
