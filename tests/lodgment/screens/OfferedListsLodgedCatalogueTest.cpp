// Whatever a screen offers in a list can be lodged as it is picked. Over every screen class
// of the catalogue: each item of each drop-down list bound to a field and of each table
// column's pick list, stored as the screen stores it, is carried whole by the lodgment file
// (the writer finds no value longer than its entry takes). The industry list of item 15's
// activities reaches the return through the item's summary: each of its entries, summarised,
// goes on the return under its code with a description the item takes.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lodgment/VrxTestSupport.h"
#include "lodgment/VrxWriter.h"
#include "platform/qt/QtText.h"
#include "shell/ChildForm.h"
#include "shell/ControlBinding.h"
#include "shell/OwnWidgets.h"
#include "shell/TaxEdit.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/OpenReturnState.h"
#include "store/ValidChars.h"
#include "store/Worksheets.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
namespace offeredlistslodgedcataloguetest_cpp {

using lodgment::OverlongValue;
using lodgment::vrxtest::ValuesOf;

// The answer that opens the lodgment's optional-schedule section, whose amounts the
// catalogue of lodged amounts leaves out because no screen gives it.
constexpr int kOptionalSchedulesAnswer = 275;

// The return the items are stored into: one in which every worksheet the lodgment carries
// is written (the business, capital gains and capital allowances schedules).
void LodgedWorksheetsWritten() {
  ClearAllFields();
  SetFieldStr(201, "C 32310");
  SetFieldVal(89, 6000);
  SetFieldVal(169, 20000);
}

// What the lodgment file could not carry whole of the return as it stands.
std::string Overlong() {
  std::string out;
  for (const OverlongValue& o : lodgment::BuildLodgment().overlong) {
    out += " \"" + o.value + "\" under " + (o.tag.empty() ? "an untagged line" : o.tag) + " (at most " +
           std::to_string(o.maxLength) + ")";
  }
  return out;
}

// After the binding or grid stored its value: a worksheet's working field goes into the
// open group's first row, as leaving the worksheet keeps it.
void KeepInWorksheet(int field, int kind) {
  if (kind > 0 && IsWorksheetWorkingField(field)) SaveWorksheetRow(kind, 1);
}

// Shows each screen class of the catalogue with its bound controls made (the writer's state
// reset, every schedule required) and hands `binding` each binding of a valid field, the
// worksheet group open and the words that name the screen; gives how many were shown.
int EachBindingOfEachScreen(testing::InterviewDriver& d,
                            const std::function<void(const TBinding&, int kind, const std::string& where)>& binding) {
  lodgment::vrxtest::ResetWriterState();
  lodgment::SetScheduleRequiredTest([] { return true; });
  return testing::ShowEachScreenClass(d, [&](int id, const std::string& className) {
    TChildForm* screen = d.Screen();
    screen->MakeAllBoundControls();
    const std::string where = "screen " + std::to_string(id) + " (" + className + ")";
    for (const TBinding& b : screen->Bindings) {
      EXPECT_NE(b.field, kOptionalSchedulesAnswer) << where << " gives the answer that opens the optional schedules";
      if (ValidFieldNumber(b.field)) binding(b, CurrentWorksheetKind, where);
    }
  });
}

TEST(LodgedListsCatalogue, EveryItemOfAListAScreenOffersIsLodgedWhole) {
  testing::InterviewDriver d;
  int lists = 0;
  std::vector<std::pair<std::string, int>> activities;  // item 15's industry list: text, code
  const int screens = EachBindingOfEachScreen(d, [&](const TBinding& b, int kind, const std::string& where) {
    {
      if (auto* combo = qobject_cast<QComboBox*>(b.control); combo && combo->count() > 0) {
        ++lists;
        if (where.find("(TQDNCBL_06)") != std::string::npos && b.field == 710) {
          for (int i = 0; i < combo->count(); ++i)
            activities.emplace_back(platform::qt::FromQt(combo->itemText(i)), combo->itemData(i).toInt());
        }
        const QSignalBlocker quiet(combo);
        for (int i = 0; i < combo->count(); ++i) {
          combo->setCurrentIndex(i);
          LodgedWorksheetsWritten();
          SaveBinding(b);
          KeepInWorksheet(b.field, kind);
          const std::string cut = Overlong();
          EXPECT_EQ(cut, "") << where << ", field " << b.field << ", item \"" << platform::qt::FromQt(combo->itemText(i)) << "\"";
        }
      }
      if (auto* grid = dynamic_cast<TXGrid*>(b.control)) {
        for (int c = 0; c < grid->ColCount(); ++c) {
          const TXGridColumn& column = grid->Column(c);
          if (!column.hasPickList || column.pickList.empty()) continue;
          ++lists;
          for (const std::string& item : column.pickList) {
            LodgedWorksheetsWritten();
            auto cells = std::make_unique<StringList>(static_cast<std::size_t>(grid->ColCount()), std::string());
            (*cells)[static_cast<std::size_t>(c)] = item;
            RetypeField(b.field, dtList);
            SetFieldLst(b.field, std::move(cells));
            KeepInWorksheet(b.field, kind);
            EXPECT_EQ(Overlong(), "") << where << ", table " << b.field << " column " << c << ", item \"" << item
                                      << "\"";
          }
        }
      }
    }
  });
  EXPECT_GT(screens, 400);
  EXPECT_GT(lists, 25);

  // Item 15: each activity of the industry list, deferred, goes from the summary onto the
  // return under its code.
  LoadANZSICList();
  ASSERT_EQ(activities.size(), IndustryCodeList.size());
  for (const auto& [description, code] : activities) {
    LodgedWorksheetsWritten();
    ResetWorkingFields();
    SetFieldStr(710, description);
    SetFieldChecked(712);
    SetFieldVal(728, 1000);
    SetFieldChecked(721);
    SaveWorksheetRow(6, 1);
    ResetWorkingFields();
    d.Jump(1816);
    ASSERT_EQ(d.ScreenId(), 1816);
    const std::string lodged = lodgment::BuildLodgmentText();
    EXPECT_EQ(Overlong(), "") << description;
    EXPECT_EQ(ValuesOf(lodged, "GAV"), std::vector<std::string>{Format("%5.5d", {static_cast<long long>(code)})})
        << description;
    ASSERT_EQ(ValuesOf(lodged, "GAU").size(), 1u) << description;
    EXPECT_FALSE(ValuesOf(lodged, "GAU")[0].empty()) << description;
  }
  testing::EndVisits(d);
  lodgment::vrxtest::ResetWriterState();
}

// A text as long as a box or column takes (`most`; 0: no limit), of a character it takes;
// `over` characters more.
std::string AsLongAsTaken(int most, bool digitsOnly, int over = 0) {
  return std::string(static_cast<std::size_t>((most > 0 && most < 32767 ? most : 300) + over), digitsOnly ? '9' : 'A');
}

// A box of free text, a postcode or a phone number that the person types in.
bool TakesText(const TTaxEdit& box) {
  const TNumericType t = box.NumericType();
  return (t == ntNone || t == ntSpecial || t == ntPCode || t == ntPhone) && !box.isReadOnly() && box.isEnabled();
}

// The box takes digits only.
bool TakesDigitsOnly(TTaxEdit& box) {
  const TNumericType t = box.NumericType();
  const std::string& list = box.model().validChars();
  return t == ntPCode || t == ntPhone || (!list.empty() && !CharAllowed(ParseValidChars(list).value_or(CharSet()), 'A'));
}

// A text column of a table that the person types in.
bool TakesText(const TXGrid& grid, int c) {
  const TXGridColumn& column = grid.Column(c);
  return column.kind == GridColumnKind::Text && !column.readOnly && !grid.isColumnHidden(c);
}

// Whatever a box of free text or a text column of a table takes, the lodgment carries whole:
// over every screen class of the catalogue, each box of text, a postcode or a phone number
// bound to a field, and each text column of each table, filled with as many characters as
// it lets a person type or paste, and stored as the screen stores it, leaves the lodgment
// file nothing too long (a box that took more would be refused only at lodgment).
TEST(LodgedListsCatalogue, EveryTextABoxOrCellTakesIsLodgedWhole) {
  testing::InterviewDriver d;
  int boxes = 0;
  const int screens = EachBindingOfEachScreen(d, [&](const TBinding& b, int kind, const std::string& where) {
    {
      if (auto* box = dynamic_cast<TTaxEdit*>(b.control)) {
        if (!TakesText(*box)) return;
        ++boxes;
        const QSignalBlocker quiet(box);
        LodgedWorksheetsWritten();
        box->setText(platform::qt::ToQt(AsLongAsTaken(box->Limit(), TakesDigitsOnly(*box))));
        SaveBinding(b);
        KeepInWorksheet(b.field, kind);
        EXPECT_EQ(Overlong(), "") << where << ", field " << b.field << ": the box takes "
                                  << box->text().size() << " characters";
      }
      if (auto* grid = dynamic_cast<TXGrid*>(b.control)) {
        for (int c = 0; c < grid->ColCount(); ++c) {
          const TXGridColumn& column = grid->Column(c);
          if (!TakesText(*grid, c)) continue;
          ++boxes;
          LodgedWorksheetsWritten();
          auto cells = std::make_unique<StringList>(static_cast<std::size_t>(grid->ColCount()), std::string());
          const bool digits = column.hasCharSet && !CharAllowed(column.allowed, 'A');
          (*cells)[static_cast<std::size_t>(c)] = AsLongAsTaken(column.maxLength, digits);
          RetypeField(b.field, dtList);
          SetFieldLst(b.field, std::move(cells));
          KeepInWorksheet(b.field, kind);
          EXPECT_EQ(Overlong(), "") << where << ", table " << b.field << " column " << c << " \""
                                    << column.title << "\": the column takes " << column.maxLength << " characters";
        }
      }
    }
  });
  EXPECT_GT(screens, 400);
  EXPECT_GT(boxes, 100);
  testing::EndVisits(d);
  lodgment::vrxtest::ResetWriterState();
}

// A text kept longer than a box or a text column takes (a return written elsewhere, last
// year's, a download) is shown whole on every screen, and left as it is, is kept whole: over
// every screen class of the catalogue, each such box and column is given a stored text longer
// than it takes, shown as the screen shows it and stored as leaving the screen stores it.
TEST(LodgedListsCatalogue, EveryTextKeptLongerThanABoxOrCellTakesIsShownAndKeptWhole) {
  testing::InterviewDriver d;
  int boxes = 0;
  const int screens = EachBindingOfEachScreen(d, [&](const TBinding& b, int, const std::string& where) {
    if (auto* box = dynamic_cast<TTaxEdit*>(b.control)) {
      if (!TakesText(*box) || box->Limit() >= TTaxEdit::kNoLimit) return;
      ++boxes;
      const QSignalBlocker quiet(box);
      const std::string kept = AsLongAsTaken(box->Limit(), TakesDigitsOnly(*box), 7);
      ClearAllFields();
      SetFieldStr(b.field, kept);
      LoadBinding(b);
      EXPECT_EQ(box->ValueText(), kept) << where << ", field " << b.field << ": the box shows it cut";
      SaveBinding(b);
      EXPECT_EQ(GetFieldStr(b.field), kept) << where << ", field " << b.field << ": the box stores it cut";
    }
    if (auto* grid = dynamic_cast<TXGrid*>(b.control)) {
      for (int c = 0; c < grid->ColCount(); ++c) {
        const TXGridColumn& column = grid->Column(c);
        if (!TakesText(*grid, c) || column.maxLength <= 0) continue;
        const bool digits = column.hasCharSet && !CharAllowed(column.allowed, 'A');
        const auto keptIn = [&](const std::string& text) {
          ClearAllFields();
          auto cells = std::make_unique<StringList>(static_cast<std::size_t>(grid->ColCount()), std::string());
          (*cells)[static_cast<std::size_t>(c)] = text;
          RetypeField(b.field, dtList);
          SetFieldLst(b.field, std::move(cells));
          LoadBinding(b);
        };
        // A column whose screen clears a text it does not offer (one of a pick list, one a
        // cell beside it must come with) refuses it whatever its length.
        keptIn(AsLongAsTaken(column.maxLength, digits));
        if (grid->Cell(c, 1).empty()) continue;
        ++boxes;
        const std::string kept = AsLongAsTaken(column.maxLength, digits, 7);
        keptIn(kept);
        const std::string at = where + ", table " + std::to_string(b.field) + " column " + std::to_string(c) + " \"" + column.title + "\"";
        EXPECT_EQ(grid->Cell(c, 1), kept) << at << ": the cell shows it cut";
        SaveBinding(b);
        const StringList* stored = GetFieldLst(b.field);
        ASSERT_NE(stored, nullptr) << at;
        ASSERT_GT(stored->size(), static_cast<std::size_t>(c)) << at;
        EXPECT_EQ((*stored)[static_cast<std::size_t>(c)], kept) << at << ": the table stores it cut";
      }
    }
  });
  EXPECT_GT(screens, 400);
  EXPECT_GT(boxes, 100);
  testing::EndVisits(d);
  lodgment::vrxtest::ResetWriterState();
}

}  // namespace offeredlistslodgedcataloguetest_cpp
}  // namespace ovix::shell
