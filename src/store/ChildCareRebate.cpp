#include "store/ChildCareRebate.h"

#include <algorithm>
#include <string>

#include "store/Currency.h"
#include "store/Format.h"
#include "store/Identifiers.h"

namespace ovix {

namespace childcarerebate_cpp {

// A cell as the table keeps its amounts: a single-precision number held to the
// ten-thousandth of a dollar; 0 when the cell is not a number.
Currency CellAmount(const std::string& cell) {
  Extended v = 0;
  if (!TryStrToFloat(Trim(cell), v)) return Currency{};
  return Currency::FromExtended(static_cast<float>(v));
}

bool Blank(const std::string& s) { return Trim(s).empty(); }

}  // namespace childcarerebate_cpp

void RecalcChildCareRebateGrid(StringList* table) {
  using namespace childcarerebate_cpp;
  if (table == nullptr || table->empty()) return;
  const std::size_t width = ChildCareRebateColumns;
  // The cells as grid rows; a last, incomplete row is padded.
  std::vector<std::vector<std::string>> rows;
  for (std::size_t at = 0; at < table->size(); at += width) {
    std::vector<std::string> row(width);
    for (std::size_t c = 0; c < width && at + c < table->size(); ++c) row[c] = (*table)[at + c];
    rows.push_back(std::move(row));
  }
  Extended total = 0;
  bool processed = false;
  for (auto& row : rows) {
    if (Blank(row[1]) && Blank(row[2]) && Blank(row[3])) continue;
    processed = true;
    const Currency a = CellAmount(row[1]);
    const Currency b = CellAmount(row[2]);
    Currency rebate = Currency::FromExtended((a - b).ToExtended() * 0.3L);
    rebate = std::clamp(rebate, Currency{}, Currency::FromWhole(ChildCareRebateCap));
    const Extended dollars = static_cast<Extended>(Trunc(rebate.ToExtended() + 0.995L));
    total += dollars;
    if (total >= 0.005L) {
      row[3] = FloatToStr(dollars);
    } else {
      row[3] = (!row[2].empty() || !row[3].empty()) ? "0" : "";
    }
  }
  total = RoundToCentsEven(total);
  if (total == 0) total = ZeroMarker;
  if (!processed) {
    ClearField(2073);
  } else {
    SetFieldVal(2073, total);
  }
  table->clear();
  for (const auto& row : rows) {
    if (std::all_of(row.begin(), row.end(), Blank)) continue;
    table->insert(table->end(), row.begin(), row.end());
  }
}

}  // namespace ovix
