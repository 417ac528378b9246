/*
 * Asks the user whether to connect, in a modal window that shows a marked-up message with OK and
 * Cancel. The same message is read in two ways: PromptLabelLines turns it into lines for the
 * label, and LinksOf pulls out its links for a separate list that a key press opens. The
 * screen-reader setting decides the label's mode, the tab order and where the focus starts. The
 * caller gets only a yes or no, through the prompt object installed at the end.
 */
#include "prefill/screens/ConnectToInternetForm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>
#include <vector>

#include "platform/Shell.h"
#include "shell/KeyboardHelpers.h"
#include "shell/MarkupWrap.h"
#include "shell/ScreenAccessibility.h"
#include "shell/TextLbl.h"
#include "store/StartupSettings.h"
#include "store/TextVariables.h"

namespace ovix {

namespace connecttointernetform_cpp {

struct Link {
  QString address;
  QString caption;
};

// The links of a marked-up text, in order.
std::vector<Link> LinksOf(const std::string& markup) {
  std::vector<Link> links;
  std::size_t pos = 0;
  while ((pos = markup.find("<L ", pos)) != std::string::npos) {
    const std::size_t close = markup.find('>', pos);
    // A tag that is never closed ends the search, and the links found so far are kept.
    if (close == std::string::npos) break;
    const std::size_t end = markup.find("<.>", close);
    Link l;
    l.address = QString::fromStdString(markup.substr(pos + 3, close - pos - 3)).trimmed();
    // In "<L page>Help<.>" pos is 0, close is 7 and end is 12, so the address is the 4 characters
    // from 3 and the caption the 4 from 8. Without an end mark the caption runs to the end of the
    // text.
    l.caption = QString::fromStdString(markup.substr(close + 1, (end == std::string::npos ? markup.size() : end) - close - 1));
    links.push_back(l);
    pos = close;
  }
  return links;
}

}  // namespace connecttointernetform_cpp

std::vector<std::string> PromptLabelLines(const std::string& markup) {
  // Starting with one line keeps back() valid from the first character; empty markup gives a
  // single empty line.
  std::vector<std::string> lines(1);
  for (std::size_t i = 0; i < markup.size();) {
    if (markup.compare(i, 2, "\r\n") == 0) {
      lines.emplace_back();
      i += 2;
    } else if (markup.compare(i, 3, "<L ") == 0 && markup.find('>', i) != std::string::npos) {
      const std::size_t close = markup.find('>', i);
      const QString address = QString::fromStdString(markup.substr(i + 3, close - i - 3)).trimmed();
      // Only the opening tag is rewritten. The closing "<.>" is copied by the last branch, as is a
      // "<L " that has no ">".
      lines.back() += "<C12;H" + address.toStdString() + ">";
      i = close + 1;
    } else {
      lines.back() += markup[i++];
    }
  }
  return lines;
}

TConnectToInternetForm::TConnectToInternetForm(QWidget* parent) : QDialog(parent) {
  auto* layout = new QVBoxLayout(this);
  TextLbl = new shell::TTextLbl(this);
  TextLbl->setObjectName("TextLbl");
  // In screen-reader mode the window opens on the message (FormCreate): it is heard once, as
  // the focus lands on it, not also with the window.
  if (VisionImpairedMode) TextLbl->setProperty(shell::OpeningTextProperty, true);
  layout->addWidget(TextLbl);

  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  OkayButton = new QPushButton("OK", this);
  OkayButton->setObjectName("OkayButton");
  OkayButton->setDefault(true);
  CancelButton = new QPushButton("Cancel", this);
  CancelButton->setObjectName("CancelButton");
  QObject::connect(OkayButton, &QPushButton::clicked, this, &QDialog::accept);
  QObject::connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
  buttons->addWidget(OkayButton);
  buttons->addWidget(CancelButton);
  layout->addLayout(buttons);
  setMinimumWidth(560);
  // Must follow the creation of the label and both buttons, which it uses, and come before
  // SetText, so that the text is laid out in the chosen mode.
  FormCreate();
  // The message in the mode FormCreate chose, as high as its rows.
  constexpr int kTextWidth = 540;
  TextLbl->resize(kTextWidth, 20);
  TextLbl->SetCalculateHeight(true);
  TextLbl->SetText(shell::WrapMarkupLines(PromptLabelLines(ConnectPromptMessage),
                                          shell::MarkupTextRoom(kTextWidth, shell::tlkNone)));
  TextLbl->Relayout();
  TextLbl->setFixedSize(kTextWidth, TextLbl->height());
}

void TConnectToInternetForm::FormCreate() {
  setWindowTitle(QString::fromStdString(TVariableManager::ExpandVariables(ConnectPromptCaptionTemplate)));
  if (VisionImpairedMode) {
    // The screen reader starts on the message and can tab through it, to its link.
    TextLbl->SetMode(shell::tlmVisionImpaired);
    TextLbl->setFocusPolicy(Qt::StrongFocus);
    setTabOrder(TextLbl, OkayButton);
    setTabOrder(OkayButton, CancelButton);
    TextLbl->setFocus();
  } else {
    // The message's link is a stop of Tab after the buttons; the prompt opens on OK.
    TextLbl->SetLinksTakeTab(true);
    OkayButton->setFocus();
  }
}

void TConnectToInternetForm::keyPressEvent(QKeyEvent* event) {
  KeyPress k;
  // Letters are passed on as capitals, so Key_C gives 'A' + 2 = 'C' with or without Shift; any
  // other key becomes 0.
  k.key = event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z ? 'A' + (event->key() - Qt::Key_A) : 0;
  const auto mods = event->modifiers();
  k.alt = mods & Qt::AltModifier;
  k.ctrl = mods & Qt::ControlModifier;
  k.shift = mods & Qt::ShiftModifier;
  if (ConnectPromptShowsLinks(k, VisionImpairedMode)) {
    ShowHyperlinks();
    event->accept();
    return;
  }
  // The base class still needs the other keys: it handles Enter and Escape for the dialog.
  QDialog::keyPressEvent(event);
}

void TConnectToInternetForm::ShowHyperlinks() {
  std::vector<shell::THyperlink> links;
  for (const auto& l : connecttointernetform_cpp::LinksOf(ConnectPromptMessage)) {
    links.push_back({l.caption.toStdString(), shell::TJumpData{true, 0, l.address.toStdString()}});
  }
  int jumpId = 0;
  std::string url;
  // Nothing opens when the list is cancelled or the chosen link has no address.
  if (shell::THyperlinksForm::Choose(links, this, jumpId, url) && !url.empty()) platform::shell().Open(url);
}

bool QtConnectPrompt::Ask() {
  // Centred on the program's window; freed however the dialog ends.
  auto form = std::make_unique<TConnectToInternetForm>(QApplication::activeWindow());
  // Only OK gives true; Cancel, Escape and closing the window all count as no.
  return form->exec() == QDialog::Accepted;
}

void InstallQtConnectPrompt() {
  // Static because its address is handed over and must stay valid after this function returns.
  static QtConnectPrompt prompt;
  InstallConnectPrompt(&prompt);
}

}  // namespace ovix
