/*
 * Lays out and draws label text written in a small tag language, then reads the drawn result back
 * as rows, clickable spans and spoken text. RunLayoutPass builds a Pass that takes one line at a
 * time: tags change the font, position or link in force, and the text between them becomes pending
 * segments, drawn once the whole line is read. Tags write into the caller's LabelState, so
 * alignment, section and open links carry over to the next line and the next pass. DrawnRows,
 * DrawnSpans and SpokenSpanText work afterwards on the segments a drawing pass recorded.
 */
#include "shell/TextMarkup.h"

#include "store/Identifiers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>

namespace ovix::shell::markup {

namespace textmarkup_cpp {

std::string Lower(std::string s) {
  // tolower is undefined for negative values, which a plain char above 127 can be, hence the cast.
  for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// A whole number, with an optional sign and nothing else.
bool ParseInt(const std::string& s, int& value) {
  // On failure value is left as it was, so a caller must look at the result before using it.
  if (s.empty()) return false;
  std::size_t i = 0;
  bool negative = false;
  if (s[0] == '-' || s[0] == '+') {
    negative = s[0] == '-';
    i = 1;
  }
  // A sign with no digit after it is not a number.
  if (i >= s.size()) return false;
  long v = 0;
  for (; i < s.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    // The commands pass at most five characters, so the sum stays far inside the range of int.
    v = v * 10 + (s[i] - '0');
  }
  value = static_cast<int>(negative ? -v : v);
  return true;
}

// The argument of a command: up to width characters behind its letter (0: all).
std::string Arg(const std::string& cmd, std::size_t width) {
  if (cmd.size() <= 1) return {};
  // Characters past the width are dropped without notice: "C123" read with width 2 gives "12".
  return width == 0 ? cmd.substr(1) : cmd.substr(1, width);
}

// One pass over a label's lines. Run shifts area_ and moves result_ out at the end, so an object
// serves for a single run.
class Pass {
 public:
  Pass(LabelState& s, Canvas& c, const Handlers& h, Rect area, bool drawing)
      : st_(s), canvas_(c), h_(h), area_(area), drawing_(drawing) {}

  PassResult Run(const std::vector<std::string>& lines) {
    // Link numbers start again in each pass, so the same text gives the same numbers and a hoverId
    // kept from an earlier pass still finds its link.
    st_.linkCounter = 0;
    indent_ = st_.mode == tlmVisionImpaired ? 2 : 0;
    // Leaves a column at the left for the icon of the label's kind.
    if (st_.Kind != tlkNone) area_.left += 20 + 4;
    font_ = st_.Font;
    pitch_ = st_.LineSpacing;
    bevels_ = st_.bevelCount * st_.BevelWidth;
    underlineClear_ = false;
    y_ = area_.top + bevels_;
    leftMargin_ = 0;
    x_ = LineStart();
    for (const auto& raw : lines) {
      // Added before any line can be skipped, so the plain text has one entry for each input line,
      // and Segment can rely on back().
      result_.plainTextLines.emplace_back();
      lineVisible_ = true;
      const std::string line = h_.expandVariables ? h_.expandVariables(raw) : raw;
      // Tested after the variables are expanded. Such a line is a comment: it draws nothing and
      // takes no height.
      if (!line.empty() && line[0] == ';') continue;
      ReadLine(line);
      DrawLine();
      // A line hidden by a check, or ending in a section not shown, takes no height, so the next
      // one moves up into its place.
      if (lineVisible_ && SectionShown()) y_ += LinePitch();
      x_ = LineStart();
    }
    result_.y = y_;
    return std::move(result_);
  }

 private:
  // Section 999 is shown whatever the current section is.
  bool SectionShown() const { return st_.Section == st_.CurrentSection || st_.Section == 999; }
  int LineStart() const { return area_.left + indent_ + leftMargin_ + bevels_; }
  // The pitch counts in tenths of the height of "H" in the font now in force: a height of 16 with
  // pitch 15 gives 24.
  int LinePitch() { return RoundEven(static_cast<double>(canvas_.TextHeight(font_, "H")) * pitch_ / 10.0); }
  int Scaled(int v) const { return RoundEven(v * st_.scale); }

  void ReadLine(const std::string& line) {
    if (line.empty()) {
      // An empty line still goes through Segment, so a drawing pass records an empty segment for
      // it.
      Segment(std::string());
      return;
    }
    std::string rest = line;
    std::string literal;  // values put in front of the rest of the line: text, never markup
    while (lineVisible_) {
      const std::size_t lt = rest.find('<');
      const std::size_t gt = lt == std::string::npos ? std::string::npos : rest.find('>', lt);
      // A "<" that is never closed is no tag; it is drawn as text with the rest of the line.
      if (lt == std::string::npos || gt == std::string::npos) {
        if (!literal.empty() || !rest.empty()) Segment(literal + rest);
        return;
      }
      // A value from the last tag joins the text after it in one segment. In "a<V5>b" the first
      // segment is "a" and the second is the value followed by "b".
      const std::string seg = literal + rest.substr(0, lt);
      literal.clear();
      if (!seg.empty()) Segment(seg);
      const std::string tag = rest.substr(lt + 1, gt - lt - 1);
      rest.erase(0, gt + 1);
      // Held apart from rest, so a "<" inside the value is never taken for a tag.
      literal = RunTag(tag);
    }
  }

  std::string RunTag(const std::string& tag) {
    std::string inserted;
    std::string cmd;
    // The commands between the semicolons, one after the other.
    for (std::size_t start = 0; lineVisible_;) {
      const std::size_t semi = tag.find(';', start);
      const bool moreFollow = semi != std::string::npos;
      cmd.assign(tag, start, moreFollow ? semi - start : std::string::npos);
      if (!cmd.empty()) {
        const char c = cmd[0];
        // Outside the shown section only "s" still runs, as otherwise no later tag could bring the
        // section back. The vision impaired mode ignores the tags for colour, font name and style,
        // but keeps those for size.
        const bool skipped = (c != 's' && !SectionShown()) ||
                             (st_.mode == tlmVisionImpaired && (c == 'C' || c == 'F' || c == 'T' || c == 'c'));
        if (!skipped) Command(cmd, moreFollow, inserted);
      }
      if (!moreFollow) break;
      start = semi + 1;
    }
    // Once a link command has run, each tag ends by taking the underline off, even one its own T
    // command set, until "." resets the flag.
    if (underlineClear_) font_.underline = false;
    return inserted;
  }

  // A number for commands that beep on bad input; false when the command is skipped.
  bool Number(const std::string& cmd, std::size_t width, int& v) {
    // Beeps only when the text is no number; range checks are left to the command.
    if (ParseInt(Arg(cmd, width), v)) return true;
    canvas_.Beep();
    return false;
  }
  static int NumberOr(const std::string& cmd, std::size_t width, int fallback) {
    // May stay unset, because it is read only when ParseInt succeeds.
    int v;
    return ParseInt(Arg(cmd, width), v) ? v : fallback;
  }

  void Command(const std::string& cmd, bool moreFollow, std::string& inserted) {
    int v = 0;
    switch (cmd[0]) {
      case '.': {
        const bool u = st_.Font.underline;
        font_ = st_.Font;
        font_.underline = u;
        // The cast drops the fraction: size 10 at scale 1.25 gives 12.
        font_.size = static_cast<int>(st_.designFontSize * st_.roundedScale);
        // Clearing all three targets ends whatever link is open, so the text that follows is
        // plain.
        st_.linkUrl.clear();
        st_.jumpId = 0;
        st_.screenId = 0;
        underlineClear_ = false;
        break;
      }
      case 'A': {
        const char a = cmd.size() > 1 ? cmd[1] : 'L';
        // A bare "A" or an unknown letter means left. The setting lives in the state and holds
        // until the next A command.
        st_.align = a == 'R' ? Align::Right : a == 'C' ? Align::Center : Align::Left;
        break;
      }
      case 'C':
        // A number outside 1 to 18 is ignored without a beep.
        if (Number(cmd, 2, v) && v >= 1 && v <= 18) font_.color = ColourOfCode(v);
        break;
      case 'c':
        st_.tagId = NumberOr(cmd, 5, 0);
        // Zero, a missing number or an unreadable one restores the design colour, also in the
        // label's own font, which "." and a bare "f" go back to.
        if (st_.tagId == 0) {
          st_.Font.color = st_.designColor;
          font_.color = st_.designColor;
        } else if (h_.colorTag) {
          font_.color = h_.colorTag(st_.tagId, font_.color);
          st_.tagId = 0;
        }
        break;
      case 'F':
        font_.name = Arg(cmd, 30);
        break;
      case 'f': {
        const std::string t = Trim(Arg(cmd, 0));
        if (t.empty()) {
          font_ = st_.Font;
        } else if (h_.fontTag) {
          // The handler works on a copy, and whatever it changes there is taken over as a whole.
          FontState copy = font_;
          h_.fontTag(t, copy);
          font_ = copy;
        }
        break;
      }
      case 'G':
        // Without a number the id becomes 0, which ends the screen link, since Segment looks for
        // ids above 0.
        st_.screenId = NumberOr(cmd, 5, 0);
        underlineClear_ = true;
        break;
      case 'H':
        // The closing bare "H" counts as well: a first link gets 1, its end makes 2, and the next
        // link gets 3.
        ++st_.linkCounter;
        st_.linkUrl = Arg(cmd, 0);
        underlineClear_ = true;
        break;
      case 'I': {
        // Lower case on both sides, so "IDanger" and "Idanger" name the same icon.
        const std::string name = Lower("tlk" + Trim(Arg(cmd, 0)));
        TTextLblKind k = tlkNone;
        if (name == "tlkdirection") k = tlkDirection;
        if (name == "tlkattention") k = tlkAttention;
        if (name == "tlkdanger") k = tlkDanger;
        if (k != tlkNone) InlineIcon(k);
        break;
      }
      case 'i':
        if (h_.iconTag) {
          const TTextLblKind k = h_.iconTag(Trim(Arg(cmd, 0)));
          if (k != tlkNone) InlineIcon(k);
        }
        break;
      case 'J':
        st_.jumpId = NumberOr(cmd, 5, 0);
        underlineClear_ = true;
        break;
      case 'L':
        // Without a number the pitch goes back to 10, one text height per line. It stays in force
        // for the lines that follow.
        pitch_ = NumberOr(cmd, 2, 10);
        break;
      case 'S':
        if (Number(cmd, 3, v)) font_.size = static_cast<int>(v * st_.roundedScale);
        break;
      case 's':
        st_.Section = NumberOr(cmd, 5, 1);
        break;
      case 'T':
        if (Number(cmd, 3, v)) {
          // The number is a sum of bits, 1 bold, 2 italic and 4 underline: T5 is bold and
          // underlined, T0 clears all three.
          font_.bold = (v & 1) != 0;
          font_.italic = (v & 2) != 0;
          font_.underline = (v & 4) != 0;
        }
        break;
      case 'V':
        st_.tagId = NumberOr(cmd, 5, 0);
        if (st_.tagId != 0) {
          std::string value = h_.screenTag ? h_.screenTag(st_.tagId) : std::string();
          // Last year and this one, wherever the screen gives them no text of its own.
          if (value.empty() && h_.variable && (st_.tagId == 99998 || st_.tagId == 99999)) {
            value = h_.variable(st_.tagId == 99998 ? "@LastYear" : "@TaxYear");
          }
          // Goes in front of what earlier commands of the same tag inserted, so the value of the
          // last command comes first.
          inserted = value + inserted;
          if (h_.screenTag) st_.tagId = 0;
        }
        break;
      case 'v':
        st_.tagId = NumberOr(cmd, 5, 0);
        if (st_.tagId != 0 && h_.checkTag) {
          // False stops the loops in RunTag and ReadLine, so the rest of the line is not read and
          // its tags have no effect.
          lineVisible_ = h_.checkTag(st_.tagId);
          st_.tagId = 0;
        } else {
          lineVisible_ = true;
        }
        break;
      case 'X':
        if (Number(cmd, 4, v)) {
          // The margin also holds for later lines, while "x" below moves the current line only.
          leftMargin_ = Scaled(v);
          x_ = LineStart();
        }
        break;
      case 'x':
        if (Number(cmd, 4, v)) x_ += Scaled(v);
        break;
      case 'Y':
        if (cmd.size() > 1 && cmd[1] == '-') {
          if (Number(cmd, 4, v)) {
            // The minus sign chooses the bottom edge, and one line pitch is taken off to leave
            // room for the line itself. With bottom 200, scale 1, no bevels and a pitch of 16,
            // "Y-20" gives 164. The pitch comes from the font in force here, so a size set later
            // in the line does not count.
            y_ = area_.bottom - Scaled(std::abs(v)) - bevels_ - LinePitch();
            result_.fromBottom = true;
          }
        } else if (Number(cmd, 4, v)) {
          y_ = area_.top + Scaled(v) + bevels_;
        }
        break;
      case 'y':
        if (Number(cmd, 4, v)) y_ += Scaled(v);
        break;
      case '@':
        // The message is only a notice; the value is inserted all the same.
        if (moreFollow && h_.message) h_.message("@Variables must be declared without other modifiers");
        inserted = (h_.variable ? h_.variable(cmd) : std::string()) + inserted;
        break;
      default:
        break;
    }
  }

  void InlineIcon(TTextLblKind kind) {
    if (drawing_) canvas_.DrawInlineIcon(kind, x_, y_);
    // Moves on in a pass without drawing too.
    x_ += 12;
  }

  void Segment(const std::string& text) {
    // Without drawing no text is measured and x_ stays put; the height a pass returns does not
    // depend on it.
    if (!drawing_ || !lineVisible_ || !SectionShown()) return;
    const int w = canvas_.TextWidth(font_, text);
    const int hgt = canvas_.TextHeight(font_, text);
    if (st_.align == Align::Right) {
      // Here x_ is the right edge: at 200 a text 50 wide starts at 150.
      x_ -= w;
    } else if (st_.align == Align::Center) {
      x_ -= w / 2;
    } else if (st_.Kind == tlkAttention && x_ < 20 + 12) {
      x_ = 20 + 12;
    }
    const Rect r{x_, y_, x_ + w, y_ + hgt};
    // A link can span several segments, so the mouse must also be inside this one; only the piece
    // under it gets the hover underline.
    const bool inside = r.Contains(st_.mouseX, st_.mouseY);
    bool hot = false;
    if (st_.jumpId > 0) {
      result_.jumps.push_back({st_.jumpId, text, r});
      hot |= st_.hoverKind == HoverKind::Jump && st_.hoverId == st_.jumpId && inside;
    }
    if (!st_.linkUrl.empty()) {
      result_.links.push_back({st_.linkCounter, st_.linkUrl, text, r});
      hot |= st_.hoverKind == HoverKind::WebLink && st_.hoverId == st_.linkCounter && inside;
    }
    if (st_.screenId > 0) {
      result_.screenLinks.push_back({st_.screenId, r});
      hot |= st_.hoverKind == HoverKind::ScreenLink && st_.hoverId == st_.screenId && inside;
    }
    // A link to help or to a web page that sets no colour of its own is drawn in the link
    // colour, so that it reads as one.
    FontState look = font_;
    // Only the copy is recoloured; font_ keeps its colour for the text that follows.
    if ((st_.jumpId > 0 || !st_.linkUrl.empty()) && look.color == st_.designColor && st_.mode != tlmVisionImpaired)
      look.color = ColourOfCode(12);
    // The segment's own entry is pushed further down, so its index is the present size, while the
    // link areas are already in and sit at size minus one. Those indices mean something only when
    // the flag beside them is set.
    line_.push_back({look, x_, y_, text, font_.underline || (hot && !st_.mouseLeft), canvas_.TextAscent(font_),
                     result_.segments.size(), result_.jumps.size() - 1, result_.links.size() - 1,
                     result_.screenLinks.size() - 1, st_.jumpId > 0, !st_.linkUrl.empty(), st_.screenId > 0});
    // What a click does, as the mouse finds it: a web link before a screen link before a jump.
    TDrawnSegment drawn{text, r, HoverKind::None, 0, look.size, look.bold, look.color};
    if (!st_.linkUrl.empty()) drawn.kind = HoverKind::WebLink, drawn.id = st_.linkCounter;
    else if (st_.screenId > 0) drawn.kind = HoverKind::ScreenLink, drawn.id = st_.screenId;
    else if (st_.jumpId > 0) drawn.kind = HoverKind::Jump, drawn.id = st_.jumpId;
    result_.segments.push_back(std::move(drawn));
    auto& plain = result_.plainTextLines.back();
    // Pieces are joined by one blank however far apart they are drawn: "Net" and "income" give
    // "Net income".
    plain = Trim(plain) + " " + Trim(text);
    x_ += w;
  }

  // Draws the segments of the line read last, each on the baseline of the largest font of
  // its row (the segments drawn at its height), so a smaller text beside a larger one stands
  // on the same line; their areas move with them.
  void DrawLine() {
    for (const PendingSegment& s : line_) {
      int ascent = 0;
      for (const PendingSegment& o : line_)
        if (o.y == s.y) ascent = std::max(ascent, o.ascent);
      // Beside a text with an ascent of 16, one with an ascent of 8 is drawn 8 lower.
      const int down = ascent - s.ascent;
      canvas_.DrawText(s.font, s.x, s.y + down, s.text, s.underline);
      if (down == 0) continue;
      const auto lower = [down](Rect& r) {
        r.top += down;
        r.bottom += down;
      };
      // The areas were recorded at the undrawn height, so without this shift a click would be
      // tested against the wrong place.
      lower(result_.segments[s.segment].rect);
      if (s.jump) lower(result_.jumps[s.jumpIndex].rect);
      if (s.link) lower(result_.links[s.linkIndex].rect);
      if (s.screenLink) lower(result_.screenLinks[s.screenLinkIndex].rect);
    }
    line_.clear();
  }

  // A segment read but not drawn yet: where it goes and the entries of its areas.
  struct PendingSegment {
    FontState font;
    int x, y;
    std::string text;
    bool underline;
    int ascent;
    std::size_t segment, jumpIndex, linkIndex, screenLinkIndex;
    bool jump, link, screenLink;
  };
  std::vector<PendingSegment> line_;

  // The caller's object, changed by the tags as they run.
  LabelState& st_;
  Canvas& canvas_;
  const Handlers& h_;
  Rect area_;
  bool drawing_;
  PassResult result_;
  FontState font_;
  int pitch_ = 10;
  int indent_ = 0;
  int bevels_ = 0;
  int x_ = 0, y_ = 0;
  int leftMargin_ = 0;
  bool underlineClear_ = false;
  bool lineVisible_ = true;
};

// Two rectangles stand on one row when they share at least half the height of the lower one.
bool OnOneRow(const Rect& a, const Rect& b) {
  // Negative when the two lie apart. Rows 0 to 10 and 5 to 15 share 5, and 5 * 2 reaches 10, so
  // they count as one row. The minimum of 1 keeps a rectangle without height from matching.
  const int shared = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return shared * 2 >= std::max(1, std::min(a.bottom - a.top, b.bottom - b.top));
}

}  // namespace textmarkup_cpp

std::uint32_t ColourOfCode(int code) {
  static constexpr std::uint32_t kColours[] = {
      0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0x808080, 0xC0C0C0,
      0xFF0000, 0x00FF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF, 0xFFFF00, 0xF0F0F0, 0xFFFFFF,
  };
  // Keeps the index inside the 18 entries; any other code is black.
  if (code < 1 || code > 18) return 0;
  return kColours[code - 1];
}

std::uint32_t KindColour(TTextLblKind kind) {
  switch (kind) {
    case tlkDirection: return 0x006344;
    case tlkAttention: return 0xF4C100;
    case tlkDanger: return 0xDF0423;
    case tlkNone: break;
  }
  return 0x000000;
}

PassResult RunLayoutPass(const std::vector<std::string>& lines, LabelState& state, Canvas& canvas,
                         const Handlers& handlers, Rect area, bool drawing) {
  textmarkup_cpp::Pass pass(state, canvas, handlers, area, drawing);
  return pass.Run(lines);
}

std::string PlainText(const std::vector<std::string>& lines) {
  if (lines.empty()) return {};
  std::string out = ovix::Trim(lines[0]);
  for (std::size_t i = 1; i < lines.size(); ++i) out += " " + lines[i];
  return out;
}

std::vector<std::vector<std::size_t>> DrawnRows(const std::vector<TDrawnSegment>& segments) {
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    if (!ovix::Trim(segments[i].text).empty()) order.push_back(i);
  }
  // From the top down, so each segment needs comparing with the last row only. Being stable, the
  // sort keeps the drawing order among equal tops.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return segments[a].rect.top < segments[b].rect.top;
  });
  std::vector<std::vector<std::size_t>> rows;
  std::vector<Rect> rowRects;
  for (std::size_t i : order) {
    const Rect& r = segments[i].rect;
    if (rows.empty() || !textmarkup_cpp::OnOneRow(rowRects.back(), r)) {
      rows.push_back({});
      rowRects.push_back(r);
    }
    rows.back().push_back(i);
    // The row grows to hold its members. Left and right are not kept up, as OnOneRow reads only
    // the heights.
    rowRects.back().top = std::min(rowRects.back().top, r.top);
    rowRects.back().bottom = std::max(rowRects.back().bottom, r.bottom);
  }
  for (auto& row : rows) {
    std::stable_sort(row.begin(), row.end(), [&](std::size_t a, std::size_t b) {
      return segments[a].rect.left < segments[b].rect.left;
    });
  }
  return rows;
}

