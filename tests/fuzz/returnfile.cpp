// Feeds the return file reader random and mutated input. The first byte picks how the
// rest is used: 0 as the plain content, 1 as plain content after a valid header, 2 as
// the encrypted file itself. Plain content is encrypted under the fixed key first, so the
// mutations reach the record reader.
#include <cstddef>
#include <cstdint>
#include <exception>

#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/ReturnCipher.h"
#include "store/ReturnFile.h"
#include "store/ReviewList.h"
#include "support/Fakes.h"

namespace returnfile_fuzz {

struct Environment {
  Environment() {
    ovix::CreateFieldStore();
    ovix::RegisterReviewItems();
    key = ovix::DeriveFileKey("123456782", 32);
    key.resize(16);
  }
  ovix::testing::FakeDialogs dialogs;
  ovix::testing::SeededRandom random{1};
  ovix::ByteBuffer key;
};

}  // namespace returnfile_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static returnfile_fuzz::Environment env;
  if (size == 0) return 0;
  const uint8_t mode = data[0] % 3;
  ovix::ByteBuffer body(data + 1, data + size);
  ovix::ByteBuffer file;
  if (mode == 2) {
    file = body;
  } else {
    ovix::ByteBuffer plain;
    if (mode == 1) {
      const std::string header = ovix::BuildFileHeaderText(2007);
      plain.assign(header.begin(), header.end());
    }
    plain.insert(plain.end(), body.begin(), body.end());
    file = ovix::TripleDesCbcStream(plain, env.key, true);
  }
  ovix::EnteredTFN = "123456782";
  env.dialogs.shown.clear();
  try {
    ovix::TOvixFile("fuzz.tax").LoadFromData(file);
    // Whatever was read must save again.
    (void)ovix::TOvixFile::BuildContent();
  } catch (const ovix::ECipherException&) {
  }
  ovix::ClearAllFields();
  ovix::ResetInterviewState();
  ovix::ReturnLoaded = false;
  return 0;
}
