// The sixteenth section of the error pass: each row of schedule BJ (the interest and
// dividend deductions of item D6: investment, payee, payment in advance, amount) and the
// schedule's total against the amount claimed at D6.
#include <string>

#include "checking/BusinessChecks.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "checking/TextChecks.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/Utilities.h"
#include "store/Worksheets.h"

namespace ovix {
namespace schedulebjchecks_cpp {

// Number of the worksheet whose rows hold fields 710 to 719; CheckScheduleBJ walks it row by row.
constexpr int kScheduleWorksheet = 8;
constexpr int kScreen = 4201, kScreenOther = 3301;
constexpr const char* kInvestmentTypes[] = {"BL", "BO", "CN", "CP", "IR", "MA", "MF", "MI", "MS",
                                            "MO", "RP", "SL", "SC", "SM", "SO", "SS", "WA", "OT"};

std::string Text(int f) { return GetFieldStr(f); }
// The non-individual name lines as the name checks read them.
std::string NameLine(int f) { return UpperCase(Trim(Text(f))); }

struct RowField {
  int field;
  const char* label;  // followed by the field's display text
  std::size_t limit;  // characters; the amount's limit is its value
};
// The first entry doubles as FieldOf's fallback. Field 719 has limit 0 because its V7 check
// compares the value, not the length.
constexpr RowField kFields[] = {
    {710, "Schedule BJ - Description - ", 76},
    {711, "Schedule BJ - Name of product/investment - ", 76},
    {712, "Schedule BJ - Non-individual name 1  - ", 38},
    {713, "Schedule BJ - Non-individual name 2 - ", 38},
    {714, "Schedule BJ - Family name - ", 30},
    {715, "Schedule BJ - First name - ", 15},
    {716, "Schedule BJ - Other given names - ", 30},
    {717, "Schedule BJ - Investment code - ", 2},
    {718, "Schedule BJ - Payment in advance - ", 1},
    {719, "Schedule BJ - Amount - ", 0},
};
// Returns a reference into a static table, so it stays valid. An unlisted field gets the entry of
// field 710 rather than failing.
const RowField& FieldOf(int f) {
  for (const auto& x : kFields)
    if (x.field == f) return x;
  return kFields[0];
}

// Takes the label and condition as functions, not results: the table is built once, and both must
// be worked out again for each worksheet row.
CheckRow Row(const char* code, int resId, int altResId, std::function<std::string()> label,
             std::function<bool()> condition) {
  CheckRow r;
  r.code = code;
  r.resId = resId;
  r.altResId = altResId;
  r.screen = kScreen;
  r.otherScreen = kScreenOther;
  r.makeLabel = std::move(label);
  r.condition = std::move(condition);
  return r;
}
// Keeps the pointer, not a copy of the text, so the label must be a literal or otherwise outlive
// the table.
std::function<std::string()> Fixed(const char* label) {
  return [label] { return std::string(label); };
}
// The field's V7 label with its display text.
std::function<std::string()> LabelOf(int f) {
  return [f] { return FieldOf(f).label + FieldAsText(f); };
}

bool IsInvestmentType(const std::string& code) {
  for (const char* t : kInvestmentTypes)
    if (code == t) return true;
  return false;
}

// The pushes set the order of the checks. Each lambda captures its field by value because the loop
// variables are gone by the time it runs.
CheckTable BuildRowTable() {
  CheckTable t;
  for (const auto& x : kFields) {
    t.push_back(Row("V7", 5107, 0, LabelOf(x.field), [x] {
      // In field 710, 76 characters pass and 77 do not, blanks counted; 719 may be as high as
      // 99999999.
      return x.field == 719 ? GetFieldVal(719) > 99999999 : FieldTextTooLong(x.field, static_cast<int>(x.limit), false);
    }));
  }
  for (int f : {710, 711, 712, 713, 717})
    t.push_back(Row("V9", 5109, 0, LabelOf(f), [f] { return HasInvalidCharacters(Text(f)); }));
  for (int f : {714, 715, 716})
    t.push_back(Row("V15", 5115, 0, LabelOf(f), [f] { return HasNonNameCharacters(Text(f)); }));
  // Fields that must be filled in each row. The payee is left to the V303 rows, since either kind
  // of name will do.
  t.push_back(Row("V17", 5116, 0, Fixed("Schedule BJ - Description"), [] { return IsNull(710); }));
  t.push_back(Row("V17", 5116, 0, Fixed("Schedule BJ - Name of product/investment"), [] { return IsNull(711); }));
  t.push_back(Row("V17", 5116, 0, Fixed("Schedule BJ - Investment code"), [] { return IsNull(717); }));
  t.push_back(Row("V17", 5116, 0, Fixed("Schedule BJ - Payment in advance"), [] { return IsNull(718); }));
  t.push_back(Row("V17", 5116, 0, Fixed("Schedule BJ - Value must be greater than zero"),
                  [] { return FieldNegativeOrZeroMarker(719); }));
  t.push_back(Row("V23", 5122, 0, LabelOf(719), [] { return HasNonDigit(FieldAsText(719)); }));
  // An empty code is not in the list either, so it gives this message as well as V17.
  t.push_back(Row("V35", 5135, 15120, [] { return "Schedule BJ - Investment Type - " + Text(717); },
                  [] { return !IsInvestmentType(Text(717)); }));
  t.push_back(Row("V43", 5142, 0, Fixed("Schedule BJ - Payment in advance"), [] {
    const char c = FieldFirstChar(718);
    // A blank passes here because a missing answer is reported by V17.
    return c != ' ' && c != 'N' && c != 'Y';
  }));
  for (int f : {714, 715, 716})
    t.push_back(Row("V137A", 5263, 0, LabelOf(f), [f] { return HasRepresentativeWords(Text(f)); }));
  // Both ends must match: "T/A Smith P'ship" fires, "T/A Smith" does not. NameLine has already
  // upper-cased the text to suit the literal.
  t.push_back(Row("V137B", 5264, 0, [] { return "Schedule BJ - Non-individual name 1 - " + FieldAsText(712); },
                  [] { return NameLine(712).starts_with("T/A") && HasPartnershipSuffix(NameLine(712)); }));
  t.push_back(Row("V137B", 5264, 0, [] { return "Schedule BJ - Non-individual name 2 - " + FieldAsText(713); },
                  [] { return NameLine(713).starts_with("T/A") && HasPartnershipSuffix(NameLine(713)); }));
  const char* nonIndividual = "Schedule BJ - Non-individual name";
  t.push_back(Row("V137C", 5265, 0, Fixed(nonIndividual),
                  [] { return HasTrusteeWords(NameLine(712)) || HasTrusteeWords(NameLine(713)); }));
  t.push_back(Row("V137D", 5266, 0, Fixed(nonIndividual),
                  [] { return HasTradingAsSuffix(NameLine(712)) || HasTradingAsSuffix(NameLine(713)); }));
  t.push_back(Row("V137E", 5267, 0, Fixed(nonIndividual), [] {
    return NameLine(712).find("P/L") != std::string::npos || NameLine(713).find("P/L") != std::string::npos;
  }));
  // V15 lets digits through, so a name made up of nothing but digits is caught here.
  for (int f : {714, 715, 716})
    t.push_back(Row("V138B", 5269, 0, LabelOf(f), [f] { return IsDigitsAndBlanks(Text(f)); }));
  for (int f : {714, 715, 716})
    t.push_back(Row("V138C", 5270, 0, LabelOf(f), [f] { return HasRepeatedSeparator(Text(f)); }));
  t.push_back(Row("V139", 5271, 0, Fixed("Schedule BJ - Payee names"), [] {
    for (int f : {712, 713, 714, 715, 716})
      if (HasSpaceHyphenSpace(Text(f))) return true;
    return false;
  }));
  for (int f : {714, 715, 716}) t.push_back(Row("V140", 5272, 0, LabelOf(f), [f] { return HasTitleWord(Text(f)); }));
  for (int f : {714, 715, 716}) t.push_back(Row("V141", 5273, 0, LabelOf(f), [f] { return HasNameSuffix(Text(f)); }));
  const auto none = Fixed("");
  // The payee is either a non-individual (712, 713) or a person (714 to 716). V303A and V303B
  // together demand exactly one of 712 and 714; the others demand that each kind is filled in
  // order. With 713 alone filled, V303A and V303E both fire.
  t.push_back(Row("V303A", 5446, 0, none, [] { return IsNull(712) && IsNull(714); }));
  t.push_back(Row("V303B", 5447, 0, none, [] { return IsNotNull(712) && IsNotNull(714); }));
  t.push_back(Row("V303C", 5448, 0, none, [] { return (IsNotNull(715) || IsNotNull(716)) && IsNull(714); }));
  t.push_back(Row("V303D", 5449, 0, none, [] { return IsNull(715) && IsNotNull(716); }));
  t.push_back(Row("V303E", 5450, 0, none, [] { return IsNull(712) && IsNotNull(713); }));
  return t;
}

}  // namespace schedulebjchecks_cpp

// Built on the first call and shared after that, which works because the rows read the fields when
// they run.
const CheckTable& ScheduleBJRowChecks() {
  static const CheckTable table = schedulebjchecks_cpp::BuildRowTable();
  return table;
}

void CheckScheduleBJ() {
  using namespace schedulebjchecks_cpp;
  const WorksheetEntryList* rows = WorksheetEntries(kScheduleWorksheet);
  // Without rows nothing is checked, not even the total, so a D6 claim with no schedule gives no
  // message here.
  if (!rows || rows->empty()) return;
  // The last entry's key ends the loop, so the highest key has to stand last.
  const int last = rows->back().rowKey;
  Extended sum = 0;
  for (int k = 1; k <= last; ++k) {
    // Has to come before the checks and the sum, which read the row through the ordinary field
    // functions.
    PeekWorksheetRow(rows, k);
    // Cleared before the checks run, so that V17 treats a description starting with this text as
    // missing.
    if (FieldAsText(710).substr(0, 12) == "Worksheet No") ClearField(710);
    RunCheckTable(ScheduleBJRowChecks());
    sum += GetFieldVal(719, true);
  }
  const Extended claimed = GetFieldVal(89, true);
  // A claim up to 4999 is not compared. A claim of 6000 with rows of 2500 and 3000 sums to 5500
  // and gives V106.
  if (claimed > 4999 && sum != claimed) {
    CheckRow total = Row("V106", 5231, 0, [sum] {
      return "D6 = " + FieldAsText(89) + "  BJ = " + FloatToStr(sum);
    }, [] { return true; });
    RunCheckTable({total});
  }
}

}  // namespace ovix
