#include "screens/deductions/CaptionsInView.h"

#include <QApplication>
#include <QChildEvent>
#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <climits>
#include <utility>

#include "platform/qt/QtText.h"
#include "shell/DormantAccessibility.h"
#include "shell/KernelHooks.h"

namespace ovix::shell {

TCaptionsInView::TCaptionsInView(QScrollArea* area, QWidget* page)
    : area_(area),
      page_(page),
      allNow_(ScreenReaderMode() || QAccessible::isActive() || AssistiveTechnologyListening()) {
  QObject::connect(area_->verticalScrollBar(), &QScrollBar::valueChanged, this,
                   [this](int top) { MakeIn(top, ViewBottom(top)); });
  area_->viewport()->installEventFilter(this);
  page_->installEventFilter(this);
  QAccessible::installActivationObserver(this);
  QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

TCaptionsInView::~TCaptionsInView() { QAccessible::removeActivationObserver(this); }

void TCaptionsInView::Add(const QString& text, const QRect& rect, bool wordWrap,
                          std::function<void(QLabel*)> made) {
  captions_.push_back({text, rect, wordWrap, std::move(made), NextPlace()});
  if (allNow_ || InView(rect.top(), rect.bottom())) Make(captions_.back());
}

std::size_t TCaptionsInView::AddPart(int top, int bottom, std::function<void()> make) {
  parts_.push_back({top, bottom, std::move(make), ++makers_, 0, false, {}});
  const std::size_t part = parts_.size() - 1;
  if (allNow_ || InView(top, bottom - 1)) MakePart(part);
  return part;
}

void TCaptionsInView::MakePart(std::size_t part) {
  Part& p = parts_.at(part);
  if (p.made) return;
  p.made = true;  // before it is made: making it may move the focus or the view
  const qsizetype firstChild = page_->children().size();
  const std::size_t outer = making_;
  making_ = part;
  ++depth_;
  p.make();  // (it may add parts: `p` is not used after it)
  --depth_;
  making_ = outer;
  const QObjectList& children = page_->children();
  for (qsizetype i = firstChild; i < children.size(); ++i) {
    auto* w = qobject_cast<QWidget*>(children[i]);
    if (!w) continue;
    QList<QWidget*> inner = w->findChildren<QWidget*>();
    inner.prepend(w);
    for (QWidget* stop : inner) {
      if (stop->focusPolicy() != Qt::NoFocus) parts_[part].stops.push_back(stop);
    }
  }
  if (tabAnchor_) PlaceInTabOrder(part);
  PutInPlace();
}

void TCaptionsInView::PlaceInTabOrder(std::size_t part) {
  QWidget* before = tabAnchor_;
  for (std::size_t i = part; i-- > 0;) {
    if (parts_[i].made && !parts_[i].stops.empty()) {
      before = parts_[i].stops.back();
      break;
    }
  }
  for (QWidget* stop : parts_[part].stops) {
    QWidget::setTabOrder(before, stop);
    before = stop;
  }
}

void TCaptionsInView::MakeAll() { MakeIn(INT_MIN, INT_MAX); }

bool TCaptionsInView::InView(int top, int bottom) const {
  const int from = area_->verticalScrollBar()->value();
  return bottom >= from && top < from + std::max(area_->height(), area_->viewport()->height());
}

int TCaptionsInView::ViewBottom(int top) const { return top + area_->viewport()->height(); }

void TCaptionsInView::MakeIn(int top, int bottom) {
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    if (!parts_[i].made && parts_[i].bottom > top && parts_[i].top < bottom) MakePart(i);
  }
  // By number: making a part adds its captions.
  for (std::size_t i = 0; i < captions_.size(); ++i) {
    if (!captions_[i].made && captions_[i].rect.bottom() >= top && captions_[i].rect.top() < bottom) Make(captions_[i]);
  }
}

// The focus on the page makes what lies within a view's height below it, so that Tab finds
// the next control made and in its place.
void TCaptionsInView::FocusChanged(QWidget* now) {
  if (!now || !page_->isAncestorOf(now)) return;
  const int top = now->mapTo(page_, QPoint(0, 0)).y();
  MakeIn(top, top + now->height() + area_->viewport()->height());
}

void TCaptionsInView::Make(Caption& c) {
  c.made = true;
  const Place* outer = placing_;
  placing_ = &c.place;
  auto* l = new QLabel(platform::qt::ToQt(ExpandTextVariables(platform::qt::FromQt(c.text))), page_);
  placing_ = outer;
  if (c.wordWrap) l->setWordWrap(true);
  if (c.finish) c.finish(l);
  l->setGeometry(c.rect);
  if (page_->isVisible()) l->show();
  PutInPlace();
}

TCaptionsInView::Place TCaptionsInView::NextPlace() {
  if (making_ < parts_.size()) {
    Part& p = parts_[making_];
    return PlaceOf(p.maker, ++p.within);
  }
  return PlaceOf(++makers_, 0);
}

void TCaptionsInView::PutInPlace() {
  if (depth_ > 0) return;  // the outermost making does it, once what it made is whole
  std::vector<QObject*> late = std::exchange(late_, {});
  // The furthest first: each then goes before a sibling that is already in its place.
  std::sort(late.begin(), late.end(), [this](QObject* a, QObject* b) { return places_.value(a) > places_.value(b); });
  for (QObject* o : late) {
    if (!page_->children().contains(o)) continue;  // deleted, or moved elsewhere
    auto* w = qobject_cast<QWidget*>(o);
    if (!w) continue;
    const Place place = places_.value(w);
    // It goes before the sibling whose place follows its own most closely.
    QWidget* next = nullptr;
    Place nextPlace = 0;
    for (QObject* sibling : page_->children()) {
      auto* s = qobject_cast<QWidget*>(sibling);
      if (!s || s == w) continue;
      const Place at = places_.value(s);
      if (at > place && (!next || at < nextPlace)) {
        next = s;
        nextPlace = at;
      }
    }
    if (next) w->stackUnder(next);
  }
}

bool TCaptionsInView::eventFilter(QObject* watched, QEvent* e) {
  if (watched == page_ && e->type() == QEvent::ChildAdded) {
    // A child made after everything there is (as when all is made at once) stays last;
    // one made later than its place is moved there once it is whole.
    QObject* child = static_cast<QChildEvent*>(e)->child();
    const Place place = placing_ ? *placing_ : NextPlace();
    places_.insert(child, place);
    if (place < lastPlace_) late_.push_back(child);
    else lastPlace_ = place;
    return false;
  }
  if (watched == area_->viewport() && e->type() == QEvent::Resize) {
    const int top = area_->verticalScrollBar()->value();
    MakeIn(top, ViewBottom(top));
  }
  return false;
}

void TCaptionsInView::accessibilityActiveChanged(bool active) {
  if (active) MakeAll();
}

}  // namespace ovix::shell
