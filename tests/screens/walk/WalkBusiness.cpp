#include <QComboBox>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "screens/income/IncomeScreenSupport.h"
#include "screens/walk/WalkStretches.h"
#include "shell/ChildForm.h"
#include "shell/TaxEdit.h"
#include "shell/XGrid.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

namespace walkbusiness_cpp {

void Choose(InterviewDriver& d, const char* combo, const char* text) {
  auto* c = d.Screen()->findChild<QComboBox*>(combo);
  ASSERT_NE(c, nullptr) << combo;
  c->setCurrentIndex(c->findText(text));
  ASSERT_GE(c->currentIndex(), 0) << text;
  emit c->activated(c->currentIndex());
}

// A one-letter code typed as the user types it (the box makes it upper case).
void TypeCode(InterviewDriver& d, int field, const char* code) {
  auto* box = dynamic_cast<shell::TTaxEdit*>(d.Control(field));
  ASSERT_NE(box, nullptr) << field;
  box->setFocus();
  QTest::keyClicks(box, code);
}

void ExpectScreen(InterviewDriver& d, int id) {
  ASSERT_EQ(d.ScreenId(), id) << (d.Messages().empty() ? std::string() : d.Messages().back());
}

}  // namespace walkbusiness_cpp

void WalkBusiness(InterviewDriver& d) {
  using namespace walkbusiness_cpp;
  ExpectScreen(d, 1701);
  d.Yes();
  ExpectScreen(d, 1702);
  d.Next();

  ExpectScreen(d, 1703);  // the main business
  d.Type(278, "CITIZEN PLUMBING");
  d.Type(279, "5 Pipe Street");
  d.Type(281, "Hall");
  d.Type(282, "ACT");
  d.Type(283, "2618");
  d.Type(382, "51 824 753 556");
  d.Type(381, "2");
  Choose(d, "cmbDescription", "Plumbing services");
  d.Next();
  ExpectScreen(d, 1704);  // status: none of the above
  d.Next();
  ExpectScreen(d, 1705);
  d.No();  // no Internet sales

  ExpectScreen(d, 1706);  // a payment summary under a voluntary agreement
  FillGrid(ScreenGrid(d.Screen()),
           {{"12004044937", "BUILDCO PTY LTD", "V - Voluntary agreement", "", "5000", "", "1000"}});
  d.Next();

  ExpectScreen(d, 1707);  // other business income: plumbing and carpentry work
  FillGrid(ScreenGrid(d.Screen()), {{"Plumbing jobs", "", "", "74000"}, {"Carpentry jobs", "", "", "6000"}});
  d.Next();

  ExpectScreen(d, 1708);  // expenses
  d.Type(316, "10000");
  d.Type(340, "2000");
  TypeCode(d, 342, "b");
  FillGrid(ScreenGrid(d.Screen()), {{"Tools and materials", "", "", "3000"}});
  d.Next();
  ExpectScreen(d, 1727);  // reconciliation: nothing to add
  d.Next();

  ExpectScreen(d, 1728);  // other business items
  d.Type(365, "1500");
  d.Type(366, "800");
  d.Next();
  ExpectScreen(d, 1729);
  d.No();
  ExpectScreen(d, 1730);
  d.Type(377, "20");
  d.Next();
  ExpectScreen(d, 1733);  // no capital allowances schedule
  d.Next();

  ExpectScreen(d, 1801);  // item 15: the carpentry activity made a loss
  d.Yes();
  ExpectScreen(d, 1803);
  d.Next();
  ExpectScreen(d, 1805);
  Choose(d, "cmbDescription", "Carpentry services");
  Choose(d, "cmbLossType", "Sole Trader");
  d.Type(729, "2500");
  d.Next();
  ExpectScreen(d, 1808);  // no exception
  d.No();
  ExpectScreen(d, 1810);  // no test passed
  d.No();
  ExpectScreen(d, 1812);  // no ruling
  d.No();
  ExpectScreen(d, 1814);  // the loss is deferred
  d.Next();
  ExpectScreen(d, 1815);
  d.No();
  ExpectScreen(d, 1816);
  d.Next();
  ExpectScreen(d, 1901);
}

}  // namespace ovix::testing
