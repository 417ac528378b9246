// A new return pre-filled through the interview: the taxpayer walks from the spouse and
// refund questions to the pre-fill offer, proves their identity to the stand-in Fiscora,
// receives a password and downloads their government payments, bank interest and share
// dividends. The rows appear in the tables marked as downloaded, the estimate takes them
// in, and the printed download pages show them. The estimate beside the navigator after
// the return was written outside a screen (each pre-fill source, the import, the roll-over,
// a file opened, the Medicare statement) is the figure the Tax Estimate screen (8101) shows,
// and a downloaded amount has the one value its item's rule gives it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "calc/RecomputeAll.h"
#include "calc/TaxEstimate.h"
#include "lodgment/ServerBridgeFixture.h"
#include "lodgment/ServerCommunication.h"
#include "lodgment/screens/LodgmentScreenKit.h"
#include "platform/WorkFolder.h"
#include "platform/qt/QtText.h"
#include "prefill/PrePopulator.h"
#include "prefill/PrefillUsage.h"
#include "prefill/RolloverFlow.h"
#include "printing/PrintReport.h"
#include "printing/XReport.h"
#include "printing/qt/PagePicture.h"
#include "printing/qt/PreviewForm.h"
#include "shell/ChildForm.h"
#include "shell/FormView.h"
#include "shell/FrameWnd.h"
#include "shell/MainForm.h"
#include "shell/NavigatorFrame.h"
#include "shell/TextLbl.h"
#include "store/Dates.h"
#include "store/Rounding.h"
#include "store/DownloadMarkers.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/ReturnCipher.h"
#include "store/ReturnFile.h"
#include "store/SafeFile.h"
#include "store/Utilities.h"
#include "store/Worksheets.h"
#include "support/QuillbookTestFile.h"
#include "support/RecordingCanvas.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/PageByEar.h"
#include "support/ui/PeerConnection.h"
#include "support/ui/ReturnRoundTrip.h"
#include "support/ui/ScreenReaderWatch.h"
#include "support/ui/ScreenTexts.h"
#include "support/ui/TextRequests.h"
#include "support/ui/PrintedPage.h"

namespace ovix::shell {
namespace prefilledreturntest_cpp {

namespace fs = std::filesystem;
using testing::InterviewDriver;

// "REFUND" or "PAYABLE" and the amount at the end of an estimate's text ("ESTIMATED REFUND
// DUE $501.47", "... ESTIMATED TAX PAYABLE for 2006-2007 380.00").
std::string Figure(const std::string& text) {
  const std::size_t refund = text.rfind("REFUND"), payable = text.rfind("PAYABLE");
  const bool isRefund = refund != std::string::npos && (payable == std::string::npos || refund > payable);
  const std::size_t amount = text.find_last_of(" $");
  if ((refund == std::string::npos && payable == std::string::npos) || amount == std::string::npos)
    return "unreadable: " + text;
  return std::string(isRefund ? "REFUND " : "PAYABLE ") + text.substr(amount + 1);
}

class PrefilledReturnTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A first-time lodger; of the pre-fill sources only Centrelink, the bank and the
    // share registry hold data for the year.
    setenv("FISCORA_PEER_SCENARIO", "firsttime=1;only=CL,BI,SD;dated=20/07/2007", 1);
    testing::ConnectInterviewToPeer(settings, prompt);
    folder = fs::temp_directory_path() / ("ovix-prefilledreturn-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    d.UseRealChecks();
    // The personal details typed on the screens before the spouse question.
    testing::RegisteringTaxpayer();
    SetFieldChecked(2);  // an Australian resident
    // Item M2, later in the interview: no day liable to the Medicare levy surcharge.
    ResetFieldAs(117, dtNumeric);
    SetFieldVal(117, 365);
    DataFileName = (folder / "CITIZEN.TAX").string();
    SaveReturnFile(DataFileName);
  }
  void TearDown() override {
    testing::DisconnectInterviewFromPeer();
    DataFileName.clear();
    fs::remove_all(folder);
  }
  void ExpectScreen(int id) {
    ASSERT_EQ(d.ScreenId(), id) << (d.Messages().empty() ? std::string() : d.Messages().back());
  }
  // From the spouse question through the wizard's download to the first income item.
  void WalkToTheDownload() {
    d.Show(230);
    d.No();  // no spouse
    ExpectScreen(226);
    d.Yes();
    ExpectScreen(227);
    d.Type(35, "062000");
    d.Type(36, "12345678");
    d.Type(37, "J M Citizen");
    d.Next();
    ExpectScreen(310);
    d.Yes();  // pre-fill the return
    ExpectScreen(311);
    d.Next();
    ExpectScreen(313);  // first-time lodger
    d.Next();
    ExpectScreen(317);  // the new password
    d.Next();
    ExpectScreen(319);
    auto* download = d.Screen()->findChild<QPushButton*>("btnLodge");
    ASSERT_NE(download, nullptr);
    download->click();
    d.Settle();
    ExpectScreen(324);
    d.Next();
    ExpectScreen(401);  // on with the income items
  }
  static Extended Estimated(int field) {
    SettleDerivedFields();
    RunTaxEstimate();
    return GetFieldVal(field, true);
  }
  // The fields (and worksheets) whose text holds `secret`.
  static std::vector<int> StoreHolding(const std::string& secret) {
    std::vector<int> out;
    for (int f = 1; f <= MaxFieldNumber; ++f) {
      const std::string text =
          GetFieldType(f) == dtWorksheet ? WorksheetDumpText(f - WorksheetFieldBase) : FieldAsText(f);
      if (text.find(secret) != std::string::npos) out.push_back(f);
    }
    return out;
  }
  // The texts drawn on the printed pages of the chosen items.
  static std::vector<std::string> PrintedTexts(std::initializer_list<PrintItem> chosen) {
    PrintSelection items;
    for (PrintItem item : chosen) items.set(item);
    BuildPrintReport(items, {});
    std::vector<std::string> texts;
    if (!CurrentReport) return texts;
    for (int p = 1; p <= CurrentReport->PageCount(); ++p) {
      testing::RecordingCanvas canvas(false, 96);
      CurrentReport->DrawPage(p, &canvas, true, 1.0);
      texts.insert(texts.end(), canvas.texts.begin(), canvas.texts.end());
    }
    return texts;
  }

