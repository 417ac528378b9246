#pragma once
// One fuzz input for a parser of downloaded rows: every input either parses (and its
// records and row comparison can be read) or raises one of the parser's own errors.
#include <cstddef>
#include <cstdint>
#include <string>

#include "store/DownloadParsers.h"
#include "store/FieldStore.h"

namespace ovix::fuzz {

template <class Parser, class Record, class ParseError>
int FuzzDownloadParser(const uint8_t* data, size_t size) {
  static const bool storeReady = (CreateFieldStore(), true);
  (void)storeReady;
  const std::string text(reinterpret_cast<const char*>(data), size);
  try {
    const Parser parser(text);
    int changed = 0, missing = 0;
    const StringList rows = downloadparsers::SplitLines(text);
    parser.CountDifferences(&rows, changed, missing);
    for (int i = 0; i < parser.Count(); ++i) {
      Record r;
      parser.GetRecord(i, r);
    }
  } catch (const ParseError&) {
  } catch (const EConvertError&) {
  }
  return 0;
}

}  // namespace ovix::fuzz
