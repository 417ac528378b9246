// The end and the start of a repeated pre-fill download: the download status screen (324)
// shows what each source brought and previews or prints every downloaded item; the
// screen before a repeated download (326) asks whether to download again.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "lodgment/ServerCommunication.h"
#include "platform/qt/QtText.h"
#include "printing/PrintReport.h"
#include "printing/XReport.h"
#include "printing/qt/PreviewForm.h"
#include "printing/qt/ReportOutput.h"
#include "shell/ChildForm.h"
#include "shell/ChosenEntry.h"
#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TextLbl.h"
#include "shell/WindowUtilities.h"
#include "store/FieldStore.h"
#include "store/Identifiers.h"
#include "store/InterviewState.h"
#include "store/MessageBoxes.h"
#include "store/OpenReturnState.h"
#include "store/ReturnFile.h"
#include "store/TextVariables.h"
#include "store/Utilities.h"

namespace ovix::shell {

namespace downloadstatus_cpp {

// The rows of the status table: the item and the field of its status text.
struct TStatusRow {
  const char* item;
  int field;
};
constexpr TStatusRow kStatusRows[] = {
    {"Centrelink/DEST/DVA payments", 2201}, {"Bank Interest", 2203},          {"Share Dividends", 2207},
    {"Managed Funds", 2205},                {"30% Child Care Tax Rebate", 2209}, {"Baby Bonus", 2211},
};

constexpr const char* kInstruction = "<s1>The availability of data and download status for each item is shown below.";
const std::vector<std::string> kInstruction2 = {
    "<s1>Review your data item by item in your interview before you lodge.",
    "To view or print all of the downloaded data, click the <T1>Preview or Print<.> button."};
constexpr const char* kDirection = "<s1>If a message is not appearing in full, highlight it and it will display in the box below.";

class TQPrePopConfirmation : public TChildForm {
 public:
  explicit TQPrePopConfirmation(QWidget* owner) : TChildForm(owner) {
    Caption = "Download status";
    HelpContext = 737;
    ShowNextButton = ShowCloseButton = true;
    // The download is kept in the return's file at once.
    if (!DataFileName.empty()) {
      try {
        SaveReturnFile(DataFileName);
      } catch (const EAbort&) {
        // The box of the failed save has been shown; the download stays in memory.
      }
    }
    TScreenBuilder b(this);
    InstructionTextLbl = b.text({kInstruction});
    InstructionTextLbl->setObjectName("InstructionTextLbl");
    b.gap(4);
    PrePopStatusGrid = new QTableWidget(static_cast<int>(std::size(kStatusRows)), 2, this);
    PrePopStatusGrid->setObjectName("PrePopStatusGrid");
    PrePopStatusGrid->setHorizontalHeaderLabels({QStringLiteral("Pre-fill item"), QStringLiteral("Message")});
    PrePopStatusGrid->verticalHeader()->hide();
    PrePopStatusGrid->verticalHeader()->setDefaultSectionSize(22);
    PrePopStatusGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    PrePopStatusGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    PrePopStatusGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    PrePopStatusGrid->setColumnWidth(0, 200);
    PrePopStatusGrid->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < static_cast<int>(std::size(kStatusRows)); ++r) {
      PrePopStatusGrid->setItem(r, 0, new QTableWidgetItem(QString::fromLatin1(kStatusRows[r].item)));
      PrePopStatusGrid->setItem(r, 1, new QTableWidgetItem(platform::qt::ToQt(GetFieldStr(kStatusRows[r].field))));
      // A reader hears each cell with its row; its column by the column's header, which the
      // table gives it (said in the description too, the title was heard twice).
      for (int c = 0; c < 2; ++c)
        PrePopStatusGrid->item(r, c)->setData(Qt::AccessibleDescriptionRole, QStringLiteral("row %1").arg(r + 1));
    }
    // The first row is the chosen one, shown before the keys reach the table; it is the
    // current one (a reader's focus) only while the keys are in the table.
    PrePopStatusGrid->setCurrentCell(0, 0);
    CurrentEntryFollowsKeyboard(PrePopStatusGrid);
    b.control(PrePopStatusGrid, 0, bkLabel, 160);
    PrePopStatusGrid->resize(605, 160);
    b.gap(4);
    DirectionTextLbl = b.text({kDirection});
    DirectionTextLbl->setObjectName("DirectionTextLbl");
    AttentionTextLbl = b.note(tlkAttention, {"<s1>Data Downloaded - Please review your data", "<s1>", "<s1>"});
    AttentionTextLbl->setObjectName("AttentionTextLbl");
    b.gap(4);
    Instruction2TextLbl = b.text(kInstruction2);
    Instruction2TextLbl->setObjectName("Instruction2TextLbl");
    b.gap(6);
    btnPreview = new QPushButton(QStringLiteral("Preview or Print"), this);
    btnPreview->setObjectName("btnPreview");
    b.control(btnPreview, 0, bkLabel, 25);
    btnPreview->resize(150, 25);
    btnPrintSetup = new QPushButton(QStringLiteral("Printer Setup"), this);
    btnPrintSetup->setObjectName("btnPrintSetup");
    btnPrintSetup->setGeometry(170, btnPreview->y(), 120, 25);
    b.gap(6);
    auto* current = b.label("Currently selected printer", 170);
    CurPrinter = new QLabel(this);
    CurPrinter->setObjectName("CurPrinter");
    CurPrinter->setGeometry(185, current->y(), 430, current->height());
    for (TTextLbl* l : {InstructionTextLbl, DirectionTextLbl, Instruction2TextLbl}) l->SetCurrentSection(1);

