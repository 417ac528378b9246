// The screens between the interview and lodgment: the tax estimate (8101) and the tax
// offsets behind it (8102), the errors list (8201), the review and lodge list of
// warnings (8202) and the checklist (8203). The interview window decides whether the two
// lists appear at all (section 82 runs the checks); the lists only show the check
// message list and take the user to the screen of the chosen message.
#include <QApplication>
#include <QListWidget>
#include <QHash>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <memory>
#include <optional>

#include "checking/CheckMessages.h"
#include "checking/EstimateTexts.h"
#include "lodgment/LodgeReturn.h"
#include "platform/qt/QtText.h"
#include "shell/ChildForm.h"
#include "shell/ChosenEntry.h"
#include "shell/FrameWnd.h"
#include "shell/InterviewServices.h"
#include "shell/KernelHooks.h"
#include "shell/ScreenCatalogue.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"

namespace ovix::shell {

namespace reviewscreens_cpp {

// ---- The tax estimate (8101) ----

constexpr const char* kEstimateLines[] = {
    "<S11;L0;AL;Y0;X0;T1>Taxable Income<AR;X450;C2;V695><.>",
    "<S9;AL;y25;X0;C1;T1>Tax Calculation<.>",
    "<AL;y20;X10;C1>Tax on Taxable Income<AR;X490;C2;V661>",
    "<AL;y15;X10;C1>Medicare Levy<AR;X490;C2;V662>",
    "<AL;y15;X10;C1>Medicare Levy Surcharge<AR;X490;C2;V666>",
    "<AL;y15;X10;C1>Financial Supplement repayment<AR;X490;C2;V663>",
    "<AL;y15;X10;C1>HELP repayment<AR;X490;C2;V1402>",
    "<AR;y20;X420;C1;T1>Sub-Total: Gross Tax Payable<AR;X525;C2;V664><.>",
    "<AL;y20;X10;C1>Tax withheld\x96salary and wages type income<AR;X490;C2;V665>",
    "<AL;y15;X10;C1>Tax withheld\x96voluntary agreement<AR;X490;C2;V668>",
    "<AL;y15;X10;C1>Tax withheld\x96where ABN not quoted<AR;X490;C2;V672>",
    "<AL;y15;X10;C1>Tax withheld\x96labour hire or other specified payments<AR;X490;C2;V677>",
    "<AL;y15;X10;C1>Tax withheld\x96where TFN not quoted<AR;X490;C2;V667>",
    "<AL;y15;X10;C1>Franking credits<AR;X490;C2;V685>",
    "<AL;y15;X10;C1>Australian franking credits from a New Zealand company<AR;X477;C2;V2006>",
    "<AL;y15;X10;C1>Foreign resident withholding credits<AR;X490;C2;V1562>",
    "<AL;y15;X10;C1>Share of credit for tax paid by trustee - non-resident beneficiary<AR;X490;C2;V669>",
    "<AL;y15;X10;C1>Tax Offsets used <G8102>(<C12;T4>Tax Offsets Available<.><T0> <C2;V692><C1>)<.><AR;X490;C2;V670>",
    "<AL;y15;X10;C1>Early payment interest credit<AR;X490;C2;V673>",
    "<AR;y20;X420;C1;T1>Sub-Total: Total tax offsets & credits subtracted<AR;X525;C2;V671><.>",
    "<S11;AL;y25;X0;C1;T1;V699> for <@LastYear>-<@TaxYear><AR;X550;C2;V675>",
};

// One paragraph, broken into rows to fit the note.
constexpr const char* kEstimateNote[] = {
    "<T1>This calculation is an estimate only, and may not match the assessment issued by the Fiscora.<.> Please "
    "refer to the following link - <C12;J1064>circumstances in which this estimate is not intended to apply.<.>",
};

// ---- The tax offsets (8102) ----

struct OffsetLine {
  const char* label;
  int field;
};
constexpr OffsetLine kOffsetLines[] = {
    {"Spouse / child-housekeeper / housekeeper", 676},
    {"Senior Australian", 684},
    {"Superannuation", 681},
    {"Private health insurance", 674},
    {"Zone or overseas forces", 689},
    {"Medical expenses", 680},
    {"Parent / parent in law / invalid relative", 678},
    {"Mature Age Worker", 2055},
    {"Entrepreneurs", 2115},
    {"Landcare and water facility", 694},
    {"Land transport facilities or infrastructure borrowings interest", 682},
    {"Joint Petroleum Development Area", 1403},
    {"Beneficiary or pensioner", 683},
    {"Life insurance bonuses from item 21", 686},
    {"Lump Sum payments and Eligible Termination Payments", 688},
    {"Foreign tax credits used (Available <V440>)", 691},
    {"Low income", 679},
    {"Share of credit for tax paid by trustee - legal disability", 1401},
    {"Baby bonus claim", 693},
    {"30% Child care tax rebate (Unused rebate available for transfer $<V2098>)", 2073},
};

std::vector<std::string> OffsetText() {
  std::vector<std::string> lines = {"<L0;AL;Y0;X0;T1>Tax Offsets included in tax calculation are as follows:<.>", ";"};
  for (const auto& o : kOffsetLines)
    lines.push_back(std::string("<AL;y15;X20>") + o.label + "<AR;C2;X530;V" + std::to_string(o.field) + "><C1>");
  lines.push_back("<AL;y15;X20;T1>Total available tax offsets<AR;X530;V692><.><C1>");
  lines.push_back(";");
  // One paragraph, broken into rows to fit the label.
  lines.push_back(
      "<S9><AL;y25;X10;T1>NOTE: Tax Offsets cannot be used to generate a refund, with the exception of the Private health "
      "insurance tax offset and Baby bonus claim. The amount of tax offsets actually used may differ from the amount of "
      "tax offsets available because of this rule.<.>");
  lines.push_back(";");
  return lines;
}

// ---- The errors list (8201) and the review and lodge list (8202) ----

constexpr const char* kErrorsText[] = {
    "<T1>Ovix has found the following errors:<.> ",
    "<y5>If you want to know more about the error or how to correct it, highlight it and click on the <T1>More<.> button. ",
    "<y5>To correct an error, either double-click on the error <T1>or<.> highlight the error and then click on the <T1>Next<.>",
    "button. Ovix will go to the first screen of the relevant item in the interview. You may need to adjust ",
    "the information entered to correct the error. After you have fixed the error click on <T1>Lodgment<.> in the ",
    "Navigator to return to this screen.",
    "<y5>Continue until you have fixed all of the errors.",
    "You cannot lodge electronically until you have fixed all errors.",
};

// In screen-reader mode: no trailing blanks, and the way back is the Prev button.
constexpr const char* kErrorsReaderText[] = {
    "<T1>Ovix has found the following errors:<.>",
    "<y5>If you want to know more about the error or how to correct it, highlight it and click on the <T1>More<.> button.",
    "<y5>To correct an error, either double-click on the error <T1>or<.> highlight the error and then click on the <T1>Next<.>",
    "button. Ovix will go to the first screen of the relevant item in the interview. You may need to adjust",
    "the information entered to correct the error. After you have fixed the error use the Prev button to return",
    "to this screen.",
    "<y5>Continue until you have fixed all of the errors.",
    "You cannot lodge electronically until you have fixed all errors.",
};

constexpr const char* kReviewText[] = {
    "<T1>You are now ready to lodge, but you may like to review the following items",
    "before you lodge.<.>",
    "<y5>If you want to know more about the item highlight it and click on the <T1>More<.> button. ",
    "<y5>To review an item, either double-click on the item <T1>or<.> highlight the item and then click on the <T1>Next<.>",
    "button. Ovix will go to the first screen of the relevant item in the interview. You may wish to adjust ",
    "the information. After you have reviewed the item click on <T1>Lodgment<.> in the Navigator to return to ",
    "this screen.",
    "<y5>Continue until you have reviewed all of the items. ",
    "<y5>Click on <T1>Yes<.> to lodge when your review is complete.",
    "",
};

// The lines that speak of lodging, once the return is lodged: the first two and the
// last but one. Lodging it again is for Fiscora to ask.
constexpr const char* kReviewLodgedOpening[] = {
    "<T1>This return has been lodged. You may like to review the following items, but",
    "lodge it again only if the Fiscora asks you to.<.>",
};
constexpr const char* kReviewLodgedYesLine =
    "<y5>Click on <T1>Yes<.> to go on only if the Fiscora has asked you to lodge this return again.";

// ---- The checklist (8203) ----

constexpr const char* kChecklistText[] = {
    "<s1><T1>Please review your tax return and baby bonus claim (if you completed a baby bonus claim)",
    "before making the declaration.<.>",
    "",
    "<T1>1. Examine your tax return<.>",
    "You can review the details of your return by clicking on <T1>View Tax Return<.> button in the tool bar",
    "above. The button will change to <T1>Return to Interview<.> to enable you to come back to this screen.",
    "Alternatively, you can review the details of your return by clicking on Printing in the navigator on",
    "the left. Select the 'Tax return pages' checkbox (and any other relevant items) and click on the",
    "<T1>Preview or Print<.> button.",
    "",
    "<T1>2. Examine your baby bonus claim details (if you completed a baby bonus claim).<.>",
    "You can review the details of your claim by clicking on <T1>Printing<.> in the navigator on the left.",
    "Select the 'Baby bonus claim' checkbox and click on the <T1>Preview or Print<.> button.",
    "",
    "<T1>3. Keep a copy for your records<.>",
    "For record keeping purposes, you should keep a copy of your tax return and baby bonus claim",
    "(if you completed a baby bonus claim). You can choose to keep a paper copy of your records.",
    "To print, click on <T1>Printing<.> in the navigator on the left. Select the relevant checkboxes and click",
    "on the <T1>Preview or Print<.> button. Alternatively, you can choose to keep your records electronically.",
    "You must keep your Ovix <@TaxYear> file and the Ovix software so you can open your file in the future.",
    "",
    "<T1>4. Check the estimate of your tax refund or liability.<.>",
    "Click on <T1>Tax estimate<.> in the navigator on the left to review the estimate of your tax refund or",
    "liability. Ovix provides an estimate only and it may not match the assessment issued by the",
    "Fiscora. ",
    "",
    "<T1>Click on Next to lodge when your review is complete.<.>",
};
// The last line once the return is lodged: lodging it again is for Fiscora to ask.
constexpr const char* kChecklistLodgedLine =
    "<T1>This return has been lodged. Click on Next only if Fiscora has asked you to lodge it again.<.>";

template <std::size_t N>
std::vector<std::string> Lines(const char* const (&lines)[N]) {
  return {std::begin(lines), std::end(lines)};
}

// The review list's label, in the words that fit the return: lodged or still to lodge.
std::vector<std::string> ReviewLines() {
  std::vector<std::string> lines = Lines(kReviewText);
  if (ReturnIsLodged()) {
    lines[0] = kReviewLodgedOpening[0];
    lines[1] = kReviewLodgedOpening[1];
    lines[8] = kReviewLodgedYesLine;
  }
  return lines;
}

// The five screens show Next, Prev and Close.
class TReviewScreen : public TChildForm {
 public:
  TReviewScreen(QWidget* owner, const char* caption, int help) : TChildForm(owner) {
    Caption = caption;
    HelpContext = help;
    ShowNextButton = ShowPrevButton = ShowCloseButton = true;
  }
};

// The estimate screens' caption names the income year.
std::string EstimateCaption() { return "Tax Estimate for year ended 30 June " + TextVariable("@TaxYear"); }

// The two estimate screens: the figures (TextLbl1, its field tags given by `tagText`) and
// the attention note under them; Next moves by `nextStep` sub-screens.
class TEstimateScreen : public TReviewScreen {
 public:
  TEstimateScreen(QWidget* owner, const std::vector<std::string>& lines, std::string (*tagText)(int), int nextStep)
      : TReviewScreen(owner, "Tax Estimate for the year ended 30 June 200x", 114), nextStep_(nextStep) {
    // The page scrolls where the figures and the note need more room than the screen has.
    QScrollArea* area = AddScrolledArea(this, "EstimateScrollBox", QRect(0, 0, DesignWidth, DesignHeight));
    auto* page = new QWidget;
    TScreenBuilder b(this, page);
    TextLbl1 = b.text(lines, DesignWidth - 40);
    TextLbl1->setObjectName("TextLbl1");
    TextLbl1->OnScreenTag = [tagText](TTextLbl*, int field, std::string& tag) { tag = tagText(field); };
    b.gap(12);
    TextLbl2 = b.note(tlkAttention, Lines(kEstimateNote), DesignWidth - 40);
    TextLbl2->setObjectName("TextLbl2");
    page->resize(DesignWidth - 20, b.y());
    area->setWidget(page);
  }
  void FormShow() override {
    Caption = EstimateCaption();
    AnswerHandler = [step = nextStep_](QObject*) { InterviewSubScreen += step; };
  }
  TTextLbl* TextLbl1 = nullptr;
  TTextLbl* TextLbl2 = nullptr;

