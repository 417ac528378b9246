/*
 * Turns the text of a pre-fill download into table rows, worksheet rows, counts and status fields
 * of the open return. The account sources first run ParseAll and HolderCounts, where a bad record
 * raises, and only then drop the rows of an earlier download, append the new ones and set the
 * counts. The Check methods run just that reading half and discard the result. Statuses take a
 * separate path: SplitAtBar cuts the reply, WorkOut decides without writing, and Record stores the
 * decision in the fields listed by PrefillSources. Worksheet rows pass through shared working
 * fields, so load, field writes and save of one row must finish before the next row is loaded.
 */
#include "prefill/PrePopulator.h"

#include <cmath>
#include <memory>

#include "calc/BBCalc.h"
#include "lodgment/ServerCommunication.h"
#include "store/Currency.h"
#include "store/Dates.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/ManagedFundRows.h"
#include "store/OpenReturnState.h"
#include "store/ReturnTotals.h"
#include "store/ReviewList.h"
#include "store/ServerReplies.h"
#include "store/Utilities.h"
#include "store/Worksheets.h"

namespace ovix {

namespace prepopulator_cpp {

constexpr int DownloadedDistributions = 1401;
constexpr int DownloadedDistributionsField = WorksheetFieldBase + DownloadedDistributions;
constexpr int DistributionRowsField = 2156;
constexpr int LinkNumberField = 725;
constexpr int BabyBonusChildren = 18;
constexpr int ClaimKindField = 1494;
constexpr int BabyBonusPrefilledField = 2279;

std::string Money(Currency c) { return FormatFloat("0.00", c.ToExtended()); }
std::string WholeDollars(Currency c) { return IntToStr(c.WholeUnits()); }

// The list of a table field, made and attached when the field has none.
StringList& TableOf(int listField) { return ListFieldStrings(listField); }

// Deletes the rows whose Downloaded cell (from 0) says "Y" in any letter case, from the
// last row up.
void RemoveDownloadedRows(StringList& list, int cellsPerRow, int downloadedCell) {
  // Going down matters: deleting a row shifts those after it, which have been visited already, so
  // the indexes still to come stay right. The row width divides here, so it must not be 0;
  // PopulateCentrelink tests for that before it calls.
  for (int r = static_cast<int>(list.size()) / cellsPerRow; r >= 0; --r) {
    if (UpperCase(GetListCell(&list, downloadedCell, r, cellsPerRow)) == "Y") DeleteListRow(&list, cellsPerRow, r);
  }
}

// The records of a text; `repeats` (when given) gets the names of the rows it repeated.
template <class Parser, class Record>
std::vector<Record> ParseAll(const std::string& text, TRepeatedRows* repeats = nullptr) {
  // The constructor does the parsing, so a text that cannot be read raises here, before a caller
  // has touched the return.
  const Parser parser(text);
  std::vector<Record> records(static_cast<std::size_t>(parser.Count()));
  for (int i = 0; i < parser.Count(); ++i) parser.GetRecord(i, records[static_cast<std::size_t>(i)]);
  if (repeats) *repeats = parser.Repeats();
  return records;
}

// The holder counts of the records, all read before anything is written.
template <class Record, class Name>
std::vector<int> HolderCounts(const std::vector<Record>& records, Name name) {
  // Entry i belongs to record i; the populate loops index both lists together. AccountHolderCount
  // raises on a bad count, and that exception is all the Check methods want from this call.
  std::vector<int> counts;
  counts.reserve(records.size());
  for (const Record& r : records) counts.push_back(AccountHolderCount(r.AccountHolders, name(r)));
  return counts;
}

std::string BankAccountName(const TBankInterestRecord& r) { return r.InstitutionName + " " + r.AccountNumber; }
std::string HoldingName(const TSharesRecord& r) { return r.CompanyName + " " + r.ReferenceNumber; }
std::string FundAccountName(const TManagedFundsRecord& r) {
  return Trim(r.InstitutionName) + " " + Trim(r.AccountNumber);
}

// The type goes in before the value: dtCurrencyCnt for an amount that keeps its cents, dtCurrency
// for one in whole dollars.
void SetAmount(int field, Extended value, bool cents) {
  SetFieldType(field, cents ? dtCurrencyCnt : dtCurrency);
  SetFieldVal(field, value);
}

// One distribution into the working fields, with its number of account holders;
// `floorWholeDollars` for the return's row.
void WriteDistribution(const TManagedFundsRecord& r, int link, int holders, bool floorWholeDollars) {
  // Writes into whichever worksheet row is loaded, so the caller must load the row first and save
  // it afterwards. With the floor asked for, a NonPrimaryProduction share of 123.90 goes into 711
  // as 123, while a FrankingCredits share of 45.67 stays 45.67 in 713.
  struct Pair {
    const TCurrencyPair TManagedFundsRecord::*pair;
    int shareField;
    int totalField;
    bool wholeDollars;
  };
  // One line per amount: the record's member, the field of the taxpayer's share, the field of the
  // account's total, and whether the return takes it in whole dollars. A new amount needs only a
  // new line here.
  static constexpr Pair pairs[] = {
      {&TManagedFundsRecord::NonPrimaryProduction, 711, 726, true},
      {&TManagedFundsRecord::OtherDeductions, 712, 727, true},
      {&TManagedFundsRecord::FrankingCredits, 713, 728, false},
      {&TManagedFundsRecord::TFNWithheld, 714, 729, false},
      {&TManagedFundsRecord::TrusteeTaxPaid, 715, 730, false},
      {&TManagedFundsRecord::ForeignResidentWithholding, 716, 731, false},
      {&TManagedFundsRecord::NetCapitalGains, 717, 732, true},
      {&TManagedFundsRecord::TotalCapitalGains, 718, 733, true},
      {&TManagedFundsRecord::ForeignSourceIncome, 719, 734, true},
      {&TManagedFundsRecord::OtherNetForeignIncome, 720, 735, true},
      {&TManagedFundsRecord::ForeignTaxCredit, 721, 736, false},
      {&TManagedFundsRecord::NZFrankingCredits, 722, 737, true},
  };
  SetFieldStr(710, "(Downloaded) " + FundAccountName(r));
  for (const Pair& p : pairs) {
    const TCurrencyPair& amounts = r.*(p.pair);
    // Both conditions are needed: the downloaded copy in worksheet 1401 keeps cents even for the
    // amounts the return states in whole dollars. The floor goes towards the lower number, so
    // -10.50 becomes -11.
    const bool floor = floorWholeDollars && p.wholeDollars;
    auto value = [floor](Currency c) { return floor ? std::floor(c.ToExtended()) : c.ToExtended(); };
    SetAmount(p.shareField, value(amounts.Share), !floor);
    SetAmount(p.totalField, value(amounts.Total), !floor);
  }
  SetFieldStr(723, Trim(r.InstitutionName));
  SetFieldStr(724, Trim(r.AccountNumber));
  SetFieldType(LinkNumberField, dtNumeric);
  // The link marks the row as downloaded and ties a statement to its copy in worksheet 1401.
  // PopulateManagedFunds finds the statements to replace by it.
  SetFieldInt(LinkNumberField, link);
  // A number, as the statement's box keeps it.
  SetFieldType(738, dtNumeric);
  SetFieldInt(738, holders);
  SetFieldStr(739, FundAccountName(r));
  SetFieldStr(740, Trim(r.FundName));
}

// The count field of a payments table; 0 for a table without one.
int CentrelinkCountField(int listField) {
  switch (listField) {
    case 401: return 2291;
    case 402: return 2292;
    case 847: return 2293;
    // 0 tells PopulateCentrelink to leave the count out.
    default: return 0;
  }
}

void SetCount(int field, long long value) {
  SetFieldType(field, dtNumeric);
  SetFieldInt(field, value);
}

std::string NotTakenPlaceStatus(const std::string& resultCode) {
  return "Download failed - Code " + resultCode + " - Please try again. Call the IT Help Desk on " + HelpDeskPhone() +
         " if the problem persists.";
}

// Splits at the first "|": the text before it and after it (empty without one).
std::pair<std::string, std::string> SplitAtBar(const std::string& text) {
  // Only the first bar splits, so a full status takes two passes: "0|Ready|10/07/2010" gives "0"
  // and "Ready|10/07/2010", and WorkOut then cuts the remainder into message and date.
  const auto bar = text.find('|');
  if (bar == std::string::npos) return {text, std::string()};
  return {text.substr(0, bar), text.substr(bar + 1)};
}

// Decides from its arguments alone and writes nothing, which lets the check before a download and
// the recording itself share the same rules. `storedDateText` is the date the return holds for
// this source, blank before the first download.
TSourceStatus WorkOut(const std::string& code, const std::string& rest, const std::string& resultCode,
                      const std::string& storedDateText) {
  TSourceStatus s;
  s.resultCode = resultCode;
  auto [message, dateText] = SplitAtBar(rest);
  // Both texts mean that no date came. The early replacement date still converts, so a successful
  // status without data does not raise below, and it compares as older than a real stored date.
  if (dateText == "No Date" || dateText == "12:00:00 AM") dateText = NoDownloadDateText;
  // This wording survives only for a failed result; with result "0" each branch below replaces it.
  s.statusText = Trim(message).empty() ? NotTakenPlaceStatus(resultCode) : ReplyTextForDisplay(message);
  // A failure leaves both flags false and the date text empty, so Record keeps the date already
  // stored and a later successful download is still compared with it.
  if (resultCode != "0") return s;
  const auto moment = dates::TryStrToDateTime(dateText);
  if (!moment) throw EConvertError("'" + dateText.substr(0, 40) + "' is not a valid date and time");
  if (Trim(storedDateText).empty()) {
    s.statusText = "Data downloaded.";
    if (code == "CL") s.statusText += " View by clicking the Preview or Print button.";
    else if (code == "BB") s.statusText += " Not available for preview or print.";
    s.newData = s.storeDate = true;
  } else if (const auto stored = dates::TryStrToDateTime(storedDateText); !stored || *moment > *stored) {
    // A stored date that no longer reads is taken as older than any download.
    s.statusText = "Updated data downloaded.";
    if (code == "CL")
      s.statusText += " View by clicking the Preview or Print button. Review your data and delete any duplicated records.";
    else if (code == "CCR")
      s.statusText += " Review your data.";
    else
      s.statusText += " Review your data and delete any duplicated records.";
    s.newData = s.storeDate = true;
  } else {
    // The comparison is strict: a download dated 10/07/2010 against a stored 10/07/2010 lands
    // here, leaves the flag off, and the rows already in the return are not written again.
    s.statusText = "No updated data available.";
  }
  s.dateText = dateText;
  return s;
}

// A result field of 0 means the caller has stored the code itself. The flag is written in both
// directions, so one left checked by an earlier download does not cause old data to be written
// again.
void Record(int resultField, int dateField, int textField, int flagField, const TSourceStatus& s) {
  if (resultField) SetFieldStr(resultField, s.resultCode);
  SetFieldCheckState(flagField, s.newData);
  if (s.storeDate) SetFieldStr(dateField, s.dateText);
  SetFieldStr(textField, s.statusText);
}

// The first record of a baby bonus download; a text without one (no details came) says so.
TBabyBonusRecord FirstBabyBonusRecord(const std::string& text) {
  const TBabyBonusDownloadParser parser(text);
  // Raised before PopulateBabyBonus writes anything. Callers that accept a reply without details
  // must test for an empty text first.
  if (parser.Count() == 0) throw EBabyBonusParseException("The download holds no baby bonus details.");
  TBabyBonusRecord first;
  parser.GetRecord(0, first);
  return first;
}

}  // namespace prepopulator_cpp

// Columns are code, result, date, text and flag field. The array is static, so pointers handed out
// by SourceByCode stay valid.
const std::array<TPrefillSource, 6>& PrefillSources() {
  static const std::array<TPrefillSource, 6> sources = {{
      {"CL", 2200, 2218, 2201, 2229},
      {"BI", 2202, 2219, 2203, 2230},
      {"MFD", 2204, 2220, 2205, 2231},
      {"SD", 2206, 2221, 2207, 2232},
      {"CCR", 2208, 2222, 2209, 2233},
      {"BB", 2210, 2223, 2211, 2234},
  }};
  return sources;
}

const TPrefillSource* SourceByCode(const std::string& code) {
  for (const auto& s : PrefillSources())
    if (code == s.code) return &s;
  return nullptr;
}

// Spaces around the number are accepted, so " 2 " gives 2. Zero passes and a negative number is
// refused; the upper bound is the largest 32-bit int, so the cast below cannot change the value.
int AccountHolderCount(const std::string& holders, const std::string& account) {
  long long n = 0;
  if (!TryStrToInt(Trim(holders), n) || n < 0 || n > 0x7FFFFFFF)
    throw EConvertError("The number of account holders of \"" + Trim(account) + "\" is \"" + Trim(holders) +
                        "\", not a whole number.");
  return static_cast<int>(n);
}

// ---- Checks ----

void TPrePopulator::CheckBankInterest(const std::string& text) {
  using namespace prepopulator_cpp;
  HolderCounts(ParseAll<TBankInterestDownloadParser, TBankInterestRecord>(text), BankAccountName);
}

void TPrePopulator::CheckShares(const std::string& text) {
  using namespace prepopulator_cpp;
  HolderCounts(ParseAll<TSharesDownloadParser, TSharesRecord>(text), HoldingName);
}

void TPrePopulator::CheckManagedFunds(const std::string& text) {
  using namespace prepopulator_cpp;
  HolderCounts(ParseAll<TManagedFundsDownloadParser, TManagedFundsRecord>(text), FundAccountName);
}

// Constructing the parser is the whole check: the Centrelink rows carry no holder count to verify.
void TPrePopulator::CheckCentrelink(const std::string& text) { TCentrelinkDownloadParser parser(text); }

void TPrePopulator::CheckBabyBonus(const std::string& text) { prepopulator_cpp::FirstBabyBonusRecord(text); }

// ---- Tables ----

TRepeatedRows TPrePopulator::PopulateBankInterest(int listField, const std::string& text) {
  using namespace prepopulator_cpp;
  TRepeatedRows repeats;
  const auto records = ParseAll<TBankInterestDownloadParser, TBankInterestRecord>(text, &repeats);
  // Must stay ahead of TableOf and the removal below: a bad holder count then raises while the
  // table is still as it was.
  const auto holders = HolderCounts(records, BankAccountName);
  StringList& list = TableOf(listField);
  // Rows without the mark, such as those typed by hand, stay and keep their order; the new rows go
  // after them.
  RemoveDownloadedRows(list, 8, 3);
  int joint = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const TBankInterestRecord& r = records[i];
    // Exactly 8 cells, with "Y" in cell 3. Both numbers must agree with the removal call above, or
    // the next download would miss these rows or shift the table.
    list.insert(list.end(), {BankAccountName(r), Money(r.ShareGrossInterest), Money(r.ShareTFNWithheld), "Y",
                             IntToStr(holders[i]), Money(r.TotalGrossInterest), Money(r.TotalTFNWithheld), "0"});
    // More than one holder makes an account joint; a count of 0 or 1 falls on the other side.
    if (holders[i] > 1) ++joint;
  }
  DataModified = true;
  const long long count = static_cast<long long>(records.size());
  // The counts cover the downloaded records only, not the rows that stayed. Holder counts of 1, 2,
  // 1, 3 and 1 give 5 in field 2284, 2 joint in 2282 and 3 in 2283.
  SetCount(2284, count);
  SetCount(2282, joint);
  SetCount(2283, count - joint);
  // Runs last because the total has to see the finished table.
  TotalInterestTable();
  return repeats;
}

