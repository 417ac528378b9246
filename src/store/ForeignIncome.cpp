/*
 * Works out the foreign income fields of the return from other fields and from tables kept as flat
 * text lists. CalculateForeignIncome first writes the net amounts, then sorts the table rows into
 * classes, adds up the foreign tax, takes off earlier losses and finally sets a check box from the
 * result. Steps hand values on through the field store as well as through locals, so their order
 * matters: later steps read back fields that earlier ones have just written.
 */
#include "store/ForeignIncome.h"

#include <algorithm>
#include <string>

#include "store/FieldStore.h"
#include "store/Format.h"

namespace ovix {

namespace foreignincome_cpp {

Extended V(int field) { return GetFieldVal(field, true); }
Extended Raw(int field) { return GetFieldVal(field); }

// ClassCount sizes the per-class arrays, so real classes must stand before it. NoClass lies beyond
// it and must never be used as an index.
enum ForeignClass { Passive, Offshore, Termination, Other, ClassCount, NoClass };

// Describes how one list field is cut into rows: `width` consecutive lines make a row, and the
// cell numbers count from 0 within it.
struct ListLayout {
  int field;
  int width;
  int typeCell;    // -1: the class is fixed
  int amountCell;
  int deductionCell;  // -1: none
  int taxCell;
  int uppCell;     // -1: none
  ForeignClass fixedClass;
};

constexpr ListLayout kLists[] = {
    {841, 3, -1, 1, -1, 2, -1, Passive},     {441, 5, 1, 2, 3, 4, -1, NoClass},
    {442, 6, 1, 2, 3, 4, 5, NoClass},        {444, 4, -1, 1, 2, 3, -1, Other},
    {844, 3, -1, 1, -1, 2, -1, Termination}, {443, 4, -1, 1, 2, 3, -1, Passive},
    {843, 5, -1, 1, 2, 3, -1, Passive},      {493, 4, -1, 1, 2, 3, -1, Offshore},
    {845, 4, -1, 1, 2, 3, -1, Other},
};

// A missing cell or one that does not parse counts as 0, so a short last row does no harm.
Extended CellAmount(const StringList& list, std::size_t index) {
  if (index >= list.size()) return 0;
  Extended v = 0;
  return TryStrToFloat(list[index], v) ? v : 0;
}

std::string CellText(const StringList& list, std::size_t index) { return index < list.size() ? list[index] : ""; }

// Applies the losses R against field T with base B.
void ApplyLoss(Extended& losses, int target, int base) {
  // Without losses the target keeps its value, which matters where target and base are different
  // fields. Otherwise losses of 500 against a base of 300 set the target to 0 and leave 200 for
  // the next call; against a base of 1000 they would leave 800 and be used up.
  if (!(losses > 0)) return;
  const Extended b = V(base);
  if (losses < b) {
    SetFieldVal(target, b - losses);
    losses = 0;
  } else {
    losses -= b;
    SetFieldVal(target, 0);
  }
}

}  // namespace foreignincome_cpp

bool HasForeignSourceIncome() {
  for (int f : {1318, 1319, 1320, 1321, 1322, 1421, 1423, 1425, 1427, 192, 417, 189, 191, 1394, 1399}) {
    if (IsNotNull(f)) return true;
  }
  return false;
}

void CalculateForeignIncome() {
  using namespace foreignincome_cpp;
  // 1. Label amounts.
  const Extended a = std::max<Extended>(V(434) - V(436), 0);
  const Extended d = std::max<Extended>(V(835) - V(837), 0);
  const Extended emp = std::max<Extended>(V(437) - V(964), 0);
  const Extended n = V(1395) + V(417);
  const Extended m1 = std::max<Extended>(V(861) - V(965), 0);
  const Extended m2 = std::max<Extended>(V(863) - V(966), 0);
  const Extended m3 = std::max<Extended>(Raw(865), 0);
  const Extended m4 = std::max<Extended>(V(494) - V(967), 0);
  const Extended m5 = std::max<Extended>(V(867) - V(968), 0);
  const Extended mtot = m1 + m2 + m3 + m4 + m5;
  SetFieldVal(187, a + emp);
  SetFieldStr(188, a > 0 ? "P" : "");
  SetFieldVal(189, d);
  SetFieldVal(190, V(1560) + mtot);
  SetFieldVal(191, n);
  double assessable = 0;  // a sum over a list of fields: double precision
  // Adds the gross fields, before the deductions taken off above.
  for (int f : {434, 835, 494, 437, 861, 863, 865, 867, 1559}) assessable += static_cast<double>(V(f));
  SetFieldVal(970, assessable);
  // A plain 0 reads as no answer, so the marker keeps these two fields answered when 1396 is
  // filled in but the sums come to nothing.
  if (IsNotNull(1396) && IsNull(970) && IsNull(187) && IsNull(189) && IsNull(190)) {
    SetFieldVal(190, ZeroMarker);
    SetFieldVal(970, ZeroMarker);
  }
  // Starting again from 1462 to 1464 on each run keeps step 4 from taking the losses off twice.
  SetFieldVal(180, V(1462));
  SetFieldVal(183, V(1463));
  SetFieldVal(186, V(1464));

  // 2. The foreign income classes from the tables; only income on which foreign tax was
  // paid enters a class.
  Extended classNet[ClassCount] = {0, 0, 0, 0};
  Extended classTax[ClassCount] = {0, 0, 0, 0};
  Extended allNets = 0;
  for (const ListLayout& layout : kLists) {
    const StringList* list = GetFieldLst(layout.field);
    if (!list) continue;
    const std::size_t width = static_cast<std::size_t>(layout.width);
    for (std::size_t row = 0; row * width < list->size(); ++row) {
      const std::size_t b = row * width;
      if (CellText(*list, b).empty()) continue;
      Extended amount = CellAmount(*list, b + layout.amountCell);
      const Extended tax = CellAmount(*list, b + layout.taxCell);
      Extended deduction = layout.deductionCell >= 0 ? CellAmount(*list, b + layout.deductionCell) : 0;
      Extended upp = layout.uppCell >= 0 ? CellAmount(*list, b + layout.uppCell) : 0;
      if (tax == 0) {
        amount = 0;
        deduction = 0;
        upp = 0;
      }
      // Caps the deduction at the income; with no tax paid both are already 0.
      deduction = std::min(deduction, amount);
      upp = std::min(upp, amount);
      ForeignClass cls = layout.fixedClass;
      Extended net = amount - deduction;
      if (layout.typeCell >= 0) {
        const std::string type = CellText(*list, b + layout.typeCell);
        cls = type == "A" ? Passive : type == "P" ? Other : NoClass;
        // With amount 1000, deduction 100 and UPP 200, type "A" nets 900 and the others 700.
        if (layout.uppCell >= 0 && type != "A") net -= upp;  // only type "A" keeps the UPP in
      }
      // Counted before the class test, so rows without a class still reduce 1322 below.
      allNets += net;
      if (cls == NoClass) continue;
      classNet[cls] += net;
      classTax[cls] += tax;
    }
  }

  // 3. Class fields and label O.
  SetFieldVal(1318, classNet[Passive] + V(1396));
  SetFieldVal(1319, classNet[Offshore]);
  SetFieldVal(1320, classNet[Termination]);
  SetFieldVal(1321, Raw(1560) + classNet[Other]);
  // Uses the amounts before losses, as step 4 has not yet run.
  SetFieldVal(1322, V(1462) + V(1463) + V(1464) + a + emp + d + mtot - V(211) - allNets);
  SetFieldVal(1421, V(1314) + classTax[Passive] + V(1397));
  SetFieldVal(1423, V(1315) + classTax[Offshore]);
  SetFieldVal(1425, V(1316) + classTax[Termination]);
  SetFieldVal(1427, V(1561) + V(1317) + classTax[Other]);
  double credits = 0;
  for (int f : {1421, 1423, 1425, 1427}) credits += static_cast<double>(V(f));
  SetFieldVal(192, credits);
  SetFieldVal(440, Raw(192));

  // 4. Losses of earlier income years.
  const Extended p1 = Raw(1325), p2 = Raw(1326), p3 = Raw(1327), p4 = Raw(1328), p5 = Raw(1329);
  // Label M goes no lower than 0: the lodgment takes it as digits only, so a loss larger
  // than the income it is applied against would leave the return unlodgeable.
  if (p2 > 0) SetFieldVal(190, std::max<Extended>(V(190) - p2, 0));
  if (p3 > 0) SetFieldVal(190, std::max<Extended>(V(190) - p3, 0));
  Extended r = p5;
  ApplyLoss(r, 180, 180);
  ApplyLoss(r, 183, 1603);
  // What 180 and 183 did not absorb of p5 joins p1 and p4; these two never reduce 180 or 183.
  Extended s = r + p1 + p4;
  ApplyLoss(s, 186, 1602);
  ApplyLoss(s, 190, 190);
  ApplyLoss(s, 187, 187);
  ApplyLoss(s, 189, 189);

  // 5.
  if (HasForeignSourceIncome()) {
    SetFieldChecked(1332);
  } else {
    SetFieldUnchecked(1332);
  }
}

}  // namespace ovix
