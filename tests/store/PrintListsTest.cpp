/*
 * Checks the texts prepared for printing. The schedule test fills the working fields, saves them
 * as the one row of worksheet 1486 and lets BuildUPPScheduleText write the numbered lines into
 * field 541. FormatDistributionRowTexts instead reads the working fields directly and writes one
 * text field for each amount.
 */
#include "store/PrintLists.h"

#include <gtest/gtest.h>

#include <functional>

#include "store/FieldStore.h"
#include "store/Worksheets.h"

namespace ovix {
namespace printliststest_cpp {

class PrintListsTest : public ::testing::Test {
 protected:
  void SetUp() override { CreateFieldStore(); }
  void TearDown() override { FreeFieldStore(); }
  static void List(int field, StringList cells) { SetFieldLst(field, std::make_unique<StringList>(std::move(cells))); }
  static StringList Lines(int field) {
    const StringList* l = GetFieldLst(field);
    return l ? *l : StringList{};
  }
  // The D9 schedule row as its screen saves it.
  static void ScheduleRow(const std::function<void()>& answers) {
    // The schedule has a single row, and its key is 0, unlike worksheets whose rows start at 1.
    LoadWorksheetRow(1486, 0);
    answers();
    SaveWorksheetRow(1486, 0);
  }
  static std::string ScheduleLine(int number) {
    const std::string prefix = std::to_string(number) + ":  ";
    for (const std::string& line : Lines(541)) {
      if (line.rfind(prefix, 0) == 0) return line;
    }
    return "(none)";
  }
};

TEST_F(PrintListsTest, EmptyUppScheduleClearsTheTextAndTheWorksheet) {
  List(541, {"old text"});
  ScheduleRow([] {});
  BuildUPPScheduleText();
  EXPECT_TRUE(IsNull(541));
  // Field 2237 is worksheet 1486's own field, 751 + 1486, so no blank row stays behind.
  EXPECT_TRUE(IsNull(2237));
}

TEST_F(PrintListsTest, UppScheduleLines) {
  SetFieldStr(1, "123 456 782");
  SetFieldStr(28, "02");
  SetFieldStr(29, "99998888");
  ScheduleRow([] {
    SetFieldStr(712, "Steady Annuities");
    SetFieldVal(713, 1);
    SetFieldVal(714, 1000);
    // A typed zero: the line must show it as $0.00 and not leave the amount out.
    SetFieldVal(715, 0.0011L);
    SetFieldVal(717, 2);
    // In these answers 1 prints as yes and 2 as no.
    SetFieldVal(746, 1);
    SetFieldVal(747, 50);
    SetFieldVal(1100, 1);
    SetFieldVal(1101, 0.25L);
    SetFieldVal(1110, 1);
    SetFieldStr(1111, "2005");
    SetFieldVal(1112, 2);
    SetFieldLst(1109, std::make_unique<StringList>(StringList{"2006", "2007"}));
    SetFieldChecked(1121);
  });
  BuildUPPScheduleText();
  const StringList lines = Lines(541);
  ASSERT_EQ(lines.size(), 26u);
  EXPECT_EQ(lines[0], "ADDITIONAL INFORMATION FOR D9 NAT 16544 - ");
  EXPECT_EQ(ScheduleLine(1), "1:  123 456 782.  ");
  EXPECT_EQ(ScheduleLine(5), "5:  02 99998888.  ");
  EXPECT_EQ(ScheduleLine(6), "6:  Name of fund or company paying your pension or annuity:  Steady Annuities.  ");
  EXPECT_EQ(ScheduleLine(8),
            "8:  yes.  Amount contributed after 30/6/83:  $1000.00.  "
            "Part of this amount you did not claim as a tax deduction:  $0.00.  ");
  EXPECT_EQ(ScheduleLine(9), "9:  no.  ");  // answered 2
  EXPECT_EQ(ScheduleLine(16), "16:  yes.  Percentage they are entitled:  50%.  ");
  EXPECT_EQ(ScheduleLine(18), "18:  yes.  Portion eligible for tax offset:  0.2500.  ");
  EXPECT_EQ(ScheduleLine(22), "22:  Income years ruling to cover:  2006\r\n2007.  ");
  EXPECT_EQ(ScheduleLine(23),
            "23:  yes.  Years to amend:  2005.  Did you include amounts in your return in relation to this issue:  "
            "no.  ");
  EXPECT_EQ(lines[24], "Declaration:  ");
  EXPECT_EQ(lines[25].substr(0, 50), "I declare that I am applying for my own private ru");
  // The row stays in its worksheet; the working fields are free again.
  EXPECT_TRUE(WorksheetHasRows(1486));
  EXPECT_TRUE(IsNull(712));
}

TEST_F(PrintListsTest, DistributionRowTexts) {
  SetFieldStr(2182, "kept");
  SetFieldVal(711, 1234.5L);
  SetFieldVal(713, 10.005L);
  SetFieldVal(727, 99);
  // Without cents 1234.5 is rounded to 1235, yet 10.005 still prints as 10.01: field 2159 shows
  // cents in both modes.
  FormatDistributionRowTexts(false);
  EXPECT_EQ(GetFieldStr(2157), " 1235");
  EXPECT_EQ(GetFieldStr(2159), " 10.01");
  EXPECT_EQ(GetFieldStr(2182), "kept");  // the statement totals are written only with cents
  FormatDistributionRowTexts(true);
  EXPECT_EQ(GetFieldStr(2157), " 1234.50");
  EXPECT_EQ(GetFieldStr(2182), " 99.00");
}

TEST_F(PrintListsTest, BlankRowWithCell) {
  EXPECT_EQ(*BlankRowWithCell(3, 2, "x"), (StringList{"", "x", ""}));
  // Cells count from 1, so 0 names no cell and the row stays blank.
  EXPECT_EQ(*BlankRowWithCell(2, 0, "x"), (StringList{"", ""}));
}

}  // namespace printliststest_cpp
}  // namespace ovix
