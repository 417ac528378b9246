/*
 * Answers the program's save box and its tax file number question by itself, so that a return can
 * be saved and opened again without a user. Save keeps the number and the file name that Reopen
 * then relies on, so it must come first.
 */
#include "support/ui/ReturnRoundTrip.h"

#include <QLineEdit>
#include <QPushButton>

#include "shell/MainForm.h"
#include "shell/SaveBox.h"
#include "store/FieldStore.h"
#include "store/Identifiers.h"
#include "support/ui/InterviewDriver.h"

namespace ovix::testing {

namespace returnroundtrip_cpp {
constexpr const char* kTfn = "123456782";
constexpr const char* kFile = "ROUNDTRIP.TAX";
}  // namespace returnroundtrip_cpp

ReturnRoundTrip::ReturnRoundTrip(InterviewDriver& d) : d_(d) {
  using namespace returnroundtrip_cpp;
  folder_ = std::make_unique<ReturnFolderScope>(dir_.path().toStdString());
  d_.main->ExecSaveBox = [](shell::TfrmSaveBox& box) {
    box.edtFName->setText(kFile);
    box.btnAction->click();
    return box.result() == QDialog::Accepted;
  };
  d_.main->InputQuery = [this](const std::string&, const std::string&, std::string& value) {
    value = tfn_;
    return true;
  };
}

// The number's handler holds `this`, so it must not outlast the object.
ReturnRoundTrip::~ReturnRoundTrip() {
  d_.main->ExecSaveBox = nullptr;
  d_.main->InputQuery = nullptr;
}

bool ReturnRoundTrip::Save() {
  using namespace returnroundtrip_cpp;
  // Keeps the digits alone: "123 456 782" becomes "123456782".
  tfn_ = KeepCharsInSet(GetFieldStr(1), "0123456789");
  if (tfn_.empty()) {
    SetFieldStr(1, kTfn);
    tfn_ = kTfn;
  }
  if (!d_.main->SaveReturn()) return false;
  file_ = DataFileName;
  return true;
}

bool ReturnRoundTrip::Reopen() {
  // A new run: nothing of the return is left in the store.
  ClearAllFields();
  SetFieldDefaults();
  d_.main->OpenReturn();
  d_.Settle();
  // Without a successful save `file_` is empty, and two empty names would pass as a match.
  return !file_.empty() && DataFileName == file_;
}

}  // namespace ovix::testing
