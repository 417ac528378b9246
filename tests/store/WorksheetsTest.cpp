#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "store/FieldStore.h"
#include "store/Worksheets.h"
#include "support/Fakes.h"

namespace ovix {
namespace worksheetstest_cpp {

constexpr int W = 4;  // rental properties
constexpr int WField = WorksheetFieldBase + W;

class WorksheetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    ResetWorksheetState();
    DataModified = false;
  }
  void TearDown() override {
    SetWorksheetNamesReleaseHook(nullptr);
    FreeFieldStore();
    ResetWorksheetState();
  }

  // Saves a row with a name and an amount in field 714 (and, when given, a text in 1150).
  static void SaveRow(int key, const std::string& name, Extended amount, const std::string& extra = {}) {
    LoadWorksheetRow(W, key);
    if (!name.empty()) SetFieldStr(710, name);
    SetFieldVal(714, amount);
    if (!extra.empty()) SetFieldStr(1150, extra);
    SaveWorksheetRow(W, key);
  }

  // (row key, field) of every entry, in list order.
  static std::vector<std::pair<int, int>> Layout(int w = W) {
    std::vector<std::pair<int, int>> out;
    if (const WorksheetEntryList* l = WorksheetEntries(w)) {
      for (const auto& e : *l) out.emplace_back(e.rowKey, e.field);
    }
    return out;
  }
};

TEST_F(WorksheetsTest, NewRowIsAppendedInDescendingFieldOrder) {
  SaveRow(1, "Flat", 100);
  SaveRow(2, "House", 200);
  LoadWorksheetRow(W, 3);
  SetFieldStr(710, "Shop");
  SetFieldVal(714, 300);
  SetFieldStr(1150, "Notes on the shop");
  SetFieldChecked(720);
  SaveWorksheetRow(W, 3);

  using P = std::pair<int, int>;
  EXPECT_EQ(Layout(), (std::vector<P>{{1, 714}, {1, 710}, {2, 714}, {2, 710}, {3, 1150}, {3, 720}, {3, 714}, {3, 710}}));
  EXPECT_EQ(WorksheetMaxRowKey(W), 3);
  EXPECT_EQ(GetFieldType(WField), dtWorksheet);
  // Working fields and the current row are emptied by the save.
  EXPECT_EQ(GetFieldType(710), dtNone);
  EXPECT_EQ(GetFieldType(1150), dtNone);
  EXPECT_EQ(CurrentWorksheet, 0);
  EXPECT_EQ(CurrentWorksheetRow, 0);
}

TEST_F(WorksheetsTest, ResavedRowKeepsItsPlaceInTheList) {
  SaveRow(1, "Flat", 100);
  SaveRow(2, "House", 200);
  SaveRow(3, "Shop", 300);
  LoadWorksheetRow(W, 2);
  EXPECT_EQ(GetFieldStr(710), "House");
  EXPECT_EQ(GetFieldVal(714), 200);
  SetFieldStr(1150, "added later");
  SaveWorksheetRow(W, 2);

  using P = std::pair<int, int>;
  EXPECT_EQ(Layout(), (std::vector<P>{{1, 714}, {1, 710}, {2, 1150}, {2, 714}, {2, 710}, {3, 714}, {3, 710}}));
  EXPECT_EQ(GetWorksheetValue(W, 1, 1150), WorksheetValue(std::string("added later")));
}

TEST_F(WorksheetsTest, UnnamedRowGetsDefaultName) {
  SaveRow(1, "Flat", 100);
  SaveRow(2, "House", 200);
  DataModified = false;
  SaveRow(3, "", 300);
  EXPECT_TRUE(DataModified);
  EXPECT_EQ(GetWorksheetValue(W, 2, 710), WorksheetValue(std::string("Worksheet No 3")));
  LoadWorksheetRow(W, 3);
  EXPECT_EQ(GetFieldStr(710), "Worksheet No 3");
  EXPECT_EQ(GetFieldType(710), dtString);
}

