// The paper-form view: its tabs, the boxes placed over each page, their values, and the
// double-click that leads to the screen asking for a field.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "printing/PrintReport.h"
#include "printing/PrintTestSupport.h"
#include "printing/qt/ReportOutput.h"
#include "shell/DormantAccessibility.h"
#include "shell/FormView.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/ReturnTotals.h"
#include "store/TextVariables.h"
#include "support/Fakes.h"
#include "support/LayoutFields.h"
#include "support/RecordingCanvas.h"
#include "support/ui/PrintedPage.h"
#include "support/ui/ScreenReaderWatch.h"

namespace ovix::shell {
namespace {

class FormViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    ResetInterviewState();
    TVariableManager::SetVariable("@TaxYear", "2007", vtMarkup);
    view = std::make_unique<TFormView>();
    view->resize(800, 600);
    view->show();
    view->MainFormResize(800);
  }
  void TearDown() override {
    view.reset();
    FreeFieldStore();
  }
  std::vector<TFormViewEdit*> Shown() const {
    std::vector<TFormViewEdit*> out;
    for (auto* b : view->Boxes)
      if (b && b->isVisible()) out.push_back(b);
    return out;
  }
  TFormViewEdit* BoxOf(int field) const {
    for (auto* b : Shown())
      if (b->tag == field) return b;
    return nullptr;
  }
  testing::FakeDialogs dialogs;
  std::unique_ptr<TFormView> view;
};

TEST_F(FormViewTest, SixteenTabsShowTheSixteenPages) {
  ASSERT_EQ(view->TabSet->count(), 16);
  const char* expected[] = {" Form ", " 2 ", " 3 ", " 4 ", " 5 ", " 6 ", " 7", " 8", " Supplement ", " 2 ", " 3 ", " 4 ",
                            " Business ", " 2 ", " 3", " 4"};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(view->TabSet->tabText(i).toStdString(), expected[i]);
  EXPECT_EQ(view->Report.PageCount(), 16);
  EXPECT_FALSE(view->Image->pixmap().isNull());
  // The page is as wide as the window less its scroll bar, in the form's proportions.
  const int width = 800 - view->ScrollBox->verticalScrollBar()->sizeHint().width();
  EXPECT_EQ(view->Image->pixmap().width(), width);
  EXPECT_NEAR(view->Image->pixmap().height(), width * 880 / 596, 1);
}

TEST_F(FormViewTest, EachPagePlacesOneBoxPerEditRecordWithItsValue) {
  SetFieldType(7, dtString);
  SetFieldStr(7, "CITIZEN");
  SetFieldType(34, dtCheckBox);
  SetFieldChecked(34);
  SetFieldType(56, dtCurrency);
  SetFieldVal(56, -2500);
  view->TabSetChange(0);
  EXPECT_EQ(static_cast<int>(Shown().size()), view->Report.EditCount);
  ASSERT_NE(BoxOf(7), nullptr);
  EXPECT_EQ(BoxOf(7)->text().toStdString(), "CITIZEN");
  EXPECT_TRUE(BoxOf(7)->isReadOnly());
  EXPECT_EQ(BoxOf(56), nullptr);  // item 2 is on page 3

  view->TabSet->setCurrentIndex(2);
  EXPECT_EQ(static_cast<int>(Shown().size()), view->Report.EditCount);
  ASSERT_NE(BoxOf(56), nullptr);
  EXPECT_EQ(BoxOf(56)->alignment() & Qt::AlignRight, Qt::AlignRight);
  EXPECT_EQ(BoxOf(56)->text().toStdString().find('-'), std::string::npos);  // the amount without its sign

  view->TabSet->setCurrentIndex(1);
  ASSERT_NE(BoxOf(34), nullptr);
  EXPECT_EQ(BoxOf(34)->text().toStdString(), "Y");
  EXPECT_EQ(BoxOf(34)->alignment(), Qt::AlignCenter);
  SetFieldUnchecked(34);
  view->RefreshFormView();
  EXPECT_EQ(BoxOf(34)->text().toStdString(), "N");
  if (const char* png = std::getenv("OVIX_FORMVIEW_PNG")) view->grab().save(png);
}

