#include "support/ui/EveryScreen.h"

#include <QApplication>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string_view>

#include "shell/ChildForm.h"
#include "checking/CheckMessages.h"
#include "prefill/PrePopulator.h"
#include "prefill/PrefillDownload.h"
#include "shell/FrameWnd.h"
#include "shell/InterviewServices.h"
#include "shell/ScreenCatalogue.h"
#include "shell/XGrid.h"
#include "store/DepreciationPools.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/OpenReturnState.h"
#include "store/ReviewList.h"
#include "store/StartupSettings.h"
#include "store/Worksheets.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

namespace everyscreen_cpp {

// One number of each module range: they all show the missing-module screen.
constexpr int kModuleNumbers[] = {2004, 2125, 7803};

// What a pre-fill download leaves: its time and a status text for each source.
void FillDownloadStatus() {
  SetFieldStr(2212, "01/08/2007 10:15");
  for (int field : {2201, 2203, 2205, 2207}) SetFieldStr(field, "Data downloaded");
  for (int field : {2209, 2211}) SetFieldStr(field, "No data available");
}

// A pre-fill download of every source with tables, as the download writes it: its status and
// time, and rows of each source marked as downloaded (Centrelink's payments of items 5, 6 and
// the other income, the bank interest, the share dividends, the managed fund distributions).
void FillDownload() {
  FillDownloadStatus();
  const std::string payments =
      "1|NEWSTART ALLOWANCE|2006/07/01|2007/06/30|5230.99|412.50|0.00|0.00|NSA|\r\n"
      "2|PARENTING PAYMENT PARTNERED|2006/07/01|2006/09/30|820.00|0.00|0.00|0.00|PPP|\r\n";
  SetFieldStr(2026, "1");
  TPrePopulator::PopulateCentrelink(401, 5, nullptr, payments);
  TPrePopulator::PopulateCentrelink(402, 5, nullptr, payments);
  TPrePopulator::PopulateCentrelink(847, 5, WriteOtherIncomeRow, payments);
  const std::string interest =
      "BankInterest|Harbour Bank|Everyday Saver|062000 12345678|Savings|245.60|122.80|0.00|0.00|2|\r\n";
  SetFieldStr(2142, interest);
  SetFieldStr(2145, "01/08/2007 10:15");
  TPrePopulator::PopulateBankInterest(409, interest);
  const std::string dividends =
      "ShareDividend|Coastal Mining Ltd|J CITIZEN|X0012345678|10.00|5.00|420.00|210.00|180.00|90.00|0.00|0.00|2|";
  SetFieldStr(2193, dividends);
  SetFieldStr(2196, "01/08/2007 10:15");
  TPrePopulator::PopulateShares(508, dividends);
  std::string fund = "ManagedFundDistribution|Harbour Funds|Growth Fund|A1|";
  for (const char* pair : {"100.00|50.00|", "0.00|0.00|", "9.00|4.50|", "0.00|0.00|", "0.00|0.00|", "0.00|0.00|",
                           "40.60|20.30|", "20.30|10.15|", "0.00|0.00|", "0.00|0.00|", "0.00|0.00|", "0.00|0.00|"}) {
    fund += pair;
  }
  fund += "2|";
  SetFieldStr(2147, fund);
  SetFieldStr(2150, "01/08/2007 10:15");
  TPrePopulator::PopulateManagedFunds(fund);
}

// Numbers reached only in a return that holds something: they are visited in such a
// return instead of an empty one.
std::vector<ScreenVisit> ReachedOnlyWith() {
  std::vector<ScreenVisit> visits = {
      // The occupation summary opens from an occupation's link.
      {3502, "an airline employee", [] {
         ResetFieldAs(38, dtNumeric);
         SetFieldVal(38, 2541);
       }},
  };
  // The depreciation screens of a rental property and of item D5 serve their own group.
  // The download status is shown once a pre-fill download came in.
  visits.push_back({324, "a pre-fill download", FillDownloadStatus});
  for (int id : {2404, 2405, 2406}) visits.push_back({id, "a rental property's assets", [] { DepreciationWorksheet = 180; }});
  for (int id : {4003, 4004, 4005}) visits.push_back({id, "item D5's assets", [] { DepreciationWorksheet = 10; }});
  return visits;
}

// A return that makes screens show another text section or layout, and the numbers
// (first and last, both included) whose screens it changes.
struct OtherReturn {
  const char* context;
  std::function<void()> setUp;
  std::vector<std::pair<int, int>> ranges;
};

constexpr std::pair<int, int> kAll{0, 9999};

// The child of a baby bonus claim (row 1 of worksheet 18), born 10 May 2003.
void SaveClaimChild(const char* died) {
  ResetWorkingFields();
  SetFieldStr(712, "Anna");
  SetFieldStr(714, "10/05/2003");
  if (died) SetFieldStr(716, died);
  SaveWorksheetRow(18, 1);
  ResetWorkingFields();
}

// The taxpayer's details as a return holds them once typed, and the receipt of a lodgment:
// the texts that show them draw them beside their captions.
void FillPersonalDetailsAndReceipt() {
  const std::pair<int, const char*> texts[] = {
      {1, "123 456 782"},    {6, "MR"},          {7, "CITIZEN"},    {8, "JOHN"},
      {576, "PAUL"},         {577, "GEORGE"},    {9, "12 MAIN ST"}, {11, "SYDNEY"},
      {12, "NSW"},           {13, "2000"},       {27, "15/03/1970"}, {262, "CITIZEN"},
      {263, "JANE"},         {1471, "CITIZEN"},  {1472, "JOHN PAUL CITIZEN"}, {1473, "PAUL"},
      {1474, "15/03/1970"},  {1478, "01/08/2007"}, {1479, "ABC1234567890"}, {1490, "10:15:32"},
      {1482, "0123456789ABCDEF"}, {1489, "john.citizen@example.com"},
  };
  for (const auto& [field, text] : texts) SetFieldStr(field, text);
}

// The checks as the visit of the errors list and the review list answers them, and the
// driver's own kept while it does (given back as the visit ends).
std::optional<std::pair<std::function<bool(bool)>, std::function<bool()>>> ChecksBefore;

// The checks find errors, and points to review once the errors are fixed: the two lists show
// lines, as a return that is not ready yet shows them.
void ChecksFindErrorsAndPoints() {
  auto& s = shell::Services();
  if (!ChecksBefore) ChecksBefore.emplace(s.runErrorEdits, s.runWarningEdits);
  s.runErrorEdits = [](bool) {
    ResetValidationMessages();
    AddValidationMessage("V17 - Mandatory field not present (Surname)", 201, 1001);
    AddValidationMessage("V20 - Invalid TFN", 202, 1002);
    return false;
  };
  s.runWarningEdits = [] {
    AddValidationMessage("W14 - Check that the interest you received from your bank accounts is all included", 1101, 1003);
    return false;
  };
}

void GiveChecksBack() {
  if (!ChecksBefore) return;
  shell::Services().runErrorEdits = ChecksBefore->first;
  shell::Services().runWarningEdits = ChecksBefore->second;
  ChecksBefore.reset();
  ResetValidationMessages();
}

std::vector<OtherReturn> OtherReturns() {
  return {
      {"personal details and a lodgment receipt", FillPersonalDetailsAndReceipt, {kAll}},
      {"screen-reader mode", [] { VisionImpairedMode = true; }, {kAll}},
      {"a spouse", [] { SetFieldStr(262, "CITIZEN"); SetFieldStr(263, "JANE"); }, {kAll}},
      {"a non-resident", [] { SetFieldChecked(3); }, {kAll}},
      // The surcharge's spouse details ask for the spouse's incomes only for the whole year.
      {"a spouse for the whole year, in the screen reader's mode", [] {
         SetFieldStr(262, "CITIZEN");
         SetFieldChecked(266);
         VisionImpairedMode = true;
       }, {{7501, 7510}}},
      {"in the simplified tax system", [] { SetFieldChecked(1083); }, {{201, 299}, {1701, 1799}, {3601, 4099}, {6501, 6599}}},
      // The business labels show P15 to P18 as the capital allowances schedule prints them once
      // the business has a net income: read-only, heard through their captions.
      {"a business with a net income, in the screen reader's mode", [] {
         SetFieldVal(163, 5000);
         VisionImpairedMode = true;
       }, {{1727, 1728}}},
      // The project pools' screens (1734 to 1743) work on the pools' own worksheets, which their
      // first screens choose.
      {"a business's non-primary production assets", [] { DepreciationWorksheet = 12; },
       {{1701, 1733}, {1744, 1799}}},
      // The shares of the maintenance are given for the dependants listed.
      {"a dependant maintained", [] {
         SetFieldLst(480, std::make_unique<StringList>(StringList{"MUM", "P", "0", "365"}));
       }, {{6401, 6499}}},
      // The low-value pool's summary asks a pool of business assets only for its primary
      // production share.
      {"a low-value pool of business assets, in the screen reader's mode", [] {
         ResetWorkingFields();
         SetFieldChecked(726);
         SaveWorksheetRow(LowValuePoolWorksheet, 1);
         ResetWorkingFields();
         VisionImpairedMode = true;
       }, {{1749, 1750}, {4101, 4103}}},
      {"a claim whose child died before five", [] { SaveClaimChild("01/10/2006"); }, {{7910, 7993}}},
      // The errors list and the review list show the lines of the checks.
      {"errors and points to review, in the screen reader's mode", [] {
         ChecksFindErrorsAndPoints();
         VisionImpairedMode = true;
       }, {{8201, 8202}}},
      {"a spouse's transfer of the baby bonus", [] {
         SaveClaimChild(nullptr);
         SetFieldChecked(731);
       }, {{7910, 7993}}},
  };
}

// The return a number is shown in at the least: an empty one, or the one it needs.
ScreenVisit LeastVisit(int id) {
  static const std::vector<ScreenVisit> reached = ReachedOnlyWith();
  const auto with = std::find_if(reached.begin(), reached.end(), [id](const ScreenVisit& v) { return v.id == id; });
  ScreenVisit v = with != reached.end() ? *with : ScreenVisit{id, "", {}};
  v.least = true;
  return v;
}

// The visits of each number in the ranges of `r`, in the return it needs at the least with
// `r`'s return added.
void AddVisitsIn(const OtherReturn& r, std::vector<ScreenVisit>& visits) {
  for (const shell::CatalogueEntry& e : shell::CatalogueEntries()) {
    const bool changed = std::any_of(r.ranges.begin(), r.ranges.end(),
                                     [&e](const auto& range) { return e.id >= range.first && e.id <= range.second; });
    if (!changed) continue;
    visits.push_back({e.id, r.context, [before = LeastVisit(e.id).setUp, setUp = r.setUp] {
                        if (before) before();
                        setUp();
                      }});
  }
}

std::vector<ScreenVisit> Shard(std::vector<ScreenVisit> all, int shard, int shards) {
  std::vector<ScreenVisit> mine;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (static_cast<int>(i % static_cast<std::size_t>(shards)) == shard) mine.push_back(std::move(all[i]));
  }
  return mine;
}

}  // namespace everyscreen_cpp