TEST_F(WorksheetsTest, OnlyWorkingFieldsThatShowAValueAreSaved) {
  LoadWorksheetRow(W, 1);
  SetFieldStr(710, "Row");
  SetFieldVal(711, 0.0005L);                                 // below the display threshold
  SetFieldVal(712, ZeroMarker);                              // an entered zero
  SetFieldUnchecked(713);                                    // unchecked box
  SetFieldLst(715, std::make_unique<StringList>());          // empty list
  SetFieldLst(716, std::make_unique<StringList>(StringList{"line"}));
  SetFieldStr(717, "");                                      // empty text
  SetFieldVal(749, -3);
  SetFieldVal(750, 9);                                       // beyond the working range
  SetFieldVal(1199, 7);
  SaveWorksheetRow(W, 1);

  std::vector<int> fields;
  for (auto [key, field] : Layout()) fields.push_back(field);
  EXPECT_EQ(fields, (std::vector<int>{1199, 749, 716, 712, 710}));
  EXPECT_EQ(GetFieldVal(750), 9);  // not a working field: untouched by the save
}

TEST_F(WorksheetsTest, SavingWithoutLoadingStillStoresTheRow) {
  SetFieldStr(710, "Typed in");
  SetFieldVal(714, 42);
  SaveWorksheetRow(W, 1);
  EXPECT_TRUE(WorksheetHasRows(W));
  EXPECT_EQ(GetWorksheetValue(W, 0, 714), WorksheetValue(Extended{42}));
}

TEST_F(WorksheetsTest, SaveReleasesTheInterviewRowNames) {
  int released = 0;
  SetWorksheetNamesReleaseHook([&] { ++released; });
  SaveRow(1, "A", 1);
  EXPECT_EQ(released, 1);
}

TEST_F(WorksheetsTest, LoadCreatesTheListAndCopiesTheRow) {
  EXPECT_EQ(GetFieldType(WField), dtNone);
  LoadWorksheetRow(W, 1);
  EXPECT_EQ(GetFieldType(WField), dtWorksheet);
  EXPECT_NE(WorksheetEntries(W), nullptr);
  EXPECT_TRUE(WorksheetEmpty(W));
  EXPECT_EQ(CurrentWorksheet, W);
  SaveWorksheetRow(W, 1);

  // Missing row: empty working fields.
  SetFieldVal(714, 5);
  LoadWorksheetRow(W, 7);
  EXPECT_EQ(GetFieldType(714), dtNone);
}

TEST_F(WorksheetsTest, LeavingALoadedRowWithoutSavingKeepsIt) {
  SaveRow(1, "Flat", 100, "first notes");
  LoadWorksheetRow(W, 1);
  SetFieldStr(710, "Changed");
  SetFieldStr(1150, "changed notes that are long");
  ListFieldStrings(716).push_back("x");
  LoadWorksheetRow(W, 2);
  EXPECT_EQ(GetWorksheetValue(W, 0, 710), WorksheetValue(std::string("Flat")));
  EXPECT_EQ(GetWorksheetValue(W, 0, 1150), WorksheetValue(std::string("first notes")));
  EXPECT_FALSE(WorksheetListHasField(WorksheetEntries(W), 716));
}

TEST_F(WorksheetsTest, DeleteRowRenumbersTheRowsAbove) {
  for (int k = 1; k <= 4; ++k) SaveRow(k, "Row " + std::to_string(k), k * 10);
  EXPECT_TRUE(DeleteWorksheetRow(W, 2));
  EXPECT_EQ(WorksheetMaxRowKey(W), 3);
  EXPECT_EQ(GetWorksheetValue(W, 0, 710), WorksheetValue(std::string("Row 1")));
  EXPECT_EQ(GetWorksheetValue(W, 1, 710), WorksheetValue(std::string("Row 3")));
  EXPECT_EQ(GetWorksheetValue(W, 2, 714), WorksheetValue(Extended{40}));

  // A missing row only renumbers the rows above it; an empty worksheet is left alone.
  EXPECT_TRUE(DeleteWorksheetRow(W, 9));
  EXPECT_EQ(WorksheetMaxRowKey(W), 3);
  EXPECT_TRUE(DeleteWorksheetRow(99, 1));
  EXPECT_EQ(GetFieldType(WorksheetFieldBase + 99), dtNone);
}

