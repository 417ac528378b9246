// The return file's reader knows where the return keeps the identifiers and dates that the
// screens check as they are typed (store/CheckedValues.h). Over every screen of the
// catalogue: each box of a tax file number, an ABN or a date, and each such column of a
// table, outside the worksheets, is in those lists with its kind; and each entry of the
// lists is such a box or column of some screen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>

#include "checking/FieldTagTable.h"
#include "screens/income/IncomeScreenSupport.h"
#include "shell/OwnWidgets.h"
#include "shell/ScreenCatalogue.h"
#include "support/ui/EveryScreen.h"
#include "shell/TaxEdit.h"
#include "shell/XGrid.h"
#include "shell/YesNoFrame.h"
#include "store/CheckedValues.h"
#include "store/DepreciatingAsset.h"
#include "store/FieldStore.h"
#include "store/OpenReturnState.h"
#include "store/ValidChars.h"
#include "store/Worksheets.h"

namespace ovix::shell {
namespace checkedvaluescoveragetest_cpp {

class CheckedValuesCoverageTest : public testing::IncomeScreensTest {};

std::string KindText(TCheckedKind kind) { return CheckedKindName(kind); }

TEST_F(CheckedValuesCoverageTest, EveryIdentifierAndDateOutsideTheWorksheetsIsKnownToTheReader) {
  // What the screens show: a box's field, or a table's field, cells a row and column.
  using Place = std::pair<int, std::pair<int, int>>;
  std::map<Place, std::string> shown;  // the place, its kind and the first screen showing it
  std::map<Place, TCheckedKind> kinds;
  const int screens = testing::ShowEachScreenClass(d, [&](int id, const std::string& className) {
    TChildForm* screen = d.Screen();
    screen->MakeAllBoundControls();
    const std::string name = std::to_string(id) + " " + className;
    for (const TBinding& b : screen->Bindings) {
      if (b.field == 1 || IsWorksheetWorkingField(b.field)) continue;
      if (auto* box = dynamic_cast<TTaxEdit*>(b.control)) {
        const TNumericType t = box->NumericType();
        if (t != ntTFN && t != ntABN && t != ntDate) continue;
        const Place place{b.field, {0, 0}};
        kinds[place] = t == ntTFN ? TCheckedKind::TFN : t == ntABN ? TCheckedKind::ABN : TCheckedKind::Date;
        shown.emplace(place, name);
      }
      if (auto* grid = dynamic_cast<TXGrid*>(b.control)) {
        for (int c = 0; c < grid->ColCount(); ++c) {
          const GridColumnKind k = grid->Column(c).kind;
          if (k != GridColumnKind::TFN && k != GridColumnKind::ABN && k != GridColumnKind::Date) continue;
          const Place place{b.field, {grid->ColCount(), c}};
          kinds[place] = k == GridColumnKind::TFN ? TCheckedKind::TFN
                         : k == GridColumnKind::ABN ? TCheckedKind::ABN
                                                    : TCheckedKind::Date;
          shown.emplace(place, name);
        }
      }
    }
  });
  EXPECT_GT(screens, 400);

  std::map<Place, TCheckedKind> known;
  for (const TCheckedField& c : CheckedFields()) known[{c.field, {0, 0}}] = c.kind;
  for (const TCheckedColumn& c : CheckedColumns()) known[{c.field, {TableColumns(c.field), c.column}}] = c.kind;
  auto describe = [](const Place& p) {
    return p.second.first == 0 ? "field " + std::to_string(p.first)
                               : "column " + std::to_string(p.second.second) + " of " +
                                     std::to_string(p.second.first) + " of the table in field " +
                                     std::to_string(p.first);
  };
  for (const auto& [place, kind] : kinds) {
    const auto it = known.find(place);
    if (it == known.end()) {
      ADD_FAILURE() << describe(place) << ", " << KindText(kind) << " on screen " << shown[place]
                    << ", is not in store/CheckedValues.cpp";
    } else {
      EXPECT_EQ(KindText(it->second), KindText(kind)) << describe(place) << " on screen " << shown[place];
    }
  }
  for (const auto& [place, kind] : known) {
    EXPECT_TRUE(kinds.count(place)) << describe(place) << ", " << KindText(kind) << ", is no box or column of a screen";
  }
}

// Every table a screen shows outside the worksheets is told by the title of a screen that
// shows it (the box of a return too large to save names its largest part so), and every
// table the return keeps outside them has such a title.
TEST_F(CheckedValuesCoverageTest, EveryTableOutsideTheWorksheetsIsToldByItsScreensTitle) {
  std::map<int, std::set<std::string>> titles;  // a table's field, the titles of its screens
  testing::VisitEveryGrid(d, [&](const testing::ScreenVisit&, int field, TXGrid&) {
    if (!IsWorksheetWorkingField(field)) titles[field].insert(d.Title());
  });
  ASSERT_GT(titles.size(), 60u);
  for (const auto& [field, shown] : titles) {
    const char* told = TableScreenTitle(field);
    EXPECT_TRUE(told && shown.count(told)) << "the table of field " << field << " is told by \""
                                           << (told ? told : "") << "\", not by a title of its screens: \""
                                           << *shown.begin() << "\"";
  }
  for (const TTableField& t : TableFields()) {
    if (t.worksheet == 0) {
      EXPECT_TRUE(TableScreenTitle(t.field)) << "field " << t.field;
    }
  }
}

// The columns of the tables outside the worksheets that the lodgment carries, from 1, by the
// table's field: the members of its group in the field-tag table (outside the optional
// schedules, which no screen fills).
std::set<std::pair<int, int>> LodgedColumns() {
  std::set<std::pair<int, int>> out;
  const auto t = FieldTagTable();
  int group = 0;
  bool inWorksheet = false;
  for (std::size_t i = 0; i < t.size() && t[i].field != FieldTagTableEnd; ++i) {
    const TTagTableEntry& e = t[i];
    if (e.valueType == 'a') {
      while (i < t.size() && !(t[i].flag == TagEndRow && t[i].field == FieldTagSectionEnd)) ++i;
      continue;
    }
    if (e.valueType == 'W' || e.valueType == 'w') inWorksheet = true;
    if (e.flag == TagEndRow) inWorksheet = false;
    if (e.flag == TagMember) {
      if (group != 0 && !inWorksheet && e.field >= 1) out.insert({group, e.field});
      continue;
    }
    group = e.valueType == 'G' ? e.field : 0;
  }
  return out;
}

// A column's title as one line: its lines joined by blanks.
std::string TitleOnOneLine(const std::string& title) {
  std::string out, word;
  for (const char c : title + ' ') {
    if (c == ' ' || c == '\r' || c == '\n' || c == '\t') {
      if (!word.empty()) out += (out.empty() ? "" : " ") + word;
      word.clear();
    } else {
      word += c;
    }
  }
  return out;
}

// A cell that the lodgment cannot carry whole is told by its table's screen, its row and its
// column's title: every column the lodgment carries of a table shown on the screen whose title
// tells the table has that title, as the grid shows it (a hidden grid, whose cells the program
// fills, has none), and every title told is one.
TEST_F(CheckedValuesCoverageTest, EveryLodgedColumnOfATableIsToldByItsTitle) {
  const std::set<std::pair<int, int>> lodged = LodgedColumns();
  std::map<std::pair<int, int>, std::string> shown;  // table and column: the title on its screen
  testing::VisitEveryGrid(d, [&](const testing::ScreenVisit&, int field, TXGrid& grid) {
    const char* title = TableScreenTitle(field);
    if (IsWorksheetWorkingField(field) || !title || d.Title() != title || !grid.isVisibleTo(d.Screen())) return;
    for (int c = 0; c < grid.ColCount(); ++c) {
      if (lodged.count({field, c + 1}) && !grid.isColumnHidden(c)) {
        shown[{field, c + 1}] = TitleOnOneLine(grid.Column(c).title);
      }
    }
  });
  ASSERT_GT(shown.size(), 25u);
  for (const auto& [column, title] : shown) {
    const char* told = TableColumnTitle(column.first, column.second);
    EXPECT_EQ(told ? told : "(none)", title) << "column " << column.second << " of the table of field " << column.first;
  }
  for (const auto& column : lodged) {
    if (TableColumnTitle(column.first, column.second) && !shown.count(column)) {
      ADD_FAILURE() << "column " << column.second << " of the table of field " << column.first
                    << " has a title told but is shown on no screen of its table";
    }
  }
}

// The texts the reader holds against their boxes' characters and the counts it holds
// against their range are exactly those of the screens: a field outside the worksheets
// whose every box keeps text from a list of characters, refusing other characters as it is
// left (CharsFields, with the list of all its boxes together), and one whose every box takes a whole number of digits that is no
// dollar amount (CountFields, up to the highest any of its boxes lets be kept: its range
// where it checks it, else as many nines as it takes digits); and the other texts kept only
// by boxes of one line that take any character, or by drop-down lists (OneLineFields).
TEST_F(CheckedValuesCoverageTest, EveryTextAndCountTheBoxesLimitIsKnownToTheReader) {
  struct Seen {
    bool onlyChars = true, onlyCounts = true, oneLine = true;
    CharSet chars;
    long long highest = 0;
    std::string screen;
  };
  std::map<int, Seen> seen;
  std::set<int> identifiersAndDates;
  for (const TCheckedField& c : CheckedFields()) identifiersAndDates.insert(c.field);
  testing::ShowEachScreenClass(d, [&](int id, const std::string& className) {
    TChildForm* screen = d.Screen();
    screen->MakeAllBoundControls();
    const auto consider = [&](QWidget* control, int field) {
      if (field == 1 || IsWorksheetWorkingField(field) || identifiersAndDates.count(field)) return;
      Seen& s = seen[field];
      if (s.screen.empty()) s.screen = std::to_string(id) + " " + className;
      auto* box = dynamic_cast<TTaxEdit*>(control);
      if (!box) {
        s.onlyChars = s.onlyCounts = false;
        if (!qobject_cast<QLineEdit*>(control) && !qobject_cast<QComboBox*>(control)) s.oneLine = false;
        return;
      }
      TaxEditModel& m = box->model();
      const bool count = m.numericType() == ntNumeric && m.fiscoraDataType() != fdDollar && m.maxLength > 0 &&
                         !box->isReadOnly();
      if (count) {
        long long highest = 1;
        for (int i = 0; i < m.maxLength; ++i) highest *= 10;
        highest -= 1;
        if (m.validate) highest = std::min(highest, static_cast<long long>(m.maxVal));
        s.highest = std::max(s.highest, highest);
      } else {
        s.onlyCounts = false;
      }
      // A box that refuses, as it is left, a text with a character outside its list (one
      // pasted into it): a box that keeps such a text tells the reader nothing.
      const auto refusesOthers = [&m] {
        for (int c = 0x21; c < 0x7F; ++c) {
          if (m.CharIsAllowed(static_cast<char>(c))) continue;
          TaxEditModel probe = m;
          probe.text = std::string(1, static_cast<char>(c));
          return !probe.Exit().ok;
        }
        return true;
      };
      const bool keepsText = !m.IsAmountKind() && m.numericType() != ntNumeric && m.numericType() != ntDecimals4;
      const bool text = keepsText && m.HasCharList() && refusesOthers();
      if (!keepsText) s.oneLine = false;
      if (text) {
        for (int c = 0; c < 256; ++c) {
          if (m.CharIsAllowed(static_cast<char>(c))) s.chars.set(static_cast<std::size_t>(c));
        }
      } else {
        s.onlyChars = false;
      }
    };
    for (const TBinding& b : screen->Bindings) consider(b.control, b.field);
    // Boxes a screen saves by its own code rather than through a binding.
    for (const auto& [name, field] : {std::pair<const char*, int>{"edtEmail", 1489}}) {
      if (auto* box = ChildOfType<TTaxEdit>(screen, name)) consider(box, field);
    }
  });
  std::map<int, const char*> chars;
  for (const TCharsField& c : CharsFields()) chars[c.field] = c.chars;
  std::map<int, int> counts;
  for (const TCountField& c : CountFields()) counts[c.field] = c.highest;
  const std::set<int> oneLine(OneLineFields().begin(), OneLineFields().end());
  for (const auto& [field, s] : seen) {
    SCOPED_TRACE("field " + std::to_string(field) + " on screen " + s.screen);
    if (s.onlyChars) {
      ASSERT_TRUE(chars.count(field)) << "a text of some characters, not in CharsFields";
      EXPECT_EQ(ParseValidChars(chars[field]).value(), s.chars);
    } else {
      EXPECT_FALSE(chars.count(field)) << "in CharsFields, but not only kept by boxes of some characters";
    }
    if (s.oneLine && !s.onlyChars) {
      EXPECT_TRUE(oneLine.count(field)) << "a text of boxes of one line, not in OneLineFields";
    } else {
      EXPECT_FALSE(oneLine.count(field)) << "in OneLineFields, but not only kept by boxes of one line of any character";
    }
    if (s.onlyCounts) {
      ASSERT_TRUE(counts.count(field)) << "a count, not in CountFields";
      EXPECT_EQ(counts[field], s.highest);
    } else {
      EXPECT_FALSE(counts.count(field)) << "in CountFields, but not only kept by boxes of counts";
    }
  }
  for (const auto& [field, list] : chars) EXPECT_TRUE(seen.count(field)) << "field " << field << " is on no screen";
  for (const auto& [field, highest] : counts) EXPECT_TRUE(seen.count(field)) << "field " << field << " is on no screen";
  for (const int field : oneLine) EXPECT_TRUE(seen.count(field)) << "field " << field << " is on no screen";
}

// The boxes the import holds the amounts it writes to (NumberBoxes) are the screens': over
// each screen class of the catalogue, each listed column of a table is as the grid of that
// table has it (its length, places after the point, minus sign and range), and each listed box
// of a worksheet's row is as the box of that worksheet's screen has it; and every entry of
// the list is such a column or box of some screen.
TEST_F(CheckedValuesCoverageTest, EveryNumberBoxOfTheListIsAsItsScreenHasIt) {
  const auto text = [](int length, int decimals, bool negative, double lowest, double highest) {
    std::string out = std::to_string(length) + " characters, " + std::to_string(decimals) + " places, " +
                      (negative ? "a minus sign" : "no minus sign");
    if (lowest < highest) out += ", " + std::to_string(lowest) + " to " + std::to_string(highest);
    return out;
  };
  const auto listed = [&](const TNumberBox& b) { return text(b.length, b.decimals, b.negative, b.lowest, b.highest); };
  std::set<std::tuple<int, int, int>> seen;  // worksheet, field, column
  testing::ShowEachScreenClass(d, [&](int id, const std::string& className) {
    TChildForm* screen = d.Screen();
    screen->MakeAllBoundControls();
    const std::string name = std::to_string(id) + " " + className;
    for (const TBinding& b : screen->Bindings) {
      const bool working = IsWorksheetWorkingField(b.field);
      if (auto* grid = dynamic_cast<TXGrid*>(b.control); grid && !working) {
        for (int c = 0; c < grid->ColCount(); ++c) {
          const TNumberBox* box = NumberBoxOf(b.field, c);
          if (!box) continue;
          seen.insert({0, b.field, c});
          const TXGridColumn& col = grid->Column(c);
          const bool ranged = col.minValue != col.maxValue;
          EXPECT_EQ(listed(*box), text(col.maxLength, col.decimals, col.allowed.test('-'),
                                       ranged ? static_cast<double>(col.minValue) : 0,
                                       ranged ? static_cast<double>(col.maxValue) : 0))
              << "column " << c << " of the table in field " << b.field << " on " << name;
        }
      } else if (auto* edit = dynamic_cast<TTaxEdit*>(b.control); edit && working) {
        const TNumberBox* box = NumberBoxOf(b.field, -1, CurrentWorksheetKind);
        if (!box) continue;
        seen.insert({CurrentWorksheetKind, b.field, -1});
        TaxEditModel& m = edit->model();
        const bool ranged = m.validate && m.minVal < m.maxVal;
        EXPECT_EQ(listed(*box), text(m.maxLength, m.decimals(), m.CharIsAllowed('-'),
                                     ranged ? static_cast<double>(m.minVal) : 0,
                                     ranged ? static_cast<double>(m.maxVal) : 0))
            << "field " << b.field << " of worksheet " << CurrentWorksheetKind << " on " << name;
      }
    }
  });
  for (const TNumberBoxOf& b : NumberBoxes()) {
    EXPECT_TRUE(seen.count({b.worksheet, b.field, b.column}))
        << "column " << b.column << " of field " << b.field << " (worksheet " << b.worksheet
        << ") is no number column or box of a screen";
  }
}

// The screens whose group the screen before them chooses (DepreciationWorksheet), each
// shown with every group it serves; every other screen of a worksheet opens its own group.
struct ChosenGroup {
  std::vector<int> screens;
  std::vector<int> worksheets;
};
const ChosenGroup kChosenGroups[] = {
    {{1735, 1736}, {602}},  // the business's primary production projects
    {{1740, 1741}, {605}},  //   and the others
    {{4902, 4903}, {16}},   // item D14's projects
    {{1751, 1752}, {11, 12}},
    {{2404, 2405}, {FirstRentalDepreciationWorksheet, LastRentalDepreciationWorksheet}},
};

// Shows each screen of kChosenGroups with every group it serves, handing `visit` the
// worksheet and what it shows.
void ShowEachChosenGroup(testing::InterviewDriver& d,
                         const std::function<void(int worksheet, const std::string& where)>& visit) {
  for (const ChosenGroup& g : kChosenGroups) {
    for (const int w : g.worksheets) {
      for (const int id : g.screens) {
        testing::ShowVisit(d, {id, "", [w] { DepreciationWorksheet = w; }});
        ASSERT_EQ(CurrentWorksheetKind, w) << id;
        visit(w, "screen " + std::to_string(id) + " of worksheet " + std::to_string(w));
      }
    }
  }
}

// The reader knows the fields of each worksheet's rows as its screens keep them: over every
// screen of the catalogue, each box and table of a worksheet's row (a working field) is shown
// with that worksheet's group open, and the fields of the worksheet's screens are exactly
// the `shown` fields of WorksheetFields; a worksheet the screens show is one of the list,
// not a module's. The rental properties' depreciation worksheets share one kind: the first
// and the last stand for them.
TEST_F(CheckedValuesCoverageTest, EveryWorkingFieldOfAWorksheetScreenIsKnownToTheReader) {
  std::map<int, std::set<int>> shown;        // worksheet -> the working fields of its screens
  std::map<int, std::string> firstScreen;    // worksheet -> a screen of it
  const auto record = [&](int worksheet, const std::string& where) {
    TChildForm* screen = d.Screen();
    screen->MakeAllBoundControls();
    for (const TBinding& b : screen->Bindings) {
      if (!IsWorksheetWorkingField(b.field)) continue;
      shown[worksheet].insert(b.field);
      firstScreen.emplace(worksheet, where);
    }
  };
  std::set<int> chosen;
  for (const ChosenGroup& g : kChosenGroups) chosen.insert(g.screens.begin(), g.screens.end());
  for (const testing::ScreenVisit& v : testing::EveryScreenVisit()) {
    if (!v.least) continue;
    testing::ShowVisit(d, v);
    TChildForm* screen = d.Screen();
    if (!screen || chosen.count(v.id)) continue;
    screen->MakeAllBoundControls();
    const bool working = std::any_of(screen->Bindings.begin(), screen->Bindings.end(),
                                     [](const TBinding& b) { return IsWorksheetWorkingField(b.field); });
    if (!working) continue;
    EXPECT_NE(CurrentWorksheetKind, 0) << testing::Describe(v) << " shows a worksheet's fields with no group open";
    if (CurrentWorksheetKind != 0) record(CurrentWorksheetKind, testing::Describe(v));
  }
  ShowEachChosenGroup(d, record);
  testing::EndVisits(d);

  const auto fields = [](const std::vector<TFieldRange>& ranges) {
    std::set<int> out;
    for (const TFieldRange& r : ranges) {
      for (int f = r.first; f <= r.last; ++f) out.insert(f);
    }
    return out;
  };
  std::set<int> listed;
  for (const TWorksheetFields& kind : WorksheetFields()) {
    const std::set<int> workedOut = fields(kind.workedOut);
    for (const int w : {kind.first, kind.last}) {
      listed.insert(w);
      SCOPED_TRACE("worksheet " + std::to_string(w) + (firstScreen.count(w) ? " (" + firstScreen[w] + ")" : ""));
      if (kind.module) {
        EXPECT_FALSE(shown.count(w)) << "a module's worksheet on a screen of the program";
        continue;
      }
      EXPECT_EQ(fields(kind.shown), shown[w]) << "the fields of its screens";
      for (const int f : workedOut) EXPECT_FALSE(shown[w].count(f)) << f << " is shown, not only worked out";
    }
  }
  for (const auto& [w, f] : shown) {
    const bool rental = w > FirstRentalDepreciationWorksheet && w < LastRentalDepreciationWorksheet;
    EXPECT_TRUE(listed.count(w) || rental) << "worksheet " << w << " of " << firstScreen[w]
                                           << " is not in WorksheetFields";
  }
}

}  // namespace checkedvaluescoveragetest_cpp
}  // namespace ovix::shell

