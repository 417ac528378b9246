#pragma once
// Lists and texts that the return is printed and lodged from but that the store does not
// hold in that form: the D9 schedule of additional information (list 541, from worksheet
// 1486) and the texts of one managed fund distribution for its print page. The payment
// summary schedule is in PaymentSummarySchedule.h.
#include <memory>
#include <string>

#include "store/FieldStore.h"

namespace ovix {

// The raw value with the pattern "0.00".
std::string FieldAsMoneyText(int field);
// The distribution row loaded in the working fields as " %.2f" texts (" %.0f" for the
// amounts that a statement without cents gives) in fields 2157-2192 and 2280.
void FormatDistributionRowTexts(bool withCents);
// True when every field 711-749 and 1100-1123 shows no text.
bool UPPScheduleRowEmpty();
// List 541 from row 0 of worksheet 1486; an empty schedule clears 541 and the worksheet.
void BuildUPPScheduleText();
// n empty lines; line position - 1 holds the text when position is above 0.
std::unique_ptr<StringList> BlankRowWithCell(int n, int position, const std::string& text);

}  // namespace ovix