TEST_F(WorksheetsTest, GetWorksheetValueByEntryType) {
  auto& list = *(LoadWorksheetRow(W, 1), WorksheetEntries(W));
  SaveWorksheetRow(W, 1);
  list.clear();
  auto add = [&](int key, int field, FieldValue v) { list.push_back(WorksheetEntry{std::uint16_t(key), field, std::move(v)}); };
  FieldValue v;
  v.type = dtNumeric, v.number = 3, add(1, 711, v.Clone());  // gives no value
  v.type = dtCurrency, v.number = 12.5L, add(1, 712, v.Clone());
  v.type = dtCurrencyCnt, v.number = 0.0011L, add(1, 713, v.Clone());
  v.Reset(dtSmallStr), v.text = "abc", add(1, 714, v.Clone());
  v.Reset(dtCheckBox), v.checked = true, add(1, 715, v.Clone());
  v.Reset(dtList), v.list = std::make_unique<StringList>(StringList{"a"}), add(1, 716, v.Clone());
  v.Reset(dtCurrency), v.number = 1, add(1, 717, v.Clone());
  v.number = 2, add(1, 717, v.Clone());  // a second entry for the same field: the last counts

  struct Case {
    int field;
    WorksheetValue expected;
  } cases[] = {
      {711, std::monostate{}},      {712, Extended{12.5L}}, {713, Extended{0.0011L}},
      {714, std::string("abc")},    {715, true},            {716, std::monostate{}},
      {717, Extended{2}},           {799, std::monostate{}},
  };
  for (const auto& c : cases) EXPECT_EQ(GetWorksheetValue(W, 0, c.field), c.expected) << c.field;
  EXPECT_EQ(GetWorksheetValue(W, 1, 712), WorksheetValue{});
  EXPECT_EQ(GetWorksheetValue(5, 0, 712), WorksheetValue{});
}

TEST_F(WorksheetsTest, PeekCopiesWithoutMarkingTheReturnChanged) {
  SaveRow(1, "Flat", 100, "a longer note");
  SaveRow(2, "House", 200);
  SetFieldVal(1100, 5);
  DataModified = false;
  PeekWorksheetRow(WorksheetEntries(W), 1);
  EXPECT_FALSE(DataModified);
  EXPECT_EQ(GetFieldStr(710), "Flat");
  EXPECT_EQ(GetFieldStr(1150), "a longer note");
  EXPECT_EQ(GetFieldType(1100), dtNone);
  EXPECT_EQ(CurrentWorksheet, 0);
  // The copy is the working field's own: changing it leaves the row alone.
  SetFieldStr(1150, "other text here");
  EXPECT_EQ(GetWorksheetValue(W, 0, 1150), WorksheetValue(std::string("a longer note")));
  PeekWorksheetRow(nullptr, 1);
  EXPECT_EQ(GetFieldType(710), dtNone);
}

TEST_F(WorksheetsTest, EntriesForFieldsOutsideTheWorkingRangesAreNeverLoaded) {
  LoadWorksheetRow(W, 1);
  SaveWorksheetRow(W, 1);
  WorksheetEntryList& list = *WorksheetEntries(W);
  list.clear();
  FieldValue v;
  v.type = dtSmallStr, v.text = "TFN";
  list.push_back(WorksheetEntry{1, 1, v.Clone()});
  list.push_back(WorksheetEntry{1, 0, v.Clone()});
  list.push_back(WorksheetEntry{1, 3000, v.Clone()});
  // An entry naming the worksheet field itself must not replace the list being read.
  FieldValue ws;
  ws.type = dtWorksheet;
  list.push_back(WorksheetEntry{1, WField, ws.Clone()});
  v.text = "ok";
  list.push_back(WorksheetEntry{1, 710, v.Clone()});

  SetFieldStr(1, "123456782");
  for (auto load : {+[] { PeekWorksheetRow(WorksheetEntries(W), 1); }, +[] { LoadWorksheetRow(W, 1); },
                    +[] { LoadWorksheetListRow(WorksheetEntries(W), 1); }}) {
    load();
    EXPECT_EQ(GetFieldStr(1), "123456782");
    EXPECT_EQ(GetFieldStr(710), "ok");
    ASSERT_NE(WorksheetEntries(W), nullptr);
    EXPECT_EQ(WorksheetEntries(W)->size(), 5u);
  }
}

