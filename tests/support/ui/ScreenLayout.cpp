#include "support/ui/ScreenLayout.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTest>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>

#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/Identifiers.h"

namespace ovix::testing {

namespace screenlayout_cpp {

std::string Describe(const shell::TBinding& b) {
  return b.control->objectName().toStdString() + " (field " + std::to_string(b.field) + ")";
}

// What a reader sees of an unbound widget: a caption, a marked-up text, a button or a box.
std::string DescribeUnbound(const QWidget* w) {
  std::string what = "widget";
  if (const auto* l = qobject_cast<const QLabel*>(w)) what = "label \"" + l->text().left(30).toStdString() + "\"";
  else if (dynamic_cast<const shell::TTextLbl*>(w)) what = "text";
  else if (const auto* b = qobject_cast<const QAbstractButton*>(w)) what = "button \"" + b->text().toStdString() + "\"";
  const std::string name = w->objectName().toStdString();
  return name.empty() ? what : what + " " + name;
}

// The widgets a reader takes in as one piece: captions, marked-up texts, buttons, boxes,
// lists and tables. Plain widgets (panels, group frames, pictures drawn by the screen) are
// looked into instead.
bool ReadByTheUser(const QWidget* w) {
  return qobject_cast<const QLabel*>(w) || dynamic_cast<const shell::TTextLbl*>(w) ||
         qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
         qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
         qobject_cast<const QAbstractItemView*>(w);
}

// The review notice is placed by its own rule above everything when it shows.
bool LaidOutByTheScreen(const QWidget* w) { return dynamic_cast<const shell::TReviewLabel*>(w) == nullptr; }

// The pieces of text a marked-up label draws that hold more than blanks.
std::vector<shell::markup::TDrawnSegment> Drawn(const shell::TTextLbl* l) {
  std::vector<shell::markup::TDrawnSegment> drawn;
  for (const auto& s : l->DrawnSegments())
    if (s.text.find_first_not_of(' ') != std::string::npos) drawn.push_back(s);
  return drawn;
}

// A marked-up text covers only the lines it draws: an empty one covers nothing. A label
// without any line draws its own name, which is a fault of its own (below).
bool DrawsNothing(const QWidget* w) {
  if (const auto* l = dynamic_cast<const shell::TTextLbl*>(w)) return !l->Text().empty() && Drawn(l).empty();
  if (const auto* l = qobject_cast<const QLabel*>(w)) return l->text().isEmpty() && l->pixmap().isNull();
  return false;
}

// The page a control lies on: the content of the scrolled area it is in (which may be the
// control itself), or the screen.
const QWidget* PageOf(const QWidget* control, const QWidget* screen) {
  for (const QWidget* w = control; w && w != screen; w = w->parentWidget()) {
    const QWidget* viewport = w->parentWidget();
    if (viewport && qobject_cast<const QScrollArea*>(viewport->parentWidget()) &&
        static_cast<const QScrollArea*>(viewport->parentWidget())->widget() == w) {
      return w;
    }
  }
  return screen;
}

// Text without the "&" that marks a shortcut.
QString Shown(QString text) {
  text.replace(QLatin1String("&&"), QLatin1String("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return text;
}

// Where a widget's text is cut: "" when it shows whole.
std::string CutText(const QWidget* w) {
  if (const auto* t = dynamic_cast<const shell::TTextLbl*>(w)) {
    // Inside the bevels, which are drawn over what lies under them, and clear of the box an
    // attention note draws around its text.
    const int inside = t->BevelSize();
    const int right = t->width() - inside - (t->Kind() == shell::tlkAttention ? 4 : 0);
    for (const auto& s : Drawn(t)) {
      if (s.rect.right > right || s.rect.left < inside) return "\"" + s.text + "\" runs past its side";
      if (s.rect.bottom > t->height() - inside || s.rect.top < inside) return "\"" + s.text + "\" runs past its foot";
    }
    return {};
  }
  // A list or table shows its rows, or scrolls to them.
  if (const auto* v = qobject_cast<const QAbstractItemView*>(w)) {
    if (v->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff && v->verticalScrollBar()->maximum() > 0)
      return "its rows run past its foot with no way to scroll to them";
    if (v->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff && v->horizontalScrollBar()->maximum() > 0)
      return "its columns run past its side with no way to scroll to them";
    return {};
  }
  if (const auto* l = qobject_cast<const QLabel*>(w)) {
    if (l->text().isEmpty()) return {};
    const QRect r = l->contentsRect();
    if (l->wordWrap()) {
      if (l->heightForWidth(l->width()) > l->height()) return "its wrapped text is taller than it";
      return {};
    }
    const QSize need = l->sizeHint();
    if (need.width() > l->width()) return "its text is wider than it";
    if (QFontMetrics(l->font()).height() > r.height()) return "its text is taller than it";
    return {};
  }
  if (const auto* c = qobject_cast<const QCheckBox*>(w); c && !c->text().isEmpty()) {
    if (c->sizeHint().width() > c->width()) return "its caption is wider than it";
    return {};
  }
  if (const auto* r = qobject_cast<const QRadioButton*>(w); r && !r->text().isEmpty()) {
    if (r->sizeHint().width() > r->width()) return "its caption is wider than it";
    return {};
  }
  if (const auto* b = qobject_cast<const QPushButton*>(w); b && !b->text().isEmpty()) {
    if (QFontMetrics(b->font()).horizontalAdvance(Shown(b->text())) + 6 > b->width()) return "its caption is wider than it";
    return {};
  }
  return {};
}

// A word the text's own line break leaves alone on its row: the row above it is full (the
// word did not fit behind it), and the text goes on in the row right under it at the same
// margin, not with a new point of a list. The label's wrap and the text's breaks disagree
// there. "" when there is none.
std::string LoneWord(const shell::TTextLbl* t) {
  const auto& segments = t->DrawnSegments();
  const auto rows = shell::markup::DrawnRows(segments);
  struct Row {
    std::string text;
    shell::markup::Rect rect;
    int size;
    bool bold;
  };
  std::vector<Row> drawn;
  for (const auto& row : rows) {
    // The font a row starts in and its last word ends in.
    Row r{{}, segments[row.front()].rect, segments[row.back()].size, segments[row.back()].bold};
    for (std::size_t i : row) {
      const auto& s = segments[i];
      r.text += s.text;
      r.rect.left = std::min(r.rect.left, s.rect.left);
      r.rect.right = std::max(r.rect.right, s.rect.right);
      r.rect.top = std::min(r.rect.top, s.rect.top);
      r.rect.bottom = std::max(r.rect.bottom, s.rect.bottom);
    }
    r.text = Trim(r.text);
    drawn.push_back(std::move(r));
  }
  for (std::size_t i = 1; i + 1 < drawn.size(); ++i) {
    const Row& above = drawn[i - 1];
    const Row& row = drawn[i];
    const Row& below = drawn[i + 1];
    if (row.text.empty() || row.text.find(' ') != std::string::npos) continue;
    if (above.text.find(' ') == std::string::npos) continue;
    const int height = row.rect.bottom - row.rect.top;
    const bool close = row.rect.top - above.rect.bottom < height / 2 && below.rect.top - row.rect.bottom < height / 2;
    const bool inLine = std::abs(row.rect.left - above.rect.left) <= 2 && std::abs(below.rect.left - row.rect.left) <= 2;
    const int blank = std::max(3, height / 4);
    const bool aboveFull = above.rect.right + blank + (row.rect.right - row.rect.left) > t->width() - 8;
    // The row under it starts a point of a list ("- ", "1."): the break is the list's own.
    const std::string& next = below.text;
    std::size_t digits = 0;
    while (digits < next.size() && std::isdigit(static_cast<unsigned char>(next[digits]))) ++digits;
    const bool point = next.empty() || next[0] == '-' || next.rfind("\xE2\x80\xA2", 0) == 0 ||
                       (digits > 0 && digits < next.size() && (next[digits] == '.' || next[digits] == ')'));
    // A row under it in another font starts another piece of text (a heading's last word,
    // then its text).
    const bool sameFont = segments[rows[i + 1].front()].size == row.size && segments[rows[i + 1].front()].bold == row.bold;
    if (close && inLine && aboveFull && sameFont && !point && row.text.back() != ':') return row.text;
  }
  return {};
}

// A link to help or to a web page that does not read as one: drawn in the colour of the
// text of its row, or smaller than that text. "" when there is none.
std::string PlainLink(const shell::TTextLbl* t) {
  using shell::markup::HoverKind;
  // In screen-reader mode a label draws every text in one font and colour, its links too.
  if (t->Mode() == shell::tlmVisionImpaired) return {};
  const auto& segments = t->DrawnSegments();
  for (const auto& row : shell::markup::DrawnRows(segments)) {
    for (std::size_t i : row) {
      const auto& link = segments[i];
      if (link.kind != HoverKind::Jump && link.kind != HoverKind::WebLink) continue;
      for (std::size_t j : row) {
        const auto& text = segments[j];
        if (text.kind != HoverKind::None || Trim(text.text).empty()) continue;
        if (text.color == link.color) return "\"" + Trim(link.text) + "\" is drawn in the colour of the text beside it";
        if (link.size < text.size) return "\"" + Trim(link.text) + "\" is drawn smaller than the text beside it";
      }
    }
  }
  return {};
}

// The texts a widget shows, to hold against the object names of the window.
std::vector<std::string> ShownTexts(const QWidget* w) {
  if (const auto* t = dynamic_cast<const shell::TTextLbl*>(w)) {
    std::vector<std::string> out;
    for (const auto& s : Drawn(t)) out.push_back(s.text);
    return out;
  }
  if (const auto* l = qobject_cast<const QLabel*>(w)) return {l->text().trimmed().toStdString()};
  if (const auto* b = qobject_cast<const QAbstractButton*>(w)) return {Shown(b->text()).trimmed().toStdString()};
  return {};
}

// A name no one would write as a caption: words run together ("WsheetHdrLbl"), or with
// digits or underscores ("TextLbl1", "cbx_Yes"). "Yes" or "Notes" may name a control and
// be its caption.
bool LooksLikeAnIdentifier(const std::string& text) {
  if (text.empty() || text.find(' ') != std::string::npos) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '_' || (c >= '0' && c <= '9')) return true;
    if (i > 0 && c >= 'A' && c <= 'Z' && text[i - 1] >= 'a' && text[i - 1] <= 'z') return true;
  }
  return false;
}

// Where a piece of a scrolled page lies where its area cannot scroll to: past the side of
// an area that does not scroll across (or past the foot of one that does not scroll down).
// "" when the area can show all of it.
std::string PastItsArea(const QWidget* page, const QRect& rect) {
  const QWidget* viewport = page->parentWidget();
  const auto* area = viewport ? qobject_cast<const QScrollArea*>(viewport->parentWidget()) : nullptr;
  if (!area || area->widget() != page) return {};
  const QRect shown = viewport->rect().translated(-page->pos());  // the part of the page in view
  if (area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
      (rect.right() > shown.right() || rect.left() < shown.left()))
    return "runs past the side of its scrolled area, which does not scroll across";
  if (area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff && (rect.bottom() > shown.bottom() || rect.top() < shown.top()))
    return "runs past the foot of its scrolled area, which does not scroll down";
  return {};
}

struct Piece {
  const QWidget* widget;
  std::string name;
  const QWidget* page;
  QRect rect;
};

// The pieces of `root` a reader takes in (bound controls as a whole), found through panels
// and group frames; their rectangles in their page's coordinates.
void CollectPieces(const QWidget* root, const QWidget* top, const std::set<const QWidget*>& bound,
                   std::vector<Piece>& pieces) {
  for (const QWidget* w : root->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (!w->isVisibleTo(top) || w->isWindow()) continue;
    const bool isBound = bound.count(w) > 0;
    if (isBound || ReadByTheUser(w)) {
      if (!LaidOutByTheScreen(w) || DrawsNothing(w) || w->size().isEmpty()) continue;
      const QWidget* page = PageOf(w, top);
      pieces.push_back({w, DescribeUnbound(w), page, QRect(w->mapTo(page, QPoint(0, 0)), w->size())});
      continue;
    }
    CollectPieces(w, top, bound, pieces);
  }
}

// The faults of the pieces of one area (the screen, the worksheet panel): each within its
// page and its panel, its text whole and no object name, none over another.
void PieceProblems(const std::vector<Piece>& pieces, const std::set<std::string>& objectNames, const QRect& area,
                   const QWidget* top, std::vector<std::string>& problems) {
  for (const Piece& p : pieces) {
    if (const auto* t = dynamic_cast<const shell::TTextLbl*>(p.widget); t && t->Text().empty()) {
      problems.push_back(p.name + " has no text and shows its own name");
      continue;
    }
    const bool inside = p.page == top ? area.contains(p.rect) : p.page->rect().contains(p.rect);
    if (!inside) problems.push_back(p.name + " reaches outside the screen");
    if (const std::string past = PastItsArea(p.page, p.rect); !past.empty()) problems.push_back(p.name + " " + past);
    for (const QWidget* c = p.widget; c->parentWidget() && c->parentWidget() != p.page; c = c->parentWidget()) {
      if (!c->parentWidget()->rect().contains(c->geometry())) {
        problems.push_back(p.name + " is cut by the panel it stands in");
        break;
      }
    }
    if (const std::string cut = CutText(p.widget); !cut.empty()) problems.push_back(p.name + ": " + cut);
    if (const auto* l = qobject_cast<const QLabel*>(p.widget); l && l->buddy() && !l->buddy()->isVisibleTo(top)) {
      problems.push_back(p.name + " captions a control that is not shown");
    }
    for (const std::string& text : ShownTexts(p.widget)) {
      if (objectNames.count(text) && LooksLikeAnIdentifier(text)) {
        problems.push_back(p.name + " shows the object name \"" + text + "\"");
      }
    }
    if (const auto* t = dynamic_cast<const shell::TTextLbl*>(p.widget)) {
      if (const std::string word = LoneWord(t); !word.empty())
        problems.push_back(p.name + ": \"" + word + "\" is left alone on its row by a line break of the text");
      if (const std::string link = PlainLink(t); !link.empty()) problems.push_back(p.name + ": " + link);
    }
    // A marked-up text's own pieces lie side by side, never over each other.
    if (const auto* t = dynamic_cast<const shell::TTextLbl*>(p.widget)) {
      const auto segments = Drawn(t);
      for (std::size_t i = 0; i < segments.size(); ++i) {
        for (std::size_t j = i + 1; j < segments.size(); ++j) {
          const auto& a = segments[i].rect;
          const auto& b = segments[j].rect;
          // A line's box is the font's full height; the next line may start a little
          // inside the descent of a larger font before it without touching its letters.
          const int rise = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
          const int low = std::min(a.bottom - a.top, b.bottom - b.top);
          if (a.left < b.right && b.left < a.right && rise > std::max(4, low / 4)) {
            problems.push_back(p.name + ": \"" + segments[i].text + "\" is drawn over \"" + segments[j].text + "\"");
          }
        }
      }
    }
  }
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    for (std::size_t j = i + 1; j < pieces.size(); ++j) {
      const Piece& a = pieces[i];
      const Piece& b = pieces[j];
      if (a.page != b.page || !a.rect.intersects(b.rect)) continue;
      if (a.widget->isAncestorOf(b.widget) || b.widget->isAncestorOf(a.widget)) continue;
      problems.push_back(a.name + " overlaps " + b.name);
    }
  }
}

std::set<std::string> ObjectNames(const QWidget* root) {
  std::set<std::string> names;
  for (const QObject* o : root->findChildren<QObject*>()) {
    if (!o->objectName().isEmpty()) names.insert(o->objectName().toStdString());
  }
  return names;
}

}  // namespace screenlayout_cpp

