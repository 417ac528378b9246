/*
 * Turns the rows of the tables held in list fields into the amounts at the labels of the return,
 * and adds those labels up into income, deductions and taxable income. Table cuts a flat list of
 * strings into rows; the routines sum its columns and write the results to numbered fields.
 * Nothing is kept between calls: the field store is the only link, so a routine that reads
 * another's result has to run after it. The table totals come first, then the routines that
 * combine them, such as TotalSelfEducation, and last TotalIncome and TotalDeductions.
 */
#include "store/ReturnTotals.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/ItemOffsets.h"
#include "store/WorkExpenses.h"

namespace ovix {

namespace returntotals_cpp {

constexpr const char* kSeeAttachments = "See Attachments";

Extended Amt(int field) { return GetFieldVal(field, true); }
Extended Raw(int field) { return GetFieldVal(field); }

// Strips spaces only, not tabs or line ends; a text of nothing but spaces comes back empty, so
// callers can test for a blank cell with empty().
std::string Trim(const std::string& s) {
  const std::size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// A table held in a list field, `width` cells a row; a trailing partial row is ignored.
class Table {
 public:
  // The width must be the one the table was stored with and above zero, because Rows divides by it
  // and a wrong one shifts every cell after the first row.
  Table(int field, int width) : field_(field), list_(GetFieldLst(field)), width_(static_cast<std::size_t>(width)) {}
  // Whole-number division drops the partial row: 17 cells at a width of 8 are 2 rows.
  std::size_t Rows() const { return list_->size() / width_; }
  // Cells lie row after row: row 2, cell 3 of a table 8 wide is element 19. The index is not
  // checked, so callers keep row below Rows() and cell below the width.
  const std::string& Cell(std::size_t row, int cell) const { return (*list_)[row * width_ + static_cast<std::size_t>(cell)]; }
  // Only a row the table has is changed, so the field is a list already.
  void SetCell(std::size_t row, int cell, const std::string& text) {
    ListFieldStrings(field_)[row * width_ + static_cast<std::size_t>(cell)] = text;
  }
  Extended Num(std::size_t row, int cell) const {
    // A blank cell or one that is not a number counts as 0, so a half-filled row does not stop a
    // total.
    Extended v = 0;
    return TryStrToFloat(Cell(row, cell), v) ? v : 0;
  }
  Extended Sum(int cell) const {
    Extended s = 0;
    for (std::size_t r = 0; r < Rows(); ++r) s += Num(r, cell);
    return s;
  }

 private:
  int field_;
  const StringList* list_;
  std::size_t width_;
};

Extended SumSkippingMarkers(std::initializer_list<int> fields) {
  Extended s = 0;
  for (int f : fields) {
    // A field that holds the zero marker adds nothing; its stored value must not reach the sum.
    if (!FieldIsZeroMarker(f)) s += Amt(f);
  }
  return s;
}

// Each pair gives a cell, counted from 0, and the field that takes the sum of that column. A table
// without rows sets its fields to 0.
void SetSums(int list, int width, std::initializer_list<std::pair<int, int>> cellToField) {
  const Table t(list, width);
  for (const auto& [cell, field] : cellToField) {
    ClearField(field);
    SetFieldVal(field, t.Sum(cell));
  }
}

// Cell 1 of each row is the amount. Rounding comes once, after `start` and all rows are added:
// rows of 10.40 and 10.40 give 21, where rounding each row would give 20.
void TwoColumnTotal(int list, int target, Extended start = 0) {
  const Table t(list, 2);
  ClearField(target);
  SetFieldVal(target, static_cast<Extended>(Round(start + t.Sum(1))));
}

// A sum of amounts in whole dollars, the cents dropped (a sum just below a whole cent
// through binary noise counts as that cent).
Extended WholeDollars(Extended sum) { return static_cast<Extended>(Trunc(CutToCents(sum))); }

}  // namespace returntotals_cpp

// A label counts as income only if its number is in this list. The amounts withheld (74 and 78,
// for instance) are left out on purpose of the sum, while their gross amounts (73, 75 to 77) are
// in it.
Extended TotalIncome() {
  return returntotals_cpp::SumSkippingMarkers({42,  45,  48,  51,  54,  56,  58,  60,  61,  62,  65,  67,  71,
                                               386, 73,  75,  76,  77,  150, 155, 387, 163, 164, 392, 167, 174,
                                               180, 183, 186, 187, 189, 190, 199, 200, 203, 205, 2006});
}

Extended TotalDeductions() {
  return returntotals_cpp::SumSkippingMarkers(
      {81, 83, 84, 86, 88, 1304, 1334, 89, 90, 92, 93, 210, 211, 214, 216, 217});
}

Extended TotalPriorLosses() { return returntotals_cpp::SumSkippingMarkers({208, 209}); }

// The result is not held at zero: income of 30,000 with deductions of 32,000 and no losses gives
// -2,000.
Extended CalcTaxableIncome() { return TotalIncome() - TotalDeductions() - TotalPriorLosses(); }

// Unlike the totals above, this does not test for the zero marker. `fields` must hold at least
// `count` numbers; a count of 0 gives 0 without reading it.
Extended SumFieldArray(const int* fields, int count) {
  Extended s = 0;
  for (int i = 0; i < count; ++i) s += returntotals_cpp::Amt(fields[i]);
  return s;
}

void TotalSalaryWagesTable() {
  using namespace returntotals_cpp;
  // The label has five slots of three fields, 40 to 54. All are emptied first, because a shorter
  // table would otherwise leave old payers behind and because 53 and 54 are added to below.
  for (int k = 0; k < 5; ++k) {
    // The payer's ABN is a text: the field ends empty and untyped.
    SetFieldType(40 + 3 * k, dtString);
    ClearField(40 + 3 * k);
    ClearField(41 + 3 * k);
    ClearField(42 + 3 * k);
  }
  for (int f : {58, 60}) ClearField(f);
  ClearField(1435);
  const Table t(404, 8);
  int j = 0;
  Extended lumpA = 0, lumpB = 0;
  bool typeR = false;
  std::string lastType;
  for (std::size_t r = 0; r < t.Rows(); ++r) {
    bool used = false;
    // Cell 7 does not count here: a row with nothing in cells 0 to 6 is passed over and takes no
    // slot, since j moves on only for used rows.
    for (int c = 0; c <= 6; ++c) used = used || !t.Cell(r, c).empty();
    if (!used) continue;
    if (j <= 4) {
      SetFieldStr(40 + 3 * j, t.Cell(r, 0));
      SetFieldVal(41 + 3 * j, t.Num(r, 6));
      SetFieldVal(42 + 3 * j, t.Num(r, 2));
    } else {
      // From the sixth used row on, amounts are added to the fifth slot and its text gives way to
      // the reference. With 500 in the fifth row and 300 in the sixth, field 54 ends at 800.
      SetFieldStr(52, kSeeAttachments);
      SetFieldVal(53, GetFieldVal(53) + t.Num(r, 6));
      SetFieldVal(54, GetFieldVal(54) + t.Num(r, 2));
    }
    lumpA += t.Num(r, 3);
    lumpB += t.Num(r, 5);
    const std::string type = Trim(t.Cell(r, 4));
    if (type == "R") typeR = true;
    if (!type.empty()) lastType = type;
    ++j;
  }
  SetFieldVal(58, lumpA);
  // Five per cent of the column total goes to the label, with the fraction dropped: 1,250 gives
  // 62.5 and so 62.
  SetFieldVal(60, static_cast<Extended>(Trunc(lumpB * 0.05L)));
  // One "R" in any row wins; otherwise the last type that is not blank stands. "R" then "T" gives
  // "R", "S" then "T" gives "T".
  SetFieldStr(1435, typeR ? std::string("R") : lastType);
}

void TotalAllowancesTable() { returntotals_cpp::SetSums(405, 3, {{1, 56}, {2, 55}}); }

void TotalPensionsAnnuitiesTable() {
  using namespace returntotals_cpp;
  for (int f : {69, 70, 71, 92, 499}) ClearField(f);
  const Table t(408, 10);
  // Only a single row can give its own description; several refer to the attachments, and with
  // none field 69 stays cleared.
  if (t.Rows() > 1) {
    SetFieldStr(69, kSeeAttachments);
  } else if (t.Rows() == 1) {
    SetFieldStr(69, Trim(t.Cell(0, 0)));
  }
  SetFieldVal(71, t.Sum(1));
  SetFieldVal(70, t.Sum(2));
  // This table feeds both sides of the return: 71 is added by TotalIncome and 92 by
  // TotalDeductions.
  SetFieldVal(92, t.Sum(4));
  SetFieldVal(499, static_cast<Extended>(Round(t.Sum(9))));
}

void TotalInterestTable() {
  const returntotals_cpp::Table t(409, 8);
  for (int f : {73, 74}) ClearField(f);
  // The cents are dropped from the column total, not from each row: interest of 10.60 and 10.60
  // gives 21, not 20.
  SetInterestTotals(t.Sum(1), t.Sum(2));
}

void TotalDividendsTable() {
  const returntotals_cpp::Table t(508, 12);
  for (int f : {75, 76, 77, 78}) ClearField(f);
  SetDividendTotals(t.Sum(1), t.Sum(2), t.Sum(3), t.Sum(4));
}

void SetInterestTotals(Extended grossInterest, Extended tfnWithheld) {
  using returntotals_cpp::WholeDollars;
  SetFieldVal(73, WholeDollars(grossInterest));
  SetFieldVal(74, tfnWithheld);
}

void SetDividendTotals(Extended unfranked, Extended franked, Extended frankingCredit, Extended tfnWithheld) {
  using returntotals_cpp::WholeDollars;
  SetFieldVal(75, WholeDollars(unfranked));
  SetFieldVal(76, WholeDollars(franked));
  SetFieldVal(77, WholeDollars(frankingCredit));
  SetFieldVal(78, tfnWithheld);
}

void TotalGovernmentPaymentsTables() {
  returntotals_cpp::SetSums(401, 5, {{1, 65}, {2, 64}});
  returntotals_cpp::SetSums(402, 5, {{1, 67}, {2, 66}});
}

// The car claims follow the rules of the car screens (an empty days cell claims nothing;
// methods 2 to 4 round the total, not each row).
void TotalCarCentsPerKmTable() { CalculateCarMethod(1); }
void TotalCarTwelvePercentTable() { CalculateCarMethod(2); }
void TotalCarOneThirdTable() { CalculateCarMethod(3); }
void TotalCarLogbookTable() { CalculateCarMethod(4); }

void TotalCarExpenses() {
  using namespace returntotals_cpp;
  // Reads the claims as the fields hold them now, so the method totals must be up to date before
  // this runs. Field 562 counts in the amount but has no part in the code of field 82.
  SetFieldVal(81, Raw(555) + Raw(557) + Raw(559) + Raw(561) + Raw(562));
  SetFieldStr(82, CarClaimCode(Raw(555), Raw(557), Raw(559), Raw(561)));
}

void TotalSelfEducation() {
  using namespace returntotals_cpp;
  // These are the totals that TotalSelfEducationTableA to TotalSelfEducationTableE write, so those
  // run first.
  const Extended a = Raw(565), b = Raw(567), c = Raw(569), d = Raw(571), e = Raw(573);
  Extended amount;
  if (a > 0) {
    const Extended others = c + d + e;
    // The first 250 comes off a, less whatever c, d and e already cover, and never takes a below
    // 0. With a 400, b 50, c 60, d 0 and e 40, the others make 100, a drops by 150 to 250 and the
    // amount is 360. Here e only helps to cover the 250 and is not itself claimed; b is claimed
    // but does not cover any of it.
    const Extended reduced = others >= 250 ? a : std::max<Extended>(0, a - (250 - others));
    amount = d + c + reduced + b;
  } else {
    amount = d + b + c;
  }
  SetFieldVal(86, amount);
}

void TotalOtherDeductionsTable() {
  using namespace returntotals_cpp;
  for (int f : {215, 217, 2053}) ClearField(f);
  const Table t(462, 3);
  Extended total = 0, i = 0, s = 0, p = 0, d = 0;
  for (std::size_t r = 0; r < t.Rows(); ++r) {
    const Extended amount = t.Num(r, 2);
    total += amount;
    const std::string type = Trim(t.Cell(r, 1));
    // A blank type becomes a space, which matches no letter: such a row, like one with another
    // letter, counts in field 217 but not in 2053 or the four split fields.
    const char first = type.empty() ? ' ' : type[0];
    if (first == 'I') i += amount;
    if (first == 'S') s += amount;
    if (first == 'P') p += amount;
    if (first == 'D') d += amount;
  }
  if (t.Rows() > 1) {
    SetFieldStr(215, kSeeAttachments);
  } else if (t.Rows() == 1) {
    SetFieldStr(215, Trim(t.Cell(0, 0)));
  }
  SetFieldVal(2053, i + s + p + d);
  SetFieldVal(2061, i);
  SetFieldVal(2062, s);
  SetFieldVal(2063, p);
  SetFieldVal(2064, d);
  SetFieldVal(217, total);
}

void TotalMedicalExpensesTable() {
  using namespace returntotals_cpp;
  Table t(500, 4);
  Extended total = 0;
  for (std::size_t r = 0; r < t.Rows(); ++r) {
    const Extended net = t.Num(r, 1) - t.Num(r, 2);
    // The net amount is written back into the row only where cell 0 has a text, but it counts in
    // the total either way: 900 less 250 puts 650 in cell 3.
    if (!Trim(t.Cell(r, 0)).empty()) t.SetCell(r, 3, FloatToStr(net));
    total += net;
  }
  ClearField(221);
  SetFieldVal(221, MedicalExpensesOffset(total));
}

// The tables are totalled first because the two categories below read the fields they fill (849,
// 852, 851 and 542).
void TotalOtherIncome() {
  using namespace returntotals_cpp;
  {
    const Table t(447, 4);
    ClearField(848);
    ClearField(849);
    SetFieldVal(849, t.Sum(1));
    SetFieldVal(848, t.Sum(2));
  }
  {
    const Table t(448, 3);
    ClearField(852);
    SetFieldVal(852, t.Sum(1));
  }
  {
    const Table t(846, 4);
    ClearField(850);
    ClearField(851);
    SetFieldVal(851, t.Sum(1));
    SetFieldVal(850, t.Sum(2));
  }
  ClearField(542);
  ClearField(2052);
  if (IsNotNull(847)) {
    const Table t(847, 5);
    Extended all = 0, a = 0, d = 0, s = 0;
    for (std::size_t r = 0; r < t.Rows(); ++r) {
      const Extended amount = t.Num(r, 2);
      all += amount;
      const std::string type = Trim(t.Cell(r, 1));
      const char first = type.empty() ? ' ' : type[0];
      if (first == 'A') a += amount;
      if (first == 'D') d += amount;
      if (first == 'S') s += amount;
    }
    SetFieldVal(542, all);
    SetFieldVal(2052, d + s + a);
    SetFieldVal(2059, d);
    SetFieldVal(2058, s);
    SetFieldVal(2060, a);
  }
  // Category 1.
  {
    struct Source {
      int field;
      const char* text;
    };
    const Source sources[] = {{849, "Lump sum payments in arrears"},
                              {852, "Other Category 1 income"},
                              {563, "Balancing Adj on sale of Car"},
                              {549, "Profit on sale of work related asset"},
                              {1375, "Proceeds from D14"},
                              {1387, "Assessable amount from Low value pool"}};
    Extended sum = 0;
    int count = 0;
    const char* text = "";
    for (const Source& s : sources) {
      // Category 1 takes positive amounts only, so a negative one neither lowers field 203 nor
      // counts as a source. The text is used only when exactly one source is left.
      if (!FieldPositive(s.field)) continue;
      sum += Amt(s.field);
      if (++count == 1) text = s.text;
    }
    SetFieldVal(203, sum);
    SetFieldStr(202, count == 0 ? "" : count == 1 ? text : kSeeAttachments);
  }
  SetFieldVal(2066, Raw(549) + Raw(1375) + Raw(1387));
  // Category 2.
  SetFieldVal(205, Raw(851) + Raw(542) + Raw(543) + Raw(550) + Raw(551));
  SetFieldVal(496, Raw(551));
  {
    struct Source {
      int field;
      const char* text;
    };
    const Source sources[] = {{851, "Lump Sum payments in arrears"},
                              {543, "Eligible Income not shown elsewhere"},
                              {542, "Other Category 2 Income"},
                              {550, "Non Qualifiyng ETP component"},
                              {551, "Profit on sale of work related asset (self ed')"}};
    int count = 0;
    for (const Source& s : sources) {
      // Any amount other than 0 counts here, negative ones too, because field 205 adds them all.
      if (Raw(s.field) != 0) ++count;
    }
    if (count == 0) {
      SetFieldStr(204, "");
    } else if (count > 1) {
      SetFieldStr(204, kSeeAttachments);
    } else {
      // A single negative amount has no description: an earlier text must not stay.
      std::string text;
      for (const Source& s : sources) {
        if (Raw(s.field) > 0) {
          text = s.text;
          break;
        }
      }
      SetFieldStr(204, text);
    }
  }
  SetFieldVal(206, Raw(848) + Raw(850));
  const Extended business = Raw(412) - Raw(413) + Raw(414) - Raw(415);
  // A loss is stored as the zero marker rather than as a negative: 1,000 in field 412 and 1,500 in
  // 413 give the marker, while an exact 0 stays 0.
  SetFieldVal(207, business < 0 ? ZeroMarker : business);
  ClearField(963);
  // Clearing leaves the field untyped, so the currency type is set after it and before the value.
  SetFieldType(963, dtCurrency);
  SetFieldVal(963, Raw(849) + Raw(852) + Raw(851) + Raw(542) + Raw(543));
}

void TotalTravelExpensesTable() { returntotals_cpp::TwoColumnTotal(449, 83); }
void TotalClothingExpensesTable() { returntotals_cpp::TwoColumnTotal(450, 84); }
void TotalSelfEducationTableA() { returntotals_cpp::TwoColumnTotal(564, 565); }
void TotalSelfEducationTableB() { returntotals_cpp::TwoColumnTotal(566, 567); }
void TotalSelfEducationTableC() { returntotals_cpp::TwoColumnTotal(568, 569); }
void TotalSelfEducationTableD() { returntotals_cpp::TwoColumnTotal(570, 571); }
void TotalSelfEducationTableE() { returntotals_cpp::TwoColumnTotal(572, 573); }
// Field 951 goes in as the start, so it is rounded together with the rows and not by itself.
void TotalOtherWorkExpensesTable() { returntotals_cpp::TwoColumnTotal(453, 591, returntotals_cpp::Raw(951)); }
void TotalInterestDividendDeductionsTable() { returntotals_cpp::TwoColumnTotal(830, 89); }

}  // namespace ovix
