#include "store/CheckedValues.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "platform/Cp1252.h"
#include "store/ChildCareRebate.h"
#include "store/Dates.h"
#include "store/DepreciatingAsset.h"
#include "store/DepreciationPools.h"
#include "store/Identifiers.h"
#include "store/LossWorksheet.h"
#include "store/SuperContributions.h"
#include "store/ValidChars.h"
#include "store/WorkExpenses.h"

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

const std::vector<TTableField>& TableFields() {
  static const std::vector<TTableField> tables = [] {
    std::vector<TTableField> t = {
        {102, 4},  {380, 3},  {401, 5},   {402, 5},  {403, 2},  {404, 8},  {405, 3},   {408, 10}, {409, 8},
        {425, 4},  {426, 4},  {429, 3},   {433, 3},  {441, 5},  {442, 6},  {443, 4},   {444, 4},  {447, 4},
        {448, 3},  {449, 2},  {450, 2},   {453, 2},  {459, 2},  {461, 2},  {462, 3},   {466, 5},  {474, 2},
        {480, 4},  {481, 3},  {492, 7},   {493, 4},  {500, 4},  {508, 12}, {509, 3},   {510, 2},  {516, 3},
        {554, CentsPerKmColumns},         {556, TwelvePercentColumns},     {558, OneThirdColumns},
        {560, LogbookColumns},            {564, 2},  {566, 2},  {568, 2},  {570, 2},   {572, 2},
        {574, SuperColumns},              {582, 14}, {592, 7},  {807, 2},  {813, 13},  {830, 2},  {839, 2},
        {840, 3},  {841, 3},  {842, 2},   {843, 5},  {844, 3},  {845, 4},  {847, 5},   {894, 15}, {895, 13},
        {972, 6},  {1218, 3}, {1313, LossColumnCount},          {1394, 4}, {1398, 3},  {1563, 4}, {1574, 4},
        {2007, 2}, {2076, ChildCareRebateColumns},              {2110, 3}, {2112, 4},  {2114, 5},
        // In the worksheets: the cost elements of a project pool, the low-value pool's assets,
        // the simplified tax system's write-offs and pools, an asset's indexed costs.
        {711, ProjectCostColumns, ProjectPoolWorksheet},
        {711, ProjectCostColumns, BusinessPPProjectPoolWorksheet},
        {711, ProjectCostColumns, BusinessNPPProjectPoolWorksheet},
        {711, LowValuePoolColumns, LowValuePoolWorksheet},
        {744, StsWriteOffColumns, StsPoolsWorksheet},
        {745, StsPoolColumns, StsPoolsWorksheet},
        {746, StsPoolColumns, StsPoolsWorksheet},
        {1118, IndexationColumns, WorkDepreciationWorksheet},
        {1118, IndexationColumns, BusinessPPDepreciationWorksheet},
        {1118, IndexationColumns, BusinessNPPDepreciationWorksheet},
    };
    for (int w = FirstRentalDepreciationWorksheet; w <= LastRentalDepreciationWorksheet; ++w) {
      t.push_back({1118, IndexationColumns, w});
    }
    return t;
  }();
  return tables;
}

int TableColumns(int field, int worksheet) {
  // By worksheet and field, looked up once a list.
  static const std::map<std::pair<int, int>, int> columns = [] {
    std::map<std::pair<int, int>, int> out;
    for (const TTableField& t : TableFields()) out[{t.worksheet, t.field}] = t.columns;
    return out;
  }();
  const auto it = columns.find({worksheet, field});
  return it == columns.end() ? 0 : it->second;
}

const std::vector<TCheckedColumn>& CheckedColumns() {
  using enum TCheckedKind;
  static const std::vector<TCheckedColumn> columns = {
      {102, 0, ABN},   // personal services entities: ABN or WPN
      {404, 0, ABN},   // salary and wages payers: ABN
      {408, 7, Date},  // pensions and annuities: the date the later items keep
      {466, 0, ABN},   // personal services income payers: ABN or WPN
      {509, 0, Date},  // interest on early payments: date of payment or issue
      {509, 1, Date},  //   and the due date
      {574, 0, Date},  // personal super contributions: the date of the last
      {574, 3, ABN},   //   the fund's ABN
      {574, 4, TFN},   //   and its tax file number
      {592, 0, ABN},   // business payers: ABN or WPN
      {813, 0, Date},  // private health insurance policies: start
      {813, 1, Date},  //   and end
      {972, 0, Date},  // surcharge cover: start
      {972, 1, Date},  //   and end
  };
  return columns;
}

