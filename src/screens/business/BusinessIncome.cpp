// Item 14, net income or loss from business, up to the net income or loss of primary
// production (PP) and non-primary production (NPP): the item question, the main business
// and its status, Internet sales, business income, business expenses and the
// reconciliation to net income or loss.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <algorithm>
#include <array>

#include "platform/qt/QtText.h"
#include "screens/business/BusinessScreens.h"
#include "shell/ComboTypeAhead.h"
#include "shell/FrameWnd.h"
#include "shell/InterviewServices.h"
#include "shell/KernelHooks.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/InterviewState.h"
#include "store/OpenReturnState.h"
#include "store/PartnershipTrustTotals.h"
#include "store/ReviewList.h"
#include "store/Utilities.h"
#include "store/WorksheetTotals.h"
#include "store/Worksheets.h"

namespace ovix::shell {

namespace businessincome_cpp {

using platform::qt::FromQt;
using platform::qt::ToQt;

// The fields a No to the item question clears, in this order.
const std::vector<int>& ItemFields() {
  // Built once, on the first call, and then shared by reference. Fields 274, 984 and 2128 are left
  // out because item 13 uses them as well; ItemDeleted clears them under its own condition.
  static const std::vector<int> fields = [] {
    std::vector<int> f = {163, 164, 165, 166, 168};
    // The loops include both ends. This one takes in the business details, the income and expense
    // lines and their codes, so a new field numbered between 276 and 371 is cleared without being
    // listed.
    for (int n = 276; n <= 371; ++n) f.push_back(n);
    for (int n : {373, 374, 375, 376, 377, 382, 393, 425, 426, 497, 498, 529, 530, 592, 593, 594, 595, 762, 763, 764,
                  805, 952, 953})
      f.push_back(n);
    for (int n = 1230; n <= 1241; ++n) f.push_back(n);
    for (int n = 1342; n <= 1346; ++n) f.push_back(n);
    for (int n = 1353; n <= 1374; ++n) f.push_back(n);
    for (int n : {768, 1379, 1381, 1383, 1385, 1377, 1388, 1380, 1382, 1384, 1386, 1378, 1389, 1465, 1466})
      f.push_back(n);
    for (int n = 1454; n <= 1459; ++n) f.push_back(n);
    for (int n : {1666, 1667, 2038, 2039, 2043, 2044, 2045, 2046, 2177, 2178}) f.push_back(n);
    return f;
  }();
  return fields;
}

constexpr const char* kStsFirst =
    "You must make your Simplified Tax System (STS) election before completing this item.\r\n"
    "Ovix will take you to the STS screens automatically when you click \"OK\"";
constexpr const char* kDescriptionRequired =
    "Description of main business or professional activity is required.\n\rSelect the most appropriate description "
    "of your main business activity from the dropdown picklist.";
constexpr const char* kViWarning = "Vision Impaired users may require assistance in completing this screen";

constexpr const char* kNameChars =
    "A..Z,a..z,0..9, ,`,!,@,#,$,%,&,(,),_,-,=,{,},[,],\\,;,:,',\",.,?,/";
constexpr const char* kAddressChars = "A..Z,a..z,0..9, ,-,',&,/,(,)";

// The entries are the table's columns, counted from 0: description, PP, spacer, NPP. The totals
// are read from columns 1 and 3 and the widths are set by position, so the order must stay.
const std::vector<std::string> kOtherIncomeDisplay = {
    "Description\r(not sent to the Fiscora)|2|0|30|1564|F|F|0|||||-1|0|F|F|",
    "PP\rAmount|2|1|10|1565|F|F||T||||-1|0|F|F|",
    "\r|2|0|0|0|T|0||",
    "NPP\rAmount|2|1|10|1566|F|F||T||||-1|0|F|F|",
};
// The same column order as the income table, since the expense totals also come from columns 1 and
// 3.
const std::vector<std::string> kOtherExpensesDisplay = {
    "Expenses|2|0|30|1560|F|F|0|||||-1|0|F|F|",
    "PP Amt|2|1|8|1561|F|F||F||||-1|0|F|F|",
    "\r|2|0|0|1504|T|0||",
    "NPP Amt|2|1|8|1563|F|F||F||||-1|0|F|F|",
};

// Line names of the expense limit check, with the PP and NPP field of each line.
struct ExpenseLine {
  const char* name;
  int pp, npp;
};
// The index of a line is used all over the expense screen: 0 to 2 make up the cost of sales, 10
// and 13 are filled from worksheets, and 11 needs a motor vehicle code. A line put in the middle
// shifts those numbers and the positions of the code boxes.
constexpr ExpenseLine kExpenseLines[15] = {
    {"Opening stock", 302, 303},
    {"Purchases & other costs", 305, 306},
    {"Closing stock", 308, 309},
    {"Contractors & commission", 315, 316},
    {"Superannuation", 318, 319},
    {"Bad debts", 321, 322},
    {"Lease expenses", 324, 325},
    {"Rent expenses", 327, 328},
    {"Interest within Australia", 330, 331},
    {"Interest overseas", 333, 334},
    {"Depreciation expenses", 336, 337},
    {"Motor vehicle expenses", 339, 340},
    {"Repairs & maintenance", 343, 344},
    {"Loss on sale of depreciable assets", 1361, 1362},
    {"Foreign resident withholding expenses", 2045, 2046},
};

// A one-letter code box beside a row.
TTaxEdit* CodeBox(TChildForm* form, int field, int x, int y, const char* chars) {
  // The box belongs to the form as its Qt parent. It goes through the amount binding, but with
  // numeric type ntNone, so it takes letters.
  auto* e = new TTaxEdit(form);
  e->setObjectName(QString("TaxEdit%1").arg(field));
  e->SetTag(field);
  e->SetNumericType(ntNone);
  e->SetMaxLength(1);
  e->SetValidChars(chars);
  e->SetCapitaliseWords(true);
  e->setGeometry(x, y, 26, 19);
  form->Bindings.push_back({e, field, bkAmount});
  return e;
}

// The value a box shows, an empty box as 0.
Extended BoxValue(TTaxEdit* box) { return box->GetNumValue(); }
// A computed amount shown as a whole number (it may be negative).
void ShowWhole(TTaxEdit* box, Extended value) { box->setText(ToQt(FormatFloat("0", value))); }

// A display-only total box, bound to nothing, as high as the boxes of rows `pitch` apart.
TTaxEdit* TotalBox(TChildForm* form, const char* name, int x, int y, int pitch = 25) {
  // Leaves at least one pixel between rows: a pitch of 25 gives a height of 21, a pitch of 20
  // gives 19.
  const int height = std::min(21, pitch - 1);
  auto* e = new TTaxEdit(form);
  e->setObjectName(name);
  e->SetNumericType(ntCurrency);
  e->SetDecimals(0);
  e->setReadOnly(true);
  e->setGeometry(x, y, TPairColumns::BoxWidth, height);
  return e;
}

// The widths of the PP/NPP tables: a wide description, the two amounts and the narrow
// spacer between them.
void SetPairTableWidths(TXGrid* grid) {
  SetColumnWidths(grid, {240, 100, 12, 100});
}

TTextLbl* Heading(TScreenBuilder& b, const std::vector<std::string>& markup, int width = 605) {
  TTextLbl* l = b.text(markup, width);
  l->setObjectName("TextLbl1");
  return l;
}

// The warning shown to screen-reader users on the long PP/NPP screens.
QLabel* ViWarning(QWidget* form) {
  auto* l = new QLabel(ToQt(kViWarning), form);
  l->setObjectName("VIWarnLbl");
  l->setWordWrap(true);
  QFont f = l->font();
  f.setPointSize(7);
  l->setFont(f);
  // At the top right, beside the heading, above the column titles.
  l->setGeometry(320, 2, 615 - 320, 30);
  // The height of wrapped text depends on the font and the width, so it is worked out after both
  // are set; the 30 above is just a start.
  l->resize(l->width(), l->heightForWidth(l->width()));
  // Decided as the screen is made; a later change of mode does not show or hide it.
  l->setVisible(ScreenReaderMode());
  return l;
}

// ---- 1701 the item question ----

class TQ11_01 : public TBusinessScreen {
 public:
  explicit TQ11_01(QWidget* owner) : TBusinessScreen(owner, BusinessCaption, 697, true) {
    TScreenBuilder b(this);
    Heading(b, {"<S12;T1>Did you derive income or incur a loss - other than personal services income included at "
                "item 13, from any business including:<.>",
                "",
                "- a business of primary production, such as farming, fishing or forestry",
                "- a trade or a professional practice, such as plumbing, accounting or medicine",
                "- a shop, a hire business or a business of selling goods or services over the Internet",
                "- a business carried on as a sole trader, including income from contracts and commissions",
                "",
                "Do not include your share of the income or loss of a partnership or trust: that goes at item 12."});
  }
  // Forgets a return left from an earlier detour; Answer sets it again when the election has to
  // come first.
  void FormShow() override {
    if (FrameWnd) FrameWnd->ReturnToScreenId = 0;
    AnswerHandler = [this](QObject* sender) { Answer(sender); };
  }
  // Yes moves to the next sub-screen, or to section 2, sub-screen 19 while the STS election is
  // pending. No deletes the item's data and moves to the first sub-screen of the next section. One
  // GotoScreen at the end serves all these paths, so each of them has just to set the section and
  // sub-screen.
  void Answer(QObject* sender) {
    if (!FrameWnd) return;
    if (sender == FrameWnd->BtnYes) {
      if (StsElectionPending) {
        ShowInfo(kStsFirst);
        InterviewSection = 2;
        InterviewSubScreen = 19;
        // Remembers this question, so that the interview can come back to it after the election.
        FrameWnd->ReturnToScreenId = InterviewScreenId;
      } else {
        ++InterviewSubScreen;
      }
      FlagEntrepreneursOffsetData();
    } else {
      const auto& fields = ItemFields();
      // The follow-up clearing runs when DeleteItemData reports true. The interview goes on to the
      // next item either way.
      if (DeleteItemData(fields.data(), static_cast<int>(fields.size()), true)) ItemDeleted();
      // Worksheets 11 and 12 are totalled after the deletion and before the derived fields, so
      // that these are worked out from the new totals.
      TotalWorksheet(11);
      TotalWorksheet(12);
      Services().recalculateDerivedFields();
      ++InterviewSection;
      InterviewSubScreen = 1;
    }
    GotoScreen(InterviewSection, InterviewSubScreen);
  }
  // Clears what belongs to the item but cannot be in ItemFields, because it depends on other data:
  // the shared description and industry code, and the fields that follow from the pool mark in
  // worksheet 5.
  void ItemDeleted() {
    UnmarkForReview(GetReviewKey());
    OfferToDeleteDeferredLosses(this);
    // The description and industry code are item 13's too.
    if (AllFieldsNull({131, 157, 261, 264, 284, 372, 387})) {
      for (int f : {274, 984, 2128}) ClearField(f);
    }
    // Field 726 is a working field that takes its meaning from the loaded row: here it is a mark
    // of worksheet 5, while the baby bonus row keeps a name under the same number. It is therefore
    // read between loading and saving row 1.
    if (WorksheetHasRows(5)) {
      LoadWorksheetRow(5, 1);
      const bool businessPool = FieldChecked(726);
      SaveWorksheetRow(5, 1);
      if (businessPool) {
        for (int f : {1376, 1377, 1378, 1334, 756}) ClearField(f);
      }
    }
    FlagEntrepreneursOffsetData();
  }
};

// ---- 1702 before you start ----

class TQ11_01a : public TBusinessScreen {
 public:
  // The hint about the tax offset shows when field 1082 or 1440 holds "Y". This is settled as the
  // screen is made, so a change to those fields shows the next time it is built.
  explicit TQ11_01a(QWidget* owner) : TBusinessScreen(owner, BusinessCaption, 639, false) {
    TScreenBuilder b(this);
    Heading(b, {"<S12;T1>Before you start<.>",
                "",
                "Have your business records for <V99998>-<V99999> at hand: your profit and loss statement, the "
                "payment summaries from payers who withheld tax, your stock records and the records of your "
                "depreciating assets.",
                "",
                "Fiscora's instructions for the business and professional items explain each label of this item. "
                "Ovix asks for the same amounts in the same order."});
    b.gap(10);
    lblHint = b.note(tlkAttention,
                     {"As you are in the simplified tax system, you may be entitled to the entrepreneurs tax offset. "
                      "Ovix asks about it with the tax offsets once your business income is entered."});
    lblHint->setObjectName("lblHint");
    lblHint->setVisible(GetFieldStr(1082) == "Y" || GetFieldStr(1440) == "Y");
  }
  TTextLbl* lblHint = nullptr;
};

// ---- 1703 details of the main business ----

class TQ11_02 : public TBusinessScreen {
 public:
  explicit TQ11_02(QWidget* owner) : TBusinessScreen(owner, BusinessCaption, 700, false) {
    TScreenBuilder b(this);
    Heading(b, {"<S12;T1>Details of main business:<.>"});
    int y = 40;
    const int pitch = 30;
    // Places one captioned text box and moves y down by 30, so the order of the calls is the order
    // on the screen. It captures y by reference, and the boxes placed by hand below go on from the
    // same value.
    auto text = [&](int field, const char* caption, int length, int width, const char* chars) {
      TTaxEdit* e = b.at(10, y).amount(field, caption, ntNone, width);
      e->SetMaxLength(length);
      e->SetValidChars(chars);
      y += pitch;
      return e;
    };
    text(278, "Business name:", 38, 290, kNameChars);
    text(279, "Business address:", 38, 290, kAddressChars);
    // The address's second line has no caption of its own: it is heard as the address's.
    text(280, "", 38, 290, kAddressChars)->setAccessibleName("Business address: line 2");
    text(281, "Suburb or town:", 27, 220, kAddressChars);
    State = text(282, "State:", 3, 50, kAddressChars);
    AttachStateKeyPress(State);
    auto* postcode = b.at(10, y).amount(283, "Postcode:", ntPCode, 50);
    postcode->SetMaxLength(4);
    y += pitch;
    b.at(10, y).amount(382, "Australian business number (ABN):", ntABN, 130);
    y += pitch;
    // Two digits at most, so up to 99 activities.
    auto* activities = b.at(10, y).amount(381, "Number of business activities:", ntNumeric, 40);
    activities->SetMaxLength(2);
    y += pitch + 10;
    DescriptionCaption = b.at(10, y).text({"<T1>Description of main business or professional activity:<.>"});
    y += 24;
    Description = b.at(10, y).combo(274, "", {}, 44, 440);
    Description->setObjectName("cmbDescription");
    // The list carries the industry code as the data of each item; Answer reads it from there and
    // not from the text.
    FillIndustryList(Description);
    Description->setMaxVisibleItems(15);
    // The type-ahead keeps its typed letters in the member Typed through this pointer, so the
    // string has to live as long as the list does.
    AttachComboTypeAhead(Description, &Typed);
  }
  // The leave check goes through RefusedByAnswer, so that an answer refused for a missing
  // description also holds the screen.
  void FormShow() override {
    AnswerHandler = [this](QObject*) { Answer(); };
    LeaveCheckHandler = [this](QObject*, bool&) { RefusedByAnswer(); };
    // The captions are no stops of their own in the screen reader's mode: each is heard as
    // the name of its box or list.
    if (ScreenReaderMode()) DescriptionCaption->setFocusPolicy(Qt::NoFocus);
  }
  void Answer() {
    // No selection is index -1; an empty text is refused as well, so a blank entry does not pass
    // as a description.
    if (Description->currentIndex() < 0 || Description->currentText().isEmpty()) {
      // The screen stays as the user left it, the focus on the list the message names.
      ShowInfo(kDescriptionRequired);
      Description->setFocus();
      StayOnScreen();
      return;
    }
    // The code is stored twice: as a number in 984 and as a text of five digits in 2128. A code of
    // 1110 becomes 1110 and "01110"; the text keeps the leading zero that the number cannot.
    const int code = Description->currentData().toInt();
    // The type is set before the value, so that 984 holds the code as a number.
    SetFieldType(984, dtNumeric);
    SetFieldVal(984, code);
    ResetFieldAs(2128, dtString);
    SetFieldStr(2128, Format("%5.5d", {static_cast<long long>(code)}));
    UnmarkForReview(GetReviewKey());
    ++InterviewSubScreen;
  }
  TTaxEdit* State = nullptr;
  TTextLbl* DescriptionCaption = nullptr;
  QComboBox* Description = nullptr;
  std::string Typed;
};

// ---- 1704 status of the business ----

class TQ11_03 : public TBusinessScreen {
 public:
  // Three options inside one frame. Radio buttons with the same parent exclude each other in Qt,
  // so no further wiring is needed. Their index is their meaning: 0 ceased, 1 commenced, 2
  // neither, as FormShow, ItemIndex and the answer use it.
  explicit TQ11_03(QWidget* owner) : TBusinessScreen(owner, BusinessCaption, 701, false) {
    TScreenBuilder b(this);
    Heading(b, {"<S12;T1>Status of your business:<.>"});
    // The frame is named by its title, which a reader says as the focus enters it. Its title
    // is a caption of its own: an option inside a frame with a title is labelled by it as
    // well, and a reader says that label again as the name of the option's group.
    constexpr const char* kTitle = "Check the appropriate option";
    auto* title = new QLabel(kTitle, this);
    title->setObjectName("RadioGroupTitle");
    title->setGeometry(10, 50, 450, 18);
    auto* group = new QGroupBox(this);
    group->setObjectName("RadioGroup1");
    group->setAccessibleName(kTitle);
    group->setGeometry(10, 70, 450, 90);
    const char* items[3] = {"Main business ceased operation during the year",
                            "New business commenced operation during the year", "None of the above apply"};
    for (int i = 0; i < 3; ++i) {
      Options[static_cast<std::size_t>(i)] = new QRadioButton(items[i], group);
      Options[static_cast<std::size_t>(i)]->setObjectName(QString("Option%1").arg(i));
      // Positions are relative to the frame: the rows start at 6, 34 and 62, and the last ends at
      // 84 of the frame's 90.
      Options[static_cast<std::size_t>(i)]->setGeometry(12, 6 + i * 28, 420, 22);
    }
  }
  void FormShow() override {
    // With neither field checked the third option is chosen, so a first visit starts at "None of
    // the above". If both were checked, 276 would win.
    const int item = FieldChecked(276) ? 0 : FieldChecked(277) ? 1 : 2;
    Options[static_cast<std::size_t>(item)]->setChecked(true);
    AnswerHandler = [this](QObject*) {
      // Both marks are taken off first, so a changed answer leaves at most one of them.
      SetFieldUnchecked(276);
      SetFieldUnchecked(277);
      const int item = ItemIndex();
      if (item == 0) SetFieldChecked(276);
      if (item == 1) SetFieldChecked(277);
      // Field 393 holds the same answer as a code: index 0 gives 1, index 1 gives 2, and index 2,
      // where 2 + 1 is 3, gives 0.
      SetFieldVal(393, item + 1 == 3 ? 0 : item + 1);
      ++InterviewSubScreen;
    };
  }
  int ItemIndex() const {
    for (int i = 0; i < 3; ++i)
      if (Options[static_cast<std::size_t>(i)]->isChecked()) return i;
    // No option checked counts as the third one, which sets neither field.
    return 2;
  }
  std::array<QRadioButton*, 3> Options{};
};

// ---- 1705 Internet sales ----

class TQ11_03a : public TBusinessScreen {
 public:
  explicit TQ11_03a(QWidget* owner) : TBusinessScreen(owner, BusinessCaption, 702, true) {
    TScreenBuilder b(this);
    Heading(b, {"<S12;T1>Did you sell any goods or services using the Internet?<.>", "",
                "Answer Yes when customers could order or pay for your goods or services through a web site, "
                "including an online auction or market place."});
  }
  void FormShow() override {
    // The two fields are written as a pair, so a changed answer cannot leave both checked. Yes and
    // No go on to the same next sub-screen; only the fields differ.
    InstallDecision(
        [] {
          SetFieldChecked(529);
          SetFieldUnchecked(530);
          ++InterviewSubScreen;
        },
        [] {
          SetFieldChecked(530);
          SetFieldUnchecked(529);
          ++InterviewSubScreen;
        });
  }
};

// ---- 1707 business income ----

class TQ11_04 : public TBusinessScreen {
 public:
  // Builds the income table from top to bottom: five rows of withheld and government payments, the
  // free table, two more rows and the totals. The positions depend on one another through y, so a
  // new row means moving what follows. The user types into row 4 and the free table, and the
  // totals follow from change signals.
  explicit TQ11_04(QWidget* owner) : TBusinessScreen(owner, BusinessCaption, 708, false) {
    // ChildFormCreate: industry payments kept in 291/293 show in their boxes.
    if (IsNotNull(291)) SetFieldVal(2177, GetFieldVal(291));
    // The boxes of row 4 are bound to 2177 and 2178, while the amounts are kept in 291 and 293.
    // They are copied over here, before the boxes are built, and Answer copies them back.
    if (IsNotNull(293)) SetFieldVal(2178, GetFieldVal(293));
    SetAutoTabOrder(false);
    TScreenBuilder b(this);
    TTextLbl* heading = Heading(b, {"<S12;T1>Business Income<.>"}, 300);
    VIWarnLbl = ViWarning(this);
    int y = RowsTop(heading);
    auto* gross = new QLabel("Gross payments with tax withheld (previous screen):", this);
    gross->setGeometry(10, y - 18, 315, 16);
    QFont small = gross->font();
    small.setPointSize(8);
    gross->setFont(small);
    // The order matters: FormShow and Answer address the government payments as row 4. The four
    // rows above show amounts from the previous screen.
    Rows = BuildPairRows(this,
                         {{"  where ABN not quoted", 285, 286, pkShown},
                          {"  subject to foreign resident withholding", 2038, 2039, pkShown},
                          {"  under a voluntary agreement", 288, 289, pkShown},
                          {"  labour hire or other specified payments", 593, 594, pkShown},
                          {"Assessable government industry payments", 2177, 2178, pkEntered}},
                         y, 25);
    // Down four rows of 25, to the line of the government payments, where the two code boxes stand
    // beside the amounts.
    y += 4 * 25;
    auto* code = new QLabel("Code (D)", this);
    code->setGeometry(TPairColumns::Extra, y - 18, 90, 16);
    PaymentTypes[0] = CodeBox(this, 292, TPairColumns::Extra, y, "D,d");
    PaymentTypes[1] = CodeBox(this, 294, TPairColumns::Extra + 32, y, "D,d");
    y += 30;
    auto* table = new QLabel("Other business income:", this);
    table->setGeometry(10, y, 270, 18);
    b.at(10, y + 20);
    Grid = b.table(425, kOtherIncomeDisplay, 90, 490);
    Grid->setObjectName("XGrid1");
    SetPairTableWidths(Grid);
    // Steps past the caption (20), the table (90) and the room kept below it (24 and 12), 146 in
    // all.
    y += 20 + 90 + 24 + 12;
    const auto tail = BuildPairRows(this,
                                    {{"Profit on sale of depreciable assets", 1359, 1360, pkDepreciation},
                                     {"Project pool proceeds / recoupment", 1666, 1667, pkProjectPool}},
                                    y, 25, false);
    for (const auto& row : tail) {
      LockPairRow(row, pkDepreciation, false);
      // Added at the end, as rows 5 and 6, so that row 4 keeps its number while the total still
      // includes them.
      Rows.push_back(row);
    }
    y += 2 * 25 + 8;
    auto* total = new QLabel("Total business income", this);
    total->setGeometry(10, y + 2, 270, 18);
    TotalPP = TotalBox(this, "TotalPP", TPairColumns::Pp, y);
    TotalNPP = TotalBox(this, "TotalNPP", TPairColumns::Npp, y);
    // The textChanged signal also comes when a program sets the text, so amounts that return from
    // a worksheet reach the totals without a call of their own.
    for (const auto& row : Rows) {
      for (TTaxEdit* box : {row.pp, row.npp})
        QObject::connect(box, &QLineEdit::textChanged, this, [this] { Recalculate(); });
    }
    QObject::connect(Grid, &QTableWidget::itemChanged, this, [this] { Recalculate(); });
  }
  // The order matters: loading_ has to be off before Recalculate, which otherwise returns at once
  // and leaves the totals empty. The focus for a return from a worksheet is set last, so that it
  // can replace the default one.
  void FormShow() override {
    AnswerHandler = [this](QObject*) { Answer(); };
    loading_ = false;
    Recalculate();
    if (ScreenReaderMode()) {
      // Enabled so that the focus can reach them and a screen reader can say the amounts, even
      // those that are just shown.
      for (const auto& row : Rows) {
        row.pp->setEnabled(true);
        row.npp->setEnabled(true);
      }
    } else {
      // The rows above take no entry, so the focus starts at the first box the user can fill.
      Rows[4].pp->setFocus();
    }
    FocusBoxBackFromWorksheet(this);
  }
  // The sum of columns 1 and 3 of the table and all seven rows. With 500 in the table's PP column
  // and PP rows of 2,000 and 1,500, the total PP is 4,000. While loading_ is set it does nothing,
  // so filling the boxes does not work out half-loaded totals.
  void Recalculate() {
    if (loading_) return;
    Extended pp = Grid->ColumnTotal(1), npp = Grid->ColumnTotal(3);
    for (const auto& row : Rows) {
      pp += BoxValue(row.pp);
      npp += BoxValue(row.npp);
    }
    ShowWhole(TotalPP, pp);
    ShowWhole(TotalNPP, npp);
  }
  void Answer() {
    // Takes the entered amounts back to 291 and 293, the other half of the copy in the
    // constructor; an empty box is stored as 0.
    SetFieldVal(291, BoxValue(Rows[4].pp));
    SetFieldVal(293, BoxValue(Rows[4].npp));
    UnmarkForReview(GetReviewKey());
    ClearField(497);
    // The table's own totals, without the rows around it, go to 497 for PP and 498 for NPP.
    SetFieldVal(497, Grid->ColumnTotal(1));
    ClearField(498);
    SetFieldVal(498, Grid->ColumnTotal(3));
    ++InterviewSubScreen;
  }
  std::vector<TPairRow> Rows;
  std::array<TTaxEdit*, 2> PaymentTypes{};
  TXGrid* Grid = nullptr;
  TTaxEdit* TotalPP = nullptr;
  TTaxEdit* TotalNPP = nullptr;
  QLabel* VIWarnLbl = nullptr;

