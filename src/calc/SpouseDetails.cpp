/*
 * Empties the spouse's fields and the amounts that hang on them, then has the zone offset and the
 * derived fields worked out from what remains. The clearing must come first, or those last two
 * calls would still count the spouse.
 */
#include "calc/SpouseDetails.h"

#include "calc/RecomputeAll.h"
#include "store/FieldStore.h"
#include "store/OffsetCalculations.h"
#include "store/Utilities.h"

namespace ovix {

namespace spousedetails_cpp {

// Both ends are cleared, so 249 to 256 empties eight fields.
void ClearRange(int first, int last) {
  for (int f = first; f <= last; ++f) ClearField(f);
}

void Clear(std::initializer_list<int> fields) {
  for (int f : fields) ClearField(f);
}

}  // namespace spousedetails_cpp

void ClearSpouseDetails() {
  using namespace spousedetails_cpp;
  ClearRange(249, 256);
  Clear({262, 263, 580, 581, 265, 268, 269});
  for (int f : {266, 267}) {
    SetFieldUnchecked(f);
    ClearField(f);
  }
  ClearRange(270, 273);
  Clear({463, 464, 465, 469});
  SetFieldVal(819, 6);
  ClearRange(808, 810);
  Clear({467, 468, 218, 219});
  ClearRange(871, 880);
  Clear({406, 407, 888, 856, 1311, 103, 68, 2312, 411, 853});
  ClearRange(113, 116);
  ClearRange(517, 522);
  Clear({531, 532});
  ClearSpouseTransferFields();
  CalcZoneOffset();
  RecalculateDerivedFields();
}

}  // namespace ovix
