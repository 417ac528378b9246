#pragma once
// Parsers of the pre-fill texts that Fiscora sends per source: Centrelink payments, bank
// interest, managed fund distributions, share dividends and the baby bonus. Each text is a
// block of lines; each line is one record of "|"-ended fields. A parser reads the whole
// text when it is made: either every line becomes a record, or it raises the first
// failure and keeps nothing. A line that repeats one before it in every field is the same
// row sent twice: its record is left out, and the parser names it (Repeats), so that the
// return, the printed download and the lodgment's counts have each row once.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "store/Currency.h"
#include "store/FieldStore.h"

namespace ovix {

// A malformed line of each source (wrong leading tag, too few fields). A field that does
// not convert raises EConvertError instead.
class ECentrelinkParseException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class EBankInterestParseException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class EManagedFundsParseException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class ESharesParseException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
class EBabyBonusParseException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Dates are serial day numbers.
struct TCentrelinkRecord {
  std::int32_t Number = 0;
  std::string PaymentType;
  int PaidFrom = 0;
  int PaidTo = 0;
  Currency Taxable;
  Currency TaxWithheld;
  Currency RemoteAreaAllowance;
  Currency TaxExempt;
  std::string PaymentCode;  // "EMG" marks an emergency payment
  bool operator==(const TCentrelinkRecord&) const = default;
};

struct TBankInterestRecord {
  std::string InstitutionName;
  std::string AccountName;
  std::string AccountNumber;
  std::string ExtraText;
  Currency TotalGrossInterest;
  Currency ShareGrossInterest;
  Currency TotalTFNWithheld;
  Currency ShareTFNWithheld;
  std::string AccountHolders;
  bool operator==(const TBankInterestRecord&) const = default;
};

// An amount of a jointly held investment: the whole and the taxpayer's share of it.
struct TCurrencyPair {
  Currency Total;
  Currency Share;
  bool operator==(const TCurrencyPair&) const = default;
};

struct TManagedFundsRecord {
  std::string InstitutionName;
  std::string FundName;
  std::string AccountNumber;
  TCurrencyPair NonPrimaryProduction;        // 12U
  TCurrencyPair OtherDeductions;             // 12Y
  TCurrencyPair FrankingCredits;             // 12Q
  TCurrencyPair TFNWithheld;                 // 12R
  TCurrencyPair TrusteeTaxPaid;              // 12S
  TCurrencyPair ForeignResidentWithholding;  // 12A
  TCurrencyPair TotalCapitalGains;           // 17H
  TCurrencyPair NetCapitalGains;             // 17A
  TCurrencyPair ForeignSourceIncome;         // 19E
  TCurrencyPair OtherNetForeignIncome;       // 19M
  TCurrencyPair ForeignTaxCredit;            // 19O
  TCurrencyPair NZFrankingCredits;           // 19F
  std::string AccountHolders;
  bool operator==(const TManagedFundsRecord&) const = default;
};

struct TSharesRecord {
  std::string CompanyName;
  std::string InvestorName;
  std::string ReferenceNumber;
  Currency TotalUnfranked;
  Currency ShareUnfranked;
  Currency TotalFranked;
  Currency ShareFranked;
  Currency TotalFrankingCredit;
  Currency ShareFrankingCredit;
  Currency TotalTFNWithheld;
  Currency ShareTFNWithheld;
  std::string AccountHolders;
  bool operator==(const TSharesRecord&) const = default;
};

// The three dates stay texts (day/month name/year).
struct TBabyBonusRecord {
  std::string ChildGivenName;
  std::string ChildOtherNames;
  std::string ChildFamilyName;
  std::string SpouseGivenName;
  std::string SpouseOtherNames;
  std::string SpouseFamilyName;
  std::string BirthCode;
  std::string ChildBirthDate;
  std::string ChildEventDate;
  std::string SpouseBirthDate;
  std::string BaseYear;
  Currency BaseYearIncome;
  Currency BaseYearTax;
  bool operator==(const TBabyBonusRecord&) const = default;
};

// The line grammar the five parsers share.
namespace downloadparsers {
// Leaves out of `records` each one equal in every field to one before it: a row the download
// sent again. Records that differ in any field stay, however much else they share (two
// accounts of one bank, two payments of one kind). `hashOf` gives a hash of fields that equal
// records share (their row's key, HashOfTexts), `nameOf` the name of a record's row; the names
// of the records left out are added to `leftOut`, in order. Linear in the records, and it
// names only those it leaves out.
template <class Record, class HashOf, class NameOf>
void LeaveOutRepeats(std::vector<Record>& records, HashOf hashOf, NameOf nameOf, std::vector<std::string>& leftOut) {
  if (records.size() < 2) return;
  std::size_t places = 4;
  while (places < 2 * records.size()) places <<= 1;
  std::vector<std::size_t> table(places, 0);  // a kept record's place + 1, at its hash (open addressing)
  std::vector<std::size_t> hashes;           // of the kept records, by place
  hashes.reserve(records.size());
  std::size_t kept = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::size_t hash = hashOf(records[i]);
    std::size_t slot = hash & (places - 1);
    bool repeat = false;
    for (; table[slot] != 0 && !repeat; slot = (slot + 1) & (places - 1)) {
      const std::size_t k = table[slot] - 1;
      repeat = hashes[k] == hash && records[k] == records[i];
    }
    if (repeat) {
      leftOut.push_back(nameOf(records[i]));
      continue;
    }
    if (kept != i) records[kept] = std::move(records[i]);
    table[slot] = kept + 1;
    hashes.push_back(hash);
    ++kept;
  }
  records.resize(kept);
}
// A hash of texts, for LeaveOutRepeats.
inline std::size_t HashOfTexts(std::initializer_list<std::string_view> texts) {
  std::size_t hash = 0;
  for (const std::string_view t : texts) hash = hash * 1000003u ^ std::hash<std::string_view>{}(t);
  return hash;
}
// What a source's status says of the rows left out, in at most `room` characters: "The
// download repeated a row; it is written once: " and its name, or the same of several rows.
std::string RepeatedRowsNote(const std::vector<std::string>& leftOut, std::size_t room);

// Lines cut at CR, LF or CR LF; a break at the very end adds no line.
std::vector<std::string> SplitLines(const std::string& text);
// "yyyy/mm/dd" to a serial day number; EConvertError when it is not such a date.
int ReadDownloadDate(const std::string& text);

// The rows of a table (cellsPerRow cells each) by their key, the first cell trimmed: made
// once for a whole download, so that finding every record's row costs the table once and
// each record a look-up, never the table again. The first row of a key is the one found;
// a last row cut short counts when at least `leastCells` of its cells are there.
class RowsByKey {
 public:
  RowsByKey(const StringList* rows, std::size_t cellsPerRow, std::size_t leastCells = 1);
  // The index of the row's first cell.
  std::optional<std::size_t> Find(const std::string& key) const;

