// The schedule of additional information for item D9: the long form with which a
// taxpayer who does not know the deductible amount of the undeducted purchase price of an
// Australian pension or annuity asks Fiscora to work it out. Its answers are the one row
// (row key 0) of worksheet 1486; the screen's controls are made from the table of
// questions below, panel by panel, in a scrolled question area.
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextDocument>
#include <algorithm>
#include <map>
#include <memory>
#include <span>

#include "checking/TextChecks.h"
#include "platform/qt/QtText.h"
#include "screens/deductions/CaptionsInView.h"
#include "screens/deductions/DeductionScreens.h"
#include "screens/deductions/DepreciationScreens.h"
#include "shell/ControlBinding.h"
#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "shell/TaxEdit.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "shell/YesNoFrame.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/PrintLists.h"
#include "store/Identifiers.h"
#include "store/Worksheets.h"

namespace ovix::shell {

namespace uppschedule_cpp {

// The No answer of TQ31_00 in UndeductedPurchasePrice.cpp deletes row 0 of this same worksheet, so
// the number and the row key must stay alike in both places.
constexpr int kWorksheet = 1486;
constexpr const char* kRowName = "Additional Info Schedule Name";
constexpr const char* kTextChars = "a..z,A..Z,0..9, ,\",!,@,$,%,&,*,(,),-,=,[,],;,:,',,,.,?,/";
constexpr const char* kAmountChars = "0..9,,,.";
constexpr const char* kDateChars = "0..9,/";

// Yes/No pairs, memos and combos have their own widgets; the other seven kinds become a TTaxEdit.
// A new kind has to be taken into account in PanelHeight, MakeControl, BoxType, ConfigureEdit and
// SaveEmpty, or its layout, limits or saved empty value will not match.
enum TUppKind { ukYesNo, ukText, ukAmount, ukDate, ukMemo, ukCombo, ukPercent, ukPortion, ukTfn, ukPhone };

// One control of the form as data. Panels and Dependents keep pointers to these entries, so they
// must live as long as the program, as the constexpr arrays below do.
struct TUppControl {
  int field;
  TUppKind kind;
  const char* caption;
  int dependsOn = 0;       // the yes/no question whose Yes enables the control
  bool optional = false;   // may stay empty
  const char* name = "";   // the control's object name, where it has one of its own
  int maxLength = 0;       // phone boxes
};

// The controls are made from top to bottom in the order of the span. LeaveCheck looks at the first
// one to choose its message, so a Yes/No question belongs before the boxes it governs.
struct TUppPanel {
  const char* question;  // marked-up text above the panel's controls
  std::span<const TUppControl> controls;
  bool checkedLast = false;  // checked after the declaration (questions 11 and 15)
};

// This must stay the first panel: FormShow and ClearFormButtonClick make part 0 and then look
// these two fields up with Edits.at, which throws if they are not there.
constexpr TUppControl kPhone[] = {{28, ukPhone, "Area code:", 0, false, "edAreaCode", 4},
                                  {29, ukPhone, "Phone number:", 0, false, "edPhone", 15}};
constexpr TUppControl kQ7[] = {{711, ukDate, "Date commenced (dd/mm/yyyy):"}};
constexpr TUppControl kQ6[] = {{712, ukText, "Name of fund or company:"}};
// The three amounts name field 713 in dependsOn, so they open on its Yes and are closed and
// emptied on anything else. An optional amount may stay empty even while open.
constexpr TUppControl kQ8[] = {{713, ukYesNo, "Receiving a superannuation pension?", 0, false, "A08_YesNoFrame"},
                               {714, ukAmount, "Amount contributed after 30 June 1983:", 713},
                               {715, ukAmount, "Part not claimed as a deduction:", 713},
                               {716, ukAmount, "CGT exempt amounts rolled over (optional):", 713, true}};
constexpr TUppControl kQ9[] = {{717, ukYesNo, "Untaxed contributions or before 1 July 1994?", 0, false, "A09_YesNoFrame"},
                               {718, ukAmount, "Contributions before 1 July 1983:", 717},
                               {719, ukAmount, "Part not deducted (optional):", 717, true}};
constexpr TUppControl kQ10[] = {{720, ukYesNo, "Bought with ETPs?", 0, false, "A10_YesNoFrame"},
                                {721, ukAmount, "CGT exempt component:", 720},
                                {722, ukAmount, "Undeducted contributions:", 720},
                                {723, ukAmount, "Concessional component:", 720},
                                {724, ukAmount, "Pre July 1983 component:", 720},
                                {725, ukAmount, "Post June 1983 untaxed element:", 720},
                                {726, ukAmount, "Post June 1983 taxed element:", 720},
                                {727, ukAmount, "Post June 1994 invalidity component:", 720}};
// The panel of this question is shown in its place on the form, but LeaveCheck takes it after the
// panels that are not marked checkedLast.
constexpr TUppControl kQ11[] = {{1122, ukYesNo, "Bought by rolling over another one?", 0, false, "PBRO_YesNoFrame"},
                                {728, ukDate, "When the previous one commenced:", 1122}};
constexpr TUppControl kQ12[] = {{729, ukYesNo, "Annuity bought with money not from an ETP?", 0, false, "A11_YesNoFrame"},
                                {730, ukAmount, "How much was paid:", 729}};
constexpr TUppControl kQ13[] = {{731, ukYesNo, "Is the period fixed?", 0, false, "A12_YesNoFrame"},
                                {732, ukText, "How long:", 731},
                                {733, ukMemo, "Conditions of payment (optional):", 731, true, "A12b_Memo"}};
constexpr TUppControl kQ14[] = {{734, ukYesNo, "Reversionary superannuation pension?", 0, false, "A13_YesNoFrame"},
                                {735, ukText, "Name of the person who will receive it:", 734},
                                {736, ukDate, "Their date of birth:", 734},
                                {737, ukCombo, "Their gender:", 734, false, "A13c_ComboBox"},
                                {738, ukText, "Their relationship to you:", 734}};
constexpr TUppControl kQ15[] = {{739, ukYesNo, "Received after the death of another person?", 0, false, "RFDOA_YesNoFrame"},
                                {740, ukText, "Their name:", 739},
                                {741, ukDate, "Their date of birth:", 739},
                                {742, ukDate, "Their date of death:", 739},
                                {743, ukDate, "Date they first received it:", 739},
                                {744, ukTfn, "Their TFN, if known (optional):", 739, true},
                                {745, ukText, "Their relationship to you:", 739}};
constexpr TUppControl kQ16[] = {{746, ukYesNo, "Someone else entitled to a share?", 0, false, "A14_YesNoFrame"},
                                {747, ukPercent, "Their percentage:", 746}};
constexpr TUppControl kQ17[] = {{748, ukYesNo, "Lump sum payable when it stops?", 0, false, "A15_YesNoFrame"},
                                {749, ukAmount, "How much:", 748}};
constexpr TUppControl kQ18[] = {{1100, ukYesNo, "Eligible for the pension tax offset?", 0, false, "A16_YesNoFrame"},
                                {1101, ukPortion, "What portion (0.0001 to 1):", 1100}};
constexpr TUppControl kQ19[] = {{1102, ukYesNo, "Should Fiscora calculate the offset?", 0, false, "A17_YesNoFrame"}};
constexpr TUppControl kQ20[] = {{1103, ukYesNo, "Subject to an audit on these issues?", 0, false, "A18_YesNoFrame"},
                                {1104, ukText, "Reference numbers:", 1103},
                                {1105, ukText, "Names of the tax officers:", 1103}};
constexpr TUppControl kQ21[] = {{1106, ukYesNo, "Sought a ruling on this before?", 0, false, "A19_YesNoFrame"},
                                {1107, ukText, "Reference numbers:", 1106},
                                {1108, ukText, "Dates of the rulings:", 1106}};
constexpr TUppControl kQ22[] = {{1109, ukMemo, "Income years:", 0, false, "A20_Memo"}};
// The one question with two levels: 1110 opens 1111 and 1112, and 1112 in turn opens 1113 to 1115.
// Without a Yes at 1110 all five are closed.
constexpr TUppControl kQ23[] = {{1110, ukYesNo, "Amend the assessments?", 0, false, "A21_YesNoFrame"},
                                {1111, ukText, "Which income years:", 1110},
                                {1112, ukYesNo, "Did the return include a deduction for it?", 1110, false, "A21b_YesNoFrame"},
                                {1113, ukAmount, "How much:", 1112},
                                {1114, ukMemo, "How it was worked out (optional):", 1112, true, "A21d_Memo"},
                                {1115, ukMemo, "Other circumstances (optional):", 1112, true, "A21e_Memo"}};

// The form, panel by panel as it is shown; questions 11 and 15 are checked after the
// declaration, as they come after it in the form's order of controls.
const TUppPanel kPanels[] = {
    {"<T1>5.<.>  Your daytime phone number", kPhone},
    {"<T1>7.<.>  The date your pension or annuity commenced", kQ7},
    {"<T1>6.<.>  The name of the fund or company paying your pension or annuity", kQ6},
    {"<T1>8.<.>  Are you receiving a superannuation pension? If so, the amount contributed after 30 June 1983, the part of it you did not claim as a deduction, and any CGT exempt amounts rolled over.",
     kQ8},
    {"<T1>9.<.>  Does your pension have untaxed contributions, or did it commence before 1 July 1994? If so, the contributions made before 1 July 1983 and the part of them you did not deduct.",
     kQ9},
    {"<T1>10.<.>  Was your pension or annuity bought with eligible termination payments? If so, the components rolled over.",
     kQ10},
    {"<T1>11.<.>  Was it bought solely by rolling over a previous pension or annuity? If so, when the previous one commenced.",
     kQ11, true},
    {"<T1>12.<.>  Was your annuity bought with money that did not come from an ETP? If so, how much was paid.",
     kQ12},
    {"<T1>13.<.>  Is the period of your pension or annuity fixed? If so, how long, and the conditions of payment.",
     kQ13},
    {"<T1>14.<.>  Is it a reversionary superannuation pension? If so, the person who will receive it.", kQ14},
    {"<T1>15.<.>  Did you receive it following the death of your partner or another person? If so, their details.",
     kQ15, true},
    {"<T1>16.<.>  Is someone else entitled to a share of it? If so, the percentage they are entitled to.", kQ16},
    {"<T1>17.<.>  Is an agreed lump sum (residual capital value) payable when it stops? If so, how much.", kQ17},
    {"<T1>18.<.>  Are you eligible for a superannuation pension tax offset? If so, what portion.", kQ18},
    {"<T1>19.<.>  Do you want Fiscora to calculate your superannuation pension tax offset?", kQ19},
    {"<T1>20.<.>  Are you subject to an audit on these issues? If so, the reference numbers and the names of the tax officers.",
     kQ20},
    {"<T1>21.<.>  Have you previously sought an oral or written ruling on these issues? If so, the reference numbers and the dates of the rulings.",
     kQ21},
    {"<T1>22.<.>  Which income years should the ruling cover?", kQ22},
    {"<T1>23.<.>  Do you want the assessments for the period amended? If so, which income years, whether your return included a deduction for this issue, how much, how it was worked out and any other circumstances.",
     kQ23},
};

constexpr const char* kDeclaration =
    "I declare that I am applying for my own private ruling and I certify that the information contained in this "
    "schedule is true and correct.";

constexpr int kMemoLength = 300;

// A memo of the form: only the characters of the lodgment file can be typed, and no line
// breaks; at most 300 characters.
class TUppMemo : public QPlainTextEdit {
 public:
  explicit TUppMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    // The length is held here rather than in keyPressEvent because text can also arrive without a
    // key press, for example by dropping or by setPlainText. Of 305 characters the first 300 stay.
    // Signals are blocked so that setPlainText does not call this again, and the cursor is moved
    // because setPlainText puts it at the start.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
      if (toPlainText().size() <= kMemoLength) return;
      const QSignalBlocker block(this);
      setPlainText(toPlainText().left(kMemoLength));
      moveCursor(QTextCursor::End);
    });
  }
  // Accepts backspace, space, letters, digits and most ASCII punctuation. The gaps between the
  // ranges leave out #, +, <, >, the backslash, ^, _ and the backquote, and everything above z is
  // refused too. Carriage return is not in a range, which is what keeps Enter from breaking the
  // line.
  static bool KeyAccepted(QChar c) {
    const char16_t k = c.unicode();
    return k == 8 || (k >= u' ' && k <= u'"') || (k >= u'$' && k <= u'*') || (k >= u',' && k <= u';') || k == u'=' ||
           (k >= u'?' && k <= u'[') || k == u']' || (k >= u'a' && k <= u'z');
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    const QString typed = e->text();
    // Keys that carry no text, such as the arrows, go straight to the base class, as does
    // backspace; without this the cursor could not be moved by keyboard.
    if (e->key() == Qt::Key_Backspace || typed.isEmpty()) {
      QPlainTextEdit::keyPressEvent(e);
      return;
    }
    // One refused character drops the whole event, so a key press that delivers several characters
    // is taken completely or not at all.
    for (QChar c : typed) {
      if (!KeyAccepted(c)) return;  // swallowed
    }
    QPlainTextEdit::keyPressEvent(e);
  }
};

