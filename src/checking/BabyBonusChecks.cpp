// The eighteenth section of the error pass: every child row of the baby bonus claim
// (worksheet 18): the child's names and dates, the base year and the incomes, the days of
// the claim and the details of a spouse who transfers eligibility. Row 1 is worked out
// first (the calculation writes the claim year's taxable income into it); then each row
// in turn runs the row table, so that a claim of several children reports an edit once
// for each child, always on the same screen.
#include <map>
#include <string>

#include "calc/BBCalc.h"
#include "checking/CheckMessages.h"
#include "checking/CheckTable.h"
#include "checking/ErrorPass.h"
#include "checking/TextChecks.h"
#include "platform/Clock.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/FormType.h"
#include "store/IncomeYear.h"
#include "store/Utilities.h"
#include "store/Worksheets.h"

namespace ovix {
namespace babybonuschecks_cpp {

struct RowField {
  int field;
  const char* label;
};
// The labels of the row's fields as the messages carry them.
constexpr RowField kLabels[] = {
    {710, "Baby bonus - Child surname"},
    {712, "Baby bonus - Child given name"},
    {713, "Baby bonus - Child other names"},
    {714, "Baby bonus - Child date of birth"},
    {718, "Baby bonus - Number of days"},
    {719, "Baby bonus - Base Year"},
    {720, "Baby bonus - Date of birth code"},
    {721, "Baby bonus - Base Year Taxable Income"},
    {723, "Baby bonus - Claim Year Taxable Income"},
    {725, "Baby bonus - Spouse surname"},
    {726, "Baby bonus - Spouse given name"},
    {729, "Baby bonus - Spouse previous surname"},
    {737, "Baby bonus - Spouse other names"},
};
std::string LabelOf(int field) {
  for (const auto& l : kLabels) {
    if (l.field == field) return l.label;
  }
  return {};
}

// The seven name fields, in the order the name checks take them.
constexpr int kNames[] = {710, 712, 713, 725, 726, 737, 729};

// The longest display text of the text fields and the largest amount of the others, in
// the order the length check takes them.
struct Limit {
  int field;
  bool amount;
  Extended most;
};
constexpr Limit kLimits[] = {{719, false, 4},    {721, true, 99999999}, {723, true, 99999999}, {710, false, 30},
                             {712, false, 15},   {713, false, 30},      {720, false, 1},       {718, true, 999},
                             {725, false, 30},   {726, false, 15},      {737, false, 30},      {729, false, 30}};

bool Filled(int f) { return IsNotNull(f); }
bool Empty(int f) { return IsNull(f); }
std::string Text(int f) { return GetFieldStr(f); }

// A date field as a day serial: 0 when it is empty or its text is not a date. A row read
// from a file may hold any text in a date field; such a date reads as none, so that the
// range checks report it (a date of 0 lies before every range) and the pass goes on.
int DateOf(int f) { return GetFieldDate(f, 0); }
bool DateValid(int f) { return DateOf(f) != 0; }

int EligibilityStart() { return BabyBonusEligibilityStartDate(); }  // 1 July 2001
int EligibilityEnd() { return BabyBonusEligibilityEndDate(); }      // 30 June 2004
bool OutsideEligibility(int date) { return date < EligibilityStart() || date > EligibilityEnd(); }

bool ClaimOnlyForm() { return Trim(FieldAsText(1300)) == "FX"; }
bool IndividualForm() { return FormType == 0 || FormType == 1 || FormType == 3; }

// The screen every line of the section goes to.
int SectionScreen() {
  if (ClaimOnlyForm()) return FormType == 11 ? 7910 : 7201;
  return FormType == 1 ? 7910 : 6203;
}

// The base year as a number; 0 when its text is not one.
long long BaseYearNumber() {
  long long year = 0;
  if (!TryStrToInt(Trim(FieldAsText(BaseYear_FieldId)), year)) return 0;
  return year;
}

// Whether the text is a base year as the list writes it ("2001" to last year).
bool IsBaseYearText(const std::string& text) {
  for (int year = BabyBonusFirstBaseYear; year <= PreviousTaxYear; ++year) {
    if (text == YearText(year)) return true;
  }
  return false;
}

class TableBuilder {
 public:
  explicit TableBuilder(int screen) : screen_(screen) {}
  void Add(const char* code, int resId, int altResId, std::string label, std::function<bool()> condition,
           int help = 0) {
    rows_.push_back(MakeCheckRow(code, resId, altResId, screen_, screen_, std::move(label), std::move(condition), help));
  }
  // The check once for each field, each line with the field's label.
  template <class Fields>
  void Each(const char* code, int resId, const Fields& fields, std::function<bool(int field)> condition) {
    for (int f : fields) Add(code, resId, 0, LabelOf(f), [f, condition] { return condition(f); });
  }
  CheckTable Take() { return std::move(rows_); }