 private:
  bool loading_ = true;
};

// ---- 1708 business expenses ----

class TQ11_05 : public TBusinessScreen {
 public:
  // Builds fifteen expense lines with the computed cost of sales between them, then the totals and
  // the free table. Rows keeps the order of kExpenseLines, so one index serves the names, the
  // fields and the boxes. The worksheet totals are brought up to date first, so that the lines
  // filled from worksheets show current amounts.
  explicit TQ11_05(QWidget* owner) : TBusinessScreen(owner, BusinessCaption, 726, false) {
    SetAutoTabOrder(false);
    DepreciationWorksheet = 0;
    TotalWorksheet(11);
    TotalWorksheet(12);
    TScreenBuilder b(this);
    TTextLbl* heading = Heading(b, {"<S12;T1>Business Expenses<.>"}, 300);
    VIWarnLbl = ViWarning(this);
    const int top = RowsTop(heading), pitch = 20;
    std::vector<TPairLine> lines;
    for (int n = 0; n < 15; ++n) {
      const ExpenseLine& e = kExpenseLines[n];
      // Depreciation (336) and loss on sale (1361) come from worksheets, so their rows are of the
      // depreciation kind and are locked below.
      const bool fromWorksheets = e.pp == 336 || e.pp == 1361;
      lines.push_back({e.name, e.pp, e.npp, fromWorksheets ? pkDepreciation : pkEntered});
    }
    // Cost of sales sits after closing stock: the rows below it move down one.
    std::vector<TPairLine> stock(lines.begin(), lines.begin() + 3), rest(lines.begin() + 3, lines.end());
    Rows = BuildPairRows(this, stock, top, pitch);
    const auto more = BuildPairRows(this, rest, top + 4 * pitch, pitch, false);
    Rows.insert(Rows.end(), more.begin(), more.end());
    for (int n : {10, 13}) LockPairRow(Rows[static_cast<std::size_t>(n)], pkDepreciation, true);
    StockCode = CodeBox(this, 311, TPairColumns::Extra, top + 2 * pitch, "C,M,R,c,m,r");
    MotorVehicleCode = CodeBox(this, 342, TPairColumns::Extra, top + 12 * pitch, "S,T,O,B,N,s,t,o,b,n");
    auto* codes = new QLabel("Code", this);
    codes->setGeometry(TPairColumns::Extra, top - 18, 60, 16);
    auto* cost = new QLabel("Cost of sales", this);
    cost->setGeometry(10, top + 3 * pitch + 2, 270, 16);
    CostPP = TotalBox(this, "CostPP", TPairColumns::Pp, top + 3 * pitch, pitch);
    CostNPP = TotalBox(this, "CostNPP", TPairColumns::Npp, top + 3 * pitch, pitch);
    // Fifteen lines and the cost of sales take rows 0 to 15, so the totals stand at row 16.
    const int totalsY = top + 16 * pitch;
    auto* total = new QLabel("Total expenses", this);
    total->setGeometry(10, totalsY + 2, 270, 16);
    TotalPP = TotalBox(this, "TotalPP", TPairColumns::Pp, totalsY, pitch);
    TotalNPP = TotalBox(this, "TotalNPP", TPairColumns::Npp, totalsY, pitch);
    b.at(10, totalsY + pitch + 4);
    // The table gets what is left of the height, at most 62. With top at 60 the totals stand at
    // 380 and the table starts at 404, which leaves 477 - 24 - 404 = 49.
    Grid = b.table(426, kOtherExpensesDisplay, std::min(62, 477 - 24 - (totalsY + pitch + 4)), 490);
    Grid->setObjectName("XGrid1");
    SetPairTableWidths(Grid);
    for (const auto& row : Rows) {
      for (TTaxEdit* box : {row.pp, row.npp})
        QObject::connect(box, &QLineEdit::textChanged, this, [this] { Recalculate(); });
      // A worksheet button leaves the screen through the same check as Next. The flag tells
      // LeaveCheck which one it was. Rows without a worksheet have no buttons, hence the test.
      for (QPushButton* button : {row.ppButton, row.nppButton}) {
        if (button) QObject::connect(button, &QPushButton::clicked, this, [this] { leftByButton_ = true; });
      }
    }
    QObject::connect(Grid, &QTableWidget::itemChanged, this, [this] { Recalculate(); });
  }
  void FormShow() override {
    // The depreciation figures have a review entry of their own, so the notice also shows when
    // that one is set and the screen's own is not.
    if (!GetReviewNoticeVisible() && ScreenNeedsReview("TQ11_05.depr")) SetReviewNoticeVisible(true);
    loading_ = false;
    Recalculate();
    AnswerHandler = [this](QObject*) { Answer(); };
    LeaveCheckHandler = [this](QObject*, bool&) { LeaveCheck(); };
    Grid->horizontalHeader()->setFixedHeight(20);
    if (ScreenReaderMode()) {
      // The computed boxes are opened for the screen reader's focus; they stay read-only.
      for (TTaxEdit* box : {CostPP, CostNPP, TotalPP, TotalNPP}) box->setEnabled(true);
    }
    Services().recalculateDerivedFields();
    FocusBoxBackFromWorksheet(this);
  }
  // The line is an index into kExpenseLines; it is not checked against the range.
  TTaxEdit* Box(int line, bool pp) const {
    const TPairRow& r = Rows[static_cast<std::size_t>(line)];
    return pp ? r.pp : r.npp;
  }
  void Recalculate() {
    if (loading_) return;
    const Extended costPP = BoxValue(Box(0, true)) + BoxValue(Box(1, true)) - BoxValue(Box(2, true));
    const Extended costNPP = BoxValue(Box(0, false)) + BoxValue(Box(1, false)) - BoxValue(Box(2, false));
    ShowWhole(CostPP, costPP);
    ShowWhole(CostNPP, costNPP);
    Extended pp = costPP + Grid->ColumnTotal(1), npp = costNPP + Grid->ColumnTotal(3);
    for (int line = 3; line < 15; ++line) {
      pp += BoxValue(Box(line, true));
      npp += BoxValue(Box(line, false));
    }
    ShowWhole(TotalPP, pp);
    ShowWhole(TotalNPP, npp);
  }
  // Marks the screen as not to be left before the message shows. The focus moves just to a box
  // that can take it, since a locked line may have a disabled box.
  void Refuse(const char* message, QWidget* focus) {
    ScreenValid = false;
    ShowMessageBox(message, mtError, cbOK);
    if (focus && focus->isEnabled() && focus->isVisible()) focus->setFocus();
  }
  void LeaveCheck() {
    // The flag is read and reset before any return, so that a button press cannot excuse a later
    // Next from the limit check.
    const bool byButton = leftByButton_;
    leftByButton_ = false;
    // Prev is let through with missing codes or amounts over the limit; they are checked when the
    // user goes forward.
    if (FrameWnd && FrameWnd->NavigatingBack) return;
    // Stock on either side, PP or NPP, calls for the code, and one code serves both. This check
    // and the motor vehicle check also apply on the way to a worksheet.
    const bool closingStock = BoxValue(Box(2, true)) > ZeroMarker || BoxValue(Box(2, false)) > ZeroMarker;
    if (closingStock && StockCode->ValueText().empty()) {
      Refuse("Closing stock code required. Enter the Code that matches the method you\n\rused to value closing "
             "stock. If more than one method was used, select the\n\rletter that applies to the largest value.\n\r- C "
             "cost - M market selling value - R replacement price",
             StockCode);
    } else if ((BoxValue(Box(11, true)) > 0 || BoxValue(Box(11, false)) > 0) && MotorVehicleCode->ValueText().empty()) {
      Refuse("Motor Vehicle expense type required. Enter the code for your Car expenses.\n\rIf more than one code,  "
             "enter the code that applies to the largest claim.\n\rS-Cents per kilometre. T-12 per cent of original "
             "value. O-One-third of\n\ractual expenses.  B-Logbook. N-Motor Vehicle expenses other than car.",
             MotorVehicleCode);
    } else if (!byButton) {
      // The limit is on PP and NPP together: 60,000,000 and 40,000,000 make 100,000,000 and are
      // refused, while 99,999,999 passes. The first line over the limit is reported and the loop
      // ends, so there is one message at a time. It is skipped on the way to a worksheet.
      for (int line = 0; line < 15; ++line) {
        if (LineSum(line) < 100000000) continue;
        const std::string message =
            "The sum of Primary Production and Non Primary Production expenses for all line items must be less than "
            "$100 000 000.\r\nThe amounts entered for " +
            std::string(kExpenseLines[line].name) + " are greater than this amount.";
        Refuse(message.c_str(), Box(line, true));
        break;
      }
    }
    AnswerHandler = [this](QObject*) { Answer(); };
  }
  // The whole-dollar texts of a line's two boxes added (an empty box counts 0).
  long long LineSum(int line) const {
    long long sum = 0;
    for (bool pp : {true, false}) {
      long long v = 0;
      const std::string text = Box(line, pp)->ValueText();
      // Commas, blanks and dollar signs are dropped, so "1,250" counts 1250. A text that is still
      // no whole number adds nothing to the sum.
      std::string digits;
      for (char c : text)
        if (c != ',' && c != ' ' && c != '$') digits += c;
      if (TryStrToInt(digits, v)) sum += v;
    }
    return sum;
  }
  // Stores the cost of sales as one amount for PP and NPP together in 314, and the free table's
  // totals in 1465 and 1466. The cost is worked out again from the boxes and not read from the two
  // cost boxes on display.
  void Answer() {
    UnmarkForReview(GetReviewKey());
    const Extended cost = BoxValue(Box(0, true)) + BoxValue(Box(1, true)) - BoxValue(Box(2, true)) +
                          BoxValue(Box(0, false)) + BoxValue(Box(1, false)) - BoxValue(Box(2, false));
    ClearField(314);
    SetFieldVal(314, cost);
    ClearField(1465);
    SetFieldVal(1465, Grid->ColumnTotal(1));
    ClearField(1466);
    SetFieldVal(1466, Grid->ColumnTotal(3));
    // From 1708 to the reconciliation at 1727; the sub-screens between belong to other paths.
    InterviewSubScreen += 19;
  }
  std::vector<TPairRow> Rows;
  TTaxEdit* StockCode = nullptr;
  TTaxEdit* MotorVehicleCode = nullptr;
  TTaxEdit* CostPP = nullptr;
  TTaxEdit* CostNPP = nullptr;
  TTaxEdit* TotalPP = nullptr;
  TTaxEdit* TotalNPP = nullptr;
  TXGrid* Grid = nullptr;
  QLabel* VIWarnLbl = nullptr;

