#pragma once
// What a person sees of a widget: the pixels its window last drew there, not a picture drawn
// afresh for the test. A widget that was not drawn again after a change still shows, on the
// screen, what it drew before.
#include <QImage>
#include <QPixmap>
#include <QRect>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace ovix::testing {

// `area` of `widget` (the whole widget when null) as its window shows it now.
inline QImage ShownOnScreen(const QWidget* widget, QRect area = {}) {
  if (area.isNull()) area = widget->rect();
  const QWidget* window = widget->window();
  QScreen* screen = window->screen();
  if (!screen) return {};
  const QPoint at = widget->mapTo(window, area.topLeft());
  return screen->grabWindow(window->winId(), at.x(), at.y(), area.width(), area.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// The same area drawn afresh from what the widget holds now.
inline QImage DrawnAfresh(QWidget* widget, QRect area = {}) {
  if (area.isNull()) area = widget->rect();
  return widget->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// Whether the screen comes to show `widget` as it would be drawn now, once the window has
// drawn what is pending (waited for, however busy the machine).
inline bool ComesToShowWhatItHolds(QWidget* widget, int timeoutMs = 5000) {
  return QTest::qWaitFor([widget] { return ShownOnScreen(widget) == DrawnAfresh(widget); }, timeoutMs);
}

}  // namespace ovix::testing