 private:
  std::unordered_map<std::string, std::size_t> first_;
};
}  // namespace downloadparsers

// Field of the emergency payment flag that a Centrelink line with payment code "EMG" ticks.
constexpr int EmergencyPaymentField = 2298;

// Compares one Centrelink record with the rows of a payments list.
using TCentrelinkComparer =
    std::function<void(const TCentrelinkRecord& record, const StringList* rows, int& changed, int& missing)>;

class TCentrelinkDownloadParser {
 public:
  explicit TCentrelinkDownloadParser(const std::string& text);
  int Count() const { return static_cast<int>(records_.size()); }
  // A copy of record `index` (from 0); std::out_of_range outside the list.
  void GetRecord(int index, TCentrelinkRecord& record) const;
  // Counts records that differ from the rows (changed) or have no row (missing); an empty
  // comparer selects the default one, which compares a payments list of 5 cells a row.
  void CountDifferences(const StringList* rows, int& changed, const TCentrelinkComparer& comparer,
                        int& missing) const;
  static void DefaultComparer(const TCentrelinkRecord& record, const StringList* rows, int& changed, int& missing);
  const std::string& Text() const { return text_; }

  // The names of the rows the text repeated, left out of the records (LeaveOutRepeats).
  const std::vector<std::string>& Repeats() const { return repeats_; }

 private:
  std::string text_;
  std::vector<TCentrelinkRecord> records_;
  std::vector<std::string> repeats_;
};

class TBankInterestDownloadParser {
 public:
  explicit TBankInterestDownloadParser(const std::string& text);
  int Count() const { return static_cast<int>(records_.size()); }
  void GetRecord(int index, TBankInterestRecord& record) const;
  // Against the gross interest list, 8 cells a row.
  void CountDifferences(const StringList* rows, int& changed, int& missing) const;

  // The names of the rows the text repeated, left out of the records (LeaveOutRepeats).
  const std::vector<std::string>& Repeats() const { return repeats_; }

 private:
  std::string text_;
  std::vector<TBankInterestRecord> records_;
  std::vector<std::string> repeats_;
};

class TManagedFundsDownloadParser {
 public:
  explicit TManagedFundsDownloadParser(const std::string& text);
  int Count() const { return static_cast<int>(records_.size()); }
  void GetRecord(int index, TManagedFundsRecord& record) const;
  // The downloaded distributions (worksheet 1401) against the return's (worksheet 799).
  void CountDifferences(int& changed, int& missing) const;

  // The names of the rows the text repeated, left out of the records (LeaveOutRepeats).
  const std::vector<std::string>& Repeats() const { return repeats_; }

 private:
  std::string text_;
  std::vector<TManagedFundsRecord> records_;
  std::vector<std::string> repeats_;
};

class TSharesDownloadParser {
 public:
  explicit TSharesDownloadParser(const std::string& text);
  int Count() const { return static_cast<int>(records_.size()); }
  void GetRecord(int index, TSharesRecord& record) const;
  // Against the dividends list, 12 cells a row.
  void CountDifferences(const StringList* rows, int& changed, int& missing) const;

  // The names of the rows the text repeated, left out of the records (LeaveOutRepeats).
  const std::vector<std::string>& Repeats() const { return repeats_; }

 private:
  std::string text_;
  std::vector<TSharesRecord> records_;
  std::vector<std::string> repeats_;
};

class TBabyBonusDownloadParser {
 public:
  explicit TBabyBonusDownloadParser(const std::string& text);
  int Count() const { return static_cast<int>(records_.size()); }
  void GetRecord(int index, TBabyBonusRecord& record) const;
  // The first record against row 1 of the child worksheet 18: missing when the worksheet
  // has no rows, when the row holds none of the compared fields or when there is no
  // record; changed (at most once) when a name, date, code, base year or base-year amount
  // differs. The worksheet is only read.
  void CountDifferences(int& changed, int& missing) const;

 private:
  std::string text_;
  std::vector<TBabyBonusRecord> records_;
};

}  // namespace ovix