 private:
  bool loading_ = true;
  bool leftByButton_ = false;
};

// ---- 1727 reconciliation ----

class TQ11_06 : public TBusinessScreen {
 public:
  // Builds the two amounts from the previous screens, nine adjustments and the net result. The
  // adjustments are known by position: Changed takes off rows 0 to 4 and adds rows 5 to 8 with
  // their sign. A row put in elsewhere changes the formula without any error.
  explicit TQ11_06(QWidget* owner) : TBusinessScreen(owner, BusinessCaption, 726, false) {
    TScreenBuilder b(this);
    TTextLbl* heading = Heading(b, {"<S12;T1>Business Reconcilation Items<.>"}, 300);
    const int top = RowsTop(heading), pitch = 24;
    // Field 0 means the boxes are bound to nothing; FormShow fills them from the totals.
    FromPrevious = BuildPairRows(this,
                                 {{"Total business income (previous screens)", 0, 0, pkShown},
                                  {"Total expenses (previous screen)", 0, 0, pkShown}},
                                 top, pitch);
    // The drought investment allowance is kept with the item but no longer asked.
    for (int field : {352, 353}) {
      TTaxEdit* box = DollarBox(this, field, TPairColumns::Pp, top);
      box->SetMinMax(0, 5000);
      box->setEnabled(false);
      box->hide();
    }
    Rows = BuildPairRows(
        this,
        {{"Environmental protection expenses", 355, 356, pkEntered},
         {"Section 40-880 deduction", 1230, 1231, pkEntered},
         {"Deduction for project pool", 1233, 1234, pkProjectPool},
         {"Landcare operations and water facility", 358, 359, pkEntered},
         {"Deferred non-commercial losses (prior year)", 1239, 1240, pkEntered},
         {"Income reconciliation - other than depreciation", 1371, 1372, pkEntered},
         {"Income reconciliation - depreciation", 1367, 1368, pkDepreciation},
         {"Expense reconciliation - other than depreciation", 1373, 1374, pkEntered},
         {"Expense reconciliation - depreciation", 1369, 1370, pkDepreciation}},
        top + 2 * pitch + 10, pitch, false);
    // Rows 2, 6 and 8 get their amounts from worksheets, so they are locked.
    LockPairRow(Rows[2], pkProjectPool, false);
    LockPairRow(Rows[6], pkDepreciation, false);
    LockPairRow(Rows[8], pkDepreciation, false);
    // Two rows from the previous screens and nine adjustments make eleven, so the net stands at
    // row 11. Its boxes are bound to 163 and 164, so what Changed shows there is the item's
    // result. The one row is copied out of the returned list.
    Net = BuildPairRows(this, {{"Net income or loss from business", 163, 164, pkShown}}, top + 11 * pitch + 20,
                        pitch, false)[0];
    auto* l = new QLabel("Type a minus sign before an adjustment that reduces the net amount.", this);
    l->setGeometry(10, top + 12 * pitch + 24, 600, 18);
    for (const auto& row : Rows) {
      for (TTaxEdit* box : {row.pp, row.npp}) {
        // The lambda hands over the box that changed, so that Changed can put its minus sign right
        // before adding up.
        QObject::connect(box, &QLineEdit::textChanged, this, [this, box] { Changed(box); });
        box->installEventFilter(this);
      }
    }
  }
  // A minus sign typed after digits starts the amount again from the sign (the box would
  // otherwise move it to the front of the digits already typed).
  bool eventFilter(QObject* watched, QEvent* e) override {
    // Steps in just for a minus typed into a writable box that has text and no selection. An empty
    // box takes the sign by itself, and a selection is replaced by it as usual.
    auto* box = dynamic_cast<TTaxEdit*>(watched);
    if (!box || box->isReadOnly() || e->type() != QEvent::KeyPress) return false;
    if (static_cast<QKeyEvent*>(e)->text() != "-" || box->text().isEmpty() || box->hasSelectedText()) return false;
    // Setting the text runs Changed through textChanged. Returning true then swallows the key, or
    // the box would receive the sign a second time.
    box->setText("-");
    return true;
  }
  void FormShow() override {
    // The derived fields are worked out first, because 299, 300, 349 and 350 are read right below
    // and have to include the latest entries.
    Services().recalculateDerivedFields();
    ShowWhole(FromPrevious[0].pp, GetFieldVal(299));
    ShowWhole(FromPrevious[0].npp, GetFieldVal(300));
    ShowWhole(FromPrevious[1].pp, GetFieldVal(349));
    ShowWhole(FromPrevious[1].npp, GetFieldVal(350));
    // Off before the first calculation, which would otherwise return without a net amount. The
    // null says that no box was edited.
    loading_ = false;
    Changed(nullptr);
    // Prev goes back to the expenses, not to the depreciation screens visited from them.
    while (!ScreenHistory.empty() && ScreenHistory.back() != 1708 && ScreenHistory.back() != InterviewScreenId)
      ScreenHistory.pop_back();
    // The default focus comes first, so that a return from a worksheet can move it to the box the
    // user came from.
    if (!ScreenReaderMode()) Rows[0].pp->setFocus();
    FocusBoxBackFromWorksheet(this);
  }
  // A minus sign typed after the first character: what came before it goes.
  static void MoveMinusToFront(TTaxEdit* box) {
    // The search starts at position 1, so a sign that is already in front is left alone. "12-5"
    // becomes "-5", and so does "-12-5".
    const QString text = box->text();
    const int minus = text.indexOf('-', 1);
    if (minus > 0) box->setText(text.mid(minus));
  }
  // Works out the net for PP and then NPP. Income of 100,000, expenses of 60,000, 5,000 in rows 0
  // to 4 and reconciliations of 2,000 and -1,000 give 36,000.
  void Changed(TTaxEdit* box) {
    if (loading_ || changing_) return;
    // Correcting the minus sets the box's text and so calls this method again; the guard makes the
    // inner call return, and the outer one adds up the corrected text.
    changing_ = true;
    if (box) MoveMinusToFront(box);
    auto v = [&](int row, bool pp) { return BoxValue(pp ? Rows[static_cast<std::size_t>(row)].pp : Rows[static_cast<std::size_t>(row)].npp); };
    for (bool pp : {true, false}) {
      const Extended income = BoxValue(pp ? FromPrevious[0].pp : FromPrevious[0].npp);
      const Extended expenses = BoxValue(pp ? FromPrevious[1].pp : FromPrevious[1].npp);
      const Extended net = income - expenses - (v(0, pp) + v(1, pp) + v(2, pp) + v(3, pp) + v(4, pp)) + v(5, pp) +
                           v(6, pp) + v(7, pp) + v(8, pp);
      ShowWhole(pp ? Net.pp : Net.npp, net);
    }
    changing_ = false;
  }
  std::vector<TPairRow> FromPrevious;
  std::vector<TPairRow> Rows;
  TPairRow Net;

 private:
  bool loading_ = true;
  bool changing_ = false;
};

}  // namespace businessincome_cpp

void RegisterBusinessIncomeScreens() {
  using namespace businessincome_cpp;
  RegisterBusinessScreen<TQ11_01>("TQ11_01");
  RegisterBusinessScreen<TQ11_01a>("TQ11_01a");
  RegisterBusinessScreen<TQ11_02>("TQ11_02");
  RegisterBusinessScreen<TQ11_03>("TQ11_03");
  RegisterBusinessScreen<TQ11_03a>("TQ11_03a");
  RegisterBusinessScreen<TQ11_04>("TQ11_04");
  RegisterBusinessScreen<TQ11_05>("TQ11_05");
  RegisterBusinessScreen<TQ11_06>("TQ11_06");
}

}  // namespace ovix::shell
