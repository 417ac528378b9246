/*
 * These tests drive the field store through its free functions: typed writes and reads, ticks in
 * pairs, lists, worksheet rows, defaults, clearing, whole-store copies and the noting of which
 * fields were read. Fields are addressed by number, and a field's type decides which reads and
 * writes take effect. The store, DataModified and RegisteredEdits are shared globals, so the
 * fixture sets them up before each test and clears up after it. Many tests lower DataModified
 * again after their own preparing writes, so that a later check sees just the step under test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "store/FieldStore.h"
#include "store/Worksheets.h"
#include "support/Fakes.h"

namespace ovix {
namespace fieldstoretest_cpp {

// RegisteredEdits holds plain pointers to boxes that live inside a test's body, so TearDown nulls
// the slots; otherwise a refresh in a later test would call a destroyed box.
class FieldStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    DataModified = false;
  }
  void TearDown() override {
    FreeFieldStore();
    RegisteredEdits.fill(nullptr);
  }
};

// Stands in for a screen box bound to the field numbered tag. Each setter appends its own prefix
// to the log, so a test can tell which setter was called, with what and in what order:
// SetText("X") leaves "text:X;".
struct RecordingEdit : RegisteredEdit {
  explicit RecordingEdit(int t) : tag(t) {}
  int Tag() const override { return tag; }
  void SetNumericValue(Extended v) override { log += "num:" + std::to_string(static_cast<double>(v)) + ";"; }
  void SetValueText(const std::string& t) override { log += "val:" + t + ";"; }
  void SetText(const std::string& t) override { log += "text:" + t + ";"; }
  int tag;
  std::string log;
};

// A field takes its type from its first write and keeps it: the later text leaves both dtCurrency
// and the 5 in place. The refused write still raises DataModified, so that flag is no proof that a
// value changed.
TEST_F(FieldStoreTest, FirstWriteTypesTheField) {
  SetFieldVal(100, 5);
  EXPECT_EQ(GetFieldType(100), dtCurrency);
  DataModified = false;
  SetFieldStr(100, "hello");  // wrong type: refused, but the text differs
  EXPECT_EQ(GetFieldType(100), dtCurrency);
  EXPECT_EQ(GetFieldVal(100), 5);
  EXPECT_TRUE(DataModified);

  SetFieldStr(101, "abc");
  EXPECT_EQ(GetFieldType(101), dtSmallStr);
  SetFieldChecked(102);
  EXPECT_EQ(GetFieldType(102), dtCheckBox);
  SetFieldLst(103, std::make_unique<StringList>(StringList{"a"}));
  EXPECT_EQ(GetFieldType(103), dtList);
}

// The limit lies between nine and ten characters, and texts are cut at 255. All cases write the
// same field in turn, so "short" after the ten characters also shows that an owned text goes back
// to inline.
TEST_F(FieldStoreTest, TextsMoveBetweenInlineAndOwnedByLength) {
  struct Case {
    std::string text;
    TDataType type;
    std::size_t storedLength;
  } cases[] = {
      {std::string(9, 'a'), dtSmallStr, 9},
      {std::string(10, 'b'), dtString, 10},
      {"short", dtSmallStr, 5},
      {std::string(300, 'c'), dtString, 255},
      {"", dtSmallStr, 0},
  };
  for (const auto& c : cases) {
    SetFieldStr(200, c.text);
    EXPECT_EQ(GetFieldType(200), c.type) << c.text.size();
    EXPECT_EQ(GetFieldStr(200).size(), c.storedLength);
  }
}

// A marker is a tiny positive amount meaning that a zero was entered, as opposed to nothing.
// GetFieldVal turns it into 0 when its second argument is true and otherwise gives the raw number,
// so code that copies values must not lose the difference.
TEST_F(FieldStoreTest, ZeroMarkersReadAsZeroOnlyWhenAsked) {
  for (Extended marker : {0.0011L, 0.0049L}) {
    SetFieldVal(300, marker);
    EXPECT_EQ(GetFieldVal(300, true), 0);
    EXPECT_EQ(GetFieldVal(300, false), marker);
    EXPECT_FALSE(IsNull(300));
    EXPECT_TRUE(FieldIsZeroMarker(300));
    EXPECT_TRUE(FieldHasEnteredValue(300));
  }
  SetFieldVal(300, 0.0011L);
  EXPECT_EQ(FieldAsText(300), "0");
  // Only positive amounts are markers: -0.003 comes back unchanged even when zeros are asked for.
  SetFieldVal(300, -0.003L);
  EXPECT_EQ(GetFieldVal(300, true), -0.003L);
  // 0.0005 is too small even for a marker, so the field counts as empty.
  SetFieldVal(300, 0.0005L);
  EXPECT_TRUE(IsNull(300));
}

TEST_F(FieldStoreTest, GetFieldIntRoundsHalvesToEven) {
  const struct {
    Extended v;
    long long expected;
  } cases[] = {{2.5L, 2}, {3.5L, 4}, {-2.5L, -2}, {2.4999L, 2}, {2.5001L, 3}, {0, 0}};
  for (const auto& c : cases) {
    SetFieldVal(400, c.v);
    EXPECT_EQ(GetFieldInt(400), c.expected) << static_cast<double>(c.v);
  }
}

// The same 1234.5 is read under three types, and only the type decides the text. Amounts and plain
// numbers round a half differently, so 1235 and 1234 are both right here.
TEST_F(FieldStoreTest, FieldAsTextByType) {
  SetFieldVal(1, 1234.5L);
  EXPECT_EQ(FieldAsText(1), "1235");  // whole dollars, halves away from zero
  SetFieldType(1, dtCurrencyCnt);
  EXPECT_EQ(FieldAsText(1), "1234.50");
  SetFieldType(1, dtNumeric);
  EXPECT_EQ(FieldAsText(1), "1234");  // halves to even
  SetFieldChecked(2);
  EXPECT_EQ(FieldAsText(2), "X");
  SetFieldLst(3, std::make_unique<StringList>(StringList{"a", "b"}));
  // FieldAsText ends each line with a line break, the last one too, while GetFieldLstText puts
  // breaks only between lines.
  EXPECT_EQ(FieldAsText(3), "a\r\nb\r\n");
  EXPECT_EQ(GetFieldLstText(3), "a\r\nb");
  EXPECT_EQ(FieldAsText(4), "");
}

// The quick emptiness test answers as the text would, for every type and at the edges
// where a number's text stops being empty.
TEST_F(FieldStoreTest, TextEmptyAnswersAsTheText) {
  const auto check = [](int f) { EXPECT_EQ(FieldTextEmpty(f), FieldAsText(f).empty()) << "field " << f << " \"" << FieldAsText(f) << "\""; };
  int f = 1;
  for (TDataType type : {dtNumeric, dtCurrency, dtCurrencyCnt}) {
    // The values sit on both sides of the limits: 0.0009 against 0.001, and 0.3 against 0.5, where
    // rounding to whole dollars first gives 1.
    for (Extended v : {0.0L, 0.0009L, -0.0009L, 0.001L, -0.001L, 0.3L, 0.5L, -2.0L}) {
      SetFieldVal(f, v);
      // The type is set after the value because a first numeric write makes the field dtCurrency.
      SetFieldType(f, type);
      // Each case moves on to an unused field, so no type or value is left over from the one
      // before; three types by eight values fill fields 1 to 24.
      check(f++);
    }
  }
  SetFieldStr(f, "");
  check(f++);
  SetFieldStr(f, " ");
  check(f++);
  SetFieldChecked(f);
  check(f++);
  SetFieldChecked(f);
  SetFieldUnchecked(f);
  check(f++);
  SetFieldLst(f, std::make_unique<StringList>());
  check(f++);
  SetFieldLst(f, std::make_unique<StringList>(StringList{""}));
  check(f++);
  ResetFieldAs(f, dtList);
  check(f++);
  check(f++);  // never written
  check(0);    // no such field
}

// 9 with 10 and 142 with 143 are pairs in which ticking one unticks the other.
TEST_F(FieldStoreTest, RadioPairsUncheckTheirPartner) {
  SetFieldChecked(9);
  DataModified = false;
  SetFieldChecked(10);
  EXPECT_TRUE(FieldChecked(10));
  EXPECT_FALSE(FieldChecked(9));
  EXPECT_TRUE(DataModified);

  SetFieldChecked(142);
  SetFieldChecked(143);
  EXPECT_FALSE(FieldChecked(142));

  // A tick does not always raise the flag: 30 goes on and DataModified stays false, whereas
  // ticking 10, which also unticked 9, raised it.
  DataModified = false;
  SetFieldChecked(30);
  EXPECT_TRUE(FieldChecked(30));
  EXPECT_FALSE(DataModified);
}

// The boxes sit in slots 0, 5 and 7 with empty slots between, so the refresh has to skip nulls and
// go on after its first match. The partner's box is sent an empty text although 18 was never
// ticked.
TEST_F(FieldStoreTest, RadioPairRefreshesEveryBoxOfBothFields) {
  RecordingEdit a(17), b(18), c(17);
  RegisteredEdits[0] = &a;
  RegisteredEdits[5] = &b;
  RegisteredEdits[7] = &c;
  SetFieldChecked(17);
  EXPECT_EQ(a.log, "text:X;");
  EXPECT_EQ(c.log, "text:X;");
  EXPECT_EQ(b.log, "text:;");
}

// Unlike a radio pair, an ordinary write stops at the first slot bound to the field: slot 3 is
// told and slot 4 is not. The last argument decides whether any box is told at all.
TEST_F(FieldStoreTest, RefreshUpdatesOnlyTheFirstBoundBox) {
  RecordingEdit a(50), b(50);
  RegisteredEdits[3] = &a;
  RegisteredEdits[4] = &b;
  SetFieldStr(50, "text", true);
  EXPECT_EQ(a.log, "val:text;");
  EXPECT_EQ(b.log, "");
  SetFieldStr(50, "again", false);
  EXPECT_EQ(a.log, "val:text;");
}

TEST_F(FieldStoreTest, WrongTypeAccessesGiveNeutralValues) {
  SetFieldStr(500, "text");
  // Both questions answer false for a text field, so FieldNotChecked is not the opposite of
  // FieldChecked; it also needs the field to be a tick box.
  EXPECT_FALSE(FieldChecked(500));
  EXPECT_FALSE(FieldNotChecked(500));
  EXPECT_EQ(GetFieldVal(500), 0);
  EXPECT_FALSE(FieldHoldsList(500));
  SetFieldVal(500, 12);
  EXPECT_EQ(GetFieldStr(500), "text");
  SetFieldChecked(500);
  EXPECT_EQ(GetFieldType(500), dtSmallStr);
}

// Numbers below and above the valid range are tried. Writes to them do nothing and, unlike a
// refused write of the wrong type, leave DataModified alone.
TEST_F(FieldStoreTest, InvalidFieldNumbersAreIgnored) {
  for (int f : {0, -1, 2313, 100000}) {
    SetFieldVal(f, 1);
    SetFieldStr(f, "x");
    SetFieldChecked(f);
    EnsureListField(f);
    EXPECT_EQ(GetFieldVal(f), 0);
    EXPECT_EQ(GetFieldStr(f), "");
    EXPECT_TRUE(IsNull(f));
    EXPECT_EQ(GetFieldType(f), dtNone);
    EXPECT_FALSE(FieldChecked(f));
    EXPECT_EQ(FieldAsText(f), "");
  }
  EXPECT_FALSE(DataModified);
}

// Clearing an amount, a short text or a tick keeps the field's type, while a long text or a list
// goes back to dtNone. ClearField does not raise DataModified, so a caller that needs the flag has
// to raise it.
TEST_F(FieldStoreTest, ClearFieldByType) {
  SetFieldVal(1, 7);
  SetFieldStr(2, "a long text here");
  SetFieldStr(3, "short");
  SetFieldChecked(4);
  EnsureListField(5);
  ListFieldStrings(5).push_back("x");
  DataModified = false;
  for (int f = 1; f <= 5; ++f) ClearField(f);
  EXPECT_EQ(GetFieldType(1), dtCurrency);
  EXPECT_EQ(GetFieldVal(1), 0);
  EXPECT_EQ(GetFieldType(2), dtNone);
  EXPECT_EQ(GetFieldType(3), dtSmallStr);
  EXPECT_EQ(GetFieldType(4), dtCheckBox);
  EXPECT_FALSE(FieldChecked(4));
  EXPECT_EQ(GetFieldType(5), dtNone);
  EXPECT_FALSE(DataModified);
}

// The selection flags are arrays outside the fields and have to be reset as well. Field 1150 held
// an amount, yet it ends as dtNone, where ClearField would have left dtCurrency.
TEST_F(FieldStoreTest, ClearAllFieldsResetsSelectionFlagsAndWorkingFields) {
  D1SelectionFlags.fill(true);
  D4SelectionFlags.fill(true);
  SetFieldStr(710, "row name");
  SetFieldVal(1150, 3);
  ClearAllFields();
  for (bool b : D1SelectionFlags) EXPECT_FALSE(b);
  for (bool b : D4SelectionFlags) EXPECT_FALSE(b);
  EXPECT_EQ(GetFieldType(710), dtNone);
  EXPECT_EQ(GetFieldType(1150), dtNone);
}

// A cleared (or closed) return keeps no memory of its texts: no field keeps the room a
// text had, neither a field of the return nor a working field, whether it held a long
// text, a short one grown from a long one, or a worksheet row loaded into it.
TEST_F(FieldStoreTest, ClearAllFieldsKeepsNoRoomOfAnyText) {
  const std::string longText(200, 'W');
  // The room an empty string has differs between standard libraries, so it is measured instead of
  // written as a number.
  const std::size_t empty = std::string().capacity();
  SetFieldStr(7, longText);
  SetFieldStr(8, longText);
  SetFieldStr(8, "abc");  // a short text in the room of a long one
  SetFieldStr(9, "a text of thirty-two characters!");
  ClearField(9);
  LoadWorksheetRow(4, 1);
  SetFieldStr(710, longText);
  SetFieldStr(1116, longText);
  SaveWorksheetRow(4, 1);
  LoadWorksheetRow(4, 1);  // the row is left in the working fields
  SetFieldStr(711, longText);
  ResetWorkingFields();
  SetFieldStr(712, longText);
  // If the short text had already given up the room, the loop below would pass without showing
  // anything about ClearAllFields.
  ASSERT_GT(FieldSlot(8)->text.capacity(), empty) << "the short text has the long one's room";

  ClearAllFields();
  for (int f = 1; f <= MaxFieldNumber; ++f) EXPECT_EQ(FieldSlot(f)->text.capacity(), empty) << "field " << f;
}

TEST_F(FieldStoreTest, DefaultsOfANewReturn) {
  testing::FakeSettings settings;
  SetFieldDefaults();
  for (int f : {9, 17, 19, 30, 33, 142, 178, 181, 184, 193}) EXPECT_TRUE(FieldChecked(f)) << f;
  for (int f : {10, 18, 20, 34, 143, 2215}) EXPECT_TRUE(FieldNotChecked(f)) << f;
  EXPECT_EQ(GetFieldType(2156), dtCurrency);
  EXPECT_EQ(GetFieldStr(997), "11110047");
  EXPECT_EQ(GetFieldVal(514), -1);

  // The store is emptied first so that the second number in 997 can only come from the setting,
  // which takes the place of the built-in one.
  ClearAllFields();
  settings.values["Lodgment/TaxAgentNumber"] = "22220000";
  SetFieldDefaults();
  EXPECT_EQ(GetFieldStr(997), "22220000");
}

TEST_F(FieldStoreTest, DeleteItemDataAsksOnlyWhenThereIsData) {
  testing::FakeDialogs dialogs;
  const int fields[] = {600, 601, 602};
  // With nothing in the fields the answer is true and no question is asked.
  EXPECT_TRUE(DeleteItemData(fields, 3, true));
  EXPECT_TRUE(dialogs.shown.empty());

  SetFieldVal(601, 10);
  dialogs.Answer(platform::MsgResult::No);
  // No gives false and leaves the 10 in field 601, so a caller must stop when it gets false.
  EXPECT_FALSE(DeleteItemData(fields, 3, true));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_EQ(dialogs.shown[0].caption, "Warning");
  EXPECT_EQ(dialogs.shown[0].text,
            "Data exists for this item\r\rAre you sure you want to delete it?\r\r"
            "If you select 'Yes' all data for this item will be lost");
  EXPECT_EQ(dialogs.shown[0].defaultButton, platform::MsgResult::No);
  EXPECT_EQ(GetFieldVal(601), 10);

  dialogs.Answer(platform::MsgResult::Yes);
  EXPECT_TRUE(DeleteItemData(fields, 3, true));
  EXPECT_EQ(GetFieldVal(601), 0);

  SetFieldVal(602, 4);
  EXPECT_TRUE(DeleteItemFields({600, 602}, false));
  EXPECT_EQ(GetFieldVal(602), 0);
}

// An empty text and a blank date mask count as invalid, so a caller that allows a missing date has
// to test for it first. One-digit days and months pass, and 29 February depends on the leap year.
TEST_F(FieldStoreTest, InvalidDateTexts) {
  const struct {
    const char* text;
    bool invalid;
  } cases[] = {{"", true},           {"  /  /    ", true},  {"31/12/2006", false}, {"1/7/2006", false},
               {"29/02/2007", true}, {"29/02/2008", false}, {"32/01/2007", true},  {"abc", true},
               {"01/07/2006xyz", false} /* only the first ten characters count */};
  for (const auto& c : cases) EXPECT_EQ(InvalidDateText(c.text), c.invalid) << c.text;
}

