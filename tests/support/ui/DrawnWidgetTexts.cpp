/*
 * Reads what a widget paints by rendering it into a paint device whose engine records text instead
 * of drawing it. QPainter takes size and resolution from the device, then hands the engine state
 * changes and text items, and the engine maps each text by the latest transform. The list checks
 * build on this: for each row they scroll, repaint the viewport, pick out that row's texts, then
 * compare the accessible name and the tooltip with the path.
 */
#include "support/ui/DrawnWidgetTexts.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QHelpEvent>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QScrollBar>
#include <QTextItem>
#include <QToolTip>
#include <filesystem>
#include <set>

#include "shell/DormantAccessibility.h"

namespace ovix::testing {

namespace drawnwidgettexts_cpp {

// A paint engine that keeps the texts drawn on it and draws nothing.
class TextKeeper final : public QPaintEngine {
 public:
  // With all features claimed, QPainter emulates nothing itself, so transforms are left to this
  // engine.
  TextKeeper() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& state) override {
    // The transform is kept between updates, since the state carries a new one only when its dirty
    // flag is set.
    if (state.state() & QPaintEngine::DirtyTransform) transform_ = state.transform();
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
  void drawTextItem(const QPointF& p, const QTextItem& item) override { texts.push_back({item.text(), transform_.map(p)}); }
  Type type() const override { return QPaintEngine::User; }
  std::vector<WidgetText> texts;

 private:
  QTransform transform_;
};

// A device as large as the widget, at the screen's resolution, painted through TextKeeper.
class TextDevice final : public QPaintDevice {
 public:
  explicit TextDevice(const QWidget* w) : size_(w->size()), dpiX_(w->logicalDpiX()), dpiY_(w->logicalDpiY()) {}
  QPaintEngine* paintEngine() const override { return &engine; }
  // Mutable because paintEngine() is const but must hand out a pointer through which painting
  // changes the engine.
  mutable TextKeeper engine;

 protected:
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return size_.width();
      case PdmHeight: return size_.height();
      // Pixels to whole millimetres, 25.4 to the inch: 960 pixels at 96 dpi give 960 * 254 / 960 =
      // 254.
      case PdmWidthMM: return size_.width() * 254 / (10 * dpiX_);
      case PdmHeightMM: return size_.height() * 254 / (10 * dpiY_);
      case PdmDpiX:
      case PdmPhysicalDpiX: return dpiX_;
      case PdmDpiY:
      case PdmPhysicalDpiY: return dpiY_;
      case PdmDepth: return 32;
      case PdmNumColors: return 0x7fffffff;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
  }

 private:
  QSize size_;
  int dpiX_, dpiY_;
};

std::string Std(const QString& s) { return s.toStdString(); }

}  // namespace drawnwidgettexts_cpp

std::vector<WidgetText> TextsDrawnBy(QWidget* widget) {
  drawnwidgettexts_cpp::TextDevice device(widget);
  widget->render(&device);
  return device.engine.texts;
}

std::vector<std::string> FileListProblems(QAbstractItemView* list, const std::vector<std::string>& paths) {
  using drawnwidgettexts_cpp::Std;
  std::vector<std::string> faults;
  QAbstractItemModel* model = list->model();
  if (model->rowCount() != static_cast<int>(paths.size())) {
    faults.push_back("the list holds " + std::to_string(model->rowCount()) + " entries, not " +
                     std::to_string(paths.size()));
    // The loop below takes paths[row] for each row of the model, so it must not run on unequal
    // counts.
    return faults;
  }
  if (list->horizontalScrollBar()->maximum() > 0) faults.push_back("the list scrolls to the side");
  // A screen reader listens while the list is read.
  const bool listening = shell::AssistiveTechnologyListening();
  shell::SetAssistiveTechnologyListening(true);
  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(list);
  std::set<std::string> drawn;
  for (int row = 0; row < model->rowCount(); ++row) {
    const std::string& path = paths[static_cast<std::size_t>(row)];
    const std::string name = std::filesystem::path(path).filename().string();
    const QModelIndex index = model->index(row, 0);
    // Scrolling comes before visualRect(), whose answer is in viewport coordinates and changes
    // with the scroll position.
    list->scrollTo(index);
    const QRect place = list->visualRect(index);
    // What the entry's row draws.
    std::string shown;
    // Baselines belong to one row only: a row with top 20 and height 18 has bottom() 37 and takes
    // y above 20 up to 38, while the next row, with top 38, takes only y above 38.
    for (const WidgetText& t : TextsDrawnBy(list->viewport()))
      if (t.at.y() > place.top() && t.at.y() <= place.bottom() + 1) shown += Std(t.text);
    // rfind() from position 0 can match only at the start, so a name shortened in the drawing
    // fails here.
    if (shown.rfind(name, 0) != 0) faults.push_back("\"" + path + "\" is drawn as \"" + shown + "\", not from its name");
    if (!drawn.insert(shown).second) faults.push_back("\"" + path + "\" is drawn as another entry is: \"" + shown + "\"");
    if (place.right() >= list->viewport()->width()) faults.push_back("\"" + path + "\" runs past the list's side");
    // What a screen reader reads for it.
    QAccessibleTableInterface* table = reader ? reader->tableInterface() : nullptr;
    QAccessibleInterface* entry = table ? table->cellAt(row, 0) : nullptr;
    // Without a table interface or a cell the name read stays empty, which is reported as a
    // mismatch for any path that isn't empty.
    const std::string read = entry ? Std(entry->text(QAccessible::Name)) : std::string();
    if (read != path) faults.push_back("\"" + path + "\" is read as \"" + read + "\"");
    // Its tooltip, as the mouse rests on it.
    QHelpEvent rest(QEvent::ToolTip, place.center(), list->viewport()->mapToGlobal(place.center()));
    // sendEvent() returns once the event is handled, so the tooltip can be checked straight after
    // it.
    QApplication::sendEvent(list->viewport(), &rest);
    if (!QToolTip::isVisible() || Std(QToolTip::text()) != path)
      faults.push_back("\"" + path + "\" has the tooltip \"" + (QToolTip::isVisible() ? Std(QToolTip::text()) : "") + "\"");
    QToolTip::hideText();
  }
  // Puts back the listening state found at the start; the early return above leaves before it is
  // changed.
  shell::SetAssistiveTechnologyListening(listening);
  return faults;
}

}  // namespace ovix::testing