 private:
  int nextStep_;
};

// The estimate is worked out afresh each time the screen is made; Next goes past the tax
// offsets screen to the print screen.
class TAssessScr1 : public TEstimateScreen {
 public:
  explicit TAssessScr1(QWidget* owner) : TEstimateScreen(owner, Worked(), EstimateTagText, 2) {
    TextLbl1->OnScreenClick = [](TTextLbl*, int screen) { GotoScreenId(screen); };
    TextLbl1->OnCheckTag = [](TTextLbl*, int field, bool& pass) { pass = !FieldTextEmpty(field); };
    TextLbl1->Relayout();
  }

 private:
  static std::vector<std::string> Worked() {
    Services().recalculateDerivedFields();
    Services().runTaxEstimate();
    return Lines(kEstimateLines);
  }
};

// The offsets behind the estimate; Next returns to it.
class TAssessScr2 : public TEstimateScreen {
 public:
  explicit TAssessScr2(QWidget* owner) : TEstimateScreen(owner, OffsetText(), OffsetTagText, -1) { TextLbl1->Relayout(); }
};

// The picture before every line of a list: an error or a point to review (drawn once and
// kept in the pixmap cache).
QPixmap LineIcon(bool error) {
  const QString key = error ? QStringLiteral("ovix/list-line/error") : QStringLiteral("ovix/list-line/review");
  QPixmap icon;
  if (QPixmapCache::find(key, &icon)) return icon;
  icon = QPixmap(15, 15);
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(error ? QColor(200, 30, 30) : QColor(230, 160, 0));
  p.drawEllipse(QRectF(0.5, 0.5, 14, 14));
  p.setPen(QPen(Qt::white, 2));
  if (error) {
    p.drawLine(QPointF(4.5, 4.5), QPointF(10.5, 10.5));
    p.drawLine(QPointF(10.5, 4.5), QPointF(4.5, 10.5));
  } else {
    p.drawLine(QPointF(7.5, 3.5), QPointF(7.5, 8.5));
    p.drawPoint(QPointF(7.5, 11.5));
  }
  p.end();
  QPixmapCache::insert(key, icon);
  return icon;
}

// The heights of message texts wrapped to one width in one font. The lists are made anew
// each time their screen shows, mostly with the same messages: a text is measured once
// for each font, font resolution and width, and the tables outlive the lists.
class WrappedHeights {
 public:
  using Table = QHash<QString, int>;
  static std::shared_ptr<Table> For(const QFont& font, qreal dpi, int width) {
    static QHash<QString, std::shared_ptr<Table>> tables;
    const QString key = font.key() + QStringLiteral("|%1|%2").arg(dpi).arg(width);
    std::shared_ptr<Table>& table = tables[key];
    if (!table) {
      // A list whose width keeps changing leaves tables it no longer uses: a few are kept.
      if (tables.size() > kMaxTables) {
        tables.clear();
        return tables[key] = std::make_shared<Table>();
      }
      table = std::make_shared<Table>();
    }
    return table;
  }