  // The download's scenario in place of the fixture's.
  static void Scenario(const std::string& s) { setenv("FISCORA_PEER_SCENARIO", s.c_str(), 1); }
  // A salary earner: $42,000 with $8,200 withheld.
  static void SalaryEarner() {
    SetFieldLst(404, std::make_unique<StringList>(StringList{"", "First Co", "42000", "", "", "", "8200", ""}));
  }
  // What the estimate beside the navigator shows.
  std::string NavigatorFigure() const {
    TTaxEstimateFrame* frame = d.frame->GetTaxEstimateFrame();
    if (!frame->EstimateTextLbl->isVisibleTo(d.frame)) return "not shown";
    return Figure(testing::ShownOnOneLine(frame->EstimateTextLbl));
  }
  // What the Tax Estimate screen shows, reached through the navigator, and back.
  std::string EstimateScreenFigure() {
    const int back = d.ScreenId();
    d.Jump(8101);
    if (d.ScreenId() != 8101) return "not reached: " + std::to_string(d.ScreenId());
    const std::string figure = Figure(testing::ShownOnOneLine(d.Label("TextLbl1")));
    d.Jump(back);
    return figure;
  }

  // Each preview a reader meets, by how it is opened: the printed return's (through the print
  // screen) and the downloaded data's (its screen's Preview button).
  struct PreviewWay {
    const char* name;
    std::function<TPreviewForm*()> open;
  };
  std::vector<PreviewWay> PreviewWays() {
    return {
        {"the printed return", [this] { return testing::PreviewThroughPrintScreen(d, piTaxReturn); }},
        {"the downloaded data",
         [this]() -> TPreviewForm* {
           d.Jump(324);
           auto* button = d.Screen() ? d.Screen()->findChild<QPushButton*>("btnPreview") : nullptr;
           if (!button) return nullptr;
           QTest::mouseClick(button, Qt::LeftButton);
           return OpenPreview();
         }},
    };
  }
  // The preview opened by `way`, active with the keyboard in it; null where none opened.
  TPreviewForm* OpenActive(const PreviewWay& way) {
    TPreviewForm* preview = way.open();
    if (!preview) return nullptr;
    QApplication::setActiveWindow(preview);
    if (!QTest::qWaitForWindowActive(preview)) return nullptr;
    d.Settle();
    return preview;
  }

  // Opens each preview a reader meets with the keyboard in it and a reader listening, for
  // `body` to go through; closes it after.
  void ForEachPreview(const std::function<void(TPreviewForm*, testing::ScreenReaderWatch&)>& body) {
    for (const PreviewWay& way : PreviewWays()) {
      SCOPED_TRACE(way.name);
      testing::ScreenReaderWatch reader;
      TPreviewForm* preview = OpenActive(way);
      ASSERT_NE(preview, nullptr);
      body(preview, reader);
      preview->close();
      d.Settle();
    }
  }

