/*
 * Collects the findings of the checks as lines of text, with each line's screen, help context,
 * worksheet row and fields held in parallel arrays under the same index. The functions that add a
 * line all end in AddValidationMessage, which takes the row and fields from two shared variables
 * and not from its caller. Guard objects set those variables, so a guard must be alive when the
 * line is added. Address texts copied to scratch fields are traced back to their source, and edit
 * codes are turned into help context numbers.
 */
#include "checking/CheckMessages.h"

#include <utility>

#include "checking/MessageCatalogue.h"
#include "checking/VRXEdit.h"
#include "store/FormType.h"

namespace ovix {

StringList ValidationMessages;
std::array<std::int32_t, MaxValidationMessages> ValidationScreenIds{};
std::array<std::int32_t, MaxValidationMessages> ValidationHelpContexts{};
std::array<TCheckedRow, MaxValidationMessages> ValidationRows{};
std::array<std::vector<int>, MaxValidationMessages> ValidationFields{};

namespace checkmessages_cpp {
TCheckedRow gCheckingRow;          // the row the checks now running are about
std::vector<int> gCheckingFields;  // the fields they are about
constexpr int kAddressCopy = 1495, kAddressParts = 6;
// The field each scratch field of an address was last copied from (0: none, itself).
std::array<int, kAddressParts> gCopiedFrom{};
}  // namespace checkmessages_cpp

void CopyAddressForChecks(int first, int count) {
  using namespace checkmessages_cpp;
  // Goes through all six scratch fields even for a shorter address, so no text or source of the
  // previous address stays behind. With a count of 4, the last two are emptied and marked 0.
  for (int i = 0; i < kAddressParts; ++i) {
    const bool copied = i < count;
    ClearField(kAddressCopy + i);
    SetFieldStr(kAddressCopy + i, copied ? FieldAsText(first + i) : std::string(), false);
    gCopiedFrom[static_cast<std::size_t>(i)] = copied ? first + i : 0;
  }
}

int FieldStoodFor(int field) {
  using namespace checkmessages_cpp;
  const int part = field - kAddressCopy;
  if (part < 0 || part >= kAddressParts) return field;
  const int from = gCopiedFrom[static_cast<std::size_t>(part)];
  return from != 0 ? from : field;
}

// The earlier fields are kept and put back by the destructor, so guards can be nested as long as
// they end in reverse order.
TCheckingFields::TCheckingFields(std::vector<int> fields)
    : previous_(std::exchange(checkmessages_cpp::gCheckingFields, std::move(fields))) {}
TCheckingFields::~TCheckingFields() { checkmessages_cpp::gCheckingFields = std::move(previous_); }

TCheckingRow::TCheckingRow(int kind, int row) : previous_(checkmessages_cpp::gCheckingRow) {
  checkmessages_cpp::gCheckingRow = {kind, row};
}
TCheckingRow::~TCheckingRow() { checkmessages_cpp::gCheckingRow = previous_; }

void ClearValidationMessages() { ValidationMessages.clear(); }

void ResetValidationMessages() {
  ValidationScreenIds.fill(0);
  ValidationHelpContexts.fill(0);
  ValidationRows.fill({});
  ValidationFields.fill({});
  ValidationMessages.clear();
}

void AddValidationMessage(const std::string& text, int screenId, int helpContext) {
  if (ValidationMessages.size() >= MaxValidationMessages) return;
  ValidationMessages.push_back(text);
  std::size_t i = ValidationMessages.size() - 1;
  ValidationScreenIds[i] = screenId;
  ValidationHelpContexts[i] = helpContext;
  ValidationRows[i] = checkmessages_cpp::gCheckingRow;
  ValidationFields[i] = checkmessages_cpp::gCheckingFields;
}

void AddValidationResMessage(int resId, int screenId, int helpContext, int altResId, const std::string& fieldLabel) {
  std::string label = fieldLabel.empty() ? std::string() : " (" + fieldLabel + ")";
  int id = altResId != 0 ? altResId : resId;
  std::string text = LoadCheckMessage(id);
  if (text.empty()) text = "Res ID: " + std::to_string(id) + "  ScreenID: " + std::to_string(screenId);
  AddValidationMessage(text + label, screenId, helpContext);
}

void AddRuleFailureMessage(const std::string& ruleName, int screenId, int helpContext) {
  std::string message;
  EnsureRuleEngine().GetRuleMessage(ruleName, message);
  AddValidationMessage(ruleName + " - " + message, screenId, helpContext);
}

void CheckNotUnknown(int field, int helpContext, int screenId, const std::string& fieldLabel) {
  if (GetFieldStrUpper(field).find("UNKNOWN") == std::string::npos) return;
  // Must be named and stay in scope until the message is added, because the line takes its fields
  // from it.
  const TCheckingFields about({field});
  AddValidationResMessage(5359, screenId, helpContext, 0, fieldLabel);
}

int MedicareSurchargeScreenId() { return FormType == 1 ? 7501 : 6001; }

int HelpContextOfCode(const std::string& code) {
  std::size_t digitsAt;
  int base;
  if (code.rfind("TE", 0) == 0) {
    digitsAt = 2;
    base = 97000000;
  } else if (code.rfind("W", 0) == 0) {
    digitsAt = 1;
    base = 98000000;
  } else if (code.rfind("V", 0) == 0) {
    digitsAt = 1;
    base = 99000000;
  } else {
    return 0;
  }
  std::size_t end = digitsAt;
  // At most six digits are read, which keeps the result within an int. A seventh is left over and
  // fails the letter test below, giving 0.
  int n = 0;
  while (end < code.size() && code[end] >= '0' && code[end] <= '9' && end - digitsAt < 6) n = n * 10 + (code[end++] - '0');
  if (end == digitsAt) return 0;
  int letter = 0;
  if (end < code.size()) {
    // Only one capital letter may follow, at the very end and only after V, so "W12A" gives 0.
    if (end + 1 != code.size() || code[end] < 'A' || code[end] > 'Z' || base != 99000000) return 0;
    letter = code[end] - 'A' + 1;
  }
  // "V41A" gives 99000000 + 4100 + 1 = 99004101.
  return base + n * 100 + letter;
}

}  // namespace ovix
