// The decline in value worksheet of one depreciating asset (screens 1751, 2404 and 4003):
// the same screen serves the business's assets, a rental property's and item D5's, told
// apart by the worksheet group in DepreciationWorksheet. The calculations are those of
// store/DepreciatingAsset; the screen keeps the boxes that apply open and paints the
// ones still to be completed.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <array>
#include <memory>
#include <optional>

#include "platform/qt/QtText.h"
#include "screens/deductions/CaptionsInView.h"
#include "screens/deductions/DeductionScreens.h"
#include "screens/deductions/DepreciationScreens.h"
#include "shell/ComboTypeAhead.h"
#include "shell/ControlBinding.h"
#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "shell/MarkupWrap.h"
#include "shell/OwnWidgets.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/DepreciatingAsset.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"
#include "store/IncomeYear.h"
#include "store/InterviewState.h"
#include "store/OpenReturnState.h"
#include "store/ReviewList.h"

namespace ovix::shell {

namespace depreciatingasset_cpp {

using platform::qt::ToQt;

constexpr TKindCaptions kCaptions = {"Decline in Value", "Depreciation", "Depreciation - Business items",
                                     "Depreciation", "Depreciation - Rental Property"};
constexpr int kHelp = 1139;
constexpr const char* kAssetTypes[] = {"Buildings", "Motor vehicles", "Other than motor vehicles",
                                       "Intangible depreciating asset"};
constexpr const char* kViWarning = "Vision Impaired users may require assistance in completing this screen";

// The boxes and tick boxes of the worksheet's rows below the opening values, which are
// made only when needed (see TQdpr_02::MakeLowerRows), in the order of the form.
enum TLowerKind { lkDollars, lkDate, lkPercent, lkCheck };
struct TLowerControl {
  int field;
  TLowerKind kind;
};
constexpr TLowerControl kLowerControls[] = {
    {722, lkDollars},  {723, lkDollars},  {725, lkDollars},  {726, lkDollars},  {727, lkDollars},
    {717, lkDate},     {718, lkDollars},  {1129, lkDollars}, {1130, lkDollars}, {1112, lkDollars},
    {1122, lkDollars}, {728, lkDollars},  {1113, lkCheck},   {1114, lkCheck},   {719, lkDollars},
    {720, lkDollars},  {1141, lkPercent}, {1142, lkPercent},
};
// How tall those rows are: as far as MakeLowerRows goes.
constexpr int kLowerRowsHeight = 5 * 28 + 7 * 28 + 38 + 70 + 2 * 28 + 40;

// The settings of a box of those rows that decide what it shows, as Dollars, Box and
// PercentAt give them.
TaxEditModel SettingsOf(TLowerKind kind) {
  TaxEditModel m;
  switch (kind) {
    case lkDollars:
      m.SetNumericType(ntCurrency);
      m.maxLength = 8;
      break;
    case lkDate:
      m.SetNumericType(ntDate);
      break;
    case lkPercent:
      m.SetNumericType(ntPercentage);
      m.SetDecimals(2);
      m.minVal = 0;
      m.maxVal = 100;
      m.validate = true;
      break;
    case lkCheck:
      break;
  }
  return m;
}

// Whether the control would show something once loaded from its field.
bool ShowsSomething(const TLowerControl& c) {
  if (c.kind == lkCheck) return FieldChecked(c.field);
  static const TaxEditModel settings[] = {SettingsOf(lkDollars), SettingsOf(lkDate), SettingsOf(lkPercent)};
  return !AmountLoadsEmpty(settings[c.kind], c.field);
}

// What saving the control writes while it shows nothing.
void SaveEmpty(const TLowerControl& c) {
  if (c.kind == lkCheck) SaveEmptyBinding(bkCheck, c.field);
  else SaveEmptyBinding(bkAmount, c.field, SettingsOf(c.kind).numericType());
}

// The non-taxable use caption, one section a kind of worksheet.
const std::vector<std::string> kTaxUseCaption = {
    "<s1>Non-business use percentage",
    "<s2>Non-rental property use percentage",
    "<s3>Non-'other work related' use percentage",
};
// The note on the disposal of the asset: capital gains event K7 (section 1), the plain
// note (section 2), and for a business's non-primary production assets the apportionment
// between primary and non-primary production (section 3).
const std::vector<std::string> kCgtNote = {
    "<s1><T1>Capital gains:<.> the asset was not used wholly for a taxable purpose. The part of the difference "
    "between its termination value and its cost that relates to the other use is a capital gain or loss "
    "(CGT event K7) to be shown at item 17.",
    "<s2><T1>Disposal:<.> the balancing adjustment compares the termination value with the adjustable value. "
    "Where the termination value is more than the cost, the excess is a further balancing adjustment unless "
    "capital gains and losses on the asset are disregarded.",
    "<s3><T1>Apportionment:<.> enter the percentages of the results that belong to primary production (PP) and "
    "to non-primary production (NPP).",
};

// The loading state of the screen: while it is set every refresh is passed over. Set
// when the screen is made, cleared when it has been shown, set again by a leave check
// that lets the screen go (so that leaving and saving the screen refresh nothing).
bool Loading = false;

// The review key of an asset by its worksheet group.
std::string ReviewKeyOf(int kind, const std::string& description) {
  if (kind == 10) return "D5.Depn" + description;
  if (kind == 11) return "Q14.PP.Depn" + description;
  if (kind == 12) return "Q14.NPP.Depn" + description;
  return RentDepreciationLookupKey + "|" + description;
}

// A box (not a tick box) that already looks as Highlight paints a step that is done: the
// window colour in every colour group, no background filled of its own. Setting that
// again would work the box's palette out anew and repaint it for nothing; a new box is
// left inheriting its colours, as before.
bool ShowsDone(QWidget* control) {
  if (qobject_cast<QCheckBox*>(control) || control->autoFillBackground()) return false;
  const QColor window = QPalette().color(QPalette::Base);
  const QPalette& p = control->palette();
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    if (p.color(g, QPalette::Base) != window) return false;
  }
  return true;
}

// A box the user may type in again. A box that is not read-only and has no palette of its
// own already is one.
void Editable(TTaxEdit* box) {
  if (box->isReadOnly() || box->testAttribute(Qt::WA_SetPalette)) ShowAsEditable(box);
}

// The review notice of the worksheet: it says that imported data is to be checked.
class TQdpr_02_ReviewLabel : public TTextLbl {
 public:
  explicit TQdpr_02_ReviewLabel(QWidget* parent) : TTextLbl(parent) {
    std::vector<std::string> lines;
    InitDefaults(lines);
    setGeometry(10, 3, 610, 20);
    SetKind(tlkDirection);
    SetBottomMargin(4);
    SetCalculateHeight(true);
    SetText(lines);
  }
  void InitDefaults(std::vector<std::string>& lines) override {
    lines = {"<S9><Y2><X8>Data has been imported and needs to be reviewed. Check it is complete and correct before "
             "proceeding."};
  }
};

class TQdpr_02 : public TChildForm {
 public:
  explicit TQdpr_02(QWidget* owner) : TChildForm(owner), Kind(DepreciationWorksheet) {
    ShowNextButton = true;
    ShowCloseButton = true;
    HelpContext = kHelp;
    Loading = true;
    Notice = new TQdpr_02_ReviewLabel(this);
    Notice->setObjectName("Notice");
    Notice->hide();
    SetAutoTabOrder(false);
    Build();
    Caption = DepreciationCaption(Kind, kCaptions);
    // The asset saved last (or a new one when the group has none or the user asked for
    // another); the others are on the worksheet panel.
    if (FrameWnd) FrameWnd->ReopenWorksheets(Kind);
    // The interview loads the worksheet into the controls next: rows that would show
    // something of it are made now, so that the rows not made show nothing.
    MakeLowerRowsIfTheyShowSomething();
    constructed_ = true;
  }

