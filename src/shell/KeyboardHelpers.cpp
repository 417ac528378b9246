/*
 * Gives people who work by keyboard or screen reader their help: modal windows that list the
 * shortcut keys, describe a table column and list a screen's links, and key handlers that move the
 * focus out of a memo or table which uses Tab itself. The help text and column text are built as
 * plain lines, put in a read-only memo and read from there, with Escape closing the window. The
 * link list pairs each row with a target gathered from the visible labels, and the choice goes
 * back to the caller as a jump number or a web address. Two widgets stand apart from this: a
 * pre-fill strip that wraps its text again when resized, and a coloured button that can stay down
 * alone or as one of a group.
 */
#include "shell/KeyboardHelpers.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTableView>
#include <QVBoxLayout>

#include "platform/qt/QtText.h"
#include "shell/ChildForm.h"
#include "shell/EditAccessibility.h"
#include "shell/FrameWnd.h"
#include "shell/KeyNote.h"
#include "shell/MainForm.h"
#include "shell/MarkupWrap.h"
#include "shell/OwnWidgets.h"
#include "shell/TextLbl.h"
#include "shell/XGrid.h"
#include "store/Identifiers.h"
#include "store/InterviewState.h"
#include "store/MessageBoxes.h"
#include "store/ReviewList.h"
#include "store/Utilities.h"

namespace ovix::shell {

using platform::qt::FromQt;
using platform::qt::ToQt;

namespace keyboardhelpers_cpp {

// Colours are packed as 0xRRGGBB: 0x336699 gives red 51, green 102 and blue 153. The top byte is
// ignored.
QColor Rgb(std::uint32_t rgb) { return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF); }
// The reverse of Rgb. Alpha is dropped, so a half-transparent palette colour comes back as an
// opaque one.
std::uint32_t RgbOf(const QColor& c) {
  return (static_cast<std::uint32_t>(c.red()) << 16) | (static_cast<std::uint32_t>(c.green()) << 8) |
         static_cast<std::uint32_t>(c.blue());
}

// The type is tested before the cast, since an event filter receives events of many kinds.
// Modifiers other than Shift, Ctrl and Alt are masked out and do not matter.
bool IsPlainEscape(QEvent* e) {
  if (e->type() != QEvent::KeyPress) return false;
  auto* k = static_cast<QKeyEvent*>(e);
  return k->key() == Qt::Key_Escape && !(k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier));
}

QPlainTextEdit* ReadOnlyMemo(QWidget* parent, const char* name) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName(name);
  // setReadOnly replaces the interaction flags with its own, so it must come before they are set;
  // in the other order the keyboard flag would be lost.
  memo->setReadOnly(true);
  // Read-only, but the screen reader walks it line by line with the caret.
  memo->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  return memo;
}

// A dialog of a read-only memo above a "&Close" button; the dialog watches the memo's keys.
// The memo is named by the dialog's title, which is set first.
void MemoAndClose(QDialog* dialog, const char* memoName, QPlainTextEdit*& memo, QPushButton*& close) {
  auto* layout = new QVBoxLayout(dialog);
  // The memo and the button are written straight into the form's members, because each form's
  // eventFilter recognises the memo by comparing it with its member.
  memo = ReadOnlyMemo(dialog, memoName);
  memo->setAccessibleName(dialog->windowTitle());
  // While the memo has the focus, keys go to it first; the filter lets the dialog see Escape
  // before the memo does.
  memo->installEventFilter(dialog);
  layout->addWidget(memo);
  close = new QPushButton("&Close", dialog);
  close->setObjectName("CloseButton");
  QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
  auto* row = new QHBoxLayout();
  row->addStretch();
  row->addWidget(close);
  layout->addLayout(row);
}

// The memo's text, with the caret at its start. A screen reader speaks the memo's name and
// the row at the caret as the focus lands on it, then its description: the rest of the text
// (ReadWholeProperty), so the window is read as it opens, each line once.
void SetLines(QPlainTextEdit* memo, const std::vector<std::string>& lines) {
  QStringList out;
  for (const std::string& l : lines) out << ToQt(l);
  memo->setPlainText(out.join(QLatin1Char('\n')));
  memo->setProperty(ReadWholeProperty, true);
  memo->moveCursor(QTextCursor::Start);
}

