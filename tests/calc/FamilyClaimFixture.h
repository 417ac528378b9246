#pragma once
// A Family Tax Benefit claim as the family module leaves it in the store: the claimant's
// fields and lists, and rows of the spouse, dependant and return-to-work worksheets.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <variant>

#include "store/Dates.h"
#include "store/FamilyBenefitRoutines.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"
#include "support/Fakes.h"

namespace ovix::familytest {

inline int Day(int y, int m, int d) { return dates::EncodeDate(y, m, d); }

inline void SetList(int field, StringList lines) {
  ResetFieldAs(field, dtList);
  SetFieldLst(field, std::make_unique<StringList>(std::move(lines)));
}

// A value of a worksheet row as the module writes it.
struct Number {
  Extended value;
};
struct Check {};
using Cell = std::variant<std::string, Number, StringList, Check>;
struct RowValue {
  int field;
  Cell value;
};

inline void SetCell(int field, const Cell& cell) {
  if (const auto* text = std::get_if<std::string>(&cell)) {
    SetFieldStr(field, *text);
  } else if (const auto* n = std::get_if<Number>(&cell)) {
    ResetFieldAs(field, dtNumeric);
    SetFieldVal(field, n->value);
  } else if (const auto* list = std::get_if<StringList>(&cell)) {
    SetList(field, *list);
  } else {
    SetFieldChecked(field);
  }
}

// Appends a row (key one above the highest) to worksheet `kind`; gives its key.
inline int AddRow(int kind, std::initializer_list<RowValue> values) {
  const int key = WorksheetMaxRowKey(kind) + 1;
  LoadWorksheetRow(kind, key);
  for (const RowValue& v : values) SetCell(v.field, v.value);
  SaveWorksheetRow(kind, key);
  return key;
}

// The value of a field of a saved row, as text ("" without one).
inline std::string RowText(int kind, int key, int field) {
  PeekWorksheetRow(WorksheetEntries(kind), key);
  const std::string text = FieldAsText(field);
  ResetWorkingFields();
  return text;
}
inline StringList RowList(int kind, int key, int field) { return GetWorksheetListValue(kind, key - 1, field); }

// A dependant of the claim: a resident child living with the claimant, in full care, not
// at school, no income (the module answers Yes with 2 and No with 1).
inline int AddDependant(const std::string& name, const std::string& birth, std::initializer_list<RowValue> more = {}) {
  const int key = AddRow(FtbDependantKind, {{710, name},
                                            {713, birth},
                                            {715, Number{2}},
                                            {727, Number{100}},
                                            {728, Number{1}},
                                            {730, Number{1}},
                                            {731, Number{1}},
                                            {1104, Number{1}}});
  if (more.size() == 0) return key;
  LoadWorksheetRow(FtbDependantKind, key);
  for (const RowValue& v : more) SetCell(v.field, v.value);
  SaveWorksheetRow(FtbDependantKind, key);
  return key;
}

// A spouse of the claim with every income detail answered.
inline int AddSpouse(const std::string& name, std::initializer_list<RowValue> more = {}) {
  const int key = AddRow(FtbSpouseKind, {{710, name}, {712, name}});
  LoadWorksheetRow(FtbSpouseKind, key);
  for (int f = 717; f <= 722; ++f) {
    ResetFieldAs(f, dtCurrency);
    SetFieldVal(f, ZeroMarker);
  }
  for (const RowValue& v : more) SetCell(v.field, v.value);
  SaveWorksheetRow(FtbSpouseKind, key);
  return key;
}

class FamilyClaimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    ResetWorksheetState();
    // The claimant answered the income questions: there is a claim to work out.
    for (int f : {1246, 1247, 1248}) {
      ResetFieldAs(f, dtCurrency);
      SetFieldVal(f, ZeroMarker);
    }
  }
  void TearDown() override { FreeFieldStore(); }
  testing::FakeDialogs dialogs;
};

}  // namespace ovix::familytest
