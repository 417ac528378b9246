// The seventeenth section of the error pass: the Family Tax Benefit claim. This file
// holds the section's frame (when it runs, the checks made before the blocks), what the
// blocks share (maintenance received and its periods, periods overseas, address and name
// rows) and the claimant's schedule; the spouse, dependant, family profile and
// return-to-work blocks have files of their own.
#include "checking/FamilyBenefitChecks.h"

#include <algorithm>

#include "calc/FamilyBenefitDays.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "checking/TextChecks.h"
#include "platform/Clock.h"
#include "store/Dates.h"
#include "store/FamilyBenefitRoutines.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/FormType.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"
#include "store/Worksheets.h"

namespace ovix {
namespace ftbchecks {

// ---- State, cells, dates ----

TPayerTracking::Payer* TPayerTracking::Of(long long number) {
  // Payer numbers start at 1 and slots at 0, so payer 1 uses slot 0. A number outside 1 to kPayers
  // gives null, which callers must test for before they mark anything.
  return number >= 1 && number <= kPayers ? &payers[static_cast<std::size_t>(number - 1)] : nullptr;
}

int TPayerTracking::Count(const std::function<bool(const Payer&)>& test) const {
  return static_cast<int>(std::count_if(payers.begin(), payers.end(), test));
}

// One state shared by the blocks of the section. It lasts for the whole run of the program, so it
// has to be reset before each claim is checked.
TFtbCheckState& State() {
  static TFtbCheckState state;
  return state;
}

// An index outside the row gives an empty text instead of failing. The empty text is static, so
// the returned reference stays good.
const std::string& TCells::operator[](int i) const {
  static const std::string empty;
  return i >= 0 && i < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(i)] : empty;
}

// Holds one row at a time for all the row tables. A reference to a cell is good only until the
// next row is loaded.
TCells& Cells() {
  static TCells cells;
  return cells;
}

int ListRows(int field, int width) {
  const StringList* list = GetFieldLst(field);
  // Whole rows only: 8 entries at a width of 3 make 2 rows, and the 2 left over are not visited.
  // The width must not be 0.
  return list ? static_cast<int>(list->size() / static_cast<std::size_t>(width)) : 0;
}

void LoadCells(int field, int width, int row) {
  std::vector<std::string>& cells = Cells().cells;
  // Blanks every cell first, so that a missing list or a short last row leaves empty cells and not
  // those of the row before.
  cells.assign(static_cast<std::size_t>(width), std::string());
  const StringList* list = GetFieldLst(field);
  if (!list) return;
  for (int i = 0; i < width; ++i) {
    // Rows lie one after another in a flat list: row 2, cell 1 at a width of 3 is entry 7, all
    // counted from 0.
    const auto at = static_cast<std::size_t>(row) * static_cast<std::size_t>(width) + static_cast<std::size_t>(i);
    if (at < list->size()) cells[static_cast<std::size_t>(i)] = (*list)[at];
  }
}

// A cell that is not a number gives 0, which is outside the payer range, so such a row finds no
// payer slot.
long long CellNumber(const std::string& cell) { return StrToIntDef(cell, 0); }

// A blank cell passes here; rows left partly blank are caught by checks of their own.
bool CellNotAllDigits(const std::string& cell) { return !Trim(cell).empty() && !IsAllDigits(cell); }

std::optional<int> DateOfText(const std::string& text) { return dates::TryStrToDate(text); }
std::optional<int> FieldDate(int field) { return DateOfText(GetFieldStr(field)); }

// The first day of the income year is day 1. Dates outside the year are pulled to day 1 or
// kYearDays, which keeps the day numbers within range even for periods that another row reports as
// outside the year.
int IncomeYearDay(int date) { return std::clamp(date - (StartTaxYearDate() - 1), 1, kYearDays); }

// Day 1 is the earliest date an overseas period may start. Earlier and later dates are pulled to
// the ends of the range, as for the income year.
int OverseasDay(int date) {
  static const int before = EarliestOverseasPeriodDate() - 1;  // 30 June 2003
  return std::clamp(date - before, 1, kOverseasDays);
}

long long Rounded(int field) { return Round(GetFieldVal(field)); }
bool InRange(long long value, int low, int high) { return value >= low && value <= high; }
bool FieldNotAllDigits(int field) { return IsNotNull(field) && !IsAllDigits(FieldAsText(field)); }

void RunListRows(int field, int width, const CheckTable& table) {
  for (int r = 0, rows = ListRows(field, width); r < rows; ++r) {
    LoadCells(field, width, r);
    RunCheckTable(table);
  }
}

void ForEachScheduleRow(int kind, bool clearDefaultName, const std::function<void()>& check) {
  const WorksheetEntryList* list = WorksheetEntries(kind);
  if (!list || list->empty()) return;
  const TWorksheetRows rows(list);
  // Takes the key of the last entry as the highest, so it relies on the entries being in key
  // order. The list is known to hold something here, which back() needs.
  for (int key = 1, last = list->back().rowKey; key <= last; ++key) {
    rows.Peek(key);
    // Cleared before the check runs, so that the checks see a default name as no name at all.
    if (clearDefaultName && FieldAsText(710).starts_with("Worksheet No")) ClearField(710);
    check();
  }
}

// ---- Rows ----

CheckRow Row(const char* code, int resId, int altResId, std::string label, std::function<bool()> condition) {
  return MakeCheckRow(code, resId, altResId, kClaimScreen, kClaimScreenOther, std::move(label), std::move(condition));
}

CheckRow LabelledRow(const char* code, int resId, std::function<std::string()> label, std::function<bool()> condition) {
  CheckRow r = Row(code, resId, 0, "", std::move(condition));
  // Made only when the row fires, so the label shows the cells of the row then loaded.
  r.makeLabel = std::move(label);
  return r;
}

CheckRow RepeatedRow(const char* code, int resId, std::function<int()> times) {
  return MakeRepeatedCheckRow(code, resId, kClaimScreen, kClaimScreenOther, "", std::move(times));
}

// The conditions copy the field numbers, because the table outlives the structure the caller
// passes in.
void AppendAddressLayoutRows(CheckTable& t, const TAddressFields& a) {
  t.push_back(Row("V210A", 5347, 0, "", [a] { return SuburbHasDigits(a.country, a.suburb); }));
  t.push_back(Row("V210B", 5348, 0, "", [a] { return SuburbHasStateCode(a.country, a.suburb); }));
  t.push_back(Row("V210C", 5349, 0, "",
                  [a] { return PairStartedGroupIncomplete(a.state, a.postcode, a.line1, a.suburb); }));
  t.push_back(Row("V210D", 5350, 0, "", [a] { return FilledWithEitherEmpty(a.country, a.line1, a.suburb); }));
  t.push_back(Row("V210E", 5351, 0, "", [a] { return EitherAndThirdFilled(a.state, a.postcode, a.country); }));
  t.push_back(Row("V210F", 5352, 0, "",
                  [a] { return PairStartedRestEmpty(a.line1, a.suburb, a.state, a.country, a.postcode); }));
  t.push_back(Row("V210K", 5357, 0, "", [a] { return IsAustraliaField(a.country); }));
  // One row for each field, so an address with the word in two of its fields gets two lines. The
  // text is raised to capitals first, so "Unknown" is found too.
  for (int f : {a.line1, a.line2, a.suburb, a.country}) {
    t.push_back(MakeCheckRow("V210M", 5359, 0, kClaimScreen, kClaimScreenOther, "",
                             [f] { return GetFieldStrUpper(f).find("UNKNOWN") != std::string::npos; }, 611));
  }
}

void AppendAddressWordingRows(CheckTable& t, const TAddressFields& a) {
  t.push_back(Row("V1212", 6047, 0, "", [a] { return HasAsAbove(a.line1); }));
  t.push_back(Row("V1212", 6047, 0, "", [a] { return HasAsAbove(a.line2); }));
  t.push_back(Row("V1213", 6048, 0, "", [a] { return HasCareOf(a.line1); }));
  t.push_back(Row("V1214", 6049, 0, "", [a] { return StartsWithCareOf(a.line2); }));
}

void AppendIndividualNameRows(CheckTable& t, std::initializer_list<int> fields) {
  struct NameEdit {
    const char* code;
    int resId;
    bool (*test)(const std::string&);
  };
  static constexpr NameEdit kEdits[] = {
      {"V137A", 5263, HasRepresentativeWords}, {"V138B", 5269, IsDigitsAndBlanks}, {"V138C", 5270, HasRepeatedSeparator},
      {"V139", 5271, HasSpaceHyphenSpace},     {"V140", 5272, HasTitleWord},       {"V141", 5273, HasNameSuffix},
  };
  // The edits form the outer loop, so the messages are grouped by edit: the first edit for every
  // field, then the second edit for every field, and so on.
  for (const NameEdit& e : kEdits) {
    for (int f : fields) t.push_back(Row(e.code, e.resId, 0, "", [f, test = e.test] { return test(GetFieldStr(f)); }));
  }
}

void AppendNameCharacterRows(CheckTable& t, std::initializer_list<int> fields) {
  for (int f : fields) t.push_back(Row("V15", 5115, 0, "", [f] { return HasNonNameCharacters(GetFieldStr(f)); }));
}

}  // namespace ftbchecks

