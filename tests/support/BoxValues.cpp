/*
 * Builds one sample field value in two steps: a kind letter is looked up for the field, then a
 * switch turns that letter into a typed value, mostly filled from n. Letters without a case of
 * their own are treated as tables, whose column string decides the text of each cell.
 */
#include "support/BoxValues.h"

#include <memory>
#include <string>
#include <string_view>

#include "store/CheckedValues.h"

namespace ovix::testing {

std::optional<FieldValue> ValueItsBoxKeeps(int worksheet, int field, int n) {
  const char kind = worksheet == 0 ? FieldKind(field) : BoxKind(worksheet, field);
  if (kind == 0) return std::nullopt;
  FieldValue v;
  switch (kind) {
    case 'w':
      v.type = dtWorksheet;
      v.worksheet = std::make_unique<WorksheetEntryList>();
      break;
    case 'c':
      v.type = dtCheckBox;
      v.checked = true;
      break;
    case 'n':
      v.type = dtCurrency;
      v.number = n;
      break;
    case 't':
    case 'm':
    case 'x':
      StoreSlotString(v, "Text " + std::to_string(n));
      break;
    default: {
      v.type = dtList;
      v.list = std::make_unique<StringList>();
      const char* cells = TableCells(field, worksheet);
      if (!cells) {
        v.list->push_back("Line " + std::to_string(n));
        break;
      }
      // One entry per column letter, in order: with n = 7, "dtn" gives "01/07/2006", "Cell 7" and
      // "7". An empty string leaves the list empty.
      for (const char cell : std::string_view(cells)) {
        switch (cell) {
          case 'd': v.list->push_back("01/07/2006"); break;
          case 'a': v.list->push_back("53 004 085 616"); break;
          case 'f': v.list->push_back("123 456 782"); break;
          case 't': v.list->push_back("Cell " + std::to_string(n)); break;
          default: v.list->push_back(std::to_string(n)); break;
        }
      }
      break;
    }
  }
  return v;
}

}  // namespace ovix::testing
