#pragma once
// Named text values of the program: "@" text variables, which marked-up texts refer to
// as "<@Name>", and "#" settings, which are only read by name. One table for the whole
// run, matched without regard to letter case.
#include <string>
#include <string_view>
#include <vector>

namespace ovix {

// Where a value comes from decides whether it may carry label markup.
enum TVariableText {
  vtPlain,   // run-time values (downloaded names, the user's text): "<" shows as text
  vtMarkup,  // the program's own values (the year's variables): inserted as they stand
};

class TVariableManager {
 public:
  TVariableManager() = delete;

  // Sets the value of a name: a new name goes to the end of the table, a known one is
  // replaced in place. The empty value removes the name.
  static void SetVariable(std::string_view name, std::string_view value, TVariableText kind = vtPlain);
  // The value as it was set (plain values unescaped); empty for an unknown name.
  static std::string GetVariable(std::string_view name);
  // Replaces every "<@Name>" by the variable's value (unknown names by nothing). Values of
  // the program's own may hold further references, which are expanded in turn; a value
  // that refers to itself stops after a bounded number of replacements, and the
  // references it still brings along then are dropped. Plain values are inserted with their "<" escaped and are
  // never read again for references.
  static std::string ExpandVariables(std::string_view text);
  // The table as "name=value" lines, in table order.
  static std::vector<std::string> GetVariableList();

  // Empties the table. The program never does; tests start from an empty table.
  static void ResetVariables();

  // Bounds of the references that values bring along, for each reference of the text
  // itself: at most this many replacements, at most this many values deep.
  static constexpr int MaxReplacements = 1000;
  static constexpr int MaxDepth = 32;
};

// The text with every "<" written as " less than ", so that it can never open a tag in a
// marked-up label or a print layout.
std::string EscapeMarkup(std::string_view text);

}  // namespace ovix