  void FormShow() override {
    if (FrameWnd) FrameWnd->AddToHistory = false;
    SetReviewNoticeVisible(false);
    ShowOwnNotice();
    TaxuseLbl->SetCurrentSection(TaxUseSection());
    if (LowerRowsMade()) {
      const bool split = Kind == 12;
      for (QWidget* w : {static_cast<QWidget*>(edPPPerc), static_cast<QWidget*>(edNPPerc),
                         static_cast<QWidget*>(PPCaption), static_cast<QWidget*>(NPPCaption)}) {
        w->setVisible(split);
      }
    }
    SetCgtSection(CgtSection());
    ConvertEffectiveLife();
    LeaveCheckHandler = [this](QObject*, bool&) { LeaveCheck(); };
    AnswerHandler = [this](QObject*) { Answer(); };
    if (FrameWnd) FrameWnd->ShowWorksheetPanel("Depreciating assets");
    Calculate();
    const int type = static_cast<int>(GetFieldVal(1117));
    AssetTypeComboBox->setCurrentIndex(!GetFieldStr(1116).empty() && type >= 0 && type < 4 ? type : -1);
    Loading = false;
    Refresh();
    if (ScreenReaderMode()) {
      ShowViWarning();
      (Title->isVisible() ? static_cast<QWidget*>(Title) : Notice)->setFocus();
    }
  }

  // ---- building ----

