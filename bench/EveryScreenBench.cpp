// The screen cycle of every screen the program has built, one benchmark per screen
// number ("EveryScreen/1302"), in the main window as the interview shows it: beside the
// navigator and the estimate frame, which are refreshed (recompute, estimate and the
// check passes) on every screen that shows them.
#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/MainForm.h"
#include "shell/ScreenCatalogue.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/StartupSettings.h"

namespace everyscreenbench_cpp {

using namespace ovix;
using namespace ovix::shell;

// One main window for all the screens, made on first use (after the application object).
TMainForm* Program() {
  static TMainForm* main = [] {
    InitTextVariables();
    auto* m = new TMainForm({});
    m->show();
    FrameWnd->show();
    FrameWnd->SetSetupComplete(true);
    // A return with a taxpayer, so that the screens and the checks have something to read.
    SetFieldStr(1, "123456782");
    SetFieldStr(6, "MR");
    SetFieldStr(7, "CITIZEN");
    SetFieldStr(8, "JOHN");
    SetFieldStr(27, "01/01/1970");
    SetFieldVal(394, 52000);
    SetFieldVal(1347, 11000);
    return m;
  }();
  return main;
}

void Settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::sendPostedEvents();
}

void CycleScreen(benchmark::State& state, int id) {
  Program();
  // The screen before may refuse to be left (its answers are not complete): it is left
  // without its check, as a jump of the help desk's tools leaves it.
  LeaveCheckHandler = nullptr;
  GotoScreenId(id);
  Settle();
  // A screen that moves on by itself is measured where it lands.
  state.SetLabel(CurrentScreen ? CurrentScreen->ClassName + " shown as " + std::to_string(InterviewScreenId) : "none");
  for (auto _ : state) {
    GotoScreenId(id);
    Settle();
  }
}

}  // namespace everyscreenbench_cpp

// Called by main once the program's screens can be registered.
void RegisterEveryScreenBenchmarks(double minTime) {
  using namespace everyscreenbench_cpp;
  RegisterAllScreens();
  for (const CatalogueEntry& e : CatalogueEntries()) {
    // Entries that choose their class when the screen is made are measured by what they
    // choose when the benchmark runs.
    if (*e.className && !IsScreenClassRegistered(e.className)) continue;
    benchmark::RegisterBenchmark(("EveryScreen/" + std::to_string(e.id)).c_str(), CycleScreen, e.id)
        ->Unit(benchmark::kMillisecond)
        ->MinTime(minTime);
  }
}
