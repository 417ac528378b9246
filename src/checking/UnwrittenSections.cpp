// Error-check sections whose checks are not written yet; each adds nothing until its
// own file replaces it here.
#include "checking/ErrorPass.h"

namespace ovix {

void CheckFamilyTaxBenefitSchedules() {}

}  // namespace ovix
