// The preview window: paging, zooming, the keys the main window passes it, and printing
// all pages or a typed range on the printer or into a PDF file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "platform/qt/QtPlatform.h"
#include "printing/FieldDrawing.h"
#include "printing/LayoutResources.h"
#include "printing/LayoutText.h"
#include "printing/PrintReport.h"
#include "printing/XReport.h"
#include "printing/qt/PreviewForm.h"
#include "printing/qt/ReportOutput.h"
#include "shell/DormantAccessibility.h"
#include "shell/FrameWnd.h"
#include "shell/MainForm.h"
#include "store/InterviewState.h"
#include "support/FakePrinter.h"
#include "support/ui/InterviewDriver.h"
#include "support/ui/ScreenReaderWatch.h"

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
  TPreviewForm* Open(int copies = 1) {
    NewPrintReport();
    for (int i = 0; i < copies; ++i) CurrentReport->AddScriptPages("THREE", 1, false, 3);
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

// The preview opens with the page's width filling the window, the window as it is shown
// (maximised), whenever its size comes.
TEST_F(PreviewFormTest, ThePageOpensAtTheWindowsWidth) {
  TPreviewForm* p = Open();
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(p));
  QCoreApplication::processEvents();
  const double pageWidth = (p->ScrollBox->width() - 30) / (210 * ScreenPixelsPerInch / 25.4);
  EXPECT_NEAR(p->Zoom(), pageWidth, 1e-9);
  EXPECT_NEAR(p->Image1->width(), p->ScrollBox->width() - 30, 1);
  // A zoom of the user's own stays when the window changes its size; the page width again
  // follows it.
  p->showNormal();
  QTest::mouseClick(p->Image1, Qt::LeftButton, {}, QPoint(20, 20));
  const double chosen = p->Zoom();
  p->resize(640, 500);
  QCoreApplication::processEvents();
  EXPECT_DOUBLE_EQ(p->Zoom(), chosen);
  QTest::mouseClick(p->btnPageWidth, Qt::LeftButton);
  p->resize(700, 500);
  QCoreApplication::processEvents();
  EXPECT_NEAR(p->Image1->width(), p->ScrollBox->width() - 30, 1);
  p->close();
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
  // The user is told of the file written, by its whole name.
  EXPECT_EQ(d.Messages(), std::vector<std::string>{"The pages were saved in the PDF file \"" + file + "\"."});
}

// A screen reader finds the page by its number with its text as it reads, row by row from
// the top, each row from the left; the paging buttons by what they do; and Escape closes.
TEST_F(PreviewFormTest, AScreenReaderReadsThePageAndItsButtonsAndEscapeCloses) {
  layout::AddLayoutResource("READ", layout::CompileLayoutText(
                                        "page kind=0 height=2750\n"
                                        "label x=600 y=300 w=600 h=40 size=8 \"CITIZEN\"\n"
                                        "label x=140 y=300 w=440 h=40 size=8 \"Your family name\"\n"
                                        "label x=140 y=200 w=1000 h=50 size=10 \"Your personal details\"\n"
                                        "label x=140 y=400 w=440 h=40 size=8 \"Your first given name\"\n"
                                        "page kind=0 height=2750\n"
                                        "label x=140 y=200 w=1000 h=50 size=10 \"Second page\"\n")
                                        .bytes);
  shell::SetAssistiveTechnologyListening(true);
  NewPrintReport();
  CurrentReport->AddScriptPages("READ", 1, false, 2);
  TPreviewForm* p = ShowCurrentReport();
  ASSERT_NE(p, nullptr);
  const auto read = [p] {
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(p->Image1);
    QAccessibleTextInterface* text = iface ? iface->textInterface() : nullptr;
    return std::make_pair(iface ? iface->text(QAccessible::Name).toStdString() : std::string(),
                          text ? text->text(0, text->characterCount()).toStdString() : std::string());
  };
  EXPECT_EQ(read().first, "Page 1 of 2");
  EXPECT_EQ(read().second, "Your personal details\nYour family name CITIZEN\nYour first given name");
  QTest::mouseClick(p->btnNext, Qt::LeftButton);
  EXPECT_EQ(read().first, "Page 2 of 2");
  EXPECT_EQ(read().second, "Second page");
  const std::pair<QPushButton*, const char*> buttons[] = {
      {p->btnFirst, "First page"}, {p->btnPrev, "Previous page"}, {p->btnNext, "Next page"}, {p->btnLast, "Last page"}};
  for (const auto& [button, name] : buttons) {
    EXPECT_EQ(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name).toStdString(), name);
  }
  // Whatever takes the keyboard is heard by name: the page as the page it shows.
  for (QWidget* w : p->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(p) || !(w->focusPolicy() & Qt::TabFocus)) continue;
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name).isEmpty())
        << w->metaObject()->className() << " " << w->objectName().toStdString();
  }
  EXPECT_EQ(QAccessible::queryAccessibleInterface(p->Image1)->text(QAccessible::Name).toStdString(), "Page 2 of 2");
  QPointer<TPreviewForm> open(p);
  QApplication::setActiveWindow(p);
  p->btnNext->setFocus();
  QTest::keyClick(p->btnNext, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(!open || !open->isVisible()) << "Escape leaves the preview open";
  EXPECT_EQ(OpenPreview(), nullptr);
  shell::SetAssistiveTechnologyListening(false);
}

