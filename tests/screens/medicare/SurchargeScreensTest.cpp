// Item M2: the road each answer chooses, the policies of cover for the whole year and
// whether they cover it, the corrections a click makes in the table, the spouse's details
// with their checks, the days worked out by the user or by the recompute, and the names
// of funds outside the register.

#include "calc/RecomputeAll.h"
#include "calc/SurchargeDays.h"
#include "calc/TaxEstimate.h"
#include "printing/FieldDrawing.h"
#include "printing/PrintReport.h"
#include "printing/XReport.h"
#include "printing/qt/PreviewForm.h"
#include "screens/medicare/MedicareScreensFixture.h"
#include "shell/OwnWidgets.h"
#include "shell/TextLbl.h"
#include "store/InterviewState.h"
#include "store/ReturnTotals.h"
#include "store/ReviewList.h"
#include "support/ui/PrintedPage.h"
#include "support/ui/ReturnRoundTrip.h"

namespace ovix::shell {
namespace surchargescreenstest_cpp {

using medicaretest::MedicareScreensTest;

constexpr const char* kShortCover =
    "Details of Private patient hospital cover entered do not cover the full year.\rPlease check details entered or if "
    "you did not have private patient hospital\rcover for the full year, click on the Prev button and answer No to the "
    "question.";

class SurchargeScreensTest : public MedicareScreensTest {
 protected:
  // Shows a policy screen with an empty table.
  void EmptyTable(int screen) {
    Jump(7501);
    ClearField(972);
    Jump(screen);
    ASSERT_NE(Grid(), nullptr);
  }
  void Click(int row, int col) { emit Grid()->cellClicked(row - 1, col); }
  TTextLbl* Attention() const { return ChildOfType<TTextLbl>(d.Screen(), "AttentionLbl"); }
  // What the printed return form shows in the boxes of `field`, printed as the user prints
  // it: the print screen with only the tax return ticked, and its preview.
  std::vector<std::string> PrintedValues(int field) {
    TPreviewForm* preview = testing::PreviewThroughPrintScreen(d, piTaxReturn);
    if (!preview) return {"(no preview)"};
    TXReport& report = *preview->Report();
    std::vector<std::string> values;
    const TDrawFieldEvent draw = report.OnDrawField;
    report.OnDrawField = [&](char kind, const TPageRec& rec, Canvas& c, const Rect& r, double f, double x, double y) {
      if (rec.I16(layout::FldField) == field) values.push_back(FieldRecordText(rec));
      draw(kind, rec, c, r, f, x, y);
    };
    for (int page = 1; page <= report.PageCount(); ++page) testing::DrawPrinted(report, page);
    report.OnDrawField = draw;
    preview->close();
    return values;
  }
};

TEST_F(SurchargeScreensTest, TheWholeYearQuestionChoosesTheRoad) {
  d.Show(7501);
  EXPECT_EQ(d.Title(), "M2 - Medicare Items - Medicare Levy Surcharge");
  ExpectSoundLayout();
  EXPECT_TRUE(Says("THIS QUESTION IS COMPULSORY FOR ALL TAXPAYERS"));
  SetFieldVal(118, 3);
  SetFieldChecked(860);
  d.Yes();
  EXPECT_EQ(d.ScreenId(), 7502);
  EXPECT_TRUE(FieldChecked(120));
  EXPECT_FALSE(FieldChecked(119));
  EXPECT_TRUE(FieldChecked(585)) << "no automatic days with cover for the whole year";
  EXPECT_FALSE(FieldChecked(860));
  EXPECT_EQ(GetFieldVal(118), 0);
  EXPECT_EQ(GetFieldVal(2068), 1);

  Jump(7501);
  SetFieldChecked(860);
  d.No();
  EXPECT_EQ(d.ScreenId(), 7503);
  EXPECT_FALSE(FieldChecked(120));
  EXPECT_TRUE(FieldChecked(119));
  EXPECT_FALSE(FieldChecked(585));
  EXPECT_FALSE(FieldChecked(860)) << "set again by the policy screens of part of the year";
}

TEST_F(SurchargeScreensTest, WholeYearPoliciesMustCoverEveryDay) {
  struct Row {
    const char* start;
    const char* end;
    const char* cover;
    const char* fund;
  };
  struct Case {
    const char* name;
    std::vector<Row> rows;  // from row 1; a row of nulls is left empty
    std::string message;    // empty: accepted
  };
  const std::string wrongFund =
      "XYZ is an incorrect Health Fund Identification code.\rPlease check details of the Health Fund Id and enter the "
      "correct code";
  const Case cases[] = {
      {"one policy for the year", {{"01/07/2006", "30/06/2007", "H", "MBP"}}, ""},
      {"two halves", {{"01/07/2006", "31/12/2006", "C", "HCF"}, {"01/01/2007", "30/06/2007", "H", "MBP"}}, ""},
      {"the later half first", {{"01/01/2007", "30/06/2007", "H", "MBP"}, {"01/07/2006", "31/12/2006", "H", "MBP"}},
       ""},
      {"a day without cover", {{"01/07/2006", "30/12/2006", "H", "MBP"}, {"01/01/2007", "30/06/2007", "H", "MBP"}},
       kShortCover},
      {"the first row empty", {{nullptr, nullptr, nullptr, nullptr}, {"01/07/2006", "30/06/2007", "H", "MBP"}},
       kShortCover},
      {"no type of cover, then a wrong fund: the first row's problem",
       {{"01/07/2006", "30/06/2007", "", "MBP"}, {"01/07/2006", "30/06/2007", "H", "XYZ"}},
       "Please enter the type of Cover for this policy."},
      {"no type of cover and the year short", {{"01/07/2006", "30/12/2006", "", "MBP"}}, kShortCover},
      {"no fund and the year short", {{"01/07/2006", "30/12/2006", "H", ""}}, "Health Fund ID must be entered."},
      {"a wrong fund and the year short", {{"01/07/2006", "30/12/2006", "H", "XYZ"}}, wrongFund},
  };
  for (const Case& c : cases) {
    EmptyTable(7502);
    for (std::size_t r = 0; r < c.rows.size(); ++r) {
      const Row& row = c.rows[r];
      if (row.start) Policy(static_cast<int>(r) + 1, row.start, row.end, row.cover, row.fund);
    }
    const std::size_t mark = d.Messages().size();
    d.frame->NavigatingBack = false;
    d.Next();
    if (c.message.empty()) {
      EXPECT_EQ(MessagesSince(mark), std::vector<std::string>{}) << c.name;
      EXPECT_EQ(d.ScreenId(), 7601) << c.name;
      EXPECT_EQ(GetFieldVal(117), 365) << c.name;
    } else {
      EXPECT_EQ(MessagesSince(mark), std::vector<std::string>{c.message}) << c.name;
      EXPECT_EQ(d.ScreenId(), 7502) << c.name;
    }
  }
  // The policies of the last accepted table went to the return.
  EmptyTable(7502);
  Policy(1, "01/07/2006", "30/06/2007", "H", "OTH");
  MarkForReview("TQM2_02");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7508) << "a fund outside the register";
  EXPECT_TRUE(FieldChecked(962));
  EXPECT_FALSE(ScreenNeedsReview("TQM2_02"));
  ASSERT_TRUE(FieldHoldsList(972));
  EXPECT_EQ(GetFieldLst(972)->size(), 6u);
  EXPECT_EQ(GetFieldStr(910), "OTH");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7509);
}

