#include "printing/PrintReport.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "calc/BBCalc.h"
#include "calc/FamilyClaimPrint.h"
#include "calc/FamilyProfiles.h"
#include "calc/TaxServices.h"
#include "platform/Clock.h"
#include "printing/DownloadReports.h"
#include "printing/FieldDrawing.h"
#include "printing/LayoutReader.h"
#include "printing/LayoutResources.h"
#include "printing/PrintHelpers.h"
#include "printing/XReport.h"
#include "store/Dates.h"
#include "store/DownloadMarkers.h"
#include "store/FamilyBenefitRoutines.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/ManagedFundRows.h"
#include "store/PaymentSummarySchedule.h"
#include "store/PrintLists.h"
#include "store/ReturnFile.h"
#include "store/Rounding.h"
#include "store/TextVariables.h"
#include "store/Utilities.h"
#include "store/WorkExpenses.h"
#include "store/Worksheets.h"

namespace ovix {

namespace printreport_cpp {

constexpr int kBusinessDefaultFields[] = {1080, 1443, 1446, 1336, 1335, 387, 274, 381, 276, 277, 278, 279, 529, 364, 227,
                                          230,  1339, 1342, 1343, 1344, 365, 366, 367, 369, 1345, 370, 1346, 371, 373};
constexpr int kBusinessPrintFields[] = {1080, 1082, 1440, 1085, 1443, 1446, 1336, 176, 177, 1337, 1338, 826,
                                        827,  828,  131,  157,  261,  264,  284,  371,  387, 274, 364, 1339};
constexpr int kAdditionalInformationFields[] = {410, 840, 841, 541, 926, 2007, 974, 553, 842, 1324};
constexpr int kWorksheetFields[] = {405, 401, 402, 102, 403, 409, 508, 894, 895, 466, 474, 380, 425, 426, 582,
                                    433, 839, 441, 442, 1394, 444, 807, 844, 443, 843, 493, 845, 429, 554, 556,
                                    558, 560, 449, 450, 564, 566, 568, 570, 572, 453, 452, 830, 459, 408, 461,
                                    510, 516, 1313, 509, 813, 492, 500, 480, 2055, 2100, 2101, 2102, 2114};

template <std::size_t N>
bool AnyData(const int (&fields)[N]) {
  return AnyFieldHasData(fields, static_cast<int>(N));
}
bool Data(int f) { return IsNotNull(f); }
bool AnyRows(std::initializer_list<int> worksheets) {
  for (int w : worksheets)
    if (WorksheetHasRows(w)) return true;
  return false;
}
std::size_t ListSize(int f) {
  if (GetFieldType(f) != dtList) return 0;
  const StringList* list = GetFieldLst(f);
  return list ? list->size() : 0;
}

// A row of list `f` (`cells` a row) that a download brought and the user kept: "Y" in
// its downloaded cell.
bool AnyDownloadedRow(int f, int cells, int marker) {
  if (GetFieldType(f) != dtList) return false;
  const StringList* list = GetFieldLst(f);
  if (!list) return false;
  for (std::size_t i = 0; i + static_cast<std::size_t>(cells) <= list->size(); i += static_cast<std::size_t>(cells))
    if (UpperCase(Trim((*list)[i + static_cast<std::size_t>(marker)])) == "Y") return true;
  return false;
}

// A managed fund statement of the return that came from the download.
bool AnyDownloadedFundStatement() {
  for (int key = 1; key <= WorksheetMaxRowKey(ManagedFundWorksheet); ++key)
    if (!ManagedFundLinkText(key).empty()) return true;
  return false;
}

// The row span of a table has a row to list: one past the rows it leaves out.
bool TableHasRows(const TPageRec& row) {
  const int cells = row.I16(layout::RowCells), skip = std::max<int>(row.I16(layout::RowSkip), 0);
  return cells > 0 && ListSize(row.I16(layout::RowList)) / static_cast<std::size_t>(cells) > static_cast<std::size_t>(skip);
}

// Some record of the layout's pages for which `holds` is true; `missing` when the layout
// cannot be read.
bool AnyRecordOf(const char* name, bool missing, const std::function<bool(const TPageRec&)>& holds) {
  std::vector<std::uint8_t> bytes;
  if (!layout::LoadScriptStream(name, bytes)) return missing;
  for (const layout::LayoutPage& page : layout::ReadLayout(bytes.data(), bytes.size()).pages)
    for (const layout::LayoutRecord& r : page.records)
      if (holds(r.rec)) return true;
  return false;
}

// The tax file number heads every page: it is no reason to print one.
constexpr int kTaxFileNumber = 1;

// Some value that the layout's pages print holds data, whichever record prints it: a
// field, a cell of a list, a row of a table. An answer or a total that they do not print
// (the "No" of item 17's question, the section's totals) is no reason to print them: four
// pages that would show nothing of the return. A layout that cannot be read is added, and
// adding it says why.
bool PagesShowData(const char* name) {
  return AnyRecordOf(name, true, [](const TPageRec& r) {
    const char kind = r.Kind();
    if (kind == 'G') return TableHasRows(r);
    if (kind != 'E' && kind != 'S') return false;
    if (r.I16(layout::FldField) == kTaxFileNumber || r.I16(layout::FldHelp) == layout::HiddenHelpContext) return false;
    return FieldRecordHoldsData(r);
  });
}

// The lists of the schedules built from other fields as they print (AttachmentsNeeded says
// when those have something to list).
constexpr int kBuiltAsTheyPrint[] = {977, 978};

// A table of the schedules of additional information has a row to list: a row of a list
// that only the schedules print, or one past the first rows of a list that the return form
// prints in boxes of its own (the schedule's table leaves the form's rows out).
bool SchedulesListRows() {
  return AnyRecordOf("ATTACH", false, [](const TPageRec& r) {
    if (r.Kind() != 'G') return false;
    const int list = r.I16(layout::RowList);
    return std::find(std::begin(kBuiltAsTheyPrint), std::end(kBuiltAsTheyPrint), list) == std::end(kBuiltAsTheyPrint) &&
           TableHasRows(r);
  });
}

TXReport& Report() { return *CurrentReport; }

void AddPages(const char* layout, int from, int to) { Report().AddScriptPages(layout, from, false, to); }

// Adds the pages and converts the last page it added, if any.
void AddConverted(const char* layout, int from, int to) {
  const int before = Report().PageCount();
  AddPages(layout, from, to);
  if (Report().PageCount() > before) ConvertPageFieldsToText(Report().PageCount());
}

void SetVariable(const char* name, const std::string& value) { TVariableManager::SetVariable(name, value); }

// Copies one field's value (type and all) into another.
void CopyField(int from, int to) {
  FieldValue* src = FieldSlot(from);
  FieldValue* dst = FieldSlot(to);
  if (!src || !dst) return;
  *dst = src->Clone();
}

// ---- Termination payments: three payments a page ----

// The kind of each payment's payment summary and the date its employment started, as the
// lodgment sends them, one box a payment of the page.
constexpr int kEtpSummaryKind = 1774, kEtpEmploymentStarted = 1777;

void ClearEtpPrintFields() {
  for (int f = 601; f <= 660; ++f) ClearField(f);
  for (int s = 0; s < 3; ++s) {
    ClearField(kEtpSummaryKind + s);
    ClearField(kEtpEmploymentStarted + s);
  }
  for (int f : {605, 608, 611, 612}) ResetFieldAs(f, dtCurrencyCnt);
}

void FlushEtpPage() {
  auto v = [](int f) { return GetFieldVal(f); };
  SetFieldVal(612, v(605) + v(608) + v(611));
  for (int k = 0; k <= 8; ++k) SetFieldVal(649 + k, v(622 + k) + v(631 + k) + v(640 + k));
  SetFieldVal(658, v(654) + v(655));
  auto fivePercent = [&](int a, int b) { return Trunc(0.05L * (v(a) + v(b))); };
  SetFieldVal(659, fivePercent(627, 628) + fivePercent(636, 637) + fivePercent(645, 646));
  SetFieldVal(660, v(659) + v(656) + v(657));
  AddConverted("ETP", 1, 1);
  ClearEtpPrintFields();
}

void PrintTerminationPayments() {
  ClearEtpPrintFields();
  const WorksheetEntryList* list = WorksheetEntries(2);
  if (!list || list->empty()) return;
  const int highest = WorksheetMaxRowKey(2);
  auto yn = [](int f) { return FieldChecked(f) ? "Y" : "N"; };
  for (int pass = 1; pass <= 3; ++pass) {
    int slot = 0;
    for (int key = 1; key <= highest; ++key) {
      PeekWorksheetRow(list, key);
      const bool death = FieldChecked(711), dependant = FieldChecked(712);
      const bool taken = (pass == 1 && !death && !dependant) || (pass == 2 && death && !dependant) ||
                         (pass == 3 && death && dependant);
      if (taken) {
        const int s = slot;
        SetFieldStr(601, yn(711));
        SetFieldStr(602, yn(712));
        SetFieldStr(603 + 3 * s, FieldAsText(710));
        SetFieldStr(604 + 3 * s, FieldAsText(713));
        SetFieldVal(605 + 3 * s, GetFieldVal(714));
        std::string type;
        for (int t = 0; t < 4; ++t)
          if (FieldChecked(715 + t)) type = std::string(1, static_cast<char>('A' + t));
        SetFieldStr(613 + 3 * s, type);
        SetFieldStr(kEtpSummaryKind + s, FieldChecked(730) ? "P" : "S");
        SetFieldStr(kEtpEmploymentStarted + s, FieldAsText(732));
        CopyField(719, 614 + 3 * s);
        CopyField(720, 615 + 3 * s);
        const int parts[] = {721, 722, 723, 724, 729, 725, 726, 727, 728};
        for (int k = 0; k < 9; ++k) CopyField(parts[k], 622 + 9 * s + k);
        ++slot;
      }
      ResetWorkingFields();
      if (slot == 3 || (key == highest && slot > 0)) {
        FlushEtpPage();
        slot = 0;
      }
    }
  }
}

// ---- Schedules of additional information ----

void AddRow(StringList& list, std::initializer_list<std::string> cells) { list.insert(list.end(), cells); }

// Each row of list `field` (`cells` a row) from row `from` on that has a first cell, as the
// cells a, b and c (-1: an empty cell).
void AppendNamedRows(StringList& out, int field, int cells, int a, int b, int c, std::size_t from = 0) {
  if (GetFieldType(field) != dtList) return;
  const StringList* list = GetFieldLst(field);
  if (!list) return;
  const auto step = static_cast<std::size_t>(cells);
  for (std::size_t i = from * step; i + step <= list->size(); i += step) {
    if ((*list)[i].empty()) continue;
    auto cell = [&](int n) { return n < 0 ? std::string() : (*list)[i + static_cast<std::size_t>(n)]; };
    AddRow(out, {cell(a), cell(b), cell(c)});
  }
}

void AppendLabelRow(StringList& out, int field, const char* label) {
  if (Data(field)) AddRow(out, {label, "0.00", FieldAsText(field)});
}

// The rows of item 22's other income that the supplementary section prints in boxes of its
// own: the first three of category 1 (list 448) and the first two of category 2 (list 847).
constexpr std::size_t kCategoryOneRowsOnTheForm = 3, kCategoryTwoRowsOnTheForm = 2;

// Item 22's other income that the lodgment sends and the supplementary section has no box
// for, as the schedules of additional information list it by name, three cells a row
// (description, tax withheld, amount): category 1 (list 977) and category 2 (list 978). The
// lump sums in arrears, the rows of each category after the ones the section prints, and the
// amounts it counts only in the item's totals.
struct OtherIncomeSchedules {
  StringList other, professional;
};
OtherIncomeSchedules OtherIncomeOffTheForm() {
  OtherIncomeSchedules s;
  AppendNamedRows(s.other, 447, 4, 0, 2, 1);
  AppendNamedRows(s.other, 448, 3, 0, -1, 1, kCategoryOneRowsOnTheForm);
  AppendLabelRow(s.other, 563, "Balancing Adj on sale of Motor Vehicle");
  AppendLabelRow(s.other, 549, "Profit on sale of work related assets");
  AppendLabelRow(s.other, 1375, "Proceed from D14 - Project Pool");
  AppendLabelRow(s.other, 1387, "Assessable amount from Low value pool");
  AppendLabelRow(s.professional, 543, "Special professional income - not shown elsewhere");
  AppendNamedRows(s.professional, 846, 4, 0, 2, 1);
  AppendNamedRows(s.professional, 847, 5, 0, -1, 2, kCategoryTwoRowsOnTheForm);
  AppendLabelRow(s.professional, 550, "Non-Qualifying ETP component");
  AppendLabelRow(s.professional, 551, "Profit on sale of work related assets (self ed')");
  return s;
}

// Whether the schedules of item 22's other income list something.
bool AttachmentsNeeded() {
  const OtherIncomeSchedules s = OtherIncomeOffTheForm();
  return !s.other.empty() || !s.professional.empty();
}

void BuildAttachmentLists() {
  ClearField(977);
  ClearField(978);
  OtherIncomeSchedules s = OtherIncomeOffTheForm();
  if (s.other.empty() && s.professional.empty()) return;
  ResetFieldAs(977, dtList);
  SetFieldLst(977, std::make_unique<StringList>(std::move(s.other)));
  ResetFieldAs(978, dtList);
  SetFieldLst(978, std::make_unique<StringList>(std::move(s.professional)));
}

// The request about the undeducted purchase price of a pension (D9).
//
// Each Yes/No question of the schedule prints as a pair of boxes, Yes and No, with an X in
// the one answered (1 yes, 2 no). The pages are converted one by one, so each page marks
// its own questions in the same few print fields, in the order the page shows them. Those
// fields belong to nothing else: the references of the pre-filled data sit just below.
namespace uppmarks {
constexpr std::pair<int, int> kPairs[] = {{2244, 2245}, {2246, 2247}, {2248, 2249}, {2250, 2251},
                                          {2252, 2253}, {2254, 2255}, {2273, 2274}};
constexpr int kDeclarationMark = 2273;
struct Page {
  const char* layout;
  std::vector<int> answers;
  bool declaration = false;
};
const Page kPages[] = {
    {"D9UPP", {713, 717, 720}},
    {"D9UPP2", {1122, 729, 731, 734, 739, 746, 748}},
    {"D9UPP3", {1100, 1102, 1103, 1106, 1110, 1112}, true},
};

void Mark(const Page& page) {
  for (const auto& [yes, no] : kPairs) {
    ClearField(yes);
    ClearField(no);
  }
  std::size_t i = 0;
  for (int answer : page.answers) {
    const auto& [yes, no] = kPairs[i++];
    const long long a = GetFieldInt(answer);
    if (a == 1) SetFieldStr(yes, "X");
    if (a == 2) SetFieldStr(no, "X");
  }
}
}  // namespace uppmarks

void PrintUndeductedPurchasePriceRequest() {
  PeekWorksheetRow(WorksheetEntries(1486), 0);
  const int amounts[] = {714, 715, 716, 718, 719, 721, 722, 723, 724, 725, 726, 727, 730, 747, 749};
  for (int i = 0; i < 15; ++i) SetFieldStr(2256 + i, Format(" %.2f", {GetFieldVal(amounts[i])}));
  SetFieldStr(2271, Format(" %.4f", {GetFieldVal(1101)}));
  SetFieldStr(2272, Format(" %.2f", {GetFieldVal(1113)}));
  SetVariable("@Memo12", FieldAsText(733));
  SetVariable("@Memo20", FieldAsText(1109));
  SetVariable("@Memo21", FieldAsText(1114));
  SetVariable("@Memo21b", FieldAsText(1115));
  // The pages show the row's own dates, names and answers too: it stays in the working
  // fields until they are converted.
  for (const uppmarks::Page& page : uppmarks::kPages) {
    uppmarks::Mark(page);
    if (page.declaration && FieldChecked(1121)) SetFieldStr(uppmarks::kDeclarationMark, "X");
    AddConverted(page.layout, 1, 2);
  }
  for (const auto& [yes, no] : uppmarks::kPairs) {
    ClearField(yes);
    ClearField(no);
  }
  ResetWorkingFields();
}

void PrintAdditionalInformation() {
  BuildAttachmentLists();
  Report().BoxConvertedFields = false;
  if (Data(541)) PrintUndeductedPurchasePriceRequest();
  AddPages("ATTACH", 1, 20);
}

// ---- Worksheets ----

// An amount as the income test lists show it: small values as 0, "%.0f", a negative one
// as its absolute value with "/L".
std::string TestAmount(Extended v) {
  return v < 0 ? Format("%.0f/L", {-v}) : Format("%.0f", {v});
}
Extended Amount(int f) { return GetFieldVal(f, true); }

void BuildIncomeTestLists() {
  auto working = std::make_unique<StringList>();
  auto supplementary = std::make_unique<StringList>();
  if (!(IsNull(2051) && !FieldChecked(2069))) {
    const std::pair<const char*, int> income[] = {{"Salary or wages", 394},
                                                  {"Allowances, earnings, tips directors fees etc", 56},
                                                  {"Attributed personal services income", 386},
                                                  {"Total reportable fringe benefits amounts", 126}};
    const std::pair<const char*, int> deductions[] = {
        {"Work-related car expenses", 81},
        {"Work-related travel expenses", 83},
        {"Work-related uniform, occupation specific or protective clothing laundry and dry cleaning expenses", 84},
        {"Work-related self-education expenses", 86},
        {"Other work-related expenses", 88},
        {"Low-value pool deduction", 1334}};
    for (const auto& [label, f] : income)
      if (Amount(f) != 0) AddRow(*working, {label, TestAmount(Amount(f)), ""});
    for (const auto& [label, f] : deductions)
      if (Amount(f) != 0) AddRow(*working, {label, "", TestAmount(Amount(f))});
    if (!(FieldIsZeroMarker(2037) && !FieldChecked(2069)))
      AddRow(*working, {"Net income from working (supplementary section)", TestAmount(Amount(2037)), ""});
    SetFieldVal(2067, Amount(2051));

    auto in = [&](const char* label, Extended v) { AddRow(*supplementary, {label, TestAmount(v), ""}); };
    auto out = [&](const char* label, Extended v) { AddRow(*supplementary, {label, "", TestAmount(v)}); };
    in("Net income from working from partnerships", Amount(2275));
    in("Net PSI", Amount(387));
    in("Net income or loss from business - primary production", Amount(163));
    in("Net income or loss from business - non-primary production", Amount(164));
    in("Deferred non-commercial business losses", Amount(392));
    in("Farm management withdrawals", Amount(2054));
    out("Farm management deposits", Amount(2276));
    in("Net foreign employment income", Amount(437) - Amount(964));
    in("Income from activities as a special professional", Amount(412) - Amount(413));
    in("Sickness and accident policy payments", Amount(2058));
    in("Discounts on shares or rights received under an employee share scheme", Amount(2059));
    in("Allowances or payments received as a member of a local government council", Amount(2060));
    out("Sickness and accident insurance premiums", Amount(2061));
    out("Section 40-880 deductions", Amount(2062));
    out("Net personal services loss of a PSI that relates to your personal services income", Amount(2063));
    out("Debt deductions incurred in earning your assessable income.", Amount(2064));
    SetFieldVal(2065, Amount(2037));
  }
  ResetFieldAs(2056, dtList);
  SetFieldLst(2056, std::move(working));
  ResetFieldAs(2057, dtList);
  SetFieldLst(2057, std::move(supplementary));
}

// The child care summary's pages; the download status screen's preview asks for them to
// continue on the current page (each call of the page engine starts a page of its own).
void PrintChildCareSummaryPages(bool keepOnCurrentPage = false) {
  SetFormattedTFNFields();
  Report().AddScriptPages("Trelk", 2, keepOnCurrentPage, 4);
}

void PrintWorksheets(bool childCareSummary) {
  BuildIncomeTestLists();
  SetVariable("@GrossTotal", IntToStr(static_cast<long long>(Trunc(GetFieldVal(73)))));
  // Category A of D4 is claimed less the $250 reduction; its worksheet says by how much.
  const Extended selfEducationA = GetFieldVal(565);
  const Extended reduction =
      SelfEducationReduction(selfEducationA, GetFieldVal(569), GetFieldVal(571), GetFieldVal(573));
  SetVariable("@SelfEducationReduction", IntToStr(static_cast<long long>(Round(reduction))));
  SetVariable("@SelfEducationClaimA", IntToStr(static_cast<long long>(Round(selfEducationA - reduction))));
  AddPages("WSHEET", 1, 60);
  SetFormattedTFNFields();
  if (childCareSummary) AddPages("Trelk", 2, 4);
  PrintWorksheetRows(16, "DEDPPOOL");
  // The simplified tax system pools.
  if (const WorksheetEntryList* pools = WorksheetEntries(17); pools && !pools->empty()) {
    PeekWorksheetRow(pools, 1);
    for (int page = 1; page <= 3; ++page)
      if (Data(743 + page)) AddConverted("BUSSTS", page, page);
    ResetWorkingFields();
  }
  // The low-value pool list.
  if (const WorksheetEntryList* pool = WorksheetEntries(5); pool && !pool->empty()) {
    PeekWorksheetRow(pool, 1);
    if (Data(711) || Data(712)) {
      SetFieldStr(1100, FieldChecked(725) ? "Item D6" : "Item 14 Business Income");
      PrintPagedList({711}, 1, true, "LVPWSHT", 9, 60, 75);
    }
    ResetWorkingFields();
  }
  // Managed fund distributions entered by the user.
  if (const WorksheetEntryList* funds = WorksheetEntries(799); funds && !funds->empty()) {
    SetVariable("@Downloaded", "");
    const int highest = WorksheetMaxRowKey(799);
    for (int key = 1; key <= highest; ++key) {
      PeekWorksheetRow(funds, key);
      FormatDistributionRowTexts(false);
      for (const char* v : {"@FinNameTxt", "@FinName", "@AccNumTxt", "@AccNum"}) SetVariable(v, "");
      SetVariable("@FundName", FieldAsText(739));
      AddConverted("MFD", 1, 2);
    }
    ResetWorkingFields();
  }
}

// ---- Downloaded data ----

void PrintDownloadedManagedFunds() {
  const WorksheetEntryList* funds = WorksheetEntries(1401);
  if (!funds || funds->empty()) return;
  SetVariable("@Downloaded", "(Downloaded)");
  const int highest = WorksheetMaxRowKey(1401);
  for (int key = 1; key <= highest; ++key) {
    PeekWorksheetRow(funds, key);
    FormatDistributionRowTexts(true);
    SetVariable("@FinNameTxt", "Name of Financial\r\nInstitution");
    SetVariable("@FinName", FieldAsText(723));
    SetVariable("@AccNumTxt", "Account Number");
    SetVariable("@AccNum", FieldAsText(724));
    SetVariable("@FundName", FieldAsText(740));
    SetVariable("@NumInvestors", FieldAsText(738));
    AddConverted("MFDdownloaded", 1, 2);
  }
  ResetWorkingFields();
}

// ---- The Family Tax Benefit claim ----

// The fields the claim's print form rewrites, kept as they are and put back when the claim
// has been printed: printing leaves the return as it was (no spouse rows made up, no
// print fields left in the rows).
class TClaimKept {
 public:
  TClaimKept() : modified_(DataModified) {
    for (int f : Fields()) kept_.emplace_back(f, FieldSlot(f)->Clone());
  }
  ~TClaimKept() {
    for (auto& [f, value] : kept_) *FieldSlot(f) = std::move(value);
    ResetWorkingFields();
    DataModified = modified_;
  }
  TClaimKept(const TClaimKept&) = delete;
  TClaimKept& operator=(const TClaimKept&) = delete;

