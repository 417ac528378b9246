// Benchmark main: some benchmarks build windows, so an application object exists
// (offscreen unless a platform is chosen).
#include <QApplication>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string_view>

#include "platform/qt/LayoutFonts.h"
#include "shell/DormantAccessibility.h"
#include "shell/ScreenAccessibility.h"
#include "shell/StylePictures.h"

// One benchmark for each screen of the program (EveryScreenBench.cpp), each run for at
// least `minTime` seconds.
void RegisterEveryScreenBenchmarks(double minTime);

namespace main_cpp {

// The screens' own minimum time, unless a shorter one is asked for on the command line
// (--benchmark_min_time=<seconds>): a run asked to be short, as the suite's run of every
// benchmark once, is short for the screens too.
double ScreenMinTime(int argc, char** argv) {
  constexpr double screens = 0.05;
  constexpr std::string_view flag = "--benchmark_min_time=";
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg(argv[i]);
    if (!arg.starts_with(flag)) continue;
    const double asked = std::strtod(argv[i] + flag.size(), nullptr);
    if (asked > 0 && asked < screens) return asked;
  }
  return screens;
}

}  // namespace main_cpp

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  // The fonts, the style and the accessibility the program sets up at its start, in its order
  // (the placeholders after the program's own interfaces, so that they are asked first).
  ovix::platform::qt::InstallLayoutFonts();
  ovix::shell::InstallStylePictures();
  ovix::shell::InstallScreenAccessibility();
  ovix::shell::InstallDormantAccessibility();
  RegisterEveryScreenBenchmarks(main_cpp::ScreenMinTime(argc, argv));
  ::benchmark::Initialize(&argc, argv);
  if (::benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ::benchmark::RunSpecifiedBenchmarks();
  ::benchmark::Shutdown();
  return 0;
}
