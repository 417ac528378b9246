#include "support/LargeReturn.h"

#include <string>

namespace ovix::testing {

StringList SalaryRows(int rows, int rowBytes) {
  StringList cells;
  cells.reserve(static_cast<std::size_t>(rows) * 8);
  for (int r = 0; r < rows; ++r) {
    const std::string gross = std::to_string(50000 + r % 1000), tax = std::to_string(12000 + r % 100);
    // The line breaks of the eight cells, the ABN, the amounts and the payment type.
    const int others = 16 + 14 + static_cast<int>(gross.size() + tax.size()) + 1 + 1 + 1;
    std::string name = "Payer " + std::to_string(r + 1) + " Pty Ltd";
    if (static_cast<int>(name.size()) < rowBytes - others) name.resize(static_cast<std::size_t>(rowBytes - others), '.');
    cells.insert(cells.end(), {"53 004 085 616", name, gross, "0", "R", "0", tax, ""});
  }
  return cells;
}

}  // namespace ovix::testing
