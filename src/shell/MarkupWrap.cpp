#include "shell/MarkupWrap.h"

#include <QFont>
#include <QFontMetrics>
#include <algorithm>
#include <map>
#include <tuple>

#include "platform/qt/QtText.h"
#include "shell/KernelHooks.h"
#include "shell/TextLbl.h"
#include "shell/TextWidthCache.h"

namespace ovix::shell {

namespace markupwrap_cpp {

struct WrapFont {
  int size = 10;
  bool bold = false;
  bool italic = false;
  int Width(const std::string& text) const;
  int Height() const;

 private:
  FontTextWidths& Widths() const;
};

int WrapFont::Width(const std::string& text) const { return Widths().Width(text); }
int WrapFont::Height() const { return QFontMetrics(Widths().Font()).height(); }

FontTextWidths& WrapFont::Widths() const {
  // Kept to the end of the run, never destroyed after the window system has gone.
  static auto& fonts = *new std::map<std::tuple<int, bool, bool>, FontTextWidths>;
  auto it = fonts.find({size, bold, italic});
  if (it == fonts.end()) {
    markup::FontState f;
    f.size = size;
    f.bold = bold;
    f.italic = italic;
    it = fonts.emplace(std::tuple<int, bool, bool>{size, bold, italic}, FontTextWidths(LabelFont(f))).first;
  }
  return it->second;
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

// Where the text stands across the label: the x of the pen, and the left margin that the
// "X" command gives the lines after it (kept from one line to the next, as the label
// keeps it). Right-aligned and centred text grows to the left of the pen, so it is reckoned
// at nothing (those are short values placed at a given x).
struct WrapPen {
  int x = 0;
  int margin = 0;
  bool leftAligned = true;
  int pitch = 10;  // the line pitch of the "L" command: at 0 a line break moves down nothing
};

// The font and pen of one section of the text. A command acts only in the section it stands
// in, so each section keeps its own; a command of the lines shown in every section ("s999")
// acts in all of them.
struct WrapState {
  WrapFont font;
  WrapPen pen;
};
class WrapSections {
 public:
  WrapState& Current() { return Of(current_); }
  void Enter(int section) {
    current_ = section;
    Current().pen.x = Current().pen.margin;
  }
  // Runs `change` on the current section's state, and on every other's for "s999".
  template <class F>
  void Change(F change) {
    change(Current());
    if (current_ != kEvery) return;
    for (auto& [section, state] : states_)
      if (section != kEvery) change(state);
  }

 private:
  static constexpr int kEvery = 999;
  WrapState& Of(int section) {
    auto it = states_.find(section);
    if (it == states_.end()) {
      const auto every = states_.find(kEvery);
      it = states_.emplace(section, every != states_.end() ? every->second : WrapState{}).first;
    }
    return it->second;
  }
  std::map<int, WrapState> states_;
  int current_ = 1;
};

// A signed number of the "x" command ("x-5").
int SignedNumber(const std::string& s) {
  if (!s.empty() && s[0] == '-') {
    const int n = LeadingNumber(s.substr(1));
    return n < 0 ? 0 : -n;
  }
  return std::max(0, LeadingNumber(s));
}

// What the commands of one tag do to the font and the pen; returns the room the text that
// a value command puts in takes. The value is only known when the label draws: the income
// years take four digits, any other value is reckoned at ten.
int ApplyTag(const std::string& content, WrapSections& sections) {
  int inserted = 0;
  std::size_t start = 0;
  while (start <= content.size()) {
    const std::size_t end = std::min(content.find(';', start), content.size());
    const std::string cmd = content.substr(start, end - start);
    if (!cmd.empty()) {
      const std::string arg = cmd.substr(1);
      switch (cmd[0]) {
        case 's': sections.Enter(LeadingNumber(arg) >= 0 ? LeadingNumber(arg) : 1); break;
        case '.': sections.Change([](WrapState& st) { st.font = WrapFont{}; }); break;
        case 'S':
          if (const int n = LeadingNumber(arg); n > 0) sections.Change([n](WrapState& st) { st.font.size = n; });
          break;
        case 'T':
          if (const int n = LeadingNumber(arg); n >= 0) {
            sections.Change([n](WrapState& st) {
              st.font.bold = (n & 1) != 0;
              st.font.italic = (n & 2) != 0;
            });
          }
          break;
        case 'V':
          if (const int n = LeadingNumber(arg); n > 0 && sections.Current().pen.leftAligned) {
            inserted += sections.Current().font.Width(n == 99998 || n == 99999 ? "0000" : "0000000000");
          }
          break;
        case 'X':
          if (const int n = LeadingNumber(arg); n >= 0) sections.Change([n](WrapState& st) { st.pen.x = st.pen.margin = n; });
          break;
        case 'x': sections.Change([d = SignedNumber(arg)](WrapState& st) { st.pen.x += d; }); break;
        case 'A': {
          const bool left = arg.empty() || (arg[0] != 'R' && arg[0] != 'C');
          sections.Change([left](WrapState& st) { st.pen.leftAligned = left; });
          break;
        }
        case 'L': {
          const int n = LeadingNumber(arg);
          sections.Change([n](WrapState& st) { st.pen.pitch = n < 0 ? 10 : n; });
          break;
        }
        case 'I':
        case 'i': inserted += 12; break;
        default: break;
      }
    }
    start = end + 1;
  }
  return inserted;
}

// The text of a line without its tags, blanks at both ends left out.
std::string TextOf(const std::string& line) {
  std::string text;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '<') {
      const std::size_t close = line.find('>', i + 1);
      if (close != std::string::npos) {
        i = close;
        continue;
      }
    }
    text += line[i];
  }
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Breaks one line into rows of at most `width` pixels, as the label in `sections` stands
// (which the line's commands change), and adds them to `out`. A row breaks only at a
// blank: text that tags join to the word after it ("$<V99980>.", a sign and its figure in
// another font) goes to the next row whole, with the tags that stand between the blank and it.
void WrapLine(const std::string& line, WrapSections& sections, int width, std::vector<std::string>& out) {
  std::string row;         // the row being filled
  sections.Current().pen.x = sections.Current().pen.margin;  // where its text reaches across the label
  bool rowHasText = false;
  bool continued = false;  // the row carries on a line that was broken
  // Where the row may break: just after its last blank (npos while it has none), and how
  // far across the pen stood there. What follows goes to the next row when a word
  // does not fit.
  std::size_t breakAt = std::string::npos;
  int breakX = 0;
  std::size_t i = 0;
  while (i < line.size()) {
    if (line[i] == '<') {
      const std::size_t close = line.find('>', i + 1);
      if (close != std::string::npos) {
        const int inserted = ApplyTag(line.substr(i + 1, close - i - 1), sections);
        sections.Current().pen.x += inserted;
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
    WrapFont& font = sections.Current().font;
    WrapPen& pen = sections.Current().pen;
    const int wordWidth = pen.leftAligned ? font.Width(word) : 0;
    if (rowHasText && !word.empty() && pen.x + wordWidth > width && breakAt != std::string::npos) {
      const std::string carried = row.substr(breakAt);
      row.resize(breakAt);
      while (!row.empty() && row.back() == ' ') row.pop_back();
      out.push_back(row);
      // Where line breaks move down nothing, the carried-on row moves itself one row down.
      row = (pen.pitch == 0 ? "<y" + std::to_string(font.Height()) + ">" : std::string()) + carried;
      // A carried-on row starts at the margin, as a new line does, with what it carries.
      pen.x = pen.margin + (pen.x - breakX);
      rowHasText = !TextOf(carried).empty();
      breakAt = std::string::npos;
      continued = true;
    }
    if (word.empty() && continued && !rowHasText) {  // blanks that would start a carried-on row
      i = blanks;
      continue;
    }
    const std::string piece = line.substr(i, blanks - i);
    row += piece;
    if (pen.leftAligned) pen.x += font.Width(piece);
    rowHasText = rowHasText || !word.empty();
    if (blanks > end && rowHasText) {
      breakAt = row.size();
      breakX = pen.x;
    }
    i = blanks;
  }
  out.push_back(row);
}

// The font of a line's last text, as `state` (the label as the line starts) is changed by
// the line's commands before it.
WrapFont FontOfLastText(const std::string& line, WrapSections state) {
  WrapFont font = state.Current().font;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '<') {
      const std::size_t close = line.find('>', i + 1);
      if (close != std::string::npos) {
        ApplyTag(line.substr(i + 1, close - i - 1), state);
        i = close;
        continue;
      }
    }
    if (line[i] != ' ') font = state.Current().font;
  }
  return font;
}

// Whether `next` goes on with the sentence or paragraph that `line` began, so that a line
// broken for a wider label may run on into it: it has text, stands in the same section and
// margin (its leading tags move nothing), is drawn in the font the line's text ends in,
// and starts no point of a list, nor follows a line that introduces one. `before` is the
// label as `line` starts, `after` as it ends.
bool ContinuesParagraph(const std::string& line, const std::string& next, const WrapSections& before,
                        WrapSections after) {
  if (next.empty() || next[0] == ';' || next[0] == ' ') return false;
  const std::string text = TextOf(next);
  if (text.empty()) return false;
  const std::string ending = TextOf(line);
  if (ending.empty() || ending.back() == ':') return false;
  const char first = text[0];
  if (first == '-' || first == '*' || text.rfind("\xE2\x80\xA2", 0) == 0) return false;  // a point ("-", bullet)
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  if (digits > 0 && digits < text.size() && (text[digits] == '.' || text[digits] == ')')) return false;  // "1." "2)"
  if (after.Current().pen.pitch == 0 || !after.Current().pen.leftAligned) return false;
  WrapSections& start = after;
  for (std::size_t i = 0; i < next.size() && next[i] == '<';) {
    const std::size_t close = next.find('>', i + 1);
    if (close == std::string::npos) break;
    const std::string tag = next.substr(i + 1, close - i - 1);
    for (std::size_t c = 0; c < tag.size(); c = tag.find(';', c) == std::string::npos ? tag.size() : tag.find(';', c) + 1) {
      if (std::string("sXxYyLAIi").find(tag[c]) != std::string::npos) return false;
    }
    ApplyTag(tag, start);
    i = close + 1;
  }
  const WrapFont a = FontOfLastText(line, before);
  const WrapFont& b = start.Current().font;
  return a.size == b.size && a.bold == b.bold && a.italic == b.italic;
}

}  // namespace markupwrap_cpp

std::vector<std::string> WrapMarkupLines(const std::vector<std::string>& lines, int width) {
  using namespace markupwrap_cpp;
  std::vector<std::string> out;
  WrapSections sections;  // the label keeps its font and margin from one line to the next
  std::vector<std::string> rows;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    if (!lines[n].empty() && lines[n][0] == ';') {
      out.push_back(lines[n]);
      continue;
    }
    // A line the text breaks before the next one of its paragraph was broken for a wider
    // label where it does not fit: it runs on into that line, so that the label's breaks
    // take the place of the text's and no word is left alone on a row.
    std::string line = ExpandTextVariables(lines[n]);
    WrapSections after = sections;
    rows.clear();
    WrapLine(line, after, width, rows);
    while (rows.size() > 1 && n + 1 < lines.size() && ContinuesParagraph(line, lines[n + 1], sections, after)) {
      line += " " + ExpandTextVariables(lines[++n]);
      after = sections;
      rows.clear();
      WrapLine(line, after, width, rows);
    }
    sections = std::move(after);
    out.insert(out.end(), rows.begin(), rows.end());
  }
  return out;
}

int MarkupTextRoom(int width, TTextLblKind kind) {
  // The picture and its gap take 24 pixels; an attention note's text starts at 32.
  const int left = kind == tlkNone ? 0 : kind == tlkAttention ? 32 : 24;
  return width - left - 8;
}

}  // namespace ovix::shell
