// The table of help contexts and screens, and the order in which a help request finds its
// topic, over a small table and a made-up set of written topics.
#include <gtest/gtest.h>

#include <set>

#include "platform/qt/HelpTopics.h"

namespace ovix::platform::qt {
namespace {

const char* kTable = R"(# a comment line
655  965 637   s500-599        # item 1
11   s0-8
13   s200-204
1506 s401:123 s3501:123
88   300 77 249-251 s7600-7699
)";

TEST(HelpTopicTableTest, ReadsContextsScreensAndPinnedContexts) {
  const HelpTopicTable t = ParseHelpTopicTable(kTable);
  EXPECT_TRUE(t.errors.empty()) << t.errors.front();
  EXPECT_EQ(t.contexts, (std::map<int, int>{{965, 655}, {637, 655}, {300, 88}, {77, 88}, {249, 88}, {250, 88}, {251, 88}}));
  ASSERT_EQ(t.screens.size(), 4u);
  EXPECT_EQ(t.screens[0].first, 500);
  EXPECT_EQ(t.screens[0].last, 599);
  EXPECT_EQ(t.screens[0].topic, 655);
  EXPECT_EQ(t.screens[1].first, 0);
  EXPECT_EQ(t.screens[1].last, 8);
  ASSERT_EQ(t.pinned.size(), 2u);
  EXPECT_EQ(t.pinned[1].first, 3501);
  EXPECT_EQ(t.pinned[1].last, 3501);
  EXPECT_EQ(t.pinned[1].context, 123);
  EXPECT_EQ(t.pinned[1].topic, 1506);
  EXPECT_EQ(t.Topics(), (std::vector<int>{11, 13, 88, 655, 1506}));
}

TEST(HelpTopicTableTest, ReportsEveryLineItCannotReadAndGoesOn) {
  const HelpTopicTable t = ParseHelpTopicTable(
      "x12 5\n"           // no topic number
      "12\n"              // nothing opens it
      "14 5 7-3 s9-x\n"   // a backward range, a screen range that is none
      "15 5 s100-199\n"   // context 5 a second time
      "16 s150-250\n"     // screens a second time
      "17 s1:2:3 s1:2\n"  // a pinned context that is none
      "18 s1:2\n"         // the same pinned context a second time
      "19 6\n");
  ASSERT_EQ(t.errors.size(), 8u);
  EXPECT_EQ(t.errors[0], "line 1: \"x12\" is no topic number");
  EXPECT_EQ(t.errors[1], "line 2: topic 12 has nothing that opens it");
  EXPECT_EQ(t.errors[2], "line 3: \"7-3\" is no context or range of contexts");
  EXPECT_EQ(t.errors[3], "line 3: \"s9-x\" is no screen, range of screens or context on screens");
  EXPECT_EQ(t.errors[4], "line 4: context 5 is given twice");
  EXPECT_EQ(t.errors[5], "line 5: screens of \"s150-250\" are given twice");
  EXPECT_EQ(t.errors[6], "line 6: \"s1:2:3\" is no screen, range of screens or context on screens");
  EXPECT_EQ(t.errors[7], "line 7: \"s1:2\" is given twice");
  // What could be read is kept.
  EXPECT_EQ(t.contexts.at(5), 14);
  EXPECT_EQ(t.contexts.at(6), 19);
}

TEST(HelpTopicTableTest, ARequestFindsItsTopicInOrder) {
  const HelpTopicTable t = ParseHelpTopicTable(kTable);
  const std::set<int> written = {0, 11, 13, 88, 123, 655, 1506, 999};
  const auto resolve = [&](int context, int screen) {
    return ResolveHelpTopic(context, screen, t, [&](int n) { return written.count(n) > 0; });
  };
  struct Case {
    const char* what;
    int context;
    int screen;
    int topic;
  };
  const Case cases[] = {
      {"a context with a topic of its own keeps it", 123, 1301, 123},
      {"... from no screen too", 999, kNoHelpScreen, 999},
      {"a context pinned on a screen opens the pinned topic", 123, 401, 1506},
      {"... on that screen only", 123, 402, 123},
      {"a context without a topic opens the table's topic", 965, 502, 655},
      {"... on any screen and on none", 965, kNoHelpScreen, 655},
      {"... even on a screen of another part", 637, 201, 655},
      {"a context the table does not know opens the screen's topic", 99002300, 503, 655},
      {"a screen without a help number opens the screen's topic", 0, 202, 13},
      {"screen 0 is a screen", 0, 0, 11},
      {"no context on no screen is the contents", 0, kNoHelpScreen, 0},
      {"what finds nothing is the context itself", 98765, kNoHelpScreen, 98765},
      {"... also on a screen the table does not know", 98765, 8299, 98765},
  };
  for (const Case& c : cases) EXPECT_EQ(resolve(c.context, c.screen), c.topic) << c.what;
}

}  // namespace
}  // namespace ovix::platform::qt
