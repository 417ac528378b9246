#include "calc/RecomputeAll.h"

#include <array>
#include <deque>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "calc/MedicareItems.h"
#include "calc/SurchargeDays.h"
#include "store/AgeRules.h"
#include "store/CapitalGainsTotals.h"
#include "store/Currency.h"
#include "store/FieldStore.h"
#include "store/IncomeYear.h"
#include "store/OffsetCalculations.h"
#include "store/OpenReturnState.h"
#include "store/ReturnTotals.h"
#include "store/Utilities.h"
#include "store/WorkExpenses.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

namespace ovix {

namespace recomputeall_cpp {

// The grand totals' fixed field tables.
constexpr int kSupplementIncome[] = {150, 155, 387, 163, 164, 392, 167, 174, 180, 183,
                                     186, 187, 189, 190, 199, 200, 203, 205, 2006};
constexpr int kSupplementDeductions[] = {210, 211, 214, 1304, 216, 217};
constexpr int kSupplementOffsets[] = {219, 220, 221, 222, 887, 955, 223};
constexpr int kTaxWithheld[] = {41, 44, 47, 50, 53, 55, 57, 59, 63, 64, 66, 70, 385};
constexpr int kTotalIncome[] = {42, 45, 48, 51, 54, 56, 58, 60, 61, 62, 65, 67, 71, 386, 73, 75, 76, 77, 79};
constexpr int kTotalDeductions[] = {81, 83, 84, 86, 88, 1334, 89, 90, 92, 93, 94};
constexpr int kTotalOffsets[] = {99, 109, 106, 111};

// The zero a derived amount shows when something was entered and the taxable income and
// tax withheld show when the sum comes out as nothing.
constexpr Extended kComputedZero = 0.0049L;

template <std::size_t N>
Extended SumTable(const int (&fields)[N]) {
  return SumFieldArray(fields, static_cast<int>(N));
}

Extended Amt(int field) { return GetFieldVal(field, true); }
Extended Raw(int field) { return GetFieldVal(field); }

void Set(int field, Extended value) { SetFieldVal(field, value); }

// Sets the field; a value above -1 and below 0 is stored as the zero marker.
void SetSmallNegativeAsMarker(int field, Extended value) {
  SetFieldVal(field, value > -1 && value < 0 ? ZeroMarker : value);
}

// Checks the first field of a yes/no pair and unchecks the other.
void Answer(int checked, int unchecked) {
  SetFieldChecked(checked);
  SetFieldUnchecked(unchecked);
}

bool HasLines(int field) {
  const StringList* list = GetFieldLst(field);
  return list && !list->empty();
}

bool AnyHasLines(std::initializer_list<int> fields) {
  for (int f : fields) {
    if (HasLines(f)) return true;
  }
  return false;
}

bool AnyChecked(std::initializer_list<int> fields) {
  for (int f : fields) {
    if (FieldChecked(f)) return true;
  }
  return false;
}

bool StartsWithAttachments(int field) { return GetFieldStr(field).rfind("See Attachments", 0) == 0; }

std::function<void()>& FormViewRedraw() {
  static std::function<void()> hook;
  return hook;
}

// ---- The steps ----

void FrontPageAndPersonalItems() {
  // 1. The trading stock election and the other front-page flag of the business schedule.
  if (FieldChecked(373)) SetFieldStr(1600, "Y");
  else ClearField(1600);
  SetFieldStr(1682, FieldChecked(1085) ? "Y" : "");
  // 2.
  SetFieldStr(997, TaxAgentNumber());
  // 3. Item A1: under 18 at the end of the year.
  ClearField(121);
  ClearField(122);
  if (Trunc(AgeAtDate(EndTaxYearDate())) < 18) {
    if (IsNull(511) && IsNull(512)) {
      if (FieldChecked(969)) {
        Set(121, ZeroMarker);
        SetFieldStr(122, "A");
      }
    } else {
      const Extended x = Amt(511) - Amt(512);
      Set(121, x > 0 ? x : ZeroMarker);
      SetFieldStr(122, "M");
    }
  }
  // 4.
  ClearField(95);
  SetFieldType(95, dtCurrency);
  for (int f = 1347; f <= 1352; ++f) SetFieldType(f, dtCurrencyCnt);
}

void IncomeItems1To11() {
  // 5.
  TotalSalaryWagesTable();
  Set(394, Amt(42) + Amt(45) + Amt(48) + Amt(51) + Amt(54));
  Set(395, Amt(58) + Amt(60));
  Set(1347, Amt(41) + Amt(44) + Amt(47) + Amt(50) + Amt(53));
  Set(1348, Amt(57) + Amt(59));
  // 6.
  TotalWorksheet(2);
  Set(599, Amt(61) + Amt(62));
  // 7.
  TotalPensionsAnnuitiesTable();
  Set(445, Amt(75) + Amt(76) + Amt(77));
}

void PartnershipsAndTrusts() {
  // 8.
  Set(148, Amt(820) + Amt(822));
  Set(149, Amt(419) + Amt(421));
  Set(153, Amt(821) + Amt(823));
  Set(154, Amt(422) + Amt(420));
  const auto lossCode = [](int loss, int deductions) -> std::string {
    if (Raw(loss) == 0) return "";
    return Raw(deductions) != Raw(loss) ? "P" : "D";
  };
  SetFieldStr(1227, lossCode(1226, 149));
  SetFieldStr(1229, lossCode(1228, 154));
  Set(150, (Amt(146) + Amt(147)) - (Amt(149) + Amt(148)));
  Set(155, (Amt(151) + Amt(152)) - (Amt(154) + Amt(153)));
  Set(156, Raw(896) + Raw(903));
  Set(158, Raw(898) + Raw(905));
  Set(159, Raw(899) + Raw(906));
  Set(446, Amt(150) + Amt(155));
  Set(1349, Amt(156) + Amt(158) + Amt(159) + Amt(160) + Amt(1583));
}

void PersonalServicesIncome() {
  // 9. Both sums kept to four decimals, so that equal amounts compare equal.
  const Currency a = Currency::FromExtended(SumFields({131, 157, 261, 264}));
  const Currency b = Currency::FromExtended(SumFields({284, 372}));
  if (b == a && a > Currency{}) Set(387, ZeroMarker);
  else Set(387, (a - b).ToExtended());
  Set(1350, SumFields({388, 389, 390}));
  if (!FieldChecked(276) && !FieldChecked(277)) Set(393, 0);
  // 10.
  UpdateStsFlags();
}

// Net business income of one side (primary production or not): the label of the
// schedule and item 14's label, each a zero entered when income was there.
void NetBusinessIncome(int income, int expenses, int x1, int x2, int x3, int x4, int pool1, int pool2, int net,
                       int loss, int label) {
  SetSmallNegativeAsMarker(net, Amt(income) - Amt(expenses) - Amt(x1) - Amt(x2) - Amt(x3) - Amt(x4) + Amt(pool1) +
                                    Amt(pool2));
  if (Raw(income) > 0 && IsNull(net)) Set(net, ZeroMarker);
  SetSmallNegativeAsMarker(label, Amt(net) - Amt(loss));
  if (Amt(income) > 0 && IsNull(label)) Set(label, ZeroMarker);
}

void BusinessSchedule() {
  // 11.
  CalcPoolClosingBalances();
  // 12.
  Set(287, Amt(285) + Amt(286));
  Set(290, Amt(288) + Amt(289));
  Set(595, Amt(593) + Amt(594));
  Set(295, Amt(291) + Amt(293));
  Set(296, Amt(497) + Amt(1359) + Amt(1666));
  Set(297, Amt(498) + Amt(1360) + Amt(1667));
  Set(298, Amt(296) + Amt(297));
  // 13.
  SetSmallNegativeAsMarker(299, SumFields({285, 2038, 288, 593, 291, 296}));
  SetSmallNegativeAsMarker(300, SumFields({286, 2039, 289, 594, 293, 297}));
  Set(301, Amt(299) + Amt(300));
  // 14. The expense labels in primary and non-primary production pairs.
  for (auto [total, pp, npp] : {std::array{304, 302, 303}, {307, 305, 306}, {310, 308, 309}, {317, 315, 316},
                                {320, 318, 319}, {323, 321, 322}, {326, 324, 325}, {329, 327, 328}, {332, 330, 331},
                                {335, 333, 334}, {338, 336, 337}, {341, 339, 340}, {345, 343, 344}})
    Set(total, Amt(pp) + Amt(npp));
  Set(312, Amt(302) + Amt(305) - Amt(308));
  Set(313, Amt(303) + Amt(306) - Amt(309));
  Set(314, Amt(312) + Amt(313));
  // 15.
  Set(2044, SumFields({2045, 2046}));
  Set(346, Raw(1465) + Amt(1361));
  Set(347, Raw(1466) + Amt(1362));
  Set(348, Amt(346) + Amt(347));
  // 16.
  SetSmallNegativeAsMarker(349, SumFields({312, 2045, 315, 318, 321, 324, 327, 330, 333, 336, 339, 343, 346}));
  if (Raw(349) > 0 && IsNull(299)) Set(296, ZeroMarker);
  SetSmallNegativeAsMarker(350, SumFields({313, 2046, 316, 319, 322, 325, 328, 331, 334, 337, 340, 344, 347}));
  if (Amt(350) > 0 && IsNull(300)) Set(297, ZeroMarker);
  // 17.
  Set(351, Raw(349) + Raw(350));
  Set(357, Raw(355) + Raw(356));
  Set(1232, Amt(1230) + Amt(1231));
  Set(1235, Amt(1233) + Amt(1234));
  Set(360, Raw(358) + Raw(359));
  Set(361, Raw(1367) + Amt(1371));
  Set(362, Raw(1368) + Amt(1372));
  Set(374, Raw(1369) + Amt(1373));
  Set(375, Raw(1370) + Amt(1374));
  Set(363, Amt(361) + Amt(362));
  Set(376, Amt(374) + Amt(375));
  Set(1241, Amt(1239) + Amt(1240));
  // 18, 19.
  NetBusinessIncome(299, 349, 355, 358, 1230, 1233, 361, 374, 1236, 1239, 163);
  NetBusinessIncome(300, 350, 356, 359, 1231, 1234, 362, 375, 1237, 1240, 164);
  // 20.
  Set(1238, Raw(1236) + Raw(1237));
  Set(364, Raw(163) + Raw(164));
  Set(1351, SumFields({165, 166, 168, 2043}));
  Set(392, Raw(383) + Raw(391));
}

// Item 17: its labels A and H (174, 169) and its answer G (170, 171) follow what the
// managed funds and the user's own figures give, as their screens set them; a return
// whose item 17 holds nothing is left unanswered.
void CapitalGainsItem() {
  if (AnyFieldNotNull({1557, 1558, 1578, 1579, 174, 169}) || AnyChecked({170, 171, 1584, 1585})) UpdateCGTSummary();
}

void IncomeItems18To22() {
  // 21. Foreign entities: the yes/no answers follow the amounts.
  for (auto [amount, yes, no] : {std::array{180, 179, 178}, {183, 182, 181}, {186, 185, 184}}) {
    if (Raw(amount) != 0) Answer(yes, no);
    else Answer(no, yes);
  }
  Set(416, Amt(180) + Amt(183) + Amt(186));
  // 22.
  Set(418, SumFields({187, 189, 190, 2006}));
  if (Amt(418) == 0 && AnyFieldNotNull({187, 189, 190})) Set(418, ZeroMarker);
  // 23.
  TotalWorksheet(4);
  Set(199, Amt(195) - (Amt(196) + Amt(197) + Amt(198)));
  if (IsNotNull(195) && IsNull(199)) Set(199, ZeroMarker);
  // 24.
  TotalOtherIncome();
  Set(432, Amt(203) + Amt(205));
}

void Deductions() {
  // 25. The car claims by the rules of the car screens, then the D1 and D4 totals.
  for (int method = 1; method <= 4; ++method) CalculateCarMethod(method);
  TotalCarExpenses();
  TotalSelfEducation();
  // 26.
  Set(88, static_cast<Extended>(Round(Amt(590) + Amt(591) + 0.49L)));
  // 27.
  TotalWorksheet(16);
}

void Offsets() {
  // 28.
  if (!VeteranSeniorEligible()) {
    ClearField(853);
    ClearField(103);
    Set(815, 2);
  }
  // 29.
  if (Raw(203) > 0 && FieldTextEmpty(202)) SetFieldStr(202, "See Attachments");
  // 30.
  CalcDependantOffsets();
  Set(99, Raw(469) + Raw(473) + Raw(477));
  // 31. The T1 code and the child-housekeeper's income (98 as the previous run left it).
  const auto small = [](int f) { return Raw(f) <= 0.01L; };
  if (small(469)) {
    if (small(473) && small(477)) {
      ClearField(97);
      SetFieldStr(100, "");
    } else {
      SetFieldStr(100, "H");
      if (Raw(473) < 1) Set(97, 0);
      else if (Raw(473) > 1) Set(97, Raw(470));
    }
  } else if (Raw(473) < 1 && Raw(477) < 1 && Raw(98) < 1) {
    SetFieldStr(100, "");
  } else if (!small(473) || !small(477)) {
    SetFieldStr(100, "C");
    if (Raw(473) > 1) Set(97, Raw(470));
    else if (Raw(473) < 1) Set(97, ZeroMarker);
  }
  // 32.
  if (Raw(106) < 1) ClearField(106);
  // 33. The surcharge days read 114 as the previous run left it.
  CalcSurchargeLiableDays();
  CalcSurchargeExemptDays();
  BuildHealthInsurancePolicyDetails();
  CalcZoneOffset();
  CalcContributionsOffset();
  // 34.
  Set(109, Raw(484) + Raw(499));
  Set(257, Amt(887) + Amt(955));
  Set(223, Amt(502) + Amt(504) + Amt(506) + Amt(1701));
  // 35. The T15 code.
  std::string code;
  if (Raw(502) > 0 || Raw(1701) > 0) code = "H";
  if (Raw(502) < Raw(506) && Raw(1701) < Raw(506)) code = "I";
  if (Raw(504) > 0) code.clear();
  SetFieldStr(224, code);
}

void MedicareAndOtherItems() {
  // 36.
  WriteFullExemptionDays();
  Set(116, Raw(876) + Raw(877) + Raw(878));
  // 37.
  TotalOtherDeductionsTable();
  CalcMatureAgeWorkerOffset();
  TotalEntrepreneursOffset();
}

void FrontPageAnswers() {
  // 38.
  bool attachments = AnyHasLines({410, 540, 541, 553});
  if (WorksheetHasRows(13) && Amt(338) > 1000 && GetFieldInt(805) != 1) attachments = true;
  if (AnyHasLines({410, 840, 841, 974, 541, 553, 926, 842, 843, 2007})) attachments = true;
  // 39.
  if (WorksheetHasRows(2)) Answer(141, 140);
  else Answer(140, 141);
  if (WorksheetHasRows(4)) Answer(137, 136);
  else Answer(136, 137);
  // 40. The business schedule.
  if (AnyFieldNotNull({274, 387, 364, 230, 236, 242, 227}) || AnyChecked({176, 177, 826, 827, 828})) {
    Answer(139, 138);
    Answer(143, 142);
  } else {
    Answer(138, 139);
    Answer(142, 143);
  }
  // 41. The supplementary section (79, 94 and 111 as the previous run left them).
  if (AnyChecked({139, 170}) || AnyFieldNotNull({169, 175}) || AnyChecked({179, 182, 185, 194}) ||
      AnyFieldNotNull({79, 94, 111, 226}))
    Answer(133, 132);
  else Answer(132, 133);
  // 42.
  bool seeAttachments = false;
  for (int f : {52, 69, 202, 215, 527}) seeAttachments = seeAttachments || StartsWithAttachments(f);
  if (attachments || seeAttachments || GetFieldStr(201).find('C') != std::string::npos) Answer(135, 134);
  else Answer(134, 135);
}

void GrandTotals() {
  // 43, 44.
  ClearOrphanCodes();
  SetFieldType(95, dtCurrency);
  // 45. 72 as the previous run left it.
  Set(987, SumFields({74, 77, 78, 156, 158, 159, 160, 388, 389, 390, 165, 166, 168, 192, 206, 226, 1583, 2043}));
  Set(1352, Amt(72) + Amt(987));
  Set(98, Amt(216) + Amt(217));
  Set(378, Amt(208) + Amt(209));
  // 46.
  Set(79, SumTable(kSupplementIncome));
  Set(94, SumTable(kSupplementDeductions));
  Set(111, SumTable(kSupplementOffsets));
  // 47.
  SetFieldType(72, dtCurrencyCnt);
  Set(72, SumTable(kTaxWithheld));
  const bool salary = FieldPositive(42) || FieldPositive(45) || FieldPositive(48) || FieldPositive(51) ||
                      FieldPositive(54);
  if (salary && IsNull(72)) SetFieldVal(72, kComputedZero, true);
  // 48.
  Set(80, SumTable(kTotalIncome));
  Set(95, SumTable(kTotalDeductions));
  Set(127, Raw(80) - Raw(95));
  if (IsNull(127)) SetFieldVal(127, ZeroMarker, true);
  Set(96, Raw(127) - Raw(208) - Raw(209));
  if (IsNull(96)) SetFieldVal(96, kComputedZero, true);
  // 49.
  Set(112, SumTable(kTotalOffsets));
  if (IsNull(112)) SetFieldVal(112, kComputedZero, true);
  // 50.
  SetDepreciationExpenseCode();
}

// ---- What a run changed ----

// A field's value as far as the recompute-all can change it (it changes no worksheet).
struct SlotCopy {
  TDataType type = dtNone;
  Extended number = 0;
  bool checked = false;
  std::string text;
  bool hasList = false;
  StringList list;
};

bool Compared(int field) { return !IsWorksheetWorkingField(field) && GetFieldType(field) != dtWorksheet; }

// Fills `copy` (kept from run to run, so that its texts and lists keep their room) with the
// store as it stands; fields not compared are left empty.
void Snapshot(std::vector<SlotCopy>& copy) {
  copy.resize(static_cast<std::size_t>(MaxFieldNumber) + 1);
  for (int f = 1; f <= MaxFieldNumber; ++f) {
    SlotCopy& c = copy[static_cast<std::size_t>(f)];
    const FieldValue* slot = FieldSlot(f);
    if (!slot || !Compared(f)) {
      c.type = dtNone;
      c.number = 0;
      c.checked = false;
      c.text.clear();
      c.hasList = false;
      c.list.clear();
      continue;
    }
    c.type = slot->type;
    c.number = slot->number;
    c.checked = slot->checked;
    c.text = slot->text;
    c.hasList = slot->list != nullptr;
    if (slot->list) c.list = *slot->list;
    else c.list.clear();
  }
}

bool Unchanged(const std::vector<SlotCopy>& before) {
  for (int f = 1; f <= MaxFieldNumber; ++f) {
    const FieldValue* slot = FieldSlot(f);
    if (!slot || !Compared(f)) continue;
    const SlotCopy& c = before[static_cast<std::size_t>(f)];
    if (slot->type != c.type || slot->number != c.number || slot->checked != c.checked || slot->text != c.text ||
        (slot->list != nullptr) != c.hasList || (slot->list && *slot->list != c.list))
      return false;
  }
  return true;
}

void RunSteps() {
  FrontPageAndPersonalItems();
  IncomeItems1To11();
  PartnershipsAndTrusts();
  PersonalServicesIncome();
  BusinessSchedule();
  CapitalGainsItem();
  IncomeItems18To22();
  Deductions();
  Offsets();
  MedicareAndOtherItems();
  FrontPageAnswers();
  GrandTotals();
}

// One run; true when it changed a field. Fields cleared and written again with the same
// value are no change: the return counts as changed only when a run changed it.
bool RunOnce() {
  // One copy per level of runs within runs (a deque: a level added keeps the others where
  // they are).
  static std::deque<std::vector<SlotCopy>> copies;
  static std::size_t depth = 0;
  if (copies.size() <= depth) copies.resize(depth + 1);
  std::vector<SlotCopy>& before = copies[depth];
  struct Level {
    std::size_t& depth;
    explicit Level(std::size_t& d) : depth(d) { ++depth; }
    ~Level() { --depth; }
  } level(depth);
  const bool modified = DataModified;
  Snapshot(before);
  RunSteps();
  const bool changed = !Unchanged(before);
  DataModified = modified || changed;
  return changed;
}

}  // namespace recomputeall_cpp

void RecalculateDerivedFields() {
  if (!FieldStoreExists()) return;
  recomputeall_cpp::RunOnce();
  // 51.
  if (auto& redraw = recomputeall_cpp::FormViewRedraw()) redraw();
}

int SettleDerivedFields() {
  if (!FieldStoreExists()) return 0;
  int runs = 0;
  bool changed = true;
  while (changed && runs < MaxSettleRuns) {
    changed = recomputeall_cpp::RunOnce();
    ++runs;
  }
  if (auto& redraw = recomputeall_cpp::FormViewRedraw()) redraw();
  return runs;
}

void ClearOrphanCodes() {
  using recomputeall_cpp::Raw;
  constexpr std::pair<int, int> kCodes[] = {{67, 68},   {187, 188}, {81, 82},   {200, 201},  {84, 85},   {887, 884},
                                            {86, 87},   {223, 224}, {99, 100},  {310, 311},  {109, 110}, {341, 342},
                                            {114, 115}, {367, 368}, {149, 1227}, {154, 1229}};
  for (auto [amount, code] : kCodes) {
    if (Raw(amount) < 0.01L) ClearField(code);
  }
  if (IsNull(121)) ClearField(122);
  for (int f : {291, 293}) {
    if (Raw(f) < 0.01L) {
      ClearField(f);
      ClearField(f + 1);
    }
  }
  for (int f : {68, 82, 85, 87, 100, 110, 115, 122, 188, 201, 884, 224, 292, 294, 311, 342, 368}) {
    if (FieldAsText(f) == " ") ClearField(f);
  }
}

void SetDepreciationExpenseCode() {
  SetFieldStr(2009, "", true);
  if (!(GetFieldVal(338) > 0.005L && (GetFieldStr(1446) == "Y" || GetFieldStr(1443) == "Y"))) return;
  bool group1 = false, group2 = false;
  for (int f : {1363, 1364, 1378, 1377}) group1 = group1 || FieldPositive(f);
  for (int f : {1380, 1379, 1382, 1381, 1384, 1383}) group2 = group2 || FieldPositive(f);
  if (group1 && group2) SetFieldStr(2009, "M", true);
  else if (group2) SetFieldStr(2009, "S", true);
}

void SetFormViewRedrawHook(std::function<void()> hook) { recomputeall_cpp::FormViewRedraw() = std::move(hook); }

}  // namespace ovix
