#include "shell/KeyNote.h"

#include <QAccessible>
#include <QApplication>
#include <QAccessibleWidget>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragLeaveEvent>
#include <QDropEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <QValidator>
#include <QWidget>

#include <algorithm>

#include "platform/qt/QtText.h"
#include "shell/DormantAccessibility.h"
#include "shell/KernelHooks.h"
#include "shell/OneLineText.h"
#include "shell/ScreenAccessibility.h"
#include "shell/TextLbl.h"
#include "store/Identifiers.h"

namespace ovix {

namespace keynote_cpp {

std::string Quoted(char key) { return key == ' ' ? std::string("a blank") : "\"" + std::string(1, key) + "\""; }

// The characters of a set, or the digits as one word, in words.
std::string Described(const CharSet& set) {
  bool digits = true;
  for (char d = '0'; d <= '9'; ++d) digits = digits && CharAllowed(set, d);
  std::vector<std::string> parts;
  if (digits) parts.emplace_back("digits");
  for (int c = 32; c < 256; ++c) {
    if (!set.test(static_cast<std::size_t>(c)) || (digits && c >= '0' && c <= '9')) continue;
    parts.push_back(Quoted(static_cast<char>(c)));
  }
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += i + 1 == parts.size() ? (digits ? " and " : " or ") : ", ";
    out += parts[i];
  }
  return out;
}

std::string OneLine(const std::string& title) {
  std::string out;
  for (char c : title) {
    if (c == '\r' || c == '\n') c = ' ';
    if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
    out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// Column titles in quotes: "A", "A" and "B", "A", "B" and "C".
std::string Named(const std::vector<std::string>& titles) {
  std::vector<std::string> quoted;
  for (const std::string& title : titles) quoted.push_back("\"" + OneLine(title) + "\"");
  return ListInWords(quoted);
}

constexpr int kShownMs = 4000;

// A window's passing word to the user: it takes neither the mouse, the keyboard nor the
// window's activation.
void MakePassing(QWidget* w, const char* name) {
  w->setObjectName(name);
  w->setAttribute(Qt::WA_TransparentForMouseEvents);
  w->setAttribute(Qt::WA_ShowWithoutActivating);
  w->setFocusPolicy(Qt::NoFocus);
}

// The one note: a label over the control's window. It follows its control: it goes when the
// control is hidden or destroyed. Assistive technology knows it as a notification and hears
// each reason as it comes: every reason shows the note afresh (a screen reader speaks a
// notification as it shows), with the new reason as its name.
class TKeyNote : public QLabel {
 public:
  TKeyNote() {
    MakePassing(this, "KeyNote");
    setWordWrap(false);
    setMargin(3);
    setStyleSheet("QLabel { background: #ffffe1; color: black; border: 1px solid #808080; }");
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { Withdraw(); });
  }
  // `add`: a reason of a key refused while the user types on in the same control joins the
  // reasons the note shows already, so that none goes before it was read.
  void Show(QWidget* control, const QString& text, const QRect& area, bool add) {
    const bool adding = add && isVisible() && control_ == control;
    if (!adding) reasons_.clear();
    if (!reasons_.contains(text)) reasons_.push_back(text);
    if (control_ && control_ != control) control_->removeEventFilter(this);
    control_ = control;
    control->installEventFilter(this);
    QWidget* window = control->window();
    if (parentWidget() != window) setParent(window);
    // Shown again, so that a screen reader hears the new reason.
    hide();
    setText(reasons_.join('\n'));
    setAccessibleName(text);
    // A note wider than the window is broken into lines that fit it.
    setWordWrap(false);
    setMinimumWidth(0);
    setMaximumWidth(QWIDGETSIZE_MAX);
    adjustSize();
    if (width() > window->width()) {
      setWordWrap(true);
      setFixedWidth(std::max(40, window->width()));
      adjustSize();
    }
    const QRect on = area.isValid() ? area : control->rect();
    const QPoint below = control->mapTo(window, on.bottomLeft() + QPoint(0, 2));
    QPoint at = below;
    if (at.y() + height() > window->height()) at = control->mapTo(window, on.topLeft() - QPoint(0, height() + 2));
    at.setX(std::clamp(at.x(), 0, std::max(0, window->width() - width())));
    at.setY(std::max(0, at.y()));
    move(at);
    raise();
    show();
    QAccessibleEvent alert(this, QAccessible::Alert);
    shell::TellAssistiveTechnology(&alert);
    timer_.start(kShownMs);
  }
  void Withdraw() {
    timer_.stop();
    if (control_) control_->removeEventFilter(this);
    control_ = nullptr;
    reasons_.clear();
    hide();
  }
  QWidget* Control() const { return control_; }
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched == control_ && (e->type() == QEvent::Hide || e->type() == QEvent::Destroy)) Withdraw();
    return false;
  }

