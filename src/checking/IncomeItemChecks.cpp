// The second section of the error pass, its first stretch: the occupation, the salary
// and wage payment summaries, the income summary's totals, and items 2 (allowances), 4
// (the termination payment amount), 5 and 6 (government payments and pensions), 7
// (other pensions and annuities), 8 (attributed personal services income) and 9 (fringe
// benefits). The checks of items 10 to 22 follow in the same section.
#include <string>

#include "checking/CheckMessages.h"
#include "checking/CheckTable.h"
#include "checking/ErrorPass.h"
#include "checking/IncomeItemChecks.h"
#include "checking/TextChecks.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/FormType.h"
#include "store/Identifiers.h"
#include "store/ReturnTotals.h"

namespace ovix {
namespace incomeitemchecks_cpp {

constexpr int kSalary = 501;
constexpr int kSummary = 2701, kSummaryOther = 401;
constexpr int kFringe = 1201, kFringeOther = 501;

std::string Text(int f) { return GetFieldStr(f); }
Extended Value(int f) { return GetFieldVal(f); }
// An empty field is not a V44 error, since the digits test is reached only for a filled one.
bool NotAllDigits(int f) { return IsNotNull(f) && !IsAllDigits(FieldAsText(f)); }
std::string WithoutBlanks(std::string s) { return RemoveBlanks(s); }
// Text that is no number counts as 0, so it passes the limits on amounts. For the whole-dollar
// cells the V23 rows look at the raw text instead.
Extended Amount(const std::string& cell) { return StrToFloatDef(cell, 0); }

CheckRow Row(const char* code, int resId, int altResId, int screen, int other, std::string label,
             std::function<bool()> condition) {
  return MakeCheckRow(code, resId, altResId, screen, other, std::move(label), std::move(condition));
}
CheckRow Rule(const char* rule, int screen, int helpContext) { return MakeRuleCheckRow(rule, screen, 0, helpContext); }

// Field 38 becomes a number before any check: its text's whole-number value, or nothing.
void MakeOccupationCodeNumeric() {
  // Once the field is numeric there is nothing to convert, so a later pass leaves the value alone.
  if (GetFieldType(38) == dtNumeric) return;
  // The text has to be taken before ClearField, as it is the only copy once the field is cleared
  // and its type changed.
  const std::string text = Trim(FieldAsText(38));
  ClearField(38);
  SetFieldType(38, dtNumeric);
  long long code = 0;
  // " 2211 " is stored as 2211. Text such as "22A1", or none, fails to convert and leaves the
  // field cleared, so the checks that follow see no code.
  if (TryStrToInt(text, code)) SetFieldInt(38, code);
}

// The salary and wage payer row being checked, and what the rows had between them.
struct PayerRow {
  std::string abn, gross, lumpA, type, lumpB, tax;  // cells 0, 2, 3, 4, 5, 6 (the ABN without blanks)
};
// The conditions take no arguments, so this is how a row's cells reach them. It must be filled
// before the payer table runs, and holds the last row afterwards.
PayerRow gPayer;
// Gathered over all payer rows for V45B, which asks whether there was an ABN or a gross payment
// anywhere.
bool gAnyAbn = false, gAnyGross = false;

// The item 7 row being checked: description, gross and tax withheld.
struct PensionRow {
  std::string description;
  Extended gross = 0, tax = 0;
};
// Plays the same part for the item 7 table as gPayer does for the payer table, with the amounts
// already converted to numbers.
PensionRow gPension;

// V45A wants both the description and the code as soon as field 394 is above half a cent or field
// 40 is filled. One of the two alone is still reported.
CheckTable OccupationChecks() {
  const int s = kSalary;
  return {
      Row("V7", 5107, 0, s, 0, "ABP - Occupation description", [] { return FieldTextTooLong(39, 44, false); }),
      Row("V7", 5107, 0, s, 0, "ABO - Occupation code", [] { return FieldTextTooLong(38, 4, false); }),
      Row("V9", 5109, 15392, s, 0, "ABP - Occupation description", [] { return HasInvalidCharacters(Text(39)); }),
      Row("V44", 5143, 0, s, 0, "ABO - Occupation code", [] { return NotAllDigits(38); }),
      Row("V45A", 5144, 0, s, 0, "Occupation code",
          [] { return (Value(394) > 0.005L || IsNotNull(40)) && (IsNull(39) || IsNull(38)); }),
  };
}

CheckTable PayerRowChecks() {
  const int s = kSalary;
  return {
      Row("V7", 5107, 0, s, 0, "GFA - ABN number", [] { return gPayer.abn.size() > 11; }),
      Row("V7", 5107, 0, s, 0, "AQB - Tax withheld", [] { return Amount(gPayer.tax) > 99999999.99L; }),
      Row("V7", 5107, 0, s, 0, "AQE - Gross payment", [] { return Amount(gPayer.gross) > 99999999; }),
      Row("V7", 5107, 0, s, 0, "AED - Lump sum A", [] { return Amount(gPayer.lumpA) > 99999999; }),
      Row("V7", 5107, 0, s, 0, "HDZ - Lump sum A payment type", [] { return gPayer.type.size() > 1; }),
      Row("V7", 5107, 0, s, 0, "AEF - Lump sum B", [] { return Amount(gPayer.lumpB) > 99999999; }),
      Row("V23", 5122, 0, s, 0, "AQE - Gross payment", [] { return HasNonDigit(gPayer.gross); }),
      Row("V23", 5122, 0, s, 0, "AED - Lump sum A", [] { return HasNonDigit(gPayer.lumpA); }),
      Row("V23", 5122, 0, s, 0, "AEF - Lump sum B", [] { return HasNonDigit(gPayer.lumpB); }),
      Row("V35", 5135, 0, s, 0, "HDZ - Lump sum A type must be \"R\" or \"T\"",
          [] { return !gPayer.type.empty() && gPayer.type != "R" && gPayer.type != "T"; }),
      Row("V38", 5136, 0, s, 0, "AQB - Tax withhheld", [] { return InvalidCentsText(gPayer.tax); }),
      Row("V44", 5143, 0, s, 0, "GFA - ABN number", [] { return !gPayer.abn.empty() && !IsAllDigits(gPayer.abn); }),
      Row("V1775", 6660, 0, s, 0, "", [] { return Amount(gPayer.lumpA) > 0 && gPayer.type.empty(); }),
      Row("V1776", 6661, 0, s, 0, "", [] { return !gPayer.type.empty() && !(Amount(gPayer.lumpA) > 0); }),
      Row("V49", 5151, 0, s, 0, "", [] { return Amount(gPayer.gross) > 0 && IsNull(72); }),
  };
}

// Must run after the last payer row, because V45B reads gAnyGross and gAnyAbn. Run earlier, it
// would report an occupation whose payers had not been looked at yet.
CheckTable AfterPayerChecks() {
  const int s = kSalary;
  return {
      Rule("V1967A", s, 506),
      Rule("V1967B", s, 507),
      Rule("V2089A", s, 588),
      Rule("V2089B", s, 592),
      Rule("V2089C", s, 593),
      Rule("V2089D", s, 594),
      Rule("V2089E", s, 595),
      Rule("V2089F", s, 598),
      Rule("V2089G", s, 599),
      Row("V45B", 5145, 0, s, 0, "", [] { return (IsNotNull(39) || IsNotNull(38)) && !gAnyGross && !gAnyAbn; }),
  };
}

// The tax withheld of the income summary against the items it adds up: amounts that are
// filled, entered zeros read as 0; a total below a dollar counts as none.
Extended ItemsTaxWithheld() {
  Extended sum = 0;
  for (int f : {41, 44, 47, 50, 53, 55, 57, 59, 63, 64, 66, 70, 385}) {
    if (IsNotNull(f)) sum += GetFieldVal(f, true);
  }
  return sum;
}
Extended TotalTaxWithheld() {
  const Extended total = GetFieldVal(72, true);
  // 0.99 becomes 0 while 1.00 stays as it is. A negative total is passed on unchanged.
  return total > 0 && total < 1 ? 0 : total;
}

CheckTable IncomeSummaryChecks() {
  // The two sums are compared as the text the label shows, so amounts that print alike count as
  // equal and a reported pair can be seen to differ.
  CheckRow taxWithheld = Row("V87", 5203, 0, kSummary, kSummaryOther, "",
                             [] { return FloatToStr(TotalTaxWithheld()) != FloatToStr(ItemsTaxWithheld()); });
  // The label is made by a function because the table is built once, while the amounts belong to
  // the return being checked.
  taxWithheld.makeLabel = [] {
    return "Total = " + FloatToStr(TotalTaxWithheld()) + "   Items = " + FloatToStr(ItemsTaxWithheld());
  };
  // Both sides are rounded to whole dollars first, so a difference that disappears in rounding is
  // not reported.
  CheckRow taxableIncome = Row("V95", 5215, 0, kSummary, kSummaryOther, "",
                               [] { return Round(GetFieldVal(96, true)) != Round(CalcTaxableIncome()); });
  taxableIncome.makeLabel = [] {
    return "Calc = " + std::to_string(Round(CalcTaxableIncome())) + "  Form = " + FieldAsText(96);
  };
  return {taxWithheld, taxableIncome};
}

// The amount checks of an item's tax withheld (dollars and cents) and gross (whole dollars).
void AppendAmountChecks(CheckTable& t, int screen, int other, int tax, const char* taxLabel, int gross,
                        const char* grossLabel) {
  // Field numbers are captured by value: the rows outlive this call and its parameters.
  t.push_back(Row("V7", 5107, 0, screen, other, taxLabel, [tax] { return Value(tax) > 99999999.99L; }));
  t.push_back(Row("V7", 5107, 0, screen, other, grossLabel, [gross] { return Value(gross) > 99999999; }));
  t.push_back(Row("V23", 5122, 0, screen, other, grossLabel, [gross] { return HasNonDigit(FieldAsText(gross)); }));
  t.push_back(Row("V38", 5136, 0, screen, other, taxLabel, [tax] { return InvalidCentsText(FieldAsText(tax)); }));
}

// Equal amounts count as an error: with a gross of 100, a tax of 100 is reported and 99.99 is not.
// Without a positive tax the result is false, whatever the gross.
bool TaxNotBelowGross(int tax, int gross) { return FieldPositive(tax) && !(Value(tax) < Value(gross)); }

CheckTable AllowanceToPensionChecks() {
  CheckTable t;
  AppendAmountChecks(t, 601, 0, 55, "Allowances tax withheld", 56, "Allowances gross");
  t.push_back(Row("V86", 5202, 0, 601, 0, "", [] { return TaxNotBelowGross(55, 56); }));
  // Field 61 has no tax field beside it here, so it gets the two gross checks directly instead of
  // through AppendAmountChecks.
  t.push_back(Row("V7", 5107, 0, 701, 0, "ETP amount", [] { return Value(61) > 99999999; }));
  t.push_back(Row("V23", 5122, 0, 701, 0, "ETP amount", [] { return HasNonDigit(FieldAsText(61)); }));
  AppendAmountChecks(t, 801, 0, 64, "Item 5 tax", 65, "Item 5 gross");
  t.push_back(Row("V80", 5196, 0, 801, 0, "", [] { return TaxNotBelowGross(64, 65); }));
  AppendAmountChecks(t, 901, 0, 66, "Item 6 tax", 67, "Item 6 gross");
  t.push_back(Row("V81", 5197, 0, 901, 0, "", [] { return TaxNotBelowGross(66, 67); }));
  return t;
}

// Run for each row of item 7, so with no rows none of it runs, the two totals checks included.
// Half a cent is the line between nothing and an amount, which keeps tiny remainders from counting
// as a gross. V52C also reports a tax equal to the gross, and V121 asks for a gross in each row
// once field 109 is positive.
CheckTable PensionRowChecks() {
  const int s = 1001;
  return {
      Row("V7", 5107, 0, s, 0, "Item 7 - description", [] { return gPension.description.size() > 36; }),
      Row("V7", 5107, 0, s, 0, "Item 7 - tax", [] { return gPension.tax > 99999999.99L; }),
      Row("V7", 5107, 0, s, 0, "Item 7 - gross", [] { return gPension.gross > 99999999; }),
      Row("V9", 5109, 0, s, 0, "Item 7 - description", [] { return HasInvalidCharacters(gPension.description); }),
      // The item's totals, once for every row.
      Row("V23", 5122, 0, s, 0, "Item 7 - gross", [] { return HasNonDigit(FieldAsText(71)); }),
      Row("V38", 5136, 0, s, 0, "Item 7 - tax", [] { return InvalidCentsText(FieldAsText(70)); }),
      Row("V52A", 5154, 0, s, 0, "", [] { return !gPension.description.empty() && gPension.gross <= 0.005L; }),
      Row("V52B", 5155, 0, s, 0, "", [] { return gPension.gross > 0.005L && gPension.description.empty(); }),
      Row("V52C", 5156, 0, s, 0, "", [] { return gPension.tax > 0.005L && !(gPension.tax < gPension.gross); }),
      Row("V121", 5249, 0, s, 0, "", [] { return FieldPositive(109) && gPension.gross < 0.005L; }),
  };
}

CheckTable AttributedIncomeAndFringeChecks() {
  CheckTable t;
  AppendAmountChecks(t, 1101, 0, 385, "Item 8 tax", 386, "Item 8 gross");
  // The limit here is half the gross, not the gross itself: with a gross of 1000, a tax of 500
  // passes and 501 is reported.
  t.push_back(Row("V1398", 6160, 0, 1101, 0, "", [] { return FieldPositive(385) && Value(385) > Value(386) / 2; }));
  // Covers a tax with no positive gross behind it, which would otherwise show up just as a breach
  // of the half-gross limit.
  t.push_back(Row("V1690", 6574, 0, 1101, 0, "", [] { return FieldPositive(385) && FieldNegativeOrZeroMarker(386); }));
  t.push_back(Row("V7", 5107, 0, kSummary, kSummaryOther, "Total tax withheld", [] { return Value(72) > 99999999.99L; }));
  t.push_back(Row("V38", 5136, 0, kSummary, kSummaryOther, "Total tax withheld",
                  [] { return InvalidCentsText(FieldAsText(72)); }));
  t.push_back(Row("V7", 5107, 0, kFringe, kFringeOther, "Item 9 Gross", [] { return Value(126) > 99999999; }));
  t.push_back(Row("V23", 5122, 0, kFringe, kFringeOther, "Item 9 Gross", [] { return HasNonDigit(FieldAsText(126)); }));
  return t;
}

// The rows of a table held in a list field, `width` cells a row (a partial last row is
// left out).
template <class F>
void ForEachTableRow(int list, std::size_t width, F f) {
  const StringList* cells = GetFieldLst(list);
  // No list means no rows, so the caller's row checks are skipped.
  if (!cells) return;
  // Integer division drops the partial row: 20 cells at 8 a row give 2 rows and the last 4 cells
  // are not visited. The callback gets a pointer to the row's first cell and may index only below
  // the width.
  for (std::size_t r = 0; r < cells->size() / width; ++r) f(&(*cells)[r * width]);
}

void CheckSalaryAllowanceAndPensionItems() {
  // Built on the first call and kept. That works because the conditions read the fields and the
  // row globals afresh on each run.
  static const CheckTable occupation = OccupationChecks(), payerRow = PayerRowChecks(), afterPayers = AfterPayerChecks(),
                          summary = IncomeSummaryChecks(), items = AllowanceToPensionChecks(),
                          pensionRow = PensionRowChecks(), lastItems = AttributedIncomeAndFringeChecks();
  // Has to come before the occupation table, whose checks on field 38 should see the converted
  // value.
  MakeOccupationCodeNumeric();
  RunCheckTable(occupation);
  // The flags are globals, so without this reset the payers of an earlier pass would still count
  // in V45B.
  gAnyAbn = gAnyGross = false;
  ForEachTableRow(404, 8, [](const std::string* cell) {
    // Cells 1 and 7 are not used. The ABN loses its blanks here, so its 11-character limit and its
    // digits check don't trip over spacing.
    gPayer = {WithoutBlanks(cell[0]), cell[2], cell[3], cell[4], cell[5], cell[6]};
    gAnyAbn = gAnyAbn || !gPayer.abn.empty();
    // Any text counts, so a gross entered as 0 also satisfies V45B.
    gAnyGross = gAnyGross || !gPayer.gross.empty();
    RunCheckTable(payerRow);
  });
  RunCheckTable(afterPayers);
  RunCheckTable(summary);
  RunCheckTable(items);
  // Rows of list 408 are ten cells wide and the first three are used. The width must match the
  // list's layout, or every row after the first would start at the wrong cell.
  ForEachTableRow(408, 10, [](const std::string* cell) {
    gPension = {cell[0], Amount(cell[1]), Amount(cell[2])};
    RunCheckTable(pensionRow);
  });
  RunCheckTable(lastItems);
}

}  // namespace incomeitemchecks_cpp

// The three stretches run one after the other, and this order is the order in which their checks
// are made.
void CheckIncomeItems() {
  incomeitemchecks_cpp::CheckSalaryAllowanceAndPensionItems();
  CheckInvestmentAndPersonalServicesIncome();
  CheckBusinessToOtherIncomeItems();
}

}  // namespace ovix
