// The print screen through the interview: the items the data ticks, selecting all or
// none, the report built from the ticked items and the lodged return read back from its
// file before it is printed.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <map>

#include "checking/CheckFixtures.h"
#include "lodgment/LodgeReturn.h"
#include "printing/PageText.h"
#include "printing/PrintReport.h"
#include "printing/PrintTestSupport.h"
#include "printing/XReport.h"
#include "printing/qt/PreviewForm.h"
#include "printing/qt/PagePicture.h"
#include "printing/qt/ReportOutput.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/InterviewServices.h"
#include "shell/MainForm.h"
#include "shell/SaveBox.h"
#include "store/FieldStore.h"
#include "store/OpenReturnState.h"
#include "store/InterviewState.h"
#include "store/ReturnFile.h"
#include "store/ReturnTotals.h"
#include "store/Worksheets.h"
#include "support/RecordingCanvas.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/PrintedPage.h"
#include "support/ui/ScreenReaderWatch.h"

namespace ovix::shell {
namespace printscreentest_cpp {

using platform::MsgResult;
using testing::InterviewDriver;

class PrintScreenTest : public ::testing::Test {
 protected:
  void TearDown() override {
    CurrentReport.reset();
    ReturnLoaded = false;
    DataFileName.clear();
    DataModified = false;
  }
  QCheckBox* Box(PrintItem item) { return d.Screen()->findChild<QCheckBox*>(PrintItems()[item].objectName); }
  QPushButton* Button(const char* name) { return d.Screen()->findChild<QPushButton*>(name); }
  std::vector<PrintItem> Ticked() {
    std::vector<PrintItem> out;
    for (int i = 0; i < PrintItemCount; ++i)
      if (Box(static_cast<PrintItem>(i))->isChecked()) out.push_back(static_cast<PrintItem>(i));
    return out;
  }
  InterviewDriver d;
};

TEST_F(PrintScreenTest, TheDataTicksTheItemsAndEnablesTheDownloadedSummaries) {
  SetFieldStr(406, "Agreed");
  SetFieldStr(2026, "ID1");  // Centrelink data downloaded, and its row kept in the return
  ResetFieldAs(401, dtList);
  SetFieldLst(401, std::make_unique<StringList>(StringList{"Newstart", "1000", "0", "Y", "0"}));
  d.Show(8103);
  ASSERT_EQ(d.ScreenClass(), "TPrint_01");
  EXPECT_EQ(d.Title(), "Preview or Print");
  EXPECT_EQ(d.Screen()->HelpContext, 902);
  for (QPushButton* b : {d.frame->BtnNext, d.frame->BtnPrev, d.frame->BtnCancel}) EXPECT_TRUE(d.Visible(b));
  EXPECT_EQ(Ticked(), (std::vector<PrintItem>{piTaxReturn, piFamilyAgreement, piWorksheets, piCentrelink}));
  EXPECT_TRUE(Box(piCentrelink)->isEnabled());
  for (PrintItem i : {piMedicareStatement, piBankInterest, piShares, piManagedFunds, piChildCareSummary})
    EXPECT_FALSE(Box(i)->isEnabled()) << PrintItems()[i].objectName;
  // Ticked captions are green.
  EXPECT_EQ(Box(piTaxReturn)->palette().color(QPalette::WindowText), QColor(90, 179, 39));
  EXPECT_EQ(Box(piNotes)->palette().color(QPalette::WindowText), QColor(Qt::black));
  EXPECT_FALSE(d.Screen()->findChild<QLabel*>("CurPrinter")->text().isEmpty());
  // The boxes stand in their groups, and the groups inside the screen, apart.
  const QRect screen(0, 0, TChildForm::DesignWidth, TChildForm::DesignHeight);
  std::vector<QRect> groups;
  for (const char* g : {"gbReturnForms", "gbOtherItems", "gbDownloadedData"}) {
    auto* group = d.Screen()->findChild<QGroupBox*>(g);
    ASSERT_NE(group, nullptr) << g;
    EXPECT_TRUE(screen.contains(group->geometry())) << g;
    for (const QRect& other : groups) EXPECT_FALSE(other.intersects(group->geometry())) << g;
    groups.push_back(group->geometry());
    for (auto* box : group->findChildren<QCheckBox*>()) EXPECT_TRUE(group->rect().contains(box->geometry())) << g;
  }
  // No answer of its own: Next goes on to the review section.
  d.Next();
  EXPECT_EQ(d.ScreenId(), 8203);
}

TEST_F(PrintScreenTest, TheSummaryOfDownloadedInterestTheUserDeletedIsNeitherTickedNorOffered) {
  // Bank interest was downloaded; the user took the downloaded account out of item 10 and
  // entered an account of their own.
  SetFieldStr(2145, "10:00");
  ResetFieldAs(2144, dtList);
  SetFieldLst(2144, std::make_unique<StringList>(StringList{"BankInterest|Harbour Bank|x|1|Savings|1|1|0|0|1|"}));
  ResetFieldAs(409, dtList);
  SetFieldLst(409, std::make_unique<StringList>(StringList{"My bank", "10", "0", "", "1", "10", "0", "0"}));
  d.Show(8103);
  EXPECT_FALSE(Box(piBankInterest)->isChecked());
  EXPECT_FALSE(Box(piBankInterest)->isEnabled());
  // Select all leaves it out too: there is nothing to print.
  QTest::mouseClick(Button("BtnCheck"), Qt::LeftButton);
  EXPECT_FALSE(Box(piBankInterest)->isChecked());

  // With the downloaded account kept, its summary is ticked.
  d.Close();
  SetFieldLst(409, std::make_unique<StringList>(StringList{"Harbour Bank", "10", "0", "Y", "1", "10", "0", "0"}));
  d.Show(8103);
  EXPECT_TRUE(Box(piBankInterest)->isChecked());
  EXPECT_TRUE(Box(piBankInterest)->isEnabled());
}

TEST_F(PrintScreenTest, SelectAllTicksWhatCanBeTickedAndTheGroupsOnlyTheirOwn) {
  d.Show(8103);
  // Whatever ticked or unticked it, a box's caption is green while it is ticked and black
  // while it is not.
  const auto expectColoursFollowTicks = [this](const char* after) {
    for (int i = 0; i < PrintItemCount; ++i) {
      QCheckBox* box = Box(static_cast<PrintItem>(i));
      EXPECT_EQ(box->palette().color(QPalette::WindowText), box->isChecked() ? QColor(90, 179, 39) : QColor(Qt::black))
          << after << ": " << box->objectName().toStdString();
    }
  };
  expectColoursFollowTicks("showing");
  Button("BtnCheck")->click();
  for (int i = 0; i < PrintItemCount; ++i) {
    QCheckBox* box = Box(static_cast<PrintItem>(i));
    EXPECT_EQ(box->isChecked(), box->isEnabled()) << box->objectName().toStdString();
  }
  expectColoursFollowTicks("Select all");
  Button("btnOiNone")->click();
  for (PrintItem i : {piEstimate, piNotes, piWorksheets, piCapitalGainsWorksheets, piDepreciation})
    EXPECT_FALSE(Box(i)->isChecked());
  EXPECT_TRUE(Box(piTaxReturn)->isChecked());
  expectColoursFollowTicks("None of the other items");
  Button("btnUnCheck")->click();
  EXPECT_TRUE(Ticked().empty());
  expectColoursFollowTicks("Select none");
  Button("btnRfAll")->click();
  EXPECT_TRUE(Box(piBabyBonus)->isChecked());
  EXPECT_FALSE(Box(piEstimate)->isChecked());
  expectColoursFollowTicks("All of the return forms");
  Box(piBabyBonus)->click();
  expectColoursFollowTicks("a click");
}

// The buttons that tick or untick many boxes at once say what they did, to a screen reader
// too, whose focus stays on the button: the boxes they ticked are elsewhere on the screen.
// Pressed by the keyboard or clicked; the downloaded summaries of a return without downloads
// cannot be ticked and are not counted.
TEST_F(PrintScreenTest, TheButtonsThatTickManyBoxesSayWhatTheyDid) {
  d.Show(8103);
  testing::ScreenReaderWatch reader;
  struct Case {
    const char* button;
    bool byKey;
    const char* said;
    std::size_t ticked;
  };
  const Case cases[] = {
      {"BtnCheck", true, "All 18 items that can be printed are ticked.", 18},
      {"btnUnCheck", false, "No item is ticked.", 0},
      {"btnRfAll", false, "All 13 items of Return Forms are ticked.", 13},
      {"btnOiAll", true, "All 5 items of Other Items are ticked.", 18},
      {"btnDdAll", false, "No item of Downloaded Data can be ticked: the return holds nothing for them to print.", 18},
      {"btnRfNone", true, "No item of Return Forms is ticked.", 5},
      {"BtnCheck", false, "All 18 items that can be printed are ticked.", 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    QPushButton* button = Button(c.button);
    ASSERT_NE(button, nullptr);
    const std::size_t from = reader.told.size();
    if (c.byKey) {
      button->setFocus(Qt::TabFocusReason);
      QTest::keyClick(button, Qt::Key_Space);
    } else {
      QTest::mouseClick(button, Qt::LeftButton);
    }
    EXPECT_EQ(Ticked().size(), c.ticked);
    EXPECT_EQ(reader.AlertsHeardSince(from), QStringList{QString::fromLatin1(c.said)});
  }
  // Downloaded Centrelink data, its row kept: one summary of the group can be printed.
  d.Close();
  SetFieldStr(2026, "ID1");
  ResetFieldAs(401, dtList);
  SetFieldLst(401, std::make_unique<StringList>(StringList{"Newstart", "1000", "0", "Y", "0"}));
  d.Show(8103);
  const std::size_t from = reader.told.size();
  QTest::mouseClick(Button("btnDdAll"), Qt::LeftButton);
  EXPECT_TRUE(Box(piCentrelink)->isChecked());
  EXPECT_EQ(reader.AlertsHeardSince(from), QStringList{"The 1 item of Downloaded Data that can be printed is ticked."});
}

TEST_F(PrintScreenTest, PreviewBuildsTheReportOfTheTickedItemsAndOpensIt) {
  ResetFieldAs(399, dtList);
  SetFieldLst(399, std::make_unique<StringList>(StringList{"a note"}));
  d.Show(8103);
  ASSERT_TRUE(Box(piNotes)->isChecked());
  int settled = 0;
  Services().settleDerivedFields = [&settled] { ++settled; };
  Button("btnPreview")->click();
  EXPECT_EQ(settled, 1) << "the derived fields are settled before the return is printed";
  ASSERT_NE(CurrentReport, nullptr);
  TPreviewForm* preview = OpenPreview();
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->Report(), CurrentReport.get());
  EXPECT_EQ(CurrentReport->PageCount(), 9);  // the eight pages of the return form and the notes
  EXPECT_EQ(d.ScreenId(), 8103);             // the screen stays
  preview->close();
  EXPECT_EQ(OpenPreview(), nullptr);
  EXPECT_EQ(CurrentReport->PageCount(), 9);  // the report outlives the preview that showed it
}

// Without a printer, Printer Setup says why it has nothing to show.
TEST_F(PrintScreenTest, PrinterSetupWithoutAPrinterSaysWhy) {
  ASSERT_EQ(InstalledPrinter(), nullptr);
  d.Show(8103);
  const std::size_t before = d.Messages().size();
  QTest::mouseClick(Button("btnPrintSetup"), Qt::LeftButton);
  ASSERT_EQ(d.Messages().size(), before + 1);
  EXPECT_EQ(d.Messages().back(), NoPrinterToSetUpMessage);
  EXPECT_EQ(d.Screen()->findChild<QLabel*>("CurPrinter")->text(), "No printer is set up");
}

TEST_F(PrintScreenTest, TheDeclarationPageGivesTheYearsLodgmentDueDate) {
  d.Show(8103);
  QTest::mouseClick(Button("btnPreview"), Qt::LeftButton);
  TPreviewForm* preview = OpenPreview();
  ASSERT_NE(preview, nullptr);
  // The user pages on to the declaration, the last page of the return form.
  for (int i = 1; i < 8; ++i) QTest::mouseClick(preview->btnNext, Qt::LeftButton);
  ASSERT_EQ(preview->CurrentPage(), 8);
  testing::RecordingCanvas page(true, 300);
  preview->Report()->DrawPage(preview->CurrentPage(), &page, true, 1.0);
  EXPECT_THAT(page.texts, ::testing::Contains(
                              "Keep a copy of this return for your records. Lodge it with Fiscora by 31 October 2007."));
  preview->close();
}

TEST_F(PrintScreenTest, ALodgedReturnWithChangesIsReadBackFromItsFileBeforePrinting) {
  QTemporaryDir folder;
  SetFieldStr(1, "123 456 782");
  SetFieldStr(7, "Lodged");
  for (auto [f, v] : {std::pair{1478, "01/09/2007"}, {1479, "REF123"}, {1490, "10:15"}, {1453, "999999999"}})
    SetFieldStr(f, v);
  DataFileName = folder.filePath("LODGED.TAX").toStdString();
  SaveReturnFile(DataFileName);
  ReturnLoaded = true;  // as when it was opened: its file number is the key
  SetFieldStr(7, "Changed");
  DataModified = true;
  d.Show(8103);

  d.Answer(MsgResult::No);
  Button("btnPreview")->click();
  EXPECT_EQ(CurrentReport, nullptr);  // nothing printed
  EXPECT_EQ(GetFieldStr(7), "Changed");
  ASSERT_EQ(d.Messages().size(), 1u);
  EXPECT_EQ(d.Messages()[0].rfind("This data file has been lodged", 0), 0u);

  d.Answer(MsgResult::Yes);
  Button("btnPreview")->click();
  d.Settle();
  EXPECT_EQ(GetFieldStr(7), "Lodged");  // the printout shows the lodged data
  ASSERT_NE(CurrentReport, nullptr);
  EXPECT_EQ(GetFieldStr(1715), "Lodgment Ref No:  REF123");
  EXPECT_EQ(d.ScreenId(), 8103);
}

// The first page of the return form of a lodged return gives its lodgment reference, on
// paper and in "View Tax Return"; a return not lodged prints none.
TEST_F(PrintScreenTest, TheFirstPageOfALodgedReturnGivesItsLodgmentReference) {
  const auto firstPage = [this] {
    CurrentReport.reset();
    d.Show(8103);
    QTest::mouseClick(Button("btnPreview"), Qt::LeftButton);
    d.Settle();
    TPreviewForm* preview = OpenPreview();
    std::vector<std::string> texts;
    if (!preview) return texts;
    EXPECT_EQ(preview->CurrentPage(), 1);
    EXPECT_EQ(preview->Report()->PageLayout(1), "MAINFORM");
    texts = testing::DrawnTexts(*preview->Report(), 1);
    preview->close();
    return texts;
  };
  const auto viewedFirstPage = [this] {
    d.main->MainFormResize();
    d.main->InterviewBtn->show();
    QTest::mouseClick(d.main->InterviewBtn, Qt::LeftButton);  // "View Tax Return"
    EXPECT_TRUE(d.main->FormViewShowing());
    const QStringList lines = d.main->MainPanel->Image->property(PageTextProperty).toStringList();
    QTest::mouseClick(d.main->InterviewBtn, Qt::LeftButton);
    d.Settle();
    return lines.join('\n').toStdString();
  };
  const std::string reference = "Lodgment Ref No:  REF123";
  EXPECT_THAT(firstPage(), ::testing::Not(::testing::Contains(::testing::HasSubstr("Lodgment Ref"))));
  for (auto [f, v] : {std::pair{1478, "01/09/2007"}, {1479, "REF123"}, {1490, "10:15"}, {1453, "999999999"}})
    SetFieldStr(f, v);
  ASSERT_TRUE(ReturnIsLodged());
  EXPECT_THAT(firstPage(), ::testing::Contains(reference));
  EXPECT_THAT(viewedFirstPage(), ::testing::HasSubstr(reference));
}

// A return as the screens leave it, saved on the print screen and opened again from its
// file, as a user opens it: it resumes on the print screen. `stale` runs before the save
// (after the return was worked out as a save works it out).
class ReopenedPrintScreenTest : public PrintScreenTest {
 protected:
  void SetUp() override {
    d.UseRealChecks();
    ClearAllFields();
    ResetFileState();
    checkfixtures::FillPersonalDetails();
    SetList(404, {"", "CITY SCHOOLS", "45000", "", "", "", "9500", ""});
    SetFieldVal(394, 45000);
    SetFieldVal(72, 9500);
  }
  static void SetList(int field, StringList cells) {
    ResetFieldAs(field, dtList);
    SetFieldLst(field, std::make_unique<StringList>(std::move(cells)));
  }
  void OpenOnPrintScreen(const std::function<void()>& stale = {}) { OpenSaved(81, 3, stale); }
  // The return saved at that position of the interview and opened again from its file.
  void OpenSaved(int section, int subScreen, const std::function<void()>& stale = {}) {
    Services().settleDerivedFields();
    if (stale) stale();
    InterviewSection = section;
    InterviewSubScreen = subScreen;
    SaveReturnFile(folder.filePath("CITIZEN.TAX").toStdString());
    ClearAllFields();
    SetFieldDefaults();
    ResetFileState();
    d.main->ExecSaveBox = [](TfrmSaveBox& box) {
      box.edtFName->setText("CITIZEN");
      box.btnAction->click();
      return box.result() == QDialog::Accepted;
    };
    d.main->InputQuery = [](const std::string&, const std::string&, std::string& value) {
      value = "123456782";
      return true;
    };
    d.main->OpenReturn();
    d.Settle();
  }
  // The layouts of the report "Preview or Print" builds, with how many pages each.
  std::map<std::string, int> PrintedLayouts() {
    Button("btnPreview")->click();
    std::map<std::string, int> pages;
    if (CurrentReport)
      for (int p = 1; p <= CurrentReport->PageCount(); ++p) ++pages[CurrentReport->PageLayout(p)];
    return pages;
  }
  QTemporaryDir folder;
  testing::ReturnFolderScope returns{folder.path().toStdString()};
};

// A salary earner with a business payment summary whose file was saved before the program
// worked the return out again: the estimate empty, the payment summary schedule not yet
// built, and a capital allowances schedule that nothing asks for any more. The print
// screen ticks by the return as worked out, at its first showing as at every later one.
TEST_F(ReopenedPrintScreenTest, AReturnSavedBeforeItWasWorkedOutResumesWithTheBoxesItsDataTicks) {
  SetList(592, {"51824753556", "BUILDCO PTY LTD", "F", "100", "", "100", "1"});
  OpenOnPrintScreen([] {
    for (int f : {671, 675, 600}) ClearField(f);
    ResetWorkingFields();
    SetFieldVal(711, 100);
    SaveWorksheetRow(13, 1);
  });
  ASSERT_EQ(d.ScreenId(), 8103);
  const std::vector<PrintItem> expected{piTaxReturn, piEstimate, piPaymentSummary};
  EXPECT_EQ(Ticked(), expected) << "first showing";
  // On to the checks, and back through the navigator.
  d.Next();
  ASSERT_NE(d.ScreenId(), 8103);
  d.Show(8103);
  EXPECT_EQ(Ticked(), expected) << "second showing";
}

// The parts of a return the print screen ticks are those that print something, and each
// ticked part prints its pages: the capital allowances schedule of business assets (also
// when their worksheet has not been opened since the return was), the schedule of
// payment summaries, the transfer agreement with the summary of the child care data; and
// no supplement for a return that has nothing to show on it, even ticked by hand.
TEST_F(ReopenedPrintScreenTest, EachPartTickedByTheDataPrintsItsPages) {
  struct Case {
    const char* what;
    std::function<void()> fill;
    std::vector<PrintItem> ticked;
    // What the user changes before "Preview or Print".
    std::vector<PrintItem> tickedByUser, untickedByUser;
    std::map<std::string, int> pages;
  };
  const auto childCareTransfer = [] {
    SetFieldStr(262, "CITIZEN");
    SetFieldStr(263, "MARY");
    SetFieldChecked(2074);
    SetList(2100, {"TOM CITIZEN", "5000", "5000", "5000", "2000"});
    SetFieldStr(2101, "Y");
  };
  const Case cases[] = {
      {"franked dividends (their table among the worksheets) and no capital gains event: no supplementary item",
       [] {
         SetList(508, {"ALPHA LTD", "0", "3500", "1500", "0", "", "", "", "", "", "", ""});
         TotalDividendsTable();
         SetFieldChecked(171);
       },
       {piTaxReturn, piEstimate, piWorksheets},
       {piSupplement},
       {},
       {{"MAINFORM", 8}, {"ESTIMATE", 1}, {"WSHEET", 1}}},
      {"a business asset of $40,000 with $20,000 of decline",
       [] {
         SetFieldChecked(1072);
         SetFieldVal(289, 100000);
         SetFieldVal(337, 20000);
         LoadWorksheetRow(12, 1);
         SetFieldStr(1116, "Other than motor vehicles");
         SetFieldStr(711, "01/09/2006");
         SetFieldVal(746, 40000);
         SetFieldVal(725, 20000);
         SaveWorksheetRow(12, 1);
       },
       {piTaxReturn, piSupplement, piBusiness, piEstimate, piCapitalAllowances, piAdditionalInformation,
        piDepreciation},
       {},
       {},
       {{"MAINFORM", 8}, {"SUPPLEMENT", 4}, {"BUSINESS", 4}, {"ESTIMATE", 1}, {"SCHEDDEPN", 2}, {"DepnWsh", 1}}},
      {"a business payment summary",
       [] { SetList(592, {"51824753556", "BUILDCO PTY LTD", "F", "100", "", "100", "1"}); },
       {piTaxReturn, piEstimate, piPaymentSummary},
       {},
       {},
       {{"MAINFORM", 8}, {"ESTIMATE", 1}, {"PAYMENTSUMMARY", 1}}},
      {"the child care rebate transferred, with the child care data downloaded",
       childCareTransfer,
       {piTaxReturn, piEstimate, piWorksheets, piChildCareSummary, piChildCareTransfer},
       {},
       {},
       {{"MAINFORM", 8}, {"ESTIMATE", 1}, {"Trelk", 2}}},
      {"the same with the worksheets left out: the summary comes on its own",
       childCareTransfer,
       {piTaxReturn, piEstimate, piWorksheets, piChildCareSummary, piChildCareTransfer},
       {},
       {piWorksheets},
       {{"MAINFORM", 8}, {"ESTIMATE", 1}, {"Trelk", 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CurrentReport.reset();
    SetUp();
    c.fill();
    OpenOnPrintScreen();
    ASSERT_EQ(d.ScreenId(), 8103);
    EXPECT_EQ(Ticked(), c.ticked);
    for (PrintItem item : c.tickedByUser)
      if (!Box(item)->isChecked()) QTest::mouseClick(Box(item), Qt::LeftButton);
    for (PrintItem item : c.untickedByUser)
      if (Box(item)->isChecked()) QTest::mouseClick(Box(item), Qt::LeftButton);
    EXPECT_EQ(PrintedLayouts(), c.pages);
  }
}

// A lodged return opened from its file and printed as it stands: showing screens, the
// print screen's own working out and printing change nothing the user could lose, so
// "Preview or Print" neither asks to read it back nor does. A change the user makes still
// asks, and the return read back prints without asking again.
TEST_F(ReopenedPrintScreenTest, ALodgedReturnIsReadBackBeforePrintingOnlyWhenSomethingWasChanged) {
  OpenSaved(5, 1, [] {
    for (auto [f, v] : {std::pair{1478, "01/09/2007"}, {1479, "REF123"}, {1490, "10:15"}}) SetFieldStr(f, v);
  });
  ASSERT_TRUE(ReturnIsLodged());
  ASSERT_EQ(d.Messages().size(), 1u);
  EXPECT_EQ(d.Messages()[0].rfind("This data file has been lodged and is locked", 0), 0u);
  const auto printWithoutQuestion = [this](const char* when) {
    CurrentReport.reset();
    const std::size_t before = d.Messages().size();
    QTest::mouseClick(Button("btnPreview"), Qt::LeftButton);
    d.Settle();
    EXPECT_EQ(d.Messages().size(), before) << when << ": " << (d.Messages().empty() ? "" : d.Messages().back());
    EXPECT_NE(CurrentReport, nullptr) << when;
    if (TPreviewForm* preview = OpenPreview()) preview->close();
  };
  // Through a few screens to the print screen, as the navigator goes.
  for (int screen : {501, 1301, 4501, 8103}) d.Jump(screen);
  ASSERT_EQ(d.ScreenId(), 8103);
  printWithoutQuestion("printed straight after opening");
  printWithoutQuestion("printed again");
  d.Jump(8203);
  d.Jump(8103);
  printWithoutQuestion("printed after the checks were shown");
  QTest::mouseClick(d.main->InterviewBtn, Qt::LeftButton);  // "View Tax Return"
  ASSERT_TRUE(d.main->FormViewShowing());
  QTest::mouseClick(d.main->InterviewBtn, Qt::LeftButton);  // "Return to Interview"
  d.Settle();
  d.Jump(8103);
  printWithoutQuestion("printed after the return was viewed");

  // A change: the question comes, and Yes reads the lodged return back and prints it.
  d.Jump(1730);
  d.Type(377, "12");
  d.Jump(8103);
  d.Answer(MsgResult::Yes);
  const std::size_t before = d.Messages().size();
  QTest::mouseClick(Button("btnPreview"), Qt::LeftButton);
  d.Settle();
  ASSERT_EQ(d.Messages().size(), before + 1);
  EXPECT_EQ(d.Messages().back().rfind("This data file has been lodged and is locked", 0), 0u);
  EXPECT_NE(GetFieldVal(377), 12);
  ASSERT_EQ(d.ScreenId(), 8103);
  printWithoutQuestion("printed after the return was read back");
}

// The worksheets of the simplified tax system pools, printed through the print screen: each
// page's title names its pool with the abbreviation in capitals.
TEST_F(PrintScreenTest, TheStsPoolWorksheetsNameTheirPoolsInCapitals) {
  ResetWorkingFields();
  SetFieldLst(745, std::make_unique<StringList>(
                       StringList{"Opening general STS pool balance for current year", "", "", "5000", "", "", "", ""}));
  SetFieldLst(746, std::make_unique<StringList>(
                       StringList{"Opening long life STS pool balance for current year", "", "", "9000", "", "", "", ""}));
  SaveWorksheetRow(17, 1);
  ResetWorkingFields();
  TPreviewForm* preview = testing::PreviewThroughPrintScreen(d, piWorksheets);
  ASSERT_NE(preview, nullptr);
  std::vector<std::string> titles;
  for (int page = 1; page <= preview->Report()->PageCount(); ++page) {
    if (preview->Report()->PageLayout(page) != "BUSSTS") continue;
    testing::RecordingCanvas canvas(false, 96);
    preview->Report()->DrawPage(page, &canvas, true, 1.0);
    for (const std::string& text : canvas.texts)
      if (text.rfind("Simplified tax system: ", 0) == 0) titles.push_back(text);
  }
  preview->close();
  EXPECT_EQ(titles, (std::vector<std::string>{"Simplified tax system: general STS pool 2007",
                                              "Simplified tax system: long life STS pool 2007"}));
}

}  // namespace printscreentest_cpp
}  // namespace ovix::shell