 private:
  int screen_;
  CheckTable rows_;
};

CheckTable BuildRowTable(int screen) {
  TableBuilder t(screen);
  for (const Limit& l : kLimits) {
    t.Add("V7", 5107, 0, LabelOf(l.field), [l] {
      return l.amount ? GetFieldVal(l.field) > l.most : FieldTextTooLong(l.field, static_cast<int>(l.most), false);
    });
  }
  t.Add("V9", 5109, 0, LabelOf(720), [] { return HasInvalidCharacters(Text(720)); });
  t.Each("V9", 5109, std::initializer_list<int>{710, 712, 714}, Empty);
  t.Each("V23", 5122, std::initializer_list<int>{721, 723}, [](int f) { return HasNonDigit(FieldAsText(f)); });
  t.Add("V35", 5135, 15145, "Baby bonus - Base year", [] {
    return Filled(719) && !IsBaseYearText(FieldAsText(719));
  });
  t.Add("V35", 5135, 15146, "Baby bonus - Date of birth code", [] { return Filled(720) && FieldAsText(720) != "B"; });
  t.Add("V35", 5135, 15147, "Baby bonus - Number of days", [] {
    return Filled(718) && (GetFieldVal(718) < 1 || GetFieldVal(718) > 365);
  });
  t.Add("V35", 5135, 15148, "Baby bonus - Spouse's base year", [] {
    return Filled(SpouseBaseYear_FieldId) && (GetFieldInt(SpouseBaseYear_FieldId) < BabyBonusFirstBaseYear ||
                                               GetFieldInt(SpouseBaseYear_FieldId) > BabyBonusLastElectedBaseYear);
  });
  for (int f : kNames) {
    std::string label = LabelOf(f);
    if (f == 713) label = "Baby bonus - Child other name name";
    if (f == 737) label = "Baby bonus - Spouse other name name";
    t.Add("V42", 5141, 0, label, [f] { return HasInvalidNameCharacters(Text(f)); });
  }
  t.Each("V44", 5143, std::initializer_list<int>{719, 718}, [](int f) { return NotAllDigitsText(f, ""); });
  t.Each("V137A", 5263, kNames, [](int f) { return HasRepresentativeWords(Text(f)); });
  t.Each("V138B", 5269, kNames, [](int f) { return IsDigitsAndBlanks(Text(f)); });
  t.Each("V138C", 5270, kNames, [](int f) { return HasRepeatedSeparator(Text(f)); });
  t.Each("V139", 5271, kNames, [](int f) { return HasSpaceHyphenSpace(Text(f)); });
  t.Each("V140", 5272, kNames, [](int f) { return HasTitleWord(Text(f)); });
  t.Each("V141", 5273, kNames, [](int f) { return HasNameSuffix(Text(f)); });
  t.Each("V1217", 6052, std::initializer_list<int>{712, 726}, [](int f) {
    const std::string s = Text(f);
    if (!Filled(f) || s.empty()) return false;
    const char c = s[0];
    return !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
  });
  t.Add("V1699A", 6580, 0, "", [] { return Empty(723); });
  t.Add("V1699B", 6581, 0, "", [] {
    if (!IndividualForm()) return false;
    const Extended claimYear = GetFieldVal(723, true), taxable = GetFieldVal(96, true);
    return (FieldHasEnteredValue(96) && claimYear != taxable) || (taxable < 0 && claimYear != 0);
  });
  t.Add("V1699C", 6582, 0, "", [] {
    return (FormType == 11 || FormType == 12 || ClaimOnlyForm()) && GetFieldVal(723, true) > 25000;
  });
  t.Add("V1700", 6583, 0, "", [] { return Empty(712) && Filled(713); });
  t.Add("V1701", 6584, 0, "", [] { return Filled(714) && DateOf(714) > EligibilityEnd(); });
  t.Add("V1702", 6585, 0, "", [] {
    if (!Filled(714) || !DateValid(714)) return false;
    const int birth = DateOf(714);
    return (Filled(727) && DateOf(727) == birth) || (Filled(27) && DateOf(27) == birth);
  });
  t.Add("V1703A", 6586, 0, "", [] {
    if (!Filled(715)) return false;
    const int birth = DateOf(714);
    return birth > DateOf(715) || OutsideEligibility(birth);
  });
  t.Add("V1703B", 6587, 0, "", [] { return Empty(715) && Filled(714) && DateOf(714) < EligibilityStart(); });
  t.Add("V1704", 6588, 0, "", [] { return Filled(715) && OutsideEligibility(DateOf(715)); });
  t.Add("V1706", 6590, 0, "", [] { return (Filled(737) || Filled(726)) && (Empty(725) || Empty(726)); });
  t.Add("V1707", 6591, 0, "", [] {
    if (Empty(725) || Empty(726) || Empty(727)) return false;
    const long long year = BaseYearNumber();
    return year < BabyBonusFirstBaseYear || year > PreviousTaxYear;
  });
  t.Add("V1708", 6592, 0, "", [] { return Filled(727) && DateOf(727) > platform::Today(); });
  t.Add("V1709", 6593, 0, "", [] {
    const bool any = Filled(725) || Filled(726) || Filled(727);
    return any && AnyFieldEmpty({725, 726, 727});
  });
  t.Add("V1710", 6594, 0, "", [] {
    return IndividualForm() && !ClaimOnlyForm() && AnyFieldEmpty({725, 726, 727}) && FieldChecked(3) && Empty(123);
  });
  t.Add("V1711", 6595, 0, "", [] { return Filled(718) && GetFieldVal(718) == 0; });
  t.Add("V1891", 6806, 0, "", [] {
    if (!Filled(2003)) return false;
    const int date = DateOf(2003);
    return date < EligibilityStart() || date > LastYearEndDate();
  }, 4999900);
  t.Add("V1969", 6816, 0, "", [] { return Filled(2005) && Filled(2021) && Empty(SpouseBaseYear_FieldId); }, 4999901);
  t.Add("V1970", 6817, 0, "", [] {
    if (!Filled(714)) return false;
    const int birth = DateOf(714);
    const bool early = birth < EligibilityStart() || birth > BabyBonusFirstYearEndDate();
    return early && (Filled(2005) || Filled(2021));
  }, 4999901);
  return t.Take();
}

// The row table of a screen code, made once.
const CheckTable& RowChecks(int screen) {
  static std::map<int, CheckTable> tables;
  auto it = tables.find(screen);
  if (it == tables.end()) it = tables.emplace(screen, BuildRowTable(screen)).first;
  return it->second;
}

}  // namespace babybonuschecks_cpp

void CheckBabyBonusWorksheets() {
  using namespace babybonuschecks_cpp;
  if (!WorksheetHasRows(BabyBonusWorksheet)) return;
  LoadWorksheetRow(BabyBonusWorksheet, 1);
  CalcBB();
  SaveWorksheetRow(BabyBonusWorksheet, 1);
  const CheckTable& rows = RowChecks(SectionScreen());
  const WorksheetEntryList* list = WorksheetEntries(BabyBonusWorksheet);
  const int last = WorksheetMaxRowKey(BabyBonusWorksheet);
  for (int key = 1; key <= last; ++key) {
    PeekWorksheetRow(list, key);
    if (FieldAsText(710).substr(0, 12) == "Worksheet No") ClearField(710);
    RunCheckTable(rows);
  }
}

}  // namespace ovix
