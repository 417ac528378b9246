/*
 * Lays out interview screens and gives them their shared behaviour: names for a screen reader, Yes
 * and No answers, checks on leaving. The builder works down the page with a running position: a
 * row makes its caption, which moves the position right, then its control, ties the two with
 * LabelBy and ends in Place, which moves down and back to the left margin. Controls that hold a
 * field are also entered in the form's Bindings. AfterCreate and the naming methods work on
 * controls that exist, so they come after the building. The Install methods store handlers that
 * act later, on an answer or on leaving.
 */
#include "shell/ChildForm.h"

#include <QComboBox>
#include <QStyle>
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>

#include "shell/ControlBinding.h"
#include "shell/TaxEdit.h"
#include "shell/XGrid.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>

#include "platform/Dialogs.h"
#include "platform/qt/QtText.h"
#include "shell/FrameWnd.h"
#include "shell/KernelHooks.h"
#include "shell/MarkupWrap.h"
#include "shell/ReadOnlyLook.h"
#include "shell/ScreenAccessibility.h"
#include "shell/TextLbl.h"
#include "shell/YesNoFrame.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/ReviewList.h"

namespace ovix::shell {

using platform::qt::FromQt;
using platform::qt::ToQt;

// ---- builder ----

TScreenBuilder::TScreenBuilder(TChildForm* form) : form_(form), parent_(form) {}

// Makes the controls on a panel within the form, while their bindings and the numbering of text
// labels still go to the form.
TScreenBuilder::TScreenBuilder(TChildForm* form, QWidget* parent) : form_(form), parent_(parent) {}

// The x given holds for one control, as Place returns to 10 after it; y goes on downwards from
// here.
TScreenBuilder& TScreenBuilder::at(int x, int y) {
  x_ = x;
  y_ = y;
  explicit_ = true;
  return *this;
}

// Comes on top of the 8 pixels Place leaves below a control; a negative number moves the next one
// up.
TScreenBuilder& TScreenBuilder::gap(int pixels) {
  y_ += pixels;
  return *this;
}

// The row is as high as the taller of control and wrapped caption: a box of 24 beside a caption
// needing 39 moves y_ down by 47, without one by 32. The exchange clears the caption's room, or it
// would stretch the next row too.
QWidget* TScreenBuilder::Place(QWidget* w, int width, int height) {
  w->setGeometry(x_, y_, width, height);
  y_ += std::max(height, std::exchange(captionRoom_, 0)) + 8;
  if (explicit_) explicit_ = false;
  x_ = 10;
  return w;
}

TTextLbl* TScreenBuilder::text(const std::vector<std::string>& markup, int width) {
  auto* l = new TTextLbl(parent_);
  l->setObjectName(QString("TextLbl%1").arg(form_->TextLabels().size()));
  l->SetColor(0xFFFFFF);
  l->SetTransparent(true);
  l->SetCalculateHeight(true);
  // The width has to stand before SetText lays the text out; 20 is a first height that the layout
  // replaces.
  l->setGeometry(x_, y_, width, 20);
  // The label draws each line as one row: long lines are broken to its width here. Lines
  // that fit are left as written.
  l->SetText(WrapMarkupLines(markup, width - 8));  // lays out once, so the label has its height
  Place(l, width, l->height());
  return l;
}

TTextLbl* TScreenBuilder::note(TTextLblKind kind, const std::vector<std::string>& markup, int width) {
  auto* l = new TTextLbl(parent_);
  l->setObjectName(QString("TextLbl%1").arg(form_->TextLabels().size()));
  // Set before the text, as the room left for the text depends on the kind.
  l->SetKind(kind);
  l->SetCalculateHeight(true);
  l->setGeometry(x_, y_, width, 20);
  l->SetText(WrapMarkupLines(markup, MarkupTextRoom(width, kind)));  // room for the picture
  Place(l, width, l->height());
  return l;
}

namespace childform_cpp {

// A word-wrapped label's preferred height is found by laying its text out at several widths.
// It is kept per everything the label measures from: text, font, resolution, style,
// margins, frame, indent, alignment and maximum width.
int WrappedLabelHeight(QLabel* l) {
  l->ensurePolished();  // as the label's own measuring does first: the style may set its font
  // Shared by all screens and kept until the program ends, so a caption met again on a rebuilt
  // screen is not laid out again.
  static std::unordered_map<QString, int> heights;
  const QMargins m = l->contentsMargins();
  QString key = l->font().key();
  for (const qint64 n : {qint64(l->logicalDpiY()), qint64(reinterpret_cast<quintptr>(l->style())), qint64(m.left()),
                         qint64(m.top()), qint64(m.right()), qint64(m.bottom()), qint64(l->frameWidth()),
                         qint64(l->margin()), qint64(l->indent()), qint64(l->alignment()), qint64(l->maximumWidth())}) {
    // The separator keeps neighbouring numbers apart: margins 1 and 12 would otherwise give the
    // same key as 11 and 2.
    key += QChar(0x1F) + QString::number(n);
  }
  key += QChar(0x1F) + l->text();
  if (const auto it = heights.find(key); it != heights.end()) return it->second;
  // A plain bound on memory: the whole store is dropped when it has grown past 4096 entries, which
  // costs no more than measuring again.
  if (heights.size() > 4096) heights.clear();
  const int h = l->sizeHint().height();
  heights.emplace(key, h);
  return h;
}

}  // namespace childform_cpp

// Null outside the screen reader's mode, so a caller must check before using the result. The
// position is then put at the top left corner; with the warning shown, what follows goes below it
// instead.
TTextLbl* TScreenBuilder::visionImpairedWarning(const char* name) {
  if (!ScreenReaderMode()) {
    at(10, 10);
    return nullptr;
  }
  TTextLbl* l = note(tlkAttention, {"Vision Impaired users may require assistance in completing this screen"});
  l->setObjectName(name);
  l->setVisible(true);
  return l;
}

namespace childform_cpp {

// What a text or caption height is measured from besides its text and width: the fonts,
// resolution and style of the panel it is made in.
struct MeasureKey {
  std::string text;
  int width;
  QString font;
  qreal dpr;
  const QStyle* style;
  bool operator==(const MeasureKey&) const = default;
};
// Resolution and style are left out of the hash: keys that differ in them alone share a hash and
// are told apart by the comparison.
struct MeasureKeyHash {
  std::size_t operator()(const MeasureKey& k) const {
    return std::hash<std::string>()(k.text) ^ (qHash(k.font) * 31) ^ (static_cast<std::size_t>(k.width) << 20);
  }
};
MeasureKey KeyOf(std::string text, int width, const QWidget* parent) {
  return {std::move(text), width, parent->font().toString(), parent->devicePixelRatioF(), parent->style()};
}

}  // namespace childform_cpp

namespace childform_cpp {

// A height measured on a widget that `make` makes and that is then deleted, kept per key.
template <class Make>
int KeptHeight(std::unordered_map<MeasureKey, int, MeasureKeyHash>& heights, MeasureKey key, Make make) {
  // `make` runs on a miss alone, so a height asked for again creates no widget.
  if (auto it = heights.find(key); it != heights.end()) return it->second;
  // Deleted on return, which also takes it off its parent's children: the measuring leaves no
  // label behind on the screen.
  const std::unique_ptr<QWidget> measured(make());
  const int h = measured->height();
  heights.emplace(std::move(key), h);
  return h;
}

}  // namespace childform_cpp

// A second builder does the measuring, so this one's position does not move. It must not make
// anything that enters Bindings, since the widget is deleted at once.
int TScreenBuilder::textHeight(const std::vector<std::string>& markup, int width) {
  static std::unordered_map<childform_cpp::MeasureKey, int, childform_cpp::MeasureKeyHash> heights;
  std::string joined;
  // The line ends keep different breaks apart: "ab", "c" and "a", "bc" would otherwise share one
  // height.
  for (const std::string& line : markup) joined += line + '\n';
  return childform_cpp::KeptHeight(heights, childform_cpp::KeyOf(std::move(joined), width, parent_),
                                   [&] { return TScreenBuilder(form_, parent_).text(markup, width); });
}

// Has a store of its own, because the same words at the same width come out at another height as a
// plain label than as marked-up text.
int TScreenBuilder::labelHeight(const std::string& caption, int width) {
  static std::unordered_map<childform_cpp::MeasureKey, int, childform_cpp::MeasureKeyHash> heights;
  return childform_cpp::KeptHeight(heights, childform_cpp::KeyOf(caption, width, parent_),
                                   [&] { return TScreenBuilder(form_, parent_).label(caption, width); });
}

QLabel* TScreenBuilder::label(const std::string& caption, int width) {
  auto* l = new QLabel(ToQt(caption), parent_);
  l->setWordWrap(true);
  return static_cast<QLabel*>(Place(l, width, childform_cpp::WrappedLabelHeight(l)));
}

QCheckBox* TScreenBuilder::check(int field, const std::string& caption, int width) {
  auto* c = new QCheckBox(ToQt(caption), parent_);
  c->setObjectName(QString("CheckBox%1").arg(field));
  // The binding holds a plain pointer; the widget itself belongs to its parent.
  form_->Bindings.push_back({c, field, bkCheck});
  return static_cast<QCheckBox*>(Place(c, width, 21));
}

// With a caption the box starts at x 320 (10 and the 310 that Caption adds); with an empty one it
// starts at the left margin. The caption stands 3 pixels lower than the box's top.
QLineEdit* TScreenBuilder::edit(int field, const std::string& caption, int editWidth) {
  QLabel* l = Caption(caption, 3);
  auto* e = new QLineEdit(parent_);
  LabelBy(e, l);
  e->setObjectName(QString("Edit%1").arg(field));
  e->setMaxLength(255);
  FollowReadOnly(e);
  form_->Bindings.push_back({e, field, bkEdit});
  return static_cast<QLineEdit*>(Place(e, editWidth, 24));
}

TYesNoFrame* TScreenBuilder::yesNo(int field, const std::string& caption) {
  QLabel* l = Caption(caption, 4);
  auto* f = new TYesNoFrame(parent_);
  LabelBy(f, l);
  f->setObjectName(QString("YesNoFrame%1").arg(field));
  form_->Bindings.push_back({f, field, bkYesNo});
  return static_cast<TYesNoFrame*>(Place(f, 122, 24));
}

TTaxEdit* TScreenBuilder::amount(int field, const std::string& caption, TNumericType kind, int editWidth) {
  QLabel* l = Caption(caption, 3);
  auto* e = new TTaxEdit(parent_);
  LabelBy(e, l);
  e->setObjectName(QString("TaxEdit%1").arg(field));
  e->SetTag(field);
  e->SetNumericType(kind);
  form_->Bindings.push_back({e, field, bkAmount});
  return static_cast<TTaxEdit*>(Place(e, editWidth, 24));
}

// The totals strip finds its place through the grid it is given, so it does not go through Place
// and its 24 pixels are added by hand: a grid 200 high with totals moves y_ down by 232.
TXGrid* TScreenBuilder::grid(int field, int colCount, const std::vector<std::string>& display, int width, int height,
                             bool totals) {
  auto* g = new TXGrid(parent_, colCount, display);
  g->setObjectName(QString("Grid%1").arg(field));
  form_->Bindings.push_back({g, field, bkGrid});
  Place(g, width, height);
  if (totals) {
    auto* strip = new TXGridTotals(parent_);
    strip->SetXGrid(g);
    y_ += 24;
  }
  return g;
}

// One column for each entry of `display`. The first column names the row: the others do not keep a
// text while it is empty.
TXGrid* TScreenBuilder::table(int field, const std::vector<std::string>& display, int height, int width) {
  TXGrid* g = grid(field, static_cast<int>(display.size()), display, width, height, true);
  g->TitleLines = 2;
  TChildForm::KeepUnnamedRowsEmpty(g);
  return g;
}

TTextLbl* TScreenBuilder::helpNote(const std::vector<std::string>& markup, int width) {
  auto* l = new TTextLbl(parent_);
  l->setObjectName("YellowBoxLbl");
  l->SetColor(0xFFFF90);
  l->SetBevels(bvNone, bvLowered);
  l->SetCalculateHeight(true);
  l->setGeometry(x_, y_, width, 20);
  l->SetText(WrapMarkupLines(markup, width - 10));  // inside its bevel
  // Sized for its tallest section, so that changing sections moves nothing below it. A note
  // without section commands shows the same (nothing) in every section but the first, so
  // one of them is laid out for all.
  const bool sectioned = std::any_of(markup.begin(), markup.end(), [](const std::string& raw) {
    // Looked for after the variables are expanded, so that a section command a variable brings in
    // counts as well.
    const std::string line = ExpandTextVariables(raw);
    return line.find("<s") != std::string::npos || line.find(";s") != std::string::npos;
  });
  // The height of the first section, laid out by SetText above; the loop adds the others from 2
  // on.
  int tallest = l->height();
  for (int section = 2; section <= (sectioned ? 9 : 2); ++section) {
    l->SetCurrentSection(section);
    l->Relayout();
    tallest = std::max(tallest, l->height());
  }
  // The measuring leaves the label on the last section tried, so the first is set and laid out
  // again before the tallest height is given to it.
  l->SetCurrentSection(1);
  l->Relayout();
  Place(l, width, tallest);
  return l;
}

QComboBox* TScreenBuilder::combo(int field, const std::string& caption, const std::vector<std::string>& items,
                                 int maxLength, int width) {
  QLabel* l = Caption(caption, 3);
  auto* c = new QComboBox(parent_);
  LabelBy(c, l);
  c->setObjectName(QString("Combo%1").arg(field));
  for (const auto& item : items) c->addItem(ToQt(item));
  // The limit travels with the box as a property and is not applied here.
  c->setProperty(ComboMaxLengthProperty, maxLength);
  form_->Bindings.push_back({c, field, bkCombo});
  return static_cast<QComboBox*>(Place(c, width, 24));
}

QLabel* TScreenBuilder::Caption(const std::string& caption, int drop) {
  // Without a caption x_ stays where it is, and the callers pass the null on to LabelBy, which
  // accepts it.
  if (caption.empty()) return nullptr;
  auto* l = new QLabel(ToQt(caption), parent_);
  l->setGeometry(x_, y_ + drop, 300, 18);
  // A caption too long for one row is broken over more, and the row grows to hold it.
  if (l->sizeHint().width() > l->width()) {
    l->setWordWrap(true);
    // The width stays 300 and the height follows the text. Only a wrapped caption reports its
    // room: a single row ends at most 22 pixels down (4 and 18), within the 24 of the control
    // beside it. A wrapped one 36 high, dropped by 3, reports 39.
    l->resize(l->width(), childform_cpp::WrappedLabelHeight(l));
    captionRoom_ = drop + l->height();
  }
  x_ += 310;
  return l;
}

namespace childform_cpp {

// Shows and hides a caption with the control it labels: a caption never stands beside a
// control that is not there.
class TCaptionFollower : public QObject {
 public:
  // A child of the control, so it goes when the control does. The caption may be deleted earlier,
  // hence the guarded pointer.
  TCaptionFollower(QWidget* control, QLabel* caption) : QObject(control), caption_(caption) {
    control->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* e) override {
    // These two events tell of the control's own showing and hiding, also while the screen around
    // it is hidden. Plain show and hide events would miss a control hidden before its screen
    // appears.
    if (caption_ && (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent))
      caption_->setVisible(e->type() == QEvent::ShowToParent);
    return QObject::eventFilter(watched, e);
  }

