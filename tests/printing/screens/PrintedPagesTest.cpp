// Pages a user reads, reached as the user reaches them: the form view of the return after
// the address screen, and the printed worksheets through the print screen and its preview.
// Each page is drawn as the program draws it, with the program's fonts, and checked: every
// value and label inside its box or column, nothing over anything else.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <functional>
#include <map>

#include "printing/PrintReport.h"
#include "printing/PrintTestSupport.h"
#include "printing/XReport.h"
#include "printing/qt/PreviewForm.h"
#include "printing/qt/PagePicture.h"
#include "shell/ChildForm.h"
#include "shell/DormantAccessibility.h"
#include "shell/FormView.h"
#include "shell/KernelHooks.h"
#include "shell/MainForm.h"
#include "shell/OwnWidgets.h"
#include "shell/ScreenAccessibility.h"
#include "shell/XGrid.h"
#include "store/EntrepreneursOffsetTables.h"
#include "store/FieldStore.h"
#include "store/OffsetCalculations.h"
#include "store/ReturnTotals.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"
#include "support/ui/GridWindow.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/MeasuredCanvas.h"
#include "support/ui/PrintedPage.h"

namespace ovix::shell {
namespace printedpagestest_cpp {

using testing::InterviewDriver;

std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  return all;
}

void SaveRow(int worksheet, int key, std::initializer_list<std::pair<int, std::string>> values) {
  ResetWorkingFields();
  for (const auto& [f, v] : values) SetFieldStr(f, v);
  SaveWorksheetRow(worksheet, key);
  ResetWorkingFields();
}

// Pages through the preview from its first page as the user clicks through it: each of the
// texts, by the layouts of the pages that print it (a text printed nowhere is left out).
std::map<std::string, std::vector<std::string>> PrintedOn(TPreviewForm* preview, const std::vector<std::string>& texts) {
  TXReport& report = *preview->Report();
  std::map<std::string, std::vector<std::string>> printedOn;
  for (;;) {
    for (const testing::DrawnItem& t : testing::PreviewTexts(report, preview->CurrentPage()))
      if (std::find(texts.begin(), texts.end(), t.text) != texts.end())
        printedOn[t.text].push_back(report.PageLayout(preview->CurrentPage()));
    if (preview->CurrentPage() >= report.PageCount()) break;
    QTest::mouseClick(preview->btnNext, Qt::LeftButton);
  }
  return printedOn;
}

class PrintedPagesTest : public ::testing::Test {
 protected:
  void TearDown() override { CurrentReport.reset(); }
  QPushButton* Button(const char* name) { return d.Screen()->findChild<QPushButton*>(name); }

  // The print screen with only `items` ticked, its preview opened and paged on to the first
  // page of `layout`, as the user clicks through it.
  TPreviewForm* PreviewOf(const std::vector<PrintItem>& items, const std::string& layout) {
    TPreviewForm* preview = testing::PreviewThroughPrintScreen(d, items);
    if (!preview) return nullptr;
    while (preview->Report()->PageLayout(preview->CurrentPage()) != layout &&
           preview->CurrentPage() < preview->Report()->PageCount())
      QTest::mouseClick(preview->btnNext, Qt::LeftButton);
    return preview->Report()->PageLayout(preview->CurrentPage()) == layout ? preview : nullptr;
  }
  TPreviewForm* PreviewOf(PrintItem item, const std::string& layout) {
    return PreviewOf(std::vector<PrintItem>{item}, layout);
  }

  // A value the form view shows in the box of a field on one of its page tabs.
  struct FormBox {
    int tab, field;
    const char* text;
  };
  // "View Tax Return" from an item's question: each box on its tab holds its text; then
  // "Return to Interview".
  void ExpectFormViewBoxes(const std::vector<FormBox>& boxes) {
    d.main->MainFormResize();
    d.main->InterviewBtn->show();
    d.Show(1301);
    QTest::mouseClick(d.main->InterviewBtn, Qt::LeftButton);  // "View Tax Return"
    ASSERT_TRUE(d.main->FormViewShowing()) << Lines(d.Messages());
    TFormView* view = d.main->MainPanel;
    for (const FormBox& b : boxes) {
      QTest::mouseClick(view->TabSet, Qt::LeftButton, {}, view->TabSet->tabRect(b.tab).center());
      ASSERT_EQ(view->TabSet->currentIndex(), b.tab);
      const TFormViewEdit* box = nullptr;
      for (int i = 0; i < view->Report.EditCount; ++i)
        if (view->Boxes[static_cast<std::size_t>(i)]->tag == b.field) box = view->Boxes[static_cast<std::size_t>(i)];
      EXPECT_NE(box, nullptr) << "field " << b.field;
      if (box) {
        EXPECT_EQ(box->text().toStdString(), b.text) << "field " << b.field;
      }
    }
    QTest::mouseClick(d.main->InterviewBtn, Qt::LeftButton);  // "Return to Interview"
    d.Settle();
  }