std::vector<ScreenVisit> EveryScreenVisit() {
  using namespace everyscreen_cpp;
  std::vector<ScreenVisit> visits;
  for (const shell::CatalogueEntry& e : shell::CatalogueEntries()) visits.push_back(LeastVisit(e.id));
  for (int id : kModuleNumbers) visits.push_back({id, "", {}, true});
  for (const OtherReturn& r : OtherReturns()) AddVisitsIn(r, visits);
  return visits;
}

std::vector<ScreenVisit> EveryScreenVisit(int shard, int shards) {
  return everyscreen_cpp::Shard(EveryScreenVisit(), shard, shards);
}

std::vector<ScreenVisit> AfterADownloadVisits(int shard, int shards) {
  using namespace everyscreen_cpp;
  // The pre-fill section (the download's own screens and the managed funds), items 5 and 6,
  // the interest and dividends of items 10 and 11, and the other income of item 22.
  const OtherReturn download{"a pre-fill download", FillDownload, {{301, 399}, {801, 999}, {1301, 1499}, {2601, 2699}}};
  std::vector<ScreenVisit> visits;
  AddVisitsIn(download, visits);
  return Shard(std::move(visits), shard, shards);
}

bool InScreenReaderMode(const ScreenVisit& v) {
  const std::string_view withReturn = "in the screen reader's mode";
  return v.context == "screen-reader mode" ||
         (v.context.size() >= withReturn.size() && v.context.compare(v.context.size() - withReturn.size(), withReturn.size(), withReturn) == 0);
}

