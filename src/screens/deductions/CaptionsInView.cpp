#include "screens/deductions/CaptionsInView.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <climits>
#include <utility>

#include "platform/qt/QtText.h"
#include "shell/KernelHooks.h"

namespace ovix::shell {

TCaptionsInView::TCaptionsInView(QScrollArea* area, QWidget* page)
    : area_(area), page_(page), allNow_(ScreenReaderMode() || QAccessible::isActive()) {
  QObject::connect(area_->verticalScrollBar(), &QScrollBar::valueChanged, this,
                   [this](int top) { MakeIn(top, ViewBottom(top)); });
  area_->viewport()->installEventFilter(this);
  QAccessible::installActivationObserver(this);
}

TCaptionsInView::~TCaptionsInView() { QAccessible::removeActivationObserver(this); }

void TCaptionsInView::Add(const QString& text, const QRect& rect, bool wordWrap,
                          std::function<void(QLabel*)> made) {
  captions_.push_back({text, rect, wordWrap, std::move(made)});
  // Until the form shows, its view is at most the area's height, from the top.
  if (allNow_ || rect.top() < area_->height()) Make(captions_.back());
}

int TCaptionsInView::ViewBottom(int top) const { return top + area_->viewport()->height(); }

void TCaptionsInView::MakeIn(int top, int bottom) {
  for (Caption& c : captions_) {
    if (!c.made && c.rect.bottom() >= top && c.rect.top() < bottom) Make(c);
  }
}

void TCaptionsInView::Make(Caption& c) {
  auto* l = new QLabel(platform::qt::ToQt(ExpandTextVariables(platform::qt::FromQt(c.text))), page_);
  if (c.wordWrap) l->setWordWrap(true);
  if (c.finish) c.finish(l);
  l->setGeometry(c.rect);
  if (page_->isVisible()) l->show();
  c.made = true;
}

bool TCaptionsInView::eventFilter(QObject* watched, QEvent* e) {
  if (watched == area_->viewport() && e->type() == QEvent::Resize) {
    const int top = area_->verticalScrollBar()->value();
    MakeIn(top, ViewBottom(top));
  }
  return false;
}

void TCaptionsInView::accessibilityActiveChanged(bool active) {
  if (active) MakeIn(INT_MIN, INT_MAX);
}

}  // namespace ovix::shell