 private:
  QPointer<QWidget> control_;
  QStringList reasons_;
  QTimer timer_;
};

// A figure or state that changed away from the focus, for a screen reader to speak: a
// notification of one pixel that draws nothing, shown afresh with the words as its name
// (what a screen reader speaks of a notification as it shows), then taken away.
class TAnnouncement : public QWidget {
 public:
  TAnnouncement() {
    MakePassing(this, "Announcement");
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] { hide(); });
  }
  void Announce(QWidget* near, const QString& text) {
    QWidget* window = near->window();
    if (parentWidget() != window) setParent(window);
    hide();
    setAccessibleName(text);
    setGeometry(QRect(near->mapTo(window, QPoint(0, 0)), QSize(1, 1)));
    raise();
    show();
    QAccessibleEvent alert(this, QAccessible::Alert);
    shell::TellAssistiveTechnology(&alert);
    timer_.start(kShownMs);
  }

 private:
  QTimer timer_;
};

// What a screen reader finds of the note and of an announcement: a notification named by
// its newest words. Made only while a screen reader listens, as every interface of the
// program.
QAccessibleInterface* NoteFactory(const QString&, QObject* object) {
  if (!shell::AssistiveTechnologyListening() || !(dynamic_cast<TKeyNote*>(object) || dynamic_cast<TAnnouncement*>(object)))
    return nullptr;
  return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
}

void InstallNoteFactory() {
  static const bool factory = [] {
    QAccessible::installFactory(&NoteFactory);
    return true;
  }();
  (void)factory;
}

QPointer<TKeyNote> Note;
QPointer<TAnnouncement> Announcement;

void Show(QWidget* control, const std::string& text, const QRect& area, bool add) {
  if (!control || text.empty()) return;
  InstallNoteFactory();
  if (!Note) Note = new TKeyNote;
  Note->Show(control, platform::qt::ToQt(text), area, add);
}

}  // namespace keynote_cpp

namespace keynote {

std::string PointInWholeNumber(bool dollars) {
  return dollars ? "Whole dollars only: the cents are left out." : "Whole numbers only: the digits after the point are left out.";
}

std::string Where(const std::string& columnTitle) {
  const std::string t = keynote_cpp::OneLine(columnTitle);
  return t.empty() ? std::string("here") : "in \"" + t + "\"";
}

std::string NotAllowed(char key, const CharSet& set, const std::string& where) {
  const std::size_t count = set.count();
  if (count == 0) return "Nothing can be typed " + where + ".";
  bool digits = true;
  for (char d = '0'; d <= '9'; ++d) digits = digits && CharAllowed(set, d);
  if ((digits && count <= 14) || count <= 8) return "Only " + keynote_cpp::Described(set) + " can be typed " + where + ".";
  std::string q = keynote_cpp::Quoted(key);
  q[0] = static_cast<char>(q[0] == 'a' ? 'A' : q[0]);
  return q + " cannot be typed " + where + ".";
}

std::string NotAllowedInHiddenBox(const CharSet& set) {
  if (set.none()) return "Nothing can be typed here.";
  return "Only " + keynote_cpp::Described(set) + " can be typed here.";
}

std::string TooLong(int maxLength, const std::string& where) {
  return maxLength == 1 ? "Only one character fits " + where + "."
                        : "No more than " + std::to_string(maxLength) + " characters fit " + where + ".";
}

std::string PasteCut(int maxLength, int leftOut, const std::string& where) {
  std::string out = TooLong(maxLength, where);
  out.pop_back();  // its full stop
  return out + ": the last " + (leftOut == 1 ? std::string("character") : std::to_string(leftOut) + " characters") +
         " pasted " + (leftOut == 1 ? "was" : "were") + " left out.";
}

std::string AlreadyHas(char key) {
  return key == '-' ? "There is a minus sign already." : "There is a decimal point already.";
}

std::string PointNext() { return "No more whole digits fit: type the decimal point next."; }

std::string OneOf(const std::vector<std::string>& entries) {
  std::string out = "Type one of ";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i > 0) out += i + 1 == entries.size() ? " or " : ", ";
    out += entries[i];
  }
  return out + ".";
}