// The result is null when there is no main form and no window of the program is active; a dialog
// given it then simply has no parent.
QWidget* ProgramWindow() {
  if (MainForm) return MainForm;
  return QApplication::activeWindow();
}

}  // namespace keyboardhelpers_cpp

// ---- keyboard help ----

void MoveFocusOutOf(QWidget* control, bool forward) {
  // Walks the focus chain, which is a ring, from the control in the asked direction to the first
  // widget that can take the focus. Coming back to the control means there is no such widget, and
  // the focus stays where it is. The count of 1000 bounds the walk in case the ring never returns
  // to the control.
  QWidget* w = control;
  for (int guard = 0; guard < 1000; ++guard) {
    w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
    if (!w || w == control) return;
    // Widgets inside the control, such as a table's viewport or an open cell editor, stand in the
    // same chain; stopping at one would not leave the control.
    if (control->isAncestorOf(w)) continue;
    // TabFocus is a single bit, so StrongFocus passes this test while ClickFocus does not. Hidden
    // and disabled widgets are passed over.
    if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
      w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
      return;
    }
  }
}

// Returns true when the key was used, and the caller must then not pass it on. Only Ctrl+Tab and
// Ctrl+Shift+Tab count, with Alt up; Backtab is accepted as well as Tab because Qt usually reports
// Shift+Tab under that key.
bool LeaveMemoByKey(QKeyEvent* key) {
  const auto mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab) ||
      (mods != Qt::ControlModifier && mods != (Qt::ControlModifier | Qt::ShiftModifier))) {
    return false;
  }
  QPlainTextEdit* memo = nullptr;
  // The focus may be on a child of the memo, so the search climbs through the parents. It ends at
  // the window, so that a memo in the window that owns a dialog is never found from inside the
  // dialog.
  for (QWidget* w = QApplication::focusWidget(); w && !memo; w = w->isWindow() ? nullptr : w->parentWidget()) {
    memo = qobject_cast<QPlainTextEdit*>(w);
  }
  // A memo that is read-only or lets Tab change the focus does not keep Tab for typing, so its
  // keys are left to go on as usual.
  if (!memo || memo->isReadOnly() || memo->tabChangesFocus()) return false;
  // Forward needs Ctrl alone together with Key_Tab; with Shift held, or when the key is reported
  // as Backtab, the move is backward.
  MoveFocusOutOf(memo, mods == Qt::ControlModifier && key->key() == Qt::Key_Tab);
  return true;
}

// Does for ordinary tables what LeaveMemoByKey does for memos, with F6 and, at the right moment,
// plain Tab as well. False means the key is still the table's to handle.
bool LeaveTableByKey(QKeyEvent* key) {
  QTableView* table = nullptr;
  for (QWidget* w = QApplication::focusWidget(); w && !table; w = w->isWindow() ? nullptr : w->parentWidget()) {
    table = qobject_cast<QTableView*>(w);
  }
  // A TXGrid is left out here, so its keys go on unused by this function. Without a model there
  // are no row and column counts to find the last cell by.
  if (!table || dynamic_cast<TXGrid*>(table) || !table->model()) return false;
  const auto mods = key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  const bool tabKey = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
  // Shift alone settles the direction for F6, which has no separate backward key as Tab has.
  const bool back = key->key() == Qt::Key_Backtab || (mods & Qt::ShiftModifier);
  bool leaves = false;
  if (key->key() == Qt::Key_F6) {
    leaves = mods == Qt::NoModifier || mods == Qt::ShiftModifier;
  } else if (tabKey && (mods & Qt::ControlModifier)) {
    leaves = mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier);
  } else if (tabKey && (mods == Qt::NoModifier || mods == Qt::ShiftModifier)) {
    // Tab goes from cell to cell in a table that takes input, and round from its last cell
    // to its first: there it goes on.
    const QAbstractItemModel* model = table->model();
    const QModelIndex at = table->currentIndex();
    // With 3 rows and 4 columns, Tab leaves from cell (2,3) and Shift+Tab from (0,0); from any
    // other cell the table moves on by itself. No current cell, as in an empty table, also counts
    // as an edge, or the focus would be caught there.
    const bool edge = !at.isValid() || (back ? at.row() == 0 && at.column() == 0
                                             : at.row() == model->rowCount() - 1 && at.column() == model->columnCount() - 1);
    // A table that does not use Tab between cells, or whose cells cannot be opened for typing, is
    // left at once from whichever cell is current.
    leaves = !table->tabKeyNavigation() || table->editTriggers() == QAbstractItemView::NoEditTriggers || edge;
  }
  if (!leaves) return false;
  MoveFocusOutOf(table, !back);
  return true;
}

