#include "calc/TaxServices.h"

#include <string>

#include "store/FieldStore.h"
#include "store/Format.h"

namespace ovix {

namespace taxservices_cpp {

constexpr int kNoReturnStepField = 1281;
constexpr int kFamilyProfilesField = 771;

void ClearWorkingFields() {
  for (int f = WorkFieldsLowFirst; f <= WorkFieldsLowLast; ++f) ClearField(f);
  for (int f = WorkFieldsHighFirst; f <= WorkFieldsHighLast; ++f) ClearField(f);
}

}  // namespace taxservices_cpp

bool PrepareFTBWorksheets() {
  taxservices_cpp::ClearWorkingFields();
  if (IsNull(1246) && IsNull(1247) && IsNull(1248)) {
    ClearField(taxservices_cpp::kFamilyProfilesField);
    return true;
  }
  return true;
}

int GetNoReturnStep() {
  const std::string text = GetFieldStr(taxservices_cpp::kNoReturnStepField);
  long long value = 0;
  if (text.find_first_not_of(' ') == std::string::npos) return -1;
  if (!TryStrToInt(text, value)) return -1;
  return static_cast<int>(value);
}

}  // namespace ovix
