#include "store/PaymentSummarySchedule.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "store/FieldStore.h"
#include "store/Identifiers.h"
#include "store/Utilities.h"

namespace ovix {
namespace paymentsummaryschedule_cpp {

using ScheduleRow = std::array<std::string, 6>;

std::string FirstChar(const std::string& s) { return s.empty() ? std::string() : s.substr(0, 1); }

std::string Cut(const std::string& s, std::size_t n) { return s.substr(0, std::min(n, s.size())); }

std::string WithoutBlanks(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c != ' ') out += c;
  }
  return out;
}

// The cells as the schedule keeps them: the ABN without blanks, the tax withheld in at
// most 9 characters, the gross in 8, the type in one and the name in 38, each trimmed.
// A row goes in when its ABN, tax withheld, gross or name (and, where the table has one,
// its payment type) holds something.
void AddRow(StringList& schedule, const ScheduleRow& cells, bool typed) {
  const ScheduleRow row{cells[0], WithoutBlanks(Trim(cells[1])), Cut(Trim(cells[2]), 9), Cut(Trim(cells[3]), 8),
                        Cut(cells[4], 1), Cut(Trim(cells[5]), 38)};
  if (row[1].empty() && row[2].empty() && row[3].empty() && row[5].empty() && (!typed || row[4].empty())) return;
  schedule.insert(schedule.end(), row.begin(), row.end());
}

template <class MakeRow>
void AddTableRows(StringList& schedule, int listField, int columns, bool typed, MakeRow make) {
  const StringList* table = GetFieldLst(listField);
  if (!table) return;
  const int rows = static_cast<int>(table->size()) / columns;
  for (int r = 0; r < rows; ++r) {
    auto cell = [&](int c) { return GetListCell(table, c, r, columns); };
    AddRow(schedule, make(cell), typed);
  }
}

}  // namespace paymentsummaryschedule_cpp

void BuildPaymentSummarySchedule() {
  using namespace paymentsummaryschedule_cpp;
  auto schedule = std::make_unique<StringList>();
  if (GetFieldVal(386) > 0) {
    AddTableRows(*schedule, 102, 4, false, [](auto cell) {
      return ScheduleRow{"P", cell(0), cell(3), cell(2), "A", cell(1)};
    });
  }
  if (GetFieldVal(387) != 0) {
    AddTableRows(*schedule, 466, 5, true, [](auto cell) {
      return ScheduleRow{"P", cell(0), cell(4), cell(3), FirstChar(cell(2)), cell(1)};
    });
  }
  AddTableRows(*schedule, 592, 7, true, [](auto cell) {
    return ScheduleRow{"B", cell(0), cell(6), cell(5), FirstChar(cell(2)), cell(1)};
  });
  ListFieldStrings(600) = std::move(*schedule);
}

}  // namespace ovix