 private:
  QPointer<QLabel> caption_;
};

}  // namespace childform_cpp

void TScreenBuilder::LabelBy(QWidget* control, QLabel* caption) {
  if (!caption) return;
  // A reader names the control by its caption and finds the caption as its label. (An
  // ampersand would turn into a key letter once the caption labels a control: such a
  // caption names it as the screen shows.)
  if (!caption->text().contains('&')) caption->setBuddy(control);
  // Made also for a caption that is no buddy because of its ampersand: it still has to come and go
  // with the control.
  new childform_cpp::TCaptionFollower(control, caption);
}

// For a widget made elsewhere: it becomes a child of the panel and keeps its own width, so it must
// have been given one before.
QWidget* TScreenBuilder::control(QWidget* w, int field, TBindKind kind, int height) {
  w->setParent(parent_);
  form_->Bindings.push_back({w, field, kind});
  return Place(w, w->width(), height);
}

// ---- screen ----

TChildForm::TChildForm(QWidget* owner) : QWidget(owner) {
  AutoTabOrder = true;
  // An explicit hide, so that the screen does not appear along with its owner; it has to be shown
  // by a call of its own.
  hide();
  setGeometry(0, 0, DesignWidth, DesignHeight);
  setFocusPolicy(Qt::NoFocus);
}

TChildForm::~TChildForm() {
  // Compared first, because another screen may already be the current one when this one is
  // deleted.
  if (CurrentScreen == this) CurrentScreen = nullptr;
  // Filled only by a rename, so a screen that never renamed the button leaves its text and hint
  // alone.
  if (DecideButtonsOwn && FrameWnd) {
    FrameWnd->BtnDecide->setText(DecideButtonsOwn->first);
    FrameWnd->BtnDecide->setToolTip(DecideButtonsOwn->second);
  }
}

void TChildForm::RenameDecideButton(const char* text, const char* hint) {
  if (!FrameWnd) return;
  // Taken at the first rename only. A second rename would otherwise keep the first one's text as
  // the button's own, and the destructor would put that back.
  if (!DecideButtonsOwn) DecideButtonsOwn.emplace(FrameWnd->BtnDecide->text(), FrameWnd->BtnDecide->toolTip());
  FrameWnd->BtnDecide->setText(QString::fromLatin1(text));
  FrameWnd->BtnDecide->setToolTip(QString::fromLatin1(hint));
}

void TChildForm::AfterCreate() {
  ReviewNotice = new TReviewLabel(this);
  ReviewNotice->setObjectName("ReviewNotice");
  ReviewNotice->hide();
  if (ScreenNeedsReview(GetReviewKey())) ReviewNotice->show();
  // Reaches the controls that exist now, at any depth; one made later has to be passed to
  // ExpandTextVariablesOf by itself.
  for (QWidget* w : findChildren<QWidget*>()) ExpandTextVariablesOf(w);
}

// A label has its text expanded, an edit box its tool tip. The contents of an edit box are the
// user's data and are not touched.
void TChildForm::ExpandTextVariablesOf(QWidget* w) {
  if (auto* l = qobject_cast<QLabel*>(w)) l->setText(ToQt(ExpandTextVariables(FromQt(l->text()))));
  else if (auto* e = qobject_cast<QLineEdit*>(w)) e->setToolTip(ToQt(ExpandTextVariables(FromQt(e->toolTip()))));
}

namespace childform_cpp {

// The control Tab reaches from `from` within the screen, or null (past the screen's last).
QWidget* NextStopOnScreen(QWidget* screen, QWidget* from) {
  // The focus chain is a ring, so coming back to `from` ends the search. The first widget outside
  // the screen ends it too: what lies beyond belongs to the frame. The tab order must be settled
  // before this is asked.
  for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
    if (!screen->isAncestorOf(w)) return nullptr;
    // A widget with a focus proxy is passed over, since the focus would land on another one.
    if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy()) return w;
  }
  return nullptr;
}

