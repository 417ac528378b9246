/*
 * Keeps the return as one array of typed values indexed by field number, with the functions that
 * read, write, convert, compare and clear them. The store has to be created first: without it, or
 * for a number out of range, reads give an empty or false result and writes to fields do nothing.
 * A field of type dtNone takes the type of its first write; after that, setters of another type
 * leave it alone unless they retype it on purpose. Look-ups through Slot are also noted for the
 * innermost TFieldsLookedAt. Some setters raise DataModified on a change, while clearing a field
 * or replacing its list does not.
 */
#include "store/FieldStore.h"

#include "store/CheckedValues.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/Dialogs.h"
#include "platform/Settings.h"
#include "store/Dates.h"
#include "store/Format.h"

namespace ovix {

std::array<RegisteredEdit*, RegisteredEditCount> RegisteredEdits{};
bool DataModified = false;
std::string DataFileName;
std::array<bool, 4> D1SelectionFlags{};
std::array<bool, 5> D4SelectionFlags{};

namespace fieldstore_cpp {

// One place more than the highest field number, so that a field's number is its index; place 0 is
// no valid field.
std::unique_ptr<std::array<FieldValue, MaxFieldNumber + 1>> gStore;
TFieldsLookedAt* gLooking = nullptr;  // the innermost noting, while one lives

bool IsNumberType(TDataType t) { return t == dtNumeric || t == dtCurrency || t == dtCurrencyCnt; }

// The range check the accessors rely on: null without a store, for 0 and below, and above
// MaxFieldNumber.
FieldValue* UnnotedSlot(int field) {
  if (!gStore || field < 1 || field > MaxFieldNumber) return nullptr;
  return &(*gStore)[static_cast<std::size_t>(field)];
}

// Notes the number before it is checked, so a look-up that finds no field is noted too.
FieldValue* Slot(int field) {
  if (gLooking) gLooking->Note(field);
  return UnnotedSlot(field);
}

// Releases an owned text block or list, as a type change does; worksheet entries stay.
void ReleaseOwned(FieldValue& v) {
  // Goes by the old type, so callers must release before they set the new one. A dtSmallStr text,
  // the number and the check mark are left in place.
  if (v.type == dtString) v.text.clear();
  v.list.reset();
}

RegisteredEdit* FirstEdit(int field) {
  for (RegisteredEdit* e : RegisteredEdits) {
    if (e != nullptr && e->Tag() == field) return e;
  }
  return nullptr;
}

// Boxes that exclude each other: SetFieldChecked on either one unchecks its partner.
constexpr std::pair<int, int> kRadioPairs[] = {{9, 10},    {17, 18},   {19, 20},   {33, 34},   {132, 133},
                                               {134, 135}, {136, 137}, {138, 139}, {140, 141}, {142, 143}};

int RadioPartner(int field) {
  for (auto [a, b] : kRadioPairs) {
    if (field == a) return b;
    if (field == b) return a;
  }
  // 0 can mean "no partner" because field numbers start at 1.
  return 0;
}

// Uses the store directly, so the caller must have tested that it exists.
void ClearWorkingFields() {
  for (int f = WorkFieldsLowFirst; f <= WorkFieldsLowLast; ++f) (*gStore)[f].Reset();
  for (int f = WorkFieldsHighFirst; f <= WorkFieldsHighLast; ++f) (*gStore)[f].Reset();
}

}  // namespace fieldstore_cpp

using namespace fieldstore_cpp;

const char* DataTypeName(TDataType t) {
  // Indexed by the type's value, so the names must stay in the order of TDataType.
  static const char* const names[kDataTypeCount] = {"dtNone",       "dtNumeric",  "dtCurrency",
                                                    "dtCurrencyCnt", "dtString",  "dtSmallStr",
                                                    "dtCheckBox",   "dtList",     "dtWorksheet"};
  return t < kDataTypeCount ? names[t] : "dtUnknown";
}

// Lists and worksheets are owned through unique_ptr, so they are copied in depth, worksheet
// entries by their own Clone. A new member of FieldValue has to be added here and in
// SameFieldValue, or copies and comparisons will miss it.
FieldValue FieldValue::Clone() const {
  FieldValue c;
  c.type = type;
  c.number = number;
  c.checked = checked;
  c.text = text;
  if (list) c.list = std::make_unique<StringList>(*list);
  if (worksheet) {
    c.worksheet = std::make_unique<WorksheetEntryList>();
    c.worksheet->reserve(worksheet->size());
    for (const auto& e : *worksheet) c.worksheet->push_back(e.Clone());
  }
  return c;
}

// Called again, it replaces the whole store: the values go, and pointers from FieldSlot no longer
// hold.
void CreateFieldStore() { gStore = std::make_unique<std::array<FieldValue, MaxFieldNumber + 1>>(); }

bool FieldStoreExists() { return gStore != nullptr; }

FieldValue* FieldSlot(int field) { return Slot(field); }

FieldValue* WorkingFieldSlot(int field) { return UnnotedSlot(field); }

// The live objects form a stack through outer_: the newest takes over the noting and its
// destructor hands it back. They must therefore end in the reverse order of their making, as local
// variables do.
TFieldsLookedAt::TFieldsLookedAt() : outer_(fieldstore_cpp::gLooking) { fieldstore_cpp::gLooking = this; }

TFieldsLookedAt::~TFieldsLookedAt() { fieldstore_cpp::gLooking = outer_; }

std::vector<int> TFieldsLookedAt::Fields() const {
  // Each field once, where it was looked at last.
  const std::size_t kept = std::min(count_, Kept);
  std::vector<int> fields;
  fields.reserve(kept);
  // Walks the ring from the newest look backwards, so a field's first appearance is its last look.
  // Looks at 5, 7, 5, 9 collect 9, 5, 7, which the reversal turns into 7, 5, 9.
  for (std::size_t i = 0; i < kept; ++i) {
    const int field = looks_[(count_ - 1 - i) % Kept];
    if (std::find(fields.begin(), fields.end(), field) == fields.end()) fields.push_back(field);
  }
  std::reverse(fields.begin(), fields.end());
  return fields;
}

void ResetFieldRange(int first, int last) {
  if (!gStore) return;
  // The range is cut to valid fields; if nothing is left of it, the loop does not run.
  first = std::max(first, 1);
  last = std::min(last, MaxFieldNumber);
  for (int f = first; f <= last; ++f) (*gStore)[static_cast<std::size_t>(f)].Reset();
}

bool SameFieldValue(const FieldValue& a, const FieldValue& b) {
  // Numbers compare by value and sign: -0 and 0 differ.
  if (a.type != b.type || a.checked != b.checked || !(a.number == b.number) ||
      std::signbit(a.number) != std::signbit(b.number) || a.text != b.text) {
    return false;
  }
  // A missing list and an empty one count as different. The first test also guarantees that both
  // exist before they are compared.
  if (static_cast<bool>(a.list) != static_cast<bool>(b.list) || (a.list && *a.list != *b.list)) return false;
  if (static_cast<bool>(a.worksheet) != static_cast<bool>(b.worksheet)) return false;
  if (!a.worksheet) return true;
  if (a.worksheet->size() != b.worksheet->size()) return false;
  // Entries are compared place by place, so the same entries in another order make a different
  // value.
  for (std::size_t i = 0; i < a.worksheet->size(); ++i) {
    const WorksheetEntry& x = (*a.worksheet)[i];
    const WorksheetEntry& y = (*b.worksheet)[i];
    if (x.rowKey != y.rowKey || x.field != y.field || !SameFieldValue(x.value, y.value)) return false;
  }
  return true;
}

// Copies every place including 0, so positions in the copy equal field numbers. Reading the store
// directly keeps these look-ups out of any noting.
FieldStoreCopy CopyFieldStore() {
  FieldStoreCopy copy;
  if (!gStore) return copy;
  copy.reserve(gStore->size());
  for (const FieldValue& v : *gStore) copy.push_back(v.Clone());
  return copy;
}

bool FieldStoreEquals(const FieldStoreCopy& copy) {
  // An empty copy is what CopyFieldStore gives without a store, so the two match.
  if (!gStore) return copy.empty();
  if (copy.size() != gStore->size()) return false;
  for (std::size_t i = 0; i < copy.size(); ++i) {
    if (!SameFieldValue((*gStore)[i], copy[i])) return false;
  }
  return true;
}

void SetFieldDefaults() {
  if (!gStore) return;
  // 9, 17, 19, 33 and 142 belong to radio pairs, so this also unchecks 10, 18, 20, 34 and 143.
  for (int f : {9, 17, 19, 30, 33, 142, 178, 181, 184, 193}) SetFieldChecked(f);
  SetFieldInt(2156, 0);
  SetFieldStr(997, TaxAgentNumber());
  SetFieldInt(514, -1);
  SetFieldUnchecked(2215);
}

std::string TaxAgentNumber() { return platform::settings().ReadString("Lodgment/TaxAgentNumber", "11110047"); }

// Numbers, short texts and check boxes lose their value but keep their type, so a cleared amount
// field still refuses a text. Long texts, lists and worksheets go back to dtNone and can then take
// any type.
void ClearField(int field) {
  FieldValue* s = Slot(field);
  if (!s) return;
  switch (s->type) {
    case dtNone:
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt:
      s->number = 0;
      break;
    case dtSmallStr:
      s->text.clear();
      break;
    case dtCheckBox:
      s->checked = false;
      break;
    case dtString:
    case dtList:
    case dtWorksheet:
      s->Reset(dtNone);
      break;
  }
}

void ClearAllFields() {
  // These flags live outside the store, so they are cleared even when there is none.
  D1SelectionFlags.fill(false);
  D4SelectionFlags.fill(false);
  if (!gStore) return;
  ClearWorkingFields();
  for (int f = 1; f <= MaxFieldNumber; ++f) {
    ClearField(f);
    // A type the field is not kept as (by its boxes or by the program) came from a damaged file
    // opened all the same: it goes with that return, or the box would refuse what is typed
    // into it, and the program what it writes there, from then on.
    if (FieldValue* s = Slot(f); s && !BoxKeepsType(FieldKind(f), s->type)) s->Reset(dtNone);
  }
  // A cleared (or closed) return keeps no memory its texts had: the room the fields kept
  // for their texts is given back.
  for (FieldValue& v : *gStore) std::string().swap(v.text);
}

void FreeFieldStore() {
  ClearAllFields();
  gStore.reset();
}

bool ValidFieldNumber(int field) { return field >= 1 && field <= MaxFieldNumber; }

TDataType GetFieldType(int field) {
  const FieldValue* s = Slot(field);
  return s ? s->type : dtNone;
}

// Changes the type but keeps the number: 12.50 turned from dtCurrency into dtNumeric is still
// 12.50 and only prints rounded. For dtList it makes no list object; SetFieldLst or
// EnsureListField has to supply one.
void SetFieldType(int field, TDataType type) {
  FieldValue* s = Slot(field);
  if (!s) return;
  ReleaseOwned(*s);
  s->type = type;
}

// Unlike SetFieldType, also wipes the number, the check mark and a short text; worksheet entries
// stay.
void ResetFieldAs(int field, TDataType type) {
  FieldValue* s = Slot(field);
  if (!s) return;
  ReleaseOwned(*s);
  s->number = 0;
  s->checked = false;
  s->text.clear();
  s->type = type;
}

// Drops the old content and makes the empty container at once, so that ListFieldStrings can
// dereference the list straight after.
void RetypeField(int field, TDataType type) {
  FieldValue* s = Slot(field);
  if (!s) return;
  s->Reset(type);
  if (type == dtList) s->list = std::make_unique<StringList>();
  if (type == dtWorksheet) s->worksheet = std::make_unique<WorksheetEntryList>();
}

void ReportFieldError(int /*field*/, const char* /*accessor*/) {}

// ---- Numbers ----

void SetFieldVal(int field, Extended value, bool refresh) {
  FieldValue* s = Slot(field);
  if (!s) return;
  // Only an untyped field becomes dtCurrency; one already of a number type keeps it. The value is
  // stored unrounded whatever the type.
  if (s->type == dtNone) {
    s->type = dtCurrency;
  } else if (!IsNumberType(s->type)) {
    ReportFieldError(field, "SetFieldVal");
    return;
  }
  // Compared before it is overwritten, so writing the same amount again does not mark the return
  // as modified.
  if (s->number != value) DataModified = true;
  s->number = value;
  if (refresh) {
    if (RegisteredEdit* e = FirstEdit(field)) e->SetNumericValue(value);
  }
}

void SetFieldInt(int field, long long value, bool refresh) {
  SetFieldVal(field, static_cast<Extended>(value), refresh);
}

void SetFieldWholeNumber(int field, bool refresh) {
  // Rounding would turn a marker such as 0.0049 into a plain 0 and lose the fact that a zero was
  // entered, so it is written back as it is. Other amounts are rounded: 12.6 becomes 13.
  if (FieldIsZeroMarker(field)) SetFieldVal(field, GetFieldVal(field), refresh);
  else SetFieldInt(field, GetFieldInt(field), refresh);
}

Extended GetFieldVal(int field, bool smallAsZero) {
  const FieldValue* s = Slot(field);
  if (!s || s->type == dtNone) return 0;
  if (!IsNumberType(s->type)) {
    ReportFieldError(field, "GetFieldVal");
    return 0;
  }
  // Turns a zero marker into a real 0 for calculations; negative amounts pass unchanged.
  if (smallAsZero && s->number > 0 && s->number < 0.005L) return 0;
  return s->number;
}

long long GetFieldInt(int field) { return Round(GetFieldVal(field, false)); }

// The margin keeps zero markers from counting as positive. FieldNegative has no such margin:
// -0.001 is negative.
bool FieldPositive(int field) { return GetFieldVal(field) > 0.005L; }

bool FieldNegative(int field) { return GetFieldVal(field) < 0; }

bool FieldIsZeroMarker(int field) {
  // Scaled and rounded so that inexact binary fractions still match: 0.0049 gives 49 and 0.0011
  // gives 11.
  const long long n = Round(GetFieldVal(field) * 10000);
  return n == 49 || n == 11;
}

bool FieldNegativeOrZeroMarker(int field) { return FieldNegative(field) || FieldIsZeroMarker(field); }

bool FieldHasEnteredValue(int field) {
  // An amount such as 0.003 is not null, yet neither positive nor a marker, so it does not count
  // as entered; nor does a negative amount.
  return IsNotNull(field) && (FieldPositive(field) || FieldIsZeroMarker(field));
}

// ---- Texts ----

bool StoreSlotString(FieldValue& slot, const std::string& text) {
  if (slot.type == dtNone) slot.type = dtSmallStr;
  if (slot.type != dtString && slot.type != dtSmallStr) return false;
  // `text` must not refer to this slot's own text, which is emptied before `text` is read.
  slot.text.clear();
  // The type follows the length on each write: a long text replaced by a short one goes back to
  // dtSmallStr, and one of SmallStrLimit characters or more becomes dtString.
  if (text.size() < SmallStrLimit) {
    slot.type = dtSmallStr;
    slot.text = text;
  } else {
    slot.type = dtString;
    slot.text = text.substr(0, MaxTextLength);
  }
  return true;
}

void SetFieldStr(int field, const std::string& text, bool refresh) {
  FieldValue* s = Slot(field);
  if (!s) return;
  if (GetFieldStr(field) != text) DataModified = true;
  if (!StoreSlotString(*s, text)) {
    ReportFieldError(field, "SetFieldStr");
    return;
  }
  if (refresh) {
    // Shows the stored text, which may have been cut to MaxTextLength, and not the one passed in.
    if (RegisteredEdit* e = FirstEdit(field)) e->SetValueText(s->text);
  }
}

std::string GetFieldStr(int field) {
  const FieldValue* s = Slot(field);
  if (!s || s->type == dtNone) return {};
  if (s->type != dtString && s->type != dtSmallStr) {
    ReportFieldError(field, "GetFieldStr");
    return {};
  }
  return s->text;
}

std::string GetFieldStrUpper(int field) {
  std::string t = GetFieldStr(field);
  for (char& c : t) {
    // Only a to z change; every other byte, accented letters included, stays as it is.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return t;
}

char FieldFirstChar(int field) {
  const std::string t = GetFieldStr(field);
  return t.empty() ? ' ' : t[0];
}

std::string FieldAsText(int field) {
  const FieldValue* s = Slot(field);
  return s ? FieldValueAsText(*s) : std::string();
}

bool FieldTextEmpty(int field) {
  const FieldValue* s = Slot(field);
  return !s || FieldValueTextEmpty(*s);
}

// Must agree with FieldValueAsText on what gives no text, so a change of a threshold or case there
// belongs here too. A worksheet has no text and so counts as empty, whatever entries it has;
// IsNull is the test that looks at those.
bool FieldValueTextEmpty(const FieldValue& value) {
  switch (value.type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt:
      return std::fabs(value.number) < 0.001L;
    case dtString:
    case dtSmallStr:
      return value.text.empty();
    case dtCheckBox:
      return !value.checked;
    case dtList:
      return !value.list || value.list->empty();
    case dtNone:
    case dtWorksheet:
      return true;
  }
  return true;
}

std::string FieldValueAsText(const FieldValue& value) {
  const FieldValue* s = &value;
  switch (s->type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt: {
      // A true 0 prints nothing, while the markers 0.0011 and 0.0049 lie above the threshold and
      // print as "0", or "0.00" with cents.
      if (std::fabs(s->number) < 0.001L) return {};
      if (s->type == dtNumeric) return IntToStr(Round(s->number));
      return FormatFixed(s->number, s->type == dtCurrency ? 0 : 2);
    }
    case dtString:
    case dtSmallStr:
      return s->text;
    case dtCheckBox:
      return s->checked ? "X" : "";
    case dtList: {
      std::string out;
      if (s->list) {
        // Every line gets a line break, the last one too; GetFieldLstText puts breaks only between
        // lines.
        for (const auto& line : *s->list) out += line + "\r\n";
      }
      return out;
    }
    case dtNone:
    case dtWorksheet:
      return {};
  }
  return {};
}

bool InvalidDateText(const std::string& text) {
  // Only the first 10 characters are judged, so a date followed by other text still passes.
  std::string t = text.substr(0, 10);
  size_t b = 0, e = t.size();
  while (b < e && t[b] == ' ') ++b;
  while (e > b && t[e - 1] == ' ') --e;
  if (b == e) return true;
  // The untouched entry mask counts as no date, like a blank text.
  if (t == "  /  /    ") return true;
  return !dates::TryStrToDate(t).has_value();
}

// ---- Check boxes ----

void SetFieldChecked(int field) {
  FieldValue* s = Slot(field);
  if (!s) return;
  if (s->type == dtNone) {
    s->type = dtCheckBox;
  } else if (s->type != dtCheckBox) {
    ReportFieldError(field, "SetFieldChecked");
    return;
  }
  const int partner = RadioPartner(field);
  if (partner == 0) {
    s->checked = true;
    return;
  }
  if (!s->checked) DataModified = true;
  s->checked = true;
  FieldValue* p = Slot(partner);
  if (p->type == dtNone) p->type = dtCheckBox;
  // A partner that holds some other type is left alone. Checking 10 thus clears 9 only while 9 is
  // a check box or still untyped.
  if (p->type == dtCheckBox) {
    if (p->checked) DataModified = true;
    p->checked = false;
  }
  // Goes through all registered edits, as both boxes of the pair may be on screen; the other
  // setters refresh only the first edit of their field.
  for (RegisteredEdit* e : RegisteredEdits) {
    if (e == nullptr) continue;
    if (e->Tag() == field) e->SetText("X");
    else if (e->Tag() == partner) e->SetText("");
  }
}

// Does not check the partner, so both boxes of a pair can be off.
void SetFieldUnchecked(int field) {
  FieldValue* s = Slot(field);
  if (!s) return;
  if (s->type == dtNone) {
    s->type = dtCheckBox;
  } else if (s->type != dtCheckBox) {
    ReportFieldError(field, "SetFieldUnchecked");
    return;
  }
  if (s->checked) DataModified = true;
  s->checked = false;
  if (RegisteredEdit* e = FirstEdit(field)) e->SetText("");
}

void SetFieldCheckState(int field, bool checked) {
  FieldValue* s = Slot(field);
  if (!s) return;
  // Drops any content of another type first, because the setters below would refuse such a field.
  if (s->type != dtCheckBox) RetypeField(field, dtCheckBox);
  if (s->checked != checked) {
    if (checked) SetFieldChecked(field);
    else SetFieldUnchecked(field);
  }
}

bool FieldChecked(int field) {
  const FieldValue* s = Slot(field);
  if (!s) return false;
  if (s->type == dtNone) return s->checked;
  if (s->type != dtCheckBox) {
    ReportFieldError(field, "FieldChecked");
    return false;
  }
  return s->checked;
}

// Not the plain opposite of FieldChecked: for an invalid number or a field of another type both
// give false.
bool FieldNotChecked(int field) {
  const FieldValue* s = Slot(field);
  if (!s) return false;
  if (s->type == dtNone) return !s->checked;
  if (s->type != dtCheckBox) {
    ReportFieldError(field, "FieldNotChecked");
    return false;
  }
  return !s->checked;
}

// ---- Lists ----

void SetFieldLst(int field, std::unique_ptr<StringList> list) {
  FieldValue* s = Slot(field);
  if (!s) return;
  if (s->type == dtNone) {
    s->type = dtList;
  } else if (s->type != dtList) {
    ReportFieldError(field, "SetFieldLst");
    return;
  }
  // Takes ownership and frees the old list, so pointers from GetFieldLst end here. A null `list`
  // leaves a list field without a list, which reads as empty.
  s->list = std::move(list);
}

// The result is never null: an invalid, unset or wrongly typed field gives a shared empty list.
// The pointer holds until the field's list is replaced or cleared.
const StringList* GetFieldLst(int field) {
  static const StringList none;
  const FieldValue* s = Slot(field);
  if (!s) return &none;
  if (s->type != dtNone && s->type != dtList) {
    ReportFieldError(field, "GetFieldLst");
    return &none;
  }
  return s->list ? s->list.get() : &none;
}

bool FieldHoldsList(int field) {
  const FieldValue* s = Slot(field);
  return s && s->type == dtList && s->list;
}

std::string GetFieldLstText(int field) {
  FieldValue* s = Slot(field);
  if (!s) return {};
  if (s->type != dtNone && s->type != dtList) {
    ReportFieldError(field, "GetFieldLstText");
    return {};
  }
  std::string out;
  if (!s->list) return out;
  for (std::size_t i = 0; i < s->list->size(); ++i) {
    // Lines "a" and "b" give "a", CR LF, "b", with no break at the end.
    if (i > 0) out += "\r\n";
    out += (*s->list)[i];
  }
  return out;
}

void EnsureListField(int field) {
  FieldValue* s = Slot(field);
  if (!s) return;
  // A field of another type loses its content here.
  if (s->type != dtList) RetypeField(field, dtList);
  // Covers a field that SetFieldType made dtList without giving it a list.
  if (!s->list) s->list = std::make_unique<StringList>();
}

StringList& ListFieldStrings(int field) {
  static StringList scratch;
  EnsureListField(field);
  FieldValue* s = Slot(field);
  if (!s) {
    // For an invalid field the caller still gets a list to write to, but it is shared, emptied at
    // each such call and belongs to no field.
    scratch.clear();
    return scratch;
  }
  return *s->list;
}

// Empties the list in place and hands out the field's own one, so what the caller adds is stored
// without a further call.
StringList& FreshFieldList(int field) {
  StringList& list = ListFieldStrings(field);
  list.clear();
  return list;
}

std::string GetFieldFirstLine(int field) {
  const StringList* l = GetFieldLst(field);
  if (!l || l->empty()) return {};
  return (*l)[0];
}

void SetFieldFirstLine(int field, const std::string& text) {
  if (!Slot(field)) return;
  StringList& l = ListFieldStrings(field);
  if (text.empty()) {
    // An empty text removes all the lines, not only the first.
    l.clear();
  } else if (!l.empty()) {
    l[0] = text;
  } else {
    l.push_back(text);
  }
}

// ---- Emptiness and deletion ----

bool WorksheetFieldHasEntries(int field) {
  const FieldValue* s = Slot(field);
  return s && s->worksheet && !s->worksheet->empty();
}

// Tells whether a field holds data, which is not the same as printing nothing: a text of spaces is
// null here although FieldValueTextEmpty finds text in it, and a worksheet with entries is not
// null.
bool IsNull(int field) {
  const FieldValue* s = Slot(field);
  if (!s) return true;
  switch (s->type) {
    case dtNone:
      return true;
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt:
      // The zero markers lie above this threshold, so an entered zero counts as data.
      return std::fabs(s->number) < 0.001L;
    case dtString:
    case dtSmallStr: {
      for (char c : s->text) {
        if (c != ' ') return false;
      }
      return true;
    }
    case dtCheckBox:
      return !s->checked;
    case dtList:
      return !s->list || s->list->empty();
    case dtWorksheet:
      return !WorksheetFieldHasEntries(field);
  }
  return true;
}

bool IsNotNull(int field) { return !IsNull(field); }

bool AnyFieldHasData(const int* fields, int count) {
  for (int i = 0; i < count; ++i) {
    if (IsNotNull(fields[i])) return true;
  }
  return false;
}

bool AnyFieldHasData(std::initializer_list<int> fields) {
  return AnyFieldHasData(fields.begin(), static_cast<int>(fields.size()));
}

// True means that the caller may go on, because there was nothing to delete or it has been
// deleted; false comes only from an answer other than Yes. With `ask` false the data goes without
// a question.
bool DeleteItemData(const int* fields, int count, bool ask) {
  if (!AnyFieldHasData(fields, count)) return true;
  if (ask) {
    platform::MessageRequest r;
    r.caption = "Warning";
    r.text =
        "Data exists for this item\r\rAre you sure you want to delete it?\r\r"
        "If you select 'Yes' all data for this item will be lost";
    r.icon = platform::MsgIcon::Warning;
    r.buttons = platform::mbYesNo;
    r.defaultButton = platform::MsgResult::No;
    if (platform::dialogs().ShowMessage(r) != platform::MsgResult::Yes) return false;
  }
  for (int i = 0; i < count; ++i) ClearField(fields[i]);
  return true;
}

bool DeleteItemFields(std::initializer_list<int> fields, bool ask) {
  return DeleteItemData(fields.begin(), static_cast<int>(fields.size()), ask);
}

}  // namespace ovix
