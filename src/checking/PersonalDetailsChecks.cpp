// The first section of the error pass: tax agent number, tax file number, residency,
// title and sex, names, change of name, postal and home addresses, date of birth,
// daytime telephone, spouse details and the bank account for refunds.
#include <string>

#include "checking/CheckMessages.h"
#include "checking/CheckTable.h"
#include "checking/ErrorPass.h"
#include "checking/TextChecks.h"
#include "checking/VRXEdit.h"
#include "platform/Clock.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/FormType.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"
#include "store/Utilities.h"

namespace ovix {
namespace personaldetailschecks_cpp {

// Builds one ordered table of checks on the personal details and hands it to RunCheckTable. The
// conditions are lambdas that read the field store by field number when they run, so the table is
// built once and holds no values of a return. Helper functions make the rows of each topic, and
// BuildPersonalDetailsTable joins them in the order the checks are to stand. Two rows carry a rule
// name and no condition, which is why the rule engine is made ready before the run. The postal and
// home address rows share the working fields 1495 to 1500, so each group must stay behind its own
// copy step.
std::string Text(int f) { return GetFieldStr(f); }
std::string UpperText(int f) { return GetFieldStrUpper(f); }
bool Empty(int f) { return IsNull(f); }
bool Filled(int f) { return IsNotNull(f); }
bool Ticked(int f) { return FieldChecked(f); }
bool Unticked(int f) { return FieldNotChecked(f); }
bool LongerThan(int f, int length) { return FieldTextTooLong(f, length, false); }
// An empty field gives false here, so it is left to the V17 rows and does not draw a second
// message.
bool NotAllDigits(int f) { return Filled(f) && !IsAllDigits(FieldAsText(f)); }
bool ValidDate(int f) { return !InvalidDateText(Text(f)); }
int DateOf(int f) { return GetFieldDate(f, 0); }
// Takes its text by value, so the caller's string keeps its blanks. "123 456 789" comes back with
// 9 characters and passes the V7 limit for the tax file number, although the typed text has 11.
std::string WithoutBlanks(std::string s) {
  std::erase(s, ' ');
  return s;
}
bool IsOneOf(const std::string& s, std::initializer_list<const char*> list) {
  for (const char* x : list)
    if (s == x) return true;
  return false;
}

// Screen pairs: the first for the individual return, the second for other forms.
constexpr int kAgentScreen = 101;
constexpr int kPersonal = 201, kPersonalOther = 101;
constexpr int kNameChange = 202, kNameChangeOther = 101;
constexpr int kPhone = 203, kPhoneOther = 101;
constexpr int kSpouse = 7701, kSpouseOther = 103;
constexpr int kBank = 226, kBankOther = 201;

// Sets neither the rule, the help context nor makeLabel; a caller that needs one of them sets it
// on the returned row before adding it to the table.
CheckRow Row(const char* code, int resId, int altResId, int screen, int other, std::string label,
             std::function<bool()> condition) {
  CheckRow r;
  r.code = code;
  r.resId = resId;
  r.altResId = altResId;
  r.screen = screen;
  r.otherScreen = other;
  r.label = std::move(label);
  r.condition = std::move(condition);
  return r;
}

// Takes the rows by value so that they can be moved out, and keeps their order behind what is
// already in the table.
void Append(CheckTable& table, CheckTable rows) {
  for (auto& r : rows) table.push_back(std::move(r));
}

CheckTable IdentificationRows() {
  const int a = kAgentScreen, p = kPersonal, po = kPersonalOther;
  const char* agent = "AAE - Tax Agent No";
  const char* tfn = "AAD - Tax File Number";
  // V25 holds when just one of 1216 and 1217 is filled. The two V1203 rows are opposites: a test
  // number with 870 unticked, or another number with 870 ticked. MarkTestReturn sets 870 from the
  // same IsTestTFN test on field 1, so right after it neither row holds; they catch a number or
  // tick that changed later.
  CheckTable t = {
      Row("V7", 5107, 0, a, 0, agent, [] { return LongerThan(997, 8); }),
      Row("V17", 5116, 0, a, 0, agent, [] { return Empty(997); }),
      Row("V21", 5120, 0, a, 0, agent, [] { return InvalidAgentNumber(Text(997)); }),
      Row("V44", 5143, 0, a, 0, agent, [] { return NotAllDigits(997); }),
      Row("V85", 5201, 0, a, 0, agent,
          [] {
            // The first three numbers are reported on every form type; 11110047 is reported only
            // when FormType is not 1.
            std::string n = Text(997);
            return IsOneOf(n, {"11110010", "11110052", "11110706"}) || (FormType != 1 && n == "11110047");
          }),
      Row("V1211", 6046, 0, a, 0, agent, [] { return Unticked(870) && IsTestAgentNumber(Text(997)); }),
      Row("V25", 5125, 0, p, po, "", [] { return (Filled(1216) || Filled(1217)) && (Empty(1216) || Empty(1217)); }),
      Row("V1542", 6356, 0, p, po, "",
          [] { return Text(1216) == StartTaxYearText && Text(1217) == EndTaxYearText; }),
      Row("V7", 5107, 0, p, po, tfn, [] { return WithoutBlanks(Text(1)).size() > 9; }),
      Row("V17", 5116, 0, p, po, tfn, [] { return Ticked(161) && Empty(1); }),
      Row("V20", 5119, 0, p, po, tfn, [] { return !IsValidTFN(Text(1)); }),
      Row("V44", 5143, 0, p, po, tfn, [] { return NotAllDigits(1); }),
      Row("V1203", 6039, 0, p, po, tfn, [] { return Filled(1) && Unticked(870) && IsTestTFN(Text(1)); }),
      Row("V1203", 6039, 0, p, po, "Test returns should have test tax file numbers",
          [] { return Filled(1) && Ticked(870) && !IsTestTFN(Text(1)); }),
      Row("V17", 5116, 15401, p, po, "Resident", [] { return Unticked(2) && Unticked(3); }),
  };
  // Made by hand because it has a rule name in place of a condition: the decision is left to rule
  // V1965. It is pushed last, straight after the row that wants field 2 or 3 ticked.
  CheckRow residency;
  residency.code = "V1965";
  residency.rule = "V1965";
  residency.screen = p;
  residency.otherScreen = po;
  residency.helpContext = 527;
  t.push_back(residency);
  return t;
}

// The titles are compared in upper case, so "Mr" counts as MR. Title MR with neither 4 nor 5
// ticked meets three rows here besides the V15 test: V17 on screen 225, then V35 and V41A on the
// personal screen. V143 wants one of EF, RF or TF as soon as field 31 holds a valid date.
CheckTable TitleRows() {
  const int p = kPersonal, po = kPersonalOther;
  return {
      Row("V15", 5115, 15382, p, po, "Title", [] { return HasNonNameCharacters(Text(6)); }),
      Row("V17", 5116, 0, 225, 0, "Sex", [] { return Unticked(4) && Unticked(5); }),
      Row("V35", 5135, 15293, p, po, "Taxpayer Sex Code", [] { return Unticked(4) && Unticked(5); }),
      Row("V41A", 5139, 0, p, po, "Title/Sex", [] { return UpperText(6) == "MR" && Unticked(4); }),
      Row("V41B", 5140, 0, p, po, "Title/Sex",
          [] { return IsOneOf(UpperText(6), {"MRS", "MISS", "MS"}) && Unticked(5); }),
      Row("V143", 5276, 0, p, po, "Death/Title",
          [] { return ValidDate(31) && !IsOneOf(UpperText(6), {"EF", "RF", "TF"}); }),
  };
}

// Describes one name field for AppendNameRun. The length label is used by the V7 row alone; the
// other rows of the run get an empty label.
struct NameField {
  int field;
  int screen, other;
  int maxLength;
  const char* lengthLabel;
  int altId;  // the specific text of V15
};

// The run of checks made on every name field; `afterV15` and `afterV141` are the
// field's own checks; `only` (when set) guards the whole run.
void AppendNameRun(CheckTable& t, const NameField& n, CheckTable afterV15, CheckTable afterV141,
                   std::function<bool()> only = {}) {
  const int f = n.field;
  // Puts the guard in front of a condition, which is then not evaluated at all while the guard is
  // false. Both functions are captured by copy, because the rows outlive this call. Without a
  // guard the condition is passed through unchanged.
  auto guarded = [only](std::function<bool()> c) -> std::function<bool()> {
    if (!only) return c;
    return [only, c] { return only() && c(); };
  };
  auto row = [&](const char* code, int res, int alt, const char* label, std::function<bool()> c) {
    t.push_back(Row(code, res, alt, n.screen, n.other, label, guarded(std::move(c))));
  };
  // The limit is copied into the lambda. Capturing n itself would leave a dangling reference, as
  // the callers pass a temporary that is gone before the table runs.
  row("V7", 5107, 0, n.lengthLabel, [f, max = n.maxLength] { return LongerThan(f, max); });
  row("V15", 5115, n.altId, "", [f] { return HasNonNameCharacters(Text(f)); });
  // The extra rows keep their own screen and label and only gain the guard. With a guard set, each
  // of them needs a condition, since the wrapper calls it whenever the guard holds; a row with
  // only a rule name does not fit here.
  for (auto& r : afterV15) {
    r.condition = guarded(r.condition);
    t.push_back(std::move(r));
  }
  row("V137A", 5263, 0, "", [f] { return HasRepresentativeWords(Text(f)); });
  row("V138B", 5269, 0, "", [f] { return IsDigitsAndBlanks(Text(f)); });
  row("V138C", 5270, 0, "", [f] { return HasRepeatedSeparator(Text(f)); });
  row("V139", 5271, 0, "", [f] { return HasSpaceHyphenSpace(Text(f)); });
  row("V140", 5272, 0, "", [f] { return HasTitleWord(Text(f)); });
  row("V141", 5273, 0, "", [f] { return HasNameSuffix(Text(f)); });
  for (auto& r : afterV141) {
    r.condition = guarded(r.condition);
    t.push_back(std::move(r));
  }
}

void AppendAddressRows(CheckTable& t, bool postal) {
  const int screen = postal ? 203 : 204, other = 102;
  const std::string kind = postal ? "Postal" : "Home";
  const std::string lower = postal ? "Postal address" : "Home address";
  const std::string whole = postal ? "Current postal address" : "Home address";
  auto row = [&](const char* code, int res, int alt, std::string label, std::function<bool()> c) {
    t.push_back(Row(code, res, alt, screen, other, std::move(label), std::move(c)));
  };
  // Must be the first entry of the group. Without it, or further down, the rows would test what
  // the previous address left in the working fields.
  t.push_back(CheckStep([postal] { CopyAddressForChecks(postal ? 11 : 21, 6); }));
  row("V7", 5107, 0, lower + " line 1", [] { return LongerThan(1495, 38); });
  row("V7", 5107, 0, lower + " line 2", [] { return LongerThan(1496, 38); });
  row("V7", 5107, 0, lower + " suburb", [] { return LongerThan(1497, 27); });
  row("V7", 5107, 0, lower + " state", [] { return LongerThan(1498, 3); });
  row("V7", 5107, 0, lower + " postcode", [] { return LongerThan(1499, 4); });
  row("V7", 5107, 0, lower + " country", [] { return LongerThan(1500, 20); });
  if (postal) {
    row("V17", 5116, 15240, " - Postal address line 1", [] { return Empty(1495); });
    row("V17", 5116, 15240, " - Postal address suburb", [] { return Empty(1497); });
  } else {
    row("V17", 5116, 15240, "Home address line 1", [] { return FormType != 1 && Empty(1495); });
    row("V17", 5116, 15240, "Home address suburb", [] { return FormType != 1 && Empty(1497); });
    row("V17", 5116, 15240, "Home address suburb", [] { return FormType == 1 && Filled(1495) && Empty(1497); });
  }
  row("V35", 5135, 15247, kind + " Address State", [] { return InvalidStateField(1498); });
  row("V35", 5135, 15248, kind + " Address Postcode", [] { return InvalidPostcodeField(1499); });
  row("V44", 5143, 0, kind + " Address Postcode", [] { return NotAllDigits(1499); });
  const int alt71 = postal ? 15387 : 15388;
  // The postcode, 1499, is left out of the character test; the V44 row above already demands
  // digits there.
  const std::pair<int, const char*> parts[] = {
      {1495, " line 1"}, {1496, " line 2"}, {1497, " suburb"}, {1498, " state"}, {1500, " country"}};
  for (const auto& [f, part] : parts)
    row("V71", 5188, alt71, " - " + lower + part, [f = f] { return HasInvalidAddressCharacters(Text(f)); });
  if (postal) {
    row("V138B", 5269, 0, " - Postal address line 1", [] { return IsDigitsAndBlanks(Text(1495)); });
    row("V138B", 5269, 0, " - Postal address line 2", [] { return IsDigitsAndBlanks(Text(1496)); });
  }
  row("V210A", 5347, 0, whole, [] { return SuburbHasDigits(1500, 1497); });
  row("V210B", 5348, 0, whole, [] { return SuburbHasStateCode(1500, 1497); });
  row("V210E", 5351, 0, whole, [] { return EitherAndThirdFilled(1498, 1499, 1500); });
  // State and postcode have to come together. This row and the next cover the two halves, and
  // never hold at the same time.
  row("V210G", 5353, 0, whole, [] { return Filled(1498) && Empty(1499); });
  row("V210H", 5354, 0, whole, [] { return Filled(1499) && Empty(1498); });
  row("V210I", 5355, 0, whole, [] { return AllEmpty3(1498, 1499, 1500); });
  row("V210K", 5357, 0, whole, [] { return IsAustraliaField(1500); });
  const int first = postal ? 11 : 21;
  // These rows read the address fields themselves and not the working copy: 11, 12, 13 and 16 for
  // postal, 21, 22, 23 and 26 for home. State and postcode, at offsets 3 and 4, are skipped.
  for (int f : {first, first + 1, first + 2, first + 5}) {
    CheckRow r = Row("V210M", 5359, 0, screen, other, "",
                     [f] { return GetFieldStrUpper(f).find("UNKNOWN") != std::string::npos; });
    r.helpContext = 611;
    t.push_back(std::move(r));
  }
  if (postal) {
    row("V1213", 6048, 0, whole, [] { return HasCareOf(1495); });
    row("V1214", 6049, 0, whole, [] { return StartsWithCareOf(1496); });
    row("V1220", 6055, 0, whole, [] { return CareOfWithoutName(1495, 1496); });
  } else {
    row("V1212", 6047, 0, whole, [] { return HasAsAbove(1495); });
    row("V1212", 6047, 0, whole, [] { return HasAsAbove(1496); });
  }
}

CheckTable DateOfBirthRows() {
  // Today's date itself passes; tomorrow's is reported. The validity test comes first, so this row
  // and the V17 row below exclude each other.
  CheckRow future = Row("V222A", 5365, 0, kPersonal, kPersonalOther, "",
                        [] { return ValidDate(27) && DateOf(27) > platform::Today(); });
  // The label is made when it is asked for. The table is built only once, so a fixed label would
  // go on showing the dates of the first build.
  future.makeLabel = [] {
    return "DOB = " + dates::DateToStr(DateOf(27)) + "  Date: " + dates::DateToStr(platform::Today());
  };
  return {Row("V17", 5116, 15232, kPersonal, kPersonalOther, "", [] { return !ValidDate(27); }), future};
}

CheckTable TelephoneRows() {
  const int s = kPhone, o = kPhoneOther;
  // V173A and V173B want area code and number filled together or not at all. V1577 reports a
  // one-character area code: "2" is reported, "02" is not.
  return {
      Row("V7", 5107, 0, s, o, "Daytime contact area code", [] { return LongerThan(28, 4); }),
      Row("V7", 5107, 0, s, o, "Daytime contact phone number", [] { return LongerThan(29, 15); }),
      Row("V44", 5143, 0, s, o, "Daytime contact area code", [] { return NotAllDigits(28); }),
      Row("V44", 5143, 0, s, o, "Daytime contact phone number", [] { return NotAllDigits(29); }),
      Row("V173A", 5311, 0, s, o, "", [] { return Filled(28) && Empty(29); }),
      Row("V173B", 5312, 0, s, o, "", [] { return Filled(29) && Empty(28); }),
      Row("V1577", 6407, 0, s, o, "", [] { return Filled(28) && Text(28).size() < 2; }),
  };
}

CheckTable SpouseRows() {
  const int s = kSpouse, o = kSpouseOther;
  // Has a rule name and an empty condition, like the residency row, and points to screen 7501
  // instead of the spouse screen.
  CheckRow surcharge = Row("V408A", 5590, 0, 7501, 0, "", {});
  surcharge.rule = "V408A";
  return {
      Row("V153A", 5288, 0, s, o, "",
          [] {
            // Reports only with 267 ticked and both 268 and 269 empty; then a single filled field
            // from the list below is enough.
            if (!Ticked(267) || Filled(268) || Filled(269)) return false;
            for (int f : {265, 270, 809, 810, 808, 271, 272, 273, 262})
              if (Filled(f)) return true;
            return false;
          }),
      Row("V281", 5428, 0, s, o, "", [] { return Empty(262) && (Ticked(266) || ValidDate(268) || ValidDate(269)); }),
      Row("V282", 5429, 0, s, o, "", [] { return GetFieldVal(219) > 0.005L && (Empty(262) || Empty(270)); }),
      surcharge,
  };
}

CheckTable BankRows() {
  const int s = kBank, o = kBankOther;
  // V176 compares text, not numbers: "012000" is reported and "012001" passes. "12" sorts after
  // "012000" as text, so the length test is what catches it. V178A wants 35, 36 and 37 all empty
  // when 33 is ticked, and V178B wants all three filled when 34 is ticked.
  return {
      Row("V7", 5107, 0, s, o, "EFT details - BSB", [] { return LongerThan(35, 6); }),
      Row("V7", 5107, 0, s, o, "EFT details - Account no.BSB", [] { return LongerThan(36, 9); }),
      Row("V7", 5107, 0, s, o, "EFT details - Account name", [] { return LongerThan(37, 32); }),
      Row("V9", 5109, 15391, s, o, "", [] { return HasInvalidCharacters(Text(37)); }),
      Row("V15", 5115, 15390, s, o, "", [] { return HasNonNameCharacters(Text(36)); }),
      Row("V17", 5116, 0, s, o, "EFT details", [] { return Unticked(33) && Unticked(34); }),
      Row("V44", 5143, 0, s, o, "EFT details - BSB", [] { return NotAllDigits(35); }),
      Row("V176", 5314, 0, s, o, "", [] { return Filled(35) && (Text(35) <= "012000" || Text(35).size() < 6); }),
      Row("V178A", 5315, 0, s, o, "", [] { return Ticked(33) && (Filled(35) || Filled(36) || Filled(37)); }),
      Row("V178B", 5316, 0, s, o, "", [] { return Ticked(34) && (Empty(35) || Empty(36) || Empty(37)); }),
      Row("V197", 5341, 15254, s, o, "", [] { return HasForbiddenNameCharacters(Text(37)); }),
      Row("V199", 5344, 0, s, o, "", [] { return Text(36).find_first_of("' ") != std::string::npos; }),
  };
}

CheckTable BuildPersonalDetailsTable() {
  CheckTable t = IdentificationRows();
  Append(t, TitleRows());
  const int p = kPersonal, po = kPersonalOther;
  // The V17 row for an empty family name goes in as an extra row, so it stands right after V15 and
  // before the word tests.
  AppendNameRun(t, {7, p, po, 30, "Family name", 15383},
                {Row("V17", 5116, 15104, p, po, "", [] { return Empty(7); })}, {});
  AppendNameRun(t, {576, p, po, 15, "First name", 15384}, {},
                {Row("V301D", 5444, 0, p, po, "", [] { return Filled(577) && Empty(576); })});
  AppendNameRun(t, {577, p, po, 30, "Other names", 15385}, {}, {});
  Append(t, {
                Row("V17", 5116, 0, kNameChange, kNameChangeOther, "", [] { return Unticked(9) && Unticked(10); }),
                Row("V471A", 5666, 0, kNameChange, kNameChangeOther, "", [] { return Ticked(10) && Empty(384); }),
                Row("V471B", 5667, 0, kNameChange, kNameChangeOther, "", [] { return Ticked(9) && Filled(384); }),
            });
  // The guard keeps the name tests off 384 unless 10 is ticked. With only 9 ticked, text left in
  // 384 is reported by V471B alone.
  AppendNameRun(t, {384, kNameChange, kNameChangeOther, 30, "", 15386}, {}, {}, [] { return Ticked(10); });
  AppendAddressRows(t, true);
  AppendAddressRows(t, false);
  Append(t, DateOfBirthRows());
  Append(t, TelephoneRows());
  const int s = kSpouse, so = kSpouseOther;
  AppendNameRun(t, {262, s, so, 30, "Spouse family name", 15389},
                {
                    Row("V26B", 5126, 0, s, so, "",
                        [] {
                          // Trunc drops the cents, so 1655.40 in field 99 matches as well as 1655.
                          return Empty(262) && ((Trunc(GetFieldVal(99)) == 1655 && Empty(100)) || Filled(270) ||
                                                Filled(272));
                        }),
                    Row("V126", 5253, 0, s, so, "",
                        [] { return (Filled(580) || Filled(581)) && (Empty(262) || Empty(580)); }),
                    Row("V131", 5257, 0, s, so, "",
                        [] { return Filled(262) && GetFieldInt(113) > 0 && Empty(270); }),
                },
                {});
  Append(t, SpouseRows());
  AppendNameRun(t, {580, s, so, 15, "Spouse first name", 15389}, {},
                {Row("V1217", 6052, 0, s, so, "",
                     [] {
                       if (Empty(580)) return false;
                       // The first character must be a plain letter A to Z in either case, so a
                       // name starting with a digit, a blank or an apostrophe is reported. Text
                       // that comes back empty is treated as a blank.
                       std::string name = Text(580);
                       char c = name.empty() ? ' ' : name[0];
                       return !((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
                     })});
  AppendNameRun(t, {581, s, so, 30, "Spouse other names", 15389}, {}, {});
  t.push_back(Row("TE5009", 5009, 0, p, po, "", [] {
    // Worked out at the first evaluation and kept while the program runs. EndTaxYearText must hold
    // a readable date by then, as the result is used directly. The last day of the year passes;
    // the day after is reported.
    static const int yearEnd = *dates::TryStrToDate(EndTaxYearText);
    return Filled(31) && DateOf(31) > yearEnd;
  }));
  Append(t, BankRows());
  return t;
}

}  // namespace personaldetailschecks_cpp

// The table is built on the first call, and the reference stays good for the rest of the program.
const CheckTable& PersonalDetailsChecks() {
  static const CheckTable table = personaldetailschecks_cpp::BuildPersonalDetailsTable();
  return table;
}

void CheckPersonalDetails() {
  EnsureRuleEngine();
  RunCheckTable(PersonalDetailsChecks());
}

}  // namespace ovix
