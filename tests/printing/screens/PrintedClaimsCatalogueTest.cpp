// Every claim typed is on the printed return. For every value that a page of the return form,
// the supplementary section, the business schedule or the schedules of additional information
// prints and a screen fills (a field, or the cells of a table's rows), a return holding only it,
// worked out as the print screen works it out (its totals, "See Attachments"), prints it with
// the boxes the return ticks exactly once across those pages; and the item whose pages print
// it, ticked by hand on its own, prints it too.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "printing/FieldDrawing.h"
#include "printing/LayoutReader.h"
#include "printing/LayoutResources.h"
#include "printing/PrintReport.h"
#include "printing/XReport.h"
#include "printing/qt/PreviewForm.h"
#include "shell/ChildForm.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/Identifiers.h"
#include "support/LayoutFields.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/PrintedPage.h"
#include "support/ui/ScreensFill.h"

namespace ovix::shell {
namespace printedclaimscataloguetest_cpp {

// The pages the catalogue holds each value to, with the item of the print screen that prints
// them.
struct ReturnLayout {
  const char* name;
  PrintItem item;
};
constexpr ReturnLayout kReturnLayouts[] = {{"MAINFORM", piTaxReturn},
                                           {"SUPPLEMENT", piSupplement},
                                           {"BUSINESS", piBusiness},
                                           {"ATTACH", piAdditionalInformation}};

// The tax file number heads every page.
constexpr int kTaxFileNumber = 1;

bool ReturnLayoutName(const std::string& name) {
  for (const ReturnLayout& l : kReturnLayouts)
    if (UpperCase(name) == l.name) return true;
  return false;
}

// A value the pages print: a single field, or the cells of row `row` of a list (the return
// then holds rows 0 to `row`, every cell filled).
struct Value {
  int field = 0;
  int code = 0, length = 0;  // of the record that prints a single field
  int row = -1;              // a list's row; -1 for a single field
  int cells = 0;             // cells a row of the list
  std::set<int> printedCells;
  const ReturnLayout* layout = nullptr;
  int page = 0;  // of the layout
  bool List() const { return row >= 0; }
  std::string Name() const {
    std::string s = List() ? "list " + std::to_string(field) + " row " + std::to_string(row + 1) : "field " + std::to_string(field);
    return s + " (" + layout->name + " page " + std::to_string(page) + ")";
  }
};

std::vector<layout::LayoutPage> PagesOf(const char* name) {
  std::vector<std::uint8_t> bytes;
  if (!layout::LoadScriptStream(name, bytes)) return {};
  return layout::ReadLayout(bytes.data(), bytes.size()).pages;
}

bool ShowsAValue(const TPageRec& r) {
  const int code = r.b[layout::FldCode];
  return (r.Kind() == 'E' || r.Kind() == 'S') && r.I16(layout::FldHelp) != layout::HiddenHelpContext &&
         code != layout::fcListSum0 && code != layout::fcListSum2 && code != layout::fcPrintOnly;
}

// Every value of the layouts: each single field once, each row of a list the pages print.
std::vector<Value> LayoutValues() {
  std::map<std::pair<int, int>, Value> byKey;  // (field, row)
  for (const ReturnLayout& l : kReturnLayouts) {
    for (const layout::LayoutPage& page : PagesOf(l.name)) {
      int tableSkip = -1;  // inside a table's rows: the first row it lists
      for (const layout::LayoutRecord& r : page.records) {
        if (r.rec.Kind() == 'G') tableSkip = std::max<int>(r.rec.I16(layout::RowSkip), 0);
        if (r.rec.Kind() == 'g') tableSkip = -1;
        if (!ShowsAValue(r.rec)) continue;
        const int field = r.rec.I16(layout::FldField), code = r.rec.b[layout::FldCode];
        if (field == kTaxFileNumber || !ValidFieldNumber(field)) continue;
        const bool cell = layout::IsListCode(code);
        const int row = cell ? (tableSkip >= 0 ? tableSkip : layout::RowIndexOf(r.rec)) : -1;
        Value& v = byKey[{field, row}];
        if (!v.layout) {
          v.field = field;
          v.code = code;
          v.length = r.rec.b[layout::FldLength];
          v.row = row;
          v.layout = &l;
          v.page = page.Number();
        }
        if (cell) {
          v.cells = std::max<int>(v.cells, r.rec.b[layout::FldLength]);
          v.printedCells.insert(r.rec.I16(layout::FldHelp));
        }
      }
    }
  }
  std::vector<Value> out;
  for (auto& [key, v] : byKey) out.push_back(v);
  return out;
}

// Fills the empty return with the value; gives the texts its pages print of it.
std::vector<std::string> Fill(const Value& v, const testing::ScreensFill& filled, int k) {
  std::vector<std::string> texts;
  if (!v.List()) {
    const auto kind = *filled.AnyKind(v.field);
    if (kind == bkCheck || kind == bkYesNo || kind == bkRadio) {
      ResetFieldAs(v.field, dtCheckBox);
      SetFieldChecked(v.field);
    } else {
      testing::FillLayoutField({v.page, v.field, v.code, v.length, -1}, k);
    }
    return texts;
  }
  const std::vector<TXGridColumn>& columns = filled.tables.at(v.field);
  const int cells = std::max<int>(v.cells, static_cast<int>(columns.size()));
  auto list = std::make_unique<StringList>();
  for (int row = 0; row <= v.row; ++row)
    for (int c = 0; c < cells; ++c) list->push_back(testing::CellEntry(v.field, columns, row, c));
  for (int c : v.printedCells) texts.push_back((*list)[static_cast<std::size_t>(v.row * cells + c)]);
  ResetFieldAs(v.field, dtList);
  SetFieldLst(v.field, std::move(list));
  return texts;
}

// How many times the report's pages of the return print the value, by its cell (-1 for a
// single field): the records that print it, and the cells of other lists and the fixed texts
// that repeat one of its own texts (the schedules' lists built as they print). Says where.
std::map<int, int> TimesPrinted(TXReport& report, const Value& v, const std::vector<std::string>& texts,
                                std::string& where) {
  std::map<int, int> times;
  if (v.List())
    for (int c : v.printedCells) times[c] = 0;
  else
    times[-1] = 0;
  const std::string own = v.List() ? "" : Trim(FieldAsText(v.field));
  // The cell whose text a text repeats, or none (-2).
  const auto repeats = [&](const std::string& text) {
    const std::string t = Trim(text);
    if (t.size() < 4) return -2;
    if (!v.List()) return t == own ? -1 : -2;
    const auto at = std::find(texts.begin(), texts.end(), t);
    if (at == texts.end()) return -2;
    return *std::next(v.printedCells.begin(), at - texts.begin());
  };
  for (int n = 1; n <= report.PageCount(); ++n) {
    if (!ReturnLayoutName(report.PageLayout(n))) continue;
    for (const TPageRec& r : report.PageRecords(n)) {
      int printed = -2;
      if (r.Kind() == 'T' && r.b[layout::TxtConverted]) {
        printed = repeats(report.RecordText(r));
      } else if (ShowsAValue(r)) {
        const int field = r.I16(layout::FldField);
        const std::string text = FieldRecordText(r);
        if (Trim(text).empty()) continue;
        const bool cell = layout::IsListCode(r.b[layout::FldCode]);
        if (field == v.field && v.List() == cell) {
          if (!cell) printed = -1;
          else if (layout::RowIndexOf(r) == v.row && v.printedCells.count(r.I16(layout::FldHelp))) printed = r.I16(layout::FldHelp);
        } else if (cell) {
          printed = repeats(text);
        }
      }
      if (printed == -2) continue;
      ++times[printed];
      where += " " + report.PageLayout(n) + " (output page " + std::to_string(n) + ")";
    }
  }
  return times;
}

// What is wrong with how the value printed, "" when each of its texts printed once.
std::string NotOnce(const std::map<int, int>& times) {
  std::string out;
  for (const auto& [cell, n] : times)
    if (n != 1) out += (cell >= 0 ? " cell " + std::to_string(cell) + " " : " ") + "printed " + std::to_string(n) + " times";
  return out;
}

// Each case walks every screen first to learn what the screens fill, which is most of its
// time: the values are shared between two cases only.
constexpr int kShards = 2;

class PrintedClaimsCatalogueTest : public testing::PrintCatalogueTest {
 protected:
  QCheckBox* Box(PrintItem item) { return d.Screen()->findChild<QCheckBox*>(PrintItems()[item].objectName); }
};

TEST_P(PrintedClaimsCatalogueTest, EveryValueTypedPrintsOnceWithTheBoxesTheReturnTicks) {
  const testing::ScreensFill& filled = testing::WhatScreensFill(d);
  std::vector<Value> values;
  for (const Value& v : LayoutValues())
    if (v.List() ? filled.tables.count(v.field) > 0 : filled.AnyKind(v.field) != nullptr) values.push_back(v);
  ASSERT_GT(values.size(), 100u);
  std::string faults;
  int checked = 0;
  for (std::size_t i = static_cast<std::size_t>(GetParam()); i < values.size(); i += kShards) {
    const Value& v = values[i];
    testing::EndVisits(d);
    const std::vector<std::string> texts = Fill(v, filled, static_cast<int>(i));
    d.Show(8103);
    ASSERT_EQ(d.ScreenId(), 8103);
    // A value the return works out for itself is no value typed.
    if (!v.List() && IsNull(v.field)) continue;
    ++checked;
    std::string ticked;
    for (int item = 0; item < PrintItemCount; ++item)
      if (Box(static_cast<PrintItem>(item))->isChecked()) ticked += std::string(" \"") + PrintItems()[item].caption + "\"";
    QTest::mouseClick(d.Screen()->findChild<QPushButton*>("btnPreview"), Qt::LeftButton);
    TPreviewForm* preview = OpenPreview();
    ASSERT_NE(preview, nullptr) << v.Name();
    std::string where;
    const std::string fault = NotOnce(TimesPrinted(*preview->Report(), v, texts, where));
    preview->close();
    d.Settle();
    if (!fault.empty()) faults += v.Name() + ":" + fault + (where.empty() ? "" : ", on" + where) + ", with" + ticked + "\n";
    // Ticked by hand on its own, the item whose pages print it prints it.
    if (v.layout->item == piTaxReturn) continue;
    preview = testing::PreviewThroughPrintScreen(d, v.layout->item);
    ASSERT_NE(preview, nullptr) << v.Name();
    where.clear();
    if (const std::string alone = NotOnce(TimesPrinted(*preview->Report(), v, texts, where)); !alone.empty())
      faults += v.Name() + ":" + alone + " with only \"" + PrintItems()[v.layout->item].caption + "\" ticked\n";
    preview->close();
    d.Settle();
  }
  EXPECT_GT(checked, 50);
  EXPECT_EQ(faults, "");
}

INSTANTIATE_TEST_SUITE_P(Catalogue, PrintedClaimsCatalogueTest, ::testing::Range(0, kShards));

}  // namespace printedclaimscataloguetest_cpp
}  // namespace ovix::shell