// KeyboardHelpLines builds its last lines from this table, so a key changed here changes in the
// help too. The third text must finish the sentence that the key begins.
const std::vector<TCommandKey>& MainWindowCommandKeys() {
  static const std::vector<TCommandKey> keys = {
      {"NewBtn", "Ctrl+N", "to start a new return file."},
      {"OpenBtn", "Ctrl+O", "to open a return file."},
      {"SaveBtn", "Ctrl+S", "to save the return."},
      {"InterviewBtn", "Ctrl+T", "to view the tax return as a paper form, and to go back to the interview."},
      {"CalculBtn", "Ctrl+L", "to start a calculator."},
      {"NotesBtn", "Ctrl+Shift+N", "to write your notes."},
      {"Infobtn", "Ctrl+I", "to write additional information for Fiscora."},
      {"AboutBtn", "Ctrl+Shift+A", "for the About box."},
      {"HelpBtn", "Shift+F1", "for the contents of the help, and F1 for help on the current screen."},
  };
  return keys;
}

// The lines are put together once, at the first call, and the same vector is returned from then
// on, so the reference stays valid while the program runs.
const std::vector<std::string>& KeyboardHelpLines() {
  static const std::vector<std::string> lines = [] {
    std::vector<std::string> all = {
        "",
        "You can use the F9 key at any time to display this message box.",
        "You can use the escape key to close this message box when it is displayed.",
        "",
        "The shortcut keys to move around a screen are:",
        "Tab and Shift-Tab to move to the next and the previous box, button or text with links.",
        "Alt and the underlined letter of a button to press it, for example Alt-P for Prev.",
        "Enter or the space bar to press the button that has the focus, or to follow the link that has it.",
        "Ctrl-Tab and Ctrl-Shift-Tab to leave a box of several lines, where Tab types a tab.",
        "Tab reaches the navigator after the boxes of the screen: Up and Down to move along it, Right to open a topic "
        "and Left to close it, Enter to go to the screen of the entry.",
        "Beside a screen of worksheets (rental properties, depreciating assets and the like), Tab reaches the list of "
        "worksheets: Up and Down to choose a worksheet, Enter or the space bar to open it.",
        "F7 (in screen-reader mode) to read the estimate beside the navigator, which is also read out when its "
        "figure changes; Tab goes on from it.",
        "",
        "The shortcut keys to help you work with tables are:",
        "Tab and Shift-Tab to move to the next and the previous cell; Tab in the last cell adds a row where the table "
        "takes more rows, Shift-Tab in the first cell goes round to the last.",
        "F6 or Ctrl-Tab to navigate forwards out of a table.",
        "Shift-F6 or Ctrl-Shift-Tab to navigate backwards out of a table.",
        "F8 (in screen-reader mode) to read the heading and additional descriptive text for the current column.",
        "HOME key to navigate to the first cell in the current row of the table that you can type in (in a cell you "
        "are typing in, once the cursor is at the start of its text); Ctrl-Home to the first such cell of the table.",
        "F2 to open the current cell for typing; Escape to give the cell back what it held when it was opened.",
        "Alt-Down to open the list of a cell with an arrow, Alt-Up or Enter to take the highlighted entry; Ctrl-Enter "
        "for the button of a cell with \"...\".",
        "Ctrl-Insert to insert a row (or Ctrl-R, where the screen reader takes Insert as its own key), "
        "Ctrl-Delete to delete the current row.",
        "",
        "The shortcut keys of the errors list and the review list before lodging are:",
        "In the errors list and the review list, Up and Down to choose a message, Enter or the space bar to go to "
        "the screen where it is corrected or reviewed (as Next does).",
        "In the errors list and the review list, Alt-M for help on the chosen message; in the review list, Alt-Y to "
        "go on to lodge once your review is complete.",
        "",
        "The help-related shortcuts are:",
        "Alt-M for detailed help on the current question.",
        "Alt-H to display a list of links on the current screen.",
        "",
        "The help window:",
        "Help opens in a window of its own, with the text of the topic ready to read.",
        "Tab and Shift-Tab to move from link to link in the text, Enter to follow the link that has the focus.",
        "Alt-C to show the contents, Alt-B to go back to the topic shown before, Alt-F to go forward again.",
        "Escape to close the help window.",
        "",
        "The commands of the main window are:",
    };
    // Written as the rest of the help writes keys ("Shift-F6").
    for (const TCommandKey& k : MainWindowCommandKeys()) {
      // A copy is altered, so the table keeps its plus signs: "Ctrl+Shift+N" becomes the line
      // "Ctrl-Shift-N to write your notes."
      std::string key = k.key;
      for (char& c : key) {
        if (c == '+') c = '-';
      }
      all.push_back(key + " " + k.does);
    }
    return all;
  }();
  return lines;
}

