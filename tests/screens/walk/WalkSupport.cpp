/*
 * Sets up a new user's first run and walks it through a list of stretches. The screen checks throw
 * when the interview is elsewhere, and the walk turns that into a test failure and stops.
 */
#include "screens/walk/WalkSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "lodgment/VrxTestSupport.h"
#include "store/Dates.h"

namespace ovix::testing {

FirstRunSettings::FirstRunSettings() {
  settings.values["Files/ReturnFolder"] = Folder();
  // Nothing here creates this subfolder of the temporary folder, so there are no earlier returns
  // to find.
  settings.values["Rollover/SearchFolders"] = Folder() + "/none";
  settings.values["Import/DefaultImportFolder"] = Folder() + "/none";
}

FirstRunWalkTest::FirstRunWalkTest() : clock(dates::EncodeDate(2007, 8, 1)) {}

void FirstRunWalkTest::SetUp() {
  ASSERT_TRUE(firstRun.folder.isValid());
  // Reset here and again in TearDown, so writer state does not carry over between tests.
  lodgment::vrxtest::ResetWriterState();
  d.UseRealChecks();
}

void FirstRunWalkTest::TearDown() { lodgment::vrxtest::ResetWriterState(); }

void ExpectWalkScreen(const InterviewDriver& d, int screen) {
  // The screen's own number, or the position it is shown at (a screen shown in place of
  // another keeps the other's number).
  const int shown = d.Section() * 100 + d.SubScreen();
  // Either number will do: 5708 shown as section 57, subscreen 1 also passes for 5701.
  if (d.ScreenId() == screen || shown == screen) return;
  std::string what = "the walk expected screen " + std::to_string(screen) + ", not " + std::to_string(shown);
  const auto messages = d.Messages();
  if (!messages.empty()) what += " (last message: \"" + messages.back() + "\")";
  throw std::runtime_error(what);
}

void ExpectWalkSection(const InterviewDriver& d, int section) {
  if (d.Section() == section) return;
  // Reached only in another section, mainly to raise the same error; for section 57 it names 5701.
  ExpectWalkScreen(d, section * 100 + 1);
}

void Walk(InterviewDriver& d, std::initializer_list<WalkStretch> stretches) {
  int number = 0;
  for (WalkStretch stretch : stretches) {
    ++number;
    SCOPED_TRACE("stretch " + std::to_string(number) + " of the list, from screen " + std::to_string(d.ScreenId()));
    try {
      // A fatal failure inside a stretch returns from the whole walk, while an EXPECT failure lets
      // the next stretch run.
      ASSERT_NO_FATAL_FAILURE(stretch(d));
    } catch (const std::exception& e) {
      FAIL() << e.what();
    }
  }
}

}  // namespace ovix::testing
