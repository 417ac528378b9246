/*
 * Tests the rules of a tax entry box without any window or widget. A test picks a kind or data
 * type for the model, writes its text directly and then plays the part of the box: KeyPress
 * answers what one key may do, Enter prepares the text for editing, and Exit checks it, stores the
 * value and writes the formatted text back. Text assigned directly does not go through the key
 * filter, so what Exit refuses here is what its own checks catch. The first test covers the parser
 * of the character lists.
 */
#include <gtest/gtest.h>

#include "shell/TaxEditModel.h"
#include "store/FieldStore.h"
#include "store/ValidChars.h"

namespace ovix {
namespace taxeditmodeltest_cpp {

// Commas separate the items, and an item is one character or a range x..y. A comma standing where
// an item is due counts as a character itself, so "a,,b" allows a, comma and b, and ",..0" is the
// range from comma to zero, which takes in - . and / on the way.
TEST(ValidCharsTest, GrammarOfItemsRangesAndCommas) {
  const struct {
    const char* list;
    const char* allowed;
    const char* refused;
  } cases[] = {
      {"0..9", "0123456789", "a-,."},
      {"-,0..9", "-05", ".,"},
      {"-,0..9,.,%", "-.%7", ","},
      {"Y, ,N", "Y N", "y,"},
      {",a", ",a", "b"},
      {"a,,b", "a,b", "c"},
      {",..0", ",-./0", "1+"},
      {"A..Z,a..z,0..9, ,-,'", "Zz0 -'", "!,"},
  };
  for (const auto& c : cases) {
    auto set = ParseValidChars(c.list);
    // Stops the test here when the list is not understood, because the loops below dereference the
    // set.
    ASSERT_TRUE(set.has_value()) << c.list;
    for (const char* p = c.allowed; *p; ++p) EXPECT_TRUE(CharAllowed(*set, *p)) << c.list << " " << *p;
    for (const char* p = c.refused; *p; ++p) EXPECT_FALSE(CharAllowed(*set, *p)) << c.list << " " << *p;
  }
  // One bad item spoils the whole list: "ab" is neither a single character nor a range, and no
  // partial set holding 0..9 comes back.
  EXPECT_FALSE(ParseValidChars("0..9,ab").has_value());
  EXPECT_FALSE(ParseValidChars("0-9").has_value());
}

TEST(TaxEditModelTest, MalformedListAllowsNothingAndSaysSo) {
  TaxEditModel m;
  m.SetNumericType(ntPCode);
  m.SetValidChars("0..9,xyz");
  EXPECT_FALSE(m.validCharsWellFormed());
  EXPECT_EQ(m.validCharsError(), "Bad ValidChars property 0..9,xyz !");
  // Even a digit from the well-formed part 0..9 is refused.
  EXPECT_EQ(m.KeyPress('5').action, TaxEditModel::KeyResult::Refuse);
}

// One entry and what Exit makes of it: value is the number stored, shown the text left in the box.
struct AmountCase {
  TNumericType kind;
  const char* typed;
  bool useRounding;
  Extended value;
  const char* shown;
};

TEST(TaxEditModelTest, AmountsReadAndFormatOnExit) {
  // A single typed zero is stored as ZeroMarker and stays visible, while an empty box or "00"
  // stores 0 and shows nothing; ntDecimals4 has no marker, so its "0" is blanked too. Formatting
  // never touches the stored number: 12.346 is kept in full whether it shows as 12.35 with
  // rounding or as 12.00 without.
  const AmountCase cases[] = {
      {ntCurrency, "0", true, ZeroMarker, "0"},
      {ntCurrency, "", true, 0, ""},
      {ntCurrency, "00", true, 0, ""},
      {ntCurrency, "1234", true, 1234, "1234"},
      {ntCurrency, "250-", true, -250, "-250"},
      {ntCurrencyCnt, "1234.5", true, 1234.5L, "1234.50"},
      {ntCurrencyCnt, "12.346", true, 12.346L, "12.35"},
      {ntCurrencyCnt, "12.346", false, 12.346L, "12.00"},
      {ntCurrencyCnt, "0.00", true, ZeroMarker, "0.00"},
      {ntPercentage, "12.5%", true, 12.5L, "12.50%"},
      {ntPercentage, "0", true, ZeroMarker, "0%"},
      {ntDecimals4, "0", true, 0, ""},
      {ntDecimals4, "1.23456", true, 1.23456L, "1.2346"},
  };
  for (const auto& c : cases) {
    TaxEditModel m;
    m.SetNumericType(c.kind);
    m.useRounding = c.useRounding;
    m.Enter();
    m.text = c.typed;
    auto r = m.Exit();
    EXPECT_TRUE(r.ok) << c.typed << " " << r.message;
    EXPECT_NEAR(static_cast<double>(m.storedValue()), static_cast<double>(c.value), 1e-12) << c.typed;
    EXPECT_EQ(m.text, c.shown) << c.typed;
  }
}

TEST(TaxEditModelTest, KeyFilterOfAmountBoxes) {
  TaxEditModel m;
  m.SetNumericType(ntCurrency);
  m.text = "250";
  auto minus = m.KeyPress('-');
  // The minus goes to the front wherever it is typed, so the answer carries the whole new text
  // instead of a key to insert.
  EXPECT_EQ(minus.action, TaxEditModel::KeyResult::ReplaceText);
  EXPECT_EQ(minus.text, "-250");
  m.text = "-250";
  EXPECT_EQ(m.KeyPress('-').action, TaxEditModel::KeyResult::Refuse);
  EXPECT_EQ(m.KeyPress('a').action, TaxEditModel::KeyResult::Refuse);
  // Backspace must pass the filter although no list of digits contains it, or the user could not
  // correct an entry.
  EXPECT_EQ(m.KeyPress('\b').action, TaxEditModel::KeyResult::Insert);

  TaxEditModel cents;
  cents.SetNumericType(ntCurrencyCnt);
  cents.maxLength = 8;
  cents.text = "12345";  // longer than 8 - 2 - 2: only the point may follow
  EXPECT_EQ(cents.KeyPress('6').action, TaxEditModel::KeyResult::Refuse);
  EXPECT_EQ(cents.KeyPress('.').action, TaxEditModel::KeyResult::Insert);
  cents.text = "12.5";
  EXPECT_EQ(cents.KeyPress('.').action, TaxEditModel::KeyResult::Refuse);
  cents.maxLength = 0;  // no limit: the whole part may grow
  cents.text = "123456789";
  EXPECT_EQ(cents.KeyPress('0').action, TaxEditModel::KeyResult::Insert);
}

TEST(TaxEditModelTest, FiscoraDataTypesOverrideTheKind) {
  TaxEditModel m;
  m.SetFiscoraDataType(fdRestrictedNameText);
  EXPECT_EQ(m.KeyPress('!').action, TaxEditModel::KeyResult::Refuse);
  EXPECT_EQ(m.KeyPress('\'').action, TaxEditModel::KeyResult::Insert);

  TaxEditModel q;
  q.SetFiscoraDataType(fdQuestion);
  EXPECT_EQ(q.maxLength, 1);
  EXPECT_EQ(q.KeyPress('Y').action, TaxEditModel::KeyResult::Insert);
  EXPECT_EQ(q.KeyPress('X').action, TaxEditModel::KeyResult::Refuse);

  TaxEditModel none;  // a plain box without a list takes every key
  none.SetValidChars("");
  EXPECT_EQ(none.KeyPress('~').action, TaxEditModel::KeyResult::Insert);
}

// A letter is raised at the start of the text or after a space; the changed letter comes back in
// key, and one inside a word stays as typed.
TEST(TaxEditModelTest, CapitalisesWordStarts) {
  TaxEditModel m;
  m.capitaliseWords = true;
  m.text = "";
  EXPECT_EQ(m.KeyPress('j').key, 'J');
  m.text = "John ";
  EXPECT_EQ(m.KeyPress('s').key, 'S');
  m.text = "J";
  EXPECT_EQ(m.KeyPress('o').key, 'o');
}

TEST(TaxEditModelTest, RangeAndMandatoryChecks) {
  TaxEditModel m;
  m.SetNumericType(ntCurrency);
  m.validate = true;
  m.minVal = 0;
  m.maxVal = 366;
  m.text = "400";
  auto r = m.Exit();
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, "Value must be between 0 and 366");
  // The limits are inclusive. A zero typed in this kind is stored as ZeroMarker, so the range
  // check has to accept the marker where 0 is allowed.
  m.text = "0";
  EXPECT_TRUE(m.Exit().ok);

