#pragma once
// The window of the connect prompt: the message, OK and Cancel.
#include <QDialog>

#include "prefill/ConnectToInternet.h"

#include <string>
#include <vector>

class QPushButton;

namespace ovix {
namespace shell {
class TTextLbl;
}

class TConnectToInternetForm : public QDialog {
 public:
  explicit TConnectToInternetForm(QWidget* parent = nullptr);

  shell::TTextLbl* TextLbl = nullptr;
  QPushButton* OkayButton = nullptr;
  QPushButton* CancelButton = nullptr;

  // Lists the message's links; the chosen one is opened.
  void ShowHyperlinks();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FormCreate();
};

// The prompt that start-up installs: the form, modal over the program's window.
class QtConnectPrompt final : public ConnectPrompt {
 public:
  bool Ask() override;
};
void InstallQtConnectPrompt();

// The prompt's marked-up text as the lines of the program's text label: a line at each line
// break, each link "<L address>words<.>" as the label's web link.
std::vector<std::string> PromptLabelLines(const std::string& markup);

}  // namespace ovix
