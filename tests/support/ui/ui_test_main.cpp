// Test main of the UI tests: listing the tests (ctest's discovery) needs no display;
// a real run creates the application object on the offscreen platform unless told otherwise.
#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

#include "platform/qt/LayoutFonts.h"
#include "shell/DormantAccessibility.h"
#include "shell/QuietAbortApplication.h"
#include "shell/ScreenAccessibility.h"
#include "shell/StylePictures.h"
#include "support/SavedKindsWatch.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // The program's own application object: what an event handler raises is dealt with as in
  // the program.
  ovix::shell::TQuietAbortApplication app(argc, argv);
  // The fonts and the style the program sets up at its start.
  if (const auto missing = ovix::platform::qt::InstallLayoutFonts(); !missing.empty()) {
    std::fprintf(stderr, "The fonts the layouts are drawn in are missing:");
    for (const std::string& family : missing) std::fprintf(stderr, " %s;", family.c_str());
    std::fprintf(stderr, " install the package %s.\n", ovix::platform::qt::LayoutFontsPackage);
  }
  ovix::shell::InstallStylePictures();
  ovix::shell::InstallScreenAccessibility();
  ovix::shell::InstallDormantAccessibility();
  ovix::testing::WatchSavedKinds();
  return RUN_ALL_TESTS();
}
