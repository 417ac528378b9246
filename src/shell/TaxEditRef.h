#pragma once
// An amount edit box as the core's TFN and date-of-birth confirmation sees it.
#include "shell/TaxEdit.h"
#include "store/Utilities.h"

namespace ovix::shell {

class TTaxEditRef final : public EditBoxRef {
 public:
  explicit TTaxEditRef(TTaxEdit* edit) : edit_(edit) {}
  std::string Text() const override { return edit_->ValueText(); }
  void SetText(const std::string& text) override { edit_->SetValueText(text); }
  void SetFocus() override { edit_->setFocus(); }

 private:
  TTaxEdit* edit_;
};

}  // namespace ovix::shell
