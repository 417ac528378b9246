#include "store/DownloadParsers.h"

#include <array>
#include <cmath>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "store/Dates.h"
#include "store/Format.h"
#include "store/Worksheets.h"
#include "store/Identifiers.h"
#include "store/OpenReturnState.h"

namespace ovix {

namespace downloadparsers_cpp {

// The fields of one line that a "|" closed, at most `count` of them. The tag of field 1 is
// checked as soon as that field closes, before anything else of the line is looked at.
template <class Exception>
std::vector<std::string> ScanLine(const std::string& line, int count, const char* tag) {
  std::vector<std::string> fields;
  fields.reserve(static_cast<std::size_t>(count));
  for (std::size_t start = 0, bar = 0; (bar = line.find('|', start)) != std::string::npos; start = bar + 1) {
    fields.emplace_back(line, start, bar - start);
    if (fields.size() == 1 && tag && Trim(fields[0]) != tag)
      throw Exception(std::string("Expected first to contain \"") + tag + "\". Line is:\r\n" + line);
    if (static_cast<int>(fields.size()) == count) break;
  }
  return fields;
}

template <class Exception>
void CheckFieldCount(const std::vector<std::string>& fields, int count, const std::string& line) {
  if (static_cast<int>(fields.size()) < count - 1)
    throw Exception("Only recieved " + std::to_string(fields.size()) + " fields. Line is:\r\n" + line);
}

// Field i (from 1) of a scanned line, trimmed; empty when the line did not close it.
class Fields {
 public:
  explicit Fields(const std::vector<std::string>& f) : f_(f) {}
  bool Closed(int i) const { return i >= 1 && i <= static_cast<int>(f_.size()); }
  std::string Text(int i) const { return Closed(i) ? Trim(f_[i - 1]) : std::string(); }
  Currency Amount(int i) const { return Closed(i) ? StrToCurr(Text(i)) : Currency{}; }
  int Date(int i) const { return Closed(i) ? downloadparsers::ReadDownloadDate(Text(i)) : 0; }
  std::int32_t Whole(int i) const { return Closed(i) ? StrToInt32(Text(i)) : 0; }

