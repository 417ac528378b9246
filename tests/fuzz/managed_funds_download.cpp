// Feeds arbitrary downloaded text to the TManagedFundsDownloadParser: every input either parses or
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
    const TManagedFundsDownloadParser parser(text);
    for (int i = 0; i < parser.Count(); ++i) {
      TManagedFundsRecord r;
      parser.GetRecord(i, r);
    }
  } catch (const EManagedFundsParseException&) {
  } catch (const EConvertError&) {
  }
  return 0;
}