    QObject::connect(PrePopStatusGrid, &QTableWidget::currentCellChanged, this,
                     [this](int row, int, int, int) { ShowStatusOf(row); });
    QObject::connect(btnPreview, &QPushButton::clicked, this, [this] { btnPreviewClick(); });
    QObject::connect(btnPrintSetup, &QPushButton::clicked, this, [this] {
      if (ExecPrinterSetup) ExecPrinterSetup();
      CurPrinter->setText(platform::qt::ToQt(InstalledPrinterName()));
    });
    ExecPrinterSetup = [this] { return ExecSystemPrinterSetup(this); };
    ShowPreview = [] { ShowCurrentReport(); };
  }

  void FormShow() override {
    // In the screen-reader mode the grid itself is read; the direction is not needed.
    if (ScreenReaderMode()) DirectionTextLbl->setFocusPolicy(Qt::NoFocus);
    CurPrinter->setText(platform::qt::ToQt(InstalledPrinterName()));
    AnswerHandler = [](QObject*) { ReturnFromPrefill(); };
  }

  // The attention box shows the whole message of the chosen row.
  void ShowStatusOf(int row) {
    if (row < 0 || row >= static_cast<int>(std::size(kStatusRows))) return;
    const std::string message = EscapeMarkup(GetFieldStr(kStatusRows[row].field));
    std::vector<std::string> lines;
    const std::string wrapped = WrapTextToLabel(message, AttentionTextLbl, 50);
    for (std::size_t start = 0; start < wrapped.size();) {
      const auto end = wrapped.find("\r\n", start);
      lines.push_back("<s1>" + wrapped.substr(start, end == std::string::npos ? std::string::npos : end - start));
      if (end == std::string::npos) break;
      start = end + 2;
    }
    if (lines.empty()) lines.push_back("<s1>");
    AttentionTextLbl->SetText(lines);
    AttentionTextLbl->SetCurrentSection(1);
    AttentionTextLbl->Relayout();
  }

  // Every downloaded item into one report and the preview; a kept download that no
  // longer reads is reported instead.
  void btnPreviewClick() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
      BuildDownloadedDataReport();
    } catch (const std::exception& e) {
      QApplication::restoreOverrideCursor();
      CurrentReport.reset();
      ShowMessageBox(std::string("The downloaded data could not be printed.\r\n") + e.what(), mtError, cbOK);
      return;
    }
    QApplication::restoreOverrideCursor();
    if (ShowPreview) ShowPreview();
  }

  TTextLbl* InstructionTextLbl = nullptr;
  TTextLbl* Instruction2TextLbl = nullptr;
  TTextLbl* DirectionTextLbl = nullptr;
  TTextLbl* AttentionTextLbl = nullptr;
  QTableWidget* PrePopStatusGrid = nullptr;
  QPushButton* btnPreview = nullptr;
  QPushButton* btnPrintSetup = nullptr;
  QLabel* CurPrinter = nullptr;
  // Steps a test cannot click through: the printer setup dialog and the preview window.
  std::function<bool()> ExecPrinterSetup;
  std::function<void()> ShowPreview;
};

class TQPrePopOver : public TChildForm {
 public:
  explicit TQPrePopOver(QWidget* owner) : TChildForm(owner) {
    Caption = "Previously downloaded data detected";
    HelpContext = 582;
    ShowYesButton = ShowNoButton = ShowCloseButton = true;
    TScreenBuilder b(this);
    TextLbl1 = b.text({"<s1><T1>Ovix has detected that you have previously downloaded data into this return.<.>"});
    TextLbl1->setObjectName("TextLbl1");
    b.gap(6);
    TextLbl2 = b.text({"<s1>If you download your data again:",
                       "<s1>- the data pre-filled before is replaced, even where you have changed it;",
                       "<s1>- records are added for any new data;",
                       "<s1>- records you added yourself are left as they are.", "<s1>",
                       "<s1>Check your return afterwards and delete any records that are now there twice."});
    TextLbl2->setObjectName("TextLbl2");
    b.gap(6);
    TextLbl3 = b.text({"<s1><T1>Do you want to download your data again?<.>"});
    TextLbl3->setObjectName("TextLbl3");
    for (TTextLbl* l : {TextLbl1, TextLbl2, TextLbl3}) l->SetCurrentSection(1);
  }
  void FormShow() override {
    if (FrameWnd) FrameWnd->BtnIntHelp->hide();
    OpenOnQuestion(TextLbl3);
    AnswerHandler = [](QObject* sender) {
      ResetServerSession();
      if (FrameWnd && sender == FrameWnd->BtnYes) InterviewSubScreen = Trim(GetFieldStr(1481)).empty() ? 11 : 18;
      else ReturnFromPrefill();
      PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
    };
  }
  TTextLbl* TextLbl1 = nullptr;
  TTextLbl* TextLbl2 = nullptr;
  TTextLbl* TextLbl3 = nullptr;
};

template <class T>
void Register(const char* name) {
  RegisterScreenClass(name, [name](QWidget* owner) { return CreateScreen<T>(owner, name); });
}

}  // namespace downloadstatus_cpp

void RegisterDownloadStatusScreens() {
  downloadstatus_cpp::Register<downloadstatus_cpp::TQPrePopConfirmation>("TQPrePopConfirmation");
  downloadstatus_cpp::Register<downloadstatus_cpp::TQPrePopOver>("TQPrePopOver");
}

}  // namespace ovix::shell
