/*
 * Reports how the return's present contents differ from each downloaded text it kept.
 * PrefillUsageRecords takes the kinds in a fixed order, and for most of them Compare parses the
 * kept text again and counts changed and missing records against the return. Record then turns
 * those counts into one delimited text. The counts are worked out afresh on each call, and two
 * counters are shared by the kinds one after another.
 */
#include "prefill/PrefillUsage.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>

#include "prefill/HicDataParser.h"
#include "store/Dates.h"
#include "store/DownloadMarkers.h"
#include "store/DownloadParsers.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/Utilities.h"

namespace ovix {

namespace prefillusage_cpp {

// A downloaded text as the parsers read it: the kept lines, each ended by a line break.
std::string KeptText(int listField) {
  std::string text;
  // A field without a list gives an empty text, which still goes to the parser.
  if (const StringList* lines = GetFieldLst(listField))
    for (const std::string& line : *lines) text += line + "\r\n";
  return text;
}

std::string N(long long n) { return IntToStr(n); }
// A count field as a decimal number: a count of none is "0", not an empty text.
std::string Count(int field) { return N(GetFieldInt(field)); }

// "name|reference|changed|missing|single|joint|unchanged|used|^".
std::string Record(const std::string& name, int referenceField, int changed, int missing, const std::string& single,
                   const std::string& joint, long long count, bool used) {
  // The unchanged number is what remains: a count of 5 with 1 changed and 2 missing gives 2. It
  // holds only while the count field and the kept text describe the same records.
  return name + "|" + FieldAsText(referenceField) + "|" + N(changed) + "|" + N(missing) + "|" + single + "|" + joint +
         "|" + N(count - changed - missing) + "|" + (used ? "1" : "0") + "|^";
}

// Runs a comparison; a kept download that no longer reads gives no record.
bool Compare(const std::function<void(int&, int&)>& compare, int& changed, int& missing) {
  // The caller reuses the same two counters for the next kind, so they must start from zero here.
  changed = missing = 0;
  try {
    compare(changed, missing);
    return true;
  } catch (const std::exception&) {
    // The counters may hold a partial count at this point, so callers use them only after true.
    return false;
  }
}

// The other income table's rows: the key cut to 36 characters, the "O" category, the
// taxable amount in whole dollars. The table's rows are found by key once per comparison
// (the comparer is called for each record with the same rows).
class OtherIncomeComparer {
 public:
  void operator()(const TCentrelinkRecord& r, const StringList* rows, int& changed, int& missing) {
    // The index is rebuilt only when the list's address changes, so edits to the same list go
    // unnoticed; hence one comparer for each comparison.
    if (!byKey_ || indexed_ != rows) {
      byKey_ = std::make_shared<const downloadparsers::RowsByKey>(rows, 5);
      indexed_ = rows;
    }
    const std::optional<std::size_t> k = rows ? byKey_->Find(OtherIncomeRowKey(r)) : std::nullopt;
    if (!k) {
      ++missing;
      return;
    }
    // Find gives the position of the key cell: for a key at cell 5, the category is cell 6 and the
    // amount cell 7, which must exist before either is read.
    if (*k + 2 < rows->size() &&
        (Trim((*rows)[*k + 1]) != "O" || Trim((*rows)[*k + 2]) != IntToStr(r.Taxable.WholeUnits())))
      ++changed;
  }