  // Each picture of pages a reader meets: the paper-form view's and both previews'.
  struct PageCase {
    std::string name;
    std::function<QWidget*()> open;                // the page, holding the keyboard; null where it did not open
    std::function<int()> shown;                    // the page shown
    std::function<std::string(int shown)> nameOf;  // a page by what `shown` gives, as a reader hears it
    std::function<void()> showLast;                // shows the last page, from its head
    std::function<void()> close;
  };
  std::vector<PageCase> PageCases() {
    std::vector<PageCase> cases = {
        {"the paper-form view",
         [this]() -> QWidget* {
           d.main->MainFormResize();
           d.main->InterviewBtnClick(d.main->InterviewBtn);
           d.Settle();
           return d.main->FormViewShowing() ? d.main->MainPanel->Image : nullptr;
         },
         [this] { return d.main->MainPanel->TabSet->currentIndex(); },
         [this](int tab) { return platform::qt::FromQt(d.main->MainPanel->TabSet->accessibleTabName(tab)); },
         [this] { d.main->MainPanel->TabSet->setCurrentIndex(d.main->MainPanel->TabSet->count() - 1); },
         [this] {
           d.main->InterviewBtnClick(d.main->InterviewBtn);
           d.Settle();
         }},
    };
    for (const PreviewWay& way : PreviewWays()) {
      cases.push_back({std::string("the preview of ") + way.name,
                       [this, way]() -> QWidget* {
                         preview_ = OpenActive(way);
                         return preview_ ? preview_->Image1 : nullptr;
                       },
                       [this] { return preview_->CurrentPage(); },
                       [this](int page) {
                         return "Page " + std::to_string(page) + " of " + std::to_string(preview_->Report()->PageCount());
                       },
                       [this] { preview_->btnLast->click(); },
                       [this] {
                         preview_->close();
                         preview_ = nullptr;
                         d.Settle();
                       }});
    }
    return cases;
  }
  TPreviewForm* preview_ = nullptr;  // the preview a page case opened
  // Opens each page case with a reader listening and the keyboard on the page, for `body` to go
  // through; closes it after.
  void ForEachPage(const std::function<void(const PageCase&, QWidget* page, testing::ScreenReaderWatch&)>& body) {
    for (const PageCase& c : PageCases()) {
      SCOPED_TRACE(c.name);
      testing::ScreenReaderWatch reader;
      QWidget* page = c.open();
      ASSERT_NE(page, nullptr);
      page->setFocus();
      body(c, page, reader);
      c.close();
    }
  }

