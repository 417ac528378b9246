// The print screen (8103): the user ticks what to print from the return (the data of the
// return ticks the usual items first), and "Preview or Print" builds the report and opens
// the preview, from which it is printed. A lodged return with unsaved changes is read
// back from its file first, so that the printout shows what was lodged.
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPushButton>

#include "checking/SettledReturn.h"
#include "lodgment/LodgeReturn.h"
#include "platform/qt/QtText.h"
#include "printing/PrintReport.h"
#include "printing/XReport.h"
#include "printing/qt/PreviewForm.h"
#include "printing/qt/ReportOutput.h"
#include "shell/ChildForm.h"
#include "shell/FrameWnd.h"
#include "shell/InterviewServices.h"
#include "shell/KernelHooks.h"
#include "shell/KeyNote.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/MessageBoxes.h"
#include "store/OpenReturnState.h"
#include "store/ReturnFile.h"

namespace ovix::shell {

namespace printscreen_cpp {

constexpr const char* kAttentionText[] = {
    "<X10>Before you print, please click on <T1>Lodgment<.> in the <T1>Navigator<.> to check and correct any errors. ",
    "This will ensure that your return is complete and ready for lodgment.",
};

constexpr const char* kLodgedFileQuestion =
    "This data file has been lodged and is locked to preserve your lodgment details.\r\n\r\n"
    "Any changes made to this file cannot be saved or printed.\r\n\r\n"
    "Your data will now be re-loaded from the saved file.\r\n\r\n"
    "Do you wish to continue?";

// The boxes of each group, in the order they stand.
constexpr PrintItem kReturnForms[] = {piTaxReturn,      piFamilyTaxBenefit,     piBusiness,          piSupplement,
                                      piBabyBonus,      piCapitalAllowances,    piAdditionalInformation,
                                      piFamilyAgreement, piCapitalGainsSchedule, piRentalProperty,
                                      piTerminationPayments, piPaymentSummary,  piChildCareTransfer};
constexpr PrintItem kOtherItems[] = {piEstimate, piNotes, piWorksheets, piCapitalGainsWorksheets, piDepreciation};
constexpr PrintItem kDownloadedData[] = {piMedicareStatement, piCentrelink,   piChildCareSummary,
                                         piBankInterest,      piManagedFunds, piShares};

const QColor kTickedColour(90, 179, 39);

// What a button that ticks (or unticks) the boxes of a group, or of the whole screen when
// `group` is null, says it did: `ticked` of the `boxes` are ticked now.
std::string SelectionSaid(bool tick, int ticked, int boxes, const char* group) {
  const std::string of = group ? std::string(" of ") + group : std::string();
  if (!tick) return "No item" + of + " is ticked.";
  if (ticked == 0) return "No item" + of + " can be ticked: the return holds nothing for them to print.";
  if (group && ticked == boxes) return "All " + std::to_string(ticked) + " items" + of + " are ticked.";
  const std::string items = ticked == 1 ? "item" : "items";
  return (group ? "The " : "All ") + std::to_string(ticked) + " " + items + of + " that can be printed " +
         (ticked == 1 ? "is" : "are") + " ticked.";
}

QLabel* Heading(QWidget* parent, const char* text, int x, int y, int w) {
  auto* l = new QLabel(QString::fromLatin1(text), parent);
  l->setAutoFillBackground(true);
  QPalette p = l->palette();
  p.setColor(QPalette::Window, QColor(0, 0, 128));
  p.setColor(QPalette::WindowText, Qt::white);
  l->setPalette(p);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  l->setGeometry(x, y, w, 18);
  return l;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption, int x, int y, int w) {
  auto* b = new QPushButton(QString::fromLatin1(caption), parent);
  b->setObjectName(name);
  b->setGeometry(x, y, w, 25);
  return b;
}

class TPrint_01 : public TChildForm {
 public:
  explicit TPrint_01(QWidget* owner) : TChildForm(owner) {
    Caption = "Preview or Print";
    HelpContext = 902;
    ShowNextButton = ShowPrevButton = ShowCloseButton = true;
    TScreenBuilder b(this);
    YellowBoxLbl = b.note(tlkAttention, {std::begin(kAttentionText), std::end(kAttentionText)});
    YellowBoxLbl->setObjectName("YellowBoxLbl");
    const int top = YellowBoxLbl->geometry().bottom() + 8;
    btnPreview = Button(this, "btnPreview", "Preview or Print", 10, top, 150);
    btnPrintSetup = Button(this, "btnPrintSetup", "Printer Setup", 170, top, 120);
    BtnCheck = Button(this, "BtnCheck", "Select all", 300, top, 100);
    btnUnCheck = Button(this, "btnUnCheck", "Select none", 410, top, 100);
    const int heading = top + 32;
    Heading(this, " Select the items to print", 10, heading, 605);
    gbReturnForms = Group("gbReturnForms", "Return Forms", kReturnForms, 10, heading + 24, 300, "btnRf");
    gbOtherItems = Group("gbOtherItems", "Other Items", kOtherItems, 320, heading + 24, 295, "btnOi");
    gbDownloadedData = Group("gbDownloadedData", "Downloaded Data", kDownloadedData, 320,
                             gbOtherItems->geometry().bottom() + 6, 295, "btnDd");
    const int details = std::max(gbReturnForms->geometry().bottom(), gbDownloadedData->geometry().bottom()) + 6;
    Heading(this, " Printer Details", 10, details, 605);
    auto* current = new QLabel(QStringLiteral("Currently selected printer"), this);
    current->setGeometry(10, details + 22, 170, 18);
    CurPrinter = new QLabel(this);
    CurPrinter->setObjectName("CurPrinter");
    CurPrinter->setGeometry(185, details + 22, 430, 18);

    QObject::connect(btnPreview, &QPushButton::clicked, this, [this] { btnPreviewClick(); });
    QObject::connect(btnPrintSetup, &QPushButton::clicked, this, [this] { btnPrinterClick(); });
    QObject::connect(BtnCheck, &QPushButton::clicked, this, [this] { SelectAll(BtnCheck, boxes_, true, nullptr); });
    QObject::connect(btnUnCheck, &QPushButton::clicked, this, [this] { SelectAll(btnUnCheck, boxes_, false, nullptr); });

    ExecPrinterSetup = [this] { return ExecSystemPrinterSetup(this); };
    ShowPreview = [] { ShowCurrentReport(); };
  }

