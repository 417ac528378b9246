/*
 * Turns the open return, in place, from last year's into this year's and saves it to a target
 * file. RollOverReturn first works out values that open from last year's figures. One upward pass
 * over the field numbers then keeps, clears or reshapes the fields outside worksheets by two rule
 * tables, after which the worksheets are rolled row by row and the return is recalculated, settled
 * and saved. The order matters: the pass empties fields that the first steps read, and would empty
 * fields that later steps write. Worksheet rows are handled through the return's shared fields, so
 * loading another row overwrites the current one.
 */
#include "prefill/Rollover.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "calc/RecomputeAll.h"
#include "checking/SettledReturn.h"
#include "prefill/RolloverAssets.h"
#include "store/CheckedValues.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/IncomeYear.h"
#include "store/OpenReturnState.h"
#include "store/ReturnFile.h"
#include "store/ReviewList.h"
#include "store/TextVariables.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

namespace ovix {

namespace rollover_cpp {

using rollover::FieldDate;
using rollover::NumberOf;
using rollover::SetAmount;

// Fields outside tables and worksheets that keep last year's value, with the screen
// marked for review when the field holds data ("" for none).
struct CarriedRange {
  // Both ends are included; a single field has first equal to last.
  int first, last;
  // Must not be null: the field pass dereferences it to see whether it is the empty string.
  const char* reviewKey;
};
// A field in no range here, and without a table or worksheet, is emptied: field 5 lies in 1 to 8
// and stays, field 10 lies in none and goes. Being listed also protects values worked out before
// the pass, such as 1314 to 1317 and 1429 to 1431, and keeps 266, 269, 1083 and 1084 readable for
// the steps after it, which then clear them or not.
constexpr CarriedRange kCarried[] = {
    {1, 8, "TWelcome06a"},      {27, 27, "TWelcome06a"},   {576, 577, "TWelcome06a"},
    {9, 9, ""},                 {17, 17, ""},              {19, 19, ""},
    {30, 30, ""},               {11, 16, "TWelcome06d"},   {28, 29, "TWelcome06d"},
    {21, 26, "TWelcome06f"},    {961, 961, "TWelcome06f"}, {33, 37, ""},
    {379, 379, ""},             {142, 142, ""},            {172, 173, ""},
    {178, 178, ""},             {181, 181, ""},            {184, 184, ""},
    {193, 193, ""},             {176, 177, "TQPSI_04"},    {249, 256, "TWelcome08"},
    {262, 263, ""},             {265, 269, ""},            {463, 463, ""},
    {580, 581, ""},             {274, 274, "TQ11_02"},     {278, 283, "TQ11_02"},
    {381, 382, "TQ11_02"},      {984, 984, "TQ11_02"},     {514, 514, ""},
    {826, 826, "TQPSI_06"},     {827, 827, "TQPSI_07"},    {828, 828, "TQPSI_08"},
    {831, 834, "TQ21_02"},      {927, 929, ""},            {997, 997, ""},
    {1083, 1084, ""},           {1314, 1317, "TQ15_27"},   {1335, 1336, "TQPSI_15"},
    {1337, 1338, "TQPSI_16"},   {1429, 1431, ""},
};

// The first entry of a field in a table of rules, for every field number at once: the
// roll-over asks it of each of the return's fields.
template <typename Rule, std::size_t N, typename Covers>
std::vector<const Rule*> IndexByField(const Rule (&rules)[N], Covers covers) {
  // One slot more than there are fields, so that a field number is its own index; slot 0 stays
  // null.
  std::vector<const Rule*> index(static_cast<std::size_t>(MaxFieldNumber) + 1, nullptr);
  for (int f = 1; f <= MaxFieldNumber; ++f) {
    for (const Rule& r : rules) {
      if (covers(r, f)) {
        index[static_cast<std::size_t>(f)] = &r;
        // The first matching rule wins, so table order would decide between overlapping rules.
        break;
      }
    }
  }
  return index;
}

// Null means the field is not carried, and is also the answer for a number outside 1 to
// MaxFieldNumber. The index is built once, on the first call, and points into the constant table.
const CarriedRange* FindCarried(int field) {
  static const auto index =
      IndexByField(kCarried, [](const CarriedRange& c, int f) { return f >= c.first && f <= c.last; });
  return field >= 1 && field <= MaxFieldNumber ? index[static_cast<std::size_t>(field)] : nullptr;
}

// How a table is carried: the cells of a row, the columns that keep their text (-1 ends
// the list) and the screens marked when the table holds data.
enum class TableRule {
  Blank,          // empty the other columns
  FiveColumns,    // 401, 402: description, two new columns, "N" and "2"
  EightColumns,   // 409
  TwelveColumns,  // 508
  ForeignIncome,  // 847
  Partnerships,   // 894: a new column at 13
  MergeInto453,   // 452
  Losses,         // 516: rebuilt from 1313
  Untouched,      // 1390
};
// The width is the row length of last year's layout, before a rule inserts columns: 894 is listed
// with 14 cells and leaves its rule with 15. The kept columns are counted from 0 and, for the
// rules that use this mask, in the layout after the insertion.
struct TableDef {
  int field;
  int width;
  // Unused places hold -1, which MaskOf skips. Rules such as FiveColumns build their own mask and
  // do not read this list.
  std::array<int, 4> kept;
  std::array<const char*, 2> keys;
  TableRule rule = TableRule::Blank;
  // 0 means that no field is ticked.
  int tickField = 0;  // ticked when the table holds data, else unticked
};
constexpr int X = -1;
// A plain entry such as 404, with width 8 and kept columns 0 and 1, keeps the first two cells of
// each whole row and empties cells 2 to 7. A list field missing from this table is cleared
// completely.
constexpr TableDef kTables[] = {
    {102, 4, {0, 1, X, X}, {"TQ08_12", nullptr}},
    {380, 3, {0, 1, X, X}, {"TQPSI_13", nullptr}},
    {399, 1, {0, X, X, X}, {nullptr, nullptr}},
    {401, 3, {0, X, X, X}, {"TQ01_03", nullptr}, TableRule::FiveColumns},
    {402, 3, {0, X, X, X}, {"TQ02_02", nullptr}, TableRule::FiveColumns},
    {403, 2, {0, X, X, X}, {"TQ08_02", nullptr}},
    {404, 8, {0, 1, X, X}, {"TQ03_07", nullptr}},
    {405, 3, {0, X, X, X}, {"TQ03_11", nullptr}},
    {408, 10, {0, X, X, X}, {"TQ06_02", nullptr}},
    {409, 3, {0, X, X, X}, {"TQ09_02", nullptr}, TableRule::EightColumns},
    {425, 4, {0, X, X, X}, {nullptr, nullptr}},
    {426, 4, {0, X, X, X}, {nullptr, nullptr}},
    {429, 3, {0, X, X, X}, {"TQ18_02", nullptr}},
    {441, 5, {0, 1, X, X}, {"TQ15_10", "TQ15_12"}},
    {442, 6, {0, 1, X, X}, {"TQ15_10a", "TQ15_12a"}},
    {443, 4, {0, X, X, X}, {"Q19.ForeignInterestReceived", nullptr}},
    {444, 4, {0, X, X, X}, {"TQ15_13", "TQ15_16"}},
    {448, 3, {0, X, X, X}, {"TQ19_08", nullptr}},
    {449, 2, {0, X, X, X}, {"TQ22_03", nullptr}},
    {450, 2, {0, X, X, X}, {"TQ23_03", nullptr}},
    {452, 2, {0, X, X, X}, {nullptr, nullptr}, TableRule::MergeInto453},
    {453, 2, {0, X, X, X}, {"TQ25_04", nullptr}},
    {459, 2, {0, X, X, X}, {"TQ30_02", nullptr}},
    {461, 2, {0, X, X, X}, {"TQ32_02", nullptr}},
    {462, 3, {0, X, X, X}, {"TQ33_02", nullptr}},
    {466, 5, {0, 1, 2, X}, {"TQPSI_11", nullptr}},
    {474, 2, {0, X, X, X}, {"TQPSI_12", nullptr}},
    {480, 4, {0, 1, X, X}, {"TQ42_02", nullptr}},
    {481, 3, {0, X, X, X}, {"TQ42_04", nullptr}},
    {492, 7, {0, X, X, X}, {"TQ38_05", nullptr}},
    {493, 4, {0, X, X, X}, {"Q19.ForeignOffshoreBanking", nullptr}},
    {500, 4, {0, X, X, X}, {"TQ40_01", nullptr}},
    {508, 5, {0, X, X, X}, {"TQ17_02", nullptr}, TableRule::TwelveColumns},
    {510, 2, {0, X, X, X}, {"TQ27_02", nullptr}},
    {516, 3, {X, X, X, X}, {"TQL1_01", nullptr}, TableRule::Losses},
    {554, 4, {0, 2, 3, X}, {"TQ21_03", nullptr}, TableRule::Blank, 831},
    {556, 4, {0, 1, X, X}, {"TQ21_05", nullptr}, TableRule::Blank, 832},
    {558, 6, {0, X, X, X}, {"TQ21_07", nullptr}, TableRule::Blank, 833},
    {560, 3, {0, 2, X, X}, {"TQ21_09", nullptr}, TableRule::Blank, 834},
    {564, 2, {0, X, X, X}, {"TQ24_05", nullptr}},
    {566, 2, {0, X, X, X}, {"TQ24_06", nullptr}},
    {568, 2, {0, X, X, X}, {"TQ24_07", nullptr}},
    {570, 2, {0, X, X, X}, {"TQ24_08", nullptr}},
    {572, 2, {0, X, X, X}, {"TQ24_09", nullptr}},
    {574, 7, {1, 2, X, X}, {"TQ28_05", nullptr}},
    {592, 7, {0, 1, 2, X}, {nullptr, nullptr}},
    {807, 2, {0, X, X, X}, {"TQ15_19", "TQ15_20"}},
    {813, 13, {2, 3, 4, X}, {"TQr6_13", nullptr}},
    {830, 2, {0, X, X, X}, {"TQ29_02", nullptr}},
    {839, 2, {0, X, X, X}, {"TQ14_02", "TQ14_04"}},
    {840, 3, {0, 1, X, X}, {"TQ14_03a", "TQ14_05"}},
    {841, 3, {0, X, X, X}, {"TQ14_07", "TQ14_08"}},
    {843, 5, {0, X, X, X}, {"TQ15_23a", nullptr}},
    {844, 3, {0, X, X, X}, {"TQ15_24", nullptr}},
    {845, 4, {0, X, X, X}, {"Q19.OtherForeignIncomeReceived", nullptr}},
    {847, 3, {0, X, X, X}, {"TQ19_10", nullptr}, TableRule::ForeignIncome},
    {894, 14, {0, X, X, X}, {"TQ10_03", nullptr}, TableRule::Partnerships},
    {895, 13, {0, X, X, X}, {"TQ10_10", nullptr}},
    {972, 6, {2, 3, 4, X}, {"TQM2_13", nullptr}},
    {1390, 1, {X, X, X, X}, {nullptr, nullptr}, TableRule::Untouched},
    {1394, 4, {0, X, X, X}, {"TQ15_13", "TQ15_14"}},
};

// Null for a field without a rule. The field pass also uses this to send a still empty field to
// its table rule.
const TableDef* FindTable(int field) {
  static const auto index = IndexByField(kTables, [](const TableDef& t, int f) { return t.field == f; });
  return field >= 1 && field <= MaxFieldNumber ? index[static_cast<std::size_t>(field)] : nullptr;
}

// In a mask, 'Y' at a column's place empties that column and 'N' keeps it. The 100 places exceed
// the widths used here, so surplus places are never looked at: keeping column 0 of a three-column
// row reads only "NYY".
std::string MaskKeeping(std::initializer_list<int> kept) {
  std::string mask(100, 'Y');
  for (int c : kept) {
    if (c >= 0 && c < 100) mask[static_cast<std::size_t>(c)] = 'N';
  }
  return mask;
}

// The same mask built from a table's kept list. There is no upper bound check, so a kept column
// must stay below 100.
std::string MaskOf(const TableDef& t) {
  std::string mask(100, 'Y');
  for (int c : t.kept) {
    if (c >= 0) mask[static_cast<std::size_t>(c)] = 'N';
  }
  return mask;
}

// Sets column `column` of every whole row to `text`.
void SetListColumn(int field, int rowWidth, int column, const std::string& text) {
  // The column must be below the row width, which is not checked. Cells after the last whole row
  // are left alone: with width 5 and 12 cells, only rows 0 and 1 are set.
  if (!FieldHoldsList(field) || rowWidth <= 0) return;
  StringList& list = ListFieldStrings(field);
  const std::size_t rows = list.size() / static_cast<std::size_t>(rowWidth);
  for (std::size_t r = 0; r < rows; ++r) list[r * static_cast<std::size_t>(rowWidth) + column] = text;
}

// Looks at the type and the number of cells, not at their content: a list of empty strings has
// rows here.
bool ListHasRows(int field) {
  const FieldValue* s = FieldSlot(field);
  return s && s->type == dtList && s->list && !s->list->empty();
}

// The amount in entry n of table 1313 (0 when the table is shorter or the text is not a
// number).
Extended LossesEntry(std::size_t n) {
  // The index is a flat, zero-based position in the list, not a row number.
  const StringList* list = GetFieldLst(1313);
  if (list->size() <= n) return 0;
  return StrToFloatDef((*list)[n], 0);
}

// Field 516 gets one three-cell row: the description and the two amounts from 1313. This works
// only while 1313 still holds last year's values; the upward pass reaches 516 first, and 1313,
// which has no rule of its own, later.
void RebuildLosses() {
  const Extended primary = LossesEntry(42), other = LossesEntry(43);
  ClearField(516);
  // When neither amount is positive, 516 stays empty and nothing is marked. One positive amount is
  // enough to write both.
  if (primary <= 0 && other <= 0) return;
  auto rows = std::make_unique<StringList>();
  rows->push_back(TVariableManager::ExpandVariables("B/fwd Losses rolled over from <@LastYear>"));
  // Rounded to whole numbers and padded on the left to eight characters, so 1234 becomes four
  // spaces and "1234".
  rows->push_back(Format("%8.0f", {primary}));
  rows->push_back(Format("%8.0f", {other}));
  // A list can be set only on a field of list type, so the type is put right first.
  if (GetFieldType(516) != dtList) ResetFieldAs(516, dtList);
  SetFieldLst(516, std::move(rows));
  MarkForReview("TQL1_01");
}

// The rows of 452 go in front of those of 453, and 452 ends empty. No cell is blanked here: the
// upward pass comes to 453 next and applies its own rule to the joined rows, keeping column 0.
// Both tables have two columns, so the rows can simply be appended.
void MergeRentTables() {
  if (!ListHasRows(452)) return;
  // A copy, because clearing 452 below would otherwise take the rows with it.
  auto merged = std::make_unique<StringList>(*GetFieldLst(452));
  // Rows of 453 that hold no data are not taken over.
  if (ListHasRows(453) && IsNotNull(453)) {
    const StringList& later = *GetFieldLst(453);
    merged->insert(merged->end(), later.begin(), later.end());
  }
  ClearField(452);
  if (GetFieldType(453) != dtList) ResetFieldAs(453, dtList);
  SetFieldLst(453, std::move(merged));
}

// The type is tested first, so an empty field or one of another type counts as not ticked.
bool Ticked(int field) { return GetFieldType(field) == dtCheckBox && FieldChecked(field); }

// The worksheet's rows are dropped before the roll when this answers True for the loaded row.
bool DroppedBeforeRoll(int w) {
  // Judges the row whose fields are loaded now. In worksheet 6 one tick among the listed fields is
  // enough to end the row; in worksheet 19 a row stays only when 1109 is ticked. This must be
  // asked before the row is rolled, since rolling a row of 19 clears 1109.
  switch (w) {
    case 6:
      for (int f : {714, 715, 716, 717, 718, 719, 720, 723}) {
        if (Ticked(f)) return true;
      }
      return false;
    case 16:
    case 602:
    case 605:
      return ProjectPoolRowEnded();
    case 19:
      return !Ticked(1109);
    default:
      return false;
  }
}

void RegisterAndMark(const std::string& key, const std::string& code) {
  TReviewManager::RegisterLookup(key, code);
  MarkLookupForReview(key);
}

void Total(int w) { TotalWorksheet(w); }

// Both ends are included.
void ClearRange(int first, int last) {
  for (int f = first; f <= last; ++f) ClearField(f);
}

// The depreciation worksheets named by the rental property rows, while step 11 runs.
std::unique_ptr<std::vector<std::string>>& ReferencedDepreciationWorksheets() {
  static std::unique_ptr<std::vector<std::string>> list;
  return list;
}

// Rolls the loaded property row and, nested inside it, the depreciation worksheet it names. The
// answer is False on each path, so PurgeWorksheetRows keeps the property.
bool RentalRow(int rowKey) {
  const std::string name = FieldAsText(710);
  // This and the next three values are shared state rather than locals, so they are set before the
  // nested walk starts.
  RentalHasDepreciation = Ticked(741);
  if (RentalHasDepreciation) RentDepreciationAssetsPresent = true;
  DepreciationWorksheet = static_cast<int>(Round(NumberOf(744)));
  RentalReviewKey = "Q20|2403|" + name;
  if (auto& list = ReferencedDepreciationWorksheets()) list->push_back(IntToStr(DepreciationWorksheet));
  ClearRange(716, 740);
  ClearField(743);
  for (int f : {1108, 1109, 1110, 1112, 1113, 1115}) ClearField(f);
  // The nested walk loads asset rows into the same fields, so the changed property row is stored
  // first and loaded again afterwards. Without this the clearing above would be lost, or asset
  // values would end up in the property.
  SaveWorksheetRow(4, rowKey);
  // Emptied for each property, so that amounts left by the previous property do not enter 725 and
  // 742 below.
  for (int f : {927, 928, 929}) ClearField(f);
  // Only the rental depreciation worksheets hold a property's assets: any other number
  // read from the file is not followed (it could name this very worksheet).
  if (!RentalHasDepreciation || DepreciationWorksheet <= 0) {
    // A property without depreciation, or with a number that is not positive, leaves no key
    // behind. A number such as 50 keeps the key but no worksheet is walked.
    RentalReviewKey.clear();
  } else if (DepreciationWorksheet >= 180 && DepreciationWorksheet <= 199) {
    PurgeWorksheetRows(DepreciationWorksheet);
    Total(DepreciationWorksheet);
  }
  // Brings the property's own fields back before the amounts gathered in 927 to 929 are written
  // into it.
  LoadWorksheetRow(4, rowKey);
  SetAmount(725, NumberOf(929) + NumberOf(928));
  SetAmount(742, NumberOf(927));
  const std::string key = "Q20|2403|" + name;
  TReviewManager::RegisterLookup(key + "|depr", key + "|depr");
  RegisterAndMark(key, key);
  return false;
}

}  // namespace rollover_cpp

using namespace rollover_cpp;

// Answers from the carried ranges alone: a table field such as 401 gives True although its first
// column survives.
bool RolloverClearsField(int field) { return FindCarried(field) == nullptr; }

// Works in place and keeps the number of cells. Columns beyond the end of a short mask are kept,
// and so are the cells of an unfinished last row.
void BlankListColumns(int field, int rowWidth, const std::string& mask) {
  if (!FieldHoldsList(field) || rowWidth <= 0) return;
  StringList& list = ListFieldStrings(field);
  const std::size_t width = static_cast<std::size_t>(rowWidth);
  const std::size_t rows = list.size() / width;
  for (std::size_t r = 0; r < rows; ++r) {
    for (std::size_t c = 0; c < width && c < mask.size(); ++c) {
      if (mask[c] == 'Y') list[r * width + c].clear();
    }
  }
}

// Puts an empty cell into each whole row before the given column: with width 3 and position 2, the
// row a, b, c becomes a, b, empty, c. A position equal to the width appends the cell. The rows are
// one cell longer afterwards, so the next call must pass the new width.
void InsertListColumn(int field, int rowWidth, int position) {
  if (!FieldHoldsList(field) || rowWidth <= 0 || position < 0 || position > rowWidth) return;
  StringList& list = ListFieldStrings(field);
  const std::size_t width = static_cast<std::size_t>(rowWidth);
  const std::size_t rows = list.size() / width;
  StringList out;
  out.reserve(list.size() + rows);
  for (std::size_t r = 0; r < rows; ++r) {
    for (std::size_t c = 0; c < width; ++c) {
      if (c == static_cast<std::size_t>(position)) out.emplace_back();
      out.push_back(std::move(list[r * width + c]));
    }
    if (position == rowWidth) out.emplace_back();
  }
  // The cells of an unfinished last row follow unchanged, without a new cell.
  for (std::size_t i = rows * width; i < list.size(); ++i) out.push_back(std::move(list[i]));
  list = std::move(out);
}

void SetListColumnDefaults(int field, int rowWidth, int columnA, int columnB) {
  SetListColumn(field, rowWidth, columnA, "N");
  SetListColumn(field, rowWidth, columnB, "2");
}

// Expects last year's layout and must run once per table: a second run would insert the new
// columns again.
void RollOverListField(int field) {
  const TableDef* t = FindTable(field);
  if (!t) {
    ClearField(field);
    return;
  }
  if (t->rule == TableRule::Untouched) return;
  if (t->rule == TableRule::Losses) {
    RebuildLosses();
    return;
  }
  if (t->rule == TableRule::MergeInto453) {
    MergeRentTables();
    return;
  }
  // Taken before any cell is blanked or filled with a default, because the tick, the review marks
  // and some rules depend on last year's content.
  const bool hasData = IsNotNull(field);
  // Fields 831 to 834 have higher numbers than the tables that set them and are carried, so the
  // pass meets the new ticks later and leaves them standing.
  if (t->tickField) SetFieldCheckState(t->tickField, hasData);
  for (const char* key : t->keys) {
    if (key && hasData) MarkForReview(key);
  }
  if (field == 425 || field == 426) {
    if (IsNotNull(425)) MarkForReview("TQ11_04");
    if (IsNotNull(426)) MarkForReview("TQ11_05");
  }
  if (field == 592 && IsNotNull(425)) MarkForReview("TQ11_09");
  if (!ListHasRows(field)) return;  // a table without rows stays as it is

  switch (t->rule) {
    case TableRule::FiveColumns:
      // With data, the row a, b, c is blanked to a and two empty cells, grows to five cells, and
      // ends as a, empty, empty, "N", "2". A table without data keeps its three-cell rows.
      if (!hasData) return;
      BlankListColumns(field, 3, MaskKeeping({0}));
      InsertListColumn(field, 3, 2);
      InsertListColumn(field, 4, 3);
      SetListColumnDefaults(field, 5, 3, 4);
      return;
    case TableRule::EightColumns:
      BlankListColumns(field, 3, MaskKeeping({0}));
      // The width passed grows with each insertion, from 3 to 7, which gives 8 cells. Last year's
      // third cell moves to column 7, where "2" is written. A row ends as a, two empty cells, "N",
      // three times "N/A", "2".
      for (int at = 2; at <= 6; ++at) InsertListColumn(field, at + 1, at);
      SetListColumn(field, 8, 3, "N");
      for (int c = 4; c <= 6; ++c) SetListColumn(field, 8, c, "N/A");
      SetListColumn(field, 8, 7, "2");
      return;
    case TableRule::TwelveColumns:
      BlankListColumns(field, 5, MaskKeeping({0}));
      // Seven insertions take the width from 5 to 12. Last year's fifth cell moves to column 11
      // and receives "2"; column 5 receives "N" and columns 6 to 10 "N/A".
      for (int at = 4; at <= 10; ++at) InsertListColumn(field, at + 1, at);
      SetListColumn(field, 12, 5, "N");
      for (int c = 6; c <= 10; ++c) SetListColumn(field, 12, c, "N/A");
      SetListColumn(field, 12, 11, "2");
      return;
    case TableRule::ForeignIncome:
      // Without data no columns are added, and the plain blanking after the switch is applied with
      // the old width of 3.
      if (!hasData) break;
      InsertListColumn(field, 3, 2);
      InsertListColumn(field, 4, 3);
      SetListColumnDefaults(field, 5, 3, 4);
      // Here the blanking comes last, so the mask must also spare the defaults just written to
      // columns 3 and 4.
      BlankListColumns(field, 5, MaskKeeping({0, 3, 4}));
      return;
    case TableRule::Partnerships:
      // Last year's cell 13 moves to 14. The mask then runs over 15 cells and leaves only column
      // 0.
      InsertListColumn(field, 14, 13);
      BlankListColumns(field, 15, MaskOf(*t));
      return;
    default:
      break;
  }
  if (t->rule == TableRule::Blank && (field == 405) && !hasData) return;
  BlankListColumns(field, t->width, MaskOf(*t));
}

namespace rollover_cpp {

// This year's worksheets keep in their rows only the fields this year's program writes
// there: what last year's rows held besides (a field no screen or calculation of this year
// has) is left behind, as the fields of the return that do not carry are.
void KeepOnlyThisYearsWorksheetFields() {
  // Goes through the entries of each worksheet kind's number range. Editing is requested only
  // where at least one entry has to go.
  for (const TWorksheetFields& kind : WorksheetFields()) {
    for (int w = kind.first; w <= kind.last; ++w) {
      WorksheetEntryList* entries = WorksheetEntries(w);
      if (!entries || std::all_of(entries->begin(), entries->end(),
                                  [w](const WorksheetEntry& e) { return WorksheetKeepsField(w, e.field); })) {
        continue;
      }
      std::erase_if(entries->Edit(), [w](const WorksheetEntry& e) { return !WorksheetKeepsField(w, e.field); });
    }
  }
}

// A table this year's screens keep holds whole rows: a row that last year's file left short
// is completed with empty cells, as its grid completes it, so that the return never holds
// a row whose missing cells the next row's would stand in.
void CompleteLastRow(int field) {
  // Counts in this year's columns, so it must follow RollOverListField, which inserts them. With 5
  // columns, 7 cells are filled up to 10; 10 cells or an empty list stay as they are.
  const auto columns = static_cast<std::size_t>(TableColumns(field));
  if (columns == 0 || !FieldHoldsList(field) || GetFieldLst(field)->size() % columns == 0) return;
  StringList& list = ListFieldStrings(field);
  list.resize((list.size() / columns + 1) * columns);
}

}  // namespace rollover_cpp

void DropWorksheetRow(int w, int rowKey) { DeleteWorksheetRow(w, rowKey); }

// Needs the row to be loaded already. True asks for the row to be dropped; PurgeWorksheetRows
// passes that on to the walk, while RollOverWorksheet ignores it. Worksheets without a case are
// left unchanged.
bool RollOverWorksheetRow(int w, int rowKey) {
  const std::string name = FieldAsText(710);
  switch (w) {
    case 4:
      return RentalRow(rowKey);
    case 5:
      RollOverLowValuePoolRow();
      return false;
    case 6:
      SetAmount(725, NumberOf(713));
      ClearField(726);
      ClearField(727);
      RegisterAndMark("Q15.DeferredWorksheets" + name, "Q15|Deferred worksheets " + name);
      return false;
    case 10:
    case 12:
      return RollOverAssetRow(w);
    case 16:
    case 602:
    case 605:
      RollOverProjectPoolRow(w);
      return false;
    case 19:
      ClearRange(717, 722);
      for (int f : {728, 729, 749}) ClearField(f);
      ClearRange(1106, 1119);
      RegisterAndMark("FTB.SpouseDetails" + name, "FTB|Spouse details|" + name);
      return false;
    case 22:
      ClearRange(714, 732);
      ClearField(734);
      ClearRange(737, 740);
      ClearRange(742, 749);
      ClearRange(1104, 1137);
      RegisterAndMark("FTB.DependantDetails" + name, "FTB|Dependant details " + name);
      return false;
    default:
      if (w >= 180 && w <= 199) return RollOverAssetRow(w);
      return false;
  }
}

void RollOverWorksheet(int w) {
  // First the rows that end here go, then the others are rolled (each walk is one pass).
  WalkWorksheetRows(w, [w](int) { return DroppedBeforeRoll(w); });
  // The fixed False keeps each row here; dropping was settled by the first walk.
  WalkWorksheetRows(w, [w](int key) {
    RollOverWorksheetRow(w, key);
    return false;
  });
}

// A single walk in which the row's own rolling decides whether it goes, as the asset and rental
// worksheets need.
void PurgeWorksheetRows(int w) {
  WalkWorksheetRows(w, [w](int key) { return RollOverWorksheetRow(w, key); });
}

void RollOverReturn(const std::string& targetFile) {
  // 1. Bank account details are not carried.
  for (int f : {33, 34, 35, 36, 37, 379, 768}) ClearField(f);
  // 2-4. Values that open this year from last year's.
  SetAmount(1429, NumberOf(175, true));
  // Fields 1132 and 1133 belong to a row of worksheet 469, so the row is loaded before they are
  // read. Without rows, 1430 and 1431 are cleared, since as carried fields they would otherwise
  // keep old values.
  if (WorksheetHasRows(469)) {
    LoadWorksheetRow(469, 1);
    SetAmount(1430, NumberOf(1132, true));
    SetAmount(1431, NumberOf(1133, true));
    SaveWorksheetRow(469, 1);
  } else {
    ClearField(1430);
    ClearField(1431);
  }
  // Each target is the difference of a pair: 1314 is 1421 less 1422, and so on to 1317, which is
  // 1427 less 1428. If none of the four first amounts is positive, 1314 to 1317 keep what they
  // held. This has to precede the pass, which empties 1421 to 1428.
  if (NumberOf(1421) > 0 || NumberOf(1423) > 0 || NumberOf(1425) > 0 || NumberOf(1427) > 0) {
    for (int i = 0; i < 4; ++i) SetAmount(1314 + i, NumberOf(1421 + 2 * i, true) - NumberOf(1422 + 2 * i, true));
  }

  // 5. The field pass, upward by field number.
  for (int f = 1; f <= MaxFieldNumber; ++f) {
    const TDataType type = GetFieldType(f);
    // Worksheets are left to the later steps, which roll them row by row.
    if (type == dtWorksheet) continue;
    // An empty field with a table rule goes this way too: 516 may hold nothing and still be filled
    // from 1313.
    if (type == dtList || (type == dtNone && FindTable(f))) {
      RollOverListField(f);
      CompleteLastRow(f);
      continue;
    }
    const CarriedRange* carried = FindCarried(f);
    if (!carried) {
      ClearField(f);
    } else if (*carried->reviewKey && IsNotNull(f)) {
      MarkForReview(carried->reviewKey);
    }
  }

  // 6. The spouse is carried only when the spouse period ran to the end of last year.
  const std::optional<int> spouseTo = FieldDate(269);
  const bool fullYear = Ticked(266);
  const int lastYearEnd = LastYearEndDate();
  // Three outcomes: a full year or a period ending exactly on last year's end clears only 266 to
  // 269 and asks for review; any other end date clears the whole spouse group; no tick and no date
  // changes nothing.
  if (fullYear || (spouseTo && *spouseTo == lastYearEnd)) {
    ClearRange(266, 269);
    MarkForReview("TWelcome06g");
  } else if (spouseTo) {
    for (int f : {262, 263, 265, 266, 267, 268, 269, 580, 581, 463}) ClearField(f);
  }

  // 7. Simplified tax system: last year's choice becomes "in the system last year".
  if (Ticked(1083)) {
    SetFieldChecked(1448);
    MarkForReview("TQSTS_01a");
  } else if (Ticked(1084)) {
    SetFieldChecked(1449);
    MarkForReview("TQSTS_01a");
  }
  for (int f : {1083, 1084, 753}) ClearField(f);

  // 8-9. Low-value pool, deferred losses, depreciating assets.
  RollOverWorksheet(5);
  RollOverWorksheet(6);
  PurgeWorksheetRows(10);
  Total(10);
  // Field 591 is not carried, so it can be set only after the pass.
  SetAmount(591, NumberOf(951, true));
  ClearField(753);
  PurgeWorksheetRows(12);
  Total(12);
  // 10.
  ClearRange(195, 199);

  // 11. Rental properties and the depreciation worksheets they name.
  ReferencedDepreciationWorksheets() = std::make_unique<std::vector<std::string>>();
  PurgeWorksheetRows(4);
  Total(4);
  // Copied out before the list is released; resetting it ends the recording by RentalRow.
  const std::vector<std::string> referenced = *ReferencedDepreciationWorksheets();
  ReferencedDepreciationWorksheets().reset();
  // With no property rows the list is empty and worksheets 180 to 199 stay as they are. Otherwise
  // those not named are cleared: if the rows name 181 and 0, then 180 and 182 to 199 go.
  if (!referenced.empty()) {
    for (int w = 180; w <= 199; ++w) {
      if (std::find(referenced.begin(), referenced.end(), IntToStr(w)) == referenced.end()) {
        ClearField(WorksheetFieldBase + w);
      }
    }
  }

  // 12-14.
  ClearRange(1202, 1213);
  for (int f : {1220, 1550, 769}) ClearField(f);
  RollOverWorksheet(19);
  ClearField(771);
  ClearField(772);
  RollOverWorksheet(22);
  ClearField(2084);
  ClearRange(774, 778);
  // Replaces the value that the carried entry for 514 let through the pass.
  SetAmount(514, -1);

  // 15-17.
  RecalculateDerivedFields();
  // Cleared after the recalculation, so that nothing it may put into 764 or 1200 remains.
  ClearField(764);
  ClearField(1200);
  // In these worksheets ended rows are dropped first, then the rest are rolled, and the total is
  // taken over what is left.
  for (int w : {16, 602, 605}) {
    RollOverWorksheet(w);
    Total(w);
  }
  // 18. Saved as the screens would leave it.
  KeepOnlyThisYearsWorksheetFields();
  SettleReturnWrittenOutsideScreens();
  // The target file is touched only here, so an exception in an earlier step means this function
  // has not written it, though the open return may already be partly changed.
  SaveReturnFile(targetFile);
}

}  // namespace ovix
