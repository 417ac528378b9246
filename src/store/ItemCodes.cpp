/*
 * Answers, for an item of the return, what its code and first screen are, whether it holds data
 * and which status a summary shows. One table drives it all: a row's position equals its
 * TTaxQuestion value, Find turns the value into the row, and the public functions give an empty
 * text, false or 0 when there is no such row. TaxQuestionHasData reads the fields in the way the
 * row's test names, and TaxQuestionStatus asks the review list before it asks for data. The table
 * and the code index are built on first use and then only read.
 */
#include "store/ItemCodes.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "store/FieldStore.h"
#include "store/Identifiers.h"
#include "store/PartnershipTrustTotals.h"
#include "store/ReviewList.h"
#include "store/Utilities.h"
#include "store/Worksheets.h"

namespace ovix {

namespace itemcodes_cpp {

// How an item's data test reads its fields: some field's display text is not empty;
// some field holds data; a worksheet has rows; or a test of its own.
enum class Test { Text, Data, Rows, Own };

// A row fills only what its test reads: Own rows carry a function and no fields, the others at
// least one field and a null function. firstScreen is empty, not null, when there is none, because
// TaxQuestionStatus looks at its first character; alsoReviewed is null when there is none.
struct Item {
  const char* code;
  const char* firstScreen;
  Test test;
  std::vector<int> fields;      // Text, Data: the fields; Rows: the worksheet
  bool (*own)();                // Own
  const char* alsoReviewed;     // a further screen whose review makes the item pending
};

// Rows of worksheet 9 count here unless field 395 is filled, and LumpSums mirrors this with 394.
// With rows and both fields null both items hold data; with rows and only 394 filled, this one
// does and LumpSums does not.
bool Salary() { return IsNotNull(394) || (WorksheetHasRows(9) && IsNull(395)); }
bool LumpSums() { return IsNotNull(395) || (WorksheetHasRows(9) && IsNull(394)); }
bool PartnershipsAndTrusts() { return AnyFieldHasData({410, 894, 895}) || HasDistributionIncome(); }
// Rows alone are not enough: once field 726 is checked, the item counts as empty.
bool LowValuePool() { return WorksheetHasRows(5) && FieldNotChecked(726); }
bool PriorLosses() {
  if (IsNotNull(516)) return true;
  if (IsNull(1313)) return false;
  const StringList* list = GetFieldLst(1313);
  // The list has four cells a row, and a last row with fewer is skipped: of 10 cells, the rows at
  // 0 and 4 are read and cells 8 and 9 are not. A null list ends the loop at once.
  for (std::size_t at = 0; list && at + 4 <= list->size(); at += 4) {
    for (std::size_t c : {2u, 3u}) {
      const std::string& cell = (*list)[at + c];
      if (!cell.empty() && cell != "0") return true;
    }
  }
  return false;
}
// The fraction is cut before the range is tested, so 5.9 in field 819 still reads as 5. Zero, or a
// number past the range, does not count.
bool Dependants() {
  const auto in = [](int field, long long low, long long high) {
    const long long v = Trunc(GetFieldVal(field));
    return v >= low && v <= high;
  };
  return in(819, 1, 5) || in(818, 1, 3) || in(817, 1, 3);
}

const std::vector<Item>& Items() {
  using T = Test;
  // The order must follow TTaxQuestion exactly, as nothing compares a row's code with its member:
  // Y01 is row 0, D01 row 22 and MF row 59. A row added or moved here without the same change to
  // the enum shifts the items after it.
  static const std::vector<Item> items = {
      {"Y01", "TQ03_03", T::Own, {}, Salary, nullptr},
      {"Y02", "TQ03_10", T::Text, {56}, nullptr, nullptr},
      {"Y03", "TQ03_03", T::Own, {}, LumpSums, nullptr},
      {"Y04", "TQ03_08", T::Data, {753}, nullptr, nullptr},
      {"Y05", "TQ01_02", T::Text, {65}, nullptr, nullptr},
      {"Y06", "TQ02_01", T::Text, {67}, nullptr, nullptr},
      {"Y07", "TQ06_01", T::Text, {71}, nullptr, nullptr},
      {"Y08", "TQ08_11", T::Text, {386}, nullptr, nullptr},
      {"Y09", "TQ08_01", T::Text, {126}, nullptr, nullptr},
      {"Y10", "TQ09_01", T::Text, {73}, nullptr, nullptr},
      {"Y11", "TQ17_01", T::Text, {445}, nullptr, nullptr},
      {"Y12", "TQ10_02", T::Own, {}, PartnershipsAndTrusts, "TQ10_06"},
      {"Y13", "TQPSI_01", T::Text, {387}, nullptr, nullptr},
      {"Y14", "TQ11_01", T::Text, {364}, nullptr, nullptr},
      {"Y15", "TQDNCBL_02", T::Data, {757}, nullptr, nullptr},
      {"Y16", "TQ12_01", T::Text, {167}, nullptr, nullptr},
      {"Y17", "TQCGT_01", T::Data, {174, 170, 169, 175}, nullptr, nullptr},
      {"Y18", "TQ14_01", T::Text, {416}, nullptr, nullptr},
      {"Y19", "TQ15_09", T::Data, {1332}, nullptr, nullptr},
      {"Y20", "TQ16_01", T::Text, {199}, nullptr, nullptr},
      {"Y21", "TQ18_01", T::Text, {200}, nullptr, nullptr},
      {"Y22", "TQ19_01", T::Text, {207, 432}, nullptr, "TQ19_01"},
      {"D01", "TQ21_01", T::Data, {554, 556, 558, 560}, nullptr, nullptr},
      {"D02", "TQ22_01", T::Data, {449}, nullptr, nullptr},
      {"D03", "TQ23_01", T::Data, {450}, nullptr, nullptr},
      {"D04", "TQ24_01", T::Data, {564, 566, 568, 570, 572}, nullptr, nullptr},
      {"D05", "TQ25_03", T::Data, {452, 453, 761}, nullptr, nullptr},
      {"D06", "TQLPD_01", T::Own, {}, LowValuePool, nullptr},
      {"D07", "TQ29_01", T::Data, {830}, nullptr, nullptr},
      {"D08", "TQ30_01", T::Data, {459}, nullptr, nullptr},
      {"D09", "TQ31_00", T::Data, {92}, nullptr, nullptr},
      {"D10", "TQ32_01", T::Data, {461}, nullptr, nullptr},
      {"D11", "TQ27_01", T::Data, {510}, nullptr, nullptr},
      {"D12", "TQ31_03", T::Data, {211}, nullptr, nullptr},
      {"D13", "TQ28_01", T::Data, {574}, nullptr, nullptr},
      {"D14", "TQPPD_01", T::Data, {767}, nullptr, nullptr},
      {"D15", "TQ33_01", T::Data, {462, 216}, nullptr, nullptr},
      {"L01", "TQ26_01", T::Own, {}, PriorLosses, nullptr},
      {"T01", "TQ36_00", T::Own, {}, Dependants, nullptr},
      {"T02", "TQ41_01", T::Data, {103, 853}, nullptr, nullptr},
      {"T03", "TQT3_01", T::Data, {68, 411}, nullptr, nullptr},
      {"T04", "TQ39_01", T::Data, {109, 108, 460, 484, 499}, nullptr, nullptr},
      {"T05", "TQR6_10", T::Data, {106, 813, 962}, nullptr, nullptr},
      {"T06", "", T::Data, {2073, 2236, 2075, 2076, 2077}, nullptr, "TfmEditCCB"},
      {"T07", "TQBB_00", T::Rows, {18}, nullptr, nullptr},
      {"T08", "TQR6_01", T::Data, {218, 219, 856}, nullptr, nullptr},
      {"T09", "TQT7_00", T::Data, {427, 486, 487, 488, 489, 490, 424, 430, 454, 455, 456, 457, 491,
                                   857, 858, 859, 492, 478, 479, 855, 888, 889, 890, 101, 220}, nullptr, nullptr},
      {"T10", "TQT8_01", T::Data, {221, 500}, nullptr, nullptr},
      {"T11", "TQ42_01", T::Data, {222, 480, 481, 483}, nullptr, nullptr},
      {"T12", "TQR11_03", T::Data, {881, 882, 884, 887, 955}, nullptr, nullptr},
      {"T13", "TMAWTO_01", T::Own, {}, MatureAgeOffsetEligible, nullptr},
      {"T14", "TQEntrepreneurs01", T::Data, {2114, 2120, 2110}, nullptr, nullptr},
      {"T15", "TQT11_01", T::Data, {501, 502, 505, 506, 1701}, nullptr, nullptr},
      {"C01", "TQ45_01", T::Data, {226, 509}, nullptr, nullptr},
      {"A01", "TQ46_01", T::Text, {122}, nullptr, nullptr},
      {"A02", "TQ47_01", T::Data, {123, 124, 125, 513, 515}, nullptr, nullptr},
      {"A03", "TQA5_01", T::Text, {107}, nullptr, nullptr},
      {"M01", "TQ48_01", T::Text, {113}, nullptr, nullptr},
      {"M02", "TQM2_01", T::Data, {120, 119, 972}, nullptr, nullptr},
      {"MF", "", T::Rows, {799}, nullptr, "TQManagedFunds02"},
  };
  return items;
}

const Item* Find(TTaxQuestion q) {
  // A member made from the -1 of TaxQuestionFromName turns into a huge unsigned number here, so
  // the one comparison below refuses values on both sides of the table.
  const auto i = static_cast<std::size_t>(q);
  return i < Items().size() ? &Items()[i] : nullptr;
}

}  // namespace itemcodes_cpp

std::string_view TaxQuestionName(TTaxQuestion q) {
  const auto* item = itemcodes_cpp::Find(q);
  return item ? item->code : "";
}

int TaxQuestionFromName(std::string_view code) {
  // The navigator and the summaries look an item up for every line they draw: the codes
  // are indexed once (the first item of a code wins).
  static const std::unordered_map<std::string, int> index = [] {
    std::unordered_map<std::string, int> byCode;
    const auto& items = itemcodes_cpp::Items();
    // The codes are stored as the table writes them but looked up in upper case, so a code with a
    // small letter in the table would not be found.
    for (std::size_t i = 0; i < items.size(); ++i) byCode.emplace(items[i].code, static_cast<int>(i));
    return byCode;
  }();
  const auto it = index.find(UpperCase(code));
  return it == index.end() ? -1 : it->second;
}

std::string_view TaxQuestionFirstScreen(TTaxQuestion q) {
  const auto* item = itemcodes_cpp::Find(q);
  return item ? item->firstScreen : "";
}

bool TaxQuestionHasData(TTaxQuestion q) {
  using itemcodes_cpp::Test;
  const auto* item = itemcodes_cpp::Find(q);
  if (!item) return false;
  switch (item->test) {
    case Test::Text:
      for (int f : item->fields) {
        if (!FieldTextEmpty(f)) return true;
      }
      return false;
    case Test::Data:
      return AnyFieldHasData(item->fields.data(), static_cast<int>(item->fields.size()));
    case Test::Rows:
      // front() needs a field, so a Rows item must name its worksheet, as T07 does with 18.
      return WorksheetHasRows(item->fields.front());
    case Test::Own: {
      // Some answers total worksheets through the working fields; the navigator asks while
      // a row is being typed.
      const TWorkingFieldsKept kept;
      // The answer is worked out before kept is destroyed, so kept covers the whole call.
      return item->own();
    }
  }
  return false;
}

int TaxQuestionStatus(TTaxQuestion q) {
  const auto* item = itemcodes_cpp::Find(q);
  if (!item) return 0;
  // Review comes before data: an item that has both gives 1, not 2. T06 and MF have no first
  // screen, so only their further screen can make them pending.
  if (*item->firstScreen && ScreenNeedsReview(item->firstScreen)) return 1;
  if (item->alsoReviewed && ScreenNeedsReview(item->alsoReviewed)) return 1;
  return TaxQuestionHasData(q) ? 2 : 0;
}

}  // namespace ovix
