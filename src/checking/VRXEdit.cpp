/*
 * Cuts the embedded rule text into five-line records, finds rules by name and runs the function
 * that tests one, reading amounts, dates and check marks from the field store through lodgment
 * tags. The constructor fills the rule lines, both indexes and the tag table, so the lookups work
 * as soon as an object exists. RunRule goes from the name to the record, from its form types to
 * the function that GetRuleMethod supplies, and then to the result. This base class supplies no
 * functions; the derived TVRXEdit overrides GetRuleMethod, and EnsureRuleEngine creates the shared
 * instance of it.
 */
#include "checking/VRXEdit.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "checking/FieldTagTable.h"
#include "store/Currency.h"
#include "store/Dates.h"
#include "store/FormType.h"
#include "store/MessageBoxes.h"
#include "store/Utilities.h"
#include "store/Worksheets.h"
#include "store/Identifiers.h"
#include "store/OpenReturnState.h"

namespace ovix {
namespace vrxedit_cpp {

// The included file has to hold string literals only, since they are joined here into one array.
constexpr char kRuleText[] =
#include "checking/RuleTextData.inc"
    ;

// Splits CR LF lines the way a string list loads a text: a final line break ends the
// last line and adds no empty one.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::size_t stop = end;
    // The test against start keeps an empty line from looking at a character before its own
    // beginning. Lines that end in a bare LF are accepted too.
    if (stop > start && text[stop - 1] == '\r') --stop;
    lines.emplace_back(text, start, stop - start);
    start = end + 1;
  }
  return lines;
}

void ErrorBox(const std::string& text) { AppMessageDlg(text, mtError, mbsOK); }

}  // namespace vrxedit_cpp

// The view leaves out the terminating zero that sizeof counts, and points into static storage, so
// it stays valid for the whole run.
std::string_view VRXRuleText() { return {vrxedit_cpp::kRuleText, sizeof vrxedit_cpp::kRuleText - 1}; }

// Working in whole ten-thousandths makes equality tests exact: 12.34 becomes 123400. The amount is
// bounded before it is scaled.
VrxAmount ToVrxAmount(Extended value) { return Round(BoundedAmount(value) * 10000); }

TCustomVRXEdit::TCustomVRXEdit(std::uint8_t formType) : EngineFormType(formType) {
  std::string text(VRXRuleText());
  std::string doubled;
  doubled.reserve(text.size() + 64);
  for (char c : text) {
    doubled += c;
    if (c == '&') doubled += '&';
  }
  Rules = vrxedit_cpp::SplitLines(doubled);
  // With the layout described at VRXRuleText, 2 rules give 18 lines and 17 / 5 = 3 records. The
  // third consists of empty lines, so it has no form types and GetApplicableRules leaves it out.
  recordCount_ = Rules.empty() ? 0 : static_cast<int>((Rules.size() - 1) / 5);
  // The rules are found by name from here on, without walking the list.
  ruleIndex_.reserve(static_cast<std::size_t>(recordCount_));
  // emplace keeps the first record when a name occurs twice.
  for (int k = 0; k < recordCount_; ++k) ruleIndex_.emplace(Rules[static_cast<std::size_t>(5 * k)], 5 * k);
  LoadTagTable();
  LoadANZSICList();
}

TCustomVRXEdit::~TCustomVRXEdit() = default;

// lineIndex must be the first line of a record, a multiple of 5, or the parts shift. Lines outside
// the list read as empty text, which gives a rule that applies to no form.
void TCustomVRXEdit::ReadRule(int lineIndex, TVRXRuleInfo& info) const {
  auto line = [&](int k) -> std::string {
    std::size_t i = static_cast<std::size_t>(lineIndex + k);
    return lineIndex >= 0 && i < Rules.size() ? Rules[i] : std::string();
  };
  info.Name = line(0);
  info.Automatic = line(1) == "Y";
  info.Text = line(2);
  info.Message = line(3);
  ParseFormTypes(line(4), info.FormTypes);
}