// The business schedule in the view: each amount's box on the line of its own letter and
// label, and a double click on it leads to the screen that asks for it.
TEST_F(FormViewTest, TheBusinessAmountsStandBesideTheirOwnLettersAndLabels) {
  struct Case {
    int page, field;
    const char* letter;
    const char* label;
    int screen;
  };
  const Case cases[] = {{14, 2044, "Q", "Foreign resident withholding expenses", 1708},
                        {14, 317, "R", "Contractor, sub-contractor and commission expenses", 1708},
                        {14, 320, "S", "Superannuation expenses", 1708},
                        {14, 323, "T", "Bad debts", 1708},
                        {14, 326, "U", "Lease expenses", 1708},
                        {14, 329, "V", "Rent expenses", 1708},
                        {14, 332, "W", "Interest expenses within Australia", 1708},
                        {14, 335, "X", "Interest expenses overseas", 1708},
                        {14, 338, "Y", "Depreciation expenses and action code", 1708},
                        {15, 341, "Z", "Motor vehicle expenses and action code", 1708},
                        {15, 345, "A", "Repairs and maintenance", 1708},
                        {15, 348, "B", "All other expenses", 1708},
                        {15, 1232, "K", "Section 40-880 deduction", 1727},
                        {15, 1345, "R", "Intangible depreciating assets first deducted", 1728},
                        {15, 370, "S", "Other depreciating assets first deducted", 1728},
                        {15, 1346, "T", "Termination value of intangible depreciating assets", 1728},
                        {15, 371, "U", "Termination value of other depreciating assets", 1728}};
  int k = 0;
  for (const Case& c : cases) {
    SetFieldType(c.field, dtCurrency);
    SetFieldVal(c.field, 1000 + 111 * ++k);
  }
  for (const Case& c : cases) {
    view->TabSet->setCurrentIndex(c.page - 1);
    TFormViewEdit* box = BoxOf(c.field);
    if (!box) {
      ADD_FAILURE() << c.field << " has no box on page " << c.page;
      continue;
    }
    EXPECT_EQ(box->helpContext, c.screen) << c.field;
    testing::DrawnItem value;
    const QRect g = box->geometry();
    value.area = Rect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
    // The texts of the page as the view draws them under its boxes (the drawing places the
    // boxes again: the view is drawn once more to show them).
    testing::RecordingCanvas canvas(false, ScreenPixelsPerInch);
    canvas.isFormView = true;
    view->Report.DrawPage(c.page, &canvas, true, view->FormScale);
    view->TabSetChange(c.page - 1);
    std::vector<testing::DrawnItem> texts;
    for (const testing::DrawnItem& d : canvas.drawn)
      if (d.kind == testing::DrawnItem::Kind::Text) texts.push_back(d);
    const testing::ValuePlaces page(texts, {}, view->FormScale * ScreenPixelsPerInch / 25.4 * view->Report.UnitFactor);
    EXPECT_EQ(page.Letter(value), c.letter) << c.field;
    EXPECT_EQ(page.Label(value), c.label) << c.field;
  }
}

// A screen reader finds each page by its part and number with its printed text, and each box
// named by the label printed beside it under its item or section, never by its bare value.
TEST_F(FormViewTest, AScreenReaderReadsEachBoxByItsPrintedLabelAndItem) {
  SetAssistiveTechnologyListening(true);
  const auto name = [](QWidget* w) { return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name).toStdString(); };
  for (int tab = 0; tab < 16; ++tab) {
    view->TabSet->setCurrentIndex(tab);
    for (TFormViewEdit* b : Shown()) {
      EXPECT_FALSE(name(b).empty()) << "page " << tab + 1 << ": the box of field " << b->tag;
    }
  }
  struct BoxCase {
    int tab, field;
    const char* name;
  };
  const BoxCase cases[] = {
      {0, 6, "Your personal details: Title (Mr, Mrs, Miss, Ms, other)"},
      {0, 7, "Your personal details: Your family name"},
      {0, 27, "Dates and contact: Your date of birth"},
      {2, 55, "2 Allowances, earnings, tips, director's fees etc: Tax withheld and gross amount"},
      {2, 56, "2 Allowances, earnings, tips, director's fees etc: Tax withheld and gross amount K"},
  };
  for (const BoxCase& c : cases) {
    view->TabSet->setCurrentIndex(c.tab);
    ASSERT_NE(BoxOf(c.field), nullptr) << c.field;
    EXPECT_EQ(name(BoxOf(c.field)), c.name);
  }
  view->TabSet->setCurrentIndex(0);
  QAccessibleInterface* page = QAccessible::queryAccessibleInterface(view->Image);
  EXPECT_EQ(page->text(QAccessible::Name).toStdString(), "Form page 1 of 8");
  ASSERT_NE(page->textInterface(), nullptr);
  const QString text = page->textInterface()->text(0, page->textInterface()->characterCount());
  EXPECT_TRUE(text.contains("Your personal details\nAre you an Australian resident?")) << text.toStdString();
  view->TabSet->setCurrentIndex(9);
  EXPECT_EQ(page->text(QAccessible::Name).toStdString(), "Supplement page 2 of 4");
  SetAssistiveTechnologyListening(false);
}

