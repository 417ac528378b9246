/*
 * Shows two modeless notepads that edit list fields of the return, and a modal warning about a
 * small screen. A notepad is built empty. FormShow loads its field, and every way out (button,
 * close box, Escape) meets in Leave, which asks FormCloseQuery before TakeText writes the memo
 * back. The subclasses differ only in field, wording and the two virtual hooks, FormCloseQuery and
 * StoresLines. The field is shared state in the store, so a save can call TakeText while the
 * window stays open.
 */
#include "shell/SmallDialogs.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "checking/TextChecks.h"
#include "platform/Shell.h"
#include "platform/qt/QtText.h"
#include "shell/TextLbl.h"
#include "store/FieldStore.h"
#include "store/MessageBoxes.h"
#include "store/StartupSettings.h"

namespace ovix::shell {

using platform::qt::FromQt;
using platform::qt::ToQt;

// For example, "a\r\n\r\nb\n" gives the three lines "a", "" and "b": the blank line inside is
// kept.
std::vector<std::string> MemoLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      lines.push_back(line);
      line.clear();
      // CR LF is one break; without this skip each pair would add an empty line.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else if (c == '\t' || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)) {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

TNotepadForm::TNotepadForm(QWidget* owner, int field, const char* caption, const char* line1, const char* line2)
    : QDialog(owner), field_(field) {
  setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  // The window deletes itself on closing, so it must be created with new, and pointers to it end
  // there.
  setAttribute(Qt::WA_DeleteOnClose);
  setModal(false);
  setWindowTitle(caption);
  resize(520, 340);
  auto* layout = new QVBoxLayout(this);
  TextLbl1 = new TTextLbl(this);
  TextLbl1->setObjectName("TextLbl1");
  TextLbl1->SetText({line1, line2});
  TextLbl1->setMinimumHeight(40);
  layout->addWidget(TextLbl1);
  Memo = new QPlainTextEdit(this);
  Memo->setAccessibleName(caption);
  Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  layout->addWidget(Memo, 1);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  BtnCancel = new QPushButton("&Close", this);
  BtnCancel->setObjectName("BtnCancel");
  BtnCancel->setToolTip("Leave the notepad");
  row->addWidget(BtnCancel);
  layout->addLayout(row);
  connect(BtnCancel, &QPushButton::clicked, this, [this] { BtnCancelClick(); });
  // Centred on the main window.
  if (owner) move(owner->geometry().center() - rect().center());
}

TNotepadForm::~TNotepadForm() = default;

// A field that is not a list yet shows as an empty memo. Resetting the modified flag makes the
// loaded text the baseline that TakeText compares against, and resetting left_ lets Leave run
// again.
void TNotepadForm::FormShow() {
  QString text;
  if (GetFieldType(field_) == dtList) {
    const StringList* lines = GetFieldLst(field_);
    QStringList q;
    for (const std::string& l : *lines) q << ToQt(l);
    text = q.join('\n');
  }
  Memo->setPlainText(text);
  Memo->document()->setModified(false);
  left_ = false;
}

void TNotepadForm::FormClose() { TakeText(); }

void TNotepadForm::TakeText() {
  // The typing is recorded once: taking the text again (the save, then the close) marks the
  // return changed only when it was typed in since.
  if (Memo->document()->isModified()) DataModified = true;
  Memo->document()->setModified(false);
  // The field becomes a list first, even for an empty memo, so that ListFieldStrings has one to
  // work on.
  if (GetFieldType(field_) != dtList) {
    SetFieldType(field_, dtList);
    SetFieldLst(field_, std::make_unique<StringList>());
  }
  // Rewriting the list does not by itself mark the return as changed.
  StringList& list = ListFieldStrings(field_);
  // Cleared before StoresLines is asked: text it turns down empties the field instead of leaving
  // the old lines there.
  list.clear();
  const std::string text = FromQt(Memo->toPlainText());
  if (StoresLines(text)) list = MemoLines(text);
}

// QDialog's own close handling goes on to done(), so one closing can come through here twice;
// left_ makes the second pass a plain yes. A refusal leaves it false, so the next attempt is
// checked afresh.
bool TNotepadForm::Leave() {
  if (left_) return true;
  if (!FormCloseQuery()) return false;
  FormClose();
  left_ = true;
  return true;
}

void TNotepadForm::closeEvent(QCloseEvent* e) {
  if (!Leave()) {
    e->ignore();
    return;
  }
  QDialog::closeEvent(e);
}

void TNotepadForm::done(int result) {
  // Returning before QDialog::done keeps the dialog open with its text when the check refuses.
  if (!Leave()) return;
  QDialog::done(result);
}

TNotesForm::TNotesForm(QWidget* owner)
    : TNotepadForm(owner, NotesField, "Your Notes",
                   "Use the following notepad to jot down anything you want to remember while ",
                   "using this application.  This will NOT be sent to the Fiscora.") {
  setObjectName("NotesForm");
  Memo->setObjectName("Notes");
}

TInfoForm::TInfoForm(QWidget* owner)
    : TNotepadForm(owner, AdditionalInfoField, "Additional Information Schedule",
                   "Use the following notepad to record additional information you want to send to",
                   " the Fiscora  and have them take into consideration whilst processing your tax return.") {
  setObjectName("InfoForm");
  Memo->setObjectName("AddInfo");
}

bool TInfoForm::FormCloseQuery() {
  if (!HasInvalidMemoCharacters(FromQt(Memo->toPlainText()))) return true;
  AppMessageDlg(InvalidMemoCharactersMessage, mtError, mbsOK);
  Memo->setFocus();
  return false;
}

// One accepted character besides line breaks is enough. A memo of "\n\n" gives false, so the list
// stays empty rather than getting two blank lines.
bool TInfoForm::StoresLines(const std::string& text) const {
  for (char c : text) {
    if (c != '\r' && c != '\n' && !HasInvalidMemoCharacters(std::string(1, c))) return true;
  }
  return false;
}

std::string TLowScreenResForm::MessageText() {
  // The bullet is a single code page byte, not valid UTF-8, so the text must be converted before
  // Qt shows it.
  const std::string bullet = "      \x95";
  return "You are running your computer with the screen resolution at 800 x 600 (or less).  For optimal use of Ovix "
         "you should set your taskbar:\r\n\r\n" +
         bullet + " to auto-hide; or \r\n" + bullet + " to appear behind Ovix.\r\n\r\nPlease click on the Help" +
         " button to read detailed instructions on how to change these settings.";
}

TLowScreenResForm::TLowScreenResForm(QWidget* parent) : QDialog(parent) {
  setObjectName("LowScreenResForm");
  setWindowTitle(AppTitle);
  setProperty("HelpContext", HelpContext);
  auto* layout = new QVBoxLayout(this);
  MessageLbl = new QLabel(this);
  MessageLbl->setObjectName("MessageLbl");
  MessageLbl->setTextFormat(Qt::PlainText);
  MessageLbl->setWordWrap(true);
  MessageLbl->setText(platform::qt::WithLineBreaks(MessageText()));
  MessageLbl->setMinimumWidth(420);
  // A screen reader reaches the message with the Tab key.
  if (VisionImpairedMode) MessageLbl->setFocusPolicy(Qt::StrongFocus);
  layout->addWidget(MessageLbl);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  HelpBtn = new QPushButton("Help", this);
  HelpBtn->setObjectName("HelpBtn");
  // Otherwise Help would become the default button while focused, and Enter would open the help
  // instead of accepting.
  HelpBtn->setAutoDefault(false);
  OkBtn = new QPushButton("OK", this);
  OkBtn->setObjectName("OkBtn");
  OkBtn->setDefault(true);
  row->addWidget(HelpBtn);
  row->addWidget(OkBtn);
  layout->addLayout(row);
  connect(HelpBtn, &QPushButton::clicked, this, [] { platform::shell().ShowHelp(InstructionsHelpContext); });
  connect(OkBtn, &QPushButton::clicked, this, [this] { accept(); });
}

void ShowLowScreenResWarning(QWidget* parent) {
  // On the stack, which works because exec() blocks until the dialog ends and this form does not
  // delete itself on closing.
  TLowScreenResForm form(parent);
  form.exec();
}

}  // namespace ovix::shell
