// Feeds arbitrary downloaded text to the TSharesDownloadParser.
#include "fuzz/driver/DownloadParserFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace ovix;
  return fuzz::FuzzDownloadParser<TSharesDownloadParser, TSharesRecord, ESharesParseException>(data, size);
}
