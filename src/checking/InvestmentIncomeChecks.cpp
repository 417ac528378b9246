// The second section of the error pass, its second stretch: item 10 gross interest, item
// 11 dividends, item 12 partnership and trust distributions and item 13 personal
// services income, run after the salary to fringe benefit checks.
#include <string>

#include "checking/CheckTable.h"
#include "checking/ErrorPass.h"
#include "checking/IncomeItemChecks.h"
#include "checking/TextChecks.h"
#include "store/FieldStore.h"
#include "store/FormType.h"
#include "store/Rounding.h"
#include "store/Utilities.h"

namespace ovix {
namespace investmentincomechecks_cpp {

// Screen numbers for the four tables below, in item order 10 to 13. The table functions hand
// theirs to the rows they build, so a message of this stretch points to the screen of its own
// item.
constexpr int kInterest = 1301, kDividends = 1401, kPartnerships = 1502, kPsi = 1601;

Extended Value(int f) { return GetFieldVal(f); }
std::string Shown(int f) { return FieldAsText(f); }
// Limits for amounts that may be a loss. They differ by side: 9999999999 passes and 10000000000 is
// reported, while on the loss side -99999999 passes and -100000000 is reported.
bool OutsideIncomeOrLoss(int f) { return Value(f) > 9999999999.0L || Value(f) < -99999999; }
// The limit for amounts with cents: 99999999.99 passes and 100000000.00 is reported. How the cents
// are written is tested apart from this, by the V38 rows.
bool AboveCents(int f) { return Value(f) > 99999999.99L; }
// The limit for amounts in whole dollars: 99999999 passes and 100000000 is reported. There is no
// lower bound here, and characters other than digits are left to the V23 rows.
bool AboveDollars(int f) { return Value(f) > 99999999; }
// Read inside the row conditions, so it takes effect when a table runs and not when it is built.
// This matters because the tables are built once and kept, while the form type is a value that can
// change.
bool OtherFormType() { return FormType != 1; }
// The first character of a filled code is none of `allowed`.
bool CodeNotOneOf(int f, std::string_view allowed) {
  // The test for a filled field comes first, so an empty code passes here. Where an amount needs a
  // code, the missing code is reported by rows of its own, such as V89A and V97A. Only the first
  // character counts: against "DP" a text "DX" passes this test, and its length is left to the V7
  // rows.
  return IsNotNull(f) && allowed.find(FieldFirstChar(f)) == std::string_view::npos;
}
// A row of a table of two cells whose first cell holds a character outside the lodgment set.
bool AnyInvalidPayer(int list) {
  const StringList* cells = GetFieldLst(list);
  // A list field may have no list behind it; that counts as having no invalid payer.
  if (!cells) return false;
  // Steps over whole rows of two cells. With 5 cells it looks at the rows starting at 0 and 2 and
  // leaves out the odd last cell. Adding 2 on the left, instead of subtracting it from the
  // unsigned size, keeps an empty list from wrapping round to a huge bound.
  for (std::size_t r = 0; r + 2 <= cells->size(); r += 2) {
    if (HasInvalidCharacters((*cells)[r])) return true;
  }
  return false;
}
// Tax withheld that is positive and above half of its income.
bool AboveHalfOf(int tax, int income) { return FieldPositive(tax) && Value(tax) > Value(income) / 2; }
// Income that is positive with no tax withheld from it.
bool NoTaxWithheld(int income, int tax) { return FieldPositive(income) && Value(tax) <= 0.005L; }

// Shortens the rows of this stretch: the second screen is fixed at 0, and the alternative text,
// which most rows lack, moves to the end with a default of 0. MakeCheckRow takes that number
// before the screen, so the order differs between the two. Rows that need its extra last argument
// call it directly.
CheckRow Row(const char* code, int resId, int screen, std::string label, std::function<bool()> condition,
             int altResId = 0) {
  return MakeCheckRow(code, resId, altResId, screen, 0, std::move(label), std::move(condition));
}

// V94 looks beyond item 10: a positive field 89 is accepted as soon as one of 73, 75 or 76 is
// filled, and 75 and 76 belong to item 11. V118 reports tax that is not below half of the gross,
// so with a gross of 100 a tax of 50.00 is reported and 49.99 passes.
CheckTable InterestChecks() {
  const int s = kInterest;
  return {
      Row("V9", 5109, s, "Item 10 - Gross Interest", [] { return AnyInvalidPayer(842); }),
      Row("V7", 5107, s, "Item 10 tax", [] { return AboveCents(74); }),
      Row("V7", 5107, s, "Item 10 gross", [] { return AboveDollars(73); }),
      Row("V23", 5122, s, "Item 10 gross", [] { return HasNonDigit(Shown(73)); }),
      Row("V38", 5136, s, "Item 10 tax", [] { return InvalidCentsText(Shown(74)); }),
      Row("V94", 5214, s, "", [] { return FieldPositive(89) && IsNull(73) && IsNull(75) && IsNull(76); }),
      Row("V118", 5246, s, "", [] { return FieldPositive(74) && !(Value(74) < Value(73) / 2); }),
  };
}

// The limits come first, then the characters, then the rows that compare fields with one another.
// V127 goes through AboveHalfOf and is therefore milder at the boundary than V118 of item 10: with
// 100 unfranked, a tax of 50 passes and 50.01 is reported.
CheckTable DividendChecks() {
  const int s = kDividends;
  return {
      Row("V9", 5109, s, "Item 11 - Dividends", [] { return AnyInvalidPayer(2007); }),
      Row("V7", 5107, s, "Item 11 - tax", [] { return AboveCents(78); }),
      Row("V7", 5107, s, "Item 11 - unfranked", [] { return AboveDollars(75); }),
      Row("V7", 5107, s, "Item 11 - franked", [] { return AboveDollars(76); }),
      Row("V7", 5107, s, "Item 11 - imputation", [] { return AboveDollars(77); }),
      Row("V23", 5122, s, "Item 11 - unfranked", [] { return HasNonDigit(Shown(75)); }),
      Row("V23", 5122, s, "Item 11 - franked", [] { return HasNonDigit(Shown(76)); }),
      Row("V23", 5122, s, "Item 11 - imputation", [] { return HasNonDigit(Shown(77)); }),
      Row("V38", 5136, s, "Item 11 - tax", [] { return InvalidCentsText(Shown(78)); }),
      // The franking credit of a franked amount is at most 48% of it.
      Row("V46A", 5146, s, "",
          [] {
            // Adding 0.49 before rounding lets a credit that was rounded up to the next dollar
            // pass. For a franked amount of 101 the limit is 48.48 + 0.49 = 48.97, rounded to 49;
            // for 100 it is 48.49, rounded to 48, so a credit of 49 is reported. A franked amount
            // with no credit at all is the case of V46B.
            return FieldPositive(77) &&
                   GetFieldVal(77, true) > static_cast<Extended>(Round(GetFieldVal(76, true) * 0.48L + 0.49L));
          }),
      Row("V46B", 5147, s, "", [] { return FieldPositive(76) && IsNull(77); }),
      Row("V127", 5254, s, "", [] { return AboveHalfOf(78, 75); }),
  };
}

// Most rows come in two sets, fields 146 to 149 with code 1227 and fields 151 to 154 with code
// 1229, so a change to one set usually needs its twin in the other. The trust codes 985 and 986
// and the trust amounts 147 and 152 require each other: a positive amount without a code is
// reported, and so is a code whose amount is at most 0.0049, which includes zero and losses.
CheckTable PartnershipTrustChecks() {
  const int s = kPartnerships;
  // The V35 conditions keep copies of these views after the function has returned. That works
  // because the views point at string literals, which exist for the whole run of the program; a
  // view of a local string would dangle.
  constexpr std::string_view kTrustCodes = "DFHIMPQSTU", kDeductionCodes = "DP";
  return {
      Row("V7", 5107, s, "Item 12 - Distribution from PP income", [] { return OutsideIncomeOrLoss(146); }),
      Row("V7", 5107, s, "Item 12 - Distribution from PP Trust", [] { return OutsideIncomeOrLoss(147); }),
      Row("V7", 5107, s, "Item 12 - Distribution from PP Trust code",
          [] { return OtherFormType() && FieldTextTooLong(985, 1, false); }),
      Row("V7", 5107, s, "Item 12 - PP Landcare expenses", [] { return AboveDollars(148); }),
      Row("V7", 5107, s, "Item 12 - Deduction from PP income distribution", [] { return AboveDollars(149); }),
      Row("V7", 5107, s, "Item 12 - PP - Other deductions relating to distribution type",
          [] { return FieldTextTooLong(1227, 1, false); }),
      Row("V7", 5107, s, "Item 12 - Distribution from non-PP income", [] { return OutsideIncomeOrLoss(151); }),
      Row("V7", 5107, s, "Item 12 - Distribution from NPP Trust", [] { return OutsideIncomeOrLoss(152); }),
      Row("V7", 5107, s, "Item 12 - Distribution from NPP Trust code",
          [] { return OtherFormType() && FieldTextTooLong(986, 1, false); }),
      Row("V7", 5107, s, "Item 12 - NPP Landcare expenses", [] { return AboveDollars(153); }),
      Row("V7", 5107, s, "Item 12 - Deduction from non-PP income distribution", [] { return AboveDollars(154); }),
      Row("V7", 5107, s, "Item 12 - NPP - Other deductions relating to distribution type",
          [] { return FieldTextTooLong(1229, 1, false); }),
      Row("V7", 5107, s, "Item 12 - Share of tax withheld - No ABN quoted", [] { return AboveCents(156); }),
      Row("V7", 5107, s, "Item 12 - Share of franking credit from franked dividends", [] { return AboveCents(158); }),
      Row("V7", 5107, s, "Item 12 - Share of TFN amts ded'd on interest/dividends", [] { return AboveCents(159); }),
      Row("V7", 5107, s, "Item 12 - Share of credit for tax paid by trustee", [] { return AboveCents(160); }),
      Row("V9", 5109, s, "Item 12 - Distribution from PP Trust code",
          [] { return OtherFormType() && HasInvalidCharacters(Shown(985)); }),
      Row("V9", 5109, s, "Item 12 - PP - Other deductions relating to distribution type",
          [] { return HasInvalidCharacters(Shown(1227)); }),
      Row("V9", 5109, s, "Item 12 - Distribution from NPP Trust code",
          [] { return OtherFormType() && HasInvalidCharacters(Shown(986)); }),
      Row("V9", 5109, s, "Item 12 - NPP - Other deductions relating to distribution type",
          [] { return HasInvalidCharacters(Shown(1229)); }),
      Row("V23", 5122, s, "Item 12 - PP Landcare expenses", [] { return HasNonDigit(Shown(148)); }),
      Row("V23", 5122, s, "Item 12 - Deduction from PP income distribution", [] { return HasNonDigit(Shown(149)); }),
      Row("V23", 5122, s, "Item 12 - NPP Landcare expenses", [] { return HasNonDigit(Shown(153)); }),
      Row("V23", 5122, s, "Item 12 - Deduction from non-PP income distribution", [] { return HasNonDigit(Shown(154)); }),
      Row("V35", 5135, s, "12 - PP Trust Code", [=] { return CodeNotOneOf(985, kTrustCodes); }, 15115),
      Row("V35", 5135, s, "12 - PP other deduction code", [=] { return CodeNotOneOf(1227, kDeductionCodes); }, 15143),
      Row("V35", 5135, s, "12 - NPP Trust Code", [=] { return CodeNotOneOf(986, kTrustCodes); }, 15115),
      Row("V35", 5135, s, "12 - NPP other deduction code", [=] { return CodeNotOneOf(1229, kDeductionCodes); }, 15144),
      Row("V38", 5136, s, "Item 12 - Share of tax withheld - No ABN quoted", [] { return InvalidCentsText(Shown(156)); }),
      Row("V38", 5136, s, "Item 12 - Share of imputation credit-franked dividends",
          [] { return InvalidCentsText(Shown(158)); }),
      Row("V38", 5136, s, "Item 12 - Share of TFN credits", [] { return InvalidCentsText(Shown(159)); }),
      Row("V38", 5136, s, "Item 12 - Share of tax paid trustee", [] { return InvalidCentsText(Shown(160)); }),
      Row("V40", 5138, s, "Item 12 - PP Partnership income", [] { return NotWholeNumberText(Shown(146)); }),
      Row("V40", 5138, s, "Item 12 - PP Trust income", [] { return NotWholeNumberText(Shown(147)); }),
      Row("V40", 5138, s, "Item 12 - NPP Partnership income", [] { return NotWholeNumberText(Shown(151)); }),
      Row("V40", 5138, s, "Item 12 - NPP Trust income", [] { return NotWholeNumberText(Shown(152)); }),
      Row("V47A", 5148, s, "",
          [] {
            // One filled income field, 151 or 152, is enough to justify the deductions and credits
            // named here. The reverse is not tested: income without them passes.
            return (FieldPositive(154) || FieldPositive(153) || FieldPositive(158) || FieldPositive(159)) &&
                   IsNull(151) && IsNull(152);
          }),
      Row("V47B", 5149, s, "",
          [] { return FieldPositive(156) && IsNull(146) && IsNull(147) && IsNull(151) && IsNull(152); }),
      Row("V97A", 5218, s, "", [] { return OtherFormType() && FieldPositive(152) && IsNull(986); }),
      Row("V97B", 5219, s, "", [] { return OtherFormType() && IsNotNull(986) && Value(152) <= 0.0049L; }),
      Row("V234B", 5376, s, "",
          [] { return FieldHasEnteredValue(167) && IsNull(163) && IsNull(146) && IsNull(147); }),
      Row("V266", 5401, s, "", [] { return (FieldPositive(149) || FieldPositive(148)) && IsNull(146) && IsNull(147); }),
      Row("V89A", 5204, s, "", [] { return OtherFormType() && FieldPositive(147) && IsNull(985); }),
      Row("V89B", 5205, s, "", [] { return OtherFormType() && IsNotNull(985) && Value(147) <= 0.0049L; }),
      Row("V311", 5460, s, "", [] { return SumFields({147, 152, 169, 187, 189, 190, 2006}) < 0; }),
      Row("V1687", 6572, s, "", [] { return FieldNegativeOrZeroMarker(149) && IsNotNull(1227); }),
      Row("V1688", 6573, s, "", [] { return FieldNegativeOrZeroMarker(154) && IsNotNull(1229); }),
      MakeRuleCheckRow("V1896", s, 0, 333372),
      MakeCheckRow("V9999", 5026, 0, s, 0, "", [] { return !PartnershipWorkIncomeComplete(GetFieldLst(894), 15); }, 291),
  };
}

// The V1383, V1391 and V1397 pairs examine a tax field against its income from both ends: A
// reports tax above half of the income, B reports positive income with no tax. For an income of
// 1000, a tax of 600 meets A, a tax of 0 meets B and a tax of 300 meets neither. B treats up to
// half a cent as no tax.
CheckTable PersonalServicesChecks() {
  const int s = kPsi;
  return {
      Row("V7", 5107, s, "Item 13 - PSI tax withheld - voluntary agreement", [] { return AboveCents(388); }),
      Row("V7", 5107, s, "Item 13 - PSI tax withheld - no ABN quoted", [] { return AboveCents(389); }),
      Row("V7", 5107, s, "Item 13 - PSI tax withheld - other", [] { return AboveCents(390); }),
      Row("V7", 5107, s, "Item 13 - Net PSI", [] { return OutsideIncomeOrLoss(387); }),
      Row("V38", 5136, s, "Item 13 - PSI tax withheld - voluntary agreement", [] { return InvalidCentsText(Shown(388)); }),
      Row("V38", 5136, s, "Item 13 - PSI tax withheld - no ABN quoted", [] { return InvalidCentsText(Shown(389)); }),
      Row("V38", 5136, s, "Item 13 - PSI tax withheld - other", [] { return InvalidCentsText(Shown(390)); }),
      Row("V40", 5138, s, "Item 13 - Net PSI", [] { return NotWholeNumberText(Shown(387)); }),
      Row("V1383A", 6145, s, "", [] { return AboveHalfOf(389, 157); }),
      Row("V1383B", 6146, s, "", [] { return NoTaxWithheld(157, 389); }),
      Row("V1391A", 6151, s, "", [] { return AboveHalfOf(388, 131); }),
      Row("V1391B", 6152, s, "", [] { return NoTaxWithheld(131, 388); }),
      Row("V1397A", 6158, s, "", [] { return AboveHalfOf(390, 261); }),
      Row("V1397B", 6159, s, "", [] { return NoTaxWithheld(261, 390); }),
      MakeRuleCheckRow("V1691", s, 0, 99169100),
      MakeRuleCheckRow("V1802", s, 0, 99180200),
      MakeCheckRow("V1894", 6809, 0, s, 0, "",
                   [] {
                     // A single positive amount among the four is enough, but both boxes must be
                     // unticked; ticking either 2020 or 2008 satisfies the check. V1895 below
                     // starts from the opposite side, with 2020 ticked and both 1335 and 1336
                     // empty.
                     return (FieldPositive(2003) || FieldPositive(350) || FieldPositive(1236) || FieldPositive(1237)) &&
                            FieldNotChecked(2020) && FieldNotChecked(2008);
                   },
                   4999909),
      MakeCheckRow("V1895", 6810, 0, s, 0, "", [] { return FieldChecked(2020) && IsNull(1335) && IsNull(1336); },
                   4999910),
  };
}

}  // namespace investmentincomechecks_cpp

void CheckInvestmentAndPersonalServicesIncome() {
  using namespace investmentincomechecks_cpp;
  // Built on the first call and reused afterwards. This is possible because the rows hold
  // conditions and not results: field numbers are fixed at build time, field values are read when
  // the conditions run. A value read while building would stay frozen for later returns.
  static const CheckTable interest = InterestChecks(), dividends = DividendChecks(),
                          partnerships = PartnershipTrustChecks(), psi = PersonalServicesChecks();
  // The tables run in item order, so moving a call moves its item's checks within the pass.
  RunCheckTable(interest);
  RunCheckTable(dividends);
  RunCheckTable(partnerships);
  RunCheckTable(psi);
}

}  // namespace ovix
