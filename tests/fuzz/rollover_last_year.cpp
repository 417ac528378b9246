// Feeds the reader of last year's return file and rolls whatever it read into this year's
// return, as the roll-over does with a file the taxpayer picks (see ReturnFileInput.h for
// what the first byte picks). Nothing is written to disk: the rolled-over return is only
// built, as a save would build it.
#include <cstddef>
#include <cstdint>

#include "fuzz/driver/ReturnFileInput.h"
#include "prefill/Rollover.h"
#include "store/ReviewList.h"
#include "store/StartupSettings.h"
#include "support/Fakes.h"

namespace rollover_last_year_fuzz {

struct Environment {
  Environment() {
    ovix::CreateFieldStore();
    ovix::InitTextVariables();
  }
  ovix::testing::FakeDialogs dialogs;
  ovix::testing::SeededRandom random{1};
};

}  // namespace rollover_last_year_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ovix;
  static rollover_last_year_fuzz::Environment env;
  if (size == 0) return 0;
  const ByteBuffer file = fuzz::ReturnFileFromInput(data, size, LastYearFileYear);
  TReviewManager::FreeLists();
  RegisterReviewItems();
  EnteredTFN = fuzz::FuzzTfn;
  ReadingLastYearFile = true;
  env.dialogs.shown.clear();
  int code = rfWrongReturnType;
  try {
    code = TOvixFile("last.tax").LoadFromData(file);
  } catch (const ECipherException&) {
  }
  ReadingLastYearFile = false;
  if (code == rfOk) {
    RollOverReturn("");  // an empty name: built and prepared, not written
    (void)TOvixFile::BuildContent();
  }
  fuzz::ForgetReturn();
  return 0;
}
