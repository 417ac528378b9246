#pragma once
// Every screen of the catalogue, for tests that must hold on all of them: each number in
// an empty return, and again in the returns that make a screen show another text section
// or another layout (a spouse, a rental property's depreciation, downloaded data, ...).
//
//   for (const ScreenVisit& v : EveryScreenVisit()) {
//     const int shown = ShowVisit(d, v);
//     EXPECT_... << Describe(v);
//   }
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
class TXGrid;
}

namespace ovix::testing {

struct ScreenVisit {
  int id = 0;                   // the screen number asked for
  std::string context;          // what the return holds beyond an empty one; "" for nothing
  std::function<void()> setUp;  // fills the return (and the program-wide state) for it
  // The number's visit in the return it needs at the least (an empty one, most often), not
  // one of the returns that change what it shows.
  bool least = false;
};

// The single numbers of the catalogue in an empty return, one number of each module range
// (they show the missing-module screen), then the visits in other returns.
std::vector<ScreenVisit> EveryScreenVisit();
// The visits whose position in EveryScreenVisit() is `shard` modulo `shards`: a test can
// split the catalogue over several cases that run side by side.
std::vector<ScreenVisit> EveryScreenVisit(int shard, int shards);
// How many such cases the catalogue-wide tests split it into.
inline constexpr int kShards = 8;

// The visits of the screens a pre-fill download changes, in a return that a download of every
// source with tables filled (its status and time, and downloaded rows in the tables of
// payments, interest, dividends, fund distributions and other income), split as above.
std::vector<ScreenVisit> AfterADownloadVisits(int shard, int shards);

// Whether the visit shows its screen in the screen reader's mode (on its own, or with a
// return that needs it).
bool InScreenReaderMode(const ScreenVisit& v);

// Empties the return (fields, worksheets, review list, the depreciation screens' state,
// screen-reader mode off), sets the visit's return up and shows its screen as the
// navigator does (the shown screen's leave check does not run). Gives the number shown,
// which the catalogue's conditional entries can change.
int ShowVisit(InterviewDriver& d, const ScreenVisit& v);

// Shows the visit as ShowVisit does, entered from screen `from` of the interview (a fixture
// screen of the test, shown in the emptied return before the visit's return is set up, the
// keyboard placed on it by `onFrom`): the visit's screen replaces it as a jump there does.
int ShowVisitFrom(InterviewDriver& d, const ScreenVisit& v, int from, const std::function<void()>& onFrom);

// Leaves the last visit's screen unsaved and empties the return as ShowVisit does: a test
// that shows visits ends with it, so that what a visit set up (screen-reader mode, a
// depreciation group) reaches no later test.
void EndVisits(InterviewDriver& d);

// "screen 2301" or "screen 2301 (managed fund foreign income)".
std::string Describe(const ScreenVisit& v);

// The base of a catalogue-wide test split over kShards cases: the window, the visits of
// this case, and the last visit's return emptied after it.
class CatalogueTest : public ::testing::TestWithParam<int> {
 protected:
  void TearDown() override { EndVisits(d); }
  std::vector<ScreenVisit> Visits() const { return EveryScreenVisit(GetParam(), kShards); }
  // Shows each visit of this case (ShowVisit) and hands `visit` its screen, every bound
  // control made and the events that set off run, and the words that name it in a failure
  // ("screen 2301 shown as 2301 (TQ...)"). A visit that shows no screen is passed over.
  void EachScreen(const std::function<void(shell::TChildForm* screen, const std::string& where)>& visit);
  InterviewDriver d;
};

// Shows each visit in the return it needs at the least, its bound controls all made, and
// hands `grid` each table it shows (its binding and grid) while it is shown; then ends the
// visits.
void VisitEveryGrid(InterviewDriver& d,
                    const std::function<void(const ScreenVisit& v, int field, shell::TXGrid& grid)>& grid);

// Shows each screen class of the catalogue once (at its first number, in an empty return,
// as a jump there does; module screens left out) and hands `visit` its number and class
// while it is shown. Gives how many were shown.
int ShowEachScreenClass(InterviewDriver& d, const std::function<void(int id, const std::string& className)>& visit);

}  // namespace ovix::testing