  TaxEditModel must;
  must.SetNumericType(ntCurrency);
  must.mandatory = true;
  // A box holding only spaces counts as not completed.
  must.text = " ";
  auto rm = must.Exit();
  EXPECT_FALSE(rm.ok);
  EXPECT_EQ(rm.message, "This field is mandatory and MUST be completed");
}

TEST(TaxEditModelTest, DatesWithDigitShorthand) {
  // Six digits are read as ddmmyy, so 010707 becomes 01/07/2007, and single-digit days and months
  // are padded. A refused date such as 31 February keeps the text exactly as typed, so the user
  // can mend it.
  const struct {
    const char* typed;
    bool ok;
    const char* shown;
  } cases[] = {
      {"010707", true, "01/07/2007"},
      {"31022007", false, "31022007"},
      {"1/7/2006", true, "01/07/2006"},
      {"", true, ""},
      {"32/01/2007", false, "32/01/2007"},
  };
  for (const auto& c : cases) {
    TaxEditModel m;
    m.SetNumericType(ntDate);
    m.text = c.typed;
    auto r = m.Exit();
    EXPECT_EQ(r.ok, c.ok) << c.typed;
    if (!c.ok) {
      EXPECT_EQ(r.message, "The date must be in dd/mm/yyyy format !");
    }
    EXPECT_EQ(m.text, c.shown) << c.typed;
  }
  TaxEditModel must;
  must.SetNumericType(ntDate);
  must.mandatory = true;
  must.text = "  ";
  // The mandatory check answers for a blank date, not the format check.
  EXPECT_EQ(must.Exit().message, "This field is mandatory and MUST be completed");
  EXPECT_EQ(must.dateValue, NoDateValue);
}

TEST(TaxEditModelTest, IdentifiersAreCheckedAndGrouped) {
  TaxEditModel m;
  m.SetNumericType(ntTFN);
  m.text = "";
  EXPECT_TRUE(m.Exit().ok);
  m.text = "123456789";  // wrong check digit
  auto r = m.Exit();
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, "Invalid Tax File Number (TFN)");
  // The weighted digit sum must divide by 11: here it is 253, or 23 times 11, while the 9 above
  // makes it 323, which leaves 4.
  m.text = "123456782";
  EXPECT_TRUE(m.Exit().ok);
  EXPECT_EQ(m.text, "123 456 782");
  // The grouping is for display only; entering the box takes the spaces out again.
  m.Enter();
  EXPECT_EQ(m.text, "123456782");

