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

  EXPECT_EQ(std::string(StartTaxYearText), "01/07/2006");
  EXPECT_EQ(std::string(EndTaxYearText), "30/06/2007");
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
  EXPECT_EQ(DaysInTaxYear(), 365);
  // The year and its dates as the texts write them.
  EXPECT_EQ(YearText(TaxYear), "2007");
  EXPECT_EQ(ShortYearText(TaxYear), "07");
  EXPECT_EQ(ShortYearText(TaxYear + 1), "08");
  EXPECT_EQ(IncomeYearText(), "2006-2007");
  EXPECT_EQ(IncomeYearText(" - "), "2006 - 2007");
  EXPECT_EQ(LongDateText(EndTaxYearDate()), "30 June 2007");
  EXPECT_EQ(LongDateText(DiminishingValueChangeDate() + 1), "10 May 2006");
}

TEST(IncomeYearTest, CpiIndexNumbers) {
  struct Case {
    int y, m, d;
    Extended index;
  };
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
  EXPECT_EQ(IndexNumberForDate(10000000), 123.4L);
}

}  // namespace incomeyeartest_cpp
}  // namespace ovix
