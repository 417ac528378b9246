/*
 * Finds faults in what marked-up labels show. The raw lines are split into tag commands to learn
 * which sections and fields a text names, while the laid-out lines tell what the current section
 * shows. SectionProblems steps a label through the sections it names, lays it out again for each
 * and puts its own section back at the end, so ScreenTextProblems leaves a screen's labels as it
 * found them. The amount checks read drawn rows instead, joined from a label's drawn pieces.
 * Faults come back as lines of text, and an empty list means none was found.
 */
#include "support/ui/ScreenTexts.h"

#include <algorithm>
#include <cstdlib>
#include <regex>

#include "shell/ChildForm.h"
#include "shell/TextLbl.h"

namespace ovix::testing {

namespace screentexts_cpp {

bool Blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

// The commands of the tags of one line, in order.
std::vector<std::string> Commands(const std::string& line) {
  std::vector<std::string> out;
  // One tag may hold several commands parted by semicolons: "<s2;V123>" gives "s2" and "V123".
  std::size_t open = line.find('<');
  while (open != std::string::npos) {
    const std::size_t close = line.find('>', open + 1);
    // A tag that is never closed ends the search, and its commands are left out.
    if (close == std::string::npos) break;
    const std::string body = line.substr(open + 1, close - open - 1);
    std::size_t start = 0;
    // With <=, an empty tag or a trailing semicolon still gives an empty command, which SectionOf
    // and TaggedFields both turn away.
    while (start <= body.size()) {
      std::size_t end = body.find(';', start);
      if (end == std::string::npos) end = body.size();
      out.push_back(body.substr(start, end - start));
      start = end + 1;
    }
    open = line.find('<', close + 1);
  }
  return out;
}

// The section a command sets, or -1 for any other command.
int SectionOf(const std::string& command) {
  if (command.empty() || command[0] != 's') return -1;
  const std::string digits = command.substr(1, 5);
  char* end = nullptr;
  const long v = std::strtol(digits.c_str(), &end, 10);
  // Up to five characters after the "s" must read wholly as a number: "s12" gives 12, while "s"
  // alone or "sx" gives section 1.
  return end == digits.c_str() || *end != '\0' ? 1 : static_cast<int>(v);
}

bool SetsSection(const std::string& line) {
  for (const std::string& c : Commands(line))
    if (SectionOf(c) >= 0) return true;
  return false;
}

// A line's text without its tags.
std::string WithoutTags(const std::string& line) {
  // An unclosed "<" drops the rest of the line; a ">" outside a tag stays as text.
  std::string out;
  bool inTag = false;
  for (char c : line) {
    if (c == '<') inTag = true;
    else if (c == '>' && inTag) inTag = false;
    else if (!inTag) out += c;
  }
  return out;
}

// The shown lines of a label's section: their index in the text and their plain text.
std::vector<std::pair<std::size_t, std::string>> ShownLines(shell::TTextLbl* label) {
  // Callers switch the section and then come here, so the lines must be laid out again before they
  // are read.
  label->Relayout();
  std::vector<std::pair<std::size_t, std::string>> shown;
  const auto& plain = label->plainTextLines();
  // The index counts blank lines too, since SectionProblems uses it to find the raw line in
  // Text(); this relies on both lists having one entry per line.
  for (std::size_t i = 0; i < plain.size(); ++i)
    if (!Blank(plain[i])) shown.emplace_back(i, plain[i]);
  return shown;
}

std::string Name(const shell::TTextLbl* label) { return label->objectName().toStdString(); }

// A row that ends in a dollar sign whose figure starts the next row: the figure broke from
// its sign. (A sign with no figure after it, as a result line shows before its amount is
// worked out, is no break.)
std::vector<std::string> SignProblems(const shell::TTextLbl* label,
                                      const std::vector<std::pair<std::size_t, std::string>>& shown) {
  std::vector<std::string> problems;
  for (std::size_t i = 0; i + 1 < shown.size(); ++i) {
    const std::string& line = shown[i].second;
    const std::size_t last = line.find_last_not_of(' ');
    if (last == std::string::npos || line[last] != '$') continue;
    const std::string& next = shown[i + 1].second;
    const std::size_t first = next.find_first_not_of(' ');
    // Two characters are enough to know a figure, negative ones included: "Total $" followed by
    // "1,786" or "-50" is a break, followed by "-" or "Less" it is not.
    const std::string figure = first == std::string::npos ? std::string() : next.substr(first, 2);
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (figure.empty() || !(digit(figure[0]) || (figure[0] == '-' && figure.size() > 1 && digit(figure[1])))) continue;
    problems.push_back(Name(label) + ": \"" + line.substr(0, last + 1) + "\" ends a row, its figure on the next");
  }
  return problems;
}

}  // namespace screentexts_cpp

std::string ShownOnOneLine(shell::TTextLbl* label) {
  label->Relayout();
  std::string out;
  for (const std::string& line : label->plainTextLines()) {
    const auto b = line.find_first_not_of(' ');
    if (b == std::string::npos) continue;
    if (!out.empty()) out += ' ';
    out += line.substr(b, line.find_last_not_of(' ') - b + 1);
  }
  return out;
}

std::set<int> TextSections(const std::vector<std::string>& lines) {
  using namespace screentexts_cpp;
  std::set<int> sections;
  for (const std::string& line : lines) {
    // A line that starts with a semicolon is passed over whole, so a section named only there does
    // not count.
    if (!line.empty() && line[0] == ';') continue;
    for (const std::string& c : Commands(line))
      if (const int s = SectionOf(c); s >= 0) sections.insert(s);
  }
  return sections;
}

std::vector<std::string> SectionProblems(shell::TTextLbl* label) {
  using namespace screentexts_cpp;
  std::vector<std::string> problems;
  const std::vector<std::string>& text = label->Text();
  // Kept so that the label can be put back on this section once the others have been shown.
  const int current = label->CurrentSection();
  if (ShownLines(label).empty() && !text.empty()) {
    problems.push_back(Name(label) + " shows nothing in section " + std::to_string(current));
  }
  std::set<int> sections = TextSections(text);
  // 999 marks lines for every section and is not one to visit by itself.
  sections.erase(999);
  // With no sections to step through, only the rows as they stand are checked, and the label's
  // section is never changed.
  if (sections.empty()) {
    for (std::string& p : SignProblems(label, ShownLines(label))) problems.push_back(std::move(p));
    return problems;
  }
  // A line before the first section mark belongs to the section the text ends in, so it
  // shows in that section alone: lines meant for every section say "<s999>".
  for (std::size_t i = 0; i < text.size() && !SetsSection(text[i]); ++i) {
    if (!text[i].empty() && text[i][0] == ';') continue;
    if (!Blank(WithoutTags(text[i]))) {
      problems.push_back(Name(label) + ": \"" + WithoutTags(text[i]) + "\" stands before the first section mark");
    }
  }
  // A section that stops at a lead-in ("Did you receive:") while another goes on after
  // its own is shorter than its question: the list stands in the other section alone.
  struct Read {
    int section;
    std::string leadInEnd;   // the last line when it is a lead-in without its value
    bool goesOnAfterLeadIn;  // a lead-in with lines after it
  };
  std::vector<Read> reads;
  for (int s : sections) {
    label->SetCurrentSection(s);
    const auto shown = ShownLines(label);
    for (std::string& p : SignProblems(label, shown)) problems.push_back(std::move(p));
    // An empty section is reported once and kept out of the comparison below, as it has no last
    // line to judge.
    if (shown.empty()) {
      problems.push_back(Name(label) + ": section " + std::to_string(s) + " is empty");
      continue;
    }
    auto leadIn = [&text](const std::pair<std::size_t, std::string>& line) {
      const std::string& raw = text[line.first];
      // A line such as "Amount: <V12>" can end in its colon merely because the field is empty, so
      // a line with a V command, first in its tag or later, is no lead-in.
      const bool value = raw.find("<V") != std::string::npos || raw.find(";V") != std::string::npos;
      return !line.second.empty() && line.second.back() == ':' && !value;
    };
    Read r{s, leadIn(shown.back()) ? shown.back().second : std::string(), false};
    // The last line is left out, as nothing follows it: "Did you receive:" then "Interest" sets
    // the flag, "Did you receive:" alone does not.
    for (std::size_t i = 0; i + 1 < shown.size(); ++i) r.goesOnAfterLeadIn |= leadIn(shown[i]);
    reads.push_back(r);
  }
  // If section 1 stops at "Did you receive:" and section 2 has lines after a lead-in, section 1 is
  // reported. If both stop there, neither is. The break keeps it to one fault for each section
  // that stops short.
  for (const Read& r : reads) {
    if (r.leadInEnd.empty()) continue;
    for (const Read& other : reads) {
      if (other.section == r.section || !other.goesOnAfterLeadIn) continue;
      problems.push_back(Name(label) + ": section " + std::to_string(r.section) + " stops at \"" + r.leadInEnd +
                         "\", which section " + std::to_string(other.section) + " goes on from");
      break;
    }
  }
  // The section alone is not enough: without the new layout the label would keep the lines of the
  // last section visited.
  label->SetCurrentSection(current);
  label->Relayout();
  return problems;
}

std::set<int> TaggedFields(const shell::TChildForm* screen) {
  using namespace screentexts_cpp;
  std::set<int> fields;
  // Hidden labels and sections not on show count as well, since the raw text is read and not the
  // layout.
  for (shell::TTextLbl* label : shell::FindTextLabels(screen)) {
    for (const std::string& line : label->Text()) {
      for (const std::string& c : Commands(line)) {
        if (c.size() < 2 || c[0] != 'V') continue;
        // Text that is no number reads as 0 and falls to the range check.
        const int field = std::atoi(c.c_str() + 1);
        if (field >= 1 && field <= 2312) fields.insert(field);
      }
    }
  }
  return fields;
}

std::vector<std::string> DrawnRows(const shell::TChildForm* screen) {
  std::vector<std::string> rows;
  for (shell::TTextLbl* label : shell::FindTextLabels(screen)) {
    // Asks whether the label would show if the screen did, so the screen itself need not be on
    // display.
    if (!label->isVisibleTo(screen)) continue;
    label->Relayout();
    const auto& segments = label->DrawnSegments();
    for (const auto& row : shell::markup::DrawnRows(segments)) {
      std::string text;
      for (std::size_t i = 0; i < row.size(); ++i) {
        // A row holds indexes into segments, and each piece is compared with the one before it, so
        // the first never gets a blank.
        if (i > 0 && shell::markup::DrawnApart(segments[row[i - 1]], segments[row[i]])) text += ' ';
        text += segments[row[i]].text;
      }
      rows.push_back(text);
    }
  }
  return rows;
}

std::vector<std::string> AmountProblems(const shell::TChildForm* screen) {
  static const std::regex marker(R"(0\.0011)");
  static const std::regex spaced(R"(\$ +[0-9])");
  // "$1786" matches; "$1,786" does not, as its comma comes after a single digit.
  static const std::regex ungrouped(R"(\$[0-9]{4,}(?![0-9]))");
  std::vector<std::string> problems;
  for (const std::string& row : DrawnRows(screen)) {
    if (std::regex_search(row, marker)) problems.push_back("the zero-entered marker in \"" + row + "\"");
    if (std::regex_search(row, spaced)) problems.push_back("a blank after the dollar sign in \"" + row + "\"");
    if (std::regex_search(row, ungrouped)) problems.push_back("no thousands separator in \"" + row + "\"");
  }
  return problems;
}

std::vector<std::string> ScreenTextProblems(const shell::TChildForm* screen) {
  using namespace screentexts_cpp;
  if (!screen) return {"no screen is shown"};
  std::vector<std::string> problems;
  bool body = false;
  for (shell::TTextLbl* label : shell::FindTextLabels(screen)) {
    // Skipped labels add no faults and do not count as body text either.
    if (!label->isVisibleTo(screen) || dynamic_cast<shell::TReviewLabel*>(label)) continue;
    if (!ShownLines(label).empty()) body = true;
    for (std::string& p : SectionProblems(label)) problems.push_back(std::move(p));
  }
  // Put first, ahead of the faults of single labels.
  if (!body) problems.insert(problems.begin(), "the screen shows no text");
  return problems;
}

}  // namespace ovix::testing