// What a screen reader reads of the page shown, a row a line.
QStringList ReadPage(QLabel* page) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(page);
  QAccessibleTextInterface* text = iface ? iface->textInterface() : nullptr;
  return text ? text->text(0, text->characterCount()).split(QLatin1Char('\n')) : QStringList();
}

// Item T10 holds the 20% offset on the net medical expenses over the threshold, and its box is
// labelled so: a table of net expenses of 4,450 gives 590 (20% of 2,950), printed on the
// supplement beside "20% tax offset on net medical expenses over the threshold amount", and
// shown and named so in the view.
TEST_F(FormViewTest, TheMedicalExpensesOffsetIsLabelledAsTheOffsetOnPaperAndInTheView) {
  const std::string label = "20% tax offset on net medical expenses over the threshold amount";
  SetFieldLst(500, std::make_unique<StringList>(StringList{"Surgery", "3200", "400", "", "Dentist", "1850", "200", ""}));
  TotalMedicalExpensesTable();
  ASSERT_EQ(FieldAsText(221), "590");

  PrintSelection supplement;
  supplement.set(piSupplement);
  BuildPrintReport(supplement, {});
  ASSERT_NE(CurrentReport, nullptr);
  int printed = 0;
  for (int page = 1; page <= CurrentReport->PageCount(); ++page) {
    const std::vector<testing::DrawnItem> texts = testing::PreviewTexts(*CurrentReport, page);
    for (const testing::DrawnItem& d : texts) {
      if (d.text != "590") continue;
      ++printed;
      const testing::ValuePlaces places(texts, {d});
      EXPECT_EQ(places.Letter(d), "D");
      EXPECT_EQ(places.Label(d), label);
    }
  }
  EXPECT_EQ(printed, 1) << "the offset printed once on the supplement";
  CurrentReport.reset();

  SetAssistiveTechnologyListening(true);
  view->RefreshFormView();
  TFormViewEdit* box = nullptr;
  for (int tab = 8; tab < 12 && !box; ++tab) {
    view->TabSet->setCurrentIndex(tab);
    box = BoxOf(221);
  }
  ASSERT_NE(box, nullptr) << "no page of the supplement shows item T10";
  EXPECT_EQ(box->text().toStdString(), "590");
  const std::string name = QAccessible::queryAccessibleInterface(box)->text(QAccessible::Name).toStdString();
  EXPECT_NE(name.find(label + " D"), std::string::npos) << name;
  const QStringList lines = ReadPage(view->Image);
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& l) {
    return l.contains(QString::fromStdString(label + " D 590"));
  })) << lines.join('\n').toStdString();
  SetAssistiveTechnologyListening(false);
}

// Every figure of the sixteen pages, each field holding a value of its own, is read in the
// page's text on the row of the label printed beside its box, after it, as the printed page
// reads.
TEST_F(FormViewTest, AScreenReaderReadsEveryFigureBesideItsLabel) {
  SetAssistiveTechnologyListening(true);
  std::vector<testing::LayoutField> records;
  for (const char* layout : {"MAINFORM", "SUPPLEMENT", "BUSINESS"}) {
    const std::vector<testing::LayoutField> own = testing::LayoutFields(layout);
    records.insert(records.end(), own.begin(), own.end());
  }
  const std::vector<testing::LayoutField> singles = testing::SingleLayoutFields(records);
  for (std::size_t k = 0; k < singles.size(); ++k) testing::FillLayoutField(singles[k], static_cast<int>(k));
  view->RefreshFormView();
  int figures = 0;
  std::string faults;
  for (int tab = 0; tab < 16; ++tab) {
    view->TabSet->setCurrentIndex(tab);
    const QStringList lines = ReadPage(view->Image);
    QStringList figuresOfPage;
    for (TFormViewEdit* b : Shown())
      if (b->text().trimmed().size() >= 2) figuresOfPage << b->text().trimmed();
    for (TFormViewEdit* b : Shown()) {
      const QString value = b->text().trimmed();
      if (value.size() < 2) continue;  // a tick or a letter: not told apart from the page's own
      const QString name = QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name);
      // The label beside the box, without the item or band it stands under: the figure comes
      // right after its last word (a box's letter; or the figures of the boxes sharing the
      // label), its first word ahead of that.
      const QStringList label = name.mid(name.lastIndexOf(QStringLiteral(": ")) + 1).split(' ', Qt::SkipEmptyParts);
      ASSERT_FALSE(label.isEmpty()) << b->tag;
      ++figures;
      const auto line = std::find_if(lines.begin(), lines.end(), [&](const QString& l) {
        if (!l.contains(value)) return false;
        QStringList before = l.left(l.indexOf(value)).split(' ', Qt::SkipEmptyParts);
        while (!before.isEmpty() && figuresOfPage.contains(before.last())) before.removeLast();
        return !before.isEmpty() && before.last() == label.last() && before.contains(label.first());
      });
      if (line == lines.end())
        faults += "page " + std::to_string(tab + 1) + ", field " + std::to_string(b->tag) + ": \"" +
                  value.toStdString() + "\" not read after \"" + label.join(' ').toStdString() + "\"\n";
    }
  }
  EXPECT_GT(figures, 150);
  EXPECT_TRUE(faults.empty()) << faults;
  SetAssistiveTechnologyListening(false);
}