// The answer of a question's Yes/No pair counts only while the pair can be answered.
bool AnsweredYes(const TYesNoFrame* f) { return f->isEnabled() && f->IsYesChecked(); }

// The constructor only reserves a stretch of the page for each question; MakePanel fills it later,
// when Captions calls for that part. Code that needs a widget must therefore first have its panel
// made, through MakePart, MakeBoundControl or MakeAllBoundControls, and code that saves has to
// allow for panels with no widgets yet.
class TQ31_02 : public TItemScreen {
  // Until made is true, question is null and controls is empty, so loops over the controls simply
  // pass such a panel by. The widgets are children of Content, which owns them; the pointers here
  // do not.
  struct Panel {
    const TUppPanel* def = nullptr;
    int top = 0;  // on the page
    bool made = false;
    TTextLbl* question = nullptr;
    std::vector<std::pair<const TUppControl*, QWidget*>> controls{};
  };

 public:
  explicit TQ31_02(QWidget* owner)
      : TItemScreen(owner, "D9 - UPP - Schedule of Additional Information", 69, false) {
    TScreenBuilder top(this);
    lblVIWarn = top.note(tlkAttention, {"Vision Impaired users may require assistance in completing this screen"});
    lblVIWarn->setObjectName("lblVIWarn");
    lblVIWarn->setVisible(ScreenReaderMode());
    // The hidden warning still has a position and height, so the button is placed below it only in
    // screen reader mode and otherwise at 10, without an empty band.
    top.at(10, ScreenReaderMode() ? lblVIWarn->y() + lblVIWarn->height() + 6 : 10);
    ClearFormButton = new QPushButton("Clear Form");
    ClearFormButton->setObjectName("ClearFormButton");
    ClearFormButton->resize(100, 24);
    top.control(ClearFormButton, 0, bkLabel, 24);
    QObject::connect(ClearFormButton, &QPushButton::clicked, this, [this] { ClearFormButtonClick(); });

    QuestionArea = new QScrollArea(this);
    QuestionArea->setObjectName("QuestionArea");
    PaintScrollBarsFromPictures(QuestionArea);
    const int areaTop = ClearFormButton->y() + ClearFormButton->height() + 6;
    QuestionArea->setGeometry(0, areaTop, DesignWidth, DesignHeight - areaTop);
    // Has no parent until setWidget at the end of the layout gives it to the scroll area, which
    // owns it from then on.
    auto* content = new QWidget;
    content->setObjectName("QuestionContent");
    Content = content;
    // The captions on the left of the controls are made as their rows come into view.
    Captions = std::make_unique<TCaptionsInView>(QuestionArea, content);
    TScreenBuilder b(this, content);
    // The row's name, kept in a box the user does not see.
    NameBox = b.amount(710, "", ntNone, 10);
    NameBox->setObjectName("NameBox");
    NameBox->hide();
    // Takes back the row used by the hidden name box, 24 for the box and 8 of spacing, so that the
    // identity lines start where the box would have stood.
    b.gap(-32);
    Identity = b.text({"<T1>1.<.>  Tax File Number: <V1>", "<T1>2.<.>  Your name: <V2295>",
                       "<T1>3.<.>  Date of birth: <V27>", "<T1>4.<.>  Address: <V583> <V584>"},
                      580);
    // The numbered tags in the text are filled from the fields through this hook, so the label
    // holds no copy of the taxpayer's details in its source text. FormShow asks for a new layout
    // once the address fields have been set.
    Identity->OnScreenTag = [](TTextLbl*, int id, std::string& tag) { tag = FieldAsText(id); };
    // The panels are laid out here and each made when it comes into view (or the focus
    // nears it, or something asks for one of its controls); their question labels keep
    // the names they would have had made in order.
    FirstQuestionLabel = static_cast<int>(TextLabels().size());
    // Parts are added in the order of kPanels, so a part's number is also its index in Panels; the
    // calls to MakePart(i) in this class rely on that.
    for (const TUppPanel& p : kPanels) {
      const int top = b.y();
      // The gap moves the builder past the panel without making a widget. The height must match
      // what MakePanel will later use, or the panel would overlap the next one or leave a hole.
      b.gap(PanelHeight(b, p));
      Panels.push_back({.def = &p, .top = top});
      // The callback keeps the index and not a reference, because push_back may move the elements
      // of Panels while this loop is still adding to it.
      const std::size_t i = Panels.size() - 1;
      Captions->AddPart(top, b.y(), [this, i] { MakePanel(i); });
    }
    // Questions made from now on take their places in the tab order.
    Captions->OrderTabsAfter(ClearFormButton);
    b.gap(6);
    TTextLbl* declaration = b.text({"<T1>Declaration<.>", kDeclaration}, 580);
    // The declaration label takes the number after the last panel's, as if the question labels had
    // all been made before it, whichever of them exist by now.
    declaration->setObjectName(QString("TextLbl%1").arg(FirstQuestionLabel + static_cast<int>(Panels.size())));
    b.at(30, b.y());
    ApplyingforOwnRulingCheckBox = b.check(1121, "I make this declaration", 300);
    ApplyingforOwnRulingCheckBox->setObjectName("ApplyingforOwnRulingCheckBox");
    b.gap(30);
    // A QScrollArea leaves its widget at its own size by default and there is no layout here, so
    // the page is sized by hand to the last control plus 10.
    content->resize(DesignWidth - 24, b.y() + 10);
    QuestionArea->setWidget(content);

    // The schedule's row is opened here: the interview loads it into the controls next.
    // A panel holding an answer is made now, so that the controls not made hold nothing.
    if (FrameWnd) FrameWnd->OpenWorksheet(kWorksheet, 0);
    SetFieldStr(710, kRowName);
    // Taken after the row has its name, so that the name alone does not count as a change when
    // LeaveCheck compares the worksheet on the way back.
    Snapshot = WorksheetDumpText(kWorksheet);
    // At this point constructed_ is still false, so MakePanel stops before loading. The panels
    // made here are emptied by ClearAnswers and get their answers with the rest of the row.
    MakeUnmadeControlsHoldingValues();
    ClearAnswers();
    // The empty form's questions grey their boxes while it is hidden; loading the row and
    // FormShow change only what the answers change.
    RunAllRules();
    FillAddress();
    // From here on a panel is made after the interview's loading may have passed, so MakePanel has
    // to load its bindings itself. Setting this any earlier would make the constructor's panels do
    // that too.
    constructed_ = true;
  }