// An input of its own (a box, list, table or memo), not a button.
bool IsTypedInput(const QWidget* w) {
  return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QPlainTextEdit*>(w);
}

// In the screen reader's mode a marked-up caption is no stop of its own where the input after
// it says it: its whole text names the input, or its question does and the input takes the
// whole text instead.
void PassCaptionsOfInputs(TChildForm* screen) {
  for (TTextLbl* caption : screen->TextLabels()) {
    // Visible means truly on show, so nothing is changed while the screen itself is still hidden.
    if (!caption->isVisible() || !(caption->focusPolicy() & Qt::TabFocus)) continue;
    if (!markup::DrawnSpans(caption->DrawnSegments()).empty()) continue;  // its links take the keys
    QWidget* next = NextStopOnScreen(screen, caption);
    if (!next || !IsTypedInput(next)) continue;
    // Blanks and line breaks are evened out in both texts, or a caption wrapped over two lines
    // would not be found in a name written on one. If the name lacks the caption, the input is
    // offered the whole text; if it does not take it, the caption keeps its stop and can still be
    // heard.
    const QString said = TextLabelAccessibleText(caption).simplified();
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(next);
    const QString name = iface ? iface->text(QAccessible::Name).simplified() : QString();
    // A caption whose question alone names the input is heard whole with it.
    if (!said.isEmpty() && (name.contains(said) || NameByWholeQuestionText(next, caption))) caption->setFocusPolicy(Qt::NoFocus);
  }
}

}  // namespace childform_cpp

