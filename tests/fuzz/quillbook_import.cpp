// Feeds the record-keeping import decoder random and mutated input. The first byte picks
// how the rest is used: even as the decrypted text, odd as the encrypted file under a
// fixed pass phrase. What decodes is written into an empty return, which must then hold
// exactly the decoded tables.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "prefill/RecordKeepingImport.h"
#include "store/FieldStore.h"
#include "store/ReviewList.h"
#include "support/Fakes.h"

namespace quillbook_import_fuzz {

struct Environment {
  Environment() { ovix::CreateFieldStore(); }
  ovix::testing::FakeDialogs dialogs;
  ovix::testing::FakeSettings settings;
};

}  // namespace quillbook_import_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ovix;
  static quillbook_import_fuzz::Environment env;
  if (size == 0) return 0;
  std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
  try {
    if (data[0] & 1) text = DecryptQuillbookData(text, "123456789qulm7381");
  } catch (const ECryptoError&) {
    return 0;
  }
  TQuillbookImport import;
  try {
    import = DecodeQuillbookText(text, "fuzz.ovix");
  } catch (const EImportFileError&) {
    return 0;
  }
  ClearAllFields();
  TReviewManager::FreeLists();
  ApplyQuillbookImport(import);
  // Every allowance record adds exactly three cells.
  std::size_t allowances = 0;
  for (const auto& r : import.Records) allowances += r.Number == 3 ? 3 : 0;
  const StringList* list = GetFieldLst(405);
  if ((list ? list->size() : 0) != allowances) std::abort();
  return 0;
}