void TCustomVRXEdit::ParseFormTypes(const std::string& line, TFormTypeSet& set) {
  struct Code {
    const char* code;
    TFormTypeSet members;
  };
  static const Code kCodes[] = {
      {"EI", 1u << 0},  {"SI", 1u << 1},  {"IV", 1u << 2},  {"AI", 1u << 3},  {"EC", 1u << 4},
      {"EF", 1u << 5},  {"ET", 1u << 6},  {"EP", 1u << 7},  {"GA", 1u << 8},  {"GB", 1u << 9},
      {"BR", 1u << 10}, {"SS", 1u << 11}, {"FX", 1u << 12}, {"FQ", 1u << 1},  {"PS", 1u << 1},
      {"FD", 1u << 1},  {"FC", 1u << 1},  {"FB", 1u << 1},  {"FE", 1u << 1},  {"BL", 1u << 1},
      {"BK", 1u << 1},  {"FS", (1u << 1) | (1u << 11)},   {"A", (1u << 1) | (1u << 13)},
      {"P", 1u << 1},   {"B", 1u << 1},   {"SC", 1u << 13},
  };
  set = 0;
  // Codes are searched for anywhere in the line and their bits add up, so a one-letter code also
  // matches inside a longer one: "GA" sets bit 8 and, through "A", bits 1 and 13.
  for (const auto& c : kCodes)
    if (line.find(c.code) != std::string::npos) set = static_cast<TFormTypeSet>(set | c.members);
}

bool TCustomVRXEdit::FindRule(const std::string& name, TVRXRuleInfo& info) const {
  if (const auto it = ruleIndex_.find(name); it != ruleIndex_.end()) {
    ReadRule(it->second, info);
    return true;
  }
  vrxedit_cpp::ErrorBox("The following edit does not exist among the VRX edit rules: " + name);
  return false;
}

// For an unknown name the caller's message stays as it was, after FindRule has shown its error
// box.
void TCustomVRXEdit::GetRuleMessage(const std::string& name, std::string& message) const {
  TVRXRuleInfo info;
  if (FindRule(name, info)) message = info.Message;
}

void TCustomVRXEdit::GetApplicableRules(TVRXRuleInfoArray& rules) const {
  rules.clear();
  // The set has 16 bits, so a form type above 15 has no bit to test and gets an empty list.
  if (EngineFormType > 15) return;
  for (int k = 0; k < recordCount_; ++k) {
    TVRXRuleInfo info;
    ReadRule(5 * k, info);
    if (info.FormTypes & (1u << EngineFormType)) rules.push_back(std::move(info));
  }
}

std::function<bool()> TCustomVRXEdit::GetRuleMethod(const std::string&) { return {}; }

bool TCustomVRXEdit::IsRuleImplemented(const std::string& name) { return static_cast<bool>(GetRuleMethod(name)); }

// A rule that does not apply to the engine's form type gives False without a box and without being
// run.
bool TCustomVRXEdit::RunRule(const std::string& name) {
  bool result = false;
  TVRXRuleInfo info;
  if (!FindRule(name, info)) {
    vrxedit_cpp::ErrorBox("VRX Edit not found: " + name);
  } else if (EngineFormType <= 15 && (info.FormTypes & (1u << EngineFormType))) {
    auto method = GetRuleMethod(name);
    if (!method) {
      vrxedit_cpp::ErrorBox("VRX Edit function not implemented: " + name);
    } else {
      // A rule that cannot be evaluated (a tag missing from the table) is reported and
      // counts as passed, so that the rest of the checks still run.
      try {
        result = method();
      } catch (const std::exception& e) {
        vrxedit_cpp::ErrorBox(e.what());
        result = false;
      }
    }
  }
  // ForceResult is applied last, so the rule has still run and its error boxes have been shown.
  return ForceResult ? true : result;
}

void TCustomVRXEdit::LoadTagTable() {
  TagTable.clear();
  tagIndex_.clear();
  TagTable.reserve(2313);
  for (const auto& entry : FieldTagTable()) {
    if (entry.field <= MaxFieldNumber) {
      std::string tag(entry.Tag());
      TagTable.push_back(tag + "=" + std::to_string(entry.field));
      // Tags are indexed in upper case, which makes lookups ignore case. For a repeated tag the
      // first number wins here, while TagTable keeps every entry.
      tagIndex_.emplace(UpperCase(tag), entry.field);
    }
    if (entry.field == FieldTagTableEnd) break;
  }
}

int TCustomVRXEdit::TagToField(const std::string& tag) const {
  auto it = tagIndex_.find(UpperCase(tag));
  if (tag.empty() || it == tagIndex_.end()) throw std::runtime_error("Can't convert Tag to Field. Tag=" + tag);
  return it->second;
}