  void Build() {
    Title = new TTextLbl(this);
    Title->setObjectName("Title");
    Title->setGeometry(10, 6, 605, 22);
    Title->SetTransparent(true);
    Title->SetText({"<S12;T1>Decline in value worksheet<.>"});
    Area = new QScrollArea(this);
    Area->setObjectName("WorksheetArea");
    PaintScrollBarsFromPictures(Area);
    Area->setGeometry(0, 34, DesignWidth, DesignHeight - 34);
    auto* content = new QWidget;
    content->setObjectName("WorksheetContent");
    Content = content;
    Captions = std::make_unique<TCaptionsInView>(Area, content);
    y_ = 6;

    // The warning for screen-reader users keeps its row; it is made when it first shows.
    if (ScreenReaderMode()) MakeViWarning();
    y_ += 28;
    edDesc = Box(710, "Description of asset", ntNone, 230);
    edDesc->SetMaxLength(30);
    edAcqDate = Box(711, "Date acquired", ntDate, 100);
    AssetTypeCaption = Caption_("Asset type", 300);
    AssetTypeComboBox = new QComboBox(content);
    AssetTypeComboBox->setObjectName("AssetTypeComboBox");
    QStringList types;
    for (const char* t : kAssetTypes) types.push_back(ToQt(t));
    AssetTypeComboBox->addItems(types);
    AssetTypeComboBox->setCurrentIndex(-1);
    AssetTypeComboBox->setProperty(ComboMaxLengthProperty, 30);
    AssetTypeComboBox->setGeometry(320, y_ - 28, 230, 24);
    Bindings.push_back({AssetTypeComboBox, 1116, bkCombo});
    AttachComboTypeAhead(AssetTypeComboBox, &Typed, [this] { AssetTypeChange(); });
    QObject::connect(AssetTypeComboBox, &QComboBox::activated, this, [this](int) { AssetTypeChange(); });
    EdOrigCost = Dollars(746, "Cost");
    TaxuseLbl = new TTextLbl(content);
    TaxuseLbl->setObjectName("TaxuseLbl");
    TaxuseLbl->SetTransparent(true);
    TaxuseLbl->setGeometry(10, y_ + 3, 300, 20);
    // Laid out once, in the section of this kind of worksheet.
    TaxuseLbl->SetCurrentSection(TaxUseSection());
    TaxuseLbl->SetText(kTaxUseCaption);
    edPrivUse = Percent(724);
    edAdjDetails = Box(712, "Details of adjustment", ntNone, 230);
    edAdjDetails->SetMaxLength(30);
    EdAdjDate = Box(747, "Date of adjustment", ntDate, 100);
    EdAdjCost = Dollars(713, "Adjustment amount");
    edAmount = Dollars(714, "Cost less adjustments");
    ShowAsComputed(edAmount);

    RowCaption("Method", 300);
    cbPrimeCost = Check(745, "Prime cost", 320, y_ - 28, 110);
    CbDimValue = Check(1115, "Diminishing value", 440, y_ - 28, 150);
    PairChecks(cbPrimeCost, CbDimValue, [this] { Refresh(); });
    edEffLife = Box(1120, "Effective life in years", ntCPI, 80);
    edEffLife->SetDecimals(3);
    edEffLife->SetMaxLength(6);
    edRate = Box(721, "Depreciation rate percentage", ntPercentage, 80);
    edRate->SetMinMax(0, 100);
    Caption_("Have you self-assessed the effective life for this asset?", 300, 34);
    cbSelfAssessEffLifeYes = Check(1127, "Yes", 320, y_ - 36, 60);
    cbSelfAssessEffLifeNo = Check(1128, "No", 390, y_ - 36, 60);
    PairChecks(cbSelfAssessEffLifeYes, cbSelfAssessEffLifeNo, [this] { Refresh(); });
    Caption_("Have you recalculated the effective life for this asset?", 300, 34);
    cbReCalcEffLifeYes = Check(1125, "Yes", 320, y_ - 36, 60);
    cbRecalcEffLifeNo = Check(1126, "No", 390, y_ - 36, 60);
    PairChecks(cbReCalcEffLifeYes, cbRecalcEffLifeNo, [this] { Refresh(); });

    edOpenVal = Dollars(715, "Opening written down value");
    edOpenCost = Dollars(716, "Opening adjustable value");

    // The refresh follows every input, and the description as it is typed.
    ListenTo(ChildrenOfType<TTaxEdit>(content),
             {AssetTypeComboBox, cbPrimeCost, CbDimValue, cbSelfAssessEffLifeYes, cbSelfAssessEffLifeNo,
              cbReCalcEffLifeYes, cbRecalcEffLifeNo});
    QObject::connect(edDesc, &QLineEdit::textEdited, this, [this] { Refresh(); });

    // The rows below are laid out here and made when they come into view, the focus nears
    // them, the worksheet gives them something to show, or something asks for their
    // controls (in a screen reader's mode at once).
    lowerTop_ = y_;
    cgtSection_ = CgtSection();
    lowerPart_ = Captions->AddPart(lowerTop_, lowerTop_ + kLowerRowsHeight, [this] { MakeLowerRows(); });
    // Made from now on, the rows take their place in the tab order after the opening values.
    Captions->OrderTabsAfter(edOpenCost);
    y_ = lowerTop_ + kLowerRowsHeight;
    content->resize(DesignWidth - 24, y_);
    Area->setWidget(content);
  }

