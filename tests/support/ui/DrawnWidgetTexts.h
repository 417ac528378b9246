#pragma once
// What a widget draws as it paints itself, as a person sees it: its texts, each with where it
// starts, taken from the painting itself (what the widget's style and delegates make of its
// data, shortened, as it is drawn). And the checks of a list of files that hold for any screen.
#include <QPointF>
#include <QString>
#include <string>
#include <vector>

class QAbstractItemView;
class QWidget;

namespace ovix::testing {

struct WidgetText {
  QString text;
  QPointF at;  // the start of its baseline, in the widget
};

// The texts `widget` (and its children) draws as it paints, in the order drawn.
std::vector<WidgetText> TextsDrawnBy(QWidget* widget);

// A list of files, as the user meets it: each entry drawn whole inside the list (no scroll
// to the side), beginning with its file name, no two entries drawn alike; the whole path of
// each entry is what a screen reader reads for it and its tooltip. `paths` are the entries'
// paths, in order. One line per fault; empty when the list is sound.
std::vector<std::string> FileListProblems(QAbstractItemView* list, const std::vector<std::string>& paths);

}  // namespace ovix::testing
