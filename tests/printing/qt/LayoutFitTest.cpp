// The printed return as a user gets it, checked on the drawn pages.
//
// A full return (tests/support/FullReturn.h: every page the program can print, every field
// at its longest in the widest letters, lists that page) is printed through the print
// screen with every item ticked, as its preview holds the report, and the non-lodgment
// advice through its own screen. Every output page is drawn as the PDF file draws it (300
// pixels an inch), as the preview shows it on the screen, and on paper too short for the
// layouts, which the pages are drawn smaller for; the form view of the return is drawn at
// two window widths. Each drawing measures its texts' ink from the glyphs of the fonts the
// program draws with, and each is a shard of its own.
//
// On every drawn page (tests/support/DrawnPageCheck.h): every text's ink inside its box,
// column or rectangle and on the paper, nothing over anything else, every text readable
// on what it is drawn on, the capitals of a value centred in its box; in the rows of a
// table, figures side by side stand apart. Of the printed return: every layout the program
// prints is printed; every field record of every page prints a value, but for the ones
// listed below as left blank on purpose; every row of each long list is printed once on
// the pages that list it whole, and the return form's table of its first rows shows those
// rows once and no other.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <set>

#include "printing/FieldDrawing.h"
#include "printing/LayoutFormat.h"
#include "printing/PrintReport.h"
#include "printing/XReport.h"
#include "printing/qt/PreviewForm.h"
#include "shell/ChildForm.h"
#include "shell/FormView.h"
#include "platform/Cp1252.h"
#include "store/FieldStore.h"
#include "store/TextVariables.h"
#include "support/DrawnPageCheck.h"
#include "support/FullReturn.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/MeasuredCanvas.h"
#include "support/ui/PrintedPage.h"

namespace ovix {
namespace layoutfittest_cpp {

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool Blank(const std::string& s) { return s.find_first_not_of(" \r\n") == std::string::npos; }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  for (std::size_t at = 0; at <= text.size();) {
    const std::size_t end = std::min(text.find("\r\n", at), text.size());
    out.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return out;
}

bool IsWorkingField(int field) { return (field >= 710 && field <= 749) || (field >= 1100 && field <= 1199); }

// The layouts that print worksheet rows as the return holds them (the full return fills
// every field they name), not rows a print path works out.
bool RowsAsTyped(const std::string& layout) {
  static const std::set<std::string> layouts = {"RENT", "SCHEDCGT", "DEDPPOOL", "BUSSTS", "LVPWSHT", "MFD",
                                                "MFDDOWNLOADED", "CGTNASS", "CGTWSHT", "D9UPP", "D9UPP2", "D9UPP3",
                                                "BBDET", "NUVAELG"};
  return layouts.count(Upper(layout)) > 0;
}

// A line is drawn whole, or as a line of a word-wrapped text.
bool Drawn(const std::set<std::string>& drawn, const std::string& line) {
  if (drawn.count(line)) return true;
  for (const std::string& d : drawn)
    if (d.find(line) != std::string::npos) return true;
  return false;
}

// The fields of a layout's pages that print nothing in the full return, on purpose.
struct LeftBlank {
  const char* layout;
  int field;
  const char* why;
};
const LeftBlank kLeftBlank[] = {
    {"BBDET", 718,
     "the days of a varied claim period print only for a living child: the full return's child died in the "
     "year, whose status and date of death print instead"},
};

// The tables of the return form that show the first rows of a long list, which a worksheet
// lists whole: the form and the worksheet are two documents, each showing a row once.
struct FormTable {
  const char* layout;
  int list;
  int rows;
};
const FormTable kFormTables[] = {
    {"MAINFORM", 409, 3},  // item 10: the interest accounts above the gross interest
};

const FormTable* FormTableOf(const std::string& layout, int list) {
  for (const FormTable& t : kFormTables)
    if (Upper(layout) == t.layout && list == t.list) return &t;
  return nullptr;
}

bool LeftBlankOnPurpose(const std::string& layout, int field) {
  for (const LeftBlank& b : kLeftBlank)
    if (Upper(layout) == b.layout && field == b.field) return true;
  return false;
}

// How a page is drawn: the PDF file, the preview at its opening zoom, the short paper.
enum class Drawing { Pdf, Preview, ShortPaper, FormView };
const char* Name(Drawing d) {
  switch (d) {
    case Drawing::Pdf: return "PDF file";
    case Drawing::Preview: return "preview";
    case Drawing::ShortPaper: return "short paper";
    case Drawing::FormView: return "form view";
  }
  return "";
}

// The sixteen pages of the form view at a width of the main window, its boxes drawing
// their values; and any box that shows less than its field holds.
std::vector<std::string> FormViewProblems(int width) {
  shell::TFormView view;
  view.resize(width, 600);
  view.MainFormResize(width);
  const QSize size = view.Image->size();
  const Rect page{0, 0, size.width(), size.height()};
  std::vector<std::string> out;
  for (int n = 1; n <= view.Report.PageCount(); ++n) {
    const std::string where = "form view " + std::to_string(width) + " px page " + std::to_string(n) + ": ";
    testing::MeasuredCanvas canvas(false, ScreenPixelsPerInch);
    canvas.isFormView = true;
    canvas.clip = page;
    view.Report.DrawPage(n, &canvas, false, view.FormScale);
    for (int i = 0; i < view.Report.EditCount && i < RegisteredEditCount; ++i) {
      const shell::TFormViewEdit* box = view.Boxes[static_cast<std::size_t>(i)];
      const QRect g = box->geometry();
      box->DrawValue(canvas, Rect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()});
      const TDataType type = GetFieldType(box->tag);
      if ((type == dtString || type == dtSmallStr) && platform::Utf8ToCp1252(box->text().toStdString()) != GetFieldStr(box->tag))
        out.push_back(where + "the box of field " + std::to_string(box->tag) + " shows \"" + box->text().toStdString() +
                      "\" of \"" + GetFieldStr(box->tag) + "\"");
    }
    for (const std::string& p : testing::DrawnPageProblems(canvas.drawn, page)) out.push_back(where + p);
  }
  return out;
}

// The printed return: the print screen's report, with every item ticked, and the
// non-lodgment advice's.
struct PrintedReturn {
  std::vector<std::shared_ptr<TXReport>> reports;
  double zoom = 1.0;  // the preview's, as it opens
};

class LayoutFitTest : public ::testing::TestWithParam<Drawing> {
 protected:
  void SetUp() override {
    d.UseRealChecks();
    unknown = testing::FillFullReturn();
  }
  void TearDown() override { CurrentReport.reset(); }

