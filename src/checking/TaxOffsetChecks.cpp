// The fourth section of the error pass: the tax offset items T1 to T15 (amount limits,
// action and veteran codes, the limits of the dependant offset), the health fund table of
// items T5 and M2, the days of an ongoing baby bonus claim, the spouse's tax file number
// of the family details, the entrepreneurs' rules and the total of the tax offsets.
#include <cmath>
#include <string>
#include <vector>

#include "checking/CheckMessages.h"
#include "checking/CheckTable.h"
#include "checking/ErrorPass.h"
#include "checking/TextChecks.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"
#include "store/Utilities.h"
#include "store/Worksheets.h"

namespace ovix {
namespace taxoffsetchecks_cpp {

Extended Value(int f) { return GetFieldVal(f); }
Extended Flagged(int f) { return GetFieldVal(f, true); }
bool Filled(int f) { return IsNotNull(f); }
bool Empty(int f) { return IsNull(f); }
// Looks at the display text, so a decimal point or minus sign counts too: "12.50" is reported,
// "12" and an empty text are not.
bool NotDigits(int f) { return HasNonDigit(FieldAsText(f)); }
bool InvalidText(int f) { return HasInvalidCharacters(GetFieldStr(f)); }
bool LongerThanOne(int f) { return FieldTextTooLong(f, 1, false); }
// A code that is there and does not begin with one of the letters.
bool BadCode(int f, const char* letters) {
  // An empty code passes. Just the first character is looked at; extra characters are left to the
  // V7 rows that use LongerThanOne.
  return Filled(f) && std::string(letters).find(FieldFirstChar(f)) == std::string::npos;
}

// The label is plain text fixed when the table is built. A label that must show current amounts
// has to replace makeLabel afterwards, as the V99 row does.
CheckRow Row(const char* code, int resId, int altResId, int screen, int other, std::string label,
             std::function<bool()> condition, int helpContext = 0) {
  return MakeCheckRow(code, resId, altResId, screen, other, std::move(label), std::move(condition), helpContext);
}
CheckRow RuleRow(const char* rule, int screen, int helpContext) { return MakeRuleCheckRow(rule, screen, 0, helpContext); }

// An item's amount above its limit, and not whole dollars.
void AppendAmount(CheckTable& t, int field, Extended limit, int screen, int other, const std::string& label) {
  // The limit itself passes: with 9999, a whole amount is first reported at 10000. Both lambdas
  // copy what they need because they run after this function has returned.
  t.push_back(Row("V7", 5107, 0, screen, other, label, [field, limit] { return Value(field) > limit; }));
  t.push_back(Row("V23", 5122, 0, screen, other, label, [field] { return NotDigits(field); }));
}

// The most a T1 amount may be with a child-housekeeper's or spouse's income S above 282.
Extended DependantLimit(Extended s) { return std::ceil(MaxDependantOffsetAmount() - (s - 282) * 0.25L); }

// For T1, the income S is fields 97 and 273 together. With code H and S above 282, V96A lowers the
// allowed amount by a quarter of the excess: S = 1282 takes 250 off the maximum. Without a code,
// 1655 is the most allowed. V136C tests that at any income and V96B just up to 282, so 1700 with
// no code and S = 200 gives both messages.
CheckTable DependantAndSeniorChecks() {
  const int t1 = 5501, t1o = 4301, t2 = 5601, t2o = 4401, t3 = 5301, t3o = 4501;
  // Copied into the V96 conditions, which call it when they run, so the sum follows the fields as
  // they stand then.
  const auto income = [] { return SumFields({97, 273}); };
  return {
      Row("V7", 5107, 0, t1, t1o, "T1 tax offset amount", [] { return Value(99) > 9999; }),
      Row("V7", 5107, 0, t1, t1o, "T1 tax offset code", [] { return LongerThanOne(100); }),
      Row("V7", 5107, 0, t1, t1o, "T1 child housekeeper SNI", [] { return Value(97) > 99999999; }),
      Row("V9", 5109, 0, t1, t1o, "T1 tax offset code", [] { return InvalidText(100); }),
      Row("V23", 5122, 0, t1, t1o, "T1 tax offset amount", [] { return NotDigits(99); }),
      Row("V23", 5122, 0, t1, t1o, "T1 child housekeeper SNI", [] { return NotDigits(97); }),
      Row("V35", 5135, 15304, t1, t1o, "T1 - Amount",
          [] { return Filled(99) && (Value(99) < 1 || Value(99) > MaxDependantOffsetAmount()); }),
      Row("V35", 5135, 0, t1, t1o, "T1 - Action Code", [] { return BadCode(100, "CH"); }),
      Row("V96A", 5216, 0, t1, t1o, "",
          [income] { return FieldFirstChar(100) == 'H' && income() > 282 && Flagged(99) > DependantLimit(income()); }),
      Row("V96B", 5217, 0, t1, t1o, "", [income] { return Empty(100) && income() <= 282 && Flagged(99) > 1655; }),
      Row("V108A", 5232, 0, t1, t1o, "",
          [] {
            // A positive amount with any code but H, or with none, needs field 273 filled and at
            // least one of 266 and 267 ticked.
            return FieldPositive(99) && FieldFirstChar(100) != 'H' &&
                   (Empty(273) || (FieldNotChecked(266) && FieldNotChecked(267)));
          }),
      Row("V136C", 5262, 0, t1, t1o, "", [] { return Flagged(99) > 1655 && Empty(100); }),
      Row("V171", 5305, 0, t1, t1o, "", [] { return Filled(100) && FieldNegativeOrZeroMarker(99); }),

      Row("V7", 5107, 0, t2, t2o, "T2 offset code", [] { return LongerThanOne(103); }),
      Row("V9", 5109, 0, t2, t2o, "T2 offset code", [] { return InvalidText(103); }),
      Row("V9", 5109, 0, t2, t2o, "T2 Senior Australians - Veteran Code", [] { return InvalidText(1311); }),
      Row("V30", 5129, 0, t2, t2o, "",
          [] { return std::string("BCDE").find(FieldFirstChar(103)) != std::string::npos && Empty(270); }),
      Row("V35", 5135, 15312, t2, t2o, "T2 - Action Code", [] { return BadCode(103, "ABCDE"); }),
      Row("V35", 5135, 0, t2, t2o, "T2 Senior Australians - Veteran Code", [] { return BadCode(1311, "VWX"); }),
      Row("V1674", 6555, 0, t2, t2o, "",
          [] {
            const char c = FieldFirstChar(1311);
            // Codes W and X need all three of 270, 271 and 272; one empty field is enough to fire.
            // Code V needs none of them here.
            return (c == 'W' || c == 'X') && (Empty(270) || Empty(271) || Empty(272));
          }),
      Row("V1901", 6802, 0, t2, t2o, "", [] { return Filled(1311) && Empty(103); }, 4999905),

      Row("V7", 5107, 0, t3, t3o, "T3 offset code", [] { return LongerThanOne(68); }),
      Row("V7", 5107, 0, t3, t3o, "T3 Pensioners - Veteran Code", [] { return LongerThanOne(2312); }),
      Row("V35", 5135, 0, t3, t3o, "T3 Pensioners - Veteran Code", [] { return BadCode(2312, "VWX"); }),
      Row("V9", 5109, 0, t3, t3o, "T3 offset code", [] { return InvalidText(68); }),
      Row("V35", 5135, 0, t3, t3o, "T3 offset code", [] { return BadCode(68, "AIJKLMPQRS"); }),
      Row("V1902", 6804, 0, t3, t3o, "", [] { return Value(67) > 0.01L && Empty(103) && Empty(68); }, 4999903),
      Row("V1903", 6805, 0, t3, t3o, "", [] { return Filled(68) && Flagged(67) <= 0.01L; }, 4999904),
  };
}

// V287 caps the T4 offset at 15 per cent of field 71 less field 92, rounded to whole dollars:
// 10000 less 4000 allows 900, and 901 fires. V414 wants 910, 911 and 912 all filled once T5 has a
// positive amount. The spouse rows V20 and V35 apply when 2076 is filled and 2074 ticked.
CheckTable PensionAndHealthInsuranceChecks() {
  const int t4 = 5701, t4o = 4501, t5 = 5801, t5o = 4601, family = 2801;
  return {
      Row("V7", 5107, 0, t4, t4o, "T4 tax offset amount", [] { return Value(109) > 99999; }),
      Row("V23", 5122, 0, t4, t4o, "T4 super contributions", [] { return NotDigits(109); }),
      Row("V287", 5432, 0, t4, t4o, "",
          [] { return Value(109) > static_cast<Extended>(Round((Value(71) - Value(92)) * 0.15L)); }),
      Row("V7", 5107, 0, t5, t5o, "T5 tax offset amount", [] { return Value(106) > 9999; }),
      Row("V23", 5122, 0, t5, t5o, "T5 tax offset amount", [] { return NotDigits(106); }),
      Row("V414", 5597, 0, t5, t5o, "", [] { return FieldPositive(106) && (Empty(910) || Empty(911) || Empty(912)); }),

      Row("V20", 5119, 0, family, 0, "ILY - Spouse Tax File Number",
          [] { return Filled(2076) && FieldChecked(2074) && !IsValidTFN(GetFieldStr(2075)); }),
      Row("V35", 5135, 0, family, 0, "ILX - Invalid code provided",
          [] { return Filled(2076) && HadSpouseAtEndOfYear() && FieldChecked(2074) && FieldChecked(2077); }),
      RuleRow("V1999", family, 399),
      RuleRow("V2000", family, 389),
      RuleRow("V2001", family, 390),
      RuleRow("V2002", family, 400),
      RuleRow("V2003", family, 397),
      Row("V9999", 5023, 0, 230, 0, "",
          [] {
            // A spouse's number in 2075 with 2074 ticked needs 250 or 251 ticked as well.
            return FieldNotChecked(250) && FieldNotChecked(251) && FieldChecked(2074) && !GetFieldStr(2075).empty();
          },
          580),
  };
}

// One row of the health fund table (list 973, 5 cells: fund, member number, cover, the
// fund's name for "OTH", and the item the row comes from).
struct HealthFundRow {
  // Members stand in the order of the list's cells, because CheckHealthFundTable fills them by
  // position. The cells are kept untrimmed.
  std::string id, member, cover, name, item;
};

// Built anew for each row of the table. The conditions capture copies of the row and its trimmed
// cells, since the caller's row may be gone when they run; labelled holds references, which is
// enough because it is called just while the table is built.
CheckTable HealthFundRowChecks(const HealthFundRow& r) {
  const int screen = r.item == "T5" ? 5801 : MedicareSurchargeScreenId();
  const std::string p = r.item;
  // The trimmed copies serve the lengths, the labels and the count of filled cells. The character
  // checks, V117F and V334 read the cells as they were entered.
  const std::string id = Trim(r.id), member = Trim(r.member), cover = Trim(r.cover);
  const auto labelled = [&](const char* what, const std::string& value) { return p + what + value; };
  // Adds up three truth values, so V117I fires on 1 or 2. A wholly empty row counts 0 and escapes
  // V117I, but its missing cover and fund still give V35 and V334.
  const int filled = !id.empty() + !member.empty() + !cover.empty();
  // An empty cell gives a blank, so there is no reading past its end. The cell is untrimmed, so a
  // cover with a blank in front fails V35.
  const char first = r.cover.empty() ? ' ' : r.cover[0];
  return {
      Row("V7", 5107, 0, screen, 0, labelled(" - Health fund ID - ", id), [id] { return id.size() > 3; }),
      Row("V7", 5107, 0, screen, 0, labelled(" - Health fund member number - ", member),
          [member] { return member.size() > 15; }),
      Row("V7", 5107, 0, screen, 0, labelled(" - Health fund cover type - ", cover), [cover] { return cover.size() > 1; }),
      Row("V9", 5109, 0, screen, 0, labelled(" - Health fund ID - ", id), [r] { return HasInvalidCharacters(r.id); }),
      Row("V9", 5109, 0, screen, 0, labelled(" - Health fund member number - ", member),
          [r] { return HasInvalidCharacters(r.member); }),
      Row("V9", 5109, 0, screen, 0, labelled(" - Health fund cover type - ", cover),
          [r] { return HasInvalidCharacters(r.cover); }),
      Row("V35", 5135, 15373, screen, 0, p + " - Health Insurance Type",
          [cover, first] { return cover.empty() || (first != 'A' && first != 'C' && first != 'H'); }),
      Row("V117F", 5242, 0, screen, 0, p, [r] { return FieldChecked(120) && r.member.empty(); }),
      Row("V117I", 5244, 0, screen, 0, p, [filled] { return filled > 0 && filled < 3; }),
      Row("V117J", 5245, 0, screen, 0, p, [r] { return r.id == "OTH" && Trim(r.name).empty(); }),
      Row("V334", 5493, 0, screen, 0, p, [r] { return !IsHealthFundId(r.id); }),
  };
}

// The rows of the table, each checked in turn; whether any cover includes hospital.
void CheckHealthFundTable() {
  // Set by any row whose cover starts with C or H; a cover of A does not count.
  bool hospital = false;
  if (const StringList* table = GetFieldLst(973)) {
    // Steps five cells at a time and needs a full group: 12 cells give the rows at 0 and 5, and
    // the last two cells are passed over.
    for (std::size_t at = 0; at + 5 <= table->size(); at += 5) {
      const HealthFundRow row{(*table)[at], (*table)[at + 1], (*table)[at + 2], (*table)[at + 3], (*table)[at + 4]};
      RunCheckTable(HealthFundRowChecks(row));
      if (!row.cover.empty() && (row.cover[0] == 'C' || row.cover[0] == 'H')) hospital = true;
    }
  }
  // Run once after the loop, as it judges the table as a whole. With no table hospital is still
  // false, so a ticked field 120 gives the message.
  RunCheckTable({Row("V350", 5515, 0, 7501, 0, "", [hospital] { return FieldChecked(120) && !hospital; })});
}

// Limits overlap on purpose of the separate codes: 400 days gives V35 alone, 1000 days gives V7
// and V35. In T8 the same happens to field 219 above 540 and above 999. V183A and V183B make
// fields 218 and 219 go together, each firing when its own field is positive and the other is not.
CheckTable OtherItemChecks() {
  const int bb = 5901, bbo = 4621;
  CheckTable t = {
      Row("V7", 5107, 0, bb, bbo, "GZA - Number of eligible days - Ongoing BB claim", [] { return Value(1433) > 999; }),
      Row("V35", 5135, 0, bb, bbo, "GZA - Number of eligible days must be between 1 and Max days of the year",
          [] { return Filled(1433) && (Value(1433) < 1 || Value(1433) > 365); }),
      Row("V1724", 6608, 0, bb, bbo, "", [] { return Filled(1433) && Value(1433) < 1; }),
      Row("V1725", 6609, 0, bb, bbo, "", [] { return Filled(1433) && WorksheetHasRows(18); }),
      Row("V1726", 6610, 0, bb, bbo, "", [] { return Empty(1433) && Filled(1434); }),
      Row("V1731", 6615, 0, bb, bbo, "", [] { return Filled(1433) && FieldChecked(3) && Empty(123); }),

      Row("V7", 5107, 0, 6101, 4701, "Item T8 - Contributions paid", [] { return Value(219) > 999; }),
      Row("V7", 5107, 0, 6101, 4701, "Item T8 - Tax offset amount", [] { return Value(218) > 999999; }),
      Row("V23", 5122, 0, 6101, 4701, "Item T8 - Contributions paid", [] { return NotDigits(219); }),
      Row("V23", 5122, 0, 6101, 4701, "Item T8 - Tax offset amount", [] { return NotDigits(218); }),
      Row("V35", 5135, 15321, 6101, 4701, "T8 - Amount",
          [] { return Filled(219) && (Value(219) < 1 || Value(219) > 540); }),
      Row("V183A", 5325, 0, 6101, 4701, "", [] { return FieldPositive(218) && FieldNegativeOrZeroMarker(219); }),
      Row("V183B", 5326, 0, 6101, 4701, "", [] { return FieldPositive(219) && FieldNegativeOrZeroMarker(218); }),
  };
  AppendAmount(t, 220, 9999, 6201, 4801, "Item T9 - Tax offset amount");
  AppendAmount(t, 221, 99999, 6301, 4901, "Item T10 - Tax offset amount");
  AppendAmount(t, 222, 9999, 6401, 5001, "Item T11 - Tax offset amount");
  const std::string landcare = "Item T12 - B/fwd Landcare and water facility tax offset amount";
  // V7 and the V35 row below test the same field: an amount from 13101 to 99999 gives V35 alone, a
  // higher one both.
  t.push_back(Row("V7", 5107, 0, 6501, 5101, landcare, [] { return Value(955) > 99999; }));
  t.push_back(Row("V9", 5109, 0, 6501, 5101, "Item T12 - Water facility tax offset code", [] { return InvalidText(884); }));
  t.push_back(Row("V23", 5122, 0, 6501, 5101, landcare, [] { return NotDigits(955); }));
  t.push_back(Row("V35", 5135, 15367, 6501, 5101, "T12 - Label T - Amount",
                  [] { return Filled(955) && (Value(955) < 1 || Value(955) > 13100); }));
  return t;
}

// The rule rows carry no condition here; MakeRuleCheckRow gets the rule's code, and this function
// adds the screen to open and the help context.
CheckTable EntrepreneursChecks() {
  CheckTable t = {RuleRow("V1972", 6510, 541)};
  const std::pair<const char*, int> rules[] = {{"V1988", 462}, {"V1989", 463}, {"V1990", 464}, {"V1991", 426},
                                               {"V1992", 465}, {"V1993", 469}, {"V1994", 470}, {"V1996", 431},
                                               {"V1997", 432}, {"V1998", 471}, {"V2038", 433}};
  // These rules share screen 6551 and differ in code and help context, so another one for that
  // screen needs just a new pair.
  for (const auto& [rule, help] : rules) t.push_back(RuleRow(rule, 6551, help));
  t.push_back(RuleRow("V2064", 230, 477));
  CheckRow familyTrust = RuleRow("V2069A", 230, 484);
  // RuleRow has no parameter for the message, so it is set on the finished row before the row is
  // copied into the table.
  familyTrust.resId = 6836;
  t.push_back(familyTrust);
  t.push_back(Row("V9999", 5022, 0, 6551, 0, "", [] { return FieldChecked(2124); }, 622));
  return t;
}

// The total of the offsets against the items it adds up: the amounts that are filled,
// entered zeros read as 0; a total below a dollar counts as none.
Extended ItemsOffsetTotal() {
  Extended sum = 0;
  // T8 enters through field 219, not 218. An offset that is counted in field 112 but not listed
  // here makes V99 fire.
  for (int f : {99, 109, 106, 219, 220, 221, 222, 955, 223}) {
    if (Filled(f)) sum += Flagged(f);
  }
  return sum;
}
Extended TotalTaxOffsets() {
  const Extended total = Filled(112) ? Flagged(112) : 0;
  // A total of 0.50 becomes 0 and so agrees with items that are all empty; 1.00 is kept.
  return total > 0 && total < 1 ? 0 : total;
}

CheckTable OtherOffsetsAndTotalChecks() {
  const int t15 = 6601, t15o = 5201, sum = 6701, sumo = 4201;
  // Both sides are rounded to whole cents, so tiny fractions from the additions do not count:
  // 1200.00 against 1200.01 compares 120000 with 120001 and fires.
  CheckRow total = Row("V99", 5221, 0, sum, sumo, "",
                       [] { return Round(TotalTaxOffsets() * 100) != Round(ItemsOffsetTotal() * 100); });
  // Replaces the empty label with one that works out both totals when the message is made.
  total.makeLabel = [] { return Format("Total = %f   Items = %f", {TotalTaxOffsets(), ItemsOffsetTotal()}); };
  return {
      Row("V7", 5107, 0, t15, t15o, "Item T15 - Tax offset amount", [] { return Value(223) > 99999; }),
      Row("V7", 5107, 0, t15, t15o, "Item T15 - Tax offset code", [] { return LongerThanOne(224); }),
      Row("V9", 5109, 0, t15, t15o, "Item T15 - Tax offset code", [] { return InvalidText(224); }),
      Row("V23", 5122, 0, t15, t15o, "Item T15 - Tax offset amount", [] { return NotDigits(223); }),
      Row("V35", 5135, 15323, t15, t15o, "T15 - Action Code", [] { return BadCode(224, "HI"); }),
      Row("V151", 5286, 0, t15, t15o, "", [] { return Filled(224) && FieldNegativeOrZeroMarker(223); }),
      total,
      Row("V7", 5107, 0, sum, sumo, "Total tax offsets", [] { return Value(112) > 999999; }),
      Row("V17", 5116, 0, sum, sumo, "Total tax offsets", [] { return Trim(FieldAsText(112)).empty(); }),
      Row("V23", 5122, 0, sum, sumo, "Total tax offsets", [] { return NotDigits(112); }),
  };
}

}  // namespace taxoffsetchecks_cpp

// The tables are built on each call and run in this order. None uses a result of another, but the
// order decides which messages come first.
void CheckTaxOffsetItems() {
  using namespace taxoffsetchecks_cpp;
  RunCheckTable(DependantAndSeniorChecks());
  RunCheckTable(PensionAndHealthInsuranceChecks());
  CheckHealthFundTable();
  RunCheckTable(OtherItemChecks());
  RunCheckTable(EntrepreneursChecks());
  RunCheckTable(OtherOffsetsAndTotalChecks());
}

}  // namespace ovix