TEST_F(WorksheetsTest, LoadListRowGoesThroughTheSetters) {
  LoadWorksheetRow(W, 1);
  SetFieldStr(710, "Row");
  SetFieldChecked(720);
  SetFieldLst(716, std::make_unique<StringList>(StringList{"x", "y"}));
  SetFieldVal(714, 55);
  SetFieldStr(1150, "a long note text");
  SaveWorksheetRow(W, 1);
  WorksheetEntryList copy;
  for (const auto& e : *WorksheetEntries(W)) copy.push_back(e.Clone());

  DataModified = false;
  SetFieldVal(1199, 3);
  LoadWorksheetListRow(&copy, 1);
  EXPECT_TRUE(DataModified);
  EXPECT_EQ(CurrentWorksheet, 0);
  EXPECT_EQ(GetFieldType(1199), dtNone);
  EXPECT_EQ(GetFieldStr(710), "Row");
  EXPECT_TRUE(FieldChecked(720));
  ASSERT_TRUE(FieldHoldsList(716));
  EXPECT_EQ(*GetFieldLst(716), (StringList{"x", "y"}));
  EXPECT_NE(GetFieldLst(716), copy[1].value.list.get());
  EXPECT_EQ(GetFieldVal(714), 55);
  EXPECT_EQ(GetFieldStr(1150), "a long note text");
}

TEST_F(WorksheetsTest, DumpText) {
  EXPECT_EQ(WorksheetDumpText(W), "nil");
  LoadWorksheetRow(W, 1);
  EXPECT_EQ(WorksheetDumpText(W), "<empty list>");
  SetFieldStr(710, "Flat");
  SetFieldVal(714, 1234.5L);
  SetFieldChecked(720);
  SetFieldLst(716, std::make_unique<StringList>(StringList{"a", "b"}));
  SaveWorksheetRow(W, 1);
  EXPECT_EQ(WorksheetDumpText(W),
            "WorksheetRec[0]: (WorksheetNo: 1; Tag: 720; Data: (DataType: dtCheckBox; Checked: True));\r\n"
            "WorksheetRec[1]: (WorksheetNo: 1; Tag: 716; Data: (DataType: dtList; TStrings: (Count: 2; Strings: "
            "(a\r\nb\r\n))));\r\n"
            "WorksheetRec[2]: (WorksheetNo: 1; Tag: 714; Data: (DataType: dtCurrency; Value: $1,234.50));\r\n"
            "WorksheetRec[3]: (WorksheetNo: 1; Tag: 710; Data: (DataType: dtSmallStr; STxt: Flat))");
}

// The interview's worksheet panel: worksheets numbered from 1, stored while the screen
// still shows them.
TEST_F(WorksheetsTest, PanelStoreKeepsWorkingFieldsAndNamesUnnamedOnes) {
  SaveRow(1, "Flat", 100);
  SelectWorksheetEntries(W, 2);
  SetFieldVal(714, 250);
  SetFieldVal(750, 1);
  SetFieldVal(1200, 2);
  StoreWorksheetEntries(W, 2, true);
  EXPECT_EQ(GetFieldVal(714), 250);  // still on the screen
  using P = std::pair<int, int>;
  EXPECT_EQ(Layout(), (std::vector<P>{{1, 714}, {1, 710}, {2, 1200}, {2, 750}, {2, 714}, {2, 710}}));
  EXPECT_EQ(WorksheetRowNames(W), (std::vector<std::string>{"Flat", "Worksheet No.2"}));

  // Selecting worksheet 1 keeps 750 and 1200 in the working area.
  SelectWorksheetEntries(W, 1);
  EXPECT_EQ(GetFieldStr(710), "Flat");
  EXPECT_EQ(GetFieldVal(750), 1);
  EXPECT_EQ(GetFieldVal(1200), 2);
}