void EndVisits(InterviewDriver& d) {
  // The screen shown goes without being saved, so nothing of it reaches the next return.
  if (CurrentWorksheetKind != 0) d.frame->CloseWorksheets();
  if (shell::CurrentScreen) {
    delete shell::CurrentScreen;
    shell::CurrentScreen = nullptr;
    shell::ScreenShown = false;
    shell::AnswerHandler = nullptr;
    shell::LeaveCheckHandler = nullptr;
    d.frame->ActionPanel->hide();
  }
  ClearAllFields();
  ResetWorksheetState();
  ResetFileState();
  TReviewManager::FreeLists();
  RegisterReviewItems();
  ClearScreenHistory();
  everyscreen_cpp::GiveChecksBack();
  VisionImpairedMode = false;
  d.frame->NavigatingBack = false;
  d.frame->SummaryReturnScreenId = 0;
}

int ShowVisit(InterviewDriver& d, const ScreenVisit& v) {
  EndVisits(d);
  if (v.setUp) v.setUp();
  d.frame->SkipLeaveCheckOnce = true;
  d.Show(v.id);
  return d.ScreenId();
}

int ShowVisitFrom(InterviewDriver& d, const ScreenVisit& v, int from, const std::function<void()>& onFrom) {
  EndVisits(d);
  d.Jump(from);
  if (onFrom) onFrom();
  ClearScreenHistory();
  if (v.setUp) v.setUp();
  d.frame->SkipLeaveCheckOnce = true;
  d.Show(v.id);
  return d.ScreenId();
}