namespace familybenefitchecks_cpp {

using namespace ftbchecks;

// The period row being checked: its payer's slot and its dates (none when a date of the
// row does not convert).
TPayerTracking::Payer* gPayer = nullptr;
// Shared by the maintenance and the overseas tables. They are meaningful only after the step that
// reads the dates of the current row, so rows that use them must stand below that step.
std::optional<int> gFrom, gTo;
bool Dated() { return gFrom && gTo; }

const std::string& Cell(int i) { return Cells()[i]; }
bool CellEmpty(int i) { return Trim(Cell(i)).empty(); }
long long Payer() { return CellNumber(Cell(0)); }
// Keeps the pointer to the label text, which must live as long as the table. The cell is read when
// the label is made.
std::function<std::string()> CellLabel(const char* label, int cell) {
  return [label, cell] { return label + Cell(cell); };
}
CheckRow EditRow(const TMaintenanceCodes::Edit& e, std::function<bool()> condition) {
  return Row(e.code, e.resId, 0, "", std::move(condition));
}
// The limit itself is allowed: with 11 as the most, 11 rows pass and 12 are reported. This goes in
// a table run once ahead of the rows, or it would repeat for each of them.
CheckRow TooManyRows(int list, int width, int most) {
  return Row("V55", 5165, 0, "", [=] { return ListRows(list, width) > most; });
}

}  // namespace familybenefitchecks_cpp

