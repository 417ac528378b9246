#pragma once
// Returns that the checks find nothing wrong with, for tests that then spoil one answer.
#include <string>

#include "store/Dates.h"
#include "store/FieldStore.h"

namespace ovix::checkfixtures {

// 1 August 2007, the day the tests run the checks.
inline double CheckDay() { return dates::EncodeDate(2007, 8, 1); }

// A resident man with a valid tax file number, postal and home address, telephone, no
// spouse and no refund by transfer.
inline void FillPersonalDetails() {
  SetFieldDefaults();
  SetFieldStr(1, "123456782");
  SetFieldChecked(2);
  SetFieldStr(6, "Mr");
  SetFieldChecked(4);
  SetFieldStr(7, "Smith");
  SetFieldStr(576, "John");
  const char* address[] = {"1 Main St", "", "Sydney", "NSW", "2000", ""};
  for (int i = 0; i < 6; ++i) {
    if (*address[i]) SetFieldStr(11 + i, address[i]);
    if (*address[i]) SetFieldStr(21 + i, address[i]);
  }
  SetFieldStr(27, "01/01/1970");
  SetFieldStr(28, "02");
  SetFieldStr(29, "12345678");
}

}  // namespace ovix::checkfixtures
