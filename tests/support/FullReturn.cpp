#include "support/FullReturn.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <set>

#include "calc/FamilyBenefitDays.h"
#include "calc/FamilyClaimFixture.h"
#include "checking/FieldTagTable.h"
#include "printing/LayoutFormat.h"
#include "printing/LayoutReader.h"
#include "printing/LayoutResources.h"
#include "printing/LayoutText.h"
#include "store/CheckedValues.h"
#include "store/FamilyBenefitRoutines.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/ManagedFundRows.h"
#include "store/Worksheets.h"

namespace ovix::testing {
namespace fullreturn_cpp {

using namespace familytest;

const std::filesystem::path kSources =
    std::filesystem::path(OVIX_TEST_DATA_DIR).parent_path().parent_path() / "resources" / "layouts";

// ---- what a field or a cell may hold ----

// What the lodgment file says a field (or a cell of a list) may hold.
struct Domain {
  int text = 0;    // characters of text
  int digits = 0;  // digits of a whole amount or number
  int cents = 0;   // characters of an amount with cents
  bool loss = false;
  void Add(char type, int length) {
    switch (type) {
      case 'T': case 'U': text = std::max(text, length); break;
      case '$': case 'I': case 'i': digits = std::max(digits, length); break;
      case 'L': digits = std::max(digits, length - 2); loss = true; break;
      case 'C': cents = std::max(cents, length); break;
      default: break;
    }
  }
};

struct Domains {
  std::map<int, Domain> fields;
  std::map<int, std::map<int, Domain>> cells;  // list field -> cell of a row (from 0)
};

Domains ReadDomains() {
  Domains d;
  int group = 0;
  for (const TTagTableEntry& e : FieldTagTable()) {
    if (e.flag == TagMember) {
      if (group) d.cells[group][e.field - 1].Add(e.valueType, e.maxLength);
      continue;
    }
    group = 0;
    if (e.field < 1 || e.field > MaxFieldNumber) continue;
    if (e.valueType == 'G') group = e.field;
    else d.fields[e.field].Add(e.valueType, e.maxLength);
  }
  return d;
}

std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

using Columns = std::map<std::pair<int, int>, layout::TableColumnInfo>;

// The columns of every table page and every list a layout describes, by list and cell;
// by layout.
const std::map<std::string, Columns>& LayoutColumns() {
  static const std::map<std::string, Columns> all = [] {
    std::map<std::string, Columns> out;
    for (const auto& e : std::filesystem::directory_iterator(kSources)) {
      if (e.path().extension() != ".lay") continue;
      const layout::CompileResult r = layout::CompileLayoutText(ReadAll(e.path()));
      Columns& columns = out[r.name.empty() ? e.path().stem().string() : r.name];
      for (const auto& c : r.tableColumns) {
        auto& kept = columns[{c.list, c.cell}];
        if (c.length >= kept.length) kept = c;
      }
    }
    return out;
  }();
  return all;
}

bool IsWorkingField(int field) { return (field >= 710 && field <= 749) || (field >= 1100 && field <= 1199); }

// "W" is the widest letter of the fonts; words of it for prose.
std::string Widest(int n) { return std::string(static_cast<std::size_t>(std::max(n, 1)), 'W'); }
std::string Prose(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s.push_back(i % 8 == 7 ? ' ' : 'W');
  return s;
}
std::string Nines(int digits) { return std::string(static_cast<std::size_t>(std::max(digits, 1)), '9'); }

constexpr const char* kDate = "28/08/2006";
constexpr const char* kTfn = "123 456 782";

std::string CellText(const layout::TableColumnInfo& c) {
  switch (c.kind) {
    case 1: return c.decimals > 0 ? Nines(c.length - c.decimals - 1) + "." + std::string(static_cast<std::size_t>(c.decimals), '9')
                                  : Nines(c.length);
    case 2: return kDate;
    case 3: return "99 999 999 999";
    case 4: return kTfn;
    case 5: return Prose(c.length);
    default: return Widest(c.length);
  }
}
std::string CellText(const Domain& d) {
  if (d.cents) return Nines(d.cents - 3) + ".99";
  if (d.digits) return Nines(d.digits);
  return Widest(d.text ? d.text : 20);
}

// ---- what the layouts ask of the store ----

struct FieldUse {
  std::set<int> codes;
  int length = 0;      // the largest "len" of its records
  int typedLength = 0;  // the largest "len" of its edit boxes in the form view
};
struct ListUse {
  int cells = 1;
  int rows = 3;
  std::set<int> shown;  // the cells a record shows (every cell for a whole-list record)
};
// What a set of layouts asks of the store, and what the cells of their lists hold.
struct Uses {
  std::map<int, FieldUse> fields;
  std::map<int, ListUse> lists;
  Columns columns;
};

layout::ParsedLayout ReadBuiltIn(const std::string& name) {
  std::vector<std::uint8_t> bytes;
  layout::LoadScriptStream(name, bytes);
  return layout::ReadLayout(bytes.data(), bytes.size());
}

void CollectUses(const std::string& name, Uses& uses) {
  if (auto c = LayoutColumns().find(name); c != LayoutColumns().end())
    for (const auto& [key, column] : c->second) {
      auto& kept = uses.columns[key];
      if (column.length >= kept.length) kept = column;
    }
  const bool formView = name == "MAINFORM" || name == "SUPPLEMENT" || name == "BUSINESS";
  for (const auto& page : ReadBuiltIn(name).pages) {
    const int kind = page.InclusionKind();
    if (kind > 1 && kind != layout::IncludeNever) uses.lists[kind];
    for (const auto& r : page.records) {
      const TPageRec& rec = r.rec;
      if (rec.Kind() == 'G') {
        ListUse& l = uses.lists[rec.I16(layout::RowList)];
        l.cells = std::max<int>(l.cells, rec.I16(layout::RowCells));
        // Enough rows for the table to print: its least, and one past those a form prints.
        l.rows = std::max<int>({l.rows, rec.I16(layout::RowMin), rec.I16(layout::RowSkip) + 1});
        continue;
      }
      if (rec.Kind() != 'E' && rec.Kind() != 'S') continue;
      const int field = rec.I16(layout::FldField);
      const int code = rec.b[layout::FldCode];
      if (!ValidFieldNumber(field)) continue;
      if (layout::IsListCode(code) || code == layout::fcList) {
        ListUse& l = uses.lists[field];
        l.cells = std::max<int>(l.cells, rec.b[layout::FldLength]);
        if (code == layout::fcList) l.shown.insert(0);
        else l.shown.insert(rec.I16(layout::FldHelp));
        continue;
      }
      FieldUse& u = uses.fields[field];
      u.codes.insert(code);
      u.length = std::max<int>(u.length, rec.b[layout::FldLength]);
      if (formView && rec.Kind() == 'E') u.typedLength = std::max<int>(u.typedLength, rec.b[layout::FldLength]);
    }
  }
}

Uses UsesOf(std::initializer_list<const char*> layouts) {
  Uses u;
  for (const char* l : layouts) CollectUses(l, u);
  return u;
}

// ---- filling ----

class Filler {
 public:
  Filler() : domains_(ReadDomains()) {}

