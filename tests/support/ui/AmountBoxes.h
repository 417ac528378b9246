#pragma once
// Which boxes of a screen take a figure, for the tests that type into them.
#include "shell/TaxEdit.h"

namespace ovix::testing {

// An amount, count or percentage box (a figure of any number of decimal places).
inline bool TakesAmounts(const shell::TTaxEdit* box) {
  switch (box->NumericType()) {
    case ntCurrency:
    case ntCurrencyCnt:
    case ntNumeric:
    case ntPercentage:
    case ntDec2:
    case ntDecimals4:
      return true;
    default:
      return false;
  }
}

}  // namespace ovix::testing