std::vector<std::string> BoundControlLayoutProblems(const shell::TChildForm* screen) {
  using namespace screenlayout_cpp;
  std::vector<std::string> problems;
  if (!screen) return {"no screen is shown"};
  // A long form's parts not in view yet are checked too.
  const_cast<shell::TChildForm*>(screen)->MakeAllBoundControls();
  for (shell::TTextLbl* l : shell::FindTextLabels(screen)) l->Relayout();
  const QRect area(0, 0, shell::TChildForm::DesignWidth, shell::TChildForm::DesignHeight);
  if (const QWidget* panel = screen->parentWidget(); panel && !panel->rect().contains(screen->geometry())) {
    problems.push_back("the screen reaches outside the interview window's client panel");
  }
  std::set<std::string> objectNames = ObjectNames(screen);
  // The bound controls, each as a whole, named by their field.
  std::set<const QWidget*> bound;
  std::vector<Piece> pieces;
  for (const shell::TBinding& b : screen->Bindings) {
    if (!b.control || !b.control->isVisibleTo(screen)) continue;
    bound.insert(b.control);
    const QWidget* page = PageOf(b.control, screen);
    const QRect r(b.control->mapTo(page, QPoint(0, 0)), b.control->size());
    if (r.isEmpty()) problems.push_back(Describe(b) + " has no size");
  }
  CollectPieces(screen, screen, bound, pieces);
  for (Piece& p : pieces) {
    for (const shell::TBinding& b : screen->Bindings) {
      if (b.control == p.widget) p.name = Describe(b);
    }
  }
  // The worksheet panel beside the screen, when the screen shows it, in its own area.
  if (shell::FrameWnd && shell::FrameWnd->ActionPanel && shell::FrameWnd->ActionPanel->isVisible()) {
    const QWidget* panel = shell::FrameWnd->ActionPanel;
    for (shell::TTextLbl* l : shell::FindTextLabels(panel)) l->Relayout();
    const std::set<std::string> panelNames = ObjectNames(panel);
    objectNames.insert(panelNames.begin(), panelNames.end());
    std::vector<Piece> side;
    CollectPieces(panel, panel, {}, side);
    for (Piece& p : side) p.name = "worksheet panel's " + p.name;
    PieceProblems(side, objectNames, panel->rect(), panel, problems);
  }
  PieceProblems(pieces, objectNames, area, screen, problems);
  return problems;
}

