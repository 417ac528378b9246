// Feeds arbitrary downloaded text to the TBankInterestDownloadParser.
#include "fuzz/driver/DownloadParserFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ovix;
  return fuzz::FuzzDownloadParser<TBankInterestDownloadParser, TBankInterestRecord, EBankInterestParseException>(
      data, size);
}
