/*
 * Builds one filled and settled return, keeps it as a snapshot, and lets tests put it back, save
 * it and open it again. The functions share the global field store: saving reads whatever it holds
 * at that moment, so a test restores the snapshot before changing a field.
 */
#include "support/SettledFullReturn.h"

#include <gtest/gtest.h>

#include <vector>

#include "calc/TaxScales.h"
#include "checking/SettledReturn.h"
#include "checking/VRXEdit.h"
#include "store/ReturnFile.h"
#include "store/StartupSettings.h"
#include "store/Utilities.h"
#include "support/FullReturn.h"
#include "support/SavedKindsWatch.h"

namespace ovix::testing {

const FieldStoreCopy& SettledFullReturn() {
  // The static runs the set-up on the first call only; later calls return the snapshot and leave
  // the store as it is.
  static const FieldStoreCopy copy = [] {
    CreateFieldStore();
    InitTextVariables();
    SetRunningProgramFileName("/opt/ovix/ovix");
    BuildTaxScales();
    EnsureRuleEngine();
    const std::vector<std::string> unknown = FillFullReturn();
    EXPECT_EQ(unknown, std::vector<std::string>{});
    SettleReturnWrittenOutsideScreens();
    SetFieldStr(2281, ApplicationIdFromName(RunningProgramFileName()));
    return CopyFieldStore();
  }();
  return copy;
}

void RestoreFieldStore(const FieldStoreCopy& copy) {
  // Cloning keeps the snapshot unchanged for the next restore.
  for (int f = 1; f <= MaxFieldNumber; ++f) *FieldSlot(f) = copy[static_cast<std::size_t>(f)].Clone();
}

ByteBuffer SavedReturnFile() {
  ByteBuffer key = DeriveFileKey(kFullReturnTfn, 32);
  key.resize(16);
  return TripleDesCbcStream(TOvixFile::BuildContent(), key, true);
}

int SavedAndOpenedWithYes(FakeDialogs& dialogs) {
  const ByteBuffer file = [] {
    // The guard covers only the save and ends before the load.
    OddKindsSavedOnPurpose writtenElsewhere;
    return SavedReturnFile();
  }();
  EnteredTFN = kFullReturnTfn;
  dialogs.answers.assign(8, platform::MsgResult::Yes);
  dialogs.shown.clear();
  const int code = TOvixFile("held.tax").LoadFromData(file);
  // Answers left over must not reach a later dialog.
  dialogs.answers.clear();
  return code;
}

}  // namespace ovix::testing