void TChildForm::NameInputs() {
  // A doubled ampersand is how a caption writes a single one: "Gains && Losses" is read as "Gains
  // & Losses". The names must be given before the captions are passed over, as that step compares
  // against them.
  NameInputsFromCaptions(this, ToQt(Caption).replace("&&", "&"));
  if (ScreenReaderMode()) childform_cpp::PassCaptionsOfInputs(this);
  // Hands itself over to be run again, so everything here must bear repeating.
  NameInputsAgainAsTheyShow(this, [this] { NameInputs(); });
}

void NameByMarkedCaption(QWidget* box, TTextLbl* caption) {
  // Line breaks within the caption become single blanks, so the name reads as one sentence.
  box->setAccessibleName(TextLabelAccessibleText(caption).simplified());
}

void TChildForm::NameHeading(QWidget* focus) {
  const QString title = ToQt(Caption).replace("&&", "&");
  NameScreenByHeading(this, title, focus);
  if (ScreenReaderMode()) GiveUnheardTextsStops(this, title);
}

void TChildForm::OpenOnQuestion(TTextLbl* question) {
  // The frame opens the screen on the control FormShow puts the focus on.
  if (ScreenReaderMode() && question && question->isVisibleTo(this)) question->setFocus();
}

// Tells the notice's own state even while the screen is hidden, and false before AfterCreate has
// made it.
bool TChildForm::GetReviewNoticeVisible() const { return ReviewNotice && !ReviewNotice->isHidden(); }