int TCustomVRXEdit::FieldOfTag(const std::string& tag) const {
  auto it = tagIndex_.find(UpperCase(tag));
  return tag.empty() || it == tagIndex_.end() ? 0 : it->second;
}

VrxAmount TCustomVRXEdit::TagAmount(const std::string& tag) const {
  const int f = FieldOfTag(tag);
  return f ? ToVrxAmount(GetFieldVal(f, true)) : 0;
}
bool TCustomVRXEdit::TagIsNull(const std::string& tag) const {
  const int f = FieldOfTag(tag);
  return !f || IsNull(f);
}
bool TCustomVRXEdit::TagChecked(const std::string& tag) const {
  const int f = FieldOfTag(tag);
  return f && FieldChecked(f);
}
// A tag the table lacks counts as not checked, so this is True where TagChecked is False.
bool TCustomVRXEdit::TagNotChecked(const std::string& tag) const {
  const int f = FieldOfTag(tag);
  return !f || FieldNotChecked(f);
}
void TCustomVRXEdit::TagText(const std::string& tag, std::string& text) const {
  const int f = FieldOfTag(tag);
  text = f ? GetFieldStr(f) : std::string();
}

int TCustomVRXEdit::TagDate(const std::string& tag) const {
  const int f = FieldOfTag(tag);
  return f ? GetFieldDate(f, 0) : 0;
}

bool TCustomVRXEdit::FieldNullOrZero(int field) {
  return IsNull(field) || ToVrxAmount(GetFieldVal(field, true)) == 0;
}
bool TCustomVRXEdit::TagNullOrZero(const std::string& tag) const {
  const int f = FieldOfTag(tag);
  return !f || FieldNullOrZero(f);
}

VrxAmount TCustomVRXEdit::SumFields(std::initializer_list<int> fields) {
  VrxAmount sum = 0;
  for (int f : fields) sum += ToVrxAmount(GetFieldVal(f, true));
  return sum;
}

VrxAmount TCustomVRXEdit::SumTags(std::initializer_list<const char*> tags) const {
  VrxAmount sum = 0;
  for (const char* t : tags) sum += TagAmount(t);
  return sum;
}

// An empty list gives True, as it does in AllTagsNull; AnyTagFilled and AnyItemFilled give False
// for one.
bool TCustomVRXEdit::AllFieldsNull(std::initializer_list<int> fields) {
  return std::all_of(fields.begin(), fields.end(), [](int f) { return IsNull(f); });
}
bool TCustomVRXEdit::AllTagsNull(std::initializer_list<const char*> tags) const {
  return std::all_of(tags.begin(), tags.end(), [&](const char* t) { return TagIsNull(t); });
}
bool TCustomVRXEdit::AnyTagFilled(std::initializer_list<const char*> tags) const {
  return std::any_of(tags.begin(), tags.end(), [&](const char* t) { return !TagIsNull(t); });
}
bool TCustomVRXEdit::AnyItemFilled(std::initializer_list<VrxItem> items) const {
  for (const auto& item : items) {
    int field = std::holds_alternative<int>(item) ? std::get<int>(item) : FieldOfTag(std::get<const char*>(item));
    if (field && IsNotNull(field)) return true;
  }
  return false;
}

int TCustomVRXEdit::WorksheetRowCount(int worksheet) {
  return WorksheetMaxRowKey(worksheet);
}

bool TCustomVRXEdit::IsValidANZSICField(int field) {
  if (IsNull(field)) return true;
  const Extended amount = GetFieldVal(field, true);
  // Written as a negated range so that a NaN is rejected as well. The limit also keeps the cast to
  // int below from overflowing. An amount of 1234.9 is looked up as 1234.
  if (!(amount > -1e9L && amount < 1e9L)) return false;  // no code is that long
  return IsANZSICCode(static_cast<int>(Trunc(amount)));
}

std::unique_ptr<TVRXEdit> RuleEngine;

// FormType is read only when the engine is created; a later change of it does not reach an
// existing engine until RuleEngine is reset.
TVRXEdit& EnsureRuleEngine() {
  if (!RuleEngine) RuleEngine = std::make_unique<TVRXEdit>(FormType);
  return *RuleEngine;
}

}  // namespace ovix
