// The eleventh section of the error pass: the payment summary schedule of business and
// personal services income on which tax was withheld. It is built again from the payer
// tables, each row is checked, and the rows' sums by type and nature are held against
// the amounts of the business and personal services income items.
#include <cstdio>
#include <string>

#include "checking/CheckMessages.h"
#include "checking/CheckTable.h"
#include "checking/ErrorPass.h"
#include "checking/TextChecks.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/FormType.h"
#include "store/Identifiers.h"
#include "store/PaymentSummarySchedule.h"

namespace ovix {
namespace paymentsummaryschedulechecks_cpp {

// Rebuilds the schedule's cell list in field 600, walks it in rows of six cells and holds the
// totals against the form. For each row the entry function fills the global gRow, runs the row
// table on it and adds it to gSums. The table before the rows needs only gSums.empty, while the
// one after them needs the finished sums, so the runs must keep their order. The static tables
// read the form type, the fields and both globals when they run.
constexpr int kSchedule = 600;
constexpr int kCells = 6;

int Screen() { return FormType == 4 || FormType == 5 || FormType == 7 ? 501 : 1701; }
bool IndividualForm() { return FormType == 0 || FormType == 1 || FormType == 3; }

// One row of the schedule as the checks read it.
struct ScheduleRow {
  // The tax is kept both as text and as a number, because V38 examines the text while the sums
  // need the value.
  std::string nature, abn, taxText, grossText, type, name;
  Extended tax = 0, gross = 0;
};
ScheduleRow gRow;

// The sums of the rows by type and nature.
struct Sums {
  // The names end in the type letter and then the nature letter: taxNB is the tax of type N with
  // nature B. taxNAll takes type N whatever its nature.
  Extended taxNB = 0, grossNB = 0, taxNP = 0, grossNP = 0, taxVB = 0, grossVB = 0, taxVP = 0, grossVP = 0;
  Extended taxSB = 0, grossSB = 0, taxSP = 0, grossSP = 0, taxAP = 0, grossAP = 0, taxNAll = 0;
  double taxF = 0, grossF = 0;
  bool anyN = false;
  bool empty = true;
};
Sums gSums;

void AddToSums(const ScheduleRow& r) {
  Sums& s = gSums;
  // Only the first letter counts here, while MoreThanHalfWithheld compares the whole text. A type
  // of NX is summed as N but is not tested by V1410A.
  const char type = r.type.empty() ? 0 : r.type[0];
  const bool b = r.nature == "B", p = r.nature == "P";
  if (type == 'N') {
    s.anyN = true;
    s.taxNAll += r.tax;
    if (b) s.taxNB += r.tax, s.grossNB += r.gross;
    if (p) s.taxNP += r.tax, s.grossNP += r.gross;
  } else if (type == 'V') {
    if (b) s.taxVB += r.tax, s.grossVB += r.gross;
    if (p) s.taxVP += r.tax, s.grossVP += r.gross;
  } else if (type == 'S') {
    if (b) s.taxSB += r.tax, s.grossSB += r.gross;
    if (p) s.taxSP += r.tax, s.grossSP += r.gross;
  } else if (type == 'A') {
    if (p) s.taxAP += r.tax, s.grossAP += r.gross;
  } else if (type == 'F') {
    if (b || p) s.taxF += static_cast<double>(r.tax), s.grossF += static_cast<double>(r.gross);
  }
}

Extended Value(int f) { return GetFieldVal(f); }
Extended Amount(int f) { return GetFieldVal(f, true); }  // an entered zero reads as 0
// Comparing whole cents hides the remainders of binary fractions; 12.34 becomes 1234.
long long Cents(Extended v) { return Round(v * 100); }
std::string WithoutBlanks(std::string s) { return RemoveBlanks(s); }

// The screen is set when the section runs (it depends on the form type).
CheckRow Row(const char* code, int resId, std::function<bool()> condition, std::string label = "") {
  return MakeCheckRow(code, resId, 0, 0, 0, std::move(label), std::move(condition));
}

CheckTable BeforeRows() {
  return {
      Row("V1372A", 6127,
          [] {
            Extended sum = 0;
            for (int f : {285, 286, 288, 289, 593, 594}) sum += Amount(f);
            return IndividualForm() && sum > 0 && gSums.empty;
          }),
      Row("V1561", 6380,
          [] {
            // The first positive amount settles the answer, since a later one could only return
            // the same gSums.empty.
            for (int f : {166, 165, 2043, 168}) {
              if (Value(f) > 0.005L) return gSums.empty;
            }
            return false;
          }),
      Row("V1581", 6414, [] { return IndividualForm() && Value(386) > 0.005L && gSums.empty; }),
      Row("V1582", 6415,
          [] {
            for (int f : {388, 389, 390, 131, 157, 261}) {
              if (Value(f) > 0.005L) return gSums.empty;
            }
            return false;
          }),
  };
}

// Tax withheld of more than half the gross for a type written as the one letter.
bool MoreThanHalfWithheld(const char* type) {
  // The test tax > 0 matters when the gross is negative: with gross -100 and no tax, 0 > -50 would
  // otherwise be reported. With gross 1000, tax of 500 passes and 500.01 is reported.
  return gRow.type == type && gRow.tax > 0 && gRow.tax > gRow.gross / 2;
}

CheckTable RowChecks() {
  CheckTable t = {
      Row("V7", 5107, [] { return gRow.nature.size() > 1; }, "PS - Nature"),
      Row("V7", 5107, [] { return gRow.abn.size() > 11; }, "PS - ABN"),
      Row("V7", 5107, [] { return gRow.tax > 999999999999.0L; }, "PS - Tax Withheld"),
      Row("V7", 5107, [] { return gRow.gross > 999999999999.0L; }, "PS - Gross Payment"),
      Row("V7", 5107, [] { return gRow.type.size() > 1; }, "PS - Type"),
      Row("V7", 5107, [] { return gRow.name.size() > 38; }, "PS - Name"),
      Row("V9", 5109, [] { return HasInvalidCharacters(gRow.nature); }),
  };
  CheckRow cents = Row("V38", 5136, [] { return InvalidCentsText(gRow.taxText); });
  cents.makeLabel = [] { return gRow.taxText; };
  t.push_back(cents);
  // An empty nature passes here and is left to V1412, so it does not draw two messages.
  CheckRow nature = Row("V35", 5135, [] { return !gRow.nature.empty() && gRow.nature[0] != 'B' && gRow.nature[0] != 'P'; },
                        "PSI - Nature of PSI");
  nature.altResId = 15118;
  t.push_back(nature);
  // An empty type passes. A filled one must start with one of the five letters that AddToSums
  // sorts by.
  CheckRow type = Row("V35", 5135,
                      [] { return !gRow.type.empty() && std::string("AFNSV").find(gRow.type[0]) == std::string::npos; },
                      "PSI - Payment Type");
  type.altResId = 15119;
  t.push_back(type);
  t.push_back(Row("V42", 5141, [] { return HasInvalidNameCharacters(gRow.name); }, "PSI - Payer Name"));
  t.push_back(Row("V44", 5143, [] { return !gRow.abn.empty() && !IsAllDigits(WithoutBlanks(gRow.abn)); }));
  t.push_back(Row("V1410A", 6170, [] { return MoreThanHalfWithheld("N"); }));
  t.push_back(Row("V1410B", 6171, [] { return MoreThanHalfWithheld("V"); }));
  t.push_back(Row("V1410C", 6172, [] { return MoreThanHalfWithheld("S"); }));
  t.push_back(Row("V1410D", 6173, [] { return MoreThanHalfWithheld("A"); }));
  CheckRow foreign = Row("V1410E", 6803, [] { return MoreThanHalfWithheld("F"); });
  foreign.helpContext = 4999906;
  t.push_back(foreign);
  t.push_back(Row("V1412", 6174, [] { return gRow.nature.empty(); }));
  return t;
}

// A schedule total against the form's amount, both to the cent.
CheckRow CentsRow(const char* code, int resId, int field, Extended Sums::*sum, bool onlyWhenFilled) {
  // With onlyWhenFilled, a form amount that is not positive ends the check, so a schedule total
  // beside a blank field goes unreported. A form amount of 200 and a sum of 200.004 both give
  // 20000 cents and agree. The sum is passed as a member pointer because its value is known only
  // after the rows have run.
  return Row(code, resId, [field, sum, onlyWhenFilled] {
    if (!IndividualForm()) return false;
    if (onlyWhenFilled && !(Value(field) > 0.005L)) return false;
    return Cents(onlyWhenFilled ? Amount(field) : Value(field)) != Cents(gSums.*sum);
  });
}
// "Schedule: <sum>   Form:<field>".
std::function<std::string()> ScheduleAndForm(int field, Extended Sums::*sum) {
  return [field, sum] { return "Schedule: " + FloatToStr(gSums.*sum) + "   Form:" + FloatToStr(Value(field)); };
}

CheckTable AfterRows() {
  CheckTable t = {
      Row("V1372B", 6128,
          [] { return (FormType == 6 || FormType == 7) && !gSums.anyN && Amount(285) + Amount(286) > 0; }),
      Row("V1526D", 6332, [] { return FormType == 5 && Value(286) > 0; }),
      Row("V1560A", 6377,
          [] {
            return (IndividualForm() || FormType == 6 || FormType == 7) && Value(285) + Value(286) != gSums.grossNB;
          }),
      Row("V1560B", 6378, [] { return IndividualForm() && Value(288) + Value(289) != gSums.grossVB; }),
      Row("V1560C", 6379, [] { return IndividualForm() && Value(593) + Value(594) != gSums.grossSB; }),
  };
  // Reported with the rule's own message; the rule itself is not run.
  CheckRow foreignGross;
  foreignGross.code = "V1560E";
  foreignGross.helpContext = 99156003;
  // The message is added directly, so the step asks Screen() itself; the screen that onScreen puts
  // in the row is not used by this call.
  foreignGross.step = [] {
    if (Value(2039) + Value(2038) != static_cast<Extended>(gSums.grossF)) {
      AddRuleFailureMessage("V1560E", Screen(), 99156003);
    }
  };
  t.push_back(foreignGross);
  CheckRow taxNB = CentsRow("V1563A", 6382, 165, &Sums::taxNB, false);
  taxNB.makeLabel = ScheduleAndForm(165, &Sums::taxNB);
  CheckRow taxVB = CentsRow("V1563B", 6383, 166, &Sums::taxVB, false);
  taxVB.makeLabel = ScheduleAndForm(166, &Sums::taxVB);
  CheckRow taxSB = CentsRow("V1563C", 6384, 168, &Sums::taxSB, false);
  taxSB.makeLabel = ScheduleAndForm(168, &Sums::taxSB);
  // Written out because taxF is a double and CentsRow accepts only Extended members. Unlike the
  // other V1563 rows, it is not limited to IndividualForm().
  CheckRow taxF = Row("V1563D", 6815, [] { return Cents(Value(2043)) != Cents(static_cast<Extended>(gSums.taxF)); });
  taxF.helpContext = 333371;
  taxF.makeLabel = [] {
    // snprintf cuts the text at 95 characters, so a very large amount cannot overrun the buffer.
    char label[96];
    std::snprintf(label, sizeof label, "Schedule: %.2f   Form:%.2f", gSums.taxF, static_cast<double>(Value(2043)));
    return std::string(label);
  };
  t.insert(t.end(), {taxNB, taxVB, taxSB, taxF});
  // Type N tax of every nature counts: rows of 300 and 200 against 400 in field 460 are reported.
  // A schedule total below the form's amount passes.
  t.push_back(Row("V1564B", 6385,
                  [] { return FormType == 5 && Amount(286) > 0 && gSums.taxNAll > Amount(460); }));
  t.push_back(CentsRow("V1609A", 6451, 388, &Sums::taxVP, true));
  CheckRow taxNP = CentsRow("V1609B", 6452, 389, &Sums::taxNP, true);
  taxNP.makeLabel = [] { return "Form = " + FieldAsText(389) + "  Grid = " + FloatToStr(gSums.taxNP); };
  t.push_back(taxNP);
  t.push_back(CentsRow("V1609C", 6453, 390, &Sums::taxSP, true));
  t.push_back(CentsRow("V1611A", 6454, 131, &Sums::grossVP, true));
  t.push_back(CentsRow("V1611B", 6455, 157, &Sums::grossNP, true));
  t.push_back(CentsRow("V1611C", 6456, 261, &Sums::grossSP, true));
  t.push_back(CentsRow("V1612A", 6457, 385, &Sums::taxAP, true));
  t.push_back(CentsRow("V1612B", 6458, 386, &Sums::grossAP, true));
  return t;
}

}  // namespace paymentsummaryschedulechecks_cpp

void CheckPaymentSummarySchedule() {
  using namespace paymentsummaryschedulechecks_cpp;
  static const CheckTable before = BeforeRows(), rowChecks = RowChecks(), after = AfterRows();
  // Must come before GetFieldLst, so that the pointer leads to the rebuilt list.
  BuildPaymentSummarySchedule();
  const StringList* cells = GetFieldLst(kSchedule);
  // gSums outlives the call; without this reset a second pass would add its rows to those of the
  // first.
  gSums = Sums{};
  gSums.empty = !cells || cells->empty();
  // Every row of these sections reports on the screen of the business items.
  auto onScreen = [](const CheckTable& table) {
    // Works on a copy, since the static tables are const and the form type may differ at the next
    // call.
    CheckTable t = table;
    for (CheckRow& r : t) r.screen = Screen();
    return t;
  };
  RunCheckTable(onScreen(before));
  // A missing list gives no rows, and cells left over after the last full row of six are not read.
  const std::size_t rows = cells ? cells->size() / kCells : 0;
  const CheckTable rowTable = onScreen(rowChecks);
  for (std::size_t r = 0; r < rows; ++r) {
    const std::string* c = &(*cells)[r * kCells];
    // The row checks read the global, so the cells go straight into it. All of them must be set
    // before the table runs, or a check would see the previous row's value.
    ScheduleRow& row = gRow;
    row.nature = Trim(c[0]);
    row.abn = c[1];
    row.taxText = Trim(c[2]);
    row.grossText = c[3];
    row.type = Trim(c[4]);
    row.name = c[5];
    // Text that is not a number becomes 0 and so adds nothing to the sums.
    row.tax = StrToFloatDef(row.taxText, 0);
    row.gross = StrToFloatDef(row.grossText, 0);
    RunCheckTable(rowTable);
    // Rows that failed a check are summed too, so the totals cover the whole schedule.
    AddToSums(row);
  }
  RunCheckTable(onScreen(after));
}

}  // namespace ovix
