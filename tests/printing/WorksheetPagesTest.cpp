// The table pages of the worksheets and of the schedules of additional information as
// the print screen prints them: each titled with the item of the return its table
// belongs to, each figure under its own heading.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "printing/PrintReport.h"
#include "printing/XReport.h"
#include "store/FieldStore.h"
#include "store/StartupSettings.h"
#include "store/TextVariables.h"
#include "printing/PrintTestSupport.h"
#include "support/Fakes.h"

namespace ovix {
namespace worksheetpagestest_cpp {

using testing::DrawnItem;
using testing::ValuePlaces;

PrintSelection Only(PrintItem item) {
  PrintSelection s;
  s.set(item);
  return s;
}

void SetList(int field, StringList cells) {
  ResetFieldAs(field, dtList);
  SetFieldLst(field, std::make_unique<StringList>(std::move(cells)));
}

// The first text drawn of each of the given texts, in their order (a row's cells before
// the totals under them); fewer when some is not drawn.
std::vector<DrawnItem> FirstOfEach(const std::vector<DrawnItem>& texts, const std::vector<std::string>& wanted) {
  std::vector<DrawnItem> out;
  for (const std::string& w : wanted) {
    const auto it = std::find_if(texts.begin(), texts.end(), [&](const DrawnItem& d) { return d.text == w; });
    if (it != texts.end()) out.push_back(*it);
  }
  return out;
}

// The page of the report that shows the text, 0 when none does.
int PageShowing(const std::string& text) {
  for (int p = 1; p <= CurrentReport->PageCount(); ++p)
    for (const std::string& t : testing::DrawnTexts(*CurrentReport, p))
      if (t == text) return p;
  return 0;
}

class WorksheetPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    InitTextVariables();
  }
  void TearDown() override {
    CurrentReport.reset();
    FreeFieldStore();
  }
  // The item that the title of the table showing the text names ("Item 18"): the nearest
  // band above the text.
  static std::string TitledItem(int page, const std::string& text) {
    const std::vector<DrawnItem> texts = testing::PreviewTexts(*CurrentReport, page);
    const auto cell = std::find_if(texts.begin(), texts.end(), [&](const DrawnItem& d) { return d.text == text; });
    if (cell == texts.end()) return "";
    const DrawnItem* title = nullptr;
    for (const DrawnItem& d : texts)
      if (d.text.find(" - Item ") != std::string::npos && d.box.bottom <= cell->box.top &&
          (!title || d.box.bottom > title->box.bottom))
        title = &d;
    if (!title) return "";
    const std::size_t at = title->text.find(" - Item ") + 3;
    return title->text.substr(at, title->text.find(' ', at + 5) - at);
  }
  testing::FakeDialogs dialogs;
};

// Every table whose title names an item of the return names the item the table's list
// belongs to.
TEST_F(WorksheetPagesTest, EveryTableIsTitledWithTheItemOfItsList) {
  struct Table {
    int list, cells;
    const char* item;
    int rows = 1;  // the marked row last: the rows before it are those the return form prints
  };
  const Table worksheets[] = {
      {405, 3, "Item 2"},   {401, 5, "Item 5"},   {402, 5, "Item 6"},   {408, 10, "Item 7"},  {102, 4, "Item 8"},
      {403, 2, "Item 9"},   {409, 8, "Item 10"},  {508, 12, "Item 11"}, {894, 15, "Item 12"}, {895, 13, "Item 12"},
      {466, 5, "Item 13"},  {474, 2, "Item 13"},  {380, 3, "Item 13"},  {425, 4, "Item 14"},  {426, 4, "Item 14"},
      {582, 14, "Item 15"}, {433, 3, "Item 16"},  {839, 2, "Item 18"},  {441, 5, "Item 19"},  {442, 6, "Item 19"},
      {1394, 4, "Item 19"}, {444, 4, "Item 19"},  {807, 2, "Item 19"},  {844, 3, "Item 19"},  {443, 4, "Item 19"},
      {843, 5, "Item 19"},  {493, 4, "Item 19"},  {845, 4, "Item 19"},  {429, 3, "Item 21"},  {447, 4, "Item 22"},
      {448, 3, "Item 22"},  {847, 5, "Item 22"}};
  const Table schedules[] = {{894, 15, "Item 12"}, {895, 13, "Item 12"}, {840, 3, "Item 18"}, {841, 3, "Item 18"},
                             {540, 3, "Item 21"},  {842, 2, "Item 10"},  {2007, 2, "Item 11", 4}};
  auto check = [&](PrintItem item, const auto& tables) {
    for (const Table& t : tables) {
      StringList rows(static_cast<std::size_t>(t.cells * t.rows), "1");
      rows[static_cast<std::size_t>(t.cells * (t.rows - 1))] = "LIST " + std::to_string(t.list);
      SetList(t.list, rows);
    }
    BuildPrintReport(Only(item), {});
    for (const Table& t : tables) {
      const std::string first = "LIST " + std::to_string(t.list);
      const int page = PageShowing(first);
      ASSERT_GT(page, 0) << "list " << t.list;
      EXPECT_EQ(TitledItem(page, first), t.item) << "the table of list " << t.list;
    }
  };
  check(piWorksheets, worksheets);
  check(piAdditionalInformation, schedules);
}

