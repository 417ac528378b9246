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

class SectionTest : public SectionCheckTest {
 protected:
  SectionTest(void (*fill)(), void (*section)()) : SectionCheckTest(fill, section) {}
  static std::vector<std::string> Texts() { return {ValidationMessages.begin(), ValidationMessages.end()}; }
};

}  // namespace ovix::checkfixtures