  InterviewDriver d;
};

TEST_F(PrintedPagesTest, TheFormViewShowsEveryStateCodeWholeInItsBox) {
  d.main->MainFormResize();
  d.main->InterviewBtn->show();
  for (const std::string code : {"NSW", "ACT", "NT", "QLD", "SA", "TAS", "VIC", "WA"}) {
    SCOPED_TRACE(code);
    d.Show(203);
    d.Type(11, "1 Main St");
    d.Type(13, "Sydney");
    d.Type(15, "2000");
    // The state is chosen from its list with the keyboard: its first letter, then down
    // the list until it shows.
    auto* state = qobject_cast<QComboBox*>(d.Control(14));
    ASSERT_NE(state, nullptr);
    state->setFocus();
    QTest::keyClick(state, static_cast<Qt::Key>(code[0]));
    for (int presses = 0; presses < 8 && state->currentText().toStdString() != code; ++presses)
      QTest::keyClick(state, Qt::Key_Down);
    ASSERT_EQ(state->currentText().toStdString(), code);
    d.Next();
    // The return is viewed as a form from an item's question.
    d.Show(1301);
    ASSERT_TRUE(d.main->InterviewBtn->isEnabled());
    QTest::mouseClick(d.main->InterviewBtn, Qt::LeftButton);
    ASSERT_TRUE(d.main->FormViewShowing()) << Lines(d.Messages());
    TFormView* view = d.main->MainPanel;
    ASSERT_EQ(view->TabSet->currentIndex(), 0);
    TFormViewEdit* box = nullptr;
    for (int i = 0; i < view->Report.EditCount; ++i)
      if (view->Boxes[static_cast<std::size_t>(i)]->tag == 14) box = view->Boxes[static_cast<std::size_t>(i)];
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text().toStdString(), code);
    // The box draws the code whole and inside itself.
    testing::MeasuredCanvas canvas(false, ScreenPixelsPerInch);
    canvas.isFormView = true;
    const Rect at{0, 0, box->width(), box->height()};
    box->DrawValue(canvas, at);
    EXPECT_EQ(canvas.texts, std::vector<std::string>{code});
    EXPECT_TRUE(testing::DrawnPageProblems(canvas.drawn, at).empty()) << Lines(testing::DrawnPageProblems(canvas.drawn, at));
    QTest::mouseClick(d.main->InterviewBtn, Qt::LeftButton);
    d.Settle();
  }
}

// A salary earner with a partnership loss, a trust distribution and a net rental loss:
// "View Tax Return" shows every profit or loss of the supplementary section as the printed
// return prints it, with its "/L" where it is a loss.
TEST_F(PrintedPagesTest, TheViewedReturnShowsEachProfitOrLossAsThePrintedReturnPrintsIt) {
  // Item 12 as its screens leave it (the trust's non-primary production share gives 152),
  // and one rental property whose interest and capital works pass its rent.
  for (auto [field, value] : {std::pair{146, -1234}, {147, 2500}, {151, 3200}, {1568, 4100}, {152, 4100}}) {
    ResetFieldAs(field, dtCurrency);
    SetFieldVal(field, value);
  }
  ResetWorkingFields();
  SetFieldStr(710, "12 Beach Rd");
  for (auto [field, value] : {std::pair{717, 15000}, {728, 20000}, {734, 12430}}) SetFieldVal(field, value);
  SaveWorksheetRow(4, 1);
  ResetWorkingFields();
  TotalWorksheet(4);  // as the rental screens total it
  const std::vector<FormBox> amounts = {
      {8, 146, "1234/L"}, {8, 147, "2500"}, {8, 151, "3200"}, {8, 152, "4100"}, {10, 199, "17430/L"}};
  ExpectFormViewBoxes(amounts);
  ASSERT_FALSE(HasFatalFailure());
  TPreviewForm* preview = PreviewOf(piSupplement, "SUPPLEMENT");
  ASSERT_NE(preview, nullptr);
  std::vector<std::string> printed;
  for (int page = preview->CurrentPage(); page <= preview->Report()->PageCount(); ++page) {
    const testing::PrintedPage drawn = testing::DrawPrinted(*preview->Report(), page);
    printed.insert(printed.end(), drawn.canvas->texts.begin(), drawn.canvas->texts.end());
  }
  for (const FormBox& a : amounts)
    EXPECT_NE(std::find(printed.begin(), printed.end(), a.text), printed.end()) << a.text << " is not printed";
  preview->close();
}

// An employee with a termination payment and interest from two accounts: item 4 prints
// the assessable amount of her payment under its own name (not as the taxed element of her
// payment summary), and item 10 prints the accounts she entered above the gross interest.
TEST_F(PrintedPagesTest, ItemsFourAndTenPrintWhatTheirLabelsSay) {
  ResetWorkingFields();
  SetFieldStr(710, "HARBOUR HOLDINGS");
  SetFieldChecked(715);
  SetFieldChecked(730);
  for (auto [field, value] : {std::pair{728, 18000}, {725, 2000}}) SetFieldVal(field, value);
  SaveWorksheetRow(2, 1);
  ResetWorkingFields();
  TotalWorksheet(2);  // as the termination payment screens total it
  ASSERT_EQ(GetFieldVal(61), 18100);
  ResetFieldAs(409, dtList);
  SetFieldLst(409, std::make_unique<StringList>(StringList{"HARBOUR BANK", "150", "0", "N", "N/A", "N/A", "N/A", "3",
                                                           "CITY CREDIT UNION", "90", "0", "N", "N/A", "N/A", "N/A", "3"}));
  SetFieldVal(73, 240);
  TPreviewForm* preview = PreviewOf(piTaxReturn, "MAINFORM");
  ASSERT_NE(preview, nullptr);
  TXReport& report = *preview->Report();
  const auto page = [&report](int n) { return testing::PreviewTexts(report, n); };
  const auto find = [](const std::vector<testing::DrawnItem>& texts, const std::string& text) -> const testing::DrawnItem* {
    for (const testing::DrawnItem& d : texts)
      if (d.text == text) return &d;
    return nullptr;
  };
  const std::vector<testing::DrawnItem> page3 = page(3);
  const testing::DrawnItem* assessable = find(page3, "18100");
  ASSERT_NE(assessable, nullptr);
  const testing::ValuePlaces items1to7(page3, {*assessable});
  EXPECT_EQ(items1to7.Label(*assessable), "Assessable amount of the termination payments");
  EXPECT_EQ(items1to7.Letter(*assessable), "I");
  const std::vector<testing::DrawnItem> page4 = page(4);
  std::vector<testing::DrawnItem> accounts;
  for (const char* text : {"HARBOUR BANK", "150", "CITY CREDIT UNION", "90"}) {
    const testing::DrawnItem* d = find(page4, text);
    if (!d) {
      ADD_FAILURE() << text << " is not printed";
      continue;
    }
    accounts.push_back(*d);
  }
  ASSERT_EQ(accounts.size(), 4u);
  const testing::ValuePlaces items8to11(page4, accounts);
  EXPECT_EQ(items8to11.Heading(accounts[0]), "Financial institution or account");
  EXPECT_EQ(items8to11.Heading(accounts[1]), "Your share");
  EXPECT_LT(accounts[2].area.top, find(page4, "240")->area.top) << "the accounts above the gross interest";
  preview->close();
}