TRepeatedRows TPrePopulator::PopulateShares(int listField, const std::string& text) {
  using namespace prepopulator_cpp;
  TRepeatedRows repeats;
  const auto records = ParseAll<TSharesDownloadParser, TSharesRecord>(text, &repeats);
  const auto holders = HolderCounts(records, HoldingName);
  StringList& list = TableOf(listField);
  RemoveDownloadedRows(list, 12, 5);
  int joint = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const TSharesRecord& r = records[i];
    // 12 cells with "Y" in cell 5, the same pair of numbers the removal call above uses.
    list.insert(list.end(), {HoldingName(r), Money(r.ShareUnfranked), Money(r.ShareFranked),
                             Money(r.ShareFrankingCredit), Money(r.ShareTFNWithheld), "Y", IntToStr(holders[i]),
                             Money(r.TotalUnfranked), Money(r.TotalFranked), Money(r.TotalFrankingCredit),
                             Money(r.TotalTFNWithheld), "0"});
    if (holders[i] > 1) ++joint;
  }
  DataModified = true;
  const long long count = static_cast<long long>(records.size());
  SetCount(2290, count);
  SetCount(2288, joint);
  SetCount(2289, count - joint);
  TotalDividendsTable();
  return repeats;
}

void TPrePopulator::WriteCentrelinkRow(StringList& list, const TCentrelinkRecord& r) {
  using namespace prepopulator_cpp;
  // Five cells with "Y" in cell 3, the cell PopulateCentrelink looks at when it removes earlier
  // rows. A writer passed in its place has to keep that position and produce `rowWidth` cells.
  list.insert(list.end(), {r.PaymentType + " from " + dates::DateToStr(r.PaidFrom) + " to " + dates::DateToStr(r.PaidTo),
                           WholeDollars(r.Taxable), WholeDollars(r.TaxWithheld), "Y", "0"});
}

