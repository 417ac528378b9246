#include <gtest/gtest.h>

#include <QListWidget>

#include <string>
#include <vector>

#include "screens/walk/WalkStretches.h"
#include "shell/ChildForm.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

namespace walkreviewandlodge_cpp {

// The lines of the errors or warnings screen shown, one a line.
std::string ListedLines(const InterviewDriver& d) {
  std::string lines;
  if (auto* list = d.Screen()->findChild<QListWidget*>("ListBox1")) {
    for (int i = 0; i < list->count(); ++i) lines += list->item(i)->text().toStdString() + "\n";
  }
  return lines;
}

// The codes that begin the listed lines.
std::vector<std::string> ListedCodes(const InterviewDriver& d) {
  std::vector<std::string> codes;
  if (auto* list = d.Screen()->findChild<QListWidget*>("ListBox1")) {
    for (int i = 0; i < list->count(); ++i) {
      const std::string line = list->item(i)->text().toStdString();
      codes.push_back(line.substr(0, line.find(' ')));
    }
  }
  return codes;
}

}  // namespace walkreviewandlodge_cpp

void WalkReviewAndLodge(InterviewDriver& d) {
  ASSERT_EQ(d.ScreenId(), 8001);
  d.Next();  // the estimate
  ASSERT_EQ(d.ScreenClass(), "TAssessScr1");
  d.Next();  // past its offsets to the print screen
  ASSERT_EQ(d.ScreenClass(), "TPrint_01");
  d.Next();  // the checks find nothing: no errors, no warnings
  ASSERT_EQ(d.ScreenClass(), "TCheckList") << walkreviewandlodge_cpp::ListedLines(d);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 8204);
}

void WalkReviewWarningsAndLodge(InterviewDriver& d, const std::vector<std::string>& warnings) {
  ASSERT_EQ(d.ScreenId(), 8001);
  d.Next();
  ASSERT_EQ(d.ScreenClass(), "TAssessScr1");
  d.Next();
  ASSERT_EQ(d.ScreenClass(), "TPrint_01");
  d.Next();  // no errors: the items to review before lodging
  ASSERT_EQ(d.ScreenClass(), "TAuditScr") << walkreviewandlodge_cpp::ListedLines(d);
  EXPECT_EQ(walkreviewandlodge_cpp::ListedCodes(d), warnings);
  d.Yes();  // reviewed: on to lodge
  ASSERT_EQ(d.ScreenClass(), "TCheckList");
  d.Next();
  EXPECT_EQ(d.ScreenId(), 8204);
}

}  // namespace ovix::testing
