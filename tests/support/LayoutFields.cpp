/*
 * Reads the 'E' and 'S' records of a built-in layout and writes predictable values for them into
 * the field store. LayoutFields gives the records, and the sign of a record's cell then parts
 * them: FillLayoutLists takes those with a cell from 0 up, SingleLayoutFields those below 0. What
 * SingleLayoutFields returns can be passed one by one to FillLayoutField, with a running k that
 * varies the values.
 */
#include "support/LayoutFields.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>

#include "printing/LayoutReader.h"
#include "printing/LayoutResources.h"
#include "store/FieldStore.h"

namespace ovix::testing {

std::vector<LayoutField> LayoutFields(const std::string& name) {
  std::vector<std::uint8_t> bytes;
  std::vector<LayoutField> out;
  // A layout that does not load gives an empty result, not an error.
  if (!layout::LoadScriptStream(name, bytes)) return out;
  const layout::ParsedLayout parsed = layout::ReadLayout(bytes.data(), bytes.size());
  for (const layout::LayoutPage& page : parsed.pages) {
    for (const layout::LayoutRecord& r : page.records) {
      const char kind = r.rec.Kind();
      if (kind != 'E' && kind != 'S') continue;
      const int field = r.rec.I16(layout::FldField);
      const int help = r.rec.I16(layout::FldHelp);
      if (!ValidFieldNumber(field) || help == layout::HiddenHelpContext) continue;
      const int code = r.rec.b[layout::FldCode];
      // The help number of a list record is the cell it shows; any other record gets -1.
      out.push_back({page.Number(), field, code, r.rec.b[layout::FldLength], layout::IsListCode(code) ? help : -1});
    }
  }
  return out;
}

bool WorkingField(int f) { return (f >= 710 && f <= 749) || (f >= 1100 && f <= 1199); }

std::string CellText(int list, int cell, bool number) {
  // List 404, cell 3 gives 11043 as a number and "L404C3" as text.
  return number ? std::to_string(7000 + 10 * (list % 1000) + cell) : "L" + std::to_string(list) + "C" + std::to_string(cell);
}

void FillLayoutField(const LayoutField& r, int k, bool negative) {
  const int f = r.field;
  const int sign = negative ? -1 : 1;
  switch (r.code) {
    case layout::fcCurrency:
    case layout::fcLoss:
    case layout::fcTrailingLoss:
      ResetFieldAs(f, dtCurrency);
      SetFieldVal(f, sign * (1000 + 17 * k));
      return;
    case layout::fcCurrencyCnt:
      ResetFieldAs(f, dtCurrencyCnt);
      SetFieldVal(f, sign * (1000 + 17 * k + 0.25L));
      return;
    case layout::fcNumeric:
      ResetFieldAs(f, dtNumeric);
      // The value fits the record's width and is not zero: k = 12 gives 4, 22 or 112. The sign is
      // not applied here.
      SetFieldVal(f, r.length <= 1 ? 1 + k % 9 : r.length == 2 ? 10 + k % 90 : 100 + k);
      return;
    case layout::fcCheckX:
    case layout::fcYesNo:
    case layout::fcFinal:
      ResetFieldAs(f, dtCheckBox);
      SetFieldChecked(f);
      return;
    case layout::fcDate:
      ResetFieldAs(f, dtString);
      // Days run from 10 to 27, so the day has two digits and exists in July.
      SetFieldStr(f, std::to_string(10 + k % 18) + "/07/2006");
      return;
    case layout::fcTFN:
      ResetFieldAs(f, dtString);
      SetFieldStr(f, "123456782");
      return;
    default:
      ResetFieldAs(f, dtString);
      if (r.length == 1) SetFieldStr(f, std::string(1, static_cast<char>('A' + k % 26)));
      else if (r.length <= 4) SetFieldStr(f, std::to_string(10 + k % 90));
      else SetFieldStr(f, "TEXT" + std::to_string(k));
      return;
  }
}

void FillLayoutLists(const std::vector<LayoutField>& records) {
  std::map<int, std::map<int, bool>> cells;  // list -> cell -> holds a number
  std::map<int, int> widths;
  for (const LayoutField& r : records) {
    if (r.cell < 0) continue;
    // If two records show the same cell, the later one decides its kind.
    cells[r.field][r.cell] = r.code != layout::fcListCell;
    widths[r.field] = std::max(widths[r.field], r.length);
  }
  for (const auto& [list, kinds] : cells) {
    auto row = std::make_unique<StringList>();
    // Cells no record shows are filled too, as text, since a cell is found by its position in the
    // row.
    for (int c = 0; c < widths[list]; ++c) {
      const auto it = kinds.find(c);
      row->push_back(CellText(list, c, it != kinds.end() && it->second));
    }
    ResetFieldAs(list, dtList);
    SetFieldLst(list, std::move(row));
  }
}

std::vector<LayoutField> SingleLayoutFields(const std::vector<LayoutField>& records) {
  std::map<int, LayoutField> by;
  // The first record of a field wins, and the map's order sorts the result.
  for (const LayoutField& r : records)
    if (r.cell < 0 && !by.count(r.field)) by[r.field] = r;
  std::vector<LayoutField> out;
  for (const auto& [f, r] : by) out.push_back(r);
  return out;
}

}  // namespace ovix::testing