  // A list of `rows` rows at their longest: as its table's column or a layout says, else
  // as the lodgment file's rows of the list say.
  void FillList(int field, int cells, int rows, const std::set<int>& shown, const Columns& columns, const LongList* marked) {
    auto list = std::make_unique<StringList>();
    const auto cellDomains = domains_.cells.find(field);
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < cells; ++c) {
        if (marked && c == marked->markerCell) {
          list->push_back(RowMarker(*marked, r + 1));
        } else if (auto col = columns.find({field, c}); col != columns.end()) {
          list->push_back(CellText(col->second));
        } else if (cellDomains != domains_.cells.end() && cellDomains->second.count(c)) {
          list->push_back(CellText(cellDomains->second.at(c)));
        } else {
          if (r == 0 && shown.count(c))
            unknown_.push_back("list " + std::to_string(field) + " cell " + std::to_string(c) + ": no length known");
          list->push_back(Widest(20));
        }
      }
    }
    ResetFieldAs(field, dtList);
    SetFieldLst(field, std::move(list));
  }

  // Every list and every field of the uses: the working fields of a row of `worksheet`,
  // or (worksheet 0) the others.
  void Fill(const Uses& uses, int worksheet) {
    const bool workingFields = worksheet != 0;
    for (const auto& [field, use] : uses.lists) {
      if (IsWorkingField(field) != workingFields) continue;
      const LongList* marked = nullptr;
      for (const LongList& l : LongLists())
        if (l.field == field && l.worksheet == worksheet) marked = &l;
      FillList(field, use.cells, marked ? marked->rows : use.rows, use.shown, uses.columns, marked);
    }
    for (const auto& [field, use] : uses.fields) {
      if (uses.lists.count(field) || IsWorkingField(field) != workingFields) continue;
      FillField(field, use);
    }
  }