TEST_F(SurchargeScreensTest, AClickInTheTableKeepsTheDatesInTheYear) {
  EmptyTable(7502);
  ExpectSoundLayout();
  EXPECT_EQ(Attention()->CurrentSection(), 1);
  Policy(1, "01/01/2006", "31/12/2008");
  Click(1, 3);
  EXPECT_EQ(Grid()->Cell(0, 1), "01/07/2006");
  EXPECT_EQ(Grid()->Cell(1, 1), "30/06/2007");
  EXPECT_EQ(Attention()->CurrentSection(), 4) << "the fund's column";
  EXPECT_TRUE(d.Messages().empty());
  Policy(2, "01/05/2007", "01/03/2007");
  Click(2, 1);
  EXPECT_EQ(LastMessage(), "End date entered is before start date, please correct before proceeding");
  EXPECT_EQ(Grid()->Cell(1, 2), "01/05/2007");

  // The special circumstances' table says it in its own words.
  SetFieldChecked(585);
  EmptyTable(7506);
  ExpectSoundLayout();
  Policy(1, "01/05/2007", "01/03/2007");
  Click(1, 0);
  EXPECT_EQ(LastMessage(), "End Date entered is before Start Date, please correct before proceeding.");
  EXPECT_EQ(Grid()->Cell(1, 1), "01/05/2007");
}

