// The screens that name the income year, its range of years or one of its dates in their
// texts read them as the year gives them: the words a person sees, and a screen reader is
// given, in every text section of the screen's labels, its captions, boxes and tips.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <regex>
#include <set>
#include <string>

#include "platform/qt/QtText.h"
#include "shell/ChildForm.h"
#include "shell/TextLbl.h"
#include "support/ui/EveryScreen.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
namespace yeartextstest_cpp {

// Blanks in a row read as one.
std::string OneBlank(const std::string& s) { return std::regex_replace(s, std::regex("\\s+"), " "); }

// Everything the screen shows in words: its title, the plain text of each section of its
// labels, the captions of its labels and buttons, and the tips of its controls.
std::string ScreenTexts(const testing::InterviewDriver& d) {
  TChildForm* screen = d.Screen();
  std::string all = d.Title() + "\n";
  if (!screen) return all;
  for (TTextLbl* l : FindTextLabels(screen)) {
    std::set<int> sections = {l->CurrentSection()};
    static const std::regex sectionTag("<s([0-9]+)");
    for (const std::string& line : l->Text()) {
      for (auto it = std::sregex_iterator(line.begin(), line.end(), sectionTag); it != std::sregex_iterator(); ++it)
        sections.insert(std::stoi((*it)[1]));
    }
    const int shown = l->CurrentSection();
    for (int section : sections) {
      l->SetCurrentSection(section);
      l->Relayout();
      all += markup::PlainText(l->plainTextLines()) + "\n";
    }
    l->SetCurrentSection(shown);
    l->Relayout();
  }
  for (QWidget* w : screen->findChildren<QWidget*>()) {
    if (auto* label = qobject_cast<QLabel*>(w)) all += platform::qt::FromQt(label->text()) + "\n";
    if (auto* button = qobject_cast<QAbstractButton*>(w)) all += platform::qt::FromQt(button->text()) + "\n";
    if (!w->toolTip().isEmpty()) all += platform::qt::FromQt(w->toolTip()) + "\n";
  }
  return OneBlank(all);
}

TEST(YearTextsTest, ScreensReadTheYearAsBefore) {
  const struct {
    int screen;
    std::vector<std::string> texts;
  } cases[] = {
      {5, {"Welcome to Ovix 2007", "prepare your 2007 individual tax return", "understand your 2006 return"}},
      {11, {"Do you want to roll over your 2006 Ovix file?"}},
      {219, {"Were you carrying on a business in 2007?"}},
      {230, {"Did you have a spouse at any time during 2006-2007?", "at any time during 2006- 2007?"}},
      {1302, {"refunded to you after 30 June 2007"}},
      {1602, {"personal services income in 2006- 07 when:", "the income year ending 30 June 2007."}},
      {1702, {"Have your business records for 2006- 2007 at hand"}},
      {1731, {"Capital allowances schedule 2007"}},
      {1732, {"not required to complete it for 2007.", "the capital allowances schedule for 2007."}},
      {1801, {"that resulted in a loss in 2006- 2007?"}},
      {1806, {"the partnership earned in 2006- 2007 without carrying on a business"}},
      {1808, {"your other assessable income in 2006- 07 was less than $40,000"}},
      {5002, {"Any reimbursement or refund in 2006-2007 of any election expenses"}},
      {5503, {"Click here if you had a spouse for the full year - 01/07/2006 to 30/06/2007"}},
      {6204, {"in a remote area from 1 July 2005 to 30 June 2006 (the 2006 tax year)?"}},
      {6236, {"separate net income for 2006-2007 or for the period you had sole care here:"}},
      {6501, {"shown on your 2005- 2006 notice of assessment"}},
      {7102, {"The date you became an Australian resident in 2006-2007",
              "The date you stopped being an Australian resident in 2006-2007"}},
      {7505, {"Enter your spouse's 2006 - 2007 taxable income"}},
      {7702, {"Spouse's 2006-2007 taxable income:"}},
      {7903, {"on the HELP information statement issued to you in June 2007.",
              "Enter the HELP debts for July to December 2006 that appear"}},
      {7912, {"on or after 1 July 2001 and before 1 July 2004",
              "not legally responsible for the child before 1 July 2001"}},
      {7913, {"an eligible child during the 2006-2007 income year?"}},
      {7936, {"transfers their eligibility for the 2006- 2007 baby bonus to you."}},
      {8204, {"I have also completed the 2007 baby bonus transfer agreement"}},
  };
  testing::InterviewDriver d;
  for (const auto& c : cases) {
    // Each in an empty return, as the navigator shows it.
    testing::ScreenVisit visit;
    visit.id = c.screen;
    testing::ShowVisit(d, visit);
    const std::string shown = ScreenTexts(d);
    for (const std::string& text : c.texts) {
      EXPECT_NE(shown.find(text), std::string::npos) << "screen " << c.screen << " does not read \"" << text
                                                     << "\":\n" << shown;
    }
  }
  testing::EndVisits(d);
}

}  // namespace yeartextstest_cpp
}  // namespace ovix::shell
