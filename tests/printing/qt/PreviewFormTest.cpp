// The preview window: paging, zooming, the keys the main window passes it, and printing
// all pages or a typed range on the printer or into a PDF file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include "printing/FieldDrawing.h"
#include "printing/LayoutResources.h"
#include "printing/LayoutText.h"
#include "printing/PrintReport.h"
#include "printing/XReport.h"
#include "printing/qt/PreviewForm.h"
#include "support/FakePrinter.h"
#include "support/ui/InterviewDriver.h"

namespace ovix {
namespace previewformtest_cpp {

using testing::FakePrinter;

class PreviewFormTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pages;
    for (int p = 1; p <= 3; ++p) pages += "page kind=0 height=2750\ntext \"page " + std::to_string(p) + "\"\n";
    layout::AddLayoutResource("THREE", layout::CompileLayoutText(pages).bytes);
  }
  void TearDown() override {
    InstallPrinter(nullptr);
    layout::ClearLayoutResources();
    CurrentReport.reset();
  }
  TPreviewForm* Open() {
    NewPrintReport();
    CurrentReport->AddScriptPages("THREE", 1, false, 3);
    return ShowCurrentReport();
  }
  testing::InterviewDriver d;  // the main window, whose key hook serves the preview
};

TEST_F(PreviewFormTest, PagingAndZooming) {
  TPreviewForm* p = Open();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->windowTitle(), "Preview");
  EXPECT_EQ(p->MaxPage->text(), "1 of 3");
  p->btnLast->click();
  EXPECT_EQ(p->MaxPage->text(), "3 of 3");
  p->btnNext->click();  // stays on the last page
  EXPECT_EQ(p->CurrentPage(), 3);
  p->btnPrev->click();
  EXPECT_EQ(p->CurrentPage(), 2);
  p->btnFirst->click();
  p->btnPrev->click();
  EXPECT_EQ(p->CurrentPage(), 1);

  for (int i = 0; i < 20; ++i) p->Image1MouseDown(true, 10, 10);
  EXPECT_DOUBLE_EQ(p->Zoom(), 2.0);
  for (int i = 0; i < 20; ++i) p->Image1MouseDown(false, 10, 10);
  EXPECT_DOUBLE_EQ(p->Zoom(), 0.5);
  EXPECT_EQ(p->Image1->width(), static_cast<int>(210 * ScreenPixelsPerInch / 25.4 * 0.5 + 0.5));
  p->btnPageWidthClick();
  EXPECT_NEAR(p->Zoom(), (p->ScrollBox->width() - 30) / (210 * ScreenPixelsPerInch / 25.4), 1e-9);
}

TEST_F(PreviewFormTest, PageKeysScrollAndTurnPages) {
  TPreviewForm* p = Open();
  QScrollBar* v = p->ScrollBox->verticalScrollBar();
  // Page Up at the top of page 1 only scrolls.
  p->FormKeyDown(Qt::Key_PageUp);
  EXPECT_EQ(p->CurrentPage(), 1);
  // Page Down scrolls to the bottom of the page, then turns to the next one from its top.
  int guard = 0;
  while (v->value() < v->maximum() && ++guard < 50) p->FormKeyDown(Qt::Key_PageDown);
  EXPECT_EQ(p->CurrentPage(), 1);
  p->FormKeyDown(Qt::Key_PageDown);
  EXPECT_EQ(p->CurrentPage(), 2);
  EXPECT_EQ(v->value(), v->minimum());
  // Page Up at the top of page 2 goes back to the bottom of page 1.
  p->FormKeyDown(Qt::Key_PageUp);
  EXPECT_EQ(p->CurrentPage(), 1);
  EXPECT_EQ(v->value(), v->maximum());
  // At the bottom of the last page Page Down only scrolls.
  p->btnLast->click();
  v->setValue(v->maximum());
  p->FormKeyDown(Qt::Key_PageDown);
  EXPECT_EQ(p->CurrentPage(), 3);
}

TEST_F(PreviewFormTest, TheMainWindowPassesKeysOfThePreviewToIt) {
  TPreviewForm* p = Open();
  p->btnAllPageClick();  // the whole page fits: Page Down turns the page
  QApplication::setActiveWindow(p);
  p->btnPrint->setFocus();
  QTest::keyClick(p->btnPrint, Qt::Key_PageDown);
  EXPECT_EQ(p->CurrentPage(), 2);
  EXPECT_EQ(OpenPreview(), p);
}

TEST_F(PreviewFormTest, PrintingAllPagesOrATypedRange) {
  TPreviewForm* p = Open();
  p->btnPrint->click();
  EXPECT_EQ(d.Messages(), std::vector<std::string>{"Printer is not set. Cannot print."});

  FakePrinter printer;
  InstallPrinter(&printer);
  int dialogs = 0;
  p->ExecPrintDialog = [&] { return ++dialogs > 0; };
  p->btnPrint->click();
  EXPECT_EQ(printer.log, (std::vector<std::string>{"begin", "page page 1", "newpage", "page page 2", "newpage",
                                                    "page page 3", "end"}));
  EXPECT_EQ(printer.docTitle, "Ovix 2007 workpapers");
  EXPECT_EQ(dialogs, 1);

  printer.log.clear();
  QTest::keyClicks(p->TaxEdit1, "1,3");
  EXPECT_TRUE(p->PagesBtn->isChecked());  // typing chooses the range
  p->btnPrint->click();
  EXPECT_EQ(printer.log, (std::vector<std::string>{"begin", "page page 1", "newpage", "page page 3", "end"}));

  printer.log.clear();
  d.dialogs.shown.clear();
  p->TaxEdit1->setText("1-");
  p->btnPrint->click();
  EXPECT_TRUE(printer.log.empty());
  ASSERT_EQ(d.Messages().size(), 1u);
  EXPECT_EQ(d.Messages()[0].rfind("\"1-\" is not a valid page range.", 0), 0u);
  EXPECT_NE(d.Messages()[0].find("\"1 - 3\""), std::string::npos);

  p->AllBtn->click();
  EXPECT_TRUE(p->TaxEdit1->text().isEmpty());
  // Cancelled in the print dialog: nothing printed.
  p->ExecPrintDialog = [] { return false; };
  p->btnPrint->click();
  EXPECT_TRUE(printer.log.empty());
}

TEST_F(PreviewFormTest, SavingThePagesAsAPdfFile) {
  TPreviewForm* p = Open();
  QTemporaryDir folder;
  const std::string file = folder.filePath("return.pdf").toStdString();
  p->ChoosePdfFile = [&] { return file; };
  p->btnSavePdf->click();
  QFile pdf(QString::fromStdString(file));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
  EXPECT_TRUE(d.Messages().empty());
}

TEST_F(PreviewFormTest, AFullReportSaysWhichPagesWereLeftOut) {
  NewPrintReport();
  d.Answer(platform::MsgResult::OK);
  for (int i = 0; i < 86; ++i) CurrentReport->AddScriptPages("THREE", 1, false, 3);
  TPreviewForm* p = ShowCurrentReport();
  EXPECT_TRUE(p->LeftOutLbl->isVisible());
  EXPECT_NE(p->LeftOutLbl->text().indexOf("\"THREE\" pages 1-3"), -1) << p->LeftOutLbl->text().toStdString();
  EXPECT_EQ(p->MaxPage->text(), "1 of 255");
}

}  // namespace previewformtest_cpp
}  // namespace ovix