namespace ftbchecks {

// Makes the tables for one claimant or other person from their codes and labels. The row tables do
// more than test: they mark the payer slots as they go, and the closing table reads those marks.
// Nothing keeps a reference to the codes, so a temporary can be passed.
TMaintenanceTables BuildMaintenanceTables(const TMaintenanceCodes& c) {
  using namespace familybenefitchecks_cpp;
  TMaintenanceTables t;
  t.incomeList = c.incomeList;
  t.periodList = c.periodList;
  t.income = {
      TooManyRows(c.incomeList, 2, 11),
  };
  t.periods = {
      TooManyRows(c.periodList, 3, 201),
  };
  // Rows of maintenance received: payer number and amount.
  CheckTable& in = t.incomeRow;
  in.push_back(LabelledRow("V7", 5107, CellLabel(c.incomePayerLabel, 0), [] { return Trim(Cell(0)).size() > 2; }));
  in.push_back(LabelledRow("V7", 5107, CellLabel(c.incomeAmountLabel, 1), [] { return Trim(Cell(1)).size() > 6; }));
  in.push_back(LabelledRow("V23", 5122, CellLabel(c.incomeDigitsLabel, 1), [] { return HasNonDigit(Cell(1)); }));
  in.push_back(Row("V35", 5135, 15124, c.rangeLabel, [] { return !InRange(Payer(), 1, kPayers); }));
  in.push_back(Row("V44", 5143, 0, "", [] { return CellNotAllDigits(Cell(0)); }));
  // Fires when exactly one of the two cells is filled; a row with both blank passes.
  in.push_back(EditRow(c.incomePartly, [] { return CellEmpty(0) != CellEmpty(1); }));
  in.push_back(EditRow(c.payerRepeated, [] {
    TPayerTracking::Payer* p = State().tracking.Of(Payer());
    if (!p) return false;
    // The condition also marks the payer, so it must run once for each row. If payer 3 stands in
    // rows 1 and 4, row 1 sets the mark and row 4 finds it and is reported. The closing table uses
    // the same mark to match income with periods.
    const bool seen = p->income;
    p->income = true;
    return seen;
  }));
  // Rows of the periods: payer number, from date, to date.
  CheckTable& pe = t.periodRow;
  pe.push_back(CheckStep([] {
    // Found once for the row and used again by the step that marks the days. It is null when the
    // payer number is out of range, and the row then counts for no payer.
    gPayer = State().tracking.Of(Payer());
    if (gPayer) {
      gPayer->period = true;
      ++gPayer->periods;
    }
  }));
  pe.push_back(LabelledRow("V7", 5107, CellLabel(c.periodPayerLabel, 0), [] { return Trim(Cell(0)).size() > 2; }));
  pe.push_back(Row("V35", 5135, 15124, c.rangeLabel, [] { return !InRange(Payer(), 1, kPayers); }));
  pe.push_back(Row("V44", 5143, 0, "", [] { return CellNotAllDigits(Cell(0)); }));
  pe.push_back(EditRow(c.periodPartly, [] {
    // Adds up the blank cells: 1 or 2 of the three make the row partly filled, while 0 or 3 do
    // not.
    const int empty = CellEmpty(0) + CellEmpty(1) + CellEmpty(2);
    return empty > 0 && empty < 3;
  }));
  pe.push_back(CheckStep([] {
    // Both dates are set anew for every row, so none is carried over from the row before. Without
    // a readable start date the end date is not tried.
    gFrom = DateOfText(Cell(1));
    gTo = gFrom ? DateOfText(Cell(2)) : std::nullopt;
  }));
  // An end date equal to the start date is reported as well.
  pe.push_back(EditRow(c.periodOrder, [] { return Dated() && *gTo <= *gFrom; }));
  pe.push_back(EditRow(c.periodRange, [] {
    return Dated() && (*gFrom < StartTaxYearDate() || *gTo > EndTaxYearDate());
  }));
  pe.push_back(CheckStep([] {
    // Days are kept for each payer apart, so periods of two different payers may share days
    // without counting as an overlap. The flag is only raised here; the closing table reports it
    // once, however many rows overlap.
    if (Dated() && gPayer && MarkDays(gPayer->days, IncomeYearDay(*gFrom), IncomeYearDay(*gTo)))
      State().tracking.overlap = true;
  }));
  // Covers the rows that the date checks above pass over because a date is missing or does not
  // convert.
  pe.push_back(Row("V11", 5111, 0, "", [] { return !Dated(); }));
  // After the periods, payer by payer.
  using P = TPayerTracking::Payer;
  const auto count = [](bool (*test)(const P&)) { return [test] { return State().tracking.Count(test); }; };
  // Has to run after all the rows of both lists, since only then is it known which payers have
  // income without a period or a period without income. The repeated rows add one line for each
  // such payer.
  t.closing = {
      RepeatedRow(c.incomeWithoutPeriod.code, c.incomeWithoutPeriod.resId,
                  count([](const P& p) { return p.income && !p.period; })),
      RepeatedRow(c.periodWithoutIncome.code, c.periodWithoutIncome.resId,
                  count([](const P& p) { return p.period && !p.income; })),
      EditRow(c.overlap, [] { return State().tracking.overlap; }),
      RepeatedRow(c.tooManyPeriods.code, c.tooManyPeriods.resId, count([](const P& p) { return p.periods > 20; })),
  };
  return t;
}

// The order matters: income rows and period rows set the marks that the closing table compares.
// The overlap flag is cleared before the period rows, as an earlier check may have left it raised.
void CheckMaintenance(const TMaintenanceTables& t) {
  RunCheckTable(t.income);
  RunListRows(t.incomeList, 2, t.incomeRow);
  State().tracking.overlap = false;
  RunCheckTable(t.periods);
  RunListRows(t.periodList, 3, t.periodRow);
  RunCheckTable(t.closing);
}

TOverseasTables BuildOverseasTables(const TOverseasCodes& c) {
  using namespace familybenefitchecks_cpp;
  TOverseasTables t;
  t.list = c.list;
  t.before = {TooManyRows(c.list, 2, 41)};
  t.rows = {
      EditRow(c.fromMissing, [] { return !CellEmpty(1) && CellEmpty(0); }),
      CheckStep([] {
        gFrom = DateOfText(Cell(0));
        // A period with a start and no end is taken to run to the last day of the income year. An
        // end that is filled but does not convert leaves the period undated.
        gTo = !gFrom ? std::nullopt : CellEmpty(1) ? std::optional<int>(EndTaxYearDate()) : DateOfText(Cell(1));
      }),
      EditRow(c.order, [] { return Dated() && *gTo <= *gFrom; }),
      EditRow(c.range,
              [] { return Dated() && (*gFrom < EarliestOverseasPeriodDate() || *gFrom > EndTaxYearDate()); }),
      CheckStep([] {
        TPayerTracking& tracking = State().tracking;
        // There is one set of overseas days with no split by payer, so any two periods that share
        // a day count as an overlap.
        if (Dated() && MarkDays(tracking.overseasDays, OverseasDay(*gFrom), OverseasDay(*gTo))) tracking.overlap = true;
      }),
      Row("V11", 5111, 0, "", [] { return !Dated(); }),
  };
  t.closing = {EditRow(c.overlap, [] { return State().tracking.overlap; })};
  return t;
}

void CheckPeriodsOverseas(const TOverseasTables& t) {
  // The flag is the one the maintenance check uses, so an overlap found there would otherwise be
  // reported again here.
  State().tracking.overlap = false;
  RunCheckTable(t.before);
  RunListRows(t.list, 2, t.rows);
  RunCheckTable(t.closing);
}

}  // namespace ftbchecks