  void FormShow() override {
    QuestionArea->verticalScrollBar()->setValue(0);
    Captions->MakePart(0);  // the phone boxes
    const bool phoneKnown = IsNotNull(28) && IsNotNull(29);
    // The boxes are locked only when both fields hold a value; with just an area code on record
    // both stay open, so the missing number can be typed.
    for (const TUppControl& c : kPhone) Edits.at(c.field)->setReadOnly(phoneKnown);
    // The pairs may have been given their answers since the constructor ran the rules, so the
    // boxes are opened or closed again to agree with them.
    RunAllRules();
    Identity->Relayout();
    // From section 44 this gives (44 + 1) * 100 + 1 = 4501, the same screen that the D9 table goes
    // on to.
    AnswerHandler = [](QObject*) { SetNextScreen((InterviewSection + 1) * 100 + 1); };
    // LeaveCheck gives its verdict through ScreenValid, so the bool passed to the handler is left
    // as it came.
    LeaveCheckHandler = [this](QObject*, bool&) { LeaveCheck(); };
  }

  // How far down the panel reaches: as far as MakePanel's builder goes.
  static int PanelHeight(TScreenBuilder& b, const TUppPanel& panel) {
    constexpr int spacing = 8;  // below each control the builder places
    // The 6 is the gap MakePanel leaves above the question, and 580 is the width it gives the
    // text. Question 9, with three controls in rows of 24 + 8, takes 6 + 8 + 3 * 32 = 110 plus the
    // height of its text.
    int h = 6 + b.textHeight({panel.question}, 580) + spacing;
    for (const TUppControl& c : panel.controls) {
      if (c.kind == ukMemo) {
        // A memo is taller by its caption, which stands above it as a label of width 540. The
        // other captions share the row of their control and add nothing.
        if (c.caption[0]) h += b.labelHeight(c.caption, 540) + spacing;
        h += 54 + spacing;
      } else {
        h += 24 + spacing;
      }
    }
    return h;
  }

