// Benchmark main: some benchmarks build windows, so an application object exists
// (offscreen unless a platform is chosen).
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>

#include "platform/qt/LayoutFonts.h"
#include "shell/DormantAccessibility.h"
#include "shell/StylePictures.h"

// One benchmark for each screen of the program (EveryScreenBench.cpp).
void RegisterEveryScreenBenchmarks();

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  // The fonts and the style the program sets up at its start.
  ovix::platform::qt::InstallLayoutFonts();
  ovix::shell::InstallStylePictures();
  ovix::shell::InstallDormantAccessibility();
  RegisterEveryScreenBenchmarks();
  ::benchmark::Initialize(&argc, argv);
  if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ::benchmark::RunSpecifiedBenchmarks();
  ::benchmark::Shutdown();
  return 0;
}