  // The controls of the rows below the opening values, as Build would have made them, with
  // what the worksheet has set on them since.
  void MakeLowerRows() {
    const int keep = y_;
    y_ = lowerTop_;
    const qsizetype firstChild = Content->children().size();
    const std::size_t firstBinding = Bindings.size();
    edActPrimeCost = Dollars(722, "Decline in value - prime cost");
    edActDimVal = Dollars(723, "Decline in value - diminishing value");
    edDedAmt = Dollars(725, "Less deductible amount");
    edCloseAmt = Dollars(726, "Closing written down value");
    edCloseCost = Dollars(727, "Closing adjustable value");
    for (TTaxEdit* e : {edActPrimeCost, edActDimVal, edDedAmt, edCloseAmt, edCloseCost}) ShowAsComputed(e);

    edDispDate = Box(717, "Date of disposal", ntDate, 100);
    edTerminVal = Dollars(718, "Termination value");
    edAssIncome = Dollars(1129, "Balancing adjustment - Assessable amount");
    edDeduct = Dollars(1130, "Balancing adjustment - Deductible amount");
    edBalAdjAss = Dollars(1112, "Further balancing adjustment - assessable");
    edBalAdjDed = Dollars(1122, "Further balancing adjustment - deductible");
    edBalOffset = Dollars(728, "Balancing adjustment offsets");
    for (TTaxEdit* e : {edAssIncome, edDeduct, edBalAdjAss}) ShowAsComputed(e);
    for (TTaxEdit* e : {edBalAdjDed, edBalOffset}) e->setEnabled(false);
    Caption_("Are capital gains and capital losses disregarded for this asset?", 300, 34);
    FBAexclYes = Check(1113, "Yes", 320, y_ - 36, 60);
    FBAexclNo = Check(1114, "No", 390, y_ - 36, 60);
    PairChecks(FBAexclYes, FBAexclNo, [this] { Refresh(); });
    CGTLbl = new TTextLbl(Content);
    CGTLbl->setObjectName("CGTLbl");
    CGTLbl->SetTransparent(true);
    CGTLbl->SetCalculateHeight(true);
    CGTLbl->setGeometry(10, y_, 580, 20);
    CGTLbl->SetCurrentSection(cgtSection_);
    CGTLbl->SetText(WrapMarkupLines(kCgtNote, CGTLbl->width() - 8));  // each section in three rows at most
    y_ += 70;
    edTotAss = Dollars(719, "Total Assessable");
    edTotDed = Dollars(720, "Total deductible");
    for (TTaxEdit* e : {edTotAss, edTotDed}) ShowAsComputed(e);
    PPCaption = new QLabel("PP %", Content);
    PPCaption->setGeometry(10, y_ + 3, 60, 18);
    edPPPerc = PercentAt(1141, 80, y_);
    NPPCaption = new QLabel("NPP %", Content);
    NPPCaption->setGeometry(200, y_ + 3, 60, 18);
    edNPPerc = PercentAt(1142, 270, y_);
    // Only a business's non-primary production assets are apportioned: the other kinds
    // never show the percentages.
    if (Kind != 12) {
      for (QWidget* w : {static_cast<QWidget*>(edPPPerc), static_cast<QWidget*>(edNPPerc),
                         static_cast<QWidget*>(PPCaption), static_cast<QWidget*>(NPPCaption)}) {
        w->hide();
      }
    }
    y_ += 40;
    Q_ASSERT(y_ == lowerTop_ + kLowerRowsHeight);
    y_ = keep;

    QList<QWidget*> made;
    for (qsizetype i = firstChild; i < Content->children().size(); ++i) {
      if (auto* w = qobject_cast<QWidget*>(Content->children()[i])) made.push_back(w);
    }
    QList<TTaxEdit*> boxes;
    for (QWidget* w : made) {
      if (auto* e = dynamic_cast<TTaxEdit*>(w)) boxes.push_back(e);
    }
    ListenTo(boxes, {FBAexclYes, FBAexclNo});
    ApplyLowerState();
    if (!constructed_) return;  // the interview loads them with the rest of the screen
    if (FrameWnd) FrameWnd->AdoptLateTextLabel(CGTLbl);
    for (std::size_t i = firstBinding; i < Bindings.size(); ++i) LoadBinding(Bindings[i]);
    if (Content->isVisible()) {
      for (QWidget* w : made) {
        if (!w->testAttribute(Qt::WA_WState_ExplicitShowHide)) w->show();
      }
    }
  }

  bool LowerRowsMade() const { return edActPrimeCost != nullptr; }
  void MakeLowerRows(int field) {
    for (const TLowerControl& c : kLowerControls) {
      if (c.field == field) Captions->MakePart(lowerPart_);
    }
  }
  void MakeLowerRowsIfTheyShowSomething() {
    if (LowerRowsMade()) return;
    for (const TLowerControl& c : kLowerControls) {
      if (ShowsSomething(c)) {
        Captions->MakePart(lowerPart_);
        return;
      }
    }
  }

  // What the worksheet last set on the controls of the lower rows, given to them when they
  // are made: each setter keeps what it sets, and sets it on the controls once they are.
  void ApplyLowerState() {
    ApplyDeclines();
    ApplyExclusion();
    ApplyOffsets();
    ApplyLowerSteps();
  }
  using TKeptPair = std::optional<std::pair<bool, bool>>;
  void ApplyKept(const TKeptPair& kept, QWidget* first, QWidget* second, void (QWidget::*set)(bool)) {
    if (!LowerRowsMade() || !kept) return;
    (first->*set)(kept->first);
    (second->*set)(kept->second);
  }
  void ShowDeclines(bool primeCost, bool diminishing) {
    lower_.declinesShown = {primeCost, diminishing};
    ApplyDeclines();
  }
  void ApplyDeclines() { ApplyKept(lower_.declinesShown, edActPrimeCost, edActDimVal, &QWidget::setVisible); }
  void EnableExclusion(bool on) {
    lower_.exclusionEnabled = {on, on};
    ApplyExclusion();
  }
  void ApplyExclusion() { ApplyKept(lower_.exclusionEnabled, FBAexclYes, FBAexclNo, &QWidget::setEnabled); }
  void EnableOffsets(bool offsets, bool furtherDeductible) {
    lower_.offsetsEnabled = {offsets, furtherDeductible};
    ApplyOffsets();
  }
  void ApplyOffsets() { ApplyKept(lower_.offsetsEnabled, edBalOffset, edBalAdjDed, &QWidget::setEnabled); }
  void ApplyLowerSteps() {
    if (!LowerRowsMade() || !lower_.yellow) return;
    const std::pair<QWidget*, bool> steps[] = {
        {edTerminVal, (*lower_.yellow)[0]}, {edPPPerc, (*lower_.yellow)[1]}, {edNPPerc, (*lower_.yellow)[2]}};
    for (const auto& [control, yellow] : steps) {
      if (yellow || !ShowsDone(control)) Highlight(control, yellow);
    }
  }
  void SetCgtSection(int section) {
    cgtSection_ = section;
    if (CGTLbl) CGTLbl->SetCurrentSection(section);
  }

