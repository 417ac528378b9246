// Item 20, rent: the question, what rental income is, the rental property schedule (one
// worksheet of group 4 per property, chosen and deleted on the worksheet panel) and the
// question whether there is another property. A property's decline in value of plant (I)
// and capital works (R) can come from a depreciation worksheet group of its own (180 to
// 199): the schedule hands over to the depreciation screens and takes their totals back.
#include <QEvent>
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QFontMetrics>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "platform/Dialogs.h"
#include "screens/deductions/CaptionsInView.h"
#include "screens/income/IncomeScreens.h"
#include "shell/ComboTypeAhead.h"
#include "shell/ControlBinding.h"
#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "shell/MainForm.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/InterviewState.h"
#include "store/OpenReturnState.h"
#include "store/ReviewList.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

namespace ovix::shell {

namespace rent_cpp {

constexpr const char* kCaption = "20 - Income - Rent";
constexpr int kProperties = 4;  // the worksheet group of the rental properties
constexpr int kFirstDepreciationGroup = 180, kLastDepreciationGroup = 199;
constexpr const char* kAddressChars = "A..Z,a..z,0..9,-,',&,/,(, ,)";
constexpr const char* kLookupPrefix = "Q20|2403|";

// What No on the item question deletes: the labels, the schedules and the twenty
// depreciation worksheet groups of the properties.
const std::vector<int>& ItemFields() {
  static const std::vector<int> fields = [] {
    std::vector<int> f = {195, 196, 197, 198, 199, 755};
    for (int n = 931; n <= 950; ++n) f.push_back(n);
    return f;
  }();
  return fields;
}

constexpr const char* kManualEntry =
    "As you have manually entered data into (I) Capital Allowances/Depreciation on plant and/or (R) Capital\r\n"
    "works deductions, you cannot complete the depreciation worksheet. Manual entries must continue to be\r\n"
    "made for all your depreciating assets. If you wish to use depreciation worksheets for your depreciating\r\n"
    "assets you will need to delete any existing  data manually entered at (I) and/or (R).";
constexpr const char* kWorksheetCompleted =
    "As a depreciation worksheet has been completed for (I) Capital Allowances/Depreciation on plant\r\n"
    "and/or (R) Capital works deductions, you cannot manually enter data or edit existing data at this field.\r\n"
    "Worksheets must continue to be used for all depreciating assets. If you wish to manually enter data\r\n"
    "for all your depreciating assets you will need to delete any existing depreciation worksheets.";
constexpr const char* kTooManyWorksheets = "A maximum of 20 separate depreciation worksheets may be used";

// The expenses of a property, (D) to (V), fields 720 to 738 in order.
constexpr const char* kExpenses[] = {
    "(D) Advertising for tenants",        "(E) Body corporate fees",
    "(F) Borrowing expenses",             "(G) Cleaning",
    "(H) Council rates",                  "(I) Capital allowances/depreciation on plant",
    "(J) Gardening/lawn mowing",          "(K) Insurance",
    "(L) Interest on loans",              "(M) Land tax",
    "(N) Legal fees",                     "(O) Pest control",
    "(P) Property agent fees/commission", "(Q) Repairs and maintenance",
    "(R) Capital works deductions",       "(S) Stationery, telephone and postage",
    "(T) Travel expenses",                "(U) Water charges",
    "(V) Sundry rental expenses",
};
// Whether a saved property other than row `ownRow` names depreciation group `group` in
// its field 744: such a group is that property's even while it holds no asset.
bool GroupNamedByAnotherProperty(int group, int ownRow) {
  const WorksheetEntryList* list = WorksheetEntries(kProperties);
  if (!list) return false;
  for (const WorksheetEntry& e : *list) {
    if (e.field == 744 && e.rowKey != ownRow && static_cast<int>(Round(e.value.number)) == group) return true;
  }
  return false;
}

constexpr int kFirstExpense = 720, kLastExpense = 738;
constexpr int kPlant = 725, kCapitalWorks = 734;
constexpr int kTotalExpenses = 739, kNetRent = 740;

// ---- 2403 the rental property schedule ----

class TQ16_02 : public TIncomeScreen {
 public:
  explicit TQ16_02(QWidget* owner) : TIncomeScreen(owner, kCaption, 224, TAnswerKind::Next) {
    SetAutoTabOrder(false);
    VertScrollIncrement = 99;
    Build();
    if (!FrameWnd) {
      constructed_ = true;
      return;
    }
    if (FrameWnd->ReopenRentWorksheet) {
      // Back from the property's depreciation worksheet: its totals go into (I), (R) and
      // the profit on sale.
      FrameWnd->OpenWorksheet(kProperties, FrameWnd->ResumeWorksheetIndex);
      SetFieldVal(kPlant, GetFieldVal(2173));
      SetFieldVal(kCapitalWorks, GetFieldVal(2174));
      SetFieldVal(742, GetFieldVal(927));
      if (RentDepreciationAssetsPresent) {
        SetFieldChecked(741);
        SetFieldInt(744, DepreciationWorksheet);
      } else {
        SetFieldUnchecked(741);
        ClearField(744);
      }
    } else {
      // Coming back: the property saved last (or the one a check message is about);
      // a new schedule when the user asked for another property or has none yet.
      FrameWnd->ReopenWorksheets(kProperties);
    }
    constructed_ = true;
  }