TEST_F(WorksheetsTest, PanelStoreWithoutDataRemovesTheWorksheet) {
  for (int k = 1; k <= 3; ++k) SaveRow(k, "Row " + std::to_string(k), k);
  StoreWorksheetEntries(W, 2, false);
  EXPECT_EQ(WorksheetRowNames(W), (std::vector<std::string>{"Row 1", "Row 3"}));
  EXPECT_EQ(WorksheetMaxRowKey(W), 2);
}

// The row walk does in one pass what loading, stepping and saving (or deleting) each row
// in turn does: the same entries, keys and places, also for rows out of order, gaps
// and the one-row schedule's row 0.
TEST_F(WorksheetsTest, RowWalkMatchesRowByRowLoadingAndSaving) {
  using Entries = std::vector<std::pair<int, int>>;  // (row key, field) in list order
  struct Case {
    const char* name;
    Entries entries;
  };
  const Case cases[] = {
      {"in order", {{1, 714}, {1, 710}, {2, 714}, {2, 710}, {3, 710}, {4, 714}}},
      {"interleaved", {{2, 710}, {1, 714}, {2, 714}, {3, 710}, {1, 710}, {3, 714}}},
      {"gaps", {{1, 710}, {4, 714}, {2, 714}}},
      {"row 0 kept", {{0, 710}, {1, 714}, {0, 714}, {2, 710}}},
  };
  // Rows whose amount is 200 or more go; the others get a marker in 1150.
  auto step = [](int key) {
    if (GetFieldVal(714) >= 200) return true;
    SetFieldStr(1150, "rolled as row " + std::to_string(key));
    return false;
  };
  auto build = [](const Entries& entries) {
    ClearField(WField);
    RetypeField(WField, dtWorksheet);
    WorksheetEntryList& list = *WorksheetEntries(W);
    int n = 0;
    for (auto [key, field] : entries) {
      FieldValue v;
      if (field == 710) {
        v.type = dtSmallStr;
        v.text = "R" + std::to_string(n);
      } else {
        v.type = dtCurrency;
        v.number = 100 * (n % 3);
      }
      list.push_back(WorksheetEntry{static_cast<std::uint16_t>(key), field, std::move(v)});
      ++n;
    }
  };
  auto contents = [] {
    std::vector<std::string> out;
    for (const auto& e : *WorksheetEntries(W)) {
      const bool text = e.value.type == dtSmallStr || e.value.type == dtString;
      out.push_back(std::to_string(e.rowKey) + ":" + std::to_string(e.field) + "=" +
                    (text ? e.value.text : std::to_string(static_cast<double>(e.value.number))));
    }
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    build(c.entries);
    for (int key = 1; key <= WorksheetMaxRowKey(W);) {
      LoadWorksheetRow(W, key);
      const bool drop = step(key);
      SaveWorksheetRow(W, key);
      if (drop) DeleteWorksheetRow(W, key);
      else ++key;
    }
    const std::vector<std::string> expected = contents();
    build(c.entries);
    WalkWorksheetRows(W, step);
    EXPECT_EQ(contents(), expected);
    EXPECT_EQ(CurrentWorksheet, 0);
  }
}

TEST_F(WorksheetsTest, RowIndexReadsEachRowOfAnUnorderedList) {
  SaveRow(1, "Flat", 100);
  SaveRow(2, "House", 200, "shared");
  WorksheetEntryList& list = *WorksheetEntries(W);
  std::swap(list.Edit()[0], list.Edit()[3]);  // rows no longer in one piece
  const TWorksheetRows rows(&list);
  EXPECT_EQ(rows.MaxRowKey(), 2);
  EXPECT_EQ(rows.Row(2).size(), 3u);
  EXPECT_TRUE(rows.Row(3).empty());
  EXPECT_TRUE(rows.Row(-1).empty());
  rows.Peek(2);
  EXPECT_EQ(GetFieldStr(710), "House");
  EXPECT_EQ(GetFieldStr(1150), "shared");
  rows.LoadListRow(1);
  EXPECT_EQ(GetFieldStr(710), "Flat");
  EXPECT_EQ(GetFieldVal(714), 100);
  EXPECT_TRUE(IsNull(1150));
  EXPECT_EQ(TWorksheetRows(nullptr).MaxRowKey(), 0);
}

