#include <gtest/gtest.h>

#include <QCheckBox>

#include "screens/walk/WalkStretches.h"
#include "shell/ChildForm.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

void WalkSeniorOffsets(InterviewDriver& d) {
  ASSERT_EQ(d.ScreenId(), 5601);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 5602);
  d.Yes();  // of pension age
  ASSERT_EQ(d.ScreenId(), 5603);
  d.Yes();  // an age pension
  ASSERT_EQ(d.ScreenId(), 5604);
  d.Yes();  // within the couple's income limit
  ASSERT_EQ(d.ScreenId(), 5605);
  d.Yes();  // not in jail
  ASSERT_EQ(d.ScreenId(), 5606);
  auto* fullYear = d.Screen()->findChild<QCheckBox*>("CheckBox1");
  ASSERT_NE(fullYear, nullptr);
  if (!fullYear->isChecked()) fullYear->click();
  d.Type(580, "Jane");
  d.Type(265, "01/03/1942");
  d.Type(270, "9000");
  d.Type(272, "0");
  d.Type(271, "9000");
  d.Type(809, "0");
  d.Next();
  ASSERT_EQ(d.ScreenId(), 5607);
  d.No();  // both of pension age: no veteran question to answer
  ASSERT_EQ(d.ScreenId(), 5609);
  d.Screen()->findChild<QCheckBox*>("chkD")->setChecked(true);  // living together, both eligible
  d.Next();
  ASSERT_EQ(d.ScreenId(), 5610);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 5309) << "the senior offset rules the pensioner offset out";
  d.Next();
  EXPECT_EQ(d.Section(), 57);
}

}  // namespace ovix::testing
