// Feeds arbitrary downloaded text to the TBabyBonusDownloadParser: every input either parses or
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
    const TBabyBonusDownloadParser parser(text);
    TBabyBonusRecord r;
    try {
      parser.GetRecord(0, r);
  } catch (const std::out_of_range&) {
  }
  } catch (const EBabyBonusParseException&) {
  } catch (const EConvertError&) {
  }
  return 0;
}
