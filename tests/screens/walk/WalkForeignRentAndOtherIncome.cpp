#include <QComboBox>
#include <QPushButton>
#include <gtest/gtest.h>

#include "screens/income/IncomeScreenSupport.h"
#include "screens/walk/WalkStretches.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/XGrid.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

namespace walkforeignrentandotherincome_cpp {

void ExpectScreen(InterviewDriver& d, int id) {
  ASSERT_EQ(d.ScreenId(), id) << (d.Messages().empty() ? std::string() : d.Messages().back());
}

void FillTable(InterviewDriver& d, const std::vector<std::vector<std::string>>& rows) {
  shell::TXGrid* grid = ScreenGrid(d.Screen());
  ASSERT_NE(grid, nullptr);
  FillGrid(grid, rows);
}

// A rental property's address and how long it was let.
void TypeProperty(InterviewDriver& d, const char* address, const char* suburb, const char* postcode,
                  const char* firstRented, const char* weeks) {
  d.Type(710, address);
  d.Type(712, suburb);
  d.Type(713, "ACT");
  d.Type(714, postcode);
  d.Type(715, firstRented);
  d.Type(716, weeks);
}

}  // namespace walkforeignrentandotherincome_cpp

void WalkForeignRentAndOtherIncome(InterviewDriver& d) {
  using namespace walkforeignrentandotherincome_cpp;
  // Item 18: an interest in a controlled foreign company, nothing else.
  ExpectScreen(d, 2201);
  d.Yes();
  ExpectScreen(d, 2202);
  d.Yes();
  ExpectScreen(d, 2203);
  FillTable(d, {{"Alpha Holdings Ltd", "3000"}});
  d.Next();
  ExpectScreen(d, 2204);
  d.No();
  ExpectScreen(d, 2206);
  d.No();

  // Item 19: a British pension from which foreign tax was withheld.
  ExpectScreen(d, 2301);
  d.Yes();
  ExpectScreen(d, 2302);
  d.Yes();
  ExpectScreen(d, 2303);
  FillTable(d, {{"UK state pension", "P", "12000", "", "1800"}});
  d.Next();
  ExpectScreen(d, 2304);
  d.No();
  ExpectScreen(d, 2306);
  d.No();
  ExpectScreen(d, 2309);
  d.No();
  ExpectScreen(d, 2311);
  d.No();
  ExpectScreen(d, 2317);  // no net foreign capital gain
  d.Next();
  ExpectScreen(d, 2318);  // no excess credits carried forward
  d.Next();
  ExpectScreen(d, 2319);
  d.Next();
  ExpectScreen(d, 2320);
  d.No();

  // Item 20: a house with a dishwasher on a depreciation worksheet, and a flat whose
  // capital works deduction is typed by hand.
  ExpectScreen(d, 2401);
  d.Yes();
  ExpectScreen(d, 2402);
  d.Next();
  ExpectScreen(d, 2403);
  TypeProperty(d, "12 Harbour Street", "Hall", "2618", "01/07/2004", "52");
  d.Type(717, "18200");
  d.Type(718, "300");
  d.Type(724, "1200");  // council rates
  d.Type(727, "600");   // insurance
  d.Type(728, "9000");  // interest on loans
  auto* depreciation = d.Screen()->findChild<QPushButton*>("btnDepreciation");
  ASSERT_NE(depreciation, nullptr);
  depreciation->click();
  d.Settle();
  ExpectScreen(d, 2404);
  d.Type(710, "Dishwasher");
  d.Type(711, "01/07/2006");
  auto* type = d.Screen()->findChild<QComboBox*>("AssetTypeComboBox");
  ASSERT_NE(type, nullptr);
  type->setCurrentIndex(type->findText("Other than motor vehicles"));
  emit type->activated(type->currentIndex());
  d.Type(746, "1000");
  d.Toggle(745);  // prime cost
  d.Type(1120, "5");
  d.Toggle(1128);  // the effective life is not self-assessed
  d.Next();
  ExpectScreen(d, 2406);
  d.No();  // no other asset
  ExpectScreen(d, 2403);
  d.Next();
  ExpectScreen(d, 2407);
  d.Yes();
  ExpectScreen(d, 2403);
  TypeProperty(d, "5 Hill Road", "Braddon", "2612", "15/01/2007", "24");
  d.Type(717, "9600");
  d.Type(732, "700");   // agent's fees
  d.Type(733, "400");   // repairs
  d.Type(734, "1500");  // capital works
  d.Next();
  ExpectScreen(d, 2407);
  d.No();

  // Item 21: a life insurance bonus. Item 22: nothing.
  ExpectScreen(d, 2501);
  d.Yes();
  ExpectScreen(d, 2502);
  FillTable(d, {{"Life policy bonus", "2500"}});
  d.Next();
  ExpectScreen(d, 2601);
  d.No();
  ExpectScreen(d, 2603);
  d.No();
  ExpectScreen(d, 2701);
}

}  // namespace ovix::testing