bool DrawnApart(const TDrawnSegment& left, const TDrawnSegment& right) {
  if (left.text.empty() || right.text.empty()) return false;
  if (left.text.back() == ' ' || right.text.front() == ' ') return false;
  // A gap of one pixel still counts as touching: after a right edge of 50, a left edge of 51 is
  // joined and 52 is apart.
  return right.rect.left > left.rect.right + 1;
}

std::vector<TDrawnSpan> DrawnSpans(const std::vector<TDrawnSegment>& segments) {
  std::vector<TDrawnSpan> spans;
  bool continues = false;  // the previous segment drawn belongs to the last span
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const TDrawnSegment& s = segments[i];
    if (s.kind == HoverKind::None) {
      // Plain text between two pieces ends the span, so the same target drawn again later starts a
      // new one.
      continues = false;
      continue;
    }
    const std::string text = ovix::Trim(s.text);
    // continues is true only after a span was added, so back() has something to return.
    if (continues && spans.back().kind == s.kind && spans.back().id == s.id) {
      if (!text.empty()) spans.back().text += (spans.back().text.empty() ? "" : " ") + text;
      spans.back().segments.push_back(i);
    } else {
      spans.push_back({s.kind, s.id, text, {i}});
    }
    continues = true;
  }
  return spans;
}