 private:
  static constexpr qsizetype kMaxTables = 16;
};

// Lines as tall as their wrapped text, the picture 3 pixels in and the text 20 pixels
// in; "&&" of a rule message shows as "&".
class MessageLineDelegate : public QStyledItemDelegate {
 public:
  MessageLineDelegate(QListWidget* list, QPixmap icon) : QStyledItemDelegate(list), list_(list), icon_(std::move(icon)) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const int width = std::max(list_->viewport()->width() - 20, 40);
    // The list lays its lines out more than once as it is shown: the table of heights is
    // looked up again only when the width or the font changes.
    if (!heights_ || width != measuredWidth_ || !measuredWith_ || *measuredWith_ != option.fontMetrics) {
      measuredWidth_ = width;
      measuredWith_ = option.fontMetrics;
      heights_ = WrappedHeights::For(option.font, option.fontMetrics.fontDpi(), width);
    }
    const QString text = index.data(Qt::DisplayRole).toString();
    auto at = heights_->constFind(text);
    if (at == heights_->cend()) {
      at = heights_->insert(text,
                            option.fontMetrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text).height());
    }
    return {width + 20, std::max(*at, 15) + 2};
  }
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const bool selected = option.state & QStyle::State_Selected;
    p->fillRect(option.rect, selected ? option.palette.highlight() : option.palette.base());
    p->drawPixmap(option.rect.left() + 3, option.rect.top() + 1, icon_);
    p->setPen(selected ? option.palette.highlightedText().color() : option.palette.text().color());
    // Drawn in the pen's colour as the painter's own drawText would, through the style,
    // which may keep the text's picture.
    list_->style()->drawItemText(p, option.rect.adjusted(20, 1, 0, 0), Qt::TextWordWrap | Qt::TextShowMnemonic,
                                 option.palette, true, index.data(Qt::DisplayRole).toString(), QPalette::NoRole);
  }

 private:
  QListWidget* list_;
  QPixmap icon_;
  mutable int measuredWidth_ = -1;
  mutable std::optional<QFontMetrics> measuredWith_;
  mutable std::shared_ptr<WrappedHeights::Table> heights_;
};