  // Asks the fields and not the widgets, so it works for panels that have not been made. One field
  // with a value is enough.
  static bool PanelHoldsAnswer(const Panel& p) {
    return std::any_of(p.def->controls.begin(), p.def->controls.end(),
                       [](const TUppControl& c) { return IsNotNull(c.field); });
  }

  void MakePanel(std::size_t index) {
    Panel& panel = Panels[index];
    // Bindings and children are counted before anything is made, so that the code further down can
    // deal with just the ones this panel adds.
    const std::size_t firstBinding = Bindings.size();
    const qsizetype firstChild = Content->children().size();
    TScreenBuilder b(this, Content);
    b.at(10, panel.top);
    b.gap(6);
    panel.question = b.text({panel.def->question}, 580);
    panel.question->setObjectName(QString("TextLbl%1").arg(FirstQuestionLabel + static_cast<int>(index)));
    for (const TUppControl& c : panel.def->controls) {
      QWidget* w = MakeControl(b, c);
      panel.controls.push_back({&c, w});
      // Filed under the field of the governing question, which is where DecisionControlChange
      // looks for the controls it has to open or close.
      if (c.dependsOn) Dependents[c.dependsOn].push_back({&c, w});
    }
    panel.made = true;
    if (!constructed_) return;  // the screen is still being built and loads it with the rest
    // Made once shown: its answers from the row as loading would have given them, and its
    // questions' rules.
    if (FrameWnd) FrameWnd->AdoptLateTextLabel(panel.question);
    // New children are appended, so those from firstChild on belong to this panel. A Yes/No frame
    // has widgets inside it, and findChildren does not return the frame itself, hence the two
    // calls.
    const QObjectList& children = Content->children();
    for (qsizetype i = firstChild; i < children.size(); ++i) {
      auto* w = qobject_cast<QWidget*>(children[i]);
      if (!w) continue;
      ExpandTextVariablesOf(w);
      for (QWidget* inner : w->findChildren<QWidget*>()) ExpandTextVariablesOf(inner);
    }
    // Only this panel's bindings are loaded; loading the others again could overwrite answers
    // typed since the screen was opened.
    for (std::size_t i = firstBinding; i < Bindings.size(); ++i) LoadBinding(Bindings[i]);
    // Comes after the loading because the rules read the pairs: run on a pair that is still empty,
    // they would close and empty the boxes under a stored Yes.
    RunRules(panel);
    // Qt does not show a widget that is added to a parent already on view, so these need an
    // explicit show. While Content is hidden they appear together with it.
    if (Content->isVisible()) {
      panel.question->show();
      for (const auto& [c, w] : panel.controls) w->show();
    }
  }