namespace familybenefitchecks_cpp {

std::string ClaimantTag(int field) { return "Worksheet No 20, Tag No. " + std::to_string(field); }

bool AnyHasRows(std::initializer_list<int> kinds) {
  return std::any_of(kinds.begin(), kinds.end(), [](int w) { return WorksheetHasRows(w); });
}

const CheckTable& ClaimChecks() {
  static const CheckTable table = {
      Row("V1492", 6300, 0, "",
          [] {
            return AnyHasRows({FtbSpouseKind, FtbDependantKind, FtbProfileKind, FtbReturnToWorkKind}) &&
                   !WorksheetHasRows(FtbClaimantKind);
          }),
      Row("V1661", 6546, 0, "",
          [] {
            // Strictly after the last claim date: a claim checked on that day itself passes.
            return platform::Today() > FTBClaimLastDate() &&
                   AnyHasRows({FtbSpouseKind, FtbDependantKind, FtbProfileKind, FtbClaimantKind, FtbReturnToWorkKind});
          }),
  };
  return table;
}

// Run only when the claimant schedule has rows, because back() needs an entry to look at.
const CheckTable& ClaimantScheduleChecks() {
  static const CheckTable table = {
      Row("V1483", 6285, 0, "", [] { return WorksheetEntries(FtbClaimantKind)->back().rowKey > 1; }),
      Row("V1485", 6289, 0, "", [] { return !WorksheetHasRows(FtbDependantKind) || !WorksheetHasRows(FtbProfileKind); }),
  };
  return table;
}

CheckTable BuildClaimantRowTable() {
  CheckTable t;
  constexpr std::pair<int, int> kLengths[] = {{710, 38}, {711, 38}, {712, 27}, {713, 3}, {714, 4}, {715, 20}};
  for (const auto& [f, most] : kLengths)
    t.push_back(Row("V7", 5107, 0, ClaimantTag(f), [f = f, most = most] { return FieldTextTooLong(f, most, false); }));
  for (int f : {716, 717, 718}) t.push_back(Row("V7", 5107, 0, ClaimantTag(f), [f] { return GetFieldVal(f) > 99999999; }));
  // One line however many of the three amounts are missing, unlike the length and digit checks on
  // the same fields, which have a row for each.
  t.push_back(Row("V17", 5116, 15105, "", [] { return IsNull(716) || IsNull(717) || IsNull(718); }));
  for (int f : {716, 717, 718}) t.push_back(Row("V23", 5122, 0, "", [f] { return HasNonDigit(FieldAsText(f)); }));
  t.push_back(Row("V35", 5135, 15247, "FTB - FE - Address State", [] { return InvalidStateField(713); }));
  t.push_back(Row("V35", 5135, 15248, "FTB - FE - Address Postcode", [] { return InvalidPostcodeField(714); }));
  t.push_back(Row("V44", 5143, 0, "", [] { return FieldNotAllDigits(714); }));
  t.push_back(Row("V71", 5188, 0, "", [] {
    // Stops at the first field with a bad character, so the address gets one line at most. The
    // postcode, field 714, is left out here and has its own checks.
    for (int f : {710, 711, 712, 713, 715})
      if (HasInvalidAddressCharacters(GetFieldStr(f))) return true;
    return false;
  }));
  // Matched to the members by position, so the order of the numbers decides which check each field
  // gets.
  const TAddressFields address{710, 711, 712, 713, 714, 715};
  AppendAddressLayoutRows(t, address);
  AppendAddressWordingRows(t, address);
  return t;
}

const CheckTable& ClaimantRowChecks() {
  static const CheckTable table = BuildClaimantRowTable();
  return table;
}

const TMaintenanceTables& ClaimantMaintenance() {
  // Filled by position: moving a label or a code pair changes which check it belongs to, with
  // nothing to show it when the types agree.
  static const TMaintenanceTables tables = BuildMaintenanceTables({
      719,
      720,
      "Maintenance income - Maintenance received payer number ",
      "Maintenance income - Maintenance received amount ",
      "Maintenance income - Maintenance received amount ",
      "FTB - FE",
      "Claimant  income - Maintenance income period payer number ",
      {"V1481C", 6273},
      {"V1481G", 6277},
      {"V1481D", 6274},
      {"V1481E", 6275},
      {"V1481F", 6276},
      {"V1481A", 6271},
      {"V1481B", 6272},
      {"V1551A", 6367},
      {"V1568", 6393},
  });
  return tables;
}

const TOverseasTables& ClaimantOverseas() {
  static const TOverseasTables tables =
      BuildOverseasTables({721, {"V1487A", 6291}, {"V1487B", 6292}, {"V1487C", 6293}, {"V1555", 6372}});
  return tables;
}

}  // namespace familybenefitchecks_cpp