  TaxEditModel abn;
  abn.SetNumericType(ntABN);
  for (const char* wrong : {"9800", "53004085617", "00000009800"}) {  // short, wrong digit, zero-padded
    abn.text = wrong;
    EXPECT_EQ(abn.Exit().message, "Invalid Australian Business Number (ABN)") << wrong;
  }
  abn.text = "53004085616";
  EXPECT_TRUE(abn.Exit().ok);
  EXPECT_EQ(abn.text, "53 004 085 616");
}

TEST(TaxEditModelTest, TextBoxesRefuseCharactersOutsideTheirList) {
  TaxEditModel m;
  m.SetNumericType(ntPCode);
  m.text = "20a0";
  auto r = m.Exit();
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.message, "Result contains invalid characters");
}

TEST(TaxEditModelTest, ABoxTakesBackTheTextItsFormattingWrote) {
  // A percentage kept to three decimals in a box that takes digits only: entered again
  // and left as it stands, the formatted text passes; a character outside the list does not.
  TaxEditModel m;
  m.SetNumericType(ntNumeric);
  m.SetDecimals(3);
  m.validate = true;
  m.minVal = 0;
  m.maxVal = 100;
  m.Enter();
  m.text = "70";
  ASSERT_TRUE(m.Exit().ok);
  EXPECT_EQ(m.text, "70.000");
  // The second round shows that text already formatted and accepted once is still accepted, with
  // neither text nor value drifting.
  for (int again = 0; again < 2; ++again) {
    m.Enter();
    const auto r = m.Exit();
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(m.text, "70.000");
    EXPECT_EQ(m.storedValue(), 70);
  }
  m.text = "7,5";
  const auto bad = m.Exit();
  EXPECT_FALSE(bad.ok);
  EXPECT_EQ(bad.message, "Result contains invalid characters");
}

TEST(TaxEditModelTest, PastedGarbageKeepsTheLastValue) {
  TaxEditModel m;
  m.SetNumericType(ntCurrencyCnt);
  m.SetNumValue(12);
  // Two points make no number, so reading the value falls back to the 12 set before.
  m.text = "1.2.3";
  EXPECT_EQ(m.GetNumValue(), 12);
}

}  // namespace taxeditmodeltest_cpp
}  // namespace ovix
