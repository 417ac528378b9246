#pragma once
// What the tests of the review screens share: the text a screen's marked-up label shows.
#include <string>

#include "shell/ChildForm.h"
#include "shell/OwnWidgets.h"
#include "shell/TextLbl.h"

namespace ovix::testing {

// The label's text as it is drawn, with one blank between its pieces; empty when the
// screen has no such label.
inline std::string LabelShows(const shell::TChildForm* screen, const char* name) {
  auto* label = screen ? shell::ChildOfType<shell::TTextLbl>(screen, name) : nullptr;
  if (!label) return {};
  label->Relayout();
  std::string text;
  for (char c : label->GetplainText())
    if (c != ' ' || (!text.empty() && text.back() != ' ')) text += c;
  return text;
}

}  // namespace ovix::testing
