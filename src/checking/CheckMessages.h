#pragma once
// The check message list: the lines that the error and warning passes report, with the
// screen where each finding can be fixed and the help topic that explains it. The review
// screens show the list and jump to a line's screen (section = code / 100, sub-screen =
// code % 100).
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "store/FieldStore.h"

namespace ovix {

constexpr int MaxValidationMessages = 100;

// The lines, in the order they were added (duplicates kept). Lives for the whole run;
// ClearValidationMessages empties it.
extern StringList ValidationMessages;
// Entry i belongs to line i of ValidationMessages.
extern std::array<std::int32_t, MaxValidationMessages> ValidationScreenIds;
extern std::array<std::int32_t, MaxValidationMessages> ValidationHelpContexts;

// The worksheet row a line is about (kind 0: none); entry i belongs to line i. Following
// the line opens that row when its screen opens the group.
struct TCheckedRow {
  int kind = 0;
  int row = 0;
  bool operator==(const TCheckedRow&) const = default;
};
extern std::array<TCheckedRow, MaxValidationMessages> ValidationRows;
// The fields a line is about, the one that decided its check last (a check table's row: the
// fields its condition looked at); entry i belongs to line i, empty when not known. Following
// the line puts the focus on the control of the last of them that its screen shows.
extern std::array<std::vector<int>, MaxValidationMessages> ValidationFields;
// While it lives, the lines added are about row `row` of worksheet group `kind` (a check
// section that checks a group row by row keeps one for each row).
class TCheckingRow {
 public:
  TCheckingRow(int kind, int row);
  ~TCheckingRow();
  TCheckingRow(const TCheckingRow&) = delete;
  TCheckingRow& operator=(const TCheckingRow&) = delete;

 private:
  TCheckedRow previous_;
};

// While it lives, the lines added are about these fields (the deciding one last).
class TCheckingFields {
 public:
  explicit TCheckingFields(std::vector<int> fields);
  ~TCheckingFields();
  TCheckingFields(const TCheckingFields&) = delete;
  TCheckingFields& operator=(const TCheckingFields&) = delete;

 private:
  std::vector<int> previous_;
};

// The address checks read an address's texts copied into the scratch fields 1495 to 1500
// (line 1, line 2, suburb, state, postcode, country): copies the `count` texts from field
// `first` on, empties the rest of the six, and notes each copy as standing for the field it
// was copied from, so that a line about a copy is about that field (its screen opens there).
void CopyAddressForChecks(int first, int count);
// The field a field that a check looked at stands for: itself, or the field it is a copy of.
int FieldStoodFor(int field);

// Empties the list (the arrays keep their values; the error pass zeroes them).
void ClearValidationMessages();
// Empties the list and zeroes the arrays.
void ResetValidationMessages();

// Appends a line with its screen code and help context, unless the list is full.
void AddValidationMessage(const std::string& text, int screenId, int helpContext);
// Appends the text of message `resId` (or of `altResId` when it is not 0) followed by
// " (" label ")" when a label is given. A message without text gives
// "Res ID: <id>  ScreenID: <screen>".
void AddValidationResMessage(int resId, int screenId, int helpContext, int altResId = 0,
                             const std::string& fieldLabel = "");
// Appends "<rule> - <the rule's message>" for a rule of the rule engine that failed.
void AddRuleFailureMessage(const std::string& ruleName, int screenId, int helpContext);

// When the upper-cased text of the field holds "UNKNOWN", adds message 5359.
void CheckNotUnknown(int field, int helpContext, int screenId, const std::string& fieldLabel);

// The screen of item M2 for the current form type.
int MedicareSurchargeScreenId();

// Help contexts of the edits: error Vn with an optional letter (A = 1), warning Wn,
// advisory note TEn, and the review of imported data.
constexpr int ErrorHelpContext(int n, char letter = 0) {
  return 99000000 + n * 100 + (letter ? letter - 'A' + 1 : 0);
}
constexpr int WarningHelpContext(int n) { return 98000000 + n * 100; }
constexpr int AdvisoryHelpContext(int n) { return 97000000 + n * 100; }
constexpr int ReviewHelpContext = 97999900;
// The help context of an edit code ("V41A", "W12", "TE5009"); 0 for anything else.
int HelpContextOfCode(const std::string& code);

}  // namespace ovix