// An employee of 58 who left his job with lump sums A and B, and runs a small business at a
// loss beside a share in a partnership in the simplified tax system: the paper return
// carries what the lodgment file sends of them, item 3's lump sums on their own lines and
// T13's net income from working and T14's entities on the supplementary section, and the
// form view shows the same boxes.
TEST_F(PrintedPagesTest, TheLumpSumsAndTheOffsetsOfWorkPrintWhereTheFormHasThem) {
  // The payer's row as the salary screen leaves it, totalled as it totals it.
  ResetFieldAs(404, dtList);
  SetFieldLst(404, std::make_unique<StringList>(
                       StringList{"51824753556", "HARBOUR HOLDINGS", "52000", "3000", "T", "2000", "9800", ""}));
  TotalSalaryWagesTable();
  // The business loss gives the net income from working of the supplementary section, as
  // the recalculation works it out for a resident of 55 or more.
  SetFieldChecked(2);
  SetFieldStr(27, "01/03/1949");
  ResetFieldAs(164, dtCurrency);
  SetFieldVal(164, -1234);
  CalcMatureAgeWorkerOffset();
  ASSERT_EQ(GetFieldVal(2037), -1234);
  // The offset's calculation table as its screen leaves it, and the rows lodged from it.
  ResetFieldAs(2114, dtList);
  SetFieldLst(2114, std::make_unique<StringList>(StringList{"REEF TRADING", "Partnership", "60000", "15000", "",
                                                            "OWN BUSINESS", "Sole trader", "40000", "8000", ""}));
  BuildOffsetLodgmentRows();

  struct Shown {
    int page;  // of the layout, the same for all
    const char* text;
    const char *letter, *label, *heading;
  };
  const Shown mainForm[] = {{3, "3000", "R", "Lump sum A and type", ""},
                            {3, "T", "R", "Lump sum A and type", ""},
                            {3, "100", "H", "Lump sum B: 5% of the total", ""}};
  const Shown supplement[] = {{4, "1234/L", "", "Net income from working - supplementary section", ""},
                              {4, "60000", "", "", "STS group turnover"},
                              {4, "15000", "", "", "Net STS income"},
                              {4, "P", "", "", "Code"},
                              {4, "40000", "", "", "STS group turnover"},
                              {4, "8000", "", "", "Net STS income"},
                              {4, "S", "", "", "Code"}};
  // Each value stands at its place (a figure may print at another place as well: lump sum
  // A also in its payer's row).
  const auto check = [](TXReport& report, int first, const Shown* shown, std::size_t count) {
    const std::vector<testing::DrawnItem> page = testing::PreviewTexts(report, first + shown[0].page - 1);
    std::vector<testing::DrawnItem> values;
    for (const testing::DrawnItem& d : page)
      for (std::size_t i = 0; i < count; ++i)
        if (d.text == shown[i].text && !testing::ValuePlaces::IsLetter(d)) values.push_back(d);
    const testing::ValuePlaces places(page, values);
    for (std::size_t i = 0; i < count; ++i) {
      const Shown& s = shown[i];
      std::string seen;
      bool there = false;
      for (const testing::DrawnItem& v : values) {
        if (v.text != s.text) continue;
        const std::string letter = places.Letter(v), label = *s.heading ? places.Heading(v) : places.Label(v);
        there = there || (letter == s.letter && label == (*s.heading ? s.heading : s.label));
        seen += " at \"" + letter + "\" \"" + label + "\"";
      }
      EXPECT_TRUE(there) << s.text << " printed" << (seen.empty() ? " nowhere" : seen);
    }
  };
  TPreviewForm* preview = PreviewOf(piTaxReturn, "MAINFORM");
  ASSERT_NE(preview, nullptr);
  check(*preview->Report(), preview->CurrentPage(), mainForm, std::size(mainForm));
  preview->close();
  preview = PreviewOf(piSupplement, "SUPPLEMENT");
  ASSERT_NE(preview, nullptr);
  check(*preview->Report(), preview->CurrentPage(), supplement, std::size(supplement));
  preview->close();

  // "View Tax Return": the boxes of item 3 and T13 hold what the pages print.
  ExpectFormViewBoxes({{2, 58, "3000"}, {2, 1435, "T"}, {2, 60, "100"}, {11, 2037, "1234/L"}});
}

// A sole trader who is also a partner in four partnerships in the simplified tax system, each
// entity told apart by its turnover: the calculation table as the offset's screen leaves it,
// and the rows lodged from it.
void FiveStsEntities() {
  ResetFieldAs(2114, dtList);
  SetFieldLst(2114, std::make_unique<StringList>(StringList{
                        "OWN BUSINESS", "Sole trader", "40001", "8001", "",  //
                        "REEF TRADING", "Partnership", "40002", "8002", "",  //
                        "BAY FISHERIES", "Partnership", "40003", "8003", "", //
                        "HILL ORCHARDS", "Partnership", "40004", "8004", "", //
                        "DUNE TOURS", "Partnership", "40005", "8005", ""}));
  BuildOffsetLodgmentRows();
}
const char* const kStsTurnovers[] = {"40001", "40002", "40003", "40004", "40005"};