 private:
  static std::vector<int> Fields() {
    std::vector<int> fields = {1242, 1243, 1244, 1245, 1296, 1297};
    for (int kind : {FtbSpouseKind, FtbClaimantKind, FtbDependantKind, FtbProfileKind, FtbScheduleKind,
                     FtbReturnToWorkKind, FtbReturnToWorkPrintKind})
      fields.push_back(WorksheetFieldBase + kind);
    return fields;
  }
  std::vector<std::pair<int, FieldValue>> kept_;
  bool modified_;
};

// A page of the claim with row `key` of the worksheet in the working fields (none when
// `key` is 0), converted at once.
void ClaimPage(const char* layout, int worksheet, int key) {
  ResetWorkingFields();
  if (key > 0) PeekWorksheetRow(WorksheetEntries(worksheet), key);
  AddConverted(layout, 1, 1);
}

void PrintFamilyTaxBenefitClaim() {
  // The claim's data form is brought up to date first: it stays.
  if (!PrepareFTBWorksheets()) return;
  const TClaimKept kept;
  if (!PrepareFTBSchedulePrint()) return;
  TXReport& rep = Report();
  rep.BoxConvertedFields = false;
  PrintWorksheetRows(FtbClaimantKind, "FTB1");

  const int spouses = WorksheetMaxRowKey(FtbSpouseKind);
  ClaimPage("FTB2", FtbSpouseKind, spouses >= 1 ? 1 : 0);
  const std::string firstSpouseNumber = FieldAsText(1110);
  ClaimPage("FTB3", FtbSpouseKind, spouses >= 2 ? 2 : 0);

  const int dependants = WorksheetMaxRowKey(FtbDependantKind);
  ClaimPage("FTB4", FtbDependantKind, dependants >= 2 ? 2 : dependants);
  ClaimPage("FTB5", FtbDependantKind, dependants < 3 ? 0 : dependants == 3 ? 3 : 4);

  const int profiles = WorksheetMaxRowKey(FtbProfileKind);
  ResetWorkingFields();
  if (profiles > 0) {
    PeekWorksheetRow(WorksheetEntries(FtbProfileKind), 1);
    if (Trim(firstSpouseNumber).empty()) ClearField(714);
  }
  AddConverted("FTB6", 1, 1);
  ClaimPage("FTB7", FtbProfileKind, profiles > 1 || WorksheetHasRows(FtbReturnToWorkKind) ? 2 : 0);
  ResetWorkingFields();
  AddPages("FTB9", 1, 1);

  AddFTBMaintenanceIncomeRows();
  PrintWorksheetRows(FtbScheduleKind, "FTB8scMP");
  AddFTBMaintenanceActionTestRows();
  PrintWorksheetRows(FtbScheduleKind, "FTBMATsc");
  AddFTBPeriodsOverseasRows();
  PrintWorksheetRows(FtbScheduleKind, "FTBPOSsc");

  for (int key = 3; key <= spouses; ++key) ClaimPage("FTBSpsc", FtbSpouseKind, key);
  for (int key = 5; key <= dependants; ++key)
    if (key % 2 == 0 || key == dependants) ClaimPage("FTBDsc", FtbDependantKind, key);
  for (int key = 3; key <= profiles; ++key) ClaimPage("FTBprsc", FtbProfileKind, key);

  if (FieldHoldsList(1296) && !GetFieldLst(1296)->empty()) {
    SetFieldStr(1297, FieldAsText(7) + " " + FieldAsText(8) + " (TFN:" + FieldAsText(1) + ") (DOB:" + FieldAsText(27) +
                          ")");
    StringList& periods = ListFieldStrings(1296);
    if (periods.size() > 60) periods.resize(60);
    ResetWorkingFields();
    AddConverted("FTBDRsc", 1, 1);
  }

  PrintWorksheetRows(FtbReturnToWorkPrintKind, "FTBRTWsc");
  AddFTBOtherEmploymentIncomeRows();
  PrintWorksheetRows(FtbScheduleKind, "FTBOERI");
}

// ---- The baby bonus claim ----

void PrintBabyBonusClaim(const std::function<void()>& recalculate) {
  if (!WorksheetHasRows(18)) return;
  TXReport& rep = Report();
  rep.BoxConvertedFields = true;
  if (recalculate) recalculate();
  LoadWorksheetRow(18, 1);
  struct SaveBack {
    ~SaveBack() {
      SaveWorksheetRow(18, 1);
      ResetWorkingFields();
    }
  } saveBack;
  CalcBB();
  AddConverted("BBDET", 1, 1);
  AddConverted("BBDET", 2, 2);
  rep.BoxConvertedFields = false;
  if (FieldChecked(731)) {
    AddConverted("NUVAELG", 1, 1);
    AddConverted("NUVAELG", 2, 2);
  }
}

// The declaration's "Have you included a schedule of additional information?": the printed
// copy of the question carries the answer of the printout, each report its own.
void AnswerScheduleQuestion(bool scheduleIncluded) {
  TXReport& rep = Report();
  for (int n = 1; n <= rep.PageCount(); ++n)
    for (TPageRec* r : rep.MutablePageRecords(n)) ovix::AnswerScheduleQuestion(*r, scheduleIncluded);
}

void AddItemPages(PrintItem item, const PrintSelection& items, const std::function<void()>& recalculate) {
  switch (item) {
    case piTaxReturn: AddPages("MAINFORM", 1, 8); break;
    case piSupplement:
      if (PagesShowData("SUPPLEMENT")) AddPages("SUPPLEMENT", 1, 4);
      break;
    case piBusiness:
      if (AnyData(kBusinessPrintFields) || PagesShowData("BUSINESS")) AddPages("BUSINESS", 1, 4);
      break;
    case piEstimate:
      RunTaxEstimate();
      SetVariable("@CCTRtransfer", FormatMoney(GetFieldVal(2098), 2));
      AddPages("ESTIMATE", 1, 2);
      break;
    case piTerminationPayments: PrintTerminationPayments(); break;
    case piRentalProperty: PrintWorksheetRows(4, "RENT"); break;
    case piCapitalGainsSchedule: PrintWorksheetRows(469, "SCHEDCGT"); break;
    case piCapitalAllowances: PrintWorksheetRows(13, "SCHEDDEPN"); break;
    case piFamilyAgreement:
      if (!FieldTextEmpty(406)) AddConverted("ITEMM1A", 1, 1);
      break;
    case piPaymentSummary:
      BuildPaymentSummarySchedule();
      Report().BoxConvertedFields = false;
      AddPages("PAYMENTSUMMARY", 1, 1);
      break;
    case piAdditionalInformation: PrintAdditionalInformation(); break;
    case piFamilyTaxBenefit:
      if (WorksheetHasRows(FtbDependantKind)) PrintFamilyTaxBenefitClaim();
      break;
    case piWorksheets: PrintWorksheets(items[piChildCareSummary]); break;
    case piCapitalGainsWorksheets: PrintCapitalGainsWorksheets(); break;
    case piDepreciation: PrintDepreciationWorksheets(); break;
    case piMedicareStatement:
      // The statement is a table page of its print rows, drawn from the list; its guide
      // pages are fixed texts.
      SetVariable("@MedicareStatementName", FieldAsText(2023));
      SetVariable("@MedicareStatementId", FieldAsText(2024));
      AddPages("HICFTS", 1, 1);
      for (const char* layout : {"FTSGUIDE", "FTSGUIDEPG2"}) AddConverted(layout, 1, 1);
      break;
    case piCentrelink: BuildCentrelinkDownloadReport(); break;
    case piBankInterest: BuildInterestDownloadReport(); break;
    case piShares: BuildSharesDownloadReport(); break;
    case piManagedFunds: PrintDownloadedManagedFunds(); break;
    case piChildCareSummary:
      // With the worksheets its pages come with them.
      if (!items[piWorksheets]) PrintChildCareSummaryPages();
      break;
    case piChildCareTransfer:
      SetVariable("@SpouseNameTrelk", FieldAsText(263) + " " + FieldAsText(262));
      SetFormattedTFNFields();
      AddPages("Trelk", 1, 1);
      break;
    case piNotes: PrintIfListFilled({399}, "NOTES"); break;
    case piBabyBonus: PrintBabyBonusClaim(recalculate); break;
    case PrintItemCount: break;
  }
}

}  // namespace printreport_cpp

const std::array<PrintItemInfo, PrintItemCount>& PrintItems() {
  using G = PrintGroup;
  static const std::array<PrintItemInfo, PrintItemCount> items = {{
      {"Taxreturnpages", "Tax return pages", G::ReturnForms},
      {"SupplemPages", "Supplement to the tax return", G::ReturnForms},
      {"Business", "Business and professional items schedule", G::ReturnForms},
      {"Estimation", "Tax calculation", G::OtherItems},
      {"cbxEligibleTerminationPayments", "Eligible termination payments", G::ReturnForms},
      {"cbxRentalProperty", "Rental property schedule", G::ReturnForms},
      {"cbxCapitalGainsTax", "Capital gains tax schedule", G::ReturnForms},
      {"cbxCapitalAllowances", "Capital allowances schedule", G::ReturnForms},
      {"cbxFamilyAgreement", "Family agreement", G::ReturnForms},
      {"cbxPaymentSummary", "Payment summary schedule", G::ReturnForms},
      {"cbxAdditionalInformation", "Schedules of additional information", G::ReturnForms},
      {"FTB", "Family tax benefit claim", G::ReturnForms},
      {"Worksheets", "Worksheets", G::OtherItems},
      {"CGT", "Capital gains worksheets", G::OtherItems},
      {"Depn", "Depreciation worksheets", G::OtherItems},
      {"ftsCheckBox", "Medicare FTS Summary", G::DownloadedData},
      {"cbxCentrelink", "Centrelink/DEST/DVA Payment Summary", G::DownloadedData},
      {"cbxBankInterest", "Interest Summary", G::DownloadedData},
      {"cbxShares", "Share Dividend Summary", G::DownloadedData},
      {"chkbxManagedFunds", "Managed Fund Summary", G::DownloadedData},
      {"chkbxCCRInfo", "30% Child Care Tax Rebate Summary", G::DownloadedData},
      {"chkbxCCRTransferAgreement", "30% CCTR Transfer Agreement", G::ReturnForms},
      {"Notes", "Notes", G::OtherItems},
      {"cbxNuvaus", "Baby bonus claim", G::ReturnForms},
  }};
  return items;
}

bool PrintItemDefault(PrintItem item) {
  using namespace printreport_cpp;
  switch (item) {
    case piTaxReturn: return true;
    case piSupplement:
      return PagesShowData("SUPPLEMENT");
    case piBusiness: return AnyData(kBusinessDefaultFields) || PagesShowData("BUSINESS");
    case piEstimate: return Data(671) || Data(675);
    case piTerminationPayments: return FieldChecked(141);
    case piRentalProperty: return FieldChecked(137);
    case piCapitalGainsSchedule: return Data(1220);
    case piCapitalAllowances: return Data(764);
    case piFamilyAgreement: return Data(406);
    case piPaymentSummary: return Data(600);
    case piAdditionalInformation:
      return AnyData(kAdditionalInformationFields) || FieldChecked(135) || ListSize(2179) > 0 ||
             SchedulesListRows() || ListSize(2125) > 0 || AttachmentsNeeded();
    case piFamilyTaxBenefit: return AnyRows({20, 19, 22, 26, 27});
    case piWorksheets: return AnyData(kWorksheetFields) || AnyRows({799, 16, 17, 5});
    case piCapitalGainsWorksheets: return AnyRows({451, 452, 454, 455, 456, 457, 458, 461});
    case piDepreciation: {
      if (AnyRows({11, 12, 10})) return true;
      for (int w = 180; w <= 199; ++w)
        if (WorksheetHasRows(w)) return true;
      return false;
    }
    case piMedicareStatement:
    case piCentrelink:
    case piBankInterest:
    case piShares:
    case piManagedFunds:
    case piChildCareSummary: return PrintItemEnabled(item);
    case piChildCareTransfer: return FieldChecked(2074);
    case piNotes: return Data(399);
    case piBabyBonus: return WorksheetHasRows(18);
    case PrintItemCount: break;
  }
  return false;
}

bool PrintItemEnabled(PrintItem item) {
  using namespace printreport_cpp;
  // A summary of downloaded data only while the return still holds what was downloaded:
  // a download whose rows the user has since deleted has nothing left to show.
  switch (item) {
    case piMedicareStatement: return ListSize(2025) > 0;
    case piCentrelink:
      return CentrelinkDataDownloaded() &&
             (AnyDownloadedRow(401, 5, 3) || AnyDownloadedRow(402, 5, 3) || AnyDownloadedRow(847, 5, 3));
    case piBankInterest: return BankInterestDownloadTimed() && AnyDownloadedRow(409, 8, 3);
    case piShares: return SharesDownloadTimed() && AnyDownloadedRow(508, 12, 5);
    case piManagedFunds: return ManagedFundsDownloadTimed() && WorksheetHasRows(1401) && AnyDownloadedFundStatement();
    case piChildCareSummary: return Data(2100);
    default: return true;
  }
}

PrintSelection DefaultPrintSelection() {
  PrintSelection s;
  for (int i = 0; i < PrintItemCount; ++i) s[static_cast<std::size_t>(i)] = PrintItemDefault(static_cast<PrintItem>(i));
  return s;
}

PrintSelection EnabledPrintItems() {
  PrintSelection s;
  for (int i = 0; i < PrintItemCount; ++i) s[static_cast<std::size_t>(i)] = PrintItemEnabled(static_cast<PrintItem>(i));
  return s;
}

void FillPrintOnlyFields() {
  // The print's own fields, filled afresh for every printout: no change of the return.
  const DataModifiedKept unchanged;
  auto text = [](int f) { return FieldAsText(f); };
  auto after = [&](int f) { return text(f).empty() ? std::string() : " " + text(f); };
  SetFieldStr(396, dates::FormatDate("ddddd", platform::Today()));
  SetFieldStr(397, Trim(text(8)) + " " + Trim(text(7)));
  const std::string line = Trim(text(11)) + (text(12).empty() ? "" : " " + text(12));
  SetFieldStr(398, Trim(text(11)) + " " + (text(12).empty() ? "" : text(12) + " ") + text(13) + after(14) + after(15) +
                       after(16));
  SetFieldStr(583, line);
  SetFieldStr(584, text(13) + after(14) + after(15) + after(16));
  ClearField(1715);
  if (IsNotNull(1479)) SetFieldStr(1715, "Lodgment Ref No:  " + Trim(text(1479)));
}

void NewPrintReport() {
  CurrentReport = std::make_shared<TXReport>();
  CurrentReport->OnDrawField = ReportDrawField;
  CurrentReport->ShowEdits = false;
  CurrentReport->SetPaperSize(9, 0, 0);
  CurrentReport->UnitFactor = 0.1;
}

void BuildPrintReport(const PrintSelection& items, const std::function<void()>& recalculate) {
  NewPrintReport();
  FillPrintOnlyFields();
  bool scheduleIncluded = false;
  for (int i = 0; i < PrintItemCount; ++i) {
    if (!items[static_cast<std::size_t>(i)]) continue;
    const int before = CurrentReport->PageCount();
    printreport_cpp::AddItemPages(static_cast<PrintItem>(i), items, recalculate);
    if (i == piAdditionalInformation) scheduleIncluded = CurrentReport->PageCount() > before;
  }
  printreport_cpp::AnswerScheduleQuestion(scheduleIncluded);
}

bool IsScheduleQuestion(const TPageRec& rec) {
  constexpr int kScheduleQuestion = 275;
  return (rec.Kind() == 'E' || rec.Kind() == 'S') && rec.I16(layout::FldField) == kScheduleQuestion &&
         rec.b[layout::FldCode] == layout::fcYesNo;
}

void AnswerScheduleQuestion(TPageRec& rec, bool scheduleIncluded) {
  if (IsScheduleQuestion(rec)) rec.b[layout::FldAnswer] = scheduleIncluded ? 'Y' : 'N';
}

bool ScheduleOfAdditionalInformationPrints() {
  using namespace printreport_cpp;
  if (!PrintItemDefault(piAdditionalInformation)) return false;
  // The request about the undeducted purchase price of a pension prints its pages whenever
  // it is asked for.
  if (Data(541)) return true;
  // The schedule's tables on a report of their own, as the printout adds them; the lists
  // built for them are print-only fields, no change of the return.
  const DataModifiedKept unchanged;
  BuildAttachmentLists();
  TXReport schedule;
  schedule.AddScriptPages("ATTACH", 1, false, 20);
  return schedule.PageCount() > 0;
}

void BuildDownloadedDataReport() {
  PrintSelection items;
  for (PrintItem item : {piCentrelink, piBankInterest, piShares, piManagedFunds}) items.set(static_cast<std::size_t>(item));
  BuildPrintReport(items, {});
  printreport_cpp::PrintChildCareSummaryPages(true);
}

}  // namespace ovix
