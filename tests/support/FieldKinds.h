#pragma once
// The four kinds of value a return file can hold in any field, whatever kind the program
// keeps the field as: for the catalogue tests and the fuzz target over the return file's
// records.
#include <functional>
#include <vector>

#include "store/FieldStore.h"

namespace ovix::testing {

struct HeldKind {
  const char* name;  // "a text", "an amount", "a tick", "a list"
  std::function<FieldValue(int field)> value;
};
const std::vector<HeldKind>& HeldKinds();

}  // namespace ovix::testing
