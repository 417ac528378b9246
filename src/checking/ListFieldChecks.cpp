// Two short sections of the error pass: the characters of the free-text lists of the
// return (the additional information texts and the names of other health funds), and the
// amendment number, type and reasons of an amended return. Lists that hold no character
// of the lodgment set at all (empty lines) are cleared on the way.
#include <optional>
#include <string>

#include "checking/CheckTable.h"
#include "checking/ErrorPass.h"
#include "checking/TextChecks.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/FormType.h"
#include "store/Identifiers.h"

namespace ovix {
namespace listfieldchecks_cpp {

constexpr int kInvalidLine = 5109, kInvalidLineText = 15350;
constexpr int kAmendment = 105;
constexpr int kHealthFunds = 973, kHealthFundCells = 5;

// The lines of a list field that hold a character outside the lodgment set.
int InvalidLines(int field) {
  int n = 0;
  if (const StringList* lines = GetFieldLst(field)) {
    for (const std::string& line : *lines) n += HasInvalidCharacters(line) ? 1 : 0;
  }
  return n;
}

// One V9 line for each line of the list with a character outside the lodgment set.
CheckRow LineCheck(int field, int screen, int otherScreen) {
  CheckRow r = MakeCheckRow("V9", kInvalidLine, kInvalidLineText, screen, otherScreen, "", [] { return true; });
  r.times = [field] { return InvalidLines(field); };
  return r;
}

bool HasLodgmentCharacter(const std::string& text) {
  for (char c : text) {
    if (!HasInvalidCharacters(std::string(1, c))) return true;
  }
  return false;
}

// A list whose text (its lines joined by line breaks) holds no character of the lodgment
// set is cleared.
CheckRow BlankListTidyUp(int field) {
  return CheckStep([field] {
    const StringList* lines = GetFieldLst(field);
    if (!lines) return;
    std::string text;
    for (std::size_t i = 0; i < lines->size(); ++i) text += (i ? "\r\n" : "") + (*lines)[i];
    if (!HasLodgmentCharacter(text)) ClearField(field);
  });
}

// The first "OTH" row of the health insurance table whose fund name has a character
// outside the lodgment set: the row's item (cell 4), or nothing.
std::optional<std::string> FirstInvalidOtherFund() {
  const StringList* cells = GetFieldLst(kHealthFunds);
  if (!cells) return std::nullopt;
  for (std::size_t at = 0; at + kHealthFundCells <= cells->size(); at += kHealthFundCells) {
    if ((*cells)[at] == "OTH" && HasInvalidCharacters((*cells)[at + 3])) return (*cells)[at + 4];
  }
  return std::nullopt;
}

const CheckTable& ListFieldRows() {
  static const CheckTable table = {
      LineCheck(410, 1502, 0),
      LineCheck(840, 2201, 0),
      LineCheck(841, 2201, 0),
      LineCheck(540, 2501, 0),
      MakeCheckRow("V9", kInvalidLine, kInvalidLineText, 5801, 0, "",
                   [] {
                     const auto item = FirstInvalidOtherFund();
                     return item && *item == "T5";
                   }),
      MakeCheckRow("V9", kInvalidLine, kInvalidLineText, 7501, 0, "",
                   [] {
                     const auto item = FirstInvalidOtherFund();
                     return item && *item != "T5";
                   }),
      BlankListTidyUp(541),
      LineCheck(541, 4401, 3501),
      BlankListTidyUp(553),
      LineCheck(553, 5501, 4301),
      BlankListTidyUp(926),
      LineCheck(926, 201, 101),
  };
  return table;
}

bool NotAllDigits(int f) { return IsNotNull(f) && !IsAllDigits(FieldAsText(f)); }
// Filled, and its text read as a number (0 when it is none) outside the range.
bool OutsideRange(int f, long long low, long long high) {
  if (IsNull(f)) return false;
  const Extended v = StrToFloatDef(Trim(FieldAsText(f)), 0);
  return v < static_cast<Extended>(low) || v > static_cast<Extended>(high);
}

void AppendCodeChecks(CheckTable& t, int field, const char* label, long long low, long long high) {
  t.push_back(MakeCheckRow("V7", 5107, 0, kAmendment, 0, label, [field] { return FieldTextTooLong(field, 1, false); }));
  t.push_back(MakeCheckRow("V17", 5116, 0, kAmendment, 0, label, [field] { return IsNull(field); }));
  t.push_back(MakeCheckRow("V35", 5135, 0, kAmendment, 0, label,
                           [field, low, high] { return OutsideRange(field, low, high); }));
  t.push_back(MakeCheckRow("V44", 5143, 0, kAmendment, 0, label, [field] { return NotAllDigits(field); }));
}

const CheckTable& AmendmentRows() {
  static const CheckTable table = [] {
    CheckTable t;
    AppendCodeChecks(t, 1067, "ANS - Amendment number", 1, 9);
    AppendCodeChecks(t, 1068, "ASD - Amendment type indicator", 3, 4);
    t.push_back(BlankListTidyUp(1069));
    CheckRow reasons = MakeCheckRow("V9", 5109, 0, kAmendment, 0, "ARR - Amendment reason for changes", [] { return true; });
    reasons.times = [] { return InvalidLines(1069); };
    t.push_back(std::move(reasons));
    t.push_back(MakeCheckRow("V17", 5116, 0, kAmendment, 0, "ARR - Amendment reason for changes",
                             [] { return IsNull(1069); }));
    return t;
  }();
  return table;
}

}  // namespace listfieldchecks_cpp

void CheckListFieldCharacters() { RunCheckTable(listfieldchecks_cpp::ListFieldRows()); }

void CheckAmendmentDetails() {
  if (FormType != 3) return;
  RunCheckTable(listfieldchecks_cpp::AmendmentRows());
}

}  // namespace ovix