  fs::path folder;
  InterviewDriver d;
  testing::FakeSettings settings;
  testing::ScriptedPrompt prompt;
  testing::PeerProbe probe;
  testing::FixedClock clock{static_cast<double>(dates::EncodeDate(2007, 7, 21))};
};

TEST_F(PrefilledReturnTest, DownloadedPaymentsInterestAndDividendsReachTheEstimateAndThePrintedPages) {
  EXPECT_EQ(Estimated(695), 0);
  EXPECT_EQ(Estimated(91), 0) << "nothing to pay, nothing refunded";
  ASSERT_NO_FATAL_FAILURE(WalkToTheDownload());

  // The rows, each with "Y" in its Downloaded cell; the other sources brought nothing.
  const std::pair<int, StringList> tables[] = {
      {401, {"NEWSTART ALLOWANCE from 01/07/2006 to 30/06/2007", "5230", "412", "Y", "0"}},
      {402, {"AGE PENSION from 01/07/2006 to 31/12/2006", "3100", "0", "Y", "0"}},
  };
  for (const auto& [field, rows] : tables) {
    ASSERT_TRUE(FieldHoldsList(field)) << field;
    EXPECT_EQ(*GetFieldLst(field), rows) << field;
  }
  const StringList* interest = GetFieldLst(409);
  ASSERT_NE(interest, nullptr);
  ASSERT_EQ(interest->size(), 8u);
  EXPECT_EQ((*interest)[0].rfind("Harbour Bank", 0), 0u) << (*interest)[0];
  EXPECT_EQ((*interest)[3], "Y");
  const StringList* dividends = GetFieldLst(508);
  ASSERT_NE(dividends, nullptr);
  ASSERT_EQ(dividends->size(), 12u);
  EXPECT_EQ((*dividends)[0], "Coastal Mining Ltd X0012345678");
  EXPECT_EQ((*dividends)[5], "Y");
  EXPECT_TRUE(CentrelinkDataDownloaded());
  EXPECT_TRUE(BankInterestDataDownloaded());
  EXPECT_TRUE(SharesDataDownloaded());
  EXPECT_FALSE(ManagedFundsDataDownloaded());
  EXPECT_FALSE(WorksheetHasRows(799)) << "no managed fund statement came";
  EXPECT_EQ(GetFieldStr(2205), "No data available");

  // Item 5 and 6 totals, the interest and the dividends, and the estimate with them.
  EXPECT_EQ(GetFieldVal(65, true), 5230);
  EXPECT_EQ(GetFieldVal(73, true), 122) << "whole dollars, the cents dropped";
  EXPECT_EQ(GetFieldVal(76, true), 420);
  EXPECT_EQ(GetFieldVal(77, true), 180);
  EXPECT_EQ(Estimated(695), 9052) << "5,230 + 3,100 + 122 + 420 + 180";
  EXPECT_EQ(Round(Estimated(661) * 100), 45780) << "15% of the $3,052 over the tax-free threshold";
  // The low income offset takes the tax; the tax withheld and the franking credit come back.
  EXPECT_EQ(Estimated(91), -592);
  EXPECT_EQ(GetFieldStr(699), "ESTIMATED REFUND DUE");

  // The usage records of the lodgment count every downloaded record as kept.
  EXPECT_NE(PrefillUsageRecords(), "");

  // The password was used for its request and is in neither the return nor its file.
  const std::string password = probe.Password(testing::TestTfn);
  ASSERT_EQ(password.size(), 16u);
  EXPECT_EQ(StoreHolding(password), std::vector<int>{});
  SetFieldStr(1, "");
  EnteredTFN = testing::TestTfn;
  ASSERT_EQ(LoadReturnFile(DataFileName), rfOk) << "the status screen saved the download";
  EnteredTFN.clear();
  ASSERT_TRUE(FieldHoldsList(409));
  EXPECT_EQ(StoreHolding(password), std::vector<int>{});

  // The download pages print the downloaded rows.
  const auto texts = PrintedTexts({piCentrelink, piBankInterest, piShares});
  const auto printed = [&](const std::string& part) {
    return std::any_of(texts.begin(), texts.end(), [&](const std::string& t) { return t.find(part) != std::string::npos; });
  };
  for (const char* part : {"NEWSTART ALLOWANCE", "AGE PENSION", "Harbour Bank", "Coastal Mining Ltd"})
    EXPECT_TRUE(printed(part)) << part;
}

// Both previews, the printed return's and the downloaded data's, as a reader goes through
// them: the keyboard lands on the first page, told by its name; Down and Up read the next and
// the previous row; Page Down past a page's foot and Page Up past its head bring the next or
// the previous page, told by its name as the paper-form view tells its pages.
TEST_F(PrefilledReturnTest, BothPreviewsTellTheirPagesAndReadThemRowByRow) {
  ASSERT_NO_FATAL_FAILURE(WalkToTheDownload());
  ForEachPreview([&](TPreviewForm* preview, testing::ScreenReaderWatch& reader) {
    const int pages = preview->Report()->PageCount();
    ASSERT_GT(pages, 2);
    const QString of = QStringLiteral(" of %1").arg(pages);
    EXPECT_EQ(reader.LastFocus(), QStringLiteral("Page 1") + of);
    testing::ExpectArrowKeysReadTheRows(preview->Image1, reader);
    EXPECT_EQ(testing::PagesToldByPagingKeys(preview->Image1, reader, 1, [preview] { return preview->CurrentPage(); }),
              (std::vector<std::string>{"Page 2" + of.toStdString(), "Page 1" + of.toStdString()}));
    preview->btnNext->click();
    EXPECT_EQ(testing::PagesToldByPagingKeys(preview->Image1, reader, 2, [preview] { return preview->CurrentPage(); }),
              (std::vector<std::string>{"Page 3" + of.toStdString(), "Page 2" + of.toStdString()}));
  });
}

// In both previews a reader reads every row of a page by the arrows, and reads on into the
// next page as in the paper-form view: past the last row Down brings the next page, past the
// first Up the page before; past the last row of the last page, and the first of the first,
// it hears where it is.
TEST_F(PrefilledReturnTest, BothPreviewsReadOnByTheArrowsFromPageToPage) {
  ASSERT_NO_FATAL_FAILURE(WalkToTheDownload());
  ForEachPreview([&](TPreviewForm* preview, testing::ScreenReaderWatch& reader) {
    const int pages = preview->Report()->PageCount();
    ASSERT_GT(pages, 2);
    const auto shown = [preview] { return preview->CurrentPage(); };
    const auto nameOf = [pages](int page) { return "Page " + std::to_string(page) + " of " + std::to_string(pages); };
    testing::ExpectArrowsReadEveryRowAcrossPages(preview->Image1, reader, shown, nameOf, true);
    preview->btnNext->click();
    testing::ExpectArrowsReadEveryRowAcrossPages(preview->Image1, reader, shown, nameOf, false);
    preview->btnLast->click();
    testing::ExpectDownStopsAtTheEndOfTheLastPage(preview->Image1, reader, shown);
  });
}

// Every page a reader reads, the paper-form view's and both previews', answers every request a
// screen reader makes of its text at once and right: the piece of every kind at, before and
// after every offset, the attribute runs, the whole text and its length are the page's text, a
// row a line; and the moment Page Down brings the next page (before anything posted has run),
// they are the new page's.
TEST_F(PrefilledReturnTest, EveryPageAnswersEveryTextRequestOnItsFirstPageAndAtOnceOnTheNext) {
  ASSERT_NO_FATAL_FAILURE(WalkToTheDownload());
  testing::HangGuard guard;
  const auto pageText = [](QWidget* page) {
    return page->property(PageTextProperty).toStringList().join(QLatin1Char('\n'));
  };
  ForEachPage([&](const PageCase& c, QWidget* page, testing::ScreenReaderWatch&) {
    const QString first = pageText(page);
    ASSERT_FALSE(first.trimmed().isEmpty());
    testing::ExpectTextRequestsAnswered(guard, page, first, c.name + ", its first page");
    const int firstShown = c.shown();
    for (int presses = 0; c.shown() == firstShown && presses < 100; ++presses) QTest::keyClick(page, Qt::Key_PageDown);
    ASSERT_EQ(c.shown(), firstShown + 1);
    const QString next = pageText(page);
    EXPECT_NE(next, first);
    testing::ExpectTextRequestsAnswered(guard, page, next, c.name + ", the next page");
  });
}

// Every page a reader reads, the paper-form view's and both previews', tells each press of
// Page Down and Page Up where it leaves the reader: within a page the rows now in view, the
// reader on the first of them, told as the caret moved there; past the page's foot (its head)
// the next (the previous) page, read from its first (its last) row; past the last page's foot
// and the first page's head, that it is there. A press told nothing was not told from one that
// did nothing.
TEST_F(PrefilledReturnTest, EveryPressOfAPagingKeyTellsWhereItLeavesTheReader) {
  ASSERT_NO_FATAL_FAILURE(WalkToTheDownload());
  ForEachPage([&](const PageCase& c, QWidget* page, testing::ScreenReaderWatch& reader) {
    d.Settle();
    ASSERT_EQ(QApplication::focusWidget(), page);
    testing::ExpectEveryPagingKeyTold(page, reader, c.shown, c.nameOf, true, c.showLast);
  });
}

// A salary earner downloads a managed fund distribution (12U 1,200, franking credit
// 310.25, capital gain 200): the estimate beside the navigator takes it in at once, and
// keeps it through items 1 to 11.
TEST_F(PrefilledReturnTest, TheDownloadedFundDistributionIsInTheEstimateBesideTheNavigator) {
  SalaryEarner();
  Scenario("firsttime=1;only=MFD;dated=20/07/2007");
  ASSERT_NO_FATAL_FAILURE(WalkToTheDownload());
  ASSERT_EQ(d.ScreenId(), 401);
  const std::string atTheItems = NavigatorFigure();
  // $43,400 taxed (8,370 and the levy of 651) less the $8,200 withheld and the credit.
  EXPECT_EQ(atTheItems, "PAYABLE 510.75");
  EXPECT_EQ(EstimateScreenFigure(), atTheItems);
  for (int item : {501, 601, 701, 801, 901, 1001, 1101, 1201, 1301, 1401}) {
    d.Jump(item);
    EXPECT_EQ(NavigatorFigure(), atTheItems) << "on " << d.ScreenId();
  }
}

// Downloaded interest of $122.80 is $122 at item 10 (whole dollars, cents dropped): in the
// estimate, on the income summary, and after the item's table was opened and left with
// Prev, which leaves the estimate where it was.
TEST_F(PrefilledReturnTest, DownloadedInterestHasTheOneValueItsItemGivesIt) {
  SalaryEarner();
  Scenario("firsttime=1;only=BI;dated=20/07/2007");
  ASSERT_NO_FATAL_FAILURE(WalkToTheDownload());
  ASSERT_EQ(d.ScreenId(), 401);
  // $42,122 taxed: 2,850 + 30% of 17,122 and the levy of 631.83, less the $8,200 withheld.
  const std::string downloaded = NavigatorFigure();
  EXPECT_EQ(downloaded, "PAYABLE 418.43");
  d.Jump(2701);
  const std::string summary = d.ScreenText();
  for (const char* shown : {"10. Gross interest 122 11.", "Total 8200.00 42122"})
    EXPECT_NE(summary.find(shown), std::string::npos) << shown << "\n" << summary;
  d.Jump(1302);
  ASSERT_EQ(d.ScreenClass(), "TQ09_02");
  d.Prev();
  EXPECT_EQ(GetFieldVal(73, true), 122);
  EXPECT_EQ(NavigatorFigure(), downloaded) << "the table opened and left";
  EXPECT_EQ(EstimateScreenFigure(), downloaded);
}

// ---- Every way the return is written outside a screen ----

// The ways, each walked as a taxpayer walks it; `moves` says whether it changes the
// estimate of the salary earner the fixture starts with.
struct OutsideWrite {
  const char* name;
  void (*walk)(class OutsideWriteTest&);
  bool moves;
};

void PrintTo(const OutsideWrite& way, std::ostream* out) { *out << way.name; }

class OutsideWriteTest : public PrefilledReturnTest, public ::testing::WithParamInterface<OutsideWrite> {
 public:
  // A download of one source through the pre-fill wizard, on to where it was started.
  void Download(const std::string& scenario) {
    Scenario("firsttime=1;dated=20/07/2007;" + scenario);
    WalkToTheDownload();
    unsetenv("FISCORA_PEER_SCENARIO");
  }
  // The baby bonus claim reached after the download: its details come from the download.
  void ClaimTheBabyBonus() {
    Download("only=BB");
    d.Jump(7911);
    d.Yes();
    d.Jump(7917);
    d.Yes();
    EXPECT_TRUE(FieldChecked(2279)) << "the claim was pre-filled; on " << d.ScreenId();
  }
  // The Medicare statement through the Medicare branch of the wizard (item T10).
  void DownloadTheMedicareStatement() {
    d.Show(6301);
    Scenario("firsttime=1");
    d.Decide();  // "Medicare FTS"
    ASSERT_EQ(d.ScreenId(), 6311);
    d.Next();
    ASSERT_EQ(d.ScreenId(), 6313);
    d.Next();
    ASSERT_EQ(d.ScreenId(), 6317);
    const std::string issued = LodgmentPassword;
    d.Next();
    ASSERT_EQ(d.ScreenId(), 6319);
    d.Screen()->findChild<QLineEdit*>("edtPIC")->setText(platform::qt::ToQt(issued));
    d.Next();
    ASSERT_EQ(d.ScreenId(), 6323);
    d.Screen()->findChild<QLineEdit*>("edtMedicare")->setText("2123 45670 1");
    d.Screen()->findChild<QLineEdit*>("edtPrimaryIRN")->setText("1");
    Scenario("statement=family");
    QTest::keyClick(d.Screen()->findChild<QPushButton*>("btnLodge"), Qt::Key_Space);
    d.Settle();
    unsetenv("FISCORA_PEER_SCENARIO");
    ASSERT_EQ(d.ScreenId(), 6302) << (d.Messages().empty() ? std::string() : d.Messages().back());
  }
  // An export of the record keeping tool with the interest of a bank account.
  void Import() {
    SetFieldStr(1, "123456789");
    SaveReturnFile(DataFileName);
    const std::string exports = (folder / "exports").string();
    fs::create_directories(exports);
    settings.values["Import/DefaultImportFolder"] = exports;
    testing::WriteBytes(exports + "/citizen.ovix",
                        testing::EncryptQuillbookText(testing::QuillbookHeader("123456789") +
                                                          "4,Harbour Bank,1250.80,0\r\n",
                                                      testing::kQuillbookKey123456789));
    d.Show(21);
    d.Yes();
    ASSERT_EQ(d.ScreenId(), 23);
    auto* files = d.Screen()->findChild<QTreeWidget*>("lstFiles");
    ASSERT_NE(files, nullptr);
    files->setCurrentItem(files->topLevelItem(0));
    d.Yes();
    EXPECT_TRUE(FieldHoldsList(409)) << "imported; on " << d.ScreenId();
  }
  // Last year's return rolled over: a taxpayer with depreciating work assets.
  void RollOver() {
    const std::string search = (folder / "search").string();
    fs::create_directories(search);
    settings.values[RolloverSearchFoldersKey] = search;
    SetRunningProgramFileName("/opt/ovix/ovix");
    const std::string mine = DataFileName;
    ClearAllFields();
    SetFieldStr(1, "123 456 782");
    SetFieldStr(7, "Citizen");
    SetFieldVal(951, 640);  // the work assets' decline in value goes on into this year's D5
    ByteBuffer plain = TOvixFile::BuildContent();
    const std::string header = BuildFileHeaderText(2006);
    std::copy(header.begin(), header.end(), plain.begin());
    WriteFileReplacing(search + "/last.tax", TripleDesEcbStream(plain, DeriveFileKey(KeyDigits("123456782"), 16), true));
    ClearAllFields();
    EnteredTFN = "123456782";
    ASSERT_EQ(LoadReturnFile(mine), rfOk);
    d.Show(11);
    d.Yes();
    ASSERT_EQ(d.ScreenId(), 13);
    auto* list = d.Screen()->findChild<QListWidget*>("FileList");
    ASSERT_NE(list, nullptr);
    list->setCurrentRow(0);
    d.Yes();
    ASSERT_EQ(d.ScreenId(), 14);
    SetRunningProgramFileName("");
  }
  // A return file saved after a download of a managed fund statement by a program that
  // left the statement's totals for the screens to make, opened again.
  void OpenAFile() {
    TPrePopulator::PopulateManagedFunds(
        "ManagedFundDistribution|Harbour Funds|Growth Fund|MF7781|"
        "1200.00|1200.00|0.00|0.00|310.25|310.25|0.00|0.00|0.00|0.00|0.00|0.00|"
        "400.00|400.00|200.00|200.00|50.00|50.00|0.00|0.00|5.00|5.00|0.00|0.00|1|\r\n");
    testing::ReturnRoundTrip trip(d);
    DataFileName.clear();  // saved under a name of the trip's own
    ASSERT_TRUE(trip.SaveAndReopen()) << (d.Messages().empty() ? std::string() : d.Messages().back());
    ASSERT_TRUE(FieldHoldsList(404));
  }

