/*
 * Times the recomputing of a return with nearly every kind of item filled: alone, followed by the
 * error pass, with a family claim prepared between the two, and as a settling of a return that is
 * settled already. FillReturn builds the return in the global field store through List, which
 * stores a table, and Rows, which writes worksheet rows; FillFamilyClaim adds the claim on top
 * with FtbRow and Amount. Each benchmark fills the store before its timed loop and frees it after
 * reading its counters, and its iterations all work on that one store.
 */
#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "calc/FamilyProfiles.h"
#include "calc/RecomputeAll.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "checking/VRXEdit.h"
#include "store/FieldStore.h"
#include "store/OpenReturnState.h"
#include "store/ReturnTotals.h"
#include "store/ReviewList.h"
#include "store/FamilyBenefitRoutines.h"
#include "store/Worksheets.h"

namespace recomputebench_cpp {

using namespace ovix;

// Hands the store a table as one flat list of cells, row after row; the cells are moved, and the
// store takes ownership of the list.
void List(int field, StringList cells) { SetFieldLst(field, std::make_unique<StringList>(std::move(cells))); }

// Writes rows 1 to count of worksheet w. The fields are a shared buffer for one row, so whatever
// belongs to a row has to be set by fill, between the load and the save. Field 710 is set before
// fill runs, so fill may replace it.
void Rows(int w, int count, const std::function<void(int row)>& fill) {
  for (int row = 1; row <= count; ++row) {
    LoadWorksheetRow(w, row);
    SetFieldStr(710, "Row " + std::to_string(row));
    fill(row);
    SaveWorksheetRow(w, row);
  }
}

// A return with every item filled: the personal details, a spouse, each income item's
// table or worksheet, the business schedule, every deduction item, the losses, the offsets
// and the Medicare items, with several rows in each repeating group.
void FillReturn() {
  // FillReturn starts from a new store, then the defaults, then the file state; the values follow,
  // so that none of these steps can undo them.
  CreateFieldStore();
  SetFieldDefaults();
  ResetFileState();
  const std::pair<int, const char*> texts[] = {
      {1, "123456782"}, {6, "MRS"},       {7, "Citizen"},   {576, "Jane"},    {577, "Mary"},     {11, "PO Box 12"},
      {13, "Melbourne"}, {14, "VIC"},     {15, "3000"},     {27, "12/03/1950"}, {28, "03"},     {29, "98765432"},
      {262, "Citizen"}, {580, "John"},    {265, "01/02/1948"}, {268, "01/07/2006"}, {35, "063000"}, {36, "12345678"},
      {37, "J M Citizen"}, {274, "Consulting"}, {1443, "Y"}, {1082, "Y"}, {38, "2211"}, {39, "Accountant"}};
  for (const auto& [f, t] : texts) SetFieldStr(f, t);
  for (int f : {2, 5, 266, 860, 1083, 373}) SetFieldChecked(f);
  // Income items 1 to 11.
  List(404, {"51824753556", "First Co", "52000", "1000", "T", "200", "11000", "",
             "53004085616", "Second Co", "8000", "", "", "", "1200", "",
             "12004044937", "Third Co", "3000", "", "", "", "300", ""});
  List(405, {"Car", "1500", "0", "Tools", "300", "0"});
  List(401, {"Newstart", "2000", "100", "N", "1"});
  List(402, {"Age pension", "3000", "0", "N", "1"});
  List(408, {"Annuity", "4000", "400", "", "500", "N", "", "01/07/1990", "", "10"});
  // Eight cells to an account, three accounts. The empty cells hold their places: leaving one out
  // would shift each cell after it into the wrong column.
  List(409, {"Harbour Bank", "500", "0", "N", "1", "", "", "", "Coast Bank", "250", "10", "N", "2", "", "", "",
             "Inland Bank", "75", "0", "Y", "3", "", "", ""});
  List(508, {"Mining", "100", "700", "300", "0", "N", "", "", "", "", "", "", "Rail", "0", "1400", "600", "0", "N",
             "", "", "", "", "", ""});
  // The totalling calls follow the tables they work on, as List only hands over the cells.
  TotalAllowancesTable();
  TotalGovernmentPaymentsTables();
  TotalInterestTable();
  TotalDividendsTable();
  Rows(2, 2, [](int row) {
    SetFieldVal(725, 1000 * row);
    SetFieldVal(727, 300);
    SetFieldVal(714, 100);
  });
  SetFieldVal(386, 1200);
  SetFieldVal(126, 900);
  // Item 12: partnerships, trusts and two fund statements.
  List(894, {"Smith & Co", "1000", "2000", "", "", "", "", "", "", "", "", "", "", "", "",
             "Jones & Co", "0", "500", "", "", "", "", "", "", "", "", "", "", "", ""});
  List(895, {"Family Trust", "300", "700", "", "", "", "", "", "", "", "", "", ""});
  // Worksheets share field numbers: 715 is set here and again for worksheets 5, 16 and 602 below,
  // and what tells the values apart is the worksheet number given to Rows.
  Rows(799, 2, [](int row) {
    SetFieldStr(739, "Fund " + std::to_string(row));
    SetFieldVal(711, 400);
    SetFieldVal(713, 50);
    SetFieldVal(715, 20);
    SetFieldVal(717, 100);
    SetFieldVal(718, 200);
    SetFieldVal(719, 30);
    SetFieldVal(720, 30);
  });
  // Items 13 to 22 and the business schedule.
  for (auto [f, v] : {std::pair{131, 20000}, {284, 5000}, {285, 45000}, {286, 12000}, {288, 300}, {593, 200},
                      {302, 4000}, {303, 1000}, {315, 2000}, {318, 1500}, {321, 700}, {324, 200}, {327, 900},
                      {330, 1200}, {333, 100}, {1361, 3000}, {1362, 800}, {1365, 200}, {1379, 400}, {1380, 100},
                      {1388, 1000}, {1389, 500}, {952, 2000}, {953, 700}, {180, 50}, {187, 300}, {189, 200},
                      {412, 600}, {413, 100}, {1332, 1}, {167, 400}})
    SetFieldVal(f, v);
  // Row 1 gets 16000 in field 717 and 180 in field 744, row 2 gets 17000 and 181, so the two rows
  // differ.
  Rows(4, 2, [](int row) {
    SetFieldVal(717, 15000 + 1000 * row);
    SetFieldVal(728, 6000);
    SetFieldVal(734, 1500);
    SetFieldVal(722, 800);
    SetFieldVal(744, 180 + row - 1);
  });
  // Row 1 is "Buildings" and rows 2 and 3 are "Other than motor vehicles", so the rows fall under
  // two descriptions.
  Rows(180, 3, [](int row) {
    SetFieldStr(1116, row == 1 ? "Buildings" : "Other than motor vehicles");
    SetFieldVal(725, 400);
    SetFieldVal(720, 10);
  });
  List(447, {"Arrears", "1000", "100", ""});
  List(448, {"Prize", "200", ""});
  List(846, {"Arrears 2", "500", "50", ""});
  List(847, {"Council", "A", "800", "N", "1"});
  // Deductions.
  SetFieldChecked(831);
  SetFieldChecked(832);
  // Four cells to a car: Sedan, 4000, O, 2 and then Ute, 6000, R, 3.
  List(554, {"Sedan", "4000", "O", "2", "Ute", "6000", "R", "3"});
  List(556, {"Wagon", "30000", "200", "9000"});
  List(449, {"Conference", "300", "Seminar", "450"});
  List(450, {"Uniform", "120"});
  List(564, {"Fees", "400"});
  List(566, {"Books", "50"});
  List(453, {"Union fees", "350", "Phone", "200"});
  List(830, {"Account fees", "60"});
  List(462, {"Insurance", "I", "300", "Debt", "D", "100"});
  // The first pair is written out so that the type of the list can be deduced; the bare braces
  // after it take that type.
  for (auto [f, v] : {std::pair{590, 120}, {459, 150}, {461, 200}, {510, 90}, {211, 500}, {574, 1000}, {208, 700}})
    SetFieldVal(f, v);
  // As with the income tables, the deduction tables have to be in the store before they are
  // totalled.
  TotalTravelExpensesTable();
  TotalClothingExpensesTable();
  TotalSelfEducationTableA();
  TotalSelfEducationTableB();
  TotalOtherWorkExpensesTable();
  TotalInterestDividendDeductionsTable();
  Rows(10, 3, [](int row) {
    SetFieldVal(725, 100 * row);
    SetFieldVal(720, 5);
  });
  Rows(12, 2, [](int row) {
    SetFieldStr(1116, "Motor vehicles");
    SetFieldVal(725, 900);
    SetFieldVal(1143, 50 * row);
  });
  Rows(5, 1, [](int) { SetFieldVal(715, 300); });
  Rows(16, 2, [](int) {
    SetFieldVal(715, 200);
    SetFieldVal(718, 20);
  });
  Rows(602, 1, [](int) { SetFieldVal(715, 100); });
  List(1313, {"2005", "x", "500", "0"});
  // Offsets and Medicare.
  for (auto [f, v] : {std::pair{819, 1}, {270, 5000}, {502, 100}, {506, 300}, {887, 200}, {855, 100}, {531, 10},
                      {532, 5}, {118, 1}})
    SetFieldVal(f, v);
  List(500, {"Doctor", "3000", "600", ""});
  List(972, {"Health fund", "HCF", "12345", "01/07/2006", "31/12/2006", "M2"});
  List(813, {"Health fund", "HCF", "12345", "01/07/2006", "30/06/2007", "T5"});
  List(2114, {"Shop", "", "40000", "20000", "", "Stall", "", "60000", "10000", ""});
  // The lists are emptied first, because FillReturn runs once for each run of a benchmark and
  // would otherwise register the items on top of those of the run before.
  TReviewManager::FreeLists();
  RegisterReviewItems();
  // Settled once, as a return loaded from its file is.
  SettleDerivedFields();
}

// An iteration starts from the fields the one before left, so this is the cost of recomputing a
// return whose inputs have not changed.
void BM_RecomputeAll(benchmark::State& state) {
  FillReturn();
  for (auto _ : state) RecalculateDerivedFields();
  // Read before the store is freed. A figure that differs between two builds shows that they did
  // not compute the same result, and that their times are not comparable.
  state.counters["taxable"] = static_cast<double>(GetFieldVal(96));
  FreeFieldStore();
}
BENCHMARK(BM_RecomputeAll)->Unit(benchmark::kMicrosecond);

// What the review section does before it shows the errors.
void BM_RecomputeAllAndErrorPass(benchmark::State& state) {
  FillReturn();
  EnsureRuleEngine();
  for (auto _ : state) {
    // The recompute comes first, so that the checks read derived fields that are up to date.
    RecalculateDerivedFields();
    benchmark::DoNotOptimize(RunErrorEdits(false));
  }
  state.counters["lines"] = static_cast<double>(ValidationMessages.size());
  FreeFieldStore();
}
BENCHMARK(BM_RecomputeAllAndErrorPass)->Unit(benchmark::kMicrosecond);

// A Family Tax Benefit claim beside the full return: two spouses of the year, four
// children (one in the care of the other parent from March), maintenance from two payers
// with its periods, trips overseas, child maintenance and two returns to work; every answer
// the claim needs is given, so preparing it asks nothing.
void FtbRow(int kind, const std::function<void()>& fill) {
  // One past the highest key of the kind, so a call adds a row and does not write over an earlier
  // one. The order of the calls is therefore the order of the rows.
  const int key = WorksheetMaxRowKey(kind) + 1;
  LoadWorksheetRow(kind, key);
  fill();
  SaveWorksheetRow(kind, key);
}

// The field is made a currency field before the value goes in, as its number may have served
// another type in a row of another kind.
void Amount(int field, Extended value) {
  ResetFieldAs(field, dtCurrency);
  SetFieldVal(field, value);
}

// Needs the store that FillReturn makes, and has to run after it, since FillReturn starts with a
// new store.
void FillFamilyClaim() {
  Amount(1246, ZeroMarker);
  Amount(1247, 1200);
  Amount(1248, ZeroMarker);
  // Dates in pairs, start and end: 10 to 25 March 2007 and 1 to 12 May 2007.
  List(1249, {"10/03/2007", "25/03/2007", "01/05/2007", "12/05/2007"});
  // Four cells to a spouse. Alex's period ends on 31/10/2006 and Sam's starts on 01/11/2006, so
  // the two cover 01/07/2006 to 30/06/2007 without a gap or an overlap.
  List(1250, {"Alex", "01/07/2006", "31/10/2006", "", "Sam", "01/11/2006", "30/06/2007", "60"});
  List(1264, {"Pat", "Lee"});
  // The payers' names repeat those in field 1264, and their two half-year periods join at the turn
  // of the year.
  List(1261, {"Pat", "01/07/2006", "31/12/2006", "1840", "Lee", "01/01/2007", "30/06/2007", "900"});
  const auto spouse = [](const char* name, const char* birth, const char* tfn, bool current) {
    FtbRow(FtbSpouseKind, [=] {
      SetFieldStr(710, name);
      SetFieldStr(712, "Citizen");
      SetFieldStr(713, name);
      SetFieldStr(715, birth);
      SetFieldStr(723, tfn);
      SetFieldChecked(725);
      // Field 717 gets 35000; 718 to 722 get the zero marker, so that they are set and not left
      // blank.
      for (int f = 717; f <= 722; ++f) Amount(f, f == 717 ? 35000 : ZeroMarker);
      SetFieldStr(1100, "1 Main St");
      SetFieldStr(1102, "Carlton");
      SetFieldStr(1103, "VIC");
      SetFieldStr(1104, "3053");
      if (current) SetFieldChecked(1109);
    });
  };
  spouse("Alex", "12/05/1948", "876543210", false);
  spouse("Sam", "03/09/1952", "456789127", true);
  const auto child = [](const char* name, const char* birth, const std::function<void()>& more) {
    // Capturing by reference is sound here because FtbRow calls the function before it returns and
    // does not keep it.
    FtbRow(FtbDependantKind, [&] {
      SetFieldStr(710, name);
      SetFieldStr(713, birth);
      for (auto [f, v] : {std::pair{715, 2}, {727, 100}, {728, 1}, {730, 1}, {731, 1}, {1104, 1}}) {
        ResetFieldAs(f, dtNumeric);
        SetFieldVal(f, v);
      }
      SetFieldStr(741, "Citizen");
      SetFieldStr(711, name);
      SetFieldChecked(736);
      // Runs before FtbRow saves, so that the lists a child adds in fields 745 or 747 go into that
      // child's row.
      more();
    });
  };
  child("Amy", "01/03/1993", [] { List(747, {"01/01/2007", "20/01/2007"}); });
  child("Ben", "15/08/1995", [] { List(745, {"N", "01/07/2006", "15/07/2006", "N"}); });
  child("Cal", "20/11/2000", [] {});
  child("Dee", "02/02/2004", [] { List(747, {"10/03/2007", "25/03/2007"}); });
  struct ReturnToWork {
    int number, dependant;
    const char *stopped, *returned;
  };
  // The dependants are given by number: counted in the order of the calls above, 3 is Cal and 4 is
  // Dee, so a child put in before them would change whom these rows mean.
  for (const ReturnToWork& r : {ReturnToWork{1, 3, "01/07/2006", "01/02/2007"}, {2, 4, "01/03/2007", "01/05/2007"}}) {
    FtbRow(FtbReturnToWorkKind, [&r] {
      for (auto [f, v] : {std::pair{711, r.number}, {712, r.dependant}, {716, 2}}) {
        ResetFieldAs(f, dtNumeric);
        SetFieldVal(f, v);
      }
      SetFieldStr(713, r.stopped);
      SetFieldStr(714, r.returned);
      SetFieldStr(715, "A");
    });
  }
}

// What the review section does before it shows the errors, with the family claim: the
// claim's worksheets are prepared each time, as the section prepares them.
void BM_RecomputeAllAndErrorPassWithFamilyClaim(benchmark::State& state) {
  FillReturn();
  FillFamilyClaim();
  EnsureRuleEngine();
  for (auto _ : state) {
    RecalculateDerivedFields();
    // Stands after the recompute and before the checks, and inside the timed loop, so its cost is
    // part of the result. The break is needed because SkipWithError does not itself leave a
    // range-based loop.
    if (!PrepareFTBWorksheets()) {
      state.SkipWithError("the family claim was not prepared");
      break;
    }
    benchmark::DoNotOptimize(RunErrorEdits(false));
  }
  state.counters["lines"] = static_cast<double>(ValidationMessages.size());
  state.counters["profiles"] = static_cast<double>(WorksheetMaxRowKey(FtbProfileKind));
  FreeFieldStore();
}
BENCHMARK(BM_RecomputeAllAndErrorPassWithFamilyClaim)->Unit(benchmark::kMicrosecond);

// FillReturn has settled the return once already, so the loop times the settling of fields that
// start out settled.
void BM_SettleSettledReturn(benchmark::State& state) {
  FillReturn();
  for (auto _ : state) benchmark::DoNotOptimize(SettleDerivedFields());
  FreeFieldStore();
}
BENCHMARK(BM_SettleSettledReturn)->Unit(benchmark::kMicrosecond);

}  // namespace recomputebench_cpp