const std::vector<TCharsField>& CharsFields() {
  using namespace charlists;
  constexpr const char* Digits = "0..9";
  static const std::vector<TCharsField> fields = {
      {7, RestrictedNameText},    // the taxpayer's family name
      {11, AddressText},          // the home address
      {12, AddressText},
      {13, AddressText},
      {15, Digits},               //   its postcode
      {16, AddressText},
      {21, AddressText},          // the postal address
      {22, AddressText},
      {23, AddressText},
      {25, Digits},               //   its postcode
      {26, AddressText},
      {35, Digits},               // the refund account: BSB
      {36, "A..Z,a..z,0..9,-"},   //   account number
      {37, Text},                 //   and its name
      {278, NameText},            // the business: its name
      {279, AddressText},         //   and address
      {280, AddressText},
      {281, AddressText},
      {282, AddressText},
      {283, Digits},              //   its postcode
      {292, "D,d"},               // business codes of one letter
      {294, "D,d"},
      {311, "C,M,R,c,m,r"},
      {342, "B,N,O,S,T,b,n,o,s,t"},
      {368, "A,B,C,O,a,b,c,o"},
      {384, RestrictedNameText},  // the taxpayer's previous family name
      {576, RestrictedNameText},  // the taxpayer's given names
      {577, RestrictedNameText},
      {702, Text},
      {703, Text},
      {704, Text},
      {930, " ,0..9,A..Z,a..z,-,"},
  };
  return fields;
}

bool WithinFieldChars(int field, std::string_view text) {
  // The lists parsed once, by field.
  static const std::map<int, CharSet> sets = [] {
    std::map<int, CharSet> out;
    for (const TCharsField& f : CharsFields()) out[f.field] = ParseValidChars(f.chars).value_or(CharSet().set());
    return out;
  }();
  const auto it = sets.find(field);
  if (it == sets.end()) return true;
  return std::all_of(text.begin(), text.end(), [&set = it->second](char c) { return CharAllowed(set, c); });
}

const std::vector<int>& OneLineFields() {
  static const std::vector<int> fields = {
      14,    // the home address: state
      24,    // the postal address: state
      28,    // the daytime phone number: area code
      29,    //   and number
      249,   // the spouse's Centrelink customer reference number
      262,   // the spouse's family name
      580,   //   and given names
      581,
      274,   // the description of the main business or personal services activity
      406,   // the spouse's name, for the Medicare levy exemption
      407,   //   and the name of the person claiming half of it
      1311,  // the veteran code of the senior offsets
      1489,  // the e-mail address (its screen saves it itself)
      2119,  // the entrepreneurs' offset: the description of the business
      2312,  // the veteran code of the senior offsets, second screen
  };
  return fields;
}

const std::vector<TCountField>& CountFields() {
  static const std::vector<TCountField> fields = {
      {113, 99},   {118, 99},   {377, 999},  {381, 99},   {427, 366},  {454, 999},  {455, 999},  {456, 999},
      {457, 999},  {465, 365},  {472, 999},  {476, 999},  {479, 999},  {486, 365},  {487, 365},  {488, 366},
      {489, 366},  {490, 366},  {517, 366},  {518, 366},  {519, 366},  {520, 366},  {521, 366},  {522, 366},
      {816, 365},  {829, 365},  {871, 366},  {872, 366},  {873, 366},  {874, 366},  {875, 366},  {876, 366},
      {877, 366},  {878, 366},  {879, 366},  {880, 366},  {2004, 9999},
  };
  return fields;
}

bool CouldBeTypedText(std::string_view text) {
  // One look-up a byte: the reader runs this over every text of a return.
  static const std::array<bool, 256> kept = [] {
    std::array<bool, 256> out{};
    for (int b = 0; b < 256; ++b) {
      const auto byte = static_cast<unsigned char>(b);
      out[byte] = byte == '\t' || byte == '\r' || byte == '\n' || platform::IsPrintableCp1252(byte);
    }
    return out;
  }();
  return std::all_of(text.begin(), text.end(), [](char c) { return kept[static_cast<unsigned char>(c)]; });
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