TEST_F(FieldStoreTest, ListHelpers) {
  SetFieldFirstLine(700, "first");
  EXPECT_EQ(GetFieldFirstLine(700), "first");
  ListFieldStrings(700).push_back("second");
  SetFieldFirstLine(700, "replaced");
  EXPECT_EQ(GetFieldLstText(700), "replaced\r\nsecond");
  // An empty first line makes the whole field null, even though a second line stood below it.
  SetFieldFirstLine(700, "");
  EXPECT_TRUE(IsNull(700));
  SetFieldVal(701, 3);
  // EnsureListField turns an amount field into a list, where the ordinary setters would refuse a
  // value of another type.
  EnsureListField(701);
  EXPECT_EQ(GetFieldType(701), dtList);
}

// A copy of the store tells every change apart, whichever way the field was written, and
// takes a rewrite of the same value for no change.
TEST_F(FieldStoreTest, ACopyOfTheStoreSeesEveryKindOfWrite) {
  // Fills one field of each kind and one worksheet row, so that each part of the store takes part
  // in the comparison.
  auto fill = [] {
    SetFieldVal(100, 1234.5L);
    SetFieldStr(7, "Smith");
    SetFieldStr(161, "a text longer than ten");
    SetFieldChecked(2);
    ListFieldStrings(404) = {"a", "b"};
    SetFieldStr(710, "Flat");
    SetFieldVal(714, 250);
    SaveWorksheetRow(4, 1);
  };
  struct Case {
    const char* write;
    std::function<void()> apply;
    bool changes;
  };
  // Some cases write through the setters and others straight into a slot, so the comparison must
  // look at the data itself. Minus zero equals zero under ==, so a plain number comparison would
  // miss that case.
  const Case cases[] = {
      {"the same number again", [] { SetFieldVal(100, 1234.5L); }, false},
      {"the same text again", [] { SetFieldStr(7, "Smith"); }, false},
      {"the same list again", [] { ListFieldStrings(404) = {"a", "b"}; }, false},
      {"another number", [] { SetFieldVal(100, 1234.6L); }, true},
      {"minus zero for zero", [] { FieldSlot(150)->number = -0.0L; }, true},
      {"a number's type", [] { FieldSlot(100)->type = dtNumeric; }, true},
      {"a text through its slot", [] { FieldSlot(7)->text = "Smyth"; }, true},
      {"an owned text", [] { SetFieldStr(161, "another text longer than ten"); }, true},
      {"a tick", [] { SetFieldUnchecked(2); }, true},
      {"a list line", [] { ListFieldStrings(404)[1] = "c"; }, true},
      {"a list line added", [] { ListFieldStrings(404).push_back("c"); }, true},
      {"a list dropped", [] { FieldSlot(404)->list.reset(); }, true},
      {"a worksheet entry's value", [] { WorksheetEntries(4)->Edit().front().value.number += 1; }, true},
      {"a worksheet entry's row", [] { WorksheetEntries(4)->Edit().front().rowKey = 2; }, true},
      {"a worksheet row added", [] { SaveWorksheetRow(4, 2); }, true},
      {"a field cleared", [] { ClearField(7); }, true},
      {"the store emptied", [] { ClearAllFields(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.write);
    CreateFieldStore();
    fill();
    const FieldStoreCopy copy = CopyFieldStore();
    // Without this check a comparison that found every copy different would pass all the cases
    // that change something.
    EXPECT_TRUE(FieldStoreEquals(copy));
    c.apply();
    EXPECT_EQ(FieldStoreEquals(copy), !c.changes);
  }
  // No store matches only an empty copy.
  FreeFieldStore();
  EXPECT_TRUE(FieldStoreEquals(CopyFieldStore()));
  CreateFieldStore();
  // A store that exists but holds nothing is not the same as no store.
  const FieldStoreCopy empty = CopyFieldStore();
  FreeFieldStore();
  EXPECT_FALSE(FieldStoreEquals(empty));
  CreateFieldStore();
}

// The checks learn the field that decided them from the reads their condition made: each
// field once, where it was read last; a noting inside another notes for both; only the last
// reads of a long condition are kept, the deciding ones among them.
TEST_F(FieldStoreTest, TheFieldsLookedAtEndWithTheLastRead) {
  const TFieldsLookedAt outer;
  {
    const TFieldsLookedAt inner;
    (void)GetFieldStr(2);
    (void)GetFieldVal(5);
    (void)GetFieldStr(2);
    (void)GetFieldVal(7);
    (void)GetFieldVal(7);
    // The reads were 2, 5, 2, 7, 7. The second read of 2 moves it behind 5, and the repeated 7
    // adds nothing, which leaves 5, 2, 7.
    EXPECT_EQ(inner.Fields(), (std::vector<int>{5, 2, 7}));
  }
  (void)GetFieldVal(9);
  EXPECT_EQ(outer.Fields(), (std::vector<int>{5, 2, 7, 9}));

  // 101 different fields are read, and the oldest are dropped to stay within a limit. The test
  // asks only for fewer than 100 kept, so the limit may change as long as the latest reads stay.
  const TFieldsLookedAt longCondition;
  for (int field = 100; field < 200; ++field) (void)GetFieldVal(field);
  (void)GetFieldStr(3);
  const std::vector<int> kept = longCondition.Fields();
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept.back(), 3);
  EXPECT_EQ(kept[kept.size() - 2], 199);
  EXPECT_LT(kept.size(), 100u);
}

// Keeping the working fields around a question (an item's status asked inside a check) and
// loading a worksheet row copy fields in and out; the check looked at none of them, so the
// fields it did read stay the ones it is about.
TEST_F(FieldStoreTest, CopyingTheWorkingFieldsIsNoLookAtThem) {
  LoadWorksheetRow(12, 1);
  SetFieldStr(710, "Trailer");
  SetFieldVal(714, 540);
  SaveWorksheetRow(12, 1);
  // Noting starts after the row has been prepared, so only the steps below can add fields to it.
  const TFieldsLookedAt looking;
  (void)GetFieldVal(164);
  {
    const TWorkingFieldsKept kept;
    LoadWorksheetRow(12, 1);
    ResetWorkingFields();
  }
  (void)GetFieldVal(163);
  const std::vector<int> fields = looking.Fields();
  ASSERT_GE(fields.size(), 2u);
  EXPECT_EQ(fields.front(), 164);
  EXPECT_EQ(fields.back(), 163);
  for (const int field : fields) EXPECT_FALSE(IsWorksheetWorkingField(field)) << field;
}

}  // namespace fieldstoretest_cpp
}  // namespace ovix