TviHelperForm::TviHelperForm(QWidget* parent) : QDialog(parent) {
  setObjectName("viHelperForm");
  setWindowTitle("Shortcut keys for vision impaired users");
  keyboardhelpers_cpp::MemoAndClose(this, "Memo1", Memo1, CloseButton);
  CloseButton->setDefault(true);
  resize(520, 420);
  keyboardhelpers_cpp::SetLines(Memo1, KeyboardHelpLines());
  // The window is not shown yet; Qt remembers the choice and gives the memo the focus when the
  // window becomes active, so that reading starts with the text and not with the button.
  Memo1->setFocus();
}

bool TviHelperForm::eventFilter(QObject* watched, QEvent* e) {
  if (watched == Memo1 && keyboardhelpers_cpp::IsPlainEscape(e)) {
    // Pressing the button in code makes Escape end the window as accepted, just as Close does,
    // where QDialog's own Escape would reject it.
    CloseButton->click();
    return true;
  }
  return QDialog::eventFilter(watched, e);
}

void ShowKeyboardHelp(QWidget* parent) {
  // The form lives on the stack and exec blocks until it is closed, so nothing is left to free
  // afterwards.
  TviHelperForm form(parent ? parent : keyboardhelpers_cpp::ProgramWindow());
  form.exec();
}

// ---- table column description ----

std::string NormaliseColumnText(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    // The cast matters: where char is signed, the bytes of a UTF-8 letter outside ASCII are
    // negative, would pass for control characters and be blanked.
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  }
  // One blank of a pair is erased until no pair is left. "Net", a carriage return, a line feed,
  // two blanks and "amount" first has four blanks, and three erasures give "Net amount". A single
  // blank at either end stays.
  std::size_t at;
  while ((at = out.find("  ")) != std::string::npos) out.erase(at, 1);
  return out;
}

std::vector<std::string> ColumnDescriptionLines(const std::string& heading, const std::string& text) {
  const std::string h = NormaliseColumnText(heading);
  const std::string t = NormaliseColumnText(text);
  // The heading is put in quotes, but an empty one gives the bare word unknown. The two lines
  // about the associated text are added only when there is some, so the result has one line or
  // three.
  std::vector<std::string> lines{"The heading for this column is " + (h.empty() ? std::string("unknown") : "\"" + h + "\"") +
                                 "."};
  if (!t.empty()) {
    lines.push_back("The following text is associated with this column:");
    lines.push_back(t);
  }
  return lines;
}

// The memo starts empty; SetDescription has to run before exec for the window to say anything.
TTableColumnDescriptionForm::TTableColumnDescriptionForm(QWidget* parent) : QDialog(parent) {
  setObjectName("TableColumnDescriptionForm");
  setWindowTitle("Table Column Description Dialog");
  keyboardhelpers_cpp::MemoAndClose(this, "Memo", Memo, CloseButton);
  resize(440, 220);
}

void TTableColumnDescriptionForm::SetDescription(const std::string& heading, const std::string& text) {
  // The members hold the cleaned texts. The lines below are made from the raw ones, which
  // ColumnDescriptionLines cleans in the same way, so the two agree.
  Heading = NormaliseColumnText(heading);
  Text = NormaliseColumnText(text);
  Memo->clear();
  keyboardhelpers_cpp::SetLines(Memo, ColumnDescriptionLines(heading, text));
  Memo->setFocus();
}

bool TTableColumnDescriptionForm::eventFilter(QObject* watched, QEvent* e) {
  // Modifiers are not looked at here, so Escape closes this window even with Shift or Ctrl held,
  // unlike the shortcut key window.
  if (watched == Memo && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
    accept();
    return true;
  }
  return QDialog::eventFilter(watched, e);
}