  void FillField(int field, const FieldUse& use) {
    const auto d = domains_.fields.find(field);
    Domain domain = d == domains_.fields.end() ? Domain{} : d->second;
    // A text as long as the form view lets a user type it.
    if (use.typedLength > domain.text && domain.digits == 0 && domain.cents == 0) domain.text = use.typedLength;
    // The working fields hold each worksheet's row in turn: what they hold is as long as
    // the layout of that worksheet says. (An amount box says 14, the most any amount
    // takes: it holds the usual 8 digits.)
    if (IsWorkingField(field) && use.length > 0) {
      const int digits = use.length < 14 ? use.length : 8;
      domain = Domain{use.length, digits, domain.cents ? digits + 3 : 0, domain.loss};
    }
    auto any = [&](std::initializer_list<int> codes) {
      for (int c : codes)
        if (use.codes.count(c)) return true;
      return false;
    };
    using namespace layout;
    const bool loss = domain.loss || any({fcLoss, fcTrailingLoss});
    if (any({fcCurrency, fcCurrencyCnt, fcNumeric, fcLoss, fcTrailingLoss})) {
      const bool cents = any({fcCurrencyCnt}) || (domain.cents && !domain.digits);
      const int digits = cents ? (domain.cents ? domain.cents - 3 : domain.digits ? domain.digits : 8)
                               : (domain.digits ? domain.digits : domain.cents ? domain.cents - 3 : 8);
      const Extended v = std::stold(Nines(digits)) + (cents ? 0.99L : 0);
      // A figure the program sets as a text for its page (a row of a schedule) is kept as the
      // program keeps it.
      if (FieldKind(field) == 't') {
        ResetFieldAs(field, dtSmallStr);
        SetFieldStr(field, " " + FormatFloat(cents ? "0.00" : "0", loss ? -v : v));
        return;
      }
      ResetFieldAs(field, any({fcNumeric}) && !any({fcCurrency, fcCurrencyCnt}) ? dtNumeric
                          : cents                                              ? dtCurrencyCnt
                                                                               : dtCurrency);
      SetFieldVal(field, loss ? -v : v);
      return;
    }
    if (any({fcCheckX, fcYesNo, fcFinal, fcPrintYes, fcPrintNo})) {
      ResetFieldAs(field, dtCheckBox);
      SetFieldChecked(field);
      return;
    }
    ResetFieldAs(field, dtSmallStr);
    if (any({fcDate})) SetFieldStr(field, kDate);
    else if (any({fcTFN})) SetFieldStr(field, kTfn);
    else if (any({fcPostcode})) SetFieldStr(field, "9999");
    else SetFieldStr(field, Widest(domain.text ? domain.text : domain.digits ? domain.digits : use.length ? use.length : 40));
  }