  // Besides making the widget, this enters it in Pairs, Edits or ExitChecks according to its kind.
  // Other methods find controls through these maps, so a control left out would miss its rules,
  // its clearing or its check on exit.
  QWidget* MakeControl(TScreenBuilder& b, const TUppControl& c) {
    // A memo's caption stands above it; the other controls' captions stand on their left,
    // as the builder would place them.
    if (c.kind == ukMemo) {
      b.at(30, b.y());
    } else {
      // The captions are handed to Captions and the builder gets an empty one, so that the text
      // does not appear twice. A pair's caption sits one pixel lower than a box's.
      Captions->Add(QString::fromLatin1(c.caption), QRect(30, b.y() + (c.kind == ukYesNo ? 4 : 3), 300, 18), false);
      b.at(340, b.y());
    }
    QWidget* w = nullptr;
    switch (c.kind) {
      case ukYesNo: {
        TYesNoFrame* f = b.yesNo(c.field, "");
        Pairs[c.field] = f;
        // The field number is captured by value, and the pair is looked up again by it when the
        // answer changes.
        f->SetOnChange([this, field = c.field](QObject*) { DecisionControlChange(field); });
        w = f;
        break;
      }
      case ukMemo: {
        if (c.caption[0]) b.label(c.caption, 540);
        auto* m = new TUppMemo(Content);
        m->resize(540, 54);
        b.control(m, c.field, bkMemo, 54);
        ExitChecks[m] = [this, m] { return MemoExit(m); };
        w = m;
        break;
      }
      case ukCombo: {
        w = b.combo(c.field, "", {"Male", "Female"}, 6, 120);
        break;
      }
      default: {
        // The seven kinds that are typed into a box end up here. They start without a numeric type
        // and ConfigureEdit gives them their limits; free text gets twice the width of the others.
        TTaxEdit* e = b.amount(c.field, "", ntNone, c.kind == ukText ? 240 : 120);
        ConfigureEdit(e, c);
        Edits[c.field] = e;
        w = e;
        break;
      }
    }
    if (c.name[0]) w->setObjectName(c.name);
    return w;
  }