std::vector<std::string> GridTextProblems(const shell::TXGrid* g) {
  std::vector<std::string> problems;
  QFont bold = g->horizontalHeader()->font();
  bold.setBold(true);
  const QFontMetrics titles(bold), cells(g->font());
  const int margin = 2 * g->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, g->horizontalHeader());
  const int padding = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
  const int arrow = g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g);
  for (int c = 0; c < g->columnCount(); ++c) {
    if (g->isColumnHidden(c) || g->columnWidth(c) <= 0) continue;
    const QString title = g->model()->headerData(c, Qt::Horizontal).toString();
    for (const QString& line : title.split('\n')) {
      const int needs = titles.horizontalAdvance(line) + margin;
      if (needs > g->columnWidth(c))
        problems.push_back("the title \"" + line.toStdString() + "\" needs " + std::to_string(needs) +
                           " pixels, its column has " + std::to_string(g->columnWidth(c)));
    }
    const int room = g->columnWidth(c) - (g->Column(c).button ? arrow : 0);
    for (int r = 0; r < g->model()->rowCount(); ++r) {
      const QString text = g->model()->data(g->model()->index(r, c)).toString();
      const int needs = cells.horizontalAdvance(text) + padding;
      if (!text.isEmpty() && needs > room)
        problems.push_back("the cell \"" + text.toStdString() + "\" needs " + std::to_string(needs) +
                           " pixels, its column \"" + shell::SpokenColumnTitle(g->Column(c)).toStdString() +
                           "\" has " + std::to_string(room));
    }
  }
  return problems;
}

