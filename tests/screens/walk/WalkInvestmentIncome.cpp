#include <gtest/gtest.h>

#include "screens/income/IncomeScreenSupport.h"
#include "screens/walk/WalkStretches.h"
#include "shell/ChildForm.h"
#include "shell/XGrid.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

namespace walkinvestmentincome_cpp {

void ExpectScreen(InterviewDriver& d, int id) {
  ASSERT_EQ(d.ScreenId(), id) << (d.Messages().empty() ? std::string() : d.Messages().back());
}

void FillTable(InterviewDriver& d, const std::vector<std::vector<std::string>>& rows) {
  shell::TXGrid* grid = ScreenGrid(d.Screen());
  ASSERT_NE(grid, nullptr);
  FillGrid(grid, rows);
}

}  // namespace walkinvestmentincome_cpp

void WalkInvestmentIncome(InterviewDriver& d) {
  using namespace walkinvestmentincome_cpp;
  // Item 10: two bank accounts, no TFN amounts withheld.
  ExpectScreen(d, 1301);
  d.Yes();
  ExpectScreen(d, 1302);
  FillTable(d, {{"Bank of Canberra savings", "820.45", ""}, {"Credit union term deposit", "413.80", ""}});
  d.Next();
  ExpectScreen(d, 1303);
  d.No();
  // Item 11: a franked dividend and an unfranked one.
  ExpectScreen(d, 1401);
  d.Yes();
  ExpectScreen(d, 1402);
  FillTable(d, {{"Big Bank Ltd", "", "3500", "1500", ""}, {"Miner Ltd", "120.60", "", "", ""}});
  d.Next();
  ExpectScreen(d, 1403);
  d.No();
  // The managed funds section: one statement with income, franking credits and a gain.
  ExpectScreen(d, 301);
  d.Yes();
  ExpectScreen(d, 302);
  d.Type(739, "Growth Fund");
  d.Type(711, "850");
  d.Type(713, "95.40");
  d.Type(717, "300");
  d.Type(718, "600");
  d.Next();
  ExpectScreen(d, 304);
  d.No();
  // Item 12: no partnership; a family trust's distribution of non-primary production income.
  ExpectScreen(d, 1502);
  d.No();
  ExpectScreen(d, 1506);
  d.Yes();
  ExpectScreen(d, 1507);
  FillTable(d, {{"Citizen Family Trust", "", "2000"}});
  d.Next();
  ExpectScreen(d, 1508);
  d.Next();
  ExpectScreen(d, 1509);
  d.Next();
  // Item 13: no personal services income.
  ExpectScreen(d, 1601);
  d.No();
  ExpectScreen(d, 1701);
}

}  // namespace ovix::testing
