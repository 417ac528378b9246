/*
 * Reads a statement in two passes. ParseText cuts the raw text into records by their field counts
 * and rebuilds each as a line; FirstExpense and NextExpense then walk those lines through
 * ReadExpenses, stopping at each service. Both passes share the text, the position and the three
 * record objects, so one parser can follow only one reading at a time. CountHicDifferences runs
 * the second pass to compare the services with table rows built the same way by HicExpenseRow.
 */
#include "prefill/HicDataParser.h"

#include "store/DownloadParsers.h"
#include "store/Format.h"
#include "store/MessageBoxes.h"
#include "store/ServerReplies.h"
#include "store/Identifiers.h"

namespace ovix {

namespace hicdataparser_cpp {

// Error messages quote at most this much of the offending text.
constexpr std::size_t QuotedLimit = 1000;

std::string Quoted(const std::string& text) {
  if (text.size() <= QuotedLimit) return text;
  return text.substr(0, QuotedLimit) + "...";
}

std::string DotsToSlashes(std::string s) {
  for (char& c : s)
    if (c == '.') c = '/';
  return s;
}

// Every field, the last included, gets its bar, because ParseLine reads the line back with
// ReadField. Fields "1", "77" and "Smith" give "1|77|Smith|".
std::string LineOf(const THicRecord& r) {
  std::string line = r.Fields.empty() ? std::string() : r.Fields[0];
  line += '|';
  for (std::size_t i = 1; i < r.Fields.size(); ++i) line += r.Fields[i] + "|";
  return line;
}

}  // namespace hicdataparser_cpp

THICDataParser::THICDataParser() {
  for (THicRecord* r : {static_cast<THicRecord*>(&record1_), static_cast<THicRecord*>(&record2_),
                        static_cast<THicRecord*>(&record3_)})
    r->Fields.assign(static_cast<std::size_t>(r->FieldCount()), std::string());
}

// Takes the text up to the next bar and moves past that bar: in "1|77|Smith|", position 2 gives
// "77" and moves to 5. Text with no bar after it raises an exception, even at the very end.
std::string THICDataParser::ReadField() {
  const std::size_t bar = text_.find('|', position_);
  if (bar == std::string::npos)
    throw EHicException("Unexpected end of data: " + hicdataparser_cpp::Quoted(text_.substr(position_)));
  std::string field = text_.substr(position_, bar - position_);
  position_ = bar + 1;
  return field;
}

// The caller has already read the type, so it is filled in from the class and one field fewer than
// FieldCount is read: five for a service.
void THICDataParser::ReadRecord(THicRecord& record) {
  record.Fields.assign(static_cast<std::size_t>(record.FieldCount()), std::string());
  record.Fields[0] = record.RecordType();
  for (int i = 1; i < record.FieldCount(); ++i) record.Fields[static_cast<std::size_t>(i)] = ReadField();
}

bool THICDataParser::ParseText(const std::string& text, StringList& lines) {
  text_ = text;
  position_ = 0;
  lines.clear();
  try {
    // Nothing but the field count separates records, so a record with a field too many has that
    // field read as the next record's type.
    while (position_ < text_.size()) {
      const std::string type = ReadField();
      THicRecord* record = type == "1" ? static_cast<THicRecord*>(&record1_)
                           : type == "2" ? static_cast<THicRecord*>(&record2_)
                           : type == "3" ? static_cast<THicRecord*>(&record3_)
                                         : nullptr;
      if (!record) throw EHicException("Invalid record type: " + hicdataparser_cpp::Quoted(type));
      ReadRecord(*record);
      lines.push_back(hicdataparser_cpp::LineOf(*record));
    }
  } catch (const std::exception& e) {
    AppMessageDlg(std::string("Unable to parse HIC import data. Parsing failed with error:\r\n") +
                      ReplyTextForDisplay(e.what()),
                  mtWarning, mbsOK);
    return false;
  }
  return true;
}

void THICDataParser::ParseLine(const std::string& line, THicRecord& record) {
  text_ = line;
  position_ = 0;
  // The whole first field must equal the type; otherwise the record keeps the fields of the line
  // read before.
  if (ReadField() != record.RecordType()) return;
  record.Fields.assign(static_cast<std::size_t>(record.FieldCount()), std::string());
  record.Fields[0] = record.RecordType();
  for (int i = 1; i < record.FieldCount(); ++i) record.Fields[static_cast<std::size_t>(i)] = ReadField();
  // A line holds exactly one record, so nothing may follow its last field, whereas in ParseText
  // the next record starts there.
  if (position_ < text_.size())
    throw EHicException("Too many fields in string:\r\n" + hicdataparser_cpp::Quoted(line));
}

bool THICDataParser::FirstExpense(const StringList& lines, std::string& statementName, std::string& statementId,
                                  THicExpenseDetails& details) {
  lines_ = &lines;
  lineIndex_ = 0;
  statementName_ = &statementName;
  statementId_ = &statementId;
  const bool found = ReadExpenses(details);
  // The caller's strings are written only during this call. With the pointers dropped, a statement
  // record met by NextExpense goes into the ignored strings, not into variables that may be gone.
  statementName_ = nullptr;
  statementId_ = nullptr;
  return found;
}

bool THICDataParser::NextExpense(THicExpenseDetails& details) { return ReadExpenses(details); }

bool THICDataParser::ReadExpenses(THicExpenseDetails& details) {
  if (!lines_) return false;
  std::string& statementName = statementName_ ? *statementName_ : ignoredName_;
  std::string& statementId = statementId_ ? *statementId_ : ignoredId_;
  while (lineIndex_ < lines_->size()) {
    if (lineIndex_ >= lines_->size()) throw EHicException("Attempt to read past end of records");
    // The index moves on before the line is parsed, so the next call resumes after this line even
    // if parsing it raised an exception.
    const std::string line = (*lines_)[lineIndex_++];
    const char kind = line.empty() ? '\0' : line[0];
    if (kind == '1') {
      ParseLine(line, record1_);
      statementName = record1_.Fields[2];
      statementId = record1_.Fields[1];
    } else if (kind == '2') {
      ParseLine(line, record2_);
      details.PatientName = record2_.Fields[2];
      details.PatientOtherName = record2_.Fields[3];
      details.PeriodFrom = hicdataparser_cpp::DotsToSlashes(record2_.Fields[5]);
      details.PeriodTo = hicdataparser_cpp::DotsToSlashes(record2_.Fields[6]);
    } else if (kind == '3') {
      ParseLine(line, record3_);
      details.ServiceType = record3_.Fields[1];
      details.Charge = StrToCurr(record3_.Fields[2]);
      details.BenefitPaid = StrToCurr(record3_.Fields[3]);
      // The net amount is worked out, not read: a charge of 100 with a benefit of 60 gives 40.
      details.NetAmount = details.Charge - details.BenefitPaid;
      details.ReceiptsPresented = StrToCurr(record3_.Fields[4]);
      details.ReceiptsUnpresented = StrToCurr(record3_.Fields[5]);
      return true;
    } else {
      throw EHicException("Invalid HIC record: " + hicdataparser_cpp::Quoted(line));
    }
  }
  return false;
}

// The number keeps two otherwise equal services apart, as in "1 - Medicare - Ann - Dental". Stored
// rows are found again by building this text anew, so a change of wording would lose the match
// with rows already in a return.
std::array<std::string, 4> HicExpenseRow(long long n, const THicExpenseDetails& d) {
  return {Format("%d - Medicare - ", {n}) + d.PatientName + " - " + d.ServiceType,
          Format("%.0f", {d.Charge.ToExtended()}), Format("%.0f", {d.BenefitPaid.ToExtended()}),
          Format("%.0f", {d.NetAmount.ToExtended()})};
}

void CountHicDifferences(THICDataParser& parser, const StringList& lines, const StringList* rows, int& changedCount,
                         int& missingCount) {
  changedCount = 0;
  missingCount = 0;
  // A row needs its key and one more cell; the rest of a row cut short reads as empty.
  const downloadparsers::RowsByKey byKey(rows, 4, 2);
  auto cell = [&](std::size_t i) { return i < rows->size() ? Trim((*rows)[i]) : std::string(); };
  std::string name, id;
  THicExpenseDetails d;
  long long n = 0;
  for (bool more = parser.FirstExpense(lines, name, id, d); more; more = parser.NextExpense(d)) {
    // The number rises for a service without a row too, which keeps the later keys equal to those
    // the download wrote.
    const std::array<std::string, 4> row = HicExpenseRow(++n, d);
    const std::optional<std::size_t> k = byKey.Find(Trim(row[0]));
    if (!k) {
      ++missingCount;
      continue;
    }
    // Cell 0 is the key that has just matched. The break counts a row once, even when its charge
    // and its net amount both differ.
    for (std::size_t a = 1; a < row.size(); ++a)
      if (cell(*k + a) != Trim(row[a])) {
        ++changedCount;
        break;
      }
  }
}

}  // namespace ovix