// The two list screens: the check message list, one message a line; choosing a line and
// Next (or a double-click) goes to the screen of its message.
class TMessageListScreen : public TChildForm {
 public:
  TMessageListScreen(QWidget* owner, const char* caption, std::vector<std::string> instructions, bool errors)
      : TChildForm(owner) {
    Caption = caption;
    ShowNextButton = ShowPrevButton = ShowCloseButton = true;
    TScreenBuilder b(this);
    TextLbl1 = b.text(instructions);
    TextLbl1->setObjectName("TextLbl1");
    b.gap(6);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setWordWrap(true);
    ListBox1->setUniformItemSizes(false);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->setItemDelegate(new MessageLineDelegate(ListBox1, LineIcon(errors)));
    const int top = TextLbl1->geometry().bottom() + 10;
    ListBox1->setGeometry(10, top, 600, std::max(DesignHeight - top - 10, 80));
    // The chosen message is the list's selection, its current line only while the keys are in
    // the list (the screen reader's mode opens the screen on its instructions).
    CurrentEntryFollowsKeyboard(ListBox1);
    QObject::connect(ListBox1, &QListWidget::itemSelectionChanged, ListBox1,
                     [this] { ListBox1Change(ChosenEntry(ListBox1).row()); });
    QObject::connect(ListBox1, &QListWidget::itemDoubleClicked, ListBox1, [this](QListWidgetItem*) { ListBox1DblClick(); });
    // Enter and the space bar act as a double-click.
    OpenChosenEntryByKey(ListBox1, [this](const QModelIndex&) { ListBox1DblClick(); });
  }

