/*
 * Turns the Family Tax Benefit answers into a TFamilyClaim and decides, one day at a time, whether
 * the claimant and each dependant qualify. ReadFamilyClaim comes first: it copies lists, periods
 * and worksheet rows into the claim and throws EFamilyClaimData, naming the place, when a text
 * does not convert. The day tests then read that claim without changing it. ClaimantEligibleOnDay
 * and DependantEligibleOnDay combine the single rules, and the purpose passed in selects which
 * rules apply. Days are plain day numbers, so the limits are simple integer arithmetic.
 */
#include "calc/FamilyBenefitDays.h"

#include <algorithm>
#include <cctype>

#include "store/Dates.h"
#include "store/FamilyBenefitRoutines.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"
#include "store/Utilities.h"
#include "store/Worksheets.h"

namespace ovix {

namespace familybenefitdays_cpp {

// These two dates stand for "no date yet" and "never", so the comparisons below need no separate
// case for a missing date.
const int kEarly = dates::EncodeDate(1900, 1, 1);
const int kLate = dates::EncodeDate(3000, 1, 1);
constexpr int kIncomeLimit = 11548;

// ---- Reading the claim ----

// The values of one worksheet row by field.
using RowFields = std::map<int, const FieldValue*>;

// Row key 1 lands at index 0, and a key without entries stays as an empty map so that positions
// still match the keys. The maps point into the worksheet's own entries, so they must not be used
// after the worksheet changes.
std::vector<RowFields> ReadRows(int kind) {
  std::vector<RowFields> rows(static_cast<std::size_t>(WorksheetMaxRowKey(kind)));
  if (const WorksheetEntryList* list = WorksheetEntries(kind)) {
    for (const WorksheetEntry& e : *list) {
      if (e.rowKey >= 1 && e.rowKey <= rows.size()) rows[e.rowKey - 1][e.field] = &e.value;
    }
  }
  return rows;
}

const FieldValue* ValueOf(const RowFields& row, int field) {
  const auto it = row.find(field);
  return it == row.end() ? nullptr : it->second;
}

// Whether a row's value counts as empty (no entry, or nothing in it).
bool RowValueEmpty(const RowFields& row, int field) {
  const FieldValue* v = ValueOf(row, field);
  if (!v) return true;
  switch (v->type) {
    case dtNone: return true;
    case dtString:
    case dtSmallStr: return Trim(v->text).empty();
    case dtCheckBox: return !v->checked;
    case dtList: return !v->list || v->list->empty();
    case dtWorksheet: return !v->worksheet || v->worksheet->empty();
    // A number counts as filled in even when it is 0, unlike an unticked box or a blank text.
    default: return false;
  }
}

std::string RowText(const RowFields& row, int field) {
  const FieldValue* v = ValueOf(row, field);
  return v ? FieldValueAsText(*v) : std::string();
}

StringList RowList(const RowFields& row, int field) {
  const FieldValue* v = ValueOf(row, field);
  if (!v || v->type != dtList || !v->list) return {};
  return *v->list;
}

// Reduces an answer to empty, one or something else. The text "1.0" counts as One because it is
// compared as a number; a text that is no number is Other. Status later reads One as "not so at
// the start" and Other as "so at the start".
TFtbAnswer AnswerOf(const RowFields& row, int field) {
  const FieldValue* v = ValueOf(row, field);
  if (!v) return TFtbAnswer::Empty;
  switch (v->type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt: return v->number == 1 ? TFtbAnswer::One : TFtbAnswer::Other;
    case dtString:
    case dtSmallStr: {
      const std::string t = Trim(v->text);
      if (t.empty()) return TFtbAnswer::Empty;
      Extended n = 0;
      return TryStrToFloat(t, n) && n == 1 ? TFtbAnswer::One : TFtbAnswer::Other;
    }
    default: return RowValueEmpty(row, field) ? TFtbAnswer::Empty : TFtbAnswer::Other;
  }
}

// Reads the texts of one place of the claim and says where a text that does not convert stands.
class Reader {
 public:
  explicit Reader(std::string place) : place_(std::move(place)) {}