std::string NoEntryBegins(const std::string& typed) { return "No entry of the list begins with \"" + typed + "\"."; }

std::string ReadOnlyBox() { return "This box cannot be typed in."; }

std::string ColumnClosed(const std::string& title, bool locked, const std::string& origin) {
  const std::string t = keynote_cpp::OneLine(title);
  const std::string column = t.empty() ? "This column" : "The \"" + t + "\" column";
  const std::string why = origin.empty() ? std::string(".") : ": " + origin;
  if (locked) return column + " of this row cannot be changed" + why;
  return column + " cannot be typed in" + why;
}

std::string EmptiedByRow(const std::vector<std::string>& titles) {
  return keynote_cpp::Named(titles) + " emptied: the table does not keep " + (titles.size() == 1 ? "it" : "them") +
         " with what the row holds now.";
}

std::string ChangedBecause(const std::string& title, const std::string& now, const std::string& why) {
  const std::string value = Trim(now);
  return "\"" + keynote_cpp::OneLine(title) + "\" " + (value.empty() ? "emptied" : "became " + value) + ": " + why;
}

std::string ChangedByTable(const std::string& title, const std::string& now) {
  return ChangedBecause(title, now, "the table does not keep what was typed there.");
}

std::string FillFirst(const std::string& title, const std::string& firstTitle) {
  return "\"" + keynote_cpp::OneLine(title) + "\" emptied: fill in \"" + keynote_cpp::OneLine(firstTitle) +
         "\" first.";
}

std::string FillFirstToType(const std::vector<std::string>& titles) {
  return "Fill in " + keynote_cpp::Named(titles) + " first: until then this row takes nothing more.";
}

std::string NotTakenHere(const std::string& columnTitle) {
  const std::string t = keynote_cpp::OneLine(columnTitle);
  return (t.empty() ? std::string("This cell") : "\"" + t + "\"") + " does not take this key now.";
}

std::string ButtonNotHere(const std::string& button, bool shown) {
  return shown ? button + " cannot be pressed now." : "There is no " + button + " button on this screen.";
}

std::string SaveNeedsTFN() {
  return "The return cannot be saved before its tax file number is entered in your personal details: the file is "
         "locked with it.";
}

std::string NoRoomForRow(const std::string& megabytes) {
  return "No more rows: with another, this return would be too large to save (a return file holds at most " +
         megabytes + " MB).";
}

std::string NoCommandKey(const std::string& keys) { return keys + " is the key of no command here."; }

std::string NoLinks() { return "There are no links on this screen."; }

std::string CommandNotHere(const std::string& command, const std::string& keys, bool waits) {
  return command + " (" + keys + ") cannot be used " +
         (waits ? std::string("until this section is complete.") : std::string("on this screen."));
}

}  // namespace keynote

bool TPointDropper::Drops(char key, const std::string& text, bool caretAtEnd) {
  const bool afterPoint = pointAt_ && *pointAt_ == text && caretAtEnd;
  pointAt_.reset();
  if (key != '.' && !(afterPoint && key >= '0' && key <= '9')) return false;
  pointAt_ = text;
  return true;
}