  QPushButton* Button(const char* name) { return d.Screen()->findChild<QPushButton*>(name); }

  // The preview the button opens; its report is kept and the preview closed.
  void PreviewFrom(QPushButton* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    TPreviewForm* preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    ASSERT_EQ(preview->Report(), CurrentReport.get());
    printed.reports.push_back(CurrentReport);
    printed.zoom = preview->Zoom();
    preview->close();
  }

  void Print() {
    d.Show(8103);
    ASSERT_NE(Button("BtnCheck"), nullptr);
    QTest::mouseClick(Button("BtnCheck"), Qt::LeftButton);  // "Select all"
    PreviewFrom(Button("btnPreview"));
    d.Show(217);
    ASSERT_NE(Button("btnPrint"), nullptr);
    PreviewFrom(Button("btnPrint"));
  }

  testing::PrintedPage Draw(TXReport& report, int page) const {
    switch (GetParam()) {
      case Drawing::Pdf:
      case Drawing::FormView: return testing::DrawPrinted(report, page);
      case Drawing::Preview: return testing::DrawPreview(report, page, printed.zoom);
      case Drawing::ShortPaper: return testing::DrawPrinted(report, page, testing::ShortPaper());
    }
    return testing::DrawPrinted(report, page);
  }

  testing::InterviewDriver d;
  std::vector<std::string> unknown;
  PrintedReturn printed;
};

// Texts of a table row that stand side by side with less than a line's height between
// them read as one ("540 31/12/2006").
std::vector<std::string> CrowdedRowTexts(const std::vector<testing::DrawnItem>& items) {
  using Kind = testing::DrawnItem::Kind;
  std::vector<std::string> out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto& a = items[i];
    if (a.kind != Kind::Text || a.box.right <= a.box.left || a.cell.bottom <= a.cell.top) continue;
    for (std::size_t j = 0; j < items.size(); ++j) {
      const auto& b = items[j];
      if (j == i || b.kind != Kind::Text || b.box.right <= b.box.left || b.baseline != a.baseline) continue;
      if (b.box.left < a.box.right) continue;
      const int gap = b.box.left - a.box.right;
      if (gap < std::min(a.cell.Height(), b.cell.Height()))
        out.push_back(testing::DescribeDrawn(a) + " and " + testing::DescribeDrawn(b) + " stand " + std::to_string(gap) +
                      " px apart: they read as one");
    }
  }
  return out;
}

