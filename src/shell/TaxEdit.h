#pragma once
// The edit box of the question screens for amounts, dates, identifiers and short texts.
// Its rules live in TaxEditModel; this class is the window around them.
#include <QLineEdit>
#include <functional>
#include <string>

#include "shell/TaxEditModel.h"
#include "store/FieldStore.h"

namespace ovix::shell {

class TTaxEdit : public QLineEdit, public RegisteredEdit {
 public:
  explicit TTaxEdit(QWidget* parent = nullptr);

  // Settings, as a screen gives them.
  void SetNumericType(TNumericType t);
  void ForceNumericType(TNumericType t);
  void SetFiscoraDataType(TFiscoraDataType t);
  void SetValidChars(const std::string& list);
  void SetDecimals(int d);
  void SetMaxLength(int n);
  void SetMinMax(Extended minVal, Extended maxVal, bool validate = true);
  void SetMandatory(bool on) { model_.mandatory = on; }
  void SetCapitaliseWords(bool on) { model_.capitaliseWords = on; }
  void SetUseRounding(bool on) { model_.useRounding = on; }
  void SetChangeFocusColor(bool on) { changeFocusColor_ = on; }

  TNumericType NumericType() const { return model_.numericType(); }
  // The most characters a person can type or paste into the box (kNoLimit: no limit of its
  // own). A text stored longer than that is shown whole all the same, and only shortened.
  int Limit() const { return limit_; }
  static constexpr int kNoLimit = 32767;
  TaxEditModel& model() { return model_; }

  // The value (amount kinds read it from the text).
  void SetNumValue(Extended v);
  Extended GetNumValue();
  // Sets the text as the field store holds it and formats it.
  void SetValueText(const std::string& text) override;
  // The text in the program's Windows-1252 form.
  std::string ValueText() const;
  double DateValue() const { return model_.dateValue; }

  // The field this box shows.
  int Tag() const override { return tag_; }
  void SetTag(int field) { tag_ = field; }
  void SetNumericValue(Extended value) override { SetNumValue(value); }
  void SetText(const std::string& text) override;

  // Raised when the box was left and its checks passed.
  std::function<void()> OnExit;
  // Runs the exit checks as leaving the box would; false when they failed (the box then
  // showed its message and keeps the focus).
  bool RunExitChecks();
  // The last exit check failed and the entry has not been mended since.
  bool ExitRefused() const { return exitRefused_; }

 protected:
  bool event(QEvent* e) override;
  void changeEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;

 private:
  void ShowText();
  // The text as it is edited (unformatted).
  void EnterText();
  // What coming into the box does to its text and caret (the text unformatted, the caret at
  // the start, nothing selected), done once the focus has come and been told to assistive
  // technology: a screen reader that sees the caret of a box move before its focus goes
  // there in silence. It is done at once when the user types or clicks in the box first;
  // what the user or the program did in the box meanwhile stays as it is.
  void FinishEntry();
  void ApplyAlignment(bool focused);
  // The box's limit; the edit itself takes as much more as a longer text shown needs.
  void ApplyLimit(int n);
  // A box with a limit of its own takes text from elsewhere (a paste, a drop) up to it.
  bool PastesWithLimit() const;
  void ReportBadValidChars();
  // A refused key: a beep, and the reason beside the box for those who hear no beep; the
  // reasons stay together while the user types on, until the box is left.
  void RefuseKey(const std::string& why);

  TaxEditModel model_;
  int tag_ = 0;
  int limit_ = kNoLimit;
  bool changeFocusColor_ = true;
  QColor unfocusedBase_, unfocusedText_;  // the colours the focus colour stands in for
  bool checking_ = false;
  bool exitRefused_ = false;
  bool checkedAhead_ = false;
  bool entryPending_ = false;
  QString enteredText_;  // the text and caret as the focus came
  int enteredCaret_ = 0;
};

}  // namespace ovix::shell