namespace shell {

void ShowKeyNote(QWidget* control, const std::string& text, const QRect& area) {
  ovix::keynote_cpp::Show(control, text, area, false);
}

char16_t TypedCharacter(const QKeyEvent* key) {
  const QString text = key->text();
  if (text.size() != 1 || text[0].category() == QChar::Other_Control) return 0;
  return text[0].unicode();
}

namespace keynotepaste_cpp {

// Pastes `pasted` into `edit` in place of its selection, on one line, within `most`
// characters, and says beside it how much of its end was left out. What is pasted is an edit
// of the user's (textEdited).
void PasteWhatFits(QLineEdit* edit, const QString& pasted, int most, const std::string& where) {
  const QString text = OnOneLine(pasted);
  const auto kept = static_cast<int>(edit->text().size() - edit->selectedText().size());
  const int room = std::max(most - kept, 0);
  if (text.size() <= room) {
    edit->insert(text);
    return;
  }
  edit->insert(text.left(room));
  QApplication::beep();
  AddToKeyNote(edit, keynote::PasteCut(most, static_cast<int>(text.size()) - room, where));
}


std::function<std::optional<QString>()>& PrimarySelectionSource() {
  static std::function<std::optional<QString>()> source;
  return source;
}

// The Paste of an edit box's standard menu: found by its name where Qt gives its actions one,
// else by its words (the box's own translation of them), which every Qt gives it.
QAction* PasteAction(const QMenu& menu) {
  for (QAction* a : menu.actions()) {
    if (a->objectName() == QLatin1String("edit-paste") || a->text().section(QLatin1Char('\t'), 0, 0) == QLineEdit::tr("&Paste"))
      return a;
  }
  return nullptr;
}

}  // namespace keynotepaste_cpp

std::optional<QString> PrimarySelection() {
  if (const auto& source = keynotepaste_cpp::PrimarySelectionSource()) return source();
  const QClipboard* clipboard = QGuiApplication::clipboard();
  if (!clipboard->supportsSelection()) return std::nullopt;
  return clipboard->text(QClipboard::Selection);
}

void SetPrimarySelectionSource(std::function<std::optional<QString>()> source) {
  keynotepaste_cpp::PrimarySelectionSource() = std::move(source);
}

bool TakeTextWithin(QLineEdit* edit, QEvent* e, int most, const std::string& where) {
  if (edit->isReadOnly()) return false;
  switch (e->type()) {
    case QEvent::KeyPress:
      if (!static_cast<QKeyEvent*>(e)->matches(QKeySequence::Paste)) return false;
      keynotepaste_cpp::PasteWhatFits(edit, QGuiApplication::clipboard()->text(), most, where);
      return true;
    case QEvent::MouseButtonRelease: {
      if (static_cast<QMouseEvent*>(e)->button() != Qt::MiddleButton) return false;
      const std::optional<QString> selection = PrimarySelection();
      if (!selection) return false;
      // The press put the caret where the click was.
      edit->deselect();
      keynotepaste_cpp::PasteWhatFits(edit, *selection, most, where);
      return true;
    }
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(e);
      const QMimeData* data = drop->mimeData();
      // Text moved within the box keeps its length: the box moves it.
      if (!data || !data->hasText() || (drop->source() == edit && drop->dropAction() == Qt::MoveAction)) return false;
      edit->deselect();
      edit->setCursorPosition(edit->cursorPositionAt(drop->position().toPoint()));
      drop->acceptProposedAction();
      keynotepaste_cpp::PasteWhatFits(edit, data->text(), most, where);
      // The caret the drag showed goes with it.
      QDragLeaveEvent over;
      QCoreApplication::sendEvent(edit, &over);
      return true;
    }
    case QEvent::ContextMenu: {
      QMenu* menu = edit->createStandardContextMenu();
      if (QAction* paste = keynotepaste_cpp::PasteAction(*menu)) {
        paste->disconnect();
        QObject::connect(paste, &QAction::triggered, edit,
                         [edit, most, where] { keynotepaste_cpp::PasteWhatFits(edit, QGuiApplication::clipboard()->text(), most, where); });
      }
      menu->setAttribute(Qt::WA_DeleteOnClose);
      menu->popup(static_cast<QContextMenuEvent*>(e)->globalPos());
      return true;
    }
    default:
      return false;
  }
}

void AddToKeyNote(QWidget* control, const std::string& text) { ovix::keynote_cpp::Show(control, text, QRect(), true); }

void HideKeyNote(QWidget* control) {
  if (!ovix::keynote_cpp::Note || (control && ovix::keynote_cpp::Note->Control() != control)) return;
  ovix::keynote_cpp::Note->Withdraw();
}

void ShowKeyNote(QWidget* control, const std::string& text) { ShowKeyNote(control, text, QRect()); }

void AnnounceToScreenReader(QWidget* near, const std::string& text) {
  if (!near || text.empty()) return;
  keynote_cpp::InstallNoteFactory();
  if (!keynote_cpp::Announcement) keynote_cpp::Announcement = new keynote_cpp::TAnnouncement;
  keynote_cpp::Announcement->Announce(near, platform::qt::ToQt(text));
}