 private:
  const std::vector<std::string>& f_;
};

template <class Record>
void CopyRecord(const std::vector<Record>& records, int index, Record& out) {
  if (index < 0 || index >= static_cast<int>(records.size()))
    throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  out = records[static_cast<std::size_t>(index)];
}

std::string Cell(const StringList& rows, std::size_t i) {
  return i < rows.size() ? Trim(rows[i]) : std::string();
}

// A cell read as an amount; a cell that is not one differs from every amount.
bool CellDiffers(const StringList& rows, std::size_t i, Currency value) {
  Currency c;
  return !TryStrToCurr(Cell(rows, i), c) || c != value;
}

// The first row (cellsPerRow cells each) whose first cell is the key, or nullopt.
std::optional<std::size_t> FindRow(const StringList& rows, std::size_t cellsPerRow, const std::string& key) {
  for (std::size_t k = 0; k < rows.size(); k += cellsPerRow)
    if (Trim(rows[k]) == key) return k;
  return std::nullopt;
}

// Counts the records that have no row of their key in a table of `cellsPerRow` cells a row
// (missing), and those whose row holds other amounts, in the cells after the key, than
// `amounts` gives (changed).
template <class Record, class KeyOf, class AmountsOf>
void CountTableDifferences(const std::vector<Record>& records, const StringList* rows, std::size_t cellsPerRow,
                           KeyOf keyOf, AmountsOf amountsOf, int& changed, int& missing) {
  changed = 0;
  missing = 0;
  const downloadparsers::RowsByKey byKey(rows, cellsPerRow);
  for (const Record& r : records) {
    const auto k = byKey.Find(keyOf(r));
    if (!k) {
      ++missing;
      continue;
    }
    const auto amounts = amountsOf(r);
    for (std::size_t i = 0; i < amounts.size(); ++i) {
      if (CellDiffers(*rows, *k + 1 + i, amounts[i])) {
        ++changed;
        break;
      }
    }
  }
}

}  // namespace downloadparsers_cpp

namespace downloadparsers {

RowsByKey::RowsByKey(const StringList* rows, std::size_t cellsPerRow, std::size_t leastCells) {
  if (!rows) return;
  first_.reserve(rows->size() / cellsPerRow + 1);
  for (std::size_t k = 0; k + leastCells <= rows->size(); k += cellsPerRow) first_.try_emplace(Trim((*rows)[k]), k);
}

std::optional<std::size_t> RowsByKey::Find(const std::string& key) const {
  const auto it = first_.find(key);
  if (it == first_.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  const std::size_t n = text.size();
  std::size_t i = 0;
  while (i < n) {
    std::size_t end = i;
    while (end < n && text[end] != '\r' && text[end] != '\n') ++end;
    lines.push_back(text.substr(i, end - i));
    if (end < n && text[end] == '\r') {
      ++end;
      if (end < n && text[end] == '\n') ++end;
    } else if (end < n) {
      ++end;
    }
    i = end;
  }
  return lines;
}

std::string RepeatedRowsNote(const std::vector<std::string>& leftOut, std::size_t room) {
  std::vector<std::string> names;  // each once, in order
  std::unordered_set<std::string> named;
  for (const std::string& n : leftOut)
    if (named.insert(n).second) names.push_back(n);
  if (names.empty()) return {};
  const std::string head = names.size() == 1 ? "The download repeated a row; it is written once"
                                             : "The download repeated rows; each is written once";
  constexpr std::string_view others = "; and others.";
  const auto add = [](std::string& list, const std::string& name) { list.append(list.empty() ? ": " : "; ").append(name); };
  std::string all;
  for (const std::string& n : names) add(all, n);
  if (head.size() + all.size() + 1 <= room) return head + all + ".";
  // As many names as leave room to say there are others.
  std::string listed;
  for (const std::string& n : names) {
    if (head.size() + listed.size() + 2 + n.size() + others.size() > room) break;
    add(listed, n);
  }
  return head + listed + (listed.empty() ? std::string(".") : std::string(others));
}

int ReadDownloadDate(const std::string& text) {
  const std::string t = Trim(text);
  int parts[3] = {0, 0, 0};
  int digits[3] = {0, 0, 0};
  int part = 0;
  bool ok = !t.empty();
  for (char c : t) {
    if (c == '/') {
      if (++part > 2) ok = false;
      if (!ok) break;
    } else if (c >= '0' && c <= '9' && digits[part] < 4) {
      parts[part] = parts[part] * 10 + (c - '0');
      ++digits[part];
    } else {
      ok = false;
      break;
    }
  }
  ok = ok && part == 2 && (digits[0] == 4 || digits[0] == 2) && digits[1] >= 1 && digits[1] <= 2 &&
       digits[2] >= 1 && digits[2] <= 2;
  if (ok) {
    int year = parts[0];
    if (digits[0] == 2) year += year < 50 ? 2000 : 1900;
    if (const auto serial = dates::TryEncodeDate(year, parts[1], parts[2])) return *serial;
  }
  std::string shown = t.substr(0, 200);
  throw EConvertError("'" + shown + "' is not a valid date");
}

}  // namespace downloadparsers

// Centrelink ------------------------------------------------------------------------------

namespace downloadparsers_cpp {

// The payments list's row of a Centrelink record: its payment type and period.
constexpr std::size_t CentrelinkCellsPerRow = 5;
std::string CentrelinkKey(const TCentrelinkRecord& record) {
  return record.PaymentType + " from " + dates::DateToStr(record.PaidFrom) + " to " + dates::DateToStr(record.PaidTo);
}

// The hash of the fields that name a payment's row.
std::size_t CentrelinkHash(const TCentrelinkRecord& r) {
  return downloadparsers::HashOfTexts({r.PaymentType}) * 31u + static_cast<std::size_t>(r.PaidFrom) * 7u +
         static_cast<std::size_t>(r.PaidTo);
}

// The names of the rows of the other sources, as their tables' rows are found, and their hashes.
std::string BankAccountKey(const TBankInterestRecord& r) { return r.InstitutionName + " " + r.AccountNumber; }
std::string HoldingKey(const TSharesRecord& r) { return r.CompanyName + " " + r.ReferenceNumber; }
std::string FundAccountKey(const TManagedFundsRecord& r) { return r.InstitutionName + " " + r.AccountNumber; }
template <class Record>
std::size_t AccountHash(const Record& r) {
  return downloadparsers::HashOfTexts({r.InstitutionName, r.AccountNumber});
}
std::size_t HoldingHash(const TSharesRecord& r) {
  return downloadparsers::HashOfTexts({r.CompanyName, r.ReferenceNumber});
}

}  // namespace downloadparsers_cpp


TCentrelinkDownloadParser::TCentrelinkDownloadParser(const std::string& text) : text_(text) {
  using namespace downloadparsers_cpp;
  constexpr int N = 9;
  for (const std::string& line : downloadparsers::SplitLines(text)) {
    const auto raw = ScanLine<ECentrelinkParseException>(line, N, nullptr);
    const Fields f(raw);
    TCentrelinkRecord r;
    r.Number = f.Whole(1);
    r.PaymentType = f.Text(2);
    r.PaidFrom = f.Date(3);
    r.PaidTo = f.Date(4);
    r.Taxable = f.Amount(5);
    r.TaxWithheld = f.Amount(6);
    r.RemoteAreaAllowance = f.Amount(7);
    r.TaxExempt = f.Amount(8);
    r.PaymentCode = f.Text(9);
    // An emergency payment is flagged for the warnings even when a later line fails.
    if (r.PaymentCode == "EMG") SetFieldChecked(EmergencyPaymentField);
    CheckFieldCount<ECentrelinkParseException>(raw, N, line);
    records_.push_back(std::move(r));
  }
  downloadparsers::LeaveOutRepeats(records_, CentrelinkHash, CentrelinkKey, repeats_);
}

void TCentrelinkDownloadParser::GetRecord(int index, TCentrelinkRecord& record) const {
  downloadparsers_cpp::CopyRecord(records_, index, record);
}


namespace downloadparsers_cpp {

// The default comparison of a record with its row `k` of the payments list (nullopt: none).
void CompareCentrelinkRow(const TCentrelinkRecord& record, const StringList* rows, std::optional<std::size_t> k,
                          int& changed, int& missing) {
  if (!k) {
    ++missing;
    return;
  }
  if (*k + 2 >= rows->size()) return;
  if (IntToStr(record.Taxable.WholeUnits()) != Cell(*rows, *k + 1) ||
      IntToStr(record.TaxWithheld.WholeUnits()) != Cell(*rows, *k + 2))
    ++changed;
}

}  // namespace downloadparsers_cpp

void TCentrelinkDownloadParser::DefaultComparer(const TCentrelinkRecord& record, const StringList* rows,
                                                int& changed, int& missing) {
  using namespace downloadparsers_cpp;
  CompareCentrelinkRow(record, rows, rows ? FindRow(*rows, CentrelinkCellsPerRow, CentrelinkKey(record)) : std::nullopt,
                       changed, missing);
}

void TCentrelinkDownloadParser::CountDifferences(const StringList* rows, int& changed,
                                                 const TCentrelinkComparer& comparer, int& missing) const {
  using namespace downloadparsers_cpp;
  changed = 0;
  missing = 0;
  if (comparer) {
    for (const auto& r : records_) comparer(r, rows, changed, missing);
    return;
  }
  // The default comparison of every record, with the list's rows found by key once.
  const downloadparsers::RowsByKey byKey(rows, CentrelinkCellsPerRow);
  for (const auto& r : records_) CompareCentrelinkRow(r, rows, byKey.Find(CentrelinkKey(r)), changed, missing);
}

// Bank interest ---------------------------------------------------------------------------

TBankInterestDownloadParser::TBankInterestDownloadParser(const std::string& text) : text_(text) {
  using namespace downloadparsers_cpp;
  constexpr int N = 10;
  for (const std::string& line : downloadparsers::SplitLines(text)) {
    const auto raw = ScanLine<EBankInterestParseException>(line, N, "BankInterest");
    const Fields f(raw);
    TBankInterestRecord r;
    r.InstitutionName = f.Text(2);
    r.AccountName = f.Text(3);
    r.AccountNumber = f.Text(4);
    r.ExtraText = f.Text(5);
    r.TotalGrossInterest = f.Amount(6);
    r.ShareGrossInterest = f.Amount(7);
    r.TotalTFNWithheld = f.Amount(8);
    r.ShareTFNWithheld = f.Amount(9);
    r.AccountHolders = f.Text(10);
    CheckFieldCount<EBankInterestParseException>(raw, N, line);
    records_.push_back(std::move(r));
  }
  downloadparsers::LeaveOutRepeats(records_, AccountHash<TBankInterestRecord>, BankAccountKey, repeats_);
}

void TBankInterestDownloadParser::GetRecord(int index, TBankInterestRecord& record) const {
  downloadparsers_cpp::CopyRecord(records_, index, record);
}

void TBankInterestDownloadParser::CountDifferences(const StringList* rows, int& changed, int& missing) const {
  downloadparsers_cpp::CountTableDifferences(
      records_, rows, 8, downloadparsers_cpp::BankAccountKey,
      [](const TBankInterestRecord& r) { return std::array{r.ShareGrossInterest, r.ShareTFNWithheld}; }, changed,
      missing);
}

// Managed funds ---------------------------------------------------------------------------

TManagedFundsDownloadParser::TManagedFundsDownloadParser(const std::string& text) : text_(text) {
  using namespace downloadparsers_cpp;
  constexpr int N = 29;
  for (const std::string& line : downloadparsers::SplitLines(text)) {
    const auto raw = ScanLine<EManagedFundsParseException>(line, N, "ManagedFundDistribution");
    const Fields f(raw);
    TManagedFundsRecord r;
    r.InstitutionName = f.Text(2);
    r.FundName = f.Text(3);
    r.AccountNumber = f.Text(4);
    TCurrencyPair* pairs[] = {&r.NonPrimaryProduction, &r.OtherDeductions,     &r.FrankingCredits,
                              &r.TFNWithheld,          &r.TrusteeTaxPaid,      &r.ForeignResidentWithholding,
                              &r.TotalCapitalGains,    &r.NetCapitalGains,     &r.ForeignSourceIncome,
                              &r.OtherNetForeignIncome, &r.ForeignTaxCredit,   &r.NZFrankingCredits};
    int field = 5;
    for (TCurrencyPair* p : pairs) {
      p->Total = f.Amount(field++);
      p->Share = f.Amount(field++);
    }
    r.AccountHolders = f.Text(29);
    CheckFieldCount<EManagedFundsParseException>(raw, N, line);
    records_.push_back(std::move(r));
  }
  downloadparsers::LeaveOutRepeats(records_, AccountHash<TManagedFundsRecord>, FundAccountKey, repeats_);
}

void TManagedFundsDownloadParser::GetRecord(int index, TManagedFundsRecord& record) const {
  downloadparsers_cpp::CopyRecord(records_, index, record);
}

namespace downloadparsers_cpp {

constexpr int DownloadedDistributions = 1401;
constexpr int ReturnDistributions = 799;
constexpr int DistributionCountField = 2156;
constexpr int LinkNumberField = 725;

// What identifies the amounts of a distribution row held in the working fields.
std::string DistributionSignature() {
  auto floored = [](int field) { return FormatFloat("0.00", std::floor(GetFieldVal(field))); };
  auto plain = [](int field) { return FormatFloat("0.00", GetFieldVal(field)); };
  return GetFieldStr(710) + floored(711) + floored(712) + plain(713) + plain(714) + plain(715) + plain(716) +
         floored(717) + floored(718) + floored(719) + floored(720) + plain(721);
}

}  // namespace downloadparsers_cpp

void TManagedFundsDownloadParser::CountDifferences(int& changed, int& missing) const {
  using namespace downloadparsers_cpp;
  changed = 0;
  missing = 0;
  const long long rows = GetFieldInt(DistributionCountField);
  for (long long key = 1; key <= rows && key <= 0xFFFF; ++key) {
    LoadWorksheetRow(DownloadedDistributions, static_cast<int>(key));
    const long long link = GetFieldInt(LinkNumberField);
    const std::string signature = DistributionSignature();
    SaveWorksheetRow(DownloadedDistributions, static_cast<int>(key));

    bool found = false;
    const int last = WorksheetMaxRowKey(ReturnDistributions);
    for (int row = 1; row <= last && !found; ++row) {
      LoadWorksheetRow(ReturnDistributions, row);
      if (GetFieldInt(LinkNumberField) == link) {
        found = true;
        if (DistributionSignature() != signature) ++changed;
      }
      SaveWorksheetRow(ReturnDistributions, row);
    }
    if (!found) ++missing;
  }
}

// Shares ----------------------------------------------------------------------------------

TSharesDownloadParser::TSharesDownloadParser(const std::string& text) : text_(text) {
  using namespace downloadparsers_cpp;
  constexpr int N = 13;
  for (const std::string& line : downloadparsers::SplitLines(text)) {
    const auto raw = ScanLine<ESharesParseException>(line, N, "ShareDividend");
    const Fields f(raw);
    TSharesRecord r;
    r.CompanyName = f.Text(2);
    r.InvestorName = f.Text(3);
    r.ReferenceNumber = f.Text(4);
    r.TotalUnfranked = f.Amount(5);
    r.ShareUnfranked = f.Amount(6);
    r.TotalFranked = f.Amount(7);
    r.ShareFranked = f.Amount(8);
    r.TotalFrankingCredit = f.Amount(9);
    r.ShareFrankingCredit = f.Amount(10);
    r.TotalTFNWithheld = f.Amount(11);
    r.ShareTFNWithheld = f.Amount(12);
    r.AccountHolders = f.Text(13);
    CheckFieldCount<ESharesParseException>(raw, N, line);
    records_.push_back(std::move(r));
  }
  downloadparsers::LeaveOutRepeats(records_, HoldingHash, HoldingKey, repeats_);
}

void TSharesDownloadParser::GetRecord(int index, TSharesRecord& record) const {
  downloadparsers_cpp::CopyRecord(records_, index, record);
}

void TSharesDownloadParser::CountDifferences(const StringList* rows, int& changed, int& missing) const {
  downloadparsers_cpp::CountTableDifferences(
      records_, rows, 12, downloadparsers_cpp::HoldingKey,
      [](const TSharesRecord& r) {
        return std::array{r.ShareUnfranked, r.ShareFranked, r.ShareFrankingCredit, r.ShareTFNWithheld};
      },
      changed, missing);
}

// Baby bonus ------------------------------------------------------------------------------

TBabyBonusDownloadParser::TBabyBonusDownloadParser(const std::string& text) : text_(text) {
  using namespace downloadparsers_cpp;
  constexpr int N = 14;
  for (const std::string& line : downloadparsers::SplitLines(text)) {
    const auto raw = ScanLine<EBabyBonusParseException>(line, N, "BabyBonus");
    const Fields f(raw);
    TBabyBonusRecord r;
    std::string* texts[] = {&r.ChildGivenName,   &r.ChildOtherNames,  &r.ChildFamilyName, &r.SpouseGivenName,
                            &r.SpouseOtherNames, &r.SpouseFamilyName, &r.BirthCode,       &r.ChildBirthDate,
                            &r.ChildEventDate,   &r.SpouseBirthDate,  &r.BaseYear};
    int field = 2;
    for (std::string* t : texts) *t = f.Text(field++);
    r.BaseYearIncome = f.Amount(13);
    r.BaseYearTax = f.Amount(14);
    CheckFieldCount<EBabyBonusParseException>(raw, N, line);
    records_.push_back(std::move(r));
  }
}

void TBabyBonusDownloadParser::GetRecord(int index, TBabyBonusRecord& record) const {
  downloadparsers_cpp::CopyRecord(records_, index, record);
}

void TBabyBonusDownloadParser::CountDifferences(int& changed, int& missing) const {
  changed = 0;
  missing = 0;
  constexpr int children = 18;
  const WorksheetEntryList* rows = WorksheetEntries(children);
  if (!rows || WorksheetMaxRowKey(children) < 1) {
    ++missing;
    return;
  }
  PeekWorksheetRow(rows, 1);
  struct Reset {
    ~Reset() { ResetWorkingFields(); }
  } reset;
  static constexpr int compared[] = {712, 713, 710, 726, 737, 725, 720, 714, 715, 727, 719, 721, 722};
  bool holdsData = false;
  for (int f : compared) holdsData = holdsData || !FieldTextEmpty(f);
  if (!holdsData || records_.empty()) {
    ++missing;
    return;
  }
  const TBabyBonusRecord& r = records_.front();
  const std::pair<int, std::string> texts[] = {
      {712, r.ChildGivenName},   {713, r.ChildOtherNames},  {710, r.ChildFamilyName},
      {726, r.SpouseGivenName},  {737, r.SpouseOtherNames}, {725, r.SpouseFamilyName},
      {720, r.BirthCode},        {714, NormalizeMonthNameDate(r.ChildBirthDate)},
      {715, NormalizeMonthNameDate(r.ChildEventDate)},      {727, NormalizeMonthNameDate(r.SpouseBirthDate)},
      {719, r.BaseYear}};
  bool differs = false;
  for (const auto& [field, text] : texts) differs = differs || GetFieldStr(field) != text;
  auto dollars = [](Currency c) { return static_cast<Extended>(Round(c.ToExtended())); };
  differs = differs || GetFieldVal(721) != dollars(r.BaseYearIncome) || GetFieldVal(722) != dollars(r.BaseYearTax);
  if (differs) ++changed;
}

}  // namespace ovix
