/*
 * Runs the character check of the list fields and the check of the amendment details over one
 * filled return and compares the lines they report. Both checks run each time, so an expected list
 * covers the two together. Each run fills the return again and then applies the change of the
 * case. The store keeps the state the checks left, which lets a test look at a field afterwards to
 * see whether its list was cleared. The form type is set outside the filler, because the amendment
 * rules apply to type 3 and stay silent for type 1.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "checking/CheckFixtures.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "checking/SectionTest.h"
#include "store/FieldStore.h"
#include "store/FormType.h"

namespace ovix {
namespace listfieldcheckstest_cpp {

void List(int field, StringList lines) { SetFieldLst(field, std::make_unique<StringList>(std::move(lines))); }

// The additional information of a return: the trusts of item 12, foreign trusts, life
// insurance bonuses, the D9 schedule, item T1's notes and the return's own notes, and an
// "other" health fund in the private health insurance table; amended (for form type 3)
// once, to correct an error, with its reasons.
void FillListFields() {
  // Do not set the form type in this function. The amendment test chooses 3 once before its table,
  // and a refill for the next case would undo it.
  checkfixtures::FillPersonalDetails();
  List(410, {"SMITH FAMILY TRUST - distribution of $1,200"});
  List(840, {"OVERSEAS TRUST (NZ)"});
  List(841, {"ATTRIBUTABLE INCOME: 300"});
  List(540, {"ALPHA LIFE BOND"});
  List(541, {"UPP of pension: $5,000; purchase 1/7/1990"});
  List(553, {"Spouse worked overseas; income $2,000"});
  // The empty second line belongs to a passing return: a list with some text in it may hold empty
  // lines.
  List(926, {"Moved house on 3 March.", ""});
  // Five cells make one fund. The first says whether it is an "other" fund, the fourth holds the
  // name, and the fifth decides the item a bad name is reported under: T5 leads to 5801 and M2 to
  // 7501.
  List(973, {"HCF", "12345678", "", "", "T5", "OTH", "555", "", "LOCAL FUND", "M2"});
  SetFieldStr(1067, "1");
  SetFieldStr(1068, "3");
  List(1069, {"Interest income was left out."});
}

// Character lines come before amendment lines because of this order.
void RunBoth() {
  CheckListFieldCharacters();
  CheckAmendmentDetails();
}

class ListFieldChecksTest : public checkfixtures::SectionTest {
 protected:
  ListFieldChecksTest() : SectionTest(FillListFields, RunBoth) {}
};

// One line is reported for each bad line of a list, not for each list: "A ~", "fine", "B ^" gives
// two equal lines. Tilde, caret, hash, braces and plus are refused, while the percent sign and the
// dollar sign pass. A list left without text, such as a lone tilde in 926, is emptied and gives no
// line.
TEST_F(ListFieldChecksTest, FreeTextLinesOutsideTheLodgmentCharacterSet) {
  RunCases({
      {"the fixture", [] {}, {}},
      {"a tilde in a trust line", [] { List(410, {"SMITH ~ TRUST"}); }, {"V9 1502 99000900"}},
      {"two bad lines give two", [] { List(410, {"A ~", "fine", "B ^"}); }, {"V9 1502 99000900", "V9 1502 99000900"}},
      {"foreign trusts and bonuses", [] {
         // Two lists are spoilt at once, which shows that each is reported under its own item, the
         // foreign trusts first.
         List(841, {"a#b"});
         List(540, {"{bonus}"});
       },
       {"V9 2201 99000900", "V9 2501 99000900"}},
      {"the schedule of additional information", [] { List(541, {"50% share"}); }, {}},
      {"a D9 line with a caret", [] { List(541, {"x^2"}); }, {"V9 4401 99000900"}},
      {"a T1 note with a tilde", [] { List(553, {"see ~ note"}); }, {"V9 5501 99000900"}},
      {"the return's notes with a plus", [] { List(926, {"1 + 1"}); }, {"V9 201 99000900"}},
      {"a tilde alone is no text: the list is cleared", [] { List(926, {"~"}); }, {}},
      {"an 'other' health fund of the private health insurance offset", [] {
         List(973, {"OTH", "1", "", "FUND + CO", "T5"});
       },
       {"V9 5801 99000900"}},
      {"two bad 'other' funds: the first one's item", [] {
         // The second name is bad too, yet one line comes out, under the 7501 that goes with the
         // M2 of the first fund.
         List(973, {"OTH", "1", "", "FUND + CO", "M2", "OTH", "2", "", "FUND ~", "T5"});
       },
       {"V9 7501 99000900"}},
      {"a fund in the list may have any name", [] { List(973, {"HCF", "1", "", "FUND + CO", "T5"}); }, {}},
  });
  // The table compares codes and numbers, so the wording needs a run of its own.
  Run([] { List(410, {"A ~"}); });
  EXPECT_EQ(Texts(), std::vector<std::string>{"V9     - Invalid text characters in Additional Information"});
}

TEST_F(ListFieldChecksTest, ListsOfEmptyLinesAreCleared) {
  EXPECT_EQ(Run([] {
              List(926, {"", "", ""});
              // The tab is dropped as a character outside the set, which leaves an empty line and
              // then no list at all. The blank in 541 survives the same treatment.
              List(553, {"\t"});
              List(541, {" "});
            }),
            std::vector<std::string>{});
  EXPECT_TRUE(IsNull(926));
  EXPECT_EQ(GetFieldType(553), dtNone) << "a tab is outside the set: cleared";
  EXPECT_TRUE(FieldHoldsList(541)) << "a blank is in the set: kept";
  EXPECT_EQ(Run([] { List(410, {"", ""}); }), std::vector<std::string>{});
  EXPECT_TRUE(FieldHoldsList(410)) << "only the three lists of notes are tidied";
}

TEST_F(ListFieldChecksTest, AmendmentDetailsOnlyForAnAmendedReturn) {
  // This has to run before the form type becomes 3. The same amendment number 0 is reported as V35
  // further down.
  EXPECT_EQ(Run([] { SetFieldStr(1067, "0"); }), std::vector<std::string>{}) << "form type 1";
  FormType = 3;
  // A wrong amendment number can break two rules: "10" is too long and out of range, "A" is out of
  // range and not a number. Reasons made of empty lines count as no reasons.
  RunCases({
      {"the fixture", [] {}, {}},
      {"amendment number 0", [] { SetFieldStr(1067, "0"); }, {"V35 105 99003500"}},
      {"amendment number 10", [] { SetFieldStr(1067, "10"); }, {"V7 105 99000700", "V35 105 99003500"}},
      {"amendment number A", [] { SetFieldStr(1067, "A"); }, {"V35 105 99003500", "V44 105 99004400"}},
      {"no amendment number", [] { ClearField(1067); }, {"V17 105 99001700"}},
      {"type indicator 2", [] { SetFieldStr(1068, "2"); }, {"V35 105 99003500"}},
      {"type indicator 4", [] { SetFieldStr(1068, "4"); }, {}},
      {"no type indicator", [] { ClearField(1068); }, {"V17 105 99001700"}},
      {"no reasons", [] { ClearField(1069); }, {"V17 105 99001700"}},
      {"reasons of empty lines only", [] { List(1069, {"", ""}); }, {"V17 105 99001700"}},
      {"two reasons with a tilde", [] { List(1069, {"a~", "b~"}); }, {"V9 105 99000900", "V9 105 99000900"}},
  });
  Run([] { ClearField(1069); });
  // Cutting from the first bracket leaves the name of the field and drops the wording before it.
  // front() needs at least one reported line, which the emptied 1069 provides.
  EXPECT_EQ(Texts().front().substr(Texts().front().find('(')), "(ARR - Amendment reason for changes)");
}

}  // namespace listfieldcheckstest_cpp
}  // namespace ovix