TRepeatedRows TPrePopulator::PopulateCentrelink(int listField, int rowWidth, const TCentrelinkRowWriter& writer,
                                                const std::string& text) {
  using namespace prepopulator_cpp;
  TRepeatedRows repeats;
  const auto records = ParseAll<TCentrelinkDownloadParser, TCentrelinkRecord>(text, &repeats);
  // The rows are made aside and appended together, so that a writer that fails leaves the
  // table as it was.
  StringList rows;
  for (const TCentrelinkRecord& r : records) {
    if (writer) writer(rows, r);
    else WriteCentrelinkRow(rows, r);
  }
  StringList& list = TableOf(listField);
  // A width of 0 or less skips the removal, so the earlier rows stay and the new ones are added to
  // them.
  if (rowWidth > 0) RemoveDownloadedRows(list, rowWidth, 3);
  list.insert(list.end(), rows.begin(), rows.end());
  DataModified = true;
  if (const int countField = CentrelinkCountField(listField)) SetCount(countField, static_cast<long long>(records.size()));
  TotalGovernmentPaymentsTables();
  return repeats;
}

// ---- Managed funds ----

TRepeatedRows TPrePopulator::PopulateManagedFunds(const std::string& text) {
  using namespace prepopulator_cpp;
  TRepeatedRows repeats;
  const auto records = ParseAll<TManagedFundsDownloadParser, TManagedFundsRecord>(text, &repeats);
  const auto holders = HolderCounts(records, FundAccountName);

  // The statements an earlier download brought, from the highest row down.
  for (int key = WorksheetMaxRowKey(ManagedFundWorksheet); key >= 1; --key) {
    // A link text marks a statement that came from a download; statements without one are the
    // taxpayer's own and stay.
    if (!ManagedFundLinkText(key).empty()) DeleteWorksheetRow(ManagedFundWorksheet, key);
  }
  // The downloaded copies are dropped as a whole, since worksheet 1401 is refilled from row 1
  // below.
  ClearField(DownloadedDistributionsField);
  SetCount(DistributionRowsField, 0);
  // Taken after the deletions, so the new statements follow the rows that remain. With 2 rows left
  // and 3 records, links 1 to 3 fill rows 1 to 3 of worksheet 1401 and rows 3 to 5 of the
  // statements.
  const int lastOwnRow = WorksheetMaxRowKey(ManagedFundWorksheet);

  int joint = 0;
  for (std::size_t i = 0; i < records.size(); ++i) {
    const int link = static_cast<int>(i) + 1;
    LoadWorksheetRow(DownloadedDistributions, link);
    WriteDistribution(records[i], link, holders[i], false);
    SaveWorksheetRow(DownloadedDistributions, link);
    // The same working fields now serve the statement, which is why the copy had to be saved
    // first.
    LoadWorksheetRow(ManagedFundWorksheet, lastOwnRow + link);
    WriteDistribution(records[i], link, holders[i], true);
    SaveWorksheetRow(ManagedFundWorksheet, lastOwnRow + link);
    const std::string linkText = ManagedFundLinkText(lastOwnRow + link);
    // The lookup is registered under the statement's own key before that key is marked for review
    // on the next line.
    TReviewManager::RegisterLookup(ManagedFundReviewKey(linkText), "TQManagedFunds01|" + linkText);
    MarkLookupForReview(ManagedFundReviewKey(linkText));
    if (holders[i] > 1) ++joint;
  }
  MarkForReview("TQManagedFunds02");
  const long long count = static_cast<long long>(records.size());
  SetCount(DistributionRowsField, GetFieldInt(DistributionRowsField) + count);
  SetCount(2287, count);
  SetCount(2285, joint);
  SetCount(2286, count - joint);
  return repeats;
}