// A value that changes while its page shows is read anew: the page's text follows the
// store and a screen reader is told of the change.
TEST_F(FormViewTest, ThePageReadFollowsTheStore) {
  SetAssistiveTechnologyListening(true);
  view->TabSetChange(0);
  QAccessible::queryAccessibleInterface(view->Image);
  testing::ScreenReaderWatch reader;
  SetFieldType(7, dtString);
  SetFieldStr(7, "NEWNAME", true);
  QApplication::processEvents();
  EXPECT_TRUE(ReadPage(view->Image).join('\n').contains(QRegularExpression("Your family name.* NEWNAME")))
      << ReadPage(view->Image).join('\n').toStdString();
  const auto told = std::count_if(reader.told.begin(), reader.told.end(), [this](const auto& t) {
    return t.object == view->Image && t.type == QAccessible::TextUpdated;
  });
  EXPECT_EQ(told, 1);
  view->ClearBoxes();
  QApplication::processEvents();
  EXPECT_FALSE(ReadPage(view->Image).join('\n').contains("NEWNAME"));
  SetAssistiveTechnologyListening(false);
}

TEST_F(FormViewTest, DoubleClickJumpsToTheScreenThatAsksForTheField) {
  int shown = 0;
  view->OnShowInterview = [&] { ++shown; };
  view->TabSet->setCurrentIndex(2);
  TFormViewEdit* withScreen = nullptr;
  for (auto* b : Shown())
    if (b->helpContext > 0) withScreen = b;
  ASSERT_NE(withScreen, nullptr);
  const int id = withScreen->helpContext;
  QTest::mouseDClick(withScreen, Qt::LeftButton);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(InterviewSection, id / 100);
  EXPECT_EQ(InterviewSubScreen, id % 100);

  // A box without a screen does nothing.
  InterviewSection = 4;
  InterviewSubScreen = 1;
  withScreen->helpContext = 0;
  view->FormViewEditDblClick(withScreen);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(InterviewSection, 4);
}

TEST_F(FormViewTest, TheBoxesFollowTheStore) {
  view->TabSetChange(0);
  ASSERT_NE(BoxOf(7), nullptr);
  SetFieldType(7, dtString);
  SetFieldStr(7, "NEWNAME", true);
  EXPECT_EQ(BoxOf(7)->text().toStdString(), "NEWNAME");
}

TEST_F(FormViewTest, AViewNotYetDrawnTakesTheStoreAndShowsItOnItsFirstPage) {
  view.reset();
  view = std::make_unique<TFormView>();  // made, not yet shown
  view->MainFormResize(800);
  SetFieldType(7, dtString);
  SetFieldStr(7, "CITIZEN", true);
  SetFieldType(56, dtCurrency);
  SetFieldVal(56, 1200, true);
  view->RefreshFormView();
  view->ClearBoxes();
  EXPECT_TRUE(Shown().empty());

  view->resize(800, 600);
  view->show();
  view->TabSetChange(0);
  ASSERT_NE(BoxOf(7), nullptr);
  EXPECT_EQ(BoxOf(7)->text().toStdString(), "CITIZEN");
  // From now on the boxes follow the store, and emptying them reaches every box.
  SetFieldStr(7, "NEWNAME", true);
  EXPECT_EQ(BoxOf(7)->text().toStdString(), "NEWNAME");
  view->ClearBoxes();
  EXPECT_EQ(BoxOf(7)->text().toStdString(), "");
}

// What a page shows in the place of each field record, in the records' order: what is
// taken of the drawing made for the record.
struct ShownField {
  int field = 0;
  std::string text;
};
using ShownPage = std::vector<ShownField>;
// Where the drawing of a record starts on a recording canvas: its drawn items and its calls.
struct DrawingMark {
  std::size_t drawn = 0, calls = 0;
};
DrawingMark MarkOf(const testing::RecordingCanvas& canvas) { return {canvas.drawn.size(), canvas.calls.size()}; }
// What is taken of the drawing made since a mark.
using TakeDrawing = std::string (*)(const testing::RecordingCanvas& canvas, DrawingMark from);

