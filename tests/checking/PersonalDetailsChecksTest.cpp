/*
 * Tests the check of a taxpayer's personal details, from identification and names to addresses,
 * birth date, spouse and bank account. Run fills a fresh store with a complete return, lets the
 * case spoil it, empties the messages, calls CheckPersonalDetails and hands back the reported
 * lines. The tables then compare whole lines, texts or codes with screens, depending on how much
 * of the wording a test pins. A fixed clock keeps the cases that depend on today's date stable.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "checking/CheckFixtures.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "support/Fakes.h"

namespace ovix {
namespace {

using checkfixtures::Line;
using checkfixtures::Lines;

class PersonalDetailsChecksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateFieldStore();
    ResetValidationMessages();
  }
  void TearDown() override {
    ResetValidationMessages();
    FreeFieldStore();
  }
  std::vector<Line> Run(const std::function<void()>& spoil) {
    FreeFieldStore();
    CreateFieldStore();
    checkfixtures::FillPersonalDetails();
    // The spoiling comes after the fill, because the fill would otherwise overwrite the change. A
    // case can therefore also clear a field that the complete return has set.
    spoil();
    ResetValidationMessages();
    CheckPersonalDetails();
    return Lines();
  }
  testing::FakeDialogs dialogs;
  // As members, the fake dialogs and the clock are in place before SetUp and last until after
  // TearDown. The clock stands at 01/08/2007, the date the birth date message quotes.
  testing::FixedClock clock{checkfixtures::CheckDay()};
};

// The code is padded to seven characters before the dash, and the spaces are part of the compared
// text.
const char* kMandatory = "V17    - Mandatory field not present or complete";

TEST_F(PersonalDetailsChecksTest, ACompleteReturnPasses) {
  EXPECT_EQ(Run([] {}), std::vector<Line>{});
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(PersonalDetailsChecksTest, IdentificationAndResidency) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
    std::vector<Line> lines;
  };
  const std::string agent = " (AAE - Tax Agent No)", tfn = " (AAD - Tax File Number)";
  // The whole line is compared: text, screen and help number. The nine characters of "1111004x7"
  // are too long and contain a letter, hence two lines, while the eight of "11110052" raise no
  // length error. A substituted period must differ from the ordinary year, so 01/07/2006 to
  // 30/06/2007 is refused. Checking field 870 makes the return a test return, which turns the
  // fixture's own file number into the fault.
  const std::vector<Case> cases = {
      {"no agent number", [] { ClearField(997); },
       {{kMandatory + agent, 101, 99001700}, {"V21    - Invalid tax agent number" + agent, 101, 99002100}}},
      {"agent number too long, not digits", [] { SetFieldStr(997, "1111004x7"); },
       {{"V7     - Length of tag value exceeds maximum length" + agent, 101, 99000700},
        {"V44    - Invalid integer field" + agent, 101, 99004400}}},
      {"agent number of another lodger", [] { SetFieldStr(997, "11110052"); },
       {{"V85    - Form Type is not valid for this lodger of VRX forms" + agent, 101, 99008500}}},
      {"test agent number on a real return", [] { SetFieldStr(997, "00013000"); },
       {{"V1211  - Production returns cannot have test tax agent numbers" + agent, 101, 99121100}}},
      {"invalid file number", [] { SetFieldStr(1, "123456789"); }, {{"V20    - Invalid TFN" + tfn, 201, 99002000}}},
      {"test file number on a real return", [] { SetFieldStr(1, "1000001"); },
       {{"V1203  - Production returns cannot have test tax file numbers" + tfn, 201, 99120300}}},
      {"real file number on a test return", [] { SetFieldChecked(870); },
       {{"V1203  - Production returns cannot have test tax file numbers (Test returns should have test tax file numbers)", 201,
         99120300}}},
      {"residency not answered", [] { SetFieldUnchecked(2); },
       {{"V17    - You must answer the residency question (Resident)", 201, 99001700}}},
      {"whole year as substituted period", [] { SetFieldStr(1216, "01/07/2006"); SetFieldStr(1217, "30/06/2007"); },
       {{"V1542  - Dates do not indicate a substituted accounting period", 201,
         99154200}}},
      {"half a substituted period", [] { SetFieldStr(1216, "01/07/2006"); },
       {{"V25    - Incomplete date substituted accounting period", 201, 99002500}}},
      {"offset of a non-resident", [] { SetFieldUnchecked(2); SetFieldChecked(3); SetFieldVal(2037, 100); },
       {{"V1965 - Check residency status or age ", 201, 527}}},
  };
  for (const auto& c : cases) EXPECT_EQ(Run(c.spoil), c.lines) << c.what;
}

TEST_F(PersonalDetailsChecksTest, TitleSexAndNames) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
    std::vector<std::string> texts;
  };
  // Lower-case "ms" is still recognised as a title. The doubled apostrophe in "O''Brien" is two
  // real characters in C++; it gives V138C when field 10 says the name changed, but just V471B
  // when it does not, since the spelling is then not examined. A date of death that is no date,
  // such as 31/02/2007, raises nothing, not even the title check.
  const std::vector<Case> cases = {
      {"MR without sex", [] { SetFieldUnchecked(4); },
       {std::string(kMandatory) + " (Sex)", "V35    - Sex must be selected as either Male or Female (Taxpayer Sex Code)",
        "V41A   - Title does not match sex code (Title/Sex)"}},
      {"MS for a man", [] { SetFieldStr(6, "ms"); }, {"V41B   - Title does not match sex code (Title/Sex)"}},
      {"no family name", [] { ClearField(7); }, {"V17    - Family name must be present"}},
      {"family name with a title and a suffix", [] { SetFieldStr(7, "Mr Smith Jnr"); },
       {"V140   - Individual name field cannot contain title MR, MRS, MISS, MS",
        "V141   - Individual name field contains suffix abbreviation"}},
      {"first name too long with a bad character", [] { SetFieldStr(576, "Johnathan.Alexander"); },
       {"V7     - Length of tag value exceeds maximum length (First name)",
        "V15    - Invalid restricted name text field in First Name "}},
      {"other names without a first name", [] { ClearField(576); SetFieldStr(577, "Paul"); },
       {"V301D  - First name must be present"}},
      {"name changed without a previous name", [] { SetFieldChecked(10); },
       {"V471A  - Taxpayer previous surname required"}},
      {"previous name kept without a change", [] { SetFieldStr(384, "O''Brien"); },
       {"V471B  - Previous surname not required"}},
      {"previous name checked only after a change", [] { SetFieldChecked(10); SetFieldStr(384, "O''Brien"); },
       {"V138C  - Individual or non individual name field contains repeated hyphen, apostrophe, or space characters"}},
      {"date of death with a plain title", [] { SetFieldStr(31, "01/03/2007"); },
       {"V143   - Check deceased taxpayer's title (Death/Title)"}},
      {"date of death in the future", [] { SetFieldStr(6, "EF"); SetFieldStr(31, "01/07/2007"); },
       {"TE5009 - Taxpayer date of death cannot be in the future"}},
      {"date of death not a date", [] { SetFieldStr(31, "31/02/2007"); }, {}},
  };
  for (const auto& c : cases) {
    // This table pins wording alone, so screen and help number are dropped before comparing.
    std::vector<std::string> texts;
    for (const auto& l : Run(c.spoil)) texts.push_back(l.text);
    EXPECT_EQ(texts, c.texts) << c.what;
  }
}

TEST_F(PersonalDetailsChecksTest, AddressesUseTheScratchFields) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
    std::vector<Line> lines;
  };
  // The same suburb, "Sydney NSW", gives V210B without a country but V210E and V210K once
  // Australia is entered, because the state and postcode of the complete return are still there.
  // Screen 203 belongs to the postal address and 204 to the home address.
  const std::vector<Case> cases = {
      {"suburb with a state code, no country", [] { SetFieldStr(13, "Sydney NSW"); },
       {{"V210B  - Suburb/town field contains a state code (Current postal address)", 203, 99021002}}},
      {"suburb with a state code, country Australia", [] { SetFieldStr(13, "Sydney NSW"); SetFieldStr(16, "Australia"); },
       {{"V210E  - If country is present, state and postcode must not be present (Current postal address)", 203,
         99021005},
        {"V210K  - Country must not be Australia (Current postal address)", 203, 99021011}}},
      {"unknown home street", [] { SetFieldStr(21, "Unknown"); },
       {{"V210M  - UNKNOWN is not a valid Address", 204, 611}}},
      {"home as above", [] { SetFieldStr(22, "as above"); },
       {{"V1212  - Home address must not be \"as above\" (Home address)", 204, 99121200}}},
      {"care of in postal line 1", [] { SetFieldStr(11, "C/O J Smith"); },
       {{"V1213  - Care of (c/o) in the first line of an address requires a name (Current postal address)", 203,
         99121300}}},
      {"postal postcode wrong", [] { SetFieldStr(15, "20x0"); },
       {{"V35    - Postcode must be between 0200 and 9999 (Postal Address Postcode)", 203, 99003500},
        {"V44    - Invalid integer field (Postal Address Postcode)", 203, 99004400}}},
      {"no postal address", [] { for (int f = 11; f <= 15; ++f) ClearField(f); },
       {{"V17    - Mandatory field(s) missing - Address ( - Postal address line 1)", 203, 99001700},
        {"V17    - Mandatory field(s) missing - Address ( - Postal address suburb)", 203, 99001700},
        {"V210I  - State, postcode and country must not all be absent (Current postal address)", 203, 99021009}}},
      {"home line without suburb", [] { ClearField(23); },
       {{"V17    - Mandatory field(s) missing - Address (Home address suburb)", 204, 99001700}}},
  };
  for (const auto& c : cases) {
    auto lines = Run(c.spoil);
    // Texts of the catalogue that these tests do not pin are compared by code and screen.
    ASSERT_EQ(lines.size(), c.lines.size()) << c.what;
    // The sizes were asserted equal, so the index is valid for both lists. A mismatch there leaves
    // the whole test, not just the case.
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].text.substr(0, 7), c.lines[i].text.substr(0, 7)) << c.what;
      // Compares the label from the last " (" on, which skips the "(c/o)" inside the V1213 text.
      // Where a text has no label, as with V210M, rfind returns npos, adding 1 wraps to 0 and the
      // full text is compared.
      EXPECT_EQ(lines[i].text.substr(lines[i].text.rfind(" (") + 1), c.lines[i].text.substr(c.lines[i].text.rfind(" (") + 1))
          << c.what;
      EXPECT_EQ(lines[i].screen, c.lines[i].screen) << c.what;
      EXPECT_EQ(lines[i].help, c.lines[i].help) << c.what;
    }
  }
  // After the section the scratch fields hold the home address.
  Run([] { SetFieldStr(21, "2 Other Rd"); SetFieldStr(23, "Parramatta"); });
  // Fields 21 to 23 end up in 1495 to 1497. The postcode in 1499 comes from the complete return,
  // as this case did not change it.
  EXPECT_EQ(GetFieldStr(1495), "2 Other Rd");
  EXPECT_EQ(GetFieldStr(1497), "Parramatta");
  EXPECT_EQ(GetFieldStr(1496), "");
  EXPECT_EQ(GetFieldStr(1499), "2000");
}

TEST_F(PersonalDetailsChecksTest, BirthTelephoneSpouseAndBank) {
  struct Case {
    const char* what;
    std::function<void()> spoil;
    std::vector<std::string> codes;  // the edit code and screen of each line
  };
  // Field 34 asks for a transfer, and fields 35 to 37 hold BSB, account number and account name. A
  // BSB of 012000 is refused though it has six digits, while 012001 passes. Account details
  // without field 34 give V178A besides any fault of their own, and the lines come in the order
  // the check reports them. The "2Jo" case sets field 262 as well, or the missing family name
  // would add V126.
  const std::vector<Case> cases = {
      {"no date of birth", [] { ClearField(27); }, {"V17 201"}},
      {"born tomorrow", [] { SetFieldStr(27, "02/08/2007"); }, {"V222A 201"}},
      {"area code alone", [] { ClearField(29); }, {"V173A 203"}},
      {"one-digit area code", [] { SetFieldStr(28, "2"); }, {"V1577 203"}},
      {"phone with letters", [] { SetFieldStr(29, "1234 ABC"); }, {"V44 203"}},
      {"spouse given names without family name", [] { SetFieldStr(580, "Jo"); },
       {"V126 7701"}},
      {"spouse first name starting with a digit", [] { SetFieldStr(262, "Smith"); SetFieldStr(580, "2Jo"); },
       {"V1217 7701"}},
      {"BSB 02000", [] { SetFieldChecked(34); SetFieldStr(35, "02000"); SetFieldStr(36, "123456"); SetFieldStr(37, "J Smith"); },
       {"V176 226"}},
      {"BSB 012000", [] { SetFieldChecked(34); SetFieldStr(35, "012000"); SetFieldStr(36, "123456"); SetFieldStr(37, "J Smith"); },
       {"V176 226"}},
      {"BSB 012001", [] { SetFieldChecked(34); SetFieldStr(35, "012001"); SetFieldStr(36, "123456"); SetFieldStr(37, "J Smith"); },
       {}},
      {"transfer without account", [] { SetFieldChecked(34); }, {"V178B 226"}},
      {"account details without transfer", [] { SetFieldStr(36, "12 345"); }, {"V178A 226", "V199 226"}},
      {"account number with a point", [] { SetFieldStr(36, "12.345"); }, {"V15 226", "V178A 226"}},
      {"account name with a comma", [] { SetFieldChecked(34); SetFieldStr(35, "062000"); SetFieldStr(36, "123456"); SetFieldStr(37, "Smith, J"); },
       {"V197 226"}},
  };
  for (const auto& c : cases) {
    std::vector<std::string> codes;
    // Cutting at the first space drops the padding, so "V17    - ..." on screen 201 becomes "V17
    // 201".
    for (const auto& l : Run(c.spoil)) codes.push_back(l.text.substr(0, l.text.find(' ')) + " " + std::to_string(l.screen));
    EXPECT_EQ(codes, c.codes) << c.what;
  }
  Run([] { SetFieldStr(27, "02/08/2007"); });
  // Asserted before the message is indexed. The search then looks for the two dates alone: a birth
  // on 02/08/2007 is one day after the clock's day.
  ASSERT_EQ(ValidationMessages.size(), 1u);
  EXPECT_NE(ValidationMessages[0].find("(DOB = 02/08/2007  Date: 01/08/2007)"), std::string::npos) << ValidationMessages[0];
}

}  // namespace
}  // namespace ovix
