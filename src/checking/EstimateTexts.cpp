/*
 * Turns estimate fields into screen text, formatting first and then blanking amounts by comparing
 * the finished text with "0.00".
 */
#include "checking/EstimateTexts.h"

#include <cmath>

#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"

namespace ovix {

std::string FormatEstimateAmount(int field) {
  const Extended v = GetFieldVal(field);
  std::string text = FormatFloat(field == 695 ? "#,##0" : "#,##0.00", std::fabs(v));
  if (v < 0) text += " /L";
  return text;
}

std::string EstimateTagText(int field) {
  if (field == 699) return GetFieldStr(699);
  std::string text = FormatEstimateAmount(field);
  // Taxable income has no decimals, so its zero reads "0", does not match here and stays visible.
  if (field != 664 && field != 671 && field != 675 && Trim(text) == "0.00") text.clear();
  return text;
}

std::string OffsetTagText(int field) {
  const Extended v = GetFieldVal(field);
  // Tests the value, not the text: 0.001 is not exactly 0, so it goes on to format as "0.00" and
  // shows nothing.
  if (field == 2098 && v == 0) return "0";
  // Grouped in thousands as the estimate's amounts are.
  std::string text = FormatFloat("#,##0.00", v);
  return Trim(text) == "0.00" ? std::string() : text;
}

}  // namespace ovix