// The texts drawn since `from` (blank ones left out), sorted.
std::string TextsSince(const testing::RecordingCanvas& canvas, DrawingMark from) {
  std::vector<std::string> texts;
  for (std::size_t i = from.drawn; i < canvas.drawn.size(); ++i)
    if (canvas.drawn[i].kind == testing::DrawnItem::Kind::Text && canvas.drawn[i].text.find_first_not_of(' ') != std::string::npos)
      texts.push_back(canvas.drawn[i].text);
  std::sort(texts.begin(), texts.end());
  std::string out;
  for (const std::string& t : texts) out += (out.empty() ? "" : " | ") + t;
  return out;
}

// The struck cents right of a whole-dollar box drawn since `from`, their place aside: the
// decimal point's and the "00"'s pens, brushes and fonts, in the order drawn.
std::string StruckCentsSince(const testing::RecordingCanvas& canvas, DrawingMark from) {
  std::string out;
  bool cents = false;
  int strokes = 0;  // the two strokes through the "00" end them
  for (std::size_t i = from.calls; i < canvas.calls.size() && strokes < 2; ++i) {
    const std::string& call = canvas.calls[i];
    if (call.starts_with("ellipse ")) cents = true;
    if (!cents) continue;
    if (call.starts_with("line ")) ++strokes;
    // The call's kind, then what follows its place.
    std::size_t look = call.find(" pen=");
    if (look == std::string::npos) look = call.find(" font=");
    out += (out.empty() ? "" : " | ") + call.substr(0, call.find(' ')) +
           (call.find("\"00\"") != std::string::npos ? " \"00\"" : "") +
           (look == std::string::npos ? std::string() : call.substr(look));
  }
  return out;
}

// Each field record of a page as `draw` draws the page through the report, in the records'
// order, into `out`.
void TakeDrawnFields(TXReport& report, ShownPage& out, TakeDrawing take, const std::function<void()>& draw) {
  const TDrawFieldEvent drawField = report.OnDrawField;
  report.OnDrawField = [&](char kind, const TPageRec& rec, Canvas& c, const Rect& r, double f, double xs, double ys) {
    auto& canvas = dynamic_cast<testing::RecordingCanvas&>(c);
    const DrawingMark from = MarkOf(canvas);
    drawField(kind, rec, c, r, f, xs, ys);
    if (kind == 'S' || kind == 'E') out.push_back({rec.I16(layout::FldField), take(canvas, from)});
  };
  draw();
  report.OnDrawField = drawField;
}

// Page `page` of the report as the PDF file prints it, field record by field record.
ShownPage PrintedFields(TXReport& report, int page, TakeDrawing take = &TextsSince) {
  ShownPage out;
  TakeDrawnFields(report, out, take, [&] { testing::DrawPrinted(report, page); });
  return out;
}

// Tab `tab` of the form view, field record by field record: a value drawn on the page, or
// the box placed over it as the box paints itself (with what the page draws beside it, the
// struck cents of a whole-dollar box).
ShownPage ViewedFields(TFormView& view, int tab, TakeDrawing take = &TextsSince) {
  view.TabSet->setCurrentIndex(tab);
  ShownPage out;
  testing::RecordingCanvas canvas(false, ScreenPixelsPerInch);
  canvas.isFormView = true;
  const TAddTaxEditEvent place = view.Report.OnAddTaxEdit;
  view.Report.OnAddTaxEdit = [&](int index, const TPageRec& rec, Canvas& c, const Rect& r, double f, double xs, double ys) {
    const DrawingMark from = MarkOf(canvas);
    place(index, rec, c, r, f, xs, ys);
    TFormViewEdit* box = view.Boxes[static_cast<std::size_t>(index - 1)];
    box->DrawValue(canvas, Rect{0, 0, box->width(), box->height()});
    out.push_back({rec.I16(layout::FldField), take(canvas, from)});
  };
  TakeDrawnFields(view.Report, out, take, [&] { view.Report.DrawPage(tab + 1, &canvas, true, view.FormScale); });
  view.Report.OnAddTaxEdit = place;
  return out;
}

