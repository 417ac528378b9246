// The third section of the error pass: the deduction items D1 to D15 and the losses of
// earlier income years (item L1): amount limits, action codes, the superannuation
// contributions table with its age-based limit, the other deductions table and the
// reconciliation of the losses.
#include <string>
#include <vector>

#include "checking/CheckMessages.h"
#include "checking/CheckTable.h"
#include "checking/ErrorPass.h"
#include "checking/TextChecks.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/FormType.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"
#include "store/Worksheets.h"

namespace ovix {
namespace deductionchecks_cpp {

Extended Value(int f) { return GetFieldVal(f); }
Extended Flagged(int f) { return GetFieldVal(f, true); }
bool Filled(int f) { return IsNotNull(f); }
bool Empty(int f) { return IsNull(f); }

// An action code that is there but does not begin with one of the capital letters.
bool BadActionCode(int f, const char* codes) {
  const std::string code = Trim(GetFieldStr(f));
  return !code.empty() && std::string(codes).find(code[0]) == std::string::npos;
}

// One item's amount: over eight digits, or not whole dollars.
void AppendAmount(CheckTable& t, int field, int screen, int other, const std::string& label) {
  t.push_back(MakeCheckRow("V7", 5107, 0, screen, other, label, [field] { return Value(field) > 99999999; }));
  t.push_back(MakeCheckRow("V23", 5122, 0, screen, other, label, [field] { return HasNonDigit(FieldAsText(field)); }));
}

// An item with an amount and an action code (D1, D3, D4): the amount, the code's length,
// characters and letter.
void AppendCodedAmount(CheckTable& t, const char* item, int amount, int code, int screen, int other, int altId,
                       const char* codes) {
  const std::string a = std::string(item) + " - amount", c = std::string(item) + " - code";
  t.push_back(MakeCheckRow("V7", 5107, 0, screen, other, a, [amount] { return Value(amount) > 99999999; }));
  t.push_back(MakeCheckRow("V7", 5107, 0, screen, other, c, [code] { return FieldTextTooLong(code, 1, false); }));
  t.push_back(MakeCheckRow("V9", 5109, 0, screen, other, c, [code] { return HasInvalidCharacters(GetFieldStr(code)); }));
  t.push_back(MakeCheckRow("V23", 5122, 0, screen, other, a, [amount] { return HasNonDigit(FieldAsText(amount)); }));
  t.push_back(MakeCheckRow("V35", 5135, altId, screen, other, std::string(item) + " - Action Code",
                           [code, codes] { return BadActionCode(code, codes); }));
}

// Taxable income with the losses added back is below zero and the gifts or the
// superannuation deduction (with the zero-marker flag) go into it.
bool DeductionMakesALoss(int field) {
  return Value(96) + Value(208) + Value(209) < 0 && Flagged(214) + Flagged(90) > 0 && Flagged(field) > 0;
}

// The deduction limit of a superannuation contribution for a taxpayer born on `birth`,
// in ten-thousandths of a dollar; -1 when no amount is allowed at all.
std::int64_t SuperLimitFor(int birth) {
  if (birth > SuperAge35BirthDate()) return 15260LL * 10000;
  if (birth > SuperAge50BirthDate()) return 42385LL * 10000;
  if (birth > SuperAge70CutoffBirthDate()) return 105113LL * 10000;
  return 0;
}

bool SuperClaimAboveLimit() {
  const std::string dob = GetFieldStr(27);
  if (InvalidDateText(dob)) return false;
  const std::optional<int> birth = dates::TryStrToDate(dob.substr(0, 10));
  if (!birth) return false;
  return Round(Value(214) * 10000) > SuperLimitFor(*birth);
}

// The losses against foreign income: what the item holds (A) and its parts (B), each to
// the nearest dollar.
std::int64_t ForeignLossesHeld() { return Round(Flagged(1324)); }
std::int64_t ForeignLossesParts() {
  return Round(Flagged(1325) + Flagged(1326) + Flagged(1327) + Flagged(1328) + Flagged(1329));
}
// The income against which losses go in Australia: as held, and as the return's items
// give it.
std::int64_t AustralianIncomeHeld() { return Round(Flagged(1323)); }
std::int64_t AustralianIncomeFromItems() {
  return Round(Flagged(127) + Flagged(211) - Flagged(180) - Flagged(183) - Flagged(186) - Flagged(187) -
               Flagged(189) - Flagged(190) - Value(1396));
}
std::string ReconciliationLabel(std::int64_t a, std::int64_t b) {
  return "Total per L1 = " + FloatToStr(static_cast<Extended>(a)) +
         "   Calculated Total = " + FloatToStr(static_cast<Extended>(b));
}

// ---- the rows of a table, one at a time ----

// The cells of the table row being checked.
std::vector<std::string> gRow;
int gRowNumber = 0;

const std::string& Cell(std::size_t i) {
  static const std::string empty;
  return i < gRow.size() ? gRow[i] : empty;
}
Extended CellAmount(std::size_t i) { return StrToFloatDef(Cell(i), 0); }
bool CellEmpty(std::size_t i) { return Trim(Cell(i)).empty(); }
bool CellLongerThan(std::size_t i, std::size_t n) { return Cell(i).size() > n; }

CheckRow RowCheck(const char* code, int resId, int screen, int other, std::function<std::string()> label,
                  std::function<bool()> condition) {
  CheckRow r = MakeCheckRow(code, resId, 0, screen, other, "", std::move(condition));
  r.makeLabel = std::move(label);
  return r;
}

constexpr int kSuper = 4801, kSuperOther = 4001;
constexpr int kOther = 5001, kOtherOther = 4101;
constexpr int kLosses = 5101, kLossesOther = 3701;

// Each row of the superannuation funds table (574).
const CheckTable& SuperFundRowChecks() {
  static const CheckTable rows = [] {
    const int s = kSuper, o = kSuperOther;
    auto name = [] { return "D13 - Name of fund - " + Cell(1); };
    auto account = [] { return "D13 - Account no. - " + Cell(2); };
    return CheckTable{
        RowCheck("V7", 5107, s, o, name, [] { return CellLongerThan(1, 76); }),
        RowCheck("V7", 5107, s, o, account, [] { return CellLongerThan(2, 22); }),
        RowCheck("V7", 5107, s, o, [] { return "D13 - Amount claimed - " + Cell(6); },
                 [] { return CellLongerThan(6, 8); }),
        RowCheck("V9", 5109, s, o, name, [] { return HasInvalidCharacters(Cell(1)); }),
        RowCheck("V9", 5109, s, o, account, [] { return HasInvalidCharacters(Cell(2)); }),
        RowCheck("V1200", 6037, s, o, [] { return "D13 - Fund ABN - " + Cell(3); },
                 [] { return !IsValidABN(Cell(3), false); }),
        RowCheck("V20", 5119, s, o, [] { return "D13 - Fund TFN - " + Cell(4); }, [] { return !IsValidTFN(Cell(4)); }),
        RowCheck("V23", 5122, s, o, [] { return "D13 Grid Line = " + IntToStr(gRowNumber) + " [" + Cell(6) + "]"; },
                 [] { return HasNonDigit(Cell(6)); }),
        MakeCheckRow("V119", 5247, 0, s, o, "",
                     [] { return CellAmount(6) > 0 && (CellEmpty(1) || (CellEmpty(2) && CellEmpty(3) && CellEmpty(4))); }),
    };
  }();
  return rows;
}

// Each row of the other deductions table (462).
const CheckTable& OtherDeductionRowChecks() {
  static const CheckTable rows = [] {
    const int s = kOther, o = kOtherOther;
    auto name = [] { return "D15 - Name - " + Cell(0); };
    auto amount = [] { return "D15 - amount - " + Cell(2); };
    auto both = [] { return "Name  - " + Cell(0) + " Amount - " + Cell(2); };
    return CheckTable{
        RowCheck("V7", 5107, s, o, name, [] { return CellLongerThan(0, 36); }),
        RowCheck("V7", 5107, s, o, amount, [] { return CellLongerThan(2, 8); }),
        RowCheck("V9", 5109, s, o, name, [] { return HasInvalidCharacters(Cell(0)); }),
        RowCheck("V23", 5122, s, o, amount, [] { return HasNonDigit(Cell(2)); }),
        RowCheck("V124A", 5250, s, o, both, [] { return CellAmount(2) > 0.001L && CellEmpty(0); }),
        RowCheck("V124B", 5251, s, o, both, [] { return !CellEmpty(0) && CellAmount(2) < 0.001L; }),
    };
  }();
  return rows;
}

// Runs the row checks over every row of a table list.
void CheckTableRows(int listField, std::size_t cellsPerRow, const CheckTable& checks) {
  const StringList* list = GetFieldLst(listField);
  if (!list) return;
  const std::vector<std::string> cells(list->begin(), list->end());
  for (std::size_t at = 0, n = 1; at + cellsPerRow <= cells.size(); at += cellsPerRow, ++n) {
    gRow.assign(cells.begin() + static_cast<std::ptrdiff_t>(at),
                cells.begin() + static_cast<std::ptrdiff_t>(at + cellsPerRow));
    gRowNumber = static_cast<int>(n);
    RunCheckTable(checks);
  }
  gRow.clear();
}

// D1 to D12, in order.
const CheckTable& ItemChecks() {
  static const CheckTable rows = [] {
    CheckTable t;
    AppendCodedAmount(t, "D1", 81, 82, 3601, 2801, 15300, "BOST");
    t.push_back(MakeCheckRow("V149A", 5282, 0, 3601, 2801, "",
                             [] { return Filled(82) && FieldNegativeOrZeroMarker(81); }));
    t.push_back(MakeCheckRow("V149B", 5283, 0, 3601, 2801, "", [] { return FieldPositive(81) && Empty(82); }));
    AppendAmount(t, 83, 3701, 2901, "D2 - amount");
    AppendCodedAmount(t, "D3", 84, 85, 3801, 3001, 15301, "CNPS");
    t.push_back(MakeCheckRow("V150A", 5284, 0, 3801, 3001, "",
                             [] { return Filled(85) && FieldNegativeOrZeroMarker(84); }));
    t.push_back(MakeCheckRow("V150B", 5285, 0, 3801, 3001, "", [] { return FieldPositive(84) && Empty(85); }));
    AppendCodedAmount(t, "D4", 86, 87, 3901, 3101, 15302, "IKO");
    t.push_back(MakeCheckRow("V142A", 5274, 0, 3901, 3101, "", [] { return FieldPositive(86) && Empty(87); }));
    t.push_back(MakeCheckRow("V142B", 5275, 0, 3901, 3101, "",
                             [] { return Filled(87) && FieldNegativeOrZeroMarker(86); }));
    AppendAmount(t, 88, 4001, 3201, "D5 - amount");
    AppendAmount(t, 1334, 4101, 3209, "D6 - amount");
    AppendAmount(t, 89, 4201, 3301, "D7 - amount");
    t.push_back(MakeCheckRow("V106", 5231, 0, 4201, 3301, "",
                             [] { return FormType != 1 && Value(89) > 4999 && WorksheetEmpty(8); }));
    AppendAmount(t, 90, 4301, 3401, "D8 - amount");
    t.push_back(MakeCheckRow("V82", 5198, 0, 4301, 3401, "", [] { return DeductionMakesALoss(90); }));
    AppendAmount(t, 92, 4401, 3501, "D9 - amount");
    t.push_back(MakeCheckRow("V110", 5237, 0, 4401, 3501, "", [] { return FieldPositive(92) && Value(92) > Value(71); }));
    t.push_back(MakeCheckRow("V9999", 5025, 0, 4401, 3501, "",
                             [] { return WorksheetHasRows(1486) && FieldNotChecked(2300); }, 584));
    AppendAmount(t, 93, 4501, 3601, "D10 - amount");
    AppendAmount(t, 210, 4601, 3801, "D11 - amount");
    AppendAmount(t, 211, 4701, 3901, "D12 - amount");
    t.push_back(MakeCheckRow("V181", 5319, 0, 4701, 3901, "", [] {
      return FieldPositive(211) && (FieldNegativeOrZeroMarker(189) || Value(211) > Value(189));
    }));
    return t;
  }();
  return rows;
}

// After the superannuation rows: the deduction against a loss, the age limit, and D14.
const CheckTable& SuperAndProjectPoolChecks() {
  static const CheckTable rows = [] {
    CheckTable t;
    t.push_back(MakeCheckRow("V82", 5198, 0, kSuper, kSuperOther, "", [] { return DeductionMakesALoss(214); }));
    t.push_back(MakeCheckRow("V154", 5290, 0, kSuper, kSuperOther, "", [] { return SuperClaimAboveLimit(); }));
    AppendAmount(t, 1304, 4901, 3207, "D14 - amount");
    return t;
  }();
  return rows;
}

// The election expenses of D15 and item L1.
const CheckTable& ElectionAndLossChecks() {
  static const CheckTable rows = [] {
    CheckTable t;
    AppendAmount(t, 216, kOther, kOtherOther, "D15 - Election expense");
    static bool foreignDiffers = false;
    t.push_back(CheckStep([] { foreignDiffers = ForeignLossesHeld() != ForeignLossesParts(); }));
    CheckRow foreign = MakeCheckRow("V9999", 6999, 0, kLosses, kLossesOther, "", [] { return foreignDiffers; });
    foreign.makeLabel = [] { return ReconciliationLabel(ForeignLossesHeld(), ForeignLossesParts()); };
    t.push_back(foreign);
    CheckRow australian = MakeCheckRow("V9999", 6999, 0, kLosses, kLossesOther, "", [] {
      return !foreignDiffers && (Filled(208) || Filled(209)) && AustralianIncomeHeld() != AustralianIncomeFromItems();
    });
    australian.makeLabel = [] { return ReconciliationLabel(AustralianIncomeHeld(), AustralianIncomeFromItems()); };
    t.push_back(australian);
    t.push_back(MakeCheckRow("V7", 5107, 0, kLosses, kLossesOther, "L1 - PP amount", [] { return Value(208) > 99999999; }));
    t.push_back(MakeCheckRow("V7", 5107, 0, kLosses, kLossesOther, "L1 - NPP amount", [] { return Value(209) > 99999999; }));
    t.push_back(MakeCheckRow("V23", 5122, 0, kLosses, kLossesOther, "L1 - PP amount",
                             [] { return HasNonDigit(FieldAsText(208)); }));
    t.push_back(MakeCheckRow("V23", 5122, 0, kLosses, kLossesOther, "L1 - NPP amount",
                             [] { return HasNonDigit(FieldAsText(209)); }));
    t.push_back(MakeRuleCheckRow("V1968A", kLosses, kLossesOther, 512));
    t.push_back(MakeRuleCheckRow("V1968B", kLosses, kLossesOther, 521));
    return t;
  }();
  return rows;
}

}  // namespace deductionchecks_cpp

void CheckDeductionItems() {
  using namespace deductionchecks_cpp;
  RunCheckTable(ItemChecks());
  CheckTableRows(574, 7, SuperFundRowChecks());
  RunCheckTable(SuperAndProjectPoolChecks());
  CheckTableRows(462, 3, OtherDeductionRowChecks());
  RunCheckTable(ElectionAndLossChecks());
}

}  // namespace ovix
