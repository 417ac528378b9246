// Feeds the reader of last year's return file and rolls whatever it read into this year's
// return, as the roll-over does with a file the taxpayer picks. The first byte picks how
// the rest is used: 0 as last year's plain content after its header, 1 as the plain
// content itself, 2 as the encrypted file. Plain content is encrypted under the fixed key
// first, so that the mutations reach the record reader and the roll-over. Nothing is
// written to disk: the rolled-over return is only built, as a save would build it.
#include <cstddef>
#include <cstdint>

#include "prefill/Rollover.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/OpenReturnState.h"
#include "store/ReturnCipher.h"
#include "store/ReturnFile.h"
#include "store/ReviewList.h"
#include "store/StartupSettings.h"
#include "store/Worksheets.h"
#include "support/Fakes.h"

namespace rollover_last_year_fuzz {

struct Environment {
  Environment() {
    ovix::CreateFieldStore();
    ovix::InitTextVariables();
    key = ovix::DeriveFileKey("123456782", 16);
  }
  ovix::testing::FakeDialogs dialogs;
  ovix::testing::SeededRandom random{1};
  ovix::ByteBuffer key;
};

}  // namespace rollover_last_year_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ovix;
  static rollover_last_year_fuzz::Environment env;
  if (size == 0) return 0;
  const uint8_t mode = data[0] % 3;
  ByteBuffer body(data + 1, data + size);
  ByteBuffer file;
  if (mode == 2) {
    file = std::move(body);
  } else {
    ByteBuffer plain;
    if (mode == 0) {
      const std::string header = BuildFileHeaderText(LastYearFileYear);
      plain.assign(header.begin(), header.end());
    }
    plain.insert(plain.end(), body.begin(), body.end());
    file = TripleDesEcbStream(plain, env.key, true);
  }
  TReviewManager::FreeLists();
  RegisterReviewItems();
  EnteredTFN = "123456782";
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
  ClearAllFields();
  ResetInterviewState();
  ResetFileState();
  ResetWorksheetState();
  ReturnLoaded = false;
  DataFileName.clear();
  return 0;
}
