#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/MainForm.h"
#include "shell/ScreenCatalogue.h"
#include "store/FieldStore.h"
#include "store/StartupSettings.h"

namespace interviewcyclebench_cpp {

using namespace ovix;
using namespace ovix::shell;

// The interview moving back and forth between two screens of the interest item (1302 and
// 1303), as Next and Prev do; the program's own screens, which main registers.
void ScreenCycle(benchmark::State& state) {
  InitTextVariables();
  auto* main = new TMainForm({});
  main->show();
  FrameWnd->show();
  GotoScreenId(1302);
  QCoreApplication::sendPostedEvents();
  int next = 1303;
  for (auto _ : state) {
    GotoScreenId(next);
    QCoreApplication::sendPostedEvents();
    next = next == 1303 ? 1302 : 1303;
  }
  delete main;
}
BENCHMARK(ScreenCycle)->Unit(benchmark::kMillisecond);

}  // namespace interviewcyclebench_cpp
