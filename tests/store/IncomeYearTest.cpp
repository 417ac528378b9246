/*
 * Checks the dates, texts and index numbers that hang on the income year. The first test pins the
 * values for the current year, the second passes other years to the same functions to show that
 * the results move with the year, and the third looks up index numbers by date. Dates are whole
 * day numbers, turned into day/month/year text for comparison. The functions called without a year
 * must agree with the ones given TaxYear, so moving to a new year means updating the expected
 * values of the first test.
 */
#include <gtest/gtest.h>

#include <string>

#include "store/Dates.h"
#include "store/IncomeYear.h"

namespace ovix {
namespace incomeyeartest_cpp {

using dates::EncodeDate;

TEST(IncomeYearTest, DatesAndTexts) {
  struct Case {
    int date;
    const char* text;
  };
  // Some of these dates follow from the income year and others are fixed days. Those that the next
  // test calls with a year are the ones that move, for example Under18CutoffDate and
  // FTBClaimLastDate.
  const Case cases[] = {
      {BabyBonusEligibilityStartDate(), "01/07/2001"}, {BabyBonusEligibilityEndDate(), "30/06/2004"},
      {DiminishingValueChangeDate(), "09/05/2006"},    {CGTResidencyThresholdDate(), "12/12/2006"},
      {CGTShortTermResidentThresholdDate(), "06/04/2006"}, {FTBChildResidencyStartDate(), "01/07/2003"},
      {EarliestOverseasPeriodDate(), "01/07/2003"},    {SuperAge35BirthDate(), "30/06/1972"},
      {SuperAge50BirthDate(), "30/06/1957"},           {SuperAge70CutoffBirthDate(), "31/05/1936"},
      {Age55BirthDate(), "30/06/1952"},                {FTBClaimLastDate(), "30/06/2009"},
      {NextYearStartDate(), "01/07/2007"},             {LastYearEndDate(), "30/06/2006"},
      {StartTaxYearDate(), "01/07/2006"},              {EndTaxYearDate(), "30/06/2007"},
      {LastYearStartDate(), "01/07/2005"},             {EarlyPaymentLastDate(), "30/09/2007"},
      {Under18CutoffDate(), "30/06/1989"},             {BabyBonusFirstYearEndDate(), "30/06/2002"},
      {Over6BirthDate(), "01/07/2000"},                {FTBOverseasCountFromDate(), "01/07/1997"},
      {OldDepreciationRulesLastDate(), "20/09/1999"},
  };
  for (const auto& c : cases) EXPECT_EQ(DateToText(c.date), c.text);

  // Wrapping the constant in std::string makes this compare characters; two C strings given to
  // EXPECT_EQ would compare addresses.
  EXPECT_EQ(std::string(StartTaxYearText), "01/07/2006");
  EXPECT_EQ(std::string(EndTaxYearText), "30/06/2007");
  // The texts and the day numbers are separate forms of the same date, so reading the text back
  // guards against one being changed without the other.
  EXPECT_EQ(dates::TryStrToDate(StartTaxYearText), StartTaxYearDate());
  EXPECT_EQ(dates::TryStrToDate(EndTaxYearText), EndTaxYearDate());
  EXPECT_EQ(IncomeYearQ1StartText(), "01/07/2006");
  EXPECT_EQ(IncomeYearQ2StartText(), "01/10/2006");
  EXPECT_EQ(IncomeYearQ3StartText(), "01/01/2007");
  EXPECT_EQ(IncomeYearQ4StartText(), "01/04/2007");
  EXPECT_EQ(NextIncomeYearStartText(), "01/07/2007");
  EXPECT_EQ(EarlyPaymentLastDateText(), "30/09/2007");
  EXPECT_EQ(Under18CutoffDateText(), "30/06/1989");
  EXPECT_EQ(MaxDependantOffsetAmount(), 1984);
  // The years the screens and checks compare with, and the days of the year.
  EXPECT_EQ(TaxYear, 2007);
  EXPECT_EQ(PreviousTaxYear, 2006);
  EXPECT_EQ(BabyBonusFirstBaseYear, 2001);
  EXPECT_EQ(BabyBonusLastElectedBaseYear, 2004);
  EXPECT_EQ(BabyBonusFirstClaimYear, 2002);
  EXPECT_EQ(FirstRulingYear, 1998);
  EXPECT_EQ(FirstNoticeYear, 2001);
  // 1 July 2006 to 30 June 2007 contains no 29 February, hence 365 with both ends counted.
  EXPECT_EQ(DaysInTaxYear(), 365);
  // The year and its dates as the texts write them.
  EXPECT_EQ(YearText(TaxYear), "2007");
  // The short form keeps its leading zero, so 2007 is "07" and not "7".
  EXPECT_EQ(ShortYearText(TaxYear), "07");
  EXPECT_EQ(ShortYearText(TaxYear + 1), "08");
  EXPECT_EQ(IncomeYearText(), "2006-2007");
  EXPECT_EQ(IncomeYearText(" - "), "2006 - 2007");
  EXPECT_EQ(LongDateText(EndTaxYearDate()), "30 June 2007");
  // Adding 1 to a date moves it one day, here from 9 May to 10 May 2006.
  EXPECT_EQ(LongDateText(DiminishingValueChangeDate() + 1), "10 May 2006");
}

// The dates that follow from the income year move with it: this year's, the next (whose
// February has 29 days) and the turn of the century.
TEST(IncomeYearTest, TheDatesThatFollowFromTheYearMoveWithIt) {
  struct Case {
    int year;
    const char *first, *last, *age35, *age50, *age70, *age55, *under18, *over6, *ftbClaim;
    int daysPost1983;
  };
  // Most ages count back from 30 June of the year: 2007 less 35 is 1972, and 2007 less 18 is 1989.
  // The cut-off for 70 is 31 May, 71 years back. The day count has both ends in it: from 30 June
  // 1983 to 30 June 2007 is 24 times 365 plus 6 leap days, or 8766, and one more makes 8767. The
  // next year adds 366 because of 29 February 2008, giving 9133.
  const Case cases[] = {
      {2007, "01/07/2006", "30/06/2007", "30/06/1972", "30/06/1957", "31/05/1936", "30/06/1952", "30/06/1989",
       "01/07/2000", "30/06/2009", 8767},
      {2008, "01/07/2007", "30/06/2008", "30/06/1973", "30/06/1958", "31/05/1937", "30/06/1953", "30/06/1990",
       "01/07/2001", "30/06/2010", 9133},
      {2000, "01/07/1999", "30/06/2000", "30/06/1965", "30/06/1950", "31/05/1929", "30/06/1945", "30/06/1982",
       "01/07/1993", "30/06/2002", 6211},
  };
  for (const Case& c : cases) {
    // Adds the year to failure messages, since the checks below do not mention it.
    SCOPED_TRACE(c.year);
    EXPECT_STREQ(IncomeYearFirstDayText(c.year).text, c.first);
    EXPECT_STREQ(IncomeYearLastDayText(c.year).text, c.last);
    EXPECT_EQ(DateToText(SuperAge35BirthDate(c.year)), c.age35);
    EXPECT_EQ(DateToText(SuperAge50BirthDate(c.year)), c.age50);
    EXPECT_EQ(DateToText(SuperAge70CutoffBirthDate(c.year)), c.age70);
    EXPECT_EQ(DateToText(Age55BirthDate(c.year)), c.age55);
    EXPECT_EQ(DateToText(Under18CutoffDate(c.year)), c.under18);
    EXPECT_EQ(DateToText(Over6BirthDate(c.year)), c.over6);
    EXPECT_EQ(DateToText(FTBClaimLastDate(c.year)), c.ftbClaim);
    EXPECT_EQ(DaysPost1983ToYearEnd(c.year), c.daysPost1983);
  }
  // This year's are the year's texts and dates.
  EXPECT_STREQ(StartTaxYearText, IncomeYearFirstDayText(TaxYear).text);
  EXPECT_STREQ(EndTaxYearText, IncomeYearLastDayText(TaxYear).text);
  EXPECT_EQ(DaysPost1983ToYearEnd(), 8767);
}

TEST(IncomeYearTest, CpiIndexNumbers) {
  struct Case {
    int y, m, d;
    Extended index;
  };
  // The index changes by quarter: 1 July 1985 still has 71.3 and 1 October 1985 has 72.7. Dates
  // before the table take its first number and later dates keep its last, so 2006 gives 123.4 just
  // as September 1999 does. The comparison is exact, which is why the numbers need the L suffix; a
  // double 71.3 is a different value.
  const Case cases[] = {
      {1984, 12, 31, 71.3L}, {1985, 3, 15, 71.3L},  {1985, 6, 30, 71.3L},   {1985, 7, 1, 71.3L},
      {1985, 10, 1, 72.7L},  {1986, 1, 1, 74.4L},   {1990, 6, 30, 102.5L},  {1990, 7, 1, 103.3L},
      {1992, 4, 1, 107.3L},  {1997, 9, 30, 119.7L}, {1999, 9, 30, 123.4L},  {1999, 12, 31, 123.4L},
      {1999, 1, 1, 121.8L},  {2000, 1, 1, 123.4L},  {2006, 7, 1, 123.4L},   {1900, 1, 1, 71.3L},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IndexNumberForDate(EncodeDate(c.y, c.m, c.d)), c.index) << c.d << "/" << c.m << "/" << c.y;
  }
  // Serial numbers outside the calendar do not crash.
  EXPECT_EQ(IndexNumberForDate(-10000000), 71.3L);
  // Day numbers far outside the range get the nearest end of the table, the same as early and late
  // real dates.
  EXPECT_EQ(IndexNumberForDate(10000000), 123.4L);
}

}  // namespace incomeyeartest_cpp
}  // namespace ovix