void TChildForm::SetReviewNoticeVisible(bool v) {
  if (ReviewNotice) ReviewNotice->setVisible(v);
}

std::vector<TTextLbl*> TChildForm::TextLabels() const {
  return FindTextLabels(this);
}

int TChildForm::ShowMessageBox(const std::string& msg, TMsgDlgType type, unsigned buttons, int) {
  using namespace platform;
  MessageRequest r;
  r.text = msg;
  r.caption = AppTitle;
  switch (type) {
    case mtWarning: r.icon = MsgIcon::Warning; break;
    case mtError: r.icon = MsgIcon::Error; break;
    case mtInformation: r.icon = MsgIcon::Information; break;
    case mtConfirmation: r.icon = MsgIcon::Question; break;
    case mtCustom: r.icon = MsgIcon::None; break;
  }
  // Help is taken out before the sets are compared, so Yes, No and Help together still match Yes
  // and No.
  const unsigned set = buttons & ~cbHelp;
  // The sets must match exactly; any other combination shows a single OK button. Yes alone, for
  // example, gives OK, and the result is then mrOk rather than mrYes.
  if (set == (cbYes | cbNo)) r.buttons = mbYesNo;
  else if (set == (cbYes | cbNo | cbCancel)) r.buttons = mbYesNoCancel;
  else if (set == (cbOK | cbCancel)) r.buttons = mbOKCancel;
  else if (set == (cbRetry | cbCancel)) r.buttons = mbRetry | mbCancel;
  else if (set == (cbAbort | cbRetry | cbIgnore)) r.buttons = mbAbort | mbRetry | mbIgnore;
  else r.buttons = mbOK;
  switch (dialogs().ShowMessage(r)) {
    case MsgResult::Cancel: return mrCancel;
    case MsgResult::Abort: return mrAbort;
    case MsgResult::Retry: return mrRetry;
    case MsgResult::Ignore: return mrIgnore;
    case MsgResult::Yes: return mrYes;
    case MsgResult::No: return mrNo;
    default: return mrOk;
  }
}