TEST_F(SurchargeScreensTest, ChildrenAndTheSpecialCircumstances) {
  Jump(7503);
  ExpectSoundLayout();
  d.Next();
  EXPECT_EQ(LastMessage(), "Dependent children must have a value.\r\rIf you have no dependent children enter a 0");
  EXPECT_EQ(d.ScreenId(), 7503);
  d.Type(118, "1");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7504);
  ExpectSoundLayout();

  struct Case {
    bool spouse, yes;
    int next;
  };
  for (const Case& c : {Case{false, true, 7506}, Case{true, true, 7505}, Case{false, false, 7507},
                        Case{true, false, 7505}}) {
    Jump(7504);
    if (c.spouse) SetFieldStr(262, "CITIZEN");
    else ClearField(262);
    if (c.yes) d.Yes();
    else d.No();
    EXPECT_EQ(d.ScreenId(), c.next) << c.spouse << c.yes;
    EXPECT_EQ(FieldChecked(585), c.yes);
    EXPECT_EQ(FieldChecked(924), c.yes);
    EXPECT_FALSE(FieldChecked(925));
  }
}

// "If you had none, enter 0": the 0 typed stays an answer through the days the recompute
// works out, the summary, the printed form and the file.
TEST_F(SurchargeScreensTest, NoDependentChildrenTypedAsZeroStaysAnAnswer) {
  testing::ReturnRoundTrip file(d);
  d.Show(7501);
  d.No();
  ASSERT_EQ(d.ScreenId(), 7503);
  Keys(118, "0");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7504);
  d.No();
  ASSERT_EQ(d.ScreenId(), 7507);
  Policy(1, "01/07/2006", "31/12/2006");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7508);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7601);
  EXPECT_TRUE(FieldIsZeroMarker(118));
  EXPECT_TRUE(Says("Number of dependent children 0")) << ScreenText();
  EXPECT_EQ(PrintedValues(118), std::vector<std::string>{"0"});
  EXPECT_EQ(PrintedValues(118), std::vector<std::string>{"0"}) << "printed again";
  d.Show(7601);
  EXPECT_TRUE(Says("Number of dependent children 0")) << ScreenText();

  ASSERT_TRUE(file.SaveAndReopen()) << LastMessage();
  EXPECT_TRUE(FieldIsZeroMarker(118));
  Jump(7503);
  EXPECT_EQ(BoxText(118), "0");
  const std::size_t mark = d.Messages().size();
  d.frame->NavigatingBack = false;
  d.Next();
  EXPECT_EQ(MessagesSince(mark), std::vector<std::string>{});
  EXPECT_EQ(d.ScreenId(), 7504);
}

TEST_F(SurchargeScreensTest, TheSpouseDetailsOfTheSurcharge) {
  struct Case {
    const char* name;
    bool fullYear;
    const char* from;
    const char* to;
    std::vector<std::pair<int, const char*>> incomes;
    std::string message;  // empty: accepted
    int focus;            // the box refused
  };
  const std::vector<std::pair<int, const char*>> zeros = {{270, "0"}, {809, "0"}, {810, "0"}, {808, "0"}};
  const Case cases[] = {
      {"the whole year with incomes of 0", true, "", "", zeros, "", 0},
      {"the whole year without the trust income", true, "", "", {{270, "0"}, {810, "0"}, {808, "0"}},
       "All spouse income fields need to be completed. If zero, then enter 0.", 809},
      {"the whole year without the taxable income", true, "", "", {{809, "0"}, {810, "0"}, {808, "0"}},
       "Enter spouse's taxable income. If zero, then enter 0.", 270},
      {"part of the year", false, "01/10/2006", "31/03/2007", {}, "", 0},
      {"From without To", false, "01/10/2006", "", {},
       "If date From is entered, then date To must also be entered.\r\r      If date To is the end of the year, enter "
       "30/06/2007.",
       269},
      {"one day", false, "15/03/2007", "15/03/2007", {}, "", 0},
      {"From after To", false, "01/03/2007", "01/02/2007", {}, "The date To must be after the date From.", 269},
      {"the whole year as a period", false, "01/07/2006", "30/06/2007", {}, "", 0},
  };
  for (const Case& c : cases) {
    Jump(7504);
    for (int f : {266, 267, 268, 269, 270, 808, 809, 810}) ClearField(f);
    SetFieldStr(262, "CITIZEN");
    SetFieldCheckState(266, c.fullYear);
    Jump(7505);
    if (c.name == cases[0].name) ExpectSoundLayout();
    EXPECT_EQ(d.Control(809)->isVisible(), c.fullYear) << c.name;
    if (!c.fullYear) {
      d.Type(268, c.from);
      d.Type(269, c.to);
    }
    for (const auto& [f, text] : c.incomes) d.Type(f, text);
    const std::size_t mark = d.Messages().size();
    d.frame->NavigatingBack = false;
    d.Next();
    if (c.message.empty()) {
      EXPECT_EQ(MessagesSince(mark), std::vector<std::string>{}) << c.name;
      EXPECT_EQ(d.ScreenId(), 7507) << c.name;
      EXPECT_EQ(FieldChecked(266), c.fullYear) << c.name;
      EXPECT_EQ(FieldChecked(267), !c.fullYear) << c.name;
      EXPECT_TRUE(FieldChecked(925)) << c.name << ": no liable day worked out yet";
      EXPECT_EQ(GetFieldVal(117), 365) << c.name;
    } else {
      EXPECT_EQ(MessagesSince(mark), std::vector<std::string>{c.message}) << c.name;
      EXPECT_EQ(d.ScreenId(), 7505) << c.name;
      EXPECT_TRUE(FocusOn(c.focus)) << c.name;
      if (c.focus == 269) { EXPECT_EQ(BoxText(269), "") << c.name; }
    }
  }
}