void ShowColumnDescription(const std::string& heading, const std::string& text) {
  TTableColumnDescriptionForm form(keyboardhelpers_cpp::ProgramWindow());
  form.SetDescription(heading, text);
  form.exec();
}

// ---- link list ----

THyperlinksForm::THyperlinksForm(QWidget* parent) : QDialog(parent) {
  setObjectName("HyperlinksForm");
  setWindowTitle("Hyperlinks");
  auto* layout = new QVBoxLayout(this);
  ListBox = new QListWidget(this);
  ListBox->setObjectName("ListBox");
  ListBox->setAccessibleName("Links on the screen");
  layout->addWidget(ListBox);
  OkButton = new QPushButton("&OK", this);
  OkButton->setObjectName("OkButton");
  OkButton->setDefault(true);
  // OK stays disabled until a row is current, so the dialog cannot be accepted by its default
  // button with nothing chosen.
  OkButton->setEnabled(false);
  CancelButton = new QPushButton("&Cancel", this);
  CancelButton->setObjectName("CancelButton");
  auto* row = new QHBoxLayout();
  row->addStretch();
  row->addWidget(OkButton);
  row->addWidget(CancelButton);
  layout->addLayout(row);
  connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  // Choosing an item (with the mouse or the keyboard) enables OK.
  connect(ListBox, &QListWidget::currentRowChanged, this, [this](int row) { OkButton->setEnabled(row >= 0); });
  // Activating an item goes through the button, so it obeys the same enabled state and ends the
  // dialog in the same way as OK.
  connect(ListBox, &QListWidget::itemActivated, this, [this](QListWidgetItem*) { OkButton->click(); });
  resize(420, 300);
}

void THyperlinksForm::SetLinks(const std::vector<THyperlink>& links) {
  ListBox->clear();
  Entries.clear();
  for (const THyperlink& l : links) {
    // A link with a blank caption is skipped in both the list and Entries, because Choose uses the
    // row number as an index into Entries. Captions "Help", " " and "Site" give rows 0 and 1, and
    // Entries 0 and 1 hold the targets of "Help" and "Site".
    if (Trim(l.caption).empty()) continue;
    ListBox->addItem(ToQt(l.caption));
    Entries.push_back(l.jump);
  }
  ListBox->setCurrentRow(-1);
  // currentRowChanged is sent only when the row really changes, so the button is disabled here
  // directly as well.
  OkButton->setEnabled(false);
}

// Goes label by label; within a label the jumps come first and the web links after them, whatever
// their order in the text.
std::vector<THyperlink> THyperlinksForm::LinksOf(const QWidget* form) {
  std::vector<THyperlink> links;
  if (!form) return links;
  for (TTextLbl* label : FindTextLabels(form)) {
    // Visibility is judged relative to the form, so labels still count when the form itself, or a
    // window around it, is not on show.
    if (!label->isVisibleTo(form)) continue;
    // The spans are read from the drawn segments, so the layout is brought up to date first.
    label->Relayout();
    // A span drawn in pieces (broken over lines, or by a change of style) is one entry.
    const std::vector<markup::TDrawnSpan> spans = markup::DrawnSpans(label->DrawnSegments());
    for (std::size_t i = 0; i < spans.size(); ++i) {
      if (spans[i].kind == markup::HoverKind::Jump)
        links.push_back({markup::SpokenSpanText(spans, i, label->DrawnSegments()), TJumpData{false, spans[i].id, {}}});
    }
    for (const markup::TDrawnSpan& span : spans) {
      if (span.kind != markup::HoverKind::WebLink) continue;
      // A span carries only the link's number, and the address is looked up among the label's
      // links. The first match is used; a span whose number matches none is left out of the list.
      for (int i = 0; i < label->LinkCount(); ++i) {
        if (label->GetLink(i).number != span.id) continue;
        links.push_back({span.text, TJumpData{true, 0, label->GetLink(i).url}});
        break;
      }
    }
  }
  return links;
}