// The supplementary section has room for three entities of the entrepreneurs tax offset; the
// schedule of additional information lists the fourth and the fifth. Paging through the
// printout, each entity is found once.
TEST_F(PrintedPagesTest, EachEntityOfTheEntrepreneursOffsetPrintsOnceOnTheSupplementOrTheSchedule) {
  FiveStsEntities();
  ASSERT_EQ(GetFieldLst(2109)->size(), 15u);
  TPreviewForm* preview =
      testing::PreviewThroughPrintScreen(d, std::vector<PrintItem>{piSupplement, piAdditionalInformation});
  ASSERT_NE(preview, nullptr);
  using Layouts = std::vector<std::string>;
  EXPECT_EQ(PrintedOn(preview, {std::begin(kStsTurnovers), std::end(kStsTurnovers)}), (std::map<std::string, Layouts>{{"40001", Layouts{"SUPPLEMENT"}},
                                                        {"40002", Layouts{"SUPPLEMENT"}},
                                                        {"40003", Layouts{"SUPPLEMENT"}},
                                                        {"40004", Layouts{"ATTACH"}},
                                                        {"40005", Layouts{"ATTACH"}}}));
  preview->close();
}

const std::string kScheduleQuestion = "Have you included a schedule of additional information?";

// The answer printed beside the declaration's question on page `page` of a report.
std::string PrintedScheduleAnswer(TXReport& report, int page) {
  const std::vector<testing::DrawnItem> texts = testing::PreviewTexts(report, page);
  std::vector<testing::DrawnItem> answers;
  for (const testing::DrawnItem& t : texts)
    if ((t.text == "Y" || t.text == "N") && !testing::ValuePlaces::IsLetter(t)) answers.push_back(t);
  const testing::ValuePlaces places(texts, answers);
  std::string printed;
  for (const testing::DrawnItem& a : answers)
    if (places.Label(a) == kScheduleQuestion) printed += a.text;
  return printed;
}

// The row of a page's text, as a screen reader reads it, that holds the declaration's question.
QString HeardScheduleRow(const QStringList& rows) {
  const auto heard = std::find_if(rows.begin(), rows.end(),
                                  [&](const QString& r) { return r.contains(QString::fromStdString(kScheduleQuestion)); });
  return heard == rows.end() ? QString() : heard->trimmed();
}

// Other deductions (D15) typed on their screen as the user types them, a description, a kind
// and an amount a row, each cell clicked first; Next takes them into the return.
void TypeOtherDeductions(InterviewDriver& d, const std::vector<std::vector<std::string>>& rows) {
  d.Show(5002);
  TXGrid* grid = ChildOfType<TXGrid>(d.Screen(), "ExpensesXGrid");
  ASSERT_NE(grid, nullptr);
  QApplication::setActiveWindow(grid->window());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      testing::ClickCell(grid, static_cast<int>(c), static_cast<int>(r) + 1);
      testing::TypeIntoFocus(rows[r][c]);
    }
  }
  grid->AcceptCurrentCell();
  d.Next();
  ASSERT_EQ(d.ScreenId(), 5101) << Lines(d.Messages());
}

// Rows of a table typed on its screen from the keyboard as a person types them: the first
// cell clicked, then each value typed and Tab to the next cell; Tab passes the cells a row
// leaves empty, on to the next row. Next takes them into the return.
void TypeRowsByKeyboard(InterviewDriver& d, int screen, const char* grid,
                        const std::vector<std::vector<std::string>>& rows) {
  d.Show(screen);
  TXGrid* table = ChildOfType<TXGrid>(d.Screen(), grid);
  ASSERT_NE(table, nullptr);
  QApplication::setActiveWindow(table->window());
  testing::ClickCell(table, 0, 1);
  int inputColumns = 0;
  for (int c = 0; c < table->ColCount(); ++c) inputColumns += testing::TakesInput(table, c) ? 1 : 0;
  for (const std::vector<std::string>& row : rows)
    for (int c = 0; c < inputColumns; ++c) {
      if (c < static_cast<int>(row.size())) testing::TypeIntoFocus(row[static_cast<std::size_t>(c)]);
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QApplication::processEvents();
    }
  d.Next();
  ASSERT_NE(d.ScreenId(), screen) << Lines(d.Messages());
}

// Each text on the printout with the texts printed on its line, left to right: the line of
// every text found, by the texts.
std::map<std::string, std::vector<std::string>> PrintedLines(TXReport& report, const std::vector<std::string>& texts) {
  std::map<std::string, std::vector<std::string>> lines;
  for (int page = 1; page <= report.PageCount(); ++page) {
    const std::vector<testing::DrawnItem> drawn = testing::PreviewTexts(report, page);
    const testing::ValuePlaces places(drawn, {});
    for (const testing::DrawnItem& t : drawn) {
      if (std::find(texts.begin(), texts.end(), t.text) == texts.end()) continue;
      std::vector<const testing::DrawnItem*> line;
      for (const testing::DrawnItem& o : drawn)
        if (places.OnRow(o, t.area)) line.push_back(&o);
      std::sort(line.begin(), line.end(), [](const auto* a, const auto* b) { return a->area.left < b->area.left; });
      for (const testing::DrawnItem* o : line) lines[t.text].push_back(o->text);
    }
  }
  return lines;
}

