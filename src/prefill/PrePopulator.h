#pragma once
// Writing downloaded pre-fill data into the return. Each source's text is parsed whole and
// every record checked before anything is written; then the rows an earlier download put
// into the return (a "Y" in a table's Downloaded cell, a link number in field 725 of a
// managed fund statement) are replaced by the new ones, the counts are kept and the totals
// that depend on the table are worked out again. A text that does not parse, or a record
// that cannot be written, raises before the return is touched.
//
// The status of each source in a download reply is kept in four fields per source (result
// code, date of the data, status text, and the flag that says the data is newer than what
// the return holds); the download screen writes only the sources whose flag is set.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "store/DownloadParsers.h"
#include "store/FieldStore.h"

namespace ovix {

// The names of the rows a download's text repeated, written once (downloadparsers::LeaveOutRepeats).
using TRepeatedRows = std::vector<std::string>;

// Appends one payment's cells to a table of payments.
using TCentrelinkRowWriter = std::function<void(StringList& list, const TCentrelinkRecord& record)>;

// The four status fields of a pre-fill source.
struct TPrefillSource {
  const char* code;  // "CL", "BI", "MFD", "SD", "CCR", "BB"
  int resultField;
  int dateField;
  int textField;
  int flagField;
};
// In the order of the table of sources; SourceByCode gives nullptr for an unknown code.
const std::array<TPrefillSource, 6>& PrefillSources();
const TPrefillSource* SourceByCode(const std::string& code);

// The date a source's status carries when it has none: earlier than any real download.
inline constexpr const char* NoDownloadDateText = "15/12/1069";
// The message of a source without data.
inline constexpr const char* NoDataAvailableMessage = "No data available - Please manually enter your data";

// What the status of one source comes to, worked out without writing anything.
struct TSourceStatus {
  std::string resultCode;
  std::string statusText;
  bool newData = false;     // the flag field is to be checked
  bool storeDate = false;   // the date field takes dateText
  std::string dateText;
};

class TPrePopulator {
 public:
  // Each writes a row the text repeated once and gives its name.
  // The gross interest table (8 cells a row) and the dividends table (12 cells a row).
  static TRepeatedRows PopulateBankInterest(int listField, const std::string& text);
  static TRepeatedRows PopulateShares(int listField, const std::string& text);
  // Worksheets 1401 (the downloaded distributions) and 799 (the return's statements).
  static TRepeatedRows PopulateManagedFunds(const std::string& text);
  // A table of payments of `rowWidth` cells a row; an empty writer selects WriteCentrelinkRow.
  static TRepeatedRows PopulateCentrelink(int listField, int rowWidth, const TCentrelinkRowWriter& writer,
                                          const std::string& text);
  // The baby bonus claim (row 1 of the child worksheet 18) from the first record.
  static void PopulateBabyBonus(int listField, const std::string& text);
  // Records a source's status: "result code|message|date".
  static void SourceFieldNumbers(const std::string& status, const std::string& sourceCode);
  // The status logic: `rest` is "message|date".
  static void DownloadStatusText(int dateField, int textField, int flagField, const std::string& sourceCode,
                                 const std::string& rest, const std::string& resultCode);
  // The same without writing: what SourceFieldNumbers would record, given the date the
  // return holds for the source. EConvertError when the date of a successful status is
  // not a date.
  static TSourceStatus WorkOutStatus(const std::string& status, const std::string& sourceCode,
                                     const std::string& storedDateText);
  // Description (payment, dates), taxable and tax withheld in whole dollars, "Y", "0".
  static void WriteCentrelinkRow(StringList& list, const TCentrelinkRecord& record);
  // Parses the text and checks every record as the populate operation of the source
  // would, writing nothing (the Centrelink parser's emergency payment flag aside).
  static void CheckBankInterest(const std::string& text);
  static void CheckShares(const std::string& text);
  static void CheckManagedFunds(const std::string& text);
  static void CheckCentrelink(const std::string& text);
  static void CheckBabyBonus(const std::string& text);
};

// The number of holders of a downloaded account as a whole number; EConvertError naming
// the account when it is not one.
int AccountHolderCount(const std::string& holders, const std::string& account);

}  // namespace ovix
