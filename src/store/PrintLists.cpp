/*
 * Turns stored values into the texts that printed pages show. BuildUPPScheduleText loads row 0 of
 * worksheet 1486 into the working fields, has the numbered lines made from them, keeps these in
 * list 541 and saves the row back. FormatDistributionRowTexts works on a distribution row that is
 * already loaded and writes its texts to other fields. Both read the numbers from 711 up with
 * different meanings (711 is a date in one and an amount in the other), so the right row has to be
 * loaded.
 */
#include "store/PrintLists.h"

#include <initializer_list>
#include <vector>

#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/Worksheets.h"

namespace ovix {

namespace printlists_cpp {

constexpr int kUppSchedule = 1486;
constexpr int kUppScheduleField = WorksheetFieldBase + kUppSchedule;  // 2237
constexpr int kUppScheduleText = 541;

std::string T(int field) { return FieldAsText(field); }
std::string L(int field) { return GetFieldLstText(field); }
std::string M(int field) { return FieldAsMoneyText(field); }
bool Yes(int field) { return GetFieldInt(field) == 1; }
bool Shows(int field) { return !Trim(T(field)).empty(); }

// "label value.  "
std::string Part(const std::string& label, const std::string& value) { return label + value + ".  "; }

// The answer text of questions 8 to 23 (22 has no yes/no).
std::string Answer(int yesField, std::initializer_list<std::string> parts) {
  // The caller builds the parts before the answer is looked at, and a no drops them. With 729 = 1
  // and 730 = 1200, question 12 reads "yes.  Amount paid for annuity:  $1200.00.  ".
  if (!Yes(yesField)) return "no.  ";
  std::string out = "yes.  ";
  for (const std::string& p : parts) out += p;
  return out;
}

// Needs the schedule row in the working fields, since the answers are read from 711-749 and
// 1100-1122 as they stand.
StringList UppScheduleLines() {
  StringList lines;
  lines.push_back("ADDITIONAL INFORMATION FOR D9 NAT 16544 - ");
  lines.push_back("1:  " + T(1) + ".  ");
  lines.push_back("2:  " + T(2295) + ".  ");
  lines.push_back("3:  " + T(27) + ".  ");
  lines.push_back("4:  " + T(583) + ", " + T(584) + ".  ");
  lines.push_back("5:  " + T(28) + " " + T(29) + ".  ");
  lines.push_back("6:  Name of fund or company paying your pension or annuity:  " + T(712) + ".  ");
  lines.push_back("7:  Date your pension or annuity commenced:  " + T(711) + ".  ");
  // An optional detail, here 716, is passed as an empty text when it is blank, so that its label
  // does not print without a value.
  const std::string q8 = Answer(713, {Part("Amount contributed after 30/6/83:  $", M(714)),
                                      Part("Part of this amount you did not claim as a tax deduction:  $", M(715)),
                                      Shows(716) ? Part("Rolled over CGT exempt amounts:  $", M(716)) : ""});
  const std::string q9 =
      Answer(717, {Part("Amount contributed before 1/7/83:  $", M(718)),
                   Part("Part of this amount you did not get a tax deduction or tax offset:  $", M(719))});
  const std::string q10 = Answer(720, {Part("CGT exempt component:  $", M(721)),
                                       Part("Undeducted contributions:  $", M(722)),
                                       Part("Concessional component:  $", M(723)),
                                       Part("Pre July 1983 component:  $", M(724)),
                                       Part("Post June 1983 Untaxed element:  $", M(725)),
                                       Part("Post June 1983 Taxed element:  $", M(726)),
                                       Part("Post June 1994 invalidity component:  $", M(727))});
  const std::string q11 = Answer(1122, {Part("Previous rolled over pension or annuity commenced:  ", T(728))});
  const std::string q12 = Answer(729, {Part("Amount paid for annuity:  $", M(730))});
  const std::string q13 =
      Answer(731, {Part("Length of fixed period:  ", T(732)),
                   Shows(733) ? Part("Conditions under which the payments are made:  ", L(733)) : ""});
  const std::string q14 = Answer(734, {Part("Name:  ", T(735)), Part("Date of birth:  ", T(736)),
                                       Part("Gender:  ", T(737)), Part("Relationship with you:  ", T(738))});
  const std::string q15 =
      Answer(739, {Part("Name:  ", T(740)), Part("Date of birth:  ", T(741)), Part("Date of death:  ", T(742)),
                   Part("Date they first received the pension:  ", T(743)),
                   Shows(744) ? Part("TFN:  ", T(744)) : "", Part("Relationship with you:  ", T(745))});
  const std::string q16 =
      Answer(746, {Part("Percentage they are entitled:  ", FloatToStr(GetFieldVal(747)) + "%")});
  const std::string q17 = Answer(
      748, {Part("How much agreed lump sum becomes payable when pension or annuity stops:  $", M(749))});
  const std::string q18 =
      Answer(1100, {Part("Portion eligible for tax offset:  ", FormatFloat("0.0000", GetFieldVal(1101)))});
  // Nothing follows a yes here, so the empty list of parts leaves the bare yes or no.
  const std::string q19 = Answer(1102, {});
  const std::string q20 =
      Answer(1103, {Part("Reference no:  ", T(1104)), Part("Fiscora audit officer's name:  ", T(1105))});
  const std::string q21 = Answer(1106, {Part("Reference no:  ", T(1107)), Part("Date:  ", T(1108))});
  const std::string q22 = Part("Income years ruling to cover:  ", L(1109));
  // The answer nested in question 23 is put together beforehand. It already ends in a full stop
  // and blanks, so it is joined on below without Part, which would add another.
  std::string included = "no.  ";
  if (GetFieldInt(1112) == 1) {
    included = "yes.  " + Part("How much:  $", M(1113));
    if (!L(1114).empty())
      included += Part("Explanation of how amount was determined and what is different now:  ", L(1114));
    if (!L(1115).empty()) included += Part("Other circumstances:  ", L(1115));
  }
  const std::string q23 = Answer(
      1110, {Part("Years to amend:  ", T(1111)),
             "Did you include amounts in your return in relation to this issue:  " + included});
  // The numbers come from the position in this list alone: 16 answers counted from 8 end at 23, so
  // adding or moving one renumbers those after it.
  int n = 8;
  for (const std::string* a : {&q8, &q9, &q10, &q11, &q12, &q13, &q14, &q15, &q16, &q17, &q18, &q19, &q20, &q21,
                               &q22, &q23})
    lines.push_back(IntToStr(n++) + ":  " + *a);
  // The heading is added even when 1121 is not checked; only the declaration under it depends on
  // that field.
  lines.push_back("Declaration:  ");
  if (FieldChecked(1121))
    lines.push_back(
        "I declare that I am applying for my own private ruling and I certify that the information contained in "
        "this schedule is true and correct:  yes.");
  return lines;
}

}  // namespace printlists_cpp

std::string FieldAsMoneyText(int field) { return FormatFloat("0.00", GetFieldVal(field)); }

void FormatDistributionRowTexts(bool withCents) {
  // Each pair is a source field and the field for its text. They are spelled out because the
  // distance varies: 722 goes to 2168, but 726 to 2280 and 727 to 2182.
  const auto write = [](const char* pattern, std::initializer_list<std::pair<int, int>> pairs) {
    for (const auto& [from, to] : pairs) SetFieldStr(to, Format(pattern, {GetFieldVal(from)}), true);
  };
  if (withCents) {
    write(" %.2f", {{711, 2157}, {712, 2158}, {717, 2163}, {718, 2164}, {719, 2165}, {720, 2166}, {722, 2168},
                    {726, 2280}, {727, 2182}, {728, 2183}, {729, 2184}, {730, 2185}, {731, 2186}, {732, 2187},
                    {733, 2188}, {734, 2189}, {735, 2190}, {736, 2191}, {737, 2192}});
  } else {
    // An amount of 1234.56 becomes " 1235" here and " 1234.56" in the branch above. The texts for
    // 726 to 737 are not written in this branch and keep what they held.
    write(" %.0f", {{711, 2157}, {712, 2158}, {717, 2163}, {718, 2164}, {719, 2165}, {720, 2166}, {722, 2168}});
  }
  // These five keep their cents whichever way the statement shows its other amounts.
  write(" %.2f", {{713, 2159}, {714, 2160}, {715, 2161}, {716, 2162}, {721, 2167}});
}

// Tests whatever row is loaded at the time. The fields outside these ranges that the schedule also
// prints, such as 1 and 27, do not count as content.
bool UPPScheduleRowEmpty() {
  for (int f = 711; f <= 749; ++f) {
    if (!FieldTextEmpty(f)) return false;
  }
  for (int f = 1100; f <= 1123; ++f) {
    if (!FieldTextEmpty(f)) return false;
  }
  return true;
}

void BuildUPPScheduleText() {
  using namespace printlists_cpp;
  LoadWorksheetRow(kUppSchedule, 0);
  if (UPPScheduleRowEmpty()) {
    ClearField(kUppScheduleText);
  } else {
    // The lines are made while row 0 is still loaded, and the list is handed over to the field.
    ResetFieldAs(kUppScheduleText, dtList);
    SetFieldLst(kUppScheduleText, std::make_unique<StringList>(UppScheduleLines()));
  }
  SaveWorksheetRow(kUppSchedule, 0);
  // Comes after the save, so that saving the empty row cannot fill the worksheet's field again.
  if (IsNull(kUppScheduleText)) ClearField(kUppScheduleField);
}

// Positions count from 1: n = 4 and position = 2 give four lines with the text in the second. A
// position outside 1 to n leaves all lines empty, and a negative n gives no lines.
std::unique_ptr<StringList> BlankRowWithCell(int n, int position, const std::string& text) {
  auto row = std::make_unique<StringList>(static_cast<std::size_t>(std::max(n, 0)));
  if (position > 0 && position <= n) (*row)[static_cast<std::size_t>(position - 1)] = text;
  return row;
}

}  // namespace ovix
