#pragma once
// The full return (support/FullReturn.h) settled as opening a file settles it, with the
// running program's name in it, as saving writes it: made once a process, for the catalogue
// tests that open it again and again with one field changed.
#include <string>

#include "store/FieldStore.h"
#include "store/ReturnCipher.h"
#include "support/Fakes.h"

namespace ovix::testing {

// The tax file number the full return is saved under.
constexpr const char* kFullReturnTfn = "123456782";

// The settled full return (needs the store, the tax scales and the rule engine: it makes
// them, and leaves the store holding it).
const FieldStoreCopy& SettledFullReturn();
// Puts a copy of `copy` in the store, field by field (the store must exist).
void RestoreFieldStore(const FieldStoreCopy& copy);
// The return file saving the store writes, under the full return's tax file number.
ByteBuffer SavedReturnFile();
// The store saved so (values of other kinds than the program writes let be: a file written
// elsewhere) and opened again with Yes to every question: the load result. `dialogs` keeps
// what opening asked.
int SavedAndOpenedWithYes(FakeDialogs& dialogs);

}  // namespace ovix::testing