 private:
  const StringList* indexed_ = nullptr;
  // Shared ownership keeps the comparer copyable, and copies made after the index is built use it
  // too.
  std::shared_ptr<const downloadparsers::RowsByKey> byKey_;
};

}  // namespace prefillusage_cpp

std::string OtherIncomeRowKey(const TCentrelinkRecord& record) {
  // The cut comes last, so a payment type of 20 characters plus " from " takes 26 and leaves 10
  // for the dates. The text must match the key cell of the written row, or the record counts as
  // missing.
  return (record.PaymentType + " from " + dates::DateToStr(record.PaidFrom) + " to " + dates::DateToStr(record.PaidTo))
      .substr(0, 36);
}

TCentrelinkComparer OtherIncomeRowComparer() { return prefillusage_cpp::OtherIncomeComparer(); }

std::string PrefillUsageRecords() {
  using namespace prefillusage_cpp;
  std::string out;
  int changed = 0, missing = 0;

  if (MedicareStatementDownloaded()) {
    const StringList* lines = GetFieldLst(2013);
    const bool read = lines && Compare(
                                   [&](int& c, int& m) {
                                     THICDataParser parser;
                                     CountHicDifferences(parser, *lines, GetFieldLst(500), c, m);
                                   },
                                   changed, missing);
    if (read) {
      out += "HIC|" + FieldAsText(2035) + "|" + N(changed) + "|" + N(missing);
      // This record has its own layout, with the missing count six times in all: 1 changed and 2
      // missing end it with "|1|2|2|2|2|2|2|^".
      for (int i = 0; i < 5; ++i) out += "|" + N(missing);
      out += "|^";
    }
  }

  if (CentrelinkDataDownloaded()) {
    struct Kind {
      const char* name;
      int marker, countField, dataField, rowsField;
      bool otherIncome;
    };
    static constexpr Kind kinds[] = {{"CL5", 2027, 2291, 2029, 401, false},
                                     {"CL6", 2028, 2292, 2030, 402, false},
                                     {"CL22", 2277, 2293, 2278, 847, true}};
    for (const Kind& k : kinds) {
      if (GetFieldStr(k.marker) != "true") continue;
      const bool read = Compare(
          [&](int& c, int& m) {
            // Parsing inside the comparison lets Compare catch a text that fails to read.
            const TCentrelinkDownloadParser parser(KeptText(k.dataField));
            parser.CountDifferences(GetFieldLst(k.rowsField), c,
                                    k.otherIncome ? OtherIncomeRowComparer() : nullptr, m);
          },
          changed, missing);
      const long long count = GetFieldInt(k.countField);
      // Used is "0" when every record is missing, as with 3 of 3, and also for a count of 0;
      // changed records still count as used.
      if (read) out += Record(k.name, 2238, changed, missing, "0", "0", count, count != missing);
    }
  }

  // This line comes ready made and goes through neither Compare nor Record.
  if (CcrDataDownloaded()) out += CctrTransferLine();

  if (BankInterestDownloadTimed() &&
      Compare([](int& c, int& m) { TBankInterestDownloadParser(KeptText(2144)).CountDifferences(GetFieldLst(409), c, m); },
              changed, missing)) {
    const long long count = GetFieldInt(2284);
    out += Record("BI", 2240, changed, missing, Count(2283), Count(2282), count, count != missing);
  }
  if (ManagedFundsDownloadTimed() &&
      Compare([](int& c, int& m) { TManagedFundsDownloadParser(KeptText(2149)).CountDifferences(c, m); }, changed,
              missing)) {
    const long long count = GetFieldInt(2287);
    out += Record("MFD", 2242, changed, missing, Count(2286), Count(2285), count, count != missing);
  }
  if (SharesDownloadTimed() &&
      Compare([](int& c, int& m) { TSharesDownloadParser(KeptText(2195)).CountDifferences(GetFieldLst(508), c, m); },
              changed, missing)) {
    const long long count = GetFieldInt(2290);
    out += Record("SD", 2241, changed, missing, Count(2289), Count(2288), count, count != missing);
  }
  if (BabyBonusDownloadTimed() &&
      Compare([](int& c, int& m) { TBabyBonusDownloadParser(KeptText(2226)).CountDifferences(c, m); }, changed,
              missing)) {
    // The claim counts as a single record, so one missing makes it unused.
    out += Record("BB", 2243, changed, missing, "0", "0", 1, missing != 1);
  }
  return out;
}

}  // namespace ovix