  void FormShow() override {
    RentDepreciationLookupKey.clear();
    const std::string address = Addr1->ValueText();
    bool pending = false;
    if (!address.empty()) {
      RentDepreciationLookupKey = kLookupPrefix + address + "|depr";
      pending = LookupScreenNeedsReview(RentDepreciationLookupKey);
      if (!pending) UnmarkLookupForReview(kLookupPrefix + address);
    }
    for (TTaxEdit* e : AddressBoxes) {
      e->setEnabled(!pending);
      e->setReadOnly(pending);
    }
    DepreciationButton->setEnabled(!NewScheduleSelected());
    if (FrameWnd) FrameWnd->ShowWorksheetPanel("Rental properties");
    AnswerHandler = [this](QObject*) { Answer(); };
    Area->verticalScrollBar()->setValue(0);
    if (MainForm && MainForm->Infobtn) MainForm->Infobtn->setVisible(true);
    if (FrameWnd && FrameWnd->ReopenRentWorksheet) {
      FrameWnd->ReopenRentWorksheet = false;
      Totals();
      // Back where the user left for the worksheet: the (I) box it filled in, in view.
      Box(kPlant)->setFocus();
      Area->ensureWidgetVisible(Box(kPlant));
    }
    RefreshDepreciationBoxes();
    for (TTaxEdit* e : {Profit, GrossRent, TotalExpenses, NetRent}) {
      if (e) ShowWorkedOut(e);
    }
  }

  // The schedule's totals, run on every change of an amount.
  void Totals() {
    Captions->MakeAll();  // the totals read every expense and show (W) and the net rent
    if (!Addr1->ValueText().empty()) DepreciationButton->setEnabled(true);
    const Extended a = Gross->GetNumValue(), related = OtherIncome->GetNumValue(), profit = Profit->GetNumValue();
    const Extended c = a + related + profit;
    GrossRent->SetNumValue(c);
    SetFieldVal(743, related + profit);
    SetFieldVal(719, c);
    Extended w = 0;
    for (int f = kFirstExpense; f <= kLastExpense; ++f) w += Box(f)->GetNumValue();
    TotalExpenses->SetNumValue(w);
    SetFieldVal(739, w);
    NetRent->SetNumValue(a + related + profit - w);
    SetFieldVal(740, NetRent->GetNumValue());
    if (c > 0 && NetRent->GetNumValue() == 0) NetRent->SetNumValue(ZeroMarker);
  }