// Every field of the sixteen pages of the form view, each holding a value of its own (the
// amounts once above and once below zero): the view shows it as the printed return, the
// PDF file, prints it, in every field record's place.
TEST_F(FormViewTest, EveryFieldShowsWhatThePrintedReturnPrints) {
  struct Part {
    const char* layout;
    int firstTab;
  };
  const Part parts[] = {{"MAINFORM", 0}, {"SUPPLEMENT", 8}, {"BUSINESS", 12}};
  std::vector<testing::LayoutField> records;
  for (const Part& part : parts) {
    const std::vector<testing::LayoutField> own = testing::LayoutFields(part.layout);
    ASSERT_FALSE(own.empty()) << part.layout;
    records.insert(records.end(), own.begin(), own.end());
  }
  const std::vector<testing::LayoutField> singles = testing::SingleLayoutFields(records);
  std::vector<std::string> faults;
  int compared = 0;
  for (const bool losses : {false, true}) {
    ClearAllFields();
    for (std::size_t k = 0; k < singles.size(); ++k) testing::FillLayoutField(singles[k], static_cast<int>(k), losses);
    testing::FillLayoutLists(records);
    // The return form's pages, and the schedules of additional information as the print
    // screen ticks them (the declaration says whether a page of them is printed).
    PrintSelection forms;
    for (PrintItem item : {piTaxReturn, piSupplement, piBusiness}) forms.set(item);
    forms.set(piAdditionalInformation, PrintItemDefault(piAdditionalInformation));
    BuildPrintReport(forms, {});
    ASSERT_NE(CurrentReport, nullptr);
    view->RefreshFormView();
    for (const Part& part : parts) {
      int layoutPage = 0;
      for (int page = 1; page <= CurrentReport->PageCount(); ++page) {
        if (CurrentReport->PageLayout(page) != part.layout) continue;
        const int tab = part.firstTab + layoutPage++;
        const ShownPage printed = PrintedFields(*CurrentReport, page);
        const ShownPage viewed = ViewedFields(*view, tab);
        const std::string where = std::string(losses ? "losses, " : "") + part.layout + " page " + std::to_string(layoutPage);
        if (printed.size() != viewed.size()) {
          faults.push_back(where + ": " + std::to_string(printed.size()) + " fields printed, " +
                           std::to_string(viewed.size()) + " shown");
          continue;
        }
        for (std::size_t i = 0; i < printed.size(); ++i) {
          ++compared;
          if (printed[i].field != viewed[i].field || printed[i].text != viewed[i].text)
            faults.push_back(where + ", field " + std::to_string(printed[i].field) + ": printed \"" + printed[i].text +
                             "\", shown \"" + viewed[i].text + "\"");
        }
      }
      EXPECT_EQ(layoutPage, part.layout == std::string("MAINFORM") ? 8 : 4) << part.layout;
    }
  }
  EXPECT_EQ(compared, static_cast<int>(2 * records.size())) << "every field record of the pages compared, twice";
  std::string report;
  for (const std::string& f : faults) report += f + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " fields differ:\n" << report;
  CurrentReport.reset();
}

// The look of the "00" (its font and text background) in a look of struck cents.
std::string FiguresLook(const std::string& look) {
  const std::size_t at = look.find("text \"00\"");
  return at == std::string::npos ? std::string() : look.substr(at, look.find(" | ", at) - at);
}

// The work expense boxes, fields 81 to 88, whose struck cents the view draws on lime.
bool OnLime(int field) { return field >= 81 && field <= 88; }

// The decimal point and struck "00" right of every whole-dollar box of the sixteen pages (the
// work expenses D1 to D5 among them): the printed page draws every box's cents on white, and
// the form view draws them alike where the page does, on its light yellow, but the "00" of the
// work expense boxes (fields 81 to 88) on lime, their point as every other's.
TEST_F(FormViewTest, TheStruckCentsAreAlikeInTheViewWhereThePrintedPageDrawsThemAlikeButTheWorkExpensesOnLime) {
  struct Part {
    const char* layout;
    int firstTab;
  };
  const Part parts[] = {{"MAINFORM", 0}, {"SUPPLEMENT", 8}, {"BUSINESS", 12}};
  PrintSelection forms;
  for (PrintItem item : {piTaxReturn, piSupplement, piBusiness}) forms.set(item);
  BuildPrintReport(forms, {});
  ASSERT_NE(CurrentReport, nullptr);
  struct Seen {
    std::string where, view;
  };
  // By the look on paper, and whether the box is a work expense: the first box drawn so, and its
  // look in the view.
  std::map<std::pair<std::string, bool>, Seen> viewOfPaper;
  std::vector<std::string> faults;
  std::set<int> compared;
  const std::string lime = "brush=00FF00/" + std::to_string(static_cast<int>(BrushStyle::Solid));
  const std::string yellow = "brush=FFFFD9/" + std::to_string(static_cast<int>(BrushStyle::Solid));
  const std::string white = "brush=FFFFFF/" + std::to_string(static_cast<int>(BrushStyle::Solid));
  for (const Part& part : parts) {
    int layoutPage = 0;
    for (int page = 1; page <= CurrentReport->PageCount(); ++page) {
      if (CurrentReport->PageLayout(page) != part.layout) continue;
      const int tab = part.firstTab + layoutPage++;
      const ShownPage printed = PrintedFields(*CurrentReport, page, &StruckCentsSince);
      const ShownPage viewed = ViewedFields(*view, tab, &StruckCentsSince);
      ASSERT_EQ(printed.size(), viewed.size()) << part.layout << " page " << layoutPage;
      for (std::size_t i = 0; i < printed.size(); ++i) {
        ASSERT_EQ(printed[i].field, viewed[i].field);
        if (printed[i].text.empty() && viewed[i].text.empty()) continue;
        const int field = printed[i].field;
        compared.insert(field);
        const std::string where = std::string(part.layout) + " page " + std::to_string(layoutPage) + ", field " +
                                  std::to_string(field);
        // The figures' background: lime in the view for the work expenses, the view's light
        // yellow for every other box, white on paper for all.
        const std::string figures = FiguresLook(viewed[i].text);
        if (figures.find(OnLime(field) ? lime : yellow) == std::string::npos)
          faults.push_back(where + ": the \"00\" in the view is drawn " + figures);
        if (FiguresLook(printed[i].text).find(white) == std::string::npos)
          faults.push_back(where + ": the \"00\" on paper is drawn " + FiguresLook(printed[i].text));
        const auto [first, isFirst] =
            viewOfPaper.try_emplace({printed[i].text, OnLime(field)}, Seen{where, viewed[i].text});
        if (!isFirst && first->second.view != viewed[i].text)
          faults.push_back(where + ": \"" + viewed[i].text + "\" in the view, where " + first->second.where +
                           " (drawn alike on paper) shows \"" + first->second.view + "\"");
      }
    }
  }
  for (int field : {81, 83, 84, 86, 88, 1334, 89}) EXPECT_TRUE(compared.contains(field)) << field << " not compared";
  // The work expenses' cents look on paper as every other box's do.
  for (const auto& [look, seen] : viewOfPaper) {
    if (look.second) {
      EXPECT_TRUE(viewOfPaper.contains({look.first, false})) << seen.where << " is drawn on paper as no other box";
    }
  }
  std::string report;
  for (const std::string& f : faults) report += f + "\n";
  EXPECT_TRUE(faults.empty()) << faults.size() << " boxes differ:\n" << report;
  CurrentReport.reset();
}

