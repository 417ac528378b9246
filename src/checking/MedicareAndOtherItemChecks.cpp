// The fifth section of the error pass: the Medicare levy items M1 (reduction or
// exemption) and M2 (surcharge), the other items A1 (under 18), A2 (part-year tax-free
// threshold) and A3 (family trust distribution tax), the spouse's incomes and the dates
// of the spouse period, and item C1 (credit for interest on early payments).
#include <string>

#include "checking/CheckTable.h"
#include "checking/ErrorPass.h"
#include "checking/TextChecks.h"
#include "platform/Clock.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/IncomeYear.h"
#include "store/Utilities.h"

namespace ovix {
namespace medicareandotheritemchecks_cpp {

// Two screen numbers for each item; the table functions pass them together to MakeCheckRow, as the
// screen and the other screen of a row. A new item needs both.
constexpr int kM1 = 7401, kM1Other = 5901;
constexpr int kM2 = 7501, kM2Other = 6001;
constexpr int kA1 = 7001, kA1Other = 5501;
constexpr int kA2 = 7101, kA2Other = 5601;
constexpr int kA3 = 7201, kA3Other = 5701;
constexpr int kSpouse = 7701, kSpouseOther = 103;
constexpr int kC1 = 6901, kC1Other = 5401;

Extended Value(int f) { return GetFieldVal(f); }
long long N(int f) { return GetFieldInt(f); }
bool Filled(int f) { return IsNotNull(f); }
bool Empty(int f) { return IsNull(f); }
// An empty field passes, so an item left blank is not reported for its characters. Rows that
// demand an entry test for emptiness themselves.
bool NotAllDigits(int f) { return Filled(f) && !IsAllDigits(FieldAsText(f)); }
bool NotWholeDollars(int f) { return HasNonDigit(FieldAsText(f)); }
bool ValidDate(int f) { return !InvalidDateText(GetFieldStr(f)); }
// The field is filled and its first character is none of `letters`.
bool FirstLetterNotOneOf(int f, const std::string& letters) {
  // The test for a filled field guards the lookup, so an empty code passes. Further characters are
  // ignored here; the V7 rows look at the length.
  return Filled(f) && letters.find(FieldFirstChar(f)) == std::string::npos;
}

// V100 adds the two day counts, which may each look right alone: 200 and 165 days make 365 and
// pass, 200 and 166 are reported. The 1000 limits of the V7 rows concern the width of the entry,
// not the length of the year.
CheckTable MedicareChecks() {
  const int s = kM1, o = kM1Other;
  return {
      MakeCheckRow("V7", 5107, 0, s, o, "M1 - no. of dependents children", [] { return N(113) >= 100; }),
      MakeCheckRow("V7", 5107, 0, s, o, "M1 - no. of days full exemption", [] { return N(114) >= 1000; }),
      MakeCheckRow("V7", 5107, 0, s, o, "M1 - action code", [] { return FieldTextTooLong(115, 1, false); }),
      MakeCheckRow("V7", 5107, 0, s, o, "M1 - no. of days half exemption", [] { return N(116) >= 1000; }),
      MakeCheckRow("V9", 5109, 0, s, o, "M1 - action code", [] { return HasInvalidCharacters(GetFieldStr(115)); }),
      MakeCheckRow("V35", 5135, 15328, s, o, "M1 - Action Code", [] { return FirstLetterNotOneOf(115, "C"); }),
      MakeCheckRow("V44", 5143, 0, s, o, "M1 - no. of dependents children", [] { return NotAllDigits(113); }),
      MakeCheckRow("V44", 5143, 0, s, o, "M1 - no. of days full exemption", [] { return NotAllDigits(114); }),
      MakeCheckRow("V44", 5143, 0, s, o, "M1 - no. of days half exemption", [] { return NotAllDigits(116); }),
      MakeCheckRow("V100", 5222, 0, s, o, "", [] { return N(114) + N(116) > 365; }),
      MakeCheckRow("V191", 5334, 0, s, o, "",
                   [] {
                     // The whole combination must hold for a report. The bounds on field 96 are
                     // exclusive: in whole dollars 16740 to 36282 qualify, and 16739 and 36283 do
                     // not. For field 99, 1655 itself does not qualify. Day counts above 365 are
                     // left to V100.
                     return Filled(114) && N(114) <= 365 && Value(99) > 1655 && Empty(103) && Empty(67) &&
                            Value(96) > 16739 && Value(96) < 36283 && N(113) <= 0;
                   }),
      MakeCheckRow("V372", 5536, 0, s, o, "", [] { return Filled(115) && FieldNegativeOrZeroMarker(114); }),
  };
}

CheckTable SurchargeChecks() {
  const int s = kM2, o = kM2Other;
  // For the days in field 117 the V35 row lets 0 through and reports -1 or 366. V117G is stricter
  // once box 120 is ticked: a filled day count must then be exactly 365, while an empty one
  // passes.
  return {
      MakeCheckRow("V7", 5107, 0, s, o, "M2 - no. of days not liable", [] { return N(117) >= 1000; }),
      MakeCheckRow("V7", 5107, 0, s, o, "M2 - no. of dependent children", [] { return N(118) >= 100; }),
      MakeCheckRow("V17", 5116, 0, s, o, "M2 - private health cover",
                   [] { return FieldNotChecked(119) && FieldNotChecked(120); }),
      MakeCheckRow("V35", 5135, 15329, s, o, "M2 - Days", [] { return N(117) != 0 && (N(117) < 1 || N(117) > 365); }),
      MakeCheckRow("V44", 5143, 0, s, o, "M2 - no. of days not liable", [] { return NotAllDigits(117); }),
      MakeCheckRow("V44", 5143, 0, s, o, "M2 - no. of dependent children", [] { return NotAllDigits(118); }),
      MakeCheckRow("V117E", 5241, 0, s, o, "",
                   [] {
                     // Two separate cases share this message: box 119 ticked without a day count,
                     // and neither box ticked. The second case also meets the V17 row above.
                     return (FieldChecked(119) && Empty(117)) || (FieldNotChecked(119) && FieldNotChecked(120));
                   }),
      MakeCheckRow("V117G", 5243, 0, s, o, "", [] { return FieldChecked(120) && Filled(117) && N(117) != 365; }),
  };
}

// Born after 30 June 1989: under 18 at the end of the year.
bool BornUnder18() { return GetFieldDate(27, 0) > dates::TryStrToDate(Under18CutoffDateText()).value_or(0); }

// V148A and V148B make the amount 121 and its code 122 depend on each other. For the months in
// field 123 a typed 0 is reported, unlike the days in field 117, because this range test starts
// from a filled field: 1 and 12 pass, 0 and 13 do not.
CheckTable OtherItemChecks() {
  return {
      MakeCheckRow("V7", 5107, 0, kA1, kA1Other, "A1 - Excepted net income", [] { return Value(121) > 99999999; }),
      MakeCheckRow("V7", 5107, 0, kA1, kA1Other, "A1 - Excepted net income action code",
                   [] { return FieldTextTooLong(122, 1, false); }),
      MakeCheckRow("V9", 5109, 0, kA1, kA1Other, "A1 - Excepted net income action code",
                   [] { return HasInvalidCharacters(GetFieldStr(122)); }),
      MakeCheckRow("V23", 5122, 0, kA1, kA1Other, "A1 - Excepted net income", [] { return NotWholeDollars(121); }),
      MakeCheckRow("V35", 5135, 15324, kA1, kA1Other, "A1 - Action Code", [] { return FirstLetterNotOneOf(122, "AMN"); }),
      MakeCheckRow("V148A", 5280, 0, kA1, kA1Other, "", [] { return FieldPositive(121) && Empty(122); }),
      MakeCheckRow("V148B", 5281, 0, kA1, kA1Other, "", [] { return Filled(122) && Empty(121); }),
      MakeCheckRow("V180", 5318, 0, kA1, kA1Other, "", [] { return BornUnder18() && Empty(121); }),
      MakeCheckRow("V7", 5107, 0, kA2, kA2Other, "A2 - no. of months", [] { return N(123) >= 100; }),
      MakeCheckRow("V7", 5107, 0, kA2, kA2Other, "A2 - Income during period as student",
                   [] { return Value(125) > 99999999; }),
      MakeCheckRow("V23", 5122, 0, kA2, kA2Other, "A2 - Income during period as student",
                   [] { return NotWholeDollars(125); }),
      MakeCheckRow("V35", 5135, 15325, kA2, kA2Other, "A2 - Action Code",
                   [] { return Filled(123) && (N(123) < 1 || N(123) > 12); }),
      MakeCheckRow("V44", 5143, 0, kA2, kA2Other, "A2 - no. of months", [] { return NotAllDigits(123); }),
      MakeCheckRow("V7", 5107, 0, kA3, kA3Other, "A3 - Family trust distribution tax",
                   [] { return Value(107) > 99999999; }),
      MakeCheckRow("V23", 5122, 0, kA3, kA3Other, "A3 - Family trust distribution tax",
                   [] { return NotWholeDollars(107); }),
  };
}

CheckTable SpouseChecks() {
  constexpr std::pair<int, const char*> kAmounts[] = {
      {270, "Spouse's taxable income"},
      {809, "Spouse's section 98 income"},
      {810, "Spouse's amount on which FTD tax has been paid"},
      {808, "Spouse's total reportable fringe benefits amount"},
      {271, "Spouse's amount of benefits"},
      {272, "Spouse's Exempt pension income"},
      {273, "Spouse's Seperate Net Income"},
  };
  const int s = kSpouse, o = kSpouseOther;
  CheckTable t;
  // Two loops over the same list, so that the size rows of the seven amounts come before their
  // character rows. Merging them would change the order in which the checks run.
  for (const auto& [f, label] : kAmounts) {
    // The initialiser in the capture makes a plain int copy of the structured binding, which could
    // not be captured by its bare name before C++20. The copy also lets the condition outlive the
    // loop.
    t.push_back(MakeCheckRow("V7", 5107, 0, s, o, label, [f = f] { return Value(f) > 99999999; }));
  }
  for (const auto& [f, label] : kAmounts) {
    t.push_back(MakeCheckRow("V23", 5122, 0, s, o, label, [f = f] { return NotWholeDollars(f); }));
  }
  const auto filledSpouseDetail = [] {
    for (int f : {265, 268, 269, 270, 271}) {
      if (Filled(f)) return true;
    }
    return false;
  };
  // The helper is captured by value because the condition runs long after this function has
  // returned. One filled spouse detail is enough to ask for field 266 or 267, and either of the
  // two satisfies it.
  t.push_back(MakeCheckRow("V153W", 5289, 0, s, o, "",
                           [filledSpouseDetail] { return filledSpouseDetail() && Empty(266) && Empty(267); }));
  // Both ends must match: a period that covers the whole tax year is reported, one that starts a
  // day later is not.
  t.push_back(MakeCheckRow("V193", 5336, 0, s, o, "", [] {
    return GetFieldDate(268, 0) == StartTaxYearDate() && GetFieldDate(269, 0) == EndTaxYearDate();
  }));
  // Comparing the two results with != reports the case where exactly one of the dates is valid.
  // Two valid dates pass, and so do two invalid ones.
  t.push_back(MakeCheckRow("V270", 5412, 0, s, o, "", [] { return ValidDate(268) != ValidDate(269); }));
  // Validity is tested first, so the comparison uses a real date. Today itself passes and tomorrow
  // is reported, which makes the result depend on the day the check runs.
  t.push_back(MakeCheckRow("V312", 5461, 0, s, o, "",
                           [] { return ValidDate(265) && GetFieldDate(265, 0) > platform::Today(); }));
  return t;
}

CheckTable EarlyPaymentInterestChecks() {
  // The smallest accepted claim in V70 is fifty cents: 0.49 is reported and 0.50 passes. An empty
  // field is not a claim of zero and passes.
  return {
      MakeCheckRow("V7", 5107, 0, kC1, kC1Other, "Item C1 amount", [] { return Value(226) > 99999999.99L; }),
      MakeCheckRow("V38", 5136, 0, kC1, kC1Other, "Item C1 amount", [] { return InvalidCentsText(FieldAsText(226)); }),
      MakeCheckRow("V70", 5187, 0, kC1, kC1Other, "", [] { return Filled(226) && Value(226) < 0.5L; }),
  };
}

const CheckTable& Section() {
  static const CheckTable table = [] {
    CheckTable t;
    // The order in this list is the order of the section's checks. The temporary tables live until
    // the loop ends, and their rows are copied into the one table that is kept for later runs.
    for (const CheckTable& part :
         {MedicareChecks(), SurchargeChecks(), OtherItemChecks(), SpouseChecks(), EarlyPaymentInterestChecks()}) {
      t.insert(t.end(), part.begin(), part.end());
    }
    return t;
  }();
  return table;
}

}  // namespace medicareandotheritemchecks_cpp

void CheckMedicareAndOtherItems() { RunCheckTable(medicareandotheritemchecks_cpp::Section()); }

}  // namespace ovix
