/*
 * Downloads a statement and writes it into the return. DownloadMedicareStatement hands
 * RunOnlineStep one callback that fills the request and one that passes the reply to
 * WriteMedicareStatement, then turns the outcome into the next sub-screen. WriteMedicareStatement
 * first reads everything into a ReadStatement in memory and changes fields only after that has
 * succeeded. The stored statement lines also serve the next download: they tell which table rows
 * the earlier statement wrote, so they are replaced only after the new table is built.
 */
#include "prefill/MedicareStatement.h"

#include <exception>
#include <memory>
#include <set>
#include <vector>

#include "checking/SettledReturn.h"
#include "lodgment/ServerCommunication.h"
#include "prefill/HicDataParser.h"
#include "prefill/HicErrorCodes.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/MessageBoxes.h"
#include "store/ServerReplies.h"
#include "store/Utilities.h"

namespace ovix {

namespace medicarestatement_cpp {

constexpr int kExpenseTable = 500;
constexpr int kExpenseColumns = 4;
constexpr int kOffset = 221;
constexpr int kStatementDownloaded = 2010;
constexpr int kStatementLines = 2013;
constexpr int kStatementName = 2023;
constexpr int kStatementId = 2024;
constexpr int kPrintRows = 2025;
constexpr int kStatementReference = 2035;
constexpr int kErrorCode = 2050;
constexpr int kBranchOutcome = 2118;
constexpr int kRequestKind = 1492;
// Print cells a service: the service line, the period line and an empty line of six.
constexpr int kPrintCellsPerService = 18;

constexpr int kExpensesTableSub = 2;
constexpr int kDownloadErrorSub = 22;
constexpr int kCardScreenSub = 23;

// Reply slots of the "HIC" request.
constexpr int kReplyStatement = 3;
constexpr int kReplyReference = 4;
constexpr int kReplyNotice = 22;
constexpr int kReplyError = 23;

// Serves failures while the services are read, such as an unknown record; ParseText shows its own
// box for a text it cannot split.
void ReportUnreadable(const std::exception& e) {
  AppMessageDlg(std::string("Unable to parse HIC import data. Parsing failed with error:\r\n") +
                    ReplyTextForDisplay(e.what()),
                mtWarning, mbsOK);
}

// The statement read into the rows it writes.
struct ReadStatement {
  std::unique_ptr<StringList> lines = std::make_unique<StringList>();
  StringList expenseRows;
  StringList printRows;
  std::string name, id;
  bool anyService = false;
};

// Reads every service of the lines; raises what the reader raises.
void ReadServices(THICDataParser& parser, ReadStatement& s) {
  THicExpenseDetails d;
  std::string name, id;
  long long n = 0;
  for (bool more = parser.FirstExpense(*s.lines, name, id, d); more; more = parser.NextExpense(d)) {
    // Name and id are taken at the first service, because FirstExpense is the only call that fills
    // them.
    if (n == 0) {
      s.anyService = true;
      s.name = name;
      s.id = id;
    }
    const auto row = HicExpenseRow(++n, d);
    s.expenseRows.insert(s.expenseRows.end(), row.begin(), row.end());
    const std::string print[] = {d.PatientName + " " + d.PatientOtherName,
                                 d.ServiceType,
                                 Format("%.2f", {d.Charge.ToExtended()}),
                                 Format("%.2f", {d.BenefitPaid.ToExtended()}),
                                 Format("%.2f", {d.ReceiptsPresented.ToExtended()}),
                                 Format("%.2f", {d.ReceiptsUnpresented.ToExtended()}),
                                 "From " + d.PeriodFrom + " to " + d.PeriodTo};
    s.printRows.insert(s.printRows.end(), std::begin(print), std::end(print));
    // The seven cells just added are padded with empty ones to a full 18, so service n starts at
    // cell 18 * (n - 1): the second at 18.
    s.printRows.resize(static_cast<std::size_t>(n) * kPrintCellsPerService);
  }
}

// The descriptions of the rows the statement now in the return wrote into the table.
std::set<std::string> EarlierStatementKeys() {
  std::set<std::string> keys;
  // Field 2013 must still hold the earlier statement here. Its services are numbered from 1 again,
  // which gives the same descriptions as when their rows were written.
  const StringList* lines = GetFieldLst(kStatementLines);
  if (!lines || lines->empty()) return keys;
  try {
    THICDataParser parser;
    THicExpenseDetails d;
    std::string name, id;
    long long n = 0;
    for (bool more = parser.FirstExpense(*lines, name, id, d); more; more = parser.NextExpense(d))
      keys.insert(Trim(HicExpenseRow(++n, d)[0]));
  } catch (const std::exception&) {
    // Lines that no longer read name no rows: the table keeps what it holds.
  }
  return keys;
}

// The table without the rows of the earlier statement, then the new rows.
std::unique_ptr<StringList> ExpenseTableWith(const StringList& newRows) {
  auto table = std::make_unique<StringList>();
  if (const StringList* old = GetFieldType(kExpenseTable) == dtList ? GetFieldLst(kExpenseTable) : nullptr) {
    const std::set<std::string> earlier = EarlierStatementKeys();
    for (std::size_t at = 0; at < old->size(); at += kExpenseColumns) {
      // Only the description decides: a row of the earlier statement goes even if its amounts were
      // edited, while a row with any other description stays.
      if (earlier.count(Trim((*old)[at]))) continue;
      // The last row may have fewer than four cells; the copy then ends with the list.
      const std::size_t end = std::min(old->size(), at + kExpenseColumns);
      table->insert(table->end(), old->begin() + static_cast<std::ptrdiff_t>(at),
                    old->begin() + static_cast<std::ptrdiff_t>(end));
    }
  }
  table->insert(table->end(), newRows.begin(), newRows.end());
  return table;
}

}  // namespace medicarestatement_cpp

void MedicareDownloadScreen::ShowConnectingText(bool shown) {
  if (shown) {
    ShowProgress(true);
    SetProgress(50);
  } else {
    // The bar is filled but stays visible; DownloadMedicareStatement hides it and sets it back to
    // 0 once the step has returned.
    SetProgress(100);
  }
}

// Accepts exactly one digit after trimming: " 3 " gives 3 and "12" gives -1. "0" gives 0, which
// CanDownloadStatement turns down.
int PrimaryIRNOf(const std::string& text) {
  const std::string t = Trim(text);
  if (t.size() != 1 || t[0] < '0' || t[0] > '9') return -1;
  return t[0] - '0';
}

bool CanDownloadStatement(const std::string& cardNumber, const std::string& irn) {
  const int n = PrimaryIRNOf(irn);
  return !cardNumber.empty() && n >= 1 && n <= 9;
}

bool WriteMedicareStatement(const std::string& statementText, const std::string& reference) {
  using namespace medicarestatement_cpp;
  ReadStatement s;
  THICDataParser parser;
  // ParseText has already told the user of a failure, so no second box is shown.
  if (!parser.ParseText(statementText, *s.lines)) return false;
  try {
    ReadServices(parser, s);
  } catch (const std::exception& e) {
    ReportUnreadable(e);
    return false;
  }

  // Everything read: now the return changes.
  if (!s.lines->empty()) {
    // Built before field 2013 is overwritten below, since the rows to drop are found from the
    // lines stored there.
    auto table = ExpenseTableWith(s.expenseRows);
    if (GetFieldType(kExpenseTable) != dtList) ResetFieldAs(kExpenseTable, dtList);
    SetFieldLst(kExpenseTable, std::move(table));
    ResetFieldAs(kPrintRows, dtList);
    SetFieldLst(kPrintRows, std::make_unique<StringList>(std::move(s.printRows)));
    if (s.anyService) {
      SetFieldStr(kStatementName, s.name);
      SetFieldStr(kStatementId, s.id);
    }
  }
  ResetFieldAs(kStatementLines, dtList);
  // The lines are moved into the field, so s.lines is null from here on and must not be used
  // again.
  SetFieldLst(kStatementLines, std::move(s.lines));
  if (GetFieldType(kStatementDownloaded) != dtCheckBox) ResetFieldAs(kStatementDownloaded, dtCheckBox);
  SetFieldChecked(kStatementDownloaded);
  ClearField(kOffset);
  SetFieldStr(kStatementReference, reference);
  SettleReturnWrittenOutsideScreens();
  return true;
}

MedicareDownloadResult DownloadMedicareStatement(MedicareDownloadScreen& screen, const MedicareCardDetails& card,
                                                 const std::string& password) {
  using namespace medicarestatement_cpp;
  MedicareDownloadResult result;
  // Kept apart from the step's outcome: a request can succeed and still bring a text that does not
  // read.
  bool unreadable = false;

  OnlineStepRequest step;
  step.kind = "HIC";
  step.noticeSlot = kReplyNotice;
  step.errorSlot = kReplyError;
  step.obeyServerNotices = false;
  step.fill = [&](TStrIPRec& r) {
    // Removes the error code of an earlier attempt, which would otherwise outlive a successful
    // download.
    ClearField(kErrorCode);
    r[2] = StripSpaces(card.cardNumber);
    r[3] = password;
    r[4] = card.primaryIRN;
    r[5] = VerificationBirthDateText();
    r[6] = GetFieldStr(2169);
    r[7] = VerificationFamilyName();
    r[8] = card.checkedIRNs;
    r[9] = RequestYear;
    r[10] = "T10";
    SetFieldStr(kRequestKind, "HIC");
  };
  step.onSuccess = [&] {
    VerifiedTFN = ServerReplySlot(lodgment::ReplyTFN);
    if (WriteMedicareStatement(ServerReplySlot(kReplyStatement), ServerReplySlot(kReplyReference)))
      result.downloaded = true;
    else
      unreadable = true;
  };

  const OnlineStepResult r = RunOnlineStep(screen, step);
  screen.ShowProgress(false);
  screen.SetProgress(0);
  switch (r.outcome) {
    case OnlineStepOutcome::Succeeded:
      result.subScreen = kExpensesTableSub;
      break;
    case OnlineStepOutcome::Failed: {
      LastHicErrorCode = r.code;
      // The index always lies within the screen table, as unknown codes get entry 33. Code 9301 is
      // entry 2 and leads to 22; code 6016 is entry 22, whose -1 becomes 23, the card screen.
      LastHicErrorIndex = HicErrorIndex(r.code);
      const int next = HicErrorNextSubScreen[LastHicErrorIndex];
      // The code is stored raised by 100000, so 9301 becomes "109301", and only when the download
      // error screen comes next.
      if (next == kDownloadErrorSub) SetFieldStr(kErrorCode, IntToStr(static_cast<long long>(r.code) + 100000));
      result.subScreen = next < 0 ? kCardScreenSub : next;
      ClearField(1491);
      ClearField(1493);
      break;
    }
    default:
      // Neither a success nor a failure code: subScreen is still 0 and the outcome fields below
      // are not touched.
      return result;
  }
  if (unreadable) {
    // A statement that does not read was not downloaded: the table is filled by hand.
    ClearField(1491);
    ClearField(1493);
  }
  // Field 2118 gets 0 after a download and 3 when the table must be filled by hand, be it for an
  // unreadable statement or for a code such as 6008 that leads to the table. On the way to other
  // screens it is not written.
  if (result.subScreen == kExpensesTableSub) SetFieldInt(kBranchOutcome, result.downloaded ? 0 : 3);
  return result;
}

}  // namespace ovix
