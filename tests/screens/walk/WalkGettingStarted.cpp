#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>

#include <vector>

#include "screens/walk/WalkStretches.h"
#include "shell/ChildForm.h"
#include "store/FormHelpers.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

namespace walkgettingstarted_cpp {

void ExpectScreen(InterviewDriver& d, int id) {
  ASSERT_EQ(d.ScreenId(), id) << (d.Messages().empty() ? std::string() : d.Messages().back());
}

// A spouse for the whole year, named Citizen, and the bank account of the refund.
struct TSpouseAndAccount {
  const char* givenName;
  const char* dateOfBirth;
  int sexField;
  const char* accountNumber;
  const char* accountName;
};

void SpouseAndBank(InterviewDriver& d, const TSpouseAndAccount& s) {
  ExpectScreen(d, 230);
  d.Yes();
  ExpectScreen(d, 225);
  d.Type(262, "Citizen");
  d.Type(580, s.givenName);
  d.Type(265, s.dateOfBirth);
  auto* fullYear = d.Screen()->findChild<QCheckBox*>("CheckBox1");
  ASSERT_NE(fullYear, nullptr);
  fullYear->click();
  auto* sex = qobject_cast<QCheckBox*>(d.Control(s.sexField));
  ASSERT_NE(sex, nullptr);
  sex->click();
  d.Next();
  ExpectScreen(d, 226);
  d.Yes();
  ExpectScreen(d, 227);
  d.Type(35, "062000");
  d.Type(36, s.accountNumber);
  d.Type(37, s.accountName);
  d.Next();
  ExpectScreen(d, 228);  // with a spouse, the consent to repay the spouse's debt
  d.No();
  ExpectScreen(d, 310);
  d.No();  // nothing to pre-fill
  ExpectScreen(d, 401);
}

void Choose(InterviewDriver& d, const char* combo, int index) {
  auto* c = d.Screen()->findChild<QComboBox*>(combo);
  ASSERT_NE(c, nullptr) << combo;
  c->setCurrentIndex(index);
}

}  // namespace walkgettingstarted_cpp

void WalkNewReturnFile(InterviewDriver& d) {
  using walkgettingstarted_cpp::ExpectScreen;
  d.Show(51);  // where the interview starts
  d.Next();
  ASSERT_EQ(d.ScreenId(), 1) << "no return files yet: straight to a new one";
  d.Type(930, "citizen");
  d.Type(1, "123 456 782");
  d.Next();
  ExpectScreen(d, 11);  // last year's return?
  d.No();
  ExpectScreen(d, 21);  // a record keeping tool?
  d.No();
  std::vector<int> seen;
  for (int i = 0; i < 8 && d.ScreenId() != 201; ++i) {
    seen.push_back(d.ScreenId());
    d.Next();
  }
  EXPECT_EQ(seen, (std::vector<int>{3, 4, 5, 6, 7, 8, 101}));
  ExpectScreen(d, 201);
}

void WalkPersonalDetails(InterviewDriver& d, const TNewUserDetails& who) {
  using walkgettingstarted_cpp::ExpectScreen;
  using walkgettingstarted_cpp::Choose;
  ExpectScreen(d, 201);
  ASSERT_NO_FATAL_FAILURE(Choose(d, "TitleComboBox1", TitleIndexOf(who.title)));
  d.Type(7, who.surname);
  d.Type(576, who.givenName);
  ASSERT_NO_FATAL_FAILURE(Choose(d, "cmbSex", who.female ? 1 : 0));
  d.Type(27, who.dateOfBirth);
  ASSERT_NO_FATAL_FAILURE(Choose(d, "ComboBox1", 0));
  d.Next();
  ExpectScreen(d, 202);
  d.Next();
  ExpectScreen(d, 203);
  const auto address = [&d, &who](int first) {
    d.Type(first, who.street);
    d.Type(first + 2, who.suburb);
    auto* state = qobject_cast<QComboBox*>(d.Control(first + 3));
    ASSERT_NE(state, nullptr);
    state->setCurrentIndex(state->findText(who.state));
    d.Type(first + 4, who.postcode);
  };
  ASSERT_NO_FATAL_FAILURE(address(11));
  d.Type(28, who.areaCode);
  d.Type(29, who.phone);
  d.Next();
  ExpectScreen(d, 204);
  ASSERT_NO_FATAL_FAILURE(address(21));
  d.Next();
  ExpectScreen(d, 205);
}

void WalkLodgingRequirement(InterviewDriver& d) {
  using walkgettingstarted_cpp::ExpectScreen;
  ExpectScreen(d, 205);
  d.No();  // not sure: the circumstances one by one
  ExpectScreen(d, 206);
  d.Yes();  // tax was withheld from the salary
  ExpectScreen(d, 218);
  d.Yes();  // and will be in the years ahead
}

void WalkSimplifiedTaxSystem(InterviewDriver& d) {
  using walkgettingstarted_cpp::ExpectScreen;
  ExpectScreen(d, 219);
  d.No();  // no business
}

void WalkSimplifiedTaxSystemNotElected(InterviewDriver& d) {
  using walkgettingstarted_cpp::ExpectScreen;
  ExpectScreen(d, 219);
  d.Yes();  // a business
  ExpectScreen(d, 220);
  d.No();  // not in the STS last year
  ExpectScreen(d, 221);
  d.Yes();  // eligible this year
  ExpectScreen(d, 222);
  d.No();  // but not electing to enter
  ExpectScreen(d, 230);
}

void WalkSpouseAndBank(InterviewDriver& d) {
  using walkgettingstarted_cpp::ExpectScreen;
  ExpectScreen(d, 230);
  d.No();  // no spouse
  ExpectScreen(d, 226);
  d.Yes();
  ExpectScreen(d, 227);
  d.Type(35, "062000");
  d.Type(36, "12345678");
  d.Type(37, "J M Citizen");
  d.Next();
  ExpectScreen(d, 310);  // without a spouse there is no consent to ask
  d.No();  // nothing to pre-fill
}

void WalkWifeAndBank(InterviewDriver& d) {
  walkgettingstarted_cpp::SpouseAndBank(d, {"Mary", "20/08/1970", 251, "87654321", "J Citizen"});
}

void WalkHusbandAndBank(InterviewDriver& d) {
  walkgettingstarted_cpp::SpouseAndBank(d, {"Peter", "02/11/1972", 250, "11223344", "K Citizen"});
}

}  // namespace ovix::testing