// A reader on a paging button hears each press bring its page by name, as Page Down tells a
// page that comes, also where the press leaves the page as it was (Next on the last page);
// the keyboard stays on the button.
TEST_F(PreviewFormTest, EachPagingButtonTellsThePageItShows) {
  testing::ScreenReaderWatch reader;
  TPreviewForm* p = Open();
  ASSERT_NE(p, nullptr);
  QApplication::setActiveWindow(p);
  struct Case {
    QPushButton* button;
    const char* heard;
  };
  const Case cases[] = {
      {p->btnNext, "Page 2 of 3"}, {p->btnLast, "Page 3 of 3"}, {p->btnNext, "Page 3 of 3"},
      {p->btnPrev, "Page 2 of 3"}, {p->btnFirst, "Page 1 of 3"}, {p->btnPrev, "Page 1 of 3"},
  };
  for (const Case& c : cases) {
    const std::string pressed = c.button->accessibleName().toStdString();
    c.button->setFocus();
    QApplication::processEvents();
    const std::size_t from = reader.told.size();
    QTest::keyClick(c.button, Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(reader.AlertsSince(from), QStringList{QString::fromLatin1(c.heard)}) << pressed;
    EXPECT_EQ(p->MaxPage->text().toStdString(), std::string(c.heard).substr(5)) << pressed;
    EXPECT_EQ(QApplication::focusWidget(), c.button) << pressed;
  }
  // On the page itself a new page is told once, by the page.
  p->Image1->setFocus();
  QApplication::processEvents();
  const std::size_t from = reader.told.size();
  p->btnNext->click();
  EXPECT_EQ(reader.AlertsSince(from), QStringList{QStringLiteral("Page 2 of 3")});
  p->close();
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

// What the preview starts that draws every page (saving, printing) or stops at a box
// (a failed save, a page range that does not read), done as the user does it: through the
// real file dialog, print dialog and message box, answered by keys.
struct PreviewStep {
  const char* id;
  // Sets the scene (a printer, the range box) and gives the button to click.
  std::function<QPushButton*(TPreviewForm*, const QTemporaryDir&, std::unique_ptr<ReportPrinter>&)> start;
  // What the user types into the dialog that comes up before pressing Enter.
  std::function<QString(const QTemporaryDir&)> typed;
  // The file the step writes, if any.
  const char* written = nullptr;
  // How the message box the step ends with begins, if any.
  const char* box = nullptr;
};

void PrintTo(const PreviewStep& step, std::ostream* os) { *os << step.id; }

// Answers every modal dialog that comes up while it lives, as the user does: the first
// gets the typed text in its focused box, each one the answering key. A list of
// completions that opens under the box is dismissed with Escape first.
class DialogAnswerer {
 public:
  explicit DialogAnswerer(QString typed, Qt::Key answer = Qt::Key_Return) : typed_(std::move(typed)), answer_(answer) {
    poll_.setInterval(5);
    QObject::connect(&poll_, &QTimer::timeout, [this] { Tick(); });
    poll_.start();
  }
  void Stop() { poll_.stop(); }
  // The window each dialog stood over (none: alone, where the window system may put it
  // under a window that stays on top).
  std::vector<QWidget*> owners;
  // The texts of the message boxes among them.
  std::vector<std::string> boxes;

 private:
  void Tick() {
    QWidget* dialog = QApplication::activeModalWidget();
    if (!dialog || !dialog->isVisible()) return;
    QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    if (dialog != current_) {
      current_ = dialog;
      owners.push_back(dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr);
      if (auto* box = qobject_cast<QMessageBox*>(dialog)) boxes.push_back(box->text().toStdString());
      if (!typed_.isEmpty()) {
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(focus, typed_);
        typed_.clear();
        return;
      }
    }
    auto* edit = qobject_cast<QLineEdit*>(focus);
    if (edit && edit->completer() && edit->completer()->popup()->isVisible()) {
      QTest::keyClick(edit->completer()->popup(), Qt::Key_Escape);
      return;
    }
    QTest::keyClick(focus, answer_);
  }
  QString typed_;
  Qt::Key answer_;
  QPointer<QWidget> current_;
  QTimer poll_;
};

// The preview over the print screen of a changed return, whose Close button Alt+C presses:
// closing the program from there asks whether to save the return first.
class PreviewOverTheProgramTest : public PreviewFormTest {
 protected:
  // The preview on page 2 of 6, the user in it.
  TPreviewForm* OpenOverThePrintScreen() {
    d.Show(8103);
    EXPECT_TRUE(d.Visible(d.frame->BtnCancel));
    DataFileName = dir.filePath("MINE.TAX").toStdString();
    DataModified = true;
    TPreviewForm* p = Open(2);
    QApplication::setActiveWindow(p);
    QTest::mouseClick(p->btnNext, Qt::LeftButton);
    EXPECT_EQ(Shown(p), "2 of 6");
    return p;
  }
  static std::string Shown(const TPreviewForm* p) { return p->MaxPage->text().toStdString(); }
  // The events of the window system come in as they would while the user reaches for the
  // next key.
  void Settle() {
    for (int i = 0; i < 3; ++i) {
      d.Settle();
      QTest::qWait(10);
    }
  }
  // The file dialog keeps its history of folders in Qt's settings file: in the test's
  // folder, not the user's.
  void SetUp() override {
    PreviewFormTest::SetUp();
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
  }
  void TearDown() override {
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userSettings);
    platform::InstallDialogs(&d.dialogs);
    PreviewFormTest::TearDown();
    DataFileName.clear();
    DataModified = false;
  }
  QTemporaryDir dir;
  const QString userSettings =
      QFileInfo(QSettings(QSettings::UserScope, QStringLiteral("QtProject")).fileName()).absolutePath();
  std::unique_ptr<ReportPrinter> printer;
  platform::qt::QtDialogs realBoxes;
};

class PreviewStepTest : public PreviewOverTheProgramTest, public ::testing::WithParamInterface<PreviewStep> {};

// After saving or printing, or a box about it, the preview still shows the page it showed,
// the next page and a zoom go on from there, and the keyboard is still the preview's: the
// keys of the preview's buttons work, and none reaches the main window hidden behind it
// (there Alt+C would close the program, and its question would open under the preview).
TEST_P(PreviewStepTest, KeepsThePageShownAndTheKeyboard) {
  const PreviewStep& step = GetParam();
  d.Answer(platform::MsgResult::Cancel);  // were the program to ask whether to save the return
  TPreviewForm* p = OpenOverThePrintScreen();
  platform::InstallDialogs(&realBoxes);
  QPushButton* button = step.start(p, dir, printer);
  DialogAnswerer answer(step.typed(dir));
  QTest::mouseClick(button, Qt::LeftButton);
  answer.Stop();
  platform::InstallDialogs(&d.dialogs);
  EXPECT_FALSE(answer.owners.empty()) << "no dialog came up";
  for (QWidget* owner : answer.owners) {
    EXPECT_EQ(owner, p) << "a dialog stood over another window or none";
  }
  if (step.box) {
    EXPECT_THAT(answer.boxes, ::testing::Contains(::testing::StartsWith(step.box)));
  }
  if (step.written) {
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(step.written))) << "nothing written";
  }
  Settle();

  EXPECT_EQ(Shown(p), "2 of 6");
  QTest::mouseClick(p->Image1, Qt::LeftButton, {}, QPoint(20, 20));  // zoom in
  EXPECT_EQ(Shown(p), "2 of 6") << "a zoom shows another page";
  QTest::mouseClick(p->btnNext, Qt::LeftButton);
  EXPECT_EQ(Shown(p), "3 of 6");

  QWindow* keyboard = QGuiApplication::focusWindow();
  ASSERT_NE(keyboard, nullptr) << "no window has the keyboard";
  EXPECT_EQ(keyboard, p->windowHandle()) << "the keyboard is the " << keyboard->title().toStdString() << " window's";
  QTest::keyClick(keyboard, Qt::Key_C, Qt::AltModifier);
  // The button shows itself pressed for a moment before it acts.
  for (int i = 0; i < 100 && OpenPreview() && d.main->isVisible() && d.Messages().empty(); ++i) QTest::qWait(10);
  d.Settle();
  EXPECT_EQ(OpenPreview(), nullptr) << "Alt+C did not close the preview";
  EXPECT_TRUE(d.main->isVisible());
  EXPECT_EQ(d.Messages(), std::vector<std::string>{}) << "the program asked to close";
}