  // A text of a cell of a list the layout prints, at its longest.
  static std::string Cell(const char* layout, int list, int cell) {
    const Columns& columns = LayoutColumns().at(layout);
    if (auto col = columns.find({list, cell}); col != columns.end()) return CellText(col->second);
    return Widest(20);
  }

  std::vector<std::string> unknown_;

 private:
  Domains domains_;
};

// Sets cell `cell` of every row of a list (`cells` a row).
void SetColumn(int field, int cells, int cell, const std::string& text) {
  if (!FieldHoldsList(field)) return;
  StringList& list = ListFieldStrings(field);
  for (std::size_t i = static_cast<std::size_t>(cell); i < list.size(); i += static_cast<std::size_t>(cells)) list[i] = text;
}

// Saves rows 1..rows of a worksheet, each with the working fields of the layouts and what
// `more` sets on top (given the row key).
void SaveRows(Filler& f, int worksheet, const Uses& uses, int rows, const std::function<void(int)>& more = {}) {
  for (int key = 1; key <= rows; ++key) {
    ResetWorkingFields();
    f.Fill(uses, worksheet);
    if (more) more(key);
    SaveWorksheetRow(worksheet, key);
  }
  ResetWorkingFields();
}

// ---- the parts of the return ----

// Termination payments: five, three without a death benefit and two with one, the print
// fields of the page as long as the page says.
void TerminationPayments(Filler& f) {
  const Uses etp = UsesOf({"ETP"});
  auto use = [&](int printField) {
    auto it = etp.fields.find(printField);
    return it == etp.fields.end() ? FieldUse{} : it->second;
  };
  for (int key = 1; key <= 5; ++key) {
    ResetWorkingFields();
    f.FillField(710, use(603));
    f.FillField(713, use(604));
    f.FillField(714, use(605));
    ResetFieldAs(718, dtCheckBox);
    SetFieldChecked(718);
    f.FillField(719, use(614));
    f.FillField(720, use(615));
    const int parts[] = {721, 722, 723, 724, 729, 725, 726, 727, 728};
    for (int k = 0; k < 9; ++k) f.FillField(parts[k], use(622 + k));
    if (key > 3) {
      ResetFieldAs(711, dtCheckBox);
      SetFieldChecked(711);
    }
    SaveWorksheetRow(2, key);
  }
  ResetWorkingFields();
}

// The depreciation worksheets: their rows give the printed lists cell by cell.
void DepreciationWorksheets(Filler& f) {
  const int fields[] = {711, 710, 714, 715, 716, 717, 718, 719, 720, 721, 722, 723, 724, 725, 726, 727};
  for (int w : {11, 12, 10, 180, 181}) {
    for (int key = 1; key <= 3; ++key) {
      ResetWorkingFields();
      for (int cell = 0; cell < 16; ++cell) SetFieldStr(fields[cell], f.Cell("DEPNWSH", 1501, cell));
      ResetFieldAs(749, dtSmallStr);
      SetFieldStr(749, Widest(40));
      SaveWorksheetRow(w, key);
    }
  }
  ResetWorkingFields();
}

// The request about the undeducted purchase price of a pension: the row of its pages, with
// every Yes/No question answered.
void PensionRulingRequest(Filler& f) {
  ResetWorkingFields();
  f.Fill(UsesOf({"D9UPP", "D9UPP2", "D9UPP3"}), 1486);
  const int answers[] = {713, 717, 720, 1122, 729, 731, 734, 739, 746, 748, 1100, 1102, 1103, 1106, 1110, 1112, 1116, 1117, 1118};
  int n = 0;
  for (int a : answers) {
    ResetFieldAs(a, dtNumeric);
    SetFieldInt(a, ++n % 2 + 1);
  }
  ResetFieldAs(1121, dtCheckBox);
  SetFieldChecked(1121);
  SaveWorksheetRow(1486, 0);
  ResetWorkingFields();
}

