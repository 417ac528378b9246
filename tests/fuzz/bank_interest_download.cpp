// Feeds arbitrary downloaded text to the TBankInterestDownloadParser: every input either parses or
// raises one of the parser's own errors.
#include <cstddef>
#include <cstdint>
#include <string>

#include "prefill/DownloadParsers.h"
#include "store/FieldStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ovix;
  static const bool storeReady = (CreateFieldStore(), true);
  (void)storeReady;
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const TBankInterestDownloadParser parser(text);
    int changed = 0, missing = 0;
    const StringList rows = downloadparsers::SplitLines(text);
    parser.CountDifferences(&rows, changed, missing);
    for (int i = 0; i < parser.Count(); ++i) {
      TBankInterestRecord r;
      parser.GetRecord(i, r);
    }
  } catch (const EBankInterestParseException&) {
  } catch (const EConvertError&) {
  }
  return 0;
}