// The list keeps its rows grouped by key between changes. Against a plain model of the
// list (each change and each read done by walking every entry), a long run of the changes
// the program makes must leave the same entries in the same places, and every row must
// read the same: rows added at the end, resaved in place with the same or other fields,
// rows out of order and with gaps, deleted rows, the panel's stores, and a row index held
// across a change.
TEST_F(WorksheetsTest, GroupedRowsReadAsAWalkOfTheWholeListThroughEveryChange) {
  struct Entry {
    int key;
    int field;
    std::string text;
  };
  std::vector<Entry> model;
  const int fields[] = {710, 711, 712, 1150};
  auto modelPut = [&](int key, const std::vector<Entry>& row) {  // row in field order
    std::vector<Entry> out;
    std::size_t pos = std::string::npos;
    for (const Entry& e : model) {
      if (e.key == key) {
        pos = out.size();
        continue;
      }
      out.push_back(e);
    }
    if (pos == std::string::npos) pos = out.size();
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(pos), row.rbegin(), row.rend());
    model = std::move(out);
  };
  auto modelDelete = [&](int key) {
    std::vector<Entry> out;
    for (const Entry& e : model) {
      if (e.key != key) out.push_back({e.key > key ? e.key - 1 : e.key, e.field, e.text});
    }
    model = std::move(out);
  };
  auto modelMax = [&] {
    int max = 0;
    for (const Entry& e : model) max = std::max(max, e.key);
    return max;
  };
  std::uint32_t seed = 12345;
  auto next = [&](std::uint32_t n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 8) % n;
  };
  // A row of the fields picked by `mask` (710 always), as the working fields and the model.
  auto fill = [&](int key, unsigned mask, int step) {
    std::vector<Entry> row;
    for (int i = 0; i < 4; ++i) {
      if (i > 0 && !(mask & (1u << i))) continue;
      const std::string text = (i == 3 ? "a note long enough to be owned " : "r") + std::to_string(step);
      SetFieldStr(fields[i], text);
      row.push_back({key, fields[i], text});
    }
    return row;
  };
  auto rowText = [](int f) { return IsNull(f) ? std::string("-") : GetFieldStr(f); };
  auto expectSame = [&](int step) {
    SCOPED_TRACE("after step " + std::to_string(step));
    const WorksheetEntryList* list = WorksheetEntries(W);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->size(), model.size());
    for (std::size_t i = 0; i < model.size(); ++i) {
      ASSERT_EQ((*list)[i].rowKey, model[i].key) << i;
      ASSERT_EQ((*list)[i].field, model[i].field) << i;
      ASSERT_EQ((*list)[i].value.text, model[i].text) << i;
    }
    ASSERT_EQ(WorksheetMaxRowKey(W), modelMax());
    const TWorksheetRows rows(list);
    // Each row as a walk of the whole model reads it: the last entry of a field wins.
    std::vector<std::vector<std::string>> rowTexts(static_cast<std::size_t>(modelMax()) + 2,
                                                   std::vector<std::string>(4, "-"));
    for (const Entry& e : model) {
      for (int i = 0; i < 4; ++i) {
        if (e.field == fields[i]) rowTexts[static_cast<std::size_t>(e.key)][static_cast<std::size_t>(i)] = e.text;
      }
    }
    for (int key = 0; key <= modelMax() + 1; ++key) {
      const std::vector<std::string>& expected = rowTexts[static_cast<std::size_t>(key)];
      for (int read = 0; read < 4; ++read) {
        if (read == 0) PeekWorksheetRow(list, key);
        if (read == 1) LoadWorksheetListRow(list, key);
        if (read == 2) rows.Peek(key);
        if (read == 3) SelectWorksheetEntries(W, key);
        std::vector<std::string> got;
        for (int f : fields) got.push_back(rowText(f));
        ASSERT_EQ(got, expected) << "row " << key << ", read " << read;
      }
      if (key > 0) {
        const WorksheetValue v = GetWorksheetValue(W, key - 1, 711);
        ASSERT_EQ(std::holds_alternative<std::string>(v) ? std::get<std::string>(v) : "-", expected[1]);
      }
    }
    ResetWorkingFields();
  };

  for (int step = 0; step < 1500; ++step) {
    const int max = modelMax();
    const std::uint32_t what = next(100);
    if (what < 35 || max == 0) {  // a row added after the last, sometimes past a gap
      const int key = max + 1 + (next(8) == 0 ? 2 : 0);
      LoadWorksheetRow(W, key);
      std::vector<Entry> row = fill(key, next(16), step);
      SaveWorksheetRow(W, key);
      modelPut(key, row);
    } else if (what < 75) {  // a row resaved: the same fields (in place) or others
      const int key = 1 + static_cast<int>(next(static_cast<std::uint32_t>(max)));
      LoadWorksheetRow(W, key);
      ResetWorkingFields();
      unsigned mask = 0;
      for (const Entry& e : model) {
        for (int i = 0; i < 4; ++i) {
          if (e.key == key && e.field == fields[i]) mask |= 1u << i;
        }
      }
      if (next(3) == 0) mask = next(16);
      std::vector<Entry> row = fill(key, mask, step);
      SaveWorksheetRow(W, key);
      modelPut(key, row);
    } else if (what < 83) {
      const int key = 1 + static_cast<int>(next(static_cast<std::uint32_t>(max + 1)));
      DeleteWorksheetRow(W, key);
      modelDelete(key);
    } else if (what < 91) {  // the panel's store, with or without data
      const int key = 1 + static_cast<int>(next(static_cast<std::uint32_t>(max)));
      SelectWorksheetEntries(W, key);
      if (next(4) != 0) {
        ResetWorkingFields();
        std::vector<Entry> row = fill(key, next(16), step);
        StoreWorksheetEntries(W, key, true);
        modelPut(key, row);
      } else {
        StoreWorksheetEntries(W, key, false);
        modelDelete(key);
      }
      ResetWorkingFields();
    } else if (what < 96) {  // an entry of an earlier row at the end, as a file may hold
      const int key = static_cast<int>(next(static_cast<std::uint32_t>(max + 1)));
      FieldValue v;
      v.type = dtSmallStr;
      v.text = "e" + std::to_string(step);
      WorksheetEntries(W)->push_back(WorksheetEntry{static_cast<std::uint16_t>(key), 711, v.Clone()});
      model.push_back({key, 711, v.text});
    } else {  // rows read through an index held while a row is added
      const TWorksheetRows held(WorksheetEntries(W));
      held.Peek(max);
      const int key = max + 1;
      LoadWorksheetRow(W, key);
      std::vector<Entry> row = fill(key, next(16), step);
      SaveWorksheetRow(W, key);
      modelPut(key, row);
      EXPECT_EQ(held.MaxRowKey(), max);
    }
    if (step % 25 == 0 || step > 1450) expectSame(step);
    if (HasFailure()) return;
    // The list is kept to a few hundred rows.
    if (modelMax() > 300) {
      for (int key = modelMax(); key > 150; --key) {
        DeleteWorksheetRow(W, key);
        modelDelete(key);
      }
    }
  }
}

TEST_F(WorksheetsTest, InvalidWorksheetNumbersAreHarmless) {
  for (int w : {0, -1, MaxFieldNumber}) {
    LoadWorksheetRow(w, 1);
    SaveWorksheetRow(w, 1);
    EXPECT_FALSE(WorksheetHasRows(w));
    EXPECT_EQ(WorksheetMaxRowKey(w), 0);
    EXPECT_EQ(WorksheetDumpText(w), "nil");
  }
}

}  // namespace worksheetstest_cpp
}  // namespace ovix
