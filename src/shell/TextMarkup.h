#pragma once
// The markup language of the screens' text labels, read without any window system:
// one layout pass reads the lines, runs the tags and hands text segments and icons to
// a canvas. The label widget paints through a Qt canvas; tests use a recording one.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ovix::shell {

enum TTextLblKind { tlkNone, tlkDirection, tlkAttention, tlkDanger };
enum TTextLabelMode { tlmStandard, tlmVisionImpaired };

namespace markup {

enum class Align { Left, Right, Center };

// Colours are 0xRRGGBB.
struct FontState {
  std::string name = "Arial";
  int size = 10;  // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  std::uint32_t color = 0x000000;
  bool operator==(const FontState&) const = default;
};

struct Rect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const Rect&) const = default;
  // Edges included.
  bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

struct TJump {
  int JumpID = 0;
  std::string text;
  Rect rect;
};
struct THLink {
  int number = 0;
  std::string url;
  std::string text;
  Rect rect;
};
struct TScreenLink {
  int ScreenID = 0;
  Rect rect;
};
enum class HoverKind { None, Jump, ScreenLink, WebLink };

// A piece of text as a drawing pass drew it, with what clicking it does (kind None for
// plain text; the id is the jump id, link number or screen id) and the look of its font.
struct TDrawnSegment {
  std::string text;
  Rect rect;
  HoverKind kind = HoverKind::None;
  int id = 0;
  int size = 10;  // points
  bool bold = false;
  std::uint32_t color = 0x000000;
};

class Canvas {
 public:
  virtual ~Canvas() = default;
  virtual int TextWidth(const FontState& font, const std::string& text) = 0;
  virtual int TextHeight(const FontState& font, const std::string& text) = 0;
  // How far the font's baseline lies below the top of its text: texts of several sizes on
  // one row stand on one baseline. By default four fifths of the height.
  virtual int TextAscent(const FontState& font) { return TextHeight(font, "H") * 4 / 5; }
  virtual void DrawText(const FontState& font, int x, int y, const std::string& text, bool underline) = 0;
  // A 12 x 12 inline icon with its top left corner at (x, y + 2).
  virtual void DrawInlineIcon(TTextLblKind kind, int x, int y) = 0;
  virtual void Beep() {}
};

// The colour of code 1 to 18 of the C command; 17 and 18 are the system's button face
// and window colours.
std::uint32_t ColourOfCode(int code);
// The outline and icon colour of a kind.
std::uint32_t KindColour(TTextLblKind kind);

// Events a label raises while reading its text; each may be empty.
struct Handlers {
  std::function<std::string(int)> screenTag;                       // OnScreenTag
  std::function<bool(int)> checkTag;                               // OnCheckTag
  std::function<std::uint32_t(int, std::uint32_t)> colorTag;       // OnColorTag
  std::function<void(const std::string&, FontState&)> fontTag;     // OnFontTag
  std::function<TTextLblKind(const std::string&)> iconTag;         // OnIconTag
  std::function<std::string(const std::string&)> expandVariables;  // "<@name>" references
  std::function<std::string(const std::string&)> variable;         // "@name" -> value
  std::function<void(const std::string&)> message;                 // a message box
};

// What a label is set to, and what it keeps between passes.
struct LabelState {
  // Settings.
  int LineSpacing = 10;
  int CurrentSection = 1;
  TTextLblKind Kind = tlkNone;
  TTextLabelMode mode = tlmStandard;
  int bevelCount = 0;  // bevels present (inner and outer)
  int BevelWidth = 1;
  FontState Font;
  double scale = 1.0;
  double roundedScale = 1.0;
  int designFontSize = 10;
  std::uint32_t designColor = 0x000000;
  // Kept between passes.
  int Section = 1;
  Align align = Align::Left;
  int jumpId = 0;
  int screenId = 0;
  std::string linkUrl;
  int linkCounter = 0;
  int tagId = 0;
  // Mouse.
  HoverKind hoverKind = HoverKind::None;
  int hoverId = 0;
  int mouseX = -1, mouseY = -1;
  bool mouseLeft = true;
  bool operator==(const LabelState&) const = default;
};

struct PassResult {
  int y = 0;  // where the next line would start
  std::vector<TJump> jumps;
  std::vector<THLink> links;
  std::vector<TScreenLink> screenLinks;
  std::vector<std::string> plainTextLines;
  std::vector<TDrawnSegment> segments;  // in drawing order
  // A line was placed up from the area's bottom: the layout depends on the area's height.
  bool fromBottom = false;
};

// Runs one layout pass over the lines in the text area. Without drawing it reads
// every tag (raising the events) but draws no text and records no areas.
PassResult RunLayoutPass(const std::vector<std::string>& lines, LabelState& state, Canvas& canvas,
                         const Handlers& handlers, Rect area, bool drawing);

// The plain text: the first line trimmed, then each further line after one blank.
std::string PlainText(const std::vector<std::string>& plainTextLines);

// The drawn text as a reader takes it in: rows from the top, each the indices of the
// segments that share it (their heights overlap by at least half the smaller one) from the
// left. Segments without text are left out.
std::vector<std::vector<std::size_t>> DrawnRows(const std::vector<TDrawnSegment>& segments);
// Whether two segments of a row are drawn apart (a gap between them, neither side a blank),
// so that their texts read as two words.
bool DrawnApart(const TDrawnSegment& left, const TDrawnSegment& right);

// A clickable span as drawn: the segments in a row of the drawing order that go to the
// same place (a span broken over lines is one), its text their trimmed texts joined by blanks.
struct TDrawnSpan {
  HoverKind kind = HoverKind::None;
  int id = 0;
  std::string text;
  std::vector<std::size_t> segments;
};
std::vector<TDrawnSpan> DrawnSpans(const std::vector<TDrawnSegment>& segments);
// What span `index` says to someone who cannot see the row it stands in: its text, and for
// an item's number that opens the item's help ("1.", "D1.") "Help on item 1" with the text
// of the span after it on its row (the item's description): "Help on item 1: Salary or wages";
// for a code that opens help ("MF") "Help on MF" with the span after it or the text of its own
// column beside it: "Help on MF: Managed Funds".
std::string SpokenSpanText(const std::vector<TDrawnSpan>& spans, std::size_t index,
                           const std::vector<TDrawnSegment>& segments);

// Web links open only for http and https addresses.
bool IsWebAddress(const std::string& url);

// Rounds to the nearest whole number, halves to the even neighbour.
int RoundEven(double v);

}  // namespace markup
}  // namespace ovix::shell