  void Answer() {
    RentDepreciationLookupKey.clear();
    const bool addressed = !Addr1->ValueText().empty();
    const Extended a = Gross->GetNumValue();
    if (addressed && a == 0) Gross->SetNumValue(ZeroMarker);
    else if (!addressed && a == ZeroMarker) Gross->SetNumValue(0);
    InterviewSubScreen += 4;
  }

  // The depreciation button (or a right-click on (I)): on to the property's depreciation
  // worksheet, unless (I) or (R) were typed by hand or all twenty groups are taken.
  void DepreciationClick() {
    RefreshDepreciationBoxes();
    TTaxEdit* plant = MadeBox(kPlant);
    TTaxEdit* works = MadeBox(kCapitalWorks);
    if ((plant->GetNumValue() > 0 && !plant->isReadOnly()) || (works->GetNumValue() > 0 && !works->isReadOnly())) {
      ShowMessageBox(kManualEntry, mtInformation, cbOK);
      return;
    }
    if (GetFieldVal(744) <= ZeroMarker) {
      int group = 0;
      const int ownRow = FrameWnd ? FrameWnd->GetWorksheetIndex() : 0;
      for (int g = kFirstDepreciationGroup; g <= kLastDepreciationGroup && group == 0; ++g) {
        if (!WorksheetHasRows(g) && !GroupNamedByAnotherProperty(g, ownRow)) group = g;
      }
      if (group == 0) {
        ShowMessageBox(kTooManyWorksheets, mtWarning, cbOK);
        return;
      }
      DepreciationWorksheet = group;
    } else {
      DepreciationWorksheet = static_cast<int>(GetFieldVal(744));
    }
    if (!FrameWnd) return;
    FrameWnd->ResumeWorksheetIndex = FrameWnd->GetWorksheetIndex();
    GotoScreen(InterviewSection, InterviewSubScreen + 1);
  }

  // (I) and (R) take no typing while the property's depreciation worksheet fills them.
  void RefreshDepreciationBoxes() {
    DepreciationBoxesReadOnly = FieldChecked(741);
    for (int f : {kPlant, kCapitalWorks}) {
      if (TTaxEdit* e = Box(f)) e->setReadOnly(*DepreciationBoxesReadOnly);
    }
  }

  bool NewScheduleSelected() const {
    const QListWidget* list = FrameWnd ? FrameWnd->lstPickList : nullptr;
    return list && list->count() > 0 && list->currentRow() == list->count() - 1;
  }

  // The box of an expense, (W) or the net rent: null while its row is not made.
  TTaxEdit* Box(int field) const { return Column[static_cast<std::size_t>(field - kFirstExpense)].box; }
  TTaxEdit* MadeBox(int field) {
    Captions->MakePart(static_cast<std::size_t>(field - kFirstExpense));
    return Box(field);
  }

  void MakeBoundControl(int field) override {
    if (field >= kFirstExpense && field <= kNetRent) MadeBox(field);
  }
  void MakeAllBoundControls() override { Captions->MakeAll(); }
  void MakeUnmadeControlsHoldingValues() override {
    for (int f = kFirstExpense; f <= kNetRent; ++f) {
      if (!Box(f) && IsNotNull(f)) MadeBox(f);
    }
  }
  // A box not made holds nothing (loading makes each whose field holds something), and an
  // empty box of whole dollars saves a nil amount.
  void SaveUnmadeControls() override {
    for (int f = kFirstExpense; f <= kNetRent; ++f) {
      if (!Box(f)) SaveEmptyBinding(bkAmount, f, ntCurrency);
    }
  }

