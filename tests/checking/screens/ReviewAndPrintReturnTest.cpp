// A salary earner with work expenses at items D1 to D4 at the end of the interview: the
// estimate of the return, the error the checks find and its fix through the errors list,
// the checklist and the declaration; and the whole printed return, every item ticked,
// rendered to a PDF file.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <map>

#include "checking/CheckFixtures.h"
#include "checking/CheckMessages.h"
#include "printing/XReport.h"
#include "printing/qt/ReportOutput.h"
#include "screens/walk/WalkStretches.h"
#include "shell/ChildForm.h"
#include "shell/InterviewServices.h"
#include "shell/OwnWidgets.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Worksheets.h"
#include "support/RecordingCanvas.h"
#include "checking/screens/ReviewScreenSupport.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::shell {
namespace reviewandprintreturntest_cpp {

using testing::InterviewDriver;

void SetList(int field, StringList cells) {
  ResetFieldAs(field, dtList);
  SetFieldLst(field, std::make_unique<StringList>(std::move(cells)));
}

void SetAmount(int field, Extended v) {
  ResetFieldAs(field, dtCurrency);
  SetFieldVal(field, v);
}

class ReviewAndPrintReturnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetValidationMessages();
    d.UseRealChecks();
    checkfixtures::FillPersonalDetails();
    SetFieldStr(8, "John");
    SetFieldStr(38, "");
    ResetFieldAs(38, dtNumeric);
    SetFieldVal(38, 2511);  // the occupation code
    SetFieldStr(39, "Teacher");
    // One payer; the work expenses of D1 to D4 with their tables.
    SetList(404, {"", "CITY SCHOOLS", "45000", "", "", "", "9500", ""});
    SetAmount(394, 45000);
    SetAmount(72, 9500);  // the total tax withheld
    SetList(554, {"Car to excursions", "120", "O", "2"});
    SetAmount(555, 83);
    SetAmount(81, 83);
    SetFieldStr(82, "S");  // cents per kilometre
    SetList(449, {"Conference travel", "80"});
    SetAmount(83, 80);
    SetList(450, {"Protective clothing", "60"});
    SetAmount(84, 60);
    SetFieldStr(85, "P");  // protective clothing
    SetList(564, {"Course fees", "50"});
    SetAmount(565, 50);
    SetAmount(86, 50);
    SetFieldStr(87, "K");
    // Covered by private health insurance all year: no Medicare levy surcharge.
    ResetFieldAs(117, dtNumeric);
    SetFieldVal(117, 365);
    SetList(399, {"Keep the car log book"});
    Services().recalculateDerivedFields();
  }
  void TearDown() override { ResetValidationMessages(); }
  std::string LabelText(const char* name) { return testing::LabelShows(d.Screen(), name); }
  InterviewDriver d;
};

TEST_F(ReviewAndPrintReturnTest, TheEstimateTheErrorAndItsFixLeadToTheDeclaration) {
  ClearField(7);  // the surname is missing
  d.Show(8001);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 8101);
  const std::string estimate = LabelText("TextLbl1");
  EXPECT_NE(estimate.find("Taxable Income 44,777"), std::string::npos) << estimate;
  EXPECT_NE(estimate.find("Tax withheld\x96salary and wages type income 9,500.00"), std::string::npos) << estimate;
  EXPECT_NE(estimate.find("ESTIMATED REFUND DUE"), std::string::npos) << estimate;
  // The result is drawn where the user reads it: its heading and its amount on one row,
  // inside the label and on the screen.
  auto* result = ChildOfType<TTextLbl>(d.Screen(), "TextLbl1");
  result->Relayout();
  const auto& drawn = result->DrawnSegments();
  const auto heading = std::find_if(drawn.begin(), drawn.end(), [](const markup::TDrawnSegment& s) {
    return s.text.find("ESTIMATED REFUND DUE") != std::string::npos;
  });
  ASSERT_NE(heading, drawn.end()) << estimate;
  const std::string amount = FormatFloat("#,##0.00", GetFieldVal(675));
  const auto shown = std::find_if(drawn.begin(), drawn.end(), [&](const markup::TDrawnSegment& s) {
    return s.text == amount && s.rect.top == heading->rect.top && s.rect.left > heading->rect.right;
  });
  EXPECT_NE(shown, drawn.end()) << amount << "\n" << estimate;
  EXPECT_LE(heading->rect.bottom, result->height());
  EXPECT_LE(result->y() + heading->rect.bottom, TChildForm::DesignHeight);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 8103);
  d.Next();
  ASSERT_EQ(d.ScreenId(), 8201);
  auto* list = d.Screen()->findChild<QListWidget*>("ListBox1");
  ASSERT_EQ(list->count(), 1) << (list->count() ? list->item(0)->text().toStdString() : std::string());
  EXPECT_EQ(list->item(0)->text().toStdString().rfind("V17", 0), 0u);
  d.Next();  // the first line is chosen: to its screen
  ASSERT_EQ(d.ScreenId(), 201);
  d.Type(7, "Smith");
  d.Show(8201);  // back to the lodgment screens: the checks run again and find nothing
  ASSERT_EQ(d.ScreenId(), 8203);
  d.Next();
  EXPECT_EQ(d.ScreenId(), 8204);
}

TEST_F(ReviewAndPrintReturnTest, WithNothingWrongTheWalkGoesOnToTheDeclaration) {
  d.Show(8001);
  testing::WalkReviewAndLodge(d);
}

TEST_F(ReviewAndPrintReturnTest, EveryItemTickedPrintsEveryPageToAPdfFile) {
  d.Show(8103);
  d.Screen()->findChild<QPushButton*>("BtnCheck")->click();
  d.Screen()->findChild<QPushButton*>("btnPreview")->click();
  ASSERT_NE(CurrentReport, nullptr);
  TXReport& report = *CurrentReport;
  std::map<std::string, int> pages;
  std::string text;
  for (int p = 1; p <= report.PageCount(); ++p) {
    ++pages[report.PageLayout(p)];
    testing::RecordingCanvas canvas(true, 300);
    report.DrawPage(p, &canvas, true, 1.0);
    for (const auto& t : canvas.Texts()) text += t + "\n";
  }
  EXPECT_EQ(pages, (std::map<std::string, int>{{"MAINFORM", 8}, {"ESTIMATE", 1}, {"WSHEET", 1}, {"Trelk", 1}, {"NOTES", 1}}));
  for (const char* value : {"John Smith", "45000", "Conference travel", "Protective clothing", "Course fees",
                            "Car to excursions", "Keep the car log book", "44777.00", "ESTIMATED REFUND DUE"})
    EXPECT_NE(text.find(value), std::string::npos) << value;
  QTemporaryDir folder;
  const QString file = folder.filePath("return.pdf");
  EXPECT_EQ(SaveReportPdf(report, file), "");
  QFile pdf(file);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  EXPECT_TRUE(bytes.startsWith("%PDF"));
  EXPECT_EQ(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), report.PageCount());
}

}  // namespace reviewandprintreturntest_cpp
}  // namespace ovix::shell