namespace ftbchecks {

void CheckClaimantSchedule() {
  using namespace familybenefitchecks_cpp;
  if (!WorksheetHasRows(FtbClaimantKind)) return;
  RunCheckTable(ClaimantScheduleChecks());
  // Maintenance and overseas periods share the date variables and the overlap flag, so the one
  // check has to finish, its closing table included, before the other starts.
  ForEachScheduleRow(FtbClaimantKind, false, [] {
    RunCheckTable(ClaimantRowChecks());
    CheckMaintenance(ClaimantMaintenance());
    CheckPeriodsOverseas(ClaimantOverseas());
  });
}

}  // namespace ftbchecks

void CheckFamilyTaxBenefitSchedules() {
  using namespace ftbchecks;
  using namespace familybenefitchecks_cpp;
  if (FormType == 3) return;
  if (!AnyHasRows({FtbClaimantKind, FtbSpouseKind, FtbDependantKind, FtbProfileKind})) return;
  RunCheckTable(ClaimChecks());
  // Gives the blocks unmarked payers and days. Without it, marks from an earlier run would show up
  // as repeated payers and overlapping periods.
  State() = TFtbCheckState();
  CheckClaimantSchedule();
  CheckSpouseSchedules();
  CheckDependantSchedules();
  CheckFamilyProfiles();
  CheckReturnToWorkPeriods();
}

}  // namespace ovix
