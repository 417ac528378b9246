#pragma once
// Small readers shared by the estimate's calculations.
#include <cstdint>
#include <initializer_list>
#include <string>

#include "store/Currency.h"
#include "store/FieldStore.h"
#include "store/Rounding.h"

namespace ovix::estimate {

// An amount field as the estimate reads it: empty is 0, the zero-entered marker is 0,
// and it stays within the amounts a calculation takes (BoundedAmount).
inline Extended Amt(int field) { return BoundedAmount(GetFieldVal(field, true)); }

// Ten-thousandths of a dollar (the ticks of Currency), halves to even.
inline std::int64_t Tt(Extended amount) { return Currency::FromExtended(amount).ticks; }
inline Extended FromTt(std::int64_t tt) { return Currency::FromTicks(tt).ToExtended(); }

// The sum of those fields that hold a value, in ten-thousandths.
inline Extended SumNotEmpty(std::initializer_list<int> fields) {
  std::int64_t sum = 0;
  for (int f : fields) {
    if (IsNotNull(f)) sum += Tt(Amt(f));
  }
  return FromTt(sum);
}

// The sum of the fields read as amounts.
inline Extended SumAmounts(std::initializer_list<int> fields) {
  Extended sum = 0;
  for (int f : fields) sum += Amt(f);
  return sum;
}

// The field's text without blanks around it.
inline std::string Trimmed(int field) {
  const std::string t = GetFieldStr(field);
  const std::size_t b = t.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return t.substr(b, t.find_last_not_of(' ') - b + 1);
}

}  // namespace ovix::estimate