  int Date(const std::string& text) const {
    if (const auto d = dates::TryStrToDate(Trim(text))) return *d;
    Fail(text, "is not a date (dd/mm/yyyy)");
  }
  // Only a blank text gives no date; a wrong one still stops the reading.
  std::optional<int> OptionalDate(const std::string& text) const {
    if (Trim(text).empty()) return std::nullopt;
    return Date(text);
  }
  Extended Amount(const std::string& text) const {
    Extended v = 0;
    if (TryStrToFloat(Trim(text), v)) return v;
    Fail(text, "is not an amount");
  }
  int Whole(const std::string& text) const {
    long long v = 0;
    // The limits keep the cast to int within range.
    if (TryStrToInt(Trim(text), v) && v >= -1000000 && v <= 1000000) return static_cast<int>(v);
    Fail(text, "is not a whole number");
  }

  // Being noreturn lets Date, Amount and Whole end on this call without a return value.
  [[noreturn]] void Fail(const std::string& text, const char* what) const {
    throw EFamilyClaimData("The Family Tax Benefit claim cannot be worked out: \"" + text + "\" in " + place_ + " " +
                           what + ".\r\rPlease correct it in the Family Tax Benefit part of the interview.");
  }

 private:
  std::string place_;
};

// The groups of `size` items of a list; a last, shorter group is filled with blanks, and a
// group whose items are all blank is left out.
std::vector<std::vector<std::string>> Groups(const StringList& list, std::size_t size) {
  std::vector<std::vector<std::string>> out;
  for (std::size_t at = 0; at < list.size(); at += size) {
    // With 7 items in groups of 3, the third group is item 7 followed by two blanks, so callers
    // can index every position.
    std::vector<std::string> g(size);
    bool any = false;
    for (std::size_t i = 0; i < size && at + i < list.size(); ++i) {
      g[i] = list[at + i];
      any = any || !Trim(g[i]).empty();
    }
    if (any) out.push_back(std::move(g));
  }
  return out;
}

std::vector<TFtbTravel> ReadTravel(const StringList& list, const std::string& place) {
  const Reader r(place);
  std::vector<TFtbTravel> out;
  // Items alternate between departure and return, and an odd last item is a trip without a return.
  // Blank pairs stay in the result, so the rules must test `departure` before using it.
  for (std::size_t at = 0; at < list.size(); at += 2) {
    TFtbTravel t;
    t.departure = r.OptionalDate(list[at]);
    if (at + 1 < list.size()) t.ret = r.OptionalDate(list[at + 1]);
    out.push_back(t);
  }
  return out;
}

// A maintenance list: groups of [recipient,] payer, from, to, amount[, percentage].
std::vector<TFtbMaintenance> ReadMaintenance(const StringList& list, bool withRecipient, bool capitalised,
                                             const std::string& place) {
  const Reader r(place);
  const std::size_t first = withRecipient ? 1 : 0;
  std::vector<TFtbMaintenance> out;
  // `first` shifts the positions when a recipient leads the group. A capitalised list with
  // recipients has 6 items: recipient, payer, from, to, amount and percentage.
  for (const auto& g : Groups(list, first + (capitalised ? 5 : 4))) {
    TFtbMaintenance m;
    if (withRecipient) m.recipient = g[0];
    m.payer = g[first];
    m.from = r.Date(g[first + 1]);
    m.to = r.Date(g[first + 2]);
    m.amount = r.Amount(g[first + 3]);
    if (capitalised) m.percent = r.Amount(g[first + 4]);
    out.push_back(m);
  }
  return out;
}

// Gives a copy, which is empty when the field holds another type or no list.
StringList FieldList(int field) {
  if (GetFieldType(field) != dtList) return {};
  const StringList* l = GetFieldLst(field);
  return l ? *l : StringList{};
}

bool ListHasText(int field) {
  const StringList l = FieldList(field);
  return std::any_of(l.begin(), l.end(), [](const std::string& s) { return !Trim(s).empty(); });
}

// The lines of a text (CR LF, LF or CR), without the blank lines at its end.
StringList SplitLines(const std::string& text) {
  StringList out;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    // Blank lines inside the text are kept, because ReadFamilyClaim pairs the lines by position.
    out.push_back(text.substr(start, end - start));
    // CR LF is one line break; without this step it would add an empty line and shift the pairs.
    if (end + 1 < text.size() && text[end] == '\r' && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
  while (!out.empty() && Trim(out.back()).empty()) out.pop_back();
  return out;
}

bool IsKnownEvent(const std::string& text) {
  using namespace ftbevent;
  // The match is exact, including case. An event that fails it is kept by ReadDependant without a
  // date, and the day tests then pass over it.
  for (std::string_view e : {StartedEducation, CeasedEducation, StartedPrescribed, CeasedPrescribed, StartedPayment,
                             CeasedPayment, WentAbsent, AbsenceEnded, BecameResident, CeasedResident, SharedCareChange,
                             Deceased}) {
    if (text == e) return true;
  }
  return false;
}

// A missing value, a blank text or a type that holds no amount counts as 0, while a text that is
// not an amount stops the reading.
Extended CentsOf(const RowFields& row, int field, const Reader& reader) {
  const FieldValue* v = ValueOf(row, field);
  if (!v) return 0;
  Extended n = 0;
  switch (v->type) {
    case dtNumeric:
    case dtCurrency:
    case dtCurrencyCnt: n = v->number; break;
    case dtString:
    case dtSmallStr:
      if (!Trim(v->text).empty()) n = reader.Amount(v->text);
      break;
    default: break;
  }
  return RoundToCentsEven(n);
}

TFtbDependant ReadDependant(const RowFields& row, int key) {
  const std::string where = "dependant " + IntToStr(key);
  TFtbDependant d;
  d.rowKey = key;
  d.name = RowText(row, 710);
  d.birth = Reader(where + ", date of birth,").Date(RowText(row, 713));
  for (int f : {715, 728, 730, 731, 1104}) d.answers[f] = AnswerOf(row, f);
  d.fullTimeThroughout = !RowValueEmpty(row, 734);
  // Left unset when blank, which SharedCarePercentOnDay reports as -1. A number loses its
  // decimals, but a text must already be whole.
  if (!RowValueEmpty(row, 727)) {
    const FieldValue* v = ValueOf(row, 727);
    if (v->type == dtNumeric || v->type == dtCurrency || v->type == dtCurrencyCnt)
      d.sharedCare = static_cast<int>(Trunc(v->number));
    else
      d.sharedCare = Reader(where + ", shared care percentage,").Whole(RowText(row, 727));
  }
  const Reader events(where + ", changes of circumstances,");
  for (const auto& g : Groups(RowList(row, 732), 3)) {
    TFtbEvent e{std::nullopt, g[1], g[2]};
    if (IsKnownEvent(e.text)) e.date = events.Date(g[0]);
    // Called only for its check: a bad percentage is reported here, while the event keeps its text
    // for SharedCarePercentOnDay to convert.
    if (e.text == ftbevent::SharedCareChange) events.Whole(e.value);
    d.events.push_back(std::move(e));
  }
  d.overseas = ReadTravel(RowList(row, 747), where + ", periods overseas,");
  d.permanentDepartureRule = !RowValueEmpty(row, 1101);
  if (!RowValueEmpty(row, 1137)) d.absenceStart = Reader(where + ", start of the absence,").Date(RowText(row, 1137));
  const Reader incomes(where + ", income details,");
  const auto cents = [&](int field) { return CentsOf(row, field, incomes); };
  // Field 718 counts at 0.535 and field 724 is taken off. With 2000 in 718, 10000 in 725 and 500
  // in 724 the income is 1070 + 10000 - 500 = 10570, below kIncomeLimit.
  d.income = 0.535L * cents(718) + cents(725) + cents(720) + cents(723) + cents(719) - cents(724);
  d.maintenance = ReadMaintenance(RowList(row, 744), true, false, where + ", maintenance,");
  d.capitalised = ReadMaintenance(RowList(row, 743), true, true, where + ", capitalised maintenance,");
  return d;
}

TFtbSpouse ReadSpouse(const RowFields& row, int key) {
  const std::string where = "spouse " + IntToStr(key);
  TFtbSpouse s;
  s.rowKey = key;
  s.name = RowText(row, 710);
  // One blank field among the six makes the income incomplete; a numeric 0 counts as entered.
  for (int f = 717; f <= 722; ++f) s.incomeComplete = s.incomeComplete && !RowValueEmpty(row, f);
  s.ownMaintenance = RowText(row, 1106) == "1";
  s.maintenance = ReadMaintenance(RowList(row, 729), false, false, where + ", maintenance received,");
  s.capitalised = ReadMaintenance(RowList(row, 728), false, true, where + ", capitalised maintenance received,");
  return s;
}

// Both end days belong to the period.
bool Covers(int from, int to, int day) { return from <= day && day <= to; }

// `row` is the index from 0, one less than the row key; an index outside the list throws.
const TFtbDependant& Dependant(const TFamilyClaim& claim, int row) { return claim.dependants.at(static_cast<std::size_t>(row)); }

TFtbAnswer Answer(const TFtbDependant& d, int field) {
  const auto it = d.answers.find(field);
  return it == d.answers.end() ? TFtbAnswer::Empty : it->second;
}

// The status of an answer and its events. `endOnDayEnds`: an end event dated on the day
// itself switches the status off for that day.
bool Status(const TFtbDependant& d, int answerField, std::string_view start, int day, std::string_view end,
            bool endOnDayEnds) {
  const TFtbAnswer answer = Answer(d, answerField);
  // Without an answer the events are not looked at, and the status is off.
  if (answer == TFtbAnswer::Empty) return false;
  bool status = answer != TFtbAnswer::One;
  int last = kEarly;
  for (const TFtbEvent& e : d.events) {
    // Lets the latest matching event decide, whatever order the list is in; of two on the same
    // day, the first listed wins. With a start on day 100 and an end on day 200, the status is on
    // for days 100 to 200, or only to 199 when `endOnDayEnds` is set.
    if (!e.date || *e.date <= last) continue;
    if (e.text == start && *e.date <= day) {
      status = true;
      last = *e.date;
    } else if (e.text == end && (endOnDayEnds ? *e.date <= day : *e.date < day)) {
      status = false;
      last = *e.date;
    }
  }
  return status;
}

bool DiedBefore(const TFtbDependant& d, int day) {
  // The day of death itself does not count as after the death.
  return std::any_of(d.events.begin(), d.events.end(),
                     [day](const TFtbEvent& e) { return e.text == ftbevent::Deceased && e.date && *e.date < day; });
}

// The start of the absence without consent that is current on the day (1 January 3000
// when none began).
int AbsenceStartOnDay(const TFtbDependant& d, int day) {
  // Takes the later of the entered start and the last absence event dated up to the day.
  int start = d.absenceStart.value_or(kEarly);
  for (const TFtbEvent& e : d.events) {
    if (e.text == ftbevent::WentAbsent && e.date && *e.date > start && *e.date <= day) start = *e.date;
  }
  // With no start known, the far date keeps the 98-day test in DependantEligibleOnDay from being
  // met.
  return start == kEarly ? kLate : start;
}

// The day the dependant left for good (1 January 3000 when not).
int PermanentDepartureDate(const TFtbDependant& d) {
  if (!d.permanentDepartureRule) return kLate;
  for (const TFtbTravel& t : d.overseas) {
    // The first listed trip without a return decides, not the earliest one.
    if (t.departure && !t.ret) return *t.departure;
  }
  return kLate;
}

std::string SpouseName(const TFamilyClaim& claim, int index) {
  // Accepts the -1 that SpouseIndexOnDay gives for a day without a spouse.
  if (index < 0 || index >= static_cast<int>(claim.spouses.size())) return {};
  return claim.spouses[static_cast<std::size_t>(index)].name;
}

std::string Lower(std::string s) {
  // The cast matters because tolower is undefined for negative char values.
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace familybenefitdays_cpp

int FtbNoEarlyDate() { return familybenefitdays_cpp::kEarly; }
int FtbNoLateDate() { return familybenefitdays_cpp::kLate; }

TFamilyClaim ReadFamilyClaim() {
  using namespace familybenefitdays_cpp;
  TFamilyClaim c;
  c.overseas = ReadTravel(FieldList(1249), "your periods overseas");
  // Kept apart from the periods themselves because SpouseIndexOnDay falls back on the two check
  // boxes only when nothing was listed.
  c.maritalListed = ListHasText(1250);
  {
    const Reader r("your marital status periods");
    for (const auto& g : Groups(FieldList(1250), 4)) {
      TFtbMaritalPeriod m{g[0], r.Date(g[1]), r.Date(g[2]), std::nullopt};
      if (!Trim(g[3]).empty()) m.agreedPercent = r.Whole(g[3]);
      c.marital.push_back(std::move(m));
    }
  }
  c.spouseByChecks = FieldChecked(1255) && FieldChecked(1275);
  {
    const Reader r("the periods claimed through the Family Assistance Office");
    // The field may hold a list or plain text; either way the lines alternate between start and
    // end date.
    const StringList lines = SplitLines(GetFieldType(1252) == dtList ? GetFieldLstText(1252) : FieldAsText(1252));
    for (std::size_t at = 0; at < lines.size(); at += 2) {
      const int start = r.Date(lines[at]);
      if (at + 1 >= lines.size()) r.Fail(lines[at], "has no end date");
      c.assistanceOffice.emplace_back(start, r.Date(lines[at + 1]));
    }
  }
  {
    Extended whole = 0;
    // Only a value equal to 1 counts; any other answer leaves the listed residency periods to
    // decide.
    c.residentWholeYear = TryStrToFloat(Trim(FieldAsText(1268)), whole) && whole == 1;
  }
  {
    const Reader r("your residency periods");
    for (const auto& g : Groups(FieldList(1266), 3)) c.residency.push_back({g[0], r.Date(g[1]), r.Date(g[2])});
  }
  c.departureTested = FieldChecked(1289);
  c.exclusionsApply = FieldChecked(1290);
  {
    const Reader r("the periods excluded from your claim");
    for (const auto& g : Groups(FieldList(1291), 3)) c.exclusions.push_back({g[0], r.Date(g[1]), r.OptionalDate(g[2])});
  }
  c.maintenance = ReadMaintenance(FieldList(1261), false, false, "the maintenance you received");
  c.capitalised = ReadMaintenance(FieldList(1260), false, true, "the capitalised maintenance you received");
  c.payers = FieldList(1264);
  const std::vector<RowFields> spouses = ReadRows(FtbSpouseKind);
  // Every row key up to the highest gets a spouse, so index i always belongs to row key i + 1. The
  // dependants below follow the same rule.
  for (std::size_t i = 0; i < spouses.size(); ++i) c.spouses.push_back(ReadSpouse(spouses[i], static_cast<int>(i) + 1));
  const std::vector<RowFields> dependants = ReadRows(FtbDependantKind);
  for (std::size_t i = 0; i < dependants.size(); ++i)
    c.dependants.push_back(ReadDependant(dependants[i], static_cast<int>(i) + 1));
  return c;
}

// ---- The rules ----

bool AbsentOverseasTooLong(const std::vector<TFtbTravel>& list, int day) {
  using namespace familybenefitdays_cpp;
  // The rule can only apply on a day spent away, and neither the day of leaving nor the day of
  // return is one. Without this test, the 182 days after a long trip would count even when spent
  // at home.
  const bool away = std::any_of(list.begin(), list.end(), [day](const TFtbTravel& t) {
    return t.departure && *t.departure < day && (!t.ret || *t.ret > day);
  });
  if (!away) return false;
  int keptDeparture = kEarly, keptReturn = 0;
  bool kept = false;
  const int countFrom = FTBOverseasCountFromDate();
  for (const TFtbTravel& t : list) {
    if (!t.departure) continue;
    const int departure = std::max(*t.departure, countFrom);
    // A blank return counts as the end of the income year (the 183-day rule).
    const int ret = t.ret.value_or(EndTaxYearDate());
    // Keeps the latest departure among the trips longer than 183 days that began more than 183
    // days ago. For a trip from day 1000 to day 1300 the rule starts on day 1184.
    if (ret - departure > 183 && departure > keptDeparture && day - 182 > departure + 1) {
      keptDeparture = departure;
      keptReturn = ret;
      kept = true;
    }
  }
  if (!kept) return false;
  // After a return on day 1300, a new trip still counts as the same absence on days up to 1482.
  if (day <= keptReturn + 182) return true;
  // A departure within 182 days of coming back continues the absence. Each pass must move
  // the return on: a pair whose return lies before its departure cannot hold the walk.
  for (std::size_t passes = 0; passes <= list.size(); ++passes) {
    // The lambda copies `keptReturn`, so it has to be built again in each pass to see the return
    // moved on. A trip begun on day 1400 after a return on day 1300 extends the absence to its own
    // return.
    const auto next = std::find_if(list.begin(), list.end(), [keptReturn](const TFtbTravel& t) {
      return t.departure && *t.departure > keptReturn && *t.departure <= keptReturn + 182;
    });
    if (next == list.end()) break;
    const int ret = next->ret.value_or(EndTaxYearDate());
    if (ret <= keptReturn) break;
    keptReturn = ret;
  }
  return day <= keptReturn + 182;
}

bool OverseasMoreThanThreeYears(const std::vector<TFtbTravel>& list, int day) {
  using namespace familybenefitdays_cpp;
  struct Period {
    int start, end;
  };
  std::vector<Period> periods;
  const int countFrom = FTBOverseasCountFromDate(), openReturn = NextYearStartDate();
  for (const TFtbTravel& t : list) {
    if (!t.departure) continue;
    // A blank return counts as the day after the income year (the three-year rule).
    periods.push_back({std::max(*t.departure, countFrom), t.ret.value_or(openReturn)});
  }
  // The backward search and the gap test below both rely on the order of departure.
  std::stable_sort(periods.begin(), periods.end(), [](const Period& a, const Period& b) { return a.start < b.start; });
  int found = -1;
  for (int i = static_cast<int>(periods.size()) - 1; i >= 0; --i) {
    const Period& p = periods[static_cast<std::size_t>(i)];
    // Finds the latest trip that reached 36 months, by the day asked about or by its own end. A
    // trip from 1 March 2004 reaches them on 1 March 2007, and that day already counts.
    if (dates::IncMonth(p.start, 36) <= std::min(p.end, day)) {
      found = i;
      break;
    }
  }
  if (found < 0) return false;
  if (day < periods[static_cast<std::size_t>(found)].end) return true;
  if (found == static_cast<int>(periods.size()) - 1) return false;
  bool result = true;
  int previousEnd = periods[static_cast<std::size_t>(found)].end;
  for (std::size_t i = static_cast<std::size_t>(found) + 1; i < periods.size(); ++i) {
    const Period& p = periods[i];
    if (day < p.start) return false;
    // A stay at home of 91 days or more ends the long absence. After a return on day 1000, leaving
    // on day 1090 continues it and leaving on day 1091 does not. Once broken, it stays broken for
    // the later trips too.
    if (previousEnd + 91 <= p.start) result = false;
    if (day < p.end) return result;
    previousEnd = p.end;
  }
  return false;
}

bool ClaimantResidentOnDay(const TFamilyClaim& claim, int day) {
  using namespace familybenefitdays_cpp;
  if (claim.residentWholeYear || claim.residency.empty()) return true;
  // A day outside the listed periods counts as resident; where periods overlap, the last one
  // listed decides.
  bool resident = true;
  for (const TFtbResidencyPeriod& p : claim.residency) {
    if (Covers(p.from, p.to, day)) resident = UpperCase(p.status) == "AUSTRALIAN RESIDENT";
  }
  return resident;
}

bool DayExcluded(const TFamilyClaim& claim, int day) {
  using namespace familybenefitdays_cpp;
  if (!claim.exclusionsApply) return false;
  // Only the spouse of that very day can exclude it, so an exclusion naming another spouse has no
  // effect.
  const std::string spouse = SpouseName(claim, SpouseIndexOnDay(claim, day));
  for (const TFtbExclusion& x : claim.exclusions) {
    const std::string lower = Lower(x.person);
    const bool names = lower == "you" || lower == "the taxpayer" || x.person == spouse;
    // An exclusion without an end date matches no day.
    if (names && x.from <= day && x.to && *x.to >= day) return true;
  }
  return false;
}

bool InAssistanceOfficePeriod(const TFamilyClaim& claim, int day) {
  return std::any_of(claim.assistanceOffice.begin(), claim.assistanceOffice.end(),
                     [day](const std::pair<int, int>& p) { return p.first <= day && p.second >= day; });
}

int SpouseIndexOnDay(const TFamilyClaim& claim, int day) {
  using namespace familybenefitdays_cpp;
  if (claim.spouses.empty()) return -1;
  // With no marital periods listed, ticking both boxes selects the first spouse row.
  if (!claim.maritalListed) return claim.spouseByChecks ? 0 : -1;
  int index = -1;
  for (const TFtbMaritalPeriod& m : claim.marital) {
    if (!Covers(m.from, m.to, day) || m.name == "Single" || m.name == "Widowed") continue;
    // Among overlapping periods the last listed one with a partner decides, even if its name
    // matches no spouse row, in which case the result is -1. "Single" and "Widowed" periods are
    // passed over and do not clear an earlier match.
    index = -1;
    for (std::size_t i = 0; i < claim.spouses.size(); ++i) {
      if (claim.spouses[i].name == m.name) index = static_cast<int>(i);
    }
  }
  return index;
}

int AgreedPercentageOnDay(const TFamilyClaim& claim, int day) {
  using namespace familybenefitdays_cpp;
  // Stays at 100 unless a period covering the day gives a percentage; the last such period wins.
  int percent = 100;
  for (const TFtbMaritalPeriod& m : claim.marital) {
    if (Covers(m.from, m.to, day) && m.agreedPercent) percent = *m.agreedPercent;
  }
  return percent;
}

int DependantDeathDate(const TFamilyClaim& claim, int row) {
  for (const TFtbEvent& e : familybenefitdays_cpp::Dependant(claim, row).events) {
    if (e.text == ftbevent::Deceased && e.date) return *e.date;
  }
  return familybenefitdays_cpp::kLate;
}

int SharedCarePercentOnDay(const TFamilyClaim& claim, int row, int day) {
  using namespace familybenefitdays_cpp;
  const TFtbDependant& d = Dependant(claim, row);
  if (!d.sharedCare) return -1;
  int percent = *d.sharedCare;
  int last = kEarly;
  for (const TFtbEvent& e : d.events) {
    // Only changes up to the day count, and the latest of them wins whatever the list order.
    if (e.text != ftbevent::SharedCareChange || !e.date || *e.date <= last || *e.date > day) continue;
    percent = static_cast<int>(StrToIntDef(Trim(e.value), percent));
    last = *e.date;
  }
  return percent;
}

bool EventStatusOnDay(const TFamilyClaim& claim, int row, int answerField, std::string_view startEvent, int day,
                      std::string_view endEvent) {
  using namespace familybenefitdays_cpp;
  // The end event's own day still counts as on, unlike in the education test below.
  return Status(Dependant(claim, row), answerField, startEvent, day, endEvent, false);
}

bool InFullTimeEducationForIncomeTest(const TFamilyClaim& claim, int row, int day) {
  using namespace familybenefitdays_cpp;
  const TFtbDependant& d = Dependant(claim, row);
  if (d.fullTimeThroughout) return true;
  return Status(d, 728, ftbevent::StartedEducation, day, ftbevent::CeasedEducation, true);
}

bool DependantIncomeTestPasses(const TFamilyClaim& claim, int row, int day) {
  using namespace familybenefitdays_cpp;
  const TFtbDependant& d = Dependant(claim, row);
  const int age = AgeInYears(day, d.birth);
  // Strictly below: an income of exactly 11548 is not low.
  const bool lowIncome = d.income < kIncomeLimit;
  if (age < 5) return true;
  // From 5 to 15 either study or a low income is enough, from 16 to 20 only the income counts, and
  // from 21 to 24 both are needed. A student of 22 with an income of 12000 fails, while one of 14
  // passes.
  if (age <= 15) return InFullTimeEducationForIncomeTest(claim, row, day) || lowIncome;
  if (age <= 20) return lowIncome;
  if (age <= 24) return InFullTimeEducationForIncomeTest(claim, row, day) && lowIncome;
  return false;
}

// ---- The tests ----

bool ClaimantEligibleOnDay(const TFamilyClaim& claim, TFtbPurpose purpose, int day) {
  // The purpose swaps rules: maintenance looks at the excluded periods and the 183-day absence,
  // while the other purpose looks at the periods claimed through the Family Assistance Office.
  // Residency, the three-year absence and the final departure apply to both.
  const bool maintenance = purpose == TFtbPurpose::Maintenance;
  if (maintenance && DayExcluded(claim, day)) return false;
  if (!maintenance && InAssistanceOfficePeriod(claim, day)) return false;
  if (!ClaimantResidentOnDay(claim, day)) return false;
  if (maintenance && AbsentOverseasTooLong(claim.overseas, day)) return false;
  if (OverseasMoreThanThreeYears(claim.overseas, day)) return false;
  if (claim.departureTested) {
    for (const TFtbTravel& t : claim.overseas) {
      // A trip without a return ends the claim from the day after departure.
      if (t.departure && *t.departure < day && !t.ret) return false;
    }
  }
  return true;
}

TFamilyCircumstance FamilyCircumstanceTest(const TFamilyClaim& claim, TFtbPurpose purpose, int day) {
  TFamilyCircumstance r;
  r.eligible = ClaimantEligibleOnDay(claim, purpose, day);
  if (!r.eligible) return r;
  const int spouse = SpouseIndexOnDay(claim, day);
  // Missing income does not change `eligible`; it only tells the caller which spouse to ask about.
  if (spouse >= 0 && !claim.spouses[static_cast<std::size_t>(spouse)].incomeComplete) r.spouseMissingIncome = spouse;
  return r;
}

std::string MissingSpouseIncomeMessage(const std::string& spouseName) {
  return "You have not entered some of the income details required for " + spouseName +
         " please complete this data entry by going to \"Spouse Details\" from the navigation panel at a later "
         "stage.";
}

bool DependantEligibleOnDay(const TFamilyClaim& claim, int row, TFtbPurpose purpose, int day) {
  using namespace familybenefitdays_cpp;
  const TFtbDependant& d = Dependant(claim, row);
  const bool maintenance = purpose == TFtbPurpose::Maintenance;
  if (d.birth > day) return false;
  const int age = AgeInYears(day, d.birth);
  if (maintenance && age >= 16) return false;
  // The day of departure itself still qualifies.
  if (day > PermanentDepartureDate(d)) return false;
  if (age > 15 && Status(d, 1104, ftbevent::StartedPrescribed, day, ftbevent::CeasedPrescribed, false)) return false;
  if (Status(d, 730, ftbevent::StartedPayment, day, ftbevent::CeasedPayment, false)) return false;
  // The -1 for a dependant without a percentage fails here as well.
  if (SharedCarePercentOnDay(claim, row, day) < 10) return false;
  // An absence that began on day 1000 rules the dependant out from day 1098, as long as it has not
  // ended.
  if (Status(d, 731, ftbevent::WentAbsent, day, ftbevent::AbsenceEnded, false) &&
      AbsenceStartOnDay(d, day) <= day - 98)
    return false;
  if (maintenance && AbsentOverseasTooLong(d.overseas, day)) return false;
  if (OverseasMoreThanThreeYears(d.overseas, day)) return false;
  // Here the status has to be on, so a dependant whose residency question was left empty does not
  // qualify.
  if (!Status(d, 715, ftbevent::BecameResident, day, ftbevent::CeasedResident, false)) return false;
  if (DiedBefore(d, day)) {
    if (!maintenance) return false;
    // For maintenance the dependant still qualifies up to 98 days after the death; for the other
    // purpose, the day of death is the last.
    if (day >= DependantDeathDate(claim, row) + 99) return false;
  }
  return DependantIncomeTestPasses(claim, row, day);
}

}  // namespace ovix
