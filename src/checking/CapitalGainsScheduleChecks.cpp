// The capital gains tax schedule section of the error pass: the schedule that the capital
// gains module writes as worksheet 469 (rows in field 1220), checked against itself and
// against item 17: the lengths and formats of its labels, the arithmetic between its parts
// (losses applied, discount, small business concessions, net capital gains), its codes and
// its follow-on questions. Each row is peeked into the working fields and checked in full.
#include <initializer_list>
#include <string>
#include <vector>

#include "checking/CheckTable.h"
#include "checking/ErrorPass.h"
#include "checking/TextChecks.h"
#include "store/FieldStore.h"
#include "store/FormType.h"
#include "store/Identifiers.h"
#include "store/Rounding.h"
#include "store/Worksheets.h"

namespace ovix {
namespace capitalgainsschedulechecks_cpp {

// Rows point at this screen unless they name another, as V1319C and V1319D do with 601.
constexpr int kScreen = 2001;
constexpr int kSchedule = 469;
// CountAbove tests with >, so 999999999999 itself passes and 1000000000000 is counted.
constexpr Extended kTwelveNines = 999999999999.0L;

using Fields = std::initializer_list<int>;

// Part A by column: indexation, discount and other capital gains of the seven categories.
constexpr Fields kIndexation = {711, 714, 717, 720, 723, 726, 729};
// The three columns run in parallel: entry i of each list belongs to the same category, so 723,
// 724 and 725 are all the fifth category. Keep that order and length when a category changes,
// because V1467 to V1469 name the last three entries of each column directly.
constexpr Fields kDiscount = {712, 715, 718, 721, 724, 727, 730};
constexpr Fields kOther = {713, 716, 719, 722, 725, 728, 731};

// Every amount is read with an entered zero as 0.
Extended V(int f) { return GetFieldVal(f, true); }
// Adds without rounding. A rule that compares sums therefore chooses for itself: V1465 and V1470
// round both sides first, while V1471 and V1472 want exact equality.
Extended Sum(Fields fields) {
  Extended s = 0;
  for (int f : fields) s += V(f);
  return s;
}
// Tests whether something is there, not how much. Rules that depend on a positive amount compare V
// with 0 or 0.005 instead.
bool Filled(int f) { return IsNotNull(f); }
bool AnyFilled(Fields fields) {
  for (int f : fields) {
    if (Filled(f)) return true;
  }
  return false;
}
// Serves the questions answered by one of two fields (V1340, V1438, V1447B, V1515). It holds only
// when neither is filled, so a pair with both filled passes these rules.
bool BothEmpty(int a, int b) { return !Filled(a) && !Filled(b); }
// Reads the form type at the moment a condition runs, so the tables need no rebuilding when
// another form type is open. An empty list gives false.
bool FormTypeIn(Fields types) {
  for (int t : types) {
    if (FormType == t) return true;
  }
  return false;
}
// The industry codes whose discount rules differ under form type 4.
bool SpecialIndustry() {
  // The whole text is compared, so only exactly these two codes count. Under form type 4 they
  // switch the discount rules: V1319A expects 1114 to be a third of 1106 (300 for 900), whereas
  // with any other code V1318 reports a 1114 or 1115 above 0.005.
  const std::string code = FieldAsText(984);
  return code == "74110" || code == "73406";
}
// One of the two fields is enough, and exactly 10000 is not over the limit. V1369 and V1466
// compare their totals only when this holds.
bool ManagedFundGainsOver10000() { return GetFieldVal(174) > 10000 || GetFieldVal(169) > 10000; }

// How many of the fields exceed the limit, or fail HasNonDigit of their display text.
int CountAbove(const std::vector<int>& fields, Extended limit) {
  int n = 0;
  // Each comparison adds 1 or 0. With the limit of 999 that field 1142 has, 999 adds nothing and
  // 1000 adds one.
  for (int f : fields) n += V(f) > limit;
  return n;
}
int CountNonDigit(const std::vector<int>& fields) {
  int n = 0;
  // Looks at the display text and not at the amount, so the result depends on how FieldAsText
  // shows the field.
  for (int f : fields) n += HasNonDigit(FieldAsText(f));
  return n;
}
// Filled fields whose display text, blanks removed, is not all digits.
int CountNotAllDigits(Fields fields) {
  int n = 0;
  for (int f : fields) {
    std::string text = FieldAsText(f);
    // The Filled test comes first so that an empty field is never counted, whatever IsAllDigits
    // says of an empty text.
    n += Filled(f) && !IsAllDigits(RemoveBlanks(text));
  }
  return n;
}

// The alternative message comes before the screen here, unlike in MakeCheckRow, and both follow
// the condition so that most rows can leave them out. A row that only changes the screen must
// still pass 0 for the message, as V1319C does; a lone 601 would be taken as a message number.
CheckRow Row(const char* code, int resId, std::string label, std::function<bool()> condition, int altResId = 0,
             int screen = kScreen) {
  return MakeCheckRow(code, resId, altResId, screen, 0, std::move(label), std::move(condition));
}
// The rows keep their own copy of the fields: an initializer list does not outlive the call.
CheckRow Limit(std::string label, Fields fields, Extended limit = kTwelveNines) {
  // Every length row shares code V7 and message 5107, so the label alone tells the reader which
  // part is meant. The condition returns a count instead of true or false, which is why the
  // repeated kind of row is used.
  return MakeRepeatedCheckRow("V7", 5107, kScreen, 0, "Capital gains schedule - " + label,
                              [f = std::vector<int>(fields), limit] { return CountAbove(f, limit); });
}
CheckRow Digits(std::string label, Fields fields) {
  // The format counterpart of Limit. Most fields stand in both kinds of row, so one field can be
  // reported for its length under V7 and for its characters under V23.
  return MakeRepeatedCheckRow("V23", 5122, kScreen, 0, "Capital gains schedule - " + label,
                              [f = std::vector<int>(fields)] { return CountNonDigit(f); });
}

// These rules look at the worksheet as a whole and need no row in the working fields. V1182A and
// V1403 report a schedule that is absent although field 174 or 169 is over 10000; V1569 reports a
// row key above 1.
CheckTable BeforeRows() {
  return {
      Row("V1182A", 6020, "",
          [] { return FormTypeIn({0, 4, 5, 6}) && GetFieldVal(174) > 10000 && !WorksheetHasRows(kSchedule); }),
      Row("V1403", 6166, "", [] { return FormType == 0 && GetFieldVal(169) > 10000 && !WorksheetHasRows(kSchedule); }),
      Row("V1569", 6394, "", [] { return FormTypeIn({0, 4, 5, 6}) && WorksheetMaxRowKey(kSchedule) > 1; }),
  };
}

// The net capital gain that label A should show when the schedule is required.
Extended ScheduleNetGain() {
  // Takes the gains left after losses and subtracts discounts and concessions. With 1106 at 1000,
  // 1114 at 500, 1117 at 250 and the rest 0, the result is 250. When V1327, V1328, V1331 and V1333
  // to V1335 all pass, this equals 1128 + 1129 + 1130, so a label added to one of those rules has
  // to be added here too.
  return V(1105) + V(1108) - V(1116) - V(1119) - V(1122) + V(1106) + V(1109) - V(1114) - V(1115) - V(1117) -
         V(1120) - V(1123) + V(1107) + V(1110) - V(1118) - V(1121) - V(1124);
}

CheckTable RowChecks() {
  // The arithmetic rules form a chain, so one wrong label can raise several. Under form type 0,
  // take a discount column of 10000 with 2000 of losses in 740: V1471 wants 1106 + 1109 to be
  // 8000. If all of it is in 1106, V1317A wants 4000 in 1114, V1328 then wants 4000 in 1126, and
  // V1334 wants 4000 in 1129.
  return {
      Limit("Part A", {711, 712, 713, 714, 715, 716, 717, 718, 719, 720, 721, 722, 723, 724, 725, 726, 727, 728, 729,
                       730, 731}),
      Digits("Part A", {711, 712, 713, 714, 715, 716, 717, 718, 719, 720, 721, 722, 723, 724, 725, 726, 727, 728, 729,
                        730, 731}),
      Limit("Part B", {735, 736, 737}),
      Digits("Part B", {735, 736, 737}),
      Limit("Part D - Labels E-G", {739, 740, 741}),
      Limit("Part D - Labels I-K", {743, 744, 745}),
      Limit("Part D - Labels M-N", {747, 748, 749}),
      Digits("Part D - Labels E-G", {739, 740, 741}),
      Digits("Part D - Labels I-K", {743, 744, 745}),
      Digits("Part D - Labels M-N", {747, 748, 749}),
      Limit("Part E", {1105, 1106, 1107, 1108, 1109, 1110}),
      Digits("Part E", {1105, 1106, 1107, 1108, 1109, 1110}),
      Limit("Part F", {1114, 1115}),
      Digits("Part F", {1114, 1115}),
      Limit("Part G", {1116, 1117, 1118, 1119, 1120, 1121, 1122, 1123, 1124}),
      Digits("Part G", {1116, 1117, 1118, 1119, 1120, 1121, 1122, 1123, 1124}),
      Limit("Part H", {1125, 1126, 1127, 1128, 1129, 1130}),
      Digits("Part H", {1125, 1126, 1127, 1128, 1129, 1130}),
      Limit("Part I", {1132, 1133}),
      Digits("Part I", {1132, 1133}),
      Limit("Part J - Label J", {1134}),
      Row("V7", 5107, "Capital gains schedule - Part J - Label K", [] { return FieldTextTooLong(1135, 1, false); }),
      Row("V9", 5109, "Capital gains schedule - Part J - Label K",
          [] { return HasInvalidCharacters(FieldAsText(1135)); }),
      Digits("Part J - Label J", {1134}),
      Row("V35", 5135, "CGT - Part J - Label K",
          [] { return Filled(1135) && std::string_view("GORSU").find(FieldFirstChar(1135)) == std::string_view::npos; },
          15116),
      Limit("Part K", {1137, 1138, 1139}),
      Limit("Part L - Label F", {1142}, 999),
      Limit("Part L - Label H", {1144}, 99999999999.0L),
      Limit("Part L - Label I", {1145}, 99999999999.0L),
      Limit("Part L - Label J", {1146}),
      Limit("Part L - Label K", {1147}),
      Limit("Part L - Label M", {1150}),
      Digits("Part L - Labels J-K", {1146, 1147}),
      Digits("Part L - Label M", {1150}),
      Row("V7", 5107, "GBP - Tax File Number", [] { return FieldTextTooLong(1143, 9, true); }),
      Row("V20", 5119, "GBP - Tax File Number",
          [] {
            const std::string tfn = FieldAsText(1143);
            // A blank number passes here. Whether one is needed is left to V1444, which asks for
            // it when 1140 is checked.
            return !Trim(tfn).empty() && !IsValidTFN(tfn);
          }),
      Limit("Part O - Label Q", {1157}),
      Limit("Part O - Label S", {1160}),
      Digits("Part O - Label Q", {1157}),
      Digits("Part O - Label S", {1160}),
      Limit("Part P - Label U", {1163}),
      Limit("Part P - Label W", {1166}),
      Digits("Part P - Label U", {1163}),
      Digits("Part P - Label W", {1166}),
      Row("V1199", 6036, "", [] { return FormType == 4 && !SpecialIndustry() && AnyFilled(kDiscount); }),
      Row("V1310", 6066, "", [] { return V(739) + V(743) + V(747) > Sum(kIndexation); }),
      Row("V1311", 6067, "", [] { return V(740) + V(744) + V(748) > Sum(kDiscount); }),
      Row("V1312", 6068, "", [] { return V(741) + V(745) + V(749) > Sum(kOther); }),
      Row("V1317A", 6070, "", [] { return FormTypeIn({0, 6}) && V(1114) != V(1106) / 2; }),
      Row("V1317B", 6071, "", [] { return FormTypeIn({0, 6}) && V(1115) != V(1109) / 2; }),
      Row("V1318", 6072, "",
          [] { return FormType == 4 && !SpecialIndustry() && (V(1114) > 0.005L || V(1115) > 0.005L); }),
      Row("V1319A", 6073, "",
          [] { return FormType == 4 && SpecialIndustry() && V(1114) != static_cast<Extended>(Round(V(1106) / 3)); }),
      Row("V1319B", 6074, "",
          [] { return FormType == 4 && SpecialIndustry() && V(1115) != static_cast<Extended>(Round(V(1109) / 3)); }),
      Row("V1319C", 6075, "",
          [] { return FormType == 5 && !FieldChecked(127) && V(1114) != static_cast<Extended>(Round(V(1106) / 2)); },
          0, 601),
      Row("V1319D", 6076, "",
          [] { return FormType == 5 && !FieldChecked(127) && V(1115) != static_cast<Extended>(Round(V(1109) / 2)); },
          0, 601),
      Row("V1320A", 6077, "", [] { return V(1116) > V(1108) / 2; }),
      Row("V1320B", 6078, "", [] { return V(1118) > V(1110) / 2; }),
      Row("V1321", 6079, "",
          [] {
            // The inner brackets tie the industry test to form type 4 alone; the other four form
            // types qualify without it. The half is taken after the discount: with 1109 at 1000
            // and 1115 at 500, 1117 may reach 250 and 251 is reported.
            return ((FormType == 4 && SpecialIndustry()) || FormTypeIn({0, 1, 5, 6})) &&
                   V(1117) > (V(1109) - V(1115)) / 2;
          }),
      Row("V1322", 6080, "", [] { return FormType == 4 && !SpecialIndustry() && AnyFilled({1117, 1120, 1123}); }),
      Row("V1323", 6081, "", [] { return FormType == 5 && AnyFilled({1119, 1120, 1121}); }),
      Row("V1324", 6082, "", [] { return V(1108) < V(1116) + V(1119) + V(1122); }),
      Row("V1325", 6083, "", [] { return V(1109) < V(1115) + V(1117) + V(1120) + V(1123); }),
      Row("V1326", 6084, "", [] { return V(1110) < V(1118) + V(1121) + V(1124); }),
      Row("V1327", 6085, "", [] { return V(1125) != V(1116) + V(1119) + V(1122); }),
      Row("V1328", 6086, "", [] { return V(1126) != V(1114) + V(1115) + V(1117) + V(1120) + V(1123); }),
      Row("V1329", 6087, "", [] { return V(1125) > V(1105) + V(1108); }),
      Row("V1330", 6088, "", [] { return V(1126) > V(1106) + V(1109); }),
      Row("V1331", 6089, "", [] { return V(1127) != V(1118) + V(1121) + V(1124); }),
      Row("V1332", 6090, "", [] { return V(1127) > V(1107) + V(1110); }),
      Row("V1333", 6091, "", [] { return V(1128) != V(1105) + V(1108) - V(1125); }),
      Row("V1334", 6092, "", [] { return V(1129) != V(1106) + V(1109) - V(1126); }),
      Row("V1335", 6093, "", [] { return V(1130) != V(1107) + V(1110) - V(1127); }),
      Row("V1337A", 6094, "",
          [] { return FormTypeIn({0, 1, 5, 6}) && V(1132) > 0.005L && (V(720) > 0.005L || V(721) > 0.005L || V(722) > 0.005L); }),
      Row("V1337B", 6095, "",
          [] {
            // The form type 4 counterpart of V1337A, which applies only while field 651 is not 1.
            // Fields 720, 721 and 722 are one category across the three columns, and any one of
            // them above 0.005 is enough.
            return FormType == 4 && GetFieldInt(651) != 1 && V(1132) > 0.005L &&
                   (V(720) > 0.005L || V(721) > 0.005L || V(722) > 0.005L);
          }),
      Row("V1338A", 6096, "",
          [] { return FormTypeIn({0, 1, 5, 6}) && V(1133) > 0.005L && V(1128) + V(1129) + V(1130) > 0.005L; }),
      Row("V1338B", 6097, "",
          [] { return FormTypeIn({0, 1, 5, 6}) && V(1133) > 0.005L && Sum({1105, 1108, 1106, 1109, 1107, 1110}) > 0; }),
      Row("V1339A", 6100, "",
          [] {
            return FormType == 4 && GetFieldInt(651) != 1 && V(1133) > 0.005L && V(1128) + V(1129) + V(1130) > 0.005L &&
                   Sum({1105, 1108, 1106, 1109, 1107, 1110}) > 0 && V(1134) > 0.005L && !Filled(1135);
          }),
      Row("V1339B", 6101, "", [] { return FieldNegativeOrZeroMarker(1134) && Filled(1135); }),
      Row("V1340", 6102, "", [] { return FormTypeIn({4, 5, 6}) && BothEmpty(1136, 1167); }),
      Row("V1341A", 6103, "", [] { return FieldChecked(1136) && (!Filled(1137) || !Filled(1138)); }),
      Row("V1341B", 6104, "", [] { return !FieldChecked(1136) && AnyFilled({1137, 1138, 1139}); }),
      Row("V1369", 6125, "", [] { return ManagedFundGainsOver10000() && GetFieldVal(174, true) != ScheduleNetGain(); }),
      Row("V1435", 6196, "", [] { return V(175) != V(1132) + V(1133); }),
      Row("V1449", 6225, "", [] { return FormType != 4 && Filled(1153); }),
      Row("V1464", 6251, "", [] { return FormType != 4 && AnyFilled({747, 748, 749}); }),
      Row("V1465", 6252, "", [] { return Round(Sum({735, 736, 737})) < Round(Sum({739, 740, 741})); }),
      Row("V1466", 6253, "",
          [] {
            // Compares with all 21 amounts of Part A, before losses, discounts and concessions,
            // whereas V1369 compares field 174 with what remains after them.
            return ManagedFundGainsOver10000() && FormTypeIn({0, 1}) &&
                   V(169) != Sum(kIndexation) + Sum(kDiscount) + Sum(kOther);
          }),
      Row("V1467", 6254, "", [] { return V(1108) > V(723) + V(726) + V(729); }),
      Row("V1468", 6255, "", [] { return V(1109) > V(724) + V(727) + V(730); }),
      Row("V1469", 6256, "", [] { return V(1110) > V(725) + V(728) + V(731); }),
      Row("V1470", 6257, "",
          [] { return Round(V(1105) + V(1108)) != Round(Sum(kIndexation) - (V(739) + V(743) + V(747))); }),
      Row("V1471", 6258, "", [] { return V(1106) + V(1109) != Sum(kDiscount) - (V(740) + V(744) + V(748)); }),
      Row("V1472", 6259, "", [] { return V(1107) + V(1110) != Sum(kOther) - (V(741) + V(745) + V(749)); }),
      Row("V1437", 6202, "",
          [] {
            // Outside form types 4 and 6 nothing in this group may be filled. V1438 covers the
            // other side: for 4 and 6 one of 1140 and 1141 has to be.
            return !FormTypeIn({4, 6}) &&
                   AnyFilled({1140, 1141, 1142, 1143, 1144, 1145, 1146, 1147, 1148, 1149, 1150});
          }),
      Row("V1438", 6203, "", [] { return FormTypeIn({4, 6}) && BothEmpty(1140, 1141); }),
      Row("V1439", 6204, "",
          [] { return !FieldChecked(1140) && AnyFilled({1142, 1143, 1144, 1145, 1146, 1147, 1148, 1149, 1150}); }),
      Row("V1444", 6220, "",
          [] {
            // An empty field passes this test; a filled one that reads 0 or less fails it.
            const auto filledNotPositive = [](int f) { return Filled(f) && !(V(f) > 0); };
            // Applies only when 1140 is checked; V1439 handles the unchecked case, where the
            // follow-on fields must be empty. Of the four fields here, only 1143 is reported for
            // being empty.
            return FieldChecked(1140) &&
                   (filledNotPositive(1142) || !Filled(1143) || filledNotPositive(1147) || filledNotPositive(1144));
          }),
      MakeRepeatedCheckRow("V44", 5143, kScreen, 0, "", [] { return CountNotAllDigits({1142, 1143, 1144, 1145}); }),
      Row("V1446A", 6221, "", [] { return !FieldChecked(1148) && Filled(1150); }),
      Row("V1446B", 6222, "", [] { return FieldChecked(1148) && !(V(1150) > 0); }),
      Row("V1447A", 6223, "", [] { return FormType != 4 && AnyFilled({1151, 1152}); }),
      Row("V1447B", 6224, "", [] { return FormType == 4 && BothEmpty(1151, 1152); }),
      Row("V1449", 6225, "", [] { return AnyFilled({1155, 1156}) && FormType != 4; }),
      Row("V1515", 6321, "", [] { return FormType == 4 && BothEmpty(1153, 1154); }),
  };
}

}  // namespace capitalgainsschedulechecks_cpp

void CheckCapitalGainsSchedule() {
  using namespace capitalgainsschedulechecks_cpp;
  // For these two form types not even the rules about an absent schedule run.
  if (FormType == 3 || FormType == 7) return;
  // Built once, on the first call that gets this far, and then reused. That works because the
  // conditions capture only field numbers and limits and read the amounts each time they run.
  static const CheckTable before = BeforeRows(), row = RowChecks();
  // Has to come before the return for an empty worksheet, or V1182A and V1403 could never report
  // one.
  RunCheckTable(before);
  const WorksheetEntryList* list = WorksheetEntries(kSchedule);
  if (!list || list->empty()) return;
  const int rows = WorksheetMaxRowKey(kSchedule);
  // Keys start at 1 and the loop goes to the highest key, not to the number of entries, so a gap
  // in the keys does not cut off the rows after it.
  for (int k = 1; k <= rows; ++k) {
    // The conditions take no row argument and read the working fields, so the row must be in place
    // before the table runs.
    PeekWorksheetRow(list, k);
    RunCheckTable(row);
  }
}

}  // namespace ovix