  // The figure beside the navigator where the way ends (when it shows there) and on an item
  // screen, and the Tax Estimate screen's reached through the navigator: each is the figure
  // the Tax Estimate screen shows once the four summaries were looked at.
  std::string ExpectOneFigure() {
    std::vector<std::pair<std::string, std::string>> seen;
    if (d.frame->GetTaxEstimateFrame()->EstimateTextLbl->isVisibleTo(d.frame))
      seen.emplace_back("beside the navigator where the way ends, on " + std::to_string(d.ScreenId()),
                        NavigatorFigure());
    d.Jump(kItemScreen);
    seen.emplace_back("beside the navigator on " + std::to_string(kItemScreen), NavigatorFigure());
    seen.emplace_back("the Tax Estimate screen reached from there", EstimateScreenFigure());
    for (int summary : {2701, 5201, 6701, 7303}) d.Jump(summary);
    d.Jump(8101);
    const std::string settled = Figure(testing::ShownOnOneLine(d.Label("TextLbl1")));
    d.Jump(kItemScreen);
    seen.emplace_back("beside the navigator after the summaries", NavigatorFigure());
    for (const auto& [where, figure] : seen) EXPECT_EQ(figure, settled) << where;
    return settled;
  }
  static constexpr int kItemScreen = 501;
};

const OutsideWrite kOutsideWrites[] = {
    {"Centrelink", [](OutsideWriteTest& t) { t.Download("only=CL"); }, true},
    {"BankInterest", [](OutsideWriteTest& t) { t.Download("only=BI"); }, true},
    {"Dividends", [](OutsideWriteTest& t) { t.Download("only=SD"); }, true},
    {"ManagedFunds", [](OutsideWriteTest& t) { t.Download("only=MFD"); }, true},
    {"ChildCare", [](OutsideWriteTest& t) { t.Download("only=CCR;childcare=1"); }, false},
    {"BabyBonus", [](OutsideWriteTest& t) { t.ClaimTheBabyBonus(); }, false},
    {"MedicareStatement", [](OutsideWriteTest& t) { t.DownloadTheMedicareStatement(); }, false},
    {"Import", [](OutsideWriteTest& t) { t.Import(); }, true},
    {"RollOver", [](OutsideWriteTest& t) { t.RollOver(); }, true},
    {"OpeningAFile", [](OutsideWriteTest& t) { t.OpenAFile(); }, true},
};

TEST_P(OutsideWriteTest, TheEstimateBesideTheNavigatorIsTheEstimateScreens) {
  // A salary earner: $42,000 with $8,200 withheld.
  SalaryEarner();
  d.frame->SetSetupComplete(true);
  d.Jump(kItemScreen);
  const std::string before = NavigatorFigure();
  ASSERT_EQ(before, "PAYABLE 380.00");
  ASSERT_NO_FATAL_FAILURE(GetParam().walk(*this));
  const std::string after = ExpectOneFigure();
  if (GetParam().moves) {
    EXPECT_NE(after, before) << "the way changed the estimate";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryWay, OutsideWriteTest, ::testing::ValuesIn(kOutsideWrites),
                         [](const ::testing::TestParamInfo<OutsideWrite>& info) { return std::string(info.param.name); });

// The summary of the downloaded government payments, printed through the print screen
// after the download: the items each payment is printed under ("Q5", "N/A"), once for each
// time it is printed, by payment; and the heading.
struct CentrelinkSummary {
  std::map<std::string, std::vector<std::string>> items;
  std::string heading;
};

class CentrelinkSummaryTest : public PrefilledReturnTest {
 protected:
  CentrelinkSummary Printed(const std::string& scenario) {
    CentrelinkSummary out;
    setenv("FISCORA_PEER_SCENARIO", ("firsttime=1;only=CL;dated=20/07/2007;" + scenario).c_str(), 1);
    WalkToTheDownload();
    if (::testing::Test::HasFatalFailure()) return out;
    TPreviewForm* preview = testing::PreviewThroughPrintScreen(d, piCentrelink);
    if (!preview) return out;
    TXReport& report = *preview->Report();
    std::vector<testing::DrawnItem> texts;
    for (int page = 1; page <= report.PageCount(); ++page) {
      if (report.PageLayout(page) != "CENTRELINK") continue;
      const testing::PrintedPage printed = testing::DrawPrinted(report, page);
      for (const testing::DrawnItem& t : printed.canvas->drawn)
        if (t.kind == testing::DrawnItem::Kind::Text && !t.text.empty()) texts.push_back(t);
    }
    preview->close();
    for (const char* payment : {"NEWSTART ALLOWANCE", "AGE PENSION", "CRISIS PAYMENT"}) {
      for (const testing::DrawnItem& p : texts) {
        if (p.text != payment) continue;
        for (const testing::DrawnItem& q : texts)
          if (q.baseline == p.baseline && q.box.right <= p.box.left) out.items[payment].push_back(q.text);
      }
    }
    for (const testing::DrawnItem& t : texts)
      if (t.text.find("Centrelink/DEST/DVA payment summary") != std::string::npos) out.heading = t.text;
    return out;
  }
  using Items = std::map<std::string, std::vector<std::string>>;
};

// Each payment under the item it was written to, and a payment of no item (an emergency
// payment) under "N/A"; the heading names no customer reference it does not have.
TEST_F(CentrelinkSummaryTest, EachPaymentUnderItsItem) {
  const CentrelinkSummary s = Printed("emg=1");
  EXPECT_EQ(s.items, (Items{{"NEWSTART ALLOWANCE", {"Q5"}}, {"AGE PENSION", {"Q6"}}, {"CRISIS PAYMENT", {"N/A"}}}));
  ASSERT_FALSE(s.heading.empty()) << "no Centrelink page";
  EXPECT_EQ(s.heading.find("CRN"), std::string::npos) << s.heading;
}

// A payment reported at no item is printed under "N/A" even when one just like it was
// written to an item: they are two payments.
TEST_F(CentrelinkSummaryTest, APaymentOfNoItemStaysBesideOneLikeItAtAnItem) {
  const CentrelinkSummary s = Printed(
      "slot15=5|NEWSTART ALLOWANCE|2006/07/01|2007/06/30|5230.50|412.00|0.00|0.00|NSA|\r\n"
      "4|CRISIS PAYMENT|2007/02/01|2007/02/07|310.00|0.00|0.00|0.00|EMG|\r\n");
  EXPECT_EQ(s.items,
            (Items{{"NEWSTART ALLOWANCE", {"Q5", "N/A"}}, {"AGE PENSION", {"Q6"}}, {"CRISIS PAYMENT", {"N/A"}}}));
}

}  // namespace prefilledreturntest_cpp
}  // namespace ovix::shell