  void FormShow() override {
    if (ScreenReaderMode()) YellowBoxLbl->setFocus();
    // The boxes are ticked by the return as worked out (the estimate and the schedules the
    // checks build among it), as it stands at every later showing too: a return saved
    // before it was worked out again would tick by what it held when saved.
    if (FrameWnd) FrameWnd->RefreshEstimate();
    // What those schedules feed in turn (the attachments a large depreciation asks for).
    Services().settleDerivedFields();
    CurPrinter->setText(platform::qt::ToQt(InstalledPrinterName()));
    for (int i = 0; i < PrintItemCount; ++i) {
      QCheckBox* box = Box(static_cast<PrintItem>(i));
      box->setEnabled(PrintItemEnabled(static_cast<PrintItem>(i)));
      const bool ticked = PrintItemDefault(static_cast<PrintItem>(i));
      // A box that changes colours itself as it toggles.
      if (box->isChecked() != ticked) box->setChecked(ticked);
      else SetItemColour(box);
    }
  }

  QCheckBox* Box(PrintItem item) const { return boxes_[static_cast<std::size_t>(item)]; }

  PrintSelection Selection() const {
    PrintSelection s;
    for (int i = 0; i < PrintItemCount; ++i) s[static_cast<std::size_t>(i)] = Box(static_cast<PrintItem>(i))->isChecked();
    return s;
  }

