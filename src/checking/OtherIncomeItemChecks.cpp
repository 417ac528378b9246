// The second section of the error pass, its last stretch: item 14 net business income,
// item 15 deferred non-commercial losses, item 16 farm management deposits, item 17
// capital gains, items 18 and 19 foreign income, item 20 rent, item 21 bonuses, item 22
// other income with its four category tables, and the closing checks of taxable income.
#include <string>

#include "checking/CheckMessages.h"
#include "checking/CheckTable.h"
#include "checking/IncomeItemChecks.h"
#include "checking/TextChecks.h"
#include "store/FieldStore.h"
#include "store/FormType.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/Worksheets.h"

namespace ovix {
namespace otherincomeitemchecks_cpp {

// Builds tables of checks over the form's stored fields and runs them in item order, from item 14
// to taxable income. Each builder returns a CheckTable whose rows mostly pair a message code and
// screen with a lambda that returns true when the entry is wrong. The tables are built once and
// kept as statics, while the lambdas read the fields afresh at each run. The item 22 category
// lists work differently: one row table runs again for each line, and its lambdas find that line
// through the global gRow, which must be set first.
constexpr int kBusiness = 1701, kBusinessAddress = 1703, kDeferredLosses = 1801, kFarmDeposits = 1901,
              kCapitalGains = 2001, kForeignEntities = 2201, kForeignIncome = 2301, kRent = 2401, kBonuses = 2501;
constexpr int kOtherIncome = 2601, kOtherIncomeOther = 402;
constexpr int kSummary = 2701, kSummaryOther = 401;
// Both limits are inclusive, since the checks compare with >. A whole amount of 99999999 passes
// and 100000000 is reported; amounts with cents may go up to 99999999.99.
constexpr Extended kWhole = 99999999, kCents = 99999999.99L;
// Amounts that can be losses have a range with unequal ends, also inclusive: -99999999 passes and
// -100000000 is reported, while the upper end lies at 9999999999.
constexpr Extended kLossHigh = 9999999999.0L, kLossLow = -99999999;

Extended Val(int f) { return GetFieldVal(f); }
// Reads an entered zero as 0, which exact comparisons of totals such as V1375 need when one part
// is zero.
Extended Flagged(int f) { return GetFieldVal(f, true); }
std::string Text(int f) { return GetFieldStr(f); }
std::string Shown(int f) { return FieldAsText(f); }
bool AnyFilled(std::initializer_list<int> fields) { return AnyFieldHasData(fields); }
bool AnyPositive(std::initializer_list<int> fields) {
  for (int f : fields)
    if (FieldPositive(f)) return true;
  return false;
}

// The condition returns true when the message is due. It runs after the builder has returned, so
// it must capture the builder's locals by value; a reference would dangle.
CheckRow Row(const char* code, int resId, int altResId, int screen, int other, std::string label,
             std::function<bool()> condition) {
  return MakeCheckRow(code, resId, altResId, screen, other, std::move(label), std::move(condition));
}
// The size and format checks of one amount: V7 above the limit, V23 not all digits.
void AppendWholeAmount(CheckTable& t, int screen, int other, int field, const char* label) {
  t.push_back(Row("V7", 5107, 0, screen, other, label, [field] { return Val(field) > kWhole; }));
}
// A minus sign is not a digit, so this suits only amounts that cannot be negative. Those that can,
// such as 163 and 167, take V40 instead.
void AppendDigitsCheck(CheckTable& t, int screen, int other, int field, const char* label) {
  t.push_back(Row("V23", 5122, 0, screen, other, label, [field] { return HasNonDigit(Shown(field)); }));
}
bool OutsideLossRange(int f) { return Val(f) > kLossHigh || Val(f) < kLossLow; }

// ---- item 14 ----

CheckTable BusinessIncomeChecks() {
  const int s = kBusiness;
  constexpr struct {
    int field;
    const char* label;
  } kTax[] = {{166, "14 - Tax withheld - voluntary agreement"},
              {165, "14 - Tax withheld - no ABN quoted"},
              {168, "14 - Tax withheld - other"}};
  CheckTable t = {
      Row("V7", 5107, 0, s, 0, "14 - Net PP income/loss", [] { return OutsideLossRange(163); }),
      Row("V7", 5107, 0, s, 0, "14 - Net non-PP income/loss", [] { return OutsideLossRange(164); }),
  };
  // The capture f = field is needed because C++17 does not let a lambda capture a structured
  // binding by name. Withheld tax carries cents, hence the limit kCents and V38 in place of the
  // digits check.
  for (auto [field, label] : kTax) t.push_back(Row("V7", 5107, 0, s, 0, label, [f = field] { return Val(f) > kCents; }));
  for (auto [field, label] : kTax) {
    t.push_back(Row("V38", 5136, 0, s, 0, label, [f = field] { return InvalidCentsText(Shown(f)); }));
  }
  const auto pp = [] { return AnyFilled({285, 2038, 288, 593, 291, 296}); };
  const auto npp = [] { return AnyFilled({286, 2039, 289, 594, 293, 297}); };
  // One filled net amount, PP or non-PP, is enough to silence both V105 and V1370.
  const auto noNet = [] { return IsNull(163) && IsNull(164); };
  // V61A and V61B catch the two halves of one mismatch: a net amount with no source field filled,
  // and source fields with no net amount. V63A and V63B do the same for non-PP. V1673A wants 163
  // to equal 1236 less 1239, so 5000 and 1200 call for 3800. The checks against half the gross
  // fire only above it: with 285 at 1000 and 286 at 500, tax of 750 in 165 passes and 751 is
  // reported by V1384A.
  t.insert(t.end(), {
      Row("V40", 5138, 0, s, 0, "14 - Net PP income/loss", [] { return NotWholeNumberText(Shown(163)); }),
      Row("V40", 5138, 0, s, 0, "14 - Net non-PP income/loss", [] { return NotWholeNumberText(Shown(164)); }),
      Row("V61A", 5169, 0, s, 0, "", [pp] { return IsNotNull(163) && !pp(); }),
      Row("V61B", 5170, 0, s, 0, "", [pp] { return pp() && IsNull(163); }),
      Row("V105", 5230, 0, s, 0, "",
          [noNet] { return AnyPositive({365, 366, 367, 369, 1345, 370, 1346, 371}) && noNet(); }),
      Row("V1370", 6126, 0, s, 0, "", [noNet] { return AnyPositive({166, 165, 2043, 168}) && noNet(); }),
      Row("V1673A", 6553, 0, s, 0, "", [] { return Flagged(163) != Flagged(1236) - Flagged(1239); }),
      Row("V1673B", 6554, 0, s, 0, "", [] { return Flagged(164) != Flagged(1237) - Flagged(1240); }),
      Row("V63A", 5173, 0, s, 0, "", [npp] { return IsNotNull(164) && !npp(); }),
      Row("V63B", 5174, 0, s, 0, "", [npp] { return IsNull(164) && npp(); }),
      Row("V1384A", 6147, 0, s, 0, "", [] { return FieldPositive(165) && Val(165) > (Val(285) + Val(286)) / 2; }),
      Row("V1384B", 6148, 0, s, 0, "", [] { return AnyPositive({285, 286}) && IsNull(165); }),
      Row("V1491A", 6298, 0, s, 0, "", [] { return AnyPositive({288, 289}) && IsNull(166); }),
      Row("V1491B", 6299, 0, s, 0, "", [] { return FieldPositive(166) && Val(166) > (Val(288) + Val(289)) / 2; }),
      Row("V1493A", 6301, 0, s, 0, "", [] { return AnyPositive({593, 594}) && IsNull(168); }),
      Row("V1493B", 6302, 0, s, 0, "", [] { return Val(593) + Val(594) <= 0.005L && FieldPositive(168); }),
      Row("V1494", 6303, 0, s, 0, "", [] { return FieldPositive(168) && Val(168) > (Val(593) + Val(594)) / 2; }),
      CheckStep([] {
        // This step has no condition: CheckNotUnknown is called for each field in turn, with the
        // address screen and not the screen of the other item 14 rows.
        for (int f : {281, 279, 280}) CheckNotUnknown(f, 611, kBusinessAddress, "");
      }),
  });
  return t;
}

// ---- items 15 to 17 ----

bool ActivityOf(const char* kind) {
  // The three activities lie six fields apart: 228 and 229, 234 and 235, 240 and 241. Both values
  // must match within one activity, so the kind in the first and an 8 in the second do not count
  // together.
  for (int k = 0; k < 3; ++k) {
    if (Text(228 + 6 * k) == kind && Text(229 + 6 * k) == "8") return true;
  }
  return false;
}

CheckTable LossDepositAndGainChecks() {
  CheckTable t;
  const int s = kDeferredLosses;
  const std::pair<int, const char*> losses[] = {{383, "Item 15 - Deferred losses from partnership activities"},
                                                {391, "Item 15 - Deferred losses from sole trader activities"},
                                                {392, "Item 15 - Total deferred losses"}};
  for (auto [f, label] : losses) AppendWholeAmount(t, s, 0, f, label);
  for (auto [f, label] : losses) AppendDigitsCheck(t, s, 0, f, label);
  // V1375 wants 392 to equal 383 plus 391, so 3000 and 2000 call for 5000. V1381 applies only when
  // 233 and 239 are empty and the first activity has code 8; the total must then equal field 1339.
  // V234A turns the sign of a negative item 16 amount and holds it against the sum of 146, 163 and
  // 147: -5000 against 4000 is reported, -4000 is not. A loss in 163 lowers that sum.
  t.insert(t.end(), {
      Row("V1375", 6135, 0, s, 0, "", [] { return Flagged(392) != Flagged(383) + Flagged(391); }),
      Row("V1376", 6136, 0, s, 0, "", [] { return ActivityOf("P") && IsNull(383); }),
      Row("V1377", 6137, 0, s, 0, "", [] { return ActivityOf("S") && IsNull(391); }),
      Row("V1378", 6138, 0, s, 0, "", [] { return FieldPositive(392) && IsNull(227) && IsNull(233) && IsNull(239); }),
      Row("V1381", 6143, 0, s, 0, "",
          [] { return IsNull(233) && IsNull(239) && Text(229) == "8" && Val(392) != Val(1339); }),
      Row("V1382", 6144, 0, s, 0, "", [] {
        // Tests the code 8 alone, whatever the activity's kind, so a kind that is neither P nor S
        // still calls for a positive total.
        return (Text(229) == "8" || Text(235) == "8" || Text(241) == "8") && FieldNegativeOrZeroMarker(392);
      }),
      MakeCheckRow("V1495", 6304, 0, s, 0, "", [] { return FieldPositive(392) && IsNull(231); }, 353),
      Row("V7", 5107, 0, kFarmDeposits, 0, "Item 16 amount", [] { return OutsideLossRange(167); }),
      Row("V40", 5138, 0, kFarmDeposits, 0, "Item 16 amount", [] { return NotWholeNumberText(Shown(167)); }),
      Row("V234A", 5375, 0, kFarmDeposits, 0, "",
          [] { return Val(167) < 0 && -Val(167) > Val(146) + Val(163) + Val(147); }),
  });
  const std::pair<int, const char*> gains[] = {{174, "Item 17 - Net capital gain"},
                                               {169, "Item 17 - current year capital gain"},
                                               {175, "Item 17 - capital losses carried forward"}};
  for (auto [f, label] : gains) AppendWholeAmount(t, kCapitalGains, 0, f, label);
  for (auto [f, label] : gains) AppendDigitsCheck(t, kCapitalGains, 0, f, label);
  const int g = kCapitalGains;
  // V1182B covers either gain and V1182C only the net gain, so a positive 174 with 170 unchecked
  // raises both. V1122 reports a current year gain that leads to neither a net gain nor a loss
  // carried forward. V1434A lets the net gain equal the current year gain but not exceed it: 800
  // in 174 against 500 in 169 is reported.
  t.insert(t.end(), {
      Row("V1182B", 6021, 0, g, 0, "", [] { return FieldNotChecked(170) && AnyPositive({174, 169}); }),
      Row("V1182C", 6022, 0, g, 0, "", [] { return FieldPositive(174) && FieldNotChecked(170); }),
      Row("V1122", 5991, 0, g, 0, "",
          [] { return IsNull(174) && FieldNegativeOrZeroMarker(175) && FieldPositive(169); }),
      Row("V1434A", 6194, 0, g, 0, "", [] { return FieldPositive(174) && Val(169) < Val(174); }),
      Row("V1434B", 6195, 0, g, 0, "", [] { return FieldPositive(174) && IsNull(169); }),
  });
  return t;
}

// ---- items 18 and 19 ----

CheckTable ForeignIncomeChecks() {
  CheckTable t;
  const int e = kForeignEntities, s = kForeignIncome;
  const std::pair<int, const char*> entities[] = {{180, "Item 18 - Foreign trust and CFC income"},
                                                  {183, "Item 18 - Transferor trust income"},
                                                  {186, "Item 18 - FIF and FLP income"}};
  for (auto [f, label] : entities) AppendWholeAmount(t, e, 0, f, label);
  // Each V17 row reads the two answers to one question, 178 and 179 for example, and reports only
  // when both are empty.
  t.insert(t.end(), {
      Row("V17", 5116, 0, e, 0, "Item 18 - Did you have interest in a foreign trust",
          [] { return IsNull(178) && IsNull(179); }),
      Row("V17", 5116, 0, e, 0, "Item 18 - Have you transferred of property",
          [] { return IsNull(181) && IsNull(182); }),
      Row("V17", 5116, 0, e, 0, "Item 18 - Did you have an interest in foreign investment",
          [] { return IsNull(184) && IsNull(185); }),
  });
  for (auto [f, label] : entities) AppendDigitsCheck(t, e, 0, f, label);
  t.insert(t.end(), {
      Row("V132", 5258, 0, e, 0, "", [] { return FieldChecked(178) && IsNotNull(180); }),
      Row("V134", 5260, 0, e, 0, "", [] { return FieldChecked(181) && IsNotNull(183); }),
      Row("V309A", 5454, 0, e, 0, "", [] { return FieldNotChecked(185) && Val(186) > 0.005L; }),
  });

  constexpr const char* kAssessable = "Item 19 - Assessable foreign source income";
  constexpr const char* kNoUpp = "Item 19 - Net foreign employment & pension no upp";
  constexpr const char* kNoUppCode = "Item 19 - Net foreign employment & pension no upp action code";
  constexpr const char* kWithUpp = "Item 19 - Net foreign pension with upp";
  constexpr const char* kOther = "Item 19 - Other general net foreign source income";
  constexpr const char* kExempt = "Item 19 - Exempt foreign employment income";
  constexpr const char* kCredits = "Item 19 - Foreign tax credits";
  AppendWholeAmount(t, s, 0, 970, kAssessable);
  AppendWholeAmount(t, s, 0, 187, kNoUpp);
  // Field 188 holds an action code, so it is limited by length and not by amount.
  t.push_back(Row("V7", 5107, 0, s, 0, kNoUppCode, [] { return FieldTextTooLong(188, 1, false); }));
  AppendWholeAmount(t, s, 0, 189, kWithUpp);
  AppendWholeAmount(t, s, 0, 190, kOther);
  AppendWholeAmount(t, s, 0, 191, kExempt);
  t.push_back(Row("V7", 5107, 0, s, 0, kCredits, [] { return Val(192) > kCents; }));
  t.push_back(Row("V9", 5109, 0, s, 0, kNoUppCode, [] { return HasInvalidCharacters(Text(188)); }));
  t.push_back(Row("V17", 5116, 0, s, 0, "Item 19 - Asset > 50,000 question", [] { return IsNull(193) && IsNull(194); }));
  // Leaves out 188, a code, and 192, which carries cents and gets V38 below. Only the first pair
  // names its type; the list's element type is deduced from it and the other braces convert to it.
  for (auto [f, label] : {std::pair{970, kAssessable}, {187, kNoUpp}, {189, kWithUpp}, {190, kOther}, {191, kExempt}})
    AppendDigitsCheck(t, s, 0, f, label);
  // An empty 188 passes both V35 and V135; once filled, it must begin with P and needs an amount
  // in 187. V1005 wants 970 to be at least 187, 189 and 190 together: with 1000 in those parts,
  // 1000 passes and 999 is reported.
  t.insert(t.end(), {
      Row("V35", 5135, 15297, s, 0, "Q19 - Code", [] { return IsNotNull(188) && FieldFirstChar(188) != 'P'; }),
      Row("V38", 5136, 0, s, 0, kCredits, [] { return InvalidCentsText(Shown(192)); }),
      Row("V135", 5261, 0, s, 0, "", [] { return IsNotNull(188) && FieldNegativeOrZeroMarker(187); }),
      Row("V144", 5277, 0, s, 0, "", [] {
        const Extended income =
            Val(190) + Flagged(169) + Flagged(180) + Flagged(183) + Flagged(186) + Flagged(187) + Flagged(189);
        // Credits must stay strictly below the income, so equality is reported too: 500 against
        // 500 fails and 499.99 passes. When the income adds up to zero, a positive credit is
        // always reported.
        return FieldPositive(192) && !(Val(192) < income);
      }),
      Row("V1005", 5907, 0, s, 0, "", [] { return Flagged(970) < Flagged(187) + Flagged(189) + Flagged(190); }),
  });
  return t;
}

// ---- items 20 and 21 ----

CheckTable RentAndBonusChecks() {
  CheckTable t;
  const int s = kRent;
  const std::pair<int, const char*> rent[] = {{195, "Item 20 - Gross rent"},
                                              {196, "Item 20 - Interest deductions"},
                                              {197, "Item 20 - Capital works deductions"},
                                              {198, "Item 20 - Other rental deductions"}};
  for (auto [f, label] : rent) AppendWholeAmount(t, s, 0, f, label);
  for (auto [f, label] : rent) AppendDigitsCheck(t, s, 0, f, label);
  const auto deductions = [] { return AnyPositive({196, 197, 198}); };
  // V91A and V91B hold rent and deductions against each other: deductions without gross rent, or
  // gross rent with all three deductions empty. One filled deduction silences V91B.
  t.insert(t.end(), {
      Row("V91A", 5207, 0, s, 0, "", [deductions] { return deductions() && IsNull(195); }),
      Row("V91B", 5208, 0, s, 0, "", [] { return FieldPositive(195) && IsNull(196) && IsNull(197) && IsNull(198); }),
      // The rental worksheet was never saved: its field holds no entry list at all.
      Row("V91C", 5209, 0, s, 0, "",
          [deductions] { return (IsNotNull(195) || deductions()) && WorksheetEntries(4) == nullptr; }),
      Row("V91D", 5210, 0, s, 0, "", [] {
        // The reverse of V91C: the worksheet has rows but nothing has reached the item. One
        // positive deduction, or a filled gross rent, silences it.
        return WorksheetHasRows(4) && IsNull(195) && FieldNegativeOrZeroMarker(196) &&
               FieldNegativeOrZeroMarker(197) && FieldNegativeOrZeroMarker(198);
      }),
  });
  AppendWholeAmount(t, kBonuses, 0, 200, "Item 21 - Life assurance bonuses");
  AppendDigitsCheck(t, kBonuses, 0, 200, "Item 21 - Life assurance bonuses");
  const int o = kOtherIncome, oo = kOtherIncomeOther;
  // These item 22 amounts are single fields, so they need no row loop and run before the category
  // lists.
  t.insert(t.end(), {
      Row("V7", 5107, 0, o, oo, "Item 22 - Tax withheld LSPIA", [] { return Val(206) > kCents; }),
      Row("V7", 5107, 0, o, oo, "Item 22 - Taxable professional income", [] { return Val(207) > kWhole; }),
      Row("V23", 5122, 0, o, oo, "Item 22 - Taxable professional income", [] { return HasNonDigit(Shown(207)); }),
      Row("V38", 5136, 0, o, oo, "Item 22 - Tax withheld LSPIA", [] { return InvalidCentsText(Shown(206)); }),
  });
  return t;
}

// ---- item 22's category tables, a row at a time ----

// One table of other income: where its cells are and how its lines are labelled.
struct TOtherIncomeTable {
  // Names a flat list of cells. A row is cellsPerRow cells in succession, and amountCell and
  // codeCell count from the row's start.
  int list;
  std::size_t cellsPerRow;
  std::size_t amountCell, codeCell;
  // Chooses the message for incomplete details: V272 or V290 for category 1, V273 or V289 for
  // category 2.
  bool category2;
  const char* prefix;
  const char* amountPrefix;
  const char* codeLabel;
  const char* detailsLabel;
};
// cellsPerRow must match the layout of the stored list, or each row after the first would be read
// from the wrong cell. In list 447 the second row starts at cell 4, with its amount in cell 5 and
// its code in cell 7.
constexpr TOtherIncomeTable kTables[] = {
    {447, 4, 1, 3, false, "Item 22 - Cat 1 LSPA - ", "Item 22 - Cat 1 - ",
     "Item 22 - Category 1 - Lump Sum in Arrears Action Code", "Item 22 - Category 1 - Lump Sum in Arrears"},
    {448, 3, 1, 2, false, "Item 22 - Cat 1 other - ", "Item 22 - Cat 1 other - ",
     "Item 22 - Category 1 - Other Action Code", "Item 22 - Category 1 - Other income"},
    {846, 4, 1, 3, true, "Item 22 - Cat 2 LSPA - ", "Item 22 - Cat 2 LSPA - ",
     "Item 22 - Category 2 - Lump Sum in Arrears Action Code", "Item 22 - Category 2 - LSPA"},
    {847, 5, 2, 2, true, "Item 22 - Cat 2 Other - ", "Item 22 - Cat 2 Other - ",
     "Item 22 - Category 2 - Other Action Code", "Item 22 - Category 2 - other"},
};

// The row being checked.
struct TOtherIncomeRow {
  const TOtherIncomeTable* table = nullptr;
  // Points into the stored list and owns nothing, so it holds only while that list is unchanged.
  const std::string* cells = nullptr;
  const std::string& Description() const { return cells[0]; }
  const std::string& AmountText() const { return cells[table->amountCell]; }
  const std::string& Code() const { return cells[table->codeCell]; }
  // The category 2 table's details test looks at its first three cells.
  bool DetailsStarted() const {
    // A single filled cell starts a row. A lone code in list 447 is therefore enough, and as
    // description and amount are then empty, the row also counts as missing details.
    if (table->list == 847) return !cells[0].empty() || !cells[1].empty() || !cells[2].empty();
    return !Description().empty() || !AmountText().empty() || !Code().empty();
  }
  bool DetailsMissing() const {
    if (table->list == 847) return cells[0].empty() || cells[1].empty();
    return Description().empty() || AmountText().empty();
  }
};
// The row lambdas take no arguments, so this is how they learn which row they are on. It begins
// with null pointers, and none of them may run before CheckOtherIncomeTables has set it.
TOtherIncomeRow gRow;

// Text that is not a number counts as 0 and passes the size check; V23 examines the same text for
// non-digits.
Extended RowAmount() { return StrToFloatDef(gRow.AmountText(), 0); }

CheckTable OtherIncomeRowChecks() {
  const int o = kOtherIncome, oo = kOtherIncomeOther;
  // These labels depend on the current row, so a function makes them when the check runs. A plain
  // string would have to be made with the table, before gRow points to a row.
  const auto labelled = [](CheckRow r, std::function<std::string()> label) {
    r.makeLabel = std::move(label);
    return r;
  };
  const auto prefixed = [] { return std::string(gRow.table->prefix) + gRow.Description(); };
  const auto amount = [] { return std::string(gRow.table->amountPrefix) + gRow.AmountText(); };
  const auto code = [] { return std::string(gRow.table->codeLabel); };
  const auto details = [] { return std::string(gRow.table->detailsLabel); };
  CheckRow v272 = Row("V272", 5415, 0, o, oo, "", [] {
    return !gRow.table->category2 && FormType != 1 && gRow.DetailsStarted() && gRow.DetailsMissing();
  });
  CheckRow v273 = Row("V273", 5416, 0, o, oo, "", [] {
    return gRow.table->category2 && FormType != 1 && gRow.DetailsStarted() && gRow.DetailsMissing();
  });
  // True on form type 1 when exactly one of description and amount is filled. A category 1 row
  // with only a code passes there, whereas on the other form types V272 reports it.
  const auto oneOfTwo = [] {
    const bool d = !gRow.Description().empty(), a = !gRow.AmountText().empty();
    return FormType == 1 && (d || a) && !(d && a);
  };
  CheckRow v290 = Row("V290", 5434, 0, o, oo, "", [oneOfTwo] { return !gRow.table->category2 && oneOfTwo(); });
  CheckRow v289 = Row("V289", 5433, 0, o, oo, "", [oneOfTwo] { return gRow.table->category2 && oneOfTwo(); });
  // A description of 36 characters passes and one of 37 is reported.
  return {
      labelled(Row("V7", 5107, 0, o, oo, "", [] { return gRow.Description().size() > 36; }), prefixed),
      labelled(Row("V7", 5107, 0, o, oo, "", [] { return RowAmount() > kWhole; }), amount),
      labelled(Row("V9", 5109, 0, o, oo, "", [] { return HasInvalidCharacters(gRow.Description()); }), prefixed),
      labelled(Row("V23", 5122, 0, o, oo, "", [] { return HasNonDigit(gRow.AmountText()); }), amount),
      labelled(Row("V35", 5135, 15117, o, oo, "",
                   [] { return FormType != 1 && gRow.Code() != "S" && gRow.Code() != "N"; }),
               code),
      labelled(v272, details),
      labelled(v273, details),
      labelled(v290, details),
      labelled(v289, details),
  };
}

void CheckOtherIncomeTables() {
  static const CheckTable rowChecks = OtherIncomeRowChecks();
  for (const TOtherIncomeTable& table : kTables) {
    if (table.list == 847 && IsNull(847)) continue;
    const StringList* cells = GetFieldLst(table.list);
    if (!cells) continue;
    // The division drops an unfinished last row: ten cells at four per row give two rows, and the
    // last two cells are not read. This keeps the row pointer within the list.
    for (std::size_t r = 0; r < cells->size() / table.cellsPerRow; ++r) {
      // Table and cells are replaced together, because the cell positions of one table do not fit
      // a row of another.
      gRow = {&table, &(*cells)[r * table.cellsPerRow]};
      RunCheckTable(rowChecks);
    }
  }
}

// ---- the last item 22 amounts and taxable income ----

CheckTable ClosingChecks() {
  CheckTable t;
  const int o = kOtherIncome, oo = kOtherIncomeOther;
  const std::pair<int, const char*> amounts[] = {
      {563, "Item 22 - Motor Vehicle Balancing Charge"},
      {543, "Item 22 - Eligible Income"},
      {496, "Item 22 - Profit on sale of assets, except business and rent"}};
  for (auto [f, label] : amounts) AppendWholeAmount(t, o, oo, f, label);
  for (auto [f, label] : amounts) AppendDigitsCheck(t, o, oo, f, label);
  const int s = kSummary, so = kSummaryOther;
  // Taxable income can be a loss, so it takes the loss range and V40 and not the whole amount
  // checks. V17 trims the shown text first, so blanks alone count as no entry.
  t.insert(t.end(), {
      Row("V7", 5107, 0, s, so, "Taxable income", [] { return OutsideLossRange(96); }),
      Row("V17", 5116, 0, s, so, "Taxable income", [] { return Trim(Shown(96)).empty(); }),
      Row("V40", 5138, 0, s, so, "Taxable income", [] { return NotWholeNumberText(Shown(96)); }),
      MakeRuleCheckRow("V1966A", s, so, 373),
      MakeRuleCheckRow("V1966B", s, so, 374),
      MakeRuleCheckRow("V2053", 2801, 0, 7802),
  });
  return t;
}

}  // namespace otherincomeitemchecks_cpp

void CheckBusinessToOtherIncomeItems() {
  using namespace otherincomeitemchecks_cpp;
  static const CheckTable business = BusinessIncomeChecks(), lossesToGains = LossDepositAndGainChecks(),
                          foreign = ForeignIncomeChecks(), rentAndBonuses = RentAndBonusChecks(),
                          closing = ClosingChecks();
  RunCheckTable(business);
  RunCheckTable(lossesToGains);
  RunCheckTable(foreign);
  RunCheckTable(rentAndBonuses);
  // Runs between the single item 22 amounts of the rent table and those that open the closing
  // table, so item 22 is finished before taxable income is checked.
  CheckOtherIncomeTables();
  RunCheckTable(closing);
}

}  // namespace ovix