// On true, a jump sets jumpId and leaves url empty, while a web link sets jumpId to -1 and fills
// url. On false, after Cancel or with no links, jumpId keeps the caller's value and url is empty.
bool THyperlinksForm::Choose(const std::vector<THyperlink>& links, QWidget* parent, int& jumpId, std::string& url) {
  url.clear();
  // No empty list: the note beside the control the user is in says there is nothing to list.
  if (links.empty()) {
    QWidget* focus = QApplication::focusWidget();
    ShowKeyNote(focus ? focus : parent, keynote::NoLinks());
    return false;
  }
  THyperlinksForm form(parent ? parent : keyboardhelpers_cpp::ProgramWindow());
  form.SetLinks(links);
  if (form.exec() != QDialog::Accepted) return false;
  const int row = form.ListBox->currentRow();
  // A current row of -1 means that nothing is chosen; the test must come before the conversion to
  // an unsigned index, where -1 would become a huge number.
  if (row < 0 || row >= static_cast<int>(form.Entries.size())) return false;
  const TJumpData& chosen = form.Entries[static_cast<std::size_t>(row)];
  if (chosen.IsLink) {
    jumpId = -1;
    url = chosen.Url;
  } else {
    jumpId = chosen.JumpId;
  }
  return true;
}

// The form serves twice, as the place the links are gathered from and as the parent of the dialog.
bool THyperlinksForm::Choose(QWidget* form, int& jumpId, std::string& url) {
  return Choose(LinksOf(form), form, jumpId, url);
}

// ---- pre-fill reminder ----

namespace keyboardhelpers_cpp {
// This is the first section as it stands; resizeEvent derives the second from it by replacing
// "J188". That piece must stay in the text, because replacing at a position that was not found
// throws.
constexpr const char* kNagText =
    "Click on the <T1>Pre-fill<T0> button to download available data for this item. If you previously attempted to "
    "<C12;J188>pre-fill<.> data, this will allow you to try again and/or check for updated data.";
// The room the button takes at the strip's right.
constexpr int kNagButtonRoom = 100;
}  // namespace keyboardhelpers_cpp

TNagFrame::TNagFrame(QWidget* parent) : QWidget(parent) {
  setObjectName("NagFrame");
  resize(581, 54);
  // The strip itself takes no focus: its button (and, for a screen reader, its text) does,
  // and the focus entering either shows the strip's second section.
  setFocusPolicy(Qt::NoFocus);
  AttentionTxt = new TTextLbl(this);
  AttentionTxt->setObjectName("AttentionTxt");
  AttentionTxt->SetKind(tlkAttention);
  AttentionTxt->SetCurrentSection(2);
  PrePopButton = new QPushButton("P&re-fill", this);
  PrePopButton->setObjectName("PrePopButton");
  connect(PrePopButton, &QPushButton::clicked, this, [this] { PrePopButtonClick(); });
  PrePopButton->installEventFilter(this);
  AttentionTxt->installEventFilter(this);
  // A hidden widget gets its resize event only when it is shown, so the layout is done here by a
  // direct call. It has to follow the creation of the label and the button, which it uses; the
  // event itself is not read, so null will do.
  resizeEvent(nullptr);
}

void TNagFrame::resizeEvent(QResizeEvent*) {
  // The text fills the frame up to the button at its top right corner, broken to fit.
  using keyboardhelpers_cpp::kNagButtonRoom;
  // At the starting width of 581 the text takes the first 481 pixels and the button runs from 491
  // to 571, which leaves 10 free on either side of it.
  AttentionTxt->setGeometry(0, 0, width() - kNagButtonRoom, height());
  PrePopButton->setGeometry(width() - 90, 12, 80, 26);
  std::string second = keyboardhelpers_cpp::kNagText;
  second.replace(second.find("J188"), 4, "J737");
  const int room = MarkupTextRoom(width() - kNagButtonRoom, tlkAttention);
  // The sections are wrapped separately and then joined, so each begins on a line of its own with
  // its section mark.
  std::vector<std::string> lines = WrapMarkupLines({std::string("<s1>") + keyboardhelpers_cpp::kNagText}, room);
  for (const std::string& line : WrapMarkupLines({"<s2>" + second}, room)) lines.push_back(line);
  // Many resizes leave the line breaks as they were; the label is given its text again only when
  // they differ.
  if (lines != AttentionTxt->Text()) AttentionTxt->SetText(lines);
}

bool TNagFrame::eventFilter(QObject* watched, QEvent* e) {
  // The filter watches both the button and the text. The event is then passed on, so the focus
  // still arrives as usual.
  if (e->type() == QEvent::FocusIn) AttentionTxt->SetCurrentSection(2);
  return QWidget::eventFilter(watched, e);
}

