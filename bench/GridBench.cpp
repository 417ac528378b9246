// The question screens' table grid: building one as a screen does (columns from Display
// lines, a totals strip, rows set) and painting it with its header, scroll bars and strip.
#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "shell/ChildForm.h"
#include "shell/XGrid.h"

namespace gridbench_cpp {

using namespace ovix::shell;

// Eight columns as a pool table has them: a text column, a drop-down of categories, a
// percentage, then amount columns, some read-only and totalled.
const std::vector<std::string>& Display() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> l = {"Item description\r(two title lines)|2|0|30|0|F|F|0|||||-1|0|F|F|",
                                  "Kind|2|0|1|0|F|T|0|1..3|||3|1|3|1 - First|2 - Second|3 - Third|F|F|",
                                  "Share %|2|1|6||F|F|2|F|0|100||-1|0|T|F|"};
    for (int c = 1; c <= 5; ++c) {
      const bool readOnly = c % 2 == 0;
      l.push_back("Amount " + std::to_string(c) + "|2|1|8|0|" + (readOnly ? "T" : "F") + "|F||F||||-1|0|F|F|");
    }
    return l;
  }();
  return lines;
}

TXGrid* BuildGrid(TChildForm* host) {
  TScreenBuilder b(host);
  TXGrid* g = b.grid(747, 8, Display(), 605, 190, true);
  g->TitleLines = 3;
  g->setRowCount(8);
  return g;
}

// A shown screen to build into.
std::unique_ptr<TChildForm> Host() {
  auto host = std::make_unique<TChildForm>();
  host->resize(TChildForm::DesignWidth, TChildForm::DesignHeight);
  host->show();
  return host;
}

void GridCreate(benchmark::State& state) {
  auto host = Host();
  for (auto _ : state) {
    TXGrid* g = BuildGrid(host.get());
    g->show();
    delete g->Totals();
    delete g;
  }
}

void GridPaint(benchmark::State& state) {
  auto host = Host();
  TXGrid* g = BuildGrid(host.get());
  g->SetCell(0, 1, "Opening pool balance");
  g->SetCell(3, 1, "1200");
  g->show();
  QImage image(host->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    QPainter p(&image);
    host->render(&p);
  }
}

}  // namespace gridbench_cpp

BENCHMARK(gridbench_cpp::GridCreate)->Unit(benchmark::kMicrosecond);
BENCHMARK(gridbench_cpp::GridPaint)->Unit(benchmark::kMicrosecond);