void TellWorkedOut(QWidget* shown, const std::string& text) {
  if (!shown || !ScreenReaderMode() || !AssistiveTechnologyListening()) return;
  QString said = platform::qt::ToQt(text);
  auto* label = dynamic_cast<TTextLbl*>(shown);
  // The text lays out what it shows now, telling its change, before the announcement.
  if (label) label->Relayout();
  if (said.isEmpty()) {
    if (label) {
      said = TextLabelAccessibleText(label).simplified();
    } else if (auto* box = qobject_cast<QLineEdit*>(shown)) {
      QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(box);
      const QString name = iface ? iface->text(QAccessible::Name).simplified() : QString();
      said = name.isEmpty() ? box->text() : name + QStringLiteral(": ") + box->text();
    }
  }
  AnnounceToScreenReader(shown, platform::qt::FromQt(said));
}

std::string ShownKeyNote() {
  if (!ovix::keynote_cpp::Note || !ovix::keynote_cpp::Note->isVisible()) return {};
  return platform::qt::FromQt(ovix::keynote_cpp::Note->text());
}

QWidget* KeyNoteControl() { return ovix::keynote_cpp::Note && ovix::keynote_cpp::Note->isVisible() ? ovix::keynote_cpp::Note->Control() : nullptr; }

QWidget* KeyNoteWidget() { return ovix::keynote_cpp::Note; }

namespace keynote_cpp {

// The characters a box's validator takes on their own.
CharSet ValidatorChars(const QValidator& validator) {
  CharSet set;
  for (int c = 32; c < 127; ++c) {
    QString one(QChar(static_cast<char16_t>(c)));
    int pos = 1;
    if (validator.validate(one, pos) != QValidator::Invalid) set.set(static_cast<std::size_t>(c));
  }
  return set;
}

// Watches a plain edit box: a character key that the box will not take (it is full, or its
// validator refuses the text the key would make) gets the note. The key goes on to the box
// and to what else watches it, which may say more.
class TRefusedKeyWatch : public QObject {
 public:
  explicit TRefusedKeyWatch(QLineEdit* edit) : QObject(edit), edit_(edit) {}

  bool eventFilter(QObject* watched, QEvent* e) override {
    if (watched != edit_ || e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    const QString typed = k->text();
    if (typed.size() != 1 || typed[0].unicode() < 32 || typed[0].unicode() >= 127 ||
        (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
      return false;
    }
    // A box the program fills (a password already given) takes no key: a reader echoes the
    // key, so the box says it went nowhere.
    if (edit_->isReadOnly()) {
      const QString own = edit_->property(ReadOnlyNoteProperty).toString();
      ShowKeyNote(edit_, own.isEmpty() ? keynote::ReadOnlyBox() : platform::qt::FromQt(own));
      return false;
    }
    const QString before = edit_->text();
    const bool selected = edit_->hasSelectedText();
    const int start = selected ? edit_->selectionStart() : edit_->cursorPosition();
    const int replaced = selected ? static_cast<int>(edit_->selectedText().size()) : 0;
    const char key = static_cast<char>(typed[0].unicode());
    if (!selected && before.size() >= edit_->maxLength()) {
      ShowKeyNote(edit_, keynote::TooLong(edit_->maxLength()));
    } else if (const QValidator* v = edit_->validator()) {
      QString after = before;
      after.replace(start, replaced, typed);
      int pos = start + 1;
      if (v->validate(after, pos) == QValidator::Invalid) {
        ShowKeyNote(edit_, edit_->echoMode() == QLineEdit::Normal ? keynote::NotAllowed(key, ValidatorChars(*v))
                                                                  : keynote::NotAllowedInHiddenBox(ValidatorChars(*v)));
      } else {
        HideKeyNote(edit_);
      }
    } else {
      HideKeyNote(edit_);
    }
    return false;
  }

 private:
  QLineEdit* edit_;
};

}  // namespace keynote_cpp

void ExplainRefusedKeys(QLineEdit* edit) {
  if (!edit || edit->property("ovixRefusedKeyWatch").toBool()) return;
  edit->setProperty("ovixRefusedKeyWatch", true);
  edit->installEventFilter(new keynote_cpp::TRefusedKeyWatch(edit));
}

}  // namespace shell
}  // namespace ovix