  TTaxEdit* Addr1 = nullptr;
  std::vector<TTaxEdit*> AddressBoxes;
  TTaxEdit* Gross = nullptr;
  TTaxEdit* OtherIncome = nullptr;
  TTaxEdit* Profit = nullptr;
  TTaxEdit* GrossRent = nullptr;
  TTaxEdit* TotalExpenses = nullptr;
  TTaxEdit* NetRent = nullptr;
  QPushButton* DepreciationButton = nullptr;
  QScrollArea* Area = nullptr;
  QWidget* Page = nullptr;
  std::unique_ptr<TCaptionsInView> Captions;
  TTextLbl* TextLabelVI = nullptr;
  // The expense column, (D) to the net rent, fields 720 to 740 in order: each row's box is
  // made with the form while the row is in view, else as it comes into view, the focus
  // nears it or something asks for it. Part n of Captions is row n.
  struct TColumnRow {
    int top;
    QString name;
    TTaxEdit* box = nullptr;
  };
  std::vector<TColumnRow> Column;
  // What the depreciation boxes' refresh last gave (I) and (R), for those made later.
  std::optional<bool> DepreciationBoxesReadOnly;
  bool constructed_ = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    auto* box = dynamic_cast<TTaxEdit*>(watched);
    if (!box) return false;
    if (e->type() == QEvent::FocusIn && box == Box(kPlant)) RefreshDepreciationBoxes();
    if (e->type() == QEvent::KeyPress && box->isReadOnly()) {
      const auto* key = static_cast<QKeyEvent*>(e);
      if (!key->text().isEmpty() && key->text()[0].isPrint()) {
        platform::MessageRequest r;
        r.caption = "Warning";
        r.text = kWorksheetCompleted;
        r.icon = platform::MsgIcon::Warning;
        r.buttons = platform::mbOK;
        platform::dialogs().ShowMessage(r);
        return true;
      }
    }
    if (e->type() == QEvent::ContextMenu && box == Box(kPlant) && !NewScheduleSelected()) {
      DepreciationClick();
      return true;
    }
    return false;
  }

 private:
  // A caption (none when empty) and its box, named `name`, at (x, y) of the schedule's page.
  TTaxEdit* Row(QWidget* page, int x, int y, int captionWidth, int field, const char* caption, TNumericType kind,
                int boxWidth, const QString& name) {
    if (*caption) Captions->Add(caption, QRect(x, y + 3, captionWidth, 18), false);
    return NewBox(page, x, y, captionWidth, field, kind, boxWidth, name);
  }
  TTaxEdit* NewBox(QWidget* page, int x, int y, int captionWidth, int field, TNumericType kind, int boxWidth,
                   const QString& name) {
    auto* e = new TTaxEdit(page);
    e->setObjectName(name);
    e->SetTag(field);
    e->SetNumericType(kind);
    e->setGeometry(x + captionWidth + 5, y, boxWidth, 22);
    Bindings.push_back({e, field, bkAmount});
    return e;
  }
  // A column heading: plain text in a bold font, which draws exactly as the same words in
  // <b> rich text would, without a text document per heading.
  static void Heading(QWidget* page, const char* caption, int x, int y) {
    static const QFont bold = [] {
      QFont f;
      f.setBold(true);  // only the weight: the rest comes from the page
      return f;
    }();
    auto* l = new QLabel(caption, page);
    l->setFont(bold);
    l->setGeometry(x, y, 200, 18);
  }
  static void AsDollars(TTaxEdit* e) { e->SetMaxLength(8); }  // whole dollars from the type
  TTaxEdit* Dollars(QWidget* page, int x, int y, int captionWidth, int field, const char* caption,
                    const QString& name) {
    TTaxEdit* e = Row(page, x, y, captionWidth, field, caption, ntCurrency, 90, name);
    AsDollars(e);
    return e;
  }

  void MakeColumnRow(std::size_t row) {
    TColumnRow& r = Column[row];
    const int field = kFirstExpense + static_cast<int>(row);
    TTaxEdit* e = NewBox(Page, 290, r.top, 215, field, ntCurrency, 90, r.name);
    AsDollars(e);
    r.box = e;
    if (field <= kLastExpense) {
      QObject::connect(e, &QLineEdit::textEdited, this, [this] { Totals(); });
      if (field == kPlant || field == kCapitalWorks) {
        e->installEventFilter(this);
        if (DepreciationBoxesReadOnly) e->setReadOnly(*DepreciationBoxesReadOnly);
      }
    } else {
      (field == kTotalExpenses ? TotalExpenses : NetRent) = e;
      ShowWorkedOut(e);
    }
    if (constructed_) LoadBinding(Bindings.back());
    if (Page->isVisible()) e->show();
  }