std::vector<std::string> GridRoomProblems(const shell::TXGrid* g) {
  int description = -1, used = 0;
  for (int c = 0; c < g->columnCount(); ++c) {
    if (g->isColumnHidden(c) || g->columnWidth(c) <= 0) continue;
    used += g->columnWidth(c);
    const TXGridColumn& col = g->Column(c);
    if (description < 0 && col.kind == GridColumnKind::Text && col.maxLength >= 20 && !col.hasPickList) description = c;
  }
  const int bar = g->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, g->verticalScrollBar());
  const int room = g->width() - 2 * g->frameWidth() - bar;
  if (description < 0 || used >= room) return {};
  return {"the columns leave " + std::to_string(room - used) + " px of the table unused beside its description column \"" +
          g->Column(description).title + "\" of " + std::to_string(g->columnWidth(description)) + " px"};
}

namespace screenlayout_cpp {

// The most whole-dollar digits an amount of the return takes (99,999,999).
constexpr std::size_t kLargestWholeDigits = 8;
// The longest text field that holds a code (a flag, a type letter) rather than words.
constexpr std::size_t kLongestCode = 4;

// The widest of `chars` in `font`; 0 when there is none.
char Widest(const QFontMetrics& font, const std::string& chars) {
  char widest = 0;
  for (char ch : chars) {
    if (!widest || font.horizontalAdvance(QChar(ch)) > font.horizontalAdvance(QChar(widest))) widest = ch;
  }
  return widest;
}

// `shape` with each 9 in the widest digit.
std::string InWidestDigits(const QFontMetrics& font, std::string shape) {
  const char digit = Widest(font, "0123456789");
  for (char& ch : shape) {
    if (ch == '9') ch = digit;
  }
  return shape;
}

}  // namespace screenlayout_cpp