  // A lodged return with unsaved changes is read back from its file first (on Yes); a
  // return that is not lodged is saved to its file before it is printed.
  void btnPreviewClick() {
    // What is printed (and saved first) is what a further recompute would leave as it is.
    if (!ReturnIsLodged()) Services().settleDerivedFields();
    if (ReturnIsLodged() && DataModified) {
      if (ShowMessageBox(kLodgedFileQuestion, mtConfirmation, cbYes | cbNo) != mrYes) return;
      try {
        if (OpenReturnKeepingCurrentOnFailure(DataFileName) == rfOk) {
          DataModified = false;  // the return is its file again
          InterviewSection = 81;
          InterviewSubScreen = 3;
          PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
        }
      } catch (const EAbort&) {
        // The box of the failed read was shown; the return in memory is printed.
      }
    } else if (!DataFileName.empty() && !ReturnIsLodged()) {
      try {
        SaveReturnFile(DataFileName);
      } catch (const EAbort&) {
        return;
      }
    }
    // A lodged return, as it was lodged or as it was read back, is printed without a
    // change: printing it again asks nothing.
    const DataModifiedKept lockedReturnPrinted(ReturnIsLodged());
    Services().recalculateDerivedFields();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore {
      ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    BuildPrintReport(Selection(), Services().recalculateDerivedFields);
    if (ShowPreview) ShowPreview();
  }

  void btnPrinterClick() {
    if (ExecPrinterSetup) ExecPrinterSetup();
    CurPrinter->setText(platform::qt::ToQt(InstalledPrinterName()));
  }

  // Ticks the enabled boxes (unticking the others), or unticks them all, and says what it
  // did: the boxes stand away from the button, where a screen reader's focus stays. `group`
  // names the boxes' group, null for all of the screen's.
  static void SelectAll(QPushButton* button, const std::vector<QCheckBox*>& boxes, bool tick, const char* group) {
    int ticked = 0;
    for (QCheckBox* box : boxes) {
      box->setChecked(tick && box->isEnabled());
      if (box->isChecked()) ++ticked;
    }
    AnnounceToScreenReader(button, SelectionSaid(tick, ticked, static_cast<int>(boxes.size()), group));
  }

  // A ticked box's text is green, an unticked one's black. Boxes with one palette (the
  // same colours and the same colours of their own) share the coloured one.
  void SetItemColour(QCheckBox* box) {
    const QPalette& from = box->palette();
    ItemPalette& coloured = itemPalettes_[box->isChecked() ? 1 : 0];
    if (!coloured.made || coloured.from.resolveMask() != from.resolveMask() || coloured.from != from) {
      coloured.from = from;
      coloured.to = from;
      coloured.to.setColor(QPalette::WindowText, box->isChecked() ? kTickedColour : QColor(Qt::black));
      coloured.made = true;
    }
    box->setPalette(coloured.to);
  }

  TTextLbl* YellowBoxLbl = nullptr;
  QPushButton* btnPreview = nullptr;
  QPushButton* btnPrintSetup = nullptr;
  QPushButton* BtnCheck = nullptr;
  QPushButton* btnUnCheck = nullptr;
  QGroupBox* gbReturnForms = nullptr;
  QGroupBox* gbOtherItems = nullptr;
  QGroupBox* gbDownloadedData = nullptr;
  QLabel* CurPrinter = nullptr;
  // Steps a test cannot click through: the printer setup dialog (true when a printer was
  // chosen) and the preview window.
  std::function<bool()> ExecPrinterSetup;
  std::function<void()> ShowPreview;

 private:
  template <std::size_t N>
  QGroupBox* Group(const char* name, const char* title, const PrintItem (&items)[N], int x, int y, int w,
                   const char* buttonPrefix) {
    auto* group = new QGroupBox(QString::fromLatin1(title), this);
    group->setObjectName(name);
    constexpr int kRow = 19;
    std::vector<QCheckBox*> members;
    int row = 18;
    for (PrintItem item : items) {
      const PrintItemInfo& info = PrintItems()[static_cast<std::size_t>(item)];
      auto* box = new QCheckBox(QString::fromLatin1(info.caption), group);
      box->setObjectName(info.objectName);
      box->setGeometry(8, row, w - 16, kRow);
      QObject::connect(box, &QCheckBox::toggled, box, [this, box] { SetItemColour(box); });
      if (boxes_.size() < PrintItemCount) boxes_.resize(PrintItemCount);
      boxes_[static_cast<std::size_t>(item)] = box;
      members.push_back(box);
      row += kRow;
    }
    auto* all = new QPushButton(QStringLiteral("All"), group);
    all->setObjectName(QString::fromLatin1(buttonPrefix) + "All");
    all->setGeometry(8, row + 3, 60, 22);
    auto* none = new QPushButton(QStringLiteral("None"), group);
    none->setObjectName(QString::fromLatin1(buttonPrefix) + "None");
    none->setGeometry(74, row + 3, 60, 22);
    QObject::connect(all, &QPushButton::clicked, group, [all, members, title] { SelectAll(all, members, true, title); });
    QObject::connect(none, &QPushButton::clicked, group, [none, members, title] { SelectAll(none, members, false, title); });
    group->setGeometry(x, y, w, row + 30);
    return group;
  }

  std::vector<QCheckBox*> boxes_;
  struct ItemPalette {
    bool made = false;
    QPalette from, to;
  };
  ItemPalette itemPalettes_[2];  // unticked, ticked
};

}  // namespace printscreen_cpp

void RegisterPrintScreen() {
  RegisterScreenClass("TPrint_01", [](QWidget* owner) {
    return CreateScreen<printscreen_cpp::TPrint_01>(owner, "TPrint_01");
  });
}

}  // namespace ovix::shell