void TChildForm::ShowInfo(const std::string& msg) { ShowMessageBox(msg, mtInformation, cbOK, 0); }

// Works together with RefusedByAnswer: the answer sets the mark, and the leave check that the move
// brings about asks for it and refuses.
void TChildForm::StayOnScreen() {
  stay_ = true;
  ++InterviewSubScreen;  // a move, so that the cycle asks the leave check
}

bool TChildForm::RefusedByAnswer() {
  if (!stay_) return false;
  // The mark counts for one refusal; left set, it would hold the user on the screen at the next
  // attempt as well.
  stay_ = false;
  ScreenValid = false;
  return true;
}

void TChildForm::CheckBoxGroupClick(QCheckBox* box, bool toggle) {
  if (!box || !box->parentWidget()) return;
  // The group is the boxes directly on the same parent, so two groups on one screen need panels of
  // their own.
  for (QCheckBox* other : box->parentWidget()->findChildren<QCheckBox*>(Qt::FindDirectChildrenOnly)) {
    // A box of the same name counts as the clicked one and keeps its state.
    if (other == box || other->objectName() == box->objectName()) continue;
    // With `toggle` the others take the opposite state: of two boxes exactly one is ticked, but of
    // three, unticking one ticks both others. Without it, ticking one clears the rest and
    // unticking leaves them alone, so none may be ticked.
    if (toggle) other->setChecked(!box->isChecked());
    else if (box->isChecked()) other->setChecked(false);
  }
}