  void MakeBoundControl(int field) override { MakeLowerRows(field); }
  void MakeUnmadeControlsHoldingValues() override { MakeLowerRowsIfTheyShowSomething(); }
  void MakeAllBoundControls() override { Captions->MakeAll(); }
  // Rows not made show nothing (they are made as soon as they would show something), so
  // saving writes what their empty controls would.
  void SaveUnmadeControls() override {
    if (LowerRowsMade()) return;
    for (const TLowerControl& c : kLowerControls) {
      if (ShowsSomething(c)) {
        const std::size_t first = Bindings.size();
        Captions->MakePart(lowerPart_);
        for (std::size_t b = first; b < Bindings.size(); ++b) SaveBinding(Bindings[b]);
        return;
      }
    }
    for (const TLowerControl& c : kLowerControls) SaveEmpty(c);
  }

  // The refresh follows every input: boxes when they are entered and left, the others when
  // they are entered or left.
  void ListenTo(const QList<TTaxEdit*>& boxes, std::initializer_list<QWidget*> others) {
    for (TTaxEdit* e : boxes) {
      e->installEventFilter(this);
      e->OnExit = [this, e] { BoxLeft(e); };
    }
    for (QWidget* w : others) w->installEventFilter(this);
  }

  int TaxUseSection() const { return Kind == 10 ? 3 : Kind >= 180 ? 2 : 1; }
  int CgtSection() const { return Kind == 12 ? 3 : 2; }

  // A caption the screen keeps hold of, made at once.
  QLabel* Caption_(const char* text, int width, int height = 24) {
    QLabel* l = CaptionAt(text, y_, width, height);
    y_ += height + 4;
    return l;
  }
  // A caption nothing refers to again, made once its row comes into view.
  void RowCaption(const char* text, int width, int height = 24) {
    Captions->Add(ToQt(text), QRect(10, y_ + 3, width, height - 4), true);
    y_ += height + 4;
  }
  QLabel* CaptionAt(const char* text, int y, int width, int height) {
    auto* l = new QLabel(ToQt(text), Content);
    l->setWordWrap(true);
    l->setGeometry(10, y + 3, width, height - 4);
    return l;
  }
  // The warning at the head of the worksheet, in the row kept for it, and first of the
  // worksheet's controls as a screen reader reads them.
  void MakeViWarning() {
    const QList<QWidget*> before = Content->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    lblVIwarn = CaptionAt(kViWarning, 6, 580, 24);
    lblVIwarn->setObjectName("lblVIwarn");
    if (!before.isEmpty()) lblVIwarn->stackUnder(before.first());
    lblVIwarn->hide();
  }
  void ShowViWarning() {
    if (!lblVIwarn) MakeViWarning();
    lblVIwarn->show();
  }
  TTaxEdit* Box(int field, const char* caption, TNumericType kind, int width) {
    RowCaption(caption, 300);
    auto* e = new TTaxEdit(Content);
    e->setObjectName(QString("TaxEdit%1").arg(field));
    e->SetTag(field);
    e->SetNumericType(kind);
    e->setGeometry(320, y_ - 28, width, 24);
    Bindings.push_back({e, field, bkAmount});
    return e;
  }
  TTaxEdit* Dollars(int field, const char* caption) {
    // A currency box shows whole dollars from the start.
    TTaxEdit* e = Box(field, caption, ntCurrency, 110);
    e->SetMaxLength(8);
    return e;
  }
  TTaxEdit* Percent(int field) {
    TTaxEdit* e = PercentAt(field, 320, y_);
    y_ += 28;
    return e;
  }
  TTaxEdit* PercentAt(int field, int x, int y) {
    auto* e = new TTaxEdit(Content);
    e->setObjectName(QString("TaxEdit%1").arg(field));
    e->SetTag(field);
    e->SetNumericType(ntPercentage);
    e->SetDecimals(2);
    e->SetMinMax(0, 100);
    e->setGeometry(x, y, 80, 24);
    Bindings.push_back({e, field, bkAmount});
    return e;
  }
  QCheckBox* Check(int field, const char* caption, int x, int y, int width) {
    auto* c = new QCheckBox(ToQt(caption), Content);
    c->setObjectName(QString("CheckBox%1").arg(field));
    c->setGeometry(x, y + 2, width, 21);
    Bindings.push_back({c, field, bkCheck});
    return c;
  }

