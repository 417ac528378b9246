#include "shell/MarkupWrap.h"

#include <QFont>
#include <QFontMetrics>
#include <algorithm>
#include <map>
#include <tuple>

#include "platform/qt/QtText.h"
#include "shell/KernelHooks.h"
#include "shell/TextWidthCache.h"

namespace ovix::shell {

namespace markupwrap_cpp {

struct WrapFont {
  int size = 10;
  bool bold = false;
  bool italic = false;
  int Width(const std::string& text) const;
};

int WrapFont::Width(const std::string& text) const {
  // Kept to the end of the run, never destroyed after the window system has gone.
  static auto& fonts = *new std::map<std::tuple<int, bool, bool>, FontTextWidths>;
  auto it = fonts.find({size, bold, italic});
  if (it == fonts.end()) {
    QFont f("Arial");
    f.setPointSize(size);
    f.setBold(bold);
    f.setItalic(italic);
    it = fonts.emplace(std::tuple<int, bool, bool>{size, bold, italic}, FontTextWidths(f)).first;
  }
  return it->second.Width(text);
}

int LeadingNumber(const std::string& s) {
  int n = 0;
  bool any = false;
  for (char c : s) {
    if (c < '0' || c > '9') break;
    n = n * 10 + (c - '0');
    any = true;
  }
  return any ? n : -1;
}

// What the commands of one tag do to the font; returns the room the text that a value
// command puts in takes. The value is only known when the label draws: the income years
// take four digits, any other value is reckoned at ten.
int ApplyTag(const std::string& content, WrapFont& font) {
  int inserted = 0;
  std::size_t start = 0;
  while (start <= content.size()) {
    const std::size_t end = std::min(content.find(';', start), content.size());
    const std::string cmd = content.substr(start, end - start);
    if (!cmd.empty()) {
      const std::string arg = cmd.substr(1);
      switch (cmd[0]) {
        case '.': font = WrapFont{}; break;
        case 'S':
          if (const int n = LeadingNumber(arg); n > 0) font.size = n;
          break;
        case 'T':
          if (const int n = LeadingNumber(arg); n >= 0) {
            font.bold = (n & 1) != 0;
            font.italic = (n & 2) != 0;
          }
          break;
        case 'V':
          if (const int n = LeadingNumber(arg); n > 0) {
            inserted += font.Width(n == 99998 || n == 99999 ? "0000" : "0000000000");
          }
          break;
        default: break;
      }
    }
    start = end + 1;
  }
  return inserted;
}

}  // namespace markupwrap_cpp

std::vector<std::string> WrapMarkupLines(const std::vector<std::string>& lines, int width) {
  using namespace markupwrap_cpp;
  std::vector<std::string> out;
  WrapFont font;  // the label keeps its font from one line to the next
  for (const std::string& raw : lines) {
    if (!raw.empty() && raw[0] == ';') {
      out.push_back(raw);
      continue;
    }
    const std::string line = ExpandTextVariables(raw);
    std::string row;         // the row being filled
    int rowWidth = 0;        // the room its text takes
    bool rowHasText = false;
    bool continued = false;  // the row carries on a line that was broken
    std::size_t textEnd = 0; // where the row's last text ends: the tags behind it go with the next word
    std::size_t i = 0;
    while (i < line.size()) {
      if (line[i] == '<') {
        const std::size_t close = line.find('>', i + 1);
        if (close != std::string::npos) {
          rowWidth += ApplyTag(line.substr(i + 1, close - i - 1), font);
          row += line.substr(i, close - i + 1);
          i = close + 1;
          continue;
        }
      }
      // A word with the blanks behind it; a "<" that opens no tag is text.
      std::size_t end = line[i] == '<' ? i + 1 : i;
      while (end < line.size() && line[end] != ' ' && line[end] != '<') ++end;
      std::size_t blanks = end;
      while (blanks < line.size() && line[blanks] == ' ') ++blanks;
      const std::string word = line.substr(i, end - i);
      if (rowHasText && !word.empty() && rowWidth + font.Width(word) > width) {
        std::string tags = row.substr(textEnd);
        row.resize(textEnd);
        while (!row.empty() && row.back() == ' ') row.pop_back();
        out.push_back(row);
        row = std::move(tags);
        rowWidth = 0;
        rowHasText = false;
        continued = true;
      }
      if (word.empty() && continued && !rowHasText) {  // blanks that would start a carried-on row
        i = blanks;
        continue;
      }
      const std::string piece = line.substr(i, blanks - i);
      row += piece;
      rowWidth += font.Width(piece);
      rowHasText = rowHasText || !word.empty();
      textEnd = row.size();
      i = blanks;
    }
    out.push_back(row);
  }
  return out;
}

}  // namespace ovix::shell