void TChildForm::SetLabelSections(int value, std::initializer_list<TTextLbl*> labels) {
  for (TTextLbl* l : labels) {
    // Null labels are passed over, so a screen can list one it makes only in some modes.
    if (l) l->SetCurrentSection(value);
  }
}

std::string TChildForm::GetAttentionText() const {
  // The first attention label that is not itself hidden gives the text; with none the result is
  // empty.
  for (TTextLbl* l : FindTextLabels(this, true)) {
    if (l->Kind() == tlkAttention && !l->isHidden()) {
      // Laid out again before its text is read, as its section may have changed since the last
      // layout.
      l->Relayout();
      return l->GetplainText();
    }
  }
  return {};
}

void TChildForm::InstallYesNoItem(std::vector<int> itemFields, std::vector<std::string> reviewKeys) {
  // The lists move into the handler, which runs long after this call has returned. It replaces an
  // answer handler set before.
  AnswerHandler = [this, itemFields = std::move(itemFields), reviewKeys = std::move(reviewKeys)](QObject* sender) {
    YesNoItemAnswer(sender, itemFields, reviewKeys);
  };
}

// From section 4, screen 2, Yes goes to section 4, screen 3, and No to section 5, screen 1. No
// first deletes the item's data, and the review marks go only after that succeeded; other senders
// do nothing.
void TChildForm::YesNoItemAnswer(QObject* sender, const std::vector<int>& itemFields,
                                 const std::vector<std::string>& reviewKeys) {
  if (!FrameWnd) return;
  if (sender == FrameWnd->BtnYes) {
    GotoScreen(InterviewSection, InterviewSubScreen + 1);
  } else if (sender == FrameWnd->BtnNo) {
    // The user who keeps the data stays on the question.
    if (!DeleteItemData(itemFields.data(), static_cast<int>(itemFields.size()), true)) return;
    for (const auto& key : reviewKeys) UnmarkForReview(key);
    GotoScreen(InterviewSection + 1, 1);
  }
}

void TChildForm::InstallMovingYesNoItem(std::vector<int> itemFields, int yesScreen, int noScreen,
                                        std::function<void()> onNo, std::function<void()> afterNo) {
  AnswerHandler = [this, itemFields = std::move(itemFields), yesScreen, noScreen, onNo, afterNo](QObject* sender) {
    if (!FrameWnd) return;
    if (sender == FrameWnd->BtnYes) {
      GotoScreenId(yesScreen);
    } else if (sender == FrameWnd->BtnNo) {
      // `onNo` still sees the item's data; `afterNo` runs once the deletion has been decided and
      // before the screen changes.
      if (onNo) onNo();
      // Unlike YesNoItemAnswer, this goes on to `noScreen` even if the data is kept; the screen's
      // review mark then stays.
      if (DeleteItemData(itemFields.data(), static_cast<int>(itemFields.size()), true)) {
        UnmarkForReview(GetReviewKey());
      }
      if (afterNo) afterNo();
      GotoScreenId(noScreen);
    }
  };
}

void TChildForm::InstallTableLeaveCheck(TXGrid* grid, bool untrimmed) {
  LeaveCheckHandler = [this, grid, untrimmed](QObject*, bool&) {
    // Going back is allowed with an unfinished table; the check holds for moving on.
    if (FrameWnd && FrameWnd->NavigatingBack) return;
    if (grid->RowsComplete(untrimmed)) return;
    ScreenValid = false;
    // The focus is set before the message opens, so that the user is back in the table when it
    // closes.
    grid->setFocus();
    ShowMessageBox("Table must be completed before going to the Next screen", mtError, cbOK);
  };
}

void TChildForm::KeepUnnamedRowsEmpty(TXGrid* grid) {
  // The grid is also the receiver, so the connection ends with it. The signal comes for changes
  // made by code too: a row filled by the program needs its first column set before the others.
  QObject::connect(grid, &QTableWidget::itemChanged, grid, [grid](QTableWidgetItem* item) {
    if (item == nullptr || item->column() == 0) return;
    const int row = item->row() + 1;  // the grid's rows count the title row
    // An empty text ends it here, which also stops the change that the clearing below causes from
    // going round again.
    if (!grid->Cell(0, row).empty() || item->text().isEmpty()) return;
    grid->SetCell(item->column(), row, "");
    grid->NoteChangedCell(item->column(), row, keynote::FillFirst(grid->Column(item->column()).title,
                                                                  grid->Column(0).title));
  });
}

