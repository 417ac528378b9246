#pragma once
// A test of one section of the error pass: a fixture return that passes, spoilt one
// answer at a time, and the edit code, screen and help context of each line the section
// adds then.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "checking/CheckFixtures.h"
#include "checking/CheckMessages.h"
#include "checking/VRXEdit.h"
#include "store/FieldStore.h"
#include "store/FormType.h"
#include "support/Fakes.h"

namespace ovix::checkfixtures {

class SectionTest : public ::testing::Test {
 protected:
  SectionTest(void (*fill)(), void (*section)()) : fill_(fill), section_(section) {}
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
  // The fixture with `spoil` applied, through the section.
  std::vector<std::string> Run(const std::function<void()>& spoil) {
    FreeFieldStore();
    CreateFieldStore();
    fill_();
    spoil();
    ResetValidationMessages();
    section_();
    return Codes();
  }
  static std::vector<std::string> Texts() { return {ValidationMessages.begin(), ValidationMessages.end()}; }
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
  void (*fill_)();
  void (*section_)();
};

}  // namespace ovix::checkfixtures