std::string SpokenSpanText(const std::vector<TDrawnSpan>& spans, std::size_t index,
                           const std::vector<TDrawnSegment>& segments) {
  // An index past the end throws std::out_of_range.
  const TDrawnSpan& span = spans.at(index);
  // An item's number: up to two letters, one or two digits and a full stop; or a code of
  // capitals standing for what it opens the help of ("MF").
  const std::string& t = span.text;
  std::size_t letters = 0;
  while (letters < t.size() && letters < 2 && std::isupper(static_cast<unsigned char>(t[letters]))) ++letters;
  std::size_t digits = letters;
  while (digits < t.size() && std::isdigit(static_cast<unsigned char>(t[digits]))) ++digits;
  // "D1." passes with one letter, one digit and the stop as its last character; "123." fails for
  // its three digits.
  const bool itemNumber = digits > letters && digits - letters <= 2 && digits + 1 == t.size() && t.back() == '.';
  const bool code = !t.empty() && std::all_of(t.begin(), t.end(), [](char c) {
    return std::isupper(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c));
  });
  if (span.kind != HoverKind::Jump || (!itemNumber && !code) || span.segments.empty()) return t;
  std::string spoken = "Help on " + (itemNumber ? "item " + t.substr(0, t.size() - 1) : t);
  // What it stands for: the text drawn next on its row, the span after it (the item's caption
  // that is a link) or a text of its own column beside it.
  const Rect& here = segments.at(span.segments.back()).rect;
  const auto sameRow = [&here](const Rect& r) { return textmarkup_cpp::OnOneRow(here, r); };
  // A span that follows on the same row takes precedence over plain text.
  if (index + 1 < spans.size() && !spans[index + 1].segments.empty() &&
      sameRow(segments.at(spans[index + 1].segments.front()).rect)) {
    return spoken + ": " + spans[index + 1].text;
  }
  const std::size_t last = span.segments.back();
  for (std::size_t i = last + 1; i < segments.size(); ++i) {
    if (ovix::Trim(segments[i].text).empty() || !sameRow(segments[i].rect)) continue;
    if (segments[i].kind == HoverKind::None && DrawnApart(segments[last], segments[i]))
      spoken += ": " + ovix::Trim(segments[i].text);
    // The first text found on the row decides: if it is a link or runs straight on from the span,
    // nothing is added.
    break;
  }
  return spoken;
}

bool IsWebAddress(const std::string& url) {
  const std::string l = textmarkup_cpp::Lower(ovix::Trim(url));
  const auto hostAfter = [&](std::size_t n) { return l.size() > n && l[n] != '/'; };
  return (l.rfind("http://", 0) == 0 && hostAfter(7)) || (l.rfind("https://", 0) == 0 && hostAfter(8));
}

// Under the default rounding mode, which nearbyint follows, 2.5 gives 2 and 3.5 gives 4.
int RoundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

}  // namespace ovix::shell::markup
