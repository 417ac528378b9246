/*
 * Keeps track of which screens of the interview still need to be looked at again. A registry maps
 * each screen or look-up key to a code whose levels are parted by "|", and a pending list holds
 * the codes that were marked; a screen needs review when its own code, or one below it, is
 * pending. Keys must be registered before they are marked, since a key without a code is ignored.
 * All lists are shared by the whole program, and the look-up indexes beside them must change
 * together with them. The Mark and Unmark functions at the end wrap the manager and set
 * DataModified.
 */
#include "store/ReviewList.h"

#include <optional>
#include <set>
#include <unordered_map>

#include "store/Format.h"

namespace ovix {

namespace reviewlist_cpp {

// Letter case is ignored in look-ups, as the lists of the saved return expect.
bool SameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

struct Validation {
  // -1 stands for no page; RegisterScreen refuses anything lower for a code without "|".
  int pageIndex = -1;
  std::string message;
};

// The validation is absent on lines that came from RestoreRegistrations and were not registered
// otherwise; AddFirstReviewError passes over those.
struct RegistryLine {
  std::string key;
  std::string code;
  std::optional<Validation> validation;
};

// The order counts twice: AddFirstReviewError reports the first line that applies, and
// gRegistryIndex holds positions in this vector. Lines are therefore only appended or all dropped
// together, not erased or sorted one by one.
std::vector<RegistryLine> gRegistry;
std::vector<std::string> gPending;  // in the order they were marked, as the saved return keeps them
// The registry's lines by their key in capitals (the first line of a key), so that a look-up
// does not walk the registry: the program registers every screen on each new or opened return.
std::unordered_map<std::string, std::size_t> gRegistryIndex;

// Changes a to z only and leaves other bytes alone, whatever the locale. It makes the index keys,
// so "TQr6_13" and "TQR6_13" find the same line.
std::string Capitals(const std::string& text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return out;
}

// The pending codes sorted, and in capitals with their counts, so that asking whether a code
// is pending does not walk the pending list: an import marks a code of its own for each of
// thousands of rental properties.
std::multiset<std::string> gPendingSorted;
// A count and not just a set, because SetPendingReviews can bring in the same code twice or in two
// letter cases: "Q01" and "q01" make 2 under "Q01", and the entry has to last until both are gone.
std::unordered_map<std::string, std::size_t> gPendingCapitals;

// The pointer leads into the vector, so it holds only until the next AddLine or FreeLists; use it
// at once and do not keep it.
RegistryLine* FindKey(const std::string& key) {
  const auto it = gRegistryIndex.find(Capitals(key));
  return it == gRegistryIndex.end() ? nullptr : &gRegistry[it->second];
}

void AddLine(RegistryLine line) {
  // The size before the push is the position the new line will get, so the index entry comes
  // first, and it needs the key before the line is moved away. For a key already indexed emplace
  // changes nothing, which keeps the first line in charge.
  gRegistryIndex.emplace(Capitals(line.key), gRegistry.size());
  gRegistry.push_back(std::move(line));
}

// A code of the pending list in any letter case.
bool PendingHas(const std::string& code) { return gPendingCapitals.contains(Capitals(code)); }

// A plain comparison of the opening characters, letter case included, that does not look for the
// "|". A new code must therefore not be the opening of an unrelated one: "Q1" would also cover
// "Q10".
bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.size() >= prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

// A pending code that starts with `code` (the code itself or one below it), in its letter
// case: the codes that start with it are the first ones sorted at or after it.
bool PendingStartsWith(const std::string& code) {
  // With "Q05|802" and "Q06" pending, "Q05" lands on "Q05|802" and is found; "Q04" lands on the
  // same entry, which does not start with it, so nothing is pending there.
  const auto it = gPendingSorted.lower_bound(code);
  return it != gPendingSorted.end() && StartsWith(*it, code);
}

// The three containers hold the same codes and change only together. Duplicates are not refused
// here; AddReview tests for them before it calls.
void AddPending(const std::string& code) {
  gPending.push_back(code);
  gPendingSorted.insert(code);
  ++gPendingCapitals[Capitals(code)];
}

// Removes every pending code that starts with `code`.
void RemovePendingStartingWith(const std::string& code) {
  std::erase_if(gPending, [&](const std::string& p) { return StartsWith(p, code); });
  // Codes with the same opening stand side by side in sorted order, so the walk starts at the
  // first and stops at the first that differs.
  auto it = gPendingSorted.lower_bound(code);
  while (it != gPendingSorted.end() && StartsWith(*it, code)) {
    const auto capitals = gPendingCapitals.find(Capitals(*it));
    // The entry exists because AddPending counted each code it inserted. It must go when it
    // reaches 0, since PendingHas asks only whether the entry is there. This is done before the
    // erase below, while the code can still be read.
    if (--capitals->second == 0) gPendingCapitals.erase(capitals);
    it = gPendingSorted.erase(it);
  }
}

void ClearPending() {
  gPending.clear();
  gPending.shrink_to_fit();
  gPendingSorted.clear();
  gPendingCapitals.clear();
}

// Takes off control characters as well as spaces at both ends. The bytes are compared as unsigned,
// so that those above 127 are not taken for negative values and cut off.
std::string Trimmed(const std::string& s) {
  std::size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  return s.substr(b, e - b);
}

// Look-ups share the registry with the screens, and this opening of the key keeps them apart. It
// belongs to the key only and is not part of the code, so it has no effect on the levels.
const char* const kLookupPrefix = "LookupRequiresSave|";

// One row of the fixed table below. A row whose code has a "|" may have page -1 and an empty
// caption; one without needs a caption, or RegisterScreen raises while the table is being
// registered.
struct FixedRegistration {
  const char* key;
  const char* code;
  int pageIndex;
  const char* caption;
};

// Each item's first screen (with its screen id and caption), then the screens and parts
// of data that extend it.
constexpr FixedRegistration kReviewItems[] = {
    {"TWelcome06a", "Personal details", 201, "Personal details"},
    {"TWelcome06d", "Postal address", 203, "Postal address"},
    {"TWelcome06f", "Home address", 204, "Home address"},
    {"TQEFT_00", "EFT", 226, "EFT details"},
    {"TWelcome06l", "EFT|details", -1, ""},
    {"TWelcome06i", "Spouse", 225, "Spouse details"},
    {"TWelcome06g", "Spouse|details", -1, ""},
    {"TWelcome07", "ConsentFTB", 228, "FTB Consent"},
    {"TWelcome08", "ConsentFTB|Consent", -1, ""},
    {"TQSTS_01a", "STS", 219, "STS election"},
    {"TQ03_03", "Q01", 501, "Item 1 && 3 - Salary and wages"},
    {"TQ03_03a", "Q01|Item 1 - occupation", -1, ""},
    {"TQ03_07", "Q01|Item 1 - Table", -1, ""},
    {"TQ03_10", "Q02", 601, "Item 2 - Allowances, earnings, tips, director's fees, etc"},
    {"TQ03_11", "Q02|Item 2 - Table", -1, ""},
    {"TQ03_08", "Q04", 701, "Item 4 - Eligible terminaton payments"},
    {"TQ01_02", "Q05", 801, "Item 5 - Australian Government allowances and payments"},
    {"TQ01_03", "Q05|802", -1, ""},
    {"TQ02_01", "Q06", 901, "Item 6 - Australian Government pensions and allowances"},
    {"TQ02_02", "Q06|902", -1, ""},
    {"TQ06_01", "Q07", 1001, "Item 7 - Other Australian pensions or annuities"},
    {"TQ06_02", "Q07|Item 7 - Table", -1, ""},
    {"TQ08_11", "Q08", 1101, "Item 8 - Attributed personal services income"},
    {"TQ08_12", "Q08|Item 8 - Table", -1, ""},
    {"TQ08_01", "Q09", 1201, "Item 9 - Total reportable fringe benefits amount"},
    {"TQ08_02", "Q09|Item 9 - Table", -1, ""},
    {"TQ09_01", "Q10", 1301, "Item 10 - Gross interest"},
    {"TQ09_02", "Q10|Item 10 - Table", -1, ""},
    {"TQ17_01", "Q11", 1401, "Item 11 - Dividends"},
    {"TQ17_02", "Q11|1402", -1, ""},
    {"TQ10_02", "Q12.Partnerships", 1502, "Item 12 - Partnerships"},
    {"TQ10_03", "Q12.Partnerships|1503", -1, ""},
    {"TQ10_05", "Q12.Partnerships|1504", -1, ""},
    {"TQ10_06", "Q12.Trusts", 1506, "Item 12 - Trusts"},
    {"TQ10_10", "Q12.Trusts|1507", -1, ""},
    {"TQManagedFunds01", "Managed Funds", 301, "Managed Funds"},
    {"TQManagedFunds02", "Managed Funds|302", -1, ""},
    {"TQPSI_01", "Q13", 1601, "Item 13 - Personal services income (PSI)"},
    {"TQPSI_04", "Q13|PSI determination test", -1, ""},
    {"TQPSI_06", "Q13|PSI unrelated clients test", -1, ""},
    {"TQPSI_07", "Q13|PSI employment test", -1, ""},
    {"TQPSI_08", "Q13|PSI business premises test", -1, ""},
    {"TQPSI_11", "Q13|Payment summary table", -1, ""},
    {"TQPSI_12", "Q13|Other PSI income table", -1, ""},
    {"TQPSI_13", "Q13|PSI deductions table", -1, ""},
    {"TQPSI_15", "Q13|PSI results test", -1, ""},
    {"TQPSI_16", "Q13|80% income test", -1, ""},
    {"TQ11_01", "Q14", 1701, "Item 14 - Net income or loss from business"},
    {"TQ11_02", "Q14|1703", -1, ""},
    {"TQ11_04", "Q14|Other business income table", -1, ""},
    {"TQ11_05", "Q14|Other business expenses table", -1, ""},
    {"TQ11_05.depr", "Q14|1727|Items|depr", -1, ""},
    {"TQ11_06", "Q14|1727", -1, ""},
    {"TQ11_09", "Q14|1706", -1, ""},
    {"TQLPD_01.Q14", "Q14|Low value pool", -1, ""},
    {"TQUCA_01.PP", "Q14|1727|Items|Pool|PP", -1, ""},
    {"TQUCA_01.NPP", "Q14|1727|Items|Pool|NPP", -1, ""},
    {"TQDNCBL_02", "Q15", 1801, "Item 15 - Deferred non-commercial business losses"},
    {"TQ12_01", "Q16", 1901, "Item 16 - Net farm management deposits or withdrawals"},
    {"TQCGT_01", "Q17", 2001, "Item 17 - Capital gains"},
    {"TQ14_01", "Q18", 2201, "Item 18 - Foreign entities"},
    {"TQ14_02", "Q18|2202", -1, ""},
    {"TQ14_03a", "Q18|2205", -1, ""},
    {"TQ14_04", "Q18|2203", -1, ""},
    {"TQ14_05", "Q18|2204", -1, ""},
    {"TQ14_07", "Q18|2206", -1, ""},
    {"TQ14_08", "Q18|2207", -1, ""},
    {"TQ15_09", "Q19", 2301, "Item 19 - Foreign source income and foreign assets or property"},
    {"TQ15_10", "Q19|2302", -1, ""},
    {"TQ15_12", "Q19|2303", -1, ""},
    {"TQ15_10a", "Q19|2304", -1, ""},
    {"TQ15_12a", "Q19|2305", -1, ""},
    {"TQ15_13", "Q19|2306", -1, ""},
    {"TQ15_14", "Q19|2307", -1, ""},
    {"TQ15_16", "Q19|2308", -1, ""},
    {"TQ15_19", "Q19|2309", -1, ""},
    {"TQ15_20", "Q19|2310", -1, ""},
    {"TQ15_27", "Q19|2318", -1, ""},
    {"TQ15_21", "Q19|MULTI", -1, ""},
    {"TQ15_24", "Q19|MULTI|2312", -1, ""},
    {"TQ15_23a", "Q19|MULTI|2314", -1, ""},
    {"Q19.ForeignInterestReceived", "Q19|MULTI|ForeignInterestReceived", -1, ""},
    {"Q19.ForeignOffshoreBanking", "Q19|MULTI|ForeignOffshoreBanking", -1, ""},
    {"Q19.OtherForeignIncomeReceived", "Q19|MULTI|OtherForeignIncomeReceived", -1, ""},
    {"TQ16_01", "Q20", 2401, "Item 20 - Rent"},
    {"TQ16_02", "Q20|2403", -1, ""},
    {"TQ18_01", "Q21", 2501, "Item 21 - Bonuses from life insurance companies and friendly societies"},
    {"TQ18_02", "Q21|2502", -1, ""},
    {"TQ19_01", "Q22b", 2603, "Item 22 - Other income"},
    {"TQ19_02", "Q22b|2604", -1, ""},
    {"TQ19_08", "Q22b|2607", -1, ""},
    {"TQ19_10", "Q22b|2609", -1, ""},
    {"TQ21_01", "D01", 3601, "Item D1 - Work related car expenses"},
    {"TQ21_02", "D01|3602", -1, ""},
    {"TQ21_03", "D01|3603", -1, ""},
    {"TQ21_05", "D01|3605", -1, ""},
    {"TQ21_07", "D01|3607", -1, ""},
    {"TQ21_09", "D01|3609", -1, ""},
    {"TQ22_01", "D02", 3701, "Item D2 - Work related travel expenses"},
    {"TQ22_03", "D02|3702", -1, ""},
    {"TQ23_01", "D03", 3801, "Item D3 - Work related uniform, occupation specific or protective clothing, laundry and dry cleaning"},
    {"TQ23_03", "D03|3804", -1, ""},
    {"TQ24_01", "D04", 3901, "Item D4 - Work related self-education expenses"},
    {"TQ24_05", "D04|3903", -1, ""},
    {"TQ24_06", "D04|3904", -1, ""},
    {"TQ24_07", "D04|3905", -1, ""},
    {"TQ24_08", "D04|3906", -1, ""},
    {"TQ24_09", "D04|3907", -1, ""},
    {"TQ25_03", "D05", 4001, "Item D5 - Other work related expenses"},
    {"TQ25_04", "D05|4002", -1, ""},
    {"D5.Depn", "D05|4002|Depreciation", -1, ""},
    {"TQLPD_01", "D06", 4101, "Item D6 - Low value pool deduction"},
    {"TQLPD_01.D6", "D06|pool", -1, ""},
    {"TQ29_01", "D07", 4201, "Item D7 - Interest and dividend deductions"},
    {"TQ29_02", "D07|4203", -1, ""},
    {"TQ30_01", "D08", 4301, "Item D8 - Gifts or donations"},
    {"TQ30_02", "D08|4302", -1, ""},
    {"TQ32_01", "D10", 4501, "Item D10 - Cost of managing tax affairs"},
    {"TQ32_02", "D10|4502", -1, ""},
    {"TQ27_01", "D11", 4601, "Item D11 - Australian film industry incentives"},
    {"TQ27_02", "D11|4602", -1, ""},
    {"TQ28_01", "D13", 4801, "Item D13 - Non-employer sponsored superannuation contributions"},
    {"TQ28_05", "D13|4804", -1, ""},
    {"TQPPD_01", "D14", 4901, "Item D14 - Deduction for project pool"},
    {"TQ33_01", "D15", 5001, "Item D15 - Other deductions"},
    {"TQ33_02", "D15|5002", -1, ""},
    {"TQ26_01", "L01", 5101, "Item L1 - Tax losses of earlier income years claimed this income year"},
    {"TQL1_01", "L01|5102", -1, ""},
    {"TQR6_10", "T05", 5801, "Item T5 - Private health insurance"},
    {"TQr6_13", "T05|5803", -1, ""},
    {"TfmEditCCB", "T06", 2806, "Item T6 - 30% Child Care Tax Rebate"},
    {"TQBB_00", "T07", 7910, "Item T7 - Baby bonus"},
    {"TQBB_01", "T07|BB01", -1, ""},
    {"TQBB_08", "T07|BB01|BBBaseYear", -1, ""},
    {"TQBB_03", "T07|BB01|ChildDetails", -1, ""},
    {"TQBB_18", "T07|BB01|SpouseDetails", -1, ""},
    {"TQT7_00", "T08", 6201, "Item T9 - Zone or Overseas forces"},
    {"TQ38_04", "T08|Item T8 - notional dependants table", -1, ""},
    {"TQ38_05", "T08|Item T8 - notional dependants table|Set this one only", -1, ""},
    {"TQT8_01", "T09", 6301, "Item T10 - 20% tax offset on net medical expenses over $1,500"},
    {"TQ40_01", "T09|Item T9 - table", -1, ""},
    {"TQ42_01", "T10", 6401, "Item T11 - Parent, spouse's parent or invalid relative"},
    {"TQ42_02", "T10|Item 10 - dependant details table", -1, ""},
    {"TQ42_03", "T10|Item 10 - proportion table", -1, ""},
    {"TQ42_04", "T10|Item 10 - proportion table|Set this one only", -1, ""},
    {"TQ48_01", "M01", 7401, "Item M1 - Medicare levy reduction or exemption"},
    {"TQM2_01", "M02", 7501, "Item M2 - Medicare levy surcharge"},
    {"TQM2_02", "M02|Item M2 - fund details table", -1, ""},
    {"TQM2_11", "M02|Item M2 - fund details table|1", -1, ""},
    {"TQM2_13", "M02|Item M2 - fund details table|1|Set this one only", -1, ""},
    {"TQFTB_26", "FTB", 7802, "Family Tax Benefit"},
};

}  // namespace reviewlist_cpp

using namespace reviewlist_cpp;

void TReviewManager::RegisterScreen(const std::string& key, const std::string& code, const std::string& message,
                                    int pageIndex) {
  // A code without "|" is an item that AddFirstReviewError may have to show, so it needs a message
  // and a page of at least -1. The test comes before any change, so a refused call leaves the
  // registry as it was.
  if (code.find('|') == std::string::npos && (pageIndex < -1 || Trimmed(message).empty())) {
    throw ENoValidationMessageProvidedException(
        "ovix Internal Error: No validation error or page index provided for screen class " + key);
  }
  Validation v{pageIndex, message};
  // Registering a key again replaces its code and validation in place: the line keeps its
  // position, so the index stays right and the order of reporting does not change. Codes already
  // pending are not touched.
  if (RegistryLine* l = FindKey(key)) {
    l->code = code;
    l->validation = v;
    return;
  }
  AddLine(RegistryLine{key, code, v});
}

void TReviewManager::RegisterLookup(const std::string& key, const std::string& code) {
  // The message is empty, so the code of a look-up must contain a "|"; without one RegisterScreen
  // raises.
  RegisterScreen(kLookupPrefix + key, code, "", -1);
}

// An unknown key gives an empty code, which the callers take as nothing to review.
std::string TReviewManager::GetReviewCode(const std::string& key) {
  const RegistryLine* l = FindKey(key);
  return l ? l->code : std::string();
}

bool TReviewManager::NeedsReview(const std::string& key) {
  const std::string code = GetReviewCode(key);
  // Every text starts with the empty one, so without this test an unknown key would need review as
  // soon as anything was pending.
  if (code.empty()) return false;
  // Review passes upwards only. With "Q05|802" pending, "TQ01_02" (code "Q05") needs review as
  // well; with just "Q05" pending, "TQ01_03" (code "Q05|802") does not.
  return PendingHas(code) || PendingStartsWith(code);
}

bool TReviewManager::LookupNeedsReview(const std::string& key) { return NeedsReview(kLookupPrefix + key); }

void TReviewManager::AddReview(const std::string& key) {
  const std::string code = GetReviewCode(key);
  // Only the code itself is looked for, in any letter case, so "Q05" can still be added while
  // "Q05|802" is pending.
  if (code.empty() || PendingHas(code)) return;
  AddPending(code);
}

void TReviewManager::AddLookupReview(const std::string& key) { AddReview(kLookupPrefix + key); }

void TReviewManager::RemoveReview(const std::string& key) {
  const std::string code = GetReviewCode(key);
  // An empty code is the opening of every code, so going on with it would empty the whole pending
  // list.
  if (code.empty()) return;
  // Removing an item takes everything below it along: "Q05" also drops "Q05|802", while removing
  // "Q05|802" leaves "Q05" pending.
  RemovePendingStartingWith(code);
}

void TReviewManager::RemoveLookupReview(const std::string& key) { RemoveReview(kLookupPrefix + key); }

// Gives a flat list of key and code in turn, the shape RestoreRegistrations reads. The keys keep
// their look-up opening, and the validation is not included.
void TReviewManager::GetLookupRegistrations(StringList& list) {
  list.clear();
  for (const auto& l : gRegistry) {
    if (!StartsWith(l.key, kLookupPrefix)) continue;
    list.push_back(l.key);
    list.push_back(l.code);
  }
}

void TReviewManager::RestoreRegistrations(const StringList& list) {
  // Takes two entries at a time; a key left over at the end without its code is ignored.
  for (std::size_t i = 0; i + 1 < list.size(); i += 2) {
    const std::string& key = list[i];
    const std::string& code = list[i + 1];
    if (RegistryLine* l = FindKey(key)) {
      // Only the code is replaced, so a line that was registered in the program keeps its message
      // and page.
      l->code = code;
    } else {
      AddLine(RegistryLine{key, code, std::nullopt});
    }
  }
}

void TReviewManager::GetPendingReviews(StringList& list) { list.assign(gPending.begin(), gPending.end()); }

void TReviewManager::SetPendingReviews(const StringList* list) {
  // The old codes go in any case, so a null list simply leaves nothing pending.
  ClearPending();
  if (list)
    for (const std::string& code : *list) AddPending(code);
}

void TReviewManager::AddFirstReviewError(StringList* list) {
  if (!list) return;
  list->clear();
  for (const auto& l : gRegistry) {
    // Only items at the top level are reported. A pending part still shows, because NeedsReview
    // also finds the codes below: with "Q05|802" pending, the line given is that of "Q05".
    if (l.code.find('|') != std::string::npos || !l.validation) continue;
    if (!NeedsReview(l.key)) continue;
    // The page number is padded to four digits and stands directly before the message, as in
    // "0201Personal details". The list gets this one entry at most and stays empty when nothing
    // applies.
    list->push_back(Format("%.4d", {static_cast<long long>(l.validation->pageIndex)}) + l.validation->message);
    return;
  }
}

std::string TReviewManager::LookupPrefix() { return kLookupPrefix; }

void TReviewManager::FreeLists() {
  gRegistry.clear();
  gRegistry.shrink_to_fit();
  // The index must go with the registry, or its positions would point at lines that are no longer
  // there. Every key is unknown afterwards until it is registered again.
  gRegistryIndex.clear();
  ClearPending();
}

std::size_t TReviewManager::RegistryCount() { return gRegistry.size(); }

void MarkForReview(const std::string& key) {
  // A key that needs review through a code below it is not marked itself: with "Q05|802" pending,
  // marking "TQ01_02" adds no "Q05", and once "TQ01_03" is unmarked neither of them needs review.
  // Returning here also leaves DataModified alone when nothing changes.
  if (TReviewManager::NeedsReview(key)) return;
  TReviewManager::AddReview(key);
  DataModified = true;
}

void MarkLookupForReview(const std::string& key) {
  if (TReviewManager::LookupNeedsReview(key)) return;
  TReviewManager::AddLookupReview(key);
  DataModified = true;
}

void UnmarkForReview(const std::string& key) {
  // Nothing pending at or below the key means nothing to remove, so the return does not count as
  // modified.
  if (!TReviewManager::NeedsReview(key)) return;
  TReviewManager::RemoveReview(key);
  DataModified = true;
}

void UnmarkLookupForReview(const std::string& key) {
  if (!TReviewManager::LookupNeedsReview(key)) return;
  TReviewManager::RemoveLookupReview(key);
  DataModified = true;
}

bool ScreenNeedsReview(const std::string& key) { return TReviewManager::NeedsReview(key); }

bool LookupScreenNeedsReview(const std::string& key) { return TReviewManager::LookupNeedsReview(key); }

void GetFirstReviewError(StringList* list) { TReviewManager::AddFirstReviewError(list); }

void RegisterReviewItems() {
  // The order of the table becomes the order in which AddFirstReviewError looks for an item to
  // report. A second run replaces the lines and does not double them.
  for (const auto& r : kReviewItems) TReviewManager::RegisterScreen(r.key, r.code, r.caption, r.pageIndex);
}

}  // namespace ovix
