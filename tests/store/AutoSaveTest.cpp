#include "store/AutoSave.h"

#include <gtest/gtest.h>

namespace ovix {
namespace {

// Each row: the state at every minute's tick, and which ticks save.
TEST(AutoSave, SavesAtTheFirstDueTickWithChanges) {
  struct Tick {
    bool modified;
    bool lodged;
    const char* file;
    bool saves;
  };
  struct Case {
    const char* name;
    std::vector<Tick> ticks;
  };
  const Case cases[] = {
      {"changed throughout: the fifth minute saves, then five more",
       {{true, false, "a.tax", false}, {true, false, "a.tax", false}, {true, false, "a.tax", false},
        {true, false, "a.tax", false}, {true, false, "a.tax", true}, {true, false, "a.tax", false},
        {true, false, "a.tax", false}, {true, false, "a.tax", false}, {true, false, "a.tax", false},
        {true, false, "a.tax", true}}},
      {"changes made late: saved at the first tick after them",
       {{false, false, "a.tax", false}, {false, false, "a.tax", false}, {false, false, "a.tax", false},
        {false, false, "a.tax", false}, {false, false, "a.tax", false}, {false, false, "a.tax", false},
        {true, false, "a.tax", true}}},
      {"a lodged return is never saved",
       {{true, true, "a.tax", false}, {true, true, "a.tax", false}, {true, true, "a.tax", false},
        {true, true, "a.tax", false}, {true, true, "a.tax", false}, {true, true, "a.tax", false}}},
      {"a return without a file waits for one",
       {{true, false, "", false}, {true, false, "", false}, {true, false, "", false}, {true, false, "", false},
        {true, false, "", false}, {true, false, "", false}, {true, false, "b.tax", true}}},
  };
  for (const auto& c : cases) {
    TAutoSaveClock clock;
    for (std::size_t i = 0; i < c.ticks.size(); ++i) {
      const Tick& t = c.ticks[i];
      EXPECT_EQ(clock.Tick(t.modified, t.lodged, t.file), t.saves) << c.name << " minute " << i + 1;
    }
  }
}

TEST(AutoSave, RestartPostponesTheSave) {
  TAutoSaveClock clock;
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(clock.Tick(true, false, "a.tax"));
  clock.Restart();  // a return opened
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(clock.Tick(true, false, "a.tax"));
  EXPECT_TRUE(clock.Tick(true, false, "a.tax"));
}

}  // namespace
}  // namespace ovix
