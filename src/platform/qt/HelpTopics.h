#pragma once
// Which written help topic a help request opens. A request carries a help context (a
// screen's help number, a link in a screen's text, a check message's context) and, where
// it is made on or about a screen of the interview, that screen. Contexts and screens
// without a topic of their own are mapped by one table, resources/help/contexts.txt.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace ovix::platform::qt {

// A request that is about no screen (the main window's Help button, a dialog's F1).
constexpr int kNoHelpScreen = -1;

struct HelpTopicTable {
  struct ScreenRange {
    int first = 0;
    int last = 0;
    int topic = 0;
  };
  struct PinnedContext {
    int first = 0;  // the screens
    int last = 0;
    int context = 0;
    int topic = 0;
  };
  // A context that has no topic of its own opens the topic given here.
  std::map<int, int> contexts;
  // A request about a screen of a range whose context finds no topic opens the range's topic.
  std::vector<ScreenRange> screens;
  // A context on these screens opens this topic even where it has a topic of its own.
  std::vector<PinnedContext> pinned;
  // The lines that could not be read, each with its line number.
  std::vector<std::string> errors;
  // Every topic the table names.
  std::vector<int> Topics() const;
};

// Reads the table. A line is a topic number followed by what opens it: "N" or "N-M"
// (contexts), "sN" or "sN-M" (screens), "sN:C" or "sN-M:C" (context C on those screens);
// "#" starts a comment. A context or screen given twice is an error.
HelpTopicTable ParseHelpTopicTable(const std::string& text);

// The table compiled into the program.
const HelpTopicTable& HelpTopics();

// The topic a request opens: a context pinned on the screen; else the context's own topic;
// else the topic the table gives the context; else the topic of the screen's part of the
// program. Context 0 is no context: from a screen it opens the screen's topic, from no
// screen the contents. What finds nothing opens the context itself, whose page then says
// that it has not been written.
int ResolveHelpTopic(int context, int screenId, const HelpTopicTable& table, const std::function<bool(int)>& written);
// The same over the compiled table and the written topics.
int ResolveHelpTopic(int context, int screenId = kNoHelpScreen);

}  // namespace ovix::platform::qt