  void Build() {
    TScreenBuilder top(this);
    TextLabelVI = top.visionImpairedWarning("TextLabelVI");
    TTextLbl* title = Text(top, {"<S12;T1>Rental Property Schedule<.>",
                                 "Enter one property on each schedule; the list beside the screen opens another "
                                 "property or a new schedule."});
    title->setObjectName("TitleLbl");

    Area = new QScrollArea(this);
    Area->setObjectName("ScheduleArea");
    PaintScrollBarsFromPictures(Area);
    const int areaTop = top.y();
    Area->setGeometry(0, areaTop, DesignWidth, DesignHeight - areaTop);
    auto* page = Page = new QWidget;
    page->setObjectName("SchedulePage");
    // The captions of the rows below the view are made as the page is scrolled to them.
    Captions = std::make_unique<TCaptionsInView>(Area, page);
    constexpr int pitch = 28;
    int y = 6;
    const auto text = [&](int field, const char* caption, int length, int width, const char* name) {
      TTaxEdit* e = Row(page, 10, y, 170, field, caption, ntNone, width, name);
      e->SetMaxLength(length);
      e->SetValidChars(kAddressChars);
      AddressBoxes.push_back(e);
      y += pitch;
      return e;
    };
    Addr1 = text(710, "Address of property:", 38, 300, "edtAddr1");
    // The address's second line has no caption of its own: it is heard as the address's.
    text(711, "", 38, 300, "edtAddr2")->setAccessibleName("Address of property: line 2");
    text(712, "Suburb or town:", 27, 220, "edtSuburb");
    AttachStateKeyPress(text(713, "State:", 3, 50, "edtState"));
    TTaxEdit* postcode = Row(page, 10, y, 170, 714, "Postcode:", ntPCode, 50, "edtPCode");
    postcode->SetMaxLength(4);
    AddressBoxes.push_back(postcode);
    y += pitch;
    TTaxEdit* acquired =
        Row(page, 10, y, 330, 715, "Date the property first earned rental income:", ntDate, 90, "edtAcquired");
    acquired->SetMaxLength(10);
    y += pitch;
    TTaxEdit* weeks =
        Row(page, 10, y, 330, 716, "Number of weeks the property was rented this year:", ntNumeric, 40, "edtWeeks");
    weeks->SetMaxLength(2);
    y += pitch + 8;

    // Income on the left, expenses on the right.
    const int columnTop = y;
    Heading(page, "Income", 10, y);
    Heading(page, "Expenses", 290, y);
    y += 24;
    const struct {
      int field;
      const char* caption;
      const char* name;
      TTaxEdit** box;
    } income[] = {{717, "(A) Rental income", "edtGross", &Gross},
                  {718, "(B) Rental related income", "edtOtherIncome", &OtherIncome},
                  {742, "(B) Profit on sale of assets", "edtProfit", &Profit},
                  {719, "(C) Gross rent (A + B)", "edtAB", &GrossRent}};
    for (const auto& row : income) {
      *row.box = Dollars(page, 10, y, 175, row.field, row.caption, row.name);
      y += pitch;
    }
    y += 10;
    DepreciationButton = new QPushButton("Depreciation Worksheet", page);
    DepreciationButton->setObjectName("btnDepreciation");
    DepreciationButton->setGeometry(10, y, 180, 26);
    DepreciationButton->setToolTip("Work out (I) and (R) on a depreciation worksheet of this property");
    QObject::connect(DepreciationButton, &QPushButton::clicked, this, [this] { DepreciationClick(); });

    y = columnTop + 24;
    constexpr const char* names = "DEFGHIJKLMNOPQRSTUV";
    Column.reserve(kNetRent - kFirstExpense + 1);
    for (int f = kFirstExpense; f <= kNetRent; ++f) {
      const std::size_t i = static_cast<std::size_t>(f - kFirstExpense);
      const char* caption = f == kTotalExpenses ? "(W) Total expenses"
                            : f == kNetRent     ? "Net rental income or loss"
                                                : kExpenses[i];
      const QString name = f == kTotalExpenses ? QString("edtW")
                           : f == kNetRent     ? QString("edtNetRent")
                                               : QString("edt%1").arg(QChar(names[i]));
      // A caption too long for its column takes two rows, and its line the room for them.
      const bool tall = QFontMetrics(page->font()).horizontalAdvance(QString::fromLatin1(caption)) > 215;
      Captions->Add(caption, QRect(290, y + 3, 215, tall ? 34 : 18), tall);
      Column.push_back({.top = y, .name = name});
      Captions->AddPart(y, y + 22, [this, i] { MakeColumnRow(i); });
      y += tall ? pitch + 14 : pitch;
    }
    // Boxes made from now on take their places in the tab order, the first after the button
    // that ends the income column.
    Captions->OrderTabsAfter(DepreciationButton);
    page->resize(DesignWidth - 24, y + 6);
    Area->setWidget(page);

    // Typing runs the totals (the expenses' boxes as they are made); loading a saved
    // schedule shows it as it was saved.
    for (TTaxEdit* e : {Gross, OtherIncome}) QObject::connect(e, &QLineEdit::textEdited, this, [this] { Totals(); });
    QObject::connect(Addr1, &QLineEdit::textEdited, this, [this] {
      if (!Addr1->ValueText().empty()) DepreciationButton->setEnabled(true);
    });
  }
};

}  // namespace rent_cpp