std::string LongestCellText(const shell::TXGrid* g, int col) {
  using namespace screenlayout_cpp;
  const TXGridColumn& c = g->Column(col);
  const QFontMetrics font(g->font());
  std::vector<std::string> picks = c.pickList;
  if (g->OnPicklistDropdown) g->OnPicklistDropdown(col, 1, picks);
  if (!picks.empty()) {
    std::string longest;
    for (std::string entry : picks) {
      if (c.maxLength > 0 && entry.size() > static_cast<std::size_t>(c.maxLength)) entry.resize(static_cast<std::size_t>(c.maxLength));
      if (font.horizontalAdvance(QString::fromLatin1(entry)) > font.horizontalAdvance(QString::fromLatin1(longest)))
        longest = entry;
    }
    return longest;
  }
  const std::size_t length = static_cast<std::size_t>(std::max(c.maxLength, 0));
  switch (c.kind) {
    case GridColumnKind::Date:
      return InWidestDigits(font, "99/99/9999");
    case GridColumnKind::ABN:
      return InWidestDigits(font, "99 999 999 999");
    case GridColumnKind::TFN:
      return InWidestDigits(font, "999 999 999");
    case GridColumnKind::Number: {
      if (c.minValue != c.maxValue) {
        std::string bound;
        for (Extended v : {c.minValue, c.maxValue}) {
          const std::string text = FloatToFixedStr(0, c.decimals, v);
          if (text.size() > bound.size()) bound = text;
        }
        return InWidestDigits(font, bound);
      }
      if (length == 0) return {};
      // The whole dollars of an amount, up to the largest the return's boxes take.
      const std::size_t decimals = static_cast<std::size_t>(c.decimals);
      const std::size_t whole = std::min(decimals > 0 && length > decimals + 1 ? length - decimals - 1 : length, kLargestWholeDigits);
      std::string shape = CharAllowed(c.allowed, '-') ? "-" : "";
      shape += std::string(whole, '9');
      if (decimals > 0) shape += "." + std::string(decimals, '9');
      return InWidestDigits(font, shape);
    }
    default:
      break;
  }
  // A code fills its field in its widest letter; a name or a description is left to the
  // user, its length saying nothing of its width.
  if (length == 0 || length > kLongestCode) return {};
  std::string letters;
  for (int ch = 33; ch < 127; ++ch) {
    if (c.hasCharSet && !CharAllowed(c.allowed, static_cast<char>(ch))) continue;
    if (c.letterCase == 1 && std::islower(ch)) continue;
    if (c.letterCase == 2 && std::isupper(ch)) continue;
    if (std::isalpha(ch)) letters += static_cast<char>(ch);
  }
  if (letters.empty()) {
    for (int ch = 33; ch < 127; ++ch)
      if (!c.hasCharSet || CharAllowed(c.allowed, static_cast<char>(ch))) letters += static_cast<char>(ch);
  }
  return std::string(length, Widest(font, letters));
}

void FillWithLongestValues(shell::TXGrid* g) {
  const QSignalBlocker hold(g);
  int row = 1;
  while (row <= g->rowCount() && !g->IsRowEmpty(row)) ++row;
  for (int c = 0; c < g->columnCount(); ++c) {
    if (g->isColumnHidden(c) || g->columnWidth(c) <= 0) continue;
    const std::string text = LongestCellText(g, c);
    if (!text.empty()) g->SetCell(c, row, text);
  }
}

std::vector<std::string> TabOrderFrom(const shell::TChildForm* screen, QWidget* first) {
  first->setFocus();
  std::vector<std::string> order = {first->objectName().toStdString()};
  for (int guard = 0; guard < 200; ++guard) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QWidget* f = QApplication::focusWidget();
    if (!f || !screen->isAncestorOf(f)) break;
    order.push_back(f->objectName().toStdString());
  }
  return order;
}

}  // namespace ovix::testing
