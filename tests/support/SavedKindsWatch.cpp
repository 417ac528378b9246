/*
 * Hooks a check into the writing of returns: it walks the store's fields and the boxes of their
 * worksheets, and fails the running test with a list of values whose kind does not fit their
 * field. A shared counter, raised and lowered by guard objects, turns the check off while it is
 * above zero.
 */
#include "support/SavedKindsWatch.h"

#include <gtest/gtest.h>

#include <string>

#include "store/FieldStore.h"
#include "store/ReturnFile.h"

namespace ovix::testing {
namespace savedkindswatch_cpp {

// A count rather than a flag, so that guards can nest: when the inner of two ends, the count falls
// from 2 to 1 and the watch stays off.
int onPurpose = 0;

// The values of the store that saving writes and the reader would ask about for their kind.
std::string OddKinds() {
  std::string odd;
  const auto add = [&odd](const std::string& what) {
    if (!odd.empty()) odd += "; ";
    odd += what;
  };
  for (int f = 1; f <= MaxFieldNumber; ++f) {
    const FieldValue* v = WorkingFieldSlot(f);
    if (!v || !FieldIsWritten(*v)) continue;
    // Worksheet number 0 stands for a field of the return itself.
    if (!ValueOfWrittenKind(0, f, *v)) add("field " + std::to_string(f) + " as " + DataTypeName(v->type));
    if (v->type != dtWorksheet || !v->worksheet) continue;
    const int worksheet = f - WorksheetFieldBase;
    for (const WorksheetEntry& e : *v->worksheet) {
      if (ValueOfWrittenKind(worksheet, e.field, e.value)) continue;
      add("field " + std::to_string(e.field) + " in row " + std::to_string(e.rowKey) + " of worksheet " +
          std::to_string(worksheet) + " as " + DataTypeName(e.value.type));
    }
  }
  return odd;
}

}  // namespace savedkindswatch_cpp

void WatchSavedKinds() {
  SetReturnWriteWatch([] {
    using namespace savedkindswatch_cpp;
    if (onPurpose > 0) return;
    if (const std::string odd = OddKinds(); !odd.empty()) {
      // ADD_FAILURE does not stop the test, so the save goes on.
      ADD_FAILURE() << "A return is saved with values of other kinds than the program writes in their fields, "
                       "which opening it asks about: "
                    << odd;
    }
  });
}

OddKindsSavedOnPurpose::OddKindsSavedOnPurpose() { ++savedkindswatch_cpp::onPurpose; }
OddKindsSavedOnPurpose::~OddKindsSavedOnPurpose() { --savedkindswatch_cpp::onPurpose; }

}  // namespace ovix::testing