// A date reaches the return only once it is a date of the year: neither leaving its box
// nor an answer the leave check refuses stores it.
TEST_F(SurchargeScreensTest, TheSpouseDetailsStoreNoDateBeforeItIsValid) {
  Jump(7504);
  SetFieldStr(262, "CITIZEN");
  SetFieldStr(268, "01/10/2006");
  SetFieldStr(269, "31/03/2007");
  SetFieldChecked(267);
  Jump(7505);
  d.Type(268, "01/01/2006");
  d.Type(269, "30/04/2007");  // leaves the From box
  EXPECT_EQ(GetFieldStr(268), "01/10/2006") << "a date before the year";
  EXPECT_EQ(GetFieldStr(269), "31/03/2007") << "the To box is not left yet";
  d.Type(268, "01/11/2006");  // leaves the To box
  EXPECT_EQ(GetFieldStr(269), "30/04/2007") << "a date of the year is kept at once";
  d.Type(269, "31/07/2007");
  d.Type(270, "");  // leaves the To box
  EXPECT_EQ(GetFieldStr(269), "30/04/2007") << "a date after the year";
  EXPECT_EQ(GetFieldStr(268), "01/11/2006");

  d.frame->NavigatingBack = false;
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7505);
  EXPECT_EQ(LastMessage(), "If date To is entered, then date To must\r             be within the current year.     ");
  EXPECT_EQ(GetFieldStr(269), "30/04/2007") << "the refused answer wrote nothing";
}

TEST_F(SurchargeScreensTest, TheSpecialCircumstancesDays) {
  SetFieldChecked(585);
  SetFieldVal(118, 2);
  EmptyTable(7506);
  EXPECT_TRUE(FieldChecked(860));
  d.Type(117, "200");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7601);
  EXPECT_EQ(GetFieldVal(117), 200);

  // Without days the item ends all the same; the days stay as the box left them.
  EmptyTable(7506);
  d.Type(117, "");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7601);
  EXPECT_TRUE(IsNull(117));

  // More days than the year has: the box refuses them.
  EmptyTable(7506);
  d.Type(117, "366");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7506);

  // A fund outside the register, and one that is not a fund.
  EmptyTable(7506);
  d.Type(117, "100");
  Policy(1, "01/07/2006", "31/12/2006", "H", "XYZ");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7506);
  EXPECT_EQ(LastMessage(),
            "XYZ is an incorrect Health Fund Identification code.\rPlease check details of the Health Fund Id and enter "
            "the correct code.");
  Grid()->SetCell(3, 1, "OTH");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7509);
}

