// Feeds arbitrary downloaded text to the TCentrelinkDownloadParser: every input either parses or
// raises one of the parser's own errors.
#include <cstddef>
#include <cstdint>
#include <string>

#include "store/DownloadParsers.h"
#include "store/FieldStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ovix;
  static const bool storeReady = (CreateFieldStore(), true);
  (void)storeReady;
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const TCentrelinkDownloadParser parser(text);
    int changed = 0, missing = 0;
    const StringList rows = downloadparsers::SplitLines(text);
    parser.CountDifferences(&rows, changed, nullptr, missing);
    for (int i = 0; i < parser.Count(); ++i) {
      TCentrelinkRecord r;
      parser.GetRecord(i, r);
    }
  } catch (const ECentrelinkParseException&) {
  } catch (const EConvertError&) {
  }
  return 0;
}