INSTANTIATE_TEST_SUITE_P(
    Steps, PreviewStepTest,
    ::testing::Values(
        PreviewStep{"SaveAsPdf", [](TPreviewForm* p, const QTemporaryDir&, auto&) { return p->btnSavePdf; },
                    [](const QTemporaryDir& dir) { return dir.filePath("return.pdf"); }, "return.pdf",
                    "The pages were saved in the PDF file \""},
        PreviewStep{"SaveAsPdfIntoAFolderThatIsNotThere",
                    [](TPreviewForm* p, const QTemporaryDir&, auto&) { return p->btnSavePdf; },
                    [](const QTemporaryDir& dir) { return dir.filePath("gone/return.pdf"); }, nullptr,
                    "The file "},
        PreviewStep{"Print",
                    [](TPreviewForm* p, const QTemporaryDir& dir, std::unique_ptr<ReportPrinter>& printer) {
                      // The system printer, printing into a file: the print dialog is the system's own.
                      auto system = std::make_unique<SystemReportPrinter>();
                      system->Printer().setOutputFormat(QPrinter::PdfFormat);
                      system->Printer().setOutputFileName(dir.filePath("printed.pdf"));
                      InstallPrinter(system.get());
                      printer = std::move(system);
                      return p->btnPrint;
                    },
                    [](const QTemporaryDir&) { return QString(); }, "printed.pdf"},
        PreviewStep{"PrintWithNoPrinter", [](TPreviewForm* p, const QTemporaryDir&, auto&) { return p->btnPrint; },
                    [](const QTemporaryDir&) { return QString(); }, nullptr, "Printer is not set. Cannot print."},
        PreviewStep{"PrintAPageRangeThatDoesNotRead",
                    [](TPreviewForm* p, const QTemporaryDir&, std::unique_ptr<ReportPrinter>& printer) {
                      printer = std::make_unique<FakePrinter>();
                      InstallPrinter(printer.get());
                      QTest::keyClicks(p->TaxEdit1, "1-");
                      return p->btnPrint;
                    },
                    [](const QTemporaryDir&) { return QString(); }, nullptr, "\"1-\" is not a valid page range."}),
    [](const ::testing::TestParamInfo<PreviewStep>& info) { return std::string(info.param.id); });

