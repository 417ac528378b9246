/*
 * Walks the income year a day at a time and joins neighbouring days with the same circumstances
 * into runs, then writes those runs to the claim's worksheets. `PrepareFTBWorksheets` reads the
 * claim once into memory, builds profiles and payers from that copy, and only then writes, so a
 * claim that cannot be read leaves the rows alone. A run stays open only while its end date is no
 * earlier than yesterday, which works because the days are visited in ascending order. Worksheet
 * rows pass through one shared set of working fields, whose numbers mean different things in
 * different kinds, so a row is loaded, filled and saved before the next.
 */
#include "calc/FamilyProfiles.h"

#include <algorithm>
#include <functional>

#include "store/Dates.h"
#include "store/FamilyBenefitRoutines.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"
#include "store/MessageBoxes.h"
#include "store/Utilities.h"
#include "store/Worksheets.h"

namespace ovix {

namespace familyprofiles_cpp {


// New codes can be taken by a period: equal ones, or the same with "B" added.
bool CodesFit(const std::string& period, const std::string& added) {
  // The "B" may only be added at the end: a run coded "S" takes "SB", and one with no code takes
  // "B", but a run already holding "B" does not go back to "S".
  return period == added || (added.find('B') != std::string::npos && period + "B" == added);
}

// ---- The maintenance builder ----

int PayerNumber(const TFamilyClaim& claim, const std::string& payer) {
  for (std::size_t i = 0; i < claim.payers.size(); ++i) {
    if (claim.payers[i] == payer) return static_cast<int>(i) + 1;
  }
  // 0 marks a name not in the claim's payer list; `Renumber` later gives such maintenance an
  // ordinary number like the rest.
  return 0;
}

// The recipient a dependant's maintenance group names: 0 the claimant, n the spouse row n.
int RecipientOf(const TFamilyClaim& claim, const std::string& name) {
  if (NamesTheClaimant(name)) return 0;
  for (std::size_t i = 0; i < claim.spouses.size(); ++i) {
    if (claim.spouses[i].name == name) return static_cast<int>(i) + 1;
  }
  // A name that matches no spouse row gives the same 0 as the claimant, so that maintenance is
  // added to the claimant's.
  return 0;
}

bool Counts(const TFtbMaintenance& m, int day) { return m.from <= day && day <= m.to; }

Extended DailyShare(const TFtbMaintenance& m) {
  // Both end dates count, so 300 at 100 percent from the 10th to the 12th is 100 a day.
  // `BuildPayers` asks `Counts` first, which implies `from` is not after `to`, so the divisor is
  // at least 1.
  const Extended days = m.to - m.from + 1;
  return m.percent / 100 * m.amount / days;
}

// Adds one day's share to the open run of this payer and recipient, or starts a run when a day was
// missed. Several groups of the same payer on one day all land in the same run, since its end date
// is then already `day`.
void AddShare(TPayersArray& payers, int payer, int recipient, int day, Extended share) {
  bool added = false;
  for (TPayer& p : payers) {
    if (p.payerNumber == payer && p.recipient == recipient && p.endDate >= day - 1) {
      p.amount += share;
      p.endDate = day;
      added = true;
    }
  }
  if (!added) payers.push_back({payer, recipient, day, day, share});
}

// Each recipient's payers numbered from 1 in the order they first appear.
void Renumber(TPayersArray& payers) {
  // Marks records that already carry their new number, since new and old numbers overlap. Payers
  // 3, 1, 3 of one recipient become 1, 2, 1: without the mark, the records just changed from 3 to
  // 1 would be taken for old payer 1 and changed again.
  std::vector<bool> done(payers.size(), false);
  std::vector<int> recipients;
  for (const TPayer& p : payers) {
    if (std::find(recipients.begin(), recipients.end(), p.recipient) == recipients.end())
      recipients.push_back(p.recipient);
  }
  for (int recipient : recipients) {
    int next = 0;
    for (std::size_t i = 0; i < payers.size(); ++i) {
      if (done[i] || payers[i].recipient != recipient) continue;
      const int old = payers[i].payerNumber;
      ++next;
      for (std::size_t j = i; j < payers.size(); ++j) {
        if (!done[j] && payers[j].recipient == recipient && payers[j].payerNumber == old) {
          payers[j].payerNumber = next;
          done[j] = true;
        }
      }
    }
  }
}

// ---- Writing ----

// The payer lists of one recipient: runs (payer, start, end) and totals (payer, whole
// dollars) of the records with an amount.
void PayerLists(TPayersArray payers, int recipient, StringList& totals, StringList& runs) {
  // The runs are collected before the totals, because the loop below sets amounts to 0 to mark
  // records as summed. `payers` is taken by value so that this does not reach the caller's
  // records.
  for (const TPayer& p : payers) {
    if (p.recipient != recipient || p.amount == 0) continue;
    runs.push_back(IntToStr(p.payerNumber));
    runs.push_back(dates::DateToStr(p.startDate));
    runs.push_back(dates::DateToStr(p.endDate));
  }
  for (std::size_t i = 0; i < payers.size(); ++i) {
    if (payers[i].recipient != recipient || payers[i].amount == 0) continue;
    const int payer = payers[i].payerNumber;
    Extended sum = 0;
    for (TPayer& p : payers) {
      if (p.recipient == recipient && p.payerNumber == payer) {
        sum += p.amount;
        p.amount = 0;
      }
    }
    totals.push_back(IntToStr(payer));
    // Rounded once per payer, not per run: two runs of 10.40 total 20.80 and give 21, where
    // rounding each first would give 20.
    totals.push_back(IntToStr(Round(sum)));
  }
}

void SetNumber(int field, Extended value) {
  ResetFieldAs(field, dtNumeric);
  SetFieldVal(field, value);
}

void SetList(int field, StringList lines) {
  ResetFieldAs(field, dtList);
  SetFieldLst(field, std::make_unique<StringList>(std::move(lines)));
}

// Copies a return field into a working field by the source's type (cleared first).
void CopyByType(int from, int to) {
  // Clearing comes first so that an empty source, or one holding a worksheet, leaves the target
  // empty and not with an earlier value.
  ClearField(to);
  const FieldValue* src = FieldSlot(from);
  FieldValue* dst = FieldSlot(to);
  if (!src || !dst || src->type == dtNone || src->type == dtWorksheet) return;
  *dst = src->Clone();
}

// Field 1136 of the row in the working fields (0 when it holds no number).
Extended MultipleBirthCode() {
  const TDataType t = GetFieldType(1136);
  if (t == dtNumeric || t == dtCurrency || t == dtCurrencyCnt) return GetFieldVal(1136);
  return StrToFloatDef(Trim(FieldAsText(1136)), 0);
}

void WriteProfiles(const TAllFamilyProfiles& profiles) {
  // The whole worksheet is emptied first; otherwise a run with fewer profiles than the last would
  // leave old rows behind the new ones.
  ClearField(WorksheetFieldBase + FtbProfileKind);
  ResetFieldAs(WorksheetFieldBase + FtbProfileKind, dtWorksheet);
  for (std::size_t k = 0; k < profiles.size(); ++k) {
    const TFamilyProfile& p = profiles[k];
    const int key = static_cast<int>(k) + 1;
    LoadWorksheetRow(FtbProfileKind, key);
    SetNumber(710, key);
    SetFieldStr(711, dates::DateToStr(p.startDate));
    SetFieldStr(712, dates::DateToStr(p.endDate));
    if (p.spouseNumber != 0) SetNumber(713, p.spouseNumber);
    // Only a real split is written: 60 goes into 714, while 0 and 100 are not written.
    if (p.agreedPercentage > 0 && p.agreedPercentage < 100) SetNumber(714, p.agreedPercentage);
    StringList periods;
    for (const TDependantPeriod& d : p.dependantPeriods) {
      periods.push_back(IntToStr(d.dependantNumber));
      periods.push_back(dates::DateToStr(d.startDate));
      periods.push_back(dates::DateToStr(d.endDate));
      // Pushed even when empty, so that a period always takes five entries and the next one starts
      // at a multiple of five.
      periods.push_back(d.statusCodes);
      periods.push_back(IntToStr(d.sharedCare));
    }
    SetList(715, std::move(periods));
    SaveWorksheetRow(FtbProfileKind, key);
  }
}

// The worksheets this routine writes, as text, to tell whether a run changed the claim.
std::string ClaimDump() {
  std::string out;
  for (int kind : {FtbSpouseKind, FtbClaimantKind, FtbDependantKind, FtbProfileKind}) out += WorksheetDumpText(kind) + "\n";
  return out;
}

void WriteWorksheets(const TFamilyClaim& claim, const TAllFamilyProfiles& profiles, const TPayersArray& payers) {
  // The spouse at 30 June.
  const int spouseAtYearEnd = SpouseIndexOnDay(claim, EndTaxYearDate());
  const int spouses = WorksheetMaxRowKey(FtbSpouseKind);
  for (int key = 1; key <= spouses; ++key) {
    LoadWorksheetRow(FtbSpouseKind, key);
    if (IsNull(712)) continue;  // a row without the spouse's family name is left as it is
    const TDataType t = GetFieldType(1109);
    if ((t == dtSmallStr || t == dtString) && (GetFieldStr(1109) == "Y" || GetFieldStr(1109) == "N"))
      ResetFieldAs(1109, dtCheckBox);
    if (GetFieldType(1109) != dtCheckBox) ResetFieldAs(1109, dtCheckBox);
    // Row keys count from 1 and spouse indexes from 0. With no spouse on that day the index is
    // negative, matches no key, and the box is unticked in each row handled here.
    SetFieldCheckState(1109, key - 1 == spouseAtYearEnd);
    SaveWorksheetRow(FtbSpouseKind, key);
  }
  ResetWorkingFields();

  WriteProfiles(profiles);

  // The claimant's row.
  ClearField(WorksheetFieldBase + FtbClaimantKind);
  ResetFieldAs(WorksheetFieldBase + FtbClaimantKind, dtWorksheet);
  LoadWorksheetRow(FtbClaimantKind, 1);
  // Pairs of a return field and the claimant row's field that receives it. The row is loaded
  // before the copies because the targets are part of the working fields that the save then
  // stores.
  constexpr std::pair<int, int> kCopies[] = {{11, 710},   {12, 711},   {13, 712},   {14, 713},   {15, 714},
                                             {16, 715},   {1246, 716}, {1247, 717}, {1248, 718}, {1249, 721}};
  for (const auto& [from, to] : kCopies) CopyByType(from, to);
  {
    StringList totals, runs;
    PayerLists(payers, 0, totals, runs);
    SetList(719, std::move(totals));
    SetList(720, std::move(runs));
  }
  SaveWorksheetRow(FtbClaimantKind, 1);

  // Each spouse's number and maintenance.
  for (int key = 1; key <= spouses; ++key) {
    // Rows without a family name, skipped in the first loop, are numbered here too. The key serves
    // directly as the recipient, matching the index plus 1 that `BuildPayers` uses for a spouse.
    LoadWorksheetRow(FtbSpouseKind, key);
    SetNumber(1110, key);
    StringList totals, runs;
    PayerLists(payers, key, totals, runs);
    SetList(1107, std::move(totals));
    SetList(1108, std::move(runs));
    SaveWorksheetRow(FtbSpouseKind, key);
  }

  // Each dependant's multiple-birth code and number.
  const int dependants = WorksheetMaxRowKey(FtbDependantKind);
  // Counted over all dependants before any row is written, because the total decides what each row
  // gets. Two dependants with code 3 both get 1; three with code 3 keep their 3, and any other
  // dependant then gets its own code.
  int multiple = 0;
  for (int key = 1; key <= dependants; ++key) {
    PeekWorksheetRow(WorksheetEntries(FtbDependantKind), key);
    if (MultipleBirthCode() > 2) ++multiple;
  }
  for (int key = 1; key <= dependants; ++key) {
    LoadWorksheetRow(FtbDependantKind, key);
    SetNumber(733, multiple < 3 ? 1 : MultipleBirthCode());
    SetNumber(1107, key);
    SaveWorksheetRow(FtbDependantKind, key);
  }
}

}  // namespace familyprofiles_cpp

// Works in two passes: the first cuts the year into profiles, the second goes through the days of
// each profile again to find its dependants. A dependant's period therefore never crosses from one
// profile into another.
TAllFamilyProfiles BuildFamilyProfiles(const TFamilyClaim& claim) {
  using namespace familyprofiles_cpp;
  TAllFamilyProfiles profiles;
  for (int day = StartTaxYearDate(), last = EndTaxYearDate(); day <= last; ++day) {
    // A skipped day also ends the open profile: the next eligible day finds its end date too old
    // and starts a new one, even with the same spouse and percentage.
    if (!ClaimantEligibleOnDay(claim, TFtbPurpose::Profile, day)) continue;
    const int s = SpouseIndexOnDay(claim, day);
    const std::string name = s < 0 ? "No Spouse" : claim.spouses[static_cast<std::size_t>(s)].name;
    const int percent = AgreedPercentageOnDay(claim, day);
    const auto open = std::find_if(profiles.begin(), profiles.end(), [&](const TFamilyProfile& p) {
      return p.spouseName == name && p.agreedPercentage == percent && p.endDate >= day - 1;
    });
    if (open != profiles.end()) {
      open->endDate = day;
    } else {
      profiles.push_back({s + 1, name, day, day, percent, {}});
    }
  }
  for (TFamilyProfile& p : profiles) {
    for (int day = p.startDate; day <= p.endDate; ++day) {
      for (std::size_t row = 0; row < claim.dependants.size(); ++row) {
        const int r = static_cast<int>(row);
        const int death = DependantDeathDate(claim, r);
        // The day of death itself still counts, which is what lets the "B" code below be set.
        if (!DependantEligibleOnDay(claim, r, TFtbPurpose::Profile, day) || day > death) continue;
        const TFtbDependant& d = claim.dependants[row];
        std::string codes =
            d.fullTimeThroughout ||
                    EventStatusOnDay(claim, r, 728, ftbevent::StartedEducation, day, ftbevent::CeasedEducation)
                ? "S"
                : "";
        if (day == death) codes += "B";
        const int care = SharedCarePercentOnDay(claim, r, day);
        const auto run = std::find_if(p.dependantPeriods.begin(), p.dependantPeriods.end(), [&](const TDependantPeriod& q) {
          return q.dependantName == d.name && q.sharedCare == care && CodesFit(q.statusCodes, codes) &&
                 q.endDate >= day - 1;
        });
        if (run != p.dependantPeriods.end()) {
          run->endDate = day;
          // Takes over the day's codes, so a run coded "S" up to 9 March with a death on 10 March
          // ends on the 10th as a single "SB" run instead of leaving a separate one-day run.
          run->statusCodes = codes;
        } else {
          p.dependantPeriods.push_back({r + 1, d.name, day, day, codes, care});
        }
      }
    }
  }
  // Can only be done once the dependants are filled in. `WriteProfiles` numbers what remains, so
  // the row keys have no gaps.
  std::erase_if(profiles, [](const TFamilyProfile& p) { return p.dependantPeriods.empty(); });
  return profiles;
}

TPayersArray BuildPayers(const TFamilyClaim& claim, std::set<int>* spousesMissingIncome) {
  using namespace familyprofiles_cpp;
  TPayersArray payers;
  std::vector<int> under16;
  for (std::size_t i = 0; i < claim.dependants.size(); ++i) {
    // Age is taken on the first day of the year, so a child who turns 16 during the year stays in
    // the list for all of it.
    if (AgeInYears(StartTaxYearDate(), claim.dependants[i].birth) < 16) under16.push_back(static_cast<int>(i));
  }
  for (int day = StartTaxYearDate(), last = EndTaxYearDate(); day <= last; ++day) {
    if (DayExcluded(claim, day)) continue;
    const auto add = [&](const std::vector<TFtbMaintenance>& groups, const std::function<int(const TFtbMaintenance&)>& recipient) {
      for (const TFtbMaintenance& m : groups) {
        if (Counts(m, day)) AddShare(payers, PayerNumber(claim, m.payer), recipient(m), day, DailyShare(m));
      }
    };
    const auto claimant = [](const TFtbMaintenance&) { return 0; };
    add(claim.maintenance, claimant);
    add(claim.capitalised, claimant);
    for (std::size_t s = 0; s < claim.spouses.size(); ++s) {
      if (!claim.spouses[s].ownMaintenance) continue;
      const auto spouse = [s](const TFtbMaintenance&) { return static_cast<int>(s) + 1; };
      add(claim.spouses[s].maintenance, spouse);
      add(claim.spouses[s].capitalised, spouse);
    }
    // Tested after the claimant's and spouses' own maintenance has been added, because that part
    // does not depend on the result; only the dependants' groups below do.
    const TFamilyCircumstance circumstance = FamilyCircumstanceTest(claim, TFtbPurpose::Maintenance, day);
    // Noted before the eligibility check, so a missing income is reported for ineligible days as
    // well. The set keeps a spouse once however many days are affected.
    if (circumstance.spouseMissingIncome >= 0 && spousesMissingIncome)
      spousesMissingIncome->insert(circumstance.spouseMissingIncome);
    if (!circumstance.eligible) continue;
    const auto named = [&claim](const TFtbMaintenance& m) { return RecipientOf(claim, m.recipient); };
    for (int row : under16) {
      const TFtbDependant& d = claim.dependants[static_cast<std::size_t>(row)];
      add(d.maintenance, named);
      // Capitalised maintenance also needs the dependant to be eligible on the day; the ordinary
      // groups above do not.
      if (DependantEligibleOnDay(claim, row, TFtbPurpose::Maintenance, day)) add(d.capitalised, named);
    }
  }
  // Must wait until the last day: `AddShare` finds open runs by the claim-wide payer numbers,
  // which this replaces.
  Renumber(payers);
  return payers;
}

bool PrepareFTBWorksheets() {
  using namespace familyprofiles_cpp;
  if (!FieldStoreExists()) return true;
  ResetWorkingFields();
  if (IsNull(1246) && IsNull(1247) && IsNull(1248)) {
    ClearField(WorksheetFieldBase + FtbClaimantKind);
    return true;
  }
  TFamilyClaim claim;
  try {
    claim = ReadFamilyClaim();
  } catch (const EFamilyClaimData& e) {
    AppMessageDlg(e.what(), mtError, mbsOK);
    return false;
  }
  std::set<int> missingIncome;
  const TAllFamilyProfiles profiles = BuildFamilyProfiles(claim);
  const TPayersArray payers = BuildPayers(claim, &missingIncome);

  // The flag is kept from before the writing and worked out again from a comparison of the
  // worksheets' text, so rewriting identical rows does not mark the return as changed.
  const bool modified = DataModified;
  const std::string before = ClaimDump();
  WriteWorksheets(claim, profiles, payers);
  DataModified = modified || ClaimDump() != before;

  // One message for all the days and spouses whose incomes are missing.
  if (!missingIncome.empty()) {
    std::string text;
    // Missing incomes are reported after everything is written and do not make the result false.
    for (int s : missingIncome) {
      if (!text.empty()) text += "\r\r";
      text += MissingSpouseIncomeMessage(claim.spouses[static_cast<std::size_t>(s)].name);
    }
    AppMessageDlg(text, mtError, mbsOK);
  }
  return true;
}

}  // namespace ovix