// ---- Baby bonus ----

void TPrePopulator::PopulateBabyBonus(int listField, const std::string& text) {
  using namespace prepopulator_cpp;
  // Read first, so that a text without a usable record raises before the transfer's row or the
  // session values change.
  const TBabyBonusRecord r = FirstBabyBonusRecord(text);

  const std::string kind = GetFieldStr(ClaimKindField);
  if (kind == "Transfer") {
    // The transfer's child row exists from here on, whatever the record says.
    LoadWorksheetRow(BabyBonusChildren, 1);
    SaveWorksheetRow(BabyBonusChildren, 1);
  }
  // The order is a contract: entries 0 to 10 feed textFields below, 11 is the base year income and
  // 12 the tax. The values are kept even when the record turns out not to fit the claim.
  auto& kept = BabyBonusSessionValues;
  kept = {r.ChildGivenName,
          r.ChildOtherNames,
          r.ChildFamilyName,
          r.SpouseGivenName,
          r.SpouseOtherNames,
          r.SpouseFamilyName,
          r.BirthCode,
          NormalizeMonthNameDate(r.ChildBirthDate),
          NormalizeMonthNameDate(r.ChildEventDate),
          NormalizeMonthNameDate(r.SpouseBirthDate),
          r.BaseYear,
          Money(r.BaseYearIncome),
          Money(r.BaseYearTax)};

  // The record is used only with an empty birth code and a family name, and when the spouse's
  // birth date matches the kind of claim: absent for "Claimant", present for "Transfer". A
  // "Claimant" record with a spouse birth date is therefore left out.
  const bool used = r.BirthCode.empty() && !Trim(r.ChildFamilyName).empty() &&
                    ((kind == "Claimant" && r.SpouseBirthDate.empty()) ||
                     (kind == "Transfer" && !r.SpouseBirthDate.empty()));
  if (!used) {
    // Leaving here skips the list and the child's details, but the session values, and for a
    // transfer the saved child row, remain.
    SetFieldCheckState(BabyBonusPrefilledField, false);
    ClearField(1491);
    ClearField(1493);
    return;
  }
  SetFieldCheckState(BabyBonusPrefilledField, true);
  for (const char* key : {"TQBB_08", "TQBB_03", "TQBB_18"}) MarkForReview(key);
  // A copy, because the field takes over this list while `kept` is still read below.
  auto values = std::make_unique<StringList>(kept.begin(), kept.end());
  ResetFieldAs(listField, dtList);
  SetFieldLst(listField, std::move(values));

  // Numbers such as 710 and 725 also serve the fund statements; loading this row first makes them
  // mean the child's fields.
  LoadWorksheetRow(BabyBonusChildren, 1);
  // Position i takes kept[i]: the child's given name goes to 712, the family name (entry 2) to 710
  // and the base year (entry 10) to 719. Reordering either list without the other puts values into
  // the wrong fields.
  static constexpr int textFields[] = {712, 713, 710, 726, 737, 725, 720, 714, 715, 727, 719};
  for (std::size_t i = 0; i < std::size(textFields); ++i) SetFieldStr(textFields[i], Trim(kept[i]));
  // Entries 11 and 12 are text made by Money and are turned back into numbers here; text that does
  // not read as a number counts as 0.
  SetBaseYearAmount(721, StrToFloatDef(kept[11], 0));
  SetBaseYearAmount(722, StrToFloatDef(kept[12], 0));
  SaveWorksheetRow(BabyBonusChildren, 1);
}

