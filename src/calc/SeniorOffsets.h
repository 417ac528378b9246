#pragma once
// The senior Australians tax offset and the pensioner tax offset: a maximum for the
// taxpayer's code, raised by the spouse's unused offset, shaded out by 12.5 cents for
// every dollar of taxable income above a threshold.
#include <string>

#include "store/Rounding.h"

namespace ovix {

// The senior offset code "A" to "E" from the flags of field 853 (empty when no code bit
// is set).
void SeniorOffsetCode(int flags, std::string& code);
// Whole dollars or 0.
Extended SeniorAustraliansOffset();
Extended PensionerOffset();

}  // namespace ovix