void TChildForm::LinkColumnHelp(TXGrid* grid, TTextLbl* label, std::function<int(int column)> sectionOf) {
  if (!grid || !label || !sectionOf) return;
  // The label is the receiver, so clicks after its deletion call nothing.
  QObject::connect(grid, &QTableWidget::cellClicked, label, [label, sectionOf](int, int column) {
    const int section = sectionOf(column);
    // A section below 1 means the column has no help of its own, and the label keeps what it
    // shows.
    if (section >= 1) label->SetCurrentSection(section);
  });
}

// Columns count from 0. With sections 1, 1, 3 a click in column 2 shows section 3, while one in
// column 5 gives 0 and changes nothing.
void TChildForm::LinkColumnHelp(TXGrid* grid, TTextLbl* label, std::vector<int> sections) {
  LinkColumnHelp(grid, label, [sections = std::move(sections)](int column) {
    return column >= 0 && column < static_cast<int>(sections.size()) ? sections[static_cast<std::size_t>(column)]
                                                                      : 0;
  });
}

// Call it after the list has its model: Qt makes a new selection model for a new model, and this
// connection would stay with the old one.
void ChooseCurrentEntry(QAbstractItemView* list) {
  QItemSelectionModel* selection = list->selectionModel();
  QObject::connect(selection, &QItemSelectionModel::currentChanged, list, [selection](const QModelIndex& current) {
    // The current entry can move without the selection, as with Ctrl and an arrow key; it is then
    // selected as a whole row in place of the former one.
    if (current.isValid() && !selection->isSelected(current)) {
      selection->select(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
  });
}

namespace childform_cpp {

// Keeps a caption's name and stop following the kept choices it tells.
class TKeptChoiceTeller : public QObject {
 public:
  // The choices are held by plain pointers and must live as long as the caption, which owns this
  // object.
  TKeptChoiceTeller(QLabel* caption, std::vector<QAbstractButton*> choices)
      : QObject(caption), caption_(caption), choices_(std::move(choices)) {
    for (QAbstractButton* choice : choices_) {
      QObject::connect(choice, &QAbstractButton::toggled, this, [this] { Tell(); });
      choice->installEventFilter(this);
    }
    Tell();
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    // Comes also when a panel around the choice is disabled, so a whole group turned off is
    // noticed.
    if (e->type() == QEvent::EnabledChange) Tell();
    return false;
  }

 private:
  void Tell() {
    // The question's own colons are dropped before one is added: "Filing status:" with Single
    // ticked gives "Filing status: Single".
    QString question = caption_->text().simplified();
    while (question.endsWith(QLatin1Char(':'))) question.chop(1);
    // Kept means that no choice can be changed. One enabled choice is enough to make the buttons
    // speak for themselves.
    const bool kept =
        std::none_of(choices_.begin(), choices_.end(), [](const QAbstractButton* choice) { return choice->isEnabled(); });
    // An empty name takes back an earlier one, and the caption is read by its own text again.
    caption_->setAccessibleName(kept ? question.trimmed() + QStringLiteral(": ") + TickedAnswers(choices_) : QString());
    // Disabled buttons take no focus, so without this stop a reader moving by Tab would pass the
    // answer unheard.
    caption_->setFocusPolicy(kept && ScreenReaderMode() ? Qt::StrongFocus : Qt::NoFocus);
  }
  QLabel* caption_;
  std::vector<QAbstractButton*> choices_;
};

}  // namespace childform_cpp

void TellKeptChoice(QLabel* caption, std::vector<QAbstractButton*> choices) {
  new childform_cpp::TKeptChoiceTeller(caption, std::move(choices));
}

void ShowWorkedOut(QLineEdit* box) {
  box->setReadOnly(true);
  // A disabled box cannot be reached by Tab. In the screen reader's mode it stays enabled, so its
  // amount can be heard, and being read-only it still cannot be changed.
  box->setEnabled(ScreenReaderMode());
}

// Returned empty: the caller puts the content in, and keeps it within the area's width, as there
// is no bar to scroll sideways.
QScrollArea* AddScrolledArea(QWidget* screen, const char* name, const QRect& geometry) {
  auto* area = new QScrollArea(screen);
  area->setObjectName(name);
  area->setFrameShape(QFrame::NoFrame);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  PaintScrollBarsFromPictures(area);
  area->setGeometry(geometry);
  return area;
}

}  // namespace ovix::shell