// ---- Statuses ----

TSourceStatus TPrePopulator::WorkOutStatus(const std::string& status, const std::string& sourceCode,
                                           const std::string& storedDateText) {
  const auto [code, rest] = prepopulator_cpp::SplitAtBar(status);
  return prepopulator_cpp::WorkOut(sourceCode, rest, code, storedDateText);
}

void TPrePopulator::SourceFieldNumbers(const std::string& status, const std::string& sourceCode) {
  const TPrefillSource* source = SourceByCode(sourceCode);
  // An unknown source code is passed over silently and no field changes.
  if (!source) return;
  const auto [given, rest] = prepopulator_cpp::SplitAtBar(status);
  // The code as the return keeps it: one that is no text is the note that says so.
  const std::string code = ReplyTextForDisplay(given);
  SetFieldStr(source->resultField, code);
  DownloadStatusText(source->dateField, source->textField, source->flagField, sourceCode, rest, code);
}

void TPrePopulator::DownloadStatusText(int dateField, int textField, int flagField, const std::string& sourceCode,
                                       const std::string& rest, const std::string& resultCode) {
  // The stored date has to be read before Record runs, since Record may overwrite that same field
  // with the new date.
  const TSourceStatus s = prepopulator_cpp::WorkOut(sourceCode, rest, resultCode, GetFieldStr(dateField));
  prepopulator_cpp::Record(0, dateField, textField, flagField, s);
}

}  // namespace ovix
