/*
 * Takes the store through a save and a load in memory, then cuts the first doubt out of the first
 * dialog the load showed. The order counts: the fields are prepared before the content is built,
 * and the tax file number is entered before the load.
 */
#include "support/SavedReturnDoubt.h"

#include "store/FieldStore.h"
#include "store/ReturnCipher.h"
#include "store/ReturnFile.h"
#include "store/Utilities.h"

namespace ovix::testing {

std::string DoubtOfSavedReturn(FakeDialogs& dialogs, const std::string& tfnDigits) {
  // What saving sets before it writes the fields.
  SetFieldStr(2281, ApplicationIdFromName(RunningProgramFileName()));
  TOvixFile("saved.tax").PrepareFieldsForSave();
  ByteBuffer key = DeriveFileKey(tfnDigits, 32);
  key.resize(16);
  const ByteBuffer file = TripleDesCbcStream(TOvixFile::BuildContent(), key, true);
  EnteredTFN = tfnDigits;
  // Dialogs shown earlier are passed over by counting them first.
  const std::size_t before = dialogs.shown.size();
  const int code = TOvixFile("saved.tax").LoadFromData(file);
  // A load that fails without a dialog still gives a text, so it cannot pass for a clean opening.
  if (dialogs.shown.size() == before) return code == rfOk ? std::string() : "load code " + std::to_string(code);
  const std::string& text = dialogs.shown[before].text;
  const std::size_t from = text.find(" looks damaged: "), lead = text.find(":\r\r", from);
  if (from == std::string::npos || lead == std::string::npos) return text;
  const std::size_t start = lead + 3;
  // Without a later line break the length is huge, and substr stops at the text's end.
  return text.substr(start, text.find('\r', start) - start);
}

}  // namespace ovix::testing