  // The numeric type an amount box of the kind has (ConfigureEdit sets it).
  static TNumericType BoxType(TUppKind kind) {
    switch (kind) {
      case ukAmount:
        return ntCurrencyCnt;
      case ukDate:
        return ntDate;
      case ukPercent:
        return ntDec2;
      case ukPortion:
        return ntDecimals4;
      case ukTfn:
        return ntTFN;
      case ukPhone:
        return ntSpecial;
      default:
        return ntNone;
    }
  }

  static void ConfigureEdit(TTaxEdit* e, const TUppControl& c) {
    // The type is set before the lengths, decimals and ranges, so the values below are the last
    // ones applied. Free text keeps the ntNone it was made with.
    if (BoxType(c.kind) != ntNone) e->SetNumericType(BoxType(c.kind));
    switch (c.kind) {
      case ukText:
        e->SetMaxLength(80);
        e->SetValidChars(kTextChars);
        break;
      case ukAmount:
        e->SetDecimals(2);
        // Eleven characters hold an amount up to 99999999.99, the point included.
        e->SetMaxLength(11);
        e->SetValidChars(kAmountChars);
        break;
      case ukDate:
        e->SetValidChars(kDateChars);
        break;
      case ukPercent:
        e->SetDecimals(2);
        // Six characters are just enough for 100.00, the top of the range.
        e->SetMaxLength(6);
        e->SetMinMax(0.01L, 100);
        break;
      case ukPortion:
        e->SetDecimals(4);
        // Six characters fit 0.0001 and 1.0000, the two ends of the range written with four
        // decimals.
        e->SetMaxLength(6);
        e->SetMinMax(0.0001L, 1);
        break;
      case ukPhone:
        e->SetMaxLength(c.maxLength);
        e->SetValidChars("0..9");
        break;
      default:
        break;
    }
  }

  // Opening the schedule leaves every answer empty; the interview then loads the row.
  void ClearAnswers() {
    for (auto& [field, pair] : Pairs) pair->Clear();
    for (auto& [field, edit] : Edits) edit->SetText("");
    // Index -1 takes away the choice, but an editable combo can still show typed text, so that is
    // emptied as well.
    for (QComboBox* c : findChildren<QComboBox*>()) {
      c->setCurrentIndex(-1);
      c->setEditText(QString());
    }
    for (QPlainTextEdit* m : findChildren<QPlainTextEdit*>()) ClearMemo(m);
  }

  // Empties a memo; one that holds nothing and has no history to undo is left as it is.
  static void ClearMemo(QPlainTextEdit* m) {
    const QTextDocument* doc = m->document();
    if (doc->isEmpty() && !doc->isUndoAvailable() && !doc->isRedoAvailable()) return;
    m->clear();
  }

  // The address lines of question 4 from the postal address.
  static void FillAddress() {
    // Field 12 and each of 14 to 16 are added only when they hold something, with one space before
    // them. If 14 is empty, the second line is field 13, a space and field 15, without a doubled
    // space.
    std::string line = Trim(GetFieldStr(11));
    if (IsNotNull(12)) line += " " + GetFieldStr(12);
    ClearField(583);
    SetFieldStr(583, line);
    std::string place = GetFieldStr(13);
    for (int f : {14, 15, 16}) {
      if (IsNotNull(f)) place += " " + GetFieldStr(f);
    }
    ClearField(584);
    SetFieldStr(584, place);
  }

  // Opens or closes the controls governed by one question and follows the chain downwards. The
  // question's panel must have been made, as Pairs.at throws otherwise. A question with no
  // dependents gets an empty entry in the map; adding entries to a std::map leaves the vector
  // being looped over where it is.
  void DecisionControlChange(int field) {
    const TYesNoFrame* pair = Pairs.at(field);
    const bool yes = AnsweredYes(pair);
    for (const auto& [c, w] : Dependents[field]) {
      w->setEnabled(yes);
      if (auto* dependent = dynamic_cast<TYesNoFrame*>(w)) {
        dependent->YesCheckBox->setEnabled(yes);
        dependent->NoCheckBox->setEnabled(yes);
        // Emptied before the recursive call, so that the next level sees a pair that is neither
        // enabled nor answered. A No at 1110 in this way clears 1112 and then empties 1113, 1114
        // and 1115.
        if (!yes) dependent->Clear();
        DecisionControlChange(c->field);  // its own dependents follow
        continue;
      }
      ApplyPalette(w, BoxPalette(w->palette(), yes));
      if (yes) continue;
      // A closed box is emptied as well as greyed, so that an amount typed under a Yes is not kept
      // after the answer becomes No.
      if (auto* e = dynamic_cast<TTaxEdit*>(w)) e->SetText("");
      if (auto* m = qobject_cast<QPlainTextEdit*>(w)) ClearMemo(m);
      if (auto* cb = qobject_cast<QComboBox*>(w)) cb->setCurrentIndex(-1);
    }
  }

