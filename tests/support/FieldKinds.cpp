/*
 * Keeps a table of named makers, built on the first call and shared by reference from then on;
 * each call of a maker builds a fresh value.
 */
#include "support/FieldKinds.h"

#include <memory>
#include <string>

namespace ovix::testing {

const std::vector<HeldKind>& HeldKinds() {
  static const std::vector<HeldKind> kinds = {
      {"a text",
       [](int field) {
         FieldValue v;
         StoreSlotString(v, "Text held in field " + std::to_string(field));
         return v;
       }},
      {"an amount",
       [](int field) {
         FieldValue v;
         v.type = dtCurrency;
         // The field number makes amounts differ: field 25 holds 1025. The tick has no room for
         // such a mark.
         v.number = 1000 + field;
         return v;
       }},
      {"a tick",
       [](int) {
         FieldValue v;
         v.type = dtCheckBox;
         v.checked = true;
         return v;
       }},
      {"a list",
       [](int field) {
         FieldValue v;
         v.type = dtList;
         v.list = std::make_unique<StringList>(StringList{"Line " + std::to_string(field), "12", "01/07/2006", "X"});
         return v;
       }},
  };
  return kinds;
}

}  // namespace ovix::testing
