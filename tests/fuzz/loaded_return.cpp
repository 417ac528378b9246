// Feeds the return file reader and drives whatever it read through what the program does
// with an opened return: the tax estimate, the error pass and the lodgment file. The
// first byte picks how the rest is used: 0 as the plain content after this year's header,
// 1 as the plain content itself, 2 as the encrypted file. Plain content is encrypted under
// the fixed key first, so that the mutations reach the record reader and the passes
// behind it. The lodgment file must end with "^ZZZ".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "calc/TaxEstimate.h"
#include "calc/TaxScales.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "checking/VRXEdit.h"
#include "lodgment/VrxWriter.h"
#include "store/FieldStore.h"
#include "store/InterviewState.h"
#include "store/OpenReturnState.h"
#include "store/ReturnCipher.h"
#include "store/ReturnFile.h"
#include "store/ReviewList.h"
#include "store/StartupSettings.h"
#include "store/Utilities.h"
#include "store/Worksheets.h"
#include "support/Fakes.h"

namespace loaded_return_fuzz {

struct Environment {
  Environment() {
    ovix::CreateFieldStore();
    ovix::InitTextVariables();
    // Files of this program: the name that field 2281 of a saved return holds.
    ovix::SetRunningProgramFileName("/opt/ovix/ovix");
    ovix::BuildTaxScales();
    ovix::EnsureRuleEngine();
    key = ovix::DeriveFileKey("123456782", 32);
    key.resize(16);
  }
  ovix::testing::FakeDialogs dialogs;
  ovix::testing::SeededRandom random{1};
  ovix::ByteBuffer key;
};

}  // namespace loaded_return_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ovix;
  static loaded_return_fuzz::Environment env;
  if (size == 0) return 0;
  const uint8_t mode = data[0] % 3;
  ByteBuffer body(data + 1, data + size);
  ByteBuffer file;
  if (mode == 2) {
    file = std::move(body);
  } else {
    ByteBuffer plain;
    if (mode == 0) {
      const std::string header = BuildFileHeaderText(ReturnFileYear);
      plain.assign(header.begin(), header.end());
    }
    plain.insert(plain.end(), body.begin(), body.end());
    file = TripleDesCbcStream(plain, env.key, true);
  }
  TReviewManager::FreeLists();
  RegisterReviewItems();
  EnteredTFN = "123456782";
  env.dialogs.shown.clear();
  int code = rfWrongReturnType;
  try {
    code = TOvixFile("fuzz.tax").LoadFromData(file);
  } catch (const ECipherException&) {
  }
  if (code == rfOk) {
    RunTaxEstimate();
    ClearValidationMessages();
    (void)RunErrorEdits(false);
    const std::string text = lodgment::BuildLodgmentText();
    if (text.size() < 4 || text.compare(text.size() - 4, 4, "^ZZZ") != 0) std::abort();
  }
  ClearAllFields();
  ResetInterviewState();
  ResetFileState();
  ResetWorksheetState();
  ReturnLoaded = false;
  DataFileName.clear();
  return 0;
}
