/*
 * Parses the text table that maps help contexts and screens to topics, and picks the topic for a
 * request from it. Parsing collects errors in the table rather than stopping, so the good entries
 * of a faulty file still work. Resolution goes from the most specific rule to the least; the short
 * overload feeds it the compiled-in table and the check for written topics.
 */
#include "platform/qt/HelpTopics.h"

#include <algorithm>
#include <charconv>
#include <set>
#include <sstream>

#include "platform/qt/QtPlatform.h"

namespace ovix::platform::qt {

namespace helptopics_cpp {

// "N" or "N-M" as a range; false when the text is neither.
bool ReadRange(std::string_view text, int& first, int& last) {
  const std::size_t dash = text.find('-');
  auto number = [](std::string_view s, int& v) {
    // Nine digits always fit an int, so a longer text is refused before it is converted.
    if (s.empty() || s.size() > 9) return false;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The number must use up the whole text, so "12a" is refused.
    return ec == std::errc() && end == s.data() + s.size();
  };
  if (dash == std::string_view::npos) {
    if (!number(text, first)) return false;
    last = first;
    return true;
  }
  return number(text.substr(0, dash), first) && number(text.substr(dash + 1), last) && first <= last;
}

// Both ranges include their ends: 1-5 and 5-9 overlap, 1-4 and 5-9 do not.
bool Overlap(int a1, int a2, int b1, int b2) { return a1 <= b2 && b1 <= a2; }

}  // namespace helptopics_cpp

std::vector<int> HelpTopicTable::Topics() const {
  std::set<int> topics;
  for (const auto& [context, topic] : contexts) topics.insert(topic);
  for (const auto& r : screens) topics.insert(r.topic);
  for (const auto& p : pinned) topics.insert(p.topic);
  return {topics.begin(), topics.end()};
}

HelpTopicTable ParseHelpTopicTable(const std::string& text) {
  using namespace helptopics_cpp;
  HelpTopicTable table;
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string word;
    if (!(words >> word)) continue;
    const auto fail = [&](const std::string& why) {
      table.errors.push_back("line " + std::to_string(number) + ": " + why);
    };
    int topic = 0, unused = 0;
    // The topic is read as a range whose ends must agree, so "7-9" is refused here. The whole line
    // is then skipped, whereas a bad word further on loses only itself.
    if (!ReadRange(word, topic, unused) || topic != unused) {
      fail("\"" + word + "\" is no topic number");
      continue;
    }
    bool any = false;
    while (words >> word) {
      any = true;
      int first = 0, last = 0;
      if (word[0] != 's') {
        if (!ReadRange(word, first, last)) {
          fail("\"" + word + "\" is no context or range of contexts");
          continue;
        }
        for (int c = first; c <= last; ++c) {
          // emplace keeps the first topic of a repeated context. If 11 is already taken, "10-12"
          // still adds 10 and 12 and reports 11.
          if (!table.contexts.emplace(c, topic).second) fail("context " + std::to_string(c) + " is given twice");
        }
        continue;
      }
      const std::string_view rest = std::string_view(word).substr(1);
      const std::size_t colon = rest.find(':');
      int context = 0, contextLast = 0;
      // In "s20-24:7" the part before the colon gives screens 20 to 24 and the part after it
      // context 7, which must be a single number.
      if (!ReadRange(rest.substr(0, colon), first, last) ||
          (colon != std::string_view::npos &&
           (!ReadRange(rest.substr(colon + 1), context, contextLast) || context != contextLast))) {
        fail("\"" + word + "\" is no screen, range of screens or context on screens");
        continue;
      }
      if (colon == std::string_view::npos) {
        for (const auto& r : table.screens) {
          if (Overlap(first, last, r.first, r.last)) fail("screens of \"" + word + "\" are given twice");
        }
        // An overlapping range is reported but still stored; the earlier entry wins, as
        // ResolveHelpTopic takes the first match.
        table.screens.push_back({first, last, topic});
      } else {
        for (const auto& p : table.pinned) {
          if (p.context == context && Overlap(first, last, p.first, p.last)) fail("\"" + word + "\" is given twice");
        }
        table.pinned.push_back({first, last, context, topic});
      }
    }
    // Words that failed to parse also count, so such a line does not get this error as well.
    if (!any) fail("topic " + std::to_string(topic) + " has nothing that opens it");
  }
  return table;
}

const HelpTopicTable& HelpTopics() {
  static const HelpTopicTable table = ParseHelpTopicTable(HelpFileText("contexts.txt"));
  return table;
}

int ResolveHelpTopic(int context, int screenId, const HelpTopicTable& table, const std::function<bool(int)>& written) {
  const bool onScreen = screenId != kNoHelpScreen;
  if (onScreen && context != 0) {
    for (const auto& p : table.pinned) {
      if (p.context == context && screenId >= p.first && screenId <= p.last) return p.topic;
    }
  }
  // Context 0 from a screen skips this step and goes straight to the screen ranges. A context with
  // a written page opens it even if the table maps that context elsewhere.
  if (context != 0 || !onScreen) {
    if (written(context)) return context;
    if (const auto it = table.contexts.find(context); it != table.contexts.end()) return it->second;
  }
  if (onScreen) {
    for (const auto& r : table.screens) {
      if (screenId >= r.first && screenId <= r.last) return r.topic;
    }
  }
  return context;
}

int ResolveHelpTopic(int context, int screenId) {
  return ResolveHelpTopic(context, screenId, HelpTopics(), [](int topic) { return HelpTopicExists(topic); });
}

}  // namespace ovix::platform::qt
