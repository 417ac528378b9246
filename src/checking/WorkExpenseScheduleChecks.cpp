// The fifteenth section of the error pass: the work-related expenses (WRE) schedule of
// items D1 to D5, checked only when the return carries one (check field 225). Item D1 is
// the car worksheets with their memo; items D2 to D5 are expense tables with a memo each,
// checked row by row and added up against the item's amount.
#include <string>
#include <vector>

#include "checking/CheckMessages.h"
#include "checking/CheckTable.h"
#include "checking/ErrorPass.h"
#include "checking/TextChecks.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/Worksheets.h"

namespace ovix {
namespace workexpenseschedulechecks_cpp {

// Each character tested by itself; only capital letters belong to these sets.
constexpr const char* kClaimMethodEvidence = "ACDGILORTU";
// The same letters as the set above plus S. A code S therefore passes the standard test, yet
// counts as outside where the claim method set is used.
constexpr const char* kStandardEvidence = "ACDGILORSTU";
// Each of these six letters is also in the standard set, so evidence that satisfies this set
// raises no finding there.
constexpr const char* kEvidenceInformation = "ADGIOS";

// An empty text's first character is passed in as 0 by CategoryFirst and is in no set, so a test
// of the form "first letter in set" is false for an empty category.
bool In(char c, const char* set) { return c != 0 && std::string(set).find(c) != std::string::npos; }
int CountOutside(const std::string& text, const char* set) {
  int n = 0;
  for (char c : text) n += In(c, set) ? 0 : 1;
  return n;
}
// Counts positions, not distinct letters: "OTO" against "OT" gives 3. The repeated checks use the
// result as their number of findings.
int CountOf(const std::string& text, const char* set) {
  int n = 0;
  for (char c : text) n += In(c, set) ? 1 : 0;
  return n;
}
bool AnyIn(const std::string& text, const char* set) { return CountOf(text, set) > 0; }
// One for each character outside the set, and one for every other position that holds
// the same character as a position does (a letter twice gives two).
int EvidenceCodeFindings(const std::string& evidence) {
  int n = 0;
  for (std::size_t i = 0; i < evidence.size(); ++i) {
    if (!In(evidence[i], kStandardEvidence)) ++n;
    // Each pair of equal letters is met from both ends. "AAX" gives 1 for X and 2 for the pair, 3
    // in all; "AAA" gives 6.
    for (std::size_t j = 0; j < evidence.size(); ++j) n += j != i && evidence[j] == evidence[i] ? 1 : 0;
  }
  return n;
}

// Clears a memo that holds no character of the lodgment file (only line breaks, say),
// then reports each of its lines that holds a character outside that set.
void CheckMemo(int memo, int screen, const std::string& item) {
  if (const StringList* lines = GetFieldLst(memo)) {
    std::string text;
    for (std::size_t i = 0; i < lines->size(); ++i) text += (i > 0 ? "\r\n" : "") + (*lines)[i];
    bool anyLodgmentCharacter = false;
    // Characters are tried one at a time, so a single acceptable one keeps the whole memo. An
    // empty list joins to an empty text and is cleared as well.
    for (char c : text) anyLodgmentCharacter = anyLodgmentCharacter || (!HasInvalidCharacters(std::string(1, c)));
    if (!anyLodgmentCharacter) ClearField(memo);
  }
  // Fetched again because the clearing above may have removed the list that the first pointer
  // referred to.
  const StringList* lines = GetFieldLst(memo);
  if (!lines) return;
  for (const std::string& line : *lines) {
    // One message for each line at fault, however many such characters the line holds.
    if (HasInvalidCharacters(line)) {
      AddValidationResMessage(5109, screen, HelpContextOfCode("V9"), 0, item + " - WRE - Memo");
    }
  }
}

// ---- item D1: the car worksheets (worksheet 7), a row at a time in the working fields ----

constexpr int kCarScreen = 2801;
// Running sum of field 740 over the rows. A step inside the row table adds to it, and
// CheckCarWorksheets sets it to zero first and compares it last.
Extended gCarTotal = 0;

std::string V(int f) { return FieldAsText(f); }
std::string S(int f) { return GetFieldStr(f); }
// Label and condition are functions, not values, because the row table is built once and run for
// many rows: both must read the working fields at the moment they are called. An empty label
// function leaves the row's own empty label in place.
CheckRow Car(const char* code, int resId, int altResId, std::function<std::string()> label, std::function<bool()> c) {
  CheckRow r = MakeCheckRow(code, resId, altResId, kCarScreen, 0, "", std::move(c));
  if (label) r.makeLabel = std::move(label);
  return r;
}
CheckRow CarRepeated(const char* code, int resId, std::function<int()> times) {
  return MakeRepeatedCheckRow(code, resId, kCarScreen, 0, "", std::move(times));
}
std::function<std::string()> Tagged(const char* tag, int f) {
  return [tag, f] { return std::string("D1 - WRE - ") + tag + " - " + V(f); };
}
bool CarClaimMatchesRate(const char* engine, Extended rate) {
  return S(742) == engine && S(741) == "S" &&
         GetFieldVal(740, true) != static_cast<Extended>(Round(GetFieldVal(721, true) * rate));
}

const CheckTable& CarRowChecks() {
  static const CheckTable rows = [] {
    struct Length {
      const char* tag;
      int field, shown, max;
    };
    // The tested field and the field shown in the label are kept apart: CFB tests 741 and shows
    // 735. The loops below pick entries by position, so a new entry belongs at the end, or those
    // positions must be changed too.
    const Length lengths[] = {{"CEZ", 710, 710, 20}, {"DAI", 742, 742, 1}, {"CFB", 741, 735, 1},
                              {"DTG", 717, 717, 3},  {"CNS", 720, 720, 3}, {"CNT", 721, 721, 4},
                              {"CNU", 711, 711, 6},  {"CFC", 733, 733, 4}, {"CVN", 734, 734, 240},
                              {"CFA", 740, 740, 5}};
    CheckTable t;
    for (const Length& l : lengths) {
      // The field and the limit are copied into the condition, since the array is local to this
      // builder and is gone by the time the checks run.
      t.push_back(Car("V7", 5107, 0, Tagged(l.tag, l.shown), [f = l.field, max = l.max] {
        return FieldTextTooLong(f, max, false);
      }));
    }
    // The positions stand for CEZ, DAI, CFB, CFC and CVN.
    for (const Length& l : {lengths[0], lengths[1], lengths[2], lengths[7], lengths[8]}) {
      t.push_back(Car("V9", 5109, 0, Tagged(l.tag, l.shown), [f = l.field] { return HasInvalidCharacters(S(f)); }));
    }
    t.push_back(Car("V23", 5122, 0, Tagged("CNU", 711), [] { return HasNonDigit(V(711)); }));
    t.push_back(Car("V23", 5122, 0, Tagged("CFA", 740), [] { return HasNonDigit(V(740)); }));
    t.push_back(Car("V35", 5135, 15128, [] { return "D1 - Engine Capacity - " + V(742); },
                    [] { return !In(FieldFirstChar(742), "ABC"); }));
    t.push_back(Car("V35", 5135, 15129, [] { return "D1 - Claim Code - " + V(741); },
                    [] { return !In(FieldFirstChar(741), "BOST"); }));
    // The positions stand for DTG, CNS and CNT.
    for (const Length& l : {lengths[3], lengths[4], lengths[5]}) {
      t.push_back(Car("V44", 5143, 0, Tagged(l.tag, l.field), [f = l.field] { return NotAllDigitsText(f, ""); }));
    }
    // Must run exactly once per row, whatever the row's claim code, or the total compared with
    // field 81 after the loop would be off.
    t.push_back(CheckStep([] { gCarTotal += GetFieldVal(740, true); }));
    // Asked only when the item has an amount above half a cent. Field 1010 is the memo of the
    // whole item, so an empty memo makes this true for every row, not just one.
    t.push_back(Car("V182A", 5320, 0, {}, [] {
      return GetFieldVal(81) > 0.005L && (IsNull(1010) || IsNull(710) || IsNull(740) || IsNull(741));
    }));
    t.push_back(Car("V195", 5337, 0, {}, [] { return S(741) == "S" && GetFieldVal(721) > 5000; }));
    t.push_back(Car("V196A", 5338, 0, {}, [] { return CarClaimMatchesRate("A", 0.58L); }));
    t.push_back(Car("V196B", 5339, 0, {}, [] { return CarClaimMatchesRate("B", 0.69L); }));
    t.push_back(Car("V196C", 5340, 0, {}, [] { return CarClaimMatchesRate("C", 0.70L); }));
    // Together with the next check this makes 717 and 720 a pair: both filled or both empty.
    t.push_back(Car("V198A", 5342, 0, {}, [] { return IsNotNull(717) && IsNull(720); }));
    t.push_back(Car("V198B", 5343, 0, {}, [] { return IsNotNull(720) && IsNull(717); }));
    t.push_back(Car("V204", 5345, 0, {}, [] { return GetFieldVal(711) > 57009; }));
    // An upper limit only, unlike the rate checks for code S, which want an exact match. With 711
    // at 20530, 12% is 2463.6 and rounds to 2464: a claim of 2464 passes, 2465 is reported.
    t.push_back(Car("V205", 5346, 0, {}, [] {
      return S(741) == "T" && GetFieldVal(740) > static_cast<Extended>(Round(GetFieldVal(711) * 0.12L));
    }));
    // For claim codes B, O and T, missing evidence counts as one finding; otherwise each letter
    // outside the narrower set counts. Evidence "AXS" gives 2 here (X and S) but 1 in V232A, which
    // accepts S and applies to every claim code.
    t.push_back(CarRepeated("V231", 5368, [] {
      if (!In(FieldFirstChar(741), "BOT")) return 0;
      return IsNull(733) ? 1 : CountOutside(S(733), kClaimMethodEvidence);
    }));
    t.push_back(CarRepeated("V232A", 5369, [] { return CountOutside(S(733), kStandardEvidence); }));
    // Each O or T in the evidence is a finding while 734 is empty, so "OT" gives two.
    t.push_back(CarRepeated("V249", 5391, [] { return IsNull(734) ? CountOf(S(733), "OT") : 0; }));
    t.push_back(Car("V1374", 6134, 0, {}, [] { return S(741) == "B" && IsNull(717); }));
    return t;
  }();
  return rows;
}

void CheckCarWorksheets() {
  // Comes before the rows because V182A asks whether 1010 is null, and the memo check may clear
  // it.
  CheckMemo(1010, kCarScreen, "D1");
  gCarTotal = 0;
  const WorksheetEntryList* list = WorksheetEntries(7);
  if (list && !list->empty()) {
    const int last = list->back().rowKey;
    // Goes by row key, not by position: entries with keys 1, 2 and 4 give four rounds. This relies
    // on the last entry of the list having the highest key.
    for (int k = 1; k <= last; ++k) {
      PeekWorksheetRow(list, k);
      // A row still under its default name is checked as an empty row.
      if (FieldAsText(710).substr(0, 12) == "Worksheet No") ResetWorkingFields();
      RunCheckTable(CarRowChecks());
    }
    // Keeps the last row's values from staying in the working fields after the checks.
    ResetWorkingFields();
  }
  // Stands outside the test for worksheets on purpose of the sum: with no rows the total is 0, so
  // an amount in field 81 without any worksheet is reported.
  if (gCarTotal != GetFieldVal(81, true)) AddValidationResMessage(5306, kCarScreen, HelpContextOfCode("V172A"));
}

// ---- items D2 to D5: the expense tables ----

// Where an item's cells are (0-based; -1 where the item has no such cell).
struct ExpenseTable {
  // Selects the item's own checks by its text. The last branch differs between the two builders:
  // an unknown item would get the D5 checks in ExpenseRowChecks but the D4 ones in
  // ExpenseClosingChecks, so a new item needs a branch in both.
  const char* item;
  int screen;
  int memo;
  int list;
  // The length of one row in the flat list of cells. It also counts cells that no index below
  // names, such as cell 0, so it can't be worked out from the indexes.
  int cellsPerRow;
  int course, institution, category, otherCategory, businessPercent, evidence, otherEvidence, exclusion, amount;
  int amountField;
  const char* categories;
  int categoryAltId;
};

constexpr ExpenseTable kTravel{"D2", 2901, 1011, 449, 6, -1, -1, 1, 2, -1, 3, 4, -1, 5, 83, "ADLOPTV", 15130};
constexpr ExpenseTable kClothing{"D3", 3001, 1012, 450, 6, -1, -1, 1, 2, -1, 3, 4, -1, 5, 84, "CDLNOPS", 15131};
constexpr ExpenseTable kSelfEducation{"D4", 3101, 1013, 564, 11, 1, 2, 3, 4, -1, 5, 6, 7, 8, 86, "BCFOT", 15132};
constexpr ExpenseTable kOtherWork{"D5", 3201, 1014, 452, 9, -1, -1, 1, 2, 3, 4, 5, -1, 6, 88, "ABCDEFGHIJMNOPSTU",
                                  15133};

// The row being checked.
const ExpenseTable* gTable = nullptr;
// The cells of one row, replaced for each row by CheckExpenseTable. The helpers below read it
// through gTable, so they may be called only while gTable points to the table the row came from.
std::vector<std::string> gCells;

// Index -1, for a cell the item lacks, and an index past the row both give an empty text.
std::string Cell(int i) {
  return i >= 0 && static_cast<std::size_t>(i) < gCells.size() ? gCells[static_cast<std::size_t>(i)] : std::string();
}
// Text that is not a number counts as 0, both in the item's sum and in the tests for a missing
// amount; V23 looks at the cell's text itself.
Extended Amount() { return StrToFloatDef(Cell(gTable->amount), 0); }
std::string Category() { return Cell(gTable->category); }
std::string Evidence() { return Cell(gTable->evidence); }
bool OtherEvidenceEmpty() { return Cell(gTable->otherEvidence).empty(); }
char CategoryFirst() { return Category().empty() ? 0 : Category()[0]; }
// Compares the whole cell, whereas CategoryFirst looks at its first letter: a cell "DX" is not
// category D here, but its first letter still is.
bool CategoryIs(std::initializer_list<const char*> codes) {
  for (const char* c : codes) {
    if (Category() == c) return true;
  }
  return false;
}
bool AllowancesNegativeOrZero() { return FieldNegativeOrZeroMarker(56); }

CheckRow Expense(const ExpenseTable& e, const char* code, int resId, int altId, std::function<std::string()> label,
                 std::function<bool()> c) {
  CheckRow r = MakeCheckRow(code, resId, altId, e.screen, 0, "", std::move(c));
  if (label) r.makeLabel = std::move(label);
  return r;
}
CheckRow ExpenseFixed(const ExpenseTable& e, const char* code, int resId, std::string label, std::function<bool()> c) {
  return MakeCheckRow(code, resId, 0, e.screen, 0, std::move(label), std::move(c));
}
CheckRow ExpenseRepeated(const ExpenseTable& e, const char* code, int resId, std::string label,
                         std::function<int()> times) {
  return MakeRepeatedCheckRow(code, resId, e.screen, 0, std::move(label), std::move(times));
}

// The checks every table makes of a row, then the item's own.
CheckTable ExpenseRowChecks(const ExpenseTable& e) {
  const std::string wre = std::string(e.item) + " - WRE";
  auto labelled = [wre](const char* what, int cell) {
    return [wre, what, cell] { return wre + " - " + what + " - " + Cell(cell); };
  };
  auto longer = [](int cell, std::size_t max) { return [cell, max] { return Cell(cell).size() > max; }; };
  CheckTable t;
  if (e.course >= 0) {
    t.push_back(Expense(e, "V7", 5107, 0, labelled("Course", e.course), longer(e.course, 20)));
    t.push_back(Expense(e, "V7", 5107, 0, labelled("Institution", e.institution), longer(e.institution, 20)));
  }
  t.push_back(Expense(e, "V7", 5107, 0, labelled("Category", e.category), longer(e.category, 1)));
  t.push_back(Expense(e, "V7", 5107, 0, labelled("Other Category", e.otherCategory), longer(e.otherCategory, 40)));
  if (e.businessPercent >= 0) {
    // Limits the value, not the length of the text. An unreadable percentage becomes 0 and passes
    // here; for D5 the V44 check looks at its digits.
    t.push_back(Expense(e, "V7", 5107, 0, labelled("Business %", e.businessPercent),
                        [cell = e.businessPercent] { return StrToFloatDef(Cell(cell), 0) > 999; }));
  }
  t.push_back(Expense(e, "V7", 5107, 0, labelled("Evidence", e.evidence), longer(e.evidence, 4)));
  t.push_back(Expense(e, "V7", 5107, 0, labelled("Other Evidence", e.otherEvidence), longer(e.otherEvidence, 240)));
  t.push_back(Expense(e, "V7", 5107, 0, labelled("Amount", e.amount), [] { return Amount() > 99999; }));
  struct Text {
    const char* what;
    int cell;
  };
  std::vector<Text> texts;
  if (e.course >= 0) texts.insert(texts.end(), {{"Course", e.course}, {"Institution", e.institution}});
  texts.insert(texts.end(), {{"Category", e.category},
                             {"Other Category", e.otherCategory},
                             {"Evidence", e.evidence},
                             {"Other Evidence", e.otherEvidence}});
  for (const Text& x : texts) {
    t.push_back(Expense(e, "V9", 5109, 0, labelled(x.what, x.cell), [cell = x.cell] {
      return HasInvalidCharacters(Cell(cell));
    }));
  }
  t.push_back(Expense(e, "V23", 5122, 0, labelled("Amount", e.amount), [cell = e.amount] { return HasNonDigit(Cell(cell)); }));
  // An empty category passes here; D2 to D4 ask for one in V182B to V182D. Only the first letter
  // is compared, since a longer cell is reported by V7.
  t.push_back(ExpenseFixed(e, "V35", 5135, wre + " - Category", [codes = e.categories] {
    return !Category().empty() && !In(CategoryFirst(), codes);
  }));
  // Applies to the V35 row just added, because ExpenseFixed sets no alternative text. Nothing may
  // be pushed between the two statements.
  t.back().altResId = e.categoryAltId;
  const std::string evidenceCode = wre + " - Evidence Code";
  auto categoryAndEvidence = [wre] { return wre + " - Category = " + Category() + "   Evidence = " + Evidence(); };
  // Wraps an item's own test for gaps and adds the two common ones, a zero amount and empty
  // evidence. It returns a new condition, which is why its users call the result with a second
  // pair of parentheses.
  auto missing = [](std::function<bool()> more) {
    return [more] { return more() || Amount() == 0 || Evidence().empty(); };
  };
  const int memo = e.memo, amountField = e.amountField;
  // Amounts up to half a cent count as nothing claimed, so the completeness checks stay silent for
  // them.
  auto claimed = [amountField] { return GetFieldVal(amountField) > 0.005L; };
  auto memoEmpty = [memo] { return IsNull(memo); };
  // Gives one finding for each O or T: evidence "AOT" with no other evidence text gives two.
  auto otherEvidenceNeeded = [] { return OtherEvidenceEmpty() ? CountOf(Evidence(), "OT") : 0; };
  const std::string item = e.item;
  if (item == "D2") {
    // Captures by copy, because claimed, missing and memoEmpty are locals of this function and the
    // condition runs after it has returned.
    t.push_back(ExpenseFixed(e, "V182B", 5321, wre, [=] {
      return claimed() && missing([=] { return memoEmpty() || Category().empty(); })();
    }));
    t.push_back(ExpenseRepeated(e, "V184", 5327, wre, otherEvidenceNeeded));
    t.push_back(ExpenseFixed(e, "V211", 5360, wre, [] { return CategoryIs({"A"}) && AllowancesNegativeOrZero(); }));
    t.push_back(ExpenseRepeated(e, "V212", 5361, wre, [] {
      return CategoryIs({"D", "T"}) && AllowancesNegativeOrZero() ? CountOf(Evidence(), "A") : 0;
    }));
    t.push_back(ExpenseRepeated(e, "V232B", 5370, evidenceCode, [] { return EvidenceCodeFindings(Evidence()); }));
    // Empty evidence holds none of the wanted letters and so is reported too. V236 below therefore
    // needs to cover only D, T and A.
    t.push_back(Expense(e, "V233", 5374, 0, categoryAndEvidence, [] {
      return In(CategoryFirst(), "OV") && !AnyIn(Evidence(), kEvidenceInformation);
    }));
    t.push_back(ExpenseFixed(e, "V236", 5379, wre, [] { return CategoryIs({"D", "T", "A"}) && Evidence().empty(); }));
  } else if (item == "D3") {
    t.push_back(ExpenseFixed(e, "V182C", 5322, wre, [=] {
      return claimed() && missing([=] { return memoEmpty() || Category().empty(); })();
    }));
    t.push_back(ExpenseRepeated(e, "V192", 5335, wre, otherEvidenceNeeded));
    t.push_back(ExpenseRepeated(e, "V232C", 5371, evidenceCode, [] { return EvidenceCodeFindings(Evidence()); }));
    // L needs just some evidence, while V244 asks the other six categories of this item for one of
    // the letters ADGIOS.
    t.push_back(ExpenseFixed(e, "V242", 5384, wre, [] { return CategoryIs({"L"}) && Evidence().empty(); }));
    t.push_back(Expense(e, "V244", 5387, 0, categoryAndEvidence, [] {
      return In(CategoryFirst(), "CDNOPS") && !AnyIn(Evidence(), kEvidenceInformation);
    }));
  } else if (item == "D4") {
    t.push_back(ExpenseFixed(e, "V182D", 5323, wre, [=, course = e.course, institution = e.institution] {
      return claimed() && missing([=] {
               return memoEmpty() || Cell(course).empty() || Cell(institution).empty() || Category().empty() ||
                      IsNull(86);
             })();
    }));
    t.push_back(ExpenseRepeated(e, "V214", 5362, wre, otherEvidenceNeeded));
    t.push_back(ExpenseFixed(e, "V221", 5364, wre, [] { return In(CategoryFirst(), "BCFOT") && Evidence().empty(); }));
    t.push_back(ExpenseRepeated(e, "V232D", 5372, evidenceCode, [] { return EvidenceCodeFindings(Evidence()); }));
  } else {
    const int pct = e.businessPercent;
    t.push_back(Expense(e, "V44", 5143, 0, labelled("Business %", pct), [pct] { return NotAllDigitsText(NoTextField, Cell(pct)); }));
    // Unlike V182B to V182D, a row counts only when its category is one of the item's letters, so
    // a row without a category is not reported here.
    t.push_back(ExpenseFixed(e, "V182E", 5324, wre, [=, codes = e.categories] {
      return claimed() && In(CategoryFirst(), codes) && missing(memoEmpty)();
    }));
    t.push_back(ExpenseRepeated(e, "V217", 5363, wre, otherEvidenceNeeded));
    t.push_back(ExpenseFixed(e, "V230", 5367, wre, [] { return CategoryIs({"M"}) && AllowancesNegativeOrZero(); }));
    t.push_back(ExpenseRepeated(e, "V232E", 5373, evidenceCode, [] { return EvidenceCodeFindings(Evidence()); }));
    // The item's categories except F, M and U.
    t.push_back(Expense(e, "V248", 5390, 0, categoryAndEvidence, [] {
      return In(CategoryFirst(), "ABCDEGHIJNOPST") && !AnyIn(Evidence(), kEvidenceInformation);
    }));
    // An empty or unreadable percentage also reads as 0 and is reported for these two categories.
    t.push_back(ExpenseFixed(e, "V1543", 6357, wre, [pct] {
      return CategoryIs({"T", "C"}) && StrToFloatDef(Cell(pct), 0) == 0;
    }));
  }
  return t;
}

// After an item's rows: its sum against its amount (and, for D4, the s82A reduction).
CheckTable ExpenseClosingChecks(const ExpenseTable& e, const Extended& sum) {
  const std::string wre = std::string(e.item) + " - WRE";
  const int f = e.amountField;
  auto differs = [f, &sum] { return sum != GetFieldVal(f, true); };
  const std::string item = e.item;
  if (item == "D2") return {ExpenseFixed(e, "V172B", 5307, "", differs)};
  if (item == "D3") return {ExpenseFixed(e, "V172C", 5308, wre, differs)};
  if (item == "D5") return {ExpenseFixed(e, "V172E", 5310, wre, differs)};
  const std::string reduction = wre + " - s82A reduction amount", net = wre + " - Net deduction claimed";
  // For D4, field 86 must equal the sum less field 1015: rows adding up to 1000 with 250 in 1015
  // need 750 in 86. A value of 300 in 1015 passes the limit of 999 but is reported by V247B.
  return {
      ExpenseFixed(e, "V7", 5107, reduction, [] { return GetFieldVal(1015) > 999; }),
      ExpenseFixed(e, "V7", 5107, net, [] { return GetFieldVal(86) > 99999; }),
      ExpenseFixed(e, "V23", 5122, reduction, [] { return HasNonDigit(FieldAsText(1015)); }),
      ExpenseFixed(e, "V23", 5122, net, [] { return HasNonDigit(FieldAsText(86)); }),
      ExpenseFixed(e, "V247A", 5388, wre, [&sum] { return GetFieldVal(86, true) != sum - GetFieldVal(1015, true); }),
      ExpenseFixed(e, "V247B", 5389, reduction, [] { return GetFieldVal(1015) > 250; }),
  };
}

void CheckExpenseTable(const ExpenseTable& e) {
  // Before the rows, since their completeness checks ask whether this memo is null.
  CheckMemo(e.memo, e.screen, e.item);
  gTable = &e;
  const CheckTable rowChecks = ExpenseRowChecks(e);
  Extended sum = 0;
  if (const StringList* list = GetFieldLst(e.list)) {
    const std::vector<std::string> cells(list->begin(), list->end());
    const std::size_t width = static_cast<std::size_t>(e.cellsPerRow);
    // Takes whole rows only: 14 cells at 6 to a row give rows starting at 0 and 6, and the last
    // two cells are not read.
    for (std::size_t at = 0; at + width <= cells.size(); at += width) {
      gCells.assign(cells.begin() + static_cast<std::ptrdiff_t>(at),
                    cells.begin() + static_cast<std::ptrdiff_t>(at + width));
      RunCheckTable(rowChecks);
      // A D4 row marked "E" has been checked like the others but stays out of the sum. Items
      // without an exclusion cell add every row.
      if (e.exclusion < 0 || Cell(e.exclusion) != "E") sum += Amount();
    }
  }
  gCells.clear();
  // Runs even when the item has no list; the sum is then 0 and is still compared with the item's
  // amount.
  RunCheckTable(ExpenseClosingChecks(e, sum));
  gTable = nullptr;
}

}  // namespace workexpenseschedulechecks_cpp

void CheckWorkExpenseSchedules() {
  using namespace workexpenseschedulechecks_cpp;
  // Without this mark nothing below runs, so the memos are not cleared either.
  if (!FieldChecked(225)) return;
  CheckCarWorksheets();
  for (const ExpenseTable* e : {&kTravel, &kClothing, &kSelfEducation, &kOtherWork}) CheckExpenseTable(*e);
}

}  // namespace ovix
