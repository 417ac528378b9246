#pragma once
// The Medicare levy surcharge days of item M2 worked out from the income and the periods
// of hospital cover, and the private health insurance policies gathered for the return.
namespace ovix {

// Days liable at the family threshold (811) and at the single threshold (812), and
// their sum (814). Runs only while check 585 is unchecked and check 860 checked; runs
// the tax estimate first.
void CalcSurchargeLiableDays();
// Days not liable (117) from the liable days less the periods of cover in table 972,
// and the check pairs 119/120 and 924/925. Same condition; runs the tax estimate first.
void CalcSurchargeExemptDays();
inline void CalcSurchargeDaysNotLiable() { CalcSurchargeExemptDays(); }
// The policies of tables 813 and 972 joined into 973 and 974, fields 910-918, 523-528.
void BuildHealthInsurancePolicyDetails();

}  // namespace ovix
