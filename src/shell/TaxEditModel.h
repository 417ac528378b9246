#pragma once
// The rules of the amount edit box without its window: kinds and their settings, the key
// filter, reading and formatting the value, and the checks made when the box is left.
// TTaxEdit wraps this model; tests drive it directly.
#include <string>

#include "shell/KeyNote.h"
#include "store/ValidChars.h"
#include "store/Rounding.h"

namespace ovix {

enum TNumericType {
  ntNone,
  ntCurrency,
  ntCurrencyCnt,
  ntPercentage,
  ntDate,
  ntSpecial,
  ntNumeric,
  ntPhone,
  ntCPI,
  ntTFN,
  ntABN,
  ntACN,
  ntSFN,
  ntDIN,
  ntEGN,
  ntPCode,
  ntDec2,
  ntMedicare,
  ntDecimals4,
};

enum TFiscoraDataType {
  fdAddressText,
  fdDate,
  fdDate8,
  fdDollar,
  fdDollarCents,
  fdDollarNegative,
  fdInteger,
  fdNameText,
  fdNone,
  fdQuestion,
  fdRestrictedNameText,
  fdText,
};

enum class TextAlignment { Left, Right, Center };

// The internal date value of a box without a date.
constexpr double NoDateValue = -9999.0;

class TaxEditModel {
 public:
  // What the key filter did with a typed character.
  struct KeyResult {
    enum Action { Insert, Refuse, ReplaceText } action = Insert;
    char key = 0;          // the character to insert (case may have changed)
    std::string text;      // the new whole text for ReplaceText
    bool beep = false;
    std::string note;      // why a refused key was refused, shown beside the box
  };
  // The outcome of leaving the box.
  struct ExitResult {
    bool ok = true;
    std::string message;   // error box text when the check failed (or for a mandatory date)
    bool beep = false;
  };

  TaxEditModel();

  // Settings. The setters of the kinds apply their table row only when the value changes.
  void SetNumericType(TNumericType t);
  void ForceNumericType(TNumericType t);
  void SetFiscoraDataType(TFiscoraDataType t);
  void SetValidChars(const std::string& list);
  void SetDecimals(int d);

  TNumericType numericType() const { return numericType_; }
  TFiscoraDataType fiscoraDataType() const { return fiscoraDataType_; }
  const std::string& validChars() const { return validChars_; }
  int decimals() const { return decimals_; }
  // False when the list is malformed: then no character is allowed (and the box said so).
  bool validCharsWellFormed() const { return validCharsOk_; }
  // The message of a malformed list, empty otherwise.
  std::string validCharsError() const;

  TextAlignment alignment = TextAlignment::Left;
  int maxLength = 0;
  Extended minVal = 0;
  Extended maxVal = 0;
  bool validate = false;
  bool mandatory = false;
  bool capitaliseWords = false;
  bool useRounding = true;
  double dateValue = NoDateValue;

  // The text and the value.
  std::string text;
  void SetNumValue(Extended v);
  // Amount kinds read the value from the text; the others give the stored value.
  Extended GetNumValue();
  Extended storedValue() const { return value_; }
  void SetValueText(const std::string& t);
  void FormatText();
  void UnformatText();

  bool IsAmountKind() const;
  bool IsIdentifierKind() const;

  // Keys: the character typed, with the current text (the text as it stands once a
  // selection is replaced). `caretAtEnd`: the key goes at the end of the text.
  KeyResult KeyPress(char c, bool caretAtEnd = true);
  // An amount box without a decimal point: a point typed in it leaves out the digits typed
  // straight after it, instead of joining them to the whole part.
  bool TakesWholeNumbers() const;
  // Entering the box: amounts and identifiers are shown unformatted.
  void Enter();
  // Leaving the box: the checks in their order.
  ExitResult Exit();
  // The check of the number kinds on exit.
  ExitResult ValidateValue();

  bool CharIsAllowed(char c) const;
  bool HasCharList() const { return !validChars_.empty(); }

 private:
  void ApplyNumericType(TNumericType t);
  void ApplyFiscoraDataType(TFiscoraDataType t);
  ExitResult ExitDate();

  TNumericType numericType_ = ntNone;
  TFiscoraDataType fiscoraDataType_ = fdAddressText;
  int decimals_ = 0;
  std::string validChars_;
  CharSet allowed_;
  bool validCharsOk_ = true;
  Extended value_ = 0;
  TPointDropper pointDropper_;
};

// Reads a text the way an amount box does: the minus sign moves to the front, only
// "-", digits and "." are kept, a typed zero gives the zero marker (unless four decimals
// are kept), nothing gives 0. `ok` is false when what is kept does not read as a number.
Extended ReadAmountText(const std::string& text, bool keepFourDecimals, bool& ok);

}  // namespace ovix