// The baby bonus claim of a child whose mother transferred her eligibility to the
// claimant: the claim, the election and the agreement.
void BabyBonus(Filler& f) {
  ResetWorkingFields();
  f.Fill(UsesOf({"BBDET", "NUVAELG"}), 18);
  // A child who died during the year, cared for through part of it.
  SetFieldStr(714, "10/05/2003");
  SetFieldStr(716, "31/03/2007");
  SetFieldStr(1103, "01/07/2006");
  SetFieldStr(1104, "31/12/2006");
  ResetFieldAs(717, dtNumeric);
  SetFieldVal(717, 184);
  SetFieldStr(719, "2006");
  ResetFieldAs(721, dtCurrency);
  SetFieldVal(721, 60000);
  ResetFieldAs(722, dtCurrency);
  SetFieldVal(722, 13000);
  SetFieldStr(727, "15/03/1970");
  SetFieldStr(735, "2003");
  for (int checked : {731, 746, 1101, 728}) {
    ResetFieldAs(checked, dtCheckBox);
    SetFieldChecked(checked);
  }
  ClearField(745);
  // The names as long as the claim's screens take them.
  for (const auto& [field, length] : {std::pair{710, 30}, {712, 15}, {713, 30}, {725, 30}, {726, 15}, {737, 30}, {729, 30}})
    SetFieldStr(field, Widest(length));
  SaveWorksheetRow(18, 1);
  ResetWorkingFields();
}

// A Family Tax Benefit claim that reaches every page and schedule: the claimant's
// maintenance from two payers in four runs and trips overseas; three spouses in seven
// periods; five dependants, the first with changes of care, with maintenance action
// tests and trips; periods of return to work, one with other employment income.
void FamilyClaim() {
  SetFieldStr(27, "15/03/1970");
  for (int f : {1246, 1247, 1248}) {
    ResetFieldAs(f, dtCurrency);
    SetFieldVal(f, ZeroMarker);
  }
  SetFieldChecked(10);
  const std::string pat = Widest(14) + "P", lee = Widest(14) + "L";
  SetList(1264, {pat, lee});
  SetList(1261, {pat, "01/07/2006", "31/07/2006", "99999", pat, "01/09/2006", "30/09/2006", "99999", pat, "01/11/2006",
                 "30/11/2006", "99999", lee, "01/07/2006", "31/07/2006", "99999"});
  SetList(1249, {"01/08/2006", "10/08/2006", "01/12/2006", "05/12/2006", "01/02/2007", "03/02/2007"});
  const std::string spouses[] = {Widest(14) + "S", Widest(14) + "T", Widest(14) + "U"};
  for (const std::string& s : spouses)
    AddSpouse(s, {{713, Widest(15)}, {714, Widest(30)}, {729, StringList{pat, "01/07/2006", "31/12/2006", "99999"}}});
  StringList marital;
  const char* starts[] = {"01/07/2006", "01/09/2006", "01/11/2006", "01/01/2007", "01/03/2007", "01/05/2007", "01/06/2007"};
  const char* ends[] = {"31/08/2006", "31/10/2006", "31/12/2006", "28/02/2007", "30/04/2007", "31/05/2007", "30/06/2007"};
  for (int i = 0; i < 7; ++i)
    for (const std::string& s : {spouses[i < 3 ? 0 : i < 5 ? 1 : 2], std::string(starts[i]), std::string(ends[i]),
                                 std::to_string(90 - 10 * i)})
      marital.push_back(s);
  SetList(1250, marital);
  const std::string care(ftbevent::SharedCareChange);
  AddDependant(Widest(14) + "A", "01/03/2001",
               {{732, StringList{"01/10/2006", care, "50", "01/01/2007", care, "60"}},
                {741, Widest(30)},
                {711, Widest(15)},
                {745, StringList{"1", "01/01/2007", "02/01/2007", "", "2", "03/01/2007", "04/01/2007", "Y"}},
                {747, StringList{"01/08/2006", "10/08/2006", "01/12/2006", "05/12/2006", "01/02/2007", "03/02/2007"}}});
  for (const char* last : {"B", "C", "D"}) AddDependant(Widest(14) + last, "01/03/2002", {{741, Widest(30)}, {711, Widest(15)}});
  AddDependant(Widest(14) + "E", "01/03/2003", {{728, Number{2}}, {741, Widest(30)}, {711, Widest(15)}});
  for (int n = 1; n <= 4; ++n)
    AddRow(FtbReturnToWorkKind, {{711, Number{static_cast<Extended>(n)}},
                                 {712, Number{1}},
                                 {713, std::string("01/0" + std::to_string(n) + "/2007")},
                                 {717, StringList{"02/01/2007", "03/01/2007", "04/01/2007", "05/01/2007"}}});
  AddRow(FtbReturnToWorkKind, {{711, Number{5}},
                               {712, Number{2}},
                               {716, Number{1}},
                               {713, std::string("01/05/2007")},
                               {714, std::string("01/06/2007")},
                               {717, StringList{"02/05/2007", "03/05/2007", "04/05/2007", "05/05/2007", "06/05/2007",
                                                "07/05/2007"}}});
}

