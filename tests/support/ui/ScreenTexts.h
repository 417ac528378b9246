#pragma once
// Checks of what a shown screen says, that hold for any screen: it shows body text (the
// title and the captions of its boxes alone do not count), and every text of several
// sections reads whole in each of its sections.
#include <set>
#include <string>
#include <vector>

namespace ovix::shell {
class TChildForm;
class TTextLbl;
}  // namespace ovix::shell

namespace ovix::testing {

// The section numbers a marked-up text names with "<s...>" (999, shown in every section,
// included).
std::set<int> TextSections(const std::vector<std::string>& lines);

// One line per fault ("TextLbl1 shows nothing in section 2", "InstructionsLbl: section 1
// ends in \"Did you receive:\" with nothing after it"); empty when the screen reads whole.
// Labels that are hidden, and the review notice, are left out.
std::vector<std::string> ScreenTextProblems(const shell::TChildForm* screen);

// The same for one label: every section it names reads whole, and the section it shows
// is not empty. No row of any section ends in a dollar sign, its figure left to the next.
std::vector<std::string> SectionProblems(shell::TTextLbl* label);

// The lines a label shows (laid out first), each trimmed, joined by one blank.
std::string ShownOnOneLine(shell::TTextLbl* label);

// The fields whose values the screen's marked-up texts show ("<V123>", 1 to 2312).
std::set<int> TaggedFields(const shell::TChildForm* screen);

// The rows of the screen's marked-up texts as they are drawn: the pieces of a row in order
// across, a blank only where a gap stands between two.
std::vector<std::string> DrawnRows(const shell::TChildForm* screen);

// Amounts drawn other than in the program's money format ("$1,786"): the zero-entered
// marker ("0.0011"), a blank after the dollar sign ("$ 1786"), whole dollars of four
// digits or more without their thousands separator ("$1786").
std::vector<std::string> AmountProblems(const shell::TChildForm* screen);

}  // namespace ovix::testing