  // ---- events ----

  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::FocusIn) Refresh();
    else if (e->type() == QEvent::FocusOut && !dynamic_cast<TTaxEdit*>(watched)) Refresh();
    return TChildForm::eventFilter(watched, e);
  }

  // A box was left: dates keep the text at once, an effective life taken out takes the
  // rate with it, and computed amounts keep their colour.
  void BoxLeft(TTaxEdit* box) {
    if (box == edEffLife && box->ValueText().empty() && !GetFieldStr(1120).empty()) {
      edRate->SetValueText("");
      SaveScreen();
    }
    if (box->isReadOnly()) ShowAsComputed(box);
    Refresh();
  }

  void AssetTypeChange() {
    const int i = AssetTypeComboBox->currentIndex();
    SetFieldStr(1116, i >= 0 ? kAssetTypes[i] : "");
    ResetFieldAs(1117, dtNumeric);
    SetFieldVal(1117, i);
  }

  // ---- the steps ----

  void SaveScreen() {
    for (const TBinding& b : Bindings) SaveBinding(b);
    SaveUnmadeControls();
  }
  // The bound controls from their fields; rows not made that would now show something are
  // made (and so loaded too).
  void Reload() {
    ReloadControls(this);
    MakeLowerRowsIfTheyShowSomething();
  }

  bool AnyText() const {
    for (const TBinding& b : Bindings) {
      if (auto* e = dynamic_cast<TTaxEdit*>(b.control)) {
        const std::string t = e->ValueText();
        if (t.find_first_not_of(" /") != std::string::npos) return true;
      }
    }
    return false;
  }

  void Refresh(bool quiet = false) {
    if (Loading || Refreshing) return;
    Refreshing = true;
    SaveScreen();
    const TAssetRefresh r = RefreshDepreciatingAsset(Kind, AnyText(), edEffLife->isEnabled());
    Reload();
    for (QWidget* w : {static_cast<QWidget*>(edAdjDetails), static_cast<QWidget*>(EdAdjDate),
                       static_cast<QWidget*>(EdAdjCost)}) {
      w->setEnabled(r.adjustmentEnabled);
    }
    edEffLife->setEnabled(r.lifeEnabled);
    if (r.rateReadOnly) ShowAsComputed(edRate);
    else Editable(edRate);
    for (QWidget* w : {static_cast<QWidget*>(cbReCalcEffLifeYes), static_cast<QWidget*>(cbRecalcEffLifeNo)}) {
      w->setEnabled(r.recalculatedQuestionEnabled);
    }
    for (QWidget* w : {static_cast<QWidget*>(cbSelfAssessEffLifeYes), static_cast<QWidget*>(cbSelfAssessEffLifeNo)}) {
      w->setEnabled(r.selfAssessedQuestionEnabled);
    }
    for (TTaxEdit* e : {edOpenVal, edOpenCost}) {
      if (r.openingsReadOnly) ShowAsComputed(e);
      else Editable(e);
    }
    ShowDeclines(r.showPrimeCostDecline, r.showDiminishingDecline);
    if (r.exclusionQuestionDisabled) EnableExclusion(false);
    if (!r.message.empty()) {
      // The box at fault takes the focus back; the refresh that brings is passed over.
      if (!quiet) {
        ShowMessageBox(r.message, mtError, cbOK);
        if (QWidget* c = Made(r.focusField)) c->setFocus();
      }
      Refreshing = false;
      return;
    }
    Refreshing = false;
    HighlightStep();
    Calculate();
  }

  void Calculate() {
    SaveScreen();
    const TAssetCalculation c = CalcDepreciatingAsset(Kind);
    Reload();
    EnableOffsets(c.offsetsEnabled, c.furtherDeductibleEnabled);
    if (c.exclusionEnabled) EnableExclusion(*c.exclusionEnabled);
    if (c.cgtSection != 0 && Kind != 12) SetCgtSection(c.cgtSection);
  }

  // Each control takes its colour once: a control painted back and forth would redraw
  // twice on every refresh.
  void HighlightStep() {
    const std::optional<int> acquired = depreciation::DateOf(711);
    const bool described = !Trim(GetFieldStr(710)).empty();
    const bool dated = described && acquired && *acquired <= EndTaxYearDate();
    const bool inYear = acquired && *acquired >= StartTaxYearDate() && *acquired <= EndTaxYearDate();
    const bool newRules = acquired && *acquired > OldDepreciationRulesLastDate() && *acquired < StartTaxYearDate();
    // Of two boxes that answer one question, the chosen one, or both while neither is ticked.
    auto chosen = [](QCheckBox* box, QCheckBox* other) { return box->isChecked() || !other->isChecked(); };
    // Rows not made show nothing.
    const bool disposed =
        edDispDate && !Trim(edDispDate->ValueText()).empty() && edDispDate->ValueText() != "  /  /    ";
    const std::pair<QWidget*, bool> steps[] = {
        {edDesc, true},
        {edAcqDate, described},
        {EdOrigCost, dated},
        {AssetTypeComboBox, dated},
        {cbPrimeCost, chosen(cbPrimeCost, CbDimValue)},
        {CbDimValue, chosen(CbDimValue, cbPrimeCost)},
        {edEffLife, true},
        {edRate, !newRules},
        {cbSelfAssessEffLifeYes, inYear && chosen(cbSelfAssessEffLifeYes, cbSelfAssessEffLifeNo)},
        {cbSelfAssessEffLifeNo, inYear && chosen(cbSelfAssessEffLifeNo, cbSelfAssessEffLifeYes)},
        {cbReCalcEffLifeYes, newRules && chosen(cbReCalcEffLifeYes, cbRecalcEffLifeNo)},
        {cbRecalcEffLifeNo, newRules && chosen(cbRecalcEffLifeNo, cbReCalcEffLifeYes)},
        {edOpenVal, !inYear},
        {edOpenCost, !inYear},
    };
    for (const auto& [control, yellow] : steps) {
      if (yellow || !ShowsDone(control)) Highlight(control, yellow);
    }
    // The lower rows' steps: termination value, PP and NPP percentages.
    lower_.yellow = {disposed, Kind == 12, Kind == 12};
    ApplyLowerSteps();
  }

  // ---- showing ----

  void ShowOwnNotice() {
    const std::string description = GetFieldStr(710);
    bool pending = false;
    if (Kind >= 180) {
      if (!Trim(description).empty()) {
        pending = LookupScreenNeedsReview(RentDepreciationLookupKey);
        UnmarkLookupForReview(ReviewKeyOf(Kind, description));
      }
    } else {
      pending = LookupScreenNeedsReview(ReviewKeyOf(Kind, description)) ||
                (Kind == 12 && LookupScreenNeedsReview(ReviewKeyOf(11, description)));
      UnmarkLookupForReview(ReviewKeyOf(Kind, description));
      if (Kind == 12) UnmarkLookupForReview(ReviewKeyOf(11, description));
    }
    Notice->setVisible(pending);
    Title->setVisible(!pending);
  }

  // A return saved by an earlier build holds the effective life as a number.
  void ConvertEffectiveLife() {
    const TDataType t = GetFieldType(1120);
    if (t != dtNumeric && t != dtCurrency && t != dtCurrencyCnt) return;
    const Extended life = GetFieldVal(1120);
    ClearField(1120);
    RetypeField(1120, dtSmallStr);
    if (life != 0) SetFieldStr(1120, FloatToStr(life));
    edEffLife->SetValueText(GetFieldStr(1120));
  }

  QWidget* ControlOf(int field) const {
    for (const TBinding& b : Bindings)
      if (b.field == field) return b.control;
    return nullptr;
  }
  // The control bound to `field`, made if it was not yet.
  QWidget* Made(int field) {
    MakeBoundControl(field);
    return ControlOf(field);
  }

  // ---- leaving ----

  void Refuse(const std::string& message, QWidget* focus) {
    ShowMessageBox(message, mtError, cbOK);
    if (focus) {
      // Taking the focus to the box at fault refreshes nothing: the message is said.
      Refreshing = true;
      Area->ensureWidgetVisible(focus);
      focus->setFocus();
      Refreshing = false;
    }
    ScreenValid = false;
  }

  // Whether the capital gains question is answered (its tick boxes are made to tell).
  bool ExclusionAnswered() {
    MakeLowerRows(1113);
    return FBAexclYes->isChecked() || FBAexclNo->isChecked();
  }

  void LeaveCheck() {
    if (FrameWnd && FrameWnd->NavigatingBack) return;
    SaveScreen();
    const bool described = !Trim(GetFieldStr(710)).empty();
    auto missing = [](int field) { return GetFieldVal(field) <= 0 || FieldIsZeroMarker(field); };
    const std::optional<int> acquired = depreciation::DateOf(711), disposed = depreciation::DateOf(717);
    if (described && missing(746)) return Refuse("Opening Cost is mandatory", EdOrigCost);
    if (described && missing(715)) return Refuse("Opening Written Down Value is mandatory.", edOpenVal);
    // The checks below that name a control of the lower rows make them first.
    if (GetFieldVal(728, true) > GetFieldVal(1129, true)) {
      return Refuse("Balancing adjustment offsets cannot be greater than Assessable amount.", Made(728));
    }
    if (described && AssetTypeComboBox->currentIndex() < 0) {
      return Refuse("You must select the asset type from the drop down list.", AssetTypeComboBox);
    }
    if (described && Trim(GetFieldStr(711)).empty()) {
      return Refuse("You must enter the date of acquisition for this asset.", edAcqDate);
    }
    if (described && cbReCalcEffLifeYes->isEnabled() && !cbReCalcEffLifeYes->isChecked() &&
        !cbRecalcEffLifeNo->isChecked()) {
      return Refuse("Please advise whether the effective life of this depreciating asset\n\rhas been recalculated "
                    "during this income year.",
                    cbRecalcEffLifeNo);
    }
    if (described && cbSelfAssessEffLifeYes->isEnabled() && !cbSelfAssessEffLifeYes->isChecked() &&
        !cbSelfAssessEffLifeNo->isChecked()) {
      return Refuse("Please advise whether you have self-assessed the effective life of this asset",
                    cbSelfAssessEffLifeNo);
    }
    if (acquired && disposed && *disposed < *acquired) {
      return Refuse("Check date of disposal. Date of disposal cannot be before date of acquisition", Made(717));
    }
    if (acquired && disposed && IsNull(718)) {
      return Refuse("Check termination value. If date of disposal is present termination value must be "
                    "entered.\rIf the termination value was zero enter '0'.",
                    Made(718));
    }
    if (GetFieldVal(1112) > 0 && !ExclusionAnswered()) {
      return Refuse("You must advise whether this plant can be excluded from the further balancing adjustment "
                    "provisions. Refer to the hyperlink for further information",
                    FBAexclNo->isEnabled() ? FBAexclNo : nullptr);
    }
    if (GetFieldVal(1129) > 0 && !ExclusionAnswered() && FBAexclYes->isEnabled() && FBAexclNo->isEnabled()) {
      return Refuse("Please indicate whether capital gains or losses are disregarded for this asset", FBAexclNo);
    }
    if (Kind == 12 && described &&
        !depreciation::ApportionedInFull(depreciation::NumberOf(1141), depreciation::NumberOf(1142))) {
      return Refuse("Total apportioned (PP % + NPP %) must equal 100 %.", Made(1141));
    }
    if (described && !cbPrimeCost->isChecked() && !CbDimValue->isChecked()) {
      return Refuse("You must select a depreciation rate method.\rSelect either \"Prime cost\" or \"Diminishing "
                    "value\".",
                    cbPrimeCost);
    }
    if (described && depreciation::NumberOf(1120) == 0 && depreciation::NumberOf(721) == 0) {
      return Refuse("You must enter a depreciation rate as \"Effective Life In Years\" or \"Depreciation Rate "
                    "Percentage\" (see help for further information).",
                    edEffLife->isEnabled() ? static_cast<QWidget*>(edEffLife) : edRate);
    }
    Loading = true;
  }

  void Answer() {
    // Leaving the box being typed in refreshes the worksheet before the answer.
    Refresh(true);
    if (FrameWnd) FrameWnd->DepreciationWorksheetIndex = FrameWnd->GetWorksheetIndex();
    SaveScreen();
    if (AssetLeadsToIndexation()) {
      SetNextScreen(InterviewSection * 100 + InterviewSubScreen + 1);
    } else {
      for (int f : {1118, 1123, 1124}) ClearField(f);
      SetNextScreen(InterviewSection * 100 + InterviewSubScreen + 2);
    }
    Calculate();
  }

  int Kind;
  // The rows below the opening values: where they start, their part of the view, and
  // what the worksheet has set on their controls (for when they are made).
  int lowerTop_ = 0;
  std::size_t lowerPart_ = 0;
  bool constructed_ = false;
  int cgtSection_ = 0;
  struct {
    std::optional<std::pair<bool, bool>> declinesShown;     // prime cost, diminishing value
    std::optional<std::pair<bool, bool>> exclusionEnabled;  // its Yes and No, alike
    std::optional<std::pair<bool, bool>> offsetsEnabled;  // offsets, further deductible
    std::optional<std::array<bool, 3>> yellow;             // termination value, PP %, NPP %
  } lower_;
  // Set while the screen refreshes, and while it moves the focus to a box it has a
  // message about: the refresh that leaving and entering boxes bring is passed over.
  bool Refreshing = false;
  int y_ = 0;
  std::string Typed;
  QWidget* Content = nullptr;
  QScrollArea* Area = nullptr;
  std::unique_ptr<TCaptionsInView> Captions;
  TTextLbl* Title = nullptr;
  TTextLbl* Notice = nullptr;
  QLabel* lblVIwarn = nullptr;
  QLabel* AssetTypeCaption = nullptr;
  QLabel* PPCaption = nullptr;
  QLabel* NPPCaption = nullptr;
  TTextLbl* TaxuseLbl = nullptr;
  TTextLbl* CGTLbl = nullptr;
  TTaxEdit *edDesc = nullptr, *edAcqDate = nullptr, *EdOrigCost = nullptr, *edPrivUse = nullptr;
  TTaxEdit *edAdjDetails = nullptr, *EdAdjDate = nullptr, *EdAdjCost = nullptr, *edAmount = nullptr;
  QComboBox* AssetTypeComboBox = nullptr;
  TTaxEdit *edEffLife = nullptr, *edRate = nullptr;
  QCheckBox *cbPrimeCost = nullptr, *CbDimValue = nullptr;
  QCheckBox *cbSelfAssessEffLifeYes = nullptr, *cbSelfAssessEffLifeNo = nullptr;
  QCheckBox *cbReCalcEffLifeYes = nullptr, *cbRecalcEffLifeNo = nullptr;
  TTaxEdit *edOpenVal = nullptr, *edOpenCost = nullptr, *edActPrimeCost = nullptr, *edActDimVal = nullptr;
  TTaxEdit *edDedAmt = nullptr, *edCloseAmt = nullptr, *edCloseCost = nullptr;
  TTaxEdit *edDispDate = nullptr, *edTerminVal = nullptr, *edAssIncome = nullptr, *edDeduct = nullptr;
  TTaxEdit *edBalAdjAss = nullptr, *edBalAdjDed = nullptr, *edBalOffset = nullptr;
  QCheckBox *FBAexclYes = nullptr, *FBAexclNo = nullptr;
  TTaxEdit *edTotAss = nullptr, *edTotDed = nullptr, *edPPPerc = nullptr, *edNPPerc = nullptr;
};

}  // namespace depreciatingasset_cpp

void RegisterDepreciatingAssetScreen() {
  RegisterScreen<depreciatingasset_cpp::TQdpr_02>("TQdpr_02");
}

}  // namespace ovix::shell