  // The lines of the check message list.
  void CopyMessages() {
    ListBox1->clear();
    for (const auto& m : ValidationMessages) ListBox1->addItem(platform::qt::ToQt(m));
  }
  void SelectFirst() {
    if (ListBox1->count() > 0) {
      ChooseEntry(ListBox1, ListBox1->model()->index(0, 0));
      ListBox1Change(0);
    }
  }
  // The help of the chosen message is what More and F1 show: its context, about the screen
  // where it can be fixed.
  void ListBox1Change(int row) {
    if (row >= 0 && row < static_cast<int>(ValidationMessages.size()) && row < MaxValidationMessages) {
      HelpContext = ValidationHelpContexts[static_cast<std::size_t>(row)];
      HelpScreenId = ValidationScreenIds[static_cast<std::size_t>(row)];
    }
  }
  void ListBox1DblClick() {
    if (AnswerHandler) {
      TAnswerHandler handler = AnswerHandler;
      handler(FrameWnd ? FrameWnd->BtnNext : nullptr);
    }
    PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
  }
  // Goes to the screen of the chosen line; false when no line is chosen.
  bool JumpToChosenLine() {
    const int row = ChosenEntry(ListBox1).row();
    if (row < 0 || row >= static_cast<int>(ValidationMessages.size()) || row >= MaxValidationMessages) return false;
    const int screen = ValidationScreenIds[static_cast<std::size_t>(row)];
    InterviewSection = screen / 100;
    InterviewSubScreen = screen % 100;
    // A line about a worksheet row: the screen of its group opens that row.
    const TCheckedRow about = ValidationRows[static_cast<std::size_t>(row)];
    TFrameWnd::ComeBackToWorksheet(about.kind, about.row);
    // The screen opens on the control of what the line is about.
    TFrameWnd::FocusFieldsOnShow(ValidationFields[static_cast<std::size_t>(row)]);
    return true;
  }