// Two superannuation funds (D13) typed on their screen: the supplementary section prints both,
// and with them every column of their rows that the schedule of additional information prints
// of a third fund, each once: the date of the last contribution, the name, the account
// number, the ABN, the fund's TFN (sent to Fiscora), the amount paid and the deduction.
TEST_F(PrintedPagesTest, EachSuperannuationFundPrintsEveryColumnOfItsRow) {
  SetFieldStr(27, "01/01/1966");
  TypeRowsByKeyboard(d, 4804, "XGrid1",
                     {{"15/08/2006", "Alpha Super Fund", "ALPHA-77", "53004085616", "876543210", "6000"},
                      {"20/09/2006", "Beta Retirement Savings", "BETA-1234", "12004044937", "459599214", "1000"}});
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_TRUE(FieldHoldsList(574));
  const StringList funds = *GetFieldLst(574);
  ASSERT_EQ(funds.size(), 14u);
  EXPECT_EQ(funds[6], "5750");
  EXPECT_EQ(funds[13], "750");
  d.Show(8103);
  auto* supplement = d.Screen()->findChild<QCheckBox*>(PrintItems()[piSupplement].objectName);
  ASSERT_NE(supplement, nullptr);
  EXPECT_TRUE(supplement->isChecked()) << "\"Supplement to the tax return\" is not ticked";
  QTest::mouseClick(Button("btnPreview"), Qt::LeftButton);
  TPreviewForm* preview = OpenPreview();
  ASSERT_NE(preview, nullptr);
  std::map<std::string, std::vector<std::string>> expected;
  for (const std::string& cell : funds) expected[cell] = {"SUPPLEMENT"};
  EXPECT_EQ(PrintedOn(preview, funds), expected);
  preview->close();
}