void TNagFrame::PrePopButtonClick() {
  NavigateToPrefill();
  PostWindowMessage(FrameWnd, WM_SHOWSCREEN);
}

void TNagFrame::PlaceOnScreen(TChildForm* screen, const std::string& tableReviewKey) {
  // An empty key skips the test, so the strip is then shown without asking about a review.
  if (!tableReviewKey.empty() && ScreenNeedsReview(tableReviewKey)) {
    hide();
    return;
  }
  // The strip sits 10 above the bottom of the design height, not of the screen's actual height: 54
  // high, its top is at DesignHeight - 64. Its width follows the screen with 10 free at each side,
  // and a changed width makes resizeEvent wrap the text again.
  setGeometry(10, TChildForm::DesignHeight - 10 - height(), screen->width() - 20, height());
  show();
}

// ---- colour button ----

TColorButtonFace ColorButtonFace(std::uint32_t color, std::uint32_t colorDown, std::uint32_t fontColor,
                                 bool pressedOrDown) {
  // With the up and down colours both 0xC0C0C0 and black text, the button when up is grey with a
  // black caption and when down is black with a grey one. Were the down colour 0xFFFF00, only the
  // face would change.
  if (!pressedOrDown) return {color, fontColor};
  // A down colour that equals the up colour shows the face inverted.
  if (colorDown == color) return {fontColor, color};
  return {colorDown, fontColor};
}

TColorButton::TColorButton(QWidget* parent) : QPushButton(parent) {
  setCheckable(true);
  // Both colours start as the palette's button colour. Being equal, they make a button whose
  // colours are never set show itself inverted while down.
  ColorDown = keyboardhelpers_cpp::RgbOf(palette().color(QPalette::Button));
  Color = ColorDown;
  Pressed = false;
}

// Putting a button down raises the others of its group; raising it touches no other, so a call
// from code can leave a whole group up.
void TColorButton::SetDown(bool down) {
  setChecked(down);
  if (!down) return;
  if (GroupIndex != 0 && parentWidget()) {
    // A group is made of buttons with the same parent and the same GroupIndex, where 0 means no
    // group. Buttons deeper inside or under another parent are not reached, even with an equal
    // number.
    for (TColorButton* other : ChildrenOfType<TColorButton>(parentWidget(), QString(), Qt::FindDirectChildrenOnly)) {
      if (other != this && other->GroupIndex == GroupIndex) other->setChecked(false);
    }
  }
  update();
}

// Qt calls this when a click completes, in place of its own toggling. A button with GroupIndex 0
// changes at each click; in a group without AllowAllUp, a click on the button that is down changes
// nothing.
void TColorButton::nextCheckState() {
  // Grouped buttons stay down until another of the group goes down, unless all may be up.
  if (isChecked()) {
    if (GroupIndex == 0 || AllowAllUp) setChecked(false);
    return;
  }
  SetDown(true);
}

void TColorButton::mousePressEvent(QMouseEvent* e) {
  // Set before the base handler runs, so that a repaint started from there already shows the
  // pressed face.
  Pressed = true;
  QPushButton::mousePressEvent(e);
  update();
}

void TColorButton::mouseReleaseEvent(QMouseEvent* e) {
  // Cleared before the base handler, which sends clicked: a slot that opens a window or repaints
  // then finds the button no longer pressed.
  Pressed = false;
  QPushButton::mouseReleaseEvent(e);
  update();
}

void TColorButton::paintEvent(QPaintEvent*) {
  using keyboardhelpers_cpp::Rgb;
  QStylePainter p(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // With its text removed the style draws only the frame; the caption is drawn last, in the colour
  // that ColorButtonFace chose.
  option.text.clear();
  p.drawControl(QStyle::CE_PushButtonBevel, option);
  const std::uint32_t fontColor = keyboardhelpers_cpp::RgbOf(palette().color(QPalette::ButtonText));
  const TColorButtonFace face = ColorButtonFace(Color, ColorDown, fontColor, Pressed || isChecked());
  // The fill stops two pixels short of each edge, so the frame drawn by the style remains visible
  // around the colour.
  const QRect inner = rect().adjusted(2, 2, -2, -2);
  p.fillRect(inner, Rgb(face.face));
  p.setPen(Rgb(face.caption));
  p.setFont(font());
  p.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextExpandTabs, text());
}

}  // namespace ovix::shell