void RegisterRentScreens() {
  using namespace rent_cpp;
  static const std::vector<TTextScreenDesc> texts = {
      {.className = "TQ16_01",
       .caption = kCaption,
       .help = 134,
       .answers = TAnswerKind::YesNo,
       .text = {"<S12;T1>Did you earn rental income or was your property available for rent during<.>",
                "<S12;T1><V99998>-<V99999>?<.>",
                "",
                "Only rental income from property in Australia goes here: rent from overseas property is foreign "
                "income at item 19."},
       .itemFields = ItemFields(),
       .yes = 2402,
       .no = 2501,
       // Kept or not, the labels and the properties' depreciation totals are worked out again.
       .afterNo =
           [] {
             TotalWorksheet(kProperties);
             for (int g = kFirstDepreciationGroup; g <= kLastDepreciationGroup; ++g) TotalWorksheet(g);
           }},
      {.className = "TQ16_01a",
       .caption = kCaption,
       .help = 134,
       .answers = TAnswerKind::Next,
       .text = {"<T1>Rental income<.>",
                "",
                "Rental income is the rent and any other amounts you received for the use of your property, such as "
                "letting and booking fees, a bond you kept and insurance paid for lost rent.",
                "",
                "You can claim the expenses of the property for the time it was rented or available for rent. When "
                "you used the property yourself for part of the year, or rented out only part of it, claim only the "
                "part of each expense that relates to the renting.",
                "",
                "When you own a property with others, enter only your share of the income and of each expense, by "
                "your share of the ownership.",
                "",
                "Enter each property on a schedule of its own."}},
      {.className = "TQ16_03",
       .caption = kCaption,
       .help = 229,
       .answers = TAnswerKind::YesNo,
       .text = {"<S12;T1>Do you have another rental property?<.>",
                "",
                "Answer Yes to enter the next property on a schedule of its own. The properties you have entered "
                "are listed beside the schedule, where you can open one again or delete it."},
       .yes = 2403,
       .no = 2501,
       .onYes = [] { TFrameWnd::AskNewWorksheet(kProperties); }},
  };
  RegisterTextScreens(texts);
  RegisterIncomeScreen<TQ16_02>("TQ16_02");
}

}  // namespace ovix::shell
