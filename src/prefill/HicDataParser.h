#pragma once
// The Medicare financial tax statement of the "HIC" download: one text of "|"-ended
// fields, split into one line per record (statement, patient, service) and then read
// service by service.
#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "store/Currency.h"
#include "store/FieldStore.h"

namespace ovix {

class EHicException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One record: element 0 the type, then the record's further fields.
class THicRecord {
 public:
  virtual ~THicRecord() = default;
  virtual int FieldCount() const = 0;
  virtual std::string RecordType() const = 0;
  std::vector<std::string> Fields;
};
class THicRecord1 final : public THicRecord {  // statement: id, name
 public:
  int FieldCount() const override { return 3; }
  std::string RecordType() const override { return "1"; }
};
class THicRecord2 final : public THicRecord {  // patient
 public:
  int FieldCount() const override { return 9; }
  std::string RecordType() const override { return "2"; }
};
class THicRecord3 final : public THicRecord {  // service
 public:
  int FieldCount() const override { return 6; }
  std::string RecordType() const override { return "3"; }
};

// One service with the patient it belongs to. The reader overwrites only the fields of the
// records it reads, so patient fields carry over to every later service.
struct THicExpenseDetails {
  std::string PatientName;
  std::string ServiceType;
  Currency Charge;
  Currency BenefitPaid;
  Currency NetAmount;
  std::string PatientOtherName;
  Currency ReceiptsPresented;
  Currency ReceiptsUnpresented;
  std::string PeriodFrom;
  std::string PeriodTo;
};

class THICDataParser {
 public:
  THICDataParser();
  THICDataParser(const THICDataParser&) = delete;
  THICDataParser& operator=(const THICDataParser&) = delete;

  // Splits the statement into lines (emptied first). False after a failure, which has been
  // reported in a warning box; the lines read before it stay.
  bool ParseText(const std::string& text, StringList& lines);
  // Reads from the first line up to and including the first service. The lines must
  // outlive the reading.
  bool FirstExpense(const StringList& lines, std::string& statementName, std::string& statementId,
                    THicExpenseDetails& details);
  // Reads on to the next service; false at the end of the lines.
  bool NextExpense(THicExpenseDetails& details);

 private:
  std::string ReadField();
  void ReadRecord(THicRecord& record);
  void ParseLine(const std::string& line, THicRecord& record);
  bool ReadExpenses(THicExpenseDetails& details);

  std::string text_;
  std::size_t position_ = 0;
  THicRecord1 record1_;
  THicRecord2 record2_;
  THicRecord3 record3_;
  const StringList* lines_ = nullptr;
  std::size_t lineIndex_ = 0;
  std::string* statementName_ = nullptr;
  std::string* statementId_ = nullptr;
  std::string ignoredName_, ignoredId_;
};

// The medical expenses table row (description, gross, refundable and net amount) of the
// n-th service (n from 1) as a download writes it: its description is the row's key.
std::array<std::string, 4> HicExpenseRow(long long n, const THicExpenseDetails& details);

// Compares the statement's services with the medical expense rows (four cells a row):
// a service whose row differs counts as changed, one without a row as missing.
void CountHicDifferences(THICDataParser& parser, const StringList& lines, const StringList* rows, int& changedCount,
                         int& missingCount);

}  // namespace ovix
