// Feeds the return file reader and drives whatever it read through what the program does
// with an opened return: the recompute-all, the tax estimate, the error pass and the
// lodgment file (see ReturnFileInput.h for what the first byte picks). The lodgment file
// must end with "^ZZZ".
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "calc/RecomputeAll.h"
#include "calc/TaxEstimate.h"
#include "calc/TaxScales.h"
#include "checking/CheckMessages.h"
#include "checking/ErrorPass.h"
#include "checking/VRXEdit.h"
#include "fuzz/driver/ReturnFileInput.h"
#include "lodgment/VrxWriter.h"
#include "store/ReviewList.h"
#include "store/StartupSettings.h"
#include "store/Utilities.h"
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
  }
  ovix::testing::FakeDialogs dialogs;
  ovix::testing::SeededRandom random{1};
};

}  // namespace loaded_return_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ovix;
  static loaded_return_fuzz::Environment env;
  if (size == 0) return 0;
  const ByteBuffer file = fuzz::ReturnFileFromInput(data, size, ReturnFileYear);
  TReviewManager::FreeLists();
  RegisterReviewItems();
  EnteredTFN = fuzz::FuzzTfn;
  env.dialogs.shown.clear();
  int code = rfWrongReturnType;
  try {
    code = TOvixFile("fuzz.tax").LoadFromData(file);
  } catch (const ECipherException&) {
  }
  if (code == rfOk) {
    RecalculateDerivedFields();
    RunTaxEstimate();
    ClearValidationMessages();
    (void)RunErrorEdits(false);
    const std::string text = lodgment::BuildLodgmentText();
    if (text.size() < 4 || text.compare(text.size() - 4, 4, "^ZZZ") != 0) std::abort();
  }
  fuzz::ForgetReturn();
  return 0;
}