// The downloads the summaries print, their rows kept in the return's lists.
void Downloads(Filler& f) {
  // Centrelink: a payment of each kind.
  SetFieldStr(2026, Widest(20));
  SetFieldStr(2032, "999999999A");
  SetFieldStr(2034, "28/08/2006 12:59:59 PM");
  const std::string payment = Widest(40);
  for (int field : {2029, 2030, 2278, 2033})
    SetList(field, {"7|" + payment + "|2006/07/01|2007/06/30|999999999.99|999999999.99|999999999.99|999999999.99|NSA|"});
  for (int list : {401, 402}) SetColumn(list, 5, 3, "Y");
  SetColumn(847, 5, 3, "Y");
  // Interest: 45 accounts, each in the return's interest list too.
  const LongList& interest = LongLists()[2];
  StringList lines;
  for (int r = 1; r <= interest.rows; ++r)
    lines.push_back("BankInterest|" + f.Cell("BANKINTEREST", 2170, 0) + "|" + Widest(12) + "|" + Widest(12) + "|X|999999999.99|" +
                    RowMarker(interest, r) + "|999999999.99|999999999.99|WWW|");
  SetList(2144, lines);
  SetFieldStr(2142, "28/08/2006");
  SetFieldStr(2145, "12:59");
  SetColumn(409, 8, 3, "Y");
  // Share dividends.
  lines.clear();
  for (int r = 1; r <= 3; ++r)
    lines.push_back("ShareDividend|" + f.Cell("SHARES", 2199, 0) + "|" + Widest(14) + "|" + Widest(14) +
                    "|9999999.99|9999999.99|9999999.99|9999999.99|9999999.99|9999999.99|9999999.99|9999999.99|WW|");
  SetList(2195, lines);
  SetFieldStr(2193, "28/08/2006");
  SetFieldStr(2196, "12:59");
  SetColumn(508, 12, 5, "Y");
  // Managed funds: a downloaded statement, and the return's row that came from it.
  SetFieldStr(2147, "28/08/2006");
  SetFieldStr(2150, "12:59");
}

}  // namespace fullreturn_cpp

const std::vector<LongList>& LongLists() {
  // The pool's opening adjustable value, the interest list's share of gross interest, the
  // downloaded interest's share of gross interest.
  static const std::vector<LongList> lists = {{711, 5, 140, 1}, {409, 0, 45, 1}, {2170, 0, 45, 3}};
  return lists;
}

std::string RowMarker(const LongList& list, int row) {
  const std::string number = std::to_string(row);
  if (list.field == 711) return "8" + std::string(4 - number.size(), '0') + number;  // 5 digits
  if (list.field == 409) return "7" + std::string(7 - number.size(), '0') + number + ".99";
  return "6" + std::string(8 - number.size(), '0') + number + ".99";
}