  // A box's palette with a white (open) or grey (closed) background. Boxes with one palette
  // (the same colours and the same colours of their own) share the result.
  const QPalette& BoxPalette(const QPalette& from, bool open) {
    // Each state remembers just its latest source palette, which is enough when neighbouring boxes
    // look alike. The reference returned is good until the next call for the same state, so it
    // must be used at once or copied.
    TBoxPalette& p = boxPalettes_[open ? 1 : 0];
    // The resolve mask is compared too, because equal colours do not tell which of them were set
    // on the box itself and which came from its parent.
    if (!p.made || p.from.resolveMask() != from.resolveMask() || p.from != from) {
      p.from = from;
      p.to = from;
      p.to.setColor(QPalette::Base, open ? QColor(Qt::white) : QColor(192, 192, 192));
      p.made = true;
    }
    return p.to;
  }

  void RunRules(const Panel& p) {
    for (const auto& [c, w] : p.controls) {
      // Only questions that depend on no other are started here; a nested one such as 1112 is
      // reached from its parent, after the parent's answer has settled whether it is open.
      if (c->kind == ukYesNo && c->dependsOn == 0) DecisionControlChange(c->field);
    }
  }
  void RunAllRules() {
    for (const Panel& p : Panels) RunRules(p);
  }

  // Makes the whole panel that holds the field, since controls are not made singly. For a field
  // that is in no panel nothing happens.
  void MakeBoundControl(int field) override {
    for (std::size_t i = 0; i < Panels.size(); ++i) {
      for (const TUppControl& c : Panels[i].def->controls) {
        if (c.field == field) Captions->MakePart(i);
      }
    }
  }
  void MakeAllBoundControls() override { Captions->MakeAll(); }
  void MakeUnmadeControlsHoldingValues() override {
    for (std::size_t i = 0; i < Panels.size(); ++i) {
      if (PanelHoldsAnswer(Panels[i])) Captions->MakePart(i);
    }
  }

  // A panel not made holds no answer (one that does is made as the row opens, or as it
  // takes one); its controls would save what empty ones save.
  void SaveUnmadeControls() override {
    for (std::size_t i = 0; i < Panels.size(); ++i) {
      if (Panels[i].made) continue;
      if (PanelHoldsAnswer(Panels[i])) {
        // MakePart runs MakePanel, which appends its bindings at the end and loads them from the
        // fields. Those from this position on are the new ones, and they are saved straight away.
        const std::size_t first = Bindings.size();
        Captions->MakePart(i);
        for (std::size_t b = first; b < Bindings.size(); ++b) SaveBinding(Bindings[b]);
        continue;
      }
      for (const TUppControl& c : Panels[i].def->controls) SaveEmpty(c);
    }
  }
  // The binding kinds here have to be the ones MakeControl uses for the same kinds of control;
  // otherwise a panel would save something different depending on whether it had been scrolled
  // into view.
  static void SaveEmpty(const TUppControl& c) {
    switch (c.kind) {
      case ukYesNo:
        return SaveEmptyBinding(bkYesNo, c.field);
      case ukMemo:
        return SaveEmptyBinding(bkMemo, c.field);
      case ukCombo:
        return SaveEmptyBinding(bkCombo, c.field);
      default:
        return SaveEmptyBinding(bkAmount, c.field, BoxType(c.kind));
    }
  }

  bool MemoExit(QPlainTextEdit* m) {
    std::string text = platform::qt::FromQt(m->toPlainText());
    // Line breaks are taken out of this copy first, so that they are not what makes the text count
    // as invalid.
    std::erase(text, '\n');
    std::erase(text, '\r');
    if (!HasInvalidCharacters(text)) return true;
    ShowMessageBox("Result contains invalid characters", mtError, cbOK);
    m->setFocus();
    // The false result reports that the memo did not pass, and the focus has been put back in it
    // so that the text can be corrected.
    return false;
  }

  void ClearFormButtonClick() {
    if (ShowMessageBox("Are you sure you want to clear this form?", mtWarning, cbYes | cbNo) != mrYes) return;
    Captions->MakePart(0);  // the phone boxes
    // ClearAnswers empties these two boxes with all the others, so what they show goes into fields
    // 28 and 29 first.
    for (const TUppControl& c : kPhone) SetFieldStr(c.field, Edits.at(c.field)->ValueText());
    // The row is deleted, the controls are emptied and then the row is opened anew. Its name went
    // with the old row, so it is written again both to the field and to the hidden box bound to
    // it.
    DeleteWorksheetRow(kWorksheet, 0);
    ClearAnswers();
    if (FrameWnd) FrameWnd->OpenWorksheet(kWorksheet, 0);
    SetFieldStr(710, kRowName);
    NameBox->SetText(kRowName);
  }

