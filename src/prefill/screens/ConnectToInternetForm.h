#pragma once
// The window of the connect prompt: the message, OK and Cancel.
#include <QDialog>

#include "prefill/ConnectToInternet.h"

class QLabel;
class QPushButton;

namespace ovix {

class TConnectToInternetForm : public QDialog {
 public:
  explicit TConnectToInternetForm(QWidget* parent = nullptr);

  QLabel* TextLbl = nullptr;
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

// The program's label markup as rich text: <T1>bold<.>, <L address>link<.>, line breaks;
// everything else shows as plain text.
QString MarkupToRichText(const std::string& markup);

}  // namespace ovix
