#pragma once
// What the walk stretches share: the screen a stretch expects to be on, checked so that a
// walk that went astray stops where it left the route, with the last message shown.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "support/Fakes.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

using WalkStretch = void (*)(InterviewDriver&);

// Throws (stopping the walk) unless the interview shows `screen`.
void ExpectWalkScreen(const InterviewDriver& d, int screen);
// Throws unless the interview shows a screen of `section`.
void ExpectWalkSection(const InterviewDriver& d, int section);

// The settings of a new user's first run: the return folder, the folders searched for
// last year's return and for imports all in an empty folder of the test's own.
struct FirstRunSettings {
  FirstRunSettings();
  std::string Folder() const { return folder.path().toStdString(); }
  FakeSettings settings;
  QTemporaryDir folder;
};

// A walk of a new user through the interview, from a first run of the program on
// 1 August 2007, in the year the return is lodged; the review works the return out as the
// program does, and the lodgment file's settings are put back around the test.
class FirstRunWalkTest : public ::testing::Test {
 protected:
  FirstRunWalkTest();
  void SetUp() override;
  void TearDown() override;
  FixedClock clock;
  FirstRunSettings firstRun;
  InterviewDriver d;
};

// Walks the stretches in turn, stopping after the first that fails; the failure names the
// stretch by its place in the list and the screen it started on.
void Walk(InterviewDriver& d, std::initializer_list<WalkStretch> stretches);

}  // namespace ovix::testing
