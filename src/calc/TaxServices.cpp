/*
 * Reads text field 1281 as a whole number; blank text and text that is not a number both give -1,
 * just as a stored -1 does.
 */
#include "calc/TaxServices.h"

#include <string>

#include "store/FieldStore.h"
#include "store/Format.h"

namespace ovix {

namespace taxservices_cpp {

constexpr int kNoReturnStepField = 1281;

}  // namespace taxservices_cpp

int GetNoReturnStep() {
  const std::string text = GetFieldStr(taxservices_cpp::kNoReturnStepField);
  long long value = 0;
  if (text.find_first_not_of(' ') == std::string::npos) return -1;
  if (!TryStrToInt(text, value)) return -1;
  return static_cast<int>(value);
}

}  // namespace ovix
