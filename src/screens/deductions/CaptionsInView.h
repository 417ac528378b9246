#pragma once
// The captions, and other parts, of a long scrolled form, made as their rows come into view:
// the form makes what the user can see, and each other part once the form is scrolled to it,
// its view grows to take it in, or the focus comes within a view's height of it. While a
// screen reader may read the form every part is made at once, in the order of the form.
// Whenever a part or caption is made, its widgets take the place among the page's widgets
// that they would have had if everything had been made at once, so that a screen reader
// turned on while the form shows reads it in the order of the form.
#include <QAccessible>
#include <QHash>
#include <QObject>
#include <QRect>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class QScrollArea;
class QWidget;

namespace ovix::shell {

class TCaptionsInView : public QObject, public QAccessible::ActivationObserver {
 public:
  // `page` is the widget `area` scrolls (it may be given to the area later).
  TCaptionsInView(QScrollArea* area, QWidget* page);
  ~TCaptionsInView() override;
  TCaptionsInView(const TCaptionsInView&) = delete;
  TCaptionsInView& operator=(const TCaptionsInView&) = delete;

  // A caption at `rect` of the page: made now when it is in view (or a reader may read
  // the form), else when it comes into view. `made` finishes it (its name, its font).
  void Add(const QString& text, const QRect& rect, bool wordWrap, std::function<void(QLabel*)> made = {});

  // A part covering the rows [top, bottom) of the page: `make` makes it, once, when it first
  // reaches into the view (at once when it does already), or when MakePart asks for it.
  // Parts are made in the order they were added. Returns the part's number.
  std::size_t AddPart(int top, int bottom, std::function<void()> make);
  bool PartMade(std::size_t part) const { return parts_.at(part).made; }
  void MakePart(std::size_t part);
  // Makes every caption and part not made yet.
  void MakeAll();
  // From now on a part made takes its place in the tab order: its focus stops (the widgets
  // it adds to the page, and theirs, that take the focus) follow the last stop of the
  // nearest part above it that is made, or `first` while none is. Parts made until now were
  // made in the order of the form, which their stops keep.
  void OrderTabsAfter(QWidget* first) { tabAnchor_ = first; }

  bool eventFilter(QObject* watched, QEvent* e) override;
  void accessibilityActiveChanged(bool active) override;

 private:
  // Where a child of the page stands in the order everything made at once would give: the
  // number of what made it (the form itself, between parts and captions, or a part, or a
  // caption), then its number among what that made.
  using Place = std::uint64_t;
  static Place PlaceOf(std::uint32_t maker, std::uint32_t within) { return (Place{maker} << 32) | within; }
  struct Caption {
    QString text;
    QRect rect;
    bool wordWrap;
    std::function<void(QLabel*)> finish;
    Place place;
    bool made = false;
  };
  struct Part {
    int top, bottom;
    std::function<void()> make;
    std::uint32_t maker;
    std::uint32_t within = 0;  // the children it made, and the captions added while it was made
    bool made = false;
    std::vector<QWidget*> stops;  // the widgets it made that take the focus, in order
  };
  // Makes the captions and parts not made yet that reach into the rows [top, bottom) of
  // the page.
  void MakeIn(int top, int bottom);
  void Make(Caption& c);
  int ViewBottom(int top) const;
  // Whether the rows [top, bottom] reach into the view (before the form shows, its view is
  // at most the area's height from where it is scrolled to).
  bool InView(int top, int bottom) const;
  void FocusChanged(QWidget* now);
  void PlaceInTabOrder(std::size_t part);
  // The place of what is added now: within the part being made, or after all before it.
  Place NextPlace();
  // Moves the children made later than their places to them.
  void PutInPlace();

  QScrollArea* area_;
  QWidget* page_;
  bool allNow_;
  std::vector<Caption> captions_;
  std::vector<Part> parts_;
  QWidget* tabAnchor_ = nullptr;
  QHash<QObject*, Place> places_;  // of the page's children made since this was
  std::uint32_t makers_ = 0;
  std::size_t making_ = SIZE_MAX;    // the part being made, if any
  const Place* placing_ = nullptr;  // the place of the caption being made
  Place lastPlace_ = 0;             // the furthest place of a child yet
  std::vector<QObject*> late_;      // children made before the furthest place
  int depth_ = 0;                   // parts being made within one another
};

}  // namespace ovix::shell
