#include "store/CheckedValues.h"

#include <algorithm>

#include "store/Dates.h"
#include "store/Identifiers.h"

namespace ovix {

const std::vector<TCheckedField>& CheckedFields() {
  using enum TCheckedKind;
  static const std::vector<TCheckedField> fields = {
      {27, Date},    // the taxpayer's date of birth
      {265, Date},   // the spouse's date of birth
      {268, Date},   // the period with a spouse: from
      {269, Date},   //   and to
      {382, ABN},    // the business's ABN
      {467, Date},   // a dependant: became one on
      {468, Date},   //   and ceased to be one on
      {513, Date},   // became an Australian resident on
      {515, Date},   // stopped being one on
      {2003, Date},  // the bereavement date of another eligible child
      {2075, TFN},   // the spouse's tax file number, for the child care rebate's transfer
  };
  return fields;
}

const std::vector<TCheckedColumn>& CheckedColumns() {
  using enum TCheckedKind;
  static const std::vector<TCheckedColumn> columns = {
      {102, 4, 0, ABN},    // personal services entities: ABN or WPN
      {404, 8, 0, ABN},    // salary and wages payers: ABN
      {408, 10, 7, Date},  // pensions and annuities: the date the later items keep
      {466, 5, 0, ABN},    // personal services income payers: ABN or WPN
      {509, 3, 0, Date},   // interest on early payments: date of payment or issue
      {509, 3, 1, Date},   //   and the due date
      {574, 7, 0, Date},   // personal super contributions: the date of the last
      {574, 7, 3, ABN},    //   the fund's ABN
      {574, 7, 4, TFN},    //   and its tax file number
      {592, 7, 0, ABN},    // business payers: ABN or WPN
      {813, 13, 0, Date},  // private health insurance policies: start
      {813, 13, 1, Date},  //   and end
      {972, 6, 0, Date},   // surcharge cover: start
      {972, 6, 1, Date},   //   and end
  };
  return columns;
}

const char* CheckedKindName(TCheckedKind kind) {
  switch (kind) {
    case TCheckedKind::TFN: return "a tax file number";
    case TCheckedKind::ABN: return "an Australian business number";
    case TCheckedKind::Date: return "a date";
  }
  return "";
}

bool CouldBeCheckedValue(TCheckedKind kind, const std::string& text) {
  const auto only = [&text](const char* also) {
    return std::all_of(text.begin(), text.end(), [also](char c) {
      return (c >= '0' && c <= '9') || std::string_view(also).find(c) != std::string_view::npos;
    });
  };
  const auto digits = static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return c >= '0' && c <= '9';
  }));
  switch (kind) {
    case TCheckedKind::TFN: return only(" ") && (digits < 9 || IsValidTFN(text));
    case TCheckedKind::ABN: return only(" ") && (digits < 11 || IsValidABN(text, false));
    case TCheckedKind::Date: {
      if (!only(" /")) return false;
      const bool whole = text.size() == 10 && digits == 8 && text[2] == '/' && text[5] == '/';
      return !whole || dates::TryStrToDate(text).has_value();
    }
  }
  return true;
}

}  // namespace ovix
