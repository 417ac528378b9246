/*
 * Rebuilds the offset tables as a chain of lists in the field store, each stage reading what an
 * earlier one wrote: 2110 feeds 2112, 2112 feeds 2114, and 2114 feeds the lodgment rows. A change
 * early in the chain reaches the end only when the later builders run again, in that order. The
 * first two builders read their old list before replacing it, so that answers and amounts already
 * entered survive a rebuild. No state is kept outside the field store.
 */
#include "store/EntrepreneursOffsetTables.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/PartnershipTrustTotals.h"

namespace ovix {

namespace entrepreneursoffsettables_cpp {

constexpr int kEntities = 2110, kShares = 2112, kCalculation = 2114, kRows = 2109, kMoreRows = 2125;
// Counts rows, not cells: with 27 rows to lodge, the first list gets 25 (75 cells) and the second
// gets 2.
constexpr std::size_t kRowsPerList = 25;

// The rows of a list field, `width` cells each (an incomplete last row is left out).
std::vector<std::vector<std::string>> RowsOf(int field, std::size_t width) {
  std::vector<std::vector<std::string>> rows;
  if (const StringList* list = GetFieldLst(field)) {
    // With 8 cells and a width of 3, rows start at 0 and 3; a start at 6 would need 9 cells, so
    // the loop ends.
    for (std::size_t at = 0; at + width <= list->size(); at += width) {
      rows.emplace_back(list->begin() + static_cast<std::ptrdiff_t>(at),
                        list->begin() + static_cast<std::ptrdiff_t>(at + width));
    }
  }
  return rows;
}

bool RowEmpty(const std::vector<std::string>& row) {
  for (const std::string& cell : row) {
    if (!Trim(cell).empty()) return false;
  }
  return true;
}

// A list field emptied and given the cells.
void StoreList(int field, StringList cells) {
  // SetFieldLst refuses a field of another type, so the type is forced to dtList first. Empty
  // `cells` still leave a list field, which IsNull counts as empty.
  ClearField(field);
  SetFieldType(field, dtList);
  SetFieldLst(field, std::make_unique<StringList>(std::move(cells)));
}

struct Entity {
  std::string type, name;
};

// The partnerships, then the trusts, whose amounts at item 12 are above 0.
std::vector<Entity> EntitiesWithAmounts() {
  std::vector<Entity> out;
  const std::pair<const char*, void (*)(StringList&)> kinds[] = {{"Partnership", CollectPartnershipAmounts},
                                                                 {"Trust", CollectTrustAmounts}};
  for (const auto& [type, collect] : kinds) {
    StringList amounts;
    collect(amounts);
    for (const std::string& line : amounts) {
      // Each line is a name and an amount around "="; a line without one is passed over, and an
      // amount that does not convert counts as 0 and drops its entity.
      const std::size_t eq = line.find('=');
      if (eq == std::string::npos) continue;
      if (StrToFloatDef(line.substr(eq + 1), 0) > 0) out.push_back({type, line.substr(0, eq)});
    }
  }
  return out;
}

// Rounds before BuildOffsetLodgmentRows tests its limits: an income of 0.40 becomes "0" there and
// gives no row.
std::string WholeDollars(Extended value) { return Format("%.0f", {value}); }

}  // namespace entrepreneursoffsettables_cpp

bool IsStsYes(const std::string& answer) { return UpperCase(Trim(answer)) == "YES"; }

void BuildStsEntityList() {
  using namespace entrepreneursoffsettables_cpp;
  // The type in the key keeps a partnership and a trust of one name apart. Where two old rows
  // share a key, the later answer stands.
  std::map<std::string, std::string> answers;
  for (const auto& row : RowsOf(kEntities, 3)) answers[row[1] + ":" + row[0]] = row[2];
  StringList cells;
  for (const Entity& e : EntitiesWithAmounts()) {
    const auto old = answers.find(e.name + ":" + e.type);
    cells.insert(cells.end(), {e.type, e.name, old == answers.end() ? std::string() : old->second});
  }
  StoreList(kEntities, std::move(cells));
}

void BuildStsShareList() {
  using namespace entrepreneursoffsettables_cpp;
  std::map<std::string, std::pair<std::string, std::string>> amounts;
  for (const auto& row : RowsOf(kShares, 4)) amounts[row[0] + ":" + row[1]] = {row[2], row[3]};
  std::vector<std::string> yes;
  for (const auto& row : RowsOf(kEntities, 3)) {
    if (!RowEmpty(row) && IsStsYes(row[2])) yes.push_back(row[1]);
  }
  StringList cells;
  // Starts from item 12 again, not from the rows of 2110, so an entity whose amount has since
  // fallen to 0 goes even if its answer was yes.
  for (const Entity& e : EntitiesWithAmounts()) {
    if (std::find(yes.begin(), yes.end(), e.name) == yes.end()) continue;
    const auto old = amounts.find(e.type + ":" + e.name);
    const auto [share, turnover] = old == amounts.end() ? std::pair<std::string, std::string>() : old->second;
    cells.insert(cells.end(), {e.type, e.name, share, turnover});
  }
  StoreList(kShares, std::move(cells));
}

void BuildOffsetCalculationList() {
  using namespace entrepreneursoffsettables_cpp;
  StringList cells;
  if (EntrepreneursOffsetApplies()) {
    cells.insert(cells.end(), {GetFieldStr(2119), "Sole trader", WholeDollars(GetFieldVal(2120, true)),
                               WholeDollars(GetFieldVal(2123, true)), ""});
  }
  for (const auto& row : RowsOf(kShares, 4)) {
    if (RowEmpty(row)) continue;
    // List 2112 has type before name and share before turnover; this table wants both pairs the
    // other way round, hence the crossed indexes.
    cells.insert(cells.end(), {row[1], row[0], WholeDollars(StrToFloatDef(Trim(row[3]), 0)),
                               WholeDollars(StrToFloatDef(Trim(row[2]), 0)), ""});
  }
  StoreList(kCalculation, std::move(cells));
}

void BuildOffsetLodgmentRows() {
  using namespace entrepreneursoffsettables_cpp;
  StringList first, more;
  std::size_t count = 0;
  for (const auto& row : RowsOf(kCalculation, 5)) {
    const Extended turnover = StrToFloatDef(Trim(row[2]), 0), income = StrToFloatDef(Trim(row[3]), 0);
    // Both bounds are strict: a turnover of 75000 or an income of 0 gives no row, 74999 with an
    // income of 1 does.
    if (!(turnover < EntrepreneursTurnoverLimit && income > 0)) continue;
    StringList& target = count < kRowsPerList ? first : more;
    target.insert(target.end(), {row[2], row[3], Trim(row[1]).substr(0, 1)});
    ++count;
  }
  // Cleared before the test below, so that no earlier first row remains when nothing qualifies.
  for (int f : {2105, 2107, 2108}) ClearField(f);
  if (!first.empty()) {
    // Has to read `first` before StoreList moves it away further down.
    const Extended turnover = StrToFloatDef(Trim(first[0]), 0), income = StrToFloatDef(Trim(first[1]), 0);
    // A turnover of 0 is stored as the marker, since a plain 0 would read as an empty field.
    SetFieldVal(2105, turnover == 0 ? ZeroMarker : turnover);
    SetFieldVal(2107, income == 0 ? ZeroMarker : income);
    SetFieldStr(2108, first[2]);
  }
  StoreList(kRows, std::move(first));
  StoreList(kMoreRows, std::move(more));
}

}  // namespace ovix