  TTextLbl* TextLbl1 = nullptr;
  QListWidget* ListBox1 = nullptr;
};

class TValidScr : public TMessageListScreen {
 public:
  explicit TValidScr(QWidget* owner) : TMessageListScreen(owner, "Errors", Lines(kErrorsText), true) {}
  void FormShow() override {
    AnswerHandler = [this](QObject*) {
      if (!JumpToChosenLine()) InterviewSubScreen += 1;
      if (!ValidationMessages.empty()) ClearValidationMessages();
    };
    CopyMessages();
    SelectFirst();
    if (ScreenReaderMode()) TextLbl1->SetText(Lines(kErrorsReaderText));
  }
};

class TAuditScr : public TMessageListScreen {
 public:
  explicit TAuditScr(QWidget* owner) : TMessageListScreen(owner, "Review and Lodge", ReviewLines(), false) {
    CopyMessages();
  }
  void FormShow() override {
    if (FrameWnd) FrameWnd->BtnYes->show();
    AnswerHandler = [this](QObject* sender) {
      if (FrameWnd && sender == FrameWnd->BtnYes) {
        // On to the checklist.
        InterviewSubScreen += 1;
        PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
      } else {
        JumpToChosenLine();
      }
      if (!ValidationMessages.empty()) ClearValidationMessages();
    };
    SelectFirst();
  }
};

class TCheckList : public TReviewScreen {
 public:
  explicit TCheckList(QWidget* owner) : TReviewScreen(owner, "Checklist", 318) {
    // The list is longer than the screen is high: it scrolls.
    QScrollArea* area = AddScrolledArea(this, "ChecklistScrollBox", QRect(0, 0, DesignWidth, DesignHeight));
    auto* page = new QWidget;
    TScreenBuilder b(this, page);
    std::vector<std::string> lines = Lines(kChecklistText);
    if (ReturnIsLodged()) lines.back() = kChecklistLodgedLine;
    InformationTextLbl = b.text(lines, DesignWidth - 40);
    InformationTextLbl->setObjectName("InformationTextLbl");
    page->resize(DesignWidth - 20, b.y());
    area->setWidget(page);
  }
  // No answer of its own: Next goes on to the declaration.
  void FormShow() override {
    InformationTextLbl->SetCurrentSection(1);
    if (FrameWnd) FrameWnd->BtnIntHelp->hide();
  }
  TTextLbl* InformationTextLbl = nullptr;
};

}  // namespace reviewscreens_cpp

void RegisterReviewScreens() {
  using namespace reviewscreens_cpp;
  RegisterScreenClass("TAssessScr1", [](QWidget* o) { return CreateScreen<TAssessScr1>(o, "TAssessScr1"); });
  RegisterScreenClass("TAssessScr2", [](QWidget* o) { return CreateScreen<TAssessScr2>(o, "TAssessScr2"); });
  RegisterScreenClass("TValidScr", [](QWidget* o) { return CreateScreen<TValidScr>(o, "TValidScr"); });
  RegisterScreenClass("TAuditScr", [](QWidget* o) { return CreateScreen<TAuditScr>(o, "TAuditScr"); });
  RegisterScreenClass("TCheckList", [](QWidget* o) { return CreateScreen<TCheckList>(o, "TCheckList"); });
}

}  // namespace ovix::shell