  // Whether a control still needs an answer.
  static bool Unanswered(const TUppControl& c, QWidget* w) {
    // A closed box is not counted as missing, which is how the details under a No are let through.
    if (c.optional || !w->isEnabled()) return false;
    if (auto* f = dynamic_cast<TYesNoFrame*>(w)) return !f->IsYesChecked() && !f->IsNoChecked();
    // A date box without a date can still hold its mask, and trimming leaves the slashes, so the
    // empty mask is compared as a whole.
    if (auto* e = dynamic_cast<TTaxEdit*>(w)) return Trim(e->ValueText()).empty() || e->ValueText() == "  /  /    ";
    if (auto* m = qobject_cast<QPlainTextEdit*>(w)) return m->toPlainText().isEmpty();
    if (auto* cb = qobject_cast<QComboBox*>(w)) return cb->currentText().isEmpty();
    return false;
  }

  // Field 2300 records the outcome: it is unchecked for an empty schedule or one changed before
  // going back, and checked only after every panel and the declaration have passed. A failure sets
  // ScreenValid to false, which starts out true on each call.
  void LeaveCheck() {
    ScreenValid = true;
    // The tests that follow read the worksheet, so what is on the screen has to be stored in it
    // first.
    if (FrameWnd) FrameWnd->StoreWorksheet();
    if (UPPScheduleRowEmpty()) {
      SetFieldUnchecked(2300);
      return;
    }
    // Going back is not held up by missing answers. The comparison with Snapshot keeps 2300 as it
    // was when nothing in the worksheet has changed since the screen was built.
    if (FrameWnd && FrameWnd->NavigatingBack) {
      if (WorksheetDumpText(kWorksheet) != Snapshot) SetFieldUnchecked(2300);
      return;
    }
    // Unanswered looks at widgets, and a panel without any would pass the loop below unnoticed, so
    // the rest of the form is made first.
    MakeAllBoundControls();
    // The pointers stay good because Panels does not grow after the constructor. Questions 11 and
    // 15 come after the other seventeen panels, and the declaration box is tested once this whole
    // list has passed.
    std::vector<const Panel*> order;
    for (const Panel& p : Panels) {
      if (!p.def->checkedLast) order.push_back(&p);
    }
    for (const Panel& p : Panels) {
      if (p.def->checkedLast) order.push_back(&p);
    }
    for (const Panel* p : order) {
      for (std::size_t i = 0; i < p->controls.size(); ++i) {
        const auto& [c, w] = p->controls[i];
        if (!Unanswered(*c, w)) continue;
        ScreenValid = false;
        if (auto* f = dynamic_cast<TYesNoFrame*>(w)) f->YesCheckBox->setFocus();
        else w->setFocus();
        QuestionArea->ensureWidgetVisible(w);
        // Only the first gap found is reported. A missing area code brings the phone message, an
        // unanswered 713 this general one, and an empty 714 under a Yes the one about greyed-out
        // fields, as it is not first in a panel that begins with a pair.
        std::string msg = "All questions must be answered.";
        if (c->kind == ukPhone) {
          msg = "All questions must be answered. Enter your daytime contact phone number. The Fiscora will call you "
                "if they need to discuss your additional information schedule.";
        } else if (i > 0 && p->controls[0].first->kind == ukYesNo) {
          msg = "All fields must be answered unless greyed out or marked otherwise.";
        }
        ShowMessageBox(msg, mtError, cbOK);
        return;
      }
    }
    // Reached only when no open, required control is empty, so the user is not asked for the
    // declaration while answers are still missing.
    if (!ApplyingforOwnRulingCheckBox->isChecked()) {
      ShowInfo("The declaration must be completed.");
      ApplyingforOwnRulingCheckBox->setFocus();
      QuestionArea->ensureWidgetVisible(ApplyingforOwnRulingCheckBox);
      ScreenValid = false;
      return;
    }
    SetFieldChecked(2300);
  }


  // In the order of kPanels and of constant length once the constructor has run; the part numbers
  // in Captions are indices into it.
  std::vector<Panel> Panels;
  // This map and the next hold only controls that have been made, keyed by field number, so at()
  // on either needs the panel to exist.
  std::map<int, TYesNoFrame*> Pairs;
  std::map<int, TTaxEdit*> Edits;
  // Keyed by the field of the governing question. MakePanel fills it, so it lists just the
  // dependents in panels made so far.
  std::map<int, std::vector<std::pair<const TUppControl*, QWidget*>>> Dependents;
  std::string Snapshot;
  TTextLbl* lblVIWarn = nullptr;
  TTextLbl* Identity = nullptr;
  TTaxEdit* NameBox = nullptr;
  QPushButton* ClearFormButton = nullptr;
  QScrollArea* QuestionArea = nullptr;
  QWidget* Content = nullptr;
  QCheckBox* ApplyingforOwnRulingCheckBox = nullptr;
  std::unique_ptr<TCaptionsInView> Captions;
  int FirstQuestionLabel = 0;
  // Tells MakePanel whether the row's answers will still be loaded by others (false) or have to be
  // fetched by the panel itself (true).
  bool constructed_ = false;
  struct TBoxPalette {
    bool made = false;
    QPalette from, to;
  };
  TBoxPalette boxPalettes_[2];  // closed, open
};

}  // namespace uppschedule_cpp

void RegisterUppScheduleScreen() { RegisterScreen<uppschedule_cpp::TQ31_02>("TQ31_02"); }

}  // namespace ovix::shell
