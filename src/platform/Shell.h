#pragma once
// The seam to the desktop: opening web links, documents and the help topics.
#include <functional>
#include <string>

namespace ovix::platform {

class Shell {
 public:
  virtual ~Shell() = default;
  // Opens a web address or a document with the desktop's handler; false when it could not.
  virtual bool Open(const std::string& target) = 0;
  // Shows the help topic with this context number.
  virtual void ShowHelp(int helpContext) = 0;
  // Shows the help of a request made on (or about) a screen of the interview: where the
  // context leads to no topic, the topic of that screen's part of the return.
  virtual void ShowScreenHelp(int helpContext, int screenId) {
    (void)screenId;
    ShowHelp(helpContext);
  }
};

Shell& shell();
void InstallShell(Shell* impl);

// The figures of the year in a help topic ("<@Name>") come from the text variables, which
// live above the platform: the layer that keeps them installs their expansion here. Without
// it a topic's text is shown as it stands.
using HelpTextExpander = std::function<std::string(const std::string&)>;
void InstallHelpTextExpander(HelpTextExpander expand);
std::string ExpandHelpText(const std::string& text);

}  // namespace ovix::platform
