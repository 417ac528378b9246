#include <QAccessible>
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "shell/ChildForm.h"
#include "shell/DormantAccessibility.h"
#include "shell/FrameWnd.h"
#include "shell/MainForm.h"
#include "shell/OwnWidgets.h"
#include "shell/ScreenCatalogue.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/StartupSettings.h"
#include "support/ui/ScreenReaderWatch.h"

namespace interviewcyclebench_cpp {

using namespace ovix;
using namespace ovix::shell;

// Shows a screen as Next and Prev do: the screen asked for, and the events that posts run.
// (Not inlined, so that a profiler can count the instructions of the screen changes alone.)
[[gnu::noinline]] void ShowScreen(int id) {
  GotoScreenId(id);
  QCoreApplication::sendPostedEvents();
}

// Runs `cycle` on the interest item's screens in a main window made for it (the program's own
// screens, which main registers), from the table of accounts (1302) shown first. `prepare`
// sets the return up in the window before.
void OnInterestScreens(benchmark::State& state, const std::function<void()>& prepare,
                       const std::function<void()>& cycle) {
  InitTextVariables();
  auto* main = new TMainForm({});
  main->show();
  FrameWnd->show();
  if (prepare) prepare();
  ShowScreen(1302);
  // The table as it shows: the rows of the return's table, and the empty row for a new one.
  const TXGrid* table = CurrentScreen ? ChildOfType<TXGrid>(CurrentScreen, QStringLiteral("XGrid1")) : nullptr;
  state.SetLabel(table ? std::to_string(table->rowCount()) + " rows shown" : "no table shown");
  for (auto _ : state) cycle();
  delete main;
}

// The interview moving back and forth between two screens of the interest item (1302, the
// table of accounts, and 1303): one screen change an iteration.
void ScreenCycle(benchmark::State& state) {
  int next = 1303;
  OnInterestScreens(state, {}, [&next] {
    ShowScreen(next);
    next = next == 1303 ? 1302 : 1303;
  });
}
BENCHMARK(ScreenCycle)->Unit(benchmark::kMillisecond);

// A table screen of 1,000 interest accounts left with Next and shown again with Prev (an
// iteration), in the screen reader's mode, with the platform's accessibility on as a screen
// reader's bridge turns it on (bridge:1) or off (bridge:0): what the screen and its table tell
// a reader is worked out as it shows.
void TableScreenCycle(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const bool bridge = state.range(1) != 0;
  VisionImpairedMode = true;
  testing::ConnectScreenReader(bridge);
  if (QAccessible::isActive() != bridge || AssistiveTechnologyListening() != bridge) {
    state.SkipWithError("the platform's accessibility did not follow");
  } else {
    const auto prepare = [rows] {
      auto accounts = std::make_unique<StringList>();
      for (int r = 1; r <= rows; ++r) {
        for (const std::string& cell : {"Savings account " + std::to_string(r), std::to_string(100 + r % 900) + ".25",
                                        std::string("10.00"), std::string("N"), std::string("N/A"), std::string("N/A"),
                                        std::string("N/A"), std::string("3")})
          accounts->push_back(cell);
      }
      SetFieldLst(409, std::move(accounts));
    };
    OnInterestScreens(state, prepare, [] {
      ShowScreen(1303);
      ShowScreen(1302);
    });
  }
  testing::ConnectScreenReader(false);
  VisionImpairedMode = false;
  ClearField(409);
}
BENCHMARK(TableScreenCycle)
    ->ArgNames({"rows", "bridge"})
    ->Args({1000, 1})
    ->Args({1000, 0})
    ->Unit(benchmark::kMillisecond);

}  // namespace interviewcyclebench_cpp
