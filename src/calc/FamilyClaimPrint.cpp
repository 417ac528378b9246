/*
 * Fills the worksheet fields that the printed Family Tax Benefit claim and its schedule are laid
 * out from. The main pass converts the stored claim first, stops with a message if a text does not
 * convert, and then writes the claimant, spouses, dependants, family profiles and return-to-work
 * periods in that order. The printed pages have a fixed number of places, so entries beyond them
 * go to schedule rows or to the list in field 1296. A row is loaded into shared working fields,
 * changed there and saved, so a value that one row needs from another must be copied out before
 * the next load.
 */
#include "calc/FamilyClaimPrint.h"

#include <algorithm>
#include <map>
#include <optional>
#include <vector>

#include "calc/FamilyProfiles.h"
#include "store/Dates.h"
#include "store/FamilyBenefitRoutines.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/MessageBoxes.h"
#include "store/Worksheets.h"

namespace ovix {

namespace familyclaimprint_cpp {

// A print field of the claim that does not convert.
class EPrintData : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Throws the complete message the user will read, so `place` and `what` must fit into its
// sentence. PrepareFTBSchedulePrint catches it as a std::runtime_error. Because it never returns,
// WholeOf and AmountOf can end in a call to it without a return value.
[[noreturn]] void Refuse(const std::string& text, const std::string& place, const char* what) {
  throw EPrintData("The Family Tax Benefit claim cannot be printed: \"" + text + "\" in " + place + " " + what +
                   ".\r\rPlease correct it in the Family Tax Benefit part of the interview.");
}

// A blank counts as 0. A text in decimal form is accepted when it has no fraction, so "3.0" gives
// 3 and "3.5" is refused. The limit of one million either way is tested before each cast, which
// keeps the value inside the range of int.
int WholeOf(const std::string& text, const std::string& place) {
  const std::string t = Trim(text);
  if (t.empty()) return 0;
  long long v = 0;
  if (TryStrToInt(t, v) && v >= -1000000 && v <= 1000000) return static_cast<int>(v);
  Extended f = 0;
  if (TryStrToFloat(t, f) && f == Trunc(f) && f >= -1000000 && f <= 1000000) return static_cast<int>(f);
  Refuse(text, place, "is not a whole number");
}

// Unlike WholeOf, this gives a blank text no special treatment: it goes to the conversion like any
// other.
Extended AmountOf(const std::string& text, const std::string& place) {
  Extended v = 0;
  if (TryStrToFloat(Trim(text), v)) return v;
  Refuse(text, place, "is not an amount");
}

void SetNumber(int field, Extended value) {
  ResetFieldAs(field, dtNumeric);
  SetFieldVal(field, value);
}

// A field that already holds either kind of string keeps its type; any other type is reset to
// dtString before the text is stored.
void SetText(int field, const std::string& text) {
  if (GetFieldType(field) != dtString && GetFieldType(field) != dtSmallStr) ResetFieldAs(field, dtString);
  SetFieldStr(field, text);
}

void SetCheck(int field, bool checked) { SetFieldCheckState(field, checked); }

// Takes the lines by value and moves them into a new list that is handed over to the field, so the
// caller's own list is not shared with it.
void SetList(int field, StringList lines) {
  ResetFieldAs(field, dtList);
  SetFieldLst(field, std::make_unique<StringList>(std::move(lines)));
}

// Two texts joined by a blank, either left out when it is empty.
std::string Joined(const std::string& a, const std::string& b) {
  const std::string x = Trim(a), y = Trim(b);
  return x.empty() ? y : y.empty() ? x : x + " " + y;
}

// An index past the end gives an empty text, which lets callers ask for fixed positions of a list
// that may be shorter.
std::string Item(const StringList& list, std::size_t i) { return i < list.size() ? list[i] : std::string(); }

// Returns a copy, so the list stays usable after another row is loaded or the working fields are
// reset. A field of another type, or one without a list, gives an empty list.
StringList FieldList(int field) {
  if (GetFieldType(field) != dtList) return {};
  const StringList* l = GetFieldLst(field);
  return l ? *l : StringList{};
}

// The bounds test comes first because an iterator moved beyond the end would be undefined
// behaviour.
StringList From(const StringList& list, std::size_t first) {
  return first < list.size() ? StringList(list.begin() + static_cast<std::ptrdiff_t>(first), list.end()) : StringList{};
}

// The first pair of a totals list (payer, total) and the runs of that payer (start, end)
// of the periods list (payer, start, end).
struct FirstPayer {
  // Stays false when the totals list has no complete pair; the payer, total and runs are then left
  // at their defaults.
  bool found = false;
  std::string payer;
  Extended total = 0;
  std::vector<std::pair<std::string, std::string>> runs;
};

FirstPayer FirstPayerOf(const StringList& totals, const StringList& runs, const std::string& place) {
  FirstPayer f;
  if (totals.size() < 2) return f;
  f.found = true;
  f.payer = totals[0];
  f.total = AmountOf(totals[1], place);
  // Runs are matched to the payer by exact text and keep the order of the list. The condition `i +
  // 2` skips an incomplete group at the end: with 7 entries, the groups at 0 and 3 are read and
  // entry 6 is ignored.
  for (std::size_t i = 0; i + 2 < runs.size(); i += 3) {
    if (runs[i] == f.payer) f.runs.emplace_back(runs[i + 1], runs[i + 2]);
  }
  return f;
}

// ---- Return-to-work periods ----

TReturnToWorkPeriod ReadReturnToWork(int key) {
  const std::string place = "return-to-work period " + IntToStr(key);
  // Brings the row into the working fields, where the numbered fields below are read; nothing is
  // saved back.
  PeekWorksheetRow(WorksheetEntries(FtbReturnToWorkKind), key);
  TReturnToWorkPeriod r;
  r.periodNumber = WholeOf(FieldAsText(711), place + ", its number,");
  r.dependantNumber = WholeOf(FieldAsText(712), place + ", the dependant's number,");
  r.stoppedWork = FieldAsText(713);
  r.returnedToWork = FieldAsText(714);
  r.code = FieldAsText(715);
  r.spouseNumber = WholeOf(FieldAsText(716), place + ", the spouse's number,");
  r.otherIncomeDates = FieldList(717);
  // Everything needed has been copied into `r` by now, so the working fields can be released.
  ResetWorkingFields();
  // The dates are start and stop pairs, so an odd count means that the last start has no stop.
  if (r.otherIncomeDates.size() % 2 != 0)
    Refuse(r.otherIncomeDates.back(), place + ", other employment related income,", "has no stop date");
  return r;
}

std::vector<TReturnToWorkPeriod> ReadReturnToWorkPeriods() {
  std::vector<TReturnToWorkPeriod> out;
  for (int key = 1; key <= WorksheetMaxRowKey(FtbReturnToWorkKind); ++key) out.push_back(ReadReturnToWork(key));
  return out;
}

// Writes ten fields from `base`: the title, five values and up to four dates. All ten are cleared
// first, so that a period with fewer dates does not keep those of an earlier print. Dates from the
// fifth on are left to AddFTBOtherEmploymentIncomeRows.
void WriteReturnToWork(const TReturnToWorkPeriod& r, int base) {
  for (int f = base; f <= base + 9; ++f) ClearField(f);
  SetText(base, Format("RETURN TO WORK PERIOD %d", {static_cast<long long>(r.periodNumber)}));
  SetNumber(base + 1, r.dependantNumber);
  SetText(base + 2, r.stoppedWork);
  SetText(base + 3, r.returnedToWork);
  SetText(base + 4, r.code);
  SetNumber(base + 5, r.spouseNumber);
  for (std::size_t i = 0; i < 4 && i < r.otherIncomeDates.size(); ++i)
    SetText(base + 6 + static_cast<int>(i), r.otherIncomeDates[i]);
}

// ---- Family profiles ----

constexpr int kFirstBlock = 712, kSecondBlock = 1112;
// The first field of each dependant's group of eleven: the number, then two periods of five fields
// each. The group at 716 therefore ends at 726, just before the next one at 727.
constexpr int kFirstBlockDependants[] = {716, 727, 738, 1160};
constexpr int kSecondBlockDependants[] = {1116, 1127, 1138, 1149};

void WriteProfileBlock(const TFamilyProfile& p, bool first) {
  const int base = first ? kFirstBlock : kSecondBlock;
  SetText(base, dates::DateToStr(p.startDate));
  SetText(base + 1, dates::DateToStr(p.endDate));
  if (p.spouseNumber >= 1) SetNumber(base + 2, p.spouseNumber);
  else ClearField(base + 2);
  // An agreed percentage is written when it is from 1 to 99; anything else, including the full
  // 100, is written as 0.
  SetNumber(base + 3, p.agreedPercentage > 0 && p.agreedPercentage < 100 ? p.agreedPercentage : 0);
  // Dependant numbers in the order of their first period. AdditionalPeriods ranks dependants the
  // same way, and the two must agree or a period would be printed twice or not at all.
  std::vector<int> dependants;
  for (const TDependantPeriod& d : p.dependantPeriods) {
    if (std::find(dependants.begin(), dependants.end(), d.dependantNumber) == dependants.end())
      dependants.push_back(d.dependantNumber);
  }
  if (dependants.size() > 4) dependants.resize(4);
  // Marks periods already placed, so the second slot of a dependant picks up that dependant's next
  // period instead of repeating the first.
  std::vector<bool> used(p.dependantPeriods.size(), false);
  const int* fields = first ? kFirstBlockDependants : kSecondBlockDependants;
  for (std::size_t n = 0; n < dependants.size(); ++n) {
    const int d = fields[n];
    SetNumber(d, dependants[n]);
    // Runs twice per dependant: for d = 716 the slots start at 717 and 722. Each holds the start,
    // the end, the S and B marks and the shared care percentage.
    for (int slot = d + 1; slot <= d + 6; slot += 5) {
      for (std::size_t i = 0; i < p.dependantPeriods.size(); ++i) {
        const TDependantPeriod& q = p.dependantPeriods[i];
        if (used[i] || q.dependantNumber != dependants[n]) continue;
        SetText(slot, dates::DateToStr(q.startDate));
        SetText(slot + 1, dates::DateToStr(q.endDate));
        SetText(slot + 2, q.statusCodes.find('S') != std::string::npos ? "S" : "");
        SetText(slot + 3, q.statusCodes.find('B') != std::string::npos ? "B" : "");
        // Full care of 100 is not written, so the percentage appears just for a share.
        if (q.sharedCare != 100) SetNumber(slot + 4, q.sharedCare);
        used[i] = true;
        break;
      }
    }
  }
}

// The periods the profile blocks have no room for: a dependant's third and later periods,
// and every period of a profile's fifth and later dependant.
StringList AdditionalPeriods(const TAllFamilyProfiles& profiles) {
  StringList out;
  for (std::size_t k = 0; k < profiles.size(); ++k) {
    std::map<int, int> tally;
    std::vector<int> order;
    for (const TDependantPeriod& d : profiles[k].dependantPeriods) {
      // The count includes the current period. For a dependant with three periods the tallies are
      // 1, 2 and 3, so the third is the one listed.
      if (tally[d.dependantNumber]++ == 0) order.push_back(d.dependantNumber);
      const auto place = std::find(order.begin(), order.end(), d.dependantNumber) - order.begin();
      if (tally[d.dependantNumber] > 2 || place >= 4) {
        // Each period adds six entries: the profile number from 1, the dependant number, the
        // start, the end, the status codes and the shared care percentage. A reader of the list
        // has to step by six.
        for (const std::string& s : {IntToStr(static_cast<long long>(k) + 1), IntToStr(d.dependantNumber),
                                     dates::DateToStr(d.startDate), dates::DateToStr(d.endDate), d.statusCodes,
                                     IntToStr(d.sharedCare)})
          out.push_back(s);
      }
    }
  }
  return out;
}

// Puts two profiles on a row, except that row 2 holds the third profile alone;
// WriteReturnToWorkRows puts the first return-to-work period in the rest of it. Profiles 1 and 2
// are on row 1, 3 on row 2, 4 and 5 on row 3, 6 and 7 on row 4.
void WriteProfileRows(const TAllFamilyProfiles& profiles) {
  bool first = false;
  int row = 0;
  for (std::size_t k = 0; k < profiles.size(); ++k) {
    first = k == 3 ? true : !first;
    if (first) LoadWorksheetRow(FtbProfileKind, ++row);
    WriteProfileBlock(profiles[k], first);
    // Makes the test below save row 2 after one profile. The fourth profile then has to be forced
    // to a first block at the top of the loop, because the flag no longer alternates.
    if (k == 2) first = false;
    // A row is saved once its second block is written, or after the last profile when that one has
    // the row to itself.
    if (!first || k + 1 == profiles.size()) {
      // Rows from the third on carry their profile numbers as titles: row 3 gives 2 * 3 - 2 = 4
      // and 5. On row 2 these fields belong to the return-to-work block at 1190, so they must not
      // be written there.
      if (row > 2) {
        SetText(1195, "FAMILY PROFILE " + IntToStr(2 * row - 2));
        SetText(1196, "FAMILY PROFILE " + IntToStr(2 * row - 1));
      }
      SaveWorksheetRow(FtbProfileKind, row);
    }
  }
}

void WriteReturnToWorkRows(const std::vector<TReturnToWorkPeriod>& periods) {
  LoadWorksheetRow(FtbProfileKind, 2);
  // Without periods the block is printed empty, under the title of the first period.
  WriteReturnToWork(periods.empty() ? TReturnToWorkPeriod{1} : periods[0], 1190);
  SaveWorksheetRow(FtbProfileKind, 2);
  ClearField(WorksheetFieldBase + FtbReturnToWorkPrintKind);
  // The first period is on profile row 2, so the rest are paired from the second: periods 2 and 3
  // go to row 1, 4 and 5 to row 2. An even number of periods leaves the last row half filled, and
  // its other block is empty under the next number.
  for (std::size_t j = 2; j <= periods.size(); j += 2) {
    const int row = static_cast<int>(j / 2);
    LoadWorksheetRow(FtbReturnToWorkPrintKind, row);
    WriteReturnToWork(periods[j - 1], 1100);
    WriteReturnToWork(j < periods.size() ? periods[j] : TReturnToWorkPeriod{periods[j - 1].periodNumber + 1}, 1190);
    SaveWorksheetRow(FtbReturnToWorkPrintKind, row);
  }
}

// ---- Schedule rows ----

void StartSchedule() { ClearField(WorksheetFieldBase + FtbScheduleKind); }

// Adds a row to worksheet 27 with the values `fill` writes.
template <class Fill>
void AddScheduleRow(Fill fill) {
  // `fill` runs at once, between load and save, and writes into the working fields. Whatever it
  // needs from another worksheet row must be copied before this call.
  const int key = WorksheetMaxRowKey(FtbScheduleKind) + 1;
  LoadWorksheetRow(FtbScheduleKind, key);
  fill();
  SaveWorksheetRow(FtbScheduleKind, key);
}

// Adds a row for each payer of the totals list (payer, total), with the dates of that payer's
// runs. A later payer gets a row even without runs, while the first gets one just for runs that
// the claim's pages have no place for.
void AddPayerRows(const StringList& totals, const StringList& runs, const std::string& receiver) {
  for (std::size_t k = 0; k + 1 < totals.size(); k += 2) {
    const std::string& payer = totals[k];
    StringList dates;
    for (std::size_t i = 0; i + 2 < runs.size(); i += 3) {
      if (runs[i] != payer) continue;
      dates.push_back(runs[i + 1]);
      dates.push_back(runs[i + 2]);
    }
    std::string amount;
    if (k == 0) {
      // The first two runs of the first payer are on the claim's pages.
      if (dates.size() <= 4) continue;
      // Four entries are two runs of start and end: with three runs there are six dates, and the
      // last two remain for the schedule.
      dates.erase(dates.begin(), dates.begin() + 4);
      amount = "As per FTB claim form";
    } else {
      // Rounded to whole dollars; a total that does not convert is shown as $0 here, not refused
      // as in FirstPayerOf.
      amount = "$" + IntToStr(Round(StrToFloatDef(Trim(totals[k + 1]), 0)));
    }
    AddScheduleRow([&] {
      SetText(710, receiver);
      SetText(711, amount);
      SetList(712, dates);
      SetText(713, "Payer number " + payer);
      SetText(714, ClaimantIdentityText());
    });
  }
}

}  // namespace familyclaimprint_cpp

std::string ClaimantIdentityText() {
  return FieldAsText(8) + " " + FieldAsText(7) + " (TFN: " + FieldAsText(1) + ") " + " (DOB: " + FieldAsText(27) +
         ")";
}

// Returns false after showing the message when something does not convert, and true when the
// fields are filled or there is no claimant row to print.
bool PrepareFTBSchedulePrint() {
  using namespace familyclaimprint_cpp;
  if (!WorksheetHasRows(FtbClaimantKind)) return true;

  // Everything that converts is read before anything is written.
  TFamilyClaim claim;
  std::vector<TReturnToWorkPeriod> returnToWork;
  FirstPayer claimantPayer;
  std::vector<FirstPayer> spousePayers;
  try {
    claim = ReadFamilyClaim();
    returnToWork = ReadReturnToWorkPeriods();
    claimantPayer = FirstPayerOf(GetWorksheetListValue(FtbClaimantKind, 0, 719),
                                 GetWorksheetListValue(FtbClaimantKind, 0, 720), "the maintenance you received");
    for (int key = 1; key <= WorksheetMaxRowKey(FtbSpouseKind); ++key) {
      // The list reader counts rows from 0, while the row keys used for loading start at 1.
      spousePayers.push_back(FirstPayerOf(GetWorksheetListValue(FtbSpouseKind, key - 1, 1107),
                                          GetWorksheetListValue(FtbSpouseKind, key - 1, 1108),
                                          "the maintenance spouse " + IntToStr(key) + " received"));
    }
  } catch (const std::runtime_error& e) {
    AppMessageDlg(e.what(), mtError, mbsOK);
    return false;
  }
  const TAllFamilyProfiles profiles = BuildFamilyProfiles(claim);

  // The first page's name-changed and refund boxes.
  SetCheck(1244, FieldChecked(10));
  // Each pair of boxes is written as opposites, so exactly one of the two is checked.
  SetCheck(1245, !FieldChecked(10));
  SetCheck(1242, FieldChecked(33));
  SetCheck(1243, !FieldChecked(33));

  // The claimant: the first payer's total and first two runs, and the first two periods
  // overseas; the claim's second page prints them from the first spouse row.
  LoadWorksheetRow(FtbClaimantKind, 1);
  if (claimantPayer.found) {
    SetNumber(722, claimantPayer.total);
    for (std::size_t r = 0; r < 2 && r < claimantPayer.runs.size(); ++r) {
      SetText(723 + 2 * static_cast<int>(r), claimantPayer.runs[r].first);
      SetText(724 + 2 * static_cast<int>(r), claimantPayer.runs[r].second);
    }
  }
  const StringList overseas = FieldList(721);
  // Each field is cleared before it is filled, so a shorter list leaves no dates from an earlier
  // print.
  for (int f = 727; f <= 730; ++f) {
    ClearField(f);
    const std::string item = Item(overseas, static_cast<std::size_t>(f - 727));
    if (!item.empty()) SetText(f, item);
  }
  // Cloned because loading the spouse row next replaces the working fields. Index 0 is the total
  // in 722, and 1 to 8 are the dates in 723 to 730.
  std::vector<FieldValue> claimantFields;
  for (int f = 722; f <= 730; ++f) claimantFields.push_back(FieldSlot(f)->Clone());
  SaveWorksheetRow(FtbClaimantKind, 1);
  LoadWorksheetRow(FtbSpouseKind, 1);
  // An empty total counts as 0, and a total that rounds to 0 at four decimals leaves 1125 blank
  // instead of printing a zero.
  const Extended total = RoundToDecimals(claimantFields[0].type == dtNone ? 0 : claimantFields[0].number, 4);
  if (total != 0) SetNumber(1125, total);
  else ClearField(1125);
  for (int f = 1126; f <= 1133; ++f) *FieldSlot(f) = claimantFields[static_cast<std::size_t>(f - 1125)].Clone();
  SaveWorksheetRow(FtbSpouseKind, 1);

  // The spouses; the first one's maintenance is printed again on the second spouse's page.
  std::vector<FieldValue> firstSpouse;
  const int spouses = WorksheetMaxRowKey(FtbSpouseKind);
  for (int key = 1; key <= spouses; ++key) {
    LoadWorksheetRow(FtbSpouseKind, key);
    ClearFieldsIfAnyData({1111, 1112, 1113, 1114, 1115});
    SetText(1116, Joined(FieldAsText(713), FieldAsText(714)));
    // The claimant step saves spouse row 1 whether or not a spouse was there when `spousePayers`
    // was read, so the index is checked. Since one branch is a temporary, the expression yields a
    // copy, and the reference keeps it alive for the pass.
    const FirstPayer& payer = static_cast<std::size_t>(key - 1) < spousePayers.size()
                                  ? spousePayers[static_cast<std::size_t>(key - 1)]
                                  : FirstPayer{};
    if (payer.found) {
      SetNumber(1111, payer.total);
      for (std::size_t r = 0; r < 2 && r < payer.runs.size(); ++r) {
        SetText(1112 + 2 * static_cast<int>(r), payer.runs[r].first);
        SetText(1113 + 2 * static_cast<int>(r), payer.runs[r].second);
      }
    }
    // A spouse still under a "Worksheet No " name gets neither box checked; for others exactly one
    // of 1117 and 1118 is.
    const bool unnamed = FieldAsText(710).starts_with("Worksheet No ");
    const bool atYearEnd = GetFieldType(1109) == dtCheckBox && FieldChecked(1109);
    SetCheck(1117, !unnamed && atYearEnd);
    SetCheck(1118, !unnamed && !atYearEnd);
    SetText(1119, "SPOUSE " + IntToStr(key));
    if (key == 1) {
      // Rounded before the copy is taken, so both pages show the same total; a blank total stays
      // blank.
      if (IsNotNull(1111)) SetNumber(1111, RoundToDecimals(GetFieldVal(1111), 4));
      for (int f = 1111; f <= 1115; ++f) firstSpouse.push_back(FieldSlot(f)->Clone());
    }
    SaveWorksheetRow(FtbSpouseKind, key);
  }
  if (WorksheetHasRows(FtbSpouseKind)) {
    LoadWorksheetRow(FtbSpouseKind, 2);
    // Fields 1120 to 1124 of row 2 receive 1111 to 1115 of row 1. The loop has filled
    // `firstSpouse` by now, because its first pass is key 1. This is done with a single spouse
    // too.
    for (int f = 1120; f <= 1124; ++f) *FieldSlot(f) = firstSpouse[static_cast<std::size_t>(f - 1120)].Clone();
    SaveWorksheetRow(FtbSpouseKind, 2);
  }

  // The dependants, two to a page: the first of a pair in 1117 to 1129, the second in its
  // own fields.
  constexpr std::pair<int, int> kPairCopies[] = {{1130, 1117}, {1111, 1118}, {1131, 1119}, {1132, 1120},
                                                 {1133, 1121}, {1108, 1122}, {1109, 1123}, {1110, 1124},
                                                 {1112, 1125}, {1113, 1126}, {1114, 1127}, {1115, 1128},
                                                 {1116, 1129}};
  // The fields of the dependant before this one, kept across row loads so that the second of a
  // pair can print both.
  std::map<int, FieldValue> previous;
  const int dependants = WorksheetMaxRowKey(FtbDependantKind);
  for (int i = 0; i < dependants; ++i) {
    LoadWorksheetRow(FtbDependantKind, i + 1);
    ClearFieldsIfAnyData({1116, 1112, 1113, 1114, 1115, 1108, 1109, 1110});
    SetText(1130, FieldAsText(741));
    SetText(1111, Joined(FieldAsText(711), FieldAsText(712)));
    const bool male = GetFieldType(735) == dtCheckBox && FieldChecked(735);
    SetCheck(1131, male);
    SetCheck(1132, !male);
    SetText(1133, FieldAsText(713));
    // A blank or unreadable value counts as 0 and gives no mark.
    const Extended multiple = StrToFloatDef(Trim(FieldAsText(733)), 0);
    if (multiple > 2) SetText(1116, "M");
    // The first two trips go on the claim's page; AddFTBPeriodsOverseasRows lists the rest from
    // entry 4.
    const StringList travel = FieldList(747);
    for (int f = 1112; f <= 1115; ++f) {
      const std::string item = Item(travel, static_cast<std::size_t>(f - 1112));
      if (!item.empty()) SetText(f, item);
    }
    // The list is in groups of four. Entries 1 to 3 of the first group are printed here, and the
    // later groups go to AddFTBMaintenanceActionTestRows.
    const StringList action = FieldList(745);
    if (!action.empty()) {
      if (!Item(action, 1).empty()) SetText(1108, Item(action, 1));
      if (!Item(action, 2).empty()) SetText(1109, Item(action, 2));
      SetCheck(1110, !Trim(Item(action, 3)).empty());
    }
    ClearFieldsIfAnyData({1117, 1118, 1119, 1120, 1121, 1122, 1123, 1124, 1125, 1126, 1127, 1128, 1129});
    const bool odd = i % 2 == 1;
    // Both rows of a pair carry the same two titles: i = 2 and i = 3 each give "DEPENDANT 3" and
    // "DEPENDANT 4".
    SetText(1134, "DEPENDANT " + IntToStr(odd ? i : i + 1));
    SetText(1135, "DEPENDANT " + IntToStr(odd ? i + 1 : i + 2));
    std::map<int, FieldValue> own;
    // Taken after this dependant's fields are filled and before the last-row case below can clear
    // them.
    for (const auto& [from, to] : kPairCopies) own[from] = FieldSlot(from)->Clone();
    if (odd) {
      for (const auto& [from, to] : kPairCopies) *FieldSlot(to) = previous[from].Clone();
    } else if (i == dependants - 1) {
      // A last dependant without a partner moves to the first place of the page, and the second
      // place is emptied. With three dependants this happens on row 3, while row 2 shows the first
      // two together.
      for (const auto& [from, to] : kPairCopies) {
        *FieldSlot(to) = FieldSlot(from)->Clone();
        ClearField(from);
      }
    }
    previous = std::move(own);
    SaveWorksheetRow(FtbDependantKind, i + 1);
  }

  // The family profiles in their print form, with the periods they have no room for.
  ClearField(WorksheetFieldBase + FtbProfileKind);
  ClearField(1296);
  if (StringList more = AdditionalPeriods(profiles); !more.empty()) SetList(1296, std::move(more));
  WriteProfileRows(profiles);
  // Must follow the clearing and writing of the profile rows, because the first period is added to
  // profile row 2.
  WriteReturnToWorkRows(returnToWork);
  ResetWorkingFields();
  return true;
}

void AddFTBMaintenanceIncomeRows() {
  using namespace familyclaimprint_cpp;
  // The schedule functions below share one worksheet and each begins by emptying it, so the rows
  // of one must be used before the next is called.
  StartSchedule();
  AddPayerRows(GetWorksheetListValue(FtbClaimantKind, 0, 719), GetWorksheetListValue(FtbClaimantKind, 0, 720),
               FieldAsText(8) + " " + FieldAsText(7) + " " + FieldAsText(1));
  for (int n = 1; n <= WorksheetMaxRowKey(FtbSpouseKind); ++n) {
    AddPayerRows(GetWorksheetListValue(FtbSpouseKind, n - 1, 1107), GetWorksheetListValue(FtbSpouseKind, n - 1, 1108),
                 "Spouse number " + IntToStr(n));
  }
}

void AddFTBMaintenanceActionTestRows() {
  using namespace familyclaimprint_cpp;
  StartSchedule();
  for (int key = 1; key <= WorksheetMaxRowKey(FtbDependantKind); ++key) {
    const StringList action = GetWorksheetListValue(FtbDependantKind, key - 1, 745);
    if (action.size() <= 4) continue;
    StringList tests;
    // Starts at the second group and adds three entries for each, the last an "X" when the group's
    // fourth entry is not blank. Twelve entries give groups at 4 and 8, so six lines.
    for (std::size_t g = 4; g < action.size(); g += 4) {
      tests.push_back(Item(action, g + 1));
      tests.push_back(Item(action, g + 2));
      tests.push_back(Trim(Item(action, g + 3)).empty() ? "" : "X");
    }
    AddScheduleRow([&] {
      SetText(711, ClaimantIdentityText());
      SetText(710, "DEPENDANT NUMBER " + IntToStr(key));
      SetList(714, tests);
    });
  }
}

void AddFTBPeriodsOverseasRows() {
  using namespace familyclaimprint_cpp;
  StartSchedule();
  const StringList own = FieldList(1249);
  // Four entries are the two trips with a place on the claim, so a list of six dates leaves one
  // trip for the schedule.
  if (own.size() > 4) {
    AddScheduleRow([&] {
      SetText(711, ClaimantIdentityText());
      SetText(710, ClaimantIdentityText());
      SetList(714, From(own, 4));
    });
  }
  for (int key = 1; key <= WorksheetMaxRowKey(FtbDependantKind); ++key) {
    const StringList travel = GetWorksheetListValue(FtbDependantKind, key - 1, 747);
    if (travel.size() <= 4) continue;
    AddScheduleRow([&] {
      SetText(711, ClaimantIdentityText());
      SetText(710, "DEPENDANT NUMBER " + IntToStr(key));
      SetList(714, From(travel, 4));
    });
  }
}

void AddFTBOtherEmploymentIncomeRows() {
  using namespace familyclaimprint_cpp;
  StartSchedule();
  for (int key = 1; key <= WorksheetMaxRowKey(FtbReturnToWorkKind); ++key) {
    const StringList dates = GetWorksheetListValue(FtbReturnToWorkKind, key - 1, 717);
    if (dates.size() <= 4) continue;
    PeekWorksheetRow(WorksheetEntries(FtbReturnToWorkKind), key);
    const int spouse = static_cast<int>(StrToIntDef(Trim(FieldAsText(716)), 0));
    const int dependant = static_cast<int>(StrToIntDef(Trim(FieldAsText(712)), 0));
    const std::string stopped = FieldAsText(713), returned = FieldAsText(714);
    // The values are already in local variables. The new row writes to the same field numbers, so
    // reading 712 to 714 inside the lambda would not give the period's own values.
    ResetWorkingFields();
    AddScheduleRow([&] {
      // Spouse number 0, which a blank or unreadable text also gives, stands for the claimant.
      SetText(710, spouse > 0 ? Format("Spouse number %d", {static_cast<long long>(spouse)}) : "Taxpayer");
      SetText(711, Format("Dependant number %d", {static_cast<long long>(dependant)}));
      SetText(712, stopped);
      SetText(713, returned);
      SetText(714, ClaimantIdentityText());
      SetList(715, From(dates, 4));
    });
  }
}

}  // namespace ovix
