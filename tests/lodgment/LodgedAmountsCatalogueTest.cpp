// Every amount the checks let through is lodged whole. Over the whole field-tag table: for
// each amount entry (types $, C and L), on its own, in a grid row, in a worksheet row or in
// a grid of a worksheet row, where the error pass limits the amounts of its place (of
// either sign) with a length or format message, the smallest amount that the entry cannot
// carry whole must be refused; else the lodgment would hold an amount that passed the
// checks and then could not be sent as typed. (Where the checks set no limit, the amount
// box sets it.)
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "checking/CheckFixtures.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "checking/FieldTagTable.h"
#include "lodgment/VrxTestSupport.h"
#include "lodgment/VrxWriter.h"
#include "store/FieldStore.h"
#include "store/ReviewList.h"
#include "store/Worksheets.h"
#include "support/Fakes.h"

namespace ovix::lodgment {
namespace lodgedamountscataloguetest_cpp {

// Where an entry's value lives.
struct Place {
  std::size_t entry = 0;   // its position in the table
  int worksheet = 0;       // the worksheet kind of a worksheet's entry, else 0
  int grid = 0;            // the list field of a grid member, else 0
  std::size_t stride = 0;  // the cells of one grid row
  int field = 0;           // the field, or the grid member's column (from 1)
};

bool IsAmount(char type) { return type == '$' || type == 'C' || type == 'L'; }

// The index of the end row that closes the worksheet group at `at`.
std::size_t WorksheetEnd(std::span<const TTagTableEntry> t, std::size_t at) {
  std::size_t end = at + 1;
  while (end < t.size() && !(t[end].flag == TagEndRow && t[end].field == 0)) ++end;
  return end;
}

// The amount entries of a group row at `at` (inside a worksheet of kind `worksheet`, or 0).
void GridPlaces(std::span<const TTagTableEntry> t, std::size_t at, int worksheet, std::vector<Place>& out) {
  const std::size_t stride = t[at].maxLength + (t[at].field == 973 ? 1 : 0);
  for (std::size_t k = at + 1; k < t.size() && t[k].flag == TagMember; ++k) {
    if (IsAmount(t[k].valueType) && t[k].field >= 1) out.push_back({k, worksheet, t[at].field, stride, t[k].field});
  }
}

// Every amount entry of the table outside the optional-schedule section, which the lodgment
// writes only when field 275 is ticked: no screen ticks it (the catalogue of the lists the
// screens offer finds no screen that binds it).
std::vector<Place> AmountPlaces() {
  const auto t = FieldTagTable();
  std::vector<Place> out;
  for (std::size_t i = 0; i < t.size() && t[i].field != FieldTagTableEnd; ++i) {
    const TTagTableEntry& e = t[i];
    if (e.valueType == 'a') {
      while (i < t.size() && !(t[i].flag == TagEndRow && t[i].field == FieldTagSectionEnd)) ++i;
      continue;
    }
    if (e.valueType == 'G') {
      GridPlaces(t, i, 0, out);
    } else if (e.valueType == 'W' || e.valueType == 'w') {
      const int kind = e.field - WorksheetFieldBase;
      const std::size_t end = WorksheetEnd(t, i);
      for (std::size_t k = i + 1; k < end; ++k) {
        if (t[k].valueType == 'G') GridPlaces(t, k, kind, out);
        else if (t[k].flag != TagMember && IsAmount(t[k].valueType) && t[k].field != 0)
          out.push_back({k, kind, 0, 0, t[k].field});
      }
      i = end;
    } else if (e.flag != TagMember && IsAmount(e.valueType)) {
      out.push_back({i, 0, 0, 0, e.field});
    }
  }
  return out;
}

std::string Describe(const Place& p) {
  const TTagTableEntry& e = FieldTagTable()[p.entry];
  std::ostringstream s;
  s << "entry " << p.entry << " (" << (e.HasTag() ? std::string(e.Tag()) : std::string("untagged")) << " "
    << e.valueType << " " << e.maxLength << ")";
  if (p.grid != 0) s << ", column " << p.field << " of grid " << p.grid;
  else s << ", field " << p.field;
  if (p.worksheet != 0) s << ", in worksheet " << p.worksheet;
  return s.str();
}

// The return every case starts from: one the checks find nothing wrong with, in which every
// worksheet and grid of the lodgment is written.
void BaseReturn() {
  ClearAllFields();
  ResetWorksheetState();
  checkfixtures::FillPersonalDetails();
  SetFieldStr(201, "C 32310");     // the bonus grid (540) goes with this industry code
  vrxtest::SetAmount(89, 6000);    // the business schedule (worksheet 8)
  vrxtest::SetAmount(169, 20000);  // the capital gains schedule (worksheet 469)
}

// The amount `text` (or nothing, for "") in its place, in a worksheet's first row.
void Put(const Place& p, const std::string& text) {
  BaseReturn();
  if (p.worksheet != 0) ResetWorkingFields();
  if (p.grid != 0) {
    auto cells = std::make_unique<StringList>(p.stride, std::string());
    (*cells)[static_cast<std::size_t>(p.field) - 1] = text;
    RetypeField(p.grid, dtList);
    SetFieldLst(p.grid, std::move(cells));
  } else if (!text.empty()) {
    // A box of an amount with cents keeps them: its field shows two decimals.
    const bool cents = FieldTagTable()[p.entry].valueType == 'C';
    vrxtest::SetAmount(p.field, std::stold(text), cents ? dtCurrencyCnt : dtCurrency);
  }
  if (p.worksheet != 0) SaveWorksheetRow(p.worksheet, 1);
}

bool Overlong(const Place& p, const std::string& text) {
  Put(p, text);
  for (const OverlongValue& o : BuildLodgment().overlong) {
    if (o.entry == p.entry) return true;
  }
  return false;
}

// The amount of `digits` digits with this sign: "-1000" for 4 and a minus.
std::string Amount(bool negative, int digits) {
  return (negative ? "-1" : "1") + std::string(static_cast<std::size_t>(digits - 1), '0');
}

// The most digits an amount of the place has: a field holds 18 exactly, a cell any number.
int MostDigits(const Place& p) { return p.grid != 0 ? 400 : 18; }

// The smallest amount of this sign that the entry cannot carry whole; none when it carries
// every amount the field or cell can hold.
std::optional<std::string> SmallestOverlong(const Place& p, bool negative) {
  const int most = MostDigits(p);
  if (!Overlong(p, Amount(negative, most))) return std::nullopt;
  int low = 1, high = most;  // Overlong(high) holds; find the first digits count that does
  while (low < high) {
    const int mid = (low + high) / 2;
    if (Overlong(p, Amount(negative, mid))) high = mid;
    else low = mid + 1;
  }
  return Amount(negative, low);
}

// The lines of a run of the error pass that speak of a value's length or format.
std::multiset<std::string> FormatLines() {
  RunErrorEdits(false);
  std::multiset<std::string> out;
  for (const std::string& line : ValidationMessages) {
    const std::string code = line.substr(0, line.find(' '));
    if (code == "V7" || code == "V23" || code == "V38" || code == "V40" || code == "V44") out.insert(line);
  }
  return out;
}

class LodgedAmountsCatalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    vrxtest::ResetWriterState();
    SetScheduleRequiredTest([] { return true; });  // the capital allowances schedule
    TReviewManager::FreeLists();
    ResetValidationMessages();
  }
  void TearDown() override {
    ResetValidationMessages();
    TReviewManager::FreeLists();
    vrxtest::ResetWriterState();
    FreeFieldStore();
  }
  testing::FakeDialogs dialogs;
  testing::FixedClock clock{checkfixtures::CheckDay()};
};

// Whether the error pass refuses the amount in its place with a length or format message
// that the place without it does not give.
bool Refused(const Place& p, const std::string& amount, const std::multiset<std::string>& without) {
  Put(p, amount);
  const std::multiset<std::string> with = FormatLines();
  for (const std::string& line : with) {
    if (with.count(line) > without.count(line)) return true;
  }
  return false;
}

TEST_F(LodgedAmountsCatalogue, EveryAmountTheChecksLetThroughIsLodgedWhole) {
  const std::vector<Place> places = AmountPlaces();
  ASSERT_GT(places.size(), 300u);
  int limited = 0;
  for (const Place& p : places) {
    for (const bool negative : {false, true}) {
      const std::optional<std::string> cut = SmallestOverlong(p, negative);
      if (!cut) continue;
      Put(p, "");
      const std::multiset<std::string> without = FormatLines();
      if (!Refused(p, Amount(negative, MostDigits(p)), without)) continue;
      ++limited;
      EXPECT_TRUE(Refused(p, *cut, without))
          << Describe(p) << ": the checks let " << *cut << " through, which the lodgment cannot carry";
    }
  }
  EXPECT_GT(limited, 200);
}

}  // namespace lodgedamountscataloguetest_cpp
}  // namespace ovix::lodgment