// Where the struck "00" of each whole-dollar box stands on a drawn page, by field: in the room
// the box was shortened by for its cents, past the decimal point (from 20 of the 40 units on).
using FiguresPlaces = std::map<int, QRect>;
QRect FiguresPlace(const TPageRec& rec, const Rect& r, double xs) {
  if (!(rec.b[layout::FldFlags] & layout::bfWholeDollars)) return {};
  const int from = r.right - static_cast<int>(std::lround(20 * xs));
  return QRect(QPoint(from, r.top), QPoint(r.right - 1, r.bottom - 1));
}

// The pixels of `colour` in `area` of `image`.
int PixelsOf(const QImage& image, const QRect& area, QRgb colour) {
  int n = 0;
  const QRect inside = area & image.rect();
  for (int y = inside.top(); y <= inside.bottom(); ++y)
    for (int x = inside.left(); x <= inside.right(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
  return n;
}

// The view's page as the user sees it, and the printed page as the preview and the printer
// draw it: the "00" of a work expense box (fields 81 to 88) stands on lime in the view and on
// white paper, that of every other box on the view's light yellow and on white paper; no lime
// is printed anywhere.
TEST_F(FormViewTest, TheWorkExpenseCentsStandOnLimeOnTheScreenAndOnWhiteOnPaper) {
  struct Case {
    int field;
    QRgb view;  // the "00"'s background on the screen
  };
  const Case cases[] = {{81, qRgb(0, 255, 0)}, {84, qRgb(0, 255, 0)}, {88, qRgb(0, 255, 0)},
                        {89, qRgb(255, 255, 217)}, {1334, qRgb(255, 255, 217)}};
  const QRgb lime = qRgb(0, 255, 0), yellow = qRgb(255, 255, 217), white = qRgb(255, 255, 255);
  PrintSelection forms;
  forms.set(piTaxReturn);
  BuildPrintReport(forms, {});
  ASSERT_NE(CurrentReport, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE("field " + std::to_string(c.field));
    // The page of the view that shows the field's box, drawn as the tab is chosen.
    FiguresPlaces onScreen;
    const TAddTaxEditEvent place = view->Report.OnAddTaxEdit;
    view->Report.OnAddTaxEdit = [&](int index, const TPageRec& rec, Canvas& canvas, const Rect& r, double f, double xs, double ys) {
      onScreen[rec.I16(layout::FldField)] = FiguresPlace(rec, r, xs);
      place(index, rec, canvas, r, f, xs, ys);
    };
    int tab = 0;
    for (; tab < 8; ++tab) {
      onScreen.clear();
      view->TabSet->setCurrentIndex(tab);
      view->TabSetChange(tab);
      if (onScreen.contains(c.field)) break;
    }
    view->Report.OnAddTaxEdit = place;
    ASSERT_LT(tab, 8) << "no page of the view shows the box";
    const QRect figures = onScreen[c.field];
    ASSERT_FALSE(figures.isEmpty()) << "the box has no struck cents";
    const QImage screen = view->Image->pixmap().toImage();
    EXPECT_GT(PixelsOf(screen, figures, c.view), figures.width()) << "the \"00\" does not stand on its colour in the view";
    for (const QRgb other : {lime, yellow}) {
      if (other != c.view) {
        EXPECT_EQ(PixelsOf(screen, figures, other), 0) << "the \"00\" shows another colour";
      }
    }

    // The same page printed: white behind the cents, no lime anywhere.
    FiguresPlaces onPaper;
    const TDrawFieldEvent draw = CurrentReport->OnDrawField;
    CurrentReport->OnDrawField = [&](char kind, const TPageRec& rec, Canvas& canvas, const Rect& r, double f, double xs, double ys) {
      if (kind == 'S' || kind == 'E') onPaper[rec.I16(layout::FldField)] = FiguresPlace(rec, r, xs);
      draw(kind, rec, canvas, r, f, xs, ys);
    };
    const QImage paper = RenderPageImage(*CurrentReport, tab + 1, 1.0, 96);
    CurrentReport->OnDrawField = draw;
    ASSERT_TRUE(onPaper.contains(c.field)) << "page " << tab + 1 << " of the printed return does not print the box";
    EXPECT_GT(PixelsOf(paper, onPaper[c.field], white), onPaper[c.field].width()) << "the \"00\" on paper";
    EXPECT_EQ(PixelsOf(paper, paper.rect(), lime), 0) << "lime printed";
    EXPECT_EQ(PixelsOf(paper, onPaper[c.field], yellow), 0) << "the view's yellow printed";
  }
  CurrentReport.reset();
}

// The struck "00" right of a whole-dollar box in the view is drawn at the size of the box's own
// value, Trunc(the record's font size x the page's font scale + 0.2) (a size of 0 is 11), for
// records of any size and at any width of the window.
TEST_F(FormViewTest, TheStruckFiguresOfABoxTakeTheSizeOfItsRecordAtTheViewsScale) {
  struct Case {
    int recordSize;  // as the layout gives it
    int windowWidth;
  };
  const Case cases[] = {{0, 800}, {11, 1280}, {8, 640}, {14, 1200}, {9, 1000}, {16, 700}};
  for (const Case& c : cases) {
    SCOPED_TRACE("size " + std::to_string(c.recordSize) + ", window " + std::to_string(c.windowWidth));
    view->resize(c.windowWidth, 600);
    view->MainFormResize(c.windowWidth);
    const int tab = 8;  // the supplement's first page: amounts in whole dollars
    view->TabSet->setCurrentIndex(tab);
    testing::RecordingCanvas canvas(false, ScreenPixelsPerInch);
    canvas.isFormView = true;
    struct Placed {
      int field;
      int expected;   // Trunc(size x scale + 0.2)
      int valueSize;  // the box's value font
      int figuresSize = 0;
    };
    std::vector<Placed> placed;
    const TAddTaxEditEvent place = view->Report.OnAddTaxEdit;
    view->Report.OnAddTaxEdit = [&](int index, const TPageRec& rec, Canvas& cv, const Rect& r, double f, double xs,
                                    double ys) {
      if (!(rec.b[layout::FldFlags] & layout::bfWholeDollars)) return place(index, rec, cv, r, f, xs, ys);
      TPageRec sized = rec;
      sized.b[layout::FldSize] = static_cast<std::uint8_t>(c.recordSize);
      const std::size_t from = canvas.drawn.size();
      place(index, sized, cv, r, f, xs, ys);
      const int size = c.recordSize ? c.recordSize : 11;
      Placed p{rec.I16(layout::FldField), static_cast<int>(std::trunc(size * f + 0.2)),
               view->Boxes[static_cast<std::size_t>(index - 1)]->valueFont.size};
      for (std::size_t i = from; i < canvas.drawn.size(); ++i)
        if (canvas.drawn[i].kind == testing::DrawnItem::Kind::Text && canvas.drawn[i].text == "00")
          p.figuresSize = canvas.drawn[i].font.size;
      placed.push_back(p);
    };
    view->Report.DrawPage(tab + 1, &canvas, true, view->FormScale);
    view->Report.OnAddTaxEdit = place;
    ASSERT_FALSE(placed.empty());
    for (const Placed& p : placed) {
      EXPECT_EQ(p.valueSize, p.expected) << "field " << p.field << ": the value";
      EXPECT_EQ(p.figuresSize, p.expected) << "field " << p.field << ": the struck \"00\"";
    }
  }
}

}  // namespace
}  // namespace ovix::shell
