/*
 * Feeds the auto-save clock one tick a minute and checks which ticks ask for a save. A tick is
 * told whether the return has changes and whether it is lodged; it answers yes once five minutes
 * have been counted, the return is changed and it is not lodged. The count runs on while there is
 * nothing to save, so a save falls due late rather than being lost, and a restart begins it anew.
 */
#include "store/AutoSave.h"

#include <gtest/gtest.h>

#include <vector>

namespace ovix {
namespace {

// Each row: the state at every minute's tick, and which ticks save.
TEST(AutoSave, SavesAtTheFirstDueTickWithChanges) {
  struct Tick {
    bool modified;
    bool lodged;
    bool saves;
  };
  struct Case {
    const char* name;
    std::vector<Tick> ticks;
  };
  const Case cases[] = {
      {"changed throughout: the fifth minute saves, then five more",
       {{true, false, false}, {true, false, false}, {true, false, false}, {true, false, false}, {true, false, true},
        {true, false, false}, {true, false, false}, {true, false, false}, {true, false, false}, {true, false, true}}},
      {"changes made late: saved at the first tick after them",
       {{false, false, false}, {false, false, false}, {false, false, false}, {false, false, false},
        {false, false, false}, {false, false, false}, {true, false, true}}},
      {"a lodged return is never saved",
       {{true, true, false}, {true, true, false}, {true, true, false}, {true, true, false}, {true, true, false},
        {true, true, false}}},
      {"a lodged return that is no longer lodged is saved at once",
       {{true, true, false}, {true, true, false}, {true, true, false}, {true, true, false}, {true, true, false},
        {true, false, true}}},
  };
  for (const auto& c : cases) {
    TAutoSaveClock clock;
    for (std::size_t i = 0; i < c.ticks.size(); ++i) {
      const Tick& t = c.ticks[i];
      EXPECT_EQ(clock.Tick(t.modified, t.lodged), t.saves) << c.name << " minute " << i + 1;
    }
  }
}

TEST(AutoSave, RestartPostponesTheSave) {
  TAutoSaveClock clock;
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(clock.Tick(true, false));
  clock.Restart();  // a return opened
  // Without the restart the first of these ticks, the fifth in all, would already save.
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(clock.Tick(true, false));
  EXPECT_TRUE(clock.Tick(true, false));
}

}  // namespace
}  // namespace ovix