const std::vector<std::string>& PrintedLayouts() {
  static const std::vector<std::string> names = {
      "MAINFORM", "SUPPLEMENT", "BUSINESS", "ESTIMATE", "ETP", "RENT", "SCHEDCGT", "SCHEDDEPN", "ITEMM1A",
      "PAYMENTSUMMARY", "D9UPP", "D9UPP2", "D9UPP3", "ATTACH", "FTB1", "FTB2", "FTB3", "FTB4", "FTB5", "FTB6", "FTB7",
      "FTB9", "FTB8SCMP", "FTBMATSC", "FTBPOSSC", "FTBSPSC", "FTBDSC", "FTBPRSC", "FTBDRSC", "FTBRTWSC", "FTBOERI",
      "WSHEET", "Trelk", "DEDPPOOL", "BUSSTS", "LVPWSHT", "MFD", "CGTCHOICE", "CGTNASS", "CGTWSHT", "CGTDISEV",
      "DEPNWSH", "HICFTS", "FTSGUIDE", "FTSGUIDEPG2", "CENTRELINK", "BANKINTEREST", "SHARES", "MFDDOWNLOADED",
      "NOTES", "BBDET", "NUVAELG", "NONLODGE"};
  return names;
}

const std::vector<std::string>& LayoutsNeverPrinted() {
  static const std::vector<std::string> names = {"CGTASSET", "CG_WSH_P", "DEPRECIATION", "DEPRLVP"};
  return names;
}

std::vector<std::string> FillFullReturn() {
  using namespace fullreturn_cpp;
  Filler f;
  // Every field and list the printed pages name, outside the worksheets' rows.
  Uses all;
  for (const std::string& name : PrintedLayouts()) CollectUses(name, all);
  // The name and address the print screen builds the banner's fields from.
  for (int field : {7, 8, 11, 12, 13, 14, 15, 16, 576, 577}) all.fields[field].codes.insert(layout::fcText);
  all.fields[1].codes.insert(layout::fcTFN);
  f.Fill(all, 0);
  SetFieldStr(1, "123456782");
  SetFieldStr(14, "WWW");
  SetFieldStr(15, "9999");
  // What ticks and builds the pages: attachments, the schedules' lists, the notes.
  SetFieldStr(204, "See Attachments " + Widest(20));
  SetFieldChecked(141);
  SetFieldChecked(137);
  SetFieldChecked(2074);
  SetFieldChecked(135);
  SetList(541, {"ADDITIONAL INFORMATION FOR D9 NAT 16544 - " + Widest(40)});

  // The worksheets the print paths print, a row or more each.
  SaveRows(f, 4, UsesOf({"RENT"}), 2, [](int key) { SetFieldStr(744, std::to_string(179 + key)); });
  SaveRows(f, 469, UsesOf({"SCHEDCGT"}), 1);
  SaveRows(f, 13, UsesOf({"SCHEDDEPN"}), 1);
  SaveRows(f, 16, UsesOf({"DEDPPOOL"}), 1);
  SaveRows(f, 17, UsesOf({"BUSSTS"}), 1);
  SaveRows(f, 5, UsesOf({"LVPWSHT"}), 1);
  SaveRows(f, 799, UsesOf({"MFD"}), 2, [](int key) {
    if (key == 2) SetFieldStr(725, "1");
  });
  SaveRows(f, 1401, UsesOf({"MFDDOWNLOADED"}), 1);
  for (int w : {451, 452, 456, 457}) SaveRows(f, w, UsesOf({"CGTNASS", "CGTWSHT"}), 1);
  for (int w : {454, 455, 458, 461}) SaveRows(f, w, UsesOf({"CGTWSHT"}), 1);
  TerminationPayments(f);
  DepreciationWorksheets(f);
  PensionRulingRequest(f);
  BabyBonus(f);
  FamilyClaim();
  Downloads(f);
  return f.unknown_;
}

}  // namespace ovix::testing
