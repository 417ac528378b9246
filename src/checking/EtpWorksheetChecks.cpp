// The tenth section of the error pass: every eligible termination payment worksheet
// (worksheet 2) row by row, then the taxable part the rows add up to against the ETP
// amount of item 4.
#include <string>

#include "checking/CheckMessages.h"
#include "checking/CheckTable.h"
#include "checking/ErrorPass.h"
#include "checking/TextChecks.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"
#include "store/OpenReturnState.h"
#include "store/Utilities.h"
#include "store/Worksheets.h"

namespace ovix {
namespace etpworksheetchecks_cpp {

constexpr int kEtpWorksheet = 2;
constexpr int kScreen = 701;

// The payer of the row being checked, as the labels name the worksheet.
std::string gPayer;

std::string Text(int f) { return FieldAsText(f); }
std::string WithoutBlanks(std::string s) { return RemoveBlanks(s); }
long long Days(int f) { return Round(GetFieldVal(f)); }

// The other screen is 0, so the same screen serves every form type. The label is passed as a
// function because the table is built once while the payer changes from row to row.
CheckRow Row(const char* code, int resId, int altResId, std::function<std::string()> label,
             std::function<bool()> condition) {
  CheckRow r = MakeCheckRow(code, resId, altResId, kScreen, 0, "", std::move(condition));
  r.makeLabel = std::move(label);
  return r;
}
// "ETP Worksheet - <payer><suffix>".
std::function<std::string()> Worksheet(const char* suffix = "") {
  // Keeps the suffix pointer, not a copy of the text, so the suffix must live as long as the
  // table, as string literals do. gPayer is read only when the label is made.
  return [suffix] { return "ETP Worksheet - " + gPayer + suffix; };
}
// The payer name's own form: "ETP Worksheet <payer> Payer name".
std::function<std::string()> PayerName() {
  return [] { return "ETP Worksheet " + gPayer + " Payer name"; };
}

CheckTable BuildRowTable() {
  CheckTable t = {
      Row("V7", 5107, 0, PayerName(), [] { return Text(710).size() > 47; }),
      Row("V7", 5107, 0, Worksheet(" - days before 01/07/1983"), [] { return Days(719) > 99999; }),
      Row("V7", 5107, 0, Worksheet(" - days after 30/06/1983"), [] { return Days(720) > 9999; }),
      Row("V7", 5107, 0, Worksheet(" - tax withheld"), [] { return GetFieldVal(714) > 99999999.99L; }),
  };
  for (int f = 721; f <= 729; ++f) {
    t.push_back(Row("V7", 5107, 0, Worksheet(), [f] { return GetFieldVal(f) > 99999999; }));
  }
  // Held apart only because the loop above has to put its rows between the two lists. The order of
  // the rows is the order of the messages.
  const CheckTable rest = {
      Row("V9", 5109, 15291, Worksheet(), [] { return HasInvalidCharacters(GetFieldStr(710)); }),
      Row("V17", 5116, 0, Worksheet(" - Super/Payer Indicator"), [] { return !FieldChecked(730) && !FieldChecked(731); }),
      Row("V17", 5116, 15290, Worksheet(), [] { return InvalidDateText(Text(713)); }),
      Row("V17", 5116, 15289, Worksheet(),
          [] { return !FieldChecked(715) && !FieldChecked(716) && !FieldChecked(717) && !FieldChecked(718); }),
      Row("V17", 5116, 0, Worksheet(" - days before 01/07/1983"), [] { return IsNull(719); }),
      Row("V17", 5116, 0, Worksheet(" - days after 30/06/1983"), [] { return IsNull(720); }),
      Row("V23", 5122, 0, Worksheet(" - excessive"), [] { return HasNonDigit(Text(721)); }),
      Row("V23", 5122, 0, Worksheet(" - Non-Qualify"), [] { return HasNonDigit(Text(722)); }),
      Row("V23", 5122, 0, Worksheet(" - Undeducted"), [] { return HasNonDigit(Text(723)); }),
      Row("V23", 5122, 0, Worksheet(" - Post June 94"), [] { return HasNonDigit(Text(724)); }),
      Row("V23", 5122, 0, Worksheet(" - CGT Exempt"), [] { return HasNonDigit(Text(729)); }),
      Row("V23", 5122, 0, Worksheet(" - Concessional"), [] { return HasNonDigit(Text(725)); }),
      Row("V23", 5122, 0, Worksheet(" - Pre July 83"), [] { return HasNonDigit(Text(726)); }),
      Row("V23", 5122, 0, Worksheet(" - Untaxed"), [] { return HasNonDigit(Text(727)); }),
      Row("V23", 5122, 0, Worksheet(" - Taxed"), [] { return HasNonDigit(Text(728)); }),
      Row("V24A", 5123, 0, Worksheet(),
          [] {
            // The row fires only when the tax withheld and all nine components are at or below
            // half a cent. An amount of 0.01 in any one of them is enough to stop it, while 0.004
            // or a negative amount counts as nothing.
            for (int f : {714, 721, 722, 723, 724, 725, 726, 727, 728, 729}) {
              if (GetFieldVal(f) > 0.005L) return false;
            }
            return true;
          }),
      Row("V27", 5127, 0, Worksheet(),
          [] {
            // Both flags must be set together with at least one of these five components. Amounts
            // in 721, 723, 724 or 729 do not make the row fire.
            return FieldChecked(711) && FieldChecked(712) &&
                   (IsNotNull(722) || IsNotNull(725) || IsNotNull(726) || IsNotNull(727) || IsNotNull(728));
          }),
      Row("V38", 5136, 0, Worksheet(" - Tax withheld"), [] { return InvalidCentsText(Text(714)); }),
      Row("V44", 5143, 0, Worksheet(" - days before 01/07/1983"),
          [] { return IsNotNull(719) && !IsAllDigits(WithoutBlanks(Text(719))); }),
      Row("V44", 5143, 0, Worksheet(" - days after 30/06/1983"),
          [] { return IsNotNull(720) && !IsAllDigits(WithoutBlanks(Text(720))); }),
      Row("V139", 5271, 0, PayerName(), [] { return HasSpaceHyphenSpace(GetFieldStr(710)); }),
      Row("V156", 5291, 0, Worksheet(), [] { return Days(719) > 35000; }),
      Row("V157", 5292, 0, Worksheet(), [] { return Days(720) > DaysPost1983ToYearEnd(); }),
      Row("V1578", 6408, 0, Worksheet(), [] { return FieldChecked(731) && !FieldChecked(717) && !FieldChecked(718); }),
      Row("V1836A", 6727, 0, Worksheet(),
          [] {
            // Both ends belong to the year: a payment on its first or last day passes.
            const int paid = GetFieldDate(713, 0);
            return paid < StartTaxYearDate() || paid > EndTaxYearDate();
          }),
  };
  t.insert(t.end(), rest.begin(), rest.end());
  return t;
}

}  // namespace etpworksheetchecks_cpp

void CheckEtpWorksheets() {
  using namespace etpworksheetchecks_cpp;
  // Built on the first call and kept. That works because the conditions hold field numbers, not
  // values, and read the fields afresh for the worksheet row that is current.
  static const CheckTable rowChecks = BuildRowTable();
  // Carries whole dollars from row to row, since the fraction is cut after each addition and not
  // once at the end. Two rows with 10.60 in field 727 alone give 10, then 20.60 cut to 20, where a
  // single cut at the end would give 21.
  Extended total = 0;
  const TWorksheetRows rows(WorksheetEntries(kEtpWorksheet));
  for (int k = 1; k <= rows.MaxRowKey(); ++k) {
    rows.Peek(k);
    // The name a row is saved with when it has none counts as no name.
    if (FieldAsText(710).substr(0, 12) == "Worksheet No") ClearField(710);
    // Set after the default name is cleared and before the table runs, because the labels read it.
    // A row without a real name therefore gets a label with no payer in it.
    gPayer = FieldAsText(710);
    RunCheckTable(rowChecks);
    // The taxable part: 5% of the concessional and pre-July 83 components and the
    // post-June 83 components, whole dollars after every row.
    total = static_cast<Extended>(Trunc(total + 0.05L * GetFieldVal(725) + 0.05L * GetFieldVal(726) +
                                        GetFieldVal(727, true) + GetFieldVal(728, true)));
  }
  // An exact comparison, made once after all the rows. The total has no cents, so a field 61 that
  // holds cents never matches it. When the rows add up to nothing, any amount other than zero in
  // field 61 is reported.
  if (total != GetFieldVal(61)) AddValidationResMessage(5279, kScreen, ErrorHelpContext(146));
}

}  // namespace ovix
