// The fourteenth section of the error pass: every rental property worksheet of item 20
// (address, date first rented, weeks rented, income and expense amounts) and its net rent
// worked out again. Every line goes to the rent screen and is about its property (the
// schedule opens it when the line is followed); labels carry the row's own values.
#include <string>

#include "checking/CheckMessages.h"
#include "checking/CheckTable.h"
#include "checking/ErrorPass.h"
#include "checking/TextChecks.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Worksheets.h"

namespace ovix {
namespace rentalworksheetchecks_cpp {

// Builds one table of checks and runs it again for every rental property. For each property its
// worksheet row is first brought into the field store, so the same conditions on fields 710 to 743
// serve them all. Because the table is shared, labels that show a value read it at run time
// through makeLabel. With no worksheet rows nothing is checked.
constexpr int kRent = 2401;
constexpr int kProperties = 4;
// The largest amount that passes the V7 size test: 99999999 is accepted, 100000000 is reported.
constexpr Extended kWhole = 99999999;

std::string V(int f) { return FieldAsText(f); }
Extended Val(int f) { return GetFieldVal(f); }

CheckRow Row(const char* code, int resId, int altResId, std::string label, std::function<bool()> condition) {
  return MakeCheckRow(code, resId, altResId, kRent, 0, std::move(label), std::move(condition));
}
// A row whose label ends with a field's display text.
CheckRow Labelled(const char* code, int resId, int altResId, std::string prefix, int field,
                  std::function<bool()> condition) {
  // Starts with an empty label; the text is put together when the label is made, from the property
  // then in the field store.
  CheckRow r = Row(code, resId, altResId, "", std::move(condition));
  r.makeLabel = [prefix = std::move(prefix), field] { return prefix + V(field); };
  return r;
}

// The net rent of the row as the schedule works it out, entered zeros read as 0.
bool NetRentDiffers() {
  // Adds 717, 718 and 742 and takes off 720 to 738; 719 has no part in the sum. With 10000, 500
  // and 0 against expenses of 3000 the result is 7500, so 7499 in field 740 is reported. The
  // comparison is exact, with no tolerance.
  Extended net = GetFieldVal(717, true) + GetFieldVal(718, true) + GetFieldVal(742, true);
  for (int f = 720; f <= 738; ++f) net -= GetFieldVal(f, true);
  return GetFieldVal(740, true) != net;
}

// Blanks are removed from a copy, so "20 00" passes as digits. A null field is not reported here,
// as V17 already does that.
bool NotDigitsWithoutBlanks(int f) {
  std::string text = V(f);
  std::erase(text, ' ');
  return IsNotNull(f) && !IsAllDigits(text);
}

CheckTable RowChecks() {
  // The weeks are rounded before the test: 99.4 becomes 99 and passes, 99.6 becomes 100 and is
  // reported.
  CheckTable t = {
      Labelled("V7", 5107, 0, "Rental w/s - address 1 - ", 710, [] { return V(710).size() > 38; }),
      Labelled("V7", 5107, 0, "Rental w/s - address 2 - ", 711, [] { return V(711).size() > 38; }),
      Labelled("V7", 5107, 0, "Rental w/s - address suburb - ", 712, [] { return V(712).size() > 27; }),
      Labelled("V7", 5107, 0, "Rental w/s - address state - ", 713, [] { return V(713).size() > 3; }),
      Labelled("V7", 5107, 0, "Rental w/s - address postcode - ", 714, [] { return V(714).size() > 4; }),
      Labelled("V7", 5107, 0, "Rental w/s - weeks rented  - ", 716, [] { return Round(Val(716)) > 99; }),
  };
  // The field number is captured by value, since the loop variable is gone when the condition
  // runs.
  for (int f = 717; f <= 738; ++f) {
    t.push_back(Labelled("V7", 5107, 0, "Rental w/s - ", f, [f] { return Val(f) > kWhole; }));
  }
  // Net rent, 740, can be negative and so has bounds of its own: above 9999999999 or below
  // -99999999 is reported.
  t.insert(t.end(), {
      Labelled("V7", 5107, 0, "Rental w/s - ", 743, [] { return Val(743) > kWhole; }),
      Labelled("V7", 5107, 0, "Rental w/s - ", 740, [] { return Val(740) > 9999999999.0L || Val(740) < -99999999; }),
      Row("V17", 5116, 15352, "Rental w/s - address 1", [] { return IsNull(710); }),
      Row("V17", 5116, 15352, "Rental w/s - suburb", [] { return IsNull(712); }),
      Row("V17", 5116, 15352, "Rental w/s - state", [] { return IsNull(713); }),
      Row("V17", 5116, 15352, "Rental w/s - postcode", [] { return IsNull(714); }),
      Row("V17", 5116, 15353, "Rental w/s - date first rented", [] { return InvalidDateText(V(715)); }),
      Row("V17", 5116, 15354, "Rental w/s - no. of weeks rented", [] { return IsNull(716); }),
      Row("V17", 5116, 15398, "Rental w/s - Rental income", [] { return IsNull(717); }),
      Row("V17", 5116, 0, "Rental w/s - Net rent", [] { return IsNull(740); }),
  });
  // Field 740 is not in this digit test; it gets the whole-number test V40 further down.
  for (int f = 717; f <= 738; ++f) {
    t.push_back(Labelled("V23", 5122, 0, "Rental w/s - ", f, [f] { return HasNonDigit(V(f)); }));
  }
  // State and postcode are judged only when filled, so an empty one gives the V17 message and no
  // V35.
  t.insert(t.end(), {
      Labelled("V23", 5122, 0, "Rental w/s - ", 743, [] { return HasNonDigit(V(743)); }),
      Row("V35", 5135, 15247, "Rental Address State", [] { return IsNotNull(713) && InvalidStateField(713); }),
      Row("V35", 5135, 15248, "Rental Address Postcode", [] { return IsNotNull(714) && InvalidPostcodeField(714); }),
      Labelled("V40", 5138, 0, "Rental w/s - ", 740, [] { return NotWholeNumberText(V(740)); }),
      Row("V44", 5143, 0, "Rental Address Postcode", [] { return NotDigitsWithoutBlanks(714); }),
      Row("V44", 5143, 0, "No. of weeks rented", [] { return NotDigitsWithoutBlanks(716); }),
      Labelled("V71", 5188, 15397, "Rental w/s - Address 1 - ", 710,
               [] { return HasInvalidAddressCharacters(GetFieldStr(710)); }),
      Labelled("V71", 5188, 15397, "Rental w/s - Address 2 - ", 711,
               [] { return HasInvalidAddressCharacters(GetFieldStr(711)); }),
      Labelled("V71", 5188, 15397, "Rental w/s - Suburb - ", 712,
               [] { return HasInvalidAddressCharacters(GetFieldStr(712)); }),
      Labelled("V71", 5188, 15397, "Rental w/s - State - ", 713,
               [] { return HasInvalidAddressCharacters(GetFieldStr(713)); }),
      Row("V170", 5304, 0, "", NetRentDiffers),
      Row("V210A", 5347, 0, "Rental worksheet", [] { return SuburbHasDigits(NoCountryField, 712); }),
      Row("V210B", 5348, 0, "Rental worksheet", [] { return SuburbHasStateCode(NoCountryField, 712); }),
  });
  return t;
}

}  // namespace rentalworksheetchecks_cpp

void CheckRentalWorksheets() {
  using namespace rentalworksheetchecks_cpp;
  static const CheckTable rowChecks = RowChecks();
  const WorksheetEntryList* rows = WorksheetEntries(kProperties);
  // Also protects the call to back() below, which needs at least one entry.
  if (!rows || rows->empty()) return;
  // Relies on the last entry having the highest key; a property with a higher key earlier in the
  // list would not be reached.
  const int last = rows->back().rowKey;
  for (int k = 1; k <= last; ++k) {
    // Has to live until the table has run, so that the messages belong to property k; it ends with
    // each turn of the loop.
    const TCheckingRow about(kProperties, k);
    PeekWorksheetRow(rows, k);
    // A property saved without an address carries the default name: it has no address.
    if (FieldAsText(710).starts_with("Worksheet No")) ClearField(710);
    // Runs after the default name is cleared, so that such a property meets the V17 row for
    // address 1.
    RunCheckTable(rowChecks);
  }
}

}  // namespace ovix
