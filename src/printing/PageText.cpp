/*
 * Keeps a record of the texts a page draws while passing the drawing on, then works out rows and
 * labels from where those texts stand. The text methods of the canvas put a rectangle, the words
 * and the font size into texts_, in drawing order. ReadingRows, ReadingOrder and LabelOfBox take
 * such a list, and OnOneRow is their shared test of what stands side by side. They hold pointers
 * into the caller's list only while they run and return copies.
 */
#include "printing/PageText.h"

#include <algorithm>

namespace ovix {

namespace pagetext_cpp {

std::string Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// The texts of one row from the left, as one text.
std::string Joined(std::vector<const DrawnText*> row) {
  // The stable sort leaves texts with the same left edge in the order they were drawn.
  std::stable_sort(row.begin(), row.end(), [](const DrawnText* a, const DrawnText* b) { return a->rect.left < b->rect.left; });
  std::string line;
  for (const DrawnText* t : row) line += (line.empty() ? "" : " ") + t->text;
  return line;
}

// The texts on the row of `of`.
std::vector<const DrawnText*> RowOf(const DrawnText& of, const std::vector<DrawnText>& texts) {
  std::vector<const DrawnText*> row;
  for (const DrawnText& t : texts) {
    if (OnOneRow(t.rect, of.rect)) row.push_back(&t);
  }
  return row;
}

}  // namespace pagetext_cpp

// State flows one way: a pen, brush or font set on this canvas reaches the inner one only here, so
// a drawing or measuring call that went to inner_ directly would use stale settings.
Canvas& TextKeepingCanvas::Sync() {
  inner_.pen = pen;
  inner_.brush = brush;
  inner_.font = font;
  inner_.isFormView = isFormView;
  return inner_;
}

void TextKeepingCanvas::Keep(const Rect& r, std::string_view text) {
  std::string kept = pagetext_cpp::Trimmed(text);
  if (!kept.empty()) texts_.push_back({r, std::move(kept), font.size});
}

void TextKeepingCanvas::TextOut(int x, int y, std::string_view text) {
  // Sync comes before the measuring, because the width and height depend on the font that the
  // inner canvas holds.
  Canvas& c = Sync();
  Keep(Rect{x, y, x + c.TextWidth(text), y + c.TextHeight(text)}, text);
  c.TextOut(x, y, text);
}

void TextKeepingCanvas::TextRect(const Rect& clip, int x, int y, std::string_view text) {
  Canvas& c = Sync();
  const Rect drawn{x, y, x + c.TextWidth(text), y + c.TextHeight(text)};
  // The kept rectangle is the part of the text inside the clip, but the words are kept whole even
  // where the clip cuts them.
  Keep(Rect{std::max(drawn.left, clip.left), std::max(drawn.top, clip.top), std::min(drawn.right, clip.right),
            std::min(drawn.bottom, clip.bottom)},
       text);
  c.TextRect(clip, x, y, text);
}

void TextKeepingCanvas::WrappedText(const Rect& r, std::string_view text, TextAlign align) {
  Keep(r, text);
  Sync().WrappedText(r, text, align);
}

bool OnOneRow(const Rect& a, const Rect& b) {
  const int shared = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  // Heights 20 and 10 with 6 shared make a row (12 >= 10); with 4 shared they do not. The 1 makes
  // a rectangle of no height share something before it counts.
  return shared * 2 >= std::max(1, std::min(a.Height(), b.Height()));
}

std::vector<PageRow> ReadingRows(const std::vector<DrawnText>& texts) {
  std::vector<const DrawnText*> byTop;
  for (const DrawnText& t : texts) byTop.push_back(&t);
  std::stable_sort(byTop.begin(), byTop.end(), [](const DrawnText* a, const DrawnText* b) { return a->rect.top < b->rect.top; });
  std::vector<PageRow> rows;
  std::vector<const DrawnText*> row;
  // Needs a non-empty row, since it reads row.front(); both calls check that first.
  const auto close = [&rows, &row] {
    PageRow r{pagetext_cpp::Joined(row), row.front()->rect.top, row.front()->rect.bottom};
    for (const DrawnText* t : row) {
      r.top = std::min(r.top, t->rect.top);
      r.bottom = std::max(r.bottom, t->rect.bottom);
    }
    rows.push_back(std::move(r));
    row.clear();
  };
  for (const DrawnText* t : byTop) {
    // Compared with the first text of the row, not the latest one, so a staircase of slightly
    // lower texts cannot run together into one row.
    if (!row.empty() && !OnOneRow(row.front()->rect, t->rect)) close();
    row.push_back(t);
  }
  if (!row.empty()) close();
  return rows;
}

std::vector<std::string> ReadingOrder(const std::vector<DrawnText>& texts) {
  std::vector<std::string> lines;
  for (PageRow& row : ReadingRows(texts)) lines.push_back(std::move(row.text));
  return lines;
}

std::string LabelOfBox(const Rect& box, const std::vector<DrawnText>& texts) {
  using namespace pagetext_cpp;
  std::vector<const DrawnText*> beside;
  for (const DrawnText& t : texts) {
    // A label may reach up to 4 units into the box: for a box at 100, a text ending at 104 counts
    // and one ending at 105 does not.
    if (t.rect.right <= box.left + 4 && OnOneRow(t.rect, box)) beside.push_back(&t);
  }
  std::string label = Joined(beside);
  int labelLeft = box.left, labelSize = 0;
  for (const DrawnText* t : beside) {
    labelLeft = std::min(labelLeft, t->rect.left);
    labelSize = std::max(labelSize, t->size);
  }
  // No label beside it: the text just above it, over it (a column's heading).
  if (label.empty()) {
    const DrawnText* above = nullptr;
    for (const DrawnText& t : texts) {
      const bool over = t.rect.left < box.right && t.rect.right > box.left;
      if (over && t.rect.bottom <= box.top + 2 && (!above || t.rect.bottom > above->rect.bottom)) above = &t;
    }
    if (above) {
      label = above->text;
      labelLeft = std::min(labelLeft, above->rect.left);
      labelSize = above->size;
    }
  }
  const DrawnText* heading = nullptr;
  for (const DrawnText& t : texts) {
    // Without any label, labelLeft is still the box's left edge and labelSize is 0, so only the
    // position test can find a heading.
    const bool headingLike = t.rect.left < labelLeft - 4 || (labelSize > 0 && t.size > labelSize);
    if (headingLike && t.rect.bottom <= box.top + 2 && !OnOneRow(t.rect, box) &&
        (!heading || t.rect.bottom > heading->rect.bottom))
      heading = &t;
  }
  if (!heading) return label;
  // The whole row of the heading is taken, so a number and a title drawn as separate texts come
  // out together.
  const std::string title = Joined(RowOf(*heading, texts));
  return label.empty() ? title : title + ": " + label;
}

}  // namespace ovix