std::string Describe(const ScreenVisit& v) {
  std::string s = "screen " + std::to_string(v.id);
  if (!v.context.empty()) s += " (" + v.context + ")";
  return s;
}

void VisitEveryGrid(InterviewDriver& d,
                    const std::function<void(const ScreenVisit& v, int field, shell::TXGrid& grid)>& grid) {
  for (const ScreenVisit& v : EveryScreenVisit()) {
    if (!v.least) continue;
    ShowVisit(d, v);
    shell::TChildForm* screen = d.Screen();
    if (!screen) continue;
    screen->MakeAllBoundControls();
    for (const shell::TBinding& b : screen->Bindings) {
      if (auto* shown = dynamic_cast<shell::TXGrid*>(b.control)) grid(v, b.field, *shown);
    }
  }
  EndVisits(d);
}

void CatalogueTest::EachScreen(const std::function<void(shell::TChildForm*, const std::string&)>& visit) {
  for (const ScreenVisit& v : Visits()) {
    const int shown = ShowVisit(d, v);
    shell::TChildForm* screen = d.Screen();
    if (!screen) continue;
    screen->MakeAllBoundControls();
    QApplication::processEvents();
    visit(screen, Describe(v) + " shown as " + std::to_string(shown) + " (" + screen->ClassName + ")");
  }
}

int ShowEachScreenClass(InterviewDriver& d, const std::function<void(int id, const std::string& className)>& visit) {
  std::set<std::string> seen;
  int shown = 0;
  for (const shell::CatalogueEntry& e : shell::CatalogueEntries()) {
    const shell::CatalogueChoice choice = shell::ChooseScreenClass(e.id);
    if (!choice.found || choice.module || !seen.insert(choice.className).second) continue;
    ClearAllFields();
    d.Jump(e.id);
    if (!d.Screen() || d.ScreenClass() != choice.className) continue;
    ++shown;
    visit(e.id, choice.className);
  }
  return shown;
}

}  // namespace ovix::testing
