#pragma once
// Returns that the checks find nothing wrong with, for tests that then spoil one answer.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "checking/CheckMessages.h"
#include "checking/VRXEdit.h"
#include "store/FormType.h"
#include "store/Dates.h"
#include "store/FieldStore.h"
#include "store/Worksheets.h"
#include "support/Fakes.h"

namespace ovix::checkfixtures {

// 1 August 2007, the day the tests run the checks.
inline double CheckDay() { return dates::EncodeDate(2007, 8, 1); }

// A resident man with a valid tax file number, postal and home address, telephone, no
// spouse and no refund by transfer, who answered that he is not in the simplified tax
// system and that he was not liable to the Medicare levy surcharge on any day (item M2:
// no private hospital cover, 365 days not liable; every return answers both questions),
// claims no tax offset and has no taxable income.
inline void FillPersonalDetails() {
  SetFieldDefaults();
  SetFieldChecked(1079);
  SetFieldChecked(119);
  ResetFieldAs(117, dtNumeric);
  SetFieldVal(117, 365);
  SetFieldStr(1, "123456782");
  SetFieldChecked(2);
  SetFieldStr(6, "Mr");
  SetFieldChecked(4);
  SetFieldStr(7, "Smith");
  SetFieldStr(576, "John");
  const char* address[] = {"1 Main St", "", "Sydney", "NSW", "2000", ""};
  for (int i = 0; i < 6; ++i) {
    if (*address[i]) SetFieldStr(11 + i, address[i]);
    if (*address[i]) SetFieldStr(21 + i, address[i]);
  }
  SetFieldStr(27, "01/01/1970");
  SetFieldStr(28, "02");
  SetFieldStr(29, "12345678");
  SetFieldVal(112, 0.0049L);  // no tax offset: the total the recompute leaves, a computed zero
  SetFieldVal(96, 0.0049L);   // nor taxable income
}

// One line of the check message list with its screen and help context.
struct Line {
  std::string text;
  int screen;
  int help;
  bool operator==(const Line&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Line& l) {
  return os << "{\"" << l.text << "\", " << l.screen << ", " << l.help << "}";
}
inline std::vector<Line> Lines() {
  std::vector<Line> out;
  for (std::size_t i = 0; i < ValidationMessages.size(); ++i)
    out.push_back({ValidationMessages[i], ValidationScreenIds[i], ValidationHelpContexts[i]});
  return out;
}
// "V1379A 1801 112": the edit code, screen and help context of each line.
inline std::vector<std::string> Codes() {
  std::vector<std::string> out;
  for (const auto& l : Lines())
    out.push_back(l.text.substr(0, l.text.find(' ')) + " " + std::to_string(l.screen) + " " + std::to_string(l.help));
  return out;
}

// The table test of one check section: a fixture return with one answer spoilt per case,
// compared by the edit code, screen and help context of every line the section adds.
class SectionCheckTest : public ::testing::Test {
 protected:
  SectionCheckTest(std::function<void()> fill, std::function<void()> section)
      : fill_(std::move(fill)), section_(std::move(section)) {}
  void SetUp() override {
    CreateFieldStore();
    ResetValidationMessages();
  }
  void TearDown() override {
    FormType = 1;
    RuleEngine.reset();
    ResetValidationMessages();
    FreeFieldStore();
  }
  std::vector<std::string> Run(const std::function<void()>& spoil) {
    FreeFieldStore();
    CreateFieldStore();
    fill_();
    spoil();
    ResetValidationMessages();
    section_();
    return Codes();
  }
  struct Case {
    const char* what;
    std::function<void()> spoil;
    std::vector<std::string> codes;
  };
  void RunCases(const std::vector<Case>& cases) {
    for (const auto& c : cases) EXPECT_EQ(Run(c.spoil), c.codes) << c.what;
  }
  testing::FakeDialogs dialogs;

 private:
  std::function<void()> fill_, section_;
};

// The table test of a worksheet's row checks: rows made by a fixture row and a spoiling
// step and saved in the worksheet, then the section; `before` sets up the return around
// the rows.
class WorksheetRowCheckTest : public ::testing::Test {
 protected:
  WorksheetRowCheckTest(int worksheet, void (*row)(), void (*section)(), void (*before)() = nullptr)
      : worksheet_(worksheet), row_(row), section_(section), before_(before) {}
  void SetUp() override { CreateFieldStore(); }
  void TearDown() override {
    FormType = 1;
    ResetValidationMessages();
    FreeFieldStore();
  }
  // One row made by the fixture row and `spoil`; the codes of the lines.
  std::vector<std::string> RunRow(const std::function<void()>& spoil) {
    FreeFieldStore();
    CreateFieldStore();
    if (before_) before_();
    AddRow(1, spoil);
    ResetValidationMessages();
    section_();
    return Codes();
  }
  void AddRow(int key, const std::function<void()>& spoil) const {
    ResetWorkingFields();
    row_();
    spoil();
    SaveWorksheetRow(worksheet_, key);
  }
  testing::FakeDialogs dialogs;

 private:
  int worksheet_;
  void (*row_)();
  void (*section_)();
  void (*before_)();
};

inline void SetAmount(int field, Extended value, TDataType type = dtCurrency) {
  ResetFieldAs(field, type);
  SetFieldVal(field, value);
}

// A sole trader who is not in the simplified tax system: a plumbing business in
// Canberra with one payment summary (voluntary agreement, tax withheld), other business
// income, three kinds of expenses and the totals that the recompute works out from them.
inline void FillSoleTrader() {
  SetFieldChecked(1079);  // not in the STS
  SetFieldStr(274, "Plumbing services");
  SetAmount(984, 4221, dtNumeric);
  SetFieldStr(2128, "04221");
  SetAmount(381, 1, dtNumeric);
  SetFieldStr(278, "CITIZEN PLUMBING");
  SetFieldStr(279, "5 Pipe St");
  SetFieldStr(281, "Canberra");
  SetFieldStr(282, "ACT");
  SetFieldStr(283, "2600");
  SetFieldLst(592, std::make_unique<StringList>(StringList{"51824753556", "BUILDCO PTY LTD", "V - Voluntary agreement",
                                                           "5000", "", "5000", "1000"}));
  SetAmount(288, 5000);
  SetAmount(166, 1000);
  SetAmount(296, 80000);
  SetAmount(317, 10000);
  SetAmount(341, 2000);
  SetFieldStr(342, "B");
  SetAmount(348, 3000);
  SetAmount(349, 15000);
  SetAmount(1236, 70000);
  SetAmount(163, 70000);
}

// One business loss activity in the item's slots (1 to 3).
inline void SetLossActivity(int activity, const char* description, int code, const char* kind, const char* type,
                            Extended loss) {
  const int k = activity - 1;
  SetFieldStr(227 + 6 * k, description);
  SetAmount(231 + 6 * k, code, dtNumeric);
  SetFieldStr(228 + 6 * k, kind);
  SetFieldStr(229 + 6 * k, type);
  SetAmount(1339 + k, loss);
}

}  // namespace ovix::checkfixtures