TEST_P(LayoutFitTest, EveryPageOfTheFullReturnIsReadableAndPrintsEveryFigureOnce) {
  for (const std::string& u : unknown) ADD_FAILURE() << u;
  if (GetParam() == Drawing::FormView) {
    // The return as the main window shows it, at two widths of the window.
    std::vector<std::string> problems;
    for (int width : {800, 1280})
      for (std::string& p : FormViewProblems(width)) problems.push_back(std::move(p));
    EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << [&] {
      std::string all;
      for (const auto& p : problems) all += p + "\n";
      return all;
    }();
    return;
  }
  Print();
  ASSERT_EQ(printed.reports.size(), 2u);
  std::vector<std::string> problems;
  std::set<std::string> layouts;
  std::map<std::string, int> rowsPrinted;  // by row marker, on the pages that list them whole
  std::map<std::string, int> rowsOnForm;   // by row marker, in a table of the return form
  std::map<std::string, int> listOfMarker;
  for (const testing::LongList& list : testing::LongLists())
    for (int row = 1; row <= list.rows; ++row) {
      rowsPrinted[testing::RowMarker(list, row)] = 0;
      rowsOnForm[testing::RowMarker(list, row)] = 0;
      listOfMarker[testing::RowMarker(list, row)] = list.field;
    }
  for (const auto& report : printed.reports) {
    for (int n = 1; n <= report->PageCount(); ++n) {
      const std::string layout = report->PageLayout(n);
      layouts.insert(Upper(layout));
      const std::string where = layout + " (output page " + std::to_string(n) + ", " + Name(GetParam()) + "): ";
      const testing::PrintedPage page = Draw(*report, n);
      for (const std::string& p : page.Problems()) problems.push_back(where + p);
      report->SeekPage(n);
      if (report->CurrentInclusionKind() > layout::IncludeWithData)
        for (const std::string& p : CrowdedRowTexts(page.canvas->drawn)) problems.push_back(where + p);
      // Every field record prints its value, and the value is drawn on the page.
      std::set<std::string> drawn;
      for (const testing::DrawnItem& item : page.canvas->drawn)
        if (item.kind == testing::DrawnItem::Kind::Text) {
          drawn.insert(item.text);
          if (auto list = listOfMarker.find(item.text); list != listOfMarker.end())
            ++(FormTableOf(layout, list->second) ? rowsOnForm : rowsPrinted)[item.text];
        }
      for (const TPageRec& rec : report->PageRecords(n)) {
        const char kind = rec.Kind();
        const bool converted = kind == 'T' && rec.b[layout::TxtConverted];
        if (kind != 'S' && kind != 'E' && !converted) continue;
        if (kind == 'S' && rec.I16(layout::FldHelp) == layout::HiddenHelpContext) continue;
        const int field = rec.I16(layout::FldField);
        const std::string what = "field " + std::to_string(field);
        // A row of a worksheet is in the working fields only while its pages are added: a
        // page must have been turned into texts then.
        if (!converted && IsWorkingField(field)) {
          problems.push_back(where + what + " is drawn from the working fields, empty by the time the page is drawn");
          continue;
        }
        const std::string text = converted ? report->RecordText(rec) : FieldRecordText(rec);
        if (converted && Blank(text) && RowsAsTyped(layout) && IsWorkingField(field) && !LeftBlankOnPurpose(layout, field))
          problems.push_back(where + what + " prints nothing");
        for (const std::string& line : Lines(text))
          if (!Blank(line) && !Drawn(drawn, line)) problems.push_back(where + what + " \"" + line + "\" is not drawn");
      }
    }
  }
  // Every layout the program prints.
  std::vector<std::string> missing;
  for (const std::string& name : testing::PrintedLayouts())
    if (!layouts.count(Upper(name))) missing.push_back(name);
  EXPECT_TRUE(missing.empty()) << "not printed: " << [&] {
    std::string all;
    for (const auto& m : missing) all += m + " ";
    return all;
  }();
  // Every row of each long list, once; the first rows once more in the form's table of them.
  for (const testing::LongList& list : testing::LongLists())
    for (int row = 1; row <= list.rows; ++row) {
      const std::string marker = testing::RowMarker(list, row);
      EXPECT_EQ(rowsPrinted[marker], 1) << "list " << list.field << " row " << row;
      int onForm = 0;
      for (const FormTable& t : kFormTables)
        if (t.list == list.field && row <= t.rows) ++onForm;
      EXPECT_EQ(rowsOnForm[marker], onForm) << "list " << list.field << " row " << row << " in the return form's table";
    }
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems:\n" << [&] {
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    return all;
  }();
}

INSTANTIATE_TEST_SUITE_P(Drawings, LayoutFitTest, ::testing::Values(Drawing::Pdf, Drawing::Preview, Drawing::ShortPaper, Drawing::FormView),
                         [](const ::testing::TestParamInfo<Drawing>& info) {
                           std::string name = Name(info.param);
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace layoutfittest_cpp
}  // namespace ovix
