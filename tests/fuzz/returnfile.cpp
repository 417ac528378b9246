// Feeds the return file reader random and mutated input (see ReturnFileInput.h for what
// the first byte picks). Whatever was read must save again.
#include <cstddef>
#include <cstdint>

#include "fuzz/driver/ReturnFileInput.h"
#include "store/ReviewList.h"
#include "support/Fakes.h"

namespace returnfile_fuzz {

struct Environment {
  Environment() {
    ovix::CreateFieldStore();
    ovix::RegisterReviewItems();
  }
  ovix::testing::FakeDialogs dialogs;
  ovix::testing::SeededRandom random{1};
};

}  // namespace returnfile_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ovix;
  static returnfile_fuzz::Environment env;
  if (size == 0) return 0;
  const ByteBuffer file = fuzz::ReturnFileFromInput(data, size, ReturnFileYear);
  EnteredTFN = fuzz::FuzzTfn;
  env.dialogs.shown.clear();
  try {
    TOvixFile("fuzz.tax").LoadFromData(file);
    (void)TOvixFile::BuildContent();
  } catch (const ECipherException&) {
  }
  fuzz::ForgetReturn();
  return 0;
}