// A return whose only supplementary claims are other deductions (D15): the supplementary
// section prints the first two in its boxes, the schedule of additional information the
// others, so that each prints once, with the boxes the return ticks and with the supplement
// ticked by hand.
TEST_F(PrintedPagesTest, EveryOtherDeductionPrintsOnceOnTheSupplementOrTheSchedule) {
  const std::vector<std::vector<std::string>> deductions = {{"Income protection", "I", "120"},
                                                            {"Bank loan interest", "D", "80"},
                                                            {"Union levy", "O", "45"},
                                                            {"Tool hire", "O", "30"}};
  const std::vector<std::string> names = {"Income protection", "Bank loan interest", "Union levy", "Tool hire"};
  using Layouts = std::vector<std::string>;
  using Printed = std::map<std::string, Layouts>;
  struct Case {
    const char* what;
    std::size_t rows;
    std::vector<PrintItem> byHand;  // empty: the boxes as the return ticks them
    Printed printed;
  };
  const Case cases[] = {
      {"one deduction", 1, {}, {{"Income protection", Layouts{"SUPPLEMENT"}}}},
      {"two deductions", 2, {}, {{"Income protection", Layouts{"SUPPLEMENT"}}, {"Bank loan interest", Layouts{"SUPPLEMENT"}}}},
      {"four deductions",
       4,
       {},
       {{"Income protection", Layouts{"SUPPLEMENT"}},
        {"Bank loan interest", Layouts{"SUPPLEMENT"}},
        {"Union levy", Layouts{"ATTACH"}},
        {"Tool hire", Layouts{"ATTACH"}}}},
      {"one deduction, the supplement ticked by hand", 1, {piSupplement}, {{"Income protection", Layouts{"SUPPLEMENT"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearAllFields();
    TypeOtherDeductions(d, {deductions.begin(), deductions.begin() + static_cast<std::ptrdiff_t>(c.rows)});
    ASSERT_FALSE(HasFatalFailure());
    TPreviewForm* preview = nullptr;
    if (c.byHand.empty()) {
      d.Show(8103);
      auto* supplement = d.Screen()->findChild<QCheckBox*>(PrintItems()[piSupplement].objectName);
      ASSERT_NE(supplement, nullptr);
      EXPECT_TRUE(supplement->isChecked()) << "\"Supplement to the tax return\" is not ticked";
      QTest::mouseClick(Button("btnPreview"), Qt::LeftButton);
      preview = OpenPreview();
    } else {
      preview = testing::PreviewThroughPrintScreen(d, c.byHand);
    }
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(PrintedOn(preview, names), c.printed);
    // Wherever a deduction prints, its line reads its description, its expense type and its
    // amount.
    const auto lines = PrintedLines(*preview->Report(), names);
    for (std::size_t r = 0; r < c.rows; ++r) {
      const auto line = lines.find(names[r]);
      EXPECT_EQ(line == lines.end() ? std::vector<std::string>{} : line->second, deductions[r]) << names[r];
    }
    preview->close();
    d.Settle();
  }
}

// The declaration asks "Have you included a schedule of additional information?": the printed
// answer is what the printout holds, on the page and in the page's text a screen reader reads.
TEST_F(PrintedPagesTest, TheDeclarationSaysWhetherThePrintoutHoldsAScheduleOfAdditionalInformation) {
  const std::string& question = kScheduleQuestion;
  struct Case {
    const char* name;
    bool entities;
    std::vector<PrintItem> items;
    const char* answer;
  };
  const Case cases[] = {
      {"the schedules ticked with nothing to list", false, {piTaxReturn, piAdditionalInformation}, "N"},
      {"the fourth and fifth entities on the schedule", true, {piTaxReturn, piSupplement, piAdditionalInformation}, "Y"},
      {"the schedules not ticked", true, {piTaxReturn, piSupplement}, "N"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.entities) FiveStsEntities();
    TPreviewForm* preview = PreviewOf(c.items, "MAINFORM");
    ASSERT_NE(preview, nullptr);
    // The user pages on to the declaration, the last page of the return form.
    for (int i = 1; i < 8; ++i) QTest::mouseClick(preview->btnNext, Qt::LeftButton);
    ASSERT_EQ(preview->CurrentPage(), 8);
    EXPECT_EQ(PrintedScheduleAnswer(*preview->Report(), 8), c.answer);
    const QString heard = HeardScheduleRow(preview->Image1->property(PageTextProperty).toStringList());
    EXPECT_TRUE(heard.endsWith(QString::fromStdString(question + " ") + c.answer)) << heard.toStdString();
    preview->close();
  }
}

// The paper-form view ("View Tax Return") answers the declaration's question as the printout of
// the print screen's own choice of items answers it, whatever the return holds in the field:
// in the box, in the page's text a screen reader reads and in what it is told as the page comes.
TEST_F(PrintedPagesTest, TheFormViewAnswersTheScheduleQuestionAsThePrintoutDoes) {
  struct Case {
    const char* name;
    bool entities;  // five entities of the entrepreneurs tax offset: two on the schedule
    bool stored;    // field 275 as the return holds it
    const char* answer;
  };
  const Case cases[] = {
      {"the fourth and fifth entities on the schedule, the field No", true, false, "Y"},
      {"nothing for the schedule, the field Yes", false, true, "N"},
  };
  SetAssistiveTechnologyListening(true);
  std::vector<QString> told;
  WatchAccessibilityEvents([&told](QAccessibleEvent* e) {
    if (e->type() == QAccessible::TextUpdated) told.push_back(static_cast<QAccessibleTextUpdateEvent*>(e)->textInserted());
  });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearAllFields();
    if (c.entities) FiveStsEntities();
    ResetFieldAs(275, dtCheckBox);
    if (c.stored) SetFieldChecked(275);
    else SetFieldUnchecked(275);
    // The printout as the print screen offers it.
    d.Show(8103);
    QTest::mouseClick(Button("btnPreview"), Qt::LeftButton);
    TPreviewForm* preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->Report()->PageLayout(8), "MAINFORM");
    EXPECT_EQ(PrintedScheduleAnswer(*preview->Report(), 8), c.answer);
    preview->close();
    d.Settle();

    // "View Tax Return", on to the declaration's page.
    d.main->MainFormResize();
    d.main->InterviewBtn->show();
    d.Show(1301);
    QTest::mouseClick(d.main->InterviewBtn, Qt::LeftButton);
    ASSERT_TRUE(d.main->FormViewShowing());
    TFormView* view = d.main->MainPanel;
    QTest::mouseClick(view->TabSet, Qt::LeftButton, {}, view->TabSet->tabRect(6).center());
    told.clear();
    QTest::mouseClick(view->TabSet, Qt::LeftButton, {}, view->TabSet->tabRect(7).center());
    ASSERT_EQ(view->TabSet->currentIndex(), 7);
    const TFormViewEdit* box = nullptr;
    for (int i = 0; i < view->Report.EditCount; ++i)
      if (view->Boxes[static_cast<std::size_t>(i)]->tag == 275) box = view->Boxes[static_cast<std::size_t>(i)];
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text().toStdString(), c.answer);
    const QString expected = QString::fromStdString(kScheduleQuestion + " ") + c.answer;
    const QString heard = HeardScheduleRow(view->Image->property(PageTextProperty).toStringList());
    EXPECT_TRUE(heard.endsWith(expected)) << heard.toStdString();
    ASSERT_FALSE(told.empty());
    EXPECT_TRUE(HeardScheduleRow(told.back().split(QLatin1Char('\n'))).endsWith(expected)) << told.back().toStdString();
    QTest::mouseClick(d.main->InterviewBtn, Qt::LeftButton);  // "Return to Interview"
    d.Settle();
    EXPECT_EQ(FieldChecked(275), c.stored) << "the field stays as the return holds it";
  }
  WatchAccessibilityEvents(nullptr);
  SetAssistiveTechnologyListening(false);
}

// A schedule of additional information that continues a list says under its heading where the
// list's first rows are, and its total is the total of the rows it lists. Seven payers: the
// sixth and the seventh are on the schedule.
TEST_F(PrintedPagesTest, AScheduleThatContinuesAListSaysWhereItsFirstRowsAre) {
  auto payers = std::make_unique<StringList>();
  for (int i = 1; i <= 7; ++i) {
    const std::string n = std::to_string(i);
    for (const std::string& cell : {"5300000000" + n, "PAYER " + n, n + "000", std::string(), std::string(),
                                    std::string(), n + "00", std::string()})
      payers->push_back(cell);
  }
  ResetFieldAs(404, dtList);
  SetFieldLst(404, std::move(payers));
  TPreviewForm* preview = PreviewOf(piAdditionalInformation, "ATTACH");
  ASSERT_NE(preview, nullptr);
  const std::vector<testing::DrawnItem> texts = testing::PreviewTexts(*preview->Report(), preview->CurrentPage());
  auto find = [&texts](const std::string& text) -> const testing::DrawnItem* {
    for (const testing::DrawnItem& t : texts)
      if (t.text == text) return &t;
    return nullptr;
  };
  const testing::DrawnItem* title = find("Schedule of additional information - Item 1 Salary or wages");
  const testing::DrawnItem* note = find("Payers 1 to 5 are on page 3 of the tax return");
  const testing::DrawnItem* heading = nullptr;  // the first column's title
  for (const testing::DrawnItem& t : texts)
    if (t.text.rfind("Payer's ABN", 0) == 0) heading = &t;
  const testing::DrawnItem* label = find("Total of the payers listed");
  ASSERT_NE(title, nullptr);
  ASSERT_NE(note, nullptr) << "no line under the heading says where payers 1 to 5 are";
  ASSERT_NE(heading, nullptr);
  EXPECT_GT(note->box.top, title->box.bottom);
  EXPECT_LT(note->box.bottom, heading->box.top);
  ASSERT_NE(label, nullptr) << "the total does not say that it adds the payers listed";
  EXPECT_EQ(find("PAYER 5"), nullptr);
  EXPECT_NE(find("PAYER 6"), nullptr);
  EXPECT_NE(find("13000"), nullptr);  // the total of the payers listed
  // A screen reader reads the line after the heading.
  const QStringList rows = preview->Image1->property(PageTextProperty).toStringList();
  const auto at = std::find_if(rows.begin(), rows.end(),
                               [](const QString& r) { return r.contains(QStringLiteral("Item 1 Salary")); });
  ASSERT_NE(at, rows.end());
  ASSERT_NE(at + 1, rows.end());
  EXPECT_EQ((at + 1)->trimmed().toStdString(), "Payers 1 to 5 are on page 3 of the tax return");
  if (const char* png = std::getenv("OVIX_SCHEDULE_PNG")) preview->Image1->grab().save(png);
  preview->close();
}

TEST_F(PrintedPagesTest, TheDepreciationWorksheetShowsTheDateAcquiredAndTheRateWhole) {
  SaveRow(10, 1, {{710, "Laptop"}, {711, "01/07/2006"}, {714, "3650"}, {715, "3650"}, {716, "3650"},
                  {721, "20.00%"}, {722, "730"}, {725, "730"}, {726, "2920"}, {727, "2920"}});
  TPreviewForm* preview = PreviewOf(piDepreciation, "DepnWsh");
  ASSERT_NE(preview, nullptr);
  const testing::PrintedPage page = testing::DrawPrinted(*preview->Report(), preview->CurrentPage());
  EXPECT_TRUE(page.Problems().empty()) << Lines(page.Problems());
  for (const char* whole : {"01/07/2006", "20.00%", "Laptop"}) EXPECT_NE(page.Text(whole), nullptr) << whole;
  // The headings are whole too: no word broken over two lines.
  for (const char* heading : {"Cost less\r\nadjust-\r\nments", "Opening\r\nwritten\r\ndown value"})
    EXPECT_NE(page.Text(heading), nullptr) << heading;
  preview->close();
}

// A trailer sold in the year: on both lines of its row every figure stands apart from
// the next, as far as the columns' headings (6 mm), so that the opening adjustable value
// and the date of disposal beside it do not read as one ("540 31/12/2006").
TEST_F(PrintedPagesTest, TheDepreciationWorksheetPrintsEachFigureOfARowApartFromTheNext) {
  SaveRow(11, 1, {{710, "Trailer"}, {711, "01/07/2003"}, {714, "900"}, {715, "540"}, {716, "540"},
                  {717, "31/12/2006"}, {718, "400"}, {721, "20.00%"}, {725, "140"}});
  TPreviewForm* preview = PreviewOf(piDepreciation, "DepnWsh");
  ASSERT_NE(preview, nullptr);
  const testing::PrintedPage page = testing::DrawPrinted(*preview->Report(), preview->CurrentPage());
  EXPECT_TRUE(page.Problems().empty()) << Lines(page.Problems());
  for (const char* onLine : {"31/12/2006", "20.00%"}) {
    const testing::DrawnItem* line = page.Text(onLine);
    ASSERT_NE(line, nullptr) << onLine;
    std::vector<testing::DrawnItem> row;
    for (const testing::DrawnItem& item : page.canvas->drawn)
      if (item.kind == testing::DrawnItem::Kind::Text && item.box.right > item.box.left && item.baseline == line->baseline)
        row.push_back(item);
    std::sort(row.begin(), row.end(), [](const auto& a, const auto& b) { return a.box.left < b.box.left; });
    ASSERT_GE(row.size(), 2u) << onLine;
    for (std::size_t i = 0; i + 1 < row.size(); ++i)
      EXPECT_GE(row[i + 1].box.left - row[i].box.right, testing::Px(60))
          << "\"" << row[i].text << "\" and \"" << row[i + 1].text << "\" read as one";
  }
  preview->close();
}

TEST_F(PrintedPagesTest, TheManagedFundPageShowsItsNameBelowTheBannerAndItsHeadingsOverTheirColumns) {
  ResetWorkingFields();
  SetFieldStr(739, "Harbour Growth Fund");
  for (auto [field, amount] : {std::pair{711, 1200.0L}, {712, 35.0L}, {713, 410.5L}}) {
    SetFieldType(field, dtCurrencyCnt);
    SetFieldVal(field, amount);
  }
  SaveWorksheetRow(799, 1);
  ResetWorkingFields();
  TPreviewForm* preview = PreviewOf(piWorksheets, "MFD");
  ASSERT_NE(preview, nullptr);
  const testing::PrintedPage page = testing::DrawPrinted(*preview->Report(), preview->CurrentPage());
  EXPECT_TRUE(page.Problems().empty()) << Lines(page.Problems());
  // The banner's name and file number stand above the page's title bar.
  const testing::DrawnItem* banner = page.Text("Taxpayer Name");
  const testing::DrawnItem* title = page.Text("Managed fund distribution ");
  ASSERT_NE(banner, nullptr);
  ASSERT_NE(title, nullptr);
  EXPECT_LT(banner->box.bottom, title->box.top);
  // The amounts stand right-aligned under their heading.
  const testing::DrawnItem* heading = page.Text("Your share");
  const testing::DrawnItem* amount = page.Text(" 1200");  // the row's texts start with a blank
  ASSERT_NE(heading, nullptr);
  ASSERT_NE(amount, nullptr);
  EXPECT_LE(std::abs(heading->box.right - amount->box.right), 20);
  preview->close();
}

// A low-value pool of 140 assets prints on three pages, 75, 60 and 5 assets, every asset
// once and whole: on paper, in the preview, and on paper too short for the pages, which
// are drawn smaller to fit it.
TEST_F(PrintedPagesTest, EveryAssetOfALongLowValuePoolIsPrintedOnceAndWhole) {
  ResetWorkingFields();
  auto assets = std::make_unique<StringList>();
  for (int a = 1; a <= 140; ++a) {
    assets->push_back("ASSET " + std::to_string(a));
    for (int c = 1; c < 9; ++c) assets->push_back("99999999");
  }
  ResetFieldAs(711, dtList);
  SetFieldLst(711, std::move(assets));
  SaveWorksheetRow(5, 1);
  ResetWorkingFields();
  TPreviewForm* preview = PreviewOf(piWorksheets, "LVPWSHT");
  ASSERT_NE(preview, nullptr);
  TXReport& report = *preview->Report();
  const double zoom = preview->Zoom();
  const std::pair<const char*, std::function<testing::PrintedPage(int)>> drawings[] = {
      {"paper", [&](int p) { return testing::DrawPrinted(report, p); }},
      {"the preview", [&](int p) { return testing::DrawPreview(report, p, zoom); }},
      {"short paper", [&](int p) { return testing::DrawPrinted(report, p, testing::ShortPaper()); }},
  };
  for (const auto& [where, draw] : drawings) {
    SCOPED_TRACE(where);
    std::map<std::string, int> printed;
    std::vector<std::pair<std::string, std::string>> windows;  // first and last asset of each page
    for (int p = 1; p <= report.PageCount(); ++p) {
      if (report.PageLayout(p) != "LVPWSHT") continue;
      const testing::PrintedPage page = draw(p);
      EXPECT_TRUE(page.Problems().empty()) << "page " << p << ":\n" << Lines(page.Problems());
      std::string first, last;
      for (const testing::DrawnItem& d : page.canvas->drawn) {
        if (d.kind != testing::DrawnItem::Kind::Text || !d.text.starts_with("ASSET ")) continue;
        ++printed[d.text];
        if (first.empty()) first = d.text;
        last = d.text;
      }
      windows.emplace_back(first, last);
    }
    EXPECT_EQ(windows, (std::vector<std::pair<std::string, std::string>>{
                           {"ASSET 1", "ASSET 75"}, {"ASSET 76", "ASSET 135"}, {"ASSET 136", "ASSET 140"}}));
    for (int a = 1; a <= 140; ++a) EXPECT_EQ(printed["ASSET " + std::to_string(a)], 1) << "ASSET " << a;
  }
  preview->close();
}

// What a screen reader finds as the focus lands on a page: a document named by the page,
// whose text is the page's text a row a line (the first line read as the focus lands, the
// rest by reading on or all at once).
void ExpectReadAsAPage(QWidget* page, const std::string& name) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(page);
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->role(), QAccessible::Document);
  EXPECT_EQ(iface->text(QAccessible::Name).toStdString(), name);
  EXPECT_TRUE(iface->state().focused);
  const QStringList rows = page->property(PageTextProperty).toStringList();
  ASSERT_GT(rows.size(), 1);
  QAccessibleTextInterface* text = iface->textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(0, text->characterCount()), rows.join(QLatin1Char('\n')));
  int start = -1, end = -1;
  EXPECT_EQ(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end), rows[0] + QLatin1Char('\n'));
  EXPECT_EQ(text->textAfterOffset(0, QAccessible::LineBoundary, &start, &end).trimmed(), rows[1].trimmed());
}

