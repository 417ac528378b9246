/*
 * Holds the rules behind one edit box: which characters it takes, how its text is read as a value,
 * how the value is written back, and what is checked when the box is left. The caller first copies
 * the box's current content into text, then calls Enter, KeyPress or Exit and shows text or acts
 * on the result. Amount kinds go from text to value_ through GetNumValue and back through
 * FormatText; dates go through dateValue, while identifiers are reformatted from text itself.
 * Choosing a kind overwrites several settings together, so a screen's own decimals or character
 * list must be set after it.
 */
#include "shell/TaxEditModel.h"

#include <cctype>
#include <cmath>

#include "shell/KeyNote.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Format.h"
#include "store/Identifiers.h"

namespace ovix {

namespace taxeditmodel_cpp {

constexpr const char* kMandatory = "This field is mandatory and MUST be completed";
constexpr const char* kInvalidChars = "Result contains invalid characters";


// Empty text is not a number here. The plain range test also holds for characters above 127, which
// isdigit must not be given as a negative char.
bool AllDigits(const std::string& s) {
  if (s.empty()) return false;
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}


}  // namespace taxeditmodel_cpp

// Tells a typed zero from a blank: "0" gives ZeroMarker, while empty text or a lone minus gives 0
// with ok still true. ok turns false just when the remaining characters do not form a number. With
// keepFourDecimals a typed zero is read as an ordinary 0.
Extended ReadAmountText(const std::string& text, bool keepFourDecimals, bool& ok) {
  ok = true;
  std::string t = text;
  const auto minus = t.find('-');
  // A minus behind other characters is moved to the front and the rest cut to digits and points,
  // so "5-" reads as -5 and "12-3" as -123.
  if (minus != std::string::npos && minus != 0) {
    std::string moved = "-";
    for (char c : t) {
      if ((c >= '0' && c <= '9') || c == '.') moved += c;
    }
    t = moved;
  }
  std::string kept;
  for (char c : t) {
    if ((c >= '0' && c <= '9') || c == '.' || c == '-') kept += c;
  }
  // Compared after the filter, so "0%" counts as a typed zero too.
  if (!keepFourDecimals && (kept == "0" || kept == "0.00" || kept == "000.00" || kept == "0.000")) return ZeroMarker;
  if (kept.empty() || kept == "-") return 0;
  Extended v = 0;
  if (!TryStrToFloat(kept, v)) {
    ok = false;
    return 0;
  }
  return v;
}

TaxEditModel::TaxEditModel() = default;

// Rewrites text at once, for amounts from value_ and not from what text holds. A negative count is
// taken as 0.
void TaxEditModel::SetDecimals(int d) {
  decimals_ = d < 0 ? 0 : d;
  FormatText();
}

// A list that does not parse leaves allowed_ empty, and its text is kept for validCharsError to
// quote. The list is cut to MaxValidCharsLength before it is parsed.
void TaxEditModel::SetValidChars(const std::string& list) {
  validChars_ = list.substr(0, MaxValidCharsLength);
  auto parsed = ParseValidChars(validChars_);
  validCharsOk_ = parsed.has_value();
  allowed_ = parsed ? *parsed : CharSet{};
}

std::string TaxEditModel::validCharsError() const {
  if (validCharsOk_) return {};
  return "Bad ValidChars property " + validChars_ + " !";
}

// Setting the kind the box already has changes nothing, so decimals or characters a screen gave
// since then survive; ForceNumericType puts the kind's own settings back.
void TaxEditModel::SetNumericType(TNumericType t) {
  if (t == numericType_) return;
  ApplyNumericType(t);
}

void TaxEditModel::ForceNumericType(TNumericType t) { ApplyNumericType(t); }

// A setting that a case does not name keeps its earlier value: ntPercentage leaves decimals_
// alone, ntSpecial leaves the alignment and character list, and the maximum length changes just
// for ntDate, ntDec2 and ntMedicare. The text is not reformatted here.
void TaxEditModel::ApplyNumericType(TNumericType t) {
  numericType_ = t;
  switch (t) {
    case ntNone: decimals_ = 0; alignment = TextAlignment::Left; SetValidChars(charlists::PlainText); break;
    case ntCurrency: decimals_ = 0; alignment = TextAlignment::Right; SetValidChars("-,0..9"); break;
    case ntCurrencyCnt: decimals_ = 2; alignment = TextAlignment::Right; SetValidChars("-,0..9,."); break;
    case ntPercentage: alignment = TextAlignment::Right; SetValidChars("-,0..9,.,%"); break;
    case ntDate: alignment = TextAlignment::Left; maxLength = 10; SetValidChars("0..9,/"); break;
    case ntSpecial: decimals_ = 0; break;
    case ntNumeric: decimals_ = 0; SetValidChars("0..9"); break;
    case ntPhone: alignment = TextAlignment::Left; SetValidChars("0..9"); break;
    case ntCPI: alignment = TextAlignment::Right; SetValidChars("0..9,."); break;
    case ntTFN:
    case ntABN:
    case ntACN:
    case ntSFN:
    case ntDIN:
    case ntEGN:
    case ntPCode: decimals_ = 0; alignment = TextAlignment::Left; SetValidChars("0..9"); break;
    case ntDec2: decimals_ = 2; alignment = TextAlignment::Right; maxLength = 6; SetValidChars("0..9,."); break;
    case ntMedicare: decimals_ = 0; alignment = TextAlignment::Left; maxLength = 12; SetValidChars("0..9, "); break;
    case ntDecimals4: decimals_ = 4; SetValidChars("0..9,."); break;
  }
}

void TaxEditModel::SetFiscoraDataType(TFiscoraDataType t) {
  if (t == fiscoraDataType_) return;
  ApplyFiscoraDataType(t);
}

// Leaves numericType_ as it is, so formatting and exit checks still follow the numeric kind. Where
// both kinds set decimals, alignment or characters, the one applied last wins.
void TaxEditModel::ApplyFiscoraDataType(TFiscoraDataType t) {
  fiscoraDataType_ = t;
  auto set = [this](int dec, TextAlignment al, int maxLen, const char* chars) {
    decimals_ = dec;
    alignment = al;
    // -1 means the length set before stays.
    if (maxLen >= 0) maxLength = maxLen;
    SetValidChars(chars);
  };
  switch (t) {
    case fdAddressText: set(0, TextAlignment::Left, -1, charlists::AddressText); break;
    case fdDate: set(0, TextAlignment::Left, 8, "0..9"); break;
    case fdDate8: set(0, TextAlignment::Left, 10, "0..9,/"); break;
    case fdDollar: set(0, TextAlignment::Right, -1, "0..9"); break;
    case fdDollarCents: set(2, TextAlignment::Right, -1, ".,0..9"); break;
    case fdDollarNegative: set(0, TextAlignment::Right, -1, "-,0..9"); break;
    case fdInteger: set(0, TextAlignment::Left, -1, "0..9"); break;
    case fdNameText: set(0, TextAlignment::Left, -1, charlists::NameText); break;
    case fdNone: break;
    case fdQuestion: set(0, TextAlignment::Left, 1, "Y, ,N"); break;
    case fdRestrictedNameText: set(0, TextAlignment::Left, -1, charlists::RestrictedNameText); break;
    case fdText: set(0, TextAlignment::Left, -1, charlists::Text); break;
  }
}

bool TaxEditModel::IsAmountKind() const {
  switch (numericType_) {
    case ntCurrency:
    case ntCurrencyCnt:
    case ntPercentage:
    case ntNumeric:
    case ntCPI:
    case ntDec2:
    case ntDecimals4:
      return true;
    default:
      return false;
  }
}

bool TaxEditModel::IsIdentifierKind() const {
  // Goes by position in TNumericType: a kind placed between ntTFN and ntEGN counts as an
  // identifier, so the order of that enum matters here.
  return (numericType_ >= ntTFN && numericType_ <= ntEGN) || numericType_ == ntMedicare;
}

bool TaxEditModel::CharIsAllowed(char c) const { return CharAllowed(allowed_, c); }

void TaxEditModel::SetNumValue(Extended v) {
  value_ = v;
  FormatText();
}

// For kinds that are not amounts the text is not read and value_ comes back as last set.
Extended TaxEditModel::GetNumValue() {
  if (!IsAmountKind()) return value_;
  bool ok = true;
  const Extended v = ReadAmountText(text, numericType_ == ntDecimals4, ok);
  if (ok) value_ = v;  // a text that does not read keeps the last value
  return value_;
}

// Amounts are read and written again in the box's format, so "1234.5" in a ntCurrencyCnt box with
// rounding on becomes "1234.50". A date updates dateValue but keeps its text as given, and the
// remaining kinds just store the text.
void TaxEditModel::SetValueText(const std::string& t) {
  text = t;
  switch (numericType_) {
    case ntCurrency:
    case ntCurrencyCnt:
    case ntPercentage:
    case ntNumeric:
    case ntCPI:
    case ntDecimals4:
      GetNumValue();
      FormatText();
      break;
    case ntDate:
      if (auto d = dates::TryStrToDate(Trim(t))) dateValue = *d;
      else dateValue = NoDateValue;
      break;
    default:
      break;
  }
}

// Works on a copy of value_, so rounding for display does not alter the value itself until the
// text is read back.
void TaxEditModel::FormatText() {
  Extended v = value_;
  switch (numericType_) {
    case ntCurrency:
    case ntCurrencyCnt:
    case ntPercentage:
    case ntCPI:
    case ntDec2:
    case ntDecimals4:
      // Rounds just the fraction: with decimals_ 2, 12.346 gives 0.346 * 100 = 34.6, rounded to
      // 35, so 12.35. With useRounding off the fraction is dropped and 12 remains.
      if (decimals_ > 0) {
        const Extended whole = std::trunc(v);
        Extended frac = v - whole;
        if (useRounding) {
          Extended scale = std::pow(10.0L, decimals_);
          frac = static_cast<Extended>(Round(frac * scale)) / scale;
        } else {
          frac = 0;
        }
        if (v > 0.005L) v = whole + frac;
      }
      break;
    default:
      break;
  }
  // A size of 0.001 or less is shown as an empty box in all amount kinds but ntDecimals4, whose
  // bound is 0.0001 so that its smallest step still shows.
  const Extended a = std::fabs(v);
  switch (numericType_) {
    case ntCurrency: text = a <= 0.001L ? "" : FormatFloat("0", v); break;
    case ntCurrencyCnt: text = a <= 0.001L ? "" : FormatFloat("0.00", v); break;
    case ntPercentage:
      // The marker of a typed zero is written as a zero percentage, where a plain 0 would leave
      // the box empty.
      if (std::fabs(a - ZeroMarker) < 1e-9L) text = FloatToFixedStr(0, decimals_, 0) + "%";
      else text = a <= 0.001L ? "" : FormatFloat("0.00", v) + "%";
      break;
    case ntNumeric:
    case ntCPI: text = a <= 0.001L ? "" : FloatToFixedStr(0, decimals_, v); break;
    case ntDec2:
      // Padded with leading zeros to maxLength: at length 6, 12.5 becomes "12.50" and then
      // "012.50". Without a maximum length there is no padding.
      text = a <= 0.001L ? "" : FloatToFixedStr(0, decimals_, v);
      if (!text.empty()) {
        while (maxLength > 0 && static_cast<int>(text.size()) < maxLength) text = "0" + text;
      }
      break;
    case ntDecimals4: text = a < 0.0001L ? "" : FloatToFixedStr(0, decimals_, v); break;
    case ntDate: text = dateValue > NoDateValue ? dates::DateToStr(static_cast<int>(dateValue)) : ""; break;
    // The identifier kinds format what text holds, not value_. That is why TTaxEdit copies the
    // box's text into the model before SetNumValue or SetDecimals, which would otherwise bring
    // back an older entry.
    case ntTFN: text = FormatTFN(text); break;
    case ntABN: text = FormatABN(text); break;
    case ntACN: text = FormatACN(text); break;
    case ntSFN: text = FormatSFN(text); break;
    case ntDIN: text = FormatDIN(text); break;
    case ntEGN: text = FormatEGN(text); break;
    case ntMedicare: text = FormatMedicareNumber(text); break;
    case ntNone:
    case ntSpecial:
    case ntPhone:
    case ntPCode: break;
  }
}

// Keeps digits, minus and point, so "12.50%" becomes "12.50". Free text of kind ntNone is left
// whole, as its letters would be lost.
void TaxEditModel::UnformatText() {
  if (numericType_ == ntNone) return;
  std::string out;
  for (char c : text) {
    if ((c >= '0' && c <= '9') || c == '-' || c == '.') out += c;
  }
  text = out;
}

// Judged by the character list in force, so a screen that allows the point in its own list also
// ends the dropping of cents.
bool TaxEditModel::TakesWholeNumbers() const { return IsAmountKind() && !CharIsAllowed('.'); }

// Decides about a key without changing text; the caller carries out the result. text must already
// lack any selection the key would replace, and caretAtEnd must refer to that shortened text.
TaxEditModel::KeyResult TaxEditModel::KeyPress(char c, bool caretAtEnd) {
  KeyResult r;
  r.key = c;
  const auto refuse = [&r](std::string note) {
    r.action = KeyResult::Refuse;
    r.beep = true;
    r.note = std::move(note);
    return r;
  };
  const unsigned char uc = static_cast<unsigned char>(c);
  if (uc >= 1 && uc <= 26) {
    pointDropper_.Reset();
    return r;
  }
  // A point typed in a box of whole numbers: the digits typed straight after it are the
  // cents (or the fraction), which are left out rather than joined to the whole part.
  if (TakesWholeNumbers() && pointDropper_.Drops(c, text, caretAtEnd)) {
    // Picks the wording of the note: dollars for the dollar data types, and for ntCurrency unless
    // its data type is fdInteger.
    const bool dollars = fiscoraDataType_ == fdDollar || fiscoraDataType_ == fdDollarNegative ||
                         (numericType_ == ntCurrency && fiscoraDataType_ != fdInteger);
    return refuse(keynote::PointInWholeNumber(dollars));
  }
  // An empty list in a ntNone box means no filter at all. The point test has to come before this
  // one: the point is outside a whole-number box's list, so refusing it here would let the digits
  // of "12.50" join up as 1250.
  const bool acceptAll = numericType_ == ntNone && validChars_.empty();
  if (!acceptAll && !CharIsAllowed(c)) return refuse(keynote::NotAllowed(c, allowed_));
  switch (numericType_) {
    case ntCurrency:
    case ntCurrencyCnt:
    case ntNumeric:
    case ntCPI:
    case ntDecimals4:
      if ((c == '-' || c == '.') && text.find(c) != std::string::npos) return refuse(keynote::AlreadyHas(c));
      // A minus goes to the front wherever the caret stands, so "120" becomes "-120". A second
      // minus was refused above, so the sign cannot double.
      if (c == '-' && !text.empty()) {
        r.action = KeyResult::ReplaceText;
        r.text = "-" + text;
        return r;
      }
      // (A box without a length limit, MaxLength 0, has room for any whole part.)
      if (decimals_ > 0 && maxLength > 0 && text.find('.') == std::string::npos && c != '-' && c != '.' &&
          static_cast<int>(text.size()) > maxLength - decimals_ - 2) {
        // Keeps room for the point and the decimals: with maxLength 8 and decimals_ 2, five
        // characters fit, and the next digit is refused because 5 > 8 - 2 - 2.
        return refuse(keynote::PointNext());
      }
      break;
    case ntNone:
    case ntSpecial:
      if (capitaliseWords && c >= 'a' && c <= 'z' && (text.empty() || text.back() == ' ')) {
        // 32 is the distance between small and capital ASCII letters. TTaxEdit sees that the key
        // differs from the one typed and inserts this one itself.
        r.key = static_cast<char>(c - 32);
      }
      break;
    default:
      break;
  }
  return r;
}

// Turns the shown text into its edited form and leaves value_ alone. Dates are not stripped, since
// UnformatText would take out their slashes. TTaxEdit also runs this on a copy of the model to see
// whether an exit changed the entry.
void TaxEditModel::Enter() {
  pointDropper_.Reset();
  switch (numericType_) {
    case ntCurrency:
    case ntCurrencyCnt:
    case ntPercentage:
    case ntTFN:
    case ntABN:
    case ntACN:
    case ntSFN:
    case ntDIN:
    case ntEGN:
      UnformatText();
      break;
    default:
      break;
  }
}

TaxEditModel::ExitResult TaxEditModel::ExitDate() {
  ExitResult r;
  const std::string t = Trim(text);
  // "/  /" is what trimming leaves of a date with its slashes but no digits, and it counts as
  // blank.
  if (t.empty() || t == "/  /") {
    if (mandatory) {
      r.ok = false;
      r.message = taxeditmodel_cpp::kMandatory;
    }
    dateValue = NoDateValue;
    FormatText();
    return r;
  }
  std::string d = t;
  // Digits alone are read as day, month, year: "010724" becomes "01/07/24" and "01072024" becomes
  // "01/07/2024". Other forms go to the date reader as typed.
  if (taxeditmodel_cpp::AllDigits(d) && d.size() == 6) d = d.substr(0, 2) + "/" + d.substr(2, 2) + "/" + d.substr(4, 2);
  else if (taxeditmodel_cpp::AllDigits(d) && d.size() == 8) d = d.substr(0, 2) + "/" + d.substr(2, 2) + "/" + d.substr(4, 4);
  if (auto serial = dates::TryStrToDate(d)) {
    dateValue = *serial;
    FormatText();
    return r;
  }
  // text and dateValue stay untouched, so the entry can be mended and the last good date is kept.
  r.ok = false;
  r.beep = true;
  r.message = "The date must be in dd/mm/yyyy format !";
  return r;
}

// Checks text by kind and formats it once it passes. A refused amount or identifier stays as
// typed, ready to be corrected.
TaxEditModel::ExitResult TaxEditModel::Exit() {
  ExitResult r;
  const std::string trimmed = Trim(text);
  switch (numericType_) {
    case ntDate:
      return ExitDate();
    case ntNone:
    case ntPCode:
      // The scan covers text with its outer spaces, so a space has to be in the list as well; text
      // of nothing but spaces skips it.
      if (!trimmed.empty() && HasCharList()) {
        for (char c : text) {
          if (!CharIsAllowed(c)) {
            r.ok = false;
            r.beep = true;
            r.message = taxeditmodel_cpp::kInvalidChars;
            return r;
          }
        }
      }
      FormatText();
      return r;
    case ntSpecial:
      FormatText();
      return r;
    case ntTFN:
    case ntABN:
    case ntACN:
    case ntSFN:
    case ntDIN:
    case ntEGN:
    case ntMedicare: {
      if (!trimmed.empty()) {
        bool valid = true;
        const char* message = "";
        switch (numericType_) {
          case ntTFN: valid = IsValidTFN(text); message = "Invalid Tax File Number (TFN)"; break;
          case ntABN: valid = IsValidABN(text, true); message = "Invalid Australian Business Number (ABN)"; break;
          case ntACN: valid = IsValidACN(text); message = "Invalid ACN/ARBN"; break;
          case ntSFN: valid = IsValidSFN(text); message = "Invalid SFN"; break;
          case ntDIN: valid = IsValidDIN(text); message = "Invalid Document Indentification Number (DIN)"; break;
          case ntEGN: valid = IsValidEGN(text); message = "Invalid Employer group number"; break;
          default: valid = IsValidMedicareNumber(text); message = "Invalid Medicare Card Number"; break;
        }
        if (!valid) {
          r.ok = false;
          r.beep = true;
          r.message = message;
          return r;
        }
      }
      FormatText();
      return r;
    }
    default:
      break;
  }
  // Must run before ValidateValue, whose range test looks at value_ and not at the text.
  GetNumValue();
  r = ValidateValue();
  if (r.ok) FormatText();
  return r;
}

TaxEditModel::ExitResult TaxEditModel::ValidateValue() {
  ExitResult r;
  const std::string trimmed = Trim(text);
  if (mandatory && trimmed.empty()) {
    r.ok = false;
    r.message = taxeditmodel_cpp::kMandatory;
    return r;
  }
  // Both bounds are themselves accepted. A typed zero is exempt through ZeroMarker, so 0 passes
  // even where minVal is 1, and a blank box is not tested.
  if (validate && !trimmed.empty() && (value_ < minVal || value_ > maxVal) && value_ != ZeroMarker) {
    r.ok = false;
    r.message = Format("Value must be between %g and %g", {minVal, maxVal});
    return r;
  }
  if (!trimmed.empty() && HasCharList()) {
    for (char c : text) {
      // FormatText adds the percent sign itself, so it passes even when a screen's own list leaves
      // it out.
      if (c == '%' && numericType_ == ntPercentage) continue;
      // The decimal point that the box's own formatting writes: a box with decimal places
      // that takes only digits must not refuse the text it showed after the last exit.
      if (c == '.' && decimals_ > 0) continue;
      if (!CharIsAllowed(c)) {
        r.ok = false;
        r.message = taxeditmodel_cpp::kInvalidChars;
        return r;
      }
    }
  }
  return r;
}

}  // namespace ovix