// A question of the main window, which the preview covers, stands over the preview: the
// user sees it and answers it (a box under the preview would leave the preview deaf to
// clicks while it waited, unseen).
TEST_F(PreviewOverTheProgramTest, AQuestionOfTheWindowBehindStandsOverThePreview) {
  TPreviewForm* p = OpenOverThePrintScreen();
  d.main->activateWindow();  // the user went to the window behind
  ASSERT_TRUE(QTest::qWaitForWindowActive(d.main));
  QWindow* keyboard = QGuiApplication::focusWindow();
  ASSERT_NE(keyboard, nullptr);
  ASSERT_EQ(keyboard, d.main->windowHandle()) << keyboard->title().toStdString();
  platform::InstallDialogs(&realBoxes);
  DialogAnswerer answer({}, Qt::Key_Escape);
  QTest::keyClick(keyboard, Qt::Key_C, Qt::AltModifier);
  // The button shows itself pressed for a moment before it acts.
  for (int i = 0; i < 100 && answer.owners.empty(); ++i) QTest::qWait(10);
  Settle();
  answer.Stop();
  EXPECT_THAT(answer.boxes, ::testing::ElementsAre("Do you wish to save your current file?"));
  EXPECT_THAT(answer.owners, ::testing::ElementsAre(p)) << "the question stood under the preview";
  EXPECT_TRUE(d.main->isVisible()) << "Escape on the question closed the program";
  EXPECT_EQ(OpenPreview(), p);
}

}  // namespace previewformtest_cpp
}  // namespace ovix