// The dividends table stands on one line: each figure of a row and of the totals under
// the heading of its column, beside the others.
TEST_F(WorksheetPagesTest, TheDividendsTableHasOneLineOfHeadingsOverItsFigures) {
  SetList(508, {"BIG BANK LTD", "120.50", "300.00", "128.57", "11.25", "N", "1", "", "", "", "", "3"});
  BuildPrintReport(Only(piWorksheets), {});
  const int page = PageShowing("BIG BANK LTD");
  ASSERT_GT(page, 0);
  const std::vector<DrawnItem> texts = testing::PreviewTexts(*CurrentReport, page);
  const std::vector<std::string> cells = {"BIG BANK LTD", "120.50", "300.00", "128.57", "11.25", "N"};
  const std::vector<DrawnItem> values = FirstOfEach(texts, cells);
  const std::map<std::string, std::string> headings = {
      {"BIG BANK LTD", "Company or trust (Not sent to the Fiscora)"}, {"120.50", "Your Share Unfranked Amount"},
      {"300.00", "Your Share Franked Amount"}, {"128.57", "Your Share Franking Credits"},
      {"11.25", "Your Share TFN Withheld"}, {"N", "Down- loaded"}};
  ASSERT_EQ(values.size(), cells.size());
  const ValuePlaces printed(texts, values);
  for (const DrawnItem& v : values) {
    EXPECT_EQ(printed.Heading(v), headings.at(v.text)) << v.text;
    EXPECT_TRUE(printed.OnRow(v, values.front().area)) << v.text << " stands on a line of its own";
  }
}

// A code of one letter stands under its own heading, apart from the figure before it:
// the kilometres and the engine's category of a car.
TEST_F(WorksheetPagesTest, ACodeStandsUnderItsHeadingApartFromTheFigureBeforeIt) {
  SetList(554, {"SEDAN", "3200", "O", "2"});
  BuildPrintReport(Only(piWorksheets), {});
  const int page = PageShowing("SEDAN");
  ASSERT_GT(page, 0);
  const std::vector<DrawnItem> texts = testing::PreviewTexts(*CurrentReport, page);
  const std::vector<DrawnItem> values = FirstOfEach(texts, {"SEDAN", "3200", "O", "2"});
  ASSERT_EQ(values.size(), 4u);
  const ValuePlaces printed(texts, values);
  const DrawnItem& kms = values[1];
  const DrawnItem& engine = values[2];
  ASSERT_EQ(kms.text, "3200");
  ASSERT_EQ(engine.text, "O");
  const DrawnItem* heading = printed.HeadingItem(engine);
  ASSERT_NE(heading, nullptr);
  EXPECT_EQ(testing::OneLine(heading->text), "Engine Type");
  EXPECT_LE(std::abs(ValuePlaces::MidX(engine.box) - ValuePlaces::MidX(heading->area)), testing::Px(30))
      << "the code stands in the middle of its column, under its heading";
  EXPECT_GE(engine.box.left - kms.box.right, testing::Px(60)) << "\"3200\" and \"O\" read as one";
}

// The self-education worksheet shows category A as entered and what D4 claims of it after
// the $250 reduction.
TEST_F(WorksheetPagesTest, TheSelfEducationWorksheetShowsTheReductionOfCategoryA) {
  SetList(564, {"COURSE FEES", "1200", "TEXTBOOKS", "250"});
  ResetFieldAs(565, dtCurrency);
  SetFieldVal(565, 1450);
  ResetFieldAs(86, dtCurrency);
  SetFieldVal(86, 1200);
  BuildPrintReport(Only(piWorksheets), {});
  const int page = PageShowing("COURSE FEES");
  ASSERT_GT(page, 0);
  EXPECT_TRUE(testing::PageShows(*CurrentReport, page, "claimed $1200 after the $250 reduction"));

  // Categories C, D and E lessen the reduction.
  ResetFieldAs(571, dtCurrency);
  SetFieldVal(571, 100);
  BuildPrintReport(Only(piWorksheets), {});
  EXPECT_TRUE(testing::PageShows(*CurrentReport, PageShowing("COURSE FEES"), "claimed $1300 after the $150 reduction"));
}

}  // namespace worksheetpagestest_cpp
}  // namespace ovix