namespace ovix::shell {
namespace checkedvaluescoveragetest_cpp {

// What a bound control keeps in its field, as BoxFields names it; 0 for a label, which only
// shows its field.
char KeptKind(const TBinding& b) {
  QWidget* w = b.control;
  if (auto* box = dynamic_cast<TTaxEdit*>(w)) {
    switch (box->NumericType()) {
      case ntCurrency:
      case ntCurrencyCnt:
      case ntNumeric:
      case ntDecimals4: return 'n';
      default: return 't';
    }
  }
  if (qobject_cast<QComboBox*>(w)) return 't';
  if (qobject_cast<QAbstractButton*>(w)) return 'c';
  if (dynamic_cast<TXGrid*>(w) || qobject_cast<QListWidget*>(w)) return 'l';
  if (dynamic_cast<TYesNoFrame*>(w)) return 'n';
  if (qobject_cast<QPlainTextEdit*>(w)) return 'm';
  if (qobject_cast<QLineEdit*>(w)) return 't';
  return 0;
}

// The reader knows the kind of value each box of the screens keeps in its field (a tick, a
// number, a text, a list, a memo's lines), outside the worksheets and in each worksheet's
// rows, so that a record of another type (a tick read as an amount) is asked about: over every
// screen of the catalogue, each bound box's field is in BoxFields with its box's kind, and
// each field BoxFields names is shown by a box of that kind. The rental properties'
// depreciation worksheets share one kind: the first and the last stand for them.
TEST_F(CheckedValuesCoverageTest, EveryBoxKindIsKnownToTheReader) {
  using Place = std::pair<int, int>;  // worksheet (0 outside them), field
  std::map<Place, std::set<char>> shown;
  std::map<Place, std::string> where;
  const auto record = [&](int worksheet, const std::string& screenName) {
    TChildForm* screen = d.Screen();
    screen->MakeAllBoundControls();
    for (const TBinding& b : screen->Bindings) {
      const char kind = KeptKind(b);
      if (!ValidFieldNumber(b.field) || kind == 0) continue;
      const Place place{IsWorksheetWorkingField(b.field) ? worksheet : 0, b.field};
      shown[place].insert(kind);
      where.emplace(place, screenName);
    }
  };
  std::set<int> chosen;
  for (const ChosenGroup& g : kChosenGroups) chosen.insert(g.screens.begin(), g.screens.end());
  for (const testing::ScreenVisit& v : testing::EveryScreenVisit()) {
    if (chosen.count(v.id)) continue;
    testing::ShowVisit(d, v);
    if (d.Screen()) record(CurrentWorksheetKind, testing::Describe(v));
  }
  ShowEachChosenGroup(d, record);
  testing::EndVisits(d);
  ASSERT_GT(shown.size(), 600u);

  const auto describe = [&](const Place& p) {
    return "field " + std::to_string(p.second) +
           (p.first ? " in the rows of worksheet " + std::to_string(p.first) : std::string()) +
           (where.count(p) ? " (" + where[p] + ")" : std::string());
  };
  for (const auto& [place, kinds] : shown) {
    EXPECT_EQ(kinds.size(), 1u) << describe(place) << " is shown by boxes of "
                                << std::string(kinds.begin(), kinds.end());
    const char known = BoxKind(place.first, place.second);
    EXPECT_EQ(std::string(1, known), std::string(1, *kinds.begin()))
        << describe(place) << ": the kind the reader knows, beside its box's";
  }
  for (const TBoxFields& b : BoxFields()) {
    for (const int w : {b.first, b.last}) {
      for (const TFieldRange& r : b.fields) {
        for (int f = r.first; f <= r.last; ++f) {
          EXPECT_TRUE(shown.count({w, f}))
              << describe({w, f}) << ", " << BoxKindName(b.kind) << ", is no box of a screen";
        }
      }
    }
  }
}

}  // namespace checkedvaluescoveragetest_cpp
}  // namespace ovix::shell
