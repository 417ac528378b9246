#pragma once
// The marked-up text label of the screens: the question, its explanations, boxed notes,
// jumps to help topics, links to screens and web pages, values that the screen supplies.
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <memory>
#include <functional>
#include <string>
#include <vector>

#include "shell/TextMarkup.h"

namespace ovix::shell {

enum TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };

class TTextLbl : public QWidget {
 public:
  explicit TTextLbl(QWidget* parent = nullptr);
  ~TTextLbl() override;

  // Settings.
  const std::vector<std::string>& Text() const { return text_; }
  void SetText(const std::vector<std::string>& lines);
  void AddLine(const std::string& line);
  int LineSpacing() const { return state_.LineSpacing; }
  void SetLineSpacing(int v);
  int Section() const { return state_.Section; }
  int CurrentSection() const { return state_.CurrentSection; }
  void SetCurrentSection(int v);
  bool CalculateHeight() const { return calculateHeight_; }
  void SetCalculateHeight(bool v);
  int BottomMargin() const { return bottomMargin_; }
  void SetBottomMargin(int v);
  int ParentBottomMargin() const { return parentBottomMargin_; }
  void SetParentBottomMargin(int v);
  TTextLblKind Kind() const { return state_.Kind; }
  void SetKind(TTextLblKind k);
  TTextLabelMode Mode() const { return state_.mode; }
  void SetMode(TTextLabelMode m);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);
  void SetBevels(TBevelCut inner, TBevelCut outer, int width = 1);
  // How far the bevels reach in from each side: the text stands inside them.
  int BevelSize() const { return state_.bevelCount * state_.BevelWidth; }
  markup::FontState& Font() { return state_.Font; }
  void SetFont(const markup::FontState& f);
  void SetColor(std::uint32_t rgb);
  std::uint32_t Color() const { return color_; }
  void SetBoxed(bool v) { boxed_ = v; }

  // Events.
  std::function<void(TTextLbl*, int JumpID, const std::string& LinkURL)> OnJumpClick;
  std::function<void(TTextLbl*, int ScreenID)> OnScreenClick;
  // The text of a value tag ("<V27>"). The years 99998 and 99999 that it leaves empty are
  // last year and this one ("@LastYear", "@TaxYear"), on every label.
  std::function<void(TTextLbl*, int ScreenTagID, std::string& Tag)> OnScreenTag;
  std::function<void(TTextLbl*, int CheckTagID, bool& Pass)> OnCheckTag;
  std::function<void(TTextLbl*, int ColorTagID, std::uint32_t& TagColor)> OnColorTag;
  std::function<void(TTextLbl*, const std::string& aTag, markup::FontState& aFont)> OnFontTag;
  std::function<void(TTextLbl*, const std::string& aTag, TTextLblKind& aIconKind)> OnIconTag;

  // The areas and plain text of the last drawing pass.
  int JumpCount() const { return static_cast<int>(last_.jumps.size()); }
  const markup::TJump& GetJump(int i) const { return last_.jumps.at(static_cast<std::size_t>(i)); }
  int LinkCount() const { return static_cast<int>(last_.links.size()); }
  const markup::THLink& GetLink(int i) const { return last_.links.at(static_cast<std::size_t>(i)); }
  int ScreenLinkCount() const { return static_cast<int>(last_.screenLinks.size()); }
  const markup::TScreenLink& GetScreenLink(int i) const { return last_.screenLinks.at(static_cast<std::size_t>(i)); }
  std::string GetplainText() const { return markup::PlainText(last_.plainTextLines); }
  const std::vector<std::string>& plainTextLines() const { return last_.plainTextLines; }
  // The pieces of text the last drawing pass drew, and whether a pass has drawn any yet.
  const std::vector<markup::TDrawnSegment>& DrawnSegments() const { return last_.segments; }
  // Whether the last pass drew the label as it is set now (none drawn yet, or a setting
  // changed since, such as the section shown: the next paint lays it out again).
  bool LaidOut() const { return laidOut_ && !stale_; }
  // Whether the label draws any text (laid out first when it has not been).
  bool ShowsText();
  // Does what clicking a span of that kind and id does (a jump, a screen link or a web link).
  void FollowSpan(markup::HoverKind kind, int id);
  // Called after each layout pass of every label (what it draws may have changed): the
  // accessibility side installs it to tell a screen reader of a change.
  static void SetLaidOutHook(std::function<void(TTextLbl*)> hook);

  // The links of the text take the focus one after the other: Tab moves on from one to the
  // next (past the last to the next control), Enter or the space bar follows the one that
  // has the focus, which is framed. Outside the screen reader's mode the label itself is a
  // stop of Tab only while its text holds a link (`SetLinksTakeTab`); in it, the label is a
  // stop of its own (read first) and its links follow it.
  void SetLinksTakeTab(bool on);
  // The span of `markup::DrawnSpans` that has the focus, or -1 (none, or the label itself).
  int FocusedSpan() const { return hasFocus() ? focusSpan_ : -1; }
  // Called when a span of a label takes the focus, or the label itself again from one of its
  // links (span -1): the accessibility side tells a screen reader of it.
  static void SetSpanFocusHook(std::function<void(TTextLbl*, int span)> hook);

  // Lays the text out now (as a paint does), so areas and plain text are current.
  void Relayout();
  // The screen was loaded: remember the font size and colour for "<.>" and "<c>".
  void RememberDesign();
  // The screen was scaled by num/den.
  void SetScale(int num, int den);

  // The text lines every pass starts from (a review label puts back its notice here).
  virtual void InitDefaults(std::vector<std::string>& lines) {}

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void leaveEvent(QEvent*) override;
  void focusInEvent(QFocusEvent*) override;
  void focusOutEvent(QFocusEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  bool focusNextPrevChild(bool next) override;

  std::vector<std::string> text_;

 private:
  // Paints on the device; without one, lays the text out only (areas and height).
  void PaintOn(QPaintDevice* device, bool onScreen);
  markup::Handlers MakeHandlers();
  void AfterLayout(int y);
  struct PaintLook;
  struct Layout;
  class LayoutCache;
  static LayoutCache& Layouts();
  class PictureCache;
  static PictureCache& Pictures();
  void Paint(QPaintDevice* device, bool onScreen, PaintLook look);
  void DrawLook(QPainter& p, const PaintLook& look, bool focusRect);

  markup::LabelState state_;
  markup::PassResult last_;
  bool calculateHeight_ = false;
  int bottomMargin_ = 3;
  int parentBottomMargin_ = -1;
  bool transparent_ = false;
  bool boxed_ = false;
  TBevelCut bevelInner_ = bvNone;
  TBevelCut bevelOuter_ = bvNone;
  std::uint32_t color_ = 0xF0F0F0;
  bool inLayout_ = false;
  bool laidOut_ = false;
  bool stale_ = false;
  bool linksTakeTab_ = false;
  int focusSpan_ = -1;
  // The first span index Tab stops at: the label itself (-1) for a screen reader, unless its
  // text is nothing but one link (the label would say the link's words first).
  int FirstStop() const;
  // `entering`: the label takes the focus now (its link is told once the label's own focus was).
  void FocusSpan(int span, bool entering = false);
  void DrawSpanFocus(QPainter& p);
  // A standard label's picture and what it was made from.
  QImage picture_;
  std::shared_ptr<const PaintLook> look_;
  // The last layout and what it was made from: laid out again only when the text, the
  // settings, the size or an answer of the screen's handlers has changed (a layout another
  // label made from the same is found in a shared cache).
  std::shared_ptr<const Layout> layout_;
};

// The font a label draws a markup font in (sizes in points at 96 dots an inch).
QFont LabelFont(const markup::FontState& f);

// The marked-up labels among a widget's children (all of them, or only direct ones).
// Labels have no meta-object of their own, so they are found by their C++ type.
std::vector<TTextLbl*> FindTextLabels(const QWidget* root, bool directOnly = false);

// The notice shown on a screen whose imported or pre-filled data must be reviewed.
class TReviewLabel : public TTextLbl {
 public:
  explicit TReviewLabel(QWidget* parent = nullptr);
  void InitDefaults(std::vector<std::string>& lines) override;
};

}  // namespace ovix::shell