TEST_F(SurchargeScreensTest, PartYearPoliciesAreCheckedAndTheirDaysWorkedOut) {
  struct Case {
    const char* name;
    const char* start;
    const char* end;
    const char* fund;
    const char* membership;
    std::string message;
  };
  const Case cases[] = {
      {"a fund that is not one", "01/01/2007", "30/06/2007", "XYZ", "1",
       "XYZ is an incorrect Health Fund Identification code.\rPlease check details of the Health Fund Id and enter the "
       "correct code."},
      {"dates in the wrong order", "30/06/2007", "01/01/2007", "MBP", "1",
       "You have at least one instance where dates on a table in this screen are in an incorrect order (i.e. from or "
       "start date is later than to or end date) please edit the table to correct this error before moving on."},
      {"no membership number", "01/01/2007", "30/06/2007", "MBP", "", "All fields in row 1 must be completed"},
  };
  for (const Case& c : cases) {
    EmptyTable(7507);
    Policy(1, c.start, c.end, "H", c.fund, c.membership);
    d.frame->NavigatingBack = false;
    d.Next();
    EXPECT_EQ(d.ScreenId(), 7507) << c.name;
    EXPECT_EQ(LastMessage(), c.message) << c.name;
  }
  // The check also holds the Prev button back.
  d.Prev();
  EXPECT_EQ(d.ScreenId(), 7507);

  // A single taxpayer on wages of $60,000 with cover from 1 January: liable for the 184
  // days before.
  SetList(404, {"51 824 753 556", "CORNER STORE PTY LTD", "60000", "", "", "", "15000", ""});
  SettleDerivedFields();  // the taxable income, as the income items leave it
  EmptyTable(7507);
  ExpectSoundLayout();
  Policy(1, "01/01/2007", "30/06/2007");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 7508);
  ExpectSoundLayout();
  EXPECT_EQ(GetFieldVal(117), 181);
  EXPECT_TRUE(Says("that you are NOT liable for the Medicare levy surcharge to be: 181")) << ScreenText();
  // What the screen shows is what the surcharge days' own routines and the estimate make of the return.
  ClearField(117);
  CalcSurchargeLiableDays();
  CalcSurchargeExemptDays();
  EXPECT_EQ(GetFieldVal(117), 181);
  RunTaxEstimate();
  EXPECT_NEAR(GetFieldVal(666), 302.47L, 1e-9L);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7601);
}

// The low-income test compares the income rounded to whole dollars: $16,740.40 is not above
// the threshold of $16,740, so a taxpayer with a spouse all year is liable on no day however
// high their joint income; $16,740.60 is.
TEST_F(SurchargeScreensTest, TheLowIncomeTestTakesTheRoundedIncome) {
  struct Case {
    const char* salary;  // keeps its cents, as interest (whole dollars) would not
    long double daysNotLiable;
  };
  for (const Case& c : {Case{"16740.40", 365}, Case{"16740.60", 181}}) {
    SetList(404, {"51 824 753 556", "CORNER STORE PTY LTD", c.salary, "", "", "", "1000", ""});
    SetFieldChecked(266);  // a spouse all year, with an income that takes the two over the family threshold
    SetFieldVal(270, 95000);
    SettleDerivedFields();
    EmptyTable(7507);
    Policy(1, "01/01/2007", "30/06/2007");
    d.Next();
    ASSERT_EQ(d.ScreenId(), 7508) << c.salary;
    EXPECT_EQ(GetFieldVal(117), c.daysNotLiable) << "income " << c.salary;
    EXPECT_TRUE(Says("that you are NOT liable for the Medicare levy surcharge to be: " +
                     std::to_string(static_cast<int>(c.daysNotLiable))))
        << ScreenText();
  }
}

TEST_F(SurchargeScreensTest, OtherFundsNeedTheirNames) {
  SetList(972, {"01/07/2006", "31/12/2006", "H", "OTH", "1", "", "01/01/2007", "30/06/2007", "H", "OTH", "2", ""});
  Jump(7509);
  ExpectSoundLayout();
  Grid()->SetCell(5, 1, "SMALL FUND");
  d.frame->NavigatingBack = false;
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7509);
  EXPECT_EQ(LastMessage(),
            "Please enter the Name of the private health fund insurance fund\rin the Other Fund Details column in the "
            "table.");
  EXPECT_EQ(Grid()->currentRow(), 0);
  EXPECT_EQ(Grid()->currentColumn(), 5);
  // A fund of the register keeps no name.
  Grid()->SetCell(3, 2, "MBP");
  Grid()->SetCell(5, 2, "SOMETHING");
  EXPECT_EQ(Grid()->Cell(5, 2), "");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7601);
  EXPECT_EQ(GetFieldLst(972)->at(5), "SMALL FUND");

  Jump(7510);
  ExpectSoundLayout();
  d.Next();
  EXPECT_EQ(d.ScreenId(), 7601);
}

}  // namespace surchargescreenstest_cpp
}  // namespace ovix::shell