// In the preview of the print screen and in the paper-form view ("View Tax Return") the
// keyboard lands on the page, which a screen reader reads; the next page is told as it comes.
TEST_F(PrintedPagesTest, AScreenReaderLandsOnThePageAndReadsItsText) {
  SetAssistiveTechnologyListening(true);
  SetScreenReaderMode(true);
  std::vector<QString> told;
  WatchAccessibilityEvents([&told](QAccessibleEvent* e) {
    if (e->type() == QAccessible::TextUpdated) told.push_back(static_cast<QAccessibleTextUpdateEvent*>(e)->textInserted());
  });
  d.Show(8103);
  QTest::mouseClick(Button("btnPreview"), Qt::LeftButton);
  TPreviewForm* preview = OpenPreview();
  ASSERT_NE(preview, nullptr);
  ASSERT_GT(preview->Report()->PageCount(), 1);
  QApplication::setActiveWindow(preview);
  const QString pages = QString::number(preview->Report()->PageCount());
  EXPECT_EQ(QApplication::focusWidget(), preview->Image1);
  ExpectReadAsAPage(preview->Image1, "Page 1 of " + pages.toStdString());
  // Page Down to the page's foot, then on to the next page.
  for (int i = 0; i < 20 && preview->CurrentPage() == 1; ++i) QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
  ASSERT_EQ(preview->CurrentPage(), 2);
  EXPECT_EQ(QApplication::focusWidget(), preview->Image1);
  ExpectReadAsAPage(preview->Image1, "Page 2 of " + pages.toStdString());
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back(), preview->Image1->property(PageTextProperty).toStringList().join(QLatin1Char('\n')));
  preview->close();
  d.Settle();

  d.main->MainFormResize();
  d.main->InterviewBtn->show();
  d.Show(1301);
  QApplication::setActiveWindow(d.main);
  d.main->InterviewBtnClick(d.main->InterviewBtn);
  ASSERT_TRUE(d.main->FormViewShowing());
  QLabel* page = d.main->MainPanel->Image;
  EXPECT_EQ(QApplication::focusWidget(), page);
  ExpectReadAsAPage(page, "Form page 1 of 8");
  for (int i = 0; i < 20 && d.main->MainPanel->TabSet->currentIndex() == 0; ++i)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
  ASSERT_EQ(d.main->MainPanel->TabSet->currentIndex(), 1);
  EXPECT_EQ(QApplication::focusWidget(), page);
  ExpectReadAsAPage(page, "Form page 2 of 8");
  d.main->InterviewBtnClick(d.main->InterviewBtn);
  WatchAccessibilityEvents(nullptr);
  SetScreenReaderMode(false);
  SetAssistiveTechnologyListening(false);
}

}  // namespace printedpagestest_cpp
}  // namespace ovix::shell
