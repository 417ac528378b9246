// Test main of the UI tests: listing the tests (ctest's discovery) needs no display;
// a real run creates the application object on the offscreen platform unless told otherwise.
#include <QApplication>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

#include "shell/DormantAccessibility.h"
#include "shell/ScreenAccessibility.h"
#include "shell/StylePictures.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  // The style the program sets up at its start.
  ovix::shell::InstallStylePictures();
  ovix::shell::InstallScreenAccessibility();
  ovix::shell::InstallDormantAccessibility();
  return RUN_ALL_TESTS();
}
